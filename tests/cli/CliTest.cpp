// gridmark-cli end to end: the program is run as a user would run it, in a
// fresh league folder, and its output, messages, exit status and files are
// checked.

#include "CliHarness.h"

namespace {

// A weekly statistics file: 92-byte header, then records of `stride` bytes
// each behind their lead byte.
std::vector<std::uint8_t> statsImage(int stride, int year, int records, int first)
{
    // The 92-byte header is followed by `records` strides, each zero except for one marker byte.
    std::vector<std::uint8_t> image(92 + std::size_t(records) * std::size_t(stride), 0);
    // These are the header fields the dump reads back: stride at 80, year at 82, the record count
    // at both 84 and 86, and the value printed as first at 88.
    bytes::putI16(image.data() + 80, std::int16_t(stride));
    bytes::putI16(image.data() + 82, std::int16_t(year));
    bytes::putI16(image.data() + 84, std::int16_t(records));
    bytes::putI16(image.data() + 86, std::int16_t(records));
    bytes::putI16(image.data() + 88, std::int16_t(first));
    // Byte 1 of each record gets 0xA0 plus its index, so a dumped slot shows which record it is:
    // slot 1 prints a1.
    for (int i = 0; i < records; ++i)
        image[92 + std::size_t(i) * std::size_t(stride) + 1] = std::uint8_t(0xA0 + i);
    return image;
}

} // namespace

TEST_F(CliTest, VersionAndUsage)
{
    const CliRun version = runCli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "gridmark-cli " GRIDMARK_VERSION "\n");

    // Each of these is a usage error: no command, an unknown command, dump without a file, --slot
    // without a number or with a negative one, a season that is not a number, and an unknown
    // option. All must exit 2 with usage on standard error.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {}, {"frobnicate"}, {"dump"}, {"dump", "x.DB", "--slot"}, {"dump", "x.DB", "--slot", "-1"},
             {"--season", "abc", "open"}, {"--bogus"}}) {
        const CliRun r = runCli(args);
        // The first argument labels a failing case; the empty list has none.
        EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args.front());
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
}

// A usage error gives its reason and the usage of the command typed, not the
// whole of --help; before a command is known, the program's own usage line.
TEST_F(CliTest, AUsageErrorShowsThatCommandsUsage)
{
    const CliRun help = runCli({"--help"});
    ASSERT_EQ(help.status, 0);
    // Cuts from --help the block that runs from one command's entry to the next one's. The +1
    // skips the newline before the two-space indent, and the end keeps the newline that closes the
    // block.
    const auto helpLines = [&](const std::string& from, const std::string& to) {
        const std::size_t start = help.out.find("\n  " + from) + 1;
        return help.out.substr(start, help.out.find("\n  " + to) + 1 - start);
    };

    const CliRun week = runCli({"schedule", "set", "x"});
    EXPECT_EQ(week.status, 2);
    // The expected block runs from schedule show up to franchise add, so the schedule commands'
    // usage is what schedule set shows.
    EXPECT_EQ(week.err, "gridmark-cli: schedule set: WEEK is a number, from 1\nusage:\n" +
                            helpLines("schedule show", "franchise add"));

    // The week option is shared by many commands; its usage is still the one typed.
    const CliRun option = runCli({"value", "player", "1", "2", "--week", "0"});
    EXPECT_EQ(option.status, 2);
    EXPECT_EQ(option.err, "gridmark-cli: --week needs a week from 1 to 20\nusage:\n" + helpLines("value", "list"));

    const CliRun unknown = runCli({"frobnicate"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err, "gridmark-cli: unknown command 'frobnicate'\n"
                           "usage: gridmark-cli [--home DIR] [--season YEAR] COMMAND ...\n"
                           "       gridmark-cli --help     every command and its options\n");
}

TEST_F(CliTest, DumpSummarisesARecordFileWrittenFromTheLayout)
{
    // Slots 0 and 2 in use, three slots on disk, 20-byte records.
    writeFileBytes("TEAM_98.DB", recordFileImage(1998, 20, {0, 2}, 3));
    const std::vector<std::uint8_t> before = readFileBytes("TEAM_98.DB");

    // The dump reports the header's year and record size, how many slots are in use and which
    // ones.
    const CliRun r = runCli({"dump", "TEAM_98.DB"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "mode: record\n"
                     "year: 1998\n"
                     "record size: 20\n"
                     "records: 2\n"
                     "slots: 3\n"
                     "used: 0 2\n");
    EXPECT_EQ(r.err, "");

    const CliRun slot = runCli({"dump", "TEAM_98.DB", "--slot", "2"});
    EXPECT_EQ(slot.status, 0) << slot.err;
    // The +10 skips past "used: 0 2\n" to the hex dump of slot 2: hexadecimal offsets, 16 bytes a
    // line, so the 20-byte record ends on a 4-byte line.
    EXPECT_EQ(slot.out.substr(slot.out.find("used: 0 2\n") + 10),
              "0000: 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n"
              "0010: 00 00 00 00\n");
    // Dumping must leave the file byte for byte as it was.
    EXPECT_EQ(readFileBytes("TEAM_98.DB"), before);
}

TEST_F(CliTest, DumpReadsAStatisticsFile)
{
    // A stride of 9 is reported as record size 8, the bytes after each record's lead byte, and
    // slot 1's line starts with its a1 marker.
    writeFileBytes("1998_WK3.PTS", statsImage(9, 1998, 3, 0));
    const CliRun r = runCli({"dump", "1998_WK3.PTS", "--slot", "1"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "mode: statistics\n"
                     "year: 1998\n"
                     "record size: 8\n"
                     "records: 3\n"
                     "slots: 3\n"
                     "first: 0\n"
                     "0000: a1 00 00 00 00 00 00 00\n");
}

TEST_F(CliTest, DumpWorksOnAReadOnlyFile)
{
    writeFileBytes("DIV_98.DB", recordFileImage(1998, 8, {0}, 1));
    // With read permission alone the dump still succeeds, so it needs no write access.
    std::filesystem::permissions("DIV_98.DB", std::filesystem::perms::owner_read);
    const CliRun r = runCli({"dump", "DIV_98.DB"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("used: 0\n"), std::string::npos);
}

TEST_F(CliTest, DumpRefusesWhatIsNotARecordFile)
{
    // In each broken image the refusal must hold its reason string. Byte 93 set to 7 must be
    // reported as slot 5, the record size zeroed at 84 as record size 0, and one used slot with no
    // slot on disk by its first record.
    std::vector<std::uint8_t> badInUse = recordFileImage(1998, 16, {0}, 1);
    badInUse[88 + 5] = 7;
    std::vector<std::uint8_t> zeroSize = recordFileImage(1998, 16, {}, 0);
    bytes::putI32(zeroSize.data() + 84, 0);
    const struct {
        const char* name;
        std::vector<std::uint8_t> image;
        const char* reason;
    } cases[] = {
        {"short.DB", std::vector<std::uint8_t>(100, 0), "too short"},
        {"zero.DB", zeroSize, "record size 0"},
        {"inuse.DB", badInUse, "slot 5"},
        {"cut.DB", recordFileImage(1998, 16, {0}, 0), "first record"},
        {"stride.pts", statsImage(1, 1998, 0, 0), "stride 1"},
    };
    // Every refusal exits 1, prints nothing on standard output, and gives one line on standard
    // error that starts with the file's name; the file is left unchanged.
    for (const auto& c : cases) {
        writeFileBytes(c.name, c.image);
        const CliRun r = runCli({"dump", c.name});
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_EQ(r.err.find(std::string(c.name) + ": "), 0u) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(readFileBytes(c.name), c.image) << c.name;
    }

    // A missing file and a free slot are refused with exact one-line messages.
    const CliRun missing = runCli({"dump", "PLYR_98.DB"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "PLYR_98.DB: no such file\n");

    writeFileBytes("TEAM_98.DB", recordFileImage(1998, 20, {0}, 1));
    const CliRun freeSlot = runCli({"dump", "TEAM_98.DB", "--slot", "1"});
    EXPECT_EQ(freeSlot.status, 1);
    EXPECT_EQ(freeSlot.err, "TEAM_98.DB: slot 1 holds no record\n");
}

TEST_F(CliTest, OpenCreatesTheSeasonStateAndClosesCleanly)
{
    std::filesystem::create_directory("league");
    // The season's player file comes with the season's data; here it holds no player yet.
    writeFileBytes("league/PLYR_98.DB", recordFileImage(1998, 1314, {}, 0));
    writeEmptySchedule("league/SCHED_98.DB", 1998);
    // Opening creates each of the season's files with its 2136-byte header. TEAM and DIV hold no
    // record, Prefs and State hold one record each of 848 and 356 bytes, and REPORTS and sticky
    // hold 31 records each.
    const CliRun r = runCli({"--home", "league", "--season", "1998", "open"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Season: 1998\nWeeks Merged: 0\nFranchises: 0\n");
    EXPECT_EQ(readFileBytes("league/TEAM_98.DB").size(), 2136u);
    EXPECT_EQ(readFileBytes("league/DIV_98.DB").size(), 2136u);
    EXPECT_EQ(readFileBytes("league/Prefs.db").size(), 2136u + 848u);
    EXPECT_EQ(readFileBytes("league/State_98.DB").size(), 2136u + 356u);
    EXPECT_EQ(readFileBytes("league/REPORTS.DB").size(), 2136u + 31u * 9396u);
    EXPECT_EQ(readFileBytes("league/sticky.db").size(), 2136u + 31u * 128u);
    // The program's memory log must report that everything allocated was freed.
    const std::string log = readFileText("league/mem_log.txt");
    EXPECT_NE(log.find(" NONE: All allocated memory was properly cleaned up!!!\n"), std::string::npos) << log;

    // 1993 has no player file in this folder, so opening it fails and leaves no state file behind.
    const CliRun early = runCli({"--home", "league", "--season", "1993", "open"});
    EXPECT_EQ(early.status, 1);
    EXPECT_FALSE(std::filesystem::exists("league/State_93.DB"));

    // Without its player file there is no season to open, with or without
    // its schedule; the failure names the cause rather than the loading
    // steps that met it.
    for (const bool withSchedule : {false, true}) {
        if (withSchedule)
            writeEmptySchedule("league/SCHED_97.DB", 1997);
        // PLYR_98.DB is the one player file in the folder, so 1998 is the one season offered.
        const CliRun noPlayers = runCli({"--home", "league", "--season", "1997", "open"});
        EXPECT_EQ(noPlayers.status, 1);
        EXPECT_EQ(noPlayers.err, "There is no 1997 season in this folder: PLYR_97.DB is missing. The seasons "
                                 "here: 1998; choose one with --season YEAR.\n");
    }

    // A --home folder that does not exist fails with a message that names it.
    const CliRun nowhere = runCli({"--home", "no-such-folder", "--season", "1998", "open"});
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_NE(nowhere.err.find("no-such-folder"), std::string::npos);
}


TEST_F(CliLeagueTest, ValuePrintsOneFigureByItsKind)
{
    // The cases run against the harness league. Field 12 is summed over weeks 1 and 2 (300 + 100 =
    // 400) without --week, and --all gives the same 400. Beta's division of -1 prints an empty
    // line for 2004.
    const struct {
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        {{"value", "player", "1", "2"}, "Smith\n"},
        {{"value", "player", "1", "3"}, "Dal\n"},
        {{"value", "player", "1", "6"}, "[Dal-QB] Smith\n"},
        {{"value", "player", "1", "12", "--week", "1"}, "300\n"},
        {{"value", "player", "1", "12", "--week", "2"}, "100\n"},
        {{"value", "player", "1", "12"}, "400\n"},
        {{"value", "player", "1", "12", "--all"}, "400\n"},
        {{"value", "player", "10050", "1"}, "10050\n"},
        {{"value", "franchise", "2", "2003"}, "Alpha\n"},
        {{"value", "franchise", "2", "2004"}, "NFCW\n"},
        {{"value", "franchise", "3", "2004"}, "\n"},
        {{"value", "franchise", "2", "2073", "--week", "1"}, "300\n"},
        {{"value", "franchise", "2", "2073"}, "400\n"},
        {{"value", "franchise", "2", "2089", "--week", "2"}, "100\n"},
        {{"value", "franchise", "2", "2081", "--week", "1"}, "0\n"},
        {{"value", "division", "3", "3002"}, "NFC West\n"},
        {{"value", "division", "3", "3005"}, "16\n"},
        // The stock definitions take ids 2 to 32 in a new season.
        {{"value", "report", "2", "6003"}, "Quarterbacks\n"},
        {{"value", "report", "2", "6004"}, "Statistics for all Quarterbacks\n"},
        {{"value", "report", "2", "6006"}, "12\n"},
        {{"value", "report", "16", "6005"}, "1\n"},
        {{"value", "report", "6", "6002"}, "5\n"},
        {{"value", "report", "6", "6009"}, "0\n"},
        {{"value", "report", "2", "6009"}, "1\n"},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        // A failing case is labelled by its entity and field.
        EXPECT_EQ(r.status, 0) << c.args[1] << " " << c.args[3] << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.args[1] << " " << c.args[3];
    }
}

TEST_F(CliLeagueTest, ValueOfAnUnknownRecordIsRefused)
{
    const struct {
        const char* entity;
        const char* message;
    } cases[] = {
        {"player", "No player with id 99.\n"},
        {"franchise", "No franchise with id 99.\n"},
        {"division", "No division with id 99.\n"},
        {"report", "No report with id 99.\n"},
    };
    for (const auto& c : cases) {
        // Each unknown id exits 1, prints nothing on standard output and gives one message line.
        const CliRun r = run({"value", c.entity, "99", "1"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.message);
    }
    // Week 21 is past the 1 to 20 range, so it is a usage error with status 2.
    EXPECT_EQ(run({"value", "player", "1", "2", "--week", "21"}).status, 2);
}

TEST_F(CliLeagueTest, ListRunsOneQueryNode)
{
    // --where picks by equal values and prints them in the order given, repeats included (2,1,2).
    // --match is case-sensitive, so alpha and defense find nothing. --show adds tab-separated
    // fields after the id. Franchises come in id order, Alpha before Beta, although Beta is first
    // on disk.
    const struct {
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        {{"list", "players"}, "1\n2\n10050\n"},
        {{"list", "players", "--where", "4=0", "--show", "2"}, "1\tSmith\n"},
        {{"list", "players", "--match", "3=Dal", "--sort", "2", "--show", "2,4"},
         "10050\tDallas QBs\tQB\n2\tJones\tRB\n1\tSmith\tQB\n"},
        {{"list", "players", "--where", "1=2,1,2"}, "2\n1\n2\n"},
        {{"list", "players", "--sort", "12:desc", "--week", "2", "--show", "12"},
         "10050\t100\n1\t100\n2\t0\n"},
        {{"list", "franchises", "--show", "2003"}, "2\tAlpha\n3\tBeta\n"},
        {{"list", "franchises", "--sort", "2003:desc"}, "3\n2\n"},
        {{"list", "franchises", "--where", "2001=3", "--show", "2004"}, "2\tNFCW\n"},
        {{"list", "franchises", "--match", "2003=alpha"}, ""},
        {{"list", "divisions", "--show", "3003,3002"}, "3\tNFCW\tNFC West\n"},
        {{"list", "divisions", "--match", "3003=NFCW"}, "3\n"},
        {{"list", "reports", "--match", "6003=Defense"}, "13\n"},
        {{"list", "reports", "--match", "0=Defense", "--show", "6004"}, "13\tStatistics for all Defenses\n"},
        {{"list", "reports", "--match", "6003=defense"}, ""},
        {{"list", "reports", "--where", "6000=16,2", "--show", "6003,6002,6006,6007"},
         "16\tStandings: By Points\t2\t16\t3\n"},
        {{"list", "reports", "--where", "6002=4"}, ""},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        // The whole command line labels a failing case.
        std::string shown;
        for (const auto& a : c.args)
            shown += a + " ";
        EXPECT_EQ(r.status, 0) << shown << r.err;
        EXPECT_EQ(r.out, c.out) << shown;
    }
}

TEST_F(CliLeagueTest, ListReportsGivesEveryDefinitionInIdOrder)
{
    const char* const stock[] = {
        "Quarterbacks", "Running Backs", "Pass Receivers", "Place Kickers", "Overview: Player",
        "Totals by Position", "Totals by NFL Team", "Team Quarterbacks", "Team Running Backs",
        "Team Pass Receivers", "Team Place Kickers", "Defense", "Special Teams", "Standings: By Record",
        "Standings: By Points", "Overview: Team", "Overview: NFL", "HTH Details: Active Players",
        "HTH Details: All Players", "Rotisserie Details: Active Players", "Rotisserie Details: All Players",
        "Fantasy Rosters", "Roster Changes: Basic", "Roster Changes: Complex", "Owner Information",
        "Your Scoring System", "Your Schedule", "NFL Schedule", "Top NFL Players", "Top Franchise Players",
        "Top Undrafted Players",
    };
    std::string expected;
    // Numbering from 2 builds the expected id and name line for each stock report.
    int id = 2;
    for (const char* name : stock)
        expected += std::to_string(id++) + "\t" + name + "\n";
    const CliRun r = run({"list", "reports", "--show", "6003"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected);

    // Reports keep a fixed id order, so a sort is refused as a usage error.
    const CliRun sorted = run({"list", "reports", "--sort", "6003"});
    EXPECT_EQ(sorted.status, 2);
    EXPECT_NE(sorted.err.find("reports are listed in id order"), std::string::npos) << sorted.err;
}

TEST_F(CliLeagueTest, AWeekOptionLastsOneRun)
{
    // A command that only reads stores nothing at all; one that changes the
    // league stores the preferences without its week.
    ASSERT_EQ(run({"list", "players", "--week", "2"}).status, 0);
    EXPECT_FALSE(std::filesystem::exists("Prefs.db"));
    ASSERT_EQ(run({"bonus", "set", "Alpha", "3", "--week", "2"}).status, 0);
    const std::vector<std::uint8_t> prefs = readFileBytes("Prefs.db");
    ASSERT_EQ(prefs.size(), 2136u + 848u);
    // Both week fields stay 0 although the run used week 2, while the season field holds 1998.
    EXPECT_EQ(bytes::getI32(&prefs[2136 + 4]), 0);   // selected week
    EXPECT_EQ(bytes::getI32(&prefs[2136 + 8]), 0);   // report week
    EXPECT_EQ(bytes::getI32(&prefs[2136]), 1998);    // the season opened is remembered
}

TEST_F(CliTest, PrefsShowAndSet)
{
    // Without a league every preference shows its default: 29 lines of number and value, with 8000
    // first at 1997 and 8010 an empty text.
    const CliRun shown = runCli({"prefs", "show"});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out.substr(0, 25), "8000 1997\n8001 0\n8002 0\n8");
    EXPECT_NE(shown.out.find("\n8010 \n"), std::string::npos);
    EXPECT_NE(shown.out.find("\n8015 13434828\n"), std::string::npos);
    EXPECT_EQ(std::count(shown.out.begin(), shown.out.end(), '\n'), 29);

    // Set values persist across runs, and a text value may hold a space.
    EXPECT_EQ(runCli({"prefs", "set", "8012", "50"}).status, 0);
    EXPECT_EQ(runCli({"prefs", "set", "8010", "my field.jpg"}).status, 0);
    const CliRun after = runCli({"prefs", "show"});
    EXPECT_NE(after.out.find("\n8012 50\n"), std::string::npos);
    EXPECT_NE(after.out.find("\n8010 my field.jpg\n"), std::string::npos);

    // An unknown preference fails with status 1 and a value that is not a number with status 2;
    // neither changes Prefs.db.
    const std::vector<std::uint8_t> before = readFileBytes("Prefs.db");
    const CliRun unknown = runCli({"prefs", "set", "8029", "1"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.err, "Unknown preference 8029.\n");
    EXPECT_EQ(runCli({"prefs", "set", "8012", "many"}).status, 2);
    EXPECT_EQ(readFileBytes("Prefs.db"), before);
}

TEST_F(CliTest, SeasonsListsTheYearsWhosePlayerFileIsHere)
{
    // With no player file present, the output is empty.
    EXPECT_EQ(runCli({"seasons"}).out, "");
    // One-digit and two-digit suffixes are read as years too: PLYR_0.DB is 2000 and PLYR_21.DB is
    // 2021. The output is in year order, not the order the files were written.
    for (const char* name : {"PLYR_93.DB", "PLYR_96.DB", "PLYR_99.DB", "PLYR_0.DB", "PLYR_92.DB", "PLYR_21.DB",
                              "PLYR_26.DB", "PLYR_27.DB"})
        writeFileBytes(name, recordFileImage(1998, 1314, {}, 0));
    const CliRun r = runCli({"seasons"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The list runs over the NFL table's years: PLYR_92.DB and PLYR_27.DB
    // (1992, 2027) are no season of it.
    EXPECT_EQ(r.out, "1993\t28\t16\n1996\t30\t17\n1999\t31\t17\n2000\t31\t17\n2021\t32\t18\n2026\t32\t18\n");
}

// Results that cannot be written are a failure: a full disk behind the
// redirection must not pass for an empty answer.
TEST_F(CliTest, OutputThatCannotBeWrittenIsAFailure)
{
    // The schedule record's dump is some 270 KiB printed at once: it fails
    // inside the call, long before the results are flushed at the end.
    writeEmptySchedule("SCHED_98.DB", 1998);
    for (const std::string& args :
         {std::string("--version"), std::string("--help"), std::string("dump SCHED_98.DB --slot 0")}) {
        // /dev/full fails every write with no space left on the device, while standard error still
        // goes to a file so it can be checked.
        const std::string command = quoted(GRIDMARK_CLI) + " " + args + " >/dev/full 2>cli.err";
        const int raw = std::system(command.c_str());
        // Each command, even --version, must exit 1 rather than 0 and report the write failure on
        // standard error.
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << args;
        EXPECT_EQ(readFileText("cli.err"),
                  "gridmark-cli: the results could not be written to standard output: No space left on device\n")
            << args;
    }
}
