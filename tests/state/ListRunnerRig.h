// A list of numbered items run once by the ListRunner over a script of keys and mouse
// states, with the three layouts of the launcher's screens.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "launcher/state/ListRunner.h"
#include "tests/support/ScriptedInput.h"

namespace list_runner_rig {

// The three layouts of the launcher's screens.
constexpr ListLayout GAME_LIST{2, 1, click_mode::SELECT_THEN_OPEN, 0, 0};
constexpr ListLayout GAME_PAGE{2, 0, click_mode::CHOOSE, 56, 1};
constexpr ListLayout PICKER{2, 0, click_mode::CHOOSE, 0, 0};

class FakeClient final : public ListClient {
public:
    explicit FakeClient(std::vector<std::string> texts) : items(std::move(texts)) {}
    void draw(const ListCursor& cursor) override {
        ++draws;
        drawn = cursor;
    }
    const char* item_text(int16_t index) override { return items.at(index).c_str(); }

    std::vector<std::string> items;
    int draws = 0;
    ListCursor drawn;
};

inline std::vector<std::string> numbered(int n) {
    std::vector<std::string> items;
    for (int i = 0; i < n; ++i) items.push_back("Item " + std::to_string(i));
    return items;
}

// One list with its cursor, run once over a script.
struct ListRun {
    ScriptedInput input;
    EventSource events{&input.keyboard, &input.mouse, &input.idler, &input.clock};
    ListRunner runner{&events};
    FakeClient client;
    ListCursor cursor;
    uint16_t event = 0;

    ListRun(int16_t count, int16_t current, int16_t page = 5) : client(numbered(count)) {
        input.mouse.init();
        cursor.set_page(page);
        cursor.set_count(count);
        cursor.set(current, 0);
        cursor.scroll_to_current();
    }
    ListRunResult go(const ListLayout& layout = PICKER) {
        return runner.run(&client, &layout, &cursor, event);
    }
};
}  // namespace list_runner_rig
