// Which program file a command line of a game (RUN with ARGS, SETUP) starts, as far as
// its text tells. DOS takes the first word of the line: a command word of its own, or
// a program file, found without its extension as NAME.COM, NAME.EXE or NAME.BAT, in
// that order. Play and setup refuse a command whose program file is surely not in the
// game's folder; wherever the text leaves room for doubt, the command is let through.
#pragma once
#include <cstdint>

#include "launcher/catalogue/RunBatchText.h"

struct CommandProgram {
    // The program's path below the game folder as written ("GAME.EXE", "bin\game"),
    // without a final '.'.
    char path[COMMAND_SIZE] = {};
    bool has_extension = false;  // the last name of path holds a '.'
};

// True when command starts a program file that must lie in the game folder or below
// it, which out then names. False when the text cannot tell: an empty command, a
// command word that DOS or the emulator provides wherever the current folder is (CD,
// ECHO, CALL, MOUNT, LOADFIX, ...), a drive letter, a path from the top of the drive or
// through "." or "..", and words holding a batch variable ('%'), wildcards or quotes.
// A leading '@' (no echo) and blanks are skipped; the word ends at a blank, a control
// byte or one of / , ; = + < > |, as DOS ends it.
bool folder_program(const char* command, CommandProgram& out) noexcept;
