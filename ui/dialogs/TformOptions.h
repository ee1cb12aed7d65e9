#pragma once

// The preferences dialog ("Preferences"): how reports look and what they
// include, how the schedule is generated and scored, and how drafting is
// restricted, on three pages. The main window opens it with every page; the
// roster dialog and the schedule editor open it with their page alone. OK
// stores every box, on whatever page, and saves the preferences; a save the
// disk refuses is shown and the dialog stays open with what was entered.
// Cancel changes nothing.

#include "rules/OptionsRules.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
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
    QComboBox* numberBox(const char* name, int first, int last, QWidget* parent);
    // The next (1) or previous (-1) page that may be shown, round the end.
    void turnPage(int step);

    void fill(const OptionsChoice& choice);
    OptionsChoice choice() const;
    void offerLimits(bool restricted);
    void showColour(int panel);
    void chooseColour(int panel);
    void chooseBackground();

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
};
