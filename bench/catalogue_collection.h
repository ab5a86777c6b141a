// Generated game collections for the catalogue benchmarks: n folders G0000000 ...
// below C:\Cn, each with a METADATA.INI of a few hundred bytes (every eighth with a
// description of 2000 characters), and the launcher's home C:\Hn\. Drive C: is a
// fresh temporary folder, removed with everything in it when the program ends.
#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "foundation/linux/files/HostFileSystem.h"
#include "launcher/catalogue/LauncherPaths.h"
#include "launcher/catalogue/StatusBox.h"
#include "tests/support/HostDrive.h"

namespace bench_catalogue {

// Draws nothing, so no screen output gets into the timings, and counts the calls for benchmarks
// that report them.
class QuietStatusBox final : public StatusBox {
public:
    void show(const char*) override { ++shows; }
    int shows = 0;
};

// The length of this list is the bound in Random::word, so adding or removing a word changes the
// generated texts and makes earlier timings incomparable.
inline const char* const words[] = {
    "dark",   "tower", "space",  "rocket",  "knight", "quest", "castle",  "laser",  "dragon",
    "island", "racer", "galaxy", "ninja",   "pirate", "storm", "crystal", "tank",   "jungle",
    "wizard", "robot", "maze",   "thunder", "shadow", "comet", "ghost",   "empire",
};
// metadata_text draws from these with a fixed bound of 10, which has to follow the length of the
// list.
inline const char* const genres[] = {"Arcade",   "Adventure", "Puzzle", "Strategy", "Shooter",
                                     "Platform", "Racing",    "Sports", "RPG",      "Simulation"};

// A small linear congruential generator, so every run builds the same collection.
struct Random {
    uint32_t state;
    uint32_t next(uint32_t bound) {
        // Unsigned arithmetic wraps at 32 bits, which serves as the modulus. From state 1 the new
        // state is 1103527590.
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short periods, so eight are dropped.
        // 1103527590 >> 8 is 4310654, which gives 10 for a bound of 26. The bound must not be
        // zero.
        return (state >> 8) % bound;
    }
    const char* word() { return words[next(sizeof words / sizeof words[0])]; }
};

inline std::string sentence(Random& random, size_t length) {
    std::string text;
    while (text.size() < length) {
        text += random.word();
        text += ' ';
    }
    // Whole words overshoot the length, so the cut makes it exact and may split the last word.
    text.resize(length);
    return text;
}

inline std::string metadata_text(int i) {
    // The seed depends on i alone, so game i has the same text in a collection of any size. The
    // multiplier is odd, so different numbers get different seeds.
    Random random{static_cast<uint32_t>(i) * 2654435761u + 1};
    std::string t = "[GAME]\r\nNAME=The " + std::string(random.word()) + " " + random.word() + " " +
                    std::to_string(i) + "\r\n";
    t += "GENRE=" + std::string(genres[random.next(10)]) + "\r\n";
    // About one game in ten has no YEAR line; the others get 1980 to 1999.
    if (random.next(10) != 0) t += "YEAR=" + std::to_string(1980 + random.next(20)) + "\r\n";
    const char* players[] = {"1", "1-2", "2+", "1-4"};
    t += "PLAYERS=" + std::string(players[random.next(4)]) + "\r\n";
    if (i % 8 == 0) {
        // Games 0, 8, 16 and so on get four lines of 499 characters, 1996 before they are joined.
        for (int line = 0; line < 4; ++line) t += "DESCRIPTION=" + sentence(random, 499) + "\r\n";
    } else {
        // Writes a backslash and the letter n, not a line break, so the value stays on one line:
        // 150 + 2 + 60 = 212 characters.
        t += "DESCRIPTION=" + sentence(random, 150) + "\\n" + sentence(random, 60) + "\r\n";
    }
    t += "RUN=GAME.EXE\r\nSETUP=SETUP.EXE\r\nARGS=-nosound\r\n";
    return t;
}

inline std::string folder_name(int i) {
    char name[16];
    // One letter and seven digits fill the eight characters of a DOS name. The leading zeros make
    // name order the same as number order.
    std::snprintf(name, sizeof name, "G%07d", i);
    return name;
}

struct Collection {
    LauncherPaths paths;
    // The same ZALTO.IDX that the launcher reaches through paths, as a host name for std::remove.
    std::string index_host_path;
    std::string pattern;
};

class Collections {
public:
    static Collections& instance() {
        static Collections collections;
        return collections;
    }
    HostFileSystem& files() { return drive_.files(); }

    const Collection& get(int n) {
        auto found = made_.find(n);
        if (found != made_.end()) return found->second;
        // A std::map never moves its elements, so references handed out earlier stay valid when
        // another size is added.
        Collection& c = made_[n];
        const std::string games = drive_.root() + "/C" + std::to_string(n);
        const std::string home = drive_.root() + "/H" + std::to_string(n);
        std::filesystem::create_directories(home);
        for (int i = 0; i < n; ++i) {
            const std::string dir = games + "/" + folder_name(i);
            std::filesystem::create_directories(dir);
            std::ofstream(dir + "/METADATA.INI", std::ios::binary) << metadata_text(i);
        }
        c.paths.games_drive = c.paths.start_drive = 'C';
        c.paths.set_home_folder(("C:\\H" + std::to_string(n) + "\\ZALTO.EXE").c_str());
        c.paths.set_games_root(("C:\\C" + std::to_string(n)).c_str());
        c.index_host_path = home + "/ZALTO.IDX";
        // Built from the stored root, so it has to come after set_games_root.
        c.pattern = std::string(c.paths.games_root) + "\\*.*";
        return c;
    }

private:
    Collections() = default;

    HostDrive drive_{"zalto-bench"};
    std::map<int, Collection> made_;
};

}  // namespace bench_catalogue
