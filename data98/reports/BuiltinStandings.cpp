// The league table and the playoff bracket. The table: every franchise's place with its record, points, division,
// all-play and median-game records, streak, and the tie-breaker that decided
// a place. A week's page stands through that week; any other range through
// its last week, the whole season when it ends with the season.

#include "reports/BuiltinReports.h"

#include "league/Division.h"
#include "league/MapFactory.h"
#include "league/Pro.h"
#include "records/Singleton.h"
#include "reports/Export.h"
#include "reports/ReportGenerator.h"
#include "standings/SeasonPlayoffs.h"
#include "standings/SeasonStandings.h"

#include <string>

namespace {

// The division's abbreviation, as the franchise reports show it.
std::string divisionName(const MapFactory& cache, int id)
{
    if (const DivList* divisions = cache.divisions())
        for (const Division* division : *divisions)
            if (division->id() == id)
                return division->text(3003);
    return {};
}

} // namespace

namespace builtin {

int leagueTable(ReportGenerator& generator)
{
    Singleton& registry = generator.registry();
    const int weeks = registry.pro().weeks();
    const int week = generator.first() == generator.last() ? generator.first()
                     : generator.last() + 1 >= weeks       ? kWholeSeason
                                                           : generator.last();
    SeasonTable table;
    std::string failure;
    // Settings that cannot be read rank with the defaults; the page says so.
    const bool settingsRead = standings::seasonTable(registry, week, table, failure) == 0;
    if (table.rows.empty())
        return 1;

    generator.titleBlock();
    Export& out = generator.out();
    out.beginCenter();
    if (!settingsRead) {
        out.writeStyled(htmlEscape(failure).c_str(), true, false, true, false);
        out.paragraph();
    }
    out.beginTable(generator.border());
    out.beginRow(generator.headerColour());
    for (const char* title :
         {"Place", "Franchise", "Div", "W-L-T", "Pct", "PF", "PA", "Div W-L-T", "All-Play", "Median", "Streak"})
        out.headerCell(title);
    out.headerCell("Note");
    out.endRow();
    for (const standings::Row& row : table.rows) {
        const standings::Franchise& franchise = table.input.franchises[std::size_t(row.franchise)];
        out.beginRow(generator.bodyColour());
        out.dataCell(row.place);
        out.dataCell(htmlEscape(franchise.name).c_str());
        out.dataCell(htmlEscape(divisionName(registry.cache(), franchise.division)).c_str());
        out.dataCell(row.record.text().c_str());
        out.dataCell(standings::percentText(row.record).c_str());
        out.dataCell(std::to_string(row.pointsFor).c_str());
        out.dataCell(std::to_string(row.pointsAgainst).c_str());
        out.dataCell(row.division.text().c_str());
        out.dataCell(row.allPlay.text().c_str());
        out.dataCell(row.median.text().c_str());
        out.dataCell(row.streak.c_str());
        out.dataCell(htmlEscape(row.note).c_str());
        out.endRow();
    }
    out.endTable();
    out.paragraph();
    // What the short headings and the two other records stand for.
    out.writeStyled(table.settings.median
                        ? "PF, PA: points for and against. All-Play: every week against every other franchise. "
                          "Median: each week against the median score, counted in W-L-T."
                        : "PF, PA: points for and against. All-Play: every week against every other franchise. "
                          "Median: each week against the median score, not counted in W-L-T.",
                    true, false, true, false);
    out.endCenter();
    return 0;
}

} // namespace builtin

namespace builtin {

namespace {

// One bracket as a table: a row per game (seeds, points once played, who goes
// on) and per resting seed, round by round; then its champion when known.
void bracketTable(ReportGenerator& generator, const BracketSide& side, const char* championTitle)
{
    Export& out = generator.out();
    const auto seeded = [&](int seed) { return std::to_string(seed) + " " + htmlEscape(side.name(seed)); };
    const playoffs::Bracket& bracket = side.bracket;
    out.beginTable(generator.border());
    out.beginRow(generator.headerColour());
    for (const char* title : {"Round", "Weeks", "Seed", "Points", "Seed", "Points", "Goes On"})
        out.headerCell(title);
    out.endRow();
    for (std::size_t r = 0; r < bracket.rounds.size(); ++r) {
        const int first = playoffs::roundFirstWeek(side.format, int(r));
        const std::string weeks = side.format.roundWeeks == 1 ? std::to_string(first)
                                                              : std::to_string(first) + "-" +
                                                                    std::to_string(first + side.format.roundWeeks - 1);
        const playoffs::Round& round = bracket.rounds[r];
        const bool over = r < bracket.points.size();
        for (std::size_t g = 0; g < round.games.size(); ++g) {
            out.beginRow(generator.bodyColour());
            out.dataCell(int(r) + 1);
            out.dataCell(weeks.c_str());
            out.dataCell(seeded(round.games[g].high).c_str());
            out.dataCell(over ? std::to_string(bracket.points[r][g].first).c_str() : "");
            out.dataCell(seeded(round.games[g].low).c_str());
            out.dataCell(over ? std::to_string(bracket.points[r][g].second).c_str() : "");
            out.dataCell(over ? seeded(bracket.winners[r][g]).c_str() : "");
            out.endRow();
        }
        for (int seed : round.resting) {
            out.beginRow(generator.bodyColour());
            out.dataCell(int(r) + 1);
            out.dataCell(weeks.c_str());
            out.dataCell(seeded(seed).c_str());
            out.dataCell("");
            out.dataCell("rests");
            out.dataCell("");
            out.dataCell(seeded(seed).c_str());
            out.endRow();
        }
    }
    out.endTable();
    out.paragraph();
    if (bracket.champion > 0)
        out.writeStyled((std::string(championTitle) + ": " + seeded(bracket.champion)).c_str(), true, true, false,
                        true);
}

} // namespace

int playoffBracket(ReportGenerator& generator)
{
    SeasonBracket season;
    std::string message;
    const bool ready = playoffs::seasonBracket(generator.registry(), season, message) == 0;
    Export& out = generator.out();
    out.beginCenter();
    out.heading(2, Export::kAlignCenter, "Playoff Bracket");
    if (!ready) {
        // Why there is no bracket yet is the page's news.
        out.writeStyled(htmlEscape(message).c_str(), true, false, false, true);
        out.endCenter();
        return 0;
    }
    bracketTable(generator, season.championship, "Champion");
    if (season.consolation.plays()) {
        out.paragraph();
        out.heading(3, Export::kAlignCenter, "Consolation Bracket");
        bracketTable(generator, season.consolation, "Consolation champion");
    }
    out.endCenter();
    return 0;
}

} // namespace builtin
