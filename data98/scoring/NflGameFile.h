#pragma once

// The NFL season's games with their kickoff times and scores, "GAMES_%d.DB"
// beside the season's other files: what the schedule file's NFL weeks have
// no room for. Points allowed by a defense come from here.
//
// A record file of 48-byte records, one game a record, in week order:
//
//   0  week index (0-19)             8  home NFL team number
//   1  day code (1 Monday-7 Sunday)  9  away NFL team number
//   2  month                        10  home score (16-bit, -1 not played)
//   3  day of month                 12  away score (16-bit, -1 not played)
//   4  year (16-bit)                14  the public game id (24 bytes, text)
//   6  kickoff, minutes after       38  reserved, zero
//      midnight (16-bit, -1 unknown)
//
// The file is replaced whole: written under a hidden name, synced, and put in
// place by a rename, so it holds either the old games or the new.

#include <string>
#include <vector>

struct NflGame {
    int week = 0;
    int dayCode = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    int kickoff = -1;
    int home = 0;
    int away = 0;
    int homeScore = -1;
    int awayScore = -1;
    std::string gameId;

    bool operator==(const NflGame&) const = default;
};

struct NflGameRecord {
    static constexpr int kSize = 48;
    static constexpr int kWeek = 0;
    static constexpr int kDayCode = 1;
    static constexpr int kMonth = 2;
    static constexpr int kDay = 3;
    static constexpr int kYear = 4;
    static constexpr int kKickoff = 6;
    static constexpr int kHome = 8;
    static constexpr int kAway = 9;
    static constexpr int kHomeScore = 10;
    static constexpr int kAwayScore = 12;
    static constexpr int kGameId = 14;
    static constexpr int kGameIdSize = 24;
    static_assert(kGameId + kGameIdSize + 10 == kSize);
    unsigned char bytes[kSize];
};
static_assert(sizeof(NflGameRecord) == NflGameRecord::kSize);

namespace nflgames {

constexpr const char* kPattern = "GAMES_%d.DB";

// The season's games; a season without the file has none (0). 1 when the
// file is there but cannot be read, with the reason.
int load(int year, std::vector<NflGame>& games, std::string& failure);

// Replaces the season's games; 1 with the reason when they could not be
// written, the file then holding what it held before.
int replace(int year, const std::vector<NflGame>& games, std::string& failure);

} // namespace nflgames
