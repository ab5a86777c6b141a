/*
 * Dumps a screen to text and either compares it with the stored file or, on request, overwrites
 * that file and checks nothing.
 */
#include "tests/screens/GoldenScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

void expect_screen(const MemoryScreen& screen, const char* name) {
    const std::string path =
        std::string(ZALTO_SOURCE_DIR) + "/tests/screens/golden/" + name + ".txt";
    const std::string dump = screen_dump_with_attributes(screen);
    const char* update = std::getenv("ZALTO_UPDATE_GOLDEN");
    if (update != nullptr && update[0] == '1') {
        std::ofstream(path, std::ios::binary) << dump;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    // A missing file ends only this function, not the test that called it, which goes on to its
    // next step.
    ASSERT_TRUE(in.good()) << "no expected screen " << path;
    const std::string expected((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    EXPECT_EQ(dump, expected) << "screen " << name << " differs from " << path;
}
