// A draft on the small league (Sharks 2, Jets 3, Eagles 4): picks onto the
// week-1 rosters, refusals that leave the clock, undo across a round's turn,
// a reset, the draft file's bytes, and a pick an interruption left half made.

#include "LeagueFixture.h"

#include "draft/DraftBoard.h"
#include "league/Player.h"
#include "league/Preferences.h"
#include "records/Bytes.h"
#include "reports/ReportTree.h"
#include "rules/RosterRules.h"
#include "rules/Transactions.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace league;
using draft::Board;
using draft::DraftRecord;
using draft::Style;

namespace {

// The draft file the board keeps in the league folder; tests read its bytes and check whether it
// exists.
const char kDraftFile[] = "DRAFT_98.DB";

bool fileExists(const char* name)
{
    return std::filesystem::exists(name);
}

class DraftBoardTest : public SmallLeagueTest {
protected:
    // Roster limits are consecutive preference numbers starting at kMostQB, one per group; the
    // refusal test shows that group 0 counts quarterbacks.
    static void setLimit(int group, int limit) { registry().preferences().setNumber(Preferences::kMostQB + group, limit); }
    static void setEveryLimit(int limit)
    {
        for (int group = 0; group < RosterRules::kGroups; ++group)
            setLimit(group, limit);
    }

    static void pickOk(Board& board, int player)
    {
        const RuleResult r = board.pick(player);
        ASSERT_TRUE(r.ok()) << r.message;
    }

    // Reads this season's transaction log back as "kind franchise" strings; a read failure is
    // recorded as a test failure.
    static std::vector<std::string> logKinds()
    {
        std::vector<transactions::Line> lines;
        std::string failure;
        EXPECT_EQ(transactions::read(kYear, lines, failure), 0) << failure;
        std::vector<std::string> kinds;
        for (const transactions::Line& line : lines)
            kinds.push_back(line.kind + " " + line.franchise);
        return kinds;
    }

    void SetUp() override
    {
        SmallLeagueTest::SetUp();
        // Every limit is lifted so that no pick is refused on roster grounds unless a test sets a
        // limit itself.
        setEveryLimit(RosterRules::kUnrestricted);
    }
};

TEST_F(DraftBoardTest, SnakePicksGoOntoTheWeekOneRostersAndTheDraftReopensWhereItStands)
{
    Board board(registry());
    ASSERT_TRUE(board.load().ok());
    EXPECT_EQ(board.clockText(), "No draft is set up.");
    // Two rounds of three franchises, so the board holds six picks.
    const RuleResult setUp = board.setUp(2, Style::Snake, {kJets, kEagles, kSharks});
    ASSERT_TRUE(setUp.ok()) << setUp.message;
    EXPECT_EQ(board.clockText(), "Round 1, pick 1: Jets");

    // Jets take Aikman, Eagles take Emmitt, Sharks take Sanders at the end of round 1, and the
    // Sharks take Chandler again as round 2 snakes back to them.
    for (const int player : {kAikman, kEmmitt, kSanders, kChandler})
        pickOk(board, player);
    // Round 2 turns round: the Sharks pick last in round 1 and first in round 2.
    EXPECT_EQ(rosterIds(kJets), std::vector<int>{kAikman});
    EXPECT_EQ(rosterIds(kEagles), std::vector<int>{kEmmitt});
    EXPECT_EQ(rosterIds(kSharks), (std::vector<int>{kSanders, kChandler}));
    // From week 1 on, as the roster dialog changes a week.
    EXPECT_EQ(rosterIds(kSharks, 16), (std::vector<int>{kSanders, kChandler}));
    // The next pick is overall pick 5, which is round 2, pick 2, and belongs to the Eagles.
    EXPECT_EQ(board.clockText(), "Round 2, pick 2: Eagles");

    // Everything below must come back from the files alone.
    reopenLeague();
    Board again(registry());
    ASSERT_TRUE(again.load().ok());
    EXPECT_EQ(again.clockText(), "Round 2, pick 2: Eagles");
    ASSERT_EQ(again.picks().size(), 4u);
    const draft::Pick& fourth = again.picks()[3];
    // Chandler was overall pick 4, in round 2, pick 1, by franchise id 2 (the Sharks).
    EXPECT_EQ((std::vector<int>{fourth.overall, fourth.round, fourth.pick, fourth.franchise, fourth.player}),
              (std::vector<int>{4, 2, 1, 2, kChandler}));
    EXPECT_EQ(logKinds(), (std::vector<std::string>{"draft Jets", "draft Eagles", "draft Sharks", "draft Sharks"}));

    // Picks 5 and 6 fill the 2 × 3 board, so any further pick is refused.
    pickOk(again, kAnderson);
    pickOk(again, kIrvin);
    EXPECT_EQ(again.clockText(), "The draft is over.");
    EXPECT_EQ(again.pick(kBatch).message, "The draft is over: every pick has been made.");
}

TEST_F(DraftBoardTest, TheFileHoldsTheSettingsTheOrderAndEachPick)
{
    Board board(registry());
    // Three straight rounds, with the order drawn from the fixed seed.
    ASSERT_TRUE(board.setUpDrawn(3, Style::Straight, 0x0102030405060708ull).ok());
    pickOk(board, kAikman);

    const std::vector<std::uint8_t> file = readFileBytes(kDraftFile);
    // One settings record, three order records and one pick make five records; the record lambda
    // below assumes these records are 16 bytes.
    ASSERT_EQ(file.size(), std::size_t(kHeader) + 5 * DraftRecord::kSize);
    EXPECT_EQ(bytes::getI32(&file[84]), DraftRecord::kSize);
    const auto record = [&](int i) { return std::vector<std::uint8_t>(&file[kHeader + 16 * i], &file[kHeader + 16 * (i + 1)]); };
    // The seed 0x0102030405060708 appears little-endian in bytes 4 to 11 of the settings record.
    EXPECT_EQ(record(0), (std::vector<std::uint8_t>{1, 3, 1, 1, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0}));
    // The order is drawn again from the same franchise ids and seed to get the expected places.
    const std::vector<int> drawn = draft::drawOrder({2, 3, 4}, 0x0102030405060708ull);
    for (int place = 1; place <= 3; ++place)
        EXPECT_EQ(record(place), (std::vector<std::uint8_t>{2, std::uint8_t(place), 0,
                                                            std::uint8_t(drawn[std::size_t(place - 1)]), 0, 0, 0, 0,
                                                            0, 0, 0, 0, 0, 0, 0, 0}));
    // The pick record holds type 3, overall pick 1, the drafting franchise in byte 3, and byte 7
    // is the state byte that the interruption test rewrites.
    EXPECT_EQ(record(4), (std::vector<std::uint8_t>{3, 1, 0, std::uint8_t(drawn[0]), 0, kAikman, 0, 2, 0, 0, 0, 0,
                                                    0, 0, 0, 0}));
    EXPECT_EQ(board.settings().order, drawn);
}

TEST_F(DraftBoardTest, ARefusedPickChangesNothingAndKeepsTheClock)
{
    Board board(registry());
    ASSERT_TRUE(board.setUp(2, Style::Snake, {kSharks, kJets, kEagles}).ok());
    pickOk(board, kAikman);
    // Set after the first pick, so Aikman's pick is unaffected; from here each franchise may hold
    // one quarterback.
    setLimit(0, 1);
    Team& jets = *RosterRules(registry()).franchise(kJets);
    // Batch on the Jets' week-0 roster fills their quarterback place before they are on the clock.
    setRoster(jets, 0, {{kBatch, 0}});
    ASSERT_EQ(jets.save(), 0);

    // Both files are taken before the refusals so that each refused case can be checked for
    // leaving them byte for byte unchanged.
    const std::vector<std::uint8_t> teams = readFileBytes("TEAM_98.DB");
    const std::vector<std::uint8_t> draftFile = readFileBytes(kDraftFile);
    struct Case {
        int player;
        std::string says;
    };
    const Case cases[] = {
        {kAikman, "He is on the roster of Sharks"}, // taken
        {kChandler, "already holds 1 QB players"}, // the Jets' quarterback place is full
        {99999, "There is no player with id 99999."},
    };
    for (const Case& c : cases) {
        const RuleResult r = board.pick(c.player);
        EXPECT_FALSE(r.ok()) << c.player;
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
        // The Jets still hold pick 2 after each refusal.
        EXPECT_EQ(board.clockText(), "Round 1, pick 2: Jets");
        EXPECT_EQ(readFileBytes("TEAM_98.DB"), teams);
        EXPECT_EQ(readFileBytes(kDraftFile), draftFile);
    }
    // Refused picks add nothing to the log.
    EXPECT_EQ(logKinds(), std::vector<std::string>{"draft Sharks"});
}

TEST_F(DraftBoardTest, UndoGoesBackAcrossTheTurnOfARound)
{
    Board board(registry());
    ASSERT_TRUE(board.setUp(2, Style::Snake, {kSharks, kJets, kEagles}).ok());
    // Sharks take Aikman, Jets Emmitt, Eagles Sanders, and then the Eagles take Chandler again at
    // the start of round 2.
    for (const int player : {kAikman, kEmmitt, kSanders, kChandler})
        pickOk(board, player);
    EXPECT_EQ(board.clockText(), "Round 2, pick 2: Jets");

    // Undoing Chandler puts the Eagles back on the clock in round 2 and leaves them with Sanders
    // only.
    ASSERT_TRUE(board.undo().ok());
    EXPECT_EQ(board.clockText(), "Round 2, pick 1: Eagles");
    EXPECT_EQ(rosterIds(kEagles), std::vector<int>{kSanders});
    // The second undo crosses back over the turn into round 1.
    ASSERT_TRUE(board.undo().ok());
    EXPECT_EQ(board.clockText(), "Round 1, pick 3: Eagles");
    EXPECT_TRUE(rosterIds(kEagles).empty());
    EXPECT_EQ(logKinds(), (std::vector<std::string>{"draft Sharks", "draft Jets", "draft Eagles", "draft Eagles",
                                                    "undo Eagles", "undo Eagles"}));

    // A player dropped since his pick leaves only the board.
    ASSERT_TRUE(RosterRules(registry()).drop(kJets, {kEmmitt}, 0).ok());
    // Emmitt is no longer on the Jets' roster, yet the undo still succeeds and only the board
    // loses the pick.
    ASSERT_TRUE(board.undo().ok());
    EXPECT_EQ(board.clockText(), "Round 1, pick 2: Jets");

    reopenLeague();
    Board again(registry());
    ASSERT_TRUE(again.load().ok());
    // Only Aikman's pick is left on disk.
    EXPECT_EQ(again.picks().size(), 1u);
}

TEST_F(DraftBoardTest, SettingUpIsRefusedOncePickedAndResetStartsOver)
{
    Board board(registry());
    struct Case {
        int rounds;
        std::vector<std::string> order;
        std::string says;
    };
    // Rounds outside 1 to 32, an order that leaves out a franchise, names one twice, or names an
    // unknown one; none of these may create the draft file.
    const Case refused[] = {
        {0, {kSharks, kJets, kEagles}, "A draft has 1 to 32 rounds"},
        {33, {kSharks, kJets, kEagles}, "A draft has 1 to 32 rounds"},
        {2, {kSharks, kJets}, "it leaves out Eagles"},
        {2, {kSharks, kJets, kJets}, "names Jets twice"},
        {2, {kSharks, kJets, "Cowboys"}, "no franchise named \"Cowboys\""},
    };
    for (const Case& c : refused) {
        const RuleResult r = board.setUp(c.rounds, Style::Snake, c.order);
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
        EXPECT_FALSE(fileExists(kDraftFile));
    }

    ASSERT_TRUE(board.setUp(2, Style::Snake, {kSharks, kJets, kEagles}).ok());
    pickOk(board, kAikman);
    pickOk(board, kEmmitt);
    pickOk(board, kSanders);
    pickOk(board, kChandler);
    // Once picks exist, a new setup is refused and the message points to a reset.
    EXPECT_NE(board.setUp(3, Style::Straight, {kSharks, kJets, kEagles}).message.find("draft reset"),
              std::string::npos);

    const RuleResult reset = board.reset();
    ASSERT_TRUE(reset.ok()) << reset.message;
    EXPECT_FALSE(board.isSetUp());
    EXPECT_FALSE(fileExists(kDraftFile));
    for (const std::string& franchise : {kSharks, kJets, kEagles})
        EXPECT_TRUE(rosterIds(franchise).empty()) << franchise;
    const std::vector<std::string> kinds = logKinds();
    // The reset writes one undo per pick, newest first, so the last three are the Eagles
    // (Chandler), the Jets and the Sharks.
    EXPECT_EQ(std::vector<std::string>(kinds.end() - 3, kinds.end()),
              (std::vector<std::string>{"undo Eagles", "undo Jets", "undo Sharks"}));
}

TEST_F(DraftBoardTest, APickLeftBetweenItsTwoSavesIsSettledByTheRoster)
{
    // The last pick record as an interruption leaves it: state byte 7.
    const auto interrupt = [](int state) {
        std::vector<std::uint8_t> file = readFileBytes(kDraftFile);
        // The record count comes from the file size, and the last record is the newest pick.
        const std::size_t records = (file.size() - std::size_t(kHeader)) / DraftRecord::kSize;
        file[std::size_t(kHeader) + (records - 1) * DraftRecord::kSize + DraftRecord::kState] = std::uint8_t(state);
        writeFileBytes(kDraftFile, file);
    };
    {
        Board board(registry());
        ASSERT_TRUE(board.setUp(2, Style::Snake, {kSharks, kJets, kEagles}).ok());
        pickOk(board, kAikman);
        // Sharks take Aikman, then the Jets take Emmitt.
        pickOk(board, kEmmitt);
    }
    // Written as being made, and the roster has him: the pick stands.
    interrupt(DraftRecord::kBeingMade);
    {
        Board board(registry());
        ASSERT_TRUE(board.load().ok());
        EXPECT_EQ(board.picks().size(), 2u);
    }
    // Being made, but the roster save never happened: the pick goes.
    ASSERT_TRUE(RosterRules(registry()).drop(kJets, {kEmmitt}, 0).ok());
    interrupt(DraftRecord::kBeingMade);
    {
        Board board(registry());
        ASSERT_TRUE(board.load().ok());
        EXPECT_EQ(board.picks().size(), 1u);
        EXPECT_EQ(board.clockText(), "Round 1, pick 2: Jets");
    }
    // Being taken back with the player still on the roster: the undo never
    // reached it, and the pick stands, now as made on disk too.
    interrupt(DraftRecord::kBeingTakenBack);
    Board board(registry());
    ASSERT_TRUE(board.load().ok());
    EXPECT_EQ(board.picks().size(), 1u);
    // Record 4, after the settings and three order records, is Aikman's pick; loading rewrote its
    // state as made.
    EXPECT_EQ(readFileBytes(kDraftFile)[std::size_t(kHeader) + 4 * DraftRecord::kSize + DraftRecord::kState],
              DraftRecord::kMade);
}

TEST_F(DraftBoardTest, TheAvailableListLeavesOutHeldPlayersAndFiltersByGroupAndName)
{
    Board board(registry());
    ASSERT_TRUE(board.setUp(1, Style::Snake, {kSharks, kJets, kEagles}).ok());
    pickOk(board, kAikman);
    std::vector<int> quarterbacks;
    // Group 0 with no name filter gives the quarterbacks, including NFL units.
    for (const Player* p : board.available(0, ""))
        quarterbacks.push_back(p->id());
    // By name; an NFL unit counts with its position.
    EXPECT_EQ(quarterbacks, (std::vector<int>{kAtlQBs, kBatch, kChandler, kDalQBs, kGarrett}));
    std::vector<int> named;
    // Group -1 places no group limit, and the upper-case text still matches "Smith", so the name
    // match ignores case.
    for (const Player* p : board.available(-1, "SMITH"))
        named.push_back(p->id());
    EXPECT_EQ(named, (std::vector<int>{kBruceSmith, kEmmitt}));
}

} // namespace

namespace {

// Builds the report tree and generates the season-overview child with this text. It returns the
// page on result 0 and the message otherwise; when no child matches, `result` is left alone.
std::string seasonOverviewPage(const std::string& name, int first, int last, int& result)
{
    ReportTree tree(Singleton::instance());
    tree.build();
    ReportTree::Node* page = nullptr;
    for (const auto& child : tree.groupNode(ReportTree::kSeasonOverview)->children)
        if (child->text == name)
            page = child.get();
    if (!page)
        return "no page " + name;
    const ReportTree::Outcome written = tree.generateNode(page, first, last);
    result = written.result;
    return written.result == 0 ? readFileText(written.path) : written.message;
}

TEST_F(DraftBoardTest, TheDraftResultsAndTransactionsPages)
{
    int result = -1;
    // With no draft set up, the page is refused.
    seasonOverviewPage("Draft Results", 0, 0, result);
    EXPECT_NE(result, 0) << "no draft, nothing to report";

    Board board(registry());
    // Jets take Aikman, Sharks Emmitt, Eagles Sanders, then the Eagles take Chandler first in
    // round 2.
    ASSERT_TRUE(board.setUp(2, Style::Snake, {kJets, kSharks, kEagles}).ok());
    for (const int player : {kAikman, kEmmitt, kSanders, kChandler})
        pickOk(board, player);
    const std::string draftPage = seasonOverviewPage("Draft Results", 0, 0, result);
    ASSERT_EQ(result, 0) << draftPage;
    // The board: franchises across in round-1 order, a round a row.
    EXPECT_NE(draftPage.find("<TH VALIGN=\"top\">Round</TH><TH VALIGN=\"top\">Jets</TH><TH VALIGN=\"top\">Sharks</TH>"
                             "<TH VALIGN=\"top\">Eagles</TH>"), std::string::npos)
        << draftPage;
    // In the round 2 row only the Eagles have picked, so the Jets and Sharks cells are blank and
    // Chandler shows as overall pick 4.
    EXPECT_NE(draftPage.find("<TD VALIGN=\"top\">2</TD><TD VALIGN=\"top\">&nbsp;</TD><TD VALIGN=\"top\">&nbsp;"
                             "</TD><TD VALIGN=\"top\">4. Chris Chandler (QB Atl)</TD>"),
              std::string::npos)
        << draftPage;
    // Each franchise's picks: the Eagles' two, in order.
    EXPECT_NE(draftPage.find("<TD VALIGN=\"top\">1</TD><TD VALIGN=\"top\">3</TD><TD VALIGN=\"top\">3</TD>"
                             "<TD VALIGN=\"top\">Barry Sanders</TD>"),
              std::string::npos)
        << draftPage;

    const std::string log = seasonOverviewPage("Transactions", 0, 0, result);
    ASSERT_EQ(result, 0) << log;
    // Week index 0 is shown as Week 1, which is where the draft lines are logged.
    EXPECT_NE(log.find("Transactions: Week 1"), std::string::npos);
    EXPECT_NE(log.find("<TD VALIGN=\"top\">draft</TD><TD VALIGN=\"top\">Eagles</TD><TD VALIGN=\"top\">round 2, "
                       "pick 1: Chris Chandler (QB Atl, id 201)</TD>"),
              std::string::npos)
        << log;
    // Week index 1 has no changes, but the page is still written.
    seasonOverviewPage("Transactions", 1, 1, result);
    EXPECT_EQ(result, 0) << "a week without changes says so";
}

} // namespace
