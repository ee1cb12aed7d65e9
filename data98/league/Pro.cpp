#include "league/Pro.h"

#include "records/Bytes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kYearCount = Pro::kLastYear - Pro::kFirstYear + 1;
static_assert(kYearCount <= 64, "one presence bit a year");

// Presence flags for the years a team played, bit 0 for 1993.
constexpr std::uint64_t playedFrom(int first, int last)
{
    std::uint64_t bits = 0;
    for (int year = first; year <= last; ++year)
        bits |= std::uint64_t(1) << (year - Pro::kFirstYear);
    return bits;
}

constexpr std::uint64_t playedTo(int last)
{
    return playedFrom(Pro::kFirstYear, last);
}

constexpr std::uint64_t playedSince(int first)
{
    return playedFrom(first, Pro::kLastYear);
}

// A team's lineage: the identities one club has had, so that a name of any
// of them finds the one that played in a given season.
enum Lineage : std::uint8_t {
    kOwn, kCardinals, kRaiders, kRams, kChargers, kWashington, kOilersTitans,
};

struct TeamEntry {
    const char* fullName;
    const char* abbreviation;
    const char* code;
    // What the NFL calls the team today. Identities of one club in one city
    // share it (the three Washington names are all "WAS").
    const char* modern;
    std::uint64_t played;
    Lineage lineage = kOwn;
};

// Renamed and moved franchises keep their old slot and get a new one, so the
// index a player record stores never changes meaning from one season to the
// next.
constexpr std::array<TeamEntry, Pro::kKnownTeams> kTeams = {{
    {"Atlanta Falcons", "Atl", "atlf", "ATL", playedSince(1993)},
    {"Buffalo Bills", "Buff", "bufb", "BUF", playedSince(1993)},
    {"Chicago Bears", "Chi", "chib", "CHI", playedSince(1993)},
    {"Cincinnati Bengals", "Cin", "cinb", "CIN", playedSince(1993)},
    // The Browns of 1999 carry on the club's name and history: one identity.
    {"Cleveland Browns", "Clev", "cleb", "CLE", playedFrom(1993, 1995) | playedSince(1999)},
    {"Dallas Cowboys", "Dal", "dalc", "DAL", playedSince(1993)},
    {"Denver Broncos", "Denv", "denb", "DEN", playedSince(1993)},
    {"Detroit Lions", "Det", "detl", "DET", playedSince(1993)},
    {"Green Bay Packers", "G.B.", "gbp", "GB", playedSince(1993)},
    {"Houston Oilers", "Hous", "houo", "HOU", playedFrom(1993, 1996), kOilersTitans},
    {"Indianapolis Colts", "Ind", "indc", "IND", playedSince(1993)},
    {"Kansas City Chiefs", "K.C.", "kcc", "KC", playedSince(1993)},
    {"Los Angeles Raiders", "Raid", "lard", "RAI", playedFrom(1993, 1994), kRaiders},
    // Back in Los Angeles from 2016 under the same name: one identity, so a
    // lookup by that name finds the team of either era.
    {"Los Angeles Rams", "Rams", "larm", "LAR", playedFrom(1993, 1994) | playedSince(2016), kRams},
    {"Miami Dolphins", "Mia", "miad", "MIA", playedSince(1993)},
    {"Minnesota Vikings", "Minn", "minv", "MIN", playedSince(1993)},
    {"New England Patriots", "N.E.", "nep", "NE", playedSince(1993)},
    {"New Orleans Saints", "N.O.", "nos", "NO", playedSince(1993)},
    {"New York Giants", "Gia", "nyg", "NYG", playedSince(1993)},
    {"New York Jets", "Jets", "nyj", "NYJ", playedSince(1993)},
    {"Philadelphia Eagles", "Phil", "phie", "PHI", playedSince(1993)},
    {"Phoenix Cardinals", "Phnx", "phxc", "PHO", playedFrom(1993, 1993), kCardinals},
    {"Pittsburgh Steelers", "Pitt", "pits", "PIT", playedSince(1993)},
    {"San Diego Chargers", "S.D.", "sdc", "SD", playedTo(2016), kChargers},
    {"San Francisco 49er's", "S.F.", "sf49", "SF", playedSince(1993)},
    {"Seattle Seahawks", "Sea", "seas", "SEA", playedSince(1993)},
    {"Tampa Bay Buccaneers", "T.B.", "tbb", "TB", playedSince(1993)},
    {"Washington Redskins", "Wash", "wasr", "WAS", playedTo(2019), kWashington},
    {"Arizona Cardinals", "Ariz", "aric", "ARI", playedSince(1994), kCardinals},
    {"Carolina Panthers", "Caro", "carp", "CAR", playedSince(1995)},
    {"Jacksonville Jaguars", "Jack", "jacj", "JAX", playedSince(1995)},
    {"Oakland Raiders", "Oak", "oakr", "OAK", playedFrom(1995, 2019), kRaiders},
    {"Saint Louis Rams", "StL", "slrm", "STL", playedFrom(1995, 2015), kRams},
    {"Baltimore Ravens", "Balt", "balr", "BAL", playedSince(1996)},
    {"Tennessee Oilers", "Tenn", "teno", "TEN", playedFrom(1997, 1998), kOilersTitans},
    // Identities from 1999 on take the slots that were free.
    {"Tennessee Titans", "Titn", "tent", "TEN", playedSince(1999), kOilersTitans},
    {"Houston Texans", "Tex", "hout", "HOU", playedSince(2002)},
    {"Los Angeles Chargers", "Chrg", "lacg", "LAC", playedSince(2017), kChargers},
    {"Las Vegas Raiders", "L.V.", "lvr", "LV", playedSince(2020), kRaiders},
    {"Washington Football Team", "WFT", "wasf", "WAS", playedFrom(2020, 2021), kWashington},
    {"Washington Commanders", "Cmdr", "wasc", "WAS", playedSince(2022), kWashington},
}};

struct SeasonEntry {
    int weeks;
    int teams;
};

constexpr SeasonEntry seasonOf(int year)
{
    switch (year) {
    case 1993: return {16, 28};
    case 1994: return {18, 28};
    default: break;
    }
    if (year <= 1998)
        return {17, 30};
    // The Browns come back in 1999 and the Texans arrive in 2002; a
    // seventeenth game makes eighteen weeks from 2021.
    if (year <= 2001)
        return {17, 31};
    return {year <= 2020 ? 17 : 18, 32};
}

constexpr std::array<SeasonEntry, kYearCount> makeSeasons()
{
    std::array<SeasonEntry, kYearCount> seasons{};
    for (int y = 0; y < kYearCount; ++y)
        seasons[std::size_t(y)] = seasonOf(Pro::kFirstYear + y);
    return seasons;
}

constexpr std::array<SeasonEntry, kYearCount> kSeasons = makeSeasons();

// The walk of a season's teams relies on the presence flags and the team
// counts agreeing.
constexpr bool presenceMatchesTeamCounts()
{
    for (int y = 0; y < kYearCount; ++y) {
        int present = 0;
        for (const TeamEntry& team : kTeams)
            present += int((team.played >> y) & 1);
        if (present != kSeasons[std::size_t(y)].teams)
            return false;
    }
    return true;
}
static_assert(presenceMatchesTeamCounts());

struct PositionEntry {
    const char* longName;
    const char* abbreviation;
};

constexpr std::array<PositionEntry, Pro::kPositionSlots> kPositions = {{
    {"Quarter Back", "QB"},
    {"Running Back", "RB"},
    {"Wide Receiver", "WR"},
    {"Tied End", "TE"},
    {"Place Kicker", "PK"},
    {"Defense", "DEF"},
    {"Special Teams", "SPE"},
    {"", ""},
    {"", ""},
    {"", ""},
    {"Quarter Back", "QB"},
    {"Running Back", "RB"},
    {"Wide Receiver", "WR"},
    {"Tied End", "TE"},
    {"Place Kicker", "PK"},
    {"Defense", "DEF"},
    {"Special Teams", "SPE"},
    {"", ""},
    {"", ""},
    {"", ""},
}};

bool isKnownTeam(int index)
{
    return index >= 0 && index < Pro::kKnownTeams;
}

// Names public NFL data gives the teams: the abbreviations of every era and
// spellings of full names other than the table's. Each names the slots it
// may stand for; the one that played in the season is meant. "HOU" was the
// Oilers and is the Texans; "LA" is the Rams, as public data has it.
struct PublicName {
    const char* name;
    std::array<std::int8_t, 3> slots;
};

constexpr std::int8_t kNoSlot = -1;

constexpr PublicName kPublicNames[] = {
    {"ARI", {28, 21, kNoSlot}}, {"ARZ", {28, 21, kNoSlot}}, {"PHO", {21, kNoSlot, kNoSlot}},
    {"ATL", {0, kNoSlot, kNoSlot}}, {"BAL", {33, kNoSlot, kNoSlot}}, {"BLT", {33, kNoSlot, kNoSlot}},
    {"BUF", {1, kNoSlot, kNoSlot}}, {"CAR", {29, kNoSlot, kNoSlot}}, {"CHI", {2, kNoSlot, kNoSlot}},
    {"CIN", {3, kNoSlot, kNoSlot}}, {"CLE", {4, kNoSlot, kNoSlot}}, {"CLV", {4, kNoSlot, kNoSlot}},
    {"DAL", {5, kNoSlot, kNoSlot}}, {"DEN", {6, kNoSlot, kNoSlot}}, {"DET", {7, kNoSlot, kNoSlot}},
    {"GB", {8, kNoSlot, kNoSlot}}, {"GNB", {8, kNoSlot, kNoSlot}}, {"HOU", {9, 36, kNoSlot}},
    {"HST", {36, kNoSlot, kNoSlot}}, {"IND", {10, kNoSlot, kNoSlot}}, {"JAX", {30, kNoSlot, kNoSlot}},
    {"JAC", {30, kNoSlot, kNoSlot}}, {"KC", {11, kNoSlot, kNoSlot}}, {"KAN", {11, kNoSlot, kNoSlot}},
    {"LA", {13, 32, kNoSlot}}, {"LAR", {13, 32, kNoSlot}}, {"STL", {32, 13, kNoSlot}},
    {"SL", {32, 13, kNoSlot}}, {"LAC", {37, 23, kNoSlot}}, {"SD", {23, 37, kNoSlot}},
    {"SDG", {23, 37, kNoSlot}}, {"LV", {38, 31, 12}}, {"LVR", {38, 31, 12}},
    {"OAK", {31, 38, 12}}, {"RAI", {12, 31, 38}}, {"MIA", {14, kNoSlot, kNoSlot}},
    {"MIN", {15, kNoSlot, kNoSlot}}, {"NE", {16, kNoSlot, kNoSlot}}, {"NWE", {16, kNoSlot, kNoSlot}},
    {"NO", {17, kNoSlot, kNoSlot}}, {"NOR", {17, kNoSlot, kNoSlot}}, {"NYG", {18, kNoSlot, kNoSlot}},
    {"NYJ", {19, kNoSlot, kNoSlot}}, {"PHI", {20, kNoSlot, kNoSlot}}, {"PIT", {22, kNoSlot, kNoSlot}},
    {"SF", {24, kNoSlot, kNoSlot}}, {"SFO", {24, kNoSlot, kNoSlot}}, {"SEA", {25, kNoSlot, kNoSlot}},
    {"TB", {26, kNoSlot, kNoSlot}}, {"TAM", {26, kNoSlot, kNoSlot}}, {"TEN", {35, 34, kNoSlot}},
    {"WAS", {40, 39, 27}}, {"WSH", {40, 39, 27}}, {"WFT", {39, 40, 27}},
    {"SAN FRANCISCO 49ERS", {24, kNoSlot, kNoSlot}}, {"ST. LOUIS RAMS", {32, 13, kNoSlot}},
    {"ST LOUIS RAMS", {32, 13, kNoSlot}}, {"WASHINGTON", {40, 39, 27}},
};

std::string upperAscii(const std::string& text)
{
    std::string upper = text;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return upper;
}

// --- Weekly block layouts ---------------------------------------------------

enum class Layout { Offense, DefenseUnit, SpecialTeamsUnit };

Layout layoutFor(int position)
{
    if (position == Pro::kUnitDEF)
        return Layout::DefenseUnit;
    if (position == Pro::kUnitSPE)
        return Layout::SpecialTeamsUnit;
    return Layout::Offense;
}

// Where a statistic lives in the block; width 0 when the layout has no
// place for it.
struct Field {
    int offset = 0;
    int width = 0;
};

constexpr Field byte(int offset)
{
    return {offset, 1};
}
constexpr Field word(int offset)
{
    return {offset, 2};
}

// Touchdown and field-goal distances come in groups of eight consecutive
// codes over eight consecutive bytes.
constexpr bool inGroup(int code, int firstCode)
{
    return code >= firstCode && code < firstCode + 8;
}

constexpr Field offenseField(int code)
{
    switch (code) {
    case 9: return byte(0);
    case 10: return byte(1);
    case 23: return byte(2);
    case 11: return byte(3);
    case 12: return word(4);
    case 24: return byte(14);
    case 36: return byte(15);
    case 25: return word(16);
    case 37: return byte(26);
    case 49: return byte(27);
    case 38: return word(28);
    case 50: return byte(38);
    case 5: return byte(47);
    case 61: return word(48);
    default: break;
    }
    if (inGroup(code, 13))
        return byte(6 + code - 13);
    if (inGroup(code, 26))
        return byte(18 + code - 26);
    if (inGroup(code, 39))
        return byte(30 + code - 39);
    if (inGroup(code, 51))
        return byte(39 + code - 51);
    if (inGroup(code, 62))
        return byte(50 + code - 62);
    return {};
}

constexpr Field defenseUnitField(int code)
{
    switch (code) {
    case 76: return word(4);
    case 72: return byte(18);
    case 73: return byte(19);
    case 74: return byte(20);
    case 75: return byte(21);
    case 77: return byte(22);
    case 5: return byte(47);
    default: break;
    }
    if (inGroup(code, 78))
        return byte(6 + code - 78);
    return {};
}

constexpr Field specialTeamsUnitField(int code)
{
    if (code == 61)
        return word(4);
    if (code == 5)
        return byte(47);
    if (inGroup(code, 62))
        return byte(6 + code - 62);
    return {};
}

// Scoring reads every statistic of every player's week, so each layout above
// is looked up once into a table over the codes it can name; a code past the
// table still asks the layout itself.
constexpr int kTabulatedCodes = 108;

using FieldTable = std::array<Field, kTabulatedCodes>;

constexpr FieldTable tabulate(Field (*fieldFor)(int))
{
    FieldTable table{};
    for (int code = 0; code < kTabulatedCodes; ++code)
        table[std::size_t(code)] = fieldFor(code);
    return table;
}

constexpr FieldTable kOffenseFields = tabulate(offenseField);
constexpr FieldTable kDefenseUnitFields = tabulate(defenseUnitField);
constexpr FieldTable kSpecialTeamsUnitFields = tabulate(specialTeamsUnitField);

Field fieldOf(Layout layout, int code)
{
    const bool tabulated = code >= 0 && code < kTabulatedCodes;
    switch (layout) {
    case Layout::DefenseUnit:
        return tabulated ? kDefenseUnitFields[std::size_t(code)] : defenseUnitField(code);
    case Layout::SpecialTeamsUnit:
        return tabulated ? kSpecialTeamsUnitFields[std::size_t(code)] : specialTeamsUnitField(code);
    case Layout::Offense: break;
    }
    return tabulated ? kOffenseFields[std::size_t(code)] : offenseField(code);
}

int readField(const StatBlock& block, Field field)
{
    const std::uint8_t* p = block.bytes + field.offset;
    if (field.width == 2)
        return bytes::getI16(p);
    return static_cast<std::int8_t>(*p);
}

int readStored(const StatBlock& block, Layout layout, int code)
{
    const Field field = fieldOf(layout, code);
    return field.width == 0 ? 0 : readField(block, field);
}

// The first code of the distance group a counted code counts; 0 when the code
// is not a count.
int countedGroup(int code)
{
    switch (code) {
    case 22: return 13;
    case 35: return 26;
    case 48: return 39;
    case 60: return 51;
    case 71: return 62;
    case 87: return 78;
    default: return 0;
    }
}

int countScores(const StatBlock& block, Layout layout, int firstCode)
{
    int scores = 0;
    for (int code = firstCode; code < firstCode + 8; ++code)
        if (readStored(block, layout, code) != 0)
            ++scores;
    return scores;
}

int derived(const StatBlock& block, Layout layout, int code)
{
    const auto get = [&](int c) {
        const int group = countedGroup(c);
        return group ? countScores(block, layout, group) : readStored(block, layout, c);
    };
    switch (code) {
    case 105: return layout == Layout::Offense ? get(12) + get(25) + get(38) : 0;
    case 106:
        switch (layout) {
        case Layout::Offense: return get(22) + get(35) + get(48) + get(71);
        case Layout::DefenseUnit: return get(87);
        case Layout::SpecialTeamsUnit: return get(71);
        }
        return 0;
    case 107: return layout == Layout::Offense ? get(23) + get(36) + get(49) : 0;
    default: return get(code);
    }
}

} // namespace

void Pro::setYear(int year)
{
    m_cursor = -1;
    if (year < kFirstYear || year > kLastYear) {
        m_year = 0;
        m_weeks = 0;
        m_teams = 0;
        return;
    }
    const SeasonEntry& season = kSeasons[std::size_t(year - kFirstYear)];
    m_year = year;
    m_weeks = season.weeks;
    m_teams = season.teams;
}

std::string Pro::teamName(bool abbreviated, int index) const
{
    if (!isKnownTeam(index))
        return {};
    const TeamEntry& team = kTeams[std::size_t(index)];
    if (!abbreviated)
        return team.fullName;
    return usesModernNames(m_year) ? team.modern : team.abbreviation;
}

std::string Pro::teamCode(int index) const
{
    return isKnownTeam(index) ? kTeams[std::size_t(index)].code : std::string();
}

int Pro::teamIndex(const std::string& text) const
{
    for (int index = 0; index < kKnownTeams; ++index) {
        const TeamEntry& team = kTeams[std::size_t(index)];
        if (text == team.fullName || text == team.abbreviation || text == team.code)
            return index;
    }
    if (!usesModernNames(m_year))
        return -1;
    // A modern abbreviation several identities share means the one that
    // played this season; failing that the first, so that the caller can
    // say the team did not play rather than that it does not exist.
    int first = -1;
    for (int index = 0; index < kKnownTeams; ++index) {
        if (text != kTeams[std::size_t(index)].modern)
            continue;
        if (playedIn(index, m_year))
            return index;
        if (first < 0)
            first = index;
    }
    return first;
}

std::vector<int> Pro::teamsByName() const
{
    std::vector<int> teams;
    if (m_year == 0)
        return teams;
    for (int index = 0; index < kKnownTeams; ++index)
        if (playedIn(index, m_year))
            teams.push_back(index);
    std::sort(teams.begin(), teams.end(), [](int a, int b) {
        return std::strcmp(kTeams[std::size_t(a)].fullName, kTeams[std::size_t(b)].fullName) < 0;
    });
    return teams;
}

bool Pro::playedIn(int index, int year) const
{
    if (!isKnownTeam(index) || year < kFirstYear || year > kLastYear)
        return false;
    return (kTeams[std::size_t(index)].played >> (year - kFirstYear)) & 1;
}

int Pro::seasonTeamIndex(const std::string& text, int year) const
{
    const std::string upper = upperAscii(text);
    for (const PublicName& entry : kPublicNames) {
        if (upper != entry.name)
            continue;
        for (const std::int8_t slot : entry.slots)
            if (slot != kNoSlot && playedIn(slot, year))
                return slot;
        return -1;
    }
    // The table's own names, in any case, and through the club's lineage.
    int named = -1;
    for (int index = 0; index < kKnownTeams && named < 0; ++index) {
        const TeamEntry& team = kTeams[std::size_t(index)];
        if (upper == upperAscii(team.fullName) || upper == upperAscii(team.abbreviation) ||
            upper == upperAscii(team.code))
            named = index;
    }
    if (named < 0 || playedIn(named, year))
        return named < 0 ? -1 : named;
    const Lineage lineage = kTeams[std::size_t(named)].lineage;
    if (lineage == kOwn)
        return -1;
    for (int index = 0; index < kKnownTeams; ++index)
        if (kTeams[std::size_t(index)].lineage == lineage && playedIn(index, year))
            return index;
    return -1;
}

std::string Pro::positionName(bool abbreviated, int index) const
{
    if (index < 0 || index >= kPositionSlots)
        return {};
    const PositionEntry& position = kPositions[std::size_t(index)];
    return abbreviated ? position.abbreviation : position.longName;
}

int Pro::positionIndex(const std::string& text) const
{
    // The unused slots have empty names; an empty text must not land in one.
    if (text.empty())
        return -1;
    for (int index = 0; index < kPositionSlots; ++index) {
        const PositionEntry& position = kPositions[std::size_t(index)];
        if (text == position.longName || text == position.abbreviation)
            return index;
    }
    return -1;
}

std::string Pro::firstTeam(bool abbreviated)
{
    m_cursor = -1;
    return nextTeam(abbreviated);
}

std::string Pro::nextTeam(bool abbreviated)
{
    if (m_year == 0)
        return {};
    while (m_cursor < kKnownTeams) {
        ++m_cursor;
        if (playedIn(m_cursor, m_year))
            return teamName(abbreviated, m_cursor);
    }
    return {};
}

int Pro::unitId(int team, int position)
{
    return 10000 + 10 * team + (position >= 10 ? position - 10 : position);
}

int Pro::stat(const StatBlock& block, int code, int position) const
{
    return derived(block, layoutFor(position), code);
}

int Pro::setStat(StatBlock& block, int code, int value, int position) const
{
    const Field field = fieldOf(layoutFor(position), code);
    if (field.width == 0)
        return kStatNotStored;
    std::uint8_t* p = block.bytes + field.offset;
    if (field.width == 2)
        bytes::putI16(p, static_cast<std::int16_t>(value));
    else
        *p = static_cast<std::uint8_t>(value);
    return kStatStored;
}
