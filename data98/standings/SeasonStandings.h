#pragma once

// The open season's league table: its franchises, their week scores (the
// franchise bonus included, as every standing counts it) and the fantasy
// schedule's games, ranked with the season's standings settings. Playoff
// weeks never count: with playoffs set, the regular season ends the week
// before the first playoff week.

#include "standings/LeagueTable.h"
#include "standings/StandingsSettings.h"

#include <string>
#include <vector>

class Singleton;
class Team;

struct SeasonTable {
    StandingsSettings settings;
    standings::Input input;
    std::vector<standings::Row> rows;
    // The last week index the table counts, -1 when none.
    int lastWeek = -1;
};

namespace standings {

// Through week index `week`, or the whole season for kWholeSeason. 1 with a
// message for the user when the settings file cannot be read (the table is
// then ranked with the defaults).
int seasonTable(Singleton& registry, int week, SeasonTable& table, std::string& failure);

// The name of the franchise of a row.
inline const std::string& franchiseName(const SeasonTable& table, const Row& row)
{
    return table.input.franchises[std::size_t(row.franchise)].name;
}

// What a franchise scored in a week (index), its bonus included: the total
// its games compare.
int weekScore(const Team& team, int week);

// A win percentage as standings print it: ".750", "1.000".
std::string percentText(const Record& record);

} // namespace standings
