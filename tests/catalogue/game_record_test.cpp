/*
 * Checks the way from the text of a METADATA.INI to a game record: parsing into value slots,
 * choosing the title, packing the other texts into one block and reading them back. It also covers
 * the line that shows how often and when a game was played. The tests pass strings straight to the
 * functions, so no file system is involved.
 */
#include "launcher/catalogue/GameRecord.h"

#include <gtest/gtest.h>

#include <string>

#include "launcher/catalogue/GameTable.h"
#include "launcher/catalogue/MetadataFields.h"
#include "tests/support/GameFixtures.h"

namespace {

// Takes the length from the fields instead of looking for a NUL, so a wrong length shows up as a
// failure.
std::string value(const MetadataFields& fields, int16_t slot) {
    return std::string(fields.values[slot], static_cast<size_t>(fields.lengths[slot]));
}

struct ParseCase {
    const char* text;
    int16_t slot;
    std::string expected;
};

// Keys match in any case but only as whole words, section lines have no effect, and the last value
// of a key wins. Ctrl-Z ends the text, a byte order mark is skipped, and quotes preserve the
// blanks inside them. A semicolon starts a comment only at the start of a line.
TEST(ParseMetadata, ReadsKeysByTheLauncherRules) {
    const ParseCase cases[] = {
        {"NAME=Rocket", META_NAME, "Rocket"},
        {"  name =  Rocket Ride  \r\n", META_NAME, "Rocket Ride"},
        {"NAME=\"  Spaced  \"", META_NAME, "  Spaced  "},
        {"name=first\nNAME=second\n", META_NAME, "second"},
        {"[GAME]\nGENRE=Arcade", META_GENRE, "Arcade"},
        {"GENRE=Arcade\n[OTHER]\nYEAR=1991", META_YEAR, "1991"},
        {"; NAME=comment\n# NAME=hash\nNAME=real", META_NAME, "real"},
        {"RUN=GO.EXE ; not a comment", META_RUN, "GO.EXE ; not a comment"},
        {"NAMES=wrong\nNAM=wrong", META_NAME, ""},
        {"GENRE=123456789012345678901234567890", META_GENRE, "123456789012345678901234"},
        {"NAME=A\x1A\nNAME=after ctrl-z", META_NAME, "A"},
        {"\xEF\xBB\xBFNAME=Bom", META_NAME, "Bom"},
        {"ARGS=-a=b", META_ARGS, "-a=b"},
        {"SETUP\nSETUP=INSTALL.EXE", META_SETUP, "INSTALL.EXE"},
    };
    for (const ParseCase& c : cases) {
        MetadataFields fields;
        parse_metadata(fields, c.text);
        EXPECT_EQ(value(fields, c.slot), c.expected) << c.text;
    }
}

// Further DESCRIPTION lines are added after a line break, but an empty first one adds nothing. \n
// and \N become line breaks and a double backslash becomes one; an unknown escape or a backslash
// at the end stays as written.
TEST(ParseMetadata, JoinsDescriptionLinesWithItsEscapes) {
    const ParseCase cases[] = {
        {"DESCRIPTION=one\\ntwo\nDESCRIPTION=three", META_DESCRIPTION, "one\ntwo\nthree"},
        {"DESCRIPTION=a\nDESCRIPTION=\nDESCRIPTION=b", META_DESCRIPTION, "a\n\nb"},
        {"DESCRIPTION=\nDESCRIPTION=b", META_DESCRIPTION, "b"},
        {"DESCRIPTION=back\\\\slash \\x \\N end\\", META_DESCRIPTION, "back\\slash \\x \n end\\"},
    };
    for (const ParseCase& c : cases) {
        MetadataFields fields;
        parse_metadata(fields, c.text);
        EXPECT_EQ(value(fields, c.slot), c.expected) << c.text;
    }
}

TEST(ParseMetadata, DescriptionStopsAtTwoThousandBytes) {
    // 1990 letters and the joining line break make 1991 bytes, which leaves room for 9 of the 30
    // b's and nothing of the third line.
    std::string text = "DESCRIPTION=" + std::string(1990, 'a') +
                       "\nDESCRIPTION=" + std::string(30, 'b') + "\nDESCRIPTION=more\n";
    MetadataFields fields;
    parse_metadata(fields, text.c_str());
    EXPECT_EQ(value(fields, META_DESCRIPTION), std::string(1990, 'a') + "\n" + std::string(9, 'b'));
}

// Only the first line counts: when it is blank the folder name is used, even if a later line has
// text. Inner tabs become blanks, and the title is cut at 50 characters.
TEST(SetTitle, TakesTheFirstLineTrimmedAndCut) {
    struct Case {
        std::string text;
        const char* title;
    } cases[] = {
        {"  Space\tRace  \r\nsecond", "Space Race"},
        {"\r\nLater line", "ROCKET"},
        {"   ", "ROCKET"},
        {std::string(60, 'x'), "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
        {"\t\tTabbed", "Tabbed"},
    };
    for (const Case& c : cases) {
        GameRecord record;
        // The folder name must be set first, because it is the title of last resort.
        std::strcpy(record.folder, "ROCKET");
        set_title(record, c.text.c_str(), static_cast<int16_t>(c.text.size()));
        EXPECT_STREQ(record.title, c.title) << c.text;
    }
}

TEST(SetTitle, ReadsNoMoreThanTheGivenLength) {
    GameRecord record;
    std::strcpy(record.folder, "F");
    // The text goes on after the third character, so the length and not the NUL must stop the
    // reading.
    set_title(record, "Abcdef", 3);
    EXPECT_STREQ(record.title, "Abc");
}

TEST(BuildTexts, StoresSlotsGenreToArgsWithTabsAsSpaces) {
    GameTable table;
    ASSERT_TRUE(table.init());
    MetadataFields fields;
    parse_metadata(fields, "GENRE=Sh\tooter\nYEAR=1992\nRUN=GO.EXE\nARGS=-x\n");
    GameRecord& record = *table.record_at(table.add_game("GAME"));
    build_texts(fields, record, table);
    ASSERT_NE(record.texts, nullptr);
    // The block holds seven strings, each with its NUL, and an empty one is just the NUL: 9 + 5 +
    // 1 + 1 + 7 + 1 + 3 = 27 bytes. The length is given because the expected text contains NULs.
    EXPECT_EQ(std::string(record.texts, text_block_size(record)),
              std::string("Sh ooter\0"
                          "1992\0\0\0GO.EXE\0\0-x\0",
                          27));
    EXPECT_STREQ(game_text(record, TEXT_RUN), "GO.EXE");
    EXPECT_STREQ(game_text(record, TEXT_ARGS), "-x");
}

TEST(BuildTexts, AllEmptyGivesNoBlock) {
    GameTable table;
    ASSERT_TRUE(table.init());
    MetadataFields fields;
    parse_metadata(fields, "NAME=Only a name\n");
    GameRecord& record = *table.record_at(table.add_game("GAME"));
    build_texts(fields, record, table);
    // A null block is a valid state, for which game_text must still return an empty string for
    // every number.
    EXPECT_EQ(record.texts, nullptr);
    for (int16_t n = 0; n < GAME_TEXT_COUNT; ++n) EXPECT_STREQ(game_text(record, n), "");
    EXPECT_EQ(table.pool_used(), 0);
}

TEST(GameText, FindsEachStringOfTheBlock) {
    GameTable table;
    ASSERT_TRUE(table.init());
    GameRecord& record =
        add_test_game(table, "G", "G", {"Arcade", "1990", "2", "Desc", "R.EXE", "S.EXE", "-a"});
    const char* expected[] = {"Arcade", "1990", "2", "Desc", "R.EXE", "S.EXE", "-a"};
    for (int16_t n = 0; n < GAME_TEXT_COUNT; ++n) EXPECT_STREQ(game_text(record, n), expected[n]);
}

// The date is a DOS date: years since 1980 from bit 9, the month from bit 5, the day below. 16, 3
// and 7 give 1996-03-07. A count of 0 gives "never" whatever the date says.
TEST(FormatPlayStats, GivesNeverOrCountAndDate) {
    struct Case {
        uint16_t count;
        uint16_t date;
        const char* text;
    } cases[] = {
        {0, 0x2067, "never"},
        {12, (16 << 9) | (3 << 5) | 7, "12x, last 1996-03-07"},
        {65535, (127 << 9) | (12 << 5) | 31, "65535x, last 2107-12-31"},
        {1, 0, "1x, last 1980-00-00"},
    };
    for (const Case& c : cases) {
        GameRecord record;
        record.play_count = c.count;
        record.last_played = c.date;
        // The longest result, "65535x, last 2107-12-31", has 23 characters and fills this buffer
        // exactly with its NUL.
        char out[24];
        format_play_stats(record, out);
        EXPECT_STREQ(out, c.text);
    }
}

}  // namespace
