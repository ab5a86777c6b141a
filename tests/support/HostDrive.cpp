#include "tests/support/HostDrive.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

HostDrive::HostDrive(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    made_ = mkdtemp(pattern.data()) != nullptr;
    EXPECT_TRUE(made_) << "cannot make a temporary folder " << pattern;
    // A name that is never made, so that a failed test writes nowhere that matters.
    root_ = made_ ? pattern : "/tmp/" + prefix + "-unmade";
}

HostDrive::~HostDrive() {
    if (!made_) return;
    std::error_code ignored;
    ::chmod(root_.c_str(), 0755);
    for (const auto& entry : fs::recursive_directory_iterator(root_, ignored)) {
        if (!entry.is_symlink(ignored))
            ::chmod(entry.path().c_str(), entry.is_directory(ignored) ? 0755 : 0644);
    }
    fs::remove_all(root_, ignored);
}

bool HostDrive::put(const std::string& relative, const std::string& bytes) const {
    std::ofstream out(host(relative), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out.good();
}

std::string HostDrive::get(const std::string& relative) const {
    std::ifstream in(host(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool HostDrive::has(const std::string& relative) const {
    std::error_code ignored;
    return fs::exists(host(relative), ignored);
}

bool HostDrive::make_folder(const std::string& relative) const {
    std::error_code ignored;
    fs::create_directories(host(relative), ignored);
    return fs::is_directory(host(relative), ignored);
}

std::string HostDrive::listing(const std::string& relative) const {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(host(relative), ignored))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : " ") + name;
    return out;
}
