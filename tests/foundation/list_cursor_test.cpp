/*
 * Checks the arithmetic of a scrolling list: which item is current, which one is at the top of the
 * page, and how both follow a selection or a change of size. The setters just store, so a test can
 * build any state, even an invalid one, before it calls select, clamp or scroll_to_current to
 * bring the state in order.
 */
#include "foundation/ListCursor.h"

#include <gtest/gtest.h>

namespace {

// Takes the page last but sets it before the position; the order makes no difference, because the
// setters do not check one value against another.
ListCursor make(int16_t count, int16_t current, int16_t top, int16_t page) {
    ListCursor cursor;
    cursor.set_count(count);
    cursor.set_page(page);
    cursor.set(current, top);
    return cursor;
}

// The page becomes 1 rather than 0, so that even an empty list has one row.
TEST(ListCursor, ResetGivesAnEmptyListOfOneRow) {
    ListCursor cursor = make(40, 12, 8, 20);
    cursor.reset();
    EXPECT_EQ(cursor.count, 0);
    EXPECT_EQ(cursor.current, 0);
    EXPECT_EQ(cursor.top, 0);
    EXPECT_EQ(cursor.page, 1);
}

// Neither the position past the end nor the page of 0 is corrected here; putting the position
// right is left to clamp.
TEST(ListCursor, SettersStoreValuesWithoutChecks) {
    ListCursor cursor;
    cursor.set_count(3);
    cursor.set(50, 70);
    cursor.set_page(0);
    EXPECT_EQ(cursor.count, 3);
    EXPECT_EQ(cursor.current, 50);
    EXPECT_EQ(cursor.top, 70);
    EXPECT_EQ(cursor.page, 0);
}

// A starting state, the step's argument and the position expected after it, shared by the select
// and clamp tests.
struct Move {
    int16_t count, current, top, page;
    int16_t argument;  // the index for select; unused by clamp
    int16_t expected_current, expected_top;
};

// An item below the page lands on the last row: for 57 on a page of 10 the top becomes 57 - 10 + 1
// = 48. An item above it becomes the top itself.
TEST(ListCursor, SelectScrollsByTheLeastAmountThatShowsTheItem) {
    const Move moves[] = {
        {100, 5, 0, 10, 7, 7, 0},       // already visible: no scroll
        {100, 5, 0, 10, 9, 9, 0},       // last visible row
        {100, 5, 0, 10, 10, 10, 1},     // one below: onto the last row
        {100, 5, 0, 10, 57, 57, 48},    // far below: onto the last row
        {100, 50, 40, 10, 39, 39, 39},  // one above: onto the first row
        {100, 50, 40, 10, 3, 3, 3},    {100, 50, 40, 10, 40, 40, 40},
        {100, 0, 0, 1, 6, 6, 6},  // one-row page
    };
    for (const Move& m : moves) {
        ListCursor cursor = make(m.count, m.current, m.top, m.page);
        cursor.select(m.argument);
        EXPECT_EQ(cursor.current, m.expected_current) << "select " << m.argument;
        EXPECT_EQ(cursor.top, m.expected_top) << "select " << m.argument;
        EXPECT_EQ(cursor.count, m.count);
        EXPECT_EQ(cursor.page, m.page);
    }
}

// The current item is brought into the list first and the page then follows it: with 5 items,
// current 9 becomes 4, and top 8 moves up to 4. An empty list gives 0, not count - 1. For current
// 25 and top 2 the page scrolls down to 16.
TEST(ListCursor, ClampKeepsTheCurrentItemInsideTheListAndOnTheScreen) {
    const Move moves[] = {
        {0, 0, 7, 10, 0, 0, 0},  // empty list, scrolled away
        {0, 3, 0, 10, 0, 0, 0},      {5, 9, 0, 10, 0, 4, 0},
        {5, 9, 8, 3, 0, 4, 4},        // top follows the clamped item up
        {30, 29, 20, 10, 0, 29, 20},  // already valid: nothing moves
        {30, -4, 5, 10, 0, 0, 0},    {30, 25, 2, 10, 0, 25, 16},
    };
    for (const Move& m : moves) {
        ListCursor cursor = make(m.count, m.current, m.top, m.page);
        cursor.clamp();
        EXPECT_EQ(cursor.current, m.expected_current)
            << "count " << m.count << " current " << m.current;
        EXPECT_EQ(cursor.top, m.expected_top) << "count " << m.count << " current " << m.current;
    }
}

// Four rows from top 10 end at item 13 and hide item 15. set_page does not scroll, so the caller
// has to; the top becomes 15 - 4 + 1 = 12.
TEST(ListCursor, ShrinkingThePageScrollsTheCurrentItemBackIntoView) {
    ListCursor cursor = make(100, 15, 10, 10);
    cursor.set_page(4);
    cursor.scroll_to_current();
    EXPECT_EQ(cursor.top, 12);
    EXPECT_EQ(cursor.current, 15);
}

}  // namespace
