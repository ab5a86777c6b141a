// The loop that runs a save once for every call that can fail.
#pragma once
#include <functional>
#include <string>

#include "foundation/FileSystem.h"
#include "tests/support/FailingFileSystem.h"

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
