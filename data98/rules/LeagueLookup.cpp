/*
 * Looks up league records by typed name or id through the registry. Each lookup answers a
 * RuleResult: done with the record's id, or notice 5 with a message naming what was asked for.
 * Franchise and division names are scanned in the cached or queried list. Ids go through each
 * query's findFirstByNumber on the record's id field.
 */
#include "rules/LeagueLookup.h"

#include "league/Division.h"
#include "league/DivisionQuery.h"
#include "league/MapFactory.h"
#include "league/Player.h"
#include "league/PlayerQuery.h"
#include "league/Pro.h"
#include "league/Team.h"
#include "league/TeamQuery.h"
#include "records/Singleton.h"
#include "reports/Report.h"
#include "reports/ReportQuery.h"

namespace {

constexpr int kNoSuchRecord = 5;

// Hands the record out when there is one; else the message.
template <class Record>
RuleResult found(Record* record, Record*& out, const std::string& missing)
{
    // `out` is set even on a miss, to null, so a caller never keeps an earlier pointer.
    out = record;
    return record ? RuleResult::done(record->id()) : RuleResult::notice(kNoSuchRecord, missing);
}

std::string withId(const char* what, int id)
{
    // For example, withId("player", 7) gives "No player with id 7.".
    return std::string("No ") + what + " with id " + std::to_string(id) + ".";
}

} // namespace

LeagueLookup::LeagueLookup(Singleton& registry) : m_registry(registry) {}

RuleResult LeagueLookup::franchiseNamed(const std::string& name, Team*& out) const
{
    Team* named = nullptr;
    // The first franchise in the cache's list with that present name wins.
    if (const TeamList* teams = m_registry.cache().teams())
        for (Team* team : *teams)
            if (team->name() == name) {
                named = team;
                break;
            }
    return found(named, out, "No franchise named \"" + name + "\".");
}

RuleResult LeagueLookup::franchiseWithId(int id, Team*& out) const
{
    return found(m_registry.teamQuery().findFirstByNumber(2000, id), out, withId("franchise", id));
}

RuleResult LeagueLookup::divisionNamed(const std::string& longName, Division*& out) const
{
    Division* named = nullptr;
    if (const Tracked<DivList> all = m_registry.divisionQuery().allRecords())
        for (Division* division : *all)
            if (division->text(3002) == longName) {
                named = division;
                break;
            }
    return found(named, out, "No division named \"" + longName + "\".");
}

RuleResult LeagueLookup::divisionWithId(int id, Division*& out) const
{
    return found(m_registry.divisionQuery().findFirstByNumber(3000, id), out, withId("division", id));
}

RuleResult LeagueLookup::playerWithId(int id, Player*& out) const
{
    return found(m_registry.playerQuery().findFirstByNumber(1, id), out, withId("player", id));
}

RuleResult LeagueLookup::reportWithId(int id, Report*& out) const
{
    return found(m_registry.reportQuery().findFirstByNumber(Report::kIdField, id), out, withId("report", id));
}

RuleResult LeagueLookup::nflTeamNamed(const std::string& name, int& out) const
{
    const Pro& pro = m_registry.pro();
    const int team = pro.teamIndex(name);
    // A known team that did not play in the open season's year counts as missing, and `out`
    // becomes -1.
    if (team < 0 || !pro.playedIn(team, pro.year())) {
        out = -1;
        return RuleResult::notice(kNoSuchRecord, "No NFL team named \"" + name + "\" played in the " +
                                                     std::to_string(pro.year()) + " season.");
    }
    out = team;
    return RuleResult::done();
}
