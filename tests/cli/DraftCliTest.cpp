// gridmark-cli draft, trade and transactions on the sample league: a draft
// night of two rounds with an undo, refusals that leave the clock and the
// files, a trade and the log it leaves, and the usage errors.

#include "CliHarness.h"


namespace {

// Franchise names of the sample league. The tests pass them as CLI arguments, and the expected
// error messages below contain these exact spellings.
const std::string kAnvils = "Ironwood Anvils";
const std::string kLampreys = "Lakeshore Lampreys";

// Each helper runs its own CLI command through run and parses what it prints. No helper keeps any
// state between calls.
class DraftCliTest : public SampleCliTest {
protected:
    // The franchise on the clock, from "Round R, pick P: FRANCHISE".
    static std::string onTheClock()
    {
        const std::string status = run({"draft", "status"}).out;
        // For "Round 1, pick 3: Ironwood Anvils\n" the substring starts two characters past ": "
        // and its length leaves out the prefix, the ": " and the closing newline (the -3), which
        // gives "Ironwood Anvils". A draft must be set up, because the no-draft message contains
        // no ": ".
        return status.substr(status.find(": ") + 2, status.size() - status.find(": ") - 3);
    }

    // A player the franchise may draft in week 1.
    static std::string availableTo(const std::string& franchise)
    {
        const CliRun available = run({"roster", "available", franchise, "--week", "1"});
        EXPECT_EQ(available.status, 0) << available.err;
        // at(0).at(0) takes the first listed player's first column. If no player is available, at
        // throws std::out_of_range and the test fails there instead of reading out of bounds.
        return tabRows(available.out).at(0).at(0);
    }

    static std::string firstOfPosition(const std::string& franchise, const std::string& position)
    {
        // Column 2 of a week-3 roster row is the position and column 0 is the player the trade
        // command takes. If no row matches, the empty string is returned, and callers ASSERT
        // against it.
        for (const auto& row : tabRows(run({"roster", "show", franchise, "--week", "3"}).out))
            if (row.at(2) == position)
                return row.at(0);
        return {};
    }
};

TEST_F(DraftCliTest, ADraftNightOfTwoRoundsWithAnUndo)
{
    const CliRun setup = run({"draft", "setup", "--rounds", "2", "--random", "42"});
    ASSERT_EQ(setup.status, 0) << setup.err;
    EXPECT_NE(setup.err.find("Order drawn with seed 42: "), std::string::npos) << setup.err;
    // rfind(prefix, 0) == 0 is a starts-with test: status text is printed right after setup.
    EXPECT_EQ(setup.out.rfind("Round 1, pick 1: ", 0), 0u) << setup.out;
    // The same seed draws the same order on every run.
    const std::string first = onTheClock();
    // The order drawn with seed 42 is printed on stderr, and it must begin with the franchise that
    // status puts on the clock.
    EXPECT_NE(setup.err.find("seed 42: " + first + ", "), std::string::npos);

    std::vector<std::string> picked;
    // Thirteen picks fill one round of twelve plus the first pick of round two. Each iteration
    // asks who is on the clock, takes that franchise's first available player, and records
    // "franchise/player". It then checks that the player is on the week-1 roster, where the tab
    // after the name keeps a longer id from matching.
    for (int pick = 0; pick < 13; ++pick) {
        const std::string franchise = onTheClock();
        const std::string player = availableTo(franchise);
        const CliRun made = run({"draft", "pick", player});
        ASSERT_EQ(made.status, 0) << made.err;
        picked.push_back(franchise + "/" + player);
        const CliRun roster = run({"roster", "show", franchise, "--week", "1"});
        EXPECT_NE(roster.out.find(player + "\t"), std::string::npos) << franchise;
    }
    // Twelve franchises: the thirteenth pick is the last franchise's again.
    EXPECT_EQ(picked[12].substr(0, picked[12].find('/')), picked[11].substr(0, picked[11].find('/')));
    const auto board = tabRows(run({"draft", "board"}).out);
    // The board has one row per pick: round, pick, franchise, player and three more columns. Row
    // 12 must be round 2, pick 1.
    ASSERT_EQ(board.size(), 13u);
    EXPECT_EQ(board[12][0], "2");
    EXPECT_EQ(board[12][1], "1");
    EXPECT_EQ(board[12][2] + "/" + board[12][3], picked[12]);
    EXPECT_EQ(board[12].size(), 7u);
    EXPECT_FALSE(board[12][4].empty());

    // Undo across the turn of the round.
    ASSERT_EQ(run({"draft", "undo"}).status, 0);
    // Undoing pick 13 puts round 2, pick 1 back on the clock, for the franchise that made pick 12.
    EXPECT_EQ(run({"draft", "status"}).out, "Round 2, pick 1: " + picked[11].substr(0, picked[11].find('/')) + "\n");
    ASSERT_EQ(run({"draft", "undo"}).status, 0);
    // A second undo crosses back into round 1. Pick 12 is on the clock again and the board drops
    // to 11 rows.
    EXPECT_EQ(run({"draft", "status"}).out.rfind("Round 1, pick 12: ", 0), 0u);
    EXPECT_EQ(tabRows(run({"draft", "board"}).out).size(), 11u);

    // A setup is refused with status 1 while a draft exists, and the error points to `draft
    // reset`.
    const CliRun again = run({"draft", "setup", "--rounds", "3", "--order", kAnvils});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("draft reset"), std::string::npos) << again.err;
    ASSERT_EQ(run({"draft", "reset"}).status, 0);
    EXPECT_EQ(run({"draft", "status"}).out, "No draft is set up.\n");
    EXPECT_EQ(run({"draft", "board"}).out, "");

    // The log, newest first: the reset's undos, then the picks.
    const auto log = tabRows(run({"transactions"}).out);
    // The newest entry comes first, so front() is one of the undos the reset logged and back() is
    // the first pick. The detail column ends with "id " plus the player and one final character.
    // The slice between them rebuilds picked[0] as "franchise/player".
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front()[2], "undo");
    EXPECT_EQ(log.back()[2], "draft");
    EXPECT_EQ(log.back()[1], "1");
    EXPECT_EQ(log.back()[3] + "/" + log.back()[4].substr(log.back()[4].rfind("id ") + 3,
                                                         log.back()[4].size() - log.back()[4].rfind("id ") - 4),
              picked[0]);
}

TEST_F(DraftCliTest, ARefusedPickKeepsTheClockAndTheFiles)
{
    // A straight one-round order that names all twelve franchises once, which puts the Anvils on
    // the clock at pick 1.
    ASSERT_EQ(run({"draft", "setup", "--rounds", "1", "--straight", "--order",
                   kAnvils + "," + kLampreys + ",Granite Ridge Goats,Saltmarsh Herons,Thunder Flats Bison,"
                             "Blue Mesa Jackrabbits,Sandstone Scorpions,Millbrook Marauders,"
                             "Pine Hollow Porcupines,Riverbend Rattlers,Copper Creek Coyotes,Cedar Gap Cougars"})
                  .status,
              0);
    // Byte snapshots of the team and draft files. They prove that a refused pick writes nothing.
    const std::vector<std::uint8_t> teams = readFileBytes("league/TEAM_98.DB");
    const std::vector<std::uint8_t> draft = readFileBytes("league/DRAFT_98.DB");
    // 73 is a quarterback of the Anvils' own roster.
    const CliRun held = run({"draft", "pick", "73"});
    // The refusal exits 1, the clock stays on the Anvils, both files are byte-equal and no
    // transaction is logged.
    EXPECT_EQ(held.status, 1);
    EXPECT_NE(held.err.find("already on the roster of Ironwood Anvils"), std::string::npos) << held.err;
    EXPECT_EQ(run({"draft", "status"}).out, "Round 1, pick 1: Ironwood Anvils\n");
    EXPECT_EQ(readFileBytes("league/TEAM_98.DB"), teams);
    EXPECT_EQ(readFileBytes("league/DRAFT_98.DB"), draft);
    EXPECT_EQ(run({"transactions"}).out, "");

    // An order that names a single franchise is refused, and the error names a franchise it leaves
    // out. The exit status is not checked here.
    const CliRun missing = run({"draft", "setup", "--rounds", "1", "--order", kAnvils});
    EXPECT_NE(missing.err.find("must name every franchise once; it leaves out "), std::string::npos) << missing.err;
    EXPECT_NE(missing.err.find("Lakeshore Lampreys"), std::string::npos) << missing.err;
}

TEST_F(DraftCliTest, ATradeMovesBothSidesAndIsLoggedNewestFirst)
{
    const std::string anvilsRb = firstOfPosition(kAnvils, "RB");
    const std::string lampreysRb = firstOfPosition(kLampreys, "RB");
    ASSERT_FALSE(anvilsRb.empty());
    ASSERT_FALSE(lampreysRb.empty());
    // Snapshot of the team file, taken before the refused trade.
    const std::vector<std::uint8_t> before = readFileBytes("league/TEAM_98.DB");

    // Refused: the Lampreys do not hold the Anvils' back.
    const CliRun refused = run({"trade", kAnvils, anvilsRb, kLampreys, anvilsRb, "--week", "3"});
    // A side that offers a player it does not hold fails the whole trade: status 1, and the team
    // file is unchanged.
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("is not on the roster of Lakeshore Lampreys in week 3"), std::string::npos)
        << refused.err;
    EXPECT_EQ(readFileBytes("league/TEAM_98.DB"), before);

    const CliRun trade = run({"trade", kAnvils, anvilsRb, kLampreys, lampreysRb, "--week", "3"});
    ASSERT_EQ(trade.status, 0) << trade.err;
    // In week 3 the Anvils' first back is no longer the one they gave away.
    EXPECT_EQ(firstOfPosition(kAnvils, "RB") == anvilsRb, false);
    EXPECT_NE(run({"roster", "show", kLampreys, "--week", "3"}).out.find(anvilsRb + "\t"), std::string::npos);
    // In week 2 the Lampreys still hold their own back, so a week-3 trade leaves earlier weeks as
    // they were.
    EXPECT_NE(run({"roster", "show", kLampreys, "--week", "2"}).out.find(lampreysRb + "\t"), std::string::npos);

    ASSERT_EQ(run({"roster", "bench", kAnvils, lampreysRb, "--week", "4"}).status, 0);
    const auto log = tabRows(run({"transactions"}).out);
    // Three rows: the week-4 bench at index 0, and the trade's two week-3 entries below it. The
    // --week 3 filter then returns exactly those two.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ((std::vector<std::string>{log[0][1], log[0][2], log[0][3]}),
              (std::vector<std::string>{"4", "bench", kAnvils}));
    EXPECT_EQ((std::vector<std::string>{log[2][1], log[2][2], log[2][3]}),
              (std::vector<std::string>{"3", "trade", kAnvils}));
    EXPECT_EQ(log[2][4].rfind("gives ", 0), 0u);
    EXPECT_EQ(tabRows(run({"transactions", "--week", "3"}).out).size(), 2u);
}

TEST_F(DraftCliTest, UsageErrors)
{
    // Each case must exit 2, the usage status, which is distinct from the 1 of a refused action.
    // The cases are: a missing subcommand, a missing --rounds or ordering option, both --order and
    // --random, a negative seed, a pick that is missing or not a number, an extra argument, a
    // trade missing its fourth argument, a malformed player list, and an unknown option.
    const std::vector<std::vector<std::string>> cases = {
        {"draft"},
        {"draft", "setup", "--rounds", "2"},
        {"draft", "setup", "--order", kAnvils},
        {"draft", "setup", "--rounds", "2", "--order", kAnvils, "--random", "1"},
        {"draft", "setup", "--rounds", "2", "--random", "-1"},
        {"draft", "pick"},
        {"draft", "pick", "x"},
        {"draft", "status", "now"},
        {"trade", kAnvils, "1", kLampreys},
        {"trade", kAnvils, "1,x", kLampreys, "2"},
        {"transactions", "--kind", "draft"},
    };
    // args.back() in the failure message identifies which case failed.
    for (const auto& args : cases)
        EXPECT_EQ(run(args).status, 2) << args.back();
}

} // namespace
