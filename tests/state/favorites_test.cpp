/*
 * Checks how Favorites reads folder names from ZALTO.FAV into flags in the game table and writes
 * them back. Loading only adds marks to games the table knows, and saving writes the marked games
 * in table order. The tests prepare and inspect the file directly on the host, so they see its
 * exact bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/state/Favorites.h"
#include "tests/state/StateRecords.h"
#include "tests/support/FailingFileSystem.h"
#include "tests/support/LauncherDrive.h"

namespace {

class FavoritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(games.init());
        for (const char* folder : {"TETRIS", "ROCKET", "SPACEWAR", "ABCDEFGH.IJK"}) {
            add_game(games, folder);
        }
    }

    // Names come in table order, not file order: a file with ROCKET before TETRIS still gives
    // "TETRIS ROCKET".
    std::string marked() {
        std::string names;
        for (int16_t i = 0; i < games.count(); ++i) {
            if (is_favorite(*games.record_at(i)))
                names += std::string(names.empty() ? "" : " ") + games.record_at(i)->folder;
        }
        return names;
    }

    // The folder must be in the table, as the search result is used as an index without a check.
    void mark(const char* folder) {
        games.record_at(games.find_folder(folder))->flags |= GameRecord::FAVORITE;
    }

    LauncherDrive folder;
    GameTable games;
    Favorites favorites{folder.files(), folder.paths};
};

TEST_F(FavoritesTest, EveryWayOfSeparatingNamesMarksTheSameGames) {
    struct Case {
        const char* name;
        std::string file;
        const char* expected;
    };
    // The 24-character run is cut to SPACEWARSPAC, which is no game, and its rest is not read as
    // another name. After 509 spaces, the first 512 bytes end with SPA and CEWAR follows in the
    // next chunk. The Ctrl-Z case gives its length, 14, because the string would otherwise stop
    // before the NUL.
    const std::vector<Case> cases = {
        {"canonical", "ROCKET\r\nTETRIS\r\n", "TETRIS ROCKET"},
        {"lower case", "rocket\r\ntetris\r\n", "TETRIS ROCKET"},
        {"tabs", "ROCKET\tTETRIS", "TETRIS ROCKET"},
        {"spaces and blank lines", "   ROCKET   \r\n\r\n\n\n  TETRIS  ", "TETRIS ROCKET"},
        {"no final line break", "ROCKET\r\nTETRIS", "TETRIS ROCKET"},
        {"LF only", "ROCKET\nTETRIS\n", "TETRIS ROCKET"},
        {"Ctrl-Z and NUL", std::string("ROCKET\x1aTETRIS\0", 14), "TETRIS ROCKET"},
        {"unknown names are skipped", "NOSUCH\r\nROCKET\r\n", "ROCKET"},
        {"13 characters use their first 12", "abcdefgh.ijkl\r\n", "ABCDEFGH.IJK"},
        {"a long run counts once", "SPACEWARSPACEWARSPACEWAR TETRIS", "TETRIS"},
        {"a name across a 512-byte chunk", std::string(509, ' ') + "SPACEWAR\r\n", "SPACEWAR"},
        {"empty file", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading never clears a mark, so those of the case before must be removed by hand.
        for (int16_t i = 0; i < games.count(); ++i) games.record_at(i)->flags = 0;
        folder.put("ZALTO/ZALTO.FAV", c.file);
        favorites.load(games);
        EXPECT_EQ(marked(), c.expected);
    }
}

TEST_F(FavoritesTest, MissingFileMarksNothingAndLoadNeverClearsAMark) {
    mark("SPACEWAR");
    favorites.load(games);
    EXPECT_EQ(marked(), "SPACEWAR");
    folder.put("ZALTO/ZALTO.FAV", "ROCKET\r\n");
    favorites.load(games);
    EXPECT_EQ(marked(), "ROCKET SPACEWAR");
}

TEST_F(FavoritesTest, SaveWritesOneLinePerFavoriteInTheCurrentSortOrder) {
    mark("TETRIS");
    mark("ROCKET");
    games.sort_games(SORT_TITLE);
    EXPECT_TRUE(favorites.save(games));
    // TETRIS was added first; the sort by title puts ROCKET ahead of it, and the file follows.
    EXPECT_EQ(folder.get("ZALTO/ZALTO.FAV"), "ROCKET\r\nTETRIS\r\n");
    EXPECT_EQ(folder.listing("ZALTO"), "ZALTO.FAV");
}

TEST_F(FavoritesTest, NamesOfMissingGamesAreDroppedAtTheNextSave) {
    folder.put("ZALTO/ZALTO.FAV", "GONE\r\nrocket\r\n");
    favorites.load(games);
    EXPECT_TRUE(favorites.save(games));
    // The name is written as the table spells it, not as the old file did.
    EXPECT_EQ(folder.get("ZALTO/ZALTO.FAV"), "ROCKET\r\n");
}

TEST_F(FavoritesTest, NoFavoritesGiveAnEmptyFile) {
    folder.put("ZALTO/ZALTO.FAV", "ROCKET\r\n");
    EXPECT_TRUE(favorites.save(games));
    EXPECT_TRUE(folder.has("ZALTO/ZALTO.FAV"));
    EXPECT_EQ(folder.get("ZALTO/ZALTO.FAV"), "");
}

TEST_F(FavoritesTest, AFailedSaveLeavesTheOldFile) {
    folder.put("ZALTO/ZALTO.FAV", "ROCKET\r\nTETRIS\r\n");
    FailingFileSystem failing(folder.files());
    // The two lines need 10 + 14 = 24 bytes, so not even the first one fits. The old 16 bytes must
    // survive that, and no partial file may stay beside them.
    failing.disk_space = 9;
    Favorites store(failing, folder.paths);
    mark("SPACEWAR");
    mark("ABCDEFGH.IJK");
    EXPECT_FALSE(store.save(games));
    EXPECT_EQ(folder.get("ZALTO/ZALTO.FAV"), "ROCKET\r\nTETRIS\r\n");
    EXPECT_EQ(folder.listing("ZALTO"), "ZALTO.FAV");
}

}  // namespace
