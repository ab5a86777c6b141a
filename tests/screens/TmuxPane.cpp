/*
 * Drives a program in tmux by running shell commands, one per action. Each command passes through
 * tmux(), which names the pane's private server, and shell_output(), which waits for it to end.
 * Failures of tmux are not reported as such; they show up as empty output or a time-out in
 * wait_for().
 */
#include "tests/screens/TmuxPane.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

std::string shell_output(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[4096];
    size_t count = 0;
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, count);
    pclose(pipe);
    return output;
}

std::string quoted(const std::string& text) {
    std::string out = "'";
    // A single quote cannot stand inside single quotes, so the word is closed, an escaped quote
    // added and the word opened again: it's becomes 'it'\''s'.
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

bool have_tmux() { return !shell_output("command -v tmux 2>/dev/null").empty(); }

TmuxPane::TmuxPane(const std::string& command) {
    static int count = 0;
    // The process id keeps test programs running side by side apart, the counter the panes within
    // one program.
    server_ = "zalto-menu-" + std::to_string(getpid()) + "-" + std::to_string(++count);
    shell_output(tmux("new-session -d -s main -x 80 -y 25 " + quoted(command)));
}

TmuxPane::~TmuxPane() { shell_output(tmux("kill-server") + " 2>/dev/null"); }

std::string TmuxPane::tmux(const std::string& arguments) const {
    return "tmux -u -L " + server_ + " -f /dev/null " + arguments;
}

void TmuxPane::keys(const std::string& names) const { shell_output(tmux("send-keys -t main " + names)); }

void TmuxPane::type(const std::string& text) const {
    // With -l the text is not looked up as key names, so "Enter" is typed as five letters; -- lets
    // it begin with a dash.
    shell_output(tmux("send-keys -t main -l -- " + quoted(text)));
}

std::string TmuxPane::capture() const { return shell_output(tmux("capture-pane -p -t main")); }

std::string TmuxPane::format(const std::string& text) const {
    std::string value = shell_output(tmux("display -p -t main " + quoted(text)));
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
}

bool TmuxPane::wait_for(const std::string& text, int timeout_ms) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < end) {
        // The capture has a line break after each row, so a text that wraps on the screen is not
        // found.
        if (capture().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}
