#pragma once

// "Division Information": creates, edits and deletes the divisions of the
// open season on three pages. The rules decide and write; the dialog fills
// its boxes from them and shows what they answer. The Edit and Delete pages
// are offered only while the season has divisions. A deleted division's
// franchises stay, without a division, so deleting asks nothing.
//
// The counts given are the main window's; the dialog keeps them up to date.
// Closing it remembers the division last worked with.

#include "rules/DivisionRules.h"

#include <QDialog>

#include <string>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class Singleton;
struct SeasonLoad;

class TformDivisionInfo : public QDialog {
    Q_OBJECT

public:
    // `mode` 0 opens the New page, 1 the Edit page, 2 the Delete page; a
    // season without divisions always opens on the New page.
    TformDivisionInfo(Singleton& registry, SeasonLoad& counts, int mode = 0, QWidget* parent = nullptr);

public slots:
    void reject() override;

private:
    QWidget* buildNewPage();
    QWidget* buildEditPage();
    QWidget* buildDeletePage();

    void preparePage(int page);
    void clearNewPage();
    void prepareEditPage();
    void prepareDeletePage();
    void loadDivision();
    void divisionChosen();
    void followCount();

    void createDivision();
    void resetDivision();
    void acceptChanges();
    void deleteDivision();

    DivisionRules m_rules;
    SeasonLoad& m_counts;
    bool m_closed = false;
    // The long name of the division the Edit page holds; empty when none is
    // loaded.
    std::string m_current;

    QTabWidget* m_pages = nullptr;
    QLineEdit* m_editNewLongName = nullptr;
    QLineEdit* m_editNewShortName = nullptr;
    QLineEdit* m_editOldLongName = nullptr;
    QLineEdit* m_editOldShortName = nullptr;
    QComboBox* m_comboEditDivision = nullptr;
    QListWidget* m_listDivisions = nullptr;
    QPushButton* m_btnNewDivision = nullptr;
    QPushButton* m_btnEditDivision = nullptr;
    QPushButton* m_btnDeleteDivision = nullptr;
};
