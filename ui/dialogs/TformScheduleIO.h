#pragma once

// "Your Fantasy Schedule": the head-to-head games of one week at a time, a
// grid of games (home, away) beside the franchises still free that week.
// Franchises go into the grid and back by drag and drop, by the buttons, by
// double-click and by keys; every gesture is a ScheduleEditor operation and
// the grid and the list are painted again from its answer. Changes of every
// week gather until OK writes the schedule; Cancel, Esc and the window's
// close button throw them all away.
//
// Keys: Enter in the list adds its current franchise; in the grid Delete
// removes the current game, Backspace takes the current cell's franchise back
// to the list, Ctrl+Up and Ctrl+Down move the game. Space picks up the
// current list item or cell and Space on a grid cell puts it there (on the
// list, takes a picked cell back), as a drag would; Esc drops what was
// picked up.

#include "rules/RuleResult.h"

#include <QDialog>
#include <QString>

#include <memory>

class DragList;
class HdlDragDrop;
class QComboBox;
class QPushButton;
class QTreeWidgetItem;
class ScheduleEditor;
class Singleton;

class TformScheduleIO : public QDialog {
    Q_OBJECT

public:
    TformScheduleIO(Singleton& registry, HdlDragDrop& dragDrop, QWidget* parent = nullptr);
    ~TformScheduleIO() override;

    // Shows the dialog; a schedule that cannot be read is reported and the
    // dialog is not shown, since nothing edited could be saved.
    int exec() override;

public slots:
    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paint();
    int currentSlot() const;
    int currentSide() const;
    void selectCell(int slot, int side);

    void changeWeek(int index);
    // Adds a list item (the current one, or one double-clicked) to the
    // first free cell; nothing without an item.
    void addItem(const QTreeWidgetItem* item);
    void removeGame(int slot);
    void moveGame(bool up);
    void clearWeek();
    void openOptions();
    void dropFromList(const QString& item, int slot, int side);
    void dropOnGrid(int fromSlot, int fromSide, int slot, int side);
    void dropOnList(int fromSlot, int fromSide);
    // Space: pick up the current list item or cell, or put what was picked
    // up on the current cell or back on the list.
    void pickOrPut(bool inList);
    void dropPicked();

    Singleton& m_registry;
    HdlDragDrop& m_dragDrop;
    std::unique_ptr<ScheduleEditor> m_editor;
    RuleResult m_opened;

    // What Space picked up: a list item (slot -1) or a grid cell.
    struct Picked {
        bool active = false;
        QString item;
        int slot = -1;
        int side = 0;
    } m_picked;

    QComboBox* m_comboWeek = nullptr;
    DragList* m_gridSchedule = nullptr;
    DragList* m_listTeams = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnRemove = nullptr;
    QPushButton* m_btnMoveUp = nullptr;
    QPushButton* m_btnMoveDown = nullptr;
    QPushButton* m_btnClearWeek = nullptr;
    QPushButton* m_benOptions = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
