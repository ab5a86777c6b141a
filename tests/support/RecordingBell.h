// A bell that counts its beeps, for tests.
#pragma once
#include "foundation/Bell.h"

class RecordingBell final : public Bell {
public:
    void beep() override { ++beeps; }
    int beeps = 0;
};
