// The preferences dialog's rules: what its boxes show for stored values the
// boxes have no item for, what OK stores, and a save the disk refuses.

#include "TestSupport.h"

#include "league/Preferences.h"
#include "records/FileOps.h"
#include "records/MyMemory.h"
#include "rules/OptionsRules.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each test gets a fresh temporary directory and a Preferences object loaded before the test body
// runs. TearDown releases it and then requires the global allocator to hold no live blocks, so any
// block the rules under test leave behind fails the test.
class OptionsRulesTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        // The allocator has to exist before makeTracked allocates the preferences. It is destroyed
        // only after the leak check in TearDown.
        MyMemory::ensureAllocator();
        m_prefs = makeTracked<Preferences>(GM_HERE);
        m_prefs->load();
    }
    void TearDown() override
    {
        // The object is released first, because while m_prefs holds it its blocks are still live
        // and liveBlocksBySerial would not be empty.
        m_prefs.reset();
        EXPECT_TRUE(MyMemory::global()->liveBlocksBySerial().empty());
        MyMemory::destroyAllocator();
        TempDirTest::TearDown();
    }

    Preferences& prefs() { return *m_prefs; }

    // Every preference the dialog stores, as numbers, and the path.
    std::pair<std::vector<int>, std::string> everything() const
    {
        std::vector<int> numbers;
        // Every code from kFirstCode through kLastCode is read, so a store that touched any
        // numeric preference, even one with no box in the dialog, changes the first vector. The
        // background path is text and forms the second member.
        for (int code = Preferences::kFirstCode; code <= Preferences::kLastCode; ++code)
            numbers.push_back(m_prefs->value(code));
        return {numbers, m_prefs->text(Preferences::kBackgroundImage)};
    }

    // A choice that differs from the defaults in every box.
    static OptionsChoice changedChoice()
    {
        OptionsChoice c;
        c.borderWidth = 3;
        // The non-ASCII character checks that the path comes back byte for byte after storing and
        // reloading.
        c.backgroundImage = "images/turf é.jpg";
        c.reportColours = false;
        c.headerColour = 0x00102030;
        c.bodyColour = 0x00405060;
        c.totalsColour = 0x00708090;
        c.onlyPlayersWithPoints = true;
        c.topPlayerCount = 100;
        c.byeIsVictory = false;
        c.manyGamesPerWeek = true;
        c.playoffWeeks = 4;
        c.multiDraft = true;
        c.restrictDraft = true;
        // The seven limits all differ, so a store that wrote one into the wrong position code
        // would show.
        c.mostPerPosition = {0, 1, 2, 3, 4, 5, 10};
        return c;
    }

private:
    Tracked<Preferences> m_prefs;
};

} // namespace

TEST_F(OptionsRulesTest, StoredValuesWithoutAnItemShowTheNearestItem)
{
    struct Case {
        int code;
        int stored;
        // A pointer to member lets one table check different OptionsChoice fields that load fills
        // from different codes.
        int OptionsChoice::*shown;
        int expected;
    };
    // From the table: a stored top count of 30 shows 25 and 0 also shows 25, while 50 and 5 show
    // as stored. A border width of 15 shows 10 and -1 shows 0. Playoff weeks of 11 and -5 show 10
    // and 0.
    const Case cases[] = {
        {Preferences::kTopPlayerCount, 30, &OptionsChoice::topPlayerCount, 25},
        {Preferences::kTopPlayerCount, 0, &OptionsChoice::topPlayerCount, 25},
        {Preferences::kTopPlayerCount, 50, &OptionsChoice::topPlayerCount, 50},
        {Preferences::kTopPlayerCount, 5, &OptionsChoice::topPlayerCount, 5},
        {Preferences::kBorderWidth, 10, &OptionsChoice::borderWidth, 10},
        {Preferences::kBorderWidth, 15, &OptionsChoice::borderWidth, 10},
        {Preferences::kBorderWidth, -1, &OptionsChoice::borderWidth, 0},
        {Preferences::kPlayoffWeeks, 11, &OptionsChoice::playoffWeeks, 10},
        {Preferences::kPlayoffWeeks, -5, &OptionsChoice::playoffWeeks, 0},
    };
    for (const Case& c : cases) {
        // Resetting first keeps one case's stored value from leaking into the next.
        prefs().resetToDefaults();
        prefs().setNumber(c.code, c.stored);
        // The code and the stored value are streamed to name the failing row, since the loop
        // shares one line.
        EXPECT_EQ(OptionsRules::load(prefs()).*c.shown, c.expected) << c.code << " = " << c.stored;
    }
}

TEST_F(OptionsRulesTest, AQuarterbackLimitOf99MeansNoRestriction)
{
    // A QB limit of 99 marks no restriction. load then ignores the six other stored limits and
    // shows kSuggestedLimits, as the 9 stored in the next position's code shows.
    prefs().setNumber(Preferences::kMostQB, 99);
    prefs().setNumber(Preferences::kMostQB + 1, 9);
    OptionsChoice shown = OptionsRules::load(prefs());
    EXPECT_FALSE(shown.restrictDraft);
    EXPECT_EQ(shown.mostPerPosition, OptionsRules::kSuggestedLimits);

    // Any other QB limit restricts; a limit past the boxes' last item shows as 10.
    prefs().setNumber(Preferences::kMostQB, 1);
    // A 99 stored in the last position's code appears as 10 in the expected array.
    prefs().setNumber(Preferences::kMostQB + 6, 99);
    shown = OptionsRules::load(prefs());
    EXPECT_TRUE(shown.restrictDraft);
    // The 1 and 9 are as stored and 10 is the clamped last limit. The middle four are whatever the
    // preferences already held for those codes.
    EXPECT_EQ(shown.mostPerPosition, (std::array<int, 7>{1, 9, 4, 2, 2, 2, 10}));

    // Unrestricted, OK stores 99 in all seven, whatever the boxes show.
    shown.restrictDraft = false;
    // With restrictDraft off, store writes 99 to every code from kMostQB to kMostSPE, so the next
    // load shows kSuggestedLimits again.
    ASSERT_TRUE(OptionsRules::store(prefs(), shown).ok());
    for (int code = Preferences::kMostQB; code <= Preferences::kMostSPE; ++code)
        EXPECT_EQ(prefs().value(code), 99) << code;
    EXPECT_EQ(OptionsRules::load(prefs()).mostPerPosition, OptionsRules::kSuggestedLimits);
}

TEST_F(OptionsRulesTest, StoringSavesEveryBoxAndNothingElse)
{
    // The year and week have no box in the dialog. They are checked after the reload to show that
    // store keeps them while rewriting the file.
    prefs().setNumber(Preferences::kSeasonYear, 1998);
    prefs().setNumber(Preferences::kSelectedWeek, 5);
    const OptionsChoice choice = changedChoice();
    ASSERT_TRUE(OptionsRules::store(prefs(), choice).ok());
    EXPECT_EQ(OptionsRules::load(prefs()), choice);

    // What the file holds, read by a fresh start.
    Tracked<Preferences> reread = makeTracked<Preferences>(GM_HERE);
    reread->load();
    EXPECT_EQ(OptionsRules::load(*reread), choice);
    // 0 is the first of changedChoice's limits, stored as it is because restrictDraft is true.
    EXPECT_EQ(reread->value(Preferences::kMostQB), 0);
    EXPECT_EQ(reread->value(Preferences::kSeasonYear), 1998);
    EXPECT_EQ(reread->value(Preferences::kSelectedWeek), 5);
    EXPECT_EQ(reread->value(Preferences::kExportFlag), 1);
}

TEST_F(OptionsRulesTest, ASaveTheDiskRefusesSaysWhyAndChangesNothing)
{
    // After this, everything() differs from the file. A failed store must restore this in-memory
    // state, not the file's.
    prefs().setNumber(Preferences::kSelectedWeek, 3); // not yet saved: memory stays ahead of the file
    const auto memory = everything();
    // Raw bytes are compared, so a partial write that still leaves a readable file fails the
    // check.
    const std::vector<std::uint8_t> file = readFileBytes(Preferences::kFileName);
    // Each Fault makes one file operation fail, two during writing and one during sync. reasons
    // holds the system error text expected for the case at the same index.
    const fileops::Fault faults[] = {
        {fileops::Op::Write, 1, 28, false, false},
        {fileops::Op::Write, 1, 28, true, false},
        {fileops::Op::Sync, 1, 5, false, false},
    };
    const char* reasons[] = {"No space left on device", "No space left on device", "Input/output error"};
    for (std::size_t i = 0; i < std::size(faults); ++i) {
        // Declared inside the loop body, so each fault lives for one pass only.
        fileops::ScopedFault fault(faults[i]);
        const RuleResult result = OptionsRules::store(prefs(), changedChoice());
        // struck() shows that the fault actually fired, so a pass cannot come from store never
        // reaching that operation.
        EXPECT_TRUE(fault.struck());
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.severity, RuleResult::Severity::Failure);
        EXPECT_EQ(result.message, std::string("The preferences could not be written to Prefs.db: ") +
                                      reasons[i] + "; nothing was changed.");
        EXPECT_EQ(everything(), memory) << i;
        EXPECT_EQ(readFileBytes(Preferences::kFileName), file) << i;
    }
}

// 511 bytes is the longest path kept. One byte more is refused with code 1.
TEST_F(OptionsRulesTest, ABackgroundPathTooLongForItsFieldIsRefused)
{
    OptionsChoice choice = changedChoice();
    choice.backgroundImage = std::string(511, 'a');
    ASSERT_TRUE(OptionsRules::store(prefs(), choice).ok());
    EXPECT_EQ(prefs().text(Preferences::kBackgroundImage), choice.backgroundImage);

    const auto memory = everything();
    choice.backgroundImage += "b";
    // The border width changes together with the too-long path, so the unchanged everything()
    // shows that the whole store is refused, not just the path.
    choice.borderWidth = 7;
    const RuleResult result = OptionsRules::store(prefs(), choice);
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.message,
              "The path of the background image is too long: at most 511 bytes are kept, this one has 512.");
    EXPECT_EQ(everything(), memory);
}

TEST(OptionsRulesPages, TheFirstPageIsTheOneRemembered)
{
    // Pages 0 to 3 pass through. Anything above or below that range, here 4 and -1, opens page 0.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}};
    for (const auto& [remembered, page] : cases)
        EXPECT_EQ(OptionsRules::firstPage(remembered), page) << remembered;
}

// --- The Standings page -------------------------------------------------------

namespace {

using standings::Step;

// The tests below read this as a season whose last week is 17, in a league of 10 franchises.
constexpr StandingsSeason kSeason{1998, 17, 10};

// Fails the calling test with the reason if load returns nonzero. The settings are returned either
// way, defaults included.
StandingsSettings readStandings(int year = kSeason.year)
{
    StandingsSettings settings;
    std::string failure;
    EXPECT_EQ(standingssettings::load(year, settings, failure), 0) << failure;
    return settings;
}

} // namespace

TEST(OptionsRulesStandings, TheBoxesStandForTheSettingsBothWays)
{
    // Three settings are round-tripped: the defaults, a two-step chain with a playoff format, and
    // an empty chain. Each must come back equal from standingsSettings.
    StandingsSettings playoffs;
    playoffs.chain = {Step::Division, Step::PointsFor};
    playoffs.morePointsAgainst = true;
    playoffs.median = true;
    playoffs.playoffs = {6, 2, true, 14, 1, true};
    StandingsSettings noChain;
    noChain.chain.clear();
    for (const StandingsSettings& settings : {StandingsSettings{}, playoffs, noChain}) {
        const StandingsChoice choice = OptionsRules::standingsChoice(settings, kSeason, 0);
        // Every step once: the chain's first, in order, then the rest unticked.
        ASSERT_EQ(choice.tieBreakers.size(), std::size_t(StandingsSettings::kStepCount));
        // The chain's steps come first, so entry i is ticked exactly when i is below the chain's
        // length.
        for (std::size_t i = 0; i < choice.tieBreakers.size(); ++i)
            EXPECT_EQ(choice.tieBreakers[i].inChain, i < settings.chain.size()) << i;
        EXPECT_EQ(OptionsRules::standingsSettings(choice), settings)
            << standings::formatChain(settings.chain);
    }
    const StandingsChoice shown = OptionsRules::standingsChoice(playoffs, kSeason, 0);
    const std::vector<StandingsChoice::TieBreaker> expected{{Step::Division, true},
                                                            {Step::PointsFor, true},
                                                            {Step::HeadToHead, false},
                                                            {Step::PointsAgainst, false},
                                                            {Step::RecentWeek, false}};
    EXPECT_EQ(shown.tieBreakers, expected);

    // Only the ticked steps count, whatever their places among the others;
    // "None" keeps nothing of what the other playoff boxes hold.
    StandingsChoice changed = shown;
    // Division is unticked, and the swap sends PointsFor to index 4 and RecentWeek to index 1.
    // PointsFor is then the only ticked step, so the chain is PointsFor alone.
    changed.tieBreakers[0].inChain = false;
    std::swap(changed.tieBreakers[1], changed.tieBreakers[4]);
    changed.playoffs.teams = 0;
    const StandingsSettings stored = OptionsRules::standingsSettings(changed);
    EXPECT_EQ(stored.chain, (std::vector<Step>{Step::PointsFor}));
    // This swap puts HeadToHead at index 1, and it is then ticked. The chain follows list order,
    // so HeadToHead comes before PointsFor at index 4.
    std::swap(changed.tieBreakers[1], changed.tieBreakers[2]);
    changed.tieBreakers[1].inChain = true;
    EXPECT_EQ(OptionsRules::standingsSettings(changed).chain,
              (std::vector<Step>{Step::HeadToHead, Step::PointsFor}));
    // stored was made with teams set to 0, so its playoffs equal a default-constructed Playoffs
    // whatever the other boxes held.
    EXPECT_EQ(stored.playoffs, StandingsSettings::Playoffs{});
}

TEST(OptionsRulesStandings, TheFirstPlayoffWeekShown)
{
    struct Case {
        int teams;
        int storedWeek;
        int emptyWeeks; // what the schedule leaves for the playoffs
        int shown;
    };
    // With no playoffs, a 17-week season with 3 weeks left empty shows week 15 (17 - 3 + 1). With
    // none empty it shows 17, and with 30 empty it stops at 2. A stored format keeps its week
    // unless that week is past 17, where it shows 17.
    const Case cases[] = {
        {0, 0, 3, 15},  // no playoffs: the first week the schedule leaves empty
        {0, 0, 0, 17},  // nothing left empty: the last week
        {0, 0, 30, 2},  // more left empty than the season has
        {4, 12, 3, 12}, // a format keeps its week
        {4, 20, 0, 17}, // past this season's last week
    };
    for (const Case& c : cases) {
        StandingsSettings settings;
        // With a team count of 0 the default playoffs are left in place, so only cases with teams
        // carry a stored week.
        if (c.teams)
            settings.playoffs = {c.teams, 0, false, c.storedWeek, 1, false};
        EXPECT_EQ(OptionsRules::standingsChoice(settings, kSeason, c.emptyWeeks).playoffs.firstWeek, c.shown)
            << c.teams << " teams, week " << c.storedWeek << ", " << c.emptyWeeks << " empty";
    }
}

TEST(OptionsRulesStandings, ThePlayoffBoxesOfferWhatCanBePlayed)
{
    // range appends first to last to the leading items, so range({0}, 2, 10) is 0 followed by 2 to
    // 10, and a single team is never offered.
    const auto range = [](std::vector<int> items, int first, int last) {
        for (int n = first; n <= last; ++n)
            items.push_back(n);
        return items;
    };
    EXPECT_EQ(OptionsRules::playoffTeamItems(10, 0), range({0}, 2, 10));
    // Even with 20 franchises the team items stop at 16, and one franchise is offered only 0.
    EXPECT_EQ(OptionsRules::playoffTeamItems(20, 0), range({0}, 2, 16));
    EXPECT_EQ(OptionsRules::playoffTeamItems(1, 0), std::vector<int>{0});
    // A format stored for more teams than the league now has still shows.
    EXPECT_EQ(OptionsRules::playoffTeamItems(6, 8), range({0}, 2, 8));

    const std::pair<int, std::vector<int>> byes[] = {
        {0, {0}}, {2, {0}}, {3, {1}}, {4, {0}}, {6, {2}}, {7, {1}}, {12, {4}}, {16, {0}},
    };
    for (const auto& [teams, items] : byes)
        EXPECT_EQ(OptionsRules::playoffByeItems(teams), items) << teams;

    // Weeks 2 to the last week are offered, and a season of 0 weeks offers nothing.
    EXPECT_EQ(OptionsRules::firstPlayoffWeekItems(17), range({}, 2, 17));
    EXPECT_TRUE(OptionsRules::firstPlayoffWeekItems(0).empty());
}

TEST_F(OptionsRulesTest, OkWritesTheStandingsOnlyWhenThePageWasChanged)
{
    // A format this league cannot play, stored while it had more franchises.
    StandingsSettings before;
    // 16 teams is more than this 10-franchise league could play, so the format would be refused if
    // it were written.
    before.playoffs = {16, 0, false, 2, 1, false};
    std::string failure;
    ASSERT_EQ(standingssettings::save(1998, before, failure), 0) << failure;
    const std::vector<std::uint8_t> file = readFileBytes("STAND_98.DB");

    StandingsChoice shown;
    ASSERT_EQ(OptionsRules::loadStandings(prefs(), kSeason, shown, failure), 0) << failure;
    EXPECT_EQ(shown.playoffs.teams, 16);
    // The same choice is passed as both the shown and the changed page, so the page counts as
    // unchanged. The standings file's bytes must stay identical while the preferences are still
    // stored.
    ASSERT_TRUE(OptionsRules::store(prefs(), changedChoice(), kSeason, shown, shown).ok());
    EXPECT_EQ(readFileBytes("STAND_98.DB"), file);
    EXPECT_EQ(OptionsRules::load(prefs()), changedChoice());

    StandingsChoice changed = shown;
    changed.median = true;
    changed.playoffs = {4, 0, true, 16, 1, false};
    // Once the page changed, the standings file holds the changed settings and the preferences
    // hold the default OptionsChoice.
    ASSERT_TRUE(OptionsRules::store(prefs(), OptionsChoice{}, kSeason, shown, changed).ok());
    EXPECT_EQ(readStandings(), OptionsRules::standingsSettings(changed));
    EXPECT_EQ(OptionsRules::load(prefs()), OptionsChoice{});

    // No season open: the page has nothing to write.
    ASSERT_TRUE(
        OptionsRules::store(prefs(), OptionsChoice{}, StandingsSeason{}, shown, StandingsChoice{}).ok());
    // A default StandingsSeason means no season is open, so the file keeps the previous write even
    // though a blank page was passed.
    EXPECT_EQ(readStandings(), OptionsRules::standingsSettings(changed));
}

TEST_F(OptionsRulesTest, APlayoffFormatTheLeagueCannotPlayIsRefusedBeforeAnythingIsStored)
{
    StandingsChoice shown;
    std::string failure;
    ASSERT_EQ(OptionsRules::loadStandings(prefs(), kSeason, shown, failure), 0) << failure;
    const auto memory = everything();
    const std::vector<std::uint8_t> prefsFile = readFileBytes(Preferences::kFileName);
    // The first case asks for more teams than the 10 franchises. The second starts in week 16 with
    // two rounds and would end in week 19, past week 17.
    const std::pair<StandingsSettings::Playoffs, std::string> cases[] = {
        {{12, 4, false, 10, 1, false}, "The playoffs cannot have 12 teams: the league has 10 franchises."},
        {{4, 0, false, 16, 2, false},
         "Playoffs from week 16 would end in week 19, past the season's last week (17)."},
    };
    for (const auto& [format, problem] : cases) {
        StandingsChoice changed = shown;
        changed.playoffs = format;
        const RuleResult result = OptionsRules::store(prefs(), changedChoice(), kSeason, shown, changed);
        EXPECT_EQ(result.code, 1);
        EXPECT_EQ(result.severity, RuleResult::Severity::Notice);
        EXPECT_EQ(result.message, problem + " Nothing was changed.");
        EXPECT_EQ(everything(), memory);
        EXPECT_EQ(readFileBytes(Preferences::kFileName), prefsFile);
        // The standings file reads as empty, so it was never written.
        EXPECT_TRUE(readFileBytes("STAND_98.DB").empty());
    }
}

TEST_F(OptionsRulesTest, AStandingsFileThatCannotBeReadOrWrittenSaysSo)
{
    // Unreadable: the defaults, with the reason.
    writeFileBytes("STAND_98.DB", {1, 2, 3});
    StandingsChoice shown;
    std::string failure;
    // Three bytes cannot be read as settings. loadStandings returns 1 and the page shows the
    // choice built from default settings.
    EXPECT_EQ(OptionsRules::loadStandings(prefs(), kSeason, shown, failure), 1);
    EXPECT_TRUE(failure.starts_with("The season's standings settings cannot be read from STAND_98.DB ("))
        << failure;
    EXPECT_EQ(shown, OptionsRules::standingsChoice(StandingsSettings{}, kSeason, 0));

    // Unwritable: the preferences are stored all the same, and the message says so.
    StandingsChoice changed = shown;
    changed.morePointsAgainst = true;
    // The file is written under a hidden name first; a folder there stops it.
    std::filesystem::create_directory(".STAND_98.DB.part");
    const RuleResult result = OptionsRules::store(prefs(), changedChoice(), kSeason, shown, changed);
    EXPECT_EQ(result.severity, RuleResult::Severity::Failure);
    EXPECT_TRUE(result.message.starts_with("The standings settings could not be written to STAND_98.DB ("))
        << result.message;
    EXPECT_TRUE(result.message.ends_with("). The other preferences were saved.")) << result.message;
    // The unreadable file is left exactly as it was.
    EXPECT_EQ(readFileBytes("STAND_98.DB"), (std::vector<std::uint8_t>{1, 2, 3}));
    // A fresh Preferences confirms that the preferences reached disk despite the standings
    // failure.
    Tracked<Preferences> reread = makeTracked<Preferences>(GM_HERE);
    reread->load();
    EXPECT_EQ(OptionsRules::load(*reread), changedChoice());
}
