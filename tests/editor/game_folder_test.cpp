// The game folder on a real host folder: existence, METADATA.INI size limits, NAME.TXT
// and the program list.
#include <gtest/gtest.h>

#include <vector>

#include "editor/EditWorkspace.h"
#include "editor/GameFolder.h"
#include "tests/support/FailingFileSystem.h"
#include "tests/support/HostDrive.h"

namespace {
// The buffer starts full of 'x', so a read that forgets the terminating zero shows up as extra
// text.
struct GameFolderFiles : ::testing::Test {
    void SetUp() override { drive.make_folder("ROCKET"); }
    // The file system is a parameter so that a test can read the same folder through one that
    // fails.
    LoadResult read(FileSystem& fs) {
        GameFolder folder(&fs, "C:\\ROCKET");
        return folder.read_metadata(buffer.data(), METADATA_BUFFER_SIZE);
    }
    HostDrive drive;
    std::vector<char> buffer = std::vector<char>(METADATA_BUFFER_SIZE, 'x');
};
}  // namespace

// A file is not a folder, and a pattern is not a name: C:\RO* and C:\ROCKE? would both match
// ROCKET in a search but must not count as existing.
TEST_F(GameFolderFiles, OnlyAnExistingDirectoryIsAGameFolder) {
    drive.put("ROCKET/ROCKET.EXE", "MZ");
    struct Case {
        const char* path;
        bool exists;
    } cases[] = {
        {"C:\\ROCKET", true}, {"C:\\ROCKET\\ROCKET.EXE", false},
        {"C:\\NOPE", false},  {"C:\\ROCKET\\NOPE", false},
        {"C:\\RO*", false},   {"C:\\ROCKE?", false},
    };
    for (const Case& c : cases) {
        GameFolder folder(&drive.files(), c.path);
        EXPECT_EQ(folder.folder_exists(), c.exists) << c.path;
    }
}

TEST_F(GameFolderFiles, FolderFilePathAppendsTheSuffix) {
    GameFolder folder(&drive.files(), "C:\\ROCKET");
    char path[FOLDER_FILE_PATH_SIZE];
    EXPECT_STREQ(folder.folder_file_path(path, "\\METADATA.$$$"), "C:\\ROCKET\\METADATA.$$$");
}

// The cases share one buffer, so the comparison as a C string also proves the end mark: the empty
// file has to give "" over the leftover 'x' bytes.
TEST_F(GameFolderFiles, MetadataOfUpTo8191BytesLoads) {
    struct Case {
        size_t size;
        LoadResult result;
    } cases[] = {
        {0, LOAD_OK}, {100, LOAD_OK}, {8191, LOAD_OK}, {8192, LOAD_TOO_BIG}, {9000, LOAD_TOO_BIG}};
    for (const Case& c : cases) {
        drive.put("ROCKET/METADATA.INI", std::string(c.size, 'a'));
        EXPECT_EQ(read(drive.files()), c.result) << c.size;
        if (c.result == LOAD_OK) {
            EXPECT_EQ(std::string(buffer.data()), std::string(c.size, 'a')) << c.size;
        }
    }
}

// The two results must stay apart: a missing file starts a new document, while an unreadable one
// stops the editor, which might otherwise replace a file it never saw.
TEST_F(GameFolderFiles, MissingMetadataIsNewAndAFailedReadIsAnError) {
    EXPECT_EQ(read(drive.files()), LOAD_NEW);
    drive.put("ROCKET/METADATA.INI", "NAME=A\r\n");
    FailingFileSystem failing(drive.files());
    failing.fail_reads = true;
    EXPECT_EQ(read(failing), LOAD_READ_ERROR);
}

TEST_F(GameFolderFiles, NameFileIsReadWhenPresent) {
    GameFolder folder(&drive.files(), "C:\\ROCKET");
    char text[NAME_FILE_SIZE];
    EXPECT_EQ(folder.read_name_file(text, NAME_FILE_SIZE), -1);
    drive.put("ROCKET/NAME.TXT", "Rocket Race\r\n");
    // The count is in bytes and includes the line end: 11 characters plus CR and LF make 13. An
    // absent file gives -1, which differs from an empty one.
    EXPECT_EQ(folder.read_name_file(text, NAME_FILE_SIZE), 13);
    EXPECT_STREQ(text, "Rocket Race\r\n");
}

TEST_F(GameFolderFiles, ProgramListHoldsOrdinaryProgramFilesOnly) {
    for (const char* name : {"ROCKET.EXE", "GO.BAT", "A.COM", "README.TXT", "EXE", ".SECRET.EXE"})
        drive.put(std::string("ROCKET/") + name, "x");
    // A folder with a program's extension must be left out, like the bare name EXE and the name
    // that starts with a dot.
    drive.make_folder("ROCKET/TOOLS.EXE");
    GameFolder folder(&drive.files(), "C:\\ROCKET");
    ExecutableList list;
    // An entry from earlier use shows that listing empties the list first; otherwise the count
    // would be 4.
    list.add_executable("STALE.EXE");
    folder.list_executables(list);
    ASSERT_EQ(list.count, 3);
    // The names come back sorted, although the files were made in another order.
    EXPECT_STREQ(list.name(0), "A.COM");
    EXPECT_STREQ(list.name(1), "GO.BAT");
    EXPECT_STREQ(list.name(2), "ROCKET.EXE");
}
