// The schedule editor on the sample league, offscreen, by its control names:
// the week shown, the three kinds of drop, the buttons, keys and double-clicks
// bound to the editor's rules, the Options page, Cancel leaving the file as it
// was and OK writing what the grid shows.

#include "DragEvents.h"
#include "SampleFolder.h"
#include "StoredSchedule.h"
#include "TestSupport.h"

#include "HdlDragDrop.h"
#include "TmainForm.h"
#include "dialogs/TformScheduleIO.h"
#include "league/Preferences.h"
#include "league/Team.h"
#include "league/TeamQuery.h"
#include "records/FileOps.h"
#include "records/Singleton.h"
#include "scoring/Schedule.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace {

const QString kBye = QStringLiteral(" < BYE >");
constexpr int kWeek7 = 6;
using Games = QList<QPair<QString, QString>>;

QString nameOf(int id)
{
    if (id == Schedule::kBye)
        return kBye;
    const Team* team = Singleton::instance().teamQuery().findFirstByNumber(2000, id);
    return team ? QString::fromStdString(team->name()) : QString::number(id);
}

// A week as the schedule file holds it, by name.
Games storedNames(int week)
{
    Games games;
    for (const auto& [home, away] : storedGames(week))
        games.append({nameOf(home), nameOf(away)});
    return games;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TformScheduleIOTest : public QObject {
    Q_OBJECT

private:
    SampleFolder m_folder;
    HdlDragDrop m_dragDrop;
    std::unique_ptr<TformScheduleIO> m_dialog;

    template <class T> T* control(const char* name) const
    {
        return m_dialog->findChild<T*>(QLatin1String(name));
    }
    QTreeWidget* grid() const { return control<QTreeWidget>("gridSchedule"); }
    QTreeWidget* list() const { return control<QTreeWidget>("listTeams"); }
    void click(const char* button) const { control<QPushButton>(button)->click(); }

    // The games the grid shows, down to the first empty row.
    Games shown() const
    {
        Games games;
        for (int row = 0; row < grid()->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = grid()->topLevelItem(row);
            if (item->text(0).isEmpty() && item->text(1).isEmpty())
                break;
            games.append({item->text(0), item->text(1)});
        }
        return games;
    }
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            names.append(list()->topLevelItem(i)->text(0));
        return names;
    }
    QTreeWidgetItem* listItem(const QString& name) const
    {
        const QList<QTreeWidgetItem*> found = list()->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    void selectCell(int row, int column) const { grid()->setCurrentItem(grid()->topLevelItem(row), column); }

    void dragToCell(QTreeWidget* source, int row, int column)
    {
        grid()->scrollToItem(grid()->topLevelItem(row));
        deliverDrag(source, grid(), grid()->visualRect(grid()->model()->index(row, column)).center());
    }
    void dragListItem(const QString& name, int row, int column)
    {
        QTreeWidgetItem* item = listItem(name);
        QVERIFY2(item, qPrintable(name));
        list()->setCurrentItem(item);
        dragToCell(list(), row, column);
    }
    void dragCell(int fromRow, int fromColumn, int row, int column)
    {
        selectCell(fromRow, fromColumn);
        dragToCell(grid(), row, column);
    }
    void dragCellToList(int row, int column)
    {
        selectCell(row, column);
        deliverDrag(grid(), list(), list()->viewport()->rect().center());
    }

    void openDialog(bool manyGames = false)
    {
        Singleton& registry = SampleFolder::openSeason();
        registry.preferences().setNumber(Preferences::kSelectedWeek, kWeek7);
        registry.preferences().setNumber(Preferences::kManyGamesPerWeek, manyGames ? 1 : 0);
        m_dialog = std::make_unique<TformScheduleIO>(registry, m_dragDrop);
        m_dialog->show();
    }

private slots:
    void init() { QVERIFY(m_folder.make()); }
    void cleanup()
    {
        m_dialog.reset();
        m_folder.remove();
    }

    void opensOnTheSelectedWeek()
    {
        openDialog();
        QCOMPARE(m_dialog->windowTitle(), QString("Your Fantasy Schedule"));
        QCOMPARE(control<QComboBox>("comboWeek")->count(), Singleton::instance().pro().weeks());
        QCOMPARE(control<QComboBox>("comboWeek")->currentText(), QString("7"));
        QCOMPARE(grid()->headerItem()->text(0), QString("Home"));
        QCOMPARE(grid()->headerItem()->text(1), QString("Away"));
        QCOMPARE(grid()->topLevelItemCount(), 512);
        const Games week7 = storedNames(kWeek7);
        QCOMPARE(week7.size(), 6);
        QCOMPARE(shown(), week7);
        // Every franchise plays: only the BYE is free.
        QCOMPARE(listed(), QStringList{kBye});
        QVERIFY(m_folder.messages.isEmpty());
    }

    // The three pairs: the list onto a cell, a cell onto a cell, a cell onto
    // the list.
    void dropsMoveFranchises()
    {
        openDialog();
        const Games week7 = shown();
        const auto [home0, away0] = week7[0];
        const auto [home1, away1] = week7[1];

        // A cell onto the list: its franchise is free again, its opponent
        // plays a BYE.
        dragCellToList(0, 1);
        QCOMPARE(shown()[0], qMakePair(home0, kBye));
        QVERIFY(listed().contains(away0));
        QCOMPARE(listed().last(), kBye);

        // The list onto the BYE: a game again, and the franchise is no
        // longer free.
        dragListItem(away0, 0, 1);
        QCOMPARE(shown(), week7);
        QVERIFY(!listed().contains(away0));

        // A cell onto another cell: the two swap.
        dragCell(0, 1, 1, 0);
        QCOMPARE(shown()[0], qMakePair(home0, home1));
        QCOMPARE(shown()[1], qMakePair(away0, away1));
        QVERIFY(m_folder.messages.isEmpty());
    }

    // A press and a move on a cell with a name starts a drag; on an empty
    // cell nothing does.
    void dragsStartOnlyFromACellWithText()
    {
        openDialog();
        const auto dragFrom = [this](int row) {
            QWidget* viewport = grid()->viewport();
            const QPoint at = grid()->visualRect(grid()->model()->index(row, 0)).center();
            const QPoint to = at + QPoint(QApplication::startDragDistance() + 20, 0);
            // Should a drag wait for the button, this lets it go.
            QTimer::singleShot(100, this, [&] { QTest::mouseRelease(viewport, Qt::LeftButton, {}, to); });
            QTest::mousePress(viewport, Qt::LeftButton, {}, at);
            // The first move makes ready to drag, the next one drags.
            for (const QPoint& point : {at + QPoint(2, 0), to}) {
                QMouseEvent move(QEvent::MouseMove, point, viewport->mapToGlobal(point), Qt::NoButton,
                                 Qt::LeftButton, {});
                QApplication::sendEvent(viewport, &move);
            }
            // A finished drag is deleted later: until then it is the view's.
            const bool dragged = grid()->findChild<QDrag*>() != nullptr;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QTest::qWait(150);
            return dragged;
        };
        QVERIFY(dragFrom(0));
        QVERIFY(!dragFrom(10));
        QCOMPARE(shown().size(), 6);
    }

    // With franchises allowed more than one game a week every franchise stays
    // in the list; placed against itself, it is refused and nothing changes.
    void aFranchiseCannotPlayItself()
    {
        openDialog(true);
        QCOMPARE(listed().size(), 13);
        const Games week7 = shown();
        dragListItem(week7[0].first, 0, 1);
        QCOMPARE(m_folder.messages, QStringList{"Teams are not allowed to play themselves."});
        QCOMPARE(shown(), week7);
        dragListItem(week7[0].first, 1, 1);
        QCOMPARE(shown()[1], qMakePair(week7[1].first, week7[0].first));
        QVERIFY(listed().contains(week7[0].first));
    }

    void buttonsKeysAndDoubleClicks()
    {
        openDialog();
        const Games week7 = shown();

        // Remove the last game: the selection moves up a row.
        selectCell(5, 0);
        click("btnRemove");
        QCOMPARE(shown(), week7.mid(0, 5));
        QCOMPARE(grid()->currentIndex().row(), 4);
        QVERIFY(listed().contains(week7[5].first) && listed().contains(week7[5].second));

        // Add the two back, by button and by Enter in the list.
        list()->setCurrentItem(listItem(week7[5].first));
        click("btnAdd");
        QCOMPARE(shown().size(), 6);
        QCOMPARE(shown()[5], qMakePair(week7[5].first, kBye));
        list()->setCurrentItem(listItem(week7[5].second));
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_Return);
        QCOMPARE(shown(), week7);
        QVERIFY(m_dialog->isVisible());

        // Move a game down and back up, the selection following it.
        selectCell(2, 1);
        click("btnMoveDown");
        QCOMPARE(shown()[3], week7[2]);
        QCOMPARE(grid()->currentIndex().row(), 3);
        click("btnMoveUp");
        QCOMPARE(shown(), week7);
        QCOMPARE(grid()->currentIndex().row(), 2);
        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(shown()[3], week7[2]);

        // Delete removes the current game; a double-click on the grid another.
        selectCell(0, 0);
        QTest::keyClick(grid(), Qt::Key_Delete);
        QCOMPARE(shown().size(), 5);
        QCOMPARE(shown()[0], week7[1]);
        emit grid()->itemDoubleClicked(grid()->topLevelItem(0), 0);
        QCOMPARE(shown().size(), 4);
        // A double-click on the list adds.
        emit list()->itemDoubleClicked(listItem(week7[0].first), 0);
        QCOMPARE(shown().size(), 5);

        click("btnClearWeek");
        QCOMPARE(shown(), Games{});
        QCOMPARE(listed().size(), 13); // twelve franchises and the BYE
        QCOMPARE(control<QPushButton>("btnMoveUp")->toolTip(), QString("Move match up"));
        QCOMPARE(control<QPushButton>("btnMoveDown")->toolTip(), QString("Move match down"));
        QVERIFY(m_folder.messages.isEmpty());
    }

    // Space picks up and puts down, as a drag does.
    void spaceMovesAsADragDoes()
    {
        openDialog();
        const Games week7 = shown();
        grid()->setFocus();
        selectCell(0, 1);
        QTest::keyClick(grid(), Qt::Key_Space);
        selectCell(1, 0);
        QTest::keyClick(grid(), Qt::Key_Space);
        QCOMPARE(shown()[0], qMakePair(week7[0].first, week7[1].first));
        QCOMPARE(shown()[1], qMakePair(week7[0].second, week7[1].second));

        selectCell(2, 0);
        QTest::keyClick(grid(), Qt::Key_Backspace);
        QVERIFY(listed().contains(week7[2].first));
        list()->setCurrentItem(listItem(week7[2].first));
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_Space);
        grid()->setFocus();
        selectCell(2, 1);
        QTest::keyClick(grid(), Qt::Key_Space);
        QCOMPARE(shown()[2], qMakePair(week7[2].second, week7[2].first));
    }

    void optionsCanLetFranchisesPlayTwice()
    {
        openDialog();
        QTimer::singleShot(0, this, [] {
            QWidget* options = QApplication::activeModalWidget();
            QVERIFY(options && options->windowTitle() == "Preferences");
            options->findChild<QCheckBox*>("checkManyGamesPerWeek")->setChecked(true);
            options->findChild<QPushButton*>("btnOK")->click();
        });
        click("benOptions");
        QCOMPARE(listed().size(), 13);
        QCOMPARE(Singleton::instance().preferences().value(Preferences::kManyGamesPerWeek), 1);
    }

    void cancelLeavesTheFileAsItWas()
    {
        openDialog();
        const QString file = m_folder.home() + "/SCHED_98.DB";
        const QByteArray before = fileBytes(file);
        QVERIFY(!before.isEmpty());
        click("btnClearWeek");
        control<QComboBox>("comboWeek")->setCurrentIndex(2);
        QCOMPARE(Singleton::instance().preferences().value(Preferences::kSelectedWeek), 2);
        click("btnClearWeek");
        control<QComboBox>("comboWeek")->setCurrentIndex(kWeek7);
        // The change of a week stays while the dialog is open.
        QCOMPARE(shown(), Games{});
        click("btnCancel");
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(fileBytes(file), before);
        QCOMPARE(storedNames(kWeek7).size(), 6);
    }

    void okWritesWhatTheGridShows()
    {
        openDialog();
        dragCell(0, 1, 1, 0);
        const Games week7 = shown();
        control<QComboBox>("comboWeek")->setCurrentIndex(0);
        selectCell(0, 0);
        click("btnRemove");
        const Games week1 = shown();
        QCOMPARE(week1.size(), 5);
        click("btnOK");
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QCOMPARE(storedNames(kWeek7), week7);
        QCOMPARE(storedNames(0), week1);
    }

    // A schedule the disk refuses keeps the dialog open with every change;
    // a schedule that cannot be read is said and the dialog not shown.
    void failuresLoseNothing()
    {
        openDialog();
        click("btnClearWeek");
        {
            const fileops::ScopedFault fault({fileops::Op::Write, 1, 28, false, true});
            click("btnOK");
        }
        QCOMPARE(m_folder.messages.size(), 1);
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(shown(), Games{});
        click("btnOK");
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(storedNames(kWeek7), Games{});

        m_dialog.reset();
        m_folder.messages.clear();
        // The fantasy schedule's record cut off the file.
        QVERIFY(QFile::resize(m_folder.home() + "/SCHED_98.DB", Schedule::kRecordSize));
        TformScheduleIO dialog(Singleton::instance(), m_dragDrop);
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(m_folder.messages.size(), 1);
        QVERIFY(m_folder.messages[0].startsWith("The schedule could not be read from SCHED_98.DB"));
    }

    // From the main window, which follows the week the editor ended on.
    void theMainWindowOpensItAndFollowsTheWeek()
    {
        TmainForm::setPrinterCheck([] { return false; });
        auto form = std::make_unique<TmainForm>();
        form->show();
        bool opened = false;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<TformScheduleIO*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            opened = true;
            dialog->findChild<QComboBox*>("comboWeek")->setCurrentIndex(3);
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        form->findChild<QAction*>("menuScheduleEdit")->trigger();
        QVERIFY(opened);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(form->findChild<QComboBox*>("comboReportWeek")->currentIndex(), 3);
        form.reset();
    }
};

QTEST_MAIN(TformScheduleIOTest)
#include "TformScheduleIOTest.moc"
