#pragma once

// The sample league that ships with the program: a complete season folder
// (players, NFL schedule, weekly statistics files) and a small league built on
// it through the program's own operations, so that a new user sees a living
// league at once and every test and benchmark has real-sized data.
//
// Everything is drawn from a fixed seed: two folders made with the same
// arguments hold the same bytes. The player names are put together from
// syllables and name nobody.

#include <functional>
#include <string>

struct SampleLeagueResult {
    bool created = false;
    // What happened, for the user: the refusal or failure, or a summary.
    std::string message;
};

using SampleLeagueProgress = std::function<void(const std::string& status)>;

// Makes the folder (and its parents) when missing. Only the 1998 season can
// be made; mergedWeeks is 0 to 17. A folder that already holds the season's
// player, franchise, division or schedule file is left alone.
//
// The league is built with a registry of its own in the folder, which
// becomes the current folder while it works: no registry may be alive when
// this is called, and none is left afterwards. The previous current folder is
// restored before it returns.
SampleLeagueResult createSampleLeague(const std::string& folder, int year = 1998, int mergedWeeks = 6,
                                      const SampleLeagueProgress& progress = {});
