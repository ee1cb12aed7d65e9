/*
 * Builds the main window's menu bar and toolbar from two static tables, and answers which commands
 * write to the league. buildMenus walks the menu table in order and keeps each menu it creates in
 * a hash by objectName, so later entries find their parent. buildToolbar makes one flat button per
 * row of the button table. The window finds commands and buttons by objectName and pairs each
 * button with its command through toolbarEntries. changesLeague looks a command up in a fixed
 * list, so a read-only window can leave those commands out.
 */
#include "MainMenus.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include <algorithm>
#include <iterator>

namespace mainmenus {

namespace {

using E = Entry;

// Captions (UTF-8) with their access keys, and the shortcut keys.
const MenuEntry kMenus[] = {
    {E::kMenu, "", "menuFile", "&File", ""},
    {E::kCommand, "menuFile", "menuFilePrint", "&Print Current Page", "Ctrl+P"},
    {E::kCommand, "menuFile", "menuFilePreview", "Print Pre&view", "Ctrl+V"},
    {E::kCommand, "menuFile", "menuFileExport", "&Export Current Page", "Ctrl+E"},
    {E::kCommand, "menuFile", "menuFileExportCsv", "Export as &CSV…", ""},
    {E::kCommand, "menuFile", "menuFileExportPdf", "Export as P&DF…", ""},
    {E::kSeparator, "menuFile", "", "", ""},
    {E::kCommand, "menuFile", "menuFileExit", "E&xit", ""},

    {E::kMenu, "", "menuSeason", "&Season", ""},
    {E::kCommand, "menuSeason", "menuSeasonOpen", "&Open", "Ctrl+O"},
    {E::kCommand, "menuSeason", "menuSeasonNew", "&New Season…", ""},
    {E::kCommand, "menuSeason", "menuSeasonImportSchedule", "&Import NFL Schedule…", ""},
    {E::kSeparator, "menuSeason", "", "", ""},
    {E::kCommand, "menuSeason", "menuSeasonScoring", "&Define Your Scoring System", ""},
    {E::kMenu, "menuSeason", "menuDivision", "Di&vision", ""},
    {E::kCommand, "menuDivision", "menuDivisionNew", "&New", ""},
    {E::kCommand, "menuDivision", "menuDivisionEdit", "&Edit", ""},
    {E::kCommand, "menuDivision", "menuDivisionDelete", "&Delete", ""},
    {E::kMenu, "menuSeason", "menuSchedule", "&Head to Head Schedule", ""},
    {E::kCommand, "menuSchedule", "menuScheduleGenerate", "&Generate", ""},
    {E::kCommand, "menuSchedule", "menuScheduleEdit", "&Edit", ""},
    {E::kCommand, "menuSchedule", "menuScheduleReset", "&Reset", ""},
    {E::kSeparator, "menuSeason", "", "", ""},
    {E::kCommand, "menuSeason", "menuSeasonPreferences", "&Preferences", ""},

    {E::kMenu, "", "menuFranchise", "Fra&nchise", ""},
    {E::kCommand, "menuFranchise", "menuFranchiseRosters", "&Manipulate Rosters", "Ctrl+R"},
    {E::kCommand, "menuFranchise", "menuFranchiseBonus", "&Enter Bonus Points", "Ctrl+B"},
    {E::kCommand, "menuFranchise", "menuFranchiseDraftBoard", "Draft &Board…", ""},
    {E::kCommand, "menuFranchise", "menuFranchiseTrade", "&Trade Players…", ""},
    {E::kSeparator, "menuFranchise", "", "", ""},
    {E::kCommand, "menuFranchise", "menuFranchiseNew", "&New", ""},
    {E::kCommand, "menuFranchise", "menuFranchiseEdit", "&Edit", ""},
    {E::kCommand, "menuFranchise", "menuFranchiseDelete", "&Delete", ""},

    {E::kMenu, "", "menuPlayers", "&Players", ""},
    {E::kCommand, "menuPlayers", "menuPlayersFind", "&Find Player", "Ctrl+F"},
    {E::kSeparator, "menuPlayers", "", "", ""},
    {E::kCommand, "menuPlayers", "menuPlayersMerge", "&Merge Kelvane Statistics", "Ctrl+M"},
    {E::kCommand, "menuPlayers", "menuPlayersEnterStats", "Manually Enter &Statistics", "Ctrl+S"},
    {E::kCommand, "menuPlayers", "menuPlayersImport", "&Import NFL Players…", ""},
    {E::kCommand, "menuPlayers", "menuPlayersImportStats", "Import NFL S&tatistics…", ""},
    {E::kCommand, "menuPlayers", "menuPlayersTdDistance", "Imported Touchdown &Distance…", ""},

    {E::kMenu, "", "menuReport", "&Report", ""},
    {E::kCommand, "menuReport", "menuReportNew", "&New", ""},
    {E::kCommand, "menuReport", "menuReportEdit", "&Edit", ""},
    {E::kCommand, "menuReport", "menuReportDelete", "&Delete", ""},
    {E::kSeparator, "menuReport", "", "", ""},
    {E::kCommand, "menuReport", "menuReportPublish", "&Publish Site…", ""},

    {E::kMenu, "", "menuGo", "&Go", ""},
    {E::kCommand, "menuGo", "menuGoPrevious", "&Previous Page", "Ctrl+L"},
    {E::kCommand, "menuGo", "menuGoNext", "&Next Page", "Ctrl+N"},
    {E::kCommand, "menuGo", "menuGoWelcome", "&Welcome Page", ""},

    {E::kMenu, "", "menuHelp", "&Help", ""},
    {E::kCommand, "menuHelp", "menuHelpFeatures", "&Product Features", ""},
    {E::kCommand, "menuHelp", "menuHelpUsage", "How to &Use This Product", ""},
    {E::kCommand, "menuHelp", "menuHelpSetUp", "How to &Set Up Your League", ""},
    {E::kCommand, "menuHelp", "menuHelpMaintain", "How to &Maintain Your League", ""},
    {E::kSeparator, "menuHelp", "", "", ""},
    {E::kCommand, "menuHelp", "menuHelpAbout", "&About Gridmark", ""},
};

using SP = QStyle::StandardPixmap;

// Toolbar buttons in left-to-right order. Each command field names a kCommand entry of the menu
// table, and the theme icon name is tried before the style's standard pixmap.
const ButtonEntry kButtons[] = {
    {"btnBack", "Previous page", "menuGoPrevious", "go-previous", SP::SP_ArrowBack},
    {"btnForward", "Next page", "menuGoNext", "go-next", SP::SP_ArrowForward},
    {"btnRosters", "Manipulate team rosters", "menuFranchiseRosters", "system-users",
     SP::SP_FileDialogDetailedView},
    {"btnMergeStats", "Merge Kelvane statistics", "menuPlayersMerge", "document-import",
     SP::SP_DialogOpenButton},
    {"btnEnterStats", "Manually enter player stats", "menuPlayersEnterStats", "document-edit",
     SP::SP_FileIcon},
    {"btnFindPlayer", "Find a NFL player", "menuPlayersFind", "edit-find", SP::SP_FileDialogInfoView},
    {"btnPrintReport", "Print current page", "menuFilePrint", "document-print", SP::SP_DriveHDIcon},
    {"btnPreviewReport", "Print preview current page", "menuFilePreview", "document-print-preview",
     SP::SP_FileDialogContentsView},
    {"btnExportReport", "Export current page", "menuFileExport", "document-save-as", SP::SP_DialogSaveButton},
    {"btnExitApp", "Exit application", "menuFileExit", "application-exit", SP::SP_DialogCloseButton},
};

// Side of a toolbar button in pixels; makeButton makes its icon 9 pixels smaller, so 22 by 22.
constexpr int kToolbarButtonSize = 31;

// Every command that saves something of the league: its records, its
// scoring, schedule and report definitions, its preferences, its seasons
// and the NFL schedules and players imported into them. Printing, exporting
// a page, finding a player and opening a season only read.
const char* const kChangingCommands[] = {
    "menuSeasonScoring",     "menuDivisionNew",      "menuDivisionEdit",     "menuDivisionDelete",
    "menuScheduleGenerate",  "menuScheduleEdit",     "menuScheduleReset",    "menuSeasonPreferences",
    "menuFranchiseRosters",  "menuFranchiseBonus",   "menuFranchiseNew",     "menuFranchiseEdit",
    "menuFranchiseDelete",   "menuPlayersMerge",     "menuPlayersEnterStats", "menuReportNew",
    "menuReportEdit",        "menuReportDelete",     "menuSeasonNew",        "menuSeasonImportSchedule",
    "menuPlayersImport",     "menuPlayersImportStats", "menuPlayersTdDistance", "menuReportPublish",
    "menuFranchiseDraftBoard", "menuFranchiseTrade",
};

// Some style icons are drawn in black, which the style's greying leaves
// black; a faded copy shows a disabled button for what it is.
QIcon withFadedDisabled(const QIcon& icon, int side)
{
    // Only the Normal and Disabled modes are filled, both from one pixmap rendered at side by
    // side.
    QIcon result;
    const QPixmap normal = icon.pixmap(side, side);
    QPixmap faded(normal.size());
    // The faded copy takes the source's device pixel ratio, so on a scaled screen it keeps the
    // same logical size as the normal pixmap.
    faded.setDevicePixelRatio(normal.devicePixelRatio());
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(0.3);
    painter.drawPixmap(0, 0, normal);
    // Painting must end before the pixmap is handed to the icon.
    painter.end();
    result.addPixmap(normal, QIcon::Normal);
    result.addPixmap(faded, QIcon::Disabled);
    return result;
}

} // namespace

void buildMenus(QMenuBar* bar)
{
    // Menus made so far, by objectName. The table lists every menu before the entries placed in
    // it, so each parent lookup finds it.
    QHash<QString, QMenu*> menus;
    for (const MenuEntry& entry : kMenus) {
        // An empty parent name is never a key, so it yields null, which sends a menu to the bar.
        QMenu* parent = menus.value(QLatin1String(entry.parent), nullptr);
        switch (entry.kind) {
        case Entry::kMenu: {
            QMenu* menu = parent ? parent->addMenu(QString::fromUtf8(entry.caption))
                                 : bar->addMenu(QString::fromUtf8(entry.caption));
            menu->setObjectName(QLatin1String(entry.name));
            // The menu's own action gets the name plus "Action", so "menuDivision" gives
            // "menuDivisionAction" and does not share the menu's objectName.
            menu->menuAction()->setObjectName(QLatin1String(entry.name) + QLatin1String("Action"));
            menus.insert(QLatin1String(entry.name), menu);
            break;
        }
        case Entry::kCommand: {
            // Every command and separator in the table names a menu as its parent.
            QAction* action = parent->addAction(QString::fromUtf8(entry.caption));
            action->setObjectName(QLatin1String(entry.name));
            // An empty shortcut string starts with its terminator, so the command gets no key.
            if (*entry.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
            break;
        }
        case Entry::kSeparator: parent->addSeparator(); break;
        }
    }
}

QToolButton* makeButton(QWidget* parent, const char* name, const char* hint, const char* themeIcon,
                        QStyle::StandardPixmap styleIcon, int size)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(QString::fromLatin1(hint));
    button->setAutoRaise(true);
    // With the toolbar's 31 the icon area is 22 by 22, leaving a margin round the icon.
    button->setFixedSize(size, size);
    button->setIconSize(QSize(size - 9, size - 9));
    // Uses the desktop theme's icon when it has one, else the style's standard pixmap.
    const QIcon icon =
        QIcon::fromTheme(QLatin1String(themeIcon), QApplication::style()->standardIcon(styleIcon));
    // The faded disabled copy is rendered at the same size as the icon area.
    button->setIcon(withFadedDisabled(icon, size - 9));
    return button;
}

QList<QToolButton*> buildToolbar(QWidget* panel)
{
    auto* layout = new QHBoxLayout(panel);
    // Left, top, right and bottom margins around the row.
    layout->setContentsMargins(4, 5, 4, 5);
    layout->setSpacing(1);
    QList<QToolButton*> buttons;
    // Buttons are created and laid out in table order, so the returned list lines up index by
    // index with toolbarEntries.
    for (const ButtonEntry& entry : kButtons) {
        QToolButton* button =
            makeButton(panel, entry.name, entry.hint, entry.themeIcon, entry.styleIcon, kToolbarButtonSize);
        layout->addWidget(button);
        buttons.append(button);
    }
    // The trailing stretch keeps the buttons packed to the left as the panel widens.
    layout->addStretch(1);
    return buttons;
}

const ButtonEntry* toolbarEntries(int* count)
{
    *count = int(std::size(kButtons));
    return kButtons;
}

bool changesLeague(const QString& command)
{
    // A linear scan that compares the QString with each Latin-1 name. For example, "menuFilePrint"
    // is absent and answers false, while "menuReportEdit" answers true.
    return std::any_of(std::begin(kChangingCommands), std::end(kChangingCommands),
                       [&command](const char* name) { return command == QLatin1String(name); });
}

} // namespace mainmenus
