// The folder scan and the index file on generated collections, each beside a
// baseline that does only the file work that cannot be avoided.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/catalogue_collection.h"
#include "launcher/catalogue/GameScanner.h"
#include "launcher/catalogue/GameTable.h"
#include "launcher/catalogue/MetadataFields.h"

using namespace bench_catalogue;

namespace {

// Gathers the folder names of one root listing, from which both scan baselines build their
// METADATA.INI paths.
struct ListFolders final : DirVisitor {
    std::vector<std::string> names;
    bool visit(const DirEntry& entry) override {
        // A DOS search with the directory attribute also returns plain files, hence the attribute
        // test. The name test drops "." and "..", which would otherwise be taken for games.
        if ((entry.attributes & dos_attr::DIRECTORY) != 0 && entry.name[0] != '.')
            names.emplace_back(entry.name);
        return true;
    }
};

// Scanning without ZALTO.IDX: every METADATA.INI is read, then the index is written.
void BM_ColdScan(benchmark::State& state) {
    // The first request for a size writes the whole collection to disk. Doing it before the loop
    // keeps that work off the clock.
    const Collection& c = Collections::instance().get(static_cast<int>(state.range(0)));
    GameScanner scanner(Collections::instance().files(), c.paths);
    GameTable table;
    table.init();
    QuietStatusBox status;
    for (auto _ : state) {
        state.PauseTiming();
        // The rescan below writes the index again, so without this removal only the first
        // iteration would be a cold one.
        std::remove(c.index_host_path.c_str());
        state.ResumeTiming();
        scanner.rescan(table, status);
    }
    // Equals the size argument when every generated folder got into the table.
    state.counters["games"] = table.count();
}

// Listing the root and reading each METADATA.INI.
void BM_ColdScanBaseline(benchmark::State& state) {
    const Collection& c = Collections::instance().get(static_cast<int>(state.range(0)));
    FileSystem& files = Collections::instance().files();
    static char buffer[GAME_FILE_BUFFER_SIZE];
    for (auto _ : state) {
        // Made anew in each iteration, since visit only appends and old names would be read again.
        ListFolders list;
        files.for_each(c.pattern.c_str(), dos_attr::DIRECTORY, list);
        char path[LauncherPaths::PATH_SIZE];
        for (const std::string& name : list.names) {
            c.paths.game_file_path(name.c_str(), METADATA_SUFFIX, path);
            // Keeps the result in use, so the compiler cannot drop the read as dead work.
            benchmark::DoNotOptimize(read_text_file(files, path, buffer, sizeof buffer));
        }
    }
}

// Rescanning with nothing changed: every record comes from ZALTO.IDX.
void BM_Rescan(benchmark::State& state) {
    const Collection& c = Collections::instance().get(static_cast<int>(state.range(0)));
    GameScanner scanner(Collections::instance().files(), c.paths);
    GameTable table;
    table.init();
    QuietStatusBox status;
    // This untimed scan leaves a current index behind, also when the benchmark is run alone and no
    // other one has written it.
    scanner.rescan(table, status);
    for (auto _ : state) scanner.rescan(table, status);
    state.counters["games"] = table.count();
}

// Listing the root and one stat of each METADATA.INI.
void BM_RescanBaseline(benchmark::State& state) {
    const Collection& c = Collections::instance().get(static_cast<int>(state.range(0)));
    FileSystem& files = Collections::instance().files();
    for (auto _ : state) {
        ListFolders list;
        files.for_each(c.pattern.c_str(), dos_attr::DIRECTORY, list);
        char path[LauncherPaths::PATH_SIZE];
        DirEntry entry;
        for (const std::string& name : list.names) {
            c.paths.game_file_path(name.c_str(), METADATA_SUFFIX, path);
            // In a DOS search these attributes add hidden and system files to the plain ones, so a
            // METADATA.INI marked that way is found too.
            benchmark::DoNotOptimize(files.find(path, dos_attr::HIDDEN | dos_attr::SYSTEM, entry));
        }
    }
}

// Filling the table from ZALTO.IDX.
void BM_Load(benchmark::State& state) {
    const Collection& c = Collections::instance().get(static_cast<int>(state.range(0)));
    GameScanner scanner(Collections::instance().files(), c.paths);
    GameTable table;
    table.init();
    QuietStatusBox status;
    scanner.rescan(table, status);
    // Forgets what the preparing scan showed, so the "scans" counter holds just the status
    // messages of the timed loads. Zero means that no load showed any.
    status.shows = 0;
    for (auto _ : state) scanner.load(table, status);
    int with_texts = 0;
    // Counts the games that hold a text block after the last load. A null pointer marks a game
    // without one, so this tells how much text the load really delivered.
    for (int16_t i = 0; i < table.count(); ++i)
        with_texts += table.record_at(i)->texts != nullptr ? 1 : 0;
    state.counters["games"] = table.count();
    state.counters["with_texts"] = with_texts;
    state.counters["scans"] = status.shows;
}

// Reading ZALTO.IDX whole, in reads of read_size bytes.
void read_index(benchmark::State& state, uint16_t read_size) {
    const Collection& c = Collections::instance().get(static_cast<int>(state.range(0)));
    FileSystem& files = Collections::instance().files();
    {
        // The block ends the scanner and its table before the timing starts; the index file they
        // wrote is all that is needed from them.
        GameScanner scanner(files, c.paths);
        GameTable table;
        QuietStatusBox status;
        scanner.rescan(table, status);
    }
    char path[LauncherPaths::PATH_SIZE];
    c.paths.data_file_path("ZALTO.IDX", path);
    // 16 << 20 is 16777216 bytes. It has to hold the whole index with room for a read at its end,
    // so raise it along with the collection sizes.
    std::vector<char> whole(16u << 20);
    size_t size = 0;
    for (auto _ : state) {
        int16_t handle = files.open_read(path);
        size = 0;
        // A read may give fewer bytes than asked for, so the next one starts at the count reached
        // so far. Zero at the end of the file, or a negative result, ends the loop.
        for (int16_t got; (got = files.read(handle, whole.data() + size, read_size)) > 0;) {
            size += static_cast<size_t>(got);
        }
        files.close(handle);
        benchmark::DoNotOptimize(whole.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}

// 32767 is the largest count that fits the int16_t result of a read. An index of 1000000 bytes
// takes 31 full-sized reads this way, against 977 of 1024 bytes.
void BM_LoadBaseline(benchmark::State& state) { read_index(state, 32767); }

// The same reads in the 1024-byte pieces of the index buffer, to show what they cost.
void BM_LoadReads1024(benchmark::State& state) { read_index(state, 1024); }

// Each size is four times the one before, so a cost that grows linearly shows as a fourfold time.
void sizes(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 4000, 16000}) b->Arg(n);
    b->Unit(benchmark::kMillisecond)->MinTime(0.3);
}

}  // namespace

// All benchmarks here share the collections by size, so the files are generated once per size, by
// whichever benchmark runs first.
BENCHMARK(BM_ColdScan)->Apply(sizes);
BENCHMARK(BM_ColdScanBaseline)->Apply(sizes);
BENCHMARK(BM_Rescan)->Apply(sizes);
BENCHMARK(BM_RescanBaseline)->Apply(sizes);
BENCHMARK(BM_Load)->Apply(sizes);
BENCHMARK(BM_LoadBaseline)->Apply(sizes);
BENCHMARK(BM_LoadReads1024)->Apply(sizes);

BENCHMARK_MAIN();
