// A FileSystem without a replacing rename, as DOS is: replace takes the portable way
// of the interface (park the old file, rename, remove the parked file) through the
// renames and removals of the file system below.
#pragma once
#include "tests/support/ForwardingFileSystem.h"

class NoReplaceFileSystem final : public ForwardingFileSystem {
public:
    explicit NoReplaceFileSystem(FileSystem& inner) : ForwardingFileSystem(inner) {}

    bool replace(const char* old_path, const char* new_path, const char* backup_path) override {
        return FileSystem::replace(old_path, new_path, backup_path);
    }
};
