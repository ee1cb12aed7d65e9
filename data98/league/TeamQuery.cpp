/*
 * Selects franchises from the record cache by one query node and sorts them by figures for the
 * report week. run takes the first held node and builds a list through lookUp: number fields by
 * the node's values, the name field by its match text. A missing node or field 0 instead takes the
 * whole name index. The list is then sorted through the shared querysort helpers, which read
 * figures through TeamAccess. The find helpers and allFranchisesByName clear the held nodes first,
 * so they replace any nodes a caller added.
 */
#include "league/TeamQuery.h"

#include "league/FieldKind.h"
#include "league/MapFactory.h"
#include "league/Preferences.h"
#include "league/QuerySort.h"
#include "league/Team.h"
#include "league/TeamFile.h"

#include <cstring>

namespace {

constexpr int kTeamId = 2000;
constexpr int kLeagueId = 2002;
constexpr int kName = 2003;

// How the shared sort reads franchises: figures for the report week.
struct TeamAccess {
    using Record = Team;
    using List = TeamList;
    using TextMap = TeamStrMap;
    using NumberMap = TeamIntMap;
    // The sortable codes are 2000-2098; 2014 is the win-loss field, with 2015-2017 as won, lost
    // and tied.
    static constexpr int kFirstSortField = 2000;
    static constexpr int kLastSortField = 2098;
    static constexpr int kWinLossField = 2014;
    static constexpr int kWonField = 2015;
    static constexpr int kLostField = 2016;
    static constexpr int kTiedField = 2017;

    int week;

    FieldKind kind(const Team& team, int field) const { return team.fieldKind(field); }
    std::string text(const Team& team, int field) const { return team.text(field); }
    int number(const Team& team, int field, FieldKind fieldKind) const
    {
        // Points fields go through weekPoints; every other kind goes through value.
        return fieldKind == FieldKind::Points ? team.weekPoints(field, week) : team.value(field, week);
    }
};

Tracked<TeamList> lookUp(const MapFactory& cache, const TeamQueryNode& node)
{
    Tracked<TeamIntMap> collected = querysort::makeContainer<TeamIntMap>();
    const int field = node.fieldId();
    // Codes 2000-2002 look up the number indexes. Up to 1024 values are read, stopping at the
    // first negative value other than kNotHandled. For example, values 3, 7, -1 collect 3 and 7.
    if (field >= kTeamId && field <= kLeagueId) {
        // -32767 is a key like any other here: it is what an empty number
        // field holds, so "franchises without a division" can be asked for.
        for (int i = 0; i < TeamQueryNode::kValueCount; ++i) {
            const int value = node.value(i);
            if (value < 0 && value != kNotHandled)
                break;
            querysort::collect(*collected, cache.teamIndex(field), value);
        }
    } else if (field == kName) {
        // Any field other than 2000-2003 collects nothing.
        querysort::collect(*collected, cache.teamsByName(), node.matchText());
    }
    return querysort::listOf<TeamList>(*collected);
}

} // namespace

TeamQuery::TeamQuery(Pro& pro, MapFactory& cache, Preferences& preferences)
    : m_pro(pro), m_cache(cache), m_preferences(preferences)
{
}

void TeamQuery::initNode(TeamQueryNode& node)
{
    std::memset(node.bytes, 0, sizeof node.bytes);
    for (int i = 0; i < TeamQueryNode::kValueCount; ++i)
        node.setValue(i, -1);
    // Set after the memset, so the reserved byte is 255 rather than zero.
    node.bytes[TeamQueryNode::kReserved] = 255;
}

void TeamQuery::clearNodes()
{
    for (Tracked<TeamQueryNode>& held : m_nodes)
        held.reset();
    m_nodeCount = 0;
}

int TeamQuery::addNode(const TeamQueryNode* node)
{
    if (!node || m_nodeCount >= kMaxNodes)
        return 1;
    Tracked<TeamQueryNode> copy = makeTracked<TeamQueryNode>(GM_HERE);
    if (!copy)
        return 1;
    // The node is copied byte for byte, so the caller's node may be a local, as in the find
    // helpers.
    std::memcpy(copy->bytes, node->bytes, sizeof copy->bytes);
    m_nodes[std::size_t(m_nodeCount++)] = std::move(copy);
    return 0;
}

const TeamQueryNode* TeamQuery::node(int index) const
{
    if (index < 0 || index >= m_nodeCount)
        return nullptr;
    return m_nodes[std::size_t(index)].get();
}

Tracked<TeamList> TeamQuery::run()
{
    // Only the first node takes part; the others are kept for the report
    // definitions that store them.
    const TeamQueryNode* first = node(0);
    Tracked<TeamList> result;
    // With no node, or field 0, every franchise in the name index is listed; the result stays null
    // when the cache has no name index.
    if (first && first->fieldId() != 0) {
        result = lookUp(m_cache, *first);
    } else if (const TeamStrMap* byName = m_cache.teamsByName()) {
        result = querysort::listOf<TeamList>(*byName);
    }
    // A list of fewer than two is not sorted, and without a first node there are no sort fields,
    // so the name index order stands.
    if (first && result && result->size() >= 2) {
        // One sort asks each franchise's weekly totals many times over.
        TeamFile::PointsMemo memo(result->front()->file());
        querysort::applySortFields(TeamAccess{m_preferences.value(Preferences::kReportWeek)}, result.get(),
                                   *first);
    }
    return result;
}

Team* TeamQuery::findFirstByText(int field, const std::string& text)
{
    clearNodes();
    TeamQueryNode local;
    initNode(local);
    local.setFieldId(field);
    local.setMatchText(text);
    addNode(&local);
    const Tracked<TeamList> found = run();
    // Only the first franchise in the sorted order is answered.
    return found ? found->front() : nullptr;
}

Team* TeamQuery::findFirstByNumber(int field, int value)
{
    clearNodes();
    TeamQueryNode local;
    initNode(local);
    local.setFieldId(field);
    local.setValue(0, value);
    addNode(&local);
    const Tracked<TeamList> found = run();
    return found ? found->front() : nullptr;
}

Tracked<TeamList> TeamQuery::allFranchisesByName()
{
    clearNodes();
    Tracked<TeamList> all = run();
    // Group field 0 treats the whole list as one group, so it is sorted ascending by name.
    sortWithinGroups(all.get(), 0, kName, false);
    return all;
}

int TeamQuery::loadSeason(int year)
{
    clearNodes();
    return m_cache.loadTeams(year);
}

void TeamQuery::sortList(TeamList& list, int field, bool descending) const
{
    // The report week is read at each call, so a changed preference applies to the next sort.
    querysort::sortList(TeamAccess{m_preferences.value(Preferences::kReportWeek)}, list, field, descending);
}

void TeamQuery::sortWithinGroups(TeamList* list, int groupField, int sortField, bool descending) const
{
    querysort::sortWithinGroups(TeamAccess{m_preferences.value(Preferences::kReportWeek)}, list, groupField,
                                sortField, descending);
}
