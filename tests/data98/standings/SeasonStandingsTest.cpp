// The open season's league table: scores (the franchise bonus included) and
// games gathered from the league, the week view, playoff weeks left out and
// the season's settings applied.

#include "LeagueFixture.h"

#include "ReportFixture.h"

#include "league/Team.h"
#include "reports/ReportTree.h"
#include "league/TeamQuery.h"
#include "scoring/Schedule.h"
#include "standings/SeasonStandings.h"

#include <string>
#include <vector>

namespace {

// Team numbers under which SetUp finds each franchise for 2000, and the ids the schedule pairs in
// its games.
constexpr int kSharksId = 2, kJetsId = 3, kEaglesId = 4;
// As an opponent it gives the other team a bye that week: Eagles in week 1, Sharks in week 2.
constexpr int kBye = Schedule::kBye;

// One standings row reduced to its shown texts and totals, so a whole table compares with a single
// == that checks every field, and a vector of them checks the row order too.
struct Line {
    std::string name;
    std::string record;
    long long pointsFor;
    long long pointsAgainst;
    std::string allPlay;
    std::string median;
    std::string note;
    bool operator==(const Line&) const = default;
};

// googletest finds this overload by name, so a failed table comparison prints each row readably,
// with the note quoted so an empty one shows as ''.
void PrintTo(const Line& l, std::ostream* os)
{
    *os << l.name << " " << l.record << " " << l.pointsFor << "/" << l.pointsAgainst << " " << l.allPlay << " "
        << l.median << " '" << l.note << "'";
}

// Week 1: Sharks 10 beat Jets 7, Eagles (7) on a BYE; week 2: Jets and
// Eagles tie at 9, Sharks (5) on a BYE. A BYE is a victory by default.
class SeasonStandingsTest : public LeagueFolderTest {
protected:
    // The schedule's weeks are 0-based: week 0 here is the class comment's week 1.
    void SetUp() override
    {
        LeagueFolderTest::SetUp();
        // A fatal failure in the base setup ends this one before any league file is written.
        if (HasFatalFailure())
            return;
        league::writeLeague();
        league::ScheduleFile()
            .game(0, 0, kSharksId, kJetsId)
            .game(0, 1, kEaglesId, kBye)
            .game(1, 0, kJetsId, kEaglesId)
            .game(1, 1, kSharksId, kBye)
            .write();
        openLeague();
        // One row per team in ids order, one column per week: Sharks 10 then 5, Jets 7 then 9,
        // Eagles 7 then 9, the scores the class comment gives.
        const int bonus[3][2] = {{10, 5}, {7, 9}, {7, 9}};
        const int ids[3] = {kSharksId, kJetsId, kEaglesId};
        for (int f = 0; f < 3; ++f) {
            // A missing team stops SetUp here, since ASSERT returns from the enclosing function.
            Team* team = registry().teamQuery().findFirstByNumber(2000, ids[f]);
            ASSERT_NE(team, nullptr);
            for (int w = 0; w < 2; ++w) {
                league::setRoster(*team, w, {});
                team->setWeekNumber(2021, bonus[f][w], w);
            }
        }
    }

    // Builds the table for one 0-based week or for kWholeSeason and keeps its rows in the order
    // seasonTable ranked them, so expected vectors check places as well as values.
    std::vector<Line> lines(int week)
    {
        SeasonTable table;
        std::string failure;
        // EXPECT, not ASSERT, because this helper returns a value; a failed build still yields
        // whatever rows the table holds, next to the failure text.
        EXPECT_EQ(standings::seasonTable(registry(), week, table, failure), 0) << failure;
        std::vector<Line> out;
        for (const standings::Row& row : table.rows)
            out.push_back({standings::franchiseName(table, row), row.record.text(), row.pointsFor, row.pointsAgainst,
                           row.allPlay.text(), row.median.text(), row.note});
        return out;
    }

    // On failure the ASSERT ends only this helper; the calling test goes on.
    void store(const StandingsSettings& settings)
    {
        std::string failure;
        ASSERT_EQ(standingssettings::save(league::kYear, settings, failure), 0) << failure;
    }
};

TEST_F(SeasonStandingsTest, TheSeasonRanksByRecordWithAllPlayAndMedian)
{
    // Sharks win at home and by the week-2 bye, 10+5 for and 7 against; Eagles score 7 on the bye
    // plus 9; Jets 7+9 for, 10+9 against. All-play sets each score against both others each week:
    // Sharks' 10 beats 7 and 7, their 5 loses to 9 and 9, so 2-2-0. The median is 7, then 9:
    // Sharks above once and below once, the others level twice.
    EXPECT_EQ(lines(kWholeSeason), (std::vector<Line>{
                                        {"Sharks", "2-0-0", 15, 7, "2-2-0", "1-1-0", ""},
                                        {"Eagles", "1-0-1", 16, 9, "1-1-2", "0-0-2", ""},
                                        {"Jets", "0-1-1", 16, 19, "1-1-2", "0-0-2", ""},
                                    }));
}

TEST_F(SeasonStandingsTest, AWeekViewAndTheRegularSeasonStopWhereTheyShould)
{
    // Through week 1 Sharks and Eagles are both unbeaten; points for decide.
    const std::vector<Line> week1 = {
        {"Sharks", "1-0-0", 10, 7, "2-0-0", "1-0-0", "Tie-breaker: points for"},
        {"Eagles", "1-0-0", 7, 0, "0-1-1", "0-0-1", "Tie-breaker: points for"},
        {"Jets", "0-1-0", 7, 10, "0-1-1", "0-0-1", ""},
    };
    // Sharks 10/7 and Eagles 7 for on the bye with nothing against are both 1-0-0; 10 points for
    // outrank 7, and both tied rows carry the note.
    EXPECT_EQ(lines(0), week1);
    // Playoffs from week 2: the whole season is week 1.
    StandingsSettings settings;
    // Two teams, no byes, first playoff week 2, one-week rounds, as the playoff format test reads
    // these fields.
    settings.playoffs = {2, 0, false, 2, 1, false};
    store(settings);
    // Week 2 becomes playoffs, so the season table stops after week 1 and matches it row for row,
    // notes included.
    EXPECT_EQ(lines(kWholeSeason), week1);
}

TEST_F(SeasonStandingsTest, TheSeasonsSettingsDecide)
{
    // The median game counts; a BYE is no victory.
    StandingsSettings settings;
    settings.median = true;
    store(settings);
    // The median game lives in the season's settings; whether a bye is a victory is a registry
    // preference set on its own.
    registry().preferences().setNumber(Preferences::kByeIsVictory, 0);
    // Sharks: the week-1 win and week-1 median win, the week-2 median loss, and the bye counting
    // neither as a game nor for points, so 2-1-0 with 10 for. Eagles: ties in the week-1 median at
    // 7, the 9-9 game and the week-2 median, with 9/9. Jets add two median ties to 0-1-1.
    EXPECT_EQ(lines(kWholeSeason), (std::vector<Line>{
                                        {"Sharks", "2-1-0", 10, 7, "2-2-0", "1-1-0", ""},
                                        {"Eagles", "0-0-3", 9, 9, "1-1-2", "0-0-2", ""},
                                        {"Jets", "0-1-3", 16, 19, "1-1-2", "0-0-2", ""},
                                    }));
}

// The page lists the same places, in the Franchise Reports group after the
// file's own definitions, for a week and for the season.
TEST_F(SeasonStandingsTest, TheLeagueTablePageShowsThePlacesAndWhyTiesWentAsTheyDid)
{
    ReportTree tree(registry());
    tree.build();
    const ReportTree::Node* group = tree.groupNode(ReportTree::kFranchiseReports);
    ASSERT_NE(group, nullptr);
    ASSERT_FALSE(group->children.empty());
    // The league table is the group's last entry.
    EXPECT_EQ(group->children.back()->text, "Standings: League Table");

    // Third argument 0 gives the week-1 page, as the heading check shows; 16 in the season call
    // below gives the whole season.
    const ReportTree::Outcome week1 = tree.generateNode(group->children.back().get(), 0, 0);
    ASSERT_EQ(week1.result, 0) << week1.message;
    const std::string page = readFileText(week1.path);
    // Finding each name's cell and comparing offsets checks the order of places on the page.
    const std::size_t sharks = page.find("<TD VALIGN=\"top\">Sharks</TD>");
    const std::size_t eagles = page.find("<TD VALIGN=\"top\">Eagles</TD>");
    const std::size_t jets = page.find("<TD VALIGN=\"top\">Jets</TD>");
    ASSERT_NE(sharks, std::string::npos) << page;
    EXPECT_LT(sharks, eagles);
    EXPECT_LT(eagles, jets);
    EXPECT_NE(page.find("Week 1"), std::string::npos);
    // 1.000 is how percentText writes an unbeaten 1-0-0 record.
    EXPECT_NE(page.find("<TD VALIGN=\"top\">1.000</TD>"), std::string::npos);
    EXPECT_NE(page.find("<TD VALIGN=\"top\">Tie-breaker: points for</TD>"), std::string::npos);

    const ReportTree::Outcome season = tree.generateNode(group->children.back().get(), 0, 16);
    ASSERT_EQ(season.result, 0) << season.message;
    const std::string seasonPage = readFileText(season.path);
    // 2-0-0 is Sharks' season record from the first test.
    EXPECT_NE(seasonPage.find("<TD VALIGN=\"top\">2-0-0</TD>"), std::string::npos) << seasonPage;
    // Over the season no place needed a tie-breaker.
    EXPECT_EQ(seasonPage.find("Tie-breaker:"), std::string::npos);
}

// Two teams from week 2: Sharks (10 points for) and Eagles (7) are both
// unbeaten after week 1; Eagles win the final 9 to 5.
TEST_F(SeasonStandingsTest, TheBracketPageSeedsFromTheRegularSeasonAndNamesTheChampion)
{
    ReportTree tree(registry());
    tree.build();
    const ReportTree::Node* group = tree.groupNode(ReportTree::kSeasonOverview);
    ASSERT_NE(group, nullptr);
    ReportTree::Node* bracket = nullptr;
    // With no break, the last entry of that text is kept if there are several.
    for (const auto& child : group->children)
        if (child->text == "Playoff Bracket")
            bracket = child.get();
    ASSERT_NE(bracket, nullptr);

    // Default settings have no playoff teams, so the bracket page says so instead of failing.
    const ReportTree::Outcome none = tree.generateNode(bracket, 0, 16);
    ASSERT_EQ(none.result, 0) << none.message;
    EXPECT_NE(readFileText(none.path).find("The league plays no playoffs this season"), std::string::npos);

    StandingsSettings settings;
    // Seeds come from week 1, where Sharks' 10 points for put them ahead of Eagles' 7; the final
    // is week 2, Sharks 5 to Eagles 9.
    settings.playoffs = {2, 0, false, 2, 1, false};
    store(settings);
    // The tree built before the settings were stored now produces the bracket.
    const ReportTree::Outcome played = tree.generateNode(bracket, 0, 16);
    ASSERT_EQ(played.result, 0) << played.message;
    const std::string page = readFileText(played.path);
    // The row holds seed and name, score, the other seed and name, score, then the winner.
    EXPECT_NE(page.find("<TD VALIGN=\"top\">1 Sharks</TD><TD VALIGN=\"top\">5</TD><TD VALIGN=\"top\">2 "
                        "Eagles</TD><TD VALIGN=\"top\">9</TD><TD VALIGN=\"top\">2 Eagles</TD>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("Champion: 2 Eagles"), std::string::npos);
}

// Wins plus half the ties over games, in thousandths rounded half up, with no leading zero below
// 1: 0-1-1 is 0.5/2 = .250, 5-2-1 is 5.5/8 = .6875 giving .688, 2-1-0 is .6667 giving .667; no
// games gives .000.
TEST(PercentTextTest, ThousandthsRoundedHalfUp)
{
    using standings::Record;
    const std::pair<Record, const char*> cases[] = {
        {{0, 0, 0}, ".000"}, {{3, 1, 0}, ".750"}, {{1, 0, 0}, "1.000"}, {{2, 1, 0}, ".667"},
        {{1, 2, 0}, ".333"}, {{0, 1, 1}, ".250"}, {{5, 2, 1}, ".688"},
    };
    for (const auto& [record, text] : cases)
        EXPECT_EQ(standings::percentText(record), text) << record.text();
}

} // namespace
