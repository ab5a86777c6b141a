#include "launcher/state/StateFile.h"

// A read-only state file is one that cannot be created anew: it is left as it is, as
// the user asked, and the state in memory waits for the next save. The temporary name
// belongs to the saves alone: a file left under it by an interrupted save, read-only
// or not, must not block every later save.
bool StateFileWriter::begin() noexcept {
    DirEntry old_file;
    if (files_->find(paths_->path, 0, old_file) && (old_file.attributes & dos_attr::READ_ONLY)) {
        return false;
    }
    discard_file(*files_, paths_->temp);
    return writer_.begin();
}

void recover_state_file(FileSystem& files, const StateFilePaths& paths) noexcept {
    recover_saved_file(files, paths.names());
}

bool save_state_file(FileSystem& files, const StateFilePaths& paths, const void* data,
                     uint16_t length) noexcept {
    StateFileWriter writer(&files, &paths);
    if (!writer.begin()) return false;
    writer.write(data, length);
    return writer.commit();
}
