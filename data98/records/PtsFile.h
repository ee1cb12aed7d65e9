#pragma once

// A weekly statistics file ("98_WK3.PTS"): the maker's statistics of the NFL
// players for one week, read through the record engine's statistics mode.
// Each 91-byte record is one player's week; its figures are read by the same
// field codes a player uses (1 id, 3 NFL team, 4 position, 8 week, 9-85
// statistics), with the record's position deciding which meaning the shared
// bytes have, as in a player's weekly block.

#include "records/DBFile.h"
#include "records/MyMemory.h"

#include <cstdint>
#include <string>

struct PtsRecord {
    static constexpr int kSize = 91;
    static constexpr int kName = 0;
    static constexpr int kNameSize = 30;
    static constexpr int kNflTeam = 30;
    static constexpr int kPosition = 31;
    static constexpr int kPlayerId = 32;
    static constexpr int kWeek = 34;
    static constexpr int kPassesThrown = 35;
    static constexpr int kPassesCompleted = 36;
    static constexpr int kTwoPointPassed = 37;
    static constexpr int kInterceptionsThrown = 38;
    static constexpr int kPassingYards = 39; // 16-bit; defense: yards allowed; special teams: yards
    static constexpr int kPassingTds = 41;   // 8 distances; defense and special teams: their TDs
    static constexpr int kRushes = 49;
    static constexpr int kTwoPointRushed = 50;
    static constexpr int kRushingYards = 51; // 16-bit
    static constexpr int kRushingTds = 53;   // 8 distances; defense: the five counts below
    static constexpr int kDefInterceptions = 53;
    static constexpr int kDefFumbles = 54;
    static constexpr int kDefSacks = 55;
    static constexpr int kDefSafeties = 56;
    static constexpr int kDefPointsAllowed = 57;
    static constexpr int kReceptions = 61;
    static constexpr int kTwoPointCaught = 62;
    static constexpr int kReceivingYards = 63; // 16-bit
    static constexpr int kReceivingTds = 65;   // 8 distances
    static constexpr int kExtraPoints = 73;
    static constexpr int kFieldGoals = 74;   // 8 distances
    static constexpr int kSpecialYards = 82; // 8-bit for individuals
    static constexpr int kSpecialTds = 83;   // 8 distances
    static_assert(kSpecialTds + 8 == kSize);

    std::uint8_t bytes[kSize];
};
static_assert(sizeof(PtsRecord) == PtsRecord::kSize);

class PtsFile {
public:
    static constexpr int kRecordSize = PtsRecord::kSize;
    static constexpr int kFileCodes = 14;
    // The week index of a record that lists a player without statistics.
    static constexpr int kNoStatsWeek = 99;

    PtsFile() = default;
    PtsFile(const PtsFile&) = delete;
    PtsFile& operator=(const PtsFile&) = delete;

    // Opens the file and reads its first record: 0, or 1 with failureReason()
    // saying why. Only names ending in ".pts" (any case) are read as
    // statistics files; any other name is refused before it is opened.
    int open(const std::string& path);
    void close();
    bool isOpen() const { return m_file.isOpen(); }
    const std::string& failureReason() const { return m_failure; }

    int year() const { return m_file.year(); }
    // The header's count, which need not match the records actually present.
    int recordCount() const { return m_file.count(); }
    // Index of the current record in the file.
    int current() const { return m_file.current(); }
    // The following record; 1 when there is none (the file is then exhausted).
    int next() { return m_file.next(); }

    // File position codes 0-13 stand for positions 0, 1, 2, 4, 5, 6, 10, 11,
    // 12, 14, 15, 16, 3, 13; -1 for any other code.
    static int translatePosition(int fileCode);
    int filePositionCode() const { return static_cast<std::int8_t>(m_record.bytes[PtsRecord::kPosition]); }

    // A figure by field code; 0 for a code the record's layout does not
    // carry (the TD and field-goal counts never are in the file).
    int value(int code) const;
    // Code 2: the player name (at most 29 characters); other codes empty.
    std::string text(int code) const;

    const PtsRecord& record() const { return m_record; }

private:
    int byteAt(int offset) const { return static_cast<std::int8_t>(m_record.bytes[offset]); }
    int wordAt(int offset) const;

    PtsRecord m_record{};
    DBFile m_file;
    std::string m_failure;
};
