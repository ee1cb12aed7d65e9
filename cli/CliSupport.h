#pragma once

// What every gridmark-cli command shares: the parsed command line, usage
// errors, number parsing, week options, the open season of a command, and
// the table of commands that main() dispatches on.

#include "league/SeasonOpening.h"
#include "records/LeagueLock.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Singleton;

constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

struct Options {
    std::string home;
    std::optional<int> season;
    std::vector<std::string> args; // the command and its arguments
    // Whether the command may change the league: it then holds the league
    // folder's lock while it works; otherwise it runs in a read-only session
    // and writes nothing there (see main.cpp).
    bool changes = false;
};

// Prints the problem and the usage lines of the command being run (the
// program's own usage line before a command is known); answers the usage
// exit status. The problem quotes arguments as they were typed.
int usage(const std::string& problem);
// The command whose usage lines a usage error prints; main() sets it once
// the command is known.
void setUsageCommand(const char* usageLines);

// Results go to standard output through these, so that a write the system
// refuses is caught with its reason the moment it happens: the stream keeps
// only its error flag, and a write of more than its buffer fails inside the
// call, leaving nothing to fail again when the results are flushed at the end.
[[gnu::format(printf, 1, 2)]] void printResult(const char* format, ...);
void putResult(const std::string& text);
void flushResults();
// The reason of the first refused write of the results, 0 while none was.
int resultsError();

// The league's texts (names, and the rules' messages that quote them) are
// kept in the record files' code page; the terminal types and reads UTF-8.
// Every argument that becomes or looks up a record text goes through
// recordText, and everything printed that may hold one through printText or
// printMessage. Paths are neither: they stay as the system gives them.
std::string recordText(const std::string& typed);
// One line to standard output.
void printText(const std::string& text);
// One line to standard error.
void printMessage(const std::string& message);
// printMessage, answering the status of a refusal.
int refuse(const std::string& message);
bool parseInt(const std::string& text, int& out);
// "V1,V2,..." of whole numbers.
bool parseIntList(const std::string& text, std::vector<int>& out);

// A week option as typed: --week N (1-20) or --all. Consumes the option at
// args[i] when it is one; sets `bad` (with a usage message printed) when it
// is malformed.
bool takeWeekOption(const std::vector<std::string>& args, std::size_t& i, std::optional<int>& week, bool& bad);
// The arguments from `first` on of a command that takes only a week option:
// 0, or the usage status with the problem printed (`what` names the command).
int parseWeekOnly(const std::vector<std::string>& args, std::size_t first, const std::string& what,
                  std::optional<int>& week);

// Takes the lock of the league in `folder` for this command; when another
// program holds it (or it cannot be taken), prints why and answers the
// status of a refusal, else 0. The folder's path is printed as the system
// gives it.
int claimLeague(LeagueLock& lock, const std::string& folder);

// An open season for the length of a command: the registry with the
// preferences loaded and the season opened as at start-up; at the end the
// preferences are saved (without this run's week choice) and everything is
// closed as at shutdown. A command that changes the league first takes the
// folder's lock, and holds it until everything is closed; refused, nothing
// is opened and reportFailure() prints the refusal. A command that only
// reads saves nothing.
class SeasonSession {
public:
    explicit SeasonSession(const Options& options);
    ~SeasonSession();
    SeasonSession(const SeasonSession&) = delete;
    SeasonSession& operator=(const SeasonSession&) = delete;

    bool opened() const { return m_result.opened; }
    // Prints the opening's messages; answers the exit status for a failure.
    int reportFailure() const;
    const SeasonOpenResult& result() const { return m_result; }
    Singleton& registry() const { return *m_registry; }

    // As if the week were chosen in the main window's week selector, for
    // this run only.
    void chooseWeek(int week);
    int reportWeek() const;
    int selectedWeek() const;

    // Whether a session, when it closed, could not save what it keeps at the
    // end (the preferences): the run then fails whatever its command said.
    static bool closingFailed();

private:
    static inline bool s_closingFailed = false;
    // Why the season could not be opened when a file it needs is missing;
    // empty when none is.
    std::string missingFileMessage() const;

    // Declared first: released only once the registry is torn down.
    LeagueLock m_lock;
    std::string m_refusal;
    Singleton* m_registry = nullptr;
    bool m_changes = false;
    int m_year = 0;
    bool m_yearGiven = false;
    SeasonOpenResult m_result;
    bool m_weekChosen = false;
    int m_storedSelectedWeek = 0;
    int m_storedReportWeek = 0;
};

// Commands register themselves; main() dispatches on the name and builds
// the usage text from the registrations in their order.
using CommandFunction = int (*)(const Options& options);
// Whether a command line (the command and its arguments) changes the league.
using ChangesFunction = bool (*)(const std::vector<std::string>& args);
bool alwaysChanges(const std::vector<std::string>& args);
bool onlyReads(const std::vector<std::string>& args);
// True unless the subcommand (the first argument) is one of `reading`.
bool changesUnless(const std::vector<std::string>& args, std::initializer_list<std::string_view> reading);

struct CommandRegistration {
    CommandRegistration(int order, const char* name, const char* usageLines, CommandFunction run,
                        ChangesFunction changes);
};

struct Command {
    int order;
    const char* name;
    const char* usageLines;
    CommandFunction run;
    ChangesFunction changes;
};

const std::vector<Command>& commands();
