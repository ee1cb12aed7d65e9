#pragma once

// The open season's playoff bracket: the field seeded from the league table
// at the end of the regular season, and the rounds as far as the playoff
// weeks were played, each game by the franchises' week totals (bonus
// included) over its round's weeks.

#include "standings/Playoffs.h"
#include "standings/StandingsSettings.h"

#include <string>
#include <vector>

class Singleton;

struct SeasonBracket {
    StandingsSettings settings;
    // Franchise ids and names by seed (seed k at k - 1).
    std::vector<int> field;
    std::vector<std::string> names;
    playoffs::Bracket bracket;
};

namespace playoffs {

// 1 with the reason when there is no bracket yet: the league plays no
// playoffs, the settings cannot be read, or the regular season (up to the
// week before the first playoff week) is not over.
int seasonBracket(Singleton& registry, SeasonBracket& out, std::string& message);

} // namespace playoffs
