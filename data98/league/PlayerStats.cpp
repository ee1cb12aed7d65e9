/*
 * Zeroes every byte of each of the player's twenty weekly blocks.
 */
#include "league/PlayerStats.h"

#include <cstring>

void PlayerStats::clear()
{
    for (StatBlock& block : weeks)
        std::memset(block.bytes, 0, sizeof block.bytes);
}
