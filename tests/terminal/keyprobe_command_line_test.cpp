// zalto-keyprobe's command line, outside any terminal: --help, --version and a word it
// does not know.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {
struct Ran {
    int status;
    std::string out;
};

// Runs the probe with `arguments`, its standard error going to standard output when
// `with_errors`; input from /dev/null.
Ran run_probe(const std::string& arguments, bool with_errors) {
    const std::string command = std::string(ZALTO_KEYPROBE_PATH) + " " + arguments + " </dev/null" +
                                (with_errors ? " 2>&1" : " 2>/dev/null");
    // The status stays -1 when no pipe opens, a value no exit status (0 to 255) can equal.
    Ran ran{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return ran;
    char buffer[256];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) ran.out.append(buffer, got);
    // The output is read to its end first: closed earlier, the pipe could break under the probe's
    // writes and change its status.
    const int status = pclose(pipe);
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

const char* const USAGE = "usage: zalto-keyprobe [--plain] [--log FILE]\n";

TEST(KeyProbeCommandLine, HelpPrintsTheUsageAndSucceeds) {
    const Ran ran = run_probe("--help", false);
    EXPECT_EQ(ran.status, 0);
    // rfind from position 0 can match only at the very start, so the usage has to come first; more
    // text may follow.
    EXPECT_EQ(ran.out.rfind(USAGE, 0), 0u) << ran.out;
    EXPECT_NE(ran.out.find("--log FILE"), std::string::npos) << ran.out;
    EXPECT_NE(ran.out.find("--version"), std::string::npos) << ran.out;
}

TEST(KeyProbeCommandLine, VersionPrintsTheProjectsVersionAndSucceeds) {
    // Standard error is merged in, so the exact match below also shows that nothing was written
    // there.
    for (const char* arguments : {"--version", "--plain --version"}) {
        SCOPED_TRACE(arguments);
        const Ran ran = run_probe(arguments, true);
        EXPECT_EQ(ran.status, 0);
        EXPECT_EQ(ran.out, std::string("zalto-keyprobe ") + ZALTO_VERSION + "\n");
    }
}

TEST(KeyProbeCommandLine, AnUnknownWordPrintsTheUsageAsAnError) {
    // --log without its FILE is refused like an unknown word. The first run drops standard error
    // and must print nothing; the second merges it and must give the usage alone.
    for (const char* arguments : {"--bogus", "--log"}) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(run_probe(arguments, false).out, "");
        const Ran ran = run_probe(arguments, true);
        EXPECT_EQ(ran.status, 2);
        EXPECT_EQ(ran.out, USAGE);
    }
}
}  // namespace
