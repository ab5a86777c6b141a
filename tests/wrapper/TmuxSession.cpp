/*
 * Drives one program in a terminal through the tmux command line. Each action is a separate tmux
 * run that finds the same private server by its socket name, so the object holds only names and no
 * connection. The constructor prepares the settings file, start opens the pane, and then keys,
 * type and screen address it as target 0.
 */
#include "tests/wrapper/TmuxSession.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/wrapper/ProgramRun.h"
#include "tests/wrapper/TempFolder.h"
#include "wrapper/ProgramLocator.h"

namespace {

std::string tmux_program() {
    const char* path = std::getenv("PATH");
    return find_on_path("tmux", path ? path : "");
}

}  // namespace

bool have_tmux() {
    return !tmux_program().empty();
}

TmuxSession::TmuxSession(const std::string& folder)
    : folder_(folder), program_(tmux_program()) {
    static int sessions = 0;
    // The process id separates test processes running at once, the counter separates sessions
    // within one process.
    socket_ = "zalto-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++sessions);
    // remain-on-exit keeps the pane after its program ends, so its last screen can still be
    // captured; escape-time 0 passes a lone Escape on without delay.
    TempFolder::write_absolute(folder_ + "/tmux.conf",
                               "set -g remain-on-exit on\nset -s escape-time 0\n");
}

TmuxSession::~TmuxSession() {
    tmux({"kill-server"});
}

std::string TmuxSession::tmux(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"-L", socket_, "-f", folder_ + "/tmux.conf"};
    all.insert(all.end(), args.begin(), args.end());
    return run_program(program_, all, folder_, {}).out;
}

bool TmuxSession::start(const std::vector<std::string>& command, const std::string& cwd,
                        const Env& env) {
    std::vector<std::string> args = {"new-session", "-d", "-x", "80", "-y", "25", "-c", cwd};
    for (const auto& [name, value] : env) {
        args.push_back("-e");
        args.push_back(name + "=" + value);
    }
    args.push_back("--");
    args.insert(args.end(), command.begin(), command.end());
    tmux(args);
    // The answer comes from the server: list-sessions prints a line on standard output only when a
    // session exists.
    return !tmux({"list-sessions"}).empty();
}

void TmuxSession::keys(const std::vector<std::string>& names) {
    std::vector<std::string> args = {"send-keys", "-t", "0"};
    args.insert(args.end(), names.begin(), names.end());
    tmux(args);
}

void TmuxSession::type(const std::string& text) {
    // With -l the words are not looked up as key names: "Enter" arrives as five letters.
    tmux({"send-keys", "-t", "0", "-l", text});
}

std::string TmuxSession::screen() {
    return tmux({"capture-pane", "-p", "-t", "0"});
}

bool TmuxSession::wait_until(const std::function<bool()>& done, int seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One last look after the deadline, so a condition met during the final sleep counts and 0
    // seconds still checks once.
    return done();
}

bool TmuxSession::wait_for_text(const std::string& text, int seconds) {
    return wait_until([&] { return screen().find(text) != std::string::npos; }, seconds);
}
