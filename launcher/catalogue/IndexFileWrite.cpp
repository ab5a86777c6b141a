// Writing ZALTO.IDX: the whole table through one safe save into a temporary file
// beside the index, which takes the index's place only when every byte and the close
// were written.
#include <cstring>

#include "foundation/FileSystem.h"
#include "launcher/catalogue/GameTable.h"
#include "launcher/catalogue/IndexFile.h"

namespace {

// Low byte first, as get16 reads it back: 0x1234 is stored as 34 12. The returned pointer is just
// past the bytes, so calls chain.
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
    // Must come before close_index, since at_end is also true for a closed file. Records still
    // unread here mean the file holds more than the scan used.
    if (is_open() && !at_end()) stale_ = 1;
    close_index();
    if (stale_ != 0) save_index(table);
}

void IndexFile::save_index(GameTable& table) noexcept {
    // The read handle goes first, because the save replaces the very file it has open.
    close_index();
    SafeSaveWriter out(*files_, save_paths());
    if (!out.begin()) return;
    write_table(out, table);
    stale_ = out.commit() ? 0 : 1;
}

void IndexFile::write_table(SafeSaveWriter& out, const GameTable& table) noexcept {
    uint8_t header[INDEX_HEADER_SIZE] = {INDEX_MAGIC_0, INDEX_MAGIC_1, INDEX_VERSION};
    std::memcpy(header + 3, root_, INDEX_ROOT_SIZE);
    out.write(header, sizeof header);
    for (int16_t index = 0; index < table.count(); ++index) {
        // The table is const here, so this picks the record_at that keeps the search letters.
        const GameRecord& record = *table.record_at(index);
        // Room for the longest case, 31 + 50 + 2 = 83 bytes; a 5-letter title uses 38.
        uint8_t head[INDEX_RECORD_HEAD + GameRecord::TITLE_LIMIT + 2];
        std::memcpy(head, record.folder, GameRecord::FOLDER_SIZE);
        uint8_t* p = put_stamp(head + 13, record.meta_stamp);
        p = put_stamp(p, record.name_stamp);
        *p++ = (record.flags & GameRecord::TITLE_CHECKS_NAME_TXT) != 0 ? 1 : 0;
        // The bound keeps a title without a NUL from overrunning head.
        uint8_t length = static_cast<uint8_t>(strnlen(record.title, GameRecord::TITLE_LIMIT));
        *p++ = length;
        std::memcpy(p, record.title, length);
        uint16_t size = text_block_size(record);
        p = put16(p + length, size);
        out.write(head, static_cast<uint16_t>(p - head));
        // After a T of 0 the reader expects the next record at once.
        if (size != 0) out.write(record.texts, size);
    }
}
