// KORVEX, the editor of one game folder's METADATA.INI. Builds the Linux services once
// and hands them to the editor.
#include "editor/EditorMain.h"
#include "foundation/linux/files/HostFileSystem.h"
#include "foundation/linux/terminal/StdoutTextOut.h"
#include "foundation/linux/terminal/TerminalBell.h"
#include "foundation/linux/terminal/TerminalInput.h"
#include "foundation/linux/terminal/TerminalKeyboard.h"
#include "foundation/linux/terminal/TerminalScreen.h"

int main(int argc, char** argv) {
    static HostFileSystem file_system;
    static TerminalInput input;
    static TerminalScreen screen(input);
    static TerminalBell bell(input);
    static StdoutTextOut text_out;
    // Before the screen is set up the keyboard reads standard input itself, so the
    // "Press a key." of an error message waits for one key.
    static TerminalKeyboard keyboard(input);
    const EditorPlatform platform{&file_system, &screen, &keyboard, &bell, &text_out};
    return editor_main(platform, argc, argv);
}
