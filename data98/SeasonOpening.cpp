/*
 * Refuses any year up to 1993 with a message for the user; for a later year it opens the season
 * state for that year and reports the season opened.
 */
#include "SeasonOpening.h"

#include "SeasonState.h"
#include "Singleton.h"

SeasonOpenResult openThisSeason(Singleton& registry, int year)
{
    SeasonOpenResult r;
    if (year <= 1993) {
        r.message = "There is no " + std::to_string(year) + " season: seasons begin with 1994.";
        return r;
    }
    registry.seasonState().openForSeason(year);
    r.opened = true;
    return r;
}
