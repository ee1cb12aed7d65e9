#pragma once

// Bringing the public NFL data of a season into the open season, without a
// window: the season's games (the NFL schedule, with kickoff times and
// scores) and its players with their public ids. Files are read by column
// name; a file without a needed column, or without a row of the open season,
// changes nothing. Rows that have no place (another season, a playoff game,
// a position the league does not score, an unknown team) are skipped and
// counted, and the unknown teams are named with their lines.
//
// The messages quote the file's path and its fields as they are, in UTF-8
// (they name no record text), so they are shown as UTF-8.

#include "publicdata/SkippedRows.h"

#include <string>
#include <vector>

class Singleton;

struct ScheduleImportResult {
    // The games were stored (false: nothing changed, the messages say why).
    bool imported = false;
    int games = 0;
    int weeks = 0;
    // Every row skipped: those without a place in the season and those
    // with a fault of their own.
    int rowsSkipped = 0;
    // The rows of other seasons and the games outside the regular season.
    SkippedRows skipped;
    // The rows skipped for a fault of their own, and any failure.
    std::vector<std::string> messages;
};

// Replaces the open season's NFL schedule with the regular-season games of
// the season in the public games file (columns season, game_type, week,
// gameday, away_team, home_team; gametime, away_score, home_score and
// game_id when the file has them). Teams without a game in a week have it
// off. The kickoff times and scores go to the season's games file.
ScheduleImportResult importSchedule(Singleton& registry, const std::string& path);

// "N games in W weeks imported, M rows skipped" ("1 game in 1 week", "1 row").
std::string scheduleImportSummary(const ScheduleImportResult& result);

struct PlayerImportResult {
    bool imported = false;
    int added = 0;
    int updated = 0;
    // Rows of positions the league does not score.
    int skippedPosition = 0;
    // Rows skipped for another reason: another season, an unknown team, no
    // public id, no name.
    int skippedOther = 0;
    // The rows of other seasons and of positions the league does not score.
    SkippedRows skipped;
    // Players that could not be written: the import is not complete.
    int writesFailed = 0;
    std::vector<std::string> messages;
};

// Adds the open season's QBs, RBs (fullbacks too), WRs, TEs and kickers of
// the public roster file (columns season, team, position, full_name,
// gsis_id) and keeps each one's public id beside him in the season's public
// id file; a player known by his id who changed team, position or name is
// updated. A player listed twice keeps his last row.
PlayerImportResult importPlayers(Singleton& registry, const std::string& path);

// "N players added, M updated, K skipped (position)" ("1 player added").
std::string playerImportSummary(const PlayerImportResult& result);

// What an import's details tell of the rows it skipped: the rows without a
// place in the season by kind and value, then the messages (the rows with a
// fault of their own, by line, and any failure).
std::vector<std::string> importDetails(const SkippedRows& skipped, const std::vector<std::string>& messages);

// What the record holds of a public name: converted to the code page and,
// when longer than 29 characters, cut after the last whole word that fits.
std::string recordPlayerName(const std::string& utf8);
