// A fresh host folder that stands for drive C: of a HostFileSystem, with helpers to
// put and read host files; removed with everything in it at the end of the test.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "foundation/linux/DriveTable.h"
#include "foundation/linux/HostFileSystem.h"

struct TempDrive {
    TempDrive() {
        char pattern[] = "/tmp/korvex-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        root = made ? made : "";
        DriveTable drives;
        drives.set('C', root);
        fs = std::make_unique<HostFileSystem>(drives);
    }
    ~TempDrive() {
        std::error_code ignored;
        // Give write permission back, or a read-only folder would survive its removal.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ignored))
            ::chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644);
        std::filesystem::remove_all(root, ignored);
    }

    std::string host(const std::string& relative) const { return root + "/" + relative; }
    void make_dir(const std::string& relative) const {
        std::filesystem::create_directories(host(relative));
    }
    void put(const std::string& relative, const std::string& bytes) const {
        std::ofstream out(host(relative), std::ios::binary);
        out << bytes;
    }
    bool has(const std::string& relative) const { return std::filesystem::exists(host(relative)); }
    std::string get(const std::string& relative) const {
        std::ifstream in(host(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string root;
    std::unique_ptr<HostFileSystem> fs;
};
