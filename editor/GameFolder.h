// The game folder the editor works on: its METADATA.INI, NAME.TXT and program files.
// Every access goes through the FileSystem; the folder path is owned by the caller.
#pragma once
#include <cstdint>

#include "editor/MetadataDocument.h"
#include "foundation/FileSystem.h"
#include "foundation/SafeSave.h"

enum LoadResult : int16_t {
    LOAD_NEW = 0,  // no METADATA.INI, or it cannot be opened
    LOAD_OK = 1,
    LOAD_READ_ERROR = 2,
    LOAD_TOO_BIG = 3,  // 8192 bytes or more
};

// Room for the folder path (64 characters) and the longest suffix.
constexpr int16_t FOLDER_FILE_PATH_SIZE = 96;

class GameFolder {
public:
    GameFolder(FileSystem* file_system, const char* folder_path) noexcept
        : file_system_(file_system), folder_path_(folder_path) {}
    virtual ~GameFolder() = default;

    // True only for an existing directory; a path that names a file, or holds a
    // wildcard, is not found.
    virtual bool folder_exists();
    // Reads METADATA.INI into buffer, NUL-terminated; the file must be shorter than
    // capacity - 1 bytes. A METADATA.INI that a stopped save left parked under
    // METADATA.$$B takes its name again first.
    virtual LoadResult read_metadata(char* buffer, int16_t capacity);
    // NAME.TXT into buffer (at most capacity - 1 bytes and a NUL); its length, or -1.
    virtual int16_t read_name_file(char* buffer, int16_t capacity);
    // The folder's ordinary .COM, .EXE and .BAT files, sorted.
    virtual void list_executables(ExecutableList& list);
    // The folder's long name in code page 437 (FileSystem::long_name); false when the
    // file system cannot tell it.
    virtual bool long_name(char* out, int16_t size);
    // Writes text to METADATA.$$$ and puts it in place of METADATA.INI (SafeSave). On
    // false the folder holds the old METADATA.INI untouched and no METADATA.$$$.
    virtual bool replace_metadata(const char* text, int16_t length);

    // The folder path followed by suffix ("\METADATA.INI") in out (96 bytes).
    const char* folder_file_path(char* out, const char* suffix) const noexcept;

protected:
    SafeSavePaths save_paths(char (*paths)[FOLDER_FILE_PATH_SIZE]) const noexcept;

    FileSystem* file_system_;
    const char* folder_path_;
};

// Adds every program file it is shown to an ExecutableList.
class ExecutableVisitor final : public DirVisitor {
public:
    explicit ExecutableVisitor(ExecutableList* list) noexcept : list_(list) {}
    bool visit(const DirEntry& entry) override;

private:
    ExecutableList* list_;
};
