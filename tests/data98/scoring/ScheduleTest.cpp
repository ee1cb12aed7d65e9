/*
 * Tests for the season schedule: they lay out schedule, franchise and division files byte by byte,
 * open them through Schedule, and check file handling, week normalization, opponent lookups, the
 * generator, and the records and points Team derives from the schedule. ScheduleImage builds the
 * schedule file as a header and two records: slot 0 holds NFL weeks in 852-byte blocks, slot 1
 * holds fantasy weeks in 4096-byte blocks, home ids in the first half and away ids in the second.
 * Tests that need franchises call league(), which writes and loads the franchise and division
 * files, and then open() the schedule. Edits go through the schedule's working area and reach the
 * file and the lookups only through save() or the generator; savedGames() reads the file itself to
 * check them.
 */
#include "EntityFixture.h"

#include "records/Bytes.h"
#include "league/DivisionFile.h"
#include "league/EntityLists.h"
#include "league/MapFactory.h"
#include "records/MyMemory.h"
#include "league/PlayerFile.h"
#include "league/PlayerQuery.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "rules/ScheduleSummary.h"
#include "scoring/Schedule.h"
#include "scoring/ScoringSystem.h"
#include "records/SeasonState.h"
#include "league/Team.h"
#include "league/TeamFile.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// Bytes before the first record, in the schedule file and in the record files built by
// recordFileImage; every record offset below starts from it.
constexpr int kHeader = 2136;
// One schedule record holds exactly twenty 4096-byte fantasy weeks (20 × 4096 = 81920), which
// matches weeks 0 to 19 being accepted and week 20 refused.
constexpr int kRecord = 81920;
constexpr int kYear = 1998; // 17 NFL weeks
// The id the schedule uses for a BYE; normalizing turns empty sides into it, and lookups hand it
// back as an opponent.
constexpr int kBye = 32767;
// Relative name the schedule opens for kYear; the helpers read and write it in the current folder.
const char* const kFileName = "SCHED_98.DB";

using Game = std::pair<int, int>;
using Games = std::vector<Game>;

// --- Files laid out by hand -------------------------------------------------

// A schedule file: header, then slot 0 (NFL weeks) and slot 1 (fantasy weeks).
struct ScheduleImage {
    // The whole file, zero-filled when built, so every week starts with no games.
    std::vector<std::uint8_t> bytes;

    // Writes the year at offset 80, the record size at 84 and a one-byte in-use flag per slot from
    // offset 88; the image always holds two records of recordSize, so ScheduleImage(4096) is 2136
    // + 8192 bytes long and says 4096 in its header.
    explicit ScheduleImage(int recordSize = kRecord, std::vector<int> usedSlots = {0, 1})
        : bytes(std::size_t(kHeader) + 2 * std::size_t(recordSize), 0)
    {
        bytes::putI32(&bytes[80], kYear);
        bytes::putI32(&bytes[84], recordSize);
        for (int slot : usedSlots)
            bytes[std::size_t(88 + slot)] = 1;
    }
    // Slot 1 is found with kRecord, not the size given to the constructor; week 19 starts at 2136
    // + 81920 + 19 × 4096 = 161880.
    std::uint8_t* fantasy(int week) { return &bytes[std::size_t(kHeader + kRecord + 4096 * week)]; }
    // Home id at 4 × slot and away id at 2048 + 4 × slot, so a week has 512 slots; returns the
    // image so calls can be chained.
    ScheduleImage& game(int week, int slot, int home, int away)
    {
        bytes::putI32(fantasy(week) + 4 * slot, home);
        bytes::putI32(fantasy(week) + 2048 + 4 * slot, away);
        return *this;
    }
    // Fills slots from 0 in list order and leaves the slots after the list untouched.
    ScheduleImage& games(int week, const Games& list)
    {
        for (int slot = 0; slot < int(list.size()); ++slot)
            game(week, slot, list[std::size_t(slot)].first, list[std::size_t(slot)].second);
        return *this;
    }
    // Each NFL week is an 852-byte block in slot 0: a day code byte per game at 0, then four
    // arrays of 50 int32 at 52, 252, 452 and 652 for month, day, home and away (52 + 4 × 200 =
    // 852).
    ScheduleImage& nflGame(int week, int game, int dayCode, int month, int day, int home, int away)
    {
        std::uint8_t* block = &bytes[std::size_t(kHeader + 852 * week)];
        block[game] = std::uint8_t(dayCode);
        bytes::putI32(block + 52 + 4 * game, month);
        bytes::putI32(block + 252 + 4 * game, day);
        bytes::putI32(block + 452 + 4 * game, home);
        bytes::putI32(block + 652 + 4 * game, away);
        return *this;
    }
    // Replaces whatever file is there.
    void write() const { writeFileBytes(kFileName, bytes); }
};

// A week block as the file holds it: the games up to the last used slot, so
// a gap or a stray entry further down shows.
Games gamesIn(const std::uint8_t* block)
{
    // Reads all 512 slots and drops only trailing (0, 0) pairs; an empty pair between games stays,
    // so slots (1,2), (0,0), (3,4) give three entries.
    Games games;
    for (int slot = 0; slot < 512; ++slot)
        games.emplace_back(bytes::getI32(block + 4 * slot), bytes::getI32(block + 2048 + 4 * slot));
    while (!games.empty() && games.back() == Game{0, 0})
        games.pop_back();
    return games;
}

// Reads the file from disk, so it shows only what save() or the generator wrote, never an unsaved
// edit.
Games savedGames(int week)
{
    const std::vector<std::uint8_t> file = readFileBytes(kFileName);
    return gamesIn(&file[std::size_t(kHeader + kRecord + 4096 * week)]);
}

// Same trimming as the file reads, applied to a block held in memory.
Games gamesOf(const ScheduleFantWeek& block)
{
    return gamesIn(block.bytes);
}

// One franchise to write: its id, its division id and (week, points) bonuses stored in its record.
struct Franchise {
    int id;
    int division;
    std::vector<std::pair<int, int>> bonus = {}; // (week, points)
};

// Writes TEAM_98.DB with one 3136-byte record per franchise in the order given; the generator
// tests rely on that order being the order the franchise query returns. Each record gets the name
// at 0, id at 186, division at 188, 1 at 190 and bonus points at 2112.
void writeFranchises(const std::vector<Franchise>& franchises)
{
    constexpr int kSize = 3136;
    std::vector<int> used;
    for (int slot = 0; slot < int(franchises.size()); ++slot)
        used.push_back(slot);
    std::vector<std::uint8_t> file = recordFileImage(kYear, kSize, used, int(franchises.size()));
    for (std::size_t slot = 0; slot < franchises.size(); ++slot) {
        std::uint8_t* r = &file[kHeader + slot * kSize];
        std::fill(r, r + kSize, 0);
        // Twenty rows of 32 int16 values at 192, rows 96 bytes apart, all -1; entry 33 lands at
        // 192 + 96 + 2 = 290.
        for (int entry = 0; entry < 20 * 32; ++entry)
            bytes::putI16(r + 192 + 96 * (entry / 32) + 2 * (entry % 32), -1);
        const std::string name = "Franchise " + std::to_string(franchises[slot].id);
        std::copy(name.begin(), name.end(), r);
        bytes::putI16(r + 186, std::int16_t(franchises[slot].id));
        bytes::putI16(r + 188, std::int16_t(franchises[slot].division));
        bytes::putI16(r + 190, 1);
        // One int32 per week, so a week 2 bonus is written at 2112 + 8 = 2120.
        for (const auto& [week, points] : franchises[slot].bonus)
            bytes::putI32(r + 2112 + 4 * week, points);
    }
    writeFileBytes("TEAM_98.DB", file);
}

// Writes DIV_98.DB with 82-byte records: id at 0, 1 at 2, name at 4 and sixteen int16 members at
// 50 set to -1; an empty list gives a file with no divisions, which is what league() writes by
// default.
void writeDivisions(const std::vector<int>& ids)
{
    constexpr int kSize = 82;
    std::vector<int> used;
    for (int slot = 0; slot < int(ids.size()); ++slot)
        used.push_back(slot);
    std::vector<std::uint8_t> file = recordFileImage(kYear, kSize, used, int(ids.size()));
    for (std::size_t slot = 0; slot < ids.size(); ++slot) {
        std::uint8_t* r = &file[kHeader + slot * kSize];
        std::fill(r, r + kSize, 0);
        bytes::putI16(r, std::int16_t(ids[slot]));
        bytes::putI16(r + 2, 1);
        const std::string name = "Division " + std::to_string(ids[slot]);
        std::copy(name.begin(), name.end(), r + 4);
        for (int member = 0; member < 16; ++member)
            bytes::putI16(r + 50 + 2 * member, -1);
    }
    writeFileBytes("DIV_98.DB", file);
}

// --- Fixture ----------------------------------------------------------------

// The schedule with the franchises it plays. The NFL table is set to 1998
// (17 weeks).
class ScheduleTest : public EntityTest {
protected:
    // Stops before touching m_pro when the base setup has already failed fatally; the 1998 year
    // chosen here gives the 17 weeks that hasGames and the generator work within.
    void SetUp() override
    {
        EntityTest::SetUp();
        if (HasFatalFailure())
            return;
        m_pro->setYear(kYear);
    }

    Schedule& schedule() { return *m_schedule; }

    // An ASSERT inside this void helper returns only from the helper, so the calling test goes on
    // after a failed load.
    void league(const std::vector<Franchise>& franchises, const std::vector<int>& divisions = {})
    {
        writeFranchises(franchises);
        writeDivisions(divisions);
        ASSERT_EQ(m_cache->loadTeams(kYear), 0);
        ASSERT_EQ(m_cache->loadDivisions(kYear), 0);
    }
    // Writes the image over any earlier file and reopens the season from it.
    void open(const ScheduleImage& image)
    {
        image.write();
        ASSERT_EQ(schedule().openForSeason(kYear), 0);
    }
    // Looks the id up in the cache's index 2000 and returns the first match.
    Team& franchise(int id)
    {
        const auto found = m_cache->teamIndex(2000)->equal_range(id);
        EXPECT_NE(found.first, found.second) << "no franchise " << id;
        return *found.first->second;
    }
    // Walks the cursor that firstOpponent starts and nextOpponent advances, until -1 ends the
    // list.
    std::vector<int> opponents(int team, int week)
    {
        std::vector<int> found;
        for (int o = schedule().firstOpponent(team, week); o != -1; o = schedule().nextOpponent())
            found.push_back(o);
        return found;
    }
    // Joins the values for 2015, 2016 and 2017 with dashes; the expected strings in the results
    // tests read as wins, losses and ties.
    std::string record(int id, int week)
    {
        Team& team = franchise(id);
        return std::to_string(team.value(2015, week)) + "-" + std::to_string(team.value(2016, week)) + "-" +
               std::to_string(team.value(2017, week));
    }
};

// --- The file ---------------------------------------------------------------

using ScheduleFileTest = ScheduleTest;

// Each case starts without a file: missing, wrong record size and short header refuse to open (1);
// a fantasy slot not in use or cut short opens (0) yet holds no schedule. Either way lookups,
// text, loading, saving and generating all find nothing and the bytes on disk stay as they were.
TEST_F(ScheduleFileTest, UnusableFileLeavesTheScheduleEmpty)
{
    league({{1, 1}, {2, 1}});
    // Only slot 0 is flagged in use, so the game put into fantasy week 0 must not be seen.
    ScheduleImage fantasyMissing(kRecord, {0});
    fantasyMissing.game(0, 0, 1, 2);
    // Says 4096 in its header and is built that much shorter.
    ScheduleImage otherSize(4096);
    // 100 bytes short, so the last fantasy week is incomplete.
    std::vector<std::uint8_t> cutOff = ScheduleImage().bytes;
    cutOff.resize(cutOff.size() - 100);
    bytes::putI32(&otherSize.bytes[kHeader + 2048], 2); // week 0: (0, 2) if it were read as ours
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool opens;
    } cases[] = {
        {"missing", {}, false},
        {"another record size", otherSize.bytes, false},
        {"too short for its header", std::vector<std::uint8_t>(1000, 1), false},
        {"fantasy slot not in use", fantasyMissing.bytes, true},
        {"fantasy slot cut off", cutOff, true},
    };
    for (const auto& c : cases) {
        // Removing first keeps the "missing" case from seeing the previous case's file.
        std::filesystem::remove(kFileName);
        if (!c.bytes.empty())
            writeFileBytes(kFileName, c.bytes);
        EXPECT_EQ(schedule().openForSeason(kYear), c.opens ? 0 : 1) << c.what;
        EXPECT_FALSE(schedule().hasGames()) << c.what;
        EXPECT_EQ(schedule().firstOpponent(1, 0), -1) << c.what;
        EXPECT_EQ(franchise(1).text(2014), "NA") << c.what;
        EXPECT_EQ(franchise(1).value(2015, 0) + franchise(1).value(2016, 0) + franchise(1).value(2017, 0), 0)
            << c.what;
        EXPECT_EQ(schedule().loadFantasySchedule(), 1) << c.what;
        EXPECT_EQ(schedule().save(), 1) << c.what;
        std::string note;
        EXPECT_EQ(schedule().generateSchedule(note), 1) << c.what;
        // For the missing case both sides are empty, so the schedule has not created the file
        // either.
        EXPECT_EQ(readFileBytes(kFileName), c.bytes) << c.what << ": the program never writes such a file";
    }
}

// A year before 1900 is refused with 1, and the season opened before it is closed as well, so its
// games are gone.
TEST_F(ScheduleFileTest, YearBefore1900ClosesThePreviousSeason)
{
    league({{1, 1}, {2, 1}});
    open(ScheduleImage().game(0, 0, 1, 2));
    EXPECT_TRUE(schedule().hasGames());
    EXPECT_EQ(schedule().openForSeason(1899), 1);
    EXPECT_FALSE(schedule().isOpen());
    EXPECT_FALSE(schedule().hasGames());
}

// Week 2 has three games, the third carrying day code 99 and away 0; the two written after it are
// not counted, yet home(4) still reads its raw value. Week 19 fills all 50 games with no end mark.
TEST_F(ScheduleFileTest, NflWeeksComeFromSlotZero)
{
    ScheduleImage image;
    image.nflGame(2, 0, 7, 9, 20, 4, 11).nflGame(2, 1, 1, 9, 21, 30, 2).nflGame(2, 2, 99, 0, 0, 8, 0);
    image.nflGame(2, 3, 7, 9, 20, 5, 5).nflGame(2, 4, 7, 9, 20, 6, 7); // after the end mark
    for (int game = 0; game < 50; ++game)
        image.nflGame(19, game, 7, 12, 1, 100 + game, 200 + game);
    image.game(2, 0, 1, 2);
    open(image);

    ScheduleNflWeek week;
    ASSERT_EQ(schedule().nflWeek(2, week), 0) << "opening leaves the first record in the area";
    EXPECT_EQ(week.gameCount(), 3);
    EXPECT_EQ(week.dayCode(0), 7);
    EXPECT_EQ(week.month(0), 9);
    EXPECT_EQ(week.day(1), 21);
    EXPECT_EQ(week.home(1), 30);
    EXPECT_EQ(week.away(0), 11);
    EXPECT_FALSE(week.homeTeamIsOff(1));
    EXPECT_TRUE(week.homeTeamIsOff(2));
    EXPECT_EQ(week.home(4), 6);
    // Indexes outside 0 to 49 read as 0 from every accessor.
    for (int game : {-1, 50})
        EXPECT_EQ(week.home(game) + week.away(game) + week.dayCode(game) + week.month(game), 0) << game;

    ASSERT_EQ(schedule().nflWeek(19, week), 0);
    EXPECT_EQ(week.gameCount(), 50) << "a list without end mark stops at its last entry";
    // NFL weeks run from 0 to 19; week 20 and -1 return 1.
    EXPECT_EQ(schedule().nflWeek(20, week), 1);
    EXPECT_EQ(schedule().nflWeek(-1, week), 1);

    // The area holds one schedule at a time: loading the fantasy weeks makes nflWeek fail until
    // loadNflSchedule brings the NFL weeks back.
    ASSERT_EQ(schedule().loadFantasySchedule(), 0);
    EXPECT_EQ(schedule().nflWeek(2, week), 1) << "the area holds the fantasy schedule now";
    ASSERT_EQ(schedule().loadNflSchedule(), 0);
    ASSERT_EQ(schedule().nflWeek(2, week), 0);
    EXPECT_EQ(week.home(0), 4);
}

// Week 4 is read from the area, changed in slot 511 and stored as week 19; saving then writes only
// that block, as the expected bytes built from the original image show.
TEST_F(ScheduleFileTest, WeeksTravelBetweenAreaAndSlotOne)
{
    league({{1, 1}, {2, 1}, {3, 1}});
    ScheduleImage image;
    image.games(4, {{1, 2}, {3, kBye}}).nflGame(0, 0, 7, 9, 6, 1, 2);
    open(image);
    ASSERT_EQ(schedule().loadFantasySchedule(), 0);

    ScheduleFantWeek week;
    ASSERT_EQ(schedule().fantasyWeek(4, week), 0);
    EXPECT_EQ(gamesOf(week), (Games{{1, 2}, {3, kBye}}));
    week.setHome(511, 3);
    week.setAway(511, 1);
    // Slot 512 is past the 512 slots, so the block stays as it was.
    week.setHome(512, 9); // outside the block: ignored
    ASSERT_EQ(schedule().setFantasyWeek(19, week), 0);
    EXPECT_EQ(schedule().setFantasyWeek(20, week), 1);
    EXPECT_EQ(schedule().fantasyWeek(-1, week), 1);
    ASSERT_EQ(schedule().save(), 0);

    // Expected file: the original bytes, week 4's block copied into week 19, then slot 511 set to
    // (3, 1).
    std::vector<std::uint8_t> expected = image.bytes;
    std::copy_n(image.fantasy(4), 4096, &expected[std::size_t(kHeader + kRecord + 4096 * 19)]);
    bytes::putI32(&expected[std::size_t(kHeader + kRecord + 4096 * 19 + 4 * 511)], 3);
    bytes::putI32(&expected[std::size_t(kHeader + kRecord + 4096 * 19 + 2048 + 4 * 511)], 1);
    EXPECT_EQ(readFileBytes(kFileName), expected) << "slot 1 changed at week 19 only; header and slot 0 kept";
}

// With the NFL schedule in the area, clear() then save() returns 1 and the file keeps every byte,
// slot 0 included.
TEST_F(ScheduleFileTest, ClearedAreaNeverLandsOnTheNflSchedule)
{
    ScheduleImage image;
    image.nflGame(0, 0, 7, 9, 6, 1, 2).game(0, 0, 1, 2);
    open(image);
    ASSERT_EQ(schedule().loadNflSchedule(), 0);
    schedule().clear();
    EXPECT_EQ(schedule().save(), 1);
    EXPECT_EQ(readFileBytes(kFileName), image.bytes);
}

// Lookups and storedFantasyWeek read the saved schedule: an edit shows only after save(), clear()
// leaves the saved games in place, and reset() empties the saved schedule and the file too.
TEST_F(ScheduleFileTest, LookupsSeeTheSavedScheduleOnly)
{
    league({{1, 1}, {2, 1}, {3, 1}});
    open(ScheduleImage().game(0, 0, 1, 2));
    ASSERT_EQ(schedule().loadFantasySchedule(), 0);

    ScheduleFantWeek week;
    schedule().fantasyWeek(0, week);
    week.setAway(0, 3);
    schedule().setFantasyWeek(0, week);
    EXPECT_EQ(opponents(1, 0), std::vector<int>{2}) << "an edit is not the schedule until it is saved";
    EXPECT_EQ(schedule().storedFantasyWeek(0, week), 0);
    EXPECT_EQ(gamesOf(week), (Games{{1, 2}}));

    ASSERT_EQ(schedule().save(), 0);
    EXPECT_EQ(opponents(1, 0), std::vector<int>{3});
    // Once saved, slot 0 holds (1, 3), so franchise 2 has no game in week 0.
    EXPECT_EQ(opponents(2, 0), std::vector<int>{});

    // An abandoned edit is thrown away by reading the schedule again.
    schedule().clear();
    EXPECT_EQ(opponents(1, 0), std::vector<int>{3});
    ASSERT_EQ(schedule().loadFantasySchedule(), 0);
    ASSERT_EQ(schedule().save(), 0);
    // Loading again after clear() and saving writes back the saved (1, 3) unchanged.
    EXPECT_EQ(savedGames(0), (Games{{1, 3}}));

    ASSERT_EQ(schedule().reset(), 0);
    EXPECT_FALSE(schedule().hasGames());
    EXPECT_EQ(opponents(1, 0), std::vector<int>{});
    EXPECT_EQ(franchise(1).text(2014), "NA");
    // After reset() the file's week 0 is empty as well.
    EXPECT_EQ(savedGames(0), Games{});

    // Reopening reads what was saved.
    ASSERT_EQ(schedule().loadFantasySchedule(), 0);
    // Week 0 is empty after the reset, so week 3 gets just (2, 1), and reopening the season reads
    // it from the file.
    schedule().fantasyWeek(0, week);
    week.setHome(0, 2);
    week.setAway(0, 1);
    schedule().setFantasyWeek(3, week);
    ASSERT_EQ(schedule().save(), 0);
    ASSERT_EQ(schedule().openForSeason(kYear), 0);
    EXPECT_EQ(opponents(1, 3), std::vector<int>{2});
}

// --- Normalizing ------------------------------------------------------------

using ScheduleNormalizeTest = ScheduleTest;

// Rules the cases show: an id of 0 or less is empty, an id naming no franchise becomes a BYE, a
// side left empty beside a franchise becomes a BYE, a BYE at home swaps to away, a slot with no
// franchise is dropped, and later games move up. In the worked example (0,7) becomes (7,BYE),
// (BYE,BYE) is dropped and (5,0) becomes (5,BYE); only 5, 7, 8 and 9 are franchises, so 4, 6 and
// 40000 count as unknown.
TEST_F(ScheduleNormalizeTest, EmptySidesBecomeByesAndGamesMoveUp)
{
    league({{5, 1}, {7, 1}, {8, 1}, {9, 1}});
    const struct {
        const char* what;
        Games before;
        Games after;
    } cases[] = {
        {"the worked example", {{0, 7}, {kBye, kBye}, {5, 0}}, {{7, kBye}, {5, kBye}}},
        {"a BYE plays away", {{kBye, 5}}, {{5, kBye}}},
        {"a BYE alone disappears", {{kBye, 0}, {0, kBye}, {8, 9}}, {{8, 9}}},
        {"negative entries are empty", {{-2, 5}, {7, -1}, {-1, -1}}, {{5, kBye}, {7, kBye}}},
        {"unknown ids are BYEs", {{4, 5}, {7, 40000}, {6, 0}, {9, 8}}, {{5, kBye}, {7, kBye}, {9, 8}}},
        {"a franchise may meet itself", {{5, 5}}, {{5, 5}}},
        {"gaps close", {{0, 0}, {0, 0}, {9, 5}, {0, 0}, {7, 8}}, {{9, 5}, {7, 8}}},
    };
    open(ScheduleImage());
    ASSERT_EQ(schedule().loadFantasySchedule(), 0);
    // Each case runs twice: on a loose block, and through the area at week 6 with the week-number
    // overload.
    for (const auto& c : cases) {
        ScheduleFantWeek block{};
        for (int slot = 0; slot < int(c.before.size()); ++slot) {
            block.setHome(slot, c.before[std::size_t(slot)].first);
            block.setAway(slot, c.before[std::size_t(slot)].second);
        }
        ScheduleFantWeek inArea = block;
        schedule().normalizeWeek(block);
        EXPECT_EQ(gamesOf(block), c.after) << c.what;

        ASSERT_EQ(schedule().setFantasyWeek(6, inArea), 0);
        ASSERT_EQ(schedule().normalizeWeek(6), 0);
        schedule().fantasyWeek(6, inArea);
        EXPECT_EQ(gamesOf(inArea), c.after) << c.what << " (record area)";
    }
    // Week 20 is out of range for the week-number overload.
    EXPECT_EQ(schedule().normalizeWeek(20), 1);
}

// A game in the last slot, 511, is found and moved to slot 0 after its BYE is turned away.
TEST_F(ScheduleNormalizeTest, LastSlotMovesToTheTop)
{
    league({{5, 1}});
    open(ScheduleImage());
    ScheduleFantWeek block{};
    block.setHome(511, kBye);
    block.setAway(511, 5);
    schedule().normalizeWeek(block);
    EXPECT_EQ(gamesOf(block), (Games{{5, kBye}}));
}

// --- Lookups ----------------------------------------------------------------

using ScheduleLookupTest = ScheduleTest;

// Opponents come in slot order whether the franchise is home or away; a BYE and the unknown 77 are
// returned as they stand, the empty slot 3 is skipped, and meeting 4 twice gives 4 twice.
TEST_F(ScheduleLookupTest, OpponentsComeInSlotOrderFromEitherSide)
{
    ScheduleImage image;
    image.games(3, {{4, 1}, {2, 3}, {1, kBye}, {0, 0}, {77, 1}, {1, 4}});
    image.game(3, 511, 5, 1);
    image.game(19, 0, 1, 6);
    image.game(0, 0, 8, 9); // keeps the schedule from being empty
    open(image);

    EXPECT_EQ(opponents(1, 3), (std::vector<int>{4, kBye, 77, 4, 5}))
        << "BYE and unknown ids come back as they are; every game counts";
    EXPECT_EQ(opponents(3, 3), std::vector<int>{2});
    EXPECT_EQ(opponents(9, 3), std::vector<int>{});
    EXPECT_EQ(opponents(1, 19), std::vector<int>{6}) << "weeks past the NFL season are still looked up";
    EXPECT_EQ(schedule().opponents(1, 3), (std::vector<int>{4, kBye, 77, 4, 5}));

    EXPECT_EQ(schedule().firstOpponent(1, 3), 4);
    // Starting another lookup drops the first one's place; franchise 2's only game is slot 1, so
    // the cursor is then spent.
    EXPECT_EQ(schedule().firstOpponent(2, 3), 3) << "first starts over";
    EXPECT_EQ(schedule().nextOpponent(), -1);
    EXPECT_EQ(schedule().nextOpponent(), -1) << "and stays over";

    // Weeks -1, 20 and 256 fall outside 0 to 19 and give no opponent.
    for (int week : {-1, 20, 256})
        EXPECT_EQ(schedule().firstOpponent(1, week), -1) << week;
    EXPECT_EQ(schedule().firstOpponent(0, 3), -1) << "empty slots are nobody's games";
    EXPECT_EQ(schedule().firstOpponent(kBye, 3), -1);
}

// hasGames reads the away entry of slot 0 in each week the NFL table gives the year set on m_pro:
// 17 weeks for 1998, 18 for 1994 and none for 2027. When it is false, firstOpponent returns -1
// even for the game in week 5.
TEST_F(ScheduleLookupTest, HasGamesLooksAtTheFirstAwayEntryOfTheSeasonsWeeks)
{
    const struct {
        const char* what;
        int nflYear;
        int week;
        Game firstGame;
        bool hasGames;
    } cases[] = {
        {"a game in week 1", 1998, 0, {1, 2}, true},
        {"a game in the last NFL week", 1998, 16, {1, kBye}, true},
        {"a home entry alone", 1998, 3, {1, 0}, false},
        {"an away entry alone", 1998, 3, {0, 2}, true},
        {"a game after the NFL season", 1998, 17, {1, 2}, false},
        {"the same week in an 18-week season", 1994, 17, {1, 2}, true},
        {"a season the NFL table does not know", 2027, 0, {1, 2}, false},
    };
    for (const auto& c : cases) {
        // Set before open() so the year decides which weeks the opened schedule checks.
        m_pro->setYear(c.nflYear);
        ScheduleImage image;
        image.game(c.week, 0, c.firstGame.first, c.firstGame.second).game(c.week, 1, 3, 4);
        image.game(5, 1, 3, 4); // only slot 0 is looked at
        open(image);
        EXPECT_EQ(schedule().hasGames(), c.hasGames) << c.what;
        EXPECT_EQ(schedule().firstOpponent(3, 5) != -1, c.hasGames) << c.what << ": no games, no opponents";
    }
}

// --- Generator --------------------------------------------------------------

using ScheduleGeneratorTest = ScheduleTest;

// Four franchises rotate through three rounds, so week 4 repeats week 1 and week 17 equals week 2
// (16 % 3 = 1); weeks 18 to 20 stay empty and the old games in week 6 are replaced. Franchise 60's
// division 5 is not in the division file, so it gets no games.
TEST_F(ScheduleGeneratorTest, FourFranchisesPlayEachOtherInTurn)
{
    // a, b, c, d in the order the franchise query gives them: file order, not id order.
    const int a = 40, b = 10, c = 30, d = 20;
    league({{a, 2}, {b, 2}, {c, 2}, {d, 2}, {60, 5}}, {2});
    open(ScheduleImage().games(5, {{1, 2}, {3, 4}}));

    // A stale value shows that a clean run empties the note.
    std::string note = "stale";
    ASSERT_EQ(schedule().generateSchedule(note), 0);
    EXPECT_EQ(note, "");
    const Games rounds[3] = {{{a, b}, {c, d}}, {{a, c}, {b, d}}, {{a, d}, {b, c}}};
    for (int week = 0; week < 17; ++week)
        EXPECT_EQ(savedGames(week), rounds[week % 3]) << "week " << week + 1;
    for (int week = 17; week < 20; ++week)
        EXPECT_EQ(savedGames(week), Games{}) << "week " << week + 1 << " is past the NFL season";
    EXPECT_EQ(opponents(c, 7), std::vector<int>{a}) << "lookups see the generated schedule";
}

// An odd division gets the placeholder as a sixth member; whoever draws it is stored against a
// BYE, and the rounds repeat every five weeks.
TEST_F(ScheduleGeneratorTest, OddDivisionGivesTheSpareFranchiseABye)
{
    const int a = 1, b = 2, c = 3, d = 4, e = 5;
    league({{a, 1}, {b, 1}, {c, 1}, {d, 1}, {e, 1}}, {1});
    open(ScheduleImage());
    std::string note;
    ASSERT_EQ(schedule().generateSchedule(note), 0);

    // Week 2 shows the search backing out of (b, d) and passing over (b, e)
    // before it settles on the placeholder.
    const Games rounds[5] = {
        {{a, b}, {c, d}, {e, kBye}}, {{a, c}, {b, kBye}, {d, e}}, {{a, d}, {b, e}, {c, kBye}},
        {{a, e}, {b, c}, {d, kBye}}, {{a, kBye}, {b, d}, {c, e}},
    };
    for (int week = 0; week < 17; ++week)
        EXPECT_EQ(savedGames(week), rounds[week % 5]) << "week " << week + 1;
}

// Ten franchises give a nine-week cycle, so week 10 repeats week 1.
TEST_F(ScheduleGeneratorTest, SearchReachesBackForPairsListedTheOtherWayRound)
{
    std::vector<Franchise> franchises;
    for (int id = 1; id <= 10; ++id)
        franchises.push_back({id, 1});
    league(franchises, {1});
    open(ScheduleImage());
    std::string note;
    ASSERT_EQ(schedule().generateSchedule(note), 0);

    // Each slot searches only the pairs after the one placed before it, so
    // (9, 4) and (6, 4) are placed where (4, 9) and (4, 6) can no longer be.
    const Games rounds[9] = {
        {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}}, {{1, 3}, {2, 4}, {5, 7}, {6, 10}, {8, 9}},
        {{1, 4}, {2, 3}, {5, 8}, {6, 9}, {7, 10}}, {{1, 5}, {2, 6}, {3, 7}, {8, 10}, {9, 4}},
        {{1, 6}, {2, 5}, {3, 8}, {4, 10}, {7, 9}}, {{1, 7}, {2, 8}, {3, 9}, {5, 10}, {6, 4}},
        {{1, 8}, {2, 9}, {3, 10}, {4, 5}, {6, 7}}, {{1, 9}, {2, 10}, {3, 5}, {4, 7}, {6, 8}},
        {{1, 10}, {2, 7}, {3, 6}, {4, 8}, {5, 9}},
    };
    for (int week = 0; week < 17; ++week)
        EXPECT_EQ(savedGames(week), rounds[week % 9]) << "week " << week + 1;
}

// Three playoff weeks leave 17 − 3 = 14 weeks to fill; the last of them, index 13, is round 13 % 3
// = 1, namely (1,3), (2,4).
TEST_F(ScheduleGeneratorTest, PlayoffWeeksStayEmpty)
{
    league({{1, 1}, {2, 1}, {3, 1}, {4, 1}}, {1});
    open(ScheduleImage());
    m_prefs->setNumber(Preferences::kPlayoffWeeks, 3);
    std::string note;
    ASSERT_EQ(schedule().generateSchedule(note), 0);
    EXPECT_EQ(savedGames(13), (Games{{1, 3}, {2, 4}}));
    for (int week = 14; week < 20; ++week)
        EXPECT_EQ(savedGames(week), Games{}) << "week " << week + 1;
}

// Each week lists division 3's games before division 7's; the three steps are the two divisions
// and the pass over franchises without a division.
TEST_F(ScheduleGeneratorTest, DivisionsFillEachWeekInDivisionIdOrder)
{
    // Division 7 is stored first, but division 3 comes first by id.
    league({{1, 7}, {2, 7}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {8, 7}, {9, 7}}, {7, 3});
    open(ScheduleImage());
    std::string note;
    ASSERT_EQ(schedule().generateSchedule(note), 0);
    EXPECT_EQ(schedule().generationSteps(), 3);
    EXPECT_EQ(savedGames(0), (Games{{3, 4}, {5, 6}, {1, 2}, {8, 9}}));
    EXPECT_EQ(savedGames(1), (Games{{3, 5}, {4, 6}, {1, 8}, {2, 9}}));
    EXPECT_EQ(savedGames(5), (Games{{3, 6}, {4, 5}, {1, 9}, {2, 8}}));
}

// Seventeen franchises have no division, one more than the generator takes, so they get no games
// and the note says why; division 4 still plays (16 % 3 = 1 gives week 17's (1,3), (2,4)).
TEST_F(ScheduleGeneratorTest, TooManyFranchisesWithoutDivisionAreLeftOutWithANote)
{
    std::vector<Franchise> franchises = {{1, 4}, {2, 4}, {3, 4}, {4, 4}};
    // Odd ids get -32767 and even ids -1, both counted as no division.
    for (int id = 100; id < 117; ++id)
        franchises.push_back({id, id % 2 ? -32767 : -1});
    league(franchises, {4});
    open(ScheduleImage());

    int steps = 0;
    std::string note;
    // The callback runs once for each step, and generationSteps already gives their number.
    ASSERT_EQ(schedule().generateSchedule(note, [&] { ++steps; }), 0);
    EXPECT_EQ(note, "NOTE: This generator will only create schedules for for divisions that have 16 or less "
                    "teams. There are currently 17 teams unassigned to any division.");
    EXPECT_EQ(steps, 2) << "one step per division and one for the rest";
    EXPECT_EQ(schedule().generationSteps(), steps) << "the bar is sized before the steps come";
    for (int week = 0; week < 17; ++week)
        EXPECT_EQ(savedGames(week).size(), 2u) << "week " << week + 1;
    EXPECT_EQ(savedGames(16), (Games{{1, 3}, {2, 4}}));
}

// Franchises 1, 2 and 3 play as one group with no placeholder, so one of them sits out each week;
// 4 names a missing division and gets nothing; 5 is alone in division 9 and meets the placeholder,
// which comes first in each week.
TEST_F(ScheduleGeneratorTest, FranchisesWithoutDivisionPlayAsOneGroupWithoutByes)
{
    // -32767 is "no division"; -1 is what a cleared record holds, and is
    // taken the same way. A division id that names no division is neither.
    league({{1, -1}, {2, -32767}, {3, -32767}, {4, 12}, {5, 9}}, {9});
    open(ScheduleImage());
    std::string note;
    ASSERT_EQ(schedule().generateSchedule(note), 0);
    EXPECT_EQ(note, "");
    // No placeholder for an odd group: one of the three sits each week out.
    const Games rounds[2] = {{{5, kBye}, {2, 3}}, {{5, kBye}, {2, 1}}};
    for (int week = 0; week < 17; ++week)
        EXPECT_EQ(savedGames(week), rounds[week % 2]) << "week " << week + 1;
}

// Seventeen members plus the placeholder make 18, over the 16 a division may have, so division 1
// is skipped with no note while division 2 is still scheduled and week 1's old game is gone.
TEST_F(ScheduleGeneratorTest, OversizedDivisionIsSkippedQuietly)
{
    std::vector<Franchise> franchises;
    for (int id = 1; id <= 16; ++id)
        franchises.push_back({id, 1});
    franchises.push_back({17, 1}); // 17 and the placeholder
    franchises.push_back({30, 2});
    franchises.push_back({31, 2});
    league(franchises, {1, 2});
    open(ScheduleImage().game(0, 0, 1, 2));
    std::string note;
    ASSERT_EQ(schedule().generateSchedule(note), 0);
    EXPECT_EQ(note, "");
    EXPECT_EQ(savedGames(0), (Games{{30, 31}})) << "the old schedule is gone";
}

// Sixteen franchises need fifteen weeks to meet each other once; week 16 starts the cycle again
// and week 17 repeats week 2.
TEST_F(ScheduleGeneratorTest, SixteenFranchisesFillSixteenWeeks)
{
    std::vector<Franchise> franchises;
    std::vector<int> ids;
    for (int id = 1; id <= 16; ++id) {
        franchises.push_back({id, 1});
        ids.push_back(id);
    }
    league(franchises, {1});
    open(ScheduleImage());
    std::string note;
    ASSERT_EQ(schedule().generateSchedule(note), 0);

    // Every franchise plays once a week and meets each other franchise once
    // in the first fifteen weeks; week 16 starts over, week 17 follows week 2.
    std::vector<std::vector<int>> met(17, std::vector<int>(17, 0));
    // met is indexed by the lower then the higher id, so each pair is counted once whichever side
    // was home.
    for (int week = 0; week < 15; ++week) {
        const Games games = savedGames(week);
        ASSERT_EQ(games.size(), 8u) << "week " << week + 1;
        std::vector<int> plays(17, 0);
        for (const auto& [home, away] : games) {
            ++plays[std::size_t(home)];
            ++plays[std::size_t(away)];
            ++met[std::size_t(std::min(home, away))][std::size_t(std::max(home, away))];
        }
        for (int id : ids)
            EXPECT_EQ(plays[std::size_t(id)], 1) << "franchise " << id << " in week " << week + 1;
    }
    for (int x = 1; x <= 16; ++x)
        for (int y = x + 1; y <= 16; ++y)
            EXPECT_EQ(met[std::size_t(x)][std::size_t(y)], 1) << x << " and " << y;
    EXPECT_EQ(savedGames(15), savedGames(0));
    EXPECT_EQ(savedGames(16), savedGames(1));
}

// generateGroup works on the area as it stands: a group that cannot fill every week returns 1 and
// changes nothing, one that fits is added after the existing games, and the week is normalized,
// turning (BYE, 3) into (3, BYE).
TEST_F(ScheduleGeneratorTest, GroupThatCannotBeCompletedIsLeftAsItStands)
{
    league({{1, 1}, {2, 1}, {3, 1}, {4, 1}});
    open(ScheduleImage());
    ASSERT_EQ(schedule().loadFantasySchedule(), 0);
    ScheduleFantWeek week{};
    week.setHome(0, 1);
    week.setAway(0, 2);
    week.setHome(1, kBye); // not normalized; a finished group would fix it
    week.setAway(1, 3);
    schedule().setFantasyWeek(0, week);

    // 1 already plays in week 1, so the placeholder's first week cannot be
    // filled, and the group fails.
    EXPECT_EQ(schedule().generateGroup({1, Schedule::kPlaceholder}), 1);
    schedule().fantasyWeek(0, week);
    EXPECT_EQ(gamesOf(week), (Games{{1, 2}, {kBye, 3}}));

    std::vector<int> seventeen(17);
    for (int i = 0; i < 17; ++i)
        seventeen[std::size_t(i)] = 100 + i;
    // Seventeen members are over the limit, so the group is refused and week 1 stays unchanged.
    EXPECT_EQ(schedule().generateGroup(seventeen), 1);
    schedule().fantasyWeek(0, week);
    EXPECT_EQ(gamesOf(week), (Games{{1, 2}, {kBye, 3}}));

    // A group that fits is added after the games already there.
    EXPECT_EQ(schedule().generateGroup({4, Schedule::kPlaceholder}), 0);
    schedule().fantasyWeek(0, week);
    EXPECT_EQ(gamesOf(week), (Games{{1, 2}, {3, kBye}, {4, kBye}}));
}

// --- What the weeks hold -----------------------------------------------------

TEST_F(ScheduleGeneratorTest, TheWeeksAreCountedAsTheFileHoldsThem)
{
    // Five in a division: two games and a bye; the playoff weeks nothing.
    league({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}, {1});
    // Five franchises play two games with one BYE in each of the 17 − 3 = 14 weeks before the
    // three playoff weeks.
    open(ScheduleImage());
    m_prefs->setNumber(Preferences::kPlayoffWeeks, 3);
    std::string note;
    ASSERT_EQ(schedule().generateSchedule(note), 0);
    EXPECT_EQ(scheduleSummary(scheduledWeeks(schedule())),
              "Weeks 1-14: 2 games and 1 bye\nWeeks 15-17: no games");

    // A file from elsewhere is counted as the schedule editor shows it: a
    // BYE at home, an id that names no franchise and the leftover of an
    // unfinished week each leave a franchise with a BYE. A game past the
    // season's weeks is not counted.
    open(ScheduleImage()
             .games(0, {{1, 2}, {kBye, 3}, {4, 99}, {-2, 5}})
             .games(1, {{1, 2}, {3, 4}})
             .games(17, {{1, 2}}));
    // Week 1 counts one game and three byes: (1,2) is the game, while the BYE at home, the unknown
    // 99 and the negative -2 each leave a franchise with a BYE. Week 2 has two games, and week 18
    // lies past the 17 counted.
    const std::vector<WeekGames> weeks = scheduledWeeks(schedule());
    ASSERT_EQ(weeks.size(), 17u);
    EXPECT_EQ(weeks[0], (WeekGames{1, 3}));
    EXPECT_EQ(weeks[1], (WeekGames{2, 0}));
    EXPECT_EQ(weeks[2], (WeekGames{0, 0}));

    // Nothing to read, nothing to say.
    open(ScheduleImage(kRecord, {0}));
    EXPECT_TRUE(scheduledWeeks(schedule()).empty());
}

// --- Results of a franchise -------------------------------------------------

using ScheduleResultsTest = ScheduleTest;

// Games against BYEs and unknown ids need no points: the missing side scores
// -9999 against the franchise's 0.
TEST_F(ScheduleResultsTest, ByeIsAWinOnlyWhenTheLeagueSaysSo)
{
    // No franchise has points, so every game between franchises is a tie. With BYE wins on: week
    // 1's BYE is a win, week 2's game a tie, week 3 adds a BYE win and a win over 66, who scores
    // -9999, then week 4 a tie, ending 3-0-2. With BYE wins off the BYE counts as nothing, not a
    // tie, yet the win over 66 stays. Weeks 20 and -1 give 0-0-0.
    league({{1, 1}, {2, 1}});
    ScheduleImage image;
    image.games(0, {{1, kBye}}).games(1, {{2, 1}}).games(2, {{1, kBye}, {66, 1}}).games(3, {{2, 1}});
    open(image);
    playWeeks(4);
    const struct {
        int byeWins;
        int week;
        const char* record;
    } cases[] = {
        {1, 0, "1-0-0"}, {1, 1, "1-0-1"}, {1, 2, "3-0-1"},   {1, 3, "3-0-2"},  {1, 256, "3-0-2"},
        {0, 0, "0-0-0"}, {0, 2, "1-0-1"}, {0, 256, "1-0-2"}, {1, 20, "0-0-0"}, {1, -1, "0-0-0"},
    };
    for (const auto& c : cases) {
        m_prefs->setNumber(Preferences::kByeIsVictory, c.byeWins);
        EXPECT_EQ(record(1, c.week), c.record) << "BYE wins " << c.byeWins << ", through week " << c.week;
    }
}

// Only weeks 1 and 2 are played; each has a tie and a BYE win, so report week 0 shows 1-0-1, and
// any later report week, even 19 or 256, shows the two played weeks, 2-0-2.
TEST_F(ScheduleResultsTest, WinLossTextFollowsTheReportWeek)
{
    league({{1, 1}, {2, 1}});
    ScheduleImage image;
    for (int week = 0; week < 4; ++week)
        image.games(week, {{2, 1}, {1, week < 3 ? kBye : 2}});
    open(image);
    playWeeks(2);
    const struct {
        int reportWeek;
        const char* text;
    } cases[] = {{0, "1-0-1"}, {1, "2-0-2"}, {3, "2-0-2"}, {256, "2-0-2"}, {19, "2-0-2"}};
    for (const auto& c : cases) {
        m_prefs->setNumber(Preferences::kReportWeek, c.reportWeek);
        EXPECT_EQ(franchise(1).text(2014), c.text) << "report week " << c.reportWeek;
    }
}

// Points come from the franchises' bonus points, which are part of their
// active totals (2025); player points are not needed here.
TEST_F(ScheduleResultsTest, PointsDecideEachGame)
{
    // Traced: week 1, 10 beats 4; week 2, 3 ties 3; week 3, 5 loses to 9 and 5 ties franchise 3's
    // 5; week 4, 8 beats 1 and 2; week 6, -4 beats -5, giving 4-1-2. Week 5 has no games, and week
    // 10 lies past the six played.
    league({{1, 1, {{0, 10}, {1, 3}, {2, 5}, {3, 8}, {5, -4}}},
            {2, 1, {{0, 4}, {1, 3}, {2, 9}, {3, 1}, {5, -5}}},
            {3, 1, {{2, 5}, {3, 2}}}});
    ScheduleImage image;
    image.games(0, {{1, 2}}).games(1, {{2, 1}}).games(2, {{1, 2}, {3, 1}}).games(3, {{1, 2}, {1, 3}});
    image.games(5, {{2, 1}}).games(9, {{1, 2}});
    open(image);
    playWeeks(6);
    ASSERT_EQ(franchise(1).weekPoints(2025, 0), 10) << "bonus points are part of the active total";

    const struct {
        int id;
        int week;
        const char* record;
    } cases[] = {
        {1, 0, "1-0-0"},
        {2, 0, "0-1-0"},
        {1, 1, "1-0-1"},
        {1, 2, "1-1-2"},
        {3, 2, "0-0-1"},
        {1, 3, "3-1-2"},
        {3, 3, "0-1-1"},
        {1, 5, "4-1-2"},
        {2, 5, "1-3-1"},
        {1, 256, "4-1-2"},
        // Week 10 has a game but no statistics: not played, so no tie.
        {1, 9, "4-1-2"},
        {2, 9, "1-3-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(record(c.id, c.week), c.record) << "franchise " << c.id << " through week " << c.week;
}

// Weeks 1 and 3 are played, week 2 between them is not (its statistics
// never came in), nor is week 4. Points are bonuses; franchise 3's bonus
// typed in for week 2 would win its game there if an unplayed week counted.
TEST_F(ScheduleResultsTest, AWeekNotPlayedCountsInNoRecord)
{
    // Only weeks 1 and 3 have statistics. Franchise 2 loses 4 to 10 in week 1 and ties 6 to 6 in
    // week 3; franchise 3 wins its two BYEs in those weeks, while its BYE in week 4 counts for
    // nothing.
    league({{1, 1, {{0, 10}, {2, 6}}}, {2, 1, {{0, 4}, {2, 6}}}, {3, 1, {{1, 7}, {3, 9}}}});
    ScheduleImage image;
    image.games(0, {{1, 2}, {3, kBye}}).games(1, {{1, 3}, {2, kBye}});
    image.games(2, {{2, 1}, {3, kBye}}).games(3, {{1, 2}, {3, kBye}});
    open(image);
    m_state->setWeekHasStats(0, 1);
    m_state->setWeekHasStats(2, 1);
    m_prefs->setNumber(Preferences::kByeIsVictory, 1);

    const struct {
        int id;
        int week;
        const char* record;
    } cases[] = {
        {1, 0, "1-0-0"},
        {1, 1, "1-0-0"},
        {1, 2, "1-0-1"},
        {1, 3, "1-0-1"},
        {1, 256, "1-0-1"},
        // A BYE in a week not played wins nothing.
        {2, 1, "0-1-0"},
        {2, 2, "0-1-1"},
        {2, 256, "0-1-1"},
        {3, 1, "1-0-0"},
        {3, 2, "2-0-0"},
        {3, 3, "2-0-0"},
        {3, 256, "2-0-0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(record(c.id, c.week), c.record) << "franchise " << c.id << " through week " << c.week;

    // Report week 1 is an unplayed week, so franchise 1 shows only its week 1 win.
    m_prefs->setNumber(Preferences::kReportWeek, 1);
    EXPECT_EQ(franchise(1).text(2014), "1-0-0") << "the week box on week 2 before its statistics";
    m_prefs->setNumber(Preferences::kReportWeek, 3);
    EXPECT_EQ(franchise(3).text(2014), "2-0-0");

    // Nobody scored in the unplayed weeks, the bonus typed in ahead included.
    Team& three = franchise(3);
    EXPECT_EQ(three.value(2021, 1), 7) << "the bonus stays as typed";
    EXPECT_EQ(three.countedBonus(1), 0);
    EXPECT_EQ(three.weekPoints(2025, 1), 0);
    EXPECT_EQ(franchise(1).weekPoints(2023, 1), 0);
    EXPECT_EQ(franchise(1).weekPoints(2024, 0), 4 + 6);
    EXPECT_EQ(three.value(2022, 256), 0);
    EXPECT_EQ(franchise(2).value(2022, 256), 4 + 6);
    EXPECT_EQ(franchise(2).countedBonus(256), 4 + 6);
}

// Franchise 1 meets 2 (4 points) and 3 (2 points) in week 1 and 2 (7) in week 2; the BYE and the
// unknown 55 add nothing. The game in week 7 is not played, so franchise 2's 100 there is not
// counted.
TEST_F(ScheduleResultsTest, PointsByOpponentAddEveryRealOpponent)
{
    league({{1, 1, {{0, 10}, {1, 20}}}, {2, 1, {{0, 4}, {1, 7}, {6, 100}}}, {3, 1, {{0, 2}, {1, 30}}}});
    ScheduleImage image;
    image.games(0, {{1, 2}, {3, 1}, {1, kBye}, {55, 1}}).games(1, {{2, 1}}).games(6, {{1, 2}});
    open(image);
    playWeeks(2);
    Team& one = franchise(1);
    EXPECT_EQ(one.weekPoints(2023, 0), 4 + 2) << "BYE and unknown ids add nothing";
    EXPECT_EQ(one.weekPoints(2023, 1), 7);
    EXPECT_EQ(one.weekPoints(2023, 256), 4 + 2 + 7) << "the season is the played weeks";
    EXPECT_EQ(one.weekPoints(2024, 0), 4 + 2 + 7);
    EXPECT_EQ(one.weekPoints(2024, 6), 4 + 2 + 7) << "2024 is the season whatever the week";
    EXPECT_EQ(franchise(2).weekPoints(2023, 0), 10);
    EXPECT_EQ(franchise(3).weekPoints(2023, 1), 0);
    // Week 20 is out of range and gives 0.
    EXPECT_EQ(one.weekPoints(2023, 20), 0);
}

} // namespace
