// The draft board on the sample league, offscreen, by its control names:
// setting a draft up (order given and reordered, or drawn from a seed),
// drafting two rounds by keyboard and by drag, undoing back across the turn
// of a round, a refused pick, the list's position and name filters, the reset
// question, and reopening where the draft stands.
//
// The sample's franchises hold two quarterbacks, four receivers, two tight
// ends and two defenses each, the most the sample's limits allow, so the
// picks here are running backs, of which they may hold six.

#include "DragEvents.h"
#include "SampleFolder.h"

#include "HdlDragDrop.h"
#include "TmainForm.h"
#include "dialogs/TformDraftBoard.h"
#include "draft/DraftBoard.h"
#include "draft/DraftOrder.h"
#include "league/MapFactory.h"
#include "league/Player.h"
#include "league/Team.h"
#include "records/Singleton.h"
#include "rules/RosterRules.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

namespace {

// Item data of the position combo, used by showGroup to select a group; these are the group
// numbers RosterRules::positionGroup returns, as groupOf confirms. Column kIdColumn of the
// available list holds the player id.
constexpr int kRunningBacks = 1;
constexpr int kQuarterbacks = 0;
constexpr int kIdColumn = 3;

// True when the player id is among the franchise's roster entries for 0. This is how the tests see
// whether a pick, or an undo, reached the roster.
bool onWeekOneRoster(const QString& franchise, int id)
{
    std::vector<RosterRules::Entry> entries;
    RosterRules(Singleton::instance()).roster(franchise.toStdString(), 0, entries);
    return std::any_of(entries.begin(), entries.end(),
                       [id](const RosterRules::Entry& entry) { return entry.playerId == id; });
}

// Checks every team in the cache. The available list must hold only players for whom this is
// false.
bool heldByAFranchise(int id)
{
    for (const Team* team : *Singleton::instance().cache().teams())
        if (onWeekOneRoster(QString::fromStdString(team->name()), id))
            return true;
    return false;
}

// What a board cell shows for a player row of the available list.
QString cellTextOf(const QTreeWidgetItem* row)
{
    // Name, a line break, then columns 1 and 2 joined by a space. A filled board cell shows this
    // same text, so a pick can be checked by comparing strings.
    return row->text(0) + '\n' + row->text(1) + ' ' + row->text(2);
}

} // namespace

class TformDraftBoardTest : public QObject {
    Q_OBJECT

private:
    SampleFolder m_folder;
    // The drag-and-drop handler is held by the test and given to each window, so it outlives any
    // window the test closes and reopens.
    HdlDragDrop m_dragDrop;
    std::unique_ptr<TformDraftBoard> m_window;
    // The answer the message handler gives to a question that offers it; otherwise it answers Ok.
    QMessageBox::StandardButton m_answer = QMessageBox::Ok;
    QList<AppMessage> m_shown;

    template <class T> T* control(const char* name) const
    {
        // Logs the missing control's name and returns null, so a renamed control shows up in the
        // test output.
        T* found = m_window->findChild<T*>(QLatin1String(name));
        if (!found)
            qWarning("no control %s", name);
        return found;
    }
    QTreeWidget* available() const { return control<QTreeWidget>("listAvailable"); }
    QTableWidget* board() const { return control<QTableWidget>("gridBoard"); }
    QString clock() const { return control<QLabel>("labelClock")->text(); }
    QString cell(int round, int column) const
    {
        const QTableWidgetItem* item = board()->item(round, column);
        // An empty cell reads "(none)" instead of needing a null item, so comparisons fail with
        // readable text.
        return item ? item->text() : QString("(none)");
    }
    QStringList columns() const
    {
        QStringList names;
        for (int column = 0; column < board()->columnCount(); ++column)
            names.append(board()->horizontalHeaderItem(column)->text().replace('\n', ' '));
        return names;
    }

    void openWindow()
    {
        m_window = std::make_unique<TformDraftBoard>(Singleton::instance(), m_dragDrop);
        m_window->show();
        m_window->activateWindow();
        // Keyboard picks and access keys need the window to have focus, so the test waits until it
        // is active.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void showGroup(int group)
    {
        auto* positions = control<QComboBox>("comboPosition");
        positions->setCurrentIndex(positions->findData(group));
    }
    // The draft set up from the panel with the order as the list shows it.
    QStringList setUpDraft(int rounds, bool snake)
    {
        control<QSpinBox>("spinRounds")->setValue(rounds);
        control<QRadioButton>(snake ? "radioSnake" : "radioStraight")->setChecked(true);
        auto* order = control<QListWidget>("listOrder");
        // The order is read before btnSetUp is clicked, so the names returned are the order the
        // draft was set up with.
        QStringList names;
        for (int row = 0; row < order->count(); ++row)
            names.append(order->item(row)->text());
        clickButton("btnSetUp");
        return names;
    }
    void clickButton(const char* name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    QStringList messages() const
    {
        QStringList texts;
        for (const AppMessage& message : m_shown)
            texts.append(message.text);
        return texts;
    }

private slots:
    void init()
    {
        QVERIFY(m_folder.make());
        m_answer = QMessageBox::Ok;
        m_shown.clear();
        // Every message is recorded. The handler answers with m_answer when the message offers
        // that button and with Ok otherwise, which lets a test decide how a question is answered.
        setAppMessageHandler([this](QWidget*, const AppMessage& message) {
            m_shown.append(message);
            return message.buttons.testFlag(m_answer) ? m_answer : QMessageBox::Ok;
        });
        // Each test opens the season from its own fresh folder before any window is built.
        SampleFolder::openSeason();
    }
    void cleanup()
    {
        m_window.reset();
        m_folder.remove();
    }

    // Round 1 by keyboard (arrows, then Enter or Alt+D), round 2 by drags
    // onto the board; two undos go back across the turn into round 1, and a
    // new window opens on the board as it was left.
    void draftsTwoRoundsByKeyboardAndByDrag()
    {
        openWindow();
        QCOMPARE(control<QStackedWidget>("stackBoard")->currentWidget()->objectName(), QString("pageSetUp"));
        QCOMPARE(clock(), QString("No draft is set up."));
        QVERIFY(!control<QPushButton>("btnDraftPlayer")->isEnabled());

        // The sample has 12 franchises, so two rounds mean 24 picks.
        const QStringList order = setUpDraft(2, true);
        QCOMPARE(order.size(), 12);
        QCOMPARE(control<QStackedWidget>("stackBoard")->currentWidget(), board());
        QCOMPARE(control<QLabel>("labelResult")->text(), QString("Draft set up: 2 rounds, snake order."));
        QCOMPARE(board()->rowCount(), 2);
        QCOMPARE(columns(), order);
        QCOMPARE(board()->verticalHeaderItem(1)->text(), QString("Round 2"));
        QCOMPARE(clock(), "Round 1, pick 1: " + order[0]);
        QCOMPARE(control<QLabel>("labelClockFranchise")->text(), order[0]);
        QCOMPARE(cell(0, 0), QString("#1\non the clock"));
        // Snake: the last franchise of round 1 picks first in round 2.
        QCOMPARE(cell(1, 11), QString("#13"));
        QCOMPARE(cell(1, 0), QString("#24"));

        showGroup(kRunningBacks);
        // More than 24 running backs means the two rounds cannot run out of players.
        QVERIFY(available()->topLevelItemCount() > 24);
        QStringList expected; // the cell texts of round 1, column by column
        QList<int> ids;
        available()->setFocus();
        for (int pick = 0; pick < 12; ++pick) {
            QTest::keyClick(available(), Qt::Key_Down);
            const QTreeWidgetItem* row = available()->currentItem();
            QVERIFY(row);
            expected.append(cellTextOf(row));
            ids.append(row->text(kIdColumn).toInt());
            // Even picks use Return in the list and odd picks use Alt+D, the draft button's access
            // key, so both keyboard paths are covered.
            if (pick % 2 == 0)
                QTest::keyClick(available(), Qt::Key_Return);
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
            // A button's access key clicks it a moment later, as a mouse would.
            QTRY_COMPARE(cell(0, pick), expected.last());
            QVERIFY2(m_shown.isEmpty(), qPrintable(messages().join('\n')));
            // The pick reaches that franchise's roster and the player leaves the available list.
            QVERIFY(onWeekOneRoster(order[pick], ids.last()));
            QVERIFY(
                available()->findItems(QString::number(ids.last()), Qt::MatchExactly, kIdColumn).isEmpty());
        }
        QCOMPARE(clock(), "Round 2, pick 1: " + order[11]);
        QCOMPARE(cell(1, 11), QString("#13\non the clock"));

        // Round 2 from the far end, by drags of the selected player.
        const auto dragPick = [this](int row) {
            available()->clearSelection();
            QTreeWidgetItem* player = available()->topLevelItem(row);
            player->setSelected(true);
            const QString text = cellTextOf(player);
            const int id = player->text(kIdColumn).toInt();
            // The drop lands at the board's centre, yet the pick goes to column 11, the franchise
            // on the clock. The cell the player is dropped on does not choose the franchise.
            deliverDrag(available(), board(), board()->viewport()->rect().center());
            return std::pair{text, id};
        };
        const auto [firstText, firstId] = dragPick(3);
        QCOMPARE(cell(1, 11), firstText);
        QVERIFY(onWeekOneRoster(order[11], firstId));
        QCOMPARE(clock(), "Round 2, pick 2: " + order[10]);

        // Two undos: round 2's first pick, then round 1's last.
        clickButton("btnUndo");
        QCOMPARE(cell(1, 11), QString("#13\non the clock"));
        QVERIFY(!onWeekOneRoster(order[11], firstId));
        // The second undo goes back across the turn of the round: the clock returns to round 1,
        // pick 12, and the player reappears in the list.
        clickButton("btnUndo");
        QCOMPARE(clock(), "Round 1, pick 12: " + order[11]);
        QCOMPARE(control<QLabel>("labelClockFranchise")->text(), order[11]);
        QCOMPARE(cell(0, 11), QString("#12\non the clock"));
        QCOMPARE(cell(1, 11), QString("#13"));
        QVERIFY(!onWeekOneRoster(order[11], ids[11]));
        QVERIFY(!available()->findItems(QString::number(ids[11]), Qt::MatchExactly, kIdColumn).isEmpty());
        QVERIFY(control<QLabel>("labelResult")
                    ->text()
                    .startsWith("Taken back from " + order[11] + ": round 1, pick 12"));
        QVERIFY2(m_shown.isEmpty(), qPrintable(messages().join('\n')));

        // The rest by drag: round 1's last pick, then all of round 2.
        QStringList round2(12);
        const auto [lastText, lastId] = dragPick(0);
        QCOMPARE(cell(0, 11), lastText);
        for (int pick = 0; pick < 12; ++pick) {
            // Rows 0, 1 and 2 in turn, all within the shrinking list, which holds more than enough
            // backs.
            const auto [text, id] = dragPick(pick % 3);
            const int column = 11 - pick;
            round2[column] = text;
            QCOMPARE(cell(1, column), text);
            QVERIFY(onWeekOneRoster(order[column], id));
        }
        QCOMPARE(clock(), QString("The draft is over."));
        QVERIFY(!control<QLabel>("labelClockFranchise")->isVisible());
        QVERIFY(!control<QPushButton>("btnDraftPlayer")->isEnabled());
        QVERIFY2(m_shown.isEmpty(), qPrintable(messages().join('\n')));
        // The finished draft marks the window changed; a window opened afterwards on the saved
        // board does not.
        QVERIFY(m_window->changed());

        // Closed and opened again: the same board.
        m_window.reset();
        openWindow();
        QCOMPARE(clock(), QString("The draft is over."));
        QCOMPARE(columns(), order);
        // Columns 0 to 10 keep round 1's keyboard picks; column 11 holds the pick re-made by drag
        // after the undo.
        for (int column = 0; column < 11; ++column)
            QCOMPARE(cell(0, column), expected[column]);
        QCOMPARE(cell(0, 11), lastText);
        for (int column = 0; column < 12; ++column)
            QCOMPARE(cell(1, column), round2[column]);
        QVERIFY(!m_window->changed());
    }

    // A straight draft in an order reordered by keyboard; the reset is a
    // question, No keeps the draft and Yes forgets it.
    void setsUpInTheOrderGivenAndAsksBeforeStartingOver()
    {
        openWindow();
        auto* order = control<QListWidget>("listOrder");
        const QString second = order->item(1)->text();
        order->setFocus();
        order->setCurrentRow(1);
        // Row 1 is moved up, then moved down twice from the top. Starting from A, B, C this gives
        // B, A, C and then A, C, B, so the second name ends up in row 2.
        clickButton("btnOrderUp");
        QCOMPARE(order->item(0)->text(), second);
        order->setCurrentRow(0);
        clickButton("btnOrderDown");
        clickButton("btnOrderDown");
        QCOMPARE(order->item(2)->text(), second);
        const QStringList names = setUpDraft(3, false);
        QCOMPARE(columns(), names);
        QCOMPARE(board()->rowCount(), 3);
        // In a straight draft every round runs left to right: round 2 starts at #13 in column 0,
        // and round 3 ends at #36 (3 × 12) in column 11.
        QCOMPARE(cell(1, 0), QString("#13"));
        QCOMPARE(cell(2, 11), QString("#36"));

        showGroup(kRunningBacks);
        available()->setFocus();
        QTest::keyClick(available(), Qt::Key_Down);
        const int id = available()->currentItem()->text(kIdColumn).toInt();
        // Enter, as well as Return, drafts the current player.
        QTest::keyClick(available(), Qt::Key_Enter);
        QVERIFY(onWeekOneRoster(names[0], id));

        // The reset asks a question whose default is No; answering No keeps the draft and the pick
        // already made.
        m_answer = QMessageBox::No;
        clickButton("btnReset");
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].icon, QMessageBox::Question);
        QCOMPARE(m_shown[0].text, QString::fromStdString(draft::Board::resetQuestion(1)));
        QCOMPARE(m_shown[0].defaultButton, QMessageBox::No);
        QCOMPARE(clock(), "Round 1, pick 2: " + names[1]);
        QVERIFY(onWeekOneRoster(names[0], id));

        m_answer = QMessageBox::Yes;
        clickButton("btnReset");
        QCOMPARE(m_shown.size(), 2);
        // Yes takes back every pick made, one here, and returns the window to the set-up page.
        QCOMPARE(control<QLabel>("labelResult")->text(), QString("Draft reset: 1 picks taken back."));
        QCOMPARE(control<QStackedWidget>("stackBoard")->currentWidget()->objectName(), QString("pageSetUp"));
        QCOMPARE(clock(), QString("No draft is set up."));
        QVERIFY(!onWeekOneRoster(names[0], id));
        QVERIFY(!control<QPushButton>("btnReset")->isEnabled());
    }

    // The order drawn from the seed typed, as the draw gives it anywhere.
    void drawsTheOrderFromTheSeed()
    {
        openWindow();
        // Drawing the order disables the manual order list. An empty seed disables set-up, and the
        // seed box keeps only digits, so typing "x42" leaves "42".
        control<QCheckBox>("checkDrawOrder")->setChecked(true);
        QVERIFY(!control<QListWidget>("listOrder")->isEnabled());
        auto* seed = control<QLineEdit>("editSeed");
        seed->clear();
        QVERIFY(!control<QPushButton>("btnSetUp")->isEnabled());
        QTest::keyClicks(seed, "x42");
        QCOMPARE(seed->text(), QString("42"));
        setUpDraft(1, true);

        // The expected order is rebuilt independently: team ids sorted ascending, passed through
        // draft::drawOrder with seed 42, and named through Board::franchiseName. The board's
        // columns must match it.
        std::vector<int> ids;
        for (const Team* team : *Singleton::instance().cache().teams())
            ids.push_back(team->id());
        std::sort(ids.begin(), ids.end());
        draft::Board rules(Singleton::instance());
        QStringList drawn;
        for (const int id : draft::drawOrder(ids, 42))
            drawn.append(QString::fromStdString(rules.franchiseName(id)));
        QCOMPARE(columns(), drawn);
        QVERIFY(control<QLabel>("labelResult")->text().contains("seed 42: " + drawn.join(", ")));
    }

    // A pick the roster rules refuse: their message, and nothing moves.
    void aRefusedPickChangesNothing()
    {
        openWindow();
        const QStringList order = setUpDraft(1, true);
        // The sample's franchises are already full at quarterback, so any quarterback pick is
        // refused with a message naming QB.
        showGroup(kQuarterbacks);
        QVERIFY(available()->topLevelItemCount() > 0);
        available()->setCurrentItem(available()->topLevelItem(0));
        const int id = available()->currentItem()->text(kIdColumn).toInt();
        clickButton("btnDraftPlayer");
        QCOMPARE(m_shown.size(), 1);
        QVERIFY2(m_shown[0].text.contains("QB"), qPrintable(m_shown[0].text));
        QCOMPARE(clock(), "Round 1, pick 1: " + order[0]);
        QCOMPARE(cell(0, 0), QString("#1\non the clock"));
        QVERIFY(!onWeekOneRoster(order[0], id));
        QVERIFY(!available()->findItems(QString::number(id), Qt::MatchExactly, kIdColumn).isEmpty());
        // Undo stays disabled because the refused pick left nothing to take back.
        QVERIFY(!control<QPushButton>("btnUndo")->isEnabled());
    }

    // The list holds players no franchise holds, of the group chosen, whose
    // name holds the text typed in any case; the arrows in the name box move
    // through the list.
    void theListNarrowsByPositionAndName()
    {
        openWindow();
        const MapFactory& cache = Singleton::instance().cache();
        // Looks up the row's player by id in the cache's playerIndex(1) and maps the player's
        // position to its group.
        const auto groupOf = [&cache](const QTreeWidgetItem* row) {
            return RosterRules::positionGroup(
                cache.playerIndex(1)->find(row->text(kIdColumn).toInt())->second->position());
        };
        const int all = available()->topLevelItemCount();
        showGroup(kRunningBacks);
        const int backs = available()->topLevelItemCount();
        QVERIFY(backs > 0 && backs < all);
        for (int row = 0; row < backs; ++row) {
            QCOMPARE(groupOf(available()->topLevelItem(row)), kRunningBacks);
            QVERIFY(!heldByAFranchise(available()->topLevelItem(row)->text(kIdColumn).toInt()));
        }
        const QString someone = available()->topLevelItem(backs / 2)->text(0);
        // Three letters from the second character on, in upper case, so the filter must match
        // regardless of case.
        const QString part = someone.mid(1, 3).toUpper();
        auto* find = control<QLineEdit>("editFind");
        QTest::keyClicks(find, part);
        QVERIFY(available()->topLevelItemCount() >= 1);
        for (int row = 0; row < available()->topLevelItemCount(); ++row)
            QVERIFY(available()->topLevelItem(row)->text(0).contains(part, Qt::CaseInsensitive));
        // The player the letters came from must still be listed.
        QVERIFY(!available()->findItems(someone, Qt::MatchExactly, 0).isEmpty());

        available()->setCurrentItem(available()->topLevelItem(0));
        // The arrow keys in the find box move the list's current item, while typing stays in the
        // box.
        if (available()->topLevelItemCount() > 1) {
            QTest::keyClick(find, Qt::Key_Down);
            QCOMPARE(available()->currentItem(), available()->topLevelItem(1));
        }
        find->clear();
        // Data -1 selects all groups; with the filter cleared, the full list returns.
        showGroup(-1);
        QCOMPARE(available()->topLevelItemCount(), all);
    }

    void theMainWindowOpensIt()
    {
        // The folder init opened is removed and made again before the main window loads it.
        m_folder.remove();
        QVERIFY(m_folder.make());
        TmainForm::setPrinterCheck([] { return false; });
        auto form = std::make_unique<TmainForm>();
        form->show();
        QAction* command = form->findChild<QAction*>("menuFranchiseDraftBoard");
        QVERIFY(command && command->isEnabled());
        QCOMPARE(command->text(), QString("Draft &Board…"));
        QString title;
        // As with the division dialog, the window runs modally, so the check is queued on a zero
        // timer and closes it with Escape.
        QTimer::singleShot(0, this, [&title] {
            auto* window = qobject_cast<TformDraftBoard*>(QApplication::activeModalWidget());
            QVERIFY(window);
            title = window->windowTitle();
            QTest::keyClick(window, Qt::Key_Escape);
        });
        command->trigger();
        QCOMPARE(title, QString("Draft Board"));
        QVERIFY(!QApplication::activeModalWidget());
        form.reset();
    }
};

QTEST_MAIN(TformDraftBoardTest)
#include "TformDraftBoardTest.moc"
