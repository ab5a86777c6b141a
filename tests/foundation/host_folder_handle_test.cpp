// Lookups below a folder handle give what the same lookups by whole path give, for
// every way a game folder may spell its files: upper or lower case, mixed case, hidden,
// a folder in a file's place, a folder seen through an alias, a file that is missing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "foundation/linux/files/DosNames.h"
#include "foundation/linux/files/HostFileSystem.h"
#include "tests/foundation/HostTempTree.h"

namespace {

class HostFolderHandle : public HostTempTree {
protected:
    // The listing of the root, as the folder scan makes it before it looks inside.
    static void list_root(HostFileSystem& fs) {
        NameList names;
        fs.for_each("\\COLLECT\\*.*", dos_attr::DIRECTORY | KINDS_ONLY, names);
    }
};

struct LayoutCase {
    const char* host_folder;  // below COLLECT
    const char* host_file;    // inside it, "" for none
    bool file_is_folder;
    const char* dos_name;  // relative DOS name looked up
};

TEST_F(HostFolderHandle, FindsAndOpensWhatTheWholePathFinds) {
    const LayoutCase cases[] = {
        {"ROCKET", "METADATA.INI", false, "ROCKET\\METADATA.INI"},
        {"doom", "metadata.ini", false, "DOOM\\METADATA.INI"},
        {"Keen", "MetaData.Ini", false, "KEEN\\METADATA.INI"},
        {"HIDE", ".METADATA.INI", false, "HIDE\\METADATA.INI"},
        {"ODD", "METADATA.INI", true, "ODD\\METADATA.INI"},
        {"EMPTY", "", false, "EMPTY\\METADATA.INI"},
        {"TWINS", "metadata.ini", false, "TWINS\\METADATA.INI"},
        {"Commander Keen", "METADATA.INI", false, nullptr},
        {"LOWER", "name.txt", false, "LOWER\\name.txt"},
    };
    drive.make_folder("COLLECT");
    for (const LayoutCase& c : cases) {
        drive.make_folder(std::string("COLLECT/") + c.host_folder);
        const std::string file = std::string("COLLECT/") + c.host_folder + "/" + c.host_file;
        if (c.file_is_folder)
            drive.make_folder(file);
        else if (c.host_file[0] != '\0')
            drive.put(file, std::string("NAME=") + c.host_folder);
    }
    drive.put("COLLECT/TWINS/Metadata.ini", "NAME=the loser of the twins");
    HostFileSystem fs(drive.drives());
    list_root(fs);
    const int16_t root = fs.open_folder("\\COLLECT");
    ASSERT_GE(root, 0);
    for (const LayoutCase& c : cases) {
        std::string relative;
        if (c.dos_name != nullptr) {
            relative = c.dos_name;
        } else {
            NameList names;
            fs.for_each("\\COLLECT\\*.*", dos_attr::DIRECTORY, names);
            for (const std::string& name : names.names)
                if (name.find('~') != std::string::npos) relative = name + "\\METADATA.INI";
            ASSERT_FALSE(relative.empty()) << "no alias listed";
        }
        SCOPED_TRACE(relative);
        const std::string whole = "\\COLLECT\\" + relative;
        for (uint16_t mask : {uint16_t{0}, uint16_t{dos_attr::HIDDEN | dos_attr::SYSTEM}}) {
            DirEntry by_path, by_handle;
            const bool found = fs.find(whole.c_str(), mask, by_path);
            ASSERT_EQ(fs.find_in(root, relative.c_str(), mask, by_handle), found)
                << "mask " << mask;
            if (!found) continue;
            EXPECT_STREQ(by_handle.name, by_path.name);
            EXPECT_EQ(by_handle.attributes, by_path.attributes);
            EXPECT_EQ(by_handle.date, by_path.date);
            EXPECT_EQ(by_handle.time, by_path.time);
            EXPECT_EQ(by_handle.size, by_path.size);
        }
        char by_path_text[64] = {}, by_handle_text[64] = {};
        const int16_t path_got =
            read_text_file(fs, whole.c_str(), by_path_text, sizeof by_path_text);
        DirEntry stamp;
        const int16_t handle = fs.open_read_in(root, relative.c_str(), stamp);
        ASSERT_EQ(handle >= 0, path_got >= 0);
        if (handle < 0) continue;
        const int16_t got = fs.read(handle, by_handle_text, sizeof by_handle_text - 1);
        EXPECT_TRUE(fs.close(handle));
        EXPECT_EQ(got, path_got);
        EXPECT_STREQ(by_handle_text, by_path_text);
        DirEntry expected;
        ASSERT_TRUE(fs.find(whole.c_str(), dos_attr::HIDDEN | dos_attr::SYSTEM, expected));
        EXPECT_EQ(stamp.size, expected.size);
        EXPECT_EQ(stamp.date, expected.date);
        EXPECT_EQ(stamp.time, expected.time);
    }
    EXPECT_TRUE(fs.close(root));
    DirEntry entry;
    EXPECT_FALSE(fs.find_in(root, "ROCKET\\METADATA.INI", 0, entry))
        << "a closed handle finds nothing";
}

TEST_F(HostFolderHandle, AFolderRenamedAfterTheListingIsFoundUnderItsNewName) {
    drive.make_folder("COLLECT");
    drive.make_folder("COLLECT/ROCKET");
    drive.put("COLLECT/ROCKET/METADATA.INI", "NAME=Rocket");
    HostFileSystem fs(drive.drives());
    list_root(fs);
    const int16_t root = fs.open_folder("C:\\COLLECT");
    ASSERT_GE(root, 0);
    ASSERT_EQ(::rename(drive.host("COLLECT/ROCKET").c_str(), drive.host("COLLECT/rocket").c_str()),
              0);
    DirEntry entry;
    EXPECT_TRUE(fs.find_in(root, "ROCKET\\METADATA.INI", 0, entry)) << "settled by the whole path";
    EXPECT_EQ(entry.size, 11u);
    ASSERT_EQ(::rename(drive.host("COLLECT/rocket").c_str(), drive.host("COLLECT/GONE").c_str()),
              0);
    EXPECT_FALSE(fs.find_in(root, "ROCKET\\METADATA.INI", 0, entry));
    EXPECT_LT(fs.open_read_in(root, "ROCKET\\METADATA.INI", entry), 0);
    fs.close(root);
}

TEST_F(HostFolderHandle, LookupsFollowTheListingReadAgainWhileTheHandleIsOpen) {
    drive.make_folder("COLLECT");
    drive.make_folder("COLLECT/Rocket");
    drive.put("COLLECT/Rocket/METADATA.INI", "NAME=Rocket");
    HostFileSystem fs(drive.drives());
    list_root(fs);
    const int16_t root = fs.open_folder("C:\\COLLECT");
    ASSERT_GE(root, 0);
    DirEntry entry;
    ASSERT_TRUE(fs.find_in(root, "ROCKET\\METADATA.INI", 0, entry));
    EXPECT_EQ(entry.size, 11u);
    // An upper-case twin takes the name ROCKET from the mixed-case folder.
    const std::string twin = "NAME=The upper-case twin";
    drive.make_folder("COLLECT/ROCKET");
    drive.put("COLLECT/ROCKET/METADATA.INI", twin);
    list_root(fs);
    ASSERT_TRUE(fs.find_in(root, "ROCKET\\METADATA.INI", 0, entry));
    EXPECT_EQ(entry.size, twin.size());
    EXPECT_TRUE(fs.close(root));
}

TEST_F(HostFolderHandle, AListingOfKindsOnlyTellsFoldersFromFilesAsAFullListingDoes) {
    drive.make_folder("COLLECT");
    drive.make_folder("COLLECT/GAME");
    drive.make_folder("COLLECT/.HIDDEN");
    drive.put("COLLECT/README.TXT", "x");
    ASSERT_EQ(::symlink("GAME", drive.host("COLLECT/LINKED").c_str()), 0);
    ASSERT_EQ(::symlink("README.TXT", drive.host("COLLECT/FILELINK").c_str()), 0);
    HostFileSystem fs(drive.drives());
    for (uint16_t mask :
         {uint16_t{dos_attr::DIRECTORY}, uint16_t{dos_attr::DIRECTORY | dos_attr::HIDDEN}}) {
        class Kinds final : public DirVisitor {
        public:
            bool visit(const DirEntry& entry) override {
                seen +=
                    std::string(entry.name) + ":" + std::to_string(entry.attributes & 0x16) + " ";
                return true;
            }
            std::string seen;
        } full, kinds;
        fs.for_each("C:\\COLLECT\\*.*", mask, full);
        fs.for_each("C:\\COLLECT\\*.*", mask | KINDS_ONLY, kinds);
        EXPECT_EQ(kinds.seen, full.seen) << "mask " << mask;
    }
}

}  // namespace
