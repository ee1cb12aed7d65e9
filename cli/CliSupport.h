#pragma once

// What every gridmark-cli command shares: the parsed command line, usage
// errors, number parsing, week options, the open season of a command, and
// the table of commands that main() dispatches on.

#include "league/SeasonOpening.h"

#include <optional>
#include <string>
#include <vector>

class Singleton;

constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

struct Options {
    std::string home;
    std::optional<int> season;
    std::vector<std::string> args; // the command and its arguments
};

// Prints the problem and the usage text; answers the usage exit status.
// The problem quotes arguments as they were typed.
int usage(const std::string& problem);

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

// An open season for the length of a command: the registry with the
// preferences loaded and the season opened as at start-up; at the end the
// preferences are saved (without this run's week choice) and everything is
// closed as at shutdown.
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
    Singleton& registry() const { return m_registry; }

    // As if the week were chosen in the main window's week selector, for
    // this run only.
    void chooseWeek(int week);
    int reportWeek() const;
    int selectedWeek() const;

private:
    Singleton& m_registry;
    SeasonOpenResult m_result;
    bool m_weekChosen = false;
    int m_storedSelectedWeek = 0;
    int m_storedReportWeek = 0;
};

// Commands register themselves; main() dispatches on the name and builds
// the usage text from the registrations in their order.
using CommandFunction = int (*)(const Options& options);

struct CommandRegistration {
    CommandRegistration(int order, const char* name, const char* usageLines, CommandFunction run);
};

struct Command {
    int order;
    const char* name;
    const char* usageLines;
    CommandFunction run;
};

const std::vector<Command>& commands();
