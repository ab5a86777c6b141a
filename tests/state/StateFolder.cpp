#include "tests/state/StateFolder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

namespace {

void remove_tree(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return;
    if (S_ISDIR(st.st_mode)) {
        chmod(path.c_str(), 0755);
        if (DIR* dir = opendir(path.c_str())) {
            while (dirent* entry = readdir(dir)) {
                std::string name = entry->d_name;
                if (name != "." && name != "..") remove_tree(path + "/" + name);
            }
            closedir(dir);
        }
        rmdir(path.c_str());
    } else {
        unlink(path.c_str());
    }
}

}  // namespace

StateFolder::StateFolder() {
    char pattern[] = "/tmp/zalto-state-XXXXXX";
    char* made = mkdtemp(pattern);
    EXPECT_NE(made, nullptr);
    root_ = made != nullptr ? made : "/tmp";
    make_folder("ZALTO");
    make_folder("COLLECT");
    DriveTable drives;
    drives.set('C', root_);
    files_ = std::make_unique<HostFileSystem>(drives);
    paths_.games_drive = 'C';
    paths_.start_drive = 'C';
    std::strcpy(paths_.start_folder, "MENU");
    paths_.set_home_folder("C:\\ZALTO\\ZALTO.EXE");
    paths_.set_games_root("C:\\COLLECT");
}

StateFolder::~StateFolder() {
    files_.reset();
    if (root_ != "/tmp") remove_tree(root_);
}

void StateFolder::put(const std::string& relative, const std::string& bytes) const {
    std::ofstream out(host(relative), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << relative;
}

std::string StateFolder::get(const std::string& relative) const {
    std::ifstream in(host(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool StateFolder::has(const std::string& relative) const {
    struct stat st;
    return stat(host(relative).c_str(), &st) == 0;
}

void StateFolder::make_folder(const std::string& relative) const {
    EXPECT_EQ(mkdir(host(relative).c_str(), 0755), 0) << relative;
}

void StateFolder::set_mode(const std::string& relative, unsigned mode) const {
    EXPECT_EQ(chmod(host(relative).c_str(), mode), 0) << relative;
}

bool StateFolder::permissions_bind() const { return geteuid() != 0; }

std::string StateFolder::home_listing() const {
    std::vector<std::string> names;
    if (DIR* dir = opendir(host("ZALTO").c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    std::string listing;
    for (const std::string& name : names) listing += (listing.empty() ? "" : " ") + name;
    return listing;
}

int16_t add_game(GameTable& table, const char* folder, const char* title, const TestTexts& t) {
    int16_t index = table.add_game(folder);
    EXPECT_GE(index, 0) << folder;
    GameRecord& record = *table.record_at(index);
    std::strncpy(record.title, title != nullptr ? title : folder, GameRecord::TITLE_LIMIT);
    std::string block;
    for (const char* s : {t.genre, t.year, t.players, t.description, t.run, t.setup, t.args}) {
        block += s;
        block += '\0';
    }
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
