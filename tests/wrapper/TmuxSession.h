// One program running in an 80x25 pane of a private tmux server, for end-to-end
// tests: keys go in with send-keys, the screen comes out with capture-pane.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

class TmuxSession {
public:
    using Env = std::vector<std::pair<std::string, std::string>>;

    // folder holds the server's settings file; the server is killed by the destructor.
    explicit TmuxSession(const std::string& folder);
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // Starts command (argument vector, no shell) in working folder cwd.
    bool start(const std::vector<std::string>& command, const std::string& cwd, const Env& env);
    // send-keys with key names ("C-j", "Enter", "F2").
    void keys(const std::vector<std::string>& names);
    // send-keys -l: the text as typed.
    void type(const std::string& text);
    // The pane's text, rows joined with '\n'.
    std::string screen();
    // Polls until done() is true; false after seconds without it.
    static bool wait_until(const std::function<bool()>& done, int seconds);
    bool wait_for_text(const std::string& text, int seconds);

private:
    std::string tmux(const std::vector<std::string>& args);

    std::string folder_;
    std::string socket_;
    std::string program_;
};

// True when tmux is on PATH.
bool have_tmux();
