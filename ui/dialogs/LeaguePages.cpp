/*
 * Free helpers that the franchise and division dialogs build their pages from. fillChoice fills a
 * list or box from the rules' ListChoice with its signals blocked, and nothingToChoose reports an
 * empty choice. onUserChoice passes on only what the user picks, by click or by an arrow-key
 * release caught by a filter that the list owns. pageOfMode and offerEditPages keep the page
 * control on New whenever Edit and Delete aren't there.
 */
#include "dialogs/LeaguePages.h"

#include "AppMessage.h"
#include "CodePageText.h"
#include "rules/LeagueRules.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>
#include <utility>

namespace leaguepages {

namespace {

// Widest a box grows, in characters; longer fields scroll.
constexpr int kWidestBox = 32;

// A choice with no names or a negative selection has nothing to choose. The rules' message, if
// there is one, is shown with the critical icon over the control's window; an empty message shows
// nothing, but the answer is still true.
bool nothingToChoose(QWidget* control, const ListChoice& choice)
{
    if (choice.selected >= 0 && !choice.names.empty())
        return false;
    if (!choice.message.empty())
        showMessage(control->window(), QMessageBox::Critical, fromCodePage(choice.message));
    return true;
}

// Parented to the list, so it goes when the list goes. It only watches: returning the base answer
// lets the list handle the key itself, and by the time the key is let go the list has moved its
// current item.
class ArrowRelease : public QObject {
public:
    ArrowRelease(QListWidget* list, std::function<void(const QString&)> chosen)
        : QObject(list), m_list(list), m_chosen(std::move(chosen))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Up || key == Qt::Key_Down) && m_list->currentItem())
                m_chosen(m_list->currentItem()->text());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QListWidget* m_list;
    std::function<void(const QString&)> m_chosen;
};

} // namespace

int pageOfMode(int mode)
{
    return mode == kEditPage || mode == kDeletePage ? mode : kNewPage;
}

QLineEdit* textBox(QWidget* parent, const QString& name, const TextBox& box)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(box.maxLength);
    // Shows between 3 and 32 characters, plus one and a fixed margin. A 2-character field is 4
    // average widths wide, and a 50-character one is 33.
    const int shown = std::min(std::max(box.maxLength, 3), kWidestBox);
    edit->setFixedWidth(edit->fontMetrics().averageCharWidth() * (shown + 1) + 12);
    return edit;
}

QLabel* labelFor(QWidget* buddy, const QString& text)
{
    auto* label = new QLabel(text, buddy->parentWidget());
    label->setObjectName(QStringLiteral("label") + buddy->objectName());
    label->setBuddy(buddy);
    return label;
}

QLabel* textLine(QWidget* parent, const QString& text)
{
    return new QLabel(text, parent);
}

QPushButton* pushButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

ListChoice sortedChoice(ListChoice choice)
{
    // A selection outside the names returns the choice unsorted. Otherwise the chosen name is
    // copied before the sort and found again: b, a, c with 0 chosen become a, b, c with 1. Of
    // equal names, the first is taken.
    if (choice.selected < 0 || choice.selected >= int(choice.names.size()))
        return choice;
    const std::string chosen = choice.names[std::size_t(choice.selected)];
    std::sort(choice.names.begin(), choice.names.end());
    choice.selected = int(std::find(choice.names.begin(), choice.names.end(), chosen) - choice.names.begin());
    return choice;
}

bool fillChoice(QComboBox* box, const ListChoice& choice)
{
    const QSignalBlocker blocker(box);
    // Cleared before the check, so an empty choice leaves the control empty.
    box->clear();
    if (nothingToChoose(box, choice))
        return false;
    for (const std::string& name : choice.names)
        box->addItem(fromCodePage(name));
    box->setCurrentIndex(choice.selected);
    return true;
}

bool fillChoice(QListWidget* list, const ListChoice& choice)
{
    const QSignalBlocker blocker(list);
    list->clear();
    if (nothingToChoose(list, choice))
        return false;
    for (const std::string& name : choice.names)
        list->addItem(fromCodePage(name));
    list->setCurrentRow(choice.selected);
    return true;
}

void onUserChoice(QListWidget* list, std::function<void(const QString&)> chosen)
{
    // The lambda copies chosen before it is moved into the filter; the other order would leave the
    // lambda an empty function.
    QObject::connect(list, &QListWidget::itemClicked, list,
                     [chosen](const QListWidgetItem* item) { chosen(item->text()); });
    list->installEventFilter(new ArrowRelease(list, std::move(chosen)));
}

void offerEditPages(QTabWidget* pages, bool offered)
{
    // New is made current before the others are hidden, so a hidden page never stays current.
    if (!offered)
        pages->setCurrentIndex(kNewPage);
    pages->setTabVisible(kEditPage, offered);
    pages->setTabVisible(kDeletePage, offered);
}

} // namespace leaguepages
