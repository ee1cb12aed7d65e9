// The whole league table for a season of 17 played weeks: 16 franchises in
// one division, and 64 in four divisions of 16. Every division plays a round
// robin that starts over after 15 weeks, and the scores come from a narrow
// range so that records, points and head-to-head games tie often and the
// tie-breaker chain has work to do.

#include "standings/LeagueTable.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWeeks = 17;
constexpr int kDivisionSize = 16;

standings::Input season(int franchises)
{
    standings::Input input;
    std::mt19937 random(1998);
    std::uniform_int_distribution<int> points(60, 72);
    for (int f = 0; f < franchises; ++f) {
        input.franchises.push_back({f + 1, "Franchise " + std::to_string(f + 1), f / kDivisionSize});
        std::vector<int> weeks(kWeeks);
        for (int& score : weeks)
            score = points(random);
        input.points.push_back(std::move(weeks));
    }
    input.played.assign(kWeeks, true);
    // The circle method within each division: the first seat stays, the
    // others turn one seat a week.
    for (int first = 0; first < franchises; first += kDivisionSize) {
        for (int week = 0; week < kWeeks; ++week) {
            const int round = week % (kDivisionSize - 1);
            std::vector<int> seats(kDivisionSize);
            seats[0] = first + 1;
            for (int s = 1; s < kDivisionSize; ++s)
                seats[std::size_t(s)] = first + 1 + 1 + (s - 1 + round) % (kDivisionSize - 1);
            for (int s = 0; s < kDivisionSize / 2; ++s)
                input.games.push_back(
                    {week, seats[std::size_t(s)], seats[std::size_t(kDivisionSize - 1 - s)]});
        }
    }
    return input;
}

void BM_LeagueTable(benchmark::State& state)
{
    const standings::Input input = season(int(state.range(0)));
    standings::Settings settings;
    settings.median = true;
    int decided = 0;
    for (auto _ : state) {
        const std::vector<standings::Row> rows = standings::leagueTable(input, settings);
        if (rows.size() != input.franchises.size())
            state.SkipWithError("the table does not hold every franchise");
        decided = 0;
        for (const standings::Row& row : rows)
            decided += row.note.empty() ? 0 : 1;
        benchmark::DoNotOptimize(rows.data());
    }
    // How many places a tie-breaker settled, to show the chain was exercised.
    state.counters["tie_places"] = decided;
}
BENCHMARK(BM_LeagueTable)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
