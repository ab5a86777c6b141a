// Listing a games root of 16000 folders and finding ROOT\FOLDER\METADATA.INI in each,
// through HostFileSystem, against a plain readdir of the root plus one stat per folder.
// Three roots: names as a DOS collection has them (upper case), short names in lower
// case, and long names that DOS sees through aliases. "warm" keeps one file system
// object across runs (its name cache filled), "cold" makes a new one for every run;
// "missing" looks for a NAME.TXT that no folder has. The ratios to the baselines are
// printed at the end.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/linux/files/HostFileSystem.h"
#include "tests/support/HostDrive.h"

namespace {

constexpr int FOLDERS = 16000;

struct Root {
    const char* label;
    const char* dos;   // the root as DOS sees it
    const char* host;  // its host name below drive C:
    const char* file;  // the host name of each folder's METADATA.INI
    std::string (*folder)(int);
};

std::string upper_folder(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "G%05d", i);
    return b;
}
std::string lower_folder(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "g%05d", i);
    return b;
}
std::string long_folder(int i) {
    char b[32];
    std::snprintf(b, sizeof b, "Game number %05d", i);
    return b;
}

const Root ROOTS[] = {
    {"upper", "C:\\COLLECT", "COLLECT", "METADATA.INI", upper_folder},
    {"lower", "C:\\GAMES", "games", "metadata.ini", lower_folder},
    {"long", "C:\\LONG", "long", "metadata.ini", long_folder},
};

// Drive C:, removed with everything in it when the program ends.
HostDrive& drive() {
    static HostDrive drive{"zalto-bench"};
    return drive;
}

void make_tree() {
    for (const Root& root : ROOTS) {
        const std::string top = drive().root() + "/" + root.host;
        ::mkdir(top.c_str(), 0755);
        for (int i = 0; i < FOLDERS; ++i) {
            const std::string folder = top + "/" + root.folder(i);
            ::mkdir(folder.c_str(), 0755);
            if (FILE* f = std::fopen((folder + "/" + root.file).c_str(), "w")) {
                std::fputs("NAME=Game\r\nYEAR=1993\r\n", f);
                std::fclose(f);
            }
        }
    }
    ::sleep(1);  // let the folders settle, as a collection on disk has
}

HostFileSystem* make_fs() { return new HostFileSystem(drive().drives()); }

class FolderNamesOf final : public DirVisitor {
public:
    bool visit(const DirEntry& entry) override {
        if ((entry.attributes & dos_attr::DIRECTORY) && entry.name[0] != '.')
            names.push_back(entry.name);
        return true;
    }
    std::vector<std::string> names;
};

// The number of folders in which file was found.
int scan(FileSystem& fs, const Root& root, const char* file) {
    FolderNamesOf folders;
    fs.for_each((std::string(root.dos) + "\\*.*").c_str(), dos_attr::DIRECTORY, folders);
    int found = 0;
    DirEntry entry;
    for (const std::string& name : folders.names)
        found += fs.find((std::string(root.dos) + "\\" + name + "\\" + file).c_str(), 0, entry);
    return found;
}

void check(benchmark::State& state, int found, int expected) {
    if (found != expected) state.SkipWithError("a lookup gave the wrong answer");
}

// host_file: the host name to stat in each folder; expected: how many exist.
void baseline(benchmark::State& state, const Root* root, const char* host_file, int expected) {
    const std::string top = drive().root() + "/" + root->host;
    for (auto _ : state) {
        int found = 0;
        DIR* dir = ::opendir(top.c_str());
        while (const struct dirent* d = ::readdir(dir)) {
            if (d->d_name[0] == '.') continue;
            struct stat st;
            found += ::stat((top + "/" + d->d_name + "/" + host_file).c_str(), &st) == 0;
        }
        ::closedir(dir);
        check(state, found, expected);
    }
}

void BM_Baseline(benchmark::State& state, const Root* root) {
    baseline(state, root, root->file, FOLDERS);
}

void BM_Warm(benchmark::State& state, const Root* root) {
    std::unique_ptr<HostFileSystem> fs(make_fs());
    scan(*fs, *root, "METADATA.INI");
    for (auto _ : state) check(state, scan(*fs, *root, "METADATA.INI"), FOLDERS);
}

void BM_Cold(benchmark::State& state, const Root* root) {
    for (auto _ : state) {
        std::unique_ptr<HostFileSystem> fs(make_fs());
        check(state, scan(*fs, *root, "METADATA.INI"), FOLDERS);
    }
}

// A file that no folder has (NAME.TXT is optional): the baseline asks for one spelling.
void BM_BaselineMissing(benchmark::State& state, const Root* root) {
    baseline(state, root, "NAME.TXT", 0);
}

void BM_WarmMissing(benchmark::State& state, const Root* root) {
    std::unique_ptr<HostFileSystem> fs(make_fs());
    scan(*fs, *root, "NAME.TXT");
    for (auto _ : state) check(state, scan(*fs, *root, "NAME.TXT"), 0);
}

// Keeps the time per run of every benchmark, to print the ratios at the end: the
// median when the runs are repeated (--benchmark_repetitions), else the one run.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times[name] = run.GetAdjustedRealTime();
                medians.insert(name);
            } else if (run.run_type == Run::RT_Iteration && medians.count(name) == 0) {
                times[name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    std::set<std::string> medians;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    make_tree();
    for (const Root& root : ROOTS) {
        const std::string label = root.label;
        benchmark::RegisterBenchmark(("baseline/" + label).c_str(), BM_Baseline, &root)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("zalto_warm/" + label).c_str(), BM_Warm, &root)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("zalto_cold/" + label).c_str(), BM_Cold, &root)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("baseline_missing/" + label).c_str(), BM_BaselineMissing,
                                     &root)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("zalto_missing/" + label).c_str(), BM_WarmMissing, &root)
            ->Unit(benchmark::kMillisecond);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Root& root : ROOTS) {
        const std::string label = root.label;
        const double base = reporter.times["baseline/" + label];
        if (base <= 0) continue;
        std::printf(
            "%-6s baseline %7.2f ms   warm %7.2f ms (ratio %.2f)   cold %7.2f ms (ratio %.2f)\n",
            root.label, base, reporter.times["zalto_warm/" + label],
            reporter.times["zalto_warm/" + label] / base, reporter.times["zalto_cold/" + label],
            reporter.times["zalto_cold/" + label] / base);
        const double missing = reporter.times["baseline_missing/" + label];
        if (missing > 0)
            std::printf("%-6s missing file: baseline %7.2f ms   warm %7.2f ms (ratio %.2f)\n",
                        root.label, missing, reporter.times["zalto_missing/" + label],
                        reporter.times["zalto_missing/" + label] / missing);
    }
    benchmark::Shutdown();
    return 0;
}
