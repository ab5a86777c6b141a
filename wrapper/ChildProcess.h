// Starting a host program from an argument vector and waiting for it. No shell is
// involved: the program path is executed directly with exactly these arguments.
#pragma once
#include <string>
#include <vector>

struct ChildResult {
    bool started = false;  // false: error holds the errno of the failed start
    bool exited = false;   // true: code is the exit status; false: ended by signal
    int code = 0;
    int signal = 0;
    int error = 0;
};

// Runs program with args (args[0] is what the program sees as its name) in the
// current folder and environment. While it runs, Ctrl+C and Ctrl+\ reach only the
// child, as with a shell's foreground job; the child gets their default handling.
ChildResult run_child(const std::string& program, const std::vector<std::string>& args);

// "exit status 3", "signal 11" or "could not start: No such file or directory".
std::string describe(const ChildResult& result);

// Starts the menu, the editor and the emulator; tests replace it.
class ProgramRunner {
public:
    virtual ~ProgramRunner() = default;
    virtual ChildResult run(const std::string& program, const std::vector<std::string>& args) = 0;
};

class HostProgramRunner final : public ProgramRunner {
public:
    ChildResult run(const std::string& program, const std::vector<std::string>& args) override {
        return run_child(program, args);
    }
};
