/*
 * Publishes every page of a report tree over a set of week ranges, writing each distinct file
 * once. It can also write each written page's tables as CSV on a worker thread while the next page
 * is generated. publishReports sets the report and selected week preferences for each range and
 * restores them before the site map is written. It counts pages written, failed and with nothing
 * to report, which the summary helpers put into words.
 */
#include "reports/ReportPublish.h"

#include "league/FieldKind.h"
#include "league/Preferences.h"
#include "records/Singleton.h"
#include "reports/PageCsv.h"
#include "reports/ReportTree.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

namespace {

// Writes the CSV files of the pages handed to it on a thread of its own, so
// that one page's tables become CSV while the next page is generated. It
// touches only the files it is given (the generator never writes a page
// twice in one publishing). Without a thread to be had, each page's files
// are written as it is handed over.
class CsvBesidePages {
public:
    CsvBesidePages()
    {
        // Every member is constructed before the body starts the thread that uses them. When no
        // thread can be started, std::thread throws system_error; the worker is then left empty,
        // and add writes each page at once.
        try {
            m_worker = std::thread([this] { run(); });
        } catch (const std::system_error&) {
            m_worker = std::thread();
        }
    }
    CsvBesidePages(const CsvBesidePages&) = delete;
    CsvBesidePages& operator=(const CsvBesidePages&) = delete;
    ~CsvBesidePages() { finish(); }

    void add(const std::string& page)
    {
        // Without a worker, the page's CSV is written here, on the caller's thread.
        if (!m_worker.joinable()) {
            m_results.push_back(writePageCsv(page));
            return;
        }
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_pages.push_back(page);
        }
        // The worker is notified after the lock is released, so on waking it does not block on the
        // lock.
        m_wake.notify_one();
    }

    // Waits for the last page's files; the results in the order the pages
    // were handed over.
    std::vector<PageCsvResult> finish()
    {
        // m_closed is set under the lock so the worker's wait sees it; join then waits until every
        // queued page is written.
        if (m_worker.joinable()) {
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_closed = true;
            }
            m_wake.notify_one();
            m_worker.join();
        }
        // The results are read only after join, when the worker no longer touches them.
        return std::move(m_results);
    }

private:
    void run()
    {
        for (;;) {
            std::string page;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                // Wakes for a new page or for close, and returns only when closed with an empty
                // queue, so every page queued before finish is written.
                m_wake.wait(lock, [this] { return m_closed || !m_pages.empty(); });
                if (m_pages.empty())
                    return;
                // The page is taken under the lock and written after the lock is released, so add
                // never waits on a CSV write.
                page = std::move(m_pages.front());
                m_pages.pop_front();
            }
            // Only this thread adds results until it is joined.
            m_results.push_back(writePageCsv(page));
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::string> m_pages;
    bool m_closed = false;
    std::vector<PageCsvResult> m_results;
    std::thread m_worker;
};

} // namespace

PublishResult publishReports(Singleton& registry, ReportTree& tree, const std::vector<PublishRange>& ranges,
                             const PublishProgress& progress, bool withCsv)
{
    PublishResult result;
    result.csvAsked = withCsv;
    Preferences& prefs = registry.preferences();
    // Both week preferences are saved here and put back before the site map is written.
    const int selectedWeek = prefs.value(Preferences::kSelectedWeek);
    const int reportWeek = prefs.value(Preferences::kReportWeek);
    const std::vector<ReportTree::Node*> nodes = tree.pageNodes();
    // The progress total counts every node of every range, including files that are skipped.
    const std::size_t total = nodes.size() * ranges.size();
    std::size_t done = 0;
    std::set<std::string> seen;
    std::optional<CsvBesidePages> csv;
    if (withCsv)
        csv.emplace();
    for (const PublishRange& range : ranges) {
        // The whole-season range leaves the selected week as the previous range set it.
        if (range.reportWeek != kWholeSeason)
            prefs.setNumber(Preferences::kSelectedWeek, range.reportWeek);
        prefs.setNumber(Preferences::kReportWeek, range.reportWeek);
        for (ReportTree::Node* node : nodes) {
            ++done;
            const std::string file = tree.fileNameOf(node, range.first, range.last);
            // A node with no file name, or one whose file was already written for an earlier node
            // or range, is skipped but still counted for progress.
            if (!file.empty() && seen.insert(file).second) {
                const ReportTree::Outcome outcome = tree.generateNode(node, range.first, range.last);
                // Only result 0 with no message counts as written and goes to the CSV worker. A
                // write failure is counted and keeps the first failure's text, and any other
                // outcome counts as nothing to report.
                if (outcome.result == 0 && outcome.message.empty()) {
                    ++result.written;
                    result.files.push_back(outcome.path);
                    if (csv)
                        csv->add(outcome.path);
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
    if (csv) {
        // finish waits for the worker; the results come in page order, and only the first CSV
        // failure's text is kept.
        for (const PageCsvResult& page : csv->finish()) {
            result.csvFiles.insert(result.csvFiles.end(), page.files.begin(), page.files.end());
            if (page.result != 0 && result.csvFailed++ == 0)
                result.firstCsvFailure = page.failure;
        }
    }
    prefs.setNumber(Preferences::kSelectedWeek, selectedWeek);
    prefs.setNumber(Preferences::kReportWeek, reportWeek);
    const ReportTree::Outcome map = tree.generateSiteMap();
    // The site map counts as written only with result 0 and no write failure; a write failure
    // counts as one more failed page and keeps the first failure's text.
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
    // Three weeks give 0-0, 1-1 and 2-2, then 0-2 for the season; zero weeks give only the season
    // range 0-0.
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
        // A reversed run is put in order, so 5 to 2 becomes 2 to 5 and is reported as the whole
        // season; a run of one week is reported as that week.
        if (first > last)
            std::swap(first, last);
        if (first == last)
            return {{first, first, first}};
        return {{first, last, kWholeSeason}};
    case PublishWeeks::kSeasonTotals: return {{0, seasonLast, kWholeSeason}};
    case PublishWeeks::kEveryWeek: return everyWeekRanges(weeks);
    }
    // A value outside the four cases gives no ranges.
    return {};
}

std::string publishCsvSummary(const PublishResult& result)
{
    // A page's CSV stops at its first file that fails, so the failures
    // counted are files as well as pages.
    const std::string written = std::to_string(result.csvFiles.size()) + " CSV files written";
    if (result.csvFailed == 0)
        return written + ".";
    return written + ", " + std::to_string(result.csvFailed) + " failed: first failure " +
           result.firstCsvFailure;
}

std::string publishSummary(const PublishResult& result, const std::string& folder)
{
    std::string text = std::to_string(result.written) + " pages written in " + folder;
    // With failures, the nothing-to-report count is left out; "12 pages written in site, 3 with
    // nothing to report." appears only when nothing failed.
    if (result.failed > 0)
        text += ", " + std::to_string(result.failed) + " failed: first failure " + result.firstFailure;
    else
        text += ", " + std::to_string(result.nothingToReport) + " with nothing to report.";
    if (!result.siteMapWritten)
        text += "\nThe site map could not be written.";
    if (result.csvAsked)
        text += "\n" + publishCsvSummary(result);
    return text;
}
