/*
 * Plays scripted mouse events into a list run and checks the result that go returns, the event it
 * keeps and where the cursor ends. The layout passed to go decides what a click means: a picker
 * line is chosen at once, while a game list line is first selected and then opened by another
 * click. Where the mouse event should leave the run going, a later Esc ends it, so CANCELLED there
 * proves that the event alone did not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/KeyCodes.h"
#include "tests/state/ListRunnerRig.h"

namespace {
using namespace list_runner_rig;

// The wheel clamps where the arrow keys wrap: 8 + 3 = 11 becomes the last index 9, and 1 - 3 = -2
// becomes 0.
TEST(ListRunner, WheelMovesByThreeAndStopsAtTheEnds) {
    struct Case {
        int16_t current;
        int8_t movement;
        int16_t expected;
    } cases[] = {{5, 1, 8}, {5, -1, 2}, {8, 1, 9}, {1, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        ListRun r(10, c.current);
        r.input.mouse.turn(1, 12, 40, c.movement);
        r.input.keyboard.key(key::ESC, 5);
        EXPECT_EQ(r.go(), CANCELLED);
        EXPECT_EQ(r.cursor.current, c.expected);
    }
}

TEST(ListRunner, WheelLeftOfTheMouseColumnGoesToTheScreen) {
    ListRun left(10, 5);
    left.input.mouse.turn(1, 12, 30, 1);
    EXPECT_EQ(left.go(GAME_PAGE), OTHER_EVENT);
    EXPECT_EQ(left.event, EVENT_WHEEL_DOWN);
    EXPECT_EQ(left.cursor.current, 5);

    ListRun right(10, 5);
    // Column 56 is the first that belongs to the list on the game page, so this turn moves 5 - 3 =
    // 2.
    right.input.mouse.turn(1, 12, 56, -1);
    right.input.keyboard.key(key::ESC, 5);
    EXPECT_EQ(right.go(GAME_PAGE), CANCELLED);
    EXPECT_EQ(right.cursor.current, 2);
}

TEST(ListRunner, ClickOnAPickerLineChoosesIt) {
    ListRun r(10, 0);
    r.cursor.set(6, 5);
    // List lines start at row 2, so row 4 is offset 2 from the top item 5, which gives 7.
    r.input.mouse.click(1, 4, 70);  // second visible line: item 7
    EXPECT_EQ(r.go(PICKER), CHOSEN);
    EXPECT_EQ(r.cursor.current, 7);
    EXPECT_EQ(r.client.draws, 2);  // drawn with the chosen line before returning
    EXPECT_EQ(r.client.drawn.current, 7);
}

TEST(ListRunner, ClicksOutsideTheLinesDoNothing) {
    struct Case {
        const char* name;
        const ListLayout* layout;
        int16_t row, column;
    } cases[] = {
        {"row 1 above the list", &PICKER, 1, 10},
        {"below the last item", &PICKER, 6, 10},
        {"below the page", &PICKER, 7, 10},
        {"game page left of column 56", &GAME_PAGE, 3, 30},
        {"game page column 55", &GAME_PAGE, 3, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Four items fill rows 2 to 5, which makes row 6 the first one below the last item.
        ListRun r(4, 1);
        r.input.mouse.click(1, c.row, c.column);
        r.input.keyboard.key(key::ESC, 5);
        EXPECT_EQ(r.go(*c.layout), CANCELLED);
        EXPECT_EQ(r.cursor.current, 1);
        EXPECT_EQ(r.client.draws, 1);
    }
}

TEST(ListRunner, ClickOnTheGamePageFileListChoosesTheFile) {
    ListRun r(4, 0);
    r.input.mouse.click(1, 4, 56);
    EXPECT_EQ(r.go(GAME_PAGE), CHOSEN);
    EXPECT_EQ(r.cursor.current, 2);
}

TEST(ListRunner, ClicksOnTheTitleAndStatusRowsPage) {
    ListRun up(30, 12);
    up.input.mouse.click(1, 0, 40);
    up.input.keyboard.key(key::ESC, 5);
    up.go();
    EXPECT_EQ(up.cursor.current, 7);

    ListRun down(30, 12);
    // Each click pages by five: 12, 17, 22, 27, then 32 clamped to 29. The last one, on row 30,
    // must count too, or the cursor would stay at 27. The ticks lie far enough apart that no pair
    // is a double click.
    down.input.mouse.click(1, 24, 40).click(20, 24, 40).click(40, 24, 40).click(60, 30, 40);
    down.input.keyboard.key(key::ESC, 80);
    down.go();
    EXPECT_EQ(down.cursor.current, 29);
}

TEST(ListRunner, GameListClickSelectsAnUnselectedLine) {
    ListRun r(10, 0);
    r.input.mouse.click(1, 5, 10);
    r.input.keyboard.key(key::ESC, 30);
    EXPECT_EQ(r.go(GAME_LIST), CANCELLED);
    EXPECT_EQ(r.cursor.current, 3);
    EXPECT_EQ(r.client.draws, 2);
}

// Opening has to wait until a second click can no longer follow, as the next test shows.
TEST(ListRunner, GameListClickOnTheSelectedLineOpensIt) {
    ListRun r(10, 3);
    r.input.mouse.click(1, 5, 10);
    r.input.keyboard.key(key::ESC, 30);
    EXPECT_EQ(r.go(GAME_LIST), CHOSEN);
    EXPECT_EQ(r.cursor.current, 3);
}

TEST(ListRunner, GameListSecondQuickClickOnTheSelectedLineIsADoubleClick) {
    ListRun r(10, 3);
    r.input.mouse.click(1, 5, 10).click(6, 5, 10);
    EXPECT_EQ(r.go(GAME_LIST), OTHER_EVENT);
    EXPECT_EQ(r.event, EVENT_DOUBLE_CLICK);
    EXPECT_EQ(r.cursor.current, 3);
}

TEST(ListRunner, GameListDoubleClickOnAnUnselectedLineGoesToTheScreen) {
    struct Case {
        uint32_t second_tick;
        ListRunResult result;
    } cases[] = {
        {9, OTHER_EVENT},  // 8 ticks apart: a double click on the new line
        {10, CHOSEN},      // 9 ticks apart: the second click opens the now selected line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second_tick);
        ListRun r(10, 0);
        // The first click moves the selection from 0 to 4 in both cases; the gap to the second
        // decides the rest.
        r.input.mouse.click(1, 6, 10).click(c.second_tick, 6, 10);
        EXPECT_EQ(r.go(GAME_LIST), c.result);
        EXPECT_EQ(r.cursor.current, 4);
        if (c.result == OTHER_EVENT) {
            EXPECT_EQ(r.event, EVENT_DOUBLE_CLICK);
        }
    }
}

TEST(ListRunner, RightButtonCancelsAPicker) {
    ListRun r(5, 2);
    r.input.mouse.right_click(1, 4, 30);
    EXPECT_EQ(r.go(PICKER), CANCELLED);
    // The right button is reported as an Esc key, so a caller that looks at the event sees one
    // kind of cancel.
    EXPECT_EQ(r.event, key::ESC);
    EXPECT_EQ(r.input.keyboard.reads_past_end, 0);
}

}  // namespace
