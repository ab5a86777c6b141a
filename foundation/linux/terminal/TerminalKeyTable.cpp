// The terminal library's key numbers as BIOS key codes.
#include <cstddef>
#include <cstring>

#include "foundation/KeyCodes.h"
#include "foundation/linux/terminal/Curses.h"
#include "foundation/linux/terminal/TerminalKeys.h"

namespace {
using namespace key;

struct KeyName {
    int keycode;
    uint16_t code;
    bool shift;
};

constexpr uint16_t F11 = extended(0x85);
constexpr uint16_t F12 = extended(0x86);
constexpr uint16_t KEYPAD_CENTRE = extended(0x4C);

// Keys of the terminal description's standard names.
const KeyName STANDARD_KEYS[] = {
    {KEY_UP, UP, false},
    {KEY_DOWN, DOWN, false},
    {KEY_LEFT, LEFT, false},
    {KEY_RIGHT, RIGHT, false},
    {KEY_HOME, HOME, false},
    {KEY_END, END, false},
    {KEY_PPAGE, PGUP, false},
    {KEY_NPAGE, PGDN, false},
    {KEY_IC, INS, false},
    {KEY_DC, DEL, false},
    {KEY_BTAB, SHIFT_TAB, false},
    {KEY_BACKSPACE, BACKSPACE, false},
    {KEY_ENTER, ENTER, false},
    {KEY_A1, HOME, false},
    {KEY_A3, PGUP, false},
    {KEY_B2, KEYPAD_CENTRE, false},
    {KEY_C1, END, false},
    {KEY_C3, PGDN, false},
    {KEY_SR, UP, true},
    {KEY_SF, DOWN, true},
    {KEY_SLEFT, LEFT, true},
    {KEY_SRIGHT, RIGHT, true},
    {KEY_SHOME, HOME, true},
    {KEY_SEND, END, true},
    {KEY_SPREVIOUS, PGUP, true},
    {KEY_SNEXT, PGDN, true},
    {KEY_SIC, INS, true},
    {KEY_SDC, DEL, true},
    {KEY_F(11), F11, false},
    {KEY_F(12), F12, false},
    {KEY_F(23), extended(0x87), true},
    {KEY_F(24), extended(0x88), true},
};

// Function keys in the xterm numbering: F1-F10, then Shift (13-22), Ctrl (25-34)
// and Alt (49-58), each block of ten on the BIOS's scan codes.
struct FunctionBlock {
    int first_keycode_number;
    uint8_t first_scan;
    bool shift;
};
const FunctionBlock FUNCTION_BLOCKS[] = {
    {1, 0x3B, false}, {13, 0x54, true}, {25, 0x5E, false}, {49, 0x68, false}};

// Extended names of the terminal description; their numbers differ between terminals.
struct ExtendedName {
    const char* name;
    uint16_t code;
    bool shift;
};
const ExtendedName EXTENDED_NAMES[] = {
    {"kPRV5", CTRL_PGUP, false},
    {"kNXT5", CTRL_PGDN, false},
    {"kPRV6", CTRL_PGUP, true},
    {"kNXT6", CTRL_PGDN, true},
    {"kPRV3", extended(0x99), false},
    {"kNXT3", extended(0xA1), false},
    {"kUP", UP, true},
    {"kDN", DOWN, true},
    {"kUP5", extended(0x8D), false},
    {"kDN5", extended(0x91), false},
    {"kLFT5", extended(0x73), false},
    {"kRIT5", extended(0x74), false},
    {"kHOM5", extended(0x77), false},
    {"kEND5", extended(0x75), false},
    {"kDC5", extended(0x93), false},
    {"kIC5", extended(0x92), false},
};

// Sequences terminals send that a terminal description may not list.
struct Sequence {
    const char* text;
    uint16_t code;
    bool shift;
};
const Sequence SEQUENCES[] = {
    {"\033[A", UP, false},
    {"\033[B", DOWN, false},
    {"\033[C", RIGHT, false},
    {"\033[D", LEFT, false},
    {"\033OA", UP, false},
    {"\033OB", DOWN, false},
    {"\033OC", RIGHT, false},
    {"\033OD", LEFT, false},
    {"\033[1~", HOME, false},
    {"\033[4~", END, false},
    {"\033[7~", HOME, false},
    {"\033[8~", END, false},
    {"\033[H", HOME, false},
    {"\033[F", END, false},
    {"\033OH", HOME, false},
    {"\033OF", END, false},
    {"\033[2~", INS, false},
    {"\033[3~", DEL, false},
    {"\033[5~", PGUP, false},
    {"\033[6~", PGDN, false},
    {"\033[Z", SHIFT_TAB, false},
    {"\033OP", F1, false},
    {"\033OQ", F2, false},
    {"\033OR", extended(0x3D), false},
    {"\033OS", extended(0x3E), false},
    {"\033[11~", F1, false},
    {"\033[12~", F2, false},
    {"\033[13~", extended(0x3D), false},
    {"\033[14~", extended(0x3E), false},
    {"\033[15~", extended(0x3F), false},
    {"\033[17~", extended(0x40), false},
    {"\033[18~", extended(0x41), false},
    {"\033[19~", extended(0x42), false},
    {"\033[20~", extended(0x43), false},
    {"\033[21~", F10, false},
    {"\033[23~", F11, false},
    {"\033[24~", F12, false},
    {"\033[1;2P", extended(0x54), true},
    {"\033[1;2Q", extended(0x55), true},
    {"\033[1;2R", extended(0x56), true},
    {"\033[1;2S", extended(0x57), true},
    {"\033[15;2~", extended(0x58), true},
    {"\033[17;2~", extended(0x59), true},
    {"\033[18;2~", SHIFT_F7, true},
    {"\033[19;2~", extended(0x5B), true},
    {"\033[20;2~", extended(0x5C), true},
    {"\033[21;2~", extended(0x5D), true},
    {"\033[5;5~", CTRL_PGUP, false},
    {"\033[6;5~", CTRL_PGDN, false},
    {"\033[5;2~", PGUP, true},
    {"\033[6;2~", PGDN, true},
    {"\033[1;5A", extended(0x8D), false},
    {"\033[1;5B", extended(0x91), false},
    {"\033[1;5C", extended(0x74), false},
    {"\033[1;5D", extended(0x73), false},
    {"\033[1;5H", extended(0x77), false},
    {"\033[1;5F", extended(0x75), false},
    // Ctrl+Enter where the terminal reports modified keys (CSI u or modifyOtherKeys).
    {"\033[13;5u", CTRL_ENTER, false},
    {"\033[27;5;13~", CTRL_ENTER, false},
    {"\033[106;5u", CTRL_ENTER, false},
    {"\033[9;2u", SHIFT_TAB, false},
    // The numeric keypad in application mode.
    {"\033Oj", 0x372A, false},
    {"\033Ok", 0x4E2B, false},
    {"\033Om", 0x4A2D, false},
    {"\033Oo", 0x352F, false},
    {"\033OM", ENTER, false},
    {"\033Ol", 0x332C, false},
    {"\033On", 0x532E, false},
    {"\033Op", 0x5230, false},
    {"\033Oq", 0x4F31, false},
    {"\033Or", 0x5032, false},
    {"\033Os", 0x5133, false},
    {"\033Ot", 0x4B34, false},
    {"\033Ou", 0x4C35, false},
    {"\033Ov", 0x4D36, false},
    {"\033Ow", 0x4737, false},
    {"\033Ox", 0x4838, false},
    {"\033Oy", 0x4939, false},
};

// Our own key numbers for the sequences we teach, far above the library's.
constexpr int OWN_KEYCODE_BASE = 0x3000;
constexpr size_t LEARNED_CAPACITY =
    sizeof(EXTENDED_NAMES) / sizeof(EXTENDED_NAMES[0]) + sizeof(SEQUENCES) / sizeof(SEQUENCES[0]);

KeyName learned[LEARNED_CAPACITY];
size_t learned_count = 0;

void remember(int keycode, uint16_t code, bool shift) noexcept {
    if (keycode <= 0 || learned_count == LEARNED_CAPACITY) return;
    learned[learned_count++] = KeyName{keycode, code, shift};
}

// A sequence the library already decodes keeps the library's meaning, unless that
// number is one we know nothing of (then ours is remembered for it).
void learn_sequence(const Sequence& sequence, int own_keycode) noexcept {
    const int known = key_defined(sequence.text);
    if (known < 0) return;  // a prefix of longer sequences the library knows
    if (known > 0) {
        if (key_of_keycode(known).code == 0) remember(known, sequence.code, sequence.shift);
        return;
    }
    if (define_key(sequence.text, own_keycode) == OK)
        remember(own_keycode, sequence.code, sequence.shift);
}
}  // namespace

void learn_terminal_keys() noexcept {
    learned_count = 0;
    for (const ExtendedName& name : EXTENDED_NAMES) {
        const char* text = tigetstr(name.name);
        if (text != nullptr && text != reinterpret_cast<char*>(-1))
            remember(key_defined(text), name.code, name.shift);
    }
    int own = OWN_KEYCODE_BASE;
    for (const Sequence& sequence : SEQUENCES) learn_sequence(sequence, own++);
}

TerminalKey key_of_keycode(int keycode) noexcept {
    for (const KeyName& name : STANDARD_KEYS)
        if (name.keycode == keycode) return TerminalKey{name.code, name.shift};
    for (const FunctionBlock& block : FUNCTION_BLOCKS) {
        const int offset = keycode - KEY_F(block.first_keycode_number);
        if (offset >= 0 && offset < 10)
            return TerminalKey{extended(static_cast<uint8_t>(block.first_scan + offset)),
                               block.shift};
    }
    for (size_t i = 0; i < learned_count; ++i)
        if (learned[i].keycode == keycode) return TerminalKey{learned[i].code, learned[i].shift};
    return TerminalKey{};
}

size_t sequence_key_at(const unsigned char* bytes, size_t count, TerminalKey& key) noexcept {
    size_t longest = 0;
    for (const Sequence& sequence : SEQUENCES) {
        const size_t length = std::strlen(sequence.text);
        if (length <= longest || length > count || std::memcmp(bytes, sequence.text, length) != 0)
            continue;
        longest = length;
        key = TerminalKey{sequence.code, sequence.shift};
    }
    return longest;
}
