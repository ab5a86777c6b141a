#pragma once

// Gives the processor away while a program waits for input: returns when input
// arrives or about one clock tick has passed.
class Idler {
public:
    virtual ~Idler() = default;
    virtual void idle() = 0;
};
