// The sample league: a complete season folder a new user can open at once.

#include "CliSupport.h"

#include "sample/SampleLeague.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

int cmdSample(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    std::string folder;
    int year = 1998;
    int merged = 6;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--year" || args[i] == "--merged") {
            int& target = args[i] == "--year" ? year : merged;
            if (i + 1 >= args.size() || !parseInt(args[i + 1], target))
                return usage(args[i] + " needs a number");
            ++i;
        } else if (folder.empty() && args[i].rfind("--", 0) != 0) {
            folder = args[i];
        } else {
            return usage("sample: unexpected argument '" + args[i] + "'");
        }
    }
    if (folder.empty())
        return usage("sample needs a DIR");

    // A folder that is there may hold a league a program has open; one that
    // is not there holds none, and the sample makes it.
    LeagueLock lock;
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) {
        if (const int refused = claimLeague(lock, folder); refused != 0)
            return refused;
    }

    // Progress is for someone watching; a script or a pipe gets the outcome only.
    SampleLeagueProgress progress;
    if (::isatty(STDOUT_FILENO))
        progress = [](const std::string& status) { printResult("%s\n", status.c_str()); };
    const SampleLeagueResult result = createSampleLeague(folder, year, merged, progress);
    if (!result.created) {
        std::fprintf(stderr, "%s\n", result.message.c_str());
        return kExitRefused;
    }
    printResult("%s\n", result.message.c_str());
    return 0;
}

const CommandRegistration kSample(140, "sample",
                                  "  sample DIR [--year 1998] [--merged N]\n"
                                  "                              make the sample league in DIR with N weeks\n"
                                  "                              merged (6 unless told)\n",
                                  cmdSample, alwaysChanges);

} // namespace
