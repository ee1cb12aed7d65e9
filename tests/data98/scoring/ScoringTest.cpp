/*
 * Checks the per-season scoring file, the settings and tables it holds, and the points that
 * players and franchises earn from them. The file tests open, reopen, back up and fail to open a
 * season's file, and compare records byte for byte. They build the expected default record and
 * read a record back from its slot on disk. The rule tests ask one statistic's points under chosen
 * settings. The player and franchise tests put a ScoringSystem behind a PlayerFile, or use the
 * registry's cache and teams, so that weekly, area, summary and group totals come from those same
 * settings.
 */
#include "EntityFixture.h"

#include "records/Bytes.h"
#include "league/DivisionFile.h"
#include "league/MapFactory.h"
#include "records/MyMemory.h"
#include "league/Player.h"
#include "league/PlayerFile.h"
#include "league/PlayerQuery.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "scoring/Schedule.h"
#include "scoring/ScoringSystem.h"
#include "records/SeasonState.h"
#include "league/Team.h"
#include "league/TeamFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Bytes before a record file's first record: both the scoring file and the player file images
// place slot n at kHeader + n * record size, and a fresh scoring file is exactly one header plus
// one record long.
constexpr int kHeader = 2136;
// Size of one scoring record; a fresh file stores this number in its header at byte 84, and every
// layout offset plus its width fits inside it.
constexpr int kScoreSize = 9536;
constexpr int kYear = 1998;
// The season's file name; the naming test expects 2003 as "SCORE_3.DB" and 1901 as "SCORE_1.DB",
// so the suffix is not padded to two digits.
const char* const kScoreFile = "SCORE_98.DB";

using Bytes = std::vector<std::uint8_t>;

// --- The record layout, written out from the settings table -----------------

// Width 1 is a mode byte, 2 a 16-bit value; a table gives its entry count.
struct Field {
    // Setting code as passed to setting, setSetting and the table calls.
    int code;
    // Byte offset of the field inside one record, not inside the file.
    int offset;
    // 1 for a mode byte, 2 for a 16-bit value, 0 for a table whose entries are 16-bit values at
    // offset + 2 * i.
    int width;
    // Entry count of a table field (101 or 750), 0 for the single settings.
    int entries;
};

// Kept in code order from 5000 to 5066 because the settings test compares it element by element
// with ScoringSystem::settings(). The offsets are not in code order: 5004 to 5007 sit at bytes 0
// to 6, ahead of mode 5000 at byte 8. Each table's 101 or 750 entries index distances 0..100 or
// yards 0..749.
constexpr Field kLayout[] = {
    {5000, 8, 1, 0},      {5001, 10, 0, 101},   {5002, 212, 1, 0},    {5003, 214, 0, 750},
    {5004, 0, 2, 0},      {5005, 2, 2, 0},      {5006, 4, 2, 0},      {5007, 6, 2, 0},
    {5008, 1714, 2, 0},   {5009, 1716, 2, 0},   {5010, 1718, 2, 0},   {5011, 1720, 2, 0},
    {5012, 1722, 2, 0},   {5013, 1728, 1, 0},   {5014, 1730, 0, 101}, {5015, 1932, 1, 0},
    {5016, 1934, 0, 750}, {5017, 1724, 2, 0},   {5018, 1726, 2, 0},   {5019, 3434, 2, 0},
    {5020, 3436, 2, 0},   {5021, 3438, 2, 0},   {5022, 3440, 2, 0},   {5023, 3442, 2, 0},
    {5024, 3448, 1, 0},   {5025, 3450, 0, 101}, {5026, 3652, 1, 0},   {5027, 3654, 0, 750},
    {5028, 3444, 2, 0},   {5029, 3446, 2, 0},   {5030, 5154, 2, 0},   {5031, 5156, 2, 0},
    {5032, 5158, 2, 0},   {5033, 5160, 2, 0},   {5034, 5162, 2, 0},   {5035, 5166, 1, 0},
    {5036, 5168, 0, 101}, {5037, 5164, 2, 0},   {5038, 5370, 2, 0},   {5039, 5372, 2, 0},
    {5040, 5374, 1, 0},   {5041, 5376, 0, 101}, {5042, 5578, 1, 0},   {5043, 5580, 0, 750},
    {5044, 7080, 2, 0},   {5045, 7082, 2, 0},   {5046, 7084, 2, 0},   {5047, 7086, 2, 0},
    {5048, 7096, 1, 0},   {5049, 7098, 0, 750}, {5050, 8598, 1, 0},   {5051, 8600, 0, 101},
    {5052, 8802, 1, 0},   {5053, 8804, 0, 101}, {5054, 7088, 2, 0},   {5055, 7090, 2, 0},
    {5056, 7092, 2, 0},   {5057, 7094, 2, 0},   {5058, 9006, 2, 0},   {5059, 9008, 2, 0},
    {5060, 9010, 2, 0},   {5061, 9012, 2, 0},   {5062, 9014, 2, 0},   {5063, 9016, 2, 0},
    {5064, 9018, 2, 0},   {5065, 9020, 2, 0},   {5066, 9022, 2, 0},
};

// The defaults, byte by byte: the nonzero values and modes, then the runs of
// the TD and field-goal tables. Everything else is zero.
Bytes defaultRecord()
{
    // Zero-filled first, so every byte not written below must be zero in a fresh file.
    Bytes r(kScoreSize, 0);
    // Offset and value pairs of the nonzero 16-bit settings; by kLayout, offset 4 is code 5006,
    // which the tests read as -1 per interception, and 9006 is code 5058, the 5 shutout points.
    const std::pair<int, int> words[] = {{4, -1},   {6, 2},    {1722, 5}, {1726, 2}, {3442, 5},
                                         {3446, 2}, {5162, 5}, {5164, 1}, {7088, 1}, {7090, 1},
                                         {7092, 1}, {7094, 2}, {9006, 5}};
    for (const auto& [offset, value] : words)
        bytes::putI16(&r[std::size_t(offset)], std::int16_t(value));
    // Nonzero mode bytes: codes 5000, 5013, 5024 and 5035 hold 3, codes 5040 and 5052 hold 1, and
    // every other mode stays 0.
    const std::pair<int, int> modes[] = {{8, 3}, {1728, 3}, {3448, 3}, {5166, 3}, {5374, 1}, {8802, 1}};
    for (const auto& [offset, mode] : modes)
        r[std::size_t(offset)] = std::uint8_t(mode);
    // Inclusive runs of equal points in the distance tables; entry 0 is never written, so an empty
    // slot scores 0 by default. Table 10 is code 5001, so a 45-yard passing TD falls in the run
    // 40..59 and scores 8.
    const struct {
        int tableOffset, from, to, points;
    } runs[] = {
        {10, 1, 9, 3},     {10, 10, 19, 4},   {10, 20, 39, 6},   {10, 40, 59, 8},    {10, 60, 100, 10},
        {1730, 1, 2, 5},   {1730, 3, 9, 7},   {1730, 10, 19, 9}, {1730, 20, 29, 12}, {1730, 30, 100, 15},
        {3450, 1, 9, 5},   {3450, 10, 19, 7}, {3450, 20, 39, 9}, {3450, 40, 59, 12}, {3450, 60, 100, 15},
        {5168, 1, 28, 2},  {5168, 29, 37, 3}, {5168, 38, 44, 5}, {5168, 45, 50, 8},  {5168, 51, 100, 13},
        {5376, 1, 100, 6}, {8804, 1, 100, 6},
    };
    // Entry d of a table lives at tableOffset + 2 * d; the field-goal run 45..50 writes 8 at 5168
    // + 90 through 5168 + 100.
    for (const auto& run : runs)
        for (int d = run.from; d <= run.to; ++d)
            bytes::putI16(&r[std::size_t(run.tableOffset + 2 * d)], std::int16_t(run.points));
    return r;
}

// Cuts one record out of a file at kHeader + slot * kScoreSize; a file too short to hold that
// whole record yields an empty vector.
Bytes recordOnDisk(const std::string& name, int slot = 0)
{
    const Bytes file = readFileBytes(name);
    const std::size_t begin = std::size_t(kHeader + slot * kScoreSize);
    if (file.size() < begin + kScoreSize)
        return {};
    return Bytes(file.begin() + std::ptrdiff_t(begin), file.begin() + std::ptrdiff_t(begin + kScoreSize));
}

// Reads a whole table sized by tableEntries; a failed read also fails the calling test, and the
// vector then stays all zero, since a failed rangeTable leaves the array untouched.
std::vector<int> tableOf(const ScoringSystem& scoring, int code)
{
    std::vector<int> entries(std::size_t(ScoringSystem::tableEntries(code)), 0);
    EXPECT_EQ(scoring.rangeTable(code, entries.data(), int(entries.size())), 0) << code;
    return entries;
}

// Each test gets a fresh, unopened ScoringSystem member.
class ScoringFixture : public TempDirTest {
protected:
    ScoringSystem scoring;
};

// --- The scoring file -------------------------------------------------------

using ScoringFileTest = ScoringFixture;

// Opening a season with no file creates one holding a single record, then checks the header and
// every record byte against defaultRecord().
TEST_F(ScoringFileTest, FreshFileHoldsOneRecordOfDefaults)
{
    ASSERT_EQ(scoring.openForSeason(kYear), 0);
    const Bytes file = readFileBytes(kScoreFile);
    ASSERT_EQ(file.size(), std::size_t(kHeader + kScoreSize));
    // The header holds the season at byte 80 and the record size at byte 84.
    EXPECT_EQ(bytes::getI32(&file[80]), kYear);
    EXPECT_EQ(bytes::getI32(&file[84]), kScoreSize);
    EXPECT_EQ(file[88], 1);
    EXPECT_EQ(file[89], 0);

    const Bytes expected = defaultRecord();
    const Bytes stored = recordOnDisk(kScoreFile);
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(stored[i], expected[i]) << "record byte " << i;

    // The file's record is the one in use.
    EXPECT_EQ(scoring.setting(5006), -1);
    // Mode 5052 sits at byte 8802, which defaultRecord sets to 1, so a match shows the in-memory
    // record came from the file.
    EXPECT_EQ(scoring.setting(5052), 1);
    // Entry 45 of field-goal table 5036 lies in the default run 45..50, which scores 8.
    EXPECT_EQ(tableOf(scoring, 5036)[45], 8);
}

// Years from 1901 on open and create a file; 1900 and earlier return 1, and year 0 leaves no file
// behind.
TEST_F(ScoringFileTest, FileIsNamedForTheSeasonFrom1901On)
{
    const struct {
        int year;
        const char* name;
    } named[] = {{1998, "SCORE_98.DB"}, {2003, "SCORE_3.DB"}, {1901, "SCORE_1.DB"}};
    for (const auto& c : named) {
        // A new ScoringSystem per year, so no state from an earlier open carries over.
        ScoringSystem season;
        EXPECT_EQ(season.openForSeason(c.year), 0) << c.year;
        EXPECT_TRUE(std::filesystem::exists(c.name)) << c.name;
    }
    for (int year : {1900, 1899, 0}) {
        ScoringSystem season;
        EXPECT_EQ(season.openForSeason(year), 1) << year;
    }
    EXPECT_FALSE(std::filesystem::exists("SCORE_0.DB"));
}

// Saving rewrites the record in place: a second object reads the saved 7, the untouched 5012 keeps
// its default 5, and the file stays one record long.
TEST_F(ScoringFileTest, ReopeningKeepsWhatWasSaved)
{
    ASSERT_EQ(scoring.openForSeason(kYear), 0);
    scoring.setSetting(5004, 7);
    ASSERT_EQ(scoring.save(), 0);

    ScoringSystem again;
    ASSERT_EQ(again.openForSeason(kYear), 0);
    EXPECT_EQ(again.setting(5004), 7);
    EXPECT_EQ(again.setting(5012), 5);
    const Bytes file = readFileBytes(kScoreFile);
    EXPECT_EQ(file.size(), std::size_t(kHeader + kScoreSize)) << "a second record was added";
}

TEST_F(ScoringFileTest, FileOfAnotherLayoutIsKeptAsBackupAndReplaced)
{
    // A file whose record size is 9000 instead of kScoreSize, with one used slot.
    const Bytes old = recordFileImage(kYear, 9000, {0}, 1);
    writeFileBytes(kScoreFile, old);

    // The open still succeeds: the old file is copied byte for byte to ".bak" and the scoring file
    // is rewritten with the defaults.
    ASSERT_EQ(scoring.openForSeason(kYear), 0);
    EXPECT_EQ(readFileBytes(std::string(kScoreFile) + ".bak"), old);
    EXPECT_EQ(recordOnDisk(kScoreFile), defaultRecord());
    // 5058 at byte 9006 holds the default 5, read from the rebuilt record.
    EXPECT_EQ(scoring.setting(5058), 5);
}

TEST_F(ScoringFileTest, FileThatLostItsRecordGetsTheDefaults)
{
    // Right record size but no used slots and a count of 0: the defaults are written into slot 0,
    // and since the layout matches, no backup is made.
    writeFileBytes(kScoreFile, recordFileImage(kYear, kScoreSize, {}, 0));
    ASSERT_EQ(scoring.openForSeason(kYear), 0);
    EXPECT_EQ(recordOnDisk(kScoreFile), defaultRecord());
    EXPECT_FALSE(std::filesystem::exists(std::string(kScoreFile) + ".bak"));
}

// After a failed open, the settings loaded for 1998 are gone: settings read 0, every rule scores
// 0, and save returns 1.
TEST_F(ScoringFileTest, FailedOpenLeavesAScoringSystemThatAwardsNothing)
{
    ASSERT_EQ(scoring.openForSeason(kYear), 0);
    // A folder in the file's place can be neither opened nor replaced.
    std::filesystem::create_directory("SCORE_97.DB");
    // The directory named like the 1997 file makes the open return 1.
    EXPECT_EQ(scoring.openForSeason(1997), 1);
    EXPECT_EQ(scoring.setting(5012), 0);
    EXPECT_EQ(scoring.statPoints(21, 45, Pro::kQB), 0);
    EXPECT_EQ(scoring.statPoints(77, 0, Pro::kUnitDEF), 0);
    EXPECT_EQ(scoring.save(), 1);
}

// --- Settings and tables ----------------------------------------------------

using ScoringSettingsTest = ScoringFixture;

// Writes a distinct marker into every field, saves, and compares the whole record, so a write to a
// wrong offset or of a wrong width shows as a stray byte.
TEST_F(ScoringSettingsTest, EverySettingLandsAtItsOffset)
{
    ASSERT_EQ(scoring.openForSeason(kYear), 0);
    // Expected record built from kLayout alone; bytes no field covers must stay 0.
    Bytes expected(kScoreSize, 0);
    for (const Field& f : kLayout) {
        SCOPED_TRACE(f.code);
        // Markers run from 10 for code 5000 to 76 for code 5066, all nonzero and below 128.
        const int marker = f.code - 4990;
        if (f.width == 1) {
            EXPECT_EQ(scoring.setSetting(f.code, marker), 0);
            expected[std::size_t(f.offset)] = std::uint8_t(marker);
        } else if (f.width == 2) {
            // Both bytes nonzero, so a one-byte write would show.
            EXPECT_EQ(scoring.setSetting(f.code, marker * 257), 0);
            // marker * 257 repeats the marker in both bytes: code 5004 gives 14 * 257 = 3598,
            // which is 0x0E0E.
            bytes::putI16(&expected[std::size_t(f.offset)], std::int16_t(marker * 257));
        } else {
            std::vector<int> table(std::size_t(f.entries));
            for (int i = 0; i < f.entries; ++i) {
                // Entry i holds marker * 100 + i; the largest, 5049's 5900 + 749 = 6649, still
                // fits 16 bits.
                table[std::size_t(i)] = marker * 100 + i;
                bytes::putI16(&expected[std::size_t(f.offset + 2 * i)], std::int16_t(marker * 100 + i));
            }
            EXPECT_EQ(scoring.setRangeTable(f.code, table.data(), f.entries), 0);
        }
    }
    ASSERT_EQ(scoring.save(), 0);
    const Bytes stored = recordOnDisk(kScoreFile);
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(stored[i], expected[i]) << "record byte " << i;

    // The list of settings agrees with the layout.
    const auto listed = ScoringSystem::settings();
    // One listed setting per layout field, in the same order.
    ASSERT_EQ(listed.size(), std::size(kLayout));
    for (std::size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(kLayout[i].code);
        EXPECT_EQ(listed[i].code, kLayout[i].code);
        EXPECT_EQ(listed[i].entries, kLayout[i].entries);
        // Width 1 maps to Mode, 2 to Value and 0 to Table.
        const auto kind = kLayout[i].width == 1   ? ScoringSystem::SettingKind::Mode
                          : kLayout[i].width == 2 ? ScoringSystem::SettingKind::Value
                                                  : ScoringSystem::SettingKind::Table;
        EXPECT_EQ(listed[i].kind, kind);
    }
}

// Values wrap to the field's width. 16-bit: 70000 - 65536 = 4464 and -40000 + 65536 = 25536. Mode
// bytes read back signed: 300 - 256 = 44, and 255 reads -1.
TEST_F(ScoringSettingsTest, SetSettingTruncatesToTheFieldAndRefusesOtherCodes)
{
    // Defaults loaded with no season file opened.
    scoring.resetToDefaults();
    const struct {
        int code;
        int value;
        int reads;
    } cases[] = {
        {5004, 70000, 4464}, {5006, -3, -3}, {5066, -40000, 25536}, {5063, 32767, 32767},
        {5000, 300, 44},     {5052, -1, -1}, {5040, 255, -1},       {5002, 0x7f, 127},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(scoring.setSetting(c.code, c.value), 0);
        EXPECT_EQ(scoring.setting(c.code), c.reads);
    }
    // Unknown codes and tables are not single settings: nothing changes.
    const std::vector<int> passingTd = tableOf(scoring, 5001);
    // Codes outside 5000..5066 and the table codes 5001, 5003 and 5051: setSetting returns -32767,
    // setting returns -1, and no table entry changes.
    for (int code : {4999, 5067, 0, -1, 5001, 5003, 5051}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(scoring.setSetting(code, 9), -32767);
        EXPECT_EQ(scoring.setting(code), -1);
    }
    EXPECT_EQ(tableOf(scoring, 5001), passingTd);
    // Entry 0 of 5003 is still 0, so the value 9 was not written into the table.
    EXPECT_EQ(tableOf(scoring, 5003)[0], 0);
}

// The count must equal the table's exact size (101 or 750), or both calls return 3. A null array
// returns 2. A code that is no table returns -32767, even with a null array.
TEST_F(ScoringSettingsTest, TableOperationsCheckCodeArrayAndCount)
{
    scoring.resetToDefaults();
    // 800 entries, enough for any count in the cases, all set to 77 to show whether a read wrote
    // to the array.
    std::vector<int> buffer(800, 77);
    const struct {
        int code;
        bool array;
        int count;
        int result;
    } cases[] = {
        {5001, true, 101, 0},      {5053, true, 101, 0},      {5051, true, 101, 0},
        {5003, true, 750, 0},      {5049, true, 750, 0},      {5001, true, 750, 3},
        {5003, true, 101, 3},      {5051, true, 750, 3},      {5014, true, 100, 3},
        {5001, false, 101, 2},     {5043, false, 750, 2},     {5000, true, 101, -32767},
        {5004, true, 101, -32767}, {5067, true, 750, -32767}, {4999, false, 3, -32767},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        SCOPED_TRACE(c.count);
        // Refilled per case so a successful earlier read cannot hide a write on failure.
        std::fill(buffer.begin(), buffer.end(), 77);
        EXPECT_EQ(scoring.rangeTable(c.code, c.array ? buffer.data() : nullptr, c.count), c.result);
        if (c.result != 0) {
            EXPECT_EQ(buffer[0], 77) << "array written on failure";
        }
        // A successful case writes back exactly what it just read, so the tables keep their
        // defaults; the failing cases must change nothing either.
        EXPECT_EQ(scoring.setRangeTable(c.code, c.array ? buffer.data() : nullptr, c.count), c.result);
    }
    // The failed writes above left the defaults alone.
    EXPECT_EQ(tableOf(scoring, 5001)[60], 10);
    // Entry 1 of 5043 is 0 by default, so a write of 77s from a failed call would show here.
    EXPECT_EQ(tableOf(scoring, 5043)[1], 0);
}

// Table entries wrap like 16-bit settings: 70000 reads 4464, -40000 reads 25536 and -5 stays -5.
TEST_F(ScoringSettingsTest, TableEntriesAreSixteenBit)
{
    scoring.resetToDefaults();
    std::vector<int> table(750, 0);
    table[1] = 70000;
    table[2] = -40000;
    table[749] = -5;
    ASSERT_EQ(scoring.setRangeTable(5027, table.data(), 750), 0);
    const std::vector<int> read = tableOf(scoring, 5027);
    EXPECT_EQ(read[1], 4464);
    EXPECT_EQ(read[2], 25536);
    EXPECT_EQ(read[749], -5);
    // Receiving yards (rule 38) index 5027 directly by the yard count: 1 yard reads entry 1, so
    // 4464 points.
    EXPECT_EQ(scoring.statPoints(38, 1, Pro::kWR), 4464);
}

// Edits take effect in memory at once; discard reloads the saved record, and resetToDefaults
// followed by save writes the default record.
TEST_F(ScoringSettingsTest, DiscardReturnsToTheSavedRecordAndResetToTheDefaults)
{
    ASSERT_EQ(scoring.openForSeason(kYear), 0);
    // 5004 is the 16-bit field at record offset 0, checked on disk below.
    scoring.setSetting(5004, 2);
    ASSERT_EQ(scoring.save(), 0);

    // Unsaved edits count at once, and only in memory.
    scoring.setSetting(5004, 9);
    // Every passing-TD distance set to 1, so a 45-yard passing TD drops from 8 to 1.
    std::vector<int> table(101, 1);
    scoring.setRangeTable(5001, table.data(), 101);
    // One pass thrown (rule 9) times 9 per pass.
    EXPECT_EQ(scoring.statPoints(9, 1, Pro::kQB), 9);
    EXPECT_EQ(scoring.statPoints(21, 45, Pro::kQB), 1);
    // The file still holds the saved 2 at offset 0, so unsaved edits never reach the disk.
    EXPECT_EQ(bytes::getI16(&recordOnDisk(kScoreFile)[0]), 2);

    ASSERT_EQ(scoring.discard(), 0);
    EXPECT_EQ(scoring.setting(5004), 2);
    // Back to 8 for 45 yards: discard also restored the table.
    EXPECT_EQ(scoring.statPoints(21, 45, Pro::kQB), 8);

    scoring.setSetting(5058, -4);
    scoring.setRangeTable(5049, std::vector<int>(750, 3).data(), 750);
    // Drops both unsaved edits; the save then writes a record equal to defaultRecord().
    scoring.resetToDefaults();
    ASSERT_EQ(scoring.save(), 0);
    EXPECT_EQ(recordOnDisk(kScoreFile), defaultRecord());
}

// --- Points of one statistic ------------------------------------------------

class ScoringRulesTest : public ScoringFixture {
protected:
    void SetUp() override
    {
        ScoringFixture::SetUp();
        // The rule tests use the defaults in memory and never touch a file.
        scoring.resetToDefaults();
    }
};

// One statPoints question and its expected answer, plus a label for the failure message.
struct RuleCase {
    const char* what;
    int rule;
    int value;
    int position;
    int points;
};

// Prints the label, rule, value and position on any mismatch, since many cases share one call.
void expectRules(const ScoringSystem& scoring, std::initializer_list<RuleCase> cases)
{
    for (const RuleCase& c : cases)
        EXPECT_EQ(scoring.statPoints(c.rule, c.value, c.position), c.points)
            << c.what << ": rule " << c.rule << " value " << c.value << " position " << c.position;
}

TEST_F(ScoringRulesTest, DefaultsScoreEachRuleForItsLayout)
{
    // Traced from defaultRecord: 2 interceptions at -1 give -2, 2 conversions at 2 give 4, a
    // 5-yard passing TD hits the run 1..9 worth 3, and a 29-yard field goal hits the run 29..37
    // worth 3. A shutout scores 5, but 3 points allowed read entry 3 of the all-zero table. Rule 5
    // and the TD slot code 13 score nothing through statPoints.
    expectRules(scoring, {
                             {"passes thrown", 9, 20, Pro::kQB, 0},
                             {"interceptions thrown", 11, 2, Pro::kQB, -2},
                             {"conversion passed", 23, 2, Pro::kQB, 4},
                             {"short passing TD", 21, 5, Pro::kQB, 3},
                             {"long passing TD", 21, 45, Pro::kQB, 8},
                             {"empty passing slot", 21, 0, Pro::kQB, 0},
                             {"passing yards, table all 0", 12, 250, Pro::kQB, 0},
                             {"rushing TD 2", 34, 2, Pro::kRB, 5},
                             {"rushing TD 3", 34, 3, Pro::kRB, 7},
                             {"conversion rushed", 36, 1, Pro::kRB, 2},
                             {"receiving TD 60", 47, 60, Pro::kWR, 15},
                             {"conversion caught", 49, 3, Pro::kTE, 6},
                             {"extra points", 50, 3, Pro::kPK, 3},
                             {"field goal 28", 59, 28, Pro::kPK, 2},
                             {"field goal 29", 59, 29, Pro::kPK, 3},
                             {"field goal 51", 59, 51, Pro::kPK, 13},
                             {"empty field-goal slot", 59, 0, Pro::kPK, 0},
                             {"return TD by a runner", 70, 90, Pro::kRB, 6},
                             {"special-teams unit TD", 70, 90, Pro::kUnitSPE, 6},
                             {"defense interceptions", 72, 2, Pro::kUnitDEF, 2},
                             {"fumbles recovered", 73, 1, Pro::kUnitDEF, 1},
                             {"sacks", 74, 3, Pro::kUnitDEF, 3},
                             {"safeties", 75, 1, Pro::kUnitDEF, 2},
                             {"shutout", 77, 0, Pro::kUnitDEF, 5},
                             {"3 points allowed", 77, 3, Pro::kUnitDEF, 0},
                             {"defensive TD", 86, 12, Pro::kUnitDEF, 6},
                             {"empty defensive slot", 86, 0, Pro::kUnitDEF, 0},
                             // Rules of another layout, and codes that are no rule, score nothing.
                             {"defense rule for a QB", 72, 2, Pro::kQB, 0},
                             {"defense rule for an individual DEF", 77, 0, Pro::kDEF, 0},
                             {"passing rule for a defense unit", 11, 2, Pro::kUnitDEF, 0},
                             {"passing TD for a special-teams unit", 21, 45, Pro::kUnitSPE, 0},
                             {"extra points for a special-teams unit", 50, 3, Pro::kUnitSPE, 0},
                             {"return TD for a defense unit", 70, 90, Pro::kUnitDEF, 0},
                             {"bonus category", 5, 4, Pro::kQB, 0},
                             {"a distance slot code", 13, 45, Pro::kQB, 0},
                         });
}

TEST_F(ScoringRulesTest, ThresholdBonusesNeedTheCountAndPositivePoints)
{
    // Per-event points would hide the bonus in the safeties case.
    scoring.setSetting(5057, 0);
    // Each pair is a threshold setting and a points setting for one rule and position.
    const struct {
        int threshold;
        int points;
        int rule;
        int position;
    } bonuses[] = {
        {5008, 5009, 22, Pro::kQB},      {5010, 5011, 12, Pro::kQB},      {5019, 5020, 35, Pro::kRB},
        {5021, 5022, 25, Pro::kRB},      {5030, 5031, 48, Pro::kWR},      {5032, 5033, 38, Pro::kTE},
        {5038, 5039, 60, Pro::kPK},      {5044, 5045, 71, Pro::kUnitSPE}, {5044, 5045, 71, Pro::kRB},
        {5046, 5047, 61, Pro::kUnitSPE}, {5046, 5047, 61, Pro::kWR},      {5059, 5060, 87, Pro::kUnitDEF},
        {5061, 5062, 75, Pro::kUnitDEF},
    };
    // A bonus is paid once when the value reaches the threshold: with 3 and 5, a value of 2 gives
    // 0, while 3 or 4 give 5.
    for (const auto& b : bonuses) {
        SCOPED_TRACE(b.rule);
        SCOPED_TRACE(b.position);
        // The rules' own per-event points are 0 by default for these codes, so the result is the
        // bonus alone.
        scoring.setSetting(b.threshold, 3);
        scoring.setSetting(b.points, 5);
        EXPECT_EQ(scoring.statPoints(b.rule, 2, b.position), 0);
        EXPECT_EQ(scoring.statPoints(b.rule, 3, b.position), 5);
        EXPECT_EQ(scoring.statPoints(b.rule, 4, b.position), 5);
        // A points setting of 0 or -5 pays nothing at a value of 4, whatever the threshold,
        // including -1 and 0.
        for (int points : {0, -5}) {
            scoring.setSetting(b.points, points);
            for (int threshold : {-1, 0, 3}) {
                scoring.setSetting(b.threshold, threshold);
                EXPECT_EQ(scoring.statPoints(b.rule, 4, b.position), 0) << points << " for " << threshold;
            }
        }
        // Switches the bonus off again before the next pair.
        scoring.setSetting(b.threshold, 0);
    }
}

// Negative yards read entry 0 of the table, while the bonus compares the raw value with its
// threshold.
TEST_F(ScoringRulesTest, NegativeYardsScoreEntryZeroAndABonusOnlyBelowThreshold)
{
    // Entry i holds ceil(i / 10): 99 yards give 108 / 10 = 10, and 100 yards give 109 / 10 = 10
    // plus the 3-point bonus, 13.
    std::vector<int> table(750);
    for (int i = 0; i < 750; ++i)
        table[std::size_t(i)] = (i + 9) / 10; // a point for every 10 yards
    // 5016 is the 750-entry rushing-yards table read by rule 25.
    ASSERT_EQ(scoring.setRangeTable(5016, table.data(), 750), 0);
    scoring.setSetting(5021, 100);
    scoring.setSetting(5022, 3);
    expectRules(scoring, {
                             {"negative yards", 25, -5, Pro::kRB, 0},
                             {"zero yards", 25, 0, Pro::kRB, 0},
                             {"short of the bonus", 25, 99, Pro::kRB, 10},
                             {"bonus reached", 25, 100, Pro::kRB, 13},
                         });
    scoring.setSetting(5021, 0);
    // With threshold 0, -5 yards stays below it and scores entry 0 with no bonus, while 0 yards
    // reaches it and scores 3.
    EXPECT_EQ(scoring.statPoints(25, -5, Pro::kRB), 0);
    EXPECT_EQ(scoring.statPoints(25, 0, Pro::kRB), 3);
    scoring.setSetting(5021, -10);
    // A threshold of -10 is met by -5 yards, though the table lookup still uses entry 0.
    EXPECT_EQ(scoring.statPoints(25, -5, Pro::kRB), 3);
}

// Any value below 0 reads entry 0, and any value past the end reads the last entry.
TEST_F(ScoringRulesTest, ValuesOutsideATableScoreItsNearestEnd)
{
    // Shutout points would blur entry 0 of the points-allowed table.
    scoring.setSetting(5058, 0);
    // Each table paired with the rule and position that read it.
    const struct {
        int table;
        int rule;
        int position;
    } tables[] = {
        {5001, 21, Pro::kQB},      {5003, 12, Pro::kQB},      {5014, 34, Pro::kRB},
        {5016, 25, Pro::kRB},      {5025, 47, Pro::kWR},      {5027, 38, Pro::kWR},
        {5036, 59, Pro::kPK},      {5041, 70, Pro::kUnitSPE}, {5043, 61, Pro::kUnitSPE},
        {5049, 76, Pro::kUnitDEF}, {5051, 77, Pro::kUnitDEF}, {5053, 86, Pro::kUnitDEF},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.table);
        // 101 for the distance and points-allowed tables, 750 for the yard tables.
        const int entries = ScoringSystem::tableEntries(t.table);
        const int last = entries - 1;
        // Entry i holds i + 1000 except the ends, which stand out.
        std::vector<int> entriesIn(std::size_t(entries), 0);
        for (int i = 0; i < entries; ++i)
            entriesIn[std::size_t(i)] = i + 1000;
        // The end entries differ from the i + 1000 pattern so a clamped lookup is told apart from
        // a direct one.
        entriesIn[0] = -7;
        entriesIn[std::size_t(last)] = 3333;
        ASSERT_EQ(scoring.setRangeTable(t.table, entriesIn.data(), entries), 0);
        // A probe of 127 lands past the end of a 101-entry table (3333) but inside a 750-entry one
        // (1127).
        const std::pair<int, int> probes[] = {
            {-32768, -7},           {-1, -7},     {0, -7},          {1, 1001},
            {last - 1, last + 999}, {last, 3333}, {last + 1, 3333}, {127, 127 > last ? 3333 : 1127},
            {32767, 3333},
        };
        for (const auto& [value, points] : probes)
            EXPECT_EQ(scoring.statPoints(t.rule, value, t.position), points) << "value " << value;
    }
}

// Safeties pay 2 each by default; with a threshold of 2 and a bonus of 4, two safeties give 2 * 2
// + 4 = 8. An individual DEF scores nothing.
TEST_F(ScoringRulesTest, SafetiesBonusGoesToDefenseUnitsOnly)
{
    scoring.setSetting(5061, 2);
    scoring.setSetting(5062, 4);
    expectRules(scoring, {
                             {"one safety", 75, 1, Pro::kUnitDEF, 2},
                             {"two safeties", 75, 2, Pro::kUnitDEF, 2 * 2 + 4},
                             {"individual DEF", 75, 2, Pro::kDEF, 0},
                         });
}

TEST_F(ScoringRulesTest, AllowedPenaltiesApplyAboveTheirThreshold)
{
    // Points-allowed penalty: -4 once more than 20 are allowed.
    scoring.setSetting(5063, 20);
    scoring.setSetting(5064, -4);
    // Yards-allowed penalty: -3 once more than 300 are allowed.
    scoring.setSetting(5065, 300);
    scoring.setSetting(5066, -3);
    std::vector<int> yards(750, 0);
    // Only the last yards-allowed entry is nonzero, so 900 yards read the clamped -6 and add the
    // -3 penalty.
    yards[749] = -6;
    ASSERT_EQ(scoring.setRangeTable(5049, yards.data(), 750), 0);
    // The penalty starts strictly above its threshold (20 gives 0, 21 gives -4), unlike the
    // bonuses, which start at theirs. 130 allowed clamps to entry 100 of the zero table and keeps
    // the penalty.
    expectRules(scoring, {
                             {"points at the threshold", 77, 20, Pro::kUnitDEF, 0},
                             {"points above", 77, 21, Pro::kUnitDEF, -4},
                             {"points beyond the table", 77, 130, Pro::kUnitDEF, -4},
                             {"shutout", 77, 0, Pro::kUnitDEF, 5},
                             {"yards at the threshold", 76, 300, Pro::kUnitDEF, 0},
                             {"yards above", 76, 301, Pro::kUnitDEF, -3},
                             {"yards beyond the table", 76, 900, Pro::kUnitDEF, -6 - 3},
                             {"offensive player", 77, 30, Pro::kQB, 0},
                         });

    // A threshold below every value catches even a shutout; a zero penalty
    // never applies; an entered positive one is added as it stands.
    scoring.setSetting(5063, -1);
    // Threshold -1 puts even 0 points allowed above it: shutout 5 plus the -4 penalty.
    EXPECT_EQ(scoring.statPoints(77, 0, Pro::kUnitDEF), 5 - 4);
    scoring.setSetting(5064, 0);
    // A zero penalty adds nothing at 50 allowed.
    EXPECT_EQ(scoring.statPoints(77, 50, Pro::kUnitDEF), 0);
    scoring.setSetting(5066, 2);
    // Entry 400 of the yards table is 0, so the result is the positive penalty itself.
    EXPECT_EQ(scoring.statPoints(76, 400, Pro::kUnitDEF), 2);
    scoring.setSetting(5066, 0);
    scoring.setSetting(5065, 0);
    // Penalty and threshold both 0 add nothing at 400 yards.
    EXPECT_EQ(scoring.statPoints(76, 400, Pro::kUnitDEF), 0);
}

// The QB and QB unit score passing TDs from the distance table, and any other position, even an
// unknown one, scores the fixed award in 5012. Rushing TDs use the table for RB and QB and 5023
// for the rest. Receiving TDs use the table for WR and RB and 5034 for the rest. An empty slot
// scores 0 in all of these cases.
TEST_F(ScoringRulesTest, TouchdownsOutsideTheirPositionScoreTheirFixedAward)
{
    scoring.setSetting(5012, 2);
    scoring.setSetting(5023, 3);
    scoring.setSetting(5034, 4);
    expectRules(scoring, {
                             {"QB passes", 21, 45, Pro::kQB, 8},
                             {"QB unit passes", 21, 45, Pro::kUnitQB, 8},
                             {"RB passes", 21, 45, Pro::kRB, 2},
                             {"WR unit passes", 21, 45, Pro::kUnitWR, 2},
                             {"individual DEF passes", 21, 45, Pro::kDEF, 2},
                             {"unknown position passes", 21, 45, -1, 2},
                             {"RB's empty passing slot", 21, 0, Pro::kRB, 0},
                             {"RB rushes", 34, 30, Pro::kRB, 15},
                             {"QB rushes", 34, 30, Pro::kQB, 15},
                             {"WR rushes", 34, 30, Pro::kWR, 3},
                             {"TE rushes", 34, 30, Pro::kTE, 3},
                             {"WR unit rushes", 34, 30, Pro::kUnitWR, 3},
                             {"TE unit rushes", 34, 30, Pro::kUnitTE, 3},
                             {"WR's empty rushing slot", 34, 0, Pro::kWR, 0},
                             {"WR catches", 47, 60, Pro::kWR, 15},
                             {"RB catches", 47, 60, Pro::kRB, 15},
                             {"QB catches", 47, 60, Pro::kQB, 4},
                             {"QB unit catches", 47, 60, Pro::kUnitQB, 4},
                             {"QB's empty receiving slot", 47, 0, Pro::kQB, 0},
                         });
}

// --- A player's points ------------------------------------------------------

class ScoringPlayerTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        // Defaults in memory with no file, and a cleared player.
        scoring.resetToDefaults();
        player.clear();
    }

    // A player of the position whose weeks are filled through its layout.
    Player& playerAt(int position)
    {
        // The position decides which layout the player's weekly stats are read through.
        player.setValue(4, position, 0);
        return player;
    }
    // A failed ASSERT here only leaves the helper; the calling test goes on.
    void stats(int week, std::initializer_list<std::pair<int, int>> values)
    {
        for (const auto& [code, value] : values)
            ASSERT_EQ(player.setValue(code, value, week), 0) << code;
    }
    void flagWeeks(std::initializer_list<int> weeks)
    {
        // Only weeks flagged in the SeasonState are scored; unflagged weeks read 0 for every
        // scoring code.
        for (int week : weeks)
            state.setWeekHasStats(week, 1);
    }

    // Declared before file and player, because members are built in declaration order and file
    // needs pro, state and scoring.
    Pro pro;
    SeasonState state;
    ScoringSystem scoring;
    PlayerFile file{pro, state, scoring};
    Player player{file};
};

TEST_F(ScoringPlayerTest, QuarterbackWeekScoresTenPassingPoints)
{
    playerAt(Pro::kQB);
    // 20 passes and 12 completions score 0 by default; 1 interception gives -1; 250 yards read a
    // zero table; TDs of 5 and 45 yards give 3 and 8.
    stats(0, {{9, 20}, {10, 12}, {11, 1}, {12, 250}, {13, 5}, {14, 45}});
    flagWeeks({0});
    // Code 89 is the passing area and 88 the week total; the other areas are 90 to 94.
    EXPECT_EQ(player.value(89, 0), -1 + 3 + 8);
    EXPECT_EQ(player.value(88, 0), 10);
    for (int area : {90, 91, 92, 93, 94})
        EXPECT_EQ(player.value(area, 0), 0) << area;

    // A changed setting applies to the weeks already played.
    scoring.setSetting(5006, -3);
    // Totals are worked out when read, so the new -3 per interception gives -3 + 3 + 8 = 8 for a
    // week already scored.
    EXPECT_EQ(player.value(88, 0), 8);
}

// Week 0 allows 0 points, so 2 interceptions + 3 sacks + 5 for the shutout = 10. Week 1 allows 3,
// which scores 0, leaving 5. The passing area stays 0 for a defense unit.
TEST_F(ScoringPlayerTest, DefenseUnitWeekWithAndWithoutShutout)
{
    playerAt(Pro::kUnitDEF);
    stats(0, {{77, 0}, {72, 2}, {74, 3}});
    stats(1, {{77, 3}, {72, 2}, {74, 3}});
    flagWeeks({0, 1});
    EXPECT_EQ(player.value(93, 0), 2 + 3 + 5);
    EXPECT_EQ(player.value(93, 1), 5);
    EXPECT_EQ(player.value(88, 1), 5);
    EXPECT_EQ(player.value(89, 1), 0);
}

TEST_F(ScoringPlayerTest, EachAreaCountsItsOwnStatisticsAndAllEightSlots)
{
    // One week of an RB touching every area.
    playerAt(Pro::kRB);
    // Passing: 2 conversions (4). Rushing: TD of 2 yards (5), a conversion
    // (2). Receiving: TD of 10 yards (7), a conversion (2). Kicking: 3 extra
    // points (3), a 45-yard field goal (8). Returns: TD of 90 yards (6).
    // And a bonus point.
    stats(2, {{23, 2}, {26, 2}, {36, 1}, {39, 10}, {49, 1}, {50, 3}, {51, 45}, {62, 90}, {5, 1}});
    // The areas are 89 passing, 90 rushing, 91 receiving, 92 kicking, 93 defense and 94 returns;
    // the bonus byte counts only in the total 88.
    flagWeeks({2});
    EXPECT_EQ(player.value(89, 2), 4);
    EXPECT_EQ(player.value(90, 2), 7);
    EXPECT_EQ(player.value(91, 2), 9);
    EXPECT_EQ(player.value(92, 2), 11);
    EXPECT_EQ(player.value(93, 2), 0);
    EXPECT_EQ(player.value(94, 2), 6);
    EXPECT_EQ(player.value(88, 2), 4 + 7 + 9 + 11 + 6 + 1);

    // Eight rushing TDs: every slot is scored and the count reaches the bonus.
    player.clearWeek(2);
    // Bonus of 3 once a week has at least 8 rushing TDs.
    scoring.setSetting(5019, 8);
    scoring.setSetting(5020, 3);
    // Codes 26 to 33 are the eight rushing-TD slots; 30 yards score 15 each, and with all eight
    // filled the count reaches the threshold.
    for (int slot = 26; slot <= 33; ++slot)
        stats(2, {{slot, 30}});
    EXPECT_EQ(player.value(90, 2), 8 * 15 + 3);
}

// An empty slot scores the table's entry 0 but is not counted as a TD.
TEST_F(ScoringPlayerTest, EmptySlotsScoreTheZeroRowAndTheCountSkipsThem)
{
    playerAt(Pro::kRB);
    std::vector<int> distances(101, 0);
    // Entry 0 set to 1, so each of the five empty slots scores 1.
    distances[0] = 1;
    distances[30] = 15;
    scoring.setRangeTable(5014, distances.data(), 101);
    // Three TDs in scattered slots; the other five slots are empty.
    stats(4, {{26, 30}, {29, 30}, {33, 30}});
    flagWeeks({4});
    scoring.setSetting(5020, 4);
    scoring.setSetting(5019, 4);
    // Three counted TDs are short of a threshold of 4: 3 * 15 + 5 * 1 = 50, with no bonus.
    EXPECT_EQ(player.value(90, 4), 3 * 15 + 5 * 1);
    scoring.setSetting(5019, 3);
    // A threshold of 3 is met, adding the 4-point bonus.
    EXPECT_EQ(player.value(90, 4), 3 * 15 + 5 * 1 + 4);
    EXPECT_EQ(player.value(88, 4), 3 * 15 + 5 * 1 + 4);
}

TEST_F(ScoringPlayerTest, SpecialTeamsUnitScoresItsReturnsOnly)
{
    // A special-teams unit scores return yards and two return-TD slots, all in the returns area
    // 94.
    playerAt(Pro::kUnitSPE);
    std::vector<int> yards(750, 0);
    yards[120] = 4;
    scoring.setRangeTable(5043, yards.data(), 750);
    stats(0, {{61, 120}, {62, 90}, {63, 40}});
    flagWeeks({0});
    // 120 yards read entry 120 (4), and the 90- and 40-yard return TDs score 6 each, since the
    // default table gives 6 for every distance.
    EXPECT_EQ(player.value(94, 0), 4 + 6 + 6);
    EXPECT_EQ(player.value(88, 0), 16);
}

TEST_F(ScoringPlayerTest, BonusPointsCountEvenWhenEveryAreaScoresNothing)
{
    // 30 receiving yards read the zero default table, so only the bonus byte adds to the total,
    // including a negative bonus in week 1.
    playerAt(Pro::kTE);
    stats(0, {{5, 4}, {38, 30}});
    stats(1, {{5, -3}});
    flagWeeks({0, 1});
    EXPECT_EQ(player.value(91, 0), 0);
    EXPECT_EQ(player.value(88, 0), 4);
    EXPECT_EQ(player.value(88, 1), -3);
}

TEST_F(ScoringPlayerTest, WeeksWithoutStatisticsOrOutsideTheSeasonScoreNothing)
{
    playerAt(Pro::kQB);
    // Stats written but week 3 not yet flagged, so codes 88 to 104 all read 0.
    stats(3, {{11, 2}, {13, 45}, {5, 2}});
    for (int code = 88; code <= 104; ++code)
        EXPECT_EQ(player.value(code, 3), 0) << code;
    flagWeeks({3});
    // The 45-yard TD slot gives 8, two interceptions -2 and the bonus byte 2.
    EXPECT_EQ(player.value(88, 3), 8 - 2 + 2);
    // Weeks outside the season score 0.
    for (int week : {-1, 20, 255, 257})
        EXPECT_EQ(player.value(88, week), 0) << week;
}

// Week totals: 10, 5, 0 for the unflagged week 2, and 9.
TEST_F(ScoringPlayerTest, SeasonValuesWithAGapInTheMergedWeeks)
{
    playerAt(Pro::kQB);
    stats(0, {{13, 45}, {5, 2}}); // 8 passing + 2 bonus
    stats(1, {{13, 5}, {36, 1}}); // 3 passing + 2 rushing
    stats(2, {{13, 60}});         // week 3 never merged
    stats(3, {{23, 1}, {26, 3}}); // 2 passing + 7 rushing
    // The unflagged week 2 still counts toward the average: 24 / 4 = 6, and the low of 0 matches
    // week 2's zero total.
    flagWeeks({0, 1, 3});

    const struct {
        int code;
        int value;
    } cases[] = {
        {95, 10 + 5 + 0 + 9}, {96, 8 + 3 + 2}, {97, 2 + 7}, {98, 0}, {101, 0}, {102, 10}, {103, 0},
        {104, 24 / 4},
    };
    // Codes 95 to 104 are season values, and they read the same for any week asked.
    for (const auto& c : cases)
        for (int week : {kWholeSeason, 0, 7}) {
            EXPECT_EQ(player.value(c.code, week), c.value) << c.code << " asked for week " << week;
        }
    // Each week area code plus 7 gives its season sum.
    for (int code = 88; code <= 94; ++code)
        EXPECT_EQ(player.value(code, kWholeSeason), player.value(code + 7, 0)) << code;
}

// Three losing weeks of -1, -1 and -3 interceptions; before any week is flagged, high, low and
// average read 0.
TEST_F(ScoringPlayerTest, SeasonOfLosingWeeks)
{
    playerAt(Pro::kQB);
    stats(0, {{11, 1}});
    stats(1, {{11, 1}});
    stats(2, {{11, 3}});
    EXPECT_EQ(player.value(102, kWholeSeason), 0) << "no weeks played";
    EXPECT_EQ(player.value(103, kWholeSeason), 0) << "no weeks played";
    EXPECT_EQ(player.value(104, kWholeSeason), 0) << "no weeks played";

    flagWeeks({0, 1, 2});
    EXPECT_EQ(player.value(95, kWholeSeason), -5);
    // With every week negative, the high still reads 0.
    EXPECT_EQ(player.value(102, kWholeSeason), 0);
    EXPECT_EQ(player.value(103, kWholeSeason), -3);
    EXPECT_EQ(player.value(104, kWholeSeason), -1) << "-5 / 3 truncates toward zero";
}

// --- A franchise's points ---------------------------------------------------

constexpr int kPlayerSize = 1314;

// A player whose week total is the bonus byte of each week's block: that byte
// is read through every layout, so any position can score a chosen number.
struct PlayerImage {
    // A blank player record: the tests set only the byte 'P' at 0, the position, the id and each
    // week's bonus byte.
    Bytes bytes = Bytes(kPlayerSize, 0);
    PlayerImage(int id, int position, std::initializer_list<int> weekPoints)
    {
        bytes[0] = 'P';
        bytes[31] = std::uint8_t(position);
        // The id is 16-bit at byte 32; ids like 10055 still fit a signed 16-bit value.
        bytes::putI16(&bytes[32], std::int16_t(id));
        int week = 0;
        // Weeks are 64-byte blocks from byte 34, with the bonus at byte 47 of each block: week 1's
        // lands at 34 + 64 + 47 = 145. The points are one byte, so -8 is stored as 248; the
        // summary test's negative totals show it read back signed.
        for (int points : weekPoints)
            bytes[std::size_t(34 + 64 * week++ + 47)] = std::uint8_t(points);
    }
};

// Slots 0 to n - 1 are marked used with a count of n, and each image goes to kHeader + slot *
// kPlayerSize.
void writePlayerFile(const std::vector<PlayerImage>& players)
{
    std::vector<int> used;
    for (int slot = 0; slot < int(players.size()); ++slot)
        used.push_back(slot);
    Bytes file = recordFileImage(kYear, kPlayerSize, used, int(players.size()));
    for (std::size_t slot = 0; slot < players.size(); ++slot)
        std::copy(players[slot].bytes.begin(), players[slot].bytes.end(),
                  file.begin() + kHeader + std::ptrdiff_t(slot) * kPlayerSize);
    writeFileBytes("PLYR_98.DB", file);
}

// The registry's objects a franchise reaches, built in the registry's order.
class ScoringFranchiseTest : public EntityTest {
protected:
    void SetUp() override
    {
        EntityTest::SetUp();
        if (HasFatalFailure())
            return;
        // The franchise tests score through the 1998 file's defaults.
        ASSERT_EQ(m_scoring->openForSeason(kYear), 0);
        // An empty defense week would otherwise be a shutout.
        m_scoring->setSetting(5058, 0);
    }

    // Writes the player file and loads it into the registry's cache; the cache is what teams read.
    void loadPlayers(const std::vector<PlayerImage>& players)
    {
        writePlayerFile(players);
        ASSERT_EQ(m_cache->loadPlayers(kYear), 0);
    }
    Tracked<Team> newTeam()
    {
        // Cleared, so no roster, week number or bonus is left from the record's prior contents.
        Tracked<Team> team = makeTrackedRecord<Team>(GM_HERE, *m_teamFile);
        team->clear();
        return team;
    }
};

TEST_F(ScoringFranchiseTest, PlayersScoreThroughTheLeaguesScoringSystem)
{
    // A real statistic rather than the bonus byte: 3 extra points.
    PlayerImage kicker(13, Pro::kPK, {});
    // Week 0's block starts at byte 34, so byte 38 of the block is the extra-points count: 3 extra
    // points at the default 1 each.
    kicker.bytes[34 + 38] = 3;
    loadPlayers({kicker});
    playWeeks(1);
    Tracked<Team> team = newTeam();
    team->setRoster(0, rosterOf({{13, 1}}));
    EXPECT_EQ(team->weekPoints(2025, 0), 3);
    m_scoring->setSetting(5037, 2);
    // The team reads points through the league's ScoringSystem when asked, so 3 * 2 = 6 appears
    // without a reload.
    EXPECT_EQ(team->weekPoints(2025, 0), 6) << "a changed setting shows at once";
}

TEST_F(ScoringFranchiseTest, BonusCountsInActiveAndAllTotalsOnly)
{
    // QB 7 and the QB unit 10050 active, RB 9 benched, defense unit 10055 active.
    loadPlayers({PlayerImage(7, Pro::kQB, {10, 1}), PlayerImage(10050, Pro::kUnitQB, {3, 1}),
                 PlayerImage(9, Pro::kRB, {4, 1}), PlayerImage(10055, Pro::kUnitDEF, {6, 1})});
    // Only weeks 0 and 1 are played; the player is benched through active flag 0.
    playWeeks(2);
    Tracked<Team> team = newTeam();
    for (int week : {0, 1})
        team->setRoster(week, rosterOf({{7, 1}, {10050, 1}, {9, 0}, {10055, 1}}));
    // Code 2021 is the franchise bonus: week 0 gets 5, week 1 gets -2, and week 4 gets 50.
    team->setWeekNumber(2021, 5, 0);
    team->setWeekNumber(2021, -2, 1);
    team->setWeekNumber(2021, 50, 4); // a week not yet played

    // 2025, 2041 and 2057 are the active, bench and all totals for a week. 2026 + k, 2042 + k and
    // 2058 + k are their group k, where a position and its unit share a group: QB 10 + QB unit 3 =
    // 13. The franchise bonus adds only to active and all.
    const struct {
        int code;
        int week;
        int points;
    } cases[] = {
        {2025, 0, 10 + 3 + 6 + 5},
        {2057, 0, 10 + 3 + 4 + 6 + 5},
        {2041, 0, 4},
        {2026, 0, 13},
        {2027, 0, 0},
        {2031, 0, 6},
        {2043, 0, 4},
        {2058, 0, 13},
        {2059, 0, 4},
        {2025, 1, 3 - 2},
        {2057, 1, 4 - 2},
        {2041, 1, 1},
        {2025, kWholeSeason, 24 + 1},
        {2057, kWholeSeason, 28 + 2},
        {2041, kWholeSeason, 5},
        {2026, kWholeSeason, 15},
        // A bonus typed in ahead of its week waits for the week to be played.
        {2025, 4, 0},
        {2057, 4, 0},
        {2041, 4, 0},
        {2025, 20, 0},
    };
    // Season: active 24 + 1 = 25, all 28 + 2 = 30, and bench 4 + 1 = 5.
    for (const auto& c : cases)
        EXPECT_EQ(team->weekPoints(c.code, c.week), c.points) << c.code << " week " << c.week;
}

TEST_F(ScoringFranchiseTest, SeasonSummariesRunToTheReportWeek)
{
    // Week totals (active / bench / all / QB active):
    //   week 0: -7 / 2 / -5 / -8     week 1: 24 / 4 / 28 / 13
    //   week 2: -32 / 0 / -32 / 6    week 3: 4 / 7 / 11 / 4
    // and an unplayed week 4 whose franchise bonus of 3 waits for it.
    loadPlayers({PlayerImage(7, Pro::kQB, {-8, 10, 5, 2}), PlayerImage(10050, Pro::kUnitQB, {0, 3, 1, 2}),
                 PlayerImage(9, Pro::kRB, {2, 4, 0, 7}), PlayerImage(10055, Pro::kUnitDEF, {1, 6, 2, 0})});
    // Four weeks played; week 4's bonus of 3 is entered but is never played.
    playWeeks(4);
    Tracked<Team> team = newTeam();
    for (int week : {0, 1, 2, 3})
        team->setRoster(week, rosterOf({{7, 1}, {10050, 1}, {9, 0}, {10055, 1}}));
    // Franchise bonuses of 5 and -40 make week 1's active total 19 + 5 = 24 and week 2's 8 - 40 =
    // -32.
    team->setWeekNumber(2021, 5, 1);
    team->setWeekNumber(2021, -40, 2);
    team->setWeekNumber(2021, 3, 4);

    // Summary codes: 2018 high, 2019 low, 2020 average, 2033 active sum, 2034 QB active sum, 2049
    // bench sum and 2065 all sum, each over weeks 0 through the report week.
    const struct {
        int reportWeek;
        int high, low, average, active, qbActive, bench, all;
    } cases[] = {
        // High and low start from week 0's value, not from 0.
        {0, -7, -7, -7 / 4, -7, -8, 2, -5},
        {1, 24, -7, 17 / 4, 17, 5, 6, 23},
        // Averages divide by the 4 weeks played and truncate toward zero.
        {2, 24, -32, -15 / 4, -15, 11, 6, -9},
        {3, 24, -32, -11 / 4, -11, 15, 13, 2},
        // Four weeks played is not below report week index 4, so week 4 is
        // summed, but it scores nothing before it is played.
        {4, 24, -32, -11 / 4, -11, 15, 13, 2},
        {7, 24, -32, -11 / 4, -11, 15, 13, 2},
        {kWholeSeason, 24, -32, -11 / 4, -11, 15, 13, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reportWeek);
        // The report week comes from the preferences, not from the week passed to weekPoints.
        m_prefs->setNumber(Preferences::kReportWeek, c.reportWeek);
        // The week asked makes no difference to a summary.
        for (int week : {0, kWholeSeason}) {
            // At report week 1, high 24 and low -7 over weeks 0 and 1; the average is 17 / 4 = 4,
            // since it divides by the 4 played weeks and not by the 2 summed.
            EXPECT_EQ(team->weekPoints(2018, week), c.high);
            EXPECT_EQ(team->weekPoints(2019, week), c.low);
            EXPECT_EQ(team->weekPoints(2020, week), c.average);
            EXPECT_EQ(team->weekPoints(2033, week), c.active);
            EXPECT_EQ(team->weekPoints(2034, week), c.qbActive);
            EXPECT_EQ(team->weekPoints(2049, week), c.bench);
            EXPECT_EQ(team->weekPoints(2065, week), c.all);
        }
    }
}

TEST_F(ScoringFranchiseTest, SummariesWithoutPlayedWeeksAreZero)
{
    // No playWeeks call, so no week counts as played.
    loadPlayers({PlayerImage(7, Pro::kQB, {10})});
    Tracked<Team> team = newTeam();
    team->setRoster(0, rosterOf({{7, 1}}));
    team->setWeekNumber(2021, 5, 0);
    m_prefs->setNumber(Preferences::kReportWeek, kWholeSeason);
    // Every summary reads 0, including an all-players group sum, despite week 0's franchise bonus
    // of 5.
    for (int code : {2018, 2019, 2020, 2033, 2034, 2049, 2065, 2072})
        EXPECT_EQ(team->weekPoints(code, kWholeSeason), 0) << code;
}

TEST_F(ScoringFranchiseTest, PositionGroupsJoinPlayersAndUnits)
{
    // Position k scores k + 1 and is active; unit 10 + k scores 10 * (k + 1)
    // and is benched. A player of no position group (8) counts in totals only.
    std::vector<PlayerImage> players;
    std::vector<std::pair<int, int>> entries;
    for (int k = 0; k <= 6; ++k) {
        // Position k is active and scores k + 1 in both weeks.
        players.emplace_back(100 + k, k, std::initializer_list<int>{k + 1, k + 1});
        // Unit 10 + k is benched and scores ten times as much, so group sums tell the two apart.
        players.emplace_back(200 + k, 10 + k, std::initializer_list<int>{10 * (k + 1), 10 * (k + 1)});
    }
    // Position 8 falls in no group from 0 to 6; its 100 points appear only in the totals.
    players.emplace_back(300, 8, std::initializer_list<int>{100, 100});
    loadPlayers(players);
    playWeeks(2);
    // Roster slots 2k and 2k + 1 hold position k and its unit; slot 14 holds the ungrouped player.
    TeamRosterStruct roster;
    roster.clear();
    for (int k = 0; k <= 6; ++k) {
        roster.setPlayerId(2 * k, 100 + k);
        roster.setActive(2 * k, 1);
        roster.setPlayerId(2 * k + 1, 200 + k);
        roster.setActive(2 * k + 1, 0);
    }
    roster.setPlayerId(14, 300);
    roster.setActive(14, 1);
    Tracked<Team> team = newTeam();
    team->setRoster(0, roster);
    team->setRoster(1, roster);
    // Report week set to the whole season, so the group summaries cover both played weeks.
    m_prefs->setNumber(Preferences::kReportWeek, kWholeSeason);

    for (int k = 0; k <= 6; ++k) {
        SCOPED_TRACE(k);
        // Week 1: active group k gives k + 1, bench group 10(k + 1), all 11(k + 1).
        EXPECT_EQ(team->weekPoints(2026 + k, 1), k + 1);
        EXPECT_EQ(team->weekPoints(2042 + k, 1), 10 * (k + 1));
        EXPECT_EQ(team->weekPoints(2058 + k, 1), 11 * (k + 1));
        // Season group sums double the weekly ones over two weeks: active 2(k + 1), bench 20(k +
        // 1), all 22(k + 1).
        EXPECT_EQ(team->weekPoints(2034 + k, 0), 2 * (k + 1));
        EXPECT_EQ(team->weekPoints(2050 + k, 0), 20 * (k + 1));
        EXPECT_EQ(team->weekPoints(2066 + k, 0), 22 * (k + 1));
    }
    // Active total: 1 + 2 + ... + 7 = 28 plus the ungrouped 100.
    EXPECT_EQ(team->weekPoints(2025, 1), 28 + 100);
    EXPECT_EQ(team->weekPoints(2041, 1), 280);
    // All players: 28 active, 280 bench and the ungrouped 100.
    EXPECT_EQ(team->weekPoints(2057, 1), 28 + 280 + 100);
}

} // namespace
