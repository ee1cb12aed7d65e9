// The season's standings settings: the record as it is written, defaults
// for a season without the file or with values no version writes, and the
// playoff formats that can and cannot be played.

#include "TestSupport.h"

#include "standings/StandingsSettings.h"

#include <string>
#include <vector>

namespace {

using Settings = StandingsSettings;
using Playoffs = StandingsSettings::Playoffs;
using standings::Step;
namespace ss = standingssettings;

// Saved files are named by the season's last two digits: 2024 reads and writes STAND_24.DB.
constexpr int kYear = 2024;
// Offset of the settings record in that file, which holds the header and one 32-byte record.
constexpr int kHeader = 2136;

class StandingsSettingsTest : public TempDirTest {};

TEST_F(StandingsSettingsTest, ASeasonWithoutTheFileHasTheDefaults)
{
    Settings settings;
    // Set first so the test shows that load resets every field when the file is missing, instead
    // of leaving what was there.
    settings.median = true;
    std::string failure;
    // A missing file is no failure: load returns 0.
    ASSERT_EQ(ss::load(kYear, settings, failure), 0) << failure;
    EXPECT_EQ(settings, Settings{});
    EXPECT_EQ(settings.chain, standings::defaultChain());
    // Zero playoff teams means no playoffs, a format the format check accepts.
    EXPECT_EQ(settings.playoffs.teams, 0);
}

TEST_F(StandingsSettingsTest, TheRecordHoldsEachSettingAtItsPlace)
{
    Settings settings;
    settings.chain = {Step::PointsFor, Step::HeadToHead, Step::RecentWeek};
    settings.morePointsAgainst = true;
    settings.median = true;
    // Teams, byes, a flag, first playoff week, weeks per round and a flag, the order the format
    // test's messages bear out for the named ones.
    settings.playoffs = {6, 2, true, 15, 2, true};
    std::string failure;
    ASSERT_EQ(ss::save(kYear, settings, failure), 0) << failure;

    const std::vector<std::uint8_t> file = readFileBytes("STAND_24.DB");
    ASSERT_EQ(file.size(), std::size_t(kHeader + 32));
    const std::vector<std::uint8_t> record(file.begin() + kHeader, file.end());
    // Every byte of the record is pinned, so moving or resizing a setting fails here; the unused
    // space stays zero.
    const std::vector<std::uint8_t> expected = {2, 1, 5, 0, 0, 0, 1, 1, 6, 2, 1, 15, 2, 1, 0, 0,
                                                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(record, expected);

    Settings read;
    ASSERT_EQ(ss::load(kYear, read, failure), 0) << failure;
    // Loading what was saved must give back equal settings.
    EXPECT_EQ(read, settings);
}

TEST_F(StandingsSettingsTest, ValuesNoVersionWritesReadAsTheDefaults)
{
    // A valid file is built first and then its record overwritten, so only the values are odd.
    std::vector<std::uint8_t> file = recordFileImage(kYear, 32, {0}, 1);
    std::uint8_t* record = &file[kHeader];
    const std::vector<std::uint8_t> odd = {2, 2, 9, 0, 0, 0, 7, 7, 6, 0, 1, 15, 3, 9};
    std::copy(odd.begin(), odd.end(), record);
    writeFileBytes("STAND_24.DB", file);
    Settings read;
    std::string failure;
    // Such values do not fail the load; each affected setting falls back to its default, as the
    // checks below show.
    ASSERT_EQ(ss::load(kYear, read, failure), 0) << failure;
    // A step twice, flags that are neither 0 nor 1, six teams without byes.
    EXPECT_EQ(read.chain, Settings{}.chain);
    EXPECT_FALSE(read.morePointsAgainst);
    EXPECT_FALSE(read.median);
    EXPECT_EQ(read.playoffs, Playoffs{});
}

TEST_F(StandingsSettingsTest, AChainWithAStepTwiceIsNotWritten)
{
    Settings settings;
    settings.chain = {Step::PointsFor, Step::PointsFor};
    std::string failure;
    // save checks the chain before touching the disk: it returns 1 with the reason and leaves no
    // bytes in the file.
    EXPECT_EQ(ss::save(kYear, settings, failure), 1);
    EXPECT_EQ(failure, "The tie-breaker points-for is given twice. Nothing was changed.");
    EXPECT_TRUE(readFileBytes("STAND_24.DB").empty());
    // chainProblem can be asked directly: CreatedFirst is refused anywhere in the chain, and an
    // empty chain has no problem.
    EXPECT_EQ(ss::chainProblem({Step::RecentWeek, Step::CreatedFirst}),
              "The tie-breaker first-created always settles last by itself; it is not part of the chain.");
    EXPECT_EQ(ss::chainProblem({}), "");
}

TEST(PlayoffFormatTest, FormatsThatCanAndCannotBePlayed)
{
    struct Case {
        Playoffs format;
        int franchises;
        int rounds; // when it can be played
        std::string problem;
    };
    // Rounds include the one played before byes join: 6 teams with 2 byes pair 4, leaving 2
    // winners plus 2 byes, then 4 to 2 to 1, 3 rounds; 12 with 4 byes go 8 to 4, plus 4 byes, then
    // 8, 4, 2, 1, 4 rounds. Two 2-week rounds from week 14 end in 17, the last week; from 16 they
    // end in 19.
    const Case cases[] = {
        {{4, 0, false, 15, 1, false}, 12, 2, ""},
        {{6, 2, true, 15, 1, false}, 12, 3, ""},
        {{8, 0, false, 14, 1, true}, 12, 3, ""},
        {{2, 0, false, 17, 1, false}, 2, 1, ""},
        {{4, 0, false, 14, 2, false}, 12, 2, ""},
        {{12, 4, false, 14, 1, false}, 12, 4, ""},
        {{16, 0, false, 2, 1, false}, 12, 0, "The playoffs cannot have 16 teams: the league has 12 franchises."},
        {{6, 0, false, 15, 1, false}, 12, 0,
         "6 playoff teams with 0 byes leave 3 teams after the first round, which cannot be halved to a final: an "
         "odd round."},
        {{6, 1, false, 15, 1, false}, 12, 0,
         "6 playoff teams with 1 byes leave 5 teams to pair in the first round, an odd number."},
        {{4, 4, false, 15, 1, false}, 12, 0, "The playoffs cannot give 4 byes to 4 teams."},
        {{1, 0, false, 15, 1, false}, 12, 0, "A playoff needs at least 2 teams."},
        {{4, 0, false, 16, 2, false}, 12, 0,
         "Playoffs from week 16 would end in week 19, past the season's last week (17)."},
        {{4, 0, false, 1, 1, false}, 12, 0,
         "The playoffs begin after at least one regular week: the first playoff week is 2 or later."},
        {{4, 0, false, 15, 3, false}, 12, 0, "A playoff round lasts 1 or 2 weeks."},
        {{0, 0, false, 0, 1, false}, 12, 0, ""},
    };
    for (const Case& c : cases) {
        // 17 is the season's last week, the number the week-range message quotes.
        EXPECT_EQ(ss::playoffProblem(c.format, c.franchises, 17), c.problem) << c.format.teams << "/" << c.format.byes;
        // Rounds are checked only for formats without a problem; playoffRounds takes the format
        // alone.
        if (c.problem.empty()) {
            EXPECT_EQ(ss::playoffRounds(c.format), c.rounds) << c.format.teams << "/" << c.format.byes;
        }
    }
}

} // namespace
