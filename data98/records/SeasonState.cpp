#include "records/SeasonState.h"

#include "records/Bytes.h"
#include "records/SeasonFiles.h"

#include <climits>
#include <cstring>

SeasonState::SeasonState()
    : m_record(makeTracked<StateStruct>(GM_HERE))
{
}

void SeasonState::resetRecord()
{
    std::uint8_t* r = m_record->bytes;
    std::memset(r, 0, StateStruct::kSize);
    bytes::putI32(r + StateStruct::kLastTeamId, 1);
    bytes::putI32(r + StateStruct::kLastDivisionNumber, 1);
    bytes::putI32(r + StateStruct::kReserved, 1);
    bytes::putI32(r + StateStruct::kLastReportId, 1);
}

void SeasonState::openForSeason(int year)
{
    const std::string name = seasonFileName("State_%d.DB", year);
    if (name.empty())
        return;
    if (m_file.open(name.c_str(), m_record.get(), kRecordSize) != 0) {
        if (m_file.create(name.c_str(), year, kRecordSize) != 0)
            return;
        if (m_file.open(name.c_str(), m_record.get(), kRecordSize) != 0)
            return;
    }
    // A file that lost its record (or was only just created) gets fresh
    // counters; without a record no id handed out could ever be saved.
    if (!m_file.hasRecords()) {
        resetRecord();
        m_file.add();
    }
}

int SeasonState::value(int code)
{
    switch (code) {
    case kLeagueIdCode: return bytes::getI32(m_record->bytes + StateStruct::kLeagueId);
    case kNextTeamIdCode: return handOut(StateStruct::kLastTeamId, 2000, kLargestFranchiseId);
    case kNextDivisionNumberCode: return handOut(StateStruct::kLastDivisionNumber, 3000, kLargestDivisionNumber);
    case kNextReportIdCode: return handOut(StateStruct::kLastReportId, 6000, INT_MAX);
    default: return 0;
    }
}

int SeasonState::handOut(int counterOffset, int fieldCode, int largest)
{
    std::uint8_t* counter = m_record->bytes + counterOffset;
    int id = bytes::getI32(counter);
    do {
        // Past the largest id the record can hold there is nothing left to
        // hand out, and the counter stays where it is.
        if (id >= largest)
            return 0;
        ++id;
    } while (m_idInUse && m_idInUse(fieldCode, id));
    const int last = bytes::getI32(counter);
    bytes::putI32(counter, id);
    // An id is only handed out once the file knows it, or the next run could
    // hand it out again. (With no file at all the season lives in memory.)
    if (m_file.isOpen() && save() != 0) {
        bytes::putI32(counter, last);
        return kIdNotRecorded;
    }
    return id;
}

int SeasonState::setNumber(int code, int value)
{
    if (code != kLeagueIdCode)
        return -32767;
    bytes::putI32(m_record->bytes + StateStruct::kLeagueId, value);
    return 0;
}

int SeasonState::weekHasStats(int week) const
{
    if (week < 0 || week >= StateStruct::kWeekCount)
        return 0;
    return bytes::getI32(m_record->bytes + StateStruct::kWeekHasStats + 4 * week) != 0 ? 1 : 0;
}

void SeasonState::setWeekHasStats(int week, int flag)
{
    if (week < 0 || week >= StateStruct::kWeekCount)
        return;
    // The flag is kept as a signed byte widened to 32 bits.
    bytes::putI32(m_record->bytes + StateStruct::kWeekHasStats + 4 * week, static_cast<std::int8_t>(flag));
}

int SeasonState::weekCount() const
{
    for (int week = StateStruct::kWeekCount - 1; week >= 0; --week)
        if (weekHasStats(week))
            return week + 1;
    return 0;
}

int SeasonState::save()
{
    return m_file.update();
}
