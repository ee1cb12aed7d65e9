// The standings by record: every franchise sorted by won-lost-tied and then
// by active points over the whole season, for 16 franchises with full
// rosters in 17 played weeks; and generating the schedule for two divisions
// of eight.

#include "LeagueFiles.h"

#include "league/Preferences.h"
#include "scoring/Schedule.h"
#include "records/Singleton.h"
#include "league/TeamQuery.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

LeagueSize standingsSize()
{
    LeagueSize size;
    size.rosterSize = 32;
    size.divisions = 2;
    return size;
}

// The league, its reports over the whole season.
struct StandingsLeague {
    OpenedLeague league{"gridmark-standings", standingsSize()};
    StandingsLeague() { Singleton::instance().preferences().setNumber(Preferences::kReportWeek, 256); }
};

OpenedLeague& league()
{
    static StandingsLeague instance;
    return instance.league;
}

void BM_StandingsByRecord(benchmark::State& state)
{
    if (!league().opened()) {
        state.SkipWithError("the season did not open");
        return;
    }
    TeamQuery& query = Singleton::instance().teamQuery();
    TeamQueryNode node;
    TeamQuery::initNode(node);
    node.setSortField(0, 2014);
    node.setSortField(1, 2025);
    node.setSortDescending(1, true);
    for (auto _ : state) {
        query.clearNodes();
        query.addNode(&node);
        const Tracked<TeamList> standings = query.run();
        if (!standings || standings->size() != 16)
            state.SkipWithError("the standings do not hold the 16 franchises");
        benchmark::DoNotOptimize(standings.get());
    }
}
BENCHMARK(BM_StandingsByRecord)->Unit(benchmark::kMillisecond);

void BM_GenerateSchedule(benchmark::State& state)
{
    if (!league().opened()) {
        state.SkipWithError("the season did not open");
        return;
    }
    Schedule& schedule = Singleton::instance().schedule();
    for (auto _ : state) {
        std::string note;
        benchmark::DoNotOptimize(schedule.generateSchedule(note));
    }
}
BENCHMARK(BM_GenerateSchedule)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
