#pragma once

// The games of a week as the schedule file holds them: (home, away) ids down
// to the first empty slot.

#include "records/Singleton.h"
#include "scoring/Schedule.h"

#include <QList>
#include <QPair>

using StoredGames = QList<QPair<int, int>>;

inline StoredGames storedGames(int week)
{
    ScheduleFantWeek block{};
    StoredGames games;
    if (Singleton::instance().schedule().storedFantasyWeek(week, block) != 0)
        return games;
    for (int slot = 0; slot < ScheduleFantWeek::kSlots && block.home(slot) != 0; ++slot)
        games.append({block.home(slot), block.away(slot)});
    return games;
}
