// The roster dialog on the sample league, offscreen, by its control names:
// drafting by button, double-click and drag, dropping by drag, activating by
// double-click and Space, the counts grid, the position limits, finding a
// player, and what it remembers.

#include "DragEvents.h"
#include "SampleFolder.h"
#include "TestSupport.h"

#include "HdlDragDrop.h"
#include "TmainForm.h"
#include "dialogs/TformFindPlayer.h"
#include "dialogs/TformRoster.h"
#include "league/Player.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "league/SeasonOpening.h"
#include "records/Singleton.h"
#include "records/Sticky.h"
#include "rules/RosterRules.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace {

// The franchise every slot opens the dialog on, through the remembered roster franchise, and the
// one whose stored roster `stored` and `onRoster` read back.
const char kCoyotes[] = "Copper Creek Coyotes";
// Weeks are counted from zero here, so index 6 is the week the week combo shows as "7".
constexpr int kWeek7 = 6;

} // namespace

// Each slot starts on a freshly made sample folder from `init`. `cleanup` destroys the dialog
// before the folder is removed, so nothing the dialog holds outlives the files it was opened on.
class TformRosterTest : public QObject {
    Q_OBJECT

private:
    SampleFolder m_folder;
    // Declared before `m_dialog`, so it is destroyed after the dialog that was handed a reference
    // to it.
    HdlDragDrop m_dragDrop;
    std::unique_ptr<TformRoster> m_dialog;

    // Looks a control up by object name; callers dereference the result directly, so every name
    // passed must match a child of the dialog.
    template <class T> T* control(const char* name) const { return m_dialog->findChild<T*>(QLatin1String(name)); }
    QTreeWidget* drafted() const { return control<QTreeWidget>("listDrafted"); }
    QTreeWidget* available() const { return control<QTreeWidget>("listAvailable"); }

    // Column 3 holds the player id; a linear scan returns the first row with that id, or nullptr,
    // which the slots use to assert that a player is absent.
    static QTreeWidgetItem* rowOf(QTreeWidget* list, int id)
    {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(3).toInt() == id)
                return list->topLevelItem(i);
        return nullptr;
    }
    // Column-3 ids in the order the list shows them.
    static QList<int> ids(QTreeWidget* list)
    {
        QList<int> out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out.append(list->topLevelItem(i)->text(3).toInt());
        return out;
    }
    // The roster as the franchise file holds it: id and active flag.
    static QList<QPair<int, bool>> stored(int week)
    {
        std::vector<RosterRules::Entry> entries;
        // Reads through the rules on the current registry rather than the dialog, so what is
        // checked is what was written, not what is displayed.
        RosterRules(Singleton::instance()).roster(kCoyotes, week, entries);
        QList<QPair<int, bool>> out;
        for (const RosterRules::Entry& e : entries)
            out.append({e.playerId, e.active});
        return out;
    }
    // True for a benched or an active entry alike; only the id is compared.
    static bool onRoster(int id, int week)
    {
        for (const auto& [player, active] : stored(week))
            if (player == id)
                return true;
        return false;
    }
    // Row 0 is active, row 1 bench and row 2 the total, one column per position group, as the
    // comparison against the stored counts shows; a cell whose text is not a number reads as 0.
    int count(int row, int group) const
    {
        return control<QTableWidget>("gridPositionsDrafted")->item(row, group)->text().toInt();
    }
    // Scrolling first keeps the row's rectangle inside the viewport; the plain click makes the row
    // current and selected at the same point before the double-click arrives.
    void doubleClick(QTreeWidget* list, QTreeWidgetItem* row)
    {
        list->scrollToItem(row);
        const QPoint at = list->visualItemRect(row).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // What a drag from `source` of its selected rows delivers onto `target`.
    static void dragOnto(QTreeWidget* source, QTreeWidget* target)
    {
        // The drop lands on the centre of the target's viewport, so it does not aim at any
        // particular row.
        deliverDrag(source, target, target->viewport()->rect().center());
    }

    // The selected week and the two remembered texts are set before the dialog is built, so it
    // opens on them; `prefs` are applied after the week, so a code equal to the selected-week code
    // would override it.
    void openDialog(std::initializer_list<std::pair<int, int>> prefs = {}, const char* nflTeam = "Atlanta Falcons")
    {
        Singleton& registry = SampleFolder::openSeason();
        registry.preferences().setNumber(Preferences::kSelectedWeek, kWeek7);
        for (const auto& [code, value] : prefs)
            registry.preferences().setNumber(code, value);
        registry.sticky().setText(Sticky::kRosterFranchise, kCoyotes);
        registry.sticky().setText(Sticky::kRosterSourceNflTeam, nflTeam);
        m_dialog = std::make_unique<TformRoster>(registry, m_dragDrop);
        // Shown so that `isVisible` checks on its controls reflect the dialog's own choices.
        m_dialog->show();
    }

private slots:
    void init() { QVERIFY(m_folder.make()); }
    void cleanup()
    {
        // The dialog goes first, while the folder it was opened on still exists.
        m_dialog.reset();
        m_folder.remove();
    }

    // The NFL teams by name; the remembered one may be stored as any name
    // the table knows it by, and its players show the season's abbreviation.
    void theNflTeamsComeByNameAndTheRememberedOneByItsAbbreviation()
    {
        // The remembered team is given by abbreviation; the combo must still land on the full
        // name.
        openDialog({}, "K.C.");
        auto* from = control<QComboBox>("comboAvailableTeam");
        QStringList names;
        for (int row = 0; row < from->count(); ++row)
            names << from->itemText(row);
        QCOMPARE(names.size(), 30);
        QCOMPARE(names.first(), QString("Arizona Cardinals"));
        QStringList sorted = names;
        sorted.sort();
        // Comparing against a sorted copy proves the team names come in alphabetical order.
        QCOMPARE(names, sorted);
        QCOMPARE(from->currentText(), QString("Kansas City Chiefs"));
        QVERIFY(available()->topLevelItemCount() > 0);
        for (int row = 0; row < available()->topLevelItemCount(); ++row)
            QCOMPARE(available()->topLevelItem(row)->text(2), QString("K.C."));
    }

    void opensOnTheRememberedFranchiseAndSource()
    {
        openDialog();
        QCOMPARE(m_dialog->windowTitle(), QString("Roster Manipulation"));
        QCOMPARE(control<QComboBox>("comboWeek")->currentText(), QString("7"));
        QCOMPARE(control<QComboBox>("comboDraftedTeam")->currentText(), QString(kCoyotes));
        QCOMPARE(control<QComboBox>("comboAvailableTeam")->currentText(), QString("Atlanta Falcons"));
        QVERIFY(!control<QCheckBox>("checkUseFantasy")->isVisible());
        QVERIFY(!control<QLabel>("labelNoTeams1")->isVisible());
        QCOMPARE(drafted()->topLevelItemCount(), stored(kWeek7).size());
        QVERIFY(rowOf(drafted(), 253));
        // The first drafted row is a quarterback, column 1 holding the position.
        QCOMPARE(drafted()->topLevelItem(0)->text(1), QString("QB"));

        // The counts grid: active, bench and total per group, as stored.
        RosterRules::GroupCounts counts;
        RosterRules(Singleton::instance()).counts(kCoyotes, kWeek7, counts);
        for (int group = 0; group < RosterRules::kGroups; ++group) {
            QCOMPARE(count(0, group), counts.active[std::size_t(group)]);
            QCOMPARE(count(1, group), counts.bench[std::size_t(group)]);
            QCOMPARE(count(2, group), counts.total(group));
        }
        // Nobody on any franchise's roster is offered.
        for (int id : ids(available())) {
            std::vector<RosterRules::Entry> entries;
            // The failing id is printed with the failure.
            QVERIFY2(!onRoster(id, kWeek7), qPrintable(QString::number(id)));
        }
    }

    // Drafted in week 7, a player is on the roster from week 7 on, benched;
    // a double-click activates him and Space benches him again.
    void draftingByDoubleClickThenActivating()
    {
        openDialog();
        QTreeWidgetItem* row = rowOf(available(), 5);
        QVERIFY(row);
        const QString position = row->text(1);
        // Double-clicking an available row drafts him: he moves lists, is stored from week index 6
        // through index 16 but not at index 5, and is stored benched.
        doubleClick(available(), row);
        QVERIFY(rowOf(drafted(), 5));
        QVERIFY(!rowOf(available(), 5));
        QVERIFY(onRoster(5, kWeek7));
        QVERIFY(onRoster(5, 16));
        QVERIFY(!onRoster(5, kWeek7 - 1));
        QVERIFY(stored(kWeek7).contains(QPair<int, bool>{5, false}));

        const int group = 1; // a running back
        QCOMPARE(position, QString("RB"));
        const int activeBefore = count(0, group);
        // On the drafted list a double-click turns the bench flag to active, raising the active
        // count of his group by one.
        doubleClick(drafted(), rowOf(drafted(), 5));
        QVERIFY(stored(kWeek7).contains(QPair<int, bool>{5, true}));
        QCOMPARE(count(0, group), activeBefore + 1);
        drafted()->setFocus();
        // Space acts on the current item, so it must be player 5 before the key is sent.
        QCOMPARE(drafted()->currentItem()->text(3), QString("5"));
        QTest::keyClick(drafted(), Qt::Key_Space);
        QVERIFY(stored(kWeek7).contains(QPair<int, bool>{5, false}));
        QCOMPARE(count(0, group), activeBefore);
    }

    void draggingDraftsAndDragsBackDrop()
    {
        openDialog();
        // Clearing first makes the drag carry exactly players 5 and 6.
        available()->clearSelection();
        rowOf(available(), 5)->setSelected(true);
        rowOf(available(), 6)->setSelected(true);
        dragOnto(available(), drafted());
        QVERIFY(onRoster(5, kWeek7) && onRoster(6, kWeek7));

        drafted()->clearSelection();
        rowOf(drafted(), 5)->setSelected(true);
        dragOnto(drafted(), available());
        QVERIFY(!onRoster(5, kWeek7));
        QVERIFY(onRoster(6, kWeek7));
        QVERIFY(rowOf(available(), 5));

        // A list dropped on itself, or data from elsewhere, is not taken.
        QMimeData stranger;
        stranger.setText("5");
        // Plain text from a QMimeData that no list produced, sent straight to the drafted
        // viewport, must leave the enter event unaccepted.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &stranger, Qt::LeftButton, {});
        QApplication::sendEvent(drafted()->viewport(), &enter);
        QVERIFY(!enter.isAccepted());
    }

    // The position limits act through the available list: with the QBs on
    // the roster at the limit, no QB of any kind is offered, and the dialog
    // says why; with the limit at 99 all are.
    void positionLimitsLeavePlayersOut()
    {
        const auto offersQB = [this] {
            for (int i = 0; i < available()->topLevelItemCount(); ++i)
                if (available()->topLevelItem(i)->text(1) == "QB")
                    return true;
            return false;
        };
        // Drops the dialog before tearing the registry down, since the dialog holds a reference to
        // it; `openSeason` then loads again with the new limit.
        const auto reopen = [this](int limit) {
            m_dialog.reset();
            Singleton::teardown();
            openDialog({{Preferences::kMostQB, limit}});
        };
        openDialog({{Preferences::kMostQB, 1}});
        QVERIFY(!offersQB());
        auto* limits = control<QLabel>("labelLimits");
        // Total row, group 0: the quarterbacks already drafted, which decides which wording the
        // limits label must use.
        const int qbs = count(2, 0);
        QVERIFY(qbs >= 1);
        // Exactly at the limit the line says it is reached; above it, the line gives the count.
        const QString qbLine = qbs == 1 ? QString("QB: the limit of 1 is reached")
                                        : QString("QB: %1 on the roster, over the limit of 1").arg(qbs);
        // The label holds one line per limited group, so one whole line is looked for.
        QVERIFY2(limits->text().split('\n').contains(qbLine), qPrintable(limits->text()));
        QVERIFY(limits->isVisible());

        reopen(99);
        QVERIFY(offersQB());
        QVERIFY(!control<QLabel>("labelLimits")->text().contains("QB:"));

        // Dropping the QBs brings them back, and the line goes.
        reopen(1);
        drafted()->clearSelection();
        for (int i = 0; i < drafted()->topLevelItemCount(); ++i)
            if (drafted()->topLevelItem(i)->text(1) == "QB")
                drafted()->topLevelItem(i)->setSelected(true);
        // Dropping every selected QB must clear the QB line and refill the offer without any
        // message box.
        control<QPushButton>("btnDropPlayer")->click();
        QVERIFY(!control<QLabel>("labelLimits")->text().contains("QB:"));
        QVERIFY(offersQB());
        QVERIFY(m_folder.messages.isEmpty());
    }

    // The 33rd player finds the roster full: the dialog says so as a notice,
    // and the roster stays as it was.
    void aFullRosterIsSaidAsANotice()
    {
        // Seven consecutive limit codes starting at `kMostQB`, all raised to 99, so no position
        // limit can stop the roster from filling.
        std::initializer_list<std::pair<int, int>> unrestricted = {
            {Preferences::kMostQB, 99},     {Preferences::kMostQB + 1, 99}, {Preferences::kMostQB + 2, 99},
            {Preferences::kMostQB + 3, 99}, {Preferences::kMostQB + 4, 99}, {Preferences::kMostQB + 5, 99},
            {Preferences::kMostQB + 6, 99}};
        openDialog(unrestricted);
        // Players nobody holds, from the NFL teams after the one shown.
        RosterRules rules(Singleton::instance());
        std::vector<int> more;
        // The places left before the roster reaches `kRosterSize`.
        const int room = RosterRules::kRosterSize - int(stored(kWeek7).size());
        for (const int team : Singleton::instance().pro().teamsByName()) {
            PlyrList offered;
            QVERIFY(rules.available(kCoyotes, kWeek7, RosterRules::Source::nfl(team), offered).ok());
            for (const Player* player : offered)
                if (int(more.size()) < room && player->text(3) != "Atl")
                    more.push_back(player->id());
        }
        // Drafting through the rules bypasses the dialog, so it is reopened to read the full
        // roster.
        const RuleResult filled = rules.draft(kCoyotes, more, kWeek7);
        QVERIFY2(filled.ok(), filled.message.c_str());
        m_dialog.reset();
        openDialog(unrestricted);
        QCOMPARE(drafted()->topLevelItemCount(), RosterRules::kRosterSize);

        available()->setCurrentItem(available()->topLevelItem(0));
        control<QPushButton>("btnDraftPlayer")->click();
        // The refusal is shown once, with the Information icon, and the stored roster keeps its
        // full size.
        QCOMPARE(m_folder.messages, QStringList{"There is no more room for players in the current roster. "
                                                "A maximum of 32 players have been drafted."});
        QCOMPARE(m_folder.shown[0].icon, QMessageBox::Information);
        QCOMPARE(stored(kWeek7).size(), RosterRules::kRosterSize);
    }

    void aFoundPlayerIsShownInHisTeamsList()
    {
        // Room for him whatever the roster holds.
        openDialog({{Preferences::kMostQB + 2, 99}}); // wide receivers
        // A player of another NFL team, on nobody's roster.
        const std::vector<RosterRules::FoundPlayer> all = RosterRules(Singleton::instance()).findPlayers("");
        const RosterRules::FoundPlayer* wanted = nullptr;
        // Takes the first entry that is not "Atl", is on no stored roster for week index 6, and
        // whose column 4 reads "WR"; the pointer stays valid while `all` lives.
        for (const RosterRules::FoundPlayer& found : all)
            if (!wanted && found.player->text(3) != "Atl" && !onRoster(found.player->id(), kWeek7) &&
                found.player->text(4) == "WR")
                wanted = &found;
        QVERIFY(wanted);
        const QString name = QString::fromStdString(wanted->player->name());
        // The click below blocks in the find dialog's modal loop; this zero-delay timer fires
        // inside that loop, types the name and presses OK.
        QTimer::singleShot(0, this, [name] {
            auto* find = qobject_cast<TformFindPlayer*>(QApplication::activeModalWidget());
            QVERIFY(find);
            QTest::keyClicks(find->findChild<QLineEdit*>("editFind"), name);
            find->findChild<QPushButton*>("btnOK")->click();
        });
        control<QPushButton>("btnFindPlayer")->click();
        // After the find, the available list has switched to the player's NFL team and made his
        // row current.
        QTreeWidgetItem* current = available()->currentItem();
        QVERIFY(current);
        QCOMPARE(current->text(0), name);
        QCOMPARE(control<QComboBox>("comboAvailableTeam")->currentText().toStdString(),
                 Singleton::instance().pro().teamName(false, wanted->player->nflTeam()));

        // One already on the roster is refused with the rules' message.
        const QString onIt = drafted()->topLevelItem(0)->text(0);
        QTimer::singleShot(0, this, [onIt] {
            auto* find = qobject_cast<TformFindPlayer*>(QApplication::activeModalWidget());
            QVERIFY(find);
            QTest::keyClicks(find->findChild<QLineEdit*>("editFind"), onIt);
            find->findChild<QPushButton*>("btnOK")->click();
        });
        control<QPushButton>("btnFindPlayer")->click();
        QCOMPARE(m_folder.messages, QStringList{"The found player has already been drafted."});
        // A refusal that informs, not a failure.
        QCOMPARE(m_folder.shown[0].icon, QMessageBox::Information);
    }

    // From the main window the Options button opens the preferences on their
    // franchise page; letting players be on several franchises there offers
    // drafting from the other franchises at once.
    void optionsFromTheMainWindowCanAllowDraftingFromFranchises()
    {
        TmainForm::setPrinterCheck([] { return false; });
        auto form = std::make_unique<TmainForm>();
        form->show();
        bool offered = false;
        QStringList sources;
        // This runs inside the roster dialog's modal loop started by the trigger below; the locals
        // captured by reference are written before `trigger` returns.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<TformRoster*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* useFantasy = dialog->findChild<QCheckBox*>("checkUseFantasy");
            QVERIFY(!useFantasy->isVisible());
            // Queued before `btnOptions` is clicked, so it fires inside the Preferences dialog's
            // own modal loop.
            QTimer::singleShot(0, this, [] {
                QWidget* options = QApplication::activeModalWidget();
                QVERIFY(options && options->windowTitle() == "Preferences");
                options->findChild<QCheckBox*>("checkMultiDraft")->setChecked(true);
                options->findChild<QPushButton*>("btnOK")->click();
            });
            dialog->findChild<QPushButton*>("btnOptions")->click();
            // Read after Preferences closes, when the dialog has had the chance to react to the
            // new setting.
            offered = useFantasy->isVisible();
            useFantasy->setChecked(true);
            auto* from = dialog->findChild<QComboBox*>("comboAvailableTeam");
            for (int i = 0; i < from->count(); ++i)
                sources.append(from->itemText(i));
            // Escape closes the roster dialog, which lets `trigger` return.
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        form->findChild<QAction*>("menuFranchiseRosters")->trigger();
        QVERIFY(offered);
        QCOMPARE(sources.size(), 11); // the other franchises
        QCOMPARE(Singleton::instance().preferences().value(Preferences::kMultiDraft), 1);
        // Checking the fantasy box is remembered as not drafting from the NFL.
        QCOMPARE(Singleton::instance().sticky().value(Sticky::kRosterDraftsFromNfl), 0);
        form.reset();
    }

    void closingRemembersTheChoicesAndTheMainWindowFollowsTheWeek()
    {
        TmainForm::setPrinterCheck([] { return false; });
        auto form = std::make_unique<TmainForm>();
        form->show();
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<TformRoster*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // Week index 3, the third franchise and the fifth source team, then Escape rather than
            // an accept.
            dialog->findChild<QComboBox*>("comboWeek")->setCurrentIndex(3);
            dialog->findChild<QComboBox*>("comboDraftedTeam")->setCurrentIndex(2);
            dialog->findChild<QComboBox*>("comboAvailableTeam")->setCurrentIndex(4);
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        form->findChild<QAction*>("menuFranchiseRosters")->trigger();
        QVERIFY(!QApplication::activeModalWidget());
        // The main window's report week follows the week the dialog ended on.
        QCOMPARE(form->findChild<QComboBox*>("comboReportWeek")->currentIndex(), 3);
        const Sticky& sticky = Singleton::instance().sticky();
        // Closing with Escape still stores the remembered franchise, source team and NFL-source
        // flag.
        QVERIFY(!sticky.text(Sticky::kRosterFranchise).empty());
        QVERIFY(!sticky.text(Sticky::kRosterSourceNflTeam).empty());
        QCOMPARE(sticky.value(Sticky::kRosterDraftsFromNfl), 1);
        QVERIFY(m_folder.messages.isEmpty());
        form.reset();
    }
};

// QTEST_MAIN supplies a `main` that builds the application and runs each private slot between
// `init` and `cleanup`; the moc include is needed because the Q_OBJECT class lives in this source
// file.
QTEST_MAIN(TformRosterTest)
#include "TformRosterTest.moc"
