/*
 * Checks the rules that give host file names a DOS name of at most eight characters plus a
 * three-character extension. The first tests call the plain functions for short names, wildcards
 * and aliases. The later ones hand lists of host names to FolderNames, which settles clashes
 * within a folder, and compare what each host name is shown as. Only strings are involved, so no
 * files are created. The rule that runs through them is stability: a name should depend on the
 * host name itself and on real clashes, not on listing order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/linux/files/DosNames.h"
#include "foundation/linux/files/FolderNames.h"

namespace {

// Keyed by host name, so the result does not depend on the order of names(), and two hosts that
// wrongly share a DOS name still show up as two entries.
std::map<std::string, std::string> shown_names(const std::vector<std::string>& hosts) {
    FolderNames folder(hosts);
    std::map<std::string, std::string> shown;
    for (const FolderName& name : folder.names()) shown[name.host] = name.dos;
    return shown;
}

// Letter case does not matter here. A single dot is allowed, but it needs at least one character
// on each side, so ".HIDDEN" and "NAME." both fail.
TEST(ShortName, AcceptsOnlyEightDotThreeNamesOfDosCharacters) {
    const struct {
        const char* name;
        bool expected;
    } cases[] = {
        {"ROCKET", true},
        {"rocket.ini", true},
        {"METADATA.INI", true},
        {"A", true},
        {"12345678.123", true},
        {"GAME!#$%.&'(", true},
        {"~-@^_`{}", true},
        {"METADATA.$$$", true},
        {"123456789", false},
        {"ABC.1234", false},
        {"A.B.C", false},
        {"MY GAME", false},
        {".HIDDEN", false},
        {"NAME.", false},
        {"", false},
        {"A+B", false},
        {"A,B", false},
        {"A[1]", false},
        {"caf\xc3\xa9", false},
        {"TAB\tX", false},
        {"SEMI;", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dos_names::is_short_name(c.name, std::strlen(c.name)), c.expected) << c.name;
}

TEST(Wildcards, MatchAsFindFirstDoes) {
    const struct {
        const char* pattern;
        const char* name;
        bool expected;
    } cases[] = {
        {"*.*", "ROCKET", true},
        {"*.*", "METADATA.INI", true},
        {"*.*", ".", true},
        {"*.*", "..", true},
        {"*", "ROCKET", true},
        {"*", "NAME.TXT", false},
        {"*.INI", "METADATA.INI", true},
        {"*.ini", "METADATA.INI", true},
        {"*.INI", "METADATA.IN", false},
        {"META*.*", "METADATA.INI", true},
        {"M?TA*", "META", true},
        {"????", "ROCK", true},
        {"????", "ROCKET", false},
        {"ROCK????", "ROCK", true},
        {"R*T", "ROCKET", true},
        {"*.?", "A.B", true},
        {"*.?", "A.BC", false},
        {"*.???", "A", true},
        {"METADATA.INI", "metadata.ini", true},
        {"*.INI", ".", false},
        {"GAME.*", "GAME", true},
        {"GAME.*", "GAMES", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dos_names::matches(c.pattern, c.name), c.expected)
            << c.pattern << " vs " << c.name;
}

// Spaces and leading dots are dropped, and a run of unsuitable bytes becomes one '_': the two
// bytes of the accented letter before 't' give "_T". The extension keeps its dot and is cut to
// three characters, so ".markdown" becomes ".MAR".
TEST(Alias, ComesFromTheNameAloneInTheUsualForm) {
    const struct {
        const char* host;
        const char* base_start;
        const char* ext;
    } cases[] = {
        {"Commander Keen 4", "CO", ""},
        {"readme.markdown", "RE", ".MAR"},
        {"my game.tar.gz", "MY", ".GZ"},
        {".config.old", "CO", ".OLD"},
        {"a b", "AB", ""},
        {"+plus", "_P", ""},
        {"\xc3\xa9t\xc3\xa9", "_T", ""},
        {"..gz", "GZ", ""},
    };
    for (const auto& c : cases) {
        const dos_names::AliasStem stem = dos_names::alias_stem(c.host);
        EXPECT_EQ(std::string(stem.base).substr(0, 2), c.base_start) << c.host;
        // Two characters come from the start of the name and four more follow, which makes six and
        // leaves room for the number added by alias_name.
        EXPECT_EQ(std::strlen(stem.base), std::strlen(c.base_start) + 4) << c.host;
        EXPECT_STREQ(stem.ext, c.ext) << c.host;
        const std::string alias = dos_names::alias_name(stem, 1);
        EXPECT_TRUE(dos_names::is_short_name(alias.data(), alias.size())) << alias;
    }
    EXPECT_EQ(dos_names::alias_name(dos_names::alias_stem("Commander Keen 4"), 1),
              dos_names::alias_name(dos_names::alias_stem("Commander Keen 4"), 1));
    // The two names differ just in their last character, so the alias must draw on the whole name,
    // not on its first letters.
    EXPECT_NE(dos_names::alias_name(dos_names::alias_stem("Commander Keen 4"), 1),
              dos_names::alias_name(dos_names::alias_stem("Commander Keen 5"), 1));
    // A number of two digits must still fit into the eight characters.
    EXPECT_EQ(dos_names::alias_name(dos_names::alias_stem("Commander Keen 4"), 12).size(), 8u);
}

TEST(FolderNames, ShowsShortNamesInUpperCaseAndAliasesTheRest) {
    const auto shown =
        shown_names({"rocket", "Metadata.ini", "Commander Keen", ".config", "A.B.C"});
    EXPECT_EQ(shown.at("rocket"), "ROCKET");
    EXPECT_EQ(shown.at("Metadata.ini"), "METADATA.INI");
    // The leading dot keeps ".config" from being a short name, yet what remains is one, so it is
    // shown plainly without an alias number.
    EXPECT_EQ(shown.at(".config"), "CONFIG");
    EXPECT_EQ(shown.at("Commander Keen"),
              dos_names::alias_name(dos_names::alias_stem("Commander Keen"), 1));
    EXPECT_EQ(shown.at("A.B.C"), dos_names::alias_name(dos_names::alias_stem("A.B.C"), 1));
}

TEST(FolderNames, CaseTwinsLeaveTheNameToTheVisibleSmallestSpelling) {
    // Upper-case letters sort before lower-case ones in byte order, so ROCKET beats Rocket and
    // rocket. The hidden .ROCKET would sort first of them, as '.' is 0x2E, but visible names take
    // precedence.
    const auto shown = shown_names({"rocket", ".ROCKET", "Rocket", "ROCKET"});
    EXPECT_EQ(shown.at("ROCKET"), "ROCKET");
    std::set<std::string> distinct;
    for (const auto& [host, dos] : shown) distinct.insert(dos);
    EXPECT_EQ(distinct.size(), 4u);
    EXPECT_EQ(shown_names({"config", ".config"}).at("config"), "CONFIG");
    EXPECT_EQ(shown_names({"Rocket", "rocket"}).at("rocket"), "ROCKET");
    // The third byte decides: 'C' (0x43) is smaller than 'c' (0x63).
    EXPECT_EQ(shown_names({"RoCKET", "Rocket"}).at("RoCKET"), "ROCKET");
}

TEST(FolderNames, NamesDoNotDependOnListingOrderOrOnUnrelatedSiblings) {
    std::vector<std::string> hosts = {"Commander Keen 4", "Commander Keen 5", "Doom II", "rocket",
                                      "Rocket",           "space quest",      "README"};
    const auto first = shown_names(hosts);
    std::reverse(hosts.begin(), hosts.end());
    EXPECT_EQ(shown_names(hosts), first);
    // This name sorts before the other Commander Keen entries. Aliases numbered by position among
    // similar names would shift here, and programs that stored the old ones would lose their
    // files.
    hosts.push_back("Commander Keen 1");
    hosts.push_back("Commander Keen 6");
    hosts.push_back("Another Game");
    const auto grown = shown_names(hosts);
    for (const auto& [host, dos] : first) EXPECT_EQ(grown.at(host), dos) << host;
    hosts.erase(std::find(hosts.begin(), hosts.end(), "Doom II"));
    const auto shrunk = shown_names(hosts);
    for (const auto& [host, dos] : shrunk) EXPECT_EQ(grown.at(host), dos) << host;
}

TEST(FolderNames, ARealCollisionNumbersInByteOrderAroundExistingShortNames) {
    // The first alias is itself a valid short name. When a host file really bears it, that file
    // keeps it and the long name moves on to number 2.
    const std::string taken = dos_names::alias_name(dos_names::alias_stem("Long Name.txt"), 1);
    const auto shown = shown_names({"Long Name.txt", taken});
    EXPECT_EQ(shown.at(taken), taken);
    EXPECT_EQ(shown.at("Long Name.txt"),
              dos_names::alias_name(dos_names::alias_stem("Long Name.txt"), 2));
}

TEST(FolderNames, EveryShownNameLeadsBackToItsHostName) {
    std::vector<std::string> hosts;
    // So many similar names make clashes between aliases likely, and the short names G0 to G49
    // share the folder with them.
    for (int i = 0; i < 3000; ++i) hosts.push_back("Game number " + std::to_string(i));
    for (int i = 0; i < 50; ++i) hosts.push_back("G" + std::to_string(i));
    FolderNames folder(hosts);
    std::set<std::string> distinct;
    for (const FolderName& name : folder.names()) {
        EXPECT_LE(std::strlen(name.dos), dos_names::MAX_NAME);
        EXPECT_TRUE(distinct.insert(name.dos).second) << name.dos;
        // The lookup must return the same entry for upper and lower case, so the second check
        // below compares pointers, not just names.
        const FolderName* back = folder.find(dos_names::upper(name.dos));
        ASSERT_NE(back, nullptr) << name.dos;
        EXPECT_EQ(back->host, name.host);
        std::string lower = name.dos;
        // tolower is defined only for unsigned char values and EOF, so a negative char must be
        // cast first.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(folder.find(lower), back);
    }
}

}  // namespace
