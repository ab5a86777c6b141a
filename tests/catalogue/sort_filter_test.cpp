#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Text.h"
#include "launcher/catalogue/FilterCriteria.h"
#include "launcher/catalogue/GameTable.h"
#include "launcher/catalogue/SortPointers.h"
#include "tests/support/GameFixtures.h"

namespace {

std::vector<std::string> sorted_folders(GameTable& table, SortOrder order) {
    table.sort_games(order);
    std::vector<std::string> folders;
    for (int16_t i = 0; i < table.count(); ++i)
        folders.push_back(table.record_at(table.order_at(i))->folder);
    return folders;
}

class SortGames : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(table.init()); }
    GameRecord& played(const char* folder, const char* title, uint16_t count, uint16_t date) {
        GameRecord& record = add_test_game(table, folder, title);
        record.play_count = count;
        record.last_played = date;
        return record;
    }
    GameTable table;
};

TEST_F(SortGames, TitleOrderIgnoresCaseAndBreaksTiesByFolder) {
    add_test_game(table, "C", "zebra");
    add_test_game(table, "B", "Apple");
    add_test_game(table, "A", "apple");
    add_test_game(table, "D", "Mango");
    EXPECT_EQ(sorted_folders(table, SORT_TITLE), (std::vector<std::string>{"A", "B", "D", "C"}));
}

// An accented letter sorts with its base letter; titles that differ only in their
// accents keep a fixed order by their bytes.
TEST_F(SortGames, TitleOrderPutsAccentedLettersWithTheirBaseLetters) {
    add_test_game(table, "TRIVIA", "Trivia Night");
    add_test_game(table, "ELITEFR",
                  "\x90lite Fran\x87"
                  "aise");
    add_test_game(table, "ANGSTROM", "\x8Fngstr\x94m");
    add_test_game(table, "UBER",
                  "\x9A"
                  "ber Alles");
    add_test_game(table, "ALPHA", "Alpha");
    add_test_game(table, "ELITE", "Elite");
    add_test_game(table, "ELITE2", "\x82lite");
    add_test_game(table, "ZORK", "Zork");
    add_test_game(table, "CHATEAU", "Ch\x83teau");
    add_test_game(table, "CHESS", "Chess");
    add_test_game(table, "NONO", "Ni\xA4o");
    add_test_game(table, "NOTE", "Nose");
    EXPECT_EQ(sorted_folders(table, SORT_TITLE),
              (std::vector<std::string>{"ALPHA", "ANGSTROM", "CHATEAU", "CHESS", "ELITE", "ELITE2",
                                        "ELITEFR", "NONO", "NOTE", "TRIVIA", "UBER", "ZORK"}));
}

TEST_F(SortGames, YearOrderPutsGamesWithoutYearLast) {
    add_test_game(table, "NOYEAR", "Aardvark");
    add_test_game(table, "Y1990B", "Beta", {"", "1990"});
    add_test_game(table, "Y1985", "Zulu", {"", "1985"});
    add_test_game(table, "Y1990A", "Alpha", {"", "1990"});
    add_test_game(table, "NOYEAR2", "Aaa");
    EXPECT_EQ(sorted_folders(table, SORT_YEAR),
              (std::vector<std::string>{"Y1985", "Y1990A", "Y1990B", "NOYEAR2", "NOYEAR"}));
}

TEST_F(SortGames, GenreOrderComparesWithoutCase) {
    add_test_game(table, "P", "p", {"puzzle"});
    add_test_game(table, "A", "a", {"Arcade"});
    add_test_game(table, "N", "n");
    add_test_game(table, "A2", "b", {"ARCADE"});
    EXPECT_EQ(sorted_folders(table, SORT_GENRE), (std::vector<std::string>{"A", "A2", "P", "N"}));
}

TEST_F(SortGames, MostPlayedByCountThenLaterDateThenTitle) {
    played("TWICE", "Twice", 2, 100);
    played("NEVER_B", "b never", 0, 0);
    played("THRICE_OLD", "Old", 3, 100);
    played("THRICE_NEW", "New", 3, 200);
    played("NEVER_A", "a never", 0, 0);
    EXPECT_EQ(
        sorted_folders(table, SORT_MOST_PLAYED),
        (std::vector<std::string>{"THRICE_NEW", "THRICE_OLD", "TWICE", "NEVER_A", "NEVER_B"}));
}

TEST_F(SortGames, LargeTablesSortLikeAStableReference) {
    // 2000 games exercise every gap of the sequence.
    for (int i = 0; i < 2000; ++i) {
        std::string name = "G" + std::to_string((i * 7919) % 2000);
        add_test_game(table, name.c_str(), name.c_str());
    }
    std::vector<std::string> folders = sorted_folders(table, SORT_TITLE);
    for (size_t i = 1; i < folders.size(); ++i) {
        EXPECT_LT(compare_nocase(folders[i - 1].c_str(), folders[i].c_str()), 0) << i;
    }
}

TEST_F(SortGames, TitlesThatShareTheirFirstBytesSortAsTheirWholeTitlesCompare) {
    const char* const titles[] = {"Commander Keen 2",
                                  "commander keen 1",
                                  "Commander",
                                  "COMMANDE",
                                  "Commander Keen",
                                  "Comm",
                                  "",
                                  "\xe9t\xe9",
                                  "\x81"
                                  "ber",
                                  "zz",
                                  "Commander Keen 1",
                                  "a",
                                  "A",
                                  "Ab",
                                  "aB",
                                  "Commander Keen 1 part B",
                                  "COMMANDER KEEN 1 Part a"};
    int n = 0;
    for (const char* title : titles) {
        std::string folder = "F" + std::to_string(n++);
        add_test_game(table, folder.c_str(), title);
    }
    std::vector<std::string> folders = sorted_folders(table, SORT_TITLE);
    for (int16_t i = 1; i < table.count(); ++i)
        EXPECT_LT(compare_games(table, SORT_TITLE, table.order_at(i - 1), table.order_at(i)), 0)
            << folders[i - 1] << " before " << folders[i];
}

// The order of the plain comparison, by the Shell sort of record indices in the
// table's current order.
std::vector<int16_t> order_by_comparison(const GameTable& table) {
    std::vector<int16_t> order;
    for (int16_t i = 0; i < table.count(); ++i) order.push_back(table.order_at(i));
    shell_sort(order.data(), table.count(), [&table](int16_t a, int16_t b) {
        return compare_games(table, SORT_TITLE, a, b) > 0;
    });
    return order;
}

// The title order goes through keys of the first sixteen bytes; it must give exactly
// the order of the comparison of whole titles, in every order the games come in.
TEST_F(SortGames, TitleKeysGiveTheOrderOfTheWholeComparison) {
    const char* const titles[] = {"",
                                  "",
                                  "a",
                                  "A",
                                  "`",
                                  "@",
                                  "[",
                                  "{",
                                  "~",
                                  "\x7F",
                                  "_",
                                  "z",
                                  "Z",
                                  "Zz",
                                  "Dark Tower 12",
                                  "Dark Tower 120",
                                  "Dark Tower 1",
                                  "dark tower 12",
                                  "DARK TOWER 12",
                                  "Dark Towers",
                                  "Dark Tow",
                                  "Dark To",
                                  "Dark Tower Quest 2",
                                  "Dark Tower Quest 10",
                                  "Dark Tower Quest",
                                  "Dark Tower Quest!",
                                  "dark tower quest 2",
                                  "Dark Tower Quest 2",
                                  "\x90lite",
                                  "Elite",
                                  "elite",
                                  "\x82lite",
                                  "Elitf",
                                  "Elit\x82",
                                  "Elite Fran\x87"
                                  "aise",
                                  "Ch\x83teau Noir",
                                  "Chateau Noir",
                                  "Chateau Noir\x81",
                                  "ABCDEFGHIJKLMNOP\x90",
                                  "ABCDEFGHIJKLMNOPE",
                                  "ABCDEFGHIJKLMNOP",
                                  "abcdefghijklmnop",
                                  "\xE1tadt",
                                  "Stadt",
                                  "\xA4",
                                  "N",
                                  "\x9A"
                                  "ber",
                                  "Uber",
                                  "\xFF",
                                  "\xC9",
                                  "ABCDEFG\xFFH"};
    constexpr int16_t COUNT = sizeof titles / sizeof titles[0];
    for (int pass = 0; pass < 6; ++pass) {
        GameTable games;
        ASSERT_TRUE(games.init());
        for (int16_t i = 0; i < COUNT; ++i) {
            const int16_t n = pass % 3 == 0 ? i : pass % 3 == 1 ? COUNT - 1 - i : (i * 17) % COUNT;
            // In the first passes folders that differ only in case tie wholly where their
            // titles do; in the others every folder is another.
            std::string folder = pass < 3 ? (n % 2 == 0 ? "F" : "f") + std::to_string(n / 2)
                                          : "G" + std::to_string(n);
            add_test_game(games, folder.c_str(), titles[n]);
        }
        // Titles whose fields hold other bytes after their end.
        add_test_game(games, "DARK", "Dark");
        std::memcpy(add_test_game(games, "A", "Dark").title + 5, "Tower 1", 7);
        std::memcpy(add_test_game(games, "B", "Dark To").title + 8, "wer 12\x90", 8);
        const std::vector<int16_t> expected = order_by_comparison(games);
        games.sort_games(SORT_TITLE);
        for (int16_t i = 0; i < games.count(); ++i)
            EXPECT_EQ(games.order_at(i), expected[i]) << "pass " << pass << ", place " << i << ": "
                                                      << games.record_at(expected[i])->title;
    }
}

// The games of a rescan that found nothing changed, in the scan's record order.
void add_scrambled_games(GameTable& table, int changed = -1) {
    for (int i = 0; i < 300; ++i) {
        const int n = (i * 7919) % 300;
        std::string folder = "G" + std::to_string(i);
        std::string title = (i == changed ? "Changed " : "Game ") + std::to_string(n);
        GameRecord& record = add_test_game(table, folder.c_str(), title.c_str());
        record.play_count = static_cast<uint16_t>(n % 7);
        record.last_played = static_cast<uint16_t>(n % 5);
    }
}

std::vector<std::string> fresh_sort(SortOrder order, int changed) {
    GameTable fresh;
    EXPECT_TRUE(fresh.init());
    add_scrambled_games(fresh, changed);
    return sorted_folders(fresh, order);
}

TEST(SortGamesAgain, AnOrderThatStillHoldsIsKeptWithoutSorting) {
    for (SortOrder order : {SORT_TITLE, SORT_YEAR, SORT_GENRE, SORT_MOST_PLAYED}) {
        GameTable table;
        ASSERT_TRUE(table.init());
        add_scrambled_games(table);
        const std::vector<std::string> first = sorted_folders(table, order);
        EXPECT_EQ(table.sorts_done(), 1u);
        // Sorted again with nothing changed, and refilled with the same games.
        EXPECT_EQ(sorted_folders(table, order), first);
        table.reset();
        add_scrambled_games(table);
        EXPECT_EQ(sorted_folders(table, order), first) << order;
        EXPECT_EQ(table.sorts_done(), 1u) << order;
    }
}

TEST(SortGamesAgain, ARefillWithAChangedGameSortsAfresh) {
    for (SortOrder order : {SORT_TITLE, SORT_MOST_PLAYED}) {
        GameTable table;
        ASSERT_TRUE(table.init());
        add_scrambled_games(table);
        sorted_folders(table, order);
        table.reset();
        add_scrambled_games(table, 17);
        EXPECT_EQ(sorted_folders(table, order), fresh_sort(order, 17)) << order;
        EXPECT_EQ(table.sorts_done(), 2u) << order;
        // One game fewer: the old order cannot hold.
        table.reset();
        add_scrambled_games(table);
        add_test_game(table, "EXTRA", "Game 5");
        sorted_folders(table, order);
        EXPECT_EQ(table.sorts_done(), 3u) << order;
    }
}

TEST(SortGamesAgain, GamesThatTieAreSortedAfresh) {
    GameTable table;
    ASSERT_TRUE(table.init());
    add_test_game(table, "A", "Same");
    add_test_game(table, "a", "Same");
    const std::vector<std::string> first = sorted_folders(table, SORT_TITLE);
    table.reset();
    add_test_game(table, "a", "Same");
    add_test_game(table, "A", "Same");
    GameTable fresh;
    ASSERT_TRUE(fresh.init());
    add_test_game(fresh, "a", "Same");
    add_test_game(fresh, "A", "Same");
    EXPECT_EQ(sorted_folders(table, SORT_TITLE), sorted_folders(fresh, SORT_TITLE));
    EXPECT_EQ(table.sorts_done(), 2u);
}

TEST(SortName, NamesTheFourOrders) {
    EXPECT_STREQ(GameTable::sort_name(SORT_TITLE), "title");
    EXPECT_STREQ(GameTable::sort_name(SORT_YEAR), "year");
    EXPECT_STREQ(GameTable::sort_name(SORT_GENRE), "genre");
    EXPECT_STREQ(GameTable::sort_name(SORT_MOST_PLAYED), "most played");
}

struct ValueCase {
    int16_t kind;
    const char* value;
    const char* text;
    bool matches;
};

TEST(ValueMatches, PlayersRangesDecadesAndPlainText) {
    const ValueCase cases[] = {
        {FILTER_PLAYERS, "2", "2", true},         {FILTER_PLAYERS, "2", "1-4", true},
        {FILTER_PLAYERS, "2", "2+", true},        {FILTER_PLAYERS, "2", "1 - 2", true},
        {FILTER_PLAYERS, "2", "2 players", true}, {FILTER_PLAYERS, "2", "3-4", false},
        {FILTER_PLAYERS, "2", "", false},         {FILTER_PLAYERS, "2", "one", false},
        {FILTER_PLAYERS, "one", "One", true},     {FILTER_PLAYERS, "9", "1-", false},
        {FILTER_PLAYERS, "1", "1-", true},        {FILTER_PLAYERS, "70000", "4464", true},
        {FILTER_YEAR, "1990s", "1990", true},     {FILTER_YEAR, "1990S", "1999", true},
        {FILTER_YEAR, "1990s", "1993-94", true},  {FILTER_YEAR, "1990s", "2000", false},
        {FILTER_YEAR, "1990s", "199", false},     {FILTER_YEAR, "1992", "1992", true},
        {FILTER_YEAR, "1992", "1993", false},     {FILTER_YEAR, "1990s", "1990s", true},
        {FILTER_GENRE, "arcade", "ARCADE", true}, {FILTER_GENRE, "arcade", "Arcade game", false},
        {FILTER_GENRE, "", "anything", true},     {FILTER_GENRE, "", "", true},
    };
    GameTable table;
    ASSERT_TRUE(table.init());
    for (const ValueCase& c : cases) {
        GameTexts texts;
        (c.kind == FILTER_GENRE  ? texts.genre
         : c.kind == FILTER_YEAR ? texts.year
                                 : texts.players) = c.text;
        GameRecord& record = add_test_game(table, "G", "G", texts);
        EXPECT_EQ(value_matches(record, c.kind, c.value), c.matches)
            << "kind " << c.kind << " value " << c.value << " text " << c.text;
    }
}

TEST(ParsePlayers, ReadsTheRangeAndMovesThePosition) {
    struct Case {
        const char* text;
        bool ok;
        uint16_t low, high;
        size_t consumed;
    } cases[] = {
        {"2", true, 2, 2, 1},      {"2+", true, 2, 65535, 2}, {"1-4", true, 1, 4, 3},
        {"1 - 2x", true, 1, 2, 5}, {"3-", true, 3, 3, 2},     {"x2", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const char* pos = c.text;
        uint16_t low = 0, high = 0;
        EXPECT_EQ(parse_players(&pos, low, high), c.ok) << c.text;
        EXPECT_EQ(static_cast<size_t>(pos - c.text), c.consumed) << c.text;
        if (c.ok) {
            EXPECT_EQ(low, c.low) << c.text;
            EXPECT_EQ(high, c.high) << c.text;
        }
    }
}

TEST(ContainsNocase, FindsPiecesAtEveryPlaceOfALongText) {
    // Pieces that start before, across and after the first 64 bytes, in either case.
    for (size_t at : {size_t{0}, size_t{60}, size_t{63}, size_t{64}, size_t{65}, size_t{1990}}) {
        std::string text(2000, '.');
        text.replace(at, 5, "RoCkE");
        EXPECT_TRUE(contains_nocase(text.c_str(), "rocke")) << at;
        EXPECT_TRUE(contains_nocase(text.c_str(), "E")) << at;
        EXPECT_FALSE(contains_nocase(text.c_str(), "rocket")) << at;
        text[at + 2] = 'x';
        EXPECT_FALSE(contains_nocase(text.c_str(), "rocke")) << at;
    }
}

TEST(ContainsNocase, FindsPiecesAnywhereWithoutCase) {
    EXPECT_TRUE(contains_nocase("Grab it", "AB"));
    EXPECT_TRUE(contains_nocase("ab", "Ab"));
    EXPECT_TRUE(contains_nocase("xyz", ""));
    EXPECT_FALSE(contains_nocase("a", "ab"));
    EXPECT_TRUE(contains_nocase("aab", "ab"));
    EXPECT_TRUE(contains_nocase("\x82t\x82", "\x90"));
}

// The search folds the letters of the code page as DOS's upper-case table does: a
// small letter with a capital of its own meets that capital, the others meet the
// plain capital letter.
TEST(ContainsNocase, FoldsTheAccentedLettersAsDosDoes) {
    const struct {
        const char* text;
        const char* part;
        bool found;
    } cases[] = {
        {"\x90lite Fran\x87"
         "aise",
         "\x82lite", true},  // Élite Française, élite
        {"\x90lite Fran\x87"
         "aise",
         "ELITE", true},
        {"\x90lite Fran\x87"
         "aise",
         "elite", true},
        {"\x90lite Fran\x87"
         "aise",
         "FRAN\x80", true},  // Ç meets ç
        {"\x9A"
         "ber Alles",
         "\x81"
         "ber",
         true},  // Über, über
        {"\x8F"
         "ngstr\x94m",
         "\x86NGSTR\x99M", true},          // Ångström, ÅNGSTRÖM
        {"Se\xA4or", "SE\xA5OR", true},    // Señor, SEÑOR
        {"Ch\x83teau", "chateau", true},   // Château: â has no capital
        {"M\x84rchen", "marchen", false},  // ä meets Ä, not A
        {"\x9A"
         "ber",
         "uber", false},
        {"Uber",
         "\x81"
         "ber",
         false},
        {"caf\x82", "CAF\x90", true},
        {"\xE1", "SS", false},  // ß stays itself
    };
    for (const auto& c : cases) {
        EXPECT_EQ(contains_nocase(c.text, c.part), c.found) << c.text << " / " << c.part;
        // Far into a long text too, where the C library's scan looks for the first letter.
        const std::string long_text = std::string(100, '.') + c.text;
        EXPECT_EQ(contains_nocase(long_text.c_str(), c.part), c.found) << c.text << " / " << c.part;
    }
}

class GameMatches : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(table.init()); }
    GameTable table;
    FilterCriteria criteria;
};

TEST_F(GameMatches, SearchLooksAtTitleFolderAndDescription) {
    GameRecord& by_title = add_test_game(table, "ONE", "Grab Bag");
    GameRecord& by_folder = add_test_game(table, "CABIN", "Cottage");
    GameRecord& by_text = add_test_game(table, "THREE", "Three", {"", "", "", "A cab ride"});
    GameRecord& none = add_test_game(table, "FOUR", "Four", {"Cab genre"});
    for (char c : std::string("aB")) ASSERT_TRUE(criteria.search_append(c));
    EXPECT_TRUE(criteria.game_matches(by_title));
    EXPECT_TRUE(criteria.game_matches(by_folder));
    EXPECT_TRUE(criteria.game_matches(by_text));
    EXPECT_FALSE(criteria.game_matches(none));
}

TEST_F(GameMatches, FlagsAndValuesMustAllPass) {
    GameRecord& game = add_test_game(table, "G", "Game", {"Arcade", "1991", "1-2"});
    EXPECT_TRUE(criteria.game_matches(game));
    criteria.favorites_only = 1;
    EXPECT_FALSE(criteria.game_matches(game));
    game.flags |= GameRecord::FAVORITE;
    EXPECT_TRUE(criteria.game_matches(game));
    std::strcpy(criteria.filter_value(FILTER_YEAR), "1990s");
    std::strcpy(criteria.filter_value(FILTER_PLAYERS), "2");
    std::strcpy(criteria.filter_value(FILTER_GENRE), "ARCADE");
    EXPECT_TRUE(criteria.game_matches(game));
    criteria.no_metadata_only = 1;
    EXPECT_FALSE(criteria.game_matches(game));
    game.flags |= GameRecord::NO_METADATA;
    EXPECT_TRUE(criteria.game_matches(game));
    std::strcpy(criteria.players, "3");
    EXPECT_FALSE(criteria.game_matches(game));
}

TEST_F(GameMatches, SearchIsBoundedByItsLength) {
    GameRecord& game = add_test_game(table, "G", "abc");
    std::memset(criteria.search, 'a', sizeof criteria.search);  // no NUL at all
    criteria.search_length = 1;
    EXPECT_TRUE(criteria.game_matches(game));
    criteria.search_length = 200;
    EXPECT_FALSE(criteria.game_matches(game));
}

// A table whose titles, folders and descriptions hold letters of both cases, digits,
// blanks, punctuation, line ends and bytes from 0x80 on, short and long (past the
// first 64 bytes, where contains_nocase scans differently); some games have no texts.
class SearchSieveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(table.init());
        // Bytes of the same shared bit among them: '\t' and 0xA5, '_' and 0xE1, 0x80 and 0x9A.
        VariedTexts varied(
            std::string("aAbBqQrRzZ09 .-_\n\t") + "\x80\x81\x84\x8e\x9a\xa4\xa5\xe1\xff", 12345);
        for (int i = 0; i < 120; ++i) {
            const std::string folder = varied.text(1 + varied.next(8));
            const std::string title = varied.text(1 + varied.next(40));
            const std::string description =
                varied.text(i % 5 == 0 ? 150 + varied.next(300) : varied.next(20));
            GameRecord& game = i % 7 == 0 ? add_test_game(table, folder.c_str(), title.c_str())
                                          : add_test_game(table, folder.c_str(), title.c_str(),
                                                          {i % 3 == 0 ? "Arcade" : "Puzzle", "", "",
                                                           description.c_str()});
            if (i % 4 == 0) game.flags |= GameRecord::FAVORITE;
            texts.push_back(folder);
            texts.push_back(title);
            texts.push_back(description);
        }
    }
    // Searches: every single byte, and pieces of 2 to 4 bytes of the texts as they stand,
    // in upper and in lower case, and pieces that were never written.
    std::vector<std::string> searches() const {
        std::vector<std::string> all;
        for (int byte = 1; byte < 256; ++byte)
            all.push_back(std::string(1, static_cast<char>(byte)));
        for (size_t t = 0; t < texts.size(); t += 5) {
            for (size_t length = 2; length <= 4 && length <= texts[t].size(); ++length) {
                std::string piece = texts[t].substr(texts[t].size() - length);
                all.push_back(piece);
                for (char& c : piece) {
                    if (c >= 'a' && c <= 'z')
                        c = static_cast<char>(c - 32);
                    else if (c >= 'A' && c <= 'Z')
                        c = static_cast<char>(c + 32);
                }
                all.push_back(piece);
            }
        }
        for (const char* never : {"zzzzzz",
                                  "q\x8e"
                                  "9",
                                  "\xe1\xe1\xe1\xe1"})
            all.push_back(never);
        return all;
    }

    GameTable table;
    std::vector<std::string> texts;
};

// The sieve lists exactly the games that game_matches accepts, with and without filters,
// from all the letters, from those of the title and folder where they are enough, and
// from the letters the table keeps, asked for as the list asks for them.
TEST_F(SearchSieveTest, AcceptsExactlyWhatGameMatchesAccepts) {
    const std::vector<std::string> all = searches();
    int matched = 0;
    int refused = 0;
    for (int filters = 0; filters < 4; ++filters) {
        FilterCriteria criteria;
        if (filters == 1) std::strcpy(criteria.genre, "arcade");
        if (filters == 2) criteria.favorites_only = 1;
        if (filters == 3) std::strcpy(criteria.year, "1990s");
        for (const std::string& search : all) {
            criteria.clear_search();
            for (char c : search) ASSERT_TRUE(criteria.search_append(c));
            const SearchSieve sieve(criteria);
            for (int16_t index = 0; index < table.count(); ++index) {
                const GameRecord& game = *std::as_const(table).record_at(index);
                const bool expected = criteria.game_matches(game);
                ASSERT_EQ(sieve.matches(game, search_letters(game)), expected)
                    << "search \"" << search << "\", filters " << filters << ", game " << index;
                if (sieve.enough(name_letters(game))) {
                    ASSERT_EQ(sieve.matches(game, name_letters(game)), expected)
                        << "search \"" << search << "\", filters " << filters << ", game " << index;
                }
                LetterSet kept = table.letters_at(index, false);
                if (!sieve.enough(kept)) kept = table.letters_at(index, true);
                ASSERT_EQ(sieve.matches(game, kept), expected)
                    << "search \"" << search << "\", filters " << filters << ", game " << index;
                ++(expected ? matched : refused);
            }
        }
    }
    // Both answers were given often enough to mean something.
    EXPECT_GT(matched, 5000);
    EXPECT_GT(refused, 5000);
}

TEST(SearchLetters, HoldTheFoldedCharactersOfTitleFolderAndDescription) {
    GameTable table;
    ASSERT_TRUE(table.init());
    const GameRecord& game = add_test_game(table, "F1", "b", {"Genre x", "1999", "", "c d"});
    EXPECT_EQ(name_letters(game), letters_of("BF1"));
    EXPECT_EQ(search_letters(game), letters_of("BF1CD ") | WITH_DESCRIPTION);
    EXPECT_EQ(letters_of("aZ"), letters_of("Az"));
    EXPECT_EQ(letters_of("\x84"), letters_of("\x8e"));  // ä folds to Ä
    EXPECT_EQ(letters_of("\x82"), letters_of("E"));     // é to E
    EXPECT_EQ(letters_of(""), 0u);
    std::string every_byte;
    for (int byte = 1; byte < 256; ++byte) every_byte += static_cast<char>(byte);
    EXPECT_EQ(letters_of(every_byte.c_str()), WITH_DESCRIPTION - 1);
}

TEST(FilterCriteria, EditingADamagedSearchGoesOnFromTheTextItShows) {
    const struct {
        const char* what;
        std::string bytes;  // of the search field
        uint8_t length;
        const char* appended;    // after typing R, or null when refused
        const char* backspaced;  // after one backspace instead, or null when refused
    } cases[] = {
        {"NUL inside", std::string(2, '\0'), 2, "R", nullptr},
        {"NUL after one letter", std::string("a\0b", 3), 3, "aR", ""},
        {"length beyond the field", std::string(32, 'x'), 200, nullptr,
         "xxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
    };
    for (const auto& c : cases) {
        FilterCriteria typed;
        std::memcpy(typed.search, c.bytes.data(), c.bytes.size());
        typed.search_length = c.length;
        FilterCriteria erased = typed;
        EXPECT_EQ(typed.search_append('R'), c.appended != nullptr) << c.what;
        if (c.appended != nullptr) {
            EXPECT_STREQ(typed.search, c.appended) << c.what;
        }
        EXPECT_EQ(typed.search_length, std::strlen(typed.search)) << c.what;
        EXPECT_EQ(erased.search_backspace(), c.backspaced != nullptr) << c.what;
        if (c.backspaced != nullptr) {
            EXPECT_STREQ(erased.search, c.backspaced) << c.what;
        }
        EXPECT_EQ(erased.search_length, std::strlen(erased.search)) << c.what;
    }
}

TEST(FilterCriteria, SearchEditingAndClearing) {
    FilterCriteria criteria;
    EXPECT_FALSE(criteria.search_backspace());
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(criteria.search_append('x'));
    EXPECT_FALSE(criteria.search_append('y'));
    EXPECT_EQ(criteria.search_length, 30);
    EXPECT_EQ(std::string(criteria.search), std::string(30, 'x'));
    EXPECT_TRUE(criteria.search_backspace());
    EXPECT_EQ(std::string(criteria.search), std::string(29, 'x'));
    EXPECT_FALSE(criteria.any_filter());
    std::strcpy(criteria.genre, "Arcade");
    EXPECT_TRUE(criteria.any_filter());
    criteria.clear_filters();
    EXPECT_FALSE(criteria.any_filter());
    EXPECT_EQ(criteria.search_length, 29);
    criteria.no_metadata_only = 1;
    EXPECT_TRUE(criteria.any_filter());
    criteria.clear_search();
    EXPECT_EQ(criteria.search_length, 0);
    EXPECT_STREQ(criteria.search, "");
    EXPECT_EQ(criteria.filter_value(7), criteria.players);
}

}  // namespace
