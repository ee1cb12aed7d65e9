#pragma once

// A franchise in memory: a copy of its record, bound to the season's
// franchise file. Every figure is read by field code (2000-2098); see the
// code table in the .cpp. Weekly points add up the roster players' week
// totals (the franchise's own bonus joins the active and all-player
// totals); won/lost/tied (2014-2017) and points by opponent (2023/2024)
// compare those totals across the schedule, in the weeks played.

#include "league/EntityLists.h"
#include "league/FieldKind.h"
#include "records/MyMemory.h"
#include "league/TeamFile.h"

#include <string>

class Team {
public:
    static constexpr MemKind kMemKind = MemKind::Team;

    // Which roster entries rosterPlayers lists.
    enum RosterPart : int { kAllPlayers = 0, kActivePlayers = 1, kBenchPlayers = 2 };

    // Builds the franchise from the file's current slot (load).
    explicit Team(TeamFile& file);
    Team(const Team&) = delete;
    Team& operator=(const Team&) = delete;

    int load();
    int save();
    int insert();
    int remove();
    // Slot -1, record zeroed, every roster emptied, ids -1.
    void clear();

    void clearRoster(int week); // 0-19, or 256 for all twenty
    void getRoster(int week, TeamRosterStruct& out) const;
    // Empties the week, then copies in, in order, every entry whose id is not
    // -1 with its active byte. The record is not saved.
    void setRoster(int week, const TeamRosterStruct& roster);
    // The week's players in roster order (entries with id 0 are skipped);
    // none for a week outside 0-19.
    Tracked<PlyrList> rosterPlayers(int week, int part) const;

    FieldKind fieldKind(int code) const;
    // The kind of a code without a franchise (the report catalogue asks).
    static FieldKind kindOf(int code);
    std::string text(int code) const;
    int value(int code, int week) const;
    int weekPoints(int code, int week) const;
    // The bonus that the week's active and all-player totals hold: the
    // stored bonus of a played week, nothing for a week not played; week
    // 256 adds up the played weeks. Pages that list players under a total
    // show it as a line of its own.
    int countedBonus(int week) const;
    int setNumber(int code, int value);
    int setWeekNumber(int code, int value, int week);
    int setText(int code, const std::string& text);

    int slot() const { return m_slot; }
    int id() const;
    int divisionId() const;
    std::string name() const;
    const TeamRecord& record() const { return m_record; }
    TeamFile& file() const { return m_file; }

private:
    std::string divisionAbbreviation() const;
    int weeksPlayed() const;
    int bonusPoints(int week) const;
    // Whether the week's statistics were merged or imported.
    bool weekPlayed(int week) const;

    // Figures the schedule and the scoring system will answer (0 and "NA"
    // until they exist).
    int gamesRecord(int code, int week) const;
    std::string winLossText() const;
    int seasonSummaryPoints(int code) const;
    int pointsByOpponent(int week) const;

    // Won, lost and tied through a week index, or through the last played
    // week for the whole season.
    struct GameTally {
        int won = 0;
        int lost = 0;
        int tied = 0;
    };
    GameTally tallyGames(int week) const;
    // The franchise the schedule names by id; null when none has it.
    const Team* franchiseById(int teamId) const;

    TeamFile& m_file;
    int m_slot = -1;
    TeamRecord m_record{};
};
