/*
 * Tests RosterRules on a small league: what a franchise is offered to draft from an NFL team or
 * another franchise, how position limits and the multi-draft preference narrow that, why a draft,
 * drop or activation is refused, and how a change to one week reaches later weeks. Every helper
 * and test builds a fresh RosterRules over the shared registry. Preferences are changed through
 * that same registry, so a limit set just before a call governs it. Results are checked in memory
 * and in the team file's bytes, and a refused or failed call must leave both as they were.
 */
#include "LeagueFixture.h"

#include "records/DBFile.h"
#include "league/Player.h"
#include "league/Preferences.h"
#include "rules/RosterRules.h"
#include "league/Team.h"
#include "league/TeamFile.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using namespace league;

namespace {

// The helpers are static and build a new RosterRules on each call, so each call reads the
// preferences as they stand at that moment.
class RosterRulesTest : public SmallLeagueTest {
protected:
    static Preferences& prefs() { return registry().preferences(); }

    static void setMultiDraft(bool on) { prefs().setNumber(Preferences::kMultiDraft, on ? 1 : 0); }
    // Sets every position code from kMostQB through kMostSPE, both included. The tests use
    // kUnrestricted here so that only the one limit they change afterwards can filter anything.
    static void setEveryLimit(int limit)
    {
        for (int code = Preferences::kMostQB; code <= Preferences::kMostSPE; ++code)
            prefs().setNumber(code, limit);
    }

    // Fails the calling test if available returns an error, then returns the ids in list order. On
    // an error the ids are whatever the list held.
    static std::vector<int> availableIds(const std::string& target, int week,
                                         const RosterRules::Source& source)
    {
        RosterRules rules(registry());
        PlyrList list;
        const RuleResult result = rules.available(target, week, source, list);
        EXPECT_TRUE(result.ok()) << result.message;
        std::vector<int> ids;
        for (const Player* player : list)
            ids.push_back(player->id());
        return ids;
    }

    static std::vector<int> rosterIds(const std::string& franchise, int week)
    {
        RosterRules rules(registry());
        std::vector<RosterRules::Entry> entries;
        EXPECT_TRUE(rules.roster(franchise, week, entries).ok());
        std::vector<int> ids;
        for (const RosterRules::Entry& entry : entries)
            ids.push_back(entry.playerId);
        return ids;
    }

    // A failed ASSERT in a void helper returns only from the helper. The calling test goes on with
    // the failure recorded.
    static void draftOk(const std::string& target, const std::vector<int>& ids, int week)
    {
        RosterRules rules(registry());
        const RuleResult result = rules.draft(target, ids, week);
        ASSERT_TRUE(result.ok()) << result.message;
    }
};

// Returns count consecutive ids starting at kFirstReserve. The drop test expects 400 to 409 from
// ten of them, so the first reserve is 400 in this fixture.
std::vector<int> reserves(int count)
{
    std::vector<int> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(kFirstReserve + i);
    return ids;
}

// --- The available list -------------------------------------------------------

TEST_F(RosterRulesTest, AnNflTeamOffersIndividualsAndUnitsSortedByPosition)
{
    // Limits are lifted so that no group is filtered out, and the whole Dallas list shows in the
    // order expected below.
    setEveryLimit(RosterRules::kUnrestricted);
    EXPECT_EQ(availableIds(kSharks, 0, RosterRules::Source::nfl(kDallas)),
              (std::vector<int>{kAikman, kGarrett, kEmmitt, kIrvin, kKicker, kDalQBs, kDalRBs, kDalDefense,
                                kDalSpecial}));
}

TEST_F(RosterRulesTest, PositionLimitsCountTheWholeGroupOnTheRoster)
{
    struct Case {
        int qbLimit;
        std::vector<int> rosterQBs;    // drafted before, benched, from other NFL teams
        std::vector<int> offeredQBs;   // Dallas QBs and the Dallas QB unit still offered
        std::vector<std::string> said; // why positions are left out
    };
    // Each case starts from a fresh league and drafts the roster QBs in week 3 while limits are
    // off, and only then sets the QB limit. That lets a drafted group exceed a limit, as in the
    // case with two QBs under a limit of 1.
    const std::vector<Case> cases = {
        {2, {kChandler, kBatch}, {}, {"QB: the limit of 2 is reached"}},
        {3, {kChandler, kBatch}, {kAikman, kGarrett, kDalQBs}, {}},
        {99, {kChandler, kBatch}, {kAikman, kGarrett, kDalQBs}, {}},
        {1, {kChandler}, {}, {"QB: the limit of 1 is reached"}},
        // Players drafted together may pass a limit.
        {1, {kChandler, kBatch}, {}, {"QB: 2 on the roster, over the limit of 1"}},
        {1, {}, {kAikman, kGarrett, kDalQBs}, {}},
        {0, {}, {}, {"QB: the league allows none"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("QB limit " + std::to_string(c.qbLimit) + ", " + std::to_string(c.rosterQBs.size()) +
                     " QBs on the roster");
        freshLeague();
        setEveryLimit(RosterRules::kUnrestricted);
        if (!c.rosterQBs.empty())
            draftOk(kSharks, c.rosterQBs, 3);
        prefs().setNumber(Preferences::kMostQB, c.qbLimit);

        std::vector<int> qbs;
        bool runningBackOffered = false;
        // Only the Dallas QBs and the QB unit are collected for comparison. Emmitt is tracked on
        // his own to show that a QB limit leaves the RB group offered.
        for (const int id : availableIds(kSharks, 3, RosterRules::Source::nfl(kDallas))) {
            if (id == kAikman || id == kGarrett || id == kDalQBs)
                qbs.push_back(id);
            runningBackOffered = runningBackOffered || id == kEmmitt;
        }
        EXPECT_EQ(qbs, c.offeredQBs);
        EXPECT_TRUE(runningBackOffered) << "a QB limit must leave other groups alone";

        // said starts non-empty, so the comparison shows that limitsReached replaces the list
        // instead of adding to it.
        std::vector<std::string> said = {"stale"};
        EXPECT_TRUE(RosterRules(registry()).limitsReached(kSharks, 3, said).ok());
        EXPECT_EQ(said, c.said);
        // The week before the draft holds no QB.
        EXPECT_TRUE(RosterRules(registry()).limitsReached(kSharks, 2, said).ok());
        // Week 2 comes before the week-3 draft, so that roster is empty. Nothing is said there
        // unless the limit is 0, where "the league allows none" holds even with no QBs.
        EXPECT_EQ(said.empty(), c.qbLimit != 0);
    }
}

TEST_F(RosterRulesTest, EveryPositionAtItsLimitIsSaidInPositionOrder)
{
    setEveryLimit(1);
    // The three are drafted in RB, QB, DEF order, yet said lists them as QB, RB, DEF, which is
    // position order and not draft order.
    draftOk(kSharks, {kEmmitt, kChandler, kDalDefense}, 0);
    RosterRules rules(registry());
    std::vector<std::string> said;
    ASSERT_TRUE(rules.limitsReached(kSharks, 0, said).ok());
    EXPECT_EQ(said,
              (std::vector<std::string>{"QB: the limit of 1 is reached", "RB: the limit of 1 is reached",
                                        "DEF: the limit of 1 is reached"}));
    // An unknown franchise gives code 5, and said is cleared rather than left holding the previous
    // answer.
    const RuleResult missing = rules.limitsReached("Nobody", 0, said);
    EXPECT_EQ(missing.code, 5);
    EXPECT_TRUE(said.empty());
}

TEST_F(RosterRulesTest, MultiDraftDecidesWhetherAnotherFranchisesPlayerIsOffered)
{
    setEveryLimit(RosterRules::kUnrestricted);
    // Only the Jets hold Emmitt, from week 2 on. Weeks 0 and 1 are untouched, which is why week 1
    // still offers him.
    draftOk(kJets, {kEmmitt}, 2);

    setMultiDraft(false);
    const std::vector<int> fromDallas = availableIds(kSharks, 2, RosterRules::Source::nfl(kDallas));
    EXPECT_EQ(std::count(fromDallas.begin(), fromDallas.end(), kEmmitt), 0);
    // With multi-draft off, another franchise's roster offers nothing, since all its players are
    // already taken.
    EXPECT_EQ(availableIds(kSharks, 2, RosterRules::Source::ofFranchise(kJets)), std::vector<int>{});
    // The week before the Jets drafted him he is free.
    const std::vector<int> weekBefore = availableIds(kSharks, 1, RosterRules::Source::nfl(kDallas));
    EXPECT_EQ(std::count(weekBefore.begin(), weekBefore.end(), kEmmitt), 1);

    setMultiDraft(true);
    const std::vector<int> shared = availableIds(kSharks, 2, RosterRules::Source::nfl(kDallas));
    EXPECT_EQ(std::count(shared.begin(), shared.end(), kEmmitt), 1);
    // With multi-draft on, the Jets' roster offers Emmitt to the Sharks.
    EXPECT_EQ(availableIds(kSharks, 2, RosterRules::Source::ofFranchise(kJets)), std::vector<int>{kEmmitt});

    // Once the Sharks hold him, the Jets no longer offer him to them, although the Jets keep him.
    draftOk(kSharks, {kEmmitt}, 2);
    EXPECT_EQ(rosterIds(kJets, 2), std::vector<int>{kEmmitt}) << "drafting from a franchise leaves him there";
    EXPECT_EQ(availableIds(kSharks, 2, RosterRules::Source::ofFranchise(kJets)), std::vector<int>{});
}

TEST_F(RosterRulesTest, AnUnknownSourceIsRefused)
{
    RosterRules rules(registry());
    PlyrList list;
    const RuleResult noFranchise =
        rules.available(kSharks, 0, RosterRules::Source::ofFranchise("Nobody"), list);
    EXPECT_EQ(noFranchise.message, "CRITICAL - Team not found.");
    EXPECT_EQ(noFranchise.severity, RuleResult::Severity::Failure);
    // Slot 49 of the NFL table holds no team.
    const RuleResult noTeam = rules.available(kSharks, 0, RosterRules::Source::nfl(49), list);
    EXPECT_EQ(noTeam.message, "There is no NFL team number 49 in the 1998 season.");
    // The list is still empty after both refusals.
    EXPECT_TRUE(list.empty());
}

// --- Refusals -------------------------------------------------------------------

TEST_F(RosterRulesTest, RefusedDraftsSayWhyAndChangeNothing)
{
    struct Case {
        const char* what;
        bool multiDraft;
        int qbLimit;
        std::string target;
        std::vector<int> ids;
        int week;
        std::string message;
    };
    // Messages show the week as the index passed plus one. Index kSeasonWeeks becomes week 18 and
    // -1 becomes week 0. The "one refused among several" case refuses the whole draft, Emmitt
    // included, because Garrett would pass the QB limit. The "unit counts" case shows that a QB
    // unit counts against the QB limit.
    const std::vector<Case> cases = {
        {"own player",
         true,
         99,
         kSharks,
         {kChandler},
         4,
         "Player 201 cannot be drafted by Sharks this week. He is already on the roster of Sharks."},
        {"another franchise's player",
         false,
         99,
         kSharks,
         {kSanders},
         4,
         "Player 301 cannot be drafted by Sharks this week. He is on the roster of Jets, and the league lets "
         "a "
         "player be drafted by only one franchise."},
        {"QB limit reached",
         false,
         1,
         kSharks,
         {kAikman},
         4,
         "Player 101 cannot be drafted by Sharks this week. The roster of Sharks already holds 1 QB players, "
         "the "
         "most the league allows."},
        {"unit counts with its position",
         false,
         1,
         kSharks,
         {kDalQBs},
         4,
         "Player 10050 cannot be drafted by Sharks this week. The roster of Sharks already holds 1 QB "
         "players, "
         "the most the league allows."},
        {"QB limit 0",
         false,
         0,
         kEagles,
         {kAikman},
         4,
         "Player 101 cannot be drafted by Eagles this week. The league allows no QB players on a roster."},
        {"one refused among several",
         false,
         1,
         kSharks,
         {kEmmitt, kGarrett},
         4,
         "Player 102 cannot be drafted by Sharks this week. The roster of Sharks already holds 1 QB players, "
         "the "
         "most the league allows."},
        {"unknown player", false, 99, kSharks, {kEmmitt, 999}, 4, "There is no player with id 999."},
        {"player twice", false, 99, kSharks, {kEmmitt, kEmmitt}, 4, "Player 103 is named more than once."},
        {"unknown franchise", false, 99, "Nobody", {kEmmitt}, 4, "CRITICAL - Team not available."},
        {"franchise name in another case",
         false,
         99,
         "sharks",
         {kEmmitt},
         4,
         "CRITICAL - Team not available."},
        {"week after the season",
         false,
         99,
         kSharks,
         {kEmmitt},
         kSeasonWeeks,
         "Week 18 is not part of the 1998 season, which has weeks 1 to 17."},
        {"week before the season",
         false,
         99,
         kSharks,
         {kEmmitt},
         -1,
         "Week 0 is not part of the 1998 season, which has weeks 1 to 17."},
    };
    // Chandler and Sanders go in at week 0, so every week from 0 to 19 holds them. The file bytes
    // are taken after that, and each refused case is compared with them.
    setEveryLimit(RosterRules::kUnrestricted);
    draftOk(kSharks, {kChandler}, 0);
    draftOk(kJets, {kSanders}, 0);
    const std::vector<std::uint8_t> before = readFileBytes("TEAM_98.DB");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Preferences are set before RosterRules is built for the case, so each case runs under
        // its own multi-draft and QB limit.
        setMultiDraft(c.multiDraft);
        prefs().setNumber(Preferences::kMostQB, c.qbLimit);
        RosterRules rules(registry());
        const RuleResult result = rules.draft(c.target, c.ids, c.week);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(readFileBytes("TEAM_98.DB"), before);
        // All 20 week slots of every franchise are checked in memory, including slots past the
        // season, so that a partial change anywhere shows.
        for (const std::string& name : {kSharks, kJets, kEagles})
            for (int week = 0; week < 20; ++week) {
                TeamRosterStruct inMemory;
                rules.franchise(name)->getRoster(week, inMemory);
                const std::vector<FileEntry> expected = name == kSharks ? benched({kChandler})
                                                        : name == kJets ? benched({kSanders})
                                                                        : benched({});
                std::vector<FileEntry> entries;
                // At most 32 entries are read, and an id of -1 ends the used part of the roster.
                for (int entry = 0; entry < 32 && inMemory.playerId(entry) != -1; ++entry)
                    entries.push_back({inMemory.playerId(entry), inMemory.active(entry)});
                ASSERT_EQ(entries, expected) << name << " week " << week;
            }
    }
}

TEST_F(RosterRulesTest, TheThirtyThirdPlayerFindsTheRosterFull)
{
    setEveryLimit(RosterRules::kUnrestricted);
    const std::string full =
        "There is no more room for players in the current roster. A maximum of 32 players "
        "have been drafted.";
    RosterRules rules(registry());
    // 31 reserves leave exactly one of the 32 entries free.
    draftOk(kSharks, reserves(31), 0);

    // Two players for the one entry left: neither goes in.
    RuleResult result = rules.draft(kSharks, {kFirstReserve + 31, kFirstReserve + 32}, 0);
    EXPECT_EQ(result.message, full);
    // The refused pair added neither player, so week 0 still holds the 31.
    EXPECT_EQ(rosterInFile(kSharksSlot, 0), benched(reserves(31)));

    draftOk(kSharks, {kFirstReserve + 31}, 0);
    // The 32nd player was carried all the way to slot 19, the last one checked.
    EXPECT_EQ(rosterInFile(kSharksSlot, 19), benched(reserves(32)));
    result = rules.draft(kSharks, {kFirstReserve + 32}, 0);
    EXPECT_EQ(result.message, full);
    // A full roster is a Notice, not a Failure, and week 0 keeps its 32.
    EXPECT_EQ(result.severity, RuleResult::Severity::Notice);
    EXPECT_EQ(rosterInFile(kSharksSlot, 0), benched(reserves(32)));
}

// --- Weeks carried forward --------------------------------------------------------

TEST_F(RosterRulesTest, AChangeReachesItsWeekAndEveryLaterWeekOnly)
{
    // A week-4 draft leaves slots 0 to 3 empty and fills 4 to 19.
    draftOk(kSharks, {kAikman}, 4);
    for (int week = 0; week < 20; ++week)
        EXPECT_EQ(rosterInFile(kSharksSlot, week), week < 4 ? benched({}) : benched({kAikman})) << week;

    RosterRules rules(registry());
    // Dropping him in week 7 clears week 7 and every later week, so Aikman stays only in weeks 4,
    // 5 and 6.
    ASSERT_TRUE(rules.drop(kSharks, {kAikman}, 7).ok());
    for (int week = 0; week < 20; ++week)
        EXPECT_EQ(rosterInFile(kSharksSlot, week), week >= 4 && week < 7 ? benched({kAikman}) : benched({}))
            << week;
}

TEST_F(RosterRulesTest, AChangeCopiesTheWholeWeekOverLaterChanges)
{
    // The week-4 draft copies week 4's whole roster, which never had Emmitt, over weeks 4 onwards.
    // That wipes the week-10 draft, so week 10 holds only Aikman.
    draftOk(kSharks, {kEmmitt}, 10);
    draftOk(kSharks, {kAikman}, 4);
    EXPECT_EQ(rosterIds(kSharks, 10), std::vector<int>{kAikman});
    EXPECT_EQ(rosterInFile(kSharksSlot, 19), benched({kAikman}));
    EXPECT_EQ(rosterInFile(kSharksSlot, 3), benched({}));
}

// --- Drop, activate, bench ----------------------------------------------------------

TEST_F(RosterRulesTest, DroppingMovesTheLaterPlayersUpWithTheirFlags)
{
    setEveryLimit(RosterRules::kUnrestricted);
    draftOk(kSharks, reserves(10), 0);
    RosterRules rules(registry());
    // Reserves 3 and 9 are made active, so the drop has to move each flag together with its id.
    ASSERT_TRUE(rules.setActive(kSharks, {kFirstReserve + 3, kFirstReserve + 9}, 0, true).ok());

    ASSERT_TRUE(rules.drop(kSharks, {kFirstReserve + 2}, 0).ok());
    // Dropping 402 moves 403 to 409 up one entry each. 403 and 409 keep their active flag of 1.
    const std::vector<FileEntry> expected = {
        {400, 0}, {401, 0}, {403, 1}, {404, 0}, {405, 0}, {406, 0}, {407, 0}, {408, 0}, {409, 1},
    };
    EXPECT_EQ(rosterInFile(kSharksSlot, 0), expected);

    // Several at once, not in roster order.
    ASSERT_TRUE(rules.drop(kSharks, {kFirstReserve + 8, kFirstReserve + 0}, 0).ok());
    // The ids were given out of roster order, and week 5 shows the result because a week-0 drop
    // carries forward.
    EXPECT_EQ(rosterIds(kSharks, 5), (std::vector<int>{401, 403, 404, 405, 406, 407, 409}));
}

TEST_F(RosterRulesTest, DroppingAPlayerNotOnTheRosterChangesNothing)
{
    draftOk(kSharks, {kEmmitt, kIrvin}, 0);
    const std::vector<std::uint8_t> before = readFileBytes("TEAM_98.DB");
    RosterRules rules(registry());

    // The first is on the roster; the whole drop is refused all the same.
    RuleResult result = rules.drop(kSharks, {kEmmitt, kAikman}, 0);
    // Emmitt is on the roster but Aikman is not, so nothing is dropped. The message names Aikman's
    // position, not his id.
    EXPECT_EQ(result.message, "CRITICAL - QB was not found!");
    result = rules.drop(kSharks, {999}, 0);
    EXPECT_EQ(result.message, "There is no player with id 999.");
    EXPECT_EQ(readFileBytes("TEAM_98.DB"), before);
    EXPECT_EQ(rosterIds(kSharks, 0), (std::vector<int>{kEmmitt, kIrvin}));
}

TEST_F(RosterRulesTest, TypedIdsOffTheRosterAreNamedBeforeADrop)
{
    draftOk(kSharks, {kEmmitt, kIrvin}, 3);
    RosterRules rules(registry());
    struct Case {
        std::vector<int> ids;
        int week;
        std::string message;
    };
    // An empty message means every id is on the roster in that week. Week index 5 shows as week 6.
    const std::vector<Case> cases = {
        {{kEmmitt, kIrvin}, 3, ""},
        {{kEmmitt, kAikman, kChandler}, 5, "Player 101 is not on the roster of Sharks in week 6."},
        // Not on it before the week it was drafted in.
        {{kIrvin}, 2, "Player 104 is not on the roster of Sharks in week 3."},
        // No such player: the drop itself says so.
        {{999, kEmmitt}, 3, ""},
        {{kEmmitt}, 20, "Week 21 is not part of the 1998 season, which has weeks 1 to 17."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules.checkOnRoster(kSharks, c.ids, c.week).message, c.message) << c.week;
    EXPECT_EQ(rules.checkOnRoster("Nobody", {kEmmitt}, 3).message, "CRITICAL - Team not available.");
}

TEST_F(RosterRulesTest, ActivatingAndBenchingMoveThePlayerBetweenTheCountRows)
{
    setEveryLimit(RosterRules::kUnrestricted);
    draftOk(kSharks, {kAikman, kEmmitt, kDalRBs}, 2);
    RosterRules rules(registry());
    // Counts hold one slot per position group. Aikman is in group 0, and Emmitt with the RB unit
    // are in group 1, all on the bench after the draft.
    RosterRules::GroupCounts counts;
    ASSERT_TRUE(rules.counts(kSharks, 2, counts).ok());
    EXPECT_EQ(counts.active, (std::array<int, 7>{}));
    EXPECT_EQ(counts.bench, (std::array<int, 7>{1, 2, 0, 0, 0, 0, 0}));

    ASSERT_TRUE(rules.toggleActive(kSharks, kAikman, 5).ok());
    ASSERT_TRUE(rules.setActive(kSharks, {kEmmitt, kDalRBs}, 5, true).ok());
    ASSERT_TRUE(rules.counts(kSharks, 5, counts).ok());
    EXPECT_EQ(counts.active, (std::array<int, 7>{1, 2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(counts.bench, (std::array<int, 7>{}));
    // total(1) adds group 1's active and bench counts: 2 + 0 = 2.
    EXPECT_EQ(counts.total(1), 2);

    // Toggling and benching in week 8 change weeks 8 onwards only. Slot 7 keeps all three active
    // from week 5, and slot 2 keeps the original benched draft.
    ASSERT_TRUE(rules.toggleActive(kSharks, kAikman, 8).ok());
    ASSERT_TRUE(rules.setActive(kSharks, {kDalRBs}, 8, false).ok());
    EXPECT_EQ(rosterInFile(kSharksSlot, 2), benched({kAikman, kEmmitt, kDalRBs}));
    EXPECT_EQ(rosterInFile(kSharksSlot, 7),
              (std::vector<FileEntry>{{kAikman, 1}, {kEmmitt, 1}, {kDalRBs, 1}}));
    EXPECT_EQ(rosterInFile(kSharksSlot, 19),
              (std::vector<FileEntry>{{kAikman, 0}, {kEmmitt, 1}, {kDalRBs, 0}}));

    // Irvin is not on the roster, so the whole call is refused, Emmitt included. Index 8 shows as
    // week 9, and slot 19 is unchanged.
    const RuleResult result = rules.setActive(kSharks, {kEmmitt, kIrvin}, 8, true);
    EXPECT_EQ(result.message, "Player 104 is not on the roster of Sharks in week 9.");
    EXPECT_EQ(rules.toggleActive(kSharks, kIrvin, 8).message, result.message);
    EXPECT_EQ(rosterInFile(kSharksSlot, 19),
              (std::vector<FileEntry>{{kAikman, 0}, {kEmmitt, 1}, {kDalRBs, 0}}));
}

// --- Saving -----------------------------------------------------------------------------

TEST_F(RosterRulesTest, ChangesAreFoundAgainAfterTheSeasonIsReopened)
{
    setMultiDraft(true);
    draftOk(kSharks, {kAikman, kEmmitt}, 3);
    ASSERT_TRUE(RosterRules(registry()).toggleActive(kSharks, kEmmitt, 3).ok());
    draftOk(kJets, {kEmmitt}, 6);

    // Reopening reloads the league from disk, so only what was saved is found.
    reopenLeague();
    RosterRules rules(registry());
    std::vector<RosterRules::Entry> entries;
    // Week 12 carries forward from week 3: Aikman is benched and Emmitt is active after the
    // toggle.
    ASSERT_TRUE(rules.roster(kSharks, 12, entries).ok());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].player->name(), "Troy Aikman");
    EXPECT_FALSE(entries[0].active);
    EXPECT_EQ(entries[1].playerId, kEmmitt);
    EXPECT_TRUE(entries[1].active);
    EXPECT_EQ(rosterIds(kSharks, 2), std::vector<int>{});
    // With multi-draft on, both franchises keep Emmitt from their own draft weeks.
    EXPECT_EQ(rosterIds(kJets, 6), std::vector<int>{kEmmitt});
}

TEST_F(RosterRulesTest, AFailedSaveLeavesTheRosterAsItWas)
{
    draftOk(kSharks, {kEmmitt}, 0);
    // With the team file closed, the next save cannot be written.
    registry().teamFile().file().close();
    RosterRules rules(registry());

    // Weeks after the season's last are carried forward too, so they are
    // looked at in the franchise itself.
    const auto idsInMemory = [&rules](int week) {
        TeamRosterStruct roster;
        rules.franchise(kSharks)->getRoster(week, roster);
        std::vector<int> ids;
        for (int entry = 0; entry < 32 && roster.playerId(entry) != -1; ++entry)
            ids.push_back(roster.playerId(entry));
        return ids;
    };

    const RuleResult result = rules.draft(kSharks, {kAikman}, 0);
    EXPECT_EQ(result.message,
              "The roster of Sharks could not be written to the franchise file; nothing was changed.");
    EXPECT_EQ(result.severity, RuleResult::Severity::Failure);
    // The failed draft left both week 0 and slot 19, past the season, holding only Emmitt.
    EXPECT_EQ(idsInMemory(0), std::vector<int>{kEmmitt});
    EXPECT_EQ(idsInMemory(19), std::vector<int>{kEmmitt});
    // A drop is refused the same way, and Emmitt stays in week 4 and in slot 19.
    EXPECT_FALSE(rules.drop(kSharks, {kEmmitt}, 4).ok());
    EXPECT_EQ(idsInMemory(4), std::vector<int>{kEmmitt});
    EXPECT_EQ(idsInMemory(19), std::vector<int>{kEmmitt});
}

// --- Finding players ----------------------------------------------------------------------

TEST_F(RosterRulesTest, LocatingAFoundPlayerAnswersHisNflTeamUnlessAlreadyDrafted)
{
    draftOk(kSharks, {kEmmitt}, 3);
    RosterRules rules(registry());
    int team = -1;
    // He was drafted in week 3, so locating him in that week is refused. Week 2 comes before the
    // draft and answers his NFL team.
    EXPECT_EQ(rules.locate(kSharks, kEmmitt, 3, team).message, "The found player has already been drafted.");
    ASSERT_TRUE(rules.locate(kSharks, kEmmitt, 2, team).ok());
    EXPECT_EQ(team, kDallas);
    ASSERT_TRUE(rules.locate(kSharks, kBatch, 3, team).ok());
    EXPECT_EQ(team, kDetroit);
    EXPECT_EQ(rules.locate(kSharks, 999, 3, team).message, "There is no player with id 999.");
}

TEST_F(RosterRulesTest, FindingListsIndividualsWhoseNameHoldsTheTextInAnyCase)
{
    RosterRules rules(registry());
    const auto names = [&rules](const std::string& text) {
        std::vector<std::string> found;
        for (const RosterRules::FoundPlayer& row : rules.findPlayers(text))
            found.push_back(row.player->name());
        return found;
    };
    // The match ignores case and finds the text anywhere in the name. Bruce comes before Emmitt in
    // the result.
    EXPECT_EQ(names("sMiTh"), (std::vector<std::string>{"Bruce Smith", "Emmitt Smith"}));
    EXPECT_EQ(names("Quarterbacks"), std::vector<std::string>{}) << "units are never listed";
    EXPECT_EQ(names("nobody"), std::vector<std::string>{});

    const std::vector<RosterRules::FoundPlayer> everyone = rules.findPlayers("");
    // Empty text matches every individual: the 10 named players plus the reserves, starting with
    // Barry Sanders.
    EXPECT_EQ(everyone.size(), 10u + kReserves);
    EXPECT_EQ(everyone.front().player->name(), "Barry Sanders");
    for (const RosterRules::FoundPlayer& row : everyone)
        EXPECT_LT(row.player->position(), 10) << row.player->name();
}

TEST_F(RosterRulesTest, FoundPlayersCarryTheirSeasonTotals)
{
    RosterRules rules(registry());
    const std::vector<RosterRules::FoundPlayer> quarterback = rules.findPlayers("aikman");
    ASSERT_EQ(quarterback.size(), 1u);
    // Weeks 1 and 2 have statistics; the 99 yards of week 6 are not counted.
    EXPECT_EQ(quarterback[0].totals, (std::array<int, 8>{450, 10, 0, 2, 0, 0, 0, 0}));

    const std::vector<RosterRules::FoundPlayer> kicker = rules.findPlayers("Cunningham");
    ASSERT_EQ(kicker.size(), 1u);
    // For the kicker, only the last two of the eight total columns hold anything here.
    EXPECT_EQ(kicker[0].totals, (std::array<int, 8>{0, 0, 0, 0, 0, 0, 2, 3}));
}

} // namespace
