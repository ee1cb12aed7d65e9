#include "league/PlayerFile.h"

#include "records/SeasonFiles.h"

#include <cstring>

PlayerFile::PlayerFile(Pro& pro, SeasonState& seasonState, ScoringSystem& scoring)
    : m_pro(pro), m_seasonState(seasonState), m_scoring(scoring)
{
}

int PlayerFile::openForSeason(int year)
{
    // The file comes with the season's data; creating an empty one here would
    // hide a missing installation behind a season without players.
    const std::string name = seasonFileName("PLYR_%d.DB", year);
    int result = 1;
    if (name.empty())
        m_file.close();
    else
        result = m_file.open(name.c_str(), m_record.bytes, kRecordSize);
    m_file.first();
    return result;
}

void PlayerFile::clearRecordArea()
{
    std::memset(m_record.bytes, 0, sizeof m_record.bytes);
}
