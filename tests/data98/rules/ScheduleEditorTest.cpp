// The schedule editor without its dialog: every gesture changes the shown
// week, which is normalized and redrawn at once; only OK writes the file,
// and a refusal changes nothing.

#include "LeagueFixture.h"

#include "league/Preferences.h"
#include "records/FileOps.h"
#include "rules/ScheduleEditor.h"
#include "scoring/Schedule.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace league;
using Row = ScheduleEditor::Row;
using Games = std::vector<Row>;
using Names = std::vector<std::string>;

// The id a stored game holds on its away side when the franchise plays a BYE, as the stored weeks
// expect after OK writes a game against the BYE.
constexpr int kBye = Schedule::kBye;
// Weeks are counted from 0 here, so this is the week the editor's messages call week 3.
constexpr int kWeek = 2;   // the week the editor opens on
constexpr int kOther = 5;  // a second week with a game
constexpr int kGhosts = 8; // a week naming a franchise that is gone
// No franchise written in SetUp has this id, so games naming it point at nothing.
constexpr int kGone = 99;
// The editor shows this text in a cell that plays a BYE, and always lists it last among the
// available names.
const std::string kBye_ = ScheduleEditor::kByeText;

// Five franchises; week 3 holds Sharks-Jets and Eagles-Rams, Bears are free.
class ScheduleEditorTest : public LeagueTest {
protected:
    // The order matters: the files are written before the league opens, and the selected week is
    // set before the editor opens, because open starts on that week.
    void SetUp() override
    {
        LeagueTest::SetUp();
        // A fatal failure in the base setup leaves no league to write into, so the rest is
        // skipped.
        if (HasFatalFailure())
            return;
        writeDivisions({});
        // Ids 2 to 6; none is 99, so kGone names no franchise.
        writeTeams({{2, "Sharks"}, {3, "Jets"}, {4, "Eagles"}, {5, "Rams"}, {6, "Bears"}});
        // Each game gives week, row, home id and away id: the opening week has Sharks-Jets and
        // Eagles-Rams, the other week Bears-Sharks, and the ghost week pairs Sharks and Jets with
        // the missing id. One NFL game fills the other part of the file, which the OK test checks
        // is left alone.
        ScheduleFile()
            .game(kWeek, 0, 2, 3)
            .game(kWeek, 1, 4, 5)
            .game(kOther, 0, 6, 2)
            .game(kGhosts, 0, 2, kGone)
            .game(kGhosts, 1, kGone, 3)
            .nflGame(0, 0, 7, 9, 6, 1, 2)
            .write();
        openLeague();
        if (HasFatalFailure())
            return;
        registry().preferences().setNumber(Preferences::kSelectedWeek, kWeek);
        m_editor = std::make_unique<ScheduleEditor>(registry());
        // Every test starts from an editor already open on the selected week.
        const RuleResult opened = editor().open();
        ASSERT_TRUE(opened.ok()) << opened.message;
    }

    void TearDown() override
    {
        // The editor is released before the league it was built on is closed.
        m_editor.reset();
        LeagueTest::TearDown();
    }

    ScheduleEditor& editor() { return *m_editor; }

    // The refresh makes the available list follow the preference at once; without it the list
    // would still show the old rule.
    void allowManyGames(bool on)
    {
        registry().preferences().setNumber(Preferences::kManyGamesPerWeek, on ? 1 : 0);
        editor().refresh();
    }

    // The grid's rows down to the last one with anything in it.
    Games shown() const
    {
        // The editor always has its full count of rows; trailing empty rows are cut, but an empty
        // row between games would stay in the list.
        Games rows = m_editor->cells();
        while (!rows.empty() && rows.back() == Row{})
            rows.pop_back();
        return rows;
    }

    // A week of the schedule as the file now holds it, read by the next run
    // of the program; the editor is gone with the run.
    std::vector<std::pair<int, int>> storedWeek(int week)
    {
        // Dropping the editor and reopening the league makes the read come from the file, not from
        // edits held in memory; editor() must not be used after this.
        if (m_editor) {
            m_editor.reset();
            reopenLeague();
        }
        // A slot counts as a game when either side is nonzero, and slots keep their file order.
        ScheduleFantWeek block{};
        EXPECT_EQ(registry().schedule().storedFantasyWeek(week, block), 0);
        std::vector<std::pair<int, int>> games;
        for (int slot = 0; slot < ScheduleFantWeek::kSlots; ++slot)
            if (block.home(slot) != 0 || block.away(slot) != 0)
                games.emplace_back(block.home(slot), block.away(slot));
        return games;
    }

    // Built in SetUp; storedWeek and the unreadable-schedule test reset it.
    std::unique_ptr<ScheduleEditor> m_editor;
};

TEST_F(ScheduleEditorTest, OpensOnTheSelectedWeekWithTheFreeFranchisesListed)
{
    EXPECT_EQ(editor().weekCount(), kSeasonWeeks);
    EXPECT_EQ(editor().week(), kWeek);
    EXPECT_EQ(shown(), (Games{{"Sharks", "Jets"}, {"Eagles", "Rams"}}));
    EXPECT_EQ(editor().gameCount(), 2);
    // Free franchises are sorted by name, and the BYE is always available.
    EXPECT_EQ(editor().available(), (Names{"Bears", kBye_}));

    // A selected week the season does not have opens week 1.
    for (const int selected : {kSeasonWeeks, -1}) {
        registry().preferences().setNumber(Preferences::kSelectedWeek, selected);
        ScheduleEditor other(registry());
        ASSERT_TRUE(other.open().ok());
        EXPECT_EQ(other.week(), 0) << selected;
        // The file holds no games for week 1, so its first row is empty.
        EXPECT_TRUE(other.cells()[0] == Row{}) << selected;
        EXPECT_EQ(other.available(), (Names{"Bears", "Eagles", "Jets", "Rams", "Sharks", kBye_})) << selected;
    }
}

TEST_F(ScheduleEditorTest, EachGestureLeavesTheWeekNormalized)
{
    using S = ScheduleEditor;
    struct Case {
        const char* what;
        std::function<int(S&)> gesture; // answers the slot to select
        int slot;
        Games games;
        Names available;
    };
    // Gestures that answer a RuleResult give the slot to select in its id; remove and the moves
    // answer the slot directly.
    const auto slotOf = [](const RuleResult& r) {
        EXPECT_TRUE(r.ok()) << r.message;
        return r.id;
    };
    const Case cases[] = {
        {"add fills the first free cell",
         [&](S& e) { return slotOf(e.add("Bears")); },
         2,
         {{"Sharks", "Jets"}, {"Eagles", "Rams"}, {"Bears", kBye_}},
         {kBye_}},
        {"remove packs the games below up",
         [](S& e) { return e.remove(0); },
         0,
         {{"Eagles", "Rams"}},
         {"Bears", "Jets", "Sharks", kBye_}},
        {"removing the last game selects the one above",
         [](S& e) { return e.remove(1); },
         0,
         {{"Sharks", "Jets"}},
         {"Bears", "Eagles", "Rams", kBye_}},
        {"removing an empty row does nothing",
         [](S& e) { return e.remove(4); },
         4,
         {{"Sharks", "Jets"}, {"Eagles", "Rams"}},
         {"Bears", kBye_}},
        {"move down",
         [](S& e) { return e.moveDown(0); },
         1,
         {{"Eagles", "Rams"}, {"Sharks", "Jets"}},
         {"Bears", kBye_}},
        {"move up",
         [](S& e) { return e.moveUp(1); },
         0,
         {{"Eagles", "Rams"}, {"Sharks", "Jets"}},
         {"Bears", kBye_}},
        {"the first game does not move up",
         [](S& e) { return e.moveUp(0); },
         0,
         {{"Sharks", "Jets"}, {"Eagles", "Rams"}},
         {"Bears", kBye_}},
        {"the last game does not move down",
         [](S& e) { return e.moveDown(1); },
         1,
         {{"Sharks", "Jets"}, {"Eagles", "Rams"}},
         {"Bears", kBye_}},
        {"clear",
         [](S& e) {
             // Clearing selects no row of its own, so the case expects slot 0.
             e.clearWeek();
             return 0;
         },
         0,
         {},
         {"Bears", "Eagles", "Jets", "Rams", "Sharks", kBye_}},
        {"a franchise from the list onto an empty home cell plays a BYE",
         [&](S& e) { return slotOf(e.dropFromList("Bears", 6, S::kHome)); },
         6,
         {{"Sharks", "Jets"}, {"Eagles", "Rams"}, {"Bears", kBye_}},
         {kBye_}},
        {"a franchise from the list replaces one, which is free again",
         [&](S& e) { return slotOf(e.dropFromList("Bears", 0, S::kAway)); },
         0,
         {{"Sharks", "Bears"}, {"Eagles", "Rams"}},
         {"Jets", kBye_}},
        {"a BYE onto a home cell makes the away franchise play a BYE",
         [&](S& e) { return slotOf(e.dropFromList(kBye_, 0, S::kHome)); },
         0,
         {{"Jets", kBye_}, {"Eagles", "Rams"}},
         {"Bears", "Sharks", kBye_}},
        {"a BYE alone in a row disappears",
         [&](S& e) { return slotOf(e.dropFromList(kBye_, 3, S::kAway)); },
         3,
         {{"Sharks", "Jets"}, {"Eagles", "Rams"}},
         {"Bears", kBye_}},
        {"two cells swap",
         [&](S& e) { return slotOf(e.dropOnGrid(0, S::kHome, 1, S::kAway)); },
         1,
         {{"Rams", "Jets"}, {"Eagles", "Sharks"}},
         {"Bears", kBye_}},
        {"a cell moved to an empty row leaves a BYE on both sides",
         [&](S& e) { return slotOf(e.dropOnGrid(0, S::kAway, 9, S::kAway)); },
         9,
         {{"Sharks", kBye_}, {"Eagles", "Rams"}, {"Jets", kBye_}},
         {"Bears", kBye_}},
        {"a cell onto the list frees it and its opponent plays a BYE",
         [&](S& e) { return slotOf(e.dropOnList(0, S::kHome)); },
         0,
         {{"Jets", kBye_}, {"Eagles", "Rams"}},
         {"Bears", "Sharks", kBye_}},
    };
    for (const Case& c : cases) {
        // Going back to the opening week and cancelling throws away whatever the previous case
        // did, which the next line checks.
        ASSERT_TRUE(editor().changeWeek(kWeek).ok());
        editor().cancel();
        ASSERT_EQ(shown(), (Games{{"Sharks", "Jets"}, {"Eagles", "Rams"}})) << c.what;

        // The selected slot follows the gesture: removing row 1 of two selects row 0, and removing
        // an empty row leaves 4 selected.
        EXPECT_EQ(c.gesture(editor()), c.slot) << c.what;
        EXPECT_EQ(shown(), c.games) << c.what;
        EXPECT_EQ(editor().available(), c.available) << c.what;
    }
}

TEST_F(ScheduleEditorTest, RefusalsChangeNothing)
{
    using S = ScheduleEditor;
    struct Case {
        const char* what;
        bool manyGames;
        std::function<void(S&)> setup;
        std::function<RuleResult(S&)> gesture;
        std::string message;
    };
    // For cases whose gesture refuses on the opening week as it is.
    const auto nothing = [](S&) {};
    // The message counts weeks from 1, so week index 2 reads as week 3.
    const std::string twice =
        "Jets already has a game in week 3, and teams are not allowed to play more than 1 game a week.";
    const Case cases[] = {
        {"a franchise onto the cell facing itself", true, nothing,
         [](S& e) { return e.dropFromList("Jets", 0, S::kHome); }, S::kPlaysItself},
        {"a cell onto the cell facing the same franchise", true,
         [](S& e) { e.add("Sharks"); }, // row 3: Sharks, BYE
         [](S& e) { return e.dropOnGrid(2, S::kHome, 0, S::kAway); }, S::kPlaysItself},
        {"a cell onto the other cell of its own game", false, nothing,
         [](S& e) { return e.dropOnGrid(0, S::kHome, 0, S::kAway); }, S::kPlaysItself},
        {"a swap that would leave the source row facing itself", true,
         [](S& e) {
             // With many games allowed Sharks may appear twice; swapping this row's Eagles with
             // row 0's home Sharks would put Sharks on both sides of this row.
             e.dropFromList("Sharks", 2, S::kHome);
             e.dropFromList("Eagles", 2, S::kAway); // row 3: Sharks, Eagles
         },
         [](S& e) { return e.dropOnGrid(2, S::kAway, 0, S::kHome); }, S::kPlaysItself},
        {"a franchise that already plays", false, nothing, [](S& e) { return e.add("Jets"); }, twice},
        {"a franchise that already plays, dropped", false, nothing,
         [](S& e) { return e.dropFromList("Jets", 4, S::kHome); }, twice},
        {"a name that is no franchise", false, nothing, [](S& e) { return e.add("Vikings"); },
         "No franchise named \"Vikings\"."},
        {"a row the week does not have", false, nothing,
         [](S& e) { return e.dropFromList("Bears", ScheduleEditor::kSlots, S::kHome); },
         "There is no game row 513."},
        {"a week the season does not have", false, nothing, [](S& e) { return e.changeWeek(kSeasonWeeks); },
         "Week 18 is not part of the 1998 season, which has weeks 1 to 17."},
    };
    for (const Case& c : cases) {
        // Set per case, since some refusals, such as playing itself, are tested with many games
        // allowed so the one-game rule does not answer first.
        allowManyGames(c.manyGames);
        // Cancelling drops the setup of the previous case before this one builds its own.
        editor().cancel();
        c.setup(editor());
        const Games before = shown();
        const Names freeBefore = editor().available();

        const RuleResult r = c.gesture(editor());
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_EQ(r.message, c.message) << c.what;
        // The week is compared after a refresh, so a change that the refusal left in the editor
        // would show even if the grid was not redrawn.
        editor().refresh();
        EXPECT_EQ(shown(), before) << c.what;
        EXPECT_EQ(editor().available(), freeBefore) << c.what;
        // Even the refused change to week 18 leaves the editor on its week.
        EXPECT_EQ(editor().week(), kWeek) << c.what;
    }
}

TEST_F(ScheduleEditorTest, TheManyGamesPreferenceKeepsEveryFranchiseFree)
{
    allowManyGames(true);
    EXPECT_EQ(editor().available(), (Names{"Bears", "Eagles", "Jets", "Rams", "Sharks", kBye_}));
    // Rows holding two franchises are full; the BYE of row 3 takes the
    // second game.
    ASSERT_TRUE(editor().dropFromList("Bears", 2, ScheduleEditor::kHome).ok());
    const RuleResult added = editor().add("Sharks");
    ASSERT_TRUE(added.ok()) << added.message;
    EXPECT_EQ(added.id, 2);
    EXPECT_EQ(shown(), (Games{{"Sharks", "Jets"}, {"Eagles", "Rams"}, {"Bears", "Sharks"}}));
    // Five franchises and the BYE: playing does not take anyone off the list.
    EXPECT_EQ(editor().available().size(), 6u);

    // Turned off, the list shows only who is free; the week keeps its games.
    allowManyGames(false);
    // All five now play, so only the BYE stays.
    EXPECT_EQ(editor().available(), (Names{kBye_}));
    // Three games: the two from the file and the Bears-Sharks row.
    EXPECT_EQ(editor().gameCount(), 3);
}

TEST_F(ScheduleEditorTest, SetGamesReplacesTheWeekOrRefusesAsAWhole)
{
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* what;
        bool manyGames;
        Pairs games;
        std::string message; // empty: accepted
        Games shown;
    };
    const std::string twice =
        "Sharks already has a game in week 3, and teams are not allowed to play more than 1 game a week.";
    const Case cases[] = {
        {"games and a BYE",
         false,
         {{"Bears", "Sharks"}, {"Jets", kBye_}},
         "",
         {{"Bears", "Sharks"}, {"Jets", kBye_}}},
        {"no games", false, {}, "", {}},
        {"a franchise in two games, allowed",
         true,
         {{"Sharks", "Jets"}, {"Eagles", "Sharks"}},
         "",
         {{"Sharks", "Jets"}, {"Eagles", "Sharks"}}},
        {"a franchise in two games", false, {{"Sharks", "Jets"}, {"Eagles", "Sharks"}}, twice, {}},
        {"a franchise with a BYE and a game", false, {{"Sharks", kBye_}, {"Sharks", "Jets"}}, twice, {}},
        {"against itself", true, {{"Rams", "Rams"}}, ScheduleEditor::kPlaysItself, {}},
        {"an unknown home", false, {{"Vikings", "Rams"}}, "No franchise named \"Vikings\".", {}},
        {"an unknown away", false, {{"Rams", "Vikings"}}, "No franchise named \"Vikings\".", {}},
        {"a BYE at home", false, {{kBye_, "Rams"}}, "No franchise named \"" + kBye_ + "\".", {}},
    };
    // A refused setGames must leave this week exactly as SetUp wrote it.
    const Games original{{"Sharks", "Jets"}, {"Eagles", "Rams"}};
    for (const Case& c : cases) {
        allowManyGames(c.manyGames);
        editor().cancel();
        const RuleResult r = editor().setGames(c.games);
        // An accepted list answers an empty message.
        EXPECT_EQ(r.message, c.message) << c.what;
        // A BYE is accepted only on the away side; at home it is looked up as a franchise name and
        // refused.
        EXPECT_EQ(shown(), c.message.empty() ? c.shown : original) << c.what;
    }
}

TEST_F(ScheduleEditorTest, ChangingWeeksThenCancellingLeavesTheFileUntouched)
{
    const std::vector<std::uint8_t> before = readFileBytes("SCHED_98.DB");
    editor().clearWeek();
    ASSERT_TRUE(editor().changeWeek(kOther).ok());
    // Changing the week also stores it as the selected week.
    EXPECT_EQ(registry().preferences().value(Preferences::kSelectedWeek), kOther);
    // The other week comes from the file, untouched by the clear.
    EXPECT_EQ(shown(), (Games{{"Bears", "Sharks"}}));
    ASSERT_TRUE(editor().add("Jets").ok());
    ASSERT_TRUE(editor().changeWeek(kWeek).ok());
    EXPECT_EQ(shown(), Games{}) << "the cleared week is kept while the editor is open";

    // Cancel throws away the edits of every week visited, not only the shown one.
    editor().cancel();
    EXPECT_EQ(shown(), (Games{{"Sharks", "Jets"}, {"Eagles", "Rams"}}));
    ASSERT_TRUE(editor().changeWeek(kOther).ok());
    EXPECT_EQ(shown(), (Games{{"Bears", "Sharks"}}));
    EXPECT_EQ(readFileBytes("SCHED_98.DB"), before);
}

TEST_F(ScheduleEditorTest, OkWritesEveryChangedWeekAndNothingElse)
{
    const std::vector<std::uint8_t> before = readFileBytes("SCHED_98.DB");
    // The move answers the row that is selected afterwards.
    ASSERT_TRUE(editor().moveDown(0) == 1);
    ASSERT_TRUE(editor().changeWeek(kOther).ok());
    ASSERT_TRUE(editor().add("Jets").ok());
    const RuleResult ok = editor().ok();
    ASSERT_TRUE(ok.ok()) << ok.message;

    // The moved week is stored in its new order, Eagles-Rams first.
    EXPECT_EQ(storedWeek(kWeek), (std::vector<std::pair<int, int>>{{4, 5}, {2, 3}}));
    // Jets was added against the BYE, stored as its id against kBye.
    EXPECT_EQ(storedWeek(kOther), (std::vector<std::pair<int, int>>{{6, 2}, {3, kBye}}));
    // Only slot 1 changed: the NFL season and the header are as they were.
    const std::vector<std::uint8_t> after = readFileBytes("SCHED_98.DB");
    ASSERT_EQ(after.size(), before.size());
    // The header and slot 0, where the NFL season is held, lie before the fantasy slot; these
    // bytes must match.
    const std::size_t fantasy = std::size_t(kHeader) + std::size_t(kScheduleSize);
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + std::ptrdiff_t(fantasy), after.begin()));
}

TEST_F(ScheduleEditorTest, AnIdThatNamesNoFranchiseIsDropped)
{
    ASSERT_TRUE(editor().changeWeek(kGhosts).ok());
    // A side whose id names no franchise shows as an empty cell.
    EXPECT_EQ(shown(), (Games{{"Sharks", ""}, {"", "Jets"}}));
    // Sharks and Jets play in this week, so only the other three are free.
    EXPECT_EQ(editor().available(), (Names{"Bears", "Eagles", "Rams", kBye_}));

    ASSERT_TRUE(editor().ok().ok());
    // Each empty side is written as a BYE: the missing-id versus Jets game becomes Jets at home
    // against the BYE.
    EXPECT_EQ(storedWeek(kGhosts), (std::vector<std::pair<int, int>>{{2, kBye}, {3, kBye}}));
}

TEST_F(ScheduleEditorTest, AFailedWriteIsReportedAndTheEditsKept)
{
    const std::vector<std::uint8_t> before = readFileBytes("SCHED_98.DB");
    editor().clearWeek();
    {
        // The first write fails with no space left after half its bytes are written.
        const fileops::ScopedFault full({fileops::Op::Write, 1, ENOSPC, true, false});
        const RuleResult r = editor().ok();
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.severity, RuleResult::Severity::Failure);
        EXPECT_EQ(r.message, "The schedule could not be written to SCHED_98.DB: No space left on device.");
    }
    // Even the half-written bytes are gone: the file is as it was before OK.
    EXPECT_EQ(readFileBytes("SCHED_98.DB"), before);
    // The cleared week is still in the editor, so nothing is lost.
    EXPECT_EQ(editor().gameCount(), 0);
    // With the fault gone the same edits are written.
    ASSERT_TRUE(editor().ok().ok()) << "the user can try again";
    EXPECT_TRUE(storedWeek(kWeek).empty());
}

TEST_F(ScheduleEditorTest, AScheduleThatCannotBeReadIsNeverWritten)
{
    // A file too short for the fantasy schedule: it opens, slot 1 is missing.
    m_editor.reset();
    closeLeague();
    writeFileBytes("SCHED_98.DB", recordFileImage(kYear, kScheduleSize, {0}, 1));
    const std::vector<std::uint8_t> before = readFileBytes("SCHED_98.DB");
    // The league still opens with the short file.
    openLeague();
    m_editor = std::make_unique<ScheduleEditor>(registry());

    const RuleResult opened = editor().open();
    EXPECT_FALSE(opened.ok());
    EXPECT_EQ(opened.message,
              "The schedule could not be read from SCHED_98.DB: it holds no fantasy schedule.");
    // A schedule that could not be read opens with no games.
    EXPECT_EQ(editor().gameCount(), 0);
    // Editing is still allowed; only the write is refused.
    ASSERT_TRUE(editor().add("Bears").ok());
    const RuleResult ok = editor().ok();
    // OK refuses, so an empty week cannot replace a schedule that was never read.
    EXPECT_FALSE(ok.ok());
    EXPECT_EQ(ok.message.rfind("The schedule could not be written to SCHED_98.DB: ", 0), 0u) << ok.message;
    // The refused write leaves the short file byte for byte as it was.
    EXPECT_EQ(readFileBytes("SCHED_98.DB"), before);
}

} // namespace
