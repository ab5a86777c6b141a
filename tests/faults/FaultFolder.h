// A fresh temporary folder as drive C: of a HostFileSystem, with the launcher's home
// C:\ZALTO\, the games root C:\COLLECT and direct access to the host files behind the
// program's back; removed with everything in it at the end. And the loop that runs a
// save once for every call that can fail.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/linux/files/HostFileSystem.h"
#include "launcher/catalogue/LauncherPaths.h"
#include "tests/support/FailingFileSystem.h"
#include "tests/support/HostDrive.h"

class FaultFolder {
public:
    FaultFolder();

    // Host path of a path relative to drive C: ("ZALTO/ZALTO.FAV").
    std::string host(const std::string& relative) const { return drive_.host(relative); }
    void put(const std::string& relative, const std::string& bytes) const { drive_.put(relative, bytes); }
    std::string get(const std::string& relative) const { return drive_.get(relative); }
    bool has(const std::string& relative) const { return drive_.has(relative); }
    void make_folder(const std::string& relative) const { drive_.make_folder(relative); }
    // Removes everything below drive C: and makes the home folder and games root again.
    void clear() const;
    // The names in a folder, sorted and joined by spaces.
    std::string listing(const std::string& relative) const { return drive_.listing(relative); }

    HostFileSystem& files() { return *files_; }
    const LauncherPaths& paths() const { return paths_; }
    const std::string& root() const { return drive_.root(); }

private:
    HostDrive drive_;
    std::unique_ptr<HostFileSystem> files_;
    LauncherPaths paths_;
};

// One injected failure: the n-th call of an operation.
struct Fault {
    FailingFileSystem::Operation operation;
    int number;
    bool write_gives_error;  // a failing write writes nothing and gives -1, else half
    std::string describe() const;
};

// Calls run once for every fault of every operation, n = 1, 2, ... until a run makes
// fewer calls of that operation than n, with a FailingFileSystem over files that fails
// that call. run returns after the save; the caller checks the folder. Returns the
// number of runs in which the fault was injected.
int for_every_fault(FileSystem& files,
                    const std::function<void(FailingFileSystem&, const Fault&)>& run);
