/*
 * Gives the editor its file operations on one game folder, all passed to the FileSystem. Each
 * operation on a file inside the folder first builds a path with folder_file_path in a local
 * buffer. Listing programs hands an ExecutableVisitor to the directory walk, which filters the
 * names into the caller's list.
 */
#include "editor/GameFolder.h"

#include <cstring>

#include "foundation/Text.h"

namespace {
const char METADATA_SUFFIX[] = "\\METADATA.INI";
const char TEMPORARY_SUFFIX[] = "\\METADATA.$$$";
const char NAME_SUFFIX[] = "\\NAME.TXT";
const char ALL_FILES_SUFFIX[] = "\\*.*";
}  // namespace

// Copies both parts up to 95 characters and then ends the text, so out needs 96 bytes. A
// 64-character folder with "\METADATA.INI" takes 77 and is not cut.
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
    // The search can also match an ordinary file, so the attribute decides.
    return (entry.attributes & dos_attr::DIRECTORY) != 0;
}

LoadResult GameFolder::read_metadata(char* buffer, int16_t capacity) {
    char path[FOLDER_FILE_PATH_SIZE];
    int16_t handle = file_system_->open_read(folder_file_path(path, METADATA_SUFFIX));
    if (handle < 0) return LOAD_NEW;
    int16_t count = file_system_->read(handle, buffer, static_cast<uint16_t>(capacity - 1));
    file_system_->close(handle);
    if (count < 0) return LOAD_READ_ERROR;
    // One byte more than is acceptable is asked for, so a full read means too big. With a capacity
    // of 8193, 8192 bytes are requested, 8191 are accepted and the NUL still fits.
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
    // The attribute argument 0 below asks for ordinary files, so subdirectories are not offered to
    // the visitor.
    ExecutableVisitor visitor(&list);
    file_system_->for_each(folder_file_path(pattern, ALL_FILES_SUFFIX), 0, visitor);
}

bool GameFolder::long_name(char* out, int16_t size) {
    return file_system_->long_name(folder_path_, out, size);
}

bool GameFolder::replace_metadata(const char* text, int16_t length) {
    char temporary[FOLDER_FILE_PATH_SIZE];
    char final_path[FOLDER_FILE_PATH_SIZE];
    folder_file_path(temporary, TEMPORARY_SUFFIX);
    folder_file_path(final_path, METADATA_SUFFIX);
    // Tested before the cast, which would turn -1 into 65535 bytes.
    if (length < 0) return false;
    if (!write_file(*file_system_, temporary, text, static_cast<uint16_t>(length))) {
        // Drops a partly written temporary file; METADATA.INI has not been touched yet.
        file_system_->remove(temporary);
        return false;
    }
    // rename refuses an existing target, so the old file goes first; from here on the
    // complete new text is safe in METADATA.$$$.
    file_system_->remove(final_path);
    return file_system_->rename(temporary, final_path);
}

bool ExecutableVisitor::visit(const DirEntry& entry) {
    if (is_program_file(entry.name)) list_->add_executable(entry.name);
    return true;
}
