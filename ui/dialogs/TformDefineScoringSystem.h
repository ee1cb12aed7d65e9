#pragma once

// "Scoring System Wizard": the league's scoring system page by page, or one
// area straight from the areas page. Every page, button state and message
// comes from ScoringWizard; the dialog fills its controls from it, hands the
// controls back before each button does its work, and refreshes itself from
// the answer. The introduction also offers where to start: the system as it
// stands or one of the presets, which replaces the system in the record area
// when Next leaves the introduction. Finished writes the scoring file;
// Cancel (Escape, closing the window) reads it back.

#include "scoring/ScoringWizard.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class ScoringSystem;

class TformDefineScoringSystem : public QDialog {
    Q_OBJECT

public:
    explicit TformDefineScoringSystem(ScoringSystem& scoring, QWidget* parent = nullptr);

    const ScoringWizard& wizard() const { return m_wizard; }

public slots:
    void reject() override;

private:
    // The controls of one TD or yards page; a yards page has no fixed choice.
    struct TablePage {
        QWidget* page = nullptr;
        QRadioButton* none = nullptr;
        QRadioButton* fixed = nullptr;
        QLineEdit* fixedPoints = nullptr;
        QLabel* fixedLabel = nullptr;
        QRadioButton* every = nullptr;
        QLineEdit* everyPoints = nullptr;
        QLineEdit* everyCount = nullptr;
        QLabel* everyLabel = nullptr;
        QRadioButton* ranges = nullptr;
        QLineEdit* rangeFrom = nullptr;
        QLineEdit* rangeTo = nullptr;
        QLineEdit* rangePoints = nullptr;
        QLabel* rangeLabel = nullptr;
        QLabel* worthLabel = nullptr;
        QListWidget* list = nullptr;
    };

    QWidget* buildIntro();
    QWidget* buildAreas();
    QWidget* buildFixedPage(ScoringWizard::PageKind kind);
    QWidget* buildTablePage(TablePage& controls, bool td);

    TablePage* shownTable();
    // The page's controls into the wizard, as the user left them.
    void keepControls();
    // The wizard's state into the title, the page, its controls and buttons.
    void showWizard();
    void showTablePage(TablePage& controls);

    void pressNext();
    void pressBack();
    void pressFinish();
    void chooseMode(ScoringWizard::TableMode mode);
    void addRange();
    void editRange();
    void deleteRange();
    void deleteAll();

    ScoringSystem& m_scoring;
    ScoringWizard m_wizard;
    QLabel* m_labelSectionTitle = nullptr;
    QStackedWidget* m_pages = nullptr;
    QCheckBox* m_checkSelectArea = nullptr;
    // The system as it stands, or the preset whose index is the id.
    QButtonGroup* m_startFrom = nullptr;
    QButtonGroup* m_areas = nullptr;
    TablePage m_td;
    TablePage m_yards;
    QPushButton* m_btnBack = nullptr;
    QPushButton* m_btnNext = nullptr;
    QPushButton* m_btnFinish = nullptr;
    QPushButton* m_btnCancel = nullptr;
    bool m_showing = false;
    int m_shownStep = -1;
};
