// One read of a host file, taken again when a signal interrupts it.
#pragma once
#include <sys/types.h>

#include <cstddef>

// What read(2) returns: the bytes read, 0 at the end, -1 with errno on a failure other
// than EINTR.
ssize_t read_host(int fd, void* buffer, size_t count) noexcept;
