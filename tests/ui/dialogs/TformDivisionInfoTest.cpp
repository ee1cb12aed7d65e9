// The division dialog on the sample league, offscreen, by its control names:
// its pages, what it refuses, what creating, editing and deleting leave in
// the files, and the main window's commands that open it.

#include "DialogControls.h"
#include "SampleFolder.h"
#include "TestSupport.h"

#include "AppMessage.h"
#include "TmainForm.h"
#include "dialogs/TformDivisionInfo.h"
#include "league/Division.h"
#include "league/DivisionQuery.h"
#include "league/MapFactory.h"
#include "league/Team.h"
#include "league/TeamQuery.h"
#include "records/Singleton.h"
#include "records/Sticky.h"
#include "rules/DivisionRules.h"
#include "rules/LeagueRules.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The two divisions the sample league starts with. The Delete page lists them in creation order,
// East before West, and a division added later follows them.
const char kEast[] = "East Division";
const char kWest[] = "West Division";

// Returns the first division that the running registry's division query finds with this text under
// 3002, or null when none matches. After closeAndReopen, a null result shows that a rename or
// delete was read back from the files.
Division* divisionNamed(const std::string& longName)
{
    return Singleton::instance().divisionQuery().findFirstByText(3002, longName);
}

} // namespace

// Each test gets a fresh sample folder from init. Cleanup destroys the dialog before removing the
// folder, so no dialog is left over from the previous test's season.
class TformDivisionInfoTest : public QObject {
    Q_OBJECT

private:
    SampleFolder m_folder;
    // A reference into the folder's message list, so messages the folder collects appear here
    // directly. The tests treat an empty list as "no message was shown".
    QStringList& m_messages = m_folder.messages;
    // League counts taken when the season opens and handed to each dialog. The tests read them
    // after each action to see what the dialog changed, e.g. divisionCount going from 2 to 3 after
    // a create.
    SeasonLoad m_counts;
    std::unique_ptr<TformDivisionInfo> m_dialog;

    // Looks up a named child of the current dialog through the shared helper. It is only
    // meaningful while m_dialog holds a dialog.
    template <class T> T* control(const char* name) const { return controlOf<T>(m_dialog.get(), name); }
    QTabWidget* pages() const { return control<QTabWidget>("pageDivisionInfo"); }
    QString pageShown() const { return pages()->currentWidget()->objectName(); }
    void click(const char* name) { clickButton(m_dialog.get(), name); }
    // Replaces the box's text rather than adding to it: selecting all and deleting empties the
    // box, so typing "EA" over "EAST" leaves "EA". The keys go through the line edit itself, so
    // its maximum length applies while typing.
    void type(const char* name, const QString& text)
    {
        QLineEdit* edit = control<QLineEdit>(name);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    QString text(const char* name) const { return control<QLineEdit>(name)->text(); }

    // Must run before openDialog, because the dialog is built from the live registry and from
    // these counts, which are refreshed from the cache here.
    Singleton& openSeason()
    {
        Singleton& registry = SampleFolder::openSeason();
        m_counts = leagueCounts(registry.cache());
        return registry;
    }
    // The mode chooses the opening page, as the tests show: 0 opens New, 1 opens Edit and 2 opens
    // Delete. A season without divisions opens on New even when 1 is asked for.
    void openDialog(int mode)
    {
        m_dialog = std::make_unique<TformDivisionInfo>(Singleton::instance(), m_counts, mode);
        m_dialog->show();
    }
    // Proves that changes reached the disk. It cancels a visible dialog, destroys it, drops the
    // registry and loads the season again, so anything found afterwards was read from the files.
    // The dialog goes first because it was built on the registry being torn down.
    void closeAndReopen()
    {
        if (m_dialog && m_dialog->isVisible())
            click("btnCancel");
        m_dialog.reset();
        Singleton::teardown();
        openSeason();
    }

private slots:
    // Every test starts from an untouched copy of the sample league.
    void init() { QVERIFY(m_folder.make()); }

    void cleanup()
    {
        m_dialog.reset();
        m_folder.remove();
    }

    void pagesListTheDivisionsAsEachNeeds()
    {
        Singleton& registry = openSeason();
        // "Central" sorts before East and West but is made after them. This makes the sorted Edit
        // combo and the creation-ordered Delete list show different orders.
        QVERIFY(DivisionRules(registry, m_counts).create({"Central Division", "CENT"}).ok());
        // The remembered division; mode 1 should open with the West selected and its names loaded
        // into the boxes.
        registry.sticky().setText(Sticky::kDivision, kWest);
        openDialog(1);
        QCOMPARE(m_dialog->windowTitle(), QString("Division Information"));
        QCOMPARE(pageShown(), QString("sheetEditDivision"));
        QCOMPARE(pages()->tabText(0), QString("New Division"));
        QCOMPARE(pages()->tabText(1), QString("Edit Division"));
        QCOMPARE(pages()->tabText(2), QString("Delete Division"));
        QVERIFY(control<QPushButton>("btnEditDivision")->isDefault());
        // The Edit page's list is sorted, the remembered division loaded.
        auto* divisions = control<QComboBox>("comboEditDivision");
        QCOMPARE(itemsOf(divisions), (QStringList{"Central Division", kEast, kWest}));
        QCOMPARE(divisions->currentText(), QString(kWest));
        QCOMPARE(text("editOldLongName"), QString(kWest));
        QCOMPARE(text("editOldShortName"), QString("WEST"));
        divisions->setCurrentText(kEast);
        QCOMPARE(text("editOldShortName"), QString("EAST"));
        type("editOldShortName", "EA");
        // Reset throws away the typed "EA" and reloads the stored "EAST" for the selected
        // division.
        click("btnResetDivision");
        QCOMPARE(text("editOldShortName"), QString("EAST"));

        // Boxes as long as their fields, labels leading to them.
        const std::pair<const char*, const char*> boxes[] = {{"editNewLongName", "&Long Name:"},
                                                             {"editNewShortName", "&Abbreviation:"},
                                                             {"editOldLongName", "&Long Name:"},
                                                             {"editOldShortName", "A&bbreviation:"}};
        // Even entries are long-name boxes and odd entries are abbreviation boxes. So i % 2 picks
        // the matching limit, and the New and Edit pages share the same field lengths. Each
        // label's object name is "label" followed by its box's name.
        for (std::size_t i = 0; i < 4; ++i) {
            auto* edit = control<QLineEdit>(boxes[i].first);
            QCOMPARE(edit->maxLength(), DivisionRules::boxes()[i % 2].maxLength);
            const auto* label = m_dialog->findChild<QLabel*>(QStringLiteral("label") + boxes[i].first);
            QVERIFY(label && label->buddy() == edit);
            QCOMPARE(label->text(), QString(boxes[i].second));
        }
        // Typing more than the field holds is not possible.
        type("editOldShortName", "NORTHERN");
        // With an abbreviation limit of four, typing "NORTHERN" keeps only "NORT"; the extra keys
        // are dropped as they are typed.
        QCOMPARE(text("editOldShortName"), QString("NORT"));
        QCOMPARE(m_dialog->findChild<QLabel*>("labelcomboEditDivision")->text(),
                 QString("Select Di&vision to Edit:"));
        QCOMPARE(control<QPushButton>("btnNewDivision")->text(), QString("Create &Division"));

        // The Delete page keeps the order the divisions were made in.
        pages()->setCurrentIndex(2);
        QVERIFY(control<QPushButton>("btnDeleteDivision")->isDefault());
        auto* list = control<QListWidget>("listDivisions");
        QCOMPARE(itemsOf(list), (QStringList{kEast, kWest, "Central Division"}));
        QCOMPARE(list->currentItem()->text(), QString(kEast));
        // Moving the Delete selection to the West and escaping leaves the remembered division
        // unchanged. Escape closes the dialog without a message.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(registry.sticky().text(Sticky::kDivision), std::string(kWest));
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));

        // Assigning a new dialog destroys the hidden old one. Mode 0 must open on New, with Create
        // as the default button.
        openDialog(0);
        QCOMPARE(pageShown(), QString("sheetCreateDivision"));
        QVERIFY(control<QPushButton>("btnNewDivision")->isDefault());
    }

    // Each row gives the page (0 New, 1 Edit), the two texts typed and the single message
    // expected. A long name of blanks alone counts as missing. Leading blanks are dropped before
    // the duplicate check, so "  East Division" still collides with the East.
    void refusalsShowTheRulesMessageAndChangeNothing_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("longName");
        QTest::addColumn<QString>("abbreviation");
        QTest::addColumn<QString>("message");
        const QString required = "Long and short division names are required.";
        const QString longTaken = "A duplicate long name is not allowed.";
        const QString shortTaken = "A duplicate short name is not allowed.";
        QTest::newRow("new: no long name") << 0 << ""
                                           << "CENT" << required;
        QTest::newRow("new: no abbreviation") << 0 << "Central"
                                              << "" << required;
        QTest::newRow("new: blanks alone") << 0 << "   "
                                           << "CENT" << required;
        QTest::newRow("new: a long name taken") << 0 << kEast << "EA" << longTaken;
        QTest::newRow("new: taken after the blanks") << 0 << QString("  ") + kEast << "EA" << longTaken;
        QTest::newRow("new: an abbreviation taken") << 0 << "Central"
                                                    << "WEST" << shortTaken;
        // The Edit page holds the East.
        QTest::newRow("edit: no long name") << 1 << ""
                                            << "EAST" << required;
        QTest::newRow("edit: no abbreviation") << 1 << kEast << "" << required;
        QTest::newRow("edit: the West's long name") << 1 << kWest << "EAST" << longTaken;
        QTest::newRow("edit: the West's abbreviation") << 1 << "Eastern"
                                                       << "WEST" << shortTaken;
    }

    void refusalsShowTheRulesMessageAndChangeNothing()
    {
        QFETCH(int, page);
        QFETCH(QString, longName);
        QFETCH(QString, abbreviation);
        QFETCH(QString, message);
        openSeason();
        openDialog(page);
        const char* longBox = page == 0 ? "editNewLongName" : "editOldLongName";
        const char* shortBox = page == 0 ? "editNewShortName" : "editOldShortName";
        type(longBox, longName);
        type(shortBox, abbreviation);
        // The snapshot is taken after typing and before the click, so any file the refused click
        // wrote would make the two snapshots differ.
        const FolderSnapshot before = folderSnapshot(m_folder.home().toStdString());

        click(page == 0 ? "btnNewDivision" : "btnEditDivision");
        QCOMPARE(m_messages, QStringList{message});
        // A refused entry stays in its boxes so it can be corrected, and the count remains at the
        // sample's two.
        QCOMPARE(text(longBox), longName);
        QCOMPARE(text(shortBox), abbreviation);
        QCOMPARE(m_counts.divisionCount, 2);
        QVERIFY(folderSnapshot(m_folder.home().toStdString()) == before);
        // Nothing half-done in memory either.
        QCOMPARE(divisionNamed(kEast)->text(3003), std::string("EAST"));
        QCOMPARE(divisionNamed(kWest)->text(3003), std::string("WEST"));
    }

    void createEditAndDeleteReachTheFiles()
    {
        openSeason();
        openDialog(0);
        // The leading blanks test that the stored name is trimmed. Return in the abbreviation box
        // fires btnNewDivision, the page's default button.
        type("editNewLongName", "  Central Division");
        type("editNewShortName", "CENT");
        QTest::keyClick(control<QLineEdit>("editNewShortName"), Qt::Key_Return);
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
        QCOMPARE(m_counts.divisionCount, 3);
        // After a create both boxes are emptied, ready for the next division.
        QVERIFY(text("editNewLongName").isEmpty() && text("editNewShortName").isEmpty());
        // Said as stored, without the blanks typed before it.
        QCOMPARE(control<QLabel>("labelCreated")->text(), QString("Division \"Central Division\" created."));

        pages()->setCurrentIndex(1);
        auto* divisions = control<QComboBox>("comboEditDivision");
        QCOMPARE(divisions->currentText(), QString("Central Division"));
        type("editOldLongName", "Midlands");
        type("editOldShortName", "MID");
        click("btnEditDivision");
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
        // A rename re-sorts the combo: "Midlands" now falls between East and West and stays
        // selected.
        QCOMPARE(itemsOf(divisions), (QStringList{kEast, "Midlands", kWest}));
        QCOMPARE(divisions->currentText(), QString("Midlands"));

        closeAndReopen();
        // The division last edited is remembered, and the memory survives the reload.
        QCOMPARE(Singleton::instance().sticky().text(Sticky::kDivision), std::string("Midlands"));
        QVERIFY(!divisionNamed("Central Division"));
        const Division* midlands = divisionNamed("Midlands");
        QVERIFY(midlands);
        QCOMPARE(midlands->text(3003), std::string("MID"));

        // Deleting the East asks nothing and leaves its six franchises
        // without a division.
        const int east = divisionNamed(kEast)->id();
        openDialog(2);
        auto* list = control<QListWidget>("listDivisions");
        list->setCurrentRow(0);
        // The Delete key on the list deletes straight away; no question appears, so m_messages
        // stays empty.
        QTest::keyClick(list, Qt::Key_Delete);
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
        QCOMPARE(itemsOf(list), (QStringList{kWest, "Midlands"}));
        QCOMPARE(m_counts.divisionCount, 2);
        // teamCount stays at 12 because the East's franchises are kept, not deleted with it.
        QCOMPARE(m_counts.teamCount, 12);
        // The East, remembered, is gone: the Edit page falls back to the
        // first by name, not the first made.
        pages()->setCurrentIndex(1);
        // "Midlands" is first by name; the East was first by creation order.
        QCOMPARE(control<QComboBox>("comboEditDivision")->currentText(), QString("Midlands"));
        QCOMPARE(text("editOldShortName"), QString("MID"));

        closeAndReopen();
        QVERIFY(!divisionNamed(kEast));
        QCOMPARE(m_counts.divisionCount, 2);
        const Team* anvils = Singleton::instance().teamQuery().findFirstByText(2003, "Ironwood Anvils");
        QVERIFY(anvils);
        QVERIFY(anvils->divisionId() != east);
        // After the reload the franchise points at no division, which shows as a negative id.
        QVERIFY(anvils->divisionId() < 0);
    }

    // Deleting row 0 twice removes both sample divisions. Text typed into the New page's hidden
    // box before each delete checks that the box is cleared when the dialog falls back to New.
    void editAndDeleteGoWithTheLastDivisionAndComeWithTheFirst()
    {
        openSeason();
        openDialog(2);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(pages()->isTabVisible(2));
            control<QListWidget>("listDivisions")->setCurrentRow(0);
            type("editNewLongName", "half typed");
            click("btnDeleteDivision");
        }
        QCOMPARE(m_counts.divisionCount, 0);
        QVERIFY(!pages()->isTabVisible(1) && !pages()->isTabVisible(2));
        QCOMPARE(pageShown(), QString("sheetCreateDivision"));
        QVERIFY(text("editNewLongName").isEmpty());
        QVERIFY(control<QPushButton>("btnNewDivision")->isDefault());
        // A season without divisions opens on New whatever was asked.
        closeAndReopen();
        openDialog(1);
        QCOMPARE(pageShown(), QString("sheetCreateDivision"));
        QVERIFY(!pages()->isTabVisible(1) && !pages()->isTabVisible(2));

        type("editNewLongName", "Only Division");
        type("editNewShortName", "ONLY");
        click("btnNewDivision");
        QVERIFY(pages()->isTabVisible(1) && pages()->isTabVisible(2));
        // After the first create the Edit and Delete tabs return, but the dialog stays on New.
        QCOMPARE(pageShown(), QString("sheetCreateDivision"));
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
    }

    void theMainWindowOpensItAndFollowsTheDivisions()
    {
        // The printer check is replaced with one that reports no printer, so the main window does
        // not depend on the machine's printers.
        TmainForm::setPrinterCheck([] { return false; });
        auto form = std::make_unique<TmainForm>();
        form->show();
        const auto action = [&form](const char* name) { return form->findChild<QAction*>(name); };
        QVERIFY(action("menuDivisionEdit")->isEnabled());

        QString opened;
        // The command opens the dialog modally, so trigger returns only when it closes. The checks
        // are therefore queued on a zero timer that fires inside the dialog's own event loop and
        // ends it with Escape.
        QTimer::singleShot(0, this, [&opened] {
            auto* dialog = qobject_cast<TformDivisionInfo*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            opened = dialog->findChild<QTabWidget*>("pageDivisionInfo")->currentWidget()->objectName();
            auto* list = dialog->findChild<QListWidget*>("listDivisions");
            for (int i = 0; i < 2; ++i) {
                list->setCurrentRow(0);
                dialog->findChild<QPushButton*>("btnDeleteDivision")->click();
            }
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        // The Delete command must open the dialog on its Delete page, which the queued lambda
        // records in opened.
        action("menuDivisionDelete")->trigger();
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(opened, QString("sheetDeleteDivision"));
        QCOMPARE(form->counts().divisionCount, 0);
        // With no divisions left, Edit and Delete are disabled while New and the Division menu
        // itself stay enabled.
        QVERIFY(!action("menuDivisionEdit")->isEnabled());
        QVERIFY(!action("menuDivisionDelete")->isEnabled());
        QVERIFY(action("menuDivisionNew")->isEnabled());
        QVERIFY(form->findChild<QMenu*>("menuDivision")->isEnabled());
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
        form.reset();
    }
};

// Creates the application and runs each private slot as a test, with init before it and cleanup
// after it.
QTEST_MAIN(TformDivisionInfoTest)
#include "TformDivisionInfoTest.moc"
