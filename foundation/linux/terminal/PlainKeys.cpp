#include "foundation/linux/terminal/PlainKeys.h"

#include <cerrno>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "foundation/linux/terminal/TerminalRestore.h"

namespace {
constexpr size_t BUFFER_SIZE = 64;
// How long the rest of an escape sequence may take after its first bytes.
constexpr int SEQUENCE_WAIT_MS = 25;

// Raw keys without echo on a terminal for as long as the object lives.
class RawKeys {
public:
    RawKeys() noexcept : tty_(tcgetattr(STDIN_FILENO, &saved_) == 0) {
        if (!tty_) return;
        terminal_restore::save_modes();
        terminal_restore::arm("");
        termios raw = saved_;
        raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG | IEXTEN));
        raw.c_iflag &= static_cast<tcflag_t>(~(ICRNL | INLCR | IGNCR | IXON));
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    ~RawKeys() {
        if (!tty_) return;
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
        terminal_restore::disarm();
    }
    RawKeys(const RawKeys&) = delete;
    RawKeys& operator=(const RawKeys&) = delete;

private:
    termios saved_{};
    bool tty_;
};

// 1 when input is there, 0 when the wait ran out (or a signal came), -1 when
// standard input cannot be read.
int wait_for_input(int wait_ms) noexcept {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&input, 1, wait_ms);
    if (ready < 0) return errno == EINTR ? 0 : -1;
    if (ready == 0) return 0;
    return (input.revents & POLLNVAL) != 0 ? -1 : 1;
}

// Appends what one read gives; false when input has ended or failed.
bool read_more(unsigned char* buffer, size_t& count) noexcept {
    ssize_t got = 0;
    do {
        got = ::read(STDIN_FILENO, buffer + count, BUFFER_SIZE - count);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) return false;
    count += static_cast<size_t>(got);
    return true;
}
}  // namespace

int read_plain_keys(int wait_ms, TerminalKey* keys, int capacity) noexcept {
    const RawKeys raw;
    const int ready = wait_for_input(wait_ms);
    if (ready <= 0) return ready;
    unsigned char buffer[BUFFER_SIZE];
    size_t count = 0;
    if (!read_more(buffer, count)) return -1;
    // A terminal sends a sequence in one go, but a slow line may split it.
    while (count < BUFFER_SIZE && ends_inside_sequence(buffer, count) &&
           wait_for_input(SEQUENCE_WAIT_MS) > 0)
        if (!read_more(buffer, count)) break;
    int found = 0;
    for (size_t at = 0; at < count && found < capacity;) {
        TerminalKey key;
        at += plain_key_at(buffer + at, count - at, key);
        if (key.code != 0) keys[found++] = key;
    }
    return found;
}
