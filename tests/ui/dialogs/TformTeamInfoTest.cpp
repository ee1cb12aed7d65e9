// The franchise dialog on the sample league, offscreen, by its control names:
// its pages and what each prepares, what it refuses, what creating, editing
// and deleting leave in the files, the question before a deletion, and the
// main window's commands that open it.

#include "DialogControls.h"
#include "SampleFolder.h"
#include "TestSupport.h"

#include "AppMessage.h"
#include "ReportTreeView.h"
#include "TmainForm.h"
#include "dialogs/TformTeamInfo.h"
#include "league/Division.h"
#include "league/DivisionQuery.h"
#include "league/MapFactory.h"
#include "league/Team.h"
#include "league/TeamQuery.h"
#include "records/ReadOnlySession.h"
#include "records/Singleton.h"
#include "records/Sticky.h"
#include "rules/FranchiseRules.h"
#include "rules/LeagueRules.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>

#include <memory>

namespace {

// A franchise of the sample league, in the East division as the Edit page check shows.
const char kCoyotes[] = "Copper Creek Coyotes";
const char kEast[] = "East Division";
const char kWest[] = "West Division";
// The tails of the edit box names, in the order of FranchiseRules::boxes(): box i is compared with
// boxes()[i] throughout.
const char* const kSuffixes[] = {"TeamName", "OwnerName", "Address", "City",
                                 "State",    "Zip",       "Phone1",  "Phone2"};

// Looks up the first franchise whose text under code 2003 equals name in the shared registry; a
// missing one gives null, which the tests check to prove a rename or a deletion.
Team* franchiseNamed(const std::string& name)
{
    return Singleton::instance().teamQuery().findFirstByText(2003, name);
}

// The id of the division with this long name, or -1 when none matches.
int divisionIdOf(const char* longName)
{
    const Division* division = Singleton::instance().divisionQuery().findFirstByText(3002, longName);
    return division ? division->id() : -1;
}

// Counts the franchises in the registry cache, 0 when the cache holds no list, so the cache can be
// checked against m_counts.
int franchiseCount()
{
    const TeamList* teams = Singleton::instance().cache().teams();
    return teams ? int(teams->size()) : 0;
}

} // namespace

class TformTeamInfoTest : public QObject {
    Q_OBJECT

private:
    SampleFolder m_folder;
    // Every message routed through the handler set in init, in the order shown.
    QList<AppMessage> m_shown;
    // The button the handler answers with for questions that offer Yes; init resets it to No so
    // deletions are declined unless a test says yes.
    QMessageBox::StandardButton m_answer = QMessageBox::No;
    // The league counts handed to the dialog; tests read teamCount here after each create and
    // delete and expect it to follow them.
    SeasonLoad m_counts;
    std::unique_ptr<TformTeamInfo> m_dialog;

    template <class T> T* control(const char* name) const { return controlOf<T>(m_dialog.get(), name); }
    QTabWidget* pages() const { return control<QTabWidget>("pageTeamInfo"); }
    QString pageShown() const { return pages()->currentWidget()->objectName(); }
    // Builds the object name from page and suffix, so box("Old", 1) finds editOldOwnerName.
    QLineEdit* box(const char* page, int i) const
    {
        return m_dialog->findChild<QLineEdit*>(QStringLiteral("edit%1%2").arg(page, kSuffixes[i]));
    }
    void click(const char* name) { clickButton(m_dialog.get(), name); }
    static void type(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    QStringList texts() const
    {
        QStringList all;
        for (const AppMessage& m : m_shown)
            all.append(m.text);
        return all;
    }

    // The counts are taken from the cache right after the season opens, so a dialog starts from
    // the league's real numbers.
    Singleton& openSeason()
    {
        Singleton& registry = SampleFolder::openSeason();
        m_counts = leagueCounts(registry.cache());
        return registry;
    }
    // The mode picks the starting page while franchises exist: 0 and 7 give New, 1 Edit and 2
    // Delete, as the first test checks.
    TformTeamInfo& openDialog(int mode)
    {
        m_dialog = std::make_unique<TformTeamInfo>(Singleton::instance(), m_counts, mode);
        m_dialog->show();
        return *m_dialog;
    }
    // The dialog closed, then the season opened afresh as the next run of
    // the program opens it.
    void closeAndReopen()
    {
        // Closing through Cancel, as a user would, lets the dialog remember its franchise before
        // teardown; the create, edit and delete test reads that remembered name after reopening.
        if (m_dialog && m_dialog->isVisible())
            click("btnCancel");
        m_dialog.reset();
        // Teardown then opening afresh drops everything held in memory, so the checks that follow
        // read only what reached the files.
        Singleton::teardown();
        openSeason();
    }
    // A season whose franchises have all gone.
    void removeEveryFranchise()
    {
        // Removes each name the rules offer as a choice; the rules lower m_counts.teamCount as
        // they go, which must end at 0.
        FranchiseRules rules(Singleton::instance(), m_counts);
        for (const std::string& name : rules.franchiseChoice().names)
            QVERIFY(rules.remove(name).ok());
        QCOMPARE(m_counts.teamCount, 0);
    }

private slots:
    void init()
    {
        QVERIFY(m_folder.make());
        m_shown.clear();
        m_answer = QMessageBox::No;
        // Stands in for the message box: each message is recorded, questions offering Yes get
        // m_answer and every other message gets Ok, so no test waits on a real box.
        setAppMessageHandler([this](QWidget*, const AppMessage& message) {
            m_shown.append(message);
            return (message.buttons & QMessageBox::Yes) ? m_answer : QMessageBox::Ok;
        });
    }

    void cleanup()
    {
        m_dialog.reset();
        m_folder.remove();
    }

    void eachModeOpensItsPageReadyToUse()
    {
        Singleton& registry = openSeason();
        registry.sticky().setText(Sticky::kFranchise, kCoyotes);
        struct Case {
            int mode;
            const char* page;
            const char* defaultButton;
        };
        // Modes 0, 1 and 2 each open their own page and mode 7 opens New; each pass replaces the
        // dialog of the pass before.
        for (const Case& c :
             {Case{0, "sheetCreateTeam", "btnNewTeam"}, Case{1, "sheetEditTeam", "btnEditTeam"},
              Case{2, "sheetDeleteTeam", "btnDeleteTeam"}, Case{7, "sheetCreateTeam", "btnNewTeam"}}) {
            openDialog(c.mode);
            QCOMPARE(m_dialog->windowTitle(), QString("Franchise Information"));
            QCOMPARE(pageShown(), QString(c.page));
            QVERIFY2(control<QPushButton>(c.defaultButton)->isDefault(), c.defaultButton);
            QCOMPARE(pages()->tabText(0), QString("New Franchise"));
            QCOMPARE(pages()->tabText(1), QString("Edit Franchise"));
            QCOMPARE(pages()->tabText(2), QString("Delete Franchise"));
            // With franchises present, Edit and Delete tabs are both shown.
            QVERIFY(pages()->isTabVisible(1) && pages()->isTabVisible(2));
            // Typing starts where the page's work does.
            const char* focus = c.mode == 1 ? "comboEditTeam" : c.mode == 2 ? "listTeams" : "editNewTeamName";
            QCOMPARE(m_dialog->focusWidget(), control<QWidget>(focus));
        }

        // The Edit page: the remembered franchise chosen and loaded.
        openDialog(1);
        auto* teams = control<QComboBox>("comboEditTeam");
        // The 12 sample franchises sorted by name, so the first is Blue Mesa Jackrabbits.
        QCOMPARE(teams->count(), 12);
        QCOMPARE(teams->itemText(0), QString("Blue Mesa Jackrabbits"));
        QCOMPARE(teams->currentText(), QString(kCoyotes));
        const Team* coyotes = franchiseNamed(kCoyotes);
        // The Old boxes hold the remembered franchise's stored texts, field by field.
        for (int i = 0; i < 8; ++i)
            QCOMPARE(box("Old", i)->text().toStdString(),
                     coyotes->text(FranchiseRules::boxes()[std::size_t(i)].code));
        QCOMPARE(control<QComboBox>("comboOldDivision")->currentText(), QString(kEast));
        // Both division boxes: none first, then the long names sorted.
        for (const char* name : {"comboNewDivision", "comboOldDivision"})
            QCOMPARE(itemsOf(control<QComboBox>(name)), (QStringList{" No assigned division", kEast, kWest}));
        // A new franchise starts with no division chosen.
        QCOMPARE(control<QComboBox>("comboNewDivision")->currentIndex(), 0);

        // Every box as long as its field, its label's access key leading to it.
        const char* newLabels[] = {"&Team Name:", "&Owner Name:", "&Address:",    "Cit&y:",
                                   "&State:",     "&Zip:",        "&Home Phone:", "&Work Phone:"};
        // Each box's maxLength equals its field's, and its label, named "label" plus the box name,
        // has it as buddy; the Old page's address label is the one caption that differs between
        // pages.
        for (int i = 0; i < 8; ++i)
            for (const char* page : {"New", "Old"}) {
                QLineEdit* edit = box(page, i);
                QVERIFY2(edit, kSuffixes[i]);
                QCOMPARE(edit->maxLength(), FranchiseRules::boxes()[std::size_t(i)].maxLength);
                const auto* label = m_dialog->findChild<QLabel*>("label" + edit->objectName());
                QVERIFY(label && label->buddy() == edit);
                QCOMPARE(label->text(),
                         QString(i == 2 && QString(page) == "Old" ? "Addr&ess:" : newLabels[i]));
            }
        QCOMPARE(m_dialog->findChild<QLabel*>("labelcomboEditTeam")->text(),
                 QString("Select &Franchise to Edit:"));
        QCOMPARE(m_dialog->findChild<QLabel*>("labelcomboOldDivision")->text(), QString("Di&vision:"));
        QCOMPARE(m_dialog->findChild<QLabel*>("labelcomboNewDivision")->text(), QString("&Division:"));
        const std::pair<const char*, const char*> buttons[] = {{"btnNewTeam", "Create &Franchise"},
                                                               {"btnResetTeam", "&Reset"},
                                                               {"btnEditTeam", "&Accept Changes"},
                                                               {"btnDeleteTeam", "&Delete It!"},
                                                               {"btnCancel", "&Close"}};
        for (const auto& [name, caption] : buttons)
            QCOMPARE(control<QPushButton>(name)->text(), QString(caption));

        // Choosing another franchise loads it and remembers it.
        teams->setCurrentIndex(0);
        QCOMPARE(box("Old", 0)->text(), QString("Blue Mesa Jackrabbits"));
        QCOMPARE(control<QComboBox>("comboOldDivision")->currentText(), QString(kWest));
        // Reset brings back what is stored.
        type(box("Old", 1), "Someone Else");
        // Index 0 is no division, a change Reset must undo along with the typed owner.
        control<QComboBox>("comboOldDivision")->setCurrentIndex(0);
        click("btnResetTeam");
        // Reset reloads the owner box from the stored record, not from what was typed.
        QCOMPARE(box("Old", 1)->text().toStdString(), franchiseNamed("Blue Mesa Jackrabbits")->text(2005));
        QCOMPARE(control<QComboBox>("comboOldDivision")->currentText(), QString(kWest));

        // The Delete page by its tab: the sorted names, the remembered one
        // selected; a click and the arrow keys choose.
        pages()->setCurrentIndex(2);
        auto* list = control<QListWidget>("listTeams");
        QCOMPARE(itemsOf(list), itemsOf(teams));
        QCOMPARE(list->currentItem()->text(), QString("Blue Mesa Jackrabbits"));
        // From Blue Mesa Jackrabbits at row 0, two Down keys select row 2, the name Esc must
        // store.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        // Esc is Close, which remembers the franchise for next time.
        QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(registry.sticky().text(Sticky::kFranchise), itemsOf(list)[2].toStdString());

        openDialog(2);
        list = control<QListWidget>("listTeams");
        // Opened again on Delete, the list starts at the remembered row 2.
        QCOMPARE(list->currentRow(), 2);
        const QListWidgetItem* fifth = list->item(4);
        // A click at the centre of row 4 selects it, and Close then remembers that one.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(fifth).center());
        click("btnCancel");
        QCOMPARE(registry.sticky().text(Sticky::kFranchise), fifth->text().toStdString());
        // No step here raises a message; any that did are printed when this fails.
        QVERIFY2(m_shown.isEmpty(), qPrintable(texts().join('\n')));
    }

    void refusalsShowTheRulesMessageAndChangeNothing_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("division");
        QTest::addColumn<bool>("eastFull");
        QTest::addColumn<QString>("message");
        const QString full = "The selected division already has the maximum of 16 teams assigned to it. "
                             "Please select another one.";
        // The Edit page holds the first franchise by name, Blue Mesa
        // Jackrabbits of the West.
        QTest::newRow("new: no name") << 0 << "" << kEast << false << "A team name is required.";
        QTest::newRow("new: a name taken")
            << 0 << kCoyotes << kWest << false << "Duplicate team names are not allowed.";
        QTest::newRow("new: a full division") << 0 << "Harbor Gulls" << kEast << true << full;
        QTest::newRow("edit: no name") << 1 << "" << kWest << false << "A team name is required.";
        // The Edit page reports a taken name with a longer text than the New page does.
        QTest::newRow("edit: another's name") << 1 << kCoyotes << kWest << false
                                              << "Duplicate team names are not allowed. Please enter a "
                                                 "newname then pressthe Accept button again";
        // The franchise keeps its own name here, so only the full division can be the cause of the
        // refusal.
        QTest::newRow("edit: into a full division") << 1 << "Blue Mesa Jackrabbits" << kEast << true << full;
    }

    void refusalsShowTheRulesMessageAndChangeNothing()
    {
        QFETCH(int, page);
        QFETCH(QString, name);
        QFETCH(QString, division);
        QFETCH(bool, eastFull);
        QFETCH(QString, message);
        Singleton& registry = openSeason();
        // Ten fillers, each of which must be accepted, go into East before the dialog opens, so
        // the full-division rows meet the 16-team limit the message names.
        if (eastFull) {
            FranchiseRules rules(registry, m_counts);
            for (int i = 0; i < 10; ++i) {
                FranchiseFields fields;
                fields.name = "Filler " + std::to_string(i);
                fields.division = kEast;
                QVERIFY(rules.create(fields).ok());
            }
        }
        openDialog(page);
        const char* boxes = page == 0 ? "New" : "Old";
        auto* divisionBox = control<QComboBox>(page == 0 ? "comboNewDivision" : "comboOldDivision");
        divisionBox->setCurrentText(division);
        type(box(boxes, 0), name);
        type(box(boxes, 1), "Pat Owner");
        const int count = m_counts.teamCount;
        // The snapshot is taken after typing, so any file the refused press writes shows as a
        // difference.
        const FolderSnapshot before = folderSnapshot(m_folder.home().toStdString());

        click(page == 0 ? "btnNewTeam" : "btnEditTeam");
        // Exactly one message, the rule's own text, as an Information box under the program's
        // caption.
        QCOMPARE(texts(), QStringList{message});
        QCOMPARE(m_shown[0].icon, QMessageBox::Information);
        QCOMPARE(m_shown[0].caption, QString("Gridmark"));
        // What was typed stays, to be put right.
        QCOMPARE(box(boxes, 0)->text(), name);
        QCOMPARE(box(boxes, 1)->text(), QString("Pat Owner"));
        QCOMPARE(divisionBox->currentText(), division);
        // Neither the counts nor the cache gains or loses a franchise.
        QCOMPARE(m_counts.teamCount, count);
        QCOMPARE(franchiseCount(), count);
        QVERIFY(folderSnapshot(m_folder.home().toStdString()) == before);
    }

    void theBoxesTakeNoMoreThanTheRecordHolds()
    {
        openSeason();
        openDialog(0);
        control<QComboBox>("comboNewDivision")->setCurrentText(kWest);
        // Fifty characters, more than any box takes; each box keeps only its maxLength, so the
        // name is found again as 39 w's.
        const QString longText = QString(50, QLatin1Char('w'));
        for (int i = 0; i < 8; ++i)
            type(box("New", i), longText);
        // Boxes cut to length make a valid franchise, so no message is shown.
        click("btnNewTeam");
        QVERIFY2(m_shown.isEmpty(), qPrintable(texts().join('\n')));

        closeAndReopen();
        const Team* made = franchiseNamed(std::string(39, 'w'));
        QVERIFY(made);
        // Every stored field is exactly as long as its box allowed.
        for (const TextBox& field : FranchiseRules::boxes())
            QCOMPARE(made->text(field.code), std::string(std::size_t(field.maxLength), 'w'));
        QCOMPARE(made->divisionId(), divisionIdOf(kWest));
    }

    void createEditAndDeleteReachTheFiles()
    {
        openSeason();
        openDialog(0);
        // One value per box in kSuffixes order, so typed[i] is later checked against box("Old",
        // i).
        const QStringList typed = {"Harbor Gulls", "Ada Keel", "12 Quay Street", "Harbor",
                                   "ME",           "04101",    "555-0190",       "555-0191"};
        control<QComboBox>("comboNewDivision")->setCurrentText(kWest);
        for (int i = 0; i < 8; ++i)
            type(box("New", i), typed[i]);
        // Enter in a box presses the page's default button.
        QTest::keyClick(box("New", 7), Qt::Key_Return);
        QVERIFY2(m_shown.isEmpty(), qPrintable(texts().join('\n')));
        // Twelve sample franchises plus the new one.
        QCOMPARE(m_counts.teamCount, 13);
        // After creating, the New boxes are emptied but the division stays on West for the next
        // one.
        for (int i = 0; i < 8; ++i)
            QVERIFY(box("New", i)->text().isEmpty());
        QCOMPARE(control<QComboBox>("comboNewDivision")->currentText(), QString(kWest));
        // franchisesChanged turns true once a franchise is created.
        QVERIFY(m_dialog->franchisesChanged());
        // The page says what was done; the next press says what it did.
        auto* created = control<QLabel>("labelCreated");
        QCOMPARE(created->text(), QString("Franchise \"Harbor Gulls\" created."));
        QVERIFY(created->isVisible());
        type(box("New", 0), "Harbor Gulls");
        click("btnNewTeam");
        QCOMPARE(texts(), QStringList{"Duplicate team names are not allowed."});
        // The refused press also clears the earlier created notice.
        QVERIFY(created->text().isEmpty());
        m_shown.clear();

        // The Edit page lists it; renamed and moved, it keeps its place in
        // the list under its new name.
        pages()->setCurrentIndex(1);
        auto* teams = control<QComboBox>("comboEditTeam");
        // Choosing by text loads every Old box with what was typed on the New page.
        teams->setCurrentText("Harbor Gulls");
        for (int i = 0; i < 8; ++i)
            QCOMPARE(box("Old", i)->text(), typed[i]);
        type(box("Old", 0), "Harbor Terns");
        type(box("Old", 1), "Bo Keel");
        // Index 0 is " No assigned division", which is stored as FranchiseRules::kNoDivision.
        control<QComboBox>("comboOldDivision")->setCurrentIndex(0);
        QTest::keyClick(box("Old", 1), Qt::Key_Return);
        QVERIFY2(m_shown.isEmpty(), qPrintable(texts().join('\n')));
        // The combo shows the new name in place and no longer lists the old one.
        QCOMPARE(teams->currentText(), QString("Harbor Terns"));
        QVERIFY(!itemsOf(teams).contains("Harbor Gulls"));

        closeAndReopen();
        // closeAndReopen closed with Cancel, which remembered the renamed franchise.
        QCOMPARE(Singleton::instance().sticky().text(Sticky::kFranchise), std::string("Harbor Terns"));
        QVERIFY(!franchiseNamed("Harbor Gulls"));
        const Team* terns = franchiseNamed("Harbor Terns");
        QVERIFY(terns);
        // The owner changed; the other texts typed on New are kept unchanged.
        QCOMPARE(terns->text(2005), std::string("Bo Keel"));
        QCOMPARE(terns->text(2006), std::string("12 Quay Street"));
        QCOMPARE(terns->text(2011), std::string("555-0191"));
        QCOMPARE(terns->divisionId(), FranchiseRules::kNoDivision);

        // Deleted, after saying yes: the remembered franchise is the one
        // selected.
        m_answer = QMessageBox::Yes;
        openDialog(2);
        auto* list = control<QListWidget>("listTeams");
        QCOMPARE(list->currentItem()->text(), QString("Harbor Terns"));
        // The Delete key on the list asks the same question as the button; with m_answer Yes the
        // franchise goes and 13 becomes 12.
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(texts(), QStringList{"Delete the franchise Harbor Terns and its rosters?"});
        QCOMPARE(list->count(), 12);
        QCOMPARE(m_counts.teamCount, 12);
        closeAndReopen();
        QVERIFY(!franchiseNamed("Harbor Terns"));
        QCOMPARE(franchiseCount(), 12);
    }

    void deletingAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("left");
        // No keeps all 12 franchises, Yes leaves 11.
        QTest::newRow("no") << int(QMessageBox::No) << 12;
        QTest::newRow("yes") << int(QMessageBox::Yes) << 11;
    }

    void deletingAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(int, left);
        openSeason();
        m_answer = QMessageBox::StandardButton(answer);
        openDialog(2);
        auto* list = control<QListWidget>("listTeams");
        // Selects the Coyotes by their row in the sorted list.
        list->setCurrentRow(itemsOf(list).indexOf(kCoyotes));
        const FolderSnapshot before = folderSnapshot(m_folder.home().toStdString());
        click("btnDeleteTeam");

        // One question, naming the franchise, offering Yes and No with No as the default.
        QCOMPARE(m_shown.size(), 1);
        const AppMessage& question = m_shown[0];
        QCOMPARE(question.text, QString("Delete the franchise Copper Creek Coyotes and its rosters?"));
        QCOMPARE(question.icon, QMessageBox::Question);
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(question.defaultButton, QMessageBox::No);
        QCOMPARE(question.caption, QString("Gridmark"));
        QCOMPARE(list->count(), left);
        QCOMPARE(itemsOf(list).contains(kCoyotes), left == 12);
        QCOMPARE(m_counts.teamCount, left);
        // When declined, no file changes and the dialog reports no change.
        if (left == 12) {
            QVERIFY(folderSnapshot(m_folder.home().toStdString()) == before);
            QVERIFY(!m_dialog->franchisesChanged());
        }
        // Reopening shows whether the answer reached the files.
        closeAndReopen();
        QCOMPARE(franchiseCount(), left);
        QCOMPARE(franchiseNamed(kCoyotes) != nullptr, left == 12);
    }

    void editAndDeleteComeWithTheFirstFranchiseAndGoWithTheLast()
    {
        openSeason();
        removeEveryFranchise();
        // Asked for the Edit page, the dialog has only New to offer.
        openDialog(1);
        QCOMPARE(pageShown(), QString("sheetCreateTeam"));
        QVERIFY(!pages()->isTabVisible(1) && !pages()->isTabVisible(2));
        QVERIFY(m_shown.isEmpty());

        type(box("New", 0), "Lone Rangers");
        click("btnNewTeam");
        // The first franchise brings back Edit and Delete, while the page stays on New.
        QVERIFY(pages()->isTabVisible(1) && pages()->isTabVisible(2));
        QCOMPARE(pageShown(), QString("sheetCreateTeam"));
        QCOMPARE(m_counts.teamCount, 1);

        m_answer = QMessageBox::Yes;
        pages()->setCurrentIndex(2);
        QCOMPARE(itemsOf(control<QListWidget>("listTeams")), QStringList{"Lone Rangers"});
        // Text half typed on New is to be discarded when the last franchise goes.
        type(box("New", 0), "half typed");
        click("btnDeleteTeam");
        // Deleting the last franchise hides Edit and Delete again and returns to a cleared New
        // page with its default button.
        QCOMPARE(m_counts.teamCount, 0);
        QVERIFY(!pages()->isTabVisible(1) && !pages()->isTabVisible(2));
        QCOMPARE(pageShown(), QString("sheetCreateTeam"));
        QVERIFY(box("New", 0)->text().isEmpty());
        QVERIFY(control<QPushButton>("btnNewTeam")->isDefault());
        QCOMPARE(texts(), QStringList{"Delete the franchise Lone Rangers and its rosters?"});
    }

    // --- The main window -------------------------------------------------

    void theMainWindowOpensItAndFollowsTheFranchises()
    {
        openSeason();
        removeEveryFranchise();
        // Teardown drops the registry, so the window works from the franchise-less season in the
        // files.
        Singleton::teardown();
        TmainForm::setPrinterCheck([] { return false; });
        auto form = std::make_unique<TmainForm>();
        form->show();
        const auto action = [&form](const char* name) { return form->findChild<QAction*>(name); };
        // With no franchise, New is the only franchise command enabled.
        QVERIFY(action("menuFranchiseNew")->isEnabled());
        QVERIFY(!action("menuFranchiseEdit")->isEnabled());
        QVERIFY(!action("menuFranchiseDelete")->isEnabled());

        QString opened;
        // The menu action opens the dialog modally and returns only when it closes; this zero-time
        // timer runs inside that modal loop to act in it.
        QTimer::singleShot(0, this, [&opened] {
            auto* dialog = qobject_cast<TformTeamInfo*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            opened = dialog->findChild<QTabWidget*>("pageTeamInfo")->currentWidget()->objectName();
            QTest::keyClicks(dialog->findChild<QLineEdit*>("editNewTeamName"), "Lone Rangers");
            dialog->findChild<QPushButton*>("btnNewTeam")->click();
            dialog->findChild<QPushButton*>("btnCancel")->click();
        });
        action("menuFranchiseNew")->trigger();
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(opened, QString("sheetCreateTeam"));
        QVERIFY2(m_shown.isEmpty(), qPrintable(texts().join('\n')));
        // The window's counts, status panel and menus follow the franchise created in the dialog.
        QCOMPARE(form->counts().teamCount, 1);
        QCOMPARE(form->findChild<QLabel*>("statusPanel2")->text(), QString(" Franchises: 1"));
        QVERIFY(action("menuFranchiseEdit")->isEnabled());
        QVERIFY(action("menuFranchiseDelete")->isEnabled());
        QVERIFY(action("menuFranchiseRosters")->isEnabled());
        // The franchise groups of the report tree know it.
        const QList<QTreeWidgetItem*> nodes =
            form->findChild<ReportTreeView*>("treeSelect")
                ->findItems("Lone Rangers", Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(nodes.size(), 1);
        QCOMPARE(nodes[0]->parent()->text(0), QString("Franchise Overview"));

        // Edit opens on its page.
        QTimer::singleShot(0, this, [&opened] {
            auto* dialog = QApplication::activeModalWidget();
            opened = dialog->findChild<QTabWidget*>("pageTeamInfo")->currentWidget()->objectName();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        action("menuFranchiseEdit")->trigger();
        QCOMPARE(opened, QString("sheetEditTeam"));
        form.reset();
    }

    void aReadOnlyWindowOffersNoFranchiseOrDivisionChange()
    {
        // The scope makes the session read-only for the length of this test.
        ReadOnlySession::Scope session;
        TmainForm::setPrinterCheck([] { return false; });
        auto form = std::make_unique<TmainForm>();
        for (const char* name : {"menuFranchiseNew", "menuFranchiseEdit", "menuFranchiseDelete",
                                 "menuDivisionNew", "menuDivisionEdit", "menuDivisionDelete"}) {
            auto* action = form->findChild<QAction*>(name);
            // ruleEnabled is true for each command, yet the read-only session still leaves it
            // disabled.
            QVERIFY2(action->property("ruleEnabled").toBool(), name);
            QVERIFY2(!action->isEnabled(), name);
        }
        form.reset();
    }
};

QTEST_MAIN(TformTeamInfoTest)
#include "TformTeamInfoTest.moc"
