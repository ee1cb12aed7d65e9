// Head-to-head and rotisserie details: one week's franchises side by side
// with the players who scored for them.
#include "reports/BuiltinReports.h"
#include "reports/ReportGenerator.h"

#include "league/FieldKind.h"
#include "league/Player.h"
#include "league/PlayerQuery.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "scoring/Schedule.h"
#include "records/SeasonState.h"
#include "records/Singleton.h"
#include "league/Team.h"
#include "league/TeamQuery.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kPosition = 4;
constexpr int kWeekTotal = 88;
constexpr int kActivePoints = 2025;
constexpr int kFranchiseId = 2000;
constexpr int kFranchiseName = 2003;

// A franchise's players of one roster part in the order the matchup pages
// list them: by position, and within a position by the week's points, low
// to high. Both sorts read the report week, which the pages set to their
// week. None for a missing franchise or an empty part.
Tracked<PlyrList> orderedRosterPlayers(Singleton& registry, const Team* franchise, int week, int part)
{
    if (!franchise)
        return {};
    Tracked<PlyrList> players = franchise->rosterPlayers(week, part);
    if (!players || players->empty())
        return {};
    const PlayerQuery& query = registry.playerQuery();
    query.sortList(*players, kPosition, false);
    query.sortWithinGroups(players.get(), kPosition, kWeekTotal, false);
    return players;
}

std::size_t sizeOf(const Tracked<PlyrList>& players)
{
    return players ? players->size() : 0;
}

// Both matchup pages show one week. A range of several weeks becomes the
// latest week played, and the report week follows the page's week while it
// is written so every franchise figure read for it is that week's.
class SingleWeek {
public:
    explicit SingleWeek(ReportGenerator& generator)
        : m_preferences(generator.registry().preferences()),
          m_reportWeek(m_preferences.value(Preferences::kReportWeek))
    {
        m_week = generator.first();
        if (generator.first() != generator.last()) {
            const int played = generator.registry().seasonState().weekCount();
            m_week = played > 0 ? played - 1 : 0;
        }
        generator.setWeeks(m_week, m_week);
        m_preferences.setNumber(Preferences::kReportWeek, m_week);
    }
    ~SingleWeek() { m_preferences.setNumber(Preferences::kReportWeek, m_reportWeek); }
    SingleWeek(const SingleWeek&) = delete;
    SingleWeek& operator=(const SingleWeek&) = delete;

    int week() const { return m_week; }

private:
    Preferences& m_preferences;
    int m_reportWeek;
    int m_week = 0;
};

// A header cell holding a title in italics across the table's width.
void titleRow(ReportGenerator& generator, const char* title, int columns)
{
    Export& out = generator.out();
    out.beginRow(generator.headerColour());
    out.beginHeaderCell(columns, 1);
    out.writeStyled(title, false, false, true, false);
    out.endHeaderCell();
    out.endRow();
}

// The two cells of a line under a franchise's total: who scored, and how
// much. The franchise's bonus is such a line too, named "Bonus".
void scoreCells(Export& out, const std::string& name, int points)
{
    out.dataCell(name.c_str());
    out.dataCell(points);
}

constexpr const char* kBonusLine = "Bonus";

// ---- Head to head ----------------------------------------------------------

enum class Details { Active, All };

// One franchise's name and points in the game's header row, or what stands
// in for a franchise the id does not name.
void sideHeader(ReportGenerator& generator, const Team* franchise, int id, int week, Details details)
{
    Export& out = generator.out();
    if (franchise) {
        out.headerCell(htmlEscape(franchise->text(kFranchiseName)).c_str());
        out.headerCell(franchise->weekPoints(kActivePoints, week));
    } else if (id == Schedule::kBye) {
        out.headerCell("BYE Week", 2, 1);
    } else {
        out.headerCell(details == Details::Active ? "? ERROR ?" : "??? ERROR ???", 2, 1);
    }
}

// One side of a player row of a game table: the next player, or what is
// left of the side once its list is used up.
void sideCells(Export& out, const Tracked<PlyrList>& players, bool franchiseExists, std::size_t row, int week)
{
    if (row < sizeOf(players)) {
        const Player& player = *(*players)[row];
        scoreCells(out, builtin::displayName(player), player.value(kWeekTotal, week));
    } else if (franchiseExists && !players) {
        out.dataCell(row == 0 ? "None." : "", 2, 1);
    } else {
        out.dataCell(" ", 2, 1);
    }
}

// The bonus a franchise's total holds for the week; none for a missing
// franchise.
int bonusOf(const Team* franchise, int week)
{
    return franchise ? franchise->countedBonus(week) : 0;
}

// One side of a game's bonus line: the bonus in the player cells' places,
// or a blank like a used-up list when the side has none.
void bonusCells(Export& out, int bonus)
{
    if (bonus != 0)
        scoreCells(out, kBonusLine, bonus);
    else
        out.dataCell(" ", 2, 1);
}

void gamePlayers(ReportGenerator& generator, const Team* home, const Team* away, int week, int part,
                 const char* title)
{
    Export& out = generator.out();
    if (title)
        titleRow(generator, title, 5);
    Singleton& registry = generator.registry();
    const Tracked<PlyrList> homePlayers = orderedRosterPlayers(registry, home, week, part);
    const Tracked<PlyrList> awayPlayers = orderedRosterPlayers(registry, away, week, part);
    const std::size_t rows = std::max<std::size_t>({1, sizeOf(homePlayers), sizeOf(awayPlayers)});
    for (std::size_t row = 0; row < rows; ++row) {
        out.beginRow(generator.bodyColour());
        sideCells(out, homePlayers, home != nullptr, row, week);
        out.dataCell("");
        sideCells(out, awayPlayers, away != nullptr, row, week);
        out.endRow();
    }
    // The bonus is part of the active total in the header, so it closes the
    // active lines, one row for both sides, and the lines add up to it.
    const int homeBonus = part == Team::kActivePlayers ? bonusOf(home, week) : 0;
    const int awayBonus = part == Team::kActivePlayers ? bonusOf(away, week) : 0;
    if (homeBonus != 0 || awayBonus != 0) {
        out.beginRow(generator.bodyColour());
        bonusCells(out, homeBonus);
        out.dataCell("");
        bonusCells(out, awayBonus);
        out.endRow();
    }
}

int headToHead(ReportGenerator& generator, Details details)
{
    Singleton& registry = generator.registry();
    const Schedule& schedule = registry.schedule();
    if (!schedule.hasGames())
        return 1;
    const SingleWeek single(generator);
    const int week = single.week();
    generator.titleBlock();
    Export& out = generator.out();
    out.beginCenter();

    ScheduleFantWeek games{};
    if (schedule.storedFantasyWeek(week, games) != 0)
        games = ScheduleFantWeek{};
    TeamQuery& franchises = registry.teamQuery();
    int game = 0;
    for (; game < ScheduleFantWeek::kSlots && games.home(game) != games.away(game); ++game) {
        const int homeId = games.home(game);
        const int awayId = games.away(game);
        const Team* home = franchises.findFirstByNumber(kFranchiseId, homeId);
        const Team* away = franchises.findFirstByNumber(kFranchiseId, awayId);
        if (!home && !away)
            continue;
        out.beginTable(generator.border(), 60);
        out.beginRow(generator.headerColour());
        sideHeader(generator, home, homeId, week, details);
        out.headerCell("VS");
        sideHeader(generator, away, awayId, week, details);
        out.endRow();
        if (details == Details::Active) {
            gamePlayers(generator, home, away, week, Team::kActivePlayers, nullptr);
        } else {
            gamePlayers(generator, home, away, week, Team::kActivePlayers, "Active Players");
            gamePlayers(generator, home, away, week, Team::kBenchPlayers, "Benched Players");
        }
        out.endTable();
        out.paragraph();
        out.paragraph();
    }
    if (game == 0) {
        const std::string none = "No schedule available for Week #" + std::to_string(week + 1);
        out.writeStyled(none.c_str(), true, true, false, false);
    }
    out.endCenter();
    return 0;
}

// ---- Rotisserie ------------------------------------------------------------

void rotisseriePlayers(ReportGenerator& generator, const Team& franchise, int week, int part,
                       const char* title)
{
    Export& out = generator.out();
    if (title)
        titleRow(generator, title, 2);
    const Tracked<PlyrList> players = orderedRosterPlayers(generator.registry(), &franchise, week, part);
    if (!players) {
        out.beginRow();
        out.dataCell("None.", 2, 1);
        out.endRow();
        return;
    }
    for (const Player* player : *players) {
        out.beginRow(generator.bodyColour());
        scoreCells(out, builtin::displayName(*player), player->value(kWeekTotal, week));
        out.endRow();
    }
}

// The line that makes the active lines add up to the total in the header.
void rotisserieBonus(ReportGenerator& generator, const Team& franchise, int week)
{
    const int bonus = franchise.countedBonus(week);
    if (bonus == 0)
        return;
    Export& out = generator.out();
    out.beginRow(generator.bodyColour());
    scoreCells(out, kBonusLine, bonus);
    out.endRow();
}

void rotisserieTable(ReportGenerator& generator, const Team& franchise, int week, Details details)
{
    Export& out = generator.out();
    out.beginDataCell();
    out.beginTable(generator.border(), 100);
    out.beginRow(generator.headerColour());
    out.headerCell(htmlEscape(franchise.text(kFranchiseName)).c_str());
    out.headerCell(franchise.weekPoints(kActivePoints, week));
    out.endRow();
    rotisseriePlayers(generator, franchise, week, Team::kActivePlayers,
                      details == Details::Active ? nullptr : "Active Players");
    rotisserieBonus(generator, franchise, week);
    if (details == Details::All)
        rotisseriePlayers(generator, franchise, week, Team::kBenchPlayers, "Benched Players");
    out.endTable();
    out.endDataCell();
}

int rotisserie(ReportGenerator& generator, Details details)
{
    const SingleWeek single(generator);
    const int week = single.week();
    generator.titleBlock();
    Export& out = generator.out();
    out.beginCenter();

    const Tracked<TeamList> franchises = generator.registry().teamQuery().allFranchisesByName();
    const std::size_t count = franchises ? franchises->size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const bool firstOfPair = i % 2 == 0;
        if (firstOfPair) {
            out.beginTable(0, 70);
            out.beginRow();
        }
        rotisserieTable(generator, *(*franchises)[i], week, details);
        if (!firstOfPair) {
            out.endRow();
            out.endTable();
        }
    }
    if (count % 2 == 1) {
        out.dataCell("");
        out.endRow();
        out.endTable();
    }
    out.endCenter();
    // Without franchises the page has nothing to show.
    return count > 0 ? 0 : 1;
}

} // namespace

namespace builtin {

int headToHeadActive(ReportGenerator& generator)
{
    return headToHead(generator, Details::Active);
}

int headToHeadAll(ReportGenerator& generator)
{
    return headToHead(generator, Details::All);
}

int rotisserieActive(ReportGenerator& generator)
{
    return rotisserie(generator, Details::Active);
}

int rotisserieAll(ReportGenerator& generator)
{
    return rotisserie(generator, Details::All);
}

} // namespace builtin
