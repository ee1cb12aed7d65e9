/*
 * The query keeps a reference to the cache it is given; addNode and loadSeason return 1, the finds
 * return null, and run and allRecords answer empty lists.
 */
#include "DivisionQuery.h"

#include "Division.h"

DivisionQuery::DivisionQuery(MapFactory& cache) : m_cache(cache) {}
void DivisionQuery::initNode(DivisionQueryNode&) {}
void DivisionQuery::clearNodes() {}
int DivisionQuery::addNode(const DivisionQueryNode*) { return 1; }
Tracked<DivList> DivisionQuery::run() { return {}; }
Division* DivisionQuery::findFirstByText(int, const std::string&) { return nullptr; }
Division* DivisionQuery::findFirstByNumber(int, int) { return nullptr; }
Tracked<DivList> DivisionQuery::allRecords() { return {}; }
int DivisionQuery::loadSeason(int) { return 1; }
