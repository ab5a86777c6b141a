/*
 * Checks the growable table of game records through its public calls. Adding a game takes a record
 * from fixed blocks and a position from an order array that grows, while texts come from a
 * separate pool of blocks. The tests follow these stores as they fill, overflow into new blocks
 * and are rewound by a reset that keeps the memory. The last one checks that the letters cached
 * for searching never lag behind the texts they were made from. Each test builds its own table.
 */
#include "launcher/catalogue/GameTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/GameFixtures.h"

namespace {

std::string folder_name(int i) { return "G" + std::to_string(i); }

TEST(GameTable, AddGameGivesAZeroRecordWithItsFolder) {
    GameTable table;
    ASSERT_TRUE(table.init());
    int16_t index = table.add_game("ROCKET");
    ASSERT_EQ(index, 0);
    const GameRecord& record = *table.record_at(0);
    // Compares 13 raw bytes rather than a C string, so the padding counts too: six letters and
    // then seven NULs.
    EXPECT_EQ(std::string(record.folder, 13), std::string("ROCKET\0\0\0\0\0\0\0", 13));
    EXPECT_STREQ(record.title, "");
    EXPECT_EQ(record.texts, nullptr);
    EXPECT_EQ(record.flags, 0);
    EXPECT_EQ(table.order_at(0), 0);
}

TEST(GameTable, RecordBlocksAndOrderArrayGrowAsGamesAreAdded) {
    GameTable table;
    ASSERT_TRUE(table.init());
    std::vector<int16_t> capacities;
    for (int i = 0; i < GameTable::MAX_GAMES; ++i) {
        // The first 128 games fill block 0, so block 1 must not exist until index 128 is added.
        if (i == 128) {
            EXPECT_EQ(table.record_block(1), nullptr);
        }
        ASSERT_EQ(table.add_game(folder_name(i).c_str()), i);
        // Notes a capacity only when it changes, which leaves one entry for each growth step.
        if (capacities.empty() || capacities.back() != table.order_capacity()) {
            capacities.push_back(table.order_capacity());
        }
        if (i == 128) {
            EXPECT_NE(table.record_block(1), nullptr);
        }
    }
    // The capacity doubles from 128 up to 8192, but the last step stops at 16000 instead of 16384
    // because no more games than that are accepted.
    EXPECT_EQ(capacities, (std::vector<int16_t>{128, 256, 512, 1024, 2048, 4096, 8192, 16000}));
    EXPECT_EQ(table.add_game("ONE.MORE"), -1);
    EXPECT_EQ(table.count(), GameTable::MAX_GAMES);
    EXPECT_STREQ(table.record_at(15999)->folder, "G15999");
}

TEST(GameTable, ResetReusesTheSameBlocks) {
    GameTable table;
    ASSERT_TRUE(table.init());
    // 200 games fill block 0 and 72 places of block 1, so both blocks exist before the reset.
    for (int i = 0; i < 200; ++i) table.add_game(folder_name(i).c_str());
    const void* first = table.record_block(0);
    const void* second = table.record_block(1);
    char* text = table.alloc_text(10);
    table.reset();
    EXPECT_EQ(table.count(), 0);
    EXPECT_EQ(table.add_game("NEW"), 0);
    EXPECT_EQ(table.record_block(0), first);
    EXPECT_EQ(table.record_block(1), second);
    // A reset rewinds the pool, so the first request afterwards gets the same bytes as before.
    // Text pointers taken before a reset must therefore not be used after it.
    EXPECT_EQ(table.alloc_text(10), text);
}

TEST(GameTable, AllocTextStartsTheNextBlockWhenARequestDoesNotFit) {
    GameTable table;
    ASSERT_TRUE(table.init());
    // Leaves 50 bytes in block 0. The request for 100 cannot be split, so it starts block 1 and
    // those 50 bytes stay unused; pool_used then counts block 1 alone.
    char* first = table.alloc_text(16384 - 50);
    ASSERT_NE(first, nullptr);
    char* next = table.alloc_text(100);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(table.pool_block_index(), 1);
    EXPECT_EQ(table.pool_used(), 100);
    EXPECT_EQ(next, table.pool_block(1));
    // 16384 bytes is the largest text that one block can hold. One byte more gives null, and the
    // full-size request after it still succeeds.
    EXPECT_EQ(table.alloc_text(16385), nullptr);
    EXPECT_NE(table.alloc_text(16384), nullptr);
}

TEST(GameTable, AllocTextAddsBlocksPastTheFirstFortyAndReusesThemAfterReset) {
    GameTable table;
    ASSERT_TRUE(table.init());
    std::vector<char*> texts;
    for (int i = 0; i < 3 * GameTable::POOL_BLOCKS; ++i) {
        // Each request leaves only 384 bytes of its block, so the next one needs a new block and
        // request i lands in block i.
        char* text = table.alloc_text(16000);
        ASSERT_NE(text, nullptr) << "request " << i;
        std::memset(text, 'a' + i % 26, 16000);
        texts.push_back(text);
    }
    EXPECT_EQ(table.pool_block_index(), 3 * GameTable::POOL_BLOCKS - 1);
    EXPECT_GE(table.pool_capacity(), 3 * GameTable::POOL_BLOCKS);
    for (int i = 0; i < 3 * GameTable::POOL_BLOCKS; ++i) {
        // Records keep plain pointers into the pool, so adding blocks must not move the earlier
        // ones. The letter written to each text shows whether a later request ran over it.
        ASSERT_EQ(texts[i], table.pool_block(static_cast<int16_t>(i))) << "request " << i;
        ASSERT_EQ(texts[i][15999], 'a' + i % 26) << "an earlier block moved or was overwritten";
    }
    EXPECT_EQ(table.alloc_text(16385), nullptr);
    table.reset();
    for (int i = 0; i < 3 * GameTable::POOL_BLOCKS; ++i)
        ASSERT_EQ(table.alloc_text(16000), texts[i]) << "blocks are kept across reset";
}

TEST(GameTable, WorksWithoutInit) {
    GameTable table;
    EXPECT_EQ(table.add_game("A"), 0);
    EXPECT_NE(table.alloc_text(5), nullptr);
}

TEST(GameTable, FindFolderIgnoresCaseAndWalksTheOrder) {
    GameTable table;
    ASSERT_TRUE(table.init());
    add_test_game(table, "BETA", "b");
    add_test_game(table, "ALPHA", "a");
    // Nothing has been sorted, so positions follow the order of adding: BETA is 0 and ALPHA is 1.
    // The last lookup shows that a mere prefix does not match.
    EXPECT_EQ(table.find_folder("alpha"), 1);
    EXPECT_EQ(table.find_folder("Beta"), 0);
    EXPECT_EQ(table.find_folder("GAMMA"), -1);
    EXPECT_EQ(table.find_folder("ALPH"), -1);
}

// The kept letters of a record always are those of its texts as they stand: after a
// change through record_at, after a reset and new records in the same places, and for
// records added after the letters were first asked for.
TEST(GameTable, KeptLettersFollowEveryChangeOfTheTexts) {
    GameTable table;
    ASSERT_TRUE(table.init());
    for (int i = 0; i < 200; ++i) add_test_game(table, folder_name(i).c_str(), "Alpha");
    // Bit 63 is masked off because it may differ from a fresh search_letters result. The record is
    // read through as_const so that the comparison does not use the writable record_at, which is
    // how the test makes its changes.
    const auto same = [&table](int16_t index) {
        return (table.letters_at(index) & ~(LetterSet{1} << 63)) ==
               search_letters(*std::as_const(table).record_at(index));
    };
    for (int16_t i = 0; i < table.count(); ++i) ASSERT_TRUE(same(i));

    // Letters are worked out before the title changes as well as after, so a kept value that was
    // not refreshed would show up at record 7.
    table.work_out_name_letters();
    std::strcpy(table.record_at(7)->title, "Quiz");
    table.work_out_name_letters();
    // Asked for without the description first: those of the title and folder at least.
    const LetterSet names = table.letters_at(7, false) & ~(LetterSet{1} << 63);
    EXPECT_EQ(names & ~WITH_DESCRIPTION, name_letters(*std::as_const(table).record_at(7)));
    EXPECT_TRUE(same(7));
    GameRecord& described = *table.record_at(8);
    const std::string block = text_block({"", "", "", "Zebra"});
    // The text comes from the table's own pool, so it lives as long as the record that points to
    // it.
    described.texts = table.alloc_text(static_cast<uint16_t>(block.size()));
    std::memcpy(described.texts, block.data(), block.size());
    EXPECT_TRUE(same(8));
    EXPECT_NE(table.letters_at(8) & letters_of("Z"), 0u);

    table.sort_games(SORT_TITLE);  // reads, changes no record
    table.reset();
    // 300 records go past the 200 of the first round, which covers both reused places and new
    // ones.
    for (int i = 0; i < 300; ++i) {
        // Filled through the pointer the append gives, as the index load fills records.
        const std::string folder = folder_name(i);
        GameRecord* record = table.append_game(folder.c_str(), static_cast<int16_t>(folder.size()));
        ASSERT_NE(record, nullptr);
        std::strcpy(record->title, i % 2 == 0 ? "Xenon" : "Yak");
    }
    table.work_out_name_letters();
    for (int16_t i = 0; i < table.count(); ++i) ASSERT_TRUE(same(i)) << i;
    // Before the reset, record 7 was titled "Quiz"; now it is "Yak" in folder G7, so a Q could
    // only be left over from the old record.
    EXPECT_EQ(table.letters_at(7) & letters_of("Q"), 0u);
}

}  // namespace
