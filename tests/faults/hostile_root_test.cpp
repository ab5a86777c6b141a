// Games roots that no DOS disk would hold: folders that cannot be read, symbolic links
// that loop, a METADATA.INI that is a folder, more folders than the table takes, names
// that DOS refuses. The scan finishes, the index it writes loads, and the list, the
// game page's file list and playing a game still work.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/EditWorkspace.h"
#include "launcher/catalogue/FileNameList.h"
#include "launcher/catalogue/GameScanner.h"
#include "launcher/catalogue/GameTable.h"
#include "launcher/catalogue/StatusBox.h"
#include "launcher/catalogue/VisibleList.h"
#include "launcher/state/Favorites.h"
#include "launcher/state/FileLister.h"
#include "launcher/state/GameActions.h"
#include "launcher/state/ListView.h"
#include "launcher/state/RunBatch.h"
#include "launcher/state/SelectionStore.h"
#include "launcher/state/Statistics.h"
#include "tests/editor/EditorRig.h"
#include "tests/support/ForwardingFileSystem.h"
#include "tests/support/GameFixtures.h"
#include "tests/support/LauncherDrive.h"
#include "tests/support/RecordingBell.h"
#include "tests/support/ScriptedInput.h"

namespace {

// Refuses every access below one folder, as a disk does for a folder the user may not
// read (root reads any folder whatever its permissions, so these tests cannot rely on
// them alone).
class LockedFolderFileSystem final : public ForwardingFileSystem {
public:
    LockedFolderFileSystem(FileSystem& inner, std::string prefix)
        : ForwardingFileSystem(inner), prefix_(std::move(prefix)) {}

    // A pattern for C:\COLLECT does not start with the longer locked prefix, so the scan still
    // sees the locked folder's name and is refused only when it looks inside. The error code is
    // positive here and negative in open_read.
    int16_t for_each(const char* pattern, uint16_t mask, DirVisitor& visitor) override {
        return locked(pattern) ? dos_error::ACCESS_DENIED
                               : inner().for_each(pattern, mask, visitor);
    }
    bool find(const char* path, uint16_t mask, DirEntry& out) override {
        return !locked(path) && inner().find(path, mask, out);
    }
    bool exists(const char* path) override { return !locked(path) && inner().exists(path); }
    int16_t open_read(const char* path) override {
        return locked(path) ? -dos_error::ACCESS_DENIED : inner().open_read(path);
    }
    int16_t create(const char* path) override { return locked(path) ? -1 : inner().create(path); }
    bool remove(const char* path) override { return !locked(path) && inner().remove(path); }
    // Either end below the locked folder refuses the rename, so files can be moved neither out of
    // it nor into it.
    bool rename(const char* old_path, const char* new_path) override {
        return !locked(old_path) && !locked(new_path) && inner().rename(old_path, new_path);
    }
    bool replace(const char* old_path, const char* new_path, const char* backup_path) override {
        return !locked(old_path) && !locked(new_path) &&
               inner().replace(old_path, new_path, backup_path);
    }

private:
    // Compares the start of the path, with case, so the folder itself is locked as well as what
    // lies below it. A sibling such as C:\COLLECT\LOCKED2 would match too, so a test must not use
    // names that share the prefix.
    bool locked(const char* path) const {
        return std::strncmp(path, prefix_.c_str(), prefix_.size()) == 0;
    }

    std::string prefix_;
};

// The launcher's parts wired together without a screen, so a test can start it, use the list and
// play a game. The file system and paths are held by reference and must outlive the Menu.
struct Menu {
    Menu(FileSystem& files, const LauncherPaths& paths)
        : files(files),
          paths(paths),
          favorites(files, paths),
          store(files, paths),
          statistics(files, paths),
          run_batch(files, paths),
          lister(files, paths),
          view(games, settings, visible, favorites, store, clock),
          actions(games, settings, paths, run_batch, statistics, lister, clock, bell) {
        // A DOS date holds the years since 1980 from bit 9, the month from bit 5 and the day
        // below: 8192 + 96 + 7 = 8295.
        clock.date = (16 << 9) | (3 << 5) | 7;  // 7 March 1996
        EXPECT_TRUE(games.init());
        visible.init();
    }
    ~Menu() { visible.free(); }

    // Start-up: catalogue, favorites, statistics, the restored view.
    void start() {
        // The order matters: favorites and statistics are loaded into the records the scan has
        // made, and the view is restored last, over the finished table. The scanner ends with this
        // function, so its left-out count is copied first.
        GameScanner scanner(files, paths);
        scanner.load(games, status);
        left_out = scanner.left_out();
        favorites.load(games);
        statistics.load(games);
        view.restore();
    }
    // An unknown folder gives "(missing)" instead of reading a record at a negative index, so a
    // failed comparison shows what went wrong.
    std::string title_of(const char* folder) {
        int16_t index = games.find_folder(folder);
        return index < 0 ? "(missing)" : games.record_at(index)->title;
    }
    // The list shows every game, the search narrows it, every game page lists its files.
    void use_every_game() {
        EXPECT_EQ(visible.cursor.count, games.count());
        // The letter is typed and erased again, so the count below must be back at the full number
        // of games, also after the change of sort order.
        view.type_char('Q');
        view.erase_char();
        view.next_sort_order();
        EXPECT_EQ(visible.cursor.count, games.count());
        FileNameList list;
        // The listings are not compared with anything; the point is that listing returns for each
        // game, whatever its folder is like.
        for (int16_t i = 0; i < games.count(); ++i) actions.list_files(i, true, list);
    }

    // Members are built in the order they are declared, so the table, settings, list and clock
    // must stay above the view and actions that are given them.
    FileSystem& files;
    const LauncherPaths& paths;
    int32_t left_out = 0;
    GameTable games;
    ViewSettings settings;
    VisibleList visible;
    QuietStatus status;
    ScriptedClock clock;
    RecordingBell bell;
    Favorites favorites;
    SelectionStore store;
    Statistics statistics;
    RunBatch run_batch;
    FileLister lister;
    ListView view;
    GameActions actions;
};

// The program file is needed as well as the RUN key, because a game plays only when its program is
// in the folder.
void put_game(const LauncherDrive& disk, const std::string& host_folder, const std::string& name) {
    disk.make_folder("COLLECT/" + host_folder);
    disk.put("COLLECT/" + host_folder + "/METADATA.INI", "NAME=" + name + "\r\nRUN=GO.EXE\r\n");
    disk.put("COLLECT/" + host_folder + "/GO.EXE", "MZ");
}

}  // namespace

TEST(HostileRoot, UnreadableFoldersKeepTheirFolderNameAndTheRestIsRead) {
    LauncherDrive disk;
    put_game(disk, "ROCKET", "Rocket Race");
    put_game(disk, "LOCKED", "Never seen");
    put_game(disk, "SHUT", "Never seen either");
    disk.set_mode("COLLECT/SHUT", 0);
    LockedFolderFileSystem files(disk.files(), "C:\\COLLECT\\LOCKED");
    Menu menu(files, disk.paths);
    menu.start();
    ASSERT_EQ(menu.games.count(), 3);
    EXPECT_EQ(menu.title_of("ROCKET"), "Rocket Race");
    EXPECT_EQ(menu.title_of("LOCKED"), "LOCKED");
    // Mode 0 does not stop root, who would read the real title, so this is checked only where
    // permissions take effect.
    if (HostDrive::permissions_bind()) {
        EXPECT_EQ(menu.title_of("SHUT"), "SHUT");
    }
    menu.use_every_game();
    EXPECT_EQ(menu.actions.play(menu.games.find_folder("ROCKET")), PlayResult::LAUNCHED);
    // An ordinary user can neither list nor empty a folder of mode 0, so it gets a usable mode
    // back before the drive is cleaned up.
    disk.set_mode("COLLECT/SHUT", 0755);
}

TEST(HostileRoot, SymbolicLinkLoopsEndTheScan) {
    LauncherDrive disk;
    put_game(disk, "ROCKET", "Rocket Race");
    // HERE leads back to COLLECT and UP to the folder above it, so a scan that went down through
    // links would meet the same folders again and again.
    std::filesystem::create_directory_symlink(".", disk.host("COLLECT/HERE"));
    std::filesystem::create_directory_symlink("..", disk.host("COLLECT/UP"));
    // SELF names itself, and PING and PONG name each other, so the host can never resolve them to
    // a folder and reports an error.
    std::filesystem::create_directory_symlink("SELF", disk.host("COLLECT/SELF"));
    std::filesystem::create_directory_symlink("PONG", disk.host("COLLECT/PING"));
    std::filesystem::create_directory_symlink("PING", disk.host("COLLECT/PONG"));
    std::filesystem::create_directory_symlink("../COLLECT/ROCKET/DEEP",
                                              disk.host("COLLECT/ROCKET/DEEP"));
    Menu menu(disk.files(), disk.paths);
    menu.start();
    EXPECT_EQ(menu.title_of("ROCKET"), "Rocket Race");
    // COLLECT holds ROCKET and five links, six entries in all. Whether a link is listed as a game
    // is left open, so there is only an upper bound.
    EXPECT_LE(menu.games.count(), 7);
    menu.use_every_game();

    // The second Menu starts with the index the first one wrote, so equal counts show that the
    // links did not spoil it.
    Menu again(disk.files(), disk.paths);
    again.start();
    EXPECT_EQ(again.games.count(), menu.games.count()) << "the index written loads";
}

TEST(HostileRoot, AMetadataFolderCountsAsNoFileAndTheEditorReportsItCannotSave) {
    LauncherDrive disk;
    disk.make_folder("COLLECT/ODD/METADATA.INI");
    // With no readable METADATA.INI the title has to come from NAME.TXT, without its line end.
    disk.put("COLLECT/ODD/NAME.TXT", "Odd one\r\n");
    Menu menu(disk.files(), disk.paths);
    menu.start();
    ASSERT_EQ(menu.games.count(), 1);
    EXPECT_EQ(menu.title_of("ODD"), "Odd one");
    menu.use_every_game();

    EditorRig editor(disk.files(), "C:\\COLLECT\\ODD");
    EXPECT_EQ(editor.workspace.open_document(), LOAD_NEW);
    EXPECT_EQ(editor.workspace.save_document(), SAVE_FAILED)
        << "a folder in the way is no saved file";
    // The failed save must also leave the folder in place, not remove it to make room for the
    // file.
    EXPECT_TRUE(std::filesystem::is_directory(disk.host("COLLECT/ODD/METADATA.INI")));
}

TEST(HostileRoot, OfSixteenThousandAndOneFoldersTheFirstSixteenThousandAreKeptAndIndexed) {
    LauncherDrive disk;
    for (int i = 0; i < 16001; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "G%05d", i);
        // mkdir is called directly because its result can be checked, so a host that cannot hold
        // this many folders fails here and not in the counts below.
        ASSERT_EQ(::mkdir(disk.host(std::string("COLLECT/") + name).c_str(), 0755), 0);
    }
    Menu menu(disk.files(), disk.paths);
    menu.start();
    ASSERT_EQ(menu.games.count(), GameTable::MAX_GAMES);
    EXPECT_EQ(menu.visible.cursor.count, GameTable::MAX_GAMES);
    // 16001 folders less the 16000 the table takes leave one.
    EXPECT_EQ(menu.left_out, 1);
    EXPECT_TRUE(disk.has("ZALTO/ZALTO.IDX"));

    Menu again(disk.files(), disk.paths);
    GameScanner scanner(disk.files(), disk.paths);
    // Loads the index directly, because a normal start could scan the folders again and so hide an
    // index that does not load.
    ASSERT_TRUE(scanner.index_file().load_index(again.games));
    EXPECT_EQ(again.games.count(), GameTable::MAX_GAMES);
    // Steps of 997 compare 17 records, from 0 to 15952, and the next value, 16949, still fits in
    // 16 bits.
    for (int16_t i = 0; i < again.games.count(); i += 997)
        EXPECT_STREQ(again.games.record_at(i)->folder, menu.games.record_at(i)->folder);
}

// A full table where a quarter of the games have a description of 2000 characters
// holds far more text than forty pool blocks: the last game read keeps its texts,
// whether they came from its files or from the index.
TEST(HostileRoot, EveryGameOfAFullTableKeepsItsTextsAndTheLastOnePlays) {
    LauncherDrive disk;
    const std::string description(2000, 'd');
    for (int i = 0; i < GameTable::MAX_GAMES; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "G%05d", i);
        std::string ini = "NAME=Game " + std::to_string(i) + "\r\nGENRE=Genre " +
                          std::to_string(i) + "\r\nYEAR=1990\r\nRUN=GO" + std::to_string(i) +
                          ".EXE\r\n";
        // Every fourth game gives 4000 descriptions of 2000 characters, 8 million in all.
        if (i % 4 == 0) ini += "DESCRIPTION=" + description + "\r\n";
        disk.make_folder(std::string("COLLECT/") + name);
        disk.put(std::string("COLLECT/") + name + "/METADATA.INI", ini);
    }
    // The first pass finds no index and reads the folders; the second starts from the index that
    // the first one wrote.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "scanned" : "loaded from the index");
        Menu menu(disk.files(), disk.paths);
        menu.start();
        ASSERT_EQ(menu.games.count(), GameTable::MAX_GAMES);
        // Lost texts are counted and reported once, so that a general failure does not print
        // thousands of messages.
        int16_t missing = 0;
        for (int16_t i = 0; i < menu.games.count(); ++i) {
            const GameRecord& game = *menu.games.record_at(i);
            // Skips the G, so G00042 gives 42. The number comes from the folder and not from i,
            // since the table need not be in the order of creation.
            const int number = std::atoi(game.folder + 1);
            if (std::string(game_text(game, TEXT_GENRE)) != "Genre " + std::to_string(number) ||
                (number % 4 == 0 && std::strlen(game_text(game, TEXT_DESCRIPTION)) != 2000))
                ++missing;
        }
        EXPECT_EQ(missing, 0);
        const int16_t last = menu.games.find_folder("G15999");
        ASSERT_GE(last, 0);
        EXPECT_STREQ(game_text(*menu.games.record_at(last), TEXT_GENRE), "Genre 15999");
        disk.put("COLLECT/G15999/GO15999.EXE", "");  // a play needs its program in the folder
        ASSERT_EQ(menu.actions.play(last), PlayResult::LAUNCHED);
        // GO15999 has seven characters, within the eight of a DOS name, so the batch file can hold
        // it unshortened.
        EXPECT_NE(disk.get("ZALTO/ZALTORUN.BAT").find("GO15999.EXE"), std::string::npos);
    }
}

TEST(HostileRoot, NamesThatDosRefusesAreListedUnderNamesThatFindTheirFiles) {
    LauncherDrive disk;
    const std::vector<std::string> hosts = {
        "two words",
        "semi;colon",
        "plus+sign",
        "a=b",
        "x[1]",
        "star*",
        "what?",
        "back\\slash",
        "colon:name",
        "quote\"d",
        "lower",
        "MixedCase",
        "much too long for a dos name",
        "many.dots.in.it",
        "-dash",
        "caf\xC3\xA9",
        std::string(200, 'w'),
        "\x01\x02\x7F",
        "GAME.TOOLONG",
        "trailing dot.",
        " leading space",
    };
    // The title carries the index of the host name, so a game can be traced to its folder even
    // when it is listed under another name.
    for (size_t i = 0; i < hosts.size(); ++i) put_game(disk, hosts[i], "Game " + std::to_string(i));
    put_game(disk, ".hidden", "Hidden game");  // a hidden folder is no game
    Menu menu(disk.files(), disk.paths);
    menu.start();
    EXPECT_EQ(menu.games.count(), static_cast<int16_t>(hosts.size()));
    std::vector<bool> seen(hosts.size(), false);
    for (int16_t i = 0; i < menu.games.count(); ++i) {
        const GameRecord& game = *menu.games.record_at(i);
        // Twelve characters are the longest DOS name: eight, a dot and three.
        EXPECT_LE(std::strlen(game.folder), 12u);
        // The whole title is compared, because "Game 1" is also the start of "Game 10".
        for (size_t h = 0; h < hosts.size(); ++h)
            if (std::string(game.title) == "Game " + std::to_string(h)) seen[h] = true;
    }
    for (size_t h = 0; h < hosts.size(); ++h)
        EXPECT_TRUE(seen[h]) << "METADATA.INI of \"" << hosts[h] << "\" read";
    menu.use_every_game();
    // Playing needs GO.EXE to be found through the listed name, so this proves that the name leads
    // back to the right kind of folder.
    for (int16_t i = 0; i < menu.games.count(); ++i)
        EXPECT_EQ(menu.actions.play(i), PlayResult::LAUNCHED) << menu.games.record_at(i)->folder;
}
