#pragma once

// "Roster Manipulation": a franchise's roster week by week. The drafted list
// shows the target franchise's roster for the week (active or benched), the
// counts grid its players per position group, the available list whom it may
// draft from an NFL team or, when the league lets a player be on several
// franchises, from another franchise. Drafting (button, double-click or a
// drag onto the drafted list), dropping (button or a drag back) and
// activating or benching (double-click or Space) are the rules' operations,
// each saved before it answers and copied over the later weeks; the dialog
// only shows them and says why one was refused, and which positions the
// available list leaves out because the roster holds as many as allowed.

#include "rules/RuleResult.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class DragList;
class HdlDragDrop;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class RosterRules;
class Singleton;

class TformRoster : public QDialog {
    Q_OBJECT

public:
    TformRoster(Singleton& registry, HdlDragDrop& dragDrop, QWidget* parent = nullptr);
    ~TformRoster() override;

    // Shows the dialog; a season without franchises says so and shows none.
    int exec() override;

    // What the Options button opens: the preferences on their franchise page.
    // Answers whether they changed. Left empty, the button is hidden.
    using OptionsAction = std::function<bool(QWidget* parent)>;
    void setOptionsAction(OptionsAction action);

protected:
    // Space in the drafted list activates or benches the current player.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Close, Esc and the window's close button alike: every change is saved
    // as it is made, and the choices are remembered.
    void reject() override;

private:
    std::string target() const;
    int week() const;
    bool fromFranchises() const;
    void fillSources();
    void refreshDrafted();
    void refreshAvailable();
    void refresh();
    void draft(const QList<QTreeWidgetItem*>& rows);
    void drop(const QList<QTreeWidgetItem*>& rows);
    void toggle(QTreeWidgetItem* row);
    void findPlayer();
    void openOptions();
    void showMultiDraft();
    void rememberChoices();

    Singleton& m_registry;
    HdlDragDrop& m_dragDrop;
    std::unique_ptr<RosterRules> m_rules;
    bool m_noFranchises = false;
    bool m_filling = false;
    OptionsAction m_options;
    // The source chosen last in each mode, remembered when the dialog closes.
    std::string m_lastNflTeam;
    std::string m_lastFranchise;

    QComboBox* m_comboWeek = nullptr;
    QComboBox* m_comboDraftedTeam = nullptr;
    DragList* m_listDrafted = nullptr;
    QTableWidget* m_gridPositionsDrafted = nullptr;
    QComboBox* m_comboAvailableTeam = nullptr;
    DragList* m_listAvailable = nullptr;
    QCheckBox* m_checkUseFantasy = nullptr;
    QLabel* m_labelNoTeams1 = nullptr;
    QLabel* m_labelNoTeams2 = nullptr;
    // The positions whose limit the roster has reached, one a line.
    QLabel* m_labelLimits = nullptr;
    QPushButton* m_btnDraftPlayer = nullptr;
    QPushButton* m_btnDropPlayer = nullptr;
    QPushButton* m_btnFindPlayer = nullptr;
    QPushButton* m_btnOptions = nullptr;
    QPushButton* m_btnClose = nullptr;
};
