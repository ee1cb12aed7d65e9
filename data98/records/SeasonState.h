#pragma once

// Per-season counters and week flags, kept in "State_%d.DB" (one 356-byte
// record in slot 0): the league number stamped on new franchises and
// divisions, the last franchise, division and report ids handed out, and for
// each of the 20 week indices whether statistics exist.

#include "records/DBFile.h"
#include "records/MyMemory.h"

#include <cstdint>
#include <functional>

struct StateStruct {
    static constexpr MemKind kMemKind = MemKind::StateStruct;
    static constexpr int kSize = 356;
    static constexpr int kLeagueId = 0;
    static constexpr int kLastTeamId = 4;
    static constexpr int kLastDivisionNumber = 8;
    static constexpr int kReserved = 12;
    static constexpr int kLastReportId = 16;
    static constexpr int kWeekHasStats = 20;
    static constexpr int kWeekCount = 20;
    static_assert(kWeekHasStats + 4 * kWeekCount == 100, "reserved tail starts at 100");

    std::uint8_t bytes[kSize];
};
static_assert(sizeof(StateStruct) == StateStruct::kSize);

class SeasonState {
public:
    static constexpr MemKind kMemKind = MemKind::SeasonState;
    static constexpr int kRecordSize = StateStruct::kSize;

    enum Code : int {
        kLeagueIdCode = 9001,
        kNextTeamIdCode = 9002,
        kNextDivisionNumberCode = 9003,
        kNextReportIdCode = 9004,
    };

    // Asks whether a record with the given id exists: franchise field 2000,
    // division field 3000, report field 6000.
    using IdInUse = std::function<bool(int fieldCode, int id)>;

    SeasonState();
    SeasonState(const SeasonState&) = delete;
    SeasonState& operator=(const SeasonState&) = delete;

    // Opens the season's state file, creating it with fresh counters when it
    // cannot be opened. When neither works the values in memory stay.
    void openForSeason(int year);

    // A franchise id and a division id are 16-bit in their records; a new
    // division takes the number handed out plus one.
    static constexpr int kLargestFranchiseId = 32767;
    static constexpr int kLargestDivisionNumber = 32766;

    // What handing out an id answers when the state file would not take it.
    static constexpr int kIdNotRecorded = -1;

    // 9001: the league number. 9002, 9003, 9004: hand out the next franchise
    // id, division number or report id (the state is saved); 0 when every id
    // the record can hold has been handed out, kIdNotRecorded when the save
    // failed (nothing is handed out). Others: 0.
    int value(int code);
    int setNumber(int code, int value);

    int weekHasStats(int week) const;
    void setWeekHasStats(int week, int flag);
    // One more than the highest flagged week index; 0 when none is flagged.
    int weekCount() const;

    int save();
    // Why the last save failed.
    const std::string& failureReason() const { return m_file.failureReason(); }

    void setIdInUseCheck(IdInUse check) { m_idInUse = std::move(check); }

private:
    int handOut(int counterOffset, int fieldCode, int largest);
    void resetRecord();

    // The file clears its record area when it closes, so the area must be
    // declared first and so outlive the file.
    Tracked<StateStruct> m_record;
    DBFile m_file;
    IdInUse m_idInUse;
};
