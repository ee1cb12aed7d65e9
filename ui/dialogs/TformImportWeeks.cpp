/*
 * Builds a checklist from a StatsWeeksOffer, with one checkable item per week. Each item stores
 * its week number under Qt::UserRole, and a week not yet imported starts checked. taken walks the
 * items and collects the numbers of the checked ones. followChecks enables Import only while that
 * collection is non-empty. It runs on every item change, after Check All and Check None, and once
 * at the end of construction. The button box turns Import and Cancel into accept and reject.
 */
#include "dialogs/TformImportWeeks.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TformImportWeeks::TformImportWeeks(const StatsWeeksOffer& offer, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("formImportWeeks"));
    setWindowTitle(QStringLiteral("Import NFL Statistics"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* label = new QLabel(QStringLiteral("&Weeks to import from the chosen files:"), this);
    label->setObjectName(QStringLiteral("labelWeeks"));
    m_listWeeks = new QListWidget(this);
    m_listWeeks->setObjectName(QStringLiteral("listWeeks"));
    label->setBuddy(m_listWeeks);
    for (const StatsWeeksOffer::Week& week : offer.weeks) {
        auto* item = new QListWidgetItem(QString::fromStdString(week.label), m_listWeeks);
        // taken reads this stored number and never the label, so the wording of a label does not
        // matter to the import.
        item->setData(Qt::UserRole, week.week);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(week.imported ? Qt::Unchecked : Qt::Checked);
    }
    // The first week to come in is where the user looks first.
    const auto firstNew = std::find_if(offer.weeks.begin(), offer.weeks.end(),
                                       [](const StatsWeeksOffer::Week& week) { return !week.imported; });
    // If weeks 1 to 3 are imported and week 4 is not, row 3 becomes current. When every week is
    // imported, the first row does.
    m_listWeeks->setCurrentRow(firstNew == offer.weeks.end() ? 0 : int(firstNew - offer.weeks.begin()));
    connect(m_listWeeks, &QListWidget::itemChanged, this, &TformImportWeeks::followChecks);

    auto* hint = new QLabel(QStringLiteral("A week imported already is taken again only when checked: the "
                                           "file's figures then replace it."),
                            this);
    hint->setObjectName(QStringLiteral("labelHint"));
    hint->setWordWrap(true);

    auto* all = new QPushButton(QStringLiteral("Check &All"), this);
    all->setObjectName(QStringLiteral("btnCheckAll"));
    auto* none = new QPushButton(QStringLiteral("Check &None"), this);
    none->setObjectName(QStringLiteral("btnCheckNone"));
    connect(all, &QPushButton::clicked, this, [this] { checkAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { checkAll(false); });
    auto* checks = new QHBoxLayout;
    checks->addWidget(all);
    checks->addWidget(none);
    checks->addStretch(1);

    m_btnImport = new QPushButton(QStringLiteral("&Import"), this);
    m_btnImport->setObjectName(QStringLiteral("btnImport"));
    m_btnImport->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QDialogButtonBox(this);
    // Import is the default button, so Enter presses it, but only while it is enabled.
    buttons->addButton(m_btnImport, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_listWeeks, 1);
    layout->addLayout(checks);
    layout->addWidget(hint);
    layout->addWidget(buttons);
    followChecks();
    resize(340, 420);
}

StatsWeeks TformImportWeeks::taken() const
{
    StatsWeeks weeks;
    for (int row = 0; row < m_listWeeks->count(); ++row) {
        const QListWidgetItem* item = m_listWeeks->item(row);
        if (item->checkState() == Qt::Checked)
            weeks.insert(item->data(Qt::UserRole).toInt());
    }
    return weeks;
}

void TformImportWeeks::checkAll(bool checked)
{
    {
        // The blocker stops itemChanged from firing once per row, and the braces release it before
        // the single followChecks call.
        const QSignalBlocker blocker(m_listWeeks);
        for (int row = 0; row < m_listWeeks->count(); ++row)
            m_listWeeks->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    followChecks();
}

void TformImportWeeks::followChecks()
{
    m_btnImport->setEnabled(!taken().empty());
}
