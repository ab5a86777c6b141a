/*
 * Runs ListView over a small game table and checks which games are listed, in what order, and
 * which one stays selected. The criteria and sort order in the settings pick records from the
 * table, and the view writes their indexes to the visible list, whose cursor the view tries to
 * keep on the same game. Tests call restore first, since it builds the list; a test that changes
 * the settings directly must then call refilter, resort or another view method before the list
 * follows. Favorites and the selection go to files on a test drive.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "launcher/state/ListView.h"
#include "tests/state/StateRecords.h"
#include "tests/support/FailingFileSystem.h"
#include "tests/support/LauncherDrive.h"
#include "tests/support/ScriptedInput.h"

namespace {

// The members share state by reference: the view, the favorites and the selection store work on
// the same table, settings and drive that the tests inspect and change.
class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(games.init());
        visible.init();
        // Six games on a page of four leave room to scroll, which the tests of the cursor top
        // need.
        visible.cursor.page = 4;
        // Record order differs from every sort order on purpose.
        add_game(games, "ZORK", "Zork", {"Adventure", "1980"});
        add_game(games, "ALIEN", "Alien Breed", {"Action", "1993"});
        add_game(games, "DOOM", "Doom", {"Action", "1993"});
        add_game(games, "MONKEY", "Monkey Island", {"Adventure", "1990"});
        add_game(games, "TETRIS", "Tetris", {"Puzzle", "1984"});
        add_game(games, "KEEN", "Commander Keen", {"Platform", "1990"});
    }
    void TearDown() override { visible.free(); }

    // Folder names of the visible list, in display order.
    std::string listed() {
        // The visible list holds record indexes, not copies, so each name is looked up in the
        // table at the moment of the call.
        std::string names;
        for (int16_t i = 0; i < visible.cursor.count; ++i) {
            names +=
                std::string(names.empty() ? "" : " ") + games.record_at(visible.items[i])->folder;
        }
        return names;
    }
    std::string selected() {
        // A negative index means that no game is current, and it must not reach record_at.
        int16_t game = visible.current_game();
        return game < 0 ? "" : games.record_at(game)->folder;
    }
    void select(const char* folder) { ASSERT_TRUE(visible.select_game(games.find_folder(folder))); }
    void type(const char* text) {
        for (const char* p = text; *p != '\0'; ++p) view.type_char(*p);
    }
    // What filtering every game in order with game_matches lists.
    std::string every_match() const {
        std::string names;
        for (int16_t position = 0; position < games.count(); ++position) {
            const GameRecord& game = *games.record_at(games.order_at(position));
            if (settings.criteria.game_matches(game))
                names += std::string(names.empty() ? "" : " ") + game.folder;
        }
        return names;
    }
    // Sets the flag in the record alone. Neither the favorites file nor the visible list follows
    // until the view is called.
    void mark(const char* folder) {
        games.record_at(games.find_folder(folder))->flags |= GameRecord::FAVORITE;
    }

    LauncherDrive folder;
    GameTable games;
    ViewSettings settings;
    VisibleList visible;
    Favorites favorites{folder.files(), folder.paths};
    SelectionStore selection{folder.files(), folder.paths};
    ScriptedClock clock;
    // Has to stay the last member: members are built in the order of declaration, and the view is
    // given references to all those above it except the drive.
    ListView view{games, settings, visible, favorites, selection, clock};
};

// KEEN comes second because its title is Commander Keen; the folder names play no part in the
// title order.
TEST_F(ListViewTest, RestoreWithoutAFileListsEveryGameByTitle) {
    view.restore();
    EXPECT_EQ(listed(), "ALIEN KEEN DOOM MONKEY TETRIS ZORK");
    EXPECT_EQ(visible.cursor.current, 0);
}

TEST_F(ListViewTest, RestoreBringsBackFiltersSortAndTheSelectedGame) {
    settings.criteria.genre[0] = '\0';
    // The decade keeps 1990 and 1993 and drops ZORK (1980) and TETRIS (1984). By genre the rest
    // runs Action, Adventure, Platform.
    std::strcpy(settings.criteria.year, "1990s");
    settings.sort_order = SORT_GENRE;
    // Lower case on purpose: the saved name must find the folder MONKEY all the same.
    std::strcpy(settings.selected_folder, "monkey");
    ASSERT_TRUE(selection.save(settings));
    // Wipes the settings in memory, so that what restore shows can come from the file alone.
    settings = ViewSettings();
    view.restore();
    EXPECT_STREQ(settings.criteria.year, "1990s");
    EXPECT_EQ(listed(), "ALIEN DOOM MONKEY KEEN");
    EXPECT_EQ(selected(), "MONKEY");
    // MONKEY is third of four, and the four games fill the page exactly, so nothing may scroll.
    EXPECT_EQ(visible.cursor.top, 0);
}

TEST_F(ListViewTest, ASavedFolderThatIsGoneRestoresTheViewButNotTheSelection) {
    std::strcpy(settings.criteria.genre, "Action");
    settings.sort_order = SORT_YEAR;
    std::strcpy(settings.selected_folder, "GONE");
    ASSERT_TRUE(selection.save(settings));
    settings = ViewSettings();
    visible.cursor.current = 1;
    view.restore();
    EXPECT_STREQ(settings.criteria.genre, "Action");
    EXPECT_EQ(settings.sort_order, SORT_YEAR);
    EXPECT_EQ(listed(), "ALIEN DOOM");
    EXPECT_EQ(visible.cursor.current, 1);  // left as it was; the runner clamps it
}

TEST_F(ListViewTest, RestoreEndsTheSearchTextAtItsLength) {
    std::strcpy(settings.criteria.search, "doomxyz");
    // The length disagrees with the text, and the length wins: the characters after the fourth are
    // cut off and take no part in the filter.
    settings.criteria.search_length = 4;
    ASSERT_TRUE(selection.save(settings));
    settings = ViewSettings();
    view.restore();
    EXPECT_STREQ(settings.criteria.search, "doom");
    EXPECT_EQ(listed(), "DOOM");
}

TEST_F(ListViewTest, SaveSelectionRemembersTheSelectedFolder) {
    view.restore();
    select("TETRIS");
    EXPECT_TRUE(view.save_selection());
    ViewSettings loaded;
    ASSERT_TRUE(selection.load(loaded));
    EXPECT_STREQ(loaded.selected_folder, "TETRIS");
    // No title holds this text, so the list is empty and there is no folder to save. The variable
    // loaded still holds TETRIS at this point, so the save must really have stored an empty name.
    type("nothing matches");
    EXPECT_TRUE(view.save_selection());
    ASSERT_TRUE(selection.load(loaded));
    EXPECT_STREQ(loaded.selected_folder, "");
}

// Once the list is empty no game is current, and erasing does not bring MONKEY back: the first
// game is taken.
TEST_F(ListViewTest, AnEmptyListForgetsTheSelection) {
    view.restore();
    select("MONKEY");
    type("qq");
    EXPECT_EQ(visible.cursor.count, 0);
    EXPECT_EQ(visible.current_game(), -1);
    view.erase_char();
    view.erase_char();
    EXPECT_EQ(visible.cursor.count, 6);
    EXPECT_EQ(visible.cursor.current, 0);
    EXPECT_EQ(selected(), "ALIEN");
}

// The position changes while the game stays: MONKEY is at 3 in the full list, at 2 after o and at
// 0 after on.
TEST_F(ListViewTest, TypingKeepsTheSelectedGameWhileItMatches) {
    view.restore();
    select("MONKEY");
    type("o");
    EXPECT_EQ(listed(), "KEEN DOOM MONKEY ZORK");
    EXPECT_EQ(selected(), "MONKEY");
    type("n");
    EXPECT_EQ(listed(), "MONKEY");
    view.clear_search();
    EXPECT_EQ(selected(), "MONKEY");
    EXPECT_EQ(visible.cursor.count, 6);
}

// Typing narrows the list it has and Backspace takes back the one before; either way
// the list is the one that filtering every game gives.
TEST_F(ListViewTest, TypingAndErasingListWhatFilteringEveryGameLists) {
    view.restore();
    // Letters, '<' for Backspace, 'F' favorites only with marks changed under it,
    // 'G' the genre filter, 'S' the next sort order.
    const char* const scripts[] = {"o<<<",   "on<k<<ey", "mo<<o<", "oFo<<F",
                                   "aGn<<G", "eSn<<",    "z<z"};
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        for (const char* p = script; *p != '\0'; ++p) {
            if (*p == '<') {
                view.erase_char();
            } else if (*p == 'F') {
                mark("DOOM");
                view.toggle_favorites_only();
                // MONKEY gains its mark and DOOM loses it after the list was built. The next key
                // must therefore look at the whole table again: narrowing the old list could never
                // add MONKEY.
                mark("MONKEY");
                games.record_at(games.find_folder("DOOM"))->flags &= ~GameRecord::FAVORITE;
                continue;  // the marks changed since: listed as they were until the next key
            } else if (*p == 'G') {
                // An empty genre means no genre filter, so the second G of a script switches it
                // off again.
                std::strcpy(settings.criteria.genre, settings.criteria.genre[0] ? "" : "Action");
                view.refilter();
            } else if (*p == 'S') {
                view.next_sort_order();
            } else {
                view.type_char(*p);
            }
            EXPECT_EQ(listed(), every_match()) << "after '" << *p << "'";
        }
        // Empties the search for the next script. The sort order chosen by S stays, which
        // every_match follows as well.
        view.clear_search();
    }
}

// Many games whose titles, folders and descriptions mix both cases, digits, blanks,
// punctuation and bytes from 0x80 on: typing, erasing, filters, a changed game and a
// new scan all list what filtering every game lists.
TEST_F(ListViewTest, AVariedTableListsWhatFilteringEveryGameLists) {
    VariedTexts varied(std::string("aAbBeErRzZ19 .-\n") + "\x80\x84\x8e\x9a\xe1", 99);
    // Appends games to the table. Every third one is an Action game, every fifth a favorite and
    // every sixth has a description of at least 100 characters, so that each filter splits the
    // table and long texts are searched too.
    const auto fill = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const std::string name = "V" + std::to_string(i) + varied.text(varied.next(3));
            const std::string title = varied.text(1 + varied.next(30));
            const std::string description =
                varied.text(i % 6 == 0 ? 100 + varied.next(200) : varied.next(12));
            const char* genre = i % 3 == 0 ? "Action" : "Puzzle";
            const int16_t index =
                add_game(games, name.c_str(), title.c_str(), {genre, "", "", description.c_str()});
            if (i % 5 == 0) games.record_at(index)->flags |= GameRecord::FAVORITE;
        }
    };
    fill(300);
    view.restore();
    // Letters typed, '<' Backspace, 'G' the genre filter on or off, 'F' favorites only
    // on or off, 'C' a game's title changed as a refresh changes it (then the list is
    // sorted and filtered again, as after a refresh), 'R' a new scan with other texts.
    const char* const scripts[] = {"e<e<b<", "ab<<<",  "\x8e<\x84<\xe1\x9a<<",
                                   "1 <<9<", "eG<G",   "rF<Fr<",
                                   "aC<",    "oC<",    "R",
                                   "zz<<z",  "bar<<<", "E.<<\n<",
                                   "R",      "eb1<<<"};
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        for (const char* p = script; *p != '\0'; ++p) {
            if (*p == '<') {
                view.erase_char();
            } else if (*p == 'G') {
                std::strcpy(settings.criteria.genre, settings.criteria.genre[0] ? "" : "Action");
                view.refilter();
            } else if (*p == 'F') {
                view.toggle_favorites_only();
            } else if (*p == 'C') {
                // The first listed game is changed, or record 0 when the list is empty. The new
                // title contains both a and o, the letters typed before C in the scripts, so the
                // game still matches but has to be listed where its new title sorts.
                const int16_t changed = visible.cursor.count > 0 ? visible.items[0] : 0;
                std::strcpy(games.record_at(changed)->title, "Quite another title");
                view.resort();
            } else if (*p == 'R') {
                // The reset makes the indexes in the visible list meaningless, so restore must
                // build the list anew before it is read. The text source runs on, which is why the
                // second filling differs from the first.
                games.reset();
                fill(250);
                view.restore();
            } else {
                view.type_char(*p);
            }
            // Stops at the first difference, because each later step builds on the list that this
            // one left.
            ASSERT_EQ(listed(), every_match()) << "after '" << *p << "'";
        }
        view.clear_search();
    }
}

TEST_F(ListViewTest, TheThirtyFirstSearchCharacterIsRefused) {
    view.restore();
    type("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
    EXPECT_EQ(settings.criteria.search_length, 30);
    // A marker that no rebuild could leave, as the table has six games. The items behind it are
    // not valid, so the list must not be read here.
    visible.cursor.count = 99;  // a refused character rebuilds nothing
    view.type_char('a');
    EXPECT_EQ(visible.cursor.count, 99);
}

// Games of the same year follow by title: Commander Keen before Monkey Island, Alien Breed before
// Doom. TETRIS moves from position 4 to 1, and four steps in all lead back to the title order.
TEST_F(ListViewTest, ChangingTheSortOrderKeepsTheGameAtItsNewPosition) {
    view.restore();
    select("TETRIS");
    view.next_sort_order();
    EXPECT_EQ(settings.sort_order, SORT_YEAR);
    EXPECT_EQ(listed(), "ZORK TETRIS KEEN MONKEY ALIEN DOOM");
    EXPECT_EQ(selected(), "TETRIS");
    EXPECT_EQ(visible.cursor.current, 1);
    view.next_sort_order();
    view.next_sort_order();
    EXPECT_EQ(settings.sort_order, SORT_MOST_PLAYED);
    view.next_sort_order();
    EXPECT_EQ(settings.sort_order, SORT_TITLE);
    EXPECT_EQ(selected(), "TETRIS");
}

TEST_F(ListViewTest, TheSelectedGameIsCentred) {
    visible.cursor.page = 2;
    view.restore();
    select("TETRIS");
    view.resort();
    EXPECT_EQ(visible.cursor.current, 4);
    // Half a page stands above the current game: 4 - 2 / 2 = 3.
    EXPECT_EQ(visible.cursor.top, 3);
}

TEST_F(ListViewTest, FavoritesOnlyMakesTheFirstFavoriteCurrentWhenTheSelectionIsNotOne) {
    mark("ZORK");
    mark("DOOM");
    view.restore();
    select("TETRIS");
    view.toggle_favorites_only();
    EXPECT_EQ(listed(), "DOOM ZORK");
    EXPECT_EQ(selected(), "DOOM");
    view.toggle_favorites_only();
    EXPECT_EQ(settings.criteria.favorites_only, 0);
    EXPECT_EQ(visible.cursor.count, 6);
}

TEST_F(ListViewTest, UnmarkingAFavoriteUnderFavoritesOnlyTakesItOffTheListAtOnce) {
    mark("ZORK");
    mark("DOOM");
    view.restore();
    view.toggle_favorites_only();
    EXPECT_TRUE(view.toggle_favorite(games.find_folder("DOOM")));
    EXPECT_EQ(listed(), "ZORK");
    // The whole set of marks is written, not just the change: ZORK was marked in memory only and
    // now appears in the file.
    EXPECT_EQ(folder.get("ZALTO/ZALTO.FAV"), "ZORK\r\n");
    EXPECT_TRUE(view.toggle_favorite(games.find_folder("ZORK")));
    EXPECT_EQ(listed(), "");
    EXPECT_EQ(folder.get("ZALTO/ZALTO.FAV"), "");
}

TEST_F(ListViewTest, AListThatGetsShorterAtItsEndScrollsUpRatherThanShowAnEmptyRow) {
    for (const char* f : {"ZORK", "ALIEN", "DOOM", "MONKEY", "TETRIS", "KEEN"}) mark(f);
    view.restore();
    view.toggle_favorites_only();
    // Unmarking ZORK leaves five games, and top 2 would show just three of them on four rows. The
    // top therefore drops to 5 - 4 = 1.
    visible.cursor.set(5, 2);  // the last of six games at the bottom of a page of four
    EXPECT_TRUE(view.toggle_favorite(games.find_folder("ZORK")));
    EXPECT_EQ(visible.cursor.count, 5);
    EXPECT_EQ(visible.cursor.top, 1);
    EXPECT_EQ(visible.cursor.current, 5);  // for the runner to clamp
    // With five games, losing one still leaves four for the page, so the top has no reason to
    // move.
    visible.cursor.set(1, 0);
    EXPECT_TRUE(view.toggle_favorite(games.find_folder("ALIEN")));
    EXPECT_EQ(visible.cursor.top, 0) << "a page that is still full stays";
}

// The flag changes in memory and must also reach the file. If saving fails the flag is put back,
// so that memory, list and file agree; this has to work in both directions, for a mark set and for
// a mark removed.
TEST_F(ListViewTest, AMarkThatCannotBeSavedIsTakenBack) {
    struct Case {
        const char* name;
        int32_t disk_space;
        const char* unwritable;
        const char* folder;
    };
    const Case cases[] = {
        {"marking on a full disk", 0, "", "DOOM"},
        {"unmarking when no file can be made", -1, "ZALTOFAV", "ZORK"},
        {"marking when no file can be made", -1, "ZALTOFAV", "DOOM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.put("ZALTO/ZALTO.FAV", "ZORK\r\n");
        FailingFileSystem failing(folder.files());
        failing.disk_space = c.disk_space;
        failing.fail_create_of = c.unwritable;
        Favorites failing_favorites(failing, folder.paths);
        // A second view over the same table, settings and visible list; just the favorites behind
        // it write through the failing file system.
        ListView failing_view{games, settings, visible, failing_favorites, selection, clock};
        games.record_at(games.find_folder("DOOM"))->flags &= ~GameRecord::FAVORITE;
        mark("ZORK");
        failing_view.restore();
        failing_view.toggle_favorites_only();
        EXPECT_FALSE(failing_view.toggle_favorite(games.find_folder(c.folder)));
        EXPECT_TRUE(is_favorite(*games.record_at(games.find_folder("ZORK"))));
        EXPECT_FALSE(is_favorite(*games.record_at(games.find_folder("DOOM"))));
        EXPECT_EQ(listed(), "ZORK");
        EXPECT_EQ(folder.get("ZALTO/ZALTO.FAV"), "ZORK\r\n");
        // The settings outlive this view, so favorites only is switched off again for the next
        // case.
        failing_view.toggle_favorites_only();
    }
}

TEST_F(ListViewTest, NoMetadataOnlyAndClearFilters) {
    games.record_at(games.find_folder("KEEN"))->flags |= GameRecord::NO_METADATA;
    view.restore();
    view.toggle_no_metadata_only();
    EXPECT_EQ(listed(), "KEEN");
    type("k");
    // Set without a refilter, so it has not touched the list yet; clearing must remove it all the
    // same.
    std::strcpy(settings.criteria.genre, "Action");
    // The search text is not one of the filters cleared here, so k still narrows the list to three
    // titles.
    view.clear_filters();
    EXPECT_EQ(settings.criteria.no_metadata_only, 0);
    EXPECT_STREQ(settings.criteria.genre, "");
    EXPECT_STREQ(settings.criteria.search, "k");
    EXPECT_EQ(listed(), "KEEN MONKEY ZORK");
}

TEST_F(ListViewTest, RebuildLeavesTheCursorAlone) {
    view.restore();
    // A position that is valid among six games but not in the list of one that follows. rebuild
    // changes the items and the count and leaves it standing, so the caller has to deal with the
    // cursor afterwards.
    visible.cursor.current = 5;
    visible.cursor.top = 2;
    std::strcpy(settings.criteria.genre, "Puzzle");
    view.rebuild();
    EXPECT_EQ(listed(), "TETRIS");
    EXPECT_EQ(visible.cursor.current, 5);
    EXPECT_EQ(visible.cursor.top, 2);
    view.refilter();  // a cursor past the end names no game: the first is taken
    EXPECT_EQ(visible.cursor.current, 0);
}

// A pick equal to the current game would look as if the key did nothing, so with two games the
// result must be the other one, whatever the clock says.
TEST_F(ListViewTest, RandomGameOnTwoGamesAlwaysSwitches) {
    std::strcpy(settings.criteria.genre, "Action");
    view.restore();
    ASSERT_EQ(visible.cursor.count, 2);
    for (int i = 0; i < 50; ++i) {
        int16_t before = visible.cursor.current;
        clock.now = static_cast<uint32_t>(i * 7);
        view.random_game();
        EXPECT_EQ(visible.cursor.current, 1 - before);
    }
}

TEST_F(ListViewTest, RandomGameFollowsTheSixteenBitGenerator) {
    view.restore();
    clock.now = 100;
    view.random_game();
    // seed = 0 * 25173 + 13849 + 100 = 13949; pick = (13949 * 6) >> 16 = 1
    EXPECT_EQ(view.random_seed(), 13949);
    EXPECT_EQ(visible.cursor.current, 1);
    view.random_game();
    // The sum wraps at 16 bits: 13949 * 25173 + 13949 leaves 10238. The pick is (10238 * 6) >> 16
    // = 0, and since the seed stays below 65536 the pick stays below the number of games.
    uint16_t seed = static_cast<uint16_t>(13949u * 25173u + 13849u + 100u);
    EXPECT_EQ(view.random_seed(), seed);
    int16_t pick = static_cast<int16_t>((uint32_t{seed} * 6) >> 16);
    // When the pick is the current game the view must go elsewhere, and this formula alone does
    // not say where.
    if (pick != 1) {
        EXPECT_EQ(visible.cursor.current, pick);
    }
    EXPECT_NE(visible.cursor.current, 1);
}

TEST_F(ListViewTest, RandomGameDoesNothingForOneGameOrNone) {
    view.restore();
    type("tetris");
    view.random_game();
    EXPECT_EQ(visible.cursor.current, 0);
    // The seed is untouched too, so the method returns before the generator takes a step.
    EXPECT_EQ(view.random_seed(), 0);
    type("x");
    view.random_game();
    EXPECT_EQ(view.random_seed(), 0);
}

TEST_F(ListViewTest, RandomGameEndsEvenWhenTheClockStandsStill) {
    view.restore();
    // Ticks of 51687 make seed 0 a fixed point of the generator: every pick is 0.
    clock.now = 51687;
    visible.cursor.current = 0;
    view.random_game();
    EXPECT_NE(visible.cursor.current, 0);
}

}  // namespace

// A collection without games has no list to narrow or take back: typing and erasing on it
// lists nothing and touches no memory (the sanitizer build checks that).
TEST(ListViewEmpty, TypingAndErasingOnACollectionWithoutGames) {
    LauncherDrive folder;
    GameTable games;
    ASSERT_TRUE(games.init());
    ViewSettings settings;
    VisibleList visible;
    visible.init();
    Favorites favorites{folder.files(), folder.paths};
    SelectionStore selection{folder.files(), folder.paths};
    ScriptedClock clock;
    ListView view{games, settings, visible, favorites, selection, clock};
    view.restore();
    for (char c : std::string("ro")) view.type_char(c);
    EXPECT_EQ(visible.cursor.count, 0);
    view.erase_char();
    view.erase_char();
    EXPECT_EQ(visible.cursor.count, 0);
    visible.free();
}
