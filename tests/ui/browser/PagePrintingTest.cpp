// Printing, print preview and export of the shown page, driven through the
// real controls offscreen.

#include "browser/PagePdf.h"
#include "browser/PagePrinting.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

// A page that prints on exactly `pages` sheets whatever the paper size.
QString pagedHtml(int pages)
{
    // Only paragraphs before the last carry page-break-after, so pages=3 puts breaks after parts 1
    // and 2. That gives three sheets whatever the paper size, which the preview and PDF tests
    // count against.
    QString html = QStringLiteral("<html><body>");
    for (int i = 1; i <= pages; ++i) {
        const QString style = i < pages ? QStringLiteral(" style=\"page-break-after:always\"") : QString();
        html += QStringLiteral("<p%1>Standings, part %2</p>").arg(style).arg(i);
    }
    return html + QStringLiteral("</body></html>");
}

// Gives an empty array when the file cannot be opened, so a missing file simply compares unequal
// to any expected non-empty content.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Parent folders are made first, so callers may name files in folders that do not exist yet. On a
// failed open, QVERIFY returns from this helper, not from the calling test.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A 4x4 solid image encoded as PNG in memory; tests compare an exported copy with a fresh call for
// the same colour.
QByteArray pngBytes(QColor colour)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Runs `act` on the next modal widget of type T once it is up. Modal dialogs
// block the test otherwise.
template <typename T> void whenModal(std::function<void(T*)> act)
{
    // A zero-delay timer fires once control reaches an event loop, such as the one a modal dialog
    // runs. If no modal widget of type T is active yet, the lambda arms a new timer and keeps
    // polling until one is.
    QTimer::singleShot(0, [act] {
        auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!modal) {
            whenModal<T>(act);
            return;
        }
        // act runs while the dialog is still modal, so it can read the dialog, fill it in, and
        // accept or reject it to end its loop.
        act(modal);
    });
}

} // namespace

class PagePrintingTest : public QObject {
    Q_OBJECT

private slots:
    void noPrinterInstalled();
    void printConfirmedAndCancelled();

    void previewStepsThroughThreePages();
    void previewOfOnePage();
    void previewKeepsItsOwnCopy();
    void previewButtonsRaiseSignals();
    void zoomChoices_data();
    void zoomChoices();
    void zoomBackFromFitToHundred();

    void exportNameSplit_data();
    void exportNameSplit();
    void exportTextOnlyKeepsBytes();
    void exportWithImages();
    void exportHeldImagesAndGivenText();
    void exportIntoMissingFolderFails();
    void exportDialogNamingAndCancel();
    void exportDialogRefusals();

    void pdfHasThePrintedPagesOnTheLocalesPaper();
    void pdfOfAPageFileReadAsTheBrowserReadsIt();
    void pdfThatCannotBeWrittenLeavesNothing();

private:
    // One temporary folder is shared by all slots of this object, so each test writes under its
    // own file or subfolder names to keep apart.
    QTemporaryDir m_tmp;
};

// ---------------------------------------------------------------------------
// Printing

void PagePrintingTest::noPrinterInstalled()
{
    // Only meaningful on a machine without printers; printerAvailable must then agree that none
    // exists.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("this machine has a printer installed");
    QVERIFY(!printerAvailable());
}

void PagePrintingTest::printConfirmedAndCancelled()
{
    QTextDocument page;
    page.setHtml(pagedHtml(2));
    // Output goes to a PDF file, so whether anything printed can be seen without a real printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);

    const QString cancelled = m_tmp.filePath(QStringLiteral("cancelled.pdf"));
    printer.setOutputFileName(cancelled);
    QString dialogName;
    // The callback records the dialog's object name and rejects the dialog, which lets printPage
    // return.
    whenModal<QPrintDialog>([&](QPrintDialog* dialog) {
        dialogName = dialog->objectName();
        dialog->reject();
    });
    // A rejected dialog must make printPage return false and leave no output file behind.
    QVERIFY(!printPage(nullptr, page, printer));
    QCOMPARE(dialogName, QStringLiteral("printDialog"));
    QVERIFY(!QFile::exists(cancelled));

    const QString printed = m_tmp.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(printed);
    // Accepting keeps the printer's PDF settings, so the page lands in printed.pdf, recognised by
    // its "%PDF" header.
    whenModal<QPrintDialog>([](QPrintDialog* dialog) { dialog->accept(); });
    QVERIFY(printPage(nullptr, page, printer));
    QVERIFY(readAll(printed).startsWith("%PDF"));
}

// ---------------------------------------------------------------------------
// Print preview

namespace {

// Finds the panel's controls by object name. A name not found leaves a null pointer, which
// complete() reports before any member is used.
struct PreviewControls {
    explicit PreviewControls(PrintPreviewPanel& panel)
        : next(panel.findChild<QToolButton*>(QStringLiteral("btnPreviewNextPage"))),
          prev(panel.findChild<QToolButton*>(QStringLiteral("btnPreviewPrevPage"))),
          print(panel.findChild<QToolButton*>(QStringLiteral("btnPreviewPrint"))),
          exit(panel.findChild<QToolButton*>(QStringLiteral("btnExitPreview"))),
          cur(panel.findChild<QLabel*>(QStringLiteral("labelCurPreviewPages"))),
          num(panel.findChild<QLabel*>(QStringLiteral("labelNumPreviewPages"))),
          zoom(panel.findChild<QComboBox*>(QStringLiteral("comboPreviewZoom"))),
          preview(panel.findChild<QPrintPreviewWidget*>(QStringLiteral("webPreview")))
    {
    }
    bool complete() const { return next && prev && print && exit && cur && num && zoom && preview; }
    // "shown/count next prev" as the user reads the toolbar, e.g. "2/3 +-".
    QString state() const
    {
        // Reads as e.g. "2/3 ++" from labels "2" and "3" with both buttons enabled; the first sign
        // is the next button, the second the previous one.
        return QStringLiteral("%1/%2 %3%4")
            .arg(cur->text(), num->text(), next->isEnabled() ? QStringLiteral("+") : QStringLiteral("-"),
                 prev->isEnabled() ? QStringLiteral("+") : QStringLiteral("-"));
    }

    // Non-owning pointers into the panel; valid only while the panel lives.
    QToolButton* next;
    QToolButton* prev;
    QToolButton* print;
    QToolButton* exit;
    QLabel* cur;
    QLabel* num;
    QComboBox* zoom;
    QPrintPreviewWidget* preview;
};

} // namespace

void PagePrintingTest::previewStepsThroughThreePages()
{
    PrintPreviewPanel panel;
    panel.resize(800, 600);
    panel.show();
    PreviewControls c(panel);
    QVERIFY(c.complete());
    QWidget* bar = panel.findChild<QWidget*>(QStringLiteral("panelPrintPreview"));
    QVERIFY(bar);
    // The toolbar strip's height is pinned at 41 pixels; it is read after show(), so layout has
    // run.
    QCOMPARE(bar->height(), 41);

    QTextDocument page;
    page.setHtml(pagedHtml(3));
    // The spy records every page change the panel announces, so refused moves can be shown to emit
    // nothing.
    QSignalSpy changed(&panel, &PrintPreviewPanel::pageChanged);
    panel.preparePages(page);
    QCOMPARE(panel.pageCount(), 3);
    // Right after preparation the panel is on page 1 of 3, with next enabled and previous
    // disabled.
    QCOMPARE(c.state(), QStringLiteral("1/3 +-"));

    c.next->click();
    QCOMPARE(c.state(), QStringLiteral("2/3 ++"));
    c.next->click();
    QCOMPARE(c.state(), QStringLiteral("3/3 -+"));
    QCOMPARE(c.preview->currentPage(), 3);
    // At the last page, next is a no-op: state and signal count both stay as they are.
    panel.nextPage(); // the menu's "&Next Page" at the end: nothing
    QCOMPARE(c.state(), QStringLiteral("3/3 -+"));
    c.prev->click();
    QCOMPARE(c.state(), QStringLiteral("2/3 ++"));
    QCOMPARE(c.preview->currentPage(), 2);
    panel.previousPage();
    QCOMPARE(c.state(), QStringLiteral("1/3 +-"));
    panel.previousPage();
    QCOMPARE(c.state(), QStringLiteral("1/3 +-"));

    // Out-of-range page numbers are ignored.
    QVERIFY(!panel.showPage(0));
    // With three pages, 0 and 4 are refused with false and leave the current page unchanged.
    QVERIFY(!panel.showPage(4));
    QVERIFY(panel.showPage(3));
    QCOMPARE(c.state(), QStringLiteral("3/3 -+"));

    // prepare, next, next, prev, prev, showPage(3); the refused steps say nothing.
    QCOMPARE(changed.count(), 6);
    // Six signals in all; the last one, from showPage(3) on three pages, carries 3 and 3.
    QCOMPARE(changed.last(), (QList<QVariant>{3, 3}));

    // Entering again prepares anew and starts at page 1.
    panel.preparePages(page);
    // Preparing again resets to page 1 even though page 3 was showing.
    QCOMPARE(c.state(), QStringLiteral("1/3 +-"));

    // Scrolling the preview to its end brings the toolbar along.
    auto* view = c.preview->findChild<QAbstractScrollArea*>();
    // The preview's scroll area is found as a child; moving its vertical bar to the maximum brings
    // the last page into view.
    QVERIFY(view);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    QCOMPARE(c.state(), QStringLiteral("3/3 -+"));
    // Previous then steps back from the scrolled-to page 3, not from page 1, showing the panel
    // took its current page from the scroll position.
    c.prev->click();
    QCOMPARE(c.state(), QStringLiteral("2/3 ++"));
    QCOMPARE(c.preview->currentPage(), 2);
}

void PagePrintingTest::previewOfOnePage()
{
    // The panel is never shown here; page state is kept without a visible window.
    PrintPreviewPanel panel;
    PreviewControls c(panel);
    QTextDocument page;
    page.setHtml(pagedHtml(3));
    panel.preparePages(page);
    // Leaves the panel on page 2 of 3, so the next preparation has to reset both the current page
    // and the count.
    panel.nextPage();

    page.setHtml(pagedHtml(1));
    panel.preparePages(page);
    QCOMPARE(c.state(), QStringLiteral("1/1 --"));
    QVERIFY(!panel.canGoNext());
    QVERIFY(!panel.canGoPrevious());
    panel.nextPage();
    QCOMPARE(c.state(), QStringLiteral("1/1 --"));

    // An empty page still prints one (blank) sheet.
    QTextDocument empty;
    // A document with no content still counts as one page, with both buttons off.
    panel.preparePages(empty);
    QCOMPARE(c.state(), QStringLiteral("1/1 --"));
}

void PagePrintingTest::previewKeepsItsOwnCopy()
{
    // A report with a picture, shown by the browser from its file.
    const QString folder = m_tmp.filePath(QStringLiteral("pictured"));
    // 60x60 solid red, large enough to be found as a run of red pixels in the grabbed preview.
    QImage red(60, 60, QImage::Format_RGB32);
    red.fill(Qt::red);
    QDir().mkpath(folder + "/art");
    QVERIFY(red.save(folder + "/art/red.png"));
    // The img src is relative to page.htm's folder, so it only resolves through the browser's
    // source URL.
    writeAll(folder + "/page.htm", "<html><body><p>Logo</p><img src=\"art/red.png\">"
                                   "<p style=\"page-break-before:always\">Two</p>"
                                   "<p style=\"page-break-before:always\">Three</p></body></html>");

    PrintPreviewPanel panel;
    panel.resize(900, 700);
    {
        // The browser and its document exist only inside this block, so the preview must already
        // hold its own copy of the text and the image.
        QTextBrowser browser;
        browser.setSource(QUrl::fromLocalFile(folder + "/page.htm"));
        panel.preparePages(*browser.document());
    }             // the browser is gone: the preview must not need its document any more
    panel.show(); // the window prepares first, then shows
    QCOMPARE(panel.currentPage(), 1);
    // Forces the preview to render now, so the page count and the grab below reflect the copied
    // document.
    panel.preview()->updatePreview();
    QCOMPARE(panel.preview()->pageCount(), 3);

    // The picture is on the previewed page 1.
    panel.setZoom(PrintPreviewPanel::kFitPage);
    const QImage shot = panel.preview()->grab().toImage();
    // Counts strongly red pixels (red above 200, green and blue below 60); more than 20 means the
    // picture was drawn, and the count is printed on failure.
    int redPixels = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            redPixels += pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60;
        }
    QVERIFY2(redPixels > 20, qPrintable(QString::number(redPixels)));
    // Page 3 must still be reachable in the copy after the browser is gone.
    QVERIFY(panel.showPage(3));
}

void PagePrintingTest::previewButtonsRaiseSignals()
{
    PrintPreviewPanel panel;
    PreviewControls c(panel);
    QSignalSpy print(&panel, &PrintPreviewPanel::printRequested);
    QSignalSpy exit(&panel, &PrintPreviewPanel::exitRequested);
    // Each button emits only its own signal: print gives one printRequested and no exitRequested.
    c.print->click();
    QCOMPARE(print.count(), 1);
    QCOMPARE(exit.count(), 0);
    c.exit->click();
    QCOMPARE(exit.count(), 1);
    // Tooltips are compared word for word; any change to their text breaks this test.
    QCOMPARE(c.print->toolTip(), QStringLiteral("Print this page"));
    QCOMPARE(c.exit->toolTip(), QStringLiteral("End print preview"));
    QCOMPARE(c.next->toolTip(), QStringLiteral("Preview next page"));
    QCOMPARE(c.prev->toolTip(), QStringLiteral("Preview previous page"));
}

void PagePrintingTest::zoomChoices_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    // factor is only read when mode is CustomZoom; the fit rows carry 0.0, which is never
    // compared.
    QTest::addColumn<qreal>("factor"); // for a custom zoom

    // Modes are stored as int because the data column is int and the enum is compared through int
    // casts below.
    const auto custom = int(QPrintPreviewWidget::CustomZoom);
    // Row order follows the combo's item order: indexes 0 to 5 are fixed percentages, 2 is the
    // starting 100%, and 6 and 7 are the two fit modes.
    QTest::newRow("200") << 0 << "200%" << custom << 2.0;
    QTest::newRow("150") << 1 << "150%" << custom << 1.5;
    QTest::newRow("100") << 2 << "100%" << custom << 1.0;
    QTest::newRow("75") << 3 << "75%" << custom << 0.75;
    QTest::newRow("50") << 4 << "50%" << custom << 0.5;
    QTest::newRow("25") << 5 << "25%" << custom << 0.25;
    QTest::newRow("page") << 6 << "Fit in screen" << int(QPrintPreviewWidget::FitInView) << 0.0;
    QTest::newRow("width") << 7 << "Fit in screen width" << int(QPrintPreviewWidget::FitToWidth) << 0.0;
}

void PagePrintingTest::zoomChoices()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(int, mode);
    QFETCH(qreal, factor);

    PrintPreviewPanel panel;
    panel.resize(800, 600);
    panel.show();
    PreviewControls c(panel);
    // A fresh panel offers eight choices and starts at index 2, which is custom zoom at factor
    // 1.0.
    QCOMPARE(c.zoom->count(), 8);
    QCOMPARE(c.zoom->currentIndex(), 2);
    QCOMPARE(int(c.preview->zoomMode()), int(QPrintPreviewWidget::CustomZoom));
    QCOMPARE(c.preview->zoomFactor(), 1.0);

    QTextDocument page;
    page.setHtml(pagedHtml(2));
    panel.preparePages(page);

    QCOMPARE(c.zoom->itemText(index), text);
    // Selecting the index already current would not be a change, so the combo first moves away: to
    // 0 when testing index 2, otherwise to 2.
    c.zoom->setCurrentIndex(index == 2 ? 0 : 2); // make sure the choice is a change
    c.zoom->setCurrentIndex(index);
    QCOMPARE(panel.zoom(), index);
    QCOMPARE(int(c.preview->zoomMode()), mode);
    if (mode == int(QPrintPreviewWidget::CustomZoom))
        QCOMPARE(c.preview->zoomFactor(), factor);

    // The choice outlives a new preparation of the pages.
    panel.preparePages(page);
    // Re-preparing keeps both the combo's index and the preview's zoom mode.
    QCOMPARE(c.zoom->currentIndex(), index);
    QCOMPARE(int(c.preview->zoomMode()), mode);
}

void PagePrintingTest::zoomBackFromFitToHundred()
{
    PrintPreviewPanel panel;
    panel.resize(800, 600);
    panel.show();
    QTextDocument page;
    page.setHtml(pagedHtml(1));
    panel.preparePages(page);

    panel.setZoom(PrintPreviewPanel::kFitWidth);
    QCOMPARE(panel.preview()->zoomMode(), QPrintPreviewWidget::FitToWidth);
    // Fit-to-width moves the factor away from 1.0, so the next step shows that choosing 100%
    // resets the factor as well as the mode.
    QVERIFY(!qFuzzyCompare(panel.preview()->zoomFactor(), 1.0));
    panel.setZoom(PrintPreviewPanel::kZoom100);
    QCOMPARE(panel.preview()->zoomMode(), QPrintPreviewWidget::CustomZoom);
    QCOMPARE(panel.preview()->zoomFactor(), 1.0);
}

// ---------------------------------------------------------------------------
// Export

void PagePrintingTest::exportNameSplit_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("fileName");

    // The folder keeps its trailing slash and the file name is everything after the last slash, so
    // dots in a folder or several dots in a name do not move the split; a bare name gives an empty
    // folder.
    QTest::newRow("full") << "/home/gm/out/week3.htm"
                          << "/home/gm/out/"
                          << "week3.htm";
    QTest::newRow("root") << "/week3.HTM"
                          << "/"
                          << "week3.HTM";
    QTest::newRow("dotted folder") << "/a/b.c/report"
                                   << "/a/b.c/"
                                   << "report";
    QTest::newRow("many dots") << "/a/w.3.final.htm"
                               << "/a/"
                               << "w.3.final.htm";
    QTest::newRow("bare name") << "week3.htm"
                               << ""
                               << "week3.htm";
}

void PagePrintingTest::exportNameSplit()
{
    QFETCH(QString, chosen);
    QFETCH(QString, folder);
    QFETCH(QString, fileName);
    const ExportTarget target = splitExportName(chosen);
    QCOMPARE(target.folder, folder);
    QCOMPARE(target.fileName, fileName);
    // fullName() must rebuild exactly the chosen text, so folder plus file name round-trips.
    QCOMPARE(target.fullName(), chosen);
}

namespace {

// A generated report as the browser shows it: the page in the league's
// report folder, its images beside it, below it, above it and missing.
struct ShownReport {
    // Lays out root/league/Standings/standings.htm with bg.png beside it, art/logo.png below it,
    // and shared/up.png one level up; missing.png is referenced but never written.
    explicit ShownReport(const QString& root)
        : folder(root + QStringLiteral("/league/Standings")), path(folder + QStringLiteral("/standings.htm"))
    {
        // The markup mixes tag case, quoted and unquoted attributes, a background attribute and a
        // repeated image, the spellings an exporter has to find references in.
        html = QByteArray("<HTML><HEAD><TITLE>Standings</TITLE></HEAD>\n"
                          "<BODY background=\"bg.png\">\n"
                          "<IMG SRC=art/logo.png>\n"
                          "<P>Caf\xe9 League</P>\n" // one Latin-1 byte: must survive
                          "<img src='../shared/up.png' alt=up>\n"
                          "<img src=\"missing.png\">\n"
                          "<IMG SRC=art/logo.png>\n"
                          "</BODY></HTML>\n");
        writeAll(path, html);
        writeAll(folder + QStringLiteral("/bg.png"), pngBytes(Qt::green));
        writeAll(folder + QStringLiteral("/art/logo.png"), pngBytes(Qt::red));
        writeAll(root + QStringLiteral("/league/shared/up.png"), pngBytes(Qt::blue));
        // Loading through a file URL makes relative image paths resolve against the Standings
        // folder.
        browser.setSource(QUrl::fromLocalFile(path));
    }

    // folder is declared before path, which the initializer list builds from it; swapping these
    // two fields would read folder before it is set.
    QString folder;
    QString path;
    QByteArray html;
    QTextBrowser browser;
};

} // namespace

void PagePrintingTest::exportTextOnlyKeepsBytes()
{
    ShownReport shown(m_tmp.path());
    // The trailing slash matters: outcome.path is checked as plain out + "week.htm".
    const QString out = m_tmp.filePath(QStringLiteral("textonly/"));
    QDir().mkpath(out);
    // The working folder is noted so the test can prove exporting leaves it as it was.
    const QString before = QDir::currentPath();

    const ExportOutcome outcome =
        savePage(*shown.browser.document(), {out, QStringLiteral("week.htm")}, false);
    QCOMPARE(outcome.result, ExportOutcome::kSaved);
    QCOMPARE(outcome.path, out + QStringLiteral("week.htm"));
    QVERIFY(outcome.copiedImages.isEmpty());
    // Without images the saved page must equal the source file byte for byte, and the output
    // folder must hold nothing else.
    QCOMPARE(readAll(outcome.path), shown.html);
    QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"week.htm"});
    QCOMPARE(QDir::currentPath(), before);
}

void PagePrintingTest::exportWithImages()
{
    ShownReport shown(m_tmp.path());
    const QString out = m_tmp.filePath(QStringLiteral("withimages/"));
    QDir().mkpath(out);
    const QString before = QDir::currentPath();

    const ExportOutcome outcome =
        savePage(*shown.browser.document(), {out, QStringLiteral("week.htm")}, true);
    QCOMPARE(outcome.result, ExportOutcome::kSaved);
    // Compared in order: background first, logo once though referenced twice, then up.png placed
    // flat in the output folder; missing.png is skipped without failing the export.
    QCOMPARE(outcome.copiedImages, (QStringList{out + "bg.png", out + "art/logo.png", out + "up.png"}));
    QCOMPARE(readAll(out + "bg.png"), pngBytes(Qt::green));
    QCOMPARE(readAll(out + "art/logo.png"), pngBytes(Qt::red));
    QCOMPARE(readAll(out + "up.png"), pngBytes(Qt::blue));
    QVERIFY(!QFile::exists(out + "missing.png"));

    // Only the image that lay above the page's folder is pointed elsewhere;
    // everything else is the page byte for byte.
    QByteArray expected = shown.html;
    // Only the reference that climbed out of the page's folder is rewritten, since up.png was
    // copied flat beside the page.
    expected.replace("'../shared/up.png'", "'up.png'");
    QCOMPARE(readAll(out + "week.htm"), expected);
    QCOMPARE(QDir::currentPath(), before);

    // The saved page shows its images from its new place.
    QTextBrowser reopened;
    reopened.setSource(QUrl::fromLocalFile(out + "week.htm"));
    // Reopening proves both the kept and the rewritten paths resolve; a held resource may come
    // back as raw bytes or as a decoded image, so both forms are handled.
    for (const char* name : {"art/logo.png", "up.png"}) {
        const QVariant held = reopened.document()->resource(QTextDocument::ImageResource, QUrl(name));
        const QImage image = held.typeId() == QMetaType::QByteArray ? QImage::fromData(held.toByteArray())
                                                                    : held.value<QImage>();
        QVERIFY2(!image.isNull(), name);
    }
}

void PagePrintingTest::exportHeldImagesAndGivenText()
{
    // A fetched page: no file behind it; its images are what the loader put
    // into the document. Two different images share a bare name.
    QTextDocument page;
    const QString text = QStringLiteral("<html><body>\n<img src=\"http://nfl.example/a/logo.png\">\n"
                                        "<img src=\"http://nfl.example/b/logo.png\">\n"
                                        "<img src=\"http://nfl.example/a/logo.png\">\n"
                                        "<p>Ümlaut</p></body></html>\n");
    QImage red(3, 3, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage blue(5, 5, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    // One image is held as a QImage and the other as a QPixmap, so both held forms must be
    // exported.
    page.addResource(QTextDocument::ImageResource, QUrl("http://nfl.example/a/logo.png"), red);
    page.addResource(QTextDocument::ImageResource, QUrl("http://nfl.example/b/logo.png"),
                     QPixmap::fromImage(blue));
    page.setHtml(text);

    const QString out = m_tmp.filePath(QStringLiteral("fetched/"));
    QDir().mkpath(out);
    // The extra argument is the page text to write, since a fetched page has no file behind it.
    const ExportOutcome outcome = savePage(page, {out, QStringLiteral("news.htm")}, true, text);
    QCOMPARE(outcome.result, ExportOutcome::kSaved);
    // Both URLs end in logo.png: the first distinct one keeps the name, the second becomes
    // logo_2.png, and the repeated first URL reuses logo.png.
    QCOMPARE(outcome.copiedImages, (QStringList{out + "logo.png", out + "logo_2.png"}));
    QCOMPARE(QImage(out + "logo.png").size(), QSize(3, 3));
    QCOMPARE(QImage(out + "logo_2.png").size(), QSize(5, 5));

    // Each URL in the given text is replaced by its local name; the result is read back as UTF-8
    // to compare.
    QString expected = text;
    expected.replace(QStringLiteral("http://nfl.example/a/logo.png"), QStringLiteral("logo.png"));
    expected.replace(QStringLiteral("http://nfl.example/b/logo.png"), QStringLiteral("logo_2.png"));
    QCOMPARE(QString::fromUtf8(readAll(out + "news.htm")), expected);

    // Without the flag the given text is written as it is.
    QVERIFY(savePage(page, {out, QStringLiteral("plain.htm")}, false, text).result == ExportOutcome::kSaved);
    QCOMPARE(QString::fromUtf8(readAll(out + "plain.htm")), text);
}

void PagePrintingTest::exportIntoMissingFolderFails()
{
    ShownReport shown(m_tmp.path());
    const QString out = m_tmp.filePath(QStringLiteral("nowhere/"));
    // Both modes must fail when the target folder is absent, with a message naming that folder.
    for (bool withImages : {false, true}) {
        const ExportOutcome outcome =
            savePage(*shown.browser.document(), {out, QStringLiteral("week.htm")}, withImages);
        QCOMPARE(outcome.result, ExportOutcome::kFailed);
        QVERIFY(outcome.message.contains(QStringLiteral("nowhere")));
    }
    // Neither attempt may create the page in the missing folder.
    QVERIFY(!QFileInfo::exists(out + "week.htm"));
}

void PagePrintingTest::exportDialogNamingAndCancel()
{
    ShownReport shown(m_tmp.path());
    const QString out = m_tmp.filePath(QStringLiteral("chosen/"));
    QDir().mkpath(out);
    const QString before = QDir::currentPath();

    // Cancelled: nothing written.
    QString dialogName;
    // Rejecting the dialog gives kCancelled and writes nothing into the chosen folder.
    whenModal<ExportDialog>([&](ExportDialog* dialog) {
        dialogName = dialog->objectName();
        dialog->reject();
    });
    ExportOutcome outcome = exportShownPage(nullptr, *shown.browser.document(), true, {}, out);
    QCOMPARE(outcome.result, ExportOutcome::kCancelled);
    QCOMPARE(dialogName, QStringLiteral("saveReportExport"));
    QVERIFY(QDir(out).isEmpty());

    // A name without extension gets the dialog's "HTM".
    whenModal<ExportDialog>([&](ExportDialog* dialog) {
        // A name typed without an extension is saved as week3.HTM, taking the extension the dialog
        // supplies.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("week3"));
        dialog->accept();
    });
    outcome = exportShownPage(nullptr, *shown.browser.document(), false, {}, out);
    QCOMPARE(outcome.result, ExportOutcome::kSaved);
    QCOMPARE(outcome.path, out + QStringLiteral("week3.HTM"));
    QCOMPARE(readAll(out + "week3.HTM"), shown.html);
    QCOMPARE(QDir::currentPath(), before);
    // No override cursor may remain pushed after the export finishes.
    QVERIFY(!QApplication::overrideCursor());
}

void PagePrintingTest::exportDialogRefusals()
{
    ShownReport shown(m_tmp.path());
    const QString out = m_tmp.filePath(QStringLiteral("refusals/"));
    // writeAll also creates the refusals folder, so old.htm exists before the first case.
    writeAll(out + "old.htm", "old");

    // Each refusal keeps the dialog open (the test then cancels it).
    struct Case {
        const char* typed;
        QMessageBox::StandardButton answer;
    };
    for (const Case& c : {Case{"old.htm", QMessageBox::No}, Case{"gone/new.htm", QMessageBox::Ok}}) {
        bool refused = false;
        whenModal<ExportDialog>([&](ExportDialog* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QLatin1String(c.typed));
            // The message box appears from inside accept(), so its watcher is armed before
            // accept() is called; dialog is captured by value because the outer lambda's parameter
            // is out of scope when this runs.
            whenModal<QMessageBox>([&, dialog](QMessageBox* box) {
                refused = true;
                box->button(c.answer)->click();
                // The timer runs after the box closes, checks the export dialog is still showing,
                // then cancels it so exportShownPage returns; parenting it to the dialog drops it
                // if the dialog is destroyed first.
                QTimer::singleShot(0, dialog, [dialog] {
                    QVERIFY(dialog->isVisible());
                    dialog->reject();
                });
            });
            dialog->accept();
        });
        const ExportOutcome outcome = exportShownPage(nullptr, *shown.browser.document(), false, {}, out);
        QVERIFY2(refused, c.typed);
        QCOMPARE(outcome.result, ExportOutcome::kCancelled);
    }
    // Neither refusal touched the disk: old.htm still holds "old" and no gone folder was made.
    QCOMPARE(readAll(out + "old.htm"), QByteArray("old"));
    QVERIFY(!QFileInfo::exists(out + "gone"));

    // Saying yes to the overwrite question replaces the file.
    whenModal<ExportDialog>([&](ExportDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("old.htm"));
        // Yes on the overwrite question lets the save go ahead and replace old.htm with the shown
        // page.
        whenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        dialog->accept();
    });
    QCOMPARE(exportShownPage(nullptr, *shown.browser.document(), false, {}, out).result,
             ExportOutcome::kSaved);
    QCOMPARE(readAll(out + "old.htm"), shown.html);
}

// ---------------------------------------------------------------------------
// PDF

namespace {

// The pages of a PDF as Qt writes it: one page object each.
int pdfPages(const QByteArray& pdf)
{
    // Counts "/Type /Page" matches whose next byte is not "s", so the "/Type /Pages" tree node is
    // left out; 11 is the length of "/Type /Page". A three-page file with one tree node gives 3.
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        if (pdf.mid(at + 11, 1) != "s")
            ++pages;
    return pages;
}

} // namespace

void PagePrintingTest::pdfHasThePrintedPagesOnTheLocalesPaper()
{
    QTextDocument page;
    page.setHtml(pagedHtml(3));
    PrintPreviewPanel panel;
    // The panel prepares the same document, so its page count must match the PDF's.
    panel.preparePages(page);
    const QString pdf = m_tmp.filePath(QStringLiteral("three.pdf"));
    const PdfOutcome outcome = writePdf(page, pdf);
    QVERIFY2(outcome.written, qPrintable(outcome.message));
    const QByteArray bytes = readAll(pdf);
    QVERIFY(bytes.startsWith("%PDF"));
    QCOMPARE(pdfPages(bytes), 3);
    QCOMPARE(pdfPages(bytes), panel.pageCount());
    // The paper: its size in points, as the page objects give it.
    const QSize points = QPageSize(localPaperSize()).sizePoints();
    const qsizetype box = bytes.indexOf("/MediaBox [");
    QVERIFY(box >= 0);
    const QList<QByteArray> corners = bytes.mid(box + 11, bytes.indexOf(']', box) - box - 11).simplified().split(' ');
    QCOMPARE(corners.size(), 4);
    QCOMPARE(qRound(corners[2].toDouble()), points.width());
    QCOMPARE(qRound(corners[3].toDouble()), points.height());
    // A successful write leaves no ".part" file beside the PDF.
    QVERIFY(!QFileInfo::exists(pdf + ".part"));
}

void PagePrintingTest::pdfOfAPageFileReadAsTheBrowserReadsIt()
{
    // A page as the program writes it: the record files' code page, no
    // character set named.
    const QString htm = m_tmp.filePath(QStringLiteral("pages/Standings.HTM"));
    // Raw bytes with no charset named, so writePagePdf has to read the file as the browser would;
    // the break after the first paragraph gives two pages.
    writeAll(htm, QByteArray("<html><body><p style=\"page-break-after:always\">Andr\xe9</p><p>Two</p></body></html>"));
    const QString pdf = m_tmp.filePath(QStringLiteral("pages/Standings.pdf"));
    const PdfOutcome outcome = writePagePdf(htm, pdf);
    QVERIFY2(outcome.written, qPrintable(outcome.message));
    QCOMPARE(pdfPages(readAll(pdf)), 2);

    // A missing source fails with its file name in the message and leaves the earlier PDF at the
    // same path untouched.
    const PdfOutcome missing = writePagePdf(m_tmp.filePath(QStringLiteral("pages/None.HTM")), pdf);
    QVERIFY(!missing.written);
    QVERIFY(missing.message.contains(QStringLiteral("None.HTM")));
    QCOMPARE(pdfPages(readAll(pdf)), 2);
}

void PagePrintingTest::pdfThatCannotBeWrittenLeavesNothing()
{
    QTextDocument page;
    page.setHtml(pagedHtml(1));
    // The nowhere folder is never made, so the write fails; neither the target nor a ".part" file
    // may remain.
    const QString pdf = m_tmp.filePath(QStringLiteral("nowhere/page.pdf"));
    const PdfOutcome outcome = writePdf(page, pdf);
    QVERIFY(!outcome.written);
    QVERIFY(outcome.message.contains(pdf));
    QVERIFY(!QFileInfo::exists(pdf));
    QVERIFY(!QFileInfo::exists(pdf + ".part"));
}

QTEST_MAIN(PagePrintingTest)
#include "PagePrintingTest.moc"
