#pragma once

// Gives the processor away while a program waits for input: returns when input
// arrives, or after about one clock tick where the platform cannot be woken by its
// input.
class Idler {
public:
    virtual ~Idler() = default;
    virtual void idle() = 0;
};
