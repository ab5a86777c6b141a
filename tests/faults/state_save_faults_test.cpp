// Saving ZALTO.FAV, ZALTO.SEL, ZALTO.STA and ZALTORUN.BAT while one call of the disk
// fails, for every call in turn: each file holds its old content or its complete new
// one, a save reports success only when the new content is in place, and a launch
// whose batch file failed counts no play.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "launcher/catalogue/GameScanner.h"
#include "launcher/catalogue/GameTable.h"
#include "launcher/catalogue/StatusBox.h"
#include "launcher/state/Favorites.h"
#include "launcher/state/FileLister.h"
#include "launcher/state/GameActions.h"
#include "launcher/state/RunBatch.h"
#include "launcher/state/SelectionStore.h"
#include "launcher/state/Statistics.h"
#include "tests/faults/EveryFault.h"
#include "tests/support/GameFixtures.h"
#include "tests/support/LauncherDrive.h"
#include "tests/support/RecordingBell.h"
#include "tests/support/ScriptedInput.h"

namespace {

// A launcher with three scanned games on an emptied disk. The constructor clears the drive, so a
// test has to put its state files there after building this. Only a reference to the drive is
// kept, so the drive must outlive the launcher.
struct Launcher {
    explicit Launcher(LauncherDrive& disk) : disk(disk) {
        disk.clear();
        for (const char* game : {"ROCKET", "CAVES", "ZORK"}) {
            disk.make_folder(std::string("COLLECT/") + game);
            disk.put(std::string("COLLECT/") + game + "/METADATA.INI",
                     std::string("NAME=") + game + "\r\nRUN=" + game + ".EXE\r\n");
            // An empty file is enough here: the RUN entry names a program that exists, and nothing
            // in these tests runs it.
            disk.put(std::string("COLLECT/") + game + "/" + game + ".EXE", "");
        }
        // A constructor cannot use ASSERT, which returns from the function, so a failure here is
        // recorded and the setup goes on.
        EXPECT_TRUE(games.init());
        QuietStatus status;
        // The scan uses the sound file system, so the injected faults fall on the state files' own
        // calls and not on the setup.
        GameScanner scanner(disk.files(), disk.paths);
        scanner.load(games, status);
        EXPECT_EQ(games.count(), 3);
        // The titles equal the folder names, so the order is CAVES, ROCKET, ZORK.
        games.sort_games(SORT_TITLE);
    }
    // The result is dereferenced unchecked, so folder must be one of the three games added above.
    GameRecord& game(const char* folder) { return *games.record_at(games.find_folder(folder)); }

    LauncherDrive& disk;
    GameTable games;
};

// The old content, or none.
struct Before {
    // When exists is false, bytes must be empty, because expect_old_or_new compares it with what
    // the drive returns for the missing file.
    bool exists;
    std::string bytes;
};

// Ties the save's own report to the disk: success requires the complete new content, and failure
// requires the old state exactly. New content under a reported failure is therefore an error too.
// Existence is checked apart from the bytes, so a missing file does not pass for an empty one.
void expect_old_or_new(const LauncherDrive& disk, const char* file, const Before& before,
                       const std::string& after, bool reported) {
    bool has = disk.has(std::string("ZALTO/") + file);
    std::string now = disk.get(std::string("ZALTO/") + file);
    if (reported) {
        EXPECT_TRUE(has && now == after) << file << " reported saved";
        return;
    }
    EXPECT_EQ(has, before.exists) << file;
    EXPECT_EQ(now, before.bytes) << file << " is as it was";
}

// Builds the 17 bytes of one ZALTO.STA record: the folder padded with nuls to 13, then count and
// date, low byte first. ROCKET with 4 and 0x2001 becomes the name, seven nuls and 04 00 01 20.
std::string stat_record(const char* folder, uint16_t count, uint16_t date) {
    std::string record(folder);
    record.resize(13, '\0');
    record += static_cast<char>(count & 0xFF);
    record += static_cast<char>(count >> 8);
    record += static_cast<char>(date & 0xFF);
    record += static_cast<char>(date >> 8);
    return record;
}

}  // namespace

TEST(StateSaveFaults, FavoritesHoldTheOldOrTheNewListAfterEveryFailedCall) {
    LauncherDrive disk;
    // GONE is not among the scanned games, so a successful save drops it: ROCKET and GONE become
    // ROCKET and ZORK. Without an old file, ZORK stands alone.
    for (const Before& before : {Before{true, "ROCKET\r\nGONE\r\n"}, Before{false, ""}}) {
        int injected =
            for_every_fault(disk.files(), [&](FailingFileSystem& failing, const Fault& fault) {
                SCOPED_TRACE(fault.describe());
                Launcher launcher(disk);
                if (before.exists) disk.put("ZALTO/ZALTO.FAV", before.bytes);
                Favorites favorites(failing, disk.paths);
                // The load runs on the failing file system too. If the fault falls here, a save
                // that still reports success has to contain ROCKET all the same.
                favorites.load(launcher.games);
                launcher.game("ZORK").flags |= GameRecord::FAVORITE;
                bool saved = favorites.save(launcher.games);
                std::string after = before.exists ? "ROCKET\r\nZORK\r\n" : "ZORK\r\n";
                expect_old_or_new(disk, "ZALTO.FAV", before, after, saved);
                // Unlike METADATA.$$$ in the metadata test, this temporary file must be gone after
                // a failed save as well.
                EXPECT_EQ(disk.has("ZALTO/ZALTOFAV.$$$"), false);
            });
        EXPECT_GE(injected, 5);
    }
}

TEST(StateSaveFaults, SelectionHoldsTheOldOrTheNewViewAfterEveryFailedCall) {
    LauncherDrive disk;
    ViewSettings old_view;
    old_view.sort_order = SORT_YEAR;
    uint8_t old_bytes[SelectionStore::FILE_SIZE];
    encode_selection(old_view, old_bytes);
    // The length is passed explicitly because the encoded view is binary and may contain nul
    // bytes.
    Before before{true, std::string(reinterpret_cast<char*>(old_bytes), sizeof old_bytes)};
    ViewSettings new_view;
    // The new view differs from the old one in folder, filter and sort order, so the bytes show
    // which of the two is on the disk.
    std::strcpy(new_view.selected_folder, "CAVES");
    new_view.criteria.favorites_only = 1;
    uint8_t new_bytes[SelectionStore::FILE_SIZE];
    encode_selection(new_view, new_bytes);
    const std::string after(reinterpret_cast<char*>(new_bytes), sizeof new_bytes);

    int injected =
        for_every_fault(disk.files(), [&](FailingFileSystem& failing, const Fault& fault) {
            SCOPED_TRACE(fault.describe());
            disk.clear();
            disk.put("ZALTO/ZALTO.SEL", before.bytes);
            SelectionStore store(failing, disk.paths);
            bool saved = store.save(new_view);
            expect_old_or_new(disk, "ZALTO.SEL", before, after, saved);
            // Read back through the sound file system, so whichever version survived must also be
            // accepted by the launcher's own loader.
            ViewSettings loaded;
            EXPECT_TRUE(SelectionStore(disk.files(), disk.paths).load(loaded))
                << "always a valid file";
        });
    EXPECT_GE(injected, 5);
}

TEST(StateSaveFaults, APlayCountsOnlyWhenItsBatchFileIsCompleteAndKeepsTheStatistics) {
    LauncherDrive disk;
    // A packed DOS date: years since 1980 from bit 9, month from bit 5, day below. 16, 3 and 7
    // give 0x2067, which is 7 March 1996.
    const uint16_t march_7 = static_cast<uint16_t>((16 << 9) | (3 << 5) | 7);
    // AWAY has no game in the table; its record must still survive a save unchanged.
    const Before old_stats{true, stat_record("ROCKET", 4, 0x2001) + stat_record("AWAY", 9, 0x2002)};
    std::string batch;
    {
        // A play without faults supplies the expected batch file, so the test does not spell out
        // its text.
        Launcher clean(disk);
        disk.put("ZALTO/ZALTO.STA", old_stats.bytes);
        RunBatch run_batch(disk.files(), disk.paths);
        Statistics statistics(disk.files(), disk.paths);
        statistics.load(clean.games);
        FileLister lister(disk.files(), disk.paths);
        ScriptedClock clock;
        clock.date = march_7;
        ViewSettings settings;
        RecordingBell bell;
        GameActions actions(clean.games, settings, disk.paths, run_batch, statistics, lister, clock,
                            bell);
        ASSERT_EQ(actions.play(clean.games.find_folder("ROCKET")), PlayResult::LAUNCHED);
        batch = disk.get("ZALTO/ZALTORUN.BAT");
        // An empty reference would let a missing or empty batch file pass the comparisons below,
        // so the test stops here.
        ASSERT_FALSE(batch.empty());
    }
    // One play raises ROCKET's count from 4 to 5 and sets its date; the order of the records
    // stays.
    const std::string new_stats =
        stat_record("ROCKET", 5, march_7) + stat_record("AWAY", 9, 0x2002);

    int injected = for_every_fault(disk.files(), [&](FailingFileSystem& failing,
                                                     const Fault& fault) {
        SCOPED_TRACE(fault.describe());
        Launcher launcher(disk);
        disk.put("ZALTO/ZALTO.STA", old_stats.bytes);
        // The batch file, the statistics and the lister share one failing file system, so the
        // single fault can strike any of them within the same play.
        RunBatch run_batch(failing, disk.paths);
        Statistics statistics(failing, disk.paths);
        statistics.load(launcher.games);
        FileLister lister(failing, disk.paths);
        ScriptedClock clock;
        clock.date = march_7;
        ViewSettings settings;
        RecordingBell bell;
        GameActions actions(launcher.games, settings, disk.paths, run_batch, statistics, lister,
                            clock, bell);
        PlayResult result = actions.play(launcher.games.find_folder("ROCKET"));
        const GameRecord& rocket = launcher.game("ROCKET");
        if (result == PlayResult::LAUNCHED) {
            EXPECT_EQ(disk.get("ZALTO/ZALTORUN.BAT"), batch);
            EXPECT_STREQ(settings.recent.entries[0], "ROCKET");
            // The statistics may have failed on their own: old or new, never half; an
            // uncounted play is taken back with a beep.
            std::string stats = disk.get("ZALTO/ZALTO.STA");
            EXPECT_TRUE(stats == old_stats.bytes || stats == new_stats);
            // The disk decides whether the play counted, and the record in memory and the bell
            // must agree with it: 5 plays, the new date and no beep, or 4 plays, the old date and
            // one beep.
            const bool counted = stats == new_stats;
            EXPECT_EQ(rocket.play_count, counted ? 5 : 4);
            EXPECT_EQ(rocket.last_played, counted ? march_7 : 0x2001);
            EXPECT_EQ(bell.beeps, counted ? 0 : 1);
        } else {
            ASSERT_EQ(result, PlayResult::WRITE_FAILED);
            // A missing batch file passes and so does a complete one; a file with any other
            // content fails.
            EXPECT_FALSE(disk.has("ZALTO/ZALTORUN.BAT") && disk.get("ZALTO/ZALTORUN.BAT") != batch)
                << "no half batch file for the wrapper";
            EXPECT_EQ(rocket.play_count, 4);
            EXPECT_EQ(bell.beeps, 0);  // the caller beeps for a launch that did not happen
            // A launch that failed must leave no trace: the recent list stays empty and the
            // statistics file keeps its old bytes.
            EXPECT_EQ(settings.recent.entries[0][0], '\0');
            EXPECT_EQ(disk.get("ZALTO/ZALTO.STA"), old_stats.bytes);
        }
        EXPECT_FALSE(disk.has("ZALTO/ZALTOSTA.$$$"));
    });
    // Makes sure the faults reached well into the play and the loop did not pass for want of them.
    EXPECT_GT(injected, 8);
}
