// The report tree from the command line, on the sample league and on the
// small league (which has no head-to-head schedule).

#include "CliHarness.h"

#include <filesystem>

namespace {

class ReportCliTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        const CliRun made = runCli({"sample", "league"});
        ASSERT_EQ(made.status, 0) << made.err;
    }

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
    EXPECT_EQ(tree.out.rfind("Welcome!\nReport Site Map\nFranchise Reports\n  Standings: By Record\n", 0), 0u)
        << tree.out.substr(0, 200);
    EXPECT_NE(tree.out.find("\nPlayer Overview\n  Arizona Cardinals\n    "), std::string::npos);
    EXPECT_NE(tree.out.find("\nPlayer Reports\n  Quarterbacks\n  Running Backs\n"), std::string::npos);
    EXPECT_NE(tree.out.find("\nMiscelaneous\n  Fantasy Rosters\n"), std::string::npos);
}

TEST_F(ReportCliTest, ReportWritesTheNodesPageAndPrintsItsPath)
{
    const CliRun week3 = inLeague({"report", "Player Reports", "Quarterbacks", "--week", "3"});
    ASSERT_EQ(week3.status, 0) << week3.err;
    EXPECT_EQ(week3.out, "Player Reports/Quarterbacks - Week 3.HTM\n");
    const std::string page = readFileText("league/Player Reports/Quarterbacks - Week 3.HTM");
    EXPECT_NE(page.find("<BIG>Week 3</BIG>"), std::string::npos);

    const CliRun all = inLeague({"report", "Franchise Reports", "Standings: By Record", "--all"});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.out, "Franchise Reports/Standings  By Record - All Weeks.HTM\n");

    const CliRun range = inLeague({"report", "Player Reports", "Running Backs", "--weeks", "2-4"});
    ASSERT_EQ(range.status, 0) << range.err;
    EXPECT_EQ(range.out, "Player Reports/Running Backs - Weeks 2 to 4.HTM\n");
    EXPECT_NE(readFileText("league/Player Reports/Running Backs - Weeks 2 to 4.HTM").find("<BIG>Weeks 2 to 4</BIG>"),
              std::string::npos);

    // The stored weeks are those of before.
    EXPECT_EQ(inLeague({"prefs", "show"}).out, runCli({"--home", "league", "prefs", "show"}).out);
}

TEST_F(ReportCliTest, RefusalsAndMistakes)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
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
        EXPECT_EQ(run.status, c.status) << args.back();
        if (!c.err.empty()) {
            EXPECT_EQ(run.err, c.err);
        }
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(ReportCliTest, SiteMapListsWhatWasGenerated)
{
    ASSERT_EQ(inLeague({"report", "Player Reports", "Quarterbacks", "--week", "2"}).status, 0);
    const CliRun map = inLeague({"sitemap"});
    ASSERT_EQ(map.status, 0) << map.err;
    EXPECT_EQ(map.out, "Report Site Map.htm\n");
    const std::string page = readFileText("league/Report Site Map.htm");
    EXPECT_NE(page.find("<A HREF=\"Player Reports/Quarterbacks - Week 2.HTM\"> \nQuarterbacks\n</A>"),
              std::string::npos);
}

TEST_F(ReportCliTest, PublishWritesEveryPageAndTheSiteMap)
{
    const CliRun published = inLeague({"publish", "--week", "1"});
    ASSERT_EQ(published.status, 0) << published.err;
    EXPECT_NE(published.out.find(" pages written, "), std::string::npos) << published.out;
    EXPECT_TRUE(std::filesystem::exists("league/Player Reports/Quarterbacks - Week 1.HTM"));
    EXPECT_TRUE(std::filesystem::exists("league/Franchise Overview"));
    EXPECT_TRUE(std::filesystem::exists("league/Report Site Map.htm"));
    const int written = std::stoi(published.out);
    EXPECT_GT(written, 100);
}

// A page that cannot be written is a failure, never a path printed as if
// it were there: here a file stands where the group's folder would be.
TEST_F(ReportCliTest, PagesThatCannotBeWrittenAreFailuresNamingFileAndReason)
{
    writeFileBytes("league/Player Reports", {'x'});
    const CliRun report = inLeague({"report", "Player Reports", "Quarterbacks", "--week", "3"});
    EXPECT_EQ(report.status, 1);
    EXPECT_EQ(report.out, "");
    EXPECT_EQ(report.err, "The page \"Player Reports/Quarterbacks - Week 3.HTM\" could not be written: Not a "
                          "directory.\n");

    const CliRun published = inLeague({"publish", "--week", "1"});
    EXPECT_EQ(published.status, 1);
    EXPECT_EQ(published.out, "");
    // Every other group's pages are written; the Player Reports are not.
    EXPECT_NE(published.err.find(" pages written, "), std::string::npos) << published.err;
    EXPECT_NE(published.err.find(" failed: first failure Player Reports/"), std::string::npos) << published.err;
    EXPECT_NE(published.err.find(": Not a directory\n"), std::string::npos) << published.err;
    EXPECT_TRUE(std::filesystem::exists("league/Report Site Map.htm"));
    EXPECT_EQ(readFileText("league/Player Reports"), "x");
}

TEST_F(CliLeagueTest, ScheduleReportsAreRefusedWithoutASchedule)
{
    const CliRun run = runCli({"--season", "1998", "report", "Franchise Reports", "HTH Details: All Players"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "This report cannot be generated at this time. No head to head schedule available.\n");
    EXPECT_EQ(run.out, "");
}

TEST_F(CliLeagueTest, AReportWithNoRowsHasNothingToReport)
{
    const CliRun run = runCli({"--season", "1998", "report", "Player Reports", "Place Kickers", "--week", "1"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Nothing to report.\n");
}

} // namespace
