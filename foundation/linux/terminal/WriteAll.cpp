#include "foundation/linux/terminal/WriteAll.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

void write_all(int fd, const char* bytes) noexcept { write_all(fd, bytes, std::strlen(bytes)); }

void write_all(int fd, const char* bytes, size_t size) noexcept {
    while (size > 0) {
        const ssize_t done = ::write(fd, bytes, size);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return;
        bytes += done;
        size -= static_cast<size_t>(done);
    }
}
