/*
 * Tests the franchise file and the franchise record by writing record files byte by byte, opening
 * them through the fixture's TeamFile and comparing what Team reads, computes and writes back with
 * hand-built images. TeamImage builds a record with the layout the tests expect: text fields
 * first, three 16-bit ids at 186, twenty weekly roster blocks from 192, and weekly 32-bit bonuses
 * from 2112. teamFileImage places such images into slots behind the file header. Most tests call
 * team.clear() or open a file before touching a Team. The cache tests also write division and
 * player files and load them into m_cache before reading roster or division figures.
 */
#include "EntityFixture.h"

#include "records/Bytes.h"
#include "league/Division.h"
#include "league/DivisionFile.h"
#include "league/EntityLists.h"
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

#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Bytes of the file header before slot 0; slot n starts at kHeader + n * kTeamSize.
constexpr int kHeader = 2136;
// Bytes per franchise record, reserved tail included.
constexpr int kTeamSize = 3136;
constexpr int kYear = 1998;
// File name openForSeason(kYear) is expected to use, as the first open test shows.
const char* const kTeamFileName = "TEAM_98.DB";

// --- Records laid out by hand from the franchise table ----------------------

struct TeamImage {
    // Starts all zero, so text fields are already terminated and bonuses are 0.
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kTeamSize, 0);

    // Matches the bytes team.clear() produces: every roster id -1, every active byte 0, and all
    // three ids -1.
    TeamImage()
    {
        // Twenty weeks of 96 bytes, each with 32 two-byte player ids followed by 32 active bytes,
        // for example week 3 entry 1 has its id at 482 and its active byte at 545.
        for (int week = 0; week < 20; ++week)
            for (int entry = 0; entry < 32; ++entry)
                bytes::putI16(&bytes[std::size_t(192 + 96 * week + 2 * entry)], -1);
        ids(-1, -1, -1);
    }
    // Copies no terminator, so it relies on the zeros already in the field.
    TeamImage& text(int offset, const std::string& t)
    {
        std::copy(t.begin(), t.end(), bytes.begin() + offset);
        return *this;
    }
    // Team, division and league ids as 16-bit values at 186, 188 and 190, the last field before
    // the roster blocks.
    TeamImage& ids(int team, int division, int league)
    {
        bytes::putI16(&bytes[186], std::int16_t(team));
        bytes::putI16(&bytes[188], std::int16_t(division));
        bytes::putI16(&bytes[190], std::int16_t(league));
        return *this;
    }
    // Same offsets as the constructor, with the active byte 64 bytes past the start of the week's
    // id list.
    TeamImage& rosterEntry(int week, int entry, int playerId, std::uint8_t active)
    {
        bytes::putI16(&bytes[std::size_t(192 + 96 * week + 2 * entry)], std::int16_t(playerId));
        bytes[std::size_t(192 + 96 * week + 64 + entry)] = active;
        return *this;
    }
    // Week bonuses are 32-bit, one per week, right after the twentieth roster block ends at 2112.
    TeamImage& bonus(int week, int points)
    {
        bytes::putI32(&bytes[std::size_t(2112 + 4 * week)], points);
        return *this;
    }
};

// A record with division 1 and league 4, enough for tests that only tell franchises apart by name.
TeamImage namedTeam(const std::string& name, int id)
{
    TeamImage image;
    image.text(0, name).ids(id, 1, 4);
    return image;
}

// A franchise file holding the given records in the given slots.
std::vector<std::uint8_t> teamFileImage(const std::vector<std::pair<int, TeamImage>>& records)
{
    // The file extends to the highest slot given, for example slots 2 and 5 give six slots with
    // only 2 and 5 marked used.
    int slotsOnDisk = 0;
    std::vector<int> used;
    for (const auto& [slot, image] : records) {
        used.push_back(slot);
        slotsOnDisk = std::max(slotsOnDisk, slot + 1);
    }
    // The fixture builds the header and used-slot marks, and the record bytes are copied in
    // afterwards.
    std::vector<std::uint8_t> file = recordFileImage(kYear, kTeamSize, used, slotsOnDisk);
    for (const auto& [slot, image] : records)
        std::copy(image.bytes.begin(), image.bytes.end(), file.begin() + kHeader + slot * kTeamSize);
    return file;
}

// Files in the folder besides the allocator's log.
std::vector<std::string> recordFilesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    // Excludes the allocator's log so that tests can assert which record files were created.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename() != "mem_log.txt")
            names.push_back(entry.path().filename().string());
    return names;
}

// Record bytes of one slot in a whole-file image, for example slot 1 spans bytes 5272 to 8407.
std::vector<std::uint8_t> slotBytes(const std::vector<std::uint8_t>& file, int slot)
{
    const auto begin = file.begin() + kHeader + slot * kTeamSize;
    return std::vector<std::uint8_t>(begin, begin + kTeamSize);
}

// Copies the Team's in-memory record so tests can compare it with a TeamImage.
std::vector<std::uint8_t> recordBytes(const Team& team)
{
    return std::vector<std::uint8_t>(team.record().bytes, team.record().bytes + kTeamSize);
}

// --- Fixture ----------------------------------------------------------------

// The franchise file with everything it reaches, opened from records laid out
// by hand.
class TeamTest : public EntityTest {
protected:
    // The TeamFile belongs to the EntityTest fixture, which these tests reach through this
    // accessor.
    TeamFile& file() { return *m_teamFile; }
    DBFile& db() { return m_teamFile->file(); }

    // Writes the image first so that openForSeason finds a readable file and loads its first used
    // record.
    void openWith(const std::vector<std::pair<int, TeamImage>>& records)
    {
        writeFileBytes(kTeamFileName, teamFileImage(records));
        // A fatal assertion here leaves only this helper, and the calling test goes on.
        ASSERT_EQ(file().openForSeason(kYear), 0);
    }
};

// --- The franchise file -----------------------------------------------------

using TeamFileTest = TeamTest;

// The file name keeps the year's last digits without padding, so 2001 gives TEAM_1.DB, and a new
// file holds nothing but a zeroed header with the year at 80 and the record size at 84.
TEST_F(TeamFileTest, OpenCreatesAnEmptyFileNamedForTheSeason)
{
    const struct {
        int year;
        const char* name;
    } cases[] = {{1998, "TEAM_98.DB"}, {2001, "TEAM_1.DB"}};
    // The second case opens a new season while the first is still open.
    for (const auto& c : cases) {
        ASSERT_EQ(file().openForSeason(c.year), 0) << c.year;
        EXPECT_TRUE(db().isOpen());
        EXPECT_EQ(db().count(), 0);
        std::vector<std::uint8_t> expected(kHeader, 0);
        bytes::putI32(&expected[80], c.year);
        bytes::putI32(&expected[84], kTeamSize);
        EXPECT_EQ(readFileBytes(c.name), expected) << c.name;
    }
}

// A refused year returns 1, closes the season that was open and creates no file.
TEST_F(TeamFileTest, YearBefore1900IsRefused)
{
    ASSERT_EQ(file().openForSeason(1998), 0);
    EXPECT_EQ(file().openForSeason(1899), 1);
    EXPECT_FALSE(db().isOpen()) << "the previous season must not stay open";
    EXPECT_EQ(recordFilesIn(dir()), std::vector<std::string>{"TEAM_98.DB"});
}

// A file whose header is wrong or too short is moved to a .bak copy byte for byte, and a new
// header-only file is written in its place.
TEST_F(TeamFileTest, UnreadableFileIsReplacedAndKeptAsBackup)
{
    std::vector<std::uint8_t> otherSize = recordFileImage(kYear, 3000, {0, 1}, 2);
    const struct {
        const char* what;
        std::vector<std::uint8_t> image;
    } cases[] = {
        {"another record size", otherSize},
        {"too short for its header", std::vector<std::uint8_t>(100, 7)},
    };
    for (const auto& c : cases) {
        writeFileBytes(kTeamFileName, c.image);
        ASSERT_EQ(file().openForSeason(kYear), 0) << c.what;
        EXPECT_EQ(db().count(), 0) << c.what;
        EXPECT_EQ(db().recordSize(), kTeamSize) << c.what;
        EXPECT_EQ(readFileBytes(kTeamFileName).size(), std::size_t(kHeader)) << c.what;
        EXPECT_EQ(readFileBytes(std::string(kTeamFileName) + ".bak"), c.image) << c.what;
        // Closing before the next case means each case starts from a closed file.
        db().close();
    }
}

// The cursor lands on the first used slot, 2 here, and skips the free slots before it.
TEST_F(TeamFileTest, SoundFileOpensAtItsFirstRecordWithoutBackup)
{
    openWith({{2, namedTeam("Gamma", 3)}, {5, namedTeam("Zeta", 6)}});
    EXPECT_EQ(db().current(), 2);
    EXPECT_EQ(Team(file()).name(), "Gamma");
    EXPECT_FALSE(std::filesystem::exists(std::string(kTeamFileName) + ".bak"));
}

// --- Rosters ----------------------------------------------------------------

using TeamRosterTest = TeamTest;

// setRoster compacts the week, keeping entries whose id is not -1 in their order and resetting
// every later entry to -1 and 0.
TEST_F(TeamRosterTest, SetRosterDropsEmptyEntriesAndKeepsOrder)
{
    Team team(file());
    team.clear();
    // A full week first, so leftovers of the old roster would show.
    TeamRosterStruct full;
    for (int entry = 0; entry < 32; ++entry) {
        full.setPlayerId(entry, 100 + entry);
        full.setActive(entry, 1);
    }
    team.setRoster(3, full);
    TeamRosterStruct back;
    team.getRoster(3, back);
    EXPECT_EQ(back.playerId(31), 131);

    // Entries 1 and 3 survive, so entry 0 becomes 7 with active 1 and entry 1 becomes 9 with
    // active 0, and the rest of the full week above is wiped.
    team.setRoster(3, rosterOf({{-1, 0}, {7, 1}, {-1, 0}, {9, 0}}));

    TeamImage expected;
    expected.rosterEntry(3, 0, 7, 1).rosterEntry(3, 1, 9, 0);
    EXPECT_EQ(recordBytes(team), expected.bytes);
}

// The active byte is stored unchanged, 5 stays 5, while the dropped first entry's byte 9 is lost
// with it.
TEST_F(TeamRosterTest, ActiveByteIsCopiedAsGiven)
{
    Team team(file());
    team.clear();
    team.setRoster(0, rosterOf({{-1, 9}, {12, 5}}));
    TeamRosterStruct back;
    team.getRoster(0, back);
    EXPECT_EQ(back.playerId(0), 12);
    EXPECT_EQ(back.active(0), 5);
}

// Valid weeks run from 0 to 19, and for any other week getRoster leaves its output alone and
// setRoster changes nothing.
TEST_F(TeamRosterTest, WeeksOutsideTheSeasonAreIgnored)
{
    Team team(file());
    team.clear();
    team.setRoster(19, rosterOf({{44, 1}}));
    const std::vector<std::uint8_t> before = recordBytes(team);

    TeamRosterStruct out = rosterOf({{55, 1}});
    team.getRoster(19, out);
    EXPECT_EQ(out.playerId(0), 44);

    // 256 is skipped for clearRoster because that week means the whole season there.
    for (int week : {-1, 20, 256}) {
        TeamRosterStruct untouched = rosterOf({{55, 1}});
        team.getRoster(week, untouched);
        EXPECT_EQ(untouched.playerId(0), 55) << week;
        team.setRoster(week, rosterOf({{66, 1}}));
        if (week != 256)
            team.clearRoster(week);
        EXPECT_EQ(recordBytes(team), before) << week;
    }
}

// clearRoster(week) resets that week's ids to -1 and active bytes to 0, and clearRoster(256) does
// this for all twenty weeks.
TEST_F(TeamRosterTest, ClearRosterEmptiesOneWeekOrTheWholeSeason)
{
    Team team(file());
    team.clear();
    for (int week = 0; week < 20; ++week)
        team.setRoster(week, rosterOf({{10 + week, 1}, {50 + week, 0}}));

    team.clearRoster(4);
    TeamRosterStruct week4, week5;
    team.getRoster(4, week4);
    team.getRoster(5, week5);
    EXPECT_EQ(week4.playerId(0), -1);
    EXPECT_EQ(week4.active(0), 0);
    EXPECT_EQ(week5.playerId(0), 15);

    // After a whole-season clear the record equals a fresh TeamImage, because ids, texts and
    // bonuses were never changed.
    team.clearRoster(256);
    EXPECT_EQ(recordBytes(team), TeamImage().bytes);
}

// --- Fields -----------------------------------------------------------------

using TeamFieldTest = TeamTest;

// Each text code owns a fixed slice of the record, and setText keeps at most size - 1 characters
// so the last byte stays 0, for example code 2008 keeps two characters and zeroes byte 136.
TEST_F(TeamFieldTest, TextFieldsAreCutToTheirFieldAndLeaveNeighboursAlone)
{
    // The slices lie back to back from 0 to 186, where the ids begin, so an overrun would show in
    // a neighbour or in the id.
    const struct {
        int code;
        int offset;
        int size;
    } fields[] = {
        {2003, 0, 41},  {2005, 41, 31}, {2006, 72, 41},  {2007, 113, 21},
        {2008, 134, 3}, {2009, 137, 6}, {2010, 143, 21}, {2011, 164, 22},
    };
    const std::string longText(100, 'x');
    for (const auto& f : fields) {
        Team team(file());
        team.clear();
        for (const auto& other : fields)
            ASSERT_EQ(team.setText(other.code, "ab"), 0) << other.code;
        // Code 2000 writes the team id at 186, right after the last text field, which catches
        // spills from code 2011.
        team.setNumber(2000, 0x3333);

        ASSERT_EQ(team.setText(f.code, longText), 0) << f.code;
        EXPECT_EQ(team.text(f.code), std::string(std::size_t(f.size - 1), 'x')) << f.code;
        // The byte just after the kept characters must be the terminator.
        EXPECT_EQ(team.record().bytes[f.offset + f.size - 1], 0) << f.code;
        for (const auto& other : fields) {
            if (other.code == f.code)
                continue;
            EXPECT_EQ(team.text(other.code), "ab") << f.code << " spilled into " << other.code;
        }
        EXPECT_EQ(team.id(), 0x3333) << f.code;

        ASSERT_EQ(team.setText(f.code, ""), 0) << f.code;
        EXPECT_EQ(team.text(f.code), "") << f.code;
        for (int i = 0; i < f.size; ++i)
            EXPECT_EQ(team.record().bytes[f.offset + i], 0) << f.code << " byte " << i;
    }
}

// Non-text codes, and the computed texts 2004 and 2012, return -32767 and leave the record as
// clear() made it.
TEST_F(TeamFieldTest, CodesWithoutAStoredTextRefuseSetText)
{
    Team team(file());
    team.clear();
    for (int code : {2000, 2004, 2012, 2013, 2014, 2021, 3002, 1})
        EXPECT_EQ(team.setText(code, "x"), -32767) << code;
    EXPECT_EQ(recordBytes(team), TeamImage().bytes);
}

// A field filled to its full width with no terminator reads back at that width and no further.
TEST_F(TeamFieldTest, TextsWithoutTerminatorStayWithinTheirField)
{
    TeamImage image;
    // The ids written after field 2011 are nonzero bytes, so reading past the field would add
    // characters.
    image.text(0, std::string(41, 'N')).text(41, "Owner").text(164, std::string(22, 'W')).ids(0x4141, 1, 4);
    openWith({{0, image}});
    Team team(file());
    EXPECT_EQ(team.text(2003), std::string(41, 'N'));
    EXPECT_EQ(team.text(2005), "Owner");
    EXPECT_EQ(team.text(2011), std::string(22, 'W'));
}

// Code 2012 is built from city, state and zip as "city, ST  zip", and code 2014 reads "NA" while
// no schedule is loaded.
TEST_F(TeamFieldTest, ComposedTexts)
{
    Team team(file());
    team.clear();
    team.setText(2007, "Dallas");
    team.setText(2008, "TX");
    team.setText(2009, "75201");
    EXPECT_EQ(team.text(2012), "Dallas, TX  75201");
    // No schedule holds a game yet.
    EXPECT_EQ(team.text(2014), "NA");
    for (int code : {2000, 2013, 2015, 2025, 2097, 1})
        EXPECT_EQ(team.text(code), "") << code;
}

// The kind is decided by code range alone, and a code outside the table such as 1999 reads as
// Number.
TEST_F(TeamFieldTest, KindsFollowTheCodeRanges)
{
    const struct {
        int code;
        FieldKind kind;
    } cases[] = {
        {2000, FieldKind::Number}, {2002, FieldKind::Number}, {2003, FieldKind::Text},
        {2004, FieldKind::Text},   {2012, FieldKind::Text},   {2013, FieldKind::Number},
        {2014, FieldKind::Text},   {2015, FieldKind::Number}, {2017, FieldKind::Number},
        {2018, FieldKind::Points}, {2020, FieldKind::Points}, {2021, FieldKind::Number},
        {2022, FieldKind::Number}, {2023, FieldKind::Points}, {2048, FieldKind::Points},
        {2072, FieldKind::Points}, {2073, FieldKind::Number}, {2096, FieldKind::Number},
        {2097, FieldKind::Number}, {1999, FieldKind::Number},
    };
    Team team(file());
    for (const auto& c : cases)
        EXPECT_EQ(team.fieldKind(c.code), c.kind) << c.code;
}

// The three ids are stored in 16 bits, so 70000 reads back as 4464 and 32768 as -32768, whatever
// week is passed to value().
TEST_F(TeamFieldTest, IdsAreSixteenBitAndIgnoreTheWeek)
{
    Team team(file());
    team.clear();
    EXPECT_EQ(team.setNumber(2000, 70000), 0);
    EXPECT_EQ(team.setNumber(2001, -1), 0);
    EXPECT_EQ(team.setNumber(2002, 32768), 0);
    // 70000 - 65536 = 4464, the low 16 bits of 70000.
    EXPECT_EQ(team.value(2000, 256), 70000 - 65536);
    EXPECT_EQ(team.value(2001, 99), -1);
    EXPECT_EQ(team.value(2002, 0), -32768);
    EXPECT_EQ(team.id(), 70000 - 65536);
    EXPECT_EQ(team.divisionId(), -1);

    TeamImage expected;
    expected.ids(70000 - 65536, -1, -32768);
    EXPECT_EQ(recordBytes(team), expected.bytes);

    for (int code : {2003, 2013, 2021, 2022, 3000})
        EXPECT_EQ(team.setNumber(code, 5), -32767) << code;
    EXPECT_EQ(recordBytes(team), expected.bytes);
}

// setWeekNumber returns 2 for a week outside 0 to 19 before it looks at the code, so code 2000
// with week 20 gives 2 and not -32767.
TEST_F(TeamFieldTest, SetWeekNumberChecksTheWeekFirst)
{
    const struct {
        int code;
        int week;
        int result;
    } cases[] = {
        {2021, 0, 0},   {2021, 19, 0}, {2021, 20, 2},     {2021, -1, 2},
        {2021, 256, 2}, {2000, 20, 2}, {2000, 3, -32767}, {2022, 3, -32767},
    };
    for (const auto& c : cases) {
        Team team(file());
        team.clear();
        // 100000 does not fit in 16 bits, which shows the bonus field is 32-bit.
        EXPECT_EQ(team.setWeekNumber(c.code, 100000, c.week), c.result) << c.code << " week " << c.week;
        TeamImage expected;
        if (c.result == 0)
            expected.bonus(c.week, 100000);
        EXPECT_EQ(recordBytes(team), expected.bytes) << c.code << " week " << c.week;
    }
}

// Code 2022 and code 2021 at week 256 sum only weeks that have been played, so after three weeks
// they give 1 + 2 + 4 and ignore weeks 3 to 19.
TEST_F(TeamFieldTest, BonusOfTheSeasonCountsPlayedWeeksOnly)
{
    Team team(file());
    team.clear();
    for (int week = 0; week < 6; ++week)
        team.setWeekNumber(2021, 1 << week, week);
    team.setWeekNumber(2021, 1000, 19);

    EXPECT_EQ(team.value(2022, 256), 0) << "no week played yet";
    playWeeks(3);
    EXPECT_EQ(team.value(2021, 5), 32) << "week index 5 is week 6";
    EXPECT_EQ(team.value(2021, 19), 1000);
    EXPECT_EQ(team.value(2022, 256), 1 + 2 + 4);
    EXPECT_EQ(team.value(2022, 0), 1 + 2 + 4) << "2022 is the season whatever the week";
    EXPECT_EQ(team.value(2021, 256), 1 + 2 + 4);
    EXPECT_EQ(team.value(2021, 20), 0);
    // Code 2013 read at week index 4 gives 5.
    EXPECT_EQ(team.value(2013, 4), 5);
}

// A bonus is any 32-bit number a file holds; sums over the season are held
// at the ends of an int instead of wrapping round to the other sign.
TEST_F(TeamFieldTest, SeasonSumsOfLargeBonusesHoldAtTheEnds)
{
    // Three bonuses of INT_MAX - 1 overflow an int, so each sum stays at INT_MAX, and the same
    // holds below zero at INT_MIN.
    Team team(file());
    team.clear();
    playWeeks(3);
    for (int week = 0; week < 3; ++week)
        team.setWeekNumber(2021, INT_MAX - 1, week);
    EXPECT_EQ(team.value(2022, 256), INT_MAX);
    EXPECT_EQ(team.value(2021, 256), INT_MAX);
    EXPECT_EQ(team.weekPoints(2025, 256), INT_MAX);
    for (int week = 0; week < 3; ++week)
        team.setWeekNumber(2021, INT_MIN + 1, week);
    EXPECT_EQ(team.value(2022, 256), INT_MIN);
    EXPECT_EQ(team.value(2021, 256), INT_MIN);
}

// A PointsMemo scope keeps the first weekPoints answer for as long as the outermost scope lasts,
// and only when that outermost scope ends are later reads computed again.
TEST_F(TeamFieldTest, PointsAreRememberedForOneRequestOnly)
{
    Team team(file());
    team.clear();
    playWeeks(1);
    team.setWeekNumber(2021, 4, 0);
    {
        // weekPoints(2025, 0) includes the week's bonus, 4 here, because the roster is empty.
        TeamFile::PointsMemo request(file());
        EXPECT_EQ(team.weekPoints(2025, 0), 4);
        // Inside one request the first answer stands...
        team.setWeekNumber(2021, 9, 0);
        EXPECT_EQ(team.weekPoints(2025, 0), 4);
        {
            TeamFile::PointsMemo nested(file());
            EXPECT_EQ(team.weekPoints(2025, 0), 4);
        }
        EXPECT_EQ(team.weekPoints(2025, 0), 4) << "a nested scope ends nothing";
    }
    // ...and the next request sees the change.
    EXPECT_EQ(team.weekPoints(2025, 0), 9);
    // Without a request nothing is remembered at all.
    team.setWeekNumber(2021, 2, 0);
    EXPECT_EQ(team.weekPoints(2025, 0), 2);
}

// Text codes, unknown codes and codes past 2097 read 0 from value(), and number codes read 0 from
// weekPoints, for any week.
TEST_F(TeamFieldTest, CodesWithoutMeaningReadZero)
{
    Team team(file());
    team.clear();
    team.setNumber(2000, 12);
    playWeeks(2);
    for (int code : {1999, 2003, 2097, 2098, 3000})
        for (int week : {0, 256, 20})
            EXPECT_EQ(team.value(code, week), 0) << code << " week " << week;
    for (int code : {2000, 2021, 2073})
        EXPECT_EQ(team.weekPoints(code, 0), 0) << code;
}

// --- Storage ----------------------------------------------------------------

using TeamStorageTest = TeamTest;

// A Team built from the file copies all 3136 bytes of the current slot, reserved bytes too, and
// remembers that slot.
TEST_F(TeamStorageTest, LoadTakesTheWholeRecordOfTheCurrentSlot)
{
    TeamImage gamma = namedTeam("Gamma", 3);
    gamma.text(41, "Owen").rosterEntry(7, 0, 301, 1).bonus(7, -4);
    gamma.bytes[3000] = 0x5A; // reserved bytes travel with the record
    openWith({{0, namedTeam("Alpha", 1)}, {2, gamma}});

    // next() moves from slot 0 to slot 2 and skips the free slot 1.
    ASSERT_EQ(db().next(), 0);
    Team team(file());
    EXPECT_EQ(team.slot(), 2);
    EXPECT_EQ(recordBytes(team), gamma.bytes);
    EXPECT_EQ(team.text(2005), "Owen");
    EXPECT_EQ(team.value(2021, 7), -4);
}

// save() writes to the slot the Team was loaded from, not to the file's current slot, and changes
// no other byte of the file.
TEST_F(TeamStorageTest, SaveWritesItsOwnSlotWhateverTheFileLastRead)
{
    openWith({{0, namedTeam("Alpha", 1)}, {1, namedTeam("Beta", 2)}, {2, namedTeam("Gamma", 3)}});
    const std::vector<std::uint8_t> before = readFileBytes(kTeamFileName);
    // Beta is loaded here, and the cursor is then moved to Gamma before the save.
    ASSERT_EQ(db().seekAndRead(1), 0);
    Team beta(file());
    ASSERT_EQ(db().seekAndRead(2), 0);

    beta.setText(2003, "Beta Bombers");
    beta.setRoster(4, rosterOf({{21, 1}, {22, 0}}));
    beta.setWeekNumber(2021, 9, 4);
    ASSERT_EQ(beta.save(), 0);

    TeamImage expected = namedTeam("Beta Bombers", 2);
    expected.rosterEntry(4, 0, 21, 1).rosterEntry(4, 1, 22, 0).bonus(4, 9);
    const std::vector<std::uint8_t> after = readFileBytes(kTeamFileName);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(slotBytes(after, 1), expected.bytes);
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + kHeader, before.begin()));
    EXPECT_EQ(slotBytes(after, 0), slotBytes(before, 0));
    EXPECT_EQ(slotBytes(after, 2), slotBytes(before, 2));
}

// insert() takes the lowest free slot, 1 between used slots 0 and 2, marks it used and writes the
// record there.
TEST_F(TeamStorageTest, InsertWritesAClearedFranchiseIntoTheFirstFreeSlot)
{
    openWith({{0, namedTeam("Alpha", 1)}, {2, namedTeam("Gamma", 3)}});
    Team team(file());
    team.clear();
    team.setNumber(2000, 8);
    team.setNumber(2001, 2);
    team.setNumber(2002, 4);
    team.setText(2003, "Hawks");
    team.setText(2010, "555-0101");
    team.setRoster(0, rosterOf({{5, 1}}));
    team.setWeekNumber(2021, 3, 19);

    ASSERT_EQ(team.insert(), 0);
    // The header byte 88 + slot marks a slot as used, as the check below and the remove test read
    // it.
    EXPECT_EQ(team.slot(), 1);
    TeamImage expected;
    expected.ids(8, 2, 4).text(0, "Hawks").text(143, "555-0101").rosterEntry(0, 0, 5, 1).bonus(19, 3);
    const std::vector<std::uint8_t> after = readFileBytes(kTeamFileName);
    EXPECT_EQ(after[88 + 1], 1);
    EXPECT_EQ(slotBytes(after, 1), expected.bytes);
}

// With no free slot between them, insert() uses slot 2 after the two used ones, and later edits
// saved from there survive closing and reopening.
TEST_F(TeamStorageTest, AddedFranchiseKeepsItsChangesAfterReopening)
{
    openWith({{0, namedTeam("Alpha", 1)}, {1, namedTeam("Beta", 2)}});
    Team added(file());
    added.clear();
    added.setNumber(2000, 9);
    added.setText(2003, "Newcomers");
    ASSERT_EQ(added.insert(), 0);
    ASSERT_EQ(added.slot(), 2);

    // The file moves on (another franchise is read) before the edit is saved.
    ASSERT_EQ(db().first(), 0);
    added.setText(2005, "Nora");
    added.setWeekNumber(2021, 6, 2);
    added.setRoster(2, rosterOf({{31, 1}, {32, 0}}));
    ASSERT_EQ(added.save(), 0);

    db().close();
    ASSERT_EQ(file().openForSeason(kYear), 0);
    ASSERT_EQ(db().count(), 3);
    ASSERT_EQ(db().seekAndRead(2), 0);
    Team reloaded(file());
    EXPECT_EQ(reloaded.id(), 9);
    EXPECT_EQ(reloaded.name(), "Newcomers");
    EXPECT_EQ(reloaded.text(2005), "Nora");
    EXPECT_EQ(reloaded.value(2021, 2), 6);
    TeamRosterStruct roster;
    reloaded.getRoster(2, roster);
    EXPECT_EQ(roster.playerId(0), 31);
    EXPECT_EQ(roster.playerId(1), 32);
    EXPECT_EQ(roster.active(1), 0);
    // Building the Team above did not move the cursor, so a second Team still reads slot 2.
    EXPECT_EQ(Team(file()).name(), "Newcomers");
    ASSERT_EQ(db().first(), 0);
    EXPECT_EQ(Team(file()).name(), "Alpha");
}

// remove() clears only the used mark of its own slot, even though the cursor stands on slot 0.
TEST_F(TeamStorageTest, RemoveFreesOnlyItsOwnSlot)
{
    openWith({{0, namedTeam("Alpha", 1)}, {1, namedTeam("Beta", 2)}, {2, namedTeam("Gamma", 3)}});
    ASSERT_EQ(db().seekAndRead(1), 0);
    Team beta(file());
    ASSERT_EQ(db().first(), 0);

    ASSERT_EQ(beta.remove(), 0);
    std::vector<std::uint8_t> after = readFileBytes(kTeamFileName);
    EXPECT_EQ(after[88], 1);
    EXPECT_EQ(after[89], 0);
    EXPECT_EQ(after[90], 1);

    // Its record gone, the franchise must not take over another one.
    EXPECT_EQ(beta.remove(), 1);
    EXPECT_EQ(beta.load(), 1);
    EXPECT_EQ(beta.slot(), -1);
    beta.setText(2003, "Impostor");
    EXPECT_EQ(beta.save(), 1);
    EXPECT_EQ(readFileBytes(kTeamFileName), after);

    // A cleared Team that was never inserted has no slot either, so remove and save also refuse.
    Team unsaved(file());
    unsaved.clear();
    EXPECT_EQ(unsaved.remove(), 1);
    EXPECT_EQ(unsaved.save(), 1);
    EXPECT_EQ(readFileBytes(kTeamFileName), after);
}

// With no season open every storage call returns 1, the in-memory record is kept and no file is
// created.
TEST_F(TeamStorageTest, ClosedFileRefusesEveryOperation)
{
    Team team(file());
    team.clear();
    team.setText(2003, "Ghosts");
    EXPECT_EQ(team.load(), 1);
    EXPECT_EQ(team.name(), "Ghosts") << "a refused load changes nothing";
    EXPECT_EQ(team.save(), 1);
    EXPECT_EQ(team.insert(), 1);
    EXPECT_EQ(team.remove(), 1);
    EXPECT_TRUE(recordFilesIn(dir()).empty());
}

// --- Figures that come from the cache ---------------------------------------

constexpr int kPlayerSize = 1314;

// A player record of 1314 bytes: name from 0, position byte at 31, 16-bit id at 32, then twenty
// 64-byte weekly blocks from 34.
struct PlayerImage {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kPlayerSize, 0);
    PlayerImage(const std::string& name, int id, int position)
    {
        std::copy(name.begin(), name.end(), bytes.begin());
        bytes[31] = std::uint8_t(position);
        bytes::putI16(&bytes[32], std::int16_t(id));
    }
    // Week w starts at 34 + 64 * w, for example week 1 at 98.
    std::uint8_t* week(int w) { return &bytes[std::size_t(34 + 64 * w)]; }
    // Offensive layout.
    PlayerImage& passYards(int w, int yards)
    {
        bytes::putI16(week(w) + 4, std::int16_t(yards));
        return *this;
    }
    PlayerImage& passTd(int w, int slot, int yards)
    {
        week(w)[6 + slot] = std::uint8_t(yards);
        return *this;
    }
    PlayerImage& rushYards(int w, int yards)
    {
        bytes::putI16(week(w) + 16, std::int16_t(yards));
        return *this;
    }
    PlayerImage& recvYards(int w, int yards)
    {
        bytes::putI16(week(w) + 28, std::int16_t(yards));
        return *this;
    }
    PlayerImage& extraPoints(int w, int n)
    {
        week(w)[38] = std::uint8_t(n);
        return *this;
    }
    PlayerImage& fieldGoal(int w, int slot, int yards)
    {
        week(w)[39 + slot] = std::uint8_t(yards);
        return *this;
    }
};

// Marks every slot used, so slot n holds players[n].
void writePlayerFile(const std::vector<PlayerImage>& players)
{
    std::vector<int> used;
    for (int slot = 0; slot < int(players.size()); ++slot)
        used.push_back(slot);
    std::vector<std::uint8_t> file = recordFileImage(kYear, kPlayerSize, used, int(players.size()));
    for (std::size_t slot = 0; slot < players.size(); ++slot)
        std::copy(players[slot].bytes.begin(), players[slot].bytes.end(),
                  file.begin() + kHeader + std::ptrdiff_t(slot) * kPlayerSize);
    writeFileBytes("PLYR_98.DB", file);
}

// A null list gives an empty vector, so tests that need to tell null apart compare the pointer
// itself.
std::vector<int> idsOf(const PlyrList* list)
{
    std::vector<int> ids;
    if (list)
        for (const Player* p : *list)
            ids.push_back(p->id());
    return ids;
}

using TeamCacheTest = TeamTest;

// Code 2004 finds the division whose id equals the team's division id and returns its
// abbreviation, or "" when divisions are not loaded or no id matches.
TEST_F(TeamCacheTest, DivisionTextIsTheAbbreviationOfItsDivision)
{
    // Division records are 82 bytes, with the 16-bit id at 0 and four abbreviation bytes at 44.
    std::vector<std::uint8_t> divisions = recordFileImage(kYear, 82, {0, 1, 2}, 3);
    const struct {
        int id;
        const char* abbreviation;
    } stored[] = {{3, "NFCW"}, {5, "AFCE"}, {5, "DUPE"}};
    for (int slot = 0; slot < 3; ++slot) {
        std::uint8_t* r = &divisions[std::size_t(kHeader + 82 * slot)];
        std::fill(r, r + 82, 0);
        bytes::putI16(r, std::int16_t(stored[slot].id));
        // The third record repeats id 5, and the test expects "AFCE", the record stored first.
        std::copy_n(stored[slot].abbreviation, 4, r + 44);
    }
    writeFileBytes("DIV_98.DB", divisions);

    Team team(file());
    team.clear();
    team.setNumber(2001, 3);
    EXPECT_EQ(team.text(2004), "") << "divisions not loaded";

    ASSERT_EQ(m_cache->loadDivisions(kYear), 0);
    const struct {
        int divisionId;
        const char* text;
    } cases[] = {{3, "NFCW"}, {5, "AFCE"}, {-1, ""}, {9, ""}};
    for (const auto& c : cases) {
        team.setNumber(2001, c.divisionId);
        EXPECT_EQ(team.text(2004), c.text) << c.divisionId;
    }
}

// rosterPlayers keeps the roster's order and picks active, bench or all entries, skipping id 0
// entries although a player with id 0 is in the file.
TEST_F(TeamCacheTest, RosterPlayersFollowTheRosterOrderAndPart)
{
    writePlayerFile({PlayerImage("Zero", 0, 0), PlayerImage("Seven", 7, 0), PlayerImage("Nine", 9, 1),
                     PlayerImage("Eleven", 11, 2)});
    ASSERT_EQ(m_cache->loadPlayers(kYear), 0);

    Team team(file());
    team.clear();
    // Active entries with id 11 and 9, bench entry 7, and two id 0 entries that are left out.
    team.setRoster(2, rosterOf({{11, 1}, {7, 0}, {0, 1}, {9, 1}, {0, 0}}));

    EXPECT_EQ(idsOf(team.rosterPlayers(2, Team::kActivePlayers).get()), (std::vector<int>{11, 9}));
    EXPECT_EQ(idsOf(team.rosterPlayers(2, Team::kBenchPlayers).get()), (std::vector<int>{7}));
    EXPECT_EQ(idsOf(team.rosterPlayers(2, Team::kAllPlayers).get()), (std::vector<int>{11, 7, 9}));
    // Part value 7 gives the same list as kAllPlayers.
    EXPECT_EQ(idsOf(team.rosterPlayers(2, 7).get()), (std::vector<int>{11, 7, 9}));
    EXPECT_TRUE(idsOf(team.rosterPlayers(3, Team::kAllPlayers).get()).empty());
    for (int week : {-1, 20, 256})
        EXPECT_EQ(team.rosterPlayers(week, Team::kAllPlayers), nullptr) << week;
}

// Codes from 2073 sum a statistic over one week's roster, or over each played week's own roster at
// week 256, with 2073, 2081 and 2089 taking the active, bench and all players.
TEST_F(TeamCacheTest, RosterSumsAddEachWeeksOwnRoster)
{
    PlayerImage qb("Quarterback", 7, 0);
    qb.passYards(0, 100).passTd(0, 0, 25).passTd(0, 1, 40).rushYards(0, 3).passYards(1, 200);
    PlayerImage rb("Runner", 9, 1);
    rb.passYards(0, 5).rushYards(0, 30).passYards(1, 15).rushYards(1, 40).recvYards(1, 12);
    PlayerImage pk("Kicker", 13, 4);
    // The kicker is active in week 0 only and not on the week 1 roster, so its figures count for
    // week 0 alone.
    pk.extraPoints(0, 3).fieldGoal(0, 0, 33).fieldGoal(0, 1, 48).fieldGoal(0, 2, 20);
    writePlayerFile({qb, rb, pk});
    playWeeks(2);
    ASSERT_EQ(m_cache->loadPlayers(kYear), 0);

    Team team(file());
    team.clear();
    team.setRoster(0, rosterOf({{7, 1}, {9, 0}, {13, 1}}));
    team.setRoster(1, rosterOf({{9, 1}, {7, 0}}));

    // Worked cases: 2073 at week 0 is the active quarterback's 100, at week 1 the active runner's
    // 15, so 115 over the season, and 2089 adds bench yards to reach 100 + 5 + 15 + 200 = 320,
    // while week 3, not played, and week 20 give 0.
    const struct {
        int code;
        int week;
        int sum;
    } cases[] = {
        {2073, 0, 100}, {2073, 1, 15},    {2073, 256, 115}, {2081, 0, 5},
        {2081, 1, 200}, {2081, 256, 205}, {2089, 0, 105},   {2089, 256, 320},
        {2074, 0, 2},   {2075, 0, 3},     {2083, 0, 30},    {2091, 256, 3 + 30 + 40},
        {2077, 1, 12},  {2079, 0, 3},     {2080, 0, 3},     {2088, 0, 0},
        {2096, 256, 3}, {2073, 3, 0},     {2073, 20, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(team.value(c.code, c.week), c.sum) << c.code << " week " << c.week;
}

} // namespace
