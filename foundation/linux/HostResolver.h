// Finds the host entries behind the DOS names of a located path. A path whose names
// are all spelt on the host exactly as DOS shows them (upper-case short names, as a
// collection copied from DOS has them) is found with one stat; any other goes folder by
// folder through the cached name maps.
#pragma once
#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/linux/DriveTable.h"
#include "foundation/linux/FolderCache.h"

// One host entry as the DOS view sees it.
struct HostEntryRef {
    std::string folder;    // host path of the folder that holds it
    std::string path;      // host path of the entry itself
    std::string dos;       // the name DOS shows for it ("" for a drive's top)
    uint8_t hidden = 0;
    struct stat st = {};
};

class HostResolver {
public:
    HostResolver(const DriveTable& drives, FolderCache& cache) noexcept
        : drives_(drives), cache_(cache) {}

    // The host folder reached by the first count names of loc, with its stat; false
    // when one of them is missing or not a folder.
    bool folder(const HostLocation& loc, size_t count, std::string& host_dir, struct stat& st);
    // The entry shown as dos_name in host_dir (dir_st: a fresh stat of it).
    bool entry_in(const std::string& host_dir, const struct stat& dir_st,
                  const std::string& dos_name, HostEntryRef& out);
    // The entry that the whole of loc names: the last name's entry, or the folder where
    // loc starts when it has no names.
    bool entry(const HostLocation& loc, HostEntryRef& out);
    std::shared_ptr<const FolderNames> names(const std::string& host_dir, const struct stat& st) {
        return cache_.names(host_dir, st);
    }
    void forget(const std::string& host_dir) { cache_.forget(host_dir); }
    const DriveTable& drives() const noexcept { return drives_; }

private:
    bool exact(const HostLocation& loc, size_t count, std::string& path, struct stat& st) const;

    const DriveTable& drives_;
    FolderCache& cache_;
};

// True when the host folder is the top of a drive.
bool is_drive_top(const HostLocation& loc, size_t count) noexcept;
