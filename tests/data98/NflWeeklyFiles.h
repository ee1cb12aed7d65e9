/*
 * Builds the text of weekly statistics files for tests from fixed header strings. columnsOf splits
 * a header into its column names, and weeklyFile walks those names for each row. For each column
 * it takes the row's own field if given, then the season, week and season type defaults, then an
 * empty or zero value chosen by the column's name suffix. Rows name only the columns a test cares
 * about, in any order; a field whose column the header lacks is dropped, since only header columns
 * are written.
 */
#pragma once

// The public weekly statistics files as tests write them: the real headers
// (copied column for column from the 2024 files), and rows filled out the
// way the real files fill them.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace nflweekly {

// The real headers of the weekly files, column for column (the 2024 files).
inline const char kPlayerWeekHeader[] =
    "player_id,player_name,player_display_name,position,position_group,headshot_url,season,week,"
    "season_type,game_id,team,opponent_team,completions,attempts,passing_yards,passing_tds,"
    "passing_interceptions,sacks_suffered,sack_yards_lost,sack_fumbles,sack_fumbles_lost,"
    "passing_air_yards,passing_yards_after_catch,passing_first_downs,passing_epa,passing_cpoe,"
    "passing_2pt_conversions,pacr,passing_10,passing_16,passing_20,passing_40,carries,rushing_yards,"
    "rushing_tds,rushing_fumbles,rushing_fumbles_lost,rushing_first_downs,rushing_epa,"
    "rushing_2pt_conversions,rushing_10,rushing_12,rushing_20,rushing_40,receptions,targets,"
    "receiving_yards,receiving_tds,receiving_fumbles,receiving_fumbles_lost,receiving_air_yards,"
    "receiving_yards_after_catch,receiving_first_downs,receiving_epa,receiving_2pt_conversions,"
    "receiving_10,receiving_16,receiving_20,receiving_40,racr,target_share,air_yards_share,wopr,"
    "special_teams_tds,def_tackles_solo,def_tackles_with_assist,def_tackle_assists,def_tackles_for_loss,"
    "def_tackles_for_loss_yards,def_fumbles_forced,def_sacks,def_sack_yards,def_qb_hits,"
    "def_interceptions,def_interception_yards,def_pass_defended,def_tds,def_fumbles,def_safeties,"
    "def_punt_blocks,def_pat_blocks,def_fg_blocks,def_2pt_atts,def_2pt_made,misc_yards,"
    "fumble_recovery_own,fumble_recovery_yards_own,fumble_recovery_opp,fumble_recovery_yards_opp,"
    "fumble_recovery_tds,penalties,penalty_yards,fumbles_forced_by_opp,fumbles_not_forced,"
    "fumbles_out_of_bounds,fumbles_total,fumbles_lost_total,punt_returns,punt_return_yards,"
    "kickoff_returns,kickoff_return_yards,fg_made,fg_att,fg_missed,fg_blocked,fg_long,fg_pct,"
    "fg_made_0_19,fg_made_20_29,fg_made_30_39,fg_made_40_49,fg_made_50_59,fg_made_60_,fg_missed_0_19,"
    "fg_missed_20_29,fg_missed_30_39,fg_missed_40_49,fg_missed_50_59,fg_missed_60_,fg_made_list,"
    "fg_missed_list,fg_blocked_list,fg_made_distance,fg_missed_distance,fg_blocked_distance,pat_made,"
    "pat_att,pat_missed,pat_blocked,pat_pct,gwfg_made,gwfg_att,gwfg_missed,gwfg_blocked,gwfg_distance,"
    "pt_att,pt_blocked,pt_long,pt_yards,pt_inside_20,pt_out_of_bounds,pt_downed,pt_touchback,"
    "pt_fair_caught,pt_returned,pt_return_yards,pt_return_tds,pt_net_yards,fantasy_points,"
    "fantasy_points_ppr";
// Unlike the player headers, this one has no player identity columns and does carry timeouts; with
// weeklyFile its column named exactly team is written as 0 unless the row sets it.
inline const char kTeamWeekHeader[] =
    "season,week,team,season_type,game_id,opponent_team,completions,attempts,passing_yards,passing_tds,"
    "passing_interceptions,sacks_suffered,sack_yards_lost,sack_fumbles,sack_fumbles_lost,"
    "passing_air_yards,passing_yards_after_catch,passing_first_downs,passing_epa,passing_cpoe,"
    "passing_2pt_conversions,passing_10,passing_16,passing_20,passing_40,carries,rushing_yards,"
    "rushing_tds,rushing_fumbles,rushing_fumbles_lost,rushing_first_downs,rushing_epa,"
    "rushing_2pt_conversions,rushing_10,rushing_12,rushing_20,rushing_40,receptions,targets,"
    "receiving_yards,receiving_tds,receiving_fumbles,receiving_fumbles_lost,receiving_air_yards,"
    "receiving_yards_after_catch,receiving_first_downs,receiving_epa,receiving_2pt_conversions,"
    "receiving_10,receiving_16,receiving_20,receiving_40,special_teams_tds,def_tackles_solo,"
    "def_tackles_with_assist,def_tackle_assists,def_tackles_for_loss,def_tackles_for_loss_yards,"
    "def_fumbles_forced,def_sacks,def_sack_yards,def_qb_hits,def_interceptions,def_interception_yards,"
    "def_pass_defended,def_tds,def_fumbles,def_safeties,def_punt_blocks,def_pat_blocks,def_fg_blocks,"
    "def_2pt_atts,def_2pt_made,misc_yards,fumble_recovery_own,fumble_recovery_yards_own,"
    "fumble_recovery_opp,fumble_recovery_yards_opp,fumble_recovery_tds,penalties,penalty_yards,timeouts,"
    "fumbles_forced_by_opp,fumbles_not_forced,fumbles_out_of_bounds,fumbles_total,fumbles_lost_total,"
    "punt_returns,punt_return_yards,kickoff_returns,kickoff_return_yards,fg_made,fg_att,fg_missed,"
    "fg_blocked,fg_long,fg_pct,fg_made_0_19,fg_made_20_29,fg_made_30_39,fg_made_40_49,fg_made_50_59,"
    "fg_made_60_,fg_missed_0_19,fg_missed_20_29,fg_missed_30_39,fg_missed_40_49,fg_missed_50_59,"
    "fg_missed_60_,fg_made_list,fg_missed_list,fg_blocked_list,fg_made_distance,fg_missed_distance,"
    "fg_blocked_distance,pat_made,pat_att,pat_missed,pat_blocked,pat_pct,gwfg_made,gwfg_att,gwfg_missed,"
    "gwfg_blocked,gwfg_distance,pt_att,pt_blocked,pt_long,pt_yards,pt_inside_20,pt_out_of_bounds,"
    "pt_downed,pt_touchback,pt_fair_caught,pt_returned,pt_return_yards,pt_return_tds,pt_net_yards";

// The older player layout (player_stats_2023.csv): no kicking, no return
// yards, recent_team for team.
inline const char kOlderPlayerWeekHeader[] =
    "player_id,player_name,player_display_name,position,position_group,headshot_url,recent_team,"
    "season,week,season_type,opponent_team,completions,attempts,passing_yards,passing_tds,"
    "interceptions,sacks,sack_yards,sack_fumbles,sack_fumbles_lost,passing_air_yards,"
    "passing_yards_after_catch,passing_first_downs,passing_epa,passing_2pt_conversions,pacr,dakota,"
    "carries,rushing_yards,rushing_tds,rushing_fumbles,rushing_fumbles_lost,rushing_first_downs,"
    "rushing_epa,rushing_2pt_conversions,receptions,targets,receiving_yards,receiving_tds,"
    "receiving_fumbles,receiving_fumbles_lost,receiving_air_yards,receiving_yards_after_catch,"
    "receiving_first_downs,receiving_epa,receiving_2pt_conversions,racr,target_share,air_yards_share,"
    "wopr,special_teams_tds,fantasy_points,fantasy_points_ppr";

using Fields = std::map<std::string, std::string>;

// Splits on every comma with no quoting and keeps empty names: a,b gives a and b, a trailing comma
// adds one empty column, and an empty header yields a single empty column.
inline std::vector<std::string> columnsOf(const std::string& header)
{
    std::vector<std::string> columns;
    // Running while start equals the size is what emits the empty column after a trailing comma;
    // once the last piece is taken, start passes the size and the loop stops.
    for (std::size_t start = 0; start <= header.size();) {
        // find returns npos when no comma is left, and the min turns that into the header's end,
        // so the last column runs to the end of the text.
        const std::size_t end = std::min(header.find(',', start), header.size());
        columns.push_back(header.substr(start, end - start));
        start = end + 1;
    }
    return columns;
}

// A weekly file of the header's layout: each row a 2024 regular-season week
// 1, counts 0 and the text, list and rate columns empty as in the real files.
inline std::string weeklyFile(const std::string& header, const std::vector<Fields>& rows)
{
    // A column is left empty when its name is longer than one of these suffixes and ends with it;
    // the strict length test means a column named just team, shorter than _team, is not blank and
    // gets 0, while opponent_team and recent_team are left empty.
    const auto blank = [](const std::string& column) {
        for (const std::string end : {"_list", "_url", "_pct", "_name", "_id", "_group", "_team", "_type"})
            if (column.size() > end.size() &&
                column.compare(column.size() - end.size(), end.size(), end) == 0)
                return true;
        return false;
    };
    std::string text = header + "\n";
    for (const Fields& row : rows) {
        // Defaults go in first and the row's fields overwrite them, so a row can move itself to
        // another week or season type; the header alone decides whether these columns are written.
        Fields full = {{"season", "2024"}, {"week", "1"}, {"season_type", "REG"}};
        for (const auto& [column, value] : row)
            full[column] = value;
        std::string line;
        // Columns are written in header order, not map order, so values line up with the header
        // whatever order the row's fields came in.
        for (const std::string& column : columnsOf(header)) {
            const auto found = full.find(column);
            // A field from the row wins, otherwise the suffix test picks empty, otherwise 0: an
            // unset fg_long gives 0, while fg_pct and player_display_name give empty.
            line += (line.empty() ? "" : ",") + (found != full.end() ? found->second
                                                 : blank(column)     ? ""
                                                                     : "0");
        }
        // Every row, like the header, ends with a newline, so the text ends with one and a file
        // with no rows is the header line alone.
        text += line + "\n";
    }
    return text;
}

} // namespace nflweekly
