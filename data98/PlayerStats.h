#pragma once

// A player's twenty weekly statistics blocks (week index 0 to 19).

#include "MyMemory.h"
#include "Pro.h"

#include <array>

class PlayerStats {
public:
    static constexpr MemKind kMemKind = MemKind::PlayerStats;

    PlayerStats() { clear(); }
    void clear();

    std::array<StatBlock, 20> weeks;
};
