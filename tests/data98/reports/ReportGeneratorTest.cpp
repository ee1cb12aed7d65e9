// The page frame, the definition-driven reports, report packs and the site
// map, checked as the pages come out on disk.

#include "LeagueFixture.h"
#include "ReportFixture.h"

#include "league/MapFactory.h"
#include "league/Player.h"
#include "league/Preferences.h"
#include "reports/Report.h"
#include "reports/ReportGenerator.h"
#include "league/Team.h"
#include "league/TeamFile.h"

#include <filesystem>

namespace {

using reports::bodyOf;
using reports::generatedPage;

// Counts non-overlapping occurrences, because each search resumes just past the end of the
// previous match: "aaaa" holds "aa" twice, not three times.
std::size_t countOf(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

TEST(ReportTextTest, ColoursAndEscaping)
{
    // The integer is read with red in its low byte and printed red first: in 0x0A0B0C the low byte
    // 0C comes out first, and 255 | 255 << 8 | 204 << 16 prints as FF, FF, CC.
    EXPECT_EQ(ReportGenerator::colourText(255 | 255 << 8 | 204 << 16), "#FFFFCC");
    EXPECT_EQ(ReportGenerator::colourText(0x0A0B0C), "#0C0B0A");
    // Each of &, ", < and > becomes its entity, and text holding none of them passes through
    // unchanged.
    EXPECT_EQ(htmlEscape("Tom & \"Jerry\" <b>"), "Tom &amp; &quot;Jerry&quot; &lt;b&gt;");
    EXPECT_EQ(htmlEscape("plain"), "plain");
}

class ReportGeneratorTest : public SmallLeagueTest {
protected:
    // Preferences belong to the fixture's registry, so a value set here holds for every page
    // generated later in the same test.
    Preferences& prefs() { return registry().preferences(); }

    // With report colours off, rows open as a bare "<TR>" with no BGCOLOR, which is what lets
    // tests compare whole pages as exact text.
    void coloursOff() { prefs().setNumber(Preferences::kReportColours, 0); }

    // The Sharks get Aikman (active) and Emmitt (benched) in weeks 1 and 2,
    // the Jets Chandler (active) in both weeks.
    void draft()
    {
        // Finds the franchise whose text field matches the name, gives it the same roster for week
        // indexes 0 and 1, and saves it; a failed ASSERT here ends only the lambda, not the test.
        auto give = [this](const std::string& name, std::initializer_list<std::pair<int, int>> players) {
            Team* team = registry().teamQuery().findFirstByText(2003, name);
            ASSERT_NE(team, nullptr);
            for (int week = 0; week < 2; ++week)
                league::setRoster(*team, week, players);
            ASSERT_EQ(team->save(), 0);
        };
        // Each pair is a player id and a flag, 1 for active and 0 for benched.
        give(league::kSharks, {{league::kAikman, 1}, {league::kEmmitt, 0}});
        give(league::kJets, {{league::kChandler, 1}});
    }

    // A definition added to the cache (and the file) for one test.
    Report* addDefinition(int id, int kind, const std::string& name, const std::vector<int>& items)
    {
        // The record is made on the report file, cleared, then filled field by field; the name
        // also goes into the header, which is the heading the tests search for, and each item
        // becomes one column with its default settings.
        Tracked<Report> added = makeTrackedRecord<Report>(GM_HERE, registry().reportFile());
        added->clear();
        added->setIntField(Report::kIdField, id);
        added->setIntField(Report::kKindField, kind);
        added->setTextField(Report::kNameField, name);
        added->setTextField(Report::kHeaderField, name);
        added->setIntField(Report::kInTreeField, 1);
        for (int item : items) {
            ReportColumn column{};
            added->defaultColumn(item, &column);
            added->appendColumn(&column);
        }
        // The raw pointer is taken before `added` goes to the cache, so the caller can still
        // change the definition's rows afterwards.
        Report* definition = added.get();
        // addReport gives 0 on success; on failure the check fails but the pointer is still
        // returned.
        EXPECT_EQ(registry().cache().addReport(added), 0);
        return definition;
    }
};

TEST_F(ReportGeneratorTest, QuarterbacksForOneWeek)
{
    coloursOff();
    int result = -1;
    // Week indexes are zero-based and printed one-based, so 0 to 0 reads "Week 1"; result starts
    // at -1, so the next check proves the generator wrote 0.
    const std::string page = generatedPage("Quarterbacks", 0, 0, result);
    EXPECT_EQ(result, 0);
    // The group cells span 3 + 3 + 6 = 12 columns, one per cell of each player row. Aikman's 12
    // points are all passing, from 2 touchdowns and 250 yards.
    EXPECT_EQ(page, "<HTML>\n"
              "<HEAD>\n"
              "<TITLE>Quarterbacks</TITLE>\n"
              "</HEAD>\n"
              "<BODY>\n"
              "<CENTER>\n"
              "<H2 align=center>Statistics for all Quarterbacks</H2>\n"
              "<BIG>Week 1</BIG>\n"
              "<P>\n"
              "</CENTER>\n"
              "<CENTER>\n"
              "<TABLE><TR><TH COLSPAN=3 VALIGN=\"top\">Player Information</TH><TH COLSPAN=3 VALIGN=\"top\">Points</TH><TH COLSPAN=6 VALIGN=\"top\">Passing Stats</TH></TR>\n"
              "<TR><TH VALIGN=\"top\">Name</TH><TH VALIGN=\"top\">Team</TH><TH VALIGN=\"top\">Pos</TH><TH VALIGN=\"top\">Total</TH><TH VALIGN=\"top\">Pass</TH><TH VALIGN=\"top\">Rush</TH><TH VALIGN=\"top\"># TDs</TH><TH VALIGN=\"top\">Yards</TH><TH VALIGN=\"top\">Conv</TH><TH VALIGN=\"top\">Att</TH><TH VALIGN=\"top\">Comp</TH><TH VALIGN=\"top\">Int</TH></TR>\n"
              "<TR><TD VALIGN=\"top\">Troy Aikman</TD><TD VALIGN=\"top\">Dal</TD><TD VALIGN=\"top\">QB</TD><TD VALIGN=\"top\">12</TD><TD VALIGN=\"top\">12</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">2</TD><TD VALIGN=\"top\">250</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD></TR>\n"
              "<TR><TD VALIGN=\"top\">Jason Garrett</TD><TD VALIGN=\"top\">Dal</TD><TD VALIGN=\"top\">QB</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD></TR>\n"
              "<TR><TD VALIGN=\"top\">Chris Chandler</TD><TD VALIGN=\"top\">Atl</TD><TD VALIGN=\"top\">QB</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD></TR>\n"
              "<TR><TD VALIGN=\"top\">Charlie Batch</TD><TD VALIGN=\"top\">Det</TD><TD VALIGN=\"top\">QB</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD></TR>\n"
              "</TABLE>\n"
              "</CENTER>\n"
              "</BODY>\n"
              "</HTML>\n");
}

TEST_F(ReportGeneratorTest, QuarterbacksForTheSeason)
{
    coloursOff();
    // The range from index 0 through kSeasonWeeks - 1 prints "Season Totals" instead of a week
    // span.
    const std::string page = generatedPage("Quarterbacks", 0, league::kSeasonWeeks - 1);
    // Only the yards differ from the one-week page: 450 for the season against 250 in week 1.
    EXPECT_EQ(bodyOf(page), "<CENTER>\n"
              "<H2 align=center>Statistics for all Quarterbacks</H2>\n"
              "<BIG>Season Totals</BIG>\n"
              "<P>\n"
              "</CENTER>\n"
              "<CENTER>\n"
              "<TABLE><TR><TH COLSPAN=3 VALIGN=\"top\">Player Information</TH><TH COLSPAN=3 VALIGN=\"top\">Points</TH><TH COLSPAN=6 VALIGN=\"top\">Passing Stats</TH></TR>\n"
              "<TR><TH VALIGN=\"top\">Name</TH><TH VALIGN=\"top\">Team</TH><TH VALIGN=\"top\">Pos</TH><TH VALIGN=\"top\">Total</TH><TH VALIGN=\"top\">Pass</TH><TH VALIGN=\"top\">Rush</TH><TH VALIGN=\"top\"># TDs</TH><TH VALIGN=\"top\">Yards</TH><TH VALIGN=\"top\">Conv</TH><TH VALIGN=\"top\">Att</TH><TH VALIGN=\"top\">Comp</TH><TH VALIGN=\"top\">Int</TH></TR>\n"
              "<TR><TD VALIGN=\"top\">Troy Aikman</TD><TD VALIGN=\"top\">Dal</TD><TD VALIGN=\"top\">QB</TD><TD VALIGN=\"top\">12</TD><TD VALIGN=\"top\">12</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">2</TD><TD VALIGN=\"top\">450</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD></TR>\n"
              "<TR><TD VALIGN=\"top\">Jason Garrett</TD><TD VALIGN=\"top\">Dal</TD><TD VALIGN=\"top\">QB</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD></TR>\n"
              "<TR><TD VALIGN=\"top\">Chris Chandler</TD><TD VALIGN=\"top\">Atl</TD><TD VALIGN=\"top\">QB</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD></TR>\n"
              "<TR><TD VALIGN=\"top\">Charlie Batch</TD><TD VALIGN=\"top\">Det</TD><TD VALIGN=\"top\">QB</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD></TR>\n"
              "</TABLE>\n"
              "</CENTER>\n");
}

// Points are worked out once per page; the next page sees what changed.
TEST_F(ReportGeneratorTest, EachPageReadsTheStatisticsOfItsMoment)
{
    Player* aikman = registry().playerQuery().findFirstByNumber(1, league::kAikman);
    ASSERT_NE(aikman, nullptr);
    // Before the change the week-1 page shows Aikman's 12 total and 12 passing points side by
    // side.
    const std::string before = generatedPage("Quarterbacks", 0, 0);
    EXPECT_NE(before.find("<TD VALIGN=\"top\">12</TD><TD VALIGN=\"top\">12</TD>"), std::string::npos);
    ASSERT_EQ(aikman->setValue(13, 0, 0), 0); // his touchdown passes of week 1 taken back
    // Both values are cleared before the second page; a page that reused points worked out earlier
    // would still show the 12.
    ASSERT_EQ(aikman->setValue(14, 0, 0), 0);
    const std::string after = generatedPage("Quarterbacks", 0, 0);
    EXPECT_EQ(after.find("<TD VALIGN=\"top\">12</TD><TD VALIGN=\"top\">12</TD>"), std::string::npos);
    EXPECT_NE(after, before);
}

TEST_F(ReportGeneratorTest, OnlyPlayersWithPointsLeavesOutExactZeros)
{
    // With the preference on, the all-zero rows of Garrett and Chandler drop out while Aikman's 12
    // stays; colours are left as they are, so the checks only search the page.
    prefs().setNumber(Preferences::kOnlyPlayersWithPoints, 1);
    const std::string page = generatedPage("Quarterbacks", 0, 0);
    EXPECT_NE(page.find("Troy Aikman"), std::string::npos);
    EXPECT_EQ(page.find("Jason Garrett"), std::string::npos);
    EXPECT_EQ(page.find("Chris Chandler"), std::string::npos);
}

TEST_F(ReportGeneratorTest, ColoursComeFromThePreferences)
{
    prefs().setNumber(Preferences::kReportColours, 1);
    // Colours are stored with red in the low byte, so the header setting 0x0000FF prints as
    // "#FF0000" while 0x00FF00 prints unchanged.
    prefs().setNumber(Preferences::kHeaderColour, 0x0000FF);
    prefs().setNumber(Preferences::kBodyColour, 0x00FF00);
    const std::string page = generatedPage("Quarterbacks", 0, 0);
    // Two header rows, then four player rows, one per quarterback.
    EXPECT_EQ(countOf(page, "<TR BGCOLOR=\"#FF0000\">"), 2u);
    EXPECT_EQ(countOf(page, "<TR BGCOLOR=\"#00FF00\">"), 4u);
    coloursOff();
    const std::string plain = generatedPage("Quarterbacks", 0, 0);
    EXPECT_EQ(countOf(plain, "BGCOLOR"), 0u);
    // With colours off the same 2 + 4 = 6 rows open as a bare "<TR>".
    EXPECT_EQ(countOf(plain, "<TR>"), 6u);
}

TEST_F(ReportGeneratorTest, ADefinitionThatSelectsNobodyGivesNothing)
{
    Report* nobody = addDefinition(700, kPlayerReport, "Nobody", {2});
    // The rows node comes back by value, so the changed selection takes effect only once it is set
    // back on the definition.
    PlayerQueryNode rows = nobody->playerRowsNode();
    rows.setFieldId(4);
    rows.setValue(0, 3); // no tight end in the league
    nobody->setPlayerRows(rows);
    int result = 0;
    const std::string page = generatedPage("Nobody", 0, 0, result);
    // result starts at 0, so the 1 is written by the generator: a definition matching no rows
    // gives 1 and no table, while the heading still appears.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(page.find("<TABLE"), std::string::npos);
    EXPECT_NE(page.find("<H2 align=center>Nobody</H2>"), std::string::npos);
}

TEST_F(ReportGeneratorTest, DataTextsAreEscaped)
{
    Team* jets = registry().teamQuery().findFirstByText(2003, league::kJets);
    // The name text is changed in the same field draft() searches by, and the new report's single
    // column shows that field.
    ASSERT_EQ(jets->setText(2003, "Jets & <Co>"), 0);
    Report* names = addDefinition(701, kFranchiseReport, "Names \"quoted\"", {2003});
    TeamQueryNode rows = names->teamRowsNode();
    rows.setFieldId(2097);
    names->setTeamRows(rows);
    // The page is looked up by its raw name; only the markup is escaped.
    const std::string page = generatedPage("Names \"quoted\"", 0, 0);
    EXPECT_NE(page.find("Jets &amp; &lt;Co&gt;"), std::string::npos);
    EXPECT_NE(page.find("<TITLE>Names &quot;quoted&quot;</TITLE>"), std::string::npos);
    // The raw "<Co>" must appear nowhere, so the data cell itself is escaped, not just some other
    // copy of the text.
    EXPECT_EQ(page.find("<Co>"), std::string::npos);
}

TEST_F(ReportGeneratorTest, TotalsRowStartsAtTheFirstColumnWithATotal)
{
    coloursOff();
    Report* definition = reports::definitionNamed("Running Backs");
    ASSERT_NE(definition, nullptr);
    int result = 0;
    // Each call builds a fresh page whose body holds only the totals row, fed the given (column,
    // value) pairs; values in the same column add up.
    auto totals = [&](std::vector<std::pair<int, int>> values) {
        return bodyOf(reports::pageOf(definition, 0, 0, result, [&](ReportGenerator& g) {
            for (auto [column, value] : values)
                g.addToTotal(column, value);
            // totalsRow writes one cell per column. With 5 + 3 = 8 in column 2 and -1 in column 4,
            // the first total sits in column 2, so a big bold "Totals:" spans columns 0 and 1,
            // then come 8, an empty cell, -1 and five empty cells, ten columns in all.
            g.totalsRow();
            return 0;
        }));
    };
    // Running Backs has ten columns.
    EXPECT_EQ(totals({{2, 5}, {2, 3}, {4, -1}}),
              "<TR><TD COLSPAN=2 VALIGN=\"top\"><B><BIG>Totals:</BIG></B></TD><TD VALIGN=\"top\">8</TD>"
              "<TD VALIGN=\"top\"></TD><TD VALIGN=\"top\">-1</TD><TD VALIGN=\"top\"></TD><TD VALIGN=\"top\"></TD>"
              "<TD VALIGN=\"top\"></TD><TD VALIGN=\"top\"></TD><TD VALIGN=\"top\"></TD></TR>\n");
    // When column 0 itself has a total there is no free cell: a plain bold "Totals:" goes before
    // the 7 in that same cell, and column 9's 1 lands in the last cell.
    EXPECT_EQ(totals({{0, 7}, {9, 1}}),
              "<TR><TD VALIGN=\"top\"><B>Totals:</B>7</TD><TD VALIGN=\"top\"></TD><TD VALIGN=\"top\"></TD>"
              "<TD VALIGN=\"top\"></TD><TD VALIGN=\"top\"></TD><TD VALIGN=\"top\"></TD><TD VALIGN=\"top\"></TD>"
              "<TD VALIGN=\"top\"></TD><TD VALIGN=\"top\"></TD><TD VALIGN=\"top\">1</TD></TR>\n");
    // With nothing added, totalsRow writes nothing at all.
    EXPECT_EQ(bodyOf(reports::pageOf(definition, 0, 0, result, [](ReportGenerator& g) {
                  g.totalsRow();
                  return 0;
              })),
              "");
}

TEST_F(ReportGeneratorTest, RangeLines)
{
    Report* definition = reports::definitionNamed("Quarterbacks");
    int result = 0;
    // Each call gives only the title block for the given zero-based range.
    auto titleOf = [&](int first, int last) {
        return bodyOf(reports::pageOf(definition, first, last, result, [](ReportGenerator& g) {
            g.titleBlock();
            return 0;
        }));
    };
    // A single index prints "Week" with the one-based number.
    EXPECT_EQ(titleOf(2, 2), "<CENTER>\n<H2 align=center>Statistics for all Quarterbacks</H2>\n"
                             "<BIG>Week 3</BIG>\n<P>\n</CENTER>\n");
    EXPECT_NE(titleOf(0, 16).find("<BIG>Season Totals</BIG>"), std::string::npos);
    // A span prints both ends one-based, so indexes 1 to 4 read "Weeks 2 to 5"; 0 to 15 is still a
    // span, while 0 to 16 reads as the whole season.
    EXPECT_NE(titleOf(1, 4).find("<BIG>Weeks 2 to 5</BIG>"), std::string::npos);
    EXPECT_NE(titleOf(0, 15).find("<BIG>Weeks 1 to 16</BIG>"), std::string::npos);
}

// Opened from the tree the standings sort by record, then points; inside a
// pack the franchises come by name.
TEST_F(ReportGeneratorTest, StandingsOrders)
{
    coloursOff();
    draft();
    Report* byRecord = reports::definitionNamed("Standings: By Record");
    ASSERT_NE(byRecord, nullptr);
    // The node is a copy, so after each field change it is set back on the definition before the
    // page is generated.
    TeamQueryNode rows = byRecord->teamRowsNode();
    rows.setFieldId(0); // as the tree runs it
    byRecord->setTeamRows(rows);
    const std::string ranked = generatedPage("Standings: By Record", 0, 0);
    // The same definition run with field 2097 must list the franchises by name: Eagles, Jets,
    // Sharks.
    rows.setFieldId(2097);
    byRecord->setTeamRows(rows);
    const std::string byName = generatedPage("Standings: By Record", 0, 0);
    // Used only in the failure message: where each of the three names sits in the page, npos when
    // missing.
    auto order = [](const std::string& page) {
        std::string names;
        for (const std::string& team : {league::kSharks, league::kJets, league::kEagles})
            names += std::to_string(page.find(">" + team + "<")) + " ";
        return names;
    };
    auto position = [](const std::string& page, const std::string& team) { return page.find(">" + team + "<"); };
    // Stops before the order checks when the Sharks are missing, since npos would compare as the
    // last position and make those checks misleading.
    ASSERT_NE(position(ranked, league::kSharks), std::string::npos) << order(ranked);
    // Every record reads NA, so points decide, and the Sharks' 12 from the draft puts them first.
    EXPECT_LT(position(ranked, league::kSharks), position(ranked, league::kJets));
    EXPECT_LT(position(ranked, league::kJets), position(ranked, league::kEagles));
    EXPECT_LT(position(byName, league::kEagles), position(byName, league::kJets));
    EXPECT_LT(position(byName, league::kJets), position(byName, league::kSharks));
    EXPECT_EQ(bodyOf(ranked), "<CENTER>\n"
              "<H2 align=center>Franchises Ranked By Record</H2>\n"
              "<BIG>Week 1</BIG>\n"
              "<P>\n"
              "</CENTER>\n"
              "<CENTER>\n"
              "<TABLE><TR><TH VALIGN=\"top\"></TH><TH VALIGN=\"top\">Record</TH><TH COLSPAN=9 VALIGN=\"top\">Points</TH><TH COLSPAN=3 VALIGN=\"top\">Yards</TH></TR>\n"
              "<TR><TH VALIGN=\"top\">Team Name</TH><TH VALIGN=\"top\">W-L-T</TH><TH VALIGN=\"top\">Active</TH><TH VALIGN=\"top\">Bench</TH><TH VALIGN=\"top\">QB</TH><TH VALIGN=\"top\">RB</TH><TH VALIGN=\"top\">WR</TH><TH VALIGN=\"top\">TE</TH><TH VALIGN=\"top\">PK</TH><TH VALIGN=\"top\">DEF</TH><TH VALIGN=\"top\">SPE</TH><TH VALIGN=\"top\">Pass</TH><TH VALIGN=\"top\">Rush</TH><TH VALIGN=\"top\">Recv</TH></TR>\n"
              "<TR><TD VALIGN=\"top\">Sharks</TD><TD VALIGN=\"top\">NA</TD><TD VALIGN=\"top\">12</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">12</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">250</TD><TD VALIGN=\"top\">10</TD><TD VALIGN=\"top\">0</TD></TR>\n"
              "<TR><TD VALIGN=\"top\">Jets</TD><TD VALIGN=\"top\">NA</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD></TR>\n"
              "<TR><TD VALIGN=\"top\">Eagles</TD><TD VALIGN=\"top\">NA</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD></TR>\n"
              "</TABLE>\n"
              "</CENTER>\n");
}

TEST_F(ReportGeneratorTest, ByPointsHasATotalsRow)
{
    coloursOff();
    draft();
    // Season and week columns agree because only week 1 is asked for. The first total is in column
    // 1, so "Totals:" fills the name column alone with no COLSPAN, and since only the Sharks
    // score, the totals row repeats their numbers.
    EXPECT_EQ(bodyOf(generatedPage("Standings: By Points", 0, 0)), "<CENTER>\n"
              "<H2 align=center>Franchises Ranked By Points</H2>\n"
              "<BIG>Week 1</BIG>\n"
              "<P>\n"
              "</CENTER>\n"
              "<CENTER>\n"
              "<TABLE><TR><TH VALIGN=\"top\"></TH><TH COLSPAN=6 VALIGN=\"top\">Totals For The Season</TH><TH COLSPAN=9 VALIGN=\"top\">Totals For The Week</TH></TR>\n"
              "<TR><TH VALIGN=\"top\">Team Name</TH><TH VALIGN=\"top\">Active</TH><TH VALIGN=\"top\">Bench</TH><TH VALIGN=\"top\">Against</TH><TH VALIGN=\"top\">High Wk</TH><TH VALIGN=\"top\">Low WK</TH><TH VALIGN=\"top\">Avg WK</TH><TH VALIGN=\"top\">Active</TH><TH VALIGN=\"top\">Bench</TH><TH VALIGN=\"top\">QB</TH><TH VALIGN=\"top\">RB</TH><TH VALIGN=\"top\">WR</TH><TH VALIGN=\"top\">TE</TH><TH VALIGN=\"top\">PK</TH><TH VALIGN=\"top\">DEF</TH><TH VALIGN=\"top\">SPE</TH></TR>\n"
              "<TR><TD VALIGN=\"top\">Eagles</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD></TR>\n"
              "<TR><TD VALIGN=\"top\">Jets</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD></TR>\n"
              "<TR><TD VALIGN=\"top\">Sharks</TD><TD VALIGN=\"top\">12</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">12</TD><TD VALIGN=\"top\">12</TD><TD VALIGN=\"top\">6</TD><TD VALIGN=\"top\">12</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">12</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD></TR>\n"
              "<TR><TD VALIGN=\"top\"><B><BIG>Totals:</BIG></B></TD><TD VALIGN=\"top\">12</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">12</TD><TD VALIGN=\"top\">12</TD><TD VALIGN=\"top\">6</TD><TD VALIGN=\"top\">12</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">12</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD><TD VALIGN=\"top\">0</TD></TR>\n"
              "</TABLE>\n"
              "</CENTER>\n");
}

TEST_F(ReportGeneratorTest, APackGeneratesEachMemberOnceAndStopsAtItself)
{
    const int qb = reports::definitionNamed("Quarterbacks")->id();
    const int rb = reports::definitionNamed("Running Backs")->id();
    Report* pack = addDefinition(800, kReportPack, "Weekly Pack", {});
    PlayerQueryNode members = pack->playerRowsNode();
    // The member list mixes the pack's own id, an id with no definition, a zero and a second
    // quarterbacks entry, yet the page must hold each of the two reports exactly once and the
    // result be 0.
    const int ids[] = {qb, 800, 9999, rb, 0, qb};
    for (int i = 0; i < 6; ++i)
        members.setValue(i, ids[i]);
    pack->setPlayerRows(members);
    // The report week is set before the pack runs and checked after it, so generating the pack
    // must leave it as it was.
    prefs().setNumber(Preferences::kReportWeek, 0);
    int result = -1;
    const std::string page = generatedPage("Weekly Pack", 0, 0, result);
    EXPECT_EQ(countOf(page, "Statistics for all Quarterbacks"), 1u);
    EXPECT_EQ(countOf(page, "Statistics for all Running Backs"), 1u);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(prefs().value(Preferences::kReportWeek), 0);

    // A pack alone in its list is met again at once.
    members.setValue(0, 800);
    // Now the pack's own id comes first and a zero follows, and the generator answers
    // kPackRepeated instead of running the pack inside itself.
    members.setValue(1, 0);
    pack->setPlayerRows(members);
    generatedPage("Weekly Pack", 0, 0, result);
    EXPECT_EQ(result, ReportGenerator::kPackRepeated);
}

class SiteMapTest : public ReportGeneratorTest {
protected:
    void touch(const std::string& path)
    {
        // Missing parent folders are created and the file is left empty; the site map only looks
        // at which files exist and what they are called.
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        if (!folder.empty())
            std::filesystem::create_directories(folder);
        writeFileBytes(path, {});
    }

    std::string siteMap()
    {
        int result = -1;
        // No definition is needed; the callback's return value is what the test then reads as
        // result, and bodyOf keeps only the body markup.
        const std::string page = bodyOf(reports::pageOf(nullptr, 0, 0, result, [](ReportGenerator& g) {
            return g.generateSiteMap(".htm");
        }));
        EXPECT_EQ(result, 0);
        return page;
    }
};

TEST_F(SiteMapTest, ListsEveryPageByGroup)
{
    // The expected map shows which of these are listed: names ending in a single week, "All Weeks"
    // or a span, plus the Owner Information page. Week 25, the .txt file, the Support page and the
    // loose file at the top level do not appear.
    touch("Player Reports/Quarterbacks - Week 3.HTM");
    touch("Franchise Reports/HTH Details  Active Players - Week 3.HTM");
    touch("Player Reports/Quarterbacks - All Weeks.HTM");
    touch("Player Reports/Quarterbacks - Week 17.HTM");
    touch("Player Reports/Quarterbacks - Week 25.HTM");
    touch("Player Reports/Quarterbacks - Weeks 2 to 5.HTM");
    touch("Miscelaneous/Owner Information.HTM");
    touch("Player Overview/Dallas Cowboys/Troy Aikman - All Weeks.HTM");
    touch("Player Reports/notes.txt");
    touch("Support/welcome.htm");
    touch("loose.htm");
    // Groups run Miscelaneous, Season Totals, then weeks in numeric order, three to a table row,
    // and links inside a group follow path order. Titles lose the week suffix and are capitalised
    // word by word, with the double space turned into ": "; a span stays in its title and puts the
    // page in the miscellaneous group.
    EXPECT_EQ(siteMap(), "<H2 align=center>Report Site Map</H2>\n"
              "<P>\n"
              "This is a listing of all reports you have generated this season.  Note that a report link will take you to a previously generated report.  To regenerate a report you should select it from the tree on the left then hit the Enter key.\n"
              "<P>\n"
              "<CENTER>\n"
              "<TABLE><TR><TD VALIGN=\"top\"><B>Miscelaneous Reports</B>\n"
              "<UL TYPE=disc><LI> \n"
              "<A HREF=\"Miscelaneous/Owner Information.HTM\"> \n"
              "Owner Information\n"
              "</A>\n"
              "<LI> \n"
              "<A HREF=\"Player Reports/Quarterbacks - Weeks 2 to 5.HTM\"> \n"
              "Quarterbacks - Weeks 2 To 5\n"
              "</A>\n"
              "</UL>\n"
              "</TD><TD VALIGN=\"top\"><B>Season Totals</B>\n"
              "<UL TYPE=disc><LI> \n"
              "<A HREF=\"Player Overview/Dallas Cowboys/Troy Aikman - All Weeks.HTM\"> \n"
              "Troy Aikman\n"
              "</A>\n"
              "<LI> \n"
              "<A HREF=\"Player Reports/Quarterbacks - All Weeks.HTM\"> \n"
              "Quarterbacks\n"
              "</A>\n"
              "</UL>\n"
              "</TD><TD VALIGN=\"top\"><B>Week 3</B>\n"
              "<UL TYPE=disc><LI> \n"
              "<A HREF=\"Franchise Reports/HTH Details  Active Players - Week 3.HTM\"> \n"
              "Hth Details: Active Players\n"
              "</A>\n"
              "<LI> \n"
              "<A HREF=\"Player Reports/Quarterbacks - Week 3.HTM\"> \n"
              "Quarterbacks\n"
              "</A>\n"
              "</UL>\n"
              "</TD></TR>\n"
              "<TR><TD VALIGN=\"top\"><B>Week 17</B>\n"
              "<UL TYPE=disc><LI> \n"
              "<A HREF=\"Player Reports/Quarterbacks - Week 17.HTM\"> \n"
              "Quarterbacks\n"
              "</A>\n"
              "</UL>\n"
              "</TD></TR>\n"
              "</TABLE>\n"
              "</CENTER>\n");
}

TEST_F(SiteMapTest, SaysSoWhenNothingWasGenerated)
{
    // Only a support page exists, and the listing leaves it out, so the table gives way to the "No
    // reports" line while the result is still 0.
    touch("support/welcome.htm");
    EXPECT_EQ(siteMap(), "<H2 align=center>Report Site Map</H2>\n<P>\n"
                         "This is a listing of all reports you have generated this season.  Note that a report "
                         "link will take you to a previously generated report.  To regenerate a report you should "
                         "select it from the tree on the left then hit the Enter key.\n<P>\n"
                         "<CENTER>\n<B><I>No reports have been generated!</I></B>\n</CENTER>\n");
}

} // namespace
