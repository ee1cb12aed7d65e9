#pragma once

// Selects and sorts franchises from the record cache. A query holds up to ten
// nodes; a run looks the first node up and sorts by its sort fields. Nodes
// are stored byte for byte inside report definitions.

#include "records/Bytes.h"
#include "league/EntityLists.h"
#include "records/MyMemory.h"

#include <array>
#include <cstdint>
#include <string>

class MapFactory;
class Preferences;
class Pro;

struct TeamQueryNode {
    static constexpr MemKind kMemKind = MemKind::TeamQueryNode;
    static constexpr int kSize = 4196;
    static constexpr int kFieldId = 0;                          // int16; 0 = no lookup
    static constexpr int kMatchText = 2, kMatchTextSize = 82;  // at most 81 characters
    static constexpr int kValues = 84, kValueCount = 1024;     // int32 each
    static constexpr int kSortFields = 4180;                   // 4 x int16
    static constexpr int kSortDescending = 4188;               // 4 bytes
    static constexpr int kReserved = 4192;                     // 255 after initNode
    static_assert(kValues + 4 * kValueCount == kSortFields);
    std::uint8_t bytes[kSize];

    int fieldId() const { return bytes::getI16(bytes + kFieldId); }
    void setFieldId(int field) { bytes::putI16(bytes + kFieldId, static_cast<std::int16_t>(field)); }
    std::string matchText() const { return bytes::getText(bytes + kMatchText, kMatchTextSize); }
    void setMatchText(const std::string& text) { bytes::putText(bytes + kMatchText, kMatchTextSize, text); }
    int value(int i) const { return bytes::getI32(bytes + kValues + 4 * i); }
    void setValue(int i, int v) { bytes::putI32(bytes + kValues + 4 * i, v); }
    int sortField(int i) const { return bytes::getI16(bytes + kSortFields + 2 * i); }
    void setSortField(int i, int f) { bytes::putI16(bytes + kSortFields + 2 * i, static_cast<std::int16_t>(f)); }
    bool sortDescending(int i) const { return bytes[kSortDescending + i] != 0; }
    void setSortDescending(int i, bool d) { bytes[kSortDescending + i] = d ? 1 : 0; }
};
static_assert(sizeof(TeamQueryNode) == TeamQueryNode::kSize);

class TeamQuery {
public:
    static constexpr MemKind kMemKind = MemKind::TeamQuery;
    static constexpr int kMaxNodes = 10;

    TeamQuery(Pro& pro, MapFactory& cache, Preferences& preferences);
    TeamQuery(const TeamQuery&) = delete;
    TeamQuery& operator=(const TeamQuery&) = delete;

    // Zero bytes, every value -1, field 0, empty text, reserved byte 255.
    static void initNode(TeamQueryNode& node);
    void clearNodes();
    // 1 when no node is given or ten are held.
    int addNode(const TeamQueryNode* node);
    int nodeCount() const { return m_nodeCount; }
    const TeamQueryNode* node(int index) const;

    // None (null) when nothing matches.
    Tracked<TeamList> run();
    Team* findFirstByText(int field, const std::string& text);
    Team* findFirstByNumber(int field, int value);
    Tracked<TeamList> allFranchisesByName();
    int loadSeason(int year);

    // Stable ascending sort by the field's value for the report week;
    // descending is the exact reverse of ascending.
    void sortList(TeamList& list, int field, bool descending) const;
    // Sorts within runs of equal group value (group 0: the whole list).
    void sortWithinGroups(TeamList* list, int groupField, int sortField, bool descending) const;

private:
    Pro& m_pro;
    MapFactory& m_cache;
    Preferences& m_preferences;
    int m_nodeCount = 0;
    std::array<Tracked<TeamQueryNode>, kMaxNodes> m_nodes;
};
