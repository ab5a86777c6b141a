// Sorting and searching the game table on generated catalogues of 1000, 4000 and
// 16000 games, filled as a scan fills them (so the text pool limits hold), each
// beside a reference that does the same work in the plainest way.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "bench/catalogue_collection.h"
#include "launcher/catalogue/FilterCriteria.h"
#include "launcher/catalogue/GameTable.h"
#include "launcher/catalogue/MetadataFields.h"

using namespace bench_catalogue;

namespace {

// Among the generated words only "storm" contains it, so a game without that word in its title or
// description is a miss.
const char search_text[] = "tor";

// Builds the table for a size on first use and hands out the same one afterwards. Callers sort it
// in place, so each benchmark starts with the order the last one left.
GameTable& catalogue(int n) {
    static std::map<int, std::unique_ptr<GameTable>> tables;
    std::unique_ptr<GameTable>& table = tables[n];
    if (table != nullptr) return *table;
    table = std::make_unique<GameTable>();
    table->init();
    static MetadataFields fields;
    // Separate from the generators inside metadata_text; the fixed seed gives the same games a
    // play history in every run.
    Random random{12345};
    for (int i = 0; i < n; ++i) {
        GameRecord& record = *table->record_at(table->add_game(folder_name(i).c_str()));
        const std::string text = metadata_text(i);
        // Fills the shared fields, which the two calls below read, so it has to run first for each
        // game.
        parse_metadata(fields, text.c_str());
        build_texts(fields, record, *table);
        set_title(record, fields.values[META_NAME], fields.lengths[META_NAME]);
        // About a third of the games get 1 to 20 plays, so orders that look at play data meet both
        // played and unplayed games.
        if (random.next(3) == 0) {
            record.play_count = static_cast<uint16_t>(1 + random.next(20));
            // A DOS date: years since 1980 from bit 9, the month from bit 5, the day below. March
            // gives 5120 + 96 + 1 = 5217, the first of March 1990. With just twelve possible
            // dates, many games tie.
            record.last_played =
                static_cast<uint16_t>((10 << 9) | ((1 + random.next(12)) << 5) | 1);
        }
    }
    return *table;
}

SortOrder previous(SortOrder order) {
    // Adding the count less one steps back without going negative: order 0 becomes the last order.
    return static_cast<SortOrder>((order + SORT_ORDER_COUNT - 1) % SORT_ORDER_COUNT);
}

// sort_games from the order the previous sort left (the F9 cycle of the list).
void BM_SortGames(benchmark::State& state) {
    GameTable& table = catalogue(static_cast<int>(state.range(0)));
    const SortOrder order = static_cast<SortOrder>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        // Puts the table back, off the clock, to the order before the one measured. Without this,
        // every iteration after the first would sort a list that is already sorted.
        table.sort_games(previous(order));
        state.ResumeTiming();
        table.sort_games(order);
    }
    state.SetLabel(GameTable::sort_name(order));
}

// std::sort of the same index array with the same comparison, for reference.
void BM_SortStdSort(benchmark::State& state) {
    GameTable& table = catalogue(static_cast<int>(state.range(0)));
    const SortOrder order = static_cast<SortOrder>(state.range(1));
    std::vector<int16_t> indices(static_cast<size_t>(table.count()));
    for (auto _ : state) {
        state.PauseTiming();
        // Gives std::sort the same starting order that sort_games gets. The indices are then
        // copied out, so the timed sort changes the copy and leaves the table alone.
        table.sort_games(previous(order));
        for (int16_t i = 0; i < table.count(); ++i)
            indices[static_cast<size_t>(i)] = table.order_at(i);
        state.ResumeTiming();
        // std::sort needs a strict "comes before", so only a negative result counts; a game
        // compared with itself must give false.
        std::sort(indices.begin(), indices.end(),
                  [&](int16_t a, int16_t b) { return compare_games(table, order, a, b) < 0; });
        benchmark::DoNotOptimize(indices.data());
    }
    state.SetLabel(GameTable::sort_name(order));
}

// Every game through game_matches with a three-letter search.
void BM_SearchRefilter(benchmark::State& state) {
    GameTable& table = catalogue(static_cast<int>(state.range(0)));
    FilterCriteria criteria;
    // The search is entered one character at a time, as when typed, before the timing starts.
    for (const char* c = search_text; *c != '\0'; ++c) criteria.search_append(*c);
    int matches = 0;
    for (auto _ : state) {
        // Starts again in each iteration, so the counter reports one pass and not the sum of all.
        matches = 0;
        for (int16_t i = 0; i < table.count(); ++i) {
            // Goes through order_at, so the records are visited in list order and not in the order
            // they were added. The sort that ran last therefore affects the memory access pattern.
            matches += criteria.game_matches(*table.record_at(table.order_at(i))) ? 1 : 0;
        }
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = matches;
}

// One case-insensitive substring scan (glibc strcasestr) over the same texts.
void BM_SearchBaseline(benchmark::State& state) {
    GameTable& table = catalogue(static_cast<int>(state.range(0)));
    int matches = 0;
    for (auto _ : state) {
        matches = 0;
        for (int16_t i = 0; i < table.count(); ++i) {
            const GameRecord& record = *table.record_at(table.order_at(i));
            // The chain stops at the first text that matches, so a game that does not match costs
            // all three scans.
            matches +=
                strcasestr(record.title, search_text) != nullptr ||
                        strcasestr(record.folder, search_text) != nullptr ||
                        strcasestr(game_text(record, TEXT_DESCRIPTION), search_text) != nullptr
                    ? 1
                    : 0;
        }
        benchmark::DoNotOptimize(matches);
    }
    // Reported under the same name as in BM_SearchRefilter, so the two match counts can be set
    // side by side with the times.
    state.counters["matches"] = matches;
}

void sizes_and_orders(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 4000, 16000}) {
        // The size becomes range(0) and the order range(1), as both sort benchmarks read them. A
        // new sort order is picked up through SORT_ORDER_COUNT.
        for (int order = 0; order < SORT_ORDER_COUNT; ++order) b->Args({n, order});
    }
    b->Unit(benchmark::kMicrosecond)->MinTime(0.2);
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 4000, 16000}) b->Arg(n);
    b->Unit(benchmark::kMicrosecond)->MinTime(0.2);
}

}  // namespace

// The sorts and their reference take the same argument pairs, so each result has a counterpart of
// equal size and order.
BENCHMARK(BM_SortGames)->Apply(sizes_and_orders);
BENCHMARK(BM_SortStdSort)->Apply(sizes_and_orders);
BENCHMARK(BM_SearchRefilter)->Apply(sizes);
BENCHMARK(BM_SearchBaseline)->Apply(sizes);

BENCHMARK_MAIN();
