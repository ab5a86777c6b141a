#include "editor/EditWorkspace.h"

#include "foundation/Text.h"

LoadResult EditWorkspace::open_document() {
    LoadResult result = folder_->read_metadata(metadata_buffer_, METADATA_BUFFER_SIZE);
    if (result == LOAD_READ_ERROR || result == LOAD_TOO_BIG) return result;
    if (result == LOAD_OK) document_->load_text(metadata_buffer_);
    // Taken before the defaults, so every default of a new document counts as a change
    // and is written on saving.
    document_->take_snapshot();
    folder_->list_executables(executables_);
    if (result == LOAD_NEW) apply_new_defaults();
    return result;
}

void EditWorkspace::apply_new_defaults() {
    const char* text = nullptr;
    int16_t length = folder_->read_name_file(output_buffer_, NAME_FILE_SIZE);
    if (length >= 0) {
        length = utf8_to_codepage(output_buffer_);
        text = skip_utf8_bom(output_buffer_);
        length = static_cast<int16_t>(length - (text - output_buffer_));
    }
    // A host folder name is at most 255 bytes, and never longer in code page 437.
    char long_name[256];
    const bool has_long_name = folder_->long_name(long_name, sizeof long_name);
    document_->apply_defaults(text, length, folder_path_, executables_,
                              has_long_name ? long_name : nullptr);
}

SaveResult EditWorkspace::check_save(int16_t& length) {
    length = 0;
    if (document_->has_file_text() && !document_->is_modified()) return SAVE_UNCHANGED;
    length = document_->serialize(output_buffer_);
    // A longer file would be refused by the next open_document.
    return length > METADATA_OPEN_LIMIT ? SAVE_TOO_BIG : SAVE_WRITTEN;
}

SaveResult EditWorkspace::save_document() {
    int16_t length = 0;
    const SaveResult result = check_save(length);
    if (result != SAVE_WRITTEN) return result;
    return folder_->replace_metadata(output_buffer_, length) ? SAVE_WRITTEN : SAVE_FAILED;
}
