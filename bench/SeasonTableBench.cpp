// The league table of an open season, as the report and the command line
// ask for it: every franchise's week scores (full rosters, 17 played weeks),
// the generated head-to-head schedule, all-play, the median game and the
// tie-breakers. 16 franchises in two divisions, and 64 in four divisions of
// 16. Goals: under 5 ms and 20 ms.

#include "LeagueFiles.h"

#include "league/FieldKind.h"
#include "records/SeasonState.h"
#include "records/Singleton.h"
#include "standings/SeasonStandings.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// One league at a time: the registry holds one season. Every week of it
// has statistics.
std::unique_ptr<OpenedLeague>& current()
{
    static std::unique_ptr<OpenedLeague> league;
    return league;
}

void openLeague(int franchises, int divisions)
{
    current().reset();
    LeagueSize size;
    size.franchises = franchises;
    // The file header marks at most 2048 slots in use.
    size.players = 2048;
    size.rosterSize = 32;
    size.divisions = divisions;
    current() = std::make_unique<OpenedLeague>("gridmark-season-table-" + std::to_string(franchises), size);
    for (int week = 0; week < 17; ++week)
        Singleton::instance().seasonState().setWeekHasStats(week, 1);
}

void BM_SeasonLeagueTable(benchmark::State& state)
{
    const int franchises = int(state.range(0));
    openLeague(franchises, int(state.range(1)));
    if (!current()->opened()) {
        state.SkipWithError("the season did not open");
        return;
    }
    Singleton& registry = Singleton::instance();
    for (auto _ : state) {
        SeasonTable table;
        std::string failure;
        standings::seasonTable(registry, kWholeSeason, table, failure);
        if (int(table.rows.size()) != franchises)
            state.SkipWithError("the table does not hold every franchise");
        benchmark::DoNotOptimize(table.rows.data());
    }
    current().reset();
}
BENCHMARK(BM_SeasonLeagueTable)->Args({16, 2})->Args({64, 4})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
