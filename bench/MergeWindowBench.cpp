// The merge window's cost over the merge itself: one week of 750 records
// merged by the rules alone, as the command line does, and through the
// progress window, which repaints between slices. The window should add
// less than a fifth.

#include "LeagueFiles.h"

#include "dialogs/TformMergeStats.h"
#include "league/Preferences.h"
#include "league/SeasonOpening.h"
#include "records/Singleton.h"
#include "rules/StatsMerge.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A league and its week file in a folder of their own, the season open.
class OpenLeague {
public:
    explicit OpenLeague(benchmark::State& state)
        : m_folder(std::filesystem::temp_directory_path() /
                   ("gridmark-merge-window-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_folder);
        std::filesystem::current_path(m_folder);
        writeLeagueFiles(m_folder.string(), LeagueSize{});
        writeWeekFile("98_WK1.PTS");
        Singleton& registry = Singleton::instance();
        registry.preferences().load();
        if (!openThisSeason(registry, 1998).opened)
            state.SkipWithError("the season did not open");
    }
    ~OpenLeague()
    {
        Singleton::teardown();
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

private:
    std::filesystem::path m_folder;
};

void BM_MergeByTheRules(benchmark::State& state)
{
    OpenLeague league(state);
    for (auto _ : state) {
        const StatsMergeResult result = mergeStatistics(Singleton::instance(), "98_WK1.PTS");
        if (result.recordsMerged != 750)
            state.SkipWithError("the week did not merge as built");
    }
}
BENCHMARK(BM_MergeByTheRules)->Unit(benchmark::kMillisecond);

void BM_MergeInTheWindow(benchmark::State& state)
{
    OpenLeague league(state);
    for (auto _ : state) {
        TformMergeStats window(Singleton::instance(), {QStringLiteral("98_WK1.PTS")});
        window.exec();
        if (window.outcome().filesMerged != 1)
            state.SkipWithError("the week did not merge as built");
    }
}
BENCHMARK(BM_MergeInTheWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
