// The roster dialog on the sample league: how long until it is ready to use
// (built, both lists and the counts filled), and how long a draft and a drop
// take to answer, saves and both lists refreshed. Goals: ready in under
// 50 ms, a draft or a drop in under 5 ms.

#include "AppMessage.h"
#include "HdlDragDrop.h"
#include "dialogs/TformRoster.h"
#include "league/Preferences.h"
#include "league/SeasonOpening.h"
#include "records/Singleton.h"
#include "sample/SampleLeague.h"

#include <QApplication>
#include <QTreeWidget>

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
        : m_folder(std::filesystem::temp_directory_path() / ("gridmark-rosters-" + std::to_string(::getpid())))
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

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_previous;
};

void BM_RosterDialogReady(benchmark::State& state)
{
    SampleSeason season(state);
    HdlDragDrop dragDrop;
    for (auto _ : state) {
        TformRoster dialog(Singleton::instance(), dragDrop);
        dialog.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_RosterDialogReady)->Unit(benchmark::kMillisecond);

// One draft and one drop of the same player: a pair of answers.
void BM_RosterDraftAndDrop(benchmark::State& state)
{
    SampleSeason season(state);
    HdlDragDrop dragDrop;
    TformRoster dialog(Singleton::instance(), dragDrop);
    dialog.show();
    auto* available = dialog.findChild<QTreeWidget*>("listAvailable");
    auto* drafted = dialog.findChild<QTreeWidget*>("listDrafted");
    for (auto _ : state) {
        QTreeWidgetItem* row = available->topLevelItem(0);
        if (!row) {
            state.SkipWithError("nobody to draft");
            break;
        }
        const QString id = row->text(3);
        emit available->itemDoubleClicked(row, 0);
        QTreeWidgetItem* back = nullptr;
        for (int i = 0; i < drafted->topLevelItemCount() && !back; ++i)
            if (drafted->topLevelItem(i)->text(3) == id)
                back = drafted->topLevelItem(i);
        if (!back) {
            state.SkipWithError("the draft did not land");
            break;
        }
        drafted->clearSelection();
        back->setSelected(true);
        dialog.findChild<QWidget*>("btnDropPlayer")->metaObject()->invokeMethod(
            dialog.findChild<QWidget*>("btnDropPlayer"), "click");
    }
    state.counters["answers"] = benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RosterDraftAndDrop)->Unit(benchmark::kMillisecond);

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
