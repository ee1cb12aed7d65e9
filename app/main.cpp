// The desktop program. Makes the league folder current, then runs the main
// window; at the end the tracked allocator writes its leak report there.

#include "MyMemory.h"
#include "TmainForm.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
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

} // namespace

int main(int argc, char** argv)
{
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

    const std::filesystem::path folder = leagueFolder(argc, argv);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::current_path(folder, ec);
    if (ec) {
        std::fprintf(stderr, "gridmark: cannot use %s as the league folder: %s\n", folder.c_str(),
                     ec.message().c_str());
        return 1;
    }

    MyMemory::ensureAllocator();
    int rc = 0;
    {
        QApplication app(argc, argv);
        app.setApplicationName("Gridmark");
        app.setApplicationDisplayName("Gridmark '98");
        TmainForm mainForm;
        mainForm.show();
        rc = app.exec();
    }
    MyMemory::destroyAllocator();
    return rc;
}
