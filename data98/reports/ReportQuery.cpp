/*
 * Answers report lookups from the record cache's report indexes through a short list of copied
 * query nodes. Each find helper clears the list, fills one local node, adds it and runs it, so it
 * replaces whatever nodes a caller had added. run reads the first node alone, and with no nodes it
 * lists the whole id index.
 */
#include "reports/ReportQuery.h"

#include "league/MapFactory.h"
#include "league/QuerySort.h"
#include "reports/Report.h"

#include <cstring>

namespace {

constexpr int kReportId = 6000;
constexpr int kReportName = 6003;

} // namespace

ReportQuery::ReportQuery(MapFactory& cache) : m_cache(cache) {}

void ReportQuery::initNode(ReportQueryNode& node)
{
    // Every byte is zeroed first, then each value slot is set to -1 and the reserved byte to 255.
    std::memset(node.bytes, 0, sizeof node.bytes);
    for (int i = 0; i < ReportQueryNode::kValueCount; ++i)
        node.setValue(i, -1);
    node.bytes[ReportQueryNode::kReserved] = 255;
}

void ReportQuery::clearNodes()
{
    for (Tracked<ReportQueryNode>& held : m_nodes)
        held.reset();
    m_nodeCount = 0;
}

int ReportQuery::addNode(const ReportQueryNode* node)
{
    // Returns 1 and adds nothing for a null node, a full list of ten or a failed allocation, and 0
    // otherwise; the bytes are copied, so a caller's node may be a local.
    if (!node || m_nodeCount >= kMaxNodes)
        return 1;
    Tracked<ReportQueryNode> copy = makeTracked<ReportQueryNode>(GM_HERE);
    if (!copy)
        return 1;
    std::memcpy(copy->bytes, node->bytes, sizeof copy->bytes);
    m_nodes[std::size_t(m_nodeCount++)] = std::move(copy);
    return 0;
}

Tracked<RptList> ReportQuery::run()
{
    if (m_nodeCount == 0) {
        const RptIntMap* byId = m_cache.reportIndex(kReportId);
        // A missing id index gives an empty handle, which the find helpers turn into nullptr.
        return byId ? querysort::listOf<RptList>(*byId) : Tracked<RptList>();
    }
    const ReportQueryNode& first = *m_nodes[0];
    // Unlike a division node, a report node without a field is a lookup by
    // name, not a request for nothing.
    const int field = first.fieldId() == 0 ? kReportName : first.fieldId();
    Tracked<RptIntMap> collected = querysort::makeContainer<RptIntMap>();
    // Any other field leaves the container empty, so the list comes back with no reports.
    if (field == kReportId)
        querysort::collect(*collected, m_cache.reportIndex(kReportId), first.value(0));
    else if (field == kReportName)
        querysort::collect(*collected, m_cache.reportsByName(), first.matchText());
    return querysort::listOf<RptList>(*collected);
}

Report* ReportQuery::findFirstByText(int field, const std::string& text)
{
    clearNodes();
    ReportQueryNode local;
    initNode(local);
    local.setFieldId(field);
    local.setMatchText(text);
    addNode(&local);
    const Tracked<RptList> found = run();
    return found ? found->front() : nullptr;
}

Report* ReportQuery::findFirstByNumber(int field, int value)
{
    clearNodes();
    ReportQueryNode local;
    initNode(local);
    local.setFieldId(field);
    local.setValue(0, value);
    addNode(&local);
    const Tracked<RptList> found = run();
    return found ? found->front() : nullptr;
}

Tracked<RptList> ReportQuery::allRecords()
{
    clearNodes();
    return run();
}

int ReportQuery::loadSeason(int year)
{
    clearNodes();
    return m_cache.loadReports(year);
}
