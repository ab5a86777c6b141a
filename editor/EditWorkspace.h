// What the editor works on: the game folder, the document, the folder's program
// files and the two buffers. Opening fills the document; saving writes it back.
#pragma once
#include <cstdint>

#include "editor/GameFolder.h"
#include "editor/MetadataDocument.h"

enum SaveResult : int16_t {
    SAVE_WRITTEN = 0,    // METADATA.INI now holds the new text
    SAVE_UNCHANGED = 1,  // nothing needed writing
    SAVE_FAILED = 2,
};

// METADATA.INI (at most 8192 bytes are read, 8191 accepted) and its NUL.
constexpr int16_t METADATA_BUFFER_SIZE = METADATA_OPEN_LIMIT + 2;
// The longest text saving can produce (METADATA_SAVE_LIMIT).
constexpr int16_t OUTPUT_BUFFER_SIZE = METADATA_SAVE_LIMIT;
constexpr int16_t NAME_FILE_SIZE = 4096;

class EditWorkspace {
public:
    // Nothing is owned; the buffers have the sizes above.
    EditWorkspace(GameFolder* folder, MetadataDocument* document, const char* folder_path,
                  char* metadata_buffer, char* output_buffer) noexcept
        : folder_(folder), document_(document), folder_path_(folder_path),
          metadata_buffer_(metadata_buffer), output_buffer_(output_buffer) {}

    // Loads METADATA.INI into the document, or gives a new document its defaults.
    // On LOAD_READ_ERROR and LOAD_TOO_BIG nothing else happens.
    LoadResult open_document();
    // Writes the document unless an existing file is unchanged. The document is left
    // as it was, so a failed save can be tried again.
    SaveResult save_document();

    const ExecutableList& executables() const noexcept { return executables_; }
    GameFolder* folder() const noexcept { return folder_; }

private:
    void apply_new_defaults();

    GameFolder* folder_;
    MetadataDocument* document_;
    const char* folder_path_;
    ExecutableList executables_;
    char* metadata_buffer_;
    char* output_buffer_;
};
