#include "editor/GameFolder.h"

#include <cstring>

#include "foundation/SafeSave.h"
#include "foundation/Text.h"

namespace {
const char METADATA_SUFFIX[] = "\\METADATA.INI";
const char TEMPORARY_SUFFIX[] = "\\METADATA.$$$";
const char BACKUP_SUFFIX[] = "\\METADATA.$$B";
const char NAME_SUFFIX[] = "\\NAME.TXT";
const char ALL_FILES_SUFFIX[] = "\\*.*";
}  // namespace

const char* GameFolder::folder_file_path(char* out, const char* suffix) const noexcept {
    const int16_t room = FOLDER_FILE_PATH_SIZE - 1;
    int16_t used = 0;
    for (const char* p = folder_path_; *p != '\0' && used < room; ++p) out[used++] = *p;
    for (const char* p = suffix; *p != '\0' && used < room; ++p) out[used++] = *p;
    out[used] = '\0';
    return out;
}

bool GameFolder::folder_exists() {
    // A wildcard would let find match some folder whose files the path cannot reach.
    if (std::strpbrk(folder_path_, "*?") != nullptr) return false;
    DirEntry entry;
    if (!file_system_->find(folder_path_, dos_attr::DIRECTORY, entry)) return false;
    return (entry.attributes & dos_attr::DIRECTORY) != 0;
}

// The three names of METADATA.INI's safe save, in the caller's three path buffers.
SafeSavePaths GameFolder::save_paths(char (*paths)[FOLDER_FILE_PATH_SIZE]) const noexcept {
    return {folder_file_path(paths[0], METADATA_SUFFIX),
            folder_file_path(paths[1], TEMPORARY_SUFFIX),
            folder_file_path(paths[2], BACKUP_SUFFIX)};
}

LoadResult GameFolder::read_metadata(char* buffer, int16_t capacity) {
    char paths[3][FOLDER_FILE_PATH_SIZE];
    const SafeSavePaths names = save_paths(paths);
    recover_saved_file(*file_system_, names);
    int16_t handle = file_system_->open_read(names.path);
    if (handle < 0) return LOAD_NEW;
    int16_t count = file_system_->read(handle, buffer, static_cast<uint16_t>(capacity - 1));
    file_system_->close(handle);
    if (count < 0) return LOAD_READ_ERROR;
    if (count >= capacity - 1) return LOAD_TOO_BIG;
    buffer[count] = '\0';
    return LOAD_OK;
}

int16_t GameFolder::read_name_file(char* buffer, int16_t capacity) {
    char path[FOLDER_FILE_PATH_SIZE];
    return read_text_file(*file_system_, folder_file_path(path, NAME_SUFFIX), buffer, capacity);
}

void GameFolder::list_executables(ExecutableList& list) {
    list.clear_list();
    char pattern[FOLDER_FILE_PATH_SIZE];
    ExecutableVisitor visitor(&list);
    file_system_->for_each(folder_file_path(pattern, ALL_FILES_SUFFIX), 0, visitor);
}

bool GameFolder::long_name(char* out, int16_t size) {
    return file_system_->long_name(folder_path_, out, size);
}

bool GameFolder::replace_metadata(const char* text, int16_t length) {
    if (length < 0) return false;
    char paths[3][FOLDER_FILE_PATH_SIZE];
    return safe_save(*file_system_, save_paths(paths), text, static_cast<uint16_t>(length));
}

bool ExecutableVisitor::visit(const DirEntry& entry) {
    if (is_program_file(entry.name)) list_->add_executable(entry.name);
    return true;
}
