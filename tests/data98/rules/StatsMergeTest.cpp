// The weekly statistics file and its merge into the small 1998 league.

#include "LeagueFixture.h"

#include "records/AppendLog.h"
#include "records/Bytes.h"
#include "records/FileOps.h"
#include "league/HandEntryFile.h"
#include "league/MapFactory.h"
#include "league/Player.h"
#include "league/Preferences.h"
#include "league/Team.h"
#include "league/TeamQuery.h"
#include "records/PtsFile.h"
#include "records/SeasonState.h"
#include "reports/ReportTree.h"
#include "rules/StatsEntry.h"
#include "rules/StatsMerge.h"
#include "scoring/Schedule.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace league;

// File position codes.
constexpr int kFileQB = 0, kFileRB = 1, kFileDefense = 10, kFileSpecial = 11;

// Record offsets, as the maker lays them out.
constexpr int kPassYards = 39, kPassTds = 41, kRushYards = 51, kRushTds = 53, kSacks = 55, kBonusOffset = 47;

// One 91-byte statistics record.
struct Rec {
    // Zero-filled, so any statistic not set reads 0.
    std::array<std::uint8_t, 91> b{};

    // Fills the fixed head of a record: the name in the first 30 bytes, one signed byte each for
    // team and file position code, a 16-bit id at 32 and the week index at 34; all statistic
    // offsets used below lie after these.
    Rec(const std::string& name, int team, int fileCode, int id, int week)
    {
        bytes::putText(b.data(), 30, name);
        b[30] = std::uint8_t(std::int8_t(team));
        b[31] = std::uint8_t(std::int8_t(fileCode));
        bytes::putI16(b.data() + 32, std::int16_t(id));
        b[34] = std::uint8_t(std::int8_t(week));
    }
    // Both setters return *this so a record can be built in one chained expression; values are cut
    // to the field's width, so i8 wraps anything outside -128..127.
    Rec& i8(int offset, int v)
    {
        b[std::size_t(offset)] = std::uint8_t(std::int8_t(v));
        return *this;
    }
    Rec& i16(int offset, int v)
    {
        bytes::putI16(b.data() + offset, std::int16_t(v));
        return *this;
    }
};

// A statistics file image: the 92-byte header, then each record behind its
// lead byte. `declared` is the header's record count (-1: the real count).
std::vector<std::uint8_t> ptsImage(int year, const std::vector<Rec>& recs, int declared = -1, int stride = 92)
{
    // Header fields from offset 80: the stride (92 by default, one lead byte plus the 91-byte
    // record), the year, the real record count, the declared count and a zero; with the default
    // stride, record k starts at 92 + 92k.
    std::vector<std::uint8_t> image(92, 0);
    bytes::putI16(&image[80], std::int16_t(stride));
    bytes::putI16(&image[82], std::int16_t(year));
    bytes::putI16(&image[84], std::int16_t(recs.size()));
    // A declared count above the real one makes the file look cut short; the truncation test
    // declares 6 for the 4 records of week3().
    bytes::putI16(&image[86], std::int16_t(declared < 0 ? int(recs.size()) : declared));
    bytes::putI16(&image[88], 0);
    for (const Rec& r : recs) {
        image.push_back(0xA5);
        image.insert(image.end(), r.b.begin(), r.b.end());
    }
    return image;
}

// Returns the name so a test can write the file and pass its path in one expression.
std::string writePts(const std::string& name, const std::vector<Rec>& recs, int year = kYear)
{
    writeFileBytes(name, ptsImage(year, recs));
    return name;
}

} // namespace

TEST(PtsFileTest, PositionCodesTranslate)
{
    // Pairs of file position code and league position; codes 14 and -1 have no league position and
    // give -1.
    const std::vector<std::pair<int, int>> cases = {
        {0, 0},   {2, 2},   {3, 4},  {5, 6},   {6, 10},  {9, 14},
        {10, 15}, {11, 16}, {12, 3}, {13, 13}, {14, -1}, {-1, -1},
    };
    for (const auto& [code, position] : cases)
        EXPECT_EQ(PtsFile::translatePosition(code), position) << "file code " << code;
}

class PtsFileReadTest : public TempDirTest {};

// The same bytes mean different things for a defense unit, a special-teams
// unit and everyone else.
TEST_F(PtsFileReadTest, LayoutFollowsThePosition)
{
    // Every record gets the same bytes and only the file code differs, so any difference in the
    // values read back comes from the layout chosen by position.
    const auto filled = [](int fileCode) {
        return Rec("Someone", kDallas, fileCode, 55, 4)
            .i16(kPassYards, 310)
            .i8(kPassTds, 42)
            .i8(kRushTds, 3)
            .i8(82, -7);
    };
    writePts("stats.Pts", {filled(kFileQB), filled(kFileDefense), filled(kFileSpecial)});
    PtsFile file;
    ASSERT_EQ(file.open("stats.Pts"), 0) << file.failureReason();
    EXPECT_EQ(file.year(), kYear);
    EXPECT_EQ(file.recordCount(), 3);

    // Before the first next() the reader stands on the first record; codes 1, 2, 3 and 8 give id,
    // name, team and week for every layout.
    EXPECT_EQ(file.text(2), "Someone");
    EXPECT_EQ(file.value(1), 55);
    EXPECT_EQ(file.value(3), kDallas);
    EXPECT_EQ(file.value(8), 4);
    // In the QB record the 16 bits at kPassYards read as code 12, the byte at kPassTds as 13, the
    // byte at kRushTds as 26 and offset 82 as 61.
    EXPECT_EQ(file.value(12), 310);
    EXPECT_EQ(file.value(13), 42);
    EXPECT_EQ(file.value(26), 3);
    EXPECT_EQ(file.value(61), -7);
    EXPECT_EQ(file.value(72), 0);
    EXPECT_EQ(file.value(22), 0) << "counts are never in the file";

    ASSERT_EQ(file.next(), 0);
    // The defense record reports league position 15 as code 4 and reads the same bytes as codes
    // 76, 78 and 72, while offense code 12 reads 0.
    EXPECT_EQ(file.value(4), 15);
    EXPECT_EQ(file.value(76), 310);
    EXPECT_EQ(file.value(78), 42);
    EXPECT_EQ(file.value(72), 3);
    EXPECT_EQ(file.value(12), 0);

    ASSERT_EQ(file.next(), 0);
    // Special teams reports position 16 and reads the yards and first-touchdown bytes as codes 61
    // and 62.
    EXPECT_EQ(file.value(4), 16);
    EXPECT_EQ(file.value(61), 310);
    EXPECT_EQ(file.value(62), 42);
    EXPECT_EQ(file.value(76), 0);

    // next() returns nonzero once it moves past the last record.
    EXPECT_NE(file.next(), 0);
}

class StatsMergeTest : public SmallLeagueTest {
protected:
    Player* player(int id) const
    {
        // Looks the id up in the cache's index 1 and returns null when it is not there; the skip
        // and wrong-season tests rely on that.
        const PlyrIntMap* byId = registry().cache().playerIndex(1);
        const auto it = byId->find(id);
        return it == byId->end() ? nullptr : it->second;
    }
    int stat(int id, int code, int week) const
    {
        Player* p = player(id);
        // -99999 marks a missing player so it cannot be mistaken for a stored figure.
        return p ? p->value(code, week) : -99999;
    }
    int playerCount() const { return int(registry().cache().players()->size()); }
    int selectedWeek() const { return registry().preferences().value(Preferences::kSelectedWeek); }

    // Runs the merge with no progress callback and a slice of 64 records, and fails the test on
    // any message, so tests that expect messages call mergeStatistics directly.
    StatsMergeResult merge(const std::string& path, int slice = 64)
    {
        StatsMergeResult result = mergeStatistics(registry(), path, {}, slice);
        for (const std::string& m : result.messages)
            ADD_FAILURE() << "unexpected message: " << m;
        return result;
    }

    // Week index 2: two Dallas quarterbacks, a new Dallas running back and
    // the Dallas defense.
    std::vector<Rec> week3() const
    {
        // kAikman has two touchdown lengths (70 and 12) and kGarrett one (80); id 900 is not in
        // the fixture, and the defense record carries id 0 because a unit's record names no
        // player.
        return {
            Rec("Troy Aikman", kDallas, kFileQB, kAikman, 2)
                .i16(kPassYards, 260)
                .i8(kPassTds, 70)
                .i8(kPassTds + 1, 12),
            Rec("Jason Garrett", kDallas, kFileQB, kGarrett, 2).i16(kPassYards, 40).i8(kPassTds, 80),
            Rec("Rookie Runner", kDallas, kFileRB, 900, 2).i16(kRushYards, 95).i8(kRushTds, 33),
            Rec("Dallas Defense", kDallas, kFileDefense, 0, 2).i16(kPassYards, 280).i8(kSacks, 4),
        };
    }
};

TEST_F(StatsMergeTest, StoresPlayersCreatesNewOnesAndSumsUnits)
{
    // The count is taken first to show that exactly one player, id 900, is added.
    const int before = playerCount();
    const StatsMergeResult result = merge(writePts("98_WK3.PTS", week3()));
    EXPECT_TRUE(result.merged);
    EXPECT_EQ(result.recordsMerged, 4);
    EXPECT_EQ(result.playersCreated, 1);
    EXPECT_EQ(result.recordsSkipped, 0);
    // highestWeek and the selected week are week indices, so 2 is the file's week 3, and the week
    // is flagged as having statistics.
    EXPECT_EQ(result.highestWeek, 2);
    EXPECT_EQ(selectedWeek(), 2);
    EXPECT_TRUE(registry().seasonState().weekHasStats(2));

    // What a later run finds on disk.
    reopenLeague();
    EXPECT_EQ(playerCount(), before + 1);
    EXPECT_EQ(stat(kAikman, 12, 2), 260);
    EXPECT_EQ(stat(kAikman, 14, 2), 12);
    // Week index 0 is not in the file, so its figure from the fixture must stay.
    EXPECT_EQ(stat(kAikman, 12, 0), 250) << "another week stays";
    // The QB unit's yards are the sum of its quarterbacks' records: 260 + 40 = 300.
    EXPECT_EQ(stat(kDalQBs, 12, 2), 300);
    // Every touchdown keeps its own length in the unit: 70, 12, then 80 in
    // the next free slot (not 70 + 80 in one slot, which a byte wraps).
    EXPECT_EQ(stat(kDalQBs, 13, 2), 70);
    EXPECT_EQ(stat(kDalQBs, 14, 2), 12);
    EXPECT_EQ(stat(kDalQBs, 15, 2), 80);
    // Code 22, never read from the file, is expected to be 3: one per touchdown length fed to the
    // unit.
    EXPECT_EQ(stat(kDalQBs, 22, 2), 3);
    EXPECT_EQ(stat(kDalRBs, 25, 2), 95);
    // The defense record's bytes at kPassYards and kSacks land in the defense unit as codes 76 and
    // 74.
    EXPECT_EQ(stat(kDalDefense, 76, 2), 280);
    EXPECT_EQ(stat(kDalDefense, 74, 2), 4);

    Player* rookie = player(900);
    ASSERT_NE(rookie, nullptr);
    EXPECT_EQ(rookie->name(), "Rookie Runner");
    EXPECT_EQ(rookie->nflTeam(), kDallas);
    // A new player takes league position 1 (translated from kFileRB), its team from the record,
    // and its statistics for the record's week.
    EXPECT_EQ(rookie->position(), 1);
    EXPECT_EQ(rookie->value(26, 2), 33);
}

TEST_F(StatsMergeTest, MergingAWeekAgainReplacesItAndKeepsTheBonus)
{
    Player* aikman = player(kAikman);
    // Gives kAikman a bonus of 6 for code 5 in week index 2 and saves it to disk before any merge.
    ASSERT_EQ(aikman->setValue(5, 6, 2), 0);
    ASSERT_EQ(aikman->save(), 0);

    const std::string path = writePts("98_WK3.PTS", week3());
    merge(path);
    // Merging the same file twice must replace the week, not add to it: unit sums stay at one
    // merge's worth and id 900 is created only once.
    merge(path);
    reopenLeague();
    EXPECT_EQ(stat(kDalQBs, 12, 2), 300);
    EXPECT_EQ(stat(kDalQBs, 22, 2), 3) << "the unit's touchdowns are not doubled";
    EXPECT_EQ(stat(kDalRBs, 25, 2), 95);
    EXPECT_EQ(stat(kAikman, 12, 2), 260);
    EXPECT_EQ(stat(kAikman, 5, 2), 6) << "bonus points typed in by hand";
    EXPECT_EQ(playerCount(), int(players().size()) + 1) << "the new player is created once";
}

// A unit holds eight scores of a kind a week: with more, the longest stay
// and the merge names the ones left out.
TEST_F(StatsMergeTest, AUnitOfMoreTouchdownsThanSlotsKeepsTheLongest)
{
    // Passing yards, which tell a later run the week was played.
    Rec aikman = Rec("Troy Aikman", kDallas, kFileQB, kAikman, 2).i16(kPassYards, 210);
    Rec garrett = Rec("Jason Garrett", kDallas, kFileQB, kGarrett, 2);
    // Ten lengths, five per quarterback; the unit keeps eight, so the two shortest, 2 and 3, drop
    // out and the rest keep the order in which they were fed.
    const int lengths[] = {5, 40, 3, 60, 22, 9, 75, 31, 2, 50};
    for (int i = 0; i < 5; ++i) {
        aikman.i8(kPassTds + i, lengths[i]);
        garrett.i8(kPassTds + i, lengths[5 + i]);
    }
    // Called directly because a message is expected; the merge still succeeds and reports the
    // dropped lengths in that one message.
    const StatsMergeResult result = mergeStatistics(registry(), writePts("98_WK3.PTS", {aikman, garrett}));
    ASSERT_TRUE(result.merged);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_NE(result.messages[0].find("week 3: more passing touchdowns than the unit's 8 slots hold; the longest "
                                      "were kept and 2 left out (2, 3 yards)."),
              std::string::npos)
        << result.messages[0];
    reopenLeague();
    std::vector<int> kept;
    for (int slot = 0; slot < 8; ++slot)
        kept.push_back(stat(kDalQBs, 13 + slot, 2));
    EXPECT_EQ(kept, (std::vector<int>{5, 40, 60, 22, 9, 75, 31, 50}));
}

// The file's week replaces one typed in by hand, as any other, and names it;
// a week typed in that the file does not give stays entered by hand.
TEST_F(StatsMergeTest, MergingAWeekNamesTheWeeksTypedInByHandItReplaced)
{
    // Two hand entries: kAikman in week index 2, which the file also gives, and kGarrett in index
    // 5, which it does not.
    ASSERT_TRUE(StatsEntry(registry()).store(kAikman, 2, {{12, "999"}}).ok());
    ASSERT_TRUE(StatsEntry(registry()).store(kGarrett, 5, {{12, "50"}}).ok());
    const std::string aikman = player(kAikman)->name();

    const std::string path = writePts("98_WK3.PTS", week3());
    const StatsMergeResult result = merge(path);
    // handEntries names each replaced player-week with the week counted from 1.
    EXPECT_EQ(result.handEntries,
              "1 player-week entered by hand was replaced by the file's figures: " + aikman + " week 3");
    // mergeSummary gives the count line, then the hand-entry text on a line of its own.
    EXPECT_EQ(mergeSummary(path, result),
              path + ": 4 records merged, 1 players created, 0 skipped, week 3\n" + result.handEntries);
    // The file's figure, 260, has replaced the hand-typed 999.
    EXPECT_EQ(stat(kAikman, 12, 2), 260);
    HandEntries left;
    std::string failure;
    // The hand-entry list on disk must now hold only kGarrett's week index 5.
    ASSERT_EQ(handentries::load(kYear, left, failure), 0);
    EXPECT_EQ(left, (HandEntries{{kGarrett, 5}}));
    // A second merge of the same file finds no hand entry left to report.
    EXPECT_EQ(merge(path).handEntries, "") << "no longer entered by hand";
}

// A file whose weeks come back (weeks 3, 2, 3) must not lose what the
// first run of week 3 added to the units.
TEST_F(StatsMergeTest, AWeekThatComesBackKeepsWhatItsUnitsGathered)
{
    // Records arrive as week index 2, then 1, then 2 again; the unit's week 2 must end with both
    // quarterbacks' yards (260 + 40), so coming back to week 2 must not clear what the first run
    // of it added.
    merge(writePts("mixed.PTS",
                   {Rec("Troy Aikman", kDallas, kFileQB, kAikman, 2).i16(kPassYards, 260),
                    Rec("Troy Aikman", kDallas, kFileQB, kAikman, 1).i16(kPassYards, 100),
                    Rec("Jason Garrett", kDallas, kFileQB, kGarrett, 2).i16(kPassYards, 40)}));
    reopenLeague();
    EXPECT_EQ(stat(kDalQBs, 12, 2), 300);
    EXPECT_EQ(stat(kDalQBs, 12, 1), 100);
    EXPECT_EQ(stat(kAikman, 12, 2), 260);
}

// Only the units a record feeds are written; the others keep their week.
TEST_F(StatsMergeTest, UnitsNoRecordFeedsKeepTheirWeek)
{
    // A Detroit runner's record for week index 1 is the only one; the Dallas QB unit must keep the
    // 280 the fixture gives it for that week, both in memory and after reopening.
    merge(
        writePts("98_WK2.PTS", {Rec("Barry Sanders", kDetroit, kFileRB, kSanders, 1).i16(kRushYards, 120)}));
    EXPECT_EQ(stat(kDalQBs, 12, 1), 280);
    reopenLeague();
    EXPECT_EQ(stat(kDalQBs, 12, 1), 280);
    EXPECT_EQ(stat(kSanders, 25, 1), 120);
}

TEST_F(StatsMergeTest, FileOfAnotherSeasonChangesNothing)
{
    registry().preferences().setNumber(Preferences::kSelectedWeek, 1);
    // Called directly because a message is expected; the 1997 file is refused before anything
    // changes: the selected week, the week flag and the would-be new player 900 all stay as they
    // were.
    const StatsMergeResult result = mergeStatistics(registry(), writePts("97_WK3.PTS", week3(), 1997));
    EXPECT_FALSE(result.merged);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(result.messages[0], "Merging stats from 1997 into the 1998 season is not allowed.");
    EXPECT_EQ(selectedWeek(), 1);
    EXPECT_FALSE(registry().seasonState().weekHasStats(2));
    EXPECT_EQ(player(900), nullptr);
}

TEST_F(StatsMergeTest, FileThatCannotBeReadChangesNothing)
{
    writeFileBytes("short.pts", std::vector<std::uint8_t>(40, 0));
    writeFileBytes("wide.pts", ptsImage(kYear, week3(), -1, 120));
    writeFileBytes("empty.pts", ptsImage(kYear, {}));
    writeFileBytes("98_WK3.DB", ptsImage(kYear, week3()));
    // Each case pairs an unreadable file with a fragment its one message must contain, along with
    // the path: no file, shorter than a header, a stride of 120 (reported as 119 bytes), no
    // records, or a name without the .pts extension.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"missing.pts", "no such file"},        {"short.pts", "too short"}, {"wide.pts", "119 bytes"},
        {"empty.pts", "no statistics records"}, {"98_WK3.DB", ".pts"},
    };
    const std::vector<std::uint8_t> plyrBefore = readFileBytes("PLYR_98.DB");
    registry().preferences().setNumber(Preferences::kSelectedWeek, 1);
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        const StatsMergeResult result = mergeStatistics(registry(), path);
        EXPECT_FALSE(result.merged);
        ASSERT_EQ(result.messages.size(), 1u);
        EXPECT_NE(result.messages[0].find(path), std::string::npos) << result.messages[0];
        EXPECT_NE(result.messages[0].find(reason), std::string::npos) << result.messages[0];
        EXPECT_EQ(selectedWeek(), 1);
    }
    EXPECT_EQ(readFileBytes("PLYR_98.DB"), plyrBefore);
    // The .DB file is compared with a fresh image to show that a refused file is never written.
    EXPECT_EQ(readFileBytes("98_WK3.DB"), ptsImage(kYear, week3())) << "never written";
}

TEST_F(StatsMergeTest, RecordsWithoutAPlaceAreSkippedAndCounted)
{
    // Seven records have no place: week indices 20, -1 and 50, teams 50 and -1, and file codes 14
    // and -1. Each is counted as skipped and creates no player, while the valid record for
    // kSanders still merges.
    const StatsMergeResult result = merge(
        writePts("98_WK3.PTS", {
                                   Rec("Week Twenty", kDallas, kFileQB, 901, 20),
                                   Rec("Week Minus", kDallas, kFileQB, 902, -1),
                                   Rec("Week Fifty", kDallas, kFileQB, 903, 50),
                                   Rec("Team Fifty", 50, kFileQB, 904, 2),
                                   Rec("Team Minus", -1, kFileQB, 905, 2),
                                   Rec("Code Fourteen", kDallas, 14, 906, 2),
                                   Rec("Code Minus", kDallas, -1, 907, 2),
                                   Rec("Barry Sanders", kDetroit, kFileRB, kSanders, 2).i16(kRushYards, 77),
                               }));
    EXPECT_EQ(result.recordsSkipped, 7);
    EXPECT_EQ(result.recordsMerged, 1);
    EXPECT_EQ(result.playersCreated, 0);
    EXPECT_EQ(stat(kSanders, 25, 2), 77);
    for (int id = 901; id <= 907; ++id)
        EXPECT_EQ(player(id), nullptr) << id;
}

TEST_F(StatsMergeTest, WeekNinetyNineOnlyCreatesAndMovesPlayers)
{
    registry().preferences().setNumber(Preferences::kSelectedWeek, 1);
    // Week index 99 marks a list file: it creates id 910 and moves kGarrett to kAtlanta, but
    // stores no statistics in any of weeks 0 to 19 and sets the selected week to 0.
    const StatsMergeResult result = merge(
        writePts("98_LIST.PTS", {
                                    Rec("New Guy", kAtlanta, kFileRB, 910, 99).i16(kRushYards, 50),
                                    Rec("Jason Garrett", kAtlanta, kFileQB, kGarrett, 99).i16(kPassYards, 50),
                                }));
    EXPECT_EQ(result.playersCreated, 1);
    EXPECT_EQ(result.highestWeek, 0);
    EXPECT_EQ(selectedWeek(), 0);
    EXPECT_EQ(registry().seasonState().weekCount(), 2);
    reopenLeague();
    ASSERT_NE(player(910), nullptr);
    EXPECT_EQ(player(kGarrett)->nflTeam(), kAtlanta);
    for (int week = 0; week < 20; ++week) {
        EXPECT_EQ(stat(910, 25, week), 0);
        EXPECT_EQ(stat(kGarrett, 12, week), 0);
    }
}

// Progress after each slice, when each week starts and before the reload,
// with what the merge is busy with: the window's title line shows it.
TEST_F(StatsMergeTest, ReportsProgressAndPhaseAfterEachSliceAndAtEachWeek)
{
    using P = StatsMergePhase;
    std::vector<Rec> recs = week3();
    recs.push_back(Rec("Barry Sanders", kDetroit, kFileRB, kSanders, 2));
    recs.push_back(Rec("Troy Aikman", kDallas, kFileQB, kAikman, 3));
    const std::string path = writePts("98_WK3.PTS", recs);
    struct Seen {
        int done, total;
        P phase;
        bool operator==(const Seen&) const = default;
    };
    // Records each callback's done, total and phase in the order they arrive.
    std::vector<Seen> seen;
    // A slice of 2 over six records gives a report after records 2, 4 and 6, plus one when each
    // week starts and one before the refresh.
    const StatsMergeResult result = mergeStatistics(
        registry(), path, [&](const StatsMergeProgress& p) { seen.push_back({p.done, p.total, p.phase}); }, 2);
    // Records 1-2: week 3 starts, then two quarterbacks fed into their unit;
    // 3-4: a runner fed, then the defense, which feeds nothing; 5-6: Sanders,
    // then week 4 starts with Aikman.
    EXPECT_EQ(seen, (std::vector<Seen>{{1, 6, P::ClearingUnits},
                                       {2, 6, P::UpdatingUnits},
                                       {4, 6, P::MergingPlayers},
                                       {6, 6, P::ClearingUnits},
                                       {6, 6, P::UpdatingUnits},
                                       {6, 6, P::Refreshing}}));
    EXPECT_EQ(result.recordsMerged, 6);
    EXPECT_STREQ(phaseText(P::ClearingUnits), "Clearing Team Players");
    EXPECT_STREQ(phaseText(P::Refreshing), "Refreshing Player Data");
}

TEST_F(StatsMergeTest, FilesChosenTogetherMergeInTheOrderOfTheirWeeks)
{
    const std::string week5 = writePts("b.PTS", {Rec("Troy Aikman", kDallas, kFileQB, kAikman, 4)});
    const std::string week2 = writePts("c.PTS", {Rec("Troy Aikman", kDallas, kFileQB, kAikman, 1)});
    const std::string list = writePts("a.PTS", {Rec("Troy Aikman", kDallas, kFileQB, kAikman, 99)});
    writeFileBytes("broken.PTS", {1, 2, 3});
    // Readable files sort by their week, with the week-99 list after the real weeks; files that
    // cannot be read come last, in the order given.
    EXPECT_EQ(inWeekOrder({"missing.PTS", week5, list, "broken.PTS", week2}),
              (std::vector<std::string>{week2, week5, list, "missing.PTS", "broken.PTS"}));
}

TEST_F(StatsMergeTest, TruncatedFileMergesTheRecordsBeforeTheCut)
{
    // The header declares 6 records but the image holds 4: those four merge, the result is marked
    // truncated, and one message reports 4 of the 6.
    writeFileBytes("98_WK3.PTS", ptsImage(kYear, week3(), 6));
    const StatsMergeResult result = mergeStatistics(registry(), "98_WK3.PTS");
    EXPECT_TRUE(result.merged);
    EXPECT_TRUE(result.truncated);
    EXPECT_EQ(result.recordsMerged, 4);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_NE(result.messages[0].find("4 of its 6"), std::string::npos) << result.messages[0];
    EXPECT_EQ(stat(kDalQBs, 12, 2), 300);
}

// Without offensive units no week ever starts: players are created and moved,
// but no statistics are stored and no week is marked.
class StatsMergeWithoutUnitsTest : public LeagueTest {};

TEST_F(StatsMergeWithoutUnitsTest, NothingButPlayersChanges)
{
    // With no teams or divisions written the league has no units, so the record only creates
    // player 920; its week index 2 stays 0 and no week is counted.
    writeTeams({});
    writeDivisions({});
    openLeague();
    writePts("98_WK3.PTS", {Rec("Lone Passer", kDallas, kFileQB, 920, 2).i16(kPassYards, 200)});
    const StatsMergeResult result = mergeStatistics(registry(), "98_WK3.PTS");
    EXPECT_EQ(result.playersCreated, 1);
    EXPECT_EQ(result.highestWeek, 0);
    EXPECT_EQ(registry().seasonState().weekCount(), 0);
    const PlyrIntMap& byId = *registry().cache().playerIndex(1);
    ASSERT_EQ(byId.count(920), 1u);
    EXPECT_EQ(registry().pro().stat(byId.find(920)->second->stats().weeks[2], 12, 0), 0);
}

// --- Corrections ---------------------------------------------------------------

namespace {

constexpr int kSharksId = 2, kJetsId = 3, kEaglesId = 4;

// Week 3 (index 2): Sharks (Troy Aikman active) at home to Jets (Jason
// Garrett active), Eagles on a BYE. The first file gives Aikman two
// touchdown passes and Garrett one; the corrected file moves one of Aikman's
// to Garrett, which turns the game round.
class CorrectionsTest : public LeagueFolderTest {
protected:
    // Writes the league and a schedule for week index 2 (game 0: Sharks at home to Jets; game 1:
    // Eagles against a bye), then gives Sharks and Jets one-player rosters for that week; setup
    // stops if the base SetUp has already failed fatally.
    void SetUp() override
    {
        LeagueFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        league::writeLeague();
        league::ScheduleFile().game(2, 0, kSharksId, kJetsId).game(2, 1, kEaglesId, Schedule::kBye).write();
        openLeague();
        const std::pair<int, int> rosters[] = {{kSharksId, kAikman}, {kJetsId, kGarrett}};
        for (const auto& [franchise, player] : rosters) {
            Team* team = registry().teamQuery().findFirstByNumber(2000, franchise);
            ASSERT_NE(team, nullptr);
            team->setRoster(2, rosterOf({{player, 1}}));
        }
    }

    // With the Dallas defense's week: a unit's record names no player id.
    static std::vector<Rec> week3(int aikmanTds, int garrettTds, int defenseTds = 1)
    {
        // The quarterbacks' touchdowns are all 20 yards and the defense's 40, so only the counts
        // differ between files.
        Rec aikman("Troy Aikman", kDallas, kFileQB, kAikman, 2);
        Rec garrett("Jason Garrett", kDallas, kFileQB, kGarrett, 2);
        for (int i = 0; i < aikmanTds; ++i)
            aikman.i8(kPassTds + i, 20);
        for (int i = 0; i < garrettTds; ++i)
            garrett.i8(kPassTds + i, 20);
        Rec defense("Dallas Defense", kDallas, kFileDefense, 0, 2);
        for (int i = 0; i < defenseTds; ++i)
            defense.i8(kPassTds + i, 40);
        return {aikman, garrett, defense};
    }

    int points(int id) const
    {
        // Reads code 88 of week index 2, which these tests treat as the player's points for the
        // week.
        return registry().cache().playerIndex(1)->find(id)->second->value(88, 2);
    }

    StatsMergeResult merge(const std::vector<Rec>& recs)
    {
        // Every merge in these tests must succeed and give no messages.
        const StatsMergeResult result = mergeStatistics(registry(), writePts("98_WK3.PTS", recs));
        EXPECT_TRUE(result.merged);
        EXPECT_TRUE(result.messages.empty()) << result.messages.front();
        return result;
    }
};

TEST_F(CorrectionsTest, ACorrectedWeekTellsWhatChangedAndLogsIt)
{
    // A week merged for the first time is no correction.
    const StatsMergeResult first = merge(week3(2, 1));
    EXPECT_FALSE(first.corrections.correctedWeeks());
    EXPECT_TRUE(corrections::reportLines(first.corrections).empty());
    const int twoTds = points(kAikman);
    const int oneTd = points(kGarrett);
    ASSERT_GT(twoTds, oneTd);
    // No log file exists until a correction happens.
    EXPECT_FALSE(std::filesystem::exists("Corrections_98.txt"));

    const int defenseWas = points(kDalDefense);
    // The corrected file moves one touchdown from kAikman to kGarrett and gives the defense a
    // second, so the two players' points swap and the defense's points change.
    const StatsMergeResult corrected = merge(week3(1, 2, 2));
    ASSERT_NE(points(kDalDefense), defenseWas);
    const std::string fewer = std::to_string(twoTds) + " -> " + std::to_string(oneTd) + " points";
    const std::string more = std::to_string(oneTd) + " -> " + std::to_string(twoTds) + " points";
    const std::string was = std::to_string(twoTds) + "-" + std::to_string(oneTd);
    const std::string now = std::to_string(oneTd) + "-" + std::to_string(twoTds);
    using corrections::Entry;
    // Expected order: players, franchises, the game, then the place changes, each written as old
    // -> new.
    const std::vector<Entry> expected = {
        {3, "player", "Troy Aikman", fewer},
        {3, "player", "Jason Garrett", more},
        {3, "player", "Dallas Defense",
         std::to_string(defenseWas) + " -> " + std::to_string(points(kDalDefense)) + " points"},
        {3, "franchise", "Sharks", fewer},
        {3, "franchise", "Jets", more},
        {3, "game", "Sharks - Jets", was + ", Sharks won -> " + now + ", Jets won"},
        // Before: Sharks and Eagles 1-0 (a BYE wins), Sharks ahead on points;
        // Jets 0-1. After: Jets and Eagles 1-0, Sharks last.
        {3, "place", "Jets", "3 -> 1"},
        {3, "place", "Sharks", "1 -> 3"},
    };
    EXPECT_EQ(corrected.corrections.weeks, std::vector<int>{3});
    EXPECT_EQ(corrected.corrections.entries, expected);
    // reportLines prefixes each entry with its week; index 5 is the game entry.
    EXPECT_EQ(corrections::reportLines(corrected.corrections).front(), "week 3: Troy Aikman " + fewer);
    EXPECT_EQ(corrections::reportLines(corrected.corrections)[5],
              "week 3: game Sharks - Jets " + was + ", Sharks won -> " + now + ", Jets won");

    // The log holds every change with its old value, one dated line each.
    std::vector<corrections::LogLine> log;
    std::string failure;
    ASSERT_EQ(corrections::readLog(kYear, log, failure), 0) << failure;
    ASSERT_EQ(log.size(), expected.size());
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].entry, expected[i]);
        // Each log line's stamp has the length of the sample stamp, and all lines of one merge
        // share the same stamp.
        EXPECT_EQ(log[i].stamp.size(), std::string("2026-12-13 22:40:05").size()) << log[i].stamp;
        EXPECT_EQ(log[i].stamp, log[0].stamp);
    }

    // The page: the week's correction, then the season's log.
    ReportTree tree(registry());
    tree.build();
    ReportTree::Node* page = nullptr;
    for (const auto& child : tree.groupNode(ReportTree::kSeasonOverview)->children)
        if (child->text == "Stat Corrections")
            page = child.get();
    ASSERT_NE(page, nullptr);
    // The Stat Corrections page of the season overview group is generated, and its table must show
    // the game change with > escaped as &gt;.
    const ReportTree::Outcome written = tree.generateNode(page, 2, 2);
    ASSERT_EQ(written.result, 0) << written.message;
    const std::string html = readFileText(written.path);
    EXPECT_NE(html.find("Stat Corrections: Week 3"), std::string::npos);
    EXPECT_NE(html.find(">game</TD><TD VALIGN=\"top\">Sharks - Jets</TD><TD VALIGN=\"top\">" + was +
                        ", Sharks won -&gt; " + now + ", Jets won</TD>"),
              std::string::npos)
        << html;

    // The same figures again change nothing and log nothing.
    const std::vector<std::uint8_t> logged = readFileBytes("Corrections_98.txt");
    // Merging the same figures again still counts week 3 as corrected but lists no entries,
    // reports "No figures changed." and leaves the log bytes as they were.
    const StatsMergeResult again = merge(week3(1, 2, 2));
    EXPECT_EQ(again.corrections.weeks, std::vector<int>{3});
    EXPECT_TRUE(again.corrections.entries.empty());
    EXPECT_EQ(corrections::reportLines(again.corrections), std::vector<std::string>{"No figures changed."});
    EXPECT_EQ(readFileBytes("Corrections_98.txt"), logged);
}

TEST(CorrectionLogTest, ALineReadsBackAndOtherLinesAreLeftOut)
{
    corrections::LogLine line;
    // A line parses as stamp, "week N", kind, name and change, separated by tabs.
    ASSERT_TRUE(corrections::parseLogLine("2026-12-13 22:40:05\tweek 12\tplace\tJets\t3 -> 1", line));
    EXPECT_EQ(line.stamp, "2026-12-13 22:40:05");
    EXPECT_EQ(line.entry, (corrections::Entry{12, "place", "Jets", "3 -> 1"}));
    // Refused lines: empty, too few fields, "week" without a number, week 0, and a first word
    // other than "week".
    for (const char* bad : {"", "2026-12-13\tweek 1\tplayer\tX", "2026-12-13\tweek\tplayer\tX\t1 -> 2 points",
                            "2026-12-13\tweek 0\tplayer\tX\t1 -> 2 points", "2026-12-13\tday 1\tplayer\tX\t1"})
        EXPECT_FALSE(corrections::parseLogLine(bad, line)) << bad;
}

// An append that fails part way leaves the log as it was, so no half line
// is ever read back.
TEST_F(LeagueFolderTest, ALogAppendThatFailsLeavesTheFileAsItWas)
{
    std::string failure;
    ASSERT_EQ(appendlog::append("log.txt", {"first"}, failure), 0) << failure;
    // Each fault makes the two-line append fail once, either at a write or at a sync; the file
    // must still read exactly "first\n" and the failure text must name the file.
    const fileops::Fault faults[] = {
        {fileops::Op::Write, 1, 28, true, false},
        {fileops::Op::Sync, 1, 5, false, false},
    };
    for (const fileops::Fault& fault : faults) {
        fileops::ScopedFault armed(fault);
        EXPECT_EQ(appendlog::append("log.txt", {"second", "third"}, failure), 1);
        EXPECT_TRUE(armed.struck());
        EXPECT_NE(failure.find("log.txt"), std::string::npos) << failure;
        EXPECT_EQ(readFileText("log.txt"), "first\n");
    }
    // Once the fault is lifted an append succeeds, and the reader returns only whole lines.
    ASSERT_EQ(appendlog::append("log.txt", {"second"}, failure), 0);
    std::vector<std::string> lines;
    ASSERT_EQ(appendlog::read("log.txt", lines, failure), 0);
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second"}));
}

} // namespace
