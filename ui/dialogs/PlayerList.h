#pragma once

// The dialogs' lists of NFL players: name, position and NFL team, with the
// player's id in a hidden last column that the dialogs read back.

#include <QString>

class Player;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QWidget;
class QTreeWidgetItem;

namespace playerlist {

constexpr int kIdColumn = 3;

// Columns, one row per player, whole rows selected.
void setUp(QTreeWidget* list, const QString& nameHeader, const QString& idHeader = QStringLiteral("Id"));
// A row for the player; a null player (an id no player has) shows the id only.
QTreeWidgetItem* row(const Player* player, int id);
int idOf(const QTreeWidgetItem* row);
// The box a part of a name is typed in ("editFind", "part of a name"), with
// its "&Find:" label as `label`.
QLineEdit* findBox(QWidget* parent, QLabel*& label);

} // namespace playerlist
