#pragma once

// A new, empty season in the current folder for a year of the NFL table: the
// player file with the seven units of each NFL team of that year, the
// schedule file with empty NFL and fantasy schedules, and what opening the
// season makes (season state, scoring, franchise and division files, report
// definitions). The season becomes the one the program opens next.
//
// No registry may be alive when this is called; it builds its own and tears
// it down. A season that could not be made whole leaves the folder as it was.

#include <string>

class Preferences;

struct NewSeasonResult {
    bool created = false;
    // The refusal or failure, or what was made, for the user.
    std::string message;
};

NewSeasonResult createSeason(int year);

// Saves the preferences: a window does so before it hands its registry over,
// as at closing, so that the new season starts from them. The failure for
// the user, or empty.
std::string savePreferences(Preferences& prefs);
