// Weekly statistics from the public weekly player file, merged into a 2024
// season as a weekly statistics file is.

#include "NflSeasonFixture.h"
#include "NflWeeklyFiles.h"
#include "TestSupport.h"

#include "league/MapFactory.h"
#include "league/NewSeason.h"
#include "league/Player.h"
#include "league/ImportSettings.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "league/PublicIdFile.h"
#include "league/SeasonOpening.h"
#include "records/SeasonState.h"
#include "records/Singleton.h"
#include "publicdata/NflImport.h"
#include "publicdata/NflPlays.h"
#include "publicdata/NflStatsImport.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Season team indices for KC and BAL in the 2024 fixture. Tests assert that `nflTeam()` returns
// them and pass them to `unit()`, so a different team numbering in the fixture would break every
// unit lookup below.
constexpr int kKC = 11;
constexpr int kBAL = 33;

using Fields = std::map<std::string, std::string>;

// A CSV file of the rows in the columns of `layout` but those `without`:
// each row filled out with `defaults`, then `missing` for the columns it
// still lacks. Fields with commas are quoted.
std::string csvText(const std::vector<std::string>& layout, const std::vector<std::string>& without,
                    const std::vector<Fields>& rows, const Fields& defaults,
                    const std::function<std::string(const std::string&)>& missing)
{
    // The header keeps `layout`'s order and drops each name listed in `without`. A `without` name
    // that is not in the layout is simply ignored, so the header stays whole.
    std::vector<std::string> header;
    for (const std::string& column : layout)
        if (std::find(without.begin(), without.end(), column) == without.end())
            header.push_back(column);
    // Header names are joined with commas and never quoted. Only row values get the quoting below.
    std::string text;
    for (const std::string& column : header)
        text += (text.empty() ? "" : ",") + column;
    text += "\n";
    for (const Fields& row : rows) {
        // Row values override the defaults key by key. A key that is not in the header (such as
        // `recent_team` against a layout without it) stays in `full` but is never written out.
        Fields full = defaults;
        for (const auto& [column, value] : row)
            full[column] = value;
        std::string line;
        for (const std::string& column : header) {
            const auto found = full.find(column);
            // `missing` is consulted only for header columns that neither the row nor the defaults
            // fill. In `statsFile` that gives an empty `fg_made_list` and "0" everywhere else.
            std::string value = found == full.end() ? missing(column) : found->second;
            // A comma alone triggers quoting. For example, "60, 45,33" is written as "\"60,
            // 45,33\"" so the reader sees one field, not three.
            if (value.find(',') != std::string::npos)
                value = "\"" + value + "\"";
            line += (line.empty() ? "" : ",") + value;
        }
        text += line + "\n";
    }
    return text;
}

// A weekly player file of the rows, each filled out with a 2024
// regular-season week 1 and zeros; `without` leaves columns out of the
// header.
std::string statsFile(const std::vector<Fields>& rows, const std::vector<std::string>& without = {})
{
    // The defaults place each row in regular-season week 1 of 2024 unless the row overrides them;
    // kMahomes, for example, gives week 3. The default `headshot_url` contains a comma, so every
    // row exercises field quoting. Unlisted columns get "0", except `fg_made_list`, which is left
    // empty.
    return csvText(nflweekly::columnsOf(nflweekly::kPlayerWeekHeader), without, rows,
                   {{"season", "2024"}, {"week", "1"}, {"season_type", "REG"}, {"position_group", "X"},
                    {"headshot_url", "https://example.com/a,b.png"}},
                   [](const std::string& column) { return column == "fg_made_list" ? "" : "0"; });
}

void writeText(const std::string& path, const std::string& text)
{
    // The text is written byte for byte, with no newline translation, so the importer sees exactly
    // the "\n" line ends that `csvText` produced.
    writeFileBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// The reference quarterback row for week 3, stored at week index 2. It has one interception, one
// passing conversion, three passing TDs and one rushing TD. By the default rules that makes -1 + 2
// + 3*4 + 9 = 22 points once each TD sits at the set 10 yards.
const Fields kMahomes = {{"player_id", "00-0033873"}, {"player_display_name", "Patrick Mahomes"},
                         {"position", "QB"},          {"team", "KC"},
                         {"week", "3"},               {"attempts", "40"},
                         {"completions", "28"},       {"passing_yards", "320"},
                         {"passing_tds", "3"},        {"passing_interceptions", "1"},
                         {"passing_2pt_conversions", "1"}, {"carries", "5"},
                         {"rushing_yards", "30"},     {"rushing_tds", "1"}};

// The fixture adds lookups through the registry's cache and an `import` that always goes through
// the same file name. Each call therefore overwrites the previous input before importing.
class StatsImportTest : public NflSeasonTest {
protected:
    // Finds a player by exact display name in the cache's name map and returns nullptr when none
    // matches. Several tests dereference the result directly, so they assume an earlier import
    // created the player.
    const Player* named(const std::string& name)
    {
        const PlyrStrMap& byName = *registry().cache().playersByName();
        const auto found = byName.find(name);
        return found == byName.end() ? nullptr : found->second;
    }
    const Player* unit(int team, int position)
    {
        // Looks up a unit record by the id `Pro::unitId` builds from a team index and a unit
        // position, in the index the cache returns for 1. It returns nullptr when the unit is
        // absent.
        const PlyrIntMap& byId = *registry().cache().playerIndex(1);
        const auto found = byId.find(Pro::unitId(team, position));
        return found == byId.end() ? nullptr : found->second;
    }
    // `week` 0 imports every week the file holds, as `OneWeekOfAWholeSeasonFile` shows. Any other
    // value picks a single week. `plays` is optional; without it, touchdowns get the season's set
    // distance.
    StatsImportResult import(const std::string& text, int week = 0, const PlayDistances* plays = nullptr)
    {
        // Each import rewrites `stats.csv`. Tests that snapshot the folder remove this file first
        // so that it is not part of the comparison.
        writeText("stats.csv", text);
        return importStatistics(registry(), "stats.csv", week, {}, plays);
    }
};

TEST_F(StatsImportTest, TheRowsWithoutAPlaceAreCountedAndToldByKind)
{
    Fields playoff = kMahomes;
    playoff["season_type"] = "POST";
    playoff["week"] = "19";
    Fields lastYear = kMahomes;
    lastYear["season"] = "2023";
    const Fields guard = {{"player_id", "00-0036337"}, {"position", "OL"}, {"team", "KC"}, {"week", "3"}};
    const Fields nowhere = {{"player_id", "00-0036338"}, {"position", "WR"}, {"team", "XYZ"}, {"week", "3"}};
    const StatsImportResult r = import(statsFile({kMahomes, playoff, lastYear, guard, guard, nowhere}));
    ASSERT_TRUE(r.imported) << (r.messages.empty() ? "" : r.messages.front());
    const std::string summary = statsImportSummary("stats.csv", r);
    // Only the first summary line is pinned. Later lines carry touchdown and defense notes that
    // this test does not check.
    EXPECT_EQ(summary.substr(0, summary.find('\n')),
              "stats.csv: 1 row imported, 1 player added, 3 skipped, week 3");
    // The details group skipped rows by kind with a count each. Both OL rows collapse into one "2
    // rows" entry, while the unknown team is reported per line.
    EXPECT_EQ(importDetails(r.skipped, r.messages),
              (std::vector<std::string>{"Rows of other seasons: 2023: 1 row",
                                        "Games outside the regular season: POST: 1 row",
                                        "Positions the league does not score: OL: 2 rows",
                                        "No NFL team of 2024 goes by \"XYZ\": line 7 skipped."}));
}

TEST_F(StatsImportTest, AQuarterbacksWeekIsStoredScoredAndAddedIntoHisUnit)
{
    // The OL row has no scored position, so it accounts for the "1 skipped" in the summary and
    // adds no public id.
    const StatsImportResult r =
        import(statsFile({kMahomes, {{"player_id", "00-0036337"}, {"position", "OL"}, {"team", "KC"}, {"week", "3"}}}));
    ASSERT_TRUE(r.imported) << (r.messages.empty() ? "" : r.messages.front());
    EXPECT_EQ(r.messages, std::vector<std::string>{});
    // No plays are passed, so all four TDs (three passing, one rushing) take the set 10 yards. No
    // schedule has been imported, so the summary says the defense units were left unscored.
    EXPECT_EQ(
        statsImportSummary("stats.csv", r),
        "stats.csv: 1 row imported, 1 player added, 1 skipped, week 3\n"
        "4 touchdowns had no known distance and were stored at 10 yards\n"
        "Defense units not scored: the season's NFL schedule is not imported (import it to score them)");
    // `pointsChanged` only lists players whose week already had points. The first import of week 3
    // therefore reports none.
    EXPECT_TRUE(r.pointsChanged.empty()) << "the week had no statistics before";

    const Player* qb = named("Patrick Mahomes");
    ASSERT_NE(qb, nullptr);
    EXPECT_EQ(qb->nflTeam(), kKC);
    EXPECT_EQ(qb->position(), Pro::kQB);
    // Column codes as `EachColumnFillsItsField` maps them: 9 attempts, 10 completions, 11
    // interceptions, 12 passing yards, 22 passing TDs, 23 passing conversions, 24 carries, 25
    // rushing yards, 35 rushing TDs, 37 receptions. Codes 13 to 15 are three passing-TD length
    // slots at 10 yards (16 is empty), and 26 is the first rushing-TD slot.
    const std::map<int, int> expected = {{9, 40},  {10, 28}, {11, 1},  {12, 320}, {13, 10}, {15, 10}, {16, 0},
                                         {22, 3},  {23, 1},  {24, 5},  {25, 30},  {26, 10}, {35, 1},  {37, 0}};
    for (const auto& [code, value] : expected) {
        EXPECT_EQ(qb->value(code, 2), value) << code;
        // The QB unit is the only other QB of KC in this week, so it must mirror the player's
        // figures code by code.
        EXPECT_EQ(unit(kKC, Pro::kUnitQB)->value(code, 2), value) << "unit, " << code;
    }
    // By the default rules: an interception -1, a conversion passed 2, three
    // 10-yard passing TDs 4 each, a 10-yard rushing TD 9; yards score nothing.
    EXPECT_EQ(qb->value(88, 2), -1 + 2 + 3 * 4 + 9);
    // Week index 1 (week 2) got no row, so its points stay 0. The import touches only the weeks
    // the file holds.
    EXPECT_EQ(qb->value(88, 1), 0);
    // The season state flags week index 2 as having statistics. The neighbouring week index 1
    // stays unflagged.
    EXPECT_EQ(registry().seasonState().weekHasStats(2), 1);
    EXPECT_EQ(registry().seasonState().weekHasStats(1), 0);
    // The selected-week preference stores a 0-based index, so 2 means week 3, the week just
    // imported.
    EXPECT_EQ(registry().preferences().value(Preferences::kSelectedWeek), 2);

    std::vector<PublicId> ids;
    std::string failure;
    // `load` returns 0 on success. Exactly one id is stored, because the skipped OL row created no
    // player.
    ASSERT_EQ(publicids::load(2024, ids, failure), 0);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0].publicId, "00-0033873");
    // The public id ties the file's `player_id` to the season player's id. Later imports use this
    // link to find the same player instead of adding a new one.
    EXPECT_EQ(ids[0].playerId, qb->id());

    // Read back from the files.
    close();
    open();
    EXPECT_EQ(named("Patrick Mahomes")->value(88, 2), 22);
    EXPECT_EQ(unit(kKC, Pro::kUnitQB)->value(12, 2), 320);
}

TEST_F(StatsImportTest, AKickersSixtyYardFieldGoalFromTheListOrTheBuckets)
{
    // The kicker row gives three made field goals and three extra points. Each case only changes
    // how the field-goal distances are given.
    const Fields tucker = {{"player_id", "00-0029597"}, {"player_display_name", "Justin Tucker"},
                           {"position", "K"},           {"team", "BAL"},
                           {"pat_made", "3"},           {"fg_made", "3"}};
    // The field-goal table by default: 60 yards 13, 45 yards 8, 33 or 35
    // yards 3; an extra point 1.
    const struct {
        const char* what;
        Fields fields;
        std::vector<std::string> without;
        std::vector<int> distances;
    } cases[] = {
        {"list with semicolons", {{"fg_made_list", "60;45;33"}}, {}, {60, 45, 33}},
        {"list with commas", {{"fg_made_list", "60, 45,33"}}, {}, {60, 45, 33}},
        {"buckets, the list empty",
         {{"fg_made_list", "NA"}, {"fg_made_60_", "1"}, {"fg_made_40_49", "1"}, {"fg_made_30_39", "1"}},
         {},
         {35, 45, 60}},
        {"buckets, no list column",
         {{"fg_made_60_", "1"}, {"fg_made_40_49", "1"}, {"fg_made_30_39", "1"}},
         {"fg_made_list"},
         {35, 45, 60}},
    };
    // Every case imports week 1 again. The kicker's week is replaced rather than added to, which
    // is why unused slots are checked as 0 on each pass.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fields row = tucker;
        for (const auto& [column, value] : c.fields)
            row[column] = value;
        // `without` drops columns from the header itself. The last case therefore has no
        // `fg_made_list` column at all, not just an empty value.
        const StatsImportResult r = import(statsFile({row}, c.without));
        ASSERT_TRUE(r.imported) << (r.messages.empty() ? "" : r.messages.front());
        // Field goals are not touchdowns. Their distance comes from the list or the buckets, so
        // nothing falls back to the set distance.
        EXPECT_EQ(r.touchdownsWithoutDistance, 0);
        const Player* kicker = named("Justin Tucker");
        ASSERT_NE(kicker, nullptr);
        EXPECT_EQ(kicker->position(), Pro::kPK);
        // Eight field-goal distance slots start at code 51. A list keeps its own order (60, 45,
        // 33), while buckets fill in ascending bucket order: 30-39 gives 35, 40-49 gives 45 and
        // 60+ gives 60.
        for (std::size_t i = 0; i < 8; ++i)
            EXPECT_EQ(kicker->value(51 + int(i), 0), i < c.distances.size() ? c.distances[i] : 0) << i;
        // Code 60 holds the row's made field goals (3) and code 50 its extra points (3), whichever
        // way the distances were given.
        EXPECT_EQ(kicker->value(60, 0), 3);
        EXPECT_EQ(kicker->value(50, 0), 3);
        EXPECT_EQ(kicker->value(88, 0), 13 + 8 + 3 + 3);
        EXPECT_EQ(unit(kBAL, Pro::kUnitPK)->value(88, 0), 13 + 8 + 3 + 3);
    }
    // A bucket name maps to the distances shown here: 0-19 gives 19 and 50-59 gives 55. A name
    // without a range, such as the plain count column, gives 0.
    EXPECT_EQ(fieldGoalBucketDistance("fg_made_0_19"), 19);
    EXPECT_EQ(fieldGoalBucketDistance("fg_made_50_59"), 55);
    EXPECT_EQ(fieldGoalBucketDistance("fg_made"), 0);
}

TEST_F(StatsImportTest, EachColumnFillsItsField)
{
    const struct {
        const char* column;
        const char* value;
        int code;
        int stored;
    } cases[] = {
        {"attempts", "31", 9, 31},
        {"completions", "22", 10, 22},
        {"passing_interceptions", "2", 11, 2},
        {"passing_yards", "-7", 12, -7},
        {"passing_2pt_conversions", "1", 23, 1},
        {"carries", "18", 24, 18},
        {"rushing_yards", "112", 25, 112},
        {"rushing_2pt_conversions", "2", 36, 2},
        {"receptions", "9", 37, 9},
        {"receiving_yards", "1000", 38, 1000},
        {"receiving_2pt_conversions", "1", 49, 1},
        {"pat_made", "4", 50, 4},
        {"punt_return_yards", "35", 61, 35},
        {"kickoff_return_yards", "300", 61, 300},
        {"passing_tds", "2", 22, 2},
        {"rushing_tds", "1", 35, 1},
        {"receiving_tds", "3", 48, 3},
        {"special_teams_tds", "1", 71, 1},
        {"special_teams_tds", "1", 62, 10},
        {"receptions", "12.0", 37, 12},
        {"receptions", "NA", 37, 0},
    };
    // Each case imports week 1 again for the same player. The earlier case's column is gone, so a
    // case sees only its own column's value.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.value);
        // Only the tested column is set in the row. Every other column is "0" from `statsFile`'s
        // defaults.
        const StatsImportResult r = import(statsFile(
            {{{"player_id", "00-0039075"}, {"player_display_name", "Puka Nacua"}, {"position", "WR"}, {"team", "LA"},
              {c.column, c.value}}}));
        ASSERT_TRUE(r.imported) << (r.messages.empty() ? "" : r.messages.front());
        // "12.0" reads as 12 and "NA" as 0 without any warning, unlike a non-number such as "lots"
        // in the range test.
        EXPECT_TRUE(r.messages.empty()) << r.messages.front();
        EXPECT_EQ(named("Puka Nacua")->value(c.code, 0), c.stored);
    }
    // Return yards are the sum of both kinds.
    import(statsFile({{{"player_id", "00-0039075"}, {"position", "WR"}, {"team", "LA"},
                       {"punt_return_yards", "20"}, {"kickoff_return_yards", "45"}}}));
    EXPECT_EQ(named("Puka Nacua")->value(61, 0), 65);
}

TEST_F(StatsImportTest, AWeekImportedAgainReplacesItAndSaysWhosePointsChanged)
{
    Fields kelce = {{"player_id", "00-0030506"}, {"player_display_name", "Travis Kelce"}, {"position", "TE"},
                    {"team", "KC"}, {"week", "3"}, {"receptions", "7"}, {"receiving_yards", "80"},
                    {"receiving_tds", "1"}};
    // Quarterback and tight end both go to KC in week 3. The byte snapshots taken next are the
    // baseline for the re-import.
    ASSERT_TRUE(import(statsFile({kMahomes, kelce})).imported);
    const std::vector<std::uint8_t> players = readFileBytes("PLYR_24.DB");
    const std::vector<std::uint8_t> ids = readFileBytes("PUBID_24.DB");

    // Importing the identical file must leave the player and public-id files byte for byte the
    // same. That proves no second player, id or doubled week figure was written.
    const StatsImportResult again = import(statsFile({kMahomes, kelce}));
    ASSERT_TRUE(again.imported);
    EXPECT_EQ(again.playersAdded, 0);
    EXPECT_TRUE(again.pointsChanged.empty());
    EXPECT_EQ(readFileBytes("PLYR_24.DB"), players) << "nothing doubles";
    EXPECT_EQ(readFileBytes("PUBID_24.DB"), ids);
    EXPECT_EQ(unit(kKC, Pro::kUnitTE)->value(38, 2), 80);

    // A correction: Kelce's TD was a two-point catch.
    kelce["receiving_tds"] = "0";
    kelce["receiving_2pt_conversions"] = "1";
    const StatsImportResult corrected = import(statsFile({kMahomes, kelce}));
    ASSERT_TRUE(corrected.imported);
    // Each changed entry gives the 1-based week and the old and new points. The tight end's unit
    // is listed after him, because its week is rebuilt from his row.
    EXPECT_EQ(corrected.pointsChanged, (std::vector<std::string>{"week 3: Travis Kelce 7 -> 2 points",
                                                                 "week 3: Kansas City TEs 7 -> 2 points"}));
    // The unit's TD count (48) falls to 0 and its conversions (49) rise to 1. The unit's week is
    // replaced, not summed with the earlier import.
    EXPECT_EQ(unit(kKC, Pro::kUnitTE)->value(48, 2), 0);
    EXPECT_EQ(unit(kKC, Pro::kUnitTE)->value(49, 2), 1);
}

TEST_F(StatsImportTest, OneWeekOfAWholeSeasonFile)
{
    Fields week1 = kMahomes;
    week1["week"] = "1";
    Fields week2 = kMahomes;
    week2["week"] = "2";
    week2["passing_yards"] = "250";
    Fields playoff = kMahomes;
    playoff["week"] = "19";
    playoff["season_type"] = "POST";
    Fields lastYear = kMahomes;
    lastYear["season"] = "2023";
    const std::string file = statsFile({week1, week2, playoff, lastYear});

    // Asking for week 2 imports only that row. The week 1, POST and 2023 rows count neither as
    // imported nor as skipped, which gives "0 skipped".
    const StatsImportResult r = import(file, 2);
    ASSERT_TRUE(r.imported) << (r.messages.empty() ? "" : r.messages.front());
    const std::string summary = statsImportSummary("stats.csv", r);
    EXPECT_EQ(summary.substr(0, summary.find('\n')),
              "stats.csv: 1 row imported, 1 player added, 0 skipped, week 2");
    EXPECT_EQ(named("Patrick Mahomes")->value(12, 1), 250);
    // Week index 0 stays unflagged, since its row was passed over when week 2 was chosen.
    EXPECT_EQ(registry().seasonState().weekHasStats(0), 0);

    // Without a week the import takes both regular 2024 weeks and reports them as the range 1 to
    // 2.
    const StatsImportResult all = import(file);
    EXPECT_EQ(all.rowsImported, 2);
    EXPECT_EQ(all.firstWeek, 1);
    EXPECT_EQ(all.lastWeek, 2);
    EXPECT_EQ(named("Patrick Mahomes")->value(12, 0), 320);
    // Index 256 reads 570, the sum of week 1's 320 and week 2's 250 passing yards.
    EXPECT_EQ(named("Patrick Mahomes")->value(12, 256), 570);
    // The preference is 0-based, so 1 selects week 2, the last week of the range just imported.
    EXPECT_EQ(registry().preferences().value(Preferences::kSelectedWeek), 1);
}

TEST_F(StatsImportTest, AFileThatCannotBeImportedChangesNothing)
{
    import(statsFile({kMahomes}));
    std::remove("stats.csv");
    const FolderSnapshot before = folderSnapshot(".");
    // A refused import must also leave the selected week as it was, not only the files.
    const int selected = registry().preferences().value(Preferences::kSelectedWeek);
    Fields lastYear = kMahomes;
    lastYear["season"] = "2023";
    Fields defender = kMahomes;
    defender["position"] = "LB";
    // One case per refusal: required columns missing, no distance columns, a wrong season, a week
    // absent from the file, a week outside 1 to 18, and a file whose only player plays an unscored
    // position.
    const struct {
        std::string text;
        int week;
        std::string message;
    } cases[] = {
        {statsFile({kMahomes}, {"passing_yards", "rushing_tds"}), 0,
         "stats.csv has no columns \"passing_yards\", \"rushing_tds\": nothing was imported."},
        {statsFile({kMahomes}, {"fg_made_list", "fg_made_60_"}), 0,
         "stats.csv has no column \"fg_made_list\" (nor the field-goal distance columns): nothing was imported."},
        {statsFile({lastYear}), 0,
         "stats.csv holds no statistics of the 2024 season (its rows are of 2023): nothing was imported."},
        {statsFile({kMahomes}), 4,
         "stats.csv holds no regular-season statistics of week 4 of the 2024 season: nothing was imported."},
        {statsFile({kMahomes}), 19, "Week 19 is not a week of the 2024 season (1 to 18): nothing was imported."},
        {statsFile({defender}), 0,
         "stats.csv holds no statistics of the 2024 season of a player the league scores: nothing was imported."},
    };
    // Each refused case checks only the last message, then the unchanged folder and preference. A
    // partial write by any case would fail that case's own comparison.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const StatsImportResult r = import(c.text, c.week);
        EXPECT_FALSE(r.imported);
        ASSERT_FALSE(r.messages.empty());
        EXPECT_EQ(r.messages.back(), c.message);
        std::remove("stats.csv");
        EXPECT_EQ(folderSnapshot("."), before);
        EXPECT_EQ(registry().preferences().value(Preferences::kSelectedWeek), selected);
    }
}

// A file's layout is told by its header as a whole: a player file without
// player_id is a player file all the same, and is refused for it, never
// taken for the team weeks it shares def_sacks and opponent_team with.
TEST_F(StatsImportTest, AFileIsKnownByItsWholeHeaderAndRefusedForTheColumnItLacks)
{
    // A schedule is imported first so the team file's rows, which score units on points allowed,
    // have a game with a final score.
    writeText("games.csv", "season,game_type,week,gameday,away_team,home_team,away_score,home_score\n"
                           "2024,REG,1,2024-09-05,BAL,KC,20,27\n");
    ASSERT_TRUE(importSchedule(registry(), "games.csv").imported);
    const Fields player = {{"player_id", "00-0033873"},
                           {"player_name", "P.Mahomes"},
                           {"player_display_name", "Patrick Mahomes"},
                           {"position", "QB"},
                           {"team", "KC"},
                           {"recent_team", "KC"},
                           {"opponent_team", "BAL"},
                           {"passing_tds", "2"}};
    // Two team rows, one for each side of the game. Each row's `opponent_team` names the other
    // side.
    const std::vector<Fields> teams = {{{"team", "KC"}, {"opponent_team", "BAL"}, {"def_sacks", "3"}},
                                       {{"team", "BAL"}, {"opponent_team", "KC"}, {"def_sacks", "1"}}};
    // List and url columns default to empty and every other column to "0". This works for both the
    // player layouts and the team layout built from the same helper.
    const auto file = [](const std::string& header, const std::vector<std::string>& without,
                         const std::vector<Fields>& rows) {
        return csvText(
            nflweekly::columnsOf(header), without, rows, {{"season", "2024"}, {"week", "1"}, {"season_type", "REG"}},
            [](const std::string& column) {
                return column.find("_list") != std::string::npos || column.find("url") != std::string::npos
                           ? ""
                           : "0";
            });
    };
    const FolderSnapshot before = folderSnapshot(".");
    const struct {
        const char* what;
        std::string text;
        std::string message; // empty: imported
    } cases[] = {
        {"a player file without player_id", file(nflweekly::kPlayerWeekHeader, {"player_id"}, {player}),
         "stats.csv has no column \"player_id\": nothing was imported."},
        {"an older player file without player_id", file(nflweekly::kOlderPlayerWeekHeader, {"player_id"}, {player}),
         "\"player_id\""},
        {"a team file without opponent_team", file(nflweekly::kTeamWeekHeader, {"opponent_team"}, teams),
         "stats.csv has no column \"opponent_team\": nothing was imported."},
        {"a player file", file(nflweekly::kPlayerWeekHeader, {}, {player}), ""},
        {"a team file", file(nflweekly::kTeamWeekHeader, {}, teams), ""},
    };
    // Every case imports as week 1 and removes the input right away. The snapshot comparison then
    // covers only the season files.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StatsImportResult r = import(c.text, 1);
        std::remove("stats.csv");
        if (c.message.empty()) {
            EXPECT_TRUE(r.imported) << (r.messages.empty() ? "" : r.messages.front());
            // Rows imported must equal the data lines: newlines minus one for the header. So every
            // row of the two accepted files was taken.
            EXPECT_EQ(r.rowsImported, int(std::count(c.text.begin(), c.text.end(), '\n')) - 1);
            continue;
        }
        EXPECT_FALSE(r.imported);
        ASSERT_FALSE(r.messages.empty());
        // The older layout's refusal is only checked for containing the column name. The other
        // cases pin the whole message through this same substring test.
        EXPECT_NE(r.messages.back().find(c.message), std::string::npos) << r.messages.back();
        EXPECT_EQ(folderSnapshot("."), before);
    }
    // The accepted team file set KC's defense code 74 to the 3 sacks of KC's row. This shows it
    // was read as a team file despite sharing columns with player files.
    EXPECT_EQ(unit(kKC, Pro::kUnitDEF)->value(74, 0), 3) << "the team file, read as one";
}

TEST_F(StatsImportTest, FiguresBeyondTheirFieldsAreHeldAtTheEndWithAWarning)
{
    Fields row = kMahomes;
    row["passing_yards"] = "40000";
    row["completions"] = "300";
    row["rushing_yards"] = "-40000";
    row["passing_tds"] = "9";
    row["carries"] = "lots";
    const StatsImportResult r = import(statsFile({row}));
    ASSERT_TRUE(r.imported);
    EXPECT_EQ(r.messages, (std::vector<std::string>{
                              "\"Patrick Mahomes\", week 3 (line 2): completions 300 is more than the record holds; "
                              "127 kept.",
                              "\"Patrick Mahomes\", week 3 (line 2): passing_yards 40000 is more than the record "
                              "holds; 32767 kept.",
                              "\"Patrick Mahomes\", week 3 (line 2): carries \"lots\" is not a number; 0 kept.",
                              "\"Patrick Mahomes\", week 3 (line 2): rushing_yards -40000 is less than the record "
                              "holds; -32768 kept.",
                              "\"Patrick Mahomes\", week 3 (line 2): passing_tds 9 is more than the record holds; "
                              "8 kept.",
                          }));
    const Player* qb = named("Patrick Mahomes");
    // Completions stop at 127, and yards at 32767 and -32768 at either end.
    EXPECT_EQ(qb->value(10, 2), 127);
    EXPECT_EQ(qb->value(12, 2), 32767);
    EXPECT_EQ(qb->value(25, 2), -32768);
    // Passing TDs stop at 8. That matches the eight length slots 13 to 20 a unit keeps, as the
    // two-quarterback test reads them.
    EXPECT_EQ(qb->value(22, 2), 8);
    // The unreadable "lots" is stored as 0 for carries (code 24), as the message says.
    EXPECT_EQ(qb->value(24, 2), 0);
}

TEST_F(StatsImportTest, RowsWithoutAPlaceAreSkippedAndCounted)
{
    Fields unknownTeam = kMahomes;
    unknownTeam["team"] = "XYZ";
    Fields noId = kMahomes;
    noId["player_id"] = "NA";
    Fields fullback = {{"player_id", "00-0030288"}, {"player_display_name", "Kyle Juszczyk"}, {"position", "FB"},
                       {"team", "SF"},              {"week", "3"},                          {"carries", "2"}};
    Fields safety = {{"player_id", "00-0001"}, {"position", "SS"}, {"team", "KC"}, {"week", "3"}};
    // Five rows: the good quarterback and the fullback import. The unknown team, the missing id
    // and the safety are skipped, which gives 2 imported and 3 skipped.
    const StatsImportResult r = import(statsFile({kMahomes, unknownTeam, noId, fullback, safety}));
    ASSERT_TRUE(r.imported);
    EXPECT_EQ(r.rowsImported, 2);
    EXPECT_EQ(r.rowsSkipped, 3);
    EXPECT_EQ(r.messages, (std::vector<std::string>{
                              "No NFL team of 2024 goes by \"XYZ\": line 3 skipped.",
                              "Line 4 skipped: the row has no player_id to find its player by.",
                          }));
    // A fullback is taken into the league as a running back, and his carries are stored for week
    // 3.
    EXPECT_EQ(named("Kyle Juszczyk")->position(), Pro::kRB);
    EXPECT_EQ(named("Kyle Juszczyk")->value(24, 2), 2);
}

// --- The older layouts: player_stats and its kicking file -----------------------

// An older player file of one week: a quarterback, and a kicker who ran a
// fake for 5 yards (the file has no kicking columns).
std::string olderPlayerFile(int week, const std::string& season = "2024")
{
    // Two rows in the older layout. It uses `recent_team` for the team and `interceptions` for
    // passing interceptions, and it has no kicking columns, so the kicker's row only gives his 1
    // carry for 5 yards.
    const std::string w = std::to_string(week);
    return "player_id,player_name,player_display_name,position,position_group,recent_team,season,week,season_type,"
           "completions,attempts,passing_yards,passing_tds,interceptions,sacks,passing_2pt_conversions,carries,"
           "rushing_yards,rushing_tds,rushing_2pt_conversions,receptions,targets,receiving_yards,receiving_tds,"
           "receiving_2pt_conversions,special_teams_tds,punt_return_yards,kickoff_return_yards,fantasy_points\n"
           "00-0033873,P.Mahomes,Patrick Mahomes,QB,QB,KC," +
           season + "," + w + ",REG,28,40,320,3,1,2,1,5,30,1,0,0,0,0,0,0,0,0,0,30.8\n" +
           "00-0029597,J.Tucker,Justin Tucker,K,K,BAL," + season + "," + w +
           ",REG,0,0,0,0,0,0,0,1,5,0,0,0,0,0,0,0,0,0,0,0.5\n";
}

// The kicking file of one week: the kicker's field goals of 60 and 45
// yards and three extra points.
std::string kickingFile(int week, const std::string& list = "60;45", const std::string& season = "2024")
{
    // One kicker row: two made of three, with buckets 40-49 and 60+ at one each. The made list is
    // taken from `list` (default 60 and 45), one miss of 52 is listed, and three extra points are
    // made.
    return "player_id,player_name,team,season,week,season_type,fg_made,fg_att,fg_missed,fg_made_0_19,"
           "fg_made_20_29,fg_made_30_39,fg_made_40_49,fg_made_50_59,fg_made_60_,fg_made_list,fg_missed_list,"
           "pat_made,pat_att\n"
           "00-0029597,J.Tucker,BAL," +
           season + "," + std::to_string(week) + ",REG,2,3,1,0,0,0,1,0,1," + list + ",52,3,3\n";
}

TEST_F(StatsImportTest, TheOlderPlayerFileAndItsKickingFileGiveTheWeekTogetherInEitherOrder)
{
    // Week 1: the player file first; week 2: the kicking file first.
    const struct {
        int week;
        bool kickingFirst;
    } orders[] = {{1, false}, {2, true}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order.kickingFirst ? "kicking file first" : "player file first");
        // Weeks are stored 0-based, so week 1 reads at index 0 and week 2 at index 1.
        const int w = order.week - 1;
        const std::string first = order.kickingFirst ? kickingFile(order.week) : olderPlayerFile(order.week);
        const std::string second = order.kickingFirst ? olderPlayerFile(order.week) : kickingFile(order.week);
        const StatsImportResult one = import(first);
        ASSERT_TRUE(one.imported) << (one.messages.empty() ? "" : one.messages.front());
        const StatsImportResult two = import(second);
        ASSERT_TRUE(two.imported) << (two.messages.empty() ? "" : two.messages.front());
        EXPECT_TRUE(two.messages.empty()) << two.messages.front();
        // Only the file's own rows are counted, not the players whose week
        // was kept.
        EXPECT_EQ(two.rowsImported, order.kickingFirst ? 2 : 1);

        const Player* kicker = named("Justin Tucker");
        ASSERT_NE(kicker, nullptr);
        EXPECT_EQ(kicker->position(), Pro::kPK);
        EXPECT_EQ(kicker->nflTeam(), kBAL);
        const Player* qb = named("Patrick Mahomes");
        ASSERT_NE(qb, nullptr);
        EXPECT_EQ(qb->nflTeam(), kKC);
        // recent_team and interceptions read; by the default rules: an
        // interception -1, a conversion 2, three 10-yard TDs passing 4 each,
        // one rushing 9.
        const std::map<int, int> passing = {{9, 40}, {10, 28}, {11, 1}, {12, 320}, {23, 1}, {25, 30}, {35, 1}};
        for (const auto& [code, value] : passing) {
            EXPECT_EQ(qb->value(code, w), value) << code;
            EXPECT_EQ(unit(kKC, Pro::kUnitQB)->value(code, w), value) << "unit, " << code;
        }
        EXPECT_EQ(qb->value(88, w), -1 + 2 + 3 * 4 + 9);
        // The kicker has both files' figures, and so has his unit: a 60- and
        // a 45-yard field goal (13 + 8) and three extra points by default.
        const std::map<int, int> kicking = {{25, 5}, {50, 3}, {51, 60}, {52, 45}, {53, 0}, {60, 2}};
        for (const auto& [code, value] : kicking) {
            EXPECT_EQ(kicker->value(code, w), value) << code;
            EXPECT_EQ(unit(kBAL, Pro::kUnitPK)->value(code, w), value) << "unit, " << code;
        }
        // 13 for the 60-yard kick, 8 for the 45-yard one and 3 for the extra points. The 5-yard
        // run scores nothing by default.
        EXPECT_EQ(kicker->value(88, w), 13 + 8 + 3);

        // Either file again: nothing doubles, nothing the other gave is lost.
        const std::vector<std::uint8_t> players = readFileBytes("PLYR_24.DB");
        for (const std::string& again : {first, second}) {
            const StatsImportResult r = import(again);
            ASSERT_TRUE(r.imported);
            EXPECT_EQ(r.playersAdded, 0);
            EXPECT_TRUE(r.pointsChanged.empty());
            EXPECT_EQ(readFileBytes("PLYR_24.DB"), players);
        }
    }
    // A corrected kicking file replaces the field goals and keeps the run.
    const StatsImportResult corrected = import(kickingFile(1, "60"));
    ASSERT_TRUE(corrected.imported);
    EXPECT_EQ(corrected.pointsChanged, (std::vector<std::string>{"week 1: Justin Tucker 24 -> 16 points",
                                                                 "week 1: Baltimore PKs 24 -> 16 points"}));
    // The 45-yard slot empties while the run from the player file and the quarterback's yards
    // stay. The kicking file replaces only its own figures.
    EXPECT_EQ(named("Justin Tucker")->value(52, 0), 0);
    EXPECT_EQ(named("Justin Tucker")->value(25, 0), 5);
    EXPECT_EQ(named("Patrick Mahomes")->value(12, 0), 320);
}

TEST_F(StatsImportTest, AnOlderFileThatCannotBeImportedChangesNothing)
{
    import(olderPlayerFile(1));
    std::remove("stats.csv");
    const FolderSnapshot before = folderSnapshot(".");
    std::string noInterceptions = olderPlayerFile(1);
    // 15 is the length of ",interceptions,". The commas keep the replacement to the whole column
    // name, and the header is its only occurrence.
    noInterceptions.replace(noInterceptions.find(",interceptions,"), 15, ",picks,");
    std::string noExtraPoints = kickingFile(1);
    // 8 is the length of "pat_made". `find` returns its header occurrence, leaving `pat_att` and
    // the data rows untouched.
    noExtraPoints.replace(noExtraPoints.find("pat_made"), 8, "pat");
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {noInterceptions, "stats.csv has no column \"interceptions\": nothing was imported."},
        {noExtraPoints, "stats.csv has no column \"pat_made\": nothing was imported."},
        {olderPlayerFile(1, "2023"),
         "stats.csv holds no statistics of the 2024 season (its rows are of 2023): nothing was imported."},
        {kickingFile(1, "60;45", "2023"),
         "stats.csv holds no statistics of the 2024 season (its rows are of 2023): nothing was imported."},
    };
    // A refused older file must leave the folder as the earlier good import left it, whether the
    // player file or the kicking file was refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const StatsImportResult r = import(c.text);
        EXPECT_FALSE(r.imported);
        ASSERT_FALSE(r.messages.empty());
        EXPECT_EQ(r.messages.back(), c.message);
        std::remove("stats.csv");
        EXPECT_EQ(folderSnapshot("."), before);
    }
}

// --- Team weeks and the units ---------------------------------------------------

// A weekly team file of the rows, in the real file's columns, each filled
// out with a 2024 regular-season week and zeros (empty lists).
std::string teamFile(const std::vector<Fields>& rows)
{
    // No week is among the defaults, so every row passed in must carry its own. Columns ending in
    // "_list" default to empty, all others to "0".
    return csvText(nflweekly::columnsOf(nflweekly::kTeamWeekHeader), {}, rows, {{"season", "2024"}, {"season_type", "REG"}},
                   [](const std::string& column) {
                       return column.size() > 5 && column.compare(column.size() - 5, 5, "_list") == 0 ? "" : "0";
                   });
}

// The NFL games as the public games file gives them (a game without a
// score has empty scores).
void importGames(Singleton& registry, const std::string& rows)
{
    // The ASSERT inside this void helper returns only from the helper. A failed schedule import
    // still marks the calling test as failed.
    writeText("games.csv", "season,game_type,week,gameday,away_team,home_team,away_score,home_score\n" + rows);
    ASSERT_TRUE(importSchedule(registry, "games.csv").imported);
}

bool hasNote(const StatsImportResult& r, const std::string& note)
{
    // Notes must match exactly. `notes` below exists only to print them all when a match fails.
    return std::find(r.unitNotes.begin(), r.unitNotes.end(), note) != r.unitNotes.end();
}

std::string notes(const StatsImportResult& r)
{
    std::string text;
    for (const std::string& note : r.unitNotes)
        text += note + "\n";
    return text;
}

// A weekly import offers the weeks its files hold, the new ones taken, and
// brings in only the weeks taken.
TEST_F(StatsImportTest, OnlyTheWeeksTakenFromTheFilesComeIn)
{
    std::vector<Fields> rows;
    for (const char* week : {"1", "2", "3"}) {
        Fields row = kMahomes;
        row["week"] = week;
        rows.push_back(row);
    }
    Fields playoff = kMahomes;
    playoff["week"] = "19";
    playoff["season_type"] = "POST";
    Fields lastYear = kMahomes;
    lastYear["season"] = "2023";
    lastYear["week"] = "7";
    rows.push_back(playoff);
    rows.push_back(lastYear);
    // The stats file holds weeks 1 to 3 of the 2024 regular season plus a POST and a 2023 row.
    // Neither of those two may show up among the weeks offered.
    writeText("stats.csv", statsFile(rows));
    writeText("team.csv", teamFile({{{"team", "KC"}, {"week", "4"}, {"opponent_team", "BAL"}},
                                    {{"team", "KC"}, {"week", "2"}, {"opponent_team", "BAL"}}}));
    // `missing.csv` does not exist. The offer still lists it, with an empty set of weeks, rather
    // than failing.
    const std::vector<std::string> paths = {"stats.csv", "team.csv", "missing.csv"};

    // Weeks offered are the union of every file's regular 2024 weeks, here 1 to 4. With nothing
    // imported yet, all four are suggested.
    StatsWeeksOffer offer = offerStatsWeeks(registry(), paths);
    ASSERT_EQ(offer.weeks.size(), 4u);
    EXPECT_EQ(offer.weeks[3].label, "Week 4");
    EXPECT_EQ(offer.suggested(), (StatsWeeks{1, 2, 3, 4}));
    EXPECT_EQ(offer.fileWeeks, (std::vector<StatsWeeks>{{1, 2, 3}, {2, 4}, {}}));

    // Importing weeks 1 and 3 only takes two rows. Week 2's yards stay 0 and its flag stays unset.
    const StatsImportResult r = importStatistics(registry(), "stats.csv", StatsWeeks{1, 3});
    ASSERT_TRUE(r.imported) << (r.messages.empty() ? "" : r.messages.front());
    EXPECT_EQ(r.rowsImported, 2);
    EXPECT_EQ(named("Patrick Mahomes")->value(12, 0), 320);
    EXPECT_EQ(named("Patrick Mahomes")->value(12, 1), 0);
    EXPECT_EQ(named("Patrick Mahomes")->value(12, 2), 320);
    EXPECT_EQ(registry().seasonState().weekHasStats(1), 0);

    // Asked again, the weeks imported are offered but not taken; a file
    // holding none of the weeks taken is left out.
    offer = offerStatsWeeks(registry(), paths);
    ASSERT_EQ(offer.weeks.size(), 4u);
    EXPECT_EQ(offer.weeks[0].label, "Week 1 (imported)");
    EXPECT_TRUE(offer.weeks[2].imported);
    EXPECT_FALSE(offer.weeks[1].imported);
    EXPECT_EQ(offer.suggested(), (StatsWeeks{2, 4}));
    EXPECT_EQ(offer.filesFor(paths, {4}), std::vector<std::string>{"team.csv"});
    EXPECT_EQ(offer.filesFor(paths, {1, 2}), (std::vector<std::string>{"stats.csv", "team.csv"}));

    // Weeks the file lacks, or the season lacks, change nothing.
    const FolderSnapshot before = folderSnapshot(".");
    const struct {
        StatsWeeks weeks;
        std::string message;
    } refused[] = {
        {{5, 6},
         "stats.csv holds no regular-season statistics of weeks 5-6 of the 2024 season: nothing was "
         "imported."},
        {{2, 19}, "Week 19 is not a week of the 2024 season (1 to 18): nothing was imported."},
    };
    for (const auto& c : refused) {
        const StatsImportResult none = importStatistics(registry(), "stats.csv", c.weeks);
        EXPECT_FALSE(none.imported);
        ASSERT_FALSE(none.messages.empty());
        EXPECT_EQ(none.messages.back(), c.message);
    }
    // Neither refusal may write anything, and week 2 must still be unflagged.
    EXPECT_EQ(folderSnapshot("."), before);
    EXPECT_EQ(registry().seasonState().weekHasStats(1), 0);
}

TEST(StatsWeeksTextTest, RunsOfWeeksReadAsRanges)
{
    const struct {
        StatsWeeks weeks;
        const char* text;
    } cases[] = {
        {{}, "no week"},
        {{3}, "week 3"},
        {{1, 2, 3, 4}, "weeks 1-4"},
        {{1, 2, 3, 7}, "weeks 1-3 and 7"},
        {{2, 4, 6}, "weeks 2, 4 and 6"},
        {{1, 2, 5, 8, 9}, "weeks 1-2, 5 and 8-9"},
    };
    // Consecutive weeks collapse into a range like "1-3". Ranges and single weeks are joined by ",
    // " with " and " before the last, and an empty set reads "no week".
    for (const auto& c : cases)
        EXPECT_EQ(statsWeeksText(c.weeks), c.text);
}

TEST_F(StatsImportTest, TeamWeeksGiveTheDefenseAndSpecialTeamsUnitsTheirWeek)
{
    // Week 1 has a final score of 20 to 27. Week 2's scores are empty, which marks a game without
    // a final score.
    importGames(registry(), "2024,REG,1,2024-09-05,BAL,KC,20,27\n"
                            "2024,REG,2,2024-09-15,BAL,KC,,\n");
    const Fields kc1 = {{"team", "KC"}, {"week", "1"}, {"opponent_team", "BAL"}, {"def_sacks", "3.5"},
                        {"def_interceptions", "1"}, {"fumble_recovery_opp", "2"}, {"def_safeties", "1"},
                        {"def_tds", "1"}, {"fumble_recovery_tds", "1"}, {"special_teams_tds", "1"},
                        {"passing_yards", "291"}, {"sack_yards_lost", "-12"}, {"rushing_yards", "100"},
                        {"punt_return_yards", "20"}, {"kickoff_return_yards", "50"}};
    const Fields bal1 = {{"team", "BAL"}, {"week", "1"}, {"opponent_team", "KC"}, {"def_sacks", "2.0"},
                         {"passing_yards", "250"}, {"sack_yards_lost", "-21"}, {"rushing_yards", "110"},
                         {"kickoff_return_yards", "300"}};
    const std::vector<Fields> week2 = {
        {{"team", "KC"}, {"week", "2"}, {"opponent_team", "BAL"}, {"def_sacks", "1"}, {"passing_yards", "200"}},
        {{"team", "BAL"}, {"week", "2"}, {"opponent_team", "KC"}, {"def_sacks", "1"}, {"passing_yards", "200"}}};
    Fields playoff = kc1;
    playoff["week"] = "19";
    playoff["season_type"] = "POST";
    std::vector<Fields> rows = {kc1, bal1, week2[0], week2[1], playoff};
    // Four regular-season rows import. The POST row counts neither as imported nor skipped, so
    // `rowsSkipped` is 0.
    const StatsImportResult r = import(teamFile(rows));
    ASSERT_TRUE(r.imported) << (r.messages.empty() ? "" : r.messages.front());
    EXPECT_EQ(r.messages, std::vector<std::string>{});
    EXPECT_EQ(r.rowsImported, 4);
    EXPECT_EQ(r.rowsSkipped, 0);
    // Two touchdowns have no length without plays: KC's `def_tds` and its `special_teams_tds`. The
    // single 6-point defensive TD in the points below shows the row's `fumble_recovery_tds` added
    // none.
    EXPECT_EQ(r.touchdownsWithoutDistance, 2);
    EXPECT_TRUE(hasNote(r, "2 defense units not scored on points allowed: no final score in week 2 (BAL, KC; "
                           "import the NFL schedule again)"))
        << notes(r);

    const Player& defense = *unit(kKC, Pro::kUnitDEF);
    // The half sack is rounded half away from zero: 3.5 sacks count 4. The
    // yards allowed are net, as the NFL counts them: BAL's passing yards
    // less its sacks' loss, and its rushing yards.
    const std::map<int, int> expected = {{72, 1}, {73, 2}, {74, 4}, {75, 1}, {76, 250 - 21 + 110}, {77, 20}, {87, 1}};
    for (const auto& [code, value] : expected)
        EXPECT_EQ(defense.value(code, 0), value) << code;
    // By the default rules: an interception, two fumbles and four sacks 1
    // each, a safety 2, a defensive TD 6; yards and points allowed nothing.
    EXPECT_EQ(defense.value(88, 0), 1 + 2 + 4 + 2 + 6);
    EXPECT_EQ(unit(kBAL, Pro::kUnitDEF)->value(77, 0), 27);
    // The same figures for BAL the other way round: 27 points allowed, and 291 - 12 + 100 = 379
    // yards.
    EXPECT_EQ(unit(kBAL, Pro::kUnitDEF)->value(76, 0), 291 - 12 + 100);
    const Player& special = *unit(kKC, Pro::kUnitSPE);
    // KC's special teams get 20 punt and 50 kickoff return yards (70) and their one TD. That TD is
    // the 6 points of code 88.
    EXPECT_EQ(special.value(61, 0), 70);
    EXPECT_EQ(special.value(71, 0), 1);
    EXPECT_EQ(special.value(88, 0), 6);
    EXPECT_EQ(unit(kBAL, Pro::kUnitSPE)->value(61, 0), 300);
    // Week 2 has no final score: its sacks count, its zero points allowed
    // are no shutout (5 points by the default rules).
    EXPECT_EQ(unit(kKC, Pro::kUnitDEF)->value(74, 1), 1);
    EXPECT_EQ(unit(kKC, Pro::kUnitDEF)->value(88, 1), 1);

    // Again: the same week, nothing doubles.
    ASSERT_TRUE(import(teamFile({kc1, bal1})).imported);
    EXPECT_EQ(unit(kKC, Pro::kUnitDEF)->value(74, 0), 4);
    EXPECT_EQ(unit(kKC, Pro::kUnitDEF)->value(87, 0), 1);
    EXPECT_EQ(unit(kKC, Pro::kUnitSPE)->value(61, 0), 70);
}

// A unit scores only what was measured: a team on its bye, a game without
// a final score and a week whose team file is not imported give no shutout,
// whatever the file imported.
TEST_F(StatsImportTest, DefenseUnitsScoreOnlyTheGamesThatWerePlayed)
{
    // Week 3: KC shuts BAL out; DAL at NYG has no final score yet; BUF and
    // the other teams have no game (a bye, or a game called off).
    importGames(registry(), "2024,REG,3,2024-09-22,BAL,KC,0,27\n"
                            "2024,REG,3,2024-09-22,DAL,NYG,,\n");
    // Season team indices, asserted below against `seasonTeamIndex`, so the case table uses the
    // same numbering as `unit`.
    constexpr int kDAL = 5;
    constexpr int kNYG = 18;
    constexpr int kBUF = 1;
    ASSERT_EQ(pro().seasonTeamIndex("DAL", 2024), kDAL);
    ASSERT_EQ(pro().seasonTeamIndex("NYG", 2024), kNYG);
    ASSERT_EQ(pro().seasonTeamIndex("BUF", 2024), kBUF);
    // The player file has no team rows, yet the defense units of week 3 are scored from the
    // schedule. This does not add to `rowsImported`.
    const StatsImportResult players = import(statsFile({kMahomes}));
    ASSERT_TRUE(players.imported);
    EXPECT_EQ(players.rowsImported, 1) << "the units are not rows of the file";

    struct Case {
        int team;
        int pointsAllowed;
        int points; // by the default rules: 5 for a shutout
        const char* why;
    };
    // KC's 0 points allowed come from a real final score, so it earns the shutout. DAL and NYG
    // have empty scores and BUF has no game, so they get 0 points though their points allowed also
    // read 0.
    const Case cases[] = {
        {kKC, 0, 5, "a shutout the games file gives counts without the team file"},
        {kBAL, 27, 0, "27 points allowed"},
        {kDAL, 0, 0, "a game without a final score is no shutout"},
        {kNYG, 0, 0, "a game without a final score is no shutout"},
        {kBUF, 0, 0, "a bye is no shutout"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unit(c.team, Pro::kUnitDEF)->value(77, 2), c.pointsAllowed) << c.why;
        EXPECT_EQ(unit(c.team, Pro::kUnitDEF)->value(88, 2), c.points) << c.why;
        EXPECT_EQ(unit(c.team, Pro::kUnitSPE)->value(88, 2), 0) << c.why;
    }
    // 32 teams minus the four that had a game gives 28 without one.
    EXPECT_TRUE(hasNote(players, "28 defense units not scored: no game in week 3 (ARI, ATL, BUF, CAR, CHI, CIN, CLE, "
                                 "DEN, DET, GB, HOU, IND, JAX, LV, LAC, LAR, MIA, MIN, NE, NO, NYJ, PHI, PIT, SF, "
                                 "SEA, TB, TEN, WAS)"))
        << notes(players);
    EXPECT_TRUE(hasNote(players, "2 defense units not scored on points allowed: no final score in week 3 (DAL, NYG; "
                                 "import the NFL schedule again)"))
        << notes(players);
    // KC and BAL are scored on points allowed alone, since no team file has given week 3's sacks
    // or yards.
    EXPECT_TRUE(hasNote(players, "2 defense units scored on points allowed only: no team file in week 3"))
        << notes(players);

    // The team file brings its figures; the player file again keeps them.
    const Fields kc = {{"team", "KC"}, {"week", "3"}, {"opponent_team", "BAL"}, {"def_sacks", "3"},
                       {"passing_yards", "200"}};
    const Fields bal = {{"team", "BAL"}, {"week", "3"}, {"opponent_team", "KC"}, {"passing_yards", "150"},
                        {"sack_yards_lost", "-20"}, {"rushing_yards", "40"}};
    const StatsImportResult teams = import(teamFile({kc, bal}));
    ASSERT_TRUE(teams.imported);
    EXPECT_FALSE(hasNote(teams, "2 defense units scored on points allowed only: no team file in week 3"))
        << notes(teams);
    // The player file imported again keeps the units the team file filled. KC's defense scores 5
    // for the shutout plus 3 for the sacks.
    ASSERT_TRUE(import(statsFile({kMahomes})).imported);
    EXPECT_EQ(unit(kKC, Pro::kUnitDEF)->value(74, 2), 3);
    EXPECT_EQ(unit(kKC, Pro::kUnitDEF)->value(76, 2), 170);
    EXPECT_EQ(unit(kKC, Pro::kUnitDEF)->value(88, 2), 5 + 3);
    EXPECT_EQ(unit(kBUF, Pro::kUnitDEF)->value(88, 2), 0);

    // And as the files hold them.
    close();
    open();
    EXPECT_EQ(unit(kKC, Pro::kUnitDEF)->value(88, 2), 5 + 3);
    EXPECT_EQ(unit(kDAL, Pro::kUnitDEF)->value(88, 2), 0);
    EXPECT_EQ(unit(kBUF, Pro::kUnitDEF)->value(88, 2), 0);
}

// Two players of a unit: each touchdown keeps its own slot and length.
TEST_F(StatsImportTest, AUnitFedByTwoPlayersKeepsEveryTouchdown)
{
    const std::string starter = "00-0033873";
    const std::string backup = "00-0034855";
    // Each play is a pass TD for KC with the given passer. `td_player_id` is left as "NA", so
    // lengths are matched to the passer.
    const auto pass = [](const std::string& passer, const std::string& yards) {
        return Fields{{"play_type", "pass"}, {"yards_gained", yards}, {"touchdown", "1"}, {"pass_touchdown", "1"},
                      {"td_team", "KC"}, {"passer_player_id", passer}, {"receiver_player_id", "00-0030506"}};
    };
    writeText("plays.csv", csvText({"game_id", "season", "season_type", "week", "play_type", "yards_gained",
                                    "touchdown", "pass_touchdown", "rush_touchdown", "return_touchdown", "td_team",
                                    "td_player_id", "passer_player_id", "receiver_player_id", "rusher_player_id",
                                    "kicker_player_id", "kick_distance", "field_goal_result"},
                                   {}, {pass(starter, "70"), pass(starter, "80"), pass(backup, "75"),
                                        pass(backup, "5"), pass(backup, "60")},
                                   {{"game_id", "2024_03_BAL_KC"}, {"season", "2024"}, {"season_type", "REG"},
                                    {"week", "3"}},
                                   [](const std::string&) { return "NA"; }));
    PlayDistances plays;
    ASSERT_TRUE(readPlays("plays.csv", pro(), plays).read);
    // The starter throws 2 TDs and the backup 3. With the plays, each TD takes the length of its
    // passer's plays in file order.
    const StatsImportResult r =
        import(statsFile({{{"player_id", starter}, {"player_display_name", "Patrick Mahomes"}, {"position", "QB"},
                           {"team", "KC"}, {"week", "3"}, {"passing_tds", "2"}},
                          {{"player_id", backup}, {"player_display_name", "Carson Wentz"}, {"position", "QB"},
                           {"team", "KC"}, {"week", "3"}, {"passing_tds", "3"}}}),
               0, &plays);
    ASSERT_TRUE(r.imported);
    const Player& qbs = *unit(kKC, Pro::kUnitQB);
    std::vector<int> slots;
    for (int code = 13; code <= 20; ++code)
        slots.push_back(qbs.value(code, 2));
    // The unit keeps all five lengths, the starter's two first and then the backup's three. Slots
    // 18 to 20 stay empty, and code 22 counts 5 TDs.
    EXPECT_EQ(slots, (std::vector<int>{70, 80, 75, 5, 60, 0, 0, 0}));
    EXPECT_EQ(qbs.value(22, 2), 5);
}

// A player the season knows keeps his position when a weekly file gives
// him another (the files carry today's position).
TEST_F(StatsImportTest, AKnownPlayerKeepsTheSeasonsPosition)
{
    const Fields hill = {{"player_id", "00-0033357"}, {"player_display_name", "Taysom Hill"}, {"position", "QB"},
                         {"team", "NO"}, {"week", "3"}, {"rushing_tds", "1"}};
    ASSERT_TRUE(import(statsFile({hill})).imported);
    Fields asTightEnd = hill;
    asTightEnd["position"] = "TE";
    asTightEnd["week"] = "4";
    // The week 4 row calls the same player a TE. He is found by public id, so his season position
    // wins.
    ASSERT_TRUE(import(statsFile({asTightEnd})).imported);
    const Player* player = named("Taysom Hill");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->position(), Pro::kQB);
    const int saints = pro().seasonTeamIndex("NO", 2024);
    // Week 4 is index 3. The rushing TD feeds the QB unit, not the TE unit the row names.
    EXPECT_EQ(unit(saints, Pro::kUnitQB)->value(35, 3), 1) << "his week feeds the unit of his season's position";
    EXPECT_EQ(unit(saints, Pro::kUnitTE)->value(35, 3), 0);
}

// The older layout's real header lacks the return yards: it imports, the
// summary says so once.
TEST_F(StatsImportTest, TheOlderLayoutsRealFileImports)
{
    const StatsImportResult r =
        import(csvText(nflweekly::columnsOf(nflweekly::kOlderPlayerWeekHeader), {},
                       {{{"player_id", "00-0033873"}, {"player_display_name", "Patrick Mahomes"}, {"position", "QB"},
                         {"recent_team", "KC"}, {"week", "3"}, {"passing_yards", "262"}, {"passing_tds", "2"},
                         {"interceptions", "1"}}},
                       {{"season", "2024"}, {"season_type", "REG"}}, [](const std::string&) { return "0"; }));
    ASSERT_TRUE(r.imported) << (r.messages.empty() ? "" : r.messages.front());
    // The older layout has no return-yard columns. The import notes this once and counts return
    // yards as 0 instead of refusing the file.
    EXPECT_EQ(r.notes, (std::vector<std::string>{"The file has no punt_return_yards or kickoff_return_yards (its "
                                                 "layout has no return yards): return yards counted as 0."}));
    const Player* qb = named("Patrick Mahomes");
    ASSERT_NE(qb, nullptr);
    EXPECT_EQ(qb->value(12, 2), 262);
    EXPECT_EQ(qb->value(11, 2), 1);
    EXPECT_EQ(qb->value(22, 2), 2);
}

// Touchdowns on a recovered fumble are not in def_tds: the defense gets them
// from the plays (at their length) or from its defenders' rows, and a team
// file imported before or after keeps them.
TEST_F(StatsImportTest, ScoopAndScoreTouchdownsGoToTheDefense)
{
    importGames(registry(), "2024,REG,3,2024-09-22,BAL,KC,20,27\n");
    const Fields linebacker = {{"player_id", "00-0036889"}, {"player_display_name", "Roquan Smith"},
                               {"position", "LB"}, {"position_group", "LB"}, {"team", "BAL"}, {"week", "3"},
                               {"fumble_recovery_tds", "1"}};
    const Fields offense = {{"player_id", "00-0036890"}, {"player_display_name", "Own Recovery"},
                            {"position", "T"}, {"position_group", "OL"}, {"team", "KC"}, {"week", "3"},
                            {"fumble_recovery_tds", "1"}};
    // Defense TD lengths sit in codes 78 to 85 and other units' in 62 to 69. Only nonzero slots
    // are collected, since 0 marks an empty slot.
    const auto touchdowns = [&](int team, int position) {
        std::vector<int> slots;
        const int first = position == Pro::kUnitDEF ? 78 : 62;
        for (int code = first; code < first + 8; ++code)
            if (const int length = unit(team, position)->value(code, 2); length != 0)
                slots.push_back(length);
        return slots;
    };

    // From the player file: the linebacker's, at the set distance; an
    // offensive lineman's own recovery is no defense's.
    StatsImportResult r = import(statsFile({kMahomes, linebacker, offense}));
    ASSERT_TRUE(r.imported);
    EXPECT_EQ(touchdowns(kBAL, Pro::kUnitDEF), std::vector<int>{10});
    EXPECT_EQ(touchdowns(kKC, Pro::kUnitDEF), std::vector<int>{});
    // The team file's interception return comes first; the fumble return stays.
    const Fields bal = {{"team", "BAL"}, {"week", "3"}, {"opponent_team", "KC"}, {"def_tds", "1"},
                        {"fumble_recovery_tds", "1"}, {"passing_yards", "180"}, {"rushing_yards", "95"}};
    const Fields kc = {{"team", "KC"}, {"week", "3"}, {"opponent_team", "BAL"}, {"fumble_recovery_tds", "1"},
                       {"passing_yards", "240"}, {"rushing_yards", "60"}};
    // The team file's one `def_tds` is placed first at 10 yards. The fumble return from the
    // linebacker's row is kept after it.
    ASSERT_TRUE(import(teamFile({bal, kc})).imported);
    EXPECT_EQ(touchdowns(kBAL, Pro::kUnitDEF), (std::vector<int>{10, 10}));
    // The player file again must not add a third TD. The defense already holds both.
    ASSERT_TRUE(import(statsFile({kMahomes, linebacker, offense})).imported);
    EXPECT_EQ(touchdowns(kBAL, Pro::kUnitDEF), (std::vector<int>{10, 10})) << "nothing doubles";

    // From the plays, with their lengths: a 38-yard scoop and score, and a
    // muffed punt the coverage team fell on in the end zone.
    const std::vector<std::string> columns = {
        "game_id", "season", "season_type", "week", "posteam", "defteam", "play_type", "yards_gained",
        "touchdown", "pass_touchdown", "rush_touchdown", "return_touchdown", "td_team", "td_player_id",
        "passer_player_id", "receiver_player_id", "rusher_player_id", "kicker_player_id", "kick_distance",
        "field_goal_result", "interception", "fumble_recovery_1_team", "fumble_recovery_1_yards", "return_team",
        "return_yards", "special"};
    // Play one: BAL recovers a fumble by KC's runner and returns it 38 yards for a TD. Play two: a
    // BAL punt that KC muffs, with BAL recovering in the end zone on a special-teams play.
    writeText("plays.csv",
              csvText(columns, {},
                      {{{"posteam", "KC"}, {"defteam", "BAL"}, {"play_type", "run"}, {"yards_gained", "-3"},
                        {"touchdown", "1"}, {"td_team", "BAL"}, {"td_player_id", "00-0036889"},
                        {"rusher_player_id", "00-0033873"}, {"fumble_recovery_1_team", "BAL"},
                        {"fumble_recovery_1_yards", "38"}, {"special", "0"}},
                       {{"posteam", "BAL"}, {"defteam", "KC"}, {"play_type", "punt"}, {"touchdown", "1"},
                        {"td_team", "BAL"}, {"fumble_recovery_1_team", "BAL"}, {"fumble_recovery_1_yards", "0"},
                        {"return_team", "KC"}, {"return_yards", "0"}, {"special", "1"}}},
                      {{"game_id", "2024_03_BAL_KC"}, {"season", "2024"}, {"season_type", "REG"}, {"week", "3"}},
                      [](const std::string&) { return "NA"; }));
    PlayDistances plays;
    ASSERT_TRUE(readPlays("plays.csv", pro(), plays).read);
    // The plays file has the fumble-recovery columns, so it can measure fumble returns.
    EXPECT_TRUE(plays.tellsFumbleReturns);
    ASSERT_TRUE(import(statsFile({kMahomes}), 0, &plays).imported);
    // The fumble return now takes its measured 38 yards. The interception TD has no matching play,
    // so it stays at 10.
    EXPECT_EQ(touchdowns(kBAL, Pro::kUnitDEF), (std::vector<int>{10, 38}));
    // The end-zone recovery on the punt goes to BAL's special teams at 1 yard, because a 0 would
    // read as an empty slot.
    EXPECT_EQ(touchdowns(kBAL, Pro::kUnitSPE), std::vector<int>{1});
    EXPECT_EQ(touchdowns(kKC, Pro::kUnitDEF), std::vector<int>{});
    // A player file without the plays keeps the lengths the plays gave.
    ASSERT_TRUE(import(statsFile({kMahomes, linebacker})).imported);
    EXPECT_EQ(touchdowns(kBAL, Pro::kUnitDEF), (std::vector<int>{10, 38}));
}

// The player weeks and the team weeks of one week come as two files: each
// gives its own units and leaves the other's as they were, in either order.
TEST_F(StatsImportTest, ThePlayerAndTeamFilesOfAWeekKeepEachOthersUnits)
{
    importGames(registry(), "2024,REG,3,2024-09-22,BAL,KC,20,27\n");
    const std::string teams =
        teamFile({{{"team", "KC"}, {"week", "3"}, {"opponent_team", "BAL"}, {"def_sacks", "2"},
                   {"def_interceptions", "1"}, {"kickoff_return_yards", "40"}, {"passing_yards", "300"},
                   {"rushing_yards", "100"}},
                  {{"team", "BAL"}, {"week", "3"}, {"opponent_team", "KC"}, {"def_sacks", "1"},
                   {"passing_yards", "320"}, {"rushing_yards", "30"}}});
    const std::string players = statsFile({kMahomes});

    // Both orders run on the same season. The second pass re-imports week 3 over the first pass's
    // data, and the values must come out the same.
    for (const bool teamsFirst : {true, false}) {
        for (const std::string* text : teamsFirst ? std::vector{&teams, &players} : std::vector{&players, &teams})
            ASSERT_TRUE(import(*text).imported);
        const std::string order = teamsFirst ? "team file first" : "player file first";
        EXPECT_EQ(unit(kKC, Pro::kUnitQB)->value(12, 2), 320) << order;
        EXPECT_EQ(unit(kKC, Pro::kUnitDEF)->value(74, 2), 2) << order;
        EXPECT_EQ(unit(kKC, Pro::kUnitSPE)->value(61, 2), 40) << order;
        // The player's 22 points from kMahomes are unchanged by the team file in either order.
        EXPECT_EQ(named("Patrick Mahomes")->value(88, 2), 22) << order;

        // And as the files hold them.
        close();
        open();
        EXPECT_EQ(unit(kKC, Pro::kUnitQB)->value(12, 2), 320) << order;
        EXPECT_EQ(unit(kKC, Pro::kUnitDEF)->value(74, 2), 2) << order;
    }
}

} // namespace

namespace {

// --- Distances from the season's plays -------------------------------------------

// The public play-by-play layout's columns, in its order, with some the
// import does not read (the description holds commas).
const std::vector<std::string> kPlayHeader = {
    "play_id", "game_id", "home_team", "away_team", "season_type", "week", "posteam", "defteam", "desc",
    "play_type", "yards_gained", "kick_distance", "field_goal_result", "extra_point_result", "interception",
    "touchdown", "pass_touchdown", "rush_touchdown", "return_touchdown", "td_team", "td_player_id",
    "passer_player_id", "receiver_player_id", "rusher_player_id", "kicker_player_id", "return_yards", "season"};

// A play of week 3 of 2024, KC at home to BAL, "NA" where the public file
// has no value; `without` leaves columns out of the header.
std::string playsFile(const std::vector<Fields>& plays, const std::vector<std::string>& without = {})
{
    // Plays get ids 1, 2, 3 and so on in the order given. Later plays of the same player fill
    // later slots.
    std::vector<Fields> numbered = plays;
    for (std::size_t i = 0; i < numbered.size(); ++i)
        numbered[i]["play_id"] = std::to_string(i + 1);
    return csvText(kPlayHeader, without, numbered,
                   {{"game_id", "2024_03_BAL_KC"}, {"home_team", "KC"}, {"away_team", "BAL"},
                    {"season_type", "REG"}, {"week", "3"}, {"season", "2024"},
                    {"desc", "(12:08) 15-P.Mahomes pass, short right"}, {"yards_gained", "0"},
                    {"interception", "0"}, {"touchdown", "0"}, {"pass_touchdown", "0"}, {"rush_touchdown", "0"},
                    {"return_touchdown", "0"}},
                   [](const std::string&) { return "NA"; });
}

const std::string kMahomesId = "00-0033873";
const std::string kKelceId = "00-0030506";
const std::string kWorthyId = "00-0039894";
const std::string kTuckerId = "00-0029597";

Fields passTouchdown(const std::string& yards, const std::string& receiver)
{
    // `td_player_id` is the receiver while the passer is always the quarterback. The same play
    // gives the passer's and the receiver's TD its length.
    return {{"play_type", "pass"}, {"yards_gained", yards}, {"touchdown", "1"}, {"pass_touchdown", "1"},
            {"td_team", "KC"}, {"td_player_id", receiver}, {"passer_player_id", kMahomesId},
            {"receiver_player_id", receiver}};
}

// Week 3: Mahomes throws TDs of 35 and 8 yards to Kelce and runs one in
// from 12; Worthy returns a punt 71 yards; BAL's defense returns an
// interception 45 yards and falls on a fumble in the end zone (0 yards);
// Tucker kicks a 56-yard field goal. Besides: a
// playoff TD, a TD of 2023 and an ordinary play.
std::vector<Fields> weekThreePlays()
{
    // Eleven plays, nine of them regular 2024. The POST play and the 2023 play (its season and
    // `game_id` both changed) must be left out.
    Fields playoff = passTouchdown("60", kKelceId);
    playoff["week"] = "20";
    playoff["season_type"] = "POST";
    Fields lastYear = passTouchdown("70", kKelceId);
    lastYear["season"] = "2023";
    lastYear["game_id"] = "2023_03_BAL_KC";
    // Six regular-season TDs: passes of 35 and 8, a run of 12 given as "12.0", a 71-yard punt
    // return, a 45-yard interception return and a 0-yard fumble return. Of the two kicks, only the
    // made 56-yard field goal counts.
    return {passTouchdown("35", kKelceId),
            {{"play_type", "run"}, {"yards_gained", "4"}, {"rusher_player_id", kMahomesId}},
            passTouchdown("8", kKelceId),
            {{"play_type", "run"}, {"yards_gained", "12.0"}, {"touchdown", "1"}, {"rush_touchdown", "1"},
             {"td_team", "KC"}, {"td_player_id", kMahomesId}, {"rusher_player_id", kMahomesId}},
            {{"play_type", "punt"}, {"posteam", "BAL"}, {"touchdown", "1"}, {"return_touchdown", "1"},
             {"td_team", "KC"}, {"td_player_id", kWorthyId}, {"return_yards", "71"}},
            {{"play_type", "pass"}, {"interception", "1"}, {"touchdown", "1"}, {"return_touchdown", "1"},
             {"td_team", "BAL"}, {"td_player_id", "00-0036888"}, {"passer_player_id", kMahomesId},
             {"return_yards", "45"}},
            {{"play_type", "run"}, {"touchdown", "1"}, {"return_touchdown", "1"}, {"td_team", "BAL"},
             {"td_player_id", "00-0036889"}, {"rusher_player_id", kMahomesId}, {"return_yards", "0"}},
            {{"play_type", "field_goal"}, {"kick_distance", "56"}, {"field_goal_result", "made"},
             {"kicker_player_id", kTuckerId}},
            {{"play_type", "field_goal"}, {"kick_distance", "58"}, {"field_goal_result", "missed"},
             {"kicker_player_id", kTuckerId}},
            playoff,
            lastYear};
}

class PlaysTest : public StatsImportTest {
protected:
    PlayDistances plays;

    void readWeekThree()
    {
        writeText("plays.csv", playsFile(weekThreePlays()));
        // Reading must succeed without messages, since the file has every column the import reads.
        const PlaysReadResult read = readPlays("plays.csv", registry().pro(), plays);
        ASSERT_TRUE(read.read) << (read.messages.empty() ? "" : read.messages.front());
        EXPECT_EQ(read.messages, std::vector<std::string>{});
    }
    // Eight slots from `firstCode`, read at week index 2 (week 3) unless another week is given.
    std::vector<int> slots(const Player* player, int firstCode, int week = 2)
    {
        std::vector<int> distances;
        for (int code = firstCode; code < firstCode + 8; ++code)
            distances.push_back(player->value(code, week));
        return distances;
    }
    // The stats rows for week 3: 3 passing and 1 rushing TD, 2 receiving TDs, one special-teams
    // TD, and a kicker with only the 50-59 bucket and an "NA" list.
    std::string weekThreePlayers()
    {
        Fields mahomes = kMahomes; // 3 passing TDs, 1 rushing TD
        return statsFile({mahomes,
                          {{"player_id", kKelceId}, {"player_display_name", "Travis Kelce"}, {"position", "TE"},
                           {"team", "KC"}, {"week", "3"}, {"receiving_tds", "2"}},
                          {{"player_id", kWorthyId}, {"player_display_name", "Xavier Worthy"}, {"position", "WR"},
                           {"team", "KC"}, {"week", "3"}, {"special_teams_tds", "1"}, {"punt_return_yards", "71"}},
                          {{"player_id", kTuckerId}, {"player_display_name", "Justin Tucker"}, {"position", "K"},
                           {"team", "BAL"}, {"week", "3"}, {"fg_made_list", "NA"}, {"fg_made_50_59", "1"}}});
    }
};

TEST_F(PlaysTest, EveryTouchdownAndFieldGoalTakesItsLengthFromThePlays)
{
    readWeekThree();
    // The summary counts the nine regular 2024 plays, the six touchdowns and one made field goal.
    // The miss and the two other plays are left out.
    EXPECT_EQ(playsSummary("plays.csv", 2024, plays),
              "plays.csv: 9 plays of the 2024 season, 6 touchdowns and 1 field goal");
    const StatsImportResult r = import(weekThreePlayers(), 0, &plays);
    ASSERT_TRUE(r.imported) << (r.messages.empty() ? "" : r.messages.front());
    // The file counts three passing TDs; the plays measure two. The third is
    // stored at the set distance.
    EXPECT_EQ(r.touchdownsWithoutDistance, 1);
    EXPECT_EQ(slots(named("Patrick Mahomes"), 13), (std::vector<int>{35, 8, 10, 0, 0, 0, 0, 0}));
    EXPECT_EQ(slots(named("Patrick Mahomes"), 26), (std::vector<int>{12, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(slots(named("Travis Kelce"), 39), (std::vector<int>{35, 8, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(slots(named("Xavier Worthy"), 62), (std::vector<int>{71, 0, 0, 0, 0, 0, 0, 0}));
    // No list: the bucket would say 55; the plays say 56.
    EXPECT_EQ(slots(named("Justin Tucker"), 51), (std::vector<int>{56, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(unit(kKC, Pro::kUnitTE)->value(39, 2), 35);

    // The team weeks: KC's special teams scored the punt return, BAL's
    // defense the interception.
    writeText("games.csv", "season,game_type,week,gameday,away_team,home_team,away_score,home_score\n"
                           "2024,REG,3,2024-09-22,BAL,KC,20,27\n");
    ASSERT_TRUE(importSchedule(registry(), "games.csv").imported);
    const StatsImportResult teams =
        import(teamFile({{{"team", "KC"}, {"week", "3"}, {"opponent_team", "BAL"}, {"def_sacks", "2"},
                          {"special_teams_tds", "1"}, {"passing_yards", "300"}, {"rushing_yards", "100"},
                          {"punt_return_yards", "71"}},
                         {{"team", "BAL"}, {"week", "3"}, {"opponent_team", "KC"}, {"def_sacks", "1"},
                          {"def_interceptions", "1"}, {"fumble_recovery_opp", "1"}, {"def_tds", "2"},
                          {"passing_yards", "320"}, {"rushing_yards", "30"}}}),
               0, &plays);
    ASSERT_TRUE(teams.imported) << (teams.messages.empty() ? "" : teams.messages.front());
    EXPECT_EQ(teams.touchdownsWithoutDistance, 0);
    // KC's special teams take the punt return's 71 yards from the plays. This matches its single
    // `special_teams_tds`.
    EXPECT_EQ(unit(kKC, Pro::kUnitSPE)->value(62, 2), 71);
    // The recovery in the end zone is kept as a 1-yard TD: an empty slot is 0.
    EXPECT_EQ(slots(unit(kBAL, Pro::kUnitDEF), 78), (std::vector<int>{45, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(unit(kKC, Pro::kUnitDEF)->value(78, 2), 0);
}

TEST_F(PlaysTest, WithoutThePlaysTouchdownsAreStoredAtTheSeasonsSetDistance)
{
    std::string failure;
    ImportSettings settings;
    // `load` succeeds even without a settings file and gives the default distance of 10.
    ASSERT_EQ(importsettings::load(2024, settings, failure), 0);
    EXPECT_EQ(settings.touchdownDistance, 10) << "the default, without the file";

    ASSERT_EQ(importsettings::saveTouchdownDistance(2024, 25, failure), 0) << failure;
    // With the distance set to 25 and no plays, every touchdown slot reads 25. The kicker still
    // gets the bucket's 55.
    const StatsImportResult r = import(weekThreePlayers());
    ASSERT_TRUE(r.imported);
    EXPECT_EQ(slots(named("Patrick Mahomes"), 13), (std::vector<int>{25, 25, 25, 0, 0, 0, 0, 0}));
    EXPECT_EQ(slots(named("Justin Tucker"), 51), (std::vector<int>{55, 0, 0, 0, 0, 0, 0, 0}));
    // Seven touchdowns lack a length: 3 passing, 1 rushing, 2 receiving and 1 special-teams.
    EXPECT_EQ(
        statsImportSummary("stats.csv", r),
        "stats.csv: 4 rows imported, 4 players added, 0 skipped, week 3\n"
        "7 touchdowns had no known distance and were stored at 25 yards\n"
        "Defense units not scored: the season's NFL schedule is not imported (import it to score them)");

    // Out of range: refused, and the setting stays.
    const std::vector<std::uint8_t> stored = readFileBytes("IMPORT_24.DB");
    // Distances must be 1 to 99. `saveTouchdownDistance` returns 1 for 0, 100 and -5, and leaves
    // the settings file's bytes alone.
    for (const int yards : {0, 100, -5}) {
        EXPECT_EQ(importsettings::saveTouchdownDistance(2024, yards, failure), 1);
        EXPECT_EQ(failure, "A touchdown distance is from 1 to 99 yards: nothing was changed.");
        EXPECT_EQ(readFileBytes("IMPORT_24.DB"), stored);
    }
    // A season's settings are its own.
    ASSERT_EQ(importsettings::load(2023, settings, failure), 0);
    EXPECT_EQ(settings.touchdownDistance, 10);
}

TEST_F(PlaysTest, AFileOfPlaysThatCannotBeUsedIsRefused)
{
    Fields playoff = passTouchdown("35", kKelceId);
    playoff["season_type"] = "POST";
    Fields lastYear = passTouchdown("35", kKelceId);
    lastYear["season"] = "2023";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {playsFile(weekThreePlays(), {"kick_distance", "td_player_id"}),
         "plays.csv has no columns \"td_player_id\", \"kick_distance\": nothing was imported."},
        {playsFile({lastYear}),
         "plays.csv holds no plays of the 2024 season (its rows are of 2023): nothing was imported."},
        {playsFile({playoff}), "plays.csv holds no regular-season plays of the 2024 season: nothing was imported."},
    };
    for (const auto& c : cases) {
        writeText("plays.csv", c.text);
        PlayDistances read;
        const PlaysReadResult r = readPlays("plays.csv", registry().pro(), read);
        EXPECT_FALSE(r.read);
        EXPECT_EQ(r.messages, std::vector<std::string>{c.message});
    }
    // Without the optional columns the season comes from game_id, and what
    // cannot be measured is said.
    writeText("plays.csv", playsFile(weekThreePlays(), {"season", "return_yards"}));
    PlayDistances read;
    const PlaysReadResult r = readPlays("plays.csv", registry().pro(), read);
    ASSERT_TRUE(r.read);
    EXPECT_EQ(read.plays, 9);
    EXPECT_EQ(r.messages, std::vector<std::string>{
                              "plays.csv has no column \"return_yards\": return touchdowns keep the set distance."});
    // `find` takes a 0-based week, a kind and a player id. The passing TD is found, but the return
    // TD is absent with `return_yards` gone.
    EXPECT_NE(read.find(2, PlayDistances::kPassing, kMahomesId), nullptr);
    EXPECT_EQ(read.find(2, PlayDistances::kReturn, kWorthyId), nullptr);

    // `looksLikePlays` checks the file's layout: the plays file passes, while a stats file and a
    // file that does not exist do not.
    EXPECT_TRUE(looksLikePlays("plays.csv"));
    writeText("stats.csv", statsFile({kMahomes}));
    EXPECT_FALSE(looksLikePlays("stats.csv"));
    EXPECT_FALSE(looksLikePlays("none.csv"));
}

} // namespace
