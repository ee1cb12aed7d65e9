// gridmark-cli's league maintenance end to end: franchises, divisions,
// rosters, bonus points, statistics typed by hand and finding players, each
// run as its own process so that every change is seen coming back from the
// files.

#include "CliHarness.h"

namespace {

// Joins the arguments, each followed by one blank, for use in failure messages only; for example
// {"roster", "show"} gives "roster show ".
std::string joined(const std::vector<std::string>& args)
{
    std::string text;
    for (const std::string& a : args)
        text += a + " ";
    return text;
}

// Searches the file's raw bytes for the text anywhere, so a name stored inside a binary record is
// found without knowing the record layout.
bool fileHolds(const std::string& path, const std::string& text)
{
    const std::vector<std::uint8_t> data = readFileBytes(path);
    return std::search(data.begin(), data.end(), text.begin(), text.end()) != data.end();
}

// One refused command: its arguments and the exact message expected on standard error, written
// without the final newline that expectRefusals adds.
struct Refusal {
    std::vector<std::string> args;
    std::string message;
};

} // namespace

// Adds helpers that run a command through the fixture's run() and check its exit status and exact
// output; the refusal helper also checks that the three league tables are byte for byte unchanged.
class LeagueCliTest : public CliLeagueTest {
protected:
    // A refused command prints the message alone and leaves the files as
    // they were.
    void expectRefusals(const std::vector<Refusal>& cases)
    {
        // The three tables are read again before each case, so each case is judged against the
        // files as the previous case left them. A refusal that wrote anything fails its own case
        // and not a later one.
        for (const Refusal& c : cases) {
            const std::vector<std::uint8_t> teams = readFileBytes("TEAM_98.DB");
            const std::vector<std::uint8_t> divisions = readFileBytes("DIV_98.DB");
            const std::vector<std::uint8_t> players = readFileBytes("PLYR_98.DB");
            const CliRun r = run(c.args);
            EXPECT_EQ(r.status, 1) << joined(c.args);
            EXPECT_EQ(r.out, "") << joined(c.args);
            EXPECT_EQ(r.err, c.message + "\n") << joined(c.args);
            EXPECT_EQ(readFileBytes("TEAM_98.DB"), teams) << joined(c.args);
            EXPECT_EQ(readFileBytes("DIV_98.DB"), divisions) << joined(c.args);
            EXPECT_EQ(readFileBytes("PLYR_98.DB"), players) << joined(c.args);
        }
    }

    // Standard output must match exactly, newlines included; standard error is only shown when the
    // status is not 0.
    void expectOut(const std::vector<std::string>& args, const std::string& out)
    {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 0) << joined(args) << r.err;
        EXPECT_EQ(r.out, out) << joined(args);
    }

    // A change that succeeds prints nothing on standard output.
    void expectDone(const std::vector<std::string>& args) { expectOut(args, ""); }
};

// Usage errors differ from refusals: they exit 2, not 1, and standard error holds a "usage:" text
// rather than a single message.
TEST_F(LeagueCliTest, UsageErrorsExitTwo)
{
    // Covers missing and extra operands, options the subcommand does not take, a repeated option,
    // an option with no value and two filters given together. Week 21 is a usage error here, while
    // week 18 is refused with status 1 in the roster and bonus tests.
    const std::vector<std::vector<std::string>> cases = {
        {"franchise"},
        {"franchise", "rename", "Alpha"},
        {"franchise", "add"},
        {"franchise", "add", "A", "B"},
        {"franchise", "add", "Gamma", "--name", "X"},
        {"franchise", "add", "Gamma", "--owner"},
        {"franchise", "add", "Gamma", "--owner", "a", "--owner", "b"},
        {"franchise", "delete", "Alpha", "--owner", "x"},
        {"division", "add", "AFC East"},
        {"division", "edit", "NFC West", "--name", "x"},
        {"roster", "show"},
        {"roster", "list", "Alpha"},
        {"roster", "show", "Alpha", "--all"},
        {"roster", "show", "Alpha", "--week", "21"},
        {"roster", "show", "Alpha", "1"},
        {"roster", "draft", "Alpha"},
        {"roster", "draft", "Alpha", "Smith"},
        {"roster", "available", "Beta", "--from-nfl", "Dal", "--from-franchise", "Alpha"},
        {"bonus", "set", "Alpha"},
        {"bonus", "get", "Alpha", "1"},
        {"stats", "set", "1", "9"},
        {"stats", "set", "one", "9", "1"},
        {"find-player"},
        {"find-player", "a", "b"},
    };
    // Only the franchise table is compared, once after all the cases.
    const std::vector<std::uint8_t> teams = readFileBytes("TEAM_98.DB");
    for (const auto& args : cases) {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 2) << joined(args);
        EXPECT_NE(r.err.find("usage:"), std::string::npos) << joined(args);
    }
    EXPECT_EQ(readFileBytes("TEAM_98.DB"), teams);
}

TEST_F(LeagueCliTest, FranchiseAddEditAndDelete)
{
    // The new franchise's id, 4, is the only thing printed on standard output.
    expectOut({"franchise", "add", "Gamma", "--division", "NFC West", "--owner", "Pat Doe", "--city",
               "Austin", "--state", "TX", "--home-phone", "555-1234"},
              "4\n");
    // Fields are named by number: 2001 holds the division id, and NFC West is division 3. The
    // columns after the id are 2003 name, 2005 owner, 2007 city, 2008 state and 2010 home phone,
    // so Alpha shows five empty fields after its name.
    expectOut({"list", "franchises", "--where", "2001=3", "--show", "2003,2005,2007,2008,2010"},
              "2\tAlpha\t\t\t\t\n4\tGamma\tPat Doe\tAustin\tTX\t555-1234\n");

    // Only the options given change; the rest are kept from the record.
    expectDone({"franchise", "edit", "Gamma", "--name", "Delta", "--zip", "78701", "--division", ""});
    // After the edit, the name and zip are new, the owner is kept, and an empty --division clears
    // field 2001 to -32767. A deleted division leaves the same value.
    expectOut({"value", "franchise", "4", "2003"}, "Delta\n");
    expectOut({"value", "franchise", "4", "2005"}, "Pat Doe\n");
    expectOut({"value", "franchise", "4", "2009"}, "78701\n");
    expectOut({"value", "franchise", "4", "2001"}, "-32767\n");
    // The franchise last worked with is remembered for the dialog.
    EXPECT_TRUE(fileHolds("sticky.db", "Delta"));

    // After the delete only 2 and 3 remain. The next add is given id 5, so the deleted id 4 is not
    // reused.
    expectDone({"franchise", "delete", "Delta"});
    expectOut({"list", "franchises"}, "2\n3\n");
    // The id goes to standard output for scripts; what was done, beside it.
    const CliRun added = run({"franchise", "add", "Epsilon"});
    EXPECT_EQ(added.status, 0);
    EXPECT_EQ(added.out, "5\n");
    EXPECT_EQ(added.err, "Franchise \"Epsilon\" created.\n");
    // The program writes mem_log.txt; the test expects its line saying no allocated memory was
    // left behind.
    const std::string log = readFileText("mem_log.txt");
    EXPECT_NE(log.find(" NONE: All allocated memory was properly cleaned up!!!\n"), std::string::npos) << log;
}

TEST_F(LeagueCliTest, FranchiseRefusals)
{
    // The add and edit paths give different duplicate messages. Each length limit refuses one
    // character past the maximum, for example 40 characters against 39. "alpha " is refused for
    // its six-digit zip, not for its name.
    expectRefusals({
        {{"franchise", "add", "Alpha"}, "Duplicate team names are not allowed."},
        {{"franchise", "add", ""}, "A team name is required."},
        {{"franchise", "add", "Gamma", "--state", "TEX"}, "The state may be at most 2 characters long."},
        {{"franchise", "add", std::string(40, 'x')}, "The team name may be at most 39 characters long."},
        {{"franchise", "add", "Gamma", "--owner", std::string(30, 'o')},
         "The owner name may be at most 29 characters long."},
        {{"franchise", "add", "Gamma", "--division", "AFC East"}, "There is no division named \"AFC East\"."},
        {{"franchise", "add", "alpha ", "--zip", "123456"}, "The zip may be at most 5 characters long."},
        {{"franchise", "edit", "Beta", "--name", "Alpha"},
         "Duplicate team names are not allowed. Please enter a newname then pressthe Accept button again"},
        {{"franchise", "edit", "Beta", "--name", ""}, "A team name is required."},
        {{"franchise", "edit", "Nobody", "--owner", "x"}, "No franchise named \"Nobody\"."},
        {{"franchise", "edit", "alpha"}, "No franchise named \"alpha\"."},
        {{"franchise", "delete", "Nobody"}, "No franchise named \"Nobody\"."},
    });
    // Case counts: a name differing only in case is another name.
    expectOut({"franchise", "add", "ALPHA"}, "4\n");
}

// With Alpha already in NFC West, this loop adds Team 2 to Team 16, which fills the division to
// 16.
TEST_F(LeagueCliTest, ADivisionHoldsSixteenFranchises)
{
    // Alpha is the first of the sixteen.
    for (int n = 2; n <= 16; ++n)
        ASSERT_EQ(run({"franchise", "add", "Team " + std::to_string(n), "--division", "NFC West"}).status, 0)
            << n;
    // The same message is used for adding into the full division and for moving a franchise into
    // it.
    const std::string full = "The selected division already has the maximum of 16 teams assigned to it. "
                             "Please select another one.";
    expectRefusals({
        {{"franchise", "add", "Team 17", "--division", "NFC West"}, full},
        {{"franchise", "edit", "Beta", "--division", "NFC West"}, full},
    });
    // A member of the full division is not counted against itself.
    expectDone({"franchise", "edit", "Alpha", "--owner", "Lee"});
    // Moving Team 9 out leaves 15, so Beta can then be moved in.
    expectDone({"franchise", "edit", "Team 9", "--division", ""});
    expectDone({"franchise", "edit", "Beta", "--division", "NFC West"});
}

TEST_F(LeagueCliTest, DivisionAddEditAndDelete)
{
    // Leading blanks of a new division's names are dropped.
    const CliRun added = run({"division", "add", "  AFC East", " AFCE"});
    EXPECT_EQ(added.status, 0);
    EXPECT_EQ(added.out, "5\n");
    EXPECT_EQ(added.err, "Division \"AFC East\" created.\n");
    expectOut({"list", "divisions", "--show", "3002,3003"}, "3\tNFC West\tNFCW\n5\tAFC East\tAFCE\n");

    // A franchise's field 2004 shows its division's abbreviation, so renaming the abbreviation
    // shows up at once through franchise 2.
    expectDone({"division", "edit", "NFC West", "--abbr", "NW"});
    expectOut({"value", "franchise", "2", "2004"}, "NW\n");
    // Changing only the long name keeps the abbreviation set just before.
    expectDone({"division", "edit", "NFC West", "--long", "NFC Western"});
    expectOut({"value", "division", "3", "3003"}, "NW\n");
    EXPECT_TRUE(fileHolds("sticky.db", "NFC Western"));

    // Its franchises are left without a division, and stay so.
    expectDone({"division", "delete", "NFC Western"});
    expectOut({"list", "divisions"}, "5\n");
    expectOut({"value", "franchise", "2", "2001"}, "-32767\n");
    expectOut({"franchise", "add", "Gamma", "--division", "AFC East"}, "4\n");
    expectOut({"value", "franchise", "4", "2004"}, "AFCE\n");
}

TEST_F(LeagueCliTest, DivisionRefusals)
{
    // Lookup by name is case sensitive ("nfc west" is not found). Because leading blanks are
    // dropped, a name of only blanks counts as missing.
    expectRefusals({
        {{"division", "add", "NFC West", "W"}, "A duplicate long name is not allowed."},
        {{"division", "add", "Other", "NFCW"}, "A duplicate short name is not allowed."},
        {{"division", "add", "Other", "LONGER"}, "The abbreviation may be at most 4 characters long."},
        {{"division", "add", std::string(40, 'd'), "D"}, "The long name may be at most 39 characters long."},
        {{"division", "add", "   ", "X"}, "Long and short division names are required."},
        {{"division", "edit", "NFC West", "--abbr", ""}, "Long and short division names are required."},
        {{"division", "edit", "Nowhere", "--abbr", "N"}, "No division named \"Nowhere\"."},
        {{"division", "delete", "nfc west"}, "No division named \"nfc west\"."},
    });
}

TEST_F(LeagueCliTest, RosterShowListsEntriesInRosterOrder)
{
    // Each roster line holds id, name, position, NFL team and whether the player is active or
    // benched, in roster order.
    const std::string weekOne = "1\tSmith\tQB\tDal\tactive\n2\tJones\tRB\tDal\tbench\n";
    expectOut({"roster", "show", "Alpha", "--week", "1"}, weekOne);
    expectOut({"roster", "show", "Alpha", "--week", "3"}, "");
    expectOut({"roster", "show", "Beta", "--week", "1"}, "");
    // Without a week option, the main window's selected week.
    expectOut({"roster", "show", "Alpha"}, weekOne);
    // Preference 8001 changes the selected week to 2, where Alpha's roster is empty, so show
    // without --week prints nothing.
    ASSERT_EQ(runCli({"prefs", "set", "8001", "2"}).status, 0);
    expectOut({"roster", "show", "Alpha"}, "");

    // Both the franchise name and the week are checked against the league's data, giving status 1
    // rather than a usage error.
    expectRefusals({
        {{"roster", "show", "alpha"}, "No franchise named \"alpha\"."},
        {{"roster", "show", "Alpha", "--week", "18"},
         "Week 18 is not part of the 1998 season, which has weeks 1 to 17."},
    });
}

TEST_F(LeagueCliTest, RosterChangesCarryOverLaterWeeks)
{
    // A draft made in week 2 shows from week 2 through week 17 but not in week 1, and the new
    // entry starts on the bench.
    expectDone({"roster", "draft", "Alpha", "10050", "--week", "2"});
    const std::string before = "1\tSmith\tQB\tDal\tactive\n2\tJones\tRB\tDal\tbench\n";
    const std::string drafted = before + "10050\tDallas QBs\tQB\tDal\tbench\n";
    expectOut({"roster", "show", "Alpha", "--week", "1"}, before);
    expectOut({"roster", "show", "Alpha", "--week", "2"}, drafted);
    expectOut({"roster", "show", "Alpha", "--week", "17"}, drafted);

    // Activation is recorded from week 4, benching player 1 from week 5 and dropping him from week
    // 6. Each week below shows the changes made up to it.
    expectDone({"roster", "activate", "Alpha", "2", "10050", "--week", "4"});
    expectDone({"roster", "bench", "Alpha", "1", "--week", "5"});
    // Dropping moves the later entries up.
    expectDone({"roster", "drop", "Alpha", "1", "--week", "6"});
    // Traced: week 3 is still the drafted roster, week 4 has all three active, week 5 has Smith
    // benched, and weeks 6 and 17 no longer have Smith.
    const struct {
        const char* week;
        std::string roster;
    } weeks[] = {
        {"3", drafted},
        {"4", "1\tSmith\tQB\tDal\tactive\n2\tJones\tRB\tDal\tactive\n10050\tDallas QBs\tQB\tDal\tactive\n"},
        {"5", "1\tSmith\tQB\tDal\tbench\n2\tJones\tRB\tDal\tactive\n10050\tDallas QBs\tQB\tDal\tactive\n"},
        {"6", "2\tJones\tRB\tDal\tactive\n10050\tDallas QBs\tQB\tDal\tactive\n"},
        {"17", "2\tJones\tRB\tDal\tactive\n10050\tDallas QBs\tQB\tDal\tactive\n"},
    };
    for (const auto& w : weeks)
        expectOut({"roster", "show", "Alpha", "--week", w.week}, w.roster);

    // A later change to an earlier week replaces what the later weeks held.
    expectDone({"roster", "drop", "Alpha", "2", "--week", "1"});
    expectOut({"roster", "show", "Alpha", "--week", "6"}, "1\tSmith\tQB\tDal\tactive\n");
    // This empties week 1's roster before the memory log check.
    expectDone({"roster", "drop", "Alpha", "1", "--week", "1"});
    const std::string log = readFileText("mem_log.txt");
    EXPECT_NE(log.find(" NONE: All allocated memory was properly cleaned up!!!\n"), std::string::npos) << log;
}

TEST_F(LeagueCliTest, RosterRefusalsSayWhichRuleRefused)
{
    // While multi-draft is off, a player on any roster cannot be drafted by another franchise.
    // Unknown ids and player states are refused per player, with the week named.
    expectRefusals({
        {{"roster", "draft", "Beta", "1", "--week", "1"},
         "Player 1 cannot be drafted by Beta this week. He is on the roster of Alpha, and the league lets a "
         "player be drafted by only one franchise."},
        {{"roster", "draft", "Alpha", "2", "--week", "1"},
         "Player 2 cannot be drafted by Alpha this week. He is already on the roster of Alpha."},
        // Either all are drafted or none: 10050 alone could be.
        {{"roster", "draft", "Alpha", "10050", "1", "--week", "1"},
         "Player 1 cannot be drafted by Alpha this week. He is already on the roster of Alpha."},
        {{"roster", "draft", "Alpha", "99", "--week", "1"}, "There is no player with id 99."},
        {{"roster", "draft", "Nobody", "1"}, "No franchise named \"Nobody\"."},
        {{"roster", "drop", "Beta", "2", "--week", "1"}, "Player 2 is not on the roster of Beta in week 1."},
        {{"roster", "drop", "Alpha", "99", "--week", "1"}, "There is no player with id 99."},
        {{"roster", "activate", "Alpha", "1", "10050", "--week", "1"},
         "Player 10050 is not on the roster of Alpha in week 1."},
        {{"roster", "bench", "Alpha", "1", "--week", "3"},
         "Player 1 is not on the roster of Alpha in week 3."},
    });

    // The position limits count the quarterback unit with the quarterbacks.
    ASSERT_EQ(runCli({"prefs", "set", "8022", "1"}).status, 0);
    // Preference 8022 sets the QB limit. With 1, Alpha's Smith already fills it, and the unit
    // 10050 counts as a QB.
    expectRefusals(
        {{{"roster", "draft", "Alpha", "10050", "--week", "1"},
          "Player 10050 cannot be drafted by Alpha this week. The roster of Alpha already holds 1 QB "
          "players, the most the league allows."}});
    // A limit of 0 gets a message of its own, naming that no QB players are allowed at all.
    ASSERT_EQ(runCli({"prefs", "set", "8022", "0"}).status, 0);
    expectRefusals({{{"roster", "draft", "Beta", "10050", "--week", "1"},
                     "Player 10050 cannot be drafted by Beta this week. The league allows no QB players on a "
                     "roster."}});

    // A limit of 99 lifts the QB cap and preference 8021 turns multi-draft on, so Beta can take
    // Alpha's two players along with the unit.
    ASSERT_EQ(runCli({"prefs", "set", "8022", "99"}).status, 0);
    ASSERT_EQ(runCli({"prefs", "set", "8021", "1"}).status, 0);
    expectDone({"roster", "draft", "Beta", "1", "2", "10050", "--week", "1"});
    expectOut({"roster", "show", "Beta", "--week", "1"},
              "1\tSmith\tQB\tDal\tbench\n2\tJones\tRB\tDal\tbench\n10050\tDallas QBs\tQB\tDal\tbench\n");
}

TEST_F(LeagueCliTest, RosterAvailableListsWhatTheFilterLeaves)
{
    // The available list drops the active or bench column. The NFL filter takes an abbreviation or
    // a full name. "Denv" is accepted but leaves no one, while "Hous" and lowercase "dal" are
    // refused for 1998 further down.
    const std::string everyone = "1\tSmith\tQB\tDal\n2\tJones\tRB\tDal\n10050\tDallas QBs\tQB\tDal\n";
    expectOut({"roster", "available", "Alpha", "--week", "3"}, everyone);
    expectOut({"roster", "available", "Alpha", "--week", "3", "--from-nfl", "Dal"}, everyone);
    expectOut({"roster", "available", "Alpha", "--week", "3", "--from-nfl", "Dallas Cowboys"}, everyone);
    expectOut({"roster", "available", "Alpha", "--week", "3", "--from-nfl", "Denv"}, "");
    // Alpha's players are taken while multi-draft is off.
    expectOut({"roster", "available", "Beta", "--week", "1"}, "10050\tDallas QBs\tQB\tDal\n");
    expectOut({"roster", "available", "Beta", "--week", "1", "--from-franchise", "Alpha"}, "");
    // With multi-draft on, filtering by franchise Alpha lists Alpha's own players as draftable.
    ASSERT_EQ(runCli({"prefs", "set", "8021", "1"}).status, 0);
    expectOut({"roster", "available", "Beta", "--week", "1", "--from-franchise", "Alpha"},
              "1\tSmith\tQB\tDal\n2\tJones\tRB\tDal\n");
    // Preference 8023 set to 0 bars running backs: Jones leaves the list, and the reason goes to
    // standard error while the exit status stays 0.
    ASSERT_EQ(runCli({"prefs", "set", "8023", "0"}).status, 0);
    // Why a position is missing goes beside the list, as the dialog says it.
    const CliRun noBacks = run({"roster", "available", "Beta", "--week", "1"});
    EXPECT_EQ(noBacks.status, 0);
    EXPECT_EQ(noBacks.out, "1\tSmith\tQB\tDal\n10050\tDallas QBs\tQB\tDal\n");
    EXPECT_EQ(noBacks.err, "RB: the league allows none\n");

    expectRefusals({
        {{"roster", "available", "Beta", "--from-nfl", "dal"},
         "No NFL team named \"dal\" played in the 1998 season."},
        {{"roster", "available", "Beta", "--from-nfl", "Hous"},
         "No NFL team named \"Hous\" played in the 1998 season."},
        {{"roster", "available", "Beta", "--from-franchise", "Nobody"}, "No franchise named \"Nobody\"."},
    });
}

TEST_F(LeagueCliTest, BonusIsStoredForItsWeek)
{
    // Field 2021 holds a franchise's bonus for one week. Week 2 reads 0, so a bonus does not carry
    // over the way roster changes do.
    expectDone({"bonus", "set", "Alpha", "7", "--week", "3"});
    expectOut({"value", "franchise", "2", "2021", "--week", "3"}, "7\n");
    expectOut({"value", "franchise", "2", "2021", "--week", "2"}, "0\n");
    expectDone({"bonus", "set", "Alpha", "-5", "--week", "3"});
    expectOut({"value", "franchise", "2", "2021", "--week", "3"}, "-5\n");
    // Without a week option, the selected week.
    expectDone({"bonus", "set", "Beta", "2"});
    expectOut({"value", "franchise", "3", "2021", "--week", "1"}, "2\n");

    // Accepted bonuses run from -99 to 999, so 1000 is the first value refused above the range.
    expectRefusals({
        {{"bonus", "set", "Alpha", "lots", "--week", "3"},
         "\"lots\" is not a number. Bonus points are a whole number."},
        {{"bonus", "set", "Alpha", "1000", "--week", "3"},
         "Bonus points take -99 to 999; 1000 is outside that."},
        {{"bonus", "set", "Nobody", "1", "--week", "3"}, "No franchise named \"Nobody\"."},
        {{"bonus", "set", "Alpha", "1", "--week", "18"},
         "Week 18 is not part of the 1998 season, which has weeks 1 to 17."},
    });
}

TEST_F(LeagueCliTest, StatsAreStoredByCodeThroughThePositionsLayout)
{
    // Code 12 already read 300 from the fixture. Ranges differ by code: code 9 takes 0 to 99, but
    // code 12 accepts -7.
    expectDone({"stats", "set", "1", "9", "25", "--week", "1"});
    expectOut({"value", "player", "1", "9", "--week", "1"}, "25\n");
    expectOut({"value", "player", "1", "12", "--week", "1"}, "300\n");
    expectDone({"stats", "set", "1", "12", "-7", "--week", "1"});
    expectOut({"value", "player", "1", "12", "--week", "1"}, "-7\n");
    // Entered by hand, the unit of his NFL team is left as the merges made it.
    expectOut({"value", "player", "10050", "12", "--week", "1"}, "300\n");

    // Which codes can be entered depends on the player's position: code 72 is refused for a QB.
    // NFL team units cannot be edited by hand.
    expectRefusals({
        {{"stats", "set", "1", "72", "1", "--week", "1"},
         "Statistic code 72 cannot be entered for Smith (QB)."},
        {{"stats", "set", "1", "9", "100", "--week", "1"},
         "Statistic code 9 takes 0 to 99; 100 is outside that."},
        {{"stats", "set", "1", "9", "x", "--week", "1"},
         "\"x\" is not a number. Statistic code 9 takes a whole number."},
        {{"stats", "set", "10050", "9", "1", "--week", "1"},
         "Dallas QBs (QB) is an NFL team's unit whose statistics come only from merged statistics files; "
         "they "
         "cannot be entered by hand."},
        {{"stats", "set", "99", "9", "1", "--week", "1"}, "No player with id 99."},
        {{"stats", "set", "1", "9", "1", "--week", "18"},
         "Week 18 is not part of the 1998 season, which has weeks 1 to 17."},
    });
}

TEST_F(LeagueCliTest, FindPlayerMatchesNamesInAnyCase)
{
    // The match is case insensitive on part of the name, so "MI" finds Smith. Each line has id,
    // name, position and team, then eight figures.
    expectOut({"find-player", "MI"}, "1\tSmith\tQB\tDal\t400\t0\t0\t0\t0\t0\t0\t0\n");
    // Sorted by name; the NFL teams' units are not individual players.
    expectOut({"find-player", "s"}, "2\tJones\tRB\tDal\t0\t0\t0\t0\t0\t0\t0\t0\n"
                                    "1\tSmith\tQB\tDal\t400\t0\t0\t0\t0\t0\t0\t0\n");
    // "dallas" finds nothing because the "Dallas QBs" unit is left out of the search.
    expectOut({"find-player", "dallas"}, "");
    expectOut({"find-player", "zz"}, "");
}

// A season after 1998 calls its NFL teams as the NFL does, lists them by
// name, and takes back what it shows as well as the table's own names.
TEST_F(CliTest, AModernSeasonNamesItsNflTeamsAsTheNflDoesAndListsThemByName)
{
    // Starts a fresh 2024 season outside the fixture's 1998 league, with one franchise so roster
    // commands have a target.
    ASSERT_EQ(runCli({"season", "new", "2024"}).status, 0);
    ASSERT_EQ(runCli({"franchise", "add", "Alpha"}).status, 0);

    const CliRun pool = runCli({"roster", "available", "Alpha", "--week", "1"});
    ASSERT_EQ(pool.status, 0) << pool.err;
    // The quarterback units come first, one a team, the teams by full name.
    std::vector<std::string> quarterbackTeams;
    // Splits the output on newlines. The text after the last tab is the team, and the four
    // characters ending at that tab must be "\tQB\t", so only lines whose position column is QB
    // are kept.
    std::size_t start = 0;
    for (std::size_t end = pool.out.find('\n'); end != std::string::npos; end = pool.out.find('\n', start)) {
        const std::string line = pool.out.substr(start, end - start);
        start = end + 1;
        const std::size_t team = line.rfind('\t');
        if (line.compare(team - 3, 4, "\tQB\t") == 0)
            quarterbackTeams.push_back(line.substr(team + 1));
    }
    // Ordered by full team name, not by abbreviation: Las Vegas (LV) comes before the two Los
    // Angeles teams (LAC, LAR).
    const std::vector<std::string> byName = {
        "ARI", "ATL", "BAL", "BUF", "CAR", "CHI", "CIN", "CLE", "DAL", "DEN", "DET", "GB", "HOU", "IND", "JAX", "KC",
        "LV",  "LAC", "LAR", "MIA", "MIN", "NE",  "NO",  "NYG", "NYJ", "PHI", "PIT", "SF", "SEA", "TB",  "TEN", "WAS"};
    EXPECT_EQ(quarterbackTeams, byName);
    // The first line is Arizona's unit, with id 10280. Ids do not follow name order: Kansas City
    // is 10110 and Washington 10400.
    EXPECT_EQ(pool.out.substr(0, pool.out.find('\n')), "10280\tArizona QBs\tQB\tARI");

    const CliRun chiefs = runCli({"roster", "available", "Alpha", "--week", "1", "--from-nfl", "KC"});
    ASSERT_EQ(chiefs.status, 0) << chiefs.err;
    EXPECT_EQ(chiefs.out.substr(0, chiefs.out.find('\n')), "10110\tKansas City QBs\tQB\tKC");
    // Each alternate name must give exactly the same list as "KC".
    for (const char* name : {"K.C.", "kcc", "Kansas City Chiefs"})
        EXPECT_EQ(runCli({"roster", "available", "Alpha", "--week", "1", "--from-nfl", name}).out, chiefs.out) << name;
    EXPECT_EQ(runCli({"roster", "available", "Alpha", "--week", "1", "--from-nfl", "WAS"}).out.substr(0, 5), "10400");

    // Abbreviations of teams that no longer play are refused in 2024 in either case, and the
    // message names the season's year.
    for (const char* gone : {"OAK", "Oak", "SD"}) {
        const CliRun refused = runCli({"roster", "available", "Alpha", "--from-nfl", gone});
        EXPECT_EQ(refused.status, 1) << gone;
        EXPECT_EQ(refused.err, "No NFL team named \"" + std::string(gone) + "\" played in the 2024 season.\n");
    }
}
