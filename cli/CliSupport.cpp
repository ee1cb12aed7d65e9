#include "CliSupport.h"

#include "league/FieldKind.h"
#include "league/Preferences.h"
#include "records/CodePage.h"
#include "records/Singleton.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

std::vector<Command>& registry()
{
    static std::vector<Command> table;
    return table;
}

} // namespace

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

bool changesUnless(const std::vector<std::string>& args, std::initializer_list<std::string_view> reading)
{
    const std::string_view subcommand = args.size() > 1 ? std::string_view(args[1]) : std::string_view();
    return std::find(reading.begin(), reading.end(), subcommand) == reading.end();
}

int usage(const std::string& problem)
{
    std::fprintf(stderr, "gridmark-cli: %s\n", problem.c_str());
    std::fprintf(stderr, "usage: gridmark-cli [--home DIR] [--season YEAR] COMMAND ...\n"
                         "       gridmark-cli --version\n"
                         "commands:\n");
    for (const Command& command : commands())
        std::fputs(command.usageLines, stderr);
    return kExitUsage;
}

std::string recordText(const std::string& typed)
{
    return codepage::fromUtf8(typed);
}

void printText(const std::string& text)
{
    const std::string line = codepage::toUtf8(text) + '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
}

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
        m_refusal = m_lock.message();
        return;
    }
    m_registry = &Singleton::instance();
    Preferences& prefs = m_registry->preferences();
    prefs.load();
    const int year = options.season ? *options.season : prefs.value(Preferences::kSeasonYear);
    m_result = openThisSeason(*m_registry, year);
    if (!m_result.opened && m_result.messages.empty())
        m_result.messages.push_back("There is no " + std::to_string(year) +
                                    " season to open: seasons begin with 1994.");
    // The opening may correct the stored weeks; those corrections stay.
    m_storedSelectedWeek = prefs.value(Preferences::kSelectedWeek);
    m_storedReportWeek = prefs.value(Preferences::kReportWeek);
}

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

int SeasonSession::reportFailure() const
{
    // A path, as the system gives it: not a record text.
    if (!m_refusal.empty()) {
        std::fprintf(stderr, "%s\n", m_refusal.c_str());
        return kExitRefused;
    }
    for (const std::string& message : m_result.messages)
        printMessage(message);
    return kExitRefused;
}

void SeasonSession::chooseWeek(int week)
{
    Preferences& prefs = m_registry->preferences();
    m_weekChosen = true;
    if (week != kWholeSeason)
        prefs.setNumber(Preferences::kSelectedWeek, week);
    prefs.setNumber(Preferences::kReportWeek, week);
}

int SeasonSession::reportWeek() const
{
    return m_registry->preferences().value(Preferences::kReportWeek);
}

int SeasonSession::selectedWeek() const
{
    return m_registry->preferences().value(Preferences::kSelectedWeek);
}
