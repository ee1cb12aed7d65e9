/*
 * Converts the season's NFL games between NflGame values and fixed 48-byte records, and reads or
 * rewrites the whole season file through the shared record-file helpers. load appends one game per
 * record in the order the helper delivers them. replace serializes each game by index into the
 * area the helper hands over. The two private converters mirror each other field for field, so a
 * game survives a write and read when its values fit the byte widths and its id fits 24 bytes.
 */
#include "scoring/NflGameFile.h"

#include "records/Bytes.h"
#include "records/RecordFiles.h"
#include "records/SeasonFiles.h"

#include <cstdint>
#include <cstring>

namespace nflgames {

namespace {

void toRecord(const NflGame& game, NflGameRecord& r)
{
    // Zeroing first leaves the reserved tail and any unused id bytes at zero, so equal games
    // always give equal bytes.
    std::memset(r.bytes, 0, sizeof r.bytes);
    r.bytes[NflGameRecord::kWeek] = std::uint8_t(game.week);
    r.bytes[NflGameRecord::kDayCode] = std::uint8_t(game.dayCode);
    r.bytes[NflGameRecord::kMonth] = std::uint8_t(game.month);
    r.bytes[NflGameRecord::kDay] = std::uint8_t(game.day);
    bytes::putI16(r.bytes + NflGameRecord::kYear, std::int16_t(game.year));
    bytes::putI16(r.bytes + NflGameRecord::kKickoff, std::int16_t(game.kickoff));
    r.bytes[NflGameRecord::kHome] = std::uint8_t(game.home);
    r.bytes[NflGameRecord::kAway] = std::uint8_t(game.away);
    bytes::putI16(r.bytes + NflGameRecord::kHomeScore, std::int16_t(game.homeScore));
    bytes::putI16(r.bytes + NflGameRecord::kAwayScore, std::int16_t(game.awayScore));
    bytes::putText(r.bytes + NflGameRecord::kGameId, NflGameRecord::kGameIdSize, game.gameId);
}

NflGame fromRecord(const NflGameRecord& r)
{
    NflGame game;
    // Single-byte fields are read back as signed, so a -1 stored by toRecord as 255 returns as -1,
    // not 255.
    const auto i8 = [&](int offset) { return int(static_cast<std::int8_t>(r.bytes[offset])); };
    game.week = i8(NflGameRecord::kWeek);
    game.dayCode = i8(NflGameRecord::kDayCode);
    game.month = i8(NflGameRecord::kMonth);
    game.day = i8(NflGameRecord::kDay);
    game.year = bytes::getI16(r.bytes + NflGameRecord::kYear);
    game.kickoff = bytes::getI16(r.bytes + NflGameRecord::kKickoff);
    game.home = i8(NflGameRecord::kHome);
    game.away = i8(NflGameRecord::kAway);
    game.homeScore = bytes::getI16(r.bytes + NflGameRecord::kHomeScore);
    game.awayScore = bytes::getI16(r.bytes + NflGameRecord::kAwayScore);
    game.gameId = bytes::getText(r.bytes + NflGameRecord::kGameId, NflGameRecord::kGameIdSize);
    return game;
}

} // namespace

int load(int year, std::vector<NflGame>& games, std::string& failure)
{
    // Starting empty keeps games from an earlier call out of the result.
    games.clear();
    return readRecordFile(
        seasonFileName(kPattern, year), NflGameRecord::kSize,
        [&](const unsigned char* area) {
            NflGameRecord record;
            std::memcpy(record.bytes, area, sizeof record.bytes);
            games.push_back(fromRecord(record));
        },
        failure);
}

int replace(int year, const std::vector<NflGame>& games, std::string& failure)
{
    // The record count comes from games.size(), so each index passed to the lambda names an
    // existing game.
    return replaceRecordFile(
        seasonFileName(kPattern, year), year, NflGameRecord::kSize, int(games.size()),
        [&](int index, unsigned char* area) {
            NflGameRecord record;
            toRecord(games[std::size_t(index)], record);
            std::memcpy(area, record.bytes, sizeof record.bytes);
        },
        failure);
}

} // namespace nflgames
