// Merging weekly statistics files into the open season.

#include "CliSupport.h"

#include "records/Singleton.h"
#include "rules/StatsMerge.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

int cmdMerge(const Options& options)
{
    if (options.args.size() < 2)
        return usage("merge needs at least one FILE");
    // Any later argument that starts with "--" is refused before the season is opened, so a stray
    // option never starts a partial merge.
    for (std::size_t i = 1; i < options.args.size(); ++i)
        if (options.args[i].rfind("--", 0) == 0)
            return usage("merge: unexpected option '" + options.args[i] + "'");

    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    // Progress is drawn only when stderr is a terminal. Each update starts with "\r" so it
    // overwrites the same line, and "\r\033[K" clears that line after each file so that messages
    // begin on a clean line.
    const bool terminal = ::isatty(STDERR_FILENO) != 0;
    int status = 0;
    // Files are merged one after another in the order given. A refused file does not stop the
    // later ones, but it leaves the exit status at kExitRefused.
    for (std::size_t i = 1; i < options.args.size(); ++i) {
        const std::string& path = options.args[i];
        StatsMergeCallback progress;
        if (terminal)
            progress = [&path](const StatsMergeProgress& p) {
                std::fprintf(stderr, "\r%s: %d of %d records", path.c_str(), p.done, p.total);
                std::fflush(stderr);
            };
        const StatsMergeResult result = mergeStatistics(session.registry(), path, progress);
        if (terminal)
            std::fprintf(stderr, "\r\033[K");
        for (const std::string& message : result.messages)
            std::fprintf(stderr, "%s\n", message.c_str());
        if (result.merged) {
            printResult("%s\n", mergeSummary(path, result).c_str());
            for (const std::string& line : corrections::reportLines(result.corrections))
                printResult("  %s\n", line.c_str());
        }
        // A merge that succeeded but had failed writes still ends the command with kExitRefused.
        if (!result.merged || result.writesFailed > 0)
            status = kExitRefused;
    }
    return status;
}

const CommandRegistration kMerge(55, "merge",
                                 "  merge FILE...               merge weekly statistics files, in order\n", cmdMerge,
                                 alwaysChanges);

} // namespace
