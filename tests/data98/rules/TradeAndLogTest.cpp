// Trades on the small league (Sharks, Jets, Eagles) and the season's
// transaction log: both rosters in one save or neither, each refusal with the
// franchise file untouched, an unfinished save put back when the season
// opens, and what each roster path logs.

#include "LeagueFixture.h"

#include "league/Preferences.h"
#include "league/Team.h"
#include "records/FileOps.h"
#include "rules/FranchiseRules.h"
#include "rules/RosterRules.h"
#include "rules/Transactions.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace league;

namespace {

// Team file, undo file and transaction log the tests inspect by name; an undo file still present
// after a call marks a save that did not finish.
const char kTeams[] = "TEAM_98.DB";
const char kUndo[] = "TEAM_98.UNDO";
const char kLog[] = "Transactions_98.txt";

class TradeAndLogTest : public SmallLeagueTest {
protected:
    // Each test starts with Aikman and Emmitt on the Sharks, Chandler, Anderson and Irvin on the
    // Jets, an empty Eagles roster and no log file.
    void SetUp() override
    {
        SmallLeagueTest::SetUp();
        // A fatal failure in the league fixture leaves no registry worth drafting into, so setup
        // stops there.
        if (HasFatalFailure())
            return;
        // Per-group limits are addressed as offsets from kMostQB, so every group from QB on is
        // lifted and the setup drafts cannot be refused for size.
        for (int group = 0; group < RosterRules::kGroups; ++group)
            registry().preferences().setNumber(Preferences::kMostQB + group, RosterRules::kUnrestricted);
        RosterRules rules(registry());
        ASSERT_TRUE(rules.draft(kSharks, {kAikman, kEmmitt}, 0).ok());
        ASSERT_TRUE(rules.draft(kJets, {kChandler, kAnderson, kIrvin}, 0).ok());
        // The setup drafts write log lines too; deleting the log here means each test sees only
        // the lines its own calls add.
        std::filesystem::remove(kLog);
    }

    // Formats each logged line as "week kind franchise: detail" so a whole log compares as one
    // vector; a read failure is reported but whatever was read is still returned.
    static std::vector<std::string> logLines()
    {
        std::vector<transactions::Line> lines;
        std::string failure;
        EXPECT_EQ(transactions::read(kYear, lines, failure), 0) << failure;
        std::vector<std::string> out;
        for (const transactions::Line& l : lines)
            out.push_back(std::to_string(l.week) + " " + l.kind + " " + l.franchise + ": " + l.detail);
        return out;
    }

    static RuleResult tradeAikmanForChandler(int week = 2)
    {
        // The default week 2 shows up as week 3 in the log: every logged week is the argument plus
        // one.
        return RosterRules(registry()).trade(kSharks, {kAikman}, kJets, {kChandler}, week);
    }
};

TEST_F(TradeAndLogTest, ATradeSwapsThePlayersFromItsWeekOnAndLogsBothSides)
{
    const RuleResult r = tradeAikmanForChandler();
    ASSERT_TRUE(r.ok()) << r.message;
    // Week 1 still holds the old roster, so the trade applies only from its week on; an incoming
    // player is appended after the kept ones.
    EXPECT_EQ(rosterIds(kSharks, 1), (std::vector<int>{kAikman, kEmmitt}));
    EXPECT_EQ(rosterIds(kSharks, 2), (std::vector<int>{kEmmitt, kChandler}));
    EXPECT_EQ(rosterIds(kJets, 16), (std::vector<int>{kAnderson, kIrvin, kAikman}));
    EXPECT_EQ(rosterInFile(kSharksSlot, 5), benched({kEmmitt, kChandler}));
    // A finished save removes its undo file.
    EXPECT_FALSE(std::filesystem::exists(kUndo));
    // Each side gets its own line, giving up its players before taking the other side's.
    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              "3 trade Sharks: gives Troy Aikman (QB Dal, id 101) to Jets; gets Chris Chandler "
                              "(QB Atl, id 201)",
                              "3 trade Jets: gives Chris Chandler (QB Atl, id 201) to Sharks; gets Troy Aikman "
                              "(QB Dal, id 101)",
                          }));
}

TEST_F(TradeAndLogTest, ARefusedTradeLeavesBothRostersByteForByte)
{
    const std::vector<std::uint8_t> before = readFileBytes(kTeams);
    struct Case {
        std::string a;
        std::vector<int> fromA;
        std::string b;
        std::vector<int> fromB;
        int qbLimit;
        std::string says;
    };
    // Each case names the refusal by a piece of its message; a limit of 99 leaves room, and only
    // the limit of 1 makes the quarterback count matter.
    const Case cases[] = {
        {kSharks, {kAikman}, kSharks, {kEmmitt}, 99, "named on both sides"},
        {kSharks, {kIrvin}, kJets, {kChandler}, 99, "Player 104 is not on the roster of Sharks in week 3."},
        {kSharks, {kAikman}, kJets, {kGarrett}, 99, "Player 102 is not on the roster of Jets in week 3."},
        {kSharks, {}, kJets, {kChandler}, 99, "Sharks gives none"},
        {kSharks, {kEmmitt, kEmmitt}, kJets, {kChandler}, 99, "named more than once"},
        // Two quarterbacks for the Sharks' one place.
        {kSharks, {kEmmitt}, kJets, {kChandler}, 1, "would give Sharks 2 QB players"},
        {kSharks, {kAikman}, kEagles, {kBatch}, 99, "not on the roster of Eagles"},
        {kSharks, {kAikman}, "Cowboys", {kChandler}, 99, "Team not available"},
    };
    for (const Case& c : cases) {
        registry().preferences().setNumber(Preferences::kMostQB, c.qbLimit);
        const RuleResult r = RosterRules(registry()).trade(c.a, c.fromA, c.b, c.fromB, 2);
        EXPECT_FALSE(r.ok()) << c.says;
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
        // The file must match byte for byte, and the log must not even be created, whichever check
        // refused the trade.
        EXPECT_EQ(readFileBytes(kTeams), before) << c.says;
        EXPECT_EQ(rosterIds(kSharks, 2), (std::vector<int>{kAikman, kEmmitt})) << c.says;
        EXPECT_FALSE(std::filesystem::exists(kLog)) << c.says;
    }
    // The Jets would go to two quarterbacks as well: refused on their side.
    registry().preferences().setNumber(Preferences::kMostQB, 1);
    // Here the Sharks stay at one quarterback (Aikman out, Anderson in), so only the Jets' side
    // can refuse it.
    const RuleResult r = RosterRules(registry()).trade(kSharks, {kAikman}, kJets, {kAnderson}, 2);
    EXPECT_NE(r.message.find("would give Jets 2 QB players"), std::string::npos) << r.message;
    EXPECT_EQ(readFileBytes(kTeams), before);
}

TEST_F(TradeAndLogTest, ATradeFailingAnywhereLeavesNeitherHalf)
{
    const std::vector<std::uint8_t> before = readFileBytes(kTeams);
    int made = 0;
    // Four kinds of file call, each failed at its first through sixth use: 24 runs of the same
    // trade.
    for (const fileops::Op op : {fileops::Op::Write, fileops::Op::Sync, fileops::Op::Rename, fileops::Op::Close})
        for (int nth = 1; nth <= 6; ++nth) {
            RuleResult r;
            bool struck = false;
            {
                fileops::ScopedFault fault({op, nth});
                r = tradeAikmanForChandler();
                // struck is read before the fault leaves scope and so before it is removed.
                struck = fault.struck();
            }
            const std::string where = "op " + std::to_string(int(op)) + " call " + std::to_string(nth);
            EXPECT_FALSE(std::filesystem::exists(kUndo)) << where;
            if (r.ok()) {
                // Made whole and logged (a fault the trade got past, as a
                // failing close after the log's sync, changes nothing); the
                // league goes back as it was for the next case.
                EXPECT_EQ(rosterIds(kSharks, 2), (std::vector<int>{kEmmitt, kChandler})) << where;
                EXPECT_EQ(logLines().size(), 2u) << where;
                // Restoring the bytes alone is not enough; the registry is reopened so it reads
                // them back, and the log is deleted so the next run starts empty.
                writeFileBytes(kTeams, before);
                reopenLeague();
                std::filesystem::remove(kLog);
                ++made;
                continue;
            }
            // A trade can only fail here because the injected fault hit one of its calls.
            EXPECT_TRUE(struck) << where;
            EXPECT_TRUE(logLines().empty()) << where;
            // A failed trade leaves neither the file, the registry nor the log changed, and no
            // undo file behind.
            EXPECT_EQ(readFileBytes(kTeams), before) << where << ": " << r.message;
            EXPECT_EQ(rosterIds(kSharks, 2), (std::vector<int>{kAikman, kEmmitt})) << where;
            EXPECT_EQ(rosterIds(kJets, 2), (std::vector<int>{kChandler, kAnderson, kIrvin})) << where;
        }
    // At least one run got past its fault, so the loop also covers the success path.
    EXPECT_GT(made, 0);
}

TEST_F(TradeAndLogTest, ASaveCutOffBetweenTheTwoRostersIsPutBackWhenTheSeasonOpens)
{
    const std::vector<std::uint8_t> before = readFileBytes(kTeams);
    {
        // The undo file lands (one write), the Sharks' record is written, and
        // from the Jets' record on no write reaches the disk: the state a
        // power cut leaves.
        fileops::ScopedFault fault({fileops::Op::Write, 3, 5, false, true});
        EXPECT_FALSE(tradeAikmanForChandler().ok());
    }
    // The failed save leaves its undo file, and the team file already holds part of the trade.
    ASSERT_TRUE(std::filesystem::exists(kUndo));
    EXPECT_NE(readFileBytes(kTeams), before);

    // Opening the season replays the undo file, bringing back the exact old bytes and removing the
    // undo file.
    reopenLeague();
    EXPECT_EQ(readFileBytes(kTeams), before);
    EXPECT_FALSE(std::filesystem::exists(kUndo));
    EXPECT_EQ(rosterIds(kSharks, 2), (std::vector<int>{kAikman, kEmmitt}));
    EXPECT_EQ(rosterIds(kJets, 2), (std::vector<int>{kChandler, kAnderson, kIrvin}));
}

TEST_F(TradeAndLogTest, EveryRosterPathLogsWhatItChanged)
{
    RosterRules rules(registry());
    ASSERT_TRUE(rules.draft(kEagles, {kSanders, kBatch}, 3).ok());
    // Weeks 3, 4 and 5 are logged as 4, 5 and 6; a draft of two players gives two add lines.
    ASSERT_TRUE(rules.setActive(kEagles, {kSanders}, 3, true).ok());
    ASSERT_TRUE(rules.toggleActive(kEagles, kSanders, 4).ok());
    ASSERT_TRUE(rules.drop(kEagles, {kBatch}, 5).ok());
    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              "4 add Eagles: Barry Sanders (RB Det, id 301)",
                              "4 add Eagles: Charlie Batch (QB Det, id 302)",
                              "4 activate Eagles: Barry Sanders (RB Det, id 301)",
                              "5 bench Eagles: Barry Sanders (RB Det, id 301)",
                              "6 drop Eagles: Charlie Batch (QB Det, id 302)",
                          }));
    // A refused change logs nothing.
    EXPECT_FALSE(rules.draft(kEagles, {kAikman}, 3).ok());
    EXPECT_EQ(logLines().size(), 5u);

    // FranchiseRules is handed a local copy of the fixture's season load, not m_load itself.
    SeasonLoad counts = m_load;
    FranchiseRules franchises(registry(), counts);
    ASSERT_TRUE(franchises.remove(kEagles).ok());
    // Deleting a franchise is logged as a drop with its own detail, after the roster lines.
    EXPECT_NE(logLines().back().find(" drop Eagles: franchise deleted"), std::string::npos) << logLines().back();
}

TEST_F(TradeAndLogTest, AChangeThatCannotBeLoggedIsPutBack)
{
    const std::vector<std::uint8_t> before = readFileBytes(kTeams);
    RuleResult r;
    {
        // The franchise record is written; the log's line is not.
        fileops::ScopedFault fault({fileops::Op::Write, 2});
        r = RosterRules(registry()).draft(kEagles, {kSanders}, 0);
        EXPECT_TRUE(fault.struck());
    }
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.message.find("could not be added to the transaction log"), std::string::npos) << r.message;
    // Since the log could not take the line, the roster change already written is taken back as
    // well.
    EXPECT_EQ(readFileBytes(kTeams), before);
    EXPECT_TRUE(rosterIds(kEagles, 0).empty());
    EXPECT_TRUE(logLines().empty());
}

TEST(TransactionLineTest, ALineReadsBackAndANameCannotBreakIt)
{
    const transactions::Entry entry{7, transactions::Kind::Trade, "Tab\tName", "gives A\nB"};
    // Fields are joined by tabs, and any tab or newline inside a field becomes a space, so a name
    // cannot add or split a column.
    const std::string line = transactions::lineOf("2026-12-14 10:00:00", entry);
    EXPECT_EQ(line, "2026-12-14 10:00:00\t7\ttrade\tTab Name\tgives A B");
    transactions::Line read;
    ASSERT_TRUE(transactions::parseLine(line, read));
    EXPECT_EQ(read.week, 7);
    EXPECT_EQ(read.franchise, "Tab Name");
    // Refused: an empty line, only four fields, a week that is not a number, week 0, and an empty
    // kind.
    for (const char* bad : {"", "x\t1\tadd\tA", "x\tw\tadd\tA\tB", "x\t0\tadd\tA\tB", "x\t1\t\tA\tB"}) {
        transactions::Line ignored;
        EXPECT_FALSE(transactions::parseLine(bad, ignored)) << bad;
    }
}

} // namespace
