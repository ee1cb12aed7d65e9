// The commands that read the league: record file dumps, opening a season,
// one figure, query listings, and the preferences.

#include "CliSupport.h"

#include "league/Division.h"
#include "league/DivisionQuery.h"
#include "league/FieldText.h"
#include "records/FileDump.h"
#include "league/Player.h"
#include "league/PlayerQuery.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "reports/Report.h"
#include "reports/ReportQuery.h"
#include "rules/LeagueLookup.h"
#include "records/SeasonState.h"
#include "records/Singleton.h"
#include "league/Team.h"
#include "league/TeamQuery.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Takes one FILE and an optional "--slot N" in any order. The slot stays -1 when it is not given,
// and a second FILE or any other "--" word is a usage error.
int cmdDump(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    std::string path;
    int slot = -1;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--slot") {
            // The bounds check comes before the value is read, and a negative slot is rejected.
            if (i + 1 >= args.size() || !parseInt(args[i + 1], slot) || slot < 0)
                return usage("--slot needs a slot number from 0");
            // Skips the slot value that was just consumed.
            ++i;
        } else if (path.empty() && args[i].rfind("--", 0) != 0) {
            path = args[i];
        } else {
            return usage("dump: unexpected argument '" + args[i] + "'");
        }
    }
    if (path.empty())
        return usage("dump needs a FILE");
    const FileDumpResult r = dumpFile(path, slot);
    // The dump text is printed even when the dump fails, so any partial output comes before the
    // failure line on stderr.
    putResult(r.text);
    if (r.result != 0) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), r.failure.c_str());
        return kExitRefused;
    }
    return 0;
}

// The seasons the season dialog lists; no season is opened.
int cmdSeasons(const Options& options)
{
    if (options.args.size() > 1)
        return usage("seasons takes no arguments");
    // The registry is used without a SeasonSession and is torn down after listing. Each line is
    // YEAR, NFL teams and weeks, separated by tabs.
    Singleton& registry = Singleton::instance();
    for (const SeasonChoice& season : availableSeasons(registry.pro()))
        printResult("%d\t%d\t%d\n", season.year, season.nflTeams, season.weeks);
    Singleton::teardown();
    return 0;
}

// Counts as a change: a season opened for the first time gets its files
// (state, scoring, franchises, divisions, report definitions), as at the
// program's start-up; that is what a script runs it for.
int cmdOpen(const Options& options)
{
    if (options.args.size() > 1)
        return usage("open takes no arguments");
    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    Singleton& registry = session.registry();
    // The year comes from the preferences, the merged weeks from the season state, and the
    // franchise count from the session's load result.
    printResult("Season: %d\n", registry.preferences().value(Preferences::kSeasonYear));
    printResult("Weeks Merged: %d\n", registry.seasonState().weekCount());
    printResult("Franchises: %d\n", session.result().load.teamCount);
    return 0;
}

// The order of the enumerators must match the rows of the names table in parseEntity, because
// Entity(e) casts the row index.
enum class Entity { Player, Franchise, Division, Report };

bool parseEntity(const std::string& word, Entity& out, bool plural)
{
    // Column 0 holds the singular words that value accepts, and column 1 the plural words that
    // list accepts. For example, "franchises" with plural true matches row 1 and gives
    // Entity::Franchise, while "franchise" with plural true matches nothing.
    const char* names[4][2] = {
        {"player", "players"}, {"franchise", "franchises"}, {"division", "divisions"}, {"report", "reports"}};
    for (int e = 0; e < 4; ++e)
        if (word == names[e][plural ? 1 : 0]) {
            out = Entity(e);
            return true;
        }
    return false;
}

// A definition's field as the wizard shows it: name and header as text, the
// three flags from their bytes, every other number by its value.
std::string reportFieldText(const Report& report, int code)
{
    // The name and header cases fall through to the same text read.
    switch (code) {
    case Report::kNameField:
    case Report::kHeaderField: return report.textField(code);
    case Report::kEditableField: return report.editable() ? "1" : "0";
    case Report::kInTreeField: return report.inTree() ? "1" : "0";
    case Report::kDeletableField: return report.deletable() ? "1" : "0";
    default: return std::to_string(report.intField(code));
    }
}

int cmdValue(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    Entity entity{};
    int id = 0;
    int code = 0;
    // At least four words are needed: the command, the entity, ID and CODE, as in "value player 12
    // 7 --week 3".
    if (args.size() < 4 || !parseEntity(args[1], entity, false))
        return usage("value needs player|franchise|division|report ID CODE");
    if (!parseInt(args[2], id) || !parseInt(args[3], code))
        return usage("value: ID and CODE are numbers");
    std::optional<int> week;
    for (std::size_t i = 4; i < args.size(); ++i) {
        bool bad = false;
        // takeWeekOption answers false for a word it does not take. When it sets bad, the week
        // value was invalid and kExitUsage is returned as is.
        if (!takeWeekOption(args, i, week, bad))
            return usage("value: unexpected argument '" + args[i] + "'");
        if (bad)
            return kExitUsage;
    }

    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    // Without a week, fields are read for kWholeSeason, and chooseWeek is called only when a
    // specific week was given.
    const int accessorWeek = week ? *week : kWholeSeason;
    if (week)
        session.chooseWeek(*week);
    Singleton& registry = session.registry();

    // Each lookup fills a pointer and a RuleResult. Text is built only when the pointer is set,
    // and the result is checked after the switch so the lookup's own message is what gets refused.
    const LeagueLookup lookup(registry);
    std::string text;
    RuleResult found;
    switch (entity) {
    case Entity::Player: {
        Player* p = nullptr;
        found = lookup.playerWithId(id, p);
        if (p)
            text = fieldText(*p, code, accessorWeek);
        break;
    }
    case Entity::Franchise: {
        Team* t = nullptr;
        found = lookup.franchiseWithId(id, t);
        if (t)
            text = fieldText(*t, code, accessorWeek);
        break;
    }
    case Entity::Division: {
        Division* d = nullptr;
        found = lookup.divisionWithId(id, d);
        // Division fields take no week.
        if (d)
            text = fieldText(*d, code);
        break;
    }
    case Entity::Report: {
        Report* r = nullptr;
        found = lookup.reportWithId(id, r);
        if (r)
            text = reportFieldText(*r, code);
        break;
    }
    }
    if (!found.ok())
        return refuse(found.message);
    printText(text);
    return 0;
}

// The query node a list command asks for, as parsed from its options.
struct ListRequest {
    Entity entity{};
    int field = 0;
    bool haveLookup = false;
    std::vector<int> values;
    std::string matchText;
    bool haveMatch = false;
    std::vector<std::pair<int, bool>> sorts;
    std::vector<int> show;
    std::optional<int> week;
};

int parseList(const std::vector<std::string>& args, ListRequest& req)
{
    if (args.size() < 2 || !parseEntity(args[1], req.entity, true))
        return usage("list needs players|franchises|divisions|reports");
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool bad = false;
        if (takeWeekOption(args, i, req.week, bad)) {
            if (bad)
                return kExitUsage;
            continue;
        }
        // Every option other than the week option takes a value, so the bounds check comes before
        // the value is consumed.
        if (i + 1 >= args.size())
            return usage("list: " + a + " needs a value");
        const std::string v = args[++i];
        if (a == "--where" || a == "--match") {
            const std::size_t eq = v.find('=');
            int field = 0;
            if (eq == std::string::npos || !parseInt(v.substr(0, eq), field))
                return usage("list: " + a + " takes CODE=...");
            // Both options may appear together, but only when they name the same code.
            if (req.haveLookup && field != req.field)
                return usage("list: --where and --match must name the same CODE");
            req.field = field;
            req.haveLookup = true;
            if (a == "--where") {
                if (!parseIntList(v.substr(eq + 1), req.values))
                    return usage("list: --where takes CODE=V1,V2,...");
            } else {
                // The match text is passed through recordText before it is stored.
                req.matchText = recordText(v.substr(eq + 1));
                req.haveMatch = true;
            }
        } else if (a == "--sort") {
            const std::size_t colon = v.find(':');
            int field = 0;
            // "7:desc" splits into field 7, descending. "7" has no colon, so substr(0, npos) keeps
            // the whole word and the empty order means ascending. "7:asc" is also ascending.
            const std::string order = colon == std::string::npos ? "" : v.substr(colon + 1);
            if (!parseInt(v.substr(0, colon), field) || (!order.empty() && order != "desc" && order != "asc"))
                return usage("list: --sort takes CODE or CODE:desc");
            // A fifth --sort is refused before it is stored, so at most four sort fields reach a
            // node.
            if (req.sorts.size() == 4)
                return usage("list: at most four --sort fields");
            req.sorts.emplace_back(field, order == "desc");
        } else if (a == "--show") {
            if (!parseIntList(v, req.show))
                return usage("list: --show takes CODE,CODE,...");
        } else {
            return usage("list: unexpected argument '" + a + "'");
        }
    }
    // Division and report nodes never get sort fields, so sorting them is refused here rather than
    // being ignored.
    if (req.entity == Entity::Division && !req.sorts.empty())
        return usage("list: divisions are listed in id order and cannot be sorted");
    if (req.entity == Entity::Report && !req.sorts.empty())
        return usage("list: reports are listed in id order and cannot be sorted");
    return 0;
}

// Fills a node of any of the three layouts from the request.
template <class Node>
void fillNode(Node& node, const ListRequest& req, int maxValues)
{
    // Field id 0 is set when no lookup was given. Values past maxValues are dropped without a
    // message.
    node.setFieldId(req.haveLookup ? req.field : 0);
    if (req.haveMatch)
        node.setMatchText(req.matchText);
    for (std::size_t i = 0; i < req.values.size() && int(i) < maxValues; ++i)
        node.setValue(int(i), req.values[i]);
}

// A null list prints nothing; otherwise each record prints as one line.
template <class List, class Line>
void printList(const List* list, Line line)
{
    if (!list)
        return;
    for (const auto* record : *list)
        printText(line(*record));
}

int cmdList(const Options& options)
{
    ListRequest req;
    if (const int rc = parseList(options.args, req); rc != 0)
        return rc;

    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    if (req.week)
        session.chooseWeek(*req.week);
    // Fields are printed for session.reportWeek(), which is read after any chooseWeek, not for
    // req.week directly.
    const int week = session.reportWeek();
    Singleton& registry = session.registry();
    // A node is added only when a lookup or a sort was requested; otherwise the query runs with no
    // nodes.
    const bool wantNode = req.haveLookup || !req.sorts.empty();

    // Each line starts with the record's id, followed by a tab and the field text for each --show
    // code in order. For example, id 12 with --show 3,5 gives "12", a tab, code 3's text, a tab,
    // then code 5's text.
    auto withShown = [&](std::string line, auto field) {
        for (int code : req.show)
            line += "\t" + field(code);
        return line;
    };

    switch (req.entity) {
    case Entity::Player: {
        PlayerQuery& query = registry.playerQuery();
        // The registry's query object is reused, so its nodes are cleared before one is added.
        query.clearNodes();
        if (wantNode) {
            PlayerQueryNode node;
            PlayerQuery::initNode(node);
            fillNode(node, req, PlayerQueryNode::kValueCount);
            for (std::size_t i = 0; i < req.sorts.size(); ++i) {
                node.setSortField(int(i), req.sorts[i].first);
                node.setSortDescending(int(i), req.sorts[i].second);
            }
            // The node's address is passed to the query, and the local node stays alive until the
            // end of this case, after run.
            query.addNode(&node);
        }
        const Tracked<PlyrList> list = query.run();
        printList(list.get(), [&](const Player& p) {
            return withShown(std::to_string(p.id()), [&](int code) { return fieldText(p, code, week); });
        });
        break;
    }
    case Entity::Franchise: {
        TeamQuery& query = registry.teamQuery();
        query.clearNodes();
        if (wantNode) {
            TeamQueryNode node;
            TeamQuery::initNode(node);
            fillNode(node, req, TeamQueryNode::kValueCount);
            for (std::size_t i = 0; i < req.sorts.size(); ++i) {
                node.setSortField(int(i), req.sorts[i].first);
                node.setSortDescending(int(i), req.sorts[i].second);
            }
            query.addNode(&node);
        }
        const Tracked<TeamList> list = query.run();
        printList(list.get(), [&](const Team& t) {
            return withShown(std::to_string(t.id()), [&](int code) { return fieldText(t, code, week); });
        });
        break;
    }
    case Entity::Division: {
        DivisionQuery& query = registry.divisionQuery();
        query.clearNodes();
        if (wantNode) {
            DivisionQueryNode node;
            DivisionQuery::initNode(node);
            fillNode(node, req, DivisionQueryNode::kValueCount);
            query.addNode(&node);
        }
        const Tracked<DivList> list = query.run();
        printList(list.get(), [&](const Division& d) {
            return withShown(std::to_string(d.id()), [&](int code) { return fieldText(d, code); });
        });
        break;
    }
    case Entity::Report: {
        ReportQuery& query = registry.reportQuery();
        query.clearNodes();
        if (wantNode) {
            ReportQueryNode node;
            ReportQuery::initNode(node);
            fillNode(node, req, ReportQueryNode::kValueCount);
            query.addNode(&node);
        }
        const Tracked<RptList> list = query.run();
        printList(list.get(), [&](const Report& d) {
            return withShown(std::to_string(d.id()), [&](int code) { return reportFieldText(d, code); });
        });
        break;
    }
    }
    return 0;
}

// The preferences are the program's, not a season's: no season is opened.
int cmdPrefs(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    // show takes exactly two words and set exactly four. Anything else, including extra words, is
    // a usage error.
    const bool show = args.size() == 2 && args[1] == "show";
    const bool set = args.size() == 4 && args[1] == "set";
    int code = 0;
    int number = 0;
    if (!show && !set)
        return usage("prefs takes show, or set CODE VALUE");
    if (set && !parseInt(args[2], code))
        return usage("prefs set: CODE is a number");
    // The background image value is stored as text, so only the other codes need a number.
    if (set && code != Preferences::kBackgroundImage && !parseInt(args[3], number))
        return usage("prefs set: VALUE of " + args[2] + " is a number");

    // Held until the registry is torn down.
    LeagueLock lock;
    if (set) {
        // The league folder is claimed only for set, so show runs without the lock.
        if (const int refused = claimLeague(lock, "."); refused != 0)
            return refused;
    }
    Singleton& registry = Singleton::instance();
    Preferences& prefs = registry.preferences();
    // The preferences are loaded before they are printed or changed, so a set keeps the other
    // stored values.
    prefs.load();
    int status = 0;
    if (show) {
        // Every code from kFirstCode to kLastCode, both ends included, is printed, with the
        // background image as text.
        for (int c = Preferences::kFirstCode; c <= Preferences::kLastCode; ++c) {
            const std::string value =
                c == Preferences::kBackgroundImage ? prefs.text(c) : std::to_string(prefs.value(c));
            printResult("%d %s\n", c, value.c_str());
        }
    } else if (!Preferences::isCode(code)) {
        std::fprintf(stderr, "Unknown preference %d.\n", code);
        status = kExitRefused;
    } else {
        if (code == Preferences::kBackgroundImage)
            prefs.setText(code, args[3]);
        else
            prefs.setNumber(code, number);
        if (prefs.save() != 0) {
            std::fprintf(stderr, "%s\n", prefs.saveFailureMessage().c_str());
            status = kExitRefused;
        }
    }
    // Teardown runs on every path after the registry is created.
    Singleton::teardown();
    return status;
}


const CommandRegistration kDump(10, "dump", "  dump FILE [--slot N]        header summary of a record or statistics file\n", cmdDump,
                                onlyReads);
const CommandRegistration kSeasons(15, "seasons",
                                   "  seasons                     the seasons that can be opened: YEAR NFL-TEAMS WEEKS\n",
                                   cmdSeasons, onlyReads);
const CommandRegistration kOpen(20, "open", "  open                        open the season and close it again\n", cmdOpen,
                                alwaysChanges);
const CommandRegistration kValue(30, "value",
                                 "  value player|franchise|division|report ID CODE [--week N | --all]\n"
                                 "                              one figure of one record\n",
                                 cmdValue, onlyReads);
const CommandRegistration kList(40, "list",
                                "  list players|franchises|divisions|reports [--where CODE=V1,V2,...]\n"
                                "       [--match CODE=TEXT] [--sort CODE[:desc]]... [--show CODE,CODE,...]\n"
                                "       [--week N | --all]\n"
                                "                              the records a query selects, one line each\n",
                                cmdList, onlyReads);
const CommandRegistration kPrefs(50, "prefs",
                                 "  prefs show                  every preference as CODE VALUE\n"
                                 "  prefs set CODE VALUE        change one preference\n",
                                 cmdPrefs,
                                 [](const std::vector<std::string>& args) { return changesUnless(args, {"show"}); });

} // namespace
