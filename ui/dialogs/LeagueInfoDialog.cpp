/*
 * A modal dialog of tabbed new, edit and delete pages over league records. openPages builds the
 * tabs from a PageSet, picks the opening page and prepares each page as it becomes current; the
 * edit and delete tabs are hidden while anythingToEdit is false. The helpers build the boxes,
 * labels, buttons and list-based delete pages, fill boxes and lists from a ListChoice, and pass
 * each rule's answer through answered, which emits carriedOut when the operation took effect.
 * reject calls closing once, however often the dialog is closed.
 */
#include "dialogs/LeagueInfoDialog.h"

#include "AppMessage.h"
#include "CodePageText.h"
#include "dialogs/DialogParts.h"
#include "rules/LeagueRules.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Widest a box grows, in characters; longer fields scroll.
constexpr int kWidestBox = 32;

// Nothing to choose is a negative selection or an empty name list. Its message, if any, is shown
// over the control's window, and true tells the caller to leave the control empty.
bool nothingToChoose(QWidget* control, const ListChoice& choice)
{
    if (choice.selected >= 0 && !choice.names.empty())
        return false;
    if (!choice.message.empty())
        showMessage(control->window(), QMessageBox::Critical, fromCodePage(choice.message));
    return true;
}

// Hands the list's key events to `handler`, which answers whether it took
// the event.
class ListKeys : public QObject {
public:
    // Parented to the list, so the filter is deleted along with it.
    ListKeys(QListWidget* list, std::function<bool(const QKeyEvent&)> handler)
        : QObject(list), m_handler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only key presses and releases reach the handler; an event it declines goes on to the
        // list as usual.
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
            m_handler(*static_cast<QKeyEvent*>(event)))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(const QKeyEvent&)> m_handler;
};

} // namespace

LeagueInfoDialog::LeagueInfoDialog(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

// pages.titles and pages.defaultButtons are indexed like pages.pages, and the page indices
// kNewPage, kEditPage and kDeletePage must match the order of the tabs.
void LeagueInfoDialog::openPages(const PageSet& pages, int mode)
{
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QLatin1String(pages.name));
    for (std::size_t i = 0; i < pages.pages.size(); ++i)
        m_pages->addTab(pages.pages[i], pages.titles[i]);
    m_defaultButtons = pages.defaultButtons;

    auto* btnCancel = pushButton(this, "btnCancel", QStringLiteral("&Close"));
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &LeagueInfoDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttonRow({btnCancel}));

    // Opening on a page prepares it once, not once more for the switch.
    {
        // The blocker stops currentChanged while the opening tab is set and followCount runs. The
        // connection is made only after the explicit preparePage, so the first page is prepared
        // exactly once.
        const QSignalBlocker blocker(m_pages);
        // Any mode other than edit or delete opens on the new page.
        m_pages->setCurrentIndex(mode == kEditPage || mode == kDeletePage ? mode : kNewPage);
        followCount();
    }
    preparePage(m_pages->currentIndex());
    connect(m_pages, &QTabWidget::currentChanged, this, &LeagueInfoDialog::preparePage);
}

void LeagueInfoDialog::followCount()
{
    // The view moves to the new page before the tabs are hidden, so the current tab is never a
    // hidden one.
    const bool offered = anythingToEdit();
    if (!offered)
        m_pages->setCurrentIndex(kNewPage);
    m_pages->setTabVisible(kEditPage, offered);
    m_pages->setTabVisible(kDeletePage, offered);
}

void LeagueInfoDialog::preparePage(int page)
{
    switch (page) {
    case kNewPage: clearNewPage(); break;
    case kEditPage: prepareEditPage(); break;
    case kDeletePage: prepareDeletePage(); break;
    default: return;
    }
    // Runs on every switch, so the current page's button is the one Enter presses; an unknown
    // index returns above without touching any button.
    m_defaultButtons[std::size_t(page)]->setDefault(true);
}

LeagueInfoDialog::DeletePage LeagueInfoDialog::buildDeletePage(const char* pageName, const QString& line,
                                                               const char* listName, const char* buttonName)
{
    DeletePage built;
    built.page = new QWidget;
    built.page->setObjectName(QLatin1String(pageName));
    auto* layout = new QVBoxLayout(built.page);
    layout->addWidget(new QLabel(line, built.page));

    QListWidget* list = built.list = new QListWidget(built.page);
    list->setObjectName(QLatin1String(listName));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(list, 1);
    QPushButton* button = built.button = pushButton(built.page, buttonName, QStringLiteral("&Delete It!"));
    layout->addLayout(buttonRow({button}));

    // A click, or letting go of an arrow key, is the user choosing.
    connect(list, &QListWidget::itemClicked, this,
            [this](const QListWidgetItem* item) { remember(item->text()); });
    // A bare Delete press clicks the page's button, and its release is swallowed too; Delete with
    // a modifier goes to the list. Up and Down are handled by the list first, and on release the
    // new current item is remembered.
    list->installEventFilter(new ListKeys(list, [this, list, button](const QKeyEvent& key) {
        if (key.key() == Qt::Key_Delete && key.modifiers() == Qt::NoModifier) {
            if (key.type() == QEvent::KeyPress)
                button->click();
            return true;
        }
        if (key.type() == QEvent::KeyRelease && (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down) &&
            list->currentItem())
            remember(list->currentItem()->text());
        return false;
    }));
    return built;
}

void LeagueInfoDialog::deleteSelected(QListWidget* list,
                                      const std::function<RuleResult(const QString&)>& remove)
{
    // The list allows a single selection, so the first selected item is the only one. It leaves
    // the list only when the rule says it was carried out, and takeItem hands it back to be
    // deleted here.
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty())
        return;
    QListWidgetItem* item = selected.first();
    if (answered(remove(item->text())))
        delete list->takeItem(list->row(item));
}

bool LeagueInfoDialog::answered(const RuleResult& result)
{
    const bool done = dialogparts::answered(this, result);
    if (done)
        emit carriedOut();
    return done;
}

void LeagueInfoDialog::reject()
{
    // m_closed makes closing run only on the first reject.
    if (!m_closed) {
        m_closed = true;
        closing();
    }
    QDialog::reject();
}

QLineEdit* LeagueInfoDialog::textBox(QWidget* parent, const QString& name, const TextBox& box)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(box.maxLength);
    // The width comes from maxLength held between 3 and 32 characters, plus one character and 12
    // pixels: maxLength 40 gives 33 average characters + 12, and maxLength 1 gives 4 + 12.
    const int shown = std::min(std::max(box.maxLength, 3), kWidestBox);
    edit->setFixedWidth(edit->fontMetrics().averageCharWidth() * (shown + 1) + 12);
    return edit;
}

QLabel* LeagueInfoDialog::labelFor(QWidget* buddy, const QString& text)
{
    auto* label = new QLabel(text, buddy->parentWidget());
    // The label's name is "label" followed by the buddy's name, and it is placed in the buddy's
    // parent.
    label->setObjectName(QStringLiteral("label") + buddy->objectName());
    label->setBuddy(buddy);
    return label;
}

QPushButton* LeagueInfoDialog::pushButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QHBoxLayout* LeagueInfoDialog::buttonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}

bool LeagueInfoDialog::fillChoice(QComboBox* box, const ListChoice& choice)
{
    // Clearing and filling happen with signals blocked, so the page's change handlers do not run
    // for the chosen item.
    const QSignalBlocker blocker(box);
    box->clear();
    if (nothingToChoose(box, choice))
        return false;
    for (const std::string& name : choice.names)
        box->addItem(fromCodePage(name));
    box->setCurrentIndex(choice.selected);
    // The page is about this choice: the keyboard starts there.
    box->setFocus();
    return true;
}

bool LeagueInfoDialog::fillChoice(QListWidget* list, const ListChoice& choice)
{
    // Same as the combo box form: signals are blocked while filling, and the chosen row and focus
    // are set without notifying anyone.
    const QSignalBlocker blocker(list);
    list->clear();
    if (nothingToChoose(list, choice))
        return false;
    for (const std::string& name : choice.names)
        list->addItem(fromCodePage(name));
    list->setCurrentRow(choice.selected);
    list->setFocus();
    return true;
}
