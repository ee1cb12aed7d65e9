/*
 * Pro answers fixed values: names, codes and teams are empty text, index lookups -1, playedIn
 * false, unitId and stat 0, and setStat kStatNotStored; setYear changes nothing.
 */
#include "Pro.h"

void Pro::setYear(int) {}
std::string Pro::teamName(bool, int) const { return {}; }
std::string Pro::teamCode(int) const { return {}; }
int Pro::teamIndex(const std::string&) const { return -1; }
bool Pro::playedIn(int, int) const { return false; }
std::string Pro::positionName(bool, int) const { return {}; }
int Pro::positionIndex(const std::string&) const { return -1; }
std::string Pro::firstTeam(bool) { return {}; }
std::string Pro::nextTeam(bool) { return {}; }
int Pro::unitId(int, int) { return 0; }
int Pro::stat(const StatBlock&, int, int) const { return 0; }
int Pro::setStat(StatBlock&, int, int, int) const { return kStatNotStored; }
