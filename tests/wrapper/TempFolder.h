// A fresh temporary folder for one test, removed with everything in it (links are
// removed, never followed), and small helpers to fill it.
#pragma once
#include <string>

#include "tests/support/HostDrive.h"

class TempFolder {
public:
    TempFolder();

    const std::string& path() const noexcept { return path_; }
    // path() + "/" + relative
    std::string at(const std::string& relative) const;
    // Makes the folder relative (and its parents) below path().
    void make_folder(const std::string& relative) const;
    // Writes text to relative below path(), making its folder first.
    void write(const std::string& relative, const std::string& text) const;
    // Writes text to an absolute path (its folder must exist).
    static void write_absolute(const std::string& path, const std::string& text);

private:
    HostDrive drive_{"zalto-test"};
    std::string path_;
};

bool file_exists(const std::string& path);
std::string read_whole_file(const std::string& path);
// The target of a symbolic link; empty when path is not one.
std::string read_link(const std::string& path);
// Writes an executable shell script (used only for the test doubles of programs).
void write_script(const std::string& path, const std::string& body);
