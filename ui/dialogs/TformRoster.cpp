/*
 * Each roster gesture here calls one RosterRules operation and then rebuilds the lists from the
 * rules' answer, so the widgets never hold roster state of their own. The constructor restores the
 * last target, sources and mode from Sticky, fills the controls and only then connects signals, so
 * the setup's own index changes trigger no refresh. fillSources rebuilds the source combo under
 * m_filling, refreshDrafted and refreshAvailable rebuild the two lists, and refresh runs both.
 * rememberChoices writes the choices back to Sticky on reject. The shared HdlDragDrop is reset on
 * construction and destruction, so its callbacks, which capture this, end with the dialog.
 */
#include "dialogs/TformRoster.h"

#include "AppMessage.h"
#include "CodePageText.h"
#include "HdlDragDrop.h"
#include "dialogs/DialogParts.h"
#include "dialogs/PlayerList.h"
#include "dialogs/TformFindPlayer.h"
#include "league/Player.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "league/Team.h"
#include "league/TeamQuery.h"
#include "records/MyMemory.h"
#include "records/Singleton.h"
#include "records/Sticky.h"
#include "rules/RosterRules.h"

#include <algorithm>
#include <vector>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using playerlist::kIdColumn;
// Column i of the counts grid shows group i as RosterRules counts it, so this order has to match
// the rules' group indexes. The array size kGroups makes a longer list fail to compile.
constexpr const char* kGroupNames[RosterRules::kGroups] = {"QB", "RB", "WR", "TE", "PK", "DEF", "SPE"};

// A green disc for an active player, a hollow grey one for a benched one.
QIcon stateIcon(bool active)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(active ? QColor(0x1e, 0x7b, 0x34) : QColor(0x80, 0x80, 0x80), 1.5));
    painter.setBrush(active ? QColor(0x34, 0xa8, 0x53) : Qt::transparent);
    painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    return QIcon(pixmap);
}

// Both lists share this setup. Extended selection lets Draft and Drop take several rows at once,
// and idsOf turns them into one id vector.
DragList* playerList(const char* name, QWidget* parent)
{
    auto* list = new DragList(parent);
    list->setObjectName(QLatin1String(name));
    playerlist::setUp(list, QStringLiteral(" Player Name"));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setMinimumSize(300, 300);
    return list;
}

// Ids come out in the order of the rows given, one for each row. Its callers return early on an
// empty list, so the rules never get an empty id vector.
std::vector<int> idsOf(const QList<QTreeWidgetItem*>& rows)
{
    std::vector<int> ids;
    for (const QTreeWidgetItem* row : rows)
        ids.push_back(playerlist::idOf(row));
    return ids;
}

} // namespace

TformRoster::TformRoster(Singleton& registry, HdlDragDrop& dragDrop, QWidget* parent)
    : QDialog(parent), m_registry(registry), m_dragDrop(dragDrop), m_rules(std::make_unique<RosterRules>(registry))
{
    setObjectName(QStringLiteral("formRoster"));
    setWindowTitle(QStringLiteral("Roster Manipulation"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_comboWeek = new QComboBox(this);
    m_comboWeek->setObjectName(QStringLiteral("comboWeek"));
    auto* weekLabel = new QLabel(QStringLiteral("&Week:"), this);
    weekLabel->setBuddy(m_comboWeek);

    m_comboDraftedTeam = new QComboBox(this);
    m_comboDraftedTeam->setObjectName(QStringLiteral("comboDraftedTeam"));
    m_comboDraftedTeam->setMinimumWidth(220);
    auto* toLabel = new QLabel(QStringLiteral("&To Team:"), this);
    toLabel->setBuddy(m_comboDraftedTeam);
    m_listDrafted = playerList("listDrafted", this);

    // The grid has three rows (active, bench, total) and one column per position group, and it is
    // read-only.
    m_gridPositionsDrafted = new QTableWidget(3, RosterRules::kGroups, this);
    m_gridPositionsDrafted->setObjectName(QStringLiteral("gridPositionsDrafted"));
    m_gridPositionsDrafted->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gridPositionsDrafted->setSelectionMode(QAbstractItemView::NoSelection);
    m_gridPositionsDrafted->setFocusPolicy(Qt::NoFocus);
    m_gridPositionsDrafted->setVerticalHeaderLabels({QStringLiteral("Active"), QStringLiteral("Bench"),
                                                     QStringLiteral("Total")});
    QStringList groups;
    for (const char* name : kGroupNames)
        groups.append(QLatin1String(name));
    m_gridPositionsDrafted->setHorizontalHeaderLabels(groups);
    m_gridPositionsDrafted->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_gridPositionsDrafted->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_gridPositionsDrafted->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_gridPositionsDrafted->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The fixed height is the header, plus three rows, plus 4 pixels of slack for the frame, with
    // the scroll bars off, so all three rows always show. For example, a 25-pixel header and
    // 30-pixel rows give 25 + 90 + 4 = 119.
    m_gridPositionsDrafted->setFixedHeight(m_gridPositionsDrafted->horizontalHeader()->sizeHint().height() +
                                           3 * m_gridPositionsDrafted->verticalHeader()->defaultSectionSize() + 4);

    m_comboAvailableTeam = new QComboBox(this);
    m_comboAvailableTeam->setObjectName(QStringLiteral("comboAvailableTeam"));
    m_comboAvailableTeam->setMinimumWidth(220);
    auto* fromLabel = new QLabel(QStringLiteral("&From Team:"), this);
    fromLabel->setBuddy(m_comboAvailableTeam);
    m_listAvailable = playerList("listAvailable", this);
    m_checkUseFantasy = new QCheckBox(QStringLiteral("Check this to &draft from Fantasy Teams"), this);
    m_checkUseFantasy->setObjectName(QStringLiteral("checkUseFantasy"));
    m_labelNoTeams1 = new QLabel(QStringLiteral("No fantasy teams"), this);
    m_labelNoTeams1->setObjectName(QStringLiteral("labelNoTeams1"));
    m_labelNoTeams2 = new QLabel(QStringLiteral("are available"), this);
    m_labelNoTeams2->setObjectName(QStringLiteral("labelNoTeams2"));
    for (QLabel* label : {m_labelNoTeams1, m_labelNoTeams2})
        label->setAlignment(Qt::AlignCenter);
    m_labelLimits = new QLabel(this);
    m_labelLimits->setObjectName(QStringLiteral("labelLimits"));
    m_labelLimits->setWordWrap(true);

    m_btnDraftPlayer = new QPushButton(QStringLiteral("<< Dr&aft"), this);
    m_btnDraftPlayer->setObjectName(QStringLiteral("btnDraftPlayer"));
    m_btnDropPlayer = new QPushButton(QStringLiteral("D&rop >>"), this);
    m_btnDropPlayer->setObjectName(QStringLiteral("btnDropPlayer"));
    m_btnFindPlayer = new QPushButton(QStringLiteral("Find &Player"), this);
    m_btnFindPlayer->setObjectName(QStringLiteral("btnFindPlayer"));
    m_btnOptions = new QPushButton(QStringLiteral("&Options"), this);
    m_btnOptions->setObjectName(QStringLiteral("btnOptions"));
    // The button stays hidden until setOptionsAction supplies an action.
    m_btnOptions->setVisible(false);
    m_btnClose = new QPushButton(QStringLiteral("&Close"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    // With auto-default off, a focused button does not become the default, so Enter in a list
    // presses none of them.
    for (QPushButton* button : {m_btnDraftPlayer, m_btnDropPlayer, m_btnFindPlayer, m_btnOptions, m_btnClose})
        button->setAutoDefault(false);

    // Left: the target franchise; middle: the buttons; right: the source.
    auto* left = new QGridLayout;
    left->addWidget(weekLabel, 0, 0);
    left->addWidget(m_comboWeek, 0, 1, Qt::AlignLeft);
    left->addWidget(toLabel, 1, 0);
    left->addWidget(m_comboDraftedTeam, 1, 1);
    left->addWidget(m_listDrafted, 2, 0, 1, 2);
    left->addWidget(m_gridPositionsDrafted, 3, 0, 1, 2);

    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(m_btnDraftPlayer);
    middle->addWidget(m_btnDropPlayer);
    middle->addSpacing(16);
    middle->addWidget(m_btnFindPlayer);
    middle->addWidget(m_btnOptions);
    middle->addStretch(2);
    middle->addWidget(m_btnClose);

    auto* right = new QGridLayout;
    right->addWidget(fromLabel, 0, 0);
    right->addWidget(m_comboAvailableTeam, 0, 1);
    right->addWidget(m_labelNoTeams1, 1, 0, 1, 2);
    right->addWidget(m_labelNoTeams2, 2, 0, 1, 2);
    right->addWidget(m_listAvailable, 3, 0, 1, 2);
    right->addWidget(m_labelLimits, 4, 0, 1, 2);
    right->addWidget(m_checkUseFantasy, 5, 0, 1, 2);
    right->setRowStretch(3, 1);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(middle);
    layout->addLayout(right, 1);

    // The week chosen last; every franchise, the one remembered selected.
    dialogparts::fillSeasonWeeks(m_comboWeek, registry);

    const Tracked<TeamList> teams = registry.teamQuery().allFranchisesByName();
    // exec checks this flag. The flag is set both when the query gives no list and when the list
    // is empty.
    m_noFranchises = !teams || teams->empty();
    if (teams)
        for (const Team* team : *teams)
            m_comboDraftedTeam->addItem(fromCodePage(team->name()));
    const Sticky& sticky = registry.sticky();
    // A remembered name that no franchise carries gives -1, and the first franchise is selected
    // instead.
    const int remembered = m_comboDraftedTeam->findText(fromCodePage(sticky.text(Sticky::kRosterFranchise)));
    m_comboDraftedTeam->setCurrentIndex(remembered >= 0 ? remembered : 0);
    m_lastNflTeam = sticky.text(Sticky::kRosterSourceNflTeam);
    m_lastFranchise = sticky.text(Sticky::kRosterSourceFranchise);
    // Sticky stores "drafts from NFL", so the box is checked when that value is 0. showMultiDraft,
    // called next, may uncheck it again when multi-draft is off.
    m_checkUseFantasy->setChecked(sticky.value(Sticky::kRosterDraftsFromNfl) == 0);
    showMultiDraft();
    fillSources();
    refresh();

    // The week index goes into the preferences as the selected week before both lists are rebuilt
    // for it.
    connect(m_comboWeek, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_registry.preferences().setNumber(Preferences::kSelectedWeek, index);
        refresh();
    });
    connect(m_comboDraftedTeam, &QComboBox::currentIndexChanged, this, [this] {
        fillSources();
        refresh();
    });
    connect(m_comboAvailableTeam, &QComboBox::currentIndexChanged, this, [this] {
        // fillSources clears and refills this combo, which fires this signal. Without the guard,
        // the remembered source would be overwritten by whatever item was current mid-fill, and
        // the list would be reloaded once per item.
        if (m_filling)
            return;
        (fromFranchises() ? m_lastFranchise : m_lastNflTeam) = toCodePage(m_comboAvailableTeam->currentText());
        refreshAvailable();
    });
    connect(m_checkUseFantasy, &QCheckBox::toggled, this, [this] {
        fillSources();
        refreshAvailable();
    });
    connect(m_btnDraftPlayer, &QPushButton::clicked, this, [this] { draft(m_listAvailable->selectedItems()); });
    connect(m_btnDropPlayer, &QPushButton::clicked, this, [this] { drop(m_listDrafted->selectedItems()); });
    connect(m_listAvailable, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* row) { draft({row}); });
    // A double-click on the drafted list activates or benches the player; it does not drop them.
    connect(m_listDrafted, &QTreeWidget::itemDoubleClicked, this, &TformRoster::toggle);
    connect(m_btnFindPlayer, &QPushButton::clicked, this, &TformRoster::findPlayer);
    connect(m_btnOptions, &QPushButton::clicked, this, &TformRoster::openOptions);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
    m_listDrafted->installEventFilter(this);

    // Rows dragged from the available list are drafted, and back, dropped.
    m_dragDrop.reset();
    // Each callback ignores the target and the drop point, and acts on the source list's whole
    // selection.
    m_dragDrop.add(m_listAvailable, m_listDrafted,
                   [this](DragList* source, QAbstractItemView*, const QPoint&) { draft(source->selectedItems()); });
    m_dragDrop.add(m_listDrafted, m_listAvailable,
                   [this](DragList* source, QAbstractItemView*, const QPoint&) { drop(source->selectedItems()); });
}

TformRoster::~TformRoster()
{
    // This removes the callbacks that capture this before the lists they name are destroyed.
    m_dragDrop.reset();
}

int TformRoster::exec()
{
    if (m_noFranchises) {
        showMessage(parentWidget(), QMessageBox::Critical, QStringLiteral("CRITICAL - No teams available."));
        return Rejected;
    }
    return QDialog::exec();
}

// The button is shown exactly when the function is non-empty, so passing an empty one hides it
// again.
void TformRoster::setOptionsAction(OptionsAction action)
{
    m_options = std::move(action);
    m_btnOptions->setVisible(bool(m_options));
}

// The combo text in the code page is the franchise key passed to every rules call.
std::string TformRoster::target() const
{
    return toCodePage(m_comboDraftedTeam->currentText());
}

// The zero-based combo index is what both the rules and the preferences receive.
int TformRoster::week() const
{
    return m_comboWeek->currentIndex();
}

// The box counts only when it is both shown and checked, so a league without multi-draft always
// draws from NFL teams.
bool TformRoster::fromFranchises() const
{
    return m_checkUseFantasy->isVisible() && m_checkUseFantasy->isChecked();
}

void TformRoster::showMultiDraft()
{
    // The box is unchecked under a blocker, so its toggled slot does not refill and reload. Every
    // caller refills the sources itself afterwards.
    const bool multiDraft = m_registry.preferences().value(Preferences::kMultiDraft) != 0;
    m_checkUseFantasy->setVisible(multiDraft);
    if (!multiDraft) {
        const QSignalBlocker blocker(m_checkUseFantasy);
        m_checkUseFantasy->setChecked(false);
    }
}

// In franchise mode, every franchise except the target is listed, since a franchise cannot draft
// from itself. In NFL mode, each item carries the pro team index as data, which refreshAvailable
// and findData read.
void TformRoster::fillSources()
{
    m_filling = true;
    m_comboAvailableTeam->clear();
    std::string wanted;
    if (fromFranchises()) {
        for (int i = 0; i < m_comboDraftedTeam->count(); ++i)
            if (i != m_comboDraftedTeam->currentIndex())
                m_comboAvailableTeam->addItem(m_comboDraftedTeam->itemText(i));
        wanted = m_lastFranchise;
    } else {
        Pro& pro = m_registry.pro();
        for (const int team : pro.teamsByName())
            m_comboAvailableTeam->addItem(fromCodePage(pro.teamName(false, team)), team);
        wanted = m_lastNflTeam;
    }
    // A remembered NFL team may be written as any name the table knows
    // (an abbreviation of either era too); a franchise only by its name.
    const int index = fromFranchises() ? m_comboAvailableTeam->findText(fromCodePage(wanted))
                                       : m_comboAvailableTeam->findData(m_registry.pro().teamIndex(wanted));
    m_comboAvailableTeam->setCurrentIndex(index >= 0 ? index : 0);
    m_filling = false;

    // No other franchise to draft from: say so in place of the list.
    const bool none = m_comboAvailableTeam->count() == 0;
    m_comboAvailableTeam->setVisible(!none);
    m_listAvailable->setVisible(!none);
    m_labelNoTeams1->setVisible(none);
    m_labelNoTeams2->setVisible(none);
}

void TformRoster::refreshDrafted()
{
    // The selection is kept as id text, because the rows are deleted and rebuilt below.
    const QStringList keep = [this] {
        QStringList ids;
        for (const QTreeWidgetItem* row : m_listDrafted->selectedItems())
            ids.append(row->text(kIdColumn));
        return ids;
    }();
    m_listDrafted->clear();
    std::vector<RosterRules::Entry> entries;
    // When the rules refuse, the list is left empty rather than showing a partial roster.
    if (!dialogparts::answered(this, m_rules->roster(target(), week(), entries)))
        entries.clear();
    // Sorted by position, as the available list is.
    std::stable_sort(entries.begin(), entries.end(), [](const RosterRules::Entry& a, const RosterRules::Entry& b) {
        const int pa = a.player ? RosterRules::positionGroup(a.player->position()) : 99;
        const int pb = b.player ? RosterRules::positionGroup(b.player->position()) : 99;
        return pa < pb;
    });
    for (const RosterRules::Entry& entry : entries) {
        QTreeWidgetItem* row = playerlist::row(entry.player, entry.playerId);
        row->setIcon(0, stateIcon(entry.active));
        // The active flag is stored on the row as well as shown by its icon.
        row->setData(0, Qt::UserRole, entry.active);
        m_listDrafted->addTopLevelItem(row);
        if (keep.contains(row->text(kIdColumn)))
            row->setSelected(true);
    }

    // setItem replaces the previous cell, so the grid is rebuilt on every refresh. Row 0 is
    // active, row 1 bench and row 2 their total, matching the vertical labels.
    RosterRules::GroupCounts counts;
    m_rules->counts(target(), week(), counts);
    for (int group = 0; group < RosterRules::kGroups; ++group) {
        const int values[3] = {counts.active[std::size_t(group)], counts.bench[std::size_t(group)],
                               counts.total(group)};
        for (int row = 0; row < 3; ++row) {
            auto* cell = new QTableWidgetItem(QString::number(values[row]));
            cell->setTextAlignment(Qt::AlignCenter);
            m_gridPositionsDrafted->setItem(row, group, cell);
        }
    }
}

void TformRoster::refreshAvailable()
{
    // Whole positions the list leaves out are said, whatever the source.
    std::vector<std::string> limits;
    // The limits text depends only on the target and the week, so it is updated even when there is
    // no source to list.
    m_rules->limitsReached(target(), week(), limits);
    QStringList lines;
    for (const std::string& line : limits)
        lines.append(fromCodePage(line));
    m_labelLimits->setText(lines.join(QLatin1Char('\n')));

    m_listAvailable->clear();
    // There is no source to build when the combo is empty, so the list stays empty.
    if (m_comboAvailableTeam->count() == 0)
        return;
    // A franchise source is named by the combo text. An NFL source is named by the team index
    // stored as item data.
    RosterRules::Source source;
    if (fromFranchises())
        source = RosterRules::Source::ofFranchise(toCodePage(m_comboAvailableTeam->currentText()));
    else
        source = RosterRules::Source::nfl(m_comboAvailableTeam->currentData().toInt());
    PlyrList players;
    if (!dialogparts::answered(this, m_rules->available(target(), week(), source, players)))
        return;
    for (const Player* player : players)
        m_listAvailable->addTopLevelItem(playerlist::row(player, player->id()));
}

void TformRoster::refresh()
{
    refreshDrafted();
    refreshAvailable();
}

void TformRoster::draft(const QList<QTreeWidgetItem*>& rows)
{
    if (rows.isEmpty())
        return;
    // Both lists are refreshed whether or not the draft succeeded, so the screen matches whatever
    // the rules kept.
    dialogparts::answered(this, m_rules->draft(target(), idsOf(rows), week()));
    refresh();
}

void TformRoster::drop(const QList<QTreeWidgetItem*>& rows)
{
    if (rows.isEmpty())
        return;
    dialogparts::answered(this, m_rules->drop(target(), idsOf(rows), week()));
    refresh();
}

// The id is kept as text because refreshDrafted rebuilds the rows, which makes the row pointer
// stale. Only the drafted list is reloaded here.
void TformRoster::toggle(QTreeWidgetItem* row)
{
    if (!row)
        return;
    const QString id = row->text(kIdColumn);
    dialogparts::answered(this, m_rules->toggleActive(target(), id.toInt(), week()));
    refreshDrafted();
    // The same player stays the current row, for the next Space.
    for (int i = 0; i < m_listDrafted->topLevelItemCount(); ++i)
        if (m_listDrafted->topLevelItem(i)->text(kIdColumn) == id) {
            m_listDrafted->setCurrentItem(m_listDrafted->topLevelItem(i));
            break;
        }
}

void TformRoster::findPlayer()
{
    TformFindPlayer find(m_registry, TformFindPlayer::Mode::ForResult, this);
    // A cancelled search, or a found id of 0 or less, changes nothing.
    if (find.exec() != QDialog::Accepted || find.foundId() <= 0)
        return;
    int nflTeam = -1;
    // locate gives the NFL team that holds the player. A refusal leaves the sources untouched.
    if (!dialogparts::answered(this, m_rules->locate(target(), find.foundId(), week(), nflTeam)))
        return;
    {
        // The switch to NFL mode is made under a blocker, so the toggled slot does not refill and
        // reload here as well.
        const QSignalBlocker blocker(m_checkUseFantasy);
        m_checkUseFantasy->setChecked(false);
    }
    // Setting the remembered NFL team makes fillSources select that team through teamIndex.
    // refreshAvailable is then called directly, because m_filling suppresses the combo's own slot.
    m_lastNflTeam = m_registry.pro().teamName(false, nflTeam);
    fillSources();
    refreshAvailable();
    const QString id = QString::number(find.foundId());
    // The found player is selected only when the list has a row with that id. Otherwise nothing is
    // selected.
    for (int i = 0; i < m_listAvailable->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* row = m_listAvailable->topLevelItem(i); row->text(kIdColumn) == id) {
            m_listAvailable->clearSelection();
            m_listAvailable->setCurrentItem(row);
            row->setSelected(true);
            m_listAvailable->scrollToItem(row);
            m_listAvailable->setFocus();
            break;
        }
}

// The returned flag is ignored: the options may have turned multi-draft on or off, so the mode,
// the sources and both lists are all redone.
void TformRoster::openOptions()
{
    if (!m_options)
        return;
    m_options(this);
    showMultiDraft();
    fillSources();
    refresh();
}

void TformRoster::rememberChoices()
{
    Sticky& sticky = m_registry.sticky();
    // The target and both remembered sources are stored, along with the mode as 1 for NFL and 0
    // for franchises.
    sticky.setText(Sticky::kRosterFranchise, target());
    sticky.setText(Sticky::kRosterSourceNflTeam, m_lastNflTeam);
    sticky.setText(Sticky::kRosterSourceFranchise, m_lastFranchise);
    sticky.setNumber(Sticky::kRosterDraftsFromNfl, fromFranchises() ? 0 : 1);
}

bool TformRoster::eventFilter(QObject* watched, QEvent* event)
{
    // Space is consumed, so the list does not also apply its own Space handling to the current
    // row.
    if (watched == m_listDrafted && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        toggle(m_listDrafted->currentItem());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TformRoster::reject()
{
    // The choices are remembered before the dialog closes.
    rememberChoices();
    QDialog::reject();
}
