// The player-weeks the commissioner typed in by hand: recorded by manual
// entry, kept as typed by an import of the public weekly files (the unit
// fed from them too) unless it is told to replace them, named by the import
// and by the merge of a weekly statistics file, which replaces them.

#include "NflSeasonFixture.h"
#include "NflWeeklyFiles.h"
#include "TestSupport.h"

#include "league/HandEntryFile.h"
#include "league/MapFactory.h"
#include "league/Player.h"
#include "league/Pro.h"
#include "publicdata/NflImport.h"
#include "publicdata/NflStatsImport.h"
#include "records/Singleton.h"
#include "rules/StatsEntry.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace nflweekly;

namespace {

// These team numbers are passed to Pro::unitId to find each team's unit players.
constexpr int kKC = 11;
constexpr int kLA = 13;

// Writes the text as raw bytes; it is used for the CSV inputs and to put a non-record file in
// place of HAND_24.DB.
void writeText(const std::string& path, const std::string& text)
{
    writeFileBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// The Nacua and Mahomes rows leave the week to weeklyFile, and the tests read those figures at
// week index 0; Kupp's row sets week 2.
const Fields kNacua = {{"player_id", "00-0039075"}, {"player_display_name", "Puka Nacua"},
                       {"position", "WR"},          {"team", "LA"},
                       {"receptions", "5"},         {"receiving_yards", "60"}};
const Fields kMahomes = {{"player_id", "00-0033873"}, {"player_display_name", "Patrick Mahomes"},
                         {"position", "QB"},          {"team", "KC"},
                         {"attempts", "30"},          {"passing_yards", "250"}};
// Kupp's file has only week 2.
const Fields kKupp = {{"player_id", "00-0033908"},
                      {"player_display_name", "Cooper Kupp"},
                      {"position", "WR"},
                      {"team", "LA"},
                      {"week", "2"},
                      {"receiving_yards", "30"}};

// Fails the test with the loader's message unless load returns 0; a season without the file gives
// an empty set, as the first test shows.
HandEntries handEntries()
{
    HandEntries entries;
    std::string failure;
    EXPECT_EQ(handentries::load(2024, entries, failure), 0) << failure;
    return entries;
}

class HandEntriesTest : public NflSeasonTest {
protected:
    // Looks the name up in the cache's name map and returns nullptr when no player has that exact
    // name.
    Player* named(const std::string& name)
    {
        const PlyrStrMap& byName = *registry().cache().playersByName();
        const auto found = byName.find(name);
        return found == byName.end() ? nullptr : found->second;
    }
    // Finds the player holding one team's totals for a position in player index 1, keyed by
    // Pro::unitId; there is no check, so the unit must exist.
    const Player& unit(int team, int position)
    {
        return *registry().cache().playerIndex(1)->find(Pro::unitId(team, position))->second;
    }
    // Writes the CSV and imports it with replaceHand passed through; a failed import fails the
    // test and shows the first message.
    StatsImportResult import(const std::string& text, bool replaceHand = false)
    {
        writeText("stats.csv", text);
        StatsImportResult result = importStatistics(registry(), "stats.csv", 0, {}, nullptr, replaceHand);
        EXPECT_TRUE(result.imported) << (result.messages.empty() ? "" : result.messages.front());
        return result;
    }
    // Stores typed figures through StatsEntry as pairs of field code and text, the same path
    // manual entry takes.
    void type(const std::string& name, int week, const std::vector<StatsEntry::FieldText>& fields)
    {
        const Player* player = named(name);
        ASSERT_NE(player, nullptr) << name;
        const RuleResult stored = StatsEntry(registry()).store(player->id(), week, fields);
        ASSERT_TRUE(stored.ok()) << stored.message;
    }
    // Returns the summary from the start of the line that mentions hand entries to the end of the
    // summary, or an empty string when no line mentions them.
    std::string handLine(const StatsImportResult& result)
    {
        const std::string summary = statsImportSummary("stats.csv", result);
        const std::size_t at = summary.find("entered by hand");
        return at == std::string::npos ? std::string() : summary.substr(summary.rfind('\n', at) + 1);
    }
};

} // namespace

TEST_F(HandEntriesTest, TheFileHoldsEachPlayersWeeksAndASeasonWithoutItHasNone)
{
    EXPECT_TRUE(handEntries().empty());
    std::string failure;
    // Player 10005 gets week indexes 0 and 19, and (7, 3) is added twice. The repeat adds nothing,
    // and load returns the entries ordered by player, then week.
    ASSERT_EQ(handentries::add(2024, 10005, 0, failure), 0);
    ASSERT_EQ(handentries::add(2024, 10005, 19, failure), 0);
    ASSERT_EQ(handentries::add(2024, 7, 3, failure), 0);
    ASSERT_EQ(handentries::add(2024, 7, 3, failure), 0);
    EXPECT_EQ(handEntries(), (HandEntries{{7, 3}, {10005, 0}, {10005, 19}}));
    // One 8-byte record a player behind the record engine's header.
    const std::vector<std::uint8_t> bytes = readFileBytes("HAND_24.DB");
    ASSERT_GE(bytes.size(), 16u);
    // Takes the last 16 bytes of the file and compares them exactly with the expected record
    // bytes.
    const std::vector<std::uint8_t> last(bytes.end() - 16, bytes.end());
    EXPECT_EQ(last, (std::vector<std::uint8_t>{7, 0, 0, 0, 8, 0, 0, 0, 0x15, 0x27, 0, 0, 1, 0, 8, 0}));

    // Replacing the entries with an empty set leaves the file with none.
    ASSERT_EQ(handentries::replace(2024, {}, failure), 0);
    EXPECT_TRUE(handEntries().empty());

    // A file of another layout is named and gives none.
    writeText("HAND_24.DB", "not a record file");
    HandEntries entries{{1, 1}};
    // load returns 1, clears the entries it was given and starts its failure text with the file
    // name.
    EXPECT_EQ(handentries::load(2024, entries, failure), 1);
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(failure.rfind("The statistics entered by hand cannot be read from HAND_24.DB (", 0), 0u)
        << failure;
}

TEST_F(HandEntriesTest, AHandCorrectionIsKeptByAReimportAndItsUnitCountsIt)
{
    const std::string file = weeklyFile(kPlayerWeekHeader, {kNacua, kMahomes, kKupp});
    import(file);
    // Field 88 of week 0 as the file alone leaves it, compared after typing and after the
    // replacing import.
    const int filePoints = named("Puka Nacua")->value(88, 0);

    // A 35-yard touchdown catch typed for week 1, and a week 1 for Kupp,
    // whom the file has in week 2 only. A bonus, and a figure typed as it
    // was, make no hand entry.
    type("Puka Nacua", 0, {{39, "35"}, {37, "6"}});
    type("Cooper Kupp", 0, {{38, "40"}});
    type("Patrick Mahomes", 0, {{StatsEntry::kBonusCode, "3"}, {12, "250"}});
    const int typedPoints = named("Puka Nacua")->value(88, 0);
    EXPECT_GT(typedPoints, filePoints);
    const HandEntries typed = {{named("Puka Nacua")->id(), 0}, {named("Cooper Kupp")->id(), 0}};
    EXPECT_EQ(handEntries(), typed);

    const StatsImportResult again = import(file);
    // Only Nacua is named: Kupp's typed week is kept too, but the file has no week 1 row for him,
    // so nothing conflicted.
    EXPECT_EQ(handLine(again), "1 player-week entered by hand was kept: Puka Nacua week 1");
    // All three rows count as imported even though one player-week was left as typed.
    EXPECT_EQ(again.rowsImported, 3);
    const Player& nacua = *named("Puka Nacua");
    EXPECT_EQ(nacua.value(39, 0), 35);
    EXPECT_EQ(nacua.value(37, 0), 6);
    EXPECT_EQ(nacua.value(88, 0), typedPoints);
    EXPECT_EQ(named("Cooper Kupp")->value(38, 0), 40);
    EXPECT_EQ(named("Patrick Mahomes")->value(StatsEntry::kBonusCode, 0), 3);
    // The Rams' receivers: Nacua's typed week and Kupp's, which the file
    // does not give.
    const Player& receivers = unit(kLA, Pro::kUnitWR);
    EXPECT_EQ(receivers.value(39, 0), 35);
    EXPECT_EQ(receivers.value(37, 0), 6);
    // The unit sums Nacua's 60 from the file and Kupp's typed 40 in field 38.
    EXPECT_EQ(receivers.value(38, 0), 60 + 40);
    EXPECT_EQ(unit(kKC, Pro::kUnitQB).value(12, 0), 250);
    EXPECT_EQ(handEntries(), typed);

    // The file's figures when asked for: the week is no longer by hand, and
    // Kupp's week 1, which the file does not give, stays his.
    const StatsImportResult replaced = import(file, true);
    EXPECT_EQ(handLine(replaced),
              "1 player-week entered by hand was replaced by the file's figures: Puka Nacua week 1");
    EXPECT_EQ(named("Puka Nacua")->value(39, 0), 0);
    EXPECT_EQ(named("Puka Nacua")->value(88, 0), filePoints);
    EXPECT_EQ(unit(kLA, Pro::kUnitWR).value(39, 0), 0);
    EXPECT_EQ(unit(kLA, Pro::kUnitWR).value(38, 0), 60 + 40);
    // Only Kupp's entry remains because the file replaced nothing for him, so a further import
    // names no hand entry.
    EXPECT_EQ(handEntries(), (HandEntries{{named("Cooper Kupp")->id(), 0}}));
    EXPECT_EQ(handLine(import(file)), "");
}

TEST_F(HandEntriesTest, TheLineNamesOnlyTheWeeksTheFileWouldHaveChanged)
{
    Fields mahomesWeek2 = kMahomes;
    mahomesWeek2["week"] = "2";
    const std::string file = weeklyFile(kPlayerWeekHeader, {kNacua, kMahomes, mahomesWeek2});
    import(file);
    type("Patrick Mahomes", 1, {{12, "300"}});
    type("Patrick Mahomes", 0, {{12, "301"}});
    type("Puka Nacua", 0, {{38, "61"}});
    // Typing the file's own 60 back makes Nacua's week match the file, so the next import does not
    // name it as kept.
    type("Puka Nacua", 0, {{38, "60"}}); // back to the file's figure
    EXPECT_EQ(handLine(import(file)),
              "2 player-weeks entered by hand were kept: Patrick Mahomes week 1, Patrick Mahomes week 2");
    // Nacua's week is still recorded as entered by hand, making three entries, and the replacing
    // import names all three.
    EXPECT_EQ(handEntries().size(), 3u);
    EXPECT_EQ(handLine(import(file, true)),
              "3 player-weeks entered by hand were replaced by the file's figures: "
              "Patrick Mahomes week 1, Puka Nacua week 1, Patrick Mahomes week 2");
    // Mahomes' field 12 at week index 1 is back to the file's 250.
    EXPECT_EQ(named("Patrick Mahomes")->value(12, 1), 250);
    EXPECT_TRUE(handEntries().empty());
}

TEST_F(HandEntriesTest, ATeamWeekTypedForADefenseIsKept)
{
    // One regular-season game, LA at KC in week 1, is imported before the team-week file.
    writeText("games.csv", "season,game_type,week,gameday,away_team,home_team,away_score,home_score\n"
                           "2024,REG,1,2024-09-05,LA,KC,20,27\n");
    ASSERT_TRUE(importSchedule(registry(), "games.csv").imported);
    const std::string file =
        weeklyFile(kTeamWeekHeader, {{{"team", "KC"}, {"opponent_team", "LA"}, {"def_sacks", "2.0"}},
                                     {{"team", "LA"}, {"opponent_team", "KC"}, {"def_sacks", "1.0"}}});
    import(file);
    const std::string defense = unit(kKC, Pro::kUnitDEF).name();
    // Field 74 is typed for the KC defense unit itself, so the hand entry is named by the unit's
    // name.
    type(defense, 0, {{74, "5"}});
    const StatsImportResult again = import(file);
    EXPECT_EQ(handLine(again), "1 player-week entered by hand was kept: " + defense + " week 1");
    EXPECT_EQ(unit(kKC, Pro::kUnitDEF).value(74, 0), 5);
    // LA's defense unit still shows the file's 1 in field 74.
    EXPECT_EQ(unit(kLA, Pro::kUnitDEF).value(74, 0), 1);
}

TEST_F(HandEntriesTest, AHandEntryThatCannotBeRecordedChangesNothing)
{
    import(weeklyFile(kPlayerWeekHeader, {kNacua}));
    // A directory at HAND_24.DB cannot be written as a file, so recording the hand entry fails.
    std::filesystem::create_directory("HAND_24.DB");
    const Player* nacua = named("Puka Nacua");
    const RuleResult stored = StatsEntry(registry()).store(nacua->id(), 0, {{39, "35"}});
    EXPECT_FALSE(stored.ok());
    EXPECT_NE(stored.message.find("HAND_24.DB"), std::string::npos) << stored.message;
    EXPECT_NE(stored.message.find("were not changed"), std::string::npos) << stored.message;
    // The typed figure was not applied either, and after close and open the stored value is still
    // 0.
    EXPECT_EQ(nacua->value(39, 0), 0);
    close();
    open();
    EXPECT_EQ(named("Puka Nacua")->value(39, 0), 0);

    // An import that cannot read them changes nothing either.
    writeText("stats.csv", weeklyFile(kPlayerWeekHeader, {kMahomes}));
    // The import uses its default arguments, without replacing. With the hand entries unreadable
    // it refuses outright, and KC's quarterback unit stays at 0.
    const StatsImportResult refused = importStatistics(registry(), "stats.csv");
    EXPECT_FALSE(refused.imported);
    ASSERT_FALSE(refused.messages.empty());
    EXPECT_NE(refused.messages.back().find("Nothing was imported."), std::string::npos)
        << refused.messages.back();
    EXPECT_EQ(unit(kKC, Pro::kUnitQB).value(12, 0), 0);
}
