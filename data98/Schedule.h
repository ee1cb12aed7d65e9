#pragma once

// The season's head-to-head schedule in "SCHED_%d.DB": slot 0 the NFL
// season's schedule (20 blocks of 852 bytes), slot 1 the fantasy schedule (20
// week blocks of 512 home and 512 away entries). Answers who plays whom,
// derives won/lost/tied and points by opponent, and generates round-robin
// schedules by division.

#include "DBFile.h"
#include "MyMemory.h"

#include <cstdint>

class MapFactory;
class Preferences;
class Pro;
class SeasonState;

struct ScheduleRecord {
    static constexpr int kSize = 81920;
    std::uint8_t bytes[kSize];
};
static_assert(sizeof(ScheduleRecord) == ScheduleRecord::kSize);

class Schedule {
public:
    static constexpr MemKind kMemKind = MemKind::Schedule;
    static constexpr int kRecordSize = ScheduleRecord::kSize;
    static constexpr int kBye = 32767;

    Schedule(Pro& pro, Preferences& preferences, SeasonState& seasonState, MapFactory& cache);
    Schedule(const Schedule&) = delete;
    Schedule& operator=(const Schedule&) = delete;

    int openForSeason(int year);

private:
    Pro& m_pro;
    Preferences& m_preferences;
    SeasonState& m_seasonState;
    MapFactory& m_cache;
    ScheduleRecord m_record{};
    DBFile m_file;
};
