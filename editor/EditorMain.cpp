/*
 * Turns a command line into a running form and an exit status. editor_main parses the arguments
 * before it builds the working block, because the objects in the block keep a pointer to
 * args.folder_path. run_editor then checks the folder and loads the document, and starts the
 * screen and keyboard after both have succeeded. Errors up to that point leave through
 * report_error as plain text.
 */
#include "editor/EditorMain.h"

#include <cstring>
#include <new>

#include "foundation/Canvas.h"
#include "foundation/ExitCodes.h"
#include "foundation/Text.h"

const char USAGE_TEXT[] = "Usage: KORVEX <game folder>   (creates or edits its METADATA.INI)";
const char FOLDER_NOT_FOUND_TEXT[] = "KORVEX: the game folder was not found.";

namespace {
// The document, the buffers and the objects over them, as one allocation made after
// the command line is read.
struct WorkingBlock {
    // Members are built in the order they are declared, not in the order of this list. The
    // workspace takes the addresses of folder and document, and the form those of workspace,
    // document and canvas, so the form stays last. args must outlive the block.
    WorkingBlock(const EditorPlatform& platform, const EditorArgs& args) noexcept
        : folder(platform.file_system, args.folder_path),
          workspace(&folder, &document, args.folder_path, metadata, output),
          canvas(platform.screen),
          form(&workspace, &document, &canvas, platform.keyboard, platform.bell, args.folder_path) {
        document.clear_document();
    }

    MetadataDocument document;
    char metadata[METADATA_BUFFER_SIZE] = {};
    char output[OUTPUT_BUFFER_SIZE] = {};
    GameFolder folder;
    EditWorkspace workspace;
    Canvas canvas;
    MetadataForm form;
};

// Stores the folder argument; a lone backslash stays, further trailing ones go.
void take_folder(const char* argument, EditorArgs& args) noexcept {
    size_t length = std::strlen(argument);
    while (length > 1 && argument[length - 1] == '\\') --length;
    // Measured after the trailing backslashes are gone: 64 characters plus a backslash still fit.
    if (length > static_cast<size_t>(FOLDER_PATH_LIMIT)) {
        args.folder_too_long = 1;
        return;
    }
    for (size_t i = 0; i < length; ++i) args.folder_path[i] = upper_ascii(argument[i]);
    args.folder_path[length] = '\0';
}
}  // namespace

bool parse_arguments(int argc, const char* const* argv, EditorArgs& args) noexcept {
    args.pause_on_error = 0;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (argument[0] == '/') {
            // Just the character after the slash is looked at, so "/BELL" counts as /B. Other
            // options are skipped without a message.
            if (argument[1] == 'B' || argument[1] == 'b') args.pause_on_error = 1;
            continue;
        }
        take_folder(argument, args);
        return true;
    }
    return false;
}

// LOAD_NEW and LOAD_OK both give null, so a folder without METADATA.INI goes on to the form.
const char* load_error_text(LoadResult result) noexcept {
    switch (result) {
    case LOAD_READ_ERROR: return "KORVEX: METADATA.INI could not be read.";
    case LOAD_TOO_BIG: return "KORVEX: METADATA.INI is too big to edit (max 8 KB).";
    default: return nullptr;
    }
}

int16_t report_error(const EditorPlatform& platform, const EditorArgs& args, const char* message) {
    platform.text_out->write(message);
    platform.text_out->write("\n");
    if (args.pause_on_error) {
        platform.text_out->write("Press a key.");
        platform.keyboard->read_key();
    }
    return EDITOR_ERROR;
}

int16_t run_editor(const EditorPlatform& platform, const EditorArgs& args, EditWorkspace& workspace,
                   MetadataForm& form) {
    // A path too long to hold is refused before anything touches the disk.
    if (args.folder_too_long || !workspace.folder()->folder_exists())
        return report_error(platform, args, FOLDER_NOT_FOUND_TEXT);
    const char* error = load_error_text(workspace.open_document());
    if (error != nullptr) return report_error(platform, args, error);

    platform.screen->init();
    platform.keyboard->init();
    // The form returns for good on a save, an unchanged save or leaving; the last two both become
    // EDITOR_LEFT below.
    const FormResult result = form.run_form();
    platform.keyboard->shutdown();
    platform.screen->shutdown();
    return result == FormResult::SAVED ? EDITOR_WRITTEN : EDITOR_LEFT;
}

int editor_main(const EditorPlatform& platform, int argc, const char* const* argv) {
    EditorArgs args;
    if (!parse_arguments(argc, argv, args)) return report_error(platform, args, USAGE_TEXT);
    // The nothrow form returns null when memory runs out, which the next line relies on.
    WorkingBlock* block = new (std::nothrow) WorkingBlock(platform, args);
    if (block == nullptr) return report_error(platform, args, "KORVEX: not enough memory.");
    int16_t result = run_editor(platform, args, block->workspace, block->form);
    delete block;
    return result;
}
