#include "league/Division.h"

#include "records/Bytes.h"
#include "records/CodePage.h"
#include "league/DivisionFile.h"

Division::Division(DivisionFile& file) : m_file(file)
{
    // Should the file be closed, load takes nothing and the division is empty.
    m_members.fill(-1);
    load();
}

int Division::load()
{
    DBFile& db = m_file.file();
    if (!db.isOpen())
        return 1;
    const std::uint8_t* r = m_file.record().bytes;
    m_divisionId = bytes::getI16(r + DivisionRecord::kDivisionId);
    m_leagueId = bytes::getI16(r + DivisionRecord::kLeagueId);
    m_longName = bytes::getText(r + DivisionRecord::kLongName, DivisionRecord::kLongNameSize);
    m_abbreviation = bytes::getText(r + DivisionRecord::kAbbreviation, DivisionRecord::kAbbreviationSize);
    for (int i = 0; i < DivisionRecord::kMemberCount; ++i)
        m_members[std::size_t(i)] = bytes::getI16(r + DivisionRecord::kMembers + 2 * i);
    m_slot = db.current();
    return 0;
}

// Covers every byte of the record, so nothing of the record the area held
// before (the last one read) can leak into a saved or inserted division.
void Division::copyToRecordArea() const
{
    std::uint8_t* r = m_file.record().bytes;
    bytes::putI16(r + DivisionRecord::kDivisionId, static_cast<std::int16_t>(m_divisionId));
    bytes::putI16(r + DivisionRecord::kLeagueId, static_cast<std::int16_t>(m_leagueId));
    bytes::putText(r + DivisionRecord::kLongName, DivisionRecord::kLongNameSize, m_longName);
    bytes::putText(r + DivisionRecord::kAbbreviation, DivisionRecord::kAbbreviationSize, m_abbreviation);
    for (int i = 0; i < DivisionRecord::kMemberCount; ++i)
        bytes::putI16(r + DivisionRecord::kMembers + 2 * i,
                      static_cast<std::int16_t>(m_members[std::size_t(i)]));
}

int Division::save()
{
    DBFile& db = m_file.file();
    if (!db.isOpen() || db.seekAndRead(m_slot) != 0)
        return 1;
    copyToRecordArea();
    return db.update();
}

int Division::insert()
{
    DBFile& db = m_file.file();
    if (!db.isOpen())
        return 1;
    copyToRecordArea();
    if (db.add() != 0)
        return 1;
    m_slot = db.current();
    return 0;
}

int Division::remove()
{
    DBFile& db = m_file.file();
    // Without a successful seek the engine would remove whatever record it
    // last touched.
    if (!db.isOpen() || db.seek(m_slot) != 0)
        return 1;
    return db.remove();
}

FieldKind Division::fieldKind(int code) const
{
    return code == 3002 || code == 3003 ? FieldKind::Text : FieldKind::Number;
}

int Division::value(int code) const
{
    switch (code) {
    case 3000: return m_divisionId;
    case 3001: return m_leagueId;
    case 3004:
    case 3005: {
        int filled = 0;
        for (int member : m_members)
            filled += member >= 0 ? 1 : 0;
        return code == 3004 ? filled : int(m_members.size()) - filled;
    }
    default: return 0;
    }
}

std::string Division::text(int code) const
{
    switch (code) {
    case 3002: return m_longName;
    case 3003: return m_abbreviation;
    default: return {};
    }
}

int Division::setNumber(int code, int number)
{
    // Kept as the record stores them, so memory and disk never disagree.
    const int stored = static_cast<std::int16_t>(number);
    switch (code) {
    case 3000: m_divisionId = stored; return 0;
    case 3001: m_leagueId = stored; return 0;
    default: return kNotHandled;
    }
}

int Division::setText(int code, const std::string& newText)
{
    // Cut to what the record field holds, terminator included.
    switch (code) {
    case 3002: m_longName = codepage::fitField(newText, DivisionRecord::kLongNameSize); return 0;
    case 3003: m_abbreviation = codepage::fitField(newText, DivisionRecord::kAbbreviationSize); return 0;
    default: return kNotHandled;
    }
}
