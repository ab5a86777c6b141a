// Messages to standard output, written at once (not buffered), so that they come
// after the screen was given back and before the program ends.
#pragma once
#include "foundation/TextOut.h"

class StdoutTextOut final : public TextOut {
public:
    // Writes the bytes as they are; the terminal turns each LF into CR LF. A failed
    // write (output closed) is given up silently.
    void write(const char* text) override;
};
