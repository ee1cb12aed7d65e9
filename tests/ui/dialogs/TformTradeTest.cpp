// The trade window on the sample league, offscreen, by its control names:
// the week it opens on, players checked by keyboard and mouse, the rosters
// as they would stand shown before OK, a trade made from the week on, and
// refusals that keep the window and its checks as they were.

#include "SampleFolder.h"

#include "TmainForm.h"
#include "dialogs/TformTrade.h"
#include "league/Preferences.h"
#include "records/Singleton.h"
#include "rules/RosterRules.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

namespace {

const QString kCoyotes = QStringLiteral("Copper Creek Coyotes");
const QString kAnvils = QStringLiteral("Ironwood Anvils");
// The column of both roster lists that holds the player id; checked and the tests read ids from
// it.
constexpr int kIdColumn = 3;
// Weeks are counted from 0 in the preferences and the roster rules and from 1 in the window: this
// index shows as week 7 in spinWeek and in the summary.
constexpr int kWeek7 = 6;

// Reads the stored roster through the rules, not the window, so a test can tell what a trade
// wrote, and for which week.
QList<int> rosterIds(const QString& franchise, int week)
{
    std::vector<RosterRules::Entry> entries;
    RosterRules(Singleton::instance()).roster(franchise.toStdString(), week, entries);
    QList<int> ids;
    for (const RosterRules::Entry& entry : entries)
        ids.append(entry.playerId);
    return ids;
}

// Column 0 in row order, so the incoming "+ " rows of the result lists show where they were
// placed.
QStringList namesIn(const QTreeWidget* list)
{
    QStringList names;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        names.append(list->topLevelItem(row)->text(0));
    return names;
}

} // namespace

class TformTradeTest : public QObject {
    Q_OBJECT

private:
    SampleFolder m_folder;
    std::unique_ptr<TformTrade> m_dialog;

    // Finds the control by object name; a missing one gives a warning naming it and a null
    // pointer.
    template <class T> T* control(const char* name) const
    {
        T* found = m_dialog->findChild<T*>(QLatin1String(name));
        if (!found)
            qWarning("no control %s", name);
        return found;
    }
    // 'A' gives the left list; any other character gives the B side.
    QTreeWidget* roster(char side) const
    {
        return control<QTreeWidget>(side == 'A' ? "listRosterA" : "listRosterB");
    }
    QTreeWidget* after(char side) const
    {
        return control<QTreeWidget>(side == 'A' ? "listAfterA" : "listAfterB");
    }
    // The first row of the list whose position is `position`.
    static QTreeWidgetItem* rowAt(QTreeWidget* list, const QString& position)
    {
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            if (list->topLevelItem(row)->text(1) == position)
                return list->topLevelItem(row);
        return nullptr;
    }
    // Ids of the rows checked in column 0, in row order; empty when none is checked.
    static QList<int> checked(const QTreeWidget* list)
    {
        QList<int> ids;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            if (list->topLevelItem(row)->checkState(0) == Qt::Checked)
                ids.append(list->topLevelItem(row)->text(kIdColumn).toInt());
        return ids;
    }

    // The report week is set before the window is made, because the week the window opens on is
    // checked against it (index 6 shows as 7).
    void openDialog()
    {
        Singleton& registry = SampleFolder::openSeason();
        registry.preferences().setNumber(Preferences::kReportWeek, kWeek7);
        m_dialog = std::make_unique<TformTrade>(registry);
        m_dialog->show();
        // Side A is chosen before side B.
        control<QComboBox>("comboFranchiseA")->setCurrentText(kCoyotes);
        control<QComboBox>("comboFranchiseB")->setCurrentText(kAnvils);
    }
    // Checks the row as a user does from the keyboard: current, then Space.
    static void checkByKey(QTreeWidget* list, QTreeWidgetItem* row)
    {
        // Focus comes first, or the Space key would not reach the list's current item.
        list->setFocus();
        list->setCurrentItem(row);
        QTest::keyClick(list, Qt::Key_Space);
    }

private slots:
    void init() { QVERIFY(m_folder.make()); }
    void cleanup()
    {
        // The window goes before the folder it works on is removed.
        m_dialog.reset();
        m_folder.remove();
    }

    // A running back each way from week 7: the result shows first, the
    // rosters change from week 7 on and not before.
    void tradesOnePlayerEachWayFromTheWeekChosen()
    {
        openDialog();
        QCOMPARE(m_dialog->windowTitle(), QString("Trade Players"));
        QCOMPARE(control<QSpinBox>("spinWeek")->value(), kWeek7 + 1);
        const QList<int> coyotesBefore = rosterIds(kCoyotes, kWeek7);
        const QList<int> anvilsBefore = rosterIds(kAnvils, kWeek7);
        // Each roster list has one row per player stored for week index 6.
        QCOMPARE(roster('A')->topLevelItemCount(), coyotesBefore.size());
        QCOMPARE(roster('B')->topLevelItemCount(), anvilsBefore.size());

        // The first running back of each side.
        QTreeWidgetItem* given = rowAt(roster('A'), "RB");
        QTreeWidgetItem* taken = rowAt(roster('B'), "RB");
        QVERIFY(given && taken);
        const QString givenName = given->text(0);
        const QString takenName = taken->text(0);
        const int givenId = given->text(kIdColumn).toInt();
        const int takenId = taken->text(kIdColumn).toInt();
        // One side is checked by keyboard and the other directly, so both ways of checking reach
        // the result lists.
        checkByKey(roster('A'), given);
        QCOMPARE(checked(roster('A')), QList<int>{givenId});
        taken->setCheckState(0, Qt::Checked);

        // Before OK: each side as it would stand, the incoming player last.
        const QStringList coyotesAfter = namesIn(after('A'));
        // One out and one in, so the Coyotes' count is unchanged.
        QCOMPARE(coyotesAfter.size(), coyotesBefore.size());
        QVERIFY(!coyotesAfter.contains(givenName));
        QCOMPARE(coyotesAfter.last(), "+ " + takenName);
        QVERIFY(namesIn(after('B')).contains("+ " + givenName));
        QVERIFY(!namesIn(after('B')).contains(takenName));
        QCOMPARE(control<QLabel>("labelAfterA")->text(), "<b>" + kCoyotes + "</b>");
        // The count is the size before the trade, the Coyotes keep 2 quarterbacks, and they still
        // have 4 running backs after one leaves and one arrives.
        QVERIFY(control<QLabel>("labelCountsA")
                    ->text()
                    .contains(QString("%1 players: QB 2, RB 4").arg(coyotesBefore.size())));
        QCOMPARE(control<QLabel>("labelSummary")->text(),
                 QString("%1 gives %2.\n%3 gives %4.\nThe rosters change from week 7 on.")
                     .arg(kCoyotes, givenName, kAnvils, takenName));
        // Nothing is stored before OK.
        QCOMPARE(rosterIds(kCoyotes, kWeek7), coyotesBefore);

        clickButton("btnOK");
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QVERIFY(!m_dialog->isVisible());
        QVERIFY(m_dialog->outcome().startsWith("Trade made: " + kCoyotes + " gives "));
        // Index 6 and index 16, week 7 and the last week checked, both carry the trade.
        for (const int week : {kWeek7, 16}) {
            QVERIFY(rosterIds(kCoyotes, week).contains(takenId));
            QVERIFY(!rosterIds(kCoyotes, week).contains(givenId));
            QVERIFY(rosterIds(kAnvils, week).contains(givenId));
            QVERIFY(!rosterIds(kAnvils, week).contains(takenId));
        }
        // Index 5, week 6, keeps the players where they were.
        QVERIFY(rosterIds(kCoyotes, kWeek7 - 1).contains(givenId));
        QVERIFY(rosterIds(kAnvils, kWeek7 - 1).contains(takenId));
        // No message was recorded for a trade that went through.
        QVERIFY(m_folder.messages.isEmpty());
    }

    // Each refusal is the rules' message; the window stays open with its
    // checks, and the rosters are as they were.
    void aRefusedTradeKeepsTheWindowAsItWas()
    {
        openDialog();
        const QList<int> coyotesBefore = rosterIds(kCoyotes, kWeek7);
        const QList<int> anvilsBefore = rosterIds(kAnvils, kWeek7);
        // The id is read before checking so the checks can be compared after each refusal.
        const int back = rowAt(roster('A'), "RB")->text(kIdColumn).toInt();
        checkByKey(roster('A'), rowAt(roster('A'), "RB"));
        clickButton("btnOK");
        QCOMPARE(m_folder.messages,
                 QStringList{"A trade needs players from both sides: " + kAnvils + " gives none."});
        QVERIFY(m_dialog->isVisible());
        // The refusal left the check in place: the result list still ends with the incoming
        // player.
        QVERIFY(namesIn(after('B')).last().startsWith("+ "));

        // A quarterback for a running back: three for the Coyotes, one over.
        const int quarterback = rowAt(roster('B'), "QB")->text(kIdColumn).toInt();
        checkByKey(roster('B'), rowAt(roster('B'), "QB"));
        QVERIFY(control<QLabel>("labelCountsA")->text().contains("QB 3"));
        clickButton("btnOK");
        // Each refusal adds exactly one message.
        QCOMPARE(m_folder.messages.size(), 2);
        QCOMPARE(m_folder.messages[1],
                 "The trade would give " + kCoyotes + " 3 QB players, more than the league allows (2).");
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(checked(roster('A')), QList<int>{back});
        QCOMPARE(checked(roster('B')), QList<int>{quarterback});
        QCOMPARE(rosterIds(kCoyotes, kWeek7), coyotesBefore);
        QCOMPARE(rosterIds(kAnvils, kWeek7), anvilsBefore);

        // Another week keeps the checks of players still listed.
        control<QSpinBox>("spinWeek")->setValue(3);
        QCOMPARE(checked(roster('A')), QList<int>{back});
        QVERIFY(control<QLabel>("labelSummary")->text().endsWith("from week 3 on."));

        // One franchise on both sides.
        control<QComboBox>("comboFranchiseB")->setCurrentText(kCoyotes);
        QCOMPARE(control<QLabel>("labelSummary")->text(), QString("Choose two different franchises."));
        clickButton("btnOK");
        QCOMPARE(m_folder.messages.size(), 3);
        QVERIFY(m_folder.messages[2].startsWith("A trade is between two franchises"));
        QVERIFY(m_dialog->isVisible());

        clickButton("btnCancel");
        QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
        // Cancel leaves the stored rosters as they were after every refusal above.
        QCOMPARE(rosterIds(kCoyotes, kWeek7), coyotesBefore);
    }

    void theMainWindowOpensIt()
    {
        TmainForm::setPrinterCheck([] { return false; });
        auto form = std::make_unique<TmainForm>();
        form->show();
        QAction* command = form->findChild<QAction*>("menuFranchiseTrade");
        QVERIFY(command && command->isEnabled());
        QCOMPARE(command->text(), QString("&Trade Players…"));
        QString title;
        // Queued before trigger: trigger runs the modal window's event loop, in which this timer
        // fires, reads the title and closes the window with Escape, letting trigger return.
        QTimer::singleShot(0, this, [&title] {
            auto* window = qobject_cast<TformTrade*>(QApplication::activeModalWidget());
            QVERIFY(window);
            title = window->windowTitle();
            QTest::keyClick(window, Qt::Key_Escape);
        });
        command->trigger();
        QCOMPARE(title, QString("Trade Players"));
        // Escape closed the trade window, and no other modal window is left.
        QVERIFY(!QApplication::activeModalWidget());
        form.reset();
    }

private:
    // A left click on the named button, as a user gives it.
    void clickButton(const char* name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
};

QTEST_MAIN(TformTradeTest)
#include "TformTradeTest.moc"
