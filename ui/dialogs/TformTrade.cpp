/*
 * Shows two franchises' rosters for one week side by side and, beneath them, how both would look
 * once the checked players change hands. Each side has a franchise box and a checkable roster.
 * Changing a franchise or the week refills the rosters through fillRoster, keeping checks on
 * players still listed. Every change, including a single check mark, ends in showResult, which
 * rebuilds both after-lists, their position counts and the summary from the roster rows alone.
 * Nothing is written until accept passes the checked ids and the week to RosterRules::trade.
 */
#include "dialogs/TformTrade.h"

#include "CodePageText.h"
#include "dialogs/DialogParts.h"
#include "dialogs/PlayerList.h"
#include "league/Player.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "league/Team.h"
#include "league/TeamQuery.h"
#include "records/MyMemory.h"
#include "records/Singleton.h"
#include "rules/RosterRules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using playerlist::kIdColumn;
// Each roster row keeps its position group under this role, so showResult can count groups from
// the rows without asking the rules again; -1 marks a row that has no player.
constexpr int kGroupRole = Qt::UserRole;
// Index 0 is side A and index 1 is side B; the letters go into object names and label text.
const char* const kSideNames[2] = {"A", "B"};

// Both the checkable rosters and the after-lists are built here; the after-lists turn selection
// off afterwards.
QTreeWidget* rosterList(const QString& name, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    playerlist::setUp(list, QStringLiteral(" Player Name"));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumSize(320, 200);
    return list;
}

// The week the main window reports on, else the week it has selected.
int startingWeek(Singleton& registry)
{
    const Preferences& prefs = registry.preferences();
    const int weeks = registry.pro().weeks();
    // Each preference is taken only when it lies in 0..weeks-1. For example, with 16 weeks a
    // report week of 16 is skipped and a selected week of 3 is used.
    for (const int code : {int(Preferences::kReportWeek), int(Preferences::kSelectedWeek)}) {
        const int week = prefs.value(code);
        if (week >= 0 && week < weeks)
            return week;
    }
    // Week 0 when neither preference is in range, including a season with no weeks.
    return 0;
}

} // namespace

TformTrade::TformTrade(Singleton& registry, QWidget* parent)
    : QDialog(parent), m_registry(registry), m_rules(std::make_unique<RosterRules>(registry))
{
    setObjectName(QStringLiteral("formTrade"));
    setWindowTitle(QStringLiteral("Trade Players"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_spinWeek = new QSpinBox(this);
    m_spinWeek->setObjectName(QStringLiteral("spinWeek"));
    // The box counts weeks from 1 and the rules from 0, and week() subtracts the 1 again; max(1,
    // …) keeps the range valid when the season has no weeks.
    m_spinWeek->setRange(1, std::max(1, registry.pro().weeks()));
    m_spinWeek->setValue(startingWeek(registry) + 1);
    auto* weekLabel = new QLabel(QStringLiteral("From &week:"), this);
    weekLabel->setBuddy(m_spinWeek);

    const Tracked<TeamList> teams = registry.teamQuery().allFranchisesByName();
    QStringList names;
    // With no list the franchise boxes stay empty.
    if (teams)
        for (const Team* team : *teams)
            names.append(fromCodePage(team->name()));

    auto* sides = new QGridLayout;
    auto* afterBox = new QGroupBox(QStringLiteral(" After the Trade "), this);
    afterBox->setObjectName(QStringLiteral("groupAfter"));
    auto* after = new QGridLayout(afterBox);
    for (int i = 0; i < 2; ++i) {
        Side& side = m_sides[std::size_t(i)];
        const QString letter = QLatin1String(kSideNames[i]);
        side.combo = new QComboBox(this);
        side.combo->setObjectName(QStringLiteral("comboFranchise") + letter);
        side.combo->addItems(names);
        // Side A starts on the first franchise and side B on the second. With a single franchise
        // both start on index 0. With none, min gives -1, which leaves the box with no selection.
        side.combo->setCurrentIndex(std::min<int>(i, int(names.size()) - 1));
        auto* label = new QLabel(QStringLiteral("Franchise &%1 gives:").arg(letter), this);
        label->setBuddy(side.combo);
        side.roster = rosterList(QStringLiteral("listRoster") + letter, this);
        // Side i takes grid columns 2i and 2i+1, its label and box on row 0, and its roster
        // spanning both columns beneath.
        sides->addWidget(label, 0, 2 * i);
        sides->addWidget(side.combo, 0, 2 * i + 1);
        sides->addWidget(side.roster, 1, 2 * i, 1, 2);
        sides->setColumnStretch(2 * i + 1, 1);

        side.afterTitle = new QLabel(afterBox);
        side.afterTitle->setObjectName(QStringLiteral("labelAfter") + letter);
        side.after = rosterList(QStringLiteral("listAfter") + letter, afterBox);
        // The after-lists are views only: no selection and no focus.
        side.after->setSelectionMode(QAbstractItemView::NoSelection);
        side.after->setFocusPolicy(Qt::NoFocus);
        side.counts = new QLabel(afterBox);
        side.counts->setObjectName(QStringLiteral("labelCounts") + letter);
        after->addWidget(side.afterTitle, 0, i);
        after->addWidget(side.after, 1, i);
        after->addWidget(side.counts, 2, i);
    }
    m_labelSummary = new QLabel(afterBox);
    m_labelSummary->setObjectName(QStringLiteral("labelSummary"));
    m_labelSummary->setWordWrap(true);
    m_labelSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    after->addWidget(m_labelSummary, 3, 0, 1, 2);

    m_btnOK = new QPushButton(QStringLiteral("&OK"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setDefault(true);
    m_btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnCancel->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(weekLabel);
    top->addWidget(m_spinWeek);
    top->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnOK);
    buttons->addWidget(m_btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(sides, 1);
    layout->addWidget(afterBox, 1);
    layout->addLayout(buttons);

    // These calls run before any signal is connected, so building the window triggers no extra
    // refills.
    fillRoster(0);
    fillRoster(1);
    showResult();

    for (int i = 0; i < 2; ++i) {
        // A franchise change refills only that side; the other side's checks are left as they are.
        connect(m_sides[std::size_t(i)].combo, &QComboBox::currentIndexChanged, this, [this, i] {
            fillRoster(i);
            showResult();
        });
        // itemChanged fires when a check is toggled. While fillRoster rebuilds a list, m_filling
        // keeps showResult from running on half-built rows.
        connect(m_sides[std::size_t(i)].roster, &QTreeWidget::itemChanged, this, [this] {
            if (!m_filling)
                showResult();
        });
    }
    // A new week refills both sides, keeping each check whose player is still on that roster.
    connect(m_spinWeek, &QSpinBox::valueChanged, this, [this] {
        fillRoster(0);
        fillRoster(1);
        showResult();
    });
    connect(m_btnOK, &QPushButton::clicked, this, &TformTrade::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(860, 860);
}

TformTrade::~TformTrade() = default;

std::string TformTrade::franchise(int side) const
{
    // Converted back to the code page that the rules and team names use.
    return toCodePage(m_sides[std::size_t(side)].combo->currentText());
}

int TformTrade::week() const
{
    // The rules' zero-based week.
    return m_spinWeek->value() - 1;
}

std::vector<int> TformTrade::checkedIds(int side) const
{
    std::vector<int> ids;
    const QTreeWidget* list = m_sides[std::size_t(side)].roster;
    // The ids come in list order, read from the check state of column 0.
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        if (list->topLevelItem(row)->checkState(0) == Qt::Checked)
            ids.push_back(playerlist::idOf(list->topLevelItem(row)));
    return ids;
}

void TformTrade::fillRoster(int side)
{
    QTreeWidget* list = m_sides[std::size_t(side)].roster;
    // A player checked before stays checked while he is still listed.
    const std::vector<int> keep = checkedIds(side);
    m_filling = true;
    list->clear();
    std::vector<RosterRules::Entry> entries;
    // When answered reports a refusal, the list is left empty rather than partly filled.
    if (!dialogparts::answered(this, m_rules->roster(franchise(side), week(), entries)))
        entries.clear();
    for (const RosterRules::Entry& entry : entries) {
        QTreeWidgetItem* row = playerlist::row(entry.player, entry.playerId);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        const bool checked = std::find(keep.begin(), keep.end(), entry.playerId) != keep.end();
        row->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
        // A -1 group means an entry without a player. showResult counts such a row in the total
        // but in no position group.
        row->setData(0, kGroupRole, entry.player ? RosterRules::positionGroup(entry.player->position()) : -1);
        list->addTopLevelItem(row);
    }
    // The list has a current row whenever it has any rows.
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
    m_filling = false;
}

void TformTrade::showResult()
{
    const std::array<std::vector<int>, 2> gives = {checkedIds(0), checkedIds(1)};
    // When both sides name the same franchise, nothing crosses over. Each after-list shows only
    // its own unchecked players, and the summary asks for two different franchises.
    const bool same = franchise(0) == franchise(1);
    for (int i = 0; i < 2; ++i) {
        Side& side = m_sides[std::size_t(i)];
        const QTreeWidget* other = m_sides[std::size_t(1 - i)].roster;
        side.after->clear();
        side.afterTitle->setText(QStringLiteral("<b>%1</b>").arg(side.combo->currentText().toHtmlEscaped()));
        std::array<int, RosterRules::kGroups> counts{};
        // Each row is copied without its check box and cannot be selected. An incoming row gets
        // bold green text in every column before kIdColumn and a "+ " prefix. Its group is counted
        // only when it falls in 0..kGroups-1.
        const auto add = [&](const QTreeWidgetItem* row, bool incoming) {
            QTreeWidgetItem* copy = row->clone();
            copy->setFlags(Qt::ItemIsEnabled);
            copy->setData(0, Qt::CheckStateRole, QVariant());
            if (incoming) {
                QFont bold = copy->font(0);
                bold.setBold(true);
                for (int column = 0; column < kIdColumn; ++column) {
                    copy->setFont(column, bold);
                    copy->setForeground(column, QColor(0x1e, 0x6b, 0x2f));
                }
                copy->setText(0, QStringLiteral("+ ") + copy->text(0));
            }
            side.after->addTopLevelItem(copy);
            const int group = row->data(0, kGroupRole).toInt();
            if (group >= 0 && group < RosterRules::kGroups)
                ++counts[std::size_t(group)];
        };
        // As the rules store it: the players kept, then the ones taken.
        const QTreeWidget* own = side.roster;
        for (int row = 0; row < own->topLevelItemCount(); ++row)
            if (own->topLevelItem(row)->checkState(0) != Qt::Checked)
                add(own->topLevelItem(row), false);
        // Example: A lists 5 players and 2 are checked, while B gives 1. A's after-list then holds
        // 3 kept rows and 1 incoming row, and reads "4 players: …".
        if (!same)
            for (int row = 0; row < other->topLevelItemCount(); ++row)
                if (other->topLevelItem(row)->checkState(0) == Qt::Checked)
                    add(other->topLevelItem(row), true);
        QStringList parts;
        for (int group = 0; group < RosterRules::kGroups; ++group)
            parts.append(QStringLiteral("%1 %2")
                             .arg(fromCodePage(m_registry.pro().positionName(true, group)))
                             .arg(counts[std::size_t(group)]));
        // The total is the after-list's row count, so it also includes rows that have no group.
        side.counts->setText(QStringLiteral("%1 players: %2")
                                 .arg(side.after->topLevelItemCount())
                                 .arg(parts.join(QStringLiteral(", "))));
    }

    // Lists the checked names on side i's roster in list order, or "nobody yet" when none are
    // checked.
    const auto names = [this](int i) {
        QStringList out;
        const QTreeWidget* list = m_sides[std::size_t(i)].roster;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            if (list->topLevelItem(row)->checkState(0) == Qt::Checked)
                out.append(list->topLevelItem(row)->text(0));
        return out.isEmpty() ? QStringLiteral("nobody yet") : out.join(QStringLiteral(", "));
    };
    if (same) {
        m_labelSummary->setText(QStringLiteral("Choose two different franchises."));
        return;
    }
    // The week named here is the spin box value, so it counts from 1.
    m_labelSummary->setText(
        QStringLiteral("%1 gives %2.\n%3 gives %4.\nThe rosters change from week %5 on.")
            .arg(m_sides[0].combo->currentText(), names(0), m_sides[1].combo->currentText(), names(1))
            .arg(m_spinWeek->value()));
}

void TformTrade::accept()
{
    const RuleResult result =
        m_rules->trade(franchise(0), checkedIds(0), franchise(1), checkedIds(1), week());
    // On refusal the window stays open with its checks and week untouched.
    if (!dialogparts::answered(this, result))
        return;
    // outcome() hands the rules' message to the caller after the dialog closes.
    m_outcome = fromCodePage(result.message);
    QDialog::accept();
}
