// gridmark-cli: the program's capabilities without windows. Parses the
// command line, calls the data side, prints what it answers. Results go to
// standard output, the program's messages to standard error; exit status 0
// on success, 1 when the program refuses or fails, 2 for a usage error.
//
// One writer per league folder: a command that changes the league holds the
// folder's lock (gridmark.lock) while it works and is refused, changing
// nothing, while the window or another command holds it. The commands that
// only read (their registrations say which) take no lock and write nothing.

#include "CliSupport.h"

#include "records/ReadOnlySession.h"
#include "records/Sticky.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

int run(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (!options.args.empty()) {
            options.args.push_back(a);
        } else if (a == "--version") {
            printResult("gridmark-cli %s\n", GRIDMARK_VERSION);
            return 0;
        } else if (a == "--help" || a == "-h") {
            printResult("usage: gridmark-cli [--home DIR] [--season YEAR] COMMAND ...\n"
                        "       gridmark-cli --version\n"
                        "commands:\n");
            for (const Command& command : commands())
                putResult(command.usageLines);
            return 0;
        } else if (a == "--home") {
            if (++i >= argc)
                return usage("--home needs a folder");
            options.home = argv[i];
        } else if (a == "--season") {
            int year = 0;
            if (++i >= argc || !parseInt(argv[i], year))
                return usage("--season needs a year");
            options.season = year;
        } else if (a.rfind("--", 0) == 0) {
            return usage("unknown option '" + a + "'");
        } else {
            options.args.push_back(a);
        }
    }
    if (options.args.empty())
        return usage("no command given");

    if (!options.home.empty() && ::chdir(options.home.c_str()) != 0) {
        std::fprintf(stderr, "%s: cannot use this folder as the league folder: %s\n", options.home.c_str(),
                     std::strerror(errno));
        return kExitRefused;
    }

    const std::string& name = options.args.front();
    for (const Command& command : commands()) {
        if (name != command.name)
            continue;
        setUsageCommand(command.usageLines);
        // A command that changes the league takes the folder's lock once its
        // arguments are known good; one that only reads takes none and may
        // run beside the window, so it must leave every byte of the folder as
        // it found it (see records/ReadOnlySession.h).
        options.changes = command.changes(options.args);
        if (options.changes)
            return command.run(options);
        const ReadOnlySession::Scope reading;
        return command.run(options);
    }
    return usage("unknown command '" + name + "'");
}

// Results that never reached standard output (a full disk behind a
// redirection, a pipe whose reader went away) are a failure like any other:
// a script must not take an empty answer for the program's.
int withOutputChecked(int status)
{
    errno = 0;
    flushResults();
    const int error = resultsError();
    if (error == 0)
        return status;
    std::fprintf(stderr, "gridmark-cli: the results could not be written to standard output: %s\n",
                 std::strerror(error));
    return status == 0 ? kExitRefused : status;
}

} // namespace

int main(int argc, char** argv)
{
    // Results for a file or a pipe are written in one piece at the end when
    // they fit, rather than a block at a time.
    static char results[1 << 16];
    if (!::isatty(STDOUT_FILENO))
        std::setvbuf(stdout, results, _IOFBF, sizeof results);
    int status = run(argc, argv);
    if (status == 0 && SeasonSession::closingFailed())
        status = kExitRefused;
    // Said, but no failure of the command: they hold only what the dialogs
    // offer first next time, never a change the command was run for.
    if (const std::string lost = Sticky::takeClosingFailure(); !lost.empty())
        printMessage(lost);
    return withOutputChecked(status);
}
