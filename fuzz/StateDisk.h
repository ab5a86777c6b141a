// The launcher's home folder and a small catalogue for the fuzz targets of the user
// state files, with the names of the games as the stores see them.
#pragma once
#include <cstdint>

#include "foundation/Clock.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/MemoryFileSystem.h"
#include "launcher/catalogue/GameTable.h"
#include "launcher/catalogue/LauncherPaths.h"

inline const char* const STATE_GAMES[] = {"ROCKET", "CAVES", "ZORK", "DOOM2", "A", "LONGNAME.EXT"};
constexpr int16_t STATE_GAME_COUNT = 6;

class FixedClock final : public Clock {
public:
    uint32_t milliseconds() override { return 1000; }
    uint16_t ticks() override { return 18; }
    uint16_t today() override { return static_cast<uint16_t>((16 << 9) | (3 << 5) | 7); }
};

struct StateDisk {
    StateDisk() {
        paths.set_home_folder("C:\\ZALTO\\ZALTO.EXE");
        paths.set_games_root("C:\\COLLECT");
        fs.put_folder("C:\\ZALTO");
        FUZZ_CHECK(games.init());
        fill(games);
    }
    // Empties table and adds the games, all unmarked and never played.
    static void fill(GameTable& table) {
        table.reset();
        for (const char* name : STATE_GAMES) FUZZ_CHECK(table.add_game(name) >= 0);
        table.sort_games(SORT_TITLE);
    }
    MemoryFileSystem fs;
    LauncherPaths paths;
    GameTable games;
};
