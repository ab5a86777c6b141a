// BIOS key codes: scan code in the high byte, character in the low byte. Keys
// without a character have low byte 0 (or 0xE0); callers then look at the scan code.
#pragma once
#include <cstdint>

namespace key {
constexpr uint16_t ENTER = 0x1C0D;
constexpr uint16_t CTRL_ENTER = 0x1C0A;  // also Ctrl+J
constexpr uint16_t ESC = 0x011B;
constexpr uint16_t BACKSPACE = 0x0E08;
constexpr uint16_t TAB = 0x0F09;
constexpr uint16_t SHIFT_TAB = 0x0F00;
constexpr uint16_t SPACE = 0x3920;
constexpr uint16_t CTRL_E = 0x1205;
constexpr uint16_t CTRL_F = 0x2106;
constexpr uint16_t CTRL_S = 0x1F13;
constexpr uint16_t CTRL_Y = 0x1519;

// Scan codes of the extended keys.
constexpr uint8_t SCAN_F1 = 0x3B;  // F1..F10 are 0x3B..0x44
constexpr uint8_t SCAN_F10 = 0x44;
constexpr uint8_t SCAN_SHIFT_F1 = 0x54;  // Shift+F1..F10 are 0x54..0x5D
constexpr uint8_t SCAN_HOME = 0x47;
constexpr uint8_t SCAN_UP = 0x48;
constexpr uint8_t SCAN_PGUP = 0x49;
constexpr uint8_t SCAN_LEFT = 0x4B;
constexpr uint8_t SCAN_RIGHT = 0x4D;
constexpr uint8_t SCAN_END = 0x4F;
constexpr uint8_t SCAN_DOWN = 0x50;
constexpr uint8_t SCAN_PGDN = 0x51;
constexpr uint8_t SCAN_INS = 0x52;
constexpr uint8_t SCAN_DEL = 0x53;
constexpr uint8_t SCAN_CTRL_PGUP = 0x84;
constexpr uint8_t SCAN_CTRL_PGDN = 0x76;

constexpr uint16_t extended(uint8_t scan) { return static_cast<uint16_t>(scan << 8); }
constexpr uint16_t F1 = extended(SCAN_F1);
constexpr uint16_t F2 = extended(0x3C);
constexpr uint16_t F10 = extended(SCAN_F10);
constexpr uint16_t SHIFT_F7 = extended(0x5A);
constexpr uint16_t HOME = extended(SCAN_HOME);
constexpr uint16_t UP = extended(SCAN_UP);
constexpr uint16_t PGUP = extended(SCAN_PGUP);
constexpr uint16_t LEFT = extended(SCAN_LEFT);
constexpr uint16_t RIGHT = extended(SCAN_RIGHT);
constexpr uint16_t END = extended(SCAN_END);
constexpr uint16_t DOWN = extended(SCAN_DOWN);
constexpr uint16_t PGDN = extended(SCAN_PGDN);
constexpr uint16_t INS = extended(SCAN_INS);
constexpr uint16_t DEL = extended(SCAN_DEL);
constexpr uint16_t CTRL_PGUP = extended(SCAN_CTRL_PGUP);
constexpr uint16_t CTRL_PGDN = extended(SCAN_CTRL_PGDN);

constexpr uint8_t scan_of(uint16_t code) { return static_cast<uint8_t>(code >> 8); }
constexpr uint8_t char_of(uint16_t code) { return static_cast<uint8_t>(code & 0xFF); }
constexpr bool is_extended(uint16_t code) { return char_of(code) == 0 || char_of(code) == 0xE0; }

// The scan codes of a US PC keyboard for the ASCII characters 0x00-0x7F: a printable
// character's key, a control character's letter key (Ctrl+A is 0x01 on the A key),
// and Backspace, Tab, Enter and Esc for 0x08, 0x09, 0x0D and 0x1B. Zero where no key
// types the character.
constexpr uint8_t ASCII_SCANS[128] = {
    0x00, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x0E, 0x0F, 0x1C, 0x25, 0x26, 0x1C, 0x31, 0x18,
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x01, 0x2B, 0x1B, 0x07, 0x0C,
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29, 0x0E};

// The key code the BIOS gives for an ASCII character typed on its own key (or with
// Ctrl); 0x7F, which terminals send for Backspace, gives Backspace.
constexpr uint16_t of_ascii(uint8_t c) {
    if (c == 0x7F) return BACKSPACE;
    return c < 0x80 ? static_cast<uint16_t>(ASCII_SCANS[c] << 8 | c) : c;
}
}  // namespace key
