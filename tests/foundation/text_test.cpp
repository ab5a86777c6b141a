/*
 * Checks the small text helpers that work on plain char pointers: case, order, blanks, line ends,
 * numbers, program names and the UTF-8 mark. The helpers that skip or trim return a place in the
 * caller's text, so those tests compare pointers, not contents. Where a rule is about single
 * bytes, all 256 values are tried, which also covers chars that are negative when char is signed.
 */
#include "foundation/Text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(UpperAscii, ChangesOnlyTheAsciiLowerCaseLetters) {
    for (int c = 0; c < 256; ++c) {
        const char in = static_cast<char>(c);
        const char expected = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : in;
        EXPECT_EQ(upper_ascii(in), expected) << "byte " << c;
    }
}

// The result is compared with exactly -1, 0 or 1, so a plain difference of two bytes would not do.
TEST(CompareNocase, OrdersIgnoringAsciiCaseOnlyWithPrefixesFirst) {
    struct Case {
        const char* a;
        const char* b;
        int16_t expected;
    };
    // Letters are folded to upper case, which decides where the signs between 'Z' and 'a' go: '_'
    // (0x5F) sorts after "z" because that counts as 'Z' (0x5A). The row with 0x90 and "Z" would
    // come out the other way round if bytes were compared as signed chars.
    const Case cases[] = {
        {"", "", 0},
        {"rocket", "ROCKET", 0},
        {"Rocket", "rockets", -1},
        {"rockets", "Rocket", 1},
        {"", "A", -1},
        {"abc", "abd", -1},
        {"ABD", "abc", 1},
        {"[", "a", 1},  // '[' sorts after 'A' once 'a' is upper case
        {"_", "z", 1},
        {"\x82", "\x90", -1},  // other bytes by unsigned value, no case folding
        {"\x90", "Z", 1},
        {"\x84", "\x8E", -1},  // a-umlaut and A-umlaut stay different
    };
    for (const Case& c : cases)
        EXPECT_EQ(compare_nocase(c.a, c.b), c.expected) << '"' << c.a << "\" vs \"" << c.b << '"';
}

TEST(Blanks, AreSpacesAndTabsOnly) {
    // The vertical tab is no blank, so skipping stops at index 3.
    const char text[] = " \t \vx";
    EXPECT_EQ(skip_blanks(text), text + 3);
    EXPECT_EQ(skip_blanks(""), std::string(""));

    const char value[] = "a b \t ";
    // Only the blanks at the end go: the one between a and b stays, and the result points just
    // past the b.
    EXPECT_EQ(trim_end(value, value + std::strlen(value)), value + 3);
    const char blanks[] = "   ";
    EXPECT_EQ(trim_end(blanks, blanks + 3), blanks);
    // The range is empty but a space stands before it; trimming must not step back past the start
    // it was given.
    EXPECT_EQ(trim_end(blanks + 1, blanks + 1), blanks + 1);
    const char newline[] = "a\n";
    EXPECT_EQ(trim_end(newline, newline + 2), newline + 2);
}

TEST(IsLineEnd, IsTrueForNulLfCrAndCtrlZ) {
    for (int c = 0; c < 256; ++c) {
        const bool expected = c == 0 || c == '\n' || c == '\r' || c == 0x1A;
        EXPECT_EQ(is_line_end(static_cast<char>(c)), expected) << "byte " << c;
    }
}

TEST(FormatUnsigned, WritesDecimalDigitsAndReturnsTheNul) {
    struct Case {
        uint16_t value;
        const char* expected;
    };
    const Case cases[] = {{0, "0"}, {7, "7"}, {10, "10"}, {1990, "1990"}, {65535, "65535"}};
    for (const Case& c : cases) {
        char buffer[8];
        // The filler shows how far the function writes: 65535 takes five digits and the NUL, so
        // the 'x' at index 6 must survive.
        std::memset(buffer, 'x', sizeof buffer);
        char* end = format_unsigned(buffer, c.value);
        EXPECT_STREQ(buffer, c.expected);
        EXPECT_EQ(end, buffer + std::strlen(c.expected));
        EXPECT_EQ(*end, '\0');
        EXPECT_EQ(buffer[std::strlen(c.expected) + 1], 'x') << "wrote past the NUL";
    }
}

TEST(FormatUnsigned, ReturnedPlaceLetsCallersAppend) {
    char buffer[16];
    char* end = format_unsigned(buffer, 12);
    *end++ = '/';
    // The slash has overwritten the first NUL, so the text ends only where this call puts its own.
    format_unsigned(end, 345);
    EXPECT_STREQ(buffer, "12/345");
}

TEST(IsProgramFile, AcceptsComExeAndBatInAnyCase) {
    struct Case {
        const char* name;
        bool expected;
    };
    // Only what follows the last dot counts, so A.B.EXE passes and GAME.EXE.TXT does not. A name
    // may be all extension (.EXE), but EXE without a dot is refused.
    const Case cases[] = {
        {"GAME.EXE", true}, {"game.exe", true}, {"Setup.Com", true}, {"RUN.bat", true},
        {"A.B.EXE", true},  {".EXE", true},     {"GAME.EX", false},  {"GAME.EXEC", false},
        {"GAME", false},    {"EXE", false},     {"GAME.TXT", false}, {"GAME.EXE.TXT", false},
        {"GAME.", false},   {"", false},        {"GAME.E E", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_program_file(c.name), c.expected) << c.name;
}

TEST(SkipUtf8Bom, SkipsOnlyTheWholeMark) {
    const char with_bom[] = "\xEF\xBB\xBFNAME=x";
    EXPECT_EQ(skip_utf8_bom(with_bom), with_bom + 3);
    const char partial[] = "\xEF\xBBX";
    EXPECT_EQ(skip_utf8_bom(partial), partial);
    // The text ends after the first byte of the mark; the comparison has to stop at the NUL and
    // not read on.
    const char short_text[] = "\xEF";
    EXPECT_EQ(skip_utf8_bom(short_text), short_text);
    const char plain[] = "NAME";
    EXPECT_EQ(skip_utf8_bom(plain), plain);
}

}  // namespace
