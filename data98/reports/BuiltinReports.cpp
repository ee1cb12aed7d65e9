/*
 * Looks up the functions that lay out built-in report pages by their stored names, and says
 * whether a name belongs to one of them. kBuiltins pairs each name with its function, and
 * findBuiltinReport scans it for an exact match. isBuiltinReportName also accepts the three
 * overview names, which have no function here. codeOnlyReports lists the reports that have no
 * definition in the report file, each with its group. displayName chooses a player's text field
 * from his position.
 */
#include "reports/BuiltinReports.h"

#include "league/Player.h"
#include "league/Pro.h"
#include "reports/Report.h"
#include "reports/ReportGenerator.h"

namespace {

// One row of the lookup table: the stored report name and the function that writes its page.
struct Entry {
    const char* name;
    BuiltinReport run;
};

// Names as stored in the stock definitions.
constexpr Entry kBuiltins[] = {
    {"HTH Details: Active Players", builtin::headToHeadActive},
    {"HTH Details: All Players", builtin::headToHeadAll},
    {"Rotisserie Details: Active Players", builtin::rotisserieActive},
    {"Rotisserie Details: All Players", builtin::rotisserieAll},
    {"Fantasy Rosters", builtin::fantasyRosters},
    {"Roster Changes: Basic", builtin::rosterChangesBasic},
    {"Roster Changes: Complex", builtin::rosterChangesComplex},
    {"Owner Information", builtin::ownerInformation},
    {"Your Scoring System", builtin::scoringSystem},
    {"Your Schedule", builtin::fantasySchedule},
    {"NFL Schedule", builtin::nflSchedule},
    {"Top NFL Players", builtin::topNflPlayers},
    {"Top Franchise Players", builtin::topFranchisePlayers},
    {"Top Undrafted Players", builtin::topUndraftedPlayers},
    {"Totals by Position", builtin::totalsByPosition},
    {"Totals by NFL Team", builtin::totalsByNflTeam},
    {"Standings: League Table", builtin::leagueTable},
    {"Playoff Bracket", builtin::playoffBracket},
    {kStatCorrectionsReport, builtin::statCorrections},
    {"Draft Results", builtin::draftResults},
    {"Transactions", builtin::transactionsPage},
};

// Count as built-in names, but findBuiltinReport returns null for them because no function runs
// them by name.
constexpr const char* kOverviews[] = {"Overview: Player", "Overview: Team", "Overview: NFL"};

} // namespace

const std::vector<CodeOnlyReport>& codeOnlyReports()
{
    // Built once, on the first call, as a function-local static, so the returned reference stays
    // valid for the rest of the program. Each name here also appears in kBuiltins, so
    // findBuiltinReport can run it.
    static const std::vector<CodeOnlyReport> reports = {{"Standings: League Table", kFranchiseReport},
                                                           {"Playoff Bracket", kSeasonOverview},
                                                           {kStatCorrectionsReport, kSeasonOverview},
                                                           {"Draft Results", kSeasonOverview},
                                                           {"Transactions", kSeasonOverview}};
    return reports;
}

BuiltinReport findBuiltinReport(const std::string& name)
{
    // A linear scan in which the first exact, case-sensitive match wins; a name that differs only
    // in case or spacing yields null.
    for (const Entry& entry : kBuiltins)
        if (name == entry.name)
            return entry.run;
    return nullptr;
}

bool isBuiltinReportName(const std::string& name)
{
    if (findBuiltinReport(name))
        return true;
    // Checked only after the function table, so an overview name is reported as built-in even
    // though it has no function.
    for (const char* overview : kOverviews)
        if (name == overview)
            return true;
    return false;
}

std::string builtin::displayName(const Player& player)
{
    constexpr int kPlayerName = 2;
    constexpr int kTeamPositionName = 6;
    // Positions from Pro::kUnitQB upward take the kPlayerName text; every lower position takes the
    // kTeamPositionName text. The result is escaped for the page.
    return htmlEscape(player.text(player.position() >= Pro::kUnitQB ? kPlayerName : kTeamPositionName));
}
