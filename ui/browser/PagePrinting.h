#pragma once

// Printing, print preview and export of the page the main window's browser
// shows. Everything here works on the browser's QTextDocument, so it does not
// care whether the page is a generated report, a help page or a fetched web
// page. The main window owns the mode switch (which of its widgets are shown,
// which menus are enabled); this file owns the printer, the preview with its
// toolbar, and the writing of an exported page.

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QTextDocument;
class QToolButton;

// ---------------------------------------------------------------------------
// Printers

// True when the system has at least one printer installed. When it has none,
// the window disables "&Print Current Page", "Print Pre&view", btnPrintReport
// and btnPreviewReport for the whole run.
bool printerAvailable();

// Shows the system print dialog (objectName "printDialog") for `printer` and,
// when it is confirmed, prints `page` on the chosen printer. Returns true when
// the page was printed, false when the dialog was cancelled (nothing happens).
// The printer keeps the choices made in the dialog for the next print.
bool printPage(QWidget* parent, const QTextDocument& page, QPrinter& printer);

// ---------------------------------------------------------------------------
// Print preview

// The print preview page: the preview toolbar "panelPrintPreview" (41 high)
// over the preview "webPreview", which fills the rest. The window shows this
// widget in place of its browse widgets while in print preview.
//
// Toolbar controls: btnPreviewNextPage (leftmost), btnPreviewPrevPage,
// "Cur Page:" labelCurPreviewPages, "# Pages:" labelNumPreviewPages,
// btnPreviewPrint, btnExitPreview, "Zoom:" comboPreviewZoom.
class PrintPreviewPanel : public QWidget {
    Q_OBJECT

public:
    explicit PrintPreviewPanel(QWidget* parent = nullptr);
    ~PrintPreviewPanel() override;

    // The zoom choices, by their index in comboPreviewZoom.
    enum Zoom : int {
        kZoom200 = 0,
        kZoom150,
        kZoom100,
        kZoom75,
        kZoom50,
        kZoom25,
        kFitPage,
        kFitWidth,
    };
    static const QStringList& zoomChoices(); // "200%" … "Fit in screen width"

    // Lays `page` out in printed pages (a copy is kept, so the window's
    // document may change afterwards) and shows page 1: labels 1 and the
    // page count, btnPreviewPrevPage disabled, btnPreviewNextPage enabled
    // unless there is only one page. Call it each time print preview is
    // entered. The zoom chosen in comboPreviewZoom stays.
    void preparePages(const QTextDocument& page);

    int pageCount() const { return m_pageCount; }
    int currentPage() const { return m_currentPage; } // 1-based; 0 before preparePages

    // The states of the two page buttons; "&Next Page" and "&Previous Page"
    // follow them while in print preview.
    bool canGoNext() const;
    bool canGoPrevious() const;

    // Steps to the next or previous page; nothing when already at the end.
    // These are what btnPreviewNextPage/btnPreviewPrevPage and the window's
    // "&Next Page"/"&Previous Page" call in print preview.
    void nextPage();
    void previousPage();
    // Shows page n; a number below 1 or above pageCount() is ignored.
    // Returns whether the page was shown.
    bool showPage(int n);

    // Sets comboPreviewZoom (and so the preview's zoom) to one of the choices.
    void setZoom(int zoomIndex);
    int zoom() const;

    // The printer the preview lays pages out for. Pass it to printPage so that
    // the preview and the print agree on page size and margins.
    QPrinter& printer() { return *m_printer; }
    QPrintPreviewWidget* preview() const { return m_preview; }

signals:
    // btnPreviewPrint: print as the File menu does.
    void printRequested();
    // btnExitPreview: leave print preview as "End Print Pre&view" does.
    void exitRequested();
    // After every change of the page shown (preparePages and each step), so
    // the window can bring "&Next Page"/"&Previous Page" into line.
    void pageChanged(int page, int count);

private:
    void buildToolbar(QWidget* bar);
    void applyZoom(int zoomIndex);
    void updateControls();

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QTextDocument> m_pages; // the copy being previewed
    QPrintPreviewWidget* m_preview = nullptr;
    QToolButton* m_btnNext = nullptr;
    QToolButton* m_btnPrev = nullptr;
    QToolButton* m_btnPrint = nullptr;
    QToolButton* m_btnExit = nullptr;
    QLabel* m_labelCur = nullptr;
    QLabel* m_labelNum = nullptr;
    QComboBox* m_comboZoom = nullptr;
    int m_pageCount = 0;
    int m_currentPage = 0;
    bool m_steering = false; // the preview moves because we told it to
};

// ---------------------------------------------------------------------------
// Export

// Where an exported page goes: the chosen full name split into its folder
// (with its trailing '/', empty for a bare name) and its file name.
struct ExportTarget {
    QString folder;
    QString fileName;
    QString fullName() const { return folder + fileName; }
};
ExportTarget splitExportName(const QString& fullName);

// The outcome of writing an exported page.
struct ExportOutcome {
    enum Result { kSaved, kCancelled, kFailed };
    Result result = kCancelled;
    QString path;             // the page file written
    QStringList copiedImages; // the image files written next to it
    QString message;          // what went wrong, for kFailed
};

// Writes the shown page's HTML text into target.folder under target.fileName.
// `pageHtml` is the page's text as loaded; when empty, the text is read from
// the page's file (its DocumentUrl) or, for a page with no file, taken from
// the document. With `withImages` (preference 8013) every image the page
// shows (IMG sources and background images) is also written into the folder,
// from the browser's cached copy, so that the saved page shows it: an image
// named by a relative path inside the page's folder keeps that relative path
// (subfolders are made); any other (absolute, remote, or above the page's
// folder) is written under its bare name and the saved text points to it.
// Never changes the current directory.
ExportOutcome savePage(const QTextDocument& page, const ExportTarget& target, bool withImages,
                       const QString& pageHtml = QString());

// The save-file dialog "saveReportExport": filter "HTML (*.htm *.HTM)",
// default suffix "HTM", asks before overwriting, refuses a name whose folder
// does not exist, starts in `startFolder` (the current directory when empty)
// and leaves the current directory as it was.
class ExportDialog : public QFileDialog {
    Q_OBJECT

public:
    explicit ExportDialog(QWidget* parent = nullptr, const QString& startFolder = QString());

public slots:
    void accept() override;
};

// The whole "&Export Current Page" command: shows ExportDialog, with
// `suggestedName` (the page's own file name) as the name to save under when
// one is given; when it is cancelled, returns kCancelled; otherwise splits the chosen name, shows the
// hourglass cursor, calls savePage and restores the cursor. The window shows
// `message` (caption "Gridmark") when the result is kFailed.
ExportOutcome exportShownPage(QWidget* parent, const QTextDocument& page, bool withImages,
                              const QString& pageHtml = QString(), const QString& startFolder = QString(),
                              const QString& suggestedName = QString());
