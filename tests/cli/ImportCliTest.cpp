// From an empty folder to a modern season, end to end: a new season, the NFL
// schedule and the players from public files.

#include "CliHarness.h"
#include "NflWeeklyFiles.h"

#include <sys/stat.h>

namespace {

// The same string appears in the expected error text below, so messages must print the path
// exactly as it was passed.
const std::string kGames2024 = std::string(GRIDMARK_TEST_DATA) + "/nfl-games-2024.csv";

void writeText(const std::string& path, const std::string& text)
{
    // The text is written byte for byte, with no newline added, so callers end their own lines.
    writeFileBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// The league's files: every run writes its own leak report; nothing else
// may change.
FolderSnapshot leagueFiles()
{
    // Every run writes mem_log.txt, so it is dropped from the snapshot. Comparing snapshots taken
    // before and after then catches any other change in the folder.
    FolderSnapshot files = folderSnapshot(".");
    files.erase("mem_log.txt");
    return files;
}

TEST_F(CliTest, ARealSeasonFromAnEmptyFolder)
{
    const CliRun made = runCli({"season", "new", "2024"});
    EXPECT_EQ(made.status, 0) << made.err;
    // Creating the season reports its counts, and seasons then lists the year with 32 teams and 18
    // weeks.
    EXPECT_EQ(made.out, "The 2024 season is ready: 32 NFL teams, 224 team units, 18 weeks.\n");
    EXPECT_EQ(runCli({"seasons"}).out, "2024\t32\t18\n");

    const CliRun schedule = runCli({"import", "schedule", kGames2024});
    EXPECT_EQ(schedule.status, 0) << schedule.err;
    // 272 games are imported. The 13 skipped rows are exactly the postseason games named on
    // stderr: 6 + 4 + 2 + 1 = 13.
    EXPECT_EQ(schedule.out, "272 games in 18 weeks imported, 13 rows skipped\n");
    EXPECT_EQ(schedule.err,
              "Games outside the regular season: WC: 6 rows, DIV: 4 rows, CON: 2 rows, SB: 1 row\n");

    // Six rows go in. The OL row is skipped for its position and the ZZ row for its unknown team.
    // That leaves 4 added and 1 skipped (position), while the team refusal appears only on stderr.
    // The last row checks that non-ASCII names pass through unchanged.
    writeText("roster.csv", "season,team,position,full_name,gsis_id,jersey_number\n"
                            "2024,KC,QB,Patrick Mahomes,00-0033873,15\n"
                            "2024,LA,WR,Puka Nacua,00-0039075,17\n"
                            "2024,KC,OL,Creed Humphrey,00-0036337,52\n"
                            "2024,ZZ,RB,Nobody Known,00-0000001,1\n"
                            "2024,CIN,WR,Ja'Marr Chase,00-0036900,1\n"
                            "2024,SEA,RB,Zoë Ødegård,00-0000003,1\n");
    const CliRun players = runCli({"import", "players", "roster.csv"});
    EXPECT_EQ(players.status, 0) << players.err;
    EXPECT_EQ(players.out, "4 players added, 0 updated, 1 skipped (position)\n");
    EXPECT_EQ(players.err, "Positions the league does not score: OL: 1 row\n"
                           "No NFL team of 2024 goes by \"ZZ\": line 5 skipped.\n");

    // The players are there to draft before week 1, under their NFL teams.
    EXPECT_EQ(runCli({"find-player", "Mahomes"}).status, 0);
    const CliRun rams = runCli({"list", "players", "--where", "3=13", "--show", "2,3"});
    // The file's team code "LA" must show up as "LAR" among the listed players, so the import maps
    // the file's codes onto the league's. The numeric --where and --show arguments are passed as
    // they stand.
    EXPECT_NE(rams.out.find("\tPuka Nacua\tLAR\n"), std::string::npos) << rams.out;
    const CliRun seahawks = runCli({"list", "players", "--where", "3=25", "--show", "2,4"});
    EXPECT_NE(seahawks.out.find("\tZoë Ødegård\tRB\n"), std::string::npos) << seahawks.out;

    // Again: nothing doubles.
    EXPECT_EQ(runCli({"import", "players", "roster.csv"}).out, "0 players added, 0 updated, 1 skipped (position)\n");
    EXPECT_EQ(runCli({"import", "schedule", kGames2024}).out, "272 games in 18 weeks imported, 13 rows skipped\n");
}

TEST_F(CliTest, SeasonAndImportRefusalsAndUsage)
{
    ASSERT_EQ(runCli({"season", "new", "2026"}).status, 0);
    // The season field "2026ü" does not match 2026. It is quoted back verbatim in the refusal
    // below.
    writeText("zürich.csv", "season,team,position,full_name,gsis_id\n2026ü,KC,QB,A,1\n");
    const FolderSnapshot before = leagueFiles();
    // The refusal for an existing season names the folder by its full path.
    const std::string here = std::filesystem::current_path().string();
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"season", "new", "2026"}, 1, here + " already holds the 2026 season.\n"},
        {{"season", "new", "2030"}, 1, "Gridmark knows the NFL seasons from 1994 to 2026, not 2030.\n"},
        {{"import", "schedule", kGames2024}, 1,
         kGames2024 + " holds no games of the 2026 season (its rows are of 2024): nothing was imported.\n"},
        {{"import", "players", "none.csv"}, 1, "Cannot import none.csv: No such file or directory.\n"},
        // Paths and the file's fields are printed as they are.
        {{"import", "players", "Équipes/rôles.csv"}, 1, "Cannot import Équipes/rôles.csv: No such file or directory.\n"},
        {{"import", "players", "zürich.csv"}, 1, "zürich.csv holds no players of the 2026 season (its rows are of "
                                                "2026ü): nothing was imported.\n"},
    };
    // Every refusal exits 1 and prints nothing on stdout.
    for (const auto& c : cases) {
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back();
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    // Usage errors exit 2. The cases are: a missing subcommand or file, a year that is not a
    // number, an unknown subcommand or import kind, two player files, --week with no value or 0,
    // --plays with no value or given twice, and td-distance that is not a number or has two
    // values.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"season"}, {"season", "new"}, {"season", "new", "next"}, {"season", "open", "2026"}, {"import"},
             {"import", "schedule"}, {"import", "games", "x.csv"}, {"import", "players", "a.csv", "b.csv"},
             {"import", "stats"}, {"import", "stats", "a.csv", "--week"}, {"import", "stats", "a.csv", "--week", "0"},
             {"import", "stats", "a.csv", "--plays"}, {"import", "stats", "a.csv", "--plays", "p.csv", "--plays", "q.csv"},
             {"season", "td-distance", "ten"}, {"season", "td-distance", "1", "2"}})
        EXPECT_EQ(runCli(args).status, 2) << args.back();
    // Also exit 2: --replace-hand with no file, and the misspelt --replace-hands.
    EXPECT_EQ(runCli({"import", "stats", "--replace-hand"}).status, 2);
    EXPECT_EQ(runCli({"import", "stats", "a.csv", "--replace-hands"}).status, 2);
    // No refusal or usage error changed any league file.
    EXPECT_EQ(leagueFiles(), before);
}

// A touchdown typed in by hand survives the next import of the season's
// file, which names it; --replace-hand takes the file's figures.
TEST_F(CliTest, AWeekTypedInByHandIsKeptByTheNextImportUnlessReplaced)
{
    ASSERT_EQ(runCli({"season", "new", "2024"}).status, 0);
    writeText("season.csv", nflweekly::weeklyFile(nflweekly::kPlayerWeekHeader,
                                                  {{{"player_id", "00-0039075"},
                                                    {"player_display_name", "Puka Nacua"},
                                                    {"position", "WR"},
                                                    {"team", "LA"},
                                                    {"receptions", "5"},
                                                    {"receiving_yards", "60"}},
                                                   {{"player_id", "00-0033873"},
                                                    {"player_display_name", "Patrick Mahomes"},
                                                    {"position", "QB"},
                                                    {"team", "KC"},
                                                    {"passing_yards", "250"}}}));
    ASSERT_EQ(runCli({"import", "stats", "season.csv"}).status, 0);
    const std::string found = runCli({"find-player", "Nacua"}).out;
    ASSERT_FALSE(found.empty());
    // The player id is the first tab-separated field of find-player's output.
    const std::string nacua = found.substr(0, found.find('\t'));
    // A 35-yard touchdown catch: the first slot of the receiving touchdowns.
    const CliRun typed = runCli({"stats", "set", nacua, "39", "35", "--week", "1"});
    ASSERT_EQ(typed.status, 0) << typed.err;
    const std::string points = runCli({"value", "player", nacua, "88", "--week", "1"}).out;
    // The value is taken after the hand entry. It must not be zero, or the comparisons below could
    // not tell the hand entry from the file's figures.
    ASSERT_NE(points, "0\n");
    // The trailing newline is dropped so the number can be spliced into the expected messages.
    const std::string typedPoints = points.substr(0, points.size() - 1);

    // The league has no NFL schedule: its defenses are not scored.
    const std::string noSchedule =
        "Defense units not scored: the season's NFL schedule is not imported (import it to score them)\n";
    // A plain re-import keeps the hand-typed week and reports it. The unit that contains the
    // player goes from 0 to the hand-typed points.
    const CliRun kept = runCli({"import", "stats", "season.csv"});
    EXPECT_EQ(kept.status, 0) << kept.err;
    // The unit, fed from the typed week now, gains the touchdown.
    EXPECT_EQ(kept.out, "season.csv: 2 rows imported, 0 players added, 0 skipped, week 1\n" + noSchedule +
                            "1 player-week entered by hand was kept: Puka Nacua week 1\n"
                            "  week 1: Rams WRs 0 -> " +
                            typedPoints + " points\n");
    // The typed field still reads 35 and the player's points are unchanged.
    EXPECT_EQ(runCli({"value", "player", nacua, "39", "--week", "1"}).out, "35\n");
    EXPECT_EQ(runCli({"value", "player", nacua, "88", "--week", "1"}).out, points);

    const CliRun replaced = runCli({"import", "stats", "season.csv", "--replace-hand"});
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    // The first line, the file summary, is skipped. With --replace-hand the player and the unit
    // both fall from the typed points to 0.
    EXPECT_EQ(replaced.out.substr(replaced.out.find('\n') + 1),
              noSchedule + "1 player-week entered by hand was replaced by the file's figures: Puka Nacua week 1\n"
              "  week 1: Puka Nacua " +
                  typedPoints + " -> 0 points\n  week 1: Rams WRs " + typedPoints + " -> 0 points\n");
    EXPECT_EQ(runCli({"value", "player", nacua, "39", "--week", "1"}).out, "0\n");
    // The same figures again: a correction that changed nothing.
    EXPECT_EQ(runCli({"import", "stats", "season.csv"}).out,
              "season.csv: 2 rows imported, 0 players added, 0 skipped, week 1\n" + noSchedule +
                  "  No figures changed.\n");
}

TEST_F(CliTest, WeeklyStatisticsFilesAreImportedAndAWeekAgainSaysWhoseScoreChanged)
{
    ASSERT_EQ(runCli({"season", "new", "2024"}).status, 0);
    const std::string header = "player_id,player_display_name,position,team,season,week,season_type,completions,"
                               "attempts,passing_yards,passing_tds,passing_interceptions,passing_2pt_conversions,"
                               "carries,rushing_yards,rushing_tds,rushing_2pt_conversions,receptions,"
                               "receiving_yards,receiving_tds,receiving_2pt_conversions,special_teams_tds,"
                               "punt_return_yards,kickoff_return_yards,fg_made_list,pat_made\n";
    // The week-1 rows are Mahomes (1 passing touchdown), the kicker Tucker (field goals "60;45")
    // and Humphrey (C). Week 2 holds Mahomes with 2 touchdowns. week2.csv repeats that row with 3
    // touchdowns.
    writeText("season.csv", header +
                                "00-0033873,Patrick Mahomes,QB,KC,2024,1,REG,20,30,291,1,1,0,2,3,0,0,0,0,0,0,0,0,0,,0\n"
                                "00-0029597,Justin Tucker,K,BAL,2024,1,REG,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,60;45,2\n"
                                "00-0036337,Creed Humphrey,C,KC,2024,1,REG,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,,0\n"
                                "00-0033873,Patrick Mahomes,QB,KC,2024,2,REG,18,27,151,2,0,0,4,20,0,0,0,0,0,0,0,0,0,,0\n");
    writeText("week2.csv", header +
                               "00-0033873,Patrick Mahomes,QB,KC,2024,2,REG,18,27,151,3,0,0,4,20,0,0,0,0,0,0,0,0,0,,0\n");

    const CliRun all = runCli({"import", "stats", "season.csv"});
    EXPECT_EQ(all.status, 0) << all.err;
    // The C row is skipped, which leaves 3 rows and 2 new players. The 1 + 2 passing touchdowns
    // have no distance and take the season's 10 yards.
    EXPECT_EQ(all.err, "Positions the league does not score: C: 1 row\n");
    EXPECT_EQ(all.out, "season.csv: 3 rows imported, 2 players added, 1 skipped, weeks 1-2\n"
                       "3 touchdowns had no known distance and were stored at 10 yards\n"
                         "Defense units not scored: the season's NFL schedule is not imported (import it to score them)\n");

    // The files are imported in the order given and limited to week 2. week2.csv's third touchdown
    // lifts Mahomes and his unit from 8 to 12 points, 4 for the touchdown. season.csv then brings
    // them back from 12 to 8.
    const CliRun again = runCli({"import", "stats", "week2.csv", "season.csv", "--week", "2"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(
        again.out,
        "week2.csv: 1 row imported, 0 players added, 0 skipped, week 2\n"
        "3 touchdowns had no known distance and were stored at 10 yards\n"
        "Defense units not scored: the season's NFL schedule is not imported (import it to score them)\n"
        "  week 2: Patrick Mahomes 8 -> 12 points\n"
        "  week 2: Kansas City QBs 8 -> 12 points\n"
        "season.csv: 1 row imported, 0 players added, 0 skipped, week 2\n"
        "2 touchdowns had no known distance and were stored at 10 yards\n"
        "Defense units not scored: the season's NFL schedule is not imported (import it to score them)\n"
        "  week 2: Patrick Mahomes 12 -> 8 points\n"
        "  week 2: Kansas City QBs 12 -> 8 points\n");

    // The season's touchdown distance, and the plays that measure the
    // touchdowns: Mahomes' two of week 2 went 35 and 8 yards.
    EXPECT_EQ(runCli({"season", "td-distance"}).out, "10\n");
    const CliRun wide = runCli({"season", "td-distance", "100"});
    EXPECT_EQ(wide.status, 1);
    // A distance must be from 1 to 99, so 100 is refused with status 1.
    EXPECT_EQ(wide.err, "A touchdown distance is from 1 to 99 yards: nothing was changed.\n");
    ASSERT_EQ(runCli({"season", "td-distance", "20"}).status, 0);
    EXPECT_EQ(runCli({"season", "td-distance"}).out, "20\n");
    // Two passing touchdowns of week 2 are measured at 35 and 8 yards.
    writeText("plays.csv", "game_id,season_type,week,play_type,yards_gained,pass_touchdown,rush_touchdown,"
                           "return_touchdown,td_player_id,passer_player_id,receiver_player_id,rusher_player_id,"
                           "kicker_player_id,kick_distance,field_goal_result\n"
                           "2024_02_KC_CIN,REG,2,pass,35,1,0,0,00-0030506,00-0033873,00-0030506,NA,NA,NA,NA\n"
                           "2024_02_KC_CIN,REG,2,pass,8,1,0,0,00-0030506,00-0033873,00-0030506,NA,NA,NA,NA\n");
    // The plays measure two of week2.csv's three touchdowns. The third takes the new 20-yard
    // setting. The missing return_yards column only warns on stderr.
    const CliRun measured = runCli({"import", "stats", "week2.csv", "--plays", "plays.csv"});
    EXPECT_EQ(measured.status, 0) << measured.err;
    EXPECT_EQ(measured.err, "plays.csv has no column \"return_yards\": return touchdowns keep the set distance.\n");
    // Only the text before the first score-change line is compared.
    EXPECT_EQ(
        measured.out.substr(0, measured.out.find("  week")),
        "plays.csv: 2 plays of the 2024 season, 2 touchdowns and 0 field goals\n"
        "week2.csv: 1 row imported, 0 players added, 0 skipped, week 2\n"
        "1 touchdown had no known distance and was stored at 20 yards\n"
        "Defense units not scored: the season's NFL schedule is not imported (import it to score them)\n");

    // A file refused is named and the others still come in.
    const CliRun refused = runCli({"import", "stats", "none.csv", "week2.csv"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "Cannot import none.csv: No such file or directory.\n");
    EXPECT_EQ(refused.out.substr(0, 25), "week2.csv: 1 row imported");
}

// A named pipe no one writes to is refused at once by every import, and the
// league's lock is let go: the next command runs.
TEST_F(CliTest, ANamedPipeIsRefusedByEveryImportWithoutWaiting)
{
    ASSERT_EQ(runCli({"season", "new", "2024"}).status, 0);
    // A valid header-only stats file. It lets the --plays case reach the pipe.
    writeText("week.csv", "player_id,position,team,season,week,season_type\n");
    const FolderSnapshot before = leagueFiles();
    // A FIFO with no writer. An import that opened it for reading could block, so each refusal
    // must come from checking the file type first.
    ASSERT_EQ(::mkfifo("pipe.csv", 0600), 0);
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"import", "schedule", "pipe.csv"},
                                               {"import", "players", "pipe.csv"},
                                               {"import", "stats", "pipe.csv"},
                                               {"import", "stats", "week.csv", "--plays", "pipe.csv"}}) {
        const CliRun r = runCli(args);
        EXPECT_EQ(r.status, 1) << args[1];
        EXPECT_EQ(r.err, "Cannot import pipe.csv: it is a named pipe, not a file.\n");
        EXPECT_EQ(r.out, "");
    }
    // The pipe is removed before the snapshot is compared.
    std::filesystem::remove("pipe.csv");
    EXPECT_EQ(leagueFiles(), before);
    // A later command still runs, so each refused import released the league's lock.
    EXPECT_EQ(runCli({"seasons"}).status, 0);
}

} // namespace
