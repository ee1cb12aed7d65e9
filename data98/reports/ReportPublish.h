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
};

// Called after each node with how far the work is.
using PublishProgress = std::function<void(std::size_t done, std::size_t total, int written)>;

// Each range's pages in tree order; a page whose file was already written
// in this run (a whole-season page) is not written again. The report week
// and the selected week are put back afterwards.
PublishResult publishReports(Singleton& registry, ReportTree& tree, const std::vector<PublishRange>& ranges,
                             const PublishProgress& progress = {});

// Every single week of the season, then all weeks.
std::vector<PublishRange> everyWeekRanges(int weeks);
