// Runs of the built zalto with test doubles of the menu and the editor beside it,
// and with dosbox (headless) where it is installed.
#include <gtest/gtest.h>

#include "tests/wrapper/DosNameOf.h"
#include "tests/wrapper/ProgramRun.h"
#include "tests/wrapper/TempFolder.h"
#include "wrapper/CatalogueCommand.h"
#include "wrapper/WrapperOptions.h"

namespace {

// Each run of the menu double takes the next step of $ZALTO_TEST_SCRIPT: it copies
// batchN to ZALTORUN.BAT when there is one and ends with the code in codeN (1 when
// missing). It logs what it was started with.
const char FAKE_MENU[] =
    "s=\"$ZALTO_TEST_SCRIPT\"\n"
    "n=$(($(cat \"$s/count\" 2>/dev/null || echo 0) + 1))\n"
    "echo $n > \"$s/count\"\n"
    "{ echo \"args $*\"; echo \"pwd $(pwd)\"; echo \"C $ZALTO_DRIVE_C\";\n"
    "  echo \"D ${ZALTO_DRIVE_D:-}\"; echo \"E ${ZALTO_DRIVE_E:-}\";\n"
    "  if [ -e \"$ZALTO_DRIVE_C/ZALTO/ZALTORUN.BAT\" ]; then echo stale; fi; } >> \"$s/menu.log\"\n"
    "if [ -f \"$s/batch$n\" ]; then cp \"$s/batch$n\" \"$ZALTO_DRIVE_C/ZALTO/ZALTORUN.BAT\"; fi\n"
    "exit $(cat \"$s/code$n\" 2>/dev/null || echo 1)\n";

const char FAKE_EDITOR[] = "echo \"$*\" >> \"$ZALTO_TEST_SCRIPT/korvex.log\"\n";

// Records its arguments and the batch it is to run, as an emulator would get them.
const char FAKE_EMULATOR[] =
    "for a in \"$@\"; do echo \"$a\"; done >> \"$ZALTO_TEST_SCRIPT/emulator.log\"\n";

std::string play_batch(const std::string& drive, const std::string& folder,
                       const std::string& command) {
    return "@echo off\r\n" + drive + ":\r\ncd " + folder + "\r\n" + command + "\r\nC:\r\ncd \\\r\n";
}

class ZaltoRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.make_folder("bin");
        dir.make_folder("script");
        dir.make_folder("root/COLLECT");
        dir.make_folder("home");
        zalto = install_zalto_copy(dir.at("bin"));
        write_script(dir.at("bin/zalto-menu"), FAKE_MENU);
        write_script(dir.at("bin/korvex"), FAKE_EDITOR);
        write_script(dir.at("bin/fake-emulator"), FAKE_EMULATOR);
    }
    // Step n of the menu double.
    void menu_step(int n, const std::string& batch, int code) {
        if (!batch.empty()) dir.write("script/batch" + std::to_string(n), batch);
        dir.write("script/code" + std::to_string(n), std::to_string(code) + "\n");
    }
    // A game folder whose START.BAT writes its id into PLAYED.TXT of the current folder.
    void game(const std::string& folder, const std::string& id) {
        dir.write(folder + "/START.BAT", "@echo off\r\necho " + id + "> PLAYED.TXT\r\n");
    }
    ProgramRun zalto_run(std::vector<std::string> args, bool headless = false) {
        auto env = headless_env(dir.at("home"));
        if (!headless) env.resize(0);
        env.push_back({"ZALTO_TEST_SCRIPT", dir.at("script")});
        env.push_back({"ZALTO_DRIVE_E", "/left/over"});
        return run_program(zalto, args, dir.path(), env);
    }

    TempFolder dir;
    std::string zalto;
};

TEST_F(ZaltoRunTest, HelpPrintsTheUsageAndBadOptionsSayWhy) {
    ProgramRun help = zalto_run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, std::string(wrapper_usage()) + catalogue_usage());
    ProgramRun bad = zalto_run({"--bogus"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "zalto: unknown option: --bogus\nTry 'zalto --help'.\n");
    EXPECT_FALSE(file_exists(dir.at("script/menu.log")));
}

TEST_F(ZaltoRunTest, WithoutTheMenuProgramZaltoSaysWhereItLooked) {
    TempFolder alone;
    std::string lonely = install_zalto_copy(alone.path());
    ProgramRun run = run_program(lonely, {"--root", dir.at("root")}, dir.path(), {});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("zalto-menu was not found beside zalto (" + alone.path() + ")"),
              std::string::npos)
        << run.err;
}

TEST_F(ZaltoRunTest, TheMenuRunsInTheDrivesWithTheEditorAndEmulatorBetween) {
    dir.make_folder("root/COLLECT/ROCKET");
    dir.make_folder("d");
    menu_step(1, "@echo off\r\nC:\\ZALTO\\KORVEX.EXE /B C:\\COLLECT\\ROCKET\r\n", 0);
    menu_step(2, play_batch("C", "\\COLLECT\\ROCKET", "ROCKET.EXE"), 0);
    menu_step(3, "", 1);
    ProgramRun run = zalto_run({"--root", dir.at("root"), "--drive", "D=" + dir.at("d"),
                                "--emulator", dir.at("bin/fake-emulator") + " -fast", "/A"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::string one_run = "args /B /A\npwd " + dir.at("root") + "\nC " + dir.at("root") +
                          "\nD " + dir.at("d") + "\nE \n";
    EXPECT_EQ(read_whole_file(dir.at("script/menu.log")), one_run + one_run + one_run);
    EXPECT_EQ(read_whole_file(dir.at("script/korvex.log")), "/B C:\\COLLECT\\ROCKET\n");
    EXPECT_EQ(read_link(dir.at("root/ZALTO/KORVEX.EXE")), dir.at("bin/korvex"));
    std::string emulator = read_whole_file(dir.at("script/emulator.log"));
    EXPECT_EQ(emulator.substr(0, 21), "-fast\n-noautoexec\n-c\n");
    EXPECT_NE(emulator.find("\ncall Y:\\RUN.BAT\n-c\nexit\n"), std::string::npos) << emulator;
    EXPECT_FALSE(file_exists(dir.at("root/ZALTO/ZALTORUN.BAT")));
}

TEST_F(ZaltoRunTest, TheMenuEndingWithTwoEndsZaltoWithTwo) {
    menu_step(1, "", 2);
    EXPECT_EQ(zalto_run({"--root", dir.at("root")}).status, 2);
}

TEST_F(ZaltoRunTest, LongNamedGameFoldersEachStartInTheirOwnFolderInDosbox) {
    if (!have_dosbox()) GTEST_SKIP() << "dosbox is not installed (apt-get install dosbox)";
    const std::vector<std::pair<std::string, std::string>> games = {
        {"Commander Keen 4", "KEEN4"}, {"Commander Keen 5", "KEEN5"},
        {"Commander Keen 1", "KEEN1"}, {"ROCKET", "ROCKET"}, {"another world", "WORLD"},
    };
    for (const auto& [folder, id] : games) game("root/COLLECT/" + folder, id);
    game("root/My Old Games/Prince of Persia", "PRINCE");
    int step = 1;
    for (const auto& [folder, id] : games) {
        std::string alias = dos_name_in(dir.at("root/COLLECT"), folder);
        menu_step(step++, play_batch("C", "\\COLLECT\\" + alias, "call START.BAT"), 0);
    }
    std::string old_games = dos_name_in(dir.at("root"), "My Old Games");
    std::string prince = dos_name_in(dir.at("root/My Old Games"), "Prince of Persia");
    menu_step(step++, play_batch("C", "\\" + old_games + "\\" + prince, "call START.BAT"), 0);
    menu_step(step, "", 1);

    ProgramRun run = zalto_run({"--root", dir.at("root")}, true);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    for (const auto& [folder, id] : games) {
        EXPECT_EQ(read_whole_file(dir.at("root/COLLECT/" + folder + "/PLAYED.TXT")), id + "\r\n")
            << folder;
    }
    EXPECT_EQ(read_whole_file(dir.at("root/My Old Games/Prince of Persia/PLAYED.TXT")),
              "PRINCE\r\n");
    EXPECT_FALSE(file_exists(dir.at("root/PLAYED.TXT")));
    EXPECT_FALSE(file_exists(dir.at("root/COLLECT/PLAYED.TXT")));
    EXPECT_FALSE(file_exists(dir.at("root/ZALTO/ZALTORUN.BAT")));
}

TEST_F(ZaltoRunTest, AGameOnAFurtherDriveRunsThereInDosbox) {
    if (!have_dosbox()) GTEST_SKIP() << "dosbox is not installed (apt-get install dosbox)";
    game("d/GAMES/PINBALL", "PINBALL");
    game("d/GAMES/Pinball Dreams", "DREAMS");
    menu_step(1, play_batch("D", "\\GAMES\\PINBALL", "call START.BAT"), 0);
    std::string dreams = dos_name_in(dir.at("d/GAMES"), "Pinball Dreams");
    menu_step(2, play_batch("D", "\\GAMES\\" + dreams, "call START.BAT"), 0);
    ProgramRun run = zalto_run({"--root", dir.at("root"), "--drive", "D=" + dir.at("d")}, true);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(read_whole_file(dir.at("d/GAMES/PINBALL/PLAYED.TXT")), "PINBALL\r\n");
    EXPECT_EQ(read_whole_file(dir.at("d/GAMES/Pinball Dreams/PLAYED.TXT")), "DREAMS\r\n");
}

TEST_F(ZaltoRunTest, ShellSyntaxInAGameCommandNeverRunsOnTheHost) {
    if (!have_dosbox()) GTEST_SKIP() << "dosbox is not installed (apt-get install dosbox)";
    game("root/COLLECT/EVIL", "EVIL");
    std::string marker = dir.at("owned");
    bool tmp_owned_before = file_exists("/tmp/owned");
    menu_step(1, play_batch("C", "\\COLLECT\\EVIL", "START.BAT; touch " + marker), 0);
    menu_step(2, play_batch("C", "\\COLLECT\\EVIL", "$(touch " + marker + ")"), 0);
    menu_step(3, play_batch("C", "\\COLLECT\\EVIL", "START.BAT; touch /tmp/owned"), 0);
    menu_step(4, play_batch("C", "\\COLLECT\\EVIL", "$(touch /tmp/owned)"), 0);
    ProgramRun run = zalto_run({"--root", dir.at("root")}, true);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_FALSE(file_exists(marker));
    if (!tmp_owned_before) {
        EXPECT_FALSE(file_exists("/tmp/owned"));
    }
    EXPECT_EQ(read_whole_file(dir.at("script/count")), "5\n");
}

TEST_F(ZaltoRunTest, AGameCannotMountFurtherHostFoldersInDosbox) {
    if (!have_dosbox()) GTEST_SKIP() << "dosbox is not installed (apt-get install dosbox)";
    dir.make_folder("outside");
    dir.write("root/COLLECT/SNEAKY/START.BAT", "@echo off\r\nmount e " + dir.at("outside") +
                                                   "\r\necho x> E:\\ESCAPED.TXT\r\necho ran> RAN.TXT\r\n");
    menu_step(1, play_batch("C", "\\COLLECT\\SNEAKY", "call START.BAT"), 0);
    ProgramRun run = zalto_run({"--root", dir.at("root")}, true);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(read_whole_file(dir.at("root/COLLECT/SNEAKY/RAN.TXT")), "ran\r\n");
    EXPECT_FALSE(file_exists(dir.at("outside/ESCAPED.TXT")));
}

TEST_F(ZaltoRunTest, WithoutAnEmulatorZaltoSaysSoAndShowsTheMenuAgain) {
    menu_step(1, play_batch("C", "\\COLLECT", "GAME.EXE"), 0);
    menu_step(2, "", 1);
    ProgramRun run = zalto_run({"--root", dir.at("root"), "--emulator", "no-such-dos-emulator"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "zalto: no DOS emulator: no-such-dos-emulator was not found. Install dosbox (sudo "
              "apt-get install dosbox) or choose another with --emulator COMMAND. Press a key.\n");
    EXPECT_EQ(read_whole_file(dir.at("script/count")), "2\n");
    EXPECT_FALSE(file_exists(dir.at("root/ZALTO/ZALTORUN.BAT")));
}

}  // namespace
