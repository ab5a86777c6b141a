// The lookups of HostFileSystem relative to a folder handle: open_folder, find_in and
// open_read_in. A scan of thousands of game folders then costs, per game, one look at
// its METADATA.INI (or one open and one stat of it) below the descriptor of the games
// root, with no walk from the drive's top and no question for the current directory.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "foundation/linux/files/DosNames.h"
#include "foundation/linux/files/HostFileSystem.h"

int16_t HostFileSystem::open_folder(const char* path) {
    HostLocation loc;
    if (!drives_.locate(path, loc)) return -1;
    if (!loc.names.empty() && dos_names::has_wildcards(loc.names.back().c_str())) return -1;
    std::string host;
    struct stat st = {};
    if (!resolver_.folder(loc, loc.names.size(), host, st)) return -1;
    const int fd = ::open(host.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    const int16_t handle = handles_.add(fd);
    if (handle >= 0) folders_[handle] = OpenFolder{path, host};
    return handle;
}

// "GAME\FILE" or "FILE": the first name through the folder's map as its last listing
// read it, the last one spelt as given in upper case (or lower case): the names that
// the quick way of the resolver tries.
bool HostFileSystem::relative_host(int16_t folder, const char* name, bool lower_case,
                                   std::string& out) const {
    const auto it = folders_.find(folder);
    if (it == folders_.end()) return false;
    const char* slash = std::strchr(name, '\\');
    const char* last = slash != nullptr ? slash + 1 : name;
    const size_t last_size = std::strlen(last);
    if (dos_names::has_wildcards(name) || std::strchr(last, '\\') != nullptr ||
        !dos_names::is_short_name(last, last_size))
        return false;
    out.clear();
    if (slash != nullptr) {
        const std::shared_ptr<const FolderNames> names = cache_.cached(it->second.host);
        const FolderName* found = names ? names->find(std::string(name, slash)) : nullptr;
        if (found == nullptr || found->hidden) return false;
        out = found->host;
        out += '/';
    }
    const std::string spelt = dos_names::upper(std::string(last, last_size));
    if (lower_case) {
        const std::string in_lower = dos_names::lower(spelt);
        if (in_lower == spelt) return false;
        out += in_lower;
        return true;
    }
    out += spelt;
    return true;
}

bool HostFileSystem::find_in(int16_t folder, const char* name, uint16_t mask, DirEntry& out) {
    const int dir_fd = handles_.descriptor(folder);
    std::string host;
    for (int attempt = 0; dir_fd >= 0 && attempt < 2; ++attempt) {
        if (!relative_host(folder, name, attempt == 1, host)) break;
        struct stat st = {};
        if (::fstatat(dir_fd, host.c_str(), &st, 0) != 0) {
            if (errno == ENOENT) continue;
            break;
        }
        const uint8_t attr = host_attributes(st, false, identity_);
        // An entry the mask refuses may have a twin the mask takes: the whole path knows.
        if (!mask_admits(attr, mask)) break;
        const char* slash = std::strrchr(name, '\\');
        fill_entry(dos_names::upper(slash != nullptr ? slash + 1 : name).c_str(), attr, st, out);
        return true;
    }
    const auto it = folders_.find(folder);
    return it != folders_.end() && find((it->second.dos + "\\" + name).c_str(), mask, out);
}

int16_t HostFileSystem::open_read_in(int16_t folder, const char* name, DirEntry& stamp) {
    const int dir_fd = handles_.descriptor(folder);
    std::string host;
    for (int attempt = 0; dir_fd >= 0 && attempt < 2; ++attempt) {
        if (!relative_host(folder, name, attempt == 1, host)) break;
        const int fd = ::openat(dir_fd, host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) {
            if (errno == ENOENT) continue;
            break;
        }
        struct stat st = {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return -1;
        }
        const char* slash = std::strrchr(name, '\\');
        fill_entry(dos_names::upper(slash != nullptr ? slash + 1 : name).c_str(),
                   host_attributes(st, false, identity_), st, stamp);
        // Read whole by its caller: no read-ahead buffer.
        return handles_.add(fd);
    }
    const auto it = folders_.find(folder);
    if (it == folders_.end()) return -1;
    const std::string path = it->second.dos + "\\" + name;
    DirEntry found;
    if (!find(path.c_str(), dos_attr::HIDDEN | dos_attr::SYSTEM, found)) return -1;
    const int16_t handle = open_read(path.c_str());
    if (handle >= 0) stamp = found;
    return handle;
}
