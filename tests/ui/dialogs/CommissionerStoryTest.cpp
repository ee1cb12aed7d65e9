// A first-time commissioner's season, offscreen, from the main window: a new
// empty season, two divisions and four franchises made through the menus,
// the schedule generated, week 1 changed in the editor by button and by drag,
// and what the files then hold, read back by a registry of its own.

#include "DialogControls.h"
#include "DragEvents.h"
#include "SampleFolder.h"
#include "StoredSchedule.h"

#include "AppMessage.h"
#include "TmainForm.h"
#include "dialogs/TformDivisionInfo.h"
#include "dialogs/TformGenerateSchedule.h"
#include "dialogs/TformScheduleIO.h"
#include "dialogs/TformTeamInfo.h"
#include "league/Division.h"
#include "league/DivisionQuery.h"
#include "league/NewSeason.h"
#include "league/Preferences.h"
#include "league/SeasonOpening.h"
#include "league/Team.h"
#include "league/TeamQuery.h"
#include "records/Singleton.h"
#include "scoring/Schedule.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

namespace {

constexpr int kYear = 2026;
const QString kBye = QStringLiteral(" < BYE >");
using Games = QList<QPair<QString, QString>>;

struct NewFranchise {
    const char* name;
    const char* owner;
    const char* division;
};
// Three in the East, so that the East is padded and one of it has a BYE each
// week; the West's only franchise has one every week.
constexpr std::array<NewFranchise, 4> kFranchises{{
    {"Copper Creek Coyotes", "Dana Reyes", "East Division"},
    {"Harbor Town Herons", "Sam Okafor", "East Division"},
    {"Ironwood Elks", "Lee Park", "East Division"},
    {"Mesa Verde Rattlers", "Pat Quinn", "West Division"},
}};
const char kWest[] = "Mesa Verde Rattlers";

void type(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// A drop-down list answered by keyboard, as a user picks from it.
void choose(QComboBox* box, const QString& item)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < box->count() && box->currentText() != item; ++i)
        QTest::keyClick(box, Qt::Key_Down);
}

int idOf(const QString& name)
{
    if (name == kBye)
        return Schedule::kBye;
    const Team* team = Singleton::instance().teamQuery().findFirstByText(2003, name.toStdString());
    return team ? team->id() : -1;
}

} // namespace

class CommissionerStoryTest : public QObject {
    Q_OBJECT

private:
    SampleFolder m_folder;
    QStringList& m_messages = m_folder.messages;
    std::unique_ptr<TmainForm> m_form;

    QAction* action(const char* name) const { return m_form->findChild<QAction*>(QLatin1String(name)); }
    QMenu* menu(const char* name) const { return m_form->findChild<QMenu*>(QLatin1String(name)); }
    QString statusText(int panel) const
    {
        return m_form->findChild<QLabel*>(QStringLiteral("statusPanel%1").arg(panel))->text();
    }

    // Runs `steps` on the modal dialog of type D the command opens. A dialog
    // the steps leave open (a check failed) is closed, so the story stops
    // there instead of waiting for a user.
    template <class D> bool onDialog(const char* command, const std::function<void(D*)>& steps)
    {
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen = true;
            steps(dialog);
            if (dialog->isVisible())
                dialog->done(QDialog::Rejected);
        });
        action(command)->trigger();
        if (!seen)
            qWarning("%s opened no dialog", command);
        return seen && !QTest::currentTestFailed() && !QApplication::activeModalWidget();
    }

    static Games shown(const QTreeWidget* grid)
    {
        Games games;
        for (int row = 0; row < grid->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = grid->topLevelItem(row);
            if (item->text(0).isEmpty() && item->text(1).isEmpty())
                break;
            games.append({item->text(0), item->text(1)});
        }
        return games;
    }
    static QStringList listed(const QTreeWidget* list)
    {
        QStringList names;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            names.append(list->topLevelItem(i)->text(0));
        return names;
    }
    static QPoint cellCenter(QTreeWidget* grid, int row, int column)
    {
        grid->scrollToItem(grid->topLevelItem(row));
        return grid->visualRect(grid->model()->index(row, column)).center();
    }

private slots:
    void init()
    {
        QVERIFY(m_folder.makeEmpty());
        TmainForm::setPrinterCheck([] { return false; });
        const NewSeasonResult made = createSeason(kYear);
        QVERIFY2(made.created, made.message.c_str());
    }
    void cleanup()
    {
        m_form.reset();
        m_folder.remove();
    }

    void aNewSeasonFromDivisionsToAnEditedSchedule()
    {
        m_form = std::make_unique<TmainForm>();
        m_form->show();
        QCOMPARE(statusText(0), QString(" Season: %1").arg(kYear));
        QCOMPARE(statusText(2), QString(" Franchises: 0"));
        // Nothing to schedule yet.
        QVERIFY(!menu("menuSchedule")->isEnabled());
        QVERIFY(action("menuDivisionNew")->isEnabled());
        QVERIFY(action("menuFranchiseNew")->isEnabled());
        QVERIFY(!action("menuDivisionEdit")->isEnabled());
        QVERIFY(!action("menuFranchiseEdit")->isEnabled());

        // 1. Two divisions, one after the other in one visit.
        const auto makeDivisions = [](TformDivisionInfo* dialog) {
            for (const auto& [longName, shortName] :
                 {std::pair{"East Division", "EAST"}, std::pair{"West Division", "WEST"}}) {
                type(controlOf<QLineEdit>(dialog, "editNewLongName"), longName);
                type(controlOf<QLineEdit>(dialog, "editNewShortName"), shortName);
                clickButton(dialog, "btnNewDivision");
                QVERIFY(controlOf<QLineEdit>(dialog, "editNewLongName")->text().isEmpty());
            }
            clickButton(dialog, "btnCancel");
        };
        QVERIFY(onDialog<TformDivisionInfo>("menuDivisionNew", makeDivisions));
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
        QCOMPARE(m_form->counts().divisionCount, 2);
        QVERIFY(action("menuDivisionEdit")->isEnabled());
        QVERIFY(!menu("menuSchedule")->isEnabled());

        // 2. Four franchises with their owners; the division stays chosen
        // from one franchise to the next.
        const auto makeFranchises = [](TformTeamInfo* dialog) {
            auto* division = controlOf<QComboBox>(dialog, "comboNewDivision");
            QCOMPARE(itemsOf(division),
                     (QStringList{" No assigned division", "East Division", "West Division"}));
            for (const NewFranchise& franchise : kFranchises) {
                if (division->currentText() != franchise.division)
                    choose(division, franchise.division);
                QCOMPARE(division->currentText(), QString(franchise.division));
                type(controlOf<QLineEdit>(dialog, "editNewTeamName"), franchise.name);
                type(controlOf<QLineEdit>(dialog, "editNewOwnerName"), franchise.owner);
                clickButton(dialog, "btnNewTeam");
                QVERIFY(controlOf<QLineEdit>(dialog, "editNewTeamName")->text().isEmpty());
            }
            clickButton(dialog, "btnCancel");
        };
        QVERIFY(onDialog<TformTeamInfo>("menuFranchiseNew", makeFranchises));
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
        QCOMPARE(statusText(2), QString(" Franchises: 4"));
        QVERIFY(menu("menuSchedule")->isEnabled());
        QVERIFY(action("menuScheduleGenerate")->isEnabled());
        QVERIFY(action("menuScheduleEdit")->isEnabled());
        QVERIFY(action("menuFranchiseEdit")->isEnabled());
        // The report tree offers an overview of each.
        QStringList overview;
        for (const QTreeWidgetItem* group :
             m_form->findChild<QTreeWidget*>("treeSelect")
                 ->findItems("Franchise Overview", Qt::MatchExactly | Qt::MatchRecursive))
            for (int i = 0; i < group->childCount(); ++i)
                overview.append(group->child(i)->text(0));
        for (const NewFranchise& franchise : kFranchises)
            QVERIFY2(overview.contains(franchise.name), franchise.name);

        // 3. The schedule: no question, as there is none yet.
        QString status;
        const auto generate = [&status](TformGenerateSchedule* dialog) {
            QTRY_VERIFY(dialog->finished());
            status = controlOf<QLabel>(dialog, "labelStatus")->text();
            auto* ok = controlOf<QPushButton>(dialog, "btnOk");
            QVERIFY(ok->isVisible());
            QCOMPARE(ok->text(), QString("&Ok"));
            QTest::mouseClick(ok, Qt::LeftButton);
        };
        QVERIFY(onDialog<TformGenerateSchedule>("menuScheduleGenerate", generate));
        QCOMPARE(status, QString("Schedule Complete!"));
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));

        // Every week of the season: the three East franchises and the West's
        // once each, the East's leftover and the West against a BYE.
        const int weeks = Singleton::instance().pro().weeks();
        QCOMPARE(weeks, 18);
        QList<StoredGames> generated;
        for (int week = 0; week < Schedule::kWeeks; ++week)
            generated.append(storedGames(week));
        const int west = idOf(kWest);
        QList<int> everyone;
        for (const NewFranchise& franchise : kFranchises)
            everyone.append(idOf(franchise.name));
        std::sort(everyone.begin(), everyone.end());
        for (int week = 0; week < weeks; ++week) {
            const StoredGames& games = generated[week];
            QCOMPARE(games.size(), 3);
            QList<int> playing;
            int byes = 0;
            for (const auto& [home, away] : games) {
                playing.append(home);
                if (away == Schedule::kBye)
                    ++byes;
                else
                    playing.append(away);
            }
            std::sort(playing.begin(), playing.end());
            QCOMPARE(playing, everyone);
            QCOMPARE(byes, 2);
            QVERIFY(games.contains(qMakePair(west, int(Schedule::kBye))));
        }
        for (int week = weeks; week < Schedule::kWeeks; ++week)
            QCOMPARE(generated[week], StoredGames{});

        // 4. Week 1 in the editor: the first game moved down, then the West's
        // franchise dragged onto the BYE of the East's leftover. The West's
        // game goes with its BYE.
        const Games week1 = {
            {"Copper Creek Coyotes", "Harbor Town Herons"}, {"Ironwood Elks", kBye}, {kWest, kBye}};
        const Games edited = {{"Ironwood Elks", kWest}, {"Copper Creek Coyotes", "Harbor Town Herons"}};
        const auto editWeekOne = [&](TformScheduleIO* dialog) {
            QCOMPARE(controlOf<QComboBox>(dialog, "comboWeek")->currentText(), QString("1"));
            auto* grid = controlOf<QTreeWidget>(dialog, "gridSchedule");
            auto* list = controlOf<QTreeWidget>(dialog, "listTeams");
            QCOMPARE(shown(grid), week1);
            QCOMPARE(listed(list), QStringList{kBye});

            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(grid, 0, 0));
            clickButton(dialog, "btnMoveDown");
            QCOMPARE(shown(grid), (Games{week1[1], week1[0], week1[2]}));
            QCOMPARE(grid->currentIndex().row(), 1);

            // The drag starts with a press on the West's cell.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(grid, 2, 0));
            QCOMPARE(grid->currentIndex(), grid->model()->index(2, 0));
            deliverDrag(grid, grid, cellCenter(grid, 0, 1));
            QCOMPARE(shown(grid), edited);
            QCOMPARE(listed(list), QStringList{kBye});
            clickButton(dialog, "btnOK");
        };
        QVERIFY(onDialog<TformScheduleIO>("menuScheduleEdit", editWeekOne));
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
        // The main window still offers what it did.
        QCOMPARE(statusText(2), QString(" Franchises: 4"));
        QVERIFY(menu("menuSchedule")->isEnabled());

        // 5. The program closed, the season read back as the next run reads it.
        m_form.reset();
        if (Singleton::exists())
            Singleton::teardown();
        Singleton& registry = Singleton::instance();
        registry.preferences().load();
        QCOMPARE(registry.preferences().value(Preferences::kSeasonYear), kYear);
        QVERIFY(openThisSeason(registry, kYear).opened);

        for (const NewFranchise& franchise : kFranchises) {
            const Team* team = registry.teamQuery().findFirstByText(2003, franchise.name);
            QVERIFY2(team, franchise.name);
            QCOMPARE(team->text(2005), std::string(franchise.owner));
            const Division* division = registry.divisionQuery().findFirstByText(3002, franchise.division);
            QVERIFY(division);
            QCOMPARE(team->divisionId(), division->id());
        }
        QCOMPARE(registry.divisionQuery().findFirstByText(3002, "West Division")->text(3003),
                 std::string("WEST"));

        StoredGames expected;
        for (const auto& [home, away] : edited)
            expected.append({idOf(home), idOf(away)});
        QCOMPARE(storedGames(0), expected);
        for (int week = 1; week < Schedule::kWeeks; ++week)
            QCOMPARE(storedGames(week), generated[week]);
    }
};

QTEST_MAIN(CommissionerStoryTest)
#include "CommissionerStoryTest.moc"
