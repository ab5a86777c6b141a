// Scripted doubles of the keyboard, the mouse, the clock and the idler for tests of
// screens and loops. A test writes a script (keys and mouse states, each with the
// clock tick at which it arrives), runs the code under test, then checks the screen
// and what was left unread.
//
// Time is a ScriptedClock's tick counter `now`, which moves only forward and only
// when the code under test waits:
//   - ScriptedIdler::idle returns at once while scripted input is due (its tick is
//     <= now and it is not delivered yet); otherwise it lets one tick pass.
//   - ScriptedKeyboard::read_key with no key due jumps to the next key's tick.
//   - ScriptedMouse::left_presses that finds no press lets one tick pass, as polling a
//     real driver takes time; so a loop waiting for a second click without idling ends.
// The doubles work without a clock too (pass nullptr): then every entry is due at once.
//
// Typical use:
//     ScriptedInput input;
//     input.keyboard.type("ab").key(key::F2, 10);        // "a", "b" at tick 0, F2 at 10
//     input.mouse.click(20, 5, 12);                      // left click on row 5, column 12
//     run_screen(input.keyboard, input.mouse, input.clock, input.idler);
//     EXPECT_EQ(input.keyboard.pending(), 0);
//
// When the script is used up (no key left and no mouse state waiting), key_ready
// answers true and read_key returns Esc, counting `reads_past_end`, so a program under
// test always comes to an end; a test that expects its own script to end the program
// checks reads_past_end == 0. After 10000 such reads the double aborts the test program
// with a message, as the program under test ignores Esc and would never end.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "foundation/Clock.h"
#include "foundation/Idler.h"
#include "foundation/Keyboard.h"
#include "foundation/Mouse.h"

class ScriptedClock final : public Clock {
public:
    // Ticks since midnight; `ticks` answers its low 16 bits, `milliseconds` it times 55.
    uint32_t now = 0;
    // DOS packed date answered by `today` (default 15 June 2026).
    uint16_t date = (46 << 9) | (6 << 5) | 15;

    uint32_t milliseconds() override { return now * 55; }
    uint16_t ticks() override { return static_cast<uint16_t>(now); }
    uint16_t today() override { return date; }

    void advance(uint32_t count) { now += count; }
    // Moves to `tick` unless the clock is already past it.
    void advance_to(uint32_t tick) {
        if (tick > now) now = tick;
    }
};

class ScriptedMouse;

class ScriptedKeyboard final : public Keyboard {
public:
    // `clock` and `mouse` may be null; with a mouse, the script counts as used up only
    // when the mouse has delivered its states too.
    explicit ScriptedKeyboard(ScriptedClock* clock = nullptr, const ScriptedMouse* mouse = nullptr)
        : clock_(clock), mouse_(mouse) {}

    // Adds a key arriving at `tick`; `shift` is what shift_down answers once it is read.
    // Entries may be added in any order before the run (and later ones during it): they
    // are kept sorted by tick, in the order of adding within one tick. Each returns
    // *this for chaining.
    ScriptedKeyboard& key(uint16_t code, uint32_t tick = 0, bool shift = false);
    ScriptedKeyboard& keys(std::initializer_list<uint16_t> codes, uint32_t tick = 0);
    // ASCII text typed as keys (key::of_ascii), all arriving at `tick`.
    ScriptedKeyboard& type(const char* text, uint32_t tick = 0);

    void init() override { ++inits; }
    void shutdown() override { ++shutdowns; }
    bool key_ready() override;
    uint16_t read_key() override;
    // The `shift` given with the key read last (false before any key).
    bool shift_down() override { return shift_; }

    // Keys not read yet.
    int16_t pending() const { return static_cast<int16_t>(keys_.size() - next_); }
    // True when every key was read and the mouse (if any) has no state waiting.
    bool used_up() const;
    // True when the next key's tick has come.
    bool key_due() const { return next_ < keys_.size() && due(keys_[next_]); }

    int inits = 0, shutdowns = 0;
    int reads_past_end = 0;
    // Every key code read_key returned, in order (including the Esc past the end).
    std::vector<uint16_t> read;

private:
    struct Entry {
        uint32_t tick;
        uint16_t code;
        bool shift;
    };
    bool due(const Entry& entry) const { return clock_ == nullptr || entry.tick <= clock_->now; }

    ScriptedClock* clock_;
    const ScriptedMouse* mouse_;
    std::vector<Entry> keys_;
    size_t next_ = 0;
    bool shift_ = false;
};

class ScriptedMouse final : public Mouse {
public:
    // `present` is what init answers, `wheel` what has_wheel answers.
    explicit ScriptedMouse(ScriptedClock* clock = nullptr, bool present = true, bool wheel = true)
        : clock_(clock), present_(present), wheel_(wheel) {}

    // Adds a mouse state (pointer cell, buttons bit 0 left / bit 1 right, wheel
    // movement, negative up) arriving at `tick`; sorted like the keyboard's keys.
    ScriptedMouse& at(uint32_t tick, int16_t row, int16_t column, uint8_t buttons = 0,
                      int8_t wheel = 0);
    // A left click: pressed at `tick`, released at tick + 1.
    ScriptedMouse& click(uint32_t tick, int16_t row, int16_t column);
    // A right click: pressed at `tick`, released at tick + 1.
    ScriptedMouse& right_click(uint32_t tick, int16_t row, int16_t column);
    // A wheel turn with no button held (negative: up, away from the user).
    ScriptedMouse& turn(uint32_t tick, int16_t row, int16_t column, int8_t movement);

    bool init() override;
    bool present() override { return initialised_ && present_; }
    bool has_wheel() override { return present() && wheel_; }
    void shutdown() override { ++shutdowns; }
    void show() override { ++shows; }
    void hide() override { ++hides; }
    // Like a driver sampled now: the latest due state's cell and buttons; the wheel is the
    // sum of the movements of the states that became due since the last call. States due
    // at the same tick collapse into the last one, as on a real mouse; a state before any
    // is due is row 0, column 0, no buttons.
    void state(MouseState& out) override;
    // Left-button presses (released to pressed, from one scripted state to the next)
    // among the states that became due since the last call; when there is none, one
    // tick passes on the clock.
    int16_t left_presses() override;

    // States not yet taken by `state`.
    int16_t pending() const { return static_cast<int16_t>(states_.size() - next_state_); }
    // True when a state not yet taken by `state` has come.
    bool state_due() const { return next_state_ < states_.size() && due(states_[next_state_]); }

    int shutdowns = 0, shows = 0, hides = 0;

private:
    struct Entry {
        uint32_t tick;
        MouseState state;
    };
    bool due(const Entry& entry) const { return clock_ == nullptr || entry.tick <= clock_->now; }
    uint8_t buttons_before(size_t index) const;

    ScriptedClock* clock_;
    bool present_, wheel_;
    bool initialised_ = false;
    std::vector<Entry> states_;
    size_t next_state_ = 0;
    size_t next_press_ = 0;
    MouseState current_;
};

class ScriptedIdler final : public Idler {
public:
    // All three may be null. Without a clock idle only counts.
    ScriptedIdler(ScriptedClock* clock, const ScriptedKeyboard* keyboard,
                  const ScriptedMouse* mouse)
        : clock_(clock), keyboard_(keyboard), mouse_(mouse) {}

    // Returns at once when a key or mouse state is due and not yet taken; otherwise
    // lets one tick pass.
    void idle() override;

    int idles = 0;

private:
    ScriptedClock* clock_;
    const ScriptedKeyboard* keyboard_;
    const ScriptedMouse* mouse_;
};

// The four doubles wired to one clock, for tests of code that uses them together.
struct ScriptedInput {
    ScriptedClock clock;
    ScriptedMouse mouse{&clock};
    ScriptedKeyboard keyboard{&clock, &mouse};
    ScriptedIdler idler{&clock, &keyboard, &mouse};
};
