/*
 * Tests Pro, which combines a fixed table of team and position slots, a season table of weeks and
 * team counts, and the byte layouts of weekly statistics blocks. setYear picks the season used by
 * the team walk (firstTeam then nextTeam), teamsByName, the abbreviations teamName gives and the
 * names teamIndex accepts. playedIn and seasonTeamIndex take their year as an argument instead.
 * stat and setStat read and write a StatBlock by statistic code and position, choosing an
 * offensive, a defence-unit or a special-teams-unit layout and computing counts and sums from the
 * stored bytes.
 */
#include "TestSupport.h"

#include "league/Pro.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Seasons, teams and positions

struct SeasonCase {
    // Year given to setYear; storedYear, weeks and teams are all 0 when the season table does not
    // know it.
    int year;
    int storedYear;
    int weeks;
    int teams;
};

TEST(ProSeasonTest, SetYearTakesWeeksAndTeamsFromTheSeasonTable)
{
    // Known seasons run from 1993 to 2026. Before and after that range, 0 and a negative year all
    // clear year, weeks and teams.
    const SeasonCase cases[] = {
        {1992, 0, 0, 0},      {1993, 1993, 16, 28}, {1994, 1994, 18, 28}, {1995, 1995, 17, 30},
        {1996, 1996, 17, 30}, {1997, 1997, 17, 30}, {1998, 1998, 17, 30}, {1999, 1999, 17, 31},
        {2001, 2001, 17, 31}, {2002, 2002, 17, 32}, {2020, 2020, 17, 32}, {2021, 2021, 18, 32},
        {2026, 2026, 18, 32}, {2027, 0, 0, 0},        {0, 0, 0, 0},         {-1998, 0, 0, 0},
    };
    for (const SeasonCase& c : cases) {
        SCOPED_TRACE(c.year);
        Pro pro;
        // A known year goes in first, so an unknown one must clear it rather than leave it in
        // place.
        pro.setYear(1995); // an unknown year must not keep the previous one
        pro.setYear(c.year);
        EXPECT_EQ(pro.year(), c.storedYear);
        EXPECT_EQ(pro.weeks(), c.weeks);
        EXPECT_EQ(pro.teams(), c.teams);
    }
}

// Collects the walk's names until the empty string that ends it; abbreviated picks the short form.
std::vector<std::string> walk(Pro& pro, bool abbreviated)
{
    std::vector<std::string> names;
    for (std::string name = pro.firstTeam(abbreviated); !name.empty(); name = pro.nextTeam(abbreviated))
        names.push_back(name);
    return names;
}

bool contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(ProSeasonTest, WalkYieldsExactlyTheSeasonsTeamsInIndexOrder)
{
    // The expected list is every slot that played that year, in slot order, so the walk must skip
    // the rest and its length must equal teams().
    for (int year = Pro::kFirstYear; year <= Pro::kLastYear; ++year) {
        SCOPED_TRACE(year);
        Pro pro;
        pro.setYear(year);
        std::vector<std::string> expected;
        for (int index = 0; index < Pro::kTeamSlots; ++index)
            if (pro.playedIn(index, year))
                expected.push_back(pro.teamName(false, index));
        const std::vector<std::string> names = walk(pro, false);
        EXPECT_EQ(int(names.size()), pro.teams());
        EXPECT_EQ(names, expected);
    }
}

// 1998 has 30 teams: the Houston slot is out and the Tennessee Oilers and Baltimore are in; the
// abbreviated walk has the same length.
TEST(ProSeasonTest, WalkOf1998)
{
    Pro pro;
    pro.setYear(1998);
    const std::vector<std::string> names = walk(pro, false);
    ASSERT_EQ(names.size(), 30u);
    EXPECT_EQ(names.front(), "Atlanta Falcons");
    EXPECT_EQ(names.back(), "Tennessee Oilers");
    EXPECT_FALSE(contains(names, "Houston Oilers"));
    EXPECT_FALSE(contains(names, "Los Angeles Rams"));
    EXPECT_FALSE(contains(names, "Cleveland Browns"));
    EXPECT_TRUE(contains(names, "Baltimore Ravens"));

    const std::vector<std::string> abbreviations = walk(pro, true);
    ASSERT_EQ(abbreviations.size(), 30u);
    EXPECT_EQ(abbreviations.front(), "Atl");
    EXPECT_TRUE(contains(abbreviations, "Tenn"));
}

TEST(ProSeasonTest, WalkOf1996HasTheOldOilersAndTheRavens)
{
    Pro pro;
    pro.setYear(1996);
    const std::vector<std::string> names = walk(pro, false);
    EXPECT_EQ(names.size(), 30u);
    EXPECT_TRUE(contains(names, "Houston Oilers"));
    EXPECT_TRUE(contains(names, "Baltimore Ravens"));
    EXPECT_FALSE(contains(names, "Tennessee Oilers"));
    EXPECT_FALSE(contains(names, "Cleveland Browns"));
}

// Once the walk is done, nextTeam keeps returning empty in either form until firstTeam starts over
// from the first slot.
TEST(ProSeasonTest, WalkEndsForGoodAndFirstTeamRestartsIt)
{
    Pro pro;
    pro.setYear(1993);
    walk(pro, true);
    EXPECT_EQ(pro.nextTeam(true), "");
    EXPECT_EQ(pro.nextTeam(false), "");

    EXPECT_EQ(pro.firstTeam(true), "Atl");
    EXPECT_EQ(pro.nextTeam(true), "Buff");
    EXPECT_EQ(pro.firstTeam(false), "Atlanta Falcons");
}

// Switching to an unknown year in mid-walk ends it. A default-constructed Pro has no season, so it
// walks nothing.
TEST(ProSeasonTest, UnknownYearWalksNothing)
{
    Pro pro;
    pro.setYear(1998);
    pro.firstTeam(false);
    pro.nextTeam(false);
    pro.setYear(2027);
    EXPECT_EQ(pro.nextTeam(false), "");
    EXPECT_EQ(pro.firstTeam(false), "");
    EXPECT_EQ(pro.firstTeam(true), "");

    Pro fresh;
    EXPECT_EQ(fresh.firstTeam(false), "");
}

struct TeamNameCase {
    int index;
    const char* fullName;
    const char* abbreviation;
    const char* code;
};

// teamName and teamCode take the slot directly; the full name and code do not depend on a season.
TEST(ProTeamTest, TeamNamesByIndex)
{
    const TeamNameCase cases[] = {
        {0, "Atlanta Falcons", "Atl", "atlf"},
        {5, "Dallas Cowboys", "Dal", "dalc"},
        {8, "Green Bay Packers", "G.B.", "gbp"},
        {9, "Houston Oilers", "Hous", "houo"},
        {21, "Phoenix Cardinals", "Phnx", "phxc"},
        {24, "San Francisco 49er's", "S.F.", "sf49"},
        {31, "Oakland Raiders", "Oak", "oakr"},
        {34, "Tennessee Oilers", "Tenn", "teno"},
        {35, "Tennessee Titans", "Titn", "tent"},
        {40, "Washington Commanders", "Cmdr", "wasc"},
        // Empty slots and indices outside the table.
        {41, "", "", ""},
        {49, "", "", ""},
        {50, "", "", ""},
        {99, "", "", ""},
        {-1, "", "", ""},
        {-128, "", "", ""},
    };
    // No year is set, so abbreviations come from the table itself.
    const Pro pro;
    for (const TeamNameCase& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(pro.teamName(false, c.index), c.fullName);
        EXPECT_EQ(pro.teamName(true, c.index), c.abbreviation);
        EXPECT_EQ(pro.teamCode(c.index), c.code);
    }
}

// Matching is exact: a change of case, a trailing space or a shortened name all give -1. The empty
// text is refused even though empty slots have empty names.
TEST(ProTeamTest, TeamIndexNeedsAnExactNameAbbreviationOrCode)
{
    const std::pair<const char*, int> cases[] = {
        {"Dallas Cowboys", 5},
        {"Dal", 5},
        {"dalc", 5},
        {"dal", -1},
        {"DAL", -1},
        {"Dal ", -1},
        {"Dallas Cowboy", -1},
        {"", -1},
        {"G.B.", 8},
        {"gbp", 8},
        {"Tennessee Oilers", 34},
        {"teno", 34},
        {"Atlanta Falcons", 0},
        {"Raid", 12},
        {"Oak", 31},
        {"Rams", 13},
    };
    Pro pro;
    // No year, 1993 and 1998 all know only the table's names, so every case gives the same slot.
    for (int year : {0, 1993, 1998}) {
        pro.setYear(year);
        for (const auto& [text, index] : cases) {
            SCOPED_TRACE(std::string(text) + " in " + std::to_string(year));
            EXPECT_EQ(pro.teamIndex(text), index);
        }
    }
    // The year does not narrow the lookup: old names still find their slot.
    pro.setYear(1998);
    EXPECT_EQ(pro.teamIndex("Houston Oilers"), 9);
    EXPECT_FALSE(pro.playedIn(9, 1998));
}

// The year is an argument here, so setYear has no effect. Slot 28 joins in 1994, and years outside
// 1993–2026 or slots outside the table give false.
TEST(ProTeamTest, PlayedInOutsideTheTable)
{
    const Pro pro;
    EXPECT_TRUE(pro.playedIn(0, 1993));
    EXPECT_TRUE(pro.playedIn(28, 1994));
    EXPECT_FALSE(pro.playedIn(28, 1993));
    EXPECT_FALSE(pro.playedIn(0, 1992));
    EXPECT_FALSE(pro.playedIn(0, 2027));
    EXPECT_FALSE(pro.playedIn(35, 1998));
    EXPECT_FALSE(pro.playedIn(41, 2024));
    EXPECT_FALSE(pro.playedIn(-1, 1998));
}

// Who played, by identity and year: the moves and renames from 1999 on, and
// the two clubs that came back under a name the table already had.
TEST(ProTeamTest, IdentitiesByYear)
{
    // Each identity has its slot, the years it must have played and the years it must not have.
    struct Case {
        const char* name;
        int index;
        std::vector<int> played;
        std::vector<int> absent;
    };
    // Cleveland's slot is absent from 1996 to 1998 and back from 1999. The Rams' slot 13 covers up
    // to 1994 and from 2016, with slot 32 between.
    const Case cases[] = {
        {"Cleveland Browns", 4, {1993, 1995, 1999, 2026}, {1996, 1998}},
        {"Los Angeles Rams", 13, {1993, 1994, 2016, 2026}, {1995, 2015}},
        {"Saint Louis Rams", 32, {1995, 2015}, {1994, 2016}},
        {"San Diego Chargers", 23, {1993, 2016}, {2017}},
        {"Los Angeles Chargers", 37, {2017, 2026}, {2016, 1998}},
        {"Oakland Raiders", 31, {1995, 2019}, {1994, 2020}},
        {"Las Vegas Raiders", 38, {2020, 2026}, {2019}},
        {"Washington Redskins", 27, {1993, 2019}, {2020}},
        {"Washington Football Team", 39, {2020, 2021}, {2019, 2022}},
        {"Washington Commanders", 40, {2022, 2026}, {2021}},
        {"Tennessee Oilers", 34, {1997, 1998}, {1996, 1999}},
        {"Tennessee Titans", 35, {1999, 2026}, {1998}},
        {"Houston Texans", 36, {2002, 2026}, {2001}},
        {"Baltimore Ravens", 33, {1996, 2026}, {1995}},
    };
    const Pro pro;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pro.teamIndex(c.name), c.index);
        for (int year : c.played)
            EXPECT_TRUE(pro.playedIn(c.index, year)) << year;
        for (int year : c.absent)
            EXPECT_FALSE(pro.playedIn(c.index, year)) << year;
    }
}

// What lists and pages call a team: the table's abbreviations up to 1998,
// the NFL's own after, each identity by the name of its era.
TEST(ProTeamTest, AbbreviationsFollowTheSeasonsEra)
{
    struct Case {
        int year;
        int index;
        const char* abbreviation;
    };
    // The era switches between 1998 and 1999. Years with no known season (2027, 0) give the
    // table's form, as a Pro without a year does.
    const Case cases[] = {
        {1993, 13, "Rams"}, {1993, 21, "Phnx"}, {1998, 11, "K.C."}, {1998, 1, "Buff"}, {1998, 34, "Tenn"},
        {1998, 27, "Wash"}, {1999, 11, "KC"},   {1999, 32, "STL"},  {1999, 35, "TEN"}, {1999, 4, "CLE"},
        {2015, 32, "STL"},  {2016, 13, "LAR"},  {2016, 23, "SD"},   {2017, 37, "LAC"}, {2019, 31, "OAK"},
        {2019, 27, "WAS"},  {2020, 38, "LV"},   {2020, 39, "WAS"},  {2022, 40, "WAS"}, {2024, 36, "HOU"},
        {2024, 30, "JAX"},  {2024, 8, "GB"},    {2024, 24, "SF"},   {2026, 40, "WAS"},
        // No known season: the table's own.
        {2027, 11, "K.C."}, {0, 38, "L.V."},
    };
    Pro pro;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + " #" + std::to_string(c.index));
        pro.setYear(c.year);
        EXPECT_EQ(pro.teamName(true, c.index), c.abbreviation);
        // An unused slot stays empty in every era.
        EXPECT_EQ(pro.teamName(true, 45), "");
    }
}

// Old seasons' pages must not change: every abbreviation up to 1998 is the
// table's. From 1999 a season's abbreviations are unique and each finds its
// own team again, so what a list shows can be typed back.
TEST(ProTeamTest, EachSeasonsAbbreviationsNameItsTeamsBothWays)
{
    // tableOnly never gets a year, so it supplies the table's abbreviations as the baseline.
    const Pro tableOnly;
    Pro pro;
    for (int year = Pro::kFirstYear; year <= Pro::kLastYear; ++year) {
        SCOPED_TRACE(year);
        pro.setYear(year);
        std::vector<std::string> seen;
        // kKnownTeams bounds the loop to slots that can hold a team.
        for (int index = 0; index < Pro::kKnownTeams; ++index) {
            const std::string abbreviation = pro.teamName(true, index);
            if (year <= 1998) {
                EXPECT_EQ(abbreviation, tableOnly.teamName(true, index));
                continue;
            }
            // From 1999 on, only teams that played are checked for uniqueness and for a round trip
            // through teamIndex.
            if (!pro.playedIn(index, year))
                continue;
            EXPECT_FALSE(contains(seen, abbreviation)) << abbreviation;
            seen.push_back(abbreviation);
            EXPECT_EQ(pro.teamIndex(abbreviation), index) << abbreviation;
        }
    }
}

TEST(ProTeamTest, TeamIndexTakesTheNflsAbbreviationsAfter1998AndTheTablesAlways)
{
    struct Case {
        int year;
        const char* text;
        int index;
    };
    // "WAS" maps to slot 27, 39 or 40 depending on the year set, while the table's names,
    // abbreviations and codes work in every year. Lower-case forms fail, and the NFL forms fail in
    // 1998 and before.
    const Case cases[] = {
        {2024, "KC", 11},   {2024, "K.C.", 11}, {2024, "kcc", 11},  {2024, "Kansas City Chiefs", 11},
        {2019, "WAS", 27},  {2020, "WAS", 39},  {2021, "WFT", 39},  {2024, "WAS", 40},  {2024, "Cmdr", 40},
        {2024, "LV", 38},   {2024, "L.V.", 38}, {2019, "OAK", 31},  {2016, "SD", 23},   {2017, "LAC", 37},
        {2010, "STL", 32},  {2016, "LAR", 13},  {2024, "TEN", 35},  {2024, "HOU", 36},
        // A name whose team did not play that season still finds its slot,
        // so that the caller can say so.
        {2024, "OAK", 31},  {2024, "SD", 23},   {2024, "Wash", 27}, {2000, "HOU", 9},
        // Case matters, as for the table's names; 1998 and before know only
        // the table's.
        {2024, "kc", -1},   {2024, "Kc", -1},   {2024, "XYZ", -1},  {2024, "", -1},
        {1998, "KC", -1},   {1998, "K.C.", 11}, {1993, "LAR", -1},  {0, "KC", -1},
    };
    Pro pro;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.year));
        pro.setYear(c.year);
        EXPECT_EQ(pro.teamIndex(c.text), c.index);
    }
}

// teamsByName returns slot indices sorted by full name; the set must equal the walk's names, and
// every slot must have played that year.
TEST(ProSeasonTest, TeamsByNameHoldTheSeasonsTeamsInNameOrder)
{
    Pro pro;
    for (int year = Pro::kFirstYear; year <= Pro::kLastYear; ++year) {
        SCOPED_TRACE(year);
        pro.setYear(year);
        std::vector<std::string> names;
        for (const int team : pro.teamsByName()) {
            EXPECT_TRUE(pro.playedIn(team, year)) << team;
            names.push_back(pro.teamName(false, team));
        }
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
        std::vector<std::string> walked = walk(pro, false);
        std::sort(walked.begin(), walked.end());
        EXPECT_EQ(names, walked);
    }

    // Plain string order puts "Las Vegas Raiders" at 16 ahead of "Los Angeles Chargers" at 17.
    pro.setYear(2024);
    std::vector<int> teams = pro.teamsByName();
    ASSERT_EQ(teams.size(), 32u);
    EXPECT_EQ(pro.teamName(false, teams.front()), "Arizona Cardinals");
    EXPECT_EQ(pro.teamName(false, teams[16]), "Las Vegas Raiders");
    EXPECT_EQ(pro.teamName(false, teams[17]), "Los Angeles Chargers");
    EXPECT_EQ(pro.teamName(false, teams.back()), "Washington Commanders");

    // An unknown year has no teams to sort.
    pro.setYear(2027);
    EXPECT_TRUE(pro.teamsByName().empty());
}

// 1999 has the returning Browns and the Titans but not yet the Houston Texans, who first play in
// 2002.
TEST(ProSeasonTest, ModernSeasonsWalkTheirOwnTeams)
{
    Pro pro;
    pro.setYear(1999);
    std::vector<std::string> names = walk(pro, false);
    EXPECT_TRUE(contains(names, "Cleveland Browns"));
    EXPECT_TRUE(contains(names, "Tennessee Titans"));
    EXPECT_FALSE(contains(names, "Tennessee Oilers"));
    EXPECT_FALSE(contains(names, "Houston Texans"));

    pro.setYear(2024);
    names = walk(pro, false);
    ASSERT_EQ(names.size(), 32u);
    for (const char* name : {"Los Angeles Rams", "Los Angeles Chargers", "Las Vegas Raiders", "Washington Commanders",
                             "Houston Texans"})
        EXPECT_TRUE(contains(names, name)) << name;
    for (const char* name : {"Saint Louis Rams", "San Diego Chargers", "Oakland Raiders", "Washington Redskins",
                             "Los Angeles Raiders", "Houston Oilers"})
        EXPECT_FALSE(contains(names, name)) << name;
}

// The names public data gives the teams, by season.
TEST(ProTeamTest, SeasonTeamIndexMapsPublicNamesOntoTheTeamsOfTheYear)
{
    // seasonTeamIndex maps public abbreviations and names, in any case, to the slot that played in
    // the given year, following moves. For example, "OAK" in 2024 gives 38 and "HOU" in 2000 gives
    // -1 because no Houston slot played then. An old full name can reach its successor: "Houston
    // Oilers" in 2024 gives 35.
    struct Case {
        const char* text;
        int year;
        int index;
    };
    const Case cases[] = {
        {"KC", 2024, 11},   {"kc", 2024, 11},   {"GB", 2024, 8},    {"ARI", 2024, 28},  {"ARI", 1993, 21},
        {"LA", 2024, 13},   {"LAR", 2024, 13},  {"STL", 2024, 13},  {"LA", 2010, 32},   {"STL", 2010, 32},
        {"LAR", 2015, 32},  {"LAC", 2024, 37},  {"SD", 2024, 37},   {"SD", 2016, 23},   {"LAC", 2016, 23},
        {"LV", 2024, 38},   {"OAK", 2024, 38},  {"OAK", 2019, 31},  {"LV", 2019, 31},   {"WAS", 2019, 27},
        {"WAS", 2020, 39},  {"WFT", 2021, 39},  {"WAS", 2022, 40},  {"WFT", 2024, 40},  {"WSH", 2024, 40},
        {"JAX", 2024, 30},  {"JAC", 2024, 30},  {"HOU", 2024, 36},  {"HOU", 1996, 9},   {"HOU", 2000, -1},
        {"TEN", 2024, 35},  {"TEN", 1998, 34},  {"CLE", 1997, -1},  {"CLE", 1999, 4},   {"BAL", 1995, -1},
        {"XYZ", 2024, -1},  {"", 2024, -1},     {"KC", 2027, -1},
        // Full names: the public spellings and the table's own, in any case.
        {"Los Angeles Rams", 2024, 13},     {"Los Angeles Rams", 1994, 13},  {"St. Louis Rams", 2010, 32},
        {"San Francisco 49ers", 2024, 24},  {"Oakland Raiders", 2024, 38},   {"Washington Redskins", 2024, 40},
        {"Washington Football Team", 2021, 39}, {"Houston Oilers", 2024, 35}, {"dallas cowboys", 2024, 5},
        {"Dal", 2024, 5},   {"dalc", 2024, 5},  {"Houston Texans", 1998, -1},
    };
    const Pro pro;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.year));
        EXPECT_EQ(pro.seasonTeamIndex(c.text, c.year), c.index);
    }
    // Every team of every year is found by its own full name.
    for (int year = Pro::kFirstYear; year <= Pro::kLastYear; ++year)
        for (int index = 0; index < Pro::kKnownTeams; ++index)
            if (pro.playedIn(index, year)) {
                EXPECT_EQ(pro.seasonTeamIndex(pro.teamName(false, index), year), index) << year;
            }
}

// Slots 0–6 and 10–16 share the same seven names, with row taking off 10 from index 10 up. Slots
// 7–9, rows past 6, negatives and indices at or past kPositionSlots are empty.
TEST(ProPositionTest, PositionNamesBySlot)
{
    const char* longNames[] = {"Quarter Back", "Running Back", "Wide Receiver", "Tied End",
                               "Place Kicker", "Defense",      "Special Teams"};
    const char* abbreviations[] = {"QB", "RB", "WR", "TE", "PK", "DEF", "SPE"};
    const Pro pro;
    for (int index = -2; index < Pro::kPositionSlots + 2; ++index) {
        SCOPED_TRACE(index);
        const int row = index >= 10 ? index - 10 : index;
        const bool named = index >= 0 && index < Pro::kPositionSlots && row <= 6;
        EXPECT_EQ(pro.positionName(false, index), named ? longNames[row] : "");
        EXPECT_EQ(pro.positionName(true, index), named ? abbreviations[row] : "");
    }
}

// Only the individual slots 0–6 are returned, never the unit slots 10–16; matching is exact, so
// lower case, a trailing space or another spelling gives -1.
TEST(ProPositionTest, PositionIndexFindsTheIndividualSlot)
{
    const std::pair<const char*, int> cases[] = {
        {"QB", 0},
        {"Quarter Back", 0},
        {"RB", 1},
        {"Wide Receiver", 2},
        {"Tied End", 3},
        {"PK", 4},
        {"DEF", 5},
        {"Defense", 5},
        {"SPE", 6},
        {"Special Teams", 6},
        {"qb", -1},
        {"Tight End", -1},
        {"QB ", -1},
        {"K", -1},
        // The unused slots have empty names; an empty text is still unknown.
        {"", -1},
    };
    const Pro pro;
    for (const auto& [text, index] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(pro.positionIndex(text), index);
    }
}

// The ids fit 10000 + team*10 + position%10. For example, team 34 with position 15 gives 10000 +
// 340 + 5 = 10345, and position 5 gives the same.
TEST(ProPositionTest, UnitIds)
{
    struct {
        int team, position, id;
    } cases[] = {
        {5, 10, 10050},  {5, 0, 10050},  {31, 10, 10310}, {0, 16, 10006},
        {34, 15, 10345}, {34, 5, 10345}, {12, 14, 10124},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.team) + "/" + std::to_string(c.position));
        EXPECT_EQ(Pro::unitId(c.team, c.position), c.id);
    }
}

// ---------------------------------------------------------------------------
// Weekly block layouts

struct FieldCase {
    // Byte offset of the code within StatBlock and its width, 1 or 2; two-byte fields are low byte
    // first.
    int code;
    int offset;
    int width;
};

// Eight consecutive one-byte codes at consecutive offsets: firstCode 13 at 6 covers codes 13–20 at
// bytes 6–13.
void addGroup(std::vector<FieldCase>& fields, int firstCode, int firstOffset)
{
    for (int i = 0; i < 8; ++i)
        fields.push_back({firstCode + i, firstOffset + i, 1});
}

// Offensive layout: two-byte fields at 4, 16, 28 and 48, eight-byte groups at 6, 18, 30, 39 and
// 50, plus single bytes. Code 5 at byte 47 appears in all three layouts.
std::vector<FieldCase> offenseFields()
{
    std::vector<FieldCase> f = {
        {9, 0, 1},   {10, 1, 1},  {23, 2, 1},  {11, 3, 1},  {12, 4, 2},  {24, 14, 1}, {36, 15, 1},
        {25, 16, 2}, {37, 26, 1}, {49, 27, 1}, {38, 28, 2}, {50, 38, 1}, {5, 47, 1},  {61, 48, 2},
    };
    addGroup(f, 13, 6);
    addGroup(f, 26, 18);
    addGroup(f, 39, 30);
    addGroup(f, 51, 39);
    addGroup(f, 62, 50);
    return f;
}

// Defence-unit layout: code 76 in bytes 4–5, codes 72–75 and 77 in bytes 18–22, and codes 78–85 in
// bytes 6–13.
std::vector<FieldCase> defenseUnitFields()
{
    std::vector<FieldCase> f = {
        {76, 4, 2}, {72, 18, 1}, {73, 19, 1}, {74, 20, 1}, {75, 21, 1}, {77, 22, 1}, {5, 47, 1},
    };
    addGroup(f, 78, 6);
    return f;
}

// Special-teams-unit layout: code 61 in bytes 4–5 and codes 62–69 in bytes 6–13.
std::vector<FieldCase> specialTeamsUnitFields()
{
    std::vector<FieldCase> f = {{61, 4, 2}, {5, 47, 1}};
    addGroup(f, 62, 6);
    return f;
}

struct LayoutCase {
    const char* name;
    std::vector<int> positions;
    std::vector<FieldCase> fields;
};

// Individual DEF and SPE players, every other unit, and positions a foreign
// file may hold all use the offensive layout.
std::vector<LayoutCase> layouts()
{
    // Only 15 and 16 select the unit layouts; individual and other unit slots, and values like -1,
    // 7, 9, 17, 99 and -128, all take the offensive one.
    return {
        {"offense", {0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, -1, 7, 9, 17, 99, -128}, offenseFields()},
        {"defense unit", {15}, defenseUnitFields()},
        {"special-teams unit", {16}, specialTeamsUnitFields()},
    };
}

// Counts and sums are computed, never stored.
const int kDerivedCodes[] = {22, 35, 48, 60, 71, 87, 105, 106, 107};

// Derived codes add up bytes, so on a block of 0x5A they need not read 0 and are left out of the
// zero check.
bool isDerived(int code)
{
    return std::find(std::begin(kDerivedCodes), std::end(kDerivedCodes), code) != std::end(kDerivedCodes);
}

StatBlock filledBlock(std::uint8_t value)
{
    StatBlock block;
    std::memset(block.bytes, value, sizeof block.bytes);
    return block;
}

std::vector<std::uint8_t> blockBytes(const StatBlock& block)
{
    return std::vector<std::uint8_t>(block.bytes, block.bytes + StatBlock::kSize);
}

// 0x1234 shows the width: a two-byte field stores 0x34 then 0x12, and a one-byte field keeps only
// 0x34. Every other byte must stay zero, so no field writes outside its own bytes.
TEST(ProLayoutTest, EveryStoredStatisticLandsAtItsOffsetAndWidth)
{
    const Pro pro;
    for (const LayoutCase& layout : layouts()) {
        for (int position : layout.positions) {
            for (const FieldCase& field : layout.fields) {
                SCOPED_TRACE(std::string(layout.name) + ", position " + std::to_string(position) + ", code " +
                             std::to_string(field.code));
                StatBlock block = filledBlock(0);
                ASSERT_EQ(pro.setStat(block, field.code, 0x1234, position), Pro::kStatStored);

                std::vector<std::uint8_t> expected(StatBlock::kSize, 0);
                expected[std::size_t(field.offset)] = 0x34;
                if (field.width == 2)
                    expected[std::size_t(field.offset) + 1] = 0x12;
                EXPECT_EQ(blockBytes(block), expected);
                EXPECT_EQ(pro.stat(block, field.code, position), field.width == 2 ? 0x1234 : 0x34);
            }
        }
    }
}

// Every code from -1 to 120 that the layout lacks must read 0 (derived codes aside) and return
// kStatNotStored from setStat without changing any byte.
TEST(ProLayoutTest, CodesTheLayoutDoesNotStoreReadZeroAndRefuseWrites)
{
    const Pro pro;
    for (const LayoutCase& layout : layouts()) {
        for (int position : layout.positions) {
            for (int code = -1; code <= 120; ++code) {
                const bool stored = std::any_of(layout.fields.begin(), layout.fields.end(),
                                                [&](const FieldCase& f) { return f.code == code; });
                if (stored)
                    continue;
                SCOPED_TRACE(std::string(layout.name) + ", position " + std::to_string(position) + ", code " +
                             std::to_string(code));
                // Every byte set, so a code that reads a byte it does not own shows.
                StatBlock block = filledBlock(0x5A);
                if (!isDerived(code)) {
                    EXPECT_EQ(pro.stat(block, code, position), 0);
                }
                EXPECT_EQ(pro.setStat(block, code, 7, position), Pro::kStatNotStored);
                EXPECT_EQ(blockBytes(block), blockBytes(filledBlock(0x5A)));
            }
        }
    }
}

struct WidthCase {
    int position;
    int code;
    int written;
    int read;
};

TEST(ProLayoutTest, WritesAreCutToTheFieldWidthAndReadSigned)
{
    // Values are cut to the field width and read back signed. For example, 300 in one byte gives
    // 300 - 256 = 44, 200 gives -56 and 255 gives -1. In two bytes, 70000 gives 70000 - 65536 =
    // 4464 and 40000 gives -25536.
    const WidthCase cases[] = {
        {0, 9, 300, 44},   {0, 9, -3, -3},       {0, 9, 200, -56},     {0, 9, 127, 127},
        {0, 12, 300, 300}, {0, 12, -40, -40},    {0, 12, 70000, 4464}, {0, 12, 40000, -25536},
        {0, 13, 255, -1},  {0, 5, -4, -4},       {15, 76, -5, -5},     {15, 76, 65536 + 12, 12},
        {15, 77, 250, -6}, {16, 61, 1000, 1000}, {16, 62, 300, 44},    {5, 61, -1000, -1000},
    };
    const Pro pro;
    for (const WidthCase& c : cases) {
        SCOPED_TRACE("position " + std::to_string(c.position) + ", code " + std::to_string(c.code) + ", " +
                     std::to_string(c.written));
        StatBlock block = filledBlock(0);
        ASSERT_EQ(pro.setStat(block, c.code, c.written, c.position), Pro::kStatStored);
        EXPECT_EQ(pro.stat(block, c.code, c.position), c.read);
    }
}

// A block set byte by byte, read by one code.
struct DerivedCase {
    const char* what;
    int position;
    // Each pair sets one byte of an all-zero block.
    std::vector<std::pair<int, int>> bytes; // offset, byte value
    int code;
    int expected;
};

TEST(ProLayoutTest, CountsAndSums)
{
    // An offensive block with scores in every group: pass TDs 2, rush TDs 1,
    // receiving TDs 3, field goals 2, special-team TDs 1.
    const std::vector<std::pair<int, int>> allRound = {
        {2, 1},  {4, 0x2C}, {5, 0x01}, {6, 12},  {13, 80}, {15, 2},  {16, 0xF6}, {17, 0xFF}, {21, 3},
        {27, 1}, {28, 45},  {30, 9},   {31, 33}, {37, 70}, {39, 40}, {46, 52},   {50, 99},
    };
    // In allRound, the counts count non-zero bytes in each eight-byte group: pass TDs at 6 and 13
    // make 2, and receiving TDs at 30, 31 and 37 make 3. Yards are 0x012C = 300 passing, 0xFFF6 =
    // -10 rushing and 45 receiving, so 335. Conversions are 1 at byte 2, 2 at 15 and 1 at 27, so
    // 4. The TD total 106 leaves out the two field goals, so it is 7.
    const DerivedCase cases[] = {
        {"QB with TDs of 5 and 45", 0, {{6, 5}, {7, 45}}, 22, 2},
        {"QB with TDs of 5 and 45", 0, {{6, 5}, {7, 45}}, 106, 2},
        {"pass TDs in the first and last slot", 0, allRound, 22, 2},
        {"rush TD", 0, allRound, 35, 1},
        {"receiving TDs", 0, allRound, 48, 3},
        {"field goals", 0, allRound, 60, 2},
        {"special-team TD", 0, allRound, 71, 1},
        {"defensive TDs are not offensive", 0, allRound, 87, 0},
        {"TDs leave field goals out", 0, allRound, 106, 2 + 1 + 3 + 1},
        {"yards: 300 passing, -10 rushing, 45 receiving", 0, allRound, 105, 335},
        {"conversions: 1 passed, 2 rushed, 1 caught", 0, allRound, 107, 4},
        {"a negative distance is still a score", 0, {{8, 0xFF}}, 22, 1},
        {"individual DEF uses the offensive layout", 5, allRound, 106, 7},
        {"individual DEF has no defensive TD count", 5, {{6, 12}}, 87, 0},
        {"individual DEF has no interceptions", 5, {{18, 3}}, 72, 0},
        {"individual DEF reads byte 18 as a rushing TD", 5, {{18, 3}}, 35, 1},

        {"defense unit TD", 15, {{6, 12}}, 87, 1},
        {"defense unit TD", 15, {{6, 12}}, 106, 1},
        {"defense unit has no passing yards", 15, {{4, 12}, {6, 12}}, 12, 0},
        {"defense unit has no pass TD count", 15, {{6, 12}}, 22, 0},
        {"defense unit has no yard sum", 15, {{4, 12}}, 105, 0},
        {"defense unit has no conversion sum", 15, {{2, 1}, {15, 1}, {27, 1}}, 107, 0},
        {"defense unit with eight TDs",
         15,
         {{6, 1}, {7, 2}, {8, 3}, {9, 4}, {10, 5}, {11, 6}, {12, 7}, {13, 8}},
         87,
         8},

        {"special-teams unit TD", 16, {{6, 90}}, 71, 1},
        {"special-teams unit TD", 16, {{6, 90}}, 106, 1},
        {"special-teams unit has no pass TD count", 16, {{6, 90}}, 22, 0},
        {"special-teams unit has no defensive TD count", 16, {{6, 90}}, 87, 0},
        {"special-teams unit has no yard sum", 16, {{4, 50}}, 105, 0},
        {"special-teams unit ignores the offensive ST slots", 16, {{50, 9}, {48, 9}}, 71, 0},
    };
    const Pro pro;
    for (const DerivedCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", code " + std::to_string(c.code));
        StatBlock block = filledBlock(0);
        for (const auto& [offset, value] : c.bytes)
            block.bytes[offset] = std::uint8_t(value);
        EXPECT_EQ(pro.stat(block, c.code, c.position), c.expected);
    }
}

} // namespace
