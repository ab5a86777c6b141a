// Standard output for tests: keeps everything written, in order, as one string.
#pragma once
#include <string>

#include "foundation/TextOut.h"

class RecordingTextOut final : public TextOut {
public:
    void write(const char* text) override { written += text; }
    std::string written;
};
