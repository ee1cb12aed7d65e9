// The league table and how standings are settled: the table through a week
// or for the season, the tie-breaker chain, points against and the median
// game, and the playoff format. Settings are saved at once.

#include "CliSupport.h"

#include "league/FieldKind.h"
#include "league/MapFactory.h"
#include "league/Pro.h"
#include "records/Singleton.h"
#include "rules/RuleResult.h"
#include "standings/SeasonPlayoffs.h"
#include "standings/SeasonStandings.h"
#include "standings/StandingsSettings.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// Builds the one-line playoff summary that showSettings prints; for example, teams 6, byes 2,
// firstWeek 15 and roundWeeks 1 read "6 teams, 2 byes, from week 15, 1 week a round", and the two
// flags add their phrases after that.
std::string playoffText(const StandingsSettings::Playoffs& p)
{
    // Zero teams is the stored form of "no playoffs", so the other fields are not shown at all.
    if (p.teams == 0)
        return "none";
    std::string text = std::to_string(p.teams) + " teams, " + std::to_string(p.byes) + " byes, from week " +
                       std::to_string(p.firstWeek) + ", " + std::to_string(p.roundWeeks) +
                       (p.roundWeeks == 1 ? " week" : " weeks") + " a round";
    if (p.divisionWinnersFirst)
        text += ", division winners seeded first";
    if (p.consolation)
        text += ", consolation bracket";
    return text;
}

// Reads the season's standings settings, keyed by the year the open registry's pro reports; a
// nonzero status turns the failure text into the refuse exit code, and 0 means loaded, so callers
// can test the result directly.
int loadSettings(Singleton& registry, StandingsSettings& settings)
{
    std::string failure;
    if (standingssettings::load(registry.pro().year(), settings, failure) != 0)
        return refuse(failure);
    return 0;
}

// Writes the settings back under the same year that loadSettings reads, so a load, change and save
// round trip stays within one season.
int saveSettings(Singleton& registry, const StandingsSettings& settings)
{
    std::string failure;
    if (standingssettings::save(registry.pro().year(), settings, failure) != 0)
        return refuse(failure);
    return 0;
}

// Prints the league table through a week, one tab-separated row per franchise, in the column order
// the standings help text lists.
int showTable(const Options& options)
{
    std::optional<int> week;
    // Only a week option is accepted after the command word; no option leaves week empty, and the
    // session's report week is used instead.
    if (const int rc = parseWeekOnly(options.args, 1, "standings", week); rc != 0)
        return rc;
    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    Singleton& registry = session.registry();
    const int through = week ? *week : session.reportWeek();
    // The whole-season marker skips the week check, since it names no single week to validate
    // against the schedule.
    if (through != kWholeSeason)
        if (const RuleResult valid = checkSeasonWeek(registry.pro(), through); !valid.ok())
            return refuse(valid.message);
    SeasonTable table;
    std::string failure;
    // A failure here is printed but not returned: whatever rows the table holds are still printed
    // and the command exits 0.
    if (standings::seasonTable(registry, through, table, failure) != 0)
        printMessage(failure);
    for (const standings::Row& row : table.rows)
        printText(std::to_string(row.place) + "\t" + standings::franchiseName(table, row) + "\t" + row.record.text() +
                  "\t" + std::to_string(row.pointsFor) + "\t" + std::to_string(row.pointsAgainst) + "\t" +
                  row.allPlay.text() + "\t" + (table.settings.median ? row.median.text() : std::string("-")) +
                  "\t" + row.note);
    return 0;
}

// Shows the saved tie-breaker chain, points-against direction, median setting and playoff format;
// any argument after "settings" is a usage error.
int showSettings(const Options& options)
{
    if (options.args.size() > 2)
        return usage("standings settings: unexpected argument '" + options.args[2] + "'");
    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    StandingsSettings settings;
    if (const int refused = loadSettings(session.registry(), settings))
        return refused;
    // The copy gets CreatedFirst appended for display only, so the shown chain always ends with
    // the final tie-breaker the help text promises, while the stored chain is left as it is.
    std::vector<standings::Step> chain = settings.chain;
    chain.push_back(standings::Step::CreatedFirst);
    printText("Tie-breakers: " + standings::formatChain(chain));
    printText(std::string("Points against: ") + (settings.morePointsAgainst ? "more" : "fewer") + " is better");
    printText(std::string("Median game: ") + (settings.median ? "on" : "off"));
    printText("Playoffs: " + playoffText(settings.playoffs));
    return 0;
}

// Parses every option before the season is opened, so a usage error leaves the saved settings
// untouched; each optional records whether its option was given, and a repeated option keeps its
// last value.
int setStandings(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    std::optional<std::vector<standings::Step>> chain;
    std::optional<bool> more;
    std::optional<bool> median;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Every option takes the following argument as its value before its name is checked, so an
        // unknown option at the end is reported as needing a value.
        if (i + 1 >= args.size())
            return usage("standings set: " + a + " needs a value");
        const std::string& value = args[++i];
        if (a == "--tiebreakers") {
            std::vector<standings::Step> steps;
            std::string message;
            if (standings::parseChain(value, steps, message) != 0)
                return refuse(message);
            chain = steps;
        } else if (a == "--points-against") {
            if (value != "fewer" && value != "more")
                return usage("--points-against is fewer or more");
            more = value == "more";
        } else if (a == "--median") {
            if (value != "on" && value != "off")
                return usage("--median is on or off");
            median = value == "on";
        } else {
            return usage("standings set: unexpected argument '" + a + "'");
        }
    }
    // At least one change is required; an empty "standings set" would otherwise load and re-save
    // the settings unchanged.
    if (!chain && !more && !median)
        return usage("standings set: give --tiebreakers, --points-against or --median");
    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    StandingsSettings settings;
    if (const int refused = loadSettings(session.registry(), settings))
        return refused;
    // Only the options that were given overwrite the loaded settings, so for example "--median on"
    // alone keeps the saved chain and points-against direction.
    if (chain)
        settings.chain = *chain;
    if (more)
        settings.morePointsAgainst = *more;
    if (median)
        settings.median = *median;
    return saveSettings(session.registry(), settings);
}

// "set" and "settings" are subcommands; anything else, including no argument or a week option,
// falls through to the table.
int cmdStandings(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    if (args.size() > 1 && args[1] == "set")
        return setStandings(options);
    if (args.size() > 1 && args[1] == "settings")
        return showSettings(options);
    return showTable(options);
}

// Replaces the whole playoff format: the two flags take no value, the four numeric options each
// take a whole number, and any field not given keeps the default of a fresh Playoffs rather than
// the saved value.
int setPlayoffs(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    StandingsSettings::Playoffs format;
    bool teamsGiven = false;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--division-winners-first") {
            format.divisionWinnersFirst = true;
            continue;
        }
        if (a == "--consolation") {
            format.consolation = true;
            continue;
        }
        int* target = a == "--teams"         ? &format.teams
                      : a == "--byes"        ? &format.byes
                      : a == "--start-week"  ? &format.firstWeek
                      : a == "--round-weeks" ? &format.roundWeeks
                                             : nullptr;
        if (!target)
            return usage("playoffs set: unexpected argument '" + a + "'");
        if (i + 1 >= args.size() || !parseInt(args[i + 1], *target))
            return usage(a + " needs a whole number");
        // Whether --teams was seen is told by the pointer it wrote through, since a zero teams
        // value cannot be told apart from the default.
        teamsGiven = teamsGiven || target == &format.teams;
        ++i;
    }
    if (!teamsGiven)
        return usage("playoffs set needs --teams N (0 for no playoffs)");
    // Teams 0 resets the whole format to its defaults, dropping byes, weeks and flags given
    // alongside it, so "no playoffs" is always saved in one form.
    if (format.teams == 0)
        format = {};
    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    Singleton& registry = session.registry();
    const TeamList* teams = registry.cache().teams();
    // With no team list cached, the franchise count passed to the check is 0.
    const int franchises = teams ? int(teams->size()) : 0;
    StandingsSettings settings;
    if (const int refused = loadSettings(registry, settings))
        return refused;
    settings.playoffs = format;
    // The candidate settings are checked against the franchise count and the schedule's week
    // count; a non-empty string is the reason for refusal, and nothing is saved in that case.
    if (const std::string refused = standingssettings::refusal(settings, franchises, registry.pro().weeks());
        !refused.empty())
        return refuse(refused);
    return saveSettings(registry, settings);
}

// One bracket's seeds and rounds: "Seed 1 Name", "Round 1, week 15: 3 Name
// - 6 Name", with the points and who goes on once the round is over, then
// the champion; `title` ("" or "Consolation ") leads each line.
void printSide(const BracketSide& side, const std::string& title)
{
    // Formats a seed as the number followed by the name the side gives it, for example "3 Name".
    const auto seeded = [&](int seed) { return std::to_string(seed) + " " + side.name(seed); };
    // "Seed", or "Consolation seed" under a title.
    const auto capital = [&](const char* word, const char* lower) {
        // With an empty title the capitalised word is used on its own; with "Consolation" the line
        // starts "Consolation round".
        return title.empty() ? std::string(word) : title + " " + lower;
    };
    for (std::size_t seed = 1; seed <= side.field.size(); ++seed)
        printText(capital("Seed", "seed") + " " + seeded(int(seed)));
    const playoffs::Bracket& bracket = side.bracket;
    for (std::size_t r = 0; r < bracket.rounds.size(); ++r) {
        const std::string round = capital("Round", "round") + " " + std::to_string(r + 1) + ", " +
                                  playoffs::roundWeeksText(side.format, int(r)) + ": ";
        const playoffs::Round& games = bracket.rounds[r];
        // A round counts as played once bracket.points has an entry at its index; points and
        // winners are then read at the same round and game position.
        const bool over = r < bracket.points.size();
        for (std::size_t g = 0; g < games.games.size(); ++g) {
            const playoffs::Pairing& game = games.games[g];
            std::string line = round + seeded(game.high) + " - " + seeded(game.low);
            if (over)
                line += "\t" + std::to_string(bracket.points[r][g].first) + "-" +
                        std::to_string(bracket.points[r][g].second) + "\t" + seeded(bracket.winners[r][g]) +
                        " goes on";
            printText(line);
        }
        // Resting seeds play no game in this round and get a line of their own.
        for (int seed : games.resting)
            printText(round + seeded(seed) + " rests");
    }
    // A champion of 0 or less means the bracket is not decided yet, so no champion line is
    // printed.
    if (bracket.champion > 0)
        printText(capital("Champion", "champion") + ": " + seeded(bracket.champion));
}

void printBracket(const SeasonBracket& season)
{
    printSide(season.championship, "");
    // The consolation bracket is printed only when its side reports that it plays.
    if (season.consolation.plays())
        printSide(season.consolation, "Consolation");
}

// Prints the bracket worked out from the saved season without writing anything; if the bracket
// cannot be built, the message is returned as a refusal.
int showPlayoffs(const Options& options)
{
    if (options.args.size() > 2)
        return usage("playoffs show: unexpected argument '" + options.args[2] + "'");
    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    SeasonBracket season;
    std::string message;
    if (playoffs::seasonBracket(session.registry(), season, message) != 0)
        return refuse(message);
    printBracket(season);
    return 0;
}

// "playoffs seed" and "playoffs advance": a round into the schedule's
// playoff weeks, then the bracket as show prints it.
int writePlayoffRound(const Options& options)
{
    // args[1] is always "seed" or "advance" here, because cmdPlayoffs calls this only for those
    // two words.
    const std::string& action = options.args[1];
    if (options.args.size() > 2)
        return usage("playoffs " + action + ": unexpected argument '" + options.args[2] + "'");
    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    SeasonBracket season;
    std::string message;
    int round = 0;
    // Seeding leaves round at 0; advancing sets it to the zero-based round it wrote, so for
    // example round 1 prints as "Round 2".
    const int status = action == "seed" ? playoffs::seedSchedule(session.registry(), season, message)
                                        : playoffs::advanceSchedule(session.registry(), season, round, message);
    if (status != 0)
        return refuse(message);
    printText("Round " + std::to_string(round + 1) + " written into the schedule's " +
              playoffs::roundWeeksText(season.settings.playoffs, round) + ".");
    printBracket(season);
    return 0;
}

// Unlike standings, there is no default view: a missing or unknown subcommand is a usage error.
int cmdPlayoffs(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    if (args.size() > 1 && args[1] == "set")
        return setPlayoffs(options);
    if (args.size() > 1 && args[1] == "show")
        return showPlayoffs(options);
    if (args.size() > 1 && (args[1] == "seed" || args[1] == "advance"))
        return writePlayoffRound(options);
    return usage(args.size() > 1 ? "playoffs: unknown subcommand '" + args[1] + "'" : "playoffs needs a subcommand");
}

// Passed to the standings registration beside cmdStandings; true only for "standings set", so the
// table and settings views return false.
bool changesWhenSetting(const std::vector<std::string>& args)
{
    return args.size() > 1 && args[1] == "set";
}

// The playoffs counterpart: set, seed and advance return true, while show and unknown words return
// false.
bool changesWhenWriting(const std::vector<std::string>& args)
{
    return args.size() > 1 && (args[1] == "set" || args[1] == "seed" || args[1] == "advance");
}

// The help text's column list mirrors the order showTable prints its tab-separated fields, so the
// two must change together.
const CommandRegistration kStandings(190, "standings",
                                     "  standings [--week N | --all]\n"
                                     "                              the league table as PLACE, FRANCHISE, W-L-T,\n"
                                     "                              POINTS FOR, POINTS AGAINST, ALL-PLAY W-L-T,\n"
                                     "                              MEDIAN W-L-T (- when off) and NOTE, tab apart\n"
                                     "  standings settings          the tie-breakers, points against, median game\n"
                                     "                              and playoff format of the season\n"
                                     "  standings set [--tiebreakers STEP,...] [--points-against fewer|more]\n"
                                     "                [--median on|off]\n"
                                     "                              STEP: h2h, points-for, division,\n"
                                     "                              points-against, recent; the franchise created\n"
                                     "                              first always settles last\n",
                                     cmdStandings, changesWhenSetting);
// The seed and advance help lines describe what writePlayoffRound does through
// playoffs::seedSchedule and playoffs::advanceSchedule.
const CommandRegistration kPlayoffs(191, "playoffs",
                                    "  playoffs set --teams N [--byes N] --start-week W [--round-weeks 1|2]\n"
                                    "               [--division-winners-first] [--consolation]\n"
                                    "                              the playoff format; --teams 0: no playoffs\n"
                                    "  playoffs seed               after the regular season: the first round\n"
                                    "                              into the schedule's playoff weeks (the later\n"
                                    "                              playoff weeks emptied)\n"
                                    "  playoffs advance            the next round into its weeks, once the\n"
                                    "                              round before it was played\n"
                                    "  playoffs show               the seeds from the table at the end of the\n"
                                    "                              regular season, each round's games with their\n"
                                    "                              points once played, and the champion\n",
                                    cmdPlayoffs, changesWhenWriting);

} // namespace
