#pragma once

// What the franchise and division dialogs share: three pages, New, Edit and
// Delete, of which the last two are offered only while there is something
// to edit; each page prepared when it is shown and its own button the
// default; a Delete page that lists what can go; text boxes as long as the
// record fields they fill; and "&Close" (Esc too), which does the dialog's
// closing work once.

#include "rules/RuleResult.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
struct ListChoice;
struct TextBox;

class LeagueInfoDialog : public QDialog {
    Q_OBJECT

public:
    enum Page { kNewPage = 0, kEditPage = 1, kDeletePage = 2 };

signals:
    // The rules carried out what the user asked (a record created, changed
    // or deleted, or one loaded for editing) while the dialog stays open;
    // what shows the league's counts follows it.
    void carriedOut();

public slots:
    void reject() override;

protected:
    explicit LeagueInfoDialog(QWidget* parent);

    struct PageSet {
        const char* name;
        std::array<QWidget*, 3> pages;
        std::array<QString, 3> titles;
        std::array<QPushButton*, 3> defaultButtons;
    };
    // Puts the pages in their page control over the Close button and opens
    // on the page `mode` names (a Page, anything else New); on New whatever
    // the mode when there is nothing to edit.
    void openPages(const PageSet& pages, int mode);
    // Offers the Edit and Delete pages while there is anything to edit, or
    // takes them away and shows New.
    void followCount();

    // The Delete page: its line, the list, and "&Delete It!" (also the
    // Delete key in the list). The user's choices in the list go to
    // remember().
    struct DeletePage {
        QWidget* page = nullptr;
        QListWidget* list = nullptr;
        QPushButton* button = nullptr;
    };
    DeletePage buildDeletePage(const char* pageName, const QString& line, const char* listName,
                               const char* buttonName);
    // Removes the list's selected item through `remove`, which answers what
    // the rules did; the item leaves the list when the record is gone.
    void deleteSelected(QListWidget* list, const std::function<RuleResult(const QString& name)>& remove);
    // The rules' answer shown as the set-up dialogs show it, refusals with
    // the information icon; true when the operation was carried out.
    bool answered(const RuleResult& result);

    // A box that takes at most as many characters as the field holds, and
    // is about as wide as they need.
    static QLineEdit* textBox(QWidget* parent, const QString& name, const TextBox& box);
    // A label whose access key moves to `buddy`.
    static QLabel* labelFor(QWidget* buddy, const QString& text);
    static QPushButton* pushButton(QWidget* parent, const char* name, const QString& caption);
    // The buttons at the right of their row.
    static QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons);

    // The choice's names into the control, its chosen item selected, without
    // the control telling anyone: filling is not the user choosing. False,
    // with the rules' message shown, when there is nothing to choose.
    static bool fillChoice(QComboBox* box, const ListChoice& choice);
    static bool fillChoice(QListWidget* list, const ListChoice& choice);

    // Whether the season has what the Edit and Delete pages work on.
    virtual bool anythingToEdit() const = 0;
    // What each page does when it is shown.
    virtual void clearNewPage() = 0;
    virtual void prepareEditPage() = 0;
    virtual void prepareDeletePage() = 0;
    // The user chose an item of the Delete page's list.
    virtual void remember(const QString& name) = 0;
    // Done once, when the dialog closes.
    virtual void closing() = 0;

private:
    void preparePage(int page);

    QTabWidget* m_pages = nullptr;
    std::array<QPushButton*, 3> m_defaultButtons{};
    bool m_closed = false;
};
