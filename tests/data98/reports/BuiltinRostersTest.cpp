// Fantasy rosters, roster changes and owner information, checked as markup.
#include "LeagueFixture.h"
#include "ReportFixture.h"

#include "league/Preferences.h"
#include "league/Team.h"
#include "league/TeamFile.h"
#include "league/TeamQuery.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

using namespace league;
using namespace reports;

// Looks a franchise up by its name held in text field 2003, the same field that later
// setText(2003, ...) calls rename, and returns it by reference so tests can change its rosters and
// texts in place.
Team& franchise(const std::string& name)
{
    Team* team = Singleton::instance().teamQuery().findFirstByText(2003, name);
    // A lookup that finds nothing fails the test here, naming the franchise that was asked for.
    EXPECT_NE(team, nullptr) << name;
    return *team;
}

// An individual player's three cells on the rosters page.
std::string playerCells(const std::string& name, const std::string& position, const std::string& nflTeam)
{
    // Only individual players take three cells; a unit such as Dallas Quarterbacks takes a single
    // cell with COLSPAN=3 in the expected rows below.
    return td(name) + td(position) + td(nflTeam);
}

} // namespace

// The small league in the report look.
class RosterPageTest : public SmallLeagueTest {
protected:
    void SetUp() override
    {
        SmallLeagueTest::SetUp();
        // Stops before changing the look when the base setup has already failed fatally.
        if (HasFatalFailure())
            return;
        useReportLook();
    }
};

// ---- Fantasy rosters -------------------------------------------------------

class FantasyRostersTest : public RosterPageTest {
protected:
    static std::string rosterTable(const std::string& name, const std::string& rows)
    {
        // The franchise name spans all six columns, then Active and Benched head three columns
        // each; the caller's rows sit between those heads and the end of the table.
        return "<TABLE WIDTH=\"100%\" BORDER=1><TR>" + th(name, " COLSPAN=6") + "</TR>\n" + kHeaderRow +
               th("Active", " COLSPAN=3") + th("Benched", " COLSPAN=3") + "</TR>\n" + rows + "</TABLE>\n";
    }
};

// Franchises come in name order, two to a row of the outer table. Within a side, the Sharks'
// roster order (Emmitt, unit, Irvin, Aikman) comes out as QB, RB, then the unit last.
TEST_F(FantasyRostersTest, PairsFranchisesAndFillsEachSideOnItsOwn)
{
    // Sharks: three active, out of position order in the roster, one benched.
    setRoster(franchise(kSharks), 2, {{kEmmitt, 1}, {kDalQBs, 1}, {kIrvin, 0}, {kAikman, 1}});
    // Jets: three active with a unit, nobody benched.
    setRoster(franchise(kJets), 2, {{kAtlQBs, 1}, {kAnderson, 1}, {kChandler, 1}});
    // Eagles: one benched, nobody active.
    setRoster(franchise(kEagles), 2, {{kSanders, 0}});

    // Starting at -1 lets the check below prove that generatedBody wrote a result.
    int result = -1;
    const std::string page = generatedBody("Fantasy Rosters", 2, 2, result);
    EXPECT_EQ(result, 0);

    // With no active players, the first body row opens with one "None." spanning the three active
    // columns, and Sanders fills the benched cells.
    const std::string eagles =
        rosterTable("Eagles", kBodyRow + td("None.", " COLSPAN=3") +
                                  playerCells("Barry Sanders", "RB", "Det") + "</TR>\n");
    // An empty bench gives one "None." cell on the first row only, with ROWSPAN=3 matching the
    // Jets' three active rows, so later rows carry active cells alone.
    const std::string jets = rosterTable(
        "Jets", kBodyRow + playerCells("Chris Chandler", "QB", "Atl") + td("None.", " COLSPAN=3 ROWSPAN=3") +
                    "</TR>\n" + kBodyRow + playerCells("Jamal Anderson", "RB", "Atl") + "</TR>\n" + kBodyRow +
                    td("Atlanta Quarterbacks", " COLSPAN=3") + "</TR>\n");
    // Irvin, the only benched player, shares the first row with Aikman; the two later rows have no
    // benched cells at all.
    const std::string sharks =
        rosterTable("Sharks", kBodyRow + playerCells("Troy Aikman", "QB", "Dal") +
                                  playerCells("Michael Irvin", "WR", "Dal") + "</TR>\n" + kBodyRow +
                                  playerCells("Emmitt Smith", "RB", "Dal") + "</TR>\n" + kBodyRow +
                                  td("Dallas Quarterbacks", " COLSPAN=3") + "</TR>\n");
    // The third franchise's row is never closed: the outer table ends after it.
    EXPECT_EQ(page, "<H2 align=center>Fantasy Football Rosters</H2>\n"
                    "<CENTER>\n<BIG>For Week 3</BIG>\n<P>\n"
                    "<TABLE WIDTH=\"90%\"><TR><TD VALIGN=\"top\">" +
                        eagles + "</TD><TD VALIGN=\"top\">" + jets + "</TD></TR>\n<TR><TD VALIGN=\"top\">" +
                        sharks + "</TD></TABLE>\n</CENTER>\n");
}

TEST_F(FantasyRostersTest, AllWeeksShowsTheLastWeekAndOtherRangesTheirFirst)
{
    Team& sharks = franchise(kSharks);
    // Week index 1 is the first week of the 1 to 4 range, so "For Week 2" shows Aikman rather than
    // the week 5 roster.
    setRoster(sharks, 1, {{kAikman, 1}});
    setRoster(sharks, 4, {{kEmmitt, 1}});
    // Set in the season's last week, so only the whole-season range, which is labelled "Most
    // Recent", shows Irvin.
    setRoster(sharks, kSeasonWeeks - 1, {{kIrvin, 1}});
    // Gives the Jets a name holding &, < and >, so each case also checks the header escapes it.
    franchise(kJets).setText(2003, "Jets & <Co>");

    const struct {
        int first;
        int last;
        const char* line;
        const char* shown;
    } cases[] = {
        {1, 4, "<BIG>For Week 2</BIG>", "Troy Aikman"},
        {4, 4, "<BIG>For Week 5</BIG>", "Emmitt Smith"},
        {0, kSeasonWeeks - 1, "<BIG>Most Recent</BIG>", "Michael Irvin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        int result = -1;
        const std::string page = generatedBody("Fantasy Rosters", c.first, c.last, result);
        EXPECT_EQ(result, 0);
        EXPECT_NE(page.find(c.line), std::string::npos) << page;
        // Checks only that the expected player's cell appears, not that the other weeks' players
        // are absent.
        EXPECT_NE(page.find(td(c.shown)), std::string::npos) << page;
        EXPECT_NE(page.find(th("Jets &amp; &lt;Co&gt;", " COLSPAN=6")), std::string::npos) << page;
    }
}

// ---- Roster changes --------------------------------------------------------

class RosterChangesTest : public RosterPageTest {
protected:
    void SetUp() override
    {
        RosterPageTest::SetUp();
        if (HasFatalFailure())
            return;
        // Sharks: week 1 starts the roster; in week 2 Irvin moves from the
        // bench to the lineup, Garrett stays benched, nothing else changes.
        Team& sharks = franchise(kSharks);
        // Week index 0 has no earlier roster, so every player counts as added, and every active or
        // benched player counts as activated or benched.
        setRoster(sharks, 0, {{kAikman, 1}, {kEmmitt, 1}, {kIrvin, 0}, {kGarrett, 0}});
        setRoster(sharks, 1, {{kAikman, 1}, {kEmmitt, 1}, {kIrvin, 1}, {kGarrett, 0}});
        // Jets: in week 2 the Atlanta unit is dropped and Anderson added.
        Team& jets = franchise(kJets);
        setRoster(jets, 0, {{kChandler, 1}, {kAtlQBs, 0}});
        setRoster(jets, 1, {{kAnderson, 1}, {kChandler, 1}});
        // The rename comes after the rosters are set through the reference, and the reports show
        // "Sharks &amp; Co", which still sorts after Jets.
        sharks.setText(2003, "Sharks & Co");
    }

    static std::string changeCell(const std::string& caption, std::initializer_list<const char*> players)
    {
        // Caption in bold italics, then a plain list with one item per player; an empty change is
        // passed in as the single item "None.".
        std::string cell = "<TD VALIGN=\"top\"><B><I>" + caption + "</I></B>\n<UL PLAIN>";
        for (const char* player : players)
            cell += std::string("<LI> ") + player + "<BR>\n";
        return cell + "</UL>\n</TD>";
    }

    static std::string changeTable(const std::string& name, const std::string& added,
                                   const std::string& dropped, const std::string& activated,
                                   const std::string& benched)
    {
        // Name header over both columns; the first body row holds the added and dropped cells, the
        // second the activated and benched cells; two paragraph breaks follow each table.
        return "<TABLE WIDTH=\"60%\" BORDER=1>" + kHeaderRow + th(name, " COLSPAN=2") + "</TR>\n" + kBodyRow +
               added + dropped + "</TR>\n" + kBodyRow + activated + benched + "</TR>\n</TABLE>\n<P>\n<P>\n";
    }
};

TEST_F(RosterChangesTest, BasicCountsEachFranchisesChanges)
{
    const std::string head = "<CENTER>\n<H2 align=center>Roster Changes: Basic</H2>\n";
    const std::string table = "<TABLE BORDER=1>" + kHeaderRow + th("") + th("Players", " COLSPAN=2") +
                              th("Roster Changes", " COLSPAN=4") + "</TR>\n" + kHeaderRow + th("Team Name") +
                              th("# Active") + th("# Bench") + th("Added") + th("Dropped") + th("Activated") +
                              th("Benched") + "</TR>\n";
    // Counts go in column order: # Active, # Bench, Added, Dropped, Activated, Benched.
    const auto row = [](const std::string& name, std::initializer_list<int> counts) {
        std::string r = kBodyRow + td(name);
        for (int n : counts)
            r += td(std::to_string(n));
        return r + "</TR>\n";
    };
    const struct {
        int first;
        int last;
        std::string expected;
    } cases[] = {
        // The first week starts from nothing: all added, none dropped.
        {0, 0,
         head + "<BIG>Week 1</BIG>\n<P>\n" + table + row("Eagles", {0, 0, 0, 0, 0, 0}) +
             row("Jets", {1, 1, 2, 0, 1, 1}) + row("Sharks &amp; Co", {2, 2, 4, 0, 2, 2}) +
             "</TABLE>\n</CENTER>\n"},
        // The last week of the range decides.
        {0, 1,
         head + "<BIG>Week 2</BIG>\n<P>\n" + table + row("Eagles", {0, 0, 0, 0, 0, 0}) +
             row("Jets", {2, 0, 1, 1, 1, 0}) + row("Sharks &amp; Co", {3, 1, 0, 0, 1, 0}) +
             "</TABLE>\n</CENTER>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        int result = -1;
        EXPECT_EQ(generatedBody("Roster Changes: Basic", c.first, c.last, result), c.expected);
        EXPECT_EQ(result, 0);
    }
}

TEST_F(RosterChangesTest, ComplexListsThePlayersOfEachChange)
{
    int result = -1;
    // Lists keep roster order, and individual players carry a [team-position] prefix while units
    // show their bare name; the Eagles, without any roster, get "None." in all four cells.
    const std::string week1 = generatedBody("Roster Changes: Complex", 0, 0, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(
        week1,
        "<CENTER>\n<H2 align=center>Roster Changes: Complex</H2>\n<BIG>Week 1</BIG>\n<P>\n" +
            changeTable("Eagles", changeCell("Players Added = 0", {"None."}),
                        changeCell("Players Dropped = 0", {"None."}),
                        changeCell("Players Activated = 0", {"None."}),
                        changeCell("Players Benched = 0", {"None."})) +
            changeTable("Jets",
                        changeCell("Players Added = 2", {"[Atl-QB] Chris Chandler", "Atlanta Quarterbacks"}),
                        changeCell("Players Dropped = 0", {"None."}),
                        changeCell("Players Activated = 1", {"[Atl-QB] Chris Chandler"}),
                        changeCell("Players Benched = 1", {"Atlanta Quarterbacks"})) +
            changeTable(
                "Sharks &amp; Co",
                changeCell("Players Added = 4", {"[Dal-QB] Troy Aikman", "[Dal-RB] Emmitt Smith",
                                                 "[Dal-WR] Michael Irvin", "[Dal-QB] Jason Garrett"}),
                changeCell("Players Dropped = 0", {"None."}),
                changeCell("Players Activated = 2", {"[Dal-QB] Troy Aikman", "[Dal-RB] Emmitt Smith"}),
                changeCell("Players Benched = 2", {"[Dal-WR] Michael Irvin", "[Dal-QB] Jason Garrett"})) +
            "</CENTER>\n");

    // Only the two changed franchises' tables are searched for, not the whole page.
    const std::string week2 = generatedBody("Roster Changes: Complex", 1, 1, result);
    EXPECT_EQ(result, 0);
    // A move from the bench is an activation and nothing else.
    EXPECT_NE(week2.find(changeTable("Sharks &amp; Co", changeCell("Players Added = 0", {"None."}),
                                     changeCell("Players Dropped = 0", {"None."}),
                                     changeCell("Players Activated = 1", {"[Dal-WR] Michael Irvin"}),
                                     changeCell("Players Benched = 0", {"None."}))),
              std::string::npos)
        << week2;
    // A dropped unit still shows by its own name.
    EXPECT_NE(week2.find(changeTable("Jets", changeCell("Players Added = 1", {"[Atl-RB] Jamal Anderson"}),
                                     changeCell("Players Dropped = 1", {"Atlanta Quarterbacks"}),
                                     changeCell("Players Activated = 1", {"[Atl-RB] Jamal Anderson"}),
                                     changeCell("Players Benched = 0", {"None."}))),
              std::string::npos)
        << week2;
}

// ---- Owner information -----------------------------------------------------

class OwnerInformationTest : public LeagueTest {};

TEST_F(OwnerInformationTest, FourOwnersToARowAndOnlyTheLinesThatAreFilled)
{
    // Written out of name order; the page lists them by name.
    writeTeams({{5, "Echo"}, {4, "Delta"}, {3, "Charlie"}, {2, "Bravo"}, {1, "Alpha"}});
    openLeague();
    // Text fields 2005 to 2011 appear in the page as owner name, street, city, state, zip, home
    // phone and work phone, in that order.
    Team& alpha = franchise("Alpha");
    // The ampersand and angle brackets check that owner text is escaped like franchise names.
    alpha.setText(2005, "Ann Smith & <Sons>");
    alpha.setText(2006, "1 Main St");
    alpha.setText(2007, "Dallas");
    alpha.setText(2008, "TX");
    alpha.setText(2009, "75201");
    alpha.setText(2010, "555-0101");
    alpha.setText(2011, "555-0102");
    Team& bravo = franchise("Bravo");
    // A city alone still gives a full city line, with question marks standing in for the empty
    // state and zip.
    bravo.setText(2007, "Austin");
    franchise("Delta").setText(2010, "555-0404");
    Team& echo = franchise("Echo");
    // Without a city there is no city line, whatever state and zip hold.
    echo.setText(2008, "OK");
    echo.setText(2009, "73101");
    echo.setText(2011, "555-0505");

    int result = -1;
    const std::string page = generatedBody("Owner Information", 3, 3, result);
    EXPECT_EQ(result, 0);
    // Each owner cell is the bold franchise name and a break, then one line per filled field;
    // Charlie, with nothing filled, gets the name alone.
    const auto cell = [](const std::string& name, const std::string& lines) {
        return "<TD VALIGN=\"top\"><B>" + name + "</B><BR>\n" + lines + "</TD>";
    };
    // Four cells fill the first row and Echo opens a second one, which the expected markup leaves
    // unclosed before the table ends.
    EXPECT_EQ(page,
              "<H2 align=center>Owner Information</H2>\n<CENTER>\n<TABLE><TR>" +
                  cell("Alpha", "Ann Smith &amp; &lt;Sons&gt;<BR>\n1 Main St<BR>\nDallas, TX  75201<BR>\n"
                                "Home Phone: 555-0101<BR>\nWork Phone: 555-0102<BR>\n") +
                  cell("Bravo", "Austin, ??  ?????"
                                "<BR>\n") +
                  cell("Charlie", "") + cell("Delta", "Home Phone: 555-0404<BR>\n") + "</TR>\n<TR>" +
                  cell("Echo", "Work Phone: 555-0505<BR>\n") + "</TABLE>\n</CENTER>\n");
}

// ---- Without franchises ----------------------------------------------------

class RosterReportsWithoutFranchisesTest : public LeagueTest {};

TEST_F(RosterReportsWithoutFranchisesTest, HaveNothingToShow)
{
    writeTeams({});
    // Opening a league whose team list is empty leaves every report below without a franchise to
    // show.
    openLeague();
    for (const char* name :
         {"Fantasy Rosters", "Roster Changes: Basic", "Roster Changes: Complex", "Owner Information"}) {
        SCOPED_TRACE(name);
        int result = -1;
        EXPECT_EQ(generatedBody(name, 0, 0, result), "");
        // An empty page comes with result 1, where every report above that wrote markup gave 0.
        EXPECT_EQ(result, 1);
    }
}
