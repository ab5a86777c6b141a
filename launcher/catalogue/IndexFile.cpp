#include "launcher/catalogue/IndexFile.h"

#include <cstring>

#include "foundation/FileSystem.h"
#include "launcher/catalogue/GameTable.h"

namespace {

uint16_t get16(const uint8_t* p) noexcept { return static_cast<uint16_t>(p[0] | p[1] << 8); }

uint32_t get32(const uint8_t* p) noexcept {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

FileStamp get_stamp(const uint8_t* p) noexcept {
    FileStamp stamp;
    stamp.time = get16(p);
    stamp.date = get16(p + 2);
    stamp.size = get32(p + 4);
    return stamp;
}

// What each byte is to a folder name: a character it may hold, its dot, the NUL
// that ends it, or one that may not stand in it (the control bytes and the path,
// drive, wildcard and redirection characters).
enum FolderByte : uint8_t { NAME_CHAR = 0, NAME_DOT = 1, NAME_BAD = 2, NAME_END = 4 };

struct FolderBytes {
    uint8_t kind[256];
    constexpr FolderBytes() : kind() {
        for (int c = 0; c < 32; ++c) kind[c] = NAME_BAD;
        kind[0x7F] = NAME_BAD;
        for (char c : "\\/:*?\"<>|") kind[static_cast<unsigned char>(c)] = NAME_BAD;
        kind[0] = NAME_END;
        kind[static_cast<unsigned char>('.')] = NAME_DOT;
    }
};
constexpr FolderBytes folder_bytes;

// The length of the plain 8.3 name in the first n bytes of name (a NUL ends it
// sooner): 1 to 8 characters, optionally a dot and 1 to 3 more. -1 when they hold
// none; 13 bytes without a NUL are never one.
int16_t index_folder_length(const char* name, int16_t n) noexcept {
    uint8_t seen = 0;
    int16_t dots = 0;
    int16_t dot = 0;
    int16_t length = 0;
    for (; length < n; ++length) {
        uint8_t kind = folder_bytes.kind[static_cast<unsigned char>(name[length])];
        if (kind == NAME_END) break;
        seen |= kind;
        if (kind == NAME_DOT) {
            ++dots;
            dot = length;
        }
    }
    if ((seen & NAME_BAD) != 0 || dots > 1) return -1;
    if (dots == 0) return length >= 1 && length <= 8 ? length : -1;
    int16_t extension = static_cast<int16_t>(length - dot - 1);
    return dot >= 1 && dot <= 8 && extension >= 1 && extension <= 3 ? length : -1;
}

// 64 0xFF bytes, then 64 0x00: the bytes from keep_first + 64 - n, and-ed with a
// text, keep its first n bytes and clear the rest.
struct KeepFirst {
    uint8_t bytes[128];
    constexpr KeepFirst() : bytes() {
        for (int i = 0; i < 64; ++i) bytes[i] = 0xFF;
    }
};
constexpr KeepFirst keep_first;

// out[0, size) becomes the first length bytes of in (length <= size <= 64), then
// NULs, a word at a time: folder names and titles are short, and a copy of a short
// variable length costs far more than a few fixed ones. Reads size bytes of in.
template <int size>
void copy_masked(char* out, const uint8_t* in, int16_t length) noexcept {
    const uint8_t* mask = keep_first.bytes + 64 - length;
    int i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        uint64_t keep;
        std::memcpy(&word, in + i, 8);
        std::memcpy(&keep, mask + i, 8);
        word &= keep;
        std::memcpy(out + i, &word, 8);
    }
    for (; i < size; ++i) out[i] = static_cast<char>(in[i] & mask[i]);
}

}  // namespace

void decode_record_head(const uint8_t* bytes, IndexRecordHead& head) noexcept {
    std::memcpy(head.folder, bytes, sizeof head.folder);
    head.folder[12] = '\0';
    head.meta_stamp = get_stamp(bytes + 13);
    head.name_stamp = get_stamp(bytes + 21);
    head.checks_name_txt = bytes[29];
    head.title_length = bytes[30];
}

bool valid_index_folder(const char* folder) noexcept {
    return index_folder_length(folder, GameRecord::FOLDER_SIZE) >= 0;
}

bool valid_text_block(const char* block, uint16_t size) noexcept {
    // A block that ends in a NUL ends every text within it: the texts are measured by
    // the C library's strlen, which costs less than a bounded scan.
    if (size == 0 || block[size - 1] != '\0') return false;
    uint16_t start = 0;
    for (int16_t n = 0; n < GAME_TEXT_COUNT; ++n) {
        if (start == size) return false;
        const size_t length = std::strlen(block + start);
        if (length > static_cast<size_t>(game_text_limit(n))) return false;
        start = static_cast<uint16_t>(start + length + 1);
    }
    return start == size;
}

IndexFile::IndexFile(FileSystem& files, const char* path, const char* root) noexcept
    : files_(&files),
      path_(path),
      root_(root),
      handle_(-1),
      stale_(1),
      buffer_(),
      position_(0),
      fill_(0),
      temp_path_(),
      backup_path_() {}

// A name in the index's folder: the new index is written beside the old one.
const char* IndexFile::sibling_path(char* out, const char* name) const noexcept {
    const char* slash = std::strrchr(path_, '\\');
    size_t folder = slash == nullptr ? 0 : static_cast<size_t>(slash - path_) + 1;
    const size_t size = std::strlen(name) + 1;
    if (folder + size > PATH_SIZE) folder = PATH_SIZE - size;
    std::memcpy(out, path_, folder);
    std::memcpy(out + folder, name, size);
    return out;
}

const char* IndexFile::temp_path() noexcept { return sibling_path(temp_path_, "ZALTOIDX.$$$"); }

SafeSavePaths IndexFile::save_paths() noexcept {
    return {path_, temp_path(), sibling_path(backup_path_, "ZALTOIDX.BAK")};
}

IndexFile::~IndexFile() { close_index(); }

void IndexFile::close_index() noexcept {
    if (handle_ >= 0) files_->close(handle_);
    handle_ = -1;
    position_ = 0;
    fill_ = 0;
}

void IndexFile::mark_stale() noexcept {
    stale_ = 1;
    close_index();
}

bool IndexFile::fill_buffer() noexcept {
    int16_t n = files_->read(handle_, buffer_, INDEX_BUFFER_SIZE);
    position_ = 0;
    fill_ = n > 0 ? static_cast<uint16_t>(n) : 0;
    return n > 0;
}

bool IndexFile::read_bytes(void* destination, uint16_t n) noexcept {
    if (handle_ < 0) return false;
    if (fill_ - position_ >= n) {
        std::memcpy(destination, buffer_ + position_, n);
        position_ = static_cast<uint16_t>(position_ + n);
        return true;
    }
    uint8_t* out = static_cast<uint8_t*>(destination);
    while (n > 0) {
        if (position_ == fill_ && !fill_buffer()) {
            mark_stale();
            return false;
        }
        uint16_t piece = static_cast<uint16_t>(fill_ - position_);
        if (piece > n) piece = n;
        std::memcpy(out, buffer_ + position_, piece);
        out += piece;
        position_ = static_cast<uint16_t>(position_ + piece);
        n = static_cast<uint16_t>(n - piece);
    }
    return true;
}

bool IndexFile::skip_bytes(uint16_t n) noexcept {
    if (handle_ >= 0 && fill_ - position_ >= n) {
        position_ = static_cast<uint16_t>(position_ + n);
        return true;
    }
    uint8_t scrap[64];
    while (n > 0) {
        uint16_t piece = n < sizeof scrap ? n : sizeof scrap;
        if (!read_bytes(scrap, piece)) return false;
        n = static_cast<uint16_t>(n - piece);
    }
    return true;
}

bool IndexFile::at_end() noexcept {
    if (handle_ < 0) return true;
    if (position_ < fill_) return false;
    return !fill_buffer();
}

void IndexFile::open_index() noexcept {
    close_index();
    stale_ = 1;
    recover_saved_file(*files_, save_paths());
    int16_t handle = files_->open_read(path_);
    if (handle < 0) return;
    handle_ = handle;
    stale_ = 0;
    uint8_t header[INDEX_HEADER_SIZE];
    if (!read_bytes(header, sizeof header)) return;
    if (header[0] != INDEX_MAGIC_0 || header[1] != INDEX_MAGIC_1 || header[2] != INDEX_VERSION ||
        std::memcmp(header + 3, root_, INDEX_ROOT_SIZE) != 0) {
        mark_stale();
    }
}

const uint8_t* IndexFile::take_bytes(uint8_t* scratch, uint16_t n) noexcept {
    if (fill_ - position_ >= n) {
        const uint8_t* bytes = buffer_ + position_;
        position_ = static_cast<uint16_t>(position_ + n);
        return bytes;
    }
    return read_bytes(scratch, n) ? scratch : nullptr;
}

bool IndexFile::read_record_head(IndexRecordHead& head) noexcept {
    uint8_t scratch[INDEX_RECORD_HEAD];
    const uint8_t* bytes = take_bytes(scratch, INDEX_RECORD_HEAD);
    if (bytes == nullptr) return false;
    decode_record_head(bytes, head);
    return true;
}

GameRecord* IndexFile::add_from_head(GameTable& table, const uint8_t* head) noexcept {
    // A folder name that could lead outside the games root is damage, not a game.
    // Byte 12 counts as NUL whatever the file holds.
    int16_t folder_length =
        index_folder_length(reinterpret_cast<const char*>(head), GameRecord::FOLDER_SIZE - 1);
    if (folder_length < 0) {
        mark_stale();
        return nullptr;
    }
    if (head[30] > GameRecord::TITLE_LIMIT) return nullptr;
    GameRecord* record = table.append_blank();
    if (record == nullptr) return nullptr;
    copy_masked<GameRecord::FOLDER_SIZE - 1>(record->folder, head, folder_length);
    record->meta_stamp = get_stamp(head + 13);
    record->name_stamp = get_stamp(head + 21);
    uint8_t flags = head[29] != 0 ? GameRecord::TITLE_CHECKS_NAME_TXT : 0;
    if (record->meta_stamp.date == 0) flags |= GameRecord::NO_METADATA;
    record->flags = flags;
    return record;
}

bool IndexFile::read_record(GameTable& table) noexcept {
    uint8_t scratch[INDEX_RECORD_HEAD];
    const uint8_t* head = take_bytes(scratch, INDEX_RECORD_HEAD);
    if (head == nullptr) return false;
    GameRecord* record = add_from_head(table, head);
    if (record == nullptr) return false;
    return read_record_body(*record, table, head[INDEX_RECORD_HEAD - 1], true);
}

bool IndexFile::read_buffered_records(GameTable& table) noexcept {
    // The position stays in a register while the records are walked; the member
    // is brought up to date wherever another operation takes over.
    constexpr uint16_t longest_head = INDEX_RECORD_HEAD + GameRecord::TITLE_LIMIT + 2;
    uint16_t position = position_;
    while (fill_ - position >= longest_head) {
        const uint8_t* head = buffer_ + position;
        position = static_cast<uint16_t>(position + INDEX_RECORD_HEAD);
        position_ = position;
        GameRecord* record = add_from_head(table, head);
        if (record == nullptr) return false;
        uint8_t title_length = head[INDEX_RECORD_HEAD - 1];
        const uint8_t* title = head + INDEX_RECORD_HEAD;
        copy_masked<GameRecord::TITLE_LIMIT>(record->title, title, title_length);
        uint16_t size = get16(title + title_length);
        position = static_cast<uint16_t>(position + title_length + 2);
        if (size != 0) {
            position_ = position;
            if (!read_text_block(*record, table, size, true)) return false;
            position = position_;
        }
    }
    position_ = position;
    return true;
}

bool IndexFile::read_record_body(GameRecord& record, GameTable& table, uint8_t title_length,
                                 bool skip_when_full) noexcept {
    if (title_length > GameRecord::TITLE_LIMIT) title_length = GameRecord::TITLE_LIMIT;
    uint8_t scratch[GameRecord::TITLE_LIMIT + 2];
    const uint8_t* bytes = take_bytes(scratch, static_cast<uint16_t>(title_length + 2));
    if (bytes == nullptr) return false;
    std::memcpy(record.title, bytes, title_length);
    record.title[title_length] = '\0';
    uint16_t size = get16(bytes + title_length);
    return size == 0 || read_text_block(record, table, size, skip_when_full);
}

bool IndexFile::read_text_block(GameRecord& record, GameTable& table, uint16_t size,
                                bool skip_when_full) noexcept {
    if (size > MAX_TEXT_BLOCK) {
        mark_stale();
        return false;
    }
    char* block = table.alloc_text(size);
    if (block == nullptr) {
        if (skip_when_full) return skip_bytes(size);
        mark_stale();
        return false;
    }
    if (!read_bytes(block, size)) return false;
    if (!valid_text_block(block, size)) {
        mark_stale();
        return false;
    }
    record.texts = block;
    return true;
}

bool IndexFile::load_index(GameTable& table) noexcept {
    table.reset();
    open_index();
    // Records the buffer holds whole are decoded in place; one that runs over its end
    // goes through the copying reads.
    while (is_open() && !at_end()) {
        if (!read_buffered_records(table) || (!at_end() && !read_record(table))) break;
    }
    bool good = is_open() && table.count() > 0;
    close_index();
    if (!good) table.reset();
    return good;
}
