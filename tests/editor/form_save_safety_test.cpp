// F2 in the form when METADATA.$$$ cannot be written: METADATA.INI stays as it was,
// the form stays open with its message and the user's changes, and F2 saves once the
// folder can be written again.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/EditWorkspace.h"
#include "editor/MetadataForm.h"
#include "foundation/KeyCodes.h"
#include "tests/support/FailingFileSystem.h"
#include "tests/editor/TempDrive.h"
#include "tests/support/MemoryScreen.h"
#include "tests/support/RecordingBell.h"
#include "tests/support/ScriptedInput.h"

namespace {
struct Blocker {
    const char* what;
    bool needs_permissions;  // root writes into read-only folders
    std::function<void(TempDrive&, FailingFileSystem&)> block;
    std::function<void(TempDrive&, FailingFileSystem&)> unblock;
};

const Blocker BLOCKERS[] = {
    {"a disk that takes only part of the write", false,
     [](TempDrive&, FailingFileSystem& fs) { fs.disk_space = 10; },
     [](TempDrive&, FailingFileSystem& fs) { fs.disk_space = -1; }},
    {"a write-protected METADATA.$$$ left behind", false,
     [](TempDrive& d, FailingFileSystem&) {
         d.put("ROCKET/METADATA.$$$", "old");
         ::chmod(d.host("ROCKET/METADATA.$$$").c_str(), 0444);
     },
     [](TempDrive& d, FailingFileSystem&) {
         ::chmod(d.host("ROCKET/METADATA.$$$").c_str(), 0644);
     }},
    {"a read-only folder", true,
     [](TempDrive& d, FailingFileSystem&) { ::chmod(d.host("ROCKET").c_str(), 0555); },
     [](TempDrive& d, FailingFileSystem&) { ::chmod(d.host("ROCKET").c_str(), 0755); }},
};
}  // namespace

TEST(FormSaveSafety, AFailedWriteKeepsTheOldFileAndTheFormAndASecondF2Saves) {
    for (const Blocker& blocker : BLOCKERS) {
        if (blocker.needs_permissions && ::geteuid() == 0) continue;
        TempDrive drive;
        drive.make_dir("ROCKET");
        const std::string before = "[GAME]\r\nNAME=Rocket\r\n";
        drive.put("ROCKET/METADATA.INI", before);
        FailingFileSystem fs(*drive.fs);
        const char* path = "C:\\ROCKET";
        GameFolder folder(&fs, path);
        MetadataDocument document;
        document.clear_document();
        std::vector<char> metadata(METADATA_BUFFER_SIZE), output(OUTPUT_BUFFER_SIZE);
        EditWorkspace workspace(&folder, &document, path, metadata.data(), output.data());
        MemoryScreen screen;
        Canvas canvas(&screen);
        ScriptedKeyboard keyboard;
        RecordingBell bell;
        MetadataForm form(&workspace, &document, &canvas, &keyboard, &bell, path);
        ASSERT_EQ(workspace.open_document(), LOAD_OK);
        form.select_field(0);
        for (char c : std::string(" Race")) form.handle_key(key::of_ascii(static_cast<uint8_t>(c)));

        blocker.block(drive, fs);
        EXPECT_EQ(form.handle_key(key::F2), -1) << blocker.what;
        form.keep_cursor_visible();
        form.draw_form();
        const std::string message = SAVE_FAILED_MESSAGE;
        EXPECT_EQ(screen_row(screen, 22, 3, static_cast<int16_t>(3 + message.size() + 1)),
                  message + " ")
            << blocker.what;
        EXPECT_EQ(screen.attr_at(22, 3), 0x1E) << blocker.what;
        EXPECT_EQ(bell.beeps, 1) << blocker.what;
        EXPECT_EQ(drive.get("ROCKET/METADATA.INI"), before) << blocker.what;
        EXPECT_STREQ(document.field_text(FIELD_NAME), "Rocket Race") << blocker.what;

        blocker.unblock(drive, fs);
        EXPECT_EQ(form.handle_key(key::F2), 0) << blocker.what;
        EXPECT_EQ(drive.get("ROCKET/METADATA.INI"), "[GAME]\r\nNAME=Rocket Race\r\n")
            << blocker.what;
        EXPECT_FALSE(drive.has("ROCKET/METADATA.$$$")) << blocker.what;
    }
}
