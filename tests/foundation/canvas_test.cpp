/*
 * Draws through Canvas onto a screen held in memory and reads the cells back as text and as
 * attributes. Canvas addresses the 80 by 25 screen by a linear cell index, and its text calls
 * return the index after the last cell, so one call can continue where another stopped. The tests
 * check both that index and the cells. Tests that run through a table of cases take a new screen
 * for each, so cells left by one case cannot hide an error in the next. In the expected strings,
 * screen_text leaves off trailing blanks, while screen_row keeps them for the columns asked for.
 */
#include "foundation/Canvas.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/MemoryScreen.h"

namespace {

// The canvas is given the address of the screen, so screen is declared first and thus built before
// it and destroyed after it.
class CanvasTest : public ::testing::Test {
protected:
    MemoryScreen screen;
    Canvas canvas{&screen};

    // Attributes of columns [from, to) of a row, two hex digits a cell.
    std::string attrs(int16_t row, int16_t from, int16_t to) {
        // Each cell takes two hex digits, so columns 2 to 15 are the 26 digits from position 4.
        return screen_attrs(screen, row)
            .substr(static_cast<size_t>(from) * 2, static_cast<size_t>(to - from) * 2);
    }
};

TEST_F(CanvasTest, CellIndexIsRowTimesEightyPlusColumn) {
    EXPECT_EQ(Canvas::cell_index(0, 0), 0);
    EXPECT_EQ(Canvas::cell_index(1, 5), 85);
    // The last cell is 24 * 80 + 79 = 1999.
    EXPECT_EQ(Canvas::cell_index(24, 79), 1999);
    EXPECT_EQ(canvas.screen(), &screen);
}

TEST_F(CanvasTest, PutWritesOneCellAndReturnsTheNext) {
    EXPECT_EQ(canvas.put(85, 'Q', 0x1E), 86);
    EXPECT_EQ(screen.char_at(1, 5), 'Q');
    EXPECT_EQ(screen.attr_at(1, 5), 0x1E);
}

TEST_F(CanvasTest, PutTextStopsAtTheNulOrAtMax) {
    struct Case {
        const char* text;
        int16_t max;
        const char* shown;
    };
    // A max of zero or below draws nothing and returns the start; a max beyond the text stops at
    // the nul.
    const Case cases[] = {
        {"Rocket", 0, ""},        {"Rocket", 3, "Roc"}, {"Rocket", 6, "Rocket"},
        {"Rocket", 20, "Rocket"}, {"", 5, ""},          {"Rocket", -1, ""},
    };
    for (const Case& c : cases) {
        MemoryScreen fresh;
        Canvas draw(&fresh);
        const int16_t start = Canvas::cell_index(2, 10);
        const int16_t next = draw.put_text(start, c.text, c.max, 0x1F);
        const std::string shown(c.shown);
        EXPECT_EQ(next, start + static_cast<int16_t>(shown.size())) << c.text << " max " << c.max;
        // Leading blanks count, so text from column 10 follows ten spaces, while a row with
        // nothing drawn reads as empty.
        EXPECT_EQ(screen_text(fresh, 2), shown.empty() ? "" : std::string(10, ' ') + shown);
    }
}

TEST_F(CanvasTest, PutTextChainsAlongARowAndWrapsPastTheLastColumn) {
    // ABC fills columns 76 to 78 and returns index 319. D then takes the last column of row 3, and
    // E and F go on at 320 and 321, the start of row 4.
    int16_t next = canvas.put_text_at(3, 76, "ABC", 10, 0x07);
    next = canvas.put_text(next, "DEF", 10, 0x07);
    EXPECT_EQ(next, Canvas::cell_index(4, 2));
    EXPECT_EQ(screen_row(screen, 3, 76, 80), "ABCD");
    EXPECT_EQ(screen_text(screen, 4), "EF");
}

TEST_F(CanvasTest, CellsOutsideTheScreenAreDropped) {
    // Dropped cells still advance the index: X and Y land on 1998 and 1999, Z and W nowhere, and
    // the result is 2002. In the same way, two characters from -2 end at 0 without touching row 0.
    EXPECT_EQ(canvas.put_text(1998, "XYZW", 4, 0x07), 2002);
    EXPECT_EQ(screen_text(screen, 24), std::string(78, ' ') + "XY");
    EXPECT_EQ(canvas.put_text(-2, "ab", 2, 0x07), 0);
    EXPECT_EQ(screen_text(screen, 0), "");
}

TEST_F(CanvasTest, PutNumberWritesTheDecimalValue) {
    // Zero must still give one digit, and 65535 is the largest 16-bit value; the result is the
    // index after the last digit.
    EXPECT_EQ(canvas.put_number(0, 0, 0x07), 1);
    EXPECT_EQ(canvas.put_number(80, 65535, 0x07), 85);
    EXPECT_EQ(canvas.put_number(160, 1994, 0x07), 164);
    EXPECT_EQ(screen_text(screen, 0), "0");
    EXPECT_EQ(screen_text(screen, 1), "65535");
    EXPECT_EQ(screen_text(screen, 2), "1994");
}

TEST_F(CanvasTest, FillBlankPadsUpToButNotIncludingTo) {
    struct Case {
        int16_t from, to, expected;
    };
    // With to before from, as in 9 and 4, nothing is written and from comes back, so a caller's
    // position never moves backwards.
    const Case cases[] = {{3, 7, 7}, {5, 5, 5}, {9, 4, 9}, {0, 80, 80}};
    for (const Case& c : cases) {
        MemoryScreen fresh;
        Canvas draw(&fresh);
        // The row of # signs in another colour shows any cell that was changed outside the range.
        draw.put_text(0, std::string(80, '#').c_str(), 80, 0x07);
        EXPECT_EQ(draw.fill_blank(c.from, c.to, 0x4F), c.expected) << c.from << ".." << c.to;
        for (int16_t column = 0; column < 80; ++column) {
            const bool blanked = column >= c.from && column < c.to;
            EXPECT_EQ(fresh.char_at(0, column), blanked ? ' ' : '#') << column;
            EXPECT_EQ(fresh.attr_at(0, column), blanked ? 0x4F : 0x07) << column;
        }
    }
}

TEST_F(CanvasTest, HlinePutsTheRightCharacterAfterTheMiddle) {
    // Both ends are inclusive: the left character at column 2, the middle at 3 to 5, the right one
    // at 6.
    canvas.hline(0, 2, 6, '<', '-', '>', 0x07);
    canvas.hline(1, 2, 3, '<', '-', '>', 0x07);
    canvas.hline(2, 2, 2, '<', '-', '>', 0x07);  // right not past left: the column after left
    canvas.hline(3, 5, 1, '<', '-', '>', 0x07);
    EXPECT_EQ(screen_text(screen, 0), "  <--->");
    EXPECT_EQ(screen_text(screen, 1), "  <>");
    EXPECT_EQ(screen_text(screen, 2), "  <>");
    EXPECT_EQ(screen_text(screen, 3), "     <>");
}

TEST_F(CanvasTest, BoxDrawsADoubleFrameAndClearsItsInside) {
    // The x characters show what the box covers: columns 1 to 6 are replaced, frame and blanks
    // alike, while column 0 and those from 7 on keep their text and colour.
    canvas.put_text_at(2, 0, "xxxxxxxxxx", 10, 0x07);
    canvas.box(1, 1, 4, 6, 0x1F);
    EXPECT_EQ(screen_text(screen, 1), " ╔════╗");
    EXPECT_EQ(screen_text(screen, 2), "x║    ║xxx");
    EXPECT_EQ(screen_text(screen, 3), " ║    ║");
    EXPECT_EQ(screen_text(screen, 4), " ╚════╝");
    EXPECT_EQ(attrs(2, 0, 8), "071F1F1F1F1F1F07");
}

TEST_F(CanvasTest, BoxOfTwoRowsDrawsOnlyTheFrameLines) {
    // Rows 5 and 6 are the top and bottom lines, with no inside row between them to clear.
    canvas.box(5, 0, 6, 3, 0x07);
    EXPECT_EQ(screen_text(screen, 4), "");
    EXPECT_EQ(screen_text(screen, 5), "╔══╗");
    EXPECT_EQ(screen_text(screen, 6), "╚══╝");
    EXPECT_EQ(screen_text(screen, 7), "");
}

TEST_F(CanvasTest, SeparatorJoinsTheDoubleFrame) {
    canvas.box(0, 0, 4, 5, 0x07);
    // Drawn after the box, because it replaces the frame's side characters at columns 0 and 5 with
    // joints.
    canvas.separator(2, 0, 5, 0x07);
    EXPECT_EQ(screen_text(screen, 2), "╟────╢");
}

TEST_F(CanvasTest, PutPaddedSetsTheTextBetweenTwoBlanks) {
    canvas.hline(0, 0, 20, frame::TOP_LEFT, frame::HORIZONTAL, frame::TOP_RIGHT, 0x1F);
    // The two blanks take the text's colour and are not counted in max: the title fills columns 3
    // to 13, and the frame goes on at 14.
    EXPECT_EQ(canvas.put_padded(0, 3, "Game list", 20, 0x1E), 3 + 1 + 9 + 1);
    // The limit of 4 cuts the text to Long, which makes six cells with its blanks. Column 6 stays
    // untouched, as its attribute 07 shows.
    EXPECT_EQ(canvas.put_padded(1, 0, "Long title", 4, 0x70), Canvas::cell_index(1, 6));
    EXPECT_EQ(screen_text(screen, 0), "╔══ Game list ══════╗");
    EXPECT_EQ(attrs(0, 2, 15), "1F1E1E1E1E1E1E1E1E1E1E1E1F");
    EXPECT_EQ(screen_row(screen, 1, 0, 7), " Long  ");
    EXPECT_EQ(attrs(1, 0, 7), "70707070707007");
}

TEST_F(CanvasTest, PutMarkupTogglesTheKeyColourAtEachTilde) {
    struct Case {
        const char* text;
        const char* shown;
        const char* attributes;
    };
    // A tilde takes no cell and only switches between 70 and 74. In a~b~~c the double tilde
    // switches off and on again, so c keeps the key colour; a tilde left open colours the rest of
    // the text.
    const Case cases[] = {
        {"Plain", "Plain", "7070707070"},
        {"~F1~ Help", "F1 Help", "74747070707070"},
        {"a~b~~c", "abc", "707474"},
        {"~Esc Quit", "Esc Quit", "7474747474747474"},
        {"~~", "", ""},
    };
    for (const Case& c : cases) {
        MemoryScreen fresh;
        Canvas draw(&fresh);
        const int16_t start = Canvas::cell_index(24, 0);
        const std::string shown(c.shown);
        EXPECT_EQ(draw.put_markup(start, c.text), start + static_cast<int16_t>(shown.size()));
        EXPECT_EQ(screen_row(fresh, 24, 0, static_cast<int16_t>(shown.size())), shown);
        EXPECT_EQ(screen_attrs(fresh, 24).substr(0, shown.size() * 2), c.attributes) << c.text;
    }
}

TEST_F(CanvasTest, FlushReachesTheScreenOnce) {
    canvas.flush();
    EXPECT_EQ(screen.flushes, 1);
}

}  // namespace
