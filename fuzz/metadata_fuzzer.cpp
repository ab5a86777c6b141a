// Any bytes as METADATA.INI: the line splitter and the launcher's reader stay inside
// the buffer, every value keeps to its limit and carries no line end, and the record
// built from it has a title and a text block the index can store.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "foundation/IniLine.h"
#include "foundation/Text.h"
#include "fuzz/FuzzCheck.h"
#include "launcher/catalogue/GameTable.h"
#include "launcher/catalogue/IndexFile.h"
#include "launcher/catalogue/MetadataFields.h"

namespace {

bool inside(const char* p, const char* begin, const char* end) { return p >= begin && p <= end; }

// Every line lies within the text, in order, and the reader always moves on.
void check_lines(const char* text, size_t length) {
    const char* end = text + length;
    LineReader reader;
    line_reader_init(reader, text);
    IniLine line;
    size_t lines = 0;
    const char* previous_end = text;
    while (next_line(reader, line)) {
        FUZZ_CHECK(++lines <= length + 1);
        FUZZ_CHECK(inside(line.line_begin, previous_end, end));
        FUZZ_CHECK(inside(line.line_end, line.line_begin, end));
        FUZZ_CHECK(is_line_end(*line.line_end));
        for (const char* p = line.line_begin; p != line.line_end; ++p) FUZZ_CHECK(!is_line_end(*p));
        if (line.key_begin == nullptr) {
            FUZZ_CHECK(line.value == nullptr && line.value_length == 0);
        } else {
            FUZZ_CHECK(inside(line.key_begin, line.line_begin, line.line_end));
            FUZZ_CHECK(inside(line.key_end, line.key_begin, line.line_end));
            FUZZ_CHECK(line.value_length >= 0);
            FUZZ_CHECK(inside(line.value, line.key_end, line.line_end));
            FUZZ_CHECK(inside(line.value + line.value_length, line.value, line.line_end));
        }
        FUZZ_CHECK(reader.pos > line.line_end ||
                   !(*line.line_end == '\r' || *line.line_end == '\n'));
        previous_end = line.line_end;
    }
}

void check_fields(const MetadataFields& fields, const char* text, size_t length) {
    for (int16_t slot = 0; slot < META_KEY_COUNT; ++slot) {
        int16_t n = fields.lengths[slot];
        FUZZ_CHECK(n >= 0 && n <= metadata_limit(slot));
        const char* value = fields.values[slot];
        if (slot == META_DESCRIPTION) {
            FUZZ_CHECK(value == fields.description);
        } else if (n > 0) {
            FUZZ_CHECK(inside(value, text, text + length) &&
                       inside(value + n, value, text + length));
        }
        for (int16_t i = 0; i < n; ++i) {
            FUZZ_CHECK(value[i] != '\0' && value[i] != '\r' && value[i] != 0x1A);
            if (slot != META_DESCRIPTION) FUZZ_CHECK(value[i] != '\n');
        }
    }
}

void check_record(const MetadataFields& fields) {
    static GameTable table;
    static bool ready = table.init();
    FUZZ_CHECK(ready);
    table.reset();
    int16_t index = table.add_game("ROCKET");
    FUZZ_CHECK(index == 0);
    GameRecord& record = *table.record_at(index);
    build_texts(fields, record, table);
    if (record.texts != nullptr)
        FUZZ_CHECK(valid_text_block(record.texts, text_block_size(record)));
    set_title(record, fields.values[META_NAME], fields.lengths[META_NAME]);
    size_t title = std::strlen(record.title);
    FUZZ_CHECK(title > 0 && title <= static_cast<size_t>(GameRecord::TITLE_LIMIT));
    FUZZ_CHECK(record.title[0] != ' ' && record.title[title - 1] != ' ');
    for (size_t i = 0; i < title; ++i)
        FUZZ_CHECK(!is_line_end(record.title[i]) && record.title[i] != '\t');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The launcher reads at most GAME_FILE_BUFFER_SIZE - 1 bytes of the file.
    size_t length = size < GAME_FILE_BUFFER_SIZE - 1 ? size : GAME_FILE_BUFFER_SIZE - 1;
    std::vector<char> text(data, data + length);
    text.push_back('\0');
    check_lines(text.data(), std::strlen(text.data()));

    int16_t converted = utf8_to_codepage(text.data());
    FUZZ_CHECK(converted >= 0 && static_cast<size_t>(converted) == std::strlen(text.data()));
    MetadataFields fields;
    parse_metadata(fields, text.data());
    check_fields(fields, text.data(), static_cast<size_t>(converted));
    check_record(fields);
    return 0;
}
