/*
 * Runs a season's draft. The board keeps the settings (rounds, snake or straight style, franchise
 * order, and the seed when the order was drawn) and the picks made so far, and stores them as
 * records of one season file that each change rewrites whole. A pick or undo changes the board and
 * the rosters in separate saves and marks the pick in between, so load can settle an interrupted
 * change by whether the player is on the franchise's roster. Roster changes go through RosterRules
 * with a LogAs entry for the transaction log.
 */
#include "draft/DraftBoard.h"

#include "league/MapFactory.h"
#include "league/Player.h"
#include "league/PlayerQuery.h"
#include "league/Pro.h"
#include "league/Team.h"
#include "records/Bytes.h"
#include "records/CodePage.h"
#include "records/ReadOnlySession.h"
#include "records/RecordFiles.h"
#include "records/SeasonFiles.h"
#include "records/Singleton.h"
#include "rules/RosterRules.h"
#include "rules/Transactions.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

namespace draft {

namespace {

using R = DraftRecord;

// Picks go onto week 0's rosters, and the log entries this file writes itself carry week
// kDraftWeek + 1.
constexpr int kDraftWeek = 0;

std::string fileName(int year)
{
    return seasonFileName(kFilePattern, year);
}

// Lowers each byte through the code page, so name searches in available ignore case.
std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), codepage::toLower);
    return text;
}

RuleResult refused(const std::string& message)
{
    return RuleResult::notice(1, message);
}

} // namespace

Board::Board(Singleton& registry)
    : m_registry(registry)
{
}

std::vector<int> Board::pickOrder() const
{
    return draft::pickOrder(m_settings.order, m_settings.rounds, m_settings.style);
}

// The clock is not stored: it comes from the pick order, the number of franchises and how many
// picks have been made.
Clock Board::clock() const
{
    return clockAt(pickOrder(), int(m_settings.order.size()), int(m_picks.size()));
}

std::string Board::clockText() const
{
    if (!isSetUp())
        return "No draft is set up.";
    const Clock now = clock();
    if (now.over)
        return "The draft is over.";
    return "Round " + std::to_string(now.round) + ", pick " + std::to_string(now.pick) + ": " +
           franchiseName(now.franchise);
}

// Searches the cached team list in order; answers null when there is no list or no team has the
// id, as for a franchise removed since setup.
Team* Board::franchiseById(int id) const
{
    if (const TeamList* teams = m_registry.cache().teams())
        for (Team* team : *teams)
            if (team->id() == id)
                return team;
    return nullptr;
}

std::string Board::franchiseName(int id) const
{
    const Team* team = franchiseById(id);
    return team ? team->name() : "franchise " + std::to_string(id);
}

// Numbers the pick at a 0-based index: with 10 franchises, index 23 is overall 24, round 3, pick
// 4. per is at least 1, so an empty order never divides by zero.
Pick Board::pickAt(int index, int franchise, int player) const
{
    const int per = std::max<int>(1, int(m_settings.order.size()));
    return {index + 1, franchise, player, index / per + 1, index % per + 1};
}

std::string Board::playerText(int id) const
{
    // Looks the player up by number in field 1; a player missing from the cache still gets a text
    // built from the id alone.
    if (const Player* player = m_registry.playerQuery().findFirstByNumber(1, id))
        return transactions::playerText(*player);
    return transactions::playerText(id);
}

std::string Board::pickText(const Pick& pick) const
{
    return "round " + std::to_string(pick.round) + ", pick " + std::to_string(pick.pick) + ": " +
           playerText(pick.player);
}

// Scans each entry of the franchise's draft-week roster; an unknown franchise counts as not
// holding the player.
bool Board::onRoster(int franchise, int player) const
{
    const Team* team = franchiseById(franchise);
    if (!team)
        return false;
    TeamRosterStruct roster;
    roster.clear();
    team->getRoster(kDraftWeek, roster);
    for (int entry = 0; entry < TeamRosterStruct::kEntries; ++entry)
        if (roster.playerId(entry) == player)
            return true;
    return false;
}

RuleResult Board::load()
{
    // The board is emptied before reading, so a read failure or a file without rounds or order
    // leaves no draft set up.
    m_settings = Settings{};
    m_picks.clear();
    const std::string name = fileName(m_registry.pro().year());
    Settings settings;
    struct Read {
        Pick pick;
        int state;
    };
    std::vector<Read> read;
    std::string failure;
    const int status = readRecordFile(
        name, R::kSize,
        [&](const unsigned char* area) {
            // The kind byte tells the records apart; order records are kept in file order (their
            // stored place is not read), and unknown kinds are skipped.
            switch (area[R::kKind]) {
            case R::kSettings: {
                // Rounds are clamped to 0..kMostRounds, and any style byte other than 1 means
                // snake.
                settings.rounds = std::clamp<int>(area[R::kRounds], 0, kMostRounds);
                settings.style = area[R::kStyle] == 1 ? Style::Straight : Style::Snake;
                settings.drawn = area[R::kDrawn] == 1;
                settings.seed = 0;
                // The seed is little-endian: byte 0 is the least significant; it is read here from
                // byte 7 down, as save writes it from byte 0 up.
                for (int i = 7; i >= 0; --i)
                    settings.seed = (settings.seed << 8) | area[R::kSeed + i];
                break;
            }
            case R::kOrder: settings.order.push_back(bytes::getI16(area + R::kOrderFranchise)); break;
            case R::kPick:
                read.push_back({{bytes::getI16(area + R::kOverall), bytes::getI16(area + R::kPickFranchise),
                                 bytes::getI16(area + R::kPlayer), 0, 0},
                                area[R::kState]});
                break;
            default: break;
            }
        },
        failure);
    if (status != 0)
        return RuleResult::failure(1, "The season's draft cannot be read from " + name + " (" + failure + ").");
    // A file without rounds or without an order means no draft, not an error.
    if (settings.rounds == 0 || settings.order.empty())
        return RuleResult::done();
    m_settings = settings;

    // Settle what an interruption left between a pick's two saves.
    bool settled = false;
    // A pick not marked made was caught between its saves, being made or being taken back; it is
    // kept only if its player is on the franchise's roster. Kept picks are renumbered by position,
    // so the stored overall number is never used.
    for (const Read& r : read) {
        if (r.state != R::kMade) {
            settled = true;
            if (!onRoster(r.pick.franchise, r.pick.player))
                continue;
        }
        m_picks.push_back(pickAt(int(m_picks.size()), r.pick.franchise, r.pick.player));
    }
    const std::size_t total = pickOrder().size();
    // Picks beyond the pick order's length are dropped, for instance when the stored rounds were
    // clamped.
    if (m_picks.size() > total)
        m_picks.resize(total);
    // A read-only session settles in memory and writes nothing; otherwise the settled board is
    // saved with every pick marked made.
    if (settled && !ReadOnlySession::active())
        return save(m_picks, R::kMade, m_settings);
    return RuleResult::done();
}

RuleResult Board::save(const std::vector<Pick>& picks, int lastState, const Settings& settings)
{
    const std::string name = fileName(m_registry.pro().year());
    const int orderCount = int(settings.order.size());
    // One settings record, one per order place, one per pick: 3 franchises and 2 picks make 6
    // records, 0 the settings, 1 to 3 the order, 4 and 5 the picks.
    const int count = 1 + orderCount + int(picks.size());
    std::string failure;
    const int status = replaceRecordFile(
        name, m_registry.pro().year(), R::kSize, count,
        [&](int index, unsigned char* area) {
            if (index == 0) {
                area[R::kKind] = R::kSettings;
                area[R::kRounds] = std::uint8_t(settings.rounds);
                area[R::kStyle] = settings.style == Style::Straight ? 1 : 0;
                area[R::kDrawn] = settings.drawn ? 1 : 0;
                for (int i = 0; i < 8; ++i)
                    area[R::kSeed + i] = std::uint8_t(settings.seed >> (8 * i));
            } else if (index <= orderCount) {
                area[R::kKind] = R::kOrder;
                // The 1-based place is written, but load reads the order from record sequence
                // instead.
                bytes::putI16(area + R::kPlace, std::int16_t(index));
                bytes::putI16(area + R::kOrderFranchise, std::int16_t(settings.order[std::size_t(index - 1)]));
            } else {
                const std::size_t at = std::size_t(index - 1 - orderCount);
                const Pick& p = picks[at];
                area[R::kKind] = R::kPick;
                bytes::putI16(area + R::kOverall, std::int16_t(p.overall));
                bytes::putI16(area + R::kPickFranchise, std::int16_t(p.franchise));
                bytes::putI16(area + R::kPlayer, std::int16_t(p.player));
                // Only the last pick carries lastState and the rest are written as made, so a file
                // holds at most one pick that is not marked made.
                area[R::kState] = std::uint8_t(at + 1 == picks.size() ? lastState : R::kMade);
            }
        },
        failure);
    if (status != 0)
        return RuleResult::failure(1, "The draft could not be written to " + name + " (" + failure +
                                          "); nothing was changed.");
    return RuleResult::done();
}

// Every franchise in the stored order must still be in the cache; pick checks this before writing
// anything.
RuleResult Board::checkOrder() const
{
    for (const int id : m_settings.order)
        if (!franchiseById(id))
            return refused("The draft's order names franchise " + std::to_string(id) +
                           ", which the league no longer has: reset the draft to start over.");
    return RuleResult::done();
}

RuleResult Board::setUp(int rounds, Style style, const std::vector<std::string>& order)
{
    std::vector<int> ids;
    // An unknown name is a code-5 notice and a repeated franchise is refused, so setUpWith gets
    // distinct ids of existing franchises.
    for (const std::string& name : order) {
        const Team* team = RosterRules(m_registry).franchise(name);
        if (!team)
            return RuleResult::notice(5, "There is no franchise named \"" + name + "\".");
        if (std::find(ids.begin(), ids.end(), team->id()) != ids.end())
            return refused("The draft order names " + name + " twice.");
        ids.push_back(team->id());
    }
    Settings settings;
    settings.rounds = rounds;
    settings.style = style;
    settings.order = ids;
    return setUpWith(settings);
}

RuleResult Board::setUpDrawn(int rounds, Style style, std::uint64_t seed)
{
    std::vector<int> ids;
    if (const TeamList* teams = m_registry.cache().teams())
        for (const Team* team : *teams)
            ids.push_back(team->id());
    // Sorting first gives drawOrder the same ids for the same franchises, whatever order the cache
    // lists them in.
    std::sort(ids.begin(), ids.end());
    Settings settings;
    settings.rounds = rounds;
    settings.style = style;
    settings.order = drawOrder(ids, seed);
    settings.drawn = true;
    settings.seed = seed;
    RuleResult result = setUpWith(settings);
    if (!result.ok())
        return result;
    std::string order;
    for (const int id : settings.order)
        order += (order.empty() ? "" : ", ") + franchiseName(id);
    result.message += " Order drawn with seed " + std::to_string(seed) + ": " + order + ".";
    return result;
}

RuleResult Board::setUpWith(const Settings& settings)
{
    const TeamList* teams = m_registry.cache().teams();
    const std::size_t franchises = teams ? teams->size() : 0;
    // Setup is refused once any pick exists; the draft must be reset first.
    if (!m_picks.empty())
        return refused("The draft has begun (" + std::to_string(m_picks.size()) +
                       " picks made): it cannot be set up again. Reset it (draft reset) to start over.");
    // With no team list the count is 0, so this refusal comes before *teams is read below.
    if (franchises < 2)
        return refused("A draft needs at least two franchises; the league has " + std::to_string(franchises) + ".");
    const int rounds = settings.rounds;
    if (rounds < 1 || rounds > kMostRounds)
        return refused("A draft has 1 to " + std::to_string(kMostRounds) + " rounds, one for each roster place.");
    // Settings, order and every pick must fit the one file.
    const std::size_t records = 1 + franchises + franchises * std::size_t(rounds);
    // For 12 franchises and 15 rounds that is 1 + 12 + 180 = 193 records, which must not exceed
    // DBFile::kSlotCount.
    if (records > std::size_t(DBFile::kSlotCount))
        return refused("A draft of " + std::to_string(rounds) + " rounds for " + std::to_string(franchises) +
                       " franchises has more picks than the draft file holds; choose fewer rounds.");
    // setUp has already made the ids distinct and existing, so there a matching count means each
    // franchise is named once; otherwise the franchises left out are listed by name.
    if (settings.order.size() != franchises) {
        std::string missing;
        for (const Team* team : *teams)
            if (std::find(settings.order.begin(), settings.order.end(), team->id()) == settings.order.end())
                missing += (missing.empty() ? "" : ", ") + team->name();
        return refused("The draft order must name every franchise once; it leaves out " + missing + ".");
    }
    // The setup is saved with no picks before memory changes, so a failed write leaves the board
    // as it was.
    if (const RuleResult saved = save({}, R::kMade, settings); !saved.ok())
        return saved;
    m_settings = settings;
    m_picks.clear();
    return RuleResult::done(0, "Draft set up: " + std::to_string(rounds) + " rounds, " +
                                   (settings.style == Style::Snake ? "snake" : "straight") + " order.");
}

RuleResult Board::pick(int playerId)
{
    if (!isSetUp())
        return refused("No draft is set up.");
    const Clock now = clock();
    if (now.over)
        return refused("The draft is over: every pick has been made.");
    if (const RuleResult order = checkOrder(); !order.ok())
        return order;
    const std::string franchise = franchiseName(now.franchise);
    RosterRules rules(m_registry);
    // The roster rules' refusals come before anything is written.
    if (const RuleResult check = rules.checkDraft(franchise, {playerId}, kDraftWeek); !check.ok())
        return check;

    // The new pick is first saved marked as being made, then the roster changes, and only then is
    // the pick saved as made.
    std::vector<Pick> picks = m_picks;
    picks.push_back(pickAt(int(m_picks.size()), now.franchise, playerId));
    if (const RuleResult pending = save(picks, R::kBeingMade, m_settings); !pending.ok())
        return pending;
    const RosterRules::LogAs logAs{transactions::Kind::Draft, pickText(picks.back())};
    const RuleResult drafted = rules.draft(franchise, {playerId}, kDraftWeek, &logAs);
    if (!drafted.ok()) {
        // Taken off the board again; should that fail as well, the next
        // load finds the player off the roster and drops the pick.
        save(m_picks, R::kMade, m_settings);
        return drafted;
    }
    m_picks = picks;
    // Should this fail, the next load finds the player on the roster and
    // counts the pick as made.
    save(m_picks, R::kMade, m_settings);
    return RuleResult::done(0, "Round " + std::to_string(now.round) + ", pick " + std::to_string(now.pick) + ": " +
                                   franchise + " drafts " + playerText(playerId) + ".");
}

RuleResult Board::undo()
{
    // The refusal says whether there is no draft at all or just no pick yet.
    if (m_picks.empty())
        return refused(isSetUp() ? "No pick has been made yet." : "No draft is set up.");
    const Pick last = m_picks.back();
    std::vector<Pick> rest(m_picks.begin(), m_picks.end() - 1);
    // The last pick is marked as being taken back before the roster is touched; load then keeps it
    // only while its player is still on the roster.
    if (const RuleResult marked = save(m_picks, R::kBeingTakenBack, m_settings); !marked.ok())
        return marked;
    const std::string franchise = franchiseName(last.franchise);
    const std::string detail = pickText(last) + " taken back";
    // A player still on the roster is dropped with an Undo log entry; each failure path saves the
    // board back with the mark removed.
    if (onRoster(last.franchise, last.player)) {
        const RosterRules::LogAs logAs{transactions::Kind::Undo, detail};
        const RuleResult dropped = RosterRules(m_registry).drop(franchise, {last.player}, kDraftWeek, &logAs);
        if (!dropped.ok()) {
            save(m_picks, R::kMade, m_settings);
            return dropped;
        }
    } else {
        // Dropped since the draft: only the board changes, and the log says so.
        std::string failure;
        // The log entry notes that the player had already left the roster.
        if (transactions::append(m_registry.pro().year(),
                                 {{kDraftWeek + 1, transactions::Kind::Undo, franchise,
                                   detail + " (no longer on the roster)"}},
                                 failure) != 0) {
            save(m_picks, R::kMade, m_settings);
            return RuleResult::failure(1, "The undo could not be added to the transaction log (" + failure +
                                              "); nothing was changed.");
        }
    }
    m_picks = rest;
    // Should this fail, the next load finds the player off the roster and
    // drops the pick.
    save(m_picks, R::kMade, m_settings);
    return RuleResult::done(0, "Taken back from " + franchise + ": " + pickText(last) + ".");
}

// Confirmation text for reset; with no picks only the setup is mentioned.
std::string Board::resetQuestion(int picks)
{
    if (picks == 0)
        return "Start the draft over? Its setup is forgotten.";
    return "Start the draft over? All " + std::to_string(picks) +
           " picks are taken back, off the rosters too, and the setup is forgotten.";
}

RuleResult Board::reset()
{
    // Each franchise's picks leave its roster in one save, the latest picks'
    // franchises first, so a failure part way leaves a board whose picks
    // are exactly those still on the rosters.
    std::vector<int> franchises;
    // Franchises in order of their latest pick: picks by A, B, A, C give C, A, B.
    for (auto it = m_picks.rbegin(); it != m_picks.rend(); ++it)
        if (std::find(franchises.begin(), franchises.end(), it->franchise) == franchises.end())
            franchises.push_back(it->franchise);
    RosterRules rules(m_registry);
    for (const int franchise : franchises) {
        std::vector<int> ids;
        std::string detail;
        // Only picks whose player is still on the roster are dropped; the others have already left
        // it.
        for (const Pick& p : m_picks)
            if (p.franchise == franchise && onRoster(franchise, p.player)) {
                ids.push_back(p.player);
                detail += (detail.empty() ? "" : "; ") + pickText(p);
            }
        if (!ids.empty()) {
            const RosterRules::LogAs logAs{transactions::Kind::Undo, "draft reset, taken back: " + detail};
            const RuleResult dropped = rules.drop(franchiseName(franchise), ids, kDraftWeek, &logAs);
            // A failed drop keeps exactly the picks still on rosters, renumbered from overall 1,
            // and saves them as made.
            if (!dropped.ok()) {
                std::vector<Pick> kept;
                for (const Pick& p : m_picks)
                    if (onRoster(p.franchise, p.player))
                        kept.push_back(pickAt(int(kept.size()), p.franchise, p.player));
                m_picks = kept;
                save(m_picks, R::kMade, m_settings);
                return dropped;
            }
        }
    }
    const std::string name = fileName(m_registry.pro().year());
    std::error_code ec;
    // If the file cannot be removed, it is rewritten with the setup and no picks, to match rosters
    // that now hold none of them.
    if (std::filesystem::exists(name, ec) && !std::filesystem::remove(name, ec)) {
        m_picks.clear();
        save(m_picks, R::kMade, m_settings);
        return RuleResult::failure(1, "The picks were taken back, but the draft's setup in " + name +
                                          " could not be removed (" + ec.message() + ").");
    }
    // The count covers every pick on the board, including those whose players had already left
    // their rosters.
    const std::size_t taken = m_picks.size();
    m_picks.clear();
    m_settings = Settings{};
    return RuleResult::done(0, "Draft reset: " + std::to_string(taken) + " picks taken back.");
}

// Players come in the by-name index's order. A group below 0 accepts any position group; players
// whose position has no group are skipped, and so is anyone on a franchise's draft-week roster.
// Empty text matches every name; otherwise the lowered name must contain the lowered text.
PlyrList Board::available(int group, const std::string& text) const
{
    PlyrList out;
    const PlyrStrMap* byName = m_registry.cache().playersByName();
    if (!byName)
        return out;
    // The held ids are gathered once from each franchise's draft-week roster, so each player check
    // is a set lookup.
    std::set<int> held;
    if (const TeamList* teams = m_registry.cache().teams())
        for (const Team* team : *teams) {
            TeamRosterStruct roster;
            roster.clear();
            team->getRoster(kDraftWeek, roster);
            for (int entry = 0; entry < TeamRosterStruct::kEntries; ++entry)
                held.insert(roster.playerId(entry));
        }
    const std::string wanted = lowered(text);
    for (const auto& [name, player] : *byName) {
        const int playerGroup = RosterRules::positionGroup(player->position());
        if (playerGroup < 0 || (group >= 0 && playerGroup != group) || held.count(player->id()))
            continue;
        if (!wanted.empty() && lowered(name).find(wanted) == std::string::npos)
            continue;
        out.push_back(player);
    }
    return out;
}

} // namespace draft
