#pragma once

// What the window benchmarks share: the sample league in a folder of its own
// with its season open, and a main that runs them offscreen, where a message
// box (which would wait for a click that never comes) ends the run.

#include "AppMessage.h"
#include "league/Preferences.h"
#include "league/SeasonOpening.h"
#include "records/Singleton.h"
#include "sample/SampleLeague.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

class SampleSeason {
public:
    SampleSeason(benchmark::State& state, const char* name)
        : m_folder(std::filesystem::temp_directory_path() /
                   ("gridmark-" + std::string(name) + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(m_folder);
        m_previous = std::filesystem::current_path();
        const SampleLeagueResult sample = createSampleLeague(m_folder.string());
        if (!sample.created)
            state.SkipWithError(sample.message.c_str());
        std::filesystem::current_path(m_folder);
        Singleton& registry = Singleton::instance();
        registry.preferences().load();
        if (!openThisSeason(registry, 1998).opened)
            state.SkipWithError("the season did not open");
    }
    ~SampleSeason()
    {
        Singleton::teardown();
        std::error_code ec;
        std::filesystem::current_path(m_previous, ec);
        std::filesystem::remove_all(m_folder, ec);
    }
    SampleSeason(const SampleSeason&) = delete;
    SampleSeason& operator=(const SampleSeason&) = delete;

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_previous;
};

inline int runWindowBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setAppMessageHandler([](QWidget*, const AppMessage& message) {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(message.text));
        std::exit(1);
        return QMessageBox::Ok;
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
