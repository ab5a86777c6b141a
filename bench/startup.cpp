// The real zalto-menu from outside, against the floor (bench_floor) and Debian's fzf,
// each started in an 80x25 pseudo-terminal by this harness in the same way.
//
// A time runs from the moment the harness starts the program (or sends it a key) to
// the arrival of the last byte of the screen it then draws: the harness reads the
// terminal until it stays silent for a while and takes the arrival time of the last
// bytes before the silence. The collections: N folders G00000 ... below C:\COLLECT,
// each with a METADATA.INI of about 250 bytes, a quarter with a description of 2000
// characters.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/HostDrive.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// settle() ends at a silence of the given length, so each limit has to be longer than the pauses a
// program makes while it still works. A start waits for the marker first and gets by with 150 ms;
// a rescan has no marker to wait for and gets 1000 ms.
constexpr int START_QUIET_MS = 150;
constexpr int RESCAN_QUIET_MS = 1000;
// The last words of the status line: the first full list has been drawn.
constexpr char LIST_DRAWN[] = "Random";
constexpr int KEY_QUIET_MS = 120;

double seconds_between(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// A collection of n games in a drive folder of its own, made once per run.
const std::string& collection(int n) {
    // The drives stay in this map until the process ends, so callers can keep the returned
    // reference, and the benchmarks of one size share a collection and the index in it.
    static std::map<int, std::unique_ptr<HostDrive>> made;
    auto it = made.find(n);
    if (it != made.end()) return it->second->root();
    std::unique_ptr<HostDrive>& made_drive = made[n];
    made_drive = std::make_unique<HostDrive>("zalto-startup");
    const std::string& drive = made_drive->root();
    fs::create_directories(drive + "/COLLECT");
    fs::create_directories(drive + "/ZALTO");
    fs::create_directories(drive + "/MENU");
    const char* genres[] = {"Arcade",   "Adventure", "Puzzle", "Strategy", "Shooter",
                            "Platform", "Racing",    "Sports", "RPG",      "Simulation"};
    const char* words[] = {"Dark",  "Tower",  "Space",  "Rocket", "Knight", "Quest", "Castle",
                           "Laser", "Dragon", "Island", "Racer",  "Galaxy", "Ninja", "Pirate"};
    std::string line(499, 'x');
    // The phrase is 31 characters long with its closing space, so it repeats without joining
    // words. Four such lines of 499 characters give 1996 for every fourth game.
    for (size_t i = 0; i < line.size(); ++i) line[i] = "dark tower space rocket knight "[i % 31];
    for (int i = 0; i < n; ++i) {
        char folder[16];
        std::snprintf(folder, sizeof folder, "G%05d", i);
        const std::string dir = drive + "/COLLECT/" + folder;
        ::mkdir(dir.c_str(), 0755);
        // Everything follows from i, so each run builds the same files. Game 3 gets words[21 %
        // 14], words[10 % 14], genres[3] and 1980 + 3: "Laser Racer 3", Strategy, 1983. The number
        // at the end keeps the names unique.
        std::string ini = "[GAME]\r\nNAME=" + std::string(words[(i * 7) % 14]) + " " +
                          words[(i * 3 + 1) % 14] + " " + std::to_string(i) +
                          "\r\nGENRE=" + genres[i % 10] +
                          "\r\nYEAR=" + std::to_string(1980 + i % 20) + "\r\nPLAYERS=1-2\r\n";
        if (i % 4 == 0) {
            for (int d = 0; d < 4; ++d) ini += "DESCRIPTION=" + line + "\r\n";
        } else {
            ini += "DESCRIPTION=A short game text.\r\n";
        }
        ini += "RUN=GAME.EXE\r\nSETUP=SETUP.EXE\r\n";
        std::ofstream(dir + "/METADATA.INI", std::ios::binary) << ini;
    }
    // The same names as in the METADATA.INI files, one a line, so that fzf searches the titles the
    // menu has.
    std::ofstream titles(drive + "/titles.txt");
    for (int i = 0; i < n; ++i)
        titles << words[(i * 7) % 14] << ' ' << words[(i * 3 + 1) % 14] << ' ' << i << '\n';
    return drive;
}

// The environment of the programs started next: the latency shim in front of the games
// root when a share is played (delay_us > 0), the read-ahead setting when one is given.
struct ShareSetting {
    long delay_us = 0;
    int read_ahead = -1;
};
ShareSetting share;

// One program in a pseudo-terminal of 80x25.
class PtyProgram {
public:
    PtyProgram(const std::vector<std::string>& argv, const std::string& drive) {
        const ShareSetting setting = share;
        struct winsize size = {};
        size.ws_row = 25;
        size.ws_col = 80;
        started_ = Clock::now();
        pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            ::setenv("TERM", "xterm-256color", 1);
            ::setenv("LANG", "C.UTF-8", 1);
            ::setenv("ZALTO_DRIVE_C", drive.c_str(), 1);
            if (setting.delay_us > 0) {
                ::setenv("LD_PRELOAD", LATENCY_SHIM_PATH, 1);
                ::setenv("ZALTO_SHIM_FOLDER", (drive + "/COLLECT").c_str(), 1);
                ::setenv("ZALTO_SHIM_US", std::to_string(setting.delay_us).c_str(), 1);
            }
            if (setting.read_ahead >= 0)
                ::setenv("ZALTO_READ_AHEAD", std::to_string(setting.read_ahead).c_str(), 1);
            if (::chdir((drive + "/MENU").c_str()) != 0) _exit(127);
            std::vector<char*> args;
            for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            ::execvp(args[0], args.data());
            _exit(127);
        }
    }
    ~PtyProgram() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        if (master_ >= 0) ::close(master_);
    }
    bool ok() const { return pid_ > 0 && master_ >= 0; }
    pid_t pid() const { return pid_; }
    Clock::time_point started() const { return started_; }

    // Reads until quiet_ms pass without output (at most 20 s, 200 s on a share), after
    // the marker came when one is given; the arrival time of the last bytes, and the
    // bytes read into count.
    Clock::time_point settle(int quiet_ms, size_t* count = nullptr, const char* marker = nullptr) {
        Clock::time_point last = Clock::now();
        std::string text;
        const Clock::time_point give_up =
            last + std::chrono::seconds(share.delay_us > 0 ? 200 : 20);
        size_t total = 0;
        char buffer[65536];
        for (;;) {
            struct pollfd p = {master_, POLLIN, 0};
            const bool waiting = marker != nullptr && text.find(marker) == std::string::npos;
            const int ready = ::poll(&p, 1, waiting ? 1000 : quiet_ms);
            if (Clock::now() > give_up) break;
            if (ready <= 0) {
                if (waiting) continue;
                break;
            }
            const ssize_t got = ::read(master_, buffer, sizeof buffer);
            if (got <= 0) break;
            last = Clock::now();
            total += static_cast<size_t>(got);
            if (marker != nullptr) text.append(buffer, static_cast<size_t>(got));
        }
        if (count != nullptr) *count = total;
        return last;
    }
    void send(const char* bytes) {
        if (::write(master_, bytes, std::strlen(bytes)) < 0) std::perror("write");
    }
    // The kernel's count of the process's context switches (a wake-up each) and its
    // processor time in nanoseconds.
    void usage(long& switches, long& cpu_ns) const {
        switches = 0;
        cpu_ns = 0;
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string key;
        long value = 0;
        while (status >> key) {
            if (key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:") {
                status >> value;
                switches += value;
            }
        }
        std::ifstream sched("/proc/" + std::to_string(pid_) + "/schedstat");
        sched >> cpu_ns;
    }
    long peak_kb() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string key;
        while (status >> key)
            if (key == "VmHWM:") {
                long kb = 0;
                status >> kb;
                return kb;
            }
        return 0;
    }

private:
    pid_t pid_ = -1;
    int master_ = -1;
    Clock::time_point started_;
};

// ZALTO_BENCH_MENU names another zalto-menu to measure (another commit's build).
std::string menu_program() {
    const char* other = std::getenv("ZALTO_BENCH_MENU");
    return other != nullptr && other[0] != '\0' ? other : ZALTO_MENU_PATH;
}
std::string floor_program() { return BENCH_FLOOR_PATH; }

// Clears what an earlier run left on the drive, so each start finds the same state. fs::remove
// just returns false for a file that is not there.
void remove_state(const std::string& drive, bool index_too) {
    for (const char* name : {"ZALTO.SEL", "ZALTO.STA", "ZALTO.FAV", "ZALTORUN.BAT"})
        fs::remove(drive + "/ZALTO/" + name);
    if (index_too) fs::remove(drive + "/ZALTO/ZALTO.IDX");
}

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The index is made on the local folder: it holds the same bytes as one made on a share.
void ensure_index(const std::string& drive) {
    if (fs::exists(drive + "/ZALTO/ZALTO.IDX")) return;
    const ShareSetting kept = share;
    share = ShareSetting();
    {
        PtyProgram menu({menu_program(), "/B"}, drive);
        menu.settle(START_QUIET_MS, nullptr, LIST_DRAWN);
    }
    share = kept;
}

// The floor's command line: its mode, the drive and, above one, its threads.
std::vector<std::string> floor_args(const char* mode, const std::string& drive, int threads) {
    std::vector<std::string> args{floor_program(), mode, drive};
    if (threads > 1) args.push_back(std::to_string(threads));
    return args;
}

// ---- start-up: cold (no index), warm (from the index) ------------------------------------

// The drive of the rows that run on a mounted collection; empty: collection(n).
std::string mounted_drive;
const std::string& drive_of(benchmark::State& state) {
    return mounted_drive.empty() ? collection(static_cast<int>(state.range(0))) : mounted_drive;
}

// Set by the rows of a cold page cache: before every start (outside its time) the dirty
// pages go to the disk and the kernel forgets every cached page, the program's own too.
bool cold_page_cache = false;

// sync, then "3" into /proc/sys/vm/drop_caches; the reason when it cannot (not root).
std::string drop_page_cache() {
    ::sync();
    const int fd = ::open("/proc/sys/vm/drop_caches", O_WRONLY | O_CLOEXEC);
    if (fd < 0) return std::string("cannot open /proc/sys/vm/drop_caches: ") + std::strerror(errno);
    const bool written = ::write(fd, "3", 1) == 1;
    const int error = errno;
    ::close(fd);
    if (!written)
        return std::string("cannot write /proc/sys/vm/drop_caches: ") + std::strerror(error);
    return std::string();
}

void start_up(benchmark::State& state, bool ours, bool cold, int floor_threads = 1) {
    const std::string& drive = drive_of(state);
    if (!cold) ensure_index(drive);
    long peak = 0;
    for (auto _ : state) {
        remove_state(drive, cold && ours);
        if (cold_page_cache) {
            const std::string error = drop_page_cache();
            if (!error.empty()) {
                state.SkipWithError(("skipped, the page cache cannot be dropped here (run as "
                                     "root): " +
                                     error)
                                        .c_str());
                return;
            }
        }
        PtyProgram program(ours ? std::vector<std::string>{menu_program(), "/B"}
                                : floor_args(cold ? "cold" : "warm", drive, floor_threads),
                           drive);
        if (!program.ok()) {
            state.SkipWithError("cannot start the program");
            return;
        }
        const Clock::time_point drawn = program.settle(START_QUIET_MS, nullptr, LIST_DRAWN);
        state.SetIterationTime(seconds_between(program.started(), drawn));
        peak = std::max(peak, program.peak_kb());
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
    if (cold && ours) ensure_index(drive);
    if (cold && !ours) {
        // The floor wrote the same bytes as the launcher's index, or it did other work.
        ensure_index(drive);
        state.counters["same_index_bytes"] =
            file_bytes(drive + "/ZALTO/FLOOR.IDX") == file_bytes(drive + "/ZALTO/ZALTO.IDX");
    }
}

void BM_ColdStart_Ours(benchmark::State& state) { start_up(state, true, true); }
void BM_ColdStart_Floor(benchmark::State& state) { start_up(state, false, true); }
void BM_WarmStart_Ours(benchmark::State& state) { start_up(state, true, false); }
void BM_WarmStart_Floor(benchmark::State& state) { start_up(state, false, false); }

// ---- Ctrl+F with nothing changed ---------------------------------------------------------

void rescan(benchmark::State& state, bool ours, int floor_threads = 1) {
    const std::string& drive = drive_of(state);
    ensure_index(drive);
    remove_state(drive, false);
    PtyProgram program(ours ? std::vector<std::string>{menu_program(), "/B"}
                            : floor_args("rescan", drive, floor_threads),
                       drive);
    program.settle(START_QUIET_MS, nullptr, LIST_DRAWN);
    for (auto _ : state) {
        const Clock::time_point sent = Clock::now();
        program.send("\x06");
        // The first bytes may come only at the end of a long scan.
        const Clock::time_point drawn = program.settle(RESCAN_QUIET_MS, nullptr, "\x1b");
        state.SetIterationTime(seconds_between(sent, drawn));
    }
}

void BM_Rescan_Ours(benchmark::State& state) { rescan(state, true); }
void BM_Rescan_Floor(benchmark::State& state) { rescan(state, false); }

// ---- one search keystroke: 'r' typed, then erased ----------------------------------------

enum class Typist { OURS, FZF, FLOOR };

void keystroke(benchmark::State& state, Typist who) {
    const bool ours = who == Typist::OURS;
    const std::string& drive = collection(static_cast<int>(state.range(0)));
    ensure_index(drive);
    remove_state(drive, false);
    // exec replaces the shell, so pid_ is fzf itself and the kill in the destructor reaches it.
    // fzf takes the titles from stdin and its keys from the terminal.
    const std::string fzf = "exec fzf < '" + drive + "/titles.txt'";
    PtyProgram program(ours ? std::vector<std::string>{menu_program(), "/B"}
                       : who == Typist::FZF
                           ? std::vector<std::string>{"sh", "-c", fzf}
                           : std::vector<std::string>{floor_program(), "keys", drive},
                       drive);
    // fzf does not draw the marker, so a full second of silence stands for its finished screen.
    program.settle(who == Typist::FZF ? 1000 : START_QUIET_MS, nullptr,
                   who == Typist::FZF ? nullptr : LIST_DRAWN);
    size_t bytes = 0;
    for (auto _ : state) {
        const Clock::time_point sent = Clock::now();
        program.send("r");
        const Clock::time_point drawn = program.settle(KEY_QUIET_MS, &bytes);
        state.SetIterationTime(seconds_between(sent, drawn));
        // The backspace byte. Its redraw is read to the end outside the reported time, or its
        // bytes would land in the next measurement.
        program.send("\x7f");
        program.settle(KEY_QUIET_MS);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_Keystroke_Ours(benchmark::State& state) { keystroke(state, Typist::OURS); }
void BM_Keystroke_Floor(benchmark::State& state) { keystroke(state, Typist::FLOOR); }
void BM_Keystroke_Fzf(benchmark::State& state) {
    if (std::system("command -v fzf >/dev/null 2>&1") != 0) {
        state.SkipWithError("fzf is not installed (apt-get install fzf)");
        return;
    }
    keystroke(state, Typist::FZF);
}

// ---- the waiting menu: bytes per cursor move, peak memory, idle processor --------------

void BM_Idle_Ours(benchmark::State& state) {
    const std::string& drive = collection(static_cast<int>(state.range(0)));
    ensure_index(drive);
    remove_state(drive, false);
    PtyProgram program({menu_program(), "/B"}, drive);
    program.settle(START_QUIET_MS, nullptr, LIST_DRAWN);
    size_t moves = 0, bytes = 0;
    for (int i = 0; i < 20; ++i) {
        size_t got = 0;
        // The arrow keys: ten times down, then ten times up, so both directions are in the
        // average.
        program.send(i < 10 ? "\x1b[B" : "\x1b[A");
        program.settle(KEY_QUIET_MS, &got);
        bytes += got;
        ++moves;
    }
    long switches0 = 0, cpu0 = 0, switches1 = 0, cpu1 = 0;
    double seconds = 0;
    for (auto _ : state) {
        program.usage(switches0, cpu0);
        const Clock::time_point from = Clock::now();
        ::usleep(2000000);
        program.usage(switches1, cpu1);
        seconds = seconds_between(from, Clock::now());
        state.SetIterationTime(seconds);
    }
    state.counters["bytes_per_move"] = static_cast<double>(bytes) / static_cast<double>(moves);
    state.counters["peak_rss_MB"] = static_cast<double>(program.peak_kb()) / 1024.0;
    // With 2 ms of processor time in 2 s of waiting, 100 * 2000000 / 1e9 / 2 gives 0.1 percent.
    state.counters["idle_cpu_pct"] = 100.0 * static_cast<double>(cpu1 - cpu0) / 1e9 / seconds;
    state.counters["wakeups_per_s"] = static_cast<double>(switches1 - switches0) / seconds;
}

// ---- the same on a share: every file operation below the games root a round trip ----------
// Arguments: games, microseconds per operation, and the read-ahead threads (ours; -1 for
// the default) or the floor's threads (1: the sequential floor).

void on_share(benchmark::State& state, bool ours, void (*measure)(benchmark::State&, bool, int)) {
    share.delay_us = static_cast<long>(state.range(1));
    share.read_ahead = ours ? static_cast<int>(state.range(2)) : -1;
    measure(state, ours, ours ? 1 : static_cast<int>(state.range(2)));
    share = ShareSetting();
}
void cold_start(benchmark::State& state, bool ours, int threads) {
    start_up(state, ours, true, threads);
}
void warm_start(benchmark::State& state, bool ours, int threads) {
    start_up(state, ours, false, threads);
}

// The sequential rows (ours without read-ahead, the sequential floor) take a minute at
// 16000 games and 1 ms: one iteration each. The parallel rows take three.
void BM_ShareCold_Ours(benchmark::State& state) { on_share(state, true, cold_start); }
void BM_ShareCold_Floor(benchmark::State& state) { on_share(state, false, cold_start); }
void BM_ShareColdSeq_Ours(benchmark::State& state) { on_share(state, true, cold_start); }
void BM_ShareColdSeq_Floor(benchmark::State& state) { on_share(state, false, cold_start); }
void BM_ShareWarm_Ours(benchmark::State& state) { on_share(state, true, warm_start); }
void BM_ShareWarm_Floor(benchmark::State& state) { on_share(state, false, warm_start); }
void BM_ShareRescan_Ours(benchmark::State& state) { on_share(state, true, rescan); }
void BM_ShareRescan_Floor(benchmark::State& state) { on_share(state, false, rescan); }
void BM_ShareRescanSeq_Ours(benchmark::State& state) { on_share(state, true, rescan); }
void BM_ShareRescanSeq_Floor(benchmark::State& state) { on_share(state, false, rescan); }

// {games, us, threads} for each size and delay; the pool sizes around the default at
// 4000 games and 1 ms.
void share_parallel(benchmark::internal::Benchmark* b, std::initializer_list<int> threads) {
    for (int n : {4000, 16000})
        for (int us : {200, 1000})
            for (int t : threads) b->Args({n, us, t});
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}
void ours_parallel(benchmark::internal::Benchmark* b) {
    share_parallel(b, {-1});
    for (int t : {4, 8, 16, 24, 32, 48, 64}) b->Args({4000, 1000, t});
}
void floor_parallel(benchmark::internal::Benchmark* b) { share_parallel(b, {8, 32}); }
void share_sequential(benchmark::internal::Benchmark* b, int threads) {
    for (int n : {4000, 16000})
        for (int us : {200, 1000}) b->Args({n, us, threads});
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
}
void ours_sequential(benchmark::internal::Benchmark* b) { share_sequential(b, 0); }
void floor_sequential(benchmark::internal::Benchmark* b) { share_sequential(b, 1); }
// ---- a real network file system: sshfs from an sshd on the loopback address -------------

// A drive whose COLLECT is collection(n)'s, mounted through sshfs (bench/sshfs-mount);
// the reason in error when the machine cannot mount it.
class SshfsDrive {
public:
    explicit SshfsDrive(const std::string& source) : drive_("zalto-sshfs") {
        fs::create_directories(drive_.root() + "/ZALTO");
        fs::create_directories(drive_.root() + "/MENU");
        state_ = drive_.root() + "/SSHFS";
        const std::string err = drive_.root() + "/sshfs.err";
        const std::string command = std::string("'") + SSHFS_MOUNT_PATH + "' mount '" + source +
                                    "' '" + drive_.root() + "/COLLECT' '" + state_ + "' 2>'" + err +
                                    "'";
        const int status = std::system(command.c_str());
        mounted_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!mounted_) error_ = file_bytes(err);
        if (!mounted_ && error_.empty()) error_ = "bench/sshfs-mount failed";
    }
    ~SshfsDrive() {
        // Unmounted before the drive goes, so that its removal never reaches the source.
        const std::string command = std::string("'") + SSHFS_MOUNT_PATH + "' unmount '" +
                                    drive_.root() + "/COLLECT' '" + state_ + "'";
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "sshfs unmount failed\n");
    }
    bool mounted() const { return mounted_; }
    const std::string& error() const { return error_; }
    const std::string& root() const { return drive_.root(); }

private:
    HostDrive drive_;
    std::string state_;
    bool mounted_ = false;
    std::string error_;
};

void on_sshfs(benchmark::State& state, bool ours, bool cold) {
    const std::string& source = collection(static_cast<int>(state.range(0)));
    static std::unique_ptr<SshfsDrive> mount;
    if (!mount) mount = std::make_unique<SshfsDrive>(source + "/COLLECT");
    if (!mount->mounted()) {
        state.SkipWithError(("skipped, sshfs cannot be mounted here: " + mount->error()).c_str());
        return;
    }
    mounted_drive = mount->root();
    const int threads = static_cast<int>(state.range(1));
    share.read_ahead = ours ? threads : -1;
    if (cold)
        start_up(state, ours, true, ours ? 1 : threads);
    else
        rescan(state, ours, ours ? 1 : threads);
    share = ShareSetting();
    mounted_drive.clear();
}
// {games, threads}: ours with read_ahead = threads (-1 the default), the floor with threads.
void BM_SshfsCold_Ours(benchmark::State& state) { on_sshfs(state, true, true); }
void BM_SshfsCold_Floor(benchmark::State& state) { on_sshfs(state, false, true); }
void BM_SshfsRescan_Ours(benchmark::State& state) { on_sshfs(state, true, false); }
void BM_SshfsRescan_Floor(benchmark::State& state) { on_sshfs(state, false, false); }
void sshfs_ours(benchmark::internal::Benchmark* b) {
    b->Args({4000, -1})->Args({4000, 0})->Args({4000, 4})->Args({4000, 8});
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}
void sshfs_floor(benchmark::internal::Benchmark* b) {
    b->Args({4000, 1})->Args({4000, 8})->Args({4000, 32});
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

// On the local disk: read-ahead off (0) against the default (-1), {games, 0, threads}.
void local_pair(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 4000, 16000})
        for (int t : {0, -1}) b->Args({n, 0, t});
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}
void BM_LocalCold_Ours(benchmark::State& state) { on_share(state, true, cold_start); }
void BM_LocalWarm_Ours(benchmark::State& state) { on_share(state, true, warm_start); }
void BM_LocalRescan_Ours(benchmark::State& state) { on_share(state, true, rescan); }

// ---- the cold start from a cold page cache --------------------------------------------
// Before each start ZALTO.IDX goes and the page cache is dropped (root only; the rows skip
// otherwise): every folder, METADATA.INI and the program itself come from the disk.
// {games, read-ahead threads} for ours (-1 the default, 0 off), {games, threads} for the
// floor (1 the sequential floor). The warm start reads ZALTO.IDX and, below the games
// root, the selected game's stamps only: the read-ahead does not run there, no row.
void on_cold_cache(benchmark::State& state, bool ours) {
    share.read_ahead = ours ? static_cast<int>(state.range(1)) : -1;
    cold_page_cache = true;
    start_up(state, ours, true, ours ? 1 : static_cast<int>(state.range(1)));
    cold_page_cache = false;
    share = ShareSetting();
}
void BM_CacheCold_Ours(benchmark::State& state) { on_cold_cache(state, true); }
void BM_CacheCold_Floor(benchmark::State& state) { on_cold_cache(state, false); }
void cache_ours(benchmark::internal::Benchmark* b) {
    for (int n : {4000, 16000})
        for (int t : {-1, 0}) b->Args({n, t});
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}
void cache_floor(benchmark::internal::Benchmark* b) {
    for (int n : {4000, 16000})
        for (int t : {1, 32}) b->Args({n, t});
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

void ours_warm(benchmark::internal::Benchmark* b) { share_parallel(b, {-1}); }
void floor_warm(benchmark::internal::Benchmark* b) { share_parallel(b, {1}); }

void sizes(benchmark::internal::Benchmark* b) { b->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000); }

// SetIterationTime supplies the times. The count is fixed because the library would otherwise
// repeat until the reported times add up to its minimum, while each pass also waits through
// silences that are not reported.
void timed(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}

}  // namespace

BENCHMARK(BM_ColdStart_Floor)->Apply(sizes)->Apply(timed);
BENCHMARK(BM_ColdStart_Ours)->Apply(sizes)->Apply(timed);
BENCHMARK(BM_WarmStart_Floor)->Apply(sizes)->Apply(timed);
BENCHMARK(BM_WarmStart_Ours)->Apply(sizes)->Apply(timed);
BENCHMARK(BM_Rescan_Floor)->Apply(sizes)->Apply(timed);
BENCHMARK(BM_Rescan_Ours)->Apply(sizes)->Apply(timed);
BENCHMARK(BM_Keystroke_Floor)
    ->Arg(16000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21);
BENCHMARK(BM_Keystroke_Fzf)
    ->Arg(16000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21);
BENCHMARK(BM_Keystroke_Ours)
    ->Arg(16000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21);
BENCHMARK(BM_Idle_Ours)->Arg(16000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SshfsCold_Floor)->Apply(sshfs_floor);
BENCHMARK(BM_SshfsCold_Ours)->Apply(sshfs_ours);
BENCHMARK(BM_SshfsRescan_Floor)->Apply(sshfs_floor);
BENCHMARK(BM_SshfsRescan_Ours)->Apply(sshfs_ours);
BENCHMARK(BM_LocalCold_Ours)->Apply(local_pair);
BENCHMARK(BM_LocalWarm_Ours)->Apply(local_pair);
BENCHMARK(BM_LocalRescan_Ours)->Apply(local_pair);
BENCHMARK(BM_CacheCold_Floor)->Apply(cache_floor);
BENCHMARK(BM_CacheCold_Ours)->Apply(cache_ours);
BENCHMARK(BM_ShareColdSeq_Floor)->Apply(floor_sequential);
BENCHMARK(BM_ShareColdSeq_Ours)->Apply(ours_sequential);
BENCHMARK(BM_ShareCold_Floor)->Apply(floor_parallel);
BENCHMARK(BM_ShareCold_Ours)->Apply(ours_parallel);
BENCHMARK(BM_ShareWarm_Floor)->Apply(floor_warm);
BENCHMARK(BM_ShareWarm_Ours)->Apply(ours_warm);
BENCHMARK(BM_ShareRescanSeq_Floor)->Apply(floor_sequential);
BENCHMARK(BM_ShareRescanSeq_Ours)->Apply(ours_sequential);
BENCHMARK(BM_ShareRescan_Floor)->Apply(floor_parallel);
BENCHMARK(BM_ShareRescan_Ours)->Apply(ours_parallel);

BENCHMARK_MAIN();
