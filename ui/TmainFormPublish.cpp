// The main window's Publish Site: the weeks asked, every report page of them
// written under a progress window, then the site map offered.

#include "TmainForm.h"

#include "AppMessage.h"
#include "BusyWindow.h"
#include "dialogs/TformPublishSite.h"
#include "league/Pro.h"
#include "records/Singleton.h"
#include "reports/ReportPublish.h"
#include "reports/ReportTree.h"

#include <QComboBox>
#include <QDir>
#include <QFile>

void TmainForm::cmdPublishSite()
{
    if (!m_tree)
        return;
    const QString folder = QDir::toNativeSeparators(
        m_tree->pageFolder().empty() ? m_homeFolder : QFile::decodeName(m_tree->pageFolder().c_str()));
    TformPublishSite question(m_registry->pro().weeks(), m_comboReportWeek->currentIndex(), folder, this);
    if (question.exec() != QDialog::Accepted)
        return;

    // The pages are written between turns of the event loop, so the window
    // repaints and the bar moves; the user waits for the site map.
    updatePageStatus(QStringLiteral("Generating report..."), true);
    PublishResult result;
    {
        BusyWindow progress(this, QStringLiteral("progressPublish"), QStringLiteral("Publish Site"),
                            QStringLiteral("Writing the report pages..."), 360);
        result = publishReports(
            *m_registry, *m_tree, question.ranges(),
            [&progress](std::size_t done, std::size_t total, int written) {
                progress.step(int(done), int(total),
                              QStringLiteral("Writing the report pages: %1 written").arg(written));
            },
            question.withCsv());
    }
    updatePageStatus(QString(), true);

    QString text = QString::fromStdString(publishSummary(result, folder.toStdString()));
    const QMessageBox::Icon icon =
        result.failed > 0 || result.csvFailed > 0 ? QMessageBox::Warning : QMessageBox::Information;
    if (!result.siteMapWritten) {
        showMessage(this, icon, text);
        return;
    }
    text += QLatin1Char('\n') + QLatin1String(kShowSiteMapQuestion);
    if (showMessage(this, icon == QMessageBox::Information ? QMessageBox::Question : icon, text,
                    QMessageBox::Yes | QMessageBox::No, QStringLiteral("Gridmark"),
                    QMessageBox::Yes) == QMessageBox::Yes)
        newWebPage(QDir(m_homeFolder).filePath(QFile::decodeName(result.files.back().c_str())));
}
