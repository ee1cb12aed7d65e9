#pragma once

// The NFL teams' position units as a season's player file holds them: seven
// "players" per team (its quarterbacks, running backs, ..., defense and
// special teams), named after the team's town, with the unit ids of the NFL
// table.

#include <string>
#include <vector>

class Pro;

// A player's identity as a player record holds it (no statistics).
struct PlayerIdentity {
    std::string name; // in the code page
    int team = 0;
    int position = 0;
    int id = 0;
};

// The name of one unit of `team` among the season's `teams`: its town and
// the unit ("Dallas QBs", "Kansas City Special Teams"); where two teams of
// the season share a town, the nickname ("Giants Defense").
std::string unitName(const Pro& pro, int team, int position, const std::vector<int>& teams);

// The seven units of each team, team by team.
std::vector<PlayerIdentity> nflUnits(const Pro& pro, const std::vector<int>& teams);

// The teams that played in the table's year, in index order.
std::vector<int> seasonTeams(const Pro& pro);

// Writes a new player file holding these players with empty statistics.
// False when it could not be written (errno says why).
bool writePlayerFile(const std::string& path, int year, const std::vector<PlayerIdentity>& players);
