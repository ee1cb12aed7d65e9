/*
 * Enforces the league's roster rules on one franchise's roster for one week: listing and counting
 * it, drafting, dropping, activating or benching players, trading between two franchises, and
 * searching players by name. Every operation starts with lookUp, which checks the week, finds the
 * franchise by its name text, reads its roster and records which franchise holds each rostered
 * player that week. countGroups and draftRefusal then judge a change against the per-position
 * limits and the multi-draft setting in the preferences. Changes are made on the Target's copy of
 * the roster and written from that week to the last week slot, by commit or by trade's own save;
 * the transaction log is appended afterwards, and if either write fails the rosters in memory are
 * put back.
 */
#include "rules/RosterRules.h"

#include "league/MapFactory.h"
#include "league/Player.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "records/CodePage.h"
#include "records/Singleton.h"
#include "league/Team.h"
#include "league/TeamFile.h"
#include "league/TeamQuery.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace {

// The field code that findFirstByText matches a franchise's name against.
constexpr int kNameCode = 2003;

// -1 marks an empty entry; 0 is what an entry holds when its roster was
// zero-filled rather than emptied, and names no player either.
bool isEmptyEntry(int id)
{
    return id == -1 || id == 0;
}

// The week's roster with every entry that names no player made empty, so the
// first empty entry is found the same way whichever way it was emptied.
TeamRosterStruct readRoster(const Team& team, int week)
{
    // Cleared first, so the struct starts from a known state before getRoster fills it.
    TeamRosterStruct roster;
    roster.clear();
    team.getRoster(week, roster);
    for (int entry = 0; entry < TeamRosterStruct::kEntries; ++entry)
        if (isEmptyEntry(roster.playerId(entry))) {
            // Both markers become -1 and the active flag is reset. After this, entryOf(roster, -1)
            // finds the first free entry, and every other check sees a single marker.
            roster.setPlayerId(entry, -1);
            roster.setActive(entry, 0);
        }
    return roster;
}

// A linear search that returns the first entry holding playerId, or -1. Every caller reads a
// negative result as "not on this roster".
int entryOf(const TeamRosterStruct& roster, int playerId)
{
    for (int entry = 0; entry < TeamRosterStruct::kEntries; ++entry)
        if (roster.playerId(entry) == playerId)
            return entry;
    return -1;
}

// "Any case" holds for the accented letters of a name too.
std::string lowered(std::string text)
{
    // Each byte is lowered through codepage::toLower, so case folding follows the code page's
    // letters rather than the C locale.
    std::transform(text.begin(), text.end(), text.begin(), codepage::toLower);
    return text;
}

std::string cannotDraft(int playerId, const Team& target)
{
    return "Player " + std::to_string(playerId) + " cannot be drafted by " + target.name() + " this week.";
}

std::string noSuchPlayer(int playerId)
{
    return "There is no player with id " + std::to_string(playerId) + ".";
}

std::string notOnRoster(int playerId, const Team& target, int week)
{
    // Weeks are zero-based in the code and one-based in messages: week 0 reads "week 1".
    return "Player " + std::to_string(playerId) + " is not on the roster of " + target.name() + " in week " +
           std::to_string(week + 1) + ".";
}

RuleResult targetMissing()
{
    // Severity 5 with the critical text, returned whenever a franchise name matches no franchise.
    return RuleResult::failure(5, "CRITICAL - Team not available.");
}

} // namespace

// The target franchise of an operation with its roster for the week, and who
// holds each rostered player that week (the target first, then the other
// franchises in cache order) for the one-franchise rule.
struct RosterRules::Target {
    Team* team = nullptr;
    int week = 0;
    // The week's roster as readRoster gives it. Operations change this copy, and only commit or
    // trade writes it back.
    TeamRosterStruct roster{};
    // Maps a player id to the franchise holding him. emplace keeps the first holder it meets, so a
    // player shared with another franchise is credited to the target.
    std::map<int, const Team*> holders;
};

// The rules keep only these references and no other state, so every operation reads the rosters
// afresh through lookUp.
RosterRules::RosterRules(Singleton& registry)
    : m_pro(registry.pro()), m_preferences(registry.preferences()), m_cache(registry.cache()),
      m_teamQuery(registry.teamQuery()), m_teamFile(registry.teamFile())
{
}

// Codes 0 to kGroups-1 are groups themselves, and 10 to 10+kGroups-1 fold onto the same groups: 12
// gives 2. Any other code gives -1, which counting and limit checks skip.
int RosterRules::positionGroup(int position)
{
    if (position >= 0 && position < kGroups)
        return position;
    if (position >= 10 && position < 10 + kGroups)
        return position - 10;
    return -1;
}

Team* RosterRules::franchise(const std::string& name) const
{
    // The first franchise whose name field matches, or null when none does.
    return m_teamQuery.findFirstByText(kNameCode, name);
}

Player* RosterRules::playerById(int id) const
{
    // Cache index 1 maps ids to players. A missing index and an unknown id both give null, and
    // callers treat the two alike.
    const PlyrIntMap* byId = m_cache.playerIndex(1);
    if (!byId)
        return nullptr;
    const auto found = byId->find(id);
    return found == byId->end() ? nullptr : found->second;
}

RuleResult RosterRules::lookUp(const std::string& name, int week, Target& out) const
{
    // The week is checked before anything is read, and a bad week's result is returned unchanged.
    const RuleResult weekCheck = checkSeasonWeek(m_pro, week);
    if (!weekCheck.ok())
        return weekCheck;
    out.team = franchise(name);
    if (!out.team)
        return targetMissing();
    out.week = week;
    out.roster = readRoster(*out.team, week);
    // Cleared so that a reused Target keeps no holders from an earlier lookup.
    out.holders.clear();
    const auto noteHolders = [&out](const Team& team, const TeamRosterStruct& roster) {
        for (int entry = 0; entry < TeamRosterStruct::kEntries; ++entry)
            if (!isEmptyEntry(roster.playerId(entry)))
                out.holders.emplace(roster.playerId(entry), &team);
    };
    // The target is noted first, so emplace keeps it as the holder of any player it shares with
    // another franchise.
    noteHolders(*out.team, out.roster);
    // The other franchises are read for the same week. Without a team list in the cache, only the
    // target's own players count as held.
    if (const TeamList* teams = m_cache.teams())
        for (const Team* team : *teams)
            if (team != out.team)
                noteHolders(*team, readRoster(*team, week));
    return RuleResult::done();
}

RosterRules::GroupCounts RosterRules::countGroups(const Target& target) const
{
    GroupCounts counts;
    // Unknown ids and positions outside every group count toward neither active nor bench, so they
    // never reach a limit.
    for (int entry = 0; entry < TeamRosterStruct::kEntries; ++entry) {
        const int id = target.roster.playerId(entry);
        if (isEmptyEntry(id))
            continue;
        const Player* player = playerById(id);
        const int group = player ? positionGroup(player->position()) : -1;
        if (group < 0)
            continue;
        if (target.roster.active(entry) != 0)
            ++counts.active[std::size_t(group)];
        else
            ++counts.bench[std::size_t(group)];
    }
    return counts;
}

std::string RosterRules::draftRefusal(const Target& target, const Player& player,
                                      const GroupCounts& counts) const
{
    // An empty result means the player may be drafted; otherwise the result is the reason shown to
    // the user. The holder check comes before the position limit.
    const auto holder = target.holders.find(player.id());
    if (holder != target.holders.end()) {
        if (holder->second == target.team)
            return "He is already on the roster of " + target.team->name() + ".";
        // With multi-draft on, a player held by another franchise passes here, and only the
        // position limit applies.
        if (m_preferences.value(Preferences::kMultiDraft) == 0)
            return "He is on the roster of " + holder->second->name() +
                   ", and the league lets a player be drafted by only one franchise.";
    }
    const int group = positionGroup(player.position());
    if (group >= 0) {
        // Each group has its own preference key, offset from kMostQB by the group index.
        const int limit = m_preferences.value(Preferences::kMostQB + group);
        const std::string groupName = m_pro.positionName(true, group);
        // Active and benched players count together. With a limit of 2 and one active plus one
        // benched RB, the next RB is refused. A limit of 0 or less refuses every player of the
        // group with its own message.
        if (limit != kUnrestricted && counts.total(group) >= limit) {
            if (limit <= 0)
                return "The league allows no " + groupName + " players on a roster.";
            return "The roster of " + target.team->name() + " already holds " +
                   std::to_string(counts.total(group)) + " " + groupName +
                   " players, the most the league allows.";
        }
    }
    return {};
}

RuleResult RosterRules::roster(const std::string& franchise, int week, std::vector<Entry>& out) const
{
    Target target;
    const RuleResult found = lookUp(franchise, week, target);
    if (!found.ok())
        return found;
    // Cleared only once the lookup succeeds, so a failed lookup leaves the caller's list as it
    // was.
    out.clear();
    for (int entry = 0; entry < TeamRosterStruct::kEntries; ++entry) {
        const int id = target.roster.playerId(entry);
        if (!isEmptyEntry(id))
            out.push_back({entry, id, target.roster.active(entry) != 0, playerById(id)});
    }
    return RuleResult::done();
}

RuleResult RosterRules::counts(const std::string& franchise, int week, GroupCounts& out) const
{
    Target target;
    const RuleResult found = lookUp(franchise, week, target);
    if (!found.ok())
        return found;
    out = countGroups(target);
    return RuleResult::done();
}

RuleResult RosterRules::limitsReached(const std::string& franchise, int week,
                                      std::vector<std::string>& out) const
{
    // Cleared before the lookup, unlike roster(), so a failed lookup returns an empty list.
    out.clear();
    Target target;
    const RuleResult found = lookUp(franchise, week, target);
    if (!found.ok())
        return found;
    const GroupCounts counts = countGroups(target);
    for (int group = 0; group < kGroups; ++group) {
        const int limit = m_preferences.value(Preferences::kMostQB + group);
        const int held = counts.total(group);
        // Only groups that have a real limit and have reached it are reported.
        if (limit == kUnrestricted || held < limit)
            continue;
        const std::string position = m_pro.positionName(true, group) + ": ";
        if (limit <= 0)
            out.push_back(position + "the league allows none");
        else if (held == limit)
            out.push_back(position + "the limit of " + std::to_string(limit) + " is reached");
        // Players drafted together may pass a limit.
        else
            out.push_back(position + std::to_string(held) + " on the roster, over the limit of " +
                          std::to_string(limit));
    }
    return RuleResult::done();
}

RuleResult RosterRules::available(const std::string& targetName, int week, const Source& source,
                                  PlyrList& out) const
{
    out.clear();
    Target target;
    const RuleResult found = lookUp(targetName, week, target);
    if (!found.ok())
        return found;

    PlyrList candidates;
    // Candidates come either from another franchise's roster for the week or from the players of
    // one NFL team.
    if (source.fromFranchise) {
        const Team* from = franchise(source.franchise);
        if (!from)
            return RuleResult::failure(5, "CRITICAL - Team not found.");
        const TeamRosterStruct roster = readRoster(*from, week);
        for (int entry = 0; entry < TeamRosterStruct::kEntries; ++entry) {
            const int id = roster.playerId(entry);
            Player* player = isEmptyEntry(id) ? nullptr : playerById(id);
            if (player)
                candidates.push_back(player);
        }
    } else {
        // The team number is refused with a notice when it has no name or did not play in the
        // current year.
        if (m_pro.teamName(true, source.nflTeam).empty() || !m_pro.playedIn(source.nflTeam, m_pro.year()))
            return RuleResult::notice(5, "There is no NFL team number " + std::to_string(source.nflTeam) +
                                             " in the " + std::to_string(m_pro.year()) + " season.");
        // Index 3 maps NFL team numbers to players, several to a team, and equal_range gathers all
        // of them.
        if (const PlyrIntMap* byTeam = m_cache.playerIndex(3)) {
            const auto [first, last] = byTeam->equal_range(source.nflTeam);
            for (auto it = first; it != last; ++it)
                candidates.push_back(it->second);
        }
    }
    // stable_sort groups the candidates by position but keeps each position's players in their
    // source order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Player* a, const Player* b) { return a->position() < b->position(); });

    // Counted once, before filtering, so every candidate is judged against the unchanged roster.
    // With a WR limit of 4 and 3 held, two WR candidates are both listed.
    const GroupCounts groups = countGroups(target);
    for (Player* player : candidates)
        if (draftRefusal(target, *player, groups).empty())
            out.push_back(player);
    return RuleResult::done();
}

RuleResult RosterRules::draftCheck(const Target& target, const std::vector<int>& playerIds,
                                   std::vector<int>& taken) const
{
    // Every player is judged against the roster as it was before this draft,
    // as the rows of the available list were.
    const GroupCounts groups = countGroups(target);
    taken.clear();
    // The checks run in order: unknown id, repeated id, refusal. The first failure stops the draft
    // before anything is changed.
    for (const int id : playerIds) {
        const Player* player = playerById(id);
        if (!player)
            return RuleResult::notice(5, noSuchPlayer(id));
        if (std::find(taken.begin(), taken.end(), id) != taken.end())
            return RuleResult::notice(1, "Player " + std::to_string(id) + " is named more than once.");
        const std::string why = draftRefusal(target, *player, groups);
        if (!why.empty())
            return RuleResult::notice(1, cannotDraft(id, *target.team) + " " + why);
        taken.push_back(id);
    }
    // Room is checked only after every player passes. With 2 empty entries and 3 players named,
    // the whole draft is refused.
    int empty = 0;
    for (int entry = 0; entry < TeamRosterStruct::kEntries; ++entry)
        empty += isEmptyEntry(target.roster.playerId(entry)) ? 1 : 0;
    if (int(taken.size()) > empty)
        return RuleResult::notice(1, "There is no more room for players in the current roster. A maximum of " +
                                         std::to_string(kRosterSize) + " players have been drafted.");
    return RuleResult::done();
}

RuleResult RosterRules::checkDraft(const std::string& targetName, const std::vector<int>& playerIds,
                                   int week) const
{
    Target target;
    const RuleResult found = lookUp(targetName, week, target);
    if (!found.ok())
        return found;
    std::vector<int> taken;
    // The same checks as draft, with nothing written; the accepted list is discarded.
    return draftCheck(target, playerIds, taken);
}

RuleResult RosterRules::draft(const std::string& targetName, const std::vector<int>& playerIds, int week,
                              const LogAs* logAs)
{
    Target target;
    const RuleResult found = lookUp(targetName, week, target);
    if (!found.ok())
        return found;
    std::vector<int> taken;
    if (const RuleResult check = draftCheck(target, playerIds, taken); !check.ok())
        return check;

    // Each player takes the next empty entry, scanning from the start, and enters benched.
    // draftCheck has made sure there are at least as many empty entries as players, so the scan
    // stays within the roster.
    int entry = 0;
    for (const int id : taken) {
        while (!isEmptyEntry(target.roster.playerId(entry)))
            ++entry;
        target.roster.setPlayerId(entry, id);
        target.roster.setActive(entry, 0);
    }
    // An empty list succeeds without writing the roster or logging anything.
    if (taken.empty())
        return RuleResult::done();
    // When logAs is given, entriesFor logs one entry for the whole draft in place of one per
    // player.
    return commit(target, entriesFor(target, transactions::Kind::Add, taken, logAs));
}

RuleResult RosterRules::drop(const std::string& targetName, const std::vector<int>& playerIds, int week,
                             const LogAs* logAs)
{
    Target target;
    const RuleResult found = lookUp(targetName, week, target);
    if (!found.ok())
        return found;
    // Players are removed one by one from the copy only. A failure midway returns before commit,
    // so the stored roster keeps every player.
    for (const int id : playerIds) {
        const int entry = entryOf(target.roster, id);
        // An unknown id gives a notice, while a known player missing from the roster is a critical
        // failure.
        if (entry < 0) {
            const Player* player = playerById(id);
            if (!player)
                return RuleResult::notice(5, noSuchPlayer(id));
            // The roster list's "Pos" column is what names the missing row.
            return RuleResult::failure(1, "CRITICAL - " + player->text(4) + " was not found!");
        }
        target.roster.setPlayerId(entry, -1);
        target.roster.setActive(entry, 0);
    }
    if (playerIds.empty())
        return RuleResult::done();
    return commit(target, entriesFor(target, transactions::Kind::Drop, playerIds, logAs));
}

RuleResult RosterRules::setActive(const std::string& targetName, const std::vector<int>& playerIds, int week,
                                  bool active)
{
    Target target;
    const RuleResult found = lookUp(targetName, week, target);
    if (!found.ok())
        return found;
    // Each id must be on the roster. The first one missing stops the change before anything is
    // written.
    for (const int id : playerIds) {
        const int entry = entryOf(target.roster, id);
        if (entry < 0)
            return RuleResult::notice(1, notOnRoster(id, *target.team, week));
        target.roster.setActive(entry, active ? 1 : 0);
    }
    if (playerIds.empty())
        return RuleResult::done();
    // The log kind follows the flag: Activate when setting active, Bench otherwise.
    return commit(target, entriesFor(target, active ? transactions::Kind::Activate : transactions::Kind::Bench,
                                     playerIds, nullptr));
}

RuleResult RosterRules::checkOnRoster(const std::string& targetName, const std::vector<int>& playerIds,
                                      int week) const
{
    Target target;
    const RuleResult found = lookUp(targetName, week, target);
    if (!found.ok())
        return found;
    // A player who does not exist is left to the operation, which says so.
    for (const int id : playerIds)
        if (entryOf(target.roster, id) < 0 && playerById(id))
            return RuleResult::notice(1, notOnRoster(id, *target.team, week));
    return RuleResult::done();
}

RuleResult RosterRules::toggleActive(const std::string& targetName, int playerId, int week)
{
    Target target;
    const RuleResult found = lookUp(targetName, week, target);
    if (!found.ok())
        return found;
    const int entry = entryOf(target.roster, playerId);
    if (entry < 0)
        return RuleResult::notice(1, notOnRoster(playerId, *target.team, week));
    // Flips the flag: 0 becomes 1, and any nonzero value becomes 0.
    const bool active = target.roster.active(entry) == 0;
    target.roster.setActive(entry, active ? 1 : 0);
    return commit(target, entriesFor(target, active ? transactions::Kind::Activate : transactions::Kind::Bench,
                                     {playerId}, nullptr));
}

std::string RosterRules::describe(int playerId) const
{
    const Player* player = playerById(playerId);
    // An unknown id is described from the id alone.
    return player ? transactions::playerText(*player) : transactions::playerText(playerId);
}

std::vector<transactions::Entry> RosterRules::entriesFor(const Target& target, transactions::Kind kind,
                                                         const std::vector<int>& playerIds,
                                                         const LogAs* logAs) const
{
    // With logAs there is one entry, carrying logAs's kind and detail, however many players there
    // are. Otherwise there is one entry per player. Both are stamped with the one-based week.
    if (logAs)
        return {{target.week + 1, logAs->kind, target.team->name(), logAs->detail}};
    std::vector<transactions::Entry> entries;
    for (const int id : playerIds)
        entries.push_back({target.week + 1, kind, target.team->name(), describe(id)});
    return entries;
}

RuleResult RosterRules::commit(Target& target, const std::vector<transactions::Entry>& log)
{
    Team& team = *target.team;
    // A snapshot of the target week and every later slot, so a failed write can be undone.
    std::array<TeamRosterStruct, kWeekSlots> before{};
    for (int week = target.week; week < kWeekSlots; ++week)
        team.getRoster(week, before[std::size_t(week)]);
    const auto putBack = [&] {
        for (int week = target.week; week < kWeekSlots; ++week)
            team.setRoster(week, before[std::size_t(week)]);
    };
    // The same roster goes into the target week and every later slot: a change in week 3 replaces
    // what the following weeks held.
    for (int week = target.week; week < kWeekSlots; ++week)
        team.setRoster(week, target.roster);
    // A nonzero save means failure. The rosters in memory are put back and nothing is logged.
    if (team.save() != 0) {
        putBack();
        return RuleResult::failure(1, "The roster of " + team.name() +
                                          " could not be written to the franchise file; nothing was changed.");
    }
    std::string failure;
    // The log is appended only after the franchise file holds the change.
    if (transactions::append(m_pro.year(), log, failure) == 0)
        return RuleResult::done();
    // When logging fails, memory is restored and the file is saved again. If that second save also
    // fails, the file keeps the change without a log entry, and a critical report names the
    // franchise's id.
    putBack();
    const std::string unlogged = "The change to the roster of " + team.name() +
                                 " could not be added to the transaction log (" + failure + ")";
    if (team.save() != 0)
        return RuleResult::criticalReport(team.id(), "CRITICAL - " + unlogged +
                                                         ", and the roster could not be put back: it stands "
                                                         "changed, unlogged.");
    return RuleResult::failure(1, unlogged + "; nothing was changed.");
}

RuleResult RosterRules::trade(const std::string& nameA, const std::vector<int>& fromA, const std::string& nameB,
                              const std::vector<int>& fromB, int week)
{
    // The same name on both sides is refused before either franchise is looked up.
    if (nameA == nameB)
        return RuleResult::notice(1, "A trade is between two franchises: " + nameA + " is named on both sides.");
    Target a;
    Target b;
    if (const RuleResult found = lookUp(nameA, week, a); !found.ok())
        return found;
    if (const RuleResult found = lookUp(nameB, week, b); !found.ok())
        return found;

    // Each side gives players it holds, and the other side must not hold
    // them already (a league that lets several franchises hold a player).
    const auto checkSide = [&](const Target& giver, const std::vector<int>& ids, const Target& taker) {
        // Both sides must give at least one player.
        if (ids.empty())
            return RuleResult::notice(1, "A trade needs players from both sides: " + giver.team->name() +
                                             " gives none.");
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const int id = ids[i];
            if (!playerById(id))
                return RuleResult::notice(5, noSuchPlayer(id));
            // Repeats within one side are found by searching the ids before position i.
            if (std::find(ids.begin(), ids.begin() + std::ptrdiff_t(i), id) != ids.begin() + std::ptrdiff_t(i))
                return RuleResult::notice(1, "Player " + std::to_string(id) + " is named more than once.");
            if (entryOf(giver.roster, id) < 0)
                return RuleResult::notice(1, notOnRoster(id, *giver.team, giver.week));
            // The taker may already hold the player when several franchises are allowed to hold
            // one.
            if (entryOf(taker.roster, id) >= 0)
                return RuleResult::notice(1, "Player " + std::to_string(id) + " is on the roster of " +
                                                 taker.team->name() + " already.");
        }
        return RuleResult::done();
    };
    if (const RuleResult check = checkSide(a, fromA, b); !check.ok())
        return check;
    if (const RuleResult check = checkSide(b, fromB, a); !check.ok())
        return check;
    // A player named on both sides is refused after both sides pass their own checks.
    for (const int id : fromA)
        if (std::find(fromB.begin(), fromB.end(), id) != fromB.end())
            return RuleResult::notice(1, "Player " + std::to_string(id) + " is named on both sides.");

    // The rosters after the trade: the players given leave, the ones taken
    // come in benched, after the players kept.
    const auto traded = [](const Target& side, const std::vector<int>& gives, const std::vector<int>& takes) {
        Target after = side;
        for (const int id : gives) {
            // Always found, because checkSide has confirmed the giver holds each id.
            const int entry = entryOf(after.roster, id);
            after.roster.setPlayerId(entry, -1);
            after.roster.setActive(entry, 0);
        }
        // The kept players move to the front in their order, with their active flags, and the
        // incoming players follow benched. [10, empty, 11], giving 10 and taking 20, becomes [11,
        // 20] with 20 benched.
        TeamRosterStruct compact;
        compact.clear();
        int next = 0;
        for (int entry = 0; entry < TeamRosterStruct::kEntries; ++entry)
            if (!isEmptyEntry(after.roster.playerId(entry))) {
                compact.setPlayerId(next, after.roster.playerId(entry));
                compact.setActive(next++, after.roster.active(entry));
            }
        for (const int id : takes) {
            // No room left: an empty optional, which the loop below reports as too many players.
            if (next == TeamRosterStruct::kEntries)
                return std::optional<Target>{};
            compact.setPlayerId(next, id);
            compact.setActive(next++, 0);
        }
        after.roster = compact;
        return std::optional<Target>{after};
    };
    std::optional<Target> newA = traded(a, fromA, fromB);
    std::optional<Target> newB = traded(b, fromB, fromA);
    // Side A is checked first, so its failure is the one reported when both fail.
    for (const auto& [side, after] : {std::pair{&a, &newA}, std::pair{&b, &newB}}) {
        if (!*after)
            return RuleResult::notice(1, "The trade would give " + side->team->name() + " more than " +
                                             std::to_string(kRosterSize) + " players.");
        // A limit the trade breaks: more of a position than the league
        // allows, and more than the franchise held before.
        const GroupCounts before = countGroups(*side);
        const GroupCounts counts = countGroups(**after);
        for (int group = 0; group < kGroups; ++group) {
            const int limit = m_preferences.value(Preferences::kMostQB + group);
            // A group is refused only when its new count passes the limit and also rises. With an
            // RB limit of 2, going from 3 to 3 is allowed, but going from 2 to 3 is refused.
            if (limit == kUnrestricted || counts.total(group) <= limit || counts.total(group) <= before.total(group))
                continue;
            return RuleResult::notice(1, "The trade would give " + side->team->name() + " " +
                                             std::to_string(counts.total(group)) + " " +
                                             m_pro.positionName(true, group) +
                                             " players, more than the league allows (" + std::to_string(limit) +
                                             ").");
        }
    }

    const auto names = [&](const std::vector<int>& ids) {
        std::string text;
        for (const int id : ids)
            text += (text.empty() ? "" : ", ") + describe(id);
        return text;
    };
    // One entry per side, mirroring each other, each naming that side's gives and gets.
    const std::vector<transactions::Entry> log = {
        {week + 1, transactions::Kind::Trade, nameA,
         "gives " + names(fromA) + " to " + nameB + "; gets " + names(fromB)},
        {week + 1, transactions::Kind::Trade, nameB,
         "gives " + names(fromB) + " to " + nameA + "; gets " + names(fromA)},
    };

    // Both franchises' slots from the trade week on are snapshotted and replaced in memory before
    // the single joint save.
    std::array<std::array<TeamRosterStruct, kWeekSlots>, 2> before{};
    Team* teams[2] = {a.team, b.team};
    const TeamRosterStruct* rosters[2] = {&newA->roster, &newB->roster};
    for (int side = 0; side < 2; ++side)
        for (int w = week; w < kWeekSlots; ++w) {
            teams[side]->getRoster(w, before[std::size_t(side)][std::size_t(w)]);
            teams[side]->setRoster(w, *rosters[side]);
        }
    const auto putBack = [&] {
        for (int side = 0; side < 2; ++side)
            for (int w = week; w < kWeekSlots; ++w)
                teams[side]->setRoster(w, before[std::size_t(side)][std::size_t(w)]);
    };
    std::string failure;
    // Saved together. On failure, both franchises' rosters in memory are put back.
    if (m_teamFile.saveTogether({a.team, b.team}, failure) != 0) {
        putBack();
        return RuleResult::failure(1, "The trade could not be written to the franchise file (" + failure +
                                          "); nothing was changed.");
    }
    // On a log failure, both rosters are put back and saved again. If that save fails, the
    // critical report carries id 0 rather than either franchise's id.
    if (transactions::append(m_pro.year(), log, failure) != 0) {
        const std::string unlogged = "The trade could not be added to the transaction log (" + failure + ")";
        putBack();
        if (m_teamFile.saveTogether({a.team, b.team}, failure) != 0)
            return RuleResult::criticalReport(0, "CRITICAL - " + unlogged +
                                                     ", and the rosters could not be put back: the trade stands, "
                                                     "unlogged.");
        return RuleResult::failure(1, unlogged + "; nothing was changed.");
    }
    // The message is built from side A's log entry.
    return RuleResult::done(0, "Trade made: " + log[0].franchise + " " + log[0].detail + ".");
}

RuleResult RosterRules::locate(const std::string& targetName, int playerId, int week, int& nflTeam) const
{
    Target target;
    const RuleResult found = lookUp(targetName, week, target);
    if (!found.ok())
        return found;
    const Player* player = playerById(playerId);
    if (!player)
        return RuleResult::notice(5, noSuchPlayer(playerId));
    // Only the target's own roster is checked; a player held by another franchise is not refused
    // here.
    if (entryOf(target.roster, playerId) >= 0)
        return RuleResult::notice(1, "The found player has already been drafted.");
    // nflTeam is written only on success.
    nflTeam = player->nflTeam();
    return RuleResult::done();
}

std::vector<RosterRules::FoundPlayer> RosterRules::findPlayers(const std::string& text) const
{
    std::vector<FoundPlayer> found;
    // Without the name index the search finds nothing.
    const PlyrStrMap* byName = m_cache.playersByName();
    if (!byName)
        return found;
    // A substring match on lowered text, so an empty text matches every player in the index.
    const std::string wanted = lowered(text);
    for (const auto& [name, player] : *byName) {
        // Only positions 0 to 9 are listed, so the codes from 10 that positionGroup folds never
        // appear in a search.
        if (player->position() < 0 || player->position() >= 10)
            continue;
        if (lowered(name).find(wanted) == std::string::npos)
            continue;
        FoundPlayer row;
        row.player = player;
        // Each total is the player's value for that code over the whole season.
        for (std::size_t i = 0; i < kSeasonTotalCodes.size(); ++i)
            row.totals[i] = player->value(kSeasonTotalCodes[i], kWholeSeason);
        found.push_back(row);
    }
    return found;
}
