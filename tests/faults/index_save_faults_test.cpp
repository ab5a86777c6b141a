// Writing ZALTO.IDX while one call of the disk fails, for every call in turn. The
// index is a cache: a failed write may cost a rescan, but the next start must never
// load a catalogue that differs from the game folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "launcher/catalogue/GameScanner.h"
#include "launcher/catalogue/GameTable.h"
#include "launcher/catalogue/StatusBox.h"
#include "tests/faults/EveryFault.h"
#include "tests/support/GameFixtures.h"
#include "tests/support/LauncherDrive.h"

namespace {

// Sixty games, so that the index takes several writes of the writer's buffer.
void make_games(const LauncherDrive& disk) {
    for (int i = 0; i < 60; ++i) {
        std::string folder = "COLLECT/GAME" + std::to_string(i);
        disk.make_folder(folder);
        if (i % 3 == 0) {
            disk.put(folder + "/NAME.TXT", "Game number " + std::to_string(i) + "\r\n");
        } else {
            disk.put(folder + "/METADATA.INI",
                     "NAME=Game " + std::to_string(i) + "\r\nGENRE=Action\r\nDESCRIPTION=" +
                         std::string(static_cast<size_t>(i) * 30, 'x') + "\r\n");
        }
    }
}

std::string describe(const GameTable& table) {
    std::string out;
    for (int16_t i = 0; i < table.count(); ++i) {
        const GameRecord& r = *table.record_at(i);
        out += std::string(r.folder) + "|" + r.title + "|" + std::to_string(r.flags) + "|" +
               std::to_string(r.meta_stamp.size) + "|" + std::to_string(r.name_stamp.size);
        for (int16_t n = 0; n < GAME_TEXT_COUNT; ++n) out += std::string("|") + game_text(r, n);
        out += "\n";
    }
    return out;
}

// The catalogue the next start shows, through a sound disk.
std::string next_start(LauncherDrive& disk) {
    GameTable table;
    EXPECT_TRUE(table.init());
    QuietStatus status;
    GameScanner scanner(disk.files(), disk.paths);
    scanner.load(table, status);
    return describe(table);
}

std::string scan_from_folders(LauncherDrive& disk) {
    disk.remove("ZALTO/ZALTO.IDX");
    return next_start(disk);
}

}  // namespace

TEST(IndexSaveFaults, AFailedIndexWriteNeverLoadsAsAnotherCatalogue) {
    LauncherDrive disk;
    make_games(disk);
    const std::string truth = scan_from_folders(disk);
    ASSERT_EQ(std::count(truth.begin(), truth.end(), '\n'), 60);

    int injected =
        for_every_fault(disk.files(), [&](FailingFileSystem& failing, const Fault& fault) {
            SCOPED_TRACE(fault.describe());
            disk.remove("ZALTO/ZALTO.IDX");
            GameTable table;
            ASSERT_TRUE(table.init());
            QuietStatus status;
            GameScanner scanner(failing, disk.paths);
            scanner.load(table, status);
            EXPECT_EQ(describe(table), truth) << "the scan itself shows every game";
            EXPECT_EQ(next_start(disk), truth);
        });
    EXPECT_GT(injected, 5);
}

TEST(IndexSaveFaults, AFailedRefreshWriteNeverLoadsTheOldTitle) {
    LauncherDrive disk;
    make_games(disk);
    scan_from_folders(disk);
    const std::string old_index = disk.get("ZALTO/ZALTO.IDX");
    disk.put("COLLECT/GAME1/METADATA.INI", "NAME=Renamed game\r\nGENRE=Puzzle\r\n");
    const std::string truth = next_start(disk);  // the changed game is not seen yet
    const std::string changed = scan_from_folders(disk);
    ASSERT_NE(truth, changed);

    int injected =
        for_every_fault(disk.files(), [&](FailingFileSystem& failing, const Fault& fault) {
            SCOPED_TRACE(fault.describe());
            disk.put("ZALTO/ZALTO.IDX", old_index);
            GameTable table;
            ASSERT_TRUE(table.init());
            QuietStatus status;
            GameScanner scanner(failing, disk.paths);
            scanner.load(table, status);
            int16_t game = table.find_folder("GAME1");
            ASSERT_GE(game, 0);
            EXPECT_TRUE(scanner.refresh(table, game));
            EXPECT_EQ(describe(table), changed);
            EXPECT_TRUE(disk.has("ZALTO/ZALTO.IDX")) << "the index is never missing";
            // The next start shows the renamed game, or the old index and its stale title
            // that refresh corrects again; never a shorter or damaged list.
            std::string next = next_start(disk);
            EXPECT_TRUE(next == changed || next == truth) << next;
        });
    EXPECT_GT(injected, 5);
}

// Where record n of an index begins: the header, then 33 + L + T bytes a record.
size_t record_offset(const std::string& index, int n) {
    size_t at = 69;
    for (int i = 0; i < n; ++i) {
        size_t title = static_cast<uint8_t>(index[at + 30]);
        size_t texts = static_cast<uint8_t>(index[at + 31 + title]) |
                       static_cast<size_t>(static_cast<uint8_t>(index[at + 32 + title])) << 8;
        at += 33 + title + texts;
    }
    return at;
}

TEST(IndexSaveFaults, ADiskFullAtARecordBoundaryLeavesNoIndexThatLoadsFewerGames) {
    LauncherDrive disk;
    make_games(disk);
    const std::string truth = scan_from_folders(disk);
    const std::string index = disk.get("ZALTO/ZALTO.IDX");
    for (int records : {1, 30, 59}) {
        SCOPED_TRACE(std::to_string(records) + " records fit on the disk");
        disk.remove("ZALTO/ZALTO.IDX");
        FailingFileSystem full(disk.files());
        full.disk_space = static_cast<int32_t>(record_offset(index, records));
        GameTable table;
        ASSERT_TRUE(table.init());
        QuietStatus status;
        GameScanner(full, disk.paths).load(table, status);
        EXPECT_EQ(next_start(disk), truth) << "the next start shows every game";
    }
}
