#pragma once

// "Franchise Information": creates, edits and deletes the franchises of the
// open season on three pages. The rules decide and write; the dialog fills
// its boxes from them and shows what they answer. The Edit and Delete pages
// are offered only while the season has franchises. Deleting asks first, as
// it takes the franchise's rosters with it.
//
// The counts given are the main window's; the dialog keeps them up to date.
// Closing it remembers the franchise last worked with and reloads the
// franchises, so that the cache's name index carries every new name.

#include "rules/FranchiseRules.h"

#include <QDialog>

#include <array>
#include <string>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class Singleton;
struct SeasonLoad;

class TformTeamInfo : public QDialog {
    Q_OBJECT

public:
    // `mode` 0 opens the New page, 1 the Edit page, 2 the Delete page; a
    // season without franchises always opens on the New page.
    TformTeamInfo(Singleton& registry, SeasonLoad& counts, int mode = 0, QWidget* parent = nullptr);

    // Whether a creation, an edit or a deletion went through while the
    // dialog was open: the franchise report groups are then out of date.
    bool franchisesChanged() const { return m_rules.franchisesChanged(); }

public slots:
    void reject() override;

private:
    // The division box and the eight text boxes, in FranchiseRules::boxes()
    // order.
    struct Boxes {
        QComboBox* division = nullptr;
        std::array<QLineEdit*, 8> texts{};
    };

    QWidget* buildNewPage();
    QWidget* buildEditPage();
    QWidget* buildDeletePage();
    Boxes buildBoxes(QWidget* page, QGridLayout* grid, bool editPage);
    void fillDivisions();

    FranchiseFields fieldsOf(const Boxes& boxes) const;
    void showFields(const Boxes& boxes, const FranchiseFields& fields);

    void preparePage(int page);
    void clearNewPage();
    void prepareEditPage();
    void prepareDeletePage();
    void loadFranchise();
    void franchiseChosen();
    void followCount();

    void createFranchise();
    void resetFranchise();
    void acceptChanges();
    void deleteFranchise();

    FranchiseRules m_rules;
    SeasonLoad& m_counts;
    bool m_closed = false;
    // The franchise the Edit page holds; empty when none is loaded.
    std::string m_current;

    QTabWidget* m_pages = nullptr;
    Boxes m_new;
    Boxes m_old;
    QComboBox* m_comboEditTeam = nullptr;
    QListWidget* m_listTeams = nullptr;
    QPushButton* m_btnNewTeam = nullptr;
    QPushButton* m_btnEditTeam = nullptr;
    QPushButton* m_btnDeleteTeam = nullptr;
};
