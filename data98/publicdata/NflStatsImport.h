#pragma once

// Weekly NFL statistics from the public weekly files, merged into the open
// season the way a weekly statistics file is (see StatsMerge.h): the week's
// figures of every player in the file are replaced, the NFL-team units
// become the sums of their individuals, the week is marked as played and
// becomes the selected week. Importing a week again (a correction) replaces
// it; figures never double. A player-week the commissioner entered by hand
// (see HandEntryFile.h) is the exception: its record carries the week as it
// is stored, so it stays as typed and the unit it feeds counts it, unless
// the import is told to replace such weeks.
//
// Four layouts are read, told apart by their columns: the player weeks
// ("stats_player_week", with player_id and team), the older player weeks
// ("player_stats": recent_team and no team; interceptions in place of
// passing_interceptions; no kicking columns), the older layout's kicking
// weeks ("player_stats_kicking": fg_att and no completions; every row a
// kicker, position K) and the team weeks ("stats_team_week", with def_sacks
// and no player_id).
//
// The two older files each give part of a player's week: the player file
// everything but the field goals and extra points, the kicking file only
// those. Importing one of them replaces that part of the week and keeps the
// other as the week holds it, for the players it names and for those of the
// week it does not (whose part it gives is cleared: the file is the whole
// week of what it gives). So the two files of a week give the kicker both,
// in either order, and importing either again doubles nothing and wipes
// nothing the other gave. The current player layout gives the whole week.
//
// A team week gives
// the NFL team's defense unit its interceptions, opponents' fumbles
// recovered, sacks (a half sack rounded to the nearest, halves up), safeties,
// defensive touchdowns ("def_tds"; "fumble_recovery_tds" also counts an
// offense's own recoveries, so it is not added), the yards allowed (the
// opponent's row: its passing plus rushing yards) and the points allowed
// (the opponent's score in the imported NFL schedule; a team week whose game
// has no score there is skipped, never scored as a shutout); and its
// special-teams unit the return yards and touchdowns.
//
// Columns are found by name. Only regular-season rows of the open season
// count; the players of the positions the league scores (QB, RB and FB, WR,
// TE, K) are found by their public id and added when the season does not
// know them yet; other positions are skipped and counted.
//
// The file gives touchdowns as counts. Each takes its length from the
// season's plays when they are given (see NflPlays.h: the player's scores of
// that kind in that week, in the order of the plays; the NFL team's for a
// unit); a touchdown the plays do not measure is stored at the season's set
// touchdown distance (see ImportSettings.h). Field goals come at their
// distances from "fg_made_list"; a row without the list takes them from the
// plays when these have as many field goals of the kicker's week, and
// otherwise gives each field goal of a distance bucket the distance
// fieldGoalBucketDistance names.
//
// A figure wider than its field (counts hold 0-127, yards -32768 to 32767, a
// week eight touchdowns of a kind and eight field goals) is held at the
// field's end with a warning naming the player and the week, never wrapped.
// A file that cannot be imported (a column missing, no row of the season or
// of the week asked for) changes nothing.

#include "publicdata/SkippedRows.h"
#include "publicdata/StatsWeeks.h"
#include "rules/StatsMerge.h"

#include <string>
#include <vector>

class PlayDistances;
class Singleton;

struct StatsImportResult {
    // The rows were merged (false: nothing changed, the messages say why).
    bool imported = false;
    int rowsImported = 0;
    int playersAdded = 0;
    // Rows of the weeks imported that have no place: a position the league
    // does not score, an unknown team, no public id, a row that cannot be read.
    int rowsSkipped = 0;
    // The rows without a place in the season, by kind: the positions, and,
    // though no week was asked of them, the rows of other seasons and
    // outside the regular season; those with a fault of their own are told
    // by line in the messages.
    SkippedRows skipped;
    // The weeks imported, counted from 1 (0 when none).
    int firstWeek = 0;
    int lastWeek = 0;
    StatsWeeks weeks;
    // Touchdowns stored at the set distance, which was touchdownDistance.
    int touchdownsWithoutDistance = 0;
    int touchdownDistance = 0;
    int writesFailed = 0;
    // For the weeks that had statistics before: "week W: NAME A -> B points"
    // for each player whose points changed (UTF-8).
    std::vector<std::string> pointsChanged;
    // Everything those weeks' new figures changed, players included (logged
    // in the season's corrections log).
    corrections::Correction corrections;
    // What the summary adds to its line: the defense units left unscored and
    // why, a layout's columns that were missing.
    std::vector<std::string> unitNotes;
    std::vector<std::string> notes;
    // "N player-weeks entered by hand were kept: NAME week W, ..." (or
    // "replaced by the file's figures") when the file gave weeks the
    // commissioner had typed in; empty otherwise (UTF-8).
    std::string handEntries;
    // Warnings and failures, in UTF-8.
    std::vector<std::string> messages;
};

// Imports week `week` (from 1) of the file, or every week in it when 0.
// Rows skipped count team weeks for a team file. `plays`, when given, are
// the season's (see readPlays). The player-weeks entered by hand keep their
// typed figures, unless `replaceHand` asks for the file's (then they are no
// longer entered by hand).
StatsImportResult importStatistics(Singleton& registry, const std::string& path, int week = 0,
                                   const StatsMergeCallback& progress = {},
                                   const PlayDistances* plays = nullptr, bool replaceHand = false);

// The same for the weeks asked for (every week in the file when none is):
// the file's rows of other weeks are left out as if it had none.
StatsImportResult importStatistics(Singleton& registry, const std::string& path, const StatsWeeks& weeks,
                                   const StatsMergeCallback& progress = {},
                                   const PlayDistances* plays = nullptr, bool replaceHand = false);

// "FILE: N rows imported, M players added, K skipped, weeks A-B" ("week A"
// for one week), then the line of the weeks entered by hand.
std::string statsImportSummary(const std::string& path, const StatsImportResult& result);

// The distance given to a field goal counted in a bucket column
// ("fg_made_40_49" gives 45); 0 for another name.
int fieldGoalBucketDistance(const std::string& column);
