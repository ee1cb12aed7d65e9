// The scoring wizard's window on the sample league, offscreen: every step
// with Next to Finished and what the scoring file then holds, the jump to one
// area and back, Cancel after a preset and edits leaving the file's bytes as
// they were, a preset kept by Finished, and the range buttons' answers.

#include "DialogControls.h"
#include "SampleFolder.h"

#include "ReportTreeView.h"
#include "TmainForm.h"
#include "browser/WebBrowser.h"
#include "dialogs/TformDefineScoringSystem.h"
#include "records/SeasonFiles.h"
#include "scoring/ScoringSystem.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace {

QByteArray scoringFileBytes()
{
    QFile file(QString::fromStdString(seasonFileName("SCORE_%d.DB", 1998)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<int> tableOf(const ScoringSystem& scoring, int code)
{
    std::vector<int> entries(std::size_t(ScoringSystem::tableEntries(code)), 0);
    scoring.rangeTable(code, entries.data(), int(entries.size()));
    return entries;
}

// Replaces an edit's text as a user does: select all, then type.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Answers the wizard once the main window has opened it.
void whenWizardOpens(std::function<void(QWidget*)> answer)
{
    QTimer::singleShot(0, [answer] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(qobject_cast<TformDefineScoringSystem*>(modal));
        answer(modal);
    });
}

} // namespace

class TformDefineScoringSystemTest : public QObject {
    Q_OBJECT

    SampleFolder m_folder;
    std::unique_ptr<TformDefineScoringSystem> m_dialog;

    ScoringSystem& scoring() { return Singleton::instance().scoring(); }

    void open()
    {
        m_dialog = std::make_unique<TformDefineScoringSystem>(scoring());
        m_dialog->show();
        m_dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
    }

    template <class T> T* c(const char* name) { return controlOf<T>(m_dialog.get(), name); }
    QString title() { return c<QLabel>("labelSectionTitle")->text(); }
    QString page() { return c<QStackedWidget>("pagesWizard")->currentWidget()->objectName(); }

private slots:
    void init()
    {
        QVERIFY(m_folder.make());
        SampleFolder::openSeason();
    }
    void cleanup()
    {
        m_dialog.reset();
        m_folder.remove();
    }

    void everyStepWithNextToFinishedKeepsTheEdits()
    {
        open();
        QCOMPARE(m_dialog->windowTitle(), QString("Scoring System Wizard"));
        QCOMPARE(title(), QString("Introduction"));
        QCOMPARE(page(), QString("pageIntro"));
        QVERIFY(!c<QPushButton>("btnBack")->isEnabled());
        QVERIFY(c<QPushButton>("btnNext")->isDefault());

        clickButton(m_dialog.get(), "btnNext");
        QCOMPARE(title(), QString("Passing - Core Information"));
        QVERIFY(c<QPushButton>("btnBack")->isEnabled());
        typeInto(c<QLineEdit>("editPassInt"), "1");
        // Digits only, three at most for yards.
        typeInto(c<QLineEdit>("editPassYards2"), "a12x345");
        QCOMPARE(c<QLineEdit>("editPassYards2")->text(), QString("123"));

        clickButton(m_dialog.get(), "btnNext");
        QCOMPARE(title(), QString("Passing - Touchdown"));
        QCOMPARE(page(), QString("pageTD"));
        QCOMPARE(c<QRadioButton>("radioTDNone")->text(),
                 QString("My league does not award points for passing a TD."));
        QCOMPARE(c<QLabel>("labelTDRange1")->text(), QString("Passing a TD from"));
        typeInto(c<QLineEdit>("editTDRange1"), "1");
        typeInto(c<QLineEdit>("editTDRange2"), "9");
        typeInto(c<QLineEdit>("editTDRange3"), "3");
        clickButton(m_dialog.get(), "btnTDAddRange");
        QVERIFY(c<QRadioButton>("radioTDRange")->isChecked());
        QCOMPARE(itemsOf(c<QListWidget>("listTDRange")).first(),
                 QString("Passing a TD from 1 to 9 yards is worth 3 points."));
        QVERIFY(c<QLineEdit>("editTDRange1")->text().isEmpty());

        // Enter presses Next through the rest; each step shows its own title
        // and page.
        for (int step = 3; step <= ScoringWizard::kConclusionStep; ++step) {
            QTest::keyClick(m_dialog.get(), Qt::Key_Return);
            const ScoringWizard::Step& s = ScoringWizard::step(step);
            QCOMPARE(title(), QString::fromLatin1(s.title));
            QCOMPARE(page(), QString::fromLatin1(s.pageName));
            QVERIFY2(m_folder.messages.isEmpty(), qPrintable(m_folder.messages.join('\n')));
        }
        QVERIFY(!c<QPushButton>("btnNext")->isEnabled());
        QVERIFY(c<QPushButton>("btnFinish")->hasFocus());

        // Back to the conclusion's step before and forward again is harmless.
        clickButton(m_dialog.get(), "btnBack");
        QCOMPARE(title(), QString("Special Teams - Yards"));
        QVERIFY(c<QPushButton>("btnNext")->isEnabled());
        clickButton(m_dialog.get(), "btnNext");

        const QByteArray before = scoringFileBytes();
        clickButton(m_dialog.get(), "btnFinish");
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QVERIFY(scoringFileBytes() != before);

        // What the file holds, read back over the record area.
        QCOMPARE(scoring().discard(), 0);
        QCOMPARE(scoring().setting(5006), -1);
        QCOMPARE(scoring().setting(5010), 123);
        QCOMPARE(scoring().setting(5000), 3);
        const std::vector<int> td = tableOf(scoring(), 5001);
        for (int i = 1; i <= 9; ++i)
            QCOMPARE(td[std::size_t(i)], 3);
    }

    void theAreaJumpOpensOneStepAndBackReturnsToTheAreas()
    {
        open();
        auto* check = c<QCheckBox>("checkSelectArea");
        QCOMPARE(check->text(), QString("I want to modify a specific scoring system area."));
        check->setFocus();
        QTest::keyClick(check, Qt::Key_Space);
        QVERIFY(check->isChecked());
        // An access key presses its button a moment later, as a click shows.
        QTest::keyClick(m_dialog.get(), Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(title(), QString("Scoring System Areas"));
        QCOMPARE(page(), QString("pageArea"));
        // The focus left on the introduction's box goes to the buttons.
        QVERIFY(c<QPushButton>("btnNext")->hasFocus());
        QVERIFY(c<QRadioButton>("radioArea0")->isChecked());

        auto* kicking = c<QRadioButton>("radioArea10");
        QCOMPARE(kicking->text(), QString("Kicking - Field Goal"));
        QTest::mouseClick(kicking, Qt::LeftButton, {}, QPoint(8, kicking->height() / 2));
        QVERIFY(kicking->isChecked());
        clickButton(m_dialog.get(), "btnNext");
        QCOMPARE(title(), QString("Kicking - Field Goal"));
        QCOMPARE(page(), QString("pageTD"));
        QCOMPARE(c<QLabel>("labelTD1")->text(), QString("points for each FG kicked."));
        QVERIFY(c<QPushButton>("btnNext")->isHidden());

        QTest::keyClick(m_dialog.get(), Qt::Key_B, Qt::AltModifier);
        QTRY_COMPARE(title(), QString("Scoring System Areas"));
        QVERIFY(!c<QPushButton>("btnNext")->isHidden());
        QVERIFY(kicking->isChecked());
        clickButton(m_dialog.get(), "btnBack");
        QCOMPARE(title(), QString("Introduction"));
        QVERIFY(!c<QPushButton>("btnBack")->isEnabled());
        QVERIFY(!check->isChecked());
    }

    // A preset and edits on two pages, then Escape: the file keeps every
    // byte and the record area is the file's again.
    void cancelAfterAPresetAndEditsChangesNothingOnDisk()
    {
        const QByteArray before = scoringFileBytes();
        QVERIFY(!before.isEmpty());
        const int catches = scoring().setting(5028);
        const std::vector<int> passTd = tableOf(scoring(), 5001);
        open();
        c<QRadioButton>("radioStart_ppr")->click();
        clickButton(m_dialog.get(), "btnNext");
        typeInto(c<QLineEdit>("editPassInt"), "7");
        clickButton(m_dialog.get(), "btnNext");
        clickButton(m_dialog.get(), "btnTDDelAll");
        QCOMPARE(c<QListWidget>("listTDRange")->count(), 1);
        QVERIFY(c<QRadioButton>("radioTDNone")->isChecked());

        QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
        QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
        QCOMPARE(scoringFileBytes(), before);
        QCOMPARE(scoring().setting(5028), catches);
        QVERIFY(tableOf(scoring(), 5001) == passTd);
        QVERIFY2(m_folder.messages.isEmpty(), qPrintable(m_folder.messages.join('\n')));
    }

    void aPresetChosenOnTheIntroductionIsKeptByFinished()
    {
        open();
        // The presets are offered with what they score and why half PPR is not.
        const QString note = c<QLabel>("labelWholePoints")->text();
        QVERIFY2(note.contains("half PPR"), qPrintable(note));
        QVERIFY(c<QRadioButton>("radioStartCurrent")->isChecked());
        QCOMPARE(c<QRadioButton>("radioStart_ppr")->text().remove('&'), QString("PPR"));

        c<QRadioButton>("radioStart_ppr")->click();
        clickButton(m_dialog.get(), "btnNext");
        // The Standard systems lose 2 points per interception thrown.
        QCOMPARE(c<QLineEdit>("editPassInt")->text(), QString("2"));
        // Coming back, the introduction offers the system as it now stands:
        // Next again does not put the preset back over the page's edits.
        typeInto(c<QLineEdit>("editPassInt"), "3");
        clickButton(m_dialog.get(), "btnBack");
        QVERIFY(c<QRadioButton>("radioStartCurrent")->isChecked());
        clickButton(m_dialog.get(), "btnNext");
        QCOMPARE(c<QLineEdit>("editPassInt")->text(), QString("3"));

        clickButton(m_dialog.get(), "btnFinish");
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QCOMPARE(scoring().discard(), 0);
        QCOMPARE(scoring().setting(5028), 1);
        QCOMPARE(scoring().setting(5006), -3);
    }

    // The range buttons on a yards page: refusals with the information icon,
    // a range added and taken back into the edits, the "Anything above" line
    // refused by Edit Range with the error icon, Delete All, and the Delete key
    // on a range.
    void theRangeButtonsAnswerAsTheRulesDo()
    {
        open();
        c<QCheckBox>("checkSelectArea")->click();
        clickButton(m_dialog.get(), "btnNext");
        c<QRadioButton>("radioArea2")->click(); // Passing - Total Yards
        clickButton(m_dialog.get(), "btnNext");
        QCOMPARE(page(), QString("pageYards"));
        clickButton(m_dialog.get(), "btnYardDelAll");
        QCOMPARE(itemsOf(c<QListWidget>("listYardRange")),
                 QStringList{"Anything above 1 yards is worth 0 points"});

        struct Refusal {
            const char* from;
            const char* to;
            const char* points;
            const char* message;
        };
        const Refusal refusals[] = {
            {"1", "9", "", "A from, to, and point value is required."},
            {"5", "5", "2", "The FROM distance must be less than the TO distance."},
            {"1", "750", "2", " the TO distance cannot exceed 749 yards."},
            {"0", "9", "2", "The FROM distance must be greater than zero."},
        };
        for (const Refusal& r : refusals) {
            m_folder.shown.clear();
            typeInto(c<QLineEdit>("editYardRange1"), r.from);
            typeInto(c<QLineEdit>("editYardRange2"), r.to);
            typeInto(c<QLineEdit>("editYardRange3"), r.points);
            clickButton(m_dialog.get(), "btnYardAddRange");
            QCOMPARE(m_folder.shown.size(), 1);
            QCOMPARE(m_folder.shown[0].text, QString(r.message));
            QCOMPARE(m_folder.shown[0].icon, QMessageBox::Information);
            QCOMPARE(m_folder.shown[0].caption, QString("Gridmark"));
            QVERIFY(c<QRadioButton>("radioYardNone")->isChecked());
        }

        typeInto(c<QLineEdit>("editYardRange1"), "1");
        typeInto(c<QLineEdit>("editYardRange2"), "150");
        typeInto(c<QLineEdit>("editYardRange3"), "2");
        QTest::keyClick(m_dialog.get(), Qt::Key_A, Qt::AltModifier);
        auto* list = c<QListWidget>("listYardRange");
        QTRY_COMPARE(itemsOf(list), (QStringList{"Passing from 1 to 150 yards is worth 2 points.",
                                                 "Anything above 151 yards is worth 0 points"}));
        QVERIFY(c<QRadioButton>("radioYardRange")->isChecked());

        list->setCurrentRow(0);
        clickButton(m_dialog.get(), "btnYardEditRange");
        QCOMPARE(c<QLineEdit>("editYardRange2")->text(), QString("150"));
        QCOMPARE(c<QLineEdit>("editYardRange3")->text(), QString("2"));

        m_folder.shown.clear();
        list->setCurrentRow(1);
        clickButton(m_dialog.get(), "btnYardEditRange");
        QCOMPARE(m_folder.shown.size(), 1);
        QCOMPARE(m_folder.shown[0].text, QString("CRITICAL - Failed to parse range string."));
        QCOMPARE(m_folder.shown[0].icon, QMessageBox::Critical);

        list->setFocus();
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(list->count(), 1);
        QVERIFY(c<QRadioButton>("radioYardRange")->isChecked());
    }

    // From the main window: the menu command and the help pages' task link
    // open the wizard; after Finished the standings shown are written again
    // with the new points, after Cancel they stay as they were.
    void theMainWindowOpensItAndShowsTheNewScoring()
    {
        Singleton::teardown();
        TmainForm::setPrinterCheck([] { return false; });
        auto form = std::make_unique<TmainForm>();
        form->show();
        auto* tree = form->findChild<ReportTreeView*>("treeSelect");
        const QList<QTreeWidgetItem*> found =
            tree->findItems("Standings: By Record", Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY(!found.isEmpty());
        // Opening the group shows the report; Enter then asks for it.
        found.first()->parent()->setExpanded(true);
        tree->setFocus();
        tree->setCurrentItem(found.first());
        QTest::keyClick(tree, Qt::Key_Return);
        const QString report = form->browser()->location();
        QVERIFY2(report.endsWith(".HTM"), qPrintable(report));
        const QString before = form->browser()->view()->toPlainText();

        auto* command = form->findChild<QAction*>("menuSeasonScoring");
        QVERIFY(command->isEnabled());
        const QByteArray stored = scoringFileBytes();
        QFile page(m_folder.home() + "/tasks.htm");
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body><p><a href=\"x[ScoringSystem]\">scoring</a></p></body></html>");
        page.close();
        form->newWebPage(m_folder.home() + "/tasks.htm");
        whenWizardOpens([](QWidget* wizard) {
            wizard->findChild<QRadioButton*>("radioStart_ppr")->click();
            wizard->findChild<QPushButton*>("btnNext")->click();
            QTest::keyClick(wizard, Qt::Key_Escape);
        });
        form->browser()->clickLink("x[ScoringSystem]");
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(scoringFileBytes(), stored);

        form->newWebPage(report);
        QCOMPARE(form->browser()->view()->toPlainText(), before);
        whenWizardOpens([](QWidget* wizard) {
            wizard->findChild<QRadioButton*>("radioStart_ppr")->click();
            wizard->findChild<QPushButton*>("btnNext")->click();
            wizard->findChild<QPushButton*>("btnFinish")->click();
        });
        command->trigger();
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(scoringFileBytes() != stored);
        QCOMPARE(form->browser()->location(), report);
        QVERIFY(form->browser()->view()->toPlainText() != before);
        QVERIFY2(m_folder.messages.isEmpty(), qPrintable(m_folder.messages.join('\n')));
        form.reset();
    }
};

QTEST_MAIN(TformDefineScoringSystemTest)
#include "TformDefineScoringSystemTest.moc"
