#pragma once

// The lengths of a season's touchdowns and field goals, from the public
// play-by-play file of the season. The weekly statistics files count the
// scores; this file tells how long each one was, so the weekly import can
// store every score at its real distance.
//
// Columns are found by name: game_id, week, season_type, play_type,
// yards_gained, pass_touchdown, rush_touchdown, return_touchdown,
// td_player_id, passer_player_id, receiver_player_id, rusher_player_id,
// kicker_player_id, kick_distance and field_goal_result are needed; season
// (else the year in front of game_id), td_team, return_yards and the
// columns that tell a fumble return (below) are read when the file has them. Only the open season's regular-season plays count.
//
// A play gives:
// - a passing touchdown: its yards gained, to the passer (passing) and to
//   the scorer (receiving; the receiver when the play names no scorer);
// - a rushing touchdown: its yards gained, to the scorer (the rusher when
//   none is named);
// - a return touchdown: its return yards, to the scorer (his special-teams
//   touchdowns) and to the scoring team: its special teams for a punt or a
//   kickoff, its defense otherwise. Without return_yards a return is not
//   measured; without td_team no team gets it;
// - a touchdown on a recovered fumble by the team that did not have the ball
//   (a scoop and score), or by the coverage team on a kick: its recovery's
//   yards (fumble_recovery_1_yards, else return_yards), to the scoring
//   team's defense or special teams as a fumble-return touchdown, which the
//   weekly files count apart from def_tds and special_teams_tds (so it is
//   not also filed as a return). Told by touchdown, td_team, posteam,
//   special and fumble_recovery_1_team; a file without them files such a
//   play as before, as a return when it is flagged one;
// - a field goal made: its kick distance, to the kicker.
// A distance is held to 1-127 yards: the statistics store a score of 0
// yards as no score at all, and a distance in a signed byte.
//
// The file of a season is large (some 50,000 plays of some 370 columns):
// it is read a play at a time and only the scores are kept.

#include <string>
#include <unordered_map>
#include <vector>

class Pro;

class PlayDistances {
public:
    enum Kind {
        kPassing,
        kRushing,
        kReceiving,
        kReturn,
        kFieldGoal,
        kDefense,
        kSpecialTeams,
        kDefenseFumble,
        kSpecialTeamsFumble,
    };

    // The distances of `who`'s scores of a kind in a week (index from 0), in
    // the order of the plays; null when there are none. `who` is the
    // player's public id, or for kDefense and kSpecialTeams the NFL team's
    // index in the season (Pro::seasonTeamIndex).
    const std::vector<int>* find(int week, Kind kind, const std::string& who) const;
    const std::vector<int>* findTeam(int week, Kind kind, int team) const;

    void add(int week, Kind kind, const std::string& who, int distance);

    // The fumble-return kinds hold every such touchdown of the team's week,
    // 0 for one whose length the file does not give.
    // Whether the file tells a fumble-return touchdown from the others: when
    // it does, a team week without one in the plays had none.
    bool tellsFumbleReturns = false;

    // The plays of the season read, and the scores found among them.
    int plays = 0;
    int touchdowns = 0;
    int fieldGoals = 0;

private:
    static std::string key(int week, Kind kind, const std::string& who);
    std::unordered_map<std::string, std::vector<int>> m_distances;
};

struct PlaysReadResult {
    // false: the file cannot be used (the messages say why).
    bool read = false;
    std::vector<std::string> messages;
};

// Reads the plays of the open season (Pro's year) into `distances`.
PlaysReadResult readPlays(const std::string& path, const Pro& pro, PlayDistances& distances);

// Whether the file's header is a play-by-play file's (it names play_type and
// game_id), so that a list of files can hold the plays beside the weekly
// statistics.
bool looksLikePlays(const std::string& path);

// Files chosen together for a statistics import: the weekly files and the
// season's play-by-play file among them (told apart by looksLikePlays).
// `refusal` says why the choice cannot be imported (two files of plays, or
// plays without a weekly file to measure); empty when it can.
struct ChosenStatsFiles {
    std::vector<std::string> weekly;
    std::string plays; // empty: none chosen
    std::string refusal;
};
ChosenStatsFiles sortChosenFiles(const std::vector<std::string>& paths);

// "PATH: N plays of the YEAR season, T touchdowns and F field goals measured".
std::string playsSummary(const std::string& path, int year, const PlayDistances& distances);
