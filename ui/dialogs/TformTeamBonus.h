#pragma once

// "Bonus Points for Franchises": a franchise's bonus points for one week,
// kept in its record. The box shows the points of the franchise and week
// chosen; they are written when the franchise or the week changes and when
// the dialog is finished, so there is nothing to cancel. Points the rules
// refuse (not a number, out of range) or a write that fails are shown, and
// the dialog stays on the franchise and week they were typed for.

#include <QDialog>

#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;
class Singleton;

class TformTeamBonus : public QDialog {
    Q_OBJECT

public:
    explicit TformTeamBonus(Singleton& registry, QWidget* parent = nullptr);

    // Shows the dialog; a season without franchises says so and shows none.
    int exec() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void showBonus();
    // Writes the box into the franchise and week shown; false (with the
    // message shown) when the rules refused it.
    bool storeBonus();
    void weekChosen(int index);
    void franchiseChosen(int index);
    void finish();

    Singleton& m_registry;
    QComboBox* m_comboTeam = nullptr;
    QComboBox* m_comboWeek = nullptr;
    QLineEdit* m_editBonus = nullptr;
    QPushButton* m_btnFinished = nullptr;
    // The franchise and week whose points the box holds, and the text it
    // was given for them.
    std::string m_franchise;
    int m_week = 0;
    QString m_shown;
    bool m_noFranchises = false;
};
