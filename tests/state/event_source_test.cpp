/*
 * Checks how EventSource turns keys, buttons and wheel turns into one stream of event codes, and
 * how it pairs clicks. Each test first scripts input with tick times, then calls wait_event, which
 * moves through the script as the shared clock runs. Pointer position, shift and the double-click
 * answer belong to the event just returned, so they are read before the next wait. Several tests
 * script a later function key as a marker: if it arrives next, nothing else was reported before
 * it.
 */
#include "launcher/state/EventSource.h"

#include <gtest/gtest.h>

#include "foundation/KeyCodes.h"
#include "tests/support/ScriptedInput.h"

namespace {

// The members are set up in this order: events keeps pointers into input, so input must come
// first.
struct Source {
    ScriptedInput input;
    EventSource events{&input.keyboard, &input.mouse, &input.idler, &input.clock};
    Source() { input.mouse.init(); }
};

struct ClickPairCase {
    const char* name;
    int16_t second_row;
    uint32_t second_tick;
    bool double_click;
};

TEST(EventSource, SecondClickIsDoubleOnlyOnTheSameRowWithinEightTicks) {
    // The first click is at tick 10. A second at 18 is 8 ticks later and still pairs; one at 19 is
    // 9 ticks later and does not.
    const ClickPairCase cases[] = {
        {"same row, 2 ticks", 5, 12, true},
        {"same row, 8 ticks", 5, 18, true},
        {"same row, 9 ticks", 5, 19, false},
        {"other row, 2 ticks", 6, 12, false},
    };
    for (const ClickPairCase& c : cases) {
        SCOPED_TRACE(c.name);
        Source s;
        s.input.mouse.click(10, 5, 30).click(c.second_tick, c.second_row, 30);
        EXPECT_EQ(s.events.wait_event(), EVENT_CLICK);
        EXPECT_FALSE(s.events.was_double_click());
        EXPECT_EQ(s.events.wait_event(), EVENT_CLICK);
        EXPECT_EQ(s.events.was_double_click(), c.double_click);
        EXPECT_EQ(s.events.pointer_row(), c.second_row);
        EXPECT_EQ(s.events.pointer_column(), 30);
    }
}

TEST(EventSource, ThirdQuickClickStartsANewPair) {
    Source s;
    s.input.mouse.click(10, 5, 30).click(12, 5, 30).click(14, 5, 30).click(16, 5, 30);
    // The click at 14 is only 2 ticks after the one at 12, but that one already closed a pair, so
    // 14 starts a new pair and 16 completes it.
    const bool expected[] = {false, true, false, true};
    for (bool double_click : expected) {
        EXPECT_EQ(s.events.wait_event(), EVENT_CLICK);
        EXPECT_EQ(s.events.was_double_click(), double_click);
    }
}

TEST(EventSource, FirstClickRightAfterMidnightIsNoDoubleClick) {
    // The click state starts at tick 0 with no row, so an early click must not pair.
    Source s;
    s.input.mouse.click(0, 0, 0).click(3, 0, 0);
    EXPECT_EQ(s.events.wait_event(), EVENT_CLICK);
    EXPECT_FALSE(s.events.was_double_click());
    EXPECT_EQ(s.events.wait_event(), EVENT_CLICK);
    EXPECT_TRUE(s.events.was_double_click());
}

TEST(EventSource, ClickPairsAcrossTheTickCounterWrap) {
    Source s;
    // Starting the clock here puts both clicks around the 16-bit limit. 0x10002 is 4 ticks after
    // 0xFFFE; cut to 16 bits it is 2, and 2 - 0xFFFE is again 4 modulo 0x10000.
    s.input.clock.now = 0xFFFE;
    s.input.mouse.click(0xFFFE, 4, 1).click(0x10002, 4, 1);
    EXPECT_EQ(s.events.wait_event(), EVENT_CLICK);
    EXPECT_EQ(s.events.wait_event(), EVENT_CLICK);
    EXPECT_TRUE(s.events.was_double_click());
}

TEST(EventSource, RightButtonArrivesAsEsc) {
    Source s;
    s.input.mouse.right_click(3, 7, 7);
    EXPECT_EQ(s.events.wait_event(), key::ESC);
    EXPECT_EQ(s.events.pointer_row(), 7);
}

TEST(EventSource, LeftAndRightPressedTogetherGiveOnlyTheClick) {
    Source s;
    // Both buttons go down in one step and up in the next. An ESC for the right button would
    // arrive before F1.
    s.input.mouse.at(2, 3, 3, 3).at(3, 3, 3, 0);
    s.input.keyboard.key(key::F1, 10);
    EXPECT_EQ(s.events.wait_event(), EVENT_CLICK);
    EXPECT_EQ(s.events.wait_event(), key::F1);
}

TEST(EventSource, HeldButtonIsNotPressedAgain) {
    Source s;
    s.input.mouse.at(2, 3, 3, 1).at(4, 6, 3, 1).at(6, 6, 3, 0);
    s.input.keyboard.key(key::F1, 10);
    EXPECT_EQ(s.events.wait_event(), EVENT_CLICK);
    EXPECT_EQ(s.events.wait_event(), key::F1);
    // The pointer went from row 3 to row 6 with the button down: movement is followed even when it
    // gives no event.
    EXPECT_EQ(s.events.pointer_row(), 6);
}

TEST(EventSource, WheelTurnsGiveWheelCodes) {
    Source s;
    s.input.mouse.turn(2, 1, 1, -1).turn(4, 1, 1, 2);
    EXPECT_EQ(s.events.wait_event(), EVENT_WHEEL_UP);
    EXPECT_EQ(s.events.wait_event(), EVENT_WHEEL_DOWN);
}

TEST(EventSource, WheelIsIgnoredWithoutWheelSupport) {
    ScriptedInput input;
    ScriptedMouse mouse(&input.clock, true, false);
    // The idler is built on this local mouse, the one without a wheel, not on the one inside
    // input.
    ScriptedIdler idler(&input.clock, &input.keyboard, &mouse);
    mouse.init();
    EventSource events(&input.keyboard, &mouse, &idler, &input.clock);
    mouse.turn(2, 1, 1, -1);
    input.keyboard.key(key::F2, 5);
    EXPECT_EQ(events.wait_event(), key::F2);
}

TEST(EventSource, MouseIsNotAskedWhenNoneIsPresent) {
    ScriptedInput input;
    ScriptedMouse mouse(&input.clock, false);
    ScriptedKeyboard keyboard(&input.clock);
    ScriptedIdler idler(&input.clock, &keyboard, nullptr);  // no driver: nothing to wait for
    mouse.init();
    EventSource events(&keyboard, &mouse, &idler, &input.clock);
    mouse.click(1, 2, 3);
    keyboard.key(key::F3, 5);
    EXPECT_EQ(events.wait_event(), key::F3);
    // One scripted click makes two pending entries, and both are still there, so the mouse was
    // never read.
    EXPECT_EQ(mouse.pending(), 2);
}

TEST(EventSource, KeysComeBeforeTheMouse) {
    Source s;
    s.input.mouse.click(4, 2, 2);
    s.input.keyboard.key(key::F5, 4).key(key::F6, 4);
    EXPECT_EQ(s.events.wait_event(), key::F5);
    EXPECT_EQ(s.events.wait_event(), key::F6);
    EXPECT_EQ(s.events.wait_event(), EVENT_CLICK);
}

TEST(EventSource, WaitingIdlesAndShiftComesFromTheKeyboard) {
    Source s;
    s.input.keyboard.key(key::PGUP, 6, true);
    EXPECT_EQ(s.events.wait_event(), key::PGUP);
    EXPECT_TRUE(s.events.shift_held());
    EXPECT_GE(s.input.idler.idles, 6);
}

TEST(EventSource, SecondClickWaitEndsWithThePressWithinNineTicks) {
    Source s;
    s.input.mouse.click(10, 5, 5).click(15, 5, 5);
    EXPECT_EQ(s.events.wait_event(), EVENT_CLICK);
    EXPECT_TRUE(s.events.wait_second_click());
    // The first click was at tick 10, so nine ticks of waiting end at 19 at the latest.
    EXPECT_LE(s.input.clock.now, 19u);
    // The pair is used up: the next click is a single one.
    s.input.mouse.click(17, 5, 5);
    // Should the click get lost, this key still ends the wait, and the test fails instead of
    // hanging.
    s.input.keyboard.key(key::F1, 30);
    EXPECT_EQ(s.events.wait_event(), EVENT_CLICK);
    EXPECT_FALSE(s.events.was_double_click());
}

TEST(EventSource, SecondClickWaitGivesUpAfterNineTicks) {
    Source s;
    // The second click comes 20 ticks after the first, well outside the wait.
    s.input.mouse.click(10, 5, 5).click(30, 5, 5);
    EXPECT_EQ(s.events.wait_event(), EVENT_CLICK);
    uint32_t start = s.input.clock.now;
    int idles = s.input.idler.idles;
    EXPECT_FALSE(s.events.wait_second_click());
    EXPECT_EQ(s.input.clock.now - start, 9u);
    EXPECT_EQ(s.input.idler.idles, idles);  // the wait itself does not idle
}

}  // namespace
