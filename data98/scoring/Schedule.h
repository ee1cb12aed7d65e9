#pragma once

// The season's head-to-head schedule in "SCHED_%d.DB": slot 0 the NFL
// season's schedule (20 blocks of 852 bytes), slot 1 the fantasy schedule (20
// week blocks of 512 home and 512 away entries). Answers who plays whom,
// derives won/lost/tied and points by opponent, and generates round-robin
// schedules by division.
//
// Two copies of the fantasy schedule exist. The record area is the working
// copy: the editor and the generator change it and save() writes it. The
// stored copy is what the file held at the last open, load or save; every
// lookup (opponents, has games, stored weeks) answers from it, so lookups see
// exactly the saved schedule, never half-edited weeks, and a report asking
// thousands of them never touches the disk.

#include "records/Bytes.h"
#include "records/DBFile.h"
#include "records/MyMemory.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class MapFactory;
class Preferences;
class Pro;
class SeasonState;

struct ScheduleRecord {
    static constexpr int kSize = 81920;
    std::uint8_t bytes[kSize];
};
static_assert(sizeof(ScheduleRecord) == ScheduleRecord::kSize);

// One week of the fantasy schedule. Game k is (home k, away k); an entry is a
// franchise id, 0 for an empty slot or 32767 for BYE. Slots outside 0-511
// read 0 and ignore writes, so a bad slot number never leaves the block.
struct ScheduleFantWeek {
    static constexpr MemKind kMemKind = MemKind::ScheduleFantWeek;
    static constexpr int kSize = 4096;
    static constexpr int kSlots = 512;
    static constexpr int kAway = 4 * kSlots;
    static_assert(kAway + 4 * kSlots == kSize);
    std::uint8_t bytes[kSize];

    static constexpr bool isSlot(int slot) { return slot >= 0 && slot < kSlots; }
    int home(int slot) const { return isSlot(slot) ? bytes::getI32(bytes + 4 * slot) : 0; }
    int away(int slot) const { return isSlot(slot) ? bytes::getI32(bytes + kAway + 4 * slot) : 0; }
    void setHome(int slot, int id)
    {
        if (isSlot(slot))
            bytes::putI32(bytes + 4 * slot, id);
    }
    void setAway(int slot, int id)
    {
        if (isSlot(slot))
            bytes::putI32(bytes + kAway + 4 * slot, id);
    }
};
static_assert(sizeof(ScheduleFantWeek) == ScheduleFantWeek::kSize);

// One week of the NFL season's schedule: 50 games, each a day code (1-7
// Monday to Sunday, 0 unknown, 99 or more: the home team has the week off),
// month, day of month and the home and away NFL team numbers. Games outside
// 0-49 read 0.
struct ScheduleNflWeek {
    static constexpr int kSize = 852;
    static constexpr int kGames = 50;
    static constexpr int kDayCodes = 0;
    static constexpr int kMonth = 52;
    static constexpr int kDay = 252;
    static constexpr int kHome = 452;
    static constexpr int kAway = 652;
    static constexpr int kOffDay = 99;
    static_assert(kAway + 4 * kGames == kSize);
    std::uint8_t bytes[kSize];

    static constexpr bool isGame(int game) { return game >= 0 && game < kGames; }
    int dayCode(int game) const
    {
        return isGame(game) ? static_cast<std::int8_t>(bytes[kDayCodes + game]) : 0;
    }
    int month(int game) const { return field(kMonth, game); }
    int day(int game) const { return field(kDay, game); }
    int home(int game) const { return field(kHome, game); }
    int away(int game) const { return field(kAway, game); }
    bool homeTeamIsOff(int game) const { return dayCode(game) >= kOffDay; }
    // Entry `game` (0-49): a game on a day code, or with kOffDay the home
    // team's week off (its away number then being one no team has, so that
    // the entry does not end the list).
    void setGame(int game, int dayCode, int month, int day, int home, int away)
    {
        if (!isGame(game))
            return;
        bytes[kDayCodes + game] = static_cast<std::uint8_t>(dayCode);
        bytes::putI32(bytes + kMonth + 4 * game, month);
        bytes::putI32(bytes + kDay + 4 * game, day);
        bytes::putI32(bytes + kHome + 4 * game, home);
        bytes::putI32(bytes + kAway + 4 * game, away);
    }
    // The games in the list: those before the first whose home and away
    // numbers are equal, at most 50.
    int gameCount() const
    {
        for (int game = 0; game < kGames; ++game)
            if (home(game) == away(game))
                return game;
        return kGames;
    }

private:
    int field(int offset, int game) const
    {
        return isGame(game) ? bytes::getI32(bytes + offset + 4 * game) : 0;
    }
};
static_assert(sizeof(ScheduleNflWeek) == ScheduleNflWeek::kSize);

class Schedule {
public:
    static constexpr MemKind kMemKind = MemKind::Schedule;
    static constexpr int kRecordSize = ScheduleRecord::kSize;
    static constexpr int kBye = 32767;
    static constexpr int kNone = -1;
    static constexpr int kWeeks = 20;
    static constexpr int kNflSlot = 0;
    static constexpr int kFantasySlot = 1;
    static constexpr int kMaxGroup = 16;
    // Stands in for the missing franchise of an odd division while it is
    // generated; whoever meets it plays a BYE.
    static constexpr int kPlaceholder = -2;

    // What the window asks before a command replaces a schedule that has
    // games: generating anew, and erasing it.
    static constexpr const char* kGenerateQuestion =
        "A schedule already exists. Do you want to erase it and generate a new one?";
    static constexpr const char* kResetQuestion = "Are you sure you want to erase the current schedule?";

    Schedule(Pro& pro, Preferences& preferences, SeasonState& seasonState, MapFactory& cache);
    Schedule(const Schedule&) = delete;
    Schedule& operator=(const Schedule&) = delete;

    // Opens the season's file (it is never created here) at its first record.
    // 1 when the file is missing or not of this layout; the schedule is then
    // empty for every lookup.
    int openForSeason(int year);
    bool isOpen() const { return m_file.isOpen(); }
    // The name of the season's file ("SCHED_98.DB"), for messages.
    const std::string& fileName() const { return m_fileName; }
    // The season's NFL weeks (16 to 18), clamped to the 20 weeks a schedule
    // holds: the weeks generated, edited and looked up.
    int nflWeeks() const;

    // Reads slot 1 into the record area (0), 1 when it cannot be read.
    int loadFantasySchedule();
    // Reads slot 0 into the record area (0), 1 when it cannot be read.
    int loadNflSchedule();
    // Writes the record area back to slot 1; refused (1) unless the area was
    // loaded from slot 1, so a cleared area can never land on the NFL
    // schedule.
    int save();
    // Load, clear, save: the main window's reset.
    int reset();

    // Zeros the record area.
    void clear();
    // Week blocks of the record area; 1 for a week outside 0-19.
    int fantasyWeek(int week, ScheduleFantWeek& out) const;
    int setFantasyWeek(int week, const ScheduleFantWeek& block);
    int normalizeWeek(int week);
    void normalizeWeek(ScheduleFantWeek& block) const;
    // 1 for a week outside 0-19 or when the area does not hold slot 0.
    int nflWeek(int week, ScheduleNflWeek& out) const;
    // Replaces the NFL season's schedule (slot 0) with these weeks, from week
    // 1 on; later weeks are emptied and the fantasy schedule stays as it is.
    // 1 when slot 0 cannot be read or written (failureReason() says why); the
    // file then keeps the schedule it had.
    int saveNflSchedule(const std::vector<ScheduleNflWeek>& weeks);
    const std::string& failureReason() const { return m_file.failureReason(); }
    // The message for a save(), reset() or generateSchedule() that failed:
    // the file, then on a line of its own why, when the write said.
    std::string writeFailure() const;

    // Lookups in the stored schedule.
    bool hasGames() const;
    // A week of the stored schedule; 1 when there is none or the week is
    // outside 0-19.
    int storedFantasyWeek(int week, ScheduleFantWeek& out) const;
    // The opponents of a franchise in a week, one at a time, in slot order;
    // -1 when there are no more. An opponent may be BYE or an id that names
    // no franchise.
    int firstOpponent(int team, int week);
    int nextOpponent();
    // All of them at once, for callers that look other figures up between
    // opponents.
    std::vector<int> opponents(int team, int week) const;

    // Generates one group of at most 16 ids (kPlaceholder allowed) into the
    // record area after whatever the weeks already hold; loads slot 1 first
    // unless the area holds it already. 0 on success; 1 when the area cannot
    // hold slot 1, the group is too large, or some week could not be filled.
    int generateGroup(const std::vector<int>& ids);
    // Clears the schedule and generates every division, then the franchises
    // without a division, and saves. `note` receives the message for the
    // user when there are too many franchises without a division (else it is
    // emptied); `step` is called once per division and once for the rest.
    // Answers the save's result.
    int generateSchedule(std::string& note, const std::function<void()>& step = {});
    // How many times generateSchedule calls its step: once per division and
    // once for the franchises without one, so a progress bar can be sized
    // before it starts.
    int generationSteps() const;

private:
    struct Pair {
        int home = 0;
        int away = 0;
        bool used = false;
        bool consumed = false;
    };

    // The divisions' ids in the order they are generated, each once.
    std::vector<int> divisionIds() const;
    bool isFranchise(int id) const;
    void normalizeEntries(int* home, int* away) const;
    void refreshStored();
    int scanOpponent(int team, int week, int& cursor) const;

    std::uint8_t* areaWeek(int week) { return m_record.bytes + week * ScheduleFantWeek::kSize; }
    int areaEntry(int week, int index) const
    {
        return bytes::getI32(m_record.bytes + week * ScheduleFantWeek::kSize + 4 * index);
    }
    void setAreaEntry(int week, int index, int value)
    {
        bytes::putI32(m_record.bytes + week * ScheduleFantWeek::kSize + 4 * index, value);
    }
    int usedExtent(int week) const;
    bool conflicts(int week, int a, int b) const;
    void place(int week, int slot, int home, int away);
    bool fillSlot(int week, int slot, int startPair);
    bool ensureFantasyArea();

    Pro& m_pro;
    Preferences& m_preferences;
    SeasonState& m_seasonState;
    MapFactory& m_cache;
    // The file clears its record area when it closes, so the area must be
    // declared first and so outlive the file.
    ScheduleRecord m_record{};
    DBFile m_file;
    std::string m_fileName;
    // The slot whose record the area was last read from; -1 when none.
    int m_areaSlot = -1;

    // The stored fantasy schedule, decoded: per week 512 home then 512 away
    // entries.
    bool m_hasStored = false;
    std::int32_t m_stored[kWeeks][2 * ScheduleFantWeek::kSlots] = {};

    // Opponent iteration.
    int m_cursorTeam = 0;
    int m_cursorWeek = 0;
    int m_cursor = -1;

    // Generator working state.
    int m_groupSize = 0;
    int m_groupIds[kMaxGroup] = {};
    int m_firstFree[kWeeks] = {};
    // One past the last slot holding anything in each week: the slots after
    // it are zeros, which no franchise of a group can match, so searches stop
    // there.
    int m_extent[kWeeks] = {};
    // Room for 256 pairs and the empty entry after the last one.
    Pair m_pairs[257];
    int m_pairCount = 0;
};
