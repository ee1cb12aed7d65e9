// The top-player pages and the season totals, over a small 1998 league
// written for the purpose: six quarterbacks of which three share the
// lowest points, no kicker, and NFL-team units of Dallas, Atlanta and
// Detroit where Dallas and Atlanta end level.
#include "LeagueFixture.h"
#include "ReportFixture.h"

#include "reports/BuiltinReports.h"
#include "league/MapFactory.h"
#include "league/Preferences.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using league::BlockValue;
using league::PlayerRow;

constexpr int kDallas = league::kDallas;
constexpr int kAtlanta = league::kAtlanta;
constexpr int kDetroit = league::kDetroit;
constexpr int kLastWeek = league::kSeasonWeeks - 1;

// Statistics in week 0: yards (16-bit) and the distance of the n-th
// touchdown (one byte each), of the offensive layout.
BlockValue passingYards(int yards)
{
    return {0, 4, yards, 2};
}
BlockValue rushingYards(int yards)
{
    return {0, 16, yards, 2};
}
BlockValue receivingYards(int yards)
{
    return {0, 28, yards, 2};
}
BlockValue passingTd(int n, int distance)
{
    return {0, 6 + n, distance};
}
BlockValue rushingTd(int distance)
{
    return {0, 18, distance};
}
BlockValue receivingTd(int distance)
{
    return {0, 30, distance};
}

constexpr int kAce = 1, kBo = 2, kCy = 3, kDi = 4, kEd = 5, kFy = 6;
constexpr int kRun = 7, kWide = 8, kTight = 9, kKicker = 11;
constexpr int kDalQBs = 10050, kDalDefense = 10055;
constexpr int kAtlQBs = 10000, kAtlSpecial = 10006;
constexpr int kDetQBs = 10070;

// Under the default scoring a passing touchdown of 60 yards is worth 10
// points, of 20 yards 6, of 10 yards 4 and of 5 yards 3; yards score
// nothing, and a defence that allowed nothing gets 5.
std::vector<PlayerRow> seasonPlayers()
{
    return {
        {kAce, "Ace", kDallas, 0, {passingYards(300), passingTd(0, 60)}},
        {kBo, "Bo", kDallas, 0, {passingYards(200), passingTd(0, 20)}},
        {kCy, "Cy", kDallas, 0, {passingYards(200), passingTd(0, 20)}},
        {kDi, "Di", kDallas, 0, {passingYards(100), passingTd(0, 5)}},
        {kEd, "Ed", kDallas, 0, {passingYards(100), passingTd(0, 5)}},
        {kFy, "Fy", kDallas, 0, {passingYards(100), passingTd(0, 5)}},
        {kRun, "Run", kAtlanta, 1, {rushingYards(50), rushingTd(10)}},
        {kWide, "Wide", kAtlanta, 2, {receivingYards(80), receivingTd(20)}},
        {kTight, "Tight & <Co>", kDetroit, 3, {receivingYards(40)}},
        // Dallas 10 + 5 and Atlanta 3 + 6 + 6: level on points, far apart
        // on passing yards. Detroit 20.
        {kDalQBs, "Dallas QBs", kDallas, 10, {passingYards(100), passingTd(0, 60)}},
        {kDalDefense, "Dallas Defense", kDallas, 15},
        {kAtlQBs,
         "Atlanta QBs",
         kAtlanta,
         10,
         {passingYards(600), passingTd(0, 5), passingTd(1, 20), passingTd(2, 20)}},
        {kAtlSpecial, "Atlanta Special", kAtlanta, 16},
        {kDetQBs, "Detroit QBs", kDetroit, 10, {passingYards(100), passingTd(0, 60), passingTd(1, 60)}},
    };
}

struct Franchise {
    int id;
    std::string name;
    std::vector<int> lastWeek;  // roster of the season's last week
    std::vector<int> firstWeek; // roster of week 0
};

void writeFranchises(const std::vector<Franchise>& rows)
{
    std::vector<std::uint8_t> image = league::recordsImage(league::kTeamSize, rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::uint8_t* r = records::recordAt(image, i, league::kTeamSize);
        records::putFranchise(r, rows[i].id, rows[i].name, -1, 1);
        const auto putRoster = [r](int week, const std::vector<int>& ids) {
            std::uint8_t* roster = r + 192 + 96 * week;
            for (std::size_t entry = 0; entry < ids.size(); ++entry) {
                bytes::putI16(roster + 2 * entry, std::int16_t(ids[entry]));
                roster[64 + entry] = entry == 0 ? 1 : 0; // the first one active
            }
        };
        putRoster(kLastWeek, rows[i].lastWeek);
        putRoster(0, rows[i].firstWeek);
    }
    writeFileBytes("TEAM_98.DB", image);
}

// Ace is on both rosters and counts once; Bo was rostered in week 0 only.
const std::vector<Franchise> kFranchises = {
    {2, "Sharks", {kAce, kRun, kDalDefense}, {kBo}},
    {3, "Jets", {kWide, kAce}, {}},
};

// A top-players page in short: blocks as "title: name points, ..." joined
// by "; ", the outer tables (three blocks each) joined by " / ".
std::string blocksOf(const std::string& body)
{
    static const std::regex token(R"re((<TABLE WIDTH="90%">)|<TH COLSPAN=4 VALIGN="top">([^<]*)</TH>)re"
                                  R"re(|<TR BGCOLOR="#FFFFCC">(.*)</TR>)re");
    static const std::regex cell(R"re(<TD VALIGN="top">([^<]*)</TD>)re");
    std::string out;
    bool rowStart = true;
    bool blockStart = true;
    for (auto it = std::sregex_iterator(body.begin(), body.end(), token); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        if (m[1].matched) {
            if (!out.empty())
                out += " / ";
            rowStart = true;
        } else if (m[2].matched) {
            out += (rowStart ? "" : "; ") + m[2].str() + ":";
            rowStart = false;
            blockStart = true;
        } else {
            const std::string row = m[3].str();
            std::vector<std::string> cells;
            for (auto c = std::sregex_iterator(row.begin(), row.end(), cell); c != std::sregex_iterator();
                 ++c)
                cells.push_back((*c)[1].str());
            out += (blockStart ? " " : ", ") + cells.at(1) + " " + cells.back();
            blockStart = false;
        }
    }
    return out;
}

// Each table row of a totals page as its cell texts joined by "|".
std::vector<std::string> rowsOf(const std::string& body)
{
    static const std::regex cell(R"re(<T[DH][^>]*>(.*?)</T[DH]>)re");
    static const std::regex tag("<[^>]*>");
    std::vector<std::string> rows;
    std::size_t at = 0;
    while ((at = body.find("<TR", at)) != std::string::npos) {
        const std::size_t end = body.find("</TR>", at);
        const std::string row = body.substr(at, end - at);
        std::string text;
        bool first = true;
        for (auto c = std::sregex_iterator(row.begin(), row.end(), cell); c != std::sregex_iterator(); ++c) {
            text += (first ? "" : "|") + std::regex_replace((*c)[1].str(), tag, "");
            first = false;
        }
        rows.push_back(text);
        at = end;
    }
    return rows;
}

class BuiltinSeasonTest : public LeagueFolderTest {
protected:
    void open(const std::vector<PlayerRow>& players, const std::vector<Franchise>& franchises)
    {
        league::writePlayers(players);
        writeFranchises(franchises);
        writeFileBytes("DIV_98.DB", recordFileImage(league::kYear, league::kDivisionSize, {}, 0));
        writeFileBytes("SCHED_98.DB", league::recordsImage(league::kScheduleSize, 2));
        openLeague();
        registry().preferences().setNumber(Preferences::kTopPlayerCount, 5);
    }
    void openSeason() { open(seasonPlayers(), kFranchises); }
    void reopen(const std::vector<PlayerRow>& players, const std::vector<Franchise>& franchises)
    {
        closeLeague();
        open(players, franchises);
    }

    static std::string body(const std::string& name, int& result)
    {
        return reports::generatedBody(name, 0, kLastWeek, result);
    }
    static std::string body(const std::string& name)
    {
        int result = -1;
        std::string text = body(name, result);
        EXPECT_EQ(result, 0) << name;
        return text;
    }

    // The page of one of these reports run by a generator that holds
    // another definition; `result` gets the report's answer.
    static std::string bodyUnder(Report* held, BuiltinReport report, int& result)
    {
        return reports::bodyOf(reports::pageOf(held, 0, kLastWeek, result, report));
    }
};

// --- Top players --------------------------------------------------------------

TEST_F(BuiltinSeasonTest, TopNflPlayersRanksEachPositionAndCutsAtTheTopCount)
{
    openSeason();
    const std::string page = body("Top NFL Players");
    EXPECT_TRUE(page.starts_with("<CENTER>\n<H2 align=center>Top NFL Players</H2>\n"
                                 "<BIG>Top Players in the NFL</BIG>\n<P>\n"
                                 "<TABLE WIDTH=\"90%\"><TR><TD VALIGN=\"top\"><TABLE WIDTH=\"100%\">"))
        << page;
    EXPECT_TRUE(page.ends_with("</TD></TR>\n</TABLE>\n</CENTER>\n")) << page;
    // An individual player shows his NFL team, a unit does not.
    EXPECT_NE(page.find("<TR BGCOLOR=\"#FFFFCC\"><TD VALIGN=\"top\">1</TD><TD VALIGN=\"top\">Ace</TD>"
                        "<TD VALIGN=\"top\">Dal</TD><TD VALIGN=\"top\">10</TD></TR>\n"),
              std::string::npos)
        << page;
    EXPECT_NE(
        page.find("<TD VALIGN=\"top\"><TABLE WIDTH=\"100%\"><TR BGCOLOR=\"#CCFFCC\">"
                  "<TH COLSPAN=4 VALIGN=\"top\">Team Defense</TH></TR>\n"
                  "<TR BGCOLOR=\"#FFFFCC\"><TD VALIGN=\"top\">1</TD><TD VALIGN=\"top\">Dallas Defense</TD>"
                  "<TD VALIGN=\"top\">5</TD></TR>\n</TABLE>\n</TD>"),
        std::string::npos)
        << page;

    // Di has the points of Ed and Fy but comes sixth, past the cut; equal
    // points still take consecutive ranks. No kicker: the tight end, the
    // defence and the special teams fill the second table.
    EXPECT_EQ(blocksOf(page), "Quarter Back: Ace 10, Cy 6, Bo 6, Fy 3, Ed 3; Running Back: Run 9; "
                              "Wide Receiver: Wide 9 / Tied End: Tight &amp; &lt;Co&gt; 0; "
                              "Team Defense: Dallas Defense 5; Team Special Teams: Atlanta Special 0");

    registry().preferences().setNumber(Preferences::kTopPlayerCount, 10);
    EXPECT_TRUE(blocksOf(body("Top NFL Players"))
                    .starts_with("Quarter Back: Ace 10, Cy 6, Bo 6, Fy 3, Ed 3, Di 3; "));
}

TEST_F(BuiltinSeasonTest, TopNflPlayersPutsThreeBlocksToATable)
{
    std::vector<PlayerRow> players = seasonPlayers();
    players.push_back({kKicker, "Kick", kDallas, 4});
    open(players, kFranchises);
    EXPECT_EQ(blocksOf(body("Top NFL Players")),
              "Quarter Back: Ace 10, Cy 6, Bo 6, Fy 3, Ed 3; Running Back: Run 9; Wide Receiver: Wide 9 / "
              "Tied End: Tight &amp; &lt;Co&gt; 0; Place Kicker: Kick 0; Team Defense: Dallas Defense 5 / "
              "Team Special Teams: Atlanta Special 0");
}

TEST_F(BuiltinSeasonTest, DraftedAndUndraftedSplitTheLastWeeksRosters)
{
    openSeason();
    // Ace is on both rosters and shows once; Bo was only rostered in week 0.
    const std::string drafted = body("Top Franchise Players");
    EXPECT_TRUE(drafted.starts_with("<CENTER>\n<H2 align=center>Top Franchise Players</H2>\n"
                                    "<BIG>Top Players That Have Been Drafted</BIG>\n<P>\n"))
        << drafted;
    EXPECT_EQ(blocksOf(drafted), "Quarter Back: Ace 10; Running Back: Run 9; Wide Receiver: Wide 9 / "
                                 "Team Defense: Dallas Defense 5");

    // Everyone else, the units of positions no stock page lists included,
    // by position and then by points.
    const std::string undrafted = body("Top Undrafted Players");
    EXPECT_TRUE(undrafted.starts_with("<CENTER>\n<H2 align=center>Top Undrafted Players</H2>\n"
                                      "<BIG>Top Undrafted Players</BIG>\n<P>\n"))
        << undrafted;
    EXPECT_EQ(blocksOf(undrafted),
              "Quarter Back: Cy 6, Bo 6, Fy 3, Ed 3, Di 3; Tied End: Tight &amp; &lt;Co&gt; 0; "
              "Team Quarter Back: Detroit QBs 20, Atlanta QBs 15, Dallas QBs 10 / "
              "Team Special Teams: Atlanta Special 0");
}

TEST_F(BuiltinSeasonTest, FranchisePagesNeedFranchisesAndUndraftedNeedsPlayers)
{
    open(seasonPlayers(), {});
    int result = -1;
    EXPECT_EQ(body("Top Franchise Players", result), "");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(body("Top Undrafted Players", result), "");
    EXPECT_EQ(result, 1);

    // Franchises but no players: the drafted page is an empty frame.
    reopen({}, kFranchises);
    body("Top Undrafted Players", result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(body("Top Franchise Players"), "<CENTER>\n<H2 align=center>Top Franchise Players</H2>\n"
                                             "<BIG>Top Players That Have Been Drafted</BIG>\n<P>\n"
                                             "<TABLE WIDTH=\"90%\"><TR></TR>\n</TABLE>\n</CENTER>\n");
}

// --- Season totals ------------------------------------------------------------

TEST_F(BuiltinSeasonTest, TotalsByPositionSumsEachPositionsPlayersOverTheSeason)
{
    openSeason();
    const std::string page = body("Totals by Position");
    EXPECT_TRUE(
        page.starts_with("<CENTER>\n<H2 align=center>Season Totals By Position</H2>\n<P>\n<TABLE><TR"))
        << page;
    EXPECT_TRUE(page.ends_with("</TR>\n</TABLE>\n</CENTER>\n")) << page;
    // Units are no position of their own: the quarterbacks' 1000 yards are
    // the six players' alone. Nobody kicks, so that row has its name only.
    const std::vector<std::string> expected = {
        "|Points|Yards",
        "Position|Total|Pass|Rush|Recv|Kick|Pass|Rush|Recv",
        "Quarter Back|31|31|0|0|0|1000|0|0",
        "Running Back|9|0|9|0|0|0|50|0",
        "Wide Receiver|9|0|0|9|0|0|0|80",
        "Tied End|0|0|0|0|0|0|0|40",
        "Place Kicker",
        "Totals:|49|31|9|9|0|1000|50|120",
    };
    EXPECT_EQ(rowsOf(page), expected);

    // Without the definition's totals row the sums stay out of the totals.
    reports::definitionNamed("Totals by Position")->setIntField(Report::kTotalsRowField, 0);
    const std::vector<std::string> rows = rowsOf(body("Totals by Position"));
    EXPECT_EQ(rows, std::vector<std::string>(expected.begin(), expected.end() - 1));
}

TEST_F(BuiltinSeasonTest, TotalsByNflTeamRanksTheUnitsByTheirPoints)
{
    openSeason();
    const std::string page = body("Totals by NFL Team");
    EXPECT_TRUE(
        page.starts_with("<CENTER>\n<H2 align=center>Season Totals By NFL Team</H2>\n<P>\n<TABLE><TR"))
        << page;
    // Dallas and Atlanta end level on points; Dallas comes later in the
    // NFL table and so first, although Atlanta passed for more. Only the
    // units count: the individual Dallas quarterbacks add nothing.
    const std::vector<std::string> expected = {
        "|Points|Yards",
        "NFL Team|Total|Pass|Rush|Recv|Kick|Def|Spe|Pass|Rush|Recv",
        "Detroit Lions|20|20|0|0|0|0|0|100|0|0",
        "Dallas Cowboys|15|10|0|0|0|5|0|100|0|0",
        "Atlanta Falcons|15|15|0|0|0|0|0|600|0|0",
        "Totals:|50|45|0|0|0|5|0|800|0|0",
    };
    EXPECT_EQ(rowsOf(page), expected);
}

TEST_F(BuiltinSeasonTest, TotalsWriteThroughTheirOwnDefinition)
{
    openSeason();
    // Run under another definition, the page still has the totals columns,
    // and the generator gets its own definition back.
    Report* held = reports::definitionNamed("Top NFL Players");
    ASSERT_NE(held, nullptr);
    int result = -1;
    const std::string page = bodyUnder(
        held,
        [](ReportGenerator& generator) {
            Report* before = generator.definition();
            const int answer = builtin::totalsByPosition(generator);
            return generator.definition() == before ? answer : -1;
        },
        result);
    EXPECT_EQ(result, 0);
    const std::vector<std::string> rows = rowsOf(page);
    ASSERT_EQ(rows.size(), 8u) << page;
    EXPECT_EQ(rows[1], "Position|Total|Pass|Rush|Recv|Kick|Pass|Rush|Recv");
    EXPECT_EQ(rows[7], "Totals:|49|31|9|9|0|1000|50|120");
}

TEST_F(BuiltinSeasonTest, TotalsWithoutTheirDefinitionOrRankingColumnShowNothing)
{
    openSeason();
    Report* held = reports::definitionNamed("Top NFL Players");
    // No column of total points: nothing to rank the NFL teams by.
    Report* byTeam = reports::definitionNamed("Totals by NFL Team");
    ASSERT_EQ(byTeam->columnAt(1).itemId(), 88);
    byTeam->removeColumn(1);
    int result = -1;
    EXPECT_EQ(body("Totals by NFL Team", result), "");
    EXPECT_EQ(result, 1);

    const struct {
        const char* name;
        BuiltinReport report;
    } cases[] = {
        {"Totals by Position", builtin::totalsByPosition},
        {"Totals by NFL Team", builtin::totalsByNflTeam},
    };
    for (const auto& c : cases) {
        Tracked<Report> removed;
        registry().cache().removeReport(reports::definitionNamed(c.name), removed);
        ASSERT_TRUE(removed) << c.name;
        EXPECT_EQ(bodyUnder(held, c.report, result), "") << c.name;
        EXPECT_EQ(result, 1) << c.name;
    }
}

} // namespace
