// Opening a season: 2048 players, 16 franchises with 17 weeks of rosters and
// 8 divisions, loaded into the record cache with the week flags rebuilt;
// against reading the same files' bytes alone. The files are read whole,
// once each (DBFile walks), rather than a system call a record.

#include "LeagueFiles.h"

#include "league/Preferences.h"
#include "league/SeasonOpening.h"
#include "records/Singleton.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

struct LeagueFolder {
    LeagueFolder()
    {
        path = std::filesystem::temp_directory_path() / ("gridmark-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        std::filesystem::current_path(path);
        writeLeagueFiles(path.string(), LeagueSize{});
    }
    ~LeagueFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

LeagueFolder& league()
{
    static LeagueFolder folder;
    return folder;
}

// The season's record files read whole, as bytes and nothing more.
std::size_t readFileBytes()
{
    std::size_t total = 0;
    for (const char* name : {"PLYR_98.DB", "TEAM_98.DB", "DIV_98.DB"}) {
        std::ifstream in(name, std::ios::binary | std::ios::ate);
        std::string bytes(std::size_t(in.tellg()), '\0');
        in.seekg(0);
        in.read(bytes.data(), std::streamsize(bytes.size()));
        total += std::size_t(in.gcount());
    }
    return total;
}

double millisecondsOf(int runs, const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / runs;
}

// open_ms against read_bytes_ms, and their ratio (goal: ratio <= 3).
void BM_OpenSeason(benchmark::State& state)
{
    league();
    Singleton& registry = Singleton::instance();
    registry.preferences().load();
    for (auto _ : state) {
        const SeasonOpenResult r = openThisSeason(registry, 1998);
        if (!r.opened || r.load.playerCount != 2048)
            state.SkipWithError("the season did not open as built");
        benchmark::DoNotOptimize(r.load.playerCount);
    }
    const double open = millisecondsOf(200, [&] { openThisSeason(registry, 1998); });
    const double read = millisecondsOf(200, [] { benchmark::DoNotOptimize(readFileBytes()); });
    state.counters["open_ms"] = open;
    state.counters["read_bytes_ms"] = read;
    state.counters["ratio"] = open / read;
    Singleton::teardown();
}
BENCHMARK(BM_OpenSeason)->Unit(benchmark::kMillisecond);

void BM_ReadFileBytes(benchmark::State& state)
{
    league();
    for (auto _ : state)
        benchmark::DoNotOptimize(readFileBytes());
}
BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
