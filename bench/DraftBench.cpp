// Draft night on a season of 2,000 players and 16 franchises with empty
// rosters, drafting 32 rounds: a pick (written as being made, onto the
// week-1 roster with its log line, written as made) with the board read
// back as the window shows it again (pick_ms, goal < 5); and the available
// list filtered by name as each key of a name is typed (filter_ms per key,
// goal < 10).

#include "LeagueFiles.h"

#include "draft/DraftBoard.h"
#include "league/Player.h"
#include "league/Preferences.h"
#include "records/Singleton.h"
#include "rules/RosterRules.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

LeagueSize draftSize()
{
    LeagueSize size;
    size.players = 2000;
    size.rosterSize = 0;
    return size;
}

void unlimited()
{
    Preferences& preferences = Singleton::instance().preferences();
    for (int group = 0; group < RosterRules::kGroups; ++group)
        preferences.setNumber(Preferences::kMostQB + group, RosterRules::kUnrestricted);
}

std::vector<std::string> franchiseNames()
{
    std::vector<std::string> names;
    draft::Board board(Singleton::instance());
    for (int id = 0; id < 4096 && names.size() < 16; ++id)
        if (board.franchiseById(id))
            names.push_back(board.franchiseName(id));
    return names;
}

void BM_DraftPick(benchmark::State& state)
{
    OpenedLeague league("gridmark-draft", draftSize());
    if (!league.opened()) {
        state.SkipWithError("the season did not open");
        return;
    }
    unlimited();
    Singleton& registry = Singleton::instance();
    const std::vector<std::string> order = franchiseNames();
    draft::Board board(registry);
    if (!board.setUp(draft::Board::kMostRounds, draft::Style::Snake, order).ok()) {
        state.SkipWithError("the draft could not be set up");
        return;
    }
    double total = 0;
    int picks = 0;
    for (auto _ : state) {
        if (board.clock().over) {
            state.PauseTiming();
            board.reset();
            board.setUp(draft::Board::kMostRounds, draft::Style::Snake, order);
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        const PlyrList available = board.available(-1, "");
        const RuleResult picked = board.pick(available.front()->id());
        draft::Board shown(registry);
        shown.load();
        benchmark::DoNotOptimize(shown.clockText());
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++picks;
        if (!picked.ok()) {
            state.SkipWithError(picked.message.c_str());
            return;
        }
    }
    state.counters["pick_ms"] = total / picks;
}
BENCHMARK(BM_DraftPick)->Unit(benchmark::kMillisecond)->Iterations(400);

void BM_AvailableByName(benchmark::State& state)
{
    OpenedLeague league("gridmark-draft-filter", draftSize());
    if (!league.opened()) {
        state.SkipWithError("the season did not open");
        return;
    }
    draft::Board board(Singleton::instance());
    // A name as typed, key by key: every prefix of a real player's name.
    const PlyrList all = board.available(-1, "");
    const std::string name = all.at(all.size() / 2)->name();
    double total = 0;
    int keys = 0;
    for (auto _ : state)
        for (std::size_t typed = 1; typed <= name.size(); ++typed) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(board.available(-1, name.substr(0, typed)));
            total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            ++keys;
        }
    state.counters["filter_ms"] = total / keys;
}
BENCHMARK(BM_AvailableByName)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
