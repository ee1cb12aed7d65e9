#pragma once

// The reports whose pages are laid out in code. The generator runs one when
// a definition's name equals its name exactly; it has called begin and
// setWeeks already and calls finish afterwards. Each answers 0, or 1 when it
// has nothing to show.

#include <string>
#include <vector>

class ReportGenerator;

using BuiltinReport = int (*)(ReportGenerator& generator);

// The reports that live in code alone, with no definition in the report
// file: the report tree lists them in their group after the file's.
struct CodeOnlyReport {
    const char* name;
    int group;
};
const std::vector<CodeOnlyReport>& codeOnlyReports();
// The page a merge that corrected a week's figures is shown on.
constexpr const char* kStatCorrectionsReport = "Stat Corrections";

// Null when the name is not a built-in report. The three overviews are not
// run by name (the generator's overview operations write them).
BuiltinReport findBuiltinReport(const std::string& name);

// Whether the name is one of the built-in reports, the overviews included.
bool isBuiltinReportName(const std::string& name);

class Player;

namespace builtin {

// How the built-in pages name a player: a unit by its own name, an
// individual with his NFL team and position in front ("[Dal-QB] Troy
// Aikman"), since two players may share a name. Escaped for the page.
std::string displayName(const Player& player);

} // namespace builtin

namespace builtin {

// Matchups and rosters.
int headToHeadActive(ReportGenerator& generator);
int headToHeadAll(ReportGenerator& generator);
int rotisserieActive(ReportGenerator& generator);
int rotisserieAll(ReportGenerator& generator);
int fantasyRosters(ReportGenerator& generator);
int rosterChangesBasic(ReportGenerator& generator);
int rosterChangesComplex(ReportGenerator& generator);
int ownerInformation(ReportGenerator& generator);

// The league table, settled by the season's tie-breakers.
int leagueTable(ReportGenerator& generator);
// The season's playoff bracket, or why there is none yet.
int playoffBracket(ReportGenerator& generator);
// A week's latest statistics correction and the season's log of them;
// nothing to show while the log is empty.
int statCorrections(ReportGenerator& generator);
// The draft board and each franchise's picks; nothing to report without a
// draft set up.
int draftResults(ReportGenerator& generator);
// The transaction log by week (the chosen week's alone when one is chosen);
// nothing to report before the first roster change.
int transactionsPage(ReportGenerator& generator);

// The league's rules and calendar.
int scoringSystem(ReportGenerator& generator);
int fantasySchedule(ReportGenerator& generator);
int nflSchedule(ReportGenerator& generator);

// The season's best and the season totals.
int topNflPlayers(ReportGenerator& generator);
int topFranchisePlayers(ReportGenerator& generator);
int topUndraftedPlayers(ReportGenerator& generator);
int totalsByPosition(ReportGenerator& generator);
int totalsByNflTeam(ReportGenerator& generator);

} // namespace builtin
