#pragma once

// An NFL player in memory: identity and twenty weekly blocks, bound to the
// season's player file. Every figure is read by field code:
//   1 id, 2 name, 3 NFL team, 4 position, 5 bonus, 6/7 combined names,
//   8 week of play, 9-87 statistics (the layout of the position decides),
//   88-104 points, 105-107 sums.

#include "league/FieldKind.h"
#include "records/MyMemory.h"
#include "league/PlayerInfo.h"
#include "league/PlayerStats.h"

#include <string>

class PlayerFile;

class Player {
public:
    static constexpr MemKind kMemKind = MemKind::Player;

    // Builds the player from the file's record area and current slot (the
    // cache walks the file this way).
    explicit Player(PlayerFile& file);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Copies the record area in (does not read the file); fails when the
    // file is closed.
    int load();
    // Writes the player over its slot.
    int save();
    // Adds the player as a new record; on success its slot is the new one.
    int insert();
    // Slot -1, identity cleared, all blocks zero.
    void clear();
    // Zeroes one week's block (0-19).
    void clearWeek(int week);

    FieldKind fieldKind(int code) const;
    // The kind of a code without a player (the report catalogue asks).
    static FieldKind kindOf(int code);
    // 2, 3, 4, 6, 7; other codes empty text.
    std::string text(int code) const;
    // A figure for week 0-19 or 256 (whole season). Statistics of weeks
    // whose statistics flag is not set read 0.
    int value(int code, int week) const;
    // 1, 3, 4 set the identity; other codes store a statistic in the week's
    // block through the layout. Answers 0, or 101 when nothing was stored.
    int setValue(int code, int number, int week);
    // 2 name, 3 NFL team (full name, abbreviation or code; -1 when unknown),
    // 4 position (long name or abbreviation; -1 when unknown). Others: 100.
    int setText(int code, const std::string& text);

    int slot() const { return m_slot; }
    int id() const { return m_info->playerId; }
    int nflTeam() const { return m_info->nflTeam; }
    int position() const { return m_info->position; }
    const std::string& name() const { return m_info->name; }

    PlayerInfo& info() { return *m_info; }
    const PlayerInfo& info() const { return *m_info; }
    PlayerStats& stats() { return *m_stats; }
    const PlayerStats& stats() const { return *m_stats; }
    PlayerFile& file() const { return m_file; }

private:
    // The block's statistic if the week has statistics, else 0.
    int weekStat(int code, int week) const;
    // Codes 88-104. The one door to the scoring system, so the points stay
    // computed in one place.
    int points(int code, int week) const;
    void copyToRecordArea() const;

    PlayerFile& m_file;
    int m_slot = -1;
    Tracked<PlayerInfo> m_info;
    Tracked<PlayerStats> m_stats;
};
