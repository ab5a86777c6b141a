#include "launcher/catalogue/FilterCriteria.h"

#include <cstring>

#include "foundation/Text.h"
#include "launcher/catalogue/Collation.h"

namespace {

// A decade value such as 1990s matches every text that begins with 199 and a digit.
bool decade_matches(const char* text, const char* decade) noexcept {
    for (int i = 0; i < 3; ++i) {
        if (text[i] != decade[i]) return false;
    }
    return is_digit(text[3]);
}

bool players_match(const char* text, const char* value, bool& decided) noexcept {
    uint16_t wanted = 0;
    uint16_t low = 0;
    uint16_t high = 0;
    const char* v = value;
    const char* t = text;
    decided = parse_number(&v, wanted) && parse_players(&t, low, high);
    return decided && low <= wanted && wanted <= high;
}

// Makes search_length the length of the text as it reads, NUL-terminated: a record
// restored from a damaged file may have a length beyond the field or a NUL inside
// the text, and the editing goes on from what the text shows.
void settle_search(FilterCriteria& criteria) noexcept {
    const size_t limit = criteria.search_length < FilterCriteria::SEARCH_LIMIT
                             ? criteria.search_length
                             : FilterCriteria::SEARCH_LIMIT;
    criteria.search_length = static_cast<uint8_t>(strnlen(criteria.search, limit));
    criteria.search[criteria.search_length] = '\0';
}

// The text searched for, NUL-terminated in part (32 bytes): the length bounds the
// search even when the stored text lost its NUL.
void search_part(const FilterCriteria& criteria, char* part) noexcept {
    const size_t length = criteria.search_length < FilterCriteria::SEARCH_LIMIT
                              ? criteria.search_length
                              : FilterCriteria::SEARCH_LIMIT;
    std::memcpy(part, criteria.search, length);
    part[length] = '\0';
}

}  // namespace

bool FilterCriteria::any_filter() const noexcept {
    return genre[0] != '\0' || year[0] != '\0' || players[0] != '\0' || favorites_only != 0 ||
           no_metadata_only != 0;
}

void FilterCriteria::clear_filters() noexcept {
    std::memset(genre, 0, sizeof genre);
    std::memset(year, 0, sizeof year);
    std::memset(players, 0, sizeof players);
    favorites_only = 0;
    no_metadata_only = 0;
}

void FilterCriteria::clear_search() noexcept {
    search_length = 0;
    std::memset(search, 0, sizeof search);
}

bool FilterCriteria::search_append(char c) noexcept {
    settle_search(*this);
    if (search_length >= SEARCH_LIMIT) return false;
    search[search_length++] = c;
    search[search_length] = '\0';
    return true;
}

bool FilterCriteria::search_backspace() noexcept {
    settle_search(*this);
    if (search_length == 0) return false;
    search[--search_length] = '\0';
    return true;
}

char* FilterCriteria::filter_value(int16_t kind) noexcept {
    return kind == FILTER_GENRE ? genre : kind == FILTER_YEAR ? year : players;
}

const char* FilterCriteria::filter_value(int16_t kind) const noexcept {
    return kind == FILTER_GENRE ? genre : kind == FILTER_YEAR ? year : players;
}

bool FilterCriteria::game_matches(const GameRecord& record) const noexcept {
    if (favorites_only != 0 && (record.flags & GameRecord::FAVORITE) == 0) return false;
    if (no_metadata_only != 0 && (record.flags & GameRecord::NO_METADATA) == 0) return false;
    for (int16_t kind = FILTER_GENRE; kind <= FILTER_PLAYERS; ++kind) {
        if (!value_matches(record, kind, filter_value(kind))) return false;
    }
    if (search_length == 0) return true;
    char part[sizeof search];
    search_part(*this, part);
    return contains_nocase(record.title, part) || contains_nocase(record.folder, part) ||
           contains_nocase(game_text(record, TEXT_DESCRIPTION), part);
}

bool value_matches(const GameRecord& record, int16_t kind, const char* value) noexcept {
    if (value[0] == '\0') return true;
    const char* text = game_text(record, kind);
    if (kind == FILTER_PLAYERS) {
        bool decided = false;
        bool matched = players_match(text, value, decided);
        if (decided) return matched;
    } else if (kind == FILTER_YEAR && is_decade(value)) {
        return decade_matches(text, value);
    }
    return compare_nocase(text, value) == 0;
}

bool parse_number(const char** pos, uint16_t& value) noexcept {
    const char* p = *pos;
    if (!is_digit(*p)) return false;
    uint16_t result = 0;
    for (; is_digit(*p); ++p) result = static_cast<uint16_t>(result * 10 + (*p - '0'));
    value = result;
    *pos = p;
    return true;
}

bool parse_players(const char** pos, uint16_t& low, uint16_t& high) noexcept {
    if (!parse_number(pos, low)) return false;
    high = low;
    const char* p = skip_blanks(*pos);
    if (*p == '+') {
        high = 65535;
        ++p;
    } else if (*p == '-') {
        p = skip_blanks(p + 1);
        parse_number(&p, high);
    }
    *pos = p;
    return true;
}

bool is_decade(const char* value) noexcept {
    return std::strlen(value) == 5 && (value[4] == 's' || value[4] == 'S');
}

namespace {

// The rest of part (after its first character) stands at text + 1.
bool rest_matches(const char* text, const char* part) noexcept {
    size_t i = 1;
    while (part[i] != '\0' && search_fold(text[i]) == search_fold(part[i])) ++i;
    return part[i] == '\0';
}

// Titles and folders are short: a plain loop over their bytes is quickest there.
constexpr int SHORT_TEXT = 64;

}  // namespace

bool contains_nocase(const char* text, const char* part) noexcept {
    if (part[0] == '\0') return true;
    // Every form of the first letter is looked for directly: the search runs over
    // every title and description at each key press. Past the first bytes the C
    // library's scan takes over, which takes many bytes a step.
    const char folded = search_fold(part[0]);
    int n = 0;
    for (; n < SHORT_TEXT && *text != '\0'; ++n, ++text) {
        if (search_fold(*text) == folded && rest_matches(text, part)) return true;
    }
    if (*text == '\0') return false;
    const char* first = search_fold_class(folded);
    for (text = std::strpbrk(text, first); text != nullptr; text = std::strpbrk(text + 1, first)) {
        if (rest_matches(text, part)) return true;
    }
    return false;
}

namespace {

// The bits of the letter sets: 0-25 the letters A-Z, 26-35 the digits, 36 the space;
// every other byte one of the 25 bits from 37 on.
constexpr int DIGIT_BITS = 26;
constexpr int SPACE_BIT = 36;
constexpr int SHARED_BITS = 37;
constexpr int SHARED_BIT_COUNT = 25;

// Whether the bit of this (folded) byte belongs to it alone.
constexpr bool has_own_bit(char folded) noexcept {
    return (folded >= 'A' && folded <= 'Z') || is_digit(folded) || folded == ' ';
}

constexpr LetterSet bit_of(unsigned char byte) noexcept {
    const char folded = search_fold(static_cast<char>(byte));
    if (folded >= 'A' && folded <= 'Z') return LetterSet{1} << (folded - 'A');
    if (is_digit(folded)) return LetterSet{1} << (DIGIT_BITS + folded - '0');
    if (folded == ' ') return LetterSet{1} << SPACE_BIT;
    return LetterSet{1} << (SHARED_BITS + static_cast<unsigned char>(folded) % SHARED_BIT_COUNT);
}

struct LetterBits {
    LetterSet of[256] = {};
    constexpr LetterBits() noexcept {
        for (int byte = 1; byte < 256; ++byte) of[byte] = bit_of(static_cast<unsigned char>(byte));
    }
};
constexpr LetterBits letter_bits;

}  // namespace

LetterSet letters_of(const char* text) noexcept {
    // Descriptions run to thousands of bytes: four sets gathered side by side, so that
    // no step waits for the one before.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* end = p + std::strlen(text);
    LetterSet a = 0, b = 0, c = 0, d = 0;
    for (; end - p >= 4; p += 4) {
        a |= letter_bits.of[p[0]];
        b |= letter_bits.of[p[1]];
        c |= letter_bits.of[p[2]];
        d |= letter_bits.of[p[3]];
    }
    for (; p < end; ++p) a |= letter_bits.of[*p];
    return a | b | c | d;
}

namespace {

// letters_of for a title or a folder: a few bytes, gathered two a step in one pass that
// needs no length first.
LetterSet short_text_letters(const char* text) noexcept {
    LetterSet letters = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); p[0] != 0; p += 2) {
        letters |= letter_bits.of[p[0]];
        if (p[1] == 0) break;
        letters |= letter_bits.of[p[1]];
    }
    return letters;
}

}  // namespace

LetterSet name_letters(const GameRecord& record) noexcept {
    return short_text_letters(record.title) | short_text_letters(record.folder);
}

LetterSet search_letters(const GameRecord& record) noexcept {
    return name_letters(record) | letters_of(game_text(record, TEXT_DESCRIPTION)) |
           WITH_DESCRIPTION;
}

SearchSieve::SearchSieve(const FilterCriteria& criteria) noexcept
    : criteria_(&criteria), needed_(0), letters_decide_(0) {
    char part[sizeof criteria.search];
    search_part(criteria, part);
    for (const char* p = part; *p != '\0'; ++p)
        needed_ |= letter_bits.of[static_cast<unsigned char>(*p)];
    const bool one_sure = part[0] == '\0' || (part[1] == '\0' && has_own_bit(search_fold(part[0])));
    letters_decide_ = !criteria.any_filter() && one_sure ? 1 : 0;
}
