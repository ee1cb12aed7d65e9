#pragma once

// "Trade Players": two franchises' rosters for a week side by side, the
// players each gives checked, and beneath them both rosters as they would
// stand after the trade, before anything is saved. OK hands the trade to the
// roster rules; when they refuse it, their reason is shown and the window
// stays as it was, checks and all, to be mended.

#include <QDialog>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class RosterRules;
class Singleton;

class TformTrade : public QDialog {
    Q_OBJECT

public:
    explicit TformTrade(Singleton& registry, QWidget* parent = nullptr);
    ~TformTrade() override;

    // What the rules said of the trade made; empty until one is made.
    QString outcome() const { return m_outcome; }

public slots:
    // Makes the trade; the window closes only when the rules carried it out.
    void accept() override;

private:
    struct Side {
        QComboBox* combo = nullptr;
        QTreeWidget* roster = nullptr;
        QLabel* afterTitle = nullptr;
        QTreeWidget* after = nullptr;
        QLabel* counts = nullptr;
    };

    std::string franchise(int side) const;
    int week() const;
    std::vector<int> checkedIds(int side) const;
    void fillRoster(int side);
    void showResult();

    Singleton& m_registry;
    std::unique_ptr<RosterRules> m_rules;
    QString m_outcome;
    bool m_filling = false;

    QSpinBox* m_spinWeek = nullptr;
    std::array<Side, 2> m_sides;
    QLabel* m_labelSummary = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
