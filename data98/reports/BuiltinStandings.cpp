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

std::string divisionName(const MapFactory& cache, int id)
{
    if (const DivList* divisions = cache.divisions())
        for (const Division* division : *divisions)
            if (division->id() == id)
                return division->text(3002);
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
    const bool median = table.settings.median;
    for (const char* title : {"Place", "Franchise", "Division", "W-L-T", "Pct", "Points For", "Points Against",
                              "Division W-L-T", "All-Play W-L-T"})
        out.headerCell(title);
    out.headerCell(median ? "Median W-L-T" : "Median W-L-T (not counted)");
    out.headerCell("Streak");
    out.headerCell("Tie-Breaker");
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
    out.endCenter();
    return 0;
}

} // namespace builtin
