/*
 * TeamFile holds the season state, cache and player query by reference; openForSeason answers 1;
 * both clears change nothing.
 */
#include "TeamFile.h"

void TeamRosterStruct::clear() {}
TeamFile::TeamFile(SeasonState& seasonState, MapFactory& cache, PlayerQuery& playerQuery)
    : m_seasonState(seasonState), m_cache(cache), m_playerQuery(playerQuery)
{
}
int TeamFile::openForSeason(int) { return 1; }
void TeamFile::clearRecordArea() {}
