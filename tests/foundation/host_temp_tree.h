// A fresh host folder for the tests of the Linux file system layer, removed afterwards,
// with small helpers to lay out files the way another program would.
#pragma once
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/linux/files/DriveTable.h"
#include "foundation/linux/files/HostFileSystem.h"
#include "tests/support/HostDrive.h"

class HostTempTree : public ::testing::Test {
protected:
    void SetUp() override {
        drive_ = std::make_unique<HostDrive>("zalto-fs");
        char resolved[PATH_MAX];
        ASSERT_NE(::realpath(drive_->root().c_str(), resolved), nullptr);
        root_ = resolved;
    }
    void TearDown() override { drive_.reset(); }

    std::string host(const std::string& relative) const { return root_ + "/" + relative; }
    void make_folder(const std::string& relative) const {
        ASSERT_EQ(::mkdir(host(relative).c_str(), 0755), 0) << relative;
    }
    void make_file(const std::string& relative, const std::string& content = "") const {
        std::ofstream out(host(relative), std::ios::binary);
        out << content;
        ASSERT_TRUE(out.good()) << relative;
    }
    std::string content(const std::string& relative) const {
        std::ifstream in(host(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool host_exists(const std::string& relative) const {
        struct stat st;
        return ::lstat(host(relative).c_str(), &st) == 0;
    }
    void set_time(const std::string& relative, time_t when) const {
        const struct timespec times[2] = {{when, 0}, {when, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, host(relative).c_str(), times, 0), 0);
    }
    // A file system whose drive C: is the temporary folder.
    DriveTable drive_c() const {
        DriveTable drives;
        drives.set('C', root_);
        return drives;
    }

    std::unique_ptr<HostDrive> drive_;
    std::string root_;  // the folder's real path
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
