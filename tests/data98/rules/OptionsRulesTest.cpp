// The preferences dialog's rules: what its boxes show for stored values the
// boxes have no item for, what OK stores, and a save the disk refuses.

#include "TestSupport.h"

#include "league/Preferences.h"
#include "records/FileOps.h"
#include "records/MyMemory.h"
#include "rules/OptionsRules.h"

#include <string>
#include <utility>
#include <vector>

namespace {

class OptionsRulesTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        MyMemory::ensureAllocator();
        m_prefs = makeTracked<Preferences>(GM_HERE);
        m_prefs->load();
    }
    void TearDown() override
    {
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
        for (int code = Preferences::kFirstCode; code <= Preferences::kLastCode; ++code)
            numbers.push_back(m_prefs->value(code));
        return {numbers, m_prefs->text(Preferences::kBackgroundImage)};
    }

    // A choice that differs from the defaults in every box.
    static OptionsChoice changedChoice()
    {
        OptionsChoice c;
        c.borderWidth = 3;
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
        int OptionsChoice::*shown;
        int expected;
    };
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
        prefs().resetToDefaults();
        prefs().setNumber(c.code, c.stored);
        EXPECT_EQ(OptionsRules::load(prefs()).*c.shown, c.expected) << c.code << " = " << c.stored;
    }
}

TEST_F(OptionsRulesTest, AQuarterbackLimitOf99MeansNoRestriction)
{
    prefs().setNumber(Preferences::kMostQB, 99);
    prefs().setNumber(Preferences::kMostQB + 1, 9);
    OptionsChoice shown = OptionsRules::load(prefs());
    EXPECT_FALSE(shown.restrictDraft);
    EXPECT_EQ(shown.mostPerPosition, OptionsRules::kSuggestedLimits);

    // Any other QB limit restricts; a limit past the boxes' last item shows as 10.
    prefs().setNumber(Preferences::kMostQB, 1);
    prefs().setNumber(Preferences::kMostQB + 6, 99);
    shown = OptionsRules::load(prefs());
    EXPECT_TRUE(shown.restrictDraft);
    EXPECT_EQ(shown.mostPerPosition, (std::array<int, 7>{1, 9, 4, 2, 2, 2, 10}));

    // Unrestricted, OK stores 99 in all seven, whatever the boxes show.
    shown.restrictDraft = false;
    ASSERT_TRUE(OptionsRules::store(prefs(), shown).ok());
    for (int code = Preferences::kMostQB; code <= Preferences::kMostSPE; ++code)
        EXPECT_EQ(prefs().value(code), 99) << code;
    EXPECT_EQ(OptionsRules::load(prefs()).mostPerPosition, OptionsRules::kSuggestedLimits);
}

TEST_F(OptionsRulesTest, StoringSavesEveryBoxAndNothingElse)
{
    prefs().setNumber(Preferences::kSeasonYear, 1998);
    prefs().setNumber(Preferences::kSelectedWeek, 5);
    const OptionsChoice choice = changedChoice();
    ASSERT_TRUE(OptionsRules::store(prefs(), choice).ok());
    EXPECT_EQ(OptionsRules::load(prefs()), choice);

    // What the file holds, read by a fresh start.
    Tracked<Preferences> reread = makeTracked<Preferences>(GM_HERE);
    reread->load();
    EXPECT_EQ(OptionsRules::load(*reread), choice);
    EXPECT_EQ(reread->value(Preferences::kMostQB), 0);
    EXPECT_EQ(reread->value(Preferences::kSeasonYear), 1998);
    EXPECT_EQ(reread->value(Preferences::kSelectedWeek), 5);
    EXPECT_EQ(reread->value(Preferences::kExportFlag), 1);
}

TEST_F(OptionsRulesTest, ASaveTheDiskRefusesSaysWhyAndChangesNothing)
{
    prefs().setNumber(Preferences::kSelectedWeek, 3); // not yet saved: memory stays ahead of the file
    const auto memory = everything();
    const std::vector<std::uint8_t> file = readFileBytes(Preferences::kFileName);
    const fileops::Fault faults[] = {
        {fileops::Op::Write, 1, 28, false, false},
        {fileops::Op::Write, 1, 28, true, false},
        {fileops::Op::Sync, 1, 5, false, false},
    };
    const char* reasons[] = {"No space left on device", "No space left on device", "Input/output error"};
    for (std::size_t i = 0; i < std::size(faults); ++i) {
        fileops::ScopedFault fault(faults[i]);
        const RuleResult result = OptionsRules::store(prefs(), changedChoice());
        EXPECT_TRUE(fault.struck());
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.severity, RuleResult::Severity::Failure);
        EXPECT_EQ(result.message, std::string("The preferences could not be written to Prefs.db: ") +
                                      reasons[i] + "; nothing was changed.");
        EXPECT_EQ(everything(), memory) << i;
        EXPECT_EQ(readFileBytes(Preferences::kFileName), file) << i;
    }
}

TEST_F(OptionsRulesTest, ABackgroundPathTooLongForItsFieldIsRefused)
{
    OptionsChoice choice = changedChoice();
    choice.backgroundImage = std::string(511, 'a');
    ASSERT_TRUE(OptionsRules::store(prefs(), choice).ok());
    EXPECT_EQ(prefs().text(Preferences::kBackgroundImage), choice.backgroundImage);

    const auto memory = everything();
    choice.backgroundImage += "b";
    choice.borderWidth = 7;
    const RuleResult result = OptionsRules::store(prefs(), choice);
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.message,
              "The path of the background image is too long: at most 511 bytes are kept, this one has 512.");
    EXPECT_EQ(everything(), memory);
}

TEST(OptionsRulesPages, TheFirstPageIsTheOneRemembered)
{
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}};
    for (const auto& [remembered, page] : cases)
        EXPECT_EQ(OptionsRules::firstPage(remembered), page) << remembered;
}
