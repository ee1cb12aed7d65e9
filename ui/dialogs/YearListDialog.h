#pragma once

// What the season dialogs share: a list of years with a few columns about
// each, OK and Cancel; OK (or a double-click) answers the year selected.

#include <QDialog>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

class YearListDialog : public QDialog {
    Q_OBJECT

public:
    int chosenYear() const { return m_year; }

public slots:
    void accept() override;

protected:
    // The list is `listName`; its first column shows the year.
    YearListDialog(const QString& formName, const QString& title, const QString& listName,
                   const QStringList& headers, QWidget* parent);

    // A row for `year`: the year, then `columns`.
    QTreeWidgetItem* addYear(int year, const QStringList& columns);
    QTreeWidget* list() const { return m_list; }

    // Shows the dialog; the year chosen or 0 for Cancel.
    int choose();

private:
    QTreeWidget* m_list = nullptr;
    int m_year = 0;
};
