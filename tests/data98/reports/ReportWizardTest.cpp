// The report wizard's rules: the name page's checks, the row pages' choices
// as stored nodes and back, the column limit and the sort levels.

#include "TestSupport.h"

#include "league/PlayerQuery.h"
#include "league/TeamQuery.h"
#include "records/MyMemory.h"
#include "records/SeasonState.h"
#include "reports/Report.h"
#include "reports/ReportFile.h"
#include "reports/ReportWizard.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using Group = ReportWizard::PlayerGroup;
using Set = ReportWizard::PlayerSet;
using PlayerRows = ReportWizard::PlayerRows;
using TeamGroup = ReportWizard::TeamGroup;

// ---- Pages ------------------------------------------------------------------------

TEST(ReportWizardPagesTest, NextFollowsTheReportType)
{
    using W = ReportWizard;
    // The way through for each type, from the new-report introduction.
    const std::pair<int, std::vector<int>> ways[] = {
        {kPlayerReport, {0, 2, 3, 6, 7, 8, 9, 10}},
        {kFranchiseReport, {0, 2, 4, 6, 7, 8, 9, 10}},
        {kReportPack, {0, 2, 5, 10}},
    };
    // The walk starts from the new-report introduction and follows nextPage with no target page
    // (-1) until it returns a negative page. Each expected way begins with 0, so it matches only
    // if kNewIntroPage is page 0. For a player report that is 0, 2, 3, 6 through 10, and
    // nextPage(10, ...) ends it.
    for (const auto& [type, way] : ways) {
        std::vector<int> walked = {W::kNewIntroPage};
        // A page pack skips the row and column pages entirely: 0, 2, 5, 10.
        for (int page = W::nextPage(0, type, -1); page >= 0; page = W::nextPage(page, type, -1))
            walked.push_back(page);
        EXPECT_EQ(walked, way) << type;
    }
    // An overview type has no way on from the name page, so nextPage answers -1;
    // incorrectTypeMessage is the text shown for that case.
    EXPECT_EQ(W::nextPage(W::kNamePage, kPlayerOverview, -1), -1);
    EXPECT_EQ(W::incorrectTypeMessage(), "CRITICAL - Incorrect report type.");
    // With a target page given, the edit introduction jumps straight to it instead of following
    // the type's way.
    EXPECT_EQ(W::nextPage(W::kEditIntroPage, kPlayerReport, W::kSortPage), W::kSortPage);

    // Titles are looked up by page number and returned as C strings, hence EXPECT_STREQ.
    EXPECT_STREQ(W::pageTitle(W::kPlayerRowsPage), "Players to Include");
    EXPECT_STREQ(W::pageTitle(W::kHeaderPage), "Data Header Definition");
    EXPECT_STREQ(W::pageTitle(W::kFinishedPage), "Conclusion");
}

// Areas 1, 3, 4 and 5 lead to the same page for every kind. Only area 2, the rows, depends on the
// kind: both franchise kinds go to the team rows page, both player kinds to the player rows page,
// and a pack to the pack page.
TEST(ReportWizardPagesTest, EditAreasLeadToTheirPagesByKind)
{
    using W = ReportWizard;
    const int kinds[] = {kFranchiseReport, kFranchiseOverview, kPlayerReport, kPlayerOverview, kReportPack};
    const int rowsPage[] = {W::kTeamRowsPage, W::kTeamRowsPage, W::kPlayerRowsPage, W::kPlayerRowsPage,
                            W::kPackPage};
    // Five kinds and five row pages; the arrays are read in step.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(W::areaPage(1, kinds[i]), W::kNamePage);
        EXPECT_EQ(W::areaPage(2, kinds[i]), rowsPage[i]) << kinds[i];
        EXPECT_EQ(W::areaPage(3, kinds[i]), W::kColumnsPage);
        EXPECT_EQ(W::areaPage(4, kinds[i]), W::kHeaderPage);
        EXPECT_EQ(W::areaPage(5, kinds[i]), W::kSortPage);
    }
}

// ---- Name page ---------------------------------------------------------------

const std::vector<std::string> kExisting = {"Quarterbacks", "Standings: By Record", "My Report"};

// checkName runs its checks in a fixed order. First it checks for an empty name or an empty
// header, then for a name already in the existing list, compared case by case, then for the nine
// illegal characters. The first check that fails gives the message.
TEST(ReportWizardNameTest, RefusalsComeInOrderWithTheirMessages)
{
    const std::string missing = "The report name, and header, must be entered before you can continue.";
    const std::string used = "That report name has already been used.";
    const std::string illegal = "An illegal report name was entered. The following characters are not allowed:\n"
                                "/    \\    :    *    ?    \"    <    >    |";
    struct Case {
        const char* name;
        const char* header;
        // An empty message marks an accepted case, so ok() must agree with message.empty().
        std::string message; // empty: accepted
    };
    const Case cases[] = {
        {"", "A header", missing},
        {"New Report", "", missing},
        {"", "", missing},
        {"Quarterbacks", "", missing},  // emptiness is checked first
        {"Quarterbacks", "Header", used},
        {"quarterbacks", "Header", ""}, // names are compared exactly
        {"A/B", "Header", illegal},
        {"New Report", "Header", ""},
        {"Stats: 1998 (week 3) & more", "Header", illegal},
    };
    for (const Case& c : cases) {
        const RuleResult r = ReportWizard::checkName(c.name, c.header, kExisting);
        EXPECT_EQ(r.message, c.message) << c.name << " / " << c.header;
        EXPECT_EQ(r.ok(), c.message.empty()) << c.name;
        // Refusals and acceptances alike come back at Notice severity, unlike the Failure of a
        // full report on the data page.
        EXPECT_EQ(r.severity, RuleResult::Severity::Notice) << c.name;
    }
    EXPECT_EQ(ReportWizard::illegalNameMessage(), illegal);

    // Each of the nine characters makes a name illegal by itself, even in the middle of the name.
    for (const char* bad : {"/", "\\", ":", "*", "?", "\"", "<", ">", "|"}) {
        const std::string name = std::string("Top") + bad + "Ten";
        EXPECT_EQ(ReportWizard::checkName(name, "Header", kExisting).message, illegal) << name;
    }
    // A used name that is also illegal is answered as used, as the checks run.
    EXPECT_EQ(ReportWizard::checkName("A|B", "Header", {"A|B"}).message, used);
}

// checkBackName refuses a name only when it belongs to a report other than the one being edited.
// The second argument is that report's current name.
TEST(ReportWizardNameTest, BackRefusesOnlyAnotherReportsName)
{
    const std::string taken = "That report name is already assigned to an existing report.";
    // The report's own name is in the existing list but is not a clash.
    EXPECT_TRUE(ReportWizard::checkBackName("My Report", "My Report", kExisting).ok());
    EXPECT_TRUE(ReportWizard::checkBackName("Renamed", "My Report", kExisting).ok());
    EXPECT_TRUE(ReportWizard::checkBackName("", "My Report", kExisting).ok()) << "Back checks no emptiness";
    const RuleResult r = ReportWizard::checkBackName("Quarterbacks", "My Report", kExisting);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.message, taken);
}

// ---- Row pages -----------------------------------------------------------------

PlayerQueryNode dirtyPlayerNode()
{
    // Every value is set to 77 and the field and sort levels are set, so the row tests can see
    // that storing rows clears all values but keeps the sort.
    PlayerQueryNode node;
    PlayerQuery::initNode(node);
    for (int i = 0; i < PlayerQueryNode::kValueCount; ++i)
        node.setValue(i, 77); // a previous choice's values must not survive
    node.setFieldId(1);
    node.setSortField(0, 88);
    node.setSortDescending(0, true);
    node.setSortField(1, 2);
    return node;
}

// Collects all values and trims the trailing -1 entries, so an expected list names only the used
// head. A -1 before a used value would stay in the list.
std::vector<int> storedValues(const PlayerQueryNode& node)
{
    std::vector<int> values;
    for (int i = 0; i < PlayerQueryNode::kValueCount; ++i)
        values.push_back(node.value(i));
    while (!values.empty() && values.back() == -1)
        values.pop_back();
    return values;
}

// The franchise ids that loadPlayerRows is told still exist; 99 is not among them.
const std::vector<int> kFranchiseIds = {5, 12, 40};

struct PlayerRowCase {
    const char* what;
    // The group, the set, and then three numbers that the cases use as the position index, the NFL
    // team and the franchise id.
    PlayerRows rows;
    int field;
    std::vector<int> values; // the rest of the 500 are -1
};

// Individual position codes 0 to 6. The team-unit code of a position is that code plus 10, so
// position 3 as a team unit is 13.
const std::vector<int> kInd = {0, 1, 2, 3, 4, 5, 6};
const std::vector<int> kTeam = {10, 11, 12, 13, 14, 15, 16};
// kInd followed by kTeam, used when a group takes both individuals and team units.
const std::vector<int> kBoth = {0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15, 16};

// head is taken by value, so each call builds a new list and leaves the constants untouched.
std::vector<int> join(std::vector<int> head, const std::vector<int>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Position groups store field 4 with the chosen codes. With All, position 3 stores {3, 13}. An NFL
// team with All stores field 3 with just the team. With a set, the team goes in field 109 followed
// by that set's codes. A franchise stores field 108 with its id first. All groups store field 4
// with every code of the set.
const PlayerRowCase kPlayerRowCases[] = {
    {"position, all", {Group::Position, Set::All, 3, 0, -1}, 4, {3, 13}},
    {"position, team", {Group::Position, Set::TeamUnits, 3, 0, -1}, 4, {13}},
    {"position, individual", {Group::Position, Set::Individuals, 3, 0, -1}, 4, {3}},
    {"first position, individual", {Group::Position, Set::Individuals, 0, 0, -1}, 4, {0}},
    {"last position, team", {Group::Position, Set::TeamUnits, 6, 0, -1}, 4, {16}},
    {"NFL team, all", {Group::NflTeam, Set::All, 0, 21, -1}, 3, {21}},
    {"NFL team, team", {Group::NflTeam, Set::TeamUnits, 0, 21, -1}, 109, join({21}, kTeam)},
    {"NFL team, individual", {Group::NflTeam, Set::Individuals, 0, 0, -1}, 109, join({0}, kInd)},
    {"franchise, all", {Group::Franchise, Set::All, 0, 0, 12}, 108, join({12}, kBoth)},
    {"franchise, team", {Group::Franchise, Set::TeamUnits, 0, 0, 12}, 108, join({12}, kTeam)},
    {"franchise, individual", {Group::Franchise, Set::Individuals, 0, 0, 40}, 108, join({40}, kInd)},
    {"all groups, all", {Group::AllGroups, Set::All, 0, 0, -1}, 4, kBoth},
    {"all groups, team", {Group::AllGroups, Set::TeamUnits, 0, 0, -1}, 4, kTeam},
    {"all groups, individual", {Group::AllGroups, Set::Individuals, 0, 0, -1}, 4, kInd},
};

// Each case starts from a dirty node, so a stale 77 anywhere would show in the trimmed values.
TEST(ReportWizardRowsTest, PlayerChoicesStoreTheirNodeFormsAndReadBack)
{
    for (const PlayerRowCase& c : kPlayerRowCases) {
        PlayerQueryNode node = dirtyPlayerNode();
        ReportWizard::storePlayerRows(c.rows, node);
        EXPECT_EQ(node.fieldId(), c.field) << c.what;
        EXPECT_EQ(storedValues(node), c.values) << c.what;
        // Storing rows leaves every sort level as it was.
        EXPECT_EQ(node.sortField(0), 88) << c.what << ": the sort is another page's";
        EXPECT_TRUE(node.sortDescending(0)) << c.what;
        EXPECT_EQ(node.sortField(1), 2) << c.what;
        // The round trip must give back the exact rows for every form the page can store.
        EXPECT_TRUE(ReportWizard::loadPlayerRows(node, kFranchiseIds) == c.rows) << c.what;
    }
}

TEST(ReportWizardRowsTest, PlayerNodesThePageCannotShowReadAsIndividualsOfTheFirstPosition)
{
    // The form a node falls back to when the page cannot show it: individuals of the first
    // position.
    const PlayerRows fallback{Group::Position, Set::Individuals, 0, 0, -1};
    PlayerQueryNode node;

    // A franchise that has since been deleted.
    PlayerQuery::initNode(node);
    // Franchise 99 is stored like any other but is missing from kFranchiseIds when read back.
    ReportWizard::storePlayerRows({Group::Franchise, Set::TeamUnits, 0, 0, 99}, node);
    EXPECT_TRUE(ReportWizard::loadPlayerRows(node, kFranchiseIds) == fallback);

    // The franchise name was not found: the node keeps its field with no values
    // (a report of no rows) and shows as the fallback.
    node = dirtyPlayerNode();
    // A franchise id of -1 still sets field 108 but writes no values.
    ReportWizard::storePlayerRows({Group::Franchise, Set::All, 0, 0, -1}, node);
    EXPECT_EQ(node.fieldId(), 108);
    EXPECT_TRUE(storedValues(node).empty());
    EXPECT_TRUE(ReportWizard::loadPlayerRows(node, kFranchiseIds) == fallback);

    // Forms only the generator writes, and a position out of range.
    for (int field : {0, 1, 2, 5}) {
        PlayerQuery::initNode(node);
        node.setFieldId(field);
        node.setValue(0, 3);
        EXPECT_TRUE(ReportWizard::loadPlayerRows(node, kFranchiseIds) == fallback) << field;
    }
    PlayerQuery::initNode(node);
    // Value 9 lies in neither 0 to 6 nor 10 to 16, so field 4 with it cannot be shown as a
    // position.
    node.setFieldId(4);
    node.setValue(0, 9);
    EXPECT_TRUE(ReportWizard::loadPlayerRows(node, kFranchiseIds) == fallback);
}

// Team rows store a franchise as field 2000, a division as field 2001 and all franchises as field
// 2097, with the id, or -1, in value 0.
TEST(ReportWizardRowsTest, FranchiseChoicesStoreTheirNodeFormsAndReadBack)
{
    struct Case {
        ReportWizard::TeamRows rows;
        int field;
        int firstValue;
    };
    const Case cases[] = {
        {{TeamGroup::Franchise, 12}, 2000, 12},
        {{TeamGroup::Division, 3}, 2001, 3},
        {{TeamGroup::All, -1}, 2097, -1},
    };
    for (const Case& c : cases) {
        TeamQueryNode node;
        TeamQuery::initNode(node);
        // Every value starts at 55, so the loop below proves that all values after the first are
        // reset to -1.
        for (int i = 0; i < TeamQueryNode::kValueCount; ++i)
            node.setValue(i, 55);
        // A sort level set before storing must survive the store, as on the player side.
        node.setSortField(0, 2014);
        ReportWizard::storeTeamRows(c.rows, node);
        EXPECT_EQ(node.fieldId(), c.field);
        EXPECT_EQ(node.value(0), c.firstValue) << c.field;
        for (int i = 1; i < TeamQueryNode::kValueCount; ++i)
            ASSERT_EQ(node.value(i), -1) << c.field << " value " << i;
        EXPECT_EQ(node.sortField(0), 2014);
        EXPECT_TRUE(ReportWizard::loadTeamRows(node) == c.rows) << c.field;
    }

    // A franchise or division not found stores no id; an unknown form shows
    // as all franchises.
    TeamQueryNode node;
    TeamQuery::initNode(node);
    // A division that was not found is stored as field 2001 with -1, not as all franchises.
    ReportWizard::storeTeamRows({TeamGroup::Division, -1}, node);
    EXPECT_EQ(node.fieldId(), 2001);
    EXPECT_EQ(node.value(0), -1);
    node.setFieldId(2004);
    // Field 2004 is none of the three forms. It reads back as a default-constructed TeamRows.
    EXPECT_TRUE(ReportWizard::loadTeamRows(node) == ReportWizard::TeamRows{});
}

// ---- Sort page -------------------------------------------------------------------

TEST(ReportWizardSortTest, DefaultOrderFollowsTheItemKind)
{
    // Item numbers come from ReportFile::itemNumber by catalogue name. Text and coded items sort
    // ascending by default and points descending.
    struct Case {
        const char* name;
        bool descending;
    };
    const Case cases[] = {
        {"Player Name", false},       // text
        {"Total Points Scored", true}, // points
        {"Player Position", false},   // coded
        {"NFL Team", false},          // coded
    };
    for (const Case& c : cases) {
        const int item = ReportFile::itemNumber(c.name);
        // kNotHandled means the name is missing from the catalogue; the ASSERT ends the test
        // rather than asking about a bogus item.
        ASSERT_NE(item, kNotHandled) << c.name;
        EXPECT_EQ(ReportWizard::defaultDescending(item), c.descending) << c.name;
    }
    // The same rule checked on raw item numbers, with player item 9 and franchise items 2003 to
    // 2025.
    const std::pair<int, bool> numbers[] = {{9, true}, {2003, false}, {2014, false}, {2015, true}, {2025, true}};
    for (const auto& [item, descending] : numbers)
        EXPECT_EQ(ReportWizard::defaultDescending(item), descending) << item;
}

TEST(ReportWizardSortTest, LevelsAreStoredWithoutGapsAndReadAgainstTheColumns)
{
    // Four levels of item and direction. Item 0 means no sorting at that level.
    const ReportWizard::SortLevels levels = {{{2, false}, {0, true}, {88, true}, {0, false}}};

    PlayerQueryNode player = dirtyPlayerNode();
    player.setSortField(2, 9);
    player.setSortField(3, 10);
    player.setSortDescending(3, true);
    // storeSort moves the levels with an item to the front in their order: 2 ascending, then 88
    // descending. The remaining slots get item 0 and ascending, which overwrites 9 and 10 and the
    // old descending flag on slot 3.
    ReportWizard::storeSort(levels, player);
    const int playerFields[] = {2, 88, 0, 0};
    const bool playerOrder[] = {false, true, false, false};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(player.sortField(i), playerFields[i]) << i;
        EXPECT_EQ(player.sortDescending(i), playerOrder[i]) << i;
    }

    TeamQueryNode team;
    TeamQuery::initNode(team);
    // A lone level in the last slot moves up to the first.
    ReportWizard::storeSort({{{0, false}, {0, false}, {0, false}, {2065, true}}}, team);
    EXPECT_EQ(team.sortField(0), 2065);
    EXPECT_TRUE(team.sortDescending(0));
    EXPECT_EQ(team.sortField(1), 0);

    // Reading back: a field whose column is gone shows as no sorting.
    const ReportWizard::SortLevels read = ReportWizard::loadSort(player, {2, 3, 4});
    EXPECT_TRUE(read[0] == (ReportWizard::SortLevel{2, false}));
    EXPECT_EQ(read[1].item, 0);
    EXPECT_TRUE(read[1].descending);
    EXPECT_EQ(read[2].item, 0);
    EXPECT_EQ(ReportWizard::loadSort(team, {2003, 2065})[0].item, 2065);
}

// ---- Data page -------------------------------------------------------------------

class ReportWizardColumnTest : public TempDirTest {
protected:
    // The check that no allocator is live must pass before the allocator is made. The season state
    // is opened for 1998, the report file opened and its first record read, and the report is
    // cleared and made a player report.
    void SetUp() override
    {
        TempDirTest::SetUp();
        ASSERT_EQ(MyMemory::global(), nullptr) << "an earlier test left its allocator behind";
        MyMemory::ensureAllocator();
        m_state = makeTracked<SeasonState>(GM_HERE);
        m_state->openForSeason(1998);
        m_reports = makeTracked<ReportFile>(GM_HERE, *m_state);
        ASSERT_EQ(m_reports->openForSeason(1998), 0);
        ASSERT_EQ(m_reports->file().seekAndRead(0), 0);
        m_report = makeTrackedRecord<Report>(GM_HERE, *m_reports);
        m_report->clear();
        m_report->setIntField(Report::kKindField, kPlayerReport);
    }
    // The tracked objects are released in reverse order of creation before the leak check, so any
    // block still live was not handed back. The allocator is destroyed only after that check.
    void TearDown() override
    {
        m_report.reset();
        m_reports.reset();
        m_state.reset();
        EXPECT_TRUE(MyMemory::global()->liveBlocksBySerial().empty()) << "blocks were not handed back";
        MyMemory::destroyAllocator();
        TempDirTest::TearDown();
    }

    Tracked<SeasonState> m_state;
    Tracked<ReportFile> m_reports;
    Tracked<Report> m_report;
};

TEST_F(ReportWizardColumnTest, SixtyFourColumnsAndNoMore)
{
    // The index wraps through the player catalogue, so items repeat if the catalogue has fewer
    // than 64 entries.
    const std::string full = "The maximum of 64 columns has already been added.";
    for (int i = 0; i < 64; ++i) {
        const int item = ReportFile::playerItemAt(i % ReportFile::playerItemCount());
        ASSERT_TRUE(ReportWizard::addColumn(*m_report, item).ok()) << "column " << i + 1;
    }
    EXPECT_EQ(m_report->usedColumns(), 64);
    EXPECT_EQ(m_report->columnAt(0).caption(), "Name") << "columns take their default caption";

    // A byte snapshot of the record shows that a refused add leaves it unchanged.
    const ReportRecord before = m_report->record();
    const RuleResult check = ReportWizard::checkAddColumn(*m_report);
    EXPECT_EQ(check.message, full);
    // A full report is a Failure, not the Notice used on the name page.
    EXPECT_EQ(check.severity, RuleResult::Severity::Failure);
    const RuleResult add = ReportWizard::addColumn(*m_report, 2);
    EXPECT_FALSE(add.ok());
    EXPECT_EQ(add.message, full);
    EXPECT_EQ(std::memcmp(before.bytes, m_report->record().bytes, sizeof before.bytes), 0);

    // Removing any one column makes room again.
    m_report->removeColumn(10);
    EXPECT_TRUE(ReportWizard::checkAddColumn(*m_report).ok());
}

TEST_F(ReportWizardColumnTest, OnlyTheKindsCatalogueIsOffered)
{
    const ReportRecord before = m_report->record();
    // Code 2 is returned for an item outside the kind's catalogue: 2003 is a franchise item, and
    // item 0 is not offered either.
    EXPECT_EQ(ReportWizard::addColumn(*m_report, 2003).code, 2) << "a franchise item in a player report";
    EXPECT_EQ(ReportWizard::addColumn(*m_report, 0).code, 2);
    EXPECT_EQ(std::memcmp(before.bytes, m_report->record().bytes, sizeof before.bytes), 0);

    m_report->setIntField(Report::kKindField, kFranchiseReport);
    EXPECT_TRUE(ReportWizard::addColumn(*m_report, 2003).ok());
    EXPECT_EQ(ReportWizard::addColumn(*m_report, 2).code, 2);
    EXPECT_EQ(m_report->usedColumns(), 1);

    // A report pack has no column catalogue, so any add is refused with the critical message and
    // the column count stays at 1.
    m_report->setIntField(Report::kKindField, kReportPack);
    const RuleResult pack = ReportWizard::addColumn(*m_report, 2003);
    EXPECT_EQ(pack.message, "CRITICAL - Invalid report type.");
    EXPECT_EQ(m_report->usedColumns(), 1);
}

TEST_F(ReportWizardColumnTest, SectionsNeedASelectionAndStopAtTen)
{
    const std::string full = "This report already contains the maximum number of allowed sections.";
    const std::string none =
        "To add a section to the report select one or more data items then press the left facing arrow.";
    // Twenty columns give the sections columns 0 to 19 to cover.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(ReportWizard::addColumn(*m_report, ReportFile::playerItemAt(i)).ok());

    const ReportRecord empty = m_report->record();
    // First and last column -1 mean nothing is selected. The refusal leaves the record unchanged.
    EXPECT_EQ(ReportWizard::addSection(*m_report, -1, -1).message, none);
    EXPECT_EQ(std::memcmp(empty.bytes, m_report->record().bytes, sizeof empty.bytes), 0);

    ASSERT_TRUE(ReportWizard::addSection(*m_report, 2, 4).ok());
    bool found = false;
    // Sections are searched rather than indexed, since the test does not assume where addSection
    // puts the new one.
    for (int i = 0; i < m_report->usedSections(); ++i) {
        const ReportSection& s = m_report->sectionAt(i);
        if (s.firstColumn() == 2) {
            found = true;
            EXPECT_EQ(s.lastColumn(), 4);
            EXPECT_EQ(s.text(), "Needs new header");
        }
    }
    EXPECT_TRUE(found);

    // Single-column sections are added until there are ten; c < 20 also bounds the loop by the
    // columns that exist.
    for (int c = 5; c < 20 && m_report->usedSections() < 10; ++c)
        ASSERT_TRUE(ReportWizard::addSection(*m_report, c, c).ok()) << c;
    ASSERT_EQ(m_report->usedSections(), 10);
    const ReportRecord before = m_report->record();
    const RuleResult eleventh = ReportWizard::addSection(*m_report, 0, 0);
    EXPECT_EQ(eleventh.message, full);
    EXPECT_EQ(eleventh.severity, RuleResult::Severity::Failure);
    // With ten sections, even an empty selection gets the full message, because the count is
    // checked before the selection.
    EXPECT_EQ(ReportWizard::addSection(*m_report, -1, -1).message, full) << "the count is checked first";
    EXPECT_EQ(std::memcmp(before.bytes, m_report->record().bytes, sizeof before.bytes), 0);

    // Captions show a placeholder for empty text. Column ranges are shown from 1, so columns 2 to
    // 4 read "3 - 5" and one column shows a single number.
    EXPECT_EQ(ReportWizard::sectionCaption(""), "< No header text >");
    EXPECT_EQ(ReportWizard::sectionCaption("Passing"), "Passing");
    EXPECT_EQ(ReportWizard::sectionColumns(2, 2), "3");
    EXPECT_EQ(ReportWizard::sectionColumns(2, 4), "3 - 5");
}

} // namespace
