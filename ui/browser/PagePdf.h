#pragma once

// A page as a PDF file: laid out in printed pages exactly as printing lays
// it out (the same document printed through the same kind of printer), on
// the paper of the system's locale, A4, or Letter where the locale measures
// in inches. For a commissioner without a printer, the PDF is the printable
// page. The window writes the page its browser shows; the command line
// reads a page file as the browser would and writes that.

#include <QPageSize>
#include <QString>

class QTextDocument;

// A4, or Letter for a locale of the US measurement system.
QPageSize::PageSizeId localPaperSize();

struct PdfOutcome {
    bool written = false;
    // Why not, naming the file, when it was not written.
    QString message;
};

// Writes `page` to `path`, whole or not at all: a PDF that cannot be finished
// leaves no file, and one that was there before stays as it was.
PdfOutcome writePdf(const QTextDocument& page, const QString& path);

// Reads the page file at `pagePath` as the browser shows it (its character
// set, its images beside it) and writes it to `pdfPath`. Works without a
// window: a program with no Qt application makes one on the offscreen
// platform for the time it needs it.
PdfOutcome writePagePdf(const QString& pagePath, const QString& pdfPath);
