/*
 * Tests three objects. SeasonState keeps a season's league number, next-id counters and week flags
 * in a single-record file named after the season. Sticky keeps dialog choices in sticky.db and
 * writes them only when it is destroyed. Singleton is the registry that builds the allocator, the
 * text ring, the season state and the sticky settings together and tears them all down. Most
 * checks compare whole files with images built byte by byte: the year at 80, the record size at
 * 84, a flag byte per record from 88, and records starting at kHeader. TrackedTest fails any test
 * whose objects still hold allocator blocks when it ends.
 */
#include "TestSupport.h"

#include "records/Bytes.h"
#include "records/FileOps.h"
#include "records/MyMemory.h"
#include "records/ReadOnlySession.h"
#include "records/SeasonFiles.h"
#include "records/SeasonState.h"
#include "records/Singleton.h"
#include "records/Sticky.h"
#include "records/StrBuf.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Offset of the first record in every record file these tests build.
constexpr int kHeader = 2136;

// Runs with a tracked allocator and fails the test if anything the objects
// took is still held once they are gone.
class TrackedTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        ASSERT_EQ(MyMemory::global(), nullptr) << "an earlier test left its allocator behind";
        MyMemory::ensureAllocator();
    }
    void TearDown() override
    {
        // Checked before destroyAllocator, because global() is null afterwards.
        EXPECT_TRUE(MyMemory::global()->liveBlocksBySerial().empty()) << "blocks were not handed back";
        MyMemory::destroyAllocator();
        TempDirTest::TearDown();
    }
};

// --- Season state -----------------------------------------------------------

class SeasonStateTest : public TrackedTest {};

std::vector<std::uint8_t> stateFileImage(int year, int leagueId, int lastTeam, int lastDivision,
                                         int lastReport)
{
    // Exactly one record of 356 bytes; each field is a 4-byte integer, and the week flags from
    // record offset 20 stay zero.
    std::vector<std::uint8_t> image(kHeader + 356, 0);
    bytes::putI32(&image[80], year);
    bytes::putI32(&image[84], 356);
    image[88] = 1;
    std::uint8_t* r = &image[kHeader];
    bytes::putI32(r + 0, leagueId);
    bytes::putI32(r + 4, lastTeam);
    bytes::putI32(r + 8, lastDivision);
    // Written as 1 in every image these tests make, and never varied.
    bytes::putI32(r + 12, 1);
    bytes::putI32(r + 16, lastReport);
    return image;
}

std::int32_t stateField(const std::string& file, int offset)
{
    const std::vector<std::uint8_t> image = readFileBytes(file);
    // A missing or short file gives a value no field holds, so the check fails instead of reading
    // past the end.
    if (image.size() < std::size_t(kHeader + offset + 4))
        return -99999;
    return bytes::getI32(&image[std::size_t(kHeader + offset)]);
}

TEST(SeasonFiles, NamesFollowTheSeason)
{
    // The name carries the year minus 1900, modulo 100: 2024 gives 24 and 2000 gives 0, while 1899
    // gives no name at all.
    const std::pair<int, const char*> cases[] = {
        {1900, "State_0.DB"}, {1901, "State_1.DB"}, {1998, "State_98.DB"}, {1999, "State_99.DB"},
        {2000, "State_0.DB"}, {2001, "State_1.DB"}, {2024, "State_24.DB"}, {1899, ""},
    };
    for (const auto& [year, name] : cases)
        EXPECT_EQ(seasonFileName("State_%d.DB", year), name) << year;
}

TEST_F(SeasonStateTest, NewSeasonFileHoldsFreshCounters)
{
    for (const auto& [year, name] : {std::pair{1998, "State_98.DB"}, std::pair{2001, "State_1.DB"}}) {
        auto state = makeTracked<SeasonState>(GM_HERE);
        state->openForSeason(year);
        // A new file holds league 0 and each of the three counters at 1.
        EXPECT_EQ(readFileBytes(name), stateFileImage(year, 0, 1, 1, 1)) << name;
    }
}

TEST_F(SeasonStateTest, HandsOutIdsAndSavesEachOne)
{
    auto state = makeTracked<SeasonState>(GM_HERE);
    state->openForSeason(1998);
    // Hands out the counter plus one and saves at once: the counter goes from 1 to 2 and the file
    // already holds 2.
    EXPECT_EQ(state->value(SeasonState::kNextTeamIdCode), 2);
    EXPECT_EQ(readFileBytes("State_98.DB"), stateFileImage(1998, 0, 2, 1, 1));
    EXPECT_EQ(state->value(SeasonState::kNextTeamIdCode), 3);
    EXPECT_EQ(state->value(SeasonState::kNextDivisionNumberCode), 2);
    EXPECT_EQ(state->value(SeasonState::kNextReportIdCode), 2);
    EXPECT_EQ(state->value(SeasonState::kNextReportIdCode), 3);
    EXPECT_EQ(readFileBytes("State_98.DB"), stateFileImage(1998, 0, 3, 2, 3));
}

TEST_F(SeasonStateTest, SkipsIdsThatAreAlreadyTaken)
{
    struct Case {
        int code;
        int field;
        int offset;
    };
    // Each case pairs a counter code with the field number passed to the in-use check and that
    // counter's offset in the record.
    const Case cases[] = {{9002, 2000, 4}, {9003, 3000, 8}, {9004, 6000, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::filesystem::remove("State_98.DB");
        auto state = makeTracked<SeasonState>(GM_HERE);
        state->openForSeason(1998);
        // Records 2 and 3 exist, e.g. the state file was lost and made anew.
        std::vector<std::pair<int, int>> asked;
        state->setIdInUseCheck([&](int field, int id) {
            asked.emplace_back(field, id);
            return field == c.field && (id == 2 || id == 3);
        });
        // The check reports 2 and 3 as taken, so the ids are tried in order 2, 3, 4; 4 is returned
        // and saved.
        EXPECT_EQ(state->value(c.code), 4);
        EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{c.field, 2}, {c.field, 3}, {c.field, 4}}));
        EXPECT_EQ(stateField("State_98.DB", c.offset), 4);
    }
}

TEST_F(SeasonStateTest, IdsAreNeverReused)
{
    auto state = makeTracked<SeasonState>(GM_HERE);
    state->openForSeason(1998);
    std::set<int> franchises;
    state->setIdInUseCheck([&](int field, int id) { return field == 2000 && franchises.count(id) > 0; });
    franchises.insert(state->value(9002));
    franchises.insert(state->value(9002));
    EXPECT_EQ(franchises, (std::set<int>{2, 3}));
    // Freeing 3 does not bring it back: the counter has passed it, so the next id is 4.
    franchises.erase(3);
    EXPECT_EQ(state->value(9002), 4);
}

// A counter from a file written elsewhere may stand at the largest id its
// record holds: nothing more is handed out, the counter stays, and the
// caller is told by a 0.
TEST_F(SeasonStateTest, NothingIsHandedOutPastTheLargestIdARecordHolds)
{
    struct Case {
        int code;
        int largest;
    };
    // Each counter starts one below its largest, so the first request hands out the largest and
    // every later one gets 0.
    for (const Case& c : {Case{9002, 32767}, Case{9003, 32766}, Case{9004, INT_MAX}}) {
        SCOPED_TRACE(c.code);
        const int lastTeam = c.code == 9002 ? c.largest - 1 : 1;
        const int lastDivision = c.code == 9003 ? c.largest - 1 : 1;
        const int lastReport = c.code == 9004 ? c.largest - 1 : 1;
        writeFileBytes("State_98.DB", stateFileImage(1998, 0, lastTeam, lastDivision, lastReport));
        auto state = makeTracked<SeasonState>(GM_HERE);
        state->openForSeason(1998);
        EXPECT_EQ(state->value(c.code), c.largest);
        const std::vector<std::uint8_t> full = readFileBytes("State_98.DB");
        EXPECT_EQ(state->value(c.code), 0);
        EXPECT_EQ(state->value(c.code), 0);
        // A refused request saves nothing, so the file stays byte for byte the same.
        EXPECT_EQ(readFileBytes("State_98.DB"), full);
    }
    // Every id up to the largest already taken: none is left either.
    writeFileBytes("State_98.DB", stateFileImage(1998, 0, 32700, 1, 1));
    auto state = makeTracked<SeasonState>(GM_HERE);
    state->openForSeason(1998);
    // Every id above 32700 is taken, so no id is left to hand out.
    state->setIdInUseCheck([](int, int id) { return id > 32700; });
    EXPECT_EQ(state->value(9002), 0);
}

TEST_F(SeasonStateTest, DivisionIdsRunOddInAFreshSeason)
{
    // The division dialog files a new division under the number handed out + 1.
    auto state = makeTracked<SeasonState>(GM_HERE);
    state->openForSeason(1998);
    std::set<int> divisions;
    state->setIdInUseCheck([&](int field, int id) { return field == 3000 && divisions.count(id) > 0; });
    for (int i = 0; i < 3; ++i)
        divisions.insert(state->value(SeasonState::kNextDivisionNumberCode) + 1);
    EXPECT_EQ(divisions, (std::set<int>{3, 5, 7}));
}

TEST_F(SeasonStateTest, WeekFlags)
{
    auto state = makeTracked<SeasonState>(GM_HERE);
    state->openForSeason(1998);
    EXPECT_EQ(state->weekCount(), 0);
    state->setWeekHasStats(0, 1);
    state->setWeekHasStats(1, 1);
    state->setWeekHasStats(3, 1);
    // The count is one past the highest flagged week: weeks 0, 1 and 3 give 4, even though week 2
    // is unset.
    EXPECT_EQ(state->weekCount(), 4);
    EXPECT_EQ(state->weekHasStats(2), 0);
    EXPECT_EQ(state->weekHasStats(3), 1);

    // Weeks outside 0..19 are neither stored nor reported.
    state->setWeekHasStats(20, 1);
    state->setWeekHasStats(-1, 1);
    EXPECT_EQ(state->weekHasStats(20), 0);
    EXPECT_EQ(state->weekHasStats(-1), 0);
    EXPECT_EQ(state->weekCount(), 4);

    // The flag is a signed byte: 256 is no flag at all, -1 is one.
    state->setWeekHasStats(19, 256);
    EXPECT_EQ(state->weekCount(), 4);
    state->setWeekHasStats(19, -1);
    EXPECT_EQ(state->weekCount(), 20);
    state->setWeekHasStats(19, 0);
    state->setWeekHasStats(3, 0);
    // Clearing weeks 19 and 3 leaves week 1 as the highest flagged, so the count falls to 2.
    EXPECT_EQ(state->weekCount(), 2);
}

TEST_F(SeasonStateTest, WeekFlagsReachTheFileWithTheNextSave)
{
    auto state = makeTracked<SeasonState>(GM_HERE);
    state->openForSeason(1998);
    state->setWeekHasStats(2, 1);
    state->setWeekHasStats(5, -1);
    // Setting a flag writes nothing by itself: the file still holds 0 for week 2.
    EXPECT_EQ(stateField("State_98.DB", 20 + 4 * 2), 0);
    // Any save writes the flags too; this request for a team id saves as well.
    state->value(SeasonState::kNextTeamIdCode);
    EXPECT_EQ(stateField("State_98.DB", 20 + 4 * 2), 1);
    // A flag of -1 is written as a 4-byte -1.
    EXPECT_EQ(stateField("State_98.DB", 20 + 4 * 5), -1);
    EXPECT_EQ(stateField("State_98.DB", 20 + 4 * 3), 0);
}

TEST_F(SeasonStateTest, OnlyTheLeagueNumberCanBeSet)
{
    auto state = makeTracked<SeasonState>(GM_HERE);
    state->openForSeason(1998);
    EXPECT_EQ(state->setNumber(SeasonState::kLeagueIdCode, 77), 0);
    EXPECT_EQ(state->value(SeasonState::kLeagueIdCode), 77);
    EXPECT_EQ(stateField("State_98.DB", 0), 0) << "kept in memory until saved";

    for (int code : {9002, 9003, 9004, 9005, 0, -1})
        EXPECT_EQ(state->setNumber(code, 500), -32767) << code;
    // Codes it does not know read as 0.
    for (int code : {9000, 9005, 0, -1})
        EXPECT_EQ(state->value(code), 0) << code;
    EXPECT_EQ(state->value(SeasonState::kLeagueIdCode), 77);
    // Nothing but the league number changed.
    EXPECT_EQ(state->save(), 0);
    EXPECT_EQ(readFileBytes("State_98.DB"), stateFileImage(1998, 77, 1, 1, 1));
}

TEST_F(SeasonStateTest, ReopenedFileKeepsItsValues)
{
    {
        auto state = makeTracked<SeasonState>(GM_HERE);
        state->openForSeason(1998);
        state->setNumber(SeasonState::kLeagueIdCode, 42);
        state->setWeekHasStats(6, 1);
        state->value(SeasonState::kNextTeamIdCode);
        // Each request saves, so the league number and the week 6 flag reach the file along with
        // the counter at 3.
        state->value(SeasonState::kNextTeamIdCode);
    }
    auto state = makeTracked<SeasonState>(GM_HERE);
    state->openForSeason(1998);
    EXPECT_EQ(state->value(SeasonState::kLeagueIdCode), 42);
    // The flag at week 6 gives a count of 7.
    EXPECT_EQ(state->weekCount(), 7);
    EXPECT_EQ(state->value(SeasonState::kNextTeamIdCode), 4);
}

TEST_F(SeasonStateTest, FileThatLostItsRecordGetsFreshCountersThatAreSaved)
{
    writeFileBytes("State_98.DB", recordFileImage(1998, 356, {}, 0));
    {
        auto state = makeTracked<SeasonState>(GM_HERE);
        state->openForSeason(1998);
        EXPECT_EQ(state->value(SeasonState::kNextTeamIdCode), 2);
    }
    // Opening a file with no record fills fresh counters, and the first request saves them as a
    // record.
    EXPECT_EQ(readFileBytes("State_98.DB"), stateFileImage(1998, 0, 2, 1, 1));
}

TEST_F(SeasonStateTest, ReadsAStateFileFromTheLayout)
{
    std::vector<std::uint8_t> image = stateFileImage(2005, 7, 41, 9, 12);
    // Sets the flag for week 2, so the count read back is 3.
    bytes::putI32(&image[kHeader + 20 + 4 * 2], 1);
    writeFileBytes("State_5.DB", image);

    auto state = makeTracked<SeasonState>(GM_HERE);
    state->openForSeason(2005);
    EXPECT_EQ(state->value(SeasonState::kLeagueIdCode), 7);
    EXPECT_EQ(state->weekCount(), 3);
    EXPECT_EQ(state->value(SeasonState::kNextTeamIdCode), 42);
    EXPECT_EQ(state->value(SeasonState::kNextDivisionNumberCode), 10);
    // Each counter read from the file is handed out plus one: 41 gives 42, 9 gives 10, 12 gives
    // 13.
    EXPECT_EQ(state->value(SeasonState::kNextReportIdCode), 13);
}

TEST_F(SeasonStateTest, SwitchingSeasonsKeepsEachFileApart)
{
    auto state = makeTracked<SeasonState>(GM_HERE);
    state->openForSeason(1998);
    state->value(SeasonState::kNextTeamIdCode);
    state->value(SeasonState::kNextTeamIdCode);
    state->openForSeason(2001);
    EXPECT_EQ(state->value(SeasonState::kNextTeamIdCode), 2);
    state->openForSeason(1998);
    // The 1998 file kept its counter at 3 while 2001 was open, so the next id is 4.
    EXPECT_EQ(state->value(SeasonState::kNextTeamIdCode), 4);
}

TEST_F(SeasonStateTest, WithoutAFileTheValuesStayInMemory)
{
    // A year with no season files, and a file name taken by a folder.
    std::filesystem::create_directory("State_98.DB");
    for (int year : {1899, 1998}) {
        SCOPED_TRACE(year);
        auto state = makeTracked<SeasonState>(GM_HERE);
        state->openForSeason(year);
        // Without a file the first id is 1, not 2 as with a new file.
        EXPECT_EQ(state->value(SeasonState::kNextTeamIdCode), 1);
        EXPECT_EQ(state->value(SeasonState::kNextTeamIdCode), 2);
        EXPECT_NE(state->save(), 0);
    }
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        names.insert(entry.path().filename().string());
    // Only the folder and the allocator's log are in the directory: nothing else was made.
    EXPECT_EQ(names, (std::set<std::string>{"State_98.DB", "mem_log.txt"}));
    EXPECT_TRUE(std::filesystem::is_directory("State_98.DB"));
}

// --- Sticky settings ----------------------------------------------------------

class StickyTest : public TrackedTest {};

// Size of each sticky record in bytes.
constexpr int kStickyRecord = 128;

std::uint8_t* stickyRecord(std::vector<std::uint8_t>& image, int slot)
{
    return &image[std::size_t(kHeader + slot * kStickyRecord)];
}

std::vector<std::uint8_t> freshStickyImage()
{
    // A new file holds 31 records, each flagged in the header and numbered 1 to 31 in its first
    // byte.
    std::vector<std::uint8_t> image(kHeader + 31 * kStickyRecord, 0);
    bytes::putI32(&image[80], 2000);
    bytes::putI32(&image[84], kStickyRecord);
    for (int k = 1; k <= 31; ++k) {
        image[std::size_t(88 + k - 1)] = 1;
        stickyRecord(image, k - 1)[0] = std::uint8_t(k);
    }
    // Record 1's number at offset 124 defaults to 1; it is the value kRosterDraftsFromNfl reads.
    stickyRecord(image, 0)[124] = 1;
    return image;
}

TEST_F(StickyTest, MissingFileIsCreatedWithDefaults)
{
    auto sticky = makeTracked<Sticky>(GM_HERE);
    // A missing file is written at once, when the object is built, not when it is destroyed.
    EXPECT_EQ(readFileBytes("sticky.db"), freshStickyImage());
    EXPECT_EQ(sticky->value(Sticky::kRosterDraftsFromNfl), 1);
    EXPECT_EQ(sticky->value(Sticky::kStatsPlayerId), 0);
    EXPECT_EQ(sticky->text(Sticky::kRosterFranchise), "");
}

TEST_F(StickyTest, UnusableFileIsRecreated)
{
    std::vector<std::uint8_t> wrongSize = recordFileImage(2000, 64, {0}, 1);
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"no records", recordFileImage(2000, kStickyRecord, {}, 0)},
        {"too short for a header", std::vector<std::uint8_t>(100, 0)},
        {"other record size", wrongSize},
    };
    for (const auto& [what, image] : cases) {
        SCOPED_TRACE(what);
        writeFileBytes("sticky.db", image);
        auto sticky = makeTracked<Sticky>(GM_HERE);
        EXPECT_EQ(readFileBytes("sticky.db"), freshStickyImage());
        EXPECT_EQ(sticky->value(Sticky::kRosterDraftsFromNfl), 1);
    }
}

TEST_F(StickyTest, ValuesAreSavedAtTheEndAndReadBack)
{
    struct TextCase {
        int key;
        const char* text;
        int record;
        int offset;
    };
    // Each text key has a 40-byte field at the given record and offset; each number key has a
    // 4-byte field.
    const TextCase texts[] = {
        {10000, "Gridiron Gang", 1, 4}, {10001, "Bears", 1, 44}, {10002, "Monsters", 1, 84},
        {10004, "North", 2, 4},         {10005, "Sharks", 3, 4}, {10007, "Lions", 5, 4},
    };
    struct NumberCase {
        int key;
        int value;
        int record;
        int offset;
    };
    const NumberCase numbers[] = {{10003, 0, 1, 124}, {10008, 123456, 5, 44}, {10009, 2, 6, 4}};

    {
        auto sticky = makeTracked<Sticky>(GM_HERE);
        for (const TextCase& c : texts)
            sticky->setText(c.key, c.text);
        for (const NumberCase& c : numbers)
            sticky->setNumber(c.key, c.value);
        EXPECT_EQ(readFileBytes("sticky.db"), freshStickyImage()) << "kept in memory until the end";
    }

    std::vector<std::uint8_t> expected = freshStickyImage();
    for (const TextCase& c : texts)
        bytes::putText(stickyRecord(expected, c.record - 1) + c.offset, 40, c.text);
    for (const NumberCase& c : numbers)
        bytes::putI32(stickyRecord(expected, c.record - 1) + c.offset, c.value);
    // The values reach the file when the object goes at the end of the block.
    EXPECT_EQ(readFileBytes("sticky.db"), expected);

    auto sticky = makeTracked<Sticky>(GM_HERE);
    for (const TextCase& c : texts)
        EXPECT_EQ(sticky->text(c.key), c.text) << c.key;
    for (const NumberCase& c : numbers)
        EXPECT_EQ(sticky->value(c.key), c.value) << c.key;
}

TEST_F(StickyTest, DraftModeIsZeroOrOne)
{
    auto sticky = makeTracked<Sticky>(GM_HERE);
    sticky->setNumber(Sticky::kRosterDraftsFromNfl, 0);
    EXPECT_EQ(sticky->value(Sticky::kRosterDraftsFromNfl), 0);
    sticky->setNumber(Sticky::kRosterDraftsFromNfl, -7);
    // Any non-zero value is kept as 1: -7 reads back as 1, and that is what is saved.
    EXPECT_EQ(sticky->value(Sticky::kRosterDraftsFromNfl), 1);
    sticky.reset();
    EXPECT_EQ(bytes::getI32(&readFileBytes("sticky.db")[kHeader + 124]), 1);
}

TEST_F(StickyTest, FranchiseAndBonusDialogsShareOneRecord)
{
    auto sticky = makeTracked<Sticky>(GM_HERE);
    sticky->setText(Sticky::kBonusFranchise, "Sharks");
    // The two keys name the same field, so a write through either one is read through both.
    EXPECT_EQ(sticky->text(Sticky::kFranchise), "Sharks");
    sticky->setText(Sticky::kFranchise, "Jets");
    EXPECT_EQ(sticky->text(Sticky::kBonusFranchise), "Jets");
}

TEST_F(StickyTest, UnknownKeysReadNothingAndChangeNothing)
{
    {
        auto sticky = makeTracked<Sticky>(GM_HERE);
        // Text keys are not numbers and number keys are not texts.
        for (int key : {9999, 10010, 0, 10000, 10005, 10007}) {
            // Numbers of keys it does not serve read as -1, and setting them changes nothing.
            EXPECT_EQ(sticky->value(key), -1) << key;
            sticky->setNumber(key, 5);
        }
        for (int key : {9999, 10010, 0, 10003, 10008, 10009}) {
            // Texts of keys it does not serve read as empty.
            EXPECT_EQ(sticky->text(key), "") << key;
            sticky->setText(key, "abc");
        }
        EXPECT_EQ(sticky->text(10000), "");
        // The default 1 is still in place after the ignored writes.
        EXPECT_EQ(sticky->value(10003), 1);
        EXPECT_EQ(sticky->value(10008), 0);
    }
    EXPECT_EQ(readFileBytes("sticky.db"), freshStickyImage());
}

TEST_F(StickyTest, LongTextIsCutToItsField)
{
    {
        auto sticky = makeTracked<Sticky>(GM_HERE);
        sticky->setText(Sticky::kRosterSourceNflTeam, "Bears");
        sticky->setText(Sticky::kRosterFranchise, std::string(60, 'A'));
        sticky->setText(Sticky::kDivision, std::string(200, 'D'));
        // A 40-byte field keeps 39 characters and its terminator.
        EXPECT_EQ(sticky->text(Sticky::kRosterFranchise), std::string(39, 'A'));
        EXPECT_EQ(sticky->text(Sticky::kRosterSourceNflTeam), "Bears");
        // Record 2's text starts at offset 4 and runs to the end of its 128 bytes: 123 characters
        // and a terminator.
        EXPECT_EQ(sticky->text(Sticky::kDivision), std::string(123, 'D'));
        EXPECT_EQ(sticky->text(Sticky::kFranchise), "");
    }
    std::vector<std::uint8_t> image = readFileBytes("sticky.db");
    ASSERT_EQ(image.size(), freshStickyImage().size());
    const std::uint8_t* record1 = stickyRecord(image, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record1 + 4), 40), std::string(39, 'A') + '\0');
    EXPECT_EQ(bytes::getText(record1 + 44, 40), "Bears");
    // Record 2's text runs to the end of the record and stops there.
    EXPECT_EQ(stickyRecord(image, 1)[127], 0);
    // Record 3 keeps its number and an empty text, so the long text did not run into it.
    EXPECT_EQ(stickyRecord(image, 2)[0], 3);
    EXPECT_EQ(stickyRecord(image, 2)[4], 0);
}

TEST_F(StickyTest, LoadsRecordsByTheirNumberAndSkipsStrangers)
{
    // Records out of their usual slots, and three whose numbers name no record.
    std::vector<std::uint8_t> image = recordFileImage(2000, kStickyRecord, {0, 1, 2, 3, 4, 5}, 6);
    // Slot 0 holds record 5, slot 4 record 6 and slot 5 record 1. The numbers 0, 32 and -1 (stored
    // as byte 255) name no record, so those slots are skipped.
    const int numbers[] = {5, 0, 32, -1, 6, 1};
    for (int slot = 0; slot < 6; ++slot) {
        std::uint8_t* r = stickyRecord(image, slot);
        r[0] = std::uint8_t(numbers[slot]);
        bytes::putText(r + 4, 40, "Stranger");
        bytes::putI32(r + 44, 666);
    }
    bytes::putText(stickyRecord(image, 0) + 4, 40, "Lions");
    bytes::putI32(stickyRecord(image, 0) + 44, 77);
    bytes::putI32(stickyRecord(image, 4) + 4, 2);
    bytes::putText(stickyRecord(image, 5) + 4, 40, "Raiders");
    bytes::putI32(stickyRecord(image, 5) + 124, 0);
    writeFileBytes("sticky.db", image);

    auto sticky = makeTracked<Sticky>(GM_HERE);
    // Record 5 was read from slot 0: its text and number come from there, not from the "Stranger"
    // slots.
    EXPECT_EQ(sticky->text(Sticky::kStatsNflTeam), "Lions");
    EXPECT_EQ(sticky->value(Sticky::kStatsPlayerId), 77);
    EXPECT_EQ(sticky->value(Sticky::kOptionsPage), 2);
    EXPECT_EQ(sticky->text(Sticky::kRosterFranchise), "Raiders");
    EXPECT_EQ(sticky->value(Sticky::kRosterDraftsFromNfl), 0);
    // Records the file does not hold keep their defaults.
    EXPECT_EQ(sticky->text(Sticky::kDivision), "");
    EXPECT_EQ(sticky->text(Sticky::kFranchise), "");
}

TEST_F(StickyTest, WithoutAFileTheDefaultsServe)
{
    std::filesystem::create_directory("sticky.db");
    auto sticky = makeTracked<Sticky>(GM_HERE);
    EXPECT_EQ(sticky->value(Sticky::kRosterDraftsFromNfl), 1);
    sticky->setText(Sticky::kDivision, "East");
    EXPECT_EQ(sticky->text(Sticky::kDivision), "East");
    // The folder stands in the file's place, so the save fails, yet the values read back from
    // memory.
    EXPECT_NE(sticky->save(), 0);
    sticky.reset();
    EXPECT_TRUE(std::filesystem::is_directory("sticky.db"));
    // The save when the object goes fails too, and its message is kept.
    EXPECT_NE(Sticky::takeClosingFailure(), "");
}

// The save at the end is the last thing the object does, so its failure is
// kept for the program to tell, once.
TEST_F(StickyTest, ASaveRefusedAtTheEndIsKeptToBeSaid)
{
    makeTracked<Sticky>(GM_HERE).reset();
    EXPECT_EQ(Sticky::takeClosingFailure(), "") << "a save that worked says nothing";
    {
        auto sticky = makeTracked<Sticky>(GM_HERE);
        sticky->setText(Sticky::kDivision, "East");
        // Makes a write fail with ENOSPC while the object is destroyed within this block.
        const fileops::ScopedFault full({fileops::Op::Write, 1, ENOSPC, false, true});
        sticky.reset();
    }
    EXPECT_EQ(Sticky::takeClosingFailure(),
              "The choices the dialogs remember between runs could not be written to sticky.db: "
              "No space left on device.");
    // Taking the message clears it, so a second call gets nothing.
    EXPECT_EQ(Sticky::takeClosingFailure(), "");

    // A reader writes nothing, so it has no failure to tell.
    const ReadOnlySession::Scope reading;
    auto sticky = makeTracked<Sticky>(GM_HERE);
    sticky->setText(Sticky::kDivision, "West");
    sticky.reset();
    EXPECT_EQ(Sticky::takeClosingFailure(), "");
    std::vector<std::uint8_t> image = readFileBytes("sticky.db");
    // Record 2's text field in the file stays empty.
    EXPECT_EQ(bytes::getText(stickyRecord(image, 1) + 4, 40), "") << "nothing written";
}

// --- The registry -----------------------------------------------------------

class SingletonTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        ASSERT_EQ(MyMemory::global(), nullptr) << "an earlier test left its allocator behind";
        ASSERT_FALSE(Singleton::exists());
    }
    void TearDown() override
    {
        // Tears down the allocator as well, and does nothing when a test already tore the registry
        // down.
        Singleton::teardown();
        EXPECT_EQ(MyMemory::global(), nullptr);
        TempDirTest::TearDown();
    }
};

std::vector<MemKind> liveKinds()
{
    std::vector<MemKind> kinds;
    // In serial order, so a block's index shows the order in which it was allocated.
    for (const MyMemStruct& block : MyMemory::global()->liveBlocksBySerial())
        kinds.push_back(static_cast<MemKind>(block.blockKind));
    return kinds;
}

TEST_F(SingletonTest, FirstUseBuildsTheAllocatorAndTheObjects)
{
    Singleton& registry = Singleton::instance();
    ASSERT_NE(MyMemory::global(), nullptr);
    EXPECT_TRUE(Singleton::exists());
    // A second call returns the same registry rather than building another.
    EXPECT_EQ(&Singleton::instance(), &registry);
    for (Singleton::Slot slot : {Singleton::kTextRing, Singleton::kSeasonState, Singleton::kSticky})
        EXPECT_TRUE(registry.hasSlot(slot)) << slot;
    EXPECT_EQ(MyMemory::global()->hits(MemKind::StrBuf), 1);
    EXPECT_EQ(MyMemory::global()->hits(MemKind::SeasonState), 1);
    EXPECT_EQ(MyMemory::global()->hits(MemKind::Sticky), 1);
    // Building Sticky writes its file at once.
    EXPECT_TRUE(std::filesystem::exists("sticky.db"));
}

TEST_F(SingletonTest, UsesAnAllocatorThatAlreadyExists)
{
    MyMemory::ensureAllocator();
    MyMemory* allocator = MyMemory::global();
    Singleton::instance();
    EXPECT_EQ(MyMemory::global(), allocator);
}

TEST_F(SingletonTest, ObjectsAreBuiltInSlotOrder)
{
    Singleton::instance();
    const std::vector<MemKind> kinds = liveKinds();
    const auto at = [&](MemKind kind) { return std::find(kinds.begin(), kinds.end(), kind) - kinds.begin(); };
    for (MemKind kind : {MemKind::StrBuf, MemKind::SeasonState, MemKind::Sticky})
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kind), 1) << memKindName(kind);

    // An object is registered once it is built, so the blocks it takes while
    // being built come just before it.
    const auto ring = at(MemKind::StrBuf);
    const auto state = at(MemKind::SeasonState);
    const auto sticky = at(MemKind::Sticky);
    // The ring's 256 Char buffers take indexes 0 to 255, so the ring itself lands at 256.
    EXPECT_EQ(ring, 256);
    EXPECT_EQ(std::count(kinds.begin(), kinds.begin() + ring, MemKind::Char), 256);
    EXPECT_LT(ring, state);
    EXPECT_LT(state, sticky);
    ASSERT_GE(state, 1);
    // The season state's one StateStruct block comes just before it.
    EXPECT_EQ(kinds[std::size_t(state - 1)], MemKind::StateStruct);
    ASSERT_GE(sticky, 32);
    // The 32 StickyStruct blocks come just before Sticky, one more than the 31 records a new file
    // holds.
    EXPECT_EQ(std::count(kinds.begin() + (sticky - 32), kinds.begin() + sticky, MemKind::StickyStruct), 32);
}

TEST_F(SingletonTest, TeardownReleasesEverythingAndSavesSticky)
{
    Singleton& registry = Singleton::instance();
    registry.seasonState().openForSeason(1998);
    registry.seasonState().value(SeasonState::kNextTeamIdCode);
    registry.sticky().setText(Sticky::kDivision, "Central");
    registry.textRing().htmlColour(0x000080FF);
    // Destroys Sticky, which saves "Central", and then destroys the allocator, which writes the
    // report.
    Singleton::teardown();

    EXPECT_FALSE(Singleton::exists());
    EXPECT_EQ(MyMemory::global(), nullptr);
    const std::string log = readFileText("mem_log.txt");
    const std::string none = " NONE: All allocated memory was properly cleaned up!!!\n";
    ASSERT_GE(log.size(), none.size());
    // The report ends in the NONE line, so the registry handed back every block it took.
    EXPECT_EQ(log.substr(log.size() - none.size()), none) << log;
    for (const char* line :
         {"\nStrBuf              | 1\n", "\nSeasonState         | 1\n", "\nSticky              | 1\n",
          "\nStateStruct         | 1\n", "\nStickyStruct        | 32\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line;

    // makeTracked needs an allocator, and the teardown left none.
    MyMemory::ensureAllocator();
    {
        auto sticky = makeTracked<Sticky>(GM_HERE);
        EXPECT_EQ(sticky->text(Sticky::kDivision), "Central");
    }
    MyMemory::destroyAllocator();
}

TEST_F(SingletonTest, UseAfterTeardownBuildsAFreshRegistry)
{
    Singleton::instance().sticky().setNumber(Sticky::kOptionsPage, 1);
    Singleton::teardown();

    Singleton& registry = Singleton::instance();
    ASSERT_NE(MyMemory::global(), nullptr);
    // A hit count of 1 shows a new allocator with its counters started afresh.
    EXPECT_EQ(MyMemory::global()->hits(MemKind::StrBuf), 1);
    // The value comes from sticky.db, saved by the first registry's teardown.
    EXPECT_EQ(registry.sticky().value(Sticky::kOptionsPage), 1);
    EXPECT_NE(registry.textRing().nextBuffer(), nullptr);
}

} // namespace
