// The main window's page side: the browser's events, the page history with
// Back and Next, task links, the report request from the tree, and the
// commands of the File, Go and Help menus.

#include "TmainForm.h"

#include "AppMessage.h"
#include "CodePageText.h"
#include "records/MyMemory.h"
#include "browser/PagePdf.h"
#include "browser/PagePrinting.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "reports/PageCsv.h"
#include "reports/ReportTree.h"
#include "ReportTreeView.h"
#include "scoring/Schedule.h"
#include "records/Singleton.h"
#include "TaskLinks.h"
#include "dialogs/TformAbout.h"
#include "dialogs/TformOpenSeason.h"
#include "browser/WebBrowser.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolButton>
#include <QUrl>

namespace {

// A page location as the history keeps it: a local file by its path.
QString withoutFileScheme(const QString& location)
{
    const qsizetype at = location.indexOf(QLatin1String("file://"));
    return at < 0 ? location : location.mid(at + 7);
}

// Sets the busy cursor for one scope and restores it on every exit, early returns too. Because it
// cannot be copied, each cursor set is restored exactly once.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

// --- Loading pages ----------------------------------------------------------

void TmainForm::newWebPage(const QString& location)
{
    // Loading mode starts before the request; pageArrived or pageFailed ends it.
    updatePageStatus(QStringLiteral("Retrieving page..."), true);
    m_browser->open(location);
}

void TmainForm::updatePageStatus(const QString& text, bool switchMode)
{
    // Panel 3 always takes the text. Only switchMode changes the buttons.
    m_statusPanels[3]->setText(text);
    if (!switchMode)
        return;
    // While loading, only Stop shows, and the history box is disabled so that it cannot be changed
    // mid-load.
    const bool loading = !text.isEmpty();
    m_btnReloadPage->setVisible(!loading);
    m_btnSelectPage->setVisible(!loading);
    m_btnStopLoading->setVisible(loading);
    m_comboWebPage->setEnabled(!loading);
}

void TmainForm::openSupportPage(const QString& relative)
{
    newWebPage(m_supportRoot + QLatin1Char('/') + relative);
}

void TmainForm::pageFailed(const QString& message)
{
    // A failed page ends loading mode as well.
    showMessage(this, QMessageBox::Critical, message);
    updatePageStatus(QString(), true);
}

// The history: newest first, each page once (letter case aside). Back and
// Next move the selection only when their page has arrived.
void TmainForm::pageArrived()
{
    // The scheme is stripped, so the history holds plain paths that match the ones typed or
    // chosen.
    const QString location = withoutFileScheme(m_browser->location());
    const int count = m_comboWebPage->count();
    const int selected = m_comboWebPage->currentIndex();
    // Newest first means Back moves the selection one item down. A selection already on the last
    // item only gets the warning.
    if (m_goingBack) {
        m_goingBack = false;
        if (selected + 1 >= count)
            showMessage(this, QMessageBox::Information,
                        QStringLiteral("Warning: comboWebPage->ItemIndex == 0"),
                        QMessageBox::Yes | QMessageBox::No);
        else
            m_comboWebPage->setCurrentIndex(selected + 1);
    } else if (m_goingForward) {
        m_goingForward = false;
        if (selected - 1 < 0)
            showMessage(this, QMessageBox::Information,
                        QStringLiteral("Warning: comboWebPage->ItemIndex > Count"),
                        QMessageBox::Yes | QMessageBox::No);
        else
            m_comboWebPage->setCurrentIndex(selected - 1);
    } else {
        // The search ignores letter case. A page already in the history is selected again rather
        // than added twice.
        int found = -1;
        for (int i = 0; i < count && found < 0; ++i)
            if (m_comboWebPage->itemText(i).compare(location, Qt::CaseInsensitive) == 0)
                found = i;
        if (found < 0) {
            m_comboWebPage->insertItem(0, location);
            found = 0;
        }
        m_comboWebPage->setCurrentIndex(found);
    }
    // CSV export is allowed by the rules only while a report page is shown.
    setRule("menuFileExportCsv", isReportPage(QFile::encodeName(location).toStdString()));
    updateBackForward();
    updatePageStatus(QString(), true);
}

void TmainForm::updateBackForward()
{
    const int count = m_comboWebPage->count();
    const int selected = m_comboWebPage->currentIndex();
    // With 3 items and item 0 selected, Back is on and Next is off. A history of one item enables
    // neither.
    m_btnBack->setEnabled(count >= 2 && selected != count - 1);
    m_btnForward->setEnabled(count >= 2 && selected != 0);
    // During print preview the menu items belong to the preview's pages, so they are left alone.
    if (m_previewing)
        return;
    findChild<QAction*>(QStringLiteral("menuGoPrevious"))->setEnabled(m_btnBack->isEnabled());
    findChild<QAction*>(QStringLiteral("menuGoNext"))->setEnabled(m_btnForward->isEnabled());
}

// --- Links ------------------------------------------------------------------

void TmainForm::linkHovered(const QString& target)
{
    // An empty target clears the panel. A task link shows its caption as adjusted for the season's
    // year; any other link shows its path.
    const int task = target.isEmpty()
                         ? tasklinks::kNoTask
                         : tasklinks::forSeason(tasklinks::isTaskLink(target, nullptr), seasonYear());
    m_statusPanels[3]->setText(task != tasklinks::kNoTask
                                   ? QString::fromLatin1(tasklinks::taskInfo(task).caption)
                                   : withoutFileScheme(target));
}

void TmainForm::linkClicked(const QString& target, bool* follow)
{
    const TrackedChars buffer = makeTrackedChars(1024, GM_HERE);
    QString fileName;
    const int task = tasklinks::isTaskLink(target, &fileName);
    // Links that are not task links are left for the browser to follow; task links never are.
    if (task == tasklinks::kNoTask)
        return;
    *follow = false;
    if (tasklinks::runsCommand(task)) {
        // Command tasks are adjusted for the season's year before they run.
        runTask(tasklinks::forSeason(task, seasonYear()));
    } else if (task == tasklinks::kOpenFile && !fileName.isEmpty()) {
        // The name goes through the 1024-byte buffer. qstrncpy always terminates it, so a longer
        // name is cut to 1023 bytes.
        qstrncpy(buffer.get(), fileName.toLocal8Bit().constData(), 1024);
        openProgramLink(QString::fromLocal8Bit(buffer.get()));
    }
}

void TmainForm::runTask(int task)
{
    const tasklinks::TaskInfo& info = tasklinks::taskInfo(task);
    bool refused = false;
    // A task is refused when the open season lacks what it needs, judged from the counts its
    // opening left.
    switch (info.needs) {
    case tasklinks::Needs::kNothing: break;
    case tasklinks::Needs::kDivisions: refused = m_load.divisionCount == 0; break;
    case tasklinks::Needs::kFranchises: refused = m_load.teamCount == 0; break;
    case tasklinks::Needs::kReports: refused = m_load.reportCount == 0; break;
    }
    if (refused) {
        showMessage(this, QMessageBox::Critical, QString::fromLatin1(info.refusal));
        return;
    }
    runCommand(info.command, QString::fromLatin1(info.caption));
}

// Programs and archives are opened only from the help pages that ship with
// the program, never from a report or a page found elsewhere.
bool TmainForm::showsSupportPage() const
{
    // The cleaned path ends with a slash, so a sibling folder whose name merely begins with
    // "support" does not match.
    const QString support = QDir::cleanPath(m_supportRoot + QStringLiteral("/support")) + QLatin1Char('/');
    return withoutFileScheme(m_browser->location()).startsWith(support);
}

void TmainForm::openProgramLink(const QString& fileName)
{
    if (!showsSupportPage())
        return;
    const tasklinks::OpenTarget target = tasklinks::openTargetOf(fileName);
    // With no open action set, the link does nothing.
    if (m_openAction)
        m_openAction(target.name, target.workingFolder);
}

// --- The report tree --------------------------------------------------------

QString TmainForm::memoLine(int line) const
{
    // The memo's lines hold the texts the tree uses for its special entries; the line numbers are
    // ReportTree constants.
    return m_memoReportGroups->document()->findBlockByNumber(line).text();
}

void TmainForm::requestReport()
{
    ReportTree::Node* node = m_treeSelect->selectedNode();
    // Only nodes whose image lies above the open folder image are reports, so folders are ignored.
    if (!m_tree || !node || m_previewing || node->image <= ReportTree::kOpenFolderImage)
        return;
    const QString text = fromCodePage(node->text);
    // The welcome entry opens its help page instead of generating anything.
    if (text == memoLine(ReportTree::kWelcome)) {
        openSupportPage(QStringLiteral("support/welcome.htm"));
        return;
    }
    ReportTree::Outcome outcome;
    // Loading mode starts here. Every exit below either ends it or hands over to newWebPage.
    updatePageStatus(QStringLiteral("Generating report..."), true);
    if (text == memoLine(ReportTree::kSiteMap)) {
        const WaitCursor wait;
        outcome = m_tree->generateSiteMap();
        // A site map written without a path is found at its fixed path.
        if (outcome.result == 0 && outcome.path.empty())
            outcome.path = ReportTree::kSiteMapPath;
    } else {
        int first = 0;
        int last = 0;
        reportWeeks(first, last);
        const WaitCursor wait;
        outcome = m_tree->generateNode(node, first, last);
    }
    // The one refusal a request gives (no head-to-head schedule) is an error.
    if (!outcome.message.empty())
        showMessage(this, QMessageBox::Critical, fromCodePage(outcome.message));
    // A failed or empty result ends loading mode and leaves the page shown as it was.
    if (outcome.result != 0 || outcome.path.empty()) {
        updatePageStatus(QString(), true);
        return;
    }
    // Relative to the league folder, or in the page folder of a window that
    // only reads.
    newWebPage(QDir(m_homeFolder).filePath(QFile::decodeName(outcome.path.c_str())));
}

void TmainForm::reportWeeks(int& first, int& last) const
{
    // An index below the season's weeks asks for that week alone; the item after them asks for
    // every week. With 17 weeks, index 4 gives 4..4 and index 17 gives 0..16.
    const int weeks = m_registry->pro().weeks();
    const int chosen = m_comboReportWeek->currentIndex();
    first = chosen < weeks ? chosen : 0;
    last = chosen < weeks ? chosen : weeks - 1;
}

void TmainForm::regenerateShownPage()
{
    // Nothing is rewritten without a tree or registry, during print preview, or while the tree is
    // busy.
    if (!m_tree || !m_registryUp || m_previewing || m_tree->busy())
        return;
    QString shown = withoutFileScheme(m_browser->location());
    // Web pages, recognised by their remaining scheme, are left alone.
    if (shown.isEmpty() || shown.contains(QLatin1String("://")))
        return;
    // An anchor is dropped only when no file carries the '#' in its name: "a.htm#top" becomes
    // "a.htm".
    if (!QFileInfo::exists(shown) && shown.contains(QLatin1Char('#')))
        shown.truncate(shown.lastIndexOf(QLatin1Char('#')));
    // Only a page of the page folder is a report page; the help pages lie
    // elsewhere, or under support/, which no report is written to.
    const QString folder = m_tree->pageFolder().empty()
                               ? m_homeFolder
                               : QDir(m_homeFolder).filePath(QFile::decodeName(m_tree->pageFolder().c_str()));
    const QString relative = QDir(folder).relativeFilePath(shown);
    // A path starting with "../", or one that stays absolute (another drive), lies outside the
    // page folder.
    if (relative.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(relative))
        return;
    const std::string path = QFile::encodeName(relative).toStdString();
    ReportTree::Outcome outcome;
    if (path == ReportTree::kSiteMapPath) {
        const WaitCursor wait;
        outcome = m_tree->generateSiteMap();
        if (outcome.result == 0 && outcome.path.empty())
            outcome.path = ReportTree::kSiteMapPath;
    } else {
        // A page no report node writes stays as it is.
        ReportTree::Node* node = m_tree->nodeOfPage(path);
        if (!node)
            return;
        int first = 0;
        int last = 0;
        reportWeeks(first, last);
        const WaitCursor wait;
        outcome = m_tree->generateNode(node, first, last);
    }
    // A page that cannot be written says so; a refusal (the schedule is gone)
    // leaves the page as it was, as the user did not ask for it.
    if (outcome.writeFailed)
        showMessage(this, QMessageBox::Critical, fromCodePage(outcome.message));
    if (outcome.result != 0 || outcome.path.empty())
        return;
    newWebPage(QDir(m_homeFolder).filePath(QFile::decodeName(outcome.path.c_str())));
}

// --- Commands ---------------------------------------------------------------

void TmainForm::cmdPrint()
{
    ::printPage(this, *m_browser->document(), m_preview->printer());
}

void TmainForm::cmdPreview()
{
    QAction* toggle = findChild<QAction*>(QStringLiteral("menuFilePreview"));
    QAction* previous = findChild<QAction*>(QStringLiteral("menuGoPrevious"));
    QAction* next = findChild<QAction*>(QStringLiteral("menuGoNext"));
    if (!m_previewing) {
        // The pages are laid out from the document before the preview shows. The browser and its
        // rows are hidden, and Next follows the preview's pages.
        m_preview->preparePages(*m_browser->document());
        m_previewing = true;
        m_browser->hide();
        m_panelToolbar->hide();
        m_panelCurrentPage->hide();
        m_preview->show();
        previous->setEnabled(false);
        next->setEnabled(m_preview->canGoNext());
        toggle->setText(QStringLiteral("End Print Pre&view"));
        for (const char* name : kBrowseMenus)
            findChild<QMenu*>(QLatin1String(name))->setEnabled(false);
        return;
    }
    // The flag is cleared before updateBackForward, which otherwise returns without touching the
    // menu items.
    m_previewing = false;
    m_preview->hide();
    m_browser->show();
    m_panelToolbar->show();
    m_panelCurrentPage->show();
    toggle->setText(QStringLiteral("Print Pre&view"));
    // The menus come back as the menu rules left them.
    for (const char* name : kBrowseMenus)
        setRule(name, ruleOf(name));
    updateBackForward();
}

void TmainForm::cmdExport()
{
    // A nonzero export preference includes the images.
    const bool withImages = m_registry->preferences().value(Preferences::kExportFlag) != 0;
    // The page's own file name is offered, in the folder the dialog starts in.
    QString location = withoutFileScheme(m_browser->location());
    QString name;
    // A web page offers the file name from its URL. A local page drops its anchor only when no
    // file carries the '#' in its name.
    if (location.contains(QLatin1String("://"))) {
        name = QUrl(location).fileName();
    } else {
        if (!QFileInfo::exists(location) && location.contains(QLatin1Char('#')))
            location.truncate(location.lastIndexOf(QLatin1Char('#')));
        name = QFileInfo(location).fileName();
    }
    const ExportOutcome outcome =
        exportShownPage(this, *m_browser->document(), withImages, m_browser->pageSource(), QString(), name);
    if (outcome.result == ExportOutcome::kFailed)
        showMessage(this, QMessageBox::Critical, outcome.message);
}

void TmainForm::cmdExportCsv()
{
    const QString page = withoutFileScheme(m_browser->location());
    const std::string pagePath = QFile::encodeName(page).toStdString();
    // Only report pages export as CSV, and anything else returns silently.
    if (!isReportPage(pagePath))
        return;
    // Our own dialog on every platform, as the page export's, so that tests
    // drive it by its controls; it starts beside the page.
    QFileDialog dialog(this, QStringLiteral("Export as CSV"), QFileInfo(page).absolutePath(),
                       QStringLiteral("CSV (*.csv)"));
    dialog.setObjectName(QStringLiteral("saveCsvExport"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(QFile::decodeName(csvNameFor(pagePath).c_str()));
    // Cancel, or a dialog that gives no file, exports nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const std::string chosen = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
    PageCsvResult result;
    {
        const WaitCursor wait;
        // The stem written to comes from both the page and the chosen name.
        result = writePageCsvAs(pagePath, csvStemFor(pagePath, chosen));
    }
    showMessage(this, result.result != 0 ? QMessageBox::Critical : QMessageBox::Information,
                QFile::decodeName(pageCsvMessage(result).c_str()));
}

void TmainForm::cmdExportPdf()
{
    // Any page shown, a help page too: the PDF is the printable page for a
    // commissioner without a printer. It starts beside the page.
    const QFileInfo page(withoutFileScheme(m_browser->location()));
    // A page that is no file, such as a web page, starts the dialog in the home folder.
    const QString folder = page.isFile() ? page.absolutePath() : m_homeFolder;
    QFileDialog dialog(this, QStringLiteral("Export as PDF"), folder, QStringLiteral("PDF (*.pdf)"));
    dialog.setObjectName(QStringLiteral("savePdfExport"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // "/l/standings.htm" offers "standings.pdf"; a page that is no file offers "page.pdf".
    dialog.selectFile((page.isFile() ? page.completeBaseName() : QStringLiteral("page")) + QStringLiteral(".pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString chosen = dialog.selectedFiles().first();
    PdfOutcome outcome;
    {
        const WaitCursor wait;
        outcome = writePdf(*m_browser->document(), chosen);
    }
    if (outcome.written)
        showMessage(this, QMessageBox::Information, QStringLiteral("The page was written to %1.").arg(chosen));
    else
        showMessage(this, QMessageBox::Critical, outcome.message);
}

void TmainForm::cmdExit()
{
    // Closing goes through closeEvent, as with the window's own close button.
    close();
}

void TmainForm::cmdOpenSeason()
{
    // Cancel gives 0, which opens nothing; the tree is left as it is then.
    if (const int year = TformOpenSeason::choose(m_registry->pro(), this)) {
        openThisSeason(year);
        regenerateShownPage();
    }
}

void TmainForm::cmdResetSchedule()
{
    Schedule& schedule = m_registry->schedule();
    // Without games there is nothing to reset, and no question is asked.
    if (!schedule.hasGames())
        return;
    if (showMessage(this, QMessageBox::Question,
                    QString::fromLatin1(Schedule::kResetQuestion),
                    QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // The page is rewritten whether or not the reset could be written.
    if (schedule.reset() != 0)
        showMessage(this, QMessageBox::Critical, QString::fromStdString(schedule.writeFailure()));
    regenerateShownPage();
}

void TmainForm::cmdPrevious()
{
    // During print preview, Previous and Next turn the preview's pages instead of moving through
    // the history.
    if (m_previewing) {
        m_preview->previousPage();
        return;
    }
    // The older page lies one item down. The flag makes pageArrived move the selection instead of
    // adding the page again.
    const int item = m_comboWebPage->currentIndex() + 1;
    if (item >= m_comboWebPage->count())
        return;
    m_goingBack = true;
    newWebPage(m_comboWebPage->itemText(item));
}

void TmainForm::cmdNext()
{
    if (m_previewing) {
        m_preview->nextPage();
        return;
    }
    const int item = m_comboWebPage->currentIndex() - 1;
    // The newer page lies one item up; on the first item there is none.
    if (item < 0 || item >= m_comboWebPage->count())
        return;
    m_goingForward = true;
    newWebPage(m_comboWebPage->itemText(item));
}

void TmainForm::cmdWelcome()
{
    // Print preview is left first, so the page opens in a browser that can be seen.
    if (m_previewing)
        cmdPreview();
    openSupportPage(QStringLiteral("support/welcome.htm"));
}

void TmainForm::cmdFeatures()
{
    openSupportPage(QStringLiteral("support/features.htm"));
}

void TmainForm::cmdUsage()
{
    openSupportPage(QStringLiteral("support/usage.htm"));
}

void TmainForm::cmdSetUp()
{
    openSupportPage(QStringLiteral("support/new_seas.htm"));
}

void TmainForm::cmdMaintain()
{
    openSupportPage(QStringLiteral("support/run_seas.htm"));
}

void TmainForm::cmdAbout()
{
    TformAbout about(this);
    about.exec();
}

void TmainForm::cmdSelectPage()
{
    // One existing .htm file, starting in the home folder.
    QFileDialog dialog(this, QStringLiteral("Select a HTML File"), m_homeFolder,
                       QStringLiteral("HTML File (*.htm)"));
    dialog.setObjectName(QStringLiteral("openHTML"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("htm"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    newWebPage(dialog.selectedFiles().first());
}

void TmainForm::cmdReload()
{
    m_browser->reload();
}

void TmainForm::cmdStop()
{
    m_browser->stop();
    // Stopping ends loading mode at once.
    updatePageStatus(QString(), true);
}
