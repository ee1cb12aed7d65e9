// The report tree: what each group lists and in which order, how a node
// names its file, and what a request for a node generates.

#include "LeagueFixture.h"
#include "ReportFixture.h"

#include "league/MapFactory.h"
#include "league/Player.h"
#include "league/Preferences.h"
#include "reports/Report.h"
#include "reports/ReportPublish.h"
#include "reports/ReportTree.h"
#include "records/FileOps.h"
#include "league/Team.h"
#include "league/TeamFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

// The node must not be null; the texts come back in display order.
std::vector<std::string> textsOf(const ReportTree::Node* node)
{
    std::vector<std::string> texts;
    for (const auto& child : node->children)
        texts.push_back(child->text);
    return texts;
}

class ReportTreeTest : public SmallLeagueTest {
protected:
    // The tree is built only when the base setup succeeded, from the registry of the small league.
    void SetUp() override
    {
        SmallLeagueTest::SetUp();
        if (HasFatalFailure())
            return;
        m_tree = std::make_unique<ReportTree>(registry());
        m_tree->build();
    }

    void TearDown() override
    {
        // The tree is destroyed before the base teardown, so it is gone before the league it was
        // built from is torn down.
        m_tree.reset();
        SmallLeagueTest::TearDown();
    }

    ReportTree::Node* node(const std::vector<std::string>& path) const
    {
        // Finds by the chain of node texts from the top level; EXPECT rather than ASSERT lets a
        // test go on with null, so callers that dereference the result check it first. The path
        // must not be empty.
        ReportTree::Node* found = m_tree->find(path);
        EXPECT_NE(found, nullptr) << path.back();
        return found;
    }

    std::unique_ptr<ReportTree> m_tree;
};

TEST_F(ReportTreeTest, GroupsListTheirMembersInOrder)
{
    std::vector<std::string> top;
    for (const auto& n : m_tree->topLevel())
        top.push_back(n->text);
    EXPECT_EQ(top, (std::vector<std::string>{"Welcome!", "Report Site Map", "Franchise Reports",
                                             "Franchise Overview", "Player Reports", "Player Overview",
                                             "NFL Team Overview", "Season Overview", "Report Packs",
                                             "Miscelaneous"}));
    // After build the Welcome group is the selected node.
    EXPECT_EQ(m_tree->selected(), m_tree->groupNode(ReportTree::kWelcome));

    // Definitions by id, only those marked for the tree (no overviews), then
    // the reports of code alone.
    EXPECT_EQ(textsOf(m_tree->groupNode(ReportTree::kFranchiseReports)),
              (std::vector<std::string>{"Standings: By Record", "Standings: By Points",
                                        "HTH Details: Active Players", "HTH Details: All Players",
                                        "Rotisserie Details: Active Players", "Rotisserie Details: All Players",
                                        "Standings: League Table"}));
    // Stock player definitions marked for the tree, in id order.
    EXPECT_EQ(textsOf(m_tree->groupNode(ReportTree::kPlayerReports)),
              (std::vector<std::string>{"Quarterbacks", "Running Backs", "Pass Receivers", "Place Kickers",
                                        "Team Quarterbacks", "Team Running Backs", "Team Pass Receivers",
                                        "Team Place Kickers", "Defense", "Special Teams"}));
    EXPECT_EQ(textsOf(m_tree->groupNode(ReportTree::kSeasonOverview)),
              (std::vector<std::string>{"Totals by Position", "Totals by NFL Team", "Top NFL Players",
                                        "Top Franchise Players", "Top Undrafted Players", "Playoff Bracket",
                                        "Stat Corrections", "Draft Results", "Transactions"}));
    EXPECT_EQ(textsOf(m_tree->groupNode(ReportTree::kMiscellaneous)),
              (std::vector<std::string>{"Fantasy Rosters", "Roster Changes: Basic", "Roster Changes: Complex",
                                        "Owner Information", "Your Scoring System", "Your Schedule",
                                        "NFL Schedule"}));
    // No report packs exist, so the group has no children.
    EXPECT_TRUE(m_tree->groupNode(ReportTree::kReportPacks)->children.empty());

    // Franchises by name.
    EXPECT_EQ(textsOf(m_tree->groupNode(ReportTree::kFranchiseOverview)),
              (std::vector<std::string>{"Eagles", "Jets", "Sharks"}));
}

TEST_F(ReportTreeTest, PlayerOverviewListsEachNflTeamsPlayersByPositionThenName)
{
    const ReportTree::Node* overview = m_tree->groupNode(ReportTree::kPlayerOverview);
    // The season's NFL teams by name, as every list of them.
    std::vector<std::string> names = textsOf(overview);
    // Thirty NFL teams, sorted by name.
    ASSERT_EQ(names.size(), 30u);
    EXPECT_EQ(names.front(), "Arizona Cardinals");
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    const ReportTree::Node* dallas = node({"Player Overview", "Dallas Cowboys"});
    ASSERT_NE(dallas, nullptr);
    // A team is a folder node whose group is -1, unlike the top-level groups.
    EXPECT_TRUE(dallas->isFolder());
    EXPECT_EQ(dallas->group, -1);
    // Players come before the team's units; in the expected images each player shares the value of
    // his position's unit, for example Emmitt Smith and Dallas Running Backs both have 5.
    EXPECT_EQ(textsOf(dallas),
              (std::vector<std::string>{"Jason Garrett", "Troy Aikman", "Emmitt Smith", "Michael Irvin",
                                        "Richie Cunningham", "Dallas Quarterbacks", "Dallas Running Backs",
                                        "Dallas Defense", "Dallas Special Teams"}));
    std::vector<int> images;
    for (const auto& child : dallas->children)
        images.push_back(child->image);
    EXPECT_EQ(images, (std::vector<int>{4, 4, 5, 6, 8, 4, 5, 9, 10}));

    // The NFL team overview lists the same teams, as leaves.
    const ReportTree::Node* teams = m_tree->groupNode(ReportTree::kNflTeamOverview);
    EXPECT_EQ(textsOf(teams), names);
    // In this group the teams are leaves, so they take the leaf image instead of a folder's.
    EXPECT_EQ(teams->children.front()->image, ReportTree::kLeafImage);
}

TEST_F(ReportTreeTest, NodesLeadToTheirDefinitionFranchiseTeamAndPlayer)
{
    int group = 0;
    // definitionOf also reports the node's group through the optional out parameter.
    const Report* qb = m_tree->definitionOf(node({"Player Reports", "Quarterbacks"}), &group);
    ASSERT_NE(qb, nullptr);
    EXPECT_EQ(qb->name(), "Quarterbacks");
    EXPECT_EQ(group, ReportTree::kPlayerReports);

    ReportTree::Node* jets = node({"Franchise Overview", "Jets"});
    // A franchise node uses the Overview: Team definition, and franchiseOf gives the team record
    // behind it.
    EXPECT_EQ(m_tree->definitionOf(jets)->name(), "Overview: Team");
    ASSERT_NE(m_tree->franchiseOf(jets), nullptr);
    EXPECT_EQ(m_tree->franchiseOf(jets)->name(), "Jets");

    ReportTree::Node* detroit = node({"NFL Team Overview", "Detroit Lions"});
    EXPECT_EQ(m_tree->definitionOf(detroit)->name(), "Overview: NFL");
    EXPECT_EQ(m_tree->nflTeamOf(detroit), league::kDetroit);
    // A node that is not an NFL team gives -1.
    EXPECT_EQ(m_tree->nflTeamOf(jets), -1);

    // The player is found by the id kept with his node, whatever his name.
    ReportTree::Node* aikman = node({"Player Overview", "Dallas Cowboys", "Troy Aikman"});
    EXPECT_EQ(m_tree->definitionOf(aikman)->name(), "Overview: Player");
    ASSERT_NE(m_tree->playerOf(aikman), nullptr);
    EXPECT_EQ(m_tree->playerOf(aikman)->id(), league::kAikman);
    ReportTree::Node* unit = node({"Player Overview", "Dallas Cowboys", "Dallas Quarterbacks"});
    ASSERT_NE(m_tree->playerOf(unit), nullptr);
    // A unit node also resolves to a player record, by the id kept with the node.
    EXPECT_EQ(m_tree->playerOf(unit)->id(), league::kDalQBs);
    EXPECT_EQ(m_tree->playerOf(jets), nullptr);

    // Group and folder nodes have no definition.
    EXPECT_EQ(m_tree->definitionOf(m_tree->groupNode(ReportTree::kPlayerReports)), nullptr);
    EXPECT_EQ(m_tree->definitionOf(node({"Player Overview", "Dallas Cowboys"})), nullptr);
}

TEST_F(ReportTreeTest, FileNamesFollowTheNodeAndTheRange)
{
    // first and last are zero-based weeks: 2 to 2 names Week 3, 1 to 4 names Weeks 2 to 5, and 0
    // to 16 covers the whole season and names All Weeks while 0 to 15 does not.
    struct Case {
        std::vector<std::string> path;
        int first, last;
        std::string file;
    };
    // The colon in a report name becomes a space, leaving two spaces before Active; overview and
    // roster pages are always All Weeks whatever the range, and Owner Information and Your Scoring
    // System carry no week part.
    const Case cases[] = {
        {{"Player Reports", "Quarterbacks"}, 2, 2, "Player Reports/Quarterbacks - Week 3.HTM"},
        {{"Player Reports", "Quarterbacks"}, 0, 16, "Player Reports/Quarterbacks - All Weeks.HTM"},
        {{"Player Reports", "Quarterbacks"}, 1, 4, "Player Reports/Quarterbacks - Weeks 2 to 5.HTM"},
        {{"Player Reports", "Quarterbacks"}, 0, 15, "Player Reports/Quarterbacks - Weeks 1 to 16.HTM"},
        {{"Franchise Reports", "HTH Details: Active Players"}, 4, 4,
         "Franchise Reports/HTH Details  Active Players - Week 5.HTM"},
        {{"Franchise Overview", "Sharks"}, 2, 2, "Franchise Overview/Sharks - All Weeks.HTM"},
        {{"Player Overview", "Dallas Cowboys", "Troy Aikman"}, 2, 2,
         "Player Overview/Dallas Cowboys/Troy Aikman - All Weeks.HTM"},
        {{"Miscelaneous", "Fantasy Rosters"}, 2, 2, "Miscelaneous/Fantasy Rosters - All Weeks.HTM"},
        {{"Miscelaneous", "Owner Information"}, 2, 2, "Miscelaneous/Owner Information.HTM"},
        {{"Miscelaneous", "Your Scoring System"}, 0, 16, "Miscelaneous/Your Scoring System.HTM"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_tree->fileNameOf(node(c.path), c.first, c.last), c.file) << c.file;
    // A group writes no page, so it has no file name.
    EXPECT_EQ(m_tree->fileNameOf(m_tree->groupNode(ReportTree::kPlayerReports), 0, 0), "");
}

// Every page of the tree, whatever weeks it was written for, leads back to
// its node; a file no node writes leads nowhere.
TEST_F(ReportTreeTest, APagesFileNameLeadsBackToItsNode)
{
    // Single weeks at both ends and in the middle, the whole season, and a run.
    const std::pair<int, int> ranges[] = {{0, 0}, {4, 4}, {16, 16}, {0, 16}, {1, 4}};
    int pages = 0;
    // Each page node is tried with each of the five ranges, so the count reaching past 500 means
    // more than 100 page nodes were checked.
    for (ReportTree::Node* page : m_tree->pageNodes())
        for (const auto& [first, last] : ranges) {
            const std::string file = m_tree->fileNameOf(page, first, last);
            ASSERT_FALSE(file.empty()) << page->text;
            // nodeOfPage must invert fileNameOf for every node and range.
            EXPECT_EQ(m_tree->nodeOfPage(file), page) << file;
            ++pages;
        }
    EXPECT_GT(pages, 500);

    // Each of these differs from a real page in one way: lowercase extension, missing or bad week
    // part, unfinished run, unknown report, missing folder, a week part on a report that has none,
    // a folder with a week part, or an empty name.
    for (const char* other :
         {"support/welcome.htm", "Report Site Map.htm", "Player Reports/Quarterbacks - Week 3.htm",
          "Player Reports/Quarterbacks.HTM", "Player Reports/Quarterbacks - Week x.HTM",
          "Player Reports/Quarterbacks - Weeks 2 to.HTM", "Player Reports/Nobody - Week 3.HTM",
          "Quarterbacks - Week 3.HTM", "Player Reports - Week 3.HTM",
          "Miscelaneous/Owner Information - Week 3.HTM", "Player Overview/Dallas Cowboys - All Weeks.HTM",
          ""})
        EXPECT_EQ(m_tree->nodeOfPage(other), nullptr) << other;

    // A name with the separator of the weeks in it.
    Team* sharks = registry().teamQuery().findFirstByText(2003, league::kSharks);
    ASSERT_NE(sharks, nullptr);
    // The franchise name holds the same separator the week part uses, so the parse must take the
    // week part from the end.
    ASSERT_EQ(sharks->setText(2003, "Sharks - Week 2"), 0);
    ASSERT_EQ(sharks->save(), 0);
    ASSERT_EQ(registry().teamQuery().loadSeason(league::kYear), 0);
    // The tree keeps the texts it was filled with, so the group is refilled after the team file is
    // saved and reloaded.
    m_tree->refillGroup(ReportTree::kFranchiseOverview);
    EXPECT_EQ(m_tree->nodeOfPage("Franchise Overview/Sharks - Week 2 - All Weeks.HTM"),
              node({"Franchise Overview", "Sharks - Week 2"}));
}

TEST_F(ReportTreeTest, FranchiseNamesNeverLeadOutsideTheLeagueFolder)
{
    struct Case {
        std::string name;
        std::string file;
    };
    // Path separators and the tab become spaces, and a name that is only .. gains a leading space,
    // so no file name can step out of the folder.
    const Case cases[] = {
        {"../../etc/passwd", "Franchise Overview/.. .. etc passwd - All Weeks.HTM"},
        {"..", "Franchise Overview/ .. - All Weeks.HTM"},
        {"A\\B\tC", "Franchise Overview/A B C - All Weeks.HTM"},
    };
    Team* sharks = registry().teamQuery().findFirstByText(2003, league::kSharks);
    ASSERT_NE(sharks, nullptr);
    for (const Case& c : cases) {
        ASSERT_EQ(sharks->setText(2003, c.name), 0);
        ASSERT_EQ(sharks->save(), 0);
        ASSERT_EQ(registry().teamQuery().loadSeason(league::kYear), 0);
        m_tree->refillGroup(ReportTree::kFranchiseOverview);
        ReportTree::Node* franchise = node({"Franchise Overview", c.name});
        ASSERT_NE(franchise, nullptr);
        EXPECT_EQ(m_tree->fileNameOf(franchise, 0, 16), c.file);
        // The team is taken from the tree for the next round, so each round edits the record the
        // refilled tree refers to.
        sharks = m_tree->franchiseOf(franchise);
        ASSERT_NE(sharks, nullptr);
    }
}

// Node texts are in the code page; the file takes their UTF-8 form, and the
// site map links back in the page's code page.
TEST_F(ReportTreeTest, NamesPastAsciiAreFiledAsUtf8AndLinkedInTheCodePage)
{
    const std::string name = "\xC9" "clair\x81" "Elks \x80"; // an unassigned byte in the middle
    Team* sharks = registry().teamQuery().findFirstByText(2003, league::kSharks);
    ASSERT_NE(sharks, nullptr);
    ASSERT_EQ(sharks->setText(2003, name), 0);
    ASSERT_EQ(sharks->save(), 0);
    ASSERT_EQ(registry().teamQuery().loadSeason(league::kYear), 0);
    m_tree->refillGroup(ReportTree::kFranchiseOverview);

    // Each byte past ASCII takes its multi-byte UTF-8 form in the file name, and the unassigned
    // byte becomes a space.
    const std::string file = "Franchise Overview/\xC3\x89" "clair Elks \xE2\x82\xAC - All Weeks.HTM";
    const ReportTree::Outcome outcome = m_tree->generateNode(node({"Franchise Overview", name}), 0, 16);
    EXPECT_EQ(outcome.path, file);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_NE(readFileText(file).find("<TITLE>"), std::string::npos);

    // A file from elsewhere whose name the code page cannot hold.
    std::filesystem::create_directory("Notes");
    // A file the tree did not write, whose UTF-8 name the code page cannot hold; the site map
    // still lists it.
    writeFileBytes("Notes/\xC5\x81odz.htm", {'<', 'P', '>'});
    ASSERT_EQ(m_tree->generateSiteMap().result, 0);
    const std::string map = readFileText("Report Site Map.htm");
    // The map shows the franchise in code-page bytes, the unassigned byte again replaced by a
    // space.
    const std::string shown = "\xC9" "clair Elks \x80";
    EXPECT_NE(map.find("<A HREF=\"Franchise Overview/" + shown + " - All Weeks.HTM\"> \n" + shown + "\n</A>"),
              std::string::npos)
        << map;
    // The link percent-encodes the name's UTF-8 bytes, while the shown text takes a plain ASCII
    // form.
    EXPECT_NE(map.find("<A HREF=\"Notes/%C5%81odz.htm\"> \nLodz\n</A>"), std::string::npos) << map;
}

TEST_F(ReportTreeTest, RefillingAGroupKeepsItExpanded)
{
    ReportTree::Node* group = m_tree->groupNode(ReportTree::kPlayerReports);
    group->expanded = true;
    Tracked<Report> added = makeTrackedRecord<Report>(GM_HERE, registry().reportFile());
    added->clear();
    // Id 500 is above the stock ids and the tree flag is set, so the refilled group lists it last,
    // ten stock entries plus this one.
    added->setIntField(Report::kIdField, 500);
    added->setIntField(Report::kKindField, kPlayerReport);
    added->setTextField(Report::kNameField, "Late Addition");
    added->setIntField(Report::kInTreeField, 1);
    ASSERT_EQ(registry().cache().addReport(added), 0);
    m_tree->refillGroup(ReportTree::kPlayerReports);
    EXPECT_TRUE(group->expanded);
    EXPECT_EQ(group->children.back()->text, "Late Addition");
    EXPECT_EQ(group->children.size(), 11u);
}

TEST_F(ReportTreeTest, ARequestWritesThePageUnderItsName)
{
    // Week range 0 to 0 is the first week, named Week 1.
    const ReportTree::Outcome outcome = m_tree->generateNode(node({"Player Reports", "Quarterbacks"}), 0, 0);
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.message, "");
    EXPECT_EQ(outcome.path, "Player Reports/Quarterbacks - Week 1.HTM");
    const std::string page = readFileText(outcome.path);
    EXPECT_NE(page.find("<TITLE>Quarterbacks</TITLE>"), std::string::npos);
    EXPECT_NE(page.find("Troy Aikman"), std::string::npos);

    // Group nodes generate nothing.
    EXPECT_NE(m_tree->generateNode(m_tree->groupNode(ReportTree::kPlayerReports), 0, 0).result, 0);
}

// Every file in the league folder and below, for "nothing left behind".
std::vector<std::string> filesUnder(const std::string& folder)
{
    // Paths relative to the folder and sorted, so two listings compare equal whatever order the
    // directory walk gives.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path().lexically_relative(folder).string());
    std::sort(files.begin(), files.end());
    return files;
}

// A page that cannot be written whole (a write, the close that reports a
// full disk, or the rename into place fails) is reported with its name and
// the reason, and leaves neither a page under its name nor its part-written
// copy; a page already there from before is not mistaken for the new one.
TEST_F(ReportTreeTest, APageThatCannotBeWrittenIsReportedAndLeavesNothing)
{
    const std::string path = "Player Reports/Quarterbacks - Week 1.HTM";
    // Three failing operations, each with and without a partial write, make six cases.
    for (const fileops::Op op : {fileops::Op::Write, fileops::Op::Close, fileops::Op::Rename}) {
        for (const bool partial : {false, true}) {
            SCOPED_TRACE(std::to_string(int(op)) + (partial ? " partial" : ""));
            // A first good run makes the report folder; removing the page then leaves a snapshot
            // with the folder but no page, so any page or part-written copy left by the failing
            // run shows up as a difference.
            ASSERT_EQ(m_tree->generateNode(node({"Player Reports", "Quarterbacks"}), 0, 0).result, 0);
            std::filesystem::remove(path);
            const std::vector<std::string> before = filesUnder(".");
            ReportTree::Outcome outcome;
            {
                // While the fault object lives the chosen file operation fails with ENOSPC;
                // struck() confirms it fired during this request.
                fileops::ScopedFault fault({op, 1, ENOSPC, partial, false});
                outcome = m_tree->generateNode(node({"Player Reports", "Quarterbacks"}), 0, 0);
                EXPECT_TRUE(fault.struck());
            }
            EXPECT_NE(outcome.result, 0);
            EXPECT_TRUE(outcome.writeFailed);
            // A failed write reports no path, and both the message and the failure line carry the
            // page name with the system's text for ENOSPC.
            EXPECT_EQ(outcome.path, "");
            EXPECT_EQ(outcome.message, "The page \"" + path + "\" could not be written: No space left on device.");
            EXPECT_EQ(outcome.failure, path + ": No space left on device");
            EXPECT_EQ(filesUnder("."), before);
        }
    }
}

// Publishing on a disk that fills up part way: the pages written before are
// whole, every later one is counted as failed with the first failure named,
// and the site map, which could not be written either, is not claimed.
TEST_F(ReportTreeTest, PublishingOntoAFullDiskCountsTheFailures)
{
    PublishResult full;
    {
        // Writes fail with ENOSPC only while this scope lasts, so the second publish below runs on
        // a working disk.
        fileops::ScopedFault fault({fileops::Op::Write, 4, ENOSPC, true, true});
        full = publishReports(registry(), *m_tree, {{0, 0, 0}});
    }
    // Three pages were written whole before the fault struck.
    EXPECT_EQ(full.written, 3);
    EXPECT_GT(full.failed, 1);
    EXPECT_FALSE(full.siteMapWritten);
    EXPECT_NE(full.firstFailure.find(": No space left on device"), std::string::npos) << full.firstFailure;
    // No part-written copy is left, and every page that exists ends with its closing tag.
    for (const std::string& file : filesUnder(".")) {
        EXPECT_EQ(file.find(".part"), std::string::npos) << file;
        const bool page = file.size() > 4 && (file.substr(file.size() - 4) == ".HTM" ||
                                              file.substr(file.size() - 4) == ".htm");
        if (page) {
            EXPECT_NE(readFileText(file).find("</HTML>"), std::string::npos) << file << " is cut short";
        }
    }

    const PublishResult mended = publishReports(registry(), *m_tree, {{0, 0, 0}});
    EXPECT_EQ(mended.failed, 0);
    EXPECT_TRUE(mended.siteMapWritten);
    // Pages with nothing to report failed to be written as well; refusals
    // never reach the disk.
    EXPECT_EQ(mended.written + mended.nothingToReport, full.written + full.failed - 1 + full.nothingToReport);
}

// The weeks the window asks for, as ranges: a week, a run, the season,
// every week; a run given backwards or of one week is mended.
TEST(PublishRangesTest, EachChoiceGivesItsRanges)
{
    using R = std::vector<std::array<int, 3>>;
    // The weeks in the season are given as 3; the third value is the report week, the week itself
    // for a single week and 256 for a run or the season.
    const struct {
        PublishWeeks which;
        int first;
        int last;
        R ranges;
    } cases[] = {
        {PublishWeeks::kOneWeek, 4, 9, {{4, 4, 4}}},
        {PublishWeeks::kWeekRun, 2, 5, {{2, 5, 256}}},
        {PublishWeeks::kWeekRun, 5, 2, {{2, 5, 256}}},
        {PublishWeeks::kWeekRun, 3, 3, {{3, 3, 3}}},
        {PublishWeeks::kSeasonTotals, 4, 4, {{0, 2, 256}}},
        {PublishWeeks::kEveryWeek, 0, 0, {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 2, 256}}},
    };
    for (const auto& c : cases) {
        R got;
        for (const PublishRange& range : publishRanges(c.which, c.first, c.last, 3))
            got.push_back({range.first, range.last, range.reportWeek});
        EXPECT_EQ(got, c.ranges) << int(c.which) << " " << c.first << "-" << c.last;
    }
}

TEST(PublishRangesTest, TheSummaryNamesTheFolderAndWhatFailed)
{
    PublishResult done;
    done.written = 12;
    done.nothingToReport = 3;
    done.siteMapWritten = true;
    // Without failures the summary counts pages written and those with nothing to report.
    EXPECT_EQ(publishSummary(done, "/leagues/oak"),
              "12 pages written in /leagues/oak, 3 with nothing to report.");
    PublishResult failed = done;
    failed.failed = 2;
    failed.firstFailure = "Player Reports/Kickers - Week 1.HTM: No space left on device";
    failed.siteMapWritten = false;
    // With failures the failed count and first failure take the place of the nothing-to-report
    // count, and a line is added when the site map was not written.
    EXPECT_EQ(
        publishSummary(failed, "/leagues/oak"),
        "12 pages written in /leagues/oak, 2 failed: first failure Player Reports/Kickers - Week 1.HTM: "
        "No space left on device\nThe site map could not be written.");
}

TEST_F(ReportTreeTest, ScheduleReportsAreRefusedWithoutAHeadToHeadSchedule)
{
    for (const char* name : {"HTH Details: Active Players", "HTH Details: All Players"}) {
        const ReportTree::Outcome outcome = m_tree->generateNode(node({"Franchise Reports", name}), 0, 0);
        // A refusal returns 1 with the no-schedule message and no path.
        EXPECT_EQ(outcome.result, 1);
        EXPECT_EQ(outcome.message, ReportTree::kNoScheduleMessage);
        EXPECT_EQ(outcome.path, "");
    }
    const ReportTree::Outcome schedule = m_tree->generateNode(node({"Miscelaneous", "Your Schedule"}), 0, 0);
    EXPECT_EQ(schedule.message, ReportTree::kNoScheduleMessage);
    // The refusals happen before any folder is made, so Miscelaneous is never created.
    EXPECT_FALSE(std::filesystem::exists("Miscelaneous"));
}

// A player report of a franchise's roster lists the players on it in the
// report week, of the wanted type, and the stored definition is untouched.
TEST_F(ReportTreeTest, RosterReportsListTheFranchisesPlayersOfTheReportWeek)
{
    Team* sharks = registry().teamQuery().findFirstByText(2003, league::kSharks);
    ASSERT_NE(sharks, nullptr);
    // The Sharks' roster for week index 1 holds two players and the Dallas quarterback unit.
    league::setRoster(*sharks, 1, {{league::kAikman, 1}, {league::kDalQBs, 0}, {league::kEmmitt, 0}});
    ASSERT_EQ(sharks->save(), 0);

    Tracked<Report> added = makeTrackedRecord<Report>(GM_HERE, registry().reportFile());
    added->clear();
    added->setIntField(Report::kIdField, 600);
    added->setIntField(Report::kKindField, kPlayerReport);
    added->setTextField(Report::kNameField, "Shark Players");
    added->setTextField(Report::kHeaderField, "Shark Players");
    added->setIntField(Report::kInTreeField, 1);
    ReportColumn name{};
    ReportFile::defaultPlayerColumn(2, &name);
    added->appendColumn(&name);
    PlayerQueryNode rows = added->playerRowsNode();
    rows.setFieldId(108);
    rows.setValue(0, 2); // the Sharks' id
    for (int p = 0; p < 7; ++p)
        rows.setValue(1 + p, p);
    added->setPlayerRows(rows);
    Report* definition = added.get();
    ASSERT_EQ(registry().cache().addReport(added), 0);
    // The stored record bytes are copied before generating, to show afterwards that the request
    // left the definition unchanged.
    const ReportRecord stored = definition->record();
    m_tree->refillGroup(ReportTree::kPlayerReports);

    // The report week is set to match the requested week index 1.
    registry().preferences().setNumber(Preferences::kReportWeek, 1);
    const ReportTree::Outcome week2 = m_tree->generateNode(node({"Player Reports", "Shark Players"}), 1, 1);
    ASSERT_EQ(week2.result, 0);
    const std::string page = readFileText(week2.path);
    EXPECT_NE(page.find("Troy Aikman"), std::string::npos);
    EXPECT_NE(page.find("Emmitt Smith"), std::string::npos);
    // The unit on the roster is not of the wanted type and is left out.
    EXPECT_EQ(page.find("Dallas Quarterbacks"), std::string::npos);
    EXPECT_EQ(std::memcmp(definition->record().bytes, stored.bytes, ReportRecord::kSize), 0);

    // Week 1 has nobody on the roster: nothing to report.
    registry().preferences().setNumber(Preferences::kReportWeek, 0);
    // In week index 0 the roster is empty, so the request gives 1, nothing to report.
    EXPECT_EQ(m_tree->generateNode(node({"Player Reports", "Shark Players"}), 0, 0).result, 1);
    EXPECT_EQ(std::memcmp(definition->record().bytes, stored.bytes, ReportRecord::kSize), 0);
}

TEST_F(ReportTreeTest, SiteMapIsWrittenInTheLeagueFolder)
{
    // With no page generated the map still writes, saying no reports exist.
    const ReportTree::Outcome outcome = m_tree->generateSiteMap();
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.path, "Report Site Map.htm");
    const std::string page = readFileText("Report Site Map.htm");
    EXPECT_NE(page.find("<TITLE>Site Map of All Generated Reports</TITLE>"), std::string::npos);
    EXPECT_NE(page.find("No reports have been generated!"), std::string::npos);
}

TEST_F(ReportTreeTest, APageFolderTakesThePagesAndTheSiteMapAndNothingElse)
{
    const FolderSnapshot league = folderSnapshot(".");
    // A sibling of the league folder, so nothing written there can appear in the league's
    // snapshot.
    const std::filesystem::path pages = dir().parent_path() / (dir().filename().string() + "-pages");
    std::filesystem::create_directory(pages);
    m_tree->setPageFolder(pages.string());

    const ReportTree::Outcome report = m_tree->generateNode(node({"Player Reports", "Quarterbacks"}), 0, 0);
    EXPECT_EQ(report.result, 0);
    // With a page folder set, pages go below it under the same relative names.
    EXPECT_EQ(report.path, pages.string() + "/Player Reports/Quarterbacks - Week 1.HTM");
    EXPECT_NE(readFileText(report.path).find("Troy Aikman"), std::string::npos);

    // The map lists the pages of its own folder, linked from beside them.
    const ReportTree::Outcome map = m_tree->generateSiteMap();
    EXPECT_EQ(map.result, 0);
    EXPECT_EQ(map.path, pages.string() + "/Report Site Map.htm");
    const std::string page = readFileText(map.path);
    // Links in the map are relative to the map's own folder.
    EXPECT_NE(page.find("HREF=\"Player Reports/Quarterbacks - Week 1.HTM\""), std::string::npos) << page;

    // The league folder is unchanged, so neither the page nor the map went there.
    EXPECT_EQ(folderSnapshot("."), league);
    // The page folder lies outside the fixture's folder, so it is removed here.
    std::filesystem::remove_all(pages);
}

class EmptyReportTreeTest : public LeagueTest {};

TEST_F(EmptyReportTreeTest, WithoutFranchisesTheFranchiseGroupsStayEmptyAndClosed)
{
    // A league opened without franchises, for a tree built outside the fixture.
    openLeague();
    ReportTree tree(registry());
    tree.build();
    const ReportTree::Node* reports = tree.groupNode(ReportTree::kFranchiseReports);
    EXPECT_TRUE(reports->children.empty());
    EXPECT_TRUE(tree.groupNode(ReportTree::kFranchiseOverview)->children.empty());
    std::string message;
    // A franchise group may not be expanded, and the reason is given through the message.
    EXPECT_FALSE(tree.mayExpand(reports, &message));
    EXPECT_EQ(message, "Franchise are only available after adding franchises to the database.");
    // Cleared so the next check shows that an allowed expand writes no message.
    message.clear();
    EXPECT_TRUE(tree.mayExpand(tree.groupNode(ReportTree::kPlayerReports), &message));
    EXPECT_EQ(message, "");
}

} // namespace
