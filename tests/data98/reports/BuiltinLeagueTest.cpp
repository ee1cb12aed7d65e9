// The league's rules and calendar as pages: the scoring system in words, the
// fantasy schedule and the NFL schedule.

#include "LeagueFixture.h"
#include "ReportFixture.h"

#include "records/Bytes.h"
#include "league/Preferences.h"
#include "scoring/ScoringSystem.h"
#include "records/Singleton.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

// ---- Reading the scoring page ---------------------------------------------

// The scoring page's data cells in page order.
enum Cell {
    kPassing,
    kRushing,
    kReceiving,
    kKicking,
    kSpecial,
    kBonus,
    kDefense,
    kPointsAllowed,
    kYardsAllowed
};

// The contents of every data cell; the scoring page nests no tables.
std::vector<std::string> dataCells(const std::string& page)
{
    // Only cells opened with exactly this tag are taken, so header cells and cells that put
    // COLSPAN or ROWSPAN before VALIGN are skipped. Each cell's text runs from the end of its
    // opening tag to the next "</TD>".
    static const std::string kOpen = "<TD VALIGN=\"top\">";
    std::vector<std::string> cells;
    for (std::size_t at = page.find(kOpen); at != std::string::npos; at = page.find(kOpen, at)) {
        at += kOpen.size();
        const std::size_t end = page.find("</TD>", at);
        cells.push_back(page.substr(at, end - at));
        // The next search resumes at this cell's closing tag. If a cell has no closing tag, end is
        // npos, so substr keeps the rest of the page and the next find from npos ends the loop.
        at = end;
    }
    return cells;
}

// One titled block of a cell, from its italic title to the end of its list;
// empty when the cell has none.
std::string block(const std::string& cell, const std::string& title)
{
    // The title has to match exactly and be followed by a newline, so a title that only starts
    // with the wanted words does not count.
    const std::size_t start = cell.find("<I>" + title + "</I>\n");
    if (start == std::string::npos)
        return {};
    // The 6 added here is the length of "</UL>\n", so the block ends with its list's closing tag.
    // The "<BR>\n" that separates blocks is left out, which lets a block compare equal to
    // titled(title, items).
    const std::size_t end = cell.find("</UL>\n", start);
    return cell.substr(start, end + 6 - start);
}

// Builds a list the way the page marks it up: each item as "<LI> item<BR>\n". With no items this
// gives "<UL PLAIN></UL>\n", which is the empty Defensive Performance list the all-zero test
// expects.
std::string plainList(std::initializer_list<const char*> items)
{
    std::string list = "<UL PLAIN>";
    for (const char* item : items)
        list += std::string("<LI> ") + item + "<BR>\n";
    return list + "</UL>\n";
}

std::string titled(const std::string& title, std::initializer_list<const char*> items)
{
    return "<I>" + title + "</I>\n" + plainList(items);
}

// Every setter below goes through this one shared scoring system, so a change lasts through later
// cases of the same test until resetToDefaults is called.
ScoringSystem& scoring()
{
    return Singleton::instance().scoring();
}

// Fills a range table: entry d gets points(d) for d from 1, entry 0 stays 0.
void setTable(int modeCode, int mode, int tableCode, const std::function<int(int)>& points)
{
    // The table length comes from ScoringSystem::tableEntries for the given code. Entry 0 is never
    // passed to points. For example, every(10, 1) fills entries 1 to 10 with 1 and entries 11 to
    // 20 with 2.
    std::vector<int> entries(std::size_t(ScoringSystem::tableEntries(tableCode)), 0);
    for (std::size_t d = 1; d < entries.size(); ++d)
        entries[d] = points(int(d));
    // The mode setting is written before its table. In this void helper, a failing ASSERT returns
    // from setTable only, and the calling test goes on.
    ASSERT_EQ(scoring().setSetting(modeCode, mode), 0);
    ASSERT_EQ(scoring().setRangeTable(tableCode, entries.data(), int(entries.size())), 0);
}

using Settings = std::vector<std::pair<int, int>>;

// The code is streamed into the failure message so that a rejected setting shows which one it was.
void set(const Settings& settings)
{
    for (const auto& [code, value] : settings)
        ASSERT_EQ(scoring().setSetting(code, value), 0) << code;
}

using league::ScheduleFile;

// In these schedule files, kBye as the away team prints as "BYE". Games whose day is kOff are
// gathered into the week's "Off:" row.
constexpr int kBye = 32767;
constexpr int kSun = 7, kMon = 1, kThu = 4, kOff = 99;
// The expected NFL pages print these indices as Atlanta Falcons, Buffalo Bills, Chicago Bears,
// Dallas Cowboys, Detroit Lions and Green Bay Packers.
constexpr int kAtlanta = 0, kBuffalo = 1, kChicago = 2, kDallas = 5, kDetroit = 7, kGreenBay = 8;

// open writes the franchises and the schedule, then opens the league. body generates one named
// page over a range of weeks and keeps only its body, so that expected strings can be compared
// whole.
class BuiltinLeagueTest : public LeagueTest {
protected:
    // Three franchises (one whose name needs escaping) and the schedule.
    void open(const ScheduleFile& schedule = ScheduleFile(),
              const std::vector<league::TeamRow>& franchises = {
                  {2, "Sharks & Co"}, {3, "Jets"}, {4, "Eagles"}})
    {
        // The data files are written first and openLeague runs after them. A test that calls open
        // a second time closes the league in between.
        league::writeTeams(franchises);
        schedule.write();
        openLeague();
        // White body rows.
        reports::useReportLook(0xFFFFFF);
    }

    // result starts at -1, so a generator that never sets it fails the check. Tests pass expected
    // = 1 where the page must refuse for lack of data.
    static std::string body(const std::string& name, int first, int last, int expected = 0)
    {
        int result = -1;
        const std::string page = reports::generatedPage(name, first, last, result);
        EXPECT_EQ(result, expected) << name;
        return reports::bodyOf(page);
    }

    // If the page does not have exactly nine cells, the size check fails and nine empty strings
    // are returned. That way, indexing by Cell can never go past the end.
    static std::vector<std::string> scoringCells()
    {
        const std::vector<std::string> cells = dataCells(body("Your Scoring System", 0, 0));
        EXPECT_EQ(cells.size(), 9u);
        return cells.size() == 9 ? cells : std::vector<std::string>(9);
    }
};

// ---- Your scoring system --------------------------------------------------

TEST_F(BuiltinLeagueTest, DefaultPassingCellListsTheTdRunsPerformanceAndOtherWays)
{
    // The league runs with default settings. The expected cell separates its three blocks with
    // "<BR>\n".
    open();
    EXPECT_EQ(scoringCells()[kPassing],
              titled("Passing a TD",
                     {"1 to 9 yards = 3 points", "10 to 19 yards = 4 points", "20 to 39 yards = 6 points",
                      "40 to 59 yards = 8 points", "60 to 100 = 10 points"}) +
                  "<BR>\n" +
                  titled("Passing Performance",
                         {"Subtract 1 pt for each interception", "Score 2 pts for each conv"}) +
                  "<BR>\n" + titled("Other Ways to Score", {"5 pts when a non-QB passes a TD"}) + "<BR>\n");
}

// Only settings that are not tables are zeroed, and the tables keep their entries. The expected
// page still shows all eight headings, the "None." placeholder for special teams, the fixed bonus
// note and "Not included" for both allowed cells.
TEST_F(BuiltinLeagueTest, ScoringSystemThatAwardsNothingStillShowsEveryHeadingAndPlaceholder)
{
    open();
    // setSetting's return value is not checked here, unlike in set().
    for (const ScoringSystem::SettingInfo& info : ScoringSystem::settings())
        if (info.kind != ScoringSystem::SettingKind::Table)
            scoring().setSetting(info.code, 0);

    // The defensive block keeps its title even with an empty list.
    const std::string emptyDefense = titled("Defensive Performance", {}) + "<BR>\n";
    EXPECT_EQ(body("Your Scoring System", 0, 0),
              "<CENTER>\n"
              "<H2 align=center>Fantasy Football Scoring System</H2>\n"
              "<P>\n"
              "<TABLE><TR><TH VALIGN=\"top\">Passing Points</TH><TH VALIGN=\"top\">Rushing Points</TH>"
              "<TH VALIGN=\"top\">Receiving Points</TH></TR>\n"
              "<TR><TD VALIGN=\"top\"></TD><TD VALIGN=\"top\"></TD><TD VALIGN=\"top\"></TD></TR>\n"
              "<TR><TH VALIGN=\"top\">Kicking Points</TH><TH VALIGN=\"top\">Special Team Points</TH>"
              "<TH VALIGN=\"top\">Entered Bonus Points</TH></TR>\n"
              "<TR><TD VALIGN=\"top\"></TD><TD VALIGN=\"top\"><UL PLAIN><LI> None.<BR>\n</UL>\n</TD>"
              "<TD VALIGN=\"top\"><I>Bonus points that are manually</I>\n<BR>\n"
              "<I>entered for teams or players will</I>\n<BR>\n"
              "<I>be included as part of the total</I>\n<BR>\n"
              "<I>points for the week.</I>\n</TD></TR>\n"
              "<TR><TH COLSPAN=3 VALIGN=\"top\">Defensive Points</TH></TR>\n"
              "<TR><TD VALIGN=\"top\">" +
                  emptyDefense + "</TD><TD VALIGN=\"top\">" +
                  titled("Defensive Points Allowed", {"Not included in scoring system."}) +
                  "</TD><TD VALIGN=\"top\">" +
                  titled("Defensive Yards Allowed", {"Not included in scoring system."}) +
                  "</TD></TR>\n"
                  "</TABLE>\n"
                  "</CENTER>\n");
}

// Each case has a name, a setup that writes one mode and table, the cell and block title to read,
// and the exact block expected.
struct TableCase {
    const char* what;
    std::function<void()> setup;
    Cell cell;
    const char* title;
    // The whole block; empty when the table must not be described.
    std::string expected;
};

// every(n, points) gives points times d divided by n, rounded up. For example, every(25, 3) gives
// 3 at d = 25 and 6 at d = 26.
TEST_F(BuiltinLeagueTest, RangeTablesAreDescribedTheWayTheyWereBuilt)
{
    const auto every = [](int n, int points) { return [=](int d) { return points * ((d + n - 1) / n); }; };
    // Titles are spelled as the page prints them, "Speciall" included. The flat table's wording
    // shows the run reaching its last entry, 749. A case that expects an empty string requires the
    // block to be absent.
    const std::vector<TableCase> cases = {
        {"fixed points per TD", [] { setTable(5040, 1, 5041, [](int) { return 6; }); }, kSpecial,
         "Speciall Team TD", titled("Speciall Team TD", {"6 points each TD"})},
        {"one point per TD", [] { setTable(5040, 1, 5041, [](int) { return 1; }); }, kSpecial,
         "Speciall Team TD", titled("Speciall Team TD", {"1 point for each TD"})},
        {"a point every 10 yards", [&] { setTable(5015, 2, 5016, every(10, 1)); }, kRushing, "Rushing Yards",
         titled("Rushing Yards", {"1 point every 10 yards"})},
        {"points every 25 yards", [&] { setTable(5026, 2, 5027, every(25, 3)); }, kReceiving,
         "Receiving Yards", titled("Receiving Yards", {"3 points every 25 yards"})},
        {"TD table built by yards", [&] { setTable(5013, 2, 5014, every(20, 2)); }, kRushing, "Rushing a TD",
         titled("Rushing a TD", {"2 points every 20 yards"})},
        {"a flat yards table runs to its end", [] { setTable(5042, 2, 5043, [](int) { return 2; }); },
         kSpecial, "Special Team Yards", titled("Special Team Yards", {"2 points every 749 yards"})},
        {"yards ranges name every run in yards",
         [] { setTable(5002, 3, 5003, [](int y) { return y < 100   ? 0
                                                         : y < 200 ? 1
                                                                   : 4; }); }, kPassing,
         "Passing Yards",
         titled("Passing Yards",
                {"1 to 99 yards = 0 pts", "100 to 199 yards = 1 pt", "200 to 749 yards = 4 pts"})},
        {"distance ranges leave the open end without a unit",
         [] { setTable(5035, 3, 5036, [](int d) { return d < 40 ? 3 : 1; }); }, kKicking, "Kicking a FG",
         titled("Kicking a FG", {"1 to 39 yards = 3 points", "40 to 100 = 1 point"})},
        {"points allowed by ranges",
         [] { setTable(5050, 3, 5051, [](int p) { return p < 7    ? 3
                                                         : p < 14 ? 1
                                                                  : -2; }); }, kPointsAllowed,
         "Defensive Points Allowed",
         titled("Defensive Points Allowed",
                {"1 to 6 yards = 3 points", "7 to 13 yards = 1 point", "14 to 100 = -2 points"})},
        {"an unknown mode keeps its title", [] { setTable(5052, 5, 5053, [](int) { return 6; }); }, kDefense,
         "Defensive TD", titled("Defensive TD", {})},
        {"a yards table is never scored per TD", [&] { setTable(5015, 1, 5016, every(10, 1)); }, kRushing,
         "Rushing Yards", ""},
        {"an unscored TD table", [] { setTable(5000, 0, 5001, [](int) { return 6; }); }, kPassing,
         "Passing a TD", ""},
    };
    // The league is opened once. Each case first resets to defaults, so one case's table cannot
    // leak into the next.
    open();
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.what);
        scoring().resetToDefaults();
        c.setup();
        const std::string cell = scoringCells()[c.cell];
        // The whole cell is streamed into the message, so a failure shows what the page printed
        // instead.
        EXPECT_EQ(block(cell, c.title), c.expected) << cell;
    }
}

// There is no reset between steps here, so each step builds on the one before. The special teams
// cell shows "None." only while no special teams block is described.
TEST_F(BuiltinLeagueTest, SpecialTeamsAndDefensiveCellsFallBackOnlyWhenNothingIsDescribed)
{
    open();
    // A zero mode with an all-zero table leaves the cell with nothing to describe.
    setTable(5040, 0, 5041, [](int) { return 0; });
    EXPECT_EQ(scoringCells()[kSpecial], plainList({"None."}));

    // (y + 9) / 10 is y divided by 10, rounded up: 1 for yards 1 to 10 and 2 for yards 11 to 20,
    // which the page words as a point every 10 yards.
    setTable(5042, 2, 5043, [](int y) { return (y + 9) / 10; });
    EXPECT_EQ(scoringCells()[kSpecial], titled("Special Team Yards", {"1 point every 10 yards"}) + "<BR>\n");

    // y < 250 gives 2 and anything else gives 0. The zero range is still listed, with a plural
    // "pts".
    setTable(5048, 3, 5049, [](int y) { return y < 250 ? 2 : 0; });
    const std::string yardsAllowed = scoringCells()[kYardsAllowed];
    EXPECT_EQ(yardsAllowed,
              titled("Defensive Yards Allowed", {"1 to 249 yards = 2 pts", "250 to 749 yards = 0 pts"}) +
                  "<BR>\n");
}

// Like TableCase, except the setup is a list of setting codes and values passed to set().
struct PerformanceCase {
    const char* what;
    Settings settings;
    Cell cell;
    const char* title;
    std::string expected;
};

// Settings not named in a case keep their defaults. The first case changes only its one value, yet
// still expects the default "Score 2 pts for each conv" line. Likewise, the shutout and fumble
// lines in the defense case come from the defaults.
TEST_F(BuiltinLeagueTest, PerformanceBlocksWordEachNonZeroSetting)
{
    const std::vector<PerformanceCase> cases = {
        {"interceptions are a deduction",
         {{5006, -2}},
         kPassing,
         "Passing Performance",
         titled("Passing Performance",
                {"Subtract 2 pts for each interception", "Score 2 pts for each conv"})},
        {"passes and completions",
         {{5004, 1}, {5005, 3}, {5006, 0}, {5007, 1}},
         kPassing,
         "Passing Performance",
         titled("Passing Performance", {"Score 1 pt for each pass thrown", "Score 3 pts for each completion",
                                        "Score 1 pt for each conv"})},
        {"no passing performance", {{5006, 0}, {5007, 0}}, kPassing, "Passing Performance", ""},
        {"a point per carry",
         {{5017, 1}, {5018, 0}},
         kRushing,
         "Rushing Performance",
         titled("Rushing Performance", {"Score 1 pt for each ball carried"})},
        {"rushing counts only awards above 0", {{5017, -1}, {5018, 0}}, kRushing, "Rushing Performance", ""},
        {"catches",
         {{5028, 2}, {5029, 1}},
         kReceiving,
         "Receiving Performance",
         titled("Receiving Performance", {"Score 2 pts for each ball caught", "Score 1 pt for each conv"})},
        {"passing bonuses",
         {{5008, 3}, {5009, 4}, {5010, 300}, {5011, 2}, {5012, 0}},
         kPassing,
         "Other Ways to Score",
         titled("Other Ways to Score",
                {"4 pts for passing 3 or more TD's", "2 pts for passing 300 or more yards"})},
        {"receiving bonuses catch TDs but receive yards",
         {{5030, 2}, {5031, 4}, {5032, 100}, {5033, 3}, {5034, 0}},
         kReceiving,
         "Other Ways to Score",
         titled("Other Ways to Score",
                {"4 pts for catching 2 or more TD's", "3 pts for receiving 100 or more yards"})},
        {"a bonus with a threshold but no points",
         {{5019, 2}, {5020, 0}, {5023, 0}},
         kRushing,
         "Other Ways to Score",
         ""},
        {"kicking bonus without extra points",
         {{5037, 0}, {5038, 4}, {5039, 3}},
         kKicking,
         "Kicking Performance",
         titled("Kicking Performance", {"3 pts for kicking 4 or more FG's"})},
        {"extra points",
         {{5037, 2}},
         kKicking,
         "Kicking Performance",
         titled("Kicking Performance", {"2 pts for each PAT"})},
        {"no kicking performance", {{5037, 0}}, kKicking, "Kicking Performance", ""},
        {"defense with the bonus and both penalties",
         {{5054, 2}, {5056, 0}, {5061, 2}, {5062, 3}, {5063, 28}, {5064, -4}, {5065, 400}, {5066, -1}},
         kDefense,
         "Defensive Performance",
         titled("Defensive Performance",
                {"2 pts for each interception", "1 point for each recovered fumble", "2 pts for each safety",
                 "3 pts for scoring 2 or more safeties", "5 pts for a defensive shutout",
                 "Subtract 4 pts for allowing more than 28 points",
                 "Subtract 1 pt for allowing more than 400 yards"})},
        {"a safeties threshold without points",
         {{5055, 0}, {5057, 1}, {5058, 0}, {5061, 2}},
         kDefense,
         "Defensive Performance",
         titled("Defensive Performance",
                {"1 point for each interception", "1 point for each QB sack", "1 point for each safety"})},
    };
    // The same loop as the range-table test: reset to defaults, apply the case's settings, then
    // compare one block. An empty expected string means the block must be missing.
    open();
    for (const PerformanceCase& c : cases) {
        SCOPED_TRACE(c.what);
        scoring().resetToDefaults();
        set(c.settings);
        const std::string cell = scoringCells()[c.cell];
        EXPECT_EQ(block(cell, c.title), c.expected) << cell;
    }
}

TEST_F(BuiltinLeagueTest, DefensivePerformanceComesBeforeTheDefensiveTdTable)
{
    // With default settings, the defensive cell's performance block comes before its TD table, and
    // that table reads as 6 points per TD.
    open();
    const std::string cell = scoringCells()[kDefense];
    EXPECT_LT(cell.find("Defensive Performance"), cell.find("Defensive TD"));
    EXPECT_EQ(block(cell, "Defensive TD"), titled("Defensive TD", {"6 points each TD"}));
}

// ---- Your schedule ----------------------------------------------------------

const char kHeaderRow[] = "<TR BGCOLOR=\"#FF0000\">";
// The white body row matches the look that open() sets with 0xFFFFFF. The red header colour is not
// set by this fixture.
const char kBodyRow[] = "<TR BGCOLOR=\"#FFFFFF\">";

std::string gameRow(const std::string& home, const std::string& away)
{
    return kBodyRow + std::string("<TD VALIGN=\"top\">") + home + "</TD><TD VALIGN=\"top\">" + away +
           "</TD></TR>\n";
}

// Width is 100 when a week sits inside the page's outer pairing table, and 50 when a single week
// is shown alone.
std::string fantasyWeekHead(int week, int width)
{
    return "<TABLE WIDTH=\"" + std::to_string(width) +
           "%\" BORDER=1><TR><TH COLSPAN=2 VALIGN=\"top\">Week #" + std::to_string(week) + "</TH></TR>\n" +
           kHeaderRow + "<TH VALIGN=\"top\">Home</TH><TH VALIGN=\"top\">Away</TH></TR>\n";
}

// The expected page reads game(week, slot, home, away) with week 0 shown as Week #1. Team numbers
// are franchise ids, so game(0, 0, 2, 3) prints "Sharks & Co" against "Jets".
ScheduleFile threeWeeks()
{
    ScheduleFile file;
    file.game(0, 0, 2, 3).game(0, 1, 4, kBye);
    file.game(1, 0, 3, 4).game(1, 1, 99, 2).game(1, 2, 2, 88);
    // Week 3 has a game, but not in its first slot.
    file.game(2, 1, 2, 3);
    return file;
}

// Weeks 1 and 2 share one row of the outer table, and week 3 starts a new row with its message.
// The ampersand in the franchise name comes out as "&amp;".
TEST_F(BuiltinLeagueTest, YourSchedulePairsWeekTablesTwoToARow)
{
    open(threeWeeks());
    EXPECT_EQ(body("Your Schedule", 0, 2),
              "<H2 align=center>1998 Fantasy Football Schedule</H2>\n"
              "<CENTER>\n"
              "<TABLE WIDTH=\"90%\"><TR><TD VALIGN=\"top\">" +
                  fantasyWeekHead(1, 100) + gameRow("Sharks &amp; Co", "Jets") + gameRow("Eagles", "BYE") +
                  "</TABLE>\n"
                  "</TD><TD VALIGN=\"top\">" +
                  fantasyWeekHead(2, 100) + gameRow("Jets", "Eagles") +
                  gameRow("? Team not found ?", "Sharks &amp; Co") +
                  gameRow("Sharks &amp; Co", "??? Team not found ???") +
                  "</TABLE>\n"
                  "</TD></TR>\n"
                  "<TR><TD VALIGN=\"top\"><BIG>No schedule available for Week #3</BIG>\n"
                  "</TD></TABLE>\n"
                  "</CENTER>\n");
}

// When first equals last, the week's table is half width with no outer table. An empty week gives
// only the message.
TEST_F(BuiltinLeagueTest, YourScheduleForOneWeekIsOneHalfWidthTable)
{
    open(threeWeeks());
    EXPECT_EQ(body("Your Schedule", 0, 0), "<H2 align=center>1998 Fantasy Football Schedule</H2>\n"
                                           "<CENTER>\n" +
                                               fantasyWeekHead(1, 50) + gameRow("Sharks &amp; Co", "Jets") +
                                               gameRow("Eagles", "BYE") +
                                               "</TABLE>\n"
                                               "</CENTER>\n");
    EXPECT_EQ(body("Your Schedule", 2, 2), "<H2 align=center>1998 Fantasy Football Schedule</H2>\n"
                                           "<CENTER>\n"
                                           "<BIG>No schedule available for Week #3</BIG>\n"
                                           "</CENTER>\n");
}

// With no franchises, or with a file holding only NFL games, the fantasy page reports 1. The NFL
// page still renders from that same file. closeLeague runs before the league is opened again.
TEST_F(BuiltinLeagueTest, YourScheduleNeedsFranchisesAndTheFantasySchedule)
{
    open(threeWeeks(), {});
    body("Your Schedule", 0, 2, 1);
    closeLeague();

    ScheduleFile nflOnly(1);
    nflOnly.nflGame(0, 0, kSun, 9, 6, kAtlanta, kDallas);
    open(nflOnly);
    body("Your Schedule", 0, 2, 1);
    EXPECT_NE(body("NFL Schedule", 0, 0).find("Atlanta Falcons"), std::string::npos);
}

// ---- NFL schedule ------------------------------------------------------------

std::string nflWeekHead(int week, int width)
{
    return "<TABLE WIDTH=\"" + std::to_string(width) +
           "%\" BORDER=1><TR><TH COLSPAN=4 VALIGN=\"top\">Week #" + std::to_string(week) + "</TH></TR>\n" +
           kHeaderRow +
           "<TH VALIGN=\"top\">Day</TH><TH VALIGN=\"top\">Date</TH><TH VALIGN=\"top\">Home</TH>"
           "<TH VALIGN=\"top\">Away</TH></TR>\n";
}

std::string nflRow(const char* day, const char* date, const char* home, const char* away)
{
    return kBodyRow + std::string("<TD VALIGN=\"top\">") + day + "</TD><TD VALIGN=\"top\">" + date +
           "</TD><TD VALIGN=\"top\">" + home + "</TD><TD VALIGN=\"top\">" + away + "</TD></TR>\n";
}

// The expected pages read nflGame(week, slot, day, month, date, home, away) and print month 9 and
// date 6 as "9-6". Off games name only the home team.
ScheduleFile nflWeeks()
{
    ScheduleFile file;
    file.nflGame(0, 0, kSun, 9, 6, kAtlanta, kDallas)
        .nflGame(0, 1, kOff, 0, 0, kDetroit, 0)
        .nflGame(0, 2, kMon, 9, 7, kBuffalo, kChicago)
        .nflGame(0, 3, kOff, 0, 0, kGreenBay, 0);
    // A week whose first game has no day is not shown, whatever follows.
    file.nflGame(1, 0, 0, 9, 13, kDallas, kChicago).nflGame(1, 1, kSun, 9, 13, kAtlanta, kBuffalo);
    // A later game with day 0 is still shown, with its day printed as "Unknown". Slot 2 of this
    // week is left unset.
    file.nflGame(2, 0, kThu, 9, 17, kDallas, kAtlanta).nflGame(2, 1, 0, 9, 20, kChicago, kDetroit);
    // After the end mark (home equals away): never read.
    file.nflGame(2, 3, kSun, 9, 20, kGreenBay, kBuffalo);
    return file;
}

// Games are listed first. Then a single "Off:" row names the teams that are off, joined by commas
// in the order of their games.
const std::string kWeekOneTable =
    nflWeekHead(1, 100) + nflRow("SUN", "9-6", "Atlanta Falcons", "Dallas Cowboys") +
    nflRow("MON", "9-7", "Buffalo Bills", "Chicago Bears") + kBodyRow +
    "<TD ROWSPAN=2 VALIGN=\"top\"><B>Off:</B></TD>"
    "<TD COLSPAN=3 ROWSPAN=2 VALIGN=\"top\">Detroit Lions, Green Bay Packers</TD></TR>\n"
    "</TABLE>\n";

// Week 2 is missing entirely, since its first game has no day. Each week shown gets its own outer
// table, with an empty second cell.
TEST_F(BuiltinLeagueTest, NflSchedulePairsWeeksAndListsTeamsOffInGameOrder)
{
    open(nflWeeks());
    EXPECT_EQ(body("NFL Schedule", 0, 2), "<H2 align=center>NFL 1998 Season Schedule</H2>\n"
                                          "<CENTER>\n"
                                          "<TABLE><TR><TD VALIGN=\"top\">" +
                                              kWeekOneTable +
                                              "</TD><TD VALIGN=\"top\"></TD></TR>\n</TABLE>\n" +
                                              "<TABLE><TR><TD VALIGN=\"top\">" + nflWeekHead(3, 100) +
                                              nflRow("THU", "9-17", "Dallas Cowboys", "Atlanta Falcons") +
                                              nflRow("Unknown", "9-20", "Chicago Bears", "Detroit Lions") +
                                              "</TABLE>\n"
                                              "</TD><TD VALIGN=\"top\"></TD></TR>\n"
                                              "</TABLE>\n"
                                              "</CENTER>\n");
}

// Only the first "100%" is replaced, which is week 1's table width. A single week that is not
// shown leaves just the heading and an empty CENTER, with no message, unlike the fantasy page.
TEST_F(BuiltinLeagueTest, NflScheduleForOneWeek)
{
    open(nflWeeks());
    std::string halfWidth = kWeekOneTable;
    halfWidth.replace(halfWidth.find("100%"), 4, "50%");
    EXPECT_EQ(body("NFL Schedule", 0, 0),
              "<H2 align=center>NFL 1998 Season Schedule</H2>\n<CENTER>\n" + halfWidth + "</CENTER>\n");
    EXPECT_EQ(body("NFL Schedule", 1, 1),
              "<H2 align=center>NFL 1998 Season Schedule</H2>\n<CENTER>\n</CENTER>\n");
}

// When the schedule is built from ScheduleFile(0), the NFL page reports result 1.
TEST_F(BuiltinLeagueTest, NflScheduleNeedsItsRecord)
{
    open(ScheduleFile(0));
    body("NFL Schedule", 0, 2, 1);
}

} // namespace
