/*
 * Plays back scripted keys and mouse states from vectors sorted by tick. Delivered entries stay in
 * their vector and an index marks the next one, which is how the mouse can feed state and
 * left_presses separately from one list. All the doubles look at the same clock to decide what is
 * due, and reading, polling or idling is what moves it on.
 */
#include "tests/support/ScriptedInput.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "foundation/KeyCodes.h"

namespace {
constexpr int MAX_READS_PAST_END = 10000;

// Inserts after every entry of the same or an earlier tick, so that entries of one
// tick keep the order they were added in.
template <typename Entry>
void insert_sorted(std::vector<Entry>& entries, size_t from, const Entry& entry) {
    // The search starts at the first undelivered entry. A late entry with an old tick would
    // otherwise land before the index and push an entry already delivered back under it. With two
    // keys read, a new key for tick 0 goes to position 2 at the earliest.
    auto place = std::upper_bound(entries.begin() + static_cast<long>(from), entries.end(), entry,
                                  [](const Entry& a, const Entry& b) { return a.tick < b.tick; });
    entries.insert(place, entry);
}
}  // namespace

ScriptedKeyboard& ScriptedKeyboard::key(uint16_t code, uint32_t tick, bool shift) {
    insert_sorted(keys_, next_, Entry{tick, code, shift});
    return *this;
}

ScriptedKeyboard& ScriptedKeyboard::keys(std::initializer_list<uint16_t> codes, uint32_t tick) {
    for (uint16_t code : codes) key(code, tick);
    return *this;
}

ScriptedKeyboard& ScriptedKeyboard::type(const char* text, uint32_t tick) {
    for (const char* p = text; *p != '\0'; ++p) key(key::of_ascii(static_cast<uint8_t>(*p)), tick);
    return *this;
}

bool ScriptedKeyboard::used_up() const {
    return next_ == keys_.size() && (mouse_ == nullptr || mouse_->pending() == 0);
}

bool ScriptedKeyboard::key_ready() {
    // Once the keys are read, waiting mouse states hold back the answer true, so the closing Esc
    // is not announced before the mouse script has been taken.
    if (next_ < keys_.size()) return due(keys_[next_]);
    return used_up();
}

uint16_t ScriptedKeyboard::read_key() {
    if (next_ == keys_.size()) {
        // The first 10000 reads past the end return Esc and the next one aborts. Mouse states
        // still waiting do not prevent this Esc, and the clock stays where it is.
        if (++reads_past_end > MAX_READS_PAST_END) {
            std::fprintf(
                stderr,
                "ScriptedKeyboard: the script is used up and the program goes on reading\n");
            std::abort();
        }
        shift_ = false;
        read.push_back(key::ESC);
        return key::ESC;
    }
    const Entry& entry = keys_[next_++];
    // Acts as a blocking read: at tick 3, a key for tick 10 moves the clock to 10, while an
    // overdue key leaves it alone.
    if (clock_ != nullptr) clock_->advance_to(entry.tick);
    shift_ = entry.shift;
    read.push_back(entry.code);
    return entry.code;
}

ScriptedMouse& ScriptedMouse::at(uint32_t tick, int16_t row, int16_t column, uint8_t buttons,
                                 int8_t wheel) {
    MouseState state;
    state.row = row;
    state.column = column;
    state.buttons = buttons;
    state.wheel = wheel;
    // Both readers must be behind the new entry, so the further index counts. With state at 3 and
    // left_presses at 1, it goes to position 3 or later.
    insert_sorted(states_, std::max(next_state_, next_press_), Entry{tick, state});
    return *this;
}

ScriptedMouse& ScriptedMouse::click(uint32_t tick, int16_t row, int16_t column) {
    // The release needs a tick of its own: state merges entries due together, and the press would
    // vanish.
    return at(tick, row, column, 1).at(tick + 1, row, column, 0);
}

ScriptedMouse& ScriptedMouse::right_click(uint32_t tick, int16_t row, int16_t column) {
    return at(tick, row, column, 2).at(tick + 1, row, column, 0);
}

ScriptedMouse& ScriptedMouse::turn(uint32_t tick, int16_t row, int16_t column, int8_t movement) {
    return at(tick, row, column, 0, movement);
}

bool ScriptedMouse::init() {
    initialised_ = true;
    return present_;
}

void ScriptedMouse::state(MouseState& out) {
    int wheel = 0;
    while (next_state_ < states_.size() && due(states_[next_state_])) {
        current_ = states_[next_state_].state;
        wheel += current_.wheel;
        ++next_state_;
    }
    out = current_;
    // The sum is limited to what the field can hold, so three turns of 50 give 127. With nothing
    // newly due the wheel is 0, while cell and buttons keep their last values.
    out.wheel = static_cast<int8_t>(std::clamp(wheel, -128, 127));
}

uint8_t ScriptedMouse::buttons_before(size_t index) const {
    return index == 0 ? 0 : states_[index - 1].state.buttons;
}

int16_t ScriptedMouse::left_presses() {
    int16_t presses = 0;
    while (next_press_ < states_.size() && due(states_[next_press_])) {
        // A button held over several states counts once. Presses that state has already taken
        // still count here, as the two indexes are independent.
        if ((states_[next_press_].state.buttons & 1) != 0 && (buttons_before(next_press_) & 1) == 0)
            ++presses;
        ++next_press_;
    }
    if (presses == 0 && clock_ != nullptr) clock_->advance(1);
    return presses;
}

void ScriptedIdler::idle() {
    ++idles;
    if (clock_ == nullptr) return;
    // Due input stops time here until it is taken. For the mouse, only a call of state takes it;
    // left_presses does not.
    bool key_due = keyboard_ != nullptr && keyboard_->key_due();
    bool mouse_due = mouse_ != nullptr && mouse_->state_due();
    if (!key_due && !mouse_due) clock_->advance(1);
}
