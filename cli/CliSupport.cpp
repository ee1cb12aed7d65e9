/*
 * Shared support for the gridmark-cli commands. Commands add themselves to an ordered table while
 * static objects are built, and main() dispatches on that table. Results go to standard output
 * through wrappers that record the first refused write, while messages go to standard error. Typed
 * arguments are converted into the record code page, and record texts are converted back when
 * printed. Integer and week options are parsed here. SeasonSession takes the folder's lock when
 * the command changes the league, then builds the registry, loads the preferences and opens the
 * season. Its destructor writes back the week preferences it stored and saves them, then tears the
 * registry down.
 */
#include "CliSupport.h"

#include "league/FieldKind.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "records/CodePage.h"
#include "records/SeasonFiles.h"
#include "records/Singleton.h"
#include "reports/ReportFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// A function-local static is built on its first call, so registrations in other translation units
// can add to it during their own static initialisation, whatever the order in which the
// translation units are initialised.
std::vector<Command>& registry()
{
    static std::vector<Command> table;
    return table;
}

// Null until main() calls setUsageCommand; usage() then prints the program's own usage line
// instead.
const char* g_usageLines = nullptr;
// Holds the errno of the first refused write of the results. Once set, it is never overwritten.
int g_resultsError = 0;

// Called after every write of the results: errno still holds the reason of
// a write the system has just refused.
void noteResultsError()
{
    // The stream's error flag is sticky, so without the zero check a later call would replace the
    // first reason with whatever errno then holds. EIO stands in when the failed write left errno
    // at 0.
    if (g_resultsError == 0 && std::ferror(stdout))
        g_resultsError = errno != 0 ? errno : EIO;
}

} // namespace

// The table is sorted again after each append, so the usage text follows `order` whatever order
// the registrations are built in (draft 102, trade 104, transactions 106, season 135, import 136).
// std::sort is not stable, so two commands with the same order may come out either way.
CommandRegistration::CommandRegistration(int order, const char* name, const char* usageLines, CommandFunction run,
                                         ChangesFunction changes)
{
    std::vector<Command>& table = registry();
    table.push_back(Command{order, name, usageLines, run, changes});
    std::sort(table.begin(), table.end(), [](const Command& a, const Command& b) { return a.order < b.order; });
}

const std::vector<Command>& commands()
{
    return registry();
}

bool alwaysChanges(const std::vector<std::string>&)
{
    return true;
}

bool onlyReads(const std::vector<std::string>&)
{
    return false;
}

// args[0] is the command, so args[1] is the subcommand, and a missing one compares as an empty
// view. With reading {"status","board"}, {"draft","status"} gives false, {"draft","pick","7"}
// gives true, and {"draft"} gives true.
bool changesUnless(const std::vector<std::string>& args, std::initializer_list<std::string_view> reading)
{
    const std::string_view subcommand = args.size() > 1 ? std::string_view(args[1]) : std::string_view();
    return std::find(reading.begin(), reading.end(), subcommand) == reading.end();
}

void setUsageCommand(const char* usageLines)
{
    g_usageLines = usageLines;
}

int usage(const std::string& problem)
{
    std::fprintf(stderr, "gridmark-cli: %s\n", problem.c_str());
    if (g_usageLines) {
        std::fprintf(stderr, "usage:\n%s", g_usageLines);
    } else {
        std::fprintf(stderr, "usage: gridmark-cli [--home DIR] [--season YEAR] COMMAND ...\n"
                             "       gridmark-cli --help     every command and its options\n");
    }
    return kExitUsage;
}

void printResult(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stdout, format, arguments);
    va_end(arguments);
    noteResultsError();
}

void putResult(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    noteResultsError();
}

void flushResults()
{
    std::fflush(stdout);
    noteResultsError();
}

int resultsError()
{
    return g_resultsError;
}

std::string recordText(const std::string& typed)
{
    return codepage::fromUtf8(typed);
}

void printText(const std::string& text)
{
    putResult(codepage::toUtf8(text) + '\n');
}

// Unlike putResult, this does not go through noteResultsError, so a failed write to standard error
// never shows up in resultsError().
void printMessage(const std::string& message)
{
    const std::string line = codepage::toUtf8(message) + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

int refuse(const std::string& message)
{
    printMessage(message);
    return kExitRefused;
}

// errno is cleared first because strtol sets it only on a range error. The `*end` test rejects
// trailing text: "12x" stops at 'x' and fails. strtol itself skips leading spaces and takes a
// sign. The explicit bounds matter where long is 64 bits: "2147483648" fits a long but is refused
// here.
bool parseInt(const std::string& text, int& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || v < -2147483647L - 1 || v > 2147483647L)
        return false;
    out = int(v);
    return true;
}

// Appends to `out` without clearing it. Each item between commas must parse on its own, so an
// empty item fails through parseInt's empty check. "12,34" yields 12 and 34, while "12,,34", "12,"
// and "" are refused.
bool parseIntList(const std::string& text, std::vector<int>& out)
{
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int v = 0;
        if (!parseInt(item, v))
            return false;
        out.push_back(v);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return !out.empty();
}

// The week is converted from the typed 1-based form to the 0-based stored one: --week 3 stores 2.
// A malformed --week still returns true with `bad` set, so callers must check `bad` before using
// `week`. On success `i` is moved onto the value, and the caller's loop then steps past it.
bool takeWeekOption(const std::vector<std::string>& args, std::size_t& i, std::optional<int>& week, bool& bad)
{
    if (args[i] == "--all") {
        week = kWholeSeason;
        return true;
    }
    if (args[i] != "--week")
        return false;
    int n = 0;
    if (i + 1 >= args.size() || !parseInt(args[i + 1], n) || n < 1 || n > kWeekSlots) {
        usage("--week needs a week from 1 to 20");
        bad = true;
        return true;
    }
    week = n - 1;
    ++i;
    return true;
}

// Any argument that is not a week option is a usage error. When several week options are given,
// the last one wins.
int parseWeekOnly(const std::vector<std::string>& args, std::size_t first, const std::string& what,
                  std::optional<int>& week)
{
    for (std::size_t i = first; i < args.size(); ++i) {
        bool bad = false;
        if (takeWeekOption(args, i, week, bad)) {
            if (bad)
                return kExitUsage;
            continue;
        }
        return usage(what + ": unexpected argument '" + args[i] + "'");
    }
    return 0;
}

int claimLeague(LeagueLock& lock, const std::string& folder)
{
    if (lock.acquire(folder, LeagueLock::kCommandLineProgram) == LeagueLock::kTaken)
        return 0;
    std::fprintf(stderr, "%s\n", lock.message().c_str());
    return kExitRefused;
}

SeasonSession::SeasonSession(const Options& options)
    : m_changes(options.changes)
{
    // The lock comes before the registry, whose building already reads the
    // sticky settings that a writer may be about to save.
    if (m_changes && m_lock.acquire(".", LeagueLock::kCommandLineProgram) != LeagueLock::kTaken) {
        // m_registry stays null here, so the destructor neither saves nor tears down, and
        // reportFailure() prints this refusal first.
        m_refusal = m_lock.message();
        return;
    }
    m_registry = &Singleton::instance();
    Preferences& prefs = m_registry->preferences();
    prefs.load();
    const int year = options.season ? *options.season : prefs.value(Preferences::kSeasonYear);
    m_year = year;
    m_yearGiven = options.season.has_value();
    m_result = openThisSeason(*m_registry, year);
    // This fallback is added only when the opening failed without saying why.
    if (!m_result.opened && m_result.messages.empty())
        m_result.messages.push_back("There is no " + std::to_string(year) +
                                    " season to open: seasons begin with 1994.");
    // The opening may correct the stored weeks; those corrections stay.
    m_storedSelectedWeek = prefs.value(Preferences::kSelectedWeek);
    // These values are read after openThisSeason, so they include its corrections. The destructor
    // writes them back over any week chosen during this run.
    m_storedReportWeek = prefs.value(Preferences::kReportWeek);
}

// A null registry means the lock was refused and nothing was built. The stored weeks are written
// back before saving, so chooseWeek never persists. A failed save sets the static flag that main()
// can check after the session is gone. m_lock is declared first and is therefore destroyed last,
// after the teardown below.
SeasonSession::~SeasonSession()
{
    if (!m_registry)
        return;
    if (m_changes) {
        Preferences& prefs = m_registry->preferences();
        if (m_weekChosen) {
            prefs.setNumber(Preferences::kSelectedWeek, m_storedSelectedWeek);
            prefs.setNumber(Preferences::kReportWeek, m_storedReportWeek);
        }
        if (prefs.save() != 0) {
            std::fprintf(stderr, "%s\n", prefs.saveFailureMessage().c_str());
            s_closingFailed = true;
        }
    }
    Singleton::teardown();
}

bool SeasonSession::closingFailed()
{
    return s_closingFailed;
}

// The order of checks matters: the lock refusal, then a missing file, then the opening's own
// messages. A missing file explains the failure better than those messages.
int SeasonSession::reportFailure() const
{
    // A path, as the system gives it: not a record text.
    if (!m_refusal.empty()) {
        std::fprintf(stderr, "%s\n", m_refusal.c_str());
        return kExitRefused;
    }
    if (const std::string missing = missingFileMessage(); !missing.empty())
        return refuse(missing);
    for (const std::string& message : m_result.messages)
        printMessage(message);
    return kExitRefused;
}

std::string SeasonSession::missingFileMessage() const
{
    const auto missing = [](const std::string& name) {
        std::error_code ec;
        return !name.empty() && !std::filesystem::exists(name, ec);
    };
    const std::string players = seasonFileName("PLYR_%d.DB", m_year);
    // The player file is checked only for years after Pro::kFirstYear. When it is missing, the
    // message lists the seasons found here, joined as "1996, 1997", or else says how to make one.
    if (m_year > Pro::kFirstYear && missing(players)) {
        // A newcomer's first command in a fresh folder lands here, on the
        // season the preferences' default names.
        std::string message = "There is no " + std::to_string(m_year) + " season in this folder: " + players +
                              " is missing.";
        std::string years;
        for (const SeasonChoice& season : availableSeasons(m_registry->pro()))
            years += (years.empty() ? "" : ", ") + std::to_string(season.year);
        if (!years.empty())
            return message + " The seasons here: " + years + "; choose one with --season YEAR.";
        return message + " Make one with `gridmark-cli season new YEAR`, or the sample league with "
                         "`gridmark-cli sample DIR`.";
    }
    // A reader builds the files a first opening makes where the league never
    // sees them; when even that failed, the league must be opened once by a
    // program that may write there.
    if (m_changes)
        return {};
    // Only a session that only reads gets this far. The first of these files that is missing is
    // named. The suggested open command repeats --season only when the user gave one.
    for (const std::string& name :
         {std::string(ReportFile::kFileName), seasonFileName("SCORE_%d.DB", m_year),
          seasonFileName("TEAM_%d.DB", m_year), seasonFileName("DIV_%d.DB", m_year)}) {
        if (missing(name)) {
            const std::string open =
                m_yearGiven ? "gridmark-cli --season " + std::to_string(m_year) + " open" : "gridmark-cli open";
            return name + " is missing in this folder, and a command that only reads makes no file: run `" + open +
                   "` first.";
        }
    }
    return {};
}

// For kWholeSeason only the report week changes, and the selected week keeps its value.
// m_weekChosen tells the destructor to restore the stored weeks.
void SeasonSession::chooseWeek(int week)
{
    Preferences& prefs = m_registry->preferences();
    m_weekChosen = true;
    if (week != kWholeSeason)
        prefs.setNumber(Preferences::kSelectedWeek, week);
    prefs.setNumber(Preferences::kReportWeek, week);
}

// Reads the live preferences, so the value reflects chooseWeek for the rest of this run.
int SeasonSession::reportWeek() const
{
    return m_registry->preferences().value(Preferences::kReportWeek);
}

int SeasonSession::selectedWeek() const
{
    return m_registry->preferences().value(Preferences::kSelectedWeek);
}
