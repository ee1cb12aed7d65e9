/*
 * Holds Pro and SeasonState by reference; openForSeason answers 1.
 */
#include "PlayerFile.h"

PlayerFile::PlayerFile(Pro& pro, SeasonState& seasonState) : m_pro(pro), m_seasonState(seasonState) {}
int PlayerFile::openForSeason(int) { return 1; }
void PlayerFile::clearRecordArea() {}
