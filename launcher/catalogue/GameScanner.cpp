#include "launcher/catalogue/GameScanner.h"

#include <cstring>

#include "foundation/Clock.h"
#include "foundation/Text.h"
#include "launcher/catalogue/GameTable.h"
#include "launcher/catalogue/StatusBox.h"

namespace {

const char scanning_text[] = "Scanning the game folders...";
const char progress_text[] = "Scanning the game folders: ";

// The count is shown this often while the scan has a clock.
constexpr uint32_t PROGRESS_MS = 100;

FileStamp stamp_from(const DirEntry& entry) noexcept {
    FileStamp stamp;
    stamp.time = entry.time;
    stamp.date = entry.date;
    stamp.size = entry.size;
    return stamp;
}

// "ROCKET\METADATA.INI" for the record's folder and a suffix "\METADATA.INI".
void relative_name(const GameRecord& record, const char* suffix, char* out) noexcept {
    size_t folder = strnlen(record.folder, GameRecord::FOLDER_SIZE - 1);
    std::memcpy(out, record.folder, folder);
    std::strcpy(out + folder, suffix);
}

// Whether two folder fields (NUL-terminated in their 13 bytes) name the same folder,
// ignoring case. The index gives the folder as the listing did, byte for byte, and
// NUL-padded as the table's records are: a plain comparison of the fields answers it
// mostly.
bool same_folder(const char* a, const char* b) noexcept {
    return std::memcmp(a, b, GameRecord::FOLDER_SIZE) == 0 || compare_nocase(a, b) == 0;
}

void title_from_folder(GameRecord& record) noexcept {
    std::memcpy(record.title, record.folder, GameRecord::FOLDER_SIZE);
    record.title[GameRecord::FOLDER_SIZE - 1] = '\0';
}

}  // namespace

GameScanner::GameScanner(FileSystem& files, const LauncherPaths& paths) noexcept
    : files_(&files),
      paths_(&paths),
      table_(nullptr),
      clock_(nullptr),
      root_(-1),
      shown_at_(0),
      index_path_(),
      index_(files, index_path_, paths.games_root),
      meta_stamp_(),
      name_stamp_(),
      name_txt_consulted_(0),
      left_out_(0) {
    paths.data_file_path("ZALTO.IDX", index_path_);
}

void GameScanner::load(GameTable& table, StatusBox& status) {
    left_out_ = 0;
    if (!index_.load_index(table)) rescan(table, status);
}

void GameScanner::rescan(GameTable& table, StatusBox& status) {
    table_ = &table;
    table.reset();
    left_out_ = 0;
    status.show(scanning_text);
    char pattern[LauncherPaths::PATH_SIZE];
    paths_->game_file_path("*.*", "", pattern);
    if (clock_ != nullptr) shown_at_ = clock_->milliseconds();
    index_.open_index();
    // Every game folder is looked into below one handle on the games root.
    root_ = files_->open_folder(paths_->games_root);
    if (root_ >= 0) {
        // A cold scan opens and reads every METADATA.INI (NAME.TXT where it gives no
        // NAME); a rescan along the old index looks at their stamps.
        FileSystem::ScanPlan plan = {
            {METADATA_SUFFIX + 1, NAME_TXT_SUFFIX + 1},
            {game_file_read_limit(METADATA_SUFFIX), game_file_read_limit(NAME_TXT_SUFFIX)},
            "NAME",
            !index_.is_open()};
        files_->expect_scan(root_, plan);
    }
    ScanVisitor visitor(*this, table, status);
    files_->for_each(pattern, dos_attr::DIRECTORY | KINDS_ONLY, visitor);
    if (root_ >= 0) files_->close(root_);
    root_ = -1;
    index_.finish_scan(table);
}

// With a clock both tests apply: last shown at 5000 ms, 20 games at 5060 are not shown, 30 games
// at 5120 are, and the next wait counts from 5120.
bool GameScanner::progress_due(int16_t count) noexcept {
    if (count % 10 != 0) return false;
    if (clock_ == nullptr) return true;
    uint32_t now = clock_->milliseconds();
    // A clock that went back (midnight) counts as time gone by.
    if (now >= shown_at_ && now - shown_at_ < PROGRESS_MS) return false;
    shown_at_ = now;
    return true;
}

FileStamp GameScanner::stamp_of(const GameRecord& record, const char* suffix) noexcept {
    if (root_ < 0) return file_stamp(*files_, *paths_, record, suffix);
    char name[GameRecord::FOLDER_SIZE + 16];
    relative_name(record, suffix, name);
    DirEntry entry;
    return files_->find_in(root_, name, dos_attr::HIDDEN | dos_attr::SYSTEM, entry)
               ? stamp_from(entry)
               : FileStamp();
}

// Leaves the text NUL-terminated in buffer_ and returns its length after conversion to the code
// page, or -1 when the file cannot be opened or read.
int16_t GameScanner::read_text(const GameRecord& record, const char* suffix,
                               FileStamp* stamp) noexcept {
    if (root_ < 0) {
        if (stamp != nullptr) *stamp = file_stamp(*files_, *paths_, record, suffix);
        return read_game_file(*files_, *paths_, record, suffix, buffer_);
    }
    char name[GameRecord::FOLDER_SIZE + 16];
    relative_name(record, suffix, name);
    DirEntry entry;
    int16_t handle = files_->open_read_in(root_, name, entry);
    // A file that exists but cannot be opened still gets its real stamp through the lookup, so it
    // is not taken for a missing one.
    if (stamp != nullptr) *stamp = handle >= 0 ? stamp_from(entry) : stamp_of(record, suffix);
    if (handle < 0) return -1;
    // The stamp gives the size: a read that brought all of it needs no second one to
    // find the end.
    const int16_t capacity = game_file_read_limit(suffix);
    int16_t total = 0;
    // Short reads are added up: a 700-byte file delivered as 512 and 188 ends after the second
    // read, when total reaches entry.size, provided capacity allows it. An error replaces total,
    // so a partly read text is dropped.
    while (total < capacity) {
        int16_t got =
            files_->read(handle, buffer_ + total, static_cast<uint16_t>(capacity - total));
        if (got < 0) {
            total = got;
            break;
        }
        if (got == 0) break;
        total = static_cast<int16_t>(total + got);
        if (static_cast<uint32_t>(total) >= entry.size) break;
    }
    files_->close(handle);
    if (total < 0) return -1;
    buffer_[total] = '\0';
    return utf8_to_codepage(buffer_);
}

bool GameScanner::refresh(GameTable& table, int16_t index) {
    if (index < 0 || index >= table.count()) return false;
    GameRecord& record = *table.record_at(index);
    FileStamp meta = file_stamp(*files_, *paths_, record, METADATA_SUFFIX);
    FileStamp name;
    // Without the flag, name stays all zero like the record's own name_stamp, so NAME.TXT is
    // looked up only for games whose title search consulted it.
    if ((record.flags & GameRecord::TITLE_CHECKS_NAME_TXT) != 0) {
        name = file_stamp(*files_, *paths_, record, NAME_TXT_SUFFIX);
    }
    if (meta == record.meta_stamp && name == record.name_stamp) return false;
    table_ = &table;
    // finish_record only adds bits, so the old derived ones must go first; the favorite mark does
    // not come from these files and is kept.
    record.flags &= GameRecord::FAVORITE;
    begin_fill(record);
    meta_stamp_ = meta;
    read_metadata(record);
    finish_record(record);
    index_.save_index(table);
    return true;
}

// Putting the folder name in the title first leaves a usable title when the other sources fail.
// meta_stamp_ is left alone, as the callers set it themselves.
void GameScanner::begin_fill(GameRecord& record) noexcept {
    record.texts = nullptr;
    title_from_folder(record);
    name_txt_consulted_ = 0;
    name_stamp_ = FileStamp();
}

void GameScanner::fill_scanned(GameRecord& record) noexcept {
    begin_fill(record);
    if (!index_.is_open()) {
        // No old record can match: the file is opened at once and stamped as opened.
        read_files(record, true);
    } else {
        meta_stamp_ = stamp_of(record, METADATA_SUFFIX);
        if (!reuse_index_record(record)) {
            // A record that failed half way may have left a title or a NAME.TXT stamp.
            begin_fill(record);
            read_files(record, false);
        } else if (name_txt_consulted_ != 0 && std::strcmp(record.title, record.folder) == 0 &&
                   title_from_long_name(record)) {
            // An index written before titles took the folder's long name.
            index_.note_changed();
        }
    }
    finish_record(record);
}

bool GameScanner::reuse_index_record(GameRecord& record) noexcept {
    IndexRecordHead head;
    if (!index_.read_record_head(head)) return false;
    bool match = same_folder(head.folder, record.folder) && head.meta_stamp == meta_stamp_;
    if (match) {
        name_txt_consulted_ = head.checks_name_txt != 0 ? 1 : 0;
        if (name_txt_consulted_ != 0) {
            name_stamp_ = stamp_of(record, NAME_TXT_SUFFIX);
            match = head.name_stamp == name_stamp_;
        }
    }
    if (!match || head.title_length > GameRecord::TITLE_LIMIT) {
        index_.mark_stale();
        return false;
    }
    return index_.read_record_body(record, *table_, head.title_length, false);
}

void GameScanner::read_metadata(GameRecord& record) noexcept { read_files(record, false); }

// Tries the title sources in turn: NAME in METADATA.INI, then NAME.TXT, then the long name. A NAME
// that set_title refuses goes straight to the long name, leaving NAME.TXT unconsulted.
void GameScanner::read_files(GameRecord& record, bool take_stamp) noexcept {
    if (read_text(record, METADATA_SUFFIX, take_stamp ? &meta_stamp_ : nullptr) >= 0) {
        parse_metadata(fields_, buffer_);
        if (table_ != nullptr) build_texts(fields_, record, *table_);
        if (fields_.lengths[META_NAME] > 0) {
            if (!set_title(record, fields_.values[META_NAME], fields_.lengths[META_NAME]))
                title_from_long_name(record);
            return;
        }
    }
    // Set even when NAME.TXT turns out to be missing, so that refresh keeps comparing its stamp
    // and notices the file appearing later.
    name_txt_consulted_ = 1;
    int16_t length = read_text(record, NAME_TXT_SUFFIX, &name_stamp_);
    if (length >= 0) {
        const char* text = skip_utf8_bom(buffer_);
        if (set_title(record, text, static_cast<int16_t>(length - (text - buffer_)))) return;
    }
    title_from_long_name(record);
}

// Overwrites buffer_, so callers must be done with the text in it. The comparison heeds case: a
// title of Rocket for the folder ROCKET counts as different and gives true.
bool GameScanner::title_from_long_name(GameRecord& record) noexcept {
    char path[LauncherPaths::PATH_SIZE];
    paths_->game_file_path(record.folder, "", path);
    if (!files_->long_name(path, buffer_, GAME_FILE_BUFFER_SIZE)) return false;
    return set_title(record, buffer_, static_cast<int16_t>(std::strlen(buffer_))) &&
           std::strcmp(record.title, record.folder) != 0;
}

void GameScanner::finish_record(GameRecord& record) noexcept {
    record.meta_stamp = meta_stamp_;
    record.name_stamp = name_stamp_;
    if (meta_stamp_.date == 0) record.flags |= GameRecord::NO_METADATA;
    if (name_txt_consulted_ != 0) record.flags |= GameRecord::TITLE_CHECKS_NAME_TXT;
}

bool ScanVisitor::visit(const DirEntry& entry) {
    if ((entry.attributes & dos_attr::DIRECTORY) == 0 || entry.name[0] == '.') return true;
    int16_t index = table_->add_game(entry.name);
    if (index < 0) {
        // The listing goes on only to count what the list cannot show.
        scanner_->count_left_out();
        return true;
    }
    scanner_->fill_scanned(*table_->record_at(index));
    int16_t count = table_->count();
    if (scanner_->progress_due(count)) {
        char text[sizeof progress_text + 6];
        std::memcpy(text, progress_text, sizeof progress_text);
        // Writing starts on the copied NUL, so 120 games give "Scanning the game folders: 120";
        // the 6 extra bytes cover the five digits a 16-bit count can have.
        format_unsigned(text + sizeof progress_text - 1, static_cast<uint16_t>(count));
        status_->show(text);
    }
    return true;
}
