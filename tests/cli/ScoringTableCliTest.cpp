// gridmark-cli scoring range and scoring mode end to end: a table edited as
// the scoring wizard's TD and yards pages edit it, the page's run listing
// printed after each change, and refusals that leave the file alone.

#include "CliHarness.h"

namespace {

// Read before and after the refusals to prove they change no byte; the last test puts a directory
// at this path to make the file unusable.
const char* const kScoringFile = "SCORE_98.DB";

// Keeps empty lines but adds no empty entry after a final newline. For example, "a\n\nb\n" gives
// "a", "", "b". Empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

class ScoringTableCliTest : public CliLeagueTest {
protected:
    void SetUp() override
    {
        CliLeagueTest::SetUp();
        // An ASSERT in SetUp stops the test, so no step runs without the scoring file that `open`
        // creates.
        ASSERT_EQ(run({"open"}).status, 0); // makes the default scoring file
    }
};

} // namespace

// The steps are cumulative: each one starts from the table the step before left, so their order
// matters.
TEST_F(ScoringTableCliTest, EachChangePrintsThePagesListingAndIsSaved)
{
    using Lines = std::vector<std::string>;
    const struct {
        std::vector<std::string> args;
        Lines listing;
        const char* table; // scoring table CODE afterwards
    } steps[] = {
        {{"scoring", "range", "add", "5001", "1", "15", "5"},
         {"Passing a TD from 1 to 15 yards is worth 5 points.",
          "Passing a TD from 16 to 19 yards is worth 4 points.",
          "Passing a TD from 20 to 39 yards is worth 6 points.",
          "Passing a TD from 40 to 59 yards is worth 8 points.",
          "Passing a TD from 60 to 100 yards is worth 10 points."},
         "1-15: 5\n16-19: 4\n20-39: 6\n40-59: 8\n60-100: 10\n"},
        // A middle range takes the points of the range before it.
        {{"scoring", "range", "delete", "5001", "16"},
         {"Passing a TD from 1 to 19 yards is worth 5 points.",
          "Passing a TD from 20 to 39 yards is worth 6 points.",
          "Passing a TD from 40 to 59 yards is worth 8 points.",
          "Passing a TD from 60 to 100 yards is worth 10 points."},
         "1-19: 5\n20-39: 6\n40-59: 8\n60-100: 10\n"},
        {{"scoring", "mode", "5001", "fixed", "7"},
         {"Passing a TD from 1 to 100 yards is worth 7 points."},
         "1-100: 7\n"},
        {{"scoring", "mode", "5001", "none"},
         {"Passing a TD from 1 to 100 yards is worth 0 points."},
         "1-100: 0\n"},
        {{"scoring", "mode", "5015", "every", "1", "250"},
         {"Rushing from 1 to 250 yards is worth 1 points.",
          "Rushing from 251 to 500 yards is worth 2 points.", "Anything above 501 yards is worth 3 points"},
         "1-250: 1\n251-500: 2\n501-749: 3\n"},
        {{"scoring", "range", "add", "5051", "35", "100", "-4"},
         {"Allowing from 1 to 34 points is worth 0 points.", "Anything above 35 points is worth -4 points"},
         "1-34: 0\n35-100: -4\n"},
        {{"scoring", "range", "clear", "5051"}, {"Anything above 1 points is worth 0 points"}, "1-100: 0\n"},
    };
    for (const auto& s : steps) {
        // The listing is compared line by line with the expected text, so any extra or missing run
        // fails the step.
        const CliRun r = run(s.args);
        ASSERT_EQ(r.status, 0) << s.args[2] << ": " << r.err;
        EXPECT_EQ(linesOf(r.out), s.listing) << s.args[2];
        // Range commands carry the code after their verb at index 3; mode commands carry it at
        // index 2.
        const std::string code = s.args[s.args[1] == "range" ? 3 : 2];
        // A mode code edits the table after it.
        const std::string table = code == "5015" ? "5016" : code;
        // The table prints one "from-to: points" line per range. Every 1 per 250 yields 1-250,
        // 251-500, then 501-749, which ends at the yards cap of 749.
        EXPECT_EQ(run({"scoring", "table", table}).out, s.table) << s.args[2];
    }
    // The modes the pages store: fixed then none on 5000, every N on 5015,
    // the ranges on 5050 until they were cleared.
    const std::string shown = "\n" + run({"scoring", "show"}).out;
    // The leading newline lets the first output line match a pattern that starts with one.
    // Matching whole lines keeps "5000 0" from matching inside a longer line.
    for (const char* line : {"\n5000 0\n", "\n5015 2\n", "\n5050 0\n"})
        EXPECT_NE(shown.find(line), std::string::npos) << line;
}

TEST_F(ScoringTableCliTest, RefusalsPrintTheWizardsMessageAndChangeNothing)
{
    // One snapshot covers every refusal in this test and is compared at the end.
    const std::vector<std::uint8_t> before = readFileBytes(kScoringFile);
    const struct {
        std::vector<std::string> args;
        const char* err;
    } refused[] = {
        {{"scoring", "range", "add", "5001", "5", "5", "3"},
         "The FROM distance must be less than the TO distance.\n"},
        {{"scoring", "range", "add", "5001", "0", "9", "3"},
         "The FROM distance must be greater than zero.\n"},
        {{"scoring", "range", "add", "5001", "1", "101", "3"}, " the TO distance cannot exceed 100 yards.\n"},
        {{"scoring", "range", "add", "5003", "1", "750", "3"}, " the TO distance cannot exceed 749 yards.\n"},
        {{"scoring", "range", "add", "5003", "1", "x", "3"}, "A from, to, and point value is required.\n"},
        // A yards table's last run reads "Anything above", which names no range.
        {{"scoring", "range", "delete", "5003", "1"}, "CRITICAL - Failed to parse range string.\n"},
        {{"scoring", "range", "delete", "5001", "11"},
         "Scoring table 5001 has no range from 11; scoring table 5001 lists its ranges.\n"},
        {{"scoring", "mode", "5003", "fixed", "3"}, "A yards page has no fixed points choice.\n"},
        {{"scoring", "mode", "5001", "every", "2", "0"},
         "The number after \"points for every\" must be greater than zero.\n"},
        {{"scoring", "range", "clear", "5012"}, "Scoring setting 5012 is not a table.\n"},
        {{"scoring", "mode", "5070", "none"}, "Unknown scoring setting 5070.\n"},
    };
    // Each refusal exits with 1, prints nothing on stdout, and gives the exact stderr text.
    for (const auto& c : refused) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.err;
        EXPECT_EQ(r.out, "") << c.err;
        EXPECT_EQ(r.err, c.err);
    }
    // Malformed argument lists: a missing point value, an unknown verb, a non-numeric start, a
    // missing "every" count, non-numeric fixed points, and a non-numeric code. Each is a usage
    // error with status 2.
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"scoring", "range", "add", "5001", "1", "9"},
                                               {"scoring", "range", "remove", "5001", "1"},
                                               {"scoring", "range", "delete", "5001", "x"},
                                               {"scoring", "mode", "5001", "every", "2"},
                                               {"scoring", "mode", "5001", "fixed", "x"},
                                               {"scoring", "mode", "five", "none"}}) {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 2) << args[2];
        EXPECT_NE(r.err.find("usage:"), std::string::npos) << args[2];
    }
    EXPECT_EQ(readFileBytes(kScoringFile), before);
}

// Runs on CliLeagueTest without the `open` in SetUp, so no scoring file exists. A directory at its
// path makes opening fail.
TEST_F(CliLeagueTest, ATableEditOnAnUnusableScoringFileIsReported)
{
    std::filesystem::create_directory(kScoringFile);
    for (const auto& args : std::vector<std::vector<std::string>>{{"scoring", "range", "clear", "5001"},
                                                                  {"scoring", "mode", "5001", "none"}}) {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 1) << args[1];
        EXPECT_EQ(r.out, "") << args[1];
        // rfind at position 0 is a prefix check; the rest of the message is left unchecked.
        EXPECT_EQ(
            r.err.rfind(std::string("The scoring system ") + kScoringFile + " could not be opened: ", 0), 0u)
            << r.err;
    }
    // A refused edit must leave the directory in place rather than replace it with a file.
    EXPECT_TRUE(std::filesystem::is_directory(kScoringFile));
}
