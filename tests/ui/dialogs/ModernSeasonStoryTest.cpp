// A new commissioner's first hour with a season of today's NFL, offscreen,
// from the main window: the sample league left on week 6, a 2024 season made
// with New Season lands on week 1; the NFL's 2024 games imported, two
// franchises and their schedule; the statistics button, Ctrl+M and the
// welcome page lead to Import NFL Statistics, which asks which weeks to
// take; the standings shown follow the week box; Publish Site writes the
// week's pages and shows the site map.

#include "DialogControls.h"
#include "ImportWeeksAnswer.h"
#include "MergeWindowWatch.h"
#include "NflWeeklyFiles.h"
#include "PageLinks.h"
#include "SampleFolder.h"
#include "TestSupport.h"

#include "AppMessage.h"
#include "ReportTreeView.h"
#include "TmainForm.h"
#include "browser/WebBrowser.h"
#include "dialogs/TformGenerateSchedule.h"
#include "dialogs/TformNewSeason.h"
#include "dialogs/TformPublishSite.h"
#include "dialogs/TformScheduleIO.h"
#include "dialogs/TformTeamInfo.h"
#include "league/Preferences.h"
#include "records/SeasonState.h"
#include "records/Singleton.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <string>

namespace {

constexpr const char* kFranchises[] = {"Copper Creek Coyotes", "Harbor Town Herons"};
const QString kStandings = QStringLiteral("Franchise Reports/Standings  By Record - Week %1.HTM");

// Two quarterbacks over weeks 1 and 2 of 2024, in the public player-week
// layout.
std::string weeklyPlayers()
{
    std::vector<nflweekly::Fields> rows;
    for (const char* week : {"1", "2"}) {
        rows.push_back({{"player_id", "00-0033873"},
                        {"player_display_name", "Patrick Mahomes"},
                        {"position", "QB"},
                        {"team", "KC"},
                        {"week", week},
                        {"passing_yards", "291"},
                        {"passing_tds", "1"}});
        rows.push_back({{"player_id", "00-0034857"},
                        {"player_display_name", "Josh Allen"},
                        {"position", "QB"},
                        {"team", "BUF"},
                        {"week", week},
                        {"passing_yards", "232"},
                        {"passing_tds", "2"}});
    }
    return nflweekly::weeklyFile(nflweekly::kPlayerWeekHeader, rows);
}

} // namespace

class ModernSeasonStoryTest : public QObject {
    Q_OBJECT

private:
    SampleFolder m_folder;
    QList<AppMessage>& m_shown = m_folder.shown;
    std::unique_ptr<TmainForm> m_form;

    QString home() const { return m_folder.home(); }
    template <class T> T* control(const char* name) const { return controlOf<T>(m_form.get(), name); }
    QAction* action(const char* name) const { return control<QAction>(name); }
    QString statusText(int panel) const
    {
        return control<QLabel>(qPrintable(QStringLiteral("statusPanel%1").arg(panel)))->text();
    }
    QString location() const { return m_form->browser()->location(); }
    QComboBox* weekBox() const { return control<QComboBox>("comboReportWeek"); }
    static Preferences& prefs() { return Singleton::instance().preferences(); }

    // Runs `steps` on the modal dialog of type D that `open` brings up; one
    // the steps leave open is closed, so the story stops there.
    template <class D> bool onDialog(const std::function<void()>& open, const std::function<void(D*)>& steps)
    {
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen = true;
            steps(dialog);
            if (dialog->isVisible())
                dialog->done(QDialog::Rejected);
        });
        open();
        return seen && !QTest::currentTestFailed();
    }
    template <class D> bool onDialog(const char* command, const std::function<void(D*)>& steps)
    {
        return onDialog<D>([this, command] { action(command)->trigger(); }, steps);
    }

    // The statistics file chosen for whatever brings up the import; the
    // weeks question answered by `weeks`.
    void importStatistics(const std::function<void()>& start, ImportWeeksAnswer& weeks)
    {
        TmainForm::setFileChooser([this](QFileDialog& dialog) {
            return dialog.windowTitle() == "Import NFL Statistics" ? QStringList{home() + "/stats_2024.csv"}
                                                                   : QStringList{};
        });
        MergeWindowWatch merge;
        start();
        merge.stop();
        weeks.stop();
        TmainForm::setFileChooser(nullptr);
    }

    static void uncheckWeek(TformImportWeeks& question, int row)
    {
        QListWidget* list = ImportWeeksAnswer::weeksOf(question);
        list->setFocus();
        list->setCurrentRow(row);
        QTest::keyClick(list, Qt::Key_Space);
    }

    void doubleClickReport(const QString& text)
    {
        auto* tree = control<ReportTreeView>("treeSelect");
        const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY2(!found.isEmpty(), qPrintable(text));
        QTreeWidgetItem* item = found.first();
        item->parent()->setExpanded(true);
        tree->scrollToItem(item);
        const QPoint at = tree->visualItemRect(item).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    void init()
    {
        QVERIFY(m_folder.make());
        TmainForm::setPrinterCheck([] { return false; });
        const QByteArray players = QByteArray::fromStdString(weeklyPlayers());
        writeFileBytes((home() + "/stats_2024.csv").toStdString(),
                       std::vector<std::uint8_t>(players.begin(), players.end()));
    }
    void cleanup()
    {
        m_form.reset();
        m_folder.remove();
    }

    void aSeasonOfTodayFromNewSeasonToThePublishedSite()
    {
        m_form = std::make_unique<TmainForm>();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));

        // 1. The 1998 sample, left on week 6, merges its statistics.
        weekBox()->setCurrentIndex(5);
        auto* statsButton = control<QToolButton>("btnMergeStats");
        QCOMPARE(statsButton->toolTip(), QString("Merge Kelvane statistics"));
        QCOMPARE(action("menuPlayersMerge")->shortcut(), QKeySequence("Ctrl+M"));
        QVERIFY(action("menuPlayersImportStats")->shortcut().isEmpty());

        // 2. New Season: 2024 opens on its week 1, and its statistics come
        // from the public files.
        const bool made = onDialog<TformNewSeason>("menuSeasonNew", [](TformNewSeason* dialog) {
            auto* list = controlOf<QTreeWidget>(dialog, "listYears");
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                if (list->topLevelItem(i)->text(0) == "2024")
                    list->setCurrentItem(list->topLevelItem(i));
            clickButton(dialog, "btnOK");
        });
        QVERIFY(made);
        QCOMPARE(statusText(0), QString(" Season: 2024"));
        QCOMPARE(weekBox()->currentText(), QString("1"));
        QCOMPARE(prefs().value(Preferences::kSelectedWeek), 0);
        QCOMPARE(prefs().value(Preferences::kReportWeek), 0);
        QCOMPARE(statsButton->toolTip(), QString("Import NFL statistics"));
        QVERIFY(statsButton->isEnabled());
        QCOMPARE(action("menuPlayersImportStats")->shortcut(), QKeySequence("Ctrl+M"));
        QVERIFY(action("menuPlayersMerge")->shortcut().isEmpty());
        const QList<QAction*> players = control<QMenu>("menuPlayers")->actions();
        QVERIFY(players.contains(action("menuPlayersMerge")));
        QVERIFY(players.contains(action("menuPlayersImportStats")));

        // 3. The NFL's games, two franchises and their schedule; the
        // schedule editor opens on week 1.
        m_shown.clear();
        TmainForm::setFileChooser(
            [](QFileDialog&) { return QStringList{GRIDMARK_TEST_DATA "/nfl-games-2024.csv"}; });
        action("menuSeasonImportSchedule")->trigger();
        TmainForm::setFileChooser(nullptr);
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].icon, QMessageBox::Information);
        QVERIFY(onDialog<TformTeamInfo>("menuFranchiseNew", [](TformTeamInfo* dialog) {
            for (const char* name : kFranchises) {
                auto* edit = controlOf<QLineEdit>(dialog, "editNewTeamName");
                edit->setFocus();
                QTest::keyClicks(edit, name);
                clickButton(dialog, "btnNewTeam");
            }
            clickButton(dialog, "btnCancel");
        }));
        QCOMPARE(statusText(2), QString(" Franchises: 2"));
        QVERIFY(onDialog<TformGenerateSchedule>("menuScheduleGenerate", [](TformGenerateSchedule* dialog) {
            QTRY_VERIFY(dialog->finished());
            clickButton(dialog, "btnOk");
        }));
        QString editorWeek;
        QVERIFY(onDialog<TformScheduleIO>("menuScheduleEdit", [&](TformScheduleIO* dialog) {
            editorWeek = controlOf<QComboBox>(dialog, "comboWeek")->currentText();
            clickButton(dialog, "btnCancel");
        }));
        QCOMPARE(editorWeek, QString("1"));

        // 4. The statistics button: the weeks of the file, both new, both
        // checked; week 2 is left for later.
        m_shown.clear();
        ImportWeeksAnswer firstWeek([](TformImportWeeks& question) { uncheckWeek(question, 1); });
        importStatistics([&] { QTest::mouseClick(statsButton, Qt::LeftButton); }, firstWeek);
        QCOMPARE(firstWeek.asked, 1);
        QCOMPARE(firstWeek.title, QString("Import NFL Statistics"));
        QCOMPARE(firstWeek.offered, (QStringList{"[x] Week 1", "[x] Week 2"}));
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].icon, QMessageBox::Information);
        QCOMPARE(statusText(1), QString(" Weeks Merged: 1"));
        QVERIFY(!Singleton::instance().seasonState().weekHasStats(1));

        // The welcome page's first job is the same import, and says so.
        m_form->newWebPage(home() + "/support/welcome.htm");
        const QString weeklyJob = "welcome.htm[WeeklyStats]";
        QTest::mouseMove(m_form->browser()->view()->viewport(),
                         anchorPoint(m_form->browser()->view(), weeklyJob));
        QCOMPARE(statusText(3), QString("Import NFL Statistics Task"));

        // 5. A week later, Ctrl+M: week 1 is offered as imported, unchecked;
        // week 2 comes in and the week box follows it.
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        ImportWeeksAnswer secondWeek;
        importStatistics([&] { QTest::keyClick(m_form->browser()->view(), Qt::Key_M, Qt::ControlModifier); },
                         secondWeek);
        QCOMPARE(secondWeek.offered, (QStringList{"[ ] Week 1 (imported)", "[x] Week 2"}));
        QCOMPARE(statusText(1), QString(" Weeks Merged: 2"));
        QCOMPARE(weekBox()->currentText(), QString("2"));

        // 6. The standings of week 2, then the week box on week 1: the
        // standings of week 1 are written and shown in their place.
        doubleClickReport("Standings: By Record");
        QCOMPARE(location(), home() + "/" + kStandings.arg(2));
        QVERIFY(!QFileInfo::exists(home() + "/" + kStandings.arg(1)));
        weekBox()->setFocus();
        QTest::keyClick(weekBox(), Qt::Key_Up);
        QCOMPARE(weekBox()->currentText(), QString("1"));
        QCOMPARE(location(), home() + "/" + kStandings.arg(1));
        QVERIFY(QFileInfo::exists(home() + "/" + kStandings.arg(1)));

        // 7. Publish Site: the week box's week offered, the pages written
        // under the progress window, the site map shown on Yes.
        QString offered;
        int progressMaximum = 0;
        QTimer progressWatch;
        progressWatch.setInterval(0);
        connect(&progressWatch, &QTimer::timeout, this, [&] {
            if (auto* progress = m_form->findChild<QProgressDialog*>("progressPublish"))
                progressMaximum = std::max(progressMaximum, progress->maximum());
        });
        progressWatch.start();
        m_shown.clear();
        const AppMessageHandler answeredOk =
            setAppMessageHandler([this](QWidget*, const AppMessage& message) {
                m_shown.append(message);
                return message.buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
            });
        QVERIFY(onDialog<TformPublishSite>("menuReportPublish", [&](TformPublishSite* dialog) {
            QVERIFY(controlOf<QRadioButton>(dialog, "radioOneWeek")->isChecked());
            offered = controlOf<QComboBox>(dialog, "comboWeek")->currentText();
            auto* csv = controlOf<QCheckBox>(dialog, "checkCsv");
            QVERIFY(!csv->isChecked());
            QCOMPARE(csv->text(), QString("Also write &CSV files"));
            csv->click();
            clickButton(dialog, "btnPublish");
        }));
        setAppMessageHandler(answeredOk);
        progressWatch.stop();
        QCOMPARE(offered, QString("1"));
        QVERIFY(progressMaximum > 0);
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].icon, QMessageBox::Question);
        QVERIFY2(m_shown[0].text.contains(" pages written in " + home() + ", ") &&
                     m_shown[0].text.contains(" with nothing to report.\n") &&
                     m_shown[0].text.endsWith(" CSV files written.\nShow the site map?"),
                 qPrintable(m_shown[0].text));
        QVERIFY(QFileInfo::exists(home() + "/" + QString(kStandings.arg(1)).replace(".HTM", ".csv")));
        for (const QString& page : {kStandings.arg(1), QString("Report Site Map.htm")})
            QVERIFY2(QFileInfo::exists(home() + "/" + page), qPrintable(page));
        QCOMPARE(location(), home() + "/Report Site Map.htm");
        QVERIFY(m_form->browser()->view()->toPlainText().contains("Standings: By Record"));
    }
};

QTEST_MAIN(ModernSeasonStoryTest)
#include "ModernSeasonStoryTest.moc"
