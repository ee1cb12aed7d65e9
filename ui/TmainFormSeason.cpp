// The main window's commands that make a season and bring the public NFL
// data into it: a new season for a year of the NFL table, the season's NFL
// games, its players and their weekly statistics from the public files.

#include "TmainForm.h"

#include "AppMessage.h"
#include "BusyWindow.h"
#include "browser/WebBrowser.h"
#include "dialogs/TformImportWeeks.h"
#include "dialogs/TformMergeStats.h"
#include "dialogs/TformNewSeason.h"
#include "league/ImportSettings.h"
#include "league/NewSeason.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "records/Singleton.h"
#include "rules/LeagueRules.h"
#include "publicdata/NflImport.h"
#include "publicdata/NflPlays.h"
#include "publicdata/NflStatsImport.h"
#include "publicdata/StatsWeeks.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>

#include <string>
#include <vector>

namespace {

// The imports give no steps and take a moment: the bar only says that the
// window works.
class ImportBusy : public BusyWindow {
public:
    ImportBusy(QWidget* parent, const QString& label)
        : BusyWindow(parent, QStringLiteral("progressImport"), QStringLiteral("Gridmark"), label, 320)
    {
    }
};

QString joined(const std::vector<std::string>& messages)
{
    QStringList lines;
    for (const std::string& message : messages)
        lines.append(QString::fromStdString(message));
    return lines.join(QLatin1Char('\n'));
}

// A file refused as a whole says why and nothing else; an import gives its
// summary, with the rows it skipped and any failure behind the details.
void showImportOutcome(QWidget* parent, bool imported, bool complete, const std::string& summary,
                       const std::vector<std::string>& messages)
{
    if (!imported) {
        showMessage(parent, QMessageBox::Warning, joined(messages));
        return;
    }
    showDetailedMessage(parent, complete ? QMessageBox::Information : QMessageBox::Warning,
                        QString::fromStdString(summary), joined(messages));
}

// The season's play-by-play file read for a statistics import.
struct ChosenPlays {
    // Why the import cannot go on; empty while it can.
    QString refusal;
    // What was read (one line), and its warnings.
    QStringList summary;
    QStringList notes;

    void read(const std::string& path, const Pro& pro)
    {
        const PlaysReadResult result = readPlays(path, pro, m_distances);
        if (!result.read) {
            refusal = joined(result.messages);
            return;
        }
        m_read = true;
        summary.append(QString::fromStdString(playsSummary(path, pro.year(), m_distances)));
        for (const std::string& message : result.messages)
            notes.append(QString::fromStdString(message));
    }

    // The lengths read; null without a play-by-play file.
    const PlayDistances* distances() const { return m_read ? &m_distances : nullptr; }

private:
    PlayDistances m_distances;
    bool m_read = false;
};

} // namespace

void TmainForm::cmdNewSeason()
{
    const int year = TformNewSeason::choose(this);
    if (year == 0)
        return;

    // A season is made with a registry of its own, on the preferences as
    // they are stored: the window's registry goes first, with its
    // preferences saved as at closing, and a new one opens the season after.
    Preferences& prefs = m_registry->preferences();
    const int openYear = prefs.value(Preferences::kSeasonYear);
    if (!storeWindowState()) {
        showMessage(this, QMessageBox::Critical, QString::fromStdString(prefs.saveFailureMessage()));
        return;
    }
    releaseRegistry();
    // Its messages quote only the folder's path and numbers.
    const NewSeasonResult made = createSeason(year);
    m_registry = &Singleton::instance();
    m_registry->preferences().load();
    openThisSeason(made.created ? year : openYear);
    regenerateShownPage();
    showMessage(this, made.created ? QMessageBox::Information : QMessageBox::Warning,
                QString::fromStdString(made.message));
}

bool TmainForm::importChosenFile(const QString& title, const QString& name, const QString& working,
                                 const std::function<void(const std::string& path)>& import)
{
    QFileDialog dialog(this, title, m_homeFolder, QStringLiteral("CSV Files (*.csv)"));
    dialog.setObjectName(name);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QStringList files = chooseFiles(dialog);
    if (files.isEmpty())
        return false;
    const ImportBusy busy(this, working);
    import(QFile::encodeName(files.first()).toStdString());
    return true;
}

void TmainForm::cmdImportSchedule()
{
    ScheduleImportResult result;
    if (!importChosenFile(QStringLiteral("Import NFL Schedule"), QStringLiteral("openNflGames"),
                          QStringLiteral("Importing the NFL schedule..."),
                          [&](const std::string& path) { result = importSchedule(*m_registry, path); }))
        return;
    if (result.imported)
        regenerateShownPage();
    showImportOutcome(this, result.imported, true, scheduleImportSummary(result),
                      result.imported ? importDetails(result.skipped, result.messages) : result.messages);
}

void TmainForm::cmdImportPlayers()
{
    PlayerImportResult result;
    if (!importChosenFile(QStringLiteral("Import NFL Players"), QStringLiteral("openNflRoster"),
                          QStringLiteral("Importing the NFL players..."),
                          [&](const std::string& path) { result = importPlayers(*m_registry, path); }))
        return;
    if (result.imported) {
        followPlayerCount();
        regenerateShownPage();
    }
    showImportOutcome(this, result.imported, result.writesFailed == 0, playerImportSummary(result),
                      result.imported ? importDetails(result.skipped, result.messages) : result.messages);
}

void TmainForm::cmdImportStats()
{
    QFileDialog dialog(this, QStringLiteral("Import NFL Statistics"), m_homeFolder,
                       QStringLiteral("CSV Files (*.csv)"));
    dialog.setObjectName(QStringLiteral("openNflStats"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // The choice sits under the files it is about, so the week's import
    // stays one step; the dialog is Qt's own, as a native one takes no
    // widget of ours.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* replaceHand = new QCheckBox(QStringLiteral("Replace statistics entered by hand"), &dialog);
    replaceHand->setObjectName(QStringLiteral("checkReplaceHand"));
    replaceHand->setToolTip(QStringLiteral("Take the file's figures for the player-weeks typed in through "
                                           "Players > Manually Enter Statistics"));
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(replaceHand, grid->rowCount(), 0, 1, grid->columnCount());
    const QStringList chosen = chooseFiles(dialog);
    const bool replace = replaceHand->isChecked();
    if (chosen.isEmpty())
        return;

    // The season's play-by-play file, chosen with the weekly files, measures
    // their touchdowns; it is read first, and one that cannot be used stops
    // the import before anything changed.
    std::vector<std::string> paths;
    for (const QString& file : chosen)
        paths.push_back(QFile::encodeName(file).toStdString());
    const ChosenStatsFiles sorted = sortChosenFiles(paths);
    ChosenPlays plays;
    plays.refusal = QString::fromStdString(sorted.refusal);

    // The weeks to take from the weekly files, those not imported yet
    // offered first, so that a week's import does not replay the season.
    // Files that hold no week of the season are left to the import, which
    // says why.
    StatsWeeks taken;
    std::vector<std::string> weekly = sorted.weekly;
    if (plays.refusal.isEmpty()) {
        StatsWeeksOffer offer;
        {
            const ImportBusy busy(this, QStringLiteral("Reading the weeks..."));
            offer = offerStatsWeeks(*m_registry, sorted.weekly);
        }
        if (!offer.weeks.empty()) {
            TformImportWeeks question(offer, this);
            if (question.exec() != QDialog::Accepted)
                return;
            taken = question.taken();
            weekly = offer.filesFor(sorted.weekly, taken);
        }
    }
    QStringList files;
    for (const std::string& path : weekly)
        files.append(QFile::decodeName(QByteArray::fromStdString(path)));
    if (plays.refusal.isEmpty() && !sorted.plays.empty()) {
        const ImportBusy busy(this, QStringLiteral("Reading the plays..."));
        plays.read(sorted.plays, m_registry->pro());
    }
    if (!plays.refusal.isEmpty()) {
        showMessage(this, QMessageBox::Warning, plays.refusal);
        return;
    }
    const PlayDistances* measured = plays.distances();

    // Every week of each file, through the merge's progress window.
    TformMergeStats merge(
        *m_registry, files, QStringLiteral("Importing NFL Statistics"),
        [this, &taken, measured, replace, several = files.size() > 1](const std::string& path,
                                                                      const StatsMergeCallback& progress) {
            const StatsImportResult result =
                importStatistics(*m_registry, path, taken, progress, measured, replace);
            TformMergeStats::FileResult answer;
            answer.merged = result.imported;
            answer.playersCreated = result.playersAdded;
            // The rows left out for having no place, behind the details; of
            // several files, each says whose they are.
            if (result.imported)
                for (const std::string& line : result.skipped.lines())
                    answer.notes.append(
                        (several ? QFile::decodeName(QByteArray::fromStdString(path)) + QStringLiteral(": ")
                                 : QString()) +
                        QString::fromStdString(line));
            QStringList& messages =
                result.imported && result.writesFailed == 0 ? answer.notes : answer.problems;
            for (const std::string& message : result.messages)
                messages.append(QString::fromStdString(message));
            if (result.imported) {
                answer.summary = QString::fromStdString(statsImportSummary(path, result));
                for (const std::string& change : result.pointsChanged)
                    answer.notes.append(QString::fromStdString(change));
                TformMergeStats::takeCorrections(path, result.corrections, answer);
            }
            return answer;
        },
        this);
    // The weeks merged show while the next file comes in.
    connect(&merge, &TformMergeStats::fileMerged, this, [this] { showSeasonStatus(); });
    merge.exec();

    // The import may have added players, and it chose the last week it read.
    const TformMergeStats::Outcome& outcome = merge.outcome();
    if (outcome.filesMerged > 0)
        followPlayerCount();
    weekSync();
    showSeasonStatus();
    if (outcome.filesMerged > 0)
        regenerateShownPage();
    if (outcome.correctedWeek > 0)
        showStatCorrections(outcome.correctedWeek);
    if (outcome.filesMerged == 0) {
        if (!outcome.problems.isEmpty())
            showMessage(this, QMessageBox::Warning, outcome.problems.join(QLatin1Char('\n')));
        return;
    }
    // The summaries and what went wrong up front; the warnings and the
    // players whose points changed behind the details, to be copied.
    showDetailedMessage(this, outcome.problems.isEmpty() ? QMessageBox::Information : QMessageBox::Warning,
                        (plays.summary + outcome.summaries + outcome.problems).join(QLatin1Char('\n')),
                        (plays.notes + outcome.notes).join(QLatin1Char('\n')));
}

void TmainForm::cmdTouchdownDistance()
{
    const int year = m_registry->pro().year();
    ImportSettings settings;
    std::string failure;
    if (importsettings::load(year, settings, failure) != 0) {
        showMessage(this, QMessageBox::Warning, QString::fromStdString(failure));
        return;
    }
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("dialogTouchdownDistance"));
    dialog.setWindowTitle(QStringLiteral("Imported Touchdown Distance"));
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setLabelText(QStringLiteral("The weekly NFL statistics count touchdowns without their length.\n"
                                       "Without a play-by-play file to measure them, each is stored at\n"
                                       "this many yards (the %1 season):")
                            .arg(year));
    dialog.setIntRange(ImportSettings::kLeastTouchdownDistance, ImportSettings::kMostTouchdownDistance);
    dialog.setIntValue(settings.touchdownDistance);
    if (dialog.exec() != QDialog::Accepted || dialog.intValue() == settings.touchdownDistance)
        return;
    if (importsettings::saveTouchdownDistance(year, dialog.intValue(), failure) != 0)
        showMessage(this, QMessageBox::Critical, QString::fromStdString(failure));
}

void TmainForm::followPlayerCount()
{
    const SeasonLoad now = leagueCounts(m_registry->cache());
    m_load.playersLoaded = now.playersLoaded;
    m_load.playerCount = now.playerCount;
    checkNumPlayers();
}
