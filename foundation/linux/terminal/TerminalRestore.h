// Gives the terminal back when the program ends without TerminalScreen::shutdown:
// on SIGTERM, SIGHUP, SIGINT, SIGQUIT, a fatal signal (a crash) or exit().
// What it does must be safe inside a signal handler, so it only writes bytes prepared
// beforehand and sets the tty modes saved before the screen was taken.
#pragma once

namespace terminal_restore {

// Saves the tty modes of standard input; call before the terminal is changed.
void save_modes() noexcept;

// Arms the handlers; `leave` is the byte string that takes the terminal out of
// full-screen use (attributes off, cursor shown, alternate screen left). Copied.
void arm(const char* leave) noexcept;

// Bytes that turn the mouse reports off again, sent before `leave`; "" for none.
void set_mouse_leave(const char* bytes) noexcept;

// Puts the previous handlers back, after a normal shutdown.
void disarm() noexcept;

// Appends a terminfo string to dest (of `capacity` bytes, NUL-terminated), leaving
// out its padding delays ("$<5>"), which only the terminal library can send.
void append_without_padding(char* dest, unsigned capacity, const char* text) noexcept;

}  // namespace terminal_restore
