// Draft night, trades and the transaction log: the draft's setup, picks,
// undo, clock and board; a trade between two franchises; the season's
// transactions, newest first. Every check and message is the rules' own
// (draft/DraftBoard, rules/RosterRules); this file parses, calls and prints.

#include "CliSupport.h"

#include "draft/DraftBoard.h"
#include "league/FieldKind.h"
#include "league/PlayerQuery.h"
#include "league/Player.h"
#include "league/Pro.h"
#include "records/CodePage.h"
#include "records/Singleton.h"
#include "rules/RosterRules.h"
#include "rules/Transactions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// Prints the rule's message when it has one, and maps the result to 0 or kExitRefused.
int answer(const RuleResult& result)
{
    if (!result.message.empty())
        printMessage(result.message);
    return result.ok() ? 0 : kExitRefused;
}

// Empty pieces are kept and converted like the others: "A,,B" gives three names with an empty
// middle one, and "" gives one empty name. Judging the names is left to board.setUp.
std::vector<std::string> splitNames(const std::string& text)
{
    std::vector<std::string> names;
    std::size_t from = 0;
    for (std::size_t comma; (comma = text.find(',', from)) != std::string::npos; from = comma + 1)
        names.push_back(recordText(text.substr(from, comma - from)));
    names.push_back(recordText(text.substr(from)));
    return names;
}

// Digits only, with no sign, unlike parseInt. The check refuses a digit whenever value * 10 +
// digit would pass the uint64 maximum. With value 1844674407370955161, the bound is
// 1844674407370955161 for digit 5, which passes, and 1844674407370955160 for digit 6, which is
// refused. So 18446744073709551615 is the largest seed accepted.
bool parseSeed(const std::string& text, std::uint64_t& seed)
{
    if (text.empty() || text.size() > 20)
        return false;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        const std::uint64_t digit = std::uint64_t(c - '0');
        if (value > (~std::uint64_t(0) - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    seed = value;
    return true;
}

// Every argument is checked before the SeasonSession is built, so a usage error never takes the
// lock or opens the season. Options start at args[2], after "draft setup". Each of --rounds,
// --order, --random and the style may appear once, and the style defaults to snake.
int draftSetup(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    std::optional<int> rounds;
    std::optional<draft::Style> style;
    std::optional<std::string> order;
    std::optional<std::uint64_t> seed;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--snake" || a == "--straight") {
            if (style)
                return usage("draft setup takes --snake or --straight, once");
            style = a == "--snake" ? draft::Style::Snake : draft::Style::Straight;
            continue;
        }
        if (a != "--rounds" && a != "--order" && a != "--random")
            return usage("draft setup: unexpected argument '" + a + "'");
        // --rounds, --order and --random each consume the next argument as their value, advancing
        // `i` past it.
        if (i + 1 >= args.size())
            return usage("draft setup: " + a + " needs a value");
        const std::string& value = args[++i];
        if (a == "--rounds") {
            int n = 0;
            if (rounds || !parseInt(value, n))
                return usage("draft setup: --rounds takes one number");
            rounds = n;
        } else if (a == "--order") {
            if (order)
                return usage("draft setup: --order is given twice");
            order = value;
        } else {
            std::uint64_t s = 0;
            if (seed || !parseSeed(value, s))
                return usage("draft setup: --random takes one seed, a whole number from 0");
            seed = s;
        }
    }
    if (!rounds)
        return usage("draft setup needs --rounds N");
    // Equal presence catches both mistakes at once: both --order and --random given, or neither.
    if (order.has_value() == seed.has_value())
        return usage("draft setup needs the order: --order NAME,NAME,... or --random SEED");

    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    draft::Board board(session.registry());
    // The board's saved state is loaded before setUp, so a refusal once picks exist comes from the
    // board's own rules.
    if (const RuleResult loaded = board.load(); !loaded.ok())
        return answer(loaded);
    const draft::Style chosen = style.value_or(draft::Style::Snake);
    const RuleResult result =
        order ? board.setUp(*rounds, chosen, splitNames(*order)) : board.setUpDrawn(*rounds, chosen, *seed);
    if (!result.ok())
        return answer(result);
    // On success the rule's message goes to standard error and the clock text to standard output.
    printMessage(result.message);
    printText(board.clockText());
    return 0;
}

// args.size() is at least 2 once `sub` matches one of the names, so args[2] in the message exists
// whenever the size is not 2.
int cmdDraft(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    const std::string sub = args.size() > 1 ? args[1] : "";
    if (sub == "setup")
        return draftSetup(options);
    if (sub != "pick" && sub != "undo" && sub != "status" && sub != "board" && sub != "reset")
        return usage("draft takes setup, pick, undo, status, board or reset");
    int player = 0;
    if (sub == "pick") {
        if (args.size() != 3 || !parseInt(args[2], player))
            return usage("draft pick needs one PLAYER-ID");
    } else if (args.size() != 2) {
        return usage("draft " + sub + ": unexpected argument '" + args[2] + "'");
    }

    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    Singleton& registry = session.registry();
    draft::Board board(registry);
    if (const RuleResult loaded = board.load(); !loaded.ok())
        return answer(loaded);

    // Only status and board read without changing anything, which matches the changesUnless list
    // in the kDraft registration.
    if (sub == "status") {
        printText(board.clockText());
        return 0;
    }
    if (sub == "board") {
        // One tab-separated line per pick. When no player is found for the id, three empty columns
        // keep each line at seven columns.
        for (const draft::Pick& pick : board.picks()) {
            std::string line = std::to_string(pick.round) + "\t" + std::to_string(pick.pick) + "\t" +
                               board.franchiseName(pick.franchise) + "\t" + std::to_string(pick.player);
            if (const Player* drafted = registry.playerQuery().findFirstByNumber(1, pick.player))
                line += "\t" + drafted->name() + "\t" + drafted->text(4) + "\t" + drafted->text(3);
            else
                line += "\t\t\t";
            printText(line);
        }
        return 0;
    }
    RuleResult result;
    if (sub == "pick")
        result = board.pick(player);
    else if (sub == "undo")
        result = board.undo();
    else
        result = board.reset();
    if (!result.ok())
        return answer(result);
    printMessage(result.message);
    // After a reset the setup is forgotten, so no clock line is printed.
    if (sub != "reset")
        printText(board.clockText());
    return 0;
}

// Week options and positional arguments may be interleaved. --all is refused because a trade acts
// from one week on, and any other "--" argument is refused as an unknown option. `week` is set
// whenever takeWeekOption returns true without `bad`.
int cmdTrade(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    std::vector<std::string> positional;
    std::optional<int> week;
    for (std::size_t i = 1; i < args.size(); ++i) {
        bool bad = false;
        if (takeWeekOption(args, i, week, bad)) {
            if (bad)
                return kExitUsage;
            if (*week == kWholeSeason)
                return usage("trade acts from one week on: --week N");
            continue;
        }
        if (args[i].rfind("--", 0) == 0)
            return usage("trade: unknown option '" + args[i] + "'");
        positional.push_back(args[i]);
    }
    if (positional.size() != 4)
        return usage("trade needs FRANCHISE-A IDS FRANCHISE-B IDS");
    std::vector<int> fromA;
    std::vector<int> fromB;
    if (!parseIntList(positional[1], fromA) || !parseIntList(positional[3], fromB))
        return usage("trade: IDS are player ids joined by commas");

    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    // The chosen week lasts for this run only, because the session's destructor restores the
    // stored week. Without --week, the trade starts at the stored selected week, in its 0-based
    // form.
    if (week)
        session.chooseWeek(*week);
    const int from = week ? *week : session.selectedWeek();
    return answer(RosterRules(session.registry())
                      .trade(recordText(positional[0]), fromA, recordText(positional[2]), fromB, from));
}

// The log is printed in the reverse of the order it was read.
int cmdTransactions(const Options& options)
{
    std::optional<int> week;
    if (const int rc = parseWeekOnly(options.args, 1, "transactions", week); rc != 0)
        return rc;
    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    std::vector<transactions::Line> lines;
    std::string failure;
    if (transactions::read(session.registry().pro().year(), lines, failure) != 0)
        return refuse("The transaction log cannot be read (" + failure + ").");
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        // The option's week is 0-based and the log's is 1-based: --week 3 stores 2 and shows lines
        // whose week is 3. --all, like no option, shows every line.
        if (week && *week != kWholeSeason && it->week != *week + 1)
            continue;
        // The log's text is converted into the record code page here because printText converts
        // from that code page back to UTF-8.
        printText(codepage::fromUtf8(it->stamp + "\t" + std::to_string(it->week) + "\t" + it->kind + "\t" +
                                     it->franchise + "\t" + it->detail));
    }
    return 0;
}

// With no subcommand, changesUnless answers true, but cmdDraft returns a usage error before any
// session takes the lock.
const CommandRegistration kDraft(
    102, "draft",
    "  draft setup --rounds N [--snake | --straight] (--order NAME,NAME,... | --random SEED)\n"
    "                              set the draft up (snake by default); refused once a pick is made\n"
    "  draft pick PLAYER-ID        the franchise on the clock drafts the player onto its week-1 roster\n"
    "  draft undo                  take the last pick back, off the roster too\n"
    "  draft status                who is on the clock: Round R, pick P: FRANCHISE\n"
    "  draft board                 every pick made: ROUND PICK FRANCHISE PLAYER-ID NAME POS NFL\n"
    "  draft reset                 take every pick back and forget the setup\n",
    cmdDraft, [](const std::vector<std::string>& args) { return changesUnless(args, {"status", "board"}); });
const CommandRegistration kTrade(
    104, "trade",
    "  trade FRANCHISE-A IDS FRANCHISE-B IDS [--week N]\n"
    "                              A's players go to B and B's to A from the week on (IDS: 12,34)\n",
    cmdTrade, alwaysChanges);
const CommandRegistration kTransactions(
    106, "transactions",
    "  transactions [--week N]     the season's roster changes, newest first:\n"
    "                              DATE WEEK KIND FRANCHISE DETAIL\n",
    cmdTransactions, onlyReads);

} // namespace
