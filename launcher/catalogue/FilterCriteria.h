// The search text and the filters that decide which games the list shows. A plain
// record, kept byte for byte in the view settings; it never refers to records, so
// it survives rescans. genre, year and players must end in a NUL within their
// fields (whoever fills them from a file forces that); the search is bounded by
// search_length.
#pragma once
#include <cstdint>

#include "launcher/catalogue/GameRecord.h"

// Filter kinds; each is also the number of the game text it is compared with.
enum FilterKind : int16_t {
    FILTER_GENRE = 0,
    FILTER_YEAR = 1,
    FILTER_PLAYERS = 2,
};

struct FilterCriteria {
    static constexpr uint8_t SEARCH_LIMIT = 30;

    char search[32] = {};  // up to 30 characters, NUL-terminated
    uint8_t search_length = 0;
    char genre[25] = {};    // "" = no filter
    char year[11] = {};
    char players[11] = {};
    uint8_t favorites_only = 0;
    uint8_t no_metadata_only = 0;

    // A genre, year or players value, or either flag; the search does not count.
    bool any_filter() const noexcept;
    void clear_filters() noexcept;  // the search stays
    void clear_search() noexcept;
    // False (nothing changes) when the search holds 30 characters already.
    bool search_append(char c) noexcept;
    // False when the search is empty.
    bool search_backspace() noexcept;
    // genre for 0, year for 1, players for any other kind.
    char* filter_value(int16_t kind) noexcept;
    const char* filter_value(int16_t kind) const noexcept;
    // True when the record passes the flags, the three values and the search.
    bool game_matches(const GameRecord& record) const noexcept;
};

// Whether the record's text of this kind passes value: "" passes all; players by
// range (2 matches 1-4, 2+), years by decade (1990s); otherwise equal ignoring case.
bool value_matches(const GameRecord& record, int16_t kind, const char* value) noexcept;

// Reads decimal digits at *pos (wrapping at 16 bits) and moves *pos past them;
// false, *pos unchanged, when no digit stands there.
bool parse_number(const char** pos, uint16_t& value) noexcept;
// A players range "2", "2+", "1-4", "1 - 2"; high 65535 for "+". False when no
// number starts it.
bool parse_players(const char** pos, uint16_t& low, uint16_t& high) noexcept;
// Five characters, the fifth 's' or 'S' ("1990s").
bool is_decade(const char* value) noexcept;
// part occurs in text, ASCII letters compared without case. "" occurs everywhere.
bool contains_nocase(const char* text, const char* part) noexcept;
