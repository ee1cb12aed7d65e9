/*
 * Exercises FranchiseRules, which creates, edits, loads and removes franchises in a league opened
 * by the LeagueTest fixture. Each test checks the RuleResult returned and what reached TEAM_98.DB,
 * State_98.DB and the registry's cache. Most tests build the same league with openFullLeague, then
 * call reopenLeague to prove that a change was written to the files and did not stay only in the
 * cache. Refusals are proved harmless by comparing the raw file bytes before and after, and the
 * shared counts object is checked after creations and deletions. File failures are simulated by
 * closing the team file under a live FranchiseRules.
 */
#include "LeagueFixture.h"

#include "records/DBFile.h"
#include "rules/FranchiseRules.h"
#include "league/MapFactory.h"
#include "records/SeasonState.h"
#include "records/Sticky.h"
#include "league/Team.h"
#include "league/TeamFile.h"
#include "league/TeamQuery.h"

#include <string>
#include <vector>

namespace {

using namespace league;

// These texts are compared verbatim against RuleResult::message, and kFull is what both create and
// edit return when a seventeenth franchise would join a division.
const char kFull[] =
    "The selected division already has the maximum of 16 teams assigned to it. Please select another one.";
const char kRequired[] = "A team name is required.";
const char kDuplicate[] = "Duplicate team names are not allowed.";
// The edit-time duplicate text differs from kDuplicate, so a check for a taken name must use the
// text that matches the call being made.
const char kDuplicateOnEdit[] =
    "Duplicate team names are not allowed. Please enter a newname then pressthe Accept button again";

// Each test builds its own FranchiseRules from registry() and counts, so the counts it updates are
// the same ones the test reads back.
class FranchiseRulesTest : public LeagueTest {
protected:
    // NFC West (id 3) holds sixteen franchises, West 1 to West 16; Bears play
    // in AFC East (id 5); Loners have no division, Orphans the -1 of an older
    // deletion, Strays the id of a division that is gone.
    void openFullLeague()
    {
        // Only ids 3 and 5 are written, so the division id 9 used by Strays matches no division.
        writeDivisions({{3, "NFC West", "NFCW"}, {5, "AFC East", "AFCE"}});
        std::vector<TeamRow> teams;
        // West i gets id i+1, so the West teams take 2 to 17 and the rest continue at 18; Bears is
        // 18, the id the delete and rename tests expect back.
        for (int i = 1; i <= 16; ++i)
            teams.push_back({i + 1, "West " + std::to_string(i), 3});
        teams.push_back({18, "Bears", 5});
        // -32767 is what a franchise created with kNoDivisionItem stores (see
        // EveryFieldReachesTheFile), while -1 and 9 are the other ways a team here lacks a valid
        // division.
        teams.push_back({19, "Loners", -32767});
        teams.push_back({20, "Orphans", -1});
        teams.push_back({21, "Strays", 9});
        writeTeams(teams);
        // Opened only after both files are written, so the registry loads them.
        openLeague();
    }

    static Team* franchise(const std::string& name)
    {
        // Scans the cache's team list and keeps the first exact name match. It returns nullptr
        // when there is no list or no such name, which tests use to prove a franchise has left the
        // cache.
        Team* found = nullptr;
        if (const TeamList* teams = registry().cache().teams())
            for (Team* team : *teams)
                if (team->name() == name && !found)
                    found = team;
        return found;
    }

    // Only name and division are set, so a refusal can come only from those two fields or from
    // whatever a test overwrites afterwards.
    static FranchiseFields named(const std::string& name, const std::string& division = {})
    {
        FranchiseFields f;
        f.name = name;
        f.division = division;
        return f;
    }
};

// --- Creating ---------------------------------------------------------------

TEST_F(FranchiseRulesTest, IdsComeFromTheSeasonStateAndAreNeverReused)
{
    // On a league with no teams the first id handed out is 2 and the next is 3.
    openLeague();
    FranchiseRules rules(registry(), counts);

    const RuleResult alpha = rules.create(named("Alpha"));
    EXPECT_EQ(alpha.id, 2);
    EXPECT_EQ(alpha.message, "Franchise \"Alpha\" created.");
    EXPECT_EQ(rules.create(named("Beta")).id, 3);
    EXPECT_EQ(counts.teamCount, 2);
    // Removing Beta (id 3) lowers the count, yet Gamma gets 4 rather than 3, because the id
    // counter only moves forward.
    const RuleResult gone = rules.remove("Beta");
    EXPECT_TRUE(gone.ok()) << gone.message;
    EXPECT_EQ(gone.id, 3);
    EXPECT_EQ(rules.create(named("Gamma")).id, 4);
    EXPECT_EQ(counts.teamCount, 2);
    EXPECT_TRUE(rules.franchisesChanged());
    EXPECT_EQ(rules.franchiseChoice().names, (std::vector<std::string>{"Alpha", "Gamma"}));
}

TEST_F(FranchiseRulesTest, EveryFieldReachesTheFile)
{
    writeDivisions({{3, "NFC West", "NFCW"}});
    openLeague();
    // Set before creation, so the new record must carry 12 in field 2002.
    registry().seasonState().setNumber(SeasonState::kLeagueIdCode, 12);
    // Each box filled to its limit.
    FranchiseFields full;
    full.division = "NFC West";
    // 38 'n' plus '!' is 39 characters, the name limit shown in CreateRefusalsChangeNothing; every
    // other field is likewise one character short of its refused length.
    full.name = std::string(38, 'n') + "!";
    full.ownerName = std::string(29, 'o');
    full.address = std::string(39, 'a');
    full.city = std::string(19, 'c');
    full.state = "TX";
    full.zip = "75201";
    full.homePhone = std::string(19, 'h');
    full.workPhone = std::string(19, 'w');
    {
        // Scoped so this FranchiseRules is gone before reopenLeague; the second one is built
        // against the reloaded registry.
        FranchiseRules rules(registry(), counts);
        const RuleResult made = rules.create(full);
        ASSERT_TRUE(made.ok()) << made.message;
        EXPECT_EQ(made.id, 2);
        // Drifters gets id 3, and because its division is kNoDivisionItem its field 2001 holds
        // -32767.
        ASSERT_TRUE(rules.create(named("Drifters", FranchiseRules::kNoDivisionItem)).ok());
    }

    // Everything below reads what was written to disk, not the cache from before the reload.
    reopenLeague();
    FranchiseRules rules(registry(), counts);
    EXPECT_EQ(counts.teamCount, 2);
    FranchiseFields back;
    ASSERT_TRUE(rules.load(full.name, back).ok());
    EXPECT_EQ(back.division, "NFC West");
    EXPECT_EQ(back.ownerName, full.ownerName);
    EXPECT_EQ(back.address, full.address);
    EXPECT_EQ(back.city, full.city);
    EXPECT_EQ(back.state, full.state);
    EXPECT_EQ(back.zip, full.zip);
    EXPECT_EQ(back.homePhone, full.homePhone);
    EXPECT_EQ(back.workPhone, full.workPhone);
    const Team* made = franchise(full.name);
    ASSERT_NE(made, nullptr);
    // The expected values trace field 2000 to the id (2), field 2001 to the division id (3 for NFC
    // West) and field 2002 to the league id code set above (12).
    EXPECT_EQ(made->value(2000, 256), 2);
    EXPECT_EQ(made->value(2001, 256), 3);
    EXPECT_EQ(made->value(2002, 256), 12);
    const Team* drifters = franchise("Drifters");
    ASSERT_NE(drifters, nullptr);
    EXPECT_EQ(drifters->value(2000, 256), 3);
    EXPECT_EQ(drifters->value(2001, 256), -32767);
}

TEST_F(FranchiseRulesTest, CreateRefusalsChangeNothing)
{
    openFullLeague();
    FranchiseRules rules(registry(), counts);
    // Both files are snapshotted before any attempt, so the end can prove that no record was
    // written and no id was handed out.
    const std::vector<std::uint8_t> teamFile = readFileBytes("TEAM_98.DB");
    const std::vector<std::uint8_t> stateFile = readFileBytes("State_98.DB");
    const int teamCount = counts.teamCount;

    // Builds a Rams franchise with one string field, picked by member pointer, filled with length
    // 'x' characters, which is one more than that field allows.
    const auto longIn = [](std::string FranchiseFields::*field, std::size_t length) {
        FranchiseFields f = named("Rams");
        f.*field = std::string(length, 'x');
        return f;
    };
    struct Case {
        const char* what;
        FranchiseFields fields;
        std::string message;
    };
    // The paired cases fix the order of checks on create: an empty or a taken name is reported
    // ahead of a full division.
    const std::vector<Case> cases = {
        {"no name", named(""), kRequired},
        {"no name, full division", named("", "NFC West"), kRequired},
        {"taken name", named("Bears"), kDuplicate},
        {"taken name, full division", named("Bears", "NFC West"), kDuplicate},
        {"full division", named("Rams", "NFC West"), kFull},
        {"unknown division", named("Rams", "NFC East"), "There is no division named \"NFC East\"."},
        {"name", longIn(&FranchiseFields::name, 40), "The team name may be at most 39 characters long."},
        {"owner", longIn(&FranchiseFields::ownerName, 30),
         "The owner name may be at most 29 characters long."},
        {"address", longIn(&FranchiseFields::address, 40), "The address may be at most 39 characters long."},
        {"city", longIn(&FranchiseFields::city, 20), "The city may be at most 19 characters long."},
        {"state", longIn(&FranchiseFields::state, 3), "The state may be at most 2 characters long."},
        {"zip", longIn(&FranchiseFields::zip, 6), "The zip may be at most 5 characters long."},
        {"home phone", longIn(&FranchiseFields::homePhone, 20),
         "The home phone may be at most 19 characters long."},
        {"work phone", longIn(&FranchiseFields::workPhone, 20),
         "The work phone may be at most 19 characters long."},
    };
    for (const Case& c : cases) {
        const RuleResult result = rules.create(c.fields);
        // The case name is streamed into any failure so that the refusing case can be identified.
        EXPECT_FALSE(result.carriedOut()) << c.what;
        EXPECT_EQ(result.message, c.message) << c.what;
    }
    // Refusals alone leave the shared count, the cache's list and franchisesChanged untouched.
    EXPECT_EQ(counts.teamCount, teamCount);
    EXPECT_EQ(int(registry().cache().teams()->size()), teamCount);
    EXPECT_FALSE(rules.franchisesChanged());
    // No id was handed out and no record written.
    EXPECT_EQ(readFileBytes("State_98.DB"), stateFile);
    EXPECT_EQ(readFileBytes("TEAM_98.DB"), teamFile);
}

TEST_F(FranchiseRulesTest, NamesAreDataWhateverTheyHold)
{
    openFullLeague();
    FranchiseRules rules(registry(), counts);
    // Case counts, and so do blanks; characters no file name may hold are
    // just characters here.
    const std::vector<std::string> names = {"bears", "BEARS", " Bears", "Bears ", "A/B\\C:D*E?F\"G<H>I|J"};
    for (const std::string& name : names) {
        const RuleResult made = rules.create(named(name));
        EXPECT_TRUE(made.ok()) << name << ": " << made.message;
    }

    // After the reload each name must appear in the franchise choice exactly as typed, with
    // nothing trimmed or case-folded.
    reopenLeague();
    FranchiseRules again(registry(), counts);
    const std::vector<std::string> listed = again.franchiseChoice().names;
    for (const std::string& name : names)
        EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name;
}

// --- The division limit -----------------------------------------------------

TEST_F(FranchiseRulesTest, TheLimitCountsEveryFranchiseButTheOneEdited)
{
    openFullLeague();
    FranchiseRules rules(registry(), counts);

    // A member of the full division can be edited and stay.
    FranchiseFields west;
    // West 7 already counts toward NFC West's sixteen, so saving it there again is allowed and its
    // field 2001 stays 3.
    ASSERT_TRUE(rules.load("West 7", west).ok());
    west.ownerName = "Walsh";
    EXPECT_TRUE(rules.edit("West 7", west).ok());
    EXPECT_EQ(franchise("West 7")->value(2001, 256), 3);

    // Nobody joins it: not from another division, not from none, not from
    // a division that no longer exists.
    for (const char* joiner : {"Bears", "Loners", "Orphans", "Strays"}) {
        FranchiseFields f;
        ASSERT_TRUE(rules.load(joiner, f).ok()) << joiner;
        f.division = "NFC West";
        const RuleResult moved = rules.edit(joiner, f);
        EXPECT_EQ(moved.message, kFull) << joiner;
        EXPECT_NE(franchise(joiner)->value(2001, 256), 3) << joiner;
    }

    // Removing one member frees a slot that Bears then fills, which makes sixteen again, so a new
    // Rams is refused once more.
    ASSERT_TRUE(rules.remove("West 16").ok());
    FranchiseFields bears;
    ASSERT_TRUE(rules.load("Bears", bears).ok());
    bears.division = "NFC West";
    EXPECT_TRUE(rules.edit("Bears", bears).ok());
    EXPECT_EQ(rules.create(named("Rams", "NFC West")).message, kFull);
}

// --- Editing ----------------------------------------------------------------

TEST_F(FranchiseRulesTest, EditRefusalsChangeNothing)
{
    openFullLeague();
    FranchiseRules rules(registry(), counts);
    FranchiseFields bears;
    // Bears is loaded once, and each case starts from a copy with its name, division and owner
    // overwritten.
    ASSERT_TRUE(rules.load("Bears", bears).ok());
    const std::vector<std::uint8_t> teamFile = readFileBytes("TEAM_98.DB");

    const auto changed = [&](const std::string& name, const std::string& division, const std::string& owner) {
        FranchiseFields f = bears;
        f.name = name;
        f.division = division;
        f.ownerName = owner;
        return f;
    };
    struct Case {
        const char* what;
        std::string editing;
        FranchiseFields fields;
        std::string message;
    };
    // Each case varies one thing from a valid base of AFC East and owner Halas, so the message
    // shows which check refused the edit.
    const std::vector<Case> cases = {
        {"unknown franchise", "Lions", changed("Lions", "AFC East", "Halas"), "CRITICAL - Team not found."},
        {"no name", "Bears", changed("", "AFC East", "Halas"), kRequired},
        {"long owner", "Bears", changed("Bears", "AFC East", std::string(30, 'o')),
         "The owner name may be at most 29 characters long."},
        {"unknown division", "Bears", changed("Bears", "NFC East", "Halas"),
         "There is no division named \"NFC East\"."},
        // The limit is checked before the name here, the other way round
        // from a creation.
        {"taken name, full division", "Bears", changed("West 1", "NFC West", "Halas"), kFull},
        {"taken name", "Bears", changed("West 1", "AFC East", "Halas"), kDuplicateOnEdit},
    };
    for (const Case& c : cases) {
        const RuleResult result = rules.edit(c.editing, c.fields);
        EXPECT_FALSE(result.carriedOut()) << c.what;
        EXPECT_EQ(result.message, c.message) << c.what;
    }
    // After all six refusals Bears keeps its stored owner and AFC East, and the team file bytes
    // are unchanged.
    FranchiseFields now;
    ASSERT_TRUE(rules.load("Bears", now).ok());
    EXPECT_EQ(now.ownerName, bears.ownerName);
    EXPECT_EQ(now.division, "AFC East");
    EXPECT_FALSE(rules.franchisesChanged());
    EXPECT_EQ(readFileBytes("TEAM_98.DB"), teamFile);
}

TEST_F(FranchiseRulesTest, ARenamedFranchiseIsKnownByItsNewNameAtOnce)
{
    openFullLeague();
    FranchiseRules rules(registry(), counts);
    FranchiseFields bears;
    ASSERT_TRUE(rules.load("Bears", bears).ok());
    bears.name = "Chicago Bears";
    // The rename and the move out of division 5 happen in one edit, so both the cache's name key
    // and its division key must change.
    bears.division = FranchiseRules::kNoDivisionItem;
    bears.ownerName = "Halas";
    const RuleResult edited = rules.edit("Bears", bears);
    ASSERT_TRUE(edited.ok()) << edited.message;
    // The edit keeps the franchise's id, 18, instead of creating a new record.
    EXPECT_EQ(edited.id, 18);
    EXPECT_TRUE(rules.franchisesChanged());
    EXPECT_EQ(rules.rememberedName(), "Chicago Bears");

    // The cache's keys follow: lookups by name and by division see the edit.
    TeamQuery& query = registry().teamQuery();
    // Field 2003 is searched by name and field 2001 by division id. Neither the old name nor
    // Bears' old division 5 finds anything any more.
    EXPECT_NE(query.findFirstByText(2003, "Chicago Bears"), nullptr);
    EXPECT_EQ(query.findFirstByText(2003, "Bears"), nullptr);
    EXPECT_EQ(query.findFirstByNumber(2001, 5), nullptr);
    // The new name now blocks a creation, while the old name is free again.
    EXPECT_EQ(rules.create(named("Chicago Bears")).message, kDuplicate);
    EXPECT_TRUE(rules.create(named("Bears")).ok());

    reopenLeague();
    FranchiseRules again(registry(), counts);
    FranchiseFields back;
    ASSERT_TRUE(again.load("Chicago Bears", back).ok());
    EXPECT_EQ(back.ownerName, "Halas");
    EXPECT_EQ(back.division, FranchiseRules::kNoDivisionItem);
    // After the reload field 2001 holds -32767, the value kNoDivisionItem stores.
    EXPECT_EQ(franchise("Chicago Bears")->value(2001, 256), -32767);
}

// --- Deleting ---------------------------------------------------------------

TEST_F(FranchiseRulesTest, DeletingRemovesTheRecordAndTheCount)
{
    openFullLeague();
    const int before = counts.teamCount;
    {
        FranchiseRules rules(registry(), counts);
        const RuleResult gone = rules.remove("Bears");
        ASSERT_TRUE(gone.ok()) << gone.message;
        EXPECT_EQ(gone.id, 18);
        EXPECT_EQ(counts.teamCount, before - 1);
        EXPECT_TRUE(rules.franchisesChanged());
        // The deleted name is remembered, so the next page opens on the first.
        EXPECT_EQ(rules.rememberedName(), "Bears");
        EXPECT_EQ(rules.franchiseChoice().selected, 0);
        // A second remove of the same name is refused as not found and leaves the count alone.
        const RuleResult again = rules.remove("Bears");
        EXPECT_FALSE(again.carriedOut());
        EXPECT_EQ(again.message, "CRITICAL - Team not found.");
        EXPECT_EQ(counts.teamCount, before - 1);
        // After close() the sticky franchise text holds the remembered name, which is checked once
        // rules has gone out of scope.
        rules.close();
    }
    EXPECT_EQ(registry().sticky().text(Sticky::kFranchise), "Bears");

    reopenLeague();
    // The lower count and the missing record survive a reload, so both reached the files.
    EXPECT_EQ(counts.teamCount, before - 1);
    EXPECT_EQ(franchise("Bears"), nullptr);
}

TEST_F(FranchiseRulesTest, DeletingTheLastFranchiseLeavesNothingToEdit)
{
    openLeague();
    FranchiseRules rules(registry(), counts);
    ASSERT_TRUE(rules.create(named("Only")).ok());
    ASSERT_TRUE(rules.remove("Only").ok());
    EXPECT_EQ(counts.teamCount, 0);
    const ListChoice choice = rules.franchiseChoice();
    EXPECT_TRUE(choice.names.empty());
    // With no names left the choice selects -1 and carries the critical message.
    EXPECT_EQ(choice.selected, -1);
    EXPECT_EQ(choice.message, "CRITICAL - No teams available.");
}

// --- What the pages show ----------------------------------------------------

TEST_F(FranchiseRulesTest, PagesOfferTheDivisionsAndTheRememberedFranchise)
{
    openFullLeague();
    // Set before FranchiseRules is built, so the choice it offers starts on Loners.
    registry().sticky().setText(Sticky::kFranchise, "Loners");
    FranchiseRules rules(registry(), counts);
    EXPECT_EQ(rules.divisionItems(),
              (std::vector<std::string>{" No assigned division", "AFC East", "NFC West"}));

    const ListChoice choice = rules.franchiseChoice();
    ASSERT_GE(choice.selected, 0);
    EXPECT_EQ(choice.names[std::size_t(choice.selected)], "Loners");
    // Bears comes first in the franchise list, ahead of Loners and the West teams.
    EXPECT_EQ(choice.names.front(), "Bears");

    // Whatever marks "no division", the box shows the first item.
    for (const char* name : {"Loners", "Orphans", "Strays"}) {
        FranchiseFields f;
        ASSERT_TRUE(rules.load(name, f).ok()) << name;
        EXPECT_EQ(f.division, FranchiseRules::kNoDivisionItem) << name;
    }
    FranchiseFields missing;
    EXPECT_EQ(rules.load("Lions", missing).message, "CRITICAL - Team not found.");
}

// --- When the file fails ----------------------------------------------------

TEST_F(FranchiseRulesTest, AClosedFileIsReportedAndTheRecordsStay)
{
    openFullLeague();
    const int before = counts.teamCount;
    FranchiseRules rules(registry(), counts);
    // Closing the underlying file makes later writes fail while the cache stays loaded.
    registry().teamFile().file().close();

    // The cache lets go of the franchise while its record stays in the file.
    const RuleResult removed = rules.remove("Loners");
    EXPECT_TRUE(removed.critical);
    EXPECT_EQ(removed.message, "CRITICAL - Failed to delete team  < 1 >.");
    // The result is critical, yet carriedOut is true: the cache and the count drop the franchise
    // even though the file still holds the record, as the reload below shows.
    EXPECT_TRUE(removed.carriedOut());
    EXPECT_EQ(franchise("Loners"), nullptr);
    EXPECT_EQ(counts.teamCount, before - 1);

    // With the file closed, create adds nothing to the cache or the count, but the typed name is
    // still remembered.
    const RuleResult made = rules.create(named("Rams"));
    EXPECT_FALSE(made.carriedOut());
    EXPECT_EQ(made.severity, RuleResult::Severity::Failure);
    EXPECT_EQ(made.message, "Team was not written to disk.");
    EXPECT_EQ(franchise("Rams"), nullptr);
    EXPECT_EQ(rules.rememberedName(), "Rams");
    EXPECT_EQ(counts.teamCount, before - 1);

    reopenLeague();
    // The reload brings back the file's view: Loners returns, the count is back to before, and
    // Rams never existed.
    EXPECT_EQ(counts.teamCount, before);
    EXPECT_NE(franchise("Loners"), nullptr);
    EXPECT_EQ(franchise("Rams"), nullptr);
}

TEST_F(FranchiseRulesTest, AFailedSaveLeavesTheFranchiseAsStored)
{
    openFullLeague();
    FranchiseRules rules(registry(), counts);
    FranchiseFields bears;
    ASSERT_TRUE(rules.load("Bears", bears).ok());
    bears.ownerName = "Halas";
    // The file is closed after loading, so only the save fails.
    registry().teamFile().file().close();

    const RuleResult edited = rules.edit("Bears", bears);
    EXPECT_FALSE(edited.carriedOut());
    EXPECT_EQ(edited.severity, RuleResult::Severity::Failure);
    EXPECT_EQ(edited.message, "Team was not written to disk.");
    FranchiseFields now;
    ASSERT_TRUE(rules.load("Bears", now).ok());
    // Loading again still gives the empty owner, so the failed edit left nothing of Halas behind.
    EXPECT_EQ(now.ownerName, "");
}

TEST_F(FranchiseRulesTest, NoFranchiseIsAddedOnceEveryIdIsHandedOut)
{
    // With the counters written as 32767 and 1 before opening, no franchise id is left for the
    // season and create must refuse.
    writeStateCounters(32767, 1);
    openLeague();
    FranchiseRules rules(registry(), counts);
    const RuleResult made = rules.create(named("Alpha"));
    EXPECT_FALSE(made.carriedOut());
    EXPECT_EQ(made.message,
              "No franchise can be added: this season has handed out every franchise id there is.");
    EXPECT_EQ(rules.rememberedName(), "Alpha") << "what was typed stays for another try";
    // Nothing was counted or written, so the reload still finds no team.
    EXPECT_EQ(counts.teamCount, 0);
    reopenLeague();
    EXPECT_EQ(counts.teamCount, 0);
}

TEST_F(FranchiseRulesTest, CountsThatWouldFallBelowZeroAreReported)
{
    openFullLeague();
    FranchiseRules rules(registry(), counts);
    // The shared count is forced to 0 while twenty teams exist, so decrementing it for the removal
    // would go below zero.
    counts.teamCount = 0;
    const RuleResult gone = rules.remove("Bears");
    // The franchise still leaves the cache, but the count is held at 0 and the result is critical.
    EXPECT_TRUE(gone.critical);
    EXPECT_EQ(gone.message, "CRITICAL - NumTeams went negative!");
    EXPECT_EQ(counts.teamCount, 0);
    EXPECT_EQ(franchise("Bears"), nullptr);
}

} // namespace
