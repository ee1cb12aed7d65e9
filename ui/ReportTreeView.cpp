/*
 * Mirrors a ReportTree model in a one-column QTreeWidget. Each item stores its node's address and
 * two image indexes in data roles, and m_items maps each node back to its item. reload and
 * refillGroup rebuild items with m_filling set, so the expand, collapse and selection handlers
 * write nothing back. Outside filling, those handlers ask the model before opening a node and
 * record expansion and selection in it.
 */
#include "ReportTreeView.h"

#include "AppMessage.h"
#include "CodePageText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace {

// Item data roles: the node's address as an integer, its normal image index and its selected image
// index.
constexpr int kNodeRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kSelectedImageRole = Qt::UserRole + 2;
constexpr QSize kImageSize(19, 12);

// One colour per position group of the player nodes (QB, RB, WR, TE, K, D, ST).
constexpr QRgb kPositionColours[] = {0xC0392B, 0x2E86C1, 0x28B463, 0xD68910, 0x8E44AD, 0x566573, 0x17A589};

// Places a 12 by 12 style icon 3 pixels in from the left of the 19 by 12 image, so folders and
// pages line up with the position dots.
QIcon framedIcon(const QIcon& icon)
{
    QPixmap canvas(kImageSize);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    icon.paint(&painter, QRect(QPoint(3, 0), QSize(12, 12)));
    return QIcon(canvas);
}

QIcon positionIcon(int group)
{
    QPixmap canvas(kImageSize);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x30, 0x30, 0x30));
    painter.setBrush(QColor(kPositionColours[group]));
    painter.drawEllipse(QRectF(5.5, 1.5, 9, 9));
    return QIcon(canvas);
}

} // namespace

ReportTreeView::ReportTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("treeSelect"));
    setHeaderHidden(true);
    setColumnCount(1);
    setIndentation(23);
    setIconSize(kImageSize);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(true);

    connect(this, &QTreeWidget::itemExpanded, this, &ReportTreeView::nodeExpanded);
    connect(this, &QTreeWidget::itemCollapsed, this, &ReportTreeView::nodeCollapsed);
    connect(this, &QTreeWidget::currentItemChanged, this, &ReportTreeView::selectionMoved);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { emit reportRequested(); });
}

QIcon ReportTreeView::imageIcon(int image)
{
    // Built once on first use, which needs the application's style to exist.
    static const QIcon folder = framedIcon(QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon));
    static const QIcon openFolder = framedIcon(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon));
    static const QIcon page = framedIcon(QApplication::style()->standardIcon(QStyle::SP_FileIcon));
    if (image == ReportTree::kFolderImage)
        return folder;
    if (image == ReportTree::kOpenFolderImage)
        return openFolder;
    // Player images count from the model's first player index; that index itself gives group 0,
    // the first colour.
    const int group = image - ReportTree::kFirstPlayerImage;
    if (group >= 0 && group < int(std::size(kPositionColours))) {
        // Each position icon is painted on first request and kept. Any index that is neither a
        // folder nor a player gets the page icon.
        static QIcon players[std::size(kPositionColours)];
        if (players[group].isNull())
            players[group] = positionIcon(group);
        return players[group];
    }
    return page;
}

void ReportTreeView::setTree(ReportTree* tree)
{
    m_tree = tree;
    reload();
}

QTreeWidgetItem* ReportTreeView::makeItem(const ReportTree::Node& node)
{
    auto* item = new QTreeWidgetItem(QStringList(fromCodePage(node.text)));
    // Stores the node's address, so the node must outlive the item; reload and refillGroup replace
    // items when the model rebuilds its nodes.
    item->setData(0, kNodeRole, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(&node)));
    item->setData(0, kImageRole, node.image);
    item->setData(0, kSelectedImageRole, node.selectedImage);
    item->setIcon(0, imageIcon(node.image));
    m_items.insert(&node, item);
    fillChildren(item, node);
    return item;
}

void ReportTreeView::fillChildren(QTreeWidgetItem* item, const ReportTree::Node& node)
{
    QList<QTreeWidgetItem*> children;
    children.reserve(qsizetype(node.children.size()));
    for (const auto& child : node.children)
        children.append(makeItem(*child));
    item->addChildren(children);
    // A folder shows that it may be opened even while empty, so that the
    // model can say why it stays shut.
    if (node.isFolder() && node.parent == nullptr)
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

void ReportTreeView::reload()
{
    // m_filling stays true for the whole refill and is restored on every return. Signals raised by
    // adding, expanding and selecting are therefore not written back to the model.
    const QScopedValueRollback<bool> filling(m_filling, true);
    {
        // Signals are blocked only around clear, so the removal does not report a current item
        // that is about to be deleted.
        const QSignalBlocker blocker(this);
        clear();
    }
    m_items.clear();
    if (!m_tree)
        return;
    QList<QTreeWidgetItem*> top;
    for (const auto& node : m_tree->topLevel())
        top.append(makeItem(*node));
    addTopLevelItems(top);
    // Expansion is applied once every item is in the view, taken from each node's own expanded
    // flag.
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
        if (it.key()->expanded)
            it.value()->setExpanded(true);
    if (QTreeWidgetItem* item = itemOf(m_tree->selected())) {
        setCurrentItem(item);
        showImage(item, true);
    }
}

// Removes every descendant of item from m_items, depth first; item itself stays mapped.
void ReportTreeView::forgetItems(QTreeWidgetItem* item)
{
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        forgetItems(child);
        m_items.remove(nodeOf(child));
    }
}

void ReportTreeView::refillGroup(int group)
{
    if (!m_tree)
        return;
    QTreeWidgetItem* item = itemOf(m_tree->groupNode(group));
    const QScopedValueRollback<bool> filling(m_filling, true);
    // The old child items are dropped before the model refills the group, while their node
    // addresses are still the recorded ones.
    if (item) {
        forgetItems(item);
        qDeleteAll(item->takeChildren());
    }
    m_tree->refillGroup(group);
    const ReportTree::Node* node = m_tree->groupNode(group);
    if (!item || !node)
        return;
    fillChildren(item, *node);
    item->setExpanded(node->expanded);
    if (QTreeWidgetItem* selected = itemOf(m_tree->selected())) {
        setCurrentItem(selected);
        showImage(selected, true);
    }
}

ReportTree::Node* ReportTreeView::nodeOf(const QTreeWidgetItem* item) const
{
    if (!item)
        return nullptr;
    return reinterpret_cast<ReportTree::Node*>(item->data(0, kNodeRole).value<quintptr>());
}

QTreeWidgetItem* ReportTreeView::itemOf(const ReportTree::Node* node) const
{
    return node ? m_items.value(node, nullptr) : nullptr;
}

ReportTree::Node* ReportTreeView::selectedNode() const
{
    return nodeOf(currentItem());
}

int ReportTreeView::imageOf(const QTreeWidgetItem* item) const
{
    if (!item)
        return -1;
    // The current item reports its selected image and any other item its normal one; null answers
    // -1.
    return item->data(0, item == currentItem() ? kSelectedImageRole : kImageRole).toInt();
}

void ReportTreeView::showImage(QTreeWidgetItem* item, bool selected)
{
    item->setIcon(0, imageIcon(item->data(0, selected ? kSelectedImageRole : kImageRole).toInt()));
}

void ReportTreeView::nodeExpanded(QTreeWidgetItem* item)
{
    ReportTree::Node* node = nodeOf(item);
    if (m_filling || !m_tree || !node)
        return;
    std::string message;
    // The model may refuse to open a node. The item is then shut again under m_filling, so
    // nodeCollapsed records nothing, and the model's reason is shown if it gave one.
    if (!m_tree->mayExpand(node, &message)) {
        {
            const QScopedValueRollback<bool> filling(m_filling, true);
            item->setExpanded(false);
        }
        if (!message.empty())
            showMessage(this, QMessageBox::Information, fromCodePage(message));
        return;
    }
    node->expanded = true;
    // Opening or shutting a node also makes it the current item.
    setCurrentItem(item);
}

void ReportTreeView::nodeCollapsed(QTreeWidgetItem* item)
{
    ReportTree::Node* node = nodeOf(item);
    if (m_filling || !node)
        return;
    node->expanded = false;
    setCurrentItem(item);
}

void ReportTreeView::selectionMoved(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (previous)
        showImage(previous, false);
    if (current)
        showImage(current, true);
    // The model follows only the moves the user makes; during filling the view is set from the
    // model instead.
    if (m_tree && !m_filling)
        m_tree->setSelected(nodeOf(current));
}

void ReportTreeView::keyPressEvent(QKeyEvent* event)
{
    // Both Return and keypad Enter request the report, and the key is not passed on to the tree.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit reportRequested();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}
