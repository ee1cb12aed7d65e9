#pragma once

// What a drag from a DragList delivers where it is let go: the enter and the
// drop events a real drag sends to the target's viewport, carrying the
// source's name. The source's current rows or cell are what was dragged.

#include "HdlDragDrop.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

inline void deliverDrag(const QWidget* source, QAbstractItemView* target, QPoint at)
{
    QMimeData data;
    data.setData(DragList::kSourceFormat, source->objectName().toUtf8());
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target->viewport(), &drop);
    QVERIFY(drop.isAccepted());
}
