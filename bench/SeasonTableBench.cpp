// The league table of an open season, as the report and the command line
// ask for it: every franchise's week scores (full rosters, 17 played weeks),
// the generated head-to-head schedule, all-play, the median game and the
// tie-breakers. 16 franchises in two divisions, and 64 in four divisions of
// 16. Goals: under 5 ms and 20 ms.

#include "LeagueFiles.h"

#include "league/FieldKind.h"
#include "league/Preferences.h"
#include "league/SeasonOpening.h"
#include "records/SeasonState.h"
#include "records/Singleton.h"
#include "scoring/Schedule.h"
#include "standings/SeasonStandings.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

class League {
public:
    League(int franchises, int divisions)
    {
        m_path = std::filesystem::temp_directory_path() /
                 ("gridmark-season-table-" + std::to_string(::getpid()) + "-" + std::to_string(franchises));
        std::filesystem::create_directories(m_path);
        std::filesystem::current_path(m_path);
        LeagueSize size;
        size.franchises = franchises;
        // The file header marks at most 2048 slots in use.
        size.players = 2048;
        size.rosterSize = 32;
        size.divisions = divisions;
        writeLeagueFiles(m_path.string(), size);
        Singleton& registry = Singleton::instance();
        registry.preferences().load();
        m_opened = openThisSeason(registry, 1998).opened;
        for (int week = 0; week < 17; ++week)
            registry.seasonState().setWeekHasStats(week, 1);
        std::string note;
        registry.schedule().generateSchedule(note);
    }
    ~League()
    {
        Singleton::teardown();
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    bool opened() const { return m_opened; }

private:
    std::filesystem::path m_path;
    bool m_opened = false;
};

// One league at a time: the registry holds one season.
std::unique_ptr<League>& current()
{
    static std::unique_ptr<League> league;
    return league;
}

void BM_SeasonLeagueTable(benchmark::State& state)
{
    const int franchises = int(state.range(0));
    current().reset();
    current() = std::make_unique<League>(franchises, int(state.range(1)));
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
