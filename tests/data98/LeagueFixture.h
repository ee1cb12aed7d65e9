#pragma once

// 1998 leagues written byte by byte from the record layouts into the test's
// folder and opened through the registry as the program opens a season at
// start-up. Closing a league tears the registry down and requires a clean
// leak log.
//
// LeagueTest starts from empty player and schedule files; the test writes the
// franchises and divisions it needs and then opens the league.
//
// SmallLeagueTest opens a ready-made league: three franchises with empty
// rosters, a handful of Dallas, Atlanta and Detroit players with their units,
// forty Detroit reserves to fill a roster, and statistics in weeks 1 and 2
// (the quarterback unit's passing yards make those the weeks with
// statistics).

#include "EntityFixture.h"
#include "RecordImages.h"

#include "records/Bytes.h"
#include "records/MyMemory.h"
#include "league/Preferences.h"
#include "scoring/ScoringSystem.h"
#include "league/SeasonOpening.h"
#include "records/Singleton.h"
#include "rules/RosterRules.h"
#include "league/Team.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace league {

constexpr int kYear = 1998;
using records::kDivisionSize;
using records::kHeader;
using records::kPlayerSize;
using records::kTeamSize;
constexpr int kScheduleSize = 81920;
constexpr int kSeasonWeeks = 17;
inline const char kCleanLog[] = " NONE: All allocated memory was properly cleaned up!!!\n";

// --- Writing the files ------------------------------------------------------

inline std::vector<int> slotsUpTo(int count)
{
    std::vector<int> slots;
    for (int i = 0; i < count; ++i)
        slots.push_back(i);
    return slots;
}

// One zeroed record per row, in slots 0, 1, 2, ...
inline std::vector<std::uint8_t> recordsImage(int recordSize, std::size_t rows)
{
    std::vector<std::uint8_t> image = recordFileImage(kYear, recordSize, slotsUpTo(int(rows)), int(rows));
    std::fill(image.begin() + kHeader, image.end(), std::uint8_t(0));
    return image;
}

struct TeamRow {
    int id;
    std::string name;
    int division = -32767;
};

struct DivisionRow {
    int id;
    std::string longName;
    std::string abbreviation;
    std::vector<int> members = {};
};

inline void writeTeams(const std::vector<TeamRow>& rows)
{
    std::vector<std::uint8_t> image = recordsImage(kTeamSize, rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        records::putFranchise(records::recordAt(image, i, kTeamSize), rows[i].id, rows[i].name,
                              rows[i].division, 0);
    writeFileBytes("TEAM_98.DB", image);
}

inline void writeDivisions(const std::vector<DivisionRow>& rows)
{
    std::vector<std::uint8_t> image = recordsImage(kDivisionSize, rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        records::putDivision(records::recordAt(image, i, kDivisionSize), rows[i].id, 0, rows[i].longName,
                             rows[i].abbreviation, rows[i].members);
    }
    writeFileBytes("DIV_98.DB", image);
}

// No players, and a schedule with both halves present and zero.
inline void writeEmptyPlayersAndSchedule()
{
    writeFileBytes("PLYR_98.DB", recordFileImage(kYear, kPlayerSize, {}, 0));
    writeFileBytes("SCHED_98.DB", recordsImage(kScheduleSize, 2));
}

// SCHED_98.DB: slot 0 the NFL season, slot 1 the fantasy schedule, both zero
// until the test adds games.
class ScheduleFile {
public:
    explicit ScheduleFile(int records = 2) : m_image(recordsImage(kScheduleSize, std::size_t(records))) {}

    // A fantasy game: per week 512 home ids, then 512 away ids.
    ScheduleFile& game(int week, int slot, int home, int away)
    {
        std::uint8_t* w = weekBlock(1, week * 4096);
        bytes::putI32(w + 4 * slot, home);
        bytes::putI32(w + 2048 + 4 * slot, away);
        return *this;
    }

    ScheduleFile& nflGame(int week, int game, int dayCode, int month, int day, int home, int away)
    {
        std::uint8_t* w = weekBlock(0, week * 852);
        w[game] = std::uint8_t(std::int8_t(dayCode));
        bytes::putI32(w + 52 + 4 * game, month);
        bytes::putI32(w + 252 + 4 * game, day);
        bytes::putI32(w + 452 + 4 * game, home);
        bytes::putI32(w + 652 + 4 * game, away);
        return *this;
    }

    void write() const { writeFileBytes("SCHED_98.DB", m_image); }

private:
    std::uint8_t* weekBlock(int slot, int offset)
    {
        return &m_image[std::size_t(kHeader) + std::size_t(slot) * kScheduleSize + std::size_t(offset)];
    }

    std::vector<std::uint8_t> m_image;
};

// --- The small league -------------------------------------------------------

// NFL team slots of the fixed table.
constexpr int kAtlanta = 0;
constexpr int kBuffalo = 1;
constexpr int kDallas = 5;
constexpr int kDetroit = 7;

// Franchises, in file slots 0, 1 and 2.
inline const std::string kSharks = "Sharks";
inline const std::string kJets = "Jets";
inline const std::string kEagles = "Eagles";
constexpr int kSharksSlot = 0;

// Players by id.
constexpr int kAikman = 101, kGarrett = 102, kEmmitt = 103, kIrvin = 104, kKicker = 105;
constexpr int kDalQBs = 10050, kDalRBs = 10051, kDalDefense = 10055, kDalSpecial = 10056;
constexpr int kChandler = 201, kAnderson = 202, kBruceSmith = 203, kAtlQBs = 10000;
constexpr int kSanders = 301, kBatch = 302;
constexpr int kFirstReserve = 400, kReserves = 40;

// A value in a player's week block: a 16-bit word or a byte at the offset.
struct BlockValue {
    int week;
    int offset;
    int value;
    int width = 1;
};

// The bonus byte of the week's block: every position scores it as it stands.
inline BlockValue bonus(int week, int points)
{
    return {week, 47, points};
}

struct PlayerRow {
    int id;
    std::string name;
    int nflTeam;
    int position;
    std::vector<BlockValue> stats = {};
};

inline std::vector<PlayerRow> players()
{
    std::vector<PlayerRow> rows = {
        {kAikman,
         "Troy Aikman",
         kDallas,
         0,
         {{0, 4, 250, 2}, {0, 6, 12}, {0, 7, 45}, {0, 16, 10, 2}, {1, 4, 200, 2}, {5, 4, 99, 2}}},
        {kGarrett, "Jason Garrett", kDallas, 0},
        {kEmmitt, "Emmitt Smith", kDallas, 1},
        {kIrvin, "Michael Irvin", kDallas, 2},
        {kKicker, "Richie Cunningham", kDallas, 4, {{0, 38, 3}, {0, 39, 30}, {0, 40, 45}}},
        {kDalQBs, "Dallas Quarterbacks", kDallas, 10, {{0, 4, 300, 2}, {1, 4, 280, 2}}},
        {kDalRBs, "Dallas Running Backs", kDallas, 11},
        {kDalDefense, "Dallas Defense", kDallas, 15},
        {kDalSpecial, "Dallas Special Teams", kDallas, 16},
        {kChandler, "Chris Chandler", kAtlanta, 0},
        {kAnderson, "Jamal Anderson", kAtlanta, 1},
        {kAtlQBs, "Atlanta Quarterbacks", kAtlanta, 10},
        {kBruceSmith, "Bruce Smith", kBuffalo, 5},
        {kSanders, "Barry Sanders", kDetroit, 1},
        {kBatch, "Charlie Batch", kDetroit, 0},
    };
    for (int i = 0; i < kReserves; ++i)
        rows.push_back({kFirstReserve + i, "Reserve " + std::to_string(i), kDetroit, 2});
    return rows;
}

// The player file: one row per slot, each with its week-block values (a
// player's week w starts at byte 34 + 64 * w).
inline void writePlayers(const std::vector<PlayerRow>& rows)
{
    std::vector<std::uint8_t> image = recordsImage(kPlayerSize, rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::uint8_t* r = records::recordAt(image, i, kPlayerSize);
        records::putPlayer(r, rows[i].id, rows[i].name, rows[i].nflTeam, rows[i].position);
        for (const BlockValue& v : rows[i].stats) {
            std::uint8_t* at = r + 34 + 64 * v.week + v.offset;
            if (v.width == 2)
                bytes::putI16(at, std::int16_t(v.value));
            else
                *at = std::uint8_t(std::int8_t(v.value));
        }
    }
    writeFileBytes("PLYR_98.DB", image);
}

inline void writeLeague()
{
    writePlayers(players());

    const std::vector<std::pair<int, std::string>> franchises = {{2, kSharks}, {3, kJets}, {4, kEagles}};
    std::vector<std::uint8_t> image = recordsImage(kTeamSize, franchises.size());
    for (std::size_t i = 0; i < franchises.size(); ++i)
        records::putFranchise(records::recordAt(image, i, kTeamSize), franchises[i].first,
                              franchises[i].second, -1, 1);
    writeFileBytes("TEAM_98.DB", image);

    writeFileBytes("DIV_98.DB", recordFileImage(kYear, kDivisionSize, {}, 0));
    writeFileBytes("SCHED_98.DB", recordsImage(kScheduleSize, 2));
}

// A season state whose counters stand where a test needs them.
inline void writeStateCounters(int lastTeamId, int lastDivisionNumber)
{
    std::vector<std::uint8_t> image = recordFileImage(kYear, 356, {0}, 1);
    std::uint8_t* record = &image[2136];
    bytes::putI32(record + 4, lastTeamId);
    bytes::putI32(record + 8, lastDivisionNumber);
    bytes::putI32(record + 12, 1);
    bytes::putI32(record + 16, 1);
    writeFileBytes("State_98.DB", image);
}

// --- Reading the franchise file back ----------------------------------------

// One roster entry as the franchise file holds it.
struct FileEntry {
    int id;
    int active;
    bool operator==(const FileEntry&) const = default;
};

// A week's roster in the franchise file, up to its last filled entry, so a
// hole left by a drop shows as an entry of id -1.
inline std::vector<FileEntry> rosterInFile(int teamSlot, int week)
{
    const std::vector<std::uint8_t> file = readFileBytes("TEAM_98.DB");
    const std::uint8_t* roster =
        &file[std::size_t(kHeader) + std::size_t(teamSlot) * kTeamSize + 192 + std::size_t(96 * week)];
    std::vector<FileEntry> entries;
    for (int entry = 0; entry < 32; ++entry)
        entries.push_back({bytes::getI16(roster + 2 * entry), roster[64 + entry]});
    while (!entries.empty() && entries.back() == FileEntry{-1, 0})
        entries.pop_back();
    return entries;
}

inline std::vector<FileEntry> benched(const std::vector<int>& ids)
{
    std::vector<FileEntry> entries;
    for (const int id : ids)
        entries.push_back({id, 0});
    return entries;
}

// The ids on a franchise's roster for the week, in roster order, as the
// roster rules list them.
inline std::vector<int> rosterIds(const std::string& franchise, int week = 0)
{
    std::vector<RosterRules::Entry> entries;
    EXPECT_TRUE(RosterRules(Singleton::instance()).roster(franchise, week, entries).ok());
    std::vector<int> ids;
    for (const RosterRules::Entry& e : entries)
        ids.push_back(e.playerId);
    return ids;
}

// --- Changing the open league -----------------------------------------------

// A franchise's roster for the week, from (player id, active) pairs, set on
// the cached franchise; the file changes only if the franchise is saved.
inline void setRoster(Team& team, int week, std::initializer_list<std::pair<int, int>> entries)
{
    team.setRoster(week, rosterOf(entries));
}

// Every scoring setting and range table zero, so that only the bonus byte of
// a player's week scores and every point in a page is one the test set.
inline void scoreBonusOnly()
{
    ScoringSystem& scoring = Singleton::instance().scoring();
    for (const ScoringSystem::SettingInfo& setting : ScoringSystem::settings()) {
        if (setting.kind == ScoringSystem::SettingKind::Table) {
            const std::vector<int> zeros(std::size_t(setting.entries), 0);
            scoring.setRangeTable(setting.code, zeros.data(), setting.entries);
        } else {
            scoring.setSetting(setting.code, 0);
        }
    }
}

} // namespace league

// How many blocks of the kind the tracked allocator holds now.
inline int liveBlocksOf(MemKind kind)
{
    const std::vector<MyMemStruct> blocks = MyMemory::global()->liveBlocksBySerial();
    return int(std::count_if(blocks.begin(), blocks.end(),
                             [kind](const MyMemStruct& b) { return b.blockKind == std::uint8_t(kind); }));
}

// Each test gets a fresh folder and must leave a clean leak log behind.
class LeagueFolderTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        ASSERT_EQ(MyMemory::global(), nullptr) << "an earlier test left its allocator behind";
    }

    void TearDown() override
    {
        closeLeague();
        TempDirTest::TearDown();
    }

    static Singleton& registry() { return Singleton::instance(); }

    void openLeague()
    {
        Singleton& r = Singleton::instance();
        r.preferences().load();
        const SeasonOpenResult opened = openThisSeason(r, league::kYear);
        std::string messages;
        for (const std::string& m : opened.messages)
            messages += m + "\n";
        ASSERT_TRUE(opened.opened) << messages;
        m_load = opened.load;
    }

    // As at shutdown: files closed, sticky settings saved, and every block
    // handed back.
    void closeLeague()
    {
        if (!Singleton::exists())
            return;
        Singleton::teardown();
        const std::string log = readFileText("mem_log.txt");
        EXPECT_TRUE(log.ends_with(league::kCleanLog)) << log;
    }

    // What a later run of the program would find on disk.
    void reopenLeague()
    {
        closeLeague();
        openLeague();
    }

    // The franchise and division counts of the last opening.
    SeasonLoad m_load;
};

// The test writes the franchises and divisions it needs, then opens the league.
class LeagueTest : public LeagueFolderTest {
protected:
    void SetUp() override
    {
        LeagueFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        league::writeEmptyPlayersAndSchedule();
    }

    // The franchise and division counts as the main window keeps them.
    SeasonLoad& counts = m_load;
};

// The small league, open when the test starts.
class SmallLeagueTest : public LeagueFolderTest {
protected:
    void SetUp() override
    {
        LeagueFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        league::writeLeague();
        openLeague();
    }

    // The league as it was before the test changed it.
    void freshLeague()
    {
        closeLeague();
        league::writeLeague();
        openLeague();
    }
};
