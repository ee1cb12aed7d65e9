/*
 * Builds a season's league table: seasonTable loads the standings settings, marks the weeks that
 * have statistics, caps the counted weeks at the regular season, then gathers each franchise's
 * week scores through weekScore and each schedule game once before leagueTable ranks the rows. A
 * settings read failure is returned as the status, while the table is still built with the
 * defaults that load leaves in place.
 */
#include "standings/SeasonStandings.h"

#include "league/FieldKind.h"
#include "league/MapFactory.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "league/Team.h"
#include "records/SeasonState.h"
#include "records/Singleton.h"
#include "scoring/Schedule.h"

#include <algorithm>
#include <cstdio>

namespace standings {

int seasonTable(Singleton& registry, int week, SeasonTable& table, std::string& failure)
{
    // Resetting clears rows and input from an earlier call and puts lastWeek back to -1, which is
    // the stop condition of the search further down.
    table = SeasonTable{};
    const int status = standingssettings::load(registry.pro().year(), table.settings, failure);

    const int seasonWeeks = std::clamp(registry.pro().weeks(), 0, kWeekSlots);
    // `through` counts weeks rather than naming one: week 4 gives 5, so indices 0 to 4 count.
    int through = week == kWholeSeason ? seasonWeeks : std::clamp(week + 1, 0, seasonWeeks);
    const StandingsSettings::Playoffs& playoffs = table.settings.playoffs;
    // firstWeek is 1-based, so playoffs from week 15 leave `through` at most 14, and the last
    // index counted is 13.
    if (playoffs.teams > 0)
        through = std::min(through, playoffs.firstWeek - 1);

    Input& input = table.input;
    input.throughWeek = through;
    input.byeIsVictory = registry.preferences().value(Preferences::kByeIsVictory) != 0;
    const SeasonState& state = registry.seasonState();
    input.played.resize(std::size_t(seasonWeeks));
    for (int w = 0; w < seasonWeeks; ++w)
        input.played[std::size_t(w)] = state.weekHasStats(w) != 0;
    for (int w = through - 1; w >= 0 && table.lastWeek < 0; --w)
        if (input.played[std::size_t(w)])
            table.lastWeek = w;

    const TeamList* teams = registry.cache().teams();
    if (teams)
        for (const Team* team : *teams) {
            input.franchises.push_back({team->id(), team->name(), team->divisionId()});
            // Weeks without statistics, or past `through`, stay 0. The row sits at the same
            // position as its franchise in franchises.
            std::vector<int>& points = input.points.emplace_back(std::size_t(seasonWeeks), 0);
            for (int w = 0; w < through; ++w)
                if (input.played[std::size_t(w)])
                    points[std::size_t(w)] = weekScore(*team, w);
        }

    // Each game once: from its lower id's side, and every BYE from the
    // franchise's own. A week may hold several games for a franchise.
    const Schedule& schedule = registry.schedule();
    for (int w = 0; w < through; ++w) {
        if (!input.played[std::size_t(w)])
            continue;
        // An opponent missing from the franchise list is recorded from the known side, because no
        // listed franchise would add that game.
        for (const Franchise& franchise : input.franchises)
            for (int opponent : schedule.opponents(franchise.id, w))
                if (opponent == Schedule::kBye || franchise.id < opponent ||
                    std::none_of(input.franchises.begin(), input.franchises.end(),
                                 [&](const Franchise& f) { return f.id == opponent; }))
                    input.games.push_back({w, franchise.id, opponent});
    }

    table.rows = leagueTable(input, table.settings.table());
    return status;
}

int weekScore(const Team& team, int week)
{
    // The active players' total with the bonus, as won and lost compare it.
    constexpr int kActiveWeekPoints = 2025;
    return team.weekPoints(kActiveWeekPoints, week);
}

std::string percentText(const Record& record)
{
    if (record.games() == 0)
        return ".000";
    // Thousandths, rounded half up, exactly: (2 won + tied) / (2 games).
    const long long scaled = (2000LL * record.won + 1000LL * record.tied + record.games()) / (2LL * record.games());
    char text[16];
    // 4 won of 4 gives (8000 + 4) / 8 = 1000, printed "1.000"; 3 won and 1 lost gives 6004 / 8 =
    // 750, printed ".750".
    if (scaled >= 1000)
        std::snprintf(text, sizeof text, "%lld.%03lld", scaled / 1000, scaled % 1000);
    else
        std::snprintf(text, sizeof text, ".%03lld", scaled);
    return text;
}

} // namespace standings
