/*
 * Builds real files and folders on the Linux host and checks how HostFileSystem shows them to a
 * caller that asks with DOS paths, masks and wildcards. A test lays out entries through the
 * fixture's drive, opens a HostFileSystem on that drive's table, then calls find, exists, for_each
 * or long_name and compares the DOS view with what was put on disk. Several tests keep one
 * HostFileSystem open while the disk changes beneath it, so the order of disk changes and lookups
 * is part of what they check. Listings reach the tests through visitors, which collect entries or
 * stop the walk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "foundation/linux/files/DosNames.h"
#include "tests/foundation/HostTempTree.h"

namespace {

// Adds a sorted listing to the shared fixture, so that a test can compare a whole folder with a
// literal list of names.
class HostLookup : public HostTempTree {
protected:
    // Opens a new HostFileSystem on each call, so two listings in one test share no state held in
    // such an object. The result of for_each is dropped, so a pattern without a match shows up as
    // an empty list.
    std::vector<std::string> list(const char* pattern, uint16_t mask) {
        HostFileSystem fs(drive.drives());
        NameList names;
        fs.for_each(pattern, mask, names);
        // A host folder returns its entries in no fixed order; without the sort the comparisons
        // with literal lists would depend on the host's file system.
        std::sort(names.names.begin(), names.names.end());
        return names.names;
    }
    using Names = std::vector<std::string>;
};

// Counts its calls and refuses to go on after the first, which tells a walk that was stopped from
// one that found nothing.
class StopAtFirst final : public DirVisitor {
public:
    // The comma operator counts first and then yields false, the answer that ends the walk.
    bool visit(const DirEntry&) override { return ++calls, false; }
    int calls = 0;
};

// The same DOS path must reach rocket/metadata.ini and DOOM/METADATA.INI, although the host tells
// upper case from lower. One path has no drive letter and still resolves to the C: tree.
TEST_F(HostLookup, FindsNamesWhateverTheirCaseOnTheHost) {
    drive.make_folder("Collect");
    drive.make_folder("Collect/rocket");
    drive.put("Collect/rocket/metadata.ini", "NAME=Rocket");
    drive.make_folder("Collect/DOOM");
    drive.put("Collect/DOOM/METADATA.INI", "NAME=Doom");
    HostFileSystem fs(drive.drives());
    const char* const paths[] = {"C:\\COLLECT\\ROCKET\\METADATA.INI",
                                 "c:/collect/Rocket/Metadata.Ini", "\\COLLECT\\DOOM\\METADATA.INI",
                                 "C:\\collect\\doom\\metadata.ini"};
    for (const char* path : paths) {
        DirEntry entry;
        ASSERT_TRUE(fs.find(path, 0, entry)) << path;
        // The entry carries the upper-case DOS name, not the spelling on the host or in the path
        // asked for.
        EXPECT_STREQ(entry.name, "METADATA.INI") << path;
        EXPECT_TRUE(fs.exists(path)) << path;
    }
    char text[32];
    // The count is the 11 characters of NAME=Rocket, without the terminator.
    EXPECT_EQ(read_text_file(fs, "C:\\COLLECT\\ROCKET\\METADATA.INI", text, sizeof text), 11);
    EXPECT_STREQ(text, "NAME=Rocket");
    DirEntry entry;
    EXPECT_FALSE(fs.find("C:\\COLLECT\\ROCKET\\NAME.TXT", 0, entry));
    EXPECT_FALSE(fs.find("E:\\COLLECT", dos_attr::DIRECTORY, entry));
    // Climbing above the root fails instead of stopping there; had the extra step been ignored,
    // this path would have found the Collect folder.
    EXPECT_FALSE(fs.exists("C:\\..\\COLLECT"));
}

// Dots, doubled separators and forward slashes are resolved before the lookup, so MENU\..\GAMES
// ends in GAMES.
TEST_F(HostLookup, PathsMayUseEitherSlashDotsAndTheCurrentFolder) {
    drive.make_folder("MENU");
    drive.make_folder("GAMES");
    drive.put("GAMES/ZALTO.IDX", "x");
    HostFileSystem fs(drive.drives());
    const char* const paths[] = {"C:\\MENU\\..\\GAMES\\ZALTO.IDX", "C:/GAMES/./ZALTO.IDX",
                                 "C:\\GAMES\\\\ZALTO.IDX", "/MENU/../GAMES/zalto.idx"};
    for (const char* path : paths) EXPECT_TRUE(fs.exists(path)) << path;
    // The first dot pair returns to the root and the second would leave it, so the path fails even
    // though GAMES\ZALTO.IDX exists there.
    EXPECT_FALSE(fs.exists("C:\\GAMES\\..\\..\\GAMES\\ZALTO.IDX"));
}

// The dot entries appear in a subfolder and only when the mask asks for folders; the root has
// none, as in DOS. In the sorted lists they come first because the dot sorts before letters.
TEST_F(HostLookup, ListsWithWildcardsAndDotsBelowTheTopOnly) {
    drive.make_folder("GAME");
    drive.put("GAME/RUN.EXE", "");
    drive.put("GAME/setup.exe", "");
    drive.put("GAME/readme.txt", "");
    drive.put("TOP.TXT", "");
    EXPECT_EQ(list("C:\\GAME\\*.*", 0), (Names{"README.TXT", "RUN.EXE", "SETUP.EXE"}));
    EXPECT_EQ(list("C:\\GAME\\*.EXE", 0), (Names{"RUN.EXE", "SETUP.EXE"}));
    EXPECT_EQ(list("C:\\GAME\\S?TUP.*", 0), (Names{"SETUP.EXE"}));
    EXPECT_EQ(list("C:\\GAME\\*.*", dos_attr::DIRECTORY),
              (Names{".", "..", "README.TXT", "RUN.EXE", "SETUP.EXE"}));
    EXPECT_EQ(list("C:\\*.*", dos_attr::DIRECTORY), (Names{"GAME", "TOP.TXT"}));
}

// Plain files are listed under any mask here, and each bit adds one kind of entry. A leading dot
// on the host becomes the hidden attribute and is dropped from the name, and a pipe counts as a
// system entry.
TEST_F(HostLookup, MaskAddsFoldersHiddenAndSystemEntries) {
    drive.make_folder("DIR");
    drive.put("FILE.TXT", "");
    drive.put(".hidden", "");
    drive.make_folder(".cache");
    ASSERT_EQ(::mkfifo(drive.host("PIPE").c_str(), 0644), 0);
    using namespace dos_attr;
    const struct {
        uint16_t mask;
        Names expected;
    } cases[] = {
        {0, {"FILE.TXT"}},
        {DIRECTORY, {"DIR", "FILE.TXT"}},
        {HIDDEN, {"FILE.TXT", "HIDDEN"}},
        {SYSTEM, {"FILE.TXT", "PIPE"}},
        {DIRECTORY | HIDDEN | SYSTEM, {"CACHE", "DIR", "FILE.TXT", "HIDDEN", "PIPE"}},
    };
    // An entry with two special attributes needs both bits: CACHE is missing under DIRECTORY alone
    // and under HIDDEN alone, and appears once the mask holds both.
    for (const auto& c : cases) EXPECT_EQ(list("C:\\*.*", c.mask), c.expected) << "mask " << c.mask;
    HostFileSystem fs(drive.drives());
    DirEntry entry;
    EXPECT_FALSE(fs.find("C:\\DIR", 0, entry));
    EXPECT_FALSE(fs.find("C:\\HIDDEN", 0, entry));
    // exists takes no mask, so it reports a folder that find with mask 0 has just passed over.
    EXPECT_TRUE(fs.exists("C:\\DIR"));
    ASSERT_TRUE(fs.find("C:\\HIDDEN", HIDDEN, entry));
    EXPECT_EQ(entry.attributes, HIDDEN | ARCHIVE);
    ASSERT_TRUE(fs.find("C:\\CACHE", HIDDEN | DIRECTORY, entry));
    EXPECT_EQ(entry.attributes, HIDDEN | DIRECTORY);
    // Opening a pipe for reading normally blocks until a writer comes, so the refusal also keeps a
    // caller from hanging.
    EXPECT_EQ(fs.open_read("C:\\PIPE"), -1);
}

// A nonzero result means that nothing matched or the folder is missing, and the visitor is then
// not called. A walk cut short by its visitor still returns 0, because it did find something.
TEST_F(HostLookup, VisitorSeesNothingForNoMatchAndStopsWhenAsked) {
    drive.put("A.TXT", "");
    drive.put("B.TXT", "");
    HostFileSystem fs(drive.drives());
    StopAtFirst visitor;
    EXPECT_NE(fs.for_each("C:\\*.EXE", dos_attr::DIRECTORY, visitor), 0);
    EXPECT_NE(fs.for_each("C:\\NOWHERE\\*.*", dos_attr::DIRECTORY, visitor), 0);
    EXPECT_EQ(visitor.calls, 0);
    EXPECT_EQ(fs.for_each("C:\\*.TXT", 0, visitor), 0);
    EXPECT_EQ(visitor.calls, 1);
}

// DOS dates cover 1980 to 2107 and sizes 32 bits; values outside that range are pinned to the
// nearest end instead of wrapping round.
TEST_F(HostLookup, EntriesCarryAttributesClampedDatesAndSizes) {
    drive.put("OLD.TXT", "12345");
    drive.put("FUTURE.TXT", "");
    drive.put("LOCKED.TXT", "");
    drive.set_time("OLD.TXT", 0);              // 1970
    drive.set_time("FUTURE.TXT", 4481049600);  // 2112
    drive.set_mode("LOCKED.TXT", 0444);
    HostFileSystem fs(drive.drives());
    DirEntry entry;
    ASSERT_TRUE(fs.find("C:\\OLD.TXT", 0, entry));
    // 33 is 1 January 1980: year offset 0, month 1 shifted left by 5 gives 32, plus day 1. The
    // time is pinned to midnight along with it.
    EXPECT_EQ(entry.date, 33);
    EXPECT_EQ(entry.time, 0);
    EXPECT_EQ(entry.size, 5u);
    EXPECT_EQ(entry.attributes, dos_attr::ARCHIVE);
    ASSERT_TRUE(fs.find("C:\\FUTURE.TXT", 0, entry));
    // The year field has 7 bits, so 1980 + 127 = 2107 is the last year, and 2112 becomes 31
    // December 2107.
    EXPECT_EQ(entry.date, (127 << 9) | (12 << 5) | 31);
    ASSERT_TRUE(fs.find("C:\\LOCKED.TXT", 0, entry));
    EXPECT_EQ(entry.attributes, dos_attr::ARCHIVE | dos_attr::READ_ONLY);
    // Clearing lifts the read-only state taken from mode 0444, while the archive bit stays on the
    // file.
    EXPECT_EQ(fs.clear_attributes("C:\\LOCKED.TXT"), 0);
    ASSERT_TRUE(fs.find("C:\\LOCKED.TXT", 0, entry));
    EXPECT_EQ(entry.attributes, dos_attr::ARCHIVE);
    EXPECT_NE(fs.clear_attributes("C:\\MISSING.TXT"), 0);
    drive.put("HUGE.DAT", "");
    ASSERT_EQ(::truncate(drive.host("HUGE.DAT").c_str(), 5LL << 30), 0);  // sparse: no disk used
    ASSERT_TRUE(fs.find("C:\\HUGE.DAT", 0, entry));
    // 5 GiB does not fit in 32 bits; plain truncation would have reported 1 GiB.
    EXPECT_EQ(entry.size, 0xFFFFFFFFu);
}

// mktime reads the fields as local time and works out daylight saving itself because tm_isdst is
// -1, so the expected values hold in whatever time zone the test runs.
TEST_F(HostLookup, DatesAreTheLocalTimeOfTheLastWrite) {
    drive.put("NOW.TXT", "");
    struct tm when = {};
    when.tm_year = 2024 - 1900, when.tm_mon = 2, when.tm_mday = 15;
    when.tm_hour = 13, when.tm_min = 45, when.tm_sec = 31, when.tm_isdst = -1;
    drive.set_time("NOW.TXT", ::mktime(&when));
    HostFileSystem fs(drive.drives());
    DirEntry entry;
    ASSERT_TRUE(fs.find("C:\\NOW.TXT", 0, entry));
    // The year is stored as 2024 - 1980 = 44, and tm_mon counts from 0, so its 2 is month 3.
    EXPECT_EQ(entry.date, (44 << 9) | (3 << 5) | 15);
    // DOS keeps seconds in steps of two, so 31 becomes 15 and the odd second is lost.
    EXPECT_EQ(entry.time, (13 << 11) | (45 << 5) | 15);
}

// A program may keep an alias for later, so the alias must not depend on which neighbours exist.
// Commander Keen 1 is added because it sorts before Commander Keen 4 and would shift any numbering
// by position.
TEST_F(HostLookup, LongNamesGetAliasesThatStayWhenSiblingsComeAndGo) {
    drive.make_folder("Commander Keen 4");
    drive.put("Commander Keen 4/METADATA.INI", "NAME=Keen");
    // These two differ only in case and compete for one DOS name, yet both must be listed, which
    // the count of 3 checks.
    drive.make_folder("rocket");
    drive.make_folder("ROCKET");
    const Names before = list("C:\\*.*", dos_attr::DIRECTORY);
    ASSERT_EQ(before.size(), 3u);
    const std::string keen = dos_names::alias_name(dos_names::alias_stem("Commander Keen 4"), 1);
    EXPECT_NE(std::find(before.begin(), before.end(), keen), before.end());
    drive.make_folder("Commander Keen 5");
    drive.make_folder("Commander Keen 1");
    // Created after the new siblings, so the old alias has to resolve in an object that has not
    // seen the earlier folder state.
    HostFileSystem fs(drive.drives());
    DirEntry entry;
    ASSERT_TRUE(fs.find(("C:\\" + keen + "\\METADATA.INI").c_str(), 0, entry));
    char text[16];
    EXPECT_EQ(read_text_file(fs, ("C:\\" + keen + "\\metadata.ini").c_str(), text, sizeof text), 9);
    EXPECT_STREQ(text, "NAME=Keen");
    const Names after = list("C:\\*.*", dos_attr::DIRECTORY);
    for (const std::string& name : before)
        EXPECT_NE(std::find(after.begin(), after.end(), name), after.end()) << name;
    EXPECT_EQ(after.size(), 5u);
    // Each name a listing gives out must also work as a path, including the aliases and the twins'
    // names.
    for (const std::string& name : after)
        EXPECT_TRUE(fs.find(("C:\\" + name).c_str(), dos_attr::DIRECTORY, entry)) << name;
}

// long_name leads from a DOS path back to the host's spelling, converted from UTF-8 to code page
// 437: the two bytes C3 89 become the single byte 90.
TEST_F(HostLookup, LongNameIsTheHostNameInCodePage437CutToTheRoom) {
    drive.make_folder("Tom & Jerry's Game");
    drive.make_folder("\xc3\x89lan Vital");
    drive.make_folder("rocket");
    drive.put("rocket/Read Me.txt", "");
    drive.make_folder("BARE");
    HostFileSystem fs(drive.drives());
    const std::string tom =
        "C:\\" + dos_names::alias_name(dos_names::alias_stem("Tom & Jerry's Game"), 1);
    const std::string elan =
        "C:\\" + dos_names::alias_name(dos_names::alias_stem("\xc3\x89lan Vital"), 1);
    const std::string readme =
        "C:\\ROCKET\\" + dos_names::alias_name(dos_names::alias_stem("Read Me.txt"), 1);
    // One call: the DOS path, the room in the buffer including the terminator, the expected
    // result, and the text that must be in the buffer afterwards.
    struct Case {
        std::string path;
        int16_t size;
        bool found;
        std::string name;
    };
    // Room 4 holds Tom and the terminator, and room 1 just the terminator, which still counts as
    // success. Room 0 cannot hold even that and fails. A wildcard is not expanded, though BAR?
    // would match BARE, and the root has no name to give.
    const Case cases[] = {
        {tom, 64, true, "Tom & Jerry's Game"},
        {tom, 4, true, "Tom"},
        {tom, 1, true, ""},
        {elan, 64, true, "\x90lan Vital"},
        {"c:\\Rocket", 64, true, "rocket"},
        {readme, 64, true, "Read Me.txt"},
        {"C:\\BARE", 64, true, "BARE"},
        {"C:\\MISSING", 64, false, "untouched"},
        {"C:\\BAR?", 64, false, "untouched"},
        {tom, 0, false, "untouched"},
        {"C:\\", 64, false, "untouched"},
    };
    for (const Case& c : cases) {
        // The buffer starts with a known text, which shows that a failed call leaves it alone.
        char out[64] = "untouched";
        EXPECT_EQ(fs.long_name(c.path.c_str(), out, c.size), c.found) << c.path << " " << c.size;
        EXPECT_EQ(std::string(out), c.name) << c.path << " " << c.size;
    }
}

// The misses and hits alternate on one open HostFileSystem, so an answer remembered from before a
// create, rename or delete would fail here.
TEST_F(HostLookup, NoticesChangesMadeByOtherProgramsAtOnce) {
    drive.make_folder("GAMES");
    HostFileSystem fs(drive.drives());
    DirEntry entry;
    EXPECT_FALSE(fs.find("C:\\GAMES\\NEW.TXT", 0, entry));
    drive.put("GAMES/new.txt", "1");
    EXPECT_TRUE(fs.find("C:\\GAMES\\NEW.TXT", 0, entry));
    const std::string from = drive.host("GAMES/new.txt"), to = drive.host("GAMES/other.txt");
    ASSERT_EQ(::rename(from.c_str(), to.c_str()), 0);
    EXPECT_FALSE(fs.find("C:\\GAMES\\NEW.TXT", 0, entry));
    EXPECT_TRUE(fs.find("C:\\GAMES\\OTHER.TXT", 0, entry));
    drive.remove("GAMES/other.txt");
    EXPECT_FALSE(fs.find("C:\\GAMES\\OTHER.TXT", 0, entry));
}

// While it is alone, .rocket answers to ROCKET. A visible file of that name then takes it over,
// even though the hidden one was there first and had already been looked up.
TEST_F(HostLookup, AVisibleEntryMadeBesideAHiddenTwinTakesItsName) {
    drive.put(".rocket", "hidden");
    HostFileSystem fs(drive.drives());
    DirEntry entry;
    ASSERT_TRUE(fs.find("C:\\ROCKET", dos_attr::HIDDEN, entry));
    EXPECT_EQ(entry.attributes & dos_attr::HIDDEN, dos_attr::HIDDEN);
    EXPECT_FALSE(fs.find("C:\\ROCKET", 0, entry));
    drive.put("rocket", "visible");
    ASSERT_TRUE(fs.find("C:\\ROCKET", 0, entry));
    EXPECT_EQ(entry.attributes, dos_attr::ARCHIVE);
    char text[16];
    // The length tells the files apart: the visible one holds 7 characters, the hidden one 6.
    EXPECT_EQ(read_text_file(fs, "C:\\ROCKET", text, sizeof text), 7);
}

// Comparing just the folder's modification time would miss this rename, because the time is set
// back to the same second afterwards.
TEST_F(HostLookup, NoticesAChangeEvenWhenTheFolderTimeIsPutBack) {
    drive.make_folder("GAMES");
    drive.put("GAMES/a.txt", "");
    // Set after the file is created, since adding an entry changes the folder's modification time.
    drive.set_time("GAMES", 1000000000);
    HostFileSystem fs(drive.drives());
    DirEntry entry;
    EXPECT_TRUE(fs.find("C:\\GAMES\\A.TXT", 0, entry));
    EXPECT_FALSE(fs.find("C:\\GAMES\\B.TXT", 0, entry));
    ASSERT_EQ(::rename(drive.host("GAMES/a.txt").c_str(), drive.host("GAMES/b.txt").c_str()), 0);
    drive.set_time("GAMES", 1000000000);
    EXPECT_FALSE(fs.find("C:\\GAMES\\A.TXT", 0, entry));
    EXPECT_TRUE(fs.find("C:\\GAMES\\B.TXT", 0, entry));
}

// Eight characters, a dot and three more make 12, so index 12 must hold the terminator.
// 12345678.123 fills the name exactly, and the other file has to be shortened.
TEST_F(HostLookup, NamesAreAtMostTwelveCharactersAndTerminated) {
    drive.put("a very long file name with spaces.extension", "");
    drive.put("12345678.123", "");
    HostFileSystem fs(drive.drives());
    NameList names;
    ASSERT_EQ(fs.for_each("C:\\*.*", 0, names), 0);
    ASSERT_EQ(names.entries.size(), 2u);
    for (const DirEntry& e : names.entries) {
        EXPECT_EQ(e.name[12], '\0');
        EXPECT_LE(std::strlen(e.name), 12u);
        EXPECT_TRUE(dos_names::is_short_name(e.name, std::strlen(e.name))) << e.name;
    }
}

}  // namespace
