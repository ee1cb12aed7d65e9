#pragma once

// The decisions of the schedule editor without its controls. The editor shows
// one week of the fantasy schedule as a grid of games (home, away) beside the
// franchises still free that week; every gesture of the dialog (add, remove,
// move, clear, the three kinds of drop) is an operation here that changes the
// grid, turns it back into ids, normalizes the week and redraws the grid and
// the free list from the normalized week. The dialog only paints cells() and
// available() after each call and shows the message a refusal answers.
//
// Changes of every week gather in the schedule's record area; ok() writes the
// whole fantasy schedule, cancel() reads it back from the file, throwing every
// change away. The command line's "schedule set" and "schedule clear" open the
// editor on their week, run the same operations on it and then ok().
//
// Slots are the week block's game slots, 0 to 511; the dialog's grid shows
// slot s in row s + 1 under its header row.

#include "rules/RuleResult.h"
#include "scoring/Schedule.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

class Singleton;

class ScheduleEditor {
public:
    static constexpr int kSlots = ScheduleFantWeek::kSlots;
    // The text of a BYE, in the grid and as the last item of the free list.
    static constexpr const char* kByeText = " < BYE >";
    static constexpr const char* kPlaysItself = "Teams are not allowed to play themselves.";

    enum Side { kHome = 0, kAway = 1 };
    // One grid row's two cells: franchise names, kByeText or empty.
    using Row = std::array<std::string, 2>;

    explicit ScheduleEditor(Singleton& registry);
    ScheduleEditor(const ScheduleEditor&) = delete;
    ScheduleEditor& operator=(const ScheduleEditor&) = delete;

    // Loads the stored fantasy schedule into the record area and shows the
    // week of the selected-week preference (8001), week 0 when that is not
    // one of the season's weeks. A failure says the schedule file cannot be
    // read; the editor then holds an empty schedule and ok() is refused.
    RuleResult open();
    // The same, showing `week` and leaving the preference as it is: a change
    // of one week touches no other. A week outside the season is refused
    // with checkSeasonWeek's message before anything is read.
    RuleResult open(int week);

    // The season's NFL weeks (16 to 18): the weeks the editor offers.
    int weekCount() const;
    // The week shown, 0-based.
    int week() const { return m_week; }
    // Keeps the shown week's grid in the record area, shows `week` and stores
    // it as the selected-week preference. A week outside the season is
    // refused with checkSeasonWeek's message.
    RuleResult changeWeek(int week);

    // The shown week as the grid shows it. After any change it is the
    // normalized week: the games from slot 0 on, empty rows after; a stored
    // week the editor has not changed yet is shown as it is, less any id
    // that names no franchise.
    const std::vector<Row>& cells() const { return m_cells; }
    // Slots holding a game (a home franchise).
    int gameCount() const;
    // The franchises free this week in name order, then kByeText. With the
    // many-games preference (8019) on, every franchise stays free.
    const std::vector<std::string>& available() const { return m_available; }
    bool manyGamesAllowed() const;
    // Redraws the grid and the free list from the shown week of the record
    // area: after the preferences changed, and at the end of every change.
    void refresh();

    // Puts a free-list item in the first cell, home then away from slot 0 on,
    // that is empty or holds a BYE and whose row partner is not the same
    // text. Answers the slot filled (as the result's id), or a notice (code
    // 1) when none could be.
    RuleResult add(const std::string& item);
    // Empties the game in `slot` when it has a home franchise. Answers the
    // slot to select afterwards: one up when the removed game was the last
    // one and not the first.
    int remove(int slot);
    // Swap the game with the one above (from slot 1 on) or below (when that
    // slot holds a game); answer the slot the game is now in, or `slot` when
    // it could not move.
    int moveUp(int slot);
    int moveDown(int slot);
    void clearWeek();

    // The drops. A drop whose target row's other cell holds the same text is
    // refused with kPlaysItself and changes nothing. A drop carried out
    // answers the slot it changed as the result's id.
    // A free-list item onto a cell: the cell takes it; a franchise the cell
    // held goes back to the free list.
    RuleResult dropFromList(const std::string& item, int slot, Side side);
    // One cell onto another: the two swap. A drop that would leave a
    // franchise facing itself in the source row is refused the same way, and
    // so is a drop onto the other cell of the dragged cell's own game.
    RuleResult dropOnGrid(int fromSlot, Side fromSide, int slot, Side side);
    // A cell onto the free list: the cell is emptied.
    RuleResult dropOnList(int fromSlot, Side fromSide);

    // Replaces the games of the shown week: pairs of franchise names (home,
    // away), the away side kByeText for a franchise without a game. Refuses
    // an unknown name, a franchise against itself and, unless the many-games
    // preference allows it, a franchise in two games; a refusal changes
    // nothing.
    RuleResult setGames(const std::vector<std::pair<std::string, std::string>>& games);

    // Keeps the shown week and writes the whole fantasy schedule to the
    // schedule file; a failure names the file and the reason.
    RuleResult ok();
    // Reads the stored schedule again and redraws the shown week.
    void cancel();

private:
    // Turns the grid into the week block (names to ids), normalizes it and
    // puts it in the record area.
    void keepWeek();
    // keepWeek, then refresh from the normalized week: what every change
    // ends with.
    void saveWeek();
    // Reads slot 1 into the record area; when it cannot be read the area is
    // emptied and ok() refused.
    bool load();
    // Why the schedule file failed, for a message; `otherwise` when the
    // file does not say.
    std::string reason(const char* otherwise) const;
    // ok()'s refusal: the schedule file and `why`.
    RuleResult notWritten(const std::string& why) const;
    RuleResult openOn(int week);
    RuleResult checkSlot(int slot, Side side) const;
    // A free-list item: BYE, or a franchise that is free this week.
    RuleResult checkItem(const std::string& item) const;
    RuleResult alreadyPlays(const std::string& name) const;

    Singleton& m_registry;
    bool m_loaded = false;
    int m_week = 0;
    std::vector<Row> m_cells;
    std::vector<std::string> m_available;
};
