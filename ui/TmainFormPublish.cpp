// The main window's Publish Site: the weeks asked, every report page of them
// written under a progress window, then the site map offered.

#include "TmainForm.h"

#include "AppMessage.h"
#include "dialogs/TformPublishSite.h"
#include "league/Pro.h"
#include "records/Singleton.h"
#include "reports/ReportPublish.h"
#include "reports/ReportTree.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProgressDialog>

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
    QProgressDialog progress(QStringLiteral("Writing the report pages..."), QString(), 0, 1, this);
    progress.setObjectName(QStringLiteral("progressPublish"));
    progress.setWindowTitle(QStringLiteral("Publish Site"));
    progress.setCancelButton(nullptr);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setMinimumWidth(360);
    progress.setValue(0);
    updatePageStatus(QStringLiteral("Generating report..."), true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const PublishResult result = publishReports(
        *m_registry, *m_tree, question.ranges(),
        [&progress](std::size_t done, std::size_t total, int written) {
            progress.setMaximum(int(total));
            progress.setValue(int(done));
            progress.setLabelText(QStringLiteral("Writing the report pages: %1 written").arg(written));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    QApplication::restoreOverrideCursor();
    progress.reset();
    updatePageStatus(QString(), true);

    QString text = QString::fromStdString(publishSummary(result, folder.toStdString()));
    const QMessageBox::Icon icon = result.failed > 0 ? QMessageBox::Warning : QMessageBox::Information;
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
