#pragma once

// A player's points, codes 88-104: each week's statistics scored area by area
// through the scoring system, and the season values built from those weeks.
// Nothing is kept between questions, so a changed scoring system or a newly
// merged week shows in the next answer.

#include "league/FieldKind.h"

#include <array>

class PlayerStats;
class Pro;
class ScoringSystem;
class SeasonState;
struct StatBlock;

// One player's week points (the total 88 and the areas 89-94) as far as they
// have been worked out, for a request that asks for them again and again.
struct WeekPointsTable {
    static constexpr int kCodes = 7;
    std::array<std::array<int, kCodes>, kWeekSlots> points{};
    std::array<bool, kWeekSlots> known{};
};

class PlayerPoints {
public:
    // With a table, each week is scored once and kept there; the caller
    // drops the table when statistics or scoring may change.
    PlayerPoints(const ScoringSystem& scoring, const Pro& pro, const SeasonState& seasonState,
                 const PlayerStats& stats, int position, WeekPointsTable* memo = nullptr);

    // 88-94 for a week 0-19 (0 when the week has no statistics) or for the
    // whole season (256); 95-104 the season values whatever the week. Any
    // other code or week: 0.
    int value(int code, int week) const;

private:
    // 88 (the total with the week's bonus points) or one area 89-94 of a week.
    int weekPoints(int code, int week) const;
    int areaPoints(const StatBlock& block, int area) const;
    int weeksPlayed() const;

    const ScoringSystem& m_scoring;
    const Pro& m_pro;
    const SeasonState& m_seasonState;
    const PlayerStats& m_stats;
    int m_position;
    WeekPointsTable* m_memo;
};
