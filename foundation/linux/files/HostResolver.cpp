#include "foundation/linux/files/HostResolver.h"

#include <cerrno>

#include "foundation/linux/files/DosNames.h"

bool is_drive_top(const HostLocation& loc, size_t count) noexcept {
    return loc.base.empty() && count == 0;
}

// An upper-case short name spelt so on the host is the entry DOS shows under that name:
// it wins over every case twin, and aliases never take a short name. Its lower-case
// spelling wins when the upper-case one is missing. Folders on the way whose maps were
// not read are first tried spelt so too; when that misses, they are read.
bool HostResolver::quick(const HostLocation& loc, size_t count, HostEntryRef& out) {
    bool spelt_on_way = false;
    return quick(loc, count, false, out, spelt_on_way) ||
           (spelt_on_way && quick(loc, count, true, out, spelt_on_way));
}

bool HostResolver::quick(const HostLocation& loc, size_t count, bool read_way, HostEntryRef& out,
                         bool& spelt_on_way) {
    out.path = join_host_path(loc.top, loc.base, loc.base.size());
    out.folder = out.path;
    out.dos.clear();
    out.hidden = 0;
    bool spelt = false;
    for (size_t i = 0; i < count; ++i) {
        const std::string& name = loc.names[i];
        out.folder = out.path;
        // The folders on the way are read only when their spelling is not the plain
        // one; the last one (a game folder, say) is not read just to find one file in it.
        std::shared_ptr<const FolderNames> names = cache_.cached(out.path);
        if (!names && i + 1 < count && read_way) {
            struct stat st = {};
            if (::stat(out.path.c_str(), &st) != 0 || !(names = cache_.names(out.path, st)))
                return false;
        }
        const FolderName* found = names ? names->find(name) : nullptr;
        if (names && found == nullptr) return false;
        spelt = found == nullptr;
        if (spelt && !dos_names::is_short_name(name.data(), name.size())) return false;
        if (spelt && i + 1 < count) spelt_on_way = true;
        out.dos = spelt ? dos_names::upper(name) : std::string(found->dos);
        out.hidden = spelt ? 0 : found->hidden;
        out.path = child_path(out.path, spelt ? out.dos : found->host);
    }
    if (::stat(out.path.c_str(), &out.st) == 0) return true;
    if (!spelt || errno != ENOENT) return false;
    const std::string in_lower = dos_names::lower(out.dos);
    if (in_lower == out.dos) return false;
    out.path = child_path(out.folder, in_lower);
    return ::stat(out.path.c_str(), &out.st) == 0;
}

bool HostResolver::folder(const HostLocation& loc, size_t count, std::string& host_dir,
                          struct stat& st) {
    HostEntryRef found;
    if (quick(loc, count, found) && S_ISDIR(found.st.st_mode)) {
        host_dir = std::move(found.path);
        st = found.st;
        return true;
    }
    return walk(loc, count, host_dir, st);
}

bool HostResolver::walk(const HostLocation& loc, size_t count, std::string& host_dir,
                        struct stat& st) {
    host_dir = join_host_path(loc.top, loc.base, loc.base.size());
    if (::stat(host_dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    for (size_t i = 0; i < count; ++i) {
        HostEntryRef next;
        if (!entry_in(host_dir, st, loc.names[i], next) || !S_ISDIR(next.st.st_mode)) return false;
        host_dir = std::move(next.path);
        st = next.st;
    }
    return true;
}

bool HostResolver::entry_in(const std::string& host_dir, const struct stat& dir_st,
                            const std::string& dos_name, HostEntryRef& out) {
    const std::shared_ptr<const FolderNames> names = cache_.names(host_dir, dir_st);
    const FolderName* found = names ? names->find(dos_name) : nullptr;
    if (found == nullptr) return false;
    out.folder = host_dir;
    out.path = child_path(host_dir, found->host);
    out.dos = found->dos;
    out.hidden = found->hidden;
    return ::stat(out.path.c_str(), &out.st) == 0;
}

bool HostResolver::entry(const HostLocation& loc, HostEntryRef& out, bool quick_way) {
    const size_t count = loc.names.size();
    if (quick_way && quick(loc, count, out)) return true;
    if (count == 0) return false;
    // A miss is settled by the folder that should hold the name, checked and read when
    // it changed; the folders above it are taken the quick way like any other lookup.
    std::string dir;
    struct stat dir_st = {};
    const bool found_folder =
        quick_way ? folder(loc, count - 1, dir, dir_st) : walk(loc, count - 1, dir, dir_st);
    return found_folder && entry_in(dir, dir_st, loc.names.back(), out);
}
