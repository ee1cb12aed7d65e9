#pragma once

// What the franchise and division dialogs share: three pages (New, Edit,
// Delete) of which the last two are offered only while there is something to
// edit, text boxes as long as the record fields they fill, and the lists
// whose items the rules choose.

#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;
struct ListChoice;
struct TextBox;

namespace leaguepages {

enum Page { kNewPage = 0, kEditPage = 1, kDeletePage = 2 };

// The page a caller's mode names; anything else is the New page.
int pageOfMode(int mode);

// A box that takes at most as many characters as the field holds, and is
// about as wide as they need.
QLineEdit* textBox(QWidget* parent, const QString& name, const TextBox& box);
// A label whose access key moves to `buddy`.
QLabel* labelFor(QWidget* buddy, const QString& text);
QLabel* textLine(QWidget* parent, const QString& text);
QPushButton* pushButton(QWidget* parent, const char* name, const QString& caption);

// The same choice in name order, the same name chosen.
ListChoice sortedChoice(ListChoice choice);

// The choice's names into the control, its chosen item selected, without
// the control telling anyone: filling is not the user choosing. False, with
// the rules' message shown, when there is nothing to choose.
bool fillChoice(QComboBox* box, const ListChoice& choice);
bool fillChoice(QListWidget* list, const ListChoice& choice);

// Calls `chosen` with the item's text when the user picks an item: a click,
// or letting go of the Up or Down arrow key.
void onUserChoice(QListWidget* list, std::function<void(const QString&)> chosen);

// Offers the Edit and Delete pages or takes them away; without them the New
// page is shown (which prepares it).
void offerEditPages(QTabWidget* pages, bool offered);

} // namespace leaguepages
