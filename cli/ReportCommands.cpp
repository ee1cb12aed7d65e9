// The report tree from the command line: show it, generate one node's page,
// the site map, or every page at once.

#include "CliSupport.h"
#include "PagePdfOutput.h"

#include "league/FieldKind.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "reports/PageCsv.h"
#include "reports/ReportPublish.h"
#include "reports/ReportTree.h"
#include "records/Singleton.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// The weeks a report covers, as week indices, with the report week that the
// main window's week selector would leave behind.
struct Range {
    // First and last are 0-based week indices: a typed --weeks 3-5 becomes 2 and 4. A span of
    // several weeks leaves kWholeSeason as the report week.
    int first = 0;
    int last = 0;
    int reportWeek = 0;
};

// --week N, --weeks A-B or --all; none given: the stored report week.
struct RangeOption {
    // Set when any week option was taken. When it is false, resolveRange falls back to the
    // session's stored report week.
    bool given = false;
    // Set when the single week option was kWholeSeason; resolveRange widens that to the whole
    // season.
    bool all = false;
    int first = 0;
    int last = 0;
};

// Tries args[i] as a week option. It returns true when args[i] was one, consumed along with its
// value, and false when args[i] is something else for the caller to handle. On a bad value the
// usage text is printed, bad is set and true is still returned, so callers must test bad before
// going on.
bool takeRangeOption(const std::vector<std::string>& args, std::size_t& i, RangeOption& range, bool& bad)
{
    if (args[i] == "--weeks") {
        int a = 0;
        int b = 0;
        // A missing value becomes empty text. Empty text has no dash, so it lands in the usage
        // error instead of reading past the end of args.
        const std::string text = i + 1 < args.size() ? args[i + 1] : std::string();
        const std::size_t dash = text.find('-');
        // Typed weeks are 1-based. A reversed range such as 5-3, a week below 1 or a week past
        // kWeekSlots is refused.
        if (dash == std::string::npos || !parseInt(text.substr(0, dash), a) || !parseInt(text.substr(dash + 1), b) ||
            a < 1 || b > kWeekSlots || a > b) {
            usage("--weeks needs a range of weeks A-B from 1 to 20");
            bad = true;
            return true;
        }
        // Stored 0-based: 3-5 becomes first 2, last 4.
        range = {true, false, a - 1, b - 1};
        // Skips the value just consumed; the caller's loop increment then moves on to the next
        // argument.
        ++i;
        return true;
    }
    // Any other argument goes to takeWeekOption, which handles the single-week forms and says
    // whether args[i] was one of them.
    std::optional<int> week;
    if (!takeWeekOption(args, i, week, bad))
        return false;
    if (!bad) {
        range.given = true;
        // --all arrives as the kWholeSeason week value, not as a separate flag.
        range.all = *week == kWholeSeason;
        range.first = range.last = *week;
    }
    return true;
}

// Turns the typed option into concrete weeks in one of three ways. A span of distinct weeks is
// kept as is, with kWholeSeason as the report week. A single week gives that week three times.
// kWholeSeason, whether typed or stored when nothing is typed, spans 0 to the season's last week:
// with 17 weeks it gives {0, 16, kWholeSeason}.
Range resolveRange(const SeasonSession& session, const RangeOption& option)
{
    const int weeks = session.registry().pro().weeks();
    // A season with no weeks still yields the range 0-0 instead of ending at -1.
    const int seasonLast = weeks > 0 ? weeks - 1 : 0;
    // --weeks 4-4 has first equal to last, so it falls through and is treated exactly like a
    // single week 4.
    if (option.given && !option.all && option.first != option.last)
        return {option.first, option.last, kWholeSeason};
    const int week = option.given ? (option.all ? kWholeSeason : option.first) : session.reportWeek();
    if (week == kWholeSeason)
        return {0, seasonLast, kWholeSeason};
    return {week, week, week};
}

// Prints depth-first, indenting each level two spaces more than its parent: a grandchild gets four
// spaces.
void printTree(const std::vector<std::unique_ptr<ReportTree::Node>>& nodes, int depth)
{
    for (const auto& node : nodes) {
        printText(std::string(std::size_t(2 * depth), ' ') + node->text);
        printTree(node->children, depth + 1);
    }
}

int cmdTree(const Options& options)
{
    // args[0] is the command word itself, so any second entry is extra.
    if (options.args.size() > 1)
        return usage("tree: unexpected argument '" + options.args[1] + "'");
    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    // build() fills the tree from the open session's registry; topLevel() has nothing before it
    // runs.
    ReportTree tree(session.registry());
    tree.build();
    printTree(tree.topLevel(), 0);
    return 0;
}

// What a page is wanted as besides itself.
struct PageCopies {
    bool csv = false;
    bool pdf = false;
};

// The answer to one generation request, as the main window would take it;
// the page's CSV files and its PDF, when asked for, are written beside it,
// named after it, and their paths printed after the page's.
int reportOutcome(const ReportTree::Outcome& outcome, PageCopies copies = {})
{
    // A message from the tree takes precedence over any path it also returned.
    if (!outcome.message.empty())
        return refuse(outcome.message);
    // No file written, or a nonzero result, counts as a refusal, with a plain note on stderr
    // instead of the tree's message.
    if (outcome.path.empty() || outcome.result != 0) {
        std::fprintf(stderr, "Nothing to report.\n");
        return kExitRefused;
    }
    // A path: already as the system names it.
    printResult("%s\n", outcome.path.c_str());
    if (copies.csv) {
        // The CSV copies are made from the page file just written, so this step comes after the
        // page path is printed.
        const PageCsvResult written = writePageCsv(outcome.path);
        // Files already written are printed even when a later one failed, so the user sees what
        // exists before the refusal.
        for (const std::string& file : written.files)
            printResult("%s\n", file.c_str());
        if (written.result != 0)
            return refuse(pageCsvMessage(written));
    }
    // The PDF is attempted only when the CSV step did not refuse, and its status becomes the
    // command's status.
    return copies.pdf ? printPagePdf(outcome.path) : 0;
}

int cmdReport(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    std::vector<std::string> path;
    RangeOption option;
    PageCopies copies;
    // Starts at 1, past the command word. Range and copy options may appear anywhere among the
    // path parts.
    for (std::size_t i = 1; i < args.size(); ++i) {
        bool bad = false;
        if (takeRangeOption(args, i, option, bad)) {
            if (bad)
                return kExitUsage;
            continue;
        }
        if (args[i] == "--csv" || args[i] == "--pdf") {
            (args[i] == "--csv" ? copies.csv : copies.pdf) = true;
            continue;
        }
        // Any other option, or a fourth path part, is rejected, because the path names at most a
        // group, a child and a grandchild.
        if (args[i].rfind("--", 0) == 0 || path.size() == 3)
            return usage("report: unexpected argument '" + args[i] + "'");
        // Path parts are converted with recordText so that they compare against the tree's own
        // text.
        path.push_back(recordText(args[i]));
    }
    if (path.empty())
        return usage("report needs a GROUP");

    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    const Range range = resolveRange(session, option);
    // The report week is chosen before the tree is built, so the nodes and their generation see
    // the week the main window would leave.
    session.chooseWeek(range.reportWeek);
    ReportTree tree(session.registry());
    tree.build();

    ReportTree::Node* node = tree.find(path);
    if (!node) {
        std::string joined;
        for (const std::string& part : path)
            joined += (joined.empty() ? "" : " / ") + part;
        return refuse("No report \"" + joined + "\" in the report tree (see gridmark-cli tree).");
    }
    // The site map is a page of links: it has no CSV.
    if (node == tree.groupNode(ReportTree::kSiteMap))
        return reportOutcome(tree.generateSiteMap(), {false, copies.pdf});
    std::string message;
    // Each node from the target up to the root must allow expansion. The first refusal's message
    // is printed and nothing is generated.
    for (ReportTree::Node* at = node; at; at = at->parent) {
        if (!tree.mayExpand(at, &message))
            return refuse(message);
    }
    // A negative group marks a folder node that only holds other reports.
    if (node->group < 0)
        return refuse("\"" + node->text +
                      "\" is not a report: name one of the reports under it (see gridmark-cli tree).");
    // Generates the page for the resolved 0-based week span, with the copies asked for.
    return reportOutcome(tree.generateNode(node, range.first, range.last), copies);
}

int cmdSiteMap(const Options& options)
{
    if (options.args.size() > 1)
        return usage("sitemap: unexpected argument '" + options.args[1] + "'");
    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    ReportTree tree(session.registry());
    tree.build();
    return reportOutcome(tree.generateSiteMap());
}

// Publishes every page over one or more week ranges. --every-week asks everyWeekRanges for the
// ranges; otherwise the single resolved range is used. The exit status is refused on any page
// failure, any CSV failure or an unwritten site map.
int cmdPublish(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    RangeOption option;
    bool everyWeek = false;
    bool csv = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        bool bad = false;
        if (takeRangeOption(args, i, option, bad)) {
            if (bad)
                return kExitUsage;
            continue;
        }
        if (args[i] == "--every-week") {
            everyWeek = true;
            continue;
        }
        if (args[i] == "--csv") {
            csv = true;
            continue;
        }
        return usage("publish: unexpected argument '" + args[i] + "'");
    }
    // --every-week chooses its own ranges, so a week option next to it is refused before the
    // season is opened.
    if (everyWeek && option.given)
        return usage("publish: --every-week covers every week; give no week option with it");

    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    std::vector<PublishRange> ranges;
    if (everyWeek) {
        ranges = everyWeekRanges(session.registry().pro().weeks());
    } else {
        const Range range = resolveRange(session, option);
        ranges.push_back({range.first, range.last, range.reportWeek});
    }

    ReportTree tree(session.registry());
    tree.build();
    // The progress bar is drawn only when stdout is a terminal, so piped output holds only the
    // summary lines.
    const bool terminal = ::isatty(STDOUT_FILENO) != 0;
    PublishProgress progress;
    if (terminal) {
        progress = [](std::size_t done, std::size_t total, int written) {
            // Redraws every 25 pages and on the last page. For example, 50 of 200 done is 25
            // percent: five '#' of twenty, then "25%" and the page count.
            if (done % 25 != 0 && done != total)
                return;
            // A total of 0 is divided as 1, so an empty publish does not divide by zero.
            const int percent = static_cast<int>(100 * done / (total ? total : 1));
            // The precision percent / 5 takes that many characters from the twenty-'#' string. The
            // leading \r returns to the start of the line, so each draw overwrites the last one.
            printResult("\r[%-20.*s] %3d%%  %d pages", percent / 5, "####################", percent, written);
            flushResults();
        };
    }
    const PublishResult result = publishReports(session.registry(), tree, ranges, progress, csv);
    // Ends the overwritten progress line before any summary is printed.
    if (terminal)
        printResult("\n");
    // On page failures, the page summary and the CSV report are skipped and the status is refused.
    if (result.failed > 0) {
        // The first failure says what to mend (a full disk, a folder that
        // may not be written); the rest most likely share it.
        printMessage(std::to_string(result.written) + " pages written, " + std::to_string(result.failed) +
                     " failed: first failure " + result.firstFailure);
        return kExitRefused;
    }
    printResult("%d pages written, %d with nothing to report\n", result.written, result.nothingToReport);
    // whole starts from the site map result and is cleared by CSV failures, so only when both
    // succeed is the status 0.
    bool whole = result.siteMapWritten;
    if (csv) {
        printResult("%zu CSV files written.\n", result.csvFiles.size());
        if (result.csvFailed > 0) {
            printMessage(std::to_string(result.csvFailed) + (result.csvFailed == 1 ? " CSV file" : " CSV files") +
                         " failed: first failure " + result.firstCsvFailure);
            whole = false;
        }
    }
    if (!result.siteMapWritten)
        std::fprintf(stderr, "The site map could not be written.\n");
    return whole ? 0 : kExitRefused;
}

// tree is registered with onlyReads, unlike the three commands that write files, which use
// alwaysChanges.
const CommandRegistration kTree(150, "tree", "  tree                        the report tree, two blanks of indent a level\n",
                                cmdTree, onlyReads);
const CommandRegistration kReport(160, "report",
                                  "  report GROUP [CHILD [GRANDCHILD]] [--week N | --weeks A-B | --all]\n"
                                  "         [--csv] [--pdf]      generate that node's report; prints its file\n"
                                  "                              (--csv: and each table's CSV file beside it;\n"
                                  "                              --pdf: and the page as printed, NAME.pdf)\n",
                                  cmdReport, alwaysChanges);
const CommandRegistration kSiteMap(170, "sitemap", "  sitemap                     write the report site map\n",
                                   cmdSiteMap, alwaysChanges);
const CommandRegistration kPublish(180, "publish",
                                   "  publish [--week N | --weeks A-B | --all] [--every-week] [--csv]\n"
                                   "                              every report page of the range, then the site map\n"
                                   "                              (--csv: each page's CSV files beside it too)\n",
                                   cmdPublish, alwaysChanges);

} // namespace
