// One game of the catalogue: a folder directly below the games root, its title,
// the seven texts of its METADATA.INI and the stamps that tell whether its
// describing files changed. Records live in the GameTable and are copied byte by
// byte; their text blocks live in the table's text pool.
#pragma once
#include <cstdint>

#include "foundation/MetadataSchema.h"

// Last-write time, date and size of a file, as its DirEntry gives them. A file
// that is not found has the all-zero stamp.
struct FileStamp {
    uint16_t time = 0;  // DOS packed time
    uint16_t date = 0;  // DOS packed date; 0 only for a missing file
    uint32_t size = 0;

    bool operator==(const FileStamp& other) const noexcept {
        return time == other.time && date == other.date && size == other.size;
    }
    bool operator!=(const FileStamp& other) const noexcept { return !(*this == other); }
};

// The numbers of the seven texts of a record's text block, in block order: the keys
// after NAME, each within its key's limit (DESCRIPTION with its lines separated by
// 0x0A).
enum GameText : int16_t {
    TEXT_GENRE = META_GENRE - 1,
    TEXT_YEAR = META_YEAR - 1,
    TEXT_PLAYERS = META_PLAYERS - 1,
    TEXT_DESCRIPTION = META_DESCRIPTION - 1,
    TEXT_RUN = META_RUN - 1,
    TEXT_SETUP = META_SETUP - 1,
    TEXT_ARGS = META_ARGS - 1,
};
constexpr int16_t GAME_TEXT_COUNT = META_KEY_COUNT - 1;

// The limit of game text n in characters.
constexpr int16_t game_text_limit(int16_t n) noexcept { return metadata_limit(n + 1); }

// Largest valid text block: the seven limits plus their NULs.
constexpr uint16_t max_text_block() noexcept {
    uint16_t size = GAME_TEXT_COUNT;
    for (int16_t n = 0; n < GAME_TEXT_COUNT; ++n)
        size = static_cast<uint16_t>(size + game_text_limit(n));
    return size;
}
constexpr uint16_t MAX_TEXT_BLOCK = max_text_block();

struct GameRecord {
    static constexpr int16_t FOLDER_SIZE = 13;
    static constexpr int16_t TITLE_LIMIT = metadata_limit(META_NAME);
    static constexpr int16_t TITLE_SIZE = TITLE_LIMIT + 1;

    // Bits of flags.
    static constexpr uint8_t FAVORITE = 0x01;               // listed in ZALTO.FAV; never indexed
    static constexpr uint8_t TITLE_CHECKS_NAME_TXT = 0x02;  // title not from METADATA.INI
    static constexpr uint8_t NO_METADATA = 0x04;            // derived from meta_stamp.date == 0

    char folder[FOLDER_SIZE] = {};  // 8.3 name, NUL-terminated and NUL-padded; the identity
    char title[TITLE_SIZE] = {};    // never empty once filled
    char* texts = nullptr;          // seven NUL-terminated strings, or null
    FileStamp meta_stamp;           // of METADATA.INI
    FileStamp name_stamp;           // of NAME.TXT; zero unless TITLE_CHECKS_NAME_TXT
    uint8_t flags = 0;
    uint16_t play_count = 0;
    uint16_t last_played = 0;  // DOS packed date; 0 when never started
};

// String n (0 to 6) of the record's text block; "" when the record has none.
const char* game_text(const GameRecord& record, int16_t n) noexcept;

bool is_favorite(const GameRecord& record) noexcept;

// "never", or e.g. "12x, last 1996-03-07"; out holds at least 24 bytes.
void format_play_stats(const GameRecord& record, char* out) noexcept;

// Size of a text block: the seven string lengths plus 7, or 0 when texts is null.
uint16_t text_block_size(const GameRecord& record) noexcept;
