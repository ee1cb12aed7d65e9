// Weekly NFL statistics from the main window, offscreen: a 2024 season made
// on the sample league, a small player-week file in the public layout
// imported through Players > Import NFL Statistics… under the merge's
// progress window, its summary and the points a correction changed, the
// figures read back; a refused file that changes nothing; and a window that
// only reads keeps the command off.

#include "ImportWeeksAnswer.h"
#include "MergeWindowWatch.h"
#include "SampleFolder.h"
#include "TestSupport.h"

#include "AppMessage.h"
#include "TmainForm.h"
#include "dialogs/TformMergeStats.h"
#include "dialogs/TformNewSeason.h"
#include "league/HandEntryFile.h"
#include "league/ImportSettings.h"
#include "league/MapFactory.h"
#include "league/Player.h"
#include "league/Preferences.h"
#include "league/PublicIdFile.h"
#include "records/ReadOnlySession.h"
#include "records/SeasonState.h"
#include "records/Singleton.h"
#include "rules/StatsEntry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

// The public player-week layout, with a column the import does not read.
const char kHeader[] =
    "player_id,player_display_name,position,team,season,week,season_type,completions,attempts,passing_yards,"
    "passing_tds,passing_interceptions,passing_2pt_conversions,carries,rushing_yards,rushing_tds,"
    "rushing_2pt_conversions,receptions,receiving_yards,receiving_tds,receiving_2pt_conversions,"
    "special_teams_tds,punt_return_yards,kickoff_return_yards,fg_made,fg_made_list,pat_made,fantasy_points\n";

// A quarterback over two weeks (a touchdown pass more in week 2), a kicker
// with a 60-yard field goal, a guard the league does not score and a
// play-off row that does not count.
const char kRows[] =
    "00-0033873,Patrick Mahomes,QB,KC,2024,1,REG,28,40,320,3,1,1,5,30,1,0,0,0,0,0,0,0,0,0,,0,25.1\n"
    "00-0033873,Patrick Mahomes,QB,KC,2024,2,REG,20,30,250,%1,0,0,2,10,0,0,0,0,0,0,0,0,0,0,,0,20.4\n"
    "00-0029597,Justin Tucker,K,BAL,2024,2,REG,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,60,2,9.0\n"
    "00-0036337,Creed Humphrey,OL,KC,2024,2,REG,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,,0,0\n"
    "00-0033873,Patrick Mahomes,QB,KC,2024,19,POST,1,1,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,,0,1\n";

// The public play-by-play layout, the columns the import reads.
const char kHeaderOfPlays[] =
    "game_id,season,season_type,week,play_type,yards_gained,pass_touchdown,rush_touchdown,return_touchdown,"
    "td_team,td_player_id,passer_player_id,receiver_player_id,rusher_player_id,kicker_player_id,kick_distance,"
    "field_goal_result,return_yards\n";

QByteArray statsFile(int weekTwoTouchdowns)
{
    return QByteArray(kHeader) + QString::fromLatin1(kRows).arg(weekTwoTouchdowns).toLatin1();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    writeFileBytes(path.toStdString(), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

} // namespace

class TformImportStatsTest : public QObject {
    Q_OBJECT

private:
    SampleFolder m_folder;
    std::unique_ptr<TmainForm> m_form;
    QList<AppMessage>& m_shown = m_folder.shown;

    QString home() const { return m_folder.home(); }
    QAction* action(const char* name) const { return m_form->findChild<QAction*>(QLatin1String(name)); }
    QString statusText(int panel) const
    {
        return m_form->findChild<QLabel*>(QStringLiteral("statusPanel%1").arg(panel))->text();
    }
    static const Player* named(const std::string& name)
    {
        const PlyrStrMap& byName = *Singleton::instance().cache().playersByName();
        const auto found = byName.find(name);
        return found == byName.end() ? nullptr : found->second;
    }

    void openSeasonOf2024()
    {
        m_form = std::make_unique<TmainForm>();
        m_form->show();
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<TformNewSeason*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("listYears"));
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                if (list->topLevelItem(i)->text(0) == QLatin1String("2024"))
                    list->setCurrentItem(list->topLevelItem(i));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
        });
        action("menuSeasonNew")->trigger();
        QCOMPARE(statusText(0), QString(" Season: 2024"));
        m_shown.clear();
    }

    // What the progress window showed while it worked.
    struct Seen : MergeWindowSeen {
        QString dialogTitle;
        // The file dialog's "Replace statistics entered by hand" as offered.
        QString replaceHandText;
        bool replaceHandChecked = true;
    };
    // The command with `files` chosen in its file dialog, its box to
    // replace the statistics entered by hand ticked when asked, and the
    // weeks it offers taken, every one of them with `everyWeek`.
    Seen importFromTheMenu(const QStringList& files, bool replaceHand = false, bool everyWeek = false)
    {
        Seen seen;
        TmainForm::setFileChooser([&](QFileDialog& dialog) {
            seen.dialogTitle = dialog.windowTitle();
            if (auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("checkReplaceHand"))) {
                seen.replaceHandText = box->text();
                seen.replaceHandChecked = box->isChecked();
                if (replaceHand)
                    box->click();
            }
            if (dialog.nameFilters() != QStringList{"CSV Files (*.csv)"} ||
                dialog.fileMode() != QFileDialog::ExistingFiles)
                return QStringList{};
            return files;
        });
        MergeWindowWatch watch;
        ImportWeeksAnswer weeks([everyWeek](TformImportWeeks& question) {
            if (everyWeek)
                QTest::mouseClick(question.findChild<QPushButton*>("btnCheckAll"), Qt::LeftButton);
        });
        action("menuPlayersImportStats")->trigger();
        weeks.stop();
        watch.stop();
        TmainForm::setFileChooser(nullptr);
        static_cast<MergeWindowSeen&>(seen) = watch;
        return seen;
    }

private slots:
    void init()
    {
        QVERIFY(m_folder.make());
        TmainForm::setPrinterCheck([] { return false; });
    }

    void cleanup()
    {
        m_form.reset();
        m_folder.remove();
    }

    void aPlayerWeekFileComesInUnderTheProgressWindow()
    {
        openSeasonOf2024();
        QCOMPARE(action("menuPlayersImportStats")->text(), QString("Import NFL S&tatistics…"));
        QVERIFY(action("menuPlayersImportStats")->isEnabled());
        QCOMPARE(statusText(1), QString(" Weeks Merged: 0"));

        const QString path = home() + "/stats.csv";
        writeFile(path, statsFile(2));
        const Seen seen = importFromTheMenu({path});
        QCOMPARE(seen.dialogTitle, QString("Import NFL Statistics"));
        QCOMPARE(seen.windowTitle, QString("Importing NFL Statistics"));
        QVERIFY(seen.phases.contains("Clearing Team Players"));
        QCOMPARE(seen.phases.last(), QString("Refreshing Player Data"));
        QVERIFY(!seen.backwards);
        QCOMPARE(seen.lastValue, seen.maximum);
        QVERIFY(!QApplication::activeModalWidget());

        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].icon, QMessageBox::Information);
        QCOMPARE(m_shown[0].text, path + ": 3 rows imported, 2 players added, 1 skipped, weeks 1-2\n"
                                         "6 touchdowns had no known distance and were stored at 10 yards"
                                         "\nDefense units not scored: the season's NFL schedule is not imported (import it to score them)");
        QCOMPARE(m_shown[0].details, QString("Games outside the regular season: POST: 1 row\n"
                                             "Positions the league does not score: OL: 1 row"));

        // The window follows: the weeks merged, the last one chosen.
        QCOMPARE(statusText(1), QString(" Weeks Merged: 2"));
        QCOMPARE(Singleton::instance().preferences().value(Preferences::kSelectedWeek), 1);
        QCOMPARE(m_form->findChild<QComboBox*>("comboReportWeek")->currentIndex(), 1);
        QVERIFY(action("menuPlayersFind")->property("ruleEnabled").toBool());

        // The figures, read back: passing yards (12) and points (88) of each
        // week, the 60-yard field goal.
        const Player* qb = named("Patrick Mahomes");
        QVERIFY(qb);
        QCOMPARE(qb->value(12, 0), 320);
        QCOMPARE(qb->value(12, 1), 250);
        // Week 1 by the default rules: an interception -1, a conversion 2,
        // three 10-yard passing touchdowns 4 each, a rushing touchdown 9.
        QCOMPARE(qb->value(88, 0), -1 + 2 + 3 * 4 + 9);
        QCOMPARE(qb->value(88, 1), 2 * 4);
        const Player* kicker = named("Justin Tucker");
        QVERIFY(kicker);
        // A 60-yard field goal 13, two extra points 1 each.
        QCOMPARE(kicker->value(88, 1), 13 + 2);
        QVERIFY(Singleton::instance().seasonState().weekHasStats(0));
        QVERIFY(Singleton::instance().seasonState().weekHasStats(1));
        std::vector<PublicId> ids;
        std::string failure;
        QCOMPARE(publicids::load(2024, ids, failure), 0);
        QCOMPARE(int(ids.size()), 2);

        // A correction of week 2: the week is replaced, never added to, and
        // the players whose points changed are behind the details.
        m_shown.clear();
        writeFile(path, statsFile(1));
        importFromTheMenu({path}, false, true);
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].icon, QMessageBox::Information);
        QVERIFY(
            m_shown[0].text.startsWith(path + ": 3 rows imported, 0 players added, 1 skipped, weeks 1-2"));
        QVERIFY2(m_shown[0].details.contains("week 2: Patrick Mahomes 8 -> 4 points"),
                 qPrintable(m_shown[0].details));
        QCOMPARE(named("Patrick Mahomes")->value(88, 1), 4);
        QCOMPARE(named("Patrick Mahomes")->value(12, 1), 250);
        QCOMPARE(statusText(1), QString(" Weeks Merged: 2"));

        // Cancelling the file dialog, or the weeks question, imports nothing.
        m_shown.clear();
        importFromTheMenu({});
        const FolderSnapshot before = folderSnapshot(home().toStdString());
        TmainForm::setFileChooser([&](QFileDialog&) { return QStringList{path}; });
        ImportWeeksAnswer cancel({}, true);
        action("menuPlayersImportStats")->trigger();
        cancel.stop();
        TmainForm::setFileChooser(nullptr);
        QCOMPARE(cancel.asked, 1);
        QVERIFY(m_shown.isEmpty());
        QVERIFY(folderSnapshot(home().toStdString()) == before);
    }

    // A correction typed in by hand stays through the next import, which
    // says so up front; the box under the files takes the file's figures.
    void aWeekTypedInByHandIsKeptUnlessTheBoxIsTicked()
    {
        openSeasonOf2024();
        const QString path = home() + "/stats.csv";
        writeFile(path, statsFile(2));
        importFromTheMenu({path});
        const int mahomes = named("Patrick Mahomes")->id();
        // His first touchdown pass of week 1 went 35 yards, not the set 10.
        QVERIFY(StatsEntry(Singleton::instance()).store(mahomes, 0, {{13, "35"}}).ok());
        const int typedPoints = named("Patrick Mahomes")->value(88, 0);

        m_shown.clear();
        const Seen kept = importFromTheMenu({path}, false, true);
        QCOMPARE(kept.replaceHandText, QString("Replace statistics entered by hand"));
        QVERIFY(!kept.replaceHandChecked);
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].icon, QMessageBox::Information);
        QVERIFY2(m_shown[0].text.endsWith("\n1 player-week entered by hand was kept: Patrick Mahomes week 1"),
                 qPrintable(m_shown[0].text));
        QCOMPARE(named("Patrick Mahomes")->value(13, 0), 35);
        QCOMPARE(named("Patrick Mahomes")->value(88, 0), typedPoints);

        m_shown.clear();
        const Seen replaced = importFromTheMenu({path}, true, true);
        QVERIFY2(!replaced.replaceHandChecked, "each import starts unticked");
        QCOMPARE(m_shown.size(), 1);
        QVERIFY2(
            m_shown[0].text.endsWith("\n1 player-week entered by hand was replaced by the file's figures: "
                                     "Patrick Mahomes week 1"),
            qPrintable(m_shown[0].text));
        QCOMPARE(named("Patrick Mahomes")->value(13, 0), 10);
        HandEntries entries;
        std::string failure;
        QCOMPARE(handentries::load(2024, entries, failure), 0);
        QVERIFY(entries.empty());
    }

    void aRefusedFileSaysWhyAndChangesNothing()
    {
        openSeasonOf2024();
        const QString path = home() + "/bad.csv";
        QByteArray text = statsFile(2);
        text.replace("passing_yards,", "yards,");
        writeFile(path, text);
        const FolderSnapshot before = folderSnapshot(home().toStdString());
        importFromTheMenu({path});
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].icon, QMessageBox::Warning);
        QCOMPARE(m_shown[0].text, path + " has no column \"passing_yards\": nothing was imported.");
        QVERIFY(folderSnapshot(home().toStdString()) == before);
        QCOMPARE(statusText(1), QString(" Weeks Merged: 0"));
        QVERIFY(!named("Patrick Mahomes"));
    }

    void aReadOnlyWindowKeepsTheCommandOff()
    {
        ReadOnlySession::Scope session;
        m_form = std::make_unique<TmainForm>();
        m_form->show();
        QVERIFY(m_form->readOnly());
        for (const char* command : {"menuPlayersImportStats", "menuPlayersTdDistance"}) {
            QVERIFY(action(command)->property("ruleEnabled").toBool());
            QVERIFY(!action(command)->isEnabled());
        }
        m_form.reset();
    }

    void aPlayByPlayFileChosenWithTheWeeksMeasuresTheirTouchdowns()
    {
        openSeasonOf2024();
        const QString stats = home() + "/stats.csv";
        const QString plays = home() + "/play_by_play_2024.csv";
        writeFile(stats, statsFile(2));
        // Week 2: Mahomes' two touchdown passes went 41 and 7 yards.
        writeFile(plays,
                  QByteArray(kHeaderOfPlays) +
                      "2024_02_CIN_KC,2024,REG,2,pass,41,1,0,0,KC,00-0030506,00-0033873,00-0030506,NA,NA,NA,"
                      "NA,NA\n"
                      "2024_02_CIN_KC,2024,REG,2,pass,7,1,0,0,KC,00-0030506,00-0033873,00-0030506,NA,NA,NA,"
                      "NA,NA\n");

        // The plays alone, two files of them, or plays of another season:
        // nothing comes in.
        const QString lastYear = home() + "/play_by_play_2023.csv";
        writeFile(lastYear, QByteArray(kHeaderOfPlays) +
                                "2023_02_CIN_KC,2023,REG,2,pass,41,1,0,0,KC,00-0030506,"
                                "00-0033873,00-0030506,NA,NA,NA,NA,NA\n");
        const FolderSnapshot before = folderSnapshot(home().toStdString());
        for (const QStringList& files :
             {QStringList{plays}, QStringList{plays, stats, plays}, QStringList{stats, lastYear}}) {
            m_shown.clear();
            importFromTheMenu(files);
            QCOMPARE(m_shown.size(), 1);
            QCOMPARE(m_shown[0].icon, QMessageBox::Warning);
            QVERIFY(folderSnapshot(home().toStdString()) == before);
        }
        QCOMPARE(m_shown[0].text, lastYear +
                                      " holds no plays of the 2024 season (its rows are of 2023): nothing "
                                      "was imported.");

        m_shown.clear();
        importFromTheMenu({plays, stats});
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].icon, QMessageBox::Information);
        QCOMPARE(m_shown[0].text, plays + ": 2 plays of the 2024 season, 2 touchdowns and 0 field goals\n" +
                                      stats +
                                      ": 3 rows imported, 2 players added, 1 skipped, weeks 1-2\n"
                                      "4 touchdowns had no known distance and were stored at 10 yards"
                                      "\nDefense units not scored: the season's NFL schedule is not imported (import it to score them)");
        const Player* qb = named("Patrick Mahomes");
        QVERIFY(qb);
        QCOMPARE(qb->value(13, 1), 41);
        QCOMPARE(qb->value(14, 1), 7);
        QCOMPARE(qb->value(13, 0), 10); // week 1 has no plays
    }

    void theTouchdownDistanceIsSetForTheSeason()
    {
        openSeasonOf2024();
        QCOMPARE(action("menuPlayersTdDistance")->text(), QString("Imported Touchdown &Distance…"));
        QVERIFY(action("menuPlayersTdDistance")->isEnabled());
        // Answers the dialog with `yards` (0: cancels it), noting what it offered.
        int offered = -1;
        QString title;
        const auto answer = [&](int yards) {
            QTimer::singleShot(0, this, [&, yards] {
                auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                offered = dialog->intValue();
                title = dialog->windowTitle();
                auto* box = dialog->findChild<QSpinBox*>();
                box->selectAll();
                QTest::keyClicks(box, QString::number(yards));
                QTest::keyClick(box, yards ? Qt::Key_Return : Qt::Key_Escape);
            });
            action("menuPlayersTdDistance")->trigger();
        };
        answer(25);
        QCOMPARE(title, QString("Imported Touchdown Distance"));
        QCOMPARE(offered, 10);
        answer(0);
        QCOMPARE(offered, 25);
        ImportSettings settings;
        std::string failure;
        QCOMPARE(importsettings::load(2024, settings, failure), 0);
        QCOMPARE(settings.touchdownDistance, 25);
        // Typing past the range keeps the box in it.
        answer(150);
        QCOMPARE(offered, 25);
        QCOMPARE(importsettings::load(2024, settings, failure), 0);
        QVERIFY(settings.touchdownDistance >= 1 && settings.touchdownDistance <= 99);
        answer(25);

        const QString path = home() + "/stats.csv";
        writeFile(path, statsFile(2));
        m_shown.clear();
        importFromTheMenu({path});
        QCOMPARE(m_shown.size(), 1);
        QVERIFY(m_shown[0].text.contains("stored at 25 yards\n"));
        QCOMPARE(named("Patrick Mahomes")->value(13, 1), 25);
    }
};

QTEST_MAIN(TformImportStatsTest)
#include "TformImportStatsTest.moc"
