/*
 * Writes a QTextDocument as a PDF on the locale's paper size. The PDF goes to a side file first
 * and is renamed onto the target only if it exists and is not empty. writePagePdf reads a page
 * file, resolves its relative names against the page's folder and hands the document to writePdf.
 * When the program has no Qt application, it first creates a temporary GUI application on the
 * offscreen platform.
 */
#include "browser/PagePdf.h"

#include "browser/PageText.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>
#include <memory>

QPageSize::PageSizeId localPaperSize()
{
    // Any measurement system other than US imperial gets A4, including metric and UK imperial.
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4;
}

PdfOutcome writePdf(const QTextDocument& page, const QString& path)
{
    PdfOutcome outcome;
    // Written beside the target under another name, then put in its place,
    // so a PDF cut short never takes the target's name.
    const QString part = path + QStringLiteral(".part");
    // A side file left over from an earlier run is removed so it cannot pass the size check below.
    QFile::remove(part);
    {
        // The printer lives only in this block, so it is destroyed and the PDF file closed before
        // the file is checked.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(part);
        printer.setPageSize(QPageSize(localPaperSize()));
        page.print(&printer);
    }
    // A missing or empty side file counts as failure, and the target is not touched.
    if (!QFileInfo(part).isFile() || QFileInfo(part).size() == 0) {
        QFile::remove(part);
        outcome.message = QStringLiteral("The PDF could not be written to %1.").arg(path);
        return outcome;
    }
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(part);
        outcome.message = QStringLiteral("The PDF could not be written to %1.").arg(path);
        return outcome;
    }
    outcome.written = true;
    return outcome;
}

PdfOutcome writePagePdf(const QString& pagePath, const QString& pdfPath)
{
    // Declared before everything else, so a temporary application outlives the document and the
    // printing and is destroyed on return.
    std::unique_ptr<QGuiApplication> ownApplication;
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Static because the application keeps referring to argc and argv for as long as it
        // exists.
        static int argc = 1;
        static char name[] = "gridmark-cli";
        static char* argv[] = {name, nullptr};
        ownApplication = std::make_unique<QGuiApplication>(argc, argv);
    }
    QFile file(pagePath);
    if (!file.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("The page %1 cannot be read: %2.").arg(pagePath, file.errorString())};
    QTextDocument page;
    // Images and style sheets named relative to the page are found beside it.
    page.setBaseUrl(QUrl::fromLocalFile(QFileInfo(pagePath).absolutePath() + QLatin1Char('/')));
    page.setHtml(decodeLocalPage(file.readAll(), true));
    return writePdf(page, pdfPath);
}
