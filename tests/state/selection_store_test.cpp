/*
 * Checks how the view settings are stored in ZALTO.SEL and read back. A file image built by hand
 * serves as the reference: save must produce it byte for byte, and load must turn it into the same
 * settings. Single bytes of the image are then changed to show which files load refuses, leaving
 * the settings alone, and which values it repairs while still accepting the file. The last tests
 * put a failing file system under the store to show when a save writes and what remains after an
 * error.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "launcher/state/SelectionStore.h"
#include "tests/state/StateRecords.h"
#include "tests/support/FailingFileSystem.h"
#include "tests/support/LauncherDrive.h"

namespace {

// Gives each stored field a value that differs from the default, so that a forgotten or swapped
// field shows. The first and the last recent entry are set to prove that the whole array is
// stored.
ViewSettings sample_settings() {
    ViewSettings s;
    std::strcpy(s.selected_folder, "ROCKET");
    std::strcpy(s.criteria.search, "space");
    s.criteria.search_length = 5;
    std::strcpy(s.criteria.genre, "Action");
    std::strcpy(s.criteria.year, "1990s");
    std::strcpy(s.criteria.players, "2");
    s.criteria.favorites_only = 1;
    s.criteria.no_metadata_only = 1;
    s.show_all_files = 1;
    s.sort_order = SORT_MOST_PLAYED;
    std::strcpy(s.recent.entries[0], "TETRIS");
    std::strcpy(s.recent.entries[9], "LAST");
    return s;
}

// Pads a text with NUL bytes to the fixed width it has in the file.
std::string field(const char* text, size_t size) {
    std::string bytes(text);
    bytes.resize(size, '\0');
    return bytes;
}

// The file of sample_settings, built from the layout by hand.
std::string sample_file() {
    std::string file = "\x5A\x53\x04";
    file += field("ROCKET", 13);
    file += '\x05';
    file += field("space", 32);
    file += field("Action", 25) + field("1990s", 11) + field("2", 11);
    file += std::string("\x01\x01\x03\x01", 4);  // all files, favorites only, sort, no metadata
    file += field("TETRIS", 13) + std::string(8 * 13, '\0') + field("LAST", 13);
    return file;
}

// Compares bytes, so what lies behind the NUL of a text counts as well, not just the visible
// characters.
bool same(const ViewSettings& a, const ViewSettings& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class SelectionStoreTest : public ::testing::Test {
protected:
    LauncherDrive folder;
    SelectionStore store{folder.files(), folder.paths};
};

TEST_F(SelectionStoreTest, SaveWritesTheFieldsInTheFileOrder) {
    ASSERT_EQ(sample_file().size(), 230u);
    EXPECT_TRUE(store.save(sample_settings()));
    EXPECT_EQ(folder.get("ZALTO/ZALTO.SEL"), sample_file());
    // The temporary file that a save goes through must be gone afterwards.
    EXPECT_EQ(folder.listing("ZALTO"), "ZALTO.SEL");
}

// Loads the image built by hand, not a saved file, so a mistake made alike in save and load cannot
// cancel itself out.
TEST_F(SelectionStoreTest, LoadGivesBackWhatWasSaved) {
    folder.put("ZALTO/ZALTO.SEL", sample_file());
    ViewSettings loaded;
    EXPECT_TRUE(store.load(loaded));
    EXPECT_TRUE(same(loaded, sample_settings()));
}

// One byte too few or too many is enough to refuse a file. The check comes before any field is
// taken over, so the settings stay at their defaults.
TEST_F(SelectionStoreTest, FilesOfAnotherSizeMagicOrVersionLeaveTheSettings) {
    struct Case {
        const char* name;
        std::string file;
    };
    std::string version3 = sample_file();
    version3[2] = 3;
    std::string magic = sample_file();
    magic[1] = 'X';
    const std::vector<Case> cases = {
        {"229 bytes", sample_file().substr(0, 229)},
        {"231 bytes", sample_file() + '\0'},
        {"version 3", version3},
        {"other magic", magic},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.put("ZALTO/ZALTO.SEL", c.file);
        ViewSettings settings;
        EXPECT_FALSE(store.load(settings));
        EXPECT_TRUE(same(settings, ViewSettings()));
    }
}

TEST_F(SelectionStoreTest, ASearchOfThirtyCharactersStays) {
    std::string file = sample_file();
    // Thirty is the longest search length accepted; the field of 32 bytes still has NUL bytes
    // after it.
    file[16] = 30;
    file.replace(17, 30, std::string(30, 'q'));
    folder.put("ZALTO/ZALTO.SEL", file);
    ViewSettings settings;
    ASSERT_TRUE(store.load(settings));
    EXPECT_EQ(settings.criteria.search_length, 30);
    EXPECT_EQ(std::string(settings.criteria.search), std::string(30, 'q'));
}

TEST_F(SelectionStoreTest, AMissingFileLeavesTheSettings) {
    // Starts from values that are not the defaults, so a load that reset the settings before
    // failing would be noticed.
    ViewSettings settings = sample_settings();
    EXPECT_FALSE(store.load(settings));
    EXPECT_TRUE(same(settings, sample_settings()));
}

// Each case changes one byte of a valid file, and load must still return true. The search length
// has two bounds: above 30 the search is emptied, otherwise it ends at the first NUL. Offset 19 is
// the third letter of space, so a NUL there leaves sp with length 2 although the file says 5. For
// the switches just the lowest bit counts: 0xFE gives 0, while 0x03 and 0x81 give 1.
TEST_F(SelectionStoreTest, LoadRepairsWhatIsOutOfRange) {
    struct Case {
        const char* name;
        size_t offset;
        char byte;
        bool (*check)(const ViewSettings&);
    };
    const std::vector<Case> cases = {
        {"sort order 7 sorts by title", 98, 7,
         [](const ViewSettings& s) { return s.sort_order == SORT_TITLE; }},
        {"sort order 4 sorts by title", 98, 4,
         [](const ViewSettings& s) { return s.sort_order == SORT_TITLE; }},
        {"search length 40 empties the search", 16, 40,
         [](const ViewSettings& s) { return s.criteria.search_length == 0; }},
        {"search length 30 ends where the search text ends", 16, 30,
         [](const ViewSettings& s) { return s.criteria.search_length == 5; }},
        {"a NUL inside the search ends it there", 19, '\0',
         [](const ViewSettings& s) {
             return s.criteria.search_length == 2 && std::strcmp(s.criteria.search, "sp") == 0;
         }},
        {"favorites only keeps bit 0", 97, '\xFE',
         [](const ViewSettings& s) { return s.criteria.favorites_only == 0; }},
        {"no metadata keeps bit 0", 99, '\x03',
         [](const ViewSettings& s) { return s.criteria.no_metadata_only == 1; }},
        {"all files keeps bit 0", 96, '\x81',
         [](const ViewSettings& s) { return s.show_all_files == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = sample_file();
        file[c.offset] = c.byte;
        folder.put("ZALTO/ZALTO.SEL", file);
        ViewSettings settings;
        EXPECT_TRUE(store.load(settings));
        EXPECT_TRUE(c.check(settings));
    }
}

TEST_F(SelectionStoreTest, TextsWithoutTheirNulAreCutAtTheLastByteOfTheirField) {
    // Three header bytes and 227 letters make the required 230, so the file is accepted although
    // no text in it ends. A field of 13 bytes then yields 12 characters, because its last byte
    // must become the NUL.
    std::string file = "\x5A\x53\x04" + std::string(227, 'A');
    file[16] = 3;
    folder.put("ZALTO/ZALTO.SEL", file);
    ViewSettings settings;
    EXPECT_TRUE(store.load(settings));
    EXPECT_EQ(std::string(settings.selected_folder), std::string(12, 'A'));
    EXPECT_EQ(std::string(settings.criteria.genre), std::string(24, 'A'));
    EXPECT_EQ(std::string(settings.criteria.year), std::string(10, 'A'));
    EXPECT_EQ(std::string(settings.criteria.players), std::string(10, 'A'));
    for (const auto& entry : settings.recent.entries)
        EXPECT_EQ(std::string(entry), std::string(12, 'A'));
    EXPECT_EQ(settings.criteria.search_length, 3);
}

TEST_F(SelectionStoreTest, AFailedSaveLeavesTheOldFile) {
    folder.put("ZALTO/ZALTO.SEL", sample_file());
    FailingFileSystem failing(folder.files());
    SelectionStore failing_store(failing, folder.paths);
    // Default settings differ from the file, which matters: a save of the same view would succeed
    // without writing and never meet the error.
    ViewSettings other;
    struct Case {
        const char* name;
        void (*arrange)(FailingFileSystem&);
    };
    const std::vector<Case> cases = {
        {"disk full", [](FailingFileSystem& f) { f.disk_space = 100; }},
        {"write error", [](FailingFileSystem& f) { f.fail_writes = true; }},
        {"close error", [](FailingFileSystem& f) { f.fail_close_after_write = true; }},
        {"temporary file not created",
         [](FailingFileSystem& f) { f.fail_create_of = "ZALTOSEL.$$$"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning to the same object clears the fault of the case before, while the store keeps
        // its reference to it.
        failing = FailingFileSystem(folder.files());
        c.arrange(failing);
        EXPECT_FALSE(failing_store.save(other));
        EXPECT_EQ(folder.get("ZALTO/ZALTO.SEL"), sample_file());
        EXPECT_EQ(folder.listing("ZALTO"), "ZALTO.SEL");
    }
}

// Saving the view the file already holds writes nothing (no new file, no wait for the
// disk); a view that differs in one byte is written, and so is one over a changed file.
TEST_F(SelectionStoreTest, TheSameViewSavedAgainLeavesTheFileAsItIs) {
    ASSERT_TRUE(store.save(sample_settings()));
    FailingFileSystem failing(folder.files());
    // Makes the creation of the temporary file fail, so the result of save tells whether it tried
    // to write: true means that it found nothing to do.
    failing.fail_create_of = "ZALTOSEL.$$$";
    SelectionStore watched(failing, folder.paths);
    EXPECT_TRUE(watched.save(sample_settings())) << "no temporary file was needed";
    ViewSettings other = sample_settings();
    other.show_all_files = 0;
    EXPECT_FALSE(watched.save(other)) << "a different view is written";
    folder.put("ZALTO/ZALTO.SEL", "changed by hand");
    EXPECT_FALSE(watched.save(sample_settings())) << "the file is read again, not remembered";
    EXPECT_EQ(folder.get("ZALTO/ZALTO.SEL"), "changed by hand");
}

}  // namespace
