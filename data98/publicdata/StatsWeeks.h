#pragma once

// The weeks a statistics import takes from the public weekly files. A
// weekly import offers the weeks the chosen files hold, those not imported
// yet already taken, so that the week's files, or a whole season's file
// chosen again, bring in the new weeks without replaying the season; a week
// imported before is taken again only when asked for (a correction).

#include <set>
#include <string>
#include <vector>

class Singleton;

// Weeks counted from 1; an empty set stands for every week of the files.
using StatsWeeks = std::set<int>;

// "week 3", "weeks 1-4", "weeks 1-3 and 7", "weeks 2, 4 and 6".
std::string statsWeeksText(const StatsWeeks& weeks);

struct StatsWeeksOffer {
    struct Week {
        int week = 0; // from 1
        bool imported = false;
        // "Week 3", or "Week 3 (imported)" for a week the season has.
        std::string label;
    };
    // Every regular-season week of the open season that a file holds, in
    // order; empty when none does (each file then says why on import).
    std::vector<Week> weeks;
    // Per chosen file, in the order given, the weeks it holds.
    std::vector<StatsWeeks> fileWeeks;

    // The weeks taken unless the user says otherwise: those not imported.
    StatsWeeks suggested() const;
    // The files, of those given, that hold any of the weeks taken; the
    // others would import nothing.
    std::vector<std::string> filesFor(const std::vector<std::string>& paths, const StatsWeeks& taken) const;
};

// Reads the season and week of every row of each file (any of the weekly
// layouts); a file that cannot be read or holds no row of the open season
// adds no week.
StatsWeeksOffer offerStatsWeeks(Singleton& registry, const std::vector<std::string>& paths);
