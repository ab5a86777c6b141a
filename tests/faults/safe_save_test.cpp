// The safe save on the host and on a file system without a replacing rename: the file
// takes the new content or keeps the old, a read-only file is left alone, and an old
// file that a stopped save left parked takes its name again before the next load.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "foundation/SafeSave.h"
#include "launcher/catalogue/GameTable.h"
#include "launcher/catalogue/IndexFile.h"
#include "tests/support/LauncherDrive.h"
#include "tests/support/NoReplaceFileSystem.h"

namespace {

const SafeSavePaths PATHS = {"C:\\ZALTO\\FILE.DAT", "C:\\ZALTO\\FILE.$$$", "C:\\ZALTO\\FILE.BAK"};

struct SaveCase {
    const char* what;
    const char* before;  // FILE.DAT, or null
    bool read_only;
    bool saved;
    const char* after;  // FILE.DAT afterwards
};

const SaveCase SAVE_CASES[] = {
    {"no file yet", nullptr, false, true, "new"},
    {"an old file", "old", false, true, "new"},
    {"a read-only old file", "old", true, false, "old"},
};

}  // namespace

TEST(SafeSave, TheFileTakesTheNewContentOrKeepsTheOldOnEveryFileSystem) {
    LauncherDrive disk;
    for (bool replacing : {true, false}) {
        for (const SaveCase& c : SAVE_CASES) {
            SCOPED_TRACE(std::string(c.what) + (replacing ? ", host" : ", no replacing rename"));
            disk.clear();
            if (c.before != nullptr) disk.put("ZALTO/FILE.DAT", c.before);
            if (c.read_only) disk.set_mode("ZALTO/FILE.DAT", 0444);
            NoReplaceFileSystem no_replace(disk.files());
            FileSystem& files = replacing ? static_cast<FileSystem&>(disk.files()) : no_replace;
            EXPECT_EQ(safe_save(files, PATHS, "new", 3), c.saved);
            EXPECT_EQ(disk.get("ZALTO/FILE.DAT"), c.after);
            EXPECT_EQ(disk.listing("ZALTO"), "FILE.DAT");
            disk.set_mode("ZALTO/FILE.DAT", 0644);
        }
    }
}

TEST(SafeSave, TheHostKeepsTheNameAnOldFileHasThere) {
    LauncherDrive disk;
    disk.put("ZALTO/file.dat", "old");
    EXPECT_TRUE(safe_save(disk.files(), PATHS, "new", 3));
    EXPECT_EQ(disk.listing("ZALTO"), "file.dat");
    EXPECT_EQ(disk.get("ZALTO/file.dat"), "new");
}

TEST(SafeSave, AParkedIndexIsTakenBackBeforeTheNextLoadAndALeftoverOneGoes) {
    LauncherDrive disk;
    disk.make_folder("COLLECT/ROCKET");
    char path[LauncherPaths::PATH_SIZE];
    disk.paths.data_file_path("ZALTO.IDX", path);
    GameTable games;
    ASSERT_TRUE(games.init());
    games.add_game("ROCKET");
    IndexFile(disk.files(), path, disk.paths.games_root).save_index(games);
    const std::string index = disk.get("ZALTO/ZALTO.IDX");

    // Stopped between the two renames of a file system that cannot rename over a file.
    disk.remove("ZALTO/ZALTO.IDX");
    disk.put("ZALTO/ZALTOIDX.BAK", index);
    GameTable loaded;
    ASSERT_TRUE(loaded.init());
    EXPECT_TRUE(IndexFile(disk.files(), path, disk.paths.games_root).load_index(loaded));
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(disk.listing("ZALTO"), "ZALTO.IDX");

    // With the index in place, a parked file is a leftover: the next save removes it.
    disk.put("ZALTO/ZALTOIDX.BAK", "stale");
    IndexFile(disk.files(), path, disk.paths.games_root).save_index(games);
    EXPECT_EQ(disk.get("ZALTO/ZALTO.IDX"), index);
    EXPECT_EQ(disk.listing("ZALTO"), "ZALTO.IDX");
}
