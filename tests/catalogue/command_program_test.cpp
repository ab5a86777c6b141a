/*
 * Checks how a command line is turned into the path of a program below the game's folder, or
 * refused when the text alone cannot tell. A table of commands covers the accepted forms, the
 * command words and the paths that lead elsewhere; a second test covers the length limit.
 */
#include "launcher/catalogue/CommandProgram.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Leading blanks and an @ are skipped, and the word ends at a blank or at a sign such as / ; , >
// or |, so GAME.EXE/X gives GAME.EXE. A command word counts even with a dot or backslash glued to
// it: ECHO.EXE is refused, while ECHOES.EXE is a program.
TEST(FolderProgram, NamesTheProgramFileBelowTheFolderOrCannotTell) {
    struct Case {
        const char* command;
        bool tells;
        const char* path;  // when it tells
        // Concerns the last part of the path only: V1.0\GAME has none, and the bare dot of "GAME."
        // is dropped.
        bool has_extension;
    } cases[] = {
        {"GAME.EXE", true, "GAME.EXE", true},
        {"game.exe -fast /nosound", true, "game.exe", true},
        {"NOTHERE.EXE", true, "NOTHERE.EXE", true},
        {"GAME", true, "GAME", false},
        {"GAME.", true, "GAME", false},
        {"BIN\\GAME.EXE", true, "BIN\\GAME.EXE", true},
        {"bin\\sub\\game", true, "bin\\sub\\game", false},
        {"V1.0\\GAME", true, "V1.0\\GAME", false},
        {"GAME.EXE/X", true, "GAME.EXE", true},
        {"GAME.BAT;rm", true, "GAME.BAT", true},
        {"GAME,1", true, "GAME", false},
        {"GAME>NUL", true, "GAME", false},
        {"GAME|MORE", true, "GAME", false},
        {"  @GAME.COM", true, "GAME.COM", true},
        {"\tSTART.BAT", true, "START.BAT", true},
        {"$(touch /tmp/x)", true, "$(touch", false},
        {"ECHOES.EXE", true, "ECHOES.EXE", true},
        {"\x8E"
         "LAN.EXE",
         true,
         "\x8E"
         "LAN.EXE",
         true},
        // Command words of DOS and of the emulator, also glued to their argument.
        {"CD \\GAMES", false, "", false},
        {"cd..", false, "", false},
        {"CD\\GAMES", false, "", false},
        {"echo.", false, "", false},
        {"CALL START.BAT", false, "", false},
        {"LOADFIX GAME.EXE", false, "", false},
        {"mount d .", false, "", false},
        {"LH GAME.EXE", false, "", false},
        {"ECHO.EXE", false, "", false},
        // Drives, paths outside the folder, and words the text cannot settle.
        {"C:\\GAMES\\GAME.EXE", false, "", false},
        {"D:GAME.EXE", false, "", false},
        {"A:", false, "", false},
        {"\\GAMES\\GAME.EXE", false, "", false},
        {"..\\OTHER\\GAME.EXE", false, "", false},
        {".\\GAME.EXE", false, "", false},
        {"BIN\\..\\GAME.EXE", false, "", false},
        {"BIN\\\\GAME.EXE", false, "", false},
        {"BIN\\", false, "", false},
        {".HIDDEN", false, "", false},
        {"%GAME%.EXE", false, "", false},
        {"GAME*.EXE", false, "", false},
        {"GAME?.EXE", false, "", false},
        {"\"GAME.EXE\"", false, "", false},
        {"", false, "", false},
        {"   ", false, "", false},
        {"@", false, "", false},
        {"/X", false, "", false},
    };
    for (const Case& c : cases) {
        CommandProgram program;
        EXPECT_EQ(folder_program(c.command, program), c.tells) << "[" << c.command << "]";
        // After a refusal the contents of program are not checked, so callers should not count on
        // them.
        if (!c.tells) continue;
        EXPECT_STREQ(program.path, c.path) << "[" << c.command << "]";
        EXPECT_EQ(program.has_extension, c.has_extension) << "[" << c.command << "]";
    }
}

TEST(FolderProgram, AWordThatFillsTheCommandStillFits) {
    const std::string longest(COMMAND_LIMIT, 'A');
    CommandProgram program;
    ASSERT_TRUE(folder_program(longest.c_str(), program));
    EXPECT_EQ(std::string(program.path), longest);
    // A word too long for the path must be refused, not cut, since a cut name could be that of
    // another file.
    const std::string too_long(COMMAND_SIZE, 'A');
    EXPECT_FALSE(folder_program(too_long.c_str(), program));
}

}  // namespace
