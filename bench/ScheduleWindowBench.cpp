// The schedule windows on the sample league: how long the generator's window
// takes to generate, save and show a schedule for sixteen franchises (two
// divisions of eight), and how long the editor takes to change the week it
// shows (the week kept, the next one drawn in the grid and the list). Goals:
// under 50 ms for the generator's window, under 5 ms for a week change.

#include "WindowBench.h"

#include "HdlDragDrop.h"
#include "dialogs/TformGenerateSchedule.h"
#include "dialogs/TformScheduleIO.h"
#include "rules/FranchiseRules.h"
#include "rules/LeagueRules.h"

#include <QComboBox>

namespace {

// Two more franchises in each of the sample's divisions of six.
void growToSixteen(benchmark::State& state)
{
    Singleton& registry = Singleton::instance();
    SeasonLoad counts = leagueCounts(registry.cache());
    FranchiseRules franchises(registry, counts);
    for (const char* division : {"East Division", "West Division"})
        for (int i = 1; i <= 2; ++i) {
            FranchiseFields fields;
            fields.division = division;
            fields.name = std::string("Extra ") + division + " " + std::to_string(i);
            if (!franchises.create(fields).ok())
                state.SkipWithError("a franchise could not be added");
        }
    franchises.close();
    state.counters["franchises"] = double(leagueCounts(registry.cache()).teamCount);
}

void BM_GenerateScheduleWindow(benchmark::State& state)
{
    SampleSeason season(state, "generate-schedule");
    growToSixteen(state);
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
    SampleSeason season(state, "schedule-editor");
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
    return runWindowBenchmarks(argc, argv);
}
