#pragma once

// Merging a weekly statistics file into the open season, without a window.
//
// Every record replaces one player's statistics of its week (players the
// season does not know yet are created) and is added into the unit of the
// player's NFL team and position: counts and yards add up, and each
// touchdown or field goal takes the unit's next free distance slot, so a
// unit keeps every score at its own length (a unit of more scores of a kind
// than its eight slots keeps the longest and the result says so). The first record of each week clears that
// week of the offensive units and marks the week as played, so merging the
// same file twice leaves the same figures as merging it once. Bonus points
// entered by hand for the week are kept; statistics typed in by hand are
// replaced, and the result names those weeks.
//
// Records are merged in slices; after each slice the progress callback hears
// how far the merge is, which is where a window repaints and keeps its events
// flowing.

#include "rules/Corrections.h"

#include <functional>
#include <string>
#include <vector>

class Singleton;

struct StatsMergeResult {
    // The file was read and its records merged (false for a file that cannot
    // be opened or belongs to another season: then nothing changed).
    bool merged = false;
    int recordsMerged = 0;
    int playersCreated = 0;
    // Records with a week, NFL team or position that has no place.
    int recordsSkipped = 0;
    // The highest week index merged (0 when no week started), which becomes
    // the selected week.
    int highestWeek = 0;
    // The file's header promised more records than it holds.
    bool truncated = false;
    // Records that could not be written (players, or the season state at the
    // end): the merge is not complete.
    int writesFailed = 0;
    // Messages for the user, in the order they arose.
    std::vector<std::string> messages;
    // "N player-weeks entered by hand were replaced by the file's figures:
    // NAME week W, ..." when the file replaced weeks the commissioner had
    // typed in; empty otherwise. Those weeks are no longer entered by hand.
    std::string handEntries;
    // For the weeks that had statistics before: what the file changed
    // (logged in the season's corrections log).
    corrections::Correction corrections;
};

// What the merge is busy with, as a window shows it above its progress bar.
enum class StatsMergePhase {
    MergingPlayers, // "Merging Player Statistics"
    ClearingUnits,  // "Clearing Team Players": a week starts
    UpdatingUnits,  // "Updating Team Players": a record was added into its unit
    Refreshing,     // "Refreshing Player Data": the players reloaded at the end
};
const char* phaseText(StatsMergePhase phase);

struct StatsMergeProgress {
    int done = 0;
    int total = 0;
    // The player of the last record merged, for a label.
    std::string player;
    StatsMergePhase phase = StatsMergePhase::MergingPlayers;
};
using StatsMergeCallback = std::function<void(const StatsMergeProgress&)>;

// Merges the file into the season open in the registry: the player file, the
// week flags of the season state (saved), the selected-week preference (in
// memory) and, at the end, the players reloaded into the record cache.
// Progress is told after every slice of records, when a week starts (its
// units about to be cleared) and before the reload.
StatsMergeResult mergeStatistics(Singleton& registry, const std::string& path,
                                 const StatsMergeCallback& progress = {}, int sliceSize = 64);

// Records to merge, whatever they were read from, each as a weekly
// statistics file holds it: read by the player's field codes (1 id, 3 NFL
// team, 4 position, 8 week index, 9-85 the statistics through the layout of
// the record's position; 2 the name as text).
class StatsRecords {
public:
    virtual ~StatsRecords() = default;
    virtual int value(int code) const = 0;
    virtual std::string text(int code) const = 0;
    // For a record of a defense or special-teams unit: its last block byte
    // (see UnitWeek.h); a weekly statistics file knows every figure.
    virtual int unitMarks() const { return 0; }
    // Moves to the following record; false when there is none.
    virtual bool next() = 0;
    // The last record was merged: what the source holds open can go.
    virtual void close() {}
};

// The merge of mergeStatistics over records from any source, the current
// one first: `total` is the number of records the source announces, `path`
// names it in the messages. The checks of the source (its season) are the
// caller's. Answers what the merge did. `watch`, when given, hears of each
// record's week before the record is merged.
StatsMergeResult mergeRecords(Singleton& registry, StatsRecords& records, int total, const std::string& path,
                              const StatsMergeCallback& progress = {}, int sliceSize = 64,
                              corrections::Watch* watch = nullptr);

// The files in the order of the week their first record holds, so that weeks
// merge in the order they were played whatever order they were chosen in.
// Files whose week cannot be read keep their order, after the others.
std::vector<std::string> inWeekOrder(const std::vector<std::string>& paths);

// "FILE: N records merged, N players created, N skipped, week W" (week index
// shown from 1), then the line of the weeks entered by hand it replaced.
std::string mergeSummary(const std::string& path, const StatsMergeResult& result);
