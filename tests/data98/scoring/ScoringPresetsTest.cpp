#include "EntityFixture.h"

#include "league/Player.h"
#include "league/Team.h"
#include "scoring/ScoringPresets.h"

#include <string>
#include <vector>

namespace {

constexpr int kYear = 1998;
constexpr int kPlayerSize = 1314;

enum Id { kQbId = 1, kRbId = 2, kWrId = 3, kDefId = 10055 };

// One week (week 1) of a quarterback, a running back, a receiver and a
// defense unit, all four active on one franchise's roster.
class ScoringPresetsTest : public EntityTest {
protected:
    void SetUp() override
    {
        EntityTest::SetUp();
        if (HasFatalFailure())
            return;
        writeFileBytes("PLYR_98.DB", recordFileImage(kYear, kPlayerSize, {}, 0));
        ASSERT_EQ(m_cache->loadPlayers(kYear), 0);
        // 30 passes, 20 completions, 1 interception, 287 yards, TDs of 12 and
        // 48 yards, a conversion; 4 runs for 19 yards and a 3-yard TD.
        addPlayer(
            kQbId, Pro::kQB,
            {{9, 30}, {10, 20}, {11, 1}, {12, 287}, {13, 12}, {14, 48}, {23, 1}, {24, 4}, {25, 19}, {26, 3}});
        // 18 runs for 96 yards, TDs of 1 and 24 yards, a conversion; 3 catches
        // for 29 yards.
        addPlayer(kRbId, Pro::kRB, {{24, 18}, {25, 96}, {26, 1}, {27, 24}, {36, 1}, {37, 3}, {38, 29}});
        // 7 catches for 110 yards and a 65-yard TD; 1 run of 9 yards and a
        // 4-yard rushing TD; 45 return yards and a 90-yard return TD.
        addPlayer(kWrId, Pro::kWR,
                  {{37, 7}, {38, 110}, {39, 65}, {24, 1}, {25, 9}, {26, 4}, {61, 45}, {62, 90}});
        // 2 interceptions, 1 fumble recovered, 4 sacks, 1 safety, 310 yards
        // and 17 points allowed, a 35-yard TD.
        addPlayer(kDefId, Pro::kUnitDEF, {{72, 2}, {73, 1}, {74, 4}, {75, 1}, {76, 310}, {77, 17}, {78, 35}});
        playWeeks(1);
        m_team = makeTrackedRecord<Team>(GM_HERE, *m_teamFile);
        m_team->clear();
        m_team->setRoster(0, rosterOf({{kQbId, 1}, {kRbId, 1}, {kWrId, 1}, {kDefId, 1}}));
    }
    void TearDown() override
    {
        m_team.reset();
        EntityTest::TearDown();
    }

    void addPlayer(int id, int position, std::initializer_list<std::pair<int, int>> week1)
    {
        Tracked<Player> player = makeTrackedRecord<Player>(GM_HERE, *m_playerFile);
        player->clear();
        player->setValue(1, id, 0);
        player->setValue(4, position, 0);
        for (const auto& [code, value] : week1)
            ASSERT_EQ(player->setValue(code, value, 0), 0) << id << " " << code;
        ASSERT_EQ(m_cache->addPlayer(player), 0);
    }
    int weekTotal(int id) const
    {
        const auto it = m_cache->playerIndex(1)->find(id);
        return it == m_cache->playerIndex(1)->end() ? -9999 : it->second->value(88, 0);
    }

    Tracked<Team> m_team;
};

TEST_F(ScoringPresetsTest, EachPresetScoresTheHandScoredWeek)
{
    // Left over from a league's own system; a preset replaces all of it.
    m_scoring->setSetting(5004, 1);   // 30 more for the passes thrown
    m_scoring->setSetting(5017, 1);   // a point per run
    m_scoring->setSetting(5010, 100); // 7 for 100 receiving yards
    m_scoring->setSetting(5011, 7);
    std::vector<int> allowed(750, 3);
    m_scoring->setRangeTable(5049, allowed.data(), 750);

    const struct {
        const char* preset;
        int qb, rb, wr, def;
    } cases[] = {
        // QB: passing 4 + 4 (TDs of 12 and 48 at 4 each) + 11 (287 yards: 11
        // whole 25s) - 2 (interception) + 2 (conversion) = 19; rushing 1 (19
        // yards) + 6 (TD) = 7.
        // RB: rushing 9 (96 yards) + 6 + 6 + 2 (conversion) = 23; receiving 2
        // (29 yards).
        // WR: receiving 11 (110 yards) + 6 = 17; rushing 0 (9 yards) + 6 (a
        // receiver's rushing TD scores like anyone's); return TD 6.
        // DEF: 2 x 2 interceptions + 2 fumble + 4 x 1 sacks + 2 safety + 1 (17
        // allowed) + 6 TD; nothing for yards allowed.
        {"standard", 19 + 7, 23 + 2, 17 + 6 + 6, 4 + 2 + 4 + 2 + 1 + 6},
        // Standard and a point per catch: RB 3, WR 7.
        {"ppr", 26, 25 + 3, 29 + 7, 19},
        // From PPR back to Standard: the catches score nothing again.
        {"Standard", 26, 25, 29, 19},
        // The 1998 default, by length and without yards or catches.
        // QB: passing 4 (12 yards) + 8 (48) - 1 + 2 = 13; rushing 7 (3 yards).
        // RB: rushing 5 (1 yard) + 12 (24 yards) + 2 = 19.
        // WR: receiving 15 (65 yards); a receiver's rushing TD 5; return TD 6.
        // DEF: 2 + 1 + 4 + 2 (safety) + 6; nothing for 17 points allowed.
        {"default", 13 + 7, 19, 15 + 5 + 6, 2 + 1 + 4 + 2 + 6},
        {"PPR", 26, 28, 36, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preset);
        ASSERT_EQ(ScoringPresets::apply(*m_scoring, c.preset), 0);
        EXPECT_EQ(weekTotal(kQbId), c.qb) << "QB";
        EXPECT_EQ(weekTotal(kRbId), c.rb) << "RB";
        EXPECT_EQ(weekTotal(kWrId), c.wr) << "WR";
        EXPECT_EQ(weekTotal(kDefId), c.def) << "DEF";
        EXPECT_EQ(m_team->weekPoints(2025, 0), c.qb + c.rb + c.wr + c.def) << "franchise";
    }
}

TEST_F(ScoringPresetsTest, StandardTablesScoreWholeStepsTiersAndDistances)
{
    ASSERT_EQ(ScoringPresets::apply(*m_scoring, "standard"), 0);
    const struct {
        const char* what;
        int rule, value, position, points;
    } cases[] = {
        {"no passing yards", 12, 0, Pro::kQB, 0},
        {"24 passing yards", 12, 24, Pro::kQB, 0},
        {"25 passing yards", 12, 25, Pro::kQB, 1},
        {"749 passing yards", 12, 749, Pro::kQB, 29},
        {"9 rushing yards", 25, 9, Pro::kRB, 0},
        {"10 rushing yards", 25, 10, Pro::kRB, 1},
        {"lost rushing yards", 25, -6, Pro::kRB, 0},
        {"19 receiving yards", 38, 19, Pro::kWR, 1},
        {"20 receiving yards", 38, 20, Pro::kWR, 2},
        {"empty field-goal slot", 59, 0, Pro::kPK, 0},
        {"39-yard field goal", 59, 39, Pro::kPK, 3},
        {"40-yard field goal", 59, 40, Pro::kPK, 4},
        {"49-yard field goal", 59, 49, Pro::kPK, 4},
        {"50-yard field goal", 59, 50, Pro::kPK, 5},
        {"extra point", 50, 1, Pro::kPK, 1},
        {"shutout", 77, 0, Pro::kUnitDEF, 10},
        {"1 allowed", 77, 1, Pro::kUnitDEF, 7},
        {"6 allowed", 77, 6, Pro::kUnitDEF, 7},
        {"7 allowed", 77, 7, Pro::kUnitDEF, 4},
        {"13 allowed", 77, 13, Pro::kUnitDEF, 4},
        {"14 allowed", 77, 14, Pro::kUnitDEF, 1},
        {"20 allowed", 77, 20, Pro::kUnitDEF, 1},
        {"21 allowed", 77, 21, Pro::kUnitDEF, 0},
        {"27 allowed", 77, 27, Pro::kUnitDEF, 0},
        {"28 allowed", 77, 28, Pro::kUnitDEF, -1},
        {"34 allowed", 77, 34, Pro::kUnitDEF, -1},
        {"35 allowed", 77, 35, Pro::kUnitDEF, -4},
        {"100 allowed", 77, 100, Pro::kUnitDEF, -4},
        {"empty passing-TD slot", 21, 0, Pro::kQB, 0},
        {"a running back's passing TD", 21, 30, Pro::kRB, 4},
        {"a quarterback's receiving TD", 47, 5, Pro::kQB, 6},
        {"special-teams unit's return TD", 70, 99, Pro::kUnitSPE, 6},
        {"return yards", 61, 120, Pro::kUnitSPE, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_scoring->statPoints(c.rule, c.value, c.position), c.points) << c.what;
}

// The wizard shows each table by its mode: fixed points per TD, custom ranges
// (yards by whole steps, field goals, points allowed), or not scored.
TEST_F(ScoringPresetsTest, TablesCarryTheModeTheWizardShowsThemBy)
{
    const struct {
        int code;
        int standard;
        int byDefault;
    } modes[] = {
        {5000, 1, 3}, {5002, 3, 0}, {5013, 1, 3}, {5015, 3, 0}, {5024, 1, 3}, {5026, 3, 0},
        {5035, 3, 3}, {5040, 1, 1}, {5042, 0, 0}, {5048, 0, 0}, {5050, 3, 0}, {5052, 1, 1},
    };
    ASSERT_EQ(ScoringPresets::apply(*m_scoring, "ppr"), 0);
    for (const auto& m : modes)
        EXPECT_EQ(m_scoring->setting(m.code), m.standard) << m.code;
    ASSERT_EQ(ScoringPresets::apply(*m_scoring, "default"), 0);
    for (const auto& m : modes)
        EXPECT_EQ(m_scoring->setting(m.code), m.byDefault) << m.code;
}

TEST_F(ScoringPresetsTest, UnknownNamesChangeNothing)
{
    ASSERT_EQ(ScoringPresets::apply(*m_scoring, "ppr"), 0);
    for (const char* name : {"half-ppr", "", "standard ", "pp"}) {
        EXPECT_EQ(ScoringPresets::find(name), nullptr) << name;
        EXPECT_EQ(ScoringPresets::apply(*m_scoring, name), 1) << name;
    }
    EXPECT_EQ(m_scoring->setting(5028), 1);
    EXPECT_EQ(weekTotal(kWrId), 36);
}

} // namespace
