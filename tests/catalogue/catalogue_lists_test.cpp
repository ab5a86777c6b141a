/*
 * Checks the small fixed or growing lists behind the catalogue: recently played games, the visible
 * rows with their cursor, filter values, file names and the pointer sort. The tests work on the
 * lists directly, without any files. Most of them probe the edges: a full list, text that is too
 * long, a cursor near either end, and matches that differ only in case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Text.h"
#include "launcher/catalogue/FileNameList.h"
#include "launcher/catalogue/RecentList.h"
#include "launcher/catalogue/SortPointers.h"
#include "launcher/catalogue/ValueList.h"
#include "launcher/catalogue/VisibleList.h"

namespace {

std::vector<std::string> entries(const RecentList& list) {
    std::vector<std::string> out;
    for (const auto& entry : list.entries) out.emplace_back(entry);
    return out;
}

// Plays the highest number first, so G0 is the latest: filled(10) gives G0 to G9 from front to
// back.
RecentList filled(int n) {
    RecentList list;
    for (int i = n - 1; i >= 0; --i) list.note_played(("G" + std::to_string(i)).c_str());
    return list;
}

TEST(RecentList, NotePlayedMovesTheGameToTheFront) {
    RecentList empty;
    empty.note_played("ROCKET");
    EXPECT_EQ(entries(empty),
              (std::vector<std::string>{"ROCKET", "", "", "", "", "", "", "", "", ""}));

    RecentList list = filled(10);
    // A game already listed moves up from its old place and is not entered twice; those before it
    // shift down by one.
    list.note_played("G4");
    EXPECT_EQ(entries(list), (std::vector<std::string>{"G4", "G0", "G1", "G2", "G3", "G5", "G6",
                                                       "G7", "G8", "G9"}));
    // With all ten places taken, a new name pushes out the last one, G9.
    list.note_played("NEW");
    EXPECT_EQ(entries(list), (std::vector<std::string>{"NEW", "G4", "G0", "G1", "G2", "G3", "G5",
                                                       "G6", "G7", "G8"}));
    // The match ignores case, and the entry takes the spelling of the latest call.
    list.note_played("g2");
    EXPECT_EQ(entries(list), (std::vector<std::string>{"g2", "NEW", "G4", "G0", "G1", "G3", "G5",
                                                       "G6", "G7", "G8"}));
    // An entry holds 12 characters and a NUL, so a longer name is cut.
    list.note_played("A_VERY_LONG_FOLDER_NAME");
    EXPECT_EQ(entries(list)[0], "A_VERY_LONG_");
}

TEST(VisibleList, CursorHelpers) {
    VisibleList list;
    list.init();
    EXPECT_EQ(list.current_game(), -1);
    ASSERT_TRUE(list.reserve(200));
    EXPECT_EQ(list.capacity, 200);
    // A smaller request must not shrink the list.
    ASSERT_TRUE(list.reserve(10));
    EXPECT_EQ(list.capacity, 200);
    for (int16_t i = 0; i < 150; ++i) list.items[i] = static_cast<int16_t>(i * 2);
    list.cursor.count = 150;
    // Position i holds game i * 2, so game 10 is at position 5. Game 11 is not in the list, and a
    // failed search must leave the cursor where it was.
    EXPECT_TRUE(list.select_game(10));
    EXPECT_EQ(list.cursor.current, 5);
    EXPECT_EQ(list.current_game(), 10);
    EXPECT_FALSE(list.select_game(11));
    EXPECT_EQ(list.cursor.current, 5);
    list.cursor.page = 22;
    // Half of the 22-row page is 11. From position 5 the top would be -6 and is held at 0; from
    // position 100 it is 89.
    list.center_current();
    EXPECT_EQ(list.cursor.top, 0);
    list.cursor.current = 100;
    list.center_current();
    EXPECT_EQ(list.cursor.top, 89);
    list.free();
    EXPECT_EQ(list.items, nullptr);
}

TEST(VisibleList, CentringNeverLeavesRowsEmptyWhileGamesAreHiddenAbove) {
    struct Case {
        int16_t count, current, expected_top;
    };
    // The top row is current - 11, held between 0 and count - page. For 150 games and current 140
    // that is 129, cut to 128; for 23 games the limit is 1.
    const Case cases[] = {
        {150, 100, 89},                    // room below: centred
        {150, 140, 128}, {150, 149, 128},  // near the end: the last game on the last row
        {21, 20, 0},     {22, 21, 0},      // a list that fits the page starts at its top
        {23, 22, 1},     {1, 0, 0},       {0, 0, 0},
    };
    for (const Case& c : cases) {
        VisibleList list;
        list.init();
        list.cursor.set_page(22);
        list.cursor.count = c.count;
        list.cursor.current = c.current;
        list.center_current();
        EXPECT_EQ(list.cursor.top, c.expected_top) << c.count << " games, current " << c.current;
    }
}

TEST(ValueList, RefusesThe251stEntryAndShortArea) {
    ValueList list;
    for (int i = 0; i < 250; ++i) list.add_pointer("x");
    // Both ways of adding must ignore an entry beyond the 250th.
    list.add_pointer("y");
    list.add_copy("z");
    EXPECT_EQ(list.count, 250);
    list.reset();
    // Each copy is cut to 24 characters and takes 25 bytes with its NUL, so here the text area
    // runs out before the 250 entries do.
    std::string long_text(40, 'L');
    int added = 0;
    for (int i = 0; i < 250; ++i) {
        list.add_copy(long_text.c_str());
        if (list.count > added) ++added;
    }
    EXPECT_EQ(list.count, 240);  // 6000 / 25
    EXPECT_EQ(std::string(list.entries[0]), std::string(24, 'L'));
    list.reset();
    list.add_copy("Arcade");
    list.add_pointer("Puzzle");
    list.add_copy("arcade");
    EXPECT_EQ(list.find_from("ARCADE", 0), 0);
    // The search starts at the given index, so 1 passes over the first match and finds the other
    // spelling at 2.
    EXPECT_EQ(list.find_from("ARCADE", 1), 2);
    EXPECT_EQ(list.find_from("Shooter", 0), -1);
}

TEST(FileNameList, AddsUpTo600AndSortsByName) {
    FileNameList list;
    for (const char* name : {"SETUP.EXE", "readme.txt", "GAME.EXE"})
        ASSERT_TRUE(list.add_name(name));
    list.sort_names();
    // Sorting rearranges only the order pointers; names keeps the order of adding. Case is
    // ignored, otherwise readme.txt would come after SETUP.EXE.
    EXPECT_STREQ(list.order[0], "GAME.EXE");
    EXPECT_STREQ(list.order[1], "readme.txt");
    EXPECT_STREQ(list.order[2], "SETUP.EXE");
    EXPECT_STREQ(list.names[0], "SETUP.EXE");
    list.clear();
    for (int i = 0; i < 600; ++i) ASSERT_TRUE(list.add_name(("F" + std::to_string(i)).c_str()));
    EXPECT_FALSE(list.add_name("ONE.MORE"));
    EXPECT_EQ(list.count, 600);
}

TEST(SortPointers, SortsWithTheCallersComparison) {
    std::vector<std::string> texts;
    // 7877 and 1000 share no factor, so this gives each number from 0 to 999 once, in scattered
    // order.
    for (int i = 0; i < 1000; ++i) texts.push_back(std::to_string((i * 7877) % 1000));
    std::vector<const char*> pointers;
    for (const std::string& t : texts) pointers.push_back(t.c_str());
    sort_pointers(pointers.data(), static_cast<int16_t>(pointers.size()), compare_nocase);
    for (size_t i = 1; i < pointers.size(); ++i)
        EXPECT_LE(compare_nocase(pointers[i - 1], pointers[i]), 0);
    // An empty array must be accepted too.
    sort_pointers(pointers.data(), 0, compare_nocase);
}

}  // namespace
