/*
 * Checks Player and PlayerFile against record images built field by field. RecordBytes writes the
 * 1314-byte layout, writePlayerFile places records at their slots, and the fixture opens the
 * season so that each Player is built from the record the file stands on. Tests walk the file with
 * next() to give each case its own record, and read or change figures by numeric code and week. A
 * week's statistics count only once SeasonState flags that week, and points come from the
 * ScoringSystem. The last group checks PlayerInfo::parseCombo, which splits the bracketed
 * team-and-position texts back into codes and a name.
 */
#include "TestSupport.h"

#include "records/Bytes.h"
#include "records/DBFile.h"
#include "league/Player.h"
#include "league/PlayerFile.h"
#include "league/Pro.h"
#include "scoring/ScoringSystem.h"
#include "records/SeasonState.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The layout is a 30-byte name, team and position bytes and a 2-byte id, then twenty 64-byte
// weeks: 34 + 20 × 64 = 1314.
constexpr int kRecordSize = 1314;
constexpr int kBlocksAt = 34;
constexpr int kBlockSize = 64;

// A player record written from the layout: 30-byte name, team and position
// bytes, 16-bit id, twenty 64-byte weeks.
class RecordBytes {
public:
    // Starts as 1314 zero bytes. Each setter overwrites only its own field and returns the builder
    // for chaining.
    RecordBytes() : m_bytes(kRecordSize, 0) {}

    // Raw name bytes; the caller decides whether a terminator follows.
    RecordBytes& name(const std::string& raw)
    {
        // Copies at most 30 bytes, so a 30-byte name leaves no terminator; the foreign-record test
        // relies on that.
        std::memcpy(m_bytes.data(), raw.data(), std::min<std::size_t>(raw.size(), 30));
        return *this;
    }
    RecordBytes& team(int team)
    {
        // Stored as one byte: -1 becomes 0xFF and -128 becomes 0x80, and the reader gives them
        // back as -1 and -128.
        m_bytes[30] = std::uint8_t(team);
        return *this;
    }
    RecordBytes& position(int position)
    {
        m_bytes[31] = std::uint8_t(position);
        return *this;
    }
    RecordBytes& id(int id)
    {
        bytes::putI16(m_bytes.data() + 32, std::int16_t(id));
        return *this;
    }
    RecordBytes& byteAt(int week, int offset, int value)
    {
        // Offsets count from the start of the given week's block. For example, week 19 offset 63
        // is the record's last byte, 34 + 19 × 64 + 63 = 1313.
        m_bytes[std::size_t(kBlocksAt + week * kBlockSize + offset)] = std::uint8_t(value);
        return *this;
    }
    RecordBytes& wordAt(int week, int offset, int value)
    {
        // The word is little-endian, as the load test shows: 300 = 0x012C puts 0x2C at the offset
        // and 0x01 after it.
        bytes::putI16(m_bytes.data() + kBlocksAt + week * kBlockSize + offset, std::int16_t(value));
        return *this;
    }
    const Bytes& bytes() const { return m_bytes; }

private:
    Bytes m_bytes;
};

std::size_t slotOffset(int slot)
{
    // Slot n starts DBFile::kHeaderSize + n × 1314 bytes into the file.
    return std::size_t(DBFile::kHeaderSize) + std::size_t(slot) * kRecordSize;
}

Bytes slotOnDisk(const Bytes& file, int slot)
{
    const std::size_t at = slotOffset(slot);
    // A file too short for the slot yields an empty vector, which then differs from any expected
    // record.
    if (file.size() < at + kRecordSize)
        return {};
    return Bytes(file.begin() + std::ptrdiff_t(at), file.begin() + std::ptrdiff_t(at + kRecordSize));
}

// Names the first differing offset; a dump of two 1314-byte records says nothing.
::testing::AssertionResult sameBytes(const Bytes& actual, const Bytes& expected)
{
    // std::mismatch given both ends stops at the shorter input, so two inputs of different lengths
    // with equal bytes still fail below, on size.
    const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    if (a == actual.end() && e == expected.end())
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    failure << "sizes " << actual.size() << " and " << expected.size();
    // A differing offset exists only when both sides still have bytes left; otherwise the sizes
    // alone explain the failure.
    if (a != actual.end() && e != expected.end())
        failure << ", first difference at offset " << (a - actual.begin()) << ": " << int(*a)
                << " instead of " << int(*e);
    return failure;
}

// A player file as the season's data installs it.
void writePlayerFile(const std::string& path, int year,
                     const std::vector<std::pair<int, RecordBytes>>& records)
{
    std::vector<int> used;
    int slotsOnDisk = 0;
    for (const auto& [slot, record] : records) {
        used.push_back(slot);
        slotsOnDisk = std::max(slotsOnDisk, slot + 1);
    }
    // Builds the header with the used slots marked, then copies each record to its slot's offset.
    Bytes image = recordFileImage(year, kRecordSize, used, slotsOnDisk);
    for (const auto& [slot, record] : records)
        std::copy(record.bytes().begin(), record.bytes().end(),
                  image.begin() + std::ptrdiff_t(slotOffset(slot)));
    writeFileBytes(path, image);
}

RecordBytes dallasQuarterback()
{
    // Name Smith with its terminator, team 5 (which reads as Dal), position 0 (QB) and id 1234.
    // Many tests start from this record.
    return RecordBytes().name(std::string("Smith\0", 6)).team(5).position(0).id(1234);
}

class PlayerFixture : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        // The fixture's Pro is set to 1998, the season every install opens.
        pro.setYear(1998);
    }
    void TearDown() override
    {
        // Closes the file before the temporary folder is removed.
        file.file().close();
        TempDirTest::TearDown();
    }

    // Writes the 1998 player file and opens it; the file stands on its first player.
    void install(const std::vector<std::pair<int, RecordBytes>>& records)
    {
        writePlayerFile("PLYR_98.DB", 1998, records);
        ASSERT_EQ(file.openForSeason(1998), 0);
    }

    void flagWeeks(std::initializer_list<int> weeks)
    {
        // Values of weeks left unflagged read as 0, so each test flags the weeks it reads.
        for (int week : weeks)
            state.setWeekHasStats(week, 1);
    }

    Pro pro;
    SeasonState state;
    ScoringSystem scoring;
    // Members are constructed in declaration order, so pro, state and scoring already exist when
    // file is built with references to them.
    PlayerFile file{pro, state, scoring};
};

// ---------------------------------------------------------------------------
// The player file

using PlayerFileTest = PlayerFixture;

TEST_F(PlayerFileTest, OpenForSeasonStandsOnTheFirstPlayer)
{
    const RecordBytes third = RecordBytes().name(std::string("Third\0", 6)).id(3);
    writePlayerFile("PLYR_98.DB", 1998, {{3, third}, {7, dallasQuarterback()}});
    ASSERT_EQ(file.openForSeason(1998), 0);
    EXPECT_TRUE(file.file().isOpen());
    // Slots 3 and 7 are used, so the first player is in slot 3, and the record area holds its
    // bytes exactly.
    EXPECT_EQ(file.file().current(), 3);
    EXPECT_TRUE(sameBytes(Bytes(file.record().bytes, file.record().bytes + kRecordSize), third.bytes()));

    // Reopening after a walk starts over.
    ASSERT_EQ(file.file().next(), 0);
    // Reopening puts the walk back on slot 3 after next() moved it to 7.
    ASSERT_EQ(file.openForSeason(1998), 0);
    EXPECT_EQ(file.file().current(), 3);

    // From 2000 on the name counts from 2000.
    writePlayerFile("PLYR_1.DB", 2001, {{0, dallasQuarterback()}});
    ASSERT_EQ(file.openForSeason(2001), 0);
    // Byte 30 is the team byte, 5, of the one record in PLYR_1.DB.
    EXPECT_EQ(file.record().bytes[30], 5);
}

TEST_F(PlayerFileTest, OpenForSeasonFailsWithoutCreatingAFile)
{
    // Unlike the division file, a missing player file is not created; openForSeason returns 1.
    EXPECT_EQ(file.openForSeason(1998), 1);
    EXPECT_FALSE(file.file().isOpen());
    EXPECT_FALSE(std::filesystem::exists("PLYR_98.DB"));

    // A year without season files closes the season that was open.
    install({{0, dallasQuarterback()}});
    EXPECT_EQ(file.openForSeason(1899), 1);
    EXPECT_FALSE(file.file().isOpen());
    // The folder still holds only PLYR_98.DB, so opening 1899 neither created nor moved any file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()),
              1);

    // A record file of another size is not a player file.
    writeFileBytes("PLYR_97.DB", recordFileImage(1997, 1300, {0}, 1));
    // A header naming record size 1300 instead of 1314 is refused, and the file stays closed.
    EXPECT_EQ(file.openForSeason(1997), 1);
    EXPECT_FALSE(file.file().isOpen());
}

TEST_F(PlayerFileTest, ClearRecordAreaZeroesEveryByte)
{
    // Filled with 0xAB first, so any byte the clear missed would show at its own offset.
    std::memset(file.record().bytes, 0xAB, kRecordSize);
    file.clearRecordArea();
    EXPECT_TRUE(
        sameBytes(Bytes(file.record().bytes, file.record().bytes + kRecordSize), Bytes(kRecordSize, 0)));
}

// ---------------------------------------------------------------------------
// Loading, saving and inserting

using PlayerStorageTest = PlayerFixture;

TEST_F(PlayerStorageTest, PlayersAreBuiltFromTheRecordAreaWhileWalking)
{
    const RecordBytes unit = RecordBytes()
                                 .name(std::string("Dallas Defense\0", 15))
                                 .team(5)
                                 .position(15)
                                 .id(10055)
                                 .wordAt(19, 4, -321);
    // The players sit in slots 2 and 5. The first Player reads slot 2, and next() moves on to slot
    // 5.
    install({{2, dallasQuarterback().wordAt(0, 4, 300).byteAt(3, 63, 0x77)}, {5, unit}});

    const Player first(file);
    EXPECT_EQ(first.slot(), 2);
    EXPECT_EQ(first.id(), 1234);
    EXPECT_EQ(first.nflTeam(), 5);
    EXPECT_EQ(first.position(), 0);
    EXPECT_EQ(first.name(), "Smith");
    // Week 0 offset 4 holds 300 as 0x2C then 0x01, and stats() keeps the raw bytes unchanged.
    EXPECT_EQ(first.stats().weeks[0].bytes[4], 0x2C);
    EXPECT_EQ(first.stats().weeks[0].bytes[5], 0x01);
    EXPECT_EQ(first.stats().weeks[3].bytes[63], 0x77);

    ASSERT_EQ(file.file().next(), 0);
    const Player second(file);
    EXPECT_EQ(second.slot(), 5);
    EXPECT_EQ(second.id(), 10055);
    EXPECT_EQ(second.position(), 15);
    EXPECT_EQ(second.name(), "Dallas Defense");
    // The value -321 in week 19, near the end of the record, reads back whole through getI16.
    EXPECT_EQ(bytes::getI16(second.stats().weeks[19].bytes + 4), -321);
}

TEST_F(PlayerStorageTest, APlayerOnAClosedFileBelongsToNoRecord)
{
    // With no open file there is no current record: slot, team and position are -1 and the name is
    // empty. Every storage call returns 1 without changing the slot.
    Player player(file);
    EXPECT_EQ(player.slot(), -1);
    EXPECT_EQ(player.name(), "");
    EXPECT_EQ(player.nflTeam(), -1);
    EXPECT_EQ(player.position(), -1);
    EXPECT_EQ(player.load(), 1);
    EXPECT_EQ(player.save(), 1);
    EXPECT_EQ(player.insert(), 1);
    EXPECT_EQ(player.slot(), -1);
}

TEST_F(PlayerStorageTest, SaveWritesExactlyItsOwnSlot)
{
    const RecordBytes neighbour = RecordBytes().name(std::string("Neighbour\0", 10)).id(1).byteAt(0, 0, 9);
    install({{0, neighbour}, {1, dallasQuarterback()}, {4, neighbour}});
    const Bytes before = readFileBytes("PLYR_98.DB");

    // Moves to slot 1, the quarterback between the two neighbours.
    ASSERT_EQ(file.file().next(), 0);
    Player player(file);
    ASSERT_EQ(player.slot(), 1);
    // Codes used here: 2 is the name and 1 the id, 12 a 16-bit word at week offset 4, 13 the byte
    // at offset 6, and 5 the byte at offset 47, written into week 19.
    player.setText(2, "Emmitt Smith");
    player.setValue(1, 2222, 0);
    player.setValue(12, 300, 2);
    player.setValue(13, 45, 2);
    player.setValue(5, -3, 19);
    // The walk has moved on since; save must still land on the player's slot.
    ASSERT_EQ(file.file().first(), 0);
    ASSERT_EQ(player.save(), 0);

    const Bytes after = readFileBytes("PLYR_98.DB");
    // The file is no larger, its header and both neighbours are unchanged, and only slot 1 is
    // rewritten.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(sameBytes(Bytes(after.begin(), after.begin() + DBFile::kHeaderSize),
                          Bytes(before.begin(), before.begin() + DBFile::kHeaderSize)));
    EXPECT_TRUE(sameBytes(slotOnDisk(after, 0), neighbour.bytes()));
    EXPECT_TRUE(sameBytes(slotOnDisk(after, 4), neighbour.bytes()));
    const RecordBytes expected = RecordBytes()
                                     .name(std::string("Emmitt Smith\0", 13))
                                     .team(5)
                                     .position(0)
                                     .id(2222)
                                     .wordAt(2, 4, 300)
                                     .byteAt(2, 6, 45)
                                     .byteAt(19, 47, -3);
    EXPECT_TRUE(sameBytes(slotOnDisk(after, 1), expected.bytes()));
}

TEST_F(PlayerStorageTest, SaveFailsForAPlayerWithoutARecord)
{
    install({{0, dallasQuarterback()}});
    const Bytes before = readFileBytes("PLYR_98.DB");
    Player player(file);
    player.clear();
    // clear() set the slot to -1, so save has no record to write and returns 1.
    EXPECT_EQ(player.save(), 1);
    EXPECT_EQ(readFileBytes("PLYR_98.DB"), before);
}

TEST_F(PlayerStorageTest, InsertTakesTheFirstFreeSlotAndCutsTheName)
{
    // Slots 0, 1 and 3 are used, so insert must take slot 2.
    install({{0, dallasQuarterback()}, {1, dallasQuarterback()}, {3, dallasQuarterback()}});
    Player player(file);
    player.clear();
    player.setText(2, "Abcdefghijklmnopqrstuvwxyz0123456789"); // 36 characters
    // Code 4 set to Pro::kUnitQB stores position 10; the id checked below is 10310.
    player.setValue(1, Pro::unitId(31, Pro::kUnitQB), 0);
    player.setValue(4, Pro::kUnitQB, 0);
    // Code 25 stores a word at week offset 16 and code 61 one at offset 48, both checked in the
    // expected bytes.
    player.setValue(25, -7, 0);
    player.setValue(61, 1000, 19);

    ASSERT_EQ(player.insert(), 0);
    EXPECT_EQ(player.slot(), 2);

    const Bytes after = readFileBytes("PLYR_98.DB");
    // Slot 2's use byte is set on disk.
    EXPECT_EQ(after[std::size_t(DBFile::kInUseOffset + 2)], 1);
    // Team -1 is stored as its byte; the id 10310 as 16 bits.
    const RecordBytes expected = RecordBytes()
                                     .name(std::string("Abcdefghijklmnopqrstuvwxyz012\0", 30))
                                     .team(-1)
                                     .position(10)
                                     .id(10310)
                                     .wordAt(0, 16, -7)
                                     .wordAt(19, 48, 1000);
    EXPECT_TRUE(sameBytes(slotOnDisk(after, 2), expected.bytes()));

    // Read back the way the cache does.
    ASSERT_EQ(file.openForSeason(1998), 0);
    ASSERT_EQ(file.file().seekAndRead(2), 0);
    const Player loaded(file);
    EXPECT_EQ(loaded.name(), "Abcdefghijklmnopqrstuvwxyz012");
    EXPECT_EQ(loaded.nflTeam(), -1);
    EXPECT_EQ(loaded.position(), 10);
    EXPECT_EQ(loaded.id(), 10310);
    // 1000 = 0x03E8, so byte 48 of week 19 holds 0xE8.
    EXPECT_EQ(loaded.stats().weeks[19].bytes[48], 0xE8);
}

TEST_F(PlayerStorageTest, ClearAndClearWeek)
{
    install({{0, dallasQuarterback().byteAt(2, 0, 5).byteAt(3, 0, 6).byteAt(3, 63, 7)}});
    Player player(file);

    // clearWeek zeroes all 64 bytes of week 3 and ignores weeks -1 and 20, which lie outside 0–19,
    // so week 2 keeps its 5.
    player.clearWeek(3);
    player.clearWeek(-1);
    player.clearWeek(20);
    EXPECT_EQ(player.stats().weeks[2].bytes[0], 5);
    const auto& week3 = player.stats().weeks[3].bytes;
    EXPECT_TRUE(std::all_of(std::begin(week3), std::end(week3), [](std::uint8_t b) { return b == 0; }));

    // clear() also drops the slot and zeroes the id, the name and every week, and sets team and
    // position to -1.
    player.clear();
    EXPECT_EQ(player.slot(), -1);
    EXPECT_EQ(player.id(), 0);
    EXPECT_EQ(player.nflTeam(), -1);
    EXPECT_EQ(player.position(), -1);
    EXPECT_EQ(player.name(), "");
    EXPECT_EQ(player.stats().weeks[2].bytes[0], 0);
}

// Records from a file written by someone else: nothing may crash or read
// outside a table (the sanitizer build watches the latter).
struct ForeignCase {
    const char* what;
    int team;
    int position;
    const char* teamText;
    const char* positionText;
};

TEST_F(PlayerStorageTest, ForeignRecordsStayInsideTheTables)
{
    // Teams and positions outside the lookup tables read back as stored, as signed bytes, while
    // their texts come out empty.
    const ForeignCase cases[] = {
        {"team -1", -1, 0, "", "QB"},      {"team 41", 41, 0, "", "QB"},
        {"team 49", 49, 0, "", "QB"},      {"team 99", 99, 0, "", "QB"},
        {"team -128", -128, 0, "", "QB"},  {"position -1", 5, -1, "Dal", ""},
        {"position 7", 5, 7, "Dal", ""},   {"position 9", 5, 9, "Dal", ""},
        {"position 17", 5, 17, "Dal", ""}, {"position 99", 5, 99, "Dal", ""},
    };
    // The name fills its whole field with no terminator.
    const std::string fullField(30, 'N');
    std::vector<std::pair<int, RecordBytes>> records;
    for (int i = 0; i < int(std::size(cases)); ++i)
        records.push_back({i, RecordBytes()
                                  .name(fullField)
                                  .team(cases[i].team)
                                  .position(cases[i].position)
                                  .wordAt(0, 4, 250)
                                  .byteAt(0, 6, 12)
                                  .byteAt(0, 18, 4)});
    install(records);
    // Week 0 is flagged so that the week 0 bytes written above count.
    flagWeeks({0});

    for (const ForeignCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each Player reads the record the walk stands on; the cases sit in slots 0 to 9 in order.
        const Player player(file);
        // A 30-byte name without a terminator reads as 29 characters.
        const std::string name(29, 'N');
        EXPECT_EQ(player.name(), name);
        EXPECT_EQ(player.nflTeam(), c.team);
        EXPECT_EQ(player.position(), c.position);
        EXPECT_EQ(player.text(3), c.teamText);
        EXPECT_EQ(player.text(4), c.positionText);
        // An empty team or position text still leaves the brackets and the hyphen in the combined
        // texts, as in "[-QB] " followed by the name.
        EXPECT_EQ(player.text(6), "[" + std::string(c.teamText) + "-" + c.positionText + "] " + name);
        EXPECT_EQ(player.text(7), "[" + std::string(c.positionText) + "] " + name);
        // Whatever the position, it is not a unit of 15 or 16: offensive layout.
        EXPECT_EQ(player.value(12, 0), 250);
        // Codes 22 and 35 read 1 each, while codes 87 and 72, which a defense unit reads, give 0
        // here.
        EXPECT_EQ(player.value(22, 0), 1);
        EXPECT_EQ(player.value(35, 0), 1);
        EXPECT_EQ(player.value(87, 0), 0);
        EXPECT_EQ(player.value(72, 0), 0);
        file.file().next();
    }
}

// ---------------------------------------------------------------------------
// Figures by code

using PlayerValueTest = PlayerFixture;

struct RoutingCase {
    const char* what;
    int position;
    int offset;
    int byteValue;
    int code;
    int expected;
};

TEST_F(PlayerValueTest, StatisticsAreReadThroughThePlayersPosition)
{
    // Each case gets its own record with one byte set in week 4, and the same byte means a
    // different statistic by position. For example, byte 6 = 45 gives 1 under codes 22 and 106 and
    // 45 under code 13 for a QB, while a defense unit (15) reports it as 1 under codes 87 and 106
    // and 0 under 22.
    const RoutingCase cases[] = {
        {"QB passing TD", 0, 6, 45, 22, 1},
        {"QB passing TD", 0, 6, 45, 106, 1},
        {"QB passing TD distance", 0, 6, 45, 13, 45},
        {"individual DEF, byte 18 is a rushing TD", 5, 18, 3, 72, 0},
        {"individual DEF, byte 18 is a rushing TD", 5, 18, 3, 26, 3},
        {"defense unit TD", 15, 6, 12, 87, 1},
        {"defense unit TD", 15, 6, 12, 106, 1},
        {"defense unit TD", 15, 6, 12, 22, 0},
        {"defense unit interceptions", 15, 18, 3, 72, 3},
        {"special-teams unit TD", 16, 6, 90, 71, 1},
        {"special-teams unit TD", 16, 6, 90, 62, 90},
        {"special-teams unit TD", 16, 6, 90, 13, 0},
        {"QB unit uses the offensive layout", 10, 6, 45, 22, 1},
        {"bonus points", 15, 47, -2, 5, -2},
    };
    // Only week 4 is flagged, so the whole-season value equals week 4's.
    flagWeeks({4});
    std::vector<std::pair<int, RecordBytes>> records;
    for (int i = 0; i < int(std::size(cases)); ++i)
        records.push_back(
            {i, RecordBytes().position(cases[i].position).byteAt(4, cases[i].offset, cases[i].byteValue)});
    install(records);

    for (const RoutingCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", code " + std::to_string(c.code));
        const Player player(file);
        EXPECT_EQ(player.value(c.code, 4), c.expected);
        EXPECT_EQ(player.value(c.code, kWholeSeason), c.expected);
        file.file().next();
    }
}

TEST_F(PlayerValueTest, WeekFlagsGateEveryStatistic)
{
    install({{0, dallasQuarterback()
                     .wordAt(0, 4, 100)
                     .wordAt(1, 4, 200)
                     .wordAt(2, 4, -30)
                     .wordAt(19, 4, 7)
                     .byteAt(1, 6, 20)
                     .byteAt(2, 6, 5)}});
    flagWeeks({0, 2, 19});
    Player player(file);

    // Week 1 is unflagged, so its 200 and its byte 6 of 20 do not count. The whole season sums 100
    // − 30 + 7 = 77, and code 22 counts one, from week 2.
    EXPECT_EQ(player.value(12, 0), 100);
    EXPECT_EQ(player.value(12, 1), 0);
    EXPECT_EQ(player.value(12, 2), -30);
    EXPECT_EQ(player.value(12, kWholeSeason), 77);
    EXPECT_EQ(player.value(22, kWholeSeason), 1);
    // Each of these weeks outside 0–19 reads 0.
    for (int week : {-1, 20, 255, 257, 1000}) {
        SCOPED_TRACE(week);
        EXPECT_EQ(player.value(12, week), 0);
    }

    // Flagging week 1 afterwards brings in its 200, making 277, and its byte 6, making a count of
    // 2.
    state.setWeekHasStats(1, 1);
    EXPECT_EQ(player.value(12, 1), 200);
    EXPECT_EQ(player.value(12, kWholeSeason), 277);
    EXPECT_EQ(player.value(22, kWholeSeason), 2);
}

TEST_F(PlayerValueTest, IdentityWeekOfPlayAndPoints)
{
    install({{0, dallasQuarterback().wordAt(3, 4, 300).byteAt(3, 6, 45)}});
    flagWeeks({3});
    const Player player(file);

    // The identity does not depend on the week asked.
    for (int week : {0, 3, kWholeSeason, -1, 999}) {
        SCOPED_TRACE(week);
        EXPECT_EQ(player.value(1, week), 1234);
        EXPECT_EQ(player.value(3, week), 5);
        EXPECT_EQ(player.value(4, week), 0);
    }
    // Code 8 gives 4 for week 3 and 1 for week 0, one more than the week asked.
    EXPECT_EQ(player.value(8, 3), 4);
    EXPECT_EQ(player.value(8, 0), 1);

    // Points come from the scoring system; one never opened awards nothing.
    for (int code = 88; code <= 104; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(player.value(code, 3), 0);
        EXPECT_EQ(player.value(code, kWholeSeason), 0);
    }
    // Text fields and codes without a statistic read 0.
    for (int code : {2, 6, 7, 21, 34, 47, 59, 70, 86, 108, 109, 110}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(player.value(code, 3), 0);
    }
}

TEST_F(PlayerValueTest, FieldKinds)
{
    install({{0, dallasQuarterback()}});
    const Player player(file);
    for (int code = 0; code <= 111; ++code) {
        SCOPED_TRACE(code);
        // Number is the default kind, covering even codes with no statistic, such as 0 and 111.
        FieldKind expected = FieldKind::Number;
        if (code == 2 || code == 6 || code == 7)
            expected = FieldKind::Text;
        else if (code == 3 || code == 4)
            expected = FieldKind::Coded;
        else if (code >= 88 && code <= 104)
            expected = FieldKind::Points;
        EXPECT_EQ(player.fieldKind(code), expected);
    }
}

TEST_F(PlayerValueTest, TextsOfADallasQuarterback)
{
    install({{0, dallasQuarterback()}});
    const Player player(file);
    // Only the name, team, position and the two combined codes have text; numeric codes such as id
    // 1 and points 88 give an empty string.
    const std::pair<int, const char*> cases[] = {
        {2, "Smith"}, {3, "Dal"}, {4, "QB"}, {6, "[Dal-QB] Smith"}, {7, "[QB] Smith"}, {1, ""}, {5, ""},
        {8, ""},      {12, ""},   {88, ""},
    };
    for (const auto& [code, text] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(player.text(code), text);
    }
}

TEST_F(PlayerValueTest, CombinedTextsParseBack)
{
    install({{0, dallasQuarterback()},
             {1, RecordBytes().name(std::string("Green Bay\0", 10)).team(8).position(15)},
             {2, RecordBytes().name(std::string("Smith-Jones\0", 12)).team(16).position(4)}});
    // Three records are walked in slot order, and each combined text must parse back to that
    // player's own fields.
    for (int i = 0; i < 3; ++i) {
        const Player player(file);
        SCOPED_TRACE(player.text(6));
        // The sentinels 77 and "unchanged" show which outputs parseCombo writes.
        int team = 77;
        int position = 77;
        std::string name = "unchanged";
        ASSERT_EQ(PlayerInfo::parseCombo(pro, 6, player.text(6), team, position, name), PlayerInfo::kParsed);
        EXPECT_EQ(team, player.nflTeam());
        // The text names the unit by its abbreviation, which finds the individual slot.
        EXPECT_EQ(position, player.position() % 10);
        EXPECT_EQ(name, player.name());

        team = 77;
        ASSERT_EQ(PlayerInfo::parseCombo(pro, 7, player.text(7), team, position, name), PlayerInfo::kParsed);
        // Code 7 holds no team, so parsing it leaves team at 77.
        EXPECT_EQ(team, 77);
        EXPECT_EQ(position, player.position() % 10);
        EXPECT_EQ(name, player.name());
        file.file().next();
    }
}

// ---------------------------------------------------------------------------
// Changing figures

using PlayerEditTest = PlayerFixture;

struct TextCase {
    int code;
    const char* text;
    int result;
    int valueAfter; // of the same code; the name is checked apart
};

TEST_F(PlayerEditTest, SetTextLooksUpTeamsAndPositions)
{
    // The record starts at team 20, position 2, and each case builds a fresh Player from it, so
    // earlier cases do not carry over. "Dallas Cowboys", "Dal" and "dalc" all find team 5, while
    // "dal" and "" find nothing. In those cases setText still returns 0, and the field becomes -1
    // with empty text.
    const TextCase cases[] = {
        {3, "Dallas Cowboys", 0, 5},
        {3, "Dal", 0, 5},
        {3, "dalc", 0, 5},
        {3, "dal", 0, -1},
        {3, "", 0, -1},
        {3, "G.B.", 0, 8},
        {3, "Houston Oilers", 0, 9},
        {4, "Quarter Back", 0, 0},
        {4, "QB", 0, 0},
        {4, "DEF", 0, 5},
        {4, "Special Teams", 0, 6},
        {4, "Quarterback", 0, -1},
        {4, "", 0, -1},
    };
    install({{0, RecordBytes().team(20).position(2)}});
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.text);
        Player player(file);
        EXPECT_EQ(player.setText(c.code, c.text), c.result);
        EXPECT_EQ(player.value(c.code, 0), c.valueAfter);
        if (c.valueAfter == -1) {
            EXPECT_EQ(player.text(c.code), "");
        }
    }
}

TEST_F(PlayerEditTest, SetTextOfTheName)
{
    install({{0, dallasQuarterback()}});
    Player player(file);
    // Changing the name changes the combined text 6 with it.
    EXPECT_EQ(player.setText(2, "Troy Aikman"), 0);
    EXPECT_EQ(player.text(2), "Troy Aikman");
    EXPECT_EQ(player.text(6), "[Dal-QB] Troy Aikman");

    // Memory keeps 39 characters; the file keeps 29 (see the insert test).
    EXPECT_EQ(player.setText(2, std::string(45, 'x')), 0);
    // The name is cut to 39 characters.
    EXPECT_EQ(player.name(), std::string(39, 'x'));

    EXPECT_EQ(player.setText(2, ""), 0);
    EXPECT_EQ(player.name(), "");

    for (int code : {1, 5, 6, 7, 12}) {
        SCOPED_TRACE(code);
        // Codes 1, 5, 6, 7 and 12 take no text and return 100, leaving the team and the id as they
        // were.
        EXPECT_EQ(player.setText(code, "Dal"), 100);
    }
    EXPECT_EQ(player.nflTeam(), 5);
    EXPECT_EQ(player.id(), 1234);
}

struct SetValueCase {
    const char* what;
    int position;
    int code;
    int number;
    int week;
    int result;
    int expected; // value(code, week) afterwards, week 0 flagged
};

TEST_F(PlayerEditTest, SetValueStoresThroughTheLayout)
{
    // Result 0 means stored and 101 refused. Passes thrown keep the low byte, so 300 reads back as
    // 300 − 256 = 44. Counts, sums, points and week of play are refused, and only weeks 0–19 can
    // be written.
    const SetValueCase cases[] = {
        {"passing yards keep 16 bits", 0, 12, 300, 0, 0, 300},
        {"passes thrown keep the low byte", 0, 9, 300, 0, 0, 44},
        {"negative rushing yards", 0, 25, -12, 0, 0, -12},
        {"a count is not stored", 0, 22, 3, 0, 101, 0},
        {"a sum is not stored", 0, 105, 3, 0, 101, 0},
        {"points are not stored", 0, 88, 3, 0, 101, 0},
        {"week of play is not stored", 0, 8, 3, 0, 101, 1},
        {"defense unit has no passing yards", 15, 12, 300, 0, 101, 0},
        {"defense unit yards allowed", 15, 76, -5, 0, 0, -5},
        {"special-teams unit yards", 16, 61, 410, 0, 0, 410},
        {"week 20 does not exist", 0, 12, 300, 20, 101, 0},
        {"no whole-season block", 0, 12, 300, kWholeSeason, 101, 0},
        {"no week -1", 0, 12, 300, -1, 101, 0},
    };
    // Week 0 is flagged before install, so stored values read back at once.
    flagWeeks({0});
    install({{0, RecordBytes()}});
    for (const SetValueCase& c : cases) {
        SCOPED_TRACE(c.what);
        Player player(file);
        // Sets the case's position first, which chooses the layout the next setValue writes
        // through.
        player.setValue(4, c.position, 0);
        const PlayerStats before = player.stats();
        EXPECT_EQ(player.setValue(c.code, c.number, c.week), c.result);
        EXPECT_EQ(player.value(c.code, c.week), c.expected);
        // A refused set must leave every week block exactly as it was.
        if (c.result != 0) {
            for (int w = 0; w < kWeekSlots; ++w)
                EXPECT_EQ(std::memcmp(before.weeks[std::size_t(w)].bytes,
                                      player.stats().weeks[std::size_t(w)].bytes, kBlockSize),
                          0);
        }
    }
}

TEST_F(PlayerEditTest, IdentityIgnoresTheWeek)
{
    install({{0, RecordBytes()}});
    Player player(file);
    // Id, team and position accept any week argument, even 999, -1 or kWholeSeason.
    EXPECT_EQ(player.setValue(1, 10310, 999), 0);
    EXPECT_EQ(player.setValue(3, 31, -1), 0);
    EXPECT_EQ(player.setValue(4, 10, kWholeSeason), 0);
    EXPECT_EQ(player.id(), 10310);
    // Team 31 reads Oak and position 10 reads QB; the name is empty, leaving "[Oak-QB] ".
    EXPECT_EQ(player.text(6), "[Oak-QB] ");
}

TEST_F(PlayerEditTest, AStatisticOfAnUnflaggedWeekWaitsForTheFlag)
{
    install({{0, dallasQuarterback()}});
    Player player(file);
    // The value is stored even though week 6 is unflagged, and reads give 0 until the flag is set.
    ASSERT_EQ(player.setValue(12, 250, 6), 0);
    EXPECT_EQ(player.value(12, 6), 0);
    EXPECT_EQ(player.value(12, kWholeSeason), 0);
    state.setWeekHasStats(6, 1);
    EXPECT_EQ(player.value(12, 6), 250);
    EXPECT_EQ(player.value(12, kWholeSeason), 250);
}

// ---------------------------------------------------------------------------
// Combined texts

struct ComboCase {
    int code;
    const char* text;
    int result;
    int team;
    int position;
    const char* name;
};

TEST(PlayerComboTest, ParseComboShapes)
{
    constexpr int kUntouched = 77;
    // Result 0 means parsed, 1 an empty text, 2 misshapen brackets, and -32767 a code other than 6
    // or 7; on any result but 0 the outputs stay untouched. Unknown team or position names still
    // parse, giving -1. The name begins one character after the closing bracket, so
    // "[Dal-QB]Smith" loses its S. Code 7 takes the whole bracket as the position, so "[Dal-QB]"
    // gives -1.
    const ComboCase cases[] = {
        {6, "[Dal-QB] Smith", 0, 5, 0, "Smith"},
        {6, "[G.B.-DEF] Green Bay", 0, 8, 5, "Green Bay"},
        {6, "[N.E.-PK] Smith-Jones", 0, 16, 4, "Smith-Jones"},
        {6, "[Dallas Cowboys-Quarter Back] Smith", 0, 5, 0, "Smith"},
        {6, "[Xyz-QB] Smith", 0, -1, 0, "Smith"},
        {6, "[Dal-Kicker] Smith", 0, 5, -1, "Smith"},
        {6, "[-] Smith", 0, -1, -1, "Smith"},
        {6, "[Dal-QB]", 0, 5, 0, ""},
        {6, "[Dal-QB] ", 0, 5, 0, ""},
        {6, "[Dal-QB]Smith", 0, 5, 0, "mith"}, // one separator is skipped, whatever it is
        {6, "Dal QB Smith", 2, kUntouched, kUntouched, "untouched"},
        {6, "[DalQB] Smith-Jones", 2, kUntouched, kUntouched, "untouched"},
        {6, "[Dal-QB Smith", 2, kUntouched, kUntouched, "untouched"},
        {6, "Dal-QB] Smith", 2, kUntouched, kUntouched, "untouched"},
        {6, "", 1, kUntouched, kUntouched, "untouched"},
        {7, "[QB] Smith", 0, kUntouched, 0, "Smith"},
        {7, "[Place Kicker] Al Del Greco", 0, kUntouched, 4, "Al Del Greco"},
        {7, "[Dal-QB] Smith", 0, kUntouched, -1, "Smith"},
        {7, "[] Smith", 0, kUntouched, -1, "Smith"},
        {7, "QB Smith", 2, kUntouched, kUntouched, "untouched"},
        {7, "[QB Smith", 2, kUntouched, kUntouched, "untouched"},
        {7, "", 1, kUntouched, kUntouched, "untouched"},
        {5, "[QB] Smith", -32767, kUntouched, kUntouched, "untouched"},
        {2, "", -32767, kUntouched, kUntouched, "untouched"},
    };
    // A default Pro, with no year set, is enough for the lookups these cases use.
    const Pro pro;
    for (const ComboCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " \"" + c.text + "\"");
        int team = kUntouched;
        int position = kUntouched;
        std::string name = "untouched";
        EXPECT_EQ(PlayerInfo::parseCombo(pro, c.code, c.text, team, position, name), c.result);
        EXPECT_EQ(team, c.team);
        EXPECT_EQ(position, c.position);
        EXPECT_EQ(name, c.name);
    }
}

} // namespace
