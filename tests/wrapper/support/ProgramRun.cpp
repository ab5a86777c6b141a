#include "tests/wrapper/support/ProgramRun.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "tests/support/HostDrive.h"
#include "tests/support/TmuxSession.h"
#include "tests/wrapper/support/HostPaths.h"
#include "wrapper/play/ProgramLocator.h"

namespace {

// The standard input and output of a program to start: /dev/null and a file, or the
// terminal whose name is given.
struct Plumbing {
    std::string in_path = "/dev/null";
    std::string out_path;
    std::string err_path;
    bool terminal = false;  // in_path is a terminal for input and output
};

// In the child: its standard files as plumbing says; false when one cannot be opened.
bool connect(const Plumbing& plumbing) {
    int in = open(plumbing.in_path.c_str(), plumbing.terminal ? O_RDWR | O_NOCTTY : O_RDONLY);
    int out = plumbing.terminal
                  ? in
                  : open(plumbing.out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(plumbing.err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0) return false;
    if (plumbing.terminal) {
        // Bytes pass as they are, in both directions, and nothing is echoed.
        termios modes{};
        tcgetattr(in, &modes);
        cfmakeraw(&modes);
        tcsetattr(in, TCSANOW, &modes);
    }
    return dup2(in, 0) == 0 && dup2(out, 1) == 1 && dup2(err, 2) == 2;
}

// Starts program in folder with its standard files as plumbing says.
pid_t start_with(const std::string& program, const std::vector<std::string>& args,
                 const std::string& folder,
                 const std::vector<std::pair<std::string, std::string>>& env,
                 const Plumbing& plumbing) {
    pid_t child = fork();
    if (child == 0) {
        if (!connect(plumbing)) _exit(125);
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        if (chdir(folder.c_str()) != 0) _exit(126);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return child;
}

pid_t start_with_output(const std::string& program, const std::vector<std::string>& args,
                        const std::string& folder,
                        const std::vector<std::pair<std::string, std::string>>& env,
                        const std::string& out_path, const std::string& err_path) {
    Plumbing plumbing;
    plumbing.out_path = out_path;
    plumbing.err_path = err_path;
    return start_with(program, args, folder, env, plumbing);
}

// A new pseudo-terminal: its controlling side, and the name of the side a program gets.
int open_terminal(std::string& name) {
    int control = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (control < 0) return -1;
    const char* slave =
        grantpt(control) == 0 && unlockpt(control) == 0 ? ptsname(control) : nullptr;
    if (slave == nullptr) {
        close(control);
        return -1;
    }
    name = slave;
    return control;
}

constexpr char PROMPT[] = "Press a key.";

// What has come on the terminal of control since the last call, into out; each prompt
// for a key is answered with one. False when nothing came within wait_ms.
bool take_output(int control, int wait_ms, std::string& out, size_t& answered) {
    pollfd ready{control, POLLIN, 0};
    if (poll(&ready, 1, wait_ms) <= 0 || (ready.revents & POLLIN) == 0) return false;
    char buffer[4096];
    ssize_t got = read(control, buffer, sizeof buffer);
    if (got <= 0) return false;
    out.append(buffer, static_cast<size_t>(got));
    for (size_t at; (at = out.find(PROMPT, answered)) != std::string::npos;) {
        answered = at + sizeof PROMPT - 1;
        if (write(control, "\r", 1) != 1) break;
    }
    return true;
}

// What child writes on the terminal of control until it ends. The exit status of
// child, -1 when it did not end normally.
int follow_terminal(pid_t child, int control, std::string& out) {
    size_t answered = 0;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) != child) take_output(control, 100, out, answered);
    while (take_output(control, 0, out, answered)) {}
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ProgramRun run_program(const std::string& program, const std::vector<std::string>& args,
                       const std::string& folder,
                       const std::vector<std::pair<std::string, std::string>>& env) {
    HostDrive capture;
    std::string out_path = capture.host("out");
    std::string err_path = capture.host("err");
    pid_t child = start_with_output(program, args, folder, env, out_path, err_path);
    ProgramRun run;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    run.out = read_whole_file(out_path);
    run.err = read_whole_file(err_path);
    return run;
}

ProgramRun run_on_terminal(const std::string& program, const std::vector<std::string>& args,
                           const std::string& folder,
                           const std::vector<std::pair<std::string, std::string>>& env) {
    HostDrive capture;
    Plumbing plumbing;
    plumbing.err_path = capture.host("err");
    plumbing.terminal = true;
    ProgramRun run;
    int control = open_terminal(plumbing.in_path);
    if (control < 0) return run;
    // Held open here too, so that the terminal stays until the program has ended.
    int own_side = open(plumbing.in_path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    pid_t child = start_with(program, args, folder, env, plumbing);
    if (child > 0) run.status = follow_terminal(child, control, run.out);
    if (own_side >= 0) close(own_side);
    close(control);
    run.err = read_whole_file(plumbing.err_path);
    return run;
}

pid_t start_on_terminal(const std::string& program, const std::vector<std::string>& args,
                        const std::string& folder,
                        const std::vector<std::pair<std::string, std::string>>& env) {
    // Kept open for the test's whole run: a terminal whose other side is closed is
    // no terminal any more.
    static std::vector<int> controls;
    Plumbing plumbing;
    plumbing.err_path = "/dev/null";
    plumbing.terminal = true;
    int control = open_terminal(plumbing.in_path);
    if (control < 0) return -1;
    controls.push_back(control);
    return start_with(program, args, folder, env, plumbing);
}

pid_t start_program(const std::string& program, const std::vector<std::string>& args,
                    const std::string& folder,
                    const std::vector<std::pair<std::string, std::string>>& env) {
    return start_with_output(program, args, folder, env, "/dev/null", "/dev/null");
}

std::string install_zalto_copy(const std::string& folder) {
    std::string target = folder + "/zalto";
    {
        std::ifstream in(ZALTO_WRAPPER_PATH, std::ios::binary);
        std::ofstream out(target, std::ios::binary);
        out << in.rdbuf();
    }
    chmod(target.c_str(), 0755);
    return target;
}

namespace {
std::string on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    return find_on_path(name, path ? path : "");
}
}  // namespace

bool have_dosbox() { return !on_path("dosbox").empty(); }

bool have_programs(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (on_path(name).empty()) return false;
    }
    return true;
}

bool run_tool(const std::string& name, const std::vector<std::string>& args,
              const std::string& folder) {
    std::string program = on_path(name);
    return !program.empty() && run_program(program, args, folder, {}).status == 0;
}

std::vector<std::pair<std::string, std::string>> headless_env(const std::string& home) {
    return {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"HOME", home}};
}

std::string zalto_shell_command(const std::string& folder,
                                const std::vector<std::pair<std::string, std::string>>& env,
                                const std::string& root) {
    std::string command = "cd " + shell_quote(folder) + " && exec env";
    for (const auto& [name, value] : env) command += " " + shell_quote(name + "=" + value);
    return command + " " + shell_quote(ZALTO_WRAPPER_PATH) + " --root " + shell_quote(root);
}
