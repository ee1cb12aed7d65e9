#pragma once

// "Franchise Information": creates, edits and deletes the franchises of the
// open season on three pages. The rules decide and write; the dialog fills
// its boxes from them and shows what they answer. The Edit and Delete pages
// are offered only while the season has franchises. Deleting asks first, as
// it takes the franchise's rosters with it.
//
// The counts given are the main window's; the dialog keeps them up to date.
// Closing it remembers the franchise last worked with.

#include "dialogs/LeagueInfoDialog.h"
#include "rules/FranchiseRules.h"

#include <array>
#include <string>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class Singleton;
struct SeasonLoad;

class TformTeamInfo : public LeagueInfoDialog {
    Q_OBJECT

public:
    // `mode` is the Page to open on; a season without franchises always
    // opens on the New page.
    TformTeamInfo(Singleton& registry, SeasonLoad& counts, int mode = kNewPage, QWidget* parent = nullptr);

    // Whether a creation, an edit or a deletion went through while the
    // dialog was open: the franchise report groups are then out of date.
    bool franchisesChanged() const { return m_rules.franchisesChanged(); }

private:
    // The division box and the eight text boxes, in FranchiseRules::boxes()
    // order.
    struct Boxes {
        QComboBox* division = nullptr;
        std::array<QLineEdit*, 8> texts{};
    };

    QWidget* buildNewPage();
    QWidget* buildEditPage();
    Boxes buildBoxes(QWidget* page, QGridLayout* grid, bool editPage);
    void fillDivisions();

    FranchiseFields fieldsOf(const Boxes& boxes) const;
    void showFields(const Boxes& boxes, const FranchiseFields& fields);

    bool anythingToEdit() const override { return m_counts.teamCount > 0; }
    void clearNewPage() override;
    void prepareEditPage() override;
    void prepareDeletePage() override;
    void remember(const QString& name) override;
    void closing() override;
    void loadFranchise();
    void franchiseChosen();

    void createFranchise();
    void resetFranchise();
    void acceptChanges();
    void deleteFranchise();

    FranchiseRules m_rules;
    SeasonLoad& m_counts;
    // The franchise the Edit page holds; empty when none is loaded.
    std::string m_current;

    Boxes m_new;
    Boxes m_old;
    QComboBox* m_comboEditTeam = nullptr;
    QListWidget* m_listTeams = nullptr;
    QPushButton* m_btnNewTeam = nullptr;
    QPushButton* m_btnEditTeam = nullptr;
    // What the last Create did, said on the New page.
    QLabel* m_labelCreated = nullptr;
};
