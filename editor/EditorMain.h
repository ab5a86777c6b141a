// The editor program up to the form: the command line, the start-up checks and their
// messages, the working block and the exit status (0 written, 1 left without writing,
// 2 an error message was shown).
#pragma once
#include <cstdint>

#include "editor/EditWorkspace.h"
#include "editor/MetadataForm.h"
#include "foundation/Bell.h"
#include "foundation/FileSystem.h"
#include "foundation/Keyboard.h"
#include "foundation/Screen.h"
#include "foundation/TextOut.h"

// The editor's five services (the launcher has its own Platform with more), created
// by main and living for the whole run.
struct EditorPlatform {
    FileSystem* file_system;
    Screen* screen;
    Keyboard* keyboard;
    Bell* bell;
    TextOut* text_out;
};

constexpr int16_t FOLDER_PATH_LIMIT = 64;

struct EditorArgs {
    uint8_t pause_on_error = 0;  // /B: wait for a key after an error message
    // Set when the folder argument does not fit in folder_path; such a folder is
    // refused rather than cut, as the cut path could name another game's folder.
    uint8_t folder_too_long = 0;
    char folder_path[FOLDER_PATH_LIMIT + 1] = {};  // upper case, no trailing backslash
};

extern const char USAGE_TEXT[];
// The message for a game folder that does not exist or cannot be reached.
extern const char FOLDER_NOT_FOUND_TEXT[];

// False when no argument names a folder. Options come before the folder; what
// follows the folder is not looked at.
bool parse_arguments(int argc, const char* const* argv, EditorArgs& args) noexcept;

// Folder check, loading, screen and form: the exit status.
int16_t run_editor(const EditorPlatform& platform, const EditorArgs& args, EditWorkspace& workspace,
                   MetadataForm& form);

// Writes the message and a newline (and with /B "Press a key." and waits); always 2.
int16_t report_error(const EditorPlatform& platform, const EditorArgs& args, const char* message);

// The message for a load result that stops the editor, or null.
const char* load_error_text(LoadResult result) noexcept;

// Everything after the services exist: arguments, working block, run; the exit status.
int editor_main(const EditorPlatform& platform, int argc, const char* const* argv);
