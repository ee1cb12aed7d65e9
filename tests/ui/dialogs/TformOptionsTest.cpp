// The preferences dialog, driven offscreen by its control names: what each
// box shows, what OK stores and Cancel keeps, the pages of each way of
// opening it, the colour and image choosers, a save the disk refuses, the
// keyboard, and how the main window opens it.

#include "LeagueFixture.h"

#include "AppMessage.h"
#include "TmainForm.h"
#include "browser/WebBrowser.h"
#include "dialogs/TformOptions.h"
#include "league/Preferences.h"
#include "league/SeasonOpening.h"
#include "records/FileOps.h"
#include "records/ReadOnlySession.h"
#include "records/Singleton.h"
#include "records/Sticky.h"
#include "sample/SampleLeague.h"
#include "standings/StandingsSettings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Together with kPrefsRecord, the byte size Prefs.db must have once OK has saved. Only their sum
// is checked, after a save that followed three rejected attempts.
constexpr int kPrefsHeader = 2136;
constexpr int kPrefsRecord = 848;

// Every test reads and writes preferences through the singleton. storedOnDisk tears it down and
// calls load() so that a value comes from the file and not from memory.
Preferences& prefs()
{
    return Singleton::instance().preferences();
}

// Returns the whole file, or an empty array when it cannot be opened. A before/after comparison
// therefore also covers a Prefs.db or season file that does not exist yet.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every preference code with its value, the path last.
QStringList everyPreference()
{
    // The list is indexed by code minus kFirstCode, which lets eachBoxReachesItsPreference
    // overwrite exactly one entry. The image path comes after all the numbers, so whole-list
    // comparisons cover it too.
    QStringList values;
    for (int code = Preferences::kFirstCode; code <= Preferences::kLastCode; ++code)
        values << QString::number(prefs().value(code));
    values << QString::fromStdString(prefs().text(Preferences::kBackgroundImage));
    return values;
}

// Runs `answer` on the modal dialog that the next step puts up. A dialog the
// answer left open (a failed check) is cancelled, so the test goes on.
void whenModal(const QString& objectName, std::function<void(QWidget*)> answer)
{
    // A zero timer fires the next time events are processed. That happens inside the modal loop
    // started by the step that follows, so the answer finds the dialog already up. For this reason
    // whenModal must be called before the click or trigger that opens the dialog, never after it.
    QTimer::singleShot(0, [objectName, answer] {
        // QPointer turns null if the answer deletes the widget, so the check below never reaches a
        // destroyed dialog.
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == objectName)
            answer(modal);
        else
            QFAIL(qPrintable("expected " + objectName + ", found " +
                             (modal ? modal->objectName() : QStringLiteral("no modal dialog"))));
        // Only a QDialog that is still visible is rejected. An answer that already accepted or
        // rejected it leaves nothing to do. A failed QCOMPARE returns from the answer and lands
        // here, so the modal loop ends instead of blocking the test.
        if (auto* dialog = qobject_cast<QDialog*>(modal.data()); dialog && dialog->isVisible())
            dialog->reject();
    });
}

} // namespace

// Each slot runs with a new temporary folder as the working directory (see init). Prefs.db, the
// league and the season files are therefore created there and vanish in cleanup, and no test sees
// another's files.
class TformOptionsTest : public QObject {
    Q_OBJECT

private:
    // Recreated for every test. The working directory points into it from init until cleanup.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The working directory from before init. cleanup restores it before m_dir deletes the folder.
    QString m_previous;
    // Every message the code under test raised, in order. The handler installed in init records
    // them instead of showing a box, so checks can count them and read their text, icon and
    // caption.
    QList<AppMessage> m_messages;
    // The dialog under test. Calling open() again replaces it, destroying the previous dialog, so
    // control() always searches the latest one.
    std::unique_ptr<TformOptions> m_form;

    // canonicalPath resolves links in the temporary path, so it compares equal to the folder the
    // file dialog reports.
    QString home() const { return QDir(m_dir->path()).canonicalPath(); }

    // mode selects the pages to show, every page by default. The dialog is shown without exec(),
    // so the test can drive it with simulated input and inspect it after OK or Cancel has hidden
    // it.
    TformOptions& open(int mode = TformOptions::kAllPages)
    {
        m_form = std::make_unique<TformOptions>(Singleton::instance(), mode);
        m_form->show();
        return *m_form;
    }

    // Finds a control by object name anywhere inside the dialog. A missing name is logged with the
    // name, which points at the culprit before the caller uses the null result.
    template <class T> T* control(const char* name) const
    {
        T* found = m_form->findChild<T*>(QLatin1String(name));
        if (!found)
            qWarning("no control %s", name);
        return found;
    }

    QTabWidget* pages() const { return control<QTabWidget>("pageOptions"); }

    // Brings the page holding the control to the front, as a click on its tab.
    void reveal(QWidget* widget)
    {
        // Only the page that contains the widget matches, and its tab is clicked as a user would
        // click it. Widgets outside every page, such as OK and Cancel, cause no click.
        for (int i = 0; i < pages()->count(); ++i)
            if (pages()->widget(i)->isAncestorOf(widget)) {
                QTest::mouseClick(pages()->tabBar(), Qt::LeftButton, {},
                                  pages()->tabBar()->tabRect(i).center());
                QCOMPARE(pages()->currentIndex(), i);
            }
    }

    void click(const char* name)
    {
        auto* widget = control<QWidget>(name);
        reveal(widget);
        // A check box is clicked 6 pixels from its left edge, on the indicator. The centre of a
        // wide check box can fall beyond its text, where a click does not toggle it.
        if (auto* check = qobject_cast<QCheckBox*>(widget))
            QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
        else
            QTest::mouseClick(widget, Qt::LeftButton);
    }

    // Picks the item of a list box from the keyboard: Home, then down to it.
    void pick(const char* name, const QString& item)
    {
        auto* box = control<QComboBox>(name);
        reveal(box);
        box->setFocus();
        // Home selects item 0, then one Down is pressed per index. For "7" in comboBorder,
        // findText gives index 7 ("No Border" is index 0), so that is seven presses. An item not
        // in the box gives -1: nothing is pressed and the QCOMPARE fails.
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = box->findText(item); i > 0; --i)
            QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->currentText(), item);
    }

    QColor panelColour(const char* name) const
    {
        // A panel shows its colour as the palette's Window role, so that is what is read back.
        return control<QFrame>(name)->palette().color(QPalette::Window);
    }

    // The sample league in the test's folder, its 1998 season open (12
    // franchises, 17 weeks), as the main window opens it.
    bool openSampleSeason()
    {
        // Drops whatever state the test built so far, writes the sample league into the test
        // folder, then reloads preferences before opening the season.
        Singleton::teardown();
        const SampleLeagueResult sample = createSampleLeague(home().toStdString());
        if (!sample.created) {
            qWarning("%s", sample.message.c_str());
            return false;
        }
        prefs().load();
        // Only whether the season opened is returned, and callers QVERIFY it.
        return openThisSeason(Singleton::instance(), 1998).opened;
    }

    // Reads the 1998 season's standings settings from the file, not from the dialog. If the read
    // fails, the reason is logged and default settings come back, which then fail the caller's
    // comparison.
    static StandingsSettings standingsOnDisk()
    {
        StandingsSettings settings;
        std::string failure;
        if (standingssettings::load(1998, settings, failure) != 0)
            qWarning("%s", failure.c_str());
        return settings;
    }

    // Each row becomes "[x] " or "[ ] " plus its text, so a single comparison checks both the
    // order and the ticks.
    QStringList tieBreakers() const
    {
        QStringList shown;
        auto* list = control<QListWidget>("listTieBreakers");
        for (int row = 0; row < list->count(); ++row)
            shown << (list->item(row)->checkState() == Qt::Checked ? "[x] " : "[ ] ") +
                         list->item(row)->text();
        return shown;
    }

    // Every item text of the combo box, in order. The first test uses an identical local lambda.
    QStringList itemTexts(const char* name) const
    {
        QStringList texts;
        auto* box = control<QComboBox>(name);
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }

    // What a fresh start reads from Prefs.db.
    int storedOnDisk(int code)
    {
        // Tearing the singleton down first makes load() read Prefs.db rather than return what is
        // still in memory, so a match proves the save reached the file. Later calls to prefs()
        // then also see the reloaded values.
        Singleton::teardown();
        prefs().load();
        return prefs().value(code);
    }

private slots:
    // Runs before each test. The handler answers Ok to every message and records it, so no message
    // box ever waits for a click.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_previous = QDir::currentPath();
        // From here on, relative names such as Prefs.db and STAND_98.DB resolve inside the
        // temporary folder.
        QDir::setCurrent(m_dir->path());
        m_messages.clear();
        setAppMessageHandler([this](QWidget*, const AppMessage& message) {
            m_messages.append(message);
            return QMessageBox::Ok;
        });
        // The folder is empty at this point, so every test starts from the first-start values that
        // everyBoxWithItsCaptionAndItems checks.
        prefs().load();
    }

    void cleanup()
    {
        // The dialog is destroyed first, while the singleton it was built on still exists. The old
        // working directory is restored before the folder is deleted.
        m_form.reset();
        Singleton::teardown();
        setAppMessageHandler(nullptr);
        QDir::setCurrent(m_previous);
        m_dir.reset();
    }

    // --- The boxes ------------------------------------------------------------

    void everyBoxWithItsCaptionAndItems()
    {
        TformOptions& form = open();
        QCOMPARE(form.windowTitle(), QString("Preferences"));
        QCOMPARE(pages()->count(), 4);
        QCOMPARE(
            (QStringList{pages()->tabText(0), pages()->tabText(1), pages()->tabText(2), pages()->tabText(3)}),
            (QStringList{"Reports", "Schedule", "Franchise", "Standings"}));
        QVERIFY(control<QPushButton>("btnOK")->isDefault());
        QCOMPARE(control<QPushButton>("btnCancel")->text(), QString("Cancel"));

        QStringList groups;
        // Group titles and captions are sorted before comparing. The test therefore fixes which
        // texts exist, not their order in the layout.
        for (QGroupBox* group : form.findChildren<QGroupBox*>())
            groups << group->title();
        groups.sort();
        QCOMPARE(groups, (QStringList{" Changes to the report content ", " How the report looks ",
                                      " Options for Drafting Players ", " Playoff format ",
                                      " Points against ", " Settling ties in the standings "}));

        QStringList captions;
        for (QLabel* label : form.findChildren<QLabel*>())
            captions << label->text();
        for (QCheckBox* check : form.findChildren<QCheckBox*>())
            captions << check->objectName() + ": " + check->text();
        captions.sort();
        QStringList expected{
            "&Width of report borders:",
            "&Background Image:",
            "Report Header:",
            "Report Body:",
            "Report Totals:",
            "Output the",
            "&highest scoring players in all the \"Top Players\" reports",
            "When &generating a schedule leave the last",
            "weeks empty for the playoffs",
            "QB's",
            "RB's",
            "WR's",
            "TE's",
            "PK's",
            "DEF's",
            "SPE's",
            "checkReportColors: Add color to reports...",
            "checkZeroPointPlayers: Only include players with points in all \"Player Reports\"",
            "checkByeIsVictory: Count a &BYE in the schedule as a victory",
            "checkManyGamesPerWeek: &Allow teams to play more than 1 game a week",
            "checkMultiDraft: &Allow players to be drafted on more than one franchise",
            "checkRestrictDraft: I want to &restrict my rosters by making sure I don't draft "
            "more than:",
            "The standings settings belong to a season: open one to change them.",
            "Tie-&breakers, ticked ones in this order:",
            "Then the franchise created first settles any tie that is left.",
            "Playoff &teams:",
            "B&yes:",
            "First playoff &week:",
            "Weeks per &round:",
            "checkMedianGame: Play a game against each week's m&edian score",
            "checkDivisionWinnersFirst: Seed di&vision winners first",
            "checkConsolation: &Consolation bracket for the other teams"};
        expected.sort();
        QCOMPARE(captions, expected);
        // These controls have no caption in the lists above, so only their presence is checked.
        for (const char* name :
             {"editBackground", "btnSelectBackground", "panelHeaderColor", "panelBodyColor",
              "panelTotalsColor", "btnReportHeaderColor", "btnReportBodyColor", "btnReportTotalsColor",
              "tabReports", "tabSchedule", "tabFranchise"})
            QVERIFY2(control<QWidget>(name), name);

        const auto items = [this](const char* name) {
            QStringList texts;
            auto* box = control<QComboBox>(name);
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
            return texts;
        };
        const QStringList zeroToTen{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
        // comboBorder's first item says "No Border" where the others say "0", so the item at index
        // n still means width n.
        QCOMPARE(items("comboBorder"), QStringList{"No Border"} + zeroToTen.mid(1));
        QCOMPARE(items("comboNumTopPlayers"), (QStringList{"5", "10", "25", "50", "100"}));
        for (const char* name : {"comboScheduleEmptyWeeks", "comboQB", "comboRB", "comboWR", "comboTE",
                                 "comboPK", "comboDEF", "comboSPE"})
            QCOMPARE(items(name), zeroToTen);

        // The defaults of a first start.
        QCOMPARE(control<QComboBox>("comboNumTopPlayers")->currentText(), QString("25"));
        // The three first-start panel colours. The colour chooser test expects these same values
        // as the chooser's starting colour.
        QCOMPARE(panelColour("panelHeaderColor"), QColor(0xCC, 0xFF, 0xCC));
        QCOMPARE(panelColour("panelBodyColor"), QColor(0xFF, 0xFF, 0xCC));
        QCOMPARE(panelColour("panelTotalsColor"), QColor(0xCC, 0xFF, 0xFF));
        QVERIFY(control<QCheckBox>("checkRestrictDraft")->isChecked());
        QCOMPARE(control<QComboBox>("comboRB")->currentText(), QString("6"));
    }

    void eachBoxReachesItsPreference_data()
    {
        QTest::addColumn<QString>("name");
        // For a check box the stored value is its state after one click from the first-start
        // default. checkReportColors and checkByeIsVictory store 0, so they start ticked; the
        // other boxes store 1, so they start unticked.
        QTest::addColumn<QString>("item"); // typed into a list box; empty for a click
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("stored");
        QTest::newRow("border") << "comboBorder"
                                << "7" << 8009 << 7;
        QTest::newRow("border 10") << "comboBorder"
                                   << "10" << 8009 << 10;
        QTest::newRow("report colours") << "checkReportColors"
                                        << "" << 8014 << 0;
        QTest::newRow("zero-point players") << "checkZeroPointPlayers"
                                            << "" << 8011 << 1;
        QTest::newRow("top players") << "comboNumTopPlayers"
                                     << "100" << 8012 << 100;
        QTest::newRow("top players 5") << "comboNumTopPlayers"
                                       << "5" << 8012 << 5;
        QTest::newRow("bye") << "checkByeIsVictory"
                             << "" << 8018 << 0;
        QTest::newRow("many games") << "checkManyGamesPerWeek"
                                    << "" << 8019 << 1;
        QTest::newRow("empty weeks") << "comboScheduleEmptyWeeks"
                                     << "3" << 8020 << 3;
        QTest::newRow("multi-draft") << "checkMultiDraft"
                                     << "" << 8021 << 1;
        QTest::newRow("QB") << "comboQB"
                            << "0" << 8022 << 0;
        QTest::newRow("RB") << "comboRB"
                            << "9" << 8023 << 9;
        QTest::newRow("WR") << "comboWR"
                            << "1" << 8024 << 1;
        QTest::newRow("TE") << "comboTE"
                            << "5" << 8025 << 5;
        QTest::newRow("PK") << "comboPK"
                            << "0" << 8026 << 0;
        QTest::newRow("DEF") << "comboDEF"
                             << "10" << 8027 << 10;
        QTest::newRow("SPE") << "comboSPE"
                             << "3" << 8028 << 3;
    }

    void eachBoxReachesItsPreference()
    {
        QFETCH(QString, name);
        QFETCH(QString, item);
        QFETCH(int, code);
        QFETCH(int, stored);
        // Taken before the dialog opens, so it holds the first-start value of every code.
        QStringList others = everyPreference();
        open();
        if (item.isEmpty())
            click(qPrintable(name));
        else
            pick(qPrintable(name), item);
        click("btnOK");
        QVERIFY(!m_form->isVisible());
        // If a message was raised, its text becomes the failure note. value(0) gives an empty
        // message when the list is empty.
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.value(0).text));

        // That preference and no other, in memory and in the file.
        others[code - Preferences::kFirstCode] = QString::number(stored);
        QCOMPARE(everyPreference(), others);
        QCOMPARE(storedOnDisk(code), stored);
    }

    void theBackgroundImageIsTypedOrChosen()
    {
        QDir().mkpath(home() + "/images");
        // An empty file is enough: the chooser runs in ExistingFile mode and only needs the file
        // to exist.
        QFile(home() + "/images/turf.jpg").open(QIODevice::WriteOnly);

        open();
        auto* edit = control<QLineEdit>("editBackground");
        edit->setFocus();
        // A bare name with a space is typed and stored exactly as typed.
        QTest::keyClicks(edit, "my field.gif");
        click("btnOK");
        QCOMPARE(prefs().text(Preferences::kBackgroundImage), std::string("my field.gif"));

        // The chooser starts in the league folder and puts the file chosen in the box.
        open();
        edit = control<QLineEdit>("editBackground");
        QCOMPARE(edit->text(), QString("my field.gif"));
        whenModal("openBackground", [this](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QCOMPARE(dialog->windowTitle(), QString("Report Background Image"));
            QCOMPARE(dialog->nameFilters(), (QStringList{"JPEG (*.jpg)", "GIF 87a/89a (*.gif)"}));
            QCOMPARE(dialog->defaultSuffix(), QString("JPG"));
            QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
            // The box holds a bare name, so the chooser opens in the working directory, which is
            // the test folder.
            QCOMPARE(QDir(dialog->directory()).canonicalPath(), home());
            dialog->selectFile(home() + "/images/turf.jpg");
            // Accepting ends the modal loop started by the click below, so the chosen path is
            // already in the box when the QCOMPARE after the click runs.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        click("btnSelectBackground");
        QCOMPARE(edit->text(), home() + "/images/turf.jpg");

        // Cancelled, the chooser leaves the box as it was; it starts where the image lies.
        whenModal("openBackground", [this](QWidget* modal) {
            // Now the box holds a full path, so the chooser opens in the folder of that image
            // instead.
            QCOMPARE(QDir(qobject_cast<QFileDialog*>(modal)->directory()).canonicalPath(),
                     home() + "/images");
            qobject_cast<QDialog*>(modal)->reject();
        });
        click("btnSelectBackground");
        QCOMPARE(edit->text(), home() + "/images/turf.jpg");
        click("btnOK");
        // The chosen absolute path is stored as it appears in the box.
        QCOMPARE(prefs().text(Preferences::kBackgroundImage), (home() + "/images/turf.jpg").toStdString());
    }

    void coloursComeFromTheColourChooser_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<int>("code");
        // The first-start colour of the panel, which the chooser must open with.
        QTest::addColumn<QColor>("shown");
        QTest::newRow("header") << "btnReportHeaderColor"
                                << "panelHeaderColor" << 8015 << QColor(0xCC, 0xFF, 0xCC);
        QTest::newRow("body") << "btnReportBodyColor"
                              << "panelBodyColor" << 8016 << QColor(0xFF, 0xFF, 0xCC);
        QTest::newRow("totals") << "btnReportTotalsColor"
                                << "panelTotalsColor" << 8017 << QColor(0xCC, 0xFF, 0xFF);
    }

    void coloursComeFromTheColourChooser()
    {
        QFETCH(QString, button);
        QFETCH(QString, panel);
        QFETCH(int, code);
        QFETCH(QColor, shown);
        // The helpers take const char*. Keeping the Latin-1 bytes in locals keeps those pointers
        // valid for the whole test.
        const QByteArray buttonName = button.toLatin1();
        const QByteArray panelName = panel.toLatin1();
        open();

        // Cancelled, the panel keeps its colour.
        whenModal("dialogColor", [shown](QWidget* modal) {
            auto* chooser = qobject_cast<QColorDialog*>(modal);
            QCOMPARE(chooser->currentColor(), shown);
            QVERIFY(!chooser->testOption(QColorDialog::ShowAlphaChannel));
            // The colour is changed before rejecting. The panel keeping its colour then proves
            // that only an accepted choice is applied.
            chooser->setCurrentColor(Qt::black);
            chooser->reject();
        });
        click(buttonName);
        QCOMPARE(panelColour(panelName), shown);

        whenModal("dialogColor", [](QWidget* modal) {
            auto* chooser = qobject_cast<QColorDialog*>(modal);
            chooser->setCurrentColor(QColor(0x12, 0x34, 0x56));
            chooser->accept();
        });
        click(buttonName);
        QCOMPARE(panelColour(panelName), QColor(0x12, 0x34, 0x56));
        // 0x12, 0x34, 0x56 (red, green, blue) becomes 0x00563412: blue in the third byte, green in
        // the second, red in the lowest.
        click("btnOK");
        // Red in the lowest byte, as Windows keeps colours.
        QCOMPARE(storedOnDisk(code), 0x00563412);
    }

    // --- OK and Cancel --------------------------------------------------------

    void cancelChangesNothingAndOkStoresEverything()
    {
        const QStringList before = everyPreference();
        const QByteArray file = fileBytes("Prefs.db");
        // Touches controls on the Reports, Schedule and Franchise pages. It ends with the Schedule
        // page (index 1) in front, so the remembered page tells whether OK or a rejection closed
        // the dialog.
        const auto changeEverything = [this] {
            pick("comboBorder", "2");
            // keyClicks appends to the empty box, so the stored path is exactly x.jpg.
            QTest::keyClicks(control<QLineEdit>("editBackground"), "x.jpg");
            click("checkReportColors");
            click("checkZeroPointPlayers");
            pick("comboNumTopPlayers", "50");
            click("checkByeIsVictory");
            click("checkManyGamesPerWeek");
            pick("comboScheduleEmptyWeeks", "2");
            click("checkMultiDraft");
            pick("comboTE", "7");
            // The shown page is remembered on OK only.
            reveal(control<QWidget>("checkByeIsVictory"));
        };

        // Cancel and Escape are both tried. Each must reject, leave memory and Prefs.db byte for
        // byte as they were, and keep the remembered page at its default of 0.
        for (const bool escape : {false, true}) {
            open();
            changeEverything();
            if (escape)
                QTest::keyClick(m_form.get(), Qt::Key_Escape);
            else
                click("btnCancel");
            QVERIFY(!m_form->isVisible());
            QCOMPARE(m_form->result(), int(QDialog::Rejected));
            QCOMPARE(everyPreference(), before);
            QCOMPARE(fileBytes("Prefs.db"), file);
            QCOMPARE(Singleton::instance().sticky().value(Sticky::kOptionsPage), 0);
        }

        // Enter presses OK.
        open();
        changeEverything();
        // Return in a non-editable combo box reaches the dialog's default button, OK.
        QTest::keyClick(control<QWidget>("comboTE"), Qt::Key_Return);
        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_form->result(), int(QDialog::Accepted));
        QCOMPARE(Singleton::instance().sticky().value(Sticky::kOptionsPage), 1);
        // Each pair is a code and the value it must hold on disk, matching the changes made above.
        // 8014 and 8018 go to 0 because those boxes start ticked.
        const int changed[][2] = {{8009, 2}, {8014, 0}, {8011, 1}, {8012, 50}, {8018, 0},
                                  {8019, 1}, {8020, 2}, {8021, 1}, {8025, 7}};
        for (const auto& [code, value] : changed)
            QCOMPARE(storedOnDisk(code), value);
        QCOMPARE(prefs().text(Preferences::kBackgroundImage), std::string("x.jpg"));
        QVERIFY(fileBytes("Prefs.db").size() == kPrefsHeader + kPrefsRecord);
    }

    void theRestrictionOnDraftingAndItsSuggestedLimits()
    {
        open();
        auto* restrict = control<QCheckBox>("checkRestrictDraft");
        // The QB pick happens while drafting is still restricted. Unticking afterwards disables
        // the limit boxes, and OK then stores 99 in every limit from kMostQB to kMostSPE, whatever
        // the boxes show.
        pick("comboQB", "4");
        click("checkRestrictDraft");
        QVERIFY(!restrict->isChecked());
        QVERIFY(!control<QComboBox>("comboQB")->isEnabled());
        click("btnOK");
        for (int code = Preferences::kMostQB; code <= Preferences::kMostSPE; ++code)
            QCOMPARE(storedOnDisk(code), 99);

        // Unrestricted, the boxes suggest the usual limits.
        prefs().setNumber(Preferences::kMostQB + 1, 9);
        open();
        restrict = control<QCheckBox>("checkRestrictDraft");
        QVERIFY(!restrict->isChecked());
        QStringList limits;
        for (const char* name :
             {"comboQB", "comboRB", "comboWR", "comboTE", "comboPK", "comboDEF", "comboSPE"}) {
            QVERIFY2(!control<QComboBox>(name)->isEnabled(), name);
            limits << control<QComboBox>(name)->currentText();
        }
        QCOMPARE(limits, (QStringList{"2", "6", "4", "2", "2", "2", "2"}));

        // Restricted again from the keyboard: the suggestions are stored.
        reveal(restrict);
        restrict->setFocus();
        // Space toggles the focused check box just as a click does, and re-enables the limit
        // boxes.
        QTest::keyClick(restrict, Qt::Key_Space);
        QVERIFY(control<QComboBox>("comboQB")->isEnabled());
        click("btnOK");
        const int suggested[] = {2, 6, 4, 2, 2, 2, 2};
        // The seven limits sit at consecutive codes from kMostQB, in the order QB, RB, WR, TE, PK,
        // DEF, SPE.
        for (int i = 0; i < 7; ++i)
            QCOMPARE(storedOnDisk(Preferences::kMostQB + i), suggested[i]);
    }

    void storedNumbersWithoutAnItemFallBack()
    {
        // Neither 30 nor 12 is an item of its box. The top-players box falls back to its
        // first-start 25, and the border box to its largest item, 10.
        prefs().setNumber(Preferences::kTopPlayerCount, 30);
        prefs().setNumber(Preferences::kBorderWidth, 12);
        open();
        QCOMPARE(control<QComboBox>("comboNumTopPlayers")->currentText(), QString("25"));
        QCOMPARE(control<QComboBox>("comboBorder")->currentText(), QString("10"));
        // OK stores what the boxes show, so the fallbacks replace the unlisted numbers.
        click("btnOK");
        QCOMPARE(storedOnDisk(Preferences::kTopPlayerCount), 25);
        QCOMPARE(prefs().value(Preferences::kBorderWidth), 10);
    }

    void listBoxesTakeNoTextButTheirItems()
    {
        // No box takes a typed number: what is not one of its items picks nothing.
        open();
        for (const char* name : {"comboBorder", "comboNumTopPlayers", "comboScheduleEmptyWeeks", "comboQB"}) {
            auto* box = control<QComboBox>(name);
            QVERIFY2(!box->isEditable(), name);
            reveal(box);
            const QString before = box->currentText();
            box->setFocus();
            // Neither "x" nor "-" begins any item, so the combo box's keyboard search leaves the
            // selection where it was.
            QTest::keyClicks(box, "x-");
            QCOMPARE(box->currentText(), before);
        }
        click("btnOK");
        // The boxes kept their first-start items, so OK stores those defaults.
        QCOMPARE(storedOnDisk(Preferences::kTopPlayerCount), 25);
        QCOMPARE(prefs().value(Preferences::kMostQB), 2);
    }

    // --- A save the disk refuses ----------------------------------------------

    void aRefusedSaveIsShownAndWhatWasEnteredStays()
    {
        const QStringList before = everyPreference();
        const QByteArray file = fileBytes("Prefs.db");
        open();
        pick("comboNumTopPlayers", "10");
        click("checkMultiDraft");
        {
            // While this scope lives, writes fail as configured. struck() proves the fault was
            // actually hit, so the message checked below comes from it and not from some other
            // path.
            fileops::ScopedFault full({fileops::Op::Write, 1, 28, false, true});
            click("btnOK");
            QVERIFY(full.struck());
        }
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].text, QString("The preferences could not be written to Prefs.db: "
                                             "No space left on device; nothing was changed."));
        QCOMPARE(m_messages[0].icon, QMessageBox::Critical);
        QCOMPARE(m_messages[0].caption, QString("Gridmark"));
        // After a refused save the dialog stays open with the user's edits, and neither memory,
        // nor the file, nor the remembered page changes.
        QVERIFY(m_form->isVisible());
        QCOMPARE(control<QComboBox>("comboNumTopPlayers")->currentText(), QString("10"));
        QVERIFY(control<QCheckBox>("checkMultiDraft")->isChecked());
        QCOMPARE(everyPreference(), before);
        QCOMPARE(fileBytes("Prefs.db"), file);
        QCOMPARE(Singleton::instance().sticky().value(Sticky::kOptionsPage), 0);

        // Once the disk has room, OK again stores what is still in the boxes.
        click("btnOK");
        QVERIFY(!m_form->isVisible());
        QCOMPARE(storedOnDisk(Preferences::kTopPlayerCount), 10);
        QCOMPARE(prefs().value(Preferences::kMultiDraft), 1);
    }

    void aPathTooLongIsRefusedWithTheDialogOpen()
    {
        open();
        auto* edit = control<QLineEdit>("editBackground");
        // The box accepts the long text. The check happens only on OK, which answers with an
        // information message and keeps the dialog open.
        edit->setText(QString(300, QChar(0xE9))); // 600 bytes as the system writes them
        click("btnOK");
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].icon, QMessageBox::Information);
        QVERIFY2(m_messages[0].text.startsWith("The path of the background image is too long"),
                 qPrintable(m_messages[0].text));
        QVERIFY(m_form->isVisible());
        QCOMPARE(edit->text().size(), 300);
        // The image path stays at its empty first-start value.
        QCOMPARE(prefs().text(Preferences::kBackgroundImage), std::string());
    }

    // --- The Standings page ----------------------------------------------------

    void theStandingsPageWithItsBoxesAndItems()
    {
        QVERIFY(openSampleSeason());
        const QByteArray file = fileBytes("STAND_98.DB");
        open();
        reveal(control<QWidget>("listTieBreakers"));
        QCOMPARE(pages()->tabText(pages()->currentIndex()), QString("Standings"));
        // With a season open, the note that standings need a season is hidden.
        QVERIFY(control<QLabel>("labelNoSeason")->isHidden());
        // The first-start chain: five steps, all ticked.
        QCOMPARE(tieBreakers(),
                 (QStringList{"[x] Head-to-head (only when every pair met equally often)", "[x] Points for",
                              "[x] Division record", "[x] Points against", "[x] Most recent week's points"}));
        QVERIFY(control<QLabel>("labelLastTieBreaker")->isVisible());
        QVERIFY(control<QRadioButton>("radioFewerPointsAgainst")->isChecked());
        QVERIFY(!control<QRadioButton>("radioMorePointsAgainst")->isChecked());
        QVERIFY(!control<QCheckBox>("checkMedianGame")->isChecked());

        // Up to the league's 12 franchises; the weeks of the season after the first.
        QStringList teams{"None"};
        for (int n = 2; n <= 12; ++n)
            teams << QString::number(n);
        // "None" and then 2 to 12, where 12 is the sample league's franchise count. The first
        // playoff week runs from 2 to the season's 17 weeks.
        QCOMPARE(itemTexts("comboPlayoffTeams"), teams);
        QCOMPARE(control<QComboBox>("comboPlayoffTeams")->currentText(), QString("None"));
        QStringList weeks;
        for (int n = 2; n <= 17; ++n)
            weeks << QString::number(n);
        QCOMPARE(itemTexts("comboFirstPlayoffWeek"), weeks);
        QCOMPARE(itemTexts("comboRoundWeeks"), (QStringList{"1", "2"}));
        const char* playoffBoxes[] = {"comboPlayoffByes", "comboFirstPlayoffWeek", "comboRoundWeeks",
                                      "checkDivisionWinnersFirst", "checkConsolation"};
        // With no playoff teams, every other playoff control is disabled.
        for (const char* name : playoffBoxes)
            QVERIFY2(!control<QWidget>(name)->isEnabled(), name);

        // The byes follow the teams: the one count that leaves a bracket.
        const std::pair<QString, QString> byes[] = {{"6", "2"}, {"4", "0"}, {"12", "4"}, {"3", "1"}};
        for (const auto& [teamCount, byeCount] : byes) {
            pick("comboPlayoffTeams", teamCount);
            QCOMPARE(itemTexts("comboPlayoffByes"), QStringList{byeCount});
            for (const char* name : playoffBoxes)
                QVERIFY2(control<QWidget>(name)->isEnabled(), name);
        }
        // Back on "None", the playoff controls are disabled again.
        pick("comboPlayoffTeams", "None");
        QVERIFY(!control<QWidget>("checkConsolation")->isEnabled());

        click("btnCancel");
        // Cancel leaves the season file byte for byte as it was.
        QCOMPARE(fileBytes("STAND_98.DB"), file);
        QVERIFY(m_messages.isEmpty());
    }

    void okStoresTheStandingsPageFromTheKeyboard()
    {
        QVERIFY(openSampleSeason());
        open();
        // The page is set directly, and the keys below reach its controls through their access
        // keys.
        pages()->setCurrentIndex(OptionsRules::kStandingsPage);
        m_form->activateWindow();
        // The key lambda sends every key to QApplication::focusWidget(), which only follows the
        // keyboard while the dialog is the active window.
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        auto* list = control<QListWidget>("listTieBreakers");
        const auto key = [this](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), k, modifiers);
        };

        // The last step up two places and down one; the first goes no higher.
        key(Qt::Key_B, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), list);
        key(Qt::Key_End);
        key(Qt::Key_U, Qt::AltModifier);
        // QTRY waits because an access key presses its button a moment later, not at once.
        QTRY_COMPARE(list->currentRow(), 3);
        key(Qt::Key_U, Qt::AltModifier);
        QTRY_COMPARE(list->currentRow(), 2);
        key(Qt::Key_D, Qt::AltModifier);
        QTRY_COMPARE(list->currentRow(), 3);
        key(Qt::Key_B, Qt::AltModifier);
        key(Qt::Key_Home);
        key(Qt::Key_U, Qt::AltModifier);
        // On row 0, Alt+U changes nothing. Waiting for the button to come back up ensures the
        // delayed press has run before the row is checked.
        QTRY_VERIFY(!control<QPushButton>("btnTieBreakerUp")->isDown());
        QCOMPARE(list->currentRow(), 0);
        // Space takes "Points for" out of the chain.
        key(Qt::Key_B, Qt::AltModifier);
        key(Qt::Key_Down);
        // Space toggles the tick of the current row, which is "Points for" at row 1. An unticked
        // step keeps its place in the list while the dialog is open.
        key(Qt::Key_Space);
        QCOMPARE(tieBreakers(),
                 (QStringList{"[x] Head-to-head (only when every pair met equally often)", "[ ] Points for",
                              "[x] Division record", "[x] Most recent week's points", "[x] Points against"}));

        key(Qt::Key_M, Qt::AltModifier);
        QTRY_VERIFY(control<QRadioButton>("radioMorePointsAgainst")->isChecked());
        key(Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(control<QCheckBox>("checkMedianGame")->isChecked());
        key(Qt::Key_T, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), control<QWidget>("comboPlayoffTeams"));
        // pick gives the combo box focus itself, so the Alt key above only proves where the access
        // key leads.
        pick("comboPlayoffTeams", "6");
        key(Qt::Key_W, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), control<QWidget>("comboFirstPlayoffWeek"));
        pick("comboFirstPlayoffWeek", "12");
        key(Qt::Key_R, Qt::AltModifier);
        pick("comboRoundWeeks", "2");
        key(Qt::Key_V, Qt::AltModifier);
        QTRY_VERIFY(control<QCheckBox>("checkDivisionWinnersFirst")->isChecked());
        key(Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(control<QCheckBox>("checkConsolation")->isChecked());
        // Return reaches OK through the default button, as in the Preferences test.
        key(Qt::Key_Return);
        QVERIFY(!m_form->isVisible());
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.value(0).text));
        QCOMPARE(Singleton::instance().sticky().value(Sticky::kOptionsPage),
                 int(OptionsRules::kStandingsPage));

        StandingsSettings expected;
        // The unticked "Points for" is left out of the stored chain, so the chain holds four
        // steps.
        expected.chain = {standings::Step::HeadToHead, standings::Step::Division, standings::Step::RecentWeek,
                          standings::Step::PointsAgainst};
        expected.morePointsAgainst = true;
        expected.median = true;
        // 6 teams with the 2 byes they imply, first week 12, two-week rounds, and both playoff
        // check boxes ticked.
        expected.playoffs = {6, 2, true, 12, 2, true};
        QVERIFY(standingsOnDisk() == expected);

        // Opened again, the page shows what was stored.
        open();
        // The Standings page is now the remembered one, so the dialog opens on it.
        QCOMPARE(pages()->currentIndex(), int(OptionsRules::kStandingsPage));
        QCOMPARE(tieBreakers().mid(0, 2),
                 (QStringList{"[x] Head-to-head (only when every pair met equally often)",
                              "[x] Division record"}));
        // On reopening, the unticked step is listed after the ticked ones.
        QCOMPARE(tieBreakers().last(), QString("[ ] Points for"));
        QCOMPARE(control<QComboBox>("comboPlayoffByes")->currentText(), QString("2"));
        QCOMPARE(control<QComboBox>("comboFirstPlayoffWeek")->currentText(), QString("12"));
    }

    void aPlayoffFormatThatCannotBePlayedIsRefusedWithTheDialogOpen()
    {
        QVERIFY(openSampleSeason());
        const QStringList before = everyPreference();
        const QByteArray file = fileBytes("STAND_98.DB");
        open();
        click("checkMultiDraft");
        pick("comboPlayoffTeams", "8");
        pick("comboFirstPlayoffWeek", "16");
        pick("comboRoundWeeks", "2");
        // 8 teams with no byes need three rounds (8, 4, 2). At two weeks a round from week 16 that
        // covers weeks 16 to 21, past week 17, so OK is refused.
        click("btnOK");
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].text,
                 QString("Playoffs from week 16 would end in week 21, past the season's last "
                         "week (17). Nothing was changed."));
        QCOMPARE(m_messages[0].icon, QMessageBox::Information);
        QVERIFY(m_form->isVisible());
        QCOMPARE(control<QComboBox>("comboPlayoffTeams")->currentText(), QString("8"));
        QVERIFY(control<QCheckBox>("checkMultiDraft")->isChecked());
        // The whole OK is refused, including the change made on the Franchise page.
        QCOMPARE(everyPreference(), before);
        QCOMPARE(fileBytes("STAND_98.DB"), file);

        // Three one-week rounds from week 15 end with the season.
        pick("comboRoundWeeks", "1");
        pick("comboFirstPlayoffWeek", "15");
        click("btnOK");
        QVERIFY(!m_form->isVisible());
        // Still one message, the earlier refusal; this save raises none.
        QCOMPARE(m_messages.size(), 1);
        // 8 is a power of two, so no byes are given, and both check boxes stay unticked.
        QCOMPARE(standingsOnDisk().playoffs, (StandingsSettings::Playoffs{8, 0, false, 15, 1, false}));
        QCOMPARE(prefs().value(Preferences::kMultiDraft), 1);
    }

    void anUnreadableStandingsFileIsSaidOnceAndLeftAlone()
    {
        QVERIFY(openSampleSeason());
        QFile broken("STAND_98.DB");
        // Three bytes replace the season's standings file, so reading it fails.
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("abc");
        broken.close();
        open();
        // The failure is reported once, when the dialog opens, and the page falls back to the
        // first-start settings.
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].text.startsWith(
                     "The season's standings settings cannot be read from STAND_98.DB ("),
                 qPrintable(m_messages[0].text));
        QCOMPARE(m_messages[0].icon, QMessageBox::Critical);
        QCOMPARE(tieBreakers().size(), 5);
        QCOMPARE(control<QComboBox>("comboPlayoffTeams")->currentText(), QString("None"));

        // OK on another page keeps the file for the user to look into.
        click("checkMultiDraft");
        click("btnOK");
        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(fileBytes("STAND_98.DB"), QByteArray("abc"));
        QCOMPARE(prefs().value(Preferences::kMultiDraft), 1);

        // Opened for another page alone, the dialog does not mention the file.
        open(TformOptions::kFranchisePageOnly);
        // With only the Franchise page shown, the Standings tab is hidden, and no message is
        // added.
        QVERIFY(!pages()->isTabVisible(OptionsRules::kStandingsPage));
        QCOMPARE(m_messages.size(), 1);
    }

    void withoutASeasonTheStandingsPageOffersNothing()
    {
        open();
        reveal(control<QWidget>("listTieBreakers"));
        // With no season open, the note is shown and every standings control is disabled.
        QVERIFY(control<QLabel>("labelNoSeason")->isVisible());
        for (const char* name : {"listTieBreakers", "btnTieBreakerUp", "radioMorePointsAgainst",
                                 "checkMedianGame", "comboPlayoffTeams"})
            QVERIFY2(!control<QWidget>(name)->isEnabled(), name);
        click("btnOK");
        QVERIFY(!m_form->isVisible());
        // OK writes no STAND_ file of any kind; Hidden widens the search to hidden files as well.
        QCOMPARE(QDir().entryList({"STAND_*"}, QDir::Files | QDir::Hidden), QStringList());
    }

    // --- Ways of opening it ----------------------------------------------------

    void allPagesOpenOnTheOneShownLast()
    {
        Singleton::instance().sticky().setNumber(Sticky::kOptionsPage, 2);
        open();
        QCOMPARE(pages()->currentIndex(), 2);
        // Tabs 0 to 2 are visible. The turns below also reach tab 3, Standings, even without a
        // season.
        for (int i = 0; i < 3; ++i)
            QVERIFY(pages()->isTabVisible(i));
        // Ctrl+Tab and Ctrl+Page Down walk the pages round, Ctrl+Shift+Tab and
        // Ctrl+Page Up back, whatever box has the focus.
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        // Each turn focuses a control on the current page, because a widget on a hidden page
        // cannot take focus, which hasFocus checks. From page 2: Ctrl+Tab gives 3, then wraps to
        // 0; Ctrl+PageDown gives 1; Ctrl+Shift+Backtab gives 0; Ctrl+PageUp wraps to 3, then gives
        // 2; Ctrl+Tab gives 3, then 0. OK and Cancel, outside the pages, also switch.
        const struct {
            const char* focused;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int page;
        } turns[] = {
            {"comboQB", Qt::Key_Tab, Qt::ControlModifier, 3},
            {"btnOK", Qt::Key_Tab, Qt::ControlModifier, 0},
            {"comboBorder", Qt::Key_PageDown, Qt::ControlModifier, 1},
            {"comboScheduleEmptyWeeks", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0},
            {"comboNumTopPlayers", Qt::Key_PageUp, Qt::ControlModifier, 3},
            {"btnCancel", Qt::Key_PageUp, Qt::ControlModifier, 2},
            {"checkMultiDraft", Qt::Key_Tab, Qt::ControlModifier, 3},
            {"btnOK", Qt::Key_Tab, Qt::ControlModifier, 0},
        };
        for (const auto& t : turns) {
            auto* focused = control<QWidget>(t.focused);
            focused->setFocus();
            QVERIFY2(focused->hasFocus(), t.focused);
            QTest::keyClick(focused, t.key, t.modifiers);
            QCOMPARE(pages()->currentIndex(), t.page);
        }
        click("btnOK");
        // The last turn left page 0 in front, and OK remembers it.
        QCOMPARE(Singleton::instance().sticky().value(Sticky::kOptionsPage), 0);

        // A remembered number that names no page shows the first.
        Singleton::instance().sticky().setNumber(Sticky::kOptionsPage, 7);
        open();
        QCOMPARE(pages()->currentIndex(), 0);
    }

    void onePageAloneStillStoresThePagesItHides_data()
    {
        QTest::addColumn<int>("mode");
        // The only tab index the mode must show.
        QTest::addColumn<int>("page");
        QTest::newRow("reports") << int(TformOptions::kReportsPageOnly) << 0;
        QTest::newRow("schedule") << int(TformOptions::kSchedulePageOnly) << 1;
        QTest::newRow("franchise") << int(TformOptions::kFranchisePageOnly) << 2;
    }

    void onePageAloneStillStoresThePagesItHides()
    {
        QFETCH(int, mode);
        QFETCH(int, page);
        // The remembered page is 1, and 30 is not an item of the top-players box, so OK must
        // replace it even when that box's page is hidden.
        Singleton::instance().sticky().setNumber(Sticky::kOptionsPage, 1);
        prefs().setNumber(Preferences::kTopPlayerCount, 30);
        prefs().setNumber(Preferences::kPlayoffWeeks, 3);
        prefs().setNumber(Preferences::kBorderWidth, 4);
        open(mode);
        QCOMPARE(m_form->mode(), mode);
        // The mode decides the page shown, not the remembered number.
        QCOMPARE(pages()->currentIndex(), page);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(pages()->isTabVisible(i), i == page);
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        // Ctrl+Tab and Ctrl+PageUp cannot move to a hidden page.
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_PageUp}) {
            QTest::keyClick(m_form->focusWidget(), key, Qt::ControlModifier);
            QCOMPARE(pages()->currentIndex(), page);
        }
        click("btnOK");
        // 30 becomes 25 in every mode, so the hidden pages are stored as well. The other two
        // values come back as they were.
        QCOMPARE(storedOnDisk(Preferences::kTopPlayerCount), 25);
        QCOMPARE(prefs().value(Preferences::kPlayoffWeeks), 3);
        QCOMPARE(prefs().value(Preferences::kBorderWidth), 4);
        // Only the dialog with every page remembers the page.
        QCOMPARE(Singleton::instance().sticky().value(Sticky::kOptionsPage), 1);
    }

    void anUnknownModeSaysSoAndChangesNothing()
    {
        const QStringList before = everyPreference();
        // 4 and -1 are not accepted modes.
        for (const int mode : {4, -1}) {
            m_messages.clear();
            // No whenModal answer is set up, so exec() must return on its own. Each attempt yields
            // Rejected and exactly one critical message.
            TformOptions options(Singleton::instance(), mode);
            QCOMPARE(options.exec(), int(QDialog::Rejected));
            QCOMPARE(m_messages.size(), 1);
            QCOMPARE(m_messages[0].text, QString("CRITICAL - Invalid constuctor used."));
            QCOMPARE(m_messages[0].icon, QMessageBox::Critical);
        }
        QCOMPARE(everyPreference(), before);
    }

    void accessKeysReachTheirBoxes()
    {
        open();
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        const struct {
            int page;
            Qt::Key key;
            const char* focused;
        } keys[] = {
            {0, Qt::Key_W, "comboBorder"},        {0, Qt::Key_B, "editBackground"},
            {0, Qt::Key_H, "comboNumTopPlayers"}, {1, Qt::Key_G, "comboScheduleEmptyWeeks"},
            {1, Qt::Key_B, "checkByeIsVictory"},  {2, Qt::Key_R, "checkRestrictDraft"},
        };
        // The page is put in front before each key. "B" leads to editBackground on page 0 and to
        // checkByeIsVictory on page 1, so the shown page decides.
        for (const auto& k : keys) {
            pages()->setCurrentIndex(k.page);
            QTest::keyClick(m_form.get(), k.key, Qt::AltModifier);
            QVERIFY2(QApplication::focusWidget() == control<QWidget>(k.focused), k.focused);
        }
        // An access key of a check box also ticks it (a moment later, as a click shows).
        QTRY_VERIFY(!control<QCheckBox>("checkRestrictDraft")->isChecked());
        // Both boxes start ticked, so the one access key each received leaves them unticked once
        // the delayed click has run.
        QTRY_VERIFY(!control<QCheckBox>("checkByeIsVictory")->isChecked());
    }

    // --- From the main window -------------------------------------------------

    void theMainWindowOpensItFromTheMenuAndTheTaskLink()
    {
        Singleton::teardown();
        // A league is written and its season year stored in Prefs.db. The singleton is then
        // dropped, so the main window loads everything from disk as a real start would.
        league::writeLeague();
        prefs().load();
        prefs().setNumber(Preferences::kSeasonYear, league::kYear);
        prefs().save();
        Singleton::teardown();
        QFile page(home() + "/tasks.htm");
        QVERIFY(page.open(QIODevice::WriteOnly));
        // A help page with a single task link. Its target text is what clickLink below follows.
        page.write("<html><body><p><a href=\"x[Preferences]\">preferences</a></p></body></html>");
        page.close();

        // Installed before the window is built, so the window's printer check returns false.
        TmainForm::setPrinterCheck([] { return false; });
        auto form = std::make_unique<TmainForm>();
        form->show();
        auto* command = form->findChild<QAction*>("menuSeasonPreferences");
        QVERIFY(command->isEnabled());
        m_messages.clear();

        // The menu opens every page; OK stores.
        whenModal("formOptions", [](QWidget* modal) {
            auto* pagesShown = modal->findChild<QTabWidget*>("pageOptions");
            for (int i = 0; i < 3; ++i)
                QVERIFY(pagesShown->isTabVisible(i));
            modal->findChild<QCheckBox*>("checkMultiDraft")->setChecked(true);
            modal->findChild<QPushButton*>("btnOK")->click();
        });
        command->trigger();
        QCOMPARE(prefs().value(Preferences::kMultiDraft), 1);

        // So does the help pages' task link; Cancel keeps what was stored.
        form->newWebPage(home() + "/tasks.htm");
        whenModal("formOptions", [](QWidget* modal) {
            modal->findChild<QCheckBox*>("checkMultiDraft")->setChecked(false);
            modal->findChild<QPushButton*>("btnCancel")->click();
        });
        form->browser()->clickLink("x[Preferences]");
        // The untick was cancelled, so the value stored by the menu remains.
        QCOMPARE(prefs().value(Preferences::kMultiDraft), 1);
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.value(0).text));
        form.reset();

        // A window that only reads the league offers neither.
        ReadOnlySession::Scope session;
        form = std::make_unique<TmainForm>();
        form->show();
        command = form->findChild<QAction*>("menuSeasonPreferences");
        // The action's ruleEnabled property is still true, yet the action is disabled in this
        // window.
        QVERIFY(command->property("ruleEnabled").toBool());
        QVERIFY(!command->isEnabled());
        m_messages.clear();
        form->newWebPage(home() + "/tasks.htm");
        // Following the link only raises a message. No dialog is opened, so no modal widget is
        // left.
        form->browser()->clickLink("x[Preferences]");
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].text,
                 QString("Season Preferences Task: the league is open read-only in this window."));
        QVERIFY(!QApplication::activeModalWidget());
        form.reset();
    }
};

// Builds the QApplication that the widgets, timers and modal loops above need, then runs every
// private slot as a test.
QTEST_MAIN(TformOptionsTest)
#include "TformOptionsTest.moc"
