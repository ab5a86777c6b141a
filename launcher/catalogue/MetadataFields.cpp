#include "launcher/catalogue/MetadataFields.h"

#include <cstring>

#include "foundation/FileSystem.h"
#include "foundation/IniLine.h"
#include "foundation/Text.h"
#include "launcher/catalogue/GameTable.h"
#include "launcher/catalogue/LauncherPaths.h"

const char* const metadata_key_names[META_KEY_COUNT] = {
    "NAME", "GENRE", "YEAR", "PLAYERS", "DESCRIPTION", "RUN", "SETUP", "ARGS",
};
const int16_t metadata_key_limits[META_KEY_COUNT] = {50, 24, 10, 10, 2000, 60, 60, 60};

const char METADATA_SUFFIX[] = "\\METADATA.INI";
const char NAME_TXT_SUFFIX[] = "\\NAME.TXT";

namespace {

const char no_value[] = "";

int16_t key_slot(const IniLine& line) noexcept {
    for (int16_t slot = 0; slot < META_KEY_COUNT; ++slot) {
        if (key_is(line, metadata_key_names[slot])) return slot;
    }
    return -1;
}

bool is_blank(char c) noexcept { return c == ' ' || c == '\t'; }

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
        int16_t slot = key_slot(line);
        if (slot < 0) continue;
        if (slot == META_DESCRIPTION) {
            append_description(fields, line.value, line.value_length);
        } else {
            fields.values[slot] = line.value;
            fields.lengths[slot] = line.value_length;
        }
    }
    for (int16_t slot = 0; slot < META_KEY_COUNT; ++slot) {
        if (fields.lengths[slot] > metadata_key_limits[slot]) {
            fields.lengths[slot] = metadata_key_limits[slot];
        }
    }
}

void append_description(MetadataFields& fields, const char* value, int16_t length) noexcept {
    char* out = fields.description;
    int16_t used = fields.lengths[META_DESCRIPTION];
    if (used > 0 && used < DESCRIPTION_SIZE) out[used++] = '\n';
    for (int16_t i = 0; i < length && used < DESCRIPTION_SIZE; ++i) {
        char c = value[i];
        if (c == '\\' && i + 1 < length) {
            char next = value[i + 1];
            if (next == '\\') {
                ++i;
            } else if (next == 'n' || next == 'N') {
                c = '\n';
                ++i;
            }
        }
        out[used++] = c;
    }
    fields.lengths[META_DESCRIPTION] = used;
}

void build_texts(const MetadataFields& fields, GameRecord& record, GameTable& table) noexcept {
    int32_t total = 0;
    for (int16_t slot = META_GENRE; slot < META_KEY_COUNT; ++slot) total += fields.lengths[slot];
    if (total == 0) return;
    char* block = table.alloc_text(static_cast<uint16_t>(total + GAME_TEXT_COUNT));
    if (block == nullptr) return;
    record.texts = block;
    for (int16_t slot = META_GENRE; slot < META_KEY_COUNT; ++slot) {
        const char* value = fields.values[slot];
        for (int16_t i = 0; i < fields.lengths[slot]; ++i) {
            *block++ = value[i] == '\t' ? ' ' : value[i];
        }
        *block++ = '\0';
    }
}

bool set_title(GameRecord& record, const char* text, int16_t length) noexcept {
    int16_t i = 0;
    while (i < length && is_blank(text[i])) ++i;
    int16_t stored = 0;
    for (; i < length && !is_line_end(text[i]) && stored < GameRecord::TITLE_LIMIT; ++i) {
        record.title[stored++] = text[i] == '\t' ? ' ' : text[i];
    }
    while (stored > 0 && record.title[stored - 1] == ' ') --stored;
    if (stored == 0) {
        std::memcpy(record.title, record.folder, GameRecord::FOLDER_SIZE);
        record.title[GameRecord::FOLDER_SIZE - 1] = '\0';
        return false;
    }
    record.title[stored] = '\0';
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

int16_t read_game_file(FileSystem& files, const LauncherPaths& paths, const GameRecord& record,
                       const char* suffix, char* buffer) noexcept {
    char path[LauncherPaths::PATH_SIZE];
    paths.game_file_path(record.folder, suffix, path);
    if (read_text_file(files, path, buffer, GAME_FILE_BUFFER_SIZE) < 0) return -1;
    return utf8_to_codepage(buffer);
}
