/*
 * Scoring answers fixed values: setting -1, the setters and range tables -32767, statPoints 0;
 * opening, saving and discarding return 1, and resetToDefaults changes nothing.
 */
#include "ScoringSystem.h"

ScoringSystem::ScoringSystem() {}
int ScoringSystem::openForSeason(int) { return 1; }
int ScoringSystem::setting(int) const { return -1; }
int ScoringSystem::setSetting(int, int) { return -32767; }
int ScoringSystem::rangeTable(int, int*, int) const { return -32767; }
int ScoringSystem::setRangeTable(int, const int*, int) { return -32767; }
void ScoringSystem::resetToDefaults() {}
int ScoringSystem::statPoints(int, int, int) const { return 0; }
int ScoringSystem::save() { return 1; }
int ScoringSystem::discard() { return 1; }
