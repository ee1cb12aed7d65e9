// Work killed part way (a power cut, kill -9): merging a week, a roster
// change and publishing, each killed at points spread over its run, leave a
// league that opens, and doing the work again gives what an uninterrupted
// run gives.

#include "CliHarness.h"

#include <chrono>
#include <fcntl.h>
#include <csignal>
#include <random>
#include <spawn.h>
#include <thread>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// What the league's figures are after the week's work, as a user would
// look: every franchise's points and record, a player's week, the roster.
std::string figures(const std::string& league)
{
    std::string out;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"list", "franchises", "--show", "2003,2025,2015,2016,2017", "--all"},
             {"list", "players", "--where", "3=1", "--sort", "88:desc", "--show", "2,88", "--week", "6"},
             {"roster", "show", "Blue Mesa Jackrabbits", "--week", "6"},
             {"open"}}) {
        std::vector<std::string> full = {"--home", league};
        full.insert(full.end(), args.begin(), args.end());
        const CliRun r = runCli(full);
        EXPECT_EQ(r.status, 0) << league << ": " << args.front() << ": " << r.err;
        out += r.out;
    }
    return out;
}

// Starts gridmark-cli with `args` and kills it with SIGKILL after `delay`
// (or lets it finish first, when it is quicker).
void runKilledAfter(const std::vector<std::string>& args, std::chrono::microseconds delay)
{
    std::vector<std::string> all = {GRIDMARK_CLI};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

struct Work {
    const char* name;
    std::vector<std::string> args; // after --home FOLDER
};

} // namespace

class KilledCliTest : public CliTest {};

TEST_F(KilledCliTest, WorkKilledPartWayIsMendedByDoingItAgain)
{
    ASSERT_EQ(runCli({"sample", "base", "--merged", "5"}).status, 0);
    const std::vector<Work> works = {
        {"merge", {"merge", "stats/98_WK6.PTS"}},
        {"roster change", {"roster", "draft", "Blue Mesa Jackrabbits", "5", "--week", "6"}},
        {"publish", {"publish", "--week", "6"}},
    };
    const auto runStep = [&](const std::string& league, std::size_t i) {
        std::vector<std::string> args = {"--home", league};
        args.insert(args.end(), works[i].args.begin(), works[i].args.end());
        const CliRun r = runCli(args);
        ASSERT_EQ(r.status, 0) << works[i].name << ": " << r.err;
    };
    const auto runAll = [&](const std::string& league, std::size_t upTo) {
        for (std::size_t i = 0; i < upTo; ++i)
            runStep(league, i);
    };

    // The uninterrupted run, and how long each step takes, so the kills
    // fall inside it.
    fs::copy("base", "reference", fs::copy_options::recursive);
    std::vector<std::chrono::microseconds> lengths;
    for (std::size_t i = 0; i < works.size(); ++i) {
        const auto start = std::chrono::steady_clock::now();
        runStep("reference", i);
        lengths.push_back(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start));
    }
    const std::string expected = figures("reference");
    const std::string expectedPage = readFileText("reference/Player Reports/Quarterbacks - Week 6.HTM");
    ASSERT_FALSE(expectedPage.empty());

    std::mt19937 random(1998);
    constexpr int kRounds = 6;
    for (std::size_t step = 0; step < works.size(); ++step) {
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE(std::string(works[step].name) + ", round " + std::to_string(round));
            fs::remove_all("trial");
            fs::copy("base", "trial", fs::copy_options::recursive);
            runAll("trial", step);
            const auto span = std::max<long long>(lengths[step].count(), 2000);
            const auto delay = std::chrono::microseconds(std::uniform_int_distribution<long long>(0, span)(random));
            std::vector<std::string> args = {"--home", "trial"};
            args.insert(args.end(), works[step].args.begin(), works[step].args.end());
            runKilledAfter(args, delay);

            // The league opens, and doing the work again mends it.
            const CliRun opened = runCli({"--home", "trial", "open"});
            ASSERT_EQ(opened.status, 0) << opened.err;
            for (std::size_t i = step; i < works.size(); ++i) {
                std::vector<std::string> again = {"--home", "trial"};
                again.insert(again.end(), works[i].args.begin(), works[i].args.end());
                const CliRun r = runCli(again);
                // A draft that got through before the kill is refused the
                // second time: the player is on the roster already.
                if (works[i].name != std::string("roster change")) {
                    ASSERT_EQ(r.status, 0) << works[i].name << ": " << r.err;
                }
            }
            EXPECT_EQ(figures("trial"), expected);
            EXPECT_EQ(readFileText("trial/Player Reports/Quarterbacks - Week 6.HTM"), expectedPage);
            for (const auto& entry : fs::recursive_directory_iterator("trial"))
                EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path();
        }
    }
}
