// ZALTO.IDX, the catalogue index in the launcher's home folder, read through one
// 1024-byte buffer and written through the safe save. Little-endian, no count, no
// trailer:
//
//   header, 69 bytes:   'Z' 'I', version 2, the 66 bytes of games_root
//   record, 33+L+T:     folder (13), meta_stamp (8), name_stamp (8),
//                       TITLE_CHECKS_NAME_TXT (1), L (1, 0..50), title (L),
//                       T (2), text block (T: seven NUL-terminated strings)
//
// A record whose text block is not seven strings filling exactly T bytes, whose
// texts break their limits, or whose folder is not one plain 8.3 name counts as a
// damaged file, like a short one.
#pragma once
#include <cstdint>

#include "foundation/SafeSave.h"
#include "launcher/catalogue/GameRecord.h"

class FileSystem;
class GameTable;

constexpr uint8_t INDEX_MAGIC_0 = 0x5A;
constexpr uint8_t INDEX_MAGIC_1 = 0x49;
constexpr uint8_t INDEX_VERSION = 2;
constexpr int16_t INDEX_ROOT_SIZE = 66;
constexpr int16_t INDEX_HEADER_SIZE = 69;
constexpr int16_t INDEX_RECORD_HEAD = 31;  // folder to L
constexpr uint16_t INDEX_BUFFER_SIZE = 1024;

// The 31 fixed bytes at the start of an index record.
struct IndexRecordHead {
    char folder[13];
    FileStamp meta_stamp;
    FileStamp name_stamp;
    uint8_t checks_name_txt;
    uint8_t title_length;
};

// Decodes the 31 bytes of a record head (byte 12 of the folder forced to NUL).
void decode_record_head(const uint8_t* bytes, IndexRecordHead& head) noexcept;

// True for a name a folder listing can give: 1 to 8 characters, optionally a dot
// and 1 to 3 more, no leading dot, and none of the bytes that would make a path or a
// batch line reach elsewhere (control bytes, \ / : * ? " < > |).
bool valid_index_folder(const char* folder) noexcept;

// True when block holds exactly seven NUL-terminated strings in its size bytes,
// each within its limit.
bool valid_text_block(const char* block, uint16_t size) noexcept;

class IndexFile {
public:
    // path and root (the 66-byte games_root field) must outlive the object.
    IndexFile(FileSystem& files, const char* path, const char* root) noexcept;
    ~IndexFile();
    IndexFile(const IndexFile&) = delete;
    IndexFile& operator=(const IndexFile&) = delete;

    bool stale() const noexcept { return stale_ != 0; }
    bool is_open() const noexcept { return handle_ >= 0; }

    void close_index() noexcept;
    void mark_stale() noexcept;
    // The table has changed from what the file holds, which is still read on: the file
    // is rewritten at the end of the scan.
    void note_changed() noexcept { stale_ = 1; }
    // n bytes through the buffer; false (file marked stale and closed) when the
    // file is closed or ends early.
    bool read_bytes(void* destination, uint16_t n) noexcept;
    bool skip_bytes(uint16_t n) noexcept;
    // read_bytes of the 31 bytes of a record head, decoded into head (in place in the
    // buffer where they all lie there).
    bool read_record_head(IndexRecordHead& head) noexcept;
    // True when closed or nothing is left; does not mark the file stale.
    bool at_end() noexcept;
    // Opens the file and checks its header; afterwards it stands at the first
    // record, or it is closed and stale.
    void open_index() noexcept;
    // Reads one record into a new record of the table; false at a damaged record
    // (file closed and stale), a title over 50 or a full table.
    bool read_record(GameTable& table) noexcept;
    // Resets the table and fills it from the file; true when it holds at least one
    // game and the file was whole. Otherwise the table is left empty.
    bool load_index(GameTable& table) noexcept;
    // Ends the reading along a scan; writes the index when it no longer matches.
    void finish_scan(GameTable& table) noexcept;
    // Writes the whole table to ZALTOIDX.$$$ beside the index, then puts it in place
    // of the index (SafeSave); stale becomes false. When anything fails, the new file
    // is removed and the index on disk stays as it was (a short file could load as a
    // catalogue with fewer games); stale is true then. Silent always; when the new
    // file cannot be created, nothing changes.
    void save_index(GameTable& table) noexcept;
    // ZALTOIDX.$$$ in the folder of the index path (built when asked, as the path
    // may be filled in after construction).
    const char* temp_path() noexcept;
    // The index, ZALTOIDX.$$$ and ZALTOIDX.BAK (where the file system cannot rename
    // over a file, the old index is parked there for a moment; a load takes it back).
    SafeSavePaths save_paths() noexcept;

    // Reads the rest of a record whose head was read: the title (title_length bytes,
    // at most 50) into record, T and the text block into the table's pool. When the
    // pool has no room, the block is skipped (the game has no texts) or, unless
    // skip_when_full, the file is marked stale. False when a read fails or the block
    // is damaged (the file is then closed and stale) or the pool had no room and the
    // block was not skipped.
    bool read_record_body(GameRecord& record, GameTable& table, uint8_t title_length,
                          bool skip_when_full) noexcept;

    static constexpr int16_t PATH_SIZE = 96;

private:
    bool fill_buffer() noexcept;
    // A new record of the table from the 31 head bytes; null at a damaged folder name
    // (file marked stale), a title over 50 or a full table.
    GameRecord* add_from_head(GameTable& table, const uint8_t* head) noexcept;
    // read_record for every record whose head lies whole in the buffer, in place;
    // false where read_record would be.
    bool read_buffered_records(GameTable& table) noexcept;
    // The size bytes of a text block (not 0) into the table's pool, checked.
    bool read_text_block(GameRecord& record, GameTable& table, uint16_t size,
                         bool skip_when_full) noexcept;
    // n bytes of the file: in place in the buffer when they all lie there, else read
    // into scratch (n bytes); null when the read fails (file closed and stale).
    const uint8_t* take_bytes(uint8_t* scratch, uint16_t n) noexcept;
    void write_table(SafeSaveWriter& out, const GameTable& table) noexcept;
    const char* sibling_path(char* out, const char* name) const noexcept;

    FileSystem* files_;
    const char* path_;
    const char* root_;
    int16_t handle_;  // the read handle
    uint8_t stale_;
    uint8_t buffer_[INDEX_BUFFER_SIZE];
    uint16_t position_;
    uint16_t fill_;
    char temp_path_[PATH_SIZE];
    char backup_path_[PATH_SIZE];
};
