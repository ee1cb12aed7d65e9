/*
 * Keeps one process-wide session flag and scratch-folder path in a function-local static, so every
 * static method sees the same state. begin() only sets the flag. The folder is made lazily by
 * scratchFolder(), which copyPathFor() calls, while madeCopyOf() only looks inside an existing
 * folder. end() removes the folder and resets everything.
 */
#include "records/ReadOnlySession.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

struct State {
    bool active = false;
    std::string scratch;
};

State& state()
{
    static State s;
    return s;
}

// One name in the scratch folder per file of the league, whatever folder
// and spelling the path came in: the folders of its absolute form joined.
std::string copyName(const char* path)
{
    std::error_code ec;
    std::string name = std::filesystem::absolute(path, ec).lexically_normal().string();
    if (ec)
        name = path;
    // Turning separators into '%' makes the whole path one file name directly inside the scratch
    // folder: /data/league/TEAM_98.DB becomes %data%league%TEAM_98.DB.
    for (char& c : name)
        if (c == '/')
            c = '%';
    return name;
}

} // namespace

bool ReadOnlySession::active()
{
    return state().active;
}

void ReadOnlySession::begin()
{
    state().active = true;
}

void ReadOnlySession::end()
{
    State& s = state();
    if (!s.scratch.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(s.scratch, ec);
    }
    // Resetting the path too means a later session makes a fresh folder.
    s = State{};
}

std::string ReadOnlySession::scratchFolder()
{
    State& s = state();
    if (!s.active)
        return {};
    if (s.scratch.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        // mkdtemp needs the trailing six X's. An empty TMPDIR counts as unset.
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/gridmark-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        // When mkdtemp fails, scratch stays empty and the next call tries again.
        if (::mkdtemp(name.data()))
            s.scratch = name.data();
    }
    return s.scratch;
}

std::string ReadOnlySession::madeCopyOf(const char* path)
{
    const State& s = state();
    // Does not call scratchFolder(), so a lookup never creates the folder.
    if (!s.active || s.scratch.empty() || !path)
        return {};
    const std::string copy = s.scratch + "/" + copyName(path);
    std::error_code ec;
    return std::filesystem::is_regular_file(copy, ec) ? copy : std::string();
}

std::string ReadOnlySession::copyPathFor(const char* path)
{
    if (!path)
        return {};
    const std::string folder = scratchFolder();
    return folder.empty() ? std::string() : folder + "/" + copyName(path);
}
