/*
 * Runs the game scanner against real temporary folders and checks the records it builds, the files
 * it opens and when it rewrites its index. The file system under it logs opens, creates and
 * renames, so a test can tell a record that was reused from one that was read again. A load is
 * satisfied by a valid index, a rescan compares the folders with what is known, and a refresh
 * looks at a single game. Tests usually scan once to set up the index, change files and their
 * times, then scan again and examine the log.
 */
#include "launcher/catalogue/GameScanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Clock.h"
#include "launcher/catalogue/FilterCriteria.h"
#include "launcher/catalogue/GameTable.h"
#include "tests/catalogue/CatalogueFolder.h"

namespace {

const char index_path[] = "C:\\ZALTO\\ZALTO.IDX";

// Must equal, character for character, the path that the counting file system logs for this file.
std::string meta_path(const std::string& folder) {
    return "C:\\COLLECT\\" + folder + "\\METADATA.INI";
}

// The folders of a listing from name on.
std::vector<std::string> from(const std::vector<std::string>& listing, const std::string& name) {
    // A name that is not in the listing gives an empty result.
    auto at = std::find(listing.begin(), listing.end(), name);
    return std::vector<std::string>(at, listing.end());
}

class GameScannerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(table.init()); }

    // Created at the first call, so a test can still prepare the folder before that; later calls
    // share the same scanner and whatever it remembers.
    GameScanner& scanner() {
        if (scanner_ == nullptr)
            scanner_ = std::make_unique<GameScanner>(folder.counted, folder.paths);
        return *scanner_;
    }
    const GameRecord& game(const char* name) {
        int16_t index = table.find_folder(name);
        // An unknown name is reported as a failure, and record 0 then stands in, so that the test
        // does not index the table with -1.
        EXPECT_GE(index, 0) << name;
        return *table.record_at(index < 0 ? 0 : index);
    }
    // Makes count folders GAME01, GAME02, ... each with a METADATA.INI.
    void make_games(int count) {
        for (int i = 1; i <= count; ++i) {
            std::string name = (i < 10 ? "GAME0" : "GAME") + std::to_string(i);
            folder.put("COLLECT/" + name + "/METADATA.INI",
                       "NAME=Game " + std::to_string(i) + "\nGENRE=Arcade\n");
        }
    }
    // A rescan with fresh counts; the folders whose METADATA.INI it opened.
    std::vector<std::string> rescan_opening() {
        // The logs are emptied first, so that index_written and the status texts afterwards
        // describe this rescan alone.
        folder.counted.clear_counts();
        status.texts.clear();
        scanner().rescan(table, status);
        std::vector<std::string> read;
        // The result follows the listing order of the file system, which lets tests compare it
        // with a tail of that listing. The listing goes through the plain file system and leaves
        // the counts alone.
        for (const std::string& name : folder.game_folders()) {
            if (folder.counted.opened_path(meta_path(name))) read.push_back(name);
        }
        return read;
    }
    // Written beside the index, then put in its place.
    bool index_written() const {
        const std::vector<std::string>& created = folder.counted.created;
        const std::vector<std::string>& renamed = folder.counted.renamed;
        const std::string temp = "C:\\ZALTO\\ZALTOIDX.$$$";
        // Both steps are required: a temporary file that never replaced the index does not count
        // as written. The log of renames also holds the targets of replace calls.
        return std::find(created.begin(), created.end(), temp) != created.end() &&
               std::find(renamed.begin(), renamed.end(), index_path) != renamed.end();
    }

    CatalogueFolder folder;
    GameTable table;
    RecordingStatusBox status;
    std::unique_ptr<GameScanner> scanner_;
};

// The title comes from NAME in METADATA.INI, else from the first line of NAME.TXT, else from the
// folder name.
TEST_F(GameScannerTest, FillsRecordsFromMetadataNameTxtOrFolderName) {
    folder.make_folder("COLLECT/EMPTY");
    folder.put("COLLECT/NONAME/METADATA.INI", "GENRE=Puzzle\n");
    folder.put("COLLECT/NONAME/NAME.TXT", "\xEF\xBB\xBF  From name.txt  \r\nsecond\r\n");
    // The first line is blank, so the folder name becomes the title although a later line has
    // text.
    folder.put("COLLECT/BLANKTXT/NAME.TXT", "\r\nLater title\r\n");
    folder.put("COLLECT/QUOTED/METADATA.INI",
               "[GAME]\nname = \"  Quoted  \"\nNAME=\"  Last wins  \"\n");
    // The letters é and ő each shrink from two UTF-8 bytes to one DOS byte, 0x82 and 0x94; the
    // second is the byte of ö.
    folder.put("COLLECT/UTF8/METADATA.INI", "NAME=Caf\xC3\xA9 \xC5\x91\n");
    // The NAME line starts at byte 23413, beyond what the scanner takes from the file, while the
    // genre before the filler is still found.
    folder.put("COLLECT/LONG/METADATA.INI",
               "GENRE=first\n" + std::string(23400, ';') + "\nNAME=after the limit\n");
    scanner().load(table, status);
    ASSERT_EQ(table.count(), 6);

    const GameRecord& empty = game("EMPTY");
    EXPECT_STREQ(empty.title, "EMPTY");
    EXPECT_EQ(empty.texts, nullptr);
    // With neither file present both flags are set and both stamps stay empty, so a file that
    // appears later makes a difference.
    EXPECT_EQ(empty.flags, GameRecord::NO_METADATA | GameRecord::TITLE_CHECKS_NAME_TXT);
    EXPECT_EQ(empty.meta_stamp, FileStamp());
    EXPECT_EQ(empty.name_stamp, FileStamp());

    const GameRecord& noname = game("NONAME");
    EXPECT_STREQ(noname.title, "From name.txt");
    EXPECT_STREQ(game_text(noname, TEXT_GENRE), "Puzzle");
    EXPECT_EQ(noname.flags, GameRecord::TITLE_CHECKS_NAME_TXT);
    EXPECT_NE(noname.name_stamp.date, 0);

    EXPECT_STREQ(game("BLANKTXT").title, "BLANKTXT");
    EXPECT_STREQ(game("QUOTED").title, "Last wins");
    EXPECT_EQ(game("QUOTED").flags, 0);
    // A title taken from METADATA.INI makes NAME.TXT irrelevant, so no stamp is recorded for it.
    EXPECT_EQ(game("QUOTED").name_stamp, FileStamp());
    EXPECT_STREQ(game("UTF8").title, "Caf\x82 \x94");
    EXPECT_STREQ(game("LONG").title, "LONG");
    EXPECT_STREQ(game_text(game("LONG"), TEXT_GENRE), "first");
}

TEST_F(GameScannerTest, OddFilesGiveARecordAndNeverAFault) {
    std::string binary;
    // 37 is odd, so every run of 256 bytes contains each byte value once, NUL, Ctrl-Z and line
    // ends among them.
    for (int i = 0; i < 5000; ++i) binary += static_cast<char>((i * 37) & 0xFF);
    folder.put("COLLECT/BINARY/METADATA.INI", binary);
    folder.put("COLLECT/HUGE/METADATA.INI", "NAME=Huge\n" + std::string(1 << 20, 'x'));
    folder.put("COLLECT/ONELINE/METADATA.INI", "NAME=" + std::string(5000, 'n'));
    folder.put("COLLECT/ONELINE/NAME.TXT", std::string(5000, 't'));
    folder.put("COLLECT/NOREAD/METADATA.INI", "NAME=Hidden away\n");
    folder.put("COLLECT/NOREAD/NAME.TXT", "Cannot read either\n");
    // Folders that bear the names of the two files must be treated as if the files were absent.
    folder.make_folder("COLLECT/DIRNAMES/METADATA.INI");
    folder.make_folder("COLLECT/DIRNAMES/NAME.TXT");
    // These files are still found in the folder, but opening them fails. The title falls back to
    // the folder name, yet NO_METADATA must stay clear.
    folder.counted.refused = {meta_path("NOREAD"), "C:\\COLLECT\\NOREAD\\NAME.TXT"};
    scanner().load(table, status);
    ASSERT_EQ(table.count(), 5);
    EXPECT_NE(game("BINARY").title[0], '\0');
    EXPECT_STREQ(game("HUGE").title, "Huge");
    EXPECT_EQ(std::string(game("ONELINE").title), std::string(50, 'n'));
    const GameRecord& noread = game("NOREAD");
    EXPECT_STREQ(noread.title, "NOREAD");
    EXPECT_EQ(noread.flags, GameRecord::TITLE_CHECKS_NAME_TXT);  // the file exists
    EXPECT_EQ(game("DIRNAMES").flags, GameRecord::NO_METADATA | GameRecord::TITLE_CHECKS_NAME_TXT);
    EXPECT_STREQ(game("DIRNAMES").title, "DIRNAMES");
}

// Of NAME.TXT only the first 4095 bytes count, for the scan as for a refresh: a title
// that begins past them is not seen.
TEST_F(GameScannerTest, NameTxtIsReadToItsFirst4095BytesByScanAndRefresh) {
    // 4095 blanks put the title at offset 4095, the first byte that is not read. With 4094 blanks
    // its first letter is the last byte read, so the title is just "T".
    folder.put("COLLECT/LATE/NAME.TXT", std::string(4095, ' ') + "Too late\r\n");
    folder.put("COLLECT/INTIME/NAME.TXT", std::string(4094, ' ') + "T\r\n");
    scanner().load(table, status);
    EXPECT_STREQ(game("LATE").title, "LATE");
    EXPECT_STREQ(game("INTIME").title, "T");
    // Only the time changes. That makes the refresh read the file again and return true, and the
    // same limit must then apply.
    folder.set_time("COLLECT/LATE/NAME.TXT", 700000000);
    EXPECT_TRUE(scanner().refresh(table, table.find_folder("LATE")));
    EXPECT_STREQ(game("LATE").title, "LATE");
}

// A clock that moves 60 ms at every look.
class SteppingClock final : public Clock {
public:
    // Returns the time before the step, so the first call gives 0, then 60, 120 and so on.
    uint32_t milliseconds() override { return (now += 60) - 60; }
    uint16_t ticks() override { return 0; }
    uint16_t today() override { return 0; }
    uint32_t now = 0;
};

TEST_F(GameScannerTest, WithAClockTheCountIsShownAboutEveryHundredMilliseconds) {
    make_games(45);
    SteppingClock clock;
    // The clock is passed by address and has to live until the rescan is over.
    scanner().set_clock(&clock);
    scanner().rescan(table, status);
    // At 120 ms more than 100 have passed since the start, so 20 is shown. At 180 ms only 60 have
    // passed since then, so 30 is not; at 240 ms 40 is shown.
    EXPECT_EQ(table.count(), 45);
    // Looked at when 10, 20, 30 and 40 games are in: 60, 120, 180 and 240 ms after the start.
    EXPECT_EQ(status.texts, (std::vector<std::string>{"Scanning the game folders...",
                                                      "Scanning the game folders: 20",
                                                      "Scanning the game folders: 40"}));
}

TEST_F(GameScannerTest, FirstLoadScansShowsProgressAndWritesTheIndex) {
    make_games(23);
    // A folder whose name begins with a dot and a plain file are both passed over, so the count
    // stays at 23.
    folder.put("COLLECT/..HIDDEN/METADATA.INI", "NAME=x\n");
    folder.put("COLLECT/README.TXT", "not a game");
    scanner().load(table, status);
    EXPECT_EQ(table.count(), 23);
    EXPECT_EQ(status.texts, (std::vector<std::string>{"Scanning the game folders...",
                                                      "Scanning the game folders: 10",
                                                      "Scanning the game folders: 20"}));
    EXPECT_TRUE(index_written());

    // This table is not initialised here; load has to make it ready by itself.
    GameTable again;
    status.texts.clear();
    folder.counted.clear_counts();
    scanner().load(again, status);
    EXPECT_EQ(again.count(), 23);
    EXPECT_TRUE(status.texts.empty());
    // No status text and no opened METADATA.INI show that the records came from the index alone.
    EXPECT_EQ(folder.counted.count_opened("METADATA.INI"), 0);
    EXPECT_STREQ(again.record_at(again.find_folder("GAME07"))->title, "Game 7");
}

TEST_F(GameScannerTest, LoadFromIndexDoesNotSeeNewFoldersUntilRescan) {
    make_games(3);
    scanner().load(table, status);
    folder.put("COLLECT/NEWONE/METADATA.INI", "NAME=New\n");
    // The index is still valid, so this load trusts it and does not list the folders again.
    scanner().load(table, status);
    EXPECT_EQ(table.find_folder("NEWONE"), -1);
    // Records are reused only up to the first difference in the listing. The new folder is that
    // difference, so it and all folders listed after it are read.
    EXPECT_EQ(rescan_opening(), from(folder.game_folders(), "NEWONE"));
    EXPECT_GE(table.find_folder("NEWONE"), 0);
    EXPECT_TRUE(index_written());
}

TEST_F(GameScannerTest, RescanOfUnchangedFoldersReusesEveryRecord) {
    make_games(12);
    folder.put("COLLECT/TXTONLY/NAME.TXT", "Title from text\n");
    scanner().rescan(table, status);
    // With unchanged stamps no METADATA.INI is opened. The title from NAME.TXT has to survive as
    // well without a new read, and an index that would come out the same is not written.
    EXPECT_TRUE(rescan_opening().empty());
    EXPECT_EQ(folder.counted.count_opened("NAME.TXT"), 0);
    EXPECT_FALSE(index_written());
    EXPECT_EQ(table.count(), 13);
    EXPECT_STREQ(game("TXTONLY").title, "Title from text");
    EXPECT_STREQ(game_text(game("GAME12"), TEXT_GENRE), "Arcade");
}

TEST_F(GameScannerTest, RescanRereadsEveryFolderAfterTheFirstChange) {
    make_games(8);
    scanner().rescan(table, status);
    std::vector<std::string> order = folder.game_folders();
    ASSERT_EQ(order.size(), 8u);
    folder.put("COLLECT/" + order[4] + "/METADATA.INI", "NAME=Edited\n");
    // The files are put with a fixed old time, so the edit needs a different one to be noticed by
    // its stamp.
    folder.set_time("COLLECT/" + order[4] + "/METADATA.INI", 700000000);
    // Of the eight folders the fifth was edited, so the first four are reused and the last four
    // are read.
    EXPECT_EQ(rescan_opening(), std::vector<std::string>(order.begin() + 4, order.end()));
    EXPECT_TRUE(index_written());
    EXPECT_STREQ(game(order[4].c_str()).title, "Edited");
    // The index now matches the folders again, so a further rescan reads nothing.
    EXPECT_TRUE(rescan_opening().empty());
}

TEST_F(GameScannerTest, RemovedOrAddedFoldersRewriteTheIndex) {
    make_games(5);
    scanner().rescan(table, status);
    std::vector<std::string> order = folder.game_folders();
    // The folder listed last is removed, so those before it still match in order and none is read
    // again. The index must be rewritten all the same, because it has one record too many.
    folder.remove("COLLECT/" + order.back());
    EXPECT_TRUE(rescan_opening().empty());
    EXPECT_TRUE(index_written());
    EXPECT_EQ(table.count(), 4);

    folder.put("COLLECT/ZADDED/METADATA.INI", "NAME=Added\n");
    std::vector<std::string> read = rescan_opening();
    EXPECT_TRUE(index_written());
    EXPECT_EQ(table.count(), 5);
    // The place of the new folder depends on the file system, so the expected tail is taken from
    // the actual listing.
    EXPECT_EQ(read, from(folder.game_folders(), "ZADDED"));
}

TEST_F(GameScannerTest, NameTxtChangesAreSeenByRefreshAndRescan) {
    folder.put("COLLECT/TXTGAME/NAME.TXT", "Old title\n");
    folder.put("COLLECT/METAGAME/METADATA.INI", "NAME=Meta\n");
    scanner().load(table, status);
    int16_t txt = table.find_folder("TXTGAME");
    int16_t meta = table.find_folder("METAGAME");

    folder.counted.clear_counts();
    // A refresh returns true only when it changed the record; with equal stamps it must not write
    // the index either.
    EXPECT_FALSE(scanner().refresh(table, txt));
    EXPECT_FALSE(scanner().refresh(table, meta));
    EXPECT_FALSE(index_written());

    // The favourite mark does not come from the folder's files, so a refresh that rebuilds the
    // record has to carry it over.
    table.record_at(txt)->flags |= GameRecord::FAVORITE;
    folder.put("COLLECT/TXTGAME/NAME.TXT", "New title\n");
    folder.set_time("COLLECT/TXTGAME/NAME.TXT", 700000000);
    EXPECT_TRUE(scanner().refresh(table, txt));
    EXPECT_STREQ(table.record_at(txt)->title, "New title");
    EXPECT_EQ(table.record_at(txt)->flags,
              GameRecord::FAVORITE | GameRecord::NO_METADATA | GameRecord::TITLE_CHECKS_NAME_TXT);
    EXPECT_TRUE(index_written());

    folder.put("COLLECT/TXTGAME/NAME.TXT", "Newer title\n");
    folder.set_time("COLLECT/TXTGAME/NAME.TXT", 800000000);
    // The returned list is not needed here; the call is used because it empties the logs before
    // the rescan.
    rescan_opening();
    EXPECT_TRUE(index_written());
    EXPECT_STREQ(game("TXTGAME").title, "Newer title");

    folder.put("COLLECT/METAGAME/METADATA.INI", "NAME=Meta two\nYEAR=1994\n");
    folder.set_time("COLLECT/METAGAME/METADATA.INI", 800000000);
    // The rescan filled the table anew, so the index is looked up again instead of relying on the
    // earlier one.
    meta = table.find_folder("METAGAME");
    EXPECT_TRUE(scanner().refresh(table, meta));
    EXPECT_STREQ(table.record_at(meta)->title, "Meta two");
    EXPECT_STREQ(game_text(*table.record_at(meta), TEXT_YEAR), "1994");
    // -1 is what find_folder gives for an unknown folder, and refresh must accept it and do
    // nothing.
    EXPECT_FALSE(scanner().refresh(table, -1));
}

// A search after a refresh or a rescan sees the texts as they now are, although the
// letters of every game were worked out before.
TEST_F(GameScannerTest, ASearchSeesTextsThatARefreshOrARescanChanged) {
    folder.put("COLLECT/EDITED/METADATA.INI", "NAME=Plain\nDESCRIPTION=Old words\n");
    folder.put("COLLECT/OTHER/METADATA.INI", "NAME=Other\n");
    scanner().load(table, status);
    // Searches all games through the sieve with their stored letters and checks each answer
    // against the direct match on the record. Letters left over from older texts would make the
    // two disagree.
    const auto finds = [this](const char* search) {
        FilterCriteria criteria;
        for (const char* c = search; *c != '\0'; ++c) criteria.search_append(*c);
        const SearchSieve sieve(criteria);
        std::string found;
        for (int16_t index = 0; index < table.count(); ++index) {
            const GameRecord& record = *std::as_const(table).record_at(index);
            const bool matches = sieve.matches(record, table.letters_at(index));
            EXPECT_EQ(matches, criteria.game_matches(record)) << search << " " << record.folder;
            if (matches) found += std::string(found.empty() ? "" : " ") + record.folder;
        }
        return found;
    };
    // These searches come before the edit on purpose: they make the table work out its letters,
    // which the refresh must then renew.
    EXPECT_EQ(finds("z"), "");
    EXPECT_EQ(finds("w"), "EDITED");

    folder.put("COLLECT/EDITED/METADATA.INI", "NAME=Plain\nDESCRIPTION=Zebra\n");
    folder.set_time("COLLECT/EDITED/METADATA.INI", 800000000);
    ASSERT_TRUE(scanner().refresh(table, table.find_folder("EDITED")));
    EXPECT_EQ(finds("z"), "EDITED");
    EXPECT_EQ(finds("w"), "");

    folder.put("COLLECT/OTHER/METADATA.INI", "NAME=Other\nDESCRIPTION=Walrus\n");
    folder.set_time("COLLECT/OTHER/METADATA.INI", 900000000);
    // This time a rescan brings in the change. EDITED must still be found by its new text, and
    // OTHER by the word it has just gained.
    rescan_opening();
    EXPECT_EQ(finds("z"), "EDITED");
    EXPECT_EQ(finds("w"), "OTHER");
}

TEST_F(GameScannerTest, AnotherGamesRootScansAgain) {
    make_games(2);
    scanner().load(table, status);
    folder.make_folder("OTHER/ALONE");
    folder.paths.set_games_root("C:\\OTHER");
    // A scanner of its own is made after the root has changed. The index on the drive still
    // describes the old root, so this load must reject it and scan, which the status text proves.
    GameScanner other(folder.counted, folder.paths);
    status.texts.clear();
    other.load(table, status);
    EXPECT_EQ(table.count(), 1);
    EXPECT_FALSE(status.texts.empty());
}

TEST_F(GameScannerTest, DamagedIndexIsMendedByAFullScan) {
    make_games(4);
    scanner().load(table, status);
    std::string bytes = folder.get("ZALTO/ZALTO.IDX");
    // The first record's text block (genre "Arcade") loses its NULs.
    size_t genre = bytes.find("Arcade");
    ASSERT_NE(genre, std::string::npos);
    // Nine bytes cover "Arcade" and the three NULs behind it. The file keeps its size, so the
    // damage can only be noticed from the contents of the block.
    for (size_t i = genre; i < genre + 9; ++i) {
        if (bytes[i] == '\0') bytes[i] = '!';
    }
    folder.put("ZALTO/ZALTO.IDX", bytes);

    GameTable fresh;
    status.texts.clear();
    scanner().load(fresh, status);
    EXPECT_EQ(fresh.count(), 4);
    // A status text means that the damaged index was not used and the folders were scanned.
    EXPECT_FALSE(status.texts.empty());
    std::string mended = folder.get("ZALTO/ZALTO.IDX");
    EXPECT_NE(mended, bytes);
    for (int16_t i = 0; i < fresh.count(); ++i) {
        EXPECT_STREQ(game_text(*fresh.record_at(i), TEXT_GENRE), "Arcade");
    }
    status.texts.clear();
    // The scan must also have replaced the index, so the next load is silent again.
    scanner().load(fresh, status);
    EXPECT_TRUE(status.texts.empty());
}

TEST_F(GameScannerTest, ScanVisitorSkipsFilesAndDotsAndCountsFoldersBeyondAFullTable) {
    // No games exist yet, so the table is empty and the visitor can be driven by hand with made-up
    // entries.
    scanner().rescan(table, status);
    ScanVisitor visitor(scanner(), table, status);
    DirEntry entry;
    std::strcpy(entry.name, "README.TXT");
    entry.attributes = dos_attr::ARCHIVE;
    EXPECT_TRUE(visitor.visit(entry));
    std::strcpy(entry.name, "..");
    entry.attributes = dos_attr::DIRECTORY;
    EXPECT_TRUE(visitor.visit(entry));
    EXPECT_EQ(table.count(), 0);
    while (table.count() < GameTable::MAX_GAMES) table.add_game("FILLER");
    // The table is full from here on, so each visit of a game folder only raises the number left
    // out. Two visits give 2, and the plain file after them adds nothing.
    std::strcpy(entry.name, "LASTONE");
    EXPECT_TRUE(visitor.visit(entry)) << "the listing goes on to count the rest";
    EXPECT_TRUE(visitor.visit(entry));
    std::strcpy(entry.name, "README.TXT");
    entry.attributes = dos_attr::ARCHIVE;
    EXPECT_TRUE(visitor.visit(entry));
    EXPECT_EQ(table.count(), GameTable::MAX_GAMES);
    EXPECT_EQ(scanner().left_out(), 2);
    scanner().rescan(table, status);
    EXPECT_EQ(scanner().left_out(), 0) << "every rescan counts afresh";
}

}  // namespace
