// Writing to a file descriptor without losing bytes to interruptions or short writes.
#pragma once
#include <cstddef>

// Writes every byte of the NUL-terminated `bytes` to `fd`; gives up silently when the
// descriptor fails (output closed). Async-signal-safe: signal handlers use it too.
void write_all(int fd, const char* bytes) noexcept;
// The same for `size` bytes.
void write_all(int fd, const char* bytes, size_t size) noexcept;
