#include "dialogs/TformMergeStats.h"

#include "CodePageText.h"
#include "records/PtsFile.h"
#include "rules/StatsMerge.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace {

constexpr qint64 kPaintInterval = 30; // milliseconds

} // namespace

TformMergeStats::TformMergeStats(Singleton& registry, const QStringList& files, QWidget* parent)
    : QDialog(parent), m_registry(registry), m_files(files)
{
    setObjectName(QStringLiteral("formMergeStats"));
    setWindowTitle(QStringLiteral("Merging Kelvane Statistics"));
    setModal(true);
    // A title and nothing else: no close, no help, no system menu.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    m_labelTitle = new QLabel(QString::fromLatin1(phaseText(StatsMergePhase::MergingPlayers)), this);
    m_labelTitle->setObjectName(QStringLiteral("labelTitle"));
    QFont bold = m_labelTitle->font();
    bold.setBold(true);
    m_labelTitle->setFont(bold);

    auto* prefix = new QLabel(QStringLiteral("Player:"), this);
    prefix->setObjectName(QStringLiteral("labelPlayerPrefix"));
    m_labelPlayer = new QLabel(this);
    m_labelPlayer->setObjectName(QStringLiteral("labelPlayer"));
    m_labelPlayer->setMinimumWidth(240);

    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setTextVisible(false);
    m_progressBar->setMinimumWidth(320);

    auto* playerRow = new QHBoxLayout;
    playerRow->addWidget(prefix);
    playerRow->addWidget(m_labelPlayer, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 16);
    layout->setSpacing(8);
    layout->addWidget(m_labelTitle);
    layout->addLayout(playerRow);
    layout->addWidget(m_progressBar);
}

int TformMergeStats::exec()
{
    // The merge starts once the window is up, inside its own event loop, and
    // ends it.
    QTimer::singleShot(0, this, [this] {
        mergeAll();
        done(m_outcome.filesMerged > 0 ? Accepted : Rejected);
    });
    return QDialog::exec();
}

void TformMergeStats::closeEvent(QCloseEvent* event)
{
    if (m_busy)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TformMergeStats::reject()
{
    // Escape, or the window system's close: a merge cannot be cancelled.
    if (!m_busy)
        QDialog::reject();
}

void TformMergeStats::mergeAll()
{
    m_busy = true;
    std::vector<std::string> paths;
    for (const QString& file : m_files)
        paths.push_back(file.toStdString());
    paths = inWeekOrder(paths);

    // One bar over the records of every file.
    std::vector<int> counts;
    int total = 0;
    for (const std::string& path : paths) {
        PtsFile file;
        counts.push_back(file.open(path) == 0 ? file.recordCount() : 0);
        total += counts.back();
    }
    m_progressBar->setRange(0, total > 0 ? total : 1);

    // The window is painted some thirty times a second, not after every
    // slice: painting costs more than merging a slice.
    QElapsedTimer sincePaint;
    sincePaint.start();
    int base = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const StatsMergeResult result =
            mergeStatistics(m_registry, paths[i], [&](const StatsMergeProgress& progress) {
                m_labelTitle->setText(QString::fromLatin1(phaseText(progress.phase)));
                m_labelPlayer->setText(fromCodePage(progress.player));
                m_progressBar->setValue(base + std::min(progress.done, counts[i]));
                // Paint, but take no input: the merge cannot be interrupted.
                // A new week and the reload at the end are always shown.
                if (sincePaint.elapsed() >= kPaintInterval || progress.phase == StatsMergePhase::ClearingUnits ||
                    progress.phase == StatsMergePhase::Refreshing) {
                    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                    sincePaint.restart();
                }
            });
        base += counts[i];
        m_progressBar->setValue(base);
        if (result.merged) {
            ++m_outcome.filesMerged;
            m_outcome.playersCreated += result.playersCreated;
            m_outcome.summaries.append(QString::fromStdString(mergeSummary(paths[i], result)));
        }
        for (const std::string& message : result.messages)
            m_outcome.problems.append(QString::fromStdString(message));
    }
    m_busy = false;
}
