// The main window, driven offscreen by its control names: start-up and the
// season it opens, the menu rules, the page history, task links, the week
// selector, report requests from the tree, print preview mode, and what the
// window leaves behind when it closes.

#include "LeagueFixture.h"
#include "dialogs/PageLinks.h"

#include "AppMessage.h"
#include "LeagueClaim.h"
#include "records/LeagueLock.h"
#include "records/MyMemory.h"
#include "records/ReadOnlySession.h"
#include "league/Preferences.h"
#include "reports/ReportTree.h"
#include "ReportTreeView.h"
#include "sample/SampleLeague.h"
#include "records/Singleton.h"
#include "TmainForm.h"
#include "browser/WebBrowser.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <utility>

namespace {

// The report week value the tests expect once "All" is chosen in the week box, at index 17 after
// the seventeen single weeks. Storing it before the form opens makes the box start on "All".
constexpr int kAll = 256;

// Makes the parent folders first, so paths such as support/links.htm or Cache/page.htm can be
// written into a fresh temporary folder.
void writeText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failed open records the test failure and returns from this helper only, so the calling
    // test goes on to its next step.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Sets preferences as a previous run would have left them.
void storePrefs(std::initializer_list<std::pair<int, int>> values)
{
    // Loads the stored file first, so codes not listed keep whatever a previous call saved.
    // smallLeague depends on this when it stores the season year and then its extra values in a
    // second call.
    Preferences& prefs = Singleton::instance().preferences();
    prefs.load();
    for (const auto& [code, value] : values)
        prefs.setNumber(code, value);
    prefs.save();
    // The registry is torn down so the form opened afterwards reads the saved file as a new run
    // would. cleanup also requires that no registry outlives a test.
    Singleton::teardown();
}

// Reads the value held in memory by the registry, not the file. After the form is gone,
// placementComesFromThePreferencesAndGoesBack loads the file before asking.
int pref(int code)
{
    return Singleton::instance().preferences().value(code);
}

// Where a link of the page shown is drawn, in viewport coordinates.
} // namespace

// Each slot runs in a new temporary folder made current by init, with every application message
// captured and answered from m_answers. cleanup destroys the window first and then checks that it
// took the registry with it.
class TmainFormTest : public QObject {
    Q_OBJECT

private:
    // The league folder of the running slot. menuRulesFollowWhatTheSeasonHolds replaces it halfway
    // to start a second league.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The working folder before init, restored in cleanup before the temporary folder is deleted,
    // so the process does not keep a removed folder as its current one.
    QString m_previous;
    // Every message the form raised, in the order raised. Tests compare its size and the text,
    // icon, caption and buttons of single entries.
    QList<AppMessage> m_messages;
    // Answers handed out first in, first out, one per message. Once it is empty the handler
    // answers No where No is offered, else Ok.
    QList<QMessageBox::StandardButton> m_answers;
    // Called on each message before it is answered, so a test can look at the windows on screen at
    // the moment the message appears.
    std::function<void(const AppMessage&)> m_onMessage;
    // The window under test. Resetting it destroys the form, which is what closes the season in
    // these tests.
    std::unique_ptr<TmainForm> m_form;

    // The folder with links resolved, because form.homeFolder() and every location the browser
    // reports are compared against it.
    QString home() const { return QDir(m_dir->path()).canonicalPath(); }

    // Replaces any earlier window. Showing it is needed because several checks ask isVisible,
    // which is false for widgets of a hidden window.
    TmainForm& openForm()
    {
        m_form = std::make_unique<TmainForm>();
        m_form->show();
        return *m_form;
    }

    // Looks a control up among all descendants of the window by its object name. A missing name
    // gives a warning and null, so QVERIFY2 checks report the name, while callers that dereference
    // the result straight away would crash instead.
    template <class T> T* control(const char* name) const
    {
        T* found = m_form->findChild<T*>(QLatin1String(name));
        if (!found)
            qWarning("no control %s", name);
        return found;
    }

    QAction* action(const char* name) const { return control<QAction>(name); }
    QString location() const { return m_form->browser()->location(); }
    // Panels are numbered from 0: the tests read season, weeks merged and franchises from 0 to 2,
    // and panel 3 shows the target of the link under the mouse.
    QString statusText(int panel) const
    {
        return control<QLabel>(qPrintable(QStringLiteral("statusPanel%1").arg(panel)))->text();
    }
    QTextBrowser* view() const { return m_form->browser()->view(); }
    QComboBox* history() const { return control<QComboBox>("comboWebPage"); }

    // The page history top to bottom, which the tests expect newest first with the welcome page
    // last.
    QStringList historyItems() const
    {
        QStringList items;
        for (int i = 0; i < history()->count(); ++i)
            items.append(history()->itemText(i));
        return items;
    }

    // Joined into the failure text of checks that expect no messages at all.
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const AppMessage& m : m_messages)
            texts.append(m.text);
        return texts;
    }

    void clickLink(const QString& href)
    {
        // anchorPoint gives a negative x when the link is not drawn in the page shown; the check
        // then stops before clicking nowhere.
        const QPoint at = anchorPoint(view(), href);
        QVERIFY2(at.x() >= 0, qPrintable(href));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, at);
    }

    void hoverLink(const QString& href)
    {
        // Moving the mouse over the link is what makes the window put its caption or target into
        // status panel 3.
        const QPoint at = anchorPoint(view(), href);
        QVERIFY2(at.x() >= 0, qPrintable(href));
        QTest::mouseMove(view()->viewport(), at);
    }

    QTreeWidgetItem* treeItem(const QString& text) const
    {
        // The first item anywhere in the tree whose text matches exactly, or null when there is
        // none.
        const QList<QTreeWidgetItem*> found =
            control<ReportTreeView>("treeSelect")->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    void doubleClick(QTreeWidgetItem* item)
    {
        auto* tree = control<ReportTreeView>("treeSelect");
        // An item under a collapsed group has no visible rectangle, so its group is opened and the
        // item scrolled into view before its centre is taken.
        if (item->parent())
            item->parent()->setExpanded(true);
        tree->scrollToItem(item);
        const QPoint at = tree->visualItemRect(item).center();
        // A real double-click: a click, then the second press.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        // mouseDClick sends only the second press, so the single click above supplies the first
        // press, as a real mouse would.
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    }

    // The small league of the data tests: three franchises, no divisions,
    // statistics in weeks 1 and 2, an empty schedule.
    void smallLeague(std::initializer_list<std::pair<int, int>> prefs = {})
    {
        // writeLeague lays down the data files; the season year is stored first so the form opens
        // that season, then any extra preferences in a second store.
        league::writeLeague();
        storePrefs({{Preferences::kSeasonYear, league::kYear}});
        if (prefs.size())
            storePrefs(prefs);
    }

    void sampleLeague()
    {
        // Builds the sample league in the resolved folder, the one with twelve franchises, and
        // makes that folder current so the form finds its files there.
        const SampleLeagueResult sample = createSampleLeague(home().toStdString());
        QVERIFY2(sample.created, sample.message.c_str());
        QDir::setCurrent(home());
    }

    // A page of links in support/ and the same page outside it.
    void writeLinkPages()
    {
        // One link per case of taskLinksRunTheirTaskAndKeepThePage: a task, the same task in lower
        // case, a task with no such franchise need, a program path, an archive, a task with no
        // page part, an unknown task and an FTP address.
        const QByteArray links = "<html><body>\n"
                                 "<p><a href=\"welcome2.htm[NewTeam]\">new team</a></p>\n"
                                 "<p><a href=\"welcome2.htm[newteam]\">lower case</a></p>\n"
                                 "<p><a href=\"edit.htm[EditTeam]\">edit team</a></p>\n"
                                 "<p><a href=\"get.htm[C:\\Download\\setup.exe]\">program</a></p>\n"
                                 "<p><a href=\"x[setup.zip]\">archive</a></p>\n"
                                 "<p><a href=\"[GotoHelpPage]\">help</a></p>\n"
                                 "<p><a href=\"page.htm[Unknown]\">unknown</a></p>\n"
                                 "<p><a href=\"ftp://ftp.example.org/stats.pts\">ftp</a></p>\n"
                                 "</body></html>\n";
        writeText(home() + "/support/links.htm", links);
        writeText(home() + "/links.htm", links);
        // A file whose name holds the brackets, so the browser has a page to land on when it
        // follows the lower-case link as an ordinary target.
        writeText(home() + "/support/welcome2.htm[newteam]", "<html><body>followed</body></html>");
    }

    // Each page carries its own name as a heading; the absolute paths come back in the order
    // given.
    QStringList writePages(const QStringList& names)
    {
        QStringList paths;
        for (const QString& name : names) {
            paths.append(home() + "/" + name);
            writeText(paths.last(), "<html><body><h2>" + name.toLatin1() + "</h2></body></html>");
        }
        return paths;
    }

private slots:
    void init()
    {
        // A new folder for every slot, made current so the form opens the league written into it.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_previous = QDir::currentPath();
        QDir::setCurrent(m_dir->path());
        m_messages.clear();
        m_answers.clear();
        m_onMessage = nullptr;
        // Installed for the whole slot, so no message box ever waits for a user; the answer comes
        // from the queue or the default below.
        setAppMessageHandler([this](QWidget*, const AppMessage& message) {
            m_messages.append(message);
            if (m_onMessage)
                m_onMessage(message);
            if (!m_answers.isEmpty())
                return m_answers.takeFirst();
            // Yes/No questions get No and everything else Ok, so a question nobody planned for
            // declines rather than starts anything.
            return (message.buttons & QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
        });
        // Tells the window there is no printer, which turns the print and preview commands off, as
        // menusAndToolbarAsTheCommissionerSeesThem checks.
        TmainForm::setPrinterCheck([] { return false; });
    }

    void cleanup()
    {
        // The form goes first, since closing it is expected to tear down the registry; the handler
        // and working folder are restored before the temporary folder is removed.
        m_form.reset();
        QVERIFY(!Singleton::exists());
        setAppMessageHandler(nullptr);
        QDir::setCurrent(m_previous);
        m_dir.reset();
    }

    // --- Start-up -----------------------------------------------------------

    void opensTheStoredSeasonAndShowsTheWelcomePage()
    {
        // The stored report week is kAll, so the week box has to open on "All" rather than a
        // single week.
        smallLeague({{Preferences::kReportWeek, kAll}});
        TmainForm& form = openForm();
        QCOMPARE(form.windowTitle(), QString("Gridmark '98"));
        QCOMPARE(form.homeFolder(), home());
        QVERIFY2(m_messages.isEmpty(), qPrintable(messageTexts().join('\n')));

        // Each panel text starts with a space, and panel 3 stays empty while no link is pointed
        // at.
        QCOMPARE(statusText(0), QString(" Season: 1998"));
        QCOMPARE(statusText(1), QString(" Weeks Merged: 2"));
        QCOMPARE(statusText(2), QString(" Franchises: 3"));
        QCOMPARE(statusText(3), QString());
        QVERIFY(form.statusBar()->font().bold());

        // "1" to "17" and "All", the stored report week selected.
        auto* weeks = control<QComboBox>("comboReportWeek");
        // Seventeen weeks plus "All", which sits at index 17.
        QCOMPARE(weeks->count(), 18);
        QCOMPARE(weeks->itemText(0), QString("1"));
        QCOMPARE(weeks->itemText(16), QString("17"));
        QCOMPARE(weeks->currentText(), QString("All"));

        // The help pages are put in place and the welcome page is the first
        // page of the history.
        QCOMPARE(location(), home() + "/support/welcome.htm");
        // Only the welcome page has been visited, so there is nowhere to go back to.
        QCOMPARE(historyItems(), QStringList{home() + "/support/welcome.htm"});
        QVERIFY(!control<QToolButton>("btnBack")->isEnabled());
        QVERIFY(!action("menuGoPrevious")->isEnabled());

        // The report tree in the order of memoReportGroups, "Welcome!" selected.
        auto* tree = control<ReportTreeView>("treeSelect");
        // The group captions are read from the text control line by line; the tree's ten top-level
        // items must follow that order exactly.
        const QStringList captions = control<QPlainTextEdit>("memoReportGroups")->toPlainText().split('\n');
        QCOMPARE(captions.size(), 10);
        QCOMPARE(tree->topLevelItemCount(), 10);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(tree->topLevelItem(i)->text(0), captions[i]);
        QCOMPARE(tree->currentItem()->text(0), QString("Welcome!"));

        // Controls the window is expected to build under these object names, whether or not they
        // are visible.
        for (const char* name :
             {"bevelUnderMenu", "panelSelect", "pageReports", "tabReports", "panelReportWeek", "labelWeek",
              "splitMain", "panelReport", "panelToolbar", "panelReportPage", "panelCurrentPage",
              "btnStopLoading", "btnReloadPage", "btnSelectPage", "labelWebPage", "webBrowser",
              "panelPrintPreview", "webPreview"})
            QVERIFY2(control<QWidget>(name), name);
        // Print preview is a mode entered by the preview command, and the stop button only shows
        // while a page is loading.
        QVERIFY(!control<QWidget>("panelPrintPreview")->isVisible());
        QVERIFY(!control<QWidget>("btnStopLoading")->isVisible());
    }

    void menusAndToolbarAsTheCommissionerSeesThem()
    {
        smallLeague();
        openForm();
        struct Item {
            const char* name;
            const char* caption;
            const char* shortcut;
        };
        // Captions keep their ampersand mnemonics; an empty shortcut means the action has none.
        const Item items[] = {
            {"menuFilePrint", "&Print Current Page", "Ctrl+P"},
            {"menuFilePreview", "Print Pre&view", "Ctrl+V"},
            {"menuFileExport", "&Export Current Page", "Ctrl+E"},
            {"menuFileExit", "E&xit", ""},
            {"menuSeasonOpen", "&Open", "Ctrl+O"},
            {"menuSeasonScoring", "&Define Your Scoring System", ""},
            {"menuScheduleReset", "&Reset", ""},
            {"menuFranchiseRosters", "&Manipulate Rosters", "Ctrl+R"},
            {"menuFranchiseBonus", "&Enter Bonus Points", "Ctrl+B"},
            {"menuFranchiseDraftBoard", "Draft &Board…", ""},
            {"menuFranchiseTrade", "&Trade Players…", ""},
            {"menuPlayersFind", "&Find Player", "Ctrl+F"},
            {"menuPlayersMerge", "&Merge Kelvane Statistics", "Ctrl+M"},
            {"menuPlayersEnterStats", "Manually Enter &Statistics", "Ctrl+S"},
            {"menuReportPublish", "&Publish Site…", ""},
            {"menuGoPrevious", "&Previous Page", "Ctrl+L"},
            {"menuGoNext", "&Next Page", "Ctrl+N"},
            {"menuGoWelcome", "&Welcome Page", ""},
            {"menuHelpMaintain", "How to &Maintain Your League", ""},
            {"menuHelpAbout", "&About Gridmark", ""},
        };
        for (const Item& item : items) {
            QAction* a = action(item.name);
            QVERIFY2(a, item.name);
            QCOMPARE(a->text(), QString(item.caption));
            QCOMPARE(a->shortcut().toString(), QString(item.shortcut));
        }
        QStringList titles;
        for (QAction* a : m_form->menuBar()->actions())
            titles.append(a->text());
        // Only the seven top-level menus sit on the bar; Division and Head to Head Schedule are
        // found by name below and are not in this list.
        QCOMPARE(titles,
                 (QStringList{"&File", "&Season", "Fra&nchise", "&Players", "&Report", "&Go", "&Help"}));
        QCOMPARE(control<QMenu>("menuDivision")->title(), QString("Di&vision"));
        QCOMPARE(control<QMenu>("menuSchedule")->title(), QString("&Head to Head Schedule"));

        // Left to right, with their hints.
        QStringList hints;
        for (QToolButton* b : control<QWidget>("panelToolbar")->findChildren<QToolButton*>())
            hints.append(b->objectName() + ": " + b->toolTip());
        QCOMPARE(
            hints,
            (QStringList{"btnBack: Previous page", "btnForward: Next page",
                         "btnRosters: Manipulate team rosters", "btnMergeStats: Merge Kelvane statistics",
                         "btnEnterStats: Manually enter player stats", "btnFindPlayer: Find a NFL player",
                         "btnPrintReport: Print current page", "btnPreviewReport: Print preview current page",
                         "btnExportReport: Export current page", "btnExitApp: Exit application"}));

        // The enabled property is read through QObject so that actions and tool buttons can be
        // checked in one list.
        for (const char* name :
             {"menuSeasonOpen", "menuSeasonScoring", "menuReportNew", "menuReportEdit", "menuReportDelete",
              "menuFileExport", "menuGoWelcome", "menuHelpAbout", "menuFileExit",
              "menuPlayersMerge", "btnMergeStats", "menuFranchiseRosters", "btnRosters", "menuPlayersFind",
              "btnFindPlayer", "menuFranchiseBonus", "menuFranchiseNew", "menuDivisionNew"}) {
            QObject* c = m_form->findChild<QObject*>(name);
            QVERIFY2(c && c->property("enabled").toBool(), name);
        }
        // No printer on this machine: the print commands are off for the run.
        for (const char* name : {"menuFilePrint", "menuFilePreview", "btnPrintReport", "btnPreviewReport"}) {
            // These stay off only because init's printer check answers false;
            // printPreviewTakesTheBrowseMenusAway turns it on.
            QObject* c = m_form->findChild<QObject*>(name);
            QVERIFY2(c && !c->property("enabled").toBool(), name);
        }
    }

    void menuRulesFollowWhatTheSeasonHolds()
    {
        // Items whose rule needs players, franchises, divisions or a schedule in the season. Their
        // ruleEnabled property is what the season's contents decide, apart from anything else that
        // turns them off.
        const char* counted[] = {
            "menuPlayersFind",     "menuPlayersEnterStats", "btnFindPlayer",      "btnEnterStats",
            "btnRosters",          "menuSchedule",          "menuFranchiseBonus", "menuFranchiseRosters",
            "menuFranchiseDelete", "menuFranchiseEdit",     "menuDivisionEdit",   "menuDivisionDelete",
            "menuFranchiseDraftBoard", "menuFranchiseTrade"};
        const char* menus[] = {"menuPlayers", "menuFranchise", "menuDivision"};

        // An empty season: the items that need records are off; the menus
        // stay so that a first franchise or division can be made.
        league::writeEmptyPlayersAndSchedule();
        storePrefs({{Preferences::kSeasonYear, league::kYear}});
        openForm();
        QVERIFY2(m_messages.isEmpty(), qPrintable(messageTexts().join('\n')));
        for (const char* name : counted)
            QVERIFY2(!m_form->findChild<QObject*>(name)->property("ruleEnabled").toBool(), name);
        for (const char* name : menus)
            QVERIFY2(control<QMenu>(name)->isEnabled(), name);
        // The schedule menu is the exception: with an empty schedule it is off as a whole.
        QVERIFY(!control<QMenu>("menuSchedule")->isEnabled());
        // The first window is closed before the second league is laid down, so it releases its
        // season.
        m_form.reset();

        // A full season: everything is offered.
        m_dir = std::make_unique<QTemporaryDir>();
        QDir::setCurrent(m_dir->path());
        sampleLeague();
        openForm();
        QVERIFY2(m_messages.isEmpty(), qPrintable(messageTexts().join('\n')));
        // Twelve franchises are what the sample league holds.
        QCOMPARE(statusText(2), QString(" Franchises: 12"));
        for (const char* name : counted)
            QVERIFY2(m_form->findChild<QObject*>(name)->property("ruleEnabled").toBool(), name);
        for (const char* name : menus)
            QVERIFY2(control<QMenu>(name)->isEnabled(), name);
        QVERIFY(control<QMenu>("menuSchedule")->isEnabled());
        QVERIFY(action("menuScheduleReset")->isEnabled());
        QVERIFY(action("menuFranchiseEdit")->isEnabled());
        QVERIFY(action("menuDivisionDelete")->isEnabled());
    }

    void aFailedOpeningTellsWhyAndOffersTheSeasonBefore()
    {
        smallLeague();
        // Without the player file, opening the season fails, which drives the three messages
        // checked below.
        QFile::remove("PLYR_98.DB");
        bool loadingShown = false;
        // Runs at the moment of the first error and looks for a visible loading dialog among
        // top-level windows, to check that the error is shown while loading is still on screen.
        m_onMessage = [&](const AppMessage& message) {
            if (message.caption != "Ravivudiv Error")
                return;
            QDialog* loading = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "formLoading" && w->isVisible())
                    loading = qobject_cast<QDialog*>(w);
            loadingShown = loading && loading->windowTitle() == "Welcome!" &&
                           loading->findChild<QLabel*>("labelStatus")->text() == "Loading Report Database...";
        };
        // Ok for the two error messages and Yes for the question of reopening the season before.
        m_answers = {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Yes};
        openForm();

        QCOMPARE(m_messages.size(), 3);
        QCOMPARE(m_messages[0].text, QString("ERROR - Could not open the player database"));
        QCOMPARE(m_messages[0].caption, QString("Ravivudiv Error"));
        QCOMPARE(m_messages[0].icon, QMessageBox::NoIcon);
        QVERIFY2(loadingShown, "the loading error shows while the loading dialog is up");
        QCOMPARE(m_messages[1].text, QString("Open Failure: Player database unavailable."));
        QCOMPARE(m_messages[1].icon, QMessageBox::Critical);
        QCOMPARE(m_messages[1].caption, QString("Gridmark"));
        // At the first start there was no season before; Yes opens nothing.
        QCOMPARE(m_messages[2].text, QString("Would you like to reopen the 0 season?"));
        QCOMPARE(m_messages[2].icon, QMessageBox::Question);
        QCOMPARE(m_messages[2].buttons, QMessageBox::Yes | QMessageBox::No);

        // The rules wait for a season that opens; the status bar too.
        QCOMPARE(statusText(0), QString());
        // The tree is still filled and the welcome page still shown, even though no season opened.
        QCOMPARE(control<ReportTreeView>("treeSelect")->topLevelItemCount(), 10);
        QCOMPARE(location(), home() + "/support/welcome.htm");
    }

    // --- Page history -------------------------------------------------------

    void historyKeepsEachPageOnceNewestFirst()
    {
        smallLeague();
        openForm();
        const QString welcome = home() + "/support/welcome.htm";
        const QStringList pages = writePages({"a.htm", "b.htm", "c.htm"});
        for (const QString& page : pages)
            m_form->newWebPage(page);
        QCOMPARE(historyItems(), (QStringList{pages[2], pages[1], pages[0], welcome}));
        auto* back = control<QToolButton>("btnBack");
        auto* forward = control<QToolButton>("btnForward");
        QVERIFY(back->isEnabled() && !forward->isEnabled());
        QVERIFY(action("menuGoPrevious")->isEnabled() && !action("menuGoNext")->isEnabled());

        // A page already there is selected where it is.
        m_form->newWebPage(pages[1]);
        QCOMPARE(historyItems(), (QStringList{pages[2], pages[1], pages[0], welcome}));
        // Index 1 is the middle of the list, so both directions have somewhere to go.
        QCOMPARE(history()->currentIndex(), 1);
        QVERIFY(back->isEnabled() && forward->isEnabled());

        // Back and Next move from that item.
        action("menuGoPrevious")->trigger();
        // Previous from index 1 goes to index 2: back moves down the list towards older pages,
        // Next moves up towards index 0.
        QCOMPARE(location(), pages[0]);
        QCOMPARE(history()->currentIndex(), 2);
        QTest::mouseClick(forward, Qt::LeftButton);
        QCOMPARE(location(), pages[1]);
        QCOMPARE(history()->currentIndex(), 1);
        QTest::mouseClick(back, Qt::LeftButton);
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(location(), welcome);
        // The welcome page is at the bottom of the list, so back is off while next is on.
        QVERIFY(!back->isEnabled() && forward->isEnabled());
        QVERIFY(!action("menuGoPrevious")->isEnabled() && action("menuGoNext")->isEnabled());
        QCOMPARE(historyItems().size(), 4);

        // Choosing an older page in the list opens nothing until Enter, which
        // is a new visit that selects the item where it is.
        history()->setCurrentIndex(2);
        QCOMPARE(location(), welcome);
        // Enter in the editable field of the history box is what opens the chosen entry.
        QTest::keyClick(history()->lineEdit(), Qt::Key_Return);
        QCOMPARE(location(), pages[0]);
        QCOMPARE(history()->currentIndex(), 2);
        QCOMPARE(historyItems().size(), 4);
        QVERIFY(m_messages.isEmpty());
    }

    void aPageThatNeverArrivesLeavesItsStepForTheNextPage()
    {
        smallLeague();
        openForm();
        const QString welcome = home() + "/support/welcome.htm";
        const QStringList pages = writePages({"a.htm", "b.htm"});
        m_form->newWebPage(pages[1]);
        m_form->newWebPage(pages[0]);
        // b.htm was visited first, so a.htm is on top and b.htm below it.
        QCOMPARE(historyItems(), (QStringList{pages[0], pages[1], welcome}));

        // Back to a page that is gone: the page stays, so does the step.
        QFile::remove(pages[1]);
        // Going back to the removed page gives one Critical message; the page shown, the hover
        // panel and the history box are all left as they were.
        action("menuGoPrevious")->trigger();
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].icon, QMessageBox::Critical);
        QCOMPARE(location(), pages[0]);
        QCOMPARE(statusText(3), QString());
        QVERIFY(history()->isEnabled());

        // The oldest item chosen, the next page to arrive cannot step back.
        history()->setCurrentIndex(2);
        action("menuGoWelcome")->trigger();
        QCOMPARE(m_messages.size(), 2);
        QCOMPARE(m_messages[1].text, QString("Warning: comboWebPage->ItemIndex == 0"));
        QCOMPARE(m_messages[1].icon, QMessageBox::Information);
        // The warning offers Yes and No, so the message handler answers No.
        QCOMPARE(m_messages[1].buttons, QMessageBox::Yes | QMessageBox::No);

        // The same going forward.
        action("menuGoNext")->trigger();
        // Next after the failed back raises one more message, leaving the count at three.
        QCOMPARE(m_messages.size(), 3);
        history()->setCurrentIndex(0);
        action("menuGoWelcome")->trigger();
        QCOMPARE(m_messages.size(), 4);
        // With the newest entry chosen, the next visit raises the other warning, and the list is
        // still the same three pages after all four messages.
        QCOMPARE(m_messages[3].text, QString("Warning: comboWebPage->ItemIndex > Count"));
        QCOMPARE(historyItems(), (QStringList{pages[0], pages[1], welcome}));
    }

    // --- Task links ---------------------------------------------------------

    void taskLinksRunTheirTaskAndKeepThePage()
    {
        smallLeague();
        writeLinkPages();
        QList<QPair<QString, QString>> opened;
        // Replaces the launching of programs and archives: each call is recorded with its name and
        // working folder.
        openForm().setOpenAction([&](const QString& name, const QString& folder) {
            opened.append({name, folder});
        });
        const QString links = home() + "/support/links.htm";
        m_form->newWebPage(links);
        // Task links must not add pages, so the count is compared again further down.
        const int pages = history()->count();

        // Pointing shows the task's caption, or the plain target.
        hoverLink("welcome2.htm[NewTeam]");
        QCOMPARE(statusText(3), QString("New Team Task"));
        hoverLink("get.htm[C:\\Download\\setup.exe]");
        // A target with no known task shows as a plain path, resolved against the folder of the
        // page it is in.
        QCOMPARE(statusText(3), home() + "/support/get.htm[C:\\Download\\setup.exe]");

        // A task opens its dialog on its page; the browser stays.
        QStringList dialogs;
        // The timer fires inside the modal dialog's own loop, so it can read the title and the
        // name of the current tab and then close the dialog with Escape. A single shot covers one
        // dialog, so it is armed before each click.
        const auto closeDialog = [this, &dialogs] {
            QTimer::singleShot(0, this, [&dialogs] {
                QWidget* dialog = QApplication::activeModalWidget();
                QVERIFY(dialog);
                dialogs.append(dialog->windowTitle() + ": " +
                              dialog->findChild<QTabWidget*>()->currentWidget()->objectName());
                QTest::keyClick(dialog, Qt::Key_Escape);
            });
        };
        closeDialog();
        clickLink("welcome2.htm[NewTeam]");
        // After the dialog closes, the page that held the link is still shown.
        QCOMPARE(location(), links);
        // Three franchises: editing is not refused.
        closeDialog();
        clickLink("edit.htm[EditTeam]");
        QCOMPARE(dialogs,
                 (QStringList{"Franchise Information: sheetCreateTeam", "Franchise Information: sheetEditTeam"}));
        QVERIFY2(m_messages.isEmpty(), qPrintable(messageTexts().join('\n')));
        // Neither task link added to the history.
        QCOMPARE(history()->count(), pages);

        // Programs and archives open with their folder as working folder.
        clickLink("get.htm[C:\\Download\\setup.exe]");
        clickLink("x[setup.zip]");
        // A program path gets everything before its last backslash as its folder; a bare archive
        // name gets an empty one.
        QCOMPARE(opened, (QList<QPair<QString, QString>>{{"C:\\Download\\setup.exe", "C:\\Download"},
                                                         {"setup.zip", ""}}));
        QCOMPARE(location(), links);

        // Letter case counts: no task, and the browser follows the link.
        clickLink("welcome2.htm[newteam]");
        QCOMPARE(location(), home() + "/support/welcome2.htm[newteam]");
        // Following the lower-case link raises no message, because it is just a page.
        QCOMPARE(m_messages.size(), 0);

        // "Unknown" is no task either.
        m_form->newWebPage(links);
        clickLink("page.htm[Unknown]");
        QCOMPARE(m_messages.size(), 1);
        // The unknown task name is refused with a message that quotes the whole link, and the page
        // stays.
        QVERIFY(m_messages[0].text.contains("page.htm[Unknown]"));
        QCOMPARE(location(), links);

        clickLink("ftp://ftp.example.org/stats.pts");
        // An FTP link is answered with an Information message, and the browser does not move.
        QCOMPARE(m_messages[1].text, QString("Support for FTP transactions is not in place at this time."));
        QCOMPARE(m_messages[1].icon, QMessageBox::Information);
        QCOMPARE(location(), links);

        clickLink("[GotoHelpPage]");
        // The help task has no page part and opens the usage page from support/.
        QCOMPARE(location(), home() + "/support/usage.htm");

        // Outside support/ a program link is refused without a word.
        m_form->newWebPage(home() + "/links.htm");
        clickLink("get.htm[C:\\Download\\setup.exe]");
        // No program was opened and no message added: the count of opened programs stays at two
        // and the messages at two.
        QCOMPARE(opened.size(), 2);
        QCOMPARE(location(), home() + "/links.htm");
        QCOMPARE(m_messages.size(), 2);
    }

    void tasksAreRefusedWhenWhatTheyNeedIsMissing()
    {
        // A season with no franchises, so the edit task has nothing to offer.
        league::writeEmptyPlayersAndSchedule();
        storePrefs({{Preferences::kSeasonYear, league::kYear}});
        writeLinkPages();
        openForm();
        const QString links = home() + "/support/links.htm";
        m_form->newWebPage(links);
        clickLink("edit.htm[EditTeam]");
        QCOMPARE(m_messages.size(), 1);
        // Refused with a Critical message before any dialog opens, and the page stays.
        QCOMPARE(m_messages[0].text, QString("No franchises are available for editing."));
        QCOMPARE(m_messages[0].icon, QMessageBox::Critical);
        QCOMPARE(location(), links);
    }

    // --- Week selector and report requests -----------------------------------

    void theWeekSelectorSetsTheWeeksOfTheNextReport()
    {
        // Weeks are stored from zero, so a stored 2 shows as "3" at index 2; for example, index 4
        // below stores 4 and names its page Week 5.
        smallLeague({{Preferences::kSelectedWeek, 2}, {Preferences::kReportWeek, 2}});
        openForm();
        auto* weeks = control<QComboBox>("comboReportWeek");
        QCOMPARE(weeks->currentIndex(), 2);

        weeks->setCurrentIndex(4);
        QCOMPARE(pref(Preferences::kSelectedWeek), 4);
        QCOMPARE(pref(Preferences::kReportWeek), 4);
        // The report is written for the week just chosen, and the hover panel is empty once it is
        // shown.
        doubleClick(treeItem("Totals by Position"));
        QCOMPARE(location(), home() + "/Season Overview/Totals by Position - Week 5.HTM");
        QVERIFY(QFile::exists(location()));
        QCOMPARE(statusText(3), QString());

        // "All": the whole season; the last single week is kept.
        weeks->setCurrentIndex(17);
        QCOMPARE(pref(Preferences::kReportWeek), kAll);
        // Choosing "All" changes only the report week; the last single week chosen stays in
        // kSelectedWeek.
        QCOMPARE(pref(Preferences::kSelectedWeek), 4);
        doubleClick(treeItem("Totals by Position"));
        QCOMPARE(location(), home() + "/Season Overview/Totals by Position - All Weeks.HTM");

        // Week sync after a dialog: "All" stays.
        Singleton::instance().preferences().setNumber(Preferences::kSelectedWeek, 6);
        // With "All" showing, a sync leaves the box where it is, whatever the selected week now
        // holds.
        m_form->weekSync();
        QCOMPARE(weeks->currentIndex(), 17);
        // A single week follows the last week chosen.
        weeks->setCurrentIndex(4);
        Singleton::instance().preferences().setNumber(Preferences::kSelectedWeek, 6);
        // With a single week showing, a sync moves the box to the selected week, 6 giving "7", and
        // stores it as the report week too.
        m_form->weekSync();
        QCOMPARE(weeks->currentText(), QString("7"));
        QCOMPARE(pref(Preferences::kReportWeek), 6);
        QVERIFY(m_messages.isEmpty());
    }

    void treeRequestsShowTheGeneratedPage()
    {
        sampleLeague();
        // Report week 0 makes the pages below carry "Week 1" in their names.
        storePrefs({{Preferences::kReportWeek, 0}});
        openForm();
        const QString welcome = home() + "/support/welcome.htm";
        auto* tree = control<ReportTreeView>("treeSelect");

        // A group does nothing.
        doubleClick(treeItem("Season Overview"));
        QCOMPARE(location(), welcome);
        // Double-clicking the group neither opens a page nor adds to the history.
        QCOMPARE(history()->count(), 1);

        doubleClick(treeItem("Standings: By Record"));
        // The file name has two spaces where the caption has a colon and a space.
        QCOMPARE(location(), home() + "/Franchise Reports/Standings  By Record - Week 1.HTM");
        QVERIFY(view()->toPlainText().contains("Franchises Ranked By Record"));
        QVERIFY(QFile::exists(location()));
        QCOMPARE(history()->count(), 2);

        // The Enter key asks as a double-click does.
        tree->setCurrentItem(treeItem("Report Site Map"));
        QTest::keyClick(tree, Qt::Key_Return);
        QCOMPARE(location(), home() + "/Report Site Map.htm");
        tree->setCurrentItem(treeItem("Welcome!"));
        QTest::keyClick(tree, Qt::Key_Return);
        QCOMPARE(location(), welcome);
        QVERIFY2(m_messages.isEmpty(), qPrintable(messageTexts().join('\n')));
    }

    // The week box rewrites the report page shown for its week (the site
    // map too, which lists what was written); a help page, or a page of
    // the folder that no report writes, stays as it is.
    void aWeekChangeWritesTheShownReportAgainAndLeavesOtherPages()
    {
        // Week 5 is shown to start with, and the folder gets a page named like a report of that
        // week that no report writes.
        smallLeague({{Preferences::kSelectedWeek, 4}, {Preferences::kReportWeek, 4}});
        writePages({"Owner Notes - Week 5.HTM"});
        openForm();
        auto* weeks = control<QComboBox>("comboReportWeek");
        const QString totals = home() + "/Season Overview/Totals by Position - %1.HTM";
        doubleClick(treeItem("Totals by Position"));
        QCOMPARE(location(), totals.arg("Week 5"));

        weeks->setCurrentIndex(2);
        // Each change of week rewrites the report shown for the new week and opens it as a new
        // visit.
        QCOMPARE(location(), totals.arg("Week 3"));
        QVERIFY(QFile::exists(location()));
        weeks->setCurrentIndex(weeks->count() - 1);
        QCOMPARE(location(), totals.arg("All Weeks"));
        // The three weeks visited are at the top of the history, newest first.
        QCOMPARE(historyItems().mid(0, 3),
                 (QStringList{totals.arg("All Weeks"), totals.arg("Week 3"), totals.arg("Week 5")}));

        doubleClick(treeItem("Report Site Map"));
        const QString siteMap = home() + "/Report Site Map.htm";
        // With its file removed, the site map shown is written again when the week changes.
        QVERIFY(QFile::remove(siteMap));
        weeks->setCurrentIndex(1);
        QCOMPARE(location(), siteMap);
        QVERIFY(QFile::exists(siteMap));

        // Neither the help page nor the hand-written page may be rewritten or replaced on a change
        // of week.
        const int visited = history()->count();
        for (const QString& page : {home() + "/support/welcome.htm", home() + "/Owner Notes - Week 5.HTM"}) {
            m_form->newWebPage(page);
            weeks->setCurrentIndex(3);
            weeks->setCurrentIndex(0);
            QCOMPARE(location(), page);
        }
        // Only the owner's page is new to the history, since the welcome page was already in it.
        QCOMPARE(history()->count(), visited + 1); // the welcome page was there already
        QVERIFY2(m_messages.isEmpty(), qPrintable(messageTexts().join('\n')));
    }

    // A franchise made in the dialog counts in the status bar while the
    // dialog stays open; once it closes, the standings shown list it.
    void aDialogsChangesShowInTheStatusBarAndThePageShown()
    {
        sampleLeague();
        storePrefs({{Preferences::kReportWeek, 0}});
        openForm();
        doubleClick(treeItem("Standings: By Record"));
        const QString standings = location();
        QCOMPARE(statusText(2), QString(" Franchises: 12"));
        // The new franchise's name is not yet on the standings shown.
        QVERIFY(!view()->toPlainText().contains("Quarry Lake Otters"));

        QString whileOpen;
        // Driven from the dialog's own loop: it types the name, makes the franchise, reads the
        // status bar while the dialog is still open, then closes it.
        QTimer::singleShot(0, this, [&] {
            QDialog* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* name = dialog->findChild<QLineEdit*>("editNewTeamName");
            name->setFocus();
            QTest::keyClicks(name, "Quarry Lake Otters");
            QTest::mouseClick(dialog->findChild<QPushButton*>("btnNewTeam"), Qt::LeftButton);
            whileOpen = statusText(2);
            dialog->reject();
        });
        action("menuFranchiseNew")->trigger();
        QCOMPARE(whileOpen, QString(" Franchises: 13"));
        // The same standings page is shown again, now rewritten to list the new franchise.
        QCOMPARE(location(), standings);
        QVERIFY(view()->toPlainText().contains("Quarry Lake Otters"));
    }

    // A report made in the wizard joins its tree group and opens like any
    // other; deleted, it leaves the group.
    void reportNewAndDeleteRefillTheirGroup()
    {
        sampleLeague();
        openForm();
        // Goes past the first page of the wizard, names the report and its header, and finishes.
        QTimer::singleShot(0, this, [&] {
            QDialog* wizard = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(wizard);
            QCOMPARE(wizard->windowTitle(), QString("Report Wizard"));
            QTest::mouseClick(wizard->findChild<QPushButton*>("btnNext"), Qt::LeftButton);
            QTest::keyClicks(wizard->findChild<QLineEdit*>("editName"), "Kickers by points");
            QTest::keyClicks(wizard->findChild<QLineEdit*>("editHeader"), "Kickers");
            QTest::mouseClick(wizard->findChild<QPushButton*>("btnFinish"), Qt::LeftButton);
        });
        action("menuReportNew")->trigger();
        QTreeWidgetItem* made = treeItem("Kickers by points");
        QVERIFY(made);
        // The new report is filed under the Player Reports group.
        QCOMPARE(made->parent()->text(0), QString("Player Reports"));
        doubleClick(made);
        QVERIFY(location().endsWith(".HTM"));
        QVERIFY(view()->toPlainText().contains("Kickers"));

        // Selects the new report by name in the delete dialog's list and confirms with OK.
        QTimer::singleShot(0, this, [&] {
            QDialog* remove = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(remove);
            QCOMPARE(remove->windowTitle(), QString("Delete Report"));
            auto* list = remove->findChild<QTreeWidget*>("listReport");
            list->setCurrentItem(list->findItems("Kickers by points", Qt::MatchExactly).value(0));
            QTest::mouseClick(remove->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
        });
        action("menuReportDelete")->trigger();
        QVERIFY(!treeItem("Kickers by points"));
        // Only the deleted report leaves the tree; the others of its group stay.
        QVERIFY(treeItem("Quarterbacks"));
    }

    // Export offers the page's own file name in the folder it starts in.
    void exportSuggestsThePagesFileName()
    {
        smallLeague();
        openForm();
        // Opens the export dialog, reads the name it suggests and closes it with reject, so
        // nothing is written.
        const auto suggested = [this] {
            QString name;
            QTimer::singleShot(0, this, [&] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                name = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
                dialog->reject();
            });
            action("menuFileExport")->trigger();
            return name;
        };
        // The welcome page suggests its own file name.
        QCOMPARE(suggested(), QString("welcome.htm"));
        doubleClick(treeItem("Totals by Position"));
        QCOMPARE(suggested(), QString("Totals by Position - Week 1.HTM"));
        QVERIFY(m_messages.isEmpty());
    }

    // Export as CSV is offered on a report page only; it starts beside the
    // page with the page's own name, writes the tables where the user says
    // and tells what it wrote.
    void exportAsCsvWritesTheTablesOfThePageShown()
    {
        smallLeague();
        openForm();
        // Nothing is offered on the welcome page, which is not a report.
        QVERIFY(!action("menuFileExportCsv")->isEnabled());
        QCOMPARE(action("menuFileExportCsv")->text(), QString("Export as &CSV…"));
        doubleClick(treeItem("Totals by Position"));
        const QString page = home() + "/Season Overview/Totals by Position - Week 1.HTM";
        QCOMPARE(location(), page);
        QVERIFY(action("menuFileExportCsv")->isEnabled());

        QDir().mkpath(home() + "/sheets");
        QString suggested;
        QString startFolder;
        // Reads the suggested name and the folder the dialog starts in, then types a full path
        // into another folder and accepts.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            suggested = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
            startFolder = dialog->directory().absolutePath();
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(home() + "/sheets/totals.csv");
            QMetaObject::invokeMethod(dialog, "accept");
        });
        action("menuFileExportCsv")->trigger();
        QCOMPARE(suggested, QString("Totals by Position - Week 1.csv"));
        QCOMPARE(startFolder, home() + "/Season Overview");

        // The page's one table, under the name given, and nothing beside the page.
        QCOMPARE(QDir(home() + "/sheets").entryList(QDir::Files), QStringList{"totals.csv"});
        QVERIFY(!QFileInfo::exists(home() + "/Season Overview/Totals by Position - Week 1.csv"));
        QFile csv(home() + "/sheets/totals.csv");
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = csv.readAll().split('\n');
        // The header row quotes every field and ends with a carriage return, since the file is
        // split on line feeds only.
        QCOMPARE(lines.first(), QByteArray("\"Position\",\"Points Total\",\"Points Pass\",\"Points Rush\",\"Points "
                                           "Recv\",\"Points Kick\",\"Yards Pass\",\"Yards Rush\",\"Yards Recv\"\r"));
        // The first data row is the quarterback row, and the file ends with a line break, which
        // leaves an empty last piece.
        QVERIFY2(lines.size() > 2 && lines[1].startsWith("\"Quarter Back\",") && lines.last().isEmpty(),
                 lines.value(1).constData());

        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].icon, QMessageBox::Information);
        // One Information message names the count of files and each path written.
        QCOMPARE(m_messages[0].text, "1 CSV file written:\n" + home() + "/sheets/totals.csv");

        // A help page has no CSV to offer.
        action("menuGoWelcome")->trigger();
        QVERIFY(!action("menuFileExportCsv")->isEnabled());
    }

    // Without a printer too: the page shown, as printing lays it out, into a
    // PDF named after it; a help page as well as a report.
    void exportAsPdfWritesThePageShownAsPrinted()
    {
        smallLeague();
        openForm();
        // The PDF export is on even though the printer check says there is no printer.
        QCOMPARE(action("menuFileExportPdf")->text(), QString("Export as P&DF…"));
        QVERIFY(action("menuFileExportPdf")->isEnabled());
        doubleClick(treeItem("Totals by Position"));
        QCOMPARE(location(), home() + "/Season Overview/Totals by Position - Week 1.HTM");

        QString suggested;
        QString startFolder;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // The dialog is told apart by its object name.
            QCOMPARE(dialog->objectName(), QString("savePdfExport"));
            suggested = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
            startFolder = dialog->directory().absolutePath();
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(home() + "/totals.pdf");
            QMetaObject::invokeMethod(dialog, "accept");
        });
        action("menuFileExportPdf")->trigger();
        QCOMPARE(suggested, QString("Totals by Position - Week 1.pdf"));
        QCOMPARE(startFolder, home() + "/Season Overview");
        QFile pdf(home() + "/totals.pdf");
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // The file written starts with the PDF header.
        QVERIFY(pdf.readAll().startsWith("%PDF"));
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].text, "The page was written to " + home() + "/totals.pdf.");

        action("menuGoWelcome")->trigger();
        // A help page can be exported as a PDF too.
        QVERIFY(action("menuFileExportPdf")->isEnabled());
    }

    // A name past ASCII: the tree shows it, its page is filed under the
    // UTF-8 name and shows it, and the site map's link leads there.
    void aFranchiseNamedInTheCodePageHasItsPageAndLink()
    {
        league::writeLeague();
        std::vector<std::uint8_t> teams = readFileBytes("TEAM_98.DB");
        // Overwrites the name field of the first franchise record after the header, with the width
        // 41 given to putText, using a byte beyond ASCII.
        bytes::putText(&teams[std::size_t(league::kHeader)], 41, "\xC9" "clair Elks");
        writeFileBytes("TEAM_98.DB", teams);
        storePrefs({{Preferences::kSeasonYear, league::kYear}});
        openForm();

        // The byte written to the file is expected to come back as this two-byte UTF-8 sequence in
        // the tree, in the file name and in the page text.
        const QString name = QString::fromUtf8("\xC3\x89" "clair Elks");
        QTreeWidgetItem* item = treeItem(name);
        QVERIFY(item);
        doubleClick(item);
        const QString page = home() + "/Franchise Overview/" + name + " - All Weeks.HTM";
        QCOMPARE(location(), page);
        QVERIFY(QFile::exists(page));
        QVERIFY(view()->toPlainText().contains(name));

        doubleClick(treeItem("Report Site Map"));
        QCOMPARE(location(), home() + "/Report Site Map.htm");
        // The site map's relative link, resolved against its folder, has to lead to the same file.
        clickLink("Franchise Overview/" + name + " - All Weeks.HTM");
        QCOMPARE(location(), page);
        QVERIFY(view()->toPlainText().contains(name));
        QVERIFY2(m_messages.isEmpty(), qPrintable(messageTexts().join('\n')));
    }

    void aRefusedRequestKeepsThePage()
    {
        smallLeague();
        openForm();
        const QString welcome = home() + "/support/welcome.htm";
        doubleClick(treeItem("HTH Details: Active Players"));
        // With an empty schedule the head-to-head report is refused with the tree's own message.
        QCOMPARE(messageTexts(), QStringList{ReportTree::kNoScheduleMessage});
        QCOMPARE(m_messages[0].icon, QMessageBox::Critical);
        QCOMPARE(location(), welcome);
        QCOMPARE(statusText(3), QString());
        // The page is not left showing as loading: the hover panel is empty and the reload button
        // is shown.
        QVERIFY(control<QToolButton>("btnReloadPage")->isVisible());
    }

    void franchiseReportsStayShutWithoutFranchises()
    {
        league::writeEmptyPlayersAndSchedule();
        storePrefs({{Preferences::kSeasonYear, league::kYear}});
        openForm();
        QTreeWidgetItem* group = treeItem("Franchise Reports");
        // The group has no children, and opening it raises one Information message and closes it
        // again.
        QCOMPARE(group->childCount(), 0);
        group->setExpanded(true);
        QCOMPARE(messageTexts(), QStringList{ReportTree::kNoFranchisesMessage});
        QCOMPARE(m_messages[0].icon, QMessageBox::Information);
        QVERIFY(!group->isExpanded());
    }

    // --- Print preview mode -------------------------------------------------

    void printPreviewTakesTheBrowseMenusAway()
    {
        // Set before the form opens, so the print commands are on for this run.
        TmainForm::setPrinterCheck([] { return true; });
        league::writeEmptyPlayersAndSchedule();
        storePrefs({{Preferences::kSeasonYear, league::kYear}});
        openForm();
        const QStringList pages = writePages({"a.htm"});
        m_form->newWebPage(pages[0]);
        QAction* toggle = action("menuFilePreview");
        QVERIFY(toggle->isEnabled());

        toggle->trigger();
        QVERIFY(m_form->inPrintPreview());
        QCOMPARE(toggle->text(), QString("End Print Pre&view"));
        QVERIFY(control<QWidget>("panelPrintPreview")->isVisible());
        // In preview the browser, toolbar and page bar are hidden, and the four browsing menus are
        // off.
        for (const char* name : {"webBrowser", "panelToolbar", "panelCurrentPage"})
            QVERIFY2(!control<QWidget>(name)->isVisible(), name);
        for (const char* name : {"menuSeason", "menuFranchise", "menuPlayers", "menuReport"})
            QVERIFY2(!control<QMenu>(name)->isEnabled(), name);
        // Back and Next are off whatever the history holds.
        QVERIFY(!action("menuGoPrevious")->isEnabled());
        QVERIFY(!action("menuGoNext")->isEnabled());
        // The tree asks for nothing while previewing.
        doubleClick(treeItem("Welcome!"));
        QCOMPARE(location(), pages[0]);

        // The Welcome Page command leaves print preview first.
        action("menuGoWelcome")->trigger();
        QVERIFY(!m_form->inPrintPreview());
        QCOMPARE(toggle->text(), QString("Print Pre&view"));
        QVERIFY(control<QWidget>("webBrowser")->isVisible());
        for (const char* name : {"menuSeason", "menuFranchise", "menuPlayers", "menuReport"})
            QVERIFY2(control<QMenu>(name)->isEnabled(), name);
        // Back and Next follow the history again.
        QVERIFY(!action("menuGoPrevious")->isEnabled());
        QVERIFY(action("menuGoNext")->isEnabled());
    }

    // --- Leaving ------------------------------------------------------------

    void placementComesFromThePreferencesAndGoesBack()
    {
        // Not maximized, at a set position and size, with a set width for the left panel.
        smallLeague({{Preferences::kMaximized, 0},
                     {Preferences::kTop, 30},
                     {Preferences::kLeft, 40},
                     {Preferences::kHeight, 500},
                     {Preferences::kWidth, 700},
                     {Preferences::kSelectPanelWidth, 150}});
        TmainForm& form = openForm();
        QVERIFY(!form.isMaximized());
        // Top and left are stored but not checked, since where the window lands on screen is not
        // under the test's control.
        QCOMPARE(form.size(), QSize(700, 500));
        QCOMPARE(control<QWidget>("panelSelect")->width(), 150);

        form.resize(640, 480);
        // The first splitter size is what comes back as the left panel width.
        control<QSplitter>("splitMain")->setSizes({180, 456});
        // Closing is what writes the placement back; after the window is destroyed the file is
        // loaded anew to read it.
        form.close();
        m_form.reset();
        Singleton::instance().preferences().load();
        QCOMPARE(pref(Preferences::kMaximized), 0);
        QCOMPARE(pref(Preferences::kWidth), 640);
        QCOMPARE(pref(Preferences::kHeight), 480);
        QCOMPARE(pref(Preferences::kSelectPanelWidth), 180);
        // The registry made for reading is torn down, so cleanup finds none.
        Singleton::teardown();
    }

    // --- One writer per league ----------------------------------------------

    void aLeagueHeldElsewhereAsksWhetherToOpenItReadOnly()
    {
        const std::string folder = home().toStdString();
        LeagueLock script;
        // Both locks live in this process, so the refusal names this process's id.
        QCOMPARE(script.acquire(folder, LeagueLock::kCommandLineProgram), int(LeagueLock::kTaken));
        const QString refusal = QStringLiteral("The league in %1 is open in gridmark-cli (process %2).")
                                    .arg(home())
                                    .arg(QCoreApplication::applicationPid());
        // Yes opens the league read-only and No quits; in neither case does the window's lock end
        // up held.
        const struct {
            QMessageBox::StandardButton answer;
            LeagueAccess access;
        } cases[] = {{QMessageBox::Yes, LeagueAccess::kReadOnly}, {QMessageBox::No, LeagueAccess::kQuit}};
        for (const auto& c : cases) {
            m_messages.clear();
            m_answers = {c.answer};
            LeagueLock window;
            QVERIFY(claimLeague(window, folder) == c.access);
            QVERIFY(!window.held());
            QCOMPARE(m_messages.size(), 1);
            QCOMPARE(m_messages[0].caption, QString("Gridmark"));
            QCOMPARE(m_messages[0].icon, QMessageBox::Question);
            QCOMPARE(m_messages[0].buttons, QMessageBox::Yes | QMessageBox::No);
            // The refusal and the question are joined by a blank line in one message.
            QCOMPARE(m_messages[0].text, refusal + "\n\n" + kReadOnlyQuestion);
        }

        // A free league is the window's without a question; the command line
        // is then the one refused.
        script.release();
        m_messages.clear();
        LeagueLock window;
        QVERIFY(claimLeague(window, folder) == LeagueAccess::kWrite);
        QVERIFY(m_messages.isEmpty());
        // Once the window holds the league, the command line's attempt returns kHeld and names the
        // window's program.
        QCOMPARE(script.acquire(folder, LeagueLock::kCommandLineProgram), int(LeagueLock::kHeld));
        QCOMPARE(QString::fromStdString(script.message()),
                 QStringLiteral("The league in %1 is open in Gridmark (process %2).")
                     .arg(home())
                     .arg(QCoreApplication::applicationPid()));
    }

    void aReadOnlyWindowOffersNoChangeAndLeavesTheFolderAsItWas()
    {
        sampleLeague();
        // A task link that would change the league, for the refusal checked below.
        writeText(home() + "/tasks.htm", "<html><body><p><a href=\"x[ResetSchedule]\">reset</a></p></body></html>");
        const FolderSnapshot before = folderSnapshot(home().toStdString());
        {
            // The read-only session lasts for this block; scratchFolder is where the window writes
            // anything of its own.
            ReadOnlySession::Scope session;
            const QString own = QString::fromStdString(ReadOnlySession::scratchFolder());
            TmainForm& form = openForm();
            QVERIFY(form.readOnly());
            QCOMPARE(form.windowTitle(), QString("Gridmark '98 (read-only)"));
            QVERIFY2(m_messages.isEmpty(), qPrintable(messageTexts().join('\n')));
            QCOMPARE(statusText(2), QString(" Franchises: 12"));

            // The rules would offer the schedule's reset and the roster
            // buttons; a window that only reads does not.
            QVERIFY(action("menuScheduleReset")->property("ruleEnabled").toBool());
            QVERIFY(!action("menuScheduleReset")->isEnabled());
            for (const char* name : {"btnRosters", "btnMergeStats", "btnEnterStats"}) {
                QVERIFY2(control<QToolButton>(name)->property("ruleEnabled").toBool(), name);
                QVERIFY2(!control<QToolButton>(name)->isEnabled(), name);
            }
            // Commands that change nothing stay on.
            for (const char* name : {"menuSeasonOpen", "menuFileExport", "menuGoWelcome", "menuFileExit"})
                QVERIFY2(action(name)->isEnabled(), name);

            // The league has no help pages: the window shows a copy of its own.
            QCOMPARE(location(), own + "/support/welcome.htm");

            // A task link to a change is refused, not carried out.
            m_form->newWebPage(home() + "/tasks.htm");
            clickLink("x[ResetSchedule]");
            QCOMPARE(messageTexts(), QStringList{"Reset Schedule Task: the league is open read-only in this window."});

            // A report is written in the window's own folder and shown from there.
            control<QComboBox>("comboReportWeek")->setCurrentIndex(2);
            doubleClick(treeItem("Standings: By Record"));
            // Index 2 is week 3, and the page goes under the scratch folder's pages/ rather than
            // the league.
            QCOMPARE(location(), own + "/pages/Franchise Reports/Standings  By Record - Week 3.HTM");
            QVERIFY(view()->toPlainText().contains("Franchises Ranked By Record"));
            auto* tree = control<ReportTreeView>("treeSelect");
            tree->setCurrentItem(treeItem("Report Site Map"));
            QTest::keyClick(tree, Qt::Key_Return);
            QCOMPARE(location(), own + "/pages/Report Site Map.htm");
            QVERIFY(view()->toPlainText().contains("Standings: By Record"));

            // Resizing before Exit gives the window a placement it would write back, had it
            // written preferences.
            form.resize(500, 400);
            action("menuFileExit")->trigger();
            m_form.reset();
            // The scratch folder still exists after the window is gone; it stays until the session
            // ends.
            QVERIFY(QDir(own).exists());
        }
        // No preferences, settings, leak report, pages or cache: nothing.
        QCOMPARE(folderSnapshot(home().toStdString()), before);
    }

    void closingRemovesTheCacheFolderAndLogsNoLeak()
    {
        smallLeague();
        openForm();
        // The cache folder lies under the league folder and exists as soon as the window is open.
        const QString cache = home() + "/Cache";
        QCOMPARE(m_form->cacheFolder(), cache);
        QVERIFY(QDir(cache).exists());
        writeText(cache + "/page.htm", "cached");
        writeText(cache + "/image.gif", "cached");
        // A file outside the cache, which closing must leave alone.
        writeText(home() + "/keep.htm", "mine");
        m_form->findChild<QAction*>("menuFileExit")->trigger();
        QVERIFY(!Singleton::exists());
        // Exit tears down the registry and the global tracked allocator before the window itself
        // is destroyed.
        QVERIFY(MyMemory::global() == nullptr);
        m_form.reset();
        // Destroying the window removes the cache folder that held files, but nothing else.
        QVERIFY(!QDir(cache).exists());
        QVERIFY(QFile::exists(home() + "/keep.htm"));

        QFile log("mem_log.txt");
        QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
        const QByteArray text = log.readAll();
        // The memory log in the league folder has to end with the text of a log that found no
        // leak.
        QVERIFY2(text.endsWith(league::kCleanLog), text.right(300).constData());

        // A cache folder holding no file is left as it is.
        openForm();
        m_form.reset();
        QVERIFY(QDir(cache).exists());
    }
};

// Builds the application object the widgets need and runs each private slot between init and
// cleanup.
QTEST_MAIN(TmainFormTest)
#include "TmainFormTest.moc"
