// Any bytes as ZALTO.STA: each game gets the count and date of the last record of its
// folder, the records of other folders are kept, and what save writes loads to the
// same figures and is written again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/Text.h"
#include "fuzz/StateDisk.h"
#include "launcher/state/Statistics.h"

namespace {

const char STA_PATH[] = "C:\\ZALTO\\ZALTO.STA";
constexpr size_t RECORD = Statistics::RECORD_SIZE;

struct Figures {
    uint16_t count = 0;
    uint16_t date = 0;
};

// The figures of the last record whose folder is the game's, and whether the record
// at i belongs to none of the games.
Figures expected_figures(const std::string& file, const char* folder) {
    Figures figures;
    for (size_t at = 0; at + RECORD <= file.size(); at += RECORD) {
        char name[13];
        std::memcpy(name, file.data() + at, 13);
        name[12] = '\0';
        if (compare_nocase(name, folder) != 0) continue;
        const auto* p = reinterpret_cast<const uint8_t*>(file.data() + at + 13);
        figures.count = static_cast<uint16_t>(p[0] | p[1] << 8);
        figures.date = static_cast<uint16_t>(p[2] | p[3] << 8);
    }
    return figures;
}

bool is_game(const GameTable& games, const char* name) { return games.find_folder(name) >= 0; }

size_t foreign_records(const std::string& file, const GameTable& games) {
    size_t n = 0;
    for (size_t at = 0; at + RECORD <= file.size(); at += RECORD) {
        char name[13];
        std::memcpy(name, file.data() + at, 13);
        name[12] = '\0';
        if (name[0] != '\0' && !is_game(games, name)) ++n;
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 100 * RECORD) return 0;
    static StateDisk* disk = new StateDisk;
    const std::string file(reinterpret_cast<const char*>(data), size);
    disk->fs.put_file(STA_PATH, file);
    StateDisk::fill(disk->games);
    Statistics statistics(disk->fs, disk->paths);
    statistics.load(disk->games);
    FUZZ_CHECK(statistics.buffered_records() == static_cast<int32_t>(size / RECORD));
    size_t played = 0;
    for (int16_t i = 0; i < disk->games.count(); ++i) {
        const GameRecord& game = *disk->games.record_at(i);
        Figures figures = expected_figures(file, game.folder);
        FUZZ_CHECK(game.play_count == figures.count && game.last_played == figures.date);
        played += game.play_count != 0 ? 1 : 0;
    }

    FUZZ_CHECK(statistics.save(disk->games));
    std::string saved;
    FUZZ_CHECK(disk->fs.get_file(STA_PATH, saved));
    FUZZ_CHECK(saved.size() == (played + foreign_records(file, disk->games)) * RECORD);

    StateDisk::fill(disk->games);
    Statistics reread(disk->fs, disk->paths);
    reread.load(disk->games);
    for (int16_t i = 0; i < disk->games.count(); ++i) {
        const GameRecord& game = *disk->games.record_at(i);
        Figures figures = expected_figures(file, game.folder);
        FUZZ_CHECK(game.play_count == figures.count);
        if (figures.count != 0) FUZZ_CHECK(game.last_played == figures.date);
    }
    FUZZ_CHECK(reread.save(disk->games));
    std::string again;
    FUZZ_CHECK(disk->fs.get_file(STA_PATH, again));
    FUZZ_CHECK(again == saved);
    return 0;
}
