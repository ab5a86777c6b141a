// A screen's key table: each key with what it does and the help line that tells of it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "foundation/KeyCodes.h"
#include "launcher/screens/HelpLines.h"
#include "launcher/state/EventSource.h"

template <typename Action>
struct KeyBinding {
    uint16_t key;  // compared with key::same_key
    Action action;
    const HelpLine* help;  // the help line naming the key; null where the help does not list it
};

// A constant table of bindings, walked with a range for.
template <typename Action>
struct KeyTable {
    const KeyBinding<Action>* first;
    int16_t count;
    const KeyBinding<Action>* begin() const noexcept { return first; }
    const KeyBinding<Action>* end() const noexcept { return first + count; }
};

template <typename Action, size_t N>
constexpr KeyTable<Action> key_table(const KeyBinding<Action> (&bindings)[N]) noexcept {
    return {bindings, static_cast<int16_t>(N)};
}

// The binding of the event in the table, or null. Mouse events are no keys, although
// their low bytes look like Ctrl letters.
template <typename Action>
const KeyBinding<Action>* find_binding(KeyTable<Action> table, uint16_t event) noexcept {
    if (is_mouse_event(event)) return nullptr;
    for (const KeyBinding<Action>& binding : table)
        if (key::same_key(binding.key, event)) return &binding;
    return nullptr;
}

// Ctrl+C quits the menu from every screen, as Esc does on the game list when there is
// no search and no filter to clear.
constexpr uint16_t QUIT_KEY = key::CTRL_C;
inline bool quits_menu(uint16_t event) noexcept {
    return !is_mouse_event(event) && key::same_key(event, QUIT_KEY);
}
