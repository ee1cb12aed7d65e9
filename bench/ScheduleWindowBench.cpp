// The schedule windows on the sample league: how long the generator's window
// takes to generate, save and show a schedule for sixteen franchises (two
// divisions of eight), and how long the editor takes to change the week it
// shows (the week kept, the next one drawn in the grid and the list). Goals:
// under 50 ms for the generator's window, under 5 ms for a week change.

#include "AppMessage.h"
#include "HdlDragDrop.h"
#include "dialogs/TformGenerateSchedule.h"
#include "dialogs/TformScheduleIO.h"
#include "league/Preferences.h"
#include "league/SeasonOpening.h"
#include "records/Singleton.h"
#include "rules/FranchiseRules.h"
#include "rules/LeagueRules.h"
#include "sample/SampleLeague.h"

#include <QApplication>
#include <QComboBox>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class SampleSeason {
public:
    explicit SampleSeason(benchmark::State& state)
        : m_folder(std::filesystem::temp_directory_path() / ("gridmark-schedule-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(m_folder);
        m_previous = std::filesystem::current_path();
        const SampleLeagueResult sample = createSampleLeague(m_folder.string());
        if (!sample.created)
            state.SkipWithError(sample.message.c_str());
        std::filesystem::current_path(m_folder);
        Singleton& registry = Singleton::instance();
        registry.preferences().load();
        if (!openThisSeason(registry, 1998).opened)
            state.SkipWithError("the season did not open");
    }
    ~SampleSeason()
    {
        Singleton::teardown();
        std::error_code ec;
        std::filesystem::current_path(m_previous, ec);
        std::filesystem::remove_all(m_folder, ec);
    }

    // Two more franchises in each of the sample's divisions of six.
    void growToSixteen(benchmark::State& state)
    {
        Singleton& registry = Singleton::instance();
        SeasonLoad counts = leagueCounts(registry.cache());
        FranchiseRules franchises(registry, counts);
        int made = 0;
        for (const char* division : {"East Division", "West Division"})
            for (int i = 0; i < 2; ++i) {
                FranchiseFields fields;
                fields.division = division;
                fields.name = std::string("Extra ") + division + " " + std::to_string(i + 1);
                if (!franchises.create(fields).ok())
                    state.SkipWithError("a franchise could not be added");
                ++made;
            }
        franchises.close();
        state.counters["franchises"] = 12 + made;
    }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_previous;
};

void BM_GenerateScheduleWindow(benchmark::State& state)
{
    SampleSeason season(state);
    season.growToSixteen(state);
    for (auto _ : state) {
        TformGenerateSchedule dialog(Singleton::instance());
        dialog.show();
        if (!dialog.generate()) {
            state.SkipWithError("the schedule was not written");
            break;
        }
        QApplication::processEvents();
    }
}
BENCHMARK(BM_GenerateScheduleWindow)->Unit(benchmark::kMillisecond);

void BM_ScheduleEditorWeekChange(benchmark::State& state)
{
    SampleSeason season(state);
    HdlDragDrop dragDrop;
    TformScheduleIO dialog(Singleton::instance(), dragDrop);
    dialog.show();
    QApplication::processEvents();
    auto* week = dialog.findChild<QComboBox*>("comboWeek");
    int next = 0;
    for (auto _ : state) {
        next = (next + 1) % week->count();
        week->setCurrentIndex(next);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ScheduleEditorWeekChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A message would wait for a click that never comes: it ends the run.
    setAppMessageHandler([](QWidget*, const AppMessage& message) {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(message.text));
        std::exit(1);
        return QMessageBox::Ok;
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
