#pragma once

// The main window's menu bar and toolbar, built from tables. Every menu,
// command and button gets its objectName from the table; the window binds
// the commands it can carry out to their handlers by those names.

#include <QStyle>

class QMenuBar;
class QWidget;
class QToolButton;

namespace mainmenus {

enum class Entry { kMenu, kCommand, kSeparator };

struct MenuEntry {
    Entry kind;
    const char* parent; // objectName of the menu it sits in; "" for the menu bar
    const char* name;
    const char* caption;
    const char* shortcut;
};

struct ButtonEntry {
    const char* name;
    const char* hint;
    const char* command; // objectName of the menu command the button stands for
    const char* themeIcon;
    QStyle::StandardPixmap styleIcon;
};

// Adds every menu and command of the table to the bar.
void buildMenus(QMenuBar* bar);

// Adds the toolbar buttons (flat, 31 by 31, with their hints) to `panel`,
// left to right, and answers them in table order.
QList<QToolButton*> buildToolbar(QWidget* panel);

// A flat button with an icon and a hint, as the toolbar and the page row use.
QToolButton* makeButton(QWidget* parent, const char* name, const char* hint, const char* themeIcon,
                        QStyle::StandardPixmap styleIcon, int size);

// The buttons' table, for the window to bind them to their commands.
const ButtonEntry* toolbarEntries(int* count);

// Whether the command (a menu command's objectName) changes the league: a
// window that only reads the league offers none of these.
bool changesLeague(const QString& command);

} // namespace mainmenus
