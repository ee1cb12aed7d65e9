/*
 * Prints, previews and exports a QTextDocument page. PrintPreviewPanel keeps its own clone of the
 * page, which a QPrintPreviewWidget paints through the panel's printer. The panel tracks the shown
 * page in m_currentPage and m_pageCount, and each change ends in updateControls and pageChanged.
 * m_steering marks preview moves the panel made itself, so the previewChanged handler ignores
 * them. savePage gets the page text, finds its image attributes and writes each image once. It
 * then rewrites the references that must point elsewhere, working from the back, and writes the
 * text through QSaveFile.
 */
#include "browser/PagePrinting.h"

#include "AppMessage.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QSet>
#include <QStyle>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

// ---------------------------------------------------------------------------
// Printers

bool printerAvailable()
{
    // Only the list of printer names is consulted; an empty list means no printer.
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool printPage(QWidget* parent, const QTextDocument& page, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("printDialog"));
    // On cancel nothing is printed, but the printer still holds whatever the dialog set on it.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    page.print(&printer);
    return true;
}

// ---------------------------------------------------------------------------
// Print preview

namespace {

constexpr int kToolbarHeight = 41;

QToolButton* makeButton(QWidget* bar, const char* name, const QString& text, const QIcon& icon,
                        const QString& hint)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    // A theme without the named icon gives a null icon; the button then shows its text instead of
    // an empty face.
    if (icon.isNull()) {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    } else {
        button->setIcon(icon);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    button->setAutoRaise(true);
    return button;
}

} // namespace

const QStringList& PrintPreviewPanel::zoomChoices()
{
    // The order must match the Zoom enum and kFactors in applyZoom: index 0 is 200%, index 5 is
    // 25%, then the two fit modes.
    static const QStringList choices{
        QStringLiteral("200%"),          QStringLiteral("150%"),
        QStringLiteral("100%"),          QStringLiteral("75%"),
        QStringLiteral("50%"),           QStringLiteral("25%"),
        QStringLiteral("Fit in screen"), QStringLiteral("Fit in screen width"),
    };
    return choices;
}

PrintPreviewPanel::PrintPreviewPanel(QWidget* parent)
    : QWidget(parent), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("printPreview"));

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("panelPrintPreview"));
    bar->setFixedHeight(kToolbarHeight);
    buildToolbar(bar);

    // Built on m_printer, which is created in the initializer list before this point.
    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    m_preview->setObjectName(QStringLiteral("webPreview"));
    m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    // Before preparePages there is no copy, so the preview paints nothing.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        if (m_pages)
            m_pages->print(printer);
    });
    // Scrolling the preview itself moves to another page too; the toolbar
    // follows what is in view.
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, [this] {
        const int inView = m_preview->currentPage();
        // Reports during our own moves, while hidden, for the page already recorded, or outside
        // 1..m_pageCount are ignored. For example, a currentPage of 0 during layout never reaches
        // the labels.
        if (m_steering || !m_preview->isVisible() || inView == m_currentPage || inView < 1 ||
            inView > m_pageCount)
            return;
        m_currentPage = inView;
        updateControls();
        emit pageChanged(m_currentPage, m_pageCount);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_preview, 1);

    // addItems left index 0 (200%) selected; this change emits currentIndexChanged, which is
    // connected to applyZoom.
    m_comboZoom->setCurrentIndex(kZoom100);
    applyZoom(kZoom100);
    updateControls();
}

PrintPreviewPanel::~PrintPreviewPanel()
{
    // The preview paints through the printer and the page copy; it goes first.
    delete m_preview;
    m_preview = nullptr;
}

void PrintPreviewPanel::buildToolbar(QWidget* bar)
{
    QStyle* st = style();
    m_btnNext = makeButton(bar, "btnPreviewNextPage", tr("Next"), st->standardIcon(QStyle::SP_ArrowForward),
                           tr("Preview next page"));
    m_btnPrev = makeButton(bar, "btnPreviewPrevPage", tr("Previous"), st->standardIcon(QStyle::SP_ArrowBack),
                           tr("Preview previous page"));
    m_btnPrint = makeButton(bar, "btnPreviewPrint", tr("Print"),
                            QIcon::fromTheme(QStringLiteral("document-print")), tr("Print this page"));
    m_btnExit = makeButton(bar, "btnExitPreview", tr("Close"), st->standardIcon(QStyle::SP_DialogCloseButton),
                           tr("End print preview"));

    m_labelCur = new QLabel(bar);
    m_labelCur->setObjectName(QStringLiteral("labelCurPreviewPages"));
    m_labelNum = new QLabel(bar);
    m_labelNum->setObjectName(QStringLiteral("labelNumPreviewPages"));
    // Each label is wide enough for four digits, so the toolbar does not shift as the numbers
    // change.
    for (QLabel* label : {m_labelCur, m_labelNum})
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("0000")));

    m_comboZoom = new QComboBox(bar);
    m_comboZoom->setObjectName(QStringLiteral("comboPreviewZoom"));
    m_comboZoom->addItems(zoomChoices());
    m_comboZoom->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 2, 6, 2);
    row->addWidget(m_btnNext);
    row->addWidget(m_btnPrev);
    row->addSpacing(12);
    row->addWidget(new QLabel(tr("Cur Page:"), bar));
    row->addWidget(m_labelCur);
    row->addWidget(new QLabel(tr("# Pages:"), bar));
    row->addWidget(m_labelNum);
    row->addSpacing(12);
    row->addWidget(m_btnPrint);
    row->addWidget(m_btnExit);
    row->addSpacing(12);
    row->addWidget(new QLabel(tr("Zoom:"), bar));
    row->addWidget(m_comboZoom);
    row->addStretch(1);

    connect(m_btnNext, &QToolButton::clicked, this, &PrintPreviewPanel::nextPage);
    connect(m_btnPrev, &QToolButton::clicked, this, &PrintPreviewPanel::previousPage);
    connect(m_btnPrint, &QToolButton::clicked, this, &PrintPreviewPanel::printRequested);
    connect(m_btnExit, &QToolButton::clicked, this, &PrintPreviewPanel::exitRequested);
    // Any index change, from the user or from setZoom, reaches the preview through applyZoom.
    connect(m_comboZoom, &QComboBox::currentIndexChanged, this, &PrintPreviewPanel::applyZoom);
}

void PrintPreviewPanel::preparePages(const QTextDocument& page)
{
    // Keep a copy: the browser may load another page (or die) while the
    // preview still repaints from it. The copy keeps the page's location so
    // its images are found again.
    m_pages.reset(page.clone());
    m_pages->setMetaInformation(QTextDocument::DocumentUrl, page.metaInformation(QTextDocument::DocumentUrl));
    m_pages->setBaseUrl(page.baseUrl());

    {
        // The rollback resets m_steering at the end of the block, so previewChanged emitted by the
        // relayout and zoom is ignored.
        const QScopedValueRollback steering(m_steering, true);
        m_preview->updatePreview();
        // An empty layout still counts as one page, so the labels read 1 of 1 and the bounds in
        // showPage stay valid.
        m_pageCount = std::max(1, m_preview->pageCount());
        m_currentPage = 1;
        // Reapplied because the fit modes depend on the new layout; it also moves the preview to
        // page 1.
        applyZoom(m_comboZoom->currentIndex());
    }
    updateControls();
    emit pageChanged(m_currentPage, m_pageCount);
}

bool PrintPreviewPanel::canGoNext() const
{
    // With one page, this and canGoPrevious are both false.
    return m_currentPage < m_pageCount;
}

bool PrintPreviewPanel::canGoPrevious() const
{
    return m_currentPage > 1;
}

void PrintPreviewPanel::nextPage()
{
    // At the last page this asks for page m_pageCount + 1, which showPage refuses.
    showPage(m_currentPage + 1);
}

void PrintPreviewPanel::previousPage()
{
    showPage(m_currentPage - 1);
}

bool PrintPreviewPanel::showPage(int n)
{
    // A refused number changes nothing and emits no signal.
    if (n < 1 || n > m_pageCount)
        return false;
    // Set before the preview moves, so the previewChanged report from it would match anyway.
    m_currentPage = n;
    {
        const QScopedValueRollback steering(m_steering, true);
        m_preview->setCurrentPage(n);
    }
    updateControls();
    emit pageChanged(m_currentPage, m_pageCount);
    return true;
}

void PrintPreviewPanel::setZoom(int zoomIndex)
{
    // An out-of-range index is ignored; selecting the index already current emits nothing and
    // leaves the zoom as it is.
    if (zoomIndex >= 0 && zoomIndex < m_comboZoom->count())
        m_comboZoom->setCurrentIndex(zoomIndex);
}

int PrintPreviewPanel::zoom() const
{
    return m_comboZoom->currentIndex();
}

void PrintPreviewPanel::applyZoom(int zoomIndex)
{
    // Indexed by kZoom200..kZoom25; for example kZoom75 is 3 and gives 0.75.
    static constexpr qreal kFactors[] = {2.0, 1.5, 1.0, 0.75, 0.5, 0.25};
    const QScopedValueRollback steering(m_steering, true);
    switch (zoomIndex) {
    case kFitPage: m_preview->fitInView(); break;
    case kFitWidth: m_preview->fitToWidth(); break;
    default:
        // Any other index, such as -1 from an empty combo box, leaves the zoom unchanged.
        if (zoomIndex >= kZoom200 && zoomIndex <= kZoom25) {
            m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
            m_preview->setZoomFactor(kFactors[zoomIndex]);
        }
        break;
    }
    // Changing the zoom keeps the page being looked at in view.
    if (m_currentPage > 0)
        m_preview->setCurrentPage(m_currentPage);
}

void PrintPreviewPanel::updateControls()
{
    m_btnNext->setEnabled(canGoNext());
    m_btnPrev->setEnabled(canGoPrevious());
    // Before preparePages both labels read 0.
    m_labelCur->setText(QString::number(m_currentPage));
    m_labelNum->setText(QString::number(m_pageCount));
}

// ---------------------------------------------------------------------------
// Export

ExportTarget splitExportName(const QString& fullName)
{
    // Without a slash lastIndexOf gives -1, so the folder is empty and the file name is the whole
    // string. For example, "a/b/c.htm" splits into "a/b/" and "c.htm".
    const qsizetype slash = fullName.lastIndexOf(QLatin1Char('/'));
    return {fullName.left(slash + 1), fullName.mid(slash + 1)};
}

namespace {

// One image reference in the page text: where its value sits and what it says.
struct ImageRef {
    qsizetype start = 0;
    qsizetype length = 0;
    bool quoted = false;
    QString source;
};

// IMG sources and background attributes (the body's background image) of
// every tag of the page.
std::vector<ImageRef> findImageRefs(const QString& html)
{
    // Group 1 is the tag name; closing tags begin with '/' and do not match.
    static const QRegularExpression tagPattern(QStringLiteral("<\\s*([A-Za-z][A-Za-z0-9]*)\\b[^>]*>"));
    // The three alternatives are double-quoted, single-quoted and unquoted values; only the group
    // of the matching alternative captures.
    static const QRegularExpression srcPattern(
        QStringLiteral("\\bsrc\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression backgroundPattern(
        QStringLiteral("\\bbackground\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))"),
        QRegularExpression::CaseInsensitiveOption);

    std::vector<ImageRef> refs;
    auto collect = [&](const QRegularExpressionMatch& tag, const QRegularExpression& attribute) {
        // Matching runs on the tag's own text, so attribute offsets are relative to the tag and
        // are shifted back below.
        auto it = attribute.globalMatch(html.mid(tag.capturedStart(), tag.capturedLength()));
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            for (int group = 1; group <= 3; ++group) {
                if (m.capturedStart(group) < 0)
                    continue;
                ImageRef ref;
                ref.start = tag.capturedStart() + m.capturedStart(group);
                ref.length = m.capturedLength(group);
                // Only an unquoted value (group 3) needs quotes added when it is rewritten.
                ref.quoted = group != 3;
                // start and length cover the untrimmed value, so a rewrite replaces any
                // surrounding spaces too; the trimmed text is only used to look the image up.
                ref.source = m.captured(group).trimmed();
                if (!ref.source.isEmpty())
                    refs.push_back(ref);
                // Only the first capturing group belongs to this match.
                break;
            }
        }
    };
    auto tags = tagPattern.globalMatch(html);
    while (tags.hasNext()) {
        const QRegularExpressionMatch tag = tags.next();
        // src counts only on IMG tags; background is looked for on every tag.
        if (tag.captured(1).compare(QLatin1String("img"), Qt::CaseInsensitive) == 0)
            collect(tag, srcPattern);
        collect(tag, backgroundPattern);
    }
    // Within a tag, src references are collected before background ones, so sorting restores text
    // order for the back-to-front rewrite.
    std::sort(refs.begin(), refs.end(),
              [](const ImageRef& a, const ImageRef& b) { return a.start < b.start; });
    return refs;
}

// A relative path that stays inside the page's folder keeps its place next
// to the saved page; anything else is written under its bare name.
QString placeFor(const QString& source, bool* keepsName)
{
    const QUrl url(source);
    *keepsName = false;
    if (url.isRelative() && url.scheme().isEmpty() && !url.path().startsWith(QLatin1Char('/'))) {
        const QString clean = QDir::cleanPath(url.path());
        if (!clean.isEmpty() && clean != QLatin1String("..") && clean != QLatin1String(".") &&
            !clean.startsWith(QLatin1String("../"))) {
            *keepsName = true;
            return clean;
        }
    }
    return QFileInfo(url.path()).fileName();
}

// The image as the page shows it. An image from a file is copied byte for
// byte; one that a loader handed to the document (a fetched page) is taken
// from the document. The document's own copy of a file image may already be
// decoded, which would lose the original format, so files come first.
QByteArray imageBytes(const QTextDocument& page, const QString& source, const QString& place)
{
    QUrl url(source);
    if (url.isRelative()) {
        // Relative names are resolved against the base URL, or failing that the document's URL;
        // with neither they stay relative.
        QUrl base = page.baseUrl();
        if (base.isEmpty())
            base = QUrl(page.metaInformation(QTextDocument::DocumentUrl));
        if (!base.isEmpty())
            url = base.resolved(url);
    }
    // A local file that cannot be opened falls through to the document's resources.
    if (url.isLocalFile()) {
        QFile file(url.toLocalFile());
        if (file.open(QIODevice::ReadOnly))
            return file.readAll();
    }

    // Looked up first by the text as written, then by the resolved URL if that differs.
    QVariant held = page.resource(QTextDocument::ImageResource, QUrl(source));
    if (!held.isValid() && url != QUrl(source))
        held = page.resource(QTextDocument::ImageResource, url);
    switch (held.typeId()) {
    case QMetaType::QByteArray: return held.toByteArray();
    case QMetaType::QImage:
    case QMetaType::QPixmap: {
        const QImage image =
            held.typeId() == QMetaType::QImage ? held.value<QImage>() : held.value<QPixmap>().toImage();
        if (image.isNull())
            return {};
        // Re-encoded in the format named by the place's suffix when a writer supports it, else
        // PNG; for example "logo.JPG" gives "jpg".
        QByteArray format = QFileInfo(place).suffix().toLower().toLatin1();
        if (!QImageWriter::supportedImageFormats().contains(format))
            format = "png";
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format.constData());
        return bytes;
    }
    // Any other resource type gives no bytes, and the caller skips the image.
    default: return {};
    }
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

ExportOutcome savePage(const QTextDocument& page, const ExportTarget& target, bool withImages,
                       const QString& pageHtml)
{
    ExportOutcome outcome;
    outcome.path = target.fullName();
    // An empty folder stands for the current directory, both here and for the images below.
    const QFileInfo folderInfo(target.folder.isEmpty() ? QStringLiteral(".") : target.folder);
    if (!folderInfo.isDir()) {
        outcome.result = ExportOutcome::kFailed;
        outcome.message = QStringLiteral("The folder %1 does not exist.").arg(target.folder);
        return outcome;
    }

    // The page's own text is kept byte for byte when it comes from a file:
    // Latin-1 maps every byte to one character and back.
    QString html = pageHtml;
    bool asBytes = false;
    // Text passed in by the caller is used as is; asBytes stays false, and the file is written as
    // UTF-8.
    if (html.isEmpty()) {
        const QUrl location(page.metaInformation(QTextDocument::DocumentUrl));
        QFile source(location.isLocalFile() ? location.toLocalFile() : QString());
        if (location.isLocalFile() && source.open(QIODevice::ReadOnly)) {
            html = QString::fromLatin1(source.readAll());
            asBytes = true;
        } else {
            // Neither a file nor a given text: the document's own HTML is used.
            html = page.toHtml();
        }
    }

    if (withImages) {
        const QDir folder(target.folder.isEmpty() ? QStringLiteral(".") : target.folder);
        struct Placed {
            QString place;  // file name under the folder
            bool keepsName; // the page text already points there
        };
        QHash<QString, Placed> placed; // image source -> where it was written
        QSet<QString> written;
        std::vector<ImageRef> refs = findImageRefs(html);
        // Earliest first, so images are written in page order; the text is
        // changed afterwards from the back so earlier positions stay valid.
        std::vector<std::pair<ImageRef, QString>> rewrites;
        for (const ImageRef& ref : refs) {
            // A file name written as UTF-8 reads as Latin-1 here.
            const QString source = asBytes ? QString::fromUtf8(ref.source.toLatin1()) : ref.source;
            // A source seen before reuses its place, so each image is fetched and written once
            // however often the page names it.
            auto known = placed.constFind(source);
            if (known == placed.constEnd()) {
                bool keepsName = false;
                QString place = placeFor(source, &keepsName);
                // An empty place means the source has no file name, such as a URL ending in '/'.
                if (place.isEmpty())
                    continue;
                const QByteArray bytes = imageBytes(page, source, place);
                if (bytes.isEmpty())
                    continue; // the page does not show it either
                if (!keepsName) {
                    // Two different images with the same bare name must not
                    // overwrite each other.
                    const QFileInfo name(place);
                    const QString suffix =
                        name.suffix().isEmpty() ? QString() : QLatin1Char('.') + name.suffix();
                    // For example, if "a.png" is already written, the next different "a.png"
                    // becomes "a_2.png", then "a_3.png".
                    for (int n = 2; written.contains(place); ++n)
                        place = QStringLiteral("%1_%2%3").arg(name.completeBaseName()).arg(n).arg(suffix);
                }
                // A kept place already written for another spelling of the same path, such as
                // "./pics/a.png" and "pics/a.png", is not written again.
                if (!written.contains(place)) {
                    const QString path = folder.filePath(place);
                    // mkpath creates the subfolders a kept relative path needs; any failure ends
                    // the export with kFailed.
                    if (!QDir().mkpath(QFileInfo(path).path()) || !writeFile(path, bytes)) {
                        outcome.result = ExportOutcome::kFailed;
                        outcome.message = QStringLiteral("Could not write the image %1.").arg(path);
                        return outcome;
                    }
                    written.insert(place);
                    outcome.copiedImages.append(path);
                }
                known = placed.insert(source, Placed{place, keepsName});
            }
            // A kept relative path already names the written file, so its text is left alone.
            if (!known->keepsName)
                rewrites.emplace_back(ref, known->place);
        }
        for (auto it = rewrites.rbegin(); it != rewrites.rend(); ++it) {
            const ImageRef& ref = it->first;
            // The name is given back in the same byte form as the text around it, so the final
            // toLatin1 writes its UTF-8 bytes.
            const QString value = asBytes ? QString::fromLatin1(it->second.toUtf8()) : it->second;
            html.replace(ref.start, ref.length,
                         ref.quoted ? value : QLatin1Char('"') + value + QLatin1Char('"'));
        }
    }

    // Latin-1 text goes back to its original bytes; any other text is written as UTF-8.
    const QByteArray text = asBytes ? html.toLatin1() : html.toUtf8();
    if (!writeFile(outcome.path, text)) {
        outcome.result = ExportOutcome::kFailed;
        outcome.message = QStringLiteral("Could not write the page to %1.").arg(outcome.path);
        // On failure the outcome lists no copied images, though image files written above stay in
        // the folder.
        outcome.copiedImages.clear();
        return outcome;
    }
    outcome.result = ExportOutcome::kSaved;
    return outcome;
}

ExportDialog::ExportDialog(QWidget* parent, const QString& startFolder)
    : QFileDialog(parent, tr("Export Current Page"),
                  startFolder.isEmpty() ? QDir::currentPath() : startFolder,
                  QStringLiteral("HTML (*.htm *.HTM)"))
{
    setObjectName(QStringLiteral("saveReportExport"));
    // Our own dialog on every platform: it carries the folder check below and
    // tests can drive it by its controls.
    setOption(QFileDialog::DontUseNativeDialog);
    // Together with AnyFile, this lets the user type a name that does not exist yet.
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // The suffix is added only when the typed name has none.
    setDefaultSuffix(QStringLiteral("HTM"));
}

void ExportDialog::accept()
{
    const QStringList files = selectedFiles();
    if (!files.isEmpty()) {
        const QFileInfo chosen(files.first());
        // A missing folder shows a warning and returns without accepting, so the dialog stays open
        // for another name.
        if (!chosen.isDir() && !chosen.absoluteDir().exists()) {
            showMessage(this, QMessageBox::Warning,
                        QStringLiteral("%1\nThe folder does not exist. Check the name and try again.")
                            .arg(chosen.absoluteFilePath()));
            return;
        }
    }
    QFileDialog::accept();
}

ExportOutcome exportShownPage(QWidget* parent, const QTextDocument& page, bool withImages,
                              const QString& pageHtml, const QString& startFolder,
                              const QString& suggestedName)
{
    ExportDialog dialog(parent, startFolder);
    if (!suggestedName.isEmpty())
        dialog.selectFile(suggestedName);
    // A cancelled dialog returns a default outcome, whose result is kCancelled and whose path is
    // empty.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const ExportTarget target = splitExportName(dialog.selectedFiles().first());

    // The wait cursor covers only the writing, not the dialog.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ExportOutcome outcome = savePage(page, target, withImages, pageHtml);
    QApplication::restoreOverrideCursor();
    return outcome;
}
