#pragma once

// Opening a season, shared by the desktop program and the command line: the
// season state, the NFL table's year, the scoring system and the schedule,
// then the loading of players, franchises, divisions and report definitions
// into the record cache, and the week flags rebuilt from the statistics.

#include <functional>
#include <string>
#include <vector>

class Pro;
class Singleton;

// What the loading left behind, for the menus and the status bar.
struct SeasonLoad {
    bool playersLoaded = false;
    int playerCount = 0;
    bool teamsLoaded = false;
    int teamCount = 0;
    bool divisionsLoaded = false;
    int divisionCount = 0;
    bool reportsLoaded = false;
    int reportCount = 0;
};

struct SeasonOpenResult {
    bool opened = false;
    // The season open before (0 when none), which the caller may offer to
    // reopen when this opening failed.
    int previousYear = 0;
    // The loading errors in the order they happened, then the one open
    // failure, each a message to show the user.
    std::vector<std::string> messages;
    SeasonLoad load;
};

// Reports each loading step's status text ("Loading Player Database...").
using SeasonProgress = std::function<void(const std::string& status)>;

// Seasons of 1993 or before open nothing. The preferences must be loaded.
SeasonOpenResult openThisSeason(Singleton& registry, int year, const SeasonProgress& progress = {});

// A season the season dialog offers: one whose player file lies in the
// current folder, with the NFL table's teams and weeks for its year (0 and 0
// for a year the table does not know).
struct SeasonChoice {
    int year = 0;
    int nflTeams = 0;
    int weeks = 0;
};

// The seasons of the NFL table's years that can be opened, in year order.
// The NFL table's year is left as it was.
std::vector<SeasonChoice> availableSeasons(Pro& pro);

// A week's statistics come as a Kelvane statistics file (.PTS) up to the
// 1998 season; later seasons bring theirs in from the public NFL files.
constexpr int kLastKelvaneSeason = 1998;
constexpr bool importsPublicStatistics(int year)
{
    return year > kLastKelvaneSeason;
}

// Sets each week flag below the season's number of weeks from whether any
// NFL team's quarterback unit passed for yards that week.
void rebuildWeekFlags(Singleton& registry);
