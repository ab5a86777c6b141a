// The scripted doubles other tests build on: their timing rules must hold exactly.
#include <gtest/gtest.h>

#include "foundation/KeyCodes.h"
#include "tests/support/ScriptedInput.h"

// Typed keys are due at once and come before F2, although F2 was scripted first. Keys for the same
// tick keep their script order, so F2 precedes ESC.
TEST(ScriptedKeyboard, DeliversKeysInTickOrderAndWaitsForThem) {
    ScriptedInput input;
    input.keyboard.key(key::F2, 10).type("ab").key(key::ESC, 10, true);
    EXPECT_TRUE(input.keyboard.key_ready());
    EXPECT_EQ(input.keyboard.read_key(), 0x1E61);
    EXPECT_EQ(input.keyboard.read_key(), 0x3062);
    EXPECT_FALSE(input.keyboard.key_ready());
    // Reading a key that is not yet due moves the clock on to its tick instead of failing.
    EXPECT_EQ(input.keyboard.read_key(), key::F2);
    EXPECT_EQ(input.clock.now, 10u);
    // The shift state belongs to the key read last, so it changes with ESC and not before.
    EXPECT_FALSE(input.keyboard.shift_down());
    EXPECT_EQ(input.keyboard.read_key(), key::ESC);
    EXPECT_TRUE(input.keyboard.shift_down());
    EXPECT_EQ(input.keyboard.pending(), 0);
    EXPECT_EQ(input.keyboard.reads_past_end, 0);
}

// ESC lets a loop under test end when its script has run out, and reads_past_end records that this
// happened. Mouse states still to come hold it back: the click at 3 is released at 4, and sampling
// there uses up both.
TEST(ScriptedKeyboard, AnswersEscOnceTheScriptIsUsedUp) {
    ScriptedInput input;
    input.mouse.click(3, 1, 1);
    EXPECT_FALSE(input.keyboard.key_ready());  // the mouse still has states to come
    input.clock.advance_to(4);
    MouseState state;
    input.mouse.state(state);
    EXPECT_TRUE(input.keyboard.key_ready());
    EXPECT_EQ(input.keyboard.read_key(), key::ESC);
    EXPECT_EQ(input.keyboard.reads_past_end, 1);
}

// With no clock to wait for, the key scripted for tick 500 is ready immediately.
TEST(ScriptedKeyboard, WorksWithoutClock) {
    ScriptedKeyboard keyboard;
    keyboard.key(key::F10, 500);
    EXPECT_TRUE(keyboard.key_ready());
    EXPECT_EQ(keyboard.read_key(), key::F10);
}

// Two idles bring the clock to tick 2, where ENTER is due; the third changes nothing until the key
// is read. idles counts calls, including the one that let no time pass.
TEST(ScriptedIdler, ReturnsAtOnceWhileInputIsDueElseLetsOneTickPass) {
    ScriptedInput input;
    input.keyboard.key(key::ENTER, 2);
    input.idler.idle();
    input.idler.idle();
    EXPECT_EQ(input.clock.now, 2u);
    input.idler.idle();
    EXPECT_EQ(input.clock.now, 2u);
    input.keyboard.read_key();
    input.idler.idle();
    EXPECT_EQ(input.clock.now, 3u);
    EXPECT_EQ(input.idler.idles, 4);
}

// A click is a press at its tick and a release one tick later. Of two states due together the last
// gives the position, but their wheel steps add up to -3 and are cleared once sampled.
TEST(ScriptedMouse, SamplesTheLatestDueStateAndSumsTheWheel) {
    ScriptedInput input;
    EXPECT_TRUE(input.mouse.init());
    EXPECT_TRUE(input.mouse.has_wheel());
    input.mouse.click(0, 5, 12).turn(4, 7, 3, -1).turn(4, 7, 3, -2);
    MouseState state;
    input.mouse.state(state);
    EXPECT_EQ(state.row, 5);
    EXPECT_EQ(state.column, 12);
    EXPECT_EQ(state.buttons, 1);
    input.clock.advance_to(1);
    input.mouse.state(state);
    EXPECT_EQ(state.buttons, 0);
    EXPECT_EQ(state.wheel, 0);
    input.clock.advance_to(4);
    input.mouse.state(state);
    EXPECT_EQ(state.row, 7);
    EXPECT_EQ(state.wheel, -3);
    input.mouse.state(state);
    EXPECT_EQ(state.wheel, 0);
}

// A call that finds no press lets one tick pass, which is what ends the loop below: three empty
// polls lead from tick 0 to the press at tick 3.
TEST(ScriptedMouse, CountsLeftPressesAndLetsTimePassWhenThereIsNone) {
    ScriptedInput input;
    input.mouse.click(0, 5, 12).click(3, 5, 12);
    EXPECT_EQ(input.mouse.left_presses(), 1);
    EXPECT_EQ(input.clock.now, 0u);
    int polls = 0;
    while (input.mouse.left_presses() == 0) ++polls;
    EXPECT_EQ(polls, 3);
    EXPECT_EQ(input.clock.now, 3u);
}

TEST(ScriptedMouse, WithoutMouseInitAnswersFalse) {
    ScriptedMouse mouse(nullptr, false, false);
    EXPECT_FALSE(mouse.init());
    EXPECT_FALSE(mouse.present());
    EXPECT_FALSE(mouse.has_wheel());
}

// The high byte is the PC scan code and the low byte the character, so a and A share 0x1E.
// Terminals send either 0x08 or 0x7F for Backspace, and both must give the same key.
TEST(KeyCodes, AsciiCharactersGiveTheirPcKeys) {
    struct Case {
        uint8_t c;
        uint16_t code;
    };
    const Case cases[] = {{'a', 0x1E61},          {'A', 0x1E41},         {'1', 0x0231},
                          {'!', 0x0221},          {' ', key::SPACE},     {'~', 0x297E},
                          {'/', 0x352F},          {0x13, key::CTRL_S},   {0x05, key::CTRL_E},
                          {0x06, key::CTRL_F},    {0x19, key::CTRL_Y},   {0x0A, key::CTRL_ENTER},
                          {0x0D, key::ENTER},     {0x1B, key::ESC},      {0x09, key::TAB},
                          {0x08, key::BACKSPACE}, {0x7F, key::BACKSPACE}};
    // The cast prints the character's number, since several of the cases are control characters.
    for (const Case& c : cases) EXPECT_EQ(key::of_ascii(c.c), c.code) << "character " << int(c.c);
}
