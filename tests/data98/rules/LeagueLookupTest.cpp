// Looking up what a user typed: found records come back with their id, and a
// miss gets the one message both the command line and the dialogs show.

#include "LeagueFixture.h"

#include "league/Division.h"
#include "league/Player.h"
#include "league/Team.h"
#include "reports/Report.h"
#include "rules/LeagueLookup.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace league;

class LeagueLookupTest : public LeagueTest {
protected:
    void SetUp() override
    {
        LeagueTest::SetUp();
        if (HasFatalFailure())
            return;
        writePlayers(players());
        writeDivisions({{3, "NFC West", "NFCW"}, {5, "AFC East", "AFCE"}});
        writeTeams({{2, "Rams", 3}, {4, "Jets", 5}});
        openLeague();
    }
};

TEST_F(LeagueLookupTest, FindsEachKindOfRecord)
{
    const LeagueLookup lookup(registry());
    Team* team = nullptr;
    Division* division = nullptr;
    Player* player = nullptr;
    Report* report = nullptr;
    int nflTeam = -1;

    const RuleResult byName = lookup.franchiseNamed("Jets", team);
    ASSERT_TRUE(byName.ok()) << byName.message;
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->id(), 4);
    EXPECT_EQ(byName.id, 4);
    ASSERT_TRUE(lookup.franchiseWithId(2, team).ok());
    EXPECT_EQ(team->name(), "Rams");

    ASSERT_TRUE(lookup.divisionNamed("AFC East", division).ok());
    EXPECT_EQ(division->id(), 5);
    ASSERT_TRUE(lookup.divisionWithId(3, division).ok());
    EXPECT_EQ(division->text(3002), "NFC West");

    ASSERT_TRUE(lookup.playerWithId(kEmmitt, player).ok());
    EXPECT_EQ(player->name(), "Emmitt Smith");
    // A fresh league gets the stock definitions, numbered from 2.
    ASSERT_TRUE(lookup.reportWithId(2, report).ok());
    EXPECT_EQ(report->id(), 2);

    // Full name, abbreviation and code all name the team.
    for (const char* name : {"Dallas Cowboys", "Dal", "dalc"}) {
        nflTeam = -1;
        EXPECT_TRUE(lookup.nflTeamNamed(name, nflTeam).ok()) << name;
        EXPECT_EQ(nflTeam, kDallas) << name;
    }
}

TEST_F(LeagueLookupTest, AFranchiseIsFoundUnderItsPresentName)
{
    // Renamed in memory, not yet reloaded: the cache's name key still says
    // Rams.
    const LeagueLookup lookup(registry());
    Team* rams = nullptr;
    ASSERT_TRUE(lookup.franchiseNamed("Rams", rams).ok());
    rams->setText(2003, "Lions");

    Team* found = nullptr;
    EXPECT_TRUE(lookup.franchiseNamed("Lions", found).ok());
    EXPECT_EQ(found, rams);
    EXPECT_EQ(lookup.franchiseNamed("Rams", found).message, "No franchise named \"Rams\".");
}

TEST_F(LeagueLookupTest, AMissNamesWhatWasTypedAndHandsOutNothing)
{
    const LeagueLookup lookup(registry());
    // Each starts out holding a record, so a miss that left it alone shows.
    Team* team = nullptr;
    Division* division = nullptr;
    Player* player = nullptr;
    Report* report = nullptr;
    int nflTeam = -1;
    ASSERT_TRUE(lookup.franchiseNamed("Rams", team).ok());
    ASSERT_TRUE(lookup.divisionNamed("NFC West", division).ok());
    ASSERT_TRUE(lookup.playerWithId(kEmmitt, player).ok());
    ASSERT_TRUE(lookup.reportWithId(2, report).ok());
    ASSERT_TRUE(lookup.nflTeamNamed("Dal", nflTeam).ok());

    struct Case {
        std::function<RuleResult()> look;
        std::string message;
    };
    const std::vector<Case> cases = {
        // Names match exactly: case and the whole name count.
        {[&] { return lookup.franchiseNamed("jets", team); }, "No franchise named \"jets\"."},
        {[&] { return lookup.franchiseNamed("Jet", team); }, "No franchise named \"Jet\"."},
        {[&] { return lookup.franchiseNamed("", team); }, "No franchise named \"\"."},
        {[&] { return lookup.franchiseWithId(3, team); }, "No franchise with id 3."},
        {[&] { return lookup.divisionNamed("nfc west", division); }, "No division named \"nfc west\"."},
        // The abbreviation is not the long name.
        {[&] { return lookup.divisionNamed("NFCW", division); }, "No division named \"NFCW\"."},
        {[&] { return lookup.divisionWithId(4, division); }, "No division with id 4."},
        {[&] { return lookup.playerWithId(99, player); }, "No player with id 99."},
        {[&] { return lookup.reportWithId(999, report); }, "No report with id 999."},
        {[&] { return lookup.nflTeamNamed("dal", nflTeam); },
         "No NFL team named \"dal\" played in the 1998 season."},
        // Houston's team is in the table, but only up to 1996.
        {[&] { return lookup.nflTeamNamed("Hous", nflTeam); },
         "No NFL team named \"Hous\" played in the 1998 season."},
    };
    for (const Case& c : cases) {
        const RuleResult result = c.look();
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.code, 5) << c.message;
        EXPECT_EQ(result.severity, RuleResult::Severity::Notice) << c.message;
        EXPECT_EQ(result.id, 0) << c.message;
    }
    EXPECT_EQ(team, nullptr);
    EXPECT_EQ(division, nullptr);
    EXPECT_EQ(player, nullptr);
    EXPECT_EQ(report, nullptr);
    EXPECT_EQ(nflTeam, -1);
}

} // namespace
