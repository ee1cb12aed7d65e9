// gridmark-cli sample: the bundled league must open as a season a user can
// work with at once, and the season files it writes must hold what the
// program's reports and merges expect of real data.

#include "CliHarness.h"

#include <map>
#include <set>
#include <sstream>

namespace {

// Byte size of the header that the player and schedule files start with; records and week blocks
// are read from this offset onward.
constexpr int kHeader = 2136;
constexpr int kPlayerRecord = 1314;
constexpr int kNflWeek = 852;
constexpr int kTeams1998 = 30;

// Splits on newlines and drops empty lines, so a trailing newline or a blank line adds no entry
// and empty text gives an empty vector.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// Splits on tabs. getline yields no final empty cell, so "2\tAlpha\t" gives two cells, not three,
// and an empty line gives none.
std::vector<std::string> columns(const std::string& line)
{
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, '\t');)
        cells.push_back(cell);
    return cells;
}

class SampleCliTest : public CliTest {
protected:
    // Taken by value so the prefix is added to a copy. Every command then runs against the folder
    // that `sample league` made, for the 1998 season.
    CliRun inLeague(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--home", "league", "--season", "1998"});
        return runCli(args);
    }

    // Franchise id and name, from the listing.
    std::map<int, std::string> franchises()
    {
        // Keyed by id, so callers iterate in id order; a repeated id would overwrite the earlier
        // name and shrink the count.
        std::map<int, std::string> out;
        for (const std::string& line : linesOf(inLeague({"list", "franchises", "--show", "2003"}).out)) {
            const std::vector<std::string> cells = columns(line);
            // at() throws on a row with fewer than two cells, and stoi throws on a non-numeric id,
            // so a malformed listing fails the test instead of being skipped.
            out[std::stoi(cells.at(0))] = cells.at(1);
        }
        return out;
    }
};

TEST_F(SampleCliTest, OpensAsASeasonWithItsWeeksMergedAndTwoDivisionsOfSix)
{
    // The sample must succeed with nothing on stderr; the later checks all read the folder it
    // writes.
    const CliRun made = runCli({"sample", "league"});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.err, "");

    const CliRun opened = inLeague({"open"});
    ASSERT_EQ(opened.status, 0) << opened.err;
    EXPECT_NE(opened.out.find("Season: 1998\n"), std::string::npos) << opened.out;
    EXPECT_NE(opened.out.find("Weeks Merged: 6\n"), std::string::npos) << opened.out;
    EXPECT_NE(opened.out.find("Franchises: 12\n"), std::string::npos) << opened.out;

    std::map<std::string, int> perDivision;
    std::set<std::string> names;
    // With both fields shown, each row is id, name, division. The set catches repeated names, and
    // the map counts rows per division.
    for (const std::string& line : linesOf(inLeague({"list", "franchises", "--show", "2003,2004"}).out)) {
        const std::vector<std::string> cells = columns(line);
        ASSERT_EQ(cells.size(), 3u) << line;
        names.insert(cells[1]);
        ++perDivision[cells[2]];
    }
    EXPECT_EQ(names.size(), 12u);
    ASSERT_EQ(perDivision.size(), 2u);
    for (const auto& [division, count] : perDivision)
        EXPECT_EQ(count, 6) << division;
}

// Every roster of 16 with the full lineup active, and with multi-draft off
// no player may be on two of them.
TEST_F(SampleCliTest, RostersHoldSixteenWithTheLineupActiveAndNoPlayerTwice)
{
    ASSERT_EQ(runCli({"sample", "league"}).status, 0);
    const std::map<int, std::string> league = franchises();
    ASSERT_EQ(league.size(), 12u);
    const std::map<std::string, int> lineup = {{"QB", 1}, {"RB", 2},  {"WR", 3}, {"TE", 1},
                                               {"PK", 1}, {"DEF", 1}, {"SPE", 1}};
    std::set<std::string> drafted;
    // drafted is shared across all twelve rosters. insert returns false on a second sighting of
    // the same player id, whichever roster holds it.
    for (const auto& [id, name] : league) {
        const CliRun roster = inLeague({"roster", "show", name, "--week", "3"});
        ASSERT_EQ(roster.status, 0) << roster.err;
        const std::vector<std::string> lines = linesOf(roster.out);
        EXPECT_EQ(lines.size(), 16u) << name;
        std::map<std::string, int> active;
        for (const std::string& line : lines) {
            const std::vector<std::string> cells = columns(line);
            ASSERT_EQ(cells.size(), 5u) << line;
            EXPECT_TRUE(drafted.insert(cells[0]).second) << cells[1] << " is on two rosters";
            if (cells[4] == "active")
                ++active[cells[2]];
        }
        // Map equality means exactly 1+2+3+1+1+1+1 = 10 active players in these positions and none
        // active in any other position.
        EXPECT_EQ(active, lineup) << name;
    }
}

TEST_F(SampleCliTest, WeekOneHasSixGamesAndPlausibleStandings)
{
    ASSERT_EQ(runCli({"sample", "league"}).status, 0);
    const std::map<int, std::string> league = franchises();

    // One line per game. Six lines whose cells hold twelve distinct names leave no room for a
    // franchise to play twice.
    const std::vector<std::string> games = linesOf(inLeague({"schedule", "show", "--week", "1"}).out);
    EXPECT_EQ(games.size(), 6u);
    std::set<std::string> playing;
    for (const std::string& game : games)
        for (const std::string& side : columns(game))
            playing.insert(side);
    EXPECT_EQ(playing.size(), 12u) << "every franchise plays once";

    // A week-one total of a lineup of ten: points, but not a whole season's.
    // Week 7 has no statistics merged yet and scores nothing.
    for (const auto& [id, name] : league) {
        // stoi throws if the command prints anything that does not start with a number, so a
        // failed run fails the test.
        const int points =
            std::stoi(inLeague({"value", "franchise", std::to_string(id), "2025", "--week", "1"}).out);
        EXPECT_GT(points, 0) << name;
        EXPECT_LT(points, 200) << name;
        EXPECT_EQ(inLeague({"value", "franchise", std::to_string(id), "2025", "--week", "7"}).out, "0\n")
            << name;
    }
}

TEST_F(SampleCliTest, MergedOptionChoosesHowManyWeeksAreMerged)
{
    // Covers no weeks merged, a few, and 17, the most accepted; 18 is refused in a later test.
    for (const int weeks : {0, 2, 17}) {
        // A fresh folder for each case, because `sample` refuses a folder that already holds the
        // season.
        const std::string folder = "league" + std::to_string(weeks);
        const CliRun made = runCli({"sample", folder, "--merged", std::to_string(weeks)});
        ASSERT_EQ(made.status, 0) << made.err;
        const CliRun opened = runCli({"--home", folder, "open"});
        EXPECT_NE(opened.out.find("Weeks Merged: " + std::to_string(weeks) + "\n"), std::string::npos)
            << opened.out;
        // The window opens on the latest week merged, for the week box and
        // for the reports alike (week indices from 0).
        const std::vector<std::uint8_t> prefs = readFileBytes(folder + "/Prefs.db");
        // The preferences file is the same header size plus 848 bytes; the two 32-bit week indices
        // are read just past the header.
        ASSERT_EQ(prefs.size(), 2136u + 848u);
        // Week indices start at 0, so 2 merged gives 1. With none merged the index is 0, the same
        // value as with 1 merged.
        const int latest = weeks > 0 ? weeks - 1 : 0;
        EXPECT_EQ(bytes::getI32(&prefs[2136 + 4]), latest) << weeks << " weeks merged";
        EXPECT_EQ(bytes::getI32(&prefs[2136 + 8]), latest) << weeks << " weeks merged";
    }
}

TEST_F(SampleCliTest, RefusesWhatItCannotMakeAndLeavesExistingSeasonsAlone)
{
    // Given with "./" and a trailing slash; the refusal message echoes the path exactly as typed.
    ASSERT_EQ(runCli({"sample", "./league/"}).status, 0);
    // Snapshot of the player file, so the second run can be shown not to rewrite it.
    const std::vector<std::uint8_t> players = readFileBytes("league/PLYR_98.DB");
    const CliRun again = runCli({"sample", "./league/"});
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, "./league/ already holds the 1998 season.\n");
    EXPECT_EQ(readFileBytes("league/PLYR_98.DB"), players);

    // Only 1998 can be made, and a refused year must not create its folder.
    const CliRun otherYear = runCli({"sample", "old", "--year", "1997"});
    EXPECT_EQ(otherYear.status, 1);
    EXPECT_NE(otherYear.err.find("1998"), std::string::npos) << otherYear.err;
    EXPECT_FALSE(std::filesystem::exists("old"));

    // Too many weeks is a refusal with status 1, while a missing folder argument is a usage error
    // with status 2.
    EXPECT_EQ(runCli({"sample", "many", "--merged", "18"}).status, 1);
    EXPECT_EQ(runCli({"sample"}).status, 2);
}

TEST_F(SampleCliTest, TwoFoldersGetTheSameBytes)
{
    ASSERT_EQ(runCli({"sample", "a"}).status, 0);
    // A nested path must be created and must get byte-identical files, so nothing written depends
    // on the folder name. Week 9 lies past the default merged weeks.
    ASSERT_EQ(runCli({"sample", "b/nested"}).status, 0);
    for (const char* file : {"PLYR_98.DB", "SCHED_98.DB", "TEAM_98.DB", "stats/98_WK9.PTS"})
        EXPECT_EQ(readFileBytes(std::string("a/") + file), readFileBytes(std::string("b/nested/") + file))
            << file;
}

// Read straight from the files: the player file as the NFL table numbers its
// units, the NFL schedule's week blocks, and statistics only for teams that
// play.
TEST_F(SampleCliTest, SeasonFilesFollowTheirLayouts)
{
    ASSERT_EQ(runCli({"sample", "league", "--merged", "0"}).status, 0);

    const std::vector<std::uint8_t> players = readFileBytes("league/PLYR_98.DB");
    std::map<int, std::map<int, int>> perTeam; // team -> position -> count
    std::set<int> individualIds;
    // Slots are read until the first zero byte in the table at offset 88. Each record sits at
    // kHeader + slot × kPlayerRecord.
    for (int slot = 0; players[88 + std::size_t(slot)] != 0; ++slot) {
        const std::uint8_t* r = &players[kHeader + std::size_t(slot) * kPlayerRecord];
        const int team = r[30];
        const int position = r[31];
        const int id = bytes::getI16(r + 32);
        ++perTeam[team][position];
        // Positions 10 and up are team units whose id is derived from team and position. For
        // example, team 3, position 12 gives 10000 + 30 + 2 = 10032.
        if (position >= 10)
            EXPECT_EQ(id, 10000 + 10 * team + position - 10) << bytes::getText(r, 30);
        else
            individualIds.insert(id);
    }
    EXPECT_EQ(perTeam.size(), std::size_t(kTeams1998));
    // Each team carries 3+5+6+3+1 = 18 individual players in positions 0–4 and exactly one unit in
    // each of positions 10–16.
    const std::map<int, int> squad = {{0, 3},  {1, 5},  {2, 6},  {3, 3},  {4, 1},  {10, 1},
                                      {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 1}};
    for (const auto& [team, counts] : perTeam)
        EXPECT_EQ(counts, squad) << "team " << team;
    // 540 distinct ids with a smallest of 1 and a largest of 540 means the ids run 1 to 540 with
    // no gaps.
    ASSERT_EQ(individualIds.size(), std::size_t(18 * kTeams1998));
    EXPECT_EQ(*individualIds.begin(), 1);
    EXPECT_EQ(*individualIds.rbegin(), 18 * kTeams1998);

    const std::vector<std::uint8_t> schedule = readFileBytes("league/SCHED_98.DB");
    ASSERT_GE(schedule.size(), std::size_t(kHeader + 2 * 81920));
    std::map<int, std::vector<int>> offWeeks;
    std::vector<std::set<int>> playing(17);
    int notSunday = 0;
    for (int week = 0; week < 17; ++week) {
        const std::uint8_t* block = &schedule[kHeader + std::size_t(week) * kNflWeek];
        std::multiset<int> seen;
        // At most 50 games per week. Home and away ids are 32-bit arrays at 452 and 652 in the
        // block, and the first game with equal home and away ends the list.
        for (int g = 0; g < 50; ++g) {
            const int home = bytes::getI32(block + 452 + 4 * g);
            const int away = bytes::getI32(block + 652 + 4 * g);
            if (home == away)
                break;
            const int day = static_cast<std::int8_t>(block[g]);
            seen.insert(home);
            // A day of 99 or more marks the home team as off that week. Its away id is not
            // counted, so the bye contributes one team to seen.
            if (day >= 99) {
                offWeeks[home].push_back(week + 1);
                continue;
            }
            seen.insert(away);
            playing[std::size_t(week)].insert(home);
            playing[std::size_t(week)].insert(away);
            EXPECT_GE(day, 1);
            EXPECT_LE(day, 7);
            notSunday += day != 7;
        }
        // Thirty entries with no duplicate means every team appears exactly once per week, either
        // in a game or as a bye.
        EXPECT_EQ(seen.size(), std::size_t(kTeams1998)) << "week " << week + 1;
        EXPECT_EQ(std::set<int>(seen.begin(), seen.end()).size(), seen.size()) << "week " << week + 1;
    }
    // The first Sunday of September 1998 opens the season.
    EXPECT_EQ(schedule[kHeader], 7);
    EXPECT_EQ(bytes::getI32(&schedule[kHeader + 52]), 9);
    EXPECT_EQ(bytes::getI32(&schedule[kHeader + 252]), 6);
    // At least one game must fall on a day other than 7.
    EXPECT_GT(notSunday, 0);
    // Every team has exactly one off week, and it falls between weeks 4 and 12.
    EXPECT_EQ(offWeeks.size(), std::size_t(kTeams1998));
    for (const auto& [team, weeks] : offWeeks) {
        ASSERT_EQ(weeks.size(), 1u) << "team " << team;
        EXPECT_GE(weeks[0], 4);
        EXPECT_LE(weeks[0], 12);
    }
    EXPECT_EQ(schedule[89], 1) << "the head-to-head schedule has its slot";

    // All seventeen weekly statistics files must exist even with no weeks merged.
    for (int week = 1; week <= 17; ++week) {
        const std::vector<std::uint8_t> pts =
            readFileBytes("league/stats/98_WK" + std::to_string(week) + ".PTS");
        ASSERT_GE(pts.size(), 92u);
        EXPECT_EQ(bytes::getI16(&pts[82]), 1998);
        const int count = bytes::getI16(&pts[86]);
        // 92 header bytes plus 92 per record. For example, 28 teams playing give 560 records and
        // 51,612 bytes.
        ASSERT_EQ(pts.size(), std::size_t(92 + 92 * count)) << "week " << week;
        const std::set<int>& teams = playing[std::size_t(week - 1)];
        EXPECT_EQ(count, int(teams.size()) * 20) << "18 players and two units per team";
        for (int i = 0; i < count; ++i) {
            // Fields are read one byte into each 92-byte record. Offset 34 holds the week index
            // from 0, and offset 30 holds the team, which must be one that plays that week.
            const std::uint8_t* r = &pts[92 + 92 * std::size_t(i) + 1];
            EXPECT_EQ(r[34], week - 1);
            ASSERT_TRUE(teams.count(r[30])) << "a team off in week " << week;
        }
    }
}

} // namespace
