#pragma once

// Writes a season's record files straight from their byte layouts, so the
// benchmarks measure loading on files of a real league's size.

#include <filesystem>
#include <string>

struct LeagueSize {
    int players = 2048;
    int franchises = 16;
    int rosterWeeks = 17;
    int rosterSize = 20;
    int divisions = 8;
};

// PLYR_98.DB, TEAM_98.DB, DIV_98.DB and an empty SCHED_98.DB for 1998 in
// `folder`. Franchise f plays in division 3 + 2 * (f % divisions).
void writeLeagueFiles(const std::string& folder, const LeagueSize& size);

// A week-1 statistics file of 750 records for players the season of
// writeLeagueFiles knows, each with the position code the file uses.
void writeWeekFile(const std::string& path);

// A season of writeLeagueFiles opened in a folder of its own under the
// temporary folder (made current, as the program runs in its league), with
// its head-to-head schedule generated. Torn down and removed when it goes.
class OpenedLeague {
public:
    OpenedLeague(const std::string& name, const LeagueSize& size);
    ~OpenedLeague();
    OpenedLeague(const OpenedLeague&) = delete;
    OpenedLeague& operator=(const OpenedLeague&) = delete;

    bool opened() const { return m_opened; }

private:
    std::filesystem::path m_path;
    bool m_opened = false;
};
