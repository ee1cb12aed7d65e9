// The desktop program. Takes the league folder's lock (when another program
// holds it, the user may open the league read-only instead, or quit), makes
// the folder current (a folder without a season gets the sample league
// first), then runs the main window; at the end the tracked allocator writes
// its leak report there, unless the window only read the league.
//
// GRIDMARK_TIMING=1 prints how long the start took, up to the welcome page
// on the screen; GRIDMARK_TIMING=quit also closes the window then.

#include "LeagueClaim.h"
#include "records/LeagueLock.h"
#include "records/MyMemory.h"
#include "records/ReadOnlySession.h"
#include "sample/SampleLeague.h"
#include "TmainForm.h"
#include "browser/WebBrowser.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// The folder named on the command line, else the per-user data folder.
std::filesystem::path leagueFolder(int argc, char** argv)
{
    if (argc > 1)
        return argv[1];
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "Gridmark";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "Gridmark";
}

bool hasDisplay()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform)
        return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// A season is there when its player file is: the program never makes one.
bool holdsSeason(const std::filesystem::path& folder)
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("PLYR_", 0) == 0 && name.size() > 8 && name.compare(name.size() - 3, 3, ".DB") == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer clock;
    clock.start();
    if (argc > 2) {
        std::fprintf(stderr, "usage: gridmark [LEAGUE-FOLDER]\n");
        return 2;
    }
    if (!hasDisplay()) {
        std::fprintf(stderr,
                     "gridmark: there is no display to open the window on.\n"
                     "Run it from a desktop session, or under a virtual display:\n"
                     "    xvfb-run -a %s%s%s\n",
                     argv[0], argc > 1 ? " " : "", argc > 1 ? argv[1] : "");
        return 1;
    }

    QApplication app(argc, argv);
    app.setApplicationName("Gridmark");
    app.setApplicationDisplayName("Gridmark '98");

    const std::filesystem::path folder = leagueFolder(argc, argv);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Held until the very end: the leak report at exit is the holder's too.
    LeagueLock lock;
    const LeagueAccess access = claimLeague(lock, folder.string());
    if (access == LeagueAccess::kQuit)
        return 1;
    const bool readOnly = access == LeagueAccess::kReadOnly;
    if (readOnly) {
        ReadOnlySession::begin();
        if (ReadOnlySession::scratchFolder().empty()) {
            std::fprintf(stderr, "gridmark: no private folder for a read-only window can be made in %s.\n",
                         std::filesystem::temp_directory_path(ec).c_str());
            ReadOnlySession::end();
            return 1;
        }
    } else if (!holdsSeason(folder)) {
        std::fprintf(stderr, "gridmark: no season in %s yet; making the sample league there...\n",
                     folder.c_str());
        const SampleLeagueResult sample = createSampleLeague(folder.string());
        if (!sample.created)
            std::fprintf(stderr, "gridmark: %s\n", sample.message.c_str());
    }
    std::filesystem::current_path(folder, ec);
    if (ec) {
        std::fprintf(stderr, "gridmark: cannot use %s as the league folder: %s\n", folder.c_str(),
                     ec.message().c_str());
        ReadOnlySession::end();
        return 1;
    }

    const char* timing = std::getenv("GRIDMARK_TIMING");
    const bool timed = timing && *timing && std::strcmp(timing, "0") != 0;
    const bool quitAfterTiming = timed && std::strcmp(timing, "quit") == 0;

    // Made once the session is known: a reader's allocator writes no report.
    MyMemory::ensureAllocator();
    int rc = 0;
    {
        TmainForm mainForm;
        const qint64 built = clock.elapsed();
        if (timed) {
            auto reported = std::make_shared<bool>(false);
            QObject::connect(mainForm.browser(), &WebBrowser::documentAvailable, &mainForm, [&, reported] {
                if (std::exchange(*reported, true))
                    return;
                // Once the events queued by showing the window (its first
                // paint among them) have been handled.
                QTimer::singleShot(0, &mainForm, [&] {
                    std::fprintf(stderr,
                                 "gridmark: window built %lld ms, welcome page shown %lld ms after start\n",
                                 static_cast<long long>(built), static_cast<long long>(clock.elapsed()));
                    if (quitAfterTiming)
                        mainForm.close();
                });
            });
        }
        mainForm.show();
        rc = app.exec();
    }
    MyMemory::destroyAllocator();
    if (readOnly)
        ReadOnlySession::end();
    return rc;
}
