// The two questions about weeks, offscreen: which weeks of the chosen files
// a statistics import takes, and which weeks Publish Site writes; each as
// the user answers it by keyboard, and what it then answers the window.

#include "DialogControls.h"

#include "dialogs/TformImportWeeks.h"
#include "dialogs/TformPublishSite.h"

#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <array>
#include <vector>

namespace {

using Ranges = std::vector<std::array<int, 3>>;

Ranges rangesOf(const TformPublishSite& dialog)
{
    Ranges ranges;
    for (const PublishRange& range : dialog.ranges())
        ranges.push_back({range.first, range.last, range.reportWeek});
    return ranges;
}

// Picks the item of the drop-down list with the keyboard, as a user does.
void pick(QComboBox* box, int index)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(box, Qt::Key_Down);
}

} // namespace

class WeekQuestionsTest : public QObject {
    Q_OBJECT

private slots:
    void theWeeksNotImportedAreTakenUnlessChanged()
    {
        StatsWeeksOffer offer;
        offer.weeks = {{1, true, "Week 1 (imported)"}, {2, false, "Week 2"}, {3, false, "Week 3"}};
        TformImportWeeks question(offer);
        auto* list = controlOf<QListWidget>(&question, "listWeeks");
        auto* import = controlOf<QPushButton>(&question, "btnImport");
        QCOMPARE(itemsOf(list), (QStringList{"Week 1 (imported)", "Week 2", "Week 3"}));
        QCOMPARE(question.taken(), (StatsWeeks{2, 3}));
        QCOMPARE(list->currentRow(), 1);
        QVERIFY(import->isEnabled());
        QVERIFY(import->isDefault());

        // Space on the current week unchecks it; the imported one is
        // checked for a correction.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Space);
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(question.taken(), (StatsWeeks{1, 3}));

        // Nothing checked, nothing to import.
        clickButton(&question, "btnCheckNone");
        QVERIFY(question.taken().empty());
        QVERIFY(!import->isEnabled());
        clickButton(&question, "btnCheckAll");
        QCOMPARE(question.taken(), (StatsWeeks{1, 2, 3}));
        QVERIFY(import->isEnabled());
    }

    void publishAsksForTheWeeksOfTheWeekBox_data()
    {
        QTest::addColumn<int>("shownWeek");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("week");
        QTest::newRow("a week") << 4 << "radioOneWeek"
                                << "5";
        QTest::newRow("all weeks") << 17 << "radioSeasonTotals"
                                   << "1";
    }

    void publishAsksForTheWeeksOfTheWeekBox()
    {
        QFETCH(int, shownWeek);
        QFETCH(QString, checked);
        QFETCH(QString, week);
        TformPublishSite dialog(17, shownWeek, "/leagues/oak");
        QCOMPARE(controlOf<QLabel>(&dialog, "labelFolder")->text(), QString("/leagues/oak"));
        QVERIFY(controlOf<QRadioButton>(&dialog, qPrintable(checked))->isChecked());
        QCOMPARE(controlOf<QComboBox>(&dialog, "comboWeek")->currentText(), week);
        QCOMPARE(controlOf<QComboBox>(&dialog, "comboWeek")->count(), 17);
    }

    // Each line of the question, chosen by its access key or by its week
    // boxes, gives the ranges publishing writes.
    void eachChoiceGivesItsRanges()
    {
        TformPublishSite dialog(17, 4, "/leagues/oak");
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(rangesOf(dialog), (Ranges{{4, 4, 4}}));

        // Choosing a week of the run picks the run.
        pick(controlOf<QComboBox>(&dialog, "comboFirst"), 8);
        pick(controlOf<QComboBox>(&dialog, "comboLast"), 2);
        QVERIFY(controlOf<QRadioButton>(&dialog, "radioWeekRun")->isChecked());
        QCOMPARE(rangesOf(dialog), (Ranges{{2, 8, 256}}));

        // An access key picks its line a moment later, as a click shows.
        QTest::keyClick(&dialog, Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(rangesOf(dialog), (Ranges{{0, 16, 256}}));
        QTest::keyClick(&dialog, Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(controlOf<QRadioButton>(&dialog, "radioEveryWeek")->isChecked());
        const Ranges every = rangesOf(dialog);
        QCOMPARE(every.size(), std::size_t(18));
        QCOMPARE(every.front(), (std::array<int, 3>{0, 0, 0}));
        QCOMPARE(every.back(), (std::array<int, 3>{0, 16, 256}));
        QTest::keyClick(&dialog, Qt::Key_O, Qt::AltModifier);
        QTRY_COMPARE(rangesOf(dialog), (Ranges{{4, 4, 4}}));
    }
};

QTEST_MAIN(WeekQuestionsTest)
#include "WeekQuestionsTest.moc"
