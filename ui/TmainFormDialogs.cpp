// The main window's commands that open the commissioner's working dialogs,
// and what the window does once each has closed.

#include "TmainForm.h"

#include "AppMessage.h"
#include "CodePageText.h"
#include "dialogs/TformDefineScoringSystem.h"
#include "dialogs/TformReportDelete.h"
#include "dialogs/TformReportIO.h"
#include "dialogs/TformDivisionInfo.h"
#include "dialogs/TformDraftBoard.h"
#include "dialogs/TformEnterPlayerStats.h"
#include "dialogs/TformFindPlayer.h"
#include "dialogs/TformGenerateSchedule.h"
#include "dialogs/TformMergeStats.h"
#include "dialogs/TformOptions.h"
#include "dialogs/TformRoster.h"
#include "dialogs/TformScheduleIO.h"
#include "dialogs/TformTeamBonus.h"
#include "dialogs/TformTeamInfo.h"
#include "dialogs/TformTrade.h"
#include "league/Pro.h"
#include "records/Singleton.h"
#include "reports/BuiltinReports.h"
#include "reports/ReportTree.h"
#include "rules/LeagueRules.h"
#include "scoring/Schedule.h"
#include "scoring/ScoringSystem.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

// A chooser set by tests answers instead of the dialog. Otherwise the dialog runs, and a cancel
// gives an empty list, which every caller reads as "nothing chosen".
QStringList TmainForm::chooseFiles(QFileDialog& dialog) const
{
    if (s_fileChooser)
        return s_fileChooser(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

// Several statistics files can be chosen at once, and all of them go to one merge dialog;
// cancelling, or choosing none, returns before the dialog is built.
void TmainForm::cmdMerge()
{
    QFileDialog dialog(this, QStringLiteral("Import Kelvane Statistics"), m_homeFolder,
                       QStringLiteral("Kelvane Statistics (*.pts)"));
    dialog.setObjectName(QStringLiteral("openKelvaneStats"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setDefaultSuffix(QStringLiteral("PTS"));
    const QStringList files = chooseFiles(dialog);
    if (files.isEmpty())
        return;

    TformMergeStats merge(*m_registry, files, this);
    // The weeks merged show while the next file comes in.
    connect(&merge, &TformMergeStats::fileMerged, this, [this] { showSeasonStatus(); });
    merge.exec();

    // The merge may have created players, and it chose the week it merged.
    followPlayerCount();
    weekSync();
    showSeasonStatus();
    regenerateShownPage();
    // What went wrong, else the weeks typed in by hand the files replaced.
    const TformMergeStats::Outcome& outcome = merge.outcome();
    // The corrected week counts from 1, and 0 means that no week was corrected.
    // showStatCorrections turns week 5 into the week index 4.
    if (outcome.correctedWeek > 0)
        showStatCorrections(outcome.correctedWeek);
    // Problems and notes go out as one critical message whenever there is any problem; notes on
    // their own go out as information.
    if (!outcome.problems.isEmpty())
        showMessage(this, QMessageBox::Critical, (outcome.problems + outcome.notes).join(QLatin1Char('\n')));
    else if (!outcome.notes.isEmpty())
        showMessage(this, QMessageBox::Information, outcome.notes.join(QLatin1Char('\n')));
}

void TmainForm::showStatCorrections(int week)
{
    // The corrections page is looked up by the season overview group's text and the report's name.
    // With no tree, no group or no such page, nothing happens, and nothing happens during print
    // preview either.
    const ReportTree::Node* group = m_tree ? m_tree->groupNode(ReportTree::kSeasonOverview) : nullptr;
    ReportTree::Node* page = group ? m_tree->find({group->text, kStatCorrectionsReport}) : nullptr;
    if (!page || m_previewing)
        return;
    // Generates a single week: week 3 gives first = last = 2.
    const ReportTree::Outcome outcome = m_tree->generateNode(page, week - 1, week - 1);
    if (outcome.writeFailed)
        showMessage(this, QMessageBox::Critical, fromCodePage(outcome.message));
    // The path is relative to the home folder. A failed write is reported, but a page written with
    // result 0 is still shown.
    if (outcome.result == 0 && !outcome.path.empty())
        newWebPage(QDir(m_homeFolder).filePath(QFile::decodeName(outcome.path.c_str())));
}

void TmainForm::cmdBonus()
{
    TformTeamBonus bonus(*m_registry, this);
    bonus.exec();
    weekSync();
    regenerateShownPage();
}

void TmainForm::cmdFindPlayer()
{
    TformFindPlayer find(*m_registry, TformFindPlayer::Mode::ShowOnly, this);
    find.exec();
}

void TmainForm::cmdRosters()
{
    TformRoster rosters(*m_registry, *m_dragDrop, this);
    // From the rosters dialog, the preferences can be opened on the franchise page only. The
    // lambda tells the rosters dialog whether they were accepted.
    rosters.setOptionsAction([this](QWidget* parent) {
        TformOptions options(*m_registry, TformOptions::kFranchisePageOnly, parent);
        return options.exec() == QDialog::Accepted;
    });
    rosters.exec();
    weekSync();
    regenerateShownPage();
}

void TmainForm::cmdDraftBoard()
{
    TformDraftBoard board(*m_registry, *m_dragDrop, this);
    board.exec();
    // The week and the page are refreshed only when the draft board reports a change.
    if (!board.changed())
        return;
    weekSync();
    regenerateShownPage();
}

void TmainForm::cmdTrade()
{
    TformTrade trade(*m_registry, this);
    // A cancelled trade leaves the week and the page alone.
    if (trade.exec() != QDialog::Accepted)
        return;
    weekSync();
    regenerateShownPage();
}

void TmainForm::cmdEnterStats()
{
    TformEnterPlayerStats stats(*m_registry, this);
    stats.exec();
    weekSync();
    regenerateShownPage();
}

void TmainForm::cmdPreferences()
{
    TformOptions options(*m_registry, TformOptions::kAllPages, this);
    // Only accepted preferences rewrite the page shown.
    if (options.exec() == QDialog::Accepted)
        regenerateShownPage();
}

void TmainForm::cmdScoring()
{
    ScoringSystem& scoring = m_registry->scoring();
    // A scoring system that failed to open gets a message built from the season's year and the
    // reason; the wizard is not opened.
    if (!scoring.isOpen()) {
        showMessage(this, QMessageBox::Critical,
                    QString::fromStdString(ScoringSystem::openFailureMessage(m_registry->pro().year(),
                                                                             scoring.failureReason())));
        return;
    }
    TformDefineScoringSystem wizard(scoring, this);
    if (wizard.exec() != QDialog::Accepted)
        return;
    // Every page scores with the new rules from now on.
    regenerateShownPage();
    showSeasonStatus();
}

void TmainForm::openFranchises(int mode)
{
    // The mode picks the page the dialog opens on. carriedOut updates the status bar and the rules
    // while the dialog stays open.
    TformTeamInfo info(*m_registry, m_load, mode, this);
    connect(&info, &LeagueInfoDialog::carriedOut, this, &TmainForm::followLeagueCounts);
    info.exec();
    // The counts are checked again after the dialog closes, whatever it did.
    checkNumTeams();
    showSeasonStatus();
    // Both franchise report groups are refilled, but only when the set of franchises changed.
    if (info.franchisesChanged()) {
        refillReportGroup(ReportTree::kFranchiseReports);
        refillReportGroup(ReportTree::kFranchiseOverview);
    }
    regenerateShownPage();
}

void TmainForm::followLeagueCounts()
{
    // Runs for both the franchise and the division dialogs, so the team and division counts are
    // both checked.
    checkNumTeams();
    checkNumDivisions();
    showSeasonStatus();
}

void TmainForm::openDivisions(int mode)
{
    TformDivisionInfo info(*m_registry, m_load, mode, this);
    connect(&info, &LeagueInfoDialog::carriedOut, this, &TmainForm::followLeagueCounts);
    info.exec();
    checkNumDivisions();
    regenerateShownPage();
}

void TmainForm::cmdGenerateSchedule()
{
    // A new schedule replaces every game of the old one.
    if (m_registry->schedule().hasGames() &&
        showMessage(this, QMessageBox::Question,
                    QString::fromLatin1(Schedule::kGenerateQuestion),
                    QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // The dialog opens when no games exist, or when the user answered Yes.
    TformGenerateSchedule generate(*m_registry, this);
    generate.exec();
    regenerateShownPage();
}

void TmainForm::cmdEditSchedule()
{
    TformScheduleIO editor(*m_registry, *m_dragDrop, this);
    editor.exec();
    weekSync();
    regenerateShownPage();
}

// --- Report definitions -------------------------------------------------------

void TmainForm::cmdReportNew()
{
    openReportWizard(int(ReportWizard::Mode::New));
}

void TmainForm::cmdReportEdit()
{
    openReportWizard(int(ReportWizard::Mode::Edit));
}

void TmainForm::openReportWizard(int mode)
{
    int group = 0;
    {
        // The wizard is destroyed at the end of this block, before the tree is refilled.
        TformReportIO wizard(*m_registry, *m_dragDrop, ReportWizard::Mode(mode), this);
        wizard.exec();
        group = wizard.groupOut();
    }
    // Only a group from kFranchiseReports to kMiscellaneous is refilled; any other value leaves
    // the tree as it is.
    if (group >= ReportTree::kFranchiseReports && group <= ReportTree::kMiscellaneous)
        refillReportGroup(group);
    // An edited definition shows its new columns, rows and sort at once.
    if (mode == int(ReportWizard::Mode::Edit))
        regenerateShownPage();
}

void TmainForm::cmdReportDelete()
{
    TformReportDelete remove(*m_registry, this);
    remove.exec();
    // The same group range applies to deletion. The page shown is not rewritten here.
    if (const int group = remove.groupOut(); group >= ReportTree::kFranchiseReports && group <= ReportTree::kMiscellaneous)
        refillReportGroup(group);
}
