// The words for what a schedule holds week by week: one line when every week
// holds the same, else one per run of weeks.

#include "rules/ScheduleSummary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Expands (count, week) pairs into one entry per week in the order given, so {{14, A}, {3, B}}
// yields 17 weeks: fourteen copies of A, then three of B.
std::vector<WeekGames> weeks(std::initializer_list<std::pair<int, WeekGames>> runs)
{
    std::vector<WeekGames> out;
    for (const auto& [count, week] : runs)
        out.insert(out.end(), std::size_t(count), week);
    return out;
}

TEST(ScheduleSummaryTest, WordsForTheWeeks)
{
    // Each row pairs a label, the weeks fed in and the exact text expected; an empty season
    // expects an empty string, and a single run expects the one-line form without week numbers.
    const struct {
        const char* what;
        std::vector<WeekGames> weeks;
        std::string summary;
    } cases[] = {
        {"no season", {}, ""},
        {"even division", weeks({{17, {6, 0}}}), "6 games and no byes each week"},
        {"odd division", weeks({{17, {5, 1}}}), "5 games and 1 bye each week"},
        {"one game, two byes", weeks({{18, {1, 2}}}), "1 game and 2 byes each week"},
        {"byes alone", weeks({{17, {0, 1}}}), "no games and 1 bye each week"},
        {"nothing scheduled", weeks({{17, {0, 0}}}), "no games each week"},
        {"playoff weeks", weeks({{14, {6, 0}}, {3, {0, 0}}}),
         "Weeks 1-14: 6 games and no byes\nWeeks 15-17: no games"},
        {"a week of its own", weeks({{2, {2, 0}}, {1, {1, 1}}, {14, {2, 0}}}),
         "Weeks 1-2: 2 games and no byes\nWeek 3: 1 game and 1 bye\nWeeks 4-17: 2 games and no byes"},
        {"the last week alone", weeks({{16, {3, 0}}, {1, {2, 2}}}),
         "Weeks 1-16: 3 games and no byes\nWeek 17: 2 games and 2 byes"},
    };
    // The label is streamed into the failure message so a mismatch names its row.
    for (const auto& c : cases)
        EXPECT_EQ(scheduleSummary(c.weeks), c.summary) << c.what;
}

} // namespace
