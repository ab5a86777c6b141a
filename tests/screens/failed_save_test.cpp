// State the menu saves on a user's key, on a drive that refuses the save: one beep,
// and what the screen shows is what the file holds.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/KeyCodes.h"
#include "tests/screens/LauncherRig.h"
#include "tests/support/FullTmpfs.h"

namespace {

constexpr uint16_t F6_KEY = key::extended(0x40);
const char OLD_FAVORITES[] = "SPACEWAR\r\n";

struct FavoriteCase {
    const char* name;
    std::function<void(FailingFileSystem&)> fault;
    const char* folder;                    // the game F6 is pressed on
    std::initializer_list<uint16_t> keys;  // after the game was selected
};

TEST(FailedSave, AFavoriteMarkThatCannotBeSavedIsTakenBackWithABeep) {
    const FavoriteCase cases[] = {
        {"marking on a full drive, in the list",
         [](FailingFileSystem& f) { f.disk_space = 0; },
         "ROCKET",
         {F6_KEY}},
        {"marking on a full drive, on the game page",
         [](FailingFileSystem& f) { f.disk_space = 0; },
         "ROCKET",
         {key::ENTER, F6_KEY}},
        {"unmarking where no file can be made, in the list",
         [](FailingFileSystem& f) { f.fail_create_of = "ZALTOFAV"; },
         "SPACEWAR",
         {F6_KEY}},
        {"unmarking where no file can be made, on the game page",
         [](FailingFileSystem& f) { f.fail_create_of = "ZALTOFAV"; },
         "SPACEWAR",
         {key::ENTER, F6_KEY}},
    };
    for (const FavoriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherRig rig;
        rig.put("ZALTO/ZALTO.FAV", OLD_FAVORITES);
        Application& app = rig.start();
        rig.select(c.folder);
        const bool was_favorite = is_favorite(*app.games.record_at(rig.game(c.folder)));
        c.fault(rig.faults());
        rig.input.keyboard.keys(c.keys);
        EXPECT_EQ(app.menu.run(), QUIT);  // the keys run out: Esc, and Esc again on a page
        EXPECT_EQ(rig.bell.beeps, 1);
        EXPECT_EQ(is_favorite(*app.games.record_at(rig.game(c.folder))), was_favorite);
        EXPECT_EQ(rig.get("ZALTO/ZALTO.FAV"), OLD_FAVORITES);
        // The list as it was drawn last: SPACEWAR (row 5) starred, ROCKET (row 4) not.
        EXPECT_EQ(rig.screen.char_at(4, 79), ' ');
        EXPECT_EQ(rig.screen.char_at(5, 79), '*');
    }
}

TEST(FailedSave, OnARealFullDriveAMarkIsTakenBackAndALostViewIsToldAfterTheMenu) {
    LauncherRig rig;
    // C:\ZALTO on a small tmpfs, filled up.
    FullTmpfs home(rig.host("ZALTO"), "64k", "FILLER");
    if (!home.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    rig.put("ZALTO/ZALTO.FAV", OLD_FAVORITES);
    home.fill();
    Application& app = rig.start();
    rig.select("ROCKET");
    rig.input.keyboard.keys({F6_KEY});
    EXPECT_EQ(app.menu.run(), QUIT);
    EXPECT_EQ(rig.bell.beeps, 1);
    EXPECT_FALSE(is_favorite(*app.games.record_at(rig.game("ROCKET"))));
    EXPECT_EQ(rig.get("ZALTO/ZALTO.FAV"), OLD_FAVORITES);
    EXPECT_EQ(rig.listing("ZALTO"), "FILLER ZALTO.FAV");

    LauncherRig leaving;
    FullTmpfs full(leaving.host("ZALTO"), "64k", "FILLER");
    ASSERT_TRUE(full.mounted());
    full.fill();
    EXPECT_EQ(leaving.run(), 1);
    EXPECT_EQ(leaving.bell.beeps, 1);
    EXPECT_FALSE(leaving.has("ZALTO/ZALTO.SEL"));
    EXPECT_EQ(leaving.text_out.written,
              "C:\\ZALTO\\ZALTO.SEL could not be saved: the next menu starts without this view.\n");
}

TEST(FailedSave, APlayWhoseStatisticsCannotBeSavedRunsUncountedWithABeep) {
    LauncherRig rig;
    rig.put("ZALTO/ZALTO.STA", "");
    Application& app = rig.start();
    rig.select("ROCKET");
    rig.faults().fail_create_of = "ZALTOSTA";
    rig.input.keyboard.keys({key::CTRL_ENTER});
    EXPECT_EQ(app.menu.run(), LAUNCH);
    EXPECT_EQ(rig.bell.beeps, 1);
    EXPECT_TRUE(rig.has("ZALTO/ZALTORUN.BAT"));
    EXPECT_EQ(app.games.record_at(rig.game("ROCKET"))->play_count, 0);
    EXPECT_EQ(rig.get("ZALTO/ZALTO.STA"), "");
}

TEST(FailedSave, AViewThatCannotBeSavedOnLeavingBeeps) {
    LauncherRig rig;
    rig.faults().fail_create_of = "ZALTOSEL";
    EXPECT_EQ(rig.run(), 1);  // Esc when the keys run out
    EXPECT_EQ(rig.bell.beeps, 1);
    EXPECT_FALSE(rig.has("ZALTO/ZALTO.SEL"));
}

TEST(FailedSave, SavesThatWorkMakeNoSound) {
    LauncherRig rig;
    rig.start();
    rig.select("ROCKET");
    rig.input.keyboard.keys({F6_KEY, key::ENTER, F6_KEY, key::ESC, F6_KEY});
    EXPECT_EQ(rig.app().menu.run(), QUIT);
    EXPECT_EQ(rig.bell.beeps, 0);
    EXPECT_EQ(rig.get("ZALTO/ZALTO.FAV"), "ROCKET\r\n");
}

}  // namespace
