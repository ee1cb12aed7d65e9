#pragma once

// "Locate an NFL Player": every individual NFL player of the season by name,
// with the eight season totals of the one selected. Typing in the find box
// narrows the list to the names that hold the text. Opened for a result (from
// the roster dialog) OK or a double-click answers the selected player's id;
// opened from the main window it only shows, and its one button is Close.

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class Singleton;

class TformFindPlayer : public QDialog {
    Q_OBJECT

public:
    enum class Mode { ShowOnly, ForResult };

    TformFindPlayer(Singleton& registry, Mode mode, QWidget* parent = nullptr);

    // The player chosen with OK or a double-click; 0 when none was.
    int foundId() const { return m_foundId; }

protected:
    // The arrow keys in the find box move through the list.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillList();
    void showTotals();
    void choose();

    Singleton& m_registry;
    Mode m_mode;
    int m_foundId = 0;
    QLineEdit* m_editFind = nullptr;
    QTreeWidget* m_listPlayers = nullptr;
    std::array<QLabel*, 8> m_totals{};
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
