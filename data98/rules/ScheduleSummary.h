#pragma once

// What the head-to-head schedule holds week by week, in words: the line the
// generator's window shows under "Schedule Complete!" and the command line
// prints after generating. One line when every week holds the same ("6 games
// and no byes each week"), else one per run of weeks that do ("Weeks 1-14:
// 6 games and no byes", "Week 15: no games").

#include <string>
#include <vector>

class Schedule;

struct WeekGames {
    int games = 0;
    int byes = 0;

    bool operator==(const WeekGames&) const = default;
};

// The games and byes of each week the season plays (its NFL weeks), as the
// schedule file holds them; no weeks when there is no schedule to read.
std::vector<WeekGames> scheduledWeeks(const Schedule& schedule);

// The words for those weeks, week 1 first; lines are separated by '\n'.
// Empty for no weeks.
std::string scheduleSummary(const std::vector<WeekGames>& weeks);
