// The text of ZALTORUN.BAT, the batch file the wrapper runs after the launcher
// ends, and the choice of the command line that runs a file of a game. Lines end
// in CR LF. Control bytes in the folder, command or paths are left out, so that
// no name can add a line to the batch. In the folder and the paths every '%' is
// written twice, as the batch reads "%%" as one '%' and a lone '%' as the start of
// a variable; the command is written as it stands, since it is a batch command line
// (command_for_file doubles the '%' of a bare file name itself).
#pragma once
#include <cstdint>

#include "launcher/catalogue/GameRecord.h"

struct LauncherPaths;

// Room for the longest play batch text and its NUL: 297 bytes, and 138 more
// when the root, the folder and the start folder are all '%'.
constexpr int16_t PLAY_BATCH_SIZE = 436;
// Room for the editor batch besides twice the length of the editor's path.
constexpr int16_t EDITOR_BATCH_ROOM = 167;
// Room for the longest run_command and its NUL (RUN 60, a space, ARGS 60).
constexpr int16_t COMMAND_SIZE = 122;
constexpr int16_t COMMAND_LIMIT = 121;

// The six lines that run command in game folder folder and return to the start
// folder: @echo off / X: / cd \root\folder / [call ]command / S: / cd \start.
// out holds PLAY_BATCH_SIZE bytes; returns the length without the NUL.
int16_t write_play_batch(const LauncherPaths& paths, const char* folder, const char* command,
                         char* out) noexcept;

// @echo off / editor /B X:\root\folder. out holds EDITOR_BATCH_ROOM bytes + twice
// the length of editor.
int16_t write_editor_batch(const LauncherPaths& paths, const char* folder, const char* editor,
                           char* out) noexcept;

// RUN, then a space and ARGS when ARGS is not empty. out holds COMMAND_SIZE bytes.
void run_command(const GameRecord& record, char* out) noexcept;

// The command line that runs file (a bare 8.3 name of the game's folder): the
// run_command when RUN starts with it, the SETUP text when SETUP does, else file
// with each '%' written twice. out holds COMMAND_SIZE bytes.
void command_for_file(const GameRecord& record, const char* file, char* out) noexcept;

// The first word of command (up to the first byte of 32 or less) equals file,
// letters without case. An empty command equals only an empty file.
bool first_word_is(const char* command, const char* file) noexcept;

// The first word has a '.' followed by B or b (a .BAT file).
bool is_batch_command(const char* command) noexcept;
