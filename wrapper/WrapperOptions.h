// The command line of zalto: which host folders are the DOS drives, which emulator
// runs the games, and the arguments handed on to the menu (a games root, /A).
#pragma once
#include <string>
#include <vector>

#include "wrapper/DosDrives.h"

struct WrapperOptions {
    DosDrives drives;                   // C: is --root, or the current directory
    std::vector<std::string> emulator;   // program and its own leading options
    std::vector<std::string> menu_args;  // passed to the menu after /B, in order
    bool show_help = false;
};

// Fills options from argv. False with a one-line reason in error when an option is
// unknown, lacks its value, or names a drive letter or folder that cannot be used.
// current_dir is the folder that C: stands for when no --root is given.
bool parse_wrapper_options(int argc, const char* const* argv, const std::string& current_dir,
                           WrapperOptions& options, std::string& error);

// The text of zalto --help.
const char* wrapper_usage() noexcept;
