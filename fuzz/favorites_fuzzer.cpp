// Any bytes as ZALTO.FAV: exactly the games the file names are marked, names compared
// without case on their first 12 bytes; what save writes loads to the same marks and
// is one name and CR LF per favorite.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/Text.h"
#include "fuzz/StateDisk.h"
#include "launcher/state/Favorites.h"

namespace {

const char FAV_PATH[] = "C:\\ZALTO\\ZALTO.FAV";

// Whether the file names folder, by the rules of the format.
bool names_game(const std::string& file, const char* folder) {
    std::string name;
    for (size_t i = 0; i <= file.size(); ++i) {
        unsigned char c = i < file.size() ? static_cast<unsigned char>(file[i]) : 0;
        if (c > 0x20) {
            if (name.size() < 12) name += static_cast<char>(c);
            continue;
        }
        if (!name.empty() && compare_nocase(name.c_str(), folder) == 0) return true;
        name.clear();
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static StateDisk* disk = new StateDisk;
    const std::string file(reinterpret_cast<const char*>(data), size);
    disk->fs.put_file(FAV_PATH, file);
    StateDisk::fill(disk->games);
    Favorites favorites(disk->fs, disk->paths);
    favorites.load(disk->games);
    std::string expected_file;
    for (int16_t i = 0; i < disk->games.count(); ++i) {
        const GameRecord& game = *disk->games.record_at(i);
        FUZZ_CHECK(is_favorite(game) == names_game(file, game.folder));
    }
    for (int16_t position = 0; position < disk->games.count(); ++position) {
        const GameRecord& game = *disk->games.record_at(disk->games.order_at(position));
        if (is_favorite(game)) expected_file += std::string(game.folder) + "\r\n";
    }

    FUZZ_CHECK(favorites.save(disk->games));
    std::string saved;
    FUZZ_CHECK(disk->fs.get_file(FAV_PATH, saved));
    FUZZ_CHECK(saved == expected_file);
    GameTable& again = disk->games;
    uint8_t marks[STATE_GAME_COUNT];
    for (int16_t i = 0; i < again.count(); ++i) marks[i] = again.record_at(i)->flags;
    StateDisk::fill(again);
    favorites.load(again);
    for (int16_t i = 0; i < again.count(); ++i) FUZZ_CHECK(again.record_at(i)->flags == marks[i]);
    return 0;
}
