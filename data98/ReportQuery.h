/*
 * ReportQueryNode lays one 500-byte condition over raw bytes, and its accessors read and write
 * fixed offsets through the bytes helpers. ReportQuery keeps a reference to the record cache, a
 * count of added nodes, and room for kMaxNodes tracked nodes.
 */
#pragma once

// Finds report definitions in the record cache by id (6000) or by name
// (6003; field 0 means 6003). No sorting: a run answers in index order.

#include "Bytes.h"
#include "EntityLists.h"
#include "MyMemory.h"

#include <array>
#include <cstdint>
#include <string>

class MapFactory;

struct ReportQueryNode {
    static constexpr MemKind kMemKind = MemKind::ReportQueryNode;
    // The offsets cover all 500 bytes: id 0-1, match text 2-83, a hundred four-byte values 84-483,
    // sort fields 484-491, descending 492-495, reserved 496-499.
    static constexpr int kSize = 500;
    static constexpr int kFieldId = 0;                          // int16
    static constexpr int kMatchText = 2, kMatchTextSize = 82;
    static constexpr int kValues = 84, kValueCount = 100;      // only the first is used
    static constexpr int kSortFields = 484;                    // never read
    static constexpr int kSortDescending = 492;                // never read
    static constexpr int kReserved = 496;                      // 255 after initNode
    // Changing kValues or kValueCount without moving kSortFields stops the build here.
    static_assert(kValues + 4 * kValueCount == kSortFields);
    std::uint8_t bytes[kSize];

    int fieldId() const { return bytes::getI16(bytes + kFieldId); }
    // The field is narrowed to std::int16_t before it is stored, so a value outside that range
    // does not read back unchanged.
    void setFieldId(int field) { bytes::putI16(bytes + kFieldId, static_cast<std::int16_t>(field)); }
    std::string matchText() const { return bytes::getText(bytes + kMatchText, kMatchTextSize); }
    void setMatchText(const std::string& text) { bytes::putText(bytes + kMatchText, kMatchTextSize, text); }
    // Index i addresses offset 84 + 4 * i with no check, so i must stay within 0 to 99; entry 99
    // sits at 480-483.
    int value(int i) const { return bytes::getI32(bytes + kValues + 4 * i); }
    void setValue(int i, int v) { bytes::putI32(bytes + kValues + 4 * i, v); }
};
// The node is nothing but its bytes, so sizeof must equal kSize.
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
