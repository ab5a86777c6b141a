#include "foundation/IniLine.h"

#include <cstdint>
#include <cstring>

#include "foundation/Text.h"

void line_reader_init(LineReader& reader, const char* text) noexcept {
    reader.start = skip_utf8_bom(text);
    reader.pos = reader.start;
}

const char* text_start(const LineReader& reader) noexcept { return reader.start; }

namespace {
constexpr char CTRL_Z = 0x1A;

bool opens_keyless_line(char c) noexcept { return c == ';' || c == '#' || c == '['; }

// Past the CR, the LF or the CR LF that ends a line; a NUL or Ctrl-Z stays put so
// that the next call sees the end of the text.
const char* past_line_break(const char* e) noexcept {
    if (*e == '\r') ++e;
    if (*e == '\n') ++e;
    return e;
}

const char* find_equals(const char* s, const char* end) noexcept {
    for (; s != end; ++s)
        if (*s == '=') return s;
    return nullptr;
}

void split_key_value(IniLine& out, const char* key, const char* equals) noexcept {
    out.key_begin = key;
    out.key_end = trim_end(key, equals);
    const char* value = skip_blanks(equals + 1);
    // The value never runs past the line end, which is not a blank.
    const char* value_end = trim_end(value, out.line_end);
    if (value_end - value >= 2 && *value == '"' && value_end[-1] == '"') {
        ++value;
        --value_end;
    }
    // A line longer than a count can hold keeps the count positive.
    const auto length = value_end - value;
    out.value = value;
    out.value_length = static_cast<int16_t>(length > INT16_MAX ? INT16_MAX : length);
}
}  // namespace

bool next_line(LineReader& reader, IniLine& out) noexcept {
    const char* p = reader.pos;
    if (*p == '\0' || *p == CTRL_Z) return false;
    // The line ends at the first NUL, LF, CR or Ctrl-Z (see is_line_end).
    const char* e = p + std::strcspn(p, "\n\r\x1A");
    out = IniLine{};
    out.line_begin = p;
    out.line_end = e;
    reader.pos = past_line_break(e);

    const char* s = skip_blanks(p);
    if (opens_keyless_line(*s)) return true;
    const char* equals = find_equals(s, e);
    if (equals != nullptr) split_key_value(out, s, equals);
    return true;
}

bool key_is(const IniLine& line, const char* name) noexcept {
    if (line.key_begin == nullptr || line.key_begin == line.key_end) return false;
    const char* k = line.key_begin;
    for (; k != line.key_end; ++k, ++name)
        if (*name == '\0' || upper_ascii(*k) != *name) return false;
    return *name == '\0';
}
