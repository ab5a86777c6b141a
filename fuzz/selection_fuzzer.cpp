// Any bytes as ZALTO.SEL: only a 230-byte file with the magic and version 4 is taken;
// afterwards every text ends inside its field and every flag and code is in range,
// the list view restores a valid list from it, and what save writes loads to the same
// settings.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/StateDisk.h"
#include "launcher/catalogue/VisibleList.h"
#include "launcher/state/Favorites.h"
#include "launcher/state/ListView.h"
#include "launcher/state/SelectionStore.h"

namespace {

const char SEL_PATH[] = "C:\\ZALTO\\ZALTO.SEL";

bool ends_in(const char* text, size_t size) { return std::memchr(text, '\0', size) != nullptr; }

void check_repaired(const ViewSettings& s) {
    const FilterCriteria& c = s.criteria;
    FUZZ_CHECK(c.search_length <= FilterCriteria::SEARCH_LIMIT);
    FUZZ_CHECK(ends_in(s.selected_folder, sizeof s.selected_folder));
    FUZZ_CHECK(ends_in(c.genre, sizeof c.genre) && ends_in(c.year, sizeof c.year));
    FUZZ_CHECK(ends_in(c.players, sizeof c.players));
    for (const auto& entry : s.recent.entries) FUZZ_CHECK(ends_in(entry, sizeof entry));
    FUZZ_CHECK(c.favorites_only <= 1 && c.no_metadata_only <= 1 && s.show_all_files <= 1);
    FUZZ_CHECK(s.sort_order < SORT_ORDER_COUNT);
}

void check_visible(const VisibleList& visible, const GameTable& games) {
    FUZZ_CHECK(visible.cursor.count >= 0 && visible.cursor.count <= games.count());
    for (int16_t i = 0; i < visible.cursor.count; ++i)
        FUZZ_CHECK(visible.items[i] >= 0 && visible.items[i] < games.count());
    if (visible.cursor.count > 0)
        FUZZ_CHECK(visible.cursor.current >= 0 && visible.cursor.current < visible.cursor.count);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1000) return 0;
    static StateDisk* disk = new StateDisk;
    disk->fs.put_file(SEL_PATH, std::string(reinterpret_cast<const char*>(data), size));
    SelectionStore store(disk->fs, disk->paths);
    ViewSettings settings;
    ViewSettings untouched;
    bool valid =
        size == SelectionStore::FILE_SIZE && data[0] == 0x5A && data[1] == 0x53 && data[2] == 4;
    FUZZ_CHECK(store.load(settings) == valid);
    if (!valid) {
        FUZZ_CHECK(std::memcmp(&settings, &untouched, sizeof settings) == 0);
        return 0;
    }
    check_repaired(settings);

    FUZZ_CHECK(store.save(settings));
    ViewSettings again;
    FUZZ_CHECK(store.load(again));
    FUZZ_CHECK(std::memcmp(&settings, &again, sizeof settings) == 0);

    // The menu starts from these settings.
    StateDisk::fill(disk->games);
    Favorites favorites(disk->fs, disk->paths);
    FixedClock clock;
    VisibleList visible;
    visible.init();
    ViewSettings view;
    ListView list(disk->games, view, visible, favorites, store, clock);
    list.restore();
    check_visible(visible, disk->games);
    list.type_char('o');
    list.erase_char();
    list.erase_char();
    list.next_sort_order();
    list.refilter();
    check_visible(visible, disk->games);
    FUZZ_CHECK(std::strlen(view.criteria.search) == view.criteria.search_length);
    visible.free();
    return 0;
}
