#include "standings/SeasonPlayoffs.h"

#include "league/FieldKind.h"
#include "league/Pro.h"
#include "league/Team.h"
#include "league/TeamQuery.h"
#include "records/SeasonState.h"
#include "records/Singleton.h"
#include "standings/SeasonStandings.h"

namespace playoffs {

int seasonBracket(Singleton& registry, SeasonBracket& out, std::string& message)
{
    out = SeasonBracket{};
    if (standingssettings::load(registry.pro().year(), out.settings, message) != 0)
        return 1;
    const StandingsSettings::Playoffs& format = out.settings.playoffs;
    if (format.teams == 0) {
        message = "The league plays no playoffs this season; gridmark-cli playoffs set gives them a format.";
        return 1;
    }
    const SeasonState& state = registry.seasonState();
    const int lastRegular = format.firstWeek - 2; // week index
    if (lastRegular < 0 || state.weekHasStats(lastRegular) == 0) {
        message = "The playoffs are seeded when the regular season is over: its last week, week " +
                  std::to_string(format.firstWeek - 1) + ", has not been played yet.";
        return 1;
    }

    SeasonTable table;
    standings::seasonTable(registry, lastRegular, table, message);
    std::vector<Entrant> places;
    for (const standings::Row& row : table.rows) {
        const standings::Franchise& f = table.input.franchises[std::size_t(row.franchise)];
        places.push_back({f.id, f.division});
    }
    out.field = seedField(places, format.teams, format.divisionWinnersFirst);
    if (int(out.field.size()) < format.teams) {
        message = "The playoffs need " + std::to_string(format.teams) + " franchises; the league has " +
                  std::to_string(out.field.size()) + ".";
        return 1;
    }
    TeamQuery& teams = registry.teamQuery();
    std::vector<const Team*> bySeed;
    for (int id : out.field) {
        const Team* team = teams.findFirstByNumber(2000, id);
        bySeed.push_back(team);
        out.names.push_back(team ? team->name() : std::string());
    }
    const auto points = [&](int seed, int week) -> std::int64_t {
        const Team* team = bySeed[std::size_t(seed - 1)];
        return team && state.weekHasStats(week - 1) ? standings::weekScore(*team, week - 1) : 0;
    };
    out.bracket = play(format, points, state.weekCount());
    message.clear();
    return 0;
}

} // namespace playoffs
