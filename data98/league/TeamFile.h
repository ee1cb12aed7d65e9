#pragma once

// The season's franchise file "TEAM_%d.DB": one 3136-byte record per
// franchise (names and contact data, ids, twenty weekly rosters, weekly
// bonus points).

#include "records/Bytes.h"
#include "records/DBFile.h"
#include "records/MyMemory.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

class MapFactory;
class PlayerQuery;
class Preferences;
class Schedule;
class SeasonState;
class Team;

// One week's roster: 32 player ids (-1 empty) and 32 active bytes. Stored
// compact: filled entries first, in the order given.
struct TeamRosterStruct {
    static constexpr MemKind kMemKind = MemKind::TeamRosterStruct;
    static constexpr int kSize = 96;
    static constexpr int kEntries = 32;
    static constexpr int kActive = 64;
    std::uint8_t bytes[kSize];

    int playerId(int entry) const { return bytes::getI16(bytes + 2 * entry); }
    void setPlayerId(int entry, int id) { bytes::putI16(bytes + 2 * entry, static_cast<std::int16_t>(id)); }
    std::uint8_t active(int entry) const { return bytes[kActive + entry]; }
    void setActive(int entry, std::uint8_t flag) { bytes[kActive + entry] = flag; }
    // 32 empty entries: ids -1, active 0.
    void clear();
};
static_assert(sizeof(TeamRosterStruct) == TeamRosterStruct::kSize);

struct TeamRecord {
    static constexpr int kSize = 3136;
    static constexpr int kName = 0, kNameSize = 41;
    static constexpr int kOwnerName = 41, kOwnerNameSize = 31;
    static constexpr int kAddress = 72, kAddressSize = 41;
    static constexpr int kCity = 113, kCitySize = 21;
    static constexpr int kState = 134, kStateSize = 3;
    static constexpr int kZip = 137, kZipSize = 6;
    static constexpr int kHomePhone = 143, kHomePhoneSize = 21;
    static constexpr int kWorkPhone = 164, kWorkPhoneSize = 22;
    static constexpr int kTeamId = 186;
    static constexpr int kDivisionId = 188;
    static constexpr int kLeagueId = 190;
    static constexpr int kRosters = 192;
    static constexpr int kBonusPoints = 2112;
    static constexpr int kReserved = 2192;
    static_assert(kWorkPhone + kWorkPhoneSize == kTeamId);
    static_assert(kRosters + 20 * TeamRosterStruct::kSize == kBonusPoints);
    static_assert(kBonusPoints + 20 * 4 == kReserved);
    static_assert(kReserved + 944 == kSize);
    std::uint8_t bytes[kSize];
};
static_assert(sizeof(TeamRecord) == TeamRecord::kSize);

class TeamFile {
public:
    static constexpr MemKind kMemKind = MemKind::TeamFile;
    static constexpr int kRecordSize = TeamRecord::kSize;

    // The preferences (report week), the season state (weeks played), the
    // schedule (games), the record cache (divisions) and the player query
    // (roster players) come from earlier registry slots.
    TeamFile(Preferences& preferences, SeasonState& seasonState, Schedule& schedule, MapFactory& cache,
             PlayerQuery& playerQuery);
    TeamFile(const TeamFile&) = delete;
    TeamFile& operator=(const TeamFile&) = delete;

    // Opens the season's file, creating an empty one when it is missing or of
    // another layout (an unreadable old file is kept as .bak). Ends with
    // first() in every case.
    int openForSeason(int year);

    // Saves several franchises' records as one change: after a power cut the
    // file holds every one of them or none. Before the first record is
    // written, each one as the file holds it is kept in the season's undo
    // file ("TEAM_98.UNDO": the record file layout, each record the slot as
    // a 4-byte integer and the 3136 bytes), written whole under a hidden
    // name, synced and renamed into place; the records are then written and
    // synced, and the undo file removed. A save that fails puts the kept
    // records back (the franchises in memory are the caller's to put back)
    // and answers 1 with the reason; opening the season finds the undo file
    // of a save that never finished and puts its records back first.
    int saveTogether(const std::vector<Team*>& teams, std::string& failure);
    static constexpr const char* kUndoPattern = "TEAM_%d.UNDO";
    static constexpr int kUndoRecordSize = 4 + TeamRecord::kSize;
    // Zeros, with team, division and league ids -1.
    void clearRecordArea();

    // Franchise figures remembered while one request runs (a sort, a
    // report): standings ask each franchise's week totals over and over, as
    // its own and as its opponents'. Nothing outlives the outermost scope, so
    // a changed roster or scoring system shows in the next request.
    class PointsMemo {
    public:
        explicit PointsMemo(TeamFile& file);
        ~PointsMemo();
        PointsMemo(const PointsMemo&) = delete;
        PointsMemo& operator=(const PointsMemo&) = delete;

    private:
        TeamFile& m_file;
    };
    bool recall(const void* team, int code, int week, int& value) const;
    void remember(const void* team, int code, int week, int value);

    DBFile& file() { return m_file; }
    TeamRecord& record() { return m_record; }
    Preferences& preferences() const { return m_preferences; }
    SeasonState& seasonState() const { return m_seasonState; }
    Schedule& schedule() const { return m_schedule; }
    MapFactory& cache() const { return m_cache; }
    PlayerQuery& playerQuery() const { return m_playerQuery; }

private:
    // Puts back the records an unfinished joint save kept; answers 1 with
    // the reason when the undo file is there and could not be put back (it
    // then stays, for the next opening).
    int undoUnfinishedSave(int year, std::string& failure);
    // Writes `bytes` over the record in `slot`, synced.
    int writeSlot(int slot, const std::uint8_t* bytes);

    Preferences& m_preferences;
    SeasonState& m_seasonState;
    Schedule& m_schedule;
    MapFactory& m_cache;
    PlayerQuery& m_playerQuery;
    TeamRecord m_record{};
    DBFile m_file;
    int m_memoDepth = 0;
    std::map<std::tuple<const void*, int, int>, int> m_memo;
};
