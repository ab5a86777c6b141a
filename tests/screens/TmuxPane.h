// A program in a real 80x25 terminal: one window of a private tmux server (own socket
// name, no configuration file), killed when the object goes away. Waits poll the pane
// and give up after a time-out instead of sleeping fixed times.
#pragma once
#include <string>

// Standard output of a shell command.
std::string shell_output(const std::string& command);
// The text quoted for sh as one word.
std::string quoted(const std::string& text);
bool have_tmux();

class TmuxPane {
public:
    explicit TmuxPane(const std::string& command);
    ~TmuxPane();
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    // tmux key names separated by blanks ("F9", "Enter", "C-j").
    void keys(const std::string& names) const;
    // Characters typed as they stand.
    void type(const std::string& text) const;
    std::string capture() const;
    // A tmux format of the pane ("#{alternate_on}").
    std::string format(const std::string& text) const;
    // True as soon as the pane shows the text; false after the time-out.
    bool wait_for(const std::string& text, int timeout_ms = 10000) const;

private:
    std::string tmux(const std::string& arguments) const;
    std::string server_;
};
