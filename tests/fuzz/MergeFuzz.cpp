// Fuzzes the weekly statistics merge: each input is a statistics file merged
// into a small open season. Nothing may crash, read outside a buffer or
// leave the tracked allocator unbalanced; the season is laid down afresh
// every few hundred inputs so players created by earlier inputs don't pile
// up.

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

// libFuzzer's flags that name a file or folder, as "-flag=PATH".
constexpr const char* kPathFlags[] = {
    "artifact_prefix", "exact_artifact_path", "dict", "merge_control_file", "features_dir",
    "data_flow_trace", "minimize_crash_internal_step", "seed_inputs", "focus_function_file", "mutation_graph_file",
};

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// "-flag=VALUE" with VALUE made absolute against `start`; other flags as they are.
std::string absoluteFlag(const std::string& arg, const std::filesystem::path& start, bool& artifactPrefix)
{
    for (const char* flag : kPathFlags) {
        const std::string prefix = std::string("-") + flag + "=";
        if (!startsWith(arg, prefix) || arg.size() == prefix.size())
            continue;
        artifactPrefix = artifactPrefix || std::string(flag) == "artifact_prefix";
        // seed_inputs is a comma-separated list; an "@FILE" form is left alone.
        const std::string value = arg.substr(prefix.size());
        if (value.front() == '@')
            return arg;
        std::string out = prefix;
        std::size_t from = 0;
        while (from <= value.size()) {
            const std::size_t comma = std::string(flag) == "seed_inputs" ? value.find(',', from) : std::string::npos;
            const std::string part = value.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
            out += (from == 0 ? "" : ",") + (part.empty() || part.front() == '/' ? part : (start / part).string());
            if (comma == std::string::npos)
                break;
            from = comma + 1;
        }
        return out;
    }
    return arg;
}

} // namespace

// The season's files live in the current folder, so the target works in a
// folder of its own. libFuzzer reads its arguments after this hook and
// resolves them against whatever folder is then current: every path it was
// given (corpus folders, inputs, artifact and dictionary flags) is made
// absolute here first, and crash files go where the user started, not into
// the scratch folder.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static std::vector<std::string> args;
    static std::vector<char*> pointers;
    const std::filesystem::path start = std::filesystem::current_path();
    bool artifactPrefix = false;
    for (int i = 0; i < *argc; ++i) {
        const std::string arg = (*argv)[i];
        if (i == 0 || arg.empty())
            args.push_back(arg);
        else if (arg.front() == '-')
            args.push_back(absoluteFlag(arg, start, artifactPrefix));
        else
            args.push_back(arg.front() == '/' ? arg : (start / arg).string());
    }
    if (!artifactPrefix)
        args.push_back("-artifact_prefix=" + start.string() + "/");
    for (std::string& arg : args)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    *argc = int(args.size());
    *argv = pointers.data();

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("gridmark-merge-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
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
