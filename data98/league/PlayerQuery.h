#pragma once

// Selects and sorts NFL players from the record cache; the player-side twin
// of TeamQuery with 8-bit field numbers and a 2096-byte node.

#include "records/Bytes.h"
#include "league/EntityLists.h"
#include "records/MyMemory.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class MapFactory;
class Preferences;
class Pro;

struct PlayerQueryNode {
    static constexpr MemKind kMemKind = MemKind::PlayerQueryNode;
    static constexpr int kSize = 2096;
    static constexpr int kFieldId = 0;                          // uint8; 0 = no lookup
    static constexpr int kMatchText = 1, kMatchTextSize = 83;  // at most 82 characters
    static constexpr int kValues = 84, kValueCount = 500;      // int32 each
    static constexpr int kSortFields = 2084;                   // 4 x uint8
    static constexpr int kSortDescending = 2088;               // 4 bytes
    static constexpr int kReserved = 2092;                     // 255 after initNode
    static_assert(kValues + 4 * kValueCount == kSortFields);
    std::uint8_t bytes[kSize];

    int fieldId() const { return bytes[kFieldId]; }
    void setFieldId(int field) { bytes[kFieldId] = static_cast<std::uint8_t>(field); }
    std::string matchText() const { return bytes::getText(bytes + kMatchText, kMatchTextSize); }
    void setMatchText(const std::string& text) { bytes::putText(bytes + kMatchText, kMatchTextSize, text); }
    int value(int i) const { return bytes::getI32(bytes + kValues + 4 * i); }
    void setValue(int i, int v) { bytes::putI32(bytes + kValues + 4 * i, v); }
    // Read as signed: 0, negative or above 110 is skipped by a run.
    int sortField(int i) const { return static_cast<std::int8_t>(bytes[kSortFields + i]); }
    void setSortField(int i, int f) { bytes[kSortFields + i] = static_cast<std::uint8_t>(f); }
    bool sortDescending(int i) const { return bytes[kSortDescending + i] != 0; }
    void setSortDescending(int i, bool d) { bytes[kSortDescending + i] = d ? 1 : 0; }
};
static_assert(sizeof(PlayerQueryNode) == PlayerQueryNode::kSize);

class PlayerQuery {
public:
    static constexpr MemKind kMemKind = MemKind::PlayerQuery;
    static constexpr int kMaxNodes = 10;

    PlayerQuery(Pro& pro, MapFactory& cache, Preferences& preferences);
    PlayerQuery(const PlayerQuery&) = delete;
    PlayerQuery& operator=(const PlayerQuery&) = delete;

    static void initNode(PlayerQueryNode& node);
    void clearNodes();
    int addNode(const PlayerQueryNode* node);
    int nodeCount() const { return m_nodeCount; }
    const PlayerQueryNode* node(int index) const;

    Tracked<PlyrList> run();
    Player* findFirstByNumber(int field, int value);
    Tracked<PlyrList> allRecords();
    int loadSeason(int year);

    // The players with these ids, in the order of the ids (an id held twice
    // comes twice; ids no player has are left out). Leaves the held nodes
    // alone, so a roster lookup never disturbs a caller's query.
    Tracked<PlyrList> playersByIds(const std::vector<int>& ids) const;

    void sortList(PlyrList& list, int field, bool descending) const;
    void sortWithinGroups(PlyrList* list, int groupField, int sortField, bool descending) const;

private:
    Pro& m_pro;
    MapFactory& m_cache;
    Preferences& m_preferences;
    int m_nodeCount = 0;
    std::array<Tracked<PlayerQueryNode>, kMaxNodes> m_nodes;
};
