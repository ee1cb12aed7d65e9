#pragma once

// The tree view "treeSelect" of the main window: it shows the report tree
// model (data98's ReportTree) as it is, asks the model whether a node may
// open, keeps the model's selection and expanded states in step with the
// view, and announces a report request on a double-click or the Enter key.

#include "reports/ReportTree.h"

#include <QHash>
#include <QIcon>
#include <QTreeWidget>

#include <vector>

class ReportTreeView : public QTreeWidget {
    Q_OBJECT

public:
    explicit ReportTreeView(QWidget* parent = nullptr);

    // Shows `tree` (which must outlive the view's use of it, or be replaced
    // with null first). The view is filled anew from the model.
    void setTree(ReportTree* tree);
    ReportTree* tree() const { return m_tree; }

    // Fills the view again from the model, after the model was rebuilt.
    void reload();
    // Refills one group in the model and in the view.
    void refillGroup(int group);

    ReportTree::Node* selectedNode() const;
    ReportTree::Node* nodeOf(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* itemOf(const ReportTree::Node* node) const;
    // The image the node shows now (its selected image while selected).
    int imageOf(const QTreeWidgetItem* item) const;

    // The 19 by 12 icon of an image index: 0 folder, 1 open folder, 2 page,
    // 4 to 10 players by position.
    static QIcon imageIcon(int image);

signals:
    void reportRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillChildren(QTreeWidgetItem* item, const ReportTree::Node& node);
    QTreeWidgetItem* makeItem(const ReportTree::Node& node);
    void forgetItems(QTreeWidgetItem* item);
    void nodeExpanded(QTreeWidgetItem* item);
    void nodeCollapsed(QTreeWidgetItem* item);
    void selectionMoved(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void showImage(QTreeWidgetItem* item, bool selected);

    ReportTree* m_tree = nullptr;
    QHash<const ReportTree::Node*, QTreeWidgetItem*> m_items;
    bool m_filling = false;
};
