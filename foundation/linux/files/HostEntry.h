// How a host entry looks in a DirEntry: its DOS attribute bits, its packed date and
// time, its size, and the mask rule of find first.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <vector>

#include "foundation/FileSystem.h"

// Whether this process may write a host file, judged from its mode bits alone.
class HostIdentity {
public:
    HostIdentity();
    // The write bit of the owner, the group or the others, whichever applies to us;
    // for root any write bit, so that a file marked read-only for everyone stays so.
    bool may_write(const struct stat& st) const noexcept;

private:
    uid_t user_;
    std::vector<gid_t> groups_;
};

// DIRECTORY for folders, ARCHIVE for regular files, SYSTEM for any other kind (devices,
// pipes, sockets); READ_ONLY when not writable; HIDDEN when the host name has a dot
// in front.
uint8_t host_attributes(const struct stat& st, bool hidden, const HostIdentity& identity) noexcept;

// The mask rule: directories, hidden and system entries only when the mask asks for them.
bool mask_admits(uint8_t attributes, uint16_t mask) noexcept;

// DOS packed local date and time of a host time, clamped to 1980-01-01 00:00:00 ..
// 2107-12-31 23:59:58. Date 0 would read as "no file" to the catalogue, so a file of 1970
// gets date 33 (1980-01-01).
void dos_date_time(time_t when, uint16_t& date, uint16_t& time) noexcept;

// A DirEntry for dos_name (at most 12 characters are copied) and a host stat.
void fill_entry(const char* dos_name, uint8_t attributes, const struct stat& st,
                DirEntry& out) noexcept;
