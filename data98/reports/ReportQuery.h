#pragma once

// Finds report definitions in the record cache by id (6000) or by name
// (6003; field 0 means 6003). No sorting: a run answers in index order.

#include "league/EntityLists.h"
#include "records/MyMemory.h"
#include "league/ShortQueryNode.h"

#include <array>
#include <cstdint>
#include <string>

class MapFactory;

using ReportQueryNode = ShortQueryNode<MemKind::ReportQueryNode>;
static_assert(sizeof(ReportQueryNode) == ReportQueryNode::kSize);

class ReportQuery {
public:
    static constexpr MemKind kMemKind = MemKind::ReportQuery;
    static constexpr int kMaxNodes = 10;

    explicit ReportQuery(MapFactory& cache);
    ReportQuery(const ReportQuery&) = delete;
    ReportQuery& operator=(const ReportQuery&) = delete;

    static void initNode(ReportQueryNode& node);
    void clearNodes();
    int addNode(const ReportQueryNode* node);
    int nodeCount() const { return m_nodeCount; }

    Tracked<RptList> run();
    Report* findFirstByText(int field, const std::string& text);
    Report* findFirstByNumber(int field, int value);
    Tracked<RptList> allRecords();
    int loadSeason(int year);

private:
    MapFactory& m_cache;
    int m_nodeCount = 0;
    std::array<Tracked<ReportQueryNode>, kMaxNodes> m_nodes;
};
