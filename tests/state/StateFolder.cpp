/*
 * Builds a temporary tree that stands for drive C: and lets tests change files and modes on the
 * host while launcher code sees them through HostFileSystem. The constructor makes the folders
 * first, maps C: to the temporary root, then fills in the paths. The free functions build table
 * games and the bytes of statistics records.
 */
#include "tests/state/StateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include <gtest/gtest.h>

StateFolder::StateFolder() : drive_("zalto-state") {
    make_folder("ZALTO");
    make_folder("COLLECT");
    DriveTable drives;
    drives.set('C', drive_.root());
    files_ = std::make_unique<HostFileSystem>(drives);
    paths_.games_drive = 'C';
    paths_.start_drive = 'C';
    std::strcpy(paths_.start_folder, "MENU");
    paths_.set_home_folder("C:\\ZALTO\\ZALTO.EXE");
    paths_.set_games_root("C:\\COLLECT");
}

void StateFolder::put(const std::string& relative, const std::string& bytes) const {
    EXPECT_TRUE(drive_.put(relative, bytes)) << relative;
}

void StateFolder::make_folder(const std::string& relative) const {
    EXPECT_EQ(mkdir(host(relative).c_str(), 0755), 0) << relative;
}

void StateFolder::set_mode(const std::string& relative, unsigned mode) const {
    EXPECT_EQ(chmod(host(relative).c_str(), mode), 0) << relative;
}

// Root bypasses permission bits, so a test that takes write permission away means something only
// for another user.
bool StateFolder::permissions_bind() const { return geteuid() != 0; }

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
    // Longer names lose their end and shorter ones are filled with NULs, so a record is 13 + 2 + 2
    // = 17 bytes.
    std::string name = folder.substr(0, 13);
    name.resize(13, '\0');
    return name + le16(count) + le16(date);
}
