#include "launcher/state/StateFile.h"

#include <cstring>

StateFileWriter::~StateFileWriter() { abandon(); }

bool StateFileWriter::begin() noexcept {
    abandon();
    failed_ = false;
    fill_ = 0;
    // A read-only state file is one that cannot be created anew: it is left as it is,
    // as the user asked, and the state in memory waits for the next save.
    DirEntry old_file;
    if (files_->find(paths_->path, 0, old_file) && (old_file.attributes & dos_attr::READ_ONLY)) {
        return false;
    }
    discard(paths_->temp);
    handle_ = files_->create(paths_->temp);
    return handle_ >= 0;
}

void StateFileWriter::write(const void* data, uint16_t length) noexcept {
    if (handle_ < 0 || failed_) {
        failed_ = true;
        return;
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    while (length > 0) {
        if (fill_ == BUFFER_SIZE && !flush()) return;
        uint16_t room = static_cast<uint16_t>(BUFFER_SIZE - fill_);
        uint16_t part = length < room ? length : room;
        std::memcpy(buffer_ + fill_, bytes, part);
        fill_ = static_cast<uint16_t>(fill_ + part);
        bytes += part;
        length = static_cast<uint16_t>(length - part);
    }
}

bool StateFileWriter::flush() noexcept {
    if (fill_ > 0) {
        int16_t written = files_->write(handle_, buffer_, fill_);
        if (written != static_cast<int16_t>(fill_)) failed_ = true;
        fill_ = 0;
    }
    return !failed_;
}

bool StateFileWriter::commit() noexcept {
    if (handle_ < 0) return false;
    flush();
    bool closed = files_->close(handle_);
    handle_ = -1;
    if (failed_ || !closed || !replace_old_file()) {
        files_->remove(paths_->temp);
        return false;
    }
    return true;
}

void StateFileWriter::abandon() noexcept {
    if (handle_ < 0) return;
    files_->close(handle_);
    handle_ = -1;
    files_->remove(paths_->temp);
}

// The temporary and backup names belong to the saves alone: a file left under one of
// them by an interrupted save, read-only or not, must not block every later save.
void StateFileWriter::discard(const char* path) noexcept {
    if (!files_->exists(path)) return;
    files_->clear_attributes(path);
    files_->remove(path);
}

// Renames cannot overwrite, so the old file is parked under the backup name first;
// when the new file cannot take its name, the old one goes back. Between the two
// renames only the parked file holds the state; recover_state_file mends a save that
// was cut short there.
bool StateFileWriter::replace_old_file() noexcept {
    if (!files_->exists(paths_->path)) return files_->rename(paths_->temp, paths_->path);
    discard(paths_->backup);
    if (!files_->rename(paths_->path, paths_->backup)) return false;
    if (!files_->rename(paths_->temp, paths_->path)) {
        files_->rename(paths_->backup, paths_->path);
        return false;
    }
    files_->remove(paths_->backup);
    return true;
}

void recover_state_file(FileSystem& files, const StateFilePaths& paths) noexcept {
    if (files.exists(paths.path) || !files.exists(paths.backup)) return;
    files.rename(paths.backup, paths.path);
}

bool save_state_file(FileSystem& files, const StateFilePaths& paths, const void* data,
                     uint16_t length) noexcept {
    StateFileWriter writer(&files, &paths);
    if (!writer.begin()) return false;
    writer.write(data, length);
    return writer.commit();
}
