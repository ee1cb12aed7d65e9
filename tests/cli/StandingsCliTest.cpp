// gridmark-cli standings and playoffs on the sample league: the table's rows
// as the command line prints them, the settings saved and shown, and
// settings that cannot work refused with the file left alone.

#include "CliHarness.h"

#include <algorithm>
#include <numeric>

namespace {

class StandingsCliTest : public SampleCliTest {
protected:
    static int wins(const std::string& record) { return std::stoi(record); }
    static int losses(const std::string& record) { return std::stoi(record.substr(record.find('-') + 1)); }
};

TEST_F(StandingsCliTest, TheTablePrintsEveryFranchiseInPlaceOrder)
{
    const CliRun table = run({"standings", "--all"});
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(table.err, "");
    const auto lines = tabRows(table.out);
    ASSERT_EQ(lines.size(), 12u);
    int wonTotal = 0, lostTotal = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i].size(), 8u) << table.out;
        EXPECT_EQ(lines[i][0], std::to_string(i + 1));
        EXPECT_EQ(lines[i][6], "-"); // the median game is off
        wonTotal += wins(lines[i][2]);
        lostTotal += losses(lines[i][2]);
    }
    // Every game has a winner and a loser (or two tied).
    EXPECT_EQ(wonTotal, lostTotal);
    // Places follow the records.
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_GE(wins(lines[i - 1][2]) - losses(lines[i - 1][2]), wins(lines[i][2]) - losses(lines[i][2]));

    // Through week 1 there is one game each.
    const auto week1 = tabRows(run({"standings", "--week", "1"}).out);
    ASSERT_EQ(week1.size(), 12u);
    for (const auto& line : week1)
        EXPECT_EQ(wins(line[2]) + losses(line[2]), 1) << line[1];
}

TEST_F(StandingsCliTest, SettingsAreSavedShownAndApplied)
{
    EXPECT_EQ(run({"standings", "settings"}).out, "Tie-breakers: h2h,points-for,division,points-against,recent,"
                                                  "first-created\n"
                                                  "Points against: fewer is better\n"
                                                  "Median game: off\n"
                                                  "Playoffs: none\n");
    ASSERT_EQ(run({"standings", "set", "--tiebreakers", "points-for,h2h", "--median", "on"}).status, 0);
    ASSERT_EQ(run({"playoffs", "set", "--teams", "6", "--byes", "2", "--start-week", "15", "--consolation"}).status,
              0);
    EXPECT_EQ(run({"standings", "settings"}).out, "Tie-breakers: points-for,h2h,first-created\n"
                                                  "Points against: fewer is better\n"
                                                  "Median game: on\n"
                                                  "Playoffs: 6 teams, 2 byes, from week 15, 1 week a round, "
                                                  "consolation bracket\n");
    // With the median game on, each week counts twice.
    for (const auto& line : tabRows(run({"standings", "--week", "1"}).out)) {
        ASSERT_EQ(line.size(), 8u);
        EXPECT_EQ(wins(line[2]) + losses(line[2]) + std::stoi(line[2].substr(line[2].rfind('-') + 1)), 2);
        EXPECT_NE(line[6], "-");
    }
}

TEST_F(StandingsCliTest, TheBracketIsSeededFromTheRegularSeasonAndPlayedOut)
{
    // Before a format, and before the regular season is over, there is no bracket.
    EXPECT_EQ(run({"playoffs", "show"}).err,
              "The league plays no playoffs this season; gridmark-cli playoffs set gives them a format.\n");
    ASSERT_EQ(run({"playoffs", "set", "--teams", "4", "--start-week", "8"}).status, 0);
    const CliRun early = run({"playoffs", "show"});
    EXPECT_EQ(early.status, 1);
    EXPECT_EQ(early.err, "The playoffs are seeded when the regular season is over: its last week, week 7, has not "
                         "been played yet.\n");

    // The sample has six weeks: four regular ones, then two playoff rounds.
    ASSERT_EQ(run({"playoffs", "set", "--teams", "4", "--start-week", "5"}).status, 0);
    const auto table = tabRows(run({"standings", "--all"}).out);
    ASSERT_GE(table.size(), 4u);
    const CliRun shown = run({"playoffs", "show"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    const auto lines = tabRows(shown.out);
    ASSERT_EQ(lines.size(), 8u) << shown.out;
    for (int seed = 1; seed <= 4; ++seed)
        EXPECT_EQ(lines[std::size_t(seed - 1)][0], "Seed " + std::to_string(seed) + " " + table[std::size_t(seed - 1)][1]);
    EXPECT_EQ(lines[4][0], "Round 1, week 5: 1 " + table[0][1] + " - 4 " + table[3][1]);
    EXPECT_EQ(lines[5][0], "Round 1, week 5: 2 " + table[1][1] + " - 3 " + table[2][1]);
    EXPECT_EQ(lines[6][0].rfind("Round 2, week 6: ", 0), 0u);
    EXPECT_EQ(lines[7][0].rfind("Champion: ", 0), 0u);
    // The champion won the final.
    EXPECT_EQ(lines[7][0].substr(10) + " goes on", lines[6][2]);
}

// Four teams from week 5 with a consolation bracket for the eight left out
// (four of them fit two rounds): seed writes round 1 of both into week 5 and
// empties week 6, advance writes the final once week 5 was played, and the
// regular weeks stay as they were.
TEST_F(StandingsCliTest, SeedAndAdvanceWriteTheRoundsIntoTheSchedule)
{
    ASSERT_EQ(run({"playoffs", "set", "--teams", "4", "--start-week", "5", "--consolation"}).status, 0);
    const auto table = tabRows(run({"standings", "--all"}).out);
    ASSERT_EQ(table.size(), 12u);
    const auto name = [&](int place) { return table[std::size_t(place - 1)][1]; };
    const auto week = [&](int w) { return run({"schedule", "show", "--week", std::to_string(w)}).out; };
    std::vector<std::string> regular;
    for (int w = 1; w <= 4; ++w)
        regular.push_back(week(w));
    const std::string before = run({"schedule", "show"}).out;

    const CliRun unseeded = run({"playoffs", "advance"});
    EXPECT_EQ(unseeded.status, 1);
    EXPECT_EQ(unseeded.err, "The schedule's week 5 does not hold round 1 of the playoffs as seeded from the league "
                            "table (not seeded yet, edited since, or the regular season's figures changed the "
                            "seeds): gridmark-cli playoffs seed writes the first round again.\n");
    EXPECT_EQ(run({"schedule", "show"}).out, before);

    const CliRun seeded = run({"playoffs", "seed"});
    ASSERT_EQ(seeded.status, 0) << seeded.err;
    EXPECT_EQ(seeded.out.substr(0, seeded.out.find('\n')), "Round 1 written into the schedule's week 5.");
    EXPECT_NE(seeded.out.find("Consolation seed 1 " + name(5) + "\n"), std::string::npos) << seeded.out;
    EXPECT_NE(seeded.out.find("Consolation round 1, week 5: 2 " + name(6) + " - 3 " + name(7)), std::string::npos);
    EXPECT_EQ(week(5), name(1) + "\t" + name(4) + "\n" + name(2) + "\t" + name(3) + "\n" + name(5) + "\t" + name(8) +
                           "\n" + name(6) + "\t" + name(7) + "\n");
    EXPECT_EQ(week(6), "");
    for (int w = 1; w <= 4; ++w)
        EXPECT_EQ(week(w), regular[std::size_t(w - 1)]) << "week " << w;

    // Week 5 is played in the sample: the final goes into week 6.
    const CliRun advanced = run({"playoffs", "advance"});
    ASSERT_EQ(advanced.status, 0) << advanced.err;
    EXPECT_EQ(advanced.out.substr(0, advanced.out.find('\n')), "Round 2 written into the schedule's week 6.");
    const auto shown = tabRows(run({"playoffs", "show"}).out);
    // Each final: round 1's two winners, the better seed at home.
    std::string finals;
    for (const std::string lead : {"Round 1, week 5", "Consolation round 1, week 5"}) {
        std::vector<std::pair<int, std::string>> winners;
        for (const auto& line : shown)
            if (line.size() == 3 && line[0].rfind(lead, 0) == 0) {
                const std::string goesOn = line[2].substr(0, line[2].size() - std::string(" goes on").size());
                winners.emplace_back(std::stoi(goesOn), goesOn.substr(goesOn.find(' ') + 1));
            }
        ASSERT_EQ(winners.size(), 2u) << lead;
        std::sort(winners.begin(), winners.end());
        finals += winners[0].second + "\t" + winners[1].second + "\n";
    }
    EXPECT_EQ(week(6), finals);
    // The page shows both brackets.
    const CliRun page = run({"report", "Season Overview", "Playoff Bracket"});
    ASSERT_EQ(page.status, 0) << page.err;
    const std::string html = readFileText("league/" + page.out.substr(0, page.out.size() - 1));
    EXPECT_NE(html.find("Consolation Bracket"), std::string::npos);
    EXPECT_NE(html.find("Consolation champion: "), std::string::npos);

    const CliRun over = run({"playoffs", "advance"});
    EXPECT_EQ(over.status, 1);
    EXPECT_EQ(over.err.rfind("The playoffs are over: ", 0), 0u) << over.err;
    // An edited playoff week is not taken for the bracket's.
    ASSERT_EQ(run({"schedule", "clear", "5"}).status, 0);
    EXPECT_NE(run({"playoffs", "advance"}).err.find("The schedule's week 5 does not hold round 1"), std::string::npos);
}

TEST_F(StandingsCliTest, SettingsThatCannotWorkAreRefused)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{"standings", "set", "--tiebreakers", "h2h,h2h"}, 1, ""},
        {{"standings", "set", "--tiebreakers", "luck"}, 1, ""},
        {{"standings", "set", "--median", "maybe"}, 2, ""},
        {{"standings", "set"}, 2, ""},
        {{"playoffs", "set", "--teams", "16", "--start-week", "15"}, 1,
         "The playoffs cannot have 16 teams: the league has 12 franchises. Nothing was changed.\n"},
        {{"playoffs", "set", "--teams", "6", "--start-week", "15"}, 1,
         "6 playoff teams with 0 byes leave 3 teams after the first round, which cannot be halved to a final: an "
         "odd round. Nothing was changed.\n"},
        {{"playoffs", "set", "--teams", "4", "--start-week", "17", "--round-weeks", "2"}, 1,
         "Playoffs from week 17 would end in week 20, past the season's last week (17). Nothing was changed.\n"},
        {{"playoffs", "set", "--byes", "2"}, 2, ""},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back() << ": " << r.err;
        if (!c.err.empty()) {
            EXPECT_EQ(r.err, c.err);
        }
        EXPECT_FALSE(std::filesystem::exists("league/STAND_98.DB")) << c.args.back();
    }
}

} // namespace
