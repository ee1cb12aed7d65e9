// Top players and the season totals.
#include "reports/BuiltinReports.h"
#include "reports/ReportGenerator.h"

#include "league/FieldKind.h"
#include "league/Player.h"
#include "league/PlayerQuery.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "reports/Report.h"
#include "reports/ReportQuery.h"
#include "records/Singleton.h"
#include "league/Team.h"
#include "league/TeamQuery.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kPlayerIdField = 1;
constexpr int kNameItem = 2;
constexpr int kNflTeamItem = 3;
constexpr int kPositionField = 4;
constexpr int kTotalPointsItem = 88;
constexpr int kSeasonPointsItem = 95;
constexpr int kBlocksPerRow = 3;

const char kTotalsByPosition[] = "Totals by Position";
const char kTotalsByNflTeam[] = "Totals by NFL Team";

// The pages name positions and NFL teams in full: they are read as a whole,
// not scanned down a column. Units are "Team Quarter Back" and so on.
std::string positionTitle(const Pro& pro, int position)
{
    const std::string name = pro.positionName(false, position);
    return position >= Pro::kUnitQB ? "Team " + name : name;
}

// The players of one position; when ranked, best season first (equal
// points in the query's order of ties).
Tracked<PlyrList> playersAtPosition(PlayerQuery& query, int position, bool ranked)
{
    PlayerQueryNode node;
    PlayerQuery::initNode(node);
    node.setFieldId(kPositionField);
    node.setValue(0, position);
    if (ranked) {
        node.setSortField(0, kSeasonPointsItem);
        node.setSortDescending(0, true);
    }
    query.clearNodes();
    query.addNode(&node);
    Tracked<PlyrList> players = query.run();
    query.clearNodes();
    return players;
}

// Lays the position blocks out three to an outer table row; each row is a
// table of its own so that a short last row does not stretch the others.
class BlockRows {
public:
    explicit BlockRows(Export& out) : m_out(out) {}

    void begin()
    {
        m_out.beginTable(0, 90);
        m_out.beginRow();
    }

    // Before every block: a full row closes its table and opens the next.
    void nextBlock()
    {
        if (m_written > 0 && m_written % kBlocksPerRow == 0) {
            m_out.endRow();
            m_out.endTable();
            begin();
        }
        ++m_written;
    }

    void end()
    {
        m_out.endRow();
        m_out.endTable();
    }

private:
    Export& m_out;
    int m_written = 0;
};

// One position's block from `from` on: ranks are row numbers, so equal
// points still get consecutive ranks and the cut at the number of top
// players is exact. Answers where the position's players end.
PlyrList::const_iterator positionBlock(ReportGenerator& generator, PlyrList::const_iterator from,
                                       PlyrList::const_iterator end)
{
    Export& out = generator.out();
    const Pro& pro = generator.registry().pro();
    const int topCount = generator.registry().preferences().value(Preferences::kTopPlayerCount);
    const int position = (*from)->position();

    out.beginDataCell();
    out.beginTable(generator.border(), 100);
    out.beginRow(generator.headerColour());
    out.headerCell(htmlEscape(positionTitle(pro, position)).c_str(), 4, 1);
    out.endRow();
    int rank = 1;
    for (; from != end && (*from)->position() == position && rank <= topCount; ++rank, ++from) {
        const Player& player = **from;
        out.beginRow(generator.bodyColour());
        out.dataCell(rank);
        out.dataCell(htmlEscape(player.text(kNameItem)).c_str());
        if (position < Pro::kUnitQB)
            out.dataCell(htmlEscape(player.text(kNflTeamItem)).c_str());
        out.dataCell(player.value(kSeasonPointsItem, kWholeSeason));
        out.endRow();
    }
    out.endTable();
    out.endDataCell();
    while (from != end && (*from)->position() == position)
        ++from;
    return from;
}

void pageStart(ReportGenerator& generator, const char* line)
{
    Export& out = generator.out();
    const Report* definition = generator.definition();
    out.beginCenter();
    out.heading(2, Export::kAlignCenter,
                htmlEscape(definition ? definition->header() : std::string()).c_str());
    out.writeStyled(line, true, false, false, true);
    out.paragraph();
}

// The players on any franchise's roster (every part) in the last week of
// the season, each once, in franchise and roster order; `ids` gathers their
// ids.
PlyrList rosteredPlayers(ReportGenerator& generator, const TeamList& franchises, std::set<int>& ids)
{
    const int lastWeek = generator.registry().pro().weeks() - 1;
    PlyrList players;
    for (const Team* franchise : franchises) {
        const Tracked<PlyrList> roster = franchise->rosterPlayers(lastWeek, Team::kAllPlayers);
        if (roster)
            for (Player* player : *roster)
                if (ids.insert(player->id()).second)
                    players.push_back(player);
    }
    return players;
}

// A page of position blocks over a collection grouped by position, best
// season first within each position.
int collectionPage(ReportGenerator& generator, PlyrList& players, const char* line)
{
    const PlayerQuery& query = generator.registry().playerQuery();
    query.sortList(players, kPositionField, false);
    query.sortWithinGroups(&players, kPositionField, kSeasonPointsItem, true);

    Export& out = generator.out();
    pageStart(generator, line);
    BlockRows rows(out);
    rows.begin();
    auto at = players.cbegin();
    while (at != players.cend()) {
        rows.nextBlock();
        at = positionBlock(generator, at, players.cend());
    }
    rows.end();
    out.endCenter();
    return 0;
}

// The whole-season figure of a column item; texts and coded items add
// nothing.
int seasonFigure(const Player& player, int item)
{
    const FieldKind kind = player.fieldKind(item);
    if (kind != FieldKind::Number && kind != FieldKind::Points)
        return 0;
    return player.value(item, kWholeSeason);
}

// Per column, the sum over the players. Column 0 is written as the row's
// name, but its sum can still rank the rows.
std::vector<int> columnSums(const Report& definition, int columns, const PlyrList& players)
{
    std::vector<int> sums(std::size_t(columns), 0);
    for (int c = 0; c < columns; ++c) {
        const int item = definition.columnAt(c).itemId();
        for (const Player* player : players)
            sums[std::size_t(c)] += seasonFigure(*player, item);
    }
    return sums;
}

// Writes through the found definition's frame, then gives the generator
// back the definition it came with.
class DefinitionScope {
public:
    DefinitionScope(ReportGenerator& generator, Report* definition)
        : m_generator(generator), m_previous(generator.definition())
    {
        generator.setDefinition(definition);
    }
    ~DefinitionScope() { m_generator.setDefinition(m_previous); }
    DefinitionScope(const DefinitionScope&) = delete;
    DefinitionScope& operator=(const DefinitionScope&) = delete;

private:
    ReportGenerator& m_generator;
    Report* m_previous;
};

void totalsPageStart(ReportGenerator& generator, const char* title)
{
    Export& out = generator.out();
    out.beginCenter();
    out.heading(2, Export::kAlignCenter, title);
    out.paragraph();
    out.beginTable(generator.border());
    generator.columnHeaderRows();
}

void totalsPageEnd(ReportGenerator& generator)
{
    generator.totalsRow();
    Export& out = generator.out();
    out.endTable();
    out.endCenter();
}

// The sums of one row, from the second column on.
void sumCells(ReportGenerator& generator, const std::vector<int>& sums, bool totals)
{
    for (std::size_t c = 1; c < sums.size(); ++c) {
        generator.out().dataCell(sums[c]);
        if (totals)
            generator.addToTotal(int(c), sums[c]);
    }
}

} // namespace

namespace builtin {

int topNflPlayers(ReportGenerator& generator)
{
    static constexpr int kPositions[] = {Pro::kQB, Pro::kRB,      Pro::kWR,     Pro::kTE,
                                         Pro::kPK, Pro::kUnitDEF, Pro::kUnitSPE};
    PlayerQuery& query = generator.registry().playerQuery();
    Export& out = generator.out();
    pageStart(generator, "Top Players in the NFL");
    BlockRows rows(out);
    rows.begin();
    for (const int position : kPositions) {
        const Tracked<PlyrList> players = playersAtPosition(query, position, true);
        if (!players || players->empty())
            continue;
        rows.nextBlock();
        positionBlock(generator, players->cbegin(), players->cend());
    }
    rows.end();
    out.endCenter();
    return 0;
}

int topFranchisePlayers(ReportGenerator& generator)
{
    const Tracked<TeamList> franchises = generator.registry().teamQuery().allFranchisesByName();
    if (!franchises || franchises->empty())
        return 1;
    std::set<int> ids;
    PlyrList players = rosteredPlayers(generator, *franchises, ids);
    return collectionPage(generator, players, "Top Players That Have Been Drafted");
}

int topUndraftedPlayers(ReportGenerator& generator)
{
    const Tracked<TeamList> franchises = generator.registry().teamQuery().allFranchisesByName();
    if (!franchises || franchises->empty())
        return 1;
    const Tracked<PlyrList> all = generator.registry().playerQuery().allRecords();
    if (!all || all->empty())
        return 1;
    // Starting from the rostered ids leaves them out and keeps every other
    // player once.
    std::set<int> seen;
    rosteredPlayers(generator, *franchises, seen);
    PlyrList players;
    for (Player* player : *all)
        if (seen.insert(player->id()).second)
            players.push_back(player);
    return collectionPage(generator, players, "Top Undrafted Players");
}

int totalsByPosition(ReportGenerator& generator)
{
    Report* definition =
        generator.registry().reportQuery().findFirstByText(Report::kNameField, kTotalsByPosition);
    if (!definition)
        return 1;
    DefinitionScope scope(generator, definition);
    generator.resetTotals();
    const Pro& pro = generator.registry().pro();
    PlayerQuery& query = generator.registry().playerQuery();
    const int columns = definition->leadingColumns();
    const bool totals = definition->totalsRow();
    Export& out = generator.out();

    totalsPageStart(generator, "Season Totals By Position");
    for (int position = Pro::kQB; position <= Pro::kPK; ++position) {
        out.beginRow(generator.bodyColour());
        out.dataCell(htmlEscape(pro.positionName(false, position)).c_str());
        const Tracked<PlyrList> players = playersAtPosition(query, position, false);
        if (players && !players->empty())
            sumCells(generator, columnSums(*definition, columns, *players), totals);
        out.endRow();
    }
    totalsPageEnd(generator);
    return 0;
}

int totalsByNflTeam(ReportGenerator& generator)
{
    Report* definition =
        generator.registry().reportQuery().findFirstByText(Report::kNameField, kTotalsByNflTeam);
    if (!definition)
        return 1;
    const int columns = definition->leadingColumns();
    int rankColumn = -1;
    for (int c = 0; c < columns; ++c)
        if (definition->columnAt(c).itemId() == kTotalPointsItem)
            rankColumn = c;
    if (rankColumn < 0)
        return 1;

    const Pro& pro = generator.registry().pro();
    PlayerQuery& query = generator.registry().playerQuery();
    struct TeamSums {
        int team;
        std::vector<int> sums;
    };
    std::vector<TeamSums> found;
    for (int team = 0; team < Pro::kTeamSlots; ++team) {
        if (pro.teamName(false, team).empty())
            continue;
        PlayerQueryNode node;
        PlayerQuery::initNode(node);
        node.setFieldId(kPlayerIdField);
        for (int position = Pro::kUnitQB; position <= Pro::kUnitSPE; ++position)
            node.setValue(position - Pro::kUnitQB, Pro::unitId(team, position));
        query.clearNodes();
        query.addNode(&node);
        const Tracked<PlyrList> units = query.run();
        query.clearNodes();
        if (units && !units->empty())
            found.push_back({team, columnSums(*definition, columns, *units)});
    }
    // Highest first; of equal sums the team later in the table first.
    std::sort(found.begin(), found.end(), [rankColumn](const TeamSums& a, const TeamSums& b) {
        const int x = a.sums[std::size_t(rankColumn)];
        const int y = b.sums[std::size_t(rankColumn)];
        return x != y ? x > y : a.team > b.team;
    });

    DefinitionScope scope(generator, definition);
    generator.resetTotals();
    const bool totals = definition->totalsRow();
    Export& out = generator.out();
    totalsPageStart(generator, "Season Totals By NFL Team");
    for (const TeamSums& row : found) {
        out.beginRow(generator.bodyColour());
        out.dataCell(htmlEscape(pro.teamName(false, row.team)).c_str());
        sumCells(generator, row.sums, totals);
        out.endRow();
    }
    totalsPageEnd(generator);
    return 0;
}

} // namespace builtin
