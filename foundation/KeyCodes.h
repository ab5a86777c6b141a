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
}  // namespace key
