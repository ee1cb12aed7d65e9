/*
 * Builds the player records a new season starts with. seasonTeams picks the team indexes that
 * played in the table's year, nflUnits turns each team into one identity per unit position named
 * by unitName, and writePlayerFile creates the file and adds one zeroed record per identity inside
 * a batch. Unit names come from the table's long team names, split into town and nickname.
 */
#include "league/NflUnits.h"

#include "league/PlayerFile.h"
#include "league/Pro.h"
#include "records/Bytes.h"
#include "records/DBFile.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// A nickname of two words: the last word alone would leave "Washington
// Football" as the town.
constexpr const char* kTwoWordNickname = " Football Team";

} // namespace

std::string unitName(const Pro& pro, int team, int position, const std::vector<int>& teams)
{
    static const std::array<const char*, 7> kUnitNames = {"QBs", "RBs", "WRs", "TEs", "PKs", "Defense", "Special Teams"};
    // Splits a long team name before " Football Team" when the name ends with it, else at its last
    // space; a name with no space comes back whole as both town and nickname. For example, "Kansas
    // City Chiefs" gives town "Kansas City" and nickname "Chiefs".
    const auto townAndNickname = [&pro](int index) {
        const std::string full = pro.teamName(false, index);
        std::size_t cut = full.rfind(kTwoWordNickname);
        if (cut == std::string::npos || cut + std::string(kTwoWordNickname).size() != full.size())
            cut = full.rfind(' ');
        if (cut == std::string::npos)
            return std::make_pair(full, full);
        return std::make_pair(full.substr(0, cut), full.substr(cut + 1));
    };
    const auto [town, nickname] = townAndNickname(team);
    std::string label = town;
    // Two New York teams: the nickname tells their units apart.
    for (int other : teams)
        if (other != team && townAndNickname(other).first == town)
            label = nickname;
    // Positions from kUnitQB up map to 0-6, and smaller values are taken as unit numbers already;
    // the clamp keeps any out-of-range value on the first or last unit name.
    const int unit = position >= Pro::kUnitQB ? position - Pro::kUnitQB : position;
    return label + " " + kUnitNames[std::size_t(std::clamp(unit, 0, 6))];
}

std::vector<PlayerIdentity> nflUnits(const Pro& pro, const std::vector<int>& teams)
{
    std::vector<PlayerIdentity> units;
    // Team by team, each position from kUnitQB to kUnitSPE in order, so a team's units sit
    // together in the file.
    for (int team : teams)
        for (int position = Pro::kUnitQB; position <= Pro::kUnitSPE; ++position)
            units.push_back({unitName(pro, team, position, teams), team, position, Pro::unitId(team, position)});
    return units;
}

std::vector<int> seasonTeams(const Pro& pro)
{
    std::vector<int> teams;
    for (int team = 0; team < Pro::kKnownTeams; ++team)
        if (pro.playedIn(team, pro.year()))
            teams.push_back(team);
    return teams;
}

bool writePlayerFile(const std::string& path, int year, const std::vector<PlayerIdentity>& players)
{
    DBFile file;
    PlayerRecord record{};
    if (file.create(path.c_str(), year, PlayerRecord::kSize) != 0 ||
        file.open(path.c_str(), &record, PlayerRecord::kSize) != 0)
        return false;
    file.beginBatch();
    for (const PlayerIdentity& p : players) {
        // The record is zeroed before each player so that nothing of the previous one remains; the
        // statistic blocks stay zero.
        std::fill(std::begin(record.bytes), std::end(record.bytes), std::uint8_t(0));
        bytes::putText(record.bytes + PlayerRecord::kName, PlayerRecord::kNameSize, p.name);
        record.bytes[PlayerRecord::kNflTeam] = std::uint8_t(p.team);
        record.bytes[PlayerRecord::kPosition] = std::uint8_t(p.position);
        bytes::putI16(record.bytes + PlayerRecord::kPlayerId, std::int16_t(p.id));
        if (file.add() != 0)
            return false;
    }
    // Success needs every add and the batch end to succeed; the result of close is not counted.
    const bool written = file.endBatch() == 0;
    file.close();
    return written;
}
