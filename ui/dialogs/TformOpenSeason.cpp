#include "dialogs/TformOpenSeason.h"

#include "AppMessage.h"
#include "league/SeasonOpening.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TformOpenSeason::TformOpenSeason(Pro& pro, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("formOpenSeason"));
    setWindowTitle(QStringLiteral("Open Season"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("listSeasons"));
    m_list->setRootIsDecorated(false);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHeaderLabels(
        {QStringLiteral("Season"), QStringLiteral("# NFL Teams"), QStringLiteral("# Weeks")});
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (const SeasonChoice& season : availableSeasons(pro)) {
        auto* row =
            new QTreeWidgetItem(m_list, {QString::number(season.year), QString::number(season.nflTeams),
                                         QString::number(season.weeks)});
        row->setData(0, Qt::UserRole, season.year);
    }
    if (QTreeWidgetItem* first = m_list->topLevelItem(0))
        m_list->setCurrentItem(first);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &TformOpenSeason::accept);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TformOpenSeason::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(320, 240);
}

void TformOpenSeason::accept()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty()) {
        showMessage(this, QMessageBox::Information,
                    QStringLiteral("Please select a season then press the OK button again."));
        return;
    }
    m_year = selected.first()->data(0, Qt::UserRole).toInt();
    QDialog::accept();
}

int TformOpenSeason::choose(Pro& pro, QWidget* parent)
{
    TformOpenSeason dialog(pro, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.chosenYear() : 0;
}
