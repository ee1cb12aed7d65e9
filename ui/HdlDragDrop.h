#pragma once

// Dragging rows from one list of a dialog onto another, on Qt's own drag and
// drop: a DragList starts the drag itself (the item view's drag mode) and
// names itself in the drag's data; HdlDragDrop knows which lists may drop on
// which, lets a drag over a target only when the pair is registered, and on
// the drop calls what the dialog registered with the pair, instead of letting
// the target take the rows. The roster dialog drafts and drops with it; the
// schedule editor and the report wizard will register their own pairs.
//
// The main window makes one helper for the program; a dialog resets it and
// registers its pairs when it opens.

#include <QMimeData>
#include <QObject>
#include <QTreeWidget>

#include <functional>
#include <vector>

// A list whose rows can be dragged; the drag carries the list's name.
class DragList : public QTreeWidget {
    Q_OBJECT

public:
    explicit DragList(QWidget* parent = nullptr);

    // The data format that names the list a drag came from.
    static const QString kSourceFormat;

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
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
