#pragma once

// Dragging rows from one list of a dialog onto another, on Qt's own drag and
// drop: a DragList starts the drag itself (the item view's drag mode) and
// names itself in the drag's data; HdlDragDrop knows which lists may drop on
// which, lets a drag over a target only when the pair is registered, and on
// the drop calls what the dialog registered with the pair, instead of letting
// the target take the rows. The roster dialog drafts and drops with it, the
// schedule editor moves franchises between its grid cells and its list with
// it, and the report wizard will register its own pairs.
//
// The main window makes one helper for the program; a dialog resets it and
// registers its pairs when it opens.

#include <QMimeData>
#include <QObject>
#include <QTreeWidget>

#include <functional>
#include <vector>

// A list whose rows can be dragged; the drag carries the list's name.
//
// A list of cells (setCellDrags) drags the one cell pressed rather than the
// selected rows, and only when the cell holds text; the cell stays the list's
// current index while the drop is handled, so a pair's drop can ask
// draggedCell() which one it was.
class DragList : public QTreeWidget {
    Q_OBJECT

public:
    explicit DragList(QWidget* parent = nullptr);

    // The data format that names the list a drag came from.
    static const QString kSourceFormat;

    void setCellDrags(bool cells);
    // The cell a drag of this list started from: its current index.
    QModelIndex draggedCell() const { return currentIndex(); }

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    bool m_cellDrags = false;
};

class HdlDragDrop : public QObject {
    Q_OBJECT

public:
    // Rows of `source` were dropped on `target` at `at` (target viewport
    // coordinates); the rows are the source's selected ones.
    using Drop = std::function<void(DragList* source, QAbstractItemView* target, const QPoint& at)>;

    explicit HdlDragDrop(QObject* parent = nullptr);

    // Forgets every pair.
    void reset();
    // Lets rows of `source` be dropped on `target`.
    void add(DragList* source, QAbstractItemView* target, Drop onDrop);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Pair {
        DragList* source;
        QAbstractItemView* target;
        Drop onDrop;
    };
    const Pair* pairFor(const QObject* viewport, const QMimeData* rows) const;

    std::vector<Pair> m_pairs;
};
