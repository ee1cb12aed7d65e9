#pragma once

// "Draft Board": the season's draft as it stands. The board has a row for
// every round and a column for every franchise in round-1 order, each pick in
// its cell and the cell on the clock marked; beside it the players no
// franchise holds, narrowed by position group and by part of a name. A pick
// is made with the Draft button, Enter or a double-click in the list, or by
// dragging the player onto the board; Undo takes the last pick back. A draft
// not yet set up shows the set-up panel in the board's place: rounds, snake
// or straight, and the order, given in a list that can be reordered or drawn
// from a seed. Every decision is the draft rules'; the window shows their
// answer and reopens where the draft stands.

#include <QDialog>

#include <memory>

class DragList;
class HdlDragDrop;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QTreeWidgetItem;
class Singleton;

namespace draft {
class Board;
}

class TformDraftBoard : public QDialog {
    Q_OBJECT

public:
    TformDraftBoard(Singleton& registry, HdlDragDrop& dragDrop, QWidget* parent = nullptr);
    ~TformDraftBoard() override;

    // Whether a pick, an undo, a reset or a set-up was carried out: the
    // rosters (and so the pages) may have changed.
    bool changed() const { return m_changed; }

protected:
    // Enter in the available list drafts its current player; the arrows in
    // the name box move through the list.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSetUpPanel(QWidget* page);
    void fillOrder();
    void moveOrder(int by);
    void showSetUpChoices();
    void setUpDraft();
    void refresh();
    void refreshBoard();
    void refreshAvailable();
    void draftPlayer(const QTreeWidgetItem* row);
    void undoPick();
    void resetDraft();
    void confirm(const QString& text);

    Singleton& m_registry;
    HdlDragDrop& m_dragDrop;
    std::unique_ptr<draft::Board> m_board;
    bool m_changed = false;

    QLabel* m_labelClockFranchise = nullptr;
    QLabel* m_labelClock = nullptr;
    QLabel* m_labelResult = nullptr;
    QStackedWidget* m_stackBoard = nullptr;
    QTableWidget* m_gridBoard = nullptr;

    QSpinBox* m_spinRounds = nullptr;
    QRadioButton* m_radioSnake = nullptr;
    QRadioButton* m_radioStraight = nullptr;
    QListWidget* m_listOrder = nullptr;
    QPushButton* m_btnOrderUp = nullptr;
    QPushButton* m_btnOrderDown = nullptr;
    QCheckBox* m_checkDrawOrder = nullptr;
    QLineEdit* m_editSeed = nullptr;
    QPushButton* m_btnSetUp = nullptr;

    QComboBox* m_comboPosition = nullptr;
    QLineEdit* m_editFind = nullptr;
    DragList* m_listAvailable = nullptr;
    QPushButton* m_btnDraftPlayer = nullptr;
    QPushButton* m_btnUndo = nullptr;
    QPushButton* m_btnReset = nullptr;
    QPushButton* m_btnClose = nullptr;
};
