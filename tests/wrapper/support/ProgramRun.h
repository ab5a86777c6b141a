// Runs a program of the build for a test: stdin from /dev/null, stdout and stderr
// into files (or a terminal of its own for stdin and stdout), in a given folder and
// with extra environment variables.
#pragma once
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

struct ProgramRun {
    int status = -1;  // exit status, -1 when it did not end normally
    std::string out;  // standard output
    std::string err;  // standard error
};

ProgramRun run_program(const std::string& program, const std::vector<std::string>& args,
                       const std::string& folder,
                       const std::vector<std::pair<std::string, std::string>>& env);

// Runs the program as run_program does, but on a terminal of its own for its standard
// input and output, as zalto's menu wants it: out is what it wrote there, byte for byte,
// and every "Press a key." it shows is answered with a key.
ProgramRun run_on_terminal(const std::string& program, const std::vector<std::string>& args,
                           const std::string& folder,
                           const std::vector<std::pair<std::string, std::string>>& env);

// Starts the program on a terminal of its own (its output going nowhere) and returns
// its process id (-1 when it cannot be started) without waiting for it.
pid_t start_on_terminal(const std::string& program, const std::vector<std::string>& args,
                        const std::string& folder,
                        const std::vector<std::pair<std::string, std::string>>& env);

// Starts the program as run_program does, its output going nowhere, and returns its
// process id (-1 when it cannot be started) without waiting for it.
pid_t start_program(const std::string& program, const std::vector<std::string>& args,
                    const std::string& folder,
                    const std::vector<std::pair<std::string, std::string>>& env);

// Copies the built zalto into folder (as folder/zalto), so that it looks for its
// companions there.
std::string install_zalto_copy(const std::string& folder);

// True when dosbox is on PATH; the tests that need it are skipped otherwise.
bool have_dosbox();
// True when every one of these programs is on PATH.
bool have_programs(const std::vector<std::string>& names);
// Runs a host tool found on PATH (xorriso, mformat, nasm, ...) in folder; true when it
// ended with status 0.
bool run_tool(const std::string& name, const std::vector<std::string>& args,
              const std::string& folder);

// SDL's dummy drivers, and a HOME of its own so that dosbox writes its settings there.
std::vector<std::pair<std::string, std::string>> headless_env(const std::string& home);

// The shell command (for a tmux pane) that starts the built zalto with --root root in
// folder, with these variables added to its environment.
std::string zalto_shell_command(const std::string& folder,
                                const std::vector<std::pair<std::string, std::string>>& env,
                                const std::string& root);
