#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "launcher/state/FolderIndex.h"
#include "tests/state/StateRecords.h"

namespace {

// Two folders that differ only in case, and a folder that is a prefix of another, so
// that the first game in order must be told from the others.
class FolderIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(games.init());
        add_game(games, "ZORK", "A Zork");
        add_game(games, "alpha", "D alpha");
        add_game(games, "ALPHA", "C ALPHA");
        add_game(games, "BETA", "B Beta");
        add_game(games, "ALPH", "E Alph");
    }

    GameTable games;
};

TEST_F(FolderIndexTest, AnswersAsTheTablesOwnSearchInEveryOrder) {
    const std::vector<const char*> names = {"alpha", "ALPHA", "Alpha", "alph", "ALP", "alphas",
                                            "beta",  "zork",  "ZORKS", "",     "AAA", "~"};
    // The record order first, then two sort orders.
    for (int order : {-1, int{SORT_TITLE}, int{SORT_GENRE}}) {
        SCOPED_TRACE(order);
        if (order >= 0) games.sort_games(static_cast<SortOrder>(order));
        FolderIndex folders(games);
        folders.build();
        for (const char* name : names) {
            SCOPED_TRACE(name);
            EXPECT_EQ(folders.find(name), games.find_folder(name));
        }
    }
}

TEST_F(FolderIndexTest, FindsTheFirstOfFoldersEqualWithoutCase) {
    FolderIndex folders(games);
    folders.build();
    EXPECT_EQ(folders.find("Alpha"), 1);  // record order: "alpha" comes first
    games.sort_games(SORT_TITLE);         // "C ALPHA" before "D alpha"
    folders.build();
    EXPECT_EQ(folders.find("Alpha"), 2);
    EXPECT_EQ(folders.find("alph"), 4);
    EXPECT_EQ(folders.find("ALP"), -1);
}

TEST_F(FolderIndexTest, AnEmptyTableFindsNothing) {
    games.reset();
    FolderIndex folders(games);
    folders.build();
    EXPECT_EQ(folders.find("ZORK"), -1);
    EXPECT_EQ(folders.find(""), -1);
}

TEST_F(FolderIndexTest, WithoutBuildingItSearchesTheTable) {
    FolderIndex folders(games);
    EXPECT_EQ(folders.find("beta"), 3);
    EXPECT_EQ(folders.find("GAMMA"), -1);
}

}  // namespace
