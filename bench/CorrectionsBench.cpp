// What finding a correction adds to the merge of a week that was already
// there: a season of 16 franchises with rosters and 17 played weeks, its
// week 1 (750 records) merged again and again from two files that differ in
// some touchdowns. The correcting merge (which keeps the week before,
// compares after, names what changed, places included, and logs it) is
// timed against the same merge into a week not played yet, which has
// nothing to compare: plain_merge_ms, and added_pct the share the
// correction adds. Goal: added_pct < 20.

#include "LeagueFiles.h"

#include "records/Bytes.h"
#include "records/SeasonState.h"
#include "records/Singleton.h"
#include "rules/StatsMerge.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The week file with a touchdown of 30 yards more in each of its first 40
// records' first distance slot.
void writeCorrectedCopy(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    std::vector<char> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr std::size_t kHeader = 92;
    constexpr std::size_t kStride = 92;
    constexpr std::size_t kFirstSlot = 1 + 41;
    for (std::size_t record = 0; record < 40; ++record) {
        const std::size_t at = kHeader + record * kStride + kFirstSlot;
        if (at < image.size())
            image[at] = char(static_cast<unsigned char>(image[at]) + 30);
    }
    std::ofstream(to, std::ios::binary).write(image.data(), std::streamsize(image.size()));
}

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_MergeCorrectedWeek(benchmark::State& state)
{
    LeagueSize size;
    OpenedLeague league("gridmark-corrections", size);
    if (!league.opened()) {
        state.SkipWithError("the season did not open");
        return;
    }
    Singleton& registry = Singleton::instance();
    for (int week = 0; week < 17; ++week)
        registry.seasonState().setWeekHasStats(week, 1);
    writeWeekFile("98_WK1.PTS");
    writeCorrectedCopy("98_WK1.PTS", "98_WK1_CORRECTED.PTS");
    if (!mergeStatistics(registry, "98_WK1.PTS").merged) {
        state.SkipWithError("the week did not merge");
        return;
    }
    // Each round merges the first file into a week the season takes for
    // unplayed (its flag cleared: nothing to watch), then the other file
    // over it: the same merge, now a correction.
    double plain = 0;
    double correcting = 0;
    for (auto _ : state) {
        registry.seasonState().setWeekHasStats(0, 0);
        auto start = std::chrono::steady_clock::now();
        const StatsMergeResult first = mergeStatistics(registry, "98_WK1.PTS");
        const double plainMerge = millisecondsSince(start);
        start = std::chrono::steady_clock::now();
        const StatsMergeResult second = mergeStatistics(registry, "98_WK1_CORRECTED.PTS");
        const double correctingMerge = millisecondsSince(start);
        if (!first.merged || first.corrections.correctedWeeks() || second.corrections.entries.empty())
            state.SkipWithError("the merges did not go as built");
        plain += plainMerge;
        correcting += correctingMerge;
        state.SetIterationTime(correctingMerge / 1000.0);
    }
    const double iterations = double(state.iterations());
    state.counters["plain_merge_ms"] = plain / iterations;
    state.counters["added_pct"] = 100.0 * (correcting - plain) / plain;
}
BENCHMARK(BM_MergeCorrectedWeek)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
