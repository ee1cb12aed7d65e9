#pragma once

// The season's player file "PLYR_%d.DB": one 1314-byte record per player
// (name, NFL team, position, id and twenty weekly blocks). It comes with the
// season's data; the program opens it but never creates it.

#include "records/DBFile.h"
#include "records/MyMemory.h"
#include "league/Pro.h"

#include "scoring/PlayerPoints.h"

#include <cstdint>
#include <string>
#include <unordered_map>

class ScoringSystem;
class SeasonState;

struct PlayerRecord {
    static constexpr int kSize = 1314;
    static constexpr int kName = 0;
    static constexpr int kNameSize = 30;
    static constexpr int kNflTeam = 30;
    static constexpr int kPosition = 31;
    static constexpr int kPlayerId = 32;
    static constexpr int kWeeks = 34;
    static_assert(kWeeks + 20 * StatBlock::kSize == kSize);
    std::uint8_t bytes[kSize];
};
static_assert(sizeof(PlayerRecord) == PlayerRecord::kSize);

class PlayerFile {
public:
    static constexpr MemKind kMemKind = MemKind::PlayerFile;
    static constexpr int kRecordSize = PlayerRecord::kSize;

    // The NFL table, the season state and the scoring system are taken from
    // the registry when the file is built; players read their week flags,
    // layouts and points through them.
    PlayerFile(Pro& pro, SeasonState& seasonState, ScoringSystem& scoring);
    PlayerFile(const PlayerFile&) = delete;
    PlayerFile& operator=(const PlayerFile&) = delete;

    // Opens the season's file; fails for years below 1900 and for a missing
    // or unreadable file, which is never created.
    int openForSeason(int year);
    // Empty name, team 0, position 0, id 0, all blocks zero.
    void clearRecordArea();

    DBFile& file() { return m_file; }
    PlayerRecord& record() { return m_record; }
    Pro& pro() const { return m_pro; }
    SeasonState& seasonState() const { return m_seasonState; }
    ScoringSystem& scoring() const { return m_scoring; }

    // While one exists, every player's week points are worked out once and
    // kept; the last one to go drops them. A request that reads points
    // many times (a report page) holds one while statistics and scoring
    // stand still.
    class PointsMemo {
    public:
        explicit PointsMemo(PlayerFile& file) : m_file(file) { ++m_file.m_memoDepth; }
        ~PointsMemo()
        {
            if (--m_file.m_memoDepth == 0)
                m_file.m_memo.clear();
        }
        PointsMemo(const PointsMemo&) = delete;
        PointsMemo& operator=(const PointsMemo&) = delete;

    private:
        PlayerFile& m_file;
    };
    // The player's table while a memo is held; null otherwise.
    WeekPointsTable* pointsMemo(const void* player) const
    {
        return m_memoDepth > 0 ? &m_memo[player] : nullptr;
    }

private:
    Pro& m_pro;
    SeasonState& m_seasonState;
    ScoringSystem& m_scoring;
    // The record area lives inside the file object (which is tracked itself),
    // declared before the engine so that it outlives it.
    PlayerRecord m_record{};
    DBFile m_file;
    int m_memoDepth = 0;
    mutable std::unordered_map<const void*, WeekPointsTable> m_memo;
};
