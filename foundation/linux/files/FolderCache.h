// The name maps of the host folders that lookups have walked through, so that finding
// ROOT\FOLDER\METADATA.INI for thousands of folders does not read ROOT every time.
// A map is read again when its folder's stamp (inode, size, change and modification
// times to the nanosecond) differs from the one it was read with, and after this program
// changes the folder itself (forget). A folder that changed so recently that a further
// change might keep the same time stamp is read again at every use until it settles.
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
    // The map of host_dir as last read, however old; nullptr when there is none.
    std::shared_ptr<const FolderNames> cached(const std::string& host_dir) const;
    // Drops the map of host_dir after a change made through this program.
    void forget(const std::string& host_dir);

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
        std::shared_ptr<const FolderNames> names;
    };
    static Stamp stamp_of(const struct stat& st) noexcept;
    static bool same(const Stamp& a, const Stamp& b) noexcept;
    std::shared_ptr<const FolderNames> read(const std::string& host_dir);

    std::unordered_map<std::string, Cached> folders_;
};
