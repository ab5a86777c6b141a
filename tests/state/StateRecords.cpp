#include "tests/state/StateRecords.h"

#include <gtest/gtest.h>

#include <cstring>

int16_t add_game(GameTable& table, const char* folder, const char* title, const TestTexts& t) {
    int16_t index = table.add_game(folder);
    EXPECT_GE(index, 0) << folder;
    GameRecord& record = *table.record_at(index);
    std::strncpy(record.title, title != nullptr ? title : folder, GameRecord::TITLE_LIMIT);
    const std::string block = text_block(t);
    if (block.size() > 7) {
        record.texts = table.alloc_text(static_cast<uint16_t>(block.size()));
        std::memcpy(record.texts, block.data(), block.size());
    }
    return index;
}

std::string le16(uint16_t value) {
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string stat_record(const std::string& folder, uint16_t count, uint16_t date) {
    std::string name = folder.substr(0, 13);
    name.resize(13, '\0');
    return name + le16(count) + le16(date);
}
