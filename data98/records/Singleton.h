#pragma once

// The registry of shared objects: one instance of each, created in a fixed
// order on first use (objects take references to earlier slots while they are
// built) and torn down in a fixed order when the main window closes.

#include "records/MyMemory.h"

#include <array>

class StrBuf;
class Preferences;
class SeasonState;
class Sticky;
class Pro;
class ScoringSystem;
class Schedule;
class MapFactory;
class PlayerFile;
class PlayerQuery;
class TeamFile;
class TeamQuery;
class DivisionFile;
class DivisionQuery;
class ReportFile;
class ReportQuery;
class ReportGenerator;

class Singleton {
public:
    enum Slot : int {
        kTextRing = 0,
        kPreferences = 1,
        kSeasonState = 2,
        kSticky = 3,
        kPro = 4,
        kScoringSystem = 5,
        kSchedule = 6,
        kMapFactory = 7,
        kPlayerFile = 8,
        kPlayerQuery = 9,
        kTeamFile = 10,
        kTeamQuery = 11,
        kDivisionFile = 12,
        kDivisionQuery = 13,
        kReportFile = 14,
        kReportQuery = 15,
        kReportGenerator = 16,
        kSlotCount = 17,
    };

    // Creation order; teardown follows the same order (the text ring first).
    static constexpr std::array<Slot, kSlotCount> kOrder = {
        kTextRing,    kPreferences,   kSeasonState, kSticky,        kPro,
        kMapFactory,  kScoringSystem, kSchedule,    kPlayerFile,    kPlayerQuery,
        kTeamFile,    kTeamQuery,     kDivisionFile, kDivisionQuery, kReportFile,
        kReportQuery, kReportGenerator,
    };

    // The registry, built with everything in it on first use. Makes sure the
    // tracked allocator exists first.
    static Singleton& instance();
    static bool exists() { return s_instance != nullptr; }
    // Releases every object in order, then the table, then destroys the
    // tracked allocator, which writes its leak report.
    static void teardown();

    StrBuf& textRing() const { return slot<StrBuf>(kTextRing); }
    Preferences& preferences() const { return slot<Preferences>(kPreferences); }
    SeasonState& seasonState() const { return slot<SeasonState>(kSeasonState); }
    Sticky& sticky() const { return slot<Sticky>(kSticky); }
    Pro& pro() const { return slot<Pro>(kPro); }
    MapFactory& cache() const { return slot<MapFactory>(kMapFactory); }
    ScoringSystem& scoring() const { return slot<ScoringSystem>(kScoringSystem); }
    Schedule& schedule() const { return slot<Schedule>(kSchedule); }
    PlayerFile& playerFile() const { return slot<PlayerFile>(kPlayerFile); }
    PlayerQuery& playerQuery() const { return slot<PlayerQuery>(kPlayerQuery); }
    TeamFile& teamFile() const { return slot<TeamFile>(kTeamFile); }
    TeamQuery& teamQuery() const { return slot<TeamQuery>(kTeamQuery); }
    DivisionFile& divisionFile() const { return slot<DivisionFile>(kDivisionFile); }
    DivisionQuery& divisionQuery() const { return slot<DivisionQuery>(kDivisionQuery); }
    ReportFile& reportFile() const { return slot<ReportFile>(kReportFile); }
    ReportQuery& reportQuery() const { return slot<ReportQuery>(kReportQuery); }
    ReportGenerator& reportGenerator() const { return slot<ReportGenerator>(kReportGenerator); }

    bool hasSlot(Slot slot) const { return m_slots[slot].object != nullptr; }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    Singleton() = default;
    ~Singleton() = default;

    struct Holder {
        void* object = nullptr;
        void (*release)(void*) = nullptr;
    };

    template <class T>
    T& slot(Slot which) const
    {
        return *static_cast<T*>(m_slots[which].object);
    }
    template <class T, class... Args>
    void create(Slot which, Args&... args);
    void createAll();
    void releaseAll();

    static Singleton* s_instance;
    std::array<Holder, kSlotCount> m_slots{};
};
