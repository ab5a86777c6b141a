#include "launcher/catalogue/GameTable.h"

#include <gtest/gtest.h>

#include <string>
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
        if (i == 128) {
            EXPECT_EQ(table.record_block(1), nullptr);
        }
        ASSERT_EQ(table.add_game(folder_name(i).c_str()), i);
        if (capacities.empty() || capacities.back() != table.order_capacity()) {
            capacities.push_back(table.order_capacity());
        }
        if (i == 128) {
            EXPECT_NE(table.record_block(1), nullptr);
        }
    }
    EXPECT_EQ(capacities, (std::vector<int16_t>{128, 256, 512, 1024, 2048, 4096, 8192, 16000}));
    EXPECT_EQ(table.add_game("ONE.MORE"), -1);
    EXPECT_EQ(table.count(), GameTable::MAX_GAMES);
    EXPECT_STREQ(table.record_at(15999)->folder, "G15999");
}

TEST(GameTable, ResetReusesTheSameBlocks) {
    GameTable table;
    ASSERT_TRUE(table.init());
    for (int i = 0; i < 200; ++i) table.add_game(folder_name(i).c_str());
    const void* first = table.record_block(0);
    const void* second = table.record_block(1);
    char* text = table.alloc_text(10);
    table.reset();
    EXPECT_EQ(table.count(), 0);
    EXPECT_EQ(table.add_game("NEW"), 0);
    EXPECT_EQ(table.record_block(0), first);
    EXPECT_EQ(table.record_block(1), second);
    EXPECT_EQ(table.alloc_text(10), text);
}

TEST(GameTable, AllocTextStartsTheNextBlockWhenARequestDoesNotFit) {
    GameTable table;
    ASSERT_TRUE(table.init());
    char* first = table.alloc_text(16384 - 50);
    ASSERT_NE(first, nullptr);
    char* next = table.alloc_text(100);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(table.pool_block_index(), 1);
    EXPECT_EQ(table.pool_used(), 100);
    EXPECT_EQ(next, table.pool_block(1));
    EXPECT_EQ(table.alloc_text(16385), nullptr);
    EXPECT_NE(table.alloc_text(16384), nullptr);
}

TEST(GameTable, AllocTextAddsBlocksPastTheFirstFortyAndReusesThemAfterReset) {
    GameTable table;
    ASSERT_TRUE(table.init());
    std::vector<char*> texts;
    for (int i = 0; i < 3 * GameTable::POOL_BLOCKS; ++i) {
        char* text = table.alloc_text(16000);
        ASSERT_NE(text, nullptr) << "request " << i;
        std::memset(text, 'a' + i % 26, 16000);
        texts.push_back(text);
    }
    EXPECT_EQ(table.pool_block_index(), 3 * GameTable::POOL_BLOCKS - 1);
    EXPECT_GE(table.pool_capacity(), 3 * GameTable::POOL_BLOCKS);
    for (int i = 0; i < 3 * GameTable::POOL_BLOCKS; ++i) {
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
    EXPECT_EQ(table.find_folder("alpha"), 1);
    EXPECT_EQ(table.find_folder("Beta"), 0);
    EXPECT_EQ(table.find_folder("GAMMA"), -1);
    EXPECT_EQ(table.find_folder("ALPH"), -1);
}

}  // namespace
