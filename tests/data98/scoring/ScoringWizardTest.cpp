// The scoring wizard without its window: which settings each page edits, how
// a TD or yards page reads its table and writes it back, the range buttons
// with their refusals, the fixed pages, and the way through the steps.

#include "TestSupport.h"

#include "scoring/ScoringSystem.h"
#include "scoring/ScoringWizard.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The season that SetUp opens and that the Finish test reopens; both must name the same season so
// the reopened system reads the file that Finish wrote.
constexpr int kYear = 1998;
// The file whose bytes the Cancel test compares before and after the wizard runs.
const char* const kScoreFile = "SCORE_98.DB";

using Mode = ScoringWizard::TableMode;
using Kind = ScoringWizard::PageKind;

// One run of equal points, with from and to both inclusive, as tableFrom writes it; where runs
// overlap, the later one in the list wins.
struct Run {
    int from;
    int to;
    int points;
};

// Sizes the vector from tableEntries for the code, so a TD table comes back with 101 entries and a
// yards table with 750; a nonzero return from rangeTable marks the calling test failed but still
// returns the vector.
std::vector<int> tableOf(const ScoringSystem& scoring, int code)
{
    std::vector<int> entries(std::size_t(ScoringSystem::tableEntries(code)), 0);
    EXPECT_EQ(scoring.rangeTable(code, entries.data(), int(entries.size())), 0) << code;
    return entries;
}

// A table of `size` entries: entry 0 as given, the runs, zeros elsewhere.
std::vector<int> tableFrom(int size, std::vector<Run> runs, int entryZero = 0)
{
    std::vector<int> entries(std::size_t(size), 0);
    entries[0] = entryZero;
    // Runs are written in list order, so tableFrom(101, {{1, 9, 3}}) gives entries 1 to 9 worth 3
    // and entries 10 to 100 worth 0.
    for (const Run& r : runs)
        for (int i = r.from; i <= r.to; ++i)
            entries[std::size_t(i)] = r.points;
    return entries;
}

// P for the first N entries from 1 on, 2P for the next N, and so on.
std::vector<int> everyN(int size, int points, int count, int entryZero = 0)
{
    std::vector<int> entries(std::size_t(size), 0);
    entries[0] = entryZero;
    // Integer division groups the entries: with points 3 and count 20, entries 1-20 get 3, entries
    // 21-40 get 6, and entries 81-100 get 15, which is the listing that the every-N TD case
    // expects.
    for (int i = 1; i < size; ++i)
        entries[std::size_t(i)] = points * ((i - 1) / count + 1);
    return entries;
}

// Each test opens the season's scoring in a fresh TempDirTest directory and binds a wizard to it,
// so stored files never carry over from one test to the next.
class ScoringWizardTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        // A fatal failure here stops gtest from running the test body, since every test needs an
        // opened season.
        ASSERT_EQ(scoring.openForSeason(kYear), 0);
    }

    // Writes straight to the scoring system, bypassing the wizard, so that the next showStep reads
    // this table and mode; a failed ASSERT returns only from this helper, not from the test.
    void store(int step, int mode, const std::vector<int>& entries)
    {
        const ScoringWizard::Step& s = ScoringWizard::step(step);
        ASSERT_EQ(scoring.setRangeTable(s.tableCode, entries.data(), int(entries.size())), 0);
        scoring.setSetting(s.modeCode, mode);
    }

    // Both helpers read back through the step's own codes, so they see whatever the wizard last
    // wrote for that step.
    std::vector<int> table(int step) const { return tableOf(scoring, ScoringWizard::step(step).tableCode); }
    int mode(int step) const { return scoring.setting(ScoringWizard::step(step).modeCode); }

    ScoringSystem scoring;
    // Constructed after scoring because members are initialised in declaration order, so the
    // wizard is handed an already built system.
    ScoringWizard wizard{scoring};
};

} // namespace

// --- Steps and pages ---------------------------------------------------------

TEST(ScoringWizardSteps, EverySettingIsEditedOnExactlyOnePageByItsKind)
{
    using SK = ScoringSystem::SettingKind;
    // Maps each setting code to its kind, so every page's codes can be checked against the kind
    // the system declares for them.
    std::map<int, SK> kinds;
    for (const ScoringSystem::SettingInfo& info : ScoringSystem::settings())
        kinds[info.code] = info.kind;
    // Counts how often each code is used across all steps; the loop below requires exactly one use
    // per code, which catches both gaps and duplicates.
    std::map<int, int> seen;
    for (const ScoringWizard::Step& s : ScoringWizard::steps()) {
        // Only TD and yards pages carry a mode code and a table code; all other steps edit fixed
        // values through their lines.
        if (s.page == Kind::TD || s.page == Kind::Yards) {
            ++seen[s.modeCode];
            ++seen[s.tableCode];
            EXPECT_EQ(kinds[s.modeCode], SK::Mode) << s.title;
            EXPECT_EQ(kinds[s.tableCode], SK::Table) << s.title;
            // TD pages run over distances 0-100, yards pages over 750
            // entries but for the points a defense allows.
            const int expected = s.page == Kind::TD || s.number == 14 ? 101 : 750;
            EXPECT_EQ(ScoringSystem::tableEntries(s.tableCode), expected) << s.title;
            // Only TD pages have a distance label, and every TD page must have one.
            EXPECT_EQ(s.texts.distanceLabel != nullptr, s.page == Kind::TD) << s.title;
        }
        for (const ScoringWizard::FixedLine& line : s.lines) {
            ++seen[line.code];
            EXPECT_EQ(kinds[line.code], SK::Value) << line.edit;
        }
    }
    // Checks every code from kFirstCode to kLastCode, so a code that no page edits fails with a
    // count of 0.
    for (int code = ScoringSystem::kFirstCode; code <= ScoringSystem::kLastCode; ++code)
        EXPECT_EQ(seen[code], 1) << code;

    // There are 18 areas; the jump test shows that area index i opens step i + 1, so area 10 opens
    // step 11.
    const std::vector<std::string> areas = ScoringWizard::areaTitles();
    ASSERT_EQ(areas.size(), 18u);
    EXPECT_EQ(areas.front(), "Passing - Core Information");
    EXPECT_EQ(areas[10], "Kicking - Field Goal");
    EXPECT_EQ(areas.back(), "Special Teams - Yards");
    // Both codes lead to step 14, while 5004, which a fixed line on step 1 edits, belongs to no
    // table and gives -1.
    EXPECT_EQ(ScoringWizard::stepOfTable(5051), 14);
    EXPECT_EQ(ScoringWizard::stepOfTable(5050), 14);
    EXPECT_EQ(ScoringWizard::stepOfTable(5004), -1);
}

// --- Reading a table into its page, and writing it back ------------------------

// Each stored mode shows its choice, the P/N or fixed points it implies (the
// suggestions where it implies none) and the run listing; leaving the page
// unchanged gives back the same table and mode.
TEST_F(ScoringWizardTest, StoredTableShowsItsModeValuesAndListingAndSavesBackUnchanged)
{
    // The fixed, every and count fields are the edit texts the page shows, not numbers.
    struct Case {
        const char* what;
        int step;
        int mode;
        std::vector<int> entries;
        Mode shown;
        const char* fixed;
        const char* every;
        const char* count;
        std::vector<std::string> first; // the listing's first lines
        std::string last;
        std::size_t lines;
    };
    // Where the stored table implies no value, the page shows suggestions: fixed 6, every 2, and
    // count 10 on TD pages or 75 on yards pages. A stored fixed mode on a yards page is shown as
    // Ranges, and the last run on a yards or points-allowed page is listed as Anything above with
    // only its start.
    const std::vector<Case> cases = {
        {"no award",
         2,
         0,
         tableFrom(101, {}),
         Mode::None,
         "6",
         "2",
         "10",
         {"Passing a TD from 1 to 100 yards is worth 0 points."},
         "",
         1},
        {"fixed",
         5,
         1,
         tableFrom(101, {{1, 100, 7}}, 4),
         Mode::Fixed,
         "7",
         "2",
         "10",
         {"Rushing a TD from 1 to 100 yards is worth 7 points."},
         "",
         1},
        {"every N on a TD page",
         8,
         2,
         everyN(101, 3, 20),
         Mode::EveryN,
         "6",
         "3",
         "20",
         {"Receiving a TD from 1 to 20 yards is worth 3 points.",
          "Receiving a TD from 21 to 40 yards is worth 6 points."},
         "Receiving a TD from 81 to 100 yards is worth 15 points.",
         5},
        {"one value all through as every N",
         11,
         2,
         tableFrom(101, {{1, 100, 5}}),
         Mode::EveryN,
         "6",
         "5",
         "100",
         {"Kicking a FG from 1 to 100 yards is worth 5 points."},
         "",
         1},
        {"ranges",
         13,
         3,
         tableFrom(101, {{1, 9, 3}, {10, 39, 0}, {40, 100, 6}}),
         Mode::Ranges,
         "6",
         "2",
         "10",
         {"Scoring a TD from 1 to 9 yards is worth 3 points.",
          "Scoring a TD from 10 to 39 yards is worth 0 points."},
         "Scoring a TD from 40 to 100 yards is worth 6 points.",
         3},
        {"yards, every N",
         3,
         2,
         everyN(750, 2, 75),
         Mode::EveryN,
         "6",
         "2",
         "75",
         {"Passing from 1 to 75 yards is worth 2 points."},
         "Anything above 676 yards is worth 20 points",
         10},
        {"yards, no award",
         18,
         0,
         tableFrom(750, {}),
         Mode::None,
         "6",
         "2",
         "75",
         {},
         "Anything above 1 yards is worth 0 points",
         1},
        {"yards never fixed",
         6,
         1,
         tableFrom(750, {{1, 749, 4}}),
         Mode::Ranges,
         "6",
         "2",
         "75",
         {},
         "Anything above 1 yards is worth 4 points",
         1},
        {"points allowed",
         14,
         3,
         tableFrom(101, {{1, 6, 7}, {7, 13, 4}, {14, 34, 0}, {35, 100, -4}}, 10),
         Mode::Ranges,
         "6",
         "2",
         "10",
         {"Allowing from 1 to 6 points is worth 7 points.",
          "Allowing from 7 to 13 points is worth 4 points."},
         "Anything above 35 points is worth -4 points",
         4},
    };
    // The same fixture wizard is reused for every case; store overwrites the step before each case
    // is shown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store(c.step, c.mode, c.entries);
        ASSERT_TRUE(wizard.showStep(c.step).ok());
        const ScoringWizard::TablePage& page = wizard.tablePage();
        EXPECT_EQ(page.mode, c.shown);
        EXPECT_EQ(page.fixedPoints, c.fixed);
        EXPECT_EQ(page.everyPoints, c.every);
        EXPECT_EQ(page.everyCount, c.count);
        ASSERT_EQ(page.listing.size(), c.lines);
        for (std::size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(page.listing[i], c.first[i]);
        if (!c.last.empty()) {
            EXPECT_EQ(page.listing.back(), c.last);
        }

        // Leaving an untouched page must write back exactly the stored entries, entry 0 included,
        // which is 4 in the fixed case.
        ASSERT_TRUE(wizard.finish().ok());
        EXPECT_EQ(table(c.step), c.entries);
        // The saved mode is the choice the page showed, so the yards case stored with mode 1 comes
        // back as 3, Ranges.
        EXPECT_EQ(mode(c.step), int(c.shown));
    }
}

// What each choice writes when the page is left; entry 0 is never touched.
TEST_F(ScoringWizardTest, EachChoiceFillsTheTableAndTheReloadShowsItAgain)
{
    // Entry 0 is 77 so that each expected table shows it left alone whatever the choice.
    const std::vector<int> ranges = tableFrom(101, {{1, 9, 3}, {10, 100, 8}}, 77);
    struct Case {
        const char* what;
        Mode choice;
        std::string a;
        std::string b;
        std::vector<int> expected;
        int mode;
    };
    // An empty fixed value writes zeros but still saves mode 1, and choosing Ranges leaves the
    // stored runs as they were.
    const std::vector<Case> cases = {
        {"none", Mode::None, "", "", tableFrom(101, {}, 77), 0},
        {"fixed", Mode::Fixed, "4", "", tableFrom(101, {{1, 100, 4}}, 77), 1},
        {"fixed, empty", Mode::Fixed, "", "", tableFrom(101, {}, 77), 1},
        {"every 2 per 10", Mode::EveryN, "2", "10", everyN(101, 2, 10, 77), 2},
        {"ranges kept", Mode::Ranges, "", "", ranges, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store(2, 3, ranges);
        ASSERT_TRUE(wizard.showStep(2).ok());
        ASSERT_TRUE(wizard.chooseMode(c.choice).ok());
        // Both edits are filled in every case, yet only the chosen mode's edits are checked: the
        // fixed case passes with an empty count, which EveryN would refuse.
        wizard.setFixedPoints(c.a);
        wizard.setEvery(c.a, c.b);
        ASSERT_TRUE(wizard.finish().ok());
        EXPECT_EQ(table(2), c.expected);
        EXPECT_EQ(mode(2), c.mode);
    }
    // Reloading the every-N table gives back what was typed.
    store(2, 3, ranges);
    wizard.showStep(2);
    wizard.chooseMode(Mode::EveryN);
    wizard.setEvery("2", "10");
    ASSERT_TRUE(wizard.finish().ok());
    // Worked through everyN with 2 per 10: entry 10 is 2*(9/10+1)=2, entry 11 is 2*(10/10+1)=4,
    // and entry 100 is 2*(99/10+1)=20.
    EXPECT_EQ(table(2)[10], 2);
    EXPECT_EQ(table(2)[11], 4);
    EXPECT_EQ(table(2)[100], 20);
    wizard.showStep(2);
    EXPECT_EQ(wizard.tablePage().mode, Mode::EveryN);
    EXPECT_EQ(wizard.tablePage().everyPoints, "2");
    EXPECT_EQ(wizard.tablePage().everyCount, "10");

    // A yards page fills all 749 entries and keeps them within 16 bits.
    store(3, 0, tableFrom(750, {}));
    wizard.showStep(3);
    wizard.chooseMode(Mode::EveryN);
    // With 99 per 1 each entry is 99*i, so entry 330 is 32670; from entry 331 the product passes
    // 32767, and entry 749, whose product would be 74151, is held at 32767.
    wizard.setEvery("99", "1");
    ASSERT_TRUE(wizard.finish().ok());
    EXPECT_EQ(table(3)[1], 99);
    EXPECT_EQ(table(3)[330], 32670);
    EXPECT_EQ(table(3)[749], 32767);
}

TEST_F(ScoringWizardTest, ChoicesThatCannotBeStoredAreRefusedAndTheWizardStays)
{
    const std::vector<int> ranges = tableFrom(101, {{1, 9, 3}});
    // A zero count and an empty count both give the same refusal.
    for (const char* count : {"0", ""}) {
        store(2, 3, ranges);
        // A fresh wizard starts at step 0, and two Nexts leave it on step 2 with steps 0 and 1 in
        // its history.
        ScoringWizard walked(scoring);
        ASSERT_TRUE(walked.next().ok());
        ASSERT_TRUE(walked.next().ok());
        walked.chooseMode(Mode::EveryN);
        walked.setEvery("2", count);
        // Finish, Back and Next all refuse the bad count, so the step, the history and the stored
        // table and mode all stay as they were.
        for (const RuleResult& r : {walked.finish(), walked.back(), walked.next()}) {
            EXPECT_FALSE(r.ok());
            EXPECT_EQ(r.message, ScoringWizard::kCountAboveZero);
        }
        EXPECT_EQ(walked.currentStep(), 2);
        EXPECT_EQ(walked.history().size(), 2u);
        EXPECT_EQ(table(2), ranges);
        EXPECT_EQ(mode(2), 3);
    }
    // The yards page refuses the fixed choice and keeps the mode it loaded, which is None for the
    // newly opened season.
    ASSERT_TRUE(wizard.showStep(3).ok());
    const RuleResult fixed = wizard.chooseMode(Mode::Fixed);
    EXPECT_EQ(fixed.message, ScoringWizard::kNoFixedChoice);
    EXPECT_EQ(wizard.tablePage().mode, Mode::None);
}

// --- The range buttons ----------------------------------------------------

TEST_F(ScoringWizardTest, AddRangeSetsTheEntriesAndTheRangesChoice)
{
    // Entry 0 is set to 5 to show that addRange leaves it alone.
    store(2, 0, tableFrom(101, {}, 5));
    ASSERT_TRUE(wizard.showStep(2).ok());
    wizard.setRangeEdits("1", "9", "3");
    // Adding 1-9 to an empty table lists the rest, 10-100, as a run worth 0. It switches the
    // choice to Ranges, clears the from and points edits, and writes the table and mode 3 at once,
    // without Finish.
    ASSERT_TRUE(wizard.addRange().ok());
    EXPECT_EQ(wizard.tablePage().listing,
              (std::vector<std::string>{"Passing a TD from 1 to 9 yards is worth 3 points.",
                                        "Passing a TD from 10 to 100 yards is worth 0 points."}));
    EXPECT_EQ(wizard.tablePage().mode, Mode::Ranges);
    EXPECT_EQ(wizard.tablePage().rangeFrom, "");
    EXPECT_EQ(wizard.tablePage().rangePoints, "");
    EXPECT_EQ(mode(2), 3);
    EXPECT_EQ(table(2), tableFrom(101, {{1, 9, 3}}, 5));

    // A range over the end of a yards table, negative points on points allowed.
    ASSERT_TRUE(wizard.showStep(3).ok());
    wizard.setRangeEdits("700", "749", "9");
    ASSERT_TRUE(wizard.addRange().ok());
    // A run that reaches entry 749, the last yards entry, is listed only by its start.
    EXPECT_EQ(wizard.tablePage().listing.back(), "Anything above 700 yards is worth 9 points");
    ASSERT_TRUE(wizard.showStep(14).ok());
    // Negative points are accepted on the points-allowed page, and the run that ends at entry 100
    // is listed as Anything above 35 points.
    wizard.setRangeEdits("35", "100", "-4");
    ASSERT_TRUE(wizard.addRange().ok());
    EXPECT_EQ(table(14)[35], -4);
    EXPECT_EQ(wizard.tablePage().listing.back(), "Anything above 35 points is worth -4 points");
}

TEST_F(ScoringWizardTest, AddRangeRefusesBadInputAndChangesNothing)
{
    struct Case {
        int step;
        const char* from;
        const char* to;
        const char* points;
        const char* message;
    };
    // Text such as 9x counts as missing, equal from and to values are refused like reversed ones,
    // and a to value too long for an int gets the limit message for its table size. Messages that
    // start with a space are compared exactly as they stand.
    const Case cases[] = {
        {2, "", "9", "3", "A from, to, and point value is required."},
        {2, "1", "", "3", "A from, to, and point value is required."},
        {2, "1", "9", "", "A from, to, and point value is required."},
        {2, "1", "9x", "3", "A from, to, and point value is required."},
        {2, "5", "5", "3", "The FROM distance must be less than the TO distance."},
        {2, "9", "1", "3", "The FROM distance must be less than the TO distance."},
        {2, "1", "101", "3", " the TO distance cannot exceed 100 yards."},
        {14, "1", "101", "3", " the TO distance cannot exceed 100 yards."},
        {3, "1", "750", "3", " the TO distance cannot exceed 749 yards."},
        {3, "1", "99999999999", "3", " the TO distance cannot exceed 749 yards."},
        {2, "0", "9", "3", "The FROM distance must be greater than zero."},
        {2, "1", "9", "40000", "The point value must be from -32768 to 32767."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + "-" + c.to + ":" + c.points);
        // Each case starts from a run of 1-50 worth 2 with mode 2, sized for its step's table, so
        // any change made by a refused add would show.
        const std::vector<int> before =
            tableFrom(ScoringSystem::tableEntries(ScoringWizard::step(c.step).tableCode), {{1, 50, 2}});
        store(c.step, 2, before);
        ASSERT_TRUE(wizard.showStep(c.step).ok());
        wizard.setRangeEdits(c.from, c.to, c.points);
        const RuleResult r = wizard.addRange();
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(table(c.step), before);
        EXPECT_EQ(mode(c.step), 2);
        // A refusal keeps what was typed in the edits, so the user can correct the text.
        EXPECT_EQ(wizard.tablePage().rangeTo, c.to); // the edits keep what was typed
    }
}

TEST_F(ScoringWizardTest, EditRangeReadsAListedRunIntoTheEdits)
{
    store(14, 3, tableFrom(101, {{1, 6, 7}, {7, 34, -3}}));
    ASSERT_TRUE(wizard.showStep(14).ok());
    const std::vector<std::string> listed = wizard.tablePage().listing;
    ASSERT_EQ(listed.size(), 3u);
    ASSERT_TRUE(wizard.editRange(listed[1]).ok());
    EXPECT_EQ(wizard.tablePage().rangeFrom, "7");
    EXPECT_EQ(wizard.tablePage().rangeTo, "34");
    EXPECT_EQ(wizard.tablePage().rangePoints, "-3");

    // The last line has two numbers only, and nothing is no line at all.
    for (const std::string& line : {listed[2], std::string()}) {
        // listed[2] is the Anything above line, which has no to value, so the parse fails; the
        // edits keep what the last successful read put in them.
        const RuleResult r = wizard.editRange(line);
        EXPECT_EQ(r.message, "CRITICAL - Failed to parse range string.");
        EXPECT_EQ(wizard.tablePage().rangeFrom, "7");
    }
}

TEST_F(ScoringWizardTest, DeleteRangeGivesTheEntriesANeighboursValue)
{
    struct Case {
        const char* what;
        int step;
        std::vector<int> before;
        int deleted; // listing line
        std::vector<int> after;
        int mode;
        std::size_t lines;
    };
    // Deleting a first run gives its entries the next run's value, for example 1-150 takes the 5
    // at entry 151, while a middle run takes the previous run's value. When the whole table ends
    // up zero the mode becomes None, and entry 0 keeps 9.
    const std::vector<Case> cases = {
        {"first run takes the next", 2, tableFrom(101, {{1, 9, 3}}), 0, tableFrom(101, {}), 3, 1},
        {"first yards run takes entry 151", 3, tableFrom(750, {{1, 150, 2}, {151, 300, 5}}), 0,
         tableFrom(750, {{1, 300, 5}}), 3, 2},
        {"a middle run takes the one before", 5, tableFrom(101, {{1, 9, 3}, {10, 19, 4}, {20, 100, 6}}), 1,
         tableFrom(101, {{1, 19, 3}, {20, 100, 6}}), 3, 2},
        {"the whole table becomes zeros and no award", 8, tableFrom(101, {{1, 100, 6}}, 9), 0,
         tableFrom(101, {}, 9), 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store(c.step, 3, c.before);
        ASSERT_TRUE(wizard.showStep(c.step).ok());
        // deleteRange is given the text of a listed line, not its index.
        const RuleResult r = wizard.deleteRange(wizard.tablePage().listing[std::size_t(c.deleted)]);
        ASSERT_TRUE(r.ok()) << r.message;
        EXPECT_EQ(table(c.step), c.after);
        EXPECT_EQ(mode(c.step), c.mode);
        EXPECT_EQ(wizard.tablePage().mode, Mode(c.mode));
        EXPECT_EQ(wizard.tablePage().listing.size(), c.lines);
    }
    // The "Anything above" line cannot be read back.
    store(3, 3, tableFrom(750, {{1, 150, 2}}));
    wizard.showStep(3);
    // The refused delete leaves the stored table unchanged.
    EXPECT_EQ(wizard.deleteRange(wizard.tablePage().listing.back()).message, ScoringWizard::kParseFailed);
    EXPECT_EQ(table(3), tableFrom(750, {{1, 150, 2}}));
}

TEST_F(ScoringWizardTest, DeleteAllZeroesTheTableButEntryZero)
{
    // Entry 0 holds 8 to show that deleteAll zeroes only entries 1-749; afterwards the mode is
    // None and the listing is the single Anything above 1 line.
    store(15, 3, tableFrom(750, {{1, 99, 4}, {100, 749, -2}}, 8));
    ASSERT_TRUE(wizard.showStep(15).ok());
    ASSERT_TRUE(wizard.deleteAll().ok());
    EXPECT_EQ(table(15), tableFrom(750, {}, 8));
    EXPECT_EQ(mode(15), 0);
    EXPECT_EQ(wizard.tablePage().mode, Mode::None);
    EXPECT_EQ(wizard.tablePage().listing,
              std::vector<std::string>{"Anything above 1 yards is worth 0 points"});
}

// --- Fixed pages ------------------------------------------------------------

TEST_F(ScoringWizardTest, FixedPagesShowNegatedSettingsAsTypedAndTakeEmptyAsZero)
{
    // Set directly, so page 12 shows the stored -3 as 3 and the positive 34 as it stands.
    scoring.setSetting(5064, -3);
    scoring.setSetting(5063, 34);
    ASSERT_TRUE(wizard.showStep(12).ok());
    EXPECT_EQ(wizard.fixedText(5064), "3");
    EXPECT_EQ(wizard.fixedText(5063), "34");
    EXPECT_EQ(wizard.fixedText(5054), "1");

    ASSERT_TRUE(wizard.showStep(1).ok());
    EXPECT_TRUE(wizard.setFixedText(5006, "1"));
    // A field that is shown negated stores the typed 1 as -1, the 300 is kept as typed, and empty
    // text is stored as 0.
    EXPECT_TRUE(wizard.setFixedText(5010, "300")); // yards take three digits
    EXPECT_TRUE(wizard.setFixedText(5007, ""));
    // The masks let nothing else through.
    EXPECT_FALSE(wizard.setFixedText(5004, "100"));
    EXPECT_FALSE(wizard.setFixedText(5004, "-1"));
    EXPECT_FALSE(wizard.setFixedText(5054, "1")); // not on this page
    ASSERT_TRUE(wizard.finish().ok());
    EXPECT_EQ(scoring.setting(5006), -1);
    EXPECT_EQ(scoring.setting(5010), 300);
    EXPECT_EQ(scoring.setting(5007), 0);
    EXPECT_EQ(scoring.setting(5004), 0);

    ASSERT_TRUE(wizard.showStep(1).ok());
    // Reloading shows the stored -1 as 1 again, and the field saved empty now shows 0.
    EXPECT_EQ(wizard.fixedText(5006), "1");
    EXPECT_EQ(wizard.fixedText(5007), "0");
}

// --- Finished and Cancel ----------------------------------------------------

TEST_F(ScoringWizardTest, FinishedWritesTheFileAndCancelLeavesItAsItWas)
{
    // The file's bytes just after opening, to compare against after Cancel.
    const std::vector<std::uint8_t> saved = readFileBytes(kScoreFile);
    ASSERT_TRUE(wizard.showStep(1).ok());
    wizard.setFixedText(5004, "2");
    ASSERT_TRUE(wizard.next().ok());
    wizard.setRangeEdits("1", "50", "9");
    ASSERT_TRUE(wizard.addRange().ok());
    // Cancel restores both the file bytes and the in-memory values, even though addRange had
    // already written 9 into the table; entry 1 is back to 3.
    ASSERT_TRUE(wizard.cancel().ok());
    EXPECT_EQ(readFileBytes(kScoreFile), saved);
    EXPECT_EQ(scoring.setting(5004), 0);
    EXPECT_EQ(table(2)[1], 3);

    ASSERT_TRUE(wizard.showStep(1).ok());
    wizard.setFixedText(5004, "2");
    ASSERT_TRUE(wizard.next().ok());
    wizard.setRangeEdits("1", "50", "9");
    ASSERT_TRUE(wizard.addRange().ok());
    ASSERT_TRUE(wizard.finish().ok());
    // A second system opened on the same season sees what Finish wrote: the fixed value 2, the 9
    // in entry 50 of table 5001, and 3 in setting 5000, the Ranges value that addRange stores.
    ScoringSystem reopened;
    ASSERT_EQ(reopened.openForSeason(kYear), 0);
    EXPECT_EQ(reopened.setting(5004), 2);
    EXPECT_EQ(reopened.setting(5000), 3);
    EXPECT_EQ(tableOf(reopened, 5001)[50], 9);
}

// --- The way through the steps ---------------------------------------------

TEST_F(ScoringWizardTest, NextWalksEveryStepToTheConclusionAndBackReturns)
{
    // Takes a snapshot of every setting, with tables as full vectors and values as one-element
    // vectors, so a single comparison covers them all.
    const auto everySetting = [this] {
        std::vector<std::vector<int>> all;
        for (const ScoringSystem::SettingInfo& info : ScoringSystem::settings())
            all.push_back(info.kind == ScoringSystem::SettingKind::Table
                              ? tableOf(scoring, info.code)
                              : std::vector<int>{scoring.setting(info.code)});
        return all;
    };
    const std::vector<std::vector<int>> before = everySetting();
    // Step 0 is the introduction, where Back is both disabled and refused.
    EXPECT_EQ(wizard.currentStep(), 0);
    EXPECT_FALSE(wizard.backEnabled());
    EXPECT_FALSE(wizard.back().ok());
    // Next is enabled on every step except 19, Finish takes the focus only on 19, and Back is
    // enabled from step 1 on.
    for (int s = 1; s <= 19; ++s) {
        ASSERT_TRUE(wizard.next().ok()) << s;
        EXPECT_EQ(wizard.currentStep(), s);
        EXPECT_TRUE(wizard.backEnabled());
        EXPECT_EQ(wizard.nextEnabled(), s != 19);
        EXPECT_EQ(wizard.focusFinish(), s == 19);
    }
    EXPECT_EQ(wizard.current().title, std::string("Conclusion"));
    // The history holds the 19 steps left behind, 0 through 18.
    EXPECT_EQ(wizard.history().size(), 19u);
    EXPECT_FALSE(wizard.next().ok()); // Next is disabled here
    EXPECT_EQ(wizard.currentStep(), 19);

    ASSERT_TRUE(wizard.back().ok());
    EXPECT_EQ(wizard.currentStep(), 18);
    EXPECT_TRUE(wizard.nextEnabled());
    // Eighteen more Backs go from step 18 down to 0 and empty the history.
    for (int s = 17; s >= 0; --s)
        ASSERT_TRUE(wizard.back().ok());
    EXPECT_EQ(wizard.currentStep(), 0);
    EXPECT_FALSE(wizard.backEnabled());
    EXPECT_TRUE(wizard.history().empty());
    // Walking every page without touching it changed nothing.
    EXPECT_EQ(everySetting(), before);
}

TEST_F(ScoringWizardTest, TheAreaJumpOpensOneStepAndBackReturnsToTheAreas)
{
    // With area selection checked, Next from the introduction opens the areas page, step 20, where
    // Next stays visible.
    wizard.setSelectArea(true);
    ASSERT_TRUE(wizard.next().ok());
    EXPECT_EQ(wizard.currentStep(), 20);
    EXPECT_EQ(wizard.current().title, std::string("Scoring System Areas"));
    EXPECT_TRUE(wizard.backEnabled());
    EXPECT_TRUE(wizard.nextVisible());

    // Area 10 opens step 11. A step reached by the jump hides Next and clears the selection flag,
    // and the history holds only 0 and 20.
    wizard.setSelectedArea(10); // "Kicking - Field Goal"
    ASSERT_TRUE(wizard.next().ok());
    EXPECT_EQ(wizard.currentStep(), 11);
    EXPECT_EQ(wizard.current().page, Kind::TD);
    EXPECT_FALSE(wizard.nextVisible());
    EXPECT_FALSE(wizard.selectArea());
    EXPECT_EQ(wizard.history(), (std::vector<int>{0, 20}));
    EXPECT_FALSE(wizard.next().ok()); // hidden
    EXPECT_EQ(wizard.currentStep(), 11);

    // The page's entries are kept on the way back.
    wizard.chooseMode(Mode::Fixed);
    wizard.setFixedPoints("3");
    ASSERT_TRUE(wizard.back().ok());
    EXPECT_EQ(wizard.currentStep(), 20);
    EXPECT_TRUE(wizard.nextVisible());
    EXPECT_EQ(mode(11), 1);
    EXPECT_EQ(table(11)[45], 3);

    // Area 17 opens step 18; two Backs return through the areas page to the introduction.
    wizard.setSelectedArea(17);
    ASSERT_TRUE(wizard.next().ok());
    EXPECT_EQ(wizard.currentStep(), 18);
    ASSERT_TRUE(wizard.back().ok());
    ASSERT_TRUE(wizard.back().ok());
    EXPECT_EQ(wizard.currentStep(), 0);
    EXPECT_FALSE(wizard.backEnabled());

    // Unchecked, the introduction leads to the first area.
    ASSERT_TRUE(wizard.next().ok());
    EXPECT_EQ(wizard.currentStep(), 1);
}
