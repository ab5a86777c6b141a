#include "launcher/state/ListRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/KeyCodes.h"
#include "tests/support/ScriptedInput.h"

namespace {

// The three layouts of the launcher's screens.
constexpr ListLayout GAME_LIST{2, 1, click_mode::SELECT_THEN_OPEN, 0, 0};
constexpr ListLayout GAME_PAGE{2, 0, click_mode::CHOOSE, 56, 1};
constexpr ListLayout PICKER{2, 0, click_mode::CHOOSE, 0, 0};

class FakeClient final : public ListClient {
public:
    explicit FakeClient(std::vector<std::string> texts) : items(std::move(texts)) {}
    void draw(const ListCursor& cursor) override {
        ++draws;
        drawn = cursor;
    }
    const char* item_text(int16_t index) override { return items.at(index).c_str(); }

    std::vector<std::string> items;
    int draws = 0;
    ListCursor drawn;
};

std::vector<std::string> numbered(int n) {
    std::vector<std::string> items;
    for (int i = 0; i < n; ++i) items.push_back("Item " + std::to_string(i));
    return items;
}

// One list with its cursor, run once over a script.
struct ListRun {
    ScriptedInput input;
    EventSource events{&input.keyboard, &input.mouse, &input.idler, &input.clock};
    ListRunner runner{&events};
    FakeClient client;
    ListCursor cursor;
    uint16_t event = 0;

    ListRun(int16_t count, int16_t current, int16_t page = 5) : client(numbered(count)) {
        input.mouse.init();
        cursor.set_page(page);
        cursor.set_count(count);
        cursor.set(current, 0);
        cursor.scroll_to_current();
    }
    ListRunResult go(const ListLayout& layout = PICKER) {
        return runner.run(&client, &layout, &cursor, event);
    }
};

struct KeyCase {
    const char* name;
    int16_t count, current, page;
    uint16_t key;
    int16_t expected_current, expected_top;
};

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
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        ListRun r(5, 2);
        r.input.keyboard.key(c.key);
        EXPECT_EQ(r.go(), c.result);
        EXPECT_EQ(r.event, c.key);
        EXPECT_EQ(r.cursor.current, 2);
        EXPECT_EQ(r.input.keyboard.reads_past_end, 0);
    }
}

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
    r.input.mouse.click(1, 2, 10).click(20, 0, 10).click(40, 24, 10).turn(60, 5, 5, 1);
    r.input.keyboard.key(key::ESC, 80);
    EXPECT_EQ(r.go(), CANCELLED);
    EXPECT_EQ(r.client.draws, 1);
}

TEST(ListRunner, CursorIsClampedBeforeTheFirstDrawing) {
    ListRun r(3, 0);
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
        EXPECT_LE(r.cursor.top, r.cursor.current);
        EXPECT_GT(r.cursor.top + r.cursor.page, r.cursor.current);
        EXPECT_EQ(r.client.draws, 2);  // redrawn also when nothing matched
    }
}

TEST(ListRunner, PrintableKeysGoToTheGameList) {
    ListRun r(6, 0);
    r.client.items = {"Alpha", "beta", "Bravo", "Charlie", "apple", "x"};
    r.input.keyboard.type("b");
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
        ListRun r(30, c.key == key::PGUP ? 10 : 0);
        r.input.keyboard.key(c.key, 0, c.shift).key(key::ESC);
        EXPECT_EQ(r.go(*c.layout), c.result);
        EXPECT_EQ(r.cursor.current, c.current);
        if (c.result == OTHER_EVENT) {
            EXPECT_EQ(r.event, c.key);
        }
    }
}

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
    right.input.mouse.turn(1, 12, 56, -1);
    right.input.keyboard.key(key::ESC, 5);
    EXPECT_EQ(right.go(GAME_PAGE), CANCELLED);
    EXPECT_EQ(right.cursor.current, 2);
}

TEST(ListRunner, ClickOnAPickerLineChoosesIt) {
    ListRun r(10, 0);
    r.cursor.set(6, 5);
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
    EXPECT_EQ(r.event, key::ESC);
    EXPECT_EQ(r.input.keyboard.reads_past_end, 0);
}

}  // namespace
