#pragma once

// The program's fixed knowledge of the NFL: the 41 team identities with the
// years they played (1993 to 2026), each known season's weeks and teams, the
// positions, and the three layouts of a player's weekly statistics block.
//
// Team indices are fixed across years; they are what player records store.

#include "records/MyMemory.h"

#include <cstdint>
#include <string>
#include <vector>

// One week of a player's statistics: 64 bytes read through the layout of the
// player's position (defense unit 15, special-teams unit 16, offensive for
// every other position).
struct StatBlock {
    static constexpr int kSize = 64;
    std::uint8_t bytes[kSize];
};
static_assert(sizeof(StatBlock) == StatBlock::kSize);

class Pro {
public:
    static constexpr MemKind kMemKind = MemKind::Pro;
    static constexpr int kTeamSlots = 50;
    static constexpr int kKnownTeams = 41;
    static constexpr int kPositionSlots = 20;
    static constexpr int kFirstYear = 1993;
    static constexpr int kLastYear = 2026;
    // Seasons up to this one show the table's own abbreviations ("K.C."),
    // as their pages always have; later ones show the NFL's ("KC").
    static constexpr int kLastTableNamesYear = 1998;

    // Position codes: 0-6 individual players, 10-16 the NFL teams' units.
    enum Position : int {
        kQB = 0, kRB = 1, kWR = 2, kTE = 3, kPK = 4, kDEF = 5, kSPE = 6,
        kUnitQB = 10, kUnitRB = 11, kUnitWR = 12, kUnitTE = 13, kUnitPK = 14, kUnitDEF = 15, kUnitSPE = 16,
    };

    // Results of setStat.
    static constexpr int kStatStored = 0;
    static constexpr int kStatNotStored = 101;

    Pro() = default;

    // Unknown years give year 0, 0 weeks and 0 teams.
    void setYear(int year);
    int year() const { return m_year; }
    int weeks() const { return m_weeks; }
    int teams() const { return m_teams; }

    // Abbreviation or full name of the team in slot `index`; empty for an
    // empty slot or an index outside 0-49. The abbreviation is the one of
    // year()'s era: the table's up to 1998 (and with no year), the NFL's
    // own after.
    std::string teamName(bool abbreviated, int index) const;
    // The short code ("dalc"); empty like teamName.
    std::string teamCode(int index) const;
    // The first slot whose full name, abbreviation or code equals the text
    // exactly (case matters), whatever the year; after 1998 the NFL's own
    // abbreviation ("KC") too, meaning the identity that played in year()
    // where several share it. -1 when none does.
    int teamIndex(const std::string& text) const;
    // The teams that played in year(), ordered by full name, as lists offer
    // them; empty when year() is 0.
    std::vector<int> teamsByName() const;
    // Whether the team in slot `index` played in `year` (1993-2026).
    bool playedIn(int index, int year) const;
    // The team that played in `year` under a name public NFL data gives it:
    // an abbreviation of any era ("LA", "LAR", "STL", "OAK", "WFT", "JAC",
    // any case), a full name ("St. Louis Rams"), or the table's own full
    // name, abbreviation or code. A name of one identity of a club finds the
    // identity that played that year ("OAK" in 2024 is Las Vegas). -1 when
    // no team of that year goes by the name.
    int seasonTeamIndex(const std::string& text, int year) const;

    // Abbreviation or long name of position 0-19; empty otherwise.
    std::string positionName(bool abbreviated, int index) const;
    // The first slot 0-19 whose long name or abbreviation equals the text
    // ("QB" gives 0, never 10); -1 when none does.
    int positionIndex(const std::string& text) const;

    // Walk the teams present in year() in index order; empty text when the
    // walk is over, and at once when year() is 0.
    std::string firstTeam(bool abbreviated);
    std::string nextTeam(bool abbreviated);

    // 10000 + 10 * team + (position - 10 for units, else position).
    static int unitId(int team, int position);

    // One statistic of a weekly block through the position's layout. Codes the
    // layout does not name read 0; writing one answers 101 and changes
    // nothing. Writes are cut to the field's width (8 or 16 bits).
    int stat(const StatBlock& block, int code, int position) const;
    int setStat(StatBlock& block, int code, int value, int position) const;

private:
    int m_year = 0;
    int m_weeks = 0;
    int m_teams = 0;
    int m_cursor = -1;

    static bool usesModernNames(int year) { return year > kLastTableNamesYear; }
};
