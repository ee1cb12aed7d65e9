/*
 * Builds and runs the dialog that shows and stores one franchise's bonus points for one chosen
 * week. The constructor fills the week and franchise combos, picks the remembered franchise and
 * shows its points. From then on, m_franchise, m_week and m_shown describe what the box holds.
 * Every change of week or franchise, and every way of leaving, first calls storeBonus, which
 * writes only changed text through StatsEntry. When the rules refuse, the combo is put back
 * without re-entering its handler and the dialog stays open. Finished, Esc and the close button
 * all end in finish, which also remembers the franchise in Sticky.
 */
#include "dialogs/TformTeamBonus.h"

#include "AppMessage.h"
#include "CodePageText.h"
#include "dialogs/DialogParts.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "league/Team.h"
#include "league/TeamQuery.h"
#include "records/MyMemory.h"
#include "records/Singleton.h"
#include "records/Sticky.h"
#include "rules/StatsEntry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

TformTeamBonus::TformTeamBonus(Singleton& registry, QWidget* parent) : QDialog(parent), m_registry(registry)
{
    setObjectName(QStringLiteral("formTeamBonus"));
    setWindowTitle(QStringLiteral("Bonus Points for Franchises"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_comboTeam = new QComboBox(this);
    m_comboTeam->setObjectName(QStringLiteral("comboTeam"));
    m_comboTeam->setMaxVisibleItems(20);
    m_comboTeam->setMinimumWidth(220);
    auto* teamLabel = new QLabel(QStringLiteral("&Franchise:"), this);
    teamLabel->setBuddy(m_comboTeam);

    m_comboWeek = new QComboBox(this);
    m_comboWeek->setObjectName(QStringLiteral("comboWeek"));
    auto* weekLabel = new QLabel(QStringLiteral("&Week:"), this);
    weekLabel->setBuddy(m_comboWeek);

    m_editBonus = new QLineEdit(this);
    m_editBonus->setObjectName(QStringLiteral("editBonus"));
    m_editBonus->setMaximumWidth(60);
    // Length and mask are derived from the bonus range, so typing is filtered to fitting text;
    // setFranchiseBonus still judges the text when it is stored.
    const StatsEntry::Range range = StatsEntry::kFranchiseBonusRange;
    m_editBonus->setMaxLength(dialogparts::entryLength(range.low, range.high));
    m_editBonus->setValidator(new QRegularExpressionValidator(dialogparts::entryMask(range.low, range.high), this));
    auto* bonusLabel = new QLabel(QStringLiteral("&Bonus Points for the Selected Week:"), this);
    bonusLabel->setBuddy(m_editBonus);

    auto* text = new QLabel(QStringLiteral("If the scoring system provided is not adequate for all your leagues scoring\n"
                                           "then you can add points to a franchise to compensate for the descrepancy.\n\n"
                                           "Note that BONUS points are added to the total points for the week."),
                            this);
    text->setObjectName(QStringLiteral("labelExplain"));

    m_btnFinished = new QPushButton(QStringLiteral("F&inished"), this);
    m_btnFinished->setObjectName(QStringLiteral("btnFinished"));
    m_btnFinished->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(teamLabel, 0, 0);
    grid->addWidget(m_comboTeam, 0, 1);
    grid->addWidget(weekLabel, 1, 0);
    grid->addWidget(m_comboWeek, 1, 1, Qt::AlignLeft);
    grid->addWidget(bonusLabel, 2, 0);
    grid->addWidget(m_editBonus, 2, 1, Qt::AlignLeft);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnFinished);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addWidget(text);
    layout->addLayout(buttons);

    // Weeks 1 to the season's last, the selected week chosen.
    m_week = dialogparts::fillSeasonWeeks(m_comboWeek, registry);

    // Every franchise by name; the one remembered, else the first.
    const Tracked<TeamList> teams = registry.teamQuery().allFranchisesByName();
    // A null list and an empty list both count as no franchises; exec then refuses to show the
    // dialog, and the box is never filled.
    m_noFranchises = !teams || teams->empty();
    if (!m_noFranchises) {
        for (const Team* team : *teams)
            m_comboTeam->addItem(fromCodePage(team->name()));
        // findText gives -1 when the remembered name is not among the franchises, so the first
        // franchise is taken instead.
        const int remembered =
            m_comboTeam->findText(fromCodePage(registry.sticky().text(Sticky::kBonusFranchise)));
        m_comboTeam->setCurrentIndex(remembered >= 0 ? remembered : 0);
        // m_franchise must be set before showBonus, which reads it.
        m_franchise = toCodePage(m_comboTeam->currentText());
        showBonus();
    }

    // Connected only after both combos are filled and set, so the setCurrentIndex calls above
    // cannot reach storeBonus with an unset franchise.
    connect(m_comboWeek, &QComboBox::currentIndexChanged, this, &TformTeamBonus::weekChosen);
    connect(m_comboTeam, &QComboBox::currentIndexChanged, this, &TformTeamBonus::franchiseChosen);
    connect(m_btnFinished, &QPushButton::clicked, this, &TformTeamBonus::finish);
}

int TformTeamBonus::exec()
{
    // The message is shown over the parent, and Rejected is returned without the dialog ever
    // appearing.
    if (m_noFranchises) {
        showMessage(parentWidget(), QMessageBox::Critical, QStringLiteral("CRITICAL - No teams available."));
        return Rejected;
    }
    return QDialog::exec();
}

void TformTeamBonus::showBonus()
{
    // A failed read is reported and the box shows 0, so m_shown becomes "0" and nothing is written
    // unless the user types something else.
    int points = 0;
    const RuleResult shown = StatsEntry(m_registry).franchiseBonus(m_franchise, m_week, points);
    if (!shown.ok()) {
        dialogparts::showRuleMessage(this, shown);
        points = 0;
    }
    // m_shown keeps the exact text put in the box, so storeBonus can tell untouched points from
    // edited ones.
    m_shown = QString::number(points);
    m_editBonus->setText(m_shown);
}

bool TformTeamBonus::storeBonus()
{
    // Points that were not changed are not written again.
    if (m_editBonus->text() == m_shown)
        return true;
    const RuleResult stored =
        StatsEntry(m_registry).setFranchiseBonus(m_franchise, m_week, m_editBonus->text().toStdString());
    if (!stored.ok()) {
        dialogparts::showRuleMessage(this, stored);
        // Focus returns to the refused text so it can be corrected; callers then keep the
        // franchise and week unchanged.
        m_editBonus->setFocus();
        return false;
    }
    // The stored text becomes the new baseline, so finishing right after a week change writes
    // nothing twice.
    m_shown = m_editBonus->text();
    return true;
}

void TformTeamBonus::weekChosen(int index)
{
    // On a refusal the combo is put back on m_week; the blocker keeps that setCurrentIndex from
    // calling weekChosen again.
    if (!storeBonus()) {
        const QSignalBlocker blocker(m_comboWeek);
        m_comboWeek->setCurrentIndex(m_week);
        return;
    }
    m_week = index;
    showBonus();
    // Only a week actually switched to is saved as the preference; a refused change returned
    // above.
    m_registry.preferences().setNumber(Preferences::kSelectedWeek, index);
}

void TformTeamBonus::franchiseChosen(int index)
{
    if (!storeBonus()) {
        const QSignalBlocker blocker(m_comboTeam);
        // The blocker stops franchiseChosen from running again while the combo is set back to the
        // franchise the box still belongs to.
        m_comboTeam->setCurrentText(fromCodePage(m_franchise));
        return;
    }
    m_franchise = toCodePage(m_comboTeam->itemText(index));
    showBonus();
}

void TformTeamBonus::finish()
{
    // A refused store leaves the dialog open and the franchise unremembered.
    if (!storeBonus())
        return;
    // Remembered only after a successful store; the constructor looks this name up the next time.
    m_registry.sticky().setText(Sticky::kBonusFranchise, m_franchise);
    accept();
}

void TformTeamBonus::reject()
{
    // Esc is Finished: what was typed is kept, never thrown away.
    finish();
}

void TformTeamBonus::closeEvent(QCloseEvent* event)
{
    // The close is ignored so that finish decides: it accepts only when the points could be
    // stored.
    event->ignore();
    finish();
}
