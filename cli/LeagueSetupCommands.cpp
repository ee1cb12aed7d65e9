// The commands that set the league up for a season: its scoring system and
// its head-to-head schedule. Every change is saved at once, as the scoring
// wizard's Finish and the Schedule menu save theirs; nothing is asked.

#include "CliSupport.h"

#include "league/FieldKind.h"
#include "league/Pro.h"
#include "scoring/Schedule.h"
#include "scoring/ScoringPresets.h"
#include "scoring/ScoringSystem.h"
#include "scoring/ScoringWizard.h"
#include "records/SeasonFiles.h"
#include "records/Singleton.h"
#include "league/Team.h"
#include "league/TeamQuery.h"
#include "rules/LeagueLookup.h"
#include "rules/ScheduleEditor.h"
#include "rules/ScheduleSummary.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

std::optional<ScoringSystem::SettingInfo> settingInfo(int code)
{
    for (const ScoringSystem::SettingInfo& info : ScoringSystem::settings())
        if (info.code == code)
            return info;
    return std::nullopt;
}

// A table as the wizard edits it: runs of equal points over entries 1 to the
// last. Entry 0 (no distance, no yards) is left out, as the wizard leaves it.
struct TableRun {
    int from;
    int to;
    int points;
};

std::vector<TableRun> tableRuns(const ScoringSystem& scoring, int code)
{
    std::vector<int> entries(std::size_t(ScoringSystem::tableEntries(code)));
    std::vector<TableRun> runs;
    if (scoring.rangeTable(code, entries.data(), int(entries.size())) != 0)
        return runs;
    for (int i = 1; i < int(entries.size()); ++i) {
        if (!runs.empty() && runs.back().points == entries[std::size_t(i)])
            runs.back().to = i;
        else
            runs.push_back({i, i, entries[std::size_t(i)]});
    }
    return runs;
}

int refuseUnknownSetting(int code)
{
    std::fprintf(stderr, "Unknown scoring setting %d.\n", code);
    return kExitRefused;
}

int saveScoring(Singleton& registry)
{
    if (registry.scoring().save() == 0)
        return 0;
    std::fprintf(stderr, "The scoring system could not be written to %s.\n",
                 seasonFileName("SCORE_%d.DB", registry.pro().year()).c_str());
    return kExitRefused;
}

// The season's scoring system for a scoring command, or the exit status
// when there is none, said. A file that could not be opened reads as zeros
// everywhere; printing those would pass for a league that awards nothing, and
// saving them would lose it.
int openScoring(const SeasonSession& session, ScoringSystem*& scoring)
{
    if (!session.opened())
        return session.reportFailure();
    Singleton& registry = session.registry();
    if (!registry.scoring().isOpen()) {
        // A path, as the system gives it: not a record text.
        std::fprintf(stderr, "%s\n",
                     ScoringSystem::openFailureMessage(registry.pro().year(), registry.scoring().failureReason())
                         .c_str());
        return kExitRefused;
    }
    scoring = &registry.scoring();
    return 0;
}

// The presets one a line with what each scores, and why there is no more.
std::string presetList()
{
    std::size_t width = 0;
    for (const ScoringPresets::Preset& preset : ScoringPresets::presets())
        width = std::max(width, std::string(preset.name).size());
    std::string list;
    for (const ScoringPresets::Preset& preset : ScoringPresets::presets()) {
        const std::string name = preset.name;
        list += "\n  " + name + std::string(width - name.size() + 2, ' ') + preset.description;
    }
    return list + "\n" + ScoringPresets::wholePointsNote();
}

// "scoring preset NAME": the whole system replaced by a preset and saved.
int cmdScoringPreset(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    if (args.size() != 3)
        return usage("scoring preset takes one of default, standard or ppr:" + presetList());
    if (!ScoringPresets::find(args[2]))
        return usage("scoring preset: there is no preset '" + args[2] + "'; the presets are default, " +
                     "standard and ppr:" + presetList());
    SeasonSession session(options);
    ScoringSystem* opened = nullptr;
    if (const int refused = openScoring(session, opened))
        return refused;
    Singleton& registry = session.registry();
    ScoringSystem& scoring = *opened;
    ScoringPresets::apply(scoring, args[2]);
    return saveScoring(registry);
}

// scoring range ... and scoring mode ...: one TD or yards page of the wizard,
// opened on the table's step, with the page's buttons and choices. The page
// is kept and the file written as the wizard's Finished does, and the page's
// run listing is printed as it then reads.
int cmdScoringPage(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    const std::string& action = args[1];
    const std::string op = args.size() > 2 ? args[2] : "";
    const std::string codeArg = action == "range" ? (args.size() > 3 ? args[3] : "") : op;
    const std::string choice = args.size() > 3 ? args[3] : "";
    const std::size_t n = args.size();
    const bool add = action == "range" && op == "add" && n == 7;
    const bool remove = action == "range" && op == "delete" && n == 5;
    const bool clear = action == "range" && op == "clear" && n == 4;
    const bool none = action == "mode" && choice == "none" && n == 4;
    const bool fixed = action == "mode" && choice == "fixed" && n == 5;
    const bool every = action == "mode" && choice == "every" && n == 6;
    const bool ranges = action == "mode" && choice == "ranges" && n == 4;
    if (action == "range" && !add && !remove && !clear)
        return usage("scoring range takes add CODE FROM TO POINTS, delete CODE FROM or clear CODE");
    if (action == "mode" && !none && !fixed && !every && !ranges)
        return usage("scoring mode takes CODE none, CODE fixed POINTS, CODE every P N or CODE ranges");

    int code = 0;
    if (!parseInt(codeArg, code))
        return usage("scoring " + action + ": CODE is a number");
    int number = 0;
    if (remove && !parseInt(args[4], number))
        return usage("scoring range delete: FROM is a number");
    for (std::size_t i = 4; (fixed || every) && i < n; ++i)
        if (!parseInt(args[i], number))
            return usage("scoring mode: " + args[i] + " is not a number");
    const int step = ScoringWizard::stepOfTable(code);
    if (step < 0) {
        if (!settingInfo(code))
            return refuseUnknownSetting(code);
        std::fprintf(stderr, "Scoring setting %d is not a table.\n", code);
        return kExitRefused;
    }

    SeasonSession session(options);
    ScoringSystem* opened = nullptr;
    if (const int refused = openScoring(session, opened))
        return refused;
    ScoringSystem& scoring = *opened;

    ScoringWizard wizard(scoring);
    RuleResult result = wizard.showStep(step);
    if (result.ok() && add) {
        wizard.setRangeEdits(args[4], args[5], args[6]);
        result = wizard.addRange();
    } else if (result.ok() && remove) {
        // The page deletes a listed line; its runs are listed in order.
        const int from = std::stoi(args[4]);
        const std::vector<TableRun> runs = tableRuns(scoring, ScoringWizard::step(step).tableCode);
        const std::vector<std::string>& lines = wizard.tablePage().listing;
        std::size_t at = 0;
        while (at < runs.size() && runs[at].from != from)
            ++at;
        if (at == runs.size() || at >= lines.size())
            return refuse("Scoring table " + std::to_string(code) + " has no range from " + args[4] +
                          "; scoring table " + std::to_string(code) + " lists its ranges.");
        result = wizard.deleteRange(lines[at]);
    } else if (result.ok() && clear) {
        result = wizard.deleteAll();
    } else if (result.ok()) {
        using Mode = ScoringWizard::TableMode;
        result = wizard.chooseMode(none    ? Mode::None
                                   : fixed ? Mode::Fixed
                                   : every ? Mode::EveryN
                                           : Mode::Ranges);
        if (fixed)
            wizard.setFixedPoints(args[4]);
        if (every)
            wizard.setEvery(args[4], args[5]);
    }
    if (result.ok())
        result = wizard.finish();
    if (!result.ok())
        return refuse(result.message);
    // The page as it reads once kept, as the wizard shows it on return.
    result = wizard.showStep(step);
    if (!result.ok())
        return refuse(result.message);
    for (const std::string& line : wizard.tablePage().listing)
        printText(line);
    return 0;
}

int cmdScoring(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    const std::string action = args.size() > 1 ? args[1] : "";
    if (action == "range" || action == "mode")
        return cmdScoringPage(options);
    if (action == "preset")
        return cmdScoringPreset(options);
    const bool show = action == "show" && args.size() == 2;
    const bool reset = action == "reset" && args.size() == 2;
    const bool table = action == "table" && args.size() == 3;
    const bool set = action == "set" && args.size() == 4;
    if (!show && !reset && !table && !set)
        return usage("scoring takes show, set CODE VALUE, table CODE, range, mode, reset or preset NAME");

    // Codes and values are checked before the season is opened, so that a
    // refused change leaves every file as it was.
    int code = 0;
    int value = 0;
    if (table || set) {
        if (!parseInt(args[2], code))
            return usage("scoring " + action + ": CODE is a number");
        if (set && !parseInt(args[3], value))
            return usage("scoring set: VALUE is a number");
        const std::optional<ScoringSystem::SettingInfo> info = settingInfo(code);
        if (!info)
            return refuseUnknownSetting(code);
        const bool isTable = info->kind == ScoringSystem::SettingKind::Table;
        if (table && !isTable) {
            std::fprintf(stderr, "Scoring setting %d is not a table.\n", code);
            return kExitRefused;
        }
        if (set && isTable) {
            std::fprintf(stderr, "Scoring setting %d is a table; scoring table %d shows it.\n", code, code);
            return kExitRefused;
        }
        // The record would keep only the low byte or the low 16 bits; a
        // silently different figure is worse than a refusal.
        if (set) {
            const bool isMode = info->kind == ScoringSystem::SettingKind::Mode;
            const int low = isMode ? -128 : -32768;
            const int high = isMode ? 127 : 32767;
            if (value < low || value > high)
                return usage("scoring set: VALUE of " + args[2] + " must be from " + std::to_string(low) +
                             " to " + std::to_string(high));
        }
    }

    SeasonSession session(options);
    ScoringSystem* opened = nullptr;
    if (const int refused = openScoring(session, opened))
        return refused;
    Singleton& registry = session.registry();
    ScoringSystem& scoring = *opened;

    if (show) {
        for (const ScoringSystem::SettingInfo& info : ScoringSystem::settings()) {
            if (info.kind != ScoringSystem::SettingKind::Table) {
                printResult("%d %d\n", info.code, scoring.setting(info.code));
                continue;
            }
            // A table on one line keeps show at one line per setting.
            std::string line;
            for (const TableRun& run : tableRuns(scoring, info.code))
                line += (line.empty() ? "" : ",") + std::to_string(run.from) + "-" + std::to_string(run.to) +
                        ":" + std::to_string(run.points);
            printResult("%d %s\n", info.code, line.c_str());
        }
        return 0;
    }
    if (table) {
        for (const TableRun& run : tableRuns(scoring, code))
            printResult("%d-%d: %d\n", run.from, run.to, run.points);
        return 0;
    }
    if (set)
        scoring.setSetting(code, value);
    else
        scoring.resetToDefaults();
    return saveScoring(registry);
}

// How show prints the side of a franchise without a game, and what set
// takes for it beside the editor's own " < BYE >".
constexpr const char* kShownBye = "BYE";

// A schedule entry as the user knows it. An id that names no franchise (a
// franchise deleted since, a file from elsewhere) is shown as it stands.
class EntryNames {
public:
    explicit EntryNames(TeamQuery& query) : m_query(query) {}

    std::string operator()(int id)
    {
        if (id == Schedule::kBye)
            return kShownBye;
        const auto known = m_names.find(id);
        if (known != m_names.end())
            return known->second;
        const Team* team = id > 0 ? m_query.findFirstByNumber(2000, id) : nullptr;
        return m_names[id] = team ? team->text(2003) : std::to_string(id);
    }

private:
    TeamQuery& m_query;
    std::map<int, std::string> m_names;
};

// The games of a stored week, one line each. A slot with either side filled
// is a game; a normalized week holds nothing else, and whatever a file from
// elsewhere holds is shown rather than hidden.
std::vector<std::string> weekGames(const Schedule& schedule, int week, EntryNames& names)
{
    std::vector<std::string> lines;
    ScheduleFantWeek block;
    if (schedule.storedFantasyWeek(week, block) != 0)
        return lines;
    for (int slot = 0; slot < ScheduleFantWeek::kSlots; ++slot)
        if (block.home(slot) != 0 || block.away(slot) != 0)
            lines.push_back(names(block.home(slot)) + "\t" + names(block.away(slot)));
    return lines;
}

int saveFailure(const Schedule& schedule)
{
    std::fprintf(stderr, "%s\n", schedule.writeFailure().c_str());
    return kExitRefused;
}

// "schedule set WEEK HOME AWAY [HOME AWAY]... [--bye NAME]..." and
// "schedule clear WEEK", as typed: the week from 1 and the games in the order
// given, a --bye taking its place among them.
struct WeekGames {
    int week = 0;
    std::vector<std::pair<std::string, std::string>> games;
    // A name left without an opponent; the rules' kind of refusal, not a
    // usage error.
    std::string unpaired;
};

int parseWeekGames(const std::vector<std::string>& args, WeekGames& out)
{
    const std::string& action = args[1];
    if (args.size() < 3)
        return usage("schedule " + action + ": WEEK is missing");
    if (!parseInt(args[2], out.week))
        return usage("schedule " + action + ": WEEK is a number, from 1");
    if (action == "clear") {
        if (args.size() != 3)
            return usage("schedule clear: unexpected argument '" + args[3] + "'");
        return 0;
    }
    std::string home;
    bool pending = false;
    for (std::size_t i = 3; i < args.size(); ++i) {
        if (args[i] == "--bye") {
            if (i + 1 == args.size())
                return usage("schedule set: --bye needs a franchise name");
            if (pending)
                return usage("schedule set: --bye cannot come between a HOME and its AWAY");
            out.games.emplace_back(recordText(args[++i]), ScheduleEditor::kByeText);
        } else if (args[i].starts_with("--")) {
            return usage("schedule set: unknown option '" + args[i] + "'");
        } else if (pending) {
            out.games.emplace_back(home, recordText(args[i]));
            pending = false;
        } else {
            home = recordText(args[i]);
            pending = true;
        }
    }
    if (out.games.empty() && !pending)
        return usage("schedule set: give the week's games as HOME AWAY pairs or --bye NAME");
    if (pending)
        out.unpaired = home;
    return 0;
}

// Replaces or empties one week through the schedule editor, and saves the
// whole schedule as its OK does; a refusal saves nothing.
int changeWeekGames(const Options& options, const WeekGames& typed)
{
    if (!typed.unpaired.empty())
        return refuse("\"" + typed.unpaired +
                      "\" has no opponent: name the franchises in pairs, home first, or " +
                      "give a franchise without a game with --bye.");
    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    // What show printed is taken back as it stands, a BYE on either side;
    // a franchise that bears the name is still that franchise.
    std::vector<std::pair<std::string, std::string>> games = typed.games;
    Team* namedBye = nullptr;
    if (!LeagueLookup(session.registry()).franchiseNamed(kShownBye, namedBye).ok()) {
        for (auto& [home, away] : games) {
            if (home == kShownBye)
                std::swap(home, away);
            if (away == kShownBye)
                away = ScheduleEditor::kByeText;
        }
    }
    ScheduleEditor editor(session.registry());
    RuleResult result = editor.open(typed.week - 1);
    if (!result.ok())
        return refuse(result.message);
    if (options.args[1] == "clear")
        editor.clearWeek();
    else
        result = editor.setGames(games);
    if (result.ok())
        result = editor.ok();
    return result.ok() ? 0 : refuse(result.message);
}

int cmdSchedule(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    const std::string action = args.size() > 1 ? args[1] : "";
    std::optional<int> week;
    if (action == "set" || action == "clear") {
        WeekGames typed;
        if (const int status = parseWeekGames(args, typed); status != 0)
            return status;
        return changeWeekGames(options, typed);
    }
    if (action == "show") {
        for (std::size_t i = 2; i < args.size(); ++i) {
            bool bad = false;
            if (!takeWeekOption(args, i, week, bad))
                return usage("schedule show: unexpected argument '" + args[i] + "'");
            if (bad)
                return kExitUsage;
        }
    } else if ((action != "generate" && action != "reset") || args.size() != 2) {
        return usage("schedule takes show [--week N], set WEEK HOME AWAY..., clear WEEK, generate or reset");
    }

    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    Singleton& registry = session.registry();
    Schedule& schedule = registry.schedule();

    if (action == "generate") {
        std::string note;
        const int saved = schedule.generateSchedule(note);
        if (!note.empty())
            printMessage(note);
        if (saved != 0)
            return saveFailure(schedule);
        // What the window says under "Schedule Complete!".
        if (const std::string summary = scheduleSummary(scheduledWeeks(schedule)); !summary.empty())
            printMessage(summary);
        return 0;
    }
    if (action == "reset")
        return schedule.reset() == 0 ? 0 : saveFailure(schedule);

    // The weeks of the season are its NFL weeks, the weeks the generator
    // fills and the results count.
    const int seasonWeeks = registry.pro().weeks();
    EntryNames names(registry.teamQuery());
    if (week && *week != kWholeSeason) {
        if (*week >= seasonWeeks) {
            std::fprintf(stderr, "Week %d is not a week of the %d season, which has %d.\n", *week + 1,
                         registry.pro().year(), seasonWeeks);
            return kExitRefused;
        }
        for (const std::string& game : weekGames(schedule, *week, names))
            printText(game);
        return 0;
    }
    for (int w = 0; w < seasonWeeks; ++w) {
        const std::vector<std::string> games = weekGames(schedule, w, names);
        if (games.empty())
            continue;
        printResult("Week %d\n", w + 1);
        for (const std::string& game : games)
            printText(game);
    }
    return 0;
}

const CommandRegistration kScoring(60, "scoring",
                                   "  scoring show                every scoring setting as CODE VALUE\n"
                                   "  scoring set CODE VALUE      change one scoring setting\n"
                                   "  scoring table CODE          a range table as FROM-TO: POINTS runs\n"
                                   "  scoring reset               restore the default scoring system\n"
                                   "  scoring preset NAME         replace the whole system with a preset:\n"
                                   "                              default (the 1998 default), standard\n"
                                   "                              (yards, 6 per TD, 4 per passing TD) or ppr\n"
                                   "                              (standard and 1 per catch); points are\n"
                                   "                              whole numbers, so no half PPR\n"
                                   "  scoring range add CODE FROM TO POINTS\n"
                                   "                              give a table's entries FROM to TO the points\n"
                                   "  scoring range delete CODE FROM\n"
                                   "                              the range from FROM takes a neighbour's points\n"
                                   "  scoring range clear CODE    every entry of a table to 0, no award\n"
                                   "  scoring mode CODE none|fixed POINTS|every P N|ranges\n"
                                   "                              how a table awards: nothing, POINTS a TD, P\n"
                                   "                              more every N yards, or its ranges\n"
                                   "                              (range and mode print the table's runs as\n"
                                   "                              the scoring wizard lists them)\n",
                                   cmdScoring,
                                   [](const std::vector<std::string>& args) {
                                       return changesUnless(args, {"show", "table"});
                                   });
const CommandRegistration kSchedule(70, "schedule",
                                    "  schedule show [--week N]    the head-to-head games as HOME<TAB>AWAY\n"
                                    "  schedule set WEEK HOME AWAY [HOME AWAY]... [--bye NAME]...\n"
                                    "                              replace a week's games; AWAY BYE (as show\n"
                                    "                              prints it), \" < BYE >\" or --bye NAME: a\n"
                                    "                              franchise without a game\n"
                                    "  schedule clear WEEK         remove every game of a week\n"
                                    "  schedule generate           generate the schedule by division; says\n"
                                    "                              how many games and byes each week has\n"
                                    "  schedule reset              erase the schedule\n",
                                    cmdSchedule,
                                    [](const std::vector<std::string>& args) { return changesUnless(args, {"show"}); });

} // namespace
