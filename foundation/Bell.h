/*
 * Lets callers sound a beep without knowing what makes it.
 */
#pragma once

class Bell {
public:
    virtual ~Bell() = default;
    virtual void beep() = 0;
};
