// Report definitions in the record cache: loading REPORTS.DB, lookups by id
// and by name, adding and removing definitions, and the season opening that
// loads them.

#include "LeagueFixture.h"

#include "records/DBFile.h"
#include "league/MapFactory.h"
#include "records/MyMemory.h"
#include "reports/Report.h"
#include "reports/ReportFile.h"
#include "reports/ReportQuery.h"
#include "records/SeasonState.h"
#include "records/Singleton.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using league::kYear;
// The number of definitions in the stock file; the list sizes, the name index size and the file's
// record count are all checked against it, and the expected file size grows by one fixed block for
// each of them.
constexpr int kStockCount = 31;

// Returns the names in the list's own order; a null list gives an empty vector, so a lookup that
// found nothing compares equal to an empty expected list.
std::vector<std::string> namesOf(const RptList* list)
{
    std::vector<std::string> names;
    if (list)
        for (const Report* r : *list)
            names.push_back(r->name());
    return names;
}

// Keeps the list's order and any repeats, so the tests below can check sort order and uniqueness
// of ids on the result.
std::vector<int> idsOf(const RptList* list)
{
    std::vector<int> ids;
    if (list)
        for (const Report* r : *list)
            ids.push_back(r->id());
    return ids;
}

// The registry in a fresh folder with the stock definitions loaded; its
// teardown must leave a clean leak log, so every definition the cache took,
// and every one it gave back, is released.
class ReportQueryTest : public LeagueFolderTest {
protected:
    // Returns early when the base setup failed fatally, so that loading is never tried in a folder
    // that was not prepared; the load for kYear makes the stock file when none exists and fills
    // the cache from it.
    void SetUp() override
    {
        LeagueFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(query().loadSeason(kYear), 0);
    }

    static MapFactory& cache() { return registry().cache(); }
    static ReportQuery& query() { return registry().reportQuery(); }

    // Clears the held nodes first, so only the given node takes part in the run; the returned list
    // is null when nothing matched, and is released when the Tracked holder goes out of scope.
    static Tracked<RptList> runNode(const ReportQueryNode& node)
    {
        query().clearNodes();
        EXPECT_EQ(query().addNode(&node), 0);
        return query().run();
    }

    // With two definitions under one name this returns the one held first, as the duplicate-name
    // test shows.
    static Report* byName(const std::string& name)
    {
        return query().findFirstByText(Report::kNameField, name);
    }

    // A new player report with the next free id, not yet in the cache.
    static Tracked<Report> newDefinition(const std::string& name)
    {
        // The id is read from the season's next-report-id counter, so it is the lowest free one;
        // clear() runs first so no field keeps a value from before, and both name and header are
        // set to the given text.
        Tracked<Report> report = makeTrackedRecord<Report>(GM_HERE, registry().reportFile());
        report->clear();
        report->setIntField(Report::kIdField, registry().seasonState().value(SeasonState::kNextReportIdCode));
        report->setIntField(Report::kKindField, kPlayerReport);
        report->setTextField(Report::kNameField, name);
        report->setTextField(Report::kHeaderField, name);
        return report;
    }

    // What a later run of the program would load.
    static void reload() { ASSERT_EQ(cache().loadReports(kYear), 0); }
};

// An ASSERT inside the void helper reload() only ends the helper, so the checks after a reload
// still run if it fails.
TEST_F(ReportQueryTest, TheStockFileIsMadeAndLoadedInIdOrder)
{
    ASSERT_NE(cache().reports(), nullptr);
    EXPECT_EQ(cache().reports()->size(), std::size_t(kStockCount));
    // The file holds a fixed leading part plus one equal-sized block for each definition, so this
    // size also confirms that exactly kStockCount records were written.
    EXPECT_EQ(readFileBytes(ReportFile::kFileName).size(), 2136u + kStockCount * 9396u);

    const std::vector<int> loadOrder = idsOf(cache().reports());
    EXPECT_TRUE(std::is_sorted(loadOrder.begin(), loadOrder.end()));
    // On a sorted list adjacent_find only finds equal neighbours, so reaching end() means no id
    // repeats.
    EXPECT_EQ(std::adjacent_find(loadOrder.begin(), loadOrder.end()), loadOrder.end()) << "ids are unique";

    // Without a node every definition comes in id order; the name index holds
    // every one of them as well.
    const Tracked<RptList> all = query().allRecords();
    EXPECT_EQ(idsOf(all.get()), loadOrder);
    const std::vector<std::string> names = namesOf(all.get());
    ASSERT_EQ(names.size(), std::size_t(kStockCount));
    EXPECT_EQ(names.front(), "Quarterbacks");
    EXPECT_EQ(names[4], "Overview: Player");
    EXPECT_EQ(names.back(), "Top Undrafted Players");
    // The name index holds as many entries as the list, so no definition is missing from it.
    EXPECT_EQ(cache().reportsByName()->size(), std::size_t(kStockCount));

    // A second load reads the same file again; nothing is added to it.
    reload();
    // Reloading replaces the cache's contents in the same order, and the file's record count stays
    // at kStockCount, so a load never appends.
    EXPECT_EQ(idsOf(cache().reports()), loadOrder);
    EXPECT_EQ(registry().reportFile().file().count(), kStockCount);
}

TEST_F(ReportQueryTest, LookupsByIdAndByName)
{
    const Report* defense = byName("Defense");
    ASSERT_NE(defense, nullptr);
    EXPECT_EQ(defense->kind(), kPlayerReport);
    // The Defense id is the target of every id case below, and of the stray value that is never
    // read.
    const int defenseId = defense->id();

    // field picks the index: an id lookup reads value slot 0, a name lookup reads the text;
    // expected lists the names found, in order.
    struct Case {
        int field;
        const char* text;
        int value;
        std::vector<std::string> expected; // empty: none
    };
    // Read from the cases: an id lookup ignores the text, an id that is held by nobody finds
    // nothing, a name lookup matches only the exact text (case and trailing space count), field 0
    // behaves as a name lookup, and the kind and header fields find nothing.
    const Case cases[] = {
        {Report::kIdField, "", defenseId, {"Defense"}},
        {Report::kIdField, "Quarterbacks", defenseId, {"Defense"}},
        {Report::kIdField, "", 9999, {}},
        {Report::kIdField, "", -1, {}},
        {Report::kNameField, "Special Teams", -1, {"Special Teams"}},
        {Report::kNameField, "special teams", -1, {}},
        {Report::kNameField, "Special Teams ", -1, {}},
        {Report::kNameField, "", defenseId, {}},
        // No field asks for the name.
        {0, "Overview: NFL", -1, {"Overview: NFL"}},
        {0, "", defenseId, {}},
        // Neither the kind nor the header is a lookup.
        {Report::kKindField, "", kPlayerReport, {}},
        {Report::kHeaderField, "Statistics for all Defenses", -1, {}},
    };
    // Counts taken before the loop; each found list is released at the end of its iteration, so
    // matching counts afterwards show that no list or map outlives its lookup.
    const int listsBefore = liveBlocksOf(MemKind::RptList);
    const int mapsBefore = liveBlocksOf(MemKind::RptIntMap);
    for (const Case& c : cases) {
        ReportQueryNode node;
        ReportQuery::initNode(node);
        node.setFieldId(c.field);
        node.setMatchText(c.text);
        node.setValue(0, c.value);
        node.setValue(1, defenseId + 1); // never read
        const Tracked<RptList> found = runNode(node);
        // The list is null exactly when nothing is expected, rather than an empty list being
        // returned.
        EXPECT_EQ(found == nullptr, c.expected.empty()) << c.field << " '" << c.text << "'";
        EXPECT_EQ(namesOf(found.get()), c.expected) << c.field << " '" << c.text << "'";
    }
    EXPECT_EQ(liveBlocksOf(MemKind::RptList), listsBefore) << "a lookup that finds nothing leaves no list";
    EXPECT_EQ(liveBlocksOf(MemKind::RptIntMap), mapsBefore) << "no lookup keeps its map";

    // Only the first held node takes part.
    ReportQueryNode first;
    ReportQuery::initNode(first);
    first.setFieldId(Report::kNameField);
    first.setMatchText("Defense");
    // A copy of the first node with only the text changed, so the two differ only in what they
    // would find.
    ReportQueryNode second = first;
    second.setMatchText("Quarterbacks");
    query().clearNodes();
    ASSERT_EQ(query().addNode(&first), 0);
    ASSERT_EQ(query().addNode(&second), 0);
    EXPECT_EQ(namesOf(query().run().get()), std::vector<std::string>{"Defense"});

    // The pointer is the one held by the cache, so finds return the cached definition itself.
    EXPECT_EQ(query().findFirstByNumber(Report::kIdField, defenseId), defense);
    // Two nodes were held before, so the find drops them and holds just its own.
    EXPECT_EQ(query().nodeCount(), 1) << "a find keeps its node";
    EXPECT_EQ(query().findFirstByNumber(Report::kIdField, 9999), nullptr);
    // Field 0 with text is a name lookup here as in the cases above.
    EXPECT_EQ(query().findFirstByText(0, "Defense"), defense);
    EXPECT_EQ(byName("No Such Report"), nullptr);
}

TEST_F(ReportQueryTest, TwoDefinitionsWithOneNameAreBothHeldAndTheFirstIsFound)
{
    Report* stock = byName("Defense");
    ASSERT_NE(stock, nullptr);
    Tracked<Report> copy = newDefinition("Defense");
    Report* added = copy.get();
    const int addedId = added->id();
    // addReport takes ownership on success and empties the caller's holder.
    ASSERT_EQ(cache().addReport(copy), 0);
    EXPECT_EQ(copy.get(), nullptr) << "the cache took the definition";

    EXPECT_EQ(byName("Defense"), stock);
    EXPECT_EQ(query().findFirstByNumber(Report::kIdField, addedId), added);
    ReportQueryNode node;
    ReportQuery::initNode(node);
    // initNode leaves no field set, which acts as a name lookup, so both definitions named Defense
    // come back, the stock one first.
    node.setMatchText("Defense");
    EXPECT_EQ(idsOf(runNode(node).get()), (std::vector<int>{stock->id(), addedId}));

    // Loaded from the file, both are held under the name in file order.
    reload();
    // The stock definition is looked up again after the reload rather than reusing the earlier
    // pointer.
    stock = byName("Defense");
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(idsOf(runNode(node).get()), (std::vector<int>{stock->id(), addedId}));
}

TEST_F(ReportQueryTest, AddAndRemoveKeepTheIndicesAndTheFileInStep)
{
    Tracked<Report> fresh = newDefinition("My Receivers");
    Report* added = fresh.get();
    const int id = added->id();
    // The counter's id is not yet held, so the add cannot clash with a stock id.
    EXPECT_EQ(query().findFirstByNumber(Report::kIdField, id), nullptr) << "the id was free";
    ASSERT_EQ(cache().addReport(fresh), 0);
    // The new definition goes to the end of the list, and with the highest id it is also last in
    // id order.
    EXPECT_EQ(cache().reports()->back(), added);
    EXPECT_EQ(cache().reports()->size(), std::size_t(kStockCount + 1));
    EXPECT_EQ(byName("My Receivers"), added);
    EXPECT_EQ(query().findFirstByNumber(Report::kIdField, id), added);
    EXPECT_EQ(idsOf(query().allRecords().get()).back(), id) << "the highest id comes last";
    // The add also writes a record to REPORTS.DB, one past the stock count.
    EXPECT_EQ(registry().reportFile().file().count(), kStockCount + 1);

    Tracked<Report> removed;
    // On success the definition leaves the list, the name index and the id index, and is handed
    // back through the out parameter.
    EXPECT_EQ(cache().removeReport(added, removed), 0);
    EXPECT_EQ(removed.get(), added) << "handed back for the caller to release";
    EXPECT_EQ(cache().reports()->size(), std::size_t(kStockCount));
    EXPECT_EQ(byName("My Receivers"), nullptr);
    EXPECT_EQ(query().findFirstByNumber(Report::kIdField, id), nullptr);
    EXPECT_EQ(cache().reportsByName()->size(), std::size_t(kStockCount));
    EXPECT_EQ(cache().reportIndex(Report::kIdField)->size(), std::size_t(kStockCount));
    // Releasing the handed-back definition here keeps the teardown's leak log clean.
    removed.reset();

    // A stock definition goes the same way, and the file keeps the rest.
    Report* quarterbacks = byName("Quarterbacks");
    ASSERT_NE(quarterbacks, nullptr);
    // Removing a stock definition deletes its record too, so after the reload kStockCount - 1
    // remain and the neighbouring Running Backs is still there.
    EXPECT_EQ(cache().removeReport(quarterbacks, removed), 0);
    removed.reset();
    reload();
    EXPECT_EQ(cache().reports()->size(), std::size_t(kStockCount - 1));
    EXPECT_EQ(byName("Quarterbacks"), nullptr);
    EXPECT_EQ(byName("My Receivers"), nullptr);
    EXPECT_NE(byName("Running Backs"), nullptr);
}

TEST_F(ReportQueryTest, RemovingADefinitionTheCacheDoesNotHoldStillRemovesItsRecord)
{
    // insert() writes the record straight to the file without giving it to the cache.
    Tracked<Report> stray = newDefinition("Stray");
    ASSERT_EQ(stray->insert(), 0);
    ASSERT_EQ(registry().reportFile().file().count(), kStockCount + 1);

    Tracked<Report> removed;
    // The cache reports it does not hold the definition, yet the file loses its record (the count
    // goes back to kStockCount); ownership stays with stray, which releases it at scope end.
    EXPECT_EQ(cache().removeReport(stray.get(), removed), MapFactory::kNotInCache);
    EXPECT_EQ(removed.get(), nullptr) << "the caller still owns it";
    EXPECT_EQ(registry().reportFile().file().count(), kStockCount);
    EXPECT_EQ(cache().reports()->size(), std::size_t(kStockCount));
}

TEST_F(ReportQueryTest, AnAddBeforeTheDefinitionsAreLoadedWritesNothing)
{
    // After clearReports both the list and allRecords are null, as before any load.
    cache().clearReports();
    EXPECT_EQ(cache().reports(), nullptr);
    EXPECT_EQ(query().allRecords().get(), nullptr);
    Tracked<Report> fresh = newDefinition("Early");
    // With nothing loaded the add is refused with kCannotOpen, no record is written, and the
    // caller's holder is left untouched.
    EXPECT_EQ(cache().addReport(fresh), MapFactory::kCannotOpen);
    EXPECT_NE(fresh.get(), nullptr) << "the caller keeps it";
    EXPECT_EQ(registry().reportFile().file().count(), kStockCount);
}

TEST_F(ReportQueryTest, ANewSeasonsReportIdsSkipThoseTheDefinitionsHold)
{
    // The definitions are shared by every season, the id counter is the
    // season's: a season opened for the first time starts it afresh.
    SeasonState& state = registry().seasonState();
    // A season other than kYear, opened for the first time, so its counter is set afresh against
    // the shared definitions.
    state.openForSeason(1997);
    const RptIntMap* byId = cache().reportIndex(Report::kIdField);
    const int next = state.value(SeasonState::kNextReportIdCode);
    EXPECT_EQ(byId->count(next), 0u);
    // The expected value is the lowest id from 2 upwards that the id index does not hold; for
    // example, with 2, 3 and 4 held and 5 free, the loop stops at 5.
    int expected = 2;
    while (byId->count(expected) > 0)
        ++expected;
    EXPECT_EQ(next, expected);
}

// --- Opening a season ---------------------------------------------------------

using ReportOpeningTest = LeagueTest;

TEST_F(ReportOpeningTest, OpeningASeasonLoadsTheDefinitionsAfterTheDivisions)
{
    // No report file at the start, so the opening has to make it.
    ASSERT_FALSE(std::filesystem::exists(ReportFile::kFileName));
    Singleton& r = registry();
    r.preferences().load();
    std::vector<std::string> statuses;
    // The callback collects each status line in order, which shows the report database is loaded
    // after the division database.
    const SeasonOpenResult opened =
        openThisSeason(r, league::kYear, [&statuses](const std::string& s) { statuses.push_back(s); });
    ASSERT_TRUE(opened.opened) << (opened.messages.empty() ? "" : opened.messages.front());
    EXPECT_EQ(statuses,
              (std::vector<std::string>{"Loading Player Database...", "Loading Team Database...",
                                        "Loading Division Database...", "Loading Report Database..."}));
    EXPECT_TRUE(opened.load.reportsLoaded);
    EXPECT_EQ(opened.load.reportCount, kStockCount);
    EXPECT_TRUE(std::filesystem::exists(ReportFile::kFileName));
    ASSERT_NE(r.reportQuery().findFirstByText(Report::kNameField, "Your Schedule"), nullptr);

    // The next run finds the file and loads the same definitions.
    const std::vector<std::uint8_t> made = readFileBytes(ReportFile::kFileName);
    reopenLeague();
    EXPECT_EQ(m_load.reportCount, kStockCount);
    EXPECT_EQ(readFileBytes(ReportFile::kFileName), made);
}

TEST_F(ReportOpeningTest, ADefinitionsFileThatCannotBeOpenedFailsTheOpening)
{
    // Each case names the files replaced by folders and the messages the failed opening must
    // return in order.
    const struct {
        std::vector<const char*> blocked;
        std::vector<std::string> messages;
    } cases[] = {
        {{"REPORTS.DB"},
         {"ERROR - Could not open the report database", "Open Failure: Report database unavailable."}},
        // Only the first open failure is told.
        {{"REPORTS.DB", "DIV_98.DB"},
         {"ERROR - Could not open the division database", "ERROR - Could not open the report database",
          "Open Failure: Division database unavailable."}},
    };
    for (const auto& c : cases) {
        // The count of blocked names tells the two cases apart in failure output.
        SCOPED_TRACE(c.blocked.size());
        // A folder in the file's place can be neither opened nor made.
        for (const char* name : c.blocked) {
            // Any file already there is removed first so the folder can be created in its place.
            std::filesystem::remove(name);
            std::filesystem::create_directory(name);
        }
        Singleton& r = registry();
        r.preferences().load();
        const SeasonOpenResult opened = openThisSeason(r, league::kYear);
        EXPECT_FALSE(opened.opened);
        EXPECT_EQ(opened.messages, c.messages);
        // A failed opening leaves no definitions loaded and a null report list.
        EXPECT_FALSE(opened.load.reportsLoaded);
        EXPECT_EQ(opened.load.reportCount, 0);
        EXPECT_EQ(r.cache().reports(), nullptr);
        // The league is closed and the folders removed so the next case starts from an unblocked
        // folder.
        closeLeague();
        for (const char* name : c.blocked)
            std::filesystem::remove(name);
    }
}

} // namespace
