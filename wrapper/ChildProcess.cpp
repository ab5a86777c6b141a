#include "wrapper/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "wrapper/StopSignals.h"

extern char** environ;

namespace {

// How often a wait that copies output looks whether the child has ended, for the case
// that a program the child started keeps the pseudo-terminal open after it.
constexpr int ENDED_CHECK_MS = 500;

// Ignores the terminal's interrupt signals in zalto for as long as it lives.
class IgnoredInterrupts {
public:
    IgnoredInterrupts() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &saved_int_);
        sigaction(SIGQUIT, &ignore, &saved_quit_);
    }
    ~IgnoredInterrupts() {
        sigaction(SIGINT, &saved_int_, nullptr);
        sigaction(SIGQUIT, &saved_quit_, nullptr);
    }

private:
    struct sigaction saved_int_ {};
    struct sigaction saved_quit_ {};
};

// A pseudo-terminal that passes bytes as they are (no carriage return added to line
// ends): the child writes on its terminal side, zalto reads the other.
class PseudoTerminal {
public:
    PseudoTerminal() = default;
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    ~PseudoTerminal() {
        close_terminal_side();
        if (reader_ >= 0) close(reader_);
    }

    // False when the system has none to give.
    bool open() {
        reader_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        char name[128];
        if (reader_ < 0 || grantpt(reader_) != 0 || unlockpt(reader_) != 0 ||
            ptsname_r(reader_, name, sizeof name) != 0)
            return false;
        terminal_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios raw {};
        if (terminal_ < 0 || tcgetattr(terminal_, &raw) != 0) return false;
        cfmakeraw(&raw);
        return tcsetattr(terminal_, TCSANOW, &raw) == 0;
    }
    // Once the child holds the terminal side alone, its end shows to the reader.
    void close_terminal_side() {
        if (terminal_ >= 0) close(terminal_);
        terminal_ = -1;
    }
    int reader() const noexcept { return reader_; }
    int terminal() const noexcept { return terminal_; }

private:
    int reader_ = -1;
    int terminal_ = -1;
};

// Writes all of data; false when the file takes no more.
bool write_all(int file, const char* data, size_t size) {
    while (size > 0) {
        ssize_t done = write(file, data, size);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        data += done;
        size -= static_cast<size_t>(done);
    }
    return true;
}

enum class Copy { Some, NoneYet, Closed };

// Copies what one read gets from `from` into `to`, as long as `to` takes it (reading
// goes on after that, so that the child never waits on a full terminal). Closed once
// no program has the writing side open.
Copy copy_once(int from, int to, bool& to_takes_more) {
    char buffer[4096];
    ssize_t got = read(from, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return Copy::NoneYet;
    if (got <= 0) return Copy::Closed;
    if (to_takes_more) to_takes_more = write_all(to, buffer, static_cast<size_t>(got));
    return Copy::Some;
}

// Waits for a started child. zalto asked to end asks the child to end the same way
// and, asked twice, kills it.
class ChildWait {
public:
    explicit ChildWait(pid_t child) : child_(child) {
        if (stop_signal() != 0) kill(child_, stop_signal());
    }

    // Until the child ends; false when it cannot be waited for.
    bool wait(int& status) {
        while (waitpid(child_, &status, 0) < 0) {
            if (errno != EINTR) return false;
            pass_on_stop();
        }
        return true;
    }

    // Copies what the child writes on the pseudo-terminal `from` into `to` until the
    // child ends (true, with its status) or closes the terminal (false: wait() then).
    bool copy_until_ended(int from, int to, int& status) {
        bool to_takes_more = true;
        for (;;) {
            pollfd readable {from, POLLIN, 0};
            int ready = poll(&readable, 1, ENDED_CHECK_MS);
            if (ready < 0 && errno != EINTR) return false;
            if (ready < 0) pass_on_stop();
            if (ready > 0 && copy_once(from, to, to_takes_more) == Copy::Closed) return false;
            if (waitpid(child_, &status, WNOHANG) == child_) {
                // What it wrote last, unless what it started holds the terminal still.
                fcntl(from, F_SETFL, fcntl(from, F_GETFL) | O_NONBLOCK);
                while (copy_once(from, to, to_takes_more) == Copy::Some) {
                }
                return true;
            }
        }
    }

private:
    void pass_on_stop() {
        if (stop_signal() != 0) kill(child_, passed_on_++ == 0 ? stop_signal() : SIGKILL);
    }

    pid_t child_;
    int passed_on_ = 0;
};

}  // namespace

ChildResult run_child(const std::string& program, const std::vector<std::string>& args,
                      int output) {
    ChildResult result;
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    PseudoTerminal terminal;
    bool copied = false;
    if (output != TERMINAL_OUTPUT) {
        copied = terminal.open();
        int target = copied ? terminal.terminal() : output;
        posix_spawn_file_actions_adddup2(&actions, target, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, target, STDERR_FILENO);
    }

    IgnoredInterrupts ignored;
    pid_t child = 0;
    int error = posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        result.error = error;
        return result;
    }
    result.started = true;
    terminal.close_terminal_side();
    ChildWait waiting(child);
    int status = 0;
    bool ended = copied && waiting.copy_until_ended(terminal.reader(), output, status);
    if (!ended && !waiting.wait(status)) {
        result.exited = true;
        result.code = -1;
        return result;
    }
    if (WIFEXITED(status)) {
        result.exited = true;
        result.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}

std::string describe(const ChildResult& result) {
    if (!result.started) return std::string("could not start: ") + std::strerror(result.error);
    if (result.exited) return "exit status " + std::to_string(result.code);
    return "signal " + std::to_string(result.signal);
}
