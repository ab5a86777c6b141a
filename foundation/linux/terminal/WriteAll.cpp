#include "foundation/linux/terminal/WriteAll.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

void write_all(int fd, const char* bytes) noexcept {
    size_t left = std::strlen(bytes);
    while (left > 0) {
        const ssize_t done = ::write(fd, bytes, left);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return;
        bytes += done;
        left -= static_cast<size_t>(done);
    }
}
