#pragma once

// A player's twenty weekly statistics blocks (week index 0 to 19).

#include "records/MyMemory.h"
#include "league/Pro.h"

#include <array>

class PlayerStats {
public:
    static constexpr MemKind kMemKind = MemKind::PlayerStats;

    PlayerStats() { clear(); }
    // For a player about to be loaded from his record, which fills every
    // block: a season holds thousands of players, and clearing each block
    // only to overwrite it at once is a measurable part of opening it.
    struct Unfilled {};
    explicit PlayerStats(Unfilled) {}
    void clear();

    std::array<StatBlock, 20> weeks;
};
