#pragma once

// A new, empty season in the current folder for a year of the NFL table: the
// player file with the seven units of each NFL team of that year, the
// schedule file with empty NFL and fantasy schedules, and what opening the
// season makes (season state, scoring, franchise and division files, report
// definitions). The season becomes the one the program opens next, on its
// first week (the selected and the report week).
//
// No registry may be alive when this is called; it builds its own and tears
// it down. A season that could not be made whole leaves the folder as it was.

#include <string>
#include <vector>

struct NewSeasonResult {
    bool created = false;
    // The refusal or failure, or what was made, for the user.
    std::string message;
};

NewSeasonResult createSeason(int year);

// The years createSeason knows, the newest first, with the NFL's teams and
// weeks of each: `made` when the folder holds the season, `blocked` when
// createSeason would refuse the year (the season made, or its schedule file
// in the way).
struct NewSeasonChoice {
    int year = 0;
    int teams = 0;
    int weeks = 0;
    bool made = false;
    bool blocked = false;
};
std::vector<NewSeasonChoice> newSeasonChoices();

