/*
 * Keeps one player in memory, copied out of and back into the player file's shared record area.
 * load reads whatever record the file's cursor sits on, save seeks back to the player's own slot
 * before overwriting it, and insert appends a fresh record. Figures are read and written by
 * numeric field code: statistics go through the NFL table's layout for the player's position, and
 * points go through the scoring system.
 */
#include "league/Player.h"

#include "records/Bytes.h"
#include "records/CodePage.h"
#include "league/PlayerFile.h"
#include "scoring/PlayerPoints.h"
#include "league/Pro.h"
#include "records/SeasonState.h"

#include <cstdint>
#include <cstring>

namespace {

// Field codes as the header lists them. 88-104 are points, and any code not named here is a
// statistic or sum read through a week's block.
constexpr int kIdCode = 1;
constexpr int kNameCode = 2;
constexpr int kTeamCode = 3;
constexpr int kPositionCode = 4;
constexpr int kTeamPositionNameCode = 6;
constexpr int kPositionNameCode = 7;
constexpr int kWeekOfPlayCode = 8;
constexpr int kFirstPointsCode = 88;
constexpr int kLastPointsCode = 104;

// What setText answers for a code it does not set.
constexpr int kTextNotHandled = 100;

bool isPointsCode(int code)
{
    return code >= kFirstPointsCode && code <= kLastPointsCode;
}

// A name as memory keeps it: up to the first zero, at most 39 characters.
std::string memoryName(const std::string& text)
{
    // For example, "Smith\0rest" becomes "Smith", which is then fitted to the kNameSize field.
    return std::string(codepage::fitField(text.substr(0, text.find('\0')), PlayerInfo::kNameSize));
}

} // namespace

Player::Player(PlayerFile& file)
    : m_file(file),
      m_info(makeTracked<PlayerInfo>(GM_HERE)),
      m_stats(makeTracked<PlayerStats>(GM_HERE, PlayerStats::Unfilled{}))
{
    // A player built while the file is closed belongs to no record; it keeps
    // slot -1 so that save cannot land on whatever slot 0 holds.
    if (load() != 0)
        m_stats->clear();
}

// Reads only the record area, so the file must already sit on the wanted record; the slot taken is
// the file's current one, which save later seeks back to.
int Player::load()
{
    DBFile& db = m_file.file();
    if (!db.isOpen())
        return 1;
    const std::uint8_t* r = m_file.record().bytes;
    m_info->playerId = bytes::getI16(r + PlayerRecord::kPlayerId);
    m_info->nflTeam = static_cast<std::int8_t>(r[PlayerRecord::kNflTeam]);
    m_info->position = static_cast<std::int8_t>(r[PlayerRecord::kPosition]);
    // A file written elsewhere may fill the whole field without a terminator;
    // the program never stores more than 29 characters, so neither do we read more.
    m_info->name = bytes::getText(r + PlayerRecord::kName, PlayerRecord::kNameSize - 1);
    // The twenty weekly blocks are copied byte for byte, as they lie in the record.
    std::memcpy(m_stats->weeks.data(), r + PlayerRecord::kWeeks, sizeof m_stats->weeks);
    m_slot = db.current();
    return 0;
}

void Player::copyToRecordArea() const
{
    std::uint8_t* r = m_file.record().bytes;
    bytes::putText(r + PlayerRecord::kName, PlayerRecord::kNameSize, m_info->name);
    r[PlayerRecord::kNflTeam] = static_cast<std::uint8_t>(m_info->nflTeam);
    r[PlayerRecord::kPosition] = static_cast<std::uint8_t>(m_info->position);
    bytes::putI16(r + PlayerRecord::kPlayerId, static_cast<std::int16_t>(m_info->playerId));
    std::memcpy(r + PlayerRecord::kWeeks, m_stats->weeks.data(), sizeof m_stats->weeks);
}

int Player::save()
{
    DBFile& db = m_file.file();
    // The record area may hold whatever record was read last, so the file is first put back on the
    // player's own slot; update then writes the area there.
    if (!db.isOpen() || db.seekAndRead(m_slot) != 0)
        return 1;
    copyToRecordArea();
    return db.update();
}

int Player::insert()
{
    DBFile& db = m_file.file();
    if (!db.isOpen())
        return 1;
    // Cleared first so that no bytes of the last record read remain; copyToRecordArea then fills
    // every field.
    m_file.clearRecordArea();
    copyToRecordArea();
    if (db.add() != 0)
        return 1;
    m_slot = db.current();
    return 0;
}

void Player::clear()
{
    m_slot = -1;
    m_info->clear();
    m_stats->clear();
}

void Player::clearWeek(int week)
{
    // Week numbers outside the slots are ignored.
    if (isWeekIndex(week))
        std::memset(m_stats->weeks[std::size_t(week)].bytes, 0, StatBlock::kSize);
}

FieldKind Player::fieldKind(int code) const
{
    return kindOf(code);
}

// Static, so the kind depends on the code alone. Names and combined names are text, team and
// position are coded numbers shown by name, 88-104 are points, and everything else is a plain
// number.
FieldKind Player::kindOf(int code)
{
    switch (code) {
    case kNameCode:
    case kTeamPositionNameCode:
    case kPositionNameCode: return FieldKind::Text;
    case kTeamCode:
    case kPositionCode: return FieldKind::Coded;
    default: return isPointsCode(code) ? FieldKind::Points : FieldKind::Number;
    }
}

std::string Player::text(int code) const
{
    const Pro& pro = m_file.pro();
    switch (code) {
    case kNameCode: return m_info->name;
    case kTeamCode: return pro.teamName(true, m_info->nflTeam);
    case kPositionCode: return pro.positionName(true, m_info->position);
    // The bracketed form that PlayerInfo::parseCombo splits back into team, position and name.
    case kTeamPositionNameCode:
        return "[" + pro.teamName(true, m_info->nflTeam) + "-" + pro.positionName(true, m_info->position) +
               "] " + m_info->name;
    case kPositionNameCode: return "[" + pro.positionName(true, m_info->position) + "] " + m_info->name;
    default: return {};
    }
}

int Player::weekStat(int code, int week) const
{
    // Weeks whose statistics flag is unset read 0, whatever their block holds.
    if (!m_file.seasonState().weekHasStats(week))
        return 0;
    return m_file.pro().stat(m_stats->weeks[std::size_t(week)], code, m_info->position);
}

int Player::points(int code, int week) const
{
    // A new PlayerPoints is built for each call. While a PointsMemo is held on the file, the table
    // it receives keeps computed weeks across calls; otherwise pointsMemo gives null.
    return PlayerPoints(m_file.scoring(), m_file.pro(), m_file.seasonState(), *m_stats, m_info->position,
                        m_file.pointsMemo(this))
        .value(code, week);
}

int Player::value(int code, int week) const
{
    switch (code) {
    case kIdCode: return m_info->playerId;
    case kTeamCode: return m_info->nflTeam;
    case kPositionCode: return m_info->position;
    // Week of play is 1-based: week index 0 reads 1.
    case kWeekOfPlayCode: return week + 1;
    default: break;
    }
    // Points codes are handled before any week check, so whole-season points are left to
    // PlayerPoints.
    if (isPointsCode(code))
        return points(code, week);
    if (isWeekIndex(week))
        return weekStat(code, week);
    // The whole season sums weekStat over every week slot, so weeks without the statistics flag
    // add 0.
    if (week == kWholeSeason) {
        int total = 0;
        for (int w = 0; w < kWeekSlots; ++w)
            total += weekStat(code, w);
        return total;
    }
    // Any other week number reads 0.
    return 0;
}

int Player::setValue(int code, int number, int week)
{
    switch (code) {
    case kIdCode: m_info->playerId = number; return 0;
    case kTeamCode: m_info->nflTeam = number; return 0;
    case kPositionCode: m_info->position = number; return 0;
    default: break;
    }
    // Identity codes ignore the week. Statistics need a real week index; otherwise the answer is
    // kStatNotStored and nothing changes.
    if (!isWeekIndex(week))
        return Pro::kStatNotStored;
    return m_file.pro().setStat(m_stats->weeks[std::size_t(week)], code, number, m_info->position);
}

int Player::setText(int code, const std::string& text)
{
    const Pro& pro = m_file.pro();
    switch (code) {
    case kNameCode: m_info->name = memoryName(text); return 0;
    // An unknown team or position name gives -1 from the table, which is stored as is.
    case kTeamCode: m_info->nflTeam = pro.teamIndex(text); return 0;
    case kPositionCode: m_info->position = pro.positionIndex(text); return 0;
    // Codes 6 and 7 answer 100 here as well; PlayerInfo::parseCombo is what splits those forms.
    default: return kTextNotHandled;
    }
}
