// The name maps of the host folders that lookups have walked through, so that finding
// ROOT\FOLDER\METADATA.INI for thousands of folders does not read ROOT every time.
// A map is read again when its folder's stamp (inode, size, change and modification
// times to the nanosecond) differs from the one it was read with. A folder that changed
// so recently that a further change might keep the same time stamp is read again at
// every use until it settles. A change this program makes itself (a file created,
// renamed or removed) goes into the map in place, with the folder's new stamp, when the
// map was current just before it (changed); otherwise the map is dropped (forget).
#pragma once
#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "foundation/linux/files/FolderNames.h"

class FolderCache {
public:
    // The names of host_dir; now is a fresh stat of that folder. nullptr when the folder
    // cannot be read. The map stays valid for the holder however the cache changes.
    std::shared_ptr<const FolderNames> names(const std::string& host_dir, const struct stat& now);
    // names for a listing of the folder: a map that took changes in place is read again,
    // so that a listing shows the host's own order of the names.
    std::shared_ptr<const FolderNames> listing(const std::string& host_dir, const struct stat& now);
    // The map of host_dir as last read, however old; nullptr when there is none.
    std::shared_ptr<const FolderNames> cached(const std::string& host_dir) const;
    // Grows whenever a map is read, changed or dropped: while it stays the same, cached
    // gives the same maps, and the cache holds them.
    uint64_t generation() const noexcept { return generation_; }
    // Drops the map of host_dir after a change made through this program.
    void forget(const std::string& host_dir);
    // Whether the map of host_dir is settled and stamped as the folder is now; asked
    // right before this program changes the folder, for changed.
    bool current(const std::string& host_dir) const;
    // After this program changed host_dir: with was_current (current just before), the
    // map loses the host name removed and gains added (of kind added_type, a d_type),
    // either of them empty for none, and takes the folder's new stamp; otherwise, or when
    // the folder cannot be stat-ed, the map is dropped.
    void changed(const std::string& host_dir, bool was_current, const std::string& removed,
                 const std::string& added, uint8_t added_type);

private:
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        struct timespec modified = {};
        struct timespec changed = {};
    };
    struct Cached {
        Stamp stamp;
        uint8_t settled = 0;
        uint8_t patched = 0;  // took a change of this program in place
        std::shared_ptr<const FolderNames> names;
    };
    static Stamp stamp_of(const struct stat& st) noexcept;
    static bool same(const Stamp& a, const Stamp& b) noexcept;
    std::shared_ptr<const FolderNames> read(const std::string& host_dir);

    std::unordered_map<std::string, Cached> folders_;
    uint64_t generation_ = 1;
};
