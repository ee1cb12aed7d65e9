// The schedule generator's window on the sample league, offscreen: the main
// window's question before a schedule is replaced, the bar's steps and the
// finished state, the note about franchises without a division, and a
// schedule the disk refuses.

#include "SampleFolder.h"
#include "StoredSchedule.h"
#include "TestSupport.h"

#include "TmainForm.h"
#include "dialogs/TformGenerateSchedule.h"
#include "league/Preferences.h"
#include "league/SeasonOpening.h"
#include "records/FileOps.h"
#include "records/Singleton.h"
#include "rules/FranchiseRules.h"
#include "rules/LeagueRules.h"
#include "scoring/Schedule.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <memory>

class TformGenerateScheduleTest : public QObject {
    Q_OBJECT

private:
    SampleFolder m_folder;
    QList<AppMessage> m_shown;

    // Every message kept whole, and the question answered with `answer`.
    void answerWith(QMessageBox::StandardButton answer)
    {
        setAppMessageHandler([this, answer](QWidget*, const AppMessage& message) {
            m_shown.append(message);
            return message.buttons.testFlag(answer) ? answer : QMessageBox::Ok;
        });
    }

    static void emptyWeekOne()
    {
        Schedule& schedule = Singleton::instance().schedule();
        QCOMPARE(schedule.loadFantasySchedule(), 0);
        ScheduleFantWeek empty{};
        QCOMPARE(schedule.setFantasyWeek(0, empty), 0);
        QCOMPARE(schedule.save(), 0);
    }

private slots:
    void init()
    {
        QVERIFY(m_folder.make());
        m_shown.clear();
        TmainForm::setPrinterCheck([] { return false; });
    }
    void cleanup() { m_folder.remove(); }

    // No keeps the schedule as it is and opens nothing; Yes generates it
    // again, painting a step per division and one for the rest.
    void theQuestionGuardsAnExistingSchedule()
    {
        auto form = std::make_unique<TmainForm>();
        form->show();
        const StoredGames original = storedGames(0);
        QCOMPARE(original.size(), 6);
        emptyWeekOne();

        answerWith(QMessageBox::No);
        bool opened = false;
        QTimer::singleShot(0, this, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                opened = true;
                dialog->close();
            }
        });
        form->findChild<QAction*>("menuScheduleGenerate")->trigger();
        QApplication::processEvents();
        QVERIFY(!opened);
        QCOMPARE(storedGames(0), StoredGames{});
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].text,
                 QString("A schedule already exists. Do you want to erase it and generate a new one?"));
        QCOMPARE(m_shown[0].icon, QMessageBox::Question);
        QCOMPARE(m_shown[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(m_shown[0].caption, QString("Gridmark"));

        answerWith(QMessageBox::Yes);
        QList<int> steps;
        QString caption, status, summary;
        bool barHidden = false, okShown = false;
        int range = 0, width = 0, titleRoom = 0;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<TformGenerateSchedule*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* bar = dialog->findChild<QProgressBar*>("progressBar");
            auto* label = dialog->findChild<QLabel*>("labelStatus");
            QCOMPARE(label->text(), QString("Generating Schedule..."));
            QVERIFY(!dialog->findChild<QPushButton*>("btnOk")->isVisible());
            QVERIFY(!dialog->findChild<QLabel*>("labelSummary")->isVisible());
            connect(bar, &QProgressBar::valueChanged, this, [&](int value) { steps.append(value); });
            QTRY_VERIFY(dialog->finished());
            caption = dialog->windowTitle();
            range = bar->maximum();
            barHidden = !bar->isVisible();
            status = label->text();
            auto* summaryLabel = dialog->findChild<QLabel*>("labelSummary");
            summary = summaryLabel->isVisible() ? summaryLabel->text() : QString();
            okShown = dialog->findChild<QPushButton*>("btnOk")->isVisible();
            // The title bar sets the title in bold beside the window's icon
            // and buttons, each about as wide as the bar is high.
            QFont bold = dialog->font();
            bold.setBold(true);
            titleRoom = QFontMetrics(bold).horizontalAdvance(caption) +
                        4 * dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, dialog);
            width = dialog->width();
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        form->findChild<QAction*>("menuScheduleGenerate")->trigger();
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(caption, QString("Generate Schedule"));
        QCOMPARE(range, 3); // two divisions and the franchises without one
        QCOMPARE(steps, (QList<int>{0, 1, 2, 3}));
        QVERIFY(barHidden);
        QCOMPARE(status, QString("Schedule Complete!"));
        // Two divisions of six.
        QCOMPARE(summary, QString("6 games and no byes each week"));
        QVERIFY2(width >= titleRoom, qPrintable(QString("%1 < %2").arg(width).arg(titleRoom)));
        QVERIFY(okShown);
        QCOMPARE(m_shown.size(), 2);
        QCOMPARE(storedGames(0), original);
        form.reset();
    }

    // Seventeen franchises without a division are more than one group may
    // hold: they are left out with a note, the divisions still get their games.
    void seventeenFranchisesWithoutADivisionGetANote()
    {
        Singleton& registry = SampleFolder::openSeason();
        SeasonLoad counts = leagueCounts(registry.cache());
        {
            FranchiseRules franchises(registry, counts);
            for (int i = 1; i <= 17; ++i) {
                FranchiseFields fields;
                fields.name = "Spare Franchise " + std::to_string(i);
                QVERIFY(franchises.create(fields).ok());
            }
            franchises.close();
        }
        emptyWeekOne();
        answerWith(QMessageBox::Ok);
        registry.preferences().setNumber(Preferences::kPlayoffWeeks, 3);

        TformGenerateSchedule dialog(registry);
        dialog.show();
        QVERIFY(dialog.generate());
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].text,
                 QString("NOTE: This generator will only create schedules for for divisions that "
                         "have 16 or less teams. There are currently 17 teams unassigned to any "
                         "division."));
        QCOMPARE(m_shown[0].icon, QMessageBox::Information);
        QCOMPARE(dialog.findChild<QLabel*>("labelStatus")->text(), QString("Schedule Complete!"));
        QCOMPARE(storedGames(0).size(), 6);
        // A line per run of weeks, each shown whole.
        auto* summary = dialog.findChild<QLabel*>("labelSummary");
        QCOMPARE(summary->text(), QString("Weeks 1-14: 6 games and no byes\nWeeks 15-17: no games"));
        QApplication::processEvents();
        QVERIFY(summary->width() >= summary->sizeHint().width());
        QVERIFY(summary->height() >= summary->sizeHint().height());
    }

    // While the schedule is written the window stays, whether its close
    // button or Escape asks; once it is done it closes.
    void theWindowStaysWhileItWorks()
    {
        Singleton& registry = SampleFolder::openSeason();
        answerWith(QMessageBox::Ok);
        TformGenerateSchedule dialog(registry);
        dialog.show();
        int tries = 0;
        connect(dialog.findChild<QProgressBar*>("progressBar"), &QProgressBar::valueChanged, this, [&] {
            ++tries;
            QVERIFY(!dialog.close());
            QTest::keyClick(&dialog, Qt::Key_Escape);
            QVERIFY(dialog.isVisible());
        });
        QVERIFY(dialog.generate());
        QVERIFY(tries > 1);
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.close());
    }

    // A schedule the disk will not take is reported, and the window does not
    // claim it is complete.
    void aRefusedWriteIsReported()
    {
        Singleton& registry = SampleFolder::openSeason();
        answerWith(QMessageBox::Ok);
        TformGenerateSchedule dialog(registry);
        dialog.show();
        {
            const fileops::ScopedFault fault({fileops::Op::Write, 1, 28, false, true});
            QVERIFY(!dialog.generate());
        }
        QCOMPARE(m_shown.size(), 1);
        QVERIFY(m_shown[0].text.startsWith("The schedule could not be written to SCHED_98.DB."));
        QCOMPARE(m_shown[0].icon, QMessageBox::Critical);
        QVERIFY(dialog.findChild<QLabel*>("labelStatus")->text() != "Schedule Complete!");
        QVERIFY(!dialog.findChild<QLabel*>("labelSummary")->isVisible());
        QVERIFY(dialog.findChild<QPushButton*>("btnOk")->isVisible());
    }
};

QTEST_MAIN(TformGenerateScheduleTest)
#include "TformGenerateScheduleTest.moc"
