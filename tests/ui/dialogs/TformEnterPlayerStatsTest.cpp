// The player statistics dialog on the sample league, offscreen, by its
// control names: what it opens on, which pages each position shows, what the
// boxes take, where each change of week, player or team and the Close button
// store what was typed, what it refuses, and the main window's command.

#include "SampleFolder.h"
#include "TestSupport.h"

#include "TmainForm.h"
#include "dialogs/TformEnterPlayerStats.h"
#include "league/Player.h"
#include "league/PlayerFile.h"
#include "league/NewSeason.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "league/SeasonOpening.h"
#include "records/DBFile.h"
#include "records/FileOps.h"
#include "records/Singleton.h"
#include "records/Sticky.h"
#include "rules/StatsEntry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// Drives the player statistics dialog through its named child controls after the 1998 sample
// season is opened, and checks what it stores against what StatsEntry loads back. Each slot starts
// from a fresh sample folder made in init; cleanup destroys the dialog before the folder is
// removed. The helpers find list rows by position and type into boxes key by key, so each box's
// filtering and the dialog's change handlers run as they would for a user. The three constants are
// statistic codes that stored() looks for among the pairs it loads. Code 5 is the bonus code that
// the refusal message names.
constexpr int kPassTd3 = 15;
constexpr int kPassYards = 12;
constexpr int kBonus = 5;

// The pointer starts null and is returned as the lookup leaves it. Callers dereference it
// unchecked, so the ids passed in come from the list's own rows.
Player* playerWithId(int id)
{
    Player* player = nullptr;
    StatsEntry(Singleton::instance()).player(id, player);
    return player;
}

// What the player's week block holds for the code, as the dialog would load it.
int stored(int playerId, int week, int code)
{
    // The week block loads as pairs of code and value, and the first pair with the wanted code
    // wins.
    std::vector<StatsEntry::FieldValue> values;
    StatsEntry(Singleton::instance()).load(playerId, week, values);
    for (const auto& [which, value] : values)
        if (which == code)
            return value;
    // A code the block lacks yields -9999. A typed value never matches it, so a comparison against
    // a missing code fails.
    return -9999;
}

} // namespace

// One QTest object whose private slots run as separate tests, each wrapped by init and cleanup.
class TformEnterPlayerStatsTest : public QObject {
    Q_OBJECT

private:
    SampleFolder m_folder;
    // An alias into the folder's list of shown message texts. The tests compare it with expected
    // texts, and an empty list means nothing was shown.
    QStringList& m_messages = m_folder.messages;
    std::unique_ptr<TformEnterPlayerStats> m_dialog;

    // A missing name aborts the run through qFatal, so a renamed control fails at once rather than
    // as a null dereference later.
    template <class T> T* control(const char* name) const
    {
        T* found = m_dialog->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QComboBox* teams() const { return control<QComboBox>("comboTeam"); }
    QComboBox* weeks() const { return control<QComboBox>("comboWeek"); }
    QListWidget* players() const { return control<QListWidget>("listPlayers"); }
    QTabWidget* pages() const { return control<QTabWidget>("pageStats"); }
    QLineEdit* box(const char* name) const { return control<QLineEdit>(name); }

    // Preferences load before the 1998 season opens on the shared registry. Tests then set
    // remembered values before openDialog, because those values are read when the dialog is built.
    void openSeason()
    {
        Singleton& registry = Singleton::instance();
        registry.preferences().load();
        QVERIFY(openThisSeason(registry, 1998).opened);
    }
    // Any earlier dialog is destroyed first, and the new one reads the remembered team, player and
    // selected week as it is constructed.
    void openDialog()
    {
        m_dialog = std::make_unique<TformEnterPlayerStats>(Singleton::instance());
        m_dialog->show();
    }
    // Select-all plus Delete empties the box, then each character goes in as its own key press, so
    // the box's filtering drops characters one at a time.
    void type(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Each row carries its player's id under Qt::UserRole; the tests work from that id, not from
    // the shown text.
    int idAt(int row) const { return players()->item(row)->data(Qt::UserRole).toInt(); }
    // The first row of the list whose player plays the position; -1 when none.
    int rowOfPosition(int position) const
    {
        for (int row = 0; row < players()->count(); ++row)
            if (playerWithId(idAt(row))->position() == position)
                return row;
        return -1;
    }
    // Hidden tabs still count in the tab widget, so only the visible ones are collected, in tab
    // order.
    QStringList visiblePages() const
    {
        QStringList shown;
        for (int tab = 0; tab < pages()->count(); ++tab)
            if (pages()->isTabVisible(tab))
                shown << pages()->tabText(tab);
        return shown;
    }

private slots:
    void init() { QVERIFY(m_folder.make()); }

    void cleanup()
    {
        // The dialog goes first, so it no longer exists when the folder it was opened on is
        // removed.
        m_dialog.reset();
        m_folder.remove();
    }

    void opensOnTheSelectedWeekAndTheRememberedTeamAndPlayer()
    {
        openSeason();
        Singleton& registry = Singleton::instance();

        // Nothing remembered: the first team and its first row.
        openDialog();
        QCOMPARE(m_dialog->windowTitle(), QString("Enter Player Statistics"));
        // 17 weeks and 30 teams is what the 1998 sample gives.
        QCOMPARE(weeks()->count(), 17);
        QCOMPARE(teams()->count(), 30);
        QCOMPARE(teams()->currentIndex(), 0);
        QCOMPARE(players()->currentRow(), 0);
        QCOMPARE(m_dialog->playerId(), idAt(0));

        // Individual players and the defense and special-teams units, by
        // position, each with its group's image; never the other units.
        int previous = -1;
        for (int row = 0; row < players()->count(); ++row) {
            const int position = playerWithId(idAt(row))->position();
            QVERIFY2(position <= Pro::kSPE || position == Pro::kUnitDEF || position == Pro::kUnitSPE,
                     qPrintable(players()->item(row)->text()));
            // The positions must never decrease down the list, so rows come grouped by position.
            QVERIFY(position >= previous);
            QVERIFY(!players()->item(row)->icon().isNull());
            previous = position;
        }
        QVERIFY(rowOfPosition(Pro::kUnitDEF) >= 0);
        QVERIFY(rowOfPosition(Pro::kUnitSPE) >= 0);
        m_dialog.reset();

        // A remembered team (kept by its name) and player, and the selected week.
        const QString team = QString("Dallas Cowboys");
        registry.sticky().setText(Sticky::kStatsNflTeam, team.toStdString());
        openDialog();
        // Requiring kickerRow > 0 makes the remembered row differ from the default row 0, so
        // restoring it is really tested.
        const int kickerRow = rowOfPosition(Pro::kPK);
        QVERIFY(kickerRow > 0);
        const int kicker = idAt(kickerRow);
        m_dialog.reset();
        registry.sticky().setNumber(Sticky::kStatsPlayerId, kicker);
        // The week is zero-based: preference 3 shows as "4" in the combo, while week() reports 3.
        registry.preferences().setNumber(Preferences::kSelectedWeek, 3);
        openDialog();
        QCOMPARE(teams()->currentText(), team);
        QCOMPARE(players()->currentRow(), kickerRow);
        QCOMPARE(weeks()->currentText(), QString("4"));
        QCOMPARE(m_dialog->playerId(), kicker);
        QCOMPARE(m_dialog->week(), 3);
        QVERIFY(m_messages.isEmpty());
    }

    // The teams come by full name in every season; the remembered one is
    // found by any name the season knows it by, the NFL's abbreviation too
    // after 1998; a name no team of the season has falls back to the first.
    void teamsComeByNameAndTheRememberedOneByAnyOfItsNames_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1998 full name") << 1998 << "Dallas Cowboys" << "Dallas Cowboys";
        QTest::newRow("1998 table's abbreviation") << 1998 << "K.C." << "Kansas City Chiefs";
        QTest::newRow("1998 knows no modern one") << 1998 << "KC" << "Arizona Cardinals";
        QTest::newRow("2024 modern abbreviation") << 2024 << "KC" << "Kansas City Chiefs";
        QTest::newRow("2024 table's abbreviation") << 2024 << "K.C." << "Kansas City Chiefs";
        QTest::newRow("2024 shared by three names") << 2024 << "WAS" << "Washington Commanders";
        QTest::newRow("2024 a team gone") << 2024 << "OAK" << "Arizona Cardinals";
    }

    void teamsComeByNameAndTheRememberedOneByAnyOfItsNames()
    {
        QFETCH(int, year);
        QFETCH(QString, remembered);
        QFETCH(QString, shown);
        // Seasons other than 1998 are created first, and creation must succeed before the season
        // opens.
        if (year != 1998) {
            const NewSeasonResult made = createSeason(year);
            QVERIFY2(made.created, made.message.c_str());
        }
        Singleton& registry = Singleton::instance();
        registry.preferences().load();
        QVERIFY(openThisSeason(registry, year).opened);
        registry.sticky().setText(Sticky::kStatsNflTeam, remembered.toStdString());
        openDialog();

        QStringList names;
        for (int row = 0; row < teams()->count(); ++row)
            names << teams()->itemText(row);
        // 1998 has 30 teams; 2024 has 32.
        QCOMPARE(names.size(), year == 1998 ? 30 : 32);
        // The order is checked against QStringList::sort, which compares case-sensitively.
        QStringList sorted = names;
        sorted.sort();
        QCOMPARE(names, sorted);
        QCOMPARE(teams()->currentText(), shown);
        QVERIFY(m_messages.isEmpty());
    }

    void thePagesFollowThePosition_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("shown");
        // The quarterback and the kicker both show the same three pages; only the two units
        // differ.
        const QStringList offense{"Offense", "Special Teams", "Bonus Points"};
        QTest::newRow("quarterback") << int(Pro::kQB) << offense;
        QTest::newRow("kicker") << int(Pro::kPK) << offense;
        QTest::newRow("defense unit") << int(Pro::kUnitDEF) << QStringList{"Defense", "Bonus Points"};
        QTest::newRow("special-teams unit")
            << int(Pro::kUnitSPE) << QStringList{"Special Teams", "Bonus Points"};
    }

    void thePagesFollowThePosition()
    {
        QFETCH(int, position);
        QFETCH(QStringList, shown);
        openSeason();
        openDialog();
        const int row = rowOfPosition(position);
        QVERIFY(row >= 0);
        // Selecting through the list fires the dialog's player change, which shows or hides the
        // pages.
        players()->setCurrentRow(row);
        QCOMPARE(visiblePages(), shown);
        // His first page in front, not the bonus the hidden pages leave.
        QCOMPARE(pages()->tabText(pages()->currentIndex()), shown.first());
        QVERIFY(pages()->isEnabled());
        QVERIFY(m_messages.isEmpty());
    }

    // The masks admit what the field can hold and drop everything else as it
    // is typed, so text is never stored as a number it is not.
    void theBoxesTakeOnlyWhatTheirMaskAdmits_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("count") << "editPassAtt"
                               << "a1b2c3"
                               << "12";
        // The minus is dropped from a count, so "-7" becomes "7".
        QTest::newRow("no sign for counts") << "editPassComp"
                                            << "-7"
                                            << "7";
        // The point is dropped, so "4.5" becomes "45".
        QTest::newRow("distance") << "editPassTD3"
                                  << "4.5"
                                  << "45";
        // Signed yards take a sign and two digits, so "-123" keeps "-12".
        QTest::newRow("yards, signed") << "editPassYards"
                                       << "-123"
                                       << "-12";
        // Rush yards take three digits, so "1234" keeps "123".
        QTest::newRow("yards, three digits") << "editRushYards"
                                             << "1234"
                                             << "123";
        QTest::newRow("special-team yards") << "editSpeYards"
                                            << "x-9y"
                                            << "-9";
        // The plus is dropped and the minus kept, so "+-5" leaves "-5".
        QTest::newRow("bonus") << "editBonus"
                               << "+-5"
                               << "-5";
    }

    void theBoxesTakeOnlyWhatTheirMaskAdmits()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        openSeason();
        openDialog();
        // A quarterback's visible pages hold every box named in the data rows.
        players()->setCurrentRow(rowOfPosition(Pro::kQB));
        QLineEdit* edit = box(qPrintable(name));
        type(edit, typed);
        QCOMPARE(edit->text(), shown);
    }

    void theDefenseBoxesTakeTheirOwnMasks()
    {
        openSeason();
        openDialog();
        players()->setCurrentRow(rowOfPosition(Pro::kUnitDEF));
        // Defense yards take three digits and no sign, so "-4321" keeps "432". Points take two
        // digits, so "123" keeps "12".
        type(box("editDefYards"), "-4321");
        QCOMPARE(box("editDefYards")->text(), QString("432"));
        type(box("editDefPoints"), "123");
        QCOMPARE(box("editDefPoints")->text(), QString("12"));
    }

    // What was typed for week 3 goes into week 3, not into
    // the week chosen next.
    void aWeekChangeStoresIntoTheWeekTheFieldsWereTypedFor()
    {
        openSeason();
        // Selected week 2 opens the combo on index 2; the test then moves to index 3.
        Singleton::instance().preferences().setNumber(Preferences::kSelectedWeek, 2);
        openDialog();
        players()->setCurrentRow(rowOfPosition(Pro::kQB));
        const int qb = m_dialog->playerId();
        // Week index 3's value is taken first, to show that the typed 45 does not leak into it.
        const int week4Before = stored(qb, 3, kPassTd3);

        type(box("editPassTD3"), "45");
        // The change stores the boxes into index 2, loads index 3's values and saves 3 as the
        // selected week.
        weeks()->setCurrentIndex(3);
        QCOMPARE(stored(qb, 2, kPassTd3), 45);
        QCOMPARE(stored(qb, 3, kPassTd3), week4Before);
        QCOMPARE(box("editPassTD3")->text(), QString::number(week4Before));
        QCOMPARE(m_dialog->week(), 3);
        QCOMPARE(Singleton::instance().preferences().value(Preferences::kSelectedWeek), 3);

        // Going back shows 45 again, which was reloaded from the store.
        weeks()->setCurrentIndex(2);
        QCOMPARE(box("editPassTD3")->text(), QString("45"));
        QVERIFY(m_messages.isEmpty());
    }

    // A change of player or team, and Close (or Esc), each store what was
    // typed into the player it was typed for; what the next run finds.
    void playerTeamAndCloseEachStoreWhereTheFieldsWereTyped()
    {
        openSeason();
        openDialog();
        // The opening week index; every store below goes into it.
        const int week = weeks()->currentIndex();
        players()->setCurrentRow(rowOfPosition(Pro::kQB));
        const int qb = m_dialog->playerId();

        type(box("editBonus"), "-5");
        // Key_Down moves the list to the next row, which counts as a player change.
        QTest::keyClick(players(), Qt::Key_Down);
        const int next = m_dialog->playerId();
        QVERIFY(next != qb);
        QCOMPARE(stored(qb, week, kBonus), -5);
        QCOMPARE(Singleton::instance().sticky().value(Sticky::kStatsPlayerId), next);

        type(box("editPassYards"), "120");
        // A team change stores the boxes, remembers the team by its text and selects the new
        // team's first row.
        teams()->setCurrentIndex(1);
        QCOMPARE(stored(next, week, kPassYards), 120);
        QCOMPARE(Singleton::instance().sticky().text(Sticky::kStatsNflTeam),
                 teams()->itemText(1).toStdString());
        QCOMPARE(players()->currentRow(), 0);

        const int last = m_dialog->playerId();
        QLineEdit* bonus = box("editBonus");
        type(bonus, "9");
        // Escape acts as Close, which stores like a change, hides the dialog and remembers the
        // last player.
        QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(stored(last, week, kBonus), 9);
        QCOMPARE(Singleton::instance().sticky().value(Sticky::kStatsPlayerId), last);
        QVERIFY(m_messages.isEmpty());

        m_dialog.reset();
        // The registry is torn down and the season reopened, so the values below come back through
        // a fresh opening.
        Singleton::teardown();
        openSeason();
        QCOMPARE(stored(qb, week, kBonus), -5);
        QCOMPARE(stored(next, week, kPassYards), 120);
        QCOMPARE(stored(last, week, kBonus), 9);
        // The next opening comes back to the team and player left.
        openDialog();
        QCOMPARE(teams()->currentIndex(), 1);
        QCOMPARE(m_dialog->playerId(), last);
    }

    // A value the rules refuse is shown with their message, and the dialog
    // stays on the player, week and team it was typed for, text untouched,
    // with the page of the refused box in front.
    void aRefusedStoreKeepsTheDialogWhereItWas()
    {
        openSeason();
        openDialog();
        const int row = rowOfPosition(Pro::kQB);
        players()->setCurrentRow(row);
        const int qb = m_dialog->playerId();
        const int week = weeks()->currentIndex();
        const int before = stored(qb, week, kBonus);
        // Page 0 is put in front so that the later switch to the bonus page is observable.
        pages()->setCurrentIndex(0);
        // The mask admits three digits; the bonus byte holds at most 127.
        type(box("editBonus"), "200");
        type(box("editPassYards"), "310");

        const QString refusal = "Statistic code 5 takes -99 to 127; 200 is outside that.";
        // Week, player, team and Close each try to store the boxes and each is refused. That gives
        // the message four times, with no move.
        weeks()->setCurrentIndex(week + 1);
        players()->setCurrentRow(row + 1);
        teams()->setCurrentIndex(teams()->currentIndex() + 1);
        control<QPushButton>("btnCancel")->click();
        QCOMPARE(m_messages, QStringList(4, refusal));
        // A refusal informs; it is not a failure.
        QCOMPARE(m_folder.shown.first().icon, QMessageBox::Information);
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(weeks()->currentIndex(), week);
        QCOMPARE(players()->currentRow(), row);
        // Index 0 is the team the dialog opened on, since nothing was remembered.
        QCOMPARE(teams()->currentIndex(), 0);
        QCOMPARE(m_dialog->playerId(), qb);
        QCOMPARE(m_dialog->week(), week);
        QCOMPARE(pages()->currentWidget()->objectName(), QString("tabBonus"));
        QCOMPARE(box("editBonus")->text(), QString("200"));
        QCOMPARE(box("editPassYards")->text(), QString("310"));
        // A refusal writes none of the block: the acceptable 310 pass yards are not stored either.
        QCOMPARE(stored(qb, week, kBonus), before);
        QVERIFY(stored(qb, week, kPassYards) != 310);

        // 20 lies within -99 to 127, so this Close stores both boxes and hides the dialog.
        type(box("editBonus"), "20");
        control<QPushButton>("btnCancel")->click();
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(stored(qb, week, kBonus), 20);
        QCOMPARE(stored(qb, week, kPassYards), 310);
    }

    void aFailedWriteIsShownAndNothingTypedIsLost()
    {
        openSeason();
        openDialog();
        players()->setCurrentRow(rowOfPosition(Pro::kQB));
        const int qb = m_dialog->playerId();
        const int week = weeks()->currentIndex();
        type(box("editPassTD3"), "45");
        {
            // While the fault is in scope a write fails; struck() confirms that the week change
            // hit it.
            const fileops::ScopedFault fault({fileops::Op::Write, 1, 28, false, true});
            weeks()->setCurrentIndex(week + 1);
            QVERIFY(fault.struck());
        }
        // One critical message is shown, the week stays, and the typed 45 remains in its box.
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.first().contains("could not be written"), qPrintable(m_messages.first()));
        QCOMPARE(m_folder.shown.first().icon, QMessageBox::Critical);
        QCOMPARE(weeks()->currentIndex(), week);
        QCOMPARE(box("editPassTD3")->text(), QString("45"));

        // With the fault gone, the same change stores 45 into the original week and shows no new
        // message.
        weeks()->setCurrentIndex(week + 1);
        QCOMPARE(stored(qb, week, kPassTd3), 45);
        QCOMPARE(m_messages.size(), 1);
    }

    // Two records of the player file carrying one id: the lookup cannot tell
    // them apart, so neither is edited, and the next player is.
    void aPlayerWhoseIdIsNotHisAloneIsNotEdited()
    {
        // The player file is edited on disk before any season opens, so the dialog reads the
        // shared id.
        QFile file("PLYR_98.DB");
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // The first two quarterbacks' records.
        std::vector<int> at;
        // The loop walks fixed-size records after the header, passes over slots whose first byte
        // is zero, and stops at two quarterbacks.
        for (int slot = DBFile::kHeaderSize; slot + PlayerRecord::kSize <= bytes.size() && at.size() < 2;
             slot += PlayerRecord::kSize)
            if (bytes[slot + PlayerRecord::kPosition] == char(Pro::kQB) && bytes[slot] != 0)
                at.push_back(slot);
        QCOMPARE(at.size(), std::size_t(2));
        const int first = at[0], second = at[1];
        // The first quarterback's two id bytes are copied over the second's, so both records carry
        // one id.
        bytes[second + PlayerRecord::kPlayerId] = bytes[first + PlayerRecord::kPlayerId];
        bytes[second + PlayerRecord::kPlayerId + 1] = bytes[first + PlayerRecord::kPlayerId + 1];
        QVERIFY(file.seek(0) && file.write(bytes) == bytes.size());
        file.close();
        // The id is read low byte first: bytes 0x34 then 0x12 give 0x1234.
        const int id = quint8(bytes[first + PlayerRecord::kPlayerId]) |
                       quint8(bytes[first + PlayerRecord::kPlayerId + 1]) << 8;
        // The first record's team byte, turned into a team name, is remembered so the dialog opens
        // on that team.
        const int team = quint8(bytes[first + PlayerRecord::kNflTeam]);
        openSeason();
        Singleton::instance().sticky().setText(Sticky::kStatsNflTeam,
                                               Singleton::instance().pro().teamName(false, team));
        openDialog();

        // row stops at the shared id; other stops at the first row with a different id.
        int row = 0, other = 0;
        while (row < players()->count() && idAt(row) != id)
            ++row;
        while (other < players()->count() && idAt(other) == id)
            ++other;
        QVERIFY(row < players()->count() && other < players()->count());
        // The other row is selected first so the next selection is a real change, and messages
        // from that first selection are cleared.
        players()->setCurrentRow(other);
        m_messages.clear();
        players()->setCurrentRow(row);
        QCOMPARE(m_messages, QStringList{"OOOPS! Player not found -OR- too many players found."});
        // A player id of -1 and disabled pages mark that no player is being edited.
        QCOMPARE(m_dialog->playerId(), -1);
        QVERIFY(!pages()->isEnabled());

        // Leaving the unedited player needs no store, so no second message appears.
        players()->setCurrentRow(other);
        QCOMPARE(m_dialog->playerId(), idAt(other));
        QVERIFY(pages()->isEnabled());
        QCOMPARE(m_messages.size(), 1);
    }

    void theMainWindowOpensItAndFollowsItsWeek()
    {
        // The printer check is replaced by one that always answers false before the main window is
        // built.
        TmainForm::setPrinterCheck([] { return false; });
        auto form = std::make_unique<TmainForm>();
        form->show();
        QVERIFY(form->findChild<QToolButton*>("btnEnterStats")->isEnabled());
        // The dialog is modal and trigger returns only after it closes, so the zero-delay timer
        // runs inside its loop. It picks week index 4 and then presses Escape.
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<TformEnterPlayerStats*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<QComboBox*>("comboWeek")->setCurrentIndex(4);
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        form->findChild<QAction*>("menuPlayersEnterStats")->trigger();
        QVERIFY(!QApplication::activeModalWidget());
        // The main window's report week follows the week left in the dialog.
        QCOMPARE(form->findChild<QComboBox*>("comboReportWeek")->currentIndex(), 4);
        form.reset();
    }
};

QTEST_MAIN(TformEnterPlayerStatsTest)
#include "TformEnterPlayerStatsTest.moc"
