#pragma once

// Standard output for the messages printed before the screen is set up or after it
// is given back. Nothing is added to the text.
class TextOut {
public:
    virtual ~TextOut() = default;
    virtual void write(const char* text) = 0;
};
