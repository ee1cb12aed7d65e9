/*
 * Runs a draft through draft::Board. Until the board is set up, the stack shows a panel for
 * rounds, snake or straight order and a first-round order that is either arranged by hand or drawn
 * from a seed; after that it shows a rounds-by-franchises grid of picks with the clock's cell
 * marked, beside a filterable list of players no franchise holds. Each action (set up, pick, undo,
 * reset) goes to the board; on success it sets m_changed and shows the board's message, and
 * refresh() then rebuilds labels, buttons, grid and list from the board. A pick can come from the
 * Draft button, a double-click, Enter in the list, or a drag onto the grid.
 */
#include "dialogs/TformDraftBoard.h"

#include "AppMessage.h"
#include "CodePageText.h"
#include "HdlDragDrop.h"
#include "dialogs/DialogParts.h"
#include "dialogs/PlayerList.h"
#include "draft/DraftBoard.h"
#include "league/MapFactory.h"
#include "league/Player.h"
#include "league/Pro.h"
#include "league/Team.h"
#include "league/TeamQuery.h"
#include "records/MyMemory.h"
#include "records/Singleton.h"
#include "rules/RosterRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

using playerlist::kIdColumn;

// Indices into m_stackBoard, matching the order the two pages are added in the constructor.
constexpr int kSetUpPage = 0;
constexpr int kBoardPage = 1;
// The Rounds box starts here; the board's kMostRounds caps it.
constexpr int kDefaultRounds = 16;
// A board cell keeps its overall pick number here, for whoever asks which
// pick a cell stands for.
constexpr int kOverallRole = Qt::UserRole;
// Columns are as wide as the longest name on the board, within these.
constexpr int kNarrowestColumn = 104;
// Example: a widest line of 150 px gives 166 after the padding in refreshBoard; one of 60 px is
// raised to 104.
constexpr int kWidestColumn = 190;

// A franchise's name over two lines where it has a space, so that twelve
// columns fit across a screen.
QString headerText(const QString& name)
{
    // Picks the space nearest the middle; the strict < keeps the earlier of two equally near.
    // Example: "New York Giants" has 15 characters, middle 7, spaces at 3 and 8; 8 is nearer,
    // giving "New York" over "Giants". A name with no space comes back unchanged.
    const qsizetype middle = name.size() / 2;
    qsizetype best = -1;
    for (qsizetype i = 0; i < name.size(); ++i)
        if (name[i] == QLatin1Char(' ') && (best < 0 || qAbs(i - middle) < qAbs(best - middle)))
            best = i;
    if (best < 0)
        return name;
    return name.left(best) + QLatin1Char('\n') + name.mid(best + 1);
}

// Looks the id up in the map the cache returns for playerIndex(1); returns null when there is no
// map or the id is absent, and the board then shows a "Player n" placeholder.
const Player* playerById(Singleton& registry, int id)
{
    if (const PlyrIntMap* byId = registry.cache().playerIndex(1))
        if (const auto found = byId->find(id); found != byId->end())
            return found->second;
    return nullptr;
}

} // namespace

// The board loads the last session's state before the first refresh, so the dialog opens on the
// set-up panel or on the grid depending on whether a draft was already set up.
TformDraftBoard::TformDraftBoard(Singleton& registry, HdlDragDrop& dragDrop, QWidget* parent)
    : QDialog(parent), m_registry(registry), m_dragDrop(dragDrop),
      m_board(std::make_unique<draft::Board>(registry))
{
    setObjectName(QStringLiteral("formDraftBoard"));
    setWindowTitle(QStringLiteral("Draft Board"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    // Who is on the clock, in type that reads across the room.
    m_labelClockFranchise = new QLabel(this);
    m_labelClockFranchise->setObjectName(QStringLiteral("labelClockFranchise"));
    QFont large = m_labelClockFranchise->font();
    // Bold at 2.2 times the default size, so the franchise on the clock stands out.
    large.setPointSizeF(large.pointSizeF() * 2.2);
    large.setBold(true);
    m_labelClockFranchise->setFont(large);
    m_labelClock = new QLabel(this);
    m_labelClock->setObjectName(QStringLiteral("labelClock"));
    QFont medium = m_labelClock->font();
    medium.setPointSizeF(medium.pointSizeF() * 1.2);
    m_labelClock->setFont(medium);
    m_labelResult = dialogparts::confirmationLine(this, "labelResult");
    m_labelResult->setWordWrap(true);

    m_stackBoard = new QStackedWidget(this);
    m_stackBoard->setObjectName(QStringLiteral("stackBoard"));
    auto* setUpPage = new QWidget(m_stackBoard);
    setUpPage->setObjectName(QStringLiteral("pageSetUp"));
    buildSetUpPanel(setUpPage);
    m_gridBoard = new QTableWidget(m_stackBoard);
    m_gridBoard->setObjectName(QStringLiteral("gridBoard"));
    m_gridBoard->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The clock's cell is the board's one mark: nothing else is selected.
    m_gridBoard->setSelectionMode(QAbstractItemView::NoSelection);
    // A cell is a name over a position and team, each on its own line.
    m_gridBoard->setWordWrap(false);
    m_gridBoard->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_gridBoard->horizontalHeader()->setDefaultSectionSize(kNarrowestColumn);
    // Every cell has room for a player's name and his position and team.
    m_gridBoard->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Two text lines plus 8 px of padding.
    m_gridBoard->verticalHeader()->setDefaultSectionSize(2 * m_gridBoard->fontMetrics().lineSpacing() + 8);
    m_gridBoard->setMinimumSize(480, 300);
    m_stackBoard->addWidget(setUpPage);
    m_stackBoard->addWidget(m_gridBoard);

    // The players no franchise holds.
    m_comboPosition = new QComboBox(this);
    m_comboPosition->setObjectName(QStringLiteral("comboPosition"));
    // The item data is the position group passed to the board's available(); -1 for All, 0 up to
    // kGroups-1 for the named groups.
    m_comboPosition->addItem(QStringLiteral("All"), -1);
    for (int group = 0; group < RosterRules::kGroups; ++group)
        m_comboPosition->addItem(fromCodePage(registry.pro().positionName(true, group)), group);
    auto* positionLabel = new QLabel(QStringLiteral("&Position:"), this);
    positionLabel->setBuddy(m_comboPosition);
    QLabel* findLabel = nullptr;
    m_editFind = playerlist::findBox(this, findLabel);
    m_listAvailable = new DragList(this);
    m_listAvailable->setObjectName(QStringLiteral("listAvailable"));
    playerlist::setUp(m_listAvailable, QStringLiteral(" Available Player"));
    m_listAvailable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listAvailable->setMinimumSize(300, 300);
    // Room for the widest team abbreviation ("Wash").
    m_listAvailable->header()->resizeSection(
        2, m_listAvailable->fontMetrics().horizontalAdvance(QStringLiteral("Wash.")) + 18);

    m_btnDraftPlayer = new QPushButton(QStringLiteral("&Draft"), this);
    m_btnDraftPlayer->setObjectName(QStringLiteral("btnDraftPlayer"));
    m_btnUndo = new QPushButton(QStringLiteral("&Undo"), this);
    m_btnUndo->setObjectName(QStringLiteral("btnUndo"));
    m_btnReset = new QPushButton(QStringLiteral("Rese&t Draft…"), this);
    m_btnReset->setObjectName(QStringLiteral("btnReset"));
    m_btnClose = new QPushButton(QStringLiteral("&Close"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    // Enter belongs to the lists (a pick) and the set-up panel, not to a
    // default button.
    for (QPushButton* button : {m_btnDraftPlayer, m_btnUndo, m_btnReset, m_btnClose})
        button->setAutoDefault(false);

    auto* heading = new QVBoxLayout;
    heading->addWidget(m_labelClockFranchise);
    heading->addWidget(m_labelClock);
    heading->addWidget(m_labelResult);

    auto* side = new QGridLayout;
    side->addWidget(positionLabel, 0, 0);
    side->addWidget(m_comboPosition, 0, 1);
    side->addWidget(findLabel, 1, 0);
    side->addWidget(m_editFind, 1, 1);
    side->addWidget(m_listAvailable, 2, 0, 1, 2);
    auto* pickButtons = new QHBoxLayout;
    pickButtons->addWidget(m_btnDraftPlayer);
    pickButtons->addWidget(m_btnUndo);
    side->addLayout(pickButtons, 3, 0, 1, 2);
    side->setRowStretch(2, 1);

    auto* body = new QHBoxLayout;
    body->addWidget(m_stackBoard, 1);
    body->addLayout(side);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_btnReset);
    bottom->addStretch(1);
    bottom->addWidget(m_btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addLayout(body, 1);
    layout->addLayout(bottom);

    // A new position or any keystroke in the find box rebuilds the available list.
    connect(m_comboPosition, &QComboBox::currentIndexChanged, this, &TformDraftBoard::refreshAvailable);
    connect(m_editFind, &QLineEdit::textChanged, this, &TformDraftBoard::refreshAvailable);
    connect(m_btnDraftPlayer, &QPushButton::clicked, this,
            [this] { draftPlayer(m_listAvailable->currentItem()); });
    connect(m_listAvailable, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* row) { draftPlayer(row); });
    connect(m_btnUndo, &QPushButton::clicked, this, &TformDraftBoard::undoPick);
    connect(m_btnReset, &QPushButton::clicked, this, &TformDraftBoard::resetDraft);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // The filter turns Enter in the list into a pick and sends arrow and page keys typed in the
    // find box on to the list.
    m_listAvailable->installEventFilter(this);
    m_editFind->installEventFilter(this);

    // A player dragged anywhere onto the board goes to the franchise on the
    // clock: the board has no other cell he could go to.
    m_dragDrop.reset();
    // The drop point is ignored: the first selected row, or the current one when none is selected,
    // is drafted to the franchise on the clock.
    m_dragDrop.add(m_listAvailable, m_gridBoard, [this](DragList* source, QAbstractItemView*, const QPoint&) {
        const QList<QTreeWidgetItem*> rows = source->selectedItems();
        draftPlayer(rows.isEmpty() ? source->currentItem() : rows.first());
    });

    // Where the draft stands, as the last session left it.
    dialogparts::answered(this, m_board->load());
    // The order list is filled once here, sorted by name, and can be rearranged before the draft
    // is set up.
    fillOrder();
    refresh();
    resize(1220, 760);
}

// Clears the drag-and-drop registrations made in the constructor when the dialog goes away.
TformDraftBoard::~TformDraftBoard()
{
    m_dragDrop.reset();
}

void TformDraftBoard::buildSetUpPanel(QWidget* page)
{
    auto* box = new QGroupBox(QStringLiteral(" Set Up the Draft "), page);
    box->setObjectName(QStringLiteral("groupSetUp"));

    m_spinRounds = new QSpinBox(box);
    m_spinRounds->setObjectName(QStringLiteral("spinRounds"));
    // The upper limit comes from the board, so the panel cannot ask for more rounds than the board
    // accepts.
    m_spinRounds->setRange(1, draft::Board::kMostRounds);
    m_spinRounds->setValue(kDefaultRounds);
    auto* roundsLabel = new QLabel(QStringLiteral("&Rounds:"), box);
    roundsLabel->setBuddy(m_spinRounds);

    m_radioSnake = new QRadioButton(QStringLiteral("&Snake: every other round turned round"), box);
    m_radioSnake->setObjectName(QStringLiteral("radioSnake"));
    m_radioSnake->setChecked(true);
    m_radioStraight = new QRadioButton(QStringLiteral("Strai&ght: every round in the same order"), box);
    m_radioStraight->setObjectName(QStringLiteral("radioStraight"));

    m_listOrder = new QListWidget(box);
    m_listOrder->setObjectName(QStringLiteral("listOrder"));
    // Dragging rows within the list reorders it, as an alternative to the Move buttons.
    m_listOrder->setDragDropMode(QAbstractItemView::InternalMove);
    m_listOrder->setDefaultDropAction(Qt::MoveAction);
    m_listOrder->setMinimumHeight(220);
    auto* orderLabel = new QLabel(QStringLiteral("&Order of round 1:"), box);
    orderLabel->setBuddy(m_listOrder);
    m_btnOrderUp = new QPushButton(QStringLiteral("Move Earl&ier"), box);
    m_btnOrderUp->setObjectName(QStringLiteral("btnOrderUp"));
    m_btnOrderDown = new QPushButton(QStringLiteral("Move &Later"), box);
    m_btnOrderDown->setObjectName(QStringLiteral("btnOrderDown"));

    m_checkDrawOrder = new QCheckBox(QStringLiteral("Dr&aw the order at random"), box);
    m_checkDrawOrder->setObjectName(QStringLiteral("checkDrawOrder"));
    m_editSeed = new QLineEdit(box);
    m_editSeed->setObjectName(QStringLiteral("editSeed"));
    // Any seed a 64-bit number holds: nineteen digits always fit.
    m_editSeed->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,19}")), m_editSeed));
    // A fresh seed from 1 to 999999 each time the panel is built (the upper bound is exclusive);
    // the user may type any other.
    m_editSeed->setText(QString::number(QRandomGenerator::global()->bounded(1, 1000000)));
    auto* seedLabel = new QLabel(QStringLiteral("S&eed:"), box);
    seedLabel->setBuddy(m_editSeed);

    m_btnSetUp = new QPushButton(QStringLiteral("&Begin Drafting"), box);
    m_btnSetUp->setObjectName(QStringLiteral("btnSetUp"));
    m_btnSetUp->setAutoDefault(false);
    for (QPushButton* button : {m_btnOrderUp, m_btnOrderDown})
        button->setAutoDefault(false);

    auto* orderButtons = new QVBoxLayout;
    orderButtons->addWidget(m_btnOrderUp);
    orderButtons->addWidget(m_btnOrderDown);
    orderButtons->addStretch(1);

    auto* grid = new QGridLayout(box);
    grid->addWidget(roundsLabel, 0, 0);
    grid->addWidget(m_spinRounds, 0, 1, Qt::AlignLeft);
    grid->addWidget(m_radioSnake, 1, 0, 1, 3);
    grid->addWidget(m_radioStraight, 2, 0, 1, 3);
    grid->addWidget(orderLabel, 3, 0, 1, 3);
    grid->addWidget(m_listOrder, 4, 0, 1, 2);
    grid->addLayout(orderButtons, 4, 2);
    grid->addWidget(m_checkDrawOrder, 5, 0, 1, 3);
    grid->addWidget(seedLabel, 6, 0);
    grid->addWidget(m_editSeed, 6, 1);
    grid->addWidget(m_btnSetUp, 7, 0, 1, 3, Qt::AlignRight);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);

    auto* outer = new QHBoxLayout(page);
    outer->addWidget(box);
    outer->addStretch(1);

    connect(m_btnOrderUp, &QPushButton::clicked, this, [this] { moveOrder(-1); });
    connect(m_btnOrderDown, &QPushButton::clicked, this, [this] { moveOrder(1); });
    connect(m_checkDrawOrder, &QCheckBox::toggled, this, &TformDraftBoard::showSetUpChoices);
    connect(m_editSeed, &QLineEdit::textChanged, this, &TformDraftBoard::showSetUpChoices);
    connect(m_btnSetUp, &QPushButton::clicked, this, &TformDraftBoard::setUpDraft);
    // Applies the starting state: the draw box is unchecked, so the order controls are on and the
    // seed box is off.
    showSetUpChoices();
}

// When the franchise query returns nothing the list stays empty and Begin Drafting gets an empty
// order.
void TformDraftBoard::fillOrder()
{
    m_listOrder->clear();
    const Tracked<TeamList> teams = m_registry.teamQuery().allFranchisesByName();
    if (teams)
        for (const Team* team : *teams)
            m_listOrder->addItem(fromCodePage(team->name()));
    m_listOrder->setCurrentRow(0);
}

// Moves the current row by one and keeps it current. Example: with four rows, row 2 moved by +1
// goes to 3; row 0 moved by -1 gives -1 and nothing happens.
void TformDraftBoard::moveOrder(int by)
{
    const int row = m_listOrder->currentRow();
    const int to = row + by;
    if (row < 0 || to < 0 || to >= m_listOrder->count())
        return;
    QListWidgetItem* item = m_listOrder->takeItem(row);
    m_listOrder->insertItem(to, item);
    m_listOrder->setCurrentRow(to);
}

// Drawing disables the hand order and enables the seed; Begin Drafting stays off only while
// drawing with an empty seed, since that seed has no number.
void TformDraftBoard::showSetUpChoices()
{
    const bool drawn = m_checkDrawOrder->isChecked();
    m_listOrder->setEnabled(!drawn);
    m_btnOrderUp->setEnabled(!drawn);
    m_btnOrderDown->setEnabled(!drawn);
    m_editSeed->setEnabled(drawn);
    m_btnSetUp->setEnabled(!drawn || !m_editSeed->text().isEmpty());
}

// A drawn order passes only the seed; a hand order passes the franchise names top to bottom as
// code-page strings. The validator allows only digits, so toULongLong reads the whole seed.
void TformDraftBoard::setUpDraft()
{
    const draft::Style style = m_radioStraight->isChecked() ? draft::Style::Straight : draft::Style::Snake;
    RuleResult result;
    if (m_checkDrawOrder->isChecked()) {
        result = m_board->setUpDrawn(m_spinRounds->value(), style, m_editSeed->text().toULongLong());
    } else {
        std::vector<std::string> order;
        for (int row = 0; row < m_listOrder->count(); ++row)
            order.push_back(toCodePage(m_listOrder->item(row)->text()));
        result = m_board->setUp(m_spinRounds->value(), style, order);
    }
    if (!dialogparts::answered(this, result))
        return;
    m_changed = true;
    confirm(fromCodePage(result.message));
    refresh();
    m_listAvailable->setFocus();
}

// The draft is open when it is set up and the clock is not over; Undo depends only on there being
// picks, and Reset only on the draft being set up.
void TformDraftBoard::refresh()
{
    const bool setUp = m_board->isSetUp();
    const draft::Clock clock = m_board->clock();
    const bool open = setUp && !clock.over;
    m_stackBoard->setCurrentIndex(setUp ? kBoardPage : kSetUpPage);
    m_labelClockFranchise->setText(open ? fromCodePage(m_board->franchiseName(clock.franchise)) : QString());
    m_labelClockFranchise->setVisible(open);
    m_labelClock->setText(fromCodePage(m_board->clockText()));
    m_btnDraftPlayer->setEnabled(open);
    m_btnUndo->setEnabled(!m_board->picks().empty());
    m_btnReset->setEnabled(setUp);
    refreshBoard();
    refreshAvailable();
}

// Rebuilds the grid from scratch: one row per round, one column per franchise in the first-round
// order.
void TformDraftBoard::refreshBoard()
{
    m_gridBoard->clear();
    const draft::Settings& settings = m_board->settings();
    if (!m_board->isSetUp()) {
        m_gridBoard->setRowCount(0);
        m_gridBoard->setColumnCount(0);
        return;
    }
    const int franchises = int(settings.order.size());
    m_gridBoard->setRowCount(settings.rounds);
    m_gridBoard->setColumnCount(franchises);
    QStringList columns;
    for (const int id : settings.order)
        columns.append(headerText(fromCodePage(m_board->franchiseName(id))));
    m_gridBoard->setHorizontalHeaderLabels(columns);
    QStringList rows;
    for (int round = 1; round <= settings.rounds; ++round)
        rows.append(QStringLiteral("Round %1").arg(round));
    m_gridBoard->setVerticalHeaderLabels(rows);

    // pickOrder holds the franchise id for each overall pick. The row is index / franchises, and
    // the column is that franchise's place in the first-round order, so a snake round still fills
    // each franchise's own column. Example: with 12 franchises, index 13 is overall pick 14 in row
    // 1. std::max guards the division when there are no franchises.
    const std::vector<int> order = m_board->pickOrder();
    const std::vector<draft::Pick>& picks = m_board->picks();
    const draft::Clock clock = m_board->clock();
    const QColor waiting = palette().color(QPalette::Disabled, QPalette::Text);
    QTableWidgetItem* clockCell = nullptr;
    for (std::size_t index = 0; index < order.size(); ++index) {
        const int round = int(index) / std::max(1, franchises);
        const auto column = std::find(settings.order.begin(), settings.order.end(), order[index]);
        if (column == settings.order.end())
            continue;
        const int overall = int(index) + 1;
        auto* cell = new QTableWidgetItem;
        cell->setData(kOverallRole, overall);
        cell->setTextAlignment(Qt::AlignCenter);
        // Picks are stored in overall order, so the first picks.size() slots are filled; the
        // clock's slot is marked next and the rest show their number greyed.
        if (index < picks.size()) {
            const draft::Pick& pick = picks[index];
            const Player* player = playerById(m_registry, pick.player);
            const QString name =
                player ? fromCodePage(player->name()) : QStringLiteral("Player %1").arg(pick.player);
            const QString what =
                player ? fromCodePage(player->text(4)) + QLatin1Char(' ') + fromCodePage(player->text(3))
                       : QString();
            cell->setText(name + QLatin1Char('\n') + what);
            cell->setToolTip(QStringLiteral("Pick %1: %2 (%3)").arg(overall).arg(name, what));
        } else if (!clock.over && overall == clock.overall) {
            cell->setText(QStringLiteral("#%1\non the clock").arg(overall));
            QFont bold = cell->font();
            bold.setBold(true);
            cell->setFont(bold);
            cell->setBackground(QColor(0xff, 0xe0, 0x82));
            cell->setForeground(QColor(0x20, 0x20, 0x20));
            clockCell = cell;
            // The round and the franchise on the clock stand out in the headers too.
            for (QTableWidgetItem* header :
                 {m_gridBoard->verticalHeaderItem(round),
                  m_gridBoard->horizontalHeaderItem(int(column - settings.order.begin()))})
                if (header)
                    header->setFont(bold);
        } else {
            cell->setText(QStringLiteral("#%1").arg(overall));
            cell->setForeground(waiting);
        }
        m_gridBoard->setItem(round, int(column - settings.order.begin()), cell);
    }
    // Column width fits the widest header line or the first (name) line of any cell, plus 16 px,
    // clamped to the constants above; every column gets the same width.
    int widest = 0;
    const QFontMetrics metrics = m_gridBoard->fontMetrics();
    for (int column = 0; column < franchises; ++column)
        for (const QString& line : columns[column].split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
    for (int row = 0; row < m_gridBoard->rowCount(); ++row)
        for (int column = 0; column < franchises; ++column)
            if (const QTableWidgetItem* cell = m_gridBoard->item(row, column))
                widest = std::max(widest,
                                  metrics.horizontalAdvance(cell->text().section(QLatin1Char('\n'), 0, 0)));
    const int width = std::clamp(widest + 16, kNarrowestColumn, kWidestColumn);
    for (int column = 0; column < franchises; ++column)
        m_gridBoard->horizontalHeader()->resizeSection(column, width);
    // Once the view has taken the new widths: before, it would scroll by
    // the old ones.
    if (clockCell)
        QTimer::singleShot(0, this, [this, row = clockCell->row(), column = clockCell->column()] {
            if (const QTableWidgetItem* cell = m_gridBoard->item(row, column))
                m_gridBoard->scrollToItem(cell, QAbstractItemView::EnsureVisible);
        });
}

// Example: the current player in row 5 is drafted; he is gone from the new list, so row 5 now
// holds the next player and becomes current. If the filter leaves only three rows, the last one
// (row 2) is chosen instead.
void TformDraftBoard::refreshAvailable()
{
    // The same player stays current; when he was drafted, the one that
    // took his row, so that Enter after Enter goes down the list.
    QTreeWidgetItem* current = m_listAvailable->currentItem();
    const QString keep = current ? current->text(kIdColumn) : QString();
    const int keepRow = current ? m_listAvailable->indexOfTopLevelItem(current) : -1;
    m_listAvailable->clear();
    const PlyrList players =
        m_board->available(m_comboPosition->currentData().toInt(), toCodePage(m_editFind->text()));
    QList<QTreeWidgetItem*> rows;
    QTreeWidgetItem* select = nullptr;
    for (const Player* player : players) {
        QTreeWidgetItem* row = playerlist::row(player, player->id());
        if (row->text(kIdColumn) == keep)
            select = row;
        rows.append(row);
    }
    m_listAvailable->addTopLevelItems(rows);
    if (!select && keepRow >= 0 && !rows.isEmpty())
        select = rows[std::min<qsizetype>(keepRow, rows.size() - 1)];
    if (select) {
        m_listAvailable->setCurrentItem(select);
        m_listAvailable->scrollToItem(select);
    }
}

// A null row (nothing current, for example in an empty list) is ignored; whether the pick is
// allowed is the board's call.
void TformDraftBoard::draftPlayer(const QTreeWidgetItem* row)
{
    if (!row)
        return;
    const RuleResult result = m_board->pick(playerlist::idOf(row));
    if (!dialogparts::answered(this, result))
        return;
    m_changed = true;
    confirm(fromCodePage(result.message));
    refresh();
}

// Refreshes even after a refusal, so the screen always matches the board.
void TformDraftBoard::undoPick()
{
    const RuleResult result = m_board->undo();
    if (dialogparts::answered(this, result)) {
        m_changed = true;
        confirm(fromCodePage(result.message));
    }
    refresh();
}

// The question mentions how many picks would be lost; No is the default, and only an explicit Yes
// reaches the board.
void TformDraftBoard::resetDraft()
{
    const QString question = fromCodePage(draft::Board::resetQuestion(int(m_board->picks().size())));
    if (showMessage(this, QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No,
                    QStringLiteral("Gridmark"), QMessageBox::No) != QMessageBox::Yes)
        return;
    const RuleResult result = m_board->reset();
    if (dialogparts::answered(this, result)) {
        m_changed = true;
        confirm(fromCodePage(result.message));
    }
    refresh();
}

// Shown in the heading until the next action replaces it.
void TformDraftBoard::confirm(const QString& text)
{
    m_labelResult->setText(text);
}

// Returning true after handling a key keeps the list or the find box from acting on it too; every
// other event goes through the base class.
bool TformDraftBoard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_listAvailable && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            draftPlayer(m_listAvailable->currentItem());
            return true;
        }
        if (watched == m_editFind) {
            switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            // Lets the user type a filter and move through the results without leaving the find
            // box.
            case Qt::Key_PageDown: QCoreApplication::sendEvent(m_listAvailable, event); return true;
            default: break;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
