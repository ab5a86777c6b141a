/*
 * Checks the DOS batch text that starts a game or the editor, and the command helpers that feed
 * it. paths_for builds drive and folder settings, write_play_batch or write_editor_batch turns
 * them into text, and the tests compare that text byte for byte or measure its longest form
 * against the buffer. The remaining tests cover how a command's first word is read and which
 * command a chosen file gets.
 */
#include "launcher/catalogue/RunBatchText.h"

#include <gtest/gtest.h>

#include <string>

#include "launcher/catalogue/GameTable.h"
#include "launcher/catalogue/LauncherPaths.h"
#include "tests/support/GameFixtures.h"

namespace {

LauncherPaths paths_for(const char* root, char drive, const char* start) {
    LauncherPaths paths;
    paths.games_drive = paths.start_drive = drive;
    std::strcpy(paths.start_folder, start);
    std::strcpy(paths.games_root, "\\COLLECT");
    // A given root replaces the games drive as well as the folder, so it has to come after the
    // defaults above: "d:\\old\\games\\" gives drive D and \OLD\GAMES, while the start drive stays
    // C.
    if (root != nullptr) paths.set_games_root(root);
    return paths;
}

std::string play_batch(const LauncherPaths& paths, const char* folder, const char* command) {
    char out[PLAY_BATCH_SIZE];
    int16_t length = write_play_batch(paths, folder, command, out);
    // A fatal ASSERT can't be used in a function that returns a value. The length doesn't count
    // the terminating zero.
    EXPECT_EQ(out[length], '\0');
    return std::string(out, static_cast<size_t>(length));
}

// Line ends are dropped from folder and command, so "GO\r\nformat c:" stays on one line. Percent
// signs are doubled in folders but not in the command, where %1 passes through. A .BAT is started
// with call, so that control comes back for the final cd.
TEST(PlayBatch, RunsTheCommandInTheGameFolderAndReturns) {
    struct Case {
        const char* root;
        const char* start;
        const char* folder;
        const char* command;
        std::string text;
    } cases[] = {
        {nullptr, "MENU", "SPACEWAR", "SPACEWAR.EXE -nosound",
         "@echo off\r\nC:\r\ncd \\COLLECT\\SPACEWAR\r\nSPACEWAR.EXE -nosound\r\nC:\r\ncd "
         "\\MENU\r\n"},
        {"C:\\", "MENU", "SPACEWAR", "SPACEWAR.EXE",
         "@echo off\r\nC:\r\ncd \\SPACEWAR\r\nSPACEWAR.EXE\r\nC:\r\ncd \\MENU\r\n"},
        {"d:\\old\\games\\", "", "ROCKET2", "START.BAT",
         "@echo off\r\nD:\r\ncd \\OLD\\GAMES\\ROCKET2\r\ncall START.BAT\r\nC:\r\ncd \\\r\n"},
        {nullptr, "MENU", "GAME", "",
         "@echo off\r\nC:\r\ncd \\COLLECT\\GAME\r\n\r\nC:\r\ncd \\MENU\r\n"},
        {nullptr, "MENU", "EVIL\r\nDEL", "GO\r\nformat c:",
         "@echo off\r\nC:\r\ncd \\COLLECT\\EVILDEL\r\nGOformat c:\r\nC:\r\ncd \\MENU\r\n"},
        {"C:\\A%B", "M%N", "100%", "GO.EXE %1",
         "@echo off\r\nC:\r\ncd \\A%%B\\100%%\r\nGO.EXE %1\r\nC:\r\ncd \\M%%N\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(play_batch(paths_for(c.root, 'C', c.start), c.folder, c.command), c.text)
            << c.command;
    }
}

// In the first case the command is cut: the other lines take 169 of the 297 characters, which
// leaves 128 for "call ", 121 of the command's 207 characters and the line end. In the second,
// doubling adds 61 + 12 + 65 = 138.
TEST(PlayBatch, LongestPiecesFitTheBuffer) {
    const struct {
        char fill;
        const char* folder;
        int16_t length;
    } cases[] = {{'R', "FOLDER12.345", 297}, {'%', "%%%%%%%%%%%%", PLAY_BATCH_SIZE - 1}};
    for (const auto& c : cases) {
        LauncherPaths paths = paths_for(nullptr, 'C', "");
        std::memset(paths.games_root, c.fill, 61);
        std::memset(paths.start_folder, c.fill, 65);
        std::string command = "GO.BAT " + std::string(200, 'c');
        char out[PLAY_BATCH_SIZE + 16];
        // The filler shows a write past the end: the byte at PLAY_BATCH_SIZE must still be 0x7F
        // afterwards.
        std::memset(out, 0x7F, sizeof out);
        int16_t length = write_play_batch(paths, c.folder, command.c_str(), out);
        EXPECT_EQ(length, c.length) << c.fill;
        EXPECT_EQ(out[PLAY_BATCH_SIZE], 0x7F) << c.fill;
    }
}

TEST(EditorBatch, StartsTheEditorWithTheGameFolder) {
    const struct {
        const char* root;
        const char* folder;
        const char* editor;
        const char* text;
    } cases[] = {
        {"D:\\OLD\\GAMES", "ROCKET2", "C:\\MENU\\KORVEX.EXE",
         "@echo off\r\nC:\\MENU\\KORVEX.EXE /B D:\\OLD\\GAMES\\ROCKET2\r\n"},
        {"D:\\5%", "100%", "C:\\M%\\KORVEX.EXE",
         "@echo off\r\nC:\\M%%\\KORVEX.EXE /B D:\\5%%\\100%%\r\n"},
    };
    for (const auto& c : cases) {
        char out[200];
        LauncherPaths paths = paths_for(c.root, 'C', "MENU");
        int16_t length = write_editor_batch(paths, c.folder, c.editor, out);
        EXPECT_EQ(std::string(out, static_cast<size_t>(length)), c.text);
    }
}

// Besides the editor's path, doubled to twice its size, the text needs 11 for the echo line, 4 for
// " /B ", 2 for the drive, 122 + 1 + 24 for the doubled folder path and 2 for the line end, 166 in
// all.
TEST(EditorBatch, LongestPiecesFitTheRoomGiven) {
    LauncherPaths paths = paths_for(nullptr, 'C', "");
    std::memset(paths.games_root, '%', 61);
    const std::string editor(LauncherPaths::PATH_SIZE - 1, '%');
    std::string out(EDITOR_BATCH_ROOM + 2 * editor.size() + 16, '\x7F');
    int16_t length = write_editor_batch(paths, "%%%%%%%%%%%%", editor.c_str(), &out[0]);
    EXPECT_EQ(length, EDITOR_BATCH_ROOM - 1 + 2 * static_cast<int16_t>(editor.size()));
    EXPECT_EQ(out[static_cast<size_t>(length) + 1], '\x7F');
}

// The first word alone counts, so "GO X.BAT" is no batch command, while "RUN.B" and "A.BIN" show
// that the extension needn't be exactly BAT.
TEST(IsBatchCommand, LooksAtTheFirstWordsExtension) {
    struct Case {
        const char* command;
        bool batch;
    } cases[] = {
        {"START.BAT", true}, {"start.bat -x", true}, {"START.EXE", false}, {"GO", false},
        {"GO X.BAT", false}, {"RUN.B", true},        {"", false},          {"A.BIN", true},
    };
    for (const Case& c : cases) EXPECT_EQ(is_batch_command(c.command), c.batch) << c.command;
}

// A blank or a tab ends the word. Neither side may be a mere prefix of the other, and a leading
// path isn't stripped.
TEST(FirstWordIs, ComparesTheWholeFirstWordWithoutCase) {
    struct Case {
        const char* command;
        const char* file;
        bool equal;
    } cases[] = {
        {"GAME.EXE /X", "game.exe", true}, {"GAME.EXE", "GAME.EX", false},
        {"GAME.EX", "GAME.EXE", false},    {"C:\\GAMES\\GAME.EXE", "GAME.EXE", false},
        {"", "GAME.EXE", false},           {"GAME.EXE\t-a", "GAME.EXE", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(first_word_is(c.command, c.file), c.equal) << c.command << " / " << c.file;
    }
}

// A file named by the run text gets that text plus the arguments; the setup file gets its own text
// without them. Other files run by name, with percent signs doubled here because write_play_batch
// leaves the command's percent signs alone.
TEST(Commands, RunAndSetupAndPlainFiles) {
    GameTable table;
    ASSERT_TRUE(table.init());
    GameTexts texts;
    texts.run = "GAME.EXE /X";
    texts.setup = "INSTALL.EXE /S";
    texts.args = "-fast";
    GameRecord& game = add_test_game(table, "G", "G", texts);
    GameTexts bare;
    bare.run = "GAME.EXE";
    GameRecord& plain = add_test_game(table, "P", "P", bare);
    struct Case {
        const GameRecord* record;
        const char* file;
        const char* command;
    } cases[] = {
        {&game, "game.exe", "GAME.EXE /X -fast"}, {&game, "INSTALL.EXE", "INSTALL.EXE /S"},
        {&game, "README.EXE", "README.EXE"},      {&plain, "GAME.EXE", "GAME.EXE"},
        {&plain, "100%.BAT", "100%%.BAT"},
    };
    for (const Case& c : cases) {
        char out[COMMAND_SIZE];
        command_for_file(*c.record, c.file, out);
        EXPECT_STREQ(out, c.command) << c.file;
    }
    char out[COMMAND_SIZE];
    run_command(game, out);
    EXPECT_STREQ(out, "GAME.EXE /X -fast");
    run_command(plain, out);
    EXPECT_STREQ(out, "GAME.EXE");
}

}  // namespace
