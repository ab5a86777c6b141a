// The editor over a real game folder without a screen: the document, the workspace with
// its two buffers and the form, whose bell is counted.
#pragma once
#include <initializer_list>
#include <vector>

#include "editor/EditWorkspace.h"
#include "editor/MetadataForm.h"
#include "tests/support/RecordingBell.h"

struct EditorRig {
    EditorRig(FileSystem& files, const char* path)
        : folder(&files, path),
          workspace(&folder, &document, path, metadata.data(), output.data()),
          form(&workspace, &document, nullptr, nullptr, &bell, path) {
        document.clear_document();
    }
    void press(std::initializer_list<uint16_t> codes) {
        for (uint16_t code : codes) form.handle_key(code);
    }

    MetadataDocument document;
    std::vector<char> metadata = std::vector<char>(METADATA_BUFFER_SIZE);
    std::vector<char> output = std::vector<char>(OUTPUT_BUFFER_SIZE);
    GameFolder folder;
    EditWorkspace workspace;
    RecordingBell bell;
    MetadataForm form;
};
