#include "foundation/linux/terminal/CellBytes.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

#include "foundation/linux/terminal/Curses.h"
#include "foundation/linux/terminal/TerminalGlyphs.h"
#include "foundation/linux/terminal/TerminalRestore.h"

namespace {
constexpr unsigned STRING_CAPACITY = 256;
const char* const ANSI_CURSOR_ADDRESS = "\033[%i%p1%d;%p2%dH";

std::string without_padding(const char* text) {
    char plain[STRING_CAPACITY] = "";
    terminal_restore::append_without_padding(plain, STRING_CAPACITY, text);
    return plain;
}

std::string capability(const char* name) {
    const char* text = tigetstr(name);
    if (text == nullptr || text == reinterpret_cast<char*>(-1)) return "";
    return without_padding(text);
}

bool flag(const char* name) noexcept { return tigetflag(name) > 0; }

// The glyphs are all below U+10000: up to three bytes, their count in the fourth.
void encode_utf8(uint32_t code, std::array<char, 4>& out) noexcept {
    if (code < 0x80) {
        out = {static_cast<char>(code), 0, 0, 1};
    } else if (code < 0x800) {
        out = {static_cast<char>(0xC0 | code >> 6), static_cast<char>(0x80 | (code & 0x3F)), 0, 2};
    } else {
        out = {static_cast<char>(0xE0 | code >> 12), static_cast<char>(0x80 | (code >> 6 & 0x3F)),
               static_cast<char>(0x80 | (code & 0x3F)), 3};
    }
}
// A whole screen of three-byte glyphs and its colour changes fit without growing.
constexpr size_t FLUSH_BYTES = 16384;
}  // namespace

TerminalStrings terminal_strings() noexcept {
    TerminalStrings strings;
    strings.cursor_address = capability("cup");
    strings.attributes_off = capability("sgr0");
    strings.bold = capability("bold");
    strings.reverse = capability("rev");
    strings.clear_screen = capability("clear");
    strings.foreground = capability("setaf");
    strings.background = capability("setab");
    if (strings.foreground.empty() || strings.background.empty()) {
        strings.foreground = capability("setf");
        strings.background = capability("setb");
        strings.pc_colour_order = true;
    }
    strings.background_erase = flag("bce");
    strings.last_cell_scrolls = flag("am") && !flag("xenl");
    strings.moves_lose_attributes = !flag("msgr");
    return strings;
}

std::string format_with_terminfo(const std::string& format, int first, int second) {
    // The cursor addressing of nearly every terminal (xterm, tmux, screen, the Linux
    // console) is formatted here: the library's interpreter takes thousands of
    // instructions for each string, and a screen needs a few dozen.
    if (format == ANSI_CURSOR_ADDRESS && first >= 0 && second >= 0) {
        char text[32] = "\033[";
        char* end = std::to_chars(text + 2, text + 14, first + 1).ptr;
        *end++ = ';';
        end = std::to_chars(end, end + 12, second + 1).ptr;
        *end++ = 'H';
        return std::string(text, end);
    }
    const char* text = tiparm(format.c_str(), first, second);
    return text != nullptr ? without_padding(text) : "";
}

CellBytes::CellBytes(TerminalStrings strings, Palette palette, FormatFunction format)
    : strings_(std::move(strings)), palette_(palette), format_(format) {
    for (int byte = 0; byte < 0x100; ++byte)
        encode_utf8(cp437_glyph(static_cast<uint8_t>(byte)), utf8_[byte]);
    if (strings_.foreground.empty() || strings_.background.empty()) palette_ = Palette::MONO;
    make_room(FLUSH_BYTES);
}

void CellBytes::forget() noexcept {
    row_ = column_ = -1;
    attribute_ = -1;
    attributes_known_ = false;
    attributes_set_ = false;
}

void CellBytes::attributes_off() {
    const bool any_on = bold_ || reverse_ || foreground_ >= 0 || background_ >= 0;
    if (!attributes_set_ || (attributes_known_ && !any_on)) return;
    reset_attributes();
}

void CellBytes::reset_attributes() {
    append(strings_.attributes_off);
    attribute_ = -1;
    attributes_known_ = true;
    bold_ = reverse_ = false;
    foreground_ = background_ = -1;
}

bool CellBytes::clear(const CellColour& colour) {
    if (strings_.clear_screen.empty()) return false;
    // Without colours only a plain blank can be cleared to; with colours the terminal
    // has to fill the cleared cells with the current background.
    if (palette_ == Palette::MONO ? colour.reverse : !strings_.background_erase) return false;
    set_colour(colour);
    append(strings_.clear_screen);
    row_ = column_ = 0;
    return true;
}

int CellBytes::cells_that_fit(int row, int column, int count) const noexcept {
    if (row >= rows_ || column >= columns_) return 0;
    count = std::min(count, columns_ - column);
    // Writing the bottom-right cell would scroll the whole screen up a line.
    if (strings_.last_cell_scrolls && row == rows_ - 1 && column + count == columns_) --count;
    return count;
}

void CellBytes::paint(int row, int column, const uint16_t* cells, int count,
                      const CellColour* colours) {
    count = cells_that_fit(row, column, count);
    if (count <= 0) return;
    if (row != row_ || column != column_) move_to(row, column);
    for (int i = 0; i < count; ++i) {
        const int attribute = cells[i] >> 8;
        if (attribute != attribute_) {
            set_colour(colours[attribute]);
            attribute_ = attribute;
        }
        // Four bytes copied, the glyph's own counted.
        const std::array<char, 4>& code = utf8_[cells[i] & 0xFF];
        if (used_ + 4 > capacity_) make_room(4);
        std::memcpy(&buffer_[used_], code.data(), 4);
        used_ += static_cast<size_t>(code[3]);
    }
    column_ = column + count;
    // At the right edge the cursor waits to wrap, or has wrapped: either way it is
    // placed again before the next cell.
    if (column_ >= columns_) row_ = column_ = -1;
}

void CellBytes::move_to(int row, int column) {
    if (row < 0 || row >= SCREEN_ROWS || column < 0 || column >= SCREEN_COLUMNS) return;
    if (strings_.moves_lose_attributes) attributes_off();
    const size_t index = static_cast<size_t>(row * SCREEN_COLUMNS + column);
    Place& place = places_[index];
    if (!placed_[index]) {
        const std::string text = format_(strings_.cursor_address, row, column);
        if (text.size() > PLACE_BYTES) {
            append(text);
            row_ = row;
            column_ = column;
            return;
        }
        place.size = static_cast<uint8_t>(text.size());
        std::memcpy(place.bytes, text.data(), text.size());
        placed_[index] = true;
    }
    append(place.bytes, place.size);
    row_ = row;
    column_ = column;
}

void CellBytes::set_colour(const CellColour& colour) {
    attribute_ = -1;
    set_attributes(colour.bold && !strings_.bold.empty(),
                   colour.reverse && !strings_.reverse.empty());
    if (palette_ == Palette::MONO) return;
    if (colour.foreground != foreground_) append_colour(true, colour.foreground);
    if (colour.background != background_) append_colour(false, colour.background);
}

// Attributes are only switched off when one that is on must go; the others, and the
// colours, change one at a time.
void CellBytes::set_attributes(bool bold, bool reverse) {
    if (!attributes_known_ || (bold_ && !bold) || (reverse_ && !reverse)) reset_attributes();
    attributes_set_ = true;
    if (bold && !bold_) append(strings_.bold);
    if (reverse && !reverse_) append(strings_.reverse);
    bold_ = bold;
    reverse_ = reverse;
}

void CellBytes::append_colour(bool foreground, int16_t number) {
    const int16_t index = static_cast<int16_t>(number & 0x0F);
    std::string& text = foreground ? foregrounds_[index] : backgrounds_[index];
    if (text.empty()) {
        // setf and setb number the colours as the PC does.
        const int value =
            strings_.pc_colour_order ? terminal_colour(static_cast<uint8_t>(index)) : index;
        text = format_(foreground ? strings_.foreground : strings_.background, value, 0);
    }
    append(text);
    (foreground ? foreground_ : background_) = index;
}

void CellBytes::make_room(size_t more) {
    if (used_ + more <= capacity_) return;
    const size_t capacity = std::max(capacity_ * 2, used_ + more);
    std::unique_ptr<char[]> grown(new char[capacity]);
    if (used_ > 0) std::memcpy(grown.get(), buffer_.get(), used_);
    buffer_ = std::move(grown);
    capacity_ = capacity;
}

void CellBytes::append(const char* text, size_t size) {
    make_room(size);
    std::memcpy(&buffer_[used_], text, size);
    used_ += size;
}
