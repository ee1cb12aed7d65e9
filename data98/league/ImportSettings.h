#pragma once

// What the commissioner sets for the imports of a season's public NFL files,
// kept beside the season's other files in "IMPORT_%d.DB", one 16-byte
// record:
//
//   0  touchdown distance (16-bit): the yards a touchdown of the weekly
//      files is stored at when no play-by-play file gives its length;
//      0 for the default
//   2  reserved, zero
//
// A season without the file has the defaults. The file is replaced whole
// (hidden name, sync, rename).

#include <string>

struct ImportSettingsRecord {
    static constexpr int kSize = 16;
    static constexpr int kTouchdownDistance = 0;
};

struct ImportSettings {
    // The weekly files give touchdowns as counts. Ten yards: a touchdown
    // then scores as a short one in a table that pays by distance, and a
    // league's long-touchdown bonus is never given for a length nobody saw.
    static constexpr int kDefaultTouchdownDistance = 10;
    static constexpr int kLeastTouchdownDistance = 1;
    static constexpr int kMostTouchdownDistance = 99;

    int touchdownDistance = kDefaultTouchdownDistance;
};

namespace importsettings {

constexpr const char* kPattern = "IMPORT_%d.DB";

// The season's settings; the defaults for a season without the file. 1 with
// a message for the user when the file is there but cannot be read (the
// defaults are then given).
int load(int year, ImportSettings& settings, std::string& failure);

// 1 with a message for the user when the distance is outside 1-99 (nothing
// is written) or the file cannot be written.
int saveTouchdownDistance(int year, int yards, std::string& failure);

} // namespace importsettings
