/*
 * Checks the line splitter for INI text: a LineReader is set on a text, next_line fills an IniLine
 * until it returns false, and key_is compares a line's key. An IniLine holds pointers into the
 * text instead of copies, so the text has to outlive both reader and line. Most tests turn the
 * lines into short strings and compare those, while others look at the pointers and lengths
 * themselves.
 */
#include "foundation/IniLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One split line as text: "key|value", or "-" for a line without key.
std::string describe(const IniLine& line) {
    // A null key_begin marks a line without a key, and the other fields must then be empty as
    // well. A line such as =value differs: its key is present but has no characters, so it gives
    // |value.
    if (line.key_begin == nullptr) {
        EXPECT_EQ(line.key_end, nullptr);
        EXPECT_EQ(line.value, nullptr);
        EXPECT_EQ(line.value_length, 0);
        return "-";
    }
    // Key and value are stretches of the text without terminators of their own, so both are copied
    // by their bounds.
    return std::string(line.key_begin, line.key_end) + "|" +
           std::string(line.value, static_cast<size_t>(line.value_length));
}

// The same IniLine is filled again on each round, so it is turned into a string before the next
// call overwrites it.
std::vector<std::string> split_all(const char* text) {
    LineReader reader;
    line_reader_init(reader, text);
    std::vector<std::string> lines;
    IniLine line;
    while (next_line(reader, line)) lines.push_back(describe(line));
    return lines;
}

// The first equals sign splits the line, so ARGS keeps the later ones in its value. Blanks around
// key and value are dropped, and a semicolon starts a comment only at the beginning of a line. One
// pair of quotes is removed when the value both starts and ends with one, which protects inner
// blanks; a lone quote stays.
TEST(NextLine, SplitsOneLineIntoKeyAndValue) {
    struct Case {
        const char* line;
        const char* expected;
    };
    const Case cases[] = {
        {"NAME=Rocket", "NAME|Rocket"},
        {"  \tNAME \t=\t Rocket Race \t", "NAME|Rocket Race"},
        {"MY KEY=x", "MY KEY|x"},
        {"NAME=", "NAME|"},
        {"NAME=   ", "NAME|"},
        {"ARGS=-a=1 -b=2", "ARGS|-a=1 -b=2"},
        {"NAME=Doom ; the best", "NAME|Doom ; the best"},
        {"NAME=\"  Quoted  \"", "NAME|  Quoted  "},
        {"NAME=\"\"", "NAME|"},
        {"NAME=\"", "NAME|\""},
        {"NAME=\"half", "NAME|\"half"},
        {"NAME=\"a\" and \"b\"", "NAME|a\" and \"b"},
        {"NAME=say \"hi\"", "NAME|say \"hi\""},
        {"=value", "|value"},
        {"  = value", "|value"},
        {"; NAME=x", "-"},
        {"  # NAME=x", "-"},
        {"[GAME]", "-"},
        {"[A=B]", "-"},
        {"", "-"},
        {"   ", "-"},
        {"just text", "-"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = split_all(c.line);
        // An empty text gives no line at all, unlike a text of blanks, which gives one line
        // without a key.
        if (c.line[0] == '\0') {
            EXPECT_TRUE(lines.empty()) << "an empty text has no lines";
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.line;
        EXPECT_EQ(lines[0], c.expected) << c.line;
    }
}

// CR followed by LF is one line end, while either alone also ends a line. A line end at the very
// end of the text does not open another line, so two LFs after A=1 give two lines, not three.
TEST(NextLine, EndsLinesAtCrLfLoneLfAndLoneCr) {
    EXPECT_EQ(split_all("A=1\r\nB=2\nC=3\rD=4"),
              (std::vector<std::string>{"A|1", "B|2", "C|3", "D|4"}));
    // LF then CR leaves an empty line behind it.
    EXPECT_EQ(split_all("A=1\n\rB=2\n"), (std::vector<std::string>{"A|1", "-", "B|2"}));
    EXPECT_EQ(split_all("A=1\n\n"), (std::vector<std::string>{"A|1", "-"}));
}

TEST(NextLine, CtrlZEndsTheTextWhereverItStands) {
    // The literal is split after the escape because B is a hex digit and would otherwise become
    // part of it.
    EXPECT_EQ(split_all("A=1\r\n\x1A"
                        "B=2\r\n"),
              (std::vector<std::string>{"A|1"}));
    EXPECT_EQ(split_all("A=1\x1A"
                        "B=2"),
              (std::vector<std::string>{"A|1"}));
    EXPECT_TRUE(split_all("\x1A"
                          "A=1")
                    .empty());
}

// The three bytes of the UTF-8 mark must not become part of the first key, or NAME would no longer
// match.
TEST(NextLine, ByteOrderMarkYieldsTheSameLines) {
    const char* plain = "NAME=Rocket\r\nYEAR=1994\r\n";
    const std::string with_bom = std::string("\xEF\xBB\xBF") + plain;
    EXPECT_EQ(split_all(with_bom.c_str()), split_all(plain));
    EXPECT_EQ(split_all(plain), (std::vector<std::string>{"NAME|Rocket", "YEAR|1994"}));

    LineReader reader;
    line_reader_init(reader, with_bom.c_str());
    EXPECT_EQ(text_start(reader), with_bom.c_str() + 3);
}

// line_end points at the character that ended the line: offset 3 is the CR, and the next line
// starts at 5, past the LF. The last line ends at offset 8, on the terminator.
TEST(NextLine, RecordsTheLineBoundsAndTheCharacterThatEndedIt) {
    const char text[] = "A=1\r\nxyz";
    LineReader reader;
    line_reader_init(reader, text);
    IniLine line;
    ASSERT_TRUE(next_line(reader, line));
    EXPECT_EQ(line.line_begin, text);
    EXPECT_EQ(line.line_end, text + 3);
    ASSERT_TRUE(next_line(reader, line));
    EXPECT_EQ(line.line_begin, text + 5);
    EXPECT_EQ(line.line_end, text + 8);
    EXPECT_EQ(*line.line_end, '\0');
}

// A caller may go on using the last line after the loop has ended, and asking again at the end
// keeps returning false.
TEST(NextLine, LeavesTheLineUntouchedAtTheEnd) {
    const char text[] = "A=1";
    LineReader reader;
    line_reader_init(reader, text);
    IniLine line;
    ASSERT_TRUE(next_line(reader, line));
    const IniLine before = line;
    EXPECT_FALSE(next_line(reader, line));
    EXPECT_FALSE(next_line(reader, line));
    EXPECT_EQ(line.key_begin, before.key_begin);
    EXPECT_EQ(line.value, before.value);
    EXPECT_EQ(line.value_length, before.value_length);
}

// The length is a signed 16-bit number: 40000 would wrap to -25536, so it is capped at 32767 and
// the rest of the value is cut.
TEST(NextLine, KeepsTheValueLengthPositiveOnAHugeLine) {
    std::string text = "DESCRIPTION=" + std::string(40000, 'x');
    LineReader reader;
    line_reader_init(reader, text.c_str());
    IniLine line;
    ASSERT_TRUE(next_line(reader, line));
    EXPECT_EQ(line.value_length, INT16_MAX);
}

// Only the line's key is folded to upper case, so the name passed in must already be upper case:
// NAME=x does not match name. An empty key does not match even an empty name, and a line without
// an equals sign has no key to match.
TEST(KeyIs, MatchesTheWholeKeyIgnoringItsCase) {
    struct Case {
        const char* line;
        const char* name;
        bool expected;
    };
    const Case cases[] = {
        {"NAME=x", "NAME", true},     {"name=x", "NAME", true},
        {"NaMe = x", "NAME", true},   {"NAME=x", "NAM", false},
        {"NAME=x", "NAMES", false},   {"NAMES=x", "NAME", false},
        {"NAME=x", "name", false},    {"=x", "", false},
        {"; NAME=x", "NAME", false},  {"NAME", "NAME", false},
        {"MY KEY=x", "MY KEY", true},
    };
    for (const Case& c : cases) {
        LineReader reader;
        line_reader_init(reader, c.line);
        IniLine line;
        ASSERT_TRUE(next_line(reader, line)) << c.line;
        EXPECT_EQ(key_is(line, c.name), c.expected) << c.line << " against " << c.name;
    }
}

}  // namespace
