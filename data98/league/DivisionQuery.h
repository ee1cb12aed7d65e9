/*
 * Declares a division query tied by reference to a MapFactory cache. Conditions go in as up to
 * kMaxNodes DivisionQueryNode entries. The query then answers through run, the first-match finders
 * or allRecords. Answers come back as a Tracked DivList or as a plain Division pointer.
 */
#pragma once

// Selects divisions from the record cache. No sorting: a run answers in
// index order.

#include "league/EntityLists.h"
#include "records/MyMemory.h"
#include "league/ShortQueryNode.h"

#include <array>
#include <cstdint>
#include <string>

class MapFactory;

using DivisionQueryNode = ShortQueryNode<MemKind::DivisionQueryNode>;
// The node type's layout must match its declared byte size, or the build stops here.
static_assert(sizeof(DivisionQueryNode) == DivisionQueryNode::kSize);

class DivisionQuery {
public:
    static constexpr MemKind kMemKind = MemKind::DivisionQuery;
    static constexpr int kMaxNodes = 10;

    explicit DivisionQuery(MapFactory& cache);
    DivisionQuery(const DivisionQuery&) = delete;
    DivisionQuery& operator=(const DivisionQuery&) = delete;

    static void initNode(DivisionQueryNode& node);
    void clearNodes();
    int addNode(const DivisionQueryNode* node);
    int nodeCount() const { return m_nodeCount; }

    Tracked<DivList> run();
    Division* findFirstByText(int field, const std::string& text);
    Division* findFirstByNumber(int field, int value);
    Tracked<DivList> allRecords();
    int loadSeason(int year);

private:
    // This is held by reference, so the cache must outlive every query built on it.
    MapFactory& m_cache;
    int m_nodeCount = 0;
    std::array<Tracked<DivisionQueryNode>, kMaxNodes> m_nodes;
};
