// A small tmpfs mounted over a test's folder (as root), to be filled to the last byte:
// a real drive with no room left. Unmounted when the test ends.
#pragma once
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cstdio>
#include <string>

class FullTmpfs {
public:
    // size as mount takes it ("64k"); the filler file gets this name.
    FullTmpfs(const std::string& folder, const std::string& size, const std::string& filler)
        : folder_(folder), filler_(filler) {
        mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
    }
    ~FullTmpfs() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    FullTmpfs(const FullTmpfs&) = delete;
    FullTmpfs& operator=(const FullTmpfs&) = delete;

    bool mounted() const { return mounted_; }
    // Writes the filler until the drive has no room left.
    void fill() const {
        std::FILE* file = std::fopen((folder_ + "/" + filler_).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        const std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), file) == block.size() &&
               std::fflush(file) == 0) {}
        std::fclose(file);
    }

private:
    std::string folder_;
    std::string filler_;
    bool mounted_ = false;
};
