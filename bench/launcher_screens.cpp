// The launcher's screens on a full catalogue (16000 games): start-up from ZALTO.IDX to
// the first drawn game list, one search keystroke to the redrawn list, and the bytes
// the real terminal receives when the selection moves down one row, against a full
// repaint of the same screen.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "bench/catalogue_collection.h"
#include "foundation/KeyCodes.h"
#include "foundation/linux/terminal/TerminalInput.h"
#include "foundation/linux/terminal/TerminalScreen.h"
#include "launcher/screens/Application.h"
#include "tests/support/MemoryScreen.h"
#include "tests/support/RecordingBell.h"
#include "tests/support/RecordingTextOut.h"
#include "tests/support/ScriptedInput.h"

namespace {

using bench_catalogue::Collections;
constexpr int GAMES = 16000;

// The benchmarks swap only the screen; keyboard, mouse, clock, bell and text output are these test
// doubles. platform() hands out pointers to the members, so a Services object has to outlive the
// Application built from it and is declared before it.
struct Services {
    ScriptedInput input;
    RecordingBell bell;
    RecordingTextOut text_out;
    Platform platform(Screen& screen) {
        return Platform{&Collections::instance().files(),
                        &screen,
                        &input.keyboard,
                        &input.mouse,
                        &input.clock,
                        &input.idler,
                        &bell,
                        &text_out};
    }
};

// The index is written by one scan before any measurement.
const LauncherPaths& indexed_collection() {
    // The library may call a benchmark function several times while it looks for an iteration
    // count, and three benchmarks share this collection, so the flag lets the slow scan run once
    // per process. Callers fetch the paths ahead of their timing loop, which keeps the scan out of
    // the figures.
    static bool scanned = false;
    const bench_catalogue::Collection& collection = Collections::instance().get(GAMES);
    if (!scanned) {
        MemoryScreen screen;
        Services services;
        auto app = std::make_unique<Application>(services.platform(screen), collection.paths);
        app->games.init();
        app->load_games(true);
        scanned = true;
    }
    return collection.paths;
}

void BM_StartToFirstScreen(benchmark::State& state) {
    const LauncherPaths& paths = indexed_collection();
    MemoryScreen screen;
    Services services;
    for (auto _ : state) {
        // A new Application in each pass makes construction, init, loading, drawing and also the
        // destruction at the end of the body part of the time.
        auto app = std::make_unique<Application>(services.platform(screen), paths);
        app->games.init();
        app->load_games(false);
        app->list_painter.draw(app->visible.cursor);
        benchmark::DoNotOptimize(screen.get(0));
    }
}
BENCHMARK(BM_StartToFirstScreen)->Unit(benchmark::kMillisecond);

void BM_SearchKeystrokeToRedrawnScreen(benchmark::State& state) {
    const LauncherPaths& paths = indexed_collection();
    MemoryScreen screen;
    Services services;
    auto app = std::make_unique<Application>(services.platform(screen), paths);
    app->games.init();
    app->load_games(false);
    const uint16_t typed = key::of_ascii('r');
    for (auto _ : state) {
        app->menu.handle_event(typed);
        app->list_painter.draw(app->visible.cursor);
        // The backspace takes the 'r' out again off the clock, so every pass starts from the same
        // empty search and times one keystroke.
        state.PauseTiming();
        app->menu.handle_event(key::BACKSPACE);
        state.ResumeTiming();
    }
    state.counters["shown"] = app->visible.cursor.count;
}
BENCHMARK(BM_SearchKeystrokeToRedrawnScreen)->Unit(benchmark::kMillisecond);

// Counts what the program writes to a pseudo-terminal that stands in for stdin and
// stdout while it runs.
class PtyCounter {
public:
    PtyCounter() {
        struct winsize size = {25, 80, 0, 0};
        if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
        saved_in_ = dup(STDIN_FILENO);
        saved_out_ = dup(STDOUT_FILENO);
        dup2(slave_, STDIN_FILENO);
        dup2(slave_, STDOUT_FILENO);
        // The thread that draws is also the one that waits in settled(), so a second thread has to
        // empty the pseudo-terminal; otherwise a write would block once the kernel's buffer is
        // full.
        reader_ = std::thread([this] { drain(); });
    }
    ~PtyCounter() {
        // What the terminal library still holds for the pseudo-terminal goes there.
        std::fflush(stdout);
        // The reader is stopped after the flush, so those bytes still find someone reading, and
        // joined before master_ is closed, so drain() cannot poll a closed descriptor.
        stop_ = true;
        if (reader_.joinable()) reader_.join();
        // saved_out_ stays -1 when openpty failed, and then there is nothing to put back or close.
        if (saved_out_ >= 0) {
            dup2(saved_in_, STDIN_FILENO);
            dup2(saved_out_, STDOUT_FILENO);
            close(saved_in_);
            close(saved_out_);
            close(slave_);
            close(master_);
        }
    }
    bool ok() const { return saved_out_ >= 0; }
    // Bytes received so far, once the terminal has been quiet for 100 ms.
    long settled() {
        long last = -1;
        // The start value -1 forces at least one sleep. With 0 bytes at first and 1800 arriving
        // during that sleep, the second round sets last to 1800, sees no change after another 100
        // ms and returns 1800.
        while (last != bytes_) {
            last = bytes_;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return last;
    }

private:
    void drain() {
        char buffer[4096];
        while (!stop_) {
            struct pollfd fd = {master_, POLLIN, 0};
            // The 20 ms limit lets the loop look at stop_ again even when no output comes.
            if (poll(&fd, 1, 20) <= 0) continue;
            ssize_t n = read(master_, buffer, sizeof buffer);
            if (n > 0) bytes_ += n;
        }
    }

    int master_ = -1, slave_ = -1, saved_in_ = -1, saved_out_ = -1;
    std::atomic<long> bytes_{0};
    std::atomic<bool> stop_{false};
    std::thread reader_;
};

void BM_TerminalBytesForOneRowDown(benchmark::State& state) {
    const LauncherPaths& paths = indexed_collection();
    setenv("TERM", "xterm-256color", 1);
    long repaint = 0, move = 0;
    for (auto _ : state) {
        // Declared first in the body and so destroyed last: the screen and input objects are gone
        // before stdin and stdout get their old descriptors back.
        PtyCounter pty;
        if (!pty.ok()) {
            state.SkipWithError("no pseudo-terminal");
            return;
        }
        TerminalInput input;
        TerminalScreen screen(input);
        Services services;
        auto app = std::make_unique<Application>(services.platform(screen), paths);
        app->games.init();
        app->load_games(false);
        screen.init();
        // Taken after init(), so its set-up bytes do not count towards the repaint.
        long before = pty.settled();
        app->list_painter.draw(app->visible.cursor);
        long drawn = pty.settled();
        app->visible.cursor.select(static_cast<int16_t>(app->visible.cursor.current + 1));
        app->list_painter.draw(app->visible.cursor);
        long moved = pty.settled();
        screen.shutdown();
        repaint = drawn - before;
        move = moved - drawn;
    }
    state.counters["full_repaint_bytes"] = static_cast<double>(repaint);
    state.counters["row_down_bytes"] = static_cast<double>(move);
}
// The result is the two byte counts; the three settled() calls alone sleep for 300 ms or more, so
// the time says nothing about drawing.
BENCHMARK(BM_TerminalBytesForOneRowDown)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
