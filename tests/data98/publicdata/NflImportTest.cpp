// A season from public NFL data: a new season, the NFL schedule from the
// public games file and the players from the public roster file.

#include "NflSeasonFixture.h"
#include "TestSupport.h"

#include "league/MapFactory.h"
#include "league/NewSeason.h"
#include "league/Player.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "league/PublicIdFile.h"
#include "league/SeasonOpening.h"
#include "records/FileOps.h"
#include "records/Singleton.h"
#include "publicdata/NflImport.h"
#include "scoring/NflGameFile.h"
#include "scoring/Schedule.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Tests for three things: making a new season from the built-in NFL team data, importing the
// public NFL games file into that season's schedule, and importing the public roster file as
// players with their public ids. Each import test calls the import function and checks the
// one-line summary, the skipped-row details and the per-line messages, and then reads back what
// landed on disk. Failure tests take a folder snapshot first, then inject a file-operation fault
// or feed a bad file, and expect the folder to match the snapshot byte for byte. The fault tests
// first count every file operation of a good import, then fail each call in turn, and demand that
// the result is either complete or reported and undone, or that importing again completes it.
void writeText(const std::string& path, const std::string& text)
{
    // The string's bytes go to disk unchanged, so a UTF-8 byte-order mark, CRLF line ends and
    // multi-byte letters in a test text reach the importer exactly as written.
    writeFileBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// --- A new season ------------------------------------------------------------

class NewSeasonTest : public TempDirTest {};

// Each year is made, checked from its message, then opened and checked unit by unit. The singleton
// is torn down before the next year so the new year starts fresh.
TEST_F(NewSeasonTest, HoldsTheSevenUnitsOfEveryTeamOfTheYearAndOpens)
{
    // Per year: the NFL team count, the regular-season week count, and a few unit names that must
    // appear among the units.
    const struct {
        int year;
        int teams;
        int weeks;
        std::vector<const char*> unitNames;
    } cases[] = {
        {1999, 31, 17, {"Cleveland QBs", "Tennessee Special Teams", "Saint Louis Defense"}},
        {2017, 32, 17, {"Rams QBs", "Chargers Special Teams", "Giants Defense", "Houston RBs"}},
        {2021, 32, 18, {"Washington Special Teams", "Las Vegas PKs", "Jets WRs"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        // createSeason writes the season's files into the current folder; the message carries the
        // reason when it refuses.
        const NewSeasonResult made = createSeason(c.year);
        ASSERT_TRUE(made.created) << made.message;
        // Worked example for 1999: 31 teams give 7 * 31 = 217 team units, so the expected text is
        // "The 1999 season is ready: 31 NFL teams, 217 team units, 17 weeks."
        EXPECT_EQ(made.message, "The " + std::to_string(c.year) + " season is ready: " + std::to_string(c.teams) +
                                    " NFL teams, " + std::to_string(7 * c.teams) + " team units, " +
                                    std::to_string(c.weeks) + " weeks.");

        Singleton& registry = Singleton::instance();
        // The preferences are reloaded from disk so the check sees the season year that
        // createSeason stored, not a value held in memory.
        registry.preferences().load();
        EXPECT_EQ(registry.preferences().value(Preferences::kSeasonYear), c.year) << "the season opens next";
        // Opening the season fills the registry's cache, which the unit checks below read.
        ASSERT_TRUE(openThisSeason(registry, c.year).opened);
        const PlyrList& players = *registry.cache().players();
        // Seven units per team: for 2017, 32 teams give 224 players.
        ASSERT_EQ(int(players.size()), 7 * c.teams);
        std::set<std::string> names;
        for (const Player* unit : players) {
            // Each unit belongs to a team that played in that year, and its id is derived from
            // team and position, so the same team and position always give the same id.
            EXPECT_TRUE(registry.pro().playedIn(unit->nflTeam(), c.year)) << unit->name();
            EXPECT_EQ(unit->id(), Pro::unitId(unit->nflTeam(), unit->position()));
            // 29 characters is the longest name allowed; the name-cutting test below keeps names
            // within it too.
            EXPECT_LE(unit->name().size(), 29u);
            names.insert(unit->name());
        }
        // A set drops duplicates, so a size equal to the unit count shows that no two units share
        // a name.
        EXPECT_EQ(int(names.size()), 7 * c.teams) << "every unit has a name of its own";
        for (const char* name : c.unitNames)
            EXPECT_TRUE(names.count(name)) << name;
        // A new season has teams but no NFL games until a schedule is imported.
        EXPECT_FALSE(registry.schedule().hasGames());
        Singleton::teardown();
    }
    // All three seasons stay in the folder, so three are offered afterwards.
    EXPECT_EQ(availableSeasons(*std::make_unique<Pro>()).size(), 3u);
}

// The week the season open before was left at (a single week or all of
// them) gives way to the new season's first.
TEST_F(NewSeasonTest, OpensOnItsFirstWeek)
{
    // The week selections are stored before each season is made; a new season must reset both to
    // 0, its first week.
    const struct {
        int selectedWeek;
        int reportWeek;
    } cases[] = {{12, 9}, {16, 256}};
    int year = 2020;
    for (const auto& c : cases) {
        SCOPED_TRACE(year);
        {
            // Preferences are saved and the singleton is torn down before createSeason, so the
            // values it overrides are the ones on disk.
            Singleton& registry = Singleton::instance();
            Preferences& prefs = registry.preferences();
            prefs.load();
            prefs.setNumber(Preferences::kSelectedWeek, c.selectedWeek);
            prefs.setNumber(Preferences::kReportWeek, c.reportWeek);
            ASSERT_EQ(prefs.save(), 0);
            Singleton::teardown();
        }
        // 2020 and then 2021 are made, because a year already made would be refused.
        ASSERT_TRUE(createSeason(year).created);
        Singleton& registry = Singleton::instance();
        registry.preferences().load();
        EXPECT_EQ(registry.preferences().value(Preferences::kSeasonYear), year);
        // Both stored weeks are reset to 0, whatever value was saved before.
        EXPECT_EQ(registry.preferences().value(Preferences::kSelectedWeek), 0);
        EXPECT_EQ(registry.preferences().value(Preferences::kReportWeek), 0);
        Singleton::teardown();
        ++year;
    }
}

// Each refused year returns its message and writes nothing. The snapshot taken after the setup
// proves that no case touched the folder.
TEST_F(NewSeasonTest, RefusesWhatItCannotMakeAndChangesNothing)
{
    ASSERT_TRUE(createSeason(2024).created);
    // A schedule file for 2025 that did not come from createSeason blocks that year, as the second
    // case expects.
    writeText("SCHED_25.DB", "a schedule someone made");
    const FolderSnapshot before = folderSnapshot(".");
    const std::string here = std::filesystem::current_path().string();
    // Two refusals for files already present, then three for years outside 1994 to 2026, including
    // 0.
    const struct {
        int year;
        std::string message;
    } cases[] = {
        {2024, here + " already holds the 2024 season."},
        {2025, here + " already holds SCHED_25.DB of the 2025 season; move it away to make the season anew."},
        {1993, "Gridmark knows the NFL seasons from 1994 to 2026, not 1993."},
        {2027, "Gridmark knows the NFL seasons from 1994 to 2026, not 2027."},
        {0, "Gridmark knows the NFL seasons from 1994 to 2026, not 0."},
    };
    for (const auto& c : cases) {
        const NewSeasonResult r = createSeason(c.year);
        EXPECT_FALSE(r.created) << c.year;
        EXPECT_EQ(r.message, c.message);
    }
    // The folder snapshot compares every file's bytes, so even a partly written file fails this
    // check.
    EXPECT_EQ(folderSnapshot("."), before);

    // The years offered say the same: 2024 made, 2025 in the way of its
    // schedule file, the others free; 1993 not offered.
    const std::vector<NewSeasonChoice> choices = newSeasonChoices();
    // 1994 to 2026 inclusive is 33 years, listed newest first.
    ASSERT_EQ(choices.size(), 33u);
    EXPECT_EQ(choices.front().year, 2026);
    EXPECT_EQ(choices.back().year, 1994);
    for (const NewSeasonChoice& choice : choices) {
        // Only 2024 counts as made; 2025 is blocked by its stray schedule file without being made.
        EXPECT_EQ(choice.made, choice.year == 2024) << choice.year;
        EXPECT_EQ(choice.blocked, choice.year == 2024 || choice.year == 2025) << choice.year;
    }
    // Newest first, so index 2 is 2024: 32 teams and 18 weeks.
    EXPECT_EQ(choices[2].teams, 32);
    EXPECT_EQ(choices[2].weeks, 18);
}

// The first and the third write are failed in turn. Either way the partly made season must be
// removed so the folder matches the empty start.
TEST_F(NewSeasonTest, AFailedWriteLeavesTheFolderAsItWas)
{
    const FolderSnapshot before = folderSnapshot(".");
    for (int nth : {1, 3}) {
        // The fault stays active only for this loop body, so each createSeason call sees exactly
        // one failed write.
        const fileops::ScopedFault fault({fileops::Op::Write, nth});
        const NewSeasonResult r = createSeason(2024);
        EXPECT_FALSE(r.created);
        EXPECT_NE(r.message.find("could not be written: No space left on device."), std::string::npos) << r.message;
        EXPECT_EQ(folderSnapshot("."), before) << nth;
    }
}

// --- An open season to import into -------------------------------------------

class ImportTest : public NflSeasonTest {
protected:
    // Returns the stored NFL block of a 0-based week (week 1 is index 0). The schedule is reloaded
    // from disk on every call so it reflects the latest import.
    ScheduleNflWeek nflWeek(int week)
    {
        ScheduleNflWeek block{};
        EXPECT_EQ(registry().schedule().loadNflSchedule(), 0);
        EXPECT_EQ(registry().schedule().nflWeek(week, block), 0);
        return block;
    }

    // Reads back the 2024 games file that importSchedule writes alongside the schedule; the
    // failure text explains a nonzero return.
    std::vector<NflGame> games()
    {
        std::vector<NflGame> stored;
        std::string failure;
        EXPECT_EQ(nflgames::load(2024, stored, failure), 0) << failure;
        return stored;
    }
};

// --- The NFL schedule ----------------------------------------------------------

const std::string kGames2024 = std::string(GRIDMARK_TEST_DATA) + "/nfl-games-2024.csv";

// A plain comma split with no quote handling, good only for rows with no quoted commas.
// std::getline also drops an empty last field after a trailing comma.
std::vector<std::string> splitCsvLine(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ',');)
        fields.push_back(field);
    return fields;
}

// The whole 2024 games file is imported, then week 1 is checked field by field against the file's
// own rows.
TEST_F(ImportTest, The2024GamesFileGivesWeekOneAsTheFileHasIt)
{
    const ScheduleImportResult r = importSchedule(registry(), kGames2024);
    ASSERT_TRUE(r.imported) << (r.messages.empty() ? "" : r.messages.front());
    EXPECT_TRUE(r.messages.empty());
    // The 13 skipped rows are the playoff games: 6 wild card, 4 divisional, 2 conference and 1
    // Super Bowl.
    EXPECT_EQ(scheduleImportSummary(r), "272 games in 18 weeks imported, 13 rows skipped");
    EXPECT_EQ(r.skipped.lines(),
              std::vector<std::string>{
                  "Games outside the regular season: WC: 6 rows, DIV: 4 rows, CON: 2 rows, SB: 1 row"});

    // Week 1 straight from the file (its rows hold no quoted commas).
    std::ifstream file(kGames2024);
    std::string line;
    // Columns are found by their header names, so the check does not depend on the file's column
    // order.
    std::getline(file, line);
    const std::vector<std::string> header = splitCsvLine(line);
    const auto column = [&](const char* name) {
        return std::size_t(std::find(header.begin(), header.end(), name) - header.begin());
    };
    std::vector<std::vector<std::string>> week1;
    while (std::getline(file, line)) {
        const std::vector<std::string> f = splitCsvLine(line);
        // Only week-1 regular-season rows, in file order, which must be the order the importer
        // stores them.
        if (f[column("week")] == "1" && f[column("game_type")] == "REG")
            week1.push_back(f);
    }
    ASSERT_EQ(week1.size(), 16u);
    // The day codes the schedule block is expected to hold for each weekday name found in week 1.
    const std::map<std::string, int> dayCodes = {{"Monday", 1}, {"Thursday", 4}, {"Friday", 5}, {"Sunday", 7}};
    const ScheduleNflWeek block = nflWeek(0);
    EXPECT_EQ(block.gameCount(), 16) << "every team plays in week 1: no one is off";
    const std::vector<NflGame> stored = games();
    // Index g pairs the g-th week-1 row with the g-th game of both the schedule block and the
    // games file, since stored games start with week 1.
    for (std::size_t g = 0; g < week1.size(); ++g) {
        SCOPED_TRACE(g);
        const std::vector<std::string>& f = week1[g];
        // Team abbreviations map to the season's team indexes; a negative index means the
        // abbreviation is unknown for 2024.
        const int home = pro().seasonTeamIndex(f[column("home_team")], 2024);
        const int away = pro().seasonTeamIndex(f[column("away_team")], 2024);
        ASSERT_GE(home, 0);
        ASSERT_GE(away, 0);
        EXPECT_EQ(block.home(int(g)), home);
        EXPECT_EQ(block.away(int(g)), away);
        EXPECT_EQ(block.dayCode(int(g)), dayCodes.at(f[column("weekday")]));
        const std::string& day = f[column("gameday")];
        // The gameday is YYYY-MM-DD, so characters 5–6 are the month and 8–9 the day; "2024-09-05"
        // gives month 9, day 5.
        EXPECT_EQ(block.month(int(g)), std::stoi(day.substr(5, 2)));
        EXPECT_EQ(block.day(int(g)), std::stoi(day.substr(8, 2)));

        const NflGame& game = stored[g];
        EXPECT_EQ(game.week, 0);
        EXPECT_EQ(game.home, home);
        EXPECT_EQ(game.away, away);
        EXPECT_EQ(game.homeScore, std::stoi(f[column("home_score")]));
        EXPECT_EQ(game.awayScore, std::stoi(f[column("away_score")]));
        const std::string& time = f[column("gametime")];
        // The kickoff is stored in minutes after midnight: "20:20" gives 20 * 60 + 20 = 1220.
        EXPECT_EQ(game.kickoff, std::stoi(time.substr(0, 2)) * 60 + std::stoi(time.substr(3, 2)));
        EXPECT_EQ(game.gameId, f[column("game_id")]);
    }
    EXPECT_EQ(stored.size(), 272u);

    // Week 5 of 2024: Detroit, the Chargers, Philadelphia and Tennessee off.
    const ScheduleNflWeek week5 = nflWeek(4);
    // Entries after the games list the teams off that week, and such an entry carries its team as
    // home.
    std::set<int> off;
    for (int g = 0; g < week5.gameCount(); ++g)
        if (week5.homeTeamIsOff(g))
            off.insert(week5.home(g));
    // Detroit is index 7, Philadelphia 20, the Chargers 37 (the index SD maps to below) and
    // Tennessee 35.
    EXPECT_EQ(off, (std::set<int>{7, 20, 35, 37}));
    // 14 games plus one entry for each of the 4 teams off.
    EXPECT_EQ(week5.gameCount(), 14 + 4);
}

// A small games file in the public layout, columns in an order of its own.
const std::string kSmallGames =
    "\xEF\xBB\xBF" "game_id,home_team,away_team,season,week,game_type,gameday,weekday,gametime,home_score,away_score,"
    "stadium\r\n"
    "2024_01_BAL_KC,KC,BAL,2024,1,REG,2024-09-05,Thursday,20:20,27,20,\"GEHA Field, Arrowhead\"\r\n"
    "2024_01_GB_PHI,PHI,GB,2024,1,REG,2024-09-06,Friday,20:15,34,29,\"Arena Corinthians, São Paulo\"\r\n"
    "2024_01_XX_NYG,NYG,XYZ,2024,1,REG,2024-09-08,Sunday,13:00,,,x\r\n"
    "2023_01_DET_KC,KC,DET,2023,1,REG,2023-09-07,Thursday,20:20,20,21,x\r\n"
    "2024_19_X_Y,KC,HOU,2024,19,DIV,2025-01-18,Saturday,16:30,23,14,x\r\n"
    "2024_02_SD_OAK,SD,OAK,2024,2,REG,2024-09-15,Sunday,16:05,,,x\r\n"
    "2024_02_XX_ABC,XYZ,ABC,2024,2,REG,2024-09-15,Sunday,16:05,,,x\r\n"
    "2024_02_NYJ_SF,SF,NYJ,2024,2,REG,2024-09-15,Sunday,,,,x\r\n";

// The small file has a byte-order mark, CRLF line ends, quoted fields holding commas and non-ASCII
// text, and its own column order. It also has rows of a wrong season, a playoff week and unknown
// teams.
TEST_F(ImportTest, ASmallFileRoundTripsAndSaysWhatItSkipped)
{
    writeText("games.csv", kSmallGames);
    const ScheduleImportResult r = importSchedule(registry(), "games.csv");
    ASSERT_TRUE(r.imported);
    // Four games are kept: BAL at KC and GB at PHI in week 1, OAK at SD and NYJ at SF in week 2.
    // The 2023 row, the DIV row and the two rows with XYZ are the 4 skipped.
    EXPECT_EQ(scheduleImportSummary(r), "4 games in 2 weeks imported, 4 rows skipped");
    // The details: the rows without a place by kind, then the faulty ones.
    EXPECT_EQ(importDetails(r.skipped, r.messages),
              (std::vector<std::string>{
                  "Rows of other seasons: 2023: 1 row",
                  "Games outside the regular season: DIV: 1 row",
                  "No NFL team of 2024 goes by \"ABC\": line 8 skipped.",
                  "No NFL team of 2024 goes by \"XYZ\": lines 4, 8 skipped.",
              }));

    const ScheduleNflWeek week1 = nflWeek(0);
    // The first row is BAL at KC: KC is index 11 and BAL 33, played on a Thursday (code 4).
    EXPECT_EQ(week1.home(0), 11);
    EXPECT_EQ(week1.away(0), 33);
    EXPECT_EQ(week1.dayCode(0), 4);
    // PHI is index 20; that game is on a Friday (code 5).
    EXPECT_EQ(week1.home(1), 20);
    EXPECT_EQ(week1.dayCode(1), 5);
    // The other 28 teams have the week off: the entries after the games.
    EXPECT_EQ(week1.gameCount(), 2 + 28);
    EXPECT_TRUE(week1.homeTeamIsOff(2));
    // The first off entry is team 0, so off entries seem to be listed by team index.
    EXPECT_EQ(week1.home(2), 0);

    // "SD" and "OAK" are the Chargers and Raiders of 2024.
    const ScheduleNflWeek week2 = nflWeek(1);
    // The old abbreviations still resolve: SD becomes the Chargers (37) and OAK the Raiders (38).
    EXPECT_EQ(week2.home(0), 37);
    EXPECT_EQ(week2.away(0), 38);
    const std::vector<NflGame> stored = games();
    ASSERT_EQ(stored.size(), 4u);
    // Empty scores are stored as -1; this is the week-2 game at SD.
    EXPECT_EQ(stored[2].homeScore, -1) << "not played yet";
    // NYJ at SF has an empty gametime, stored as kickoff -1; the game itself is still kept.
    EXPECT_EQ(stored[3].kickoff, -1) << "no kickoff time";
    // No game in week 3, so the block is empty and lists no off teams either.
    EXPECT_EQ(nflWeek(2).gameCount(), 0) << "weeks without games have no one off";

    // Importing again replaces: the same bytes, no game twice.
    const std::vector<std::uint8_t> schedule = readFileBytes("SCHED_24.DB");
    const std::vector<std::uint8_t> gameFile = readFileBytes("GAMES_24.DB");
    ASSERT_TRUE(importSchedule(registry(), "games.csv").imported);
    EXPECT_EQ(readFileBytes("SCHED_24.DB"), schedule);
    EXPECT_EQ(readFileBytes("GAMES_24.DB"), gameFile);
}

// An NFL schedule import must leave the fantasy weeks stored in the same schedule untouched.
TEST_F(ImportTest, TheFantasyScheduleStaysAsItWas)
{
    Schedule& schedule = registry().schedule();
    // A fantasy matchup (team 2 at home to team 3 in week 0) is saved first, so the import runs
    // over a fantasy schedule already on disk.
    ASSERT_EQ(schedule.loadFantasySchedule(), 0);
    ScheduleFantWeek week{};
    week.setHome(0, 2);
    week.setAway(0, 3);
    ASSERT_EQ(schedule.setFantasyWeek(0, week), 0);
    ASSERT_EQ(schedule.save(), 0);
    ASSERT_TRUE(importSchedule(registry(), kGames2024).imported);
    // The stored fantasy week is read back after the import and must be unchanged.
    ASSERT_EQ(schedule.storedFantasyWeek(0, week), 0);
    EXPECT_EQ(week.home(0), 2);
    EXPECT_EQ(week.away(0), 3);
}

// Each bad file leaves the folder as it was after a good import, so a failed import cannot damage
// an existing schedule.
TEST_F(ImportTest, AScheduleFileThatCannotBeImportedChangesNothing)
{
    // With no schedule yet, a missing file reports exactly one message.
    ASSERT_TRUE(importSchedule(registry(), "missing.csv").messages.size() == 1);
    writeText("games.csv", kSmallGames);
    // A good import first, so there is a stored schedule for the bad ones to leave alone.
    ASSERT_TRUE(importSchedule(registry(), "games.csv").imported);
    // The snapshot has no bad.csv in it, which is why each case removes that file before
    // comparing.
    const FolderSnapshot before = folderSnapshot(".");
    const struct {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"missing", "", "Cannot import bad.csv: No such file or directory."},
        {"no week column", "season,game_type,gameday,away_team,home_team\n2024,REG,2024-09-05,BAL,KC\n",
         "bad.csv has no column \"week\": nothing was imported."},
        {"two columns missing", "season,week,gameday,away_team\n2024,1,2024-09-05,BAL\n",
         "bad.csv has no columns \"game_type\", \"home_team\": nothing was imported."},
        {"another season",
         "season,game_type,week,gameday,away_team,home_team\n2023,REG,1,2023-09-07,DET,KC\n"
         "2022,REG,1,2022-09-08,BUF,LA\n",
         "bad.csv holds no games of the 2024 season (its rows are of 2022, 2023): nothing was imported."},
        {"nothing usable",
         "season,game_type,week,gameday,away_team,home_team\n2024,REG,1,2024-09-05,BAL,XX\n"
         "2024,REG,25,2024-09-05,BAL,KC\n2024,REG,1,09/05/2024,BAL,KC\n",
         "bad.csv holds no regular-season game of the 2024 season that could be imported: nothing was imported."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed first, so the "missing" case, which writes no text, really finds no file.
        std::filesystem::remove("bad.csv");
        if (!c.text.empty())
            writeText("bad.csv", c.text);
        const ScheduleImportResult r = importSchedule(registry(), "bad.csv");
        EXPECT_FALSE(r.imported);
        ASSERT_FALSE(r.messages.empty());
        // The last message is the one that tells why nothing was imported.
        EXPECT_EQ(r.messages.back(), c.message);
        std::filesystem::remove("bad.csv");
        EXPECT_EQ(folderSnapshot("."), before);
    }
}

TEST_F(ImportTest, RowsWithoutAPlaceAreToldByLine)
{
    writeText("games.csv", "season,game_type,week,gameday,away_team,home_team\n"
                           "2024,REG,1,2024-09-05,BAL,KC\n"
                           "2024,REG,19,2024-09-05,BAL,KC\n"
                           "2024,REG,1,2024-13-05,BAL,KC\n"
                           "2024,REG,1,2024-09-06,KC,PHI\n"
                           "2024,REG,1,2024-09-06,GB,GB\n"
                           "2024,REG,1,2024-09-06,GB\n");
    const ScheduleImportResult r = importSchedule(registry(), "games.csv");
    ASSERT_TRUE(r.imported);
    EXPECT_EQ(scheduleImportSummary(r), "1 game in 1 week imported, 5 rows skipped");
    EXPECT_EQ(r.messages,
              (std::vector<std::string>{
                  "Line 3 skipped: week \"19\" is not a week of the 2024 season (1 to 18).",
                  "Line 4 skipped: the game day \"2024-13-05\" is not a date (YYYY-MM-DD).",
                  "Line 5 skipped: Kansas City Chiefs already plays in week 1.",
                  "Line 6 skipped: a team cannot play itself.",
                  "Line 7 skipped: it cannot be read: it has fewer fields than the header has columns.",
              }));
}

// A games file in the real file's header, column for column: each row the
// fields given, the others empty.
std::string realGamesFile(const std::vector<std::map<std::string, std::string>>& rows)
{
    // The header line is copied from the real 2024 file, so the test follows that file's columns,
    // whatever their order.
    std::ifstream real(kGames2024);
    std::string header;
    std::getline(real, header);
    std::string text = header + "\n";
    const std::vector<std::string> columns = splitCsvLine(header);
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const auto found = row.find(columns[i]);
            // Each row's fields go in the header's column order; a column the row does not give
            // stays empty.
            text += (i ? "," : "") + (found == row.end() ? std::string() : found->second);
        }
        text += "\n";
    }
    return text;
}

// Two good rows (one played, one not yet played) are followed by eight rows with one bad field
// each and a row with a huge team name. Each bad row must be skipped with its own message.
TEST_F(ImportTest, ImpossibleValuesOfTheGamesFileAreNamedAndSkipped)
{
    using Game = std::map<std::string, std::string>;
    const Game played = {
        {"game_id", "2024_01_BAL_KC"}, {"season", "2024"},    {"game_type", "REG"}, {"week", "1"},
        {"gameday", "2024-09-05"},     {"gametime", "20:20"}, {"away_team", "BAL"}, {"away_score", "20"},
        {"home_team", "KC"},           {"home_score", "27"}};
    // A copy of the played game, moved to week 18 with no scores and a kickoff given with seconds.
    Game notPlayed = played;
    notPlayed.insert_or_assign("game_id", "2024_18_NYJ_MIA");
    notPlayed.insert_or_assign("week", "18");
    notPlayed.insert_or_assign("gameday", "2025-01-05");
    // "13:00:00" is accepted and stored as 13 * 60 minutes, so a seconds part is tolerated.
    notPlayed.insert_or_assign("gametime", "13:00:00");
    // Both "NA" and an empty field mean not played, and both become -1.
    notPlayed.insert_or_assign("away_score", "NA");
    notPlayed.insert_or_assign("home_score", "");
    // Each bad row is a week-2 game of PIT at ATL with one field spoiled.
    const struct {
        const char* column;
        std::string value;
        std::string message;
    } cases[] = {
        {"gametime", "25:61", "the kickoff \"25:61\" is not a time of day (HH:MM)"},
        {"gametime", "1:00 PM", "the kickoff \"1:00 PM\" is not a time of day (HH:MM)"},
        {"home_score", "1000",
         "the home score \"1000\" is not a score (0 to 199, or empty for a game not played)"},
        {"away_score", "-1",
         "the away score \"-1\" is not a score (0 to 199, or empty for a game not played)"},
        {"away_score", "", "the game has a home score and no away score"},
        {"gameday", "2024-08-31",
         "the game day 2024-08-31 is not in the 2024 season (September 2024 to February 2025)"},
        {"gameday", "2025-03-01",
         "the game day 2025-03-01 is not in the 2024 season (September 2024 to February 2025)"},
        {"gameday", "2025-02-29", "the game day \"2025-02-29\" is not a date (YYYY-MM-DD)"},
    };
    std::vector<Game> rows = {played, notPlayed};
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        // Every bad row is the same PIT at ATL game in week 2. Because every one is rejected, none
        // makes a later one clash as a team already playing.
        Game bad = {{"season", "2024"},        {"game_type", "REG"},  {"week", "2"},
                    {"gameday", "2024-09-15"}, {"gametime", "13:00"}, {"away_team", "PIT"},
                    {"away_score", "18"},      {"home_team", "ATL"},  {"home_score", "10"}};
        bad.insert_or_assign(c.column, c.value);
        rows.push_back(bad);
        expected.push_back("Line " + std::to_string(rows.size() + 1) + " skipped: " + c.message + ".");
    }
    // A field as long as a damaged file can make it is shown cut, with its
    // length.
    Game longTeam = played;
    // Week 3, so BAL's week-1 game does not clash and only the unknown team is reported.
    longTeam.insert_or_assign("week", "3");
    // A team field of 1 << 20 = 1048576 characters, the length the expected message reports.
    longTeam.insert_or_assign("home_team", std::string(std::size_t(1) << 20, 'A'));
    rows.push_back(longTeam);
    // The unknown-team message is expected before the line messages, so it is put at the front.
    // Only the first 60 characters of the name are shown, then a marker and the length.
    expected.insert(expected.begin(), "No NFL team of 2024 goes by \"" + std::string(60, 'A') +
                                          "\xE2\x80\xA6\" (1048576 characters): line " +
                                          std::to_string(rows.size() + 1) + " skipped.");

    writeText("games.csv", realGamesFile(rows));
    const ScheduleImportResult r = importSchedule(registry(), "games.csv");
    ASSERT_TRUE(r.imported);
    EXPECT_EQ(r.messages, expected);
    // 2 games (weeks 1 and 18) are imported; 9 rows are skipped: 8 bad values plus the long team.
    EXPECT_EQ(scheduleImportSummary(r), "2 games in 2 weeks imported, 9 rows skipped");
    const std::vector<NflGame> stored = games();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].homeScore, 27);
    EXPECT_EQ(stored[0].awayScore, 20);
    EXPECT_EQ(stored[0].kickoff, 20 * 60 + 20);
    EXPECT_EQ(stored[1].homeScore, -1) << "not played yet";
    EXPECT_EQ(stored[1].awayScore, -1) << "not played yet";
    EXPECT_EQ(stored[1].kickoff, 13 * 60);
    // The week-18 game is on 2025-01-05, so month 1 of the season's second calendar year.
    EXPECT_EQ(stored[1].month, 1);
}

// Failing the first rename while a new games file is put in place must undo the whole import,
// including the schedule file written alongside.
TEST_F(ImportTest, AGamesFileThatCannotBeWrittenPutsTheOldScheduleBack)
{
    writeText("games.csv", kSmallGames);
    ASSERT_TRUE(importSchedule(registry(), "games.csv").imported);
    const FolderSnapshot before = folderSnapshot(".");
    {
        // The fault is scoped to the import call only, so the later snapshot and reads run
        // normally.
        const fileops::ScopedFault fault({fileops::Op::Rename, 1});
        const ScheduleImportResult r = importSchedule(registry(), kGames2024);
        EXPECT_FALSE(r.imported);
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_EQ(r.messages[0], "The games file could not be written: No space left on device. Nothing was imported.");
    }
    EXPECT_EQ(folderSnapshot("."), before);
    // The old schedule from the small file is back: 2 games plus 28 off entries in week 1.
    EXPECT_EQ(nflWeek(0).gameCount(), 30);
}

// --- The players -----------------------------------------------------------------

const std::string kRosterHeader = "season,team,position,depth_chart_position,jersey_number,status,full_name,"
                                  "first_name,last_name,gsis_id,espn_id\n";

// Builds one roster row in kRosterHeader's column order. Fields the tests don't vary get filler
// values, and the name is quoted so names with commas or apostrophes stay one field.
std::string rosterRow(const std::string& season, const std::string& team, const std::string& position,
                      const std::string& name, const std::string& id)
{
    return season + "," + team + "," + position + ",x,1,ACT,\"" + name + "\",a,b," + id + ",9\n";
}

const std::string kRoster = kRosterHeader + rosterRow("2024", "KC", "QB", "Patrick Mahomes", "00-0033873") +
                            rosterRow("2024", "LA", "WR", "Puka Nacua", "00-0039075") +
                            rosterRow("2024", "DET", "WR", "Amon-Ra St. Brown", "00-0036963") +
                            rosterRow("2024", "SF", "FB", "Kyle Juszczyk", "00-0030288") +
                            rosterRow("2024", "BAL", "K", "Justin Tucker", "00-0029597") +
                            rosterRow("2024", "KC", "TE", "Travis Kelce", "00-0030506") +
                            rosterRow("2024", "KC", "OL", "Creed Humphrey", "00-0036337") +
                            rosterRow("2024", "KC", "CB", "Trent McDuffie", "00-0037239") +
                            rosterRow("2024", "XYZ", "RB", "Nobody Known", "00-0000001") +
                            rosterRow("2023", "KC", "RB", "Last Year", "00-0000002") +
                            rosterRow("2024", "SEA", "RB", "No Id", "");

// Six players are added, each with a public-id record that links its gsis_id to the new player id.
// The test then checks that re-importing, moves, duplicates and new arrivals resolve through those
// ids.
TEST_F(ImportTest, PlayersAreAddedWithTheirPublicIdsAndFoundAgain)
{
    writeText("roster.csv", kRoster);
    const PlayerImportResult r = importPlayers(registry(), "roster.csv");
    ASSERT_TRUE(r.imported);
    EXPECT_EQ(r.writesFailed, 0);
    // The 6 added players are Mahomes, Nacua, St. Brown, Juszczyk, Tucker and Kelce; Humphrey (OL)
    // and McDuffie (CB) are the 2 skipped for position.
    EXPECT_EQ(playerImportSummary(r), "6 players added, 0 updated, 2 skipped (position)");
    // The unknown team, the other season and the missing gsis_id make 3 skipped for other reasons;
    // only two of them produce a message.
    EXPECT_EQ(r.skippedOther, 3);
    EXPECT_EQ(r.messages, (std::vector<std::string>{
                              "No NFL team of 2024 goes by \"XYZ\": line 10 skipped.",
                              "Line 12 skipped: \"No Id\" has no gsis_id to find him by.",
                          }));

    std::vector<PublicId> ids;
    std::string failure;
    ASSERT_EQ(publicids::load(2024, ids, failure), 0);
    // One public-id record per added player.
    ASSERT_EQ(ids.size(), 6u);
    const PlyrStrMap& byName = *registry().cache().playersByName();
    const struct {
        const char* name;
        int team;
        int position;
        const char* publicId;
    } expected[] = {
        {"Patrick Mahomes", 11, Pro::kQB, "00-0033873"}, {"Puka Nacua", 13, Pro::kWR, "00-0039075"},
        {"Amon-Ra St. Brown", 7, Pro::kWR, "00-0036963"}, {"Kyle Juszczyk", 24, Pro::kRB, "00-0030288"},
        {"Justin Tucker", 33, Pro::kPK, "00-0029597"},    {"Travis Kelce", 11, Pro::kTE, "00-0030506"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        const auto found = byName.find(e.name);
        ASSERT_NE(found, byName.end());
        const Player& player = *found->second;
        EXPECT_EQ(player.nflTeam(), e.team);
        EXPECT_EQ(player.position(), e.position);
        // Imported players get positive ids that stay out of 10000 to 10499.
        EXPECT_TRUE(player.id() > 0 && (player.id() < 10000 || player.id() > 10499)) << player.id();
        // Each player's public id must point to the id the player was stored under.
        const auto id = std::find_if(ids.begin(), ids.end(), [&](const PublicId& p) { return p.publicId == e.publicId; });
        ASSERT_NE(id, ids.end());
        EXPECT_EQ(id->playerId, player.id());
    }

    // Again: nothing new. Then one moves, one is listed twice (the last row
    // counts), one arrives.
    close();
    open();
    // The same roster again adds and updates nothing, because every gsis_id is already recorded.
    EXPECT_EQ(playerImportSummary(importPlayers(registry(), "roster.csv")),
              "0 players added, 0 updated, 2 skipped (position)");
    // Tucker appears twice, NYJ and then DEN; the later row wins, and the change of team counts as
    // one update.
    writeText("roster.csv", kRosterHeader + rosterRow("2024", "KC", "QB", "Patrick Mahomes", "00-0033873") +
                                rosterRow("2024", "NYJ", "K", "Justin Tucker", "00-0029597") +
                                rosterRow("2024", "DEN", "K", "Justin Tucker", "00-0029597") +
                                rosterRow("2024", "CIN", "WR", "Ja'Marr Chase", "00-0036900"));
    EXPECT_EQ(playerImportSummary(importPlayers(registry(), "roster.csv")),
              "1 player added, 1 updated, 0 skipped (position)");
    close();
    open();
    // 224 units of the 32 teams plus the 7 imported players: 6 in the first import and Ja'Marr
    // Chase now.
    EXPECT_EQ(int(registry().cache().players()->size()), 224 + 7);
    const PlyrStrMap& reloaded = *registry().cache().playersByName();
    // Team 6 is DEN, the team from Tucker's last row.
    EXPECT_EQ(reloaded.find("Justin Tucker")->second->nflTeam(), 6);
    EXPECT_NE(reloaded.find("Ja'Marr Chase"), reloaded.end());
}

// Unscored positions are counted by position, including an empty position shown as "(none)"; the
// other-season row is counted separately.
TEST_F(ImportTest, ThePositionsTheLeagueDoesNotScoreAreToldWithTheirRows)
{
    writeText("roster.csv", kRosterHeader + rosterRow("2024", "KC", "DE", "George Karlaftis", "00-0037000") +
                                rosterRow("2024", "KC", "OL", "Creed Humphrey", "00-0036337") +
                                rosterRow("2024", "KC", "OL", "Joe Thuney", "00-0032000") +
                                rosterRow("2024", "KC", "QB", "Patrick Mahomes", "00-0033873") +
                                rosterRow("2024", "BUF", "OL", "Dion Dawkins", "00-0032001") +
                                rosterRow("2024", "BUF", "DE", "Greg Rousseau", "00-0037001") +
                                rosterRow("2024", "BUF", "OL", "Spencer Brown", "00-0036000") +
                                rosterRow("2023", "BUF", "QB", "Josh Allen", "00-0034857") +
                                rosterRow("2024", "BUF", "", "Nobody Placed", "00-0000009"));
    const PlayerImportResult r = importPlayers(registry(), "roster.csv");
    ASSERT_TRUE(r.imported);
    // Only Mahomes is scored and added. Four OL, two DE and one empty position make the 7 skipped
    // for position.
    EXPECT_EQ(playerImportSummary(r), "1 player added, 0 updated, 7 skipped (position)");
    // The 2023 row is the one skipped for another reason, listed first in the details.
    EXPECT_EQ(r.skippedOther, 1);
    EXPECT_EQ(importDetails(r.skipped, r.messages),
              (std::vector<std::string>{
                  "Rows of other seasons: 2023: 1 row",
                  "Positions the league does not score: OL: 4 rows, DE: 2 rows, (none): 1 row"}));
}

// SkippedRows counts rows per kind and value. Its lines show a limited number of values and fold
// the rest into "others".
TEST(SkippedRowsTest, ADamagedFileOfManyValuesIsToldInOneLine)
{
    SkippedRows skipped;
    // Twenty seasons, 1990 to 2009, one row each.
    for (int season = 1990; season < 2010; ++season)
        skipped.add(SkippedRows::kOtherSeason, std::to_string(season));
    // A second 1990 row is added, so the line shows "1990: 2 rows".
    skipped.add(SkippedRows::kOtherSeason, "1990");
    skipped.add(SkippedRows::kOtherSeason, std::string(40, '9'));
    SkippedRows more;
    more.add(SkippedRows::kUnscoredPosition, "LS");
    // Adding another SkippedRows merges its counts, so the LS row joins the totals.
    skipped.add(more);
    // 20 + 1 + 1 other-season rows, plus the merged LS row, give 23.
    EXPECT_EQ(skipped.count(), 23);
    EXPECT_EQ(skipped.count(SkippedRows::kOtherSeason), 22);
    // Twelve values are shown (1990 to 2001). The other 9 rows are 2002 to 2009 (8) and the
    // 40-character value (1); 13 + 9 = 22.
    EXPECT_EQ(skipped.lines(),
              (std::vector<std::string>{
                  "Rows of other seasons: 1990: 2 rows, 1991: 1 row, 1992: 1 row, 1993: 1 row, "
                  "1994: 1 row, 1995: 1 row, 1996: 1 row, 1997: 1 row, 1998: 1 row, 1999: 1 row, "
                  "2000: 1 row, 2001: 1 row, others: 9 rows",
                  "Positions the league does not score: LS: 1 row"}));
    // With nothing skipped there are no lines at all, not even an empty heading.
    EXPECT_TRUE(SkippedRows().lines().empty());
}

// recordPlayerName converts UTF-8 to the single-byte code page of the records and cuts the result
// to fit 29 characters at a word break.
TEST_F(ImportTest, NamesAreKeptInTheCodePageAndCutAtAWord)
{
    const struct {
        const char* utf8;
        const char* kept;
    } cases[] = {
        {"Zoë Ødegård", "Zo\xEB \xD8" "deg\xE5rd"},
        {"Łukasz Kowalczyk", "Lukasz Kowalczyk"},
        {"Christopher Jonathan Williamson III", "Christopher Jonathan"},
        {"Bartholomew Maximilianoinopolous", "Bartholomew"},
        {"Abcdefghijklmnopqrstuvwxyzabcdef", "Abcdefghijklmnopqrstuvwxyzabc"},
        {"José Ángel Hernández-Rodríguez", "Jos\xE9 \xC1ngel"},
    };
    // A letter the code page lacks is kept as its plain letter. A name with no space is cut at
    // exactly 29 characters, and a hyphenated part is dropped whole rather than split at the
    // hyphen.
    for (const auto& c : cases)
        EXPECT_EQ(recordPlayerName(c.utf8), c.kept) << c.utf8;
}

TEST_F(ImportTest, APlayerWhoseIdWasRecordedButNotHisRecordIsAddedUnderThatId)
{
    std::string failure;
    // A public-id record for player id 321 exists with no player record behind it.
    ASSERT_EQ(publicids::replace(2024, {{321, "00-0033873"}}, failure), 0);
    writeText("roster.csv", kRosterHeader + rosterRow("2024", "KC", "QB", "Patrick Mahomes", "00-0033873"));
    EXPECT_EQ(playerImportSummary(importPlayers(registry(), "roster.csv")),
              "1 player added, 0 updated, 0 skipped (position)");
    // The new player reuses the recorded id 321 instead of getting a fresh one.
    EXPECT_EQ(registry().cache().playersByName()->find("Patrick Mahomes")->second->id(), 321);
    std::vector<PublicId> ids;
    ASSERT_EQ(publicids::load(2024, ids, failure), 0);
    // Reusing the id adds no second public-id record.
    EXPECT_EQ(ids.size(), 1u);
}

// A roster refused for its content, or one whose public-id file cannot be put in place, must leave
// the folder and the players as they were.
TEST_F(ImportTest, ARosterFileThatCannotBeImportedChangesNothing)
{
    const FolderSnapshot before = folderSnapshot(".");
    const struct {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"no gsis_id", "season,team,position,full_name\n2024,KC,QB,Patrick Mahomes\n",
         "roster.csv has no column \"gsis_id\": nothing was imported."},
        {"another season", kRosterHeader + rosterRow("2023", "KC", "QB", "Patrick Mahomes", "00-0033873"),
         "roster.csv holds no players of the 2024 season (its rows are of 2023): nothing was imported."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeText("roster.csv", c.text);
        const PlayerImportResult r = importPlayers(registry(), "roster.csv");
        EXPECT_FALSE(r.imported);
        ASSERT_FALSE(r.messages.empty());
        EXPECT_EQ(r.messages.front(), c.message);
        // The roster file is removed so the folder can match the snapshot, which was taken without
        // it.
        std::filesystem::remove("roster.csv");
        EXPECT_EQ(folderSnapshot("."), before);
    }
    {
        // A failed first rename, which happens while the public-id file is written, must undo the
        // players added in the same import.
        const fileops::ScopedFault fault({fileops::Op::Rename, 1});
        writeText("roster.csv", kRoster);
        const PlayerImportResult r = importPlayers(registry(), "roster.csv");
        EXPECT_FALSE(r.imported);
        EXPECT_EQ(r.messages.back(), "The public id file could not be written: No space left on device. Nothing was "
                                     "imported.");
        std::filesystem::remove("roster.csv");
    }
    EXPECT_EQ(folderSnapshot("."), before);
    // Only the 224 team units remain; none of the roster's players stayed.
    EXPECT_EQ(registry().cache().players()->size(), 224u);
}

// --- Writes the disk refuses ----------------------------------------------------

class ImportFaultTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        // The folder as made by the season fixture, which restart rebuilds before each injected
        // fault.
        m_start = league();
    }
    // The folder's files but the leak report, which every closing writes.
    static FolderSnapshot league()
    {
        FolderSnapshot files = folderSnapshot(".");
        // The leak report is rewritten on every close, so it is left out of every comparison.
        files.erase("mem_log.txt");
        return files;
    }
    // Lists for a failed check the files of a that differ from b or are missing in b, then with a
    // "+" the files of b missing in a.
    static std::string differences(const FolderSnapshot& a, const FolderSnapshot& b)
    {
        std::string names;
        for (const auto& [name, bytes] : a)
            if (!b.count(name) || b.at(name) != bytes)
                names += " " + name;
        for (const auto& [name, bytes] : b)
            if (!a.count(name))
                names += " +" + name;
        return names;
    }
    // The folder as the season was made, opened afresh.
    void restart()
    {
        // Closed first, so no file is held open while the folder is wiped and rewritten from
        // m_start, and open then reads the rebuilt files.
        close();
        for (const auto& entry : std::filesystem::directory_iterator("."))
            std::filesystem::remove_all(entry.path());
        for (const auto& [name, bytes] : m_start)
            writeFileBytes(name, bytes);
        open();
    }
    // What a reader finds of the players: identity and public id.
    std::set<std::string> players()
    {
        // Each player as name/team/position/id, plus each public id as "gsis=playerId". Two
        // imports that leave the same set leave the same players and links for a reader.
        std::set<std::string> found;
        for (const Player* p : *registry().cache().players())
            found.insert(p->name() + "/" + std::to_string(p->nflTeam()) + "/" + std::to_string(p->position()) +
                         "/" + std::to_string(p->id()));
        std::vector<PublicId> ids;
        std::string failure;
        EXPECT_EQ(publicids::load(2024, ids, failure), 0);
        for (const PublicId& id : ids)
            found.insert(id.publicId + "=" + std::to_string(id.playerId));
        return found;
    }

    // The folder snapshot restart writes back; the player test resets it to include the roster
    // file.
    FolderSnapshot m_start;
};

// Every kind of file operation a fault can strike, in the order the fault tests walk them.
const std::vector<fileops::Op> kEveryOp = {fileops::Op::Write, fileops::Op::Extend, fileops::Op::Sync,
                                           fileops::Op::Close, fileops::Op::Rename};
// A record file that closes after its writes were synced has nothing left to
// lose, so the record engine does not report a failed close (the reload of
// the players closes the file once more).
const std::vector<fileops::Op> kOpsButClose = {fileops::Op::Write, fileops::Op::Extend, fileops::Op::Sync,
                                               fileops::Op::Rename};

// Each file operation the schedule import makes is failed in turn, whole or half written. The
// import must then either store the same bytes as an undisturbed import, or report one "No space"
// message and leave the folder as it started.
TEST_F(ImportFaultTest, AScheduleImportIsStoredWhollyOrNotAtAll)
{
    std::map<fileops::Op, int> calls;
    {
        // The counter records how many calls of each operation a good import makes; this sets how
        // many faults each loop injects.
        const fileops::CallCounter counter;
        ASSERT_TRUE(importSchedule(registry(), kGames2024).imported);
        for (fileops::Op op : kEveryOp)
            calls[op] = counter.calls(op);
    }
    const std::vector<std::uint8_t> schedule = readFileBytes("SCHED_24.DB");
    const std::vector<std::uint8_t> gameFile = readFileBytes("GAMES_24.DB");
    for (fileops::Op op : kEveryOp) {
        // nth runs over every call the good import made, so each call site is failed once.
        for (int nth = 1; nth <= calls[op]; ++nth) {
            for (bool partial : {false, true}) {
                SCOPED_TRACE("op " + std::to_string(int(op)) + ", call " + std::to_string(nth) +
                             (partial ? ", half written" : ""));
                // Every attempt starts from the freshly made season, so no earlier fault's
                // leftovers can affect it.
                restart();
                ScheduleImportResult r;
                {
                    const fileops::ScopedFault fault({op, nth, 28, partial});
                    r = importSchedule(registry(), kGames2024);
                    // struck() confirms the fault really hit during the import, so the counts
                    // above match the faulted run.
                    EXPECT_TRUE(fault.struck());
                }
                // Closed before the files are read, so the bytes compared are what is on disk.
                close();
                // A fault that the import recovered from still has to leave exactly the
                // undisturbed bytes.
                if (r.imported) {
                    EXPECT_EQ(readFileBytes("SCHED_24.DB"), schedule);
                    EXPECT_EQ(readFileBytes("GAMES_24.DB"), gameFile);
                } else {
                    ASSERT_EQ(r.messages.size(), 1u);
                    EXPECT_NE(r.messages[0].find("No space left on device"), std::string::npos) << r.messages[0];
                    const FolderSnapshot now = league();
                    EXPECT_TRUE(now == m_start) << differences(now, m_start);
                }
                // Reopened so the next restart can close it again.
                open();
            }
        }
    }
}

// A player import can be cut short by a fault. Importing the same roster again must finish it and
// give the same players and public ids as an import that never failed.
TEST_F(ImportFaultTest, APlayerImportCutShortIsCompletedByImportingAgain)
{
    writeText("roster.csv", kRoster);
    // Taken again now that roster.csv exists, so each restart brings the roster file back.
    m_start = league();
    std::map<fileops::Op, int> calls;
    {
        const fileops::CallCounter counter;
        // The baseline import, which also counts the calls; it must report no failed writes.
        ASSERT_EQ(importPlayers(registry(), "roster.csv").writesFailed, 0);
        for (fileops::Op op : kOpsButClose)
            calls[op] = counter.calls(op);
    }
    close();
    open();
    // The players and public ids of a complete import, reloaded from disk, which every
    // faulted-then-repeated import must match.
    const std::set<std::string> whole = players();
    for (fileops::Op op : kOpsButClose) {
        for (int nth = 1; nth <= calls[op]; ++nth) {
            SCOPED_TRACE("op " + std::to_string(int(op)) + ", call " + std::to_string(nth));
            restart();
            PlayerImportResult r;
            {
                const fileops::ScopedFault fault({op, nth});
                r = importPlayers(registry(), "roster.csv");
                EXPECT_TRUE(fault.struck());
            }
            // A cut-short import must either not count as imported or report failed writes, and it
            // must leave at least one message.
            EXPECT_TRUE(!r.imported || r.writesFailed > 0) << "the failure is reported";
            EXPECT_FALSE(r.messages.empty());
            close();
            open();
            // The repeat import must run with no fault reported, whatever state the failed one
            // left.
            const PlayerImportResult again = importPlayers(registry(), "roster.csv");
            EXPECT_EQ(again.writesFailed, 0);
            close();
            open();
            // After reloading, the players and public ids match the uncut import exactly: no
            // duplicates and no one missing.
            EXPECT_EQ(players(), whole);
        }
    }
}

} // namespace
