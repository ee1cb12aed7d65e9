/*
 * Builds the season's championship and consolation brackets from the stored settings, the league
 * table at the end of the regular season and the franchises' week scores, and writes their rounds
 * into the fantasy schedule. seasonBracket is the first step of both writers: it seeds each side
 * through fillSide, which looks the franchises up and plays the bracket with a points function
 * over the season's stats. roundBlock lays both sides' games of one round into a single week
 * block, and writeWeeks saves a set of weeks in one go. weekHolds compares a stored week with what
 * the bracket expects; seedSchedule writes round one, and advanceSchedule finds the first round
 * the schedule lacks.
 */
#include "standings/SeasonPlayoffs.h"

#include "league/FieldKind.h"
#include "league/Pro.h"
#include "league/Team.h"
#include "league/TeamQuery.h"
#include "records/SeasonState.h"
#include "records/Singleton.h"
#include "scoring/Schedule.h"
#include "standings/SeasonStandings.h"

#include <algorithm>
#include <cstring>

namespace playoffs {

namespace {

// Seeds `side` from the franchises in place order starting at `first`, and
// plays it as far as the weeks go.
void fillSide(Singleton& registry, const std::vector<Entrant>& places, std::size_t first, bool divisionWinnersFirst,
              BracketSide& side)
{
    // `first` is clamped to the list's size, so a start past the end gives an empty field rather
    // than an iterator beyond the end.
    const std::vector<Entrant> rest(places.begin() + std::ptrdiff_t(std::min(first, places.size())), places.end());
    side.field = seedField(rest, side.format.teams, divisionWinnersFirst);
    TeamQuery& teams = registry.teamQuery();
    std::vector<const Team*> bySeed;
    for (int id : side.field) {
        // An id with no team found leaves a null entry and an empty name; that seed then scores 0
        // every week.
        const Team* team = teams.findFirstByNumber(2000, id);
        bySeed.push_back(team);
        side.names.push_back(team ? team->name() : std::string());
    }
    const SeasonState& state = registry.seasonState();
    // The bracket counts weeks from 1 while the season state and weekScore take week indices,
    // hence week - 1; a week without stats scores 0.
    const auto points = [&](int seed, int week) -> std::int64_t {
        const Team* team = bySeed[std::size_t(seed - 1)];
        return team && state.weekHasStats(week - 1) ? standings::weekScore(*team, week - 1) : 0;
    };
    side.bracket = play(side.format, points, state.weekCount());
}

int lastPlayoffWeek(const StandingsSettings::Playoffs& format)
{
    // The week before the first week of the round after the last one. Example: first week 15, one
    // week a round and 3 rounds give 18 - 1 = 17.
    return roundFirstWeek(format, standingssettings::playoffRounds(format)) - 1;
}

// The week block round `round` of both brackets gives each of its weeks,
// normalized as the schedule stores weeks.
ScheduleFantWeek roundBlock(const Schedule& schedule, const SeasonBracket& season, int round)
{
    ScheduleFantWeek block;
    // Slots left unused stay zeroed, so a round with fewer games leaves the rest of the block
    // empty.
    std::memset(block.bytes, 0, sizeof block.bytes);
    // One slot counter runs across both sides, so the consolation games follow the championship
    // games in the same block.
    int slot = 0;
    for (const BracketSide* side : {&season.championship, &season.consolation}) {
        // A side that plays no bracket, or has not reached this round, adds nothing.
        if (!side->plays() || std::size_t(round) >= side->bracket.rounds.size())
            continue;
        for (const auto& [home, away] :
             scheduleEntries(side->bracket.rounds[std::size_t(round)], side->field, Schedule::kBye)) {
            block.setHome(slot, home);
            block.setAway(slot, away);
            ++slot;
        }
    }
    // Normalizing here makes the block comparable byte for byte with what the schedule stores,
    // which weekHolds relies on.
    schedule.normalizeWeek(block);
    return block;
}

// Week blocks by week (from 1) written together in one save; the schedule's
// record area is read back when the save fails, so it never keeps what the
// file does not.
int writeWeeks(Schedule& schedule, const std::vector<std::pair<int, ScheduleFantWeek>>& weeks, std::string& message)
{
    // Reading the file first means the save carries the file's other weeks plus only these blocks.
    if (schedule.loadFantasySchedule() != 0) {
        message = "The schedule cannot be read from " + schedule.fileName() + "; nothing was written.";
        return 1;
    }
    for (const auto& [week, block] : weeks)
        schedule.setFantasyWeek(week - 1, block);
    if (schedule.save() != 0) {
        message = schedule.writeFailure();
        // Reloading drops the blocks just set, so the record area matches the file again.
        schedule.loadFantasySchedule();
        return 1;
    }
    return 0;
}

bool weekHolds(const Schedule& schedule, int week, const ScheduleFantWeek& expected)
{
    ScheduleFantWeek stored;
    // A week that cannot be read counts as not holding the round.
    return schedule.storedFantasyWeek(week - 1, stored) == 0 &&
           std::memcmp(stored.bytes, expected.bytes, sizeof stored.bytes) == 0;
}

} // namespace

std::string roundWeeksText(const StandingsSettings::Playoffs& format, int round)
{
    const int first = roundFirstWeek(format, round);
    // Example: a first week of 15 with two weeks a round gives "weeks 15-16" for round 0.
    return format.roundWeeks == 1 ? "week " + std::to_string(first)
                                  : "weeks " + std::to_string(first) + "-" +
                                        std::to_string(first + format.roundWeeks - 1);
}

int seasonBracket(Singleton& registry, SeasonBracket& out, std::string& message)
{
    // Reset first so that a refusal leaves nothing of an earlier bracket in `out`.
    out = SeasonBracket{};
    if (standingssettings::load(registry.pro().year(), out.settings, message) != 0)
        return 1;
    const StandingsSettings::Playoffs& format = out.settings.playoffs;
    if (format.teams == 0) {
        message = "The league plays no playoffs this season; gridmark-cli playoffs set gives them a format.";
        return 1;
    }
    const SeasonState& state = registry.seasonState();
    // firstWeek counts from 1, so the week before it has index firstWeek - 2; a first playoff week
    // of 15 makes index 13, week 14, the last regular week.
    const int lastRegular = format.firstWeek - 2; // week index
    if (lastRegular < 0 || state.weekHasStats(lastRegular) == 0) {
        message = "The playoffs are seeded when the regular season is over: its last week, week " +
                  std::to_string(format.firstWeek - 1) + ", has not been played yet.";
        return 1;
    }

    SeasonTable table;
    // The table stops at the last regular week, so playoff weeks never change the seeds.
    standings::seasonTable(registry, lastRegular, table, message);
    std::vector<Entrant> places;
    for (const standings::Row& row : table.rows) {
        const standings::Franchise& f = table.input.franchises[std::size_t(row.franchise)];
        places.push_back({f.id, f.division});
    }
    // Every playoff seed needs a franchise of the table; with fewer, seeds would have no ids.
    if (int(places.size()) < format.teams) {
        message = "The playoffs need " + std::to_string(format.teams) + " franchises; the league has " +
                  std::to_string(places.size()) + ".";
        return 1;
    }
    out.championship.format = format;
    fillSide(registry, places, 0, format.divisionWinnersFirst, out.championship);
    out.consolation.format = consolationFormat(format, int(places.size()));
    if (out.consolation.plays()) {
        // The consolation field is whoever the playoffs left out, in place
        // order.
        std::vector<Entrant> left;
        for (const Entrant& e : places)
            if (std::find(out.championship.field.begin(), out.championship.field.end(), e.id) ==
                out.championship.field.end())
                left.push_back(e);
        // Division winners are not put first in the consolation field.
        fillSide(registry, left, 0, false, out.consolation);
    }
    message.clear();
    return 0;
}

int seedSchedule(Singleton& registry, SeasonBracket& out, std::string& message)
{
    if (seasonBracket(registry, out, message) != 0)
        return 1;
    Schedule& schedule = registry.schedule();
    const StandingsSettings::Playoffs& format = out.settings.playoffs;
    std::vector<std::pair<int, ScheduleFantWeek>> weeks;
    // Round 0 is the only round known at seeding; its block fills each of that round's weeks.
    const ScheduleFantWeek first = roundBlock(schedule, out, 0);
    ScheduleFantWeek empty;
    // A zeroed block clears whatever the later playoff weeks held, until advance writes them.
    std::memset(empty.bytes, 0, sizeof empty.bytes);
    for (int week = format.firstWeek; week <= lastPlayoffWeek(format); ++week)
        weeks.emplace_back(week, week < roundFirstWeek(format, 1) ? first : empty);
    // All playoff weeks go into one save, so either all of them reach the file or, on failure,
    // none of them stay in memory.
    return writeWeeks(schedule, weeks, message);
}

int advanceSchedule(Singleton& registry, SeasonBracket& out, int& written, std::string& message)
{
    written = 0;
    if (seasonBracket(registry, out, message) != 0)
        return 1;
    Schedule& schedule = registry.schedule();
    const StandingsSettings::Playoffs& format = out.settings.playoffs;
    const Bracket& bracket = out.championship.bracket;
    const int rounds = int(bracket.rounds.size());
    // over counts the rounds with winners; the bracket's round at index over, when there is one,
    // is the round still in play.
    const int over = int(bracket.winners.size());
    // The first round not in the schedule as the bracket has it is the one to
    // write, when it is not the first: the rounds before it are in the
    // schedule and over. Its weeks may have been played already (figures
    // merged before the round was written); the bracket counts them all the
    // same.
    for (int round = 0; round <= over && round < rounds; ++round) {
        // Every week of the round must match the expected block; a single mismatching week means
        // the round is not in the schedule as the bracket has it.
        const ScheduleFantWeek expected = roundBlock(schedule, out, round);
        std::vector<std::pair<int, ScheduleFantWeek>> weeks;
        bool holds = true;
        for (int week = roundFirstWeek(format, round); week < roundFirstWeek(format, round + 1); ++week) {
            holds = holds && weekHolds(schedule, week, expected);
            weeks.emplace_back(week, expected);
        }
        if (holds)
            continue;
        // A later round missing is the normal next step and gets written; a mismatch in round 0
        // needs seeding again, which advance does not do.
        if (round > 0) {
            written = round;
            return writeWeeks(schedule, weeks, message);
        }
        message = "The schedule's " + roundWeeksText(format, round) + " do" + (format.roundWeeks == 1 ? "es" : "") +
                  " not hold round " + std::to_string(round + 1) +
                  " of the playoffs as seeded from the league table (not seeded yet, edited since, or the regular "
                  "season's figures changed the seeds): gridmark-cli playoffs seed writes the first round again.";
        return 1;
    }
    // Every round the bracket knows matches the schedule, so either the final is decided or the
    // round at index over still awaits results.
    if (bracket.champion > 0) {
        message = "The playoffs are over: " + out.championship.name(bracket.champion) + " won the championship.";
        return 1;
    }
    message = "Round " + std::to_string(over + 1) + " of the playoffs (" + roundWeeksText(format, over) +
              ") has not been played yet; " +
              (over + 1 < rounds ? "advance writes round " + std::to_string(over + 2) + " once it has."
                                 : "it is the final.");
    return 1;
}

} // namespace playoffs
