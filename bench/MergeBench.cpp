// Merging one week of statistics: 750 records into a season of 2048 players,
// as the merge dialog does it, cache reload included.

#include "LeagueFiles.h"

#include "league/Preferences.h"
#include "league/SeasonOpening.h"
#include "records/Singleton.h"
#include "rules/StatsMerge.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The fixture is built once, outside the timed loop. It uses a folder named by the process id,
// made current, filled with the default league size and one week file.
void BM_MergeOneWeek(benchmark::State& state)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("gridmark-merge-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    writeLeagueFiles(folder.string(), LeagueSize{});
    writeWeekFile("98_WK1.PTS");
    Singleton& registry = Singleton::instance();
    registry.preferences().load();
    // If the season fails to open, the benchmark is skipped and the timed loop runs no iterations.
    if (!openThisSeason(registry, 1998).opened)
        state.SkipWithError("the season did not open");
    for (auto _ : state) {
        // Each iteration merges the same file again into the same open season. Anything but a
        // successful merge of exactly 750 records ends the run with an error.
        const StatsMergeResult result = mergeStatistics(registry, "98_WK1.PTS");
        if (!result.merged || result.recordsMerged != 750)
            state.SkipWithError("the week did not merge as built");
        benchmark::DoNotOptimize(result.recordsMerged);
    }
    Singleton::teardown();
    // The error_code overload keeps a failed removal from throwing at the end of the run.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_MergeOneWeek)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
