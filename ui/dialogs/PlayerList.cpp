/*
 * Helpers the player dialogs build their lists with. setUp lays out the four columns, row makes
 * one item per player, and idOf reads the hidden id back from an item, so the id survives whatever
 * the visible columns show.
 */
#include "dialogs/PlayerList.h"

#include "CodePageText.h"
#include "league/Player.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace playerlist {

void setUp(QTreeWidget* list, const QString& nameHeader, const QString& idHeader)
{
    list->setHeaderLabels({nameHeader, QStringLiteral("Pos"), QStringLiteral("Team"), idHeader});
    // The id stays in each item for idOf but is never shown.
    list->setColumnHidden(kIdColumn, true);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Position and team are short codes ("QB", "Dal"): the name takes the rest.
    const int narrow = list->fontMetrics().horizontalAdvance(QStringLiteral("Pitt")) + 18;
    list->header()->resizeSection(1, narrow);
    list->header()->resizeSection(2, narrow);
}

QTreeWidgetItem* row(const Player* player, int id)
{
    // A null player gives an empty name, position and team. The player's text 4 fills Pos and text
    // 3 fills Team.
    return new QTreeWidgetItem({player ? fromCodePage(player->name()) : QString(),
                                player ? fromCodePage(player->text(4)) : QString(),
                                player ? fromCodePage(player->text(3)) : QString(), QString::number(id)});
}

int idOf(const QTreeWidgetItem* row)
{
    // No row, or an id text that isn't a number, gives 0.
    return row ? row->text(kIdColumn).toInt() : 0;
}

QLineEdit* findBox(QWidget* parent, QLabel*& label)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("editFind"));
    box->setPlaceholderText(QStringLiteral("part of a name"));
    box->setClearButtonEnabled(true);
    label = new QLabel(QStringLiteral("&Find:"), parent);
    label->setBuddy(box);
    return box;
}

} // namespace playerlist
