#include "reports/ReportPublish.h"

#include "league/FieldKind.h"
#include "league/Preferences.h"
#include "reports/ReportTree.h"
#include "records/Singleton.h"

#include <set>
#include <utility>

PublishResult publishReports(Singleton& registry, ReportTree& tree, const std::vector<PublishRange>& ranges,
                             const PublishProgress& progress)
{
    PublishResult result;
    Preferences& prefs = registry.preferences();
    const int selectedWeek = prefs.value(Preferences::kSelectedWeek);
    const int reportWeek = prefs.value(Preferences::kReportWeek);
    const std::vector<ReportTree::Node*> nodes = tree.pageNodes();
    const std::size_t total = nodes.size() * ranges.size();
    std::size_t done = 0;
    std::set<std::string> seen;
    for (const PublishRange& range : ranges) {
        if (range.reportWeek != kWholeSeason)
            prefs.setNumber(Preferences::kSelectedWeek, range.reportWeek);
        prefs.setNumber(Preferences::kReportWeek, range.reportWeek);
        for (ReportTree::Node* node : nodes) {
            ++done;
            const std::string file = tree.fileNameOf(node, range.first, range.last);
            if (!file.empty() && seen.insert(file).second) {
                const ReportTree::Outcome outcome = tree.generateNode(node, range.first, range.last);
                if (outcome.result == 0 && outcome.message.empty()) {
                    ++result.written;
                    result.files.push_back(outcome.path);
                } else if (outcome.writeFailed) {
                    if (result.failed++ == 0)
                        result.firstFailure = outcome.failure;
                } else {
                    ++result.nothingToReport;
                }
            }
            if (progress)
                progress(done, total, result.written);
        }
    }
    prefs.setNumber(Preferences::kSelectedWeek, selectedWeek);
    prefs.setNumber(Preferences::kReportWeek, reportWeek);
    const ReportTree::Outcome map = tree.generateSiteMap();
    result.siteMapWritten = map.result == 0 && !map.writeFailed;
    if (result.siteMapWritten)
        result.files.push_back(map.path);
    else if (map.writeFailed && result.failed++ == 0)
        result.firstFailure = map.failure;
    return result;
}

std::vector<PublishRange> everyWeekRanges(int weeks)
{
    std::vector<PublishRange> ranges;
    for (int week = 0; week < weeks; ++week)
        ranges.push_back({week, week, week});
    ranges.push_back({0, weeks > 0 ? weeks - 1 : 0, kWholeSeason});
    return ranges;
}

std::vector<PublishRange> publishRanges(PublishWeeks which, int first, int last, int weeks)
{
    const int seasonLast = weeks > 0 ? weeks - 1 : 0;
    switch (which) {
    case PublishWeeks::kOneWeek: return {{first, first, first}};
    case PublishWeeks::kWeekRun:
        if (first > last)
            std::swap(first, last);
        if (first == last)
            return {{first, first, first}};
        return {{first, last, kWholeSeason}};
    case PublishWeeks::kSeasonTotals: return {{0, seasonLast, kWholeSeason}};
    case PublishWeeks::kEveryWeek: return everyWeekRanges(weeks);
    }
    return {};
}

std::string publishSummary(const PublishResult& result, const std::string& folder)
{
    std::string text = std::to_string(result.written) + " pages written in " + folder;
    if (result.failed > 0)
        text += ", " + std::to_string(result.failed) + " failed: first failure " + result.firstFailure;
    else
        text += ", " + std::to_string(result.nothingToReport) + " with nothing to report.";
    if (!result.siteMapWritten)
        text += "\nThe site map could not be written.";
    return text;
}
