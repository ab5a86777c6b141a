#include "launcher/catalogue/MetadataFields.h"

#include <cstring>

#include "foundation/FileSystem.h"
#include "foundation/IniLine.h"
#include "foundation/Text.h"
#include "launcher/catalogue/GameTable.h"
#include "launcher/catalogue/LauncherPaths.h"

const char METADATA_SUFFIX[] = "\\METADATA.INI";
const char NAME_TXT_SUFFIX[] = "\\NAME.TXT";

namespace {

const char no_value[] = "";

}  // namespace

void parse_metadata(MetadataFields& fields, const char* text) noexcept {
    for (int16_t slot = 0; slot < META_KEY_COUNT; ++slot) {
        fields.values[slot] = no_value;
        fields.lengths[slot] = 0;
    }
    fields.values[META_DESCRIPTION] = fields.description;
    LineReader reader;
    line_reader_init(reader, text);
    IniLine line;
    while (next_line(reader, line)) {
        if (line.key_begin == nullptr) continue;
        int16_t slot = metadata_key_of(line);
        if (slot < 0) continue;
        if (slot == META_DESCRIPTION) {
            append_description(fields, line.value, line.value_length);
        } else {
            fields.values[slot] = line.value;
            fields.lengths[slot] = line.value_length;
        }
    }
    for (int16_t slot = 0; slot < META_KEY_COUNT; ++slot) {
        const int16_t limit = metadata_limit(slot);
        if (fields.lengths[slot] > limit) fields.lengths[slot] = limit;
    }
}

void append_description(MetadataFields& fields, const char* value, int16_t length) noexcept {
    fields.lengths[META_DESCRIPTION] = append_description_line(
        fields.description, fields.lengths[META_DESCRIPTION], value, length);
}

void build_texts(const MetadataFields& fields, GameRecord& record, GameTable& table) noexcept {
    int32_t total = 0;
    for (int16_t slot = META_GENRE; slot < META_KEY_COUNT; ++slot) total += fields.lengths[slot];
    if (total == 0) return;
    char* block = table.alloc_text(static_cast<uint16_t>(total + GAME_TEXT_COUNT));
    if (block == nullptr) return;
    record.texts = block;
    for (int16_t slot = META_GENRE; slot < META_KEY_COUNT; ++slot) {
        const size_t length = static_cast<size_t>(fields.lengths[slot]);
        std::memcpy(block, fields.values[slot], length);
        // Tabs are shown as spaces.
        char* const end = block + length;
        for (char* tab = block;; ++tab) {
            tab = static_cast<char*>(std::memchr(tab, '\t', static_cast<size_t>(end - tab)));
            if (tab == nullptr) break;
            *tab = ' ';
        }
        block += length;
        *block++ = '\0';
    }
}

bool set_title(GameRecord& record, const char* text, int16_t length) noexcept {
    if (copy_first_line(record.title, GameRecord::TITLE_LIMIT, text, length) == 0) {
        std::memcpy(record.title, record.folder, GameRecord::FOLDER_SIZE);
        record.title[GameRecord::FOLDER_SIZE - 1] = '\0';
        return false;
    }
    return true;
}

FileStamp file_stamp(FileSystem& files, const LauncherPaths& paths, const GameRecord& record,
                     const char* suffix) noexcept {
    char path[LauncherPaths::PATH_SIZE];
    paths.game_file_path(record.folder, suffix, path);
    DirEntry entry;
    FileStamp stamp;
    if (files.find(path, dos_attr::HIDDEN | dos_attr::SYSTEM, entry)) {
        stamp.time = entry.time;
        stamp.date = entry.date;
        stamp.size = entry.size;
    }
    return stamp;
}

int16_t game_file_read_limit(const char* suffix) noexcept {
    return std::strcmp(suffix, NAME_TXT_SUFFIX) == 0 ? NAME_TXT_READ_LIMIT : METADATA_SAVE_LIMIT;
}

int16_t read_game_file(FileSystem& files, const LauncherPaths& paths, const GameRecord& record,
                       const char* suffix, char* buffer) noexcept {
    char path[LauncherPaths::PATH_SIZE];
    paths.game_file_path(record.folder, suffix, path);
    const int16_t size = static_cast<int16_t>(game_file_read_limit(suffix) + 1);
    if (read_text_file(files, path, buffer, size) < 0) return -1;
    return utf8_to_codepage(buffer);
}
