#pragma once

// "Enter Player Statistics": one player's statistics and bonus points for one
// week, typed by hand. The commissioner picks an NFL team, one of its players
// (or its defense or special-teams unit) and a week; the pages his position
// plays show what his week block holds. What was typed is written into the
// player and week it was typed for when the player, the team or the week
// changes and when the dialog is closed, so there is nothing to cancel.
// Text the rules refuse, or a write that fails, is shown and the dialog stays
// on that player and week with the text as it was typed.

#include <QDialog>
#include <QHash>
#include <QString>

#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;
class Singleton;

class TformEnterPlayerStats : public QDialog {
    Q_OBJECT

public:
    explicit TformEnterPlayerStats(Singleton& registry, QWidget* parent = nullptr);

    // The player whose fields are shown, and the week they were loaded for;
    // -1 for both when nobody is being edited.
    int playerId() const { return m_playerId; }
    int week() const { return m_week; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QWidget* buildOffensePage();
    QWidget* buildSpecialTeamsPage();
    QWidget* buildDefensePage();
    QWidget* buildBonusPage();
    QLineEdit* makeBox(QWidget* page, const char* name, int code);

    // Lists the chosen NFL team's players and loads the one with the id, or
    // the first.
    void fillPlayers(int selectId);
    // Shows the selected row's player for the dialog's week.
    void loadSelected();
    void editNobody();
    // Writes the fields into the player and week they were loaded for; false
    // (with the message shown and the box at fault focused) when the rules
    // refused them or the write failed.
    bool storeFields();
    void rememberChoice();

    void teamChosen(int index);
    void playerChosen(int row);
    void weekChosen(int index);
    void finish();

    int rowOf(int playerId) const;
    int selectedId() const;
    int teamIndexOf(int comboIndex) const;

    Singleton& m_registry;
    QComboBox* m_comboTeam = nullptr;
    QListWidget* m_listPlayers = nullptr;
    QComboBox* m_comboWeek = nullptr;
    QTabWidget* m_pageStats = nullptr;
    QPushButton* m_btnCancel = nullptr;
    // One box per statistic code, and the page that holds it.
    QHash<int, QLineEdit*> m_boxes;
    QHash<int, QWidget*> m_pageOfCode;

    // Who is being edited, his position, the week his fields were loaded for
    // and the texts they were loaded with (what is unchanged is not written).
    int m_playerId = -1;
    int m_position = -1;
    int m_week = -1;
    std::vector<int> m_codes;
    QHash<int, QString> m_shown;
    // The NFL team whose players the list holds (its combo index).
    int m_teamRow = -1;
    // Set while the list is being filled: its selection changes are not the user's.
    bool m_filling = false;
};
