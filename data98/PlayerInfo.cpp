/*
 * clear changes nothing; parseCombo leaves its outputs untouched and answers -32767.
 */
#include "PlayerInfo.h"

void PlayerInfo::clear() {}
int PlayerInfo::parseCombo(const Pro&, int, const std::string&, int&, int&, std::string&) { return -32767; }
