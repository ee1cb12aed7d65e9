// The commands that maintain the league: franchises, divisions, rosters, a
// franchise's bonus, a player's statistics typed by hand, and finding a
// player by name. Every check and message is the rules' own (data98); this
// file only parses, calls and prints. What the user typed is looked up first
// (LeagueLookup), so that a typo reads as such rather than as the dialogs'
// "CRITICAL - ..." reports, which assume a name picked from a list.

#include "CliSupport.h"

#include "rules/DivisionRules.h"
#include "league/FieldKind.h"
#include "rules/FranchiseRules.h"
#include "rules/LeagueLookup.h"
#include "rules/LeagueRules.h"
#include "league/Player.h"
#include "league/Pro.h"
#include "rules/RosterRules.h"
#include "records/Singleton.h"
#include "rules/StatsEntry.h"
#include "league/Team.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A command's arguments after its subcommand: the positional ones, the
// options that take a value, and the week.
struct Arguments {
    // Every argument not starting with "--", in the order typed; the first is usually the
    // franchise or name, and the rest are checked by each command.
    std::vector<std::string> positional;
    // Each value option at most once, keyed by its spelling with the dashes (for example
    // "--owner"), holding the argument that followed it.
    std::map<std::string, std::string> options;
    // Empty when no week option was typed; parseArguments refuses kWholeSeason, so a held week is
    // always a single week.
    std::optional<int> week;

    bool has(const std::string& option) const { return options.count(option) != 0; }
};

// Answers 0, or the usage status with the problem printed. `what` names the
// command in messages ("roster draft").
int parseArguments(const std::vector<std::string>& args, std::size_t first, const std::string& what,
                   const std::vector<std::string>& valueOptions, bool takesWeek, Arguments& out)
{
    // i also advances inside the loop when a value option takes the argument after it.
    for (std::size_t i = first; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (takesWeek) {
            bool bad = false;
            // The week is tried before the "--" test, so a week option is not refused as unknown;
            // when bad is set, the usage status is returned with no message of this function's
            // own.
            if (takeWeekOption(args, i, out.week, bad)) {
                if (bad)
                    return kExitUsage;
                // Every one of these acts on a single week.
                if (*out.week == kWholeSeason)
                    return usage(what + " acts on one week: --week N");
                continue;
            }
        }
        // rfind at 0 is a prefix test: anything without two leading dashes is positional, so "-5"
        // or "-x" is kept as a positional word, not an option.
        if (a.rfind("--", 0) != 0) {
            out.positional.push_back(a);
            continue;
        }
        // With an empty valueOptions list, every "--" argument other than the week is refused
        // here.
        if (std::find(valueOptions.begin(), valueOptions.end(), a) == valueOptions.end())
            return usage(what + ": unknown option '" + a + "'");
        // A value option typed last has nothing to take.
        if (i + 1 >= args.size())
            return usage(what + ": " + a + " needs a value");
        // A repeated option is refused rather than letting the later value win.
        if (out.has(a))
            return usage(what + ": " + a + " is given twice");
        // ++i consumes the next argument whatever it looks like, so "--owner --city" sets the
        // owner to the text "--city".
        out.options[a] = args[++i];
    }
    return 0;
}

// A result that was carried out with a CRITICAL report still fails the
// command: the user has to know something went wrong.
int answer(const RuleResult& result)
{
    // The message is printed on success too, since the rules report what they did (for example
    // that a franchise was created).
    if (!result.message.empty())
        printMessage(result.message);
    // Only ok() decides the status; any refusal maps to kExitRefused.
    return result.ok() ? 0 : kExitRefused;
}

// 0 when the franchise exists, else the refusal printed.
int lookUpFranchise(Singleton& registry, const std::string& name)
{
    Team* team = nullptr;
    // The Team pointer is discarded: only whether the name resolved, and its printed refusal,
    // matter here.
    return answer(LeagueLookup(registry).franchiseNamed(name, team));
}

// The week a command acts on: the one typed, else the main window's.
int weekOf(SeasonSession& session, const Arguments& arguments)
{
    // Without --week the session's selected week is used and left as it is.
    if (!arguments.week)
        return session.selectedWeek();
    // A typed week is handed to the session before it is returned, so the session and the command
    // agree on the week.
    session.chooseWeek(*arguments.week);
    return *arguments.week;
}

// ---------------------------------------------------------------- franchise

const std::vector<std::string> kContactOptions = {"--division", "--owner", "--address",    "--city",
                                                  "--state",    "--zip",   "--home-phone", "--work-phone"};

// Sets the fields whose options were given; the rest keep what they hold.
void applyContactOptions(const Arguments& arguments, FranchiseFields& fields)
{
    // Pairs each option with the FranchiseFields string it fills, through pointers to members; the
    // eight options are those of kContactOptions.
    const std::pair<const char*, std::string FranchiseFields::*> targets[] = {
        {"--division", &FranchiseFields::division},    {"--owner", &FranchiseFields::ownerName},
        {"--address", &FranchiseFields::address},      {"--city", &FranchiseFields::city},
        {"--state", &FranchiseFields::state},          {"--zip", &FranchiseFields::zip},
        {"--home-phone", &FranchiseFields::homePhone}, {"--work-phone", &FranchiseFields::workPhone},
    };
    // Values go through recordText like the names; an option given as "" stores that empty text,
    // which the help describes as no division.
    for (const auto& [option, field] : targets)
        if (const auto found = arguments.options.find(option); found != arguments.options.end())
            fields.*field = recordText(found->second);
}

int cmdFranchise(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    // args[0] is the command word itself, args[1] the subcommand.
    const std::string sub = args.size() > 1 ? args[1] : "";
    if (sub != "add" && sub != "edit" && sub != "delete")
        return usage("franchise takes add, edit or delete");
    std::vector<std::string> allowed;
    // delete takes no options, add takes the contact ones, and edit adds --name to them.
    if (sub != "delete")
        allowed = kContactOptions;
    if (sub == "edit")
        allowed.push_back("--name");
    Arguments arguments;
    if (const int rc = parseArguments(args, 2, "franchise " + sub, allowed, false, arguments); rc != 0)
        return rc;
    // Exactly one NAME: a name of several words has to be passed as one quoted argument.
    if (arguments.positional.size() != 1)
        return usage("franchise " + sub + " needs one NAME");
    const std::string name = recordText(arguments.positional.front());

    // The season is opened only after the arguments passed, so a usage error never opens it.
    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    Singleton& registry = session.registry();
    // The rules work from counts of the league taken from the registry's cache.
    SeasonLoad counts = leagueCounts(registry.cache());
    FranchiseRules rules(registry, counts);

    int status = 0;
    if (sub == "add") {
        FranchiseFields fields;
        fields.name = name;
        applyContactOptions(arguments, fields);
        const RuleResult result = rules.create(fields);
        status = answer(result);
        // The new id goes to stdout only when creation succeeded.
        if (result.ok())
            printResult("%d\n", result.id);
    } else {
        FranchiseFields fields;
        Team* team = nullptr;
        // The typed name is looked up before the rules load it, so a typo is reported as a missing
        // franchise; load then fills every field with what the franchise holds now.
        RuleResult found = LeagueLookup(registry).franchiseNamed(name, team);
        if (found.ok())
            found = rules.load(name, fields);
        if (!found.ok()) {
            status = answer(found);
        } else if (sub == "edit") {
            // Since fields start from the loaded values, edit changes only the options given; for
            // example "--city X" alone leaves the owner and phones as stored.
            applyContactOptions(arguments, fields);
            if (const auto renamed = arguments.options.find("--name"); renamed != arguments.options.end())
                fields.name = recordText(renamed->second);
            // The old name identifies the franchise; fields.name may hold the new one from --name.
            status = answer(rules.edit(name, fields));
        } else {
            status = answer(rules.remove(name));
        }
    }
    // close runs on every path once the rules exist, refusals included.
    rules.close();
    return status;
}

// ----------------------------------------------------------------- division

int cmdDivision(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    const std::string sub = args.size() > 1 ? args[1] : "";
    if (sub != "add" && sub != "edit" && sub != "delete")
        return usage("division takes add, edit or delete");
    std::vector<std::string> allowed;
    // Only edit takes options; add and delete take positional words alone.
    if (sub == "edit")
        allowed = {"--long", "--abbr"};
    Arguments arguments;
    if (const int rc = parseArguments(args, 2, "division " + sub, allowed, false, arguments); rc != 0)
        return rc;
    // add needs the long name and the abbreviation; edit and delete need the long name only.
    const std::size_t wanted = sub == "add" ? 2 : 1;
    if (arguments.positional.size() != wanted)
        return usage(sub == "add" ? "division add needs LONG ABBR"
                                  : "division " + sub + " needs one LONG name");
    const std::string longName = recordText(arguments.positional.front());

    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    Singleton& registry = session.registry();
    SeasonLoad counts = leagueCounts(registry.cache());
    DivisionRules rules(registry, counts);

    int status = 0;
    if (sub == "add") {
        // The braced pair fills DivisionFields in its declared order: long name, then
        // abbreviation.
        const RuleResult result = rules.create({longName, recordText(arguments.positional[1])});
        status = answer(result);
        if (result.ok())
            printResult("%d\n", result.id);
    } else {
        DivisionFields fields;
        Division* division = nullptr;
        RuleResult found = LeagueLookup(registry).divisionNamed(longName, division);
        if (found.ok())
            found = rules.load(longName, fields);
        if (!found.ok()) {
            status = answer(found);
        } else if (sub == "edit") {
            // at() is reached only after has() found the option.
            if (arguments.has("--long"))
                fields.longName = recordText(arguments.options.at("--long"));
            if (arguments.has("--abbr"))
                fields.abbreviation = recordText(arguments.options.at("--abbr"));
            status = answer(rules.edit(longName, fields));
        } else {
            status = answer(rules.remove(longName));
        }
    }
    rules.close();
    return status;
}

// ------------------------------------------------------------------- roster

std::string playerColumns(const Player& player)
{
    // Tab-separated id, name, then the player's texts 4 and 3, in the order the roster help lists
    // as POS TEAM.
    return std::to_string(player.id()) + "\t" + player.name() + "\t" + player.text(4) + "\t" + player.text(3);
}

int rosterShow(RosterRules& rules, const std::string& franchise, int week)
{
    std::vector<RosterRules::Entry> entries;
    // A refused roster prints its message and returns the refusal status with nothing listed.
    if (const RuleResult result = rules.roster(franchise, week, entries); !result.ok())
        return answer(result);
    for (const RosterRules::Entry& entry : entries) {
        // An id no player of the season has still holds its place.
        const std::string columns =
            entry.player ? playerColumns(*entry.player) : std::to_string(entry.playerId) + "\t\t\t";
        printText(columns + "\t" + (entry.active ? "active" : "bench"));
    }
    return 0;
}

int rosterAvailable(Singleton& registry, RosterRules& rules, const std::string& franchise, int week,
                    const Arguments& arguments)
{
    PlyrList players;
    // A franchise source is looked up first, so a mistyped source is reported as such; its players
    // are printed in the order the rules return them.
    if (arguments.has("--from-franchise")) {
        const std::string source = recordText(arguments.options.at("--from-franchise"));
        if (const int rc = lookUpFranchise(registry, source); rc != 0)
            return rc;
        if (const RuleResult result =
                rules.available(franchise, week, RosterRules::Source::ofFranchise(source), players);
            !result.ok())
            return answer(result);
    } else {
        Pro& pro = registry.pro();
        std::vector<int> teams;
        if (arguments.has("--from-nfl")) {
            // The rule would name the team by its index, which the user never sees.
            int team = -1;
            if (const RuleResult found =
                    LeagueLookup(registry).nflTeamNamed(recordText(arguments.options.at("--from-nfl")), team);
                !found.ok())
                return answer(found);
            teams.push_back(team);
        } else {
            // Without a source the whole league's pool is offered: a script
            // asking what it may draft should not have to walk the teams.
            teams = pro.teamsByName();
        }
        // The first team whose request is refused ends the command; players gathered from earlier
        // teams are not printed.
        for (const int team : teams) {
            PlyrList more;
            if (const RuleResult result =
                    rules.available(franchise, week, RosterRules::Source::nfl(team), more);
                !result.ok())
                return answer(result);
            players.insert(players.end(), more.begin(), more.end());
        }
        // stable_sort groups by position while keeping the team order within each position, for
        // example all quarterbacks team by team before the next position.
        std::stable_sort(players.begin(), players.end(),
                         [](const Player* a, const Player* b) { return a->position() < b->position(); });
    }
    for (const Player* player : players)
        printText(playerColumns(*player));
    // Why whole positions are missing, as the roster dialog says under its list.
    std::vector<std::string> limits;
    // A failure of limitsReached is ignored: the list is already printed and the status stays 0.
    if (rules.limitsReached(franchise, week, limits).ok())
        for (const std::string& line : limits)
            printMessage(line);
    return 0;
}

int cmdRoster(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    const std::string sub = args.size() > 1 ? args[1] : "";
    // The four subcommands that take player ids and change the roster.
    const bool changes = sub == "draft" || sub == "drop" || sub == "activate" || sub == "bench";
    if (sub != "show" && sub != "available" && !changes)
        return usage("roster takes show, available, draft, drop, activate or bench");
    std::vector<std::string> allowed;
    // Only available takes options, so the two-source check below can only fire for available.
    if (sub == "available")
        allowed = {"--from-nfl", "--from-franchise"};
    Arguments arguments;
    if (const int rc = parseArguments(args, 2, "roster " + sub, allowed, true, arguments); rc != 0)
        return rc;
    if (arguments.has("--from-nfl") && arguments.has("--from-franchise"))
        return usage("roster available takes --from-nfl or --from-franchise, not both");
    if (arguments.positional.empty())
        return usage("roster " + sub + " needs a FRANCHISE");
    std::vector<int> ids;
    // Words after the franchise are allowed only for changes, and each must be an integer; "roster
    // draft Bears 12 x" is refused on 'x'.
    for (std::size_t i = 1; i < arguments.positional.size(); ++i) {
        int id = 0;
        if (!changes || !parseInt(arguments.positional[i], id))
            return usage("roster " + sub + ": unexpected argument '" + arguments.positional[i] + "'");
        ids.push_back(id);
    }
    if (changes && ids.empty())
        return usage("roster " + sub + " needs one or more player IDs");
    const std::string franchise = recordText(arguments.positional.front());

    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    Singleton& registry = session.registry();
    // The week is resolved before the franchise lookup, and the lookup refuses before any rule is
    // built.
    const int week = weekOf(session, arguments);
    if (const int rc = lookUpFranchise(registry, franchise); rc != 0)
        return rc;
    RosterRules rules(registry);

    if (sub == "show")
        return rosterShow(rules, franchise, week);
    if (sub == "available")
        return rosterAvailable(registry, rules, franchise, week, arguments);
    if (sub == "draft")
        return answer(rules.draft(franchise, ids, week));
    if (sub == "drop") {
        // drop first checks that every id is on the roster, so that refusal comes before drop is
        // attempted.
        if (const RuleResult onRoster = rules.checkOnRoster(franchise, ids, week); !onRoster.ok())
            return answer(onRoster);
        return answer(rules.drop(franchise, ids, week));
    }
    // Only activate and bench reach here; true means activate.
    return answer(rules.setActive(franchise, ids, week, sub == "activate"));
}

// ------------------------------------------------------------ bonus, stats

int cmdBonus(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    // set is bonus's only subcommand.
    if (args.size() < 2 || args[1] != "set")
        return usage("bonus takes set FRANCHISE POINTS --week N");
    Arguments arguments;
    // No value options are taken; only the week may be.
    if (const int rc = parseArguments(args, 2, "bonus set", {}, true, arguments); rc != 0)
        return rc;
    // The points stay as typed: positional[1] is never parsed here.
    if (arguments.positional.size() != 2)
        return usage("bonus set needs FRANCHISE POINTS");
    const std::string franchise = recordText(arguments.positional[0]);

    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    Singleton& registry = session.registry();
    const int week = weekOf(session, arguments);
    if (const int rc = lookUpFranchise(registry, franchise); rc != 0)
        return rc;
    // The points go to the rule as typed: it reads them as its entry box does.
    return answer(StatsEntry(registry).setFranchiseBonus(franchise, week, arguments.positional[1]));
}

int cmdStats(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    if (args.size() < 2 || args[1] != "set")
        return usage("stats takes set PLAYER-ID CODE VALUE --week N");
    Arguments arguments;
    if (const int rc = parseArguments(args, 2, "stats set", {}, true, arguments); rc != 0)
        return rc;
    if (arguments.positional.size() != 3)
        return usage("stats set needs PLAYER-ID CODE VALUE");
    int id = 0;
    int code = 0;
    // The id and code must be integers; the value is passed on as text.
    if (!parseInt(arguments.positional[0], id) || !parseInt(arguments.positional[1], code))
        return usage("stats set: PLAYER-ID and CODE are numbers");

    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    Singleton& registry = session.registry();
    const int week = weekOf(session, arguments);
    Player* player = nullptr;
    // The player is looked up by id for its refusal message; the pointer is not used.
    if (const RuleResult found = LeagueLookup(registry).playerWithId(id, player); !found.ok())
        return answer(found);
    // store receives a single code-and-value pair for that player and week.
    return answer(StatsEntry(registry).store(id, week, {{code, arguments.positional[2]}}));
}

// -------------------------------------------------------------- find-player

int cmdFindPlayer(const Options& options)
{
    Arguments arguments;
    // Parsing starts at 1 since find-player has no subcommand.
    if (const int rc = parseArguments(options.args, 1, "find-player", {}, false, arguments); rc != 0)
        return rc;
    if (arguments.positional.size() != 1)
        return usage("find-player needs one TEXT");

    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    // The typed text goes through recordText before the search; each match prints one line.
    for (const RosterRules::FoundPlayer& found :
         RosterRules(session.registry()).findPlayers(recordText(arguments.positional[0]))) {
        std::string line = playerColumns(*found.player);
        // The totals are appended tab-separated after the player columns, in the order the rules
        // hold them.
        for (const int total : found.totals)
            line += "\t" + std::to_string(total);
        printText(line);
    }
    return 0;
}

// Each registration pairs the command word with its help text, its handler and a predicate telling
// whether the given arguments change the season.
const CommandRegistration
    kFranchise(80, "franchise",
               "  franchise add NAME [--division LONG] [--owner TEXT] [--address TEXT] [--city TEXT]\n"
               "       [--state XX] [--zip TEXT] [--home-phone TEXT] [--work-phone TEXT]\n"
               "                              create a franchise; prints its id (--division \"\" for none)\n"
               "                              and says \"Franchise \"NAME\" created.\" on stderr\n"
               "  franchise edit NAME [--name NEW] [the options of add]\n"
               "                              change the fields given; the others stay\n"
               "  franchise delete NAME       delete a franchise\n",
               cmdFranchise, alwaysChanges);
const CommandRegistration
    kDivision(90, "division",
              "  division add LONG ABBR      create a division; prints its id and says\n"
              "                              \"Division \"LONG\" created.\" on stderr\n"
              "  division edit LONG [--long NEW] [--abbr NEW]\n"
              "                              rename a division\n"
              "  division delete LONG        delete a division; its franchises keep none\n",
              cmdDivision, alwaysChanges);
// roster's predicate depends on the arguments: show and available, the two subcommands that call
// no change, are passed to changesUnless.
const CommandRegistration
    kRoster(100, "roster",
            "  roster show FRANCHISE [--week N]\n"
            "                              the roster: ID NAME POS TEAM active|bench\n"
            "  roster available FRANCHISE [--week N] [--from-nfl TEAM | --from-franchise NAME]\n"
            "                              who may be drafted (all NFL teams by default): ID NAME POS TEAM\n"
            "                              (on stderr, each position at its limit)\n"
            "  roster draft|drop|activate|bench FRANCHISE ID... [--week N]\n"
            "                              change the roster from that week on\n",
            cmdRoster,
            [](const std::vector<std::string>& args) { return changesUnless(args, {"show", "available"}); });
const CommandRegistration kBonus(110, "bonus",
                                 "  bonus set FRANCHISE POINTS [--week N]\n"
                                 "                              a franchise's bonus points for the week\n",
                                 cmdBonus, alwaysChanges);
const CommandRegistration kStats(120, "stats",
                                 "  stats set PLAYER-ID CODE VALUE [--week N]\n"
                                 "                              one statistic of a player for the week\n",
                                 cmdStats, alwaysChanges);
// find-player is registered with onlyReads; its handler only searches and prints.
const CommandRegistration kFindPlayer(
    130, "find-player",
    "  find-player TEXT            players whose name holds TEXT (any case): ID NAME POS TEAM, then\n"
    "                              pass, rush, receive yards; pass, rush, receive TDs; FG; PAT\n",
    cmdFindPlayer, onlyReads);

} // namespace
