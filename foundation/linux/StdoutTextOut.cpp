#include "foundation/linux/StdoutTextOut.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

void StdoutTextOut::write(const char* text) {
    if (text == nullptr) return;
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t done = ::write(STDOUT_FILENO, text, left);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return;
        text += done;
        left -= static_cast<size_t>(done);
    }
}
