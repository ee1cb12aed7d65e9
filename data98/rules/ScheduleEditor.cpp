/*
 * Holds one week of the fantasy schedule as a grid of name pairs, and turns every gesture on it
 * into the same round trip. Each operation edits m_cells, then saveWeek() runs keepWeek(), which
 * maps names to ids, normalizes the block and stores it into the record area under m_week, and
 * refresh(), which rebuilds m_cells and m_available from that stored block. Because m_week selects
 * where keepWeek() writes, the grid must be kept before m_week changes. m_loaded, set by every
 * load(), decides whether ok() may write the file.
 */
#include "rules/ScheduleEditor.h"

#include "league/MapFactory.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "league/Team.h"
#include "records/MyMemory.h"
#include "records/Singleton.h"
#include "rules/LeagueLookup.h"
#include "scoring/Schedule.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

bool isBye(const std::string& text)
{
    return text == ScheduleEditor::kByeText;
}

int otherSide(int side)
{
    return side == ScheduleEditor::kHome ? ScheduleEditor::kAway : ScheduleEditor::kHome;
}

std::string weekText(int week)
{
    return "week " + std::to_string(week + 1);
}

} // namespace

// m_cells always holds kSlots rows, so any slot that checkSlot() accepts indexes it directly;
// m_available stays empty until the first refresh().
ScheduleEditor::ScheduleEditor(Singleton& registry) : m_registry(registry), m_cells(std::size_t(kSlots)) {}

// --- Opening, weeks and the schedule file -----------------------------------

bool ScheduleEditor::load()
{
    Schedule& schedule = m_registry.schedule();
    // A nonzero answer from the loader counts as a failed read.
    m_loaded = schedule.loadFantasySchedule() == 0;
    // Whatever the area held is no fantasy schedule: show and keep nothing
    // of it.
    if (!m_loaded)
        schedule.clear();
    return m_loaded;
}

RuleResult ScheduleEditor::open()
{
    const int selected = m_registry.preferences().value(Preferences::kSelectedWeek);
    // The stored preference is only range-checked against weekCount() here, not passed through
    // checkSeasonWeek(); anything outside it falls back to week 0.
    return openOn(selected >= 0 && selected < weekCount() ? selected : 0);
}

RuleResult ScheduleEditor::open(int week)
{
    const RuleResult valid = checkSeasonWeek(m_registry.pro(), week);
    return valid.ok() ? openOn(week) : valid;
}

RuleResult ScheduleEditor::openOn(int week)
{
    // The week is set and the grid is drawn even when the read fails, so the editor shows an empty
    // schedule rather than stale cells.
    const bool loaded = load();
    m_week = week;
    refresh();
    if (loaded)
        return RuleResult::done();
    // A read that fails leaves no reason of its own behind: what the file
    // says would be a write's, long past.
    const std::string why =
        m_registry.schedule().isOpen() ? "it holds no fantasy schedule" : reason("the file is not open");
    return RuleResult::failure(1, "The schedule could not be read from " + m_registry.schedule().fileName() +
                                      ": " + why + ".");
}

int ScheduleEditor::weekCount() const
{
    return m_registry.schedule().nflWeeks();
}

RuleResult ScheduleEditor::changeWeek(int week)
{
    const RuleResult valid = checkSeasonWeek(m_registry.pro(), week);
    if (!valid.ok())
        return valid;
    // keepWeek() stores the grid under the old m_week, so it must come before m_week is changed;
    // otherwise the edits would be written into the new week.
    keepWeek();
    m_week = week;
    m_registry.preferences().setNumber(Preferences::kSelectedWeek, week);
    refresh();
    return RuleResult::done();
}

RuleResult ScheduleEditor::ok()
{
    if (!m_loaded)
        return notWritten("it could not be read when the editor opened, so nothing was changed");
    // The shown week is kept and redrawn first, since edits live only in m_cells until keepWeek()
    // stores them.
    saveWeek();
    if (m_registry.schedule().save() == 0)
        return RuleResult::done();
    // The edits stay in the record area, so the user can try again.
    return notWritten(reason("the file refused the write"));
}

RuleResult ScheduleEditor::notWritten(const std::string& why) const
{
    return RuleResult::failure(1, "The schedule could not be written to " + m_registry.schedule().fileName() +
                                      ": " + why + ".");
}

void ScheduleEditor::cancel()
{
    // The load result is not checked here; load() itself updates m_loaded, so a cancel whose read
    // fails also makes later ok() calls refuse.
    load();
    refresh();
}

std::string ScheduleEditor::reason(const char* otherwise) const
{
    const std::string& said = m_registry.schedule().failureReason();
    return said.empty() ? otherwise : said;
}

// --- The shown week ----------------------------------------------------------

int ScheduleEditor::gameCount() const
{
    // A row counts as a game when its home cell is filled; a row with only an away cell does not
    // count.
    return int(
        std::count_if(m_cells.begin(), m_cells.end(), [](const Row& row) { return !row[kHome].empty(); }));
}

bool ScheduleEditor::manyGamesAllowed() const
{
    return m_registry.preferences().value(Preferences::kManyGamesPerWeek) != 0;
}

void ScheduleEditor::refresh()
{
    std::map<int, std::string> names;
    // The id-to-name map serves both the grid and the free list; with no team list, every cell and
    // every franchise disappears and only the BYE remains free.
    if (const TeamList* teams = m_registry.cache().teams())
        for (const Team* team : *teams)
            names.emplace(team->id(), team->name());

    Tracked<ScheduleFantWeek> block = makeTracked<ScheduleFantWeek>(__FILE__, __LINE__);
    // A week that cannot be read shows as empty rather than keeping the previous week's cells.
    if (m_registry.schedule().fantasyWeek(m_week, *block) != 0)
        *block = ScheduleFantWeek{};

    // An id that names no franchise (one deleted since) shows as an empty
    // cell; the next save of the week turns its opponent's game into a BYE.
    std::set<int> placed;
    for (int slot = 0; slot < kSlots; ++slot) {
        Row& row = m_cells[std::size_t(slot)];
        row = Row{};
        const int home = block->home(slot);
        // A BYE on the home side is left out, so a home cell only ever shows a franchise name or
        // nothing.
        if (home != 0 && home != Schedule::kBye) {
            const auto named = names.find(home);
            if (named != names.end()) {
                row[kHome] = named->second;
                placed.insert(home);
            }
        }
        const int away = block->away(slot);
        if (away == Schedule::kBye) {
            row[kAway] = kByeText;
        } else if (away != 0) {
            const auto named = names.find(away);
            if (named != names.end()) {
                row[kAway] = named->second;
                placed.insert(away);
            }
        }
    }

    const bool many = manyGamesAllowed();
    m_available.clear();
    // The map yields franchises in id order; for example, ids 1 "Zebras" and 3 "Bears" come out as
    // Zebras, Bears, and the sort below turns them into Bears, Zebras, then the BYE text.
    for (const auto& [id, name] : names)
        if (many || !placed.contains(id))
            m_available.push_back(name);
    std::stable_sort(m_available.begin(), m_available.end());
    // BYE is appended after the sort so that it always ends the list, whatever its text sorts as.
    m_available.push_back(kByeText);
}

void ScheduleEditor::saveWeek()
{
    keepWeek();
    refresh();
}

void ScheduleEditor::keepWeek()
{
    std::map<std::string, int> ids;
    if (const TeamList* teams = m_registry.cache().teams())
        for (const Team* team : *teams)
            ids.emplace(team->name(), team->id());
    const auto idOf = [&ids](const std::string& text) {
        if (text.empty())
            return 0;
        if (isBye(text))
            return int(Schedule::kBye);
        const auto found = ids.find(text);
        return found == ids.end() ? 0 : found->second;
    };

    // The block starts from an empty week and every slot is overwritten, so nothing from the
    // stored week survives apart from what the grid shows.
    Tracked<ScheduleFantWeek> block = makeTracked<ScheduleFantWeek>(__FILE__, __LINE__);
    *block = ScheduleFantWeek{};
    for (int slot = 0; slot < kSlots; ++slot) {
        const Row& row = m_cells[std::size_t(slot)];
        block->setHome(slot, idOf(row[kHome]));
        block->setAway(slot, idOf(row[kAway]));
    }
    Schedule& schedule = m_registry.schedule();
    schedule.normalizeWeek(*block);
    schedule.setFantasyWeek(m_week, *block);
}

// --- Checks shared by the operations ----------------------------------------

RuleResult ScheduleEditor::checkSlot(int slot, Side side) const
{
    if (slot >= 0 && slot < kSlots && (side == kHome || side == kAway))
        return RuleResult::done();
    // The message counts rows from 1, as the grid shows them.
    return RuleResult::notice(2, "There is no game row " + std::to_string(slot + 1) + ".");
}

RuleResult ScheduleEditor::checkItem(const std::string& item) const
{
    // BYE is always accepted, however many cells already hold it.
    if (isBye(item))
        return RuleResult::done();
    Team* team = nullptr;
    const RuleResult known = LeagueLookup(m_registry).franchiseNamed(item, team);
    if (!known.ok())
        return known;
    // With the many-games preference on, every franchise is in m_available, so this refusal only
    // happens when teams are limited to one game a week.
    if (std::find(m_available.begin(), m_available.end(), item) == m_available.end())
        return alreadyPlays(item);
    return RuleResult::done();
}

RuleResult ScheduleEditor::alreadyPlays(const std::string& name) const
{
    return RuleResult::notice(1, name + " already has a game in " + weekText(m_week) +
                                     ", and teams are not allowed to play more than 1 game a week.");
}

// --- The operations ------------------------------------------------------------

RuleResult ScheduleEditor::add(const std::string& item)
{
    const RuleResult valid = checkItem(item);
    if (!valid.ok())
        return valid;
    for (int slot = 0; slot < kSlots; ++slot)
        for (const int side : {kHome, kAway}) {
            Row& row = m_cells[std::size_t(slot)];
            std::string& target = row[std::size_t(side)];
            // A cell holding a BYE counts as free, so adding "Lions" to a row "Bears" vs BYE
            // replaces the BYE and leaves "Bears" vs "Lions".
            if ((target.empty() || isBye(target)) && row[std::size_t(otherSide(side))] != item) {
                target = item;
                // The slot returned is the one filled before normalizing, which may move the game.
                saveWeek();
                return RuleResult::done(slot);
            }
        }
    return RuleResult::notice(1, "There is no room for another game in " + weekText(m_week) + ".");
}

int ScheduleEditor::remove(int slot)
{
    if (slot < 0 || slot >= kSlots || m_cells[std::size_t(slot)][kHome].empty())
        return slot;
    m_cells[std::size_t(slot)] = Row{};
    // Normalizing moves later games up. Example: with games in slots 0 to 2, removing slot 2
    // leaves it empty, so slot 1 is returned; removing slot 1 pulls the old slot-2 game into it,
    // so slot 1 is returned as well.
    saveWeek();
    if (slot > 0 && m_cells[std::size_t(slot)][kHome].empty())
        return slot - 1;
    return slot;
}

int ScheduleEditor::moveUp(int slot)
{
    // Slot 0 cannot move up, and an empty row is never moved.
    if (slot < 1 || slot >= kSlots || m_cells[std::size_t(slot)][kHome].empty())
        return slot;
    std::swap(m_cells[std::size_t(slot)], m_cells[std::size_t(slot - 1)]);
    saveWeek();
    return slot - 1;
}

int ScheduleEditor::moveDown(int slot)
{
    // Moving down also requires a game below, so a game is never swapped into the empty rows after
    // the last one.
    if (slot < 0 || slot + 1 >= kSlots || m_cells[std::size_t(slot)][kHome].empty() ||
        m_cells[std::size_t(slot + 1)][kHome].empty())
        return slot;
    std::swap(m_cells[std::size_t(slot)], m_cells[std::size_t(slot + 1)]);
    saveWeek();
    return slot + 1;
}

void ScheduleEditor::clearWeek()
{
    std::fill(m_cells.begin(), m_cells.end(), Row{});
    saveWeek();
}

RuleResult ScheduleEditor::dropFromList(const std::string& item, int slot, Side side)
{
    // The slot is checked before the item, so a bad slot is reported even when the item is also
    // invalid.
    RuleResult valid = checkSlot(slot, side);
    if (valid.ok())
        valid = checkItem(item);
    if (!valid.ok())
        return valid;
    Row& row = m_cells[std::size_t(slot)];
    // A game's row never ends up with the same text on both sides.
    if (row[std::size_t(otherSide(side))] == item)
        return RuleResult::notice(1, kPlaysItself);
    // A franchise the cell held is free again once the week is redrawn.
    row[std::size_t(side)] = item;
    saveWeek();
    return RuleResult::done(slot);
}

RuleResult ScheduleEditor::dropOnGrid(int fromSlot, Side fromSide, int slot, Side side)
{
    RuleResult valid = checkSlot(fromSlot, fromSide);
    if (valid.ok())
        valid = checkSlot(slot, side);
    if (!valid.ok())
        return valid;
    Row& from = m_cells[std::size_t(fromSlot)];
    Row& to = m_cells[std::size_t(slot)];
    std::string& source = from[std::size_t(fromSide)];
    std::string& target = to[std::size_t(side)];
    // Nothing is dragged from an empty cell, and a cell dropped on itself
    // stays where it is.
    if (source.empty() || &source == &target)
        return RuleResult::done(slot);
    // The target row takes the dragged text and the source row the target's
    // former text; neither may leave a franchise facing itself. Within one
    // row the dragged text already faces the target cell, so such a drop is
    // refused too: a game's sides change places by removing and adding it.
    const std::string& sourcePartner = from[std::size_t(otherSide(fromSide))];
    // Example with many games allowed: row 0 is Bears vs Lions and row 1 is Lions vs Packers.
    // Dragging Bears onto row 1's Lions would leave Lions facing Lions in row 0, so it is refused.
    if (to[std::size_t(otherSide(side))] == source ||
        (fromSlot != slot && !target.empty() && !isBye(target) && sourcePartner == target))
        return RuleResult::notice(1, kPlaysItself);
    std::swap(source, target);
    saveWeek();
    return RuleResult::done(slot);
}

RuleResult ScheduleEditor::dropOnList(int fromSlot, Side fromSide)
{
    const RuleResult valid = checkSlot(fromSlot, fromSide);
    if (!valid.ok())
        return valid;
    // The franchise becomes free again when saveWeek() redraws the list; clearing a home cell also
    // drops the row from gameCount().
    m_cells[std::size_t(fromSlot)][std::size_t(fromSide)].clear();
    saveWeek();
    return RuleResult::done(fromSlot);
}

RuleResult ScheduleEditor::setGames(const std::vector<std::pair<std::string, std::string>>& games)
{
    // Every check runs before m_cells is touched, so a refusal leaves the shown week exactly as it
    // was.
    if (games.size() > std::size_t(kSlots))
        return RuleResult::notice(1, "A week holds at most " + std::to_string(kSlots) + " games.");
    const LeagueLookup lookup(m_registry);
    const bool many = manyGamesAllowed();
    std::set<int> playing;
    for (const auto& [home, away] : games) {
        Team* homeTeam = nullptr;
        Team* awayTeam = nullptr;
        RuleResult known = lookup.franchiseNamed(home, homeTeam);
        // A BYE away side skips the lookup and leaves awayTeam null; that null is what the
        // self-play check and the duplicate loop below test for.
        if (known.ok() && !isBye(away))
            known = lookup.franchiseNamed(away, awayTeam);
        if (!known.ok())
            return known;
        if (awayTeam && awayTeam->id() == homeTeam->id())
            return RuleResult::notice(1, kPlaysItself);
        if (many)
            continue;
        // Duplicates are counted only within the given list, not against the week being replaced.
        for (const Team* team : {homeTeam, awayTeam})
            if (team && !playing.insert(team->id()).second)
                return alreadyPlays(team->name());
    }

    std::fill(m_cells.begin(), m_cells.end(), Row{});
    for (std::size_t slot = 0; slot < games.size(); ++slot)
        m_cells[slot] = {games[slot].first, games[slot].second};
    saveWeek();
    return RuleResult::done();
}
