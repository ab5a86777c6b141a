// The keys the probe tests send with tmux and the lines the probe lists for them.
#pragma once

struct KeyCase {
    const char* keys;     // tmux key names
    const char* literal;  // or bytes sent as they stand
    const char* shown;    // the line the probe lists
};

inline const KeyCase KEYS[] = {
    {"F1", nullptr, "key 3B00 F1"},
    {"F10", nullptr, "key 4400 F10"},
    {"S-F7", nullptr, "key 5A00 Shift+F7 +Shift"},
    {"C-PPage", nullptr, "key 8400 Ctrl+PgUp"},
    {"C-NPage", nullptr, "key 7600 Ctrl+PgDn"},
    {"S-PPage", nullptr, "key 4900 PgUp +Shift"},
    {"S-NPage", nullptr, "key 5100 PgDn +Shift"},
    {"PPage", nullptr, "key 4900 PgUp"},
    {"NPage", nullptr, "key 5100 PgDn"},
    {"BTab", nullptr, "key 0F00 Shift+Tab"},
    {"Tab", nullptr, "key 0F09 Tab"},
    {"C-j", nullptr, "key 1C0A Ctrl+Enter/Ctrl+J"},
    {"Enter", nullptr, "key 1C0D Enter"},
    {"BSpace", nullptr, "key 0E08 Backspace"},
    {"Escape", nullptr, "key 011B Esc"},
    {"Home", nullptr, "key 4700 Home"},
    {"End", nullptr, "key 4F00 End"},
    {"Up", nullptr, "key 4800 Up"},
    {"Down", nullptr, "key 5000 Down"},
    {"Left", nullptr, "key 4B00 Left"},
    {"Right", nullptr, "key 4D00 Right"},
    {"IC", nullptr, "key 5200 Ins"},
    {"DC", nullptr, "key 5300 Del"},
    {"C-s", nullptr, "key 1F13 Ctrl+S"},
    {"C-e", nullptr, "key 1205 Ctrl+E"},
    {"C-f", nullptr, "key 2106 Ctrl+F"},
    {"C-y", nullptr, "key 1519 Ctrl+Y"},
    {"C-c", nullptr, "key 2E03 Ctrl+C"},
    {"a", nullptr, "key 1E61 'a'"},
    {"S", nullptr, "key 1F53 'S'"},
    {"KP*", nullptr, "key 372A '*'"},
    {"KPEnter", nullptr, "key 1C0D Enter"},
    {nullptr, u8"é", u8"key 0082 'é'"},
};
