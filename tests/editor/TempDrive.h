// A fresh host folder that stands for drive C: of a HostFileSystem, with helpers to
// put and read host files; removed with everything in it at the end of the test.
#pragma once
#include <memory>
#include <string>

#include "foundation/linux/files/DriveTable.h"
#include "foundation/linux/files/HostFileSystem.h"
#include "tests/support/HostDrive.h"

struct TempDrive {
    TempDrive() : root(folder.root()) {
        DriveTable drives;
        drives.set('C', root);
        fs = std::make_unique<HostFileSystem>(drives);
    }

    std::string host(const std::string& relative) const { return folder.host(relative); }
    void make_dir(const std::string& relative) const { folder.make_folder(relative); }
    void put(const std::string& relative, const std::string& bytes) const { folder.put(relative, bytes); }
    bool has(const std::string& relative) const { return folder.has(relative); }
    std::string get(const std::string& relative) const { return folder.get(relative); }

    HostDrive folder{"korvex-test"};  // first, so that it is made first and removed last
    std::string root;
    std::unique_ptr<HostFileSystem> fs;
};
