/*
 * Finds divisions through the cache's indexes. Criteria are node copies held in m_nodes, at most
 * kMaxNodes, and run reads only the first one; with none it lists every division by id. The find
 * helpers clear the nodes, add one local node, run it and return the first match, and loadSeason
 * clears them before the cache reloads.
 */
#include "league/DivisionQuery.h"

#include "league/Division.h"
#include "league/MapFactory.h"
#include "league/QuerySort.h"

#include <cstring>

namespace {

// The same codes Division uses for its id, league number, long name and abbreviation.
constexpr int kDivisionId = 3000;
constexpr int kLeagueId = 3001;
constexpr int kLongName = 3002;
constexpr int kAbbreviation = 3003;

} // namespace

DivisionQuery::DivisionQuery(MapFactory& cache) : m_cache(cache) {}

void DivisionQuery::initNode(DivisionQueryNode& node)
{
    std::memset(node.bytes, 0, sizeof node.bytes);
    // A fresh node holds -1 in every value slot and 255 in the reserved byte, zeros elsewhere.
    for (int i = 0; i < DivisionQueryNode::kValueCount; ++i)
        node.setValue(i, -1);
    node.bytes[DivisionQueryNode::kReserved] = 255;
}

void DivisionQuery::clearNodes()
{
    for (Tracked<DivisionQueryNode>& held : m_nodes)
        held.reset();
    m_nodeCount = 0;
}

int DivisionQuery::addNode(const DivisionQueryNode* node)
{
    if (!node || m_nodeCount >= kMaxNodes)
        return 1;
    Tracked<DivisionQueryNode> copy = makeTracked<DivisionQueryNode>(GM_HERE);
    if (!copy)
        return 1;
    // The bytes are copied, so the find helpers can pass a node on their stack.
    std::memcpy(copy->bytes, node->bytes, sizeof copy->bytes);
    m_nodes[std::size_t(m_nodeCount++)] = std::move(copy);
    return 0;
}

Tracked<DivList> DivisionQuery::run()
{
    if (m_nodeCount == 0) {
        const DivIntMap* byId = m_cache.divisionIndex(kDivisionId);
        return byId ? querysort::listOf<DivList>(*byId) : Tracked<DivList>();
    }
    // Unlike franchises and players, field 0 is no request for everything:
    // a division node always names what it wants.
    const DivisionQueryNode& first = *m_nodes[0];
    const int field = first.fieldId();
    if (field == 0)
        return {};
    // Numbers match through the numeric index, names through the text index; any other field code
    // collects nothing.
    Tracked<DivIntMap> collected = querysort::makeContainer<DivIntMap>();
    if (field == kDivisionId || field == kLeagueId)
        querysort::collect(*collected, m_cache.divisionIndex(field), first.value(0));
    else if (field == kLongName || field == kAbbreviation)
        querysort::collect(*collected, m_cache.divisionTextIndex(field), first.matchText());
    return querysort::listOf<DivList>(*collected);
}

Division* DivisionQuery::findFirstByText(int field, const std::string& text)
{
    clearNodes();
    DivisionQueryNode local;
    initNode(local);
    local.setFieldId(field);
    local.setMatchText(text);
    addNode(&local);
    // Null when run gives no list.
    const Tracked<DivList> found = run();
    return found ? found->front() : nullptr;
}

Division* DivisionQuery::findFirstByNumber(int field, int value)
{
    clearNodes();
    DivisionQueryNode local;
    initNode(local);
    local.setFieldId(field);
    local.setValue(0, value);
    addNode(&local);
    const Tracked<DivList> found = run();
    return found ? found->front() : nullptr;
}

Tracked<DivList> DivisionQuery::allRecords()
{
    clearNodes();
    return run();
}

int DivisionQuery::loadSeason(int year)
{
    clearNodes();
    return m_cache.loadDivisions(year);
}
