// Game folders whose host names are long: the title falls back to the long name, while
// the record, the index and every path keep the folder's 8.3 alias.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/linux/files/DosNames.h"
#include "launcher/catalogue/GameScanner.h"
#include "launcher/catalogue/GameTable.h"
#include "tests/catalogue/CatalogueFolder.h"

namespace {

// Gives the alias numbered 1, which is right only while no two test folders share a stem. A new
// folder with a clashing stem would get another number and break the lookups.
std::string alias_of(const std::string& host_name) {
    return dos_names::alias_name(dos_names::alias_stem(host_name), 1);
}

const std::string tom = "Tom & Jerry's Game";
// The first letter is two bytes here but the single byte \x90 in the title, so the name has to be
// converted and not just copied.
const std::string elan = "\xC3\x89lan Vital";  // UTF-8 on the host
// 58 characters long, so the title keeps the first 50 and ends in "Given T".
const std::string lengthy = "The Secret of the Longest Folder Name Ever Given To A Game";

class LongNameTitleTest : public ::testing::Test {
protected:
    // Each folder tests one source for the title. The NAME.TXT starts with an empty line and so
    // gives no title, the first METADATA.INI has a genre but no name, and the second names the
    // game, which must win over the folder's long name.
    void SetUp() override {
        ASSERT_TRUE(table.init());
        folder.make_folder("COLLECT/" + tom);
        folder.put("COLLECT/" + elan + "/NAME.TXT", "\r\nnot the first line\r\n");
        folder.put("COLLECT/" + lengthy + "/METADATA.INI", "GENRE=Adventure\n");
        folder.put("COLLECT/Named Game/METADATA.INI", "NAME=Named in the file\n");
        folder.make_folder("COLLECT/lower");
        folder.make_folder("COLLECT/PLAIN");
    }
    // EXPECT_GE records a failure but does not stop, and a reference has to be returned anyway.
    // Record 0 stands in for a missing folder so that a negative index is never used.
    const GameRecord& game(const std::string& folder_name) {
        const int16_t index = table.find_folder(folder_name.c_str());
        EXPECT_GE(index, 0) << folder_name;
        return *table.record_at(index < 0 ? 0 : index);
    }
    void expect_titles() {
        ASSERT_EQ(table.count(), 6);
        EXPECT_STREQ(game(alias_of(tom)).title, "Tom & Jerry's Game");
        EXPECT_STREQ(game(alias_of(elan)).title, "\x90lan Vital");
        EXPECT_EQ(std::string(game(alias_of(lengthy)).title), lengthy.substr(0, 50));
        EXPECT_STREQ(game_text(game(alias_of(lengthy)), TEXT_GENRE), "Adventure");
        EXPECT_STREQ(game(alias_of("Named Game")).title, "Named in the file");
        // The folder is looked up in upper case, while the title keeps the lower case of the
        // host's name.
        EXPECT_STREQ(game("LOWER").title, "lower");
        EXPECT_STREQ(game("PLAIN").title, "PLAIN");
    }

    CatalogueFolder folder;
    GameTable table;
    RecordingStatusBox status;
};

TEST_F(LongNameTitleTest, TitlesFallBackToTheLongNameAndFoldersKeepTheAlias) {
    GameScanner scanner(folder.counted, folder.paths);
    scanner.load(table, status);
    expect_titles();
    EXPECT_STREQ(game(alias_of(tom)).folder, alias_of(tom).c_str());
    // The index keeps the alias as the folder and the long name only as the title.
    const std::string index = folder.get("ZALTO/ZALTO.IDX");
    // The folder field is 13 bytes, so the search includes the NULs after the alias and cannot
    // match the same letters inside a longer text.
    const std::string tom_record = alias_of(tom) + std::string(13 - alias_of(tom).size(), '\0');
    EXPECT_NE(index.find(tom_record), std::string::npos);
    // A title in the index follows its length byte, so finding both together shows that it was
    // stored whole.
    EXPECT_NE(index.find(std::string(1, static_cast<char>(tom.size())) + tom), std::string::npos);
}

TEST_F(LongNameTitleTest, AWarmStartFromTheIndexShowsTheLongTitles) {
    GameScanner(folder.counted, folder.paths).load(table, status);
    const std::string index = folder.get("ZALTO/ZALTO.IDX");
    // Clears what the first load recorded, so the list of created files covers the warm start
    // alone. It must stay empty: reading a good index writes nothing.
    folder.counted.clear_counts();
    ASSERT_TRUE(table.init());
    GameScanner warm(folder.counted, folder.paths);
    warm.load(table, status);
    EXPECT_TRUE(folder.counted.created.empty());
    expect_titles();
    // A rescan of unchanged folders reuses every record and leaves the index alone.
    warm.rescan(table, status);
    expect_titles();
    EXPECT_EQ(folder.get("ZALTO/ZALTO.IDX"), index);
}

TEST_F(LongNameTitleTest, ARescanGivesLongTitlesToAnIndexThatHeldTheAlias) {
    GameScanner scanner(folder.counted, folder.paths);
    scanner.load(table, status);
    const std::string index = folder.get("ZALTO/ZALTO.IDX");
    for (const std::string& name : {tom, elan}) {
        GameRecord& record = *table.record_at(table.find_folder(alias_of(name).c_str()));
        // Copies the whole folder field with its NUL, so the title becomes the alias. Saving
        // afterwards puts that state into the index as well.
        std::memcpy(record.title, record.folder, GameRecord::FOLDER_SIZE);
    }
    scanner.index_file().save_index(table);
    folder.counted.clear_counts();
    scanner.rescan(table, status);
    expect_titles();
    // The long titles come back without opening any METADATA.INI, since unchanged folders need no
    // new reading. The index is then saved again and must equal the one from the first load.
    EXPECT_EQ(folder.counted.count_opened("METADATA.INI"), 0);
    EXPECT_EQ(folder.get("ZALTO/ZALTO.IDX"), index);
}

}  // namespace
