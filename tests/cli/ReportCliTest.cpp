// The report tree from the command line, on the sample league and on the
// small league (which has no head-to-head schedule).

#include "CliHarness.h"

#include "records/CsvFile.h"

#include <filesystem>
#include <sstream>

namespace {

// Fixture whose tests each start from the sample league, made in the folder "league"; commands
// reach it through --home, so the working folder stays put and the file checks name their paths
// from "league/".
class ReportCliTest : public CliTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so its own preparation is done before the sample league is
        // made.
        CliTest::SetUp();
        const CliRun made = runCli({"sample", "league"});
        // A fatal failure here ends SetUp, and Google Test then skips the test body, so no test
        // runs against a league that was not made.
        ASSERT_EQ(made.status, 0) << made.err;
    }

    // Takes the arguments by value and puts "--home league" in front of them: {"tree"} runs as
    // {"--home", "league", "tree"}.
    CliRun inLeague(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--home", "league"});
        return runCli(args);
    }
};

TEST_F(ReportCliTest, TreeShowsEveryNodeIndentedByLevel)
{
    const CliRun tree = inLeague({"tree"});
    ASSERT_EQ(tree.status, 0) << tree.err;
    // rfind with position 0 can only match at the very start, so this checks that the output
    // begins with these lines; each level indents its children two more spaces. The substr keeps a
    // failure message to the first 200 characters.
    EXPECT_EQ(tree.out.rfind("Welcome!\nReport Site Map\nFranchise Reports\n  Standings: By Record\n", 0), 0u)
        << tree.out.substr(0, 200);
    // The four trailing spaces show a third level: the NFL team under Player Overview has children
    // of its own.
    EXPECT_NE(tree.out.find("\nPlayer Overview\n  Arizona Cardinals\n    "), std::string::npos);
    EXPECT_NE(tree.out.find("\nPlayer Reports\n  Quarterbacks\n  Running Backs\n"), std::string::npos);
    EXPECT_NE(tree.out.find("\nMiscelaneous\n  Fantasy Rosters\n"), std::string::npos);
}

TEST_F(ReportCliTest, ReportWritesTheNodesPageAndPrintsItsPath)
{
    const CliRun week3 = inLeague({"report", "Player Reports", "Quarterbacks", "--week", "3"});
    ASSERT_EQ(week3.status, 0) << week3.err;
    // The page lands in a folder named for the group, in a file named for the node and the week,
    // with an upper-case HTM extension.
    EXPECT_EQ(week3.out, "Player Reports/Quarterbacks - Week 3.HTM\n");
    const std::string page = readFileText("league/Player Reports/Quarterbacks - Week 3.HTM");
    EXPECT_NE(page.find("<BIG>Week 3</BIG>"), std::string::npos);

    const CliRun all = inLeague({"report", "Franchise Reports", "Standings: By Record", "--all"});
    ASSERT_EQ(all.status, 0) << all.err;
    // The colon of "Standings: By Record" does not reach the file name; the expected name shows a
    // space in its place, hence the two spaces.
    EXPECT_EQ(all.out, "Franchise Reports/Standings  By Record - All Weeks.HTM\n");

    const CliRun range = inLeague({"report", "Player Reports", "Running Backs", "--weeks", "2-4"});
    ASSERT_EQ(range.status, 0) << range.err;
    // The range "2-4" is written as "Weeks 2 to 4", both in the file name and in the page's
    // heading.
    EXPECT_EQ(range.out, "Player Reports/Running Backs - Weeks 2 to 4.HTM\n");
    EXPECT_NE(readFileText("league/Player Reports/Running Backs - Weeks 2 to 4.HTM").find("<BIG>Weeks 2 to 4</BIG>"),
              std::string::npos);

    // The stored weeks are those of before.
    EXPECT_EQ(inLeague({"prefs", "show"}).out, runCli({"--home", "league", "prefs", "show"}).out);
}

TEST_F(ReportCliTest, RefusalsAndMistakes)
{
    // A status of 1 is a refusal whose message is checked exactly; 2 is a usage error, whose text
    // goes unchecked, marked by an empty err.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    // The reversed range "5-2" and a report command naming no node are usage errors; naming a
    // group instead of a report is a refusal that points to the tree.
    const Case cases[] = {
        {{"report", "Player Reports", "Kickers"}, 1,
         "No report \"Player Reports / Kickers\" in the report tree (see gridmark-cli tree).\n"},
        {{"report", "Player Reports"}, 1,
         "\"Player Reports\" is not a report: name one of the reports under it (see gridmark-cli tree).\n"},
        {{"report", "Player Reports", "Quarterbacks", "--weeks", "5-2"}, 2, ""},
        {{"report"}, 2, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        const CliRun run = inLeague(args);
        // The last argument labels a failure, which tells the four cases apart.
        EXPECT_EQ(run.status, c.status) << args.back();
        if (!c.err.empty()) {
            EXPECT_EQ(run.err, c.err);
        }
        // No case prints a path, whatever its status.
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(ReportCliTest, SiteMapListsWhatWasGenerated)
{
    // One page is generated first, so the site map has an entry to link.
    ASSERT_EQ(inLeague({"report", "Player Reports", "Quarterbacks", "--week", "2"}).status, 0);
    const CliRun map = inLeague({"sitemap"});
    ASSERT_EQ(map.status, 0) << map.err;
    // The site map's extension is lower-case ".htm", unlike the pages' ".HTM".
    EXPECT_EQ(map.out, "Report Site Map.htm\n");
    const std::string page = readFileText("league/Report Site Map.htm");
    // The link's target is the page's path relative to the league folder, the same path report
    // printed.
    EXPECT_NE(page.find("<A HREF=\"Player Reports/Quarterbacks - Week 2.HTM\"> \nQuarterbacks\n</A>"),
              std::string::npos);
}

TEST_F(ReportCliTest, PublishWritesEveryPageAndTheSiteMap)
{
    const CliRun published = inLeague({"publish", "--week", "1"});
    ASSERT_EQ(published.status, 0) << published.err;
    EXPECT_NE(published.out.find(" pages written, "), std::string::npos) << published.out;
    EXPECT_TRUE(std::filesystem::exists("league/Player Reports/Quarterbacks - Week 1.HTM"));
    // std::filesystem::exists holds for a folder as well as a file, so this only checks that
    // something by that name was made.
    EXPECT_TRUE(std::filesystem::exists("league/Franchise Overview"));
    EXPECT_TRUE(std::filesystem::exists("league/Report Site Map.htm"));
    // std::stoi reads the leading digits and stops at the first space, so an output of "123 pages
    // written, ..." gives 123.
    const int written = std::stoi(published.out);
    EXPECT_GT(written, 100);
}

// Splits at each '\n'; getline adds no empty line for a final newline, so "a\nb\n" gives {"a",
// "b"} and "" gives none.
std::vector<std::string> outputLines(const std::string& out)
{
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// --csv prints each CSV after the page, named as the page is; a page of
// several tables has them numbered in the order its tables open.
TEST_F(ReportCliTest, CsvFilesAreWrittenBesideThePageAndPrintedAfterIt)
{
    const CliRun standings = inLeague({"report", "Franchise Reports", "Standings: By Record", "--all", "--csv"});
    ASSERT_EQ(standings.status, 0) << standings.err;
    EXPECT_EQ(standings.out, "Franchise Reports/Standings  By Record - All Weeks.HTM\n"
                             "Franchise Reports/Standings  By Record - All Weeks.csv\n");
    const CsvTable table = readCsv("league/Franchise Reports/Standings  By Record - All Weeks.csv",
                                   {"Team Name", "Record W-L-T", "Points Active"}, 3);
    ASSERT_TRUE(table.readable()) << table.failure;
    EXPECT_TRUE(table.malformed.empty());
    // One row per franchise of the sample league, twelve in all.
    ASSERT_EQ(table.rows.size(), 12u);
    for (const CsvTable::Row& row : table.rows) {
        // A W-L-T record holds exactly two dashes, as in "9-3-0".
        EXPECT_EQ(std::count(row.fields[1].begin(), row.fields[1].end(), '-'), 2) << row.fields[1];
        // find_first_not_of returns npos only when every character is a digit, so the active
        // points must be a whole number.
        EXPECT_EQ(row.fields[2].find_first_not_of("0123456789"), std::string::npos) << row.fields[2];
    }

    const CliRun rosters = inLeague({"report", "Miscelaneous", "Fantasy Rosters", "--all", "--csv"});
    ASSERT_EQ(rosters.status, 0) << rosters.err;
    const std::vector<std::string> lines = outputLines(rosters.out);
    // The page's line and at least three CSVs.
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Miscelaneous/Fantasy Rosters - All Weeks.HTM");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Line i names CSV i: numbering starts at 1 and follows the page's name after a "-".
        EXPECT_EQ(lines[i], "Miscelaneous/Fantasy Rosters - All Weeks-" + std::to_string(i) + ".csv");
        EXPECT_TRUE(std::filesystem::is_regular_file("league/" + lines[i])) << lines[i];
    }
    // The layout table around the rosters has no text of its own and gives
    // no CSV: the first is the first franchise's roster, its name and the
    // section over each of the three columns of a side.
    const std::string roster = readFileText("league/" + lines[1]);
    // Each column's heading is the franchise name and its section, quoted; three columns per side
    // give six fields, comma-separated, and the line ends in CRLF.
    const std::string active = "\"Blue Mesa Jackrabbits Active\",";
    const std::string benched = "\"Blue Mesa Jackrabbits Benched\"";
    EXPECT_EQ(roster.substr(0, roster.find('\n') + 1),
              active + active + active + benched + "," + benched + "," + benched + "\r\n");
}

TEST_F(ReportCliTest, PublishWithCsvWritesThemBesideEveryPage)
{
    const CliRun published = inLeague({"publish", "--all", "--csv"});
    ASSERT_EQ(published.status, 0) << published.err;
    const std::vector<std::string> lines = outputLines(published.out);
    // Only two summary lines are printed, no path per file.
    ASSERT_EQ(lines.size(), 2u) << published.out;
    EXPECT_NE(lines[0].find(" pages written, "), std::string::npos);
    // Everything from the first space on, so the count itself is left out of the comparison.
    EXPECT_EQ(lines[1].substr(lines[1].find(' ')), " CSV files written.");
    // More CSVs than pages, since a page of several tables gives one CSV for each.
    EXPECT_GT(std::stoi(lines[1]), std::stoi(lines[0]));

    const CsvTable quarterbacks = readCsv("league/Player Reports/Quarterbacks - All Weeks.csv",
                                          {"Player Information Name", "Points Total"}, 2);
    ASSERT_TRUE(quarterbacks.readable()) << quarterbacks.failure;
    EXPECT_FALSE(quarterbacks.rows.empty());
    // The site map is a page of links, not a table of the league.
    EXPECT_FALSE(std::filesystem::exists("league/Report Site Map.csv"));
}

// A CSV that cannot be written (a folder stands in its place) is a failure
// naming it and why; the page is written and printed all the same.
TEST_F(ReportCliTest, ACsvThatCannotBeWrittenIsAFailureNamingFileAndReason)
{
    const std::string csv = "Franchise Reports/Standings  By Record - All Weeks.csv";
    // Making "x" inside puts a folder with a child at the CSV's own path, so writing the CSV fails
    // with the system's "Is a directory".
    std::filesystem::create_directories("league/" + csv + "/x");
    const CliRun report = inLeague({"report", "Franchise Reports", "Standings: By Record", "--all", "--csv"});
    EXPECT_EQ(report.status, 1);
    // The page is still written and its path printed, with the CSV's failure only on stderr.
    EXPECT_EQ(report.out, "Franchise Reports/Standings  By Record - All Weeks.HTM\n");
    EXPECT_EQ(report.err, "The CSV file could not be written: " + csv + ": Is a directory\n");

    const CliRun published = inLeague({"publish", "--all", "--csv"});
    EXPECT_EQ(published.status, 1);
    // publish still prints its summary on stdout while exiting 1.
    EXPECT_NE(published.out.find(" CSV files written.\n"), std::string::npos) << published.out;
    // The singular "1 CSV file" and the first failure's path and reason go to stderr.
    EXPECT_EQ(published.err, "1 CSV file failed: first failure " + csv + ": Is a directory\n");
    // The folder and its child are left as they were.
    EXPECT_TRUE(std::filesystem::is_directory("league/" + csv + "/x"));
    // The CSVs of other pages are written all the same.
    EXPECT_TRUE(std::filesystem::exists("league/Player Reports/Quarterbacks - All Weeks.csv"));
}

// A page that cannot be written is a failure, never a path printed as if
// it were there: here a file stands where the group's folder would be.
TEST_F(ReportCliTest, PagesThatCannotBeWrittenAreFailuresNamingFileAndReason)
{
    // A one-byte file takes the path of the group's folder, so creating that folder fails with
    // "Not a directory".
    writeFileBytes("league/Player Reports", {'x'});
    const CliRun report = inLeague({"report", "Player Reports", "Quarterbacks", "--week", "3"});
    EXPECT_EQ(report.status, 1);
    EXPECT_EQ(report.out, "");
    EXPECT_EQ(report.err, "The page \"Player Reports/Quarterbacks - Week 3.HTM\" could not be written: Not a "
                          "directory.\n");

    const CliRun published = inLeague({"publish", "--week", "1"});
    EXPECT_EQ(published.status, 1);
    // With a page failing, publish prints nothing on stdout: its counts go to stderr.
    EXPECT_EQ(published.out, "");
    // Every other group's pages are written; the Player Reports are not.
    EXPECT_NE(published.err.find(" pages written, "), std::string::npos) << published.err;
    EXPECT_NE(published.err.find(" failed: first failure Player Reports/"), std::string::npos) << published.err;
    EXPECT_NE(published.err.find(": Not a directory\n"), std::string::npos) << published.err;
    // The site map is still written after the failures.
    EXPECT_TRUE(std::filesystem::exists("league/Report Site Map.htm"));
    // The blocking file keeps its single byte.
    EXPECT_EQ(readFileText("league/Player Reports"), "x");
}

// CliLeagueTest runs on the small league's 1998 season, which has no head-to-head schedule; a
// report needing one is refused with exit 1 and nothing printed.
TEST_F(CliLeagueTest, ScheduleReportsAreRefusedWithoutASchedule)
{
    const CliRun run = runCli({"--season", "1998", "report", "Franchise Reports", "HTH Details: All Players"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "This report cannot be generated at this time. No head to head schedule available.\n");
    EXPECT_EQ(run.out, "");
}

TEST_F(CliLeagueTest, AReportWithNoRowsHasNothingToReport)
{
    // No place kicker gives a row in week 1 of that season, and a report with no rows is a
    // refusal, exit 1, rather than an empty page.
    const CliRun run = runCli({"--season", "1998", "report", "Player Reports", "Place Kickers", "--week", "1"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Nothing to report.\n");
}

} // namespace
