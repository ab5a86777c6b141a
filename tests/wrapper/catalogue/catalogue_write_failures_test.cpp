// zalto import where the files cannot be written: the dry run tells of a read-only file
// or folder as the import does, a full disk is told once with the system's reason, and
// an index that cannot be saved after the writes is an error.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/FailingFileSystem.h"
#include "tests/support/FullTmpfs.h"
#include "tests/support/Unprivileged.h"
#include "tests/wrapper/catalogue/CatalogueFixture.h"
#include "wrapper/catalogue/CatalogueImport.h"
#include "wrapper/catalogue/CsvTable.h"

namespace {

using catalogue_fixture::Collection;
using catalogue_fixture::Snapshot;

const std::string DENIED = std::strerror(EACCES);

TEST(CatalogueWriteFailuresTest, ADryRunRefusesAReadOnlyFileAsTheImportDoes) {
    Collection disk;
    disk.game("ROCKET", "NAME=Rocket\r\n");
    disk.game("MAZE", "NAME=Maze\r\n");
    chmod(disk.at("COLLECT/ROCKET/METADATA.INI").c_str(), 0444);
    disk.put("in.csv", "folder,genre\r\nROCKET,Racing\r\nMAZE,Puzzle\r\n");
    const std::string expected = "ROCKET: refused, METADATA.INI could not be written: " + DENIED +
                                 " (line 2)\nMAZE: GENRE\n"
                                 "1 changed, 0 unchanged, 0 not found, 1 refused\n";
    Snapshot before = disk.snapshot();
    ProgramRun dry = disk.zalto("import", {"--dry-run", "in.csv"});
    EXPECT_EQ(dry.status, 1);
    EXPECT_EQ(dry.out, expected + "Nothing was written.\n");
    EXPECT_EQ(disk.snapshot(), before);
    ProgramRun real = disk.zalto("import", {"in.csv"});
    EXPECT_EQ(real.status, 1);
    EXPECT_EQ(real.out, expected);
    EXPECT_EQ(disk.get("COLLECT/ROCKET/METADATA.INI"), "NAME=Rocket\r\n");
    EXPECT_EQ(disk.get("COLLECT/MAZE/METADATA.INI"), "NAME=Maze\r\nGENRE=Puzzle\r\n");
}

TEST(CatalogueWriteFailuresTest, ADryRunRefusesAReadOnlyFolderAsTheImportDoes) {
    Collection disk;
    disk.game("ROCKET", "NAME=Rocket\r\n");
    disk.put("in.csv", "folder,genre\r\nROCKET,Racing\r\n");
    const std::string failures = run_unprivileged(disk.root(), [&](Checks& check) {
        chmod(disk.at("COLLECT/ROCKET").c_str(), 0555);
        const std::string expected =
            "ROCKET: refused, METADATA.INI could not be written: " + DENIED +
            " (line 2)\n0 changed, 0 unchanged, 0 not found, 1 refused\n";
        ProgramRun dry = disk.zalto("import", {"--dry-run", "in.csv"});
        check(dry.status == 1 && dry.out == expected + "Nothing was written.\n",
              "dry run: " + dry.out + dry.err);
        ProgramRun real = disk.zalto("import", {"in.csv"});
        check(real.status == 1 && real.out == expected, "import: " + real.out + real.err);
        check(disk.get("COLLECT/ROCKET/METADATA.INI") == "NAME=Rocket\r\n", "file kept");
        chmod(disk.at("COLLECT/ROCKET").c_str(), 0755);
    });
    if (failures == NO_PLAIN_USER) GTEST_SKIP() << failures;
    EXPECT_EQ(failures, "");
}

TEST(CatalogueWriteFailuresTest, AFullDriveIsToldOnceWithTheSystemsReason) {
    HostDrive dir;
    dir.make_folder("c");
    // Drive C: on a small tmpfs, filled to the last byte.
    FullTmpfs drive(dir.host("c"), "256k", "filler");
    if (!drive.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    std::string csv = "folder,genre\r\n";
    for (int i = 1; i <= 30; ++i) {
        const std::string game = "GAME" + std::to_string(i);
        dir.put("c/COLLECT/" + game + "/METADATA.INI", "NAME=" + game + "\r\n");
        csv += game + ",Racing\r\n";
    }
    dir.make_folder("c/ZALTO");
    dir.put("in.csv", csv);
    drive.fill();
    ProgramRun run =
        run_program(ZALTO_WRAPPER_PATH, {"import", "--root", dir.host("c"), "in.csv"}, dir.root(),
                    {{"LANG", "C.UTF-8"}, {"XDG_CONFIG_HOME", dir.host("no-settings")}});
    const std::string full = std::strerror(ENOSPC);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "GAME1: refused, METADATA.INI could not be written: " + full +
                           " (line 2)\n"
                           "and 29 more games: refused, METADATA.INI could not be written: " +
                           full + "\n0 changed, 0 unchanged, 0 not found, 30 refused\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(dir.get("c/COLLECT/GAME30/METADATA.INI"), "NAME=GAME30\r\n");
    EXPECT_FALSE(dir.has("c/COLLECT/GAME30/METADATA.$$$"));
}

TEST(CatalogueWriteFailuresTest, GamesThatAFullDiskCannotTakeAreToldOncePerReason) {
    Collection disk;
    std::string csv = "folder,genre\r\n";
    for (int i = 1; i <= 5; ++i) {
        const std::string game = "GAME" + std::to_string(i);
        disk.game(game, ("NAME=" + game + "\r\n").c_str());
        csv += game + ",Racing\r\n";
    }
    disk.game("LOCKED", "NAME=Locked\r\n");
    chmod(disk.at("COLLECT/LOCKED/METADATA.INI").c_str(), 0444);
    csv += "LOCKED,Racing\r\n";
    std::vector<CsvRow> rows;
    CsvError error;
    ASSERT_TRUE(parse_csv(csv, rows, error));
    std::unique_ptr<HostFileSystem> files = disk.files();
    FailingFileSystem full(*files);
    full.disk_space = 0;
    const LauncherPaths paths = Collection::paths();
    GameHostFolders hosts(disk.drives(), paths);
    ImportOutcome outcome;
    ASSERT_TRUE(import_catalogue(rows, full, paths, hosts, false, outcome, error));
    const std::string no_space = std::strerror(ENOSPC);
    EXPECT_EQ(outcome.lines,
              (std::vector<std::string>{
                  "GAME1: refused, METADATA.INI could not be written: " + no_space + " (line 2)",
                  "LOCKED: refused, METADATA.INI could not be written: " + DENIED + " (line 7)",
                  "and 4 more games: refused, METADATA.INI could not be written: " + no_space}));
    EXPECT_EQ(outcome.summary(), "0 changed, 0 unchanged, 0 not found, 6 refused");
    EXPECT_EQ(outcome.exit_status(), 1);
    EXPECT_EQ(disk.get("COLLECT/GAME5/METADATA.INI"), "NAME=GAME5\r\n");
}

TEST(CatalogueWriteFailuresTest, AnIndexThatCannotBeSavedAfterTheWritesIsAnError) {
    Collection disk;
    disk.game("ROCKET", "NAME=Rocket\r\n");
    disk.put("in.csv", "folder,genre\r\nROCKET,Racing\r\n");
    ASSERT_EQ(disk.zalto("export", {"out.csv"}).status, 0);
    const std::string index = disk.get("ZALTO/ZALTO.IDX");
    ASSERT_NE(index, "");
    // Where the new index would be written first.
    disk.put("ZALTO/ZALTOIDX.$$$/x", "");
    ProgramRun run = disk.zalto("import", {"in.csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "ROCKET: GENRE\n1 changed, 0 unchanged, 0 not found, 0 refused\n");
    EXPECT_EQ(run.err,
              "zalto: C:\\ZALTO\\ZALTO.IDX could not be saved: the menu shows the games as they "
              "were until it scans them again\n");
    EXPECT_EQ(disk.get("COLLECT/ROCKET/METADATA.INI"), "NAME=Rocket\r\nGENRE=Racing\r\n");
    EXPECT_EQ(disk.get("ZALTO/ZALTO.IDX"), index);
}

}  // namespace
