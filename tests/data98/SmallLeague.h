#pragma once

// A small 1998 league written byte by byte from the record layouts and opened
// through the registry as the program opens a season: three franchises with
// empty rosters, a handful of Dallas, Atlanta and Detroit players with their
// units, forty Detroit reserves to fill a roster, and statistics in weeks 1
// and 2 (the quarterback unit's passing yards make those the weeks with
// statistics).

#include "TestSupport.h"

#include "Bytes.h"
#include "MyMemory.h"
#include "Preferences.h"
#include "SeasonOpening.h"
#include "Singleton.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace league {

constexpr int kYear = 1998;
constexpr int kHeader = 2136;
constexpr int kPlayerSize = 1314;
constexpr int kTeamSize = 3136;
constexpr int kSeasonWeeks = 17;
const char kCleanLog[] = " NONE: All allocated memory was properly cleaned up!!!\n";

// NFL team slots of the fixed table.
constexpr int kAtlanta = 0;
constexpr int kBuffalo = 1;
constexpr int kDallas = 5;
constexpr int kDetroit = 7;

// Franchises, in file slots 0, 1 and 2.
const std::string kSharks = "Sharks";
const std::string kJets = "Jets";
const std::string kEagles = "Eagles";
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

inline std::uint8_t* recordAt(std::vector<std::uint8_t>& image, int slot, int size)
{
    std::uint8_t* r = &image[std::size_t(kHeader) + std::size_t(slot) * std::size_t(size)];
    std::fill(r, r + size, std::uint8_t(0));
    return r;
}

inline std::vector<int> slotsUpTo(int count)
{
    std::vector<int> slots;
    for (int i = 0; i < count; ++i)
        slots.push_back(i);
    return slots;
}

inline void writeLeague()
{
    const std::vector<PlayerRow> rows = players();
    std::vector<std::uint8_t> image =
        recordFileImage(kYear, kPlayerSize, slotsUpTo(int(rows.size())), int(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::uint8_t* r = recordAt(image, int(i), kPlayerSize);
        bytes::putText(r, 30, rows[i].name);
        r[30] = std::uint8_t(std::int8_t(rows[i].nflTeam));
        r[31] = std::uint8_t(std::int8_t(rows[i].position));
        bytes::putI16(r + 32, std::int16_t(rows[i].id));
        for (const BlockValue& v : rows[i].stats) {
            std::uint8_t* at = r + 34 + 64 * v.week + v.offset;
            if (v.width == 2)
                bytes::putI16(at, std::int16_t(v.value));
            else
                *at = std::uint8_t(std::int8_t(v.value));
        }
    }
    writeFileBytes("PLYR_98.DB", image);

    const std::vector<std::pair<int, std::string>> franchises = {{2, kSharks}, {3, kJets}, {4, kEagles}};
    image = recordFileImage(kYear, kTeamSize, slotsUpTo(3), 3);
    for (std::size_t i = 0; i < franchises.size(); ++i) {
        std::uint8_t* r = recordAt(image, int(i), kTeamSize);
        bytes::putText(r, 41, franchises[i].second);
        bytes::putI16(r + 186, std::int16_t(franchises[i].first));
        bytes::putI16(r + 188, -1);
        bytes::putI16(r + 190, 1);
        for (int entry = 0; entry < 20 * 32; ++entry)
            bytes::putI16(r + 192 + (entry / 32) * 96 + 2 * (entry % 32), -1);
    }
    writeFileBytes("TEAM_98.DB", image);

    writeFileBytes("DIV_98.DB", recordFileImage(kYear, 82, {}, 0));
    // An empty schedule: both halves present and zero.
    image = recordFileImage(kYear, 81920, {0, 1}, 2);
    recordAt(image, 0, 81920);
    recordAt(image, 1, 81920);
    writeFileBytes("SCHED_98.DB", image);
}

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

} // namespace league

// Each test gets the league in a fresh folder with the season open, and must
// leave a clean leak log behind.
class SmallLeagueTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        ASSERT_EQ(MyMemory::global(), nullptr) << "an earlier test left its allocator behind";
        league::writeLeague();
        openSeason();
    }
    void TearDown() override
    {
        closeSeason();
        TempDirTest::TearDown();
    }

    static Singleton& registry() { return Singleton::instance(); }

    void openSeason()
    {
        Singleton& r = Singleton::instance();
        r.preferences().load();
        const SeasonOpenResult opened = openThisSeason(r, league::kYear);
        std::string messages;
        for (const std::string& m : opened.messages)
            messages += m + "\n";
        ASSERT_TRUE(opened.opened) << messages;
    }
    void closeSeason()
    {
        if (!Singleton::exists())
            return;
        Singleton::teardown();
        const std::string log = readFileText("mem_log.txt");
        EXPECT_TRUE(log.ends_with(league::kCleanLog)) << log;
    }
    // What a later run of the program would find on disk.
    void reopenSeason()
    {
        closeSeason();
        openSeason();
    }
    // The league as it was before the test changed it.
    void freshLeague()
    {
        closeSeason();
        league::writeLeague();
        openSeason();
    }
};
