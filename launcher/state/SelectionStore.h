// ZALTO.SEL, the view the user left: one record of exactly 230 bytes that begins
// with the magic bytes 0x5A 0x53 and the format version 4, followed by the fields of
// the ViewSettings in the file's own order (see SelectionStore.cpp).
#pragma once
#include <cstdint>

#include "foundation/FileSystem.h"
#include "launcher/catalogue/LauncherPaths.h"
#include "launcher/state/StateFile.h"
#include "launcher/state/ViewSettings.h"

class SelectionStore {
public:
    static constexpr int16_t FILE_SIZE = 230;
    static constexpr uint8_t VERSION = 4;

    // Keeps the file system (not owned); builds the path of ZALTO.SEL.
    SelectionStore(FileSystem& files, const LauncherPaths& paths) noexcept;
    virtual ~SelectionStore() = default;

    // Fills settings from the file and repairs what is out of range. False, settings
    // untouched, when the file is missing, not 230 bytes long, or has another magic
    // or version. The search text is not terminated at its length here.
    virtual bool load(ViewSettings& settings);
    // Writes the settings; false when the file could not be written completely, in
    // which case the old file stays as it was.
    virtual bool save(const ViewSettings& settings);

    const char* path() const noexcept { return paths_.path; }

private:
    FileSystem* files_;
    StateFilePaths paths_;
};

// The 230 bytes of the file for these settings.
void encode_selection(const ViewSettings& settings, uint8_t* out) noexcept;
// Settings from the 230 bytes of a valid file, repaired; false (settings untouched)
// when the magic or version is wrong.
bool decode_selection(const uint8_t* in, ViewSettings& settings) noexcept;
