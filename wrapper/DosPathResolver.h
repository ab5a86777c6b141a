// Finds the host file or folder that a DOS path of the drive table names, with the
// names that the host folder layer shows (foundation/linux/files/FolderNames), and says
// whether a DOS emulator that makes its own short names would reach the same place
// by that DOS path.
#pragma once
#include <string>

#include "wrapper/DosDrives.h"

struct HostPlace {
    std::string host_path;
    // True when every element of the path is a host name shown as it is (upper
    // case aside), holds no '~', and no other entry of its folder differs from it
    // only in case. Only then can an emulator's own short names not lead elsewhere.
    bool same_in_emulator = true;
};

class DosPathResolver {
public:
    // drives must outlive the resolver.
    explicit DosPathResolver(const DosDrives& drives) : drives_(drives) {}

    // dos_path is absolute with its drive ("C:\COLLECT\ROCKET"; '/' counts as '\',
    // "." and ".." are allowed). False when the drive is not in the table or an
    // element does not exist.
    bool resolve(const std::string& dos_path, HostPlace& out) const;

private:
    const DosDrives& drives_;
};
