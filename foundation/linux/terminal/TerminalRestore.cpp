/*
 * Keeps the leave bytes and the saved tty modes in static storage, where a signal handler or the
 * exit hook can use them without allocating. save_modes comes first, then arm, then
 * set_mouse_leave, because arm empties the mouse bytes. The armed flag makes give_back do its work
 * once per arm, whichever path reaches it first, and after disarm the exit hook does nothing.
 */
#include "foundation/linux/terminal/TerminalRestore.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <termios.h>
#include <unistd.h>

#include "foundation/linux/terminal/WriteAll.h"

namespace terminal_restore {
namespace {

constexpr int SIGNALS[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                           SIGBUS,  SIGFPE, SIGILL, SIGABRT};
constexpr int SIGNAL_COUNT = sizeof(SIGNALS) / sizeof(SIGNALS[0]);
constexpr unsigned LEAVE_CAPACITY = 512;

struct termios saved_modes;
bool modes_saved = false;
volatile sig_atomic_t armed = 0;
bool exit_hook_installed = false;
char leave_bytes[LEAVE_CAPACITY];
char mouse_bytes[LEAVE_CAPACITY];
struct sigaction previous[SIGNAL_COUNT];

// Only async-signal-safe calls from here on.
void give_back() noexcept {
    if (armed == 0) return;
    armed = 0;
    const int saved_errno = errno;
    write_all(STDOUT_FILENO, mouse_bytes);
    write_all(STDOUT_FILENO, leave_bytes);
    // TCSADRAIN waits until the bytes written above have gone out before the modes change.
    if (modes_saved) tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_modes);
    errno = saved_errno;
}

void on_signal(int number) {
    give_back();
    // Die of the same signal, so that the parent sees why the program ended.
    signal(number, SIG_DFL);
    // The signal is blocked while its handler runs, so this one stays pending and ends the process
    // when the handler returns.
    raise(number);
}

void at_exit() { give_back(); }

}  // namespace

void save_modes() noexcept { modes_saved = tcgetattr(STDIN_FILENO, &saved_modes) == 0; }

void append_without_padding(char* dest, unsigned capacity, const char* text) noexcept {
    if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return;
    size_t used = std::strlen(dest);
    // Keeps one byte for the NUL and cuts longer text. "a$<5>b" is appended as "ab"; a "$<"
    // without a closing ">" is copied as it stands.
    for (const char* p = text; *p != '\0' && used + 1 < capacity; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* close = std::strchr(p, '>');
            if (close != nullptr) {
                p = close;
                continue;
            }
        }
        dest[used++] = *p;
    }
    dest[used] = '\0';
}

void arm(const char* leave) noexcept {
    leave_bytes[0] = '\0';
    append_without_padding(leave_bytes, LEAVE_CAPACITY, leave);
    mouse_bytes[0] = '\0';
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int i = 0; i < SIGNAL_COUNT; ++i) sigaction(SIGNALS[i], &action, &previous[i]);
    // An atexit hook cannot be removed, so it is registered once, however often arm is called.
    if (!exit_hook_installed) exit_hook_installed = std::atexit(at_exit) == 0;
    armed = 1;
}

void set_mouse_leave(const char* bytes) noexcept {
    mouse_bytes[0] = '\0';
    append_without_padding(mouse_bytes, LEAVE_CAPACITY, bytes);
}

void disarm() noexcept {
    // Before the first arm, previous is all zeroes, and installing it would reset the handlers to
    // the default.
    if (armed == 0) return;
    armed = 0;
    for (int i = 0; i < SIGNAL_COUNT; ++i) sigaction(SIGNALS[i], &previous[i], nullptr);
}

}  // namespace terminal_restore
