// A season of the real NFL from the main window, offscreen, on the sample
// league: a new season made and opened in the window, a year the folder
// holds refused, the NFL schedule and players imported from small public
// files with their summaries and skipped rows, files refused as a whole,
// and the menu rules of a window without a season or that only reads.

#include "LeagueFixture.h"
#include "SampleFolder.h"
#include "TestSupport.h"

#include "AppMessage.h"
#include "ReportTreeView.h"
#include "TmainForm.h"
#include "dialogs/TformNewSeason.h"
#include "league/MapFactory.h"
#include "league/Player.h"
#include "league/Preferences.h"
#include "league/PublicIdFile.h"
#include "records/FileOps.h"
#include "records/ReadOnlySession.h"
#include "records/Singleton.h"
#include "scoring/NflGameFile.h"
#include "scoring/Schedule.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

// A small games file in the public layout, columns in an order of its own.
const char kGames[] =
    "\xEF\xBB\xBF"
    "game_id,home_team,away_team,season,week,game_type,gameday,weekday,gametime,home_score,away_score\r\n"
    "2024_01_BAL_KC,KC,BAL,2024,1,REG,2024-09-05,Thursday,20:20,27,20\r\n"
    "2024_01_GB_PHI,PHI,GB,2024,1,REG,2024-09-06,Friday,20:15,34,29\r\n"
    "2024_01_XX_NYG,NYG,XYZ,2024,1,REG,2024-09-08,Sunday,13:00,,\r\n"
    "2023_01_DET_KC,KC,DET,2023,1,REG,2023-09-07,Thursday,20:20,20,21\r\n"
    "2024_19_X_Y,KC,HOU,2024,19,DIV,2025-01-18,Saturday,16:30,23,14\r\n"
    "2024_02_NYJ_SF,SF,NYJ,2024,2,REG,2024-09-09,Monday,20:15,32,19\r\n"
    "2024_02_LV_LAC,LAC,LV,2024,2,REG,2024-09-08,Sunday,16:05,22,10\r\n";

// Roster header in the public layout; the refused-file case that drops gsis_id expects the import
// to reject the whole file, since that column is the one players are found by.
const char kRosterHeader[] = "season,team,position,depth_chart_position,jersey_number,status,full_name,"
                             "first_name,last_name,gsis_id,espn_id\n";

QByteArray rosterRow(const char* season, const char* team, const char* position, const char* name,
                     const char* id)
{
    // Columns follow kRosterHeader: depth, jersey, status, first and last name are filler, espn_id
    // is 9, and the full name is quoted. An empty id leaves the gsis_id column blank, which is
    // what the "No Id" row relies on.
    return QByteArray(season) + "," + team + "," + position + ",x,1,ACT,\"" + name + "\",a,b," + id + ",9\n";
}

QByteArray roster()
{
    return QByteArray(kRosterHeader) + rosterRow("2024", "KC", "QB", "Patrick Mahomes", "00-0033873") +
           rosterRow("2024", "DET", "WR", "Amon-Ra St. Brown", "00-0036963") +
           rosterRow("2024", "SF", "FB", "Kyle Juszczyk", "00-0030288") +
           rosterRow("2024", "KC", "OL", "Creed Humphrey", "00-0036337") +
           rosterRow("2024", "XYZ", "RB", "Nobody Known", "00-0000001") +
           rosterRow("2024", "SEA", "RB", "No Id", "");
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Fails on an open error or a short write; every caller wraps it in QVERIFY so a bad fixture
    // stops the test at once.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TformNewSeasonTest : public QObject {
    Q_OBJECT

private:
    // Must stay declared before m_shown, whose initializer binds to m_folder.shown; members are
    // built in declaration order.
    SampleFolder m_folder;
    std::unique_ptr<TmainForm> m_form;
    QList<AppMessage>& m_shown = m_folder.shown;

    QString home() const { return m_folder.home(); }
    QAction* action(const char* name) const { return m_form->findChild<QAction*>(QLatin1String(name)); }
    QString statusText(int panel) const
    {
        return m_form->findChild<QLabel*>(QStringLiteral("statusPanel%1").arg(panel))->text();
    }
    QStringList texts() const
    {
        // Keeps only each message's text; tests that care about the icon or details read m_shown
        // directly.
        QStringList all;
        for (const AppMessage& message : m_shown)
            all.append(message.text);
        return all;
    }
    // The report tree's groups as the window shows them.
    QStringList treeGroups() const
    {
        QStringList groups;
        auto* tree = m_form->findChild<ReportTreeView*>(QStringLiteral("treeSelect"));
        // Walks two levels and collects only the second-level items, which is where the team and
        // franchise names sit.
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j)
                groups.append(tree->topLevelItem(i)->child(j)->text(0));
        return groups;
    }

    void openForm()
    {
        // A fresh window per call; cleanup destroys it before the folder goes.
        m_form = std::make_unique<TmainForm>();
        m_form->show();
    }

    // Season > New Season with `year` picked in the dialog. Answers the rows
    // the dialog listed ("year teams weeks mark"), the one it offered first.
    QStringList newSeason(int year)
    {
        QStringList rows;
        // Queued before the trigger so it runs inside the dialog's modal loop; rows is captured by
        // reference and is filled before trigger returns. If the active modal is not a
        // TformNewSeason it clicks nothing.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<TformNewSeason*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("listYears"));
            // Recorded before the loop changes the selection, so rows[0] is the year the dialog
            // offered on its own.
            rows.append(list->currentItem()->text(0));
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = list->topLevelItem(i);
                // Joined with spaces and trimmed, so a row without a mark reads "2026 32 18" with
                // no trailing space.
                rows.append(QStringList{item->text(0), item->text(1), item->text(2), item->text(3)}
                                .join(' ')
                                .trimmed());
                // If no row matches `year`, the offered year stays selected and OK makes that one.
                if (item->text(0) == QString::number(year))
                    list->setCurrentItem(item);
            }
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
        });
        action("menuSeasonNew")->trigger();
        return rows;
    }

    // The import command with `file` chosen in its file dialog; answers the
    // dialog's title and whether the busy window was up while it worked.
    struct Import {
        QString title;
        bool busyShown = false;
    };
    Import importFromTheMenu(const char* command, const QString& file)
    {
        Import seen;
        // An empty `file`, or a dialog with other filters or a multi-file mode, answers as a
        // cancelled dialog would.
        TmainForm::setFileChooser([&](QFileDialog& dialog) {
            seen.title = dialog.windowTitle();
            if (file.isEmpty() || dialog.nameFilters() != QStringList{"CSV Files (*.csv)"} ||
                dialog.fileMode() != QFileDialog::ExistingFile)
                return QStringList{};
            // The busy window lets the events run once it is up.
            QTimer::singleShot(0, this, [&] {
                // Runs only once some event loop turns after the chooser returns, so busyShown
                // stays false if the command never shows its busy window.
                auto* busy = m_form->findChild<QProgressDialog*>(QStringLiteral("progressImport"));
                seen.busyShown = busy && busy->isVisible();
            });
            return QStringList{file};
        });
        action(command)->trigger();
        // Removed so the stub does not answer file dialogs of later commands.
        TmainForm::setFileChooser(nullptr);
        return seen;
    }

    void seasonOf2024()
    {
        newSeason(2024);
        // Clearing afterwards leaves texts() holding only the next command's messages.
        QCOMPARE(texts(), QStringList{"The 2024 season is ready: 32 NFL teams, 224 team units, 18 weeks."});
        m_shown.clear();
    }

private slots:
    void init()
    {
        QVERIFY(m_folder.make());
        // Stubbed to false for every test, so no command depends on a real printer.
        TmainForm::setPrinterCheck([] { return false; });
    }

    void cleanup()
    {
        // The window goes first, while the folder it has open still exists.
        m_form.reset();
        m_folder.remove();
    }

    void aNewSeasonIsMadeAndTheWindowFollowsIt()
    {
        openForm();
        QCOMPARE(statusText(0), QString(" Season: 1998"));
        QVERIFY(treeGroups().contains("Blue Mesa Jackrabbits"));
        QVERIFY(action("menuSeasonNew")->isEnabled());
        QCOMPARE(action("menuSeasonNew")->text(), QString("&New Season…"));
        QCOMPARE(action("menuSeasonImportSchedule")->text(), QString("&Import NFL Schedule…"));
        QCOMPARE(action("menuPlayersImport")->text(), QString("&Import NFL Players…"));

        const QStringList rows = newSeason(2026);
        // Every year the NFL table knows, the newest first and offered; the
        // year the folder holds marked.
        QCOMPARE(rows.size(), 1 + 2026 - 1994 + 1);
        QCOMPARE(rows[0], QString("2026"));
        QCOMPARE(rows[1], QString("2026 32 18"));
        QVERIFY(rows.contains("1998 30 17 Already made"));
        QCOMPARE(rows.last(), QString("1994 28 18"));

        QCOMPARE(texts(), QStringList{"The 2026 season is ready: 32 NFL teams, 224 team units, 18 weeks."});
        QCOMPARE(m_shown[0].icon, QMessageBox::Information);
        QCOMPARE(statusText(0), QString(" Season: 2026"));
        QCOMPARE(statusText(1), QString(" Weeks Merged: 0"));
        QCOMPARE(statusText(2), QString(" Franchises: 0"));
        // The 18 weeks of the new season plus one more entry.
        QCOMPARE(m_form->findChild<QComboBox*>(QStringLiteral("comboReportWeek"))->count(), 18 + 1);
        QVERIFY(QFile::exists(home() + "/PLYR_26.DB"));
        QCOMPARE(Singleton::instance().preferences().value(Preferences::kSeasonYear), 2026);
        // 7 * 32 = 224, the count of team units the summary reported.
        QCOMPARE(int(Singleton::instance().cache().players()->size()), 7 * 32);
        // The tree is the new season's: its NFL teams, no franchise yet.
        const QStringList groups = treeGroups();
        QVERIFY(groups.contains("Las Vegas Raiders"));
        QVERIFY(!groups.contains("Oakland Raiders"));
        QVERIFY(!groups.contains("Blue Mesa Jackrabbits"));
        QVERIFY(action("menuPlayersFind")->property("ruleEnabled").toBool());
        QVERIFY(!action("menuFranchiseRosters")->property("ruleEnabled").toBool());
        QVERIFY(action("menuSeasonImportSchedule")->isEnabled());
        QVERIFY(action("menuPlayersImport")->isEnabled());

        // A year the folder holds is refused, and the open season stays.
        m_shown.clear();
        // Only the season and schedule files are compared, so the refusal is shown to make no
        // season files.
        const QStringList before = QDir(home()).entryList({"PLYR_*", "SCHED_*"});
        newSeason(1998);
        QCOMPARE(texts(), QStringList{home() + " already holds the 1998 season."});
        QCOMPARE(m_shown[0].icon, QMessageBox::Warning);
        QCOMPARE(statusText(0), QString(" Season: 2026"));
        QCOMPARE(QDir(home()).entryList({"PLYR_*", "SCHED_*"}), before);
        QCOMPARE(Singleton::instance().preferences().value(Preferences::kSeasonYear), 2026);
        QCOMPARE(int(Singleton::instance().cache().players()->size()), 7 * 32);

        // Preferences the disk refuses: the season stays open, nothing made.
        m_shown.clear();
        {
            // The fault lasts only to the closing brace; struck() proves it was actually hit, so
            // the messages below come from it and not from some other path.
            const fileops::ScopedFault full({fileops::Op::Write, 1, 28, false, true});
            newSeason(2025);
            QVERIFY(full.struck());
        }
        QCOMPARE(texts(),
                 QStringList{"The preferences could not be written to Prefs.db: No space left on device."});
        QCOMPARE(m_shown[0].icon, QMessageBox::Critical);
        QCOMPARE(statusText(0), QString(" Season: 2026"));
        QCOMPARE(QDir(home()).entryList({"PLYR_*", "SCHED_*"}), before);
        QCOMPARE(int(Singleton::instance().cache().players()->size()), 7 * 32);

        // Cancel makes nothing.
        m_shown.clear();
        // Clicks Cancel on whatever modal is up; nothing is selected first.
        QTimer::singleShot(0, this, [] {
            if (QWidget* dialog = QApplication::activeModalWidget())
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnCancel")),
                                  Qt::LeftButton);
        });
        action("menuSeasonNew")->trigger();
        QVERIFY(m_shown.isEmpty());
        QCOMPARE(QDir(home()).entryList({"PLYR_*", "SCHED_*"}), before);
    }

    void theScheduleAndThePlayersComeInWithWhatWasSkipped()
    {
        openForm();
        seasonOf2024();

        QVERIFY(writeFile(home() + "/games.csv", kGames));
        const Import games = importFromTheMenu("menuSeasonImportSchedule", home() + "/games.csv");
        QCOMPARE(games.title, QString("Import NFL Schedule"));
        QVERIFY(games.busyShown);
        QCOMPARE(texts(), QStringList{"4 games in 2 weeks imported, 3 rows skipped"});
        QCOMPARE(m_shown[0].icon, QMessageBox::Information);
        QCOMPARE(m_shown[0].details, QString("Rows of other seasons: 2023: 1 row\n"
                                             "Games outside the regular season: DIV: 1 row\n"
                                             "No NFL team of 2024 goes by \"XYZ\": line 4 skipped."));
        Schedule& schedule = Singleton::instance().schedule();
        // Reloaded from disk, so the checks below read what the import saved rather than what it
        // held in memory.
        QCOMPARE(schedule.loadNflSchedule(), 0);
        ScheduleNflWeek week{};
        QCOMPARE(schedule.nflWeek(0, week), 0);
        QCOMPARE(week.gameCount(), 2 + 28);
        QCOMPARE(week.home(0), 11);
        QCOMPARE(week.away(0), 33);
        QCOMPARE(schedule.nflWeek(1, week), 0);
        // Sunday's game before Monday's.
        QCOMPARE(week.dayCode(0), 7);
        std::vector<NflGame> stored;
        std::string failure;
        // The four regular-season games are also stored as a season file of their own.
        QCOMPARE(nflgames::load(2024, stored, failure), 0);
        QCOMPARE(int(stored.size()), 4);

        m_shown.clear();
        QVERIFY(writeFile(home() + "/roster.csv", roster()));
        const Import players = importFromTheMenu("menuPlayersImport", home() + "/roster.csv");
        QCOMPARE(players.title, QString("Import NFL Players"));
        QVERIFY(players.busyShown);
        QCOMPARE(texts(), QStringList{"3 players added, 0 updated, 1 skipped (position)"});
        // The README's promise: the rows skipped behind Show Details, the
        // positions the league does not score among them.
        QCOMPARE(m_shown[0].details, QString("Positions the league does not score: OL: 1 row\n"
                                             "No NFL team of 2024 goes by \"XYZ\": line 6 skipped.\n"
                                             "Line 7 skipped: \"No Id\" has no gsis_id to find him by."));
        const PlyrStrMap& byName = *Singleton::instance().cache().playersByName();
        QVERIFY(byName.find("Patrick Mahomes") != byName.end());
        QCOMPARE(byName.find("Kyle Juszczyk")->second->nflTeam(), 24);
        std::vector<PublicId> ids;
        // One public id per player added; the skipped rows leave none.
        QCOMPARE(publicids::load(2024, ids, failure), 0);
        QCOMPARE(int(ids.size()), 3);
        QVERIFY(action("menuPlayersFind")->property("ruleEnabled").toBool());

        // Cancelling the file dialog imports nothing.
        m_shown.clear();
        importFromTheMenu("menuPlayersImport", QString());
        QVERIFY(m_shown.isEmpty());

        // The registries of both seasons and what was imported are all
        // handed back.
        action("menuFileExit")->trigger();
        QFile log(home() + "/mem_log.txt");
        QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
        const QByteArray text = log.readAll();
        // On failure, the log's last 300 bytes are printed.
        QVERIFY2(text.endsWith(league::kCleanLog), text.right(300).constData());
    }

    void aFileRefusedAsAWholeSaysWhyAndChangesNothing()
    {
        openForm();
        seasonOf2024();
        // Each message carries %1 for the file path.
        const struct {
            const char* command;
            QByteArray text;
            const char* message;
        } cases[] = {
            {"menuSeasonImportSchedule",
             "season,game_type,gameday,away_team,home_team\n2024,REG,2024-09-05,BAL,KC\n",
             "%1 has no column \"week\": nothing was imported."},
            {"menuPlayersImport",
             QByteArray(kRosterHeader) + rosterRow("2023", "KC", "QB", "Patrick Mahomes", "00-0033873"),
             "%1 holds no players of the 2024 season (its rows are of 2023): nothing was imported."},
            {"menuPlayersImport", "season,team,position,full_name\n2024,KC,QB,Patrick Mahomes\n",
             "%1 has no column \"gsis_id\": nothing was imported."},
        };
        const QString path = home() + "/bad.csv";
        for (const auto& c : cases) {
            QVERIFY(writeFile(path, c.text));
            // Taken after the bad file is written, so the comparison sees only what the import
            // itself changed.
            const FolderSnapshot before = folderSnapshot(home().toStdString());
            m_shown.clear();
            importFromTheMenu(c.command, path);
            QCOMPARE(texts(), QStringList{QString::fromLatin1(c.message).arg(path)});
            QCOMPARE(m_shown[0].icon, QMessageBox::Warning);
            QVERIFY(folderSnapshot(home().toStdString()) == before);
        }
        // After all three refusals the player count is still that of the new season.
        QCOMPARE(int(Singleton::instance().cache().players()->size()), 7 * 32);
    }

    void withoutASeasonOnlyANewOneIsOffered()
    {
        {
            // Saves 1993, a year before the oldest one the New Season dialog listed (1994), then
            // tears the registry down so the window starts from that saved preference; the braces
            // keep `registry` from outliving the teardown.
            Singleton& registry = Singleton::instance();
            registry.preferences().load();
            registry.preferences().setNumber(Preferences::kSeasonYear, 1993);
            QCOMPARE(registry.preferences().save(), 0);
            Singleton::teardown();
        }
        openForm();
        QVERIFY(m_shown.isEmpty());
        // Only New Season is enabled; both import commands stay off until a season is open.
        QVERIFY(action("menuSeasonNew")->isEnabled());
        QVERIFY(!action("menuSeasonImportSchedule")->isEnabled());
        QVERIFY(!action("menuPlayersImport")->isEnabled());

        seasonOf2024();
        QCOMPARE(statusText(0), QString(" Season: 2024"));
        QVERIFY(action("menuSeasonImportSchedule")->isEnabled());
        QVERIFY(action("menuPlayersImport")->isEnabled());
    }

    void aReadOnlyWindowOffersNone()
    {
        // Read-only for the scope's lifetime, which covers the whole check.
        ReadOnlySession::Scope session;
        openForm();
        QVERIFY(m_form->readOnly());
        for (const char* name : {"menuSeasonNew", "menuSeasonImportSchedule", "menuPlayersImport"}) {
            // The command's own rule allows it, so being disabled here comes from read-only alone.
            QVERIFY2(action(name)->property("ruleEnabled").toBool(), name);
            QVERIFY2(!action(name)->isEnabled(), name);
        }
        // Opening a season only reads, so it stays on.
        QVERIFY(action("menuSeasonOpen")->isEnabled());
        // Destroyed while the read-only scope is still alive, before its destructor runs.
        m_form.reset();
    }
};

// Qt's test main runs each private slot between init() and cleanup().
QTEST_MAIN(TformNewSeasonTest)
#include "TformNewSeasonTest.moc"
