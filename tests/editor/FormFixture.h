// The form over an in-memory game folder, screen and scripted keyboard, with helpers
// that build expected screen rows (code page 437 bytes) and attribute rows.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "editor/EditWorkspace.h"
#include "editor/MetadataForm.h"
#include "foundation/Canvas.h"
#include "foundation/KeyCodes.h"
#include "tests/editor/FakeGameFolder.h"
#include "tests/support/MemoryScreen.h"
#include "tests/support/RecordingBell.h"
#include "tests/support/ScriptedInput.h"

struct Span {
    int16_t from, to;  // columns, to exclusive
    uint8_t attribute;
};

// base with each text laid over it at its column.
inline std::string row_of(std::string base,
                          std::initializer_list<std::pair<int, std::string>> texts) {
    for (const auto& text : texts)
        base.replace(static_cast<size_t>(text.first), text.second.size(), text.second);
    return base;
}

// Attributes as screen_attrs gives them: fill, then each span.
inline std::string attrs_of(uint8_t fill, std::initializer_list<Span> spans) {
    uint8_t cells[80];
    for (uint8_t& cell : cells) cell = fill;
    for (const Span& span : spans)
        for (int16_t c = span.from; c < span.to; ++c) cells[c] = span.attribute;
    std::string out;
    char hex[3];
    for (uint8_t cell : cells) {
        std::snprintf(hex, sizeof hex, "%02X", cell);
        out += hex;
    }
    return out;
}

const std::string BLANK_ROW(80, ' ');
const std::string FRAME_ROW = "\xBA" + std::string(78, ' ') + "\xBA";
const std::string TOP_ROW = "\xC9" + std::string(78, '\xCD') + "\xBB";
const std::string BOTTOM_ROW = "\xC8" + std::string(78, '\xCD') + "\xBC";
const std::string SEPARATOR_ROW = "\xC7" + std::string(78, '\xC4') + "\xB6";

struct FormFixture : ::testing::Test {
    // Loads the folder into the document as the editor does at start.
    LoadResult open() {
        document.clear_document();
        LoadResult result = workspace.open_document();
        form.select_field(0);
        return result;
    }
    void press(std::initializer_list<uint16_t> codes) {
        for (uint16_t code : codes) form.handle_key(code);
    }
    void type(const std::string& text) {
        for (char c : text) form.handle_key(key::of_ascii(static_cast<uint8_t>(c)));
    }
    void draw() {
        form.keep_cursor_visible();
        form.draw_form();
    }
    std::string text_of(int16_t field) const { return document.field_text(field); }

    std::string path = "C:\\COLLECT\\ROCKET";
    FakeGameFolder folder;
    MetadataDocument document;
    std::vector<char> metadata = std::vector<char>(METADATA_BUFFER_SIZE);
    std::vector<char> output = std::vector<char>(OUTPUT_BUFFER_SIZE);
    EditWorkspace workspace{&folder, &document, path.c_str(), metadata.data(), output.data()};
    MemoryScreen screen;
    Canvas canvas{&screen};
    ScriptedKeyboard keyboard;
    RecordingBell bell;
    MetadataForm form{&workspace, &document, &canvas, &keyboard, &bell, path.c_str()};
};
