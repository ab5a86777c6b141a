// The searching half of HostFileSystem: for_each, find, exists and the drive services.
// The changing half (handles, create, remove, rename, folders) is HostFileChanges.cpp.
#include "foundation/linux/files/HostFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "foundation/Text.h"
#include "foundation/linux/files/DosNames.h"

namespace {

class CopyFirst final : public DirVisitor {
public:
    explicit CopyFirst(DirEntry& out) noexcept : out_(out) {}
    bool visit(const DirEntry& entry) override {
        out_ = entry;
        found_ = true;
        return false;
    }
    bool found() const noexcept { return found_; }

private:
    DirEntry& out_;
    bool found_ = false;
};

// The attributes of a listed entry from the kind its listing gave; false when the
// listing left the kind open (or gave a link, which may lead to a folder).
bool kind_of(const FolderName& name, uint8_t& attr) noexcept {
    switch (name.type) {
    case DT_DIR: attr = dos_attr::DIRECTORY; break;
    case DT_REG: attr = dos_attr::ARCHIVE; break;
    case DT_UNKNOWN:
    case DT_LNK: return false;
    default: attr = dos_attr::SYSTEM; break;
    }
    if (name.hidden) attr |= dos_attr::HIDDEN;
    return true;
}

bool copy_out(const std::string& text, char* out, int16_t size) {
    if (size <= 0 || text.size() + 1 > static_cast<size_t>(size)) return false;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

std::string parent_of(const std::string& host_dir) {
    const size_t slash = host_dir.rfind('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : host_dir.substr(0, slash);
}

}  // namespace

HostFileSystem::HostFileSystem() : HostFileSystem(DriveTable::from_environment()) {}

HostFileSystem::HostFileSystem(const DriveTable& drives)
    : drives_(drives), resolver_(drives_, cache_) {
    const char* threads = std::getenv("ZALTO_READ_AHEAD");
    char* end = nullptr;
    const long n = threads != nullptr ? std::strtol(threads, &end, 10) : -1;
    if (threads != nullptr && end != threads && *end == '\0') set_read_ahead(static_cast<int>(n));
}

void HostFileSystem::set_read_ahead(int threads, bool at_once) noexcept {
    read_ahead_threads_ = std::max(0, std::min(threads, MAX_READ_AHEAD));
    read_ahead_at_once_ = at_once;
}

uint8_t HostFileSystem::attributes(const HostEntryRef& entry) const noexcept {
    return host_attributes(entry.st, entry.hidden != 0, identity_);
}

int16_t HostFileSystem::for_each(const char* pattern, uint16_t mask, DirVisitor& visitor) {
    HostLocation loc;
    if (!drives_.locate(pattern, loc) || loc.names.empty()) return dos_error::PATH_NOT_FOUND;
    if (dos_names::has_wildcards(loc.names.back().c_str())) return visit_folder(loc, mask, visitor);
    HostEntryRef entry;
    if (!resolver_.entry(loc, entry)) return dos_error::FILE_NOT_FOUND;
    uint8_t attr = attributes(entry);
    // A refused entry may be a hidden twin that a new visible entry has replaced since.
    if (!mask_admits(attr, mask) && resolver_.entry(loc, entry, false)) attr = attributes(entry);
    if (!mask_admits(attr, mask)) return dos_error::FILE_NOT_FOUND;
    DirEntry found;
    fill_entry(entry.dos.c_str(), attr, entry.st, found);
    visitor.visit(found);
    return 0;
}

int16_t HostFileSystem::visit_folder(const HostLocation& loc, uint16_t mask, DirVisitor& visitor) {
    const size_t depth = loc.names.size() - 1;
    const std::string& pattern = loc.names.back();
    std::string dir;
    struct stat dir_st = {};
    if (!resolver_.folder(loc, depth, dir, dir_st)) return dos_error::PATH_NOT_FOUND;
    // Held here, so that a visitor that changes the folder cannot pull the map away.
    const std::shared_ptr<const FolderNames> names = resolver_.listing(dir, dir_st);
    const int dir_fd = names ? ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC) : -1;
    if (dir_fd < 0) return dos_error::PATH_NOT_FOUND;
    bool stopped = false;
    bool any =
        !is_drive_top(loc, depth) && visit_dots(dir, dir_st, pattern, mask, visitor, stopped);
    const dos_names::Pattern wanted(pattern.c_str());
    for (const FolderName& name : names->names()) {
        if (stopped) break;
        if ((name.hidden && !(mask & dos_attr::HIDDEN)) || !wanted.matches(name.dos)) continue;
        DirEntry entry;
        if (!listed_entry(dir_fd, name, mask, entry)) continue;
        any = true;
        stopped = !visitor.visit(entry);
    }
    ::close(dir_fd);
    return any ? 0 : dos_error::NO_MORE_FILES;
}

bool HostFileSystem::listed_entry(int dir_fd, const FolderName& name, uint16_t mask,
                                  DirEntry& entry) const {
    struct stat st;  // read only where fstatat filled it
    uint8_t attr = 0;
    if ((mask & KINDS_ONLY) && kind_of(name, attr)) {
        // The listing told the kind; nothing more is asked for.
    } else if (::fstatat(dir_fd, name.host.c_str(), &st, 0) != 0) {
        return false;  // gone meanwhile
    } else {
        attr = host_attributes(st, name.hidden != 0, identity_);
        if (mask & KINDS_ONLY) attr &= static_cast<uint8_t>(~dos_attr::READ_ONLY);
    }
    if (!mask_admits(attr, mask)) return false;
    if (mask & KINDS_ONLY) {
        std::memcpy(entry.name, name.dos, strnlen(name.dos, sizeof entry.name - 1));
        entry.attributes = attr;
    } else {
        fill_entry(name.dos, attr, st, entry);
    }
    return true;
}

// "." and ".." of a folder below a drive's top; true when one of them was visited.
bool HostFileSystem::visit_dots(const std::string& dir, const struct stat& dir_st,
                                const std::string& pattern, uint16_t mask, DirVisitor& visitor,
                                bool& stopped) {
    if (!(mask & dos_attr::DIRECTORY)) return false;
    bool any = false;
    const char* const dots[] = {".", ".."};
    for (const char* dot : dots) {
        if (stopped || !dos_names::matches(pattern.c_str(), dot)) continue;
        struct stat st = dir_st;
        if (dot[1] == '.' && ::stat(parent_of(dir).c_str(), &st) != 0) continue;
        DirEntry entry;
        fill_entry(dot, host_attributes(st, false, identity_), st, entry);
        any = true;
        stopped = !visitor.visit(entry);
    }
    return any;
}

bool HostFileSystem::find(const char* path, uint16_t mask, DirEntry& out) {
    DirEntry first;
    CopyFirst copy(first);
    if (for_each(path, mask, copy) != 0 || !copy.found()) return false;
    out = first;
    return true;
}

bool HostFileSystem::exists(const char* path) {
    HostLocation loc;
    if (!drives_.locate(path, loc)) return false;
    if (!loc.names.empty() && dos_names::has_wildcards(loc.names.back().c_str())) return false;
    HostEntryRef entry;
    return resolver_.entry(loc, entry);
}

// An existing entry named by a path without wildcards (never a drive's top or the
// current directory itself).
bool HostFileSystem::locate_entry(const char* path, HostEntryRef& out) {
    HostLocation loc;
    return drives_.locate(path, loc) && !loc.names.empty() &&
           !dos_names::has_wildcards(loc.names.back().c_str()) && resolver_.entry(loc, out);
}

std::string HostFileSystem::dos_folder_name(const std::string& dir, const std::string& host) {
    struct stat st = {};
    if (::stat(dir.c_str(), &st) != 0) return std::string();
    const std::shared_ptr<const FolderNames> names = resolver_.names(dir, st);
    const FolderName* found = names ? names->find_host(host) : nullptr;
    return found ? std::string(found->dos) : std::string();
}

bool HostFileSystem::dos_view(int16_t drive, const std::vector<std::string>& below,
                              std::string& dos) {
    dos = std::string(1, static_cast<char>('A' + drive - 1)) + ":\\";
    std::string dir = drives_.folder(drive);
    for (size_t i = 0; i < below.size(); ++i) {
        const std::string name = dos_folder_name(dir, below[i]);
        if (name.empty()) return false;
        dos += (i == 0 ? "" : "\\") + name;
        dir = child_path(dir, below[i]);
    }
    return true;
}

bool HostFileSystem::current_directory(char* out, int16_t size) {
    std::vector<std::string> below;
    const int16_t drive = drives_.current_drive(&below);
    std::string dos;
    if (!dos_view(drive, below, dos)) dos.resize(3);  // a folder we cannot read: the top
    return copy_out(dos, out, size);
}

bool HostFileSystem::dos_path_of(const char* host_path, char* out, int16_t size) {
    char resolved[PATH_MAX];
    if (host_path == nullptr || ::realpath(host_path, resolved) == nullptr) return false;
    std::vector<std::string> below;
    const int16_t drive = drives_.drive_of(resolved, &below);
    std::string dos;
    return drive != 0 && dos_view(drive, below, dos) && copy_out(dos, out, size);
}

int16_t HostFileSystem::current_drive() { return drives_.current_drive(nullptr); }

bool HostFileSystem::long_name(const char* path, char* out, int16_t size) {
    HostEntryRef entry;
    if (size < 1 || !locate_entry(path, entry)) return false;
    std::string name = entry.path.substr(entry.path.rfind('/') + 1);
    name.resize(utf8_to_codepage(&name[0]));
    const size_t length = std::min(name.size(), static_cast<size_t>(size - 1));
    std::memcpy(out, name.data(), length);
    out[length] = '\0';
    return true;
}
