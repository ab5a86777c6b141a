// The pure tables of the terminal services: glyphs, colours and typed characters.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/KeyCodes.h"
#include "foundation/linux/terminal/TerminalColours.h"
#include "foundation/linux/terminal/TerminalGlyphs.h"
#include "foundation/linux/terminal/TerminalKeys.h"

// Byte 0x00 becomes an ordinary space and 0xFF a no-break space; the control codes tested between
// them have pictures of their own.
TEST(TerminalGlyphs, EveryByteShowsItsCodePageSymbol) {
    struct Case {
        uint8_t byte;
        uint32_t glyph;
    };
    const Case cases[] = {{0x00, 0x0020}, {0x01, 0x263A}, {0x10, 0x25BA}, {0x14, 0x00B6},
                          {0x15, 0x00A7}, {0x18, 0x2191}, {0x19, 0x2193}, {0x1B, 0x2190},
                          {0x1F, 0x25BC}, {'A', 'A'},     {0x7F, 0x2302}, {0x82, 0x00E9},
                          {0xC4, 0x2500}, {0xCD, 0x2550}, {0xC9, 0x2554}, {0xDB, 0x2588},
                          {0xFF, 0x00A0}};
    for (const Case& c : cases) EXPECT_EQ(cp437_glyph(c.byte), c.glyph) << "byte " << int(c.byte);
}

TEST(TerminalGlyphs, NoByteShowsAsAControlCharacter) {
    for (int byte = 0; byte < 256; ++byte) {
        const uint32_t glyph = cp437_glyph(static_cast<uint8_t>(byte));
        // Barred are the values below 0x20, 0x7F itself and 0x80 to 0x9F, which a terminal may act
        // on instead of filling a cell. 0xA0 must pass, as byte 0xFF maps to it.
        EXPECT_TRUE(glyph >= 0x20 && glyph != 0x7F && (glyph < 0x80 || glyph >= 0xA0))
            << "byte " << byte;
    }
}

// Bits 0 and 2 of the colour number trade places, green (bit 1) and brightness (bit 3) stay: 3
// (0011) becomes 6 (0110) and 9 (1001) becomes 12 (1100).
TEST(TerminalColours, PcColourNumbersBecomeTerminalNumbers) {
    // PC: 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown; terminals: 1 red, 4 blue.
    const int16_t expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (uint8_t pc = 0; pc < 16; ++pc)
        EXPECT_EQ(terminal_colour(pc), expected[pc]) << "colour " << int(pc);
}

// The arguments are the numbers of colours and of pairs. Eight colours on eight backgrounds make
// 64 combinations, so a terminal with exactly 64 pairs has to use pair 0 too (EIGHT_TIGHT), while
// 256 pairs leave room to start at 1.
TEST(TerminalColours, PaletteFollowsWhatTheTerminalHas) {
    EXPECT_EQ(palette_for(256, 65536), Palette::SIXTEEN);
    EXPECT_EQ(palette_for(16, 256), Palette::SIXTEEN);
    EXPECT_EQ(palette_for(8, 64), Palette::EIGHT_TIGHT);
    EXPECT_EQ(palette_for(8, 256), Palette::EIGHT);
    EXPECT_EQ(palette_for(0, 0), Palette::MONO);
    EXPECT_EQ(palette_for(-1, -1), Palette::MONO);
}

TEST(TerminalColours, CellsGetTheirColoursBoldOrReverse) {
    struct Case {
        uint8_t attribute;
        Palette palette;
        int16_t pair, foreground, background;
        bool bold, reverse;
    };
    // With SIXTEEN the pair is the attribute without bit 0x80, plus 1. With EIGHT it is background
    // * 8 + the low three foreground bits + 1, so 0x1E gives 8 + 6 + 1 = 15. The tight rows fit
    // background * 8 + foreground with 7 moved to pair 0 and the values below it moved up one: 6
    // gives 7, but 63 stays 63.
    const Case cases[] = {
        {0x1E, Palette::SIXTEEN, 0x1E + 1, 11, 4, false, false},  // yellow on blue
        {0x74, Palette::SIXTEEN, 0x74 + 1, 1, 7, false, false},   // red on light grey
        {0xF4, Palette::SIXTEEN, 0x74 + 1, 1, 7, false, false},   // the blink bit is not shown
        {0x1E, Palette::EIGHT, 8 + 6 + 1, 3, 4, true, false},     // bright as bold
        {0x07, Palette::EIGHT_TIGHT, 0, 7, 0, false, false},      // light grey on black: pair 0
        {0x06, Palette::EIGHT_TIGHT, 7, 3, 0, false, false},
        {0x77, Palette::EIGHT_TIGHT, 63, 7, 7, false, false},  // the last of 64 pairs
        {0x1F, Palette::MONO, 0, 0, 0, true, true},
        {0x07, Palette::MONO, 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        const CellColour colour = cell_colour(c.attribute, c.palette);
        SCOPED_TRACE(testing::Message() << "attribute " << std::hex << int(c.attribute));
        EXPECT_EQ(colour.pair, c.pair);
        EXPECT_EQ(colour.foreground, c.foreground);
        EXPECT_EQ(colour.background, c.background);
        EXPECT_EQ(colour.bold, c.bold);
        EXPECT_EQ(colour.reverse, c.reverse);
    }
}

TEST(TerminalColours, EveryAttributeHasItsOwnPairWithinTheLimit) {
    for (Palette palette : {Palette::SIXTEEN, Palette::EIGHT, Palette::EIGHT_TIGHT}) {
        bool used[129] = {};
        for (int attribute = 0; attribute < 0x80; ++attribute) {
            const CellColour colour = cell_colour(static_cast<uint8_t>(attribute), palette);
            // These are asserts because the pair is the index into used just below: a value out of
            // range must end the test first.
            ASSERT_GE(colour.pair, 0);
            ASSERT_LE(colour.pair, last_pair(palette));
            used[colour.pair] = true;
        }
        // Only EIGHT_TIGHT hands out pair 0. Attributes may share a pair (128 of them fall on 64
        // in the tight palette), so the check is that no pair is left out, not that all differ.
        for (int16_t pair = palette == Palette::EIGHT_TIGHT ? 0 : 1; pair <= last_pair(palette);
             ++pair)
            EXPECT_TRUE(used[pair]) << "pair " << pair;
    }
}

TEST(TerminalKeys, TypedCharactersBecomePcKeys) {
    struct Case {
        uint32_t typed;
        uint16_t code;
    };
    // The low byte of a code is the character in the PC's code page, the high byte the scan code:
    // 'a' is 0x1E and 0x61. Characters beyond ASCII have no scan code, so U+00E9 gives 0x0082.
    // Code 0 means no key; U+00C3 must not slip through as byte 0xC3.
    const Case cases[] = {
        {'a', 0x1E61},
        {'Q', 0x1051},
        {'7', 0x0837},
        {' ', key::SPACE},
        {0x0D, key::ENTER},
        {0x0A, key::CTRL_ENTER},
        {0x1B, key::ESC},
        {0x7F, key::BACKSPACE},
        {0x08, key::BACKSPACE},
        {0x09, key::TAB},
        {0x13, key::CTRL_S},
        {0x19, key::CTRL_Y},
        {0xE9, 0x0082},
        {0xC7, 0x0080},
        {0x2591, 0x00B0},
        {0x00A0, 0x00FF},
        {0x20AC, 0},
        {0x00C3, 0},
        {0x0080, 0},
        {0x1F600, 0},
        {0x0000, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(key_of_character(c.typed).code, c.code) << "typed U+" << std::hex << c.typed;
}

TEST(TerminalKeys, PlainTerminalBytesBecomePcKeys) {
    struct Case {
        const char* bytes;
        std::vector<uint16_t> codes;  // the keys, in order
    };
    // The number after the semicolon is the modifier: 2 is Shift, 5 is Ctrl. UTF-8 is decoded
    // before the code page is consulted: C3 A9 is U+00E9, hence 0x0082. A bad byte does not
    // swallow the good one after it, as FF and 'a' show; that literal is in two pieces because
    // \xFFa would be read as one escape.
    const Case cases[] = {
        {"a", {0x1E61}},
        {"\r", {key::ENTER}},
        {"\n", {key::CTRL_ENTER}},
        {"\x7F", {key::BACKSPACE}},
        {"\x03", {0x2E03}},
        {"\033", {key::ESC}},
        {"\033\033", {key::ESC, key::ESC}},
        {"\033OP", {key::F1}},
        {"\033[21~", {key::F10}},
        {"\033[18;2~", {key::SHIFT_F7}},
        {"\033[5;5~", {key::CTRL_PGUP}},
        {"\033[1~", {key::HOME}},
        {"\033[A\033[B", {key::UP, key::DOWN}},
        {"\033[Z", {key::SHIFT_TAB}},
        {"\033[13;5u", {key::CTRL_ENTER}},
        {"\033[99;9~x", {0x2D78}},      // unknown sequence dropped whole
        {"\033Oz", {}},                 // unknown three-byte sequence
        {"\033[", {key::ESC, 0x1A5B}},  // Esc, then '[' typed
        {"\033x", {key::ESC, 0x2D78}},  // no Alt: Esc and the key after it
        {"\xC3\xA9", {0x0082}},         // e acute
        {"\xE2\x96\x91", {0x00B0}},     // light shade
        {"\xE2\x82\xAC", {}},           // euro sign: not in the code page
        {"\xC3", {}},                   // cut short
        {"\xC0\xA9", {}},               // overlong
        {"\xED\xA0\x80", {}},           // surrogate
        {"\xFF"
         "a",
         {0x1E61}},
        {"ab\033OQ", {0x1E61, 0x3062, key::F2}},
    };
    for (const Case& c : cases) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(c.bytes);
        const size_t count = std::strlen(c.bytes);
        std::vector<uint16_t> codes;
        for (size_t at = 0; at < count;) {
            TerminalKey key;
            const size_t used = plain_key_at(bytes + at, count - at, key);
            // A call that used no bytes would leave the position where it is, and the loop would
            // not end.
            ASSERT_GT(used, 0u) << "bytes " << testing::PrintToString(c.bytes);
            at += used;
            // Code 0 marks bytes that were used up without giving a key, such as the euro sign's
            // three.
            if (key.code != 0) codes.push_back(key.code);
        }
        EXPECT_EQ(codes, c.codes) << "bytes " << testing::PrintToString(c.bytes);
    }
}

// All six bytes are used. Page Up keeps its plain code and the flag alone tells of Shift, whereas
// Shift-F7 has a code of its own.
TEST(TerminalKeys, ShiftedSequencesSayShift) {
    TerminalKey key;
    const auto* bytes = reinterpret_cast<const unsigned char*>("\033[5;2~");
    EXPECT_EQ(plain_key_at(bytes, 6, key), 6u);
    EXPECT_EQ(key.code, key::PGUP);
    EXPECT_TRUE(key.shift);
}

TEST(TerminalKeys, ReadsThatStopInsideASequenceAreKnown) {
    struct Case {
        const char* bytes;
        bool inside;
    };
    // A lone Esc counts as inside because the rest may come with the next read, though
    // plain_key_at takes the same byte for the Esc key. Only the end of the bytes matters: in the
    // last row a whole Up is followed by an unfinished sequence.
    const Case cases[] = {{"\033", true},        {"a\033", true},   {"\033[", true},
                          {"\033[18;", true},    {"\033O", true},   {"\033OP", false},
                          {"\033[18;2~", false}, {"\033[A", false}, {"\033x", false},
                          {"abc", false},        {"", false},       {"\033[A\033[1", true}};
    for (const Case& c : cases)
        EXPECT_EQ(ends_inside_sequence(reinterpret_cast<const unsigned char*>(c.bytes),
                                       std::strlen(c.bytes)),
                  c.inside)
            << "bytes " << testing::PrintToString(c.bytes);
}
