// gridmark-cli scoring and schedule end to end: settings and tables as the
// user sees them, changes that reach the season's files and the figures
// computed from them, and the generated head-to-head schedule.

#include "CliHarness.h"

#include <algorithm>

namespace {

// Size of the header that comes before the first record in each record-file image these tests
// edit. Record i of the team file starts at kHeader + i * kTeamRecord, and week 1 of the schedule
// file starts at kHeader + 81920.
constexpr int kHeader = 2136;
constexpr int kTeamRecord = 3136;
// Franchise id that schedule show prints as BYE, on whichever side of a game it is stored.
constexpr int kBye = 32767;
// Scoring file of the 1998 season. scoring show reads its defaults without creating this file.
const char* const kScoringFile = "SCORE_98.DB";

// The name is only pointed to, so its text must outlive the call to writeFranchises.
// ScheduleNotesTooManyFranchisesWithoutADivision keeps its generated names in a vector for that
// reason.
struct Franchise {
    const char* name;
    int id;
    int division;
};

// A franchise file of rosterless franchises, in the order given.
void writeFranchises(const std::vector<Franchise>& franchises)
{
    // One slot per franchise, numbered 0 to n-1, so record i of the image holds franchises[i].
    std::vector<int> slots;
    for (int i = 0; i < int(franchises.size()); ++i)
        slots.push_back(i);
    std::vector<std::uint8_t> image = recordFileImage(1998, kTeamRecord, slots, int(slots.size()));
    for (std::size_t i = 0; i < franchises.size(); ++i) {
        std::uint8_t* r = &image[kHeader + i * kTeamRecord];
        // The whole record is zeroed first, so nothing recordFileImage placed there survives. Then
        // the name goes into the first 41 bytes, and the id and division go in as int16 at offsets
        // 186 and 188.
        std::fill(r, r + kTeamRecord, 0);
        bytes::putText(r, 41, franchises[i].name);
        bytes::putI16(r + 186, std::int16_t(franchises[i].id));
        bytes::putI16(r + 188, std::int16_t(franchises[i].division));
        // 20 * 48 = 960 int16 entries run from offset 192 to 2112, all inside the 3136-byte
        // record, and every one is set to -1.
        for (int e = 0; e < 20 * 48; ++e)
            bytes::putI16(r + 192 + 2 * e, -1);
    }
    writeFileBytes("TEAM_98.DB", image);
}

// Returns the whole line of text that begins with start, without its newline, or "" if there is
// none. For example, with "5000 3\n5001 x\n" and "5001 " the match is at 6, so the result is the 6
// characters from 7, which are "5001 x".
std::string lineOf(const std::string& text, const std::string& start)
{
    const std::size_t at = text.find("\n" + start);
    // The text's own first line has no newline in front of it. It is checked only when no later
    // line matches, so a match on a later line wins over it.
    if (at == std::string::npos)
        return text.rfind(start, 0) == 0 ? text.substr(0, text.find('\n')) : "";
    // If the matched line is the last and has no newline, find gives npos, and substr then takes
    // everything to the end.
    return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

class LeagueSetupCliTest : public CliLeagueTest {
protected:
    // Beta joins Alpha's division, so the two play each other every week.
    void putBetaInAlphasDivision()
    {
        std::vector<std::uint8_t> teams = readFileBytes("TEAM_98.DB");
        // Offset 188 is the division field, as writeFranchises lays it out, and this writes into
        // the file's first record.
        bytes::putI16(&teams[kHeader + 188], 3); // Beta is the first record
        writeFileBytes("TEAM_98.DB", teams);
    }

    // Week 1 of the stored schedule written directly, as a file from
    // elsewhere may hold it.
    void writeWeekOne(const std::vector<std::pair<int, int>>& games)
    {
        std::vector<std::uint8_t> schedule = readFileBytes("SCHED_98.DB");
        // Home ids are int32 values starting at week 1's offset, and away ids sit 2048 bytes
        // further on, slot for slot. Only the slots given are overwritten; later slots keep
        // whatever the file held.
        std::uint8_t* week = &schedule[kHeader + 81920];
        for (std::size_t slot = 0; slot < games.size(); ++slot) {
            bytes::putI32(week + 4 * slot, games[slot].first);
            bytes::putI32(week + 2048 + 4 * slot, games[slot].second);
        }
        writeFileBytes("SCHED_98.DB", schedule);
    }
};

} // namespace

// --- scoring ----------------------------------------------------------------

TEST_F(LeagueSetupCliTest, ScoringShowListsEverySettingWithItsDefault)
{
    const CliRun r = run({"scoring", "show"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // 67 lines means one line for each code from 5000 through 5066.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 67);
    EXPECT_EQ(r.out.substr(0, 5), "5000 ");
    // 5066 is the last code, with a default of 0.
    EXPECT_EQ(lineOf(r.out, "5066 "), "5066 0");
    const struct {
        const char* code;
        const char* line;
    } cases[] = {
        {"5000", "5000 3"},
        {"5006", "5006 -1"},
        {"5007", "5007 2"},
        {"5012", "5012 5"},
        {"5040", "5040 1"},
        {"5058", "5058 5"},
        {"5001", "5001 1-9:3,10-19:4,20-39:6,40-59:8,60-100:10"},
        {"5003", "5003 1-749:0"},
        {"5036", "5036 1-28:2,29-37:3,38-44:5,45-50:8,51-100:13"},
        {"5051", "5051 1-100:0"},
    };
    // Plain settings print as "code value". Table settings print their runs joined by commas, each
    // run as low-high:points.
    for (const auto& c : cases)
        EXPECT_EQ(lineOf(r.out, std::string(c.code) + " "), c.line);
    // The defaults a first opening would write; showing them writes nothing.
    EXPECT_FALSE(std::filesystem::exists(kScoringFile));
}

TEST_F(LeagueSetupCliTest, ScoringTablePrintsTheRunsFromEntryOne)
{
    const struct {
        const char* code;
        const char* out;
    } cases[] = {
        {"5001", "1-9: 3\n10-19: 4\n20-39: 6\n40-59: 8\n60-100: 10\n"},
        {"5014", "1-2: 5\n3-9: 7\n10-19: 9\n20-29: 12\n30-100: 15\n"},
        {"5053", "1-100: 6\n"},
        {"5049", "1-749: 0\n"},
    };
    for (const auto& c : cases) {
        // The table form prints one run per line, as "low-high: points", starting at entry 1.
        const CliRun r = run({"scoring", "table", c.code});
        EXPECT_EQ(r.status, 0) << c.code << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.code;
    }
}

TEST_F(LeagueSetupCliTest, ScoringSetIsSavedAndResetRestoresTheDefaults)
{
    const CliRun set = run({"scoring", "set", "5012", "-9"});
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.out, "");
    ASSERT_EQ(run({"scoring", "set", "5000", "1"}).status, 0); // a mode byte
    // -32768, the lowest int16, is accepted.
    ASSERT_EQ(run({"scoring", "set", "5066", "-32768"}).status, 0);

    // The set commands did create the file: header plus 9536 bytes. 5012 is stored as int16 at
    // kHeader + 1722, and 5000 as a single byte at kHeader + 8.
    const std::vector<std::uint8_t> file = readFileBytes(kScoringFile);
    ASSERT_EQ(file.size(), std::size_t(kHeader + 9536));
    EXPECT_EQ(bytes::getI16(&file[kHeader + 1722]), -9);
    EXPECT_EQ(file[kHeader + 8], 1);

    const CliRun shown = run({"scoring", "show"});
    EXPECT_EQ(lineOf(shown.out, "5012 "), "5012 -9");
    EXPECT_EQ(lineOf(shown.out, "5000 "), "5000 1");
    EXPECT_EQ(lineOf(shown.out, "5066 "), "5066 -32768");
    // A setting that was never set keeps its default of -1.
    EXPECT_EQ(lineOf(shown.out, "5006 "), "5006 -1");

    // reset brings back every default shown by the first test, including the byte-sized 5000.
    const CliRun reset = run({"scoring", "reset"});
    EXPECT_EQ(reset.status, 0) << reset.err;
    EXPECT_EQ(reset.out, "");
    const CliRun again = run({"scoring", "show"});
    EXPECT_EQ(lineOf(again.out, "5012 "), "5012 5");
    EXPECT_EQ(lineOf(again.out, "5000 "), "5000 3");
    EXPECT_EQ(lineOf(again.out, "5066 "), "5066 0");
}

TEST_F(LeagueSetupCliTest, ScoringRefusesWhatNoSettingTakes)
{
    // Snapshot of the file, compared after all the refusals below.
    ASSERT_EQ(run({"scoring", "show"}).status, 0);
    const std::vector<std::uint8_t> before = readFileBytes(kScoringFile);

    const struct {
        std::vector<std::string> args;
        const char* err;
    } refused[] = {
        {{"scoring", "set", "5067", "1"}, "Unknown scoring setting 5067.\n"},
        {{"scoring", "set", "4999", "1"}, "Unknown scoring setting 4999.\n"},
        {{"scoring", "table", "88"}, "Unknown scoring setting 88.\n"},
        {{"scoring", "set", "5001", "3"}, "Scoring setting 5001 is a table; scoring table 5001 shows it.\n"},
        {{"scoring", "table", "5012"}, "Scoring setting 5012 is not a table.\n"},
    };
    for (const auto& c : refused) {
        const CliRun r = run(c.args);
        // Status 1 means the words parsed but name no usable setting. Status 2 in the next loop
        // means the command line itself is malformed.
        EXPECT_EQ(r.status, 1) << c.args[2];
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }

    // A value the setting cannot hold would be stored cut down to a byte or
    // to 16 bits.
    for (const auto& args : std::vector<std::vector<std::string>>{{"scoring"},
                                                                  {"scoring", "show", "5000"},
                                                                  {"scoring", "set", "5012"},
                                                                  {"scoring", "set", "5012", "five"},
                                                                  {"scoring", "set", "5000", "128"},
                                                                  {"scoring", "set", "5012", "32768"},
                                                                  {"scoring", "set", "5012", "-32769"},
                                                                  {"scoring", "tables", "5001"}}) {
        const CliRun r = run(args);
        // 128 is one past a signed byte's 127. 32768 and -32769 are one past each end of int16,
        // while -32768 was accepted above.
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_NE(r.err.find("usage:"), std::string::npos) << args.back();
    }
    // Neither kind of refusal wrote anything.
    EXPECT_EQ(readFileBytes(kScoringFile), before);
}

// A scoring file that can be neither opened nor made anew (here a folder in
// its place) is reported, not shown as a league whose every setting is 0.
TEST_F(LeagueSetupCliTest, AnUnusableScoringFileIsReportedNotShownAsZeros)
{
    // A folder with the file's name makes both opening and creating the file fail.
    std::filesystem::create_directory(kScoringFile);
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"scoring", "show"}, {"scoring", "table", "5001"}, {"scoring", "set", "5012", "4"}}) {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 1) << args[1];
        EXPECT_EQ(r.out, "") << args[1];
        EXPECT_EQ(r.err.rfind(std::string("The scoring system ") + kScoringFile + " could not be opened: ", 0), 0u)
            << r.err;
    }
    // The folder is left in place, not removed or replaced by a new file.
    EXPECT_TRUE(std::filesystem::is_directory(kScoringFile));
}

TEST_F(LeagueSetupCliTest, AScoringChangeMovesThePlayersPoints)
{
    // The player's points for one week, as printed by value player 1 88.
    const auto points = [&](const char* week) {
        const CliRun r = run({"value", "player", "1", "88", "--week", week});
        EXPECT_EQ(r.status, 0) << r.err;
        return std::stoi(r.out);
    };
    const int week1 = points("1");
    const int week2 = points("2");

    // 7 points for 250 passing yards or more: Smith threw 300 in week 1 and
    // 100 in week 2.
    ASSERT_EQ(run({"scoring", "set", "5010", "250"}).status, 0);
    ASSERT_EQ(run({"scoring", "set", "5011", "7"}).status, 0);
    // Week 1's 300 yards reach the 250 threshold and gain the 7 points; week 2's 100 yards do not.
    EXPECT_EQ(points("1"), week1 + 7);
    EXPECT_EQ(points("2"), week2);

    ASSERT_EQ(run({"scoring", "reset"}).status, 0);
    // reset takes the bonus away again.
    EXPECT_EQ(points("1"), week1);
}

TEST_F(LeagueSetupCliTest, ScoringPresetReplacesTheSystemAndIsSaved)
{
    const auto points = [&](const char* week) {
        const CliRun r = run({"value", "player", "1", "88", "--week", week});
        EXPECT_EQ(r.status, 0) << r.err;
        return std::stoi(r.out);
    };
    // reset first, so the file written here is the default image compared at the end.
    ASSERT_EQ(run({"scoring", "reset"}).status, 0);
    const std::vector<std::uint8_t> defaults = readFileBytes(kScoringFile);
    // Smith's 300 and 100 passing yards score nothing by default.
    EXPECT_EQ(points("1"), 0);

    const CliRun standard = run({"scoring", "preset", "standard"});
    EXPECT_EQ(standard.status, 0) << standard.err;
    EXPECT_EQ(standard.out, "");
    EXPECT_EQ(standard.err, "");
    // One point per 25 yards: 300 / 25 = 12 and 100 / 25 = 4.
    EXPECT_EQ(points("1"), 12) << "a point per 25 passing yards";
    EXPECT_EQ(points("2"), 4);
    const CliRun yards = run({"scoring", "table", "5003"});
    // The preset writes 5003 as runs of 25 yards, each worth one point more than the last, up to
    // 725-749 at 725 / 25 = 29.
    EXPECT_EQ(yards.out.substr(0, 23), "1-24: 0\n25-49: 1\n50-74:");
    EXPECT_EQ(yards.out.substr(yards.out.size() - 13), "\n725-749: 29\n");
    EXPECT_EQ(lineOf(run({"scoring", "show"}).out, "5028 "), "5028 0");

    // Preset names match regardless of case: both PPR here and ppr in the next test are accepted.
    ASSERT_EQ(run({"scoring", "preset", "PPR"}).status, 0);
    EXPECT_EQ(lineOf(run({"scoring", "show"}).out, "5028 "), "5028 1");

    ASSERT_EQ(run({"scoring", "preset", "default"}).status, 0);
    // The default preset leaves the file byte for byte as reset wrote it.
    EXPECT_EQ(readFileBytes(kScoringFile), defaults);
}

TEST_F(LeagueSetupCliTest, ScoringPresetNamesTheThreeOnAUsageError)
{
    ASSERT_EQ(run({"scoring", "preset", "ppr"}).status, 0);
    const std::vector<std::uint8_t> before = readFileBytes(kScoringFile);
    for (const auto& args : std::vector<std::vector<std::string>>{{"scoring", "preset", "half-ppr"},
                                                                  {"scoring", "preset"},
                                                                  {"scoring", "preset", "ppr", "standard"}}) {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_EQ(r.out, "");
        // Each usage error lists every preset on its own indented, padded line and mentions "half
        // PPR".
        for (const char* named :
             {"\n  default   ", "\n  standard  ", "\n  ppr       ", "\"half PPR\"", "usage:"})
            EXPECT_NE(r.err.find(named), std::string::npos) << args.back() << ": " << named;
    }
    // An unknown name is also called out by name.
    EXPECT_NE(run({"scoring", "preset", "half-ppr"}).err.find("there is no preset 'half-ppr'"),
              std::string::npos);
    EXPECT_EQ(readFileBytes(kScoringFile), before);
}

// --- schedule ---------------------------------------------------------------

TEST_F(LeagueSetupCliTest, ScheduleGeneratesADivisionRoundRobin)
{
    // All four franchises share division 3, so the generator pairs them round robin.
    writeFranchises({{"Ants", 11, 3}, {"Bees", 12, 3}, {"Cats", 13, 3}, {"Dogs", 14, 3}});

    const CliRun generated = run({"schedule", "generate"});
    EXPECT_EQ(generated.status, 0) << generated.err;
    EXPECT_EQ(generated.out, "");
    EXPECT_EQ(generated.err, "2 games and no byes each week\n");

    const CliRun shown = run({"schedule", "show"});
    EXPECT_EQ(shown.status, 0) << shown.err;
    // Three weeks meet everyone once; the season repeats them in order.
    std::string expected;
    const char* rounds[3] = {"Ants\tBees\nCats\tDogs\n", "Ants\tCats\nBees\tDogs\n",
                             "Ants\tDogs\nBees\tCats\n"};
    // Week w uses rounds[(w - 1) % 3]. Week 17 gives 16 % 3 = 1, the same round as week 2.
    for (int week = 1; week <= 17; ++week)
        expected += "Week " + std::to_string(week) + "\n" + rounds[(week - 1) % 3];
    EXPECT_EQ(shown.out, expected);

    const CliRun week2 = run({"schedule", "show", "--week", "2"});
    EXPECT_EQ(week2.status, 0) << week2.err;
    EXPECT_EQ(week2.out, rounds[1]);
    const CliRun week17 = run({"schedule", "show", "--week", "17"});
    EXPECT_EQ(week17.out, rounds[1]);

    // After reset no week has a game, so both forms of show print nothing.
    const CliRun reset = run({"schedule", "reset"});
    EXPECT_EQ(reset.status, 0) << reset.err;
    EXPECT_EQ(reset.out, "");
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"schedule", "show"}, {"schedule", "show", "--week", "1"}}) {
        const CliRun empty = run(args);
        EXPECT_EQ(empty.status, 0) << empty.err;
        EXPECT_EQ(empty.out, "");
    }
}

TEST_F(LeagueSetupCliTest, ScheduleShowsByesAndIdsThatNameNoFranchise)
{
    // As a file from elsewhere holds it: not normalized, an unknown id.
    writeWeekOne({{2, 99}, {kBye, 3}});
    // Ids 2 and 3 are the fixture's Alpha and Beta. The unknown 99 is printed as a number, and the
    // BYE stays on the home side where it was stored.
    const CliRun raw = run({"schedule", "show"});
    EXPECT_EQ(raw.status, 0) << raw.err;
    EXPECT_EQ(raw.out, "Week 1\nAlpha\t99\nBYE\tBeta\n");

    // Generating replaces it without asking. Alpha alone in its division
    // meets the placeholder, a BYE, every week; Beta alone without a division
    // has no one to play.
    ASSERT_EQ(run({"schedule", "generate"}).status, 0);
    const CliRun week1 = run({"schedule", "show", "--week", "1"});
    EXPECT_EQ(week1.out, "Alpha\tBYE\n");
    const CliRun all = run({"schedule", "show"});
    // 17 weeks, each printing a "Week N" line and one game: 2 * 17 lines.
    EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\n'), 2 * 17);
    EXPECT_EQ(all.out.find("99"), std::string::npos);
}

TEST_F(LeagueSetupCliTest, ScheduleNotesTooManyFranchisesWithoutADivision)
{
    std::vector<Franchise> franchises = {{"Alpha", 2, 3}, {"Beta", 3, 3}};
    std::vector<std::string> names;
    // The names are all built before any c_str pointer is taken, so the vector does not reallocate
    // under the Franchise entries.
    for (int i = 0; i < 17; ++i)
        names.push_back("Free " + std::to_string(i + 1));
    for (int i = 0; i < 17; ++i)
        franchises.push_back({names[std::size_t(i)].c_str(), 20 + i, i % 2 == 0 ? -1 : -32767});
    writeFranchises(franchises);

    const CliRun r = run({"schedule", "generate"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "NOTE: This generator will only create schedules for for divisions that have 16 or less "
                     "teams. There are currently 17 teams unassigned to any division.\n"
                     "1 game and no byes each week\n");
    // The division is scheduled all the same.
    const CliRun week1 = run({"schedule", "show", "--week", "1"});
    // Alpha and Beta, both in division 3, still get their game.
    EXPECT_EQ(week1.out, "Alpha\tBeta\n");
}

TEST_F(LeagueSetupCliTest, ScheduleRefusals)
{
    // Week 18 parses but is out of range, so it exits 1. Week 0 is a usage error (2) for show,
    // although set and clear refuse it with status 1.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* err;
    } cases[] = {
        {{"schedule", "show", "--week", "18"},
         1,
         "Week 18 is not a week of the 1998 season, which has 17.\n"},
        {{"schedule", "show", "--week", "0"}, 2, nullptr},
        {{"schedule", "show", "Alpha"}, 2, nullptr},
        {{"schedule"}, 2, nullptr},
        {{"schedule", "generate", "now"}, 2, nullptr},
        {{"schedule", "erase"}, 2, nullptr},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back();
        EXPECT_EQ(r.out, "");
        if (c.err)
            EXPECT_EQ(r.err, c.err);
        else
            EXPECT_NE(r.err.find("usage:"), std::string::npos) << c.args.back();
    }

    // A schedule file without the league's own schedule opens, but nothing
    // can be saved into it.
    writeFileBytes("SCHED_98.DB", recordFileImage(1998, 81920, {0}, 1));
    // With only the one 81920-byte record, both generate and reset fail with the same write error.
    for (const char* action : {"generate", "reset"}) {
        const CliRun r = run({"schedule", action});
        EXPECT_EQ(r.status, 1) << action;
        EXPECT_EQ(r.err, "The schedule could not be written to SCHED_98.DB.\n") << action;
    }
}

TEST_F(LeagueSetupCliTest, ScheduleSetReplacesOneWeekAndClearEmptiesIt)
{
    // Zoë's name is kept in the record files' code page and typed in UTF-8.
    writeFranchises({{"Ants", 11, -1}, {"Bees", 12, -1}, {"Cats", 13, -1}, {"Dogs", 14, -1}, {"Zo\xEB", 15, -1}});
    // Remembered so the check below can show that --week on the command line leaves preference
    // 8001 alone.
    const std::string selected = lineOf(run({"prefs", "show"}).out, "8001 ");

    const CliRun set = run({"schedule", "set", "3", "Ants", "Bees", "--bye", "Cats", "Zoë", " < BYE >"});
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.out, "");
    EXPECT_EQ(set.err, "");
    EXPECT_EQ(run({"schedule", "show", "--week", "3"}).out, "Ants\tBees\nCats\tBYE\nZoë\tBYE\n");
    // show without --week lists only weeks that have games.
    EXPECT_EQ(run({"schedule", "show"}).out, "Week 3\nAnts\tBees\nCats\tBYE\nZoë\tBYE\n");
    EXPECT_EQ(lineOf(run({"prefs", "show"}).out, "8001 "), selected) << "the week typed is for this run only";

    // The week's games are replaced, not added to; other weeks keep theirs.
    ASSERT_EQ(run({"schedule", "set", "1", "Dogs", "Ants"}).status, 0);
    ASSERT_EQ(run({"schedule", "set", "3", "Dogs", "Cats"}).status, 0);
    // Week 3 is replaced entirely, and week 1 keeps the game set before it.
    EXPECT_EQ(run({"schedule", "show"}).out, "Week 1\nDogs\tAnts\nWeek 3\nDogs\tCats\n");

    // Two games for one franchise once the league allows it.
    ASSERT_EQ(run({"prefs", "set", "8019", "1"}).status, 0);
    // With 8019 at 1, Ants may both host and visit in week 3.
    const CliRun twice = run({"schedule", "set", "3", "Ants", "Bees", "Cats", "Ants"});
    EXPECT_EQ(twice.status, 0) << twice.err;
    EXPECT_EQ(run({"schedule", "show", "--week", "3"}).out, "Ants\tBees\nCats\tAnts\n");

    // Clearing week 3 leaves show with week 1 alone.
    const CliRun cleared = run({"schedule", "clear", "3"});
    EXPECT_EQ(cleared.status, 0) << cleared.err;
    EXPECT_EQ(cleared.out, "");
    EXPECT_EQ(run({"schedule", "show"}).out, "Week 1\nDogs\tAnts\n");
}

// What show prints, set takes back: a week's lines, split at their tabs,
// are the games to set, a BYE on either side.
TEST_F(LeagueSetupCliTest, ScheduleSetTakesTheByeAsShowPrintsIt)
{
    writeFranchises({{"Ants", 11, -1}, {"Bees", 12, -1}, {"Cats", 13, -1}, {"Dogs", 14, -1}});
    writeWeekOne({{11, 12}, {kBye, 13}, {14, kBye}});
    const std::string shown = run({"schedule", "show", "--week", "1"}).out;
    ASSERT_EQ(shown, "Ants\tBees\nBYE\tCats\nDogs\tBYE\n");

    std::vector<std::string> args = {"schedule", "set", "2"};
    std::size_t start = 0;
    // Splitting at every tab and newline turns the shown lines into Ants Bees BYE Cats Dogs BYE.
    // When set stores these, each BYE moves to the away side.
    for (std::size_t at = shown.find_first_of("\t\n"); at != std::string::npos;
         start = at + 1, at = shown.find_first_of("\t\n", start))
        args.push_back(shown.substr(start, at - start));
    const CliRun set = run(args);
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(run({"schedule", "show", "--week", "2"}).out, "Ants\tBees\nCats\tBYE\nDogs\tBYE\n");

    // A franchise named BYE is that franchise: it cannot play twice.
    writeFranchises({{"Ants", 11, -1}, {"Bees", 12, -1}, {"BYE", 15, -1}});
    // "BYE" resolves to franchise 15, which then appears in two games, so the set is refused and
    // week 3 stays empty.
    const CliRun named = run({"schedule", "set", "3", "Ants", "BYE", "Bees", "BYE"});
    EXPECT_EQ(named.status, 1);
    EXPECT_NE(named.err.find("BYE"), std::string::npos) << named.err;
    EXPECT_EQ(run({"schedule", "show", "--week", "3"}).out, "");
    EXPECT_EQ(run({"schedule", "set", "3", "Ants", "BYE"}).status, 0);
    EXPECT_EQ(run({"schedule", "show", "--week", "3"}).out, "Ants\tBYE\n");
}

// The week shown in the main window holds what a file from elsewhere may: an
// id that names no franchise and a game after an empty slot. Changing
// another week leaves it byte for byte as it was.
TEST_F(LeagueSetupCliTest, ScheduleSetAndClearTouchNoOtherWeek)
{
    // Preference 8001 is set to 0 before week 1 is written directly.
    ASSERT_EQ(run({"prefs", "set", "8001", "0"}).status, 0);
    writeWeekOne({{2, 99}, {0, 0}, {kBye, 3}});
    // 4096 bytes of week 1: the home-id column and the away-id column, 2048 bytes each.
    const auto weekOne = [] {
        const std::vector<std::uint8_t> schedule = readFileBytes("SCHED_98.DB");
        const auto start = schedule.begin() + kHeader + 81920;
        return std::vector<std::uint8_t>(start, start + 4096);
    };
    const std::vector<std::uint8_t> before = weekOne();

    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"schedule", "set", "2", "Alpha", "Beta"}, {"schedule", "clear", "2"}}) {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(weekOne(), before) << args[1];
    }
    // The empty slot is skipped in the output, and the game after it still shows.
    EXPECT_EQ(run({"schedule", "show"}).out, "Week 1\nAlpha\t99\nBYE\tBeta\n");
}

TEST_F(LeagueSetupCliTest, ScheduleSetAndClearRefusalsChangeNothing)
{
    writeFranchises({{"Ants", 11, -1}, {"Bees", 12, -1}, {"Cats", 13, -1}});
    ASSERT_EQ(run({"schedule", "set", "2", "Ants", "Bees"}).status, 0);
    const std::vector<std::uint8_t> before = readFileBytes("SCHED_98.DB");

    // Here week 0 is refused with status 1, unlike show --week 0, which is a usage error.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* err; // null: a usage error
    } cases[] = {
        {{"set", "2", "Ants", "Vikings"}, 1, "No franchise named \"Vikings\".\n"},
        {{"set", "2", "Ants", "Ants"}, 1, "Teams are not allowed to play themselves.\n"},
        {{"set", "2", "Ants", "Bees", "Cats", "Ants"},
         1,
         "Ants already has a game in week 2, and teams are not allowed to play more than 1 game a week.\n"},
        {{"set", "2", "Cats", "--bye", "Cats"},
         2,
         nullptr},
        {{"set", "2", "Ants", "Bees", "--bye", "Bees"},
         1,
         "Bees already has a game in week 2, and teams are not allowed to play more than 1 game a week.\n"},
        {{"set", "18", "Ants", "Bees"}, 1, "Week 18 is not part of the 1998 season, which has weeks 1 to 17.\n"},
        {{"set", "0", "Ants", "Bees"}, 1, "Week 0 is not part of the 1998 season, which has weeks 1 to 17.\n"},
        {{"clear", "18"}, 1, "Week 18 is not part of the 1998 season, which has weeks 1 to 17.\n"},
        {{"set", "2", "Ants", "Bees", "Cats"},
         1,
         "\"Cats\" has no opponent: name the franchises in pairs, home first, or give a franchise without a "
         "game with --bye.\n"},
        {{"set", "two", "Ants", "Bees"}, 2, nullptr},
        {{"set", "2"}, 2, nullptr},
        {{"set"}, 2, nullptr},
        {{"set", "2", "Ants", "Bees", "--bye"}, 2, nullptr},
        {{"set", "2", "Ants", "Bees", "--home", "Cats"}, 2, nullptr},
        {{"clear"}, 2, nullptr},
        {{"clear", "2", "3"}, 2, nullptr},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"schedule"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The arguments joined with spaces, used only to label failures.
        std::string what;
        for (const std::string& arg : c.args)
            what += arg + " ";
        const CliRun r = run(args);
        EXPECT_EQ(r.status, c.status) << what;
        EXPECT_EQ(r.out, "") << what;
        if (c.err)
            EXPECT_EQ(r.err, c.err) << what;
        else
            EXPECT_NE(r.err.find("usage:"), std::string::npos) << what;
        // Every refusal leaves the schedule file byte for byte as it was after the one good set.
        EXPECT_EQ(readFileBytes("SCHED_98.DB"), before) << what;
    }

    // A schedule file without the league's own schedule: nothing is written.
    writeFileBytes("SCHED_98.DB", recordFileImage(1998, 81920, {0}, 1));
    // Captured so the failed set can be shown to leave even this file untouched.
    const std::vector<std::uint8_t> foreign = readFileBytes("SCHED_98.DB");
    const CliRun r = run({"schedule", "set", "2", "Ants", "Bees"});
    EXPECT_EQ(r.status, 1);
    // Here the failure is reported as a read error, where generate and reset reported a write
    // error.
    EXPECT_EQ(r.err.rfind("The schedule could not be read from SCHED_98.DB: ", 0), 0u) << r.err;
    EXPECT_EQ(readFileBytes("SCHED_98.DB"), foreign);
}

TEST_F(LeagueSetupCliTest, GeneratedGamesGiveWonLostTied)
{
    putBetaInAlphasDivision();
    ASSERT_EQ(run({"schedule", "generate"}).status, 0);
    // Generation puts Beta at home in week 1.
    ASSERT_EQ(run({"schedule", "show", "--week", "1"}).out, "Beta\tAlpha\n");
    // Smith, Alpha's only active player, earns 7 in week 1 and nothing in
    // week 2; Beta has no one.
    ASSERT_EQ(run({"scoring", "set", "5010", "250"}).status, 0);
    ASSERT_EQ(run({"scoring", "set", "5011", "7"}).status, 0);

    // Through the scoring set above, Alpha wins week 1 7 to 0 and ties Beta 0 to 0 in week 2. That
    // gives Alpha 1-0-1 and Beta 0-1-1 as printed by 2014, with each count also read on its own.
    const struct {
        const char* franchise;
        const char* code;
        const char* week;
        const char* out;
    } cases[] = {
        {"2", "2015", "1", "1\n"}, {"2", "2016", "1", "0\n"},     {"2", "2017", "2", "1\n"},
        {"2", "2015", "2", "1\n"}, {"3", "2016", "2", "1\n"},     {"3", "2017", "2", "1\n"},
        {"3", "2015", "2", "0\n"}, {"2", "2014", "2", "1-0-1\n"}, {"3", "2014", "2", "0-1-1\n"},
    };
    for (const auto& c : cases) {
        const CliRun r = run({"value", "franchise", c.franchise, c.code, "--week", c.week});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out) << c.franchise << " " << c.code << " week " << c.week;
    }
}

TEST_F(LeagueSetupCliTest, AByeCountsAsAWinOnlyWhenThePreferenceSaysSo)
{
    // Alpha, alone in its division, has a BYE every week; weeks 1 and 2 are
    // played, and week 3's BYE, not yet played, wins nothing.
    ASSERT_EQ(run({"schedule", "generate"}).status, 0);
    // With the preference at its default, each of the two played BYE weeks counts as a win.
    EXPECT_EQ(run({"value", "franchise", "2", "2015", "--week", "3"}).out, "2\n");
    EXPECT_EQ(run({"value", "franchise", "2", "2014", "--week", "3"}).out, "2-0-0\n");
    // With 8018 at 0, the same BYEs count as neither won, lost nor tied.
    ASSERT_EQ(run({"prefs", "set", "8018", "0"}).status, 0);
    EXPECT_EQ(run({"value", "franchise", "2", "2015", "--week", "3"}).out, "0\n");
    EXPECT_EQ(run({"value", "franchise", "2", "2014", "--week", "3"}).out, "0-0-0\n");
}
