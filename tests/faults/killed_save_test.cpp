// A child process saves METADATA.INI and ZALTO.FAV over and over and is killed with
// SIGKILL at a random moment, a few hundred times: the files it leaves are never
// truncated, and where a file is missing its complete content waits under the name of
// the temporary or backup file; the next start marks the old favorites or the new ones.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "editor/EditWorkspace.h"
#include "foundation/linux/files/HostFileSystem.h"
#include "launcher/catalogue/GameTable.h"
#include "launcher/state/Favorites.h"
#include "tests/faults/FaultFolder.h"

namespace {

const char FOLDER[] = "C:\\COLLECT\\ROCKET";
const std::string METADATA_A = "; kept\r\n[GAME]\r\nNAME=Rocket Race\r\nGENRE=Racing\r\n";
const std::string METADATA_B =
    "; kept\r\n[GAME]\r\nNAME=Rocket Race\r\nGENRE=Strategy and tactics\r\n";
const std::string FAVORITES_A = "ROCKET\r\n";
const std::string FAVORITES_B = "CAVES\r\nROCKET\r\nZORK\r\n";

void save_metadata(FileSystem& files, const char* genre) {
    MetadataDocument document;
    std::vector<char> metadata(METADATA_BUFFER_SIZE);
    std::vector<char> output(OUTPUT_BUFFER_SIZE);
    GameFolder folder(&files, FOLDER);
    EditWorkspace workspace(&folder, &document, FOLDER, metadata.data(), output.data());
    document.clear_document();
    workspace.open_document();
    std::strcpy(document.field_text(FIELD_GENRE), genre);
    workspace.save_document();
}

void save_favorites(FileSystem& files, const LauncherPaths& paths, GameTable& games, bool all) {
    for (int16_t i = 0; i < games.count(); ++i) {
        GameRecord& game = *games.record_at(i);
        bool favorite = all || std::strcmp(game.folder, "ROCKET") == 0;
        game.flags = favorite ? GameRecord::FAVORITE : 0;
    }
    Favorites(files, paths).save(games);
}

// The child: saves until it is killed; after the first round it tells the parent
// through ready, so that every kill falls among the saves, not before them.
[[noreturn]] void keep_saving(const FaultFolder& disk, int ready) {
    DriveTable drives;
    drives.set('C', disk.root());
    HostFileSystem files(drives);
    GameTable games;
    if (!games.init()) _exit(3);
    for (const char* name : {"CAVES", "ROCKET", "ZORK"}) games.add_game(name);
    for (unsigned round = 0;; ++round) {
        bool second = (round & 1) != 0;
        save_metadata(files, second ? "Strategy and tactics" : "Racing");
        save_favorites(files, disk.paths(), games, second);
        if (round == 0 && write(ready, "!", 1) != 1) _exit(4);
    }
}

void reset(const FaultFolder& disk) {
    disk.clear();
    disk.make_folder("COLLECT/ROCKET");
    disk.put("COLLECT/ROCKET/METADATA.INI", METADATA_A);
    disk.put("ZALTO/ZALTO.FAV", FAVORITES_A);
}

// The favorites the next start marks, as their folder names.
std::string favorites_seen(FaultFolder& disk) {
    GameTable games;
    if (!games.init()) return "(no memory)";
    for (const char* name : {"CAVES", "ROCKET", "ZORK"}) games.add_game(name);
    Favorites(disk.files(), disk.paths()).load(games);
    std::string seen;
    for (int16_t i = 0; i < games.count(); ++i)
        if (is_favorite(*games.record_at(i))) seen += std::string(games.record_at(i)->folder) + " ";
    return seen;
}

bool is_complete(const std::string& text, const std::string& a, const std::string& b) {
    return text == a || text == b;
}

}  // namespace

TEST(KilledSave, AKilledSaveNeverLeavesATruncatedMetadataOrFavoritesFile) {
    FaultFolder disk;
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> pause_us(0, 1500);
    int missing_metadata = 0;
    int missing_favorites = 0;
    const int kills = 300;
    for (int kill_number = 0; kill_number < kills; ++kill_number) {
        reset(disk);
        int pause = pause_us(random);
        SCOPED_TRACE("kill " + std::to_string(kill_number) + " after " + std::to_string(pause) +
                     " us");
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) keep_saving(disk, ready[1]);
        char byte = 0;
        EXPECT_EQ(read(ready[0], &byte, 1), 1) << "the child saved once";
        close(ready[0]);
        close(ready[1]);
        usleep(static_cast<useconds_t>(pause));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";

        if (disk.has("COLLECT/ROCKET/METADATA.INI")) {
            EXPECT_TRUE(
                is_complete(disk.get("COLLECT/ROCKET/METADATA.INI"), METADATA_A, METADATA_B))
                << "METADATA.INI: " << disk.get("COLLECT/ROCKET/METADATA.INI");
        } else {
            ++missing_metadata;
            EXPECT_TRUE(
                is_complete(disk.get("COLLECT/ROCKET/METADATA.$$$"), METADATA_A, METADATA_B));
        }
        if (disk.has("ZALTO/ZALTO.FAV")) {
            EXPECT_TRUE(is_complete(disk.get("ZALTO/ZALTO.FAV"), FAVORITES_A, FAVORITES_B))
                << "ZALTO.FAV: " << disk.get("ZALTO/ZALTO.FAV");
        } else {
            ++missing_favorites;
            EXPECT_TRUE(is_complete(disk.get("ZALTO/ZALTOFAV.BAK"), FAVORITES_A, FAVORITES_B));
        }
        std::string seen = favorites_seen(disk);
        EXPECT_TRUE(seen == "ROCKET " || seen == "CAVES ROCKET ZORK ")
            << "the next start marks " << seen;
    }
    // How often a kill fell between the removal or parking of the old file and the
    // renaming of the new one.
    RecordProperty("missing_metadata", missing_metadata);
    RecordProperty("missing_favorites", missing_favorites);
    std::printf("%d kills: METADATA.INI missing %d times, ZALTO.FAV missing %d times\n", kills,
                missing_metadata, missing_favorites);
}
