// A season from public NFL data: a new season for a year of the NFL table,
// and the season's schedule and players imported from the public files.

#include "CliSupport.h"

#include "league/NewSeason.h"
#include "records/Singleton.h"
#include "rules/NflImport.h"
#include "rules/NflStatsImport.h"

#include <cstdio>
#include <string>

namespace {

int cmdSeason(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    if (args.size() < 2 || args[1] != "new")
        return usage("season needs 'new YEAR'");
    int year = 0;
    if (args.size() != 3 || !parseInt(args[2], year))
        return usage("season new needs a YEAR");
    LeagueLock lock;
    if (const int refused = claimLeague(lock, "."); refused != 0)
        return refused;
    // Its messages quote only the folder's path and numbers: printed as
    // they are.
    const NewSeasonResult result = createSeason(year);
    if (!result.created) {
        std::fprintf(stderr, "%s\n", result.message.c_str());
        return kExitRefused;
    }
    std::printf("%s\n", result.message.c_str());
    return 0;
}

// The messages go to standard error, the summary to standard output. They
// quote the file's path and fields in UTF-8, as the file has them.
void printAll(const std::vector<std::string>& messages)
{
    for (const std::string& message : messages)
        std::fprintf(stderr, "%s\n", message.c_str());
}

// import stats FILE... [--week N]: each file in turn; a file refused changes
// nothing and the others are still imported.
int importStats(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    std::vector<std::string> paths;
    int week = 0;
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--week") {
            if (i + 1 >= args.size() || !parseInt(args[i + 1], week) || week < 1)
                return usage("import stats: --week needs a week number from 1");
            ++i;
        } else if (args[i].rfind("--", 0) == 0) {
            return usage("import stats: unexpected option '" + args[i] + "'");
        } else {
            paths.push_back(args[i]);
        }
    }
    if (paths.empty())
        return usage("import stats needs at least one FILE");

    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    int status = 0;
    for (const std::string& path : paths) {
        const StatsImportResult result = importStatistics(session.registry(), path, week);
        printAll(result.messages);
        if (!result.imported || result.writesFailed > 0)
            status = kExitRefused;
        if (!result.imported)
            continue;
        std::printf("%s\n", statsImportSummary(path, result).c_str());
        for (const std::string& change : result.pointsChanged)
            std::printf("  %s\n", change.c_str());
    }
    return status;
}

int cmdImport(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    if (args.size() >= 2 && args[1] == "stats")
        return importStats(options);
    if (args.size() < 2 || (args[1] != "schedule" && args[1] != "players"))
        return usage("import needs 'schedule FILE', 'players FILE' or 'stats FILE...'");
    if (args.size() != 3 || args[2].rfind("--", 0) == 0)
        return usage("import " + args[1] + " needs one FILE");
    const std::string& path = args[2];

    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    if (args[1] == "schedule") {
        const ScheduleImportResult result = importSchedule(session.registry(), path);
        printAll(result.messages);
        if (!result.imported)
            return kExitRefused;
        std::printf("%s\n", scheduleImportSummary(result).c_str());
        return 0;
    }
    const PlayerImportResult result = importPlayers(session.registry(), path);
    printAll(result.messages);
    if (!result.imported)
        return kExitRefused;
    std::printf("%s\n", playerImportSummary(result).c_str());
    return result.writesFailed > 0 ? kExitRefused : 0;
}

const CommandRegistration kSeason(135, "season",
                                  "  season new YEAR             make an empty season of the NFL of that year\n",
                                  cmdSeason, alwaysChanges);
const CommandRegistration kImport(136, "import",
                                  "  import schedule FILE        the open season's NFL games from the public\n"
                                  "                              games file (CSV)\n"
                                  "  import players FILE         the open season's QBs, RBs, WRs, TEs and kickers\n"
                                  "                              from the public roster file (CSV)\n"
                                  "  import stats FILE... [--week N]\n"
                                  "                              the open season's weekly player or team\n"
                                  "                              statistics from the public weekly files (CSV)\n",
                                  cmdImport, alwaysChanges);

} // namespace
