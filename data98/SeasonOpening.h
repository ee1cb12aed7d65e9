#pragma once

// Opening a season, shared by the desktop program and the command line.

#include <string>

class Singleton;

struct SeasonOpenResult {
    bool opened = false;
    std::string message; // what to tell the user when nothing was opened
};

// Seasons before 1994 open nothing. Otherwise opens the season's files in
// order, beginning with the season state (created when missing).
SeasonOpenResult openThisSeason(Singleton& registry, int year);
