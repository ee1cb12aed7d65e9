/*
 * Builds the process-wide registry. instance() ensures the tracked allocator, makes the table,
 * then createAll() builds each object in kOrder. Each slot holds an untyped pointer and a release
 * function that remembers the type. After creation the cache is bound to the four files and the
 * season state gets its id-in-use check. teardown() releases in kOrder, deletes the table, then
 * destroys the allocator, so the allocator outlives every object.
 */
#include "records/Singleton.h"

#include "league/DivisionFile.h"
#include "league/DivisionQuery.h"
#include "league/EntityLists.h"
#include "league/MapFactory.h"
#include "league/PlayerFile.h"
#include "league/PlayerQuery.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "reports/ReportFile.h"
#include "reports/ReportGenerator.h"
#include "reports/ReportQuery.h"
#include "scoring/Schedule.h"
#include "scoring/ScoringSystem.h"
#include "records/SeasonState.h"
#include "records/StrBuf.h"
#include "records/Sticky.h"
#include "league/TeamFile.h"
#include "league/TeamQuery.h"

Singleton* Singleton::s_instance = nullptr;

// Arguments pass as lvalue references, so objects can keep references to earlier slots.
template <class T, class... Args>
void Singleton::create(Slot which, Args&... args)
{
    m_slots[which].object = MyMemory::allocate<T>(GM_HERE, args...);
    // The captureless lambda converts to a plain function pointer that still knows T, so
    // releaseAll() can free each slot without knowing its type.
    m_slots[which].release = [](void* object) { MyMemory::release(static_cast<T*>(object), GM_HERE); };
}

void Singleton::createAll()
{
    // Each object takes references to the slots before it while it is built.
    for (Slot which : kOrder) {
        // kOrder puts kMapFactory (7) before kScoringSystem (5) and kSchedule (6), because
        // Schedule and later objects take cache() while they are built.
        switch (which) {
        case kTextRing: create<StrBuf>(which); break;
        case kPreferences: create<Preferences>(which); break;
        case kSeasonState: create<SeasonState>(which); break;
        case kSticky: create<Sticky>(which); break;
        case kPro: create<Pro>(which); break;
        case kMapFactory: create<MapFactory>(which); break;
        case kScoringSystem: create<ScoringSystem>(which); break;
        case kSchedule: create<Schedule>(which, pro(), preferences(), seasonState(), cache()); break;
        case kPlayerFile: create<PlayerFile>(which, pro(), seasonState(), scoring()); break;
        case kPlayerQuery: create<PlayerQuery>(which, pro(), cache(), preferences()); break;
        case kTeamFile:
            create<TeamFile>(which, preferences(), seasonState(), schedule(), cache(), playerQuery());
            break;
        case kTeamQuery: create<TeamQuery>(which, pro(), cache(), preferences()); break;
        case kDivisionFile: create<DivisionFile>(which); break;
        case kDivisionQuery: create<DivisionQuery>(which, cache()); break;
        case kReportFile: create<ReportFile>(which, seasonState()); break;
        case kReportQuery: create<ReportQuery>(which, cache()); break;
        case kReportGenerator: create<ReportGenerator>(which, *this); break;
        // kSlotCount is not in kOrder; the case only completes the switch.
        case kSlotCount: break;
        }
    }
    // Runs only after all four files exist.
    cache().bindFiles(&playerFile(), &teamFile(), &divisionFile(), &reportFile());
    // New franchise, division and report ids skip those that records already
    // hold. The report counter belongs to the season while the definitions
    // are shared by every season, so a season opened for the first time
    // starts its counter below ids the definitions already use.
    seasonState().setIdInUseCheck([this](int field, int id) {
        // The lambda captures this, so it holds only while the registry lives. If the team index
        // holds id 6 and the counter stands at 5, handOut() skips 6 and gives 7. A field without
        // an index counts as unused.
        const MapFactory& c = cache();
        if (field == 2000)
            return c.teamIndex(2000) && c.teamIndex(2000)->count(id) > 0;
        if (field == 3000)
            return c.divisionIndex(3000) && c.divisionIndex(3000)->count(id) > 0;
        if (field == 6000)
            return c.reportIndex(6000) && c.reportIndex(6000)->count(id) > 0;
        return false;
    });
}

void Singleton::releaseAll()
{
    for (Slot which : kOrder) {
        Holder& holder = m_slots[which];
        // Slots never filled are skipped.
        if (holder.object)
            holder.release(holder.object);
        // Reset so hasSlot() answers false afterwards.
        holder = Holder{};
    }
}

Singleton& Singleton::instance()
{
    if (!s_instance) {
        // Made before any object, since every slot is allocated through MyMemory.
        MyMemory::ensureAllocator();
        s_instance = new Singleton();
        s_instance->createAll();
    }
    return *s_instance;
}

void Singleton::teardown()
{
    // Without an instance, the allocator is still destroyed.
    if (s_instance) {
        s_instance->releaseAll();
        delete s_instance;
        s_instance = nullptr;
    }
    MyMemory::destroyAllocator();
}
