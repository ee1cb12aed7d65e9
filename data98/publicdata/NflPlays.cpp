/*
 * Reads a season's play-by-play file one row at a time through readCsv's row callback, which
 * always answers false, so no row is kept. Each regular-season play of the open season is sorted
 * as a fumble return, passing, rushing or return touchdown, and then checked for a made field
 * goal. Its distance is filed in a PlayDistances under the week, the kind and a public id or a
 * team index. readPlays moves the gathered distances into the caller's object only when the file
 * passes every refusal check. sortChosenFiles splits a chosen file list by header with
 * looksLikePlays, and playsSummary reports the counts.
 */
#include "publicdata/NflPlays.h"

#include "league/Pro.h"
#include "records/CsvFile.h"
#include "publicdata/NflImportCommon.h"

#include <algorithm>
#include <cmath>
#include <set>

using namespace nflimport;

namespace {

// The enumerators follow kColumns one for one and index row.fields, so the two lists must change
// together.
enum Column {
    kGameId,
    kWeek,
    kSeasonType,
    kPlayType,
    kYardsGained,
    kPassTouchdown,
    kRushTouchdown,
    kReturnTouchdown,
    kTdPlayerId,
    kPasserId,
    kReceiverId,
    kRusherId,
    kKickerId,
    kKickDistance,
    kFieldGoalResult,
    // Read when the file has them.
    kSeason,
    kTdTeam,
    kReturnYards,
    kTouchdown,
    kPosteam,
    kSpecial,
    kInterception,
    kFumbleRecoveryTeam,
    kFumbleRecoveryYards,
    kReturnTeam,
};
const std::vector<std::string> kColumns = {"game_id",
                                           "week",
                                           "season_type",
                                           "play_type",
                                           "yards_gained",
                                           "pass_touchdown",
                                           "rush_touchdown",
                                           "return_touchdown",
                                           "td_player_id",
                                           "passer_player_id",
                                           "receiver_player_id",
                                           "rusher_player_id",
                                           "kicker_player_id",
                                           "kick_distance",
                                           "field_goal_result",
                                           "season",
                                           "td_team",
                                           "return_yards",
                                           "touchdown",
                                           "posteam",
                                           "special",
                                           "interception",
                                           "fumble_recovery_1_team",
                                           "fumble_recovery_1_yards",
                                           "return_team"};
// What it takes to tell a touchdown on a recovered fumble.
constexpr Column kFumbleReturnColumns[] = {kTouchdown, kTdTeam, kPosteam, kSpecial, kFumbleRecoveryTeam};
// The first fifteen columns (game_id through field_goal_result) are required; season and every
// column after it may be absent.
constexpr std::size_t kNeeded = kSeason;

// Distances are clamped into 1..127: "0" gives 1, "-3" gives 1, "130.6" gives 127.
constexpr int kLeastDistance = 1;
constexpr int kMostDistance = 127;

// True only for a number other than zero: "1" and "1.0" are true, while "0", "NA" and "" are
// false.
bool flagged(const std::string& text)
{
    double value = 0;
    return parseDecimal(text, value) && value != 0;
}

// The distance of a score: false when the field gives none.
bool distanceOf(const std::string& text, int& distance)
{
    double value = 0;
    if (!parseDecimal(text, value))
        return false;
    // llround rounds halves away from zero before the clamp, so "45.5" gives 46.
    distance = int(std::clamp(std::llround(value), (long long)kLeastDistance, (long long)kMostDistance));
    return true;
}

// The season of a play: its season column (empty when the file has none),
// else the year game_id starts with.
std::string seasonOf(const CsvTable::Row& row)
{
    // Without a season value, the text of game_id before its first '_' is used: "2023_01_KC_DET"
    // gives "2023". A game_id with no '_' is used whole.
    if (!isMissing(row.fields[kSeason]))
        return row.fields[kSeason];
    const std::string& game = row.fields[kGameId];
    return game.substr(0, game.find('_'));
}

bool isKick(const std::string& playType)
{
    return playType == "punt" || playType == "kickoff" || playType == "field_goal" || playType == "extra_point";
}

// A touchdown scored on a fumble recovered by the team that did not have the
// ball, or on a kick by the covering team: not a return the returning team
// made (a returner's own team picking up his fumble is still his return).
bool isFumbleReturn(const CsvTable::Row& row)
{
    const auto field = [&row](Column c) -> const std::string& { return row.fields[std::size_t(c)]; };
    const std::string& team = field(kTdTeam);
    // Any touchdown scored by a team that did not recover the fumble, and any interception, falls
    // through to the other touchdown kinds.
    if (!flagged(field(kTouchdown)) || isMissing(team) || field(kFumbleRecoveryTeam) != team ||
        flagged(field(kInterception)))
        return false;
    // On a kick, the scorer must not be the returning team; on any other play, it must not be the
    // team with the ball.
    if (flagged(field(kSpecial)) || isKick(field(kPlayType)))
        return field(kReturnTeam) != team;
    return field(kPosteam) != team;
}

} // namespace

// The week and the kind each take one leading byte, so the prefix has a fixed length and no two
// (week, kind, who) triples share a key.
std::string PlayDistances::key(int week, Kind kind, const std::string& who)
{
    std::string text;
    text.reserve(who.size() + 2);
    text += char(week);
    text += char(kind);
    text += who;
    return text;
}

const std::vector<int>* PlayDistances::find(int week, Kind kind, const std::string& who) const
{
    const auto found = m_distances.find(key(week, kind, who));
    return found == m_distances.end() ? nullptr : &found->second;
}

// The team index is given as decimal text, the same form readPlays files with
// std::to_string(team).
const std::vector<int>* PlayDistances::findTeam(int week, Kind kind, int team) const
{
    return find(week, kind, std::to_string(team));
}

void PlayDistances::add(int week, Kind kind, const std::string& who, int distance)
{
    // Distances are appended in play order. fieldGoals is counted here, while touchdowns are
    // counted by readPlays even when no distance is filed.
    m_distances[key(week, kind, who)].push_back(distance);
    if (kind == kFieldGoal)
        ++fieldGoals;
}

PlaysReadResult readPlays(const std::string& path, const Pro& pro, PlayDistances& distances)
{
    PlaysReadResult result;
    const int year = pro.year();
    const std::string season = std::to_string(year);
    const int lastWeek = pro.weeks();
    std::set<std::string> otherSeasons;
    int seasonRows = 0;
    PlayDistances found;
    std::set<std::string> unknownTeamNames;
    // An unknown team gives -1 and its name is kept for a message, at most ten names.
    const auto teamOf = [&](const std::string& name) {
        const int team = pro.seasonTeamIndex(name, year);
        if (team < 0 && unknownTeamNames.size() < 10)
            unknownTeamNames.insert(name);
        return team;
    };

    // Each play is looked at as it is read and none is kept: the scores are
    // all that is wanted of the file.
    const CsvTable table = readCsv(path, kColumns, kNeeded, [&](const CsvTable::Row& row) {
        const std::string rowSeason = seasonOf(row);
        if (rowSeason != season) {
            // At most ten other season names are kept for otherSeasonMessage.
            if (otherSeasons.size() < 10)
                otherSeasons.insert(rowSeason);
            return false;
        }
        ++seasonRows;
        int week = 0;
        // A play of the season that is not regular season, or whose week is outside 1..lastWeek,
        // still counts toward seasonRows but not toward plays.
        if (row.fields[kSeasonType] != "REG" || !parseNumber(row.fields[kWeek], week) || week < 1 ||
            week > lastWeek)
            return false;
        // PlayDistances takes week indexes from 0: week 1 becomes 0.
        --week;
        ++found.plays;
        const auto field = [&row](Column c) -> const std::string& { return row.fields[std::size_t(c)]; };
        // td_player_id names the scorer; the receiver or rusher column is used only when it is
        // missing.
        const auto scorer = [&](Column otherwise) -> const std::string& {
            return !isMissing(field(kTdPlayerId)) ? field(kTdPlayerId) : field(otherwise);
        };
        int distance = 0;
        // Without the columns that tell them, the fields read empty and no
        // play is one.
        if (isFumbleReturn(row)) {
            ++found.touchdowns;
            const bool kick = flagged(field(kSpecial)) || isKick(field(kPlayType));
            // Recovery yards are tried first, then return yards. With neither, the touchdown is
            // still filed at 0 so the team's count stays whole.
            if (!distanceOf(field(kFumbleRecoveryYards), distance) && !distanceOf(field(kReturnYards), distance))
                distance = 0;
            // A touchdown by an unknown team is counted but filed nowhere.
            if (const int team = teamOf(field(kTdTeam)); team >= 0)
                found.add(week, kick ? PlayDistances::kSpecialTeamsFumble : PlayDistances::kDefenseFumble,
                          std::to_string(team), distance);
        } else if (flagged(field(kPassTouchdown))) {
            ++found.touchdowns;
            // Without yards_gained, the touchdown is counted but neither passer nor receiver gets
            // a distance.
            if (distanceOf(field(kYardsGained), distance)) {
                if (!isMissing(field(kPasserId)))
                    found.add(week, PlayDistances::kPassing, field(kPasserId), distance);
                if (!isMissing(scorer(kReceiverId)))
                    found.add(week, PlayDistances::kReceiving, scorer(kReceiverId), distance);
            }
        } else if (flagged(field(kRushTouchdown))) {
            ++found.touchdowns;
            if (distanceOf(field(kYardsGained), distance) && !isMissing(scorer(kRusherId)))
                found.add(week, PlayDistances::kRushing, scorer(kRusherId), distance);
        } else if (flagged(field(kReturnTouchdown))) {
            ++found.touchdowns;
            if (distanceOf(field(kReturnYards), distance)) {
                if (!isMissing(field(kTdPlayerId)))
                    found.add(week, PlayDistances::kReturn, field(kTdPlayerId), distance);
                if (!isMissing(field(kTdTeam))) {
                    const int team = teamOf(field(kTdTeam));
                    const std::string& kind = field(kPlayType);
                    if (team >= 0)
                        found.add(week,
                                  kind == "punt" || kind == "kickoff" ? PlayDistances::kSpecialTeams
                                                                      : PlayDistances::kDefense,
                                  std::to_string(team), distance);
                }
            }
        }
        // Field goals are checked apart from the touchdown chain, reusing `distance`, which is
        // overwritten here.
        if (field(kFieldGoalResult) == "made" && !isMissing(field(kKickerId)) &&
            distanceOf(field(kKickDistance), distance))
            found.add(week, PlayDistances::kFieldGoal, field(kKickerId), distance);
        return false;
    });

    // The refusals are checked in order: table faults, then no row of the season, then no
    // regular-season play. Each returns with read left false.
    if (const std::string refusal = unreadable(table, path); !refusal.empty()) {
        result.messages.push_back(refusal);
        return result;
    }
    if (seasonRows == 0) {
        result.messages.push_back(otherSeasonMessage(path, "plays", year, otherSeasons));
        return result;
    }
    if (found.plays == 0) {
        result.messages.push_back(path + " holds no regular-season plays of the " + season +
                                  " season: nothing was imported.");
        return result;
    }
    // Fumble returns count as told only when all five columns are present. Then a team week with
    // no such entry had none.
    found.tellsFumbleReturns = std::all_of(std::begin(kFumbleReturnColumns), std::end(kFumbleReturnColumns),
                                           [&table](Column c) { return table.present[std::size_t(c)]; });
    // Only one note is given: a missing return_yards hides a missing td_team.
    if (!table.present[kReturnYards])
        result.messages.push_back(
            path + " has no column \"return_yards\": return touchdowns keep the set distance.");
    else if (!table.present[kTdTeam])
        result.messages.push_back(path +
                                  " has no column \"td_team\": the NFL teams' defensive and special-team "
                                  "touchdowns keep the set distance.");
    for (const std::string& team : unknownTeamNames)
        result.messages.push_back(path + ": the team " + quoted(team) + " is not an NFL team of the " +
                                  season + " season; its return touchdowns keep the set distance.");
    for (const CsvTable::Problem& problem : table.malformed)
        result.messages.push_back(path + ", line " + std::to_string(problem.line) +
                                  ": the play cannot be read (" + problem.what + ").");
    // The caller's distances change only here, so a refused file leaves them untouched.
    distances = std::move(found);
    result.read = true;
    return result;
}

bool looksLikePlays(const std::string& path)
{
    // csvHeaderHas answers one flag per name, in the order asked: play_type, then game_id.
    const std::vector<bool> has = csvHeaderHas(path, {kColumns[kPlayType], kColumns[kGameId]});
    return has[0] && has[1];
}

ChosenStatsFiles sortChosenFiles(const std::vector<std::string>& paths)
{
    ChosenStatsFiles chosen;
    std::vector<std::string> plays;
    // Each path goes to exactly one list: plays when its header names both probe columns, weekly
    // otherwise.
    for (const std::string& path : paths)
        (looksLikePlays(path) ? plays : chosen.weekly).push_back(path);
    // Two or more play files are refused, and each one is listed. A single play file needs at
    // least one weekly file beside it.
    if (plays.size() > 1) {
        chosen.refusal = "Choose one play-by-play file: each holds a whole season's plays.";
        for (const std::string& path : plays)
            chosen.refusal += "\n" + path;
    } else if (!plays.empty() && chosen.weekly.empty()) {
        chosen.refusal = "Choose the weekly statistics files with the play-by-play file: the plays only measure "
                         "the touchdowns of the weeks imported.";
    } else if (!plays.empty()) {
        chosen.plays = plays.front();
    }
    return chosen;
}

std::string playsSummary(const std::string& path, int year, const PlayDistances& distances)
{
    // For example: "p.csv: 3 plays of the 2023 season, 1 touchdown and 0 field goals".
    return path + ": " + counted(distances.plays, "play") + " of the " + std::to_string(year) + " season, " +
           counted(distances.touchdowns, "touchdown") + " and " + counted(distances.fieldGoals, "field goal");
}
