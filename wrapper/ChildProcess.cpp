#include "wrapper/ChildProcess.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "wrapper/StopSignals.h"

extern char** environ;

namespace {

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

}  // namespace

ChildResult run_child(const std::string& program, const std::vector<std::string>& args) {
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

    IgnoredInterrupts ignored;
    pid_t child = 0;
    int error = posix_spawn(&child, program.c_str(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        result.error = error;
        return result;
    }
    result.started = true;
    int status = 0;
    int passed_on = 0;
    if (stop_signal() != 0) kill(child, stop_signal());
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            result.exited = true;
            result.code = -1;
            return result;
        }
        // zalto is asked to end: so is the child, and, asked twice, it is killed.
        if (stop_signal() != 0) kill(child, passed_on++ == 0 ? stop_signal() : SIGKILL);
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
