// ZALTO.STA, the play statistics: a sequence of 17-byte records, no header. Each
// record is a folder name (13 bytes, NUL-padded), the play count and the DOS date of
// the last play (16 bits each, little-endian). Records of folders that are not in the
// catalogue are kept and written back after the catalogue's own, so the statistics
// of a folder that is away for a while survive.
#pragma once
#include <cstddef>
#include <cstdint>

#include "foundation/FileSystem.h"
#include "launcher/catalogue/GameTable.h"
#include "launcher/catalogue/LauncherPaths.h"
#include "launcher/state/StateFile.h"

class Statistics {
public:
    static constexpr int16_t RECORD_SIZE = 17;

    // Keeps the file system (not owned); builds the path of ZALTO.STA.
    Statistics(FileSystem& files, const LauncherPaths& paths) noexcept;
    // Frees the record buffer.
    virtual ~Statistics();
    Statistics(const Statistics&) = delete;
    Statistics& operator=(const Statistics&) = delete;

    // Reads every record of the file and copies the count and date of each record
    // whose folder is in the catalogue into that game; the other records are kept for
    // save. A trailing partial record is ignored; a missing file gives no records.
    virtual void load(GameTable& games);
    // Writes one record for every game played at least once, in record index order,
    // then the kept records of absent folders in their file order. False when the
    // file could not be written completely: the old file then stays as it was.
    virtual bool save(const GameTable& games);

    // Records read at the last load (taken ones included).
    int32_t buffered_records() const noexcept { return buffered_records_; }
    const char* path() const noexcept { return paths_.path; }

private:
    // Reads the whole file into the buffer, growing it as needed; the bytes read.
    size_t read_all(int16_t handle) noexcept;
    bool grow(size_t needed) noexcept;

    FileSystem* files_;
    StateFilePaths paths_;
    uint8_t* buffer_ = nullptr;  // heap, owned; null until the first load
    size_t capacity_ = 0;
    int32_t buffered_records_ = 0;
};
