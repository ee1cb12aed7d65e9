/*
 * Tests hand entry of a player's weekly statistics and of a franchise's weekly bonus points on the
 * small league fixture. The static checks on positions, codes and entered text are tested alone.
 * Storing, loading and the bonus calls go through a StatsEntry built on the fixture's registry,
 * and the tests then read the results straight from the player and team files on disk. The file
 * helpers find a record by its order in the fixture's player list, a fixed header, a record size
 * and fixed offsets, so they hold only while the files keep records in that order. Refusal tests
 * compare whole files before and after each call to show that nothing was written.
 */
#include "LeagueFixture.h"

#include "records/DBFile.h"
#include "league/Player.h"
#include "league/PlayerFile.h"
#include "records/SeasonState.h"
#include "rules/StatsEntry.h"
#include "league/TeamFile.h"

#include <string>
#include <vector>

using namespace league;

namespace {

// Where the players and franchises of the league lie in their files.
int playerSlot(int id)
{
    // A linear search of the fixture's player rows; the index found is taken as the player's
    // record slot in the file, and -1 means the id is not listed.
    const std::vector<PlayerRow> rows = players();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id == id)
            return int(i);
    return -1;
}

// A week's 64-byte block of a player as the player file holds it.
std::vector<std::uint8_t> blockInFile(int playerId, int week)
{
    // Reads the whole file again on each call, so the bytes show what store has already written to
    // disk.
    const std::vector<std::uint8_t> file = readFileBytes("PLYR_98.DB");
    // Offset = header + slot * record size + 34 bytes ahead of the first week + 64 bytes per week;
    // for slot 0 and week index 2 that is kHeader + 34 + 128.
    const std::size_t at =
        std::size_t(kHeader) + std::size_t(playerSlot(playerId)) * kPlayerSize + 34 + std::size_t(64 * week);
    return std::vector<std::uint8_t>(file.begin() + std::ptrdiff_t(at),
                                     file.begin() + std::ptrdiff_t(at + 64));
}

// Returns a team slot's bonus for one week, read as a 32-bit value from a run of 4-byte entries at
// offset 2112 of the team record; slot 1, week 16 lies at kHeader + kTeamSize + 2112 + 64.
int bonusInFile(int teamSlot, int week)
{
    const std::vector<std::uint8_t> file = readFileBytes("TEAM_98.DB");
    return bytes::getI32(
        &file[std::size_t(kHeader) + std::size_t(teamSlot) * kTeamSize + 2112 + std::size_t(4 * week)]);
}

// store builds a fresh StatsEntry on every call, so nothing carries over between calls except what
// reached the registry or the files.
class StatsEntryTest : public SmallLeagueTest {
protected:
    static RuleResult store(int playerId, int week, const std::vector<StatsEntry::FieldText>& fields)
    {
        return StatsEntry(registry()).store(playerId, week, fields);
    }
};

// --- What each position may edit -------------------------------------------------

TEST(StatsEntryPages, FollowThePosition)
{
    // Pages are bit flags; a position's expected set is their OR, and 0 means no page at all, as
    // for positions 10, 14, 7 and -1.
    constexpr unsigned kOffense = StatsEntry::kOffensePage, kSpecial = StatsEntry::kSpecialTeamsPage,
                       kDefense = StatsEntry::kDefensePage, kBonus = StatsEntry::kBonusPage;
    struct Case {
        int position;
        unsigned pages;
    };
    for (const Case c : std::vector<Case>{
             {0, kOffense | kSpecial | kBonus},
             {4, kOffense | kSpecial | kBonus},
             {5, kOffense | kSpecial | kBonus},
             {6, kOffense | kSpecial | kBonus},
             {15, kDefense | kBonus},
             {16, kSpecial | kBonus},
             {10, 0},
             {14, 0},
             {7, 0},
             {-1, 0},
         })
        EXPECT_EQ(StatsEntry::pagesFor(c.position), c.pages) << "position " << c.position;
}

TEST(StatsEntryPages, DecideWhichCodesMayBeEdited)
{
    struct Case {
        int position;
        int code;
        bool allowed;
    };
    // Position 5 shares position 0's pages and, like it, refuses code 72, while 15 accepts 72 and
    // refuses 12; codes 21 and 22 are refused even for position 0, and position 10 refuses
    // everything, the bonus code 5 included.
    for (const Case c : std::vector<Case>{
             {0, 9, true},    {0, 15, true},   {0, 20, true},   {0, 23, true},   {0, 58, true},
             {0, 61, true},   {0, 69, true},   {0, 5, true},    {0, 72, false},  {0, 22, false},
             {0, 21, false},  {0, 105, false}, {0, 1, false},   {0, 4, false},   {5, 72, false},
             {5, 12, true},   {15, 72, true},  {15, 76, true},  {15, 85, true},  {15, 5, true},
             {15, 12, false}, {15, 61, false}, {15, 87, false}, {16, 61, true},  {16, 62, true},
             {16, 5, true},   {16, 12, false}, {16, 72, false}, {10, 12, false}, {10, 5, false},
         })
        EXPECT_EQ(StatsEntry::mayEdit(c.position, c.code), c.allowed)
            << "position " << c.position << " code " << c.code;
    // Each of the dialog's boxes once: 44 offense, 9 special teams, 14 defense, the bonus.
    EXPECT_EQ(StatsEntry::editableCodes(0).size(), 44u + 9u + 1u);
    // Position 15 gets only its defense boxes plus the bonus, 15 codes in all.
    EXPECT_EQ(StatsEntry::editableCodes(15).size(), 14u + 1u);
}

TEST(StatsEntryParse, ReadsWholeNumbersAndEmptyAsZero)
{
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // Empty or blank text reads as 0 and a leading + is accepted; a bare sign, a fraction,
    // trailing letters, plain letters or a number too large for int all fail, and the refusal
    // quotes the text exactly.
    for (const Case c : std::vector<Case>{
             {"", true, 0},
             {"   ", true, 0},
             {"12", true, 12},
             {" 42 ", true, 42},
             {"-5", true, -5},
             {"+7", true, 7},
             {"-", false, 0},
             {"1.5", false, 0},
             {"12a", false, 0},
             {"abc", false, 0},
             {"99999999999", false, 0},
         }) {
        // value starts at -1 so that a success which left it untouched would show; on failure only
        // the message is checked.
        int value = -1;
        const RuleResult result = StatsEntry::parseEntry(c.text, value);
        EXPECT_EQ(result.ok(), c.ok) << '"' << c.text << '"';
        if (c.ok)
            EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        else
            EXPECT_EQ(result.message, "\"" + std::string(c.text) + "\" is not a number.");
    }
}

// A window checks one box at a time with what store checks: the edges of each
// range pass, one past them is refused with store's own words.
TEST(StatsEntryParse, ChecksOneBoxAgainstItsCodesRange)
{
    struct Case {
        int code;
        const char* text;
        const char* refusal; // empty when the text is taken
        int value;
    };
    // Ranges differ by code: 9 takes 0 to 99, 12 takes -99 to 999, 76 takes 0 to 999 and 5 takes
    // -99 to 127. For text that is not a number, the code's whole-number clause is added after
    // parseEntry's own message.
    for (const Case c : std::vector<Case>{
             {9, "", "", 0},
             {9, "99", "", 99},
             {9, "-1", "Statistic code 9 takes 0 to 99; -1 is outside that.", 0},
             {12, "-99", "", -99},
             {12, "999", "", 999},
             {76, "999", "", 999},
             {76, "-1", "Statistic code 76 takes 0 to 999; -1 is outside that.", 0},
             {5, "127", "", 127},
             {5, "128", "Statistic code 5 takes -99 to 127; 128 is outside that.", 0},
             {5, "-", "\"-\" is not a number. Statistic code 5 takes a whole number.", 0},
         }) {
        // The sentinel -12345 must survive every refusal, since checkEntry may write value only
        // when the text is taken.
        int value = -12345;
        const RuleResult result = StatsEntry::checkEntry(c.code, c.text, value);
        EXPECT_EQ(result.message, c.refusal) << c.code << " \"" << c.text << '"';
        // An empty refusal string marks an accepted entry, so the expected value is chosen by
        // testing its first character.
        EXPECT_EQ(value, *c.refusal ? -12345 : c.value) << c.code << " \"" << c.text << '"';
    }
}

// --- Storing a player's week -------------------------------------------------------

TEST_F(StatsEntryTest, StoringWritesThePlayersWeekBlockAtOnce)
{
    // Week index 0 is captured first to show that storing week index 2 touches only that week's 64
    // bytes.
    const std::vector<std::uint8_t> otherWeek = blockInFile(kAikman, 0);
    // Five codes are stored in one call, one of them negative and one the bonus, and the call must
    // succeed as a whole.
    ASSERT_TRUE(store(kAikman, 2, {{12, "250"}, {15, "45"}, {9, "31"}, {61, "-12"}, {5, "-5"}}).ok());

    const std::vector<std::uint8_t> block = blockInFile(kAikman, 2);
    // Expected layout for this player: code 12 as 16 bits at offset 4, code 15 as a byte at 8,
    // code 9 as a byte at 0, code 61 as 16 bits at 48 and code 5 as a signed byte at 47, which is
    // why -5 is read back through int8_t.
    EXPECT_EQ(bytes::getI16(&block[4]), 250);
    EXPECT_EQ(block[8], 45) << "the third passing-TD distance";
    EXPECT_EQ(block[0], 31);
    EXPECT_EQ(bytes::getI16(&block[48]), -12);
    EXPECT_EQ(std::int8_t(block[47]), -5);
    EXPECT_EQ(blockInFile(kAikman, 0), otherWeek);
    // Week index 3 is expected to be all zeros, so the write did not spill past week 2's block.
    EXPECT_EQ(blockInFile(kAikman, 3), std::vector<std::uint8_t>(64, 0));
}

TEST_F(StatsEntryTest, EachLayoutStoresItsCodesInItsOwnPlaces)
{
    struct Case {
        int playerId;
        int code;
        const char* text;
        int offset;
        int width;
        int stored;
    };
    // Each row gives where one code lands for a player of a given layout: code 61 lands at 48 for
    // kBruceSmith but at 4 for kDalSpecial, while code 5 lands at 47 there too.
    for (const Case c : std::vector<Case>{
             {kKicker, 50, "3", 38, 1, 3},
             {kKicker, 53, "52", 41, 1, 52},
             {kEmmitt, 25, "999", 16, 2, 999},
             {kEmmitt, 36, "1", 15, 1, 1},
             {kBruceSmith, 61, "40", 48, 2, 40},
             {kDalDefense, 76, "350", 4, 2, 350},
             {kDalDefense, 78, "12", 6, 1, 12},
             {kDalDefense, 77, "17", 22, 1, 17},
             {kDalSpecial, 61, "45", 4, 2, 45},
             {kDalSpecial, 62, "90", 6, 1, 90},
             {kDalSpecial, 5, "127", 47, 1, 127},
         }) {
        SCOPED_TRACE("player " + std::to_string(c.playerId) + " code " + std::to_string(c.code));
        // Every row stores a single code into week index 6.
        const RuleResult result = store(c.playerId, 6, {{c.code, c.text}});
        ASSERT_TRUE(result.ok()) << result.message;
        const std::vector<std::uint8_t> block = blockInFile(c.playerId, 6);
        // Width 2 reads 16 bits through bytes::getI16; width 1 reads a signed byte so that
        // negative values would compare correctly.
        EXPECT_EQ(c.width == 2 ? bytes::getI16(&block[std::size_t(c.offset)])
                               : std::int8_t(block[std::size_t(c.offset)]),
                  c.stored);
    }
}

TEST_F(StatsEntryTest, LoadingGivesBackWhatWasStoredEvenInAWeekWithoutStatistics)
{
    SeasonState& state = registry().seasonState();
    // Week index 5 must start with no merged statistics, and the Dallas QB unit's block is
    // captured to show that hand entry does not feed the unit.
    ASSERT_EQ(state.weekHasStats(5), 0);
    const std::vector<std::uint8_t> unit = blockInFile(kDalQBs, 5);
    ASSERT_TRUE(store(kAikman, 5, {{12, "310"}, {13, "8"}, {5, "4"}}).ok());

    StatsEntry entry(registry());
    std::vector<StatsEntry::FieldValue> fields;
    ASSERT_TRUE(entry.load(kAikman, 5, fields).ok());
    // load returns one field for each code a position-0 player may edit, including codes never
    // stored, which come back as 0.
    ASSERT_EQ(fields.size(), StatsEntry::editableCodes(0).size());
    // Searches the loaded fields by code; -999 means the code was absent.
    const auto valueOf = [&fields](int code) {
        for (const auto& [c, v] : fields)
            if (c == code)
                return v;
        return -999;
    };
    EXPECT_EQ(valueOf(12), 310);
    EXPECT_EQ(valueOf(13), 8);
    EXPECT_EQ(valueOf(5), 4);
    EXPECT_EQ(valueOf(9), 0);

    // Manual entry leaves the week's flag and the Dallas QB unit alone.
    EXPECT_EQ(state.weekHasStats(5), 0);
    EXPECT_EQ(blockInFile(kDalQBs, 5), unit);
    Player* aikman = nullptr;
    ASSERT_TRUE(entry.player(kAikman, aikman).ok());
    // The test expects Player::value to report 0 for code 12 in this unflagged week, while load
    // above returned the stored 310.
    EXPECT_EQ(aikman->value(12, 5), 0);
}

TEST_F(StatsEntryTest, RefusedEntriesSayWhyAndStoreNothing)
{
    struct Case {
        const char* what;
        int playerId;
        int week;
        std::vector<StatsEntry::FieldText> fields;
        std::string message;
    };
    // In every case a bad field refuses the whole set, even after a valid field such as {12,
    // "100"}. Messages number weeks from 1, so index kSeasonWeeks shows as week 18.
    const std::vector<Case> cases = {
        {"unknown player", 999, 2, {{12, "1"}}, "OOOPS! Player not found -OR- too many players found."},
        {"defense code for a QB",
         kAikman,
         2,
         {{12, "100"}, {72, "1"}},
         "Statistic code 72 cannot be entered for Troy Aikman (QB)."},
        {"a count is not entered",
         kAikman,
         2,
         {{22, "2"}},
         "Statistic code 22 cannot be entered for Troy Aikman (QB)."},
        {"offense code for the defense",
         kDalDefense,
         2,
         {{12, "1"}},
         "Statistic code 12 cannot be entered for Dallas Defense (DEF)."},
        {"a unit the dialog does not list",
         kDalQBs,
         2,
         {{12, "1"}},
         "Dallas Quarterbacks (QB) is an NFL team's unit whose statistics come only from merged statistics "
         "files; they cannot be entered by hand."},
        {"not a number",
         kAikman,
         2,
         {{12, "100"}, {9, "ten"}},
         "\"ten\" is not a number. Statistic code 9 takes a whole number."},
        {"a count above two digits",
         kAikman,
         2,
         {{9, "100"}},
         "Statistic code 9 takes 0 to 99; 100 is outside that."},
        {"a negative count", kAikman, 2, {{9, "-1"}}, "Statistic code 9 takes 0 to 99; -1 is outside that."},
        {"yards above three digits",
         kAikman,
         2,
         {{12, "1000"}},
         "Statistic code 12 takes -99 to 999; 1000 is outside that."},
        {"yards allowed below zero",
         kDalDefense,
         2,
         {{76, "-3"}},
         "Statistic code 76 takes 0 to 999; -3 is outside that."},
        {"a bonus beyond its byte",
         kAikman,
         2,
         {{5, "128"}},
         "Statistic code 5 takes -99 to 127; 128 is outside that."},
        {"week after the season",
         kAikman,
         kSeasonWeeks,
         {{12, "1"}},
         "Week 18 is not part of the 1998 season, which has weeks 1 to 17."},
    };
    // One snapshot serves every case because none of them may write.
    const std::vector<std::uint8_t> before = readFileBytes("PLYR_98.DB");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RuleResult result = store(c.playerId, c.week, c.fields);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(readFileBytes("PLYR_98.DB"), before);
        std::vector<StatsEntry::FieldValue> fields;
        // Reloading kAikman's week index 2 after each refusal checks memory as well as disk: every
        // field must still be 0.
        ASSERT_TRUE(StatsEntry(registry()).load(kAikman, 2, fields).ok());
        for (const auto& [code, value] : fields)
            EXPECT_EQ(value, 0) << "code " << code << " changed in memory";
    }
}

TEST_F(StatsEntryTest, AFailedSaveLeavesTheBlockAsItWas)
{
    ASSERT_TRUE(store(kAikman, 2, {{12, "250"}}).ok());
    // Closing the player file's handle makes the next store fail at the write.
    registry().playerFile().file().close();
    const RuleResult result = store(kAikman, 2, {{12, "300"}, {5, "9"}});
    EXPECT_EQ(result.message,
              "The statistics of Troy Aikman could not be written to the player file; nothing "
              "was changed.");
    EXPECT_EQ(result.severity, RuleResult::Severity::Failure);
    Player* aikman = nullptr;
    ASSERT_TRUE(StatsEntry(registry()).player(kAikman, aikman).ok());
    // In memory the week must keep 250 for code 12 and 0 for code 5, not the refused 300 and 9.
    EXPECT_EQ(registry().pro().stat(aikman->stats().weeks[2], 12, 0), 250);
    EXPECT_EQ(registry().pro().stat(aikman->stats().weeks[2], 5, 0), 0);
}

TEST_F(StatsEntryTest, ATeamListsItsIndividualsAndItsDefenseAndSpecialTeamsByPosition)
{
    StatsEntry entry(registry());
    PlyrList list;
    entry.playersOfTeam(kDallas, list);
    std::vector<int> ids;
    for (const Player* player : list)
        ids.push_back(player->id());
    // The team's list holds these seven ids in this order and leaves out kDalQBs.
    EXPECT_EQ(ids, (std::vector<int>{kAikman, kGarrett, kEmmitt, kIrvin, kKicker, kDalDefense, kDalSpecial}));
}

// --- Franchise bonus -----------------------------------------------------------------------

TEST_F(StatsEntryTest, AFranchiseBonusIsStoredAtOnceForItsWeekOnly)
{
    StatsEntry entry(registry());
    // Bonus writes go straight to the team file; kJets is read back at team slot 1 after each
    // call.
    ASSERT_TRUE(entry.setFranchiseBonus(kJets, 1, "12").ok());
    EXPECT_EQ(bonusInFile(1, 1), 12);
    int points = -1;
    ASSERT_TRUE(entry.franchiseBonus(kJets, 2, points).ok());
    // Week index 2 was never set, so it reads 0; each week's bonus is its own entry.
    EXPECT_EQ(points, 0);
    ASSERT_TRUE(entry.franchiseBonus(kJets, 1, points).ok());
    EXPECT_EQ(points, 12);

    // -99 and 999 are the accepted edges of the bonus range, and empty text stores 0; kSharksSlot
    // is never touched and stays 0.
    ASSERT_TRUE(entry.setFranchiseBonus(kJets, 1, "-99").ok());
    ASSERT_TRUE(entry.setFranchiseBonus(kJets, 16, "999").ok());
    EXPECT_EQ(bonusInFile(1, 1), -99);
    EXPECT_EQ(bonusInFile(1, 16), 999);
    ASSERT_TRUE(entry.setFranchiseBonus(kJets, 16, "").ok());
    EXPECT_EQ(bonusInFile(1, 16), 0);
    EXPECT_EQ(bonusInFile(kSharksSlot, 1), 0);
}

TEST_F(StatsEntryTest, RefusedFranchiseBonusesSayWhyAndStoreNothing)
{
    StatsEntry entry(registry());
    ASSERT_TRUE(entry.setFranchiseBonus(kJets, 1, "12").ok());
    // The snapshot is taken after a valid bonus, so every refusal must leave that 12 in place on
    // disk.
    const std::vector<std::uint8_t> before = readFileBytes("TEAM_98.DB");
    struct Case {
        std::string franchise;
        int week;
        const char* text;
        std::string message;
    };
    for (const Case& c : std::vector<Case>{
             {"Nobody", 1, "5", "CRITICAL - No current team [saveBonusValue]"},
             {kJets, 1, "5-", "\"5-\" is not a number. Bonus points are a whole number."},
             {kJets, 1, "1000", "Bonus points take -99 to 999; 1000 is outside that."},
             {kJets, 1, "-100", "Bonus points take -99 to 999; -100 is outside that."},
             {kJets, kSeasonWeeks, "5", "Week 18 is not part of the 1998 season, which has weeks 1 to 17."},
         }) {
        const RuleResult result = entry.setFranchiseBonus(c.franchise, c.week, c.text);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(readFileBytes("TEAM_98.DB"), before) << c.message;
    }
    // The refusals must also leave the value the entry reads back at 12, and an unknown franchise
    // gives a different message on reading than on saving.
    int points = 0;
    ASSERT_TRUE(entry.franchiseBonus(kJets, 1, points).ok());
    EXPECT_EQ(points, 12);
    EXPECT_EQ(entry.franchiseBonus("Nobody", 1, points).message,
              "CRITICAL - Team not found [refreshBonusValue]");

    // Closing the team file's handle makes the write fail; reading the bonus back afterwards must
    // still give the 12 stored earlier.
    registry().teamFile().file().close();
    const RuleResult unsaved = entry.setFranchiseBonus(kJets, 1, "30");
    EXPECT_EQ(unsaved.message,
              "The bonus points of Jets could not be written to the franchise file; nothing was "
              "changed.");
    ASSERT_TRUE(entry.franchiseBonus(kJets, 1, points).ok());
    EXPECT_EQ(points, 12);
}

} // namespace
