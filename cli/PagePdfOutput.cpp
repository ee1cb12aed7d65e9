/*
 * Writes a report page as a PDF beside it when built with GRIDMARK_PDF, and otherwise refuses with
 * a message.
 */
#include "PagePdfOutput.h"

#include "CliSupport.h"

#ifdef GRIDMARK_PDF
#include "browser/PagePdf.h"
#include "reports/PageCsv.h"

#include <QFile>
#endif

int printPagePdf(const std::string& pagePath)
{
#ifdef GRIDMARK_PDF
    const std::string pdfPath = pageStem(pagePath) + ".pdf";
    // Both paths go through Qt's file-name decoding, so names the system spells in local bytes
    // reach the writer intact.
    const PdfOutcome outcome = writePagePdf(QFile::decodeName(QByteArray::fromStdString(pagePath)),
                                            QFile::decodeName(QByteArray::fromStdString(pdfPath)));
    if (!outcome.written)
        return refuse(outcome.message.toStdString());
    printResult("%s\n", pdfPath.c_str());
    return 0;
#else
    (void)pagePath;
    return refuse("This gridmark-cli was built without the desktop program's parts, which write PDF files; "
                  "build it with the desktop program to use --pdf.");
#endif
}
