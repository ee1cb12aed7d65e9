// The roster dialog on the sample league: how long until it is ready to use
// (built, both lists and the counts filled), and how long a draft and a drop
// take to answer, saves and both lists refreshed. Goals: ready in under
// 50 ms, a draft or a drop in under 5 ms.

#include "WindowBench.h"

#include "HdlDragDrop.h"
#include "dialogs/TformRoster.h"

#include <QTreeWidget>

namespace {

void BM_RosterDialogReady(benchmark::State& state)
{
    SampleSeason season(state, "rosters");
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
    SampleSeason season(state, "rosters");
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
    return runWindowBenchmarks(argc, argv);
}
