// Fills the GameTable: from ZALTO.IDX at start, from the game folders on a rescan.
// A rescan reads the old index along with the folder listing and reuses each
// record whose folder and stamps are unchanged; from the first mismatch on, every
// later folder is read from its files. The index is rewritten only when it no
// longer matches the table.
#pragma once
#include <cstdint>

#include "foundation/FileSystem.h"
#include "launcher/catalogue/GameRecord.h"
#include "launcher/catalogue/IndexFile.h"
#include "launcher/catalogue/LauncherPaths.h"
#include "launcher/catalogue/MetadataFields.h"

class Clock;
class GameTable;
class StatusBox;

class GameScanner {
public:
    // files and paths must outlive the scanner; the index path is built here from
    // the home folder.
    GameScanner(FileSystem& files, const LauncherPaths& paths) noexcept;
    virtual ~GameScanner() = default;
    GameScanner(const GameScanner&) = delete;
    GameScanner& operator=(const GameScanner&) = delete;

    // Fills table from the index; scans the folders (rescan) when the index is
    // missing or unusable. The caller judges the outcome by table.count().
    virtual void load(GameTable& table, StatusBox& status);
    // Empties table and scans the game folders, showing progress in status.
    virtual void rescan(GameTable& table, StatusBox& status);
    // Re-reads one game when its METADATA.INI or NAME.TXT stamp changed and
    // rewrites the index; true when it changed.
    virtual bool refresh(GameTable& table, int16_t index);

    // With a clock the scan shows its count about every 100 ms; without one at every
    // tenth game. The clock must outlive the scanner.
    void set_clock(Clock* clock) noexcept { clock_ = clock; }

    // Fills a record the scan has just added: from the old index when it matches,
    // otherwise from the folder's files.
    void fill_scanned(GameRecord& record) noexcept;
    // Whether the running count is due in the status box now that count games are in.
    bool progress_due(int16_t count) noexcept;
    // Fills record from the next old index record; false (index closed) when that
    // does not match the folder and its current stamps.
    bool reuse_index_record(GameRecord& record) noexcept;

    // The two halves of filling a record from its files. Before read_metadata the
    // title is the folder, texts null, name_txt_consulted false, the NAME.TXT stamp
    // zero and the METADATA.INI stamp current. A title that neither file gives is the
    // folder's long name, as the file system has it, else the folder name.
    void read_metadata(GameRecord& record) noexcept;
    void finish_record(GameRecord& record) noexcept;

    // Folders the last rescan found beyond the table's 16000 games (or its memory)
    // and left out; 0 after load took the index.
    int32_t left_out() const noexcept { return left_out_; }
    void count_left_out() noexcept { ++left_out_; }

    const char* index_path() const noexcept { return index_path_; }
    IndexFile& index_file() noexcept { return index_; }

private:
    void begin_fill(GameRecord& record) noexcept;
    // Title from the folder's long name; true when that gave a title other than the
    // folder name.
    bool title_from_long_name(GameRecord& record) noexcept;
    // read_metadata; with take_stamp the METADATA.INI stamp is taken from the file
    // as it is opened.
    void read_files(GameRecord& record, bool take_stamp) noexcept;
    // The stamp of the record's folder + suffix, as file_stamp gives it.
    FileStamp stamp_of(const GameRecord& record, const char* suffix) noexcept;
    // read_game_file of the record's folder + suffix; stamp, when not null, becomes
    // that file's stamp (all zero when it is missing).
    int16_t read_text(const GameRecord& record, const char* suffix, FileStamp* stamp) noexcept;

    FileSystem* files_;
    const LauncherPaths* paths_;
    GameTable* table_;
    Clock* clock_;
    int16_t root_;  // folder handle on the games root during a rescan, else -1
    uint32_t shown_at_;
    char index_path_[LauncherPaths::PATH_SIZE];
    IndexFile index_;
    FileStamp meta_stamp_;
    FileStamp name_stamp_;
    uint8_t name_txt_consulted_;
    int32_t left_out_;
    MetadataFields fields_;
    char buffer_[GAME_FILE_BUFFER_SIZE];
};

// Adds one game per folder of the games root listing (names beginning with a dot
// and plain files are skipped) and shows the count as it grows. Folders
// that find no room in the table are counted as left out.
class ScanVisitor : public DirVisitor {
public:
    ScanVisitor(GameScanner& scanner, GameTable& table, StatusBox& status) noexcept
        : scanner_(&scanner), table_(&table), status_(&status) {}
    bool visit(const DirEntry& entry) override;

private:
    GameScanner* scanner_;
    GameTable* table_;
    StatusBox* status_;
};
