#include "league/TeamFile.h"

#include "records/RecordFiles.h"
#include "records/SeasonFiles.h"

#include <cstring>

void TeamRosterStruct::clear()
{
    for (int entry = 0; entry < kEntries; ++entry)
        setPlayerId(entry, -1);
    std::memset(bytes + kActive, 0, kEntries);
}

TeamFile::TeamFile(Preferences& preferences, SeasonState& seasonState, Schedule& schedule, MapFactory& cache,
                   PlayerQuery& playerQuery)
    : m_preferences(preferences), m_seasonState(seasonState), m_schedule(schedule), m_cache(cache),
      m_playerQuery(playerQuery)
{
}

int TeamFile::openForSeason(int year)
{
    // A season that cannot be opened must not leave the previous one open
    // under the new year.
    m_file.close();
    const int result =
        openOrCreateRecordFile(m_file, seasonFileName("TEAM_%d.DB", year), &m_record, kRecordSize, year);
    m_file.first();
    return result;
}

void TeamFile::clearRecordArea()
{
    std::memset(m_record.bytes, 0, sizeof m_record.bytes);
    bytes::putI16(m_record.bytes + TeamRecord::kTeamId, -1);
    bytes::putI16(m_record.bytes + TeamRecord::kDivisionId, -1);
    bytes::putI16(m_record.bytes + TeamRecord::kLeagueId, -1);
}

TeamFile::PointsMemo::PointsMemo(TeamFile& file)
    : m_file(file)
{
    ++m_file.m_memoDepth;
}

TeamFile::PointsMemo::~PointsMemo()
{
    if (--m_file.m_memoDepth == 0)
        m_file.m_memo.clear();
}

bool TeamFile::recall(const void* team, int code, int week, int& value) const
{
    if (m_memoDepth == 0)
        return false;
    const auto it = m_memo.find({team, code, week});
    if (it == m_memo.end())
        return false;
    value = it->second;
    return true;
}

void TeamFile::remember(const void* team, int code, int week, int value)
{
    if (m_memoDepth > 0)
        m_memo[{team, code, week}] = value;
}
