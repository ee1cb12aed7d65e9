// One run of the report wizard on an open league, page by page as the
// dialog drives it: what each page keeps, what Finished and Cancel leave in
// the cache and the report file, and the delete dialog's removal.

#include "LeagueFixture.h"
#include "ReportFixture.h"

#include "league/MapFactory.h"
#include "league/PlayerQuery.h"
#include "league/TeamQuery.h"
#include "reports/Report.h"
#include "reports/ReportFile.h"
#include "reports/ReportWizard.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using W = ReportWizard;

// Fixture for whole wizard runs on the small league, built on SmallLeagueTest, whose registry()
// and reopenLeague() the helpers and tests use to drive the wizard and to read back what it
// stored.
class ReportWizardRunTest : public SmallLeagueTest {
protected:
    static int item(const char* listName)
    {
        // The lookup is by list caption; EXPECT_GT does not stop the test, so a missing caption is
        // still returned (zero or less) and the failure message names it.
        const int number = ReportFile::itemNumber(listName);
        EXPECT_GT(number, 0) << listName;
        return number;
    }

    static std::vector<int> columnsOf(const Report& definition)
    {
        // Collects item ids for columns 0 to usedColumns()-1 in display order, so a definition
        // with no used columns gives an empty vector and tests can compare whole column orders at
        // once.
        std::vector<int> items;
        for (int i = 0; i < definition.usedColumns(); ++i)
            items.push_back(definition.columnAt(i).itemId());
        return items;
    }

    // The record of the named definition as the report file holds it.
    std::vector<std::uint8_t> storedRecord(const std::string& name)
    {
        // The league is reopened first so the lookup sees the definition as the report file holds
        // it. A name that is not found gives an empty vector, which callers reject with
        // ASSERT_FALSE.
        reopenLeague();
        const Report* definition = reports::definitionNamed(name);
        if (!definition)
            return {};
        const ReportRecord& record = definition->record();
        return {record.bytes, record.bytes + ReportRecord::kSize};
    }

    // A new player report of quarterbacks with two columns, finished.
    void makePlayerReport(const std::string& name)
    {
        // Start opens on the new-report introduction with the player type preselected. The first
        // next moves to the name page, the second to the rows page, and the third leaves the rows
        // page at its defaults. A failed ASSERT returns from this helper only, so the caller then
        // fails on its own lookups.
        W wizard(registry(), W::Mode::New);
        ASSERT_TRUE(wizard.start().ok());
        ASSERT_TRUE(wizard.next().ok());
        wizard.setNameText(name);
        wizard.setHeaderText("Passers");
        ASSERT_TRUE(wizard.next().ok());
        ASSERT_TRUE(wizard.next().ok());
        ASSERT_TRUE(wizard.addColumnItem(item("Player Name")).ok());
        ASSERT_TRUE(wizard.addColumnItem(item("Total Points Scored")).ok());
        ASSERT_TRUE(wizard.finish().ok());
    }
};

TEST_F(ReportWizardRunTest, ANewPlayerReportWalksEveryPageAndJoinsItsGroup)
{
    W wizard(registry(), W::Mode::New);
    ASSERT_TRUE(wizard.start().ok());
    // Start lands on the new-report introduction, where Back is disabled and the player type is
    // already chosen.
    EXPECT_EQ(wizard.page(), W::kNewIntroPage);
    EXPECT_FALSE(wizard.backEnabled());
    EXPECT_EQ(wizard.typeChoice(), kPlayerReport);

    // Leaving the introduction starts the definition of the chosen type afresh.
    ASSERT_TRUE(wizard.next().ok());
    EXPECT_EQ(wizard.page(), W::kNamePage);
    // The id is taken as soon as the introduction is left; the file check after finish expects the
    // same id, so finishing keeps the definition started here.
    const int id = wizard.definition()->id();
    EXPECT_TRUE(wizard.backEnabled());
    // Next needs a name and a header; the page stays put.
    const RuleResult missing = wizard.next();
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.message, "The report name, and header, must be entered before you can continue.");
    EXPECT_EQ(wizard.page(), W::kNamePage);
    wizard.setNameText("Quarterbacks");
    wizard.setHeaderText("Top passers");
    // Both fields are filled, but "Quarterbacks" already belongs to a report in the small league,
    // so Next is refused with the duplicate-name message.
    EXPECT_EQ(wizard.next().message, "That report name has already been used.");
    wizard.setNameText("QB/WR");
    // The slash makes the name illegal; the expected text comes from the wizard itself rather than
    // a literal.
    EXPECT_EQ(wizard.next().message, W::illegalNameMessage());
    wizard.setNameText("My Passers");
    ASSERT_TRUE(wizard.next().ok());
    EXPECT_EQ(wizard.page(), W::kPlayerRowsPage);
    EXPECT_EQ(wizard.definition()->name(), "My Passers");

    // Rows are grouped by position, one per individual; the stored rows node reports
    // kPositionField later. The other fields are passed as they stand.
    wizard.setPlayerRows({W::PlayerGroup::Position, W::PlayerSet::Individuals, 0, 0, -1});
    ASSERT_TRUE(wizard.next().ok());
    EXPECT_EQ(wizard.page(), W::kColumnsPage);
    // A player report offers seven column categories; a franchise report offers eight in the next
    // test.
    EXPECT_EQ(wizard.categories().size(), 7u);
    wizard.setCategory(1); // passing
    const std::vector<int> passing = wizard.availableItems();
    ASSERT_FALSE(passing.empty());
    // Every item the passing category offers lies in the range 9 to 23.
    EXPECT_TRUE(std::all_of(passing.begin(), passing.end(), [](int i) { return i >= 9 && i <= 23; }));
    ASSERT_TRUE(wizard.addColumnItem(item("Player Name")).ok());
    ASSERT_TRUE(wizard.addColumnItem(item("Total Points Scored")).ok());
    ASSERT_TRUE(wizard.addColumnItem(passing.front()).ok());
    // Columns are Player Name, Total Points Scored, then the passing item; moving index 2 up
    // returns its new index 1. The order becomes Player Name, passing item, Total Points Scored,
    // as the stored file shows.
    EXPECT_EQ(wizard.moveColumnUpAt(2), 1);
    wizard.setTotals(true);
    ASSERT_TRUE(wizard.next().ok());
    EXPECT_EQ(wizard.page(), W::kHeaderIntroPage);
    // The totals choice is already in the definition once the columns page is left.
    EXPECT_TRUE(wizard.definition()->totalsRow());

    ASSERT_TRUE(wizard.next().ok());
    EXPECT_EQ(wizard.page(), W::kHeaderPage);
    // Sections cover the columns in runs: the first column gets one without text.
    const RuleResult added = wizard.addSectionOver(1, 2);
    ASSERT_TRUE(added.ok());
    EXPECT_EQ(added.id, 1);
    // The call with -1 returns 1, the id addSectionOver gave, and entry 1 then carries the text.
    EXPECT_EQ(wizard.setSectionText(-1, "Passing and points"), 1);
    // A column caption is separate from section text: entry 0 keeps the no-header caption while
    // the stored column 0 reads "Passer".
    wizard.setColumnCaption(0, "Passer");
    ASSERT_EQ(wizard.sectionEntries().size(), 2u);
    EXPECT_EQ(wizard.sectionEntries()[0].caption, W::kNoHeaderText);
    // Column runs are shown one-based, so zero-based columns 1 and 2 appear as "2 - 3".
    EXPECT_EQ(wizard.sectionEntries()[0].columns, "1");
    EXPECT_EQ(wizard.sectionEntries()[1].caption, "Passing and points");
    EXPECT_EQ(wizard.sectionEntries()[1].columns, "2 - 3");

    ASSERT_TRUE(wizard.next().ok());
    EXPECT_EQ(wizard.page(), W::kSortPage);
    EXPECT_EQ(wizard.sortChoices().size(), 4u);
    // Levels 0 and 2 are set and level 1 is left empty; the stored node then holds points at 0 and
    // name at 1, with 0 after it, so the empty level is closed up when saved.
    wizard.setSortItem(0, item("Total Points Scored"));
    wizard.setSortItem(2, item("Player Name"));
    EXPECT_TRUE(wizard.sortLevels()[0].descending);
    EXPECT_FALSE(wizard.sortLevels()[2].descending);
    ASSERT_TRUE(wizard.next().ok());
    EXPECT_EQ(wizard.page(), W::kFinishedPage);
    // On the last page Next is disabled and Finish takes the focus. The group stays 0 until finish
    // reports the report's type.
    EXPECT_FALSE(wizard.nextEnabled());
    EXPECT_TRUE(wizard.focusFinish());
    EXPECT_EQ(wizard.groupOut(), 0);

    ASSERT_TRUE(wizard.finish().ok());
    EXPECT_EQ(wizard.groupOut(), kPlayerReport);

    // What a later run finds in the file.
    reopenLeague();
    const Report* made = reports::definitionNamed("My Passers");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->id(), id);
    EXPECT_EQ(made->header(), "Top passers");
    EXPECT_EQ(columnsOf(*made), (std::vector<int>{item("Player Name"), passing.front(), item("Total Points Scored")}));
    EXPECT_EQ(made->columnAt(0).caption(), "Passer");
    EXPECT_EQ(made->playerRowsNode().fieldId(), W::kPositionField);
    EXPECT_EQ(made->playerRowsNode().sortField(0), item("Total Points Scored"));
    EXPECT_EQ(made->playerRowsNode().sortField(1), item("Player Name"));
    EXPECT_EQ(made->playerRowsNode().sortField(2), 0);
    // A definition made by the wizard is editable, shown in the tree and deletable, unlike the
    // program's Overview definitions, which deleteReport refuses.
    EXPECT_TRUE(made->editable() && made->inTree() && made->deletable());

    // Its page is generated like any other definition's, for a week and the season.
    for (const auto& [first, last] : {std::pair{0, 0}, std::pair{0, 16}}) {
        int result = -1;
        const std::string page = reports::generatedPage("My Passers", first, last, result);
        EXPECT_EQ(result, 0);
        EXPECT_NE(page.find("Passing and points"), std::string::npos);
        EXPECT_NE(page.find("Passer"), std::string::npos);
    }
}

TEST_F(ReportWizardRunTest, ChangingTheTypeOnTheIntroductionStartsAfresh)
{
    W wizard(registry(), W::Mode::New);
    ASSERT_TRUE(wizard.start().ok());
    ASSERT_TRUE(wizard.next().ok());
    wizard.setNameText("Kept");
    wizard.setHeaderText("No");
    ASSERT_TRUE(wizard.next().ok());
    const int firstId = wizard.definition()->id();
    // Back from the rows page returns to the name page, and Back again to the introduction, where
    // Back is disabled once more.
    ASSERT_TRUE(wizard.back().ok()); // rows -> name
    ASSERT_TRUE(wizard.back().ok()); // name -> introduction
    EXPECT_EQ(wizard.page(), W::kNewIntroPage);
    EXPECT_FALSE(wizard.backEnabled());

    wizard.setTypeChoice(kFranchiseReport);
    ASSERT_TRUE(wizard.next().ok());
    EXPECT_EQ(wizard.reportType(), kFranchiseReport);
    // Changing the type and leaving the introduction makes a new definition with a new id, and the
    // name typed earlier is cleared.
    EXPECT_NE(wizard.definition()->id(), firstId);
    EXPECT_EQ(wizard.nameText(), "");
    wizard.setNameText("By division");
    wizard.setHeaderText("Franchises");
    ASSERT_TRUE(wizard.next().ok());
    EXPECT_EQ(wizard.page(), W::kTeamRowsPage);
    EXPECT_EQ(wizard.categories().size(), 8u);
}

TEST_F(ReportWizardRunTest, CancelDropsANewDefinition)
{
    // The cache size is taken before the wizard starts so cancel can be checked against it.
    const std::size_t before = registry().cache().reports()->size();
    W wizard(registry(), W::Mode::New);
    ASSERT_TRUE(wizard.start().ok());
    ASSERT_TRUE(wizard.next().ok());
    wizard.setNameText("Never");
    wizard.setHeaderText("Made");
    // Leaving the name page means a definition already exists in the cache. Cancel must take it
    // out there, and reopening shows it never reached the file.
    ASSERT_TRUE(wizard.next().ok());
    ASSERT_TRUE(wizard.cancel().ok());
    EXPECT_EQ(wizard.groupOut(), 0);
    EXPECT_EQ(registry().cache().reports()->size(), before);
    reopenLeague();
    EXPECT_EQ(reports::definitionNamed("Never"), nullptr);
}

TEST_F(ReportWizardRunTest, EditingAnAreaLeavesByBackOrFinished)
{
    makePlayerReport("Mine");
    W wizard(registry(), W::Mode::Edit);
    ASSERT_TRUE(wizard.start().ok());
    EXPECT_EQ(wizard.page(), W::kEditIntroPage);
    // The edit list is kept sorted by name without regard to case, so "mine" and "Mine" compare
    // equal.
    const auto& list = wizard.editList();
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](const W::Entry& a, const W::Entry& b) {
        return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                            [](char x, char y) { return std::tolower(x) < std::tolower(y); });
    }));
    const auto mine = std::find_if(list.begin(), list.end(), [](const W::Entry& e) { return e.name == "Mine"; });
    ASSERT_NE(mine, list.end());
    EXPECT_EQ(mine->image, 0);
    // The list index comes from the iterator's distance to the list's start.
    ASSERT_TRUE(wizard.selectEdit(int(mine - list.begin())).ok());

    // The name area: Back with another report's name stays; unchanged, it returns.
    wizard.setArea(1);
    ASSERT_TRUE(wizard.next().ok());
    EXPECT_EQ(wizard.page(), W::kNamePage);
    // While an area is edited, Next is hidden and Back takes its place as the way out of the page.
    EXPECT_FALSE(wizard.nextVisible());
    EXPECT_TRUE(wizard.backInNextPlace());
    wizard.setNameText("Quarterbacks");
    // Back checks the name before leaving; the wording in edit mode differs from the new-report
    // check on the name page.
    EXPECT_EQ(wizard.back().message, "That report name is already assigned to an existing report.");
    EXPECT_EQ(wizard.page(), W::kNamePage);
    wizard.setNameText("Mine");
    // Restoring the report's own name is accepted, and Back returns to the edit introduction.
    ASSERT_TRUE(wizard.back().ok());
    EXPECT_EQ(wizard.page(), W::kEditIntroPage);
    EXPECT_TRUE(wizard.nextVisible());
    EXPECT_FALSE(wizard.backEnabled());

    // Renamed and finished: the cache finds it under its new name at once.
    ASSERT_TRUE(wizard.next().ok());
    wizard.setNameText("Mine, renamed");
    ASSERT_TRUE(wizard.finish().ok());
    EXPECT_EQ(wizard.groupOut(), kPlayerReport);
    // Both the lookup and the cache's by-name index show the new name before any reopen, and the
    // old name is gone from each.
    EXPECT_NE(reports::definitionNamed("Mine, renamed"), nullptr);
    EXPECT_EQ(reports::definitionNamed("Mine"), nullptr);
    EXPECT_EQ(registry().cache().reportsByName()->count("Mine, renamed"), 1u);
    EXPECT_EQ(registry().cache().reportsByName()->count("Mine"), 0u);
    reopenLeague();
    EXPECT_NE(reports::definitionNamed("Mine, renamed"), nullptr);
}

TEST_F(ReportWizardRunTest, CancelInEditModeRestoresTheStoredDefinition)
{
    makePlayerReport("Mine");
    // The record is taken from a reopened league before the wizard starts, so it is the stored
    // state that cancel must bring back.
    const std::vector<std::uint8_t> stored = storedRecord("Mine");
    ASSERT_FALSE(stored.empty());

    W wizard(registry(), W::Mode::Edit);
    ASSERT_TRUE(wizard.start().ok());
    const auto& list = wizard.editList();
    const auto mine = std::find_if(list.begin(), list.end(), [](const W::Entry& e) { return e.name == "Mine"; });
    ASSERT_TRUE(wizard.selectEdit(int(mine - list.begin())).ok());
    // Area 3 goes to the columns page.
    wizard.setArea(3);
    ASSERT_TRUE(wizard.next().ok());
    EXPECT_EQ(wizard.page(), W::kColumnsPage);
    // Moving Player Name down gives Total Points Scored, Player Name. Removing index 0 leaves
    // Player Name alone, and that call returns 0.
    EXPECT_EQ(wizard.moveColumnDownAt(0), 1);
    EXPECT_EQ(wizard.removeColumnAt(0), 0);
    wizard.setTotals(true);
    ASSERT_TRUE(wizard.cancel().ok());
    EXPECT_EQ(wizard.groupOut(), 0);

    // The cached definition is compared first without a reopen, then the file through
    // storedRecord. Cancel must undo the column and totals changes in both.
    const Report* mineNow = reports::definitionNamed("Mine");
    ASSERT_NE(mineNow, nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(mineNow->record().bytes, mineNow->record().bytes + ReportRecord::kSize),
              stored);
    EXPECT_EQ(storedRecord("Mine"), stored);
}

TEST_F(ReportWizardRunTest, OverviewDefinitionsOfferOnlyTheirAreas)
{
    W wizard(registry(), W::Mode::Edit);
    ASSERT_TRUE(wizard.start().ok());
    const auto& list = wizard.editList();
    const auto overview =
        std::find_if(list.begin(), list.end(), [](const W::Entry& e) { return e.name == "Overview: Player"; });
    ASSERT_NE(overview, list.end());
    // Area 2 is chosen before an overview is selected. Selecting it disables areas 1 and 2 and
    // moves the choice to 3, and later requests for area 1 are ignored.
    wizard.setArea(2);
    ASSERT_TRUE(wizard.selectEdit(int(overview - list.begin())).ok());
    EXPECT_FALSE(wizard.areaButton(1).enabled);
    EXPECT_FALSE(wizard.areaButton(2).enabled);
    EXPECT_EQ(wizard.area(), 3);
    wizard.setArea(1);
    EXPECT_EQ(wizard.area(), 3);
    EXPECT_EQ(wizard.areaButton(3).caption, "Player Data");

    // The sort page has nothing to show for an overview.
    wizard.setArea(5);
    // For an overview, Next still moves to the sort page, but it returns the invalid-type message.
    const RuleResult sort = wizard.next();
    EXPECT_EQ(sort.message, "CRITICAL - Invalid report type");
    EXPECT_EQ(wizard.page(), W::kSortPage);
    ASSERT_TRUE(wizard.cancel().ok());
}

TEST_F(ReportWizardRunTest, APackKeepsItsMembersInTheirOrder)
{
    W wizard(registry(), W::Mode::New);
    ASSERT_TRUE(wizard.start().ok());
    // A pack is made from the same introduction by choosing its type before Next; after the name
    // page it shows the pack page rather than a rows page.
    wizard.setTypeChoice(kReportPack);
    ASSERT_TRUE(wizard.next().ok());
    wizard.setNameText("Weekly pack");
    wizard.setHeaderText("Every week");
    ASSERT_TRUE(wizard.next().ok());
    EXPECT_EQ(wizard.page(), W::kPackPage);
    EXPECT_TRUE(wizard.packSelected().empty());
    const std::vector<W::Entry> available = wizard.packAvailable();
    ASSERT_GE(available.size(), 3u);
    // Each add returns the entry's index in the selected list. Entry 2 goes in at 0 and entry 0 at
    // 1. Moving index 1 up gives entry 0, entry 2, while moving past either end returns -1 and
    // changes nothing.
    EXPECT_EQ(wizard.packAdd(2), 0);
    EXPECT_EQ(wizard.packAdd(0), 1);
    EXPECT_EQ(wizard.packUp(1), 0);
    EXPECT_EQ(wizard.packUp(0), -1);
    EXPECT_EQ(wizard.packDown(1), -1);
    // Selected entries leave the available list, so two fewer remain.
    EXPECT_EQ(wizard.packAvailable().size(), available.size() - 2);
    // Removed, an entry goes back to its place in caption order.
    EXPECT_EQ(wizard.packRemove(0), 0);
    // Removing index 0 takes entry 0 out and puts it back at the head of the available list.
    // Adding index 0 then appends it after entry 2, the order the file keeps.
    EXPECT_EQ(wizard.packAdd(0), 1);
    ASSERT_TRUE(wizard.next().ok());
    EXPECT_EQ(wizard.page(), W::kFinishedPage);
    ASSERT_TRUE(wizard.finish().ok());
    EXPECT_EQ(wizard.groupOut(), kReportPack);

    reopenLeague();
    const Report* pack = reports::definitionNamed("Weekly pack");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->kind(), kReportPack);
    // Pack members are stored as values of the rows node, in selected order, and a -1 value
    // follows the last one.
    EXPECT_EQ(pack->playerRowsNode().value(0), available[2].id);
    EXPECT_EQ(pack->playerRowsNode().value(1), available[0].id);
    EXPECT_EQ(pack->playerRowsNode().value(2), -1);
}

TEST_F(ReportWizardRunTest, TheColumnLimitDisablesAddingAndRefusesTheNext)
{
    W wizard(registry(), W::Mode::New);
    ASSERT_TRUE(wizard.start().ok());
    ASSERT_TRUE(wizard.next().ok());
    wizard.setNameText("Wide");
    wizard.setHeaderText("Wide");
    ASSERT_TRUE(wizard.next().ok());
    ASSERT_TRUE(wizard.next().ok());
    std::vector<int> items;
    // Items from every category are gathered; the same item may appear in more than one.
    for (int c = 0; c < int(wizard.categories().size()); ++c) {
        wizard.setCategory(c);
        for (int i : wizard.availableItems())
            items.push_back(i);
    }
    // An item may be shown twice; the limit counts columns.
    ASSERT_FALSE(items.empty());
    for (int i = 0; i < W::kMaxColumns; ++i) {
        EXPECT_TRUE(wizard.addEnabled());
        // The items are reused in turn (index modulo count) so exactly kMaxColumns columns are
        // added, however few distinct items there are.
        ASSERT_TRUE(wizard.addColumnItem(items[std::size_t(i) % items.size()]).ok());
    }
    EXPECT_FALSE(wizard.addEnabled());
    EXPECT_EQ(wizard.addColumnItem(items[0]).message, "The maximum of 64 columns has already been added.");
    // Removing the last column, index 63, returns 62, the index of the new last column, and adding
    // is allowed again.
    EXPECT_EQ(wizard.removeColumnAt(63), 62);
    EXPECT_TRUE(wizard.addEnabled());
    ASSERT_TRUE(wizard.cancel().ok());
}

TEST_F(ReportWizardRunTest, DeletingRemovesTheDefinitionAndNamesItsGroup)
{
    makePlayerReport("Gone soon");
    int group = 0;
    // On success the group argument is set to the deleted report's type.
    ASSERT_TRUE(W::deleteReport(registry(), "Gone soon", group).ok());
    EXPECT_EQ(group, kPlayerReport);
    EXPECT_EQ(reports::definitionNamed("Gone soon"), nullptr);
    reopenLeague();
    EXPECT_EQ(reports::definitionNamed("Gone soon"), nullptr);

    // The program's own definitions and unknown names stay; the group stays 0.
    for (const char* name : {"Overview: Player", "No such report"}) {
        int untouched = 0;
        // The program's own definition and an unknown name are both refused, and the group
        // argument keeps its 0.
        EXPECT_FALSE(W::deleteReport(registry(), name, untouched).ok()) << name;
        EXPECT_EQ(untouched, 0);
    }
    EXPECT_NE(reports::definitionNamed("Overview: Player"), nullptr);
    // A list filtered on the deletable field leaves out the program's own definitions.
    const std::vector<W::Entry> deletable = W::reportList(registry().cache(), Report::kDeletableField);
    EXPECT_TRUE(std::none_of(deletable.begin(), deletable.end(),
                             [](const W::Entry& e) { return e.name == "Overview: Player"; }));
}

TEST_F(ReportWizardRunTest, TheHeaderPreviewWritesTheTitleBlockAndHeaderRows)
{
    makePlayerReport("Previewed");
    Report* definition = reports::definitionNamed("Previewed");
    ASSERT_NE(definition, nullptr);
    ASSERT_TRUE(W::writeHeaderPreview(registry(), *definition, "preview.htm").ok());
    const std::string page = readFileText("preview.htm");
    EXPECT_NE(page.find("Previewed"), std::string::npos);
    // makePlayerReport sets no captions, so column 1 carries the one it was given by default, and
    // the preview must contain it.
    const std::string caption = definition->columnAt(1).caption();
    ASSERT_FALSE(caption.empty());
    EXPECT_NE(page.find(caption), std::string::npos);
    // A folder that cannot be made: a file stands in its place.
    writeFileBytes("blocker", {});
    EXPECT_EQ(W::writeHeaderPreview(registry(), *definition, "blocker/preview.htm").message,
              "Could not create scratch report.");
}

} // namespace
