// The franchise bonus dialog on the sample league, offscreen, by its control
// names: what it shows, what each change of franchise or week stores, what
// it refuses, and the main window's command that opens it.

#include "SampleFolder.h"
#include "TestSupport.h"

#include "AppMessage.h"
#include "TmainForm.h"
#include "dialogs/TformTeamBonus.h"
#include "league/Preferences.h"
#include "league/SeasonOpening.h"
#include "records/Singleton.h"
#include "records/Sticky.h"
#include "rules/StatsEntry.h"
#include "sample/SampleLeague.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// A franchise of the sample league, used as the remembered franchise and as the target of a stored
// bonus.
const char kCoyotes[] = "Copper Creek Coyotes";

// Reads a stored bonus through a fresh StatsEntry on the shared registry; points starts at -9999
// so that a call that leaves it unwritten cannot pass for a stored 0 or for any value the tests
// type.
int storedBonus(const std::string& franchise, int week)
{
    int points = -9999;
    StatsEntry(Singleton::instance()).franchiseBonus(franchise, week, points);
    return points;
}

} // namespace

class TformTeamBonusTest : public QObject {
    Q_OBJECT

private:
    // A fresh sample league folder for each test, made in init and removed in cleanup.
    SampleFolder m_folder;
    // An alias for the messages the folder collects, so a test can check that the dialog raised
    // none, or exactly the refusal it expects.
    QStringList& m_messages = m_folder.messages;
    std::unique_ptr<TformTeamBonus> m_dialog;

    // Finds a dialog child by object name; findChild gives null when the name is absent, so a
    // renamed control fails the test at its first use.
    template <class T> T* control(const char* name) const { return m_dialog->findChild<T*>(QLatin1String(name)); }
    QComboBox* teams() const { return control<QComboBox>("comboTeam"); }
    QComboBox* weeks() const { return control<QComboBox>("comboWeek"); }
    QLineEdit* bonus() const { return control<QLineEdit>("editBonus"); }

    static void openSeason() { SampleFolder::openSeason(); }
    // Replaces any earlier dialog and shows it without a modal loop, so the test drives its
    // controls directly.
    void openDialog()
    {
        m_dialog = std::make_unique<TformTeamBonus>(Singleton::instance());
        m_dialog->show();
    }
    // Select-all and Delete empty the box first, so the keys replace the text instead of inserting
    // at the cursor; typing by key events rather than setText puts the text through the box's
    // input limits, which the refusal test relies on.
    void type(const QString& text)
    {
        bonus()->selectAll();
        QTest::keyClick(bonus(), Qt::Key_Delete);
        QTest::keyClicks(bonus(), text);
    }

private slots:
    void init()
    {
        QVERIFY(m_folder.make());
    }

    void cleanup()
    {
        // The dialog goes before the folder it reads from is removed.
        m_dialog.reset();
        m_folder.remove();
    }

    void opensOnTheSelectedWeekAndTheRememberedFranchise()
    {
        openSeason();
        Singleton& registry = Singleton::instance();
        // Week 3 in the preferences shows as "4": the week combo's index is the week number and
        // its text one more, the same mapping the other tests use when they pass a combo index to
        // storedBonus.
        registry.preferences().setNumber(Preferences::kSelectedWeek, 3);
        registry.sticky().setText(Sticky::kBonusFranchise, kCoyotes);
        QVERIFY(StatsEntry(registry).setFranchiseBonus(kCoyotes, 3, "7").ok());
        openDialog();

        QCOMPARE(m_dialog->windowTitle(), QString("Bonus Points for Franchises"));
        QCOMPARE(weeks()->count(), 17);
        QCOMPARE(weeks()->currentText(), QString("4"));
        QCOMPARE(teams()->count(), 12);
        QCOMPARE(teams()->maxVisibleItems(), 20);
        // The franchise names come sorted, checked on the first pair.
        QVERIFY(teams()->itemText(0) < teams()->itemText(1));
        QCOMPARE(teams()->currentText(), QString(kCoyotes));
        QCOMPARE(bonus()->text(), QString("7"));
        QCOMPARE(bonus()->maxLength(), 3);
        QVERIFY(m_messages.isEmpty());
    }

    // Typed points are written when the week or the franchise changes, into
    // the week and franchise they were typed for, and shown again there.
    void eachChangeStoresWhereThePointsWereTyped()
    {
        openSeason();
        openDialog();
        const std::string first = teams()->itemText(0).toStdString();
        const std::string second = teams()->itemText(1).toStdString();
        QCOMPARE(teams()->currentIndex(), 0);

        // Index 1 is week 1 as storedBonus counts it; the 12 is written only when the week changes
        // away, into week 1, and week 2 then loads its own stored 0.
        weeks()->setCurrentIndex(1);
        type("12");
        weeks()->setCurrentIndex(2);
        QCOMPARE(storedBonus(first, 1), 12);
        QCOMPARE(storedBonus(first, 2), 0);
        QCOMPARE(bonus()->text(), QString("0"));
        // Moving the week combo also moves the selected week kept in the preferences.
        QCOMPARE(Singleton::instance().preferences().value(Preferences::kSelectedWeek), 2);
        weeks()->setCurrentIndex(1);
        QCOMPARE(bonus()->text(), QString("12"));

        // Changing franchise stores -5 for the first franchise in week 1, and the second franchise
        // loads its own week 1 value, 0.
        type("-5");
        teams()->setCurrentIndex(1);
        QCOMPARE(storedBonus(first, 1), -5);
        QCOMPARE(storedBonus(second, 1), 0);
        type("30");
        // Esc is Finished: the points are kept and the franchise remembered.
        QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(storedBonus(second, 1), 30);
        QCOMPARE(Singleton::instance().sticky().text(Sticky::kBonusFranchise), second);
        QVERIFY(m_messages.isEmpty());

        // What the next run of the program finds.
        m_dialog.reset();
        // Teardown drops the in-memory registry, so the reopened season shows only what reached
        // the files.
        Singleton::teardown();
        openSeason();
        QCOMPARE(storedBonus(first, 1), -5);
        QCOMPARE(storedBonus(second, 1), 30);
    }

    void whatIsNotANumberIsRefusedAndTheDialogStaysWhereItWas()
    {
        openSeason();
        openDialog();
        const int week = weeks()->currentIndex();
        // The box takes digits and one minus in front, three characters.
        type("a1-2x34");
        // From "a1-2x34" the letters and the minus that is not in front are dropped, and the
        // three-character limit stops the rest at "123".
        QCOMPARE(bonus()->text(), QString("123"));
        type("-");
        // A lone minus cannot be stored, so the week change is refused with one message, the combo
        // returns to its week and the text stays for correction.
        weeks()->setCurrentIndex(week + 1);
        QCOMPARE(m_messages, QStringList{"\"-\" is not a number. Bonus points are a whole number."});
        QCOMPARE(weeks()->currentIndex(), week);
        QCOMPARE(bonus()->text(), QString("-"));
        // Finished is refused the same way and leaves the dialog open; once "-4" is typed it
        // stores into the week still shown and closes.
        m_dialog->findChild<QPushButton*>("btnFinished")->click();
        QVERIFY(m_dialog->isVisible());
        type("-4");
        m_dialog->findChild<QPushButton*>("btnFinished")->click();
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(storedBonus(teams()->currentText().toStdString(), week), -4);
    }

    void theMainWindowOpensItAndFollowsItsWeek()
    {
        // The printer check is replaced by one answering false before the window is built.
        TmainForm::setPrinterCheck([] { return false; });
        auto form = std::make_unique<TmainForm>();
        form->show();
        // trigger opens the dialog modally and returns only once it closes, so this zero-time
        // timer is what runs inside that modal loop to pick week index 2 and close with Esc.
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<TformTeamBonus*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<QComboBox*>("comboWeek")->setCurrentIndex(2);
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        form->findChild<QAction*>("menuFranchiseBonus")->trigger();
        QVERIFY(!QApplication::activeModalWidget());
        // After the dialog closes, the report week combo shows the week chosen in it.
        QCOMPARE(form->findChild<QComboBox*>("comboReportWeek")->currentIndex(), 2);
        form.reset();
    }
};

QTEST_MAIN(TformTeamBonusTest)
#include "TformTeamBonusTest.moc"
