// Merging weekly statistics from the main window, offscreen, on the sample
// league: the file dialog, the progress window that cannot be closed while
// it works, the weeks merged in their order, what the window shows
// afterwards, and a refused file that changes nothing.

#include "MergeWindowWatch.h"
#include "SampleFolder.h"
#include "TestSupport.h"

#include "AppMessage.h"
#include "TmainForm.h"
#include "browser/WebBrowser.h"
#include "dialogs/TformMergeStats.h"
#include "league/Preferences.h"
#include "records/SeasonState.h"
#include "records/Singleton.h"
#include "sample/SampleLeague.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

class TformMergeStatsTest : public QObject {
    Q_OBJECT

private:
    SampleFolder m_folder;
    QStringList& m_messages = m_folder.messages;
    std::unique_ptr<TmainForm> m_form;

    QString home() const { return m_folder.home(); }
    QString statusText(int panel) const
    {
        return m_form->findChild<QLabel*>(QStringLiteral("statusPanel%1").arg(panel))->text();
    }
    static int pref(int code) { return Singleton::instance().preferences().value(code); }

    // The menu command with the files a user would pick, in the order given.
    void mergeFromTheMenu(const QStringList& files)
    {
        TmainForm::setFileChooser([files](QFileDialog& dialog) {
            // The dialog as the user would have seen it.
            if (dialog.windowTitle() != QLatin1String("Import Kelvane Statistics") ||
                dialog.nameFilters() != QStringList{"Kelvane Statistics (*.pts)"} ||
                dialog.fileMode() != QFileDialog::ExistingFiles)
                return QStringList{};
            return files;
        });
        m_form->findChild<QAction*>(QStringLiteral("menuPlayersMerge"))->trigger();
        TmainForm::setFileChooser(nullptr);
    }

private slots:
    void init()
    {
        QVERIFY(m_folder.make());
        TmainForm::setPrinterCheck([] { return false; });
        m_form = std::make_unique<TmainForm>();
        m_form->show();
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(statusText(1), QString(" Weeks Merged: 6"));
    }

    void cleanup()
    {
        m_form.reset();
        m_folder.remove();
    }

    void twoWeeksChosenOutOfOrderMergeInOrderUnderOneBar()
    {
        // While the merge works: the window, its phase and player lines, its
        // bar, and no way to close it.
        int closeRefused = 0;
        QStringList weeksShown;
        MergeWindowWatch watch([&](TformMergeStats& window) {
            if (weeksShown.isEmpty() || weeksShown.last() != statusText(1))
                weeksShown.append(statusText(1));
            QCOMPARE(window.windowTitle(), QString("Merging Kelvane Statistics"));
            QCOMPARE(window.findChild<QLabel*>("labelPlayerPrefix")->text(), QString("Player:"));
            auto* bar = window.findChild<QProgressBar*>("progressBar");
            if (bar->value() > 0 && bar->value() < bar->maximum()) {
                window.close();
                QTest::keyClick(&window, Qt::Key_Escape);
                if (window.isVisible())
                    ++closeRefused;
            }
        });
        mergeFromTheMenu({home() + "/stats/98_WK8.PTS", home() + "/stats/98_WK7.PTS"});
        watch.stop();

        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
        QVERIFY(!QApplication::activeModalWidget());
        // Each week's start and the reload at the end are always shown; in
        // between the window paints a few times a second.
        QVERIFY(watch.phases.contains("Clearing Team Players"));
        QCOMPARE(watch.phases.last(), QString("Refreshing Player Data"));
        QVERIFY(!watch.players.last().isEmpty());
        QVERIFY(closeRefused > 0);
        QVERIFY(!watch.backwards);
        QCOMPARE(watch.lastValue, watch.maximum);

        // Both weeks are in, the week chosen is the last one merged, and the
        // window shows it.
        QCOMPARE(statusText(1), QString(" Weeks Merged: 8"));
        // The status bar counted week 7 while week 8 came in.
        QCOMPARE(weeksShown, (QStringList{" Weeks Merged: 6", " Weeks Merged: 7"}));
        QVERIFY(Singleton::instance().seasonState().weekHasStats(6));
        QVERIFY(Singleton::instance().seasonState().weekHasStats(7));
        QCOMPARE(pref(Preferences::kSelectedWeek), 7);
        QCOMPARE(m_form->findChild<QComboBox*>("comboReportWeek")->currentIndex(), 7);
    }

    void aFileOfAnotherSeasonIsRefusedAndChangesNothing()
    {
        QFile source(home() + "/stats/98_WK7.PTS");
        QVERIFY(source.open(QIODevice::ReadOnly));
        QByteArray bytes = source.readAll();
        bytes[82] = char(1997 & 0xFF);
        bytes[83] = char(1997 >> 8);
        QFile other(home() + "/97_WK7.PTS");
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write(bytes);
        other.close();

        const FolderSnapshot before = folderSnapshot(home().toStdString());
        mergeFromTheMenu({home() + "/97_WK7.PTS"});
        QCOMPARE(m_messages, QStringList{"Merging stats from 1997 into the 1998 season is not allowed."});
        QCOMPARE(statusText(1), QString(" Weeks Merged: 6"));
        QVERIFY(folderSnapshot(home().toStdString()) == before);
    }

    // Week 3 again with one more touchdown pass for the file's first
    // quarterback: the window shows what the correction changed; the same
    // file once more changed nothing, and says so.
    void aCorrectedWeekShowsItsCorrectionsPage()
    {
        QFile source(home() + "/stats/98_WK3.PTS");
        QVERIFY(source.open(QIODevice::ReadOnly));
        QByteArray bytes = source.readAll();
        constexpr int kHeader = 92, kStride = 92, kPosition = 1 + 31, kFirstPassingTd = 1 + 41;
        int record = 0;
        while (kHeader + record * kStride + kStride <= bytes.size() && bytes[kHeader + record * kStride + kPosition] != 0)
            ++record;
        QVERIFY(kHeader + record * kStride + kStride <= bytes.size());
        int slot = kHeader + record * kStride + kFirstPassingTd;
        while (bytes[slot] != 0)
            ++slot;
        bytes[slot] = char(25);
        QVERIFY(QDir(home()).mkpath("corrected"));
        QFile corrected(home() + "/corrected/98_WK3.PTS");
        QVERIFY(corrected.open(QIODevice::WriteOnly));
        corrected.write(bytes);
        corrected.close();

        mergeFromTheMenu({home() + "/corrected/98_WK3.PTS"});
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
        const QString page = m_form->browser()->location();
        QVERIFY2(page.endsWith("/Season Overview/Stat Corrections - Week 3.HTM"), qPrintable(page));
        QFile shown(page);
        QVERIFY(shown.open(QIODevice::ReadOnly));
        const QByteArray html = shown.readAll();
        QVERIFY(html.contains("Stat Corrections: Week 3"));
        QVERIFY(html.contains("<TD>player</TD>") || html.contains(">player</TD>"));
        QVERIFY(QFile::exists(home() + "/Corrections_98.txt"));

        const QByteArray logged = [&] {
            QFile log(home() + "/Corrections_98.txt");
            return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
        }();
        mergeFromTheMenu({home() + "/corrected/98_WK3.PTS"});
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.first().endsWith("98_WK3.PTS: No figures changed."), qPrintable(m_messages.first()));
        QFile log(home() + "/Corrections_98.txt");
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(log.readAll(), logged);
    }

    void noFileChosenDoesNothing()
    {
        const FolderSnapshot before = folderSnapshot(home().toStdString());
        mergeFromTheMenu({});
        QVERIFY(m_messages.isEmpty());
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(folderSnapshot(home().toStdString()) == before);
    }
};

QTEST_MAIN(TformMergeStatsTest)
#include "TformMergeStatsTest.moc"
