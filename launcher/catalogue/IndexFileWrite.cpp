// Writing ZALTO.IDX: the whole table through the 1024-byte buffer into a temporary
// file beside the index, which takes the index's place only when every byte and the
// close were written.
#include <cstring>

#include "foundation/FileSystem.h"
#include "launcher/catalogue/GameTable.h"
#include "launcher/catalogue/IndexFile.h"

namespace {

uint8_t* put16(uint8_t* p, uint16_t v) noexcept {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    return p + 2;
}

uint8_t* put32(uint8_t* p, uint32_t v) noexcept {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
    return p + 4;
}

uint8_t* put_stamp(uint8_t* p, const FileStamp& stamp) noexcept {
    p = put16(p, stamp.time);
    p = put16(p, stamp.date);
    return put32(p, stamp.size);
}

}  // namespace

void IndexFile::finish_scan(GameTable& table) noexcept {
    if (is_open() && !at_end()) stale_ = 1;
    close_index();
    if (stale_ != 0) save_index(table);
}

void IndexFile::save_index(GameTable& table) noexcept {
    close_index();
    int16_t handle = files_->create(temp_path());
    if (handle < 0) return;
    write_handle_ = handle;
    write_failed_ = 0;
    write_table(table);
    flush(handle);
    write_handle_ = -1;
    bool written = files_->close(handle) && write_failed_ == 0;
    if (written && put_in_place()) {
        stale_ = 0;
        return;
    }
    files_->remove(temp_path_);
    stale_ = 1;
}

void IndexFile::write_table(const GameTable& table) noexcept {
    uint8_t header[INDEX_HEADER_SIZE] = {INDEX_MAGIC_0, INDEX_MAGIC_1, INDEX_VERSION};
    std::memcpy(header + 3, root_, INDEX_ROOT_SIZE);
    write_bytes(header, sizeof header);
    for (int16_t index = 0; index < table.count(); ++index) {
        const GameRecord& record = *table.record_at(index);
        uint8_t head[INDEX_RECORD_HEAD + GameRecord::TITLE_LIMIT + 2];
        std::memcpy(head, record.folder, GameRecord::FOLDER_SIZE);
        uint8_t* p = put_stamp(head + 13, record.meta_stamp);
        p = put_stamp(p, record.name_stamp);
        *p++ = (record.flags & GameRecord::TITLE_CHECKS_NAME_TXT) != 0 ? 1 : 0;
        uint8_t length = static_cast<uint8_t>(strnlen(record.title, GameRecord::TITLE_LIMIT));
        *p++ = length;
        std::memcpy(p, record.title, length);
        uint16_t size = text_block_size(record);
        p = put16(p + length, size);
        write_bytes(head, static_cast<uint16_t>(p - head));
        if (size != 0) write_bytes(record.texts, size);
    }
}

// The rename cannot replace a file, so the old index goes first; a stop between
// the two leaves no index, and the next start scans the folders.
bool IndexFile::put_in_place() noexcept {
    files_->remove(path_);
    return files_->rename(temp_path_, path_);
}

void IndexFile::write_bytes(const void* data, uint16_t n) noexcept {
    const uint8_t* in = static_cast<const uint8_t*>(data);
    while (n > 0) {
        if (fill_ == INDEX_BUFFER_SIZE) flush(write_handle_);
        uint16_t piece = static_cast<uint16_t>(INDEX_BUFFER_SIZE - fill_);
        if (piece > n) piece = n;
        std::memcpy(buffer_ + fill_, in, piece);
        in += piece;
        fill_ = static_cast<uint16_t>(fill_ + piece);
        n = static_cast<uint16_t>(n - piece);
    }
}

void IndexFile::flush(int16_t handle) noexcept {
    if (fill_ > 0 && files_->write(handle, buffer_, fill_) != static_cast<int16_t>(fill_)) {
        write_failed_ = 1;
    }
    fill_ = 0;
    position_ = 0;
}
