#pragma once

// The targets whose season lives in the current folder work in a scratch
// folder of their own. libFuzzer reads its arguments after its initialize
// hook and resolves them against whatever folder is then current: every path
// it was given (corpus folders, inputs, artifact and dictionary flags) is
// made absolute here first, and crash files go where the user started, not
// into the scratch folder.

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fuzzfolder {

// libFuzzer's flags that name a file or folder, as "-flag=PATH".
inline constexpr const char* kPathFlags[] = {
    "artifact_prefix",
    "exact_artifact_path",
    "dict",
    "merge_control_file",
    "features_dir",
    "data_flow_trace",
    "minimize_crash_internal_step",
    "seed_inputs",
    "focus_function_file",
    "mutation_graph_file",
};

inline bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// "-flag=VALUE" with VALUE made absolute against `start`; other flags as they are.
inline std::string absoluteFlag(const std::string& arg, const std::filesystem::path& start,
                                bool& artifactPrefix)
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
            const std::size_t comma =
                std::string(flag) == "seed_inputs" ? value.find(',', from) : std::string::npos;
            const std::string part =
                value.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
            out += (from == 0 ? "" : ",") +
                   (part.empty() || part.front() == '/' ? part : (start / part).string());
            if (comma == std::string::npos)
                break;
            from = comma + 1;
        }
        return out;
    }
    return arg;
}

// Makes the arguments' paths absolute and moves into
// $TMPDIR/gridmark-NAME-PID; call from LLVMFuzzerInitialize.
inline void enter(int* argc, char*** argv, const std::string& name)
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
        std::filesystem::temp_directory_path() / ("gridmark-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
}

} // namespace fuzzfolder
