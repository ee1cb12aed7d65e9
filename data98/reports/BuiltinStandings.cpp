// The league table: every franchise's place with its record, points, division,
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
