/*
 * Shows a small dialog with a large bold title, a maker line and a status line while a season
 * opens. run hands showStatus to openThisSeason as its progress callback, so the dialog appears
 * with the first status and repaints on each later one. After the opening, messages starting with
 * "ERROR - " are shown one at a time, provided the dialog was visible. The remaining messages go
 * back in the result, and the dialog hides.
 */
#include "dialogs/TformLoading.h"

#include "AppMessage.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

TformLoading::TformLoading(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("formLoading"));
    setWindowTitle(QStringLiteral("Welcome!"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* title = new QLabel(QStringLiteral("Gridmark '98"), this);
    title->setObjectName(QStringLiteral("labelTitle"));
    QFont big = title->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);

    auto* maker = new QLabel(QStringLiteral("By Kelvane Software"), this);
    maker->setObjectName(QStringLiteral("labelMaker"));
    maker->setAlignment(Qt::AlignCenter);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("labelStatus"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setMinimumWidth(260);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(10);
    layout->addWidget(title);
    layout->addWidget(maker);
    layout->addSpacing(8);
    layout->addWidget(m_status);
}

void TformLoading::showStatus(const QString& status)
{
    m_status->setText(status);
    // Any status at all means the loading steps ran, which is what ran() reports.
    m_ran = true;
    if (!isVisible()) {
        show();
        // Let the window system put the dialog up before the work begins.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // repaint paints at once. The opening work holds the event loop between steps, so a deferred
    // update would not appear until the work ended.
    repaint();
}

SeasonOpenResult TformLoading::run(Singleton& registry, int year)
{
    SeasonOpenResult result = openThisSeason(
        registry, year, [this](const std::string& status) { showStatus(QString::fromStdString(status)); });
    // The loading errors come first in the messages, the open failure last.
    std::vector<std::string> rest;
    for (const std::string& message : result.messages) {
        // rfind with position 0 tests for the prefix. If the dialog never appeared, its errors
        // stay in the result with the other messages.
        if (isVisible() && message.rfind("ERROR - ", 0) == 0)
            showMessage(this, QMessageBox::NoIcon, QString::fromStdString(message), QMessageBox::Ok,
                        QString::fromLatin1(kErrorCaption));
        else
            rest.push_back(message);
    }
    result.messages = std::move(rest);
    hide();
    return result;
}
