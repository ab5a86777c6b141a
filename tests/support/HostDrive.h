// A fresh temporary host folder that stands for drive C:, with the host file system on
// it and byte-exact access to its files behind the program's back, the way another
// program or the user would change them. Every test fixture that needs a drive is this
// one or a rig built on it, so the verbs below are the only spellings of these steps.
// The folder goes away with everything in it at the end: permissions are given back
// first, so that a locked folder does not survive, and links are removed, never followed.
// A step that cannot be done fails the test.
#pragma once
#include <ctime>
#include <memory>
#include <string>

#include "foundation/linux/files/DriveTable.h"
#include "foundation/linux/files/HostFileSystem.h"

// The same two looks at a host path anywhere, inside a drive or not.
bool file_exists(const std::string& path);  // a link counts, even a broken one
std::string read_whole_file(const std::string& path);

class HostDrive {
public:
    // Makes the folder /tmp/<prefix>-XXXXXX; a test fails when it cannot be made.
    explicit HostDrive(const std::string& prefix = "zalto-test");
    ~HostDrive();
    HostDrive(const HostDrive&) = delete;
    HostDrive& operator=(const HostDrive&) = delete;

    // The folder's real path (no link on the way).
    const std::string& root() const { return root_; }
    // Host path of a path relative to the drive ("ZALTO/ZALTO.FAV").
    std::string host(const std::string& relative) const { return root_ + "/" + relative; }

    // Writes the bytes as the whole file, making its missing folders first.
    void put(const std::string& relative, const std::string& bytes) const;
    // The whole file; "" when it cannot be read.
    std::string get(const std::string& relative) const;
    // True when there is a file, folder or link (even a broken one) of that name.
    bool has(const std::string& relative) const;
    // Makes the folder and any missing parents.
    void make_folder(const std::string& relative) const;
    // Removes a file, or a folder with everything in it.
    void remove(const std::string& relative) const;
    // Sets the modification (and access) time.
    void set_time(const std::string& relative, time_t when) const;
    // Files put from now on get this modification time, so that their stamps are old
    // and a later change with another time shows even within the two seconds of a DOS
    // time.
    void stamp_puts(time_t when) {
        put_time_ = when;
        stamped_ = true;
    }
    // Host permission bits of a file or folder (0444, 0555, 0755, ...).
    void set_mode(const std::string& relative, unsigned mode) const;
    // The names in a folder, sorted and joined by blanks.
    std::string listing(const std::string& relative) const;

    // Drive C: on this folder.
    DriveTable drives() const;
    // The host file system with drive C: on this folder, made on first use.
    HostFileSystem& files();

    // True when this process can be kept from writing by taking permissions away (it
    // cannot as root, so such tests can show nothing then).
    static bool permissions_bind();

private:
    std::string root_;
    bool made_ = false;
    bool stamped_ = false;
    time_t put_time_ = 0;
    std::unique_ptr<HostFileSystem> files_;
};
