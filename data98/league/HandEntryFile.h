#pragma once

// The player-weeks whose statistics the commissioner typed in by hand,
// kept beside the season's other files in "HAND_%d.DB" so that importing a
// public weekly file again (it holds every week played so far) leaves his
// corrections as he typed them. A record file of 8-byte records, one per
// player with a week entered by hand:
//
//   0  player id (16-bit, as the player record holds it)
//   2  reserved, zero
//   4  the weeks (32-bit): bit W set for week index W (0-19)
//
// A season without the file has no week entered by hand. The file is
// replaced whole (hidden name, sync, rename).

#include <set>
#include <string>
#include <utility>

struct HandEntryRecord {
    static constexpr int kSize = 8;
    static constexpr int kPlayerId = 0;
    static constexpr int kWeeks = 4;
};

// (player id, week index), ordered by player then week.
using HandEntries = std::set<std::pair<int, int>>;

namespace handentries {

constexpr const char* kPattern = "HAND_%d.DB";

// The season's player-weeks entered by hand; none for a season without the
// file. 1 with a message for the user when the file is there but cannot be
// read (then `entries` is empty).
int load(int year, HandEntries& entries, std::string& failure);

// Writes `entries` as the season's; 1 with a message for the user when the
// file cannot be written (it then holds what it held).
int replace(int year, const HandEntries& entries, std::string& failure);

// Adds one player-week to the season's file unless it is there already.
int add(int year, int playerId, int week, std::string& failure);

} // namespace handentries
