#include "league/DivisionFile.h"

#include "records/Bytes.h"
#include "records/RecordFiles.h"
#include "records/SeasonFiles.h"

#include <cstring>

DivisionFile::DivisionFile()
{
    clearRecordArea();
}

int DivisionFile::openForSeason(int year)
{
    // A season that cannot be opened must not leave the previous one open
    // under the new year.
    m_file.close();
    const int result =
        openOrCreateRecordFile(m_file, seasonFileName("DIV_%d.DB", year), &m_record, kRecordSize, year);
    // A new division is built from the area; with no record to read, it must
    // start empty rather than from whatever the last season left there.
    if (m_file.first() != 0)
        clearRecordArea();
    return result;
}

void DivisionFile::clearRecordArea()
{
    std::memset(m_record.bytes, 0, sizeof m_record.bytes);
    for (int i = 0; i < DivisionRecord::kMemberCount; ++i)
        bytes::putI16(m_record.bytes + DivisionRecord::kMembers + 2 * i, -1);
}
