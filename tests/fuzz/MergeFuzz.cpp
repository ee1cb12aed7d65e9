// Fuzzes the weekly statistics merge: each input is a statistics file merged
// into a small open season. Nothing may crash, read outside a buffer or
// leave the tracked allocator unbalanced; the season is laid down afresh
// every few hundred inputs so players created by earlier inputs don't pile
// up.

#include "FuzzFolder.h"

#include "records/Bytes.h"
#include "league/Preferences.h"
#include "league/SeasonOpening.h"
#include "records/Singleton.h"
#include "rules/StatsMerge.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytesOut)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytesOut.data()), std::streamsize(bytesOut.size()));
}

std::vector<std::uint8_t> emptyRecordFile(int recordSize, int records)
{
    std::vector<std::uint8_t> image(2136 + std::size_t(records) * std::size_t(recordSize), 0);
    bytes::putI32(&image[80], 1998);
    bytes::putI32(&image[84], recordSize);
    for (int slot = 0; slot < records; ++slot)
        image[88 + std::size_t(slot)] = 1;
    return image;
}

void freshSeason()
{
    if (Singleton::exists())
        Singleton::teardown();
    for (const char* name : {"TEAM_98.DB", "DIV_98.DB", "State_98.DB", "SCORE_98.DB", "Prefs.db"})
        std::filesystem::remove(name);
    writeBytes("PLYR_98.DB", emptyRecordFile(1314, 0));
    writeBytes("SCHED_98.DB", emptyRecordFile(81920, 2));
    Singleton& registry = Singleton::instance();
    registry.preferences().load();
    if (!openThisSeason(registry, 1998).opened)
        std::abort();
}

} // namespace

// The season's files live in the current folder: the target works in a
// folder of its own (see FuzzFolder.h).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzfolder::enter(argc, argv, "merge-fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int runs = 0;
    if (runs++ % 256 == 0)
        freshSeason();
    writeBytes("98_WK1.PTS", std::vector<std::uint8_t>(data, data + size));
    mergeStatistics(Singleton::instance(), "98_WK1.PTS");
    return 0;
}
