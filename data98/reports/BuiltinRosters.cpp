// Fantasy rosters, roster changes and owner information.
#include "reports/BuiltinReports.h"
#include "reports/ReportGenerator.h"

#include "league/Player.h"
#include "league/PlayerQuery.h"
#include "league/Pro.h"
#include "reports/Report.h"
#include "records/Singleton.h"
#include "league/Team.h"
#include "league/TeamQuery.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Text field numbers that Team::text reads for a franchise's name and owner details.
constexpr int kFranchiseName = 2003;
constexpr int kOwnerName = 2005;
constexpr int kAddress = 2006;
constexpr int kCity = 2007;
constexpr int kState = 2008;
constexpr int kZip = 2009;
constexpr int kHomePhone = 2010;
constexpr int kWorkPhone = 2011;

// Text field numbers that Player::text reads, and the first position that rosterPlayerCells treats
// as a team entry.
constexpr int kPlayerName = 2;
constexpr int kPlayerNflTeam = 3;
constexpr int kPlayerPosition = 4;
constexpr int kFirstTeamPosition = 10;

// How many roster tables, or owner cells, share one row of the enclosing layout table.
constexpr int kRostersPerRow = 2;
constexpr int kOwnersPerRow = 4;

using Players = std::vector<const Player*>;

// Players at position 10 or above get one name cell spanning three columns instead of separate
// name, position and team cells.
bool isTeamPlayer(const Player& player)
{
    return player.position() >= kFirstTeamPosition;
}

std::string franchiseName(const Team& franchise)
{
    return htmlEscape(franchise.text(kFranchiseName));
}

// The part's players of the week in roster order; none for a week without a
// roster.
Players rosterOf(const Team& franchise, int week, int part)
{
    Players players;
    // When the franchise has no roster for that week and part, the result stays empty; otherwise
    // it copies the list's player pointers in their order.
    if (const Tracked<PlyrList> list = franchise.rosterPlayers(week, part))
        players.assign(list->begin(), list->end());
    return players;
}

// The players of `now` whose ids `before` does not hold. Ids, not records,
// decide: the same player is the same whatever the lookup returned.
Players missingFrom(const Players& now, const Players& before)
{
    // Compares every player in `now` with every player in `before`. For example, now ids {1,2,3}
    // and before ids {2,3,4} give only player 1, in the order `now` holds.
    Players result;
    for (const Player* player : now) {
        const int id = player->id();
        if (std::none_of(before.begin(), before.end(), [id](const Player* p) { return p->id() == id; }))
            result.push_back(player);
    }
    return result;
}

// What changed on a franchise's roster from the week before; the week before
// the first counts as an empty roster.
struct RosterChanges {
    // Players on the whole roster this week who were not on it the week before.
    Players added;
    // Players on the whole roster the week before who are gone this week.
    Players dropped;
    // Players in the active part now who were not active the week before, which includes players
    // newly added straight to the active part.
    Players activated;
    // Players in the bench part now who were not benched the week before, which includes players
    // newly added straight to the bench.
    Players benched;
};

RosterChanges rosterChanges(const Team& franchise, int week)
{
    // Week 0 has no previous week, so every player on it counts as added, and every active or
    // benched player counts as activated or benched.
    const auto previous = [&](int part) {
        return week > 0 ? rosterOf(franchise, week - 1, part) : Players{};
    };
    const Players all = rosterOf(franchise, week, Team::kAllPlayers);
    const Players allBefore = previous(Team::kAllPlayers);
    RosterChanges changes;
    changes.added = missingFrom(all, allBefore);
    changes.dropped = missingFrom(allBefore, all);
    changes.activated =
        missingFrom(rosterOf(franchise, week, Team::kActivePlayers), previous(Team::kActivePlayers));
    changes.benched =
        missingFrom(rosterOf(franchise, week, Team::kBenchPlayers), previous(Team::kBenchPlayers));
    return changes;
}

Tracked<TeamList> franchisesByName(ReportGenerator& generator)
{
    return generator.registry().teamQuery().allFranchisesByName();
}

bool isEmpty(const Tracked<TeamList>& franchises)
{
    // A null list and an empty list both mean the page has nothing to show.
    return !franchises || franchises->empty();
}

// The page's own week line under a centred heading.
void weekHeading(ReportGenerator& generator, int week)
{
    Export& out = generator.out();
    // The definition may be null; the heading is then empty.
    const Report* definition = generator.definition();
    // Opens a centred block that the calling page must close with endCenter after its tables.
    out.beginCenter();
    out.heading(2, Export::kAlignCenter,
                htmlEscape(definition ? definition->header() : std::string()).c_str());
    // Weeks are counted from 0 internally and shown from 1, so week 0 prints as "Week 1".
    out.writeStyled(("Week " + std::to_string(week + 1)).c_str(), true, false, false, true);
    out.paragraph();
}

// ---- Fantasy rosters

// The players of a part in position order (equal positions keep roster order).
Players rosterByPosition(ReportGenerator& generator, const Team& franchise, int week, int part)
{
    Tracked<PlyrList> list = franchise.rosterPlayers(week, part);
    if (!list)
        return {};
    // Sorts the list returned by rosterPlayers by position before copying its pointers.
    generator.registry().playerQuery().sortList(*list, kPlayerPosition, false);
    return Players(list->begin(), list->end());
}

void rosterPlayerCells(Export& out, const Player& player)
{
    if (isTeamPlayer(player)) {
        out.dataCell(htmlEscape(player.text(kPlayerName)).c_str(), 3, 1);
        return;
    }
    out.dataCell(htmlEscape(player.text(kPlayerName)).c_str());
    out.dataCell(htmlEscape(player.text(kPlayerPosition)).c_str());
    out.dataCell(htmlEscape(player.text(kPlayerNflTeam)).c_str());
}

// One side of a roster row: the side's i-th player; with no player at all,
// "None." in row 0 reaching down as far as the other side goes; nothing in
// the rows past a side's last player.
void rosterSide(Export& out, const Players& side, std::size_t row, std::size_t otherCount)
{
    // A side with players writes one player per row; once a side runs out, it writes nothing for
    // the remaining rows.
    if (row < side.size())
        rosterPlayerCells(out, *side[row]);
    else if (side.empty() && row == 0)
        out.dataCell("None.", 3, int(otherCount));
}

void rosterTable(ReportGenerator& generator, const Team& franchise, int week)
{
    Export& out = generator.out();
    const Players active = rosterByPosition(generator, franchise, week, Team::kActivePlayers);
    const Players bench = rosterByPosition(generator, franchise, week, Team::kBenchPlayers);
    out.beginTable(generator.border(), 100);
    out.beginRow();
    out.headerCell(franchiseName(franchise).c_str(), 6, 1);
    out.endRow();
    out.beginRow(generator.headerColour());
    out.headerCell("Active", 3, 1);
    out.headerCell("Benched", 3, 1);
    out.endRow();
    // The taller side decides the row count. When both sides are empty, rows is 0 and only the two
    // header rows are written.
    const std::size_t rows = std::max(active.size(), bench.size());
    for (std::size_t row = 0; row < rows; ++row) {
        out.beginRow(generator.bodyColour());
        rosterSide(out, active, row, bench.size());
        rosterSide(out, bench, row, active.size());
        out.endRow();
    }
    out.endTable();
}

// ---- Roster changes

void changeCell(Export& out, const char* caption, const Players& players)
{
    out.beginDataCell();
    // The caption carries the count, as in "Players Added = 2", and the list below holds the
    // players' display names.
    out.writeStyled((std::string(caption) + " = " + std::to_string(players.size())).c_str(), true, true, true,
                    false);
    out.beginList(Export::kListPlain);
    // An empty list still gets one "None." item, so the cell is never left blank.
    if (players.empty())
        out.listItem(Export::kListPlain, "None.");
    for (const Player* player : players)
        out.listItem(Export::kListPlain, builtin::displayName(*player).c_str());
    out.endList(Export::kListPlain);
    out.endDataCell();
}

// ---- Owner information

// An empty line is left out altogether rather than written as a blank one.
void ownerLine(Export& out, const std::string& text)
{
    // Leaves nothing behind, not even a line break, for an empty text.
    if (text.empty())
        return;
    out.write(htmlEscape(text).c_str(), false);
    out.lineBreak();
}

std::string orDefault(const std::string& text, const char* missing)
{
    return text.empty() ? std::string(missing) : text;
}

void ownerCell(Export& out, const Team& franchise)
{
    out.beginDataCell();
    out.writeStyled(franchiseName(franchise).c_str(), false, true, false, false);
    out.lineBreak();
    ownerLine(out, franchise.text(kOwnerName));
    ownerLine(out, franchise.text(kAddress));
    const std::string city = franchise.text(kCity);
    // Same shape as the franchise's own "City, ST  Zip" text, with marks
    // where the state or zip code is still missing.
    if (!city.empty())
        ownerLine(out, city + ", " + orDefault(franchise.text(kState), "??") + "  " +
                           orDefault(franchise.text(kZip), "?????"));
    const std::string home = franchise.text(kHomePhone);
    // Each phone line is written only when its number is filled in.
    if (!home.empty())
        ownerLine(out, "Home Phone: " + home);
    const std::string work = franchise.text(kWorkPhone);
    if (!work.empty())
        ownerLine(out, "Work Phone: " + work);
    out.endDataCell();
}

} // namespace

namespace builtin {

int fantasyRosters(ReportGenerator& generator)
{
    const Tracked<TeamList> franchises = franchisesByName(generator);
    if (isEmpty(franchises))
        return 1;
    Export& out = generator.out();
    const int first = generator.first();
    const int last = generator.last();
    // A chosen week shows that week; "All" shows the rosters as they stand.
    const bool wholeSeason = first == 0 && last + 1 == generator.registry().pro().weeks();
    const int week = wholeSeason ? last : first;
    const std::string line =
        wholeSeason ? std::string("Most Recent") : "For Week " + std::to_string(first + 1);

    out.heading(2, Export::kAlignCenter, "Fantasy Football Rosters");
    out.beginCenter();
    out.writeStyled(line.c_str(), true, false, false, true);
    out.paragraph();
    out.beginTable(0, 90);
    // A row opens at each even index and closes after each odd one, so the roster tables go two to
    // a row in name order.
    for (std::size_t i = 0; i < franchises->size(); ++i) {
        if (i % kRostersPerRow == 0)
            out.beginRow();
        out.beginDataCell();
        rosterTable(generator, *(*franchises)[i], week);
        out.endDataCell();
        if (i % kRostersPerRow == kRostersPerRow - 1)
            out.endRow();
    }
    out.endTable();
    out.endCenter();
    return 0;
}

int rosterChangesBasic(ReportGenerator& generator)
{
    const Tracked<TeamList> franchises = franchisesByName(generator);
    if (isEmpty(franchises))
        return 1;
    Export& out = generator.out();
    // Shows the changes into the last week of the chosen range, compared with the week before it.
    const int week = generator.last();
    weekHeading(generator, week);
    out.beginTable(generator.border());
    out.beginRow(generator.headerColour());
    out.headerCell("");
    out.headerCell("Players", 2, 1);
    out.headerCell("Roster Changes", 4, 1);
    out.endRow();
    out.beginRow(generator.headerColour());
    for (const char* caption :
         {"Team Name", "# Active", "# Bench", "Added", "Dropped", "Activated", "Benched"})
        out.headerCell(caption);
    out.endRow();
    for (const Team* franchise : *franchises) {
        const RosterChanges changes = rosterChanges(*franchise, week);
        out.beginRow(generator.bodyColour());
        out.dataCell(franchiseName(*franchise).c_str());
        // The active and bench counts read the week's roster again, apart from the change lists.
        out.dataCell(int(rosterOf(*franchise, week, Team::kActivePlayers).size()));
        out.dataCell(int(rosterOf(*franchise, week, Team::kBenchPlayers).size()));
        out.dataCell(int(changes.added.size()));
        out.dataCell(int(changes.dropped.size()));
        out.dataCell(int(changes.activated.size()));
        out.dataCell(int(changes.benched.size()));
        out.endRow();
    }
    out.endTable();
    // Closes the centred block that weekHeading opened.
    out.endCenter();
    return 0;
}

int rosterChangesComplex(ReportGenerator& generator)
{
    const Tracked<TeamList> franchises = franchisesByName(generator);
    if (isEmpty(franchises))
        return 1;
    Export& out = generator.out();
    const int week = generator.last();
    weekHeading(generator, week);
    // One two-by-two table per franchise: added and dropped above, activated and benched below.
    for (const Team* franchise : *franchises) {
        const RosterChanges changes = rosterChanges(*franchise, week);
        out.beginTable(generator.border(), 60);
        out.beginRow(generator.headerColour());
        out.headerCell(franchiseName(*franchise).c_str(), 2, 1);
        out.endRow();
        out.beginRow(generator.bodyColour());
        changeCell(out, "Players Added", changes.added);
        changeCell(out, "Players Dropped", changes.dropped);
        out.endRow();
        out.beginRow(generator.bodyColour());
        changeCell(out, "Players Activated", changes.activated);
        changeCell(out, "Players Benched", changes.benched);
        out.endRow();
        out.endTable();
        out.paragraph();
        out.paragraph();
    }
    // Closes the centred block that weekHeading opened.
    out.endCenter();
    return 0;
}

int ownerInformation(ReportGenerator& generator)
{
    const Tracked<TeamList> franchises = franchisesByName(generator);
    if (isEmpty(franchises))
        return 1;
    Export& out = generator.out();
    out.heading(2, Export::kAlignCenter, "Owner Information");
    out.beginCenter();
    out.beginTable(0);
    // A row opens at every fourth index and closes after the fourth cell, giving four owners to a
    // row in name order.
    for (std::size_t i = 0; i < franchises->size(); ++i) {
        if (i % kOwnersPerRow == 0)
            out.beginRow();
        ownerCell(out, *(*franchises)[i]);
        if (i % kOwnersPerRow == kOwnersPerRow - 1)
            out.endRow();
    }
    out.endTable();
    out.endCenter();
    return 0;
}

} // namespace builtin
