/*
 * Reads, checks and writes a season's standings settings record. load passes each record of the
 * settings file to readRecord, which keeps the first record and falls back to the defaults for a
 * chain or playoff format it refuses. save writes one record after checking the chain only.
 * chainProblem and playoffProblem give the reason a setting cannot stand, in words for the user,
 * and refusal joins them for callers that know the league's size and length.
 */
#include "standings/StandingsSettings.h"

#include "records/RecordFiles.h"
#include "records/SeasonFiles.h"

#include <algorithm>
#include <cstdint>

namespace standingssettings {

namespace {

using R = StandingsSettingsRecord;

using standings::Step;

int codeOf(Step step)
{
    // Stored codes start at 1 because a 0 byte ends the chain in the record.
    return int(step) + 1;
}

bool isPowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

// Counts whole halvings until 1 is left: 8 gives 3, and 6 gives 2, the floor of the logarithm.
int log2Of(int n)
{
    int rounds = 0;
    while (n > 1) {
        n /= 2;
        ++rounds;
    }
    return rounds;
}

void readRecord(const unsigned char* area, StandingsSettings& s)
{
    std::vector<Step> chain;
    bool known = true;
    for (int i = 0; i < R::kChainSize && area[R::kChain + i] != 0; ++i) {
        const int code = area[R::kChain + i];
        // A code outside 1 to kStepCount, or a chain that chainProblem refuses, keeps the default
        // chain; the bad code is still pushed but never kept.
        known = known && code >= 1 && code <= StandingsSettings::kStepCount;
        chain.push_back(Step(code - 1));
    }
    if (known && chainProblem(chain).empty())
        s.chain = chain;
    s.morePointsAgainst = area[R::kMorePointsAgainst] == 1;
    s.median = area[R::kMedian] == 1;
    // The format is judged with franchises equal to its own team count and 255 weeks, so the
    // bracket's shape decides: 6 teams with no byes falls back to no playoffs.
    StandingsSettings::Playoffs p;
    p.teams = area[R::kPlayoffTeams];
    p.byes = area[R::kPlayoffByes];
    p.divisionWinnersFirst = area[R::kDivisionWinnersFirst] == 1;
    p.firstWeek = area[R::kFirstPlayoffWeek];
    // Any stored value but 2 reads as one week per round.
    p.roundWeeks = area[R::kRoundWeeks] == 2 ? 2 : 1;
    p.consolation = area[R::kConsolation] == 1;
    // A format no version writes is no playoffs rather than a bracket that
    // cannot be played.
    if (p.teams == 0 || playoffProblem(p, p.teams, 255).empty())
        s.playoffs = p.teams == 0 ? StandingsSettings::Playoffs{} : p;
}

} // namespace

std::string chainProblem(const std::vector<Step>& chain)
{
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (chain[i] == Step::CreatedFirst)
            return "The tie-breaker " + std::string(standings::stepCode(chain[i])) +
                   " always settles last by itself; it is not part of the chain.";
        // Searches only the steps before i, so of two equal steps the second is the one reported.
        if (std::find(chain.begin(), chain.begin() + std::ptrdiff_t(i), chain[i]) != chain.begin() + std::ptrdiff_t(i))
            return "The tie-breaker " + std::string(standings::stepCode(chain[i])) + " is given twice.";
    }
    return {};
}

std::string playoffProblem(const StandingsSettings::Playoffs& p, int franchises, int seasonWeeks)
{
    if (p.teams == 0)
        return {};
    const std::string teams = std::to_string(p.teams);
    if (p.teams < 2)
        return "A playoff needs at least 2 teams.";
    if (p.teams > franchises)
        return "The playoffs cannot have " + teams + " teams: the league has " + std::to_string(franchises) +
               " franchises.";
    if (p.byes < 0 || p.byes >= p.teams)
        return "The playoffs cannot give " + std::to_string(p.byes) + " byes to " + teams + " teams.";
    const int playing = p.teams - p.byes;
    if (playing % 2 != 0)
        return teams + " playoff teams with " + std::to_string(p.byes) + " byes leave " + std::to_string(playing) +
               " teams to pair in the first round, an odd number.";
    // Teams left after the first round are the byes plus the winners. 6 teams with 2 byes leave 2
    // + 2 = 4, which halves to a final; 6 with none leave 3, which does not.
    const int second = p.byes + playing / 2;
    if (!isPowerOfTwo(second))
        return teams + " playoff teams with " + std::to_string(p.byes) + " byes leave " + std::to_string(second) +
               " teams after the first round, which cannot be halved to a final: an odd round.";
    if (p.roundWeeks != 1 && p.roundWeeks != 2)
        return "A playoff round lasts 1 or 2 weeks.";
    if (p.firstWeek < 2)
        return "The playoffs begin after at least one regular week: the first playoff week is 2 or later.";
    // The 1-based week of the final: 6 teams with 2 byes play 1 + 2 = 3 rounds, so 1-week rounds
    // from week 15 end in week 17.
    const int lastWeek = p.firstWeek + playoffRounds(p) * p.roundWeeks - 1;
    if (lastWeek > seasonWeeks)
        return "Playoffs from week " + std::to_string(p.firstWeek) + " would end in week " +
               std::to_string(lastWeek) + ", past the season's last week (" + std::to_string(seasonWeeks) + ").";
    return {};
}

int playoffRounds(const StandingsSettings::Playoffs& p)
{
    if (p.teams < 2)
        return 0;
    return 1 + log2Of(p.byes + (p.teams - p.byes) / 2);
}

std::string refusal(const StandingsSettings& settings, int franchises, int seasonWeeks)
{
    // Chain problems are reported before playoff ones, and just one reason is given.
    std::string problem = chainProblem(settings.chain);
    if (problem.empty())
        problem = playoffProblem(settings.playoffs, franchises, seasonWeeks);
    return problem.empty() ? problem : problem + " Nothing was changed.";
}

int load(int year, StandingsSettings& settings, std::string& failure)
{
    // Defaults come first, so a failed read, or a file with no record, leaves the defaults in
    // settings.
    settings = StandingsSettings{};
    const std::string name = seasonFileName(kPattern, year);
    StandingsSettings read;
    bool found = false;
    const int status = readRecordFile(
        name, R::kSize,
        [&](const unsigned char* area) {
            // Only the first record counts; any later ones are passed over.
            if (!found)
                readRecord(area, read);
            found = true;
        },
        failure);
    if (status != 0) {
        failure = "The season's standings settings cannot be read from " + name + " (" + failure + ").";
        return status;
    }
    if (found)
        settings = read;
    return 0;
}

int save(int year, const StandingsSettings& settings, std::string& failure)
{
    // A refused chain returns before the file is touched.
    if (const std::string problem = chainProblem(settings.chain); !problem.empty()) {
        failure = problem + " Nothing was changed.";
        return 1;
    }
    const std::string name = seasonFileName(kPattern, year);
    const StandingsSettings::Playoffs& p = settings.playoffs;
    if (replaceRecordFile(
            name, year, R::kSize, 1,
            [&](int, unsigned char* area) {
                for (std::size_t i = 0; i < settings.chain.size(); ++i)
                    area[R::kChain + i] = std::uint8_t(codeOf(settings.chain[i]));
                area[R::kMorePointsAgainst] = settings.morePointsAgainst ? 1 : 0;
                area[R::kMedian] = settings.median ? 1 : 0;
                // Values are clamped into a byte rather than wrapped, and roundWeeks is stored as
                // 2 or 1, the two values readRecord accepts.
                area[R::kPlayoffTeams] = std::uint8_t(std::clamp(p.teams, 0, 255));
                area[R::kPlayoffByes] = std::uint8_t(std::clamp(p.byes, 0, 255));
                area[R::kDivisionWinnersFirst] = p.divisionWinnersFirst ? 1 : 0;
                area[R::kFirstPlayoffWeek] = std::uint8_t(std::clamp(p.firstWeek, 0, 255));
                area[R::kRoundWeeks] = std::uint8_t(p.roundWeeks == 2 ? 2 : 1);
                area[R::kConsolation] = p.consolation ? 1 : 0;
            },
            failure) != 0) {
        failure = "The standings settings could not be written to " + name + " (" + failure + ").";
        return 1;
    }
    return 0;
}

} // namespace standingssettings
