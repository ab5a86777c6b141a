/*
 * Feeds scripted keys into a list run and checks the result, the kept event, the cursor and the
 * number of drawings. A run draws once at the start and again after a key it handles itself, then
 * reads on; a key that it does not handle ends it and is handed back in event. Tests of handled
 * keys therefore append an Esc, and tests of ending keys script that key alone, so that a read
 * past the script would show up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/KeyCodes.h"
#include "tests/state/ListRunnerRig.h"

namespace {
using namespace list_runner_rig;

struct KeyCase {
    const char* name;
    int16_t count, current, page;
    uint16_t key;
    int16_t expected_current, expected_top;
};

// The top moves just far enough to keep the current item in the page. PgDn from 1 in 20 items
// gives 6 and top 6 - 5 + 1 = 2; from 16 it would give 21, so the last item 19 is taken with top
// 15. PgDn and PgUp stop at the ends, while Down and Up wrap.
TEST(ListRunner, NavigationKeysMoveTheCursorAndWrapAround) {
    const KeyCase cases[] = {
        {"Down", 5, 0, 5, key::DOWN, 1, 0},
        {"Down on the last wraps to the first", 5, 4, 5, key::DOWN, 0, 0},
        {"Up", 5, 3, 5, key::UP, 2, 0},
        {"Up on the first wraps to the last", 12, 0, 5, key::UP, 11, 7},
        {"Home", 12, 9, 5, key::HOME, 0, 0},
        {"End", 12, 1, 5, key::END, 11, 7},
        {"PgDn moves by a page", 20, 1, 5, key::PGDN, 6, 2},
        {"PgDn near the end selects the last", 20, 16, 5, key::PGDN, 19, 15},
        {"PgUp moves by a page", 20, 12, 5, key::PGUP, 7, 7},
        {"PgUp near the start selects the first", 20, 3, 5, key::PGUP, 0, 0},
        {"Down past the last row scrolls by one", 20, 4, 5, key::DOWN, 5, 1},
        {"Enhanced keyboard Down (0xE0)", 5, 0, 5, 0x50E0, 1, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ListRun r(c.count, c.current, c.page);
        r.input.keyboard.key(c.key).key(key::ESC);
        EXPECT_EQ(r.go(), CANCELLED);
        EXPECT_EQ(r.cursor.current, c.expected_current);
        EXPECT_EQ(r.cursor.top, c.expected_top);
        // One drawing before the key and one after it; Esc adds none.
        EXPECT_EQ(r.client.draws, 2);
        EXPECT_EQ(r.client.drawn.current, c.expected_current);
    }
}

struct ResultCase {
    const char* name;
    uint16_t key;
    ListRunResult result;
};

TEST(ListRunner, KeysEndTheRunWithTheirResult) {
    const ResultCase cases[] = {
        {"Esc", key::ESC, CANCELLED},
        {"Left", key::LEFT, CANCELLED},
        {"Enter", key::ENTER, CHOSEN},
        {"Right", key::RIGHT, CHOSEN},
        {"F1", key::F1, OTHER_EVENT},
        {"Ctrl+PgUp", key::CTRL_PGUP, OTHER_EVENT},
        {"Shift+F7", key::SHIFT_F7, OTHER_EVENT},
        {"Tab", key::TAB, OTHER_EVENT},
        {"Backspace", key::BACKSPACE, OTHER_EVENT},
        {"Ctrl+Enter", key::CTRL_ENTER, OTHER_EVENT},
        {"Ctrl+E", key::CTRL_E, OTHER_EVENT},
        {"Space", key::SPACE, OTHER_EVENT},
        {"Ctrl+C", key::CTRL_C, OTHER_EVENT},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        ListRun r(5, 2);
        r.input.keyboard.key(c.key);
        EXPECT_EQ(r.go(), c.result);
        EXPECT_EQ(r.event, c.key);
        EXPECT_EQ(r.cursor.current, 2);
        // No key follows in the script, so zero here proves that the run stopped at this one.
        EXPECT_EQ(r.input.keyboard.reads_past_end, 0);
    }
}

// With no items there is no valid index, so a wrap or a choice would name an item that does not
// exist. Both keys must be read and nothing redrawn.
TEST(ListRunner, EmptyListIgnoresChoosingAndMovingButStillCancels) {
    const uint16_t ignored[] = {key::ENTER, key::RIGHT, key::UP,   key::DOWN,
                                key::HOME,  key::END,   key::PGUP, key::PGDN};
    for (uint16_t code : ignored) {
        SCOPED_TRACE(code);
        ListRun r(0, 0);
        r.input.keyboard.key(code).key(key::ESC);
        EXPECT_EQ(r.go(), CANCELLED);
        EXPECT_EQ(r.input.keyboard.read.size(), 2u);
        EXPECT_EQ(r.client.draws, 1);
        EXPECT_EQ(r.cursor.current, 0);
    }
    ListRun left(0, 0);
    left.input.keyboard.key(key::LEFT);
    EXPECT_EQ(left.go(), CANCELLED);
}

TEST(ListRunner, EmptyListIgnoresClicksAndTheWheel) {
    ListRun r(0, 0);
    // A line, the title row, the status row and the wheel each get a turn, spaced so that no two
    // clicks pair up.
    r.input.mouse.click(1, 2, 10).click(20, 0, 10).click(40, 24, 10).turn(60, 5, 5, 1);
    r.input.keyboard.key(key::ESC, 80);
    EXPECT_EQ(r.go(), CANCELLED);
    EXPECT_EQ(r.client.draws, 1);
}

TEST(ListRunner, CursorIsClampedBeforeTheFirstDrawing) {
    ListRun r(3, 0);
    // The list may have shrunk since the cursor was set. Both values are cut to the last index 2;
    // the top is not pulled back to 0.
    r.cursor.set(9, 8);
    r.input.keyboard.key(key::ESC);
    r.go();
    EXPECT_EQ(r.client.drawn.current, 2);
    EXPECT_EQ(r.client.drawn.top, 2);
}

struct JumpCase {
    const char* name;
    int16_t current;
    const char* typed;
    int16_t expected;
};

// The search starts after the current item, wraps and reaches the current item last. From 2, b
// passes Charlie, apple, 7th Guest and Alpha before it finds beta at 1; from 3, c comes back to
// Charlie itself.
TEST(ListRunner, LetterJumpFindsTheNextItemWithThatLetter) {
    const JumpCase cases[] = {
        {"next b", 0, "b", 1},
        {"case of the item ignored", 1, "B", 2},
        {"wraps to the first b", 2, "b", 1},
        {"no item with z keeps the current", 3, "z", 3},
        {"only item with c finds itself", 3, "c", 3},
        {"after the current", 0, "a", 4},
        {"from the last wraps", 4, "a", 0},
        {"digits jump too", 0, "7", 5},
    };
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        ListRun r(6, c.current, 3);
        r.client.items = {"Alpha", "beta", "Bravo", "Charlie", "apple", "7th Guest"};
        r.input.keyboard.type(c.typed).key(key::ESC);
        EXPECT_EQ(r.go(), CANCELLED);
        EXPECT_EQ(r.cursor.current, c.expected);
        // Wherever the jump lands, the item must lie inside the page of three.
        EXPECT_LE(r.cursor.top, r.cursor.current);
        EXPECT_GT(r.cursor.top + r.cursor.page, r.cursor.current);
        EXPECT_EQ(r.client.draws, 2);  // redrawn also when nothing matched
    }
}

// The low byte 0xE0 has two meanings. With a zero high byte it is a typed character, which jumps
// to the item that starts with it; with a scan code in the high byte it marks a grey key, and the
// scan code decides.
TEST(ListRunner, TypedAlphaJumpsLikeALetterAndTheGreyKeysStillMove) {
    ListRun r(3, 0, 3);
    r.client.items = {"Alpha", "Beta", "\xE0-Team"};
    r.input.keyboard.key(0x00E0).key(key::ESC);
    EXPECT_EQ(r.go(), CANCELLED);
    EXPECT_EQ(r.cursor.current, 2);

    ListRun grey(3, 0, 3);
    grey.input.keyboard.key(static_cast<uint16_t>(key::END | 0xE0)).key(key::ESC);
    EXPECT_EQ(grey.go(), CANCELLED);
    EXPECT_EQ(grey.cursor.current, 2);
}

TEST(ListRunner, PrintableKeysGoToTheGameList) {
    ListRun r(6, 0);
    r.client.items = {"Alpha", "beta", "Bravo", "Charlie", "apple", "x"};
    r.input.keyboard.type("b");
    // The letter would jump to beta at 1 if the run used it; here it is handed back and the cursor
    // stays.
    EXPECT_EQ(r.go(GAME_LIST), OTHER_EVENT);
    EXPECT_EQ(r.event, key::of_ascii('b'));
    EXPECT_EQ(r.cursor.current, 0);
}

TEST(ListRunner, ShiftPageKeysGoToTheGamePage) {
    struct Case {
        const char* name;
        const ListLayout* layout;
        uint16_t key;
        bool shift;
        ListRunResult result;
        int16_t current;
    } cases[] = {
        {"Shift+PgDn on the game page", &GAME_PAGE, key::PGDN, true, OTHER_EVENT, 0},
        {"Shift+PgUp on the game page", &GAME_PAGE, key::PGUP, true, OTHER_EVENT, 10},
        {"PgDn without Shift on the game page", &GAME_PAGE, key::PGDN, false, CANCELLED, 5},
        {"Shift+PgDn on a picker", &PICKER, key::PGDN, true, CANCELLED, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // PgUp starts at 10 so that a page up would have room to move and be noticed.
        ListRun r(30, c.key == key::PGUP ? 10 : 0);
        r.input.keyboard.key(c.key, 0, c.shift).key(key::ESC);
        EXPECT_EQ(r.go(*c.layout), c.result);
        EXPECT_EQ(r.cursor.current, c.current);
        if (c.result == OTHER_EVENT) {
            EXPECT_EQ(r.event, c.key);
        }
    }
}

}  // namespace
