/*
 * Builds the main window. On the left is a report tree with a week selector; on the right are a
 * toolbar, a page row and a web browser or print preview, with a status bar below. Menu items and
 * toolbar buttons reach their handlers by objectName through m_handlers. Each control's enabled
 * state combines a stored rule, set by setRule from what the open season holds, with whether a
 * handler exists and whether the session may change the league. The constructor works in a fixed
 * order: widgets and bindings, then preferences, support pages, the season, placement and the
 * cache folder. shutdown stores the window state and tears the registry down once, whether it is
 * reached from closeEvent or from the destructor.
 */
#include "TmainForm.h"

#include "AppMessage.h"
#include "HdlDragDrop.h"
#include "MainMenus.h"
#include "browser/PagePrinting.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "reports/ReportTree.h"
#include "ReportTreeView.h"
#include "records/ReadOnlySession.h"
#include "records/SeasonState.h"
#include "records/Singleton.h"
#include "records/Sticky.h"
#include "SupportPages.h"
#include "dialogs/LeagueInfoDialog.h"
#include "dialogs/TformLoading.h"
#include "browser/WebBrowser.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

// Dynamic property on menus, actions and toolbar buttons holding whether the season's state allows
// the control; setRule writes it and ruleOf reads it.
constexpr const char* kRuleProperty = "ruleEnabled";
// Dynamic property on each toolbar button naming the menu command it runs.
constexpr const char* kCommandProperty = "command";
// Stored report week meaning all weeks; any smaller stored week is a zero-based week index.
constexpr int kAllWeeks = 256;
// Least width and height of the window, and also the floor for a stored size.
constexpr int kMinimumSide = 200;
// A window whose size was never stored opens at this size.
constexpr QSize kFirstSize(960, 680);

// The commands this window carries out, by the objectName of their menu item.
struct HandlerEntry {
    const char* command;
    void (TmainForm::*handler)();
};

} // namespace

// The printer test each new window runs. It starts as printerAvailable, and if it is set to null
// the constructor calls printerAvailable itself.
TmainForm::PrinterCheck TmainForm::s_printerCheck = &printerAvailable;

TmainForm::TmainForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainForm"));
    m_readOnly = ReadOnlySession::active();
    setWindowTitle(m_readOnly ? QStringLiteral("Gridmark '98 (read-only)") : QStringLiteral("Gridmark '98"));
    m_homeFolder = QDir::currentPath();
    // A read-only session writes nothing into the league folder. Its own files, cache included, go
    // to the session's scratch folder, while help pages are read from the league folder unless
    // installSupportPages moves them.
    m_ownFolder = m_readOnly ? QFile::decodeName(ReadOnlySession::scratchFolder().c_str()) : m_homeFolder;
    m_supportRoot = m_homeFolder;
    m_cacheFolder = m_ownFolder + QStringLiteral("/Cache");
    // The default open action ignores the working folder and hands the absolute file path to the
    // desktop.
    m_openAction = [](const QString& name, const QString&) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(name).absoluteFilePath()));
    };

    m_registry = &Singleton::instance();
    m_registryUp = true;
    m_dragDrop = new HdlDragDrop(this);

    // Widgets and command bindings come first, because every setRule below looks controls up by
    // objectName.
    buildLayout();
    buildStatusBar();
    bindCommands();

    // Preferences are loaded before the season opens, since the year to open comes from them.
    m_registry->preferences().load();
    installSupportPages();
    openThisSeason(m_registry->preferences().value(Preferences::kSeasonYear));
    placeWindow();

    m_printerAvailable = s_printerCheck ? s_printerCheck() : printerAvailable();
    // Without a printer, the print and preview menu items and toolbar buttons are turned off
    // through their rules.
    if (!m_printerAvailable)
        for (const char* name : {"menuFilePrint", "menuFilePreview", "btnPrintReport", "btnPreviewReport"})
            setRule(name, false);

    // The browser is given the cache folder only after the folder exists.
    createCacheFolder();
    m_browser->setCacheFolder(m_cacheFolder);
}

TmainForm::~TmainForm()
{
    // A window destroyed without being closed still hands everything back.
    shutdown();
    // The cache folder is removed on every destruction, whether or not shutdown had already run.
    removeCacheFolder();
}

// --- Building ---------------------------------------------------------------

void TmainForm::buildLayout()
{
    mainmenus::buildMenus(menuBar());

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("panelMain"));
    setCentralWidget(central);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* bevel = new QFrame(central);
    bevel->setObjectName(QStringLiteral("bevelUnderMenu"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setFixedHeight(2);
    outer->addWidget(bevel);

    m_split = new QSplitter(Qt::Horizontal, central);
    m_split->setObjectName(QStringLiteral("splitMain"));
    m_split->setHandleWidth(4);
    m_split->setChildrenCollapsible(false);
    m_split->addWidget(buildSelectPanel());
    m_split->addWidget(buildReportPanel());
    // Neither side can collapse to nothing, and only the report side takes extra width when the
    // window grows.
    m_split->setStretchFactor(0, 0);
    m_split->setStretchFactor(1, 1);
    outer->addWidget(m_split, 1);

    setMinimumSize(kMinimumSide, kMinimumSide);
}

QWidget* TmainForm::buildSelectPanel()
{
    m_panelSelect = new QWidget;
    m_panelSelect->setObjectName(QStringLiteral("panelSelect"));
    auto* layout = new QVBoxLayout(m_panelSelect);
    layout->setContentsMargins(2, 4, 0, 2);

    auto* pages = new QTabWidget(m_panelSelect);
    pages->setObjectName(QStringLiteral("pageReports"));
    // The week selector may cover the tab's end rather than widen the panel.
    pages->setMinimumWidth(100);
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tabReports"));
    auto* tabLayout = new QVBoxLayout(tab);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    m_treeSelect = new ReportTreeView(tab);
    tabLayout->addWidget(m_treeSelect);
    pages->addTab(tab, QStringLiteral("Reports"));
    connect(m_treeSelect, &ReportTreeView::reportRequested, this, &TmainForm::requestReport);

    // The week selector sits over the tab row, at its right.
    auto* week = new QWidget(pages);
    week->setObjectName(QStringLiteral("panelReportWeek"));
    week->setMinimumWidth(76);
    auto* weekLayout = new QHBoxLayout(week);
    weekLayout->setContentsMargins(2, 0, 2, 2);
    weekLayout->setSpacing(3);
    auto* label = new QLabel(QStringLiteral("&Week:"), week);
    label->setObjectName(QStringLiteral("labelWeek"));
    m_comboReportWeek = new QComboBox(week);
    m_comboReportWeek->setObjectName(QStringLiteral("comboReportWeek"));
    m_comboReportWeek->setMinimumWidth(38);
    m_comboReportWeek->setMaxVisibleItems(20);
    label->setBuddy(m_comboReportWeek);
    weekLayout->addWidget(label);
    weekLayout->addWidget(m_comboReportWeek);
    pages->setCornerWidget(week, Qt::TopRightCorner);
    // Seventeen weeks fill the selector before any season is known; openThisSeason refills it with
    // the season's count. The signal is connected after this fill, so the fill never calls
    // weekChosen.
    fillWeeks(17);
    connect(m_comboReportWeek, &QComboBox::currentIndexChanged, this, &TmainForm::weekChosen);

    // Hidden text holding the report group captions, one per line, in the order of
    // ReportTree::kGroupCaptions.
    m_memoReportGroups = new QPlainTextEdit(m_panelSelect);
    m_memoReportGroups->setObjectName(QStringLiteral("memoReportGroups"));
    m_memoReportGroups->setReadOnly(true);
    m_memoReportGroups->hide();
    QStringList captions;
    for (const char* caption : ReportTree::kGroupCaptions)
        captions.append(QString::fromLatin1(caption));
    m_memoReportGroups->setPlainText(captions.join(QLatin1Char('\n')));

    layout->addWidget(pages);
    return m_panelSelect;
}

QWidget* TmainForm::buildReportPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("panelReport"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 2, 2);
    layout->setSpacing(0);

    m_panelToolbar = new QWidget(panel);
    m_panelToolbar->setObjectName(QStringLiteral("panelToolbar"));
    m_panelToolbar->setFixedHeight(41);
    int count = 0;
    const mainmenus::ButtonEntry* entries = mainmenus::toolbarEntries(&count);
    const QList<QToolButton*> buttons = mainmenus::buildToolbar(m_panelToolbar);
    // Buttons and entries are paired by position, so buildToolbar must return its buttons in the
    // order of toolbarEntries, and at least count of them.
    for (int i = 0; i < count; ++i) {
        QToolButton* button = buttons[i];
        const QString command = QLatin1String(entries[i].command);
        button->setProperty(kCommandProperty, command);
        button->setProperty(kRuleProperty, true);
        // The statistics button follows the season, so its command is
        // looked up at the click.
        connect(button, &QToolButton::clicked, this, [this, button] {
            // A command with no handler makes the click do nothing.
            if (const Handler handler = m_handlers.value(button->property(kCommandProperty).toString()))
                (this->*handler)();
        });
    }
    m_btnBack = m_panelToolbar->findChild<QToolButton*>(QStringLiteral("btnBack"));
    m_btnForward = m_panelToolbar->findChild<QToolButton*>(QStringLiteral("btnForward"));
    layout->addWidget(m_panelToolbar);

    auto* page = new QWidget(panel);
    page->setObjectName(QStringLiteral("panelReportPage"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(2);
    pageLayout->addWidget(buildPageRow(page));

    m_browser = new WebBrowser(page);
    pageLayout->addWidget(m_browser, 1);
    connect(m_browser, &WebBrowser::hostResolving, this,
            [this] { updatePageStatus(QStringLiteral("Resolving page..."), true); });
    connect(m_browser, &WebBrowser::connected, this,
            [this] { updatePageStatus(QStringLiteral("Resolving connection..."), true); });
    connect(m_browser, &WebBrowser::linkHovered, this, &TmainForm::linkHovered);
    connect(m_browser, &WebBrowser::linkClicked, this, &TmainForm::linkClicked);
    connect(m_browser, &WebBrowser::documentAvailable, this, &TmainForm::pageArrived);
    connect(m_browser, &WebBrowser::loadFailed, this, &TmainForm::pageFailed);
    connect(m_browser, &WebBrowser::ftpRequested, this, [this] {
        showMessage(this, QMessageBox::Information,
                    QStringLiteral("Support for FTP transactions is not in place at this time."));
        updatePageStatus(QString(), true);
    });

    m_preview = new PrintPreviewPanel(page);
    m_preview->hide();
    pageLayout->addWidget(m_preview, 1);
    connect(m_preview, &PrintPreviewPanel::printRequested, this, &TmainForm::cmdPrint);
    connect(m_preview, &PrintPreviewPanel::exitRequested, this, &TmainForm::cmdPreview);
    // The preview's page changes update Previous and Next only while previewing.
    connect(m_preview, &PrintPreviewPanel::pageChanged, this, [this] {
        if (!m_previewing)
            return;
        findChild<QAction*>(QStringLiteral("menuGoPrevious"))->setEnabled(m_preview->canGoPrevious());
        findChild<QAction*>(QStringLiteral("menuGoNext"))->setEnabled(m_preview->canGoNext());
    });

    layout->addWidget(page, 1);
    return panel;
}

QWidget* TmainForm::buildPageRow(QWidget* parent)
{
    m_panelCurrentPage = new QWidget(parent);
    m_panelCurrentPage->setObjectName(QStringLiteral("panelCurrentPage"));
    m_panelCurrentPage->setFixedHeight(25);
    auto* row = new QHBoxLayout(m_panelCurrentPage);
    row->setContentsMargins(2, 2, 5, 2);
    row->setSpacing(2);

    using SP = QStyle::StandardPixmap;
    m_btnStopLoading = mainmenus::makeButton(m_panelCurrentPage, "btnStopLoading", "Stop loading page",
                                             "process-stop", SP::SP_BrowserStop, 21);
    m_btnStopLoading->hide();
    m_btnReloadPage = mainmenus::makeButton(m_panelCurrentPage, "btnReloadPage", "Reload the current page",
                                            "view-refresh", SP::SP_BrowserReload, 21);
    m_btnSelectPage = mainmenus::makeButton(m_panelCurrentPage, "btnSelectPage", "Select a page for viewing",
                                            "document-open", SP::SP_DirOpenIcon, 21);
    connect(m_btnStopLoading, &QToolButton::clicked, this, &TmainForm::cmdStop);
    connect(m_btnReloadPage, &QToolButton::clicked, this, &TmainForm::cmdReload);
    connect(m_btnSelectPage, &QToolButton::clicked, this, &TmainForm::cmdSelectPage);

    auto* label = new QLabel(QStringLiteral("Current Page:"), m_panelCurrentPage);
    label->setObjectName(QStringLiteral("labelWebPage"));
    m_comboWebPage = new QComboBox(m_panelCurrentPage);
    m_comboWebPage->setObjectName(QStringLiteral("comboWebPage"));
    // Typed addresses are not added as items, so the list keeps only what the program puts there.
    m_comboWebPage->setEditable(true);
    m_comboWebPage->setInsertPolicy(QComboBox::NoInsert);
    m_comboWebPage->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_comboWebPage->setMinimumContentsLength(10);
    // Choosing an item only fills the line; Enter opens it.
    connect(m_comboWebPage->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { newWebPage(m_comboWebPage->currentText()); });

    row->addWidget(m_btnStopLoading);
    row->addWidget(m_btnReloadPage);
    row->addWidget(m_btnSelectPage);
    row->addSpacing(4);
    row->addWidget(label);
    row->addWidget(m_comboWebPage, 1);
    return m_panelCurrentPage;
}

void TmainForm::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    QFont bold = bar->font();
    bold.setBold(true);
    bar->setFont(bold);
    constexpr int kWidths[4] = {100, 130, 120, 50};
    // There are four panels, and the last one stretches to take the rest of the bar;
    // showSeasonStatus writes panels 0 to 2.
    for (int i = 0; i < 4; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("statusPanel%1").arg(i));
        panel->setFont(bold);
        panel->setMinimumWidth(kWidths[i]);
        bar->addWidget(panel, i == 3 ? 1 : 0);
        m_statusPanels[std::size_t(i)] = panel;
    }
}

void TmainForm::bindCommands()
{
    // Each entry ties a menu objectName to its handler. The franchise and division commands share
    // one template handler per dialog page.
    static constexpr HandlerEntry kHandlers[] = {
        {"menuFilePrint", &TmainForm::cmdPrint},       {"menuFilePreview", &TmainForm::cmdPreview},
        {"menuFileExport", &TmainForm::cmdExport},     {"menuFileExit", &TmainForm::cmdExit},
        {"menuFileExportCsv", &TmainForm::cmdExportCsv}, {"menuFileExportPdf", &TmainForm::cmdExportPdf},
        {"menuSeasonOpen", &TmainForm::cmdOpenSeason}, {"menuScheduleReset", &TmainForm::cmdResetSchedule},
        {"menuGoPrevious", &TmainForm::cmdPrevious},   {"menuGoNext", &TmainForm::cmdNext},
        {"menuGoWelcome", &TmainForm::cmdWelcome},     {"menuHelpFeatures", &TmainForm::cmdFeatures},
        {"menuHelpUsage", &TmainForm::cmdUsage},       {"menuHelpSetUp", &TmainForm::cmdSetUp},
        {"menuHelpMaintain", &TmainForm::cmdMaintain}, {"menuHelpAbout", &TmainForm::cmdAbout},
        {"menuPlayersMerge", &TmainForm::cmdMerge},    {"menuFranchiseBonus", &TmainForm::cmdBonus},
        {"menuPlayersFind", &TmainForm::cmdFindPlayer}, {"menuFranchiseRosters", &TmainForm::cmdRosters},
        {"menuPlayersEnterStats", &TmainForm::cmdEnterStats},
        {"menuFranchiseDraftBoard", &TmainForm::cmdDraftBoard},
        {"menuFranchiseTrade", &TmainForm::cmdTrade},
        {"menuSeasonPreferences", &TmainForm::cmdPreferences},
        {"menuSeasonScoring", &TmainForm::cmdScoring},
        {"menuSeasonNew", &TmainForm::cmdNewSeason},   {"menuSeasonImportSchedule", &TmainForm::cmdImportSchedule},
        {"menuPlayersImport", &TmainForm::cmdImportPlayers},
        {"menuPlayersImportStats", &TmainForm::cmdImportStats},
        {"menuPlayersTdDistance", &TmainForm::cmdTouchdownDistance},
        {"menuFranchiseNew", &TmainForm::cmdFranchise<LeagueInfoDialog::kNewPage>},
        {"menuFranchiseEdit", &TmainForm::cmdFranchise<LeagueInfoDialog::kEditPage>},
        {"menuFranchiseDelete", &TmainForm::cmdFranchise<LeagueInfoDialog::kDeletePage>},
        {"menuDivisionNew", &TmainForm::cmdDivision<LeagueInfoDialog::kNewPage>},
        {"menuDivisionEdit", &TmainForm::cmdDivision<LeagueInfoDialog::kEditPage>},
        {"menuDivisionDelete", &TmainForm::cmdDivision<LeagueInfoDialog::kDeletePage>},
        {"menuScheduleGenerate", &TmainForm::cmdGenerateSchedule},
        {"menuScheduleEdit", &TmainForm::cmdEditSchedule},
        {"menuReportPublish", &TmainForm::cmdPublishSite},
        {"menuReportNew", &TmainForm::cmdReportNew},   {"menuReportEdit", &TmainForm::cmdReportEdit},
        {"menuReportDelete", &TmainForm::cmdReportDelete},
    };
    for (const HandlerEntry& entry : kHandlers)
        m_handlers.insert(QLatin1String(entry.command), entry.handler);

    // Actions with no name, or whose name ends in "Action", get no rule and no handler here. Every
    // other action starts with a true rule but is enabled only when isReady. So an item with no
    // handler stays off, as does one that changes the league in a read-only window.
    for (QAction* action : menuBar()->findChildren<QAction*>()) {
        const QString name = action->objectName();
        if (name.isEmpty() || name.endsWith(QLatin1String("Action")))
            continue;
        action->setProperty(kRuleProperty, true);
        action->setEnabled(isReady(name));
        if (const Handler handler = m_handlers.value(name))
            connect(action, &QAction::triggered, this, handler);
    }
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        menu->setProperty(kRuleProperty, true);
    // Buttons are judged by the command they run, set in buildReportPanel, not by their own names.
    for (QToolButton* button : m_panelToolbar->findChildren<QToolButton*>())
        button->setEnabled(isReady(button->property(kCommandProperty).toString()));
    // No page history and no preview exist yet, so the navigation controls start off.
    m_btnBack->setEnabled(false);
    m_btnForward->setEnabled(false);
    findChild<QAction*>(QStringLiteral("menuGoPrevious"))->setEnabled(false);
    findChild<QAction*>(QStringLiteral("menuGoNext"))->setEnabled(false);
    // Only a report page has tables to export; pageArrived turns it on.
    setRule("menuFileExportCsv", false);
}

void TmainForm::setRule(const char* name, bool enabled)
{
    // Lookup goes menu, then action, then toolbar button; the first object with that name wins,
    // and an unknown name changes nothing.
    const QString key = QLatin1String(name);
    if (auto* menu = findChild<QMenu*>(key)) {
        menu->setProperty(kRuleProperty, enabled);
        // A browse menu stays off during print preview whatever its rule, but its rule is still
        // stored for when the preview ends.
        menu->setEnabled(enabled && !(m_previewing && isBrowseMenu(key)));
        return;
    }
    if (auto* action = findChild<QAction*>(key)) {
        action->setProperty(kRuleProperty, enabled);
        // The rule can only narrow readiness: a true rule on a command without a handler leaves it
        // disabled.
        action->setEnabled(enabled && isReady(key));
        return;
    }
    if (auto* button = findChild<QToolButton*>(key)) {
        button->setProperty(kRuleProperty, enabled);
        button->setEnabled(enabled && isReady(button->property(kCommandProperty).toString()));
    }
}

bool TmainForm::isBrowseMenu(const QString& name)
{
    return std::any_of(std::begin(kBrowseMenus), std::end(kBrowseMenus),
                       [&name](const char* menu) { return name == QLatin1String(menu); });
}

bool TmainForm::ruleOf(const char* name) const
{
    // A control that is missing, or that has never had a rule set, reads as false.
    const QObject* control = findChild<QObject*>(QLatin1String(name));
    return control && control->property(kRuleProperty).toBool();
}

bool TmainForm::isReady(const QString& command) const
{
    return m_handlers.contains(command) && !(m_readOnly && mainmenus::changesLeague(command));
}

void TmainForm::runCommand(const char* command, const QString& caption)
{
    // The read-only refusal is checked before the handler, so a league-changing command is refused
    // even when it has a handler.
    if (m_readOnly && command && mainmenus::changesLeague(QLatin1String(command))) {
        showMessage(this, QMessageBox::Information,
                    QStringLiteral("%1: the league is open read-only in this window.").arg(caption));
        return;
    }
    // A null command, or one with no handler, gets the not-available message with the caller's
    // caption.
    if (const Handler handler = command ? m_handlers.value(QLatin1String(command)) : nullptr) {
        (this->*handler)();
        return;
    }
    showMessage(this, QMessageBox::Information,
                QStringLiteral("%1: this part of Gridmark is not available in this version.").arg(caption));
}

void TmainForm::installSupportPages()
{
    // A window that only reads shows the league's help pages as they are,
    // or when some are missing, a copy of its own.
    if (m_readOnly) {
        const QStringList pages = supportPageNames();
        if (std::all_of(pages.begin(), pages.end(),
                        [this](const QString& page) { return QFile::exists(m_homeFolder + QLatin1Char('/') + page); }))
            return;
        m_supportRoot = m_ownFolder;
    }
    // For a writing window the league folder itself is the support root, so ensureSupportPages
    // installs into it.
    const SupportInstall installed = ensureSupportPages(m_supportRoot);
    // A failure that carries no message is not shown.
    if (!installed.ok && !installed.message.isEmpty())
        showMessage(this, QMessageBox::Warning, installed.message);
}

// --- Placement and shutdown -------------------------------------------------

void TmainForm::placeWindow()
{
    const Preferences& prefs = m_registry->preferences();
    if (prefs.value(Preferences::kMaximized) != 0) {
        // The normal size is set first, so leaving the maximized state returns the window to 960
        // by 680.
        resize(kFirstSize);
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        const int width = prefs.value(Preferences::kWidth);
        const int height = prefs.value(Preferences::kHeight);
        // A stored size counts only when both sides are positive, and each side is raised to at
        // least 200: a stored 150 by 500 opens at 200 by 500.
        if (width > 0 && height > 0) {
            move(prefs.value(Preferences::kLeft), prefs.value(Preferences::kTop));
            resize(std::max(width, kMinimumSide), std::max(height, kMinimumSide));
        } else {
            resize(kFirstSize);
        }
    }
    // The report tree side is at least 40 wide and the page side takes the rest, at least 1. In a
    // 960-wide window with a 250 panel and the 4-wide handle, the page side gets 706.
    const int panel = std::max(prefs.value(Preferences::kSelectPanelWidth), 40);
    m_split->setSizes({panel, std::max(width() - panel - m_split->handleWidth(), 1)});
}

void TmainForm::storePlacement()
{
    Preferences& prefs = m_registry->preferences();
    // A maximized window records only the flag, so the last stored normal position and size stay
    // as they were.
    if (isMaximized()) {
        prefs.setNumber(Preferences::kMaximized, 1);
    } else {
        prefs.setNumber(Preferences::kMaximized, 0);
        prefs.setNumber(Preferences::kTop, y());
        prefs.setNumber(Preferences::kLeft, x());
        prefs.setNumber(Preferences::kHeight, height());
        prefs.setNumber(Preferences::kWidth, width());
    }
    prefs.setNumber(Preferences::kSelectPanelWidth, m_panelSelect->width());
}

void TmainForm::createCacheFolder()
{
    // mkpath also succeeds when the folder already exists.
    QDir().mkpath(m_cacheFolder);
}

// Only the files directly in the folder go, then the folder itself; a folder
// that holds no file is left as it is.
void TmainForm::removeCacheFolder()
{
    QDir cache(m_cacheFolder);
    const QStringList files = cache.entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (files.isEmpty())
        return;
    for (const QString& file : files)
        cache.remove(file);
    // rmdir removes only an empty folder, so a cache that holds subfolders is kept.
    QDir().rmdir(m_cacheFolder);
}

void TmainForm::closeEvent(QCloseEvent* event)
{
    shutdown();
    // The close is always accepted; nothing here can refuse it.
    event->accept();
}

void TmainForm::shutdown()
{
    // Runs at most once: closeEvent and the destructor both call it, and the flag is cleared
    // before any work.
    if (!m_registryUp)
        return;
    m_registryUp = false;
    // Window state is stored while the registry still exists, since storing reads and saves its
    // preferences.
    storeWindowState();
    releaseRegistry();
    // The sticky settings save themselves as the registry goes; a refusal is
    // told on the window while it is still there.
    if (const std::string lost = Sticky::takeClosingFailure(); !lost.empty()) {
        if (isVisible())
            showMessage(this, QMessageBox::Warning, QString::fromStdString(lost));
        else
            std::fprintf(stderr, "gridmark: %s\n", lost.c_str());
    }
}

bool TmainForm::storeWindowState()
{
    // The browser is stopped even in a read-only window, before anything is stored.
    m_browser->stop();
    // Placement and week are the preferences of the league's writer.
    if (m_readOnly)
        return true;
    storePlacement();
    // The save result is returned, but shutdown does not look at it.
    return m_registry->preferences().save() == 0;
}

void TmainForm::releaseRegistry()
{
    // The view lets go of the tree before the tree is destroyed, and the tree, built on the
    // registry, goes before the registry is torn down.
    m_treeSelect->setTree(nullptr);
    m_tree.reset();
    m_registry = nullptr;
    Singleton::teardown();
}

void TmainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The welcome page appears on the first show only, and not after shutdown.
    if (!m_welcomeShown && m_registryUp) {
        m_welcomeShown = true;
        cmdWelcome();
    }
}

// --- Season -----------------------------------------------------------------

void TmainForm::openThisSeason(int year)
{
    bool reopened = false;
    SeasonOpenResult result;
    {
        // The loading window lives only in this block, so it is gone before any message below is
        // shown. m_load is replaced only when the loading actually ran.
        TformLoading loading(this);
        result = loading.run(*m_registry, year);
        if (loading.ran())
            m_load = result.load;
    }
    // What needs a season: a reopening below offers it again.
    setRule("menuSeasonImportSchedule", result.opened);
    setRule("menuPlayersImport", result.opened);
    setRule("menuPlayersImportStats", result.opened);
    setRule("menuPlayersTdDistance", result.opened);
    setRule("menuReportPublish", result.opened);
    // Runs after the rules above, so the statistics button copies its command's rule as this
    // season left it.
    followStatisticsCommand();
    if (result.opened) {
        checkNumPlayers();
        checkNumTeams();
        checkNumDivisions();
        fillWeeks(m_registry->pro().weeks());
        showSeasonStatus();
    } else if (!result.messages.empty()) {
        for (const std::string& message : result.messages)
            showMessage(this, QMessageBox::Critical, QString::fromStdString(message));
        const QString question =
            QStringLiteral("Would you like to reopen the %1 season?").arg(result.previousYear);
        if (showMessage(this, QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No) ==
            QMessageBox::Yes) {
            openThisSeason(result.previousYear);
            reopened = true;
        }
    }
    // The reopening has built the tree already.
    if (!reopened)
        rebuildReportTree();
}

void TmainForm::rebuildReportTree()
{
    if (!m_tree) {
        // The tree is created once and reused; later calls only rebuild it.
        m_tree = std::make_unique<ReportTree>(*m_registry);
        // In a read-only window, generated pages go under the scratch folder's pages/ instead of
        // the league folder.
        if (m_readOnly)
            m_tree->setPageFolder(QFile::encodeName(m_ownFolder + QStringLiteral("/pages")).toStdString());
    }
    m_tree->build();
    m_treeSelect->setTree(m_tree.get());
}

void TmainForm::refillReportGroup(int group)
{
    // Before the first tree exists there is nothing to refill.
    if (m_tree)
        m_treeSelect->refillGroup(group);
}

void TmainForm::showSeasonStatus()
{
    m_statusPanels[0]->setText(
        QStringLiteral(" Season: %1").arg(m_registry->preferences().value(Preferences::kSeasonYear)));
    m_statusPanels[1]->setText(
        QStringLiteral(" Weeks Merged: %1").arg(m_registry->seasonState().weekCount()));
    m_statusPanels[2]->setText(QStringLiteral(" Franchises: %1").arg(m_load.teamCount));
}

int TmainForm::seasonYear() const
{
    // Zero once the registry has been released.
    return m_registry ? m_registry->pro().year() : 0;
}

void TmainForm::followStatisticsCommand()
{
    // Ctrl+M, the toolbar button's command and its tooltip all move together to the statistics
    // command for the open season's year.
    const bool imports = importsPublicStatistics(seasonYear());
    const char* command = imports ? "menuPlayersImportStats" : "menuPlayersMerge";
    const QKeySequence key(QStringLiteral("Ctrl+M"));
    findChild<QAction*>(QStringLiteral("menuPlayersImportStats"))
        ->setShortcut(imports ? key : QKeySequence());
    findChild<QAction*>(QStringLiteral("menuPlayersMerge"))->setShortcut(imports ? QKeySequence() : key);
    auto* button = m_panelToolbar->findChild<QToolButton*>(QStringLiteral("btnMergeStats"));
    button->setProperty(kCommandProperty, QLatin1String(command));
    button->setToolTip(imports ? QStringLiteral("Import NFL statistics")
                               : QStringLiteral("Merge Kelvane statistics"));
    // The button's rule is copied from its command's rule, so button and menu item are on or off
    // together.
    setRule("btnMergeStats", ruleOf(command));
}

void TmainForm::checkNumPlayers()
{
    // When players are not loaded, the whole Players menu goes off.
    if (!m_load.playersLoaded) {
        setRule("menuPlayers", false);
        return;
    }
    const bool any = m_load.playerCount > 0;
    // With players the menu is turned on. With none, the menu's rule is left as it was and only
    // the items and buttons that need players go off.
    if (any)
        setRule("menuPlayers", true);
    setRule("menuPlayersFind", any);
    setRule("menuPlayersEnterStats", any);
    setRule("btnFindPlayer", any);
    setRule("btnEnterStats", any);
}

void TmainForm::checkNumTeams()
{
    // Without loaded franchises, the rosters button and both the Franchise and Schedule menus go
    // off.
    if (!m_load.teamsLoaded) {
        setRule("btnRosters", false);
        setRule("menuFranchise", false);
        setRule("menuSchedule", false);
        return;
    }
    const bool any = m_load.teamCount > 0;
    // As with players, zero franchises leaves the Franchise menu's rule alone but turns off every
    // item and button that needs a franchise.
    if (any)
        setRule("menuFranchise", true);
    for (const char* name : {"btnRosters", "menuSchedule", "menuFranchiseBonus", "menuFranchiseRosters",
                             "menuFranchiseDraftBoard", "menuFranchiseTrade", "menuFranchiseDelete",
                             "menuFranchiseEdit"})
        setRule(name, any);
}

void TmainForm::checkNumDivisions()
{
    if (!m_load.divisionsLoaded) {
        setRule("menuDivision", false);
        return;
    }
    // Edit and delete need a division. Once divisions are loaded the menu can only be turned on
    // here, never off.
    const bool any = m_load.divisionCount > 0;
    if (any)
        setRule("menuDivision", true);
    setRule("menuDivisionEdit", any);
    setRule("menuDivisionDelete", any);
}

void TmainForm::fillWeeks(int weeks)
{
    // Signals are blocked, so clearing and refilling never reach weekChosen.
    const QSignalBlocker blocker(m_comboReportWeek);
    m_comboReportWeek->clear();
    for (int week = 1; week <= weeks; ++week)
        m_comboReportWeek->addItem(QString::number(week));
    m_comboReportWeek->addItem(QStringLiteral("All"));
    if (!m_registry)
        return;
    const int reportWeek = m_registry->preferences().value(Preferences::kReportWeek);
    // The stored report week is a zero-based index: with 17 weeks, a stored 3 selects the item
    // "4", while 256 or anything from 17 up selects "All" at index 17. Without a registry the
    // first item stays current.
    m_comboReportWeek->setCurrentIndex(reportWeek == kAllWeeks || reportWeek >= weeks ? weeks : reportWeek);
}

void TmainForm::weekChosen(int index)
{
    // Ignored after shutdown and for the -1 of an empty selector.
    if (!m_registryUp || index < 0)
        return;
    Preferences& prefs = m_registry->preferences();
    // A single week sets both the selected week and the report week. "All" sets only the report
    // week, to 256, so the selected week keeps the last single week chosen.
    if (index < m_registry->pro().weeks()) {
        prefs.setNumber(Preferences::kSelectedWeek, index);
        prefs.setNumber(Preferences::kReportWeek, index);
    } else {
        prefs.setNumber(Preferences::kReportWeek, kAllWeeks);
    }
    regenerateShownPage();
}

void TmainForm::weekSync()
{
    Preferences& prefs = m_registry->preferences();
    // While "All" is chosen, the report week does not follow the selected week.
    if (prefs.value(Preferences::kReportWeek) == kAllWeeks)
        return;
    const int week = prefs.value(Preferences::kSelectedWeek);
    prefs.setNumber(Preferences::kReportWeek, week);
    // The selector moves without calling weekChosen, so the shown page is not regenerated here.
    const QSignalBlocker blocker(m_comboReportWeek);
    m_comboReportWeek->setCurrentIndex(week);
}
