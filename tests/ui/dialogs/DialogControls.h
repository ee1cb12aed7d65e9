#pragma once

// Finding a dialog's controls by name, and what its lists show.

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTest>

// The dialog's control of that name; a missing one is named in the log.
template <class T> T* controlOf(const QWidget* dialog, const char* name)
{
    T* found = dialog->findChild<T*>(QLatin1String(name));
    if (!found)
        qWarning("no control %s", name);
    return found;
}

inline void clickButton(const QWidget* dialog, const char* name)
{
    QTest::mouseClick(controlOf<QPushButton>(dialog, name), Qt::LeftButton);
}

// The items a drop-down list or a list shows, in the order it shows them.
inline QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

inline QStringList itemsOf(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->item(i)->text());
    return items;
}
