/*
 * clear, which the constructor calls, changes none of the twenty weeks.
 */
#include "PlayerStats.h"

void PlayerStats::clear() {}
