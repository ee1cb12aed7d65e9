// Publishing the sample league: every page of the report tree for all weeks
// (and for every single week), set against writing the same bytes without
// generating them; and one report, the standings by record for all weeks.

#include "league/Preferences.h"
#include "league/Pro.h"
#include "reports/ReportPublish.h"
#include "reports/ReportTree.h"
#include "sample/SampleLeague.h"
#include "league/SeasonOpening.h"
#include "records/Singleton.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The sample league, opened as the program opens it, for one benchmark.
class SampleSeason {
public:
    explicit SampleSeason(const char* name)
        : m_folder(fs::temp_directory_path() / (std::string("gridmark-") + name + "-" + std::to_string(::getpid())))
    {
        m_made = createSampleLeague(m_folder.string()).created;
        if (!m_made)
            return;
        fs::current_path(m_folder);
        Singleton& registry = Singleton::instance();
        registry.preferences().load();
        m_made = openThisSeason(registry, 1998).opened;
        m_tree = std::make_unique<ReportTree>(registry);
        m_tree->build();
    }
    ~SampleSeason()
    {
        m_tree.reset();
        if (Singleton::exists())
            Singleton::teardown();
        fs::current_path(fs::temp_directory_path());
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }

    bool made() const { return m_made; }
    ReportTree& tree() { return *m_tree; }
    int weeks() const { return Singleton::instance().pro().weeks(); }

private:
    fs::path m_folder;
    bool m_made = false;
    std::unique_ptr<ReportTree> m_tree;
};

struct Written {
    std::string path;
    std::string bytes;
};

std::vector<Written> readBack(const std::vector<std::string>& files)
{
    std::vector<Written> pages;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        pages.push_back({file, std::string(std::istreambuf_iterator<char>(in), {})});
    }
    return pages;
}

// Writes the same pages into their folders under `root` as plain files:
// what publishing costs without generating anything.
double rawWriteMilliseconds(const std::vector<Written>& pages, const fs::path& root)
{
    const auto start = std::chrono::steady_clock::now();
    for (const Written& page : pages) {
        const fs::path target = root / page.path;
        fs::create_directories(target.parent_path());
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (fd < 0)
            continue;
        if (::write(fd, page.bytes.data(), page.bytes.size()) < 0) {
            // Nothing to do: the figure is a floor either way.
        }
        ::close(fd);
    }
    const auto stop = std::chrono::steady_clock::now();
    fs::remove_all(root);
    return std::chrono::duration<double, std::milli>(stop - start).count();
}

void publish(benchmark::State& state, bool everyWeek)
{
    SampleSeason season(everyWeek ? "publish-every" : "publish-all");
    if (!season.made()) {
        state.SkipWithError("the sample league did not open");
        return;
    }
    const std::vector<PublishRange> ranges =
        everyWeek ? everyWeekRanges(season.weeks())
                  : std::vector<PublishRange>{{0, season.weeks() - 1, 256}};
    PublishResult result;
    for (auto _ : state)
        result = publishReports(Singleton::instance(), season.tree(), ranges);

    const std::vector<Written> pages = readBack(result.files);
    double bytes = 0;
    for (const Written& page : pages)
        bytes += double(page.bytes.size());
    double raw = 0;
    constexpr int kRawRuns = 3;
    for (int i = 0; i < kRawRuns; ++i)
        raw += rawWriteMilliseconds(pages, "raw-copy");
    state.counters["pages"] = double(result.files.size());
    state.counters["MB"] = bytes / 1e6;
    state.counters["raw_write_ms"] = raw / kRawRuns;
}

void BM_PublishAllWeeks(benchmark::State& state)
{
    publish(state, false);
}
BENCHMARK(BM_PublishAllWeeks)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PublishEveryWeek(benchmark::State& state)
{
    publish(state, true);
}
BENCHMARK(BM_PublishEveryWeek)->Unit(benchmark::kMillisecond)->Iterations(1);

// Milliseconds of processor time the whole process has used, every thread
// counted.
double processCpuMilliseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Publishing all weeks with every page's CSV files beside it, against the
// same publishing without them, run in turn so that both see the same
// machine. The goal: the CSV files cost less than the pages themselves
// (a ratio under 2, in elapsed time). The CSV files are written on a
// second thread, so the processor time of both is shown as well.
void BM_PublishAllWeeksCsv(benchmark::State& state)
{
    SampleSeason season("publish-csv");
    if (!season.made()) {
        state.SkipWithError("the sample league did not open");
        return;
    }
    const std::vector<PublishRange> ranges{{0, season.weeks() - 1, 256}};
    using Clock = std::chrono::steady_clock;
    double plainMs = 0;
    double csvMs = 0;
    double plainCpuMs = 0;
    double csvCpuMs = 0;
    int runs = 0;
    PublishResult result;
    for (auto _ : state) {
        const double startCpu = processCpuMilliseconds();
        const auto start = Clock::now();
        publishReports(Singleton::instance(), season.tree(), ranges);
        const auto middle = Clock::now();
        const double middleCpu = processCpuMilliseconds();
        result = publishReports(Singleton::instance(), season.tree(), ranges, {}, true);
        const auto stop = Clock::now();
        plainCpuMs += middleCpu - startCpu;
        csvCpuMs += processCpuMilliseconds() - middleCpu;
        plainMs += std::chrono::duration<double, std::milli>(middle - start).count();
        csvMs += std::chrono::duration<double, std::milli>(stop - middle).count();
        ++runs;
    }
    if (result.csvFailed > 0 || result.csvFiles.empty()) {
        state.SkipWithError("the CSV files were not written");
        return;
    }
    state.counters["pages"] = double(result.written);
    state.counters["csv_files"] = double(result.csvFiles.size());
    state.counters["publish_ms"] = plainMs / runs;
    state.counters["publish_csv_ms"] = csvMs / runs;
    state.counters["ratio"] = plainMs > 0 ? csvMs / plainMs : 0;
    state.counters["publish_cpu_ms"] = plainCpuMs / runs;
    state.counters["publish_csv_cpu_ms"] = csvCpuMs / runs;
    state.counters["cpu_ratio"] = plainCpuMs > 0 ? csvCpuMs / plainCpuMs : 0;
}
BENCHMARK(BM_PublishAllWeeksCsv)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StandingsByRecordAllWeeks(benchmark::State& state)
{
    SampleSeason season("standings");
    if (!season.made()) {
        state.SkipWithError("the sample league did not open");
        return;
    }
    ReportTree& tree = season.tree();
    ReportTree::Node* node = tree.find({"Franchise Reports", "Standings: By Record"});
    Singleton::instance().preferences().setNumber(Preferences::kReportWeek, 256);
    for (auto _ : state) {
        if (tree.generateNode(node, 0, season.weeks() - 1).result != 0)
            state.SkipWithError("the standings were not written");
    }
}
BENCHMARK(BM_StandingsByRecordAllWeeks)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
