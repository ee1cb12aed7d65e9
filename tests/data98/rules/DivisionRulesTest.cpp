/*
 * Exercises DivisionRules over a league fixture: creating divisions with ids drawn from the
 * season's counter, refusals that leave the division and state files byte for byte as they were,
 * edits, deletes that take franchises out of a division, write faults, and the lists the pages
 * show. Each test writes its division and team files, opens the league, and builds a DivisionRules
 * over the registry and the shared counts. Tests that check persistence reopen the league and look
 * divisions and franchises up again by name, so the outcome is read back from disk rather than
 * from memory.
 */
#include "LeagueFixture.h"

#include "records/DBFile.h"
#include "records/FileOps.h"
#include "league/Division.h"
#include "league/DivisionFile.h"
#include "league/DivisionQuery.h"
#include "rules/DivisionRules.h"
#include "rules/FranchiseRules.h"
#include "league/MapFactory.h"
#include "records/SeasonState.h"
#include "records/Sticky.h"
#include "league/Team.h"
#include "league/TeamQuery.h"

#include <cerrno>
#include <string>
#include <vector>

namespace {

using namespace league;

// Messages shared by the create and edit refusals.
const char kRequired[] = "Long and short division names are required.";
const char kDuplicateLong[] = "A duplicate long name is not allowed.";
const char kDuplicateShort[] = "A duplicate short name is not allowed.";

class DivisionRulesTest : public LeagueTest {
protected:
    // NFC West (id 3) with Rams, Niners and Seahawks; AFC East (id 5) with
    // Jets; Loners in no division.
    void openTwoDivisions()
    {
        // Division ids 3 and 5. Each team's third value is its division; Loners has none.
        writeDivisions({{3, "NFC West", "NFCW"}, {5, "AFC East", "AFCE"}});
        writeTeams({{2, "Rams", 3}, {3, "Niners", 3}, {4, "Jets", 5}, {5, "Seahawks", 3}, {6, "Loners"}});
        openLeague();
    }

    // Finds by field 3002, the long name, compared as stored, leading blanks included. Returns
    // nullptr when no division matches.
    static Division* division(const std::string& longName)
    {
        return registry().divisionQuery().findFirstByText(3002, longName);
    }
    // Franchises are found by their name field, 2003.
    static Team* franchise(const std::string& name)
    {
        return registry().teamQuery().findFirstByText(2003, name);
    }
};

// --- Creating ---------------------------------------------------------------

TEST_F(DivisionRulesTest, IdsRunThreeFiveSevenAndEverythingReachesTheFile)
{
    // What the division file's record area held last must not reach a new
    // division: this one has members.
    writeDivisions({{1, "Old", "OLD", {2, 3}}});
    openLeague();
    // The league id set here reaches each new division as field 3001.
    registry().seasonState().setNumber(SeasonState::kLeagueIdCode, 12);
    {
        DivisionRules rules(registry(), counts);
        // Removing Old empties the file, so the ids of the new divisions come from the counter
        // alone: 3, 5 and 7, two apart.
        ASSERT_TRUE(rules.remove("Old").ok());
        EXPECT_EQ(rules.create({"NFC West", "NFCW"}).id, 3);
        EXPECT_EQ(rules.create({"NFC East", "NFCE"}).id, 5);
        EXPECT_EQ(rules.create({"NFC North", "NFCN"}).id, 7);
        EXPECT_EQ(counts.divisionCount, 3);
        // The counts object and the cache's counts agree after each create.
        EXPECT_EQ(leagueCounts(registry().cache()).divisionCount, 3);
    }

    // Reopening reads everything back from disk. Field 3004 must be 0 even though the record area
    // last held Old and its members.
    reopenLeague();
    EXPECT_EQ(counts.divisionCount, 3);
    const Division* east = division("NFC East");
    ASSERT_NE(east, nullptr);
    EXPECT_EQ(east->value(3000), 5);
    EXPECT_EQ(east->value(3001), 12);
    EXPECT_EQ(east->text(3003), "NFCE");
    EXPECT_EQ(east->value(3004), 0);
    EXPECT_EQ(east->value(3005), 16);
}

TEST_F(DivisionRulesTest, ANewIdSkipsOneADivisionAlreadyHolds)
{
    // The state file was lost: its counter starts again at 1 while the
    // division file still holds ids 3 and 5.
    writeDivisions({{3, "NFC West", "NFCW"}, {5, "NFC East", "NFCE"}});
    openLeague();
    DivisionRules rules(registry(), counts);
    // The restarted counter would give 3, then 5, both already held, so the first free id is 7.
    EXPECT_EQ(rules.create({"NFC North", "NFCN"}).id, 7);
}

TEST_F(DivisionRulesTest, NoDivisionIsAddedOnceEveryIdIsHandedOut)
{
    // The last number left would make an id of 32767; after it none is left.
    writeStateCounters(1, 32765);
    openLeague();
    DivisionRules rules(registry(), counts);
    // 32767 is given out, but the next create is refused and the division count stays at 1, in
    // memory and after reopening.
    EXPECT_EQ(rules.create({"NFC West", "NFCW"}).id, 32767);
    const RuleResult made = rules.create({"NFC East", "NFCE"});
    EXPECT_FALSE(made.carriedOut());
    EXPECT_EQ(made.message, "No division can be added: this season has handed out every division id there is.");
    EXPECT_EQ(counts.divisionCount, 1);
    reopenLeague();
    EXPECT_EQ(counts.divisionCount, 1);
}

TEST_F(DivisionRulesTest, CreateRefusalsChangeNothing)
{
    openTwoDivisions();
    DivisionRules rules(registry(), counts);
    // Byte copies of both files show that no refusal writes anything, not even a counter.
    const std::vector<std::uint8_t> divisionFile = readFileBytes("DIV_98.DB");
    const std::vector<std::uint8_t> stateFile = readFileBytes("State_98.DB");

    struct Case {
        DivisionFields fields;
        std::string message;
    };
    // Names of blanks alone count as missing. The limits are 39 and 4 characters. Duplicates are
    // matched after leading blanks are dropped. When both names clash, the long name is reported
    // first.
    const std::vector<Case> cases = {
        {{"", "NFCN"}, kRequired},
        {{"NFC North", ""}, kRequired},
        {{"   ", "NFCN"}, kRequired},
        {{"NFC North", "  "}, kRequired},
        {{std::string(40, 'x'), "NFCN"}, "The long name may be at most 39 characters long."},
        {{"NFC North", "NFCNO"}, "The abbreviation may be at most 4 characters long."},
        {{"NFC West", "NFCN"}, kDuplicateLong},
        {{"  NFC West", "NFCN"}, kDuplicateLong},
        {{"NFC West", "NFCW"}, kDuplicateLong},
        {{"NFC North", "NFCW"}, kDuplicateShort},
        {{"NFC North", " NFCW"}, kDuplicateShort},
    };
    for (const Case& c : cases) {
        const RuleResult result = rules.create(c.fields);
        EXPECT_FALSE(result.carriedOut()) << c.fields.longName << "/" << c.fields.abbreviation;
        EXPECT_EQ(result.message, c.message) << c.fields.longName << "/" << c.fields.abbreviation;
    }
    EXPECT_EQ(counts.divisionCount, 2);
    // A refused create leaves the remembered name empty.
    EXPECT_EQ(rules.rememberedName(), "");
    EXPECT_EQ(readFileBytes("DIV_98.DB"), divisionFile);
    EXPECT_EQ(readFileBytes("State_98.DB"), stateFile);
}

TEST_F(DivisionRulesTest, LeadingBlanksOfANewDivisionGo)
{
    openTwoDivisions();
    {
        DivisionRules rules(registry(), counts);
        // The limit applies to what is stored.
        const std::string longest(39, 'L');
        // 39 letters after two blanks pass because the limit applies to the trimmed name. A
        // leading tab is dropped as well.
        ASSERT_TRUE(rules.create({"  " + longest, "\tLL"}).ok());
        const RuleResult north = rules.create({"  NFC North", "  NFCN"});
        ASSERT_TRUE(north.ok());
        // The confirmation names the division as stored.
        EXPECT_EQ(north.message, "Division \"NFC North\" created.");
        // A successful create remembers the trimmed name.
        EXPECT_EQ(rules.rememberedName(), "NFC North");
        // Letter case makes another name.
        EXPECT_TRUE(rules.create({"nfc west", "nfcw"}).ok());
    }
    // After reopening, the trimmed names and abbreviations are found on disk.
    reopenLeague();
    ASSERT_NE(division("NFC North"), nullptr);
    EXPECT_EQ(division("NFC North")->text(3003), "NFCN");
    ASSERT_NE(division(std::string(39, 'L')), nullptr);
    EXPECT_EQ(division(std::string(39, 'L'))->text(3003), "LL");
    EXPECT_NE(division("nfc west"), nullptr);
}

// --- Editing ----------------------------------------------------------------

TEST_F(DivisionRulesTest, EditRefusalsChangeNothing)
{
    openTwoDivisions();
    DivisionRules rules(registry(), counts);
    const std::vector<std::uint8_t> divisionFile = readFileBytes("DIV_98.DB");

    struct Case {
        std::string editing;
        DivisionFields fields;
        std::string message;
    };
    // The first case edits a division that does not exist. The last proves that both names are
    // checked before either one is written.
    const std::vector<Case> cases = {
        {"NFC North", {"NFC North", "NFCN"}, "CRITICAL - Division not found."},
        {"NFC West", {"", "NFCW"}, kRequired},
        {"NFC West", {"NFC West", ""}, kRequired},
        {"NFC West", {"NFC West", "NFCWX"}, "The abbreviation may be at most 4 characters long."},
        {"NFC West", {"AFC East", "NFCW"}, kDuplicateLong},
        // Both names are checked before either is set: the new long name
        // must not stay behind when the abbreviation is refused.
        {"NFC West", {"NFC Pacific", "AFCE"}, kDuplicateShort},
    };
    for (const Case& c : cases) {
        const RuleResult result = rules.edit(c.editing, c.fields);
        EXPECT_FALSE(result.carriedOut()) << c.fields.longName << "/" << c.fields.abbreviation;
        EXPECT_EQ(result.message, c.message) << c.fields.longName << "/" << c.fields.abbreviation;
    }
    DivisionFields west;
    // load fills the fields of a division found by its long name; the abbreviation is still the
    // old one.
    ASSERT_TRUE(rules.load("NFC West", west).ok());
    EXPECT_EQ(west.abbreviation, "NFCW");
    EXPECT_EQ(division("NFC Pacific"), nullptr);
    EXPECT_EQ(readFileBytes("DIV_98.DB"), divisionFile);
}

TEST_F(DivisionRulesTest, EditsKeepTheirBlanksAndAreFoundByTheNewNames)
{
    openTwoDivisions();
    {
        DivisionRules rules(registry(), counts);
        // Unchanged names are not duplicates of themselves.
        EXPECT_TRUE(rules.edit("NFC West", {"NFC West", "NFCW"}).ok());
        // Unlike create, edit keeps leading blanks, so the division is found only by "  NFC
        // Pacific".
        const RuleResult edited = rules.edit("NFC West", {"  NFC Pacific", "NFCP"});
        ASSERT_TRUE(edited.ok()) << edited.message;
        // The edited division keeps its id, 3.
        EXPECT_EQ(edited.id, 3);
        EXPECT_EQ(rules.rememberedName(), "  NFC Pacific");
        EXPECT_EQ(division("NFC West"), nullptr);
        ASSERT_NE(division("  NFC Pacific"), nullptr);
        // Lookup by abbreviation, field 3003, returns the same division object as lookup by the
        // new long name.
        EXPECT_EQ(registry().divisionQuery().findFirstByText(3003, "NFCP"), division("  NFC Pacific"));
        // The old names are free again, the new ones taken.
        EXPECT_TRUE(rules.create({"NFC West", "NFCW"}).ok());
        EXPECT_EQ(rules.create({"NFC Atlantic", "NFCP"}).message, kDuplicateShort);
        // The blank-led long name is a duplicate when another division is edited to it.
        EXPECT_EQ(rules.edit("AFC East", {"  NFC Pacific", "AFCE"}).message, kDuplicateLong);
    }
    reopenLeague();
    const Division* pacific = division("  NFC Pacific");
    ASSERT_NE(pacific, nullptr);
    EXPECT_EQ(pacific->value(3000), 3);
    // The id and abbreviation are read back after reopening; the franchise's field 2004 then shows
    // the division's new abbreviation.
    EXPECT_EQ(pacific->text(3003), "NFCP");
    // Its franchises still belong to it.
    EXPECT_EQ(franchise("Rams")->text(2004), "NFCP");
}

// --- Deleting ---------------------------------------------------------------

TEST_F(DivisionRulesTest, DeletingLeavesItsFranchisesWithoutADivision)
{
    openTwoDivisions();
    // Franchises are kept when their division is deleted, so the team count stays at its starting
    // value.
    const int franchises = counts.teamCount;
    {
        DivisionRules rules(registry(), counts);
        const RuleResult gone = rules.remove("NFC West");
        ASSERT_TRUE(gone.ok()) << gone.message;
        EXPECT_EQ(gone.id, 3);
        EXPECT_EQ(counts.divisionCount, 1);
        EXPECT_EQ(counts.teamCount, franchises);
        EXPECT_EQ(rules.rememberedName(), "NFC West");
        // The franchise keys follow at once.
        EXPECT_EQ(registry().teamQuery().findFirstByNumber(2001, 3), nullptr);
        // A second delete of the same name is refused and the count stays at 1.
        EXPECT_EQ(rules.remove("NFC West").message, "CRITICAL - Division not found.");
        EXPECT_EQ(counts.divisionCount, 1);
        // close writes the remembered name into the sticky settings, which the next line checks.
        rules.close();
    }
    EXPECT_EQ(registry().sticky().text(Sticky::kDivision), "NFC West");

    reopenLeague();
    EXPECT_EQ(division("NFC West"), nullptr);
    for (const char* name : {"Rams", "Niners", "Seahawks", "Loners"})
        EXPECT_EQ(franchise(name)->value(2001, 256), -32767) << name;
    EXPECT_EQ(franchise("Jets")->value(2001, 256), 5);
    // The franchise dialog shows them without a division.
    FranchiseRules franchiseRules(registry(), counts);
    FranchiseFields rams;
    ASSERT_TRUE(franchiseRules.load("Rams", rams).ok());
    // The franchise dialog maps that value to its no-division item.
    EXPECT_EQ(rams.division, FranchiseRules::kNoDivisionItem);
}

TEST_F(DivisionRulesTest, ClosedFileOnDeleteKeepsTheFranchisesAssigned)
{
    openTwoDivisions();
    DivisionRules rules(registry(), counts);
    // The division file's underlying file is closed behind the rules' back, so the next write
    // fails.
    registry().divisionFile().file().close();

    const RuleResult gone = rules.remove("NFC West");
    EXPECT_TRUE(gone.critical);
    // After the failed delete, the division is gone from memory and the count has dropped, while
    // Rams still has division 3.
    EXPECT_EQ(gone.message, "CRITICAL - Failed to delete division  < 1 >.");
    EXPECT_EQ(division("NFC West"), nullptr);
    EXPECT_EQ(counts.divisionCount, 1);
    EXPECT_EQ(franchise("Rams")->value(2001, 256), 3);

    const RuleResult made = rules.create({"NFC North", "NFCN"});
    EXPECT_FALSE(made.carriedOut());
    EXPECT_EQ(made.severity, RuleResult::Severity::Failure);
    // A create on the closed file is a Failure, yet its name is remembered and nothing is added.
    EXPECT_EQ(made.message, "Division was not written to disk.");
    EXPECT_EQ(rules.rememberedName(), "NFC North");
    EXPECT_EQ(division("NFC North"), nullptr);
    EXPECT_EQ(counts.divisionCount, 1);

    // Nothing was deleted on disk, so reopening brings NFC West back with Rams still in it.
    reopenLeague();
    EXPECT_NE(division("NFC West"), nullptr);
    EXPECT_EQ(franchise("Rams")->value(2001, 256), 3);
}

// Rams, Niners and Seahawks leave NFC West before it goes; a disk that
// refuses the second of them keeps the division and all three in it.
TEST_F(DivisionRulesTest, AFranchiseThatCannotLeaveKeepsTheDivisionWhole)
{
    openTwoDivisions();
    DivisionRules rules(registry(), counts);
    RuleResult gone;
    {
        // While the fault is in scope, the second write fails with ENOSPC. The braces confine it
        // to the remove call.
        fileops::ScopedFault fault({fileops::Op::Write, 2, ENOSPC, true, false});
        gone = rules.remove("NFC West");
    }
    EXPECT_FALSE(gone.carriedOut());
    // The message names the franchise whose write failed, the second of the three.
    EXPECT_EQ(gone.message, "The division was not deleted: its franchise \"Niners\" could not be written to disk.");
    // The division, the count and all three franchises stay as they were, in memory and after
    // reopening.
    EXPECT_NE(division("NFC West"), nullptr);
    EXPECT_EQ(counts.divisionCount, 2);
    for (const char* name : {"Rams", "Niners", "Seahawks"})
        EXPECT_EQ(franchise(name)->value(2001, 256), 3) << name;

    reopenLeague();
    EXPECT_NE(division("NFC West"), nullptr);
    for (const char* name : {"Rams", "Niners", "Seahawks"})
        EXPECT_EQ(franchise(name)->value(2001, 256), 3) << name;
}

TEST_F(DivisionRulesTest, CountsThatWouldFallBelowZeroAreReported)
{
    openTwoDivisions();
    DivisionRules rules(registry(), counts);
    // With the count forced to 0, deleting one division would take it below zero.
    counts.divisionCount = 0;
    const RuleResult gone = rules.remove("AFC East");
    EXPECT_TRUE(gone.critical);
    EXPECT_EQ(gone.message, "CRITICAL - NumDivisions went negative!");
    EXPECT_EQ(counts.divisionCount, 0);
    // The count stays at 0 and the delete is reported as critical, yet Jets is already out of its
    // division.
    EXPECT_EQ(franchise("Jets")->value(2001, 256), -32767);
}

// --- What the pages show ----------------------------------------------------

TEST_F(DivisionRulesTest, PagesListDivisionsInIdOrderWithTheRememberedOneSelected)
{
    // Written in the order 5, then 3, to show that the delete list orders divisions by id, not by
    // file order.
    writeDivisions({{5, "AFC East", "AFCE"}, {3, "NFC West", "NFCW"}});
    openLeague();
    registry().sticky().setText(Sticky::kDivision, "AFC East");
    DivisionRules rules(registry(), counts);
    const ListChoice choice = rules.divisionChoice();
    EXPECT_EQ(choice.names, (std::vector<std::string>{"NFC West", "AFC East"}));
    // The remembered AFC East is second by id, so index 1 is selected.
    EXPECT_EQ(choice.selected, 1);
    // The Edit page lists them by name; the remembered one stays chosen.
    const ListChoice byName = rules.editChoice();
    EXPECT_EQ(byName.names, (std::vector<std::string>{"AFC East", "NFC West"}));
    EXPECT_EQ(byName.selected, 0);
    // Without a remembered division among them, each page starts on its own
    // first: the first made on Delete, the first by name on Edit.
    for (const char* remembered : {"", "Gone"}) {
        rules.setRememberedName(remembered);
        EXPECT_EQ(rules.divisionChoice().selected, 0) << remembered;
        const ListChoice edit = rules.editChoice();
        EXPECT_EQ(edit.names[std::size_t(edit.selected)], "AFC East") << remembered;
    }
    DivisionFields west;
    ASSERT_TRUE(rules.load("NFC West", west).ok());
    EXPECT_EQ(west.abbreviation, "NFCW");

    // With both divisions removed, the lists are empty, carry the critical message, and the edit
    // list selects -1.
    ASSERT_TRUE(rules.remove("NFC West").ok());
    ASSERT_TRUE(rules.remove("AFC East").ok());
    const ListChoice none = rules.divisionChoice();
    EXPECT_TRUE(none.names.empty());
    EXPECT_EQ(none.message, "CRITICAL - No divisions available.");
    EXPECT_EQ(rules.editChoice().selected, -1);
    EXPECT_EQ(rules.editChoice().message, "CRITICAL - No divisions available.");
}

} // namespace
