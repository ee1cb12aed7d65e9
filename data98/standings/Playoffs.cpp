/*
 * Turns a place order into a seeded playoff field and plays the bracket on paper. seedField builds
 * the list of ids by seed, and firstRound pairs the seeds below the byes. play then sums each
 * game's points over its round's weeks through a caller-supplied function, picks the winners, and
 * feeds the resting seeds plus the winners into nextRound until the weeks run out or the final is
 * decided. consolationFormat derives a second format for the franchises left out, and
 * scheduleEntries turns any round back into pairs of franchise ids.
 */
#include "standings/Playoffs.h"

#include <algorithm>

namespace playoffs {

std::vector<int> seedField(const std::vector<Entrant>& placeOrder, int teams, bool divisionWinnersFirst)
{
    std::vector<int> field;
    std::vector<bool> seeded(placeOrder.size(), false);
    if (divisionWinnersFirst) {
        std::vector<int> divisionsDone;
        // Example: places A (division 0), B (0), C (1), D (1) with three teams give A and C the
        // top seeds here, and the loop below adds B as seed 3.
        for (std::size_t i = 0; i < placeOrder.size() && int(field.size()) < teams; ++i) {
            const int division = placeOrder[i].division;
            if (division < 0 || std::find(divisionsDone.begin(), divisionsDone.end(), division) != divisionsDone.end())
                continue;
            divisionsDone.push_back(division);
            field.push_back(placeOrder[i].id);
            seeded[i] = true;
        }
    }
    // The seeded flags keep division winners from being added twice; the field stops at `teams` or
    // when the place order runs out, so it can be shorter than `teams`.
    for (std::size_t i = 0; i < placeOrder.size() && int(field.size()) < teams; ++i)
        if (!seeded[i])
            field.push_back(placeOrder[i].id);
    return field;
}

Round firstRound(int teams, int byes)
{
    Round round;
    for (int seed = 1; seed <= byes && seed <= teams; ++seed)
        round.resting.push_back(seed);
    // Example: six teams with two byes rest seeds 1 and 2, and pair 3 against 6 and 4 against 5.
    for (int high = byes + 1, low = teams; high < low; ++high, --low)
        round.games.push_back({high, low});
    return round;
}

Round nextRound(std::vector<int> seedsIn)
{
    // Sorting puts the resting seeds and the winners back in seed order, whatever order they were
    // gathered in; {1, 2, 5, 3} gives 1 against 5 and 2 against 3.
    std::sort(seedsIn.begin(), seedsIn.end());
    Round round;
    for (std::size_t high = 0, low = seedsIn.size(); high + 1 < low; ++high, --low)
        round.games.push_back({seedsIn[high], seedsIn[low - 1]});
    return round;
}

int winner(const Pairing& game, std::int64_t highPoints, std::int64_t lowPoints)
{
    return lowPoints > highPoints ? game.low : game.high;
}

int roundFirstWeek(const StandingsSettings::Playoffs& format, int round)
{
    // Example: a first week of 14 and two weeks a round put round 1 at weeks 16-17.
    return format.firstWeek + round * format.roundWeeks;
}

StandingsSettings::Playoffs consolationFormat(const StandingsSettings::Playoffs& format, int franchises)
{
    const int rounds = standingssettings::playoffRounds(format);
    const int left = franchises - format.teams;
    if (!format.consolation || rounds == 0 || left < 2)
        return {};
    // The cap is two to the rounds, with the shift limited to 16; full becomes the next power of
    // two, at least 2. Example: 12 franchises, 6 playoff teams and 3 rounds leave 6, under the cap
    // of 8, so 6 teams with 2 byes.
    const int teams = std::min(left, 1 << std::min(rounds, 16));
    int full = 2;
    while (full < teams)
        full *= 2;
    // Copying keeps the first week and the round length, so the consolation rounds fall on the
    // playoffs' weeks.
    StandingsSettings::Playoffs consolation = format;
    consolation.teams = teams;
    consolation.byes = full - teams;
    consolation.divisionWinnersFirst = false;
    consolation.consolation = false;
    return consolation;
}

std::vector<std::pair<int, int>> scheduleEntries(const Round& round, const std::vector<int>& field, int bye)
{
    const auto id = [&](int seed) {
        // A seed outside the field maps to id 0.
        return seed >= 1 && std::size_t(seed) <= field.size() ? field[std::size_t(seed - 1)] : 0;
    };
    std::vector<std::pair<int, int>> entries;
    for (const Pairing& game : round.games)
        entries.emplace_back(id(game.high), id(game.low));
    for (int seed : round.resting)
        entries.emplace_back(id(seed), bye);
    return entries;
}

Bracket play(const StandingsSettings::Playoffs& format, const std::function<std::int64_t(int seed, int week)>& points,
             int lastPlayedWeek)
{
    Bracket bracket;
    if (format.teams < 2)
        return bracket;
    const int rounds = standingssettings::playoffRounds(format);
    Round round = firstRound(format.teams, format.byes);
    for (int r = 0; r < rounds; ++r) {
        bracket.rounds.push_back(round);
        const int first = roundFirstWeek(format, r);
        const int last = first + format.roundWeeks - 1;
        // A round whose last week has no results stays in rounds but gets no winners or points,
        // which is how a round in progress shows.
        if (last > lastPlayedWeek)
            break;
        std::vector<int> won;
        auto& scored = bracket.points.emplace_back();
        for (const Pairing& game : round.games) {
            std::int64_t high = 0;
            std::int64_t low = 0;
            for (int week = first; week <= last; ++week) {
                high += points(game.high, week);
                low += points(game.low, week);
            }
            won.push_back(winner(game, high, low));
            scored.emplace_back(high, low);
        }
        bracket.winners.push_back(won);
        if (r + 1 == rounds) {
            // The final's winner is the champion; it stays 0 when the last round has no games.
            bracket.champion = won.empty() ? 0 : won.front();
            break;
        }
        // Resting seeds join the winners here; nextRound re-sorts them into seed order.
        std::vector<int> seedsIn = round.resting;
        seedsIn.insert(seedsIn.end(), won.begin(), won.end());
        round = nextRound(seedsIn);
    }
    return bracket;
}

} // namespace playoffs
