// The time a game was played, with the real menu in a tmux pane and a real DOS program
// in dosbox that waits three seconds on the BIOS tick: a play adds the time the
// emulator ran to ZALTO.TIM and the game page shows it; a setup run adds nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/HostDrive.h"
#include "tests/support/TmuxSession.h"
#include "tests/wrapper/support/HostPaths.h"
#include "tests/wrapper/support/ProgramRun.h"

#if defined(ZALTO_MENU_PATH)

namespace {

constexpr int WAIT_MS = EVENT_WAIT_MS;
constexpr int WAIT_SECONDS = 3;

// Waits 55 BIOS ticks (three seconds), then creates DONE.TXT and ends.
const char WAIT_PROGRAM[] = R"(org 100h
    mov ax, 40h
    mov es, ax
    mov bx, [es:6Ch]
again:
    mov ax, [es:6Ch]
    sub ax, bx
    cmp ax, 55
    jb again
    mov ah, 3Ch
    xor cx, cx
    mov dx, name
    int 21h
    mov bx, ax
    mov ah, 3Eh
    int 21h
    mov ax, 4C00h
    int 21h
name db 'DONE.TXT', 0
)";

// The seconds of a folder's record in ZALTO.TIM; -1 when it has none.
long long seconds_of(const std::string& file, const std::string& folder) {
    for (size_t at = 0; at + 18 <= file.size(); at += 18) {
        if (file.compare(at, folder.size() + 1, folder + '\0') != 0) continue;
        uint32_t seconds = 0;
        for (int i = 3; i >= 0; --i)
            seconds = (seconds << 8) | static_cast<unsigned char>(file[at + 13 + i]);
        return seconds;
    }
    return -1;
}

class TimePlayedTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
        if (!have_dosbox() || !have_programs({"nasm"})) GTEST_SKIP() << "needs dosbox and nasm";
        dir.make_folder("home");
        dir.put("root/COLLECT/WAITER/METADATA.INI",
                "NAME=Patient Waiter\r\nRUN=WAIT.COM\r\nSETUP=WAIT.COM\r\n");
        dir.put("root/COLLECT/WAITER/wait.asm", WAIT_PROGRAM);
        ASSERT_TRUE(run_tool("nasm", {"-f", "bin", "-o", "WAIT.COM", "wait.asm"},
                             dir.host("root/COLLECT/WAITER")));
    }
    std::string at(const std::string& relative) const { return dir.host("root/" + relative); }
    bool start_menu() {
        std::vector<std::pair<std::string, std::string>> env = headless_env(dir.host("home"));
        env.push_back({"LANG", "C.UTF-8"});
        const std::string command = zalto_shell_command(dir.root(), env, dir.host("root"));
        session = std::make_unique<TmuxSession>(
            command, 80, 25,
            std::vector<std::string>{"set -g remain-on-exit on", "set -s escape-time 0"});
        return session->running() && session->wait_for_text("Zalto Launcher", WAIT_MS);
    }
    // Sends keys and waits until the program has run and the menu is back; the
    // seconds that took, as the test saw them.
    double run_and_wait(const std::string& keys) {
        dir.remove("root/COLLECT/WAITER/DONE.TXT");
        const auto start = std::chrono::steady_clock::now();
        session->send_keys(keys);
        EXPECT_TRUE(wait_until([&] { return file_exists(at("COLLECT/WAITER/DONE.TXT")); }, WAIT_MS))
            << session->capture();
        EXPECT_TRUE(wait_until([&] { return !file_exists(at("ZALTO/ZALTORUN.BAT")); }, WAIT_MS));
        EXPECT_TRUE(session->wait_for_text("Zalto Launcher", WAIT_MS)) << session->capture();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    long long recorded() const {
        return dir.has("root/ZALTO/ZALTO.TIM")
                   ? seconds_of(read_whole_file(at("ZALTO/ZALTO.TIM")), "WAITER")
                   : -1;
    }

    HostDrive dir;
    std::unique_ptr<TmuxSession> session;
};

TEST_F(TimePlayedTest, APlayAddsTheTimeTheGameRanAndASetupAddsNothing) {
    ASSERT_TRUE(start_menu());
    double seen = run_and_wait("C-j");
    ASSERT_TRUE(wait_until([&] { return recorded() >= 0; }, WAIT_MS));
    // At least the time the program waited (rounded to whole seconds), at most what
    // the test saw from the key to the menu's return.
    const long long seconds = recorded();
    RecordProperty("seconds_recorded", std::to_string(seconds));
    RecordProperty("seconds_seen", std::to_string(seen));
    EXPECT_GE(seconds, WAIT_SECONDS - 1);
    EXPECT_LE(seconds, static_cast<long long>(seen) + 1);
    session->send_keys("Enter");
    EXPECT_TRUE(session->wait_for_text(", " + std::to_string(seconds) + " s", WAIT_MS))
        << session->capture();
    session->send_keys("Escape");
    ASSERT_TRUE(session->wait_for_text("Zalto Launcher", WAIT_MS));

    run_and_wait("C-s");
    EXPECT_EQ(recorded(), seconds);
}

}  // namespace

#endif
