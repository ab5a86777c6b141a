/*
 * Runs the file operations of HostFileSystem against real files in a temporary folder. Tests
 * usually place or inspect content through the host-side helpers of the fixture and act through
 * DOS paths, so both views are compared. Lookups ignore letter case, while existing host files
 * keep their own spelling. Failure shows as -1 or false, and a handle serves one direction:
 * open_read gives one for reading, create one for writing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tests/foundation/HostTempTree.h"

namespace {

using HostFileOps = HostTempTree;

// One byte of the buffer is kept for the NUL, so a size of 8 yields at most seven characters, and
// the count leaves out the NUL.
TEST_F(HostFileOps, ReadTextFileCutsAtItsSizeAndAlwaysEndsWithNul) {
    drive.put("EXACT.TXT", "abcdefg");  // size - 1 bytes for a buffer of 8
    drive.put("LONG.TXT", "abcdefghijkl");
    drive.put("EMPTY.TXT", "");
    HostFileSystem fs(drive.drives());
    const struct {
        const char* path;
        int16_t expected;
        const char* text;
    } cases[] = {
        {"C:\\EXACT.TXT", 7, "abcdefg"},
        {"C:\\LONG.TXT", 7, "abcdefg"},
        {"C:\\EMPTY.TXT", 0, ""},
    };
    for (const auto& c : cases) {
        char buffer[8];
        // Filled with 'x' so that the string check passes only if the call wrote the NUL itself.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(read_text_file(fs, c.path, buffer, sizeof buffer), c.expected) << c.path;
        EXPECT_STREQ(buffer, c.text) << c.path;
    }
    // Four characters without a NUL, hence memcmp below. A missing file must leave the caller's
    // buffer as it was.
    char untouched[4] = {'k', 'e', 'e', 'p'};
    EXPECT_EQ(read_text_file(fs, "C:\\MISSING.TXT", untouched, sizeof untouched), -1);
    EXPECT_EQ(std::memcmp(untouched, "keep", 4), 0);
    char bytes[32];
    EXPECT_EQ(read_file(fs, "C:\\LONG.TXT", bytes, 5), 5);
    EXPECT_EQ(std::memcmp(bytes, "abcde", 5), 0);
}

TEST_F(HostFileOps, WriteFileOfNothingMakesAnEmptyFileAndLargeOnesArriveWhole) {
    HostFileSystem fs(drive.drives());
    EXPECT_TRUE(write_file(fs, "C:\\EMPTY.TXT", "", 0));
    EXPECT_TRUE(drive.has("EMPTY.TXT"));
    EXPECT_EQ(drive.get("EMPTY.TXT"), "");
    // The size fits a uint16_t but exceeds 32767, so it would turn negative if it were handled as
    // an int16_t on the way.
    const std::string big(60000, 'z');
    EXPECT_TRUE(write_file(fs, "C:\\BIG.DAT", big.data(), static_cast<uint16_t>(big.size())));
    EXPECT_EQ(drive.get("BIG.DAT"), big);
}

TEST_F(HostFileOps, AFolderIsNeverUsedAsAFile) {
    drive.make_folder("GAME");
    drive.make_folder("GAME/METADATA.INI");
    HostFileSystem fs(drive.drives());
    char buffer[8];
    EXPECT_EQ(fs.open_read("C:\\GAME"), -1);
    EXPECT_EQ(read_text_file(fs, "C:\\GAME\\METADATA.INI", buffer, sizeof buffer), -1);
    EXPECT_FALSE(write_file(fs, "C:\\GAME\\METADATA.INI", "x", 1));
    EXPECT_EQ(fs.create("C:\\GAME"), -1);
    // remove is for files; folders go through remove_dir.
    EXPECT_FALSE(fs.remove("C:\\GAME"));
    EXPECT_FALSE(write_file(fs, "C:\\NOWHERE\\FILE.TXT", "x", 1));
}

TEST_F(HostFileOps, CreateTruncatesTheFileOfAnyCaseOrMakesOneUnderTheGivenName) {
    drive.put("metadata.ini", "old content");
    HostFileSystem fs(drive.drives());
    EXPECT_TRUE(write_file(fs, "C:\\METADATA.INI", "new", 3));
    // The existing file was emptied and rewritten under its own lower-case name. A second file
    // differing just in case would leave two host files competing for one DOS name.
    EXPECT_EQ(drive.get("metadata.ini"), "new");
    EXPECT_FALSE(drive.has("METADATA.INI"));
    EXPECT_TRUE(write_file(fs, "C:\\Metadata.$$$", "tmp", 3));
    EXPECT_EQ(drive.get("Metadata.$$$"), "tmp");
    // A new file must have a valid short name, because it is created on the host exactly as given.
    // Wildcards are refused as well.
    EXPECT_EQ(fs.create("C:\\LONG NAME.TXT"), -1);
    EXPECT_EQ(fs.create("C:\\*.TXT"), -1);
    // On a POSIX host, deleting a file depends on the permissions of its folder, not on those of
    // the file. Refusing to remove a read-only file, as DOS does, therefore takes a check of its
    // own.
    drive.set_mode("metadata.ini", 0444);
    EXPECT_EQ(fs.create("C:\\METADATA.INI"), -1);
    EXPECT_FALSE(fs.remove("C:\\METADATA.INI"));
    EXPECT_EQ(drive.get("metadata.ini"), "new");
}

TEST_F(HostFileOps, HandlesReadWriteAndCloseOnce) {
    HostFileSystem fs(drive.drives());
    const int16_t out = fs.create("C:\\DATA.BIN");
    ASSERT_GE(out, 0);
    EXPECT_EQ(fs.write(out, "hello", 5), 5);
    char unread[8];
    EXPECT_EQ(fs.read(out, unread, sizeof unread), -1);  // written files are not read back
    EXPECT_TRUE(fs.close(out));
    // The second close must fail and not act on a handle that is already free.
    EXPECT_FALSE(fs.close(out));
    const int16_t in = fs.open_read("C:\\data.bin");
    ASSERT_GE(in, 0);
    char buffer[8] = {};
    EXPECT_EQ(fs.read(in, buffer, sizeof buffer), 5);
    // At the end of the file a read gives 0, which callers can tell from the negative result of an
    // error.
    EXPECT_EQ(fs.read(in, buffer, sizeof buffer), 0);
    EXPECT_EQ(fs.write(in, "x", 1), -1);
    EXPECT_TRUE(fs.close(in));
    const int16_t bad[] = {-1, 254, 1000};
    for (int16_t h : bad) {
        EXPECT_LT(fs.read(h, buffer, 1), 0) << h;
        EXPECT_LT(fs.write(h, buffer, 1), 0) << h;
        EXPECT_FALSE(fs.close(h)) << h;
    }
}

// Reads go through a read-ahead buffer of the handle: the bytes, the counts and the end
// of file must be those of the host file, for any request size and across refills.
TEST_F(HostFileOps, ReadsInAnySizeGiveTheFileAsItIs) {
    // With this length the last read comes out short for each pattern below; seven bytes at a
    // time, for example, leaves six at the end.
    std::string data(200003, '\0');
    // i * 7 alone repeats every 256 bytes. Adding i / 251 breaks that rhythm, so a block read from
    // the wrong offset does not look right by chance.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 + i / 251);
    drive.put("BIG.DAT", data);
    HostFileSystem fs(drive.drives());
    // Each pattern of request sizes is repeated to the end of the file.
    const std::vector<uint16_t> patterns[] = {{1024},  {4093},           {32767},
                                              {65535}, {1000, 20000, 3}, {0, 7}};
    for (const std::vector<uint16_t>& sizes : patterns) {
        const int16_t in = fs.open_read("C:\\BIG.DAT");
        ASSERT_GE(in, 0);
        std::string got;
        std::vector<char> buffer(65535);
        // The limit on calls stops a reader that makes no progress. The slowest pattern, {0, 7},
        // needs 28572 reads of seven bytes and as many empty ones, 57144 calls in all.
        for (size_t call = 0; got.size() < data.size() && call < 100000; ++call) {
            const uint16_t size = sizes[call % sizes.size()];
            const int16_t n = fs.read(in, buffer.data(), size);
            // The count comes back as an int16_t, so a request for 65535 bytes delivers at most
            // 32767.
            const size_t full = std::min<size_t>(size, 32767);
            // A count below the full size is accepted only when it completes the file. Callers may
            // thus take a short read as the end.
            ASSERT_TRUE(n >= 0 && (static_cast<size_t>(n) == full || got.size() + n == data.size()))
                << sizes[0] << " call " << call << " gave " << n;
            got.append(buffer.data(), static_cast<size_t>(n));
        }
        EXPECT_EQ(got, data) << sizes[0];
        EXPECT_EQ(fs.read(in, buffer.data(), 1024), 0) << sizes[0];
        EXPECT_EQ(fs.read(in, buffer.data(), 1024), 0) << sizes[0];
        EXPECT_TRUE(fs.close(in));
        EXPECT_LT(fs.read(in, buffer.data(), 1024), 0) << sizes[0];
    }
}

TEST_F(HostFileOps, AReaderSeesWhatIsWrittenMeanwhile) {
    drive.put("SHARED.TXT", std::string(20, 'a'));
    HostFileSystem fs(drive.drives());
    const int16_t in = fs.open_read("C:\\SHARED.TXT");
    ASSERT_GE(in, 0);
    char buffer[8] = {};
    EXPECT_EQ(fs.read(in, buffer, 5), 5);
    EXPECT_TRUE(write_file(fs, "C:\\SHARED.TXT", std::string(20, 'b').c_str(), 20));
    // The position is now 5 and the file has been rewritten since the first read. Bytes kept from
    // before would still be 'a', so the read-ahead must notice the change.
    EXPECT_EQ(fs.read(in, buffer, 5), 5);
    EXPECT_EQ(std::string(buffer, 5), "bbbbb");
    EXPECT_TRUE(write_file(fs, "C:\\SHARED.TXT", "c", 1));  // now shorter than where we are
    EXPECT_EQ(fs.read(in, buffer, 5), 0);
    // Another program appends.
    std::ofstream(drive.host("SHARED.TXT"), std::ios::app) << std::string(14, 'd');
    // The position stayed at 10 while the file shrank to one byte. With 14 more it is 15 bytes
    // long, which leaves the five from 10 to 14.
    EXPECT_EQ(fs.read(in, buffer, 8), 5);
    EXPECT_EQ(std::string(buffer, 5), "ddddd");
    EXPECT_TRUE(fs.close(in));
}

// POSIX rename silently replaces an existing target, whereas DOS refuses. Code that saves through
// a temporary file must therefore remove the old file first, as the second half does.
TEST_F(HostFileOps, RenameNeverReplacesAnExistingName) {
    drive.put("METADATA.$$$", "new");
    drive.put("metadata.ini", "old");
    HostFileSystem fs(drive.drives());
    EXPECT_FALSE(fs.rename("C:\\METADATA.$$$", "C:\\METADATA.INI"));
    EXPECT_FALSE(fs.rename("C:\\METADATA.$$$", "C:\\metadata.ini"));
    EXPECT_EQ(drive.get("metadata.ini"), "old");
    EXPECT_EQ(drive.get("METADATA.$$$"), "new");
    EXPECT_TRUE(fs.remove("C:\\METADATA.INI"));
    EXPECT_FALSE(fs.exists("C:\\METADATA.INI"));
    EXPECT_TRUE(fs.rename("C:\\METADATA.$$$", "C:\\METADATA.INI"));
    EXPECT_EQ(drive.get("METADATA.INI"), "new");
    EXPECT_FALSE(fs.exists("C:\\METADATA.$$$"));
    EXPECT_FALSE(fs.rename("C:\\MISSING.TXT", "C:\\OTHER.TXT"));
    EXPECT_FALSE(fs.rename("C:\\METADATA.INI", "C:\\NOT SHORT.INI"));
}

TEST_F(HostFileOps, RenameMayChangeJustTheCaseAndMoveFolders) {
    drive.put("readme.txt", "r");
    drive.make_folder("GAMES");
    drive.make_folder("OLD");
    HostFileSystem fs(drive.drives());
    // Both paths name the same entry, so it does not count as an existing target. The host file
    // takes on the spelling of the new name.
    EXPECT_TRUE(fs.rename("C:\\README.TXT", "C:\\README.TXT"));
    EXPECT_TRUE(drive.has("README.TXT"));
    EXPECT_FALSE(drive.has("readme.txt"));
    EXPECT_TRUE(fs.rename("C:\\OLD", "C:\\GAMES\\NEW"));
    EXPECT_TRUE(fs.exists("C:\\GAMES\\NEW"));
    // An existing folder as target is refused; the file is not moved into it.
    EXPECT_FALSE(fs.rename("C:\\README.TXT", "C:\\GAMES"));
}

TEST_F(HostFileOps, FoldersAreMadeAndRemovedThroughTheCache) {
    HostFileSystem fs(drive.drives());
    DirEntry entry;
    // Looking before the folder exists matters: if this miss were remembered and not renewed by
    // make_dir, the same lookup below would still fail.
    EXPECT_FALSE(fs.find("C:\\NEW", dos_attr::DIRECTORY, entry));
    EXPECT_TRUE(fs.make_dir("C:\\NEW"));
    EXPECT_FALSE(fs.make_dir("C:\\new"));
    EXPECT_TRUE(fs.find("C:\\NEW", dos_attr::DIRECTORY, entry));
    EXPECT_EQ(entry.attributes, dos_attr::DIRECTORY);
    EXPECT_TRUE(write_file(fs, "C:\\NEW\\FILE.TXT", "x", 1));
    // A folder that still holds a file cannot be removed, so its content has to go first.
    EXPECT_FALSE(fs.remove_dir("C:\\NEW"));
    EXPECT_TRUE(fs.remove("C:\\NEW\\FILE.TXT"));
    EXPECT_TRUE(fs.remove_dir("C:\\new"));
    EXPECT_FALSE(fs.exists("C:\\NEW"));
    // The root of a drive can never be removed, whether or not it is empty.
    EXPECT_FALSE(fs.remove_dir("C:\\"));
    EXPECT_FALSE(fs.make_dir("C:\\A LONG NAME"));
}

}  // namespace
