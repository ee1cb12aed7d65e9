// The player, franchise and NFL team overviews, checked as markup.
#include "LeagueFixture.h"
#include "ReportFixture.h"

#include "league/Player.h"
#include "league/PlayerQuery.h"
#include "league/Preferences.h"
#include "scoring/ScoringSystem.h"
#include "league/Team.h"
#include "league/TeamFile.h"
#include "league/TeamQuery.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace league;
using namespace reports;

// Totals rows blue, so they stand apart from the report look's header and
// body rows.
const std::string kTotalsRow = "<TR BGCOLOR=\"#0000FF\">";
// Id the Sharks get in writeTeams and are later looked up by.
constexpr int kSharksId = 2;

// Points from the bonus byte alone, the report look and blue totals rows.
void overviewLook()
{
    scoreBonusOnly();
    useReportLook();
    // Colours are stored with red in the low byte, so 0xFF0000 prints as "#0000FF", the row start
    // kTotalsRow expects.
    Singleton::instance().preferences().setNumber(Preferences::kTotalsColour, 0xFF0000);
}

std::string row(const std::string& start, const std::vector<std::string>& cells)
{
    std::string text = start;
    // Each cell goes through td, so the row is the opening tag, the cells in order, then "</TR>".
    for (const std::string& cell : cells)
        text += td(cell);
    return text + "</TR>\n";
}

// A week row of a table: the week number, then the cells.
std::string weekRow(int week, std::vector<std::string> cells)
{
    // Week numbers in the rows are one-based, as the pages print them.
    cells.insert(cells.begin(), std::to_string(week));
    return row(kBodyRow, cells);
}

// Week rows from `firstWeek` to the season's last, each with the same cells.
std::string quietWeeks(int firstWeek, const std::vector<std::string>& cells)
{
    std::string rows;
    // Inclusive of kSeasonWeeks, so quietWeeks(4, ...) runs from week 4 through the season's last
    // week.
    for (int week = firstWeek; week <= kSeasonWeeks; ++week)
        rows += weekRow(week, cells);
    return rows;
}

std::string highLowAverage(const std::string& high, const std::string& low, const std::string& average)
{
    // The small table above an overview: one header row and one data row opened as a plain "<TR>"
    // with no colour.
    return "<TABLE><TR>" + th("High Week") + th("Low Week") + th("Avg Week") + "</TR>\n" +
           row("<TR>", {high, low, average}) + "</TABLE>\n";
}

// The Dallas units in position order 10 to 16.
constexpr int kDalUnits[] = {10050, 10051, 10052, 10053, 10054, 10055, 10056};
const char* const kDalUnitNames[] = {"Dallas Quarterbacks", "Dallas Running Backs", "Dallas Receivers",
                                     "Dallas Tight Ends",   "Dallas Kickers",       "Dallas Defense",
                                     "Dallas Special Teams"};

// The week is zero-based, since passYards(0, 250) shows in the week-1 row; the three helpers
// differ only in the second member, which picks the statistic.
BlockValue passYards(int week, int yards)
{
    return {week, 4, yards, 2};
}
BlockValue rushYards(int week, int yards)
{
    return {week, 16, yards, 2};
}
BlockValue receiveYards(int week, int yards)
{
    return {week, 28, yards, 2};
}

// Aikman and the seven Dallas units score in weeks 1 to 3, which the
// Dallas quarterbacks' passing makes the weeks played. Atlanta has its
// quarterback unit only; it comes first in the position lookup, so a unit
// search that ignored the team would take it.
std::vector<PlayerRow> overviewPlayers()
{
    // Aikman's bonuses 4, 10 and -3 add up to 11; his pass yards 250 + 200 = 450 and rush 12 are
    // the overview's yard totals.
    std::vector<PlayerRow> rows = {
        {kAtlQBs, "Atlanta Quarterbacks", kAtlanta, 10, {bonus(0, 50)}},
        {kAikman,
         "Troy Aikman",
         kDallas,
         0,
         {bonus(0, 4), bonus(1, 10), bonus(2, -3), passYards(0, 250), passYards(1, 200), rushYards(1, 12)}},
    };
    for (int k = 0; k < 7; ++k) {
        // Unit k gets k + 1 points in week 1 and 10 * (k + 1) in week 2, so the seven give 28 and
        // 280, and unit k's season is 11 * (k + 1), from 11 to 77, 308 in all.
        PlayerRow unit{
            kDalUnits[k], kDalUnitNames[k], kDallas, 10 + k, {bonus(0, k + 1), bonus(1, 10 * (k + 1))}};
        // Only the quarterbacks pass, 300 + 280 + 100 = 680, the last in week 3, a played week
        // with no points; the running backs rush 90 and the receivers catch for 150.
        if (k == 0)
            unit.stats.insert(unit.stats.end(), {passYards(0, 300), passYards(1, 280), passYards(2, 100)});
        if (k == 1)
            unit.stats.push_back(rushYards(0, 90));
        if (k == 2)
            unit.stats.push_back(receiveYards(1, 150));
        rows.push_back(unit);
    }
    return rows;
}

class ReportOverviewsTest : public LeagueTest {
protected:
    void SetUp() override
    {
        LeagueTest::SetUp();
        // Stops after a fatal failure in the base set-up, so no league files are written on top of
        // it.
        if (HasFatalFailure())
            return;
        writePlayers(overviewPlayers());
        writeTeams({{kSharksId, "Sharks"}});
        writeDivisions({});
        openLeague();
        if (HasFatalFailure())
            return;
        overviewLook();
        // The report week holds the whole season while overview() asks for week index 1 alone; the
        // range checks show the generator ends up covering the season either way.
        registry().preferences().setNumber(Preferences::kReportWeek, kWholeSeason);
    }

    // The page of one overview asked for week 2 alone, and the range the
    // generator was left with.
    std::string overview(const std::string& name, const std::function<int(ReportGenerator&, Report*)>& run,
                         int& result)
    {
        Report* definition = reports::definitionNamed(name);
        EXPECT_NE(definition, nullptr) << name;
        // The generator's range is read inside the callback, while the generator still exists, and
        // kept in m_range for the test to check.
        const std::string page = reports::pageOf(definition, 1, 1, result, [&](ReportGenerator& g) {
            const int answer = run(g, definition);
            m_range = {g.first(), g.last()};
            return answer;
        });
        return reports::bodyOf(page);
    }

    static Player* player(int id) { return registry().playerQuery().findFirstByNumber(1, id); }
    static Team* franchise(int id) { return registry().teamQuery().findFirstByNumber(2000, id); }

    // First and last week index the generator held at the end of the latest overview() call.
    std::pair<int, int> m_range;
};

TEST_F(ReportOverviewsTest, PlayerOverviewListsEveryWeekOfTheSeasonWithTotals)
{
    int result = -1;
    const std::string page = overview(
        "Overview: Player",
        [](ReportGenerator& g, Report* definition) {
            return g.generatePlayerOverview(definition, player(kAikman));
        },
        result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(m_range, std::make_pair(0, kSeasonWeeks - 1)) << "the overview always covers the season";

    const std::string headers = kHeaderRow + th("") + th("Points", " COLSPAN=5") + th("Yards", " COLSPAN=3") +
                                "</TR>\n" + kHeaderRow + th("Week") + th("Total") + th("Pass") + th("Rush") +
                                th("Recv") + th("Kick") + th("Pass") + th("Rush") + th("Recv") + "</TR>\n";
    // The week column never adds up, so "Totals:" fills it alone.
    const std::string totals = kTotalsRow + td("<B><BIG>Totals:</BIG></B>") + td("11") + td("0") + td("0") +
                               td("0") + td("0") + td("450") + td("12") + td("0") + "</TR>\n";
    // The average is 11 over the three weeks played, which gives 3 in integer division.
    EXPECT_EQ(page,
              "<CENTER>\n<H2 align=center>Troy Aikman</H2>\n<BIG>Dallas Cowboys Quarter Back</BIG>\n<P>\n" +
                  highLowAverage("10", "-3", "3") + "<P>\n<TABLE BORDER=1>" + headers +
                  weekRow(1, {"4", "0", "0", "0", "0", "250", "0", "0"}) +
                  weekRow(2, {"10", "0", "0", "0", "0", "200", "12", "0"}) +
                  weekRow(3, {"-3", "0", "0", "0", "0", "0", "0", "0"}) +
                  quietWeeks(4, {"0", "0", "0", "0", "0", "0", "0", "0"}) + totals + "</TABLE>\n</CENTER>\n");
}

TEST_F(ReportOverviewsTest, FranchiseOverviewListsEveryWeekOfTheSeasonWithTotals)
{
    // Aikman and the receivers unit active, the running backs unit benched:
    // only active players count.
    Team& sharks = *franchise(kSharksId);
    // The roster is set for week indexes 0 to 2 only, the weeks played.
    for (int week = 0; week < 3; ++week)
        setRoster(sharks, week, {{kAikman, 1}, {10052, 1}, {10051, 0}});

    int result = -1;
    const std::string page = overview(
        "Overview: Team",
        [](ReportGenerator& g, Report* definition) {
            return g.generateFranchiseOverview(definition, franchise(kSharksId));
        },
        result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(m_range, std::make_pair(0, kSeasonWeeks - 1));

    // Active totals: QB 4 + 10 - 3 = 11 and WR 3 + 30 = 33, 44 in all, averaged 44 / 3 = 14. The
    // benched running backs' 90 rush yards in week 1 are left out, so rushing shows only Aikman's
    // 12.
    const std::string headers = kHeaderRow + th("") + th("Record") + th("Yards", " COLSPAN=3") +
                                th("Points for Active Players", " COLSPAN=8") + "</TR>\n" + kHeaderRow +
                                th("Week") + th("W-L-T") + th("Pass") + th("Rush") + th("Recv") +
                                th("Total") + th("QB") + th("RB") + th("WR") + th("TE") + th("PK") +
                                th("DEF") + th("SPE") + "</TR>\n";
    // Week number and record have no total; "Totals:" spans both.
    const std::string totals = kTotalsRow + td("<B><BIG>Totals:</BIG></B>", " COLSPAN=2") + td("450") +
                               td("12") + td("150") + td("44") + td("11") + td("0") + td("33") + td("0") +
                               td("0") + td("0") + td("0") + "</TR>\n";
    // Active totals 7, 40 and -3 in the weeks played: high, low, average.
    EXPECT_EQ(page,
              "<CENTER>\n<H2 align=center>Sharks</H2>\n<BIG>Weekly Results and Season Totals</BIG>\n<P>\n" +
                  highLowAverage("40", "-3", "14") + "<P>\n<P>\n<TABLE BORDER=1>" + headers +
                  weekRow(1, {"NA", "250", "0", "0", "7", "4", "0", "3", "0", "0", "0", "0"}) +
                  weekRow(2, {"NA", "200", "12", "150", "40", "10", "0", "30", "0", "0", "0", "0"}) +
                  weekRow(3, {"NA", "0", "0", "0", "-3", "-3", "0", "0", "0", "0", "0", "0"}) +
                  quietWeeks(4, {"NA", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}) + totals +
                  "</TABLE>\n</CENTER>\n");
}

TEST_F(ReportOverviewsTest, NflTeamOverviewAddsUpTheSevenUnits)
{
    int result = -1;
    const std::string page = overview(
        "Overview: NFL",
        [](ReportGenerator& g, Report* definition) { return g.generateNflTeamOverview(definition, kDallas); },
        result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(m_range, std::make_pair(0, kSeasonWeeks - 1));

    // Each unit fills its own position column. Atlanta's 50 never reaches the QB column, where
    // week 1 shows 1, so the unit search keeps to Dallas. Week 3 shows 100 passing yards with 0
    // points.
    const std::string headers = kHeaderRow + th("") + th("Points", " COLSPAN=8") + th("Yards", " COLSPAN=3") +
                                "</TR>\n" + kHeaderRow + th("Week") + th("Total") + th("QB") + th("RB") +
                                th("WR") + th("TE") + th("PK") + th("DEF") + th("SPE") + th("Pass") +
                                th("Rush") + th("Recv") + "</TR>\n";
    const std::string totals = kTotalsRow + td("<B><BIG>Totals:</BIG></B>") + td("308") + td("11") +
                               td("22") + td("33") + td("44") + td("55") + td("66") + td("77") + td("680") +
                               td("90") + td("150") + "</TR>\n";
    EXPECT_EQ(page,
              "<CENTER>\n<H2 align=center>Dallas Cowboys</H2>\n<BIG>Weekly Results and Season Totals</BIG>\n"
              "<P>\n<TABLE BORDER=1>" +
                  headers + weekRow(1, {"28", "1", "2", "3", "4", "5", "6", "7", "300", "90", "0"}) +
                  weekRow(2, {"280", "10", "20", "30", "40", "50", "60", "70", "280", "0", "150"}) +
                  weekRow(3, {"0", "0", "0", "0", "0", "0", "0", "0", "100", "0", "0"}) +
                  quietWeeks(4, {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}) + totals +
                  "</TABLE>\n</CENTER>\n");
}

TEST_F(ReportOverviewsTest, NflTeamWithoutItsSevenUnitsShowsTheHeadingOnly)
{
    int result = -1;
    const std::string page = overview(
        "Overview: NFL",
        [](ReportGenerator& g, Report* definition) {
            return g.generateNflTeamOverview(definition, kAtlanta);
        },
        result);
    // Without the seven units the result is 1 and only the heading is written.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(
        page,
        "<CENTER>\n<H2 align=center>Atlanta Falcons</H2>\n<BIG>Weekly Results and Season Totals</BIG>\n<P>\n"
        "</CENTER>\n");
}

// ---- Standings and franchise pages ----------------------------------------

// The cells of each row that starts with `rowStart`, in page order.
std::vector<std::vector<std::string>> rowCells(const std::string& page, const std::string& rowStart)
{
    std::vector<std::vector<std::string>> rows;
    // For each row start, collects the text between each "<TD...>" and its "</TD>" up to that
    // row's "</TR>"; cell text keeps any inner markup, such as the bold "Totals:".
    for (std::size_t at = page.find(rowStart); at != std::string::npos; at = page.find(rowStart, at + 1)) {
        const std::size_t end = page.find("</TR>", at);
        std::vector<std::string> cells;
        for (std::size_t cell = page.find("<TD", at); cell < end; cell = page.find("<TD", cell + 1)) {
            const std::size_t open = page.find('>', cell) + 1;
            cells.push_back(page.substr(open, page.find("</TD>", open) - open));
        }
        rows.push_back(cells);
    }
    return rows;
}

// Ids that writeTeams, the schedule and the rosters below share.
constexpr int kJetsId = 3, kEaglesId = 4;

// Three franchises, one active player each, a BYE every week. The Dallas
// quarterbacks pass in weeks 1, 2 and 4, so week 3 between them is not
// played, nor is week 5 or any later week; each of those has games, and a
// bonus typed in ahead that would decide one of them if it counted.
class StandingsAgreementTest : public LeagueTest {
protected:
    void SetUp() override
    {
        LeagueTest::SetUp();
        if (HasFatalFailure())
            return;
        writePlayers({
            {kDalQBs,
             "Dallas Quarterbacks",
             kDallas,
             10,
             {passYards(0, 200), passYards(1, 150), passYards(3, 90)}},
            {kAikman, "Troy Aikman", kDallas, 0, {bonus(0, 10), bonus(1, 3), bonus(2, 40), bonus(3, 8)}},
            {kEmmitt, "Emmitt Smith", kDallas, 1, {bonus(0, 4), bonus(1, 9), bonus(3, 6)}},
            {kIrvin, "Michael Irvin", kDallas, 2, {bonus(0, 1), bonus(1, 2), bonus(3, 8)}},
        });
        writeTeams({{kSharksId, "Sharks"}, {kJetsId, "Jets"}, {kEaglesId, "Eagles"}});
        writeDivisions({});
        ScheduleFile schedule;
        // Each call adds a game for a zero-based week and slot; the franchise left over each week
        // is paired with 32767 in the second slot.
        schedule.game(0, 0, kSharksId, kJetsId).game(0, 1, kEaglesId, 32767);
        schedule.game(1, 0, kJetsId, kEaglesId).game(1, 1, kSharksId, 32767);
        schedule.game(2, 0, kSharksId, kEaglesId).game(2, 1, kJetsId, 32767);
        schedule.game(3, 0, kEaglesId, kSharksId).game(3, 1, kJetsId, 32767);
        schedule.game(4, 0, kSharksId, kJetsId).game(4, 1, kEaglesId, 32767);
        schedule.write();
        openLeague();
        if (HasFatalFailure())
            return;
        overviewLook();
        // With a bye counted as a victory, the franchise without a game gains a win in each played
        // week.
        registry().preferences().setNumber(Preferences::kByeIsVictory, 1);
        for (int week = 0; week < 5; ++week) {
            setRoster(*franchise(kSharksId), week, {{kAikman, 1}});
            setRoster(*franchise(kJetsId), week, {{kEmmitt, 1}});
            setRoster(*franchise(kEaglesId), week, {{kIrvin, 1}});
        }
        // The Jets' 3 falls on week 2, which is played, so their week-2 points read 9 + 3 = 12;
        // the Eagles' 20 and the Sharks' 5 fall on weeks 3 and 5, which are not, and must not
        // count.
        franchise(kJetsId)->setWeekNumber(2021, 3, 1);
        franchise(kEaglesId)->setWeekNumber(2021, 20, 2);
        franchise(kSharksId)->setWeekNumber(2021, 5, 4);
    }

    static Team* franchise(int id) { return registry().teamQuery().findFirstByNumber(2000, id); }

    // Per franchise name, the standings' record and active points.
    static std::map<std::string, std::pair<std::string, std::string>> standings(int first, int last)
    {
        std::map<std::string, std::pair<std::string, std::string>> byName;
        // Only body rows are read, so the header rows are skipped; cell 0 is the name, cell 1 the
        // record, cell 2 the active points.
        for (const auto& cells : rowCells(generatedPage("Standings: By Record", first, last), kBodyRow))
            byName[cells.at(0)] = {cells.at(1), cells.at(2)};
        return byName;
    }

    static std::string overviewPage(int id)
    {
        int result = -1;
        Report* definition = reports::definitionNamed("Overview: Team");
        // Asks for week index 0 only; the test below shows the page is the same whatever the range
        // or the week box.
        return reports::pageOf(definition, 0, 0, result, [&](ReportGenerator& g) {
            return g.generateFranchiseOverview(definition, franchise(id));
        });
    }
};

TEST_F(StandingsAgreementTest, StandingsAndFranchisePagesAgreeOnEveryWeekChoice)
{
    struct Franchise {
        int id;
        const char* name;
        // The record through each week index 0 to 4 (and on), and the
        // active points of weeks 1 to 5 and of the season.
        std::vector<std::string> records;
        std::vector<std::string> points;
        std::string season;
    };
    // Traced through the schedule: in week 1 the Sharks' 10 beat the Jets' 4 and the Eagles take
    // the bye; in week 2 the Jets' 12 beat the Eagles' 2 and the Sharks take the bye; week 3 is
    // unplayed; in week 4 the Eagles and Sharks tie on 8 and the Jets take the bye. Seasons: 10 +
    // 3 + 8 = 21, 4 + 12 + 6 = 22, 1 + 2 + 8 = 11.
    const Franchise franchises[] = {
        {kSharksId,
         "Sharks",
         {"1-0-0", "2-0-0", "2-0-0", "2-0-1", "2-0-1"},
         {"10", "3", "0", "8", "0"},
         "21"},
        {kJetsId, "Jets", {"0-1-0", "1-1-0", "1-1-0", "2-1-0", "2-1-0"}, {"4", "12", "0", "6", "0"}, "22"},
        {kEaglesId, "Eagles", {"1-0-0", "1-1-0", "1-1-0", "1-1-1", "1-1-1"}, {"1", "2", "0", "8", "0"}, "11"},
    };
    Preferences& prefs = registry().preferences();

    // The franchise page is the season's whatever the week box holds.
    std::map<int, std::string> pages;
    for (const Franchise& f : franchises)
        pages[f.id] = overviewPage(f.id);
    for (const Franchise& f : franchises) {
        SCOPED_TRACE(f.name);
        const auto weeks = rowCells(pages[f.id], kBodyRow);
        // Body rows are the week rows only, one per week; the totals row has its own colour and is
        // read separately.
        ASSERT_EQ(weeks.size(), std::size_t(kSeasonWeeks));
        const auto totals = rowCells(pages[f.id], kTotalsRow);
        ASSERT_EQ(totals.size(), 1u);
        // Cell 4 is the active total, because "Totals:" fills week and record in a single cell.
        EXPECT_EQ(totals[0].at(4), f.season) << "the totals row adds up the weeks played only";
        for (int week = 0; week < kSeasonWeeks; ++week) {
            // Records stop changing after week index 4, so every later week is compared with it.
            const std::size_t at = std::size_t(std::min(week, 4));
            EXPECT_EQ(weeks[std::size_t(week)].at(1), f.records[at]) << "week " << week + 1;
            EXPECT_EQ(weeks[std::size_t(week)].at(5), week < 5 ? f.points[std::size_t(week)] : "0")
                << "week " << week + 1;
        }
    }

    // Each choice of the week box: the report week it leaves, and the
    // franchise page's week row that must read the same (-1: the season).
    const struct {
        int first, last, reportWeek;
    } choices[] = {{0, 0, 0},
                   {1, 1, 1},
                   {2, 2, 2},
                   {3, 3, 3},
                   {4, 4, 4},
                   {9, 9, 9},
                   {1, 2, kWholeSeason},
                   {2, 4, kWholeSeason},
                   {0, kSeasonWeeks - 1, kWholeSeason}};
    for (const auto& c : choices) {
        SCOPED_TRACE("weeks " + std::to_string(c.first + 1) + " to " + std::to_string(c.last + 1));
        prefs.setNumber(Preferences::kReportWeek, c.reportWeek);
        const auto table = standings(c.first, c.last);
        const bool single = c.first == c.last;
        for (const Franchise& f : franchises) {
            SCOPED_TRACE(f.name);
            const auto weeks = rowCells(pages[f.id], kBodyRow);
            // A single week is compared with that week's row. Any span, even weeks 2 to 3, is
            // compared with the last week's record and the season totals, matching the
            // whole-season report week these choices set.
            const std::size_t row = single ? std::size_t(c.first) : std::size_t(kSeasonWeeks - 1);
            ASSERT_EQ(table.count(f.name), 1u);
            EXPECT_EQ(table.at(f.name).first, weeks[row].at(1));
            EXPECT_EQ(table.at(f.name).second,
                      single ? weeks[row].at(5) : rowCells(pages[f.id], kTotalsRow)[0].at(4));
            // Regenerated after each change of the week box, the franchise page must match the
            // first one exactly.
            EXPECT_EQ(overviewPage(f.id), pages[f.id]) << "the franchise page follows no week box";
        }
    }
}

TEST_F(ReportOverviewsTest, NothingIsWrittenWithoutAnOpenFile)
{
    // A generator built directly, outside pageOf, has no page open to write into, and each
    // overview returns 1.
    ReportGenerator generator(registry());
    EXPECT_EQ(generator.generatePlayerOverview(reports::definitionNamed("Overview: Player"), player(kAikman)),
              1);
    EXPECT_EQ(
        generator.generateFranchiseOverview(reports::definitionNamed("Overview: Team"), franchise(kSharksId)),
        1);
    EXPECT_EQ(generator.generateNflTeamOverview(reports::definitionNamed("Overview: NFL"), kDallas), 1);
}

} // namespace
