// The draft and the season's transactions for the published site: the draft
// board as a table (rounds down, franchises across in round-1 order) and
// each franchise's picks; the transaction log by week.

#include "reports/BuiltinReports.h"

#include "draft/DraftBoard.h"
#include "league/Player.h"
#include "league/PlayerQuery.h"
#include "league/Pro.h"
#include "records/CodePage.h"
#include "records/Singleton.h"
#include "reports/Export.h"
#include "reports/ReportGenerator.h"
#include "rules/Transactions.h"

#include <map>
#include <string>
#include <vector>

namespace {

// Text codes passed to Player::text for the name, NFL team and position shown in the pick cells
// and columns.
constexpr int kNameCode = 2;
constexpr int kTeamCode = 3;
constexpr int kPositionCode = 4;

// Null when no player has that id; the callers then fall back to the bare id.
const Player* playerOf(Singleton& registry, int id)
{
    return registry.playerQuery().findFirstByNumber(1, id);
}

// An unknown player shows as its id, for example "player 417"; a known one shows as "Name (POS
// TEAM)", escaped as a whole.
std::string playerCell(const Player* player, int id)
{
    if (!player)
        return "player " + std::to_string(id);
    return htmlEscape(player->text(kNameCode) + " (" + player->text(kPositionCode) + " " + player->text(kTeamCode) +
                      ")");
}

// A log text (UTF-8) for the page.
std::string pageText(const std::string& utf8)
{
    return htmlEscape(codepage::fromUtf8(utf8));
}

void note(Export& out, const std::string& text)
{
    out.writeStyled(text.c_str(), true, false, false, true);
}

} // namespace

namespace builtin {

// Returns 1, writing nothing, only when the board loaded but is not set up; a load failure still
// gives a page holding the message. The summary reads like "12 rounds, snake order, drawn with
// seed 42; 30 of 144 picks made. " followed by the clock text.
int draftResults(ReportGenerator& generator)
{
    Singleton& registry = generator.registry();
    draft::Board board(registry);
    const RuleResult loaded = board.load();
    if (loaded.ok() && !board.isSetUp())
        return 1;
    Export& out = generator.out();
    out.beginCenter();
    out.heading(2, Export::kAlignCenter, "Draft Results");
    if (!loaded.ok()) {
        note(out, htmlEscape(loaded.message));
        out.endCenter();
        return 0;
    }
    const draft::Settings& settings = board.settings();
    std::string about = std::to_string(settings.rounds) + " rounds, " +
                        (settings.style == draft::Style::Snake ? "snake" : "straight") + " order";
    if (settings.drawn)
        about += ", drawn with seed " + std::to_string(settings.seed);
    about += "; " + std::to_string(board.picks().size()) + " of " + std::to_string(board.pickOrder().size()) +
             " picks made. " + htmlEscape(board.clockText());
    note(out, about);
    out.paragraph();

    // The board: a cell for each franchise in each round.
    std::map<std::pair<int, int>, const draft::Pick*> cells;
    for (const draft::Pick& pick : board.picks())
        cells[{pick.round, pick.franchise}] = &pick;
    out.beginTable(generator.border());
    out.beginRow(generator.headerColour());
    out.headerCell("Round");
    // Columns follow settings.order, which also fixes the order of each row's cells below.
    for (const int franchise : settings.order)
        out.headerCell(htmlEscape(board.franchiseName(franchise)).c_str());
    out.endRow();
    for (int round = 1; round <= settings.rounds; ++round) {
        out.beginRow(generator.bodyColour());
        out.dataCell(round);
        for (const int franchise : settings.order) {
            const auto found = cells.find({round, franchise});
            if (found == cells.end()) {
                // A round not yet picked by this franchise gets a non-breaking space rather than
                // an empty cell.
                out.dataCell("&nbsp;");
                continue;
            }
            const draft::Pick& pick = *found->second;
            // Reads like "14. Name (POS TEAM)", with the overall number first.
            out.dataCell((std::to_string(pick.overall) + ". " +
                          playerCell(playerOf(registry, pick.player), pick.player))
                             .c_str());
        }
        out.endRow();
    }
    out.endTable();

    // Each franchise's picks, in the order made.
    for (const int franchise : settings.order) {
        out.paragraph();
        out.heading(3, Export::kAlignCenter, htmlEscape(board.franchiseName(franchise)).c_str());
        out.beginTable(generator.border());
        out.beginRow(generator.headerColour());
        for (const char* title : {"Round", "Pick", "Overall", "Player", "Pos", "NFL"})
            out.headerCell(title);
        out.endRow();
        // Scans every pick once per franchise, keeping the order of picks().
        for (const draft::Pick& pick : board.picks()) {
            if (pick.franchise != franchise)
                continue;
            const Player* player = playerOf(registry, pick.player);
            out.beginRow(generator.bodyColour());
            out.dataCell(pick.round);
            out.dataCell(pick.pick);
            out.dataCell(pick.overall);
            // An unknown player shows as its id in the Player column and leaves Pos and NFL blank.
            out.dataCell(player ? htmlEscape(player->text(kNameCode)).c_str()
                                : ("player " + std::to_string(pick.player)).c_str());
            out.dataCell(player ? htmlEscape(player->text(kPositionCode)).c_str() : "");
            out.dataCell(player ? htmlEscape(player->text(kTeamCode)).c_str() : "");
            out.endRow();
        }
        out.endTable();
    }
    out.endCenter();
    return 0;
}

// Follows the corrections page: it returns 1 only when the log was read and holds nothing, and a
// read failure still gives a page with the message. first() is shown and matched as first() + 1.
int transactionsPage(ReportGenerator& generator)
{
    std::vector<transactions::Line> log;
    std::string failure;
    const bool read = transactions::read(generator.registry().pro().year(), log, failure) == 0;
    if (read && log.empty())
        return 1;
    Export& out = generator.out();
    out.beginCenter();
    const bool oneWeek = generator.first() == generator.last();
    const int chosen = generator.first() + 1;
    out.heading(2, Export::kAlignCenter,
                oneWeek ? ("Transactions: Week " + std::to_string(chosen)).c_str() : "Transactions");
    if (!read) {
        note(out, pageText(failure));
        out.endCenter();
        return 0;
    }
    // A map, so weeks come out in ascending order; lines keep their log order within a week and
    // point into log, which outlives every use of the map.
    std::map<int, std::vector<const transactions::Line*>> byWeek;
    for (const transactions::Line& line : log)
        if (!oneWeek || line.week == chosen)
            byWeek[line.week].push_back(&line);
    // Only the one-week view can get here empty, since a full view of a nonempty log includes
    // every line.
    if (byWeek.empty())
        note(out, "No roster changed in week " + std::to_string(chosen) + ".");
    for (const auto& [week, lines] : byWeek) {
        // A single week is already named in the page heading.
        if (!oneWeek)
            out.heading(3, Export::kAlignCenter, ("Week " + std::to_string(week)).c_str());
        out.beginTable(generator.border());
        out.beginRow(generator.headerColour());
        for (const char* title : {"Date", "Kind", "Franchise", "Detail"})
            out.headerCell(title);
        out.endRow();
        for (const transactions::Line* line : lines) {
            out.beginRow(generator.bodyColour());
            out.dataCell(pageText(line->stamp).c_str());
            out.dataCell(pageText(line->kind).c_str());
            out.dataCell(pageText(line->franchise).c_str());
            out.dataCell(pageText(line->detail).c_str());
            out.endRow();
        }
        out.endTable();
        out.paragraph();
    }
    out.endCenter();
    return 0;
}

} // namespace builtin
