// Writes ZALTORUN.BAT, the batch file the wrapper runs after the launcher ends, and
// finds the editor's program file. Both live in the launcher's home folder.
#pragma once
#include <cstdint>

#include "foundation/FileSystem.h"
#include "launcher/catalogue/LauncherPaths.h"

class RunBatch {
public:
    // Keeps both pointers, owns neither.
    RunBatch(FileSystem& files, const LauncherPaths& paths) noexcept
        : files_(&files), paths_(&paths) {}
    virtual ~RunBatch() = default;

    // Writes text (length bytes) as ZALTORUN.BAT; true only when every byte was
    // written and the file closed. A file that could not be written completely is
    // removed again (a read-only one stays as it was).
    virtual bool write_run_batch(const char* text, uint16_t length);
    // Stores the path of KORVEX.EXE in the home folder into path (PATH_SIZE bytes);
    // true when an ordinary file of that name is there (hidden or system files and
    // folders do not count).
    virtual bool find_editor(char* path);

private:
    FileSystem* files_;
    const LauncherPaths* paths_;
};
