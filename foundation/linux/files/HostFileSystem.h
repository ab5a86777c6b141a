// The DOS file system of both programs on a Linux host. Drive letters stand for host
// folders (DriveTable); DOS names stand for host names by the rule of FolderNames;
// entries carry DOS attributes and packed dates (HostEntry). Handles are small numbers
// into a table of host descriptors. Every failure is a value: a negative handle or count,
// false, or a DOS error code.
//
// As DOS: names that a program creates (create, rename, make_dir) must be short names;
// remove and create refuse a read-only file. Beyond DOS: open_read and create refuse
// anything but regular files, so that a pipe or device cannot block the program; rename
// never replaces an existing entry, not even one made by another process at the same
// moment; read and write move at most 32767 bytes per call, so that the count fits
// the signed 16-bit result. Handles of open_read read ahead through a buffer of their
// own (HandleTable); a write or create through this object hands their unread bytes
// back first, so a reader still sees what this program wrote.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/FileSystem.h"
#include "foundation/linux/files/DriveTable.h"
#include "foundation/linux/files/FolderCache.h"
#include "foundation/linux/files/FolderReadAhead.h"
#include "foundation/linux/files/HandleTable.h"
#include "foundation/linux/files/HostEntry.h"
#include "foundation/linux/files/HostResolver.h"

class HostFileSystem final : public FileSystem, public DriveInfo {
public:
    // Drives from the environment (DriveTable::from_environment). Both take the
    // read-ahead threads from ZALTO_READ_AHEAD when it is set.
    HostFileSystem();
    explicit HostFileSystem(const DriveTable& drives);
    HostFileSystem(const HostFileSystem&) = delete;
    // DriveTable::hold_current_directory, for a program that never changes directory.
    void hold_current_directory() { drives_.hold_current_directory(); }
    HostFileSystem& operator=(const HostFileSystem&) = delete;

    int16_t for_each(const char* pattern, uint16_t mask, DirVisitor& visitor) override;
    bool find(const char* path, uint16_t mask, DirEntry& out) override;
    bool exists(const char* path) override;
    int16_t open_read(const char* path) override;
    int16_t create(const char* path) override;
    int16_t create_new(const char* path) override;
    int16_t read(int16_t handle, void* buffer, uint16_t count) override;
    int16_t write(int16_t handle, const void* buffer, uint16_t count) override;
    bool close(int16_t handle) override;
    bool remove(const char* path) override;
    bool rename(const char* old_path, const char* new_path) override;
    // Unlike rename, replaces new_path: one host rename over it, after the new file's
    // bytes are on the disk; a read-only new_path is refused.
    bool replace(const char* old_path, const char* new_path, const char* backup_path) override;
    bool make_dir(const char* path) override;
    bool remove_dir(const char* path) override;
    // Makes the file writable again; the hidden bit stays, since it is part of the name.
    int16_t clear_attributes(const char* path) override;
    // The host name of the entry, converted from UTF-8 (other bytes as they are).
    bool long_name(const char* path, char* out, int16_t size) override;

    // A folder handle holds an O_PATH descriptor of the folder; the names in it are
    // found through the name map that its last listing read (a game folder's own files
    // the quick way: upper case, then lower case), and every miss is settled by the
    // whole path, as find and open_read settle it.
    int16_t open_folder(const char* path) override;
    bool find_in(int16_t folder, const char* name, uint16_t mask, DirEntry& out) override;
    int16_t open_read_in(int16_t folder, const char* name, DirEntry& stamp) override;
    // Starts the read-ahead threads on the folder's subfolders (FolderReadAhead), which
    // end when the folder handle is closed; nothing with 0 threads.
    void expect_scan(int16_t folder, const ScanPlan& plan) override;

    // The threads that read ahead of a scan: DEFAULT_READ_AHEAD unless set (0: none).
    static constexpr int DEFAULT_READ_AHEAD = 32;
    static constexpr int MAX_READ_AHEAD = 64;
    // at_once: the threads start with every scan, not only when its first calls are slow.
    void set_read_ahead(int threads, bool at_once = false) noexcept;

    bool current_directory(char* out, int16_t size) override;
    int16_t current_drive() override;

    // The DOS path of an existing host file or folder ("/srv/dos/zalto/zalto.exe" as
    // "C:\ZALTO\ZALTO.EXE" when /srv/dos is drive C:), for a program that learns its own
    // place from the host; false when it lies outside every drive or does not fit.
    bool dos_path_of(const char* host_path, char* out, int16_t size);

private:
    struct OpenFolder {
        std::string dos;   // the DOS path it was opened with
        std::string host;  // its host path
        // The cache's map of host as of the cache's generation (see map_of).
        const FolderNames* names = nullptr;
        uint64_t generation = 0;
    };
    // The host path below the folder's descriptor for a relative DOS name, in the
    // spelling that the quick way tries first (lower_case: its second try); false
    // when only the whole path can settle it.
    bool relative_host(int16_t folder, const char* name, bool lower_case, std::string& out);
    // The last name of relative_host's last call: as given, whether it is a short name,
    // and its spellings in upper and lower case (lower empty when the same).
    struct LastName {
        std::string given;
        bool short_name = false;
        std::string upper;
        std::string lower;
    };
    const LastName& spelt(const char* last, size_t size);
    // The map of the folder as last read (FolderCache::cached), asked of the cache only
    // when the cache has changed since; nullptr when there is none.
    const FolderNames* map_of(OpenFolder& folder);
    // find_in the quick way (relative_host's spellings below the folder's descriptor);
    // false when the whole path has to settle it.
    bool find_quick(int16_t folder, const char* name, uint16_t mask, DirEntry& out);
    // The read-ahead result of a relative name ("GAME\FILE") of the scanned folder, taken
    // for a stat or an open; false when there is none.
    bool take_ahead(int16_t folder, const char* name, bool opened, FolderReadAhead::Result& out);
    // The entry of one listed name as a folder search with `mask` gives it; false when the
    // mask leaves it out or it went away since the listing.
    bool listed_entry(int dir_fd, const FolderName& name, uint16_t mask, DirEntry& entry) const;
    // stamp = the entry of the file `name` (its last part) with these host facts.
    void stamp_file(const char* name, const struct stat& st, DirEntry& stamp) const;
    // open_read_in the slow way: the name looked up and opened from the folder's DOS path.
    int16_t open_read_by_path(int16_t folder, const char* name, DirEntry& stamp);
    // The read-ahead's plan for the scan's files; fills ahead_names_.
    FolderReadAhead::Plan read_ahead_plan(const ScanPlan& plan);
    // The subfolder entry and the plan's file (index into ahead_names_) of such a name;
    // nullptr when the read-ahead has none.
    const FolderName* ahead_folder_name(int16_t folder, const char* name, int& file) const;
    class CallTimer;
    struct NewName {
        std::string folder;       // host folder that will hold it
        std::string path;         // host path under the name as given
        bool short_name = false;  // whether the name as given is a valid 8.3 name
    };
    int16_t visit_folder(const HostLocation& loc, uint16_t mask, DirVisitor& visitor);
    bool visit_dots(const std::string& dir, const struct stat& dir_st, const std::string& pattern,
                    uint16_t mask, DirVisitor& visitor, bool& stopped);
    bool locate_entry(const char* path, HostEntryRef& out);
    bool locate_new(const char* path, NewName& out, HostEntryRef& existing, bool& found);
    // Tells the name cache that from went to name in folder (done false: the move
    // failed, so both folders are read again); current_from and current_target: whether
    // their maps were current right before.
    void moved(const HostEntryRef& from, bool current_from, const std::string& folder,
               bool current_target, bool done, const std::string& name);
    uint8_t attributes(const HostEntryRef& entry) const noexcept;
    std::string dos_folder_name(const std::string& dir, const std::string& host);
    bool dos_view(int16_t drive, const std::vector<std::string>& below, std::string& dos);

    DriveTable drives_;
    FolderCache cache_;
    HostResolver resolver_;
    HostIdentity identity_;
    HandleTable handles_;
    std::unordered_map<int16_t, OpenFolder> folders_;  // by handle
    // The listing of the folder read_ahead_ serves, kept while it does (before it here,
    // so that it goes after the threads).
    std::shared_ptr<const FolderNames> ahead_listing_;
    FolderReadAhead read_ahead_;
    int16_t ahead_folder_ = -1;  // the folder handle read_ahead_ serves
    int read_ahead_threads_ = DEFAULT_READ_AHEAD;
    bool read_ahead_at_once_ = false;
    std::string ahead_names_[FolderReadAhead::FILES];  // the plan's names in upper case
    std::string relative_path_;  // relative_host's answer, its room kept from call to call
    LastName last_name_;         // spelt's answer, kept for the next name
};
