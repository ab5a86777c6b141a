// Any bytes through utf8_to_codepage: the result is never longer than the input, its
// length is the one returned, no UTF-8 sequence turns into a NUL, and the text keeps
// exactly its line ends (the launcher converts a whole file before it splits the lines). Code page
// 437 text written with codepage_to_utf8 and read back gives the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/Text.h"
#include "fuzz/FuzzCheck.h"

namespace {

// The code page's no-break space (0xFF) reads back as a plain space; NUL ends a text.
bool round_trips(unsigned char c) { return c != 0x00 && c != 0xFF; }

void check_conversion(const uint8_t* data, size_t size) {
    std::vector<char> text(data, data + size);
    text.push_back('\0');
    size_t before = std::strlen(text.data());
    const std::string original(text.data(), before);
    int16_t length = utf8_to_codepage(text.data());
    FUZZ_CHECK(length >= 0 && static_cast<size_t>(length) <= before);
    FUZZ_CHECK(static_cast<size_t>(length) == std::strlen(text.data()));
    for (char end : {'\r', '\n', '\x1A'})
        FUZZ_CHECK(std::count(original.begin(), original.end(), end) ==
                   std::count(text.data(), text.data() + length, end));
    // Plain ASCII is left exactly as it was.
    bool ascii = true;
    for (char c : original) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) FUZZ_CHECK(original == text.data());
}

void check_round_trip(const uint8_t* data, size_t size) {
    std::vector<char> source;
    for (size_t i = 0; i < size; ++i)
        if (round_trips(data[i])) source.push_back(static_cast<char>(data[i]));
    source.push_back('\0');
    std::vector<char> utf8(3 * source.size() + 1);
    char* end = codepage_to_utf8(utf8.data(), source.data());
    FUZZ_CHECK(end >= utf8.data() && end <= utf8.data() + 3 * (source.size() - 1));
    *end = '\0';
    int16_t length = utf8_to_codepage(utf8.data());
    FUZZ_CHECK(static_cast<size_t>(length) == source.size() - 1);
    FUZZ_CHECK(std::memcmp(utf8.data(), source.data(), source.size()) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The routine takes texts shorter than 32768 bytes.
    if (size > 32000) size = 32000;
    check_conversion(data, size);
    check_round_trip(data, size < 8000 ? size : 8000);
    return 0;
}
