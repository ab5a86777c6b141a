// The 16-bit handles of the DOS view and the host file descriptors behind them.
#pragma once
#include <cstdint>

class HandleTable {
public:
    static constexpr int16_t CAPACITY = 255;

    HandleTable() noexcept;
    ~HandleTable();  // closes every descriptor still open
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    // The lowest free handle for fd; -1 (and fd closed) when every handle is in use.
    int16_t add(int fd) noexcept;
    // The descriptor of an open handle, -1 for any other value.
    int descriptor(int16_t handle) const noexcept;
    // Frees the handle and returns its descriptor (-1 when it was not open).
    int release(int16_t handle) noexcept;

private:
    int fds_[CAPACITY];
};
