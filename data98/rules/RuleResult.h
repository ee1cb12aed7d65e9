#pragma once

// What every rule behind a dialog answers: done, or not, with the one message
// the dialog shows in its box and the command line prints. A refusal leaves
// every record, in memory and on disk, as it was.

#include "league/Pro.h"

#include <string>
#include <utility>

struct RuleResult {
    // Which icon the message box takes: notices tell the user why a request
    // was not carried out; failures report something that went wrong
    // (a lookup that should not fail, a record that could not be written).
    enum class Severity { Notice, Failure };

    // The core's small results: 0 done, 1 refused or failed, 2 a week or a
    // value out of range, 5 a franchise, division or player that does not
    // exist.
    int code = 0;
    // The program's own text, to show as it is; lines are separated by '\n'
    // when one operation has two things to say. An operation carried out may
    // say what it did ("Franchise "X" created."), for the dialog to confirm
    // in place and the command line to print; no box is shown for it.
    std::string message;
    Severity severity = Severity::Notice;
    // The id of the record created, changed or deleted; 0 when none was found.
    int id = 0;
    // The operation went as far as it could and then something went wrong
    // (a "CRITICAL - ..." report): the record is to be treated as created,
    // changed or gone all the same, which is how the dialogs carry on.
    bool critical = false;

    bool ok() const { return code == 0; }
    bool carriedOut() const { return code == 0 || critical; }

    static RuleResult done(int id = 0, std::string message = {})
    {
        return {0, std::move(message), Severity::Notice, id};
    }
    static RuleResult notice(int code, std::string message, int id = 0)
    {
        return {code, std::move(message), Severity::Notice, id};
    }
    static RuleResult failure(int code, std::string message, int id = 0)
    {
        return {code, std::move(message), Severity::Failure, id};
    }
    // A failure that still counts as carried out.
    static RuleResult criticalReport(int id, std::string message)
    {
        return {1, std::move(message), Severity::Failure, id, true};
    }
};

// Weeks reach the rules as indices; users see them from 1, so the message
// counts from 1 as well.
inline RuleResult checkSeasonWeek(const Pro& pro, int week)
{
    if (week >= 0 && week < pro.weeks() && week < 20)
        return RuleResult::done();
    if (pro.weeks() <= 0)
        return RuleResult::notice(2, "Week " + std::to_string(week + 1) +
                                         " is not available: no season is open.");
    return RuleResult::notice(2, "Week " + std::to_string(week + 1) + " is not part of the " +
                                     std::to_string(pro.year()) + " season, which has weeks 1 to " +
                                     std::to_string(pro.weeks()) + ".");
}
