#pragma once

// The preferences dialog ("Preferences"): how reports look and what they
// include, how the schedule is generated and scored, how drafting is
// restricted, and how the open season's standings are settled, on four
// pages. The main window opens it with every page; the roster dialog and the
// schedule editor open it with their page alone. OK stores every box, on
// whatever page, and saves the preferences; a save the disk refuses is shown
// and the dialog stays open with what was entered. Cancel changes nothing.
// The Standings page is the open season's: its file is read when the dialog
// opens and written by OK when the page was changed.

#include "rules/OptionsRules.h"

#include <QDialog>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class Singleton;

class TformOptions : public QDialog {
    Q_OBJECT

public:
    // How the dialog is opened: every page, the page shown first being the
    // one shown when OK was last pressed; or one page alone.
    enum Mode : int {
        kAllPages = 0,
        kReportsPageOnly = 1,
        kSchedulePageOnly = 2,  // from the schedule editor
        kFranchisePageOnly = 3, // from the roster dialog's Options
    };

    TformOptions(Singleton& registry, int mode, QWidget* parent = nullptr);

    int mode() const { return m_mode; }

    // Opened in a mode it does not know, the dialog says so and closes at
    // once, changing nothing.
    int exec() override;

public slots:
    void accept() override;

private:
    QWidget* buildReportsPage();
    QWidget* buildSchedulePage();
    QWidget* buildFranchisePage();
    QWidget* buildStandingsPage();
    QComboBox* numberBox(const char* name, int first, int last, QWidget* parent);
    // The next (1) or previous (-1) page that may be shown, round the end.
    void turnPage(int step);

    void fill(const OptionsChoice& choice);
    OptionsChoice choice() const;
    void offerLimits(bool restricted);
    void showColour(int panel);
    void chooseColour(int panel);
    void chooseBackground();

    void fillStandings(const StandingsChoice& choice);
    StandingsChoice standingsChoice() const;
    // The byes the teams chosen allow, and the playoff boxes on or off.
    void offerPlayoffs();
    // Moves the current tie-breaker up (-1) or down (1) the list.
    void moveTieBreaker(int step);

    Singleton& m_registry;
    int m_mode;
    bool m_validMode;

    QTabWidget* m_pages = nullptr;
    QComboBox* m_comboBorder = nullptr;
    QLineEdit* m_editBackground = nullptr;
    QCheckBox* m_checkReportColors = nullptr;
    // Header, body and totals, as the preferences hold them (0x00BBGGRR).
    std::array<QFrame*, 3> m_colourPanels{};
    std::array<int, 3> m_colours{};
    QCheckBox* m_checkZeroPointPlayers = nullptr;
    QComboBox* m_comboNumTopPlayers = nullptr;
    QCheckBox* m_checkByeIsVictory = nullptr;
    QCheckBox* m_checkManyGamesPerWeek = nullptr;
    QComboBox* m_comboScheduleEmptyWeeks = nullptr;
    QCheckBox* m_checkMultiDraft = nullptr;
    QCheckBox* m_checkRestrictDraft = nullptr;
    std::array<QComboBox*, 7> m_positionLimits{};
    std::array<QLabel*, 7> m_positionLabels{};

    StandingsSeason m_season;
    // What the Standings page showed at opening, to tell whether OK writes it.
    StandingsChoice m_standingsShown;
    QWidget* m_standingsBoxes = nullptr;
    QLabel* m_labelNoSeason = nullptr;
    QListWidget* m_listTieBreakers = nullptr;
    QPushButton* m_btnTieBreakerUp = nullptr;
    QPushButton* m_btnTieBreakerDown = nullptr;
    QRadioButton* m_radioFewerPointsAgainst = nullptr;
    QRadioButton* m_radioMorePointsAgainst = nullptr;
    QCheckBox* m_checkMedianGame = nullptr;
    QComboBox* m_comboPlayoffTeams = nullptr;
    QComboBox* m_comboPlayoffByes = nullptr;
    QComboBox* m_comboFirstPlayoffWeek = nullptr;
    QComboBox* m_comboRoundWeeks = nullptr;
    QCheckBox* m_checkDivisionWinnersFirst = nullptr;
    QCheckBox* m_checkConsolation = nullptr;
    // The playoff boxes that mean something only with playoffs, with their labels.
    std::vector<QWidget*> m_playoffParts;
};
