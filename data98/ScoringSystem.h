#pragma once

// The league's scoring system for one season, one 9536-byte record in
// "SCORE_%d.DB": per-event points, range tables by distance or yards, and
// threshold bonuses, addressed by codes 5000-5066. statPoints says what one
// weekly statistic is worth; players sum it into their weekly points.

#include "DBFile.h"
#include "MyMemory.h"

#include <cstdint>

struct ScoringRecord {
    static constexpr int kSize = 9536;
    std::uint8_t bytes[kSize];
};
static_assert(sizeof(ScoringRecord) == ScoringRecord::kSize);

class ScoringSystem {
public:
    static constexpr MemKind kMemKind = MemKind::ScoringSystem;
    static constexpr int kRecordSize = ScoringRecord::kSize;

    ScoringSystem();
    ScoringSystem(const ScoringSystem&) = delete;
    ScoringSystem& operator=(const ScoringSystem&) = delete;

    int openForSeason(int year);
    // A setting's value (16-bit values and mode bytes widened); -1 for an
    // unknown code.
    int setting(int code) const;
    int setSetting(int code, int value);
    // 0, 2 (no array), 3 (wrong count), -32767 (not a table code).
    int rangeTable(int code, int* entries, int count) const;
    int setRangeTable(int code, const int* entries, int count);
    void resetToDefaults();
    // The points one statistic is worth for a player of the position.
    int statPoints(int ruleCode, int value, int position) const;
    int save();
    int discard();

private:
    ScoringRecord m_record{};
    DBFile m_file;
};
