// A season from public NFL data: a new season for a year of the NFL table,
// and the season's schedule and players imported from the public files.

#include "CliSupport.h"

#include "league/ImportSettings.h"
#include "league/NewSeason.h"
#include "league/Pro.h"
#include "records/Singleton.h"
#include "publicdata/NflImport.h"
#include "publicdata/NflPlays.h"
#include "publicdata/NflStatsImport.h"

#include <cstdio>
#include <string>

namespace {

// season td-distance [YARDS]: the distance a touchdown of the weekly files
// is stored at when no play-by-play file measures it.
int touchdownDistance(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    int yards = 0;
    if (args.size() > 3 || (args.size() == 3 && !parseInt(args[2], yards)))
        return usage("season td-distance takes at most one YARDS, a whole number");
    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    const int year = session.registry().pro().year();
    std::string failure;
    if (args.size() == 3) {
        if (importsettings::saveTouchdownDistance(year, yards, failure) != 0) {
            std::fprintf(stderr, "%s\n", failure.c_str());
            return kExitRefused;
        }
        return 0;
    }
    ImportSettings settings;
    if (importsettings::load(year, settings, failure) != 0) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return kExitRefused;
    }
    printResult("%d\n", settings.touchdownDistance);
    return 0;
}

bool seasonChanges(const std::vector<std::string>& args)
{
    return !(args.size() == 2 && args[1] == "td-distance");
}

int cmdSeason(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    if (args.size() >= 2 && args[1] == "td-distance")
        return touchdownDistance(options);
    if (args.size() < 2 || args[1] != "new")
        return usage("season needs 'new YEAR' or 'td-distance [YARDS]'");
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
    printResult("%s\n", result.message.c_str());
    return 0;
}

// The messages go to standard error, the summary to standard output. They
// quote the file's path and fields in UTF-8, as the file has them. An
// import tells first the rows it left out for having no place in the season
// (by kind), then those with a fault of their own (by line).
void printAll(const std::vector<std::string>& messages)
{
    for (const std::string& message : messages)
        std::fprintf(stderr, "%s\n", message.c_str());
}

// import stats FILE... [--week N] [--plays FILE] [--replace-hand]: each file
// in turn; a file refused changes nothing and the others are still
// imported. The plays are read first; a file of plays that cannot be used
// stops everything.
int importStats(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    std::vector<std::string> paths;
    std::string playsPath;
    int week = 0;
    bool replaceHand = false;
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--replace-hand") {
            replaceHand = true;
        } else if (args[i] == "--week") {
            if (i + 1 >= args.size() || !parseInt(args[i + 1], week) || week < 1)
                return usage("import stats: --week needs a week number from 1");
            ++i;
        } else if (args[i] == "--plays") {
            if (i + 1 >= args.size() || !playsPath.empty())
                return usage("import stats: --plays needs one FILE");
            playsPath = args[++i];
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
    PlayDistances plays;
    if (!playsPath.empty()) {
        const PlaysReadResult read = readPlays(playsPath, session.registry().pro(), plays);
        printAll(read.messages);
        if (!read.read)
            return kExitRefused;
        printResult("%s\n", playsSummary(playsPath, session.registry().pro().year(), plays).c_str());
    }
    int status = 0;
    for (const std::string& path : paths) {
        const StatsImportResult result = importStatistics(session.registry(), path, week, {},
                                                          playsPath.empty() ? nullptr : &plays, replaceHand);
        printAll(result.imported ? importDetails(result.skipped, result.messages) : result.messages);
        if (!result.imported || result.writesFailed > 0)
            status = kExitRefused;
        if (!result.imported)
            continue;
        printResult("%s\n", statsImportSummary(path, result).c_str());
        for (const std::string& line : corrections::reportLines(result.corrections))
            printResult("  %s\n", line.c_str());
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
        printAll(result.imported ? importDetails(result.skipped, result.messages) : result.messages);
        if (!result.imported)
            return kExitRefused;
        printResult("%s\n", scheduleImportSummary(result).c_str());
        return 0;
    }
    const PlayerImportResult result = importPlayers(session.registry(), path);
    printAll(result.imported ? importDetails(result.skipped, result.messages) : result.messages);
    if (!result.imported)
        return kExitRefused;
    printResult("%s\n", playerImportSummary(result).c_str());
    return result.writesFailed > 0 ? kExitRefused : 0;
}

const CommandRegistration kSeason(135, "season",
                                  "  season new YEAR             make an empty season of the NFL of that year\n"
                                  "  season td-distance [YARDS]  the yards a touchdown of the weekly files is\n"
                                  "                              stored at without a play-by-play file\n",
                                  cmdSeason, seasonChanges);
const CommandRegistration kImport(136, "import",
                                  "  import schedule FILE        the open season's NFL games from the public\n"
                                  "                              games file (CSV)\n"
                                  "  import players FILE         the open season's QBs, RBs, WRs, TEs and kickers\n"
                                  "                              from the public roster file (CSV)\n"
                                  "  import stats FILE... [--week N] [--plays FILE]\n"
                                  "       [--replace-hand]\n"
                                  "                              the open season's weekly player or team\n"
                                  "                              statistics from the public weekly files (CSV);\n"
                                  "                              the touchdowns measured by the season's\n"
                                  "                              play-by-play file; weeks entered by hand are\n"
                                  "                              kept unless --replace-hand\n",
                                  cmdImport, alwaysChanges);

} // namespace
