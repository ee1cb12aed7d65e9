// Merging weekly statistics files from the command line.

#include "CliHarness.h"

namespace {

// A weekly statistics file of 91-byte records, each behind its lead byte.
struct PtsLine {
    const char* name;
    int id;
    int team;
    int fileCode; // the file's position code: 0 QB, 1 RB, ...
    int week;     // index
    // Passing yards are int16 at record offset 39, and rushing yards are int16 at offset 51.
    int passingYards;
    int rushingYards;
};

void writePts(const std::string& path, int year, const std::vector<PtsLine>& lines)
{
    // The stride is the 91-byte record plus its lead byte.
    constexpr int kStride = 92;
    std::vector<std::uint8_t> image(92 + lines.size() * kStride, 0);
    // Header fields: the stride at 80, the year at 82, and the record count stored twice, at 84
    // and 86.
    bytes::putI16(&image[80], kStride);
    bytes::putI16(&image[82], std::int16_t(year));
    bytes::putI16(&image[84], std::int16_t(lines.size()));
    bytes::putI16(&image[86], std::int16_t(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Each record starts one byte past its slot, leaving the lead byte at 0.
        std::uint8_t* r = &image[92 + i * kStride + 1];
        bytes::putText(r, 30, lines[i].name);
        r[30] = std::uint8_t(lines[i].team);
        r[31] = std::uint8_t(lines[i].fileCode);
        bytes::putI16(r + 32, std::int16_t(lines[i].id));
        // A week index of 2 is reported as week 3 by merge.
        r[34] = std::uint8_t(lines[i].week);
        bytes::putI16(r + 39, std::int16_t(lines[i].passingYards));
        bytes::putI16(r + 51, std::int16_t(lines[i].rushingYards));
    }
    writeFileBytes(path, image);
}

} // namespace

TEST_F(CliLeagueTest, MergeStoresAWeekAndRemembersIt)
{
    // Smith is already in the league. Newman, id 77, is new and gets created. Lost, on team 60, is
    // the one record skipped.
    writePts("98_WK3.PTS", 1998,
             {{"Smith", 1, 5, 0, 2, 250, 0}, {"Newman", 77, 5, 1, 2, 0, 80}, {"Lost", 78, 60, 1, 2, 0, 9}});
    const CliRun merged = run({"merge", "98_WK3.PTS"});
    EXPECT_EQ(merged.status, 0) << merged.err;
    EXPECT_EQ(merged.out, "98_WK3.PTS: 2 records merged, 1 players created, 1 skipped, week 3\n");

    EXPECT_EQ(run({"value", "player", "1", "12", "--week", "3"}).out, "250\n");
    EXPECT_EQ(run({"value", "player", "77", "25", "--week", "3"}).out, "80\n");
    // The created player carries the name from the file.
    EXPECT_EQ(run({"value", "player", "77", "2"}).out, "Newman\n");
    // The Dallas quarterbacks' unit now has yards in week 3, so the week counts.
    EXPECT_EQ(run({"open"}).out, "Season: 1998\nWeeks Merged: 3\nFranchises: 2\n");
    // The merge also changes the saved selected-week preference.
    EXPECT_NE(run({"prefs", "show"}).out.find("\n8001 2\n"), std::string::npos) << "the selected week";
}

TEST_F(CliLeagueTest, MergeRefusesFilesItCannotUse)
{
    // Season 1997, while the league holds 1998.
    writePts("97_WK1.PTS", 1997, {{"Smith", 1, 5, 0, 0, 999, 0}});
    const std::vector<std::uint8_t> players = readFileBytes("PLYR_98.DB");

    const CliRun otherSeason = run({"merge", "97_WK1.PTS"});
    EXPECT_EQ(otherSeason.status, 1);
    EXPECT_EQ(otherSeason.out, "");
    EXPECT_NE(otherSeason.err.find("1997"), std::string::npos) << otherSeason.err;

    const CliRun missing = run({"merge", "98_WK9.PTS"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("98_WK9.PTS"), std::string::npos) << missing.err;

    // Neither refusal changed the player file.
    EXPECT_EQ(readFileBytes("PLYR_98.DB"), players);
    EXPECT_EQ(run({"merge"}).status, 2);
}

// A week merged again prints what its new figures changed, and the season's
// log keeps each change with its old value.
TEST_F(CliLeagueTest, MergingAWeekAgainPrintsWhatItChanged)
{
    // Under the standard preset, 250 yards are worth 250 / 25 = 10 points.
    ASSERT_EQ(run({"scoring", "preset", "standard"}).status, 0);
    writePts("98_WK3.PTS", 1998, {{"Smith", 1, 5, 0, 2, 250, 0}});
    ASSERT_EQ(run({"merge", "98_WK3.PTS"}).out, "98_WK3.PTS: 1 records merged, 0 players created, 0 skipped, week 3\n");
    // Merging identical figures again reports that nothing changed and writes no corrections log.
    EXPECT_EQ(run({"merge", "98_WK3.PTS"}).out,
              "98_WK3.PTS: 1 records merged, 0 players created, 0 skipped, week 3\n  No figures changed.\n");
    EXPECT_FALSE(std::filesystem::exists("Corrections_98.txt"));

    // 25 more passing yards: one more point for him and his team's unit.
    writePts("98_WK3.PTS", 1998, {{"Smith", 1, 5, 0, 2, 275, 0}});
    // 275 yards give 11 points, one more than before.
    const CliRun corrected = run({"merge", "98_WK3.PTS"});
    EXPECT_EQ(corrected.status, 0) << corrected.err;
    EXPECT_EQ(corrected.out, "98_WK3.PTS: 1 records merged, 0 players created, 0 skipped, week 3\n"
                             "  week 3: Smith 10 -> 11 points\n"
                             "  week 3: Dallas QBs 10 -> 11 points\n");
    const std::string log = readFileText("Corrections_98.txt");
    // Each change is logged with its week, its kind, the name, and the old and new values,
    // separated by tabs.
    EXPECT_NE(log.find("\tweek 3\tplayer\tSmith\t10 -> 11 points\n"), std::string::npos) << log;
}
