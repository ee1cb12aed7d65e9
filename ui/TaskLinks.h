#pragma once

// Task links: a link in a help page whose target ends in a bracketed task
// name ("welcome2.htm[NewTeam]") starts a program action instead of being
// followed. A bracketed name holding ".exe" or ".zip" names a program or an
// archive to hand to the system's "open" action.

#include <QString>

namespace tasklinks {

enum Task : int {
    kNoTask = 0,
    kScoringSystem = 1,
    kNewDivision,
    kEditDivision,
    kDeleteDivision,
    kGenerateSchedule,
    kEditSchedule,
    kResetSchedule,
    kPreferences,
    kManipulateRosters,
    kEnterTeamBonusPoints,
    kNewTeam,
    kEditTeam,
    kDeleteTeam,
    kFindPlayer,
    kMergeStats,
    kEnterPlayerStats,
    kNewReport,
    kEditReport,
    kDeleteReport,
    kGotoWelcomePage,
    kGotoHelpPage,
    kUnnamed = 22,
    kOpenFile = 23,
    // The commands of a season from public NFL data.
    kNewSeason = 24,
    kImportSchedule,
    kImportPlayers,
    kImportStats,
    // The week's statistics as the open season takes them: the import or
    // the merge (see forSeason).
    kWeeklyStats,
    kPublishSite,
    kTaskCount,
};

// What must exist before a task may run.
enum class Needs { kNothing, kDivisions, kFranchises, kReports };

struct TaskInfo {
    const char* name;    // as written in the link, letter case counts
    const char* caption; // shown in the status bar while pointing at the link
    Needs needs;
    const char* refusal; // the message when what it needs is missing
    const char* command; // objectName of the menu command it runs, if any
};

const TaskInfo& taskInfo(int task);

// The task a link target names, 0 when none. Only with a place for a file
// name is a program or archive link recognised (23), its bracketed name then
// copied there; without one such a link counts as no task.
int isTaskLink(const QString& target, QString* fileName);

// Whether a link's task number starts a program action (a named task).
bool runsCommand(int task);

// The task that runs for `task` in a season of `year`: the week's
// statistics are the public files' import after 1998 and the merge of a
// Kelvane statistics file up to it; every other task is itself.
int forSeason(int task, int year);

// A program or archive name split for the system's "open" action: the folder
// is the text before the last '/', '\\' or ':' (empty when there is none).
struct OpenTarget {
    QString name;
    QString workingFolder;
};
OpenTarget openTargetOf(const QString& fileName);

} // namespace tasklinks
