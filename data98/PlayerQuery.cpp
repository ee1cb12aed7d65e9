/*
 * The player query holds Pro, the cache and the preferences by reference; node lookups and finds
 * answer null, runs and id lookups answer empty lists, addNode and loadSeason return 1, and the
 * sorts leave their lists as they were.
 */
#include "PlayerQuery.h"

#include "Player.h"

PlayerQuery::PlayerQuery(Pro& pro, MapFactory& cache, Preferences& preferences)
    : m_pro(pro), m_cache(cache), m_preferences(preferences)
{
}
void PlayerQuery::initNode(PlayerQueryNode&) {}
void PlayerQuery::clearNodes() {}
int PlayerQuery::addNode(const PlayerQueryNode*) { return 1; }
const PlayerQueryNode* PlayerQuery::node(int) const { return nullptr; }
Tracked<PlyrList> PlayerQuery::run() { return {}; }
Player* PlayerQuery::findFirstByNumber(int, int) { return nullptr; }
Tracked<PlyrList> PlayerQuery::allRecords() { return {}; }
int PlayerQuery::loadSeason(int) { return 1; }
Tracked<PlyrList> PlayerQuery::playersByIds(const std::vector<int>&) const { return {}; }
void PlayerQuery::sortList(PlyrList&, int, bool) const {}
void PlayerQuery::sortWithinGroups(PlyrList*, int, int, bool) const {}
