// The one splitter of key=value text (METADATA.INI). IniLine points into the
// caller's buffer and copies nothing; key and value are not NUL-terminated.
#pragma once
#include <cstdint>

struct IniLine {
    const char* line_begin = nullptr;
    const char* line_end = nullptr;   // the CR, LF, NUL or Ctrl-Z that ended the line
    const char* key_begin = nullptr;  // null when the line has no key
    const char* key_end = nullptr;    // exclusive
    const char* value = nullptr;      // null when the line has no key
    int16_t value_length = 0;
};

struct LineReader {
    const char* start = nullptr;  // the text after an optional byte-order mark
    const char* pos = nullptr;    // the next line to be returned
};

void line_reader_init(LineReader& reader, const char* text) noexcept;
const char* text_start(const LineReader& reader) noexcept;

// Splits the next line into out; false when the text has ended (NUL or Ctrl-Z),
// leaving out untouched.
bool next_line(LineReader& reader, IniLine& out) noexcept;

// True when the line's key equals name (given in upper case) ignoring ASCII case.
// A line without a key, or with an empty key, matches nothing.
bool key_is(const IniLine& line, const char* name) noexcept;
