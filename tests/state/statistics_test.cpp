/*
 * Checks how play counts and last-played dates travel between ZALTO.STA and the game table. A load
 * copies records into the games whose folders match and keeps the others; a save writes the played
 * games first and then the kept records. The records live in the Statistics object between the two
 * calls, so the tests load before they save. Expected files are compared byte for byte, which
 * fixes the order of the records as well as their content.
 */
#include <gtest/gtest.h>

#include <string>

#include "launcher/state/Statistics.h"
#include "tests/state/StateRecords.h"
#include "tests/support/FailingFileSystem.h"
#include "tests/support/LauncherDrive.h"

namespace {

constexpr uint16_t DAY1 = dos_date(1996, 3, 7);
constexpr uint16_t DAY2 = dos_date(2001, 12, 24);

class StatisticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(games.init());
        // The order of adding is the record order that a save follows. ABCDEFGH.IJK has 12
        // characters, the longest 8.3 name.
        for (const char* folder : {"TETRIS", "ROCKET", "ABCDEFGH.IJK"}) add_game(games, folder);
    }

    // The folder must be one that SetUp added, since the record is dereferenced without a check.
    const GameRecord& game(const char* folder) {
        return *games.record_at(games.find_folder(folder));
    }

    // Declared first because the initializer of statistics uses it, and members are built in the
    // order of declaration.
    LauncherDrive folder;
    GameTable games;
    Statistics statistics{folder.files(), folder.paths};
};

TEST_F(StatisticsTest, RecordsOfTheCatalogueGoIntoTheGames) {
    // The name given in lower case still has to reach the ROCKET game.
    folder.put("ZALTO/ZALTO.STA", stat_record("rocket", 12, DAY1) + stat_record("TETRIS", 3, DAY2));
    statistics.load(games);
    EXPECT_EQ(game("ROCKET").play_count, 12);
    EXPECT_EQ(game("ROCKET").last_played, DAY1);
    EXPECT_EQ(game("TETRIS").play_count, 3);
    EXPECT_EQ(game("TETRIS").last_played, DAY2);
    EXPECT_EQ(game("ABCDEFGH.IJK").play_count, 0);
}

TEST_F(StatisticsTest, TwoRecordsAndFiveStrayBytesGiveTwoRecords) {
    folder.put("ZALTO/ZALTO.STA", stat_record("GONE1", 1, DAY1) + stat_record("ROCKET", 2, DAY2) +
                                      "\x01\x02\x03\x04\x05");
    statistics.load(games);
    // Both records count here, the one that matched a game and the one that did not.
    EXPECT_EQ(statistics.buffered_records(), 2);
    EXPECT_EQ(game("ROCKET").play_count, 2);
    EXPECT_TRUE(statistics.save(games));
    // ROCKET moves ahead of GONE1 because games come first, and the five stray bytes are gone.
    EXPECT_EQ(folder.get("ZALTO/ZALTO.STA"),
              stat_record("ROCKET", 2, DAY2) + stat_record("GONE1", 1, DAY1));
}

TEST_F(StatisticsTest, ANameOfThirteenBytesMatchesItsFirstTwelve) {
    // Built by hand: 13 name bytes, 2 for the count and 2 for the date, with no room for a NUL
    // after the name.
    std::string record = "ABCDEFGH.IJKL" + le16(5) + le16(DAY1);
    folder.put("ZALTO/ZALTO.STA", record);
    statistics.load(games);
    EXPECT_EQ(game("ABCDEFGH.IJK").play_count, 5);
}

TEST_F(StatisticsTest, SaveWritesPlayedGamesInRecordOrderThenAbsentFoldersUnchanged) {
    std::string absent = stat_record("AWAY", 7, DAY2);
    // AWAY fills bytes 0 to 3 and its NUL is byte 4, so byte 10 is still inside the 13-byte name
    // field.
    absent[10] = 'x';  // bytes after the name's NUL are kept as they are
    folder.put("ZALTO/ZALTO.STA", stat_record("ROCKET", 4, DAY1) + absent);
    statistics.load(games);
    games.record_at(games.find_folder("ABCDEFGH.IJK"))->play_count = 1;
    games.record_at(games.find_folder("ABCDEFGH.IJK"))->last_played = DAY2;
    games.sort_games(SORT_TITLE);  // the sort order does not matter
    EXPECT_TRUE(statistics.save(games));
    // TETRIS has index 0 but was never played, so it gets no record; ROCKET and ABCDEFGH.IJK
    // follow by index.
    EXPECT_EQ(folder.get("ZALTO/ZALTO.STA"),
              stat_record("ROCKET", 4, DAY1) + stat_record("ABCDEFGH.IJK", 1, DAY2) + absent);
    EXPECT_EQ(folder.listing("ZALTO"), "ZALTO.STA");
}

TEST_F(StatisticsTest, EveryRecordOfALongFileIsReadAndWrittenBack) {
    std::string file;
    for (int i = 0; i < 2500; ++i) {
        // The only matching record comes after 1800 others, so the load has to look far into the
        // file to find it.
        if (i == 1800) file += stat_record("TETRIS", 9, DAY1);
        file += stat_record("AWAY" + std::to_string(i), static_cast<uint16_t>(i + 1), DAY2);
    }
    folder.put("ZALTO/ZALTO.STA", file);
    statistics.load(games);
    EXPECT_EQ(statistics.buffered_records(), 2501);
    EXPECT_EQ(game("TETRIS").play_count, 9);
    EXPECT_TRUE(statistics.save(games));
    // TETRIS moves to the front, while the 2500 others keep their order and their distinct counts
    // of 1 to 2500.
    std::string expected = stat_record("TETRIS", 9, DAY1);
    for (int i = 0; i < 2500; ++i) {
        expected += stat_record("AWAY" + std::to_string(i), static_cast<uint16_t>(i + 1), DAY2);
    }
    EXPECT_EQ(folder.get("ZALTO/ZALTO.STA"), expected);
}

TEST_F(StatisticsTest, AMissingFileGivesNoRecordsAndALoadStartsAfresh) {
    folder.put("ZALTO/ZALTO.STA", stat_record("AWAY", 1, DAY1));
    statistics.load(games);
    EXPECT_EQ(statistics.buffered_records(), 1);
    folder.put("ZALTO/ZALTO.STA", "");
    statistics.load(games);
    // The count drops from 1 to 0, so a load replaces the records of the one before instead of
    // adding to them.
    EXPECT_EQ(statistics.buffered_records(), 0);
    EXPECT_TRUE(statistics.save(games));
    EXPECT_EQ(folder.get("ZALTO/ZALTO.STA"), "");
}

TEST_F(StatisticsTest, AFailedSaveLeavesTheOldFile) {
    std::string old = stat_record("ROCKET", 4, DAY1) + stat_record("AWAY", 7, DAY2);
    folder.put("ZALTO/ZALTO.STA", old);
    FailingFileSystem failing(folder.files());
    Statistics store(failing, folder.paths);
    store.load(games);
    games.record_at(games.find_folder("ROCKET"))->play_count = 5;
    // Room for one 17-byte record and 3 bytes of the next, so the save breaks off partway. The
    // limit is set after the load.
    failing.disk_space = 20;
    EXPECT_FALSE(store.save(games));
    EXPECT_EQ(folder.get("ZALTO/ZALTO.STA"), old);
    EXPECT_EQ(folder.listing("ZALTO"), "ZALTO.STA");
    // Once the disk has room again, the next save writes everything.
    failing.disk_space = -1;
    // There is no new load in between: the count of 5 and the AWAY record must have survived the
    // failed save in memory.
    EXPECT_TRUE(store.save(games));
    EXPECT_EQ(folder.get("ZALTO/ZALTO.STA"),
              stat_record("ROCKET", 5, DAY1) + stat_record("AWAY", 7, DAY2));
}

}  // namespace
