#pragma once

// How a season's standings are settled and its playoffs played, kept beside
// the season's other files in "STAND_%d.DB", one 32-byte record:
//
//    0  the tie-breaker chain: up to 5 step codes (1 head-to-head, 2 points
//       for, 3 division record, 4 points against, 5 recent week) in order,
//       a 0 ends it early; the franchise created first always settles last
//    6  points against: 0 fewer is better, 1 more is better
//    7  median game: 0 off, 1 on
//    8  playoff teams (0: the league plays no playoffs)
//    9  playoff byes
//   10  division winners seeded first: 0 no, 1 yes
//   11  first playoff week, 1-based (0 with no playoffs)
//   12  weeks per playoff round: 1 or 2
//   13  consolation bracket for the rest: 0 no, 1 yes
//   14  reserved, zero
//
// A season without the file has the defaults: the five steps in that
// order, fewer points against, no median game, no playoffs. A value no
// version writes reads as its default. The file is replaced whole (hidden
// name, sync, rename).

#include "standings/LeagueTable.h"

#include <string>
#include <vector>

struct StandingsSettingsRecord {
    static constexpr int kSize = 32;
    static constexpr int kChain = 0, kChainSize = 6;
    static constexpr int kMorePointsAgainst = 6;
    static constexpr int kMedian = 7;
    static constexpr int kPlayoffTeams = 8;
    static constexpr int kPlayoffByes = 9;
    static constexpr int kDivisionWinnersFirst = 10;
    static constexpr int kFirstPlayoffWeek = 11;
    static constexpr int kRoundWeeks = 12;
    static constexpr int kConsolation = 13;
};

struct StandingsSettings {
    // A step's stored code is its number in standings::Step plus 1.
    static constexpr int kStepCount = 5;

    std::vector<standings::Step> chain = standings::defaultChain();
    bool morePointsAgainst = false;
    bool median = false;

    struct Playoffs {
        int teams = 0; // 0: no playoffs
        int byes = 0;
        bool divisionWinnersFirst = false;
        int firstWeek = 0; // 1-based
        int roundWeeks = 1;
        bool consolation = false;
        bool operator==(const Playoffs&) const = default;
    };
    Playoffs playoffs;

    bool operator==(const StandingsSettings&) const = default;

    // What the league table ranks by.
    standings::Settings table() const { return {chain, !morePointsAgainst, median}; }
};

namespace standingssettings {

constexpr const char* kPattern = "STAND_%d.DB";

// The season's settings; the defaults for a season without the file. 1 with
// a message for the user when the file is there but cannot be read (the
// defaults are then given).
int load(int year, StandingsSettings& settings, std::string& failure);

// Why the chain cannot be kept: a step twice, or the creation order, which
// always settles last by itself; empty when it can.
std::string chainProblem(const std::vector<standings::Step>& chain);

// Why the playoff format cannot work for a league of `franchises` in a
// season of `seasonWeeks` weeks; empty when it can. Teams 0 (no playoffs)
// always can.
std::string playoffProblem(const StandingsSettings::Playoffs& playoffs, int franchises, int seasonWeeks);
// The rounds of a format that can work: the first, then halving to the final.
int playoffRounds(const StandingsSettings::Playoffs& playoffs);

// Why settings cannot be stored for a league of `franchises` in a season of
// `seasonWeeks` weeks, as said to the user ("... Nothing was changed.");
// empty when they can.
std::string refusal(const StandingsSettings& settings, int franchises, int seasonWeeks);

// Writes the whole record. 1 with a message for the user when the chain is
// refused (nothing is written) or the file cannot be written. The playoff
// format is checked by the caller, who knows the league.
int save(int year, const StandingsSettings& settings, std::string& failure);

} // namespace standingssettings
