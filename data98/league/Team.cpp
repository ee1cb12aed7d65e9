#include "league/Team.h"

#include "league/Division.h"
#include "league/MapFactory.h"
#include "league/Player.h"
#include "league/PlayerQuery.h"
#include "league/Preferences.h"
#include "scoring/Schedule.h"
#include "records/SeasonState.h"
#include "records/WideSum.h"

#include <climits>
#include <cstring>
#include <vector>

// Franchise field codes:
//   2000-2002  team, division and league id (numbers, stored)
//   2003-2011  name and owner's contact data (texts, stored); 2004 is the
//              abbreviation of the franchise's division, looked up in the cache
//   2012       "City, ST  Zip"
//   2013       week of play (index + 1)
//   2014-2017  win-loss text; won, lost, tied                    (schedule)
//   2018-2020  high, low, average scoring week                   (scoring)
//   2021/2022  bonus points of the week / of the played weeks
//   2023/2024  points by opponent, week / season                 (schedule)
//   2025-2072  points of active, bench and all players: a week total, the
//              seven position groups, then the same as season summaries
//   2073-2096  statistic sums of active, bench and all roster players

namespace {

struct TextField {
    int code;
    int offset;
    int size;
};

constexpr TextField kTextFields[] = {
    {2003, TeamRecord::kName, TeamRecord::kNameSize},
    {2005, TeamRecord::kOwnerName, TeamRecord::kOwnerNameSize},
    {2006, TeamRecord::kAddress, TeamRecord::kAddressSize},
    {2007, TeamRecord::kCity, TeamRecord::kCitySize},
    {2008, TeamRecord::kState, TeamRecord::kStateSize},
    {2009, TeamRecord::kZip, TeamRecord::kZipSize},
    {2010, TeamRecord::kHomePhone, TeamRecord::kHomePhoneSize},
    {2011, TeamRecord::kWorkPhone, TeamRecord::kWorkPhoneSize},
};

const TextField* textField(int code)
{
    for (const TextField& f : kTextFields)
        if (f.code == code)
            return &f;
    return nullptr;
}

int idOffset(int code)
{
    switch (code) {
    case 2000: return TeamRecord::kTeamId;
    case 2001: return TeamRecord::kDivisionId;
    case 2002: return TeamRecord::kLeagueId;
    default: return -1;
    }
}

// The player statistic each roster sum adds up, in the order of the eight
// codes of a group (pass yards, pass TDs, rush yards, rush TDs, receiving
// yards, receiving TDs, extra points, field goals).
constexpr int kRosterSumPlayerCodes[8] = {12, 22, 25, 35, 38, 48, 50, 60};

constexpr int kPlayerWeekTotal = 88;

bool isSeasonSummary(int code)
{
    return (code >= 2018 && code <= 2020) || (code >= 2033 && code <= 2040) ||
           (code >= 2049 && code <= 2056) || (code >= 2065 && code <= 2072);
}

bool isWeekPoints(int code)
{
    return (code >= 2025 && code <= 2032) || (code >= 2041 && code <= 2048) || (code >= 2057 && code <= 2064);
}

int rosterPartOf(int code)
{
    if ((code >= 2025 && code <= 2040) || (code >= 2073 && code <= 2080))
        return Team::kActivePlayers;
    if ((code >= 2041 && code <= 2056) || (code >= 2081 && code <= 2088))
        return Team::kBenchPlayers;
    return Team::kAllPlayers;
}

// 0-6 for the position-group codes (QB ... SPE), -1 for the totals that take
// every player.
int positionGroupOf(int code)
{
    for (int total : {2025, 2041, 2057})
        if (code > total && code <= total + 7)
            return code - total - 1;
    return -1;
}

// The week's roster inside the record; null for a week outside 0-19.
std::uint8_t* rosterBytes(TeamRecord& record, int week)
{
    if (!isWeekIndex(week))
        return nullptr;
    return record.bytes + TeamRecord::kRosters + week * TeamRosterStruct::kSize;
}

} // namespace

Team::Team(TeamFile& file) : m_file(file)
{
    m_slot = m_file.file().current();
    load();
}

int Team::load()
{
    DBFile& db = m_file.file();
    if (!db.isOpen())
        return 1;
    if (db.seekAndRead(m_slot) != 0) {
        // Without its record the object must not keep a slot, or a later save
        // would write over whatever record sits there.
        std::memset(m_record.bytes, 0, sizeof m_record.bytes);
        m_slot = -1;
        return 1;
    }
    m_record = m_file.record();
    m_slot = db.current();
    return 0;
}

int Team::save()
{
    DBFile& db = m_file.file();
    if (!db.isOpen() || db.seekAndRead(m_slot) != 0)
        return 1;
    m_file.record() = m_record;
    return db.update();
}

int Team::insert()
{
    DBFile& db = m_file.file();
    if (!db.isOpen())
        return 1;
    m_file.record() = m_record;
    if (db.add() != 0)
        return 1;
    m_slot = db.current();
    return 0;
}

int Team::remove()
{
    DBFile& db = m_file.file();
    // Only a successful seek makes the record ours; removing the current one
    // otherwise would delete another franchise.
    if (!db.isOpen() || db.seek(m_slot) != 0)
        return 1;
    return db.remove();
}

void Team::clear()
{
    m_slot = -1;
    std::memset(m_record.bytes, 0, sizeof m_record.bytes);
    clearRoster(kWholeSeason);
    setNumber(2000, -1);
    setNumber(2001, -1);
    setNumber(2002, -1);
}

void Team::clearRoster(int week)
{
    TeamRosterStruct empty;
    empty.clear();
    if (week == kWholeSeason) {
        for (int w = 0; w < kWeekSlots; ++w)
            std::memcpy(rosterBytes(m_record, w), empty.bytes, TeamRosterStruct::kSize);
        return;
    }
    if (std::uint8_t* target = rosterBytes(m_record, week))
        std::memcpy(target, empty.bytes, TeamRosterStruct::kSize);
}

void Team::getRoster(int week, TeamRosterStruct& out) const
{
    if (!isWeekIndex(week))
        return;
    std::memcpy(out.bytes, m_record.bytes + TeamRecord::kRosters + week * TeamRosterStruct::kSize,
                TeamRosterStruct::kSize);
}

void Team::setRoster(int week, const TeamRosterStruct& roster)
{
    std::uint8_t* target = rosterBytes(m_record, week);
    if (!target)
        return;
    TeamRosterStruct compact;
    compact.clear();
    int filled = 0;
    for (int entry = 0; entry < TeamRosterStruct::kEntries; ++entry) {
        const int id = roster.playerId(entry);
        if (id == -1)
            continue;
        compact.setPlayerId(filled, id);
        compact.setActive(filled, roster.active(entry));
        ++filled;
    }
    std::memcpy(target, compact.bytes, TeamRosterStruct::kSize);
}

Tracked<PlyrList> Team::rosterPlayers(int week, int part) const
{
    if (!isWeekIndex(week))
        return {};
    TeamRosterStruct roster;
    getRoster(week, roster);
    std::vector<int> ids;
    for (int entry = 0; entry < TeamRosterStruct::kEntries; ++entry) {
        const int id = roster.playerId(entry);
        // Id 0 is what a roster entry holds when it was zero-filled rather
        // than emptied; it names no player.
        if (id == -1 || id == 0)
            continue;
        const bool active = roster.active(entry) != 0;
        if ((part == kActivePlayers && !active) || (part == kBenchPlayers && active))
            continue;
        ids.push_back(id);
    }
    return m_file.playerQuery().playersByIds(ids);
}

FieldKind Team::fieldKind(int code) const
{
    return kindOf(code);
}

FieldKind Team::kindOf(int code)
{
    if ((code >= 2003 && code <= 2012) || code == 2014)
        return FieldKind::Text;
    if ((code >= 2018 && code <= 2020) || (code >= 2023 && code <= 2072))
        return FieldKind::Points;
    return FieldKind::Number;
}

std::string Team::text(int code) const
{
    if (const TextField* f = textField(code))
        return bytes::getText(m_record.bytes + f->offset, std::size_t(f->size));
    switch (code) {
    case 2004: return divisionAbbreviation();
    case 2012: return text(2007) + ", " + text(2008) + "  " + text(2009);
    case 2014: return winLossText();
    default: return {};
    }
}

std::string Team::divisionAbbreviation() const
{
    const int division = divisionId();
    if (division < 0)
        return {};
    const DivIntMap* byId = m_file.cache().divisionIndex(3000);
    if (!byId)
        return {};
    // Ids should be unique; should two divisions share one, the first loaded wins.
    const auto it = byId->lower_bound(division);
    if (it == byId->end() || it->first != division || !it->second)
        return {};
    return it->second->text(3003);
}

int Team::weeksPlayed() const
{
    const int weeks = m_file.seasonState().weekCount();
    return weeks < kWeekSlots ? weeks : kWeekSlots;
}

int Team::bonusPoints(int week) const
{
    return bytes::getI32(m_record.bytes + TeamRecord::kBonusPoints + 4 * week);
}

bool Team::weekPlayed(int week) const
{
    return m_file.seasonState().weekHasStats(week) != 0;
}

int Team::countedBonus(int week) const
{
    if (week == kWholeSeason) {
        long long sum = 0;
        for (int w = 0; w < weeksPlayed(); ++w)
            sum += countedBonus(w);
        return clampToInt(sum);
    }
    // A bonus typed in ahead of its week waits for the week to be played,
    // as the players' points do: until then the week scores nothing.
    return isWeekIndex(week) && weekPlayed(week) ? bonusPoints(week) : 0;
}

int Team::value(int code, int week) const
{
    if (const int offset = idOffset(code); offset >= 0)
        return bytes::getI16(m_record.bytes + offset);
    if (code == 2022)
        return countedBonus(kWholeSeason);
    if (code >= 2015 && code <= 2017)
        return gamesRecord(code, week);
    if (week == kWholeSeason) {
        long long sum = 0;
        for (int w = 0; w < weeksPlayed(); ++w)
            sum += value(code, w);
        return clampToInt(sum);
    }
    if (!isWeekIndex(week))
        return 0;
    if (code == 2013)
        return week + 1;
    if (code == 2021)
        return bonusPoints(week);
    if (code >= 2073 && code <= 2096) {
        const int playerCode = kRosterSumPlayerCodes[(code - 2073) % 8];
        const Tracked<PlyrList> players = rosterPlayers(week, rosterPartOf(code));
        long long sum = 0;
        if (players)
            for (const Player* player : *players)
                sum += player->value(playerCode, week);
        return clampToInt(sum);
    }
    return 0;
}

int Team::weekPoints(int code, int week) const
{
    if (isSeasonSummary(code))
        return seasonSummaryPoints(code);
    if (code == 2024) {
        long long sum = 0;
        for (int w = 0; w < weeksPlayed(); ++w)
            sum += weekPoints(2023, w);
        return clampToInt(sum);
    }
    if (week == kWholeSeason) {
        long long sum = 0;
        for (int w = 0; w < weeksPlayed(); ++w)
            sum += weekPoints(code, w);
        return clampToInt(sum);
    }
    if (!isWeekIndex(week))
        return 0;
    if (code == 2023)
        return pointsByOpponent(week);
    if (isWeekPoints(code)) {
        int remembered = 0;
        if (m_file.recall(this, code, week, remembered))
            return remembered;
        const int group = positionGroupOf(code);
        const Tracked<PlyrList> players = rosterPlayers(week, rosterPartOf(code));
        // The bonus dialog promises the commissioner that a bonus counts, so
        // it belongs to the franchise's active and all-player totals (and with
        // them to its games); a position or the bench never earned it.
        long long sum = code == 2025 || code == 2057 ? countedBonus(week) : 0;
        if (players)
            for (const Player* player : *players)
                if (group < 0 || player->position() == group || player->position() == 10 + group)
                    sum += player->value(kPlayerWeekTotal, week);
        m_file.remember(this, code, week, clampToInt(sum));
        return clampToInt(sum);
    }
    return 0;
}

// Results against the schedule.

int Team::gamesRecord(int code, int week) const
{
    int remembered = 0;
    if (m_file.recall(this, code, week, remembered))
        return remembered;
    const GameTally tally = tallyGames(week);
    m_file.remember(this, 2015, week, tally.won);
    m_file.remember(this, 2016, week, tally.lost);
    m_file.remember(this, 2017, week, tally.tied);
    switch (code) {
    case 2015: return tally.won;
    case 2016: return tally.lost;
    case 2017: return tally.tied;
    default: return 0;
    }
}

Team::GameTally Team::tallyGames(int week) const
{
    GameTally tally;
    const int last = week == kWholeSeason ? weeksPlayed() - 1 : week;
    if (week != kWholeSeason && !isWeekIndex(week))
        return tally;
    Schedule& schedule = m_file.schedule();
    const bool byeWins = m_file.preferences().value(Preferences::kByeIsVictory) != 0;
    for (int w = 0; w <= last; ++w) {
        // A week whose statistics have not come in has not been played: its
        // games have no result yet, and a BYE in it has beaten nobody.
        if (!weekPlayed(w))
            continue;
        const std::vector<int> opponents = schedule.opponents(id(), w);
        if (opponents.empty())
            continue;
        const int mine = weekPoints(2025, w);
        for (int opponent : opponents) {
            if (opponent == Schedule::kBye && !byeWins)
                continue;
            const Team* other = opponent == Schedule::kBye ? nullptr : franchiseById(opponent);
            // A BYE, or an id that no longer names a franchise (one deleted
            // after the schedule was made), scores less than any real week.
            const int theirs = other ? other->weekPoints(2025, w) : -9999;
            if (theirs < mine)
                ++tally.won;
            else if (theirs > mine)
                ++tally.lost;
            else
                ++tally.tied;
        }
    }
    return tally;
}

const Team* Team::franchiseById(int teamId) const
{
    const TeamIntMap* byId = m_file.cache().teamIndex(2000);
    if (!byId)
        return nullptr;
    const auto found = byId->equal_range(teamId);
    return found.first != found.second ? found.first->second : nullptr;
}

std::string Team::winLossText() const
{
    if (!m_file.schedule().hasGames())
        return "NA";
    const GameTally tally = tallyGames(m_file.preferences().value(Preferences::kReportWeek));
    return std::to_string(tally.won) + "-" + std::to_string(tally.lost) + "-" + std::to_string(tally.tied);
}

int Team::seasonSummaryPoints(int code) const
{
    // The summaries run to the report week, but stop at the last played week
    // when fewer weeks are played than that ("All" is 256).
    const int played = weeksPlayed();
    int last = m_file.preferences().value(Preferences::kReportWeek);
    if (played < last)
        last = played - 1;
    if (last >= kWeekSlots)
        last = kWeekSlots - 1;
    if (last < 0)
        return 0;
    // High, low and average look at the active total; every other summary
    // is the season sum of the weekly code eight below it.
    const int weekly = code <= 2020 ? 2025 : code - 8;
    int high = weekPoints(weekly, 0);
    int low = high;
    long long sum = high;
    for (int w = 1; w <= last; ++w) {
        const int points = weekPoints(weekly, w);
        high = points > high ? points : high;
        low = points < low ? points : low;
        sum += points;
    }
    switch (code) {
    case 2018: return high;
    case 2019: return low;
    // A season's average: per played week, even when the report week
    // stops the sum earlier.
    case 2020: return played > 0 ? clampToInt(sum / played) : 0;
    default: return clampToInt(sum);
    }
}

int Team::pointsByOpponent(int week) const
{
    long long sum = 0;
    for (int opponent : m_file.schedule().opponents(id(), week))
        if (const Team* other = opponent == Schedule::kBye ? nullptr : franchiseById(opponent))
            sum += other->weekPoints(2025, week);
    return clampToInt(sum);
}

int Team::setNumber(int code, int number)
{
    const int offset = idOffset(code);
    if (offset < 0)
        return kNotHandled;
    bytes::putI16(m_record.bytes + offset, static_cast<std::int16_t>(number));
    return 0;
}

int Team::setWeekNumber(int code, int number, int week)
{
    if (!isWeekIndex(week))
        return 2;
    if (code != 2021)
        return kNotHandled;
    bytes::putI32(m_record.bytes + TeamRecord::kBonusPoints + 4 * week, number);
    return 0;
}

int Team::setText(int code, const std::string& newText)
{
    const TextField* f = textField(code);
    if (!f)
        return kNotHandled;
    bytes::putText(m_record.bytes + f->offset, std::size_t(f->size), newText);
    return 0;
}

int Team::id() const
{
    return value(2000, 0);
}

int Team::divisionId() const
{
    return value(2001, 0);
}

std::string Team::name() const
{
    return text(2003);
}
