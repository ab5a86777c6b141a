// The form's keys and the editing of the current field.
#include "editor/MetadataForm.h"

#include <cstring>

#include "foundation/KeyCodes.h"
#include "foundation/Text.h"

const char SAVE_FAILED_MESSAGE[] =
    "METADATA.INI could not be written (the disk is full or write-protected)";

namespace {
constexpr int16_t GO_ON = -1;
constexpr int16_t LEFT_UNSAVED = 1;
}  // namespace

// By the character code; a code of 0 ends the table.
const MetadataForm::KeyBinding MetadataForm::CHARACTER_KEYS[] = {
    {0x1B, &MetadataForm::leave},
    {0x09, &MetadataForm::next_field},
    {0x0D, &MetadataForm::next_field},
    {0x08, &MetadataForm::backspace},
    {0x19, &MetadataForm::clear_field},
    {0x00, nullptr},
};

// By the scan code of keys without a character; a code of 0 ends the table.
const MetadataForm::KeyBinding MetadataForm::EXTENDED_KEYS[] = {
    {0x0F, &MetadataForm::previous_field},  // Shift+Tab
    {key::SCAN_UP, &MetadataForm::previous_field},
    {key::SCAN_DOWN, &MetadataForm::next_field},
    {key::SCAN_LEFT, &MetadataForm::cursor_left},
    {key::SCAN_RIGHT, &MetadataForm::cursor_right},
    {key::SCAN_HOME, &MetadataForm::cursor_home},
    {key::SCAN_END, &MetadataForm::cursor_end},
    {key::SCAN_DEL, &MetadataForm::delete_at_cursor},
    {0x3C, &MetadataForm::save},  // F2
    {0x00, nullptr},
};

int16_t MetadataForm::run_form() {
    select_field(0);
    int16_t result = GO_ON;
    while (result == GO_ON) {
        keep_cursor_visible();
        draw_form();
        result = handle_key(keyboard_->read_key());
    }
    return result;
}

int16_t MetadataForm::dispatch(MetadataForm& form, const KeyBinding* table, uint8_t code) {
    for (const KeyBinding* binding = table; binding->action != nullptr; ++binding)
        if (binding->code == code) return (form.*binding->action)();
    return GO_ON;
}

int16_t MetadataForm::handle_key(uint16_t code) {
    message_ = nullptr;
    const uint8_t character = key::char_of(code);
    const uint8_t scan = key::scan_of(code);
    // A typed 0xE0 comes with scan code 0 and is a character.
    if (character == 0x00 || (character == 0xE0 && scan != 0))
        return dispatch(*this, EXTENDED_KEYS, scan);
    if (character < 0x20) return dispatch(*this, CHARACTER_KEYS, character);
    if (character != 0x7F) insert_char(character);
    return GO_ON;
}

void MetadataForm::select_field(int16_t index) noexcept {
    current_field_ = index;
    cursor_ = current_length();
    scroll_ = 0;
}

int16_t MetadataForm::current_length() noexcept {
    return static_cast<int16_t>(std::strlen(current_text()));
}

// "DESCRIPTION is longer than 2000 characters; change it in a text editor.": the
// longest such message still fits the 74 cells of the message line.
bool MetadataForm::refuse_cut_field() noexcept {
    if (!document_->was_cut(current_field_)) return false;
    const FieldInfo& field = field_info(current_field_);
    char* out = cut_message_;
    out = std::strcpy(out, field.key) + std::strlen(field.key);
    out = std::strcpy(out, " is longer than ") + 16;
    out = format_unsigned(out, static_cast<uint16_t>(field.capacity));
    std::strcpy(out, " characters; change it in a text editor.");
    message_ = cut_message_;
    bell_->beep();
    return true;
}

void MetadataForm::insert_char(uint8_t code) {
    if (refuse_cut_field()) return;
    char* text = current_text();
    int16_t length = current_length();
    if (length >= MetadataDocument::field_capacity(current_field_)) {
        bell_->beep();
        return;
    }
    std::memmove(text + cursor_ + 1, text + cursor_, static_cast<size_t>(length - cursor_ + 1));
    text[cursor_] = static_cast<char>(code);
    ++cursor_;
}

void MetadataForm::delete_char(char* text, int16_t position) noexcept {
    std::memmove(text + position, text + position + 1, std::strlen(text + position));
}

void MetadataForm::keep_cursor_visible() noexcept {
    const int16_t width = field_spec(current_field_).width;
    if (cursor_ < scroll_) scroll_ = cursor_;
    if (cursor_ - scroll_ >= width) scroll_ = static_cast<int16_t>(cursor_ - width + 1);
}

int16_t MetadataForm::save_from_form() {
    SaveResult result = workspace_->save_document();
    if (result == SAVE_WRITTEN || result == SAVE_UNCHANGED) return result;
    message_ = SAVE_FAILED_MESSAGE;
    bell_->beep();
    return GO_ON;
}

int16_t MetadataForm::leave() { return LEFT_UNSAVED; }

int16_t MetadataForm::next_field() {
    select_field(static_cast<int16_t>((current_field_ + 1) % FIELD_COUNT));
    return GO_ON;
}

int16_t MetadataForm::previous_field() {
    select_field(static_cast<int16_t>((current_field_ + FIELD_COUNT - 1) % FIELD_COUNT));
    return GO_ON;
}

int16_t MetadataForm::backspace() {
    if (refuse_cut_field()) return GO_ON;
    if (cursor_ > 0) delete_char(current_text(), --cursor_);
    return GO_ON;
}

int16_t MetadataForm::clear_field() {
    if (refuse_cut_field()) return GO_ON;
    current_text()[0] = '\0';
    cursor_ = 0;
    return GO_ON;
}

int16_t MetadataForm::cursor_left() {
    if (cursor_ > 0) --cursor_;
    return GO_ON;
}

int16_t MetadataForm::cursor_right() {
    if (current_text()[cursor_] != '\0') ++cursor_;
    return GO_ON;
}

int16_t MetadataForm::cursor_home() {
    cursor_ = 0;
    return GO_ON;
}

int16_t MetadataForm::cursor_end() {
    select_field(current_field_);
    return GO_ON;
}

int16_t MetadataForm::delete_at_cursor() {
    if (refuse_cut_field()) return GO_ON;
    if (current_text()[cursor_] != '\0') delete_char(current_text(), cursor_);
    return GO_ON;
}

int16_t MetadataForm::save() { return save_from_form(); }
