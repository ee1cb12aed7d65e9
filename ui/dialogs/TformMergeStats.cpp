#include "dialogs/TformMergeStats.h"

#include "CodePageText.h"
#include "records/PtsFile.h"
#include "rules/StatsMerge.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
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
    : TformMergeStats(registry, files, QStringLiteral("Merging Kelvane Statistics"), {}, parent)
{
}

TformMergeStats::TformMergeStats(Singleton& registry, const QStringList& files, const QString& title,
                                 FileMerge merge, QWidget* parent)
    : QDialog(parent), m_registry(registry), m_files(files), m_merge(std::move(merge))
{
    setObjectName(QStringLiteral("formMergeStats"));
    setWindowTitle(title);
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

TformMergeStats::FileResult TformMergeStats::mergeKelvane(const std::string& path,
                                                          const StatsMergeCallback& progress) const
{
    const StatsMergeResult result = mergeStatistics(m_registry, path, progress);
    FileResult answer;
    answer.merged = result.merged;
    answer.playersCreated = result.playersCreated;
    if (result.merged)
        answer.summary = QString::fromStdString(mergeSummary(path, result));
    if (!result.handEntries.empty())
        answer.notes.append(QString::fromStdString(path + ": " + result.handEntries));
    for (const std::string& message : result.messages)
        answer.problems.append(QString::fromStdString(message));
    takeCorrections(path, result.corrections, answer);
    return answer;
}

void TformMergeStats::takeCorrections(const std::string& path, const corrections::Correction& correction,
                                      FileResult& answer)
{
    if (!correction.correctedWeeks())
        return;
    if (correction.entries.empty()) {
        answer.notes.append(QFile::decodeName(QByteArray::fromStdString(path)) + QStringLiteral(": ") +
                            QString::fromLatin1(corrections::kNoFiguresChanged));
        return;
    }
    answer.correctedWeek = correction.lastWeekChanged();
}

void TformMergeStats::mergeAll()
{
    m_busy = true;
    std::vector<std::string> paths;
    for (const QString& file : m_files)
        paths.push_back(QFile::encodeName(file).toStdString());
    std::vector<int> counts;
    if (m_merge) {
        // In the order chosen, each file an equal share of the bar.
        counts.assign(paths.size(), kFileShare);
    } else {
        paths = inWeekOrder(paths);
        // One bar over the records of every file.
        for (const std::string& path : paths) {
            PtsFile file;
            counts.push_back(file.open(path) == 0 ? file.recordCount() : 0);
        }
    }
    int total = 0;
    for (const int count : counts)
        total += count;
    m_progressBar->setRange(0, total > 0 ? total : 1);

    // The window is painted some thirty times a second, not after every
    // slice: painting costs more than merging a slice.
    QElapsedTimer sincePaint;
    sincePaint.start();
    int base = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const auto shown = [&](const StatsMergeProgress& progress) {
            m_labelTitle->setText(QString::fromLatin1(phaseText(progress.phase)));
            m_labelPlayer->setText(fromCodePage(progress.player));
            // A file of the public imports tells its own steps; they are
            // shown as its share of the bar.
            const int done = m_merge && progress.total > 0
                                 ? int(qint64(progress.done) * kFileShare / progress.total)
                                 : progress.done;
            m_progressBar->setValue(base + std::min(done, counts[i]));
            // Paint, but take no input: the merge cannot be interrupted.
            // A new week and the reload at the end are always shown.
            if (sincePaint.elapsed() >= kPaintInterval || progress.phase == StatsMergePhase::ClearingUnits ||
                progress.phase == StatsMergePhase::Refreshing) {
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                sincePaint.restart();
            }
        };
        const FileResult result = m_merge ? m_merge(paths[i], shown) : mergeKelvane(paths[i], shown);
        base += counts[i];
        m_progressBar->setValue(base);
        if (result.merged) {
            ++m_outcome.filesMerged;
            m_outcome.playersCreated += result.playersCreated;
            m_outcome.summaries.append(result.summary);
            m_outcome.notes.append(result.notes);
            m_outcome.correctedWeek = std::max(m_outcome.correctedWeek, result.correctedWeek);
            emit fileMerged();
        }
        m_outcome.problems.append(result.problems);
    }
    m_busy = false;
}
