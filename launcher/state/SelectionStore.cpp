#include "launcher/state/SelectionStore.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

// Layout of ZALTO.SEL. It differs from the order of the fields in memory.
//   0   2  magic 0x5A 0x53          49  25  genre           98   1  sort_order
//   2   1  version 4                74  11  year            99   1  no_metadata_only
//   3  13  selected_folder          85  11  players        100 130  recent (10 x 13)
//  16   1  search_length            96   1  show_all_files
//  17  32  search (all 32 bytes)    97   1  favorites_only
namespace {

constexpr uint8_t MAGIC_0 = 0x5A;
constexpr uint8_t MAGIC_1 = 0x53;

// The fields after the header, in file order: where each stands in the file, where
// it lives in the settings, and its size.
struct Field {
    int16_t file_offset;
    size_t memory_offset;
    int16_t size;
};

constexpr size_t CRITERIA = offsetof(ViewSettings, criteria);

const Field fields[] = {
    {3, offsetof(ViewSettings, selected_folder), 13},
    {16, CRITERIA + offsetof(FilterCriteria, search_length), 1},
    {17, CRITERIA + offsetof(FilterCriteria, search), 32},
    {49, CRITERIA + offsetof(FilterCriteria, genre), 25},
    {74, CRITERIA + offsetof(FilterCriteria, year), 11},
    {85, CRITERIA + offsetof(FilterCriteria, players), 11},
    {96, offsetof(ViewSettings, show_all_files), 1},
    {97, CRITERIA + offsetof(FilterCriteria, favorites_only), 1},
    {98, offsetof(ViewSettings, sort_order), 1},
    {99, CRITERIA + offsetof(FilterCriteria, no_metadata_only), 1},
    {100, offsetof(ViewSettings, recent), 130},
};

static_assert(sizeof(RecentList) == 130, "the recent list is stored as 130 bytes");
static_assert(std::is_standard_layout<ViewSettings>::value, "fields are found by offsetof");

// Whatever a file holds, every text ends inside its field and every flag and code
// is in range afterwards.
void repair(ViewSettings& s) noexcept {
    FilterCriteria& c = s.criteria;
    if (c.search_length > FilterCriteria::SEARCH_LIMIT) c.search_length = 0;
    // The search is the text up to its length; a NUL inside it would hide what is
    // typed after it, so the text ends there.
    for (uint8_t i = 0; i < c.search_length; ++i) {
        if (c.search[i] == '\0') c.search_length = i;
    }
    c.search[c.search_length] = '\0';
    s.selected_folder[12] = '\0';
    c.genre[24] = '\0';
    c.year[10] = '\0';
    c.players[10] = '\0';
    for (auto& entry : s.recent.entries) entry[12] = '\0';
    c.favorites_only &= 1;
    c.no_metadata_only &= 1;
    s.show_all_files &= 1;
    if (s.sort_order >= SORT_ORDER_COUNT) s.sort_order = SORT_TITLE;
}

}  // namespace

void encode_selection(const ViewSettings& settings, uint8_t* out) noexcept {
    out[0] = MAGIC_0;
    out[1] = MAGIC_1;
    out[2] = SelectionStore::VERSION;
    const uint8_t* memory = reinterpret_cast<const uint8_t*>(&settings);
    for (const Field& field : fields) {
        std::memcpy(out + field.file_offset, memory + field.memory_offset, field.size);
    }
}

bool decode_selection(const uint8_t* in, ViewSettings& settings) noexcept {
    if (in[0] != MAGIC_0 || in[1] != MAGIC_1 || in[2] != SelectionStore::VERSION) return false;
    uint8_t* memory = reinterpret_cast<uint8_t*>(&settings);
    for (const Field& field : fields) {
        std::memcpy(memory + field.memory_offset, in + field.file_offset, field.size);
    }
    repair(settings);
    return true;
}

SelectionStore::SelectionStore(FileSystem& files, const LauncherPaths& paths) noexcept
    : files_(&files) {
    paths_.set(paths, "ZALTO.SEL", "ZALTOSEL.$$$", "ZALTOSEL.BAK");
}

bool SelectionStore::load(ViewSettings& settings) {
    recover_state_file(*files_, paths_);
    // One byte more than a valid file, so a longer file is told apart.
    uint8_t data[FILE_SIZE + 1];
    int16_t got = read_file(*files_, paths_.path, data, FILE_SIZE + 1);
    if (got != FILE_SIZE) return false;
    return decode_selection(data, settings);
}

bool SelectionStore::save(const ViewSettings& settings) {
    uint8_t data[FILE_SIZE];
    encode_selection(settings, data);
    return save_state_file(*files_, paths_, data, FILE_SIZE);
}
