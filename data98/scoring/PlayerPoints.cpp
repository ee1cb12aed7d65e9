#include "scoring/PlayerPoints.h"

#include "league/FieldKind.h"
#include "league/PlayerStats.h"
#include "league/UnitWeek.h"
#include "league/Pro.h"
#include "scoring/ScoringSystem.h"
#include "records/SeasonState.h"

#include <cstddef>
#include <iterator>

namespace {

constexpr int kTotal = 88;
constexpr int kFirstArea = 89;
constexpr int kLastArea = 94;
constexpr int kFirstSeasonCode = 95;
constexpr int kLastSeasonCode = 101;
constexpr int kHighWeek = 102;
constexpr int kLowWeek = 103;
constexpr int kAverageWeek = 104;
constexpr int kBonusPoints = 5;

// What one area of a week reads: statistics scored under their own code, up
// to eight distance slots each scored with the area's distance rule, and the
// count of those slots for the area's TD bonus.
struct Area {
    int singles[6];
    int singleCount;
    int firstSlot;
    int distanceRule;
    int countRule;
};

constexpr Area kAreas[] = {
    {{12, 9, 10, 11, 23}, 5, 13, 21, 22},      // 89 passing
    {{25, 24, 36}, 3, 26, 34, 35},             // 90 rushing
    {{38, 37, 49}, 3, 39, 47, 48},             // 91 receiving
    {{50}, 1, 51, 59, 60},                     // 92 kicking
    {{72, 73, 74, 75, 76, 77}, 6, 78, 86, 87}, // 93 defense
    {{61}, 1, 62, 70, 71},                     // 94 special teams
};
static_assert(std::size(kAreas) == kLastArea - kFirstArea + 1);

constexpr int kDistanceSlots = 8;

} // namespace

PlayerPoints::PlayerPoints(const ScoringSystem& scoring, const Pro& pro, const SeasonState& seasonState,
                           const PlayerStats& stats, int position, WeekPointsTable* memo)
    : m_scoring(scoring), m_pro(pro), m_seasonState(seasonState), m_stats(stats), m_position(position),
      m_memo(memo)
{
}

int PlayerPoints::weeksPlayed() const
{
    const int weeks = m_seasonState.weekCount();
    return weeks < kWeekSlots ? weeks : kWeekSlots;
}

int PlayerPoints::areaPoints(const StatBlock& block, int area) const
{
    const Area& a = kAreas[area - kFirstArea];
    int points = 0;
    for (int i = 0; i < a.singleCount; ++i)
        if (!unitweek::unmeasured(block, a.singles[i], m_position))
            points += m_scoring.statPoints(a.singles[i], m_pro.stat(block, a.singles[i], m_position), m_position);
    // The count rule's figure is the number of filled distance slots, so it
    // is counted here rather than read the slots over again; and most slots
    // are empty, so an empty one is scored once.
    int filled = 0;
    int emptySlot = 0;
    bool emptyScored = false;
    for (int slot = 0; slot < kDistanceSlots; ++slot) {
        const int distance = m_pro.stat(block, a.firstSlot + slot, m_position);
        if (distance != 0) {
            ++filled;
            points += m_scoring.statPoints(a.distanceRule, distance, m_position);
            continue;
        }
        if (!emptyScored) {
            emptySlot = m_scoring.statPoints(a.distanceRule, 0, m_position);
            emptyScored = true;
        }
        points += emptySlot;
    }
    points += m_scoring.statPoints(a.countRule, filled, m_position);
    return points;
}

int PlayerPoints::weekPoints(int code, int week) const
{
    // A block may hold numbers for a week that was never merged; they only
    // count once the week has statistics.
    if (!isWeekIndex(week) || !m_seasonState.weekHasStats(week))
        return 0;
    const StatBlock& block = m_stats.weeks[std::size_t(week)];
    if (!m_memo) {
        if (code != kTotal)
            return areaPoints(block, code);
        int total = m_pro.stat(block, kBonusPoints, m_position);
        for (int area = kFirstArea; area <= kLastArea; ++area)
            total += areaPoints(block, area);
        return total;
    }
    std::array<int, WeekPointsTable::kCodes>& points = m_memo->points[std::size_t(week)];
    if (!m_memo->known[std::size_t(week)]) {
        int total = m_pro.stat(block, kBonusPoints, m_position);
        for (int area = kFirstArea; area <= kLastArea; ++area) {
            points[std::size_t(area - kTotal)] = areaPoints(block, area);
            total += points[std::size_t(area - kTotal)];
        }
        points[0] = total;
        m_memo->known[std::size_t(week)] = true;
    }
    return points[std::size_t(code - kTotal)];
}

int PlayerPoints::value(int code, int week) const
{
    // Week values of a whole season are the season sums.
    if (code >= kTotal && code <= kLastArea && week == kWholeSeason)
        code += kFirstSeasonCode - kTotal;
    if (code >= kTotal && code <= kLastArea)
        return weekPoints(code, week);

    // The widths of a block's fields keep a season of one player far inside
    // an int, so no wider sum is needed.
    const int weeks = weeksPlayed();
    if (code >= kFirstSeasonCode && code <= kLastSeasonCode) {
        int sum = 0;
        for (int w = 0; w < weeks; ++w)
            sum += weekPoints(code - (kFirstSeasonCode - kTotal), w);
        return sum;
    }
    if (code < kHighWeek || code > kAverageWeek || weeks == 0)
        return 0;
    int high = 0;
    int low = 32767;
    int sum = 0;
    for (int w = 0; w < weeks; ++w) {
        const int total = weekPoints(kTotal, w);
        high = total > high ? total : high;
        low = total < low ? total : low;
        sum += total;
    }
    switch (code) {
    case kHighWeek: return high;
    case kLowWeek: return low;
    default: return sum / weeks;
    }
}
