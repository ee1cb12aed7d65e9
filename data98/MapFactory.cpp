/*
 * The cache binds to the player, team and division files and answers with fixed codes: loads and
 * adds return 1, the two removes return 5, index lookups return null, and the clears change
 * nothing.
 */
#include "MapFactory.h"

#include "Division.h"
#include "Player.h"
#include "Team.h"

MapFactory::~MapFactory() {}
// Stores the three pointers as given and replaces any earlier binding; none of them is checked for
// null here.
void MapFactory::bindFiles(PlayerFile* players, TeamFile* teams, DivisionFile* divisions)
{
    m_playerFile = players;
    m_teamFile = teams;
    m_divisionFile = divisions;
}
int MapFactory::loadPlayers(int) { return 1; }
int MapFactory::loadTeams(int) { return 1; }
int MapFactory::loadDivisions(int) { return 1; }
void MapFactory::clearPlayers() {}
void MapFactory::clearTeams() {}
void MapFactory::clearDivisions() {}
int MapFactory::addPlayer(Tracked<Player>&) { return 1; }
int MapFactory::addTeam(Tracked<Team>&) { return 1; }
int MapFactory::addDivision(Tracked<Division>&) { return 1; }
int MapFactory::removeTeam(Team*, Tracked<Team>&) { return 5; }
int MapFactory::removeDivision(Division*, Tracked<Division>&) { return 5; }
const PlyrIntMap* MapFactory::playerIndex(int) const { return nullptr; }
const TeamIntMap* MapFactory::teamIndex(int) const { return nullptr; }
const DivStrMap* MapFactory::divisionTextIndex(int) const { return nullptr; }
const DivIntMap* MapFactory::divisionIndex(int) const { return nullptr; }
