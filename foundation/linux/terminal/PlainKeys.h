// Keys read straight from standard input while the terminal is not set up: before
// TerminalScreen::init and after shutdown, as when a message printed to standard
// output ends with "Press a key.". A terminal gets raw keys without echo only for the
// read and its modes back after it (also when the program is killed meanwhile);
// other input (a file, a pipe) is read as it is.
#pragma once
#include "foundation/linux/terminal/TerminalKeys.h"

// Waits up to wait_ms milliseconds (-1: until something comes) for input, reads what
// is there and puts its keys into `keys`, at most `capacity` of them (the rest of that
// read is dropped). Returns how many keys it put there (0 when the wait ran out or
// what came was no key), or -1 when standard input has ended or cannot be read.
int read_plain_keys(int wait_ms, TerminalKey* keys, int capacity) noexcept;
