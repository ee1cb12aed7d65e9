#pragma once

// Statistics corrections: when a week that already had statistics is merged
// or imported again (the NFL corrected its figures after the league's
// results were out), what the new figures changed. A watch keeps what each
// such week held before the first of its figures changes, and afterwards
// tells: every player whose week points changed, every franchise whose week
// total (the active players and the bonus, as games compare it) changed,
// every game of the week whose result turned, and the places of the league
// table that moved.
//
// The season's log of corrections is plain text in the league folder, one
// line a change, in UTF-8:
//
//   DATE TIME<TAB>week W<TAB>KIND<TAB>WHO<TAB>CHANGE
//
// KIND is player, franchise, game or place; WHO a name, or "HOME - AWAY"
// for a game; CHANGE "A -> B points", "A-B -> C-D, WINNER won" (or "tied")
// or "A -> B" for a place. The old value of every change stays in it.

#include "league/Pro.h"

#include <map>
#include <string>
#include <vector>

class Player;
class Singleton;

namespace corrections {

// One change, as the log and the command line tell it (texts in UTF-8).
struct Entry {
    int week = 0; // from 1
    std::string kind;
    std::string who;
    std::string change;
    bool operator==(const Entry&) const = default;
};

// What one merge corrected.
struct Correction {
    // The weeks merged again (from 1); empty when the merge only added weeks
    // that had no statistics.
    std::vector<int> weeks;
    // Players and franchises by week, then games, then the places that moved
    // (given the last of the weeks).
    std::vector<Entry> entries;

    bool correctedWeeks() const { return !weeks.empty(); }
    // The last week (from 1) with a change; 0 when nothing changed.
    int lastWeekChanged() const;
};

// "week W: WHO CHANGE" for a player (as the import has always named them),
// "week W: KIND WHO CHANGE" for the rest.
std::string lineOf(const Entry& entry);
// What the command line prints after the merge's line: each change's line,
// or "No figures changed." when the weeks merged again came back the same;
// nothing when no week was merged again.
std::vector<std::string> reportLines(const Correction& correction);
constexpr const char* kNoFiguresChanged = "No figures changed.";

class Watch {
public:
    // Notes which weeks have statistics now: only those are corrections.
    explicit Watch(Singleton& registry);
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    // Week index `week` is about to change. When it had statistics as the
    // watch began, its franchises' totals and its NFL units' points are kept
    // (the first time only).
    void keep(int week);
    // The player `id` is about to get a record of week index `week`: when
    // the week is kept, the player's points now are kept too (once). A
    // merge changes no other player's week.
    void note(int week, int id);

    // After the merge: what changed in the weeks kept. The changes are
    // appended to the season's log; a log that cannot be written adds a
    // message to `messages`, and the changes are still answered.
    Correction finish(std::vector<std::string>& messages);

private:
    // A player's week as it was: his statistics block (the points are
    // worked out from it afterwards, for the players whose block changed).
    struct KeptWeek {
        bool existed = false;
        int position = 0;
        StatBlock block{};
    };
    struct Kept {
        int week = 0;
        // By player id: the week's offensive NFL units and the players noted.
        std::map<int, KeptWeek> players;
        // Week totals by franchise, in the cache's order.
        std::vector<int> franchises;
    };
    KeptWeek weekOf(const Player* player, int week) const;
    Kept* kept(int week);

    Singleton& m_registry;
    std::vector<bool> m_hadStats;
    std::vector<Kept> m_kept;
};

// The season's log file ("Corrections_98.txt").
std::string logFileName(int year);

// A log line read back; false for a line that is not one.
struct LogLine {
    std::string stamp;
    Entry entry;
};
bool parseLogLine(const std::string& line, LogLine& out);
// The line parseLogLine reads back.
std::string logLineOf(const LogLine& line);

// The season's log as read back, oldest first; 1 with the reason when the
// file cannot be read.
int readLog(int year, std::vector<LogLine>& lines, std::string& failure);

} // namespace corrections
