// Bringing a season's public NFL data in: the games file of a season (the
// 2024 file, 285 rows), a roster file of 3,000 rows, a whole season's
// weekly player statistics (20,736 rows), each into a new season made for
// the run, and the season's play-by-play file (50,000 plays of 372 columns)
// read for the lengths of its scores.

#include "league/NewSeason.h"
#include "league/Preferences.h"
#include "league/SeasonOpening.h"
#include "records/Singleton.h"
#include "publicdata/NflImport.h"
#include "publicdata/NflPlays.h"
#include "publicdata/NflStatsImport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

// A season of the public weekly player file: 18 weeks of every team's 36
// players, 20 of them of positions the league scores (640 players), the
// others defenders the import skips.
std::string writeSeasonStats(const std::filesystem::path& path)
{
    static const char* kTeams[] = {"ARI", "ATL", "BAL", "BUF", "CAR", "CHI", "CIN", "CLE", "DAL", "DEN", "DET",
                                   "GB",  "HOU", "IND", "JAX", "KC",  "LA",  "LAC", "LV",  "MIA", "MIN", "NE",
                                   "NO",  "NYG", "NYJ", "PHI", "PIT", "SEA", "SF",  "TB",  "TEN", "WAS"};
    static const char* kPositions[] = {"QB", "QB", "RB", "RB", "RB", "FB", "WR", "WR", "WR", "WR", "WR", "WR",
                                       "TE", "TE", "TE", "K",  "RB", "WR", "TE", "QB", "CB", "CB", "CB", "S",
                                       "S",  "S",  "LB", "LB", "LB", "LB", "DE", "DE", "DT", "DT", "LS", "P"};
    std::ofstream out(path);
    out << "player_id,player_name,player_display_name,position,position_group,headshot_url,season,week,"
           "season_type,team,opponent_team,completions,attempts,passing_yards,passing_tds,passing_interceptions,"
           "sacks_suffered,sack_yards_lost,passing_air_yards,passing_2pt_conversions,carries,rushing_yards,"
           "rushing_tds,rushing_fumbles,rushing_2pt_conversions,receptions,targets,receiving_yards,receiving_tds,"
           "receiving_2pt_conversions,target_share,special_teams_tds,def_tackles_solo,def_sacks,"
           "punt_return_yards,kickoff_return_yards,fg_made,fg_att,fg_made_0_19,fg_made_20_29,fg_made_30_39,"
           "fg_made_40_49,fg_made_50_59,fg_made_60_,fg_made_list,fg_missed_list,pat_made,pat_att,"
           "fantasy_points,fantasy_points_ppr\n";
    for (int week = 1; week <= 18; ++week)
        for (int team = 0; team < 32; ++team)
            for (int p = 0; p < 36; ++p) {
                const int player = team * 36 + p;
                const bool kicker = p == 15;
                out << "00-00" << 10000 + player << ",P.Player" << player << ",Player" << player << " Lastname,"
                    << kPositions[p] << ",X,https://static.example.com/headshots/" << player << ".png," << kYear
                    << "," << week << ",REG," << kTeams[team] << "," << kTeams[(team + week) % 32] << ","
                    << (p % 16 == 0 ? "22,34,251,2,1" : "0,0,0,0,0") << ",2,14,180.5,0," << p % 7 << ","
                    << (p % 7) * 9 << "," << (p % 5 == 0) << ",0,0," << p % 6 << "," << p % 9 << ","
                    << (p % 6) * 11 << "," << (p % 4 == 0) << ",0,0.12,0," << p % 3 << ",0," << (p % 8) * 3
                    << "," << (p % 10) * 4 << "," << (kicker ? "2,3,0,1,0,0,1,0,\"48;24\",33,3,3" : "0,0,0,0,0,0,0,0,,,0,0")
                    << ",12.5,14.5\n";
            }
    return path.string();
}

// One week of the season's file, its players known: the whole file is
// read, one week's 1,152 rows kept and merged, the cache reloaded.
void BM_ImportStatsOneWeekOfASeasonFile(benchmark::State& state)
{
    Season season("import-stats-week");
    if (!season.ready()) {
        state.SkipWithError("the season was not made");
        return;
    }
    const std::string path = writeSeasonStats(season.folder() / "stats_player_week.csv");
    importStatistics(season.registry(), path, 1);
    for (auto _ : state) {
        const StatsImportResult result = importStatistics(season.registry(), path, 9);
        if (!result.imported || result.rowsImported != 640)
            state.SkipWithError("the week was not imported as built");
    }
}
BENCHMARK(BM_ImportStatsOneWeekOfASeasonFile)->Unit(benchmark::kMillisecond);

// Every week of it, the first time: the players are added as well.
void BM_ImportStatsWholeSeason(benchmark::State& state)
{
    Season season("import-stats-season");
    if (!season.ready()) {
        state.SkipWithError("the season was not made");
        return;
    }
    const std::string path = writeSeasonStats(season.folder() / "stats_player_week.csv");
    for (auto _ : state) {
        state.PauseTiming();
        season.renew();
        state.ResumeTiming();
        const StatsImportResult result = importStatistics(season.registry(), path);
        if (!result.imported || result.rowsImported != 18 * 640 || result.playersAdded != 640)
            state.SkipWithError("the season was not imported as built");
    }
}
BENCHMARK(BM_ImportStatsWholeSeason)->Unit(benchmark::kMillisecond)->Iterations(5);

// A play-by-play file of a season as the public one is laid out: 50,000
// plays of 372 columns (the ones read among 357 others of numbers, "NA"
// and a quoted description with commas), some 2.3 KB a line. Every 25th
// play is a touchdown and every 40th a field goal.
constexpr int kPlays = 50000;
std::string writeSeasonPlays(const std::filesystem::path& path, int count = kPlays)
{
    const std::vector<std::string> read = {
        "game_id", "season_type", "week", "play_type", "yards_gained", "pass_touchdown", "rush_touchdown",
        "return_touchdown", "td_team", "td_player_id", "passer_player_id", "receiver_player_id",
        "rusher_player_id", "kicker_player_id", "kick_distance", "field_goal_result", "return_yards",
        "season", "touchdown", "interception", "extra_point_result"};
    constexpr int kColumns = 372;
    const int spacing = kColumns / int(read.size());
    std::ofstream out(path, std::ios::binary);
    std::vector<int> at(read.size());
    for (int c = 0; c < kColumns; ++c) {
        const std::size_t r = std::size_t(c / spacing);
        const bool isRead = c % spacing == 0 && r < read.size();
        if (isRead)
            at[r] = c;
        out << (c ? "," : "") << (isRead ? read[r] : "column_" + std::to_string(c));
    }
    out << '\n';
    std::string line;
    std::vector<std::string> fields(kColumns);
    for (int play = 0; play < count; ++play) {
        const int week = 1 + play * 18 / count;
        const bool touchdown = play % 25 == 0;
        const bool fieldGoal = play % 40 == 7;
        for (int c = 0; c < kColumns; ++c)
            fields[std::size_t(c)] = c % 3 == 0 ? "NA" : std::to_string(0.123456 * (c + play % 97)).substr(0, 9);
        fields[5] = "\"(" + std::to_string(play % 15) + ":21) (Shotgun) 15-P.Mahomes pass short right to 87-T.Kelce "
                    "to KC 42 for 7 yards (24-A.Player, 32-B.Player).\"";
        const auto set = [&](std::size_t r, const std::string& value) { fields[std::size_t(at[r])] = value; };
        set(0, "2024_" + std::to_string(100 + week).substr(1) + "_BAL_KC");
        set(1, "REG");
        set(2, std::to_string(week));
        set(3, fieldGoal ? "field_goal" : "pass");
        set(4, std::to_string(1 + play % 60));
        set(5, touchdown ? "1" : "0");
        set(6, "0");
        set(7, "0");
        set(8, touchdown ? "KC" : "NA");
        set(9, touchdown ? "00-0030506" : "NA");
        set(10, "00-0033873");
        set(11, "00-0030506");
        set(12, "NA");
        set(13, fieldGoal ? "00-0029597" : "NA");
        set(14, fieldGoal ? std::to_string(20 + play % 40) : "NA");
        set(15, fieldGoal ? "made" : "NA");
        set(16, "0");
        set(17, "2024");
        set(18, touchdown ? "1" : "0");
        set(19, "0");
        set(20, "NA");
        line.clear();
        for (int c = 0; c < kColumns; ++c) {
            if (c)
                line += ',';
            line += fields[std::size_t(c)];
        }
        line += '\n';
        out << line;
    }
    return path.string();
}

// The process's resident memory now ("VmRSS") or at its peak ("VmHWM"), in
// KiB; the peak starts again from now with restartPeak().
long residentKiB(const std::string& which)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(which + ":", 0) == 0)
            return std::stol(line.substr(which.size() + 1));
    return 0;
}
void restartPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The whole file read, a play at a time, at a quarter of its size and whole.
// The peak memory of the process grows by what the read holds: the CSV
// reader's buffer (48 MiB at most, touched as far as the file fills it) and
// the scores. It does not grow with the file.
void BM_ReadSeasonPlays(benchmark::State& state)
{
    Season season("read-plays");
    if (!season.ready()) {
        state.SkipWithError("the season was not made");
        return;
    }
    const int count = int(state.range(0));
    const std::string path = writeSeasonPlays(season.folder() / "play_by_play_2024.csv", count);
    long growth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long before = residentKiB("VmRSS");
        restartPeak();
        state.ResumeTiming();
        PlayDistances plays;
        const PlaysReadResult result = readPlays(path, season.registry().pro(), plays);
        if (!result.read || plays.plays != count || plays.touchdowns != (count + 24) / 25)
            state.SkipWithError("the plays were not read as built");
        growth = std::max(growth, residentKiB("VmHWM") - before);
    }
    state.counters["file_MB"] = double(std::filesystem::file_size(path)) / 1e6;
    state.counters["peak_memory_growth_MiB"] = double(growth) / 1024.0;
}
BENCHMARK(BM_ReadSeasonPlays)->Arg(kPlays / 4)->Arg(kPlays)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
