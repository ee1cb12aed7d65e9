// Playoff brackets: the field seeded from the table, the first round with
// its byes, re-seeded later rounds, one- and two-week rounds, a tied game
// going to the higher seed, and a bracket read only as far as weeks were
// played.

#include "standings/Playoffs.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

using playoffs::Pairing;
using playoffs::Round;
using Format = StandingsSettings::Playoffs;

TEST(PlayoffsTest, TheFieldTakesDivisionWinnersFirstWhenAsked)
{
    // In place order: 10 and 11 of division 1, 12 of division 2, 13 of
    // division 1, 14 of division 2, 15 of none.
    const std::vector<playoffs::Entrant> places = {{10, 1}, {11, 1}, {12, 2}, {13, 1}, {14, 2}, {15, -1}};
    EXPECT_EQ(playoffs::seedField(places, 4, false), (std::vector<int>{10, 11, 12, 13}));
    EXPECT_EQ(playoffs::seedField(places, 4, true), (std::vector<int>{10, 12, 11, 13}));
    EXPECT_EQ(playoffs::seedField(places, 6, true), (std::vector<int>{10, 12, 11, 13, 14, 15}));
}

TEST(PlayoffsTest, FirstRoundsPairBestAgainstWorstAfterTheByes)
{
    const std::pair<std::pair<int, int>, Round> cases[] = {
        {{2, 0}, {{{1, 2}}, {}}},
        {{4, 0}, {{{1, 4}, {2, 3}}, {}}},
        {{6, 2}, {{{3, 6}, {4, 5}}, {1, 2}}},
        {{8, 0}, {{{1, 8}, {2, 7}, {3, 6}, {4, 5}}, {}}},
        {{12, 4}, {{{5, 12}, {6, 11}, {7, 10}, {8, 9}}, {1, 2, 3, 4}}},
    };
    for (const auto& [field, round] : cases)
        EXPECT_EQ(playoffs::firstRound(field.first, field.second), round) << field.first << "/" << field.second;
    // Later rounds are seeded again.
    EXPECT_EQ(playoffs::nextRound({6, 1, 4, 2}), (Round{{{1, 6}, {2, 4}}, {}}));
}

TEST(PlayoffsTest, ATiedGameGoesToTheHigherSeed)
{
    EXPECT_EQ(playoffs::winner({2, 7}, 90, 90), 2);
    EXPECT_EQ(playoffs::winner({2, 7}, 90, 91), 7);
    EXPECT_EQ(playoffs::winner({2, 7}, 91, 90), 2);
}

// Points by seed and week; any other seed and week scores 50.
std::function<std::int64_t(int, int)> scores(std::map<std::pair<int, int>, std::int64_t> table)
{
    return [table = std::move(table)](int seed, int week) {
        const auto found = table.find({seed, week});
        return found == table.end() ? std::int64_t(50) : found->second;
    };
}

TEST(PlayoffsTest, FourTeamsInOneWeekRoundsWithAnUpsetAndATie)
{
    const Format format{4, 0, false, 15, 1, false};
    // Week 15: 4 beats 1, 2 and 3 tie (2 goes on). Week 16: 4 beats 2.
    const auto points = scores({{{1, 15}, 100}, {{4, 15}, 110}, {{2, 15}, 90}, {{3, 15}, 90},
                                {{2, 16}, 80}, {{4, 16}, 85}});
    const playoffs::Bracket bracket = playoffs::play(format, points, 16);
    ASSERT_EQ(bracket.rounds.size(), 2u);
    EXPECT_EQ(bracket.winners[0], (std::vector<int>{4, 2}));
    EXPECT_EQ(bracket.rounds[1], (Round{{{2, 4}}, {}}));
    EXPECT_EQ(bracket.winners[1], (std::vector<int>{4}));
    EXPECT_EQ(bracket.champion, 4);

    // Before week 16 is played the final is known but not decided.
    const playoffs::Bracket halfway = playoffs::play(format, points, 15);
    ASSERT_EQ(halfway.rounds.size(), 2u);
    EXPECT_EQ(halfway.winners.size(), 1u);
    EXPECT_EQ(halfway.champion, 0);
}

TEST(PlayoffsTest, SixTeamsWithByesInTwoWeekRoundsSumBothWeeks)
{
    const Format format{6, 2, false, 12, 2, false};
    EXPECT_EQ(playoffs::roundFirstWeek(format, 1), 14);
    EXPECT_EQ(playoffs::roundFirstWeek(format, 2), 16);
    // Seed 5 loses week 12 but wins the round on the sum: 150 against 155.
    const auto points = scores({{{4, 12}, 100}, {{5, 12}, 60}, {{4, 13}, 50}, {{5, 13}, 95},
                                {{3, 12}, 70}, {{3, 13}, 70}, {{1, 14}, 60}, {{1, 15}, 60},
                                {{2, 14}, 40}, {{2, 15}, 40}, {{3, 14}, 70}, {{1, 16}, 70}});
    const playoffs::Bracket bracket = playoffs::play(format, points, 17);
    ASSERT_EQ(bracket.rounds.size(), 3u);
    EXPECT_EQ(bracket.rounds[0], (Round{{{3, 6}, {4, 5}}, {1, 2}}));
    EXPECT_EQ(bracket.winners[0], (std::vector<int>{3, 5}));
    EXPECT_EQ(bracket.points[0][1], std::make_pair(std::int64_t(150), std::int64_t(155)));
    EXPECT_EQ(bracket.rounds[1], (Round{{{1, 5}, {2, 3}}, {}}));
    EXPECT_EQ(bracket.winners[1], (std::vector<int>{1, 3}));
    EXPECT_EQ(bracket.rounds[2], (Round{{{1, 3}}, {}}));
    EXPECT_EQ(bracket.champion, 1);

    // With week 15 still to come the second round is not over.
    const playoffs::Bracket partway = playoffs::play(format, points, 14);
    EXPECT_EQ(partway.rounds.size(), 2u);
    EXPECT_EQ(partway.winners.size(), 1u);
    EXPECT_EQ(partway.champion, 0);
}

TEST(PlayoffsTest, EightTeamsPlayThreeRounds)
{
    const Format format{8, 0, false, 14, 1, false};
    // Every week the better seed scores more.
    const auto points = [](int seed, int) { return std::int64_t(100 - seed); };
    const playoffs::Bracket bracket = playoffs::play(format, points, 16);
    ASSERT_EQ(bracket.rounds.size(), 3u);
    EXPECT_EQ(bracket.winners[0], (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(bracket.rounds[1], (Round{{{1, 4}, {2, 3}}, {}}));
    EXPECT_EQ(bracket.champion, 1);
    EXPECT_EQ(playoffs::play(format, points, 13).winners.size(), 0u);
}

// The franchises left out play a bracket of as many rounds as the playoffs
// (or fewer), from the first playoff week, byes to its top seeds.
TEST(PlayoffsTest, TheConsolationBracketFitsThePlayoffsRounds)
{
    struct Case {
        Format playoffs;
        int franchises;
        int teams;
        int byes;
    };
    const Case cases[] = {
        {{4, 0, false, 14, 1, true}, 12, 4, 0},  // two rounds hold four of the eight left out
        {{6, 2, false, 14, 2, true}, 9, 3, 1},   // three left: one rests
        {{4, 0, false, 14, 1, true}, 6, 2, 0},   // two left: a final only
        {{4, 0, false, 14, 1, true}, 5, 0, 0},   // one left: none
        {{4, 0, false, 14, 1, false}, 12, 0, 0}, // not asked for
        {{8, 0, false, 14, 1, true}, 14, 6, 2},
    };
    for (const Case& c : cases) {
        const Format consolation = playoffs::consolationFormat(c.playoffs, c.franchises);
        EXPECT_EQ(consolation.teams, c.teams) << c.playoffs.teams << " of " << c.franchises;
        EXPECT_EQ(consolation.byes, c.byes) << c.playoffs.teams << " of " << c.franchises;
        if (consolation.teams == 0)
            continue;
        EXPECT_EQ(standingssettings::playoffProblem(consolation, c.teams, 20), "");
        EXPECT_LE(standingssettings::playoffRounds(consolation), standingssettings::playoffRounds(c.playoffs));
        EXPECT_EQ(consolation.firstWeek, c.playoffs.firstWeek);
        EXPECT_EQ(consolation.roundWeeks, c.playoffs.roundWeeks);
    }
}

TEST(PlayoffsTest, ARoundAsScheduleEntries)
{
    const std::vector<int> field = {40, 41, 42, 43, 44, 45};
    EXPECT_EQ(playoffs::scheduleEntries(playoffs::firstRound(6, 2), field, 32767),
              (std::vector<std::pair<int, int>>{{42, 45}, {43, 44}, {40, 32767}, {41, 32767}}));
}

} // namespace
