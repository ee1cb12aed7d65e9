// Fuzzes the imports of the public NFL files: each input is a file given to
// one import of an open 2024 season. This source is built four times, one
// import each (GRIDMARK_FUZZ_IMPORT): the games file (schedule_import_fuzz),
// the roster file (players_import_fuzz), the weekly statistics files of
// every layout (stats_import_fuzz) and the play-by-play file (plays_fuzz).
//
// Besides the sanitizers' findings, an import that says it imported nothing
// must leave every file of the season as it was. The season is laid down
// afresh every few hundred inputs so players added by earlier inputs don't
// pile up.

#include "FuzzFolder.h"

#include "league/NewSeason.h"
#include "league/Preferences.h"
#include "league/SeasonOpening.h"
#include "publicdata/NflImport.h"
#include "publicdata/NflPlays.h"
#include "publicdata/NflStatsImport.h"
#include "records/Singleton.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>

#ifndef GRIDMARK_FUZZ_IMPORT
#define GRIDMARK_FUZZ_IMPORT 0
#endif

namespace {

enum Import { kSchedule, kPlayers, kStats, kPlays };
constexpr Import kImport = Import(GRIDMARK_FUZZ_IMPORT);
constexpr int kYear = 2024;

// A few games with scores, so that team weeks have points allowed to find.
const char* const kGames =
    "season,game_type,week,gameday,gametime,away_team,home_team,away_score,home_score\n"
    "2024,REG,1,2024-09-05,20:20,BAL,KC,20,27\n"
    "2024,REG,1,2024-09-08,13:00,PIT,ATL,18,10\n"
    "2024,REG,2,2024-09-15,16:25,CIN,KC,25,26\n";

void freshSeason()
{
    if (Singleton::exists())
        Singleton::teardown();
    for (const auto& entry : std::filesystem::directory_iterator("."))
        std::filesystem::remove_all(entry.path());
    if (!createSeason(kYear).created)
        std::abort();
    Singleton& registry = Singleton::instance();
    registry.preferences().load();
    if (!openThisSeason(registry, kYear).opened)
        std::abort();
    std::ofstream("games.csv") << kGames;
    if (kImport != kSchedule && !importSchedule(registry, "games.csv").imported)
        std::abort();
}

// Each file by what a write to it changes: a file replaced by a rename has
// another inode.
using Snapshot = std::map<std::string, std::tuple<ino_t, off_t, long, long>>;

Snapshot snapshot()
{
    Snapshot files;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        struct stat st {};
        if (::stat(entry.path().c_str(), &st) == 0)
            files[entry.path().filename().string()] = {st.st_ino, st.st_size, st.st_mtim.tv_sec,
                                                       st.st_mtim.tv_nsec};
    }
    return files;
}

// Whether the import says it changed nothing.
bool refused(Singleton& registry, const std::string& path)
{
    switch (kImport) {
    case kSchedule: return !importSchedule(registry, path).imported;
    case kPlayers: return !importPlayers(registry, path).imported;
    case kStats: return !importStatistics(registry, path).imported;
    case kPlays: {
        PlayDistances distances;
        return !readPlays(path, registry.pro(), distances).read;
    }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzfolder::enter(argc, argv, "import-fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int runs = 0;
    if (runs++ % 256 == 0)
        freshSeason();
    std::ofstream("input.csv", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    const Snapshot before = snapshot();
    if (refused(Singleton::instance(), "input.csv") && snapshot() != before)
        std::abort();
    return 0;
}
