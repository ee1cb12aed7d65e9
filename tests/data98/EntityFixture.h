#pragma once

// The objects a franchise, the schedule or a player reaches, built directly
// in the order the registry builds them, under a tracked allocator that must
// end with nothing held. Fixtures that need more (a season year, an opened
// file) add it in their own SetUp after this one's.

#include "TestSupport.h"

#include "league/DivisionFile.h"
#include "league/MapFactory.h"
#include "records/MyMemory.h"
#include "league/PlayerFile.h"
#include "league/PlayerQuery.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "reports/ReportFile.h"
#include "scoring/Schedule.h"
#include "scoring/ScoringSystem.h"
#include "records/SeasonState.h"
#include "league/TeamFile.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

// A week's roster from (player id, active) pairs in roster order: 1 active,
// 0 benched. The entries after them stay empty.
inline TeamRosterStruct rosterOf(std::initializer_list<std::pair<int, int>> entries)
{
    TeamRosterStruct roster;
    roster.clear();
    int entry = 0;
    for (const auto& [id, active] : entries) {
        roster.setPlayerId(entry, id);
        roster.setActive(entry, std::uint8_t(active));
        ++entry;
    }
    return roster;
}

class EntityTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        ASSERT_EQ(MyMemory::global(), nullptr) << "an earlier test left its allocator behind";
        MyMemory::ensureAllocator();
        m_state = makeTracked<SeasonState>(GM_HERE);
        m_pro = makeTracked<Pro>(GM_HERE);
        m_prefs = makeTracked<Preferences>(GM_HERE);
        m_cache = makeTracked<MapFactory>(GM_HERE);
        m_scoring = makeTracked<ScoringSystem>(GM_HERE);
        m_schedule = makeTracked<Schedule>(GM_HERE, *m_pro, *m_prefs, *m_state, *m_cache);
        m_playerFile = makeTracked<PlayerFile>(GM_HERE, *m_pro, *m_state, *m_scoring);
        m_playerQuery = makeTracked<PlayerQuery>(GM_HERE, *m_pro, *m_cache, *m_prefs);
        m_teamFile =
            makeTracked<TeamFile>(GM_HERE, *m_prefs, *m_state, *m_schedule, *m_cache, *m_playerQuery);
        m_divisionFile = makeTracked<DivisionFile>(GM_HERE);
        m_reportFile = makeTracked<ReportFile>(GM_HERE, *m_state);
        m_cache->bindFiles(m_playerFile.get(), m_teamFile.get(), m_divisionFile.get(), m_reportFile.get());
    }
    void TearDown() override
    {
        m_cache.reset();
        m_reportFile.reset();
        m_divisionFile.reset();
        m_teamFile.reset();
        m_playerQuery.reset();
        m_playerFile.reset();
        m_schedule.reset();
        m_scoring.reset();
        m_prefs.reset();
        m_pro.reset();
        m_state.reset();
        EXPECT_TRUE(MyMemory::global()->liveBlocksBySerial().empty()) << "blocks were not handed back";
        MyMemory::destroyAllocator();
        TempDirTest::TearDown();
    }

    // Statistics flags for weeks 0 to count - 1, so that many weeks are played.
    void playWeeks(int count)
    {
        for (int week = 0; week < count; ++week)
            m_state->setWeekHasStats(week, 1);
    }

    Tracked<SeasonState> m_state;
    Tracked<Pro> m_pro;
    Tracked<Preferences> m_prefs;
    Tracked<MapFactory> m_cache;
    Tracked<ScoringSystem> m_scoring;
    Tracked<Schedule> m_schedule;
    Tracked<PlayerFile> m_playerFile;
    Tracked<PlayerQuery> m_playerQuery;
    Tracked<TeamFile> m_teamFile;
    Tracked<DivisionFile> m_divisionFile;
    Tracked<ReportFile> m_reportFile;
};
