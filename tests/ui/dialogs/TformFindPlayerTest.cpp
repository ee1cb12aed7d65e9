// The find-player dialog on the sample league, offscreen, by its control
// names: the individual players by name, the totals of the one selected,
// narrowing by typing, and its two modes.

#include "SampleFolder.h"
#include "TestSupport.h"

#include "TmainForm.h"
#include "dialogs/TformFindPlayer.h"
#include "league/Player.h"
#include "league/Preferences.h"
#include "league/SeasonOpening.h"
#include "records/Singleton.h"
#include "rules/LeagueLookup.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

// Opens the find-player dialog on the sample season in either of its two modes and checks it
// through named child controls. It covers the list of individual players sorted by name, the
// totals labels for the selected row, narrowing as text is typed into the find box, and the id
// that OK or Return answers. Each slot gets a fresh sample folder in init, and cleanup destroys
// the dialog before the folder is removed. Column 3 of each row holds the player's id, which the
// tests use both to look the player up and to compare with foundId(). The last slot opens the
// dialog modally from the main window's menu.
class TformFindPlayerTest : public QObject {
    Q_OBJECT

private:
    SampleFolder m_folder;
    std::unique_ptr<TformFindPlayer> m_dialog;

    // Unlike a checked lookup, a missing name returns null here.
    template <class T> T* control(const char* name) const { return m_dialog->findChild<T*>(QLatin1String(name)); }
    QTreeWidget* list() const { return control<QTreeWidget>("listPlayers"); }
    QStringList names() const
    {
        QStringList out;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            out.append(list()->topLevelItem(i)->text(0));
        return out;
    }
    void openDialog(TformFindPlayer::Mode mode)
    {
        // SampleFolder::openSeason opens the season and returns the registry the dialog is built
        // on.
        m_dialog = std::make_unique<TformFindPlayer>(SampleFolder::openSeason(), mode);
        m_dialog->show();
    }

private slots:
    void init() { QVERIFY(m_folder.make()); }
    void cleanup()
    {
        m_dialog.reset();
        m_folder.remove();
    }

    void listsTheIndividualPlayersByNameWithTheTotalsOfTheOneSelected()
    {
        openDialog(TformFindPlayer::Mode::ShowOnly);
        QCOMPARE(m_dialog->windowTitle(), QString("Locate an NFL Player"));
        QVERIFY(!control<QPushButton>("btnOK")->isVisible());
        QCOMPARE(control<QPushButton>("btnCancel")->text(), QString("&Close"));

        // 750 players in the sample, 30 teams' seven units among them.
        QCOMPARE(list()->topLevelItemCount(), 750 - 30 * 7);
        QStringList sorted = names();
        // std::string comparison orders by bytes, not by locale, and that is the order the list
        // must match.
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString& a, const QString& b) { return a.toStdString() < b.toStdString(); });
        QCOMPARE(names(), sorted);
        QVERIFY(list()->isColumnHidden(3));

        // The row picked shows that player's season, nobody else's.
        QTreeWidgetItem* row = list()->topLevelItem(10);
        list()->setCurrentItem(row);
        Player* player = nullptr;
        QVERIFY(LeagueLookup(Singleton::instance()).playerWithId(row->text(3).toInt(), player).ok());
        QCOMPARE(row->text(0).toStdString(), player->name());
        // Each label is paired with the statistic code whose season value it must show for the
        // selected player.
        const struct {
            const char* label;
            int code;
        } totals[] = {{"valuePassYards", 12}, {"valueRushYards", 25}, {"valueRecvYards", 38},
                      {"valuePassTD", 22},    {"valueRushTD", 35},    {"valueRecvTD", 48},
                      {"valueKickFG", 60},    {"valueKickPAT", 50}};
        for (const auto& total : totals)
            QCOMPARE(control<QLabel>(total.label)->text(), QString::number(player->value(total.code, 256)));
    }

    void typingNarrowsTheListAndTheArrowsMoveInIt()
    {
        openDialog(TformFindPlayer::Mode::ForResult);
        auto* find = control<QLineEdit>("editFind");
        // The filter keeps names containing the typed text, ignoring case.
        QTest::keyClicks(find, "morv");
        QVERIFY(list()->topLevelItemCount() >= 1);
        for (const QString& name : names())
            QVERIFY2(name.contains("morv", Qt::CaseInsensitive), qPrintable(name));
        QVERIFY(names().contains("Rowan Morvworth"));

        find->clear();
        QTest::keyClicks(find, "zzzz");
        QCOMPARE(list()->topLevelItemCount(), 0);
        QCOMPARE(control<QLabel>("valuePassYards")->text(), QString());
        // Nothing selected: OK answers no player.
        control<QPushButton>("btnOK")->click();
        QCOMPARE(m_dialog->foundId(), 0);
    }

    void forAResultTheChosenPlayerIsAnswered()
    {
        openDialog(TformFindPlayer::Mode::ForResult);
        QCOMPARE(control<QPushButton>("btnCancel")->text(), QString("&Cancel"));
        auto* find = control<QLineEdit>("editFind");
        QTest::keyClicks(find, "an");
        // Arrow keys in the find box move the list's selection, so two presses land on row 2.
        QTest::keyClick(find, Qt::Key_Down);
        QTest::keyClick(find, Qt::Key_Down);
        const int id = list()->currentItem()->text(3).toInt();
        QCOMPARE(list()->indexOfTopLevelItem(list()->currentItem()), 2);
        // Return accepts the dialog, answering the current row's id.
        QTest::keyClick(find, Qt::Key_Return);
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QCOMPARE(m_dialog->foundId(), id);
    }

    void theMainWindowOpensItToLookOnly()
    {
        TmainForm::setPrinterCheck([] { return false; });
        auto form = std::make_unique<TmainForm>();
        form->show();
        bool seen = false;
        // seen records, from inside the modal dialog, that its OK button is hidden.
        QTimer::singleShot(0, this, [&seen] {
            auto* dialog = qobject_cast<TformFindPlayer*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            seen = !dialog->findChild<QPushButton*>("btnOK")->isVisible();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        form->findChild<QAction*>("menuPlayersFind")->trigger();
        QVERIFY(seen);
        QVERIFY(m_folder.messages.isEmpty());
        form.reset();
    }
};

QTEST_MAIN(TformFindPlayerTest)
#include "TformFindPlayerTest.moc"
