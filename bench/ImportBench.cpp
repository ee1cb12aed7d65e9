// Bringing a season's public NFL data in: the games file of a season (the
// 2024 file, 285 rows) and a roster file of 3,000 rows, each into a new
// season made for the run.

#include "league/NewSeason.h"
#include "league/Preferences.h"
#include "league/SeasonOpening.h"
#include "records/Singleton.h"
#include "rules/NflImport.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int kYear = 2024;

// A new 2024 season in a scratch folder of its own, open while it lives.
class Season {
public:
    explicit Season(const char* name)
        : m_folder(std::filesystem::temp_directory_path() /
                   (std::string("gridmark-") + name + "-" + std::to_string(::getpid())))
    {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
        std::filesystem::create_directories(m_folder);
        std::filesystem::current_path(m_folder);
        m_made = createSeason(kYear).created;
        open();
    }
    ~Season()
    {
        close();
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    Season(const Season&) = delete;
    Season& operator=(const Season&) = delete;

    bool ready() const { return m_made && m_registry; }
    Singleton& registry() { return *m_registry; }
    const std::filesystem::path& folder() const { return m_folder; }

    // The season as it was made, without the players a run added.
    void renew()
    {
        close();
        std::filesystem::remove(m_folder / "PLYR_24.DB");
        std::filesystem::remove(m_folder / "SCHED_24.DB");
        std::filesystem::remove(m_folder / "PUBID_24.DB");
        m_made = createSeason(kYear).created;
        open();
    }

private:
    void open()
    {
        if (!m_made)
            return;
        m_registry = &Singleton::instance();
        m_registry->preferences().load();
        if (!openThisSeason(*m_registry, kYear).opened)
            close();
    }
    void close()
    {
        if (m_registry)
            Singleton::teardown();
        m_registry = nullptr;
    }

    std::filesystem::path m_folder;
    bool m_made = false;
    Singleton* m_registry = nullptr;
};

// 3,000 rows in the public roster layout: every team's squad of all
// positions, half of them positions the league scores (1,500 players).
std::string writeRoster(const std::filesystem::path& path)
{
    static const char* kTeams[] = {"ARI", "ATL", "BAL", "BUF", "CAR", "CHI", "CIN", "CLE", "DAL", "DEN", "DET",
                                   "GB",  "HOU", "IND", "JAX", "KC",  "LA",  "LAC", "LV",  "MIA", "MIN", "NE",
                                   "NO",  "NYG", "NYJ", "PHI", "PIT", "SEA", "SF",  "TB",  "TEN", "WAS"};
    static const char* kPositions[] = {"QB", "RB", "WR", "TE", "K", "OL", "DL", "LB", "DB", "OL", "DL", "FB"};
    std::ofstream out(path);
    out << "season,team,position,depth_chart_position,jersey_number,status,full_name,first_name,last_name,"
           "birth_date,height,weight,college,gsis_id,espn_id\n";
    for (int row = 0; row < 3000; ++row) {
        const std::string first = "Player" + std::to_string(row);
        out << kYear << "," << kTeams[row % 32] << "," << kPositions[row % 12] << ",x," << row % 99 << ",ACT,\""
            << first << " Lastname\"," << first << ",Lastname,2000-01-01,6-2,210,\"State, University\",00-"
            << 1000000 + row << "," << 4000000 + row << "\n";
    }
    return path.string();
}

void BM_ImportScheduleOf2024(benchmark::State& state)
{
    Season season("import-schedule");
    if (!season.ready()) {
        state.SkipWithError("the season was not made");
        return;
    }
    const std::string path = std::string(GRIDMARK_TEST_DATA) + "/nfl-games-2024.csv";
    for (auto _ : state) {
        if (!importSchedule(season.registry(), path).imported)
            state.SkipWithError("the schedule was not imported");
    }
}
BENCHMARK(BM_ImportScheduleOf2024)->Unit(benchmark::kMillisecond);

// Every player new: the players, their ids and the cache's reload.
void BM_ImportRosterOf3000Rows(benchmark::State& state)
{
    Season season("import-roster");
    if (!season.ready()) {
        state.SkipWithError("the season was not made");
        return;
    }
    const std::string path = writeRoster(season.folder() / "roster.csv");
    for (auto _ : state) {
        state.PauseTiming();
        season.renew();
        state.ResumeTiming();
        if (importPlayers(season.registry(), path).added == 0)
            state.SkipWithError("no player was added");
    }
}
BENCHMARK(BM_ImportRosterOf3000Rows)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same file again: every player known, nothing written.
void BM_ReimportRosterOf3000Rows(benchmark::State& state)
{
    Season season("reimport-roster");
    if (!season.ready()) {
        state.SkipWithError("the season was not made");
        return;
    }
    const std::string path = writeRoster(season.folder() / "roster.csv");
    importPlayers(season.registry(), path);
    for (auto _ : state) {
        if (importPlayers(season.registry(), path).added != 0)
            state.SkipWithError("players were added twice");
    }
}
BENCHMARK(BM_ReimportRosterOf3000Rows)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
