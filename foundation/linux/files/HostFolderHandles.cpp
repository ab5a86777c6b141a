// The lookups of HostFileSystem relative to a folder handle: open_folder, find_in and
// open_read_in. A scan of thousands of game folders then costs, per game, one look at
// its METADATA.INI (or one open and one stat of it) below the descriptor of the games
// root, with no walk from the drive's top and no question for the current directory.
#include <fcntl.h>
#include <unistd.h>

#include <dirent.h>

#include <cerrno>
#include <chrono>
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

namespace {

// The last part of a relative name in upper case, as much of it as an entry shows.
struct ShownName {
    explicit ShownName(const char* name) noexcept {
        const char* slash = std::strrchr(name, '\\');
        const char* last = slash != nullptr ? slash + 1 : name;
        dos_names::upper_into(last, strnlen(last, dos_names::MAX_NAME), text);
    }
    char text[dos_names::MAX_NAME + 1];
};

// out = "folder/file", or file alone without a folder, in the room out already has.
void join_path(const std::string* folder, const std::string& file, std::string& out) {
    const size_t head = folder != nullptr ? folder->size() + 1 : 0;
    out.resize(head + file.size());
    if (folder != nullptr) {
        std::memcpy(&out[0], folder->data(), folder->size());
        out[head - 1] = '/';
    }
    std::memcpy(&out[head], file.data(), file.size());
}

}  // namespace

const HostFileSystem::LastName& HostFileSystem::spelt(const char* last, size_t size) {
    LastName& known = last_name_;
    if (known.given.size() == size && std::memcmp(known.given.data(), last, size) == 0)
        return known;
    known.given.assign(last, size);
    known.short_name = dos_names::is_short_name(last, size);
    known.upper = dos_names::upper(known.given);
    known.lower = dos_names::lower(known.upper);
    if (known.lower == known.upper) known.lower.clear();
    return known;
}

const FolderNames* HostFileSystem::map_of(OpenFolder& folder) {
    if (folder.generation != cache_.generation()) {
        // The cache holds this map until its generation changes.
        folder.names = cache_.cached(folder.host).get();
        folder.generation = cache_.generation();
    }
    return folder.names;
}

// "GAME\FILE" or "FILE": the first name through the folder's map as its last listing
// read it, the last one spelt as given in upper case (or lower case): the names that
// the quick way of the resolver tries. A short last name holds no wildcard and no
// backslash, and no map shows a name with a wildcard.
bool HostFileSystem::relative_host(int16_t folder, const char* name, bool lower_case,
                                   std::string& out) {
    const auto it = folders_.find(folder);
    if (it == folders_.end()) return false;
    const char* slash = std::strchr(name, '\\');
    const char* last = slash != nullptr ? slash + 1 : name;
    const LastName& spelling = spelt(last, std::strlen(last));
    if (!spelling.short_name) return false;
    const std::string& file = lower_case ? spelling.lower : spelling.upper;
    if (file.empty()) return false;
    const FolderName* found = nullptr;
    if (slash != nullptr) {
        const FolderNames* names = map_of(it->second);
        found = names ? names->find(name, slash - name) : nullptr;
        if (found == nullptr || found->hidden) return false;
    }
    join_path(found != nullptr ? &found->host : nullptr, file, out);
    return true;
}

namespace {

// The host names of the entries that may be folders the scan enters, in listing order.
std::vector<const std::string*> subfolders_of(const FolderNames& names) {
    std::vector<const std::string*> folders;
    folders.reserve(names.names().size());
    for (const FolderName& name : names.names()) {
        const bool maybe_folder =
            name.type == DT_DIR || name.type == DT_UNKNOWN || name.type == DT_LNK;
        if (maybe_folder && !name.hidden && name.dos[0] != '.') folders.push_back(&name.host);
    }
    return folders;
}

}  // namespace

FolderReadAhead::Plan HostFileSystem::read_ahead_plan(const ScanPlan& plan) {
    FolderReadAhead::Plan ahead;
    for (int f = 0; f < FolderReadAhead::FILES; ++f) {
        ahead_names_[f].clear();
        const char* file = plan.names[f];
        // Only names that the quick way of find_in and open_read_in settles.
        if (file == nullptr || !dos_names::is_short_name(file, std::strlen(file))) continue;
        ahead_names_[f] = dos_names::upper(file);
        ahead.files[f].upper = ahead_names_[f];
        const std::string lower = dos_names::lower(ahead_names_[f]);
        if (lower != ahead_names_[f]) ahead.files[f].lower = lower;
        ahead.files[f].limit = plan.limits[f];
    }
    ahead.first_lacks = plan.first_lacks != nullptr ? plan.first_lacks : "";
    ahead.read = plan.read;
    return ahead;
}

void HostFileSystem::expect_scan(int16_t folder, const ScanPlan& plan) {
    read_ahead_.stop();
    ahead_folder_ = -1;
    const auto it = folders_.find(folder);
    const int dir_fd = handles_.descriptor(folder);
    struct stat st = {};
    if (read_ahead_threads_ <= 0 || it == folders_.end() || dir_fd < 0 ||
        ::stat(it->second.host.c_str(), &st) != 0)
        return;
    // The listing that the scan's for_each will walk, read now (and kept in the cache).
    const std::shared_ptr<const FolderNames> names = resolver_.listing(it->second.host, st);
    if (!names) return;
    ahead_listing_ = names;
    read_ahead_.arm(dir_fd, subfolders_of(*names), read_ahead_plan(plan), read_ahead_threads_,
                    read_ahead_at_once_);
    if (read_ahead_.armed()) ahead_folder_ = folder;
}

const FolderName* HostFileSystem::ahead_folder_name(int16_t folder, const char* name,
                                                    int& file) const {
    const char* slash = std::strchr(name, '\\');
    if (slash == nullptr || std::strchr(slash + 1, '\\') != nullptr) return nullptr;
    const std::string last = dos_names::upper(slash + 1);
    file = 0;
    while (file < FolderReadAhead::FILES && ahead_names_[file] != last) ++file;
    if (file == FolderReadAhead::FILES) return nullptr;
    const auto it = folders_.find(folder);
    const std::shared_ptr<const FolderNames> names =
        it != folders_.end() ? cache_.cached(it->second.host) : nullptr;
    const FolderName* found = names ? names->find(std::string(name, slash)) : nullptr;
    // The map stays in the cache for the scan: the root is not changed meanwhile.
    return found != nullptr && !found->hidden ? found : nullptr;
}

bool HostFileSystem::take_ahead(int16_t folder, const char* name, bool opened,
                                FolderReadAhead::Result& out) {
    if (folder != ahead_folder_ || !read_ahead_.running()) return false;
    int file = 0;
    const FolderName* found = ahead_folder_name(folder, name, file);
    return found != nullptr && read_ahead_.take(found->host, file, opened, out);
}

// Times the scan's own call of a relative name while the read-ahead waits to see whether
// the calls are slow.
class HostFileSystem::CallTimer {
public:
    CallTimer(HostFileSystem& files, int16_t folder, const char* name)
        : files_(folder == files.ahead_folder_ && files.read_ahead_.probing() ? &files : nullptr),
          folder_(folder),
          name_(name),
          began_(files_ != nullptr ? std::chrono::steady_clock::now()
                                   : std::chrono::steady_clock::time_point()) {}
    ~CallTimer() {
        if (files_ == nullptr) return;
        int file = 0;
        const FolderName* found = files_->ahead_folder_name(folder_, name_, file);
        if (found != nullptr)
            files_->read_ahead_.note_call(found->host, std::chrono::steady_clock::now() - began_);
    }
    CallTimer(const CallTimer&) = delete;
    CallTimer& operator=(const CallTimer&) = delete;

private:
    HostFileSystem* files_;
    int16_t folder_;
    const char* name_;
    std::chrono::steady_clock::time_point began_;
};

bool HostFileSystem::find_in(int16_t folder, const char* name, uint16_t mask, DirEntry& out) {
    FolderReadAhead::Result ahead;
    // A result read ahead settles the quick way as the calls below would; a name missing
    // in both spellings goes to the whole path, as there.
    const bool taken = take_ahead(folder, name, false, ahead);
    if (taken && ahead.found == FolderReadAhead::Found::FOUND) {
        const uint8_t attr = host_attributes(ahead.st, false, identity_);
        if (mask_admits(attr, mask)) {
            fill_entry(ShownName(name).text, attr, ahead.st, out);
            return true;
        }
    }
    const bool quick = !taken || ahead.found == FolderReadAhead::Found::FAILED;
    CallTimer timer(*this, folder, name);
    if (quick && find_quick(folder, name, mask, out)) return true;
    const auto it = folders_.find(folder);
    return it != folders_.end() && find((it->second.dos + "\\" + name).c_str(), mask, out);
}

bool HostFileSystem::find_quick(int16_t folder, const char* name, uint16_t mask, DirEntry& out) {
    const int dir_fd = handles_.descriptor(folder);
    std::string& host = relative_path_;
    for (int attempt = 0; dir_fd >= 0 && attempt < 2; ++attempt) {
        if (!relative_host(folder, name, attempt == 1, host)) break;
        struct stat st;  // filled by a call that succeeds, unread otherwise
        if (::fstatat(dir_fd, host.c_str(), &st, 0) != 0) {
            if (errno == ENOENT) continue;
            break;
        }
        const uint8_t attr = host_attributes(st, false, identity_);
        // An entry the mask refuses may have a twin the mask takes: the whole path knows.
        if (!mask_admits(attr, mask)) break;
        fill_entry(last_name_.upper.c_str(), attr, st, out);  // the name relative_host spelt
        return true;
    }
    return false;
}

int16_t HostFileSystem::open_read_in(int16_t folder, const char* name, DirEntry& stamp) {
    const int dir_fd = handles_.descriptor(folder);
    std::string& host = relative_path_;
    FolderReadAhead::Result ahead;
    const bool taken = take_ahead(folder, name, true, ahead);
    if (taken && ahead.found == FolderReadAhead::Found::FOUND) {
        if (!S_ISREG(ahead.st.st_mode)) return -1;
        stamp_file(name, ahead.st, stamp);
        return handles_.add_held(std::move(ahead.bytes));
    }
    const bool quick = !taken || ahead.found == FolderReadAhead::Found::FAILED;
    CallTimer timer(*this, folder, name);
    for (int attempt = 0; quick && dir_fd >= 0 && attempt < 2; ++attempt) {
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
        stamp_file(name, st, stamp);
        // Read whole by its caller: no read-ahead buffer.
        return handles_.add(fd);
    }
    return open_read_by_path(folder, name, stamp);
}

void HostFileSystem::stamp_file(const char* name, const struct stat& st, DirEntry& stamp) const {
    fill_entry(ShownName(name).text, host_attributes(st, false, identity_), st, stamp);
}

int16_t HostFileSystem::open_read_by_path(int16_t folder, const char* name, DirEntry& stamp) {
    const auto it = folders_.find(folder);
    if (it == folders_.end()) return -1;
    const std::string path = it->second.dos + "\\" + name;
    DirEntry found;
    if (!find(path.c_str(), dos_attr::HIDDEN | dos_attr::SYSTEM, found)) return -1;
    const int16_t handle = open_read(path.c_str());
    if (handle >= 0) stamp = found;
    return handle;
}
