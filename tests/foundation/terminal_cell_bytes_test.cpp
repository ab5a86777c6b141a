// The bytes the screen sends for its cells, with terminal strings that spell their
// names, so that each case reads as what the terminal is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/linux/terminal/CellBytes.h"

namespace {

std::string spelled(const std::string& format, int first, int second) {
    if (format == "cup") return "<at " + std::to_string(first) + "," + std::to_string(second) + ">";
    return "<" + format + " " + std::to_string(first) + ">";
}

TerminalStrings named_strings() {
    TerminalStrings strings;
    strings.cursor_address = "cup";
    strings.attributes_off = "<off>";
    strings.bold = "<bold>";
    strings.reverse = "<rev>";
    strings.clear_screen = "<clear>";
    strings.foreground = "fg";
    strings.background = "bg";
    strings.background_erase = true;
    return strings;
}

struct Painter {
    explicit Painter(TerminalStrings strings = named_strings(), Palette palette = Palette::EIGHT)
        : bytes(std::move(strings), palette, spelled) {
        for (int attribute = 0; attribute < 0x100; ++attribute)
            colours.push_back(cell_colour(static_cast<uint8_t>(attribute), palette));
    }
    // Paints text in one attribute at a place and returns the bytes of that paint.
    std::string paint(int row, int column, const std::string& text, uint8_t attribute) {
        std::vector<uint16_t> cells;
        for (unsigned char c : text) cells.push_back(static_cast<uint16_t>(attribute << 8 | c));
        bytes.paint(row, column, cells.data(), static_cast<int>(cells.size()), colours.data());
        return take();
    }
    std::string take() {
        std::string sent(bytes.bytes(), bytes.size());
        bytes.take_bytes();
        return sent;
    }
    CellBytes bytes;
    std::vector<CellColour> colours;
};

}  // namespace

TEST(CellBytes, PlacesTheCursorOnlyWhereItIsNotAlready) {
    Painter p;
    // Unknown attributes are switched off first; grey (7) on blue (4 in ANSI order).
    EXPECT_EQ(p.paint(2, 10, "AB", 0x17), "<at 2,10><off><fg 7><bg 4>AB");
    EXPECT_EQ(p.paint(2, 12, "C", 0x17), "C");
    EXPECT_EQ(p.paint(3, 12, "D", 0x17), "<at 3,12>D");
    // After the last column the cursor's place is not trusted.
    EXPECT_EQ(p.paint(4, 79, "E", 0x17), "<at 4,79>E");
    EXPECT_EQ(p.paint(5, 0, "F", 0x17), "<at 5,0>F");
}

TEST(CellBytes, ChangesOnlyWhatDiffersAndSwitchesOffOnlyToDropAnAttribute) {
    Painter p;
    p.paint(0, 0, "a", 0x17);
    EXPECT_EQ(p.paint(0, 1, "b", 0x1E), "<bold><fg 3>b");  // bright yellow: bold with 8 colours
    EXPECT_EQ(p.paint(0, 2, "c", 0x1E), "c");
    EXPECT_EQ(p.paint(0, 3, "d", 0x47), "<off><fg 7><bg 1>d");  // bold must go
    EXPECT_EQ(p.paint(0, 4, "e", 0x41), "<fg 4>e");
}

TEST(CellBytes, SendsEachCharacterAsItsGlyphInUtf8) {
    Painter p;
    EXPECT_EQ(p.paint(0, 0, "\xC4\x01\x82 ", 0x07), "<at 0,0><off><fg 7><bg 0>\u2500\u263A\u00E9 ");
}

TEST(CellBytes, LeavesOutTheBottomRightCellWhereWritingItScrolls) {
    TerminalStrings strings = named_strings();
    strings.last_cell_scrolls = true;
    Painter p(strings);
    EXPECT_EQ(p.paint(24, 78, "xy", 0x07), "<at 24,78><off><fg 7><bg 0>x");
    Painter larger(strings);
    larger.bytes.set_size(30, 100);
    EXPECT_EQ(larger.paint(24, 78, "xy", 0x07), "<at 24,78><off><fg 7><bg 0>xy");
}

TEST(CellBytes, ClearsWithTheBlankColourOnlyWhereTheTerminalCan) {
    Painter colour;
    EXPECT_TRUE(colour.bytes.clear(colour.colours[0x07]));
    EXPECT_EQ(colour.take(), "<off><fg 7><bg 0><clear>");
    EXPECT_EQ(colour.paint(0, 0, "x", 0x07), "x");  // a clear leaves the cursor at the top left

    TerminalStrings no_erase = named_strings();
    no_erase.background_erase = false;
    Painter plain(no_erase);
    EXPECT_FALSE(plain.bytes.clear(plain.colours[0x07]));
    EXPECT_EQ(plain.take(), "");

    Painter mono(named_strings(), Palette::MONO);
    EXPECT_FALSE(mono.bytes.clear(mono.colours[0x70]));  // reverse cannot be cleared to
    EXPECT_TRUE(mono.bytes.clear(mono.colours[0x07]));
    EXPECT_EQ(mono.take(), "<off><clear>");
}

TEST(CellBytes, HandsTheTerminalBackWithAttributesOffOnlyWhenItSetSome) {
    Painter p;
    p.bytes.attributes_off();
    EXPECT_EQ(p.take(), "");
    p.paint(0, 0, "x", 0x1F);
    p.bytes.attributes_off();
    EXPECT_EQ(p.take(), "<off>");
    p.bytes.forget();
    p.bytes.attributes_off();
    EXPECT_EQ(p.take(), "");
    EXPECT_EQ(p.paint(0, 1, "y", 0x1F), "<at 0,1><off><bold><fg 7><bg 4>y");
}

TEST(CellBytes, SwitchesAttributesOffBeforeAMoveWhereMovingKeepsThemNot) {
    TerminalStrings strings = named_strings();
    strings.moves_lose_attributes = true;
    Painter p(strings);
    p.paint(0, 0, "x", 0x17);
    EXPECT_EQ(p.paint(1, 0, "y", 0x17), "<off><at 1,0><fg 7><bg 4>y");
}

TEST(CellBytes, NumbersColoursAsThePcDoesForSetfAndSetb) {
    TerminalStrings strings = named_strings();
    strings.pc_colour_order = true;
    Painter p(strings);
    // PC blue (1) background, PC red (4) foreground.
    EXPECT_EQ(p.paint(0, 0, "x", 0x14), "<at 0,0><off><fg 4><bg 1>x");
}

TEST(CellBytes, KeepsAWholeScreenOfChangingAttributes) {
    Painter p(named_strings(), Palette::SIXTEEN);
    std::vector<uint16_t> cells(SCREEN_COLUMNS);
    size_t sent = 0;
    for (int row = 0; row < SCREEN_ROWS; ++row) {
        for (int column = 0; column < SCREEN_COLUMNS; ++column)
            cells[column] = static_cast<uint16_t>((row * 80 + column) % 256 << 8 | 0xDB);
        p.bytes.paint(row, 0, cells.data(), SCREEN_COLUMNS, p.colours.data());
        sent += SCREEN_COLUMNS;
    }
    const std::string all = p.take();
    EXPECT_GT(all.size(), sent * 3);
    EXPECT_EQ(all.substr(all.size() - 3), "\u2588");
}

TEST(CellBytes, FormatsTheCursorPlaceAsTheTerminalLibraryDoes) {
    // The common form is formatted without the library; both must agree.
    const std::string ansi = "\033[%i%p1%d;%p2%dH";
    EXPECT_EQ(format_with_terminfo(ansi, 0, 0), "\033[1;1H");
    EXPECT_EQ(format_with_terminfo(ansi, 24, 79), "\033[25;80H");
    EXPECT_EQ(format_with_terminfo(ansi + "x", 9, 10), "\033[10;11Hx");
}
