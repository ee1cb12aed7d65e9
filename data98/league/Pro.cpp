#include "league/Pro.h"

#include "records/Bytes.h"

#include <array>
#include <cstdint>

namespace {

constexpr int kYearCount = Pro::kLastYear - Pro::kFirstYear + 1;

// Presence flags for the years a team played, bit 0 for 1993.
constexpr std::uint8_t playedFrom(int first, int last)
{
    std::uint8_t bits = 0;
    for (int year = first; year <= last; ++year)
        bits = std::uint8_t(bits | (1u << (year - Pro::kFirstYear)));
    return bits;
}

struct TeamEntry {
    const char* fullName;
    const char* abbreviation;
    const char* code;
    std::uint8_t played;
};

// Renamed and moved franchises keep their old slot and get a new one, so the
// index a player record stores never changes meaning from one season to the
// next.
constexpr std::array<TeamEntry, Pro::kKnownTeams> kTeams = {{
    {"Atlanta Falcons", "Atl", "atlf", playedFrom(1993, 1998)},
    {"Buffalo Bills", "Buff", "bufb", playedFrom(1993, 1998)},
    {"Chicago Bears", "Chi", "chib", playedFrom(1993, 1998)},
    {"Cincinnati Bengals", "Cin", "cinb", playedFrom(1993, 1998)},
    {"Cleveland Browns", "Clev", "cleb", playedFrom(1993, 1995)},
    {"Dallas Cowboys", "Dal", "dalc", playedFrom(1993, 1998)},
    {"Denver Broncos", "Denv", "denb", playedFrom(1993, 1998)},
    {"Detroit Lions", "Det", "detl", playedFrom(1993, 1998)},
    {"Green Bay Packers", "G.B.", "gbp", playedFrom(1993, 1998)},
    {"Houston Oilers", "Hous", "houo", playedFrom(1993, 1996)},
    {"Indianapolis Colts", "Ind", "indc", playedFrom(1993, 1998)},
    {"Kansas City Chiefs", "K.C.", "kcc", playedFrom(1993, 1998)},
    {"Los Angeles Raiders", "Raid", "lard", playedFrom(1993, 1994)},
    {"Los Angeles Rams", "Rams", "larm", playedFrom(1993, 1994)},
    {"Miami Dolphins", "Mia", "miad", playedFrom(1993, 1998)},
    {"Minnesota Vikings", "Minn", "minv", playedFrom(1993, 1998)},
    {"New England Patriots", "N.E.", "nep", playedFrom(1993, 1998)},
    {"New Orleans Saints", "N.O.", "nos", playedFrom(1993, 1998)},
    {"New York Giants", "Gia", "nyg", playedFrom(1993, 1998)},
    {"New York Jets", "Jets", "nyj", playedFrom(1993, 1998)},
    {"Philadelphia Eagles", "Phil", "phie", playedFrom(1993, 1998)},
    {"Phoenix Cardinals", "Phnx", "phxc", playedFrom(1993, 1993)},
    {"Pittsburgh Steelers", "Pitt", "pits", playedFrom(1993, 1998)},
    {"San Diego Chargers", "S.D.", "sdc", playedFrom(1993, 1998)},
    {"San Francisco 49er's", "S.F.", "sf49", playedFrom(1993, 1998)},
    {"Seattle Seahawks", "Sea", "seas", playedFrom(1993, 1998)},
    {"Tampa Bay Buccaneers", "T.B.", "tbb", playedFrom(1993, 1998)},
    {"Washington Redskins", "Wash", "wasr", playedFrom(1993, 1998)},
    {"Arizona Cardinals", "Ariz", "aric", playedFrom(1994, 1998)},
    {"Carolina Panthers", "Caro", "carp", playedFrom(1995, 1998)},
    {"Jacksonville Jaguars", "Jack", "jacj", playedFrom(1995, 1998)},
    {"Oakland Raiders", "Oak", "oakr", playedFrom(1995, 1998)},
    {"Saint Louis Rams", "StL", "slrm", playedFrom(1995, 1998)},
    {"Baltimore Ravens", "Balt", "balr", playedFrom(1996, 1998)},
    {"Tennessee Oilers", "Tenn", "teno", playedFrom(1997, 1998)},
}};

struct SeasonEntry {
    int weeks;
    int teams;
};

constexpr std::array<SeasonEntry, kYearCount> kSeasons = {{
    {16, 28}, // 1993
    {18, 28}, // 1994
    {17, 30}, // 1995
    {17, 30}, // 1996
    {17, 30}, // 1997
    {17, 30}, // 1998
}};

// The walk of a season's teams relies on the presence flags and the team
// counts agreeing.
constexpr bool presenceMatchesTeamCounts()
{
    for (int y = 0; y < kYearCount; ++y) {
        int present = 0;
        for (const TeamEntry& team : kTeams)
            present += (team.played >> y) & 1;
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
bool inGroup(int code, int firstCode)
{
    return code >= firstCode && code < firstCode + 8;
}

Field offenseField(int code)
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

Field defenseUnitField(int code)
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

Field specialTeamsUnitField(int code)
{
    if (code == 61)
        return word(4);
    if (code == 5)
        return byte(47);
    if (inGroup(code, 62))
        return byte(6 + code - 62);
    return {};
}

Field fieldOf(Layout layout, int code)
{
    switch (layout) {
    case Layout::DefenseUnit: return defenseUnitField(code);
    case Layout::SpecialTeamsUnit: return specialTeamsUnitField(code);
    case Layout::Offense: break;
    }
    return offenseField(code);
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
    return abbreviated ? team.abbreviation : team.fullName;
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
    return -1;
}

bool Pro::playedIn(int index, int year) const
{
    if (!isKnownTeam(index) || year < kFirstYear || year > kLastYear)
        return false;
    return (kTeams[std::size_t(index)].played >> (year - kFirstYear)) & 1;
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
