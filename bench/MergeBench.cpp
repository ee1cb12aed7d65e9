// Merging one week of statistics: 750 records into a season of 2048 players,
// as the merge dialog does it, cache reload included.

#include "LeagueFiles.h"

#include "records/Bytes.h"
#include "league/Preferences.h"
#include "league/SeasonOpening.h"
#include "records/Singleton.h"
#include "rules/StatsMerge.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// 750 records of week 1 for players the season knows, each with the
// position code the statistics file uses for the player's position.
void writeWeekFile(const std::string& path)
{
    constexpr int kRecords = 750;
    constexpr int kStride = 92;
    const int fileCodeOf[7] = {0, 1, 2, 12, 3, 4, 5};
    const int teams1998[] = {0,  1,  2,  3,  5,  6,  7,  8,  10, 11, 14, 15, 16, 17, 18,
                             19, 20, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34};
    std::vector<std::uint8_t> image(92 + kRecords * kStride, 0);
    bytes::putI16(&image[80], kStride);
    bytes::putI16(&image[82], 1998);
    bytes::putI16(&image[84], kRecords);
    bytes::putI16(&image[86], kRecords);
    for (int n = 0; n < kRecords; ++n) {
        const int i = 30 * 7 + n; // the individuals follow the teams' units
        std::uint8_t* r = &image[std::size_t(92 + n * kStride + 1)];
        std::snprintf(reinterpret_cast<char*>(r), 30, "Player %04d", i);
        r[30] = std::uint8_t(teams1998[i % 30]);
        r[31] = std::uint8_t(fileCodeOf[i % 7]);
        bytes::putI16(r + 32, std::int16_t(i + 1));
        r[34] = 0;
        r[35] = std::uint8_t(20 + n % 15);
        bytes::putI16(r + 39, std::int16_t(100 + n % 250));
        r[41] = n % 4 == 0 ? 35 : 0;
        bytes::putI16(r + 51, std::int16_t(n % 90));
        bytes::putI16(r + 63, std::int16_t(n % 70));
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                                std::streamsize(image.size()));
}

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
    if (!openThisSeason(registry, 1998).opened)
        state.SkipWithError("the season did not open");
    for (auto _ : state) {
        const StatsMergeResult result = mergeStatistics(registry, "98_WK1.PTS");
        if (!result.merged || result.recordsMerged != 750)
            state.SkipWithError("the week did not merge as built");
        benchmark::DoNotOptimize(result.recordsMerged);
    }
    Singleton::teardown();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_MergeOneWeek)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
