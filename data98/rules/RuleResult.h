#pragma once

// What a dialog's rule answers: done, or refused with the one message the
// dialog shows in its box and the command line prints. A refusal leaves every
// record, in memory and on disk, as it was.

#include "league/Pro.h"

#include <string>
#include <utility>

struct RuleResult {
    // Which icon the message box takes: notices tell the user why a request
    // was not carried out; failures report something that went wrong
    // (a lookup that should not fail, a record that could not be written).
    enum class Severity { Notice, Failure };

    // The core's small results: 0 done, 1 refused or failed, 2 a week or a
    // value out of range, 5 a franchise or player that does not exist.
    int code = 0;
    std::string message;
    Severity severity = Severity::Notice;

    bool ok() const { return code == 0; }

    static RuleResult done() { return {}; }
    static RuleResult notice(int code, std::string message)
    {
        return {code, std::move(message), Severity::Notice};
    }
    static RuleResult failure(int code, std::string message)
    {
        return {code, std::move(message), Severity::Failure};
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
