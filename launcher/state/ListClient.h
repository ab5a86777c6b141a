// A screen that the ListRunner drives.
#pragma once
#include <cstdint>

#include "foundation/ListCursor.h"

class ListClient {
public:
    virtual ~ListClient() = default;
    // Draws the whole screen for this cursor.
    virtual void draw(const ListCursor& cursor) = 0;
    // The text of item index (0..count-1), whose first character the letter jump
    // compares. Owned by the client; never null.
    virtual const char* item_text(int16_t index) = 0;
};
