// The report wizard, the delete dialog and the header preview on the sample
// league, offscreen, by their control names: a new player report made page by
// page with the mouse, the keyboard and the drag pairs, then generated; an
// edit cancelled; a pack's members dragged in; a report deleted. The same
// report made with the command line is the same record to the byte.

#include "DialogControls.h"
#include "DragEvents.h"
#include "ReportFixture.h"
#include "SampleFolder.h"
#include "TestSupport.h"

#include "HdlDragDrop.h"
#include "SupportPages.h"
#include "browser/WebBrowser.h"
#include "dialogs/TformPreviewHeader.h"
#include "dialogs/TformReportDelete.h"
#include "dialogs/TformReportIO.h"
#include "records/Singleton.h"
#include "reports/Report.h"
#include "reports/ReportFile.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace {

// Reads the whole file, or gives an empty array when it cannot be opened, so a missing file and an
// empty one compare equal in the byte checks below.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The record of the named definition in a REPORTS.DB image; empty when none
// has that name. Records follow the file's header, one after the other.
QByteArray recordNamed(const QByteArray& file, const QByteArray& name)
{
    const int size = ReportRecord::kSize;
    // Offsets step back from the last whole record by one record size, so records line up from the
    // file's end; with a 1000-byte file and a 300-byte record the offsets tried are 700, 400 and
    // 100, and a repeated name yields the record nearest the end.
    for (int at = int(file.size()) - size; at >= 0; at -= size) {
        const QByteArray record = file.mid(at, size);
        const QByteArray stored = record.mid(ReportRecord::kName, ReportRecord::kNameSize);
        // The name field is NUL-padded, so only the bytes before the first NUL are compared with
        // the wanted name.
        if (stored.left(stored.indexOf('\0')) == name)
            return record;
    }
    return {};
}

QTreeWidgetItem* itemNamed(QTreeWidget* list, const QString& name)
{
    // findItems searches column 0 of top-level rows only; the first exact match is used.
    const QList<QTreeWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

// Drives the wizard through its named child controls with real mouse and key events, so each check
// passes through the dialog's own signal handling.
class TformReportIOTest : public QObject {
    Q_OBJECT

private:
    // A fresh sample league for each test; its messages list collects the texts the dialogs would
    // show in message boxes.
    SampleFolder m_folder;
    HdlDragDrop m_dragDrop;
    // Held by pointer so cleanup can destroy the dialog before the league folder is removed.
    std::unique_ptr<TformReportIO> m_dialog;

    // Looks up a child by object name through controlOf, so a renamed control shows up here.
    template <class T> T* control(const char* name) const { return controlOf<T>(m_dialog.get(), name); }
    QString title() const { return control<QLabel>("labelSectionTitle")->text(); }
    void click(const char* name) const { clickButton(m_dialog.get(), name); }
    // A click on the button's circle.
    void check(const char* name) const
    {
        auto* button = control<QRadioButton>(name);
        // Eight pixels in from the left at half height, e.g. (8, 10) for a 20-pixel-high button,
        // lands on the indicator rather than on the label text.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        // A failed QVERIFY2 in a helper returns from the helper only; the calling test goes on.
        QVERIFY2(button->isChecked(), name);
    }
    void doubleClick(const char* list, int row) const
    {
        auto* tree = control<QTreeWidget>(list);
        QTreeWidgetItem* item = tree->topLevelItem(row);
        // Scrolling first keeps the item's rect inside the viewport, otherwise the clicks would
        // miss it.
        tree->scrollToItem(item);
        const QPoint at = tree->visualItemRect(item).center();
        // A single click before the double-click makes the row current first, as a real user's
        // press sequence would.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    }
    void type(const char* edit, const QString& text) const
    {
        QLineEdit* field = control<QLineEdit>(edit);
        // Focus and select-all make the typed keys replace any text already there instead of
        // appending to it.
        field->setFocus();
        field->selectAll();
        // Typing key by key fires the edit's text-change handling, which a plain setText would
        // not.
        QTest::keyClicks(field, text);
    }
    QStringList rowsOf(const char* list) const
    {
        QStringList rows;
        const auto* tree = control<QTreeWidget>(list);
        // Only column 0 of top-level rows is read, which is where each list shows its names.
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            rows.append(tree->topLevelItem(i)->text(0));
        return rows;
    }
    void selectRow(const char* list, const QString& name) const
    {
        auto* tree = control<QTreeWidget>(list);
        QTreeWidgetItem* item = itemNamed(tree, name);
        QVERIFY2(item, qPrintable(name));
        // The current row is what a drag or an add button acts on, so this comes before drag and
        // the data and pack buttons.
        tree->setCurrentItem(item);
    }
    void drag(const char* from, const char* to)
    {
        // The drop point is the middle of the target's viewport; the source's current row is the
        // one carried.
        deliverDrag(control<QTreeWidget>(from), control<QTreeWidget>(to),
                    control<QTreeWidget>(to)->viewport()->rect().center());
    }

    void openWizard(ReportWizard::Mode mode)
    {
        // The help pages the main window puts in the league folder at start.
        QVERIFY(ensureSupportPages(m_folder.home()).ok);
        // The dialog gets the opened season registry, the shared drag handler and the mode, which
        // decides whether it starts a new report or picks one to edit.
        m_dialog = std::make_unique<TformReportIO>(SampleFolder::openSeason(), m_dragDrop, mode);
        m_dialog->show();
        // Clicks are given in widget coordinates, so the window must be exposed with real geometry
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }

    // The quarterbacks report of these tests, from the introduction to the
    // sort page.
    void makeQuarterbacksUpToSort()
    {
        openWizard(ReportWizard::Mode::New);
        QCOMPARE(m_dialog->windowTitle(), QString("Report Wizard"));
        QCOMPARE(title(), QString("Introduction"));
        QVERIFY(control<QRadioButton>("radioTypePlayer")->isChecked());
        QVERIFY(!control<QPushButton>("btnBack")->isEnabled());
        click("btnNext");
        QCOMPARE(title(), QString("Report Name"));
        // Entering the name page puts keyboard focus on the name field.
        QCOMPARE(QApplication::focusWidget(), control<QLineEdit>("editName"));
        type("editName", "Passers by points");
        type("editHeader", "Quarterbacks ranked by points");
        click("btnNext");

        QCOMPARE(title(), QString("Players to Include"));
        check("radioPlayerRowPosGroup");
        // Index 0 of the position list must give the same rows as position:QB on the command line,
        // or the byte comparison fails.
        control<QComboBox>("comboPosition")->setCurrentIndex(0);
        check("radioPlayerIndividual");
        click("btnNext");

        QCOMPARE(title(), QString("Report Data"));
        // Seven data categories are offered in the combo.
        QCOMPARE(control<QComboBox>("comboDataCategory")->count(), 7);
        // Player Name by a drag, points by the button, a passing item by a double-click.
        selectRow("listDataAvailable", "Player Name");
        drag("listDataAvailable", "listDataSelected");
        selectRow("listDataAvailable", "Total Points Scored");
        click("btnDataAdd");
        control<QComboBox>("comboDataCategory")->setCurrentIndex(1);
        // After the switch to category 1 the first available row is item 9, the one the command
        // line names by number.
        QCOMPARE(rowsOf("listDataAvailable").first(), QString::fromStdString(ReportFile::itemName(9)));
        doubleClick("listDataAvailable", 0);
        QCOMPARE(rowsOf("listDataSelected"), (QStringList{"Player Name", "Total Points Scored",
                                                          QString::fromStdString(ReportFile::itemName(9))}));
        // The passing item moves up between the two.
        click("btnDataMoveUp");
        QCOMPARE(rowsOf("listDataSelected")[1], QString::fromStdString(ReportFile::itemName(9)));
        auto* totals = control<QCheckBox>("checkOutputTotals");
        // Clicked like a radio button, at the indicator, so the click toggles the box.
        QTest::mouseClick(totals, Qt::LeftButton, {}, QPoint(8, totals->height() / 2));
        QVERIFY(totals->isChecked());
        click("btnNext");

        QCOMPARE(title(), QString("Data Header Introduction"));
        // The introduction shows samphdr.htm from the support pages written in openWizard.
        QVERIFY(control<WebBrowser>("webBrowseHeader")->location().endsWith("support/samphdr.htm"));
        click("btnNext");

        QCOMPARE(title(), QString("Data Header Definition"));
        auto* data = control<QTreeWidget>("listHdrSectionData");
        // One row per chosen column; selecting rows 1 and 2 groups columns 2 and 3, matching
        // --section 2-3:Passing.
        QCOMPARE(data->topLevelItemCount(), 3);
        data->topLevelItem(1)->setSelected(true);
        data->topLevelItem(2)->setSelected(true);
        click("btnHdrSectionAdd");
        // The first column is a section of its own, without text.
        QCOMPARE(rowsOf("listHdrSection"), (QStringList{"< No header text >", "Needs new header"}));
        // The new section becomes current with its placeholder text, and the text field takes
        // focus so typing names it.
        QCOMPARE(control<QTreeWidget>("listHdrSection")->currentItem()->text(0), QString("Needs new header"));
        QCOMPARE(QApplication::focusWidget(), control<QLineEdit>("editHdrSectionText"));
        QTest::keyClicks(control<QLineEdit>("editHdrSectionText"), "Passing");
        // Enter keeps the text; it does not go on to the next page.
        QTest::keyClick(control<QLineEdit>("editHdrSectionText"), Qt::Key_Return);
        QCOMPARE(title(), QString("Data Header Definition"));
        QCOMPARE(rowsOf("listHdrSection"), (QStringList{"< No header text >", "Passing"}));
        // Column 1 shows the section's range of columns, 1-based, as "2 - 3".
        QCOMPARE(control<QTreeWidget>("listHdrSection")->topLevelItem(1)->text(1), QString("2 - 3"));
        // Tab 1 holds captions for single columns; Passer on Player Name matches --caption
        // 1:Passer.
        control<QTabWidget>("pageColHdr")->setCurrentIndex(1);
        selectRow("listHdrData", "Player Name");
        type("editHdrDataText", "Passer");
        QTest::keyClick(control<QLineEdit>("editHdrDataText"), Qt::Key_Return);
        click("btnNext");

        QCOMPARE(title(), QString("Sort Order"));
        auto* level1 = control<QComboBox>("comboSortData1");
        QCOMPARE(level1->itemText(0), QString("< No sorting at this level >"));
        // Four entries: the no-sorting row plus the three chosen columns.
        QCOMPARE(level1->count(), 4);
        // Down to "Total Points Scored", the third column: its order descends.
        level1->setFocus();
        // Three Down presses from index 0 reach index 3, the third column.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(level1, Qt::Key_Down);
        QCOMPARE(level1->currentText(), QString("Total Points Scored"));
        // Choosing that column sets the order to Descending; for Player Name at level 2 it is
        // Ascending, and the command line gives no order for either.
        QCOMPARE(control<QComboBox>("comboSortOrder1")->currentText(), QString("Descending"));
        auto* level2 = control<QComboBox>("comboSortData2");
        level2->setFocus();
        QTest::keyClick(level2, Qt::Key_Down);
        QCOMPARE(level2->currentText(), QString("Player Name"));
        QCOMPARE(control<QComboBox>("comboSortOrder2")->currentText(), QString("Ascending"));
    }

private slots:
    // Runs before every test function, so each starts from an unchanged sample league.
    void init() { QVERIFY(m_folder.make()); }
    void cleanup()
    {
        // Dialog first, then the folder, so nothing is still open on the league's files when they
        // are removed.
        m_dialog.reset();
        m_folder.remove();
    }

    void aNewPlayerReportThroughEveryPageIsGenerated()
    {
        makeQuarterbacksUpToSort();
        click("btnNext");
        QCOMPARE(title(), QString("Conclusion"));
        QVERIFY(!control<QPushButton>("btnNext")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), control<QPushButton>("btnFinish"));
        // Space on the focused Finish button activates it, which also proves focus moved there.
        QTest::keyClick(control<QPushButton>("btnFinish"), Qt::Key_Space);
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QCOMPARE(m_dialog->groupOut(), int(kPlayerReport));
        // No message box text was produced while finishing.
        QVERIFY(m_folder.messages.isEmpty());

        // Its page, for a week and for the season.
        for (const auto& [first, last] : {std::pair{0, 0}, std::pair{0, 16}}) {
            int result = -1;
            const std::string page = reports::generatedPage("Passers by points", first, last, result);
            QCOMPARE(result, 0);
            QVERIFY(page.find("Quarterbacks ranked by points") != std::string::npos);
            QVERIFY(page.find("Passing") != std::string::npos);
            QVERIFY(page.find("Passer") != std::string::npos);
        }
    }

    // The same choices on the command line give the same record, to the byte.
    void theCommandLineMakesTheSameRecord()
    {
        makeQuarterbacksUpToSort();
        // Finish is enabled on the sort page, so the conclusion page is skipped here.
        click("btnFinish");
        QCOMPARE(m_dialog->groupOut(), int(kPlayerReport));
        // REPORTS.DB is read only after the dialog is destroyed and the registry torn down.
        m_dialog.reset();
        Singleton::teardown();
        const QByteArray wizardRecord = recordNamed(fileBytes("REPORTS.DB"), "Passers by points");
        // A record of full size means the name was found; an empty array would mean it was not.
        QCOMPARE(wizardRecord.size(), qsizetype(ReportRecord::kSize));

        QTemporaryDir other;
        QVERIFY(other.isValid());
        // A second sample league, so both records start from the same data.
        QVERIFY(createSampleLeague(other.path().toStdString()).created);
        QProcess cli;
        cli.setProgram(QStringLiteral(GRIDMARK_CLI));
        cli.setArguments({"--home", other.path(), "report-def", "new", "player", "Passers by points", "--header",
                          "Quarterbacks ranked by points", "--rows", "position:QB", "--players", "individuals",
                          "--columns", "Player Name,9,Total Points Scored", "--totals", "--section", "2-3:Passing",
                          "--caption", "1:Passer", "--sort", "Total Points Scored", "--sort", "Player Name"});
        cli.start();
        // Waits at most 60 seconds; the error output becomes the failure message.
        QVERIFY(cli.waitForFinished(60000));
        QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
        const QByteArray cliRecord = recordNamed(fileBytes(other.filePath("REPORTS.DB")), "Passers by points");
        QCOMPARE(cliRecord.size(), wizardRecord.size());
        // The first differing byte fails the test, reported with its offset and both values as
        // unsigned 0 to 255.
        for (int at = 0; at < int(cliRecord.size()); ++at)
            QVERIFY2(cliRecord[at] == wizardRecord[at], qPrintable(QStringLiteral("byte %1 differs: %2 on the command "
                                                                                  "line, %3 in the wizard")
                                                                       .arg(at)
                                                                       .arg(int(quint8(cliRecord[at])))
                                                                       .arg(int(quint8(wizardRecord[at])))));
    }

    void refusalsKeepThePage()
    {
        openWizard(ReportWizard::Mode::New);
        // The first Next leaves the introduction; the second, with both fields empty, is refused.
        click("btnNext");
        click("btnNext");
        QCOMPARE(title(), QString("Report Name"));
        QCOMPARE(m_folder.messages.last(),
                 QString("The report name, and header, must be entered before you can continue."));
        // The slash makes this an illegal name even though both fields are filled.
        type("editName", "QB/RB");
        type("editHeader", "Both");
        click("btnNext");
        QVERIFY(m_folder.messages.last().startsWith("An illegal report name was entered."));
        // A report of this name already exists in the sample league.
        type("editName", "Quarterbacks");
        click("btnNext");
        QCOMPARE(m_folder.messages.last(), QString("That report name has already been used."));
        QCOMPARE(title(), QString("Report Name"));
        // Escape cancels: nothing was added.
        QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
        // groupOut stays 0 when no report was added.
        QCOMPARE(m_dialog->groupOut(), 0);
        QCOMPARE(Singleton::instance().reportQuery().findFirstByText(Report::kNameField, "QB/RB"), nullptr);
    }

    void cancellingAnEditLeavesTheFileAsItWas()
    {
        // Snapshot of the file to compare with after the cancelled edit.
        const QByteArray before = fileBytes("REPORTS.DB");
        openWizard(ReportWizard::Mode::Edit);
        QCOMPARE(title(), QString("Introduction"));
        selectRow("listEdit", "Quarterbacks");
        // This choice jumps straight to the data page; in edit mode Next is hidden and Back is
        // enabled.
        QCOMPARE(control<QRadioButton>("radioEdit3")->text(), QString("Player Data"));
        check("radioEdit3");
        click("btnNext");
        QCOMPARE(title(), QString("Report Data"));
        QVERIFY(control<QPushButton>("btnNext")->isHidden());
        QVERIFY(control<QPushButton>("btnBack")->isEnabled());
        const QStringList columns = rowsOf("listDataSelected");
        // The column order and then the column count are changed before the cancel.
        click("btnDataMoveDown");
        // The Delete key takes the chosen column out, as the button does.
        auto* selected = control<QTreeWidget>("listDataSelected");
        selected->setFocus();
        QTest::keyClick(selected, Qt::Key_Delete);
        QCOMPARE(rowsOf("listDataSelected").size(), columns.size() - 1);
        click("btnCancel");
        // Cancelling leaves every byte of the file as it was.
        QCOMPARE(fileBytes("REPORTS.DB"), before);
        // The cached definition is the stored one again.
        const Report* quarterbacks =
            Singleton::instance().reportQuery().findFirstByText(Report::kNameField, "Quarterbacks");
        QVERIFY(quarterbacks);
        // The cached report's column count is back to the original, so the unsaved changes were
        // dropped from memory too.
        QCOMPARE(quarterbacks->usedColumns(), int(columns.size()));
    }

    void aPacksMembersAreDraggedInAndOrdered()
    {
        openWizard(ReportWizard::Mode::New);
        check("radioTypePack");
        click("btnNext");
        type("editName", "Monday pack");
        type("editHeader", "Monday");
        click("btnNext");
        QCOMPARE(title(), QString("Report Pack"));
        selectRow("listPackAvail", "Running Backs");
        drag("listPackAvail", "listPackSelected");
        // The row index is looked up by name, since Defense's position in the available list is
        // not fixed.
        doubleClick("listPackAvail", int(rowsOf("listPackAvail").indexOf("Defense")));
        QCOMPARE(rowsOf("listPackSelected"), (QStringList{"Running Backs", "Defense"}));
        click("btnPackUp");
        QCOMPARE(rowsOf("listPackSelected"), (QStringList{"Defense", "Running Backs"}));
        // A member moved to the pack leaves the available list.
        QVERIFY(!rowsOf("listPackAvail").contains("Defense"));
        click("btnNext");
        QCOMPARE(title(), QString("Conclusion"));
        click("btnFinish");
        QCOMPARE(m_dialog->groupOut(), int(kReportPack));
        const Report* pack = Singleton::instance().reportQuery().findFirstByText(Report::kNameField, "Monday pack");
        QVERIFY(pack);
        const Report* defense = Singleton::instance().reportQuery().findFirstByText(Report::kNameField, "Defense");
        // After Move Up the pack's first member id is Defense's.
        QCOMPARE(pack->playerRowsNode().value(0), defense->id());
    }

    void theHeaderPreviewShowsTheScratchPageAndRemovesIt()
    {
        openWizard(ReportWizard::Mode::Edit);
        selectRow("listEdit", "Running Backs");
        check("radioEdit4");
        click("btnNext");
        QCOMPARE(title(), QString("Data Header Definition"));
        bool shown = false;
        // The click below blocks in the modal preview; this zero-delay timer runs inside that
        // modal loop, checks the preview and closes it with OK. A failed QVERIFY here returns from
        // the lambda only, and shown then stays false.
        QTimer::singleShot(0, this, [&] {
            auto* preview = qobject_cast<TformPreviewHeader*>(QApplication::activeModalWidget());
            QVERIFY(preview);
            QCOMPARE(preview->windowTitle(), QString("Report Header Preview"));
            QVERIFY(preview->browser()->location().endsWith("support/hdr_prvw.htm"));
            shown = preview->browser()->pageSource().contains("Rushing Stats");
            clickButton(preview, "btnOK");
        });
        click("btnHdrPreview");
        QVERIFY(shown);
        // The scratch header page is removed once the preview closes.
        QVERIFY(!QFile::exists("support/hdr_prvw.htm"));
        // Closes the wizard without saving the edit.
        click("btnCancel");
    }

    void deletingAReportNamesItsGroup()
    {
        // The delete dialog is used on its own, on the stack, and is destroyed when this function
        // returns, before cleanup.
        Singleton& registry = SampleFolder::openSeason();
        TformReportDelete remove(registry);
        remove.show();
        QCOMPARE(remove.windowTitle(), QString("Delete Report"));
        auto* list = controlOf<QTreeWidget>(&remove, "listReport");
        // The list opens with a row already current.
        QVERIFY(list->currentItem());
        // Overview reports are not offered for deletion.
        QVERIFY(!itemNamed(list, "Overview: Player"));
        list->setCurrentItem(itemNamed(list, "Place Kickers"));
        clickButton(&remove, "btnOK");
        // groupOut gives the group of the deleted report.
        QCOMPARE(remove.groupOut(), int(kPlayerReport));
        QCOMPARE(registry.reportQuery().findFirstByText(Report::kNameField, "Place Kickers"), nullptr);
    }
};

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TformReportIOTest)
#include "TformReportIOTest.moc"
