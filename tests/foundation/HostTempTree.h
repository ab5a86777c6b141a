// The tests of the Linux file system layer run on a fresh host drive, laid out the
// way another program would lay it out.
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/linux/files/HostFileSystem.h"
#include "tests/support/HostDrive.h"

class HostTempTree : public ::testing::Test {
protected:
    HostDrive drive{"zalto-fs"};
};

// Collects the names that for_each hands over, and their entries.
class NameList final : public DirVisitor {
public:
    bool visit(const DirEntry& entry) override {
        names.push_back(entry.name);
        entries.push_back(entry);
        return true;
    }
    std::vector<std::string> names;
    std::vector<DirEntry> entries;
};
