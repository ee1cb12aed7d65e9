/*
 * The team query holds Pro, the cache and the preferences by reference; finds and node lookups
 * answer null, runs and the franchise list answer empty lists, addNode and loadSeason return 1,
 * and the sorts change nothing.
 */
#include "TeamQuery.h"

#include "Team.h"

TeamQuery::TeamQuery(Pro& pro, MapFactory& cache, Preferences& preferences)
    : m_pro(pro), m_cache(cache), m_preferences(preferences)
{
}
void TeamQuery::initNode(TeamQueryNode&) {}
void TeamQuery::clearNodes() {}
int TeamQuery::addNode(const TeamQueryNode*) { return 1; }
const TeamQueryNode* TeamQuery::node(int) const { return nullptr; }
Tracked<TeamList> TeamQuery::run() { return {}; }
Team* TeamQuery::findFirstByText(int, const std::string&) { return nullptr; }
Team* TeamQuery::findFirstByNumber(int, int) { return nullptr; }
Tracked<TeamList> TeamQuery::allFranchisesByName() { return {}; }
int TeamQuery::loadSeason(int) { return 1; }
void TeamQuery::sortList(TeamList&, int, bool) const {}
void TeamQuery::sortWithinGroups(TeamList*, int, int, bool) const {}
