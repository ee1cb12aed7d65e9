#pragma once

// A playoff bracket on paper: the field seeded from the league table, the
// first round with its byes, each later round re-seeded (the best seed left
// meets the worst), winners by points over the round's weeks with a tied
// game going to the higher seed, and the champion. Plain data in and out;
// writing the games into the fantasy schedule is the caller's.

#include "standings/StandingsSettings.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace playoffs {

// The field: seed k (from 1) is the franchise id at k - 1. From the league
// table's franchises in place order (id and division each); with division
// winners first, the best-placed franchise of each division takes the top
// seeds in place order, then the rest follow in place order. A franchise in
// no division (negative) wins none.
struct Entrant {
    int id = 0;
    int division = -1;
};
std::vector<int> seedField(const std::vector<Entrant>& placeOrder, int teams, bool divisionWinnersFirst);

// One game by seed numbers, the higher seed (smaller number) first.
struct Pairing {
    int high = 0;
    int low = 0;
    bool operator==(const Pairing&) const = default;
};

struct Round {
    std::vector<Pairing> games;
    // Seeds that wait for the next round.
    std::vector<int> resting;
    bool operator==(const Round&) const = default;
};

// The first round: the top `byes` seeds rest, the others meet best against
// worst (byes + 1 against the last seed, and so on).
Round firstRound(int teams, int byes);
// A later round from the seeds still in, re-seeded: best against worst.
Round nextRound(std::vector<int> seedsIn);

// The seed that goes on: the one with more points over the round's weeks; a
// tie goes to the higher seed.
int winner(const Pairing& game, std::int64_t highPoints, std::int64_t lowPoints);

// The first week (from 1) of round `round` (from 0).
int roundFirstWeek(const StandingsSettings::Playoffs& format, int round);

// The consolation bracket of a league of `franchises` whose playoffs have
// `format`: the franchises left out, best place first, as many as a bracket
// of the playoffs' rounds holds (two to the rounds), with byes for the top
// seeds where they are short of a power of two. It plays from the first
// playoff week in rounds as long as the playoffs'. No teams (0) when the
// format asks for none, or fewer than two franchises are left out.
StandingsSettings::Playoffs consolationFormat(const StandingsSettings::Playoffs& format, int franchises);

// A round as schedule entries: each game as (high seed's id, low seed's id),
// the high seed at home, then each resting seed as (its id, `bye`). `field`
// holds the ids by seed (seed k at k - 1).
std::vector<std::pair<int, int>> scheduleEntries(const Round& round, const std::vector<int>& field, int bye);

// The bracket as far as the played weeks go: every round whose weeks were
// all played, with its winners, and the next round once known. `points`
// answers a seed's points in a week (from 1); `lastPlayedWeek` is the last
// week (from 1) with results.
struct Bracket {
    std::vector<Round> rounds;
    // winners[r]: the seeds that won round r's games, in game order; empty
    // while the round is not over.
    std::vector<std::vector<int>> winners;
    // points[r][g]: the high and the low seed's points in game g of round r,
    // for the rounds that are over.
    std::vector<std::vector<std::pair<std::int64_t, std::int64_t>>> points;
    // The champion's seed, 0 until the final is over.
    int champion = 0;
};
Bracket play(const StandingsSettings::Playoffs& format, const std::function<std::int64_t(int seed, int week)>& points,
             int lastPlayedWeek);

} // namespace playoffs
