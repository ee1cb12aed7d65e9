// Head-to-head and rotisserie details, checked as markup.
#include "LeagueFixture.h"
#include "ReportFixture.h"

#include "league/Preferences.h"
#include "scoring/ScoringSystem.h"
#include "league/Team.h"
#include "league/TeamFile.h"
#include "league/TeamQuery.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace league;
using namespace reports;

constexpr int kSharksId = 2, kJetsId = 3, kEaglesId = 4;
const std::string kJetsAndCo = "Jets & Co";

std::string titleRow(const std::string& title, int columns)
{
    return kHeaderRow + th("<I>" + title + "</I>", " COLSPAN=" + std::to_string(columns)) + "</TR>\n";
}

std::string titleBlock(const std::string& header, const std::string& range)
{
    return "<CENTER>\n<H2 align=center>" + header + "</H2>\n<BIG>" + range + "</BIG>\n<P>\n</CENTER>\n";
}

// Points come from the bonus byte alone (see scoreBonusOnly). The Dallas
// quarterbacks' passing makes weeks 1 to 5 the weeks played. Chandler's
// season outscores Aikman's while his week 5 does not, so a sort by the
// wrong week shows.
std::vector<PlayerRow> matchupPlayers()
{
    std::vector<BlockValue> passing;
    for (int week = 0; week < 5; ++week)
        passing.push_back({week, 4, 100, 2});
    passing.push_back(bonus(4, 1));
    return {
        {kAikman, "Troy Aikman", kDallas, 0, {bonus(2, 4), bonus(4, 9)}},
        {kEmmitt, "Emmitt Smith", kDallas, 1, {bonus(2, 8), bonus(4, 7)}},
        {kIrvin, "Michael Irvin", kDallas, 2, {bonus(4, 5)}},
        {kDalQBs, "Dallas Quarterbacks", kDallas, 10, passing},
        {kChandler, "Chris Chandler", kAtlanta, 0, {bonus(2, 20), bonus(4, 3)}},
        {kAnderson, "Jamal Anderson", kAtlanta, 1, {bonus(4, 2)}},
        {kSanders, "Barry Sanders", kDetroit, 1, {bonus(2, 6), bonus(4, 4)}},
        {kBatch, "Charlie <Batch>", kDetroit, 0, {bonus(2, -2), bonus(4, 6)}},
    };
}

struct Game {
    int week;
    int home;
    int away;
};

// The fantasy schedule, each week's game slots filled from 0.
void writeSchedule(const std::vector<Game>& games)
{
    ScheduleFile file;
    int slot[20] = {};
    for (const Game& game : games)
        file.game(game.week, slot[game.week]++, game.home, game.away);
    file.write();
}

void setRoster(int franchiseId, int week, std::initializer_list<std::pair<int, int>> entries)
{
    Team* team = Singleton::instance().teamQuery().findFirstByNumber(2000, franchiseId);
    ASSERT_NE(team, nullptr) << franchiseId;
    league::setRoster(*team, week, entries);
}

// Three franchises, one of them with a name that needs escaping. Week 5
// (index 4): Sharks at home to the Jets, the Eagles against BYE, and a game
// of two ids that name no franchise. Week 4: a game of two unknown ids and
// one of an unknown id against the Eagles. No games in the other weeks.
class MatchupsTest : public LeagueTest {
protected:
    void SetUp() override
    {
        LeagueTest::SetUp();
        if (HasFatalFailure())
            return;
        writePlayers(matchupPlayers());
        writeTeams({{kSharksId, "Sharks"}, {kJetsId, kJetsAndCo}, {kEaglesId, "Eagles"}});
        writeDivisions({});
        writeSchedule(
            {{4, kSharksId, kJetsId}, {4, kEaglesId, 32767}, {4, 77, 88}, {3, 77, 88}, {3, 99, kEaglesId}});
        openLeague();
        if (HasFatalFailure())
            return;
        scoreBonusOnly();
        useReportLook();
        registry().preferences().setNumber(Preferences::kReportWeek, kWholeSeason);

        // Week 5: the Sharks' actives out of order, nobody benched; the Jets
        // with one active and two benched; the Eagles with one active.
        setRoster(kSharksId, 4, {{kIrvin, 1}, {kAikman, 1}, {kDalQBs, 1}, {kChandler, 1}});
        setRoster(kJetsId, 4, {{kEmmitt, 1}, {kSanders, 0}, {kAnderson, 0}});
        setRoster(kEaglesId, 4, {{kBatch, 1}});
        // Week 3: the Sharks with a benched player only, the Jets with an
        // active one only, the Eagles with one of each.
        setRoster(kSharksId, 2, {{kAikman, 0}});
        setRoster(kJetsId, 2, {{kEmmitt, 1}});
        setRoster(kEaglesId, 2, {{kSanders, 0}, {kBatch, 1}});
    }

    // A player row of a game table: home cells, the empty cell under "VS",
    // away cells.
    static std::string gameRow(const std::string& home, const std::string& away)
    {
        return kBodyRow + home + td("") + away + "</TR>\n";
    }
    static std::string player(const std::string& name, int points)
    {
        return td(name) + td(std::to_string(points));
    }
    static std::string wide(const std::string& text) { return td(text, " COLSPAN=2"); }

    // Week 5's game of the Sharks and the Jets in the all-players report,
    // with what the test expects between the active and the benched lines.
    // Players by position, then by the week's points, low to high; a list
    // used up leaves a blank, a part without players says "None." once.
    static std::string sharksVsJetsInWeek5(int jetsPoints, const std::string& afterActive)
    {
        return "<TABLE WIDTH=\"60%\" BORDER=1>" + kHeaderRow + th("Sharks") + th("18") + th("VS") +
               th("Jets &amp; Co") + th(std::to_string(jetsPoints)) + "</TR>\n" +
               titleRow("Active Players", 5) +
               gameRow(player("[Atl-QB] Chris Chandler", 3), player("[Dal-RB] Emmitt Smith", 7)) +
               gameRow(player("[Dal-QB] Troy Aikman", 9), wide(" ")) +
               gameRow(player("[Dal-WR] Michael Irvin", 5), wide(" ")) +
               gameRow(player("Dallas Quarterbacks", 1), wide(" ")) + afterActive +
               titleRow("Benched Players", 5) + gameRow(wide("None."), player("[Atl-RB] Jamal Anderson", 2)) +
               gameRow(wide(""), player("[Det-RB] Barry Sanders", 4)) + "</TABLE>\n";
    }
};

// ---- Head to head ----------------------------------------------------------

TEST_F(MatchupsTest, AllPlayersForAllWeeksShowsTheLastWeekPlayed)
{
    int result = -1;
    const std::string page = generatedBody("HTH Details: All Players", 0, kSeasonWeeks - 1, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(registry().preferences().value(Preferences::kReportWeek), kWholeSeason)
        << "the report week is put back";

    const std::string sharksVsJets = sharksVsJetsInWeek5(7, "") + "<P>\n<P>\n";
    const std::string eaglesVsBye =
        "<TABLE WIDTH=\"60%\" BORDER=1>" + kHeaderRow + th("Eagles") + th("6") + th("VS") +
        th("BYE Week", " COLSPAN=2") + "</TR>\n" + titleRow("Active Players", 5) +
        gameRow(player("[Det-QB] Charlie &lt;Batch&gt;", 6), wide(" ")) + titleRow("Benched Players", 5) +
        gameRow(wide("None."), wide(" ")) + "</TABLE>\n<P>\n<P>\n";
    EXPECT_EQ(page, titleBlock("HTH Details: All Players", "Week 5") + "<CENTER>\n" + sharksVsJets +
                        eaglesVsBye + "</CENTER>\n");
}

TEST_F(MatchupsTest, AnUnknownFranchiseShowsTheReportsErrorText)
{
    struct Case {
        const char* report;
        const char* error;
    };
    for (const Case& c : {Case{"HTH Details: Active Players", "? ERROR ?"},
                          Case{"HTH Details: All Players", "??? ERROR ???"}}) {
        SCOPED_TRACE(c.report);
        int result = -1;
        const std::string page = generatedBody(c.report, 3, 3, result);
        EXPECT_EQ(result, 0);
        const std::string header = "<CENTER>\n<TABLE WIDTH=\"60%\" BORDER=1>" + kHeaderRow +
                                   th(c.error, " COLSPAN=2") + th("VS") + th("Eagles") + th("0") + "</TR>\n";
        EXPECT_NE(page.find(header), std::string::npos) << page;
        EXPECT_EQ(page.find("<TABLE"), page.rfind("<TABLE")) << "a game of two unknown ids is left out";
    }

    int result = -1;
    EXPECT_EQ(generatedBody("HTH Details: Active Players", 3, 3, result),
              titleBlock("HTH Details: Active Players", "Week 4") +
                  "<CENTER>\n<TABLE WIDTH=\"60%\" BORDER=1>" + kHeaderRow + th("? ERROR ?", " COLSPAN=2") +
                  th("VS") + th("Eagles") + th("0") + "</TR>\n" + gameRow(wide(" "), wide("None.")) +
                  "</TABLE>\n<P>\n<P>\n</CENTER>\n");
}

TEST_F(MatchupsTest, AWeekWithoutGamesSaysSo)
{
    int result = -1;
    EXPECT_EQ(generatedBody("HTH Details: Active Players", 1, 1, result),
              titleBlock("HTH Details: Active Players", "Week 2") +
                  "<CENTER>\n<B>No schedule available for Week #2</B>\n</CENTER>\n");
    EXPECT_EQ(result, 0);
}

TEST_F(MatchupsTest, WithoutAnyGamesNothingIsWritten)
{
    closeLeague();
    writeSchedule({});
    openLeague();
    for (const char* report : {"HTH Details: Active Players", "HTH Details: All Players"}) {
        int result = -1;
        EXPECT_EQ(generatedBody(report, 4, 4, result), "") << report;
        EXPECT_EQ(result, 1) << report;
    }
}

// ---- Rotisserie ------------------------------------------------------------

TEST_F(MatchupsTest, RotisserieSetsFranchisesTwoByTwo)
{
    int result = -1;
    const std::string page = generatedBody("Rotisserie Details: All Players", 2, 2, result);
    EXPECT_EQ(result, 0);

    auto table = [](const std::string& name, int points, const std::string& rows) {
        return td("<TABLE WIDTH=\"100%\" BORDER=1>" + kHeaderRow + th(name) + th(std::to_string(points)) +
                  "</TR>\n" + rows + "</TABLE>\n");
    };
    auto playerRow = [](const std::string& name, int points) {
        return kBodyRow + td(name) + td(std::to_string(points)) + "</TR>\n";
    };
    const std::string none = "<TR>" + td("None.", " COLSPAN=2") + "</TR>\n";
    const std::string eagles =
        table("Eagles", -2,
              titleRow("Active Players", 2) + playerRow("[Det-QB] Charlie &lt;Batch&gt;", -2) +
                  titleRow("Benched Players", 2) + playerRow("[Det-RB] Barry Sanders", 6));
    const std::string jets = table("Jets &amp; Co", 8,
                                   titleRow("Active Players", 2) + playerRow("[Dal-RB] Emmitt Smith", 8) +
                                       titleRow("Benched Players", 2) + none);
    const std::string sharks = table("Sharks", 0,
                                     titleRow("Active Players", 2) + none + titleRow("Benched Players", 2) +
                                         playerRow("[Dal-QB] Troy Aikman", 4));
    // Name order; the third franchise's table is completed by an empty cell.
    EXPECT_EQ(page, titleBlock("Rotisserie Details: All Players", "Week 3") + "<CENTER>\n" +
                        "<TABLE WIDTH=\"70%\"><TR>" + eagles + jets + "</TR>\n</TABLE>\n" +
                        "<TABLE WIDTH=\"70%\"><TR>" + sharks + td("") + "</TR>\n</TABLE>\n" + "</CENTER>\n");
}

TEST_F(MatchupsTest, RotisserieActivePlayersOverSeveralWeeksShowsTheLastWeekPlayed)
{
    registry().preferences().setNumber(Preferences::kReportWeek, 1);
    int result = -1;
    const std::string page = generatedBody("Rotisserie Details: Active Players", 1, 3, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(registry().preferences().value(Preferences::kReportWeek), 1);

    EXPECT_TRUE(page.starts_with(titleBlock("Rotisserie Details: Active Players", "Week 5"))) << page;
    EXPECT_EQ(page.find("Benched"), std::string::npos);
    EXPECT_EQ(page.find("Active Players</I>"), std::string::npos) << "no titles with active players alone";
    const std::string sharks =
        td("<TABLE WIDTH=\"100%\" BORDER=1>" + kHeaderRow + th("Sharks") + th("18") + "</TR>\n" + kBodyRow +
           td("[Atl-QB] Chris Chandler") + td("3") + "</TR>\n" + kBodyRow + td("[Dal-QB] Troy Aikman") +
           td("9") + "</TR>\n" + kBodyRow + td("[Dal-WR] Michael Irvin") + td("5") + "</TR>\n" + kBodyRow +
           td("Dallas Quarterbacks") + td("1") + "</TR>\n</TABLE>\n");
    EXPECT_NE(page.find("<TABLE WIDTH=\"70%\"><TR>" + sharks + td("") + "</TR>\n</TABLE>\n"),
              std::string::npos)
        << page;
}

// ---- Bonus lines -----------------------------------------------------------

struct Cell {
    std::string text;
    int span = 1;
};
using Row = std::vector<Cell>;

// The rows of every table that opens with `tableStart` (tables not nested
// further), each row's header and data cells with their column spans.
std::vector<std::vector<Row>> tablesOf(const std::string& page, const std::string& tableStart)
{
    const std::regex cellPattern("<T[HD]( COLSPAN=([0-9]+))?[^>]*>(.*?)</T[HD]>");
    std::vector<std::vector<Row>> tables;
    for (std::size_t at = page.find(tableStart); at != std::string::npos;
         at = page.find(tableStart, at + 1)) {
        const std::string table = page.substr(at, page.find("</TABLE>", at) - at);
        std::vector<Row> rows;
        for (std::size_t row = table.find("<TR"); row != std::string::npos;
             row = table.find("<TR", row + 1)) {
            const std::string text = table.substr(row, table.find("</TR>", row) - row);
            Row cells;
            for (auto m = std::sregex_iterator(text.begin(), text.end(), cellPattern);
                 m != std::sregex_iterator(); ++m)
                cells.push_back({(*m)[3].str(), (*m)[2].matched ? std::stoi((*m)[2].str()) : 1});
            rows.push_back(cells);
        }
        tables.push_back(rows);
    }
    return tables;
}

// One franchise's side of a table: its name and total from the header row,
// and its active lines (each a name and points) up to the benched players.
struct Side {
    std::string name;
    int total = 0;
    std::vector<std::pair<std::string, int>> lines;
};

// The side whose two columns start at `column`; a side whose header is not
// a name and a number (a BYE) has no total and is left out.
std::optional<Side> sideAt(const std::vector<Row>& rows, int column)
{
    // The two cells a row holds in the side's columns, when they are two.
    auto pair = [column](const Row& row) -> std::optional<std::pair<std::string, std::string>> {
        int at = 0;
        for (std::size_t i = 0; i < row.size(); at += row[i++].span)
            if (at == column && row[i].span == 1 && i + 1 < row.size() && row[i + 1].span == 1)
                return std::make_pair(row[i].text, row[i + 1].text);
        return std::nullopt;
    };
    const auto header = pair(rows.at(0));
    if (!header)
        return std::nullopt;
    Side side{header->first, std::stoi(header->second), {}};
    for (std::size_t r = 1; r < rows.size(); ++r) {
        if (rows[r].size() == 1 && rows[r][0].text.find("Benched Players") != std::string::npos)
            break;
        if (const auto line = pair(rows[r]))
            side.lines.emplace_back(line->first, std::stoi(line->second));
    }
    return side;
}

// Every franchise shown under its total on a page: the game tables' two
// sides, or the rotisserie tables' one.
std::vector<Side> sidesOf(const std::string& page)
{
    std::vector<Side> sides;
    for (const auto& game : tablesOf(page, "<TABLE WIDTH=\"60%\" BORDER=1>"))
        for (int column : {0, 3})
            if (auto side = sideAt(game, column))
                sides.push_back(*side);
    for (const auto& table : tablesOf(page, "<TABLE WIDTH=\"100%\" BORDER=1>"))
        if (auto side = sideAt(table, 0))
            sides.push_back(*side);
    return sides;
}

// Week 5: the Sharks (18 from their players) have a bonus of 13, the
// Eagles (6) one of -4, the Jets none. A bonus typed in for week 7, which is
// not played, counts nowhere yet.
TEST_F(MatchupsTest, EveryPageThatListsPlayersUnderATotalAddsUpToIt)
{
    Singleton& r = registry();
    r.teamQuery().findFirstByNumber(2000, kSharksId)->setWeekNumber(2021, 13, 4);
    r.teamQuery().findFirstByNumber(2000, kEaglesId)->setWeekNumber(2021, -4, 4);
    r.teamQuery().findFirstByNumber(2000, kJetsId)->setWeekNumber(2021, 9, 6);
    const std::map<std::string, int> expected = {{"Sharks", 31}, {"Jets &amp; Co", 7}, {"Eagles", 2}};
    const std::map<std::string, int> bonuses = {{"Sharks", 13}, {"Eagles", -4}};

    for (const char* report : {"HTH Details: Active Players", "HTH Details: All Players",
                               "Rotisserie Details: Active Players", "Rotisserie Details: All Players"}) {
        for (const auto& [first, last] : {std::pair{4, 4}, std::pair{0, kSeasonWeeks - 1}}) {
            SCOPED_TRACE(std::string(report) + ", weeks " + std::to_string(first + 1) + " to " +
                         std::to_string(last + 1));
            int result = -1;
            const std::vector<Side> sides = sidesOf(generatedBody(report, first, last, result));
            EXPECT_EQ(result, 0);
            ASSERT_EQ(sides.size(), 3u);
            for (const Side& side : sides) {
                SCOPED_TRACE(side.name);
                int sum = 0;
                int bonusLines = 0;
                for (const auto& [name, points] : side.lines) {
                    sum += points;
                    if (name == "Bonus") {
                        ++bonusLines;
                        EXPECT_EQ(points, bonuses.at(side.name));
                    }
                }
                EXPECT_EQ(side.total, expected.at(side.name));
                EXPECT_EQ(sum, side.total) << "the lines add up to the total";
                EXPECT_EQ(bonusLines, int(bonuses.count(side.name))) << "a bonus line only for a bonus";
            }
        }
    }

    int result = -1;
    const std::string weekNotPlayed = generatedBody("Rotisserie Details: Active Players", 6, 6, result);
    EXPECT_EQ(weekNotPlayed.find("Bonus"), std::string::npos) << weekNotPlayed;
    for (const Side& side : sidesOf(weekNotPlayed))
        EXPECT_EQ(side.total, 0) << side.name;
}

// The bonus closes a franchise's active lines as one more line of the same
// cells; in a game one row holds both sides' bonuses, blank where a side has
// none.
TEST_F(MatchupsTest, TheBonusLineSitsLikeAPlayerLine)
{
    Singleton& r = registry();
    r.teamQuery().findFirstByNumber(2000, kJetsId)->setWeekNumber(2021, 5, 4);
    r.teamQuery().findFirstByNumber(2000, kEaglesId)->setWeekNumber(2021, -4, 4);
    int result = -1;
    const std::string game = generatedBody("HTH Details: All Players", 4, 4, result);
    const std::string sharksVsJets = sharksVsJetsInWeek5(12, gameRow(wide(" "), player("Bonus", 5)));
    EXPECT_NE(game.find(sharksVsJets), std::string::npos) << game;
    const std::string eaglesVsBye = "<TABLE WIDTH=\"60%\" BORDER=1>" + kHeaderRow + th("Eagles") + th("2") +
                                    th("VS") + th("BYE Week", " COLSPAN=2") + "</TR>\n" +
                                    gameRow(player("[Det-QB] Charlie &lt;Batch&gt;", 6), wide(" ")) +
                                    gameRow(player("Bonus", -4), wide(" ")) + "</TABLE>\n";
    EXPECT_NE(generatedBody("HTH Details: Active Players", 4, 4, result).find(eaglesVsBye),
              std::string::npos);

    const std::string eagles = "<TABLE WIDTH=\"100%\" BORDER=1>" + kHeaderRow + th("Eagles") + th("2") +
                               "</TR>\n" + titleRow("Active Players", 2) + kBodyRow +
                               td("[Det-QB] Charlie &lt;Batch&gt;") + td("6") + "</TR>\n" + kBodyRow +
                               td("Bonus") + td("-4") + "</TR>\n" + titleRow("Benched Players", 2) + "<TR>" +
                               td("None.", " COLSPAN=2") + "</TR>\n</TABLE>\n";
    const std::string page = generatedBody("Rotisserie Details: All Players", 4, 4, result);
    EXPECT_NE(page.find(eagles), std::string::npos) << page;
}

} // namespace
