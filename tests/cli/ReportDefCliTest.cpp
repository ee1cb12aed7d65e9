// gridmark-cli report-def end to end on the small league: definitions made,
// read back, changed and deleted through the report wizard's run, and every
// refusal leaving the report file as it was.

#include "CliHarness.h"

namespace {

// The league's file of report definitions, named relative to the working folder the commands run
// in; the refusal tests compare its bytes before and after to prove it unchanged.
const char* const kReports = "REPORTS.DB";

// Fixture on the small league, opened once, so each test starts from the stock definitions and the
// report file exists to compare.
class ReportDefCliTest : public CliLeagueTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the league is in place before it is opened.
        CliLeagueTest::SetUp();
        // The first opening writes the stock definitions.
        const CliRun opened = run({"open"});
        // A failed opening ends SetUp, and Google Test skips the test body.
        ASSERT_EQ(opened.status, 0) << opened.err;
    }

    // Returns the stdout of "report-def show NAME"; the check is non-fatal, so on failure the
    // output still comes back and the caller's own comparison fails as well.
    std::string show(const std::string& name)
    {
        const CliRun shown = run({"report-def", "show", name});
        EXPECT_EQ(shown.status, 0) << shown.err;
        return shown.out;
    }

    // A command that must succeed, saying so on stderr.
    void saved(std::vector<std::string> args, const std::string& name)
    {
        // "report-def" is prepended, so callers pass the subcommand first.
        args.insert(args.begin(), "report-def");
        const CliRun r = run(args);
        // An ASSERT in a helper returns only from the helper; the test goes on and its next check
        // reports the missing report.
        ASSERT_EQ(r.status, 0) << r.err;
        // The name is the report's name after the command: an edit with --name reports the new
        // name, as the QBs edit below shows.
        EXPECT_EQ(r.err, "Report \"" + name + "\" saved.\n");
        EXPECT_EQ(r.out, "");
    }
};

} // namespace

TEST_F(ReportDefCliTest, NewPlayerReportReadsBackAsGivenAndIsGenerated)
{
    // Columns may be given by item name or by number, sections as "N" or "N-M" with a title,
    // captions as "column:text", sorts as an item with an optional direction.
    saved({"new",
           "player",
           "Top QBs",
           "--header",
           "The best passers",
           "--rows",
           "position:QB",
           "--players",
           "individuals",
           "--columns",
           "Player Name,88,Pass Yards,NFL Team",
           "--section",
           "1:Who",
           "--section",
           "2-3:Points and yards",
           "--caption",
           "3:Pass Yds",
           "--caption",
           "4:",
           "--sort",
           "Total Points Scored",
           "--sort",
           "Player Name:desc",
           "--sort",
           "3:asc",
           "--totals"},
          "Top QBs");
    // The item given as 88 reads back by its name; a column with no caption given keeps the item's
    // own short caption ("Name", "Total"), while "4:" stores an empty one; the single column "1"
    // becomes section 1-1; Total Points Scored with no direction sorts descending.
    EXPECT_EQ(show("Top QBs"), "Name: Top QBs\n"
                               "Header: The best passers\n"
                               "Kind: player\n"
                               "Rows: position:QB individuals\n"
                               "Column 1: Player Name \"Name\"\n"
                               "Column 2: Total Points Scored \"Total\"\n"
                               "Column 3: Pass Yards \"Pass Yds\"\n"
                               "Column 4: NFL Team \"\"\n"
                               "Section: 1-1 Who\n"
                               "Section: 2-3 Points and yards\n"
                               "Sort 1: Total Points Scored descending\n"
                               "Sort 2: Player Name descending\n"
                               "Sort 3: NFL Team ascending\n"
                               "Totals: yes\n");

    // The cache took it: the tree lists it and it is generated.
    const CliRun tree = run({"tree"});
    // Two spaces of indent put the new report one level under its group.
    EXPECT_NE(tree.out.find("\n  Top QBs\n"), std::string::npos) << tree.out;
    const CliRun page = run({"report", "Player Reports", "Top QBs", "--week", "1"});
    ASSERT_EQ(page.status, 0) << page.err;
    // Pages are written under the working folder, which is the league's; "Smith" is expected among
    // the week's quarterbacks.
    EXPECT_NE(readFileText("Player Reports/Top QBs - Week 1.HTM").find("Smith"), std::string::npos);
}

TEST_F(ReportDefCliTest, PlayerRowChoicesAreStoredAndShownAsTyped)
{
    // Each case pairs the options given after the header with the Rows line show must print for
    // them.
    struct Case {
        std::vector<std::string> options;
        std::string rows;
    };
    // With neither option the rows are "all individuals"; a position name is stored as its
    // abbreviation ("Quarter Back" as QB), and an NFL team in one case however typed, both "DAL"
    // and "dal" as "Dal".
    const Case cases[] = {
        {{}, "all individuals"},
        {{"--players", "all"}, "all all"},
        {{"--rows", "position:RB", "--players", "units"}, "position:RB units"},
        {{"--rows", "position:Quarter Back", "--players", "all"}, "position:QB all"},
        {{"--rows", "nfl-team:DAL", "--players", "all"}, "nfl-team:Dal all"},
        {{"--rows", "nfl-team:dal"}, "nfl-team:Dal individuals"},
        {{"--rows", "franchise:Alpha", "--players", "units"}, "franchise:Alpha units"},
        {{"--rows", "franchise:Beta", "--players", "all"}, "franchise:Beta all"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Names Rows 1, Rows 2, and so on keep each report new, since a name already used is
        // refused.
        const std::string name = "Rows " + std::to_string(++n);
        std::vector<std::string> args{"new", "player", name, "--header", "H"};
        // The case's options go after the name and header, in the order given.
        args.insert(args.end(), c.options.begin(), c.options.end());
        saved(args, name);
        // Matching between newlines keeps the Rows value from matching as a prefix of a longer
        // one.
        EXPECT_NE(show(name).find("\nRows: " + c.rows + "\n"), std::string::npos) << c.rows;
    }
}

TEST_F(ReportDefCliTest, FranchiseReportTakesDivisionRowsAndFranchiseItems)
{
    // "Week of Play" is a player item too, and "Combo = City, ST  Zip" holds
    // a comma: both are taken as the franchise page offers them.
    saved({"new", "franchise", "West", "--header", "The West", "--rows", "division:NFC West", "--columns",
           "Franchise Name,Week of Play,Combo = City, ST  Zip,2025", "--sort",
           "Total Points: Active Players:asc"},
          "West");
    // The player item keeps its own caption ("Week") on a franchise report, and the comma item has
    // an empty one; in the sort, only the trailing ":asc" is taken as the direction, the colon
    // inside the item's name staying with the name.
    EXPECT_EQ(show("West"), "Name: West\n"
                            "Header: The West\n"
                            "Kind: franchise\n"
                            "Rows: division:NFC West\n"
                            "Column 1: Franchise Name \"Team Name\"\n"
                            "Column 2: Week of Play \"Week\"\n"
                            "Column 3: Combo = City, ST  Zip \"\"\n"
                            "Column 4: Total Points: Active Players \"Active\"\n"
                            "Sort 1: Total Points: Active Players ascending\n"
                            "Totals: no\n");

    // On edit, --rows replaces the row choice and leaves the rest of the report as it was.
    saved({"edit", "West", "--rows", "franchise:Beta"}, "West");
    EXPECT_NE(show("West").find("\nRows: franchise:Beta\n"), std::string::npos);
    // A franchise report's "all" stands alone, with no player choice after it.
    saved({"edit", "West", "--rows", "all"}, "West");
    EXPECT_NE(show("West").find("\nRows: all\n"), std::string::npos);
}

TEST_F(ReportDefCliTest, PackKeepsItsMembersInOrder)
{
    // Members are a comma-separated list of report names, stored in the order given.
    saved({"new", "pack", "Weekly", "--header", "Every week", "--members",
           "Running Backs,Standings: By Record"},
          "Weekly");
    EXPECT_EQ(show("Weekly"), "Name: Weekly\n"
                              "Header: Every week\n"
                              "Kind: pack\n"
                              "Member: Running Backs\n"
                              "Member: Standings: By Record\n");

    // Editing --members replaces the whole list, so the new order is what is stored.
    saved({"edit", "Weekly", "--members", "Standings: By Record,Quarterbacks,Running Backs"}, "Weekly");
    EXPECT_EQ(show("Weekly"), "Name: Weekly\n"
                              "Header: Every week\n"
                              "Kind: pack\n"
                              "Member: Standings: By Record\n"
                              "Member: Quarterbacks\n"
                              "Member: Running Backs\n");
}

TEST_F(ReportDefCliTest, EditRenamesAndReplacesColumnsDroppingWhatPointedPastThem)
{
    // The stock Quarterbacks: 12 columns, sections over 1-3, 4-6 and 7-12,
    // sorted by total points then passing yards.
    saved({"edit", "Quarterbacks", "--name", "QBs", "--header", "Passers", "--columns",
           "Player Name,NFL Team,Player Position,Total Points Scored"},
          "QBs");
    // With four columns left, section 1-3 still fits and is kept, while 4-6 and 7-12 point past
    // the end and go; the sort by passing yards goes because that item is no longer a column.
    EXPECT_EQ(show("QBs"), "Name: QBs\n"
                           "Header: Passers\n"
                           "Kind: player\n"
                           "Rows: position:QB individuals\n"
                           "Column 1: Player Name \"Name\"\n"
                           "Column 2: NFL Team \"Team\"\n"
                           "Column 3: Player Position \"Pos\"\n"
                           "Column 4: Total Points Scored \"Total\"\n"
                           "Section: 1-3 Player Information\n"
                           "Sort 1: Total Points Scored descending\n"
                           "Totals: no\n");
    // The old name is gone: show fails with exit 1.
    EXPECT_EQ(run({"report-def", "show", "Quarterbacks"}).status, 1);
    // The tree lists the report under its new name.
    EXPECT_NE(run({"tree"}).out.find("\n  QBs\n"), std::string::npos);

    // Sections, sort and totals given replace what was there.
    saved({"edit", "QBs", "--section", "2-4:Figures", "--sort", "Player Name", "--totals", "--caption",
           "1:Who"},
          "QBs");
    const std::string after = show("QBs");
    EXPECT_NE(after.find("\nColumn 1: Player Name \"Who\"\nColumn 2: NFL Team \"Team\"\n"), std::string::npos)
        << after;
    // The given section 2-4 replaces the old ones, and column 1, now in no section, shows as an
    // untitled section 1-1; Player Name with no direction sorts ascending, so the default
    // direction differs from item to item.
    EXPECT_NE(
        after.find("\nSection: 1-1\nSection: 2-4 Figures\nSort 1: Player Name ascending\nTotals: yes\n"),
        std::string::npos)
        << after;
    // The rows stay what they were unless given.
    saved({"edit", "QBs", "--players", "units"}, "QBs");
    // --players alone changes only the player choice, keeping the position filter.
    EXPECT_NE(show("QBs").find("\nRows: position:QB units\n"), std::string::npos);
}

TEST_F(ReportDefCliTest, DeleteRemovesTheDefinition)
{
    saved({"new", "player", "Scratch", "--header", "H"}, "Scratch");
    const CliRun deleted = run({"report-def", "delete", "Scratch"});
    ASSERT_EQ(deleted.status, 0) << deleted.err;
    // Success is reported on stderr, as for saving.
    EXPECT_EQ(deleted.err, "Report \"Scratch\" deleted.\n");
    const CliRun gone = run({"report-def", "show", "Scratch"});
    EXPECT_EQ(gone.status, 1);
    // Once deleted, show gives the same refusal as for a name never used.
    EXPECT_EQ(gone.err, "No report named \"Scratch\".\n");
}

TEST_F(ReportDefCliTest, RefusalsSayWhyAndLeaveTheReportFileAsItWas)
{
    saved({"new", "pack", "Pack", "--header", "H"}, "Pack");
    // "2" followed by 64 times ",88" gives 65 columns, one past the limit of 64.
    std::vector<std::string> columns65{"--columns", "2"};
    for (int i = 1; i < 65; ++i)
        columns65[1] += ",88";
    // Eleven columns, each in a section of its own, which goes past the allowed number of
    // sections.
    std::vector<std::string> sections11{"--columns", "2,3,4,5,7,8,9,10,12,22,23"};
    for (int i = 1; i <= 11; ++i)
        sections11.insert(sections11.end(), {"--section", std::to_string(i) + ":S"});

    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // Each case must be refused with exit 1, exactly this message and nothing on stdout. The
    // 64-character name is one past 63; an empty name or header gives one shared message; once the
    // columns are "2,88", sorting by "12" or "Pass Yards" fails, since a sort must name one of the
    // columns.
    const std::vector<Case> cases = {
        {{"new", "player", "Quarterbacks", "--header", "H"}, "That report name has already been used.\n"},
        {{"new", "player", "A/B", "--header", "H"},
         "An illegal report name was entered. The following characters are not allowed:\n"
         "/    \\    :    *    ?    \"    <    >    |\n"},
        {{"new", "player", "", "--header", "H"},
         "The report name, and header, must be entered before you can continue.\n"},
        {{"new", "franchise", "X", "--header", ""},
         "The report name, and header, must be entered before you can continue.\n"},
        {{"new", "player", std::string(64, 'x'), "--header", "H"},
         "A report name is at most 63 characters long.\n"},
        {{"new", "player", "X", "--header", "H", columns65[0], columns65[1]},
         "The maximum of 64 columns has already been added.\n"},
        {[&] {
             // The lambda builds this case's arguments in place, appending the columns and eleven
             // sections after the header.
             std::vector<std::string> a{"new", "player", "X", "--header", "H"};
             a.insert(a.end(), sections11.begin(), sections11.end());
             return a;
         }(),
         "This report already contains the maximum number of allowed sections.\n"},
        {{"new", "player", "X", "--header", "H", "--columns", "2,88", "--sort", "12"},
         "\"12\" is not one of the report's columns: a report sorts by its columns.\n"},
        {{"new", "player", "X", "--header", "H", "--columns", "2,2003"},
         "There is no data item 2003 for this report.\n"},
        {{"new", "player", "X", "--header", "H", "--columns", "2,Nonsense"},
         "There is no data item \"Nonsense\" for this report.\n"},
        {{"new", "player", "X", "--header", "H", "--columns", "2,88", "--section", "2-3:S"},
         "Column 3 is not among the report's 2 columns.\n"},
        {{"edit", "Quarterbacks", "--caption", "13:Extra"},
         "Column 13 is not among the report's 12 columns.\n"},
        {{"new", "player", "X", "--header", "H", "--rows", "franchise:Gamma"},
         "No franchise named \"Gamma\".\n"},
        {{"new", "player", "X", "--header", "H", "--rows", "nfl-team:Texans"},
         "No NFL team named \"Texans\" played in the 1998 season.\n"},
        {{"new", "franchise", "X", "--header", "H", "--rows", "division:AFC"},
         "No division named \"AFC\".\n"},
        {{"new", "pack", "X", "--header", "H", "--members", "Nope"}, "No report named \"Nope\".\n"},
        {{"new", "pack", "X", "--header", "H", "--members", "Overview: Player"},
         "The report \"Overview: Player\" is not in the report tree, so it cannot go in a report pack.\n"},
        {{"new", "pack", "X", "--header", "H", "--members", "Quarterbacks,Defense,Quarterbacks"},
         "The report \"Quarterbacks\" is named twice: a report pack holds a report once.\n"},
        {{"edit", "Pack", "--members", "Pack"}, "A report pack cannot hold itself.\n"},
        {{"edit", "Nope", "--header", "H"}, "No report named \"Nope\".\n"},
        {{"edit", "Totals by Position", "--header", "H"},
         "The report \"Totals by Position\" is part of the program and cannot be edited.\n"},
        {{"edit", "Overview: Player", "--name", "Mine"},
         "The wizard does not change the \"Name of the Report\" of \"Overview: Player\".\n"},
        {{"edit", "Overview: Team", "--rows", "all"},
         "\"Overview: Team\" is a franchise overview report: --rows is for player and franchise reports.\n"},
        {{"edit", "Pack", "--columns", "2"},
         "\"Pack\" is a pack report: --columns is for player and franchise reports and their overviews.\n"},
        {{"edit", "Quarterbacks", "--name", "Running Backs"},
         "That report name is already assigned to an existing report.\n"},
        {{"edit", "Quarterbacks", "--name", "Q?"},
         "An illegal report name was entered. The following characters are not allowed:\n"
         "/    \\    :    *    ?    \"    <    >    |\n"},
        {{"edit", "Quarterbacks", "--header", ""},
         "The report name, and header, must be entered before you can continue.\n"},
        {{"edit", "Quarterbacks", "--columns", "2,88", "--sort", "Pass Yards"},
         "\"Pass Yards\" is not one of the report's columns: a report sorts by its columns.\n"},
        {{"delete", "Fantasy Rosters"},
         "The report \"Fantasy Rosters\" is part of the program and cannot be deleted.\n"},
        {{"delete", "Nope"}, "No report named \"Nope\".\n"},
    };
    // The file's bytes are taken once, before any case runs.
    const std::vector<std::uint8_t> before = readFileBytes(kReports);
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "report-def");
        const CliRun r = run(args);
        // The first two arguments label a failure, as in "new player" or "edit Quarterbacks"; each
        // case has at least two.
        const std::string what = c.args[0] + " " + c.args[1];
        EXPECT_EQ(r.status, 1) << what;
        EXPECT_EQ(r.err, c.err) << what;
        EXPECT_EQ(r.out, "") << what;
        // Compared after each case, so the first command that wrote anything is the one named.
        EXPECT_TRUE(readFileBytes(kReports) == before) << what;
    }
    // After every refusal, three of them edits of Quarterbacks, the stock report still ends with
    // its twelfth column.
    EXPECT_NE(show("Quarterbacks").find("\nColumn 12: Interceptions Thrown \"Int\"\n"), std::string::npos);
}

// Malformed commands exit 2 with the usage text, which starts with the show form, print nothing on
// stdout and write nothing.
TEST_F(ReportDefCliTest, UsageErrorsExitTwo)
{
    // Missing or extra arguments, an unknown kind or option, a repeated --header, conflicting
    // --totals and --no-totals, an unknown players choice or row form, a section at 0, reversed or
    // untitled, five sorts, and options that do not fit the kind or subcommand, such as --name on
    // new or --columns on a pack.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"list"},
        {"show"},
        {"show", "A", "B"},
        {"new", "chart", "X", "--header", "H"},
        {"new", "player"},
        {"new", "player", "X"},
        {"new", "player", "X", "--header"},
        {"new", "player", "X", "--header", "H", "--bogus"},
        {"new", "player", "X", "--header", "H", "--header", "I"},
        {"new", "player", "X", "--header", "H", "--players", "some"},
        {"new", "player", "X", "--header", "H", "--rows", "team:DAL"},
        {"new", "player", "X", "--header", "H", "--rows", "position:"},
        {"new", "player", "X", "--header", "H", "--rows", "position:LB"},
        {"new", "player", "X", "--header", "H", "--rows", "division:NFC West"},
        {"new", "player", "X", "--header", "H", "--section", "0:S"},
        {"new", "player", "X", "--header", "H", "--section", "3-2:S"},
        {"new", "player", "X", "--header", "H", "--section", "2"},
        {"new", "player", "X", "--header", "H", "--sort", "2", "--sort", "3", "--sort", "4", "--sort", "5",
         "--sort", "7"},
        {"new", "player", "X", "--header", "H", "--totals", "--no-totals"},
        {"new", "player", "X", "--header", "H", "--caption", "Name"},
        {"new", "pack", "X", "--header", "H", "--caption", "1:Name"},
        {"new", "player", "X", "--header", "H", "--members", "Quarterbacks"},
        {"new", "player", "X", "--header", "H", "--name", "Y"},
        {"new", "franchise", "X", "--header", "H", "--players", "all"},
        {"new", "pack", "X", "--header", "H", "--columns", "2"},
        {"new", "pack", "X", "--header", "H", "--sort", "2"},
        {"edit", "Quarterbacks"},
        {"delete"},
    };
    const std::vector<std::uint8_t> before = readFileBytes(kReports);
    for (const std::vector<std::string>& c : cases) {
        std::vector<std::string> args = c;
        args.insert(args.begin(), "report-def");
        const CliRun r = run(args);
        // The last argument labels a failure, or "(none)" for the empty command.
        const std::string what = c.empty() ? "(none)" : c.back();
        EXPECT_EQ(r.status, 2) << what;
        // The printed stderr follows the label, so a failing case shows what it got.
        EXPECT_NE(r.err.find("usage:\n  report-def show NAME"), std::string::npos) << what << r.err;
        EXPECT_EQ(r.out, "") << what;
    }
    // Compared once, after all cases, since none of them may write.
    EXPECT_TRUE(readFileBytes(kReports) == before);
}
