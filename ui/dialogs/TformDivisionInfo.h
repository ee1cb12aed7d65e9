#pragma once

// "Division Information": creates, edits and deletes the divisions of the
// open season on three pages. The rules decide and write; the dialog fills
// its boxes from them and shows what they answer. The Edit and Delete pages
// are offered only while the season has divisions. A deleted division's
// franchises stay, without a division, so deleting asks nothing.
//
// The counts given are the main window's; the dialog keeps them up to date.
// Closing it remembers the division last worked with.

#include "dialogs/LeagueInfoDialog.h"
#include "rules/DivisionRules.h"

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class Singleton;
struct SeasonLoad;

class TformDivisionInfo : public LeagueInfoDialog {
    Q_OBJECT

public:
    // `mode` is the Page to open on; a season without divisions always opens
    // on the New page.
    TformDivisionInfo(Singleton& registry, SeasonLoad& counts, int mode = kNewPage,
                      QWidget* parent = nullptr);

private:
    QWidget* buildNewPage();
    QWidget* buildEditPage();

    bool anythingToEdit() const override { return m_counts.divisionCount > 0; }
    void clearNewPage() override;
    void prepareEditPage() override;
    void prepareDeletePage() override;
    void remember(const QString& longName) override;
    void closing() override;
    void loadDivision();
    void divisionChosen();

    void createDivision();
    void resetDivision();
    void acceptChanges();
    void deleteDivision();

    DivisionRules m_rules;
    SeasonLoad& m_counts;
    // The long name of the division the Edit page holds; empty when none is
    // loaded.
    std::string m_current;

    QLineEdit* m_editNewLongName = nullptr;
    QLineEdit* m_editNewShortName = nullptr;
    QLineEdit* m_editOldLongName = nullptr;
    QLineEdit* m_editOldShortName = nullptr;
    QComboBox* m_comboEditDivision = nullptr;
    QListWidget* m_listDivisions = nullptr;
    QPushButton* m_btnNewDivision = nullptr;
    QPushButton* m_btnEditDivision = nullptr;
    // What the last Create did, said on the New page.
    QLabel* m_labelCreated = nullptr;
};
