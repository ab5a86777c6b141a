// Safe saving of the launcher's user state files (ZALTO.FAV, ZALTO.STA, ZALTO.SEL).
// The new content goes to a temporary file beside the old one; only when every write
// and the close succeeded does it take the old file's place. A full or failing disk
// therefore leaves the old file exactly as it was.
#pragma once
#include <cstdint>

#include "foundation/FileSystem.h"
#include "launcher/catalogue/LauncherPaths.h"

// The three paths of one state file: the file itself, the temporary file the new
// content is written to, and the name the old file is parked under while the new
// one is put in place. All in the launcher's home folder.
struct StateFilePaths {
    static constexpr int16_t PATH_SIZE = LauncherPaths::PATH_SIZE;

    char path[PATH_SIZE] = {};
    char temp[PATH_SIZE] = {};
    char backup[PATH_SIZE] = {};

    // The three names (8.3, e.g. "ZALTO.FAV", "ZALTOFAV.$$$", "ZALTOFAV.BAK") in the
    // home folder.
    void set(const LauncherPaths& paths, const char* name, const char* temp_name,
             const char* backup_name) noexcept {
        paths.data_file_path(name, path);
        paths.data_file_path(temp_name, temp);
        paths.data_file_path(backup_name, backup);
    }
};

// Streams the content of one save. Usage: begin, any number of write calls, then
// commit. Writes are buffered; the first failing write is remembered and makes
// commit fail. Destroying a writer that was not committed removes its temporary file.
class StateFileWriter {
public:
    StateFileWriter(FileSystem* files, const StateFilePaths* paths) noexcept
        : files_(files), paths_(paths) {}
    ~StateFileWriter();
    StateFileWriter(const StateFileWriter&) = delete;
    StateFileWriter& operator=(const StateFileWriter&) = delete;

    // Creates the temporary file; false when it cannot be created or when the state
    // file is read-only.
    bool begin() noexcept;
    void write(const void* data, uint16_t length) noexcept;
    void write_byte(uint8_t byte) noexcept { write(&byte, 1); }
    // Closes the temporary file and, when everything was written, puts it in place of
    // the old file. False (old file untouched, temporary file removed) otherwise.
    bool commit() noexcept;

private:
    static constexpr uint16_t BUFFER_SIZE = 1024;

    bool flush() noexcept;
    void abandon() noexcept;
    bool replace_old_file() noexcept;
    void discard(const char* path) noexcept;

    FileSystem* files_;
    const StateFilePaths* paths_;
    int16_t handle_ = -1;
    bool failed_ = false;
    uint16_t fill_ = 0;
    uint8_t buffer_[BUFFER_SIZE] = {};
};

// Mends what a save cut short between its two renames leaves behind: when the state
// file is missing but its parked old file is there, the old file takes its name again.
// Loads call it first, so an interrupted save never loses the saved state.
void recover_state_file(FileSystem& files, const StateFilePaths& paths) noexcept;

// Writes all of data as the new content of the state file; false leaves the old file.
bool save_state_file(FileSystem& files, const StateFilePaths& paths, const void* data,
                     uint16_t length) noexcept;
