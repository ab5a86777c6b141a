/*
 * Turns a located DOS path into a host entry in two ways. exact spells the names in upper case and
 * tries a single stat; when that fails, folder walks down from the base, and entry_in looks each
 * name up in the folder's cached name map. entry tries the first way, then the second for the
 * parent folder and the last name. A folder's path and stat travel together, because the cache is
 * asked with both.
 */
#include "foundation/linux/HostResolver.h"

#include "foundation/linux/DosNames.h"

namespace {

std::string child_path(const std::string& folder, const std::string& name) {
    std::string path = folder;
    if (path.empty() || path.back() != '/') path += '/';
    return path + name;
}

}  // namespace

bool is_drive_top(const HostLocation& loc, size_t count) noexcept {
    return loc.base.empty() && count == 0;
}

// An upper-case short name spelt so on the host is the entry DOS shows under that name:
// it wins over every case twin, and aliases never take a short name.
bool HostResolver::exact(const HostLocation& loc, size_t count, std::string& path,
                         struct stat& st) const {
    path = join_host_path(loc.top, loc.base, loc.base.size());
    for (size_t i = 0; i < count; ++i) {
        const std::string& name = loc.names[i];
        if (!dos_names::is_short_name(name.data(), name.size())) return false;
        path = child_path(path, dos_names::upper(name));
    }
    return ::stat(path.c_str(), &st) == 0;
}

bool HostResolver::folder(const HostLocation& loc, size_t count, std::string& host_dir,
                          struct stat& st) {
    // Once the exact path exists, its type settles the answer: a file there gives false without a
    // walk.
    if (count > 0 && exact(loc, count, host_dir, st)) return S_ISDIR(st.st_mode);
    host_dir = join_host_path(loc.top, loc.base, loc.base.size());
    if (::stat(host_dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    for (size_t i = 0; i < count; ++i) {
        HostEntryRef next;
        if (!entry_in(host_dir, st, loc.names[i], next) || !S_ISDIR(next.st.st_mode)) return false;
        // Path and stat must advance together, since the next entry_in call takes them as a pair.
        host_dir = std::move(next.path);
        st = next.st;
    }
    return true;
}

bool HostResolver::entry_in(const std::string& host_dir, const struct stat& dir_st,
                            const std::string& dos_name, HostEntryRef& out) {
    // Holding the shared pointer keeps the name map alive while found is in use.
    const std::shared_ptr<const FolderNames> names = cache_.names(host_dir, dir_st);
    const FolderName* found = names ? names->find(dos_name) : nullptr;
    if (found == nullptr) return false;
    out.folder = host_dir;
    out.path = child_path(host_dir, found->host);
    out.dos = found->dos;
    out.hidden = found->hidden;
    // A mapped name whose host entry has since gone fails here, with out already filled; use out
    // only after true.
    return ::stat(out.path.c_str(), &out.st) == 0;
}

bool HostResolver::entry(const HostLocation& loc, HostEntryRef& out) {
    const size_t count = loc.names.size();
    if (count == 0) {
        out = HostEntryRef();
        out.path = join_host_path(loc.top, loc.base, loc.base.size());
        out.folder = out.path;
        return ::stat(out.path.c_str(), &out.st) == 0;
    }
    if (exact(loc, count, out.path, out.st)) {
        out.folder = out.path.substr(0, out.path.rfind('/'));
        // For "/GAMES" the cut at the last slash leaves "", which stands for the root.
        if (out.folder.empty()) out.folder = "/";
        out.dos = dos_names::upper(loc.names.back());
        out.hidden = 0;
        return true;
    }
    std::string dir;
    struct stat dir_st = {};
    return folder(loc, count - 1, dir, dir_st) && entry_in(dir, dir_st, loc.names.back(), out);
}
