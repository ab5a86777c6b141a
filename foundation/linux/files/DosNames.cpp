#include "foundation/linux/files/DosNames.h"

#include <cstring>

#include "foundation/Text.h"

namespace dos_names {
namespace {

constexpr size_t BASE_FIELD = 8;
constexpr size_t EXT_FIELD = 3;

// The characters of short names, by byte.
struct NameChars {
    bool allowed[256] = {};
    constexpr NameChars() {
        for (int c = 'A'; c <= 'Z'; ++c) allowed[c] = allowed[c + 32] = true;
        for (int c = '0'; c <= '9'; ++c) allowed[c] = true;
        for (const char* p = "!#$%&'()-@^_`{}~"; *p != '\0'; ++p)
            allowed[static_cast<unsigned char>(*p)] = true;
    }
};
constexpr NameChars NAME_CHARS;

bool is_name_char(char c) noexcept { return NAME_CHARS.allowed[static_cast<unsigned char>(c)]; }

// One field of the 11-character form that find first compares: characters up to the
// field's width, '*' as '?' to its end, blanks after.
void fill_field(char* field, size_t width, const char* begin, const char* end) noexcept {
    size_t at = 0;
    for (const char* p = begin; p < end && at < width; ++p) {
        if (*p == '*') {
            while (at < width) field[at++] = '?';
            break;
        }
        field[at++] = upper_ascii(*p);
    }
    while (at < width) field[at++] = ' ';
}

void to_fields(const char* text, char* fields, bool split_at_first_dot) noexcept {
    const char* end = text + std::strlen(text);
    const char* dot = split_at_first_dot ? std::strchr(text, '.') : std::strrchr(text, '.');
    fill_field(fields, BASE_FIELD, text, dot ? dot : end);
    if (dot)
        fill_field(fields + BASE_FIELD, EXT_FIELD, dot + 1, end);
    else
        fill_field(fields + BASE_FIELD, EXT_FIELD, end, end);
}

bool all_wild(const char* field, size_t width, bool blank_too) noexcept {
    for (size_t i = 0; i < width; ++i)
        if (field[i] != '?' && !(blank_too && field[i] == ' ')) return false;
    return true;
}

// Appends the usable form of [begin, end) to out, at most max characters: name
// characters in upper case, blanks and dots dropped, any other character (one per
// UTF-8 sequence) as '_'.
void append_usable(char* out, size_t max, const char* begin, const char* end) noexcept {
    size_t at = std::strlen(out);
    for (const char* p = begin; p < end && at < max; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == ' ' || c == '.' || (c >= 0x80 && c < 0xC0)) continue;
        out[at++] = is_name_char(*p) ? upper_ascii(*p) : '_';
    }
    out[at] = '\0';
}

uint16_t name_hash(const std::string& name) noexcept {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return static_cast<uint16_t>(h ^ (h >> 16));
}

}  // namespace

bool is_short_name(const char* name, size_t length) noexcept {
    const char* dot = static_cast<const char*>(std::memchr(name, '.', length));
    const size_t base = dot != nullptr ? static_cast<size_t>(dot - name) : length;
    const size_t ext = dot != nullptr ? length - base - 1 : 0;
    if (base < 1 || base > BASE_FIELD || ext > EXT_FIELD || (dot != nullptr && ext < 1))
        return false;
    // A second dot is no name character.
    for (size_t i = 0; i < length; ++i)
        if (i != base && !is_name_char(name[i])) return false;
    return true;
}

std::string upper(const std::string& name) {
    std::string out(name);
    for (char& c : out) c = upper_ascii(c);
    return out;
}

void upper_into(const char* name, size_t length, char* out) noexcept {
    for (size_t i = 0; i < length; ++i) out[i] = upper_ascii(name[i]);
    out[length] = '\0';
}

std::string lower(const std::string& name) {
    std::string out(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

bool has_wildcards(const char* text) noexcept { return std::strpbrk(text, "*?") != nullptr; }

bool matches(const char* pattern, const char* name) noexcept {
    return Pattern(pattern).matches(name);
}

Pattern::Pattern(const char* pattern) noexcept {
    to_fields(pattern, want_, true);
    dots_ = all_wild(want_, BASE_FIELD, false) && all_wild(want_ + BASE_FIELD, EXT_FIELD, true);
    for (char c : want_)
        if (c != '?') all_ = false;
}

bool Pattern::matches(const char* name) const noexcept {
    const bool dots = name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
    if (dots) return dots_;
    if (all_) return true;
    char have[BASE_FIELD + EXT_FIELD];
    to_fields(name, have, false);
    for (size_t i = 0; i < BASE_FIELD + EXT_FIELD; ++i)
        if (want_[i] != '?' && want_[i] != have[i]) return false;
    return true;
}

AliasStem alias_stem(const std::string& host_name) {
    AliasStem stem;
    const char* begin = host_name.c_str();
    const char* end = begin + host_name.size();
    if (*begin == '.') ++begin;  // a hidden entry is shown without its dot
    const char* dot = std::strrchr(begin, '.');
    if (dot == begin) dot = nullptr;
    append_usable(stem.base, 2, begin, dot ? dot : end);
    static const char digits[] = "0123456789ABCDEF";
    const uint16_t h = name_hash(host_name);
    size_t at = std::strlen(stem.base);
    for (int shift = 12; shift >= 0; shift -= 4) stem.base[at++] = digits[(h >> shift) & 0xF];
    stem.base[at] = '\0';
    if (dot) {
        char ext[4] = {};
        append_usable(ext, 3, dot + 1, end);
        if (ext[0] != '\0') {
            stem.ext[0] = '.';
            std::memcpy(stem.ext + 1, ext, sizeof ext);
        }
    }
    return stem;
}

std::string alias_name(const AliasStem& stem, uint32_t number) {
    const std::string tail = "~" + std::to_string(number);
    std::string base(stem.base);
    if (base.size() + tail.size() > BASE_FIELD)
        base.resize(tail.size() >= BASE_FIELD ? 0 : BASE_FIELD - tail.size());
    return base + tail + stem.ext;
}

}  // namespace dos_names
