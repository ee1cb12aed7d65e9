/*
 * Lets a dialog move rows between its lists with Qt's drag and drop while the dialog carries out
 * the move itself. A DragList stamps each drag with its objectName. HdlDragDrop filters the
 * viewports of the registered targets and matches that name against its pairs. It accepts a
 * matching drag as a copy and hands the drop to the pair's callback; it refuses every other drag.
 */
#include "HdlDragDrop.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>

// A private format, so drags from other programs, or from views that do not stamp it, never match
// a pair.
const QString DragList::kSourceFormat = QStringLiteral("application/x-gridmark-drag-source");

DragList::DragList(QWidget* parent) : QTreeWidget(parent)
{
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
}

QMimeData* DragList::mimeData(const QList<QTreeWidgetItem*>& items) const
{
    QMimeData* rows = QTreeWidget::mimeData(items);
    if (!rows)
        rows = new QMimeData;
    rows->setData(kSourceFormat, objectName().toUtf8());
    return rows;
}

void DragList::setCellDrags(bool cells)
{
    m_cellDrags = cells;
    // Cell drags select single items, so the pressed cell becomes the current index that
    // draggedCell reports.
    setSelectionBehavior(cells ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
}

void DragList::startDrag(Qt::DropActions supportedActions)
{
    // An empty cell has nothing to carry.
    if (m_cellDrags && currentIndex().data(Qt::DisplayRole).toString().isEmpty())
        return;
    QTreeWidget::startDrag(supportedActions);
}

HdlDragDrop::HdlDragDrop(QObject* parent) : QObject(parent) {}

void HdlDragDrop::reset()
{
    for (const Pair& pair : m_pairs)
        if (pair.target)
            pair.target->viewport()->removeEventFilter(this);
    m_pairs.clear();
}

void HdlDragDrop::add(DragList* source, QAbstractItemView* target, Drop onDrop)
{
    m_pairs.push_back({source, target, std::move(onDrop)});
    target->setAcceptDrops(true);
    target->viewport()->setAcceptDrops(true);
    target->viewport()->installEventFilter(this);
    // A pair's lists may go before the helper does.
    connect(target, &QObject::destroyed, this, [this, target] {
        // Dropping the pair when either list is destroyed keeps pairFor from reaching a deleted
        // object.
        std::erase_if(m_pairs, [target](const Pair& pair) { return pair.target == target; });
    });
    connect(source, &QObject::destroyed, this, [this, source] {
        std::erase_if(m_pairs, [source](const Pair& pair) { return pair.source == source; });
    });
}

const HdlDragDrop::Pair* HdlDragDrop::pairFor(const QObject* viewport, const QMimeData* rows) const
{
    if (!rows || !rows->hasFormat(DragList::kSourceFormat))
        return nullptr;
    const QString source = QString::fromUtf8(rows->data(DragList::kSourceFormat));
    for (const Pair& pair : m_pairs)
        if (pair.target->viewport() == viewport && pair.source->objectName() == source &&
            pair.source->window() == pair.target->window())
            return &pair;
    return nullptr;
}

bool HdlDragDrop::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (pairFor(watched, drag->mimeData())) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const Pair* pair = pairFor(watched, drop->mimeData());
        if (!pair) {
            drop->ignore();
            return true;
        }
        // The dialog moves the rows itself; the views take nothing.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // The pair is copied first: the callback may reset or add pairs, which would move the
        // vector's elements out from under the pointer.
        const Pair taken = *pair;
        taken.onDrop(taken.source, taken.target, drop->position().toPoint());
        return true;
    }
    default: return QObject::eventFilter(watched, event);
    }
}
