/*
 * Opens a season by pointing the preferences, season state, NFL table, scoring and schedule at the
 * year, then loading players, franchises, divisions and reports into the cache and rebuilding the
 * week flags. Every load runs even after an earlier one fails, so all loading errors are gathered
 * before the first open failure ends the opening. availableSeasons moves the table's year to read
 * each season's teams and weeks, then puts it back.
 */
#include "league/SeasonOpening.h"

#include "league/DivisionQuery.h"
#include "league/MapFactory.h"
#include "league/Player.h"
#include "league/PlayerQuery.h"
#include "league/Preferences.h"
#include "scoring/Schedule.h"
#include "records/SeasonFiles.h"
#include "scoring/ScoringSystem.h"
#include "league/Pro.h"
#include "reports/ReportQuery.h"
#include "records/SeasonState.h"
#include "records/Singleton.h"
#include "league/TeamQuery.h"

#include <filesystem>
#include <system_error>

namespace {

// The progress callback is optional; an empty one is skipped.
void report(const SeasonProgress& progress, const char* status)
{
    if (progress)
        progress(status);
}

} // namespace

std::vector<SeasonChoice> availableSeasons(Pro& pro)
{
    std::vector<SeasonChoice> seasons;
    // Kept because setYear is the only way to read another year's teams and weeks; restored at the
    // end.
    const int openYear = pro.year();
    for (int year = Pro::kFirstYear; year <= Pro::kLastYear; ++year) {
        // With the error_code overload, an unreadable path answers false instead of throwing, so
        // that year is skipped like one without a file.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(seasonFileName("PLYR_%d.DB", year), ec))
            continue;
        pro.setYear(year);
        seasons.push_back(SeasonChoice{year, pro.teams(), pro.weeks()});
    }
    pro.setYear(openYear);
    return seasons;
}

void rebuildWeekFlags(Singleton& registry)
{
    SeasonState& state = registry.seasonState();
    const int weeks = registry.pro().weeks();

    PlayerQueryNode node;
    PlayerQuery::initNode(node);
    // The query is cleared before and after, so only this one node (field 4 equal to Pro::kUnitQB)
    // decides which players come back.
    node.setFieldId(4);
    node.setValue(0, Pro::kUnitQB);
    PlayerQuery& query = registry.playerQuery();
    query.clearNodes();
    query.addNode(&node);
    const Tracked<PlyrList> units = query.run();
    query.clearNodes();

    // At most 20 weeks are flagged, whatever the table's week count.
    for (int week = 0; week < weeks && week < 20; ++week) {
        bool passed = false;
        if (units) {
            // A player's statistics read 0 while the week's flag is clear.
            state.setWeekHasStats(week, 1);
            for (const Player* unit : *units)
                if (unit->value(12, week) != 0) {
                    passed = true;
                    break;
                }
        }
        state.setWeekHasStats(week, passed ? 1 : 0);
    }
}

SeasonOpenResult openThisSeason(Singleton& registry, int year, const SeasonProgress& progress)
{
    SeasonOpenResult r;
    Pro& pro = registry.pro();
    Preferences& prefs = registry.preferences();
    r.previousYear = pro.year();
    // Nothing is changed here; the result comes back not opened, with previousYear filled in.
    if (year <= 1993)
        return r;

    prefs.setNumber(Preferences::kSeasonYear, year);
    registry.seasonState().openForSeason(year);
    pro.setYear(year);
    registry.scoring().openForSeason(year);
    if (registry.schedule().openForSeason(year) != 0) {
        r.messages.push_back("Open Failure: Schedule database unavailable.");
        return r;
    }

    MapFactory& cache = registry.cache();
    SeasonLoad& load = r.load;
    report(progress, "Loading Player Database...");
    if (registry.playerQuery().loadSeason(year) != 0) {
        r.messages.push_back("ERROR - Could not open the player database");
    } else {
        load.playersLoaded = true;
        load.playerCount = cache.players() ? int(cache.players()->size()) : 0;
    }
    report(progress, "Loading Team Database...");
    if (registry.teamQuery().loadSeason(year) != 0) {
        r.messages.push_back("ERROR - Could not open the franchise database");
    } else {
        load.teamsLoaded = true;
        load.teamCount = cache.teams() ? int(cache.teams()->size()) : 0;
    }
    report(progress, "Loading Division Database...");
    if (registry.divisionQuery().loadSeason(year) != 0) {
        r.messages.push_back("ERROR - Could not open the division database");
    } else {
        load.divisionsLoaded = true;
        load.divisionCount = cache.divisions() ? int(cache.divisions()->size()) : 0;
    }
    report(progress, "Loading Report Database...");
    if (registry.reportQuery().loadSeason(year) != 0) {
        r.messages.push_back("ERROR - Could not open the report database");
    } else {
        load.reportsLoaded = true;
        load.reportCount = cache.reports() ? int(cache.reports()->size()) : 0;
    }
    // Runs before the failure checks, so the week flags are rebuilt even when a database failed to
    // load.
    rebuildWeekFlags(registry);

    // Only the first missing database adds an open failure; the loading errors are already in
    // messages.
    if (!load.playersLoaded) {
        r.messages.push_back("Open Failure: Player database unavailable.");
        return r;
    }
    if (!load.teamsLoaded) {
        r.messages.push_back("Open Failure: Franchise database unavailable.");
        return r;
    }
    if (!load.divisionsLoaded) {
        r.messages.push_back("Open Failure: Division database unavailable.");
        return r;
    }
    if (!load.reportsLoaded) {
        r.messages.push_back("Open Failure: Report database unavailable.");
        return r;
    }

    prefs.setNumber(Preferences::kSeasonYear, year);
    const int weeks = pro.weeks();
    // A selected week past the new season's last one falls back to 0: week 17 in a 17-week season
    // (weeks 0-16) becomes 0.
    if (prefs.value(Preferences::kSelectedWeek) >= weeks)
        prefs.setNumber(Preferences::kSelectedWeek, 0);
    const int reportWeek = prefs.value(Preferences::kReportWeek);
    // 256 stands for "All" and is kept whatever the season's length.
    if (reportWeek != 256 && reportWeek >= weeks)
        prefs.setNumber(Preferences::kReportWeek, 0);
    r.opened = true;
    return r;
}
