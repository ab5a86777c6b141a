#include "foundation/linux/files/HostRead.h"

#include <unistd.h>

#include <cerrno>

ssize_t read_host(int fd, void* buffer, size_t count) noexcept {
    ssize_t got;
    do {
        got = ::read(fd, buffer, count);
    } while (got < 0 && errno == EINTR);
    return got;
}
