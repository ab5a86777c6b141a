// The exit statuses of the menu and of the editor: what each program tells the
// wrapper that started it.
#pragma once
#include <cstdint>

// Both programs end with this status when they could not do their work at all (the
// message saying why is on the terminal), so a wrapper passes it on.
constexpr int16_t EXIT_DID_NOT_RUN = 2;

// The menu (zalto-menu).
enum LauncherExit : int16_t {
    LAUNCHER_BATCH_WRITTEN = 0,  // ZALTORUN.BAT is to run, then the menu starts again
    LAUNCHER_QUIT = 1,           // the user left the menu
    LAUNCHER_DID_NOT_RUN = EXIT_DID_NOT_RUN,
};

// The editor (korvex).
enum EditorExit : int16_t {
    EDITOR_WRITTEN = 0,  // METADATA.INI holds the form's text
    EDITOR_LEFT = 1,     // left without writing
    EDITOR_ERROR = EXIT_DID_NOT_RUN,
};
