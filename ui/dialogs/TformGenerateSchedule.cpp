#include "dialogs/TformGenerateSchedule.h"

#include "AppMessage.h"
#include "records/Singleton.h"
#include "rules/ScheduleSummary.h"
#include "scoring/Schedule.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

TformGenerateSchedule::TformGenerateSchedule(Singleton& registry, QWidget* parent)
    : QDialog(parent), m_registry(registry)
{
    setObjectName(QStringLiteral("formGenerateSchedule"));
    setWindowTitle(QStringLiteral("Generate Schedule"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_labelStatus = new QLabel(QStringLiteral("Generating Schedule..."), this);
    m_labelStatus->setObjectName(QStringLiteral("labelStatus"));
    m_labelStatus->setAlignment(Qt::AlignCenter);
    m_labelSummary = new QLabel(this);
    m_labelSummary->setObjectName(QStringLiteral("labelSummary"));
    m_labelSummary->setAlignment(Qt::AlignCenter);
    m_labelSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_labelSummary->setVisible(false);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setTextVisible(false);
    m_progressBar->setMinimumWidth(300);
    m_btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnOk->setDefault(true);
    m_btnOk->setVisible(false);
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnOk);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_labelStatus);
    layout->addWidget(m_labelSummary);
    layout->addWidget(m_progressBar);
    layout->addLayout(buttons);
    // The bar and the button take turns; the window keeps its size.
    setMinimumHeight(sizeHint().height() + m_btnOk->sizeHint().height());
    setMinimumWidth(std::max(sizeHint().width(), titleWidth()));
}

int TformGenerateSchedule::exec()
{
    QTimer::singleShot(0, this, [this] { generate(); });
    return QDialog::exec();
}

bool TformGenerateSchedule::generate()
{
    if (m_busy || m_finished)
        return false;
    m_busy = true;
    Schedule& schedule = m_registry.schedule();
    m_progressBar->setRange(0, schedule.generationSteps());
    m_progressBar->setValue(0);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    std::string note;
    const int saved = schedule.generateSchedule(note, [this] {
        m_progressBar->setValue(m_progressBar->value() + 1);
        // Paint each step, but take no input: the work cannot be interrupted.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });

    m_progressBar->setVisible(false);
    const bool written = saved == 0;
    m_labelStatus->setText(written ? QStringLiteral("Schedule Complete!")
                                   : QStringLiteral("Schedule Not Saved"));
    if (written) {
        m_labelSummary->setText(QString::fromStdString(scheduleSummary(scheduledWeeks(schedule))));
        m_labelSummary->setVisible(!m_labelSummary->text().isEmpty());
    }
    m_btnOk->setVisible(true);
    // A line per run of weeks may need more room than the bar had.
    adjustSize();
    m_btnOk->setFocus();
    m_busy = false;
    m_finished = true;

    if (!note.empty())
        showMessage(this, QMessageBox::Information, QString::fromStdString(note));
    if (!written)
        showMessage(this, QMessageBox::Critical, QString::fromStdString(schedule.writeFailure()));
    return written;
}

int TformGenerateSchedule::titleWidth() const
{
    // Title bars set the title in a bold face, often larger than the
    // window's own, and centre it between the window's icon and its buttons,
    // each about as wide as the bar is high.
    QFont titleFont = font();
    titleFont.setBold(true);
    if (titleFont.pointSizeF() > 0)
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    const int controls = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    return QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + 8 * controls;
}

void TformGenerateSchedule::reject()
{
    // Escape or the window's close button (QDialog's close event asks
    // reject): not while the schedule is written.
    if (!m_busy)
        QDialog::reject();
}
