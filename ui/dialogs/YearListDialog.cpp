/*
 * Builds the year list shared by the season dialogs and turns a selection into a year. Subclasses
 * add rows with addYear, which stores the year as data on the first column. OK, a double-click or
 * accept() read that value back into m_year only when a row is selected. choose() runs the dialog
 * modally and answers that year, or 0 when the dialog is not accepted.
 */
#include "dialogs/YearListDialog.h"

#include "AppMessage.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

YearListDialog::YearListDialog(const QString& formName, const QString& title, const QString& listName,
                               const QStringList& headers, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(formName);
    setWindowTitle(title);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(listName);
    m_list->setRootIsDecorated(false);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHeaderLabels(headers);
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A double-click goes through the same accept as OK, so it gets the same selection check.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &YearListDialog::accept);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    // The button box is routed to this class's accept rather than QDialog's, so OK cannot close
    // the dialog with nothing selected.
    connect(buttons, &QDialogButtonBox::accepted, this, &YearListDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

QTreeWidgetItem* YearListDialog::addYear(int year, const QStringList& columns)
{
    auto* row = new QTreeWidgetItem(m_list, QStringList{QString::number(year)} + columns);
    // The year is kept as data, so accept reads it without parsing the column text.
    row->setData(0, Qt::UserRole, year);
    return row;
}

void YearListDialog::accept()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    // With nothing selected, a message asks for a season and the dialog stays open.
    if (selected.isEmpty()) {
        showMessage(this, QMessageBox::Information,
                    QStringLiteral("Please select a season then press the OK button again."));
        return;
    }
    m_year = selected.first()->data(0, Qt::UserRole).toInt();
    QDialog::accept();
}

int YearListDialog::choose()
{
    // Cancel answers 0 even if an earlier accept set m_year.
    return exec() == QDialog::Accepted ? m_year : 0;
}
