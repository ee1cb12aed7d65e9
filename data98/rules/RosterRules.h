#pragma once

// The rules behind the roster dialog and the find-player dialog, free of any
// window: which players a franchise may draft in a week, drafting, dropping,
// activating and benching, and the listing of individual players by name.
//
// A change made in one week is stored into that week and copied over every
// later week up to index 19, replacing what they held; and it is saved to
// the franchise file before the operation answers, so that no way of closing
// the dialog can lose it. Every change is added to the season's transaction
// log (rules/Transactions.h) before it answers; a change whose log lines
// cannot be written is put back and refused.

#include "league/EntityLists.h"
#include "rules/RuleResult.h"
#include "rules/Transactions.h"

#include <array>
#include <string>
#include <vector>

class MapFactory;
class Player;
class Preferences;
class Pro;
class Singleton;
class Team;
class TeamFile;
class TeamQuery;

class RosterRules {
public:
    static constexpr int kGroups = 7; // QB, RB, WR, TE, PK, DEF, SPE
    static constexpr int kRosterSize = 32;
    static constexpr int kUnrestricted = 99; // a position limit that limits nothing

    // One roster entry as stored, in roster order. `player` is null when no
    // player of the season has the id.
    struct Entry {
        int slot = 0;
        int playerId = -1;
        bool active = false;
        Player* player = nullptr;
    };

    // Players per position group on a week's roster: the dialog's counts grid,
    // and what the position limits are measured against.
    struct GroupCounts {
        std::array<int, kGroups> active{};
        std::array<int, kGroups> bench{};
        int total(int group) const { return active[std::size_t(group)] + bench[std::size_t(group)]; }
    };

    // Where the available list draws its players from: an NFL team (index into
    // the NFL table) or another franchise's roster for the week.
    struct Source {
        bool fromFranchise = false;
        int nflTeam = -1;
        std::string franchise;

        static Source nfl(int team) { return {false, team, {}}; }
        static Source ofFranchise(std::string name) { return {true, -1, std::move(name)}; }
    };

    // An individual player found by name with the find dialog's eight season
    // totals, in the order of kSeasonTotalCodes.
    struct FoundPlayer {
        Player* player = nullptr;
        std::array<int, 8> totals{};
    };
    // Pass, rush and receive yards; pass, rush and receive TDs; field goals and
    // extra points.
    static constexpr std::array<int, 8> kSeasonTotalCodes = {12, 25, 38, 22, 35, 48, 60, 50};
    static constexpr std::array<const char*, 8> kSeasonTotalLabels = {
        "Pass Yards:", "Rush Yards:", "Receive Yards:", "Pass TD:",
        "Rush TD:",    "Receive TD:", "Kick FG:",       "Kick PAT:",
    };

    // How a change is named in the transaction log when its caller knows
    // better than the operation (a draft pick, the undo of one): one entry of
    // this kind and detail in place of the operation's own.
    struct LogAs {
        transactions::Kind kind = transactions::Kind::Add;
        std::string detail;
    };

    explicit RosterRules(Singleton& registry);

    // The group 0-6 a position counts in (an NFL-team unit counts with its
    // position); -1 for a position outside both ranges.
    static int positionGroup(int position);

    // Null when no franchise has exactly this name.
    Team* franchise(const std::string& name) const;

    // The franchise's roster for the week, in roster order.
    RuleResult roster(const std::string& franchise, int week, std::vector<Entry>& out) const;
    RuleResult counts(const std::string& franchise, int week, GroupCounts& out) const;
    // Why whole positions are missing from the available list: one line per
    // position group whose limit the franchise's roster has reached this
    // week ("QB: the limit of 1 is reached"), in group order.
    RuleResult limitsReached(const std::string& franchise, int week, std::vector<std::string>& out) const;

    // The players the target franchise may draft this week from the source,
    // sorted by position. With multi-draft off a franchise source yields
    // nothing, since every player on its roster is on a roster.
    RuleResult available(const std::string& target, int week, const Source& source, PlyrList& out) const;

    // Puts the players, benched, into the first empty entries. Each must be
    // one the available list would offer as the roster stood before the
    // draft, so players drafted together may pass a limit, as selecting
    // several rows of the list does. Either all are drafted or none.
    RuleResult draft(const std::string& target, const std::vector<int>& playerIds, int week,
                     const LogAs* logAs = nullptr);
    // Why draft() would refuse, without changing anything; done when it would
    // not.
    RuleResult checkDraft(const std::string& target, const std::vector<int>& playerIds, int week) const;
    // Empties the players' entries; the ones after them move up.
    RuleResult drop(const std::string& target, const std::vector<int>& playerIds, int week,
                    const LogAs* logAs = nullptr);
    // A's players go to B and B's to A, benched, from the week on: both
    // rosters in one save (TeamFile::saveTogether), logged as one trade line
    // for each side. Refused, with nothing changed, for the same franchise
    // twice, a side with no players or a player named twice, a player the
    // franchise does not hold that week, one the other franchise holds
    // already, and a position limit or the roster size that either side
    // would pass.
    RuleResult trade(const std::string& franchiseA, const std::vector<int>& fromA, const std::string& franchiseB,
                     const std::vector<int>& fromB, int week);
    RuleResult setActive(const std::string& target, const std::vector<int>& playerIds, int week, bool active);
    // Refuses the first player who exists but is not on the roster this week,
    // for ids that were typed: drop() reports such a player as CRITICAL,
    // since the dialog only offers rows of the roster list.
    RuleResult checkOnRoster(const std::string& target, const std::vector<int>& playerIds, int week) const;
    // The double-click in the roster list: active becomes benched and back.
    RuleResult toggleActive(const std::string& target, int playerId, int week);

    // What the roster dialog does with a player picked in the find dialog:
    // refuses one already on the target roster this week, else answers his
    // NFL team, which becomes the source of the available list.
    RuleResult locate(const std::string& target, int playerId, int week, int& nflTeam) const;

    // Individual players (positions 0-6) whose name contains the text in any
    // case, sorted by name; every one of them for an empty text.
    std::vector<FoundPlayer> findPlayers(const std::string& text) const;

private:
    struct Target;
    RuleResult lookUp(const std::string& name, int week, Target& out) const;
    // Why the available list leaves the player out for the target this week;
    // empty when it does not.
    std::string draftRefusal(const Target& target, const Player& player, const GroupCounts& counts) const;
    GroupCounts countGroups(const Target& target) const;
    Player* playerById(int id) const;
    // Why the players cannot all be drafted by the target, or done; the ids
    // to put on the roster in `taken`.
    RuleResult draftCheck(const Target& target, const std::vector<int>& playerIds, std::vector<int>& taken) const;
    // Stores the roster into the week and every later week, then saves the
    // franchise and logs `log`; when the save or the log fails the weeks get
    // back what they held.
    RuleResult commit(Target& target, const std::vector<transactions::Entry>& log);
    // One log entry per player, or the caller's one.
    std::vector<transactions::Entry> entriesFor(const Target& target, transactions::Kind kind,
                                                const std::vector<int>& playerIds, const LogAs* logAs) const;
    std::string describe(int playerId) const;

    Pro& m_pro;
    Preferences& m_preferences;
    MapFactory& m_cache;
    TeamQuery& m_teamQuery;
    TeamFile& m_teamFile;
};
