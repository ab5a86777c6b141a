#include "foundation/linux/files/HandleTable.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "foundation/linux/files/HostRead.h"

namespace {

constexpr size_t DIRECT_READ = 16 * 1024;

}  // namespace

HandleTable::HandleTable() noexcept = default;

HandleTable::~HandleTable() {
    for (const Slot& slot : slots_)
        if (slot.fd >= 0) ::close(slot.fd);
}

int16_t HandleTable::add(int fd, bool read_ahead) noexcept {
    for (int16_t h = 0; h < CAPACITY; ++h) {
        Slot& slot = slots_[h];
        if (slot.fd < 0 && !slot.held) {
            slot.fd = fd;
            // Without the memory the handle simply reads unbuffered.
            if (read_ahead) slot.ahead.reset(new (std::nothrow) ReadAhead);
            return h;
        }
    }
    ::close(fd);
    return -1;
}

int16_t HandleTable::add_held(std::vector<char> bytes) noexcept {
    for (int16_t h = 0; h < CAPACITY; ++h) {
        Slot& slot = slots_[h];
        if (slot.fd < 0 && !slot.held) {
            slot.held.reset(new (std::nothrow) Held{std::move(bytes), 0});
            return slot.held ? h : -1;
        }
    }
    return -1;
}

int HandleTable::descriptor(int16_t handle) const noexcept {
    return handle >= 0 && handle < CAPACITY ? slots_[handle].fd : -1;
}

int HandleTable::release(int16_t handle) noexcept {
    if (handle >= 0 && handle < CAPACITY && slots_[handle].held) {
        slots_[handle].held.reset();
        return HELD;
    }
    const int fd = descriptor(handle);
    if (fd >= 0) {
        slots_[handle].fd = -1;
        slots_[handle].ahead.reset();
    }
    return fd;
}

ptrdiff_t HandleTable::read(int16_t handle, void* buffer, size_t count) noexcept {
    if (handle >= 0 && handle < CAPACITY && slots_[handle].held) {
        Held& held = *slots_[handle].held;
        const size_t part = std::min(held.bytes.size() - held.next, count);
        if (part > 0) std::memcpy(buffer, held.bytes.data() + held.next, part);
        held.next += part;
        return static_cast<ptrdiff_t>(part);
    }
    const int fd = descriptor(handle);
    if (fd < 0) return -1;
    ReadAhead* const ahead = slots_[handle].ahead.get();
    return ahead ? read_buffered(fd, *ahead, static_cast<char*>(buffer), count)
                 : read_host(fd, buffer, count);
}

// Fills the request from the buffer, refilling it with one host read whenever it runs
// dry, until the request is met or the file ends. A host read that gives less than it
// was asked for has met the end of the file, so no second read is made to learn that.
// An error after some bytes were delivered gives those bytes; the next call meets the
// error again.
ptrdiff_t HandleTable::read_buffered(int fd, ReadAhead& ahead, char* out, size_t count) noexcept {
    size_t done = 0;
    bool at_end = false;
    while (done < count) {
        if (ahead.next < ahead.end) {
            const size_t part = std::min(ahead.end - ahead.next, count - done);
            std::memcpy(out + done, ahead.bytes + ahead.next, part);
            ahead.next += part;
            done += part;
            continue;
        }
        if (at_end) break;
        // A large request goes straight to the caller's memory: the buffer would save
        // few host reads and cost a copy.
        const bool direct = count - done >= DIRECT_READ;
        const size_t asked = direct ? count - done : READ_AHEAD;
        const ptrdiff_t got = read_host(fd, direct ? out + done : ahead.bytes, asked);
        if (got < 0) return done > 0 ? static_cast<ptrdiff_t>(done) : -1;
        at_end = static_cast<size_t>(got) < asked;
        if (direct) {
            done += static_cast<size_t>(got);
        } else {
            ahead.next = 0;
            ahead.end = static_cast<size_t>(got);
        }
    }
    return static_cast<ptrdiff_t>(done);
}

void HandleTable::drop_read_ahead() noexcept {
    for (Slot& slot : slots_) {
        if (!slot.ahead || slot.ahead->next == slot.ahead->end) continue;
        const off_t unread = static_cast<off_t>(slot.ahead->end - slot.ahead->next);
        // Should the file refuse to move back, its reader keeps the bytes it had.
        if (::lseek(slot.fd, -unread, SEEK_CUR) >= 0) slot.ahead->next = slot.ahead->end = 0;
    }
}
