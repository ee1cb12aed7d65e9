/*
 * The fantasy schedule is edited one week at a time through a ScheduleEditor opened in the
 * constructor; exec refuses to show the dialog when that open failed. The grid holds a fixed
 * kSlots rows of home and away cells, and the side list holds the franchises not yet scheduled.
 * Every gesture (buttons, double-clicks, keys, drags, or a two-step keyboard pick and put) calls
 * one editor operation, then paint copies the editor's cells and its available list onto the
 * widgets. m_picked holds a keyboard pick between key presses, and every other operation clears it
 * first through dropPicked. OK closes only after the editor saves; Cancel calls the editor's
 * cancel.
 */
#include "dialogs/TformScheduleIO.h"

#include "CodePageText.h"
#include "HdlDragDrop.h"
#include "dialogs/DialogParts.h"
#include "dialogs/TformOptions.h"
#include "records/Singleton.h"
#include "rules/ScheduleEditor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Column 0 is the home side and column 1 the away side; the number is cast straight to
// ScheduleEditor::Side.
constexpr int kSides = 2;

// With auto-default off, only OK acts as the dialog's default button.
QPushButton* button(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TformScheduleIO::TformScheduleIO(Singleton& registry, HdlDragDrop& dragDrop, QWidget* parent)
    : QDialog(parent), m_registry(registry), m_dragDrop(dragDrop),
      m_editor(std::make_unique<ScheduleEditor>(registry))
{
    setObjectName(QStringLiteral("formScheduleIO"));
    setWindowTitle(QStringLiteral("Your Fantasy Schedule"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The result is kept for exec, which refuses to show the dialog when the open failed. The
    // widgets are built regardless.
    m_opened = m_editor->open();

    m_comboWeek = new QComboBox(this);
    m_comboWeek->setObjectName(QStringLiteral("comboWeek"));
    auto* weekLabel = new QLabel(QStringLiteral("&Week:"), this);
    weekLabel->setBuddy(m_comboWeek);

    // One row per game slot under the header, made once and painted over.
    m_gridSchedule = new DragList(this);
    m_gridSchedule->setObjectName(QStringLiteral("gridSchedule"));
    m_gridSchedule->setColumnCount(kSides);
    m_gridSchedule->setHeaderLabels({QStringLiteral("Home"), QStringLiteral("Away")});
    m_gridSchedule->setRootIsDecorated(false);
    m_gridSchedule->setUniformRowHeights(true);
    m_gridSchedule->setAllColumnsShowFocus(false);
    // With cell drags on, a drag carries one cell, which the callbacks read back through
    // draggedCell.
    m_gridSchedule->setCellDrags(true);
    m_gridSchedule->setSelectionMode(QAbstractItemView::SingleSelection);
    m_gridSchedule->header()->setSectionsMovable(false);
    m_gridSchedule->header()->setSectionResizeMode(QHeaderView::Stretch);
    m_gridSchedule->setMinimumSize(420, 360);
    QList<QTreeWidgetItem*> rows;
    // The rows are made once here. paint only rewrites their text, so the current cell survives
    // every repaint.
    for (int slot = 0; slot < ScheduleEditor::kSlots; ++slot)
        rows.append(new QTreeWidgetItem);
    m_gridSchedule->addTopLevelItems(rows);
    auto* gridLabel = new QLabel(QStringLiteral("Current &Schedule"), this);
    gridLabel->setBuddy(m_gridSchedule);

    m_listTeams = new DragList(this);
    m_listTeams->setObjectName(QStringLiteral("listTeams"));
    m_listTeams->setColumnCount(1);
    m_listTeams->setHeaderHidden(true);
    m_listTeams->setRootIsDecorated(false);
    m_listTeams->setUniformRowHeights(true);
    m_listTeams->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listTeams->setMinimumSize(220, 360);
    auto* listLabel = new QLabel(QStringLiteral("&Available Teams"), this);
    listLabel->setBuddy(m_listTeams);

    m_btnAdd = button(QStringLiteral("<< A&dd"), "btnAdd", this);
    m_btnRemove = button(QStringLiteral("&Remove >>"), "btnRemove", this);
    m_btnMoveUp = button(QString(), "btnMoveUp", this);
    m_btnMoveUp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    m_btnMoveUp->setToolTip(QStringLiteral("Move match up"));
    m_btnMoveDown = button(QString(), "btnMoveDown", this);
    m_btnMoveDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    m_btnMoveDown->setToolTip(QStringLiteral("Move match down"));
    m_btnClearWeek = button(QStringLiteral("Clear &This Week"), "btnClearWeek", this);
    m_benOptions = button(QStringLiteral("O&ptions"), "benOptions", this);
    m_btnOK = button(QStringLiteral("&OK"), "btnOK", this);
    m_btnOK->setDefault(true);
    m_btnCancel = button(QStringLiteral("&Cancel"), "btnCancel", this);

    auto* top = new QHBoxLayout;
    top->addWidget(weekLabel);
    top->addWidget(m_comboWeek);
    top->addStretch(1);

    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(m_btnAdd);
    middle->addWidget(m_btnRemove);
    middle->addSpacing(12);
    auto* moves = new QHBoxLayout;
    moves->addWidget(m_btnMoveUp);
    moves->addWidget(m_btnMoveDown);
    middle->addLayout(moves);
    middle->addSpacing(12);
    middle->addWidget(m_btnClearWeek);
    middle->addStretch(2);

    auto* lists = new QGridLayout;
    lists->addWidget(gridLabel, 0, 0);
    lists->addWidget(listLabel, 0, 2);
    lists->addWidget(m_gridSchedule, 1, 0);
    lists->addLayout(middle, 1, 1);
    lists->addWidget(m_listTeams, 1, 2);
    lists->setColumnStretch(0, 2);
    lists->setColumnStretch(2, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_benOptions);
    bottom->addStretch(1);
    bottom->addWidget(m_btnOK);
    bottom->addWidget(m_btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lists, 1);
    layout->addLayout(bottom);

    // The combo shows weeks 1 to weekCount, while its index is the editor's zero-based week. With
    // three weeks it lists "1", "2" and "3", and editor week 0 shows "1". The index is set before
    // the connect, so setup calls no changeWeek.
    for (int week = 1; week <= m_editor->weekCount(); ++week)
        m_comboWeek->addItem(QString::number(week));
    m_comboWeek->setCurrentIndex(m_editor->week());
    paint();

    connect(m_comboWeek, &QComboBox::currentIndexChanged, this, &TformScheduleIO::changeWeek);
    connect(m_btnAdd, &QPushButton::clicked, this, [this] { addItem(m_listTeams->currentItem()); });
    connect(m_btnRemove, &QPushButton::clicked, this, [this] { removeGame(currentSlot()); });
    connect(m_btnMoveUp, &QPushButton::clicked, this, [this] { moveGame(true); });
    connect(m_btnMoveDown, &QPushButton::clicked, this, [this] { moveGame(false); });
    connect(m_btnClearWeek, &QPushButton::clicked, this, &TformScheduleIO::clearWeek);
    connect(m_benOptions, &QPushButton::clicked, this, &TformScheduleIO::openOptions);
    connect(m_btnOK, &QPushButton::clicked, this, &TformScheduleIO::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &TformScheduleIO::reject);
    connect(m_listTeams, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { addItem(item); });
    // A double-click on a grid row removes that slot's game.
    connect(m_gridSchedule, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { removeGame(m_gridSchedule->indexOfTopLevelItem(item)); });
    m_gridSchedule->installEventFilter(this);
    m_listTeams->installEventFilter(this);

    // The list's franchises onto a cell, a cell back onto the list, and a
    // cell onto another cell.
    m_dragDrop.reset();
    m_dragDrop.add(m_listTeams, m_gridSchedule,
                   [this](DragList* source, QAbstractItemView*, const QPoint& at) {
                       // A drop outside any cell finds no valid target and is ignored.
                       const QModelIndex target = m_gridSchedule->indexAt(at);
                       if (const QTreeWidgetItem* item = source->currentItem(); item && target.isValid())
                           dropFromList(item->text(0), target.row(), target.column());
                   });
    // The dragged cell's franchise goes back to the available list, wherever it lands on the list.
    m_dragDrop.add(m_gridSchedule, m_listTeams, [this](DragList* source, QAbstractItemView*, const QPoint&) {
        const QModelIndex from = source->draggedCell();
        if (from.isValid())
            dropOnList(from.row(), from.column());
    });
    m_dragDrop.add(m_gridSchedule, m_gridSchedule,
                   [this](DragList* source, QAbstractItemView*, const QPoint& at) {
                       const QModelIndex from = source->draggedCell();
                       const QModelIndex target = m_gridSchedule->indexAt(at);
                       if (from.isValid() && target.isValid())
                           dropOnGrid(from.row(), from.column(), target.row(), target.column());
                   });
}

TformScheduleIO::~TformScheduleIO()
{
    m_dragDrop.reset();
}

int TformScheduleIO::exec()
{
    // The open's refusal is shown over the parent, because this dialog itself never appears.
    if (!m_opened.ok()) {
        dialogparts::showRuleMessage(parentWidget(), m_opened);
        return Rejected;
    }
    return QDialog::exec();
}

void TformScheduleIO::accept()
{
    // A schedule the disk refused stays on screen, so nothing is lost.
    if (dialogparts::answered(this, m_editor->ok()))
        QDialog::accept();
}

void TformScheduleIO::reject()
{
    // The editor is told to cancel before the dialog closes.
    m_editor->cancel();
    QDialog::reject();
}

// Only cells whose text differs are rewritten. The loop reads kSlots rows from the editor's cells.
void TformScheduleIO::paint()
{
    const std::vector<ScheduleEditor::Row>& cells = m_editor->cells();
    for (int slot = 0; slot < ScheduleEditor::kSlots; ++slot) {
        QTreeWidgetItem* row = m_gridSchedule->topLevelItem(slot);
        for (int side = 0; side < kSides; ++side) {
            const QString text = fromCodePage(cells[std::size_t(slot)][std::size_t(side)]);
            if (row->text(side) != text)
                row->setText(side, text);
        }
    }

    // The same franchise stays current when it is still free, else the row
    // where it was.
    const QString current = m_listTeams->currentItem() ? m_listTeams->currentItem()->text(0) : QString();
    const int currentRow =
        m_listTeams->currentItem() ? m_listTeams->indexOfTopLevelItem(m_listTeams->currentItem()) : -1;
    // Signals are blocked while the list is cleared and refilled.
    const QSignalBlocker blocker(m_listTeams);
    m_listTeams->clear();
    QList<QTreeWidgetItem*> items;
    int keep = -1;
    for (const std::string& name : m_editor->available()) {
        const QString text = fromCodePage(name);
        if (text == current)
            keep = int(items.size());
        items.append(new QTreeWidgetItem(QStringList{text}));
    }
    m_listTeams->addTopLevelItems(items);
    // When the current franchise was scheduled, the same row index is kept, clamped to the new
    // last row. For example, if row 4 was taken and four teams remain, row 3 becomes current. An
    // empty list gives min(4, -1) = -1, so nothing becomes current.
    if (keep < 0 && currentRow >= 0)
        keep = std::min(currentRow, int(items.size()) - 1);
    if (keep >= 0)
        m_listTeams->setCurrentItem(m_listTeams->topLevelItem(keep));
}

int TformScheduleIO::currentSlot() const
{
    // -1 means no current cell.
    return m_gridSchedule->currentIndex().isValid() ? m_gridSchedule->currentIndex().row() : -1;
}

int TformScheduleIO::currentSide() const
{
    // With no current cell the side defaults to 0, the home column.
    return m_gridSchedule->currentIndex().isValid() ? m_gridSchedule->currentIndex().column() : 0;
}

void TformScheduleIO::selectCell(int slot, int side)
{
    // A slot outside 0 to kSlots - 1, such as -1, selects nothing.
    if (slot < 0 || slot >= ScheduleEditor::kSlots)
        return;
    QTreeWidgetItem* row = m_gridSchedule->topLevelItem(slot);
    m_gridSchedule->setCurrentItem(row, side);
    m_gridSchedule->scrollToItem(row);
}

void TformScheduleIO::changeWeek(int index)
{
    dropPicked();
    // When the editor refuses the switch, the combo is set back to the editor's week under a
    // blocker, so the reset does not call changeWeek again.
    if (!dialogparts::answered(this, m_editor->changeWeek(index))) {
        const QSignalBlocker blocker(m_comboWeek);
        m_comboWeek->setCurrentIndex(m_editor->week());
    }
    paint();
}

void TformScheduleIO::addItem(const QTreeWidgetItem* item)
{
    if (!item)
        return;
    dropPicked();
    const RuleResult result = m_editor->add(toCodePage(item->text(0)));
    dialogparts::answered(this, result);
    paint();
    // On success, result.id is the slot the new game went into.
    if (result.ok())
        m_gridSchedule->scrollToItem(m_gridSchedule->topLevelItem(result.id));
}

void TformScheduleIO::removeGame(int slot)
{
    if (slot < 0)
        return;
    dropPicked();
    // The side is read before the remove and repaint, so the selection returns to the same column
    // at the slot the editor gives back.
    const int side = currentSide();
    const int next = m_editor->remove(slot);
    paint();
    selectCell(next, side);
}

void TformScheduleIO::moveGame(bool up)
{
    const int slot = currentSlot();
    if (slot < 0)
        return;
    dropPicked();
    const int side = currentSide();
    // The editor returns the slot where the game now sits, and the selection follows it.
    const int now = up ? m_editor->moveUp(slot) : m_editor->moveDown(slot);
    paint();
    selectCell(now, side);
}

void TformScheduleIO::clearWeek()
{
    dropPicked();
    m_editor->clearWeek();
    paint();
}

void TformScheduleIO::openOptions()
{
    dropPicked();
    // The grid is refreshed and repainted only when the options changed whether many games are
    // allowed.
    const bool before = m_editor->manyGamesAllowed();
    TformOptions options(m_registry, TformOptions::kSchedulePageOnly, this);
    options.exec();
    if (m_editor->manyGamesAllowed() != before) {
        m_editor->refresh();
        paint();
    }
}

void TformScheduleIO::dropFromList(const QString& item, int slot, int side)
{
    dialogparts::answered(this, m_editor->dropFromList(toCodePage(item), slot, ScheduleEditor::Side(side)));
    paint();
}

void TformScheduleIO::dropOnGrid(int fromSlot, int fromSide, int slot, int side)
{
    // The target cell is selected only when the move was accepted.
    if (dialogparts::answered(this, m_editor->dropOnGrid(fromSlot, ScheduleEditor::Side(fromSide), slot,
                                                         ScheduleEditor::Side(side)))) {
        paint();
        selectCell(slot, side);
    }
}

void TformScheduleIO::dropOnList(int fromSlot, int fromSide)
{
    dialogparts::answered(this, m_editor->dropOnList(fromSlot, ScheduleEditor::Side(fromSide)));
    paint();
    // The source cell is reselected whether or not the return was accepted.
    selectCell(fromSlot, fromSide);
}

void TformScheduleIO::pickOrPut(bool inList)
{
    // The first Space picks a franchise: the list's current item (slot -1), or a non-empty grid
    // cell, which is shown in bold. An empty cell or no current item picks nothing.
    if (!m_picked.active) {
        if (inList) {
            if (const QTreeWidgetItem* item = m_listTeams->currentItem())
                m_picked = {true, item->text(0), -1, 0};
        } else if (currentSlot() >= 0 && !m_gridSchedule->currentIndex().data().toString().isEmpty()) {
            m_picked = {true, m_gridSchedule->currentIndex().data().toString(), currentSlot(), currentSide()};
        }
        if (m_picked.active && m_picked.slot >= 0) {
            QFont font = m_gridSchedule->font();
            font.setBold(true);
            m_gridSchedule->topLevelItem(m_picked.slot)->setFont(m_picked.side, font);
        }
        return;
    }
    // The second Space puts the pick down. The pick is copied, then cleared, so its bold is
    // removed before the move repaints. In the list, only a grid pick returns there, and a list
    // pick is simply dropped. On the grid, a list pick fills the current cell and a grid pick
    // moves to it.
    const Picked picked = m_picked;
    dropPicked();
    if (inList) {
        if (picked.slot >= 0)
            dropOnList(picked.slot, picked.side);
    } else if (currentSlot() >= 0) {
        if (picked.slot < 0)
            dropFromList(picked.item, currentSlot(), currentSide());
        else
            dropOnGrid(picked.slot, picked.side, currentSlot(), currentSide());
    }
}

void TformScheduleIO::dropPicked()
{
    // The picked cell's font is reset to the grid's font before the pick is forgotten.
    if (m_picked.active && m_picked.slot >= 0)
        m_gridSchedule->topLevelItem(m_picked.slot)->setFont(m_picked.side, m_gridSchedule->font());
    m_picked = {};
}

bool TformScheduleIO::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the grid or the list are handled here. Returning true consumes the key;
    // a break passes it on to normal handling.
    if (event->type() != QEvent::KeyPress || (watched != m_gridSchedule && watched != m_listTeams))
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool inList = watched == m_listTeams;
    switch (key->key()) {
    case Qt::Key_Space: pickOrPut(inList); return true;
    // Escape only cancels a pick. Without one, the key passes on.
    case Qt::Key_Escape:
        if (!m_picked.active)
            break;
        dropPicked();
        return true;
    // Enter adds a game only from the list.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!inList)
            break;
        addItem(m_listTeams->currentItem());
        return true;
    case Qt::Key_Delete:
        if (inList)
            break;
        removeGame(currentSlot());
        return true;
    // Backspace returns just the current cell's franchise to the list, and empty cells are
    // ignored. The key is consumed either way.
    case Qt::Key_Backspace:
        if (inList)
            break;
        if (currentSlot() >= 0 && !m_gridSchedule->currentIndex().data().toString().isEmpty())
            dropOnList(currentSlot(), currentSide());
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Plain arrows keep their normal navigation. Only Ctrl with Up or Down on the grid moves a
        // game.
        if (inList || !(key->modifiers() & Qt::ControlModifier))
            break;
        moveGame(key->key() == Qt::Key_Up);
        return true;
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}
