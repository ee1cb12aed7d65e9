// The sample league: creating it whole, and opening its season.

#include "league/Preferences.h"
#include "sample/SampleLeague.h"
#include "league/SeasonOpening.h"
#include "records/Singleton.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path scratch(const char* name)
{
    // The process id keeps parallel runs apart: name "sample" under pid 4321 gives
    // gridmark-sample-4321 in the temporary folder.
    return std::filesystem::temp_directory_path() /
           (std::string("gridmark-") + name + "-" + std::to_string(::getpid()));
}

void BM_CreateSampleLeague(benchmark::State& state)
{
    const std::filesystem::path root = scratch("sample");
    int made = 0;
    for (auto _ : state) {
        // Each iteration gets a fresh numbered subfolder (0, 1, 2, ...), so every league is
        // created from nothing. The whole root is removed once at the end.
        const std::filesystem::path folder = root / std::to_string(made++);
        if (!createSampleLeague(folder.string()).created)
            state.SkipWithError("the sample league was not made");
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_CreateSampleLeague)->Unit(benchmark::kMillisecond);

void BM_OpenSampleSeason(benchmark::State& state)
{
    const std::filesystem::path folder = scratch("sample-open");
    // The league is created once, untimed, so the loop measures only opening its season.
    if (!createSampleLeague(folder.string()).created) {
        state.SkipWithError("the sample league was not made");
        return;
    }
    std::filesystem::current_path(folder);
    Singleton& registry = Singleton::instance();
    registry.preferences().load();
    for (auto _ : state) {
        // Every iteration reopens the 1998 season in the same registry, which stays alive across
        // iterations.
        if (!openThisSeason(registry, 1998).opened)
            state.SkipWithError("the sample season did not open");
    }
    Singleton::teardown();
    // The process leaves the folder before removing it, so it does not sit in a deleted directory.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_OpenSampleSeason)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
