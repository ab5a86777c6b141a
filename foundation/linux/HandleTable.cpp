/*
 * Maps small handle numbers to host descriptors by array index, with -1 marking a free slot. A
 * descriptor passed to add belongs to the table until release hands it back to the caller.
 */
#include "foundation/linux/HandleTable.h"

#include <unistd.h>

HandleTable::HandleTable() noexcept {
    for (int& fd : fds_) fd = -1;
}

HandleTable::~HandleTable() {
    for (int fd : fds_)
        if (fd >= 0) ::close(fd);
}

int16_t HandleTable::add(int fd) noexcept {
    for (int16_t h = 0; h < CAPACITY; ++h) {
        if (fds_[h] < 0) {
            fds_[h] = fd;
            return h;
        }
    }
    ::close(fd);
    return -1;
}

int HandleTable::descriptor(int16_t handle) const noexcept {
    return handle >= 0 && handle < CAPACITY ? fds_[handle] : -1;
}

int HandleTable::release(int16_t handle) noexcept {
    const int fd = descriptor(handle);
    if (fd >= 0) fds_[handle] = -1;
    return fd;
}
