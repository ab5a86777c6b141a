#include "foundation/linux/files/FolderCache.h"

#include <dirent.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// File systems stamp changes with a coarse clock that may lag the real time by a tick;
// a folder whose modification time is this close to the moment we read it might change
// again without a new time stamp.
constexpr int64_t SETTLE_NS = 100 * 1000 * 1000;
constexpr size_t MAX_FOLDERS = 65536;

int64_t nanoseconds(const struct timespec& t) noexcept {
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

}  // namespace

FolderCache::Stamp FolderCache::stamp_of(const struct stat& st) noexcept {
    Stamp s;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.modified = st.st_mtim;
    s.changed = st.st_ctim;
    return s;
}

bool FolderCache::same(const Stamp& a, const Stamp& b) noexcept {
    return a.device == b.device && a.inode == b.inode && a.size == b.size &&
           nanoseconds(a.modified) == nanoseconds(b.modified) &&
           nanoseconds(a.changed) == nanoseconds(b.changed);
}

std::shared_ptr<const FolderNames> FolderCache::names(const std::string& host_dir,
                                                      const struct stat& now) {
    const auto it = folders_.find(host_dir);
    if (it != folders_.end() && it->second.settled && same(it->second.stamp, stamp_of(now)))
        return it->second.names;
    return read(host_dir);
}

std::shared_ptr<const FolderNames> FolderCache::listing(const std::string& host_dir,
                                                        const struct stat& now) {
    const auto it = folders_.find(host_dir);
    if (it != folders_.end() && it->second.patched) return read(host_dir);
    return names(host_dir, now);
}

std::shared_ptr<const FolderNames> FolderCache::cached(const std::string& host_dir) const {
    const auto it = folders_.find(host_dir);
    return it == folders_.end() ? nullptr : it->second.names;
}

void FolderCache::forget(const std::string& host_dir) {
    ++generation_;
    folders_.erase(host_dir);
}

bool FolderCache::current(const std::string& host_dir) const {
    const auto it = folders_.find(host_dir);
    struct stat now = {};
    return it != folders_.end() && it->second.settled && ::stat(host_dir.c_str(), &now) == 0 &&
           same(it->second.stamp, stamp_of(now));
}

void FolderCache::changed(const std::string& host_dir, bool was_current, const std::string& removed,
                          const std::string& added, uint8_t added_type) {
    const auto it = folders_.find(host_dir);
    if (it == folders_.end()) return;
    ++generation_;
    struct stat now = {};
    if (!was_current || ::stat(host_dir.c_str(), &now) != 0) {
        folders_.erase(it);
        return;
    }
    std::vector<std::string> hosts;
    std::vector<uint8_t> types;
    const std::vector<FolderName>& old = it->second.names->names();
    hosts.reserve(old.size() + 1);
    types.reserve(old.size() + 1);
    bool has_added = added.empty();
    for (const FolderName& name : old) {
        if (!removed.empty() && name.host == removed) continue;
        if (name.host == added) has_added = true;
        hosts.push_back(name.host);
        types.push_back(name.host == added ? added_type : name.type);
    }
    if (!has_added) {
        hosts.push_back(added);
        types.push_back(added_type);
    }
    it->second.stamp = stamp_of(now);
    it->second.patched = 1;
    it->second.names = std::make_shared<const FolderNames>(std::move(hosts), types);
}

std::shared_ptr<const FolderNames> FolderCache::read(const std::string& host_dir) {
    struct timespec started = {};
    clock_gettime(CLOCK_REALTIME, &started);
    const int fd = ::open(host_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st = {};
    DIR* dir = ::fstat(fd, &st) == 0 ? ::fdopendir(fd) : nullptr;
    if (dir == nullptr) {
        ::close(fd);
        return nullptr;
    }
    std::vector<std::string> hosts;
    std::vector<uint8_t> types;
    errno = 0;
    while (const struct dirent* d = ::readdir(dir)) {
        if (std::strcmp(d->d_name, ".") != 0 && std::strcmp(d->d_name, "..") != 0) {
            hosts.emplace_back(d->d_name);
            types.push_back(d->d_type);
        }
    }
    const bool complete = errno == 0;
    ::closedir(dir);
    if (!complete) return nullptr;
    ++generation_;
    if (folders_.size() >= MAX_FOLDERS) folders_.clear();
    Cached& cached = folders_[host_dir];
    // The stamp is taken before the names are read: a change in between shows as a
    // different stamp at the next use, never as a stale map.
    cached.stamp = stamp_of(st);
    cached.patched = 0;
    cached.settled = nanoseconds(st.st_mtim) < nanoseconds(started) - SETTLE_NS &&
                             nanoseconds(st.st_ctim) < nanoseconds(started) - SETTLE_NS
                         ? 1
                         : 0;
    cached.names = std::make_shared<const FolderNames>(std::move(hosts), types);
    return cached.names;
}
