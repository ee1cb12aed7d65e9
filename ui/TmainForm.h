#pragma once

// The commissioner's home window: the report tree with its week selector on
// the left, the page browser with its history on the right, the menus and
// the toolbar, the status bar. Building it takes the shared objects from the
// registry, loads the preferences, puts the help pages in place, opens the
// season last used and places the window as it was left; closing it stores
// the placement and the preferences and tears the registry down.
//
// Commands whose dialogs are not part of the program yet are shown disabled;
// the menu rules still decide whether they would be offered (the property
// "ruleEnabled" of each command and button says what the rules decided).
//
// A window built during a read-only session (records/ReadOnlySession.h:
// another program holds the league) only looks at the league: every command
// that would change it is off, whatever the rules say; its report pages, its
// page cache and, when the league lacks them, its help pages go to the
// session's scratch folder; closing it stores nothing.

#include "league/SeasonOpening.h"

#include <QHash>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <string>

class PrintPreviewPanel;
class HdlDragDrop;
class QComboBox;
class QFileDialog;
class QLabel;
class QPlainTextEdit;
class QSplitter;
class QToolButton;
class ReportTree;
class ReportTreeView;
class Singleton;
class WebBrowser;

class TmainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TmainForm(QWidget* parent = nullptr);
    ~TmainForm() override;

    // The current folder when the window was built; data files are found
    // there by bare name.
    const QString& homeFolder() const { return m_homeFolder; }
    QString cacheFolder() const { return m_cacheFolder; }
    bool readOnly() const { return m_readOnly; }
    WebBrowser* browser() const { return m_browser; }

    // Opens the season of that year (1993 or before opens nothing), with the
    // loading dialog, the failure messages and the offer to reopen the season
    // open before; rebuilds the report tree in every case.
    void openThisSeason(int year);

    // What the open season holds, as its opening left it; the maintenance
    // dialogs keep the counts up to date and run the menu rules again.
    SeasonLoad& counts() { return m_load; }
    void checkNumPlayers();
    void checkNumTeams();
    void checkNumDivisions();

    void newWebPage(const QString& location);
    // Status panel 3; with switchMode, a text enters loading mode and an
    // empty text leaves it.
    void updatePageStatus(const QString& text, bool switchMode);
    // After a dialog that may have changed the selected week: the week
    // selector follows preference 8001 unless it shows all weeks.
    void weekSync();
    void refillReportGroup(int group);
    bool inPrintPreview() const { return m_previewing; }

    // The system's "open" action for a program or archive named in a help
    // page; tests replace it.
    using OpenAction = std::function<void(const QString& name, const QString& workingFolder)>;
    void setOpenAction(OpenAction action) { m_openAction = std::move(action); }
    // Whether the system has a printer; asked once when a window is built.
    // Tests put a machine with or without one in place.
    using PrinterCheck = bool (*)();
    static void setPrinterCheck(PrinterCheck check) { s_printerCheck = check; }
    // How the window asks for files to open: the dialog comes set up with its
    // title, folder, filter and mode, and the answer is the files chosen
    // (none when the user cancels). Tests answer in its place; an empty
    // chooser puts the dialog up.
    using FileChooser = std::function<QStringList(QFileDialog& dialog)>;
    static void setFileChooser(FileChooser chooser) { s_fileChooser = std::move(chooser); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    using Handler = void (TmainForm::*)();

    // The four menus print preview takes away.
    static constexpr const char* kBrowseMenus[] = {"menuSeason", "menuFranchise", "menuPlayers",
                                                   "menuReport"};
    static bool isBrowseMenu(const QString& name);

    // Building.
    void buildLayout();
    QWidget* buildSelectPanel();
    QWidget* buildReportPanel();
    QWidget* buildPageRow(QWidget* parent);
    void buildStatusBar();
    void bindCommands();
    void installSupportPages();
    void placeWindow();
    void storePlacement();
    void createCacheFolder();
    void removeCacheFolder();
    void shutdown();
    // What the window's writer keeps before its registry goes: the browser
    // stopped, the placement and the preferences saved. False when the
    // preferences could not be written.
    bool storeWindowState();
    // Saves nothing: the report tree goes, then the registry.
    void releaseRegistry();

    // Enabling: a command is offered when the rules allow it and the program
    // can carry it out.
    bool isReady(const QString& command) const;
    void setRule(const char* name, bool enabled);
    bool ruleOf(const char* name) const;
    void runCommand(const char* command, const QString& caption);

    // Season.
    void showSeasonStatus();
    // The week's statistics command of the open season: Ctrl+M, the
    // toolbar's statistics button and the welcome page lead to it.
    void followStatisticsCommand();
    // The NFL table's year of the open season; 0 while the registry is away.
    int seasonYear() const;
    void fillWeeks(int weeks);
    void weekChosen(int index);
    void rebuildReportTree();

    // Pages.
    void openSupportPage(const QString& relative);
    void pageArrived();
    void pageFailed(const QString& message);
    void linkHovered(const QString& target);
    void linkClicked(const QString& target, bool* follow);
    void runTask(int task);
    void openProgramLink(const QString& fileName);
    bool showsSupportPage() const;
    void updateBackForward();
    void requestReport();
    // The week indices the week box asks reports for.
    void reportWeeks(int& first, int& last) const;
    // After the week box or the league changed: the report page shown (or
    // the site map) is written again for the week box's week and shown; a
    // help page or any other file stays as it is.
    void regenerateShownPage();
    // The page of a week's statistics corrections, after a merge corrected it.
    void showStatCorrections(int week);
    QString memoLine(int line) const;

    // Commands.
    void cmdPrint();
    void cmdPreview();
    void cmdExport();
    void cmdExportCsv();
    void cmdExportPdf();
    void cmdExit();
    void cmdOpenSeason();
    void cmdNewSeason();
    void cmdImportSchedule();
    void cmdImportPlayers();
    void cmdImportStats();
    void cmdTouchdownDistance();
    void cmdPublishSite();
    void cmdResetSchedule();
    void cmdPrevious();
    void cmdNext();
    void cmdWelcome();
    void cmdFeatures();
    void cmdUsage();
    void cmdSetUp();
    void cmdMaintain();
    void cmdAbout();
    void cmdMerge();
    void cmdBonus();
    void cmdFindPlayer();
    void cmdRosters();
    void cmdDraftBoard();
    void cmdTrade();
    void cmdEnterStats();
    void cmdPreferences();
    void cmdScoring();
    // Mode: the LeagueInfoDialog::Page the dialog opens on.
    template <int Mode> void cmdFranchise() { openFranchises(Mode); }
    void openFranchises(int mode);
    template <int Mode> void cmdDivision() { openDivisions(Mode); }
    void openDivisions(int mode);
    void cmdGenerateSchedule();
    void cmdEditSchedule();
    void cmdReportNew();
    void cmdReportEdit();
    void cmdReportDelete();
    // The report wizard in a mode (ReportWizard::Mode), then the group it names.
    void openReportWizard(int mode);
    void cmdSelectPage();
    void cmdReload();
    void cmdStop();

    static PrinterCheck s_printerCheck;
    static inline FileChooser s_fileChooser;
    QStringList chooseFiles(QFileDialog& dialog) const;
    // Asks for a public CSV file and imports it while a busy window says
    // what works; false when the user chose none.
    bool importChosenFile(const QString& title, const QString& name, const QString& working,
                          const std::function<void(const std::string& path)>& import);
    // After players came into the season: the counts and the rules.
    void followPlayerCount();
    // A maintenance dialog carried out a change while it stays open: the
    // status bar and the rules follow the counts at once.
    void followLeagueCounts();

    QString m_homeFolder;
    // Where this window writes what is its own: the league folder, or the
    // read-only session's scratch folder.
    QString m_ownFolder;
    // The folder whose support/ holds the help pages shown.
    QString m_supportRoot;
    QString m_cacheFolder;
    Singleton* m_registry = nullptr;
    SeasonLoad m_load;
    std::unique_ptr<ReportTree> m_tree;
    QHash<QString, Handler> m_handlers;
    OpenAction m_openAction;
    // The drag-and-drop helper the dialogs share.
    HdlDragDrop* m_dragDrop = nullptr;

    QSplitter* m_split = nullptr;
    QWidget* m_panelSelect = nullptr;
    ReportTreeView* m_treeSelect = nullptr;
    QComboBox* m_comboReportWeek = nullptr;
    QPlainTextEdit* m_memoReportGroups = nullptr;
    QWidget* m_panelToolbar = nullptr;
    QWidget* m_panelCurrentPage = nullptr;
    QToolButton* m_btnBack = nullptr;
    QToolButton* m_btnForward = nullptr;
    QToolButton* m_btnStopLoading = nullptr;
    QToolButton* m_btnReloadPage = nullptr;
    QToolButton* m_btnSelectPage = nullptr;
    QComboBox* m_comboWebPage = nullptr;
    WebBrowser* m_browser = nullptr;
    PrintPreviewPanel* m_preview = nullptr;
    std::array<QLabel*, 4> m_statusPanels{};

    bool m_goingBack = false;
    bool m_goingForward = false;
    bool m_previewing = false;
    bool m_printerAvailable = false;
    bool m_welcomeShown = false;
    bool m_registryUp = false;
    bool m_readOnly = false;
};
