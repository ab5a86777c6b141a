// A fresh temporary host folder that stands for a drive (C: in most tests), with
// byte-exact access to its files behind the program's back. It goes away with
// everything in it at the end: permissions are given back first, so that a locked
// folder does not survive, and links are removed, never followed.
#pragma once
#include <string>

class HostDrive {
public:
    // Makes the folder /tmp/<prefix>-XXXXXX; a test fails when it cannot be made.
    explicit HostDrive(const std::string& prefix);
    ~HostDrive();
    HostDrive(const HostDrive&) = delete;
    HostDrive& operator=(const HostDrive&) = delete;

    const std::string& root() const { return root_; }
    // Host path of a path relative to the drive ("ZALTO/ZALTO.FAV").
    std::string host(const std::string& relative) const { return root_ + "/" + relative; }
    // Writes the bytes as the whole file; false when the write failed.
    bool put(const std::string& relative, const std::string& bytes) const;
    // The whole file; "" when it cannot be read.
    std::string get(const std::string& relative) const;
    bool has(const std::string& relative) const;
    // Makes the folder and any missing parents; false when it is not there afterwards.
    bool make_folder(const std::string& relative) const;
    // The names in a folder, sorted and joined by blanks.
    std::string listing(const std::string& relative) const;

private:
    std::string root_;
    bool made_ = false;
};
