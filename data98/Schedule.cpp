/*
 * Holds Pro, the preferences, the season state and the cache by reference; openForSeason answers
 * 1.
 */
#include "Schedule.h"

Schedule::Schedule(Pro& pro, Preferences& preferences, SeasonState& seasonState, MapFactory& cache)
    : m_pro(pro), m_preferences(preferences), m_seasonState(seasonState), m_cache(cache)
{
}
int Schedule::openForSeason(int) { return 1; }
