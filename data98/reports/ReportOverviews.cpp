// The player, franchise and NFL team overview pages. Each covers the whole
// season, one table row per week, whatever range the week selector held.
#include "reports/ReportGenerator.h"

#include "league/Player.h"
#include "league/PlayerQuery.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "reports/Report.h"
#include "records/Singleton.h"
#include "league/Team.h"

#include <array>

namespace {

constexpr int kFirstUnit = Pro::kUnitQB;
constexpr int kLastUnit = Pro::kUnitSPE;
constexpr int kUnitCount = kLastUnit - kFirstUnit + 1;

constexpr int kWeekTotal = 88;
constexpr int kPassYards = 12;
constexpr int kRushYards = 25;
constexpr int kReceiveYards = 38;

// A small border-less table of the high, low and average week.
void highLowAverage(Export& out, int high, int low, int average)
{
    out.beginTable(0);
    out.beginRow();
    out.headerCell("High Week");
    out.headerCell("Low Week");
    out.headerCell("Avg Week");
    out.endRow();
    out.beginRow();
    out.dataCell(high);
    out.dataCell(low);
    out.dataCell(average);
    out.endRow();
    out.endTable();
}

} // namespace

int ReportGenerator::generatePlayerOverview(Report* definition, Player* player)
{
    if (!isOpen() || !definition || !player)
        return 1;
    m_definition = definition;
    const int weeks = m_registry.pro().weeks();
    setWeeks(0, weeks - 1);

    Export& out = *m_writer;
    const Pro& pro = m_registry.pro();
    out.beginCenter();
    out.heading(2, Export::kAlignCenter, htmlEscape(player->text(2)).c_str());
    const std::string where =
        pro.teamName(false, player->nflTeam()) + " " + pro.positionName(false, player->position());
    out.writeStyled(htmlEscape(where).c_str(), true, false, false, true);
    out.paragraph();

    highLowAverage(out, player->value(102, kWholeSeason), player->value(103, kWholeSeason),
                   player->value(104, kWholeSeason));
    out.paragraph();

    int result = 0;
    out.beginTable(m_border);
    columnHeaderRows();
    for (int week = 0; week < weeks; ++week)
        if (playerRow(*player, week) != 0)
            result = 1;
    totalsRow();
    out.endTable();
    out.endCenter();
    return result;
}

int ReportGenerator::generateFranchiseOverview(Report* definition, Team* franchise)
{
    if (!isOpen() || !definition || !franchise)
        return 1;
    m_definition = definition;
    const int weeks = m_registry.pro().weeks();
    setWeeks(0, weeks - 1);

    Export& out = *m_writer;
    out.beginCenter();
    out.heading(2, Export::kAlignCenter, htmlEscape(franchise->text(2003)).c_str());
    out.writeStyled("Weekly Results and Season Totals", true, false, false, true);
    out.paragraph();

    // The page is the season's whatever the week box says, so it reads as
    // the standings do on each week: the summaries over the season, and
    // each row's figures that run to a week (the record) to the row's week.
    Preferences& prefs = m_registry.preferences();
    const int reportWeek = prefs.value(Preferences::kReportWeek);
    prefs.setNumber(Preferences::kReportWeek, kWholeSeason);
    // The season summaries are points figures, which a franchise answers
    // through weekPoints; its value() knows nothing of them.
    highLowAverage(out, franchise->weekPoints(2018, kWholeSeason), franchise->weekPoints(2019, kWholeSeason),
                   franchise->weekPoints(2020, kWholeSeason));
    out.paragraph();
    out.paragraph();

    int result = 0;
    out.beginTable(m_border);
    columnHeaderRows();
    for (int week = 0; week < weeks; ++week) {
        prefs.setNumber(Preferences::kReportWeek, week);
        if (franchiseRow(*franchise, week) != 0)
            result = 1;
    }
    prefs.setNumber(Preferences::kReportWeek, reportWeek);
    totalsRow();
    out.endTable();
    out.endCenter();
    return result;
}

int ReportGenerator::generateNflTeamOverview(Report* definition, int nflTeam)
{
    if (!isOpen() || !definition)
        return 1;
    m_definition = definition;
    const Pro& pro = m_registry.pro();
    const int weeks = pro.weeks();
    setWeeks(0, weeks - 1);

    Export& out = *m_writer;
    out.beginCenter();
    out.heading(2, Export::kAlignCenter, htmlEscape(pro.teamName(false, nflTeam)).c_str());
    out.writeStyled("Weekly Results and Season Totals", true, false, false, true);
    out.paragraph();

    // The team's seven units, one per unit position; the first of each
    // position that plays for the team stands for it.
    PlayerQueryNode node;
    PlayerQuery::initNode(node);
    node.setFieldId(4);
    for (int i = 0; i < kUnitCount; ++i)
        node.setValue(i, kFirstUnit + i);
    node.setSortField(0, 4);
    PlayerQuery& query = m_registry.playerQuery();
    query.clearNodes();
    query.addNode(&node);
    const Tracked<PlyrList> units = query.run();
    query.clearNodes();

    std::array<const Player*, kUnitCount> unitOf{};
    int found = 0;
    if (units) {
        for (int position = kFirstUnit; position <= kLastUnit; ++position) {
            for (const Player* player : *units) {
                if (player->position() == position && player->nflTeam() == nflTeam) {
                    unitOf[std::size_t(found++)] = player;
                    break;
                }
            }
        }
    }
    if (found != kUnitCount) {
        out.endCenter();
        return 1;
    }

    const bool totals = m_definition->totalsRow();
    out.beginTable(m_border);
    columnHeaderRows();
    for (int week = 0; week < weeks; ++week) {
        // After the week number: the units' total, each unit's points, then
        // the passing, rushing and receiving yards of all seven.
        std::array<int, 1 + kUnitCount + 3> cells{};
        for (std::size_t i = 0; i < unitOf.size(); ++i) {
            const Player& unit = *unitOf[i];
            const int points = unit.value(kWeekTotal, week);
            cells[0] += points;
            cells[1 + i] = points;
            cells[1 + kUnitCount] += unit.value(kPassYards, week);
            cells[2 + kUnitCount] += unit.value(kRushYards, week);
            cells[3 + kUnitCount] += unit.value(kReceiveYards, week);
        }
        out.beginRow(bodyColour());
        out.dataCell(week + 1);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            out.dataCell(cells[i]);
            if (totals)
                addToTotal(int(i) + 1, cells[i]);
        }
        out.endRow();
    }
    totalsRow();
    out.endTable();
    out.endCenter();
    return 0;
}
