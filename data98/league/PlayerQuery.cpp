/*
 * Runs player searches over the cached player indexes. Callers fill query nodes and addNode keeps
 * copies of them. run looks up only the first node: by id, team or position through a numeric
 * index, or by name through the name map. When there is no node, or its field is 0, run takes
 * every player from the id index instead. Results of two or more players are sorted by the first
 * node's sort fields, with figures read for the preferences' report week through PlayerAccess.
 * findFirstByNumber, allRecords and loadSeason each clear the stored nodes first.
 */
#include "league/PlayerQuery.h"

#include "league/FieldKind.h"
#include "league/MapFactory.h"
#include "league/Player.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "league/QuerySort.h"

#include <cstring>

namespace {

constexpr int kPlayerId = 1;
constexpr int kName = 2;
constexpr int kNflTeam = 3;
constexpr int kPosition = 4;

// How the shared sort reads players. Points and coded figures (NFL team,
// position) sort by their numbers, like every other non-text field.
struct PlayerAccess {
    using Record = Player;
    using List = PlyrList;
    using TextMap = PlyrStrMap;
    using NumberMap = PlyrIntMap;
    static constexpr int kFirstSortField = 1;
    static constexpr int kLastSortField = 110;
    static constexpr int kWinLossField = 0;

    // The week that every number is read for: a week index, or 256 for the whole season. It is
    // filled from the report-week preference at each sort.
    int week;

    FieldKind kind(const Player& player, int field) const { return player.fieldKind(field); }
    std::string text(const Player& player, int field) const { return player.text(field); }
    // Every non-text field, points and coded ones included, sorts by Player::value for this week.
    int number(const Player& player, int field, FieldKind) const { return player.value(field, week); }
};

bool isNumberLookup(int field)
{
    return field == kPlayerId || field == kNflTeam || field == kPosition;
}

Tracked<PlyrList> lookUp(const MapFactory& cache, const PlayerQueryNode& node)
{
    Tracked<PlyrIntMap> collected = querysort::makeContainer<PlyrIntMap>();
    const int field = node.fieldId();
    // Values are read in order until the first negative one, since initNode fills unused slots
    // with -1. Each value adds the players filed under it in that field's index; for example, team
    // values 3, 7, -1 collect the players of teams 3 and 7.
    if (isNumberLookup(field)) {
        for (int i = 0; i < PlayerQueryNode::kValueCount; ++i) {
            const int value = node.value(i);
            if (value < 0)
                break;
            querysort::collect(*collected, cache.playerIndex(field), value);
        }
    } else if (field == kName) {
        querysort::collect(*collected, cache.playersByName(), node.matchText());
    }
    return querysort::listOf<PlyrList>(*collected);
}

} // namespace

PlayerQuery::PlayerQuery(Pro& pro, MapFactory& cache, Preferences& preferences)
    : m_pro(pro), m_cache(cache), m_preferences(preferences)
{
}

void PlayerQuery::initNode(PlayerQueryNode& node)
{
    // All bytes are zeroed, then every value slot is set to -1 so that lookUp stops at the first
    // unset one, and the reserved byte is set to 255.
    std::memset(node.bytes, 0, sizeof node.bytes);
    for (int i = 0; i < PlayerQueryNode::kValueCount; ++i)
        node.setValue(i, -1);
    node.bytes[PlayerQueryNode::kReserved] = 255;
}

void PlayerQuery::clearNodes()
{
    for (Tracked<PlayerQueryNode>& held : m_nodes)
        held.reset();
    m_nodeCount = 0;
}

int PlayerQuery::addNode(const PlayerQueryNode* node)
{
    // A null node or a full table answers 1, and nothing is stored.
    if (!node || m_nodeCount >= kMaxNodes)
        return 1;
    Tracked<PlayerQueryNode> copy = makeTracked<PlayerQueryNode>(GM_HERE);
    if (!copy)
        return 1;
    // The node is copied byte for byte, so the caller may reuse or drop its own.
    std::memcpy(copy->bytes, node->bytes, sizeof copy->bytes);
    m_nodes[std::size_t(m_nodeCount++)] = std::move(copy);
    return 0;
}

const PlayerQueryNode* PlayerQuery::node(int index) const
{
    if (index < 0 || index >= m_nodeCount)
        return nullptr;
    return m_nodes[std::size_t(index)].get();
}

Tracked<PlyrList> PlayerQuery::run()
{
    // Only the first stored node drives the lookup and the sort.
    PlayerQueryNode* first = m_nodeCount > 0 ? m_nodes[0].get() : nullptr;
    Tracked<PlyrList> result;
    if (first && first->fieldId() != 0) {
        const int field = first->fieldId();
        if ((field == kNflTeam || field == kPosition) && !first->matchText().empty()) {
            // Report definitions name teams and positions as typed by the
            // user; the number is kept in the node so a rerun of the same
            // node needs no table lookup. An unknown name becomes -1, which
            // ends the value list at once.
            const std::string text = first->matchText();
            first->setValue(0, field == kNflTeam ? m_pro.teamIndex(text) : m_pro.positionIndex(text));
            first->setMatchText(std::string());
        }
        result = lookUp(m_cache, *first);
    } else if (const PlyrIntMap* byId = m_cache.playerIndex(kPlayerId)) {
        result = querysort::listOf<PlyrList>(*byId);
    }
    // Sorting needs a first node to supply the fields, and lists of fewer than two players are
    // left as they are.
    if (first && result && result->size() >= 2)
        querysort::applySortFields(PlayerAccess{m_preferences.value(Preferences::kReportWeek)}, result.get(),
                                   *first);
    return result;
}

Player* PlayerQuery::findFirstByNumber(int field, int value)
{
    // Any stored nodes are replaced by one node that matches value in field.
    clearNodes();
    PlayerQueryNode local;
    initNode(local);
    local.setFieldId(field);
    local.setValue(0, value);
    addNode(&local);
    const Tracked<PlyrList> found = run();
    return found ? found->front() : nullptr;
}

Tracked<PlyrList> PlayerQuery::allRecords()
{
    clearNodes();
    return run();
}

int PlayerQuery::loadSeason(int year)
{
    clearNodes();
    // The stored nodes are dropped before the cache loads the year's players.
    return m_cache.loadPlayers(year);
}

Tracked<PlyrList> PlayerQuery::playersByIds(const std::vector<int>& ids) const
{
    const PlyrIntMap* byId = m_cache.playerIndex(kPlayerId);
    if (!byId)
        return {};
    Tracked<PlyrList> players = querysort::makeContainer<PlyrList>();
    for (const int id : ids) {
        // Ids are taken in the order given, and each id adds every player filed under it; for
        // example, ids {5, 5} list player 5's entries twice.
        const auto [first, last] = byId->equal_range(id);
        for (auto it = first; it != last; ++it)
            players->push_back(it->second);
    }
    // An empty result comes back null rather than as an empty list.
    if (players->empty())
        return {};
    return players;
}

void PlayerQuery::sortList(PlyrList& list, int field, bool descending) const
{
    // The report week is read at each call, so a sort follows the current preference.
    querysort::sortList(PlayerAccess{m_preferences.value(Preferences::kReportWeek)}, list, field, descending);
}

void PlayerQuery::sortWithinGroups(PlyrList* list, int groupField, int sortField, bool descending) const
{
    querysort::sortWithinGroups(PlayerAccess{m_preferences.value(Preferences::kReportWeek)}, list, groupField,
                                sortField, descending);
}
