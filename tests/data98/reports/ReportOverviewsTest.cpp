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
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace league;
using namespace reports;

// Totals rows blue, so they stand apart from the report look's header and
// body rows.
const std::string kTotalsRow = "<TR BGCOLOR=\"#0000FF\">";
constexpr int kSharksId = 2;

std::string row(const std::string& start, const std::vector<std::string>& cells)
{
    std::string text = start;
    for (const std::string& cell : cells)
        text += td(cell);
    return text + "</TR>\n";
}

// A week row of a table: the week number, then the cells.
std::string weekRow(int week, std::vector<std::string> cells)
{
    cells.insert(cells.begin(), std::to_string(week));
    return row(kBodyRow, cells);
}

// Week rows from `firstWeek` to the season's last, each with the same cells.
std::string quietWeeks(int firstWeek, const std::vector<std::string>& cells)
{
    std::string rows;
    for (int week = firstWeek; week <= kSeasonWeeks; ++week)
        rows += weekRow(week, cells);
    return rows;
}

std::string highLowAverage(const std::string& high, const std::string& low, const std::string& average)
{
    return "<TABLE><TR>" + th("High Week") + th("Low Week") + th("Avg Week") + "</TR>\n" +
           row("<TR>", {high, low, average}) + "</TABLE>\n";
}

// The Dallas units in position order 10 to 16.
constexpr int kDalUnits[] = {10050, 10051, 10052, 10053, 10054, 10055, 10056};
const char* const kDalUnitNames[] = {"Dallas Quarterbacks", "Dallas Running Backs", "Dallas Receivers",
                                     "Dallas Tight Ends",   "Dallas Kickers",       "Dallas Defense",
                                     "Dallas Special Teams"};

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
    std::vector<PlayerRow> rows = {
        {kAtlQBs, "Atlanta Quarterbacks", kAtlanta, 10, {bonus(0, 50)}},
        {kAikman,
         "Troy Aikman",
         kDallas,
         0,
         {bonus(0, 4), bonus(1, 10), bonus(2, -3), passYards(0, 250), passYards(1, 200), rushYards(1, 12)}},
    };
    for (int k = 0; k < 7; ++k) {
        PlayerRow unit{
            kDalUnits[k], kDalUnitNames[k], kDallas, 10 + k, {bonus(0, k + 1), bonus(1, 10 * (k + 1))}};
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
        if (HasFatalFailure())
            return;
        writePlayers(overviewPlayers());
        writeTeams({{kSharksId, "Sharks"}});
        writeDivisions({});
        openLeague();
        if (HasFatalFailure())
            return;
        scoreBonusOnly();
        useReportLook();
        Preferences& prefs = registry().preferences();
        prefs.setNumber(Preferences::kTotalsColour, 0xFF0000);
        prefs.setNumber(Preferences::kReportWeek, kWholeSeason);
    }

    // The page of one overview asked for week 2 alone, and the range the
    // generator was left with.
    std::string overview(const std::string& name, const std::function<int(ReportGenerator&, Report*)>& run,
                         int& result)
    {
        Report* definition = reports::definitionNamed(name);
        EXPECT_NE(definition, nullptr) << name;
        const std::string page = reports::pageOf(definition, 1, 1, result, [&](ReportGenerator& g) {
            const int answer = run(g, definition);
            m_range = {g.first(), g.last()};
            return answer;
        });
        return reports::bodyOf(page);
    }

    static Player* player(int id) { return registry().playerQuery().findFirstByNumber(1, id); }
    static Team* franchise(int id) { return registry().teamQuery().findFirstByNumber(2000, id); }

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
    EXPECT_EQ(result, 1);
    EXPECT_EQ(
        page,
        "<CENTER>\n<H2 align=center>Atlanta Falcons</H2>\n<BIG>Weekly Results and Season Totals</BIG>\n<P>\n"
        "</CENTER>\n");
}

TEST_F(ReportOverviewsTest, NothingIsWrittenWithoutAnOpenFile)
{
    ReportGenerator generator(registry());
    EXPECT_EQ(generator.generatePlayerOverview(reports::definitionNamed("Overview: Player"), player(kAikman)),
              1);
    EXPECT_EQ(
        generator.generateFranchiseOverview(reports::definitionNamed("Overview: Team"), franchise(kSharksId)),
        1);
    EXPECT_EQ(generator.generateNflTeamOverview(reports::definitionNamed("Overview: NFL"), kDallas), 1);
}

} // namespace
