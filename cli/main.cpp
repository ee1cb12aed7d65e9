// gridmark-cli: the program's capabilities without windows. Parses the
// command line, calls the data side, prints what it answers.

#include "FileDump.h"
#include "SeasonOpening.h"
#include "Singleton.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

const char kUsage[] =
    "usage: gridmark-cli [--home DIR] [--season YEAR] COMMAND ...\n"
    "       gridmark-cli --version\n"
    "commands:\n"
    "  dump FILE [--slot N]   header summary of a record or statistics file\n"
    "  open                   open the season and close it again\n";

int usage(const std::string& problem)
{
    std::fprintf(stderr, "gridmark-cli: %s\n%s", problem.c_str(), kUsage);
    return kExitUsage;
}

bool parseInt(const std::string& text, int& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || v < -2147483647L || v > 2147483647L)
        return false;
    out = int(v);
    return true;
}

struct Options {
    std::string home;
    int season = 0;
    bool haveSeason = false;
    std::vector<std::string> args; // the command and its arguments
};

int cmdDump(const std::vector<std::string>& args)
{
    std::string path;
    int slot = -1;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--slot") {
            if (i + 1 >= args.size() || !parseInt(args[i + 1], slot) || slot < 0)
                return usage("--slot needs a slot number from 0");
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
    std::fputs(r.text.c_str(), stdout);
    if (r.result != 0) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), r.failure.c_str());
        return kExitRefused;
    }
    return 0;
}

int cmdOpen(const Options& options)
{
    if (!options.haveSeason)
        return usage("open needs --season YEAR");
    Singleton& registry = Singleton::instance();
    const SeasonOpenResult r = openThisSeason(registry, options.season);
    Singleton::teardown();
    if (!r.opened) {
        std::fprintf(stderr, "%s\n", r.message.c_str());
        return kExitRefused;
    }
    std::printf("Season: %d\n", options.season);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (!options.args.empty()) {
            options.args.push_back(a);
        } else if (a == "--version") {
            std::printf("gridmark-cli %s\n", GRIDMARK_VERSION);
            return 0;
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--home") {
            if (++i >= argc)
                return usage("--home needs a folder");
            options.home = argv[i];
        } else if (a == "--season") {
            if (++i >= argc || !parseInt(argv[i], options.season))
                return usage("--season needs a year");
            options.haveSeason = true;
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

    const std::string& command = options.args.front();
    if (command == "dump")
        return cmdDump(options.args);
    if (command == "open") {
        if (options.args.size() > 1)
            return usage("open takes no arguments");
        return cmdOpen(options);
    }
    return usage("unknown command '" + command + "'");
}
