// Appends pieces to a fixed buffer, cutting what does not fit; always NUL-terminated.
#pragma once
#include <cstdint>

class TextBuilder {
public:
    // out has room for size bytes (size >= 1).
    TextBuilder(char* out, int16_t size) noexcept : out_(out), size_(size) { out_[0] = '\0'; }

    TextBuilder& add(const char* text) noexcept;
    TextBuilder& add_number(uint16_t value) noexcept;
    const char* text() const noexcept { return out_; }
    int16_t length() const noexcept { return length_; }

private:
    char* out_;
    int16_t size_;
    int16_t length_ = 0;
};
