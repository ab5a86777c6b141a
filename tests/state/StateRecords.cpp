/*
 * Builds the bytes of statistics records: a name cut or padded with NULs to 13, then two
 * little-endian 16-bit values.
 */
#include "tests/state/StateRecords.h"

std::string le16(uint16_t value) {
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string stat_record(const std::string& folder, uint16_t count, uint16_t date) {
    std::string name = folder.substr(0, 13);
    name.resize(13, '\0');
    return name + le16(count) + le16(date);
}
