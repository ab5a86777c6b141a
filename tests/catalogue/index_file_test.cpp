/*
 * Checks the index file that stores a game table on disk and reads it back. Small helpers build
 * the expected bytes by hand, a header followed by records, without using the code under test.
 * Save tests compare the written file with those bytes, and load tests feed them in, whole or
 * damaged. The fixture supplies an initialised table and a test folder whose file layer can be
 * told to fail. The last two tests call the checks for folder names and text blocks directly.
 */
#include "launcher/catalogue/IndexFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/catalogue/GameScanner.h"
#include "launcher/catalogue/GameTable.h"
#include "tests/catalogue/CatalogueFolder.h"
#include "tests/support/GameFixtures.h"

namespace {

// Writes the low byte first whatever the host's byte order. le32 builds on it with the low word
// first, so 0x00010203 becomes 03 02 01 00.
void le16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void le32(std::string& out, uint32_t v) {
    le16(out, static_cast<uint16_t>(v & 0xFFFF));
    le16(out, static_cast<uint16_t>(v >> 16));
}

// The header is 69 bytes: two magic letters, a version byte and 66 bytes for the games root,
// padded with NULs. "C:\COLLECT" has ten characters, so 56 NULs follow it.
std::string header_bytes(const std::string& root) {
    std::string out = "ZI";
    out += '\x02';
    out += root;
    out.resize(69, '\0');
    return out;
}

struct IndexRecord {
    std::string folder;
    FileStamp meta;
    FileStamp name;
    uint8_t checks_name_txt;
    std::string title;
    std::string block;
};

// A record starts with 31 fixed bytes: 13 for the folder, two stamps of 8, the flag byte and the
// title length. The title follows without a NUL, then a two-byte size and the text block. SPACE
// has a five-letter title and no texts, so it takes 31 + 5 + 2 = 38 bytes.
std::string record_bytes(const IndexRecord& r) {
    std::string out = r.folder;
    out.resize(13, '\0');
    for (const FileStamp& s : {r.meta, r.name}) {
        le16(out, s.time);
        le16(out, s.date);
        le32(out, s.size);
    }
    out += static_cast<char>(r.checks_name_txt);
    out += static_cast<char>(r.title.size());
    out += r.title;
    le16(out, static_cast<uint16_t>(r.block.size()));
    return out + r.block;
}

const FileStamp rocket_stamp = {0x1234, 0x2345, 0x00010203};
const FileStamp space_name_stamp = {0x0101, 0x2222, 7};

// The three records differ in what they carry: a metadata stamp with several texts, a name stamp
// with no texts at all, and a metadata stamp with only a genre.
std::vector<IndexRecord> sample_records() {
    return {
        {"ROCKET",
         rocket_stamp,
         {},
         0,
         "Rocket Ride",
         text_block({"Arcade", "1991", "", "Fly\nhigh", "ROCKET.EXE", "", ""})},
        {"SPACE", {}, space_name_stamp, 1, "Space", ""},
        {"TANKS", {0x0F0F, 0x1E1E, 300}, {}, 0, "Tank Battle", text_block({"Action"})},
    };
}

// The root written here has to equal the games root of the test folder, since an index made for
// another root is rejected.
std::string sample_index(const std::vector<IndexRecord>& records) {
    std::string out = header_bytes("C:\\COLLECT");
    for (const IndexRecord& r : records) out += record_bytes(r);
    return out;
}

class IndexFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(table.init()); }
    CatalogueFolder folder;
    GameTable table;
    // The code under test gets this DOS path, while the tests reach the same file as
    // ZALTO/ZALTO.IDX through the folder helper.
    const char* path = "C:\\ZALTO\\ZALTO.IDX";
};

TEST_F(IndexFileTest, SaveWritesTheHeaderAndEveryRecordByteForByte) {
    GameRecord& rocket = add_test_game(table, "ROCKET", "Rocket Ride",
                                       {"Arcade", "1991", "", "Fly\nhigh", "ROCKET.EXE"});
    rocket.meta_stamp = rocket_stamp;
    // The play count and, below, the favourite flag are set although the expected bytes have no
    // place for them: neither may leak into the index.
    rocket.play_count = 9;
    GameRecord& space = add_test_game(table, "SPACE", "Space");
    space.name_stamp = space_name_stamp;
    space.flags =
        GameRecord::TITLE_CHECKS_NAME_TXT | GameRecord::NO_METADATA | GameRecord::FAVORITE;
    GameRecord& tanks = add_test_game(table, "TANKS", "Tank Battle", {"Action"});
    tanks.meta_stamp = {0x0F0F, 0x1E1E, 300};
    IndexFile index(folder.counted, path, folder.paths.games_root);
    index.save_index(table);
    EXPECT_FALSE(index.stale());
    EXPECT_EQ(folder.get("ZALTO/ZALTO.IDX"), sample_index(sample_records()));
}

TEST_F(IndexFileTest, AFailedWriteLeavesTheOldIndexAndNoHalfFile) {
    const std::string old_index = sample_index(sample_records());
    // With this description a record takes about 1946 bytes, so the 40 games come to nearly 78,000
    // bytes and need several buffer writes.
    const std::string description(1900, 'd');
    for (int16_t i = 0; i < 40; ++i) {
        std::string name = "GAME" + std::to_string(i);
        add_test_game(table, name.c_str(), name.c_str(), {"", "", "", description.c_str()});
    }
    // A write fails after 0, 1 or 3 good ones of the writer's buffer (the 40 games take
    // five): the file would end inside a record, or after whole records and load with
    // fewer games.
    for (int writes : {0, 1, 3}) {
        // The old index is put back for each round, so every failure is judged against a known
        // file.
        folder.put("ZALTO/ZALTO.IDX", old_index);
        folder.counted.writes_left = writes;
        IndexFile index(folder.counted, path, folder.paths.games_root);
        index.save_index(table);
        EXPECT_TRUE(index.stale()) << writes;
        // The new index is written under a temporary name and replaces the old one only when
        // complete. A failed save therefore leaves the old bytes as they were and removes the
        // temporary file, and stale() still tells the caller that the save did not go through.
        EXPECT_EQ(folder.get("ZALTO/ZALTO.IDX"), old_index) << writes;
        EXPECT_FALSE(folder.has("ZALTO/ZALTOIDX.$$$")) << writes;
    }
    // A value of -1 lifts the limit on writes, so this save succeeds.
    folder.counted.writes_left = -1;
    IndexFile index(folder.counted, path, folder.paths.games_root);
    index.save_index(table);
    EXPECT_FALSE(index.stale());
    EXPECT_STREQ(index.temp_path(), "C:\\ZALTO\\ZALTOIDX.$$$");
    // This table is passed without a call to init, which load_index accepts.
    GameTable loaded;
    ASSERT_TRUE(index.load_index(loaded));
    EXPECT_EQ(loaded.count(), 40);
    EXPECT_FALSE(folder.has("ZALTO/ZALTOIDX.$$$"));
}

TEST_F(IndexFileTest, LoadReadsAHandBuiltFile) {
    folder.put("ZALTO/ZALTO.IDX", sample_index(sample_records()));
    IndexFile index(folder.counted, path, folder.paths.games_root);
    ASSERT_TRUE(index.load_index(table));
    ASSERT_EQ(table.count(), 3);
    const GameRecord& rocket = *table.record_at(0);
    EXPECT_STREQ(rocket.folder, "ROCKET");
    EXPECT_STREQ(rocket.title, "Rocket Ride");
    EXPECT_EQ(rocket.meta_stamp, rocket_stamp);
    EXPECT_EQ(rocket.flags, 0);
    EXPECT_STREQ(game_text(rocket, TEXT_DESCRIPTION), "Fly\nhigh");
    EXPECT_STREQ(game_text(rocket, TEXT_RUN), "ROCKET.EXE");
    const GameRecord& space = *table.record_at(1);
    // The file holds just a 1 in the flag byte of this record, yet NO_METADATA comes back too, so
    // loading works it out from the rest of the record.
    EXPECT_EQ(space.flags, GameRecord::TITLE_CHECKS_NAME_TXT | GameRecord::NO_METADATA);
    EXPECT_EQ(space.name_stamp, space_name_stamp);
    EXPECT_EQ(space.texts, nullptr);
    EXPECT_STREQ(game_text(*table.record_at(2), TEXT_GENRE), "Action");
    EXPECT_FALSE(index.stale());
    EXPECT_FALSE(index.is_open());
}

TEST_F(IndexFileTest, RejectsDamagedFilesWholly) {
    const std::string good = sample_index(sample_records());
    // Changes one sample record and then rebuilds the whole file, so the stored sizes agree with
    // the changed content. A block that lost a string is thus rejected for its content and not for
    // a wrong length.
    auto with_record = [](int which, auto change) {
        std::vector<IndexRecord> records = sample_records();
        change(records[static_cast<size_t>(which)]);
        return sample_index(records);
    };
    // The cut points follow the layout: 68 bytes is one short of a header, substr(3) keeps all
    // that follows the version byte, and substr(69) keeps the records behind a changed header. The
    // genre of 25 characters is one over its limit of 24.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"header only", header_bytes("C:\\COLLECT")},
        {"short header", good.substr(0, 68)},
        {"other magic", "ZJ" + good.substr(2)},
        {"other version", "ZI\x03" + good.substr(3)},
        {"other games root", header_bytes("C:\\GAMES") + good.substr(69)},
        {"last record cut short", good.substr(0, good.size() - 1)},
        {"record head cut short", good + std::string(20, 'x')},
        {"text block missing its last NUL",
         with_record(2, [](IndexRecord& r) { r.block.back() = 'x'; })},
        {"text block with a byte too many",
         with_record(0, [](IndexRecord& r) { r.block += '\0'; })},
        {"text block of six strings", with_record(0, [](IndexRecord& r) { r.block.pop_back(); })},
        {"genre over its limit",
         with_record(2,
                     [](IndexRecord& r) { r.block = text_block({"1234567890123456789012345"}); })},
        {"run over its limit",
         with_record(0,
                     [](IndexRecord& r) {
                         // One character over the limit of 60.
                         r.block = text_block({"", "", "", "", std::string(61, 'r').c_str()});
                     })},
        {"text size beyond any valid block",
         with_record(1, [](IndexRecord& r) { r.block = std::string(20000, '\0'); })},
        {"folder of the parent", with_record(1, [](IndexRecord& r) { r.folder = ".."; })},
        {"folder with a path", with_record(1, [](IndexRecord& r) { r.folder = "..\\ZALTO"; })},
        {"folder with a drive", with_record(0, [](IndexRecord& r) { r.folder = "D:GAME"; })},
        {"folder with a line break", with_record(2, [](IndexRecord& r) { r.folder = "A\r\nDEL"; })},
        {"empty folder", with_record(0, [](IndexRecord& r) { r.folder = ""; })},
    };
    // All cases load into the same table. Several have good records before the damaged one, and
    // those must be dropped as well, so the count has to be 0 after each load.
    for (const Case& c : cases) {
        folder.put("ZALTO/ZALTO.IDX", c.bytes);
        IndexFile index(folder.counted, path, folder.paths.games_root);
        EXPECT_FALSE(index.load_index(table)) << c.what;
        EXPECT_EQ(table.count(), 0) << c.what;
        // A whole file without records is not damaged, only empty.
        if (c.bytes.size() != 69) {
            EXPECT_TRUE(index.stale()) << c.what;
        }
        EXPECT_FALSE(index.is_open()) << c.what;
    }
}

TEST_F(IndexFileTest, OverlongTitleEndsLoadingButKeepsEarlierRecords) {
    std::vector<IndexRecord> records = sample_records();
    // One character over the limit of 50. Unlike the damage in the test above, this stops the
    // loading at that record and keeps what came before it.
    records[1].title = std::string(51, 't');
    folder.put("ZALTO/ZALTO.IDX", sample_index(records));
    IndexFile index(folder.counted, path, folder.paths.games_root);
    EXPECT_TRUE(index.load_index(table));
    EXPECT_EQ(table.count(), 1);
    // Now the overlong title is in the first record, so nothing is loaded before the stop and the
    // result is false.
    records.erase(records.begin());
    folder.put("ZALTO/ZALTO.IDX", sample_index(records));
    EXPECT_FALSE(index.load_index(table));
}

TEST_F(IndexFileTest, ReadsAndWritesAcrossManyBufferFills) {
    // Every third game gets this long text, 100 in all, so the file exceeds 200,000 bytes and
    // records straddle the buffer's edges at many different offsets.
    std::string description(2000, 'd');
    for (int i = 0; i < 300; ++i) {
        std::string name = "G" + std::to_string(i);
        GameRecord& record =
            add_test_game(table, name.c_str(), name.c_str(),
                          {"", "", "", i % 3 == 0 ? description.c_str() : "short"});
        // The sizes go up to 299,000, which does not fit in 16 bits, so the high word of the
        // stored size is tested too.
        record.meta_stamp = {static_cast<uint16_t>(i), 0x2000, static_cast<uint32_t>(i * 1000)};
    }
    IndexFile index(folder.counted, path, folder.paths.games_root);
    index.save_index(table);
    const std::string saved = folder.get("ZALTO/ZALTO.IDX");
    GameTable loaded;
    ASSERT_TRUE(index.load_index(loaded));
    ASSERT_EQ(loaded.count(), 300);
    for (int16_t i = 0; i < 300; ++i) {
        EXPECT_STREQ(loaded.record_at(i)->title, table.record_at(i)->title);
        EXPECT_STREQ(game_text(*loaded.record_at(i), TEXT_DESCRIPTION),
                     game_text(*table.record_at(i), TEXT_DESCRIPTION));
        EXPECT_EQ(loaded.record_at(i)->meta_stamp, table.record_at(i)->meta_stamp);
    }
    // Saving the loaded table must give the same bytes again. This catches a loss in any stored
    // field, including those not compared above.
    index.save_index(loaded);
    EXPECT_EQ(folder.get("ZALTO/ZALTO.IDX"), saved);
}

TEST(ValidIndexFolder, AcceptsOnlyOnePlainShortName) {
    // A valid name has one to eight characters, optionally followed by a dot and one to three
    // more. Separators, drive colons, wildcards and control characters are refused. The \x90
    // literal is split in two because the hex escape would otherwise take the C of CLAIR as
    // another digit.
    const struct {
        const char* folder;
        bool valid;
    } cases[] = {
        {"ROCKET", true},
        {"A", true},
        {"ABCDEFGH.IJK", true},
        {"100%", true},
        {"CO4F2A~1", true},
        {"X.Y", true},
        {"\x90"
         "CLAIR",
         true},
        {"", false},
        {".", false},
        {"..", false},
        {".HIDDEN", false},
        {"ABCDEFGHI", false},
        {"GAME.ABCD", false},
        {"A.B.C", false},
        {"GAME.", false},
        {"A\\B", false},
        {"A/B", false},
        {"C:GAME", false},
        {"GAME*", false},
        {"GAME?", false},
        {"A>B", false},
        {"A|B", false},
        {"A\"B", false},
        {"A\rB", false},
        {"A\x7F", false},
    };
    for (const auto& c : cases) EXPECT_EQ(valid_index_folder(c.folder), c.valid) << c.folder;
}

TEST(ValidTextBlock, AcceptsExactlySevenStringsWithinTheirLimits) {
    // Seven empty strings are the smallest valid block: seven NULs and nothing else.
    EXPECT_TRUE(valid_text_block(std::string(7, '\0').data(), 7));
    // Every string is at its limit: 24 + 10 + 10 + 2000 + 3 * 60 = 2224 characters, and seven NULs
    // make 2231 bytes, the largest valid block.
    std::string full = text_block({std::string(24, 'g').c_str(), "1234567890", "1234567890",
                                   std::string(2000, 'd').c_str(), std::string(60, 'r').c_str(),
                                   std::string(60, 's').c_str(), std::string(60, 'a').c_str()});
    EXPECT_EQ(full.size(), MAX_TEXT_BLOCK);
    EXPECT_TRUE(valid_text_block(full.data(), static_cast<uint16_t>(full.size())));
    // One byte less cuts off the last NUL, so the seventh string has no end.
    EXPECT_FALSE(valid_text_block(full.data(), static_cast<uint16_t>(full.size() - 1)));
    EXPECT_FALSE(valid_text_block(std::string(6, '\0').data(), 6));
    EXPECT_FALSE(valid_text_block(std::string(8, '\0').data(), 8));
}

}  // namespace
