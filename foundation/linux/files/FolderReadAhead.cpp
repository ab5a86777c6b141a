#include "foundation/linux/files/FolderReadAhead.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <system_error>

#include "foundation/linux/files/HostRead.h"

namespace {

// Whether text holds word, in any case.
bool holds_nocase(const std::vector<char>& text, const std::string& word) noexcept {
    if (word.empty()) return true;
    if (text.size() < word.size()) return false;
    for (size_t at = 0; at + word.size() <= text.size(); ++at)
        if (strncasecmp(&text[at], word.c_str(), word.size()) == 0) return true;
    return false;
}

// The file's text from an opened file, up to the limit or to the size its stat gave;
// a failed read makes the result FAILED, as the scan's own read would.
void read_opened(int fd, size_t limit, std::vector<char>& scratch,
                 FolderReadAhead::Result& result) noexcept {
    size_t total = 0;
    while (result.opened && S_ISREG(result.st.st_mode) && total < limit) {
        const ssize_t got = read_host(fd, scratch.data() + total, limit - total);
        if (got < 0) {
            result.found = FolderReadAhead::Found::FAILED;
            result.opened = false;
            break;
        }
        if (got == 0) break;
        total += static_cast<size_t>(got);
        if (total >= static_cast<size_t>(result.st.st_size)) break;
    }
    if (result.opened) result.bytes.assign(scratch.data(), scratch.data() + total);
}

// One spelling of the file looked at (read false) or opened, stat-ed and read; false
// when it is not there, so that the next spelling is tried.
bool fetch_spelling(int dir_fd, const std::string& path, const FolderReadAhead::File& file,
                    bool read, std::vector<char>& scratch,
                    FolderReadAhead::Result& result) noexcept {
    if (!read) {
        if (::fstatat(dir_fd, path.c_str(), &result.st, 0) == 0) {
            result.found = FolderReadAhead::Found::FOUND;
            return true;
        }
        if (errno == ENOENT) return false;
        result.found = FolderReadAhead::Found::FAILED;
        return true;
    }
    const int fd = ::openat(dir_fd, path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return false;
        result.found = FolderReadAhead::Found::FAILED;
        return true;
    }
    result.found = FolderReadAhead::Found::FAILED;
    if (::fstat(fd, &result.st) == 0) {
        result.found = FolderReadAhead::Found::FOUND;
        result.opened = true;
    }
    read_opened(fd, static_cast<size_t>(std::max<int16_t>(file.limit, 0)), scratch, result);
    ::close(fd);
    return true;
}

// One file of one folder, as the scan's own calls would find it: the upper-case name,
// then the lower-case one; opened, stat-ed and read as its reader reads it (up to the
// limit, or to the size the stat gave).
FolderReadAhead::Result fetch_file(int dir_fd, const std::string& folder,
                                   const FolderReadAhead::File& file, bool read,
                                   std::vector<char>& scratch) noexcept {
    FolderReadAhead::Result result;
    for (const std::string* name : {&file.upper, &file.lower}) {
        if (name->empty()) continue;
        if (fetch_spelling(dir_fd, folder + '/' + *name, file, read, scratch, result))
            return result;
    }
    result.found = FolderReadAhead::Found::MISSING;
    return result;
}

}  // namespace

FolderReadAhead::~FolderReadAhead() { stop(); }

void FolderReadAhead::arm(int dir_fd, std::vector<const std::string*> folders, const Plan& plan,
                          int threads, bool at_once) {
    stop();
    if (dir_fd < 0 || threads <= 0 || folders.empty()) return;
    dir_fd_ = dir_fd;
    plan_ = plan;
    read_ = plan.read;
    folders_ = std::move(folders);
    places_.clear();
    most_threads_ = static_cast<size_t>(threads);
    calls_ = 0;
    slow_calls_ = 0;
    if (at_once) start(0);
}

void FolderReadAhead::note_call(const std::string& host, std::chrono::nanoseconds took) noexcept {
    if (!probing()) return;
    ++calls_;
    if (took >= QUICK) ++slow_calls_;
    if (calls_ < PROBE || 4 * slow_calls_ < 3 * calls_) return;
    for (size_t i = 0; i < folders_.size(); ++i) {
        if (*folders_[i] == host) {
            start(i + 1);
            return;
        }
    }
}

void FolderReadAhead::start(size_t from) noexcept {
    if (from >= folders_.size()) return;
    for (size_t i = from; i < folders_.size(); ++i) places_.emplace(*folders_[i], i);
    items_.assign(std::min(WINDOW, folders_.size()), Item());
    next_ = from;
    place_ = from;
    idle_ = 0;
    scan_waits_ = false;
    stopping_ = false;
    try {
        while (threads_.size() < std::min(most_threads_, folders_.size() - from))
            threads_.emplace_back(&FolderReadAhead::work, this);
    } catch (const std::system_error&) {
        // As many threads as the system gives; none: the scan reads by itself.
    }
}

void FolderReadAhead::stop() noexcept {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wanted_.notify_all();
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
    items_.clear();
    folders_.clear();
    places_.clear();
    dir_fd_ = -1;
}

void FolderReadAhead::work() noexcept {
    int16_t largest = 0;
    for (const File& file : plan_.files) largest = std::max(largest, file.limit);
    std::vector<char> scratch(static_cast<size_t>(largest));
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        while (!stopping_ && next_ < folders_.size() && next_ >= place_ + items_.size()) {
            ++idle_;
            wanted_.wait(lock);
            --idle_;
        }
        if (stopping_ || next_ >= folders_.size()) return;
        const size_t index = next_++;
        Item& item = items_[index % items_.size()];
        item = Item();
        item.index = index;
        item.state = State::FETCHING;
        const bool read = read_;
        lock.unlock();
        Result results[FILES];
        results[0] = fetch_file(dir_fd_, *folders_[index], plan_.files[0], read, scratch);
        const bool second =
            results[0].found == Found::MISSING ||
            (read && results[0].opened && !holds_nocase(results[0].bytes, plan_.first_lacks));
        if (second && !plan_.files[1].upper.empty())
            results[1] = fetch_file(dir_fd_, *folders_[index], plan_.files[1], read, scratch);
        lock.lock();
        for (int f = 0; f < FILES; ++f) item.results[f] = std::move(results[f]);
        item.state = State::READY;
        if (scan_waits_) ready_.notify_one();
    }
}

void FolderReadAhead::advance(size_t index) noexcept {
    if (index <= place_) return;
    place_ = index;
    // Folders the scan went past before a thread began them are not fetched any more.
    next_ = std::max(next_, place_);
    if (idle_ > 0) wanted_.notify_one();
}

bool FolderReadAhead::take(const std::string& host, int file, bool opened, Result& out) {
    if (!running() || file < 0 || file >= FILES) return false;
    const auto found = places_.find(host);
    if (found == places_.end()) return false;
    const size_t index = found->second;
    std::unique_lock<std::mutex> lock(mutex_);
    if (index < place_) return false;
    advance(index);
    Item& item = items_[index % items_.size()];
    if (index >= next_) {
        // No thread has it yet: the scan's own call is as quick.
        next_ = index + 1;
        item = Item();
        item.index = index;
        item.state = State::READY;
        return false;
    }
    scan_waits_ = true;
    ready_.wait(lock, [&item] { return item.state == State::READY; });
    scan_waits_ = false;
    if (item.index != index) return false;
    const uint8_t bit = static_cast<uint8_t>(1u << (2 * file + (opened ? 1 : 0)));
    Result& result = item.results[file];
    if ((item.taken & bit) != 0 || result.found == Found::NOT_FETCHED) return false;
    if (opened && !result.opened && result.found == Found::FOUND) {
        // The scan reads the files again: so will the threads, from the next folders on.
        read_ = true;
        return false;
    }
    item.taken |= bit;
    if (opened) {
        out = std::move(result);
    } else {
        out.found = result.found;
        out.opened = result.opened;
        out.st = result.st;
        out.bytes.clear();
    }
    return true;
}
