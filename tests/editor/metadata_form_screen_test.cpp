// The form's screen: every row of a new and of a loaded document, the program list
// and the scrolling of long values.
#include "tests/editor/FormFixture.h"

namespace {
// Text-mode attributes: the high hex digit is the background, the low one the text colour. BAR is
// used for the title row, the key line and the value of the current field; KEY has the same
// background, so the key names stand out within the line.
constexpr uint8_t BAR = 0x70, KEY = 0x74, FRAME = 0x13, SECTION = 0x1E, LABEL = 0x1B, VALUE = 0x07,
                  HELP = 0x17, PROGRAM = 0x1F;

// 0x18 and 0x19 are the up and down arrows of code page 437.
const std::string KEY_LINE_ROW =
    row_of(BLANK_ROW, {{1, "Tab/\x18\x19 Field  F2 Save  Esc Cancel  Ctrl+Y Clear"}});
// Each range gives the first column and the one after the last: Tab fills columns 1 to 3 and is
// written as 1, 4. A change to the text above must move these ranges too.
const std::string KEY_LINE_ATTRS =
    attrs_of(BAR, {{1, 4, KEY}, {5, 7, KEY}, {15, 17, KEY}, {24, 27, KEY}, {36, 42, KEY}});

// Label attributes of a field row with its value bar.
std::string field_attrs(int16_t label_length, int16_t column, int16_t width, uint8_t value) {
    // The bar covers the full width of the field, not just its text: a width of 50 from column 16
    // ends at column 65.
    return attrs_of(FRAME, {{3, static_cast<int16_t>(3 + label_length), LABEL},
                            {column, static_cast<int16_t>(column + width), value}});
}

struct FormScreen : FormFixture {};
}  // namespace

TEST_F(FormScreen, NewDocumentShowsItsDefaultsAndTheNameFieldCurrent) {
    // Given in the wrong order on purpose; the list on row 16 must come out sorted.
    folder.programs = {"SETUP.EXE", "ROCKET.EXE"};
    folder.has_name_file = true;
    folder.name_file = "Rocket Race\r\n";
    ASSERT_EQ(open(), LOAD_NEW);
    draw();

    // The index in this vector is the screen row, so all 25 rows have to be present, blank ones
    // included.
    const std::vector<std::string> rows = {
        row_of(BLANK_ROW, {{0, " New METADATA.INI: C:\\COLLECT\\ROCKET"}}),
        row_of(TOP_ROW, {{2, " Game data "}}),
        FRAME_ROW,
        row_of(FRAME_ROW, {{3, "Name"}, {16, "Rocket Race"}}),
        row_of(FRAME_ROW, {{3, "Genre"}}),
        row_of(FRAME_ROW, {{3, "Year"}}),
        row_of(FRAME_ROW, {{3, "Players"}}),
        FRAME_ROW,
        row_of(FRAME_ROW, {{3, "Description"}}),
        FRAME_ROW,
        FRAME_ROW,
        row_of(FRAME_ROW, {{3, "Run"}, {16, "ROCKET.EXE"}}),
        row_of(FRAME_ROW, {{3, "Args"}}),
        row_of(FRAME_ROW, {{3, "Setup"}, {16, "SETUP.EXE"}}),
        FRAME_ROW,
        row_of(SEPARATOR_ROW, {{2, " Executables "}}),
        row_of(FRAME_ROW, {{3, "ROCKET.EXE"}, {17, "SETUP.EXE"}}),
        FRAME_ROW,
        FRAME_ROW,
        FRAME_ROW,
        FRAME_ROW,
        SEPARATOR_ROW,
        row_of(FRAME_ROW, {{3, "The title in the game list"}}),
        BOTTOM_ROW,
        KEY_LINE_ROW,
    };
    for (int16_t r = 0; r < SCREEN_ROWS; ++r)
        EXPECT_EQ(screen_row(screen, r), rows[r]) << "row " << r;

    EXPECT_EQ(screen_attrs(screen, 0), attrs_of(BAR, {}));
    EXPECT_EQ(screen_attrs(screen, 1), attrs_of(FRAME, {{2, 13, SECTION}}));
    EXPECT_EQ(screen_attrs(screen, 2), attrs_of(FRAME, {}));
    // NAME is the current field and so the only one whose value has the BAR colour.
    EXPECT_EQ(screen_attrs(screen, 3), field_attrs(4, 16, 50, BAR));
    EXPECT_EQ(screen_attrs(screen, 4), field_attrs(5, 16, 24, VALUE));
    EXPECT_EQ(screen_attrs(screen, 5), field_attrs(4, 16, 10, VALUE));
    EXPECT_EQ(screen_attrs(screen, 6), field_attrs(7, 16, 10, VALUE));
    EXPECT_EQ(screen_attrs(screen, 8), attrs_of(FRAME, {{3, 14, LABEL}}));
    // DESCRIPTION has its value on a row of its own, 74 columns wide from column 3 to 76.
    EXPECT_EQ(screen_attrs(screen, 9), attrs_of(FRAME, {{3, 77, VALUE}}));
    // These three rows differ only in the length of the label: Run 3, Args 4, Setup 5.
    for (int16_t r : {11, 12, 13})
        EXPECT_EQ(screen_attrs(screen, r), field_attrs(r == 11   ? 3
                                                       : r == 12 ? 4
                                                                 : 5,
                                                       16, 60, VALUE));
    EXPECT_EQ(screen_attrs(screen, 15), attrs_of(FRAME, {{2, 15, SECTION}}));
    // Programs are set 14 columns apart, at 3 and 17, and the colour covers just the characters of
    // each name.
    EXPECT_EQ(screen_attrs(screen, 16), attrs_of(FRAME, {{3, 13, PROGRAM}, {17, 26, PROGRAM}}));
    EXPECT_EQ(screen_attrs(screen, 22), attrs_of(FRAME, {{3, 29, HELP}}));
    EXPECT_EQ(screen_attrs(screen, 23), attrs_of(FRAME, {}));
    EXPECT_EQ(screen_attrs(screen, 24), KEY_LINE_ATTRS);

    EXPECT_TRUE(screen.cursor_visible);
    EXPECT_EQ(screen.cursor_row, 3);
    EXPECT_EQ(screen.cursor_column, 16 + 11);
    // One draw must flush the screen once, not once per row.
    EXPECT_EQ(screen.flushes, 1);
}

TEST_F(FormScreen, LoadedDocumentShowsItsValuesAndNoExecutables) {
    folder.has_metadata = true;
    folder.metadata =
        "[GAME]\r\nNAME=Caf\xC3\xA9 Racer\r\nGENRE=Racing\r\nYEAR=1993\r\nPLAYERS=1-2\r\n"
        "DESCRIPTION=Fast.\\nVery fast.\r\nRUN=CAFE.EXE\r\nARGS=-fast\r\nSETUP=SETUP.EXE\r\n";
    ASSERT_EQ(open(), LOAD_OK);
    press({key::TAB, key::TAB, key::TAB, key::TAB});  // to DESCRIPTION
    draw();

    EXPECT_EQ(screen_row(screen, 0),
              row_of(BLANK_ROW, {{0, " Edit METADATA.INI: C:\\COLLECT\\ROCKET"}}));
    EXPECT_EQ(screen_row(screen, 3), row_of(FRAME_ROW, {{3, "Name"}, {16, "Caf\x82 Racer"}}));
    EXPECT_EQ(screen_row(screen, 4), row_of(FRAME_ROW, {{3, "Genre"}, {16, "Racing"}}));
    EXPECT_EQ(screen_row(screen, 5), row_of(FRAME_ROW, {{3, "Year"}, {16, "1993"}}));
    EXPECT_EQ(screen_row(screen, 6), row_of(FRAME_ROW, {{3, "Players"}, {16, "1-2"}}));
    // The line break in the value is shown as its two characters, backslash and n, and stays on
    // one row.
    EXPECT_EQ(screen_row(screen, 9), row_of(FRAME_ROW, {{3, "Fast.\\nVery fast."}}));
    EXPECT_EQ(screen_row(screen, 11), row_of(FRAME_ROW, {{3, "Run"}, {16, "CAFE.EXE"}}));
    EXPECT_EQ(screen_row(screen, 12), row_of(FRAME_ROW, {{3, "Args"}, {16, "-fast"}}));
    EXPECT_EQ(screen_row(screen, 13), row_of(FRAME_ROW, {{3, "Setup"}, {16, "SETUP.EXE"}}));
    // The list shows the programs found in the folder, of which there are none here; the names in
    // RUN and SETUP do not count.
    EXPECT_EQ(screen_row(screen, 16), row_of(FRAME_ROW, {{3, "(no executables)"}}));
    EXPECT_EQ(screen_attrs(screen, 16), attrs_of(FRAME, {{3, 19, HELP}}));
    EXPECT_EQ(screen_row(screen, 22),
              row_of(FRAME_ROW, {{3, "The text of the game page; \\n starts a new line"}}));

    // NAME has lost the bar to DESCRIPTION.
    EXPECT_EQ(screen_attrs(screen, 3), field_attrs(4, 16, 50, VALUE));
    EXPECT_EQ(screen_attrs(screen, 9), attrs_of(FRAME, {{3, 77, BAR}}));
    EXPECT_EQ(screen.cursor_row, 9);
    // The value has 5 + 2 + 10 = 17 characters, and the cursor stands behind the last one.
    EXPECT_EQ(screen.cursor_column, 3 + 17);
}

TEST_F(FormScreen, OnlyTheFirstTwentyFiveProgramsAreShownInNameOrder) {
    // Adds 26 programs from Z down to A, so the one left out, ZGAME.EXE, is the first added: what
    // is shown goes by name, not by arrival.
    for (char c = 'Z'; c >= 'A'; --c) folder.programs.push_back(std::string(1, c) + "GAME.EXE");
    open();
    draw();
    for (int16_t i = 0; i < 25; ++i) {
        // Five names to a row, on rows 16 to 20. For example i = 7 is on row 17, column 3 + 14 * 2
        // = 31.
        int16_t row = static_cast<int16_t>(16 + i / 5),
                column = static_cast<int16_t>(3 + 14 * (i % 5));
        EXPECT_EQ(screen_row(screen, row, column, column + 9),
                  std::string(1, static_cast<char>('A' + i)) + "GAME.EXE");
    }
    // The row below the list must still be the separator, not a sixth row of names.
    EXPECT_EQ(screen_row(screen, 21), SEPARATOR_ROW);
    EXPECT_EQ(screen_dump(screen).find("ZGAME.EXE"), std::string::npos);
}

TEST_F(FormScreen, AFullNameScrollsByOneAndHomeShowsItsStart) {
    std::string name;
    for (int i = 0; i < 50; ++i) name += static_cast<char>('A' + i % 26);
    folder.has_metadata = true;
    folder.metadata = "NAME=" + name + "\r\n";
    open();
    draw();
    // The cursor behind the last character needs a column of its own. With 50 characters in 50
    // columns the text therefore moves by one, and the last column, 65, is blank.
    EXPECT_EQ(screen_row(screen, 3, 16, 66), name.substr(1) + " ");
    EXPECT_EQ(screen.cursor_column, 65);
    EXPECT_EQ(form.scroll(), 1);

    press({key::HOME});
    draw();
    EXPECT_EQ(screen_row(screen, 3, 16, 66), name);
    EXPECT_EQ(screen.cursor_column, 16);
}

TEST_F(FormScreen, TypingALongDescriptionKeepsTheCursorInsideTheField) {
    open();
    press({key::DOWN, key::DOWN, key::DOWN, key::DOWN});
    std::string text;
    for (int i = 0; i < 100; ++i) text += static_cast<char>('a' + i % 26);
    for (char c : text) {
        form.handle_key(key::of_ascii(static_cast<uint8_t>(c)));
        // Drawing after every key checks the cursor at each length, above all where the text first
        // fills the 74 columns and scrolling begins.
        draw();
        ASSERT_GE(screen.cursor_column, 3);
        ASSERT_LE(screen.cursor_column, 76);
    }
    // 100 characters and one column for the cursor, less the 74 visible ones, make 27.
    EXPECT_EQ(form.scroll(), 27);
    EXPECT_EQ(screen.cursor_column, 76);
    EXPECT_EQ(screen_row(screen, 9, 3, 77), text.substr(27) + " ");

    press({key::HOME});
    draw();
    EXPECT_EQ(form.scroll(), 0);
    EXPECT_EQ(screen_row(screen, 9, 3, 77), text.substr(0, 74));
    press({key::END});
    draw();
    EXPECT_EQ(form.cursor(), 100);
    EXPECT_EQ(screen.cursor_column, 76);
}

TEST_F(FormScreen, FailedSaveShowsTheMessageUntilTheNextKey) {
    folder.fail_writes = true;
    // No metadata file is set up, so this is a new document and F2 tries to write without any
    // edit.
    open();
    EXPECT_EQ(form.handle_key(key::F2), FormResult::GO_ON);
    draw();
    EXPECT_EQ(screen_row(screen, 22), row_of(FRAME_ROW, {{3, SAVE_FAILED_MESSAGE}}));
    // The message takes the place of the help text on row 22 and has the SECTION colour, so that
    // it is not mistaken for help.
    EXPECT_EQ(screen_attrs(screen, 22), attrs_of(FRAME, {{3, 74, SECTION}}));
    // The cursor is already at the end of NAME, so this key moves nothing; it still brings the
    // help text back.
    press({key::RIGHT});
    draw();
    EXPECT_EQ(screen_row(screen, 22), row_of(FRAME_ROW, {{3, "The title in the game list"}}));
}
