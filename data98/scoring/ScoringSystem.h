#pragma once

// The league's scoring system for one season, one 9536-byte record in
// "SCORE_%d.DB": per-event points, range tables by distance or yards, and
// threshold bonuses, addressed by codes 5000-5066. statPoints says what one
// weekly statistic is worth; players sum it into their weekly points.

#include "records/DBFile.h"
#include "records/MyMemory.h"

#include <cstdint>
#include <span>

struct ScoringRecord {
    static constexpr int kSize = 9536;
    // Everything from here to the end is written as zeros.
    static constexpr int kReserved = 9024;
    std::uint8_t bytes[kSize];
};
static_assert(sizeof(ScoringRecord) == ScoringRecord::kSize);

class ScoringSystem {
public:
    static constexpr MemKind kMemKind = MemKind::ScoringSystem;
    static constexpr int kRecordSize = ScoringRecord::kSize;
    static constexpr int kFirstCode = 5000;
    static constexpr int kLastCode = 5066;

    // Results of the table operations.
    static constexpr int kNoArray = 2;
    static constexpr int kWrongCount = 3;

    // What a setting code stands for: a signed 16-bit value, a mode byte (how
    // the wizard built the table after it), or a range table.
    enum class SettingKind { Value, Mode, Table };

    struct SettingInfo {
        int code;
        SettingKind kind;
        // Entries of a range table (101 or 750); 0 for the other kinds.
        int entries;
    };

    // Every setting, 5000 to 5066 in code order, for those who list or edit
    // the whole system (the command line, the scoring report).
    static std::span<const SettingInfo> settings();
    // The entry count of a table code; 0 for any other code.
    static int tableEntries(int code);

    ScoringSystem();
    ScoringSystem(const ScoringSystem&) = delete;
    ScoringSystem& operator=(const ScoringSystem&) = delete;

    // Opens the season's file, creating it with the defaults when it is
    // missing or of another layout (an old file is kept as .bak). Ends on the
    // first record. 1 when the year is before 1901 or no file can be had; the
    // record area then holds zeros.
    int openForSeason(int year);
    // Whether the season's file is open: when it is not, every setting reads
    // 0 and nothing can be saved, so callers must not present the zeros as
    // the league's scoring.
    bool isOpen() const { return m_file.isOpen(); }
    // Why the last open failed; empty when it did not.
    const std::string& failureReason() const { return m_failure; }
    // "The scoring system SCORE_98.DB could not be opened: REASON.", for the
    // window and the command line alike.
    static std::string openFailureMessage(int year, const std::string& reason);
    // A value or mode setting, widened with its sign; -1 for an unknown code
    // and for a table code.
    int setting(int code) const;
    // Stores in the record area only (a byte for modes, 16 bits otherwise);
    // -32767 and no change for an unknown code or a table code.
    int setSetting(int code, int value);
    // 0, 2 (no array), 3 (count is not the table's), -32767 (not a table).
    int rangeTable(int code, int* entries, int count) const;
    int setRangeTable(int code, const int* entries, int count);
    void resetToDefaults();
    // The points one statistic is worth for a player of the position.
    int statPoints(int ruleCode, int value, int position) const;
    // Writes the record area over the file's record (the wizard's Finish).
    int save();
    // Reads the file's record back over the record area (the wizard's Cancel).
    int discard();

private:
    int value16(int offset) const;
    // The table's entry for `index`, taken from the nearest end when the
    // index lies outside the table.
    int tableEntry(int tableCode, int index) const;
    // `pointsCode`'s points when they are above 0 and `value` reaches
    // `thresholdCode`'s value.
    int thresholdBonus(int value, int thresholdCode, int pointsCode) const;
    int defensePoints(int ruleCode, int value) const;
    int specialTeamPoints(int ruleCode, int value) const;
    int offensePoints(int ruleCode, int value, int position) const;

    // The engine zeroes its record area when it closes, so the area is
    // declared first and outlives the engine.
    ScoringRecord m_record{};
    DBFile m_file;
    std::string m_failure;
};
