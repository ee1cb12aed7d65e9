#pragma once

// The open season's playoff bracket: the field seeded from the league table
// at the end of the regular season, and the rounds as far as the playoff
// weeks were played, each game by the franchises' week totals (bonus
// included) over its round's weeks. With a consolation bracket, the
// franchises left out play theirs in the same weeks.
//
// The bracket is worked out from the table and the points each time it is
// asked for; the fantasy schedule is where its games are written for the
// league to see (seed writes the first round, advance each next one), so the
// matchups and the weekly pages show who plays whom.

#include "standings/Playoffs.h"
#include "standings/StandingsSettings.h"

#include <string>
#include <vector>

class Singleton;

// One bracket: its format, the franchise ids and names by seed (seed k at
// k - 1), and the rounds played so far.
struct BracketSide {
    StandingsSettings::Playoffs format;
    std::vector<int> field;
    std::vector<std::string> names;
    playoffs::Bracket bracket;

    bool plays() const { return format.teams > 0; }
    const std::string& name(int seed) const { return names[std::size_t(seed - 1)]; }
};

struct SeasonBracket {
    StandingsSettings settings;
    BracketSide championship;
    // No teams when the league plays no consolation bracket.
    BracketSide consolation;
};

namespace playoffs {

// 1 with the reason when there is no bracket yet: the league plays no
// playoffs, the settings cannot be read, or the regular season (up to the
// week before the first playoff week) is not over.
int seasonBracket(Singleton& registry, SeasonBracket& out, std::string& message);

// Writes the first round (of both brackets) into the fantasy schedule's weeks
// of that round and empties the later playoff weeks, which advance fills;
// the regular weeks stay as they are. Refused (1, with the reason, the
// schedule unchanged) as seasonBracket refuses, or when the schedule cannot
// be read or written.
int seedSchedule(Singleton& registry, SeasonBracket& out, std::string& message);

// Writes the next round, once the weeks of the round before it were all
// played, into its weeks; `round` receives it (from 0). Refused (1, with the
// reason, the schedule unchanged) as seedSchedule refuses, and when: the
// playoffs are over; the round in the schedule has not been played yet; the
// schedule's weeks do not hold the rounds the bracket has played (not
// seeded, edited since, or the regular season's figures changed the seeds:
// seeding again mends it).
int advanceSchedule(Singleton& registry, SeasonBracket& out, int& round, std::string& message);

// "week 15" or "weeks 15-16": the weeks of round `round` (from 0).
std::string roundWeeksText(const StandingsSettings::Playoffs& format, int round);

} // namespace playoffs
