/*
 * Builds a modal dialog that lists the players matching the find box, keeps each player's season
 * totals on his row, and shows the current row's totals beside the list. Every change to the find
 * text runs fillList, which asks RosterRules for the matching players, rebuilds the rows, keeps
 * the previous player current when his ID is still listed (otherwise the first row), and then
 * refreshes the totals. A change of current row refreshes the totals too. choose stores the
 * current row's ID, or 0, and accepts. Arrow and page keys typed in the find box are passed on to
 * the list.
 */
#include "dialogs/TformFindPlayer.h"

#include "CodePageText.h"
#include "dialogs/PlayerList.h"
#include "league/Player.h"
#include "rules/RosterRules.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using playerlist::kIdColumn;
// The totals are stored on column 0 of each row under this role, so showTotals reads them from the
// row and never asks the rules again.
constexpr int kTotalsRole = Qt::UserRole;

// The value labels of the eight totals, in the order of the rules' codes.
constexpr const char* kTotalNames[8] = {"valuePassYards", "valueRushYards", "valueRecvYards", "valuePassTD",
                                        "valueRushTD",    "valueRecvTD",    "valueKickFG",    "valueKickPAT"};

} // namespace

TformFindPlayer::TformFindPlayer(Singleton& registry, Mode mode, QWidget* parent)
    : QDialog(parent), m_registry(registry), m_mode(mode)
{
    setObjectName(QStringLiteral("formFindPlayer"));
    setWindowTitle(QStringLiteral("Locate an NFL Player"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    QLabel* findLabel = nullptr;
    m_editFind = playerlist::findBox(this, findLabel);

    m_listPlayers = new QTreeWidget(this);
    m_listPlayers->setObjectName(QStringLiteral("listPlayers"));
    playerlist::setUp(m_listPlayers, QStringLiteral("Player Name"), QStringLiteral("ID"));
    m_listPlayers->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listPlayers->setMinimumSize(360, 320);

    auto* playersBox = new QGroupBox(QStringLiteral(" All Players in the NFL "), this);
    auto* playersLayout = new QVBoxLayout(playersBox);
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(findLabel);
    findRow->addWidget(m_editFind, 1);
    playersLayout->addLayout(findRow);
    playersLayout->addWidget(m_listPlayers);

    auto* totalsBox = new QGroupBox(QStringLiteral(" Season Totals for Selected Player "), this);
    auto* totals = new QGridLayout(totalsBox);
    // Each of the eight rows pairs a caption from RosterRules::kSeasonTotalLabels with an empty
    // value label kept in m_totals at the same index, and showTotals fills the values by that
    // index.
    for (int i = 0; i < 8; ++i) {
        totals->addWidget(new QLabel(QString::fromLatin1(RosterRules::kSeasonTotalLabels[std::size_t(i)]), totalsBox),
                          i, 0);
        auto* value = new QLabel(totalsBox);
        value->setObjectName(QLatin1String(kTotalNames[i]));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(60);
        totals->addWidget(value, i, 1);
        m_totals[std::size_t(i)] = value;
    }
    totals->setRowStretch(8, 1);

    m_btnOk = new QPushButton(QStringLiteral("&OK"), this);
    m_btnOk->setObjectName(QStringLiteral("btnOK"));
    // Only ForResult makes OK visible and default; in ShowOnly the single visible button reads
    // Close and, like Cancel, calls reject.
    m_btnCancel = new QPushButton(mode == Mode::ForResult ? QStringLiteral("&Cancel") : QStringLiteral("&Close"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnOk->setVisible(mode == Mode::ForResult);
    m_btnOk->setDefault(mode == Mode::ForResult);
    m_btnOk->setAutoDefault(mode == Mode::ForResult);
    m_btnCancel->setAutoDefault(false);

    auto* body = new QHBoxLayout;
    body->addWidget(playersBox, 1);
    body->addWidget(totalsBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnOk);
    buttons->addWidget(m_btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);

    // The first fill runs before the signals are connected, which is why fillList ends by calling
    // showTotals itself.
    fillList();

    connect(m_editFind, &QLineEdit::textChanged, this, &TformFindPlayer::fillList);
    connect(m_listPlayers, &QTreeWidget::currentItemChanged, this, &TformFindPlayer::showTotals);
    // In ShowOnly a double-click only selects the row; only ForResult turns it into a choice.
    connect(m_listPlayers, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_mode == Mode::ForResult)
            choose();
    });
    connect(m_btnOk, &QPushButton::clicked, this, &TformFindPlayer::choose);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    m_editFind->installEventFilter(this);
    m_editFind->setFocus();
}

// The key event goes straight to the tree, which moves its current item as it would with focus.
// Returning true keeps the line edit from handling the key as well. Other keys and other events
// fall through to QDialog.
bool TformFindPlayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editFind && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QCoreApplication::sendEvent(m_listPlayers, event);
            return true;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TformFindPlayer::fillList()
{
    // The player shown stays selected when the narrower list still holds him.
    const QTreeWidgetItem* current = m_listPlayers->currentItem();
    // The ID text is read before clear, because clear deletes the item that current points to.
    const QString keep = current ? current->text(kIdColumn) : QString();
    m_listPlayers->clear();
    QList<QTreeWidgetItem*> rows;
    QTreeWidgetItem* select = nullptr;
    // The find text is converted with toCodePage before the rules match it.
    for (const RosterRules::FoundPlayer& found : RosterRules(m_registry).findPlayers(toCodePage(m_editFind->text()))) {
        QTreeWidgetItem* row = playerlist::row(found.player, found.player->id());
        // The rules give each player's totals with the list; the row keeps them.
        QVariantList totals;
        for (const int total : found.totals)
            totals.append(total);
        row->setData(0, kTotalsRole, totals);
        if (row->text(kIdColumn) == keep)
            select = row;
        rows.append(row);
    }
    m_listPlayers->addTopLevelItems(rows);
    // If "Sm" narrows the list to three rows and the previous player's ID is among them, he stays
    // current; otherwise the first row does. An empty result leaves no current item.
    if (!select && !rows.isEmpty())
        select = rows.first();
    m_listPlayers->setCurrentItem(select);
    // setCurrentItem(nullptr) on a list that already has no current item emits no change, so
    // without this call the labels could keep stale totals.
    showTotals();
}

void TformFindPlayer::showTotals()
{
    // The labels are cleared first, so no row, or a row holding fewer than eight totals, leaves
    // blanks rather than the last player's figures.
    for (QLabel* value : m_totals)
        value->clear();
    const QTreeWidgetItem* row = m_listPlayers->currentItem();
    if (!row)
        return;
    const QVariantList totals = row->data(0, kTotalsRole).toList();
    for (qsizetype i = 0; i < totals.size() && i < qsizetype(m_totals.size()); ++i)
        m_totals[std::size_t(i)]->setText(QString::number(totals[i].toInt()));
}

void TformFindPlayer::choose()
{
    const QTreeWidgetItem* row = m_listPlayers->currentItem();
    // 0 is returned when no row is current, and foundId treats 0 as no choice.
    m_foundId = row ? row->text(kIdColumn).toInt() : 0;
    accept();
}
