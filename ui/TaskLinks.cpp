/*
 * Holds one row per task number: the name a link writes, its status-bar caption, what must exist
 * first, the refusal text and the objectName of the menu command it runs. isTaskLink reads the
 * bracketed name at the end of a link target and matches it against the table. A name holding a
 * program or archive extension becomes kOpenFile, but only when the caller offers a place for the
 * file name. runsCommand, forSeason and openTargetOf then decide what a recognised link does.
 */
#include "TaskLinks.h"

#include "league/SeasonOpening.h"

#include <array>

namespace tasklinks {

namespace {

// Shared by the generate and edit schedule rows, so both refuse with the same text.
constexpr const char* kNoFranchisesForSchedule = "Franchises are required for schedule manipulation.";

// Row i describes task number i, so the order must follow the Task enum exactly. Rows 22 and 23
// have empty names, so no link can match them, and row 0 is what taskInfo returns for a number out
// of range. A null command means the row runs no menu item of its own, as with WeeklyStats, which
// forSeason replaces.
const std::array<TaskInfo, kTaskCount> kTasks = {{
    {"Unknown", "", Needs::kNothing, "", nullptr},
    {"ScoringSystem", "Scoring System Task", Needs::kNothing, "", "menuSeasonScoring"},
    {"NewDivision", "New Division Task", Needs::kNothing, "", "menuDivisionNew"},
    {"EditDivision", "Edit Division Task", Needs::kDivisions, "No divisions are available for editing.",
     "menuDivisionEdit"},
    {"DeleteDivision", "Delete Division Task", Needs::kDivisions, "No divisions are available for deletion.",
     "menuDivisionDelete"},
    {"GenerateSchedule", "Generate Schedule Task", Needs::kFranchises, kNoFranchisesForSchedule,
     "menuScheduleGenerate"},
    {"EditSchedule", "Edit Schedule Task", Needs::kFranchises, kNoFranchisesForSchedule, "menuScheduleEdit"},
    {"ResetSchedule", "Reset Schedule Task", Needs::kNothing, "", "menuScheduleReset"},
    {"Preferences", "Season Preferences Task", Needs::kNothing, "", "menuSeasonPreferences"},
    {"ManipulateRosters", "Manipulate Rosters Task", Needs::kFranchises,
     "Franchises are required for roster manipulation.", "menuFranchiseRosters"},
    {"EnterTeamBonusPoints", "Enter Team Bonus Points Task", Needs::kFranchises,
     "No franchises are available for bonus entry.", "menuFranchiseBonus"},
    {"NewTeam", "New Team Task", Needs::kNothing, "", "menuFranchiseNew"},
    {"EditTeam", "Edit Team Task", Needs::kFranchises, "No franchises are available for editing.",
     "menuFranchiseEdit"},
    {"DeleteTeam", "Delete Team Task", Needs::kFranchises, "No franchises are available for deletion.",
     "menuFranchiseDelete"},
    {"FindPlayer", "Find Player Task", Needs::kNothing, "", "menuPlayersFind"},
    {"MergeStats", "Merge Kelvane Stats Task", Needs::kNothing, "", "menuPlayersMerge"},
    {"EnterPlayerStats", "Enter Player Stats Task", Needs::kNothing, "", "menuPlayersEnterStats"},
    {"NewReport", "New Report Task", Needs::kNothing, "", "menuReportNew"},
    {"EditReport", "Edit Report Task", Needs::kReports, "No reports are available for editing.",
     "menuReportEdit"},
    {"DeleteReport", "Delete Report Task", Needs::kReports, "No reports are available for deletion.",
     "menuReportDelete"},
    {"GotoWelcomePage", "Goto Welcome Page Task", Needs::kNothing, "", "menuGoWelcome"},
    {"GotoHelpPage", "Goto Help Page Task", Needs::kNothing, "", "menuHelpUsage"},
    {"", "", Needs::kNothing, "", nullptr},
    {"", "", Needs::kNothing, "", nullptr},
    {"NewSeason", "New Season Task", Needs::kNothing, "", "menuSeasonNew"},
    {"ImportSchedule", "Import NFL Schedule Task", Needs::kNothing, "", "menuSeasonImportSchedule"},
    {"ImportPlayers", "Import NFL Players Task", Needs::kNothing, "", "menuPlayersImport"},
    {"ImportStats", "Import NFL Statistics Task", Needs::kNothing, "", "menuPlayersImportStats"},
    {"WeeklyStats", "Weekly Statistics Task", Needs::kNothing, "", nullptr},
    {"PublishSite", "Publish Site Task", Needs::kNothing, "", "menuReportPublish"},
}};

// Link targets and task names are looked at up to this length.
constexpr int kMaxTarget = 255;

bool namesProgramOrArchive(const QString& name)
{
    // Matches anywhere in the name, and only in all-lower or all-upper case: "setup.Exe" is no
    // program link.
    for (const char* marker : {".exe", ".EXE", ".zip", ".ZIP"})
        if (name.contains(QLatin1String(marker)))
            return true;
    return false;
}

} // namespace

const TaskInfo& taskInfo(int task)
{
    // Any number outside 0 to kTaskCount - 1 falls back to the empty Unknown row instead of
    // reading past the table.
    if (task < 0 || task >= kTaskCount)
        return kTasks[0];
    return kTasks[static_cast<std::size_t>(task)];
}

int isTaskLink(const QString& target, QString* fileName)
{
    // Only the first 255 characters are judged; a longer target counts only if that cut ends in
    // ']'.
    const QString text = target.left(kMaxTarget);
    if (!text.endsWith(QLatin1Char(']')))
        return kNoTask;
    const int close = int(text.size()) - 1;
    // The last '[' before the closing bracket opens the name. For "welcome2.htm[NewTeam]", close
    // is 20, open is 12 and the name is the seven characters "NewTeam", giving task 12.
    const int open = int(text.lastIndexOf(QLatin1Char('['), close - 1));
    if (open < 0)
        return kNoTask;
    const QString name = text.mid(open + 1, close - open - 1);
    if (name.isEmpty())
        return kNoTask;
    if (fileName && namesProgramOrArchive(name)) {
        *fileName = name;
        return kOpenFile;
    }
    // The comparison is case-sensitive, and rows with an empty name are skipped. "Unknown" matches
    // row 0, which is kNoTask anyway.
    for (int task = 0; task < kTaskCount; ++task) {
        const char* known = kTasks[std::size_t(task)].name;
        if (*known && name == QLatin1String(known))
            return task;
    }
    return kNoTask;
}

bool runsCommand(int task)
{
    // Numbers 1 to 21 and 24 to 29 are named tasks; 0, kUnnamed and kOpenFile start nothing here.
    return (task > kNoTask && task <= kGotoHelpPage) || (task >= kNewSeason && task < kTaskCount);
}

int forSeason(int task, int year)
{
    if (task != kWeeklyStats)
        return task;
    return importsPublicStatistics(year) ? kImportStats : kMergeStats;
}

OpenTarget openTargetOf(const QString& fileName)
{
    // The loop stops before index 0, so a separator in the first character is no split.
    // "/setup.exe" keeps an empty folder, while "dl/setup.zip" gives the folder "dl".
    for (qsizetype i = fileName.size() - 1; i > 0; --i) {
        const QChar c = fileName.at(i);
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            return {fileName, fileName.left(i)};
    }
    return {fileName, QString()};
}

} // namespace tasklinks
