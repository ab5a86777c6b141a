/*
 * Checks the value lists that FilterValues builds from the game table for the genre, year and
 * player filters, and the list of recent games. A filter list starts with "(all)", and fill_values
 * returns the position of the current value, or 0 when it is not in the list. Each test fills the
 * table first, since the lists are made from the games in it at the time of the call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "launcher/catalogue/FilterCriteria.h"
#include "launcher/state/FilterValues.h"
#include "tests/state/StateRecords.h"

namespace {

std::string entries(const ValueList& list) {
    std::string text;
    for (int16_t i = 0; i < list.count; ++i)
        text += std::string(i == 0 ? "" : "|") + list.entries[i];
    return text;
}

// A table of games, one per value, in this table order.
class FilterValuesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(games.init()); }

    // The kind is used as an index into slot, so the filter constants must keep the order genre,
    // year, players, starting at 0. Folder names come from the game count (G0, G1, ...), which
    // keeps them distinct.
    void add_games(int16_t kind, const std::vector<const char*>& values) {
        for (const char* value : values) {
            GameTexts texts;
            const char** slot[] = {&texts.genre, &texts.year, &texts.players};
            *slot[kind] = value;
            std::string folder = "G" + std::to_string(games.count());
            add_game(games, folder.c_str(), nullptr, texts);
        }
    }

    GameTable games;
    FilterValues values{games};
    ValueList list;
};

TEST_F(FilterValuesTest, ValueListsOfEachKind) {
    struct Case {
        const char* name;
        int16_t kind;
        std::vector<const char*> values;
        const char* expected;
    };
    // Decades stand before the single years and appear once: 1987 and 1989 give one 1980s. The
    // three digits of 199 give no decade. "2-4" adds 2, 3 and 4, while "6+" adds only 6, so 5 is
    // absent. "20+" starts above the limit of 16 and adds nothing.
    const std::vector<Case> cases = {
        {"first spelling wins",
         FILTER_GENRE,
         {"Action", "action", "Adventure"},
         "(all)|Action|Adventure"},
        {"genres sorted without case",
         FILTER_GENRE,
         {"puzzle", "Action", "", "Sports"},
         "(all)|Action|puzzle|Sports"},
        {"decades first",
         FILTER_YEAR,
         {"1993", "1987", "1989"},
         "(all)|1980s|1990s|1987|1989|1993"},
        {"a word sorts after the numbers and adds no decade",
         FILTER_YEAR,
         {"unknown", "1991", "1991"},
         "(all)|1990s|1991|unknown"},
        {"a range of years gives its decade",
         FILTER_YEAR,
         {"1993-94", "199"},
         "(all)|1990s|199|1993-94"},
        {"player counts", FILTER_PLAYERS, {"1", "2-4", "6+"}, "(all)|1|2|3|4|6"},
        {"player counts cut at 16",
         FILTER_PLAYERS,
         {"1-32"},
         "(all)|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16"},
        {"players that do not parse", FILTER_PLAYERS, {"one", "", "0", "20+"}, "(all)"},
        {"no games", FILTER_GENRE, {}, "(all)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        games.reset();
        add_games(c.kind, c.values);
        EXPECT_EQ(values.fill_values(c.kind, "", list), 0);
        EXPECT_EQ(entries(list), c.expected);
    }
}

TEST_F(FilterValuesTest, TheCurrentValueIsFoundWithoutCase) {
    add_games(FILTER_YEAR, {"1993", "1987"});
    // The list is (all), 1980s, 1990s, 1987, 1993, so the decade is at 2 and the year 1987 at 3.
    EXPECT_EQ(values.fill_values(FILTER_YEAR, "1990S", list), 2);
    EXPECT_EQ(values.fill_values(FILTER_YEAR, "1987", list), 3);
    EXPECT_EQ(values.fill_values(FILTER_YEAR, "2001", list), 0);
}

TEST_F(FilterValuesTest, AGenreNoGameHasAnyMoreIsPositionZero) {
    add_games(FILTER_GENRE, {"Action"});
    EXPECT_EQ(values.fill_values(FILTER_GENRE, "Racing", list), 0);
    EXPECT_EQ(values.fill_values(FILTER_GENRE, "ACTION", list), 1);
}

TEST_F(FilterValuesTest, TheListHoldsAtMost250Values) {
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i) names.push_back("Genre" + std::to_string(1000 + i));
    std::vector<const char*> pointers;
    // The pointers are taken only when names is complete, because a growing vector moves its
    // strings and would leave earlier pointers invalid.
    for (const std::string& name : names) pointers.push_back(name.c_str());
    add_games(FILTER_GENRE, pointers);
    values.fill_values(FILTER_GENRE, "", list);
    EXPECT_EQ(list.count, 250);
    // "(all)" takes one of the 250 places, so 249 genres fit: Genre1000 to Genre1248.
    EXPECT_STREQ(list.entries[249], "Genre1248");
}

TEST_F(FilterValuesTest, RecentGamesThatAreGoneAreLeftOut) {
    add_game(games, "ROCKET", "Rocket Ranger");
    add_game(games, "DOOM", "Doom");
    RecentList recent;
    std::strcpy(recent.entries[0], "doom");
    // A deleted game and the unused entry 2 are both skipped without leaving a gap in the result.
    std::strcpy(recent.entries[1], "DELETED");
    std::strcpy(recent.entries[3], "ROCKET");
    EXPECT_EQ(values.fill_recent(recent, list), 2);
    EXPECT_EQ(entries(list), "Doom|Rocket Ranger");
    // The indices run parallel to the entries. Recent order counts here, so Doom, game 1 of the
    // table, comes first.
    EXPECT_EQ(list.game_indices[0], 1);
    EXPECT_EQ(list.game_indices[1], 0);
    EXPECT_EQ(list.entries[1], games.record_at(0)->title);  // the title itself, not a copy
    EXPECT_EQ(values.fill_recent(RecentList(), list), 0);
}

}  // namespace
