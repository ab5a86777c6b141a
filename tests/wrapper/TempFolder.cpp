/*
 * Makes a uniquely named folder under /tmp, fills it through paths relative to it, and removes the
 * tree when the object goes. The free functions below it read, test and write host files by full
 * path and do not depend on such a folder.
 */
#include "tests/wrapper/TempFolder.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

int remove_entry(const char* path, const struct stat*, int, struct FTW*) {
    // The result is ignored and 0 returned, so the walk goes on past an entry that cannot be
    // removed.
    std::remove(path);
    return 0;
}

}  // namespace

TempFolder::TempFolder() {
    std::string pattern = "/tmp/zalto-test-XXXXXX";
    // mkdtemp replaces the X's in place. On failure path_ stays empty, which tells the destructor
    // to remove nothing.
    if (mkdtemp(&pattern[0]) != nullptr) path_ = pattern;
}

TempFolder::~TempFolder() {
    // FTW_DEPTH visits the contents before their folder, which must be empty to be removed;
    // FTW_PHYS keeps the walk from following links.
    if (!path_.empty()) nftw(path_.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}

std::string TempFolder::at(const std::string& relative) const {
    return path_ + "/" + relative;
}

void TempFolder::make_folder(const std::string& relative) const {
    std::string current = path_;
    size_t at = 0;
    // For "a/b" this makes a, then a/b, and ends when at is 4. An existing folder only makes its
    // mkdir fail, which is ignored.
    while (at <= relative.size()) {
        size_t end = relative.find('/', at);
        if (end == std::string::npos) end = relative.size();
        current += "/" + relative.substr(at, end - at);
        mkdir(current.c_str(), 0777);
        at = end + 1;
    }
}

void TempFolder::write(const std::string& relative, const std::string& text) const {
    size_t slash = relative.rfind('/');
    if (slash != std::string::npos) make_folder(relative.substr(0, slash));
    write_absolute(at(relative), text);
}

void TempFolder::write_absolute(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string read_link(const std::string& path) {
    char buffer[4096];
    ssize_t length = readlink(path.c_str(), buffer, sizeof buffer);
    return length < 0 ? std::string() : std::string(buffer, static_cast<size_t>(length));
}

bool file_exists(const std::string& path) {
    struct stat info {};
    // lstat looks at the link itself, so a dangling link exists too.
    return lstat(path.c_str(), &info) == 0;
}

std::string read_whole_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_script(const std::string& path, const std::string& body) {
    {
        std::ofstream out(path, std::ios::binary);
        out << "#!/bin/sh\n" << body;
    }
    chmod(path.c_str(), 0755);
}
