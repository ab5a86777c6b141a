// zalto-keyprobe in a private tmux server, under a shell script that notes the tty
// modes before and after the probe (modes.before, modes.after), its exit status, its
// process id (pid) and its log (log), all in a fresh host folder that goes away with
// the object.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/HostDrive.h"
#include "tests/support/TmuxSession.h"

// What the probe's status line says once it has set the terminal up.
extern const char* const PROBE_READY_TEXT;

// The columns from `column` on of a captured line (every glyph takes one column),
// trailing blanks removed.
std::string from_column(const std::string& line, int column);

class ProbeRun {
public:
    // `environment`: arguments for env(1) before the probe runs (e.g. "-u LANG");
    // `arguments`: shell words after the probe's own (e.g. "--plain").
    explicit ProbeRun(const std::string& term, const std::string& environment = "",
                      const std::vector<std::string>& server_commands = {},
                      const std::string& arguments = "");
    ProbeRun(const ProbeRun&) = delete;
    ProbeRun& operator=(const ProbeRun&) = delete;

    const HostDrive& folder() const { return folder_; }
    const TmuxSession& tmux() const { return *tmux_; }

    // Waits until the probe shows its screen and the terminal reports the mouse.
    bool ready() const;
    // Lines the probe has listed so far (its log file).
    size_t logged() const;
    // Waits until the probe has listed more than `before` lines and the screen shows
    // the newest; returns the newest listed line on the screen.
    std::string next_shown(size_t before) const;
    int pid() const;
    // Waits until the script reports this exit status of the probe.
    bool ended_with(int status) const;

private:
    std::string newest_on_screen() const;
    std::string last_logged_ascii() const;

    HostDrive folder_{"zalto-keyprobe"};
    std::unique_ptr<TmuxSession> tmux_;  // after the folder, so that its server ends first
};
