/*
 * Lists the report definitions that the wizard's report list marks deletable, each with its kind's
 * icon and its id in a hidden column, with the first one preselected. OK or a double-click hands
 * the chosen name to ReportWizard::deleteReport, which also fills m_groupOut. The dialog closes
 * only when dialogparts::answered accepts that result; otherwise it stays open with the list as it
 * was.
 */
#include "TformReportDelete.h"

#include "CodePageText.h"
#include "DialogParts.h"
#include "records/Singleton.h"
#include "reports/Report.h"
#include "reports/ReportWizard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {


} // namespace

TformReportDelete::TformReportDelete(Singleton& registry, QWidget* parent) : QDialog(parent), m_registry(registry)
{
    setObjectName(QStringLiteral("TformReportDelete"));
    setWindowTitle(QStringLiteral("Delete Report"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_listReport = new QTreeWidget(this);
    m_listReport->setObjectName(QStringLiteral("listReport"));
    m_listReport->setColumnCount(2);
    // Column 1 holds the id as text but stays hidden, so only the name and icon show.
    m_listReport->setColumnHidden(1, true);
    m_listReport->setHeaderHidden(true);
    m_listReport->setRootIsDecorated(false);
    m_listReport->setUniformRowHeights(true);
    for (const ReportWizard::Entry& entry : ReportWizard::reportList(registry.cache(), Report::kDeletableField)) {
        auto* item = new QTreeWidgetItem(QStringList{fromCodePage(entry.name), QString::number(entry.id)});
        item->setIcon(0, dialogparts::reportKindIcon(entry.image));
        m_listReport->addTopLevelItem(item);
    }
    // With nothing deletable the list has no current item, and OK then passes an empty name to
    // deleteReport.
    if (m_listReport->topLevelItemCount() > 0)
        m_listReport->setCurrentItem(m_listReport->topLevelItem(0));
    connect(m_listReport, &QTreeWidget::itemDoubleClicked, this, &TformReportDelete::pressOk);
    auto* listLabel = new QLabel(QStringLiteral("&Report to delete:"), this);
    listLabel->setBuddy(m_listReport);
    auto* legend = new QLabel(QString::fromLatin1(ReportWizard::kDeleteLegend), this);
    legend->setObjectName(QStringLiteral("labelLegend"));

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &TformReportDelete::pressOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listLabel);
    layout->addWidget(m_listReport, 1);
    layout->addWidget(legend);
    layout->addLayout(buttons);
    resize(380, 420);
}

void TformReportDelete::pressOk()
{
    const QTreeWidgetItem* item = m_listReport->currentItem();
    // The name goes back through toCodePage, the reverse of the fromCodePage used when the row was
    // filled; the hidden id is not read.
    const std::string name = item ? toCodePage(item->text(0)) : std::string();
    // When answered returns false the dialog stays open, so another report can be chosen or Cancel
    // pressed.
    if (!dialogparts::answered(this, ReportWizard::deleteReport(m_registry, name, m_groupOut)))
        return;
    accept();
}
