// zalto: the command that a user types to play. It sets up the DOS drives for the
// menu and the editor, starts the menu, and runs what the menu asks for.
#include <unistd.h>

#include <climits>
#include <cstdio>

#include "wrapper/CatalogueCommand.h"
#include "wrapper/ProgramLocator.h"
#include "wrapper/Wrapper.h"
#include "wrapper/WrapperOptions.h"

namespace {

std::string current_folder() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string(".");
}

// The menu takes its start folder from the current folder; outside every drive
// there is none, so start from the top of C: instead. Returns the current drive.
char settle_current_folder(const DosDrives& drives) {
    char drive = drives.drive_of(current_folder());
    if (drive != 0) return drive;
    // When the top of C: cannot be entered either, the menu reports what it cannot read.
    int entered = chdir(drives.folder('C').c_str());
    (void)entered;
    return 'C';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && is_catalogue_command(argv[1]))
        return run_catalogue_command(argc, argv, current_folder());
    WrapperOptions options;
    std::string error;
    if (!parse_wrapper_options(argc, argv, current_folder(), options, error)) {
        std::fprintf(stderr, "zalto: %s\nTry 'zalto --help'.\n", error.c_str());
        return 1;
    }
    if (options.show_help) {
        std::fputs(wrapper_usage(), stdout);
        std::fputs(catalogue_usage(), stdout);
        return 0;
    }
    WrapperSetup setup;
    setup.drives = options.drives;
    setup.menu_args = options.menu_args;
    setup.emulator = options.emulator.empty() ? std::vector<std::string>{"dosbox"}
                                              : options.emulator;
    std::string self = own_folder();
    setup.menu_program = locate_companion(self, "zalto-menu");
    setup.editor_program = locate_companion(self, "korvex");
    if (setup.menu_program.empty()) {
        std::fprintf(stderr,
                     "zalto: the menu program zalto-menu was not found beside zalto "
                     "(%s) or in ../libexec.\n",
                     self.c_str());
        return 1;
    }
    setup.drives.export_to_environment();
    setup.start_drive = settle_current_folder(setup.drives);

    HostProgramRunner runner;
    TerminalConsole console;
    Wrapper wrapper(setup, runner, console);
    return wrapper.run();
}
