#pragma once

// Publishing: every page of the report tree for one or more week ranges,
// then the site map, as if each page were asked for in turn.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class ReportTree;
class Singleton;

// A week range as the week selector leaves it: first and last week index,
// and the report week (a week index, or 256 for a range).
struct PublishRange {
    int first = 0;
    int last = 0;
    int reportWeek = 0;
};

struct PublishResult {
    int written = 0;
    int nothingToReport = 0;
    // Pages that could not be written, and "FILE: reason" of the first.
    int failed = 0;
    std::string firstFailure;
    bool siteMapWritten = false;
    // The files written, relative to the league folder, site map last.
    std::vector<std::string> files;

    // When CSV files were asked for: those written beside the pages (the site
    // map, a page of links, has none), and the pages whose CSV could not be
    // written, with "FILE: reason" of the first.
    bool csvAsked = false;
    std::vector<std::string> csvFiles;
    int csvFailed = 0;
    std::string firstCsvFailure;
};

// Called after each node with how far the work is.
using PublishProgress = std::function<void(std::size_t done, std::size_t total, int written)>;

// Each range's pages in tree order; a page whose file was already written
// in this run (a whole-season page) is not written again. The report week
// and the selected week are put back afterwards.
// With `withCsv`, each page written gets its CSV files beside it as well
// (see writePageCsv).
PublishResult publishReports(Singleton& registry, ReportTree& tree, const std::vector<PublishRange>& ranges,
                             const PublishProgress& progress = {}, bool withCsv = false);

// Every single week of the season, then all weeks.
std::vector<PublishRange> everyWeekRanges(int weeks);

// The weeks a publishing covers, as the window asks them: one week, a run of
// weeks (one page per report over the run), the season totals, or every
// week one by one and then the season totals.
enum class PublishWeeks { kOneWeek, kWeekRun, kSeasonTotals, kEveryWeek };

// The ranges of that choice in a season of `weeks` weeks. `first` and
// `last` are week indexes: kOneWeek takes `first`; a run given backwards is
// turned round, and a run of one week is that week.
std::vector<PublishRange> publishRanges(PublishWeeks which, int first, int last, int weeks);

// What a publishing did, for the user: "N pages written in FOLDER, M with
// nothing to report.", or with failures "N pages written in FOLDER, M
// failed: first failure FILE: reason", and a line when the site map could
// not be written. When CSV files were asked for, a line "K CSV files
// written." follows, with the first failure when some could not be.
std::string publishSummary(const PublishResult& result, const std::string& folder);

// "K CSV files written.", or when some could not be, "K CSV files written,
// M failed: first failure FILE: reason".
std::string publishCsvSummary(const PublishResult& result);

// What the window asks after the summary when the site map was written.
constexpr const char* kShowSiteMapQuestion = "Show the site map?";
