#include "scoring/Schedule.h"

#include "league/EntityLists.h"
#include "league/MapFactory.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "records/SeasonFiles.h"
#include "league/Team.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kSlots = ScheduleFantWeek::kSlots;
constexpr int kTeamIdField = 2000;
constexpr int kTeamDivisionField = 2001;
constexpr int kDivisionIdField = 3000;

// What a franchise's division id holds when it plays in none: -32767 from the
// franchise dialog and a division's deletion, -1 from a cleared record.
constexpr int kNoDivision = -32767;
constexpr int kClearedDivision = -1;

// The placeholder becomes this once a group is complete, an entry that
// normalizing empties.
constexpr int kDroppedPlaceholder = -1;

} // namespace

Schedule::Schedule(Pro& pro, Preferences& preferences, SeasonState& seasonState, MapFactory& cache)
    : m_pro(pro), m_preferences(preferences), m_seasonState(seasonState), m_cache(cache)
{
}

// --- File -------------------------------------------------------------------

int Schedule::openForSeason(int year)
{
    m_hasStored = false;
    m_areaSlot = -1;
    m_fileName = seasonFileName("SCHED_%d.DB", year);
    const std::string& name = m_fileName;
    if (name.empty()) {
        m_file.close();
        return 1;
    }
    if (m_file.open(name.c_str(), m_record.bytes, kRecordSize) != 0)
        return 1;
    if (m_file.seekAndRead(kFantasySlot) == 0)
        refreshStored();
    // A file without records opens all the same: its schedule is simply empty.
    if (m_file.first() == 0)
        m_areaSlot = m_file.current();
    return 0;
}

int Schedule::loadFantasySchedule()
{
    // Slot 1 directly rather than "first, then next": the fantasy schedule is
    // slot 1 whatever the in-use marks of its neighbours say.
    if (m_file.seekAndRead(kFantasySlot) != 0) {
        m_areaSlot = -1;
        return 1;
    }
    m_areaSlot = kFantasySlot;
    refreshStored();
    return 0;
}

int Schedule::loadNflSchedule()
{
    if (m_file.seekAndRead(kNflSlot) != 0) {
        m_areaSlot = -1;
        return 1;
    }
    m_areaSlot = kNflSlot;
    return 0;
}

int Schedule::saveNflSchedule(const std::vector<ScheduleNflWeek>& weeks)
{
    if (loadNflSchedule() != 0)
        return 1;
    std::memset(m_record.bytes, 0, sizeof m_record.bytes);
    for (std::size_t week = 0; week < weeks.size() && week < std::size_t(kWeeks); ++week)
        std::memcpy(m_record.bytes + week * ScheduleNflWeek::kSize, weeks[week].bytes, ScheduleNflWeek::kSize);
    if (m_file.update() != 0) {
        // The engine put the old record back on the disk; the area follows.
        loadNflSchedule();
        return 1;
    }
    return 0;
}

int Schedule::save()
{
    if (m_areaSlot != kFantasySlot || m_file.current() != kFantasySlot || m_file.update() != 0)
        return 1;
    refreshStored();
    return 0;
}

int Schedule::reset()
{
    if (loadFantasySchedule() != 0)
        return 1;
    clear();
    return save();
}

std::string Schedule::writeFailure() const
{
    std::string text = "The schedule could not be written to " + m_fileName + ".";
    if (!failureReason().empty())
        text += "\n" + failureReason();
    return text;
}

void Schedule::refreshStored()
{
    for (int week = 0; week < kWeeks; ++week)
        for (int i = 0; i < 2 * kSlots; ++i)
            m_stored[week][i] = areaEntry(week, i);
    m_hasStored = true;
}

// --- Record area ------------------------------------------------------------

void Schedule::clear()
{
    std::memset(m_record.bytes, 0, sizeof m_record.bytes);
}

int Schedule::fantasyWeek(int week, ScheduleFantWeek& out) const
{
    if (week < 0 || week >= kWeeks)
        return 1;
    std::memcpy(out.bytes, m_record.bytes + week * ScheduleFantWeek::kSize, ScheduleFantWeek::kSize);
    return 0;
}

int Schedule::setFantasyWeek(int week, const ScheduleFantWeek& block)
{
    if (week < 0 || week >= kWeeks)
        return 1;
    std::memcpy(areaWeek(week), block.bytes, ScheduleFantWeek::kSize);
    return 0;
}

int Schedule::nflWeek(int week, ScheduleNflWeek& out) const
{
    if (week < 0 || week >= kWeeks || m_areaSlot != kNflSlot)
        return 1;
    std::memcpy(out.bytes, m_record.bytes + week * ScheduleNflWeek::kSize, ScheduleNflWeek::kSize);
    return 0;
}

// --- Normalizing ------------------------------------------------------------

bool Schedule::isFranchise(int id) const
{
    // BYE is never a franchise, even should a franchise ever be numbered 32767.
    if (id <= 0 || id >= kBye)
        return false;
    const TeamIntMap* byId = m_cache.teamIndex(kTeamIdField);
    if (!byId)
        return false;
    const auto range = byId->equal_range(id);
    return range.first != range.second;
}

void Schedule::normalizeEntries(int* home, int* away) const
{
    for (int* side : {home, away})
        for (int slot = 0; slot < kSlots; ++slot) {
            int& entry = side[slot];
            if (entry < 0)
                entry = 0;
            else if (entry > 0 && !isFranchise(entry))
                entry = kBye;
        }

    int packed = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        int h = home[slot];
        int a = away[slot];
        if (h == kBye) {
            if (a == kBye || a == 0) {
                h = 0;
                a = 0;
            } else {
                h = a;
                a = kBye;
            }
        } else if (h == 0) {
            if (a == kBye) {
                a = 0;
            } else if (a != 0) {
                h = a;
                a = kBye;
            }
        } else if (a == 0) {
            a = kBye;
        }
        // Packing in the same pass is safe: a game only ever moves to a slot
        // that has already been read.
        if (h > 0) {
            home[packed] = h;
            away[packed] = a;
            ++packed;
        }
    }
    for (int slot = packed; slot < kSlots; ++slot) {
        home[slot] = 0;
        away[slot] = 0;
    }
}

int Schedule::normalizeWeek(int week)
{
    if (week < 0 || week >= kWeeks)
        return 1;
    int entries[2 * kSlots];
    for (int i = 0; i < 2 * kSlots; ++i)
        entries[i] = areaEntry(week, i);
    normalizeEntries(entries, entries + kSlots);
    for (int i = 0; i < 2 * kSlots; ++i)
        setAreaEntry(week, i, entries[i]);
    return 0;
}

void Schedule::normalizeWeek(ScheduleFantWeek& block) const
{
    int home[kSlots];
    int away[kSlots];
    for (int slot = 0; slot < kSlots; ++slot) {
        home[slot] = block.home(slot);
        away[slot] = block.away(slot);
    }
    normalizeEntries(home, away);
    for (int slot = 0; slot < kSlots; ++slot) {
        block.setHome(slot, home[slot]);
        block.setAway(slot, away[slot]);
    }
}

// --- Lookups ----------------------------------------------------------------

int Schedule::nflWeeks() const
{
    return std::clamp(m_pro.weeks(), 0, kWeeks);
}

bool Schedule::hasGames() const
{
    if (!m_hasStored)
        return false;
    const int weeks = nflWeeks();
    for (int week = 0; week < weeks; ++week)
        if (m_stored[week][kSlots] != 0)
            return true;
    return false;
}

int Schedule::storedFantasyWeek(int week, ScheduleFantWeek& out) const
{
    if (!m_hasStored || week < 0 || week >= kWeeks)
        return 1;
    for (int i = 0; i < 2 * kSlots; ++i)
        bytes::putI32(out.bytes + 4 * i, m_stored[week][i]);
    return 0;
}

int Schedule::scanOpponent(int team, int week, int& cursor) const
{
    // Only real franchise ids are looked for: 0 and the negative leftovers of
    // a failed generation would match empty and unfinished slots.
    if (team <= 0 || team >= kBye || week < 0 || week >= kWeeks || !hasGames())
        return kNone;
    const std::int32_t* entries = m_stored[week];
    for (++cursor; cursor < kSlots; ++cursor) {
        if (entries[cursor] == team)
            return entries[kSlots + cursor];
        if (entries[kSlots + cursor] == team)
            return entries[cursor];
    }
    return kNone;
}

int Schedule::firstOpponent(int team, int week)
{
    m_cursorTeam = team;
    m_cursorWeek = week;
    m_cursor = -1;
    return nextOpponent();
}

int Schedule::nextOpponent()
{
    return scanOpponent(m_cursorTeam, m_cursorWeek, m_cursor);
}

std::vector<int> Schedule::opponents(int team, int week) const
{
    std::vector<int> found;
    int cursor = -1;
    for (int opponent = scanOpponent(team, week, cursor); opponent != kNone;
         opponent = scanOpponent(team, week, cursor))
        found.push_back(opponent);
    return found;
}

// --- Generator --------------------------------------------------------------

bool Schedule::ensureFantasyArea()
{
    // Groups of one generation are added to the same area one after another;
    // reading slot 1 again would throw the earlier groups away.
    return m_areaSlot == kFantasySlot || loadFantasySchedule() == 0;
}

int Schedule::usedExtent(int week) const
{
    for (int slot = kSlots; slot > 0; --slot)
        if (areaEntry(week, slot - 1) != 0 || areaEntry(week, kSlots + slot - 1) != 0)
            return slot;
    return 0;
}

bool Schedule::conflicts(int week, int a, int b) const
{
    // Every slot past a week's extent holds zeros, so a team numbered 0 is
    // found in any week that is not full to the last slot.
    if (a == 0 || b == 0)
        return true;
    for (int slot = 0; slot < m_extent[week]; ++slot) {
        const int h = areaEntry(week, slot);
        const int w = areaEntry(week, kSlots + slot);
        if (h == a || h == b || w == a || w == b)
            return true;
    }
    const int weeks = nflWeeks();
    for (int other = 0; other < weeks; ++other)
        for (int slot = 0; slot < m_extent[other]; ++slot) {
            const int h = areaEntry(other, slot);
            const int w = areaEntry(other, kSlots + slot);
            if ((h == a && w == b) || (h == b && w == a))
                return true;
        }
    return false;
}

void Schedule::place(int week, int slot, int home, int away)
{
    setAreaEntry(week, slot, home);
    setAreaEntry(week, kSlots + slot, away);
    m_extent[week] = std::max(m_extent[week], slot + 1);
}

bool Schedule::fillSlot(int week, int slot, int startPair)
{
    const int lastSlot = m_firstFree[week] + m_groupSize / 2 - 1;
    // The entry after the last pair is empty and can never be placed, so the
    // scan may as well stop before it.
    for (int i = startPair; i < m_pairCount; ++i) {
        Pair& pair = m_pairs[i];
        if (pair.used || pair.consumed || conflicts(week, pair.home, pair.away))
            continue;
        place(week, slot, pair.home, pair.away);
        pair.used = true;
        // Once the last slot is filled every team of the group plays, so
        // nothing further could be placed this week.
        if (slot == lastSlot || fillSlot(week, slot + 1, i + 1))
            return true;
        // An undone slot is marked, not emptied; normalizing empties it.
        place(week, slot, -1, -1);
        pair.used = false;
        // The pair right after the undone one is not tried at this slot.
        ++i;
    }
    return false;
}

int Schedule::generateGroup(const std::vector<int>& ids)
{
    if (!ensureFantasyArea())
        return 1;
    if (ids.size() > std::size_t(kMaxGroup))
        return 1;

    m_groupSize = int(ids.size());
    std::copy(ids.begin(), ids.end(), m_groupIds);
    const int n = m_groupSize;
    const int perWeek = n / 2;
    for (int week = 0; week < kWeeks; ++week) {
        int firstFree = 0;
        for (int slot = kSlots; slot > 0; --slot)
            if (areaEntry(week, slot - 1) != 0) {
                firstFree = slot;
                break;
            }
        m_firstFree[week] = firstFree;
        m_extent[week] = usedExtent(week);
    }

    // An id given twice pairs with the others twice but never with itself.
    m_pairCount = 0;
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
            if (m_groupIds[b] != m_groupIds[a])
                m_pairs[m_pairCount++] = Pair{m_groupIds[a], m_groupIds[b], false, false};
    m_pairs[m_pairCount] = Pair{};

    const int seasonWeeks = nflWeeks();
    const int playing =
        std::max(0, seasonWeeks - std::max(0, m_preferences.value(Preferences::kPlayoffWeeks)));
    bool failed = false;
    // A group of fewer than two has no game to place; the copying below would
    // otherwise read past the last week for an empty group.
    for (int week = 0; n >= 2 && week < playing; ++week) {
        if (week < n - 1) {
            // A week too full for the group fails like a week whose pairs
            // cannot be completed, rather than writing past its last slot.
            const bool filled = m_firstFree[week] + perWeek <= kSlots && fillSlot(week, m_firstFree[week], 0);
            for (int i = 0; i < m_pairCount; ++i)
                if (m_pairs[i].used) {
                    m_pairs[i].used = false;
                    m_pairs[i].consumed = filled;
                }
            failed = failed || !filled;
        } else {
            const int source = week - (n - 1);
            for (int slot = m_firstFree[week]; slot < kSlots; ++slot) {
                setAreaEntry(week, slot, areaEntry(source, slot));
                setAreaEntry(week, kSlots + slot, areaEntry(source, kSlots + slot));
            }
            m_extent[week] = usedExtent(week);
        }
    }
    if (failed)
        return 1;

    for (int week = 0; week < seasonWeeks; ++week) {
        for (int i = 0; i < 2 * kSlots; ++i)
            if (areaEntry(week, i) == kPlaceholder)
                setAreaEntry(week, i, kDroppedPlaceholder);
        for (int slot = 0; slot < kSlots; ++slot) {
            const int away = areaEntry(week, kSlots + slot);
            if (areaEntry(week, slot) == kDroppedPlaceholder && away >= 0) {
                setAreaEntry(week, slot, away);
                setAreaEntry(week, kSlots + slot, kBye);
            }
        }
        normalizeWeek(week);
    }
    return 0;
}

std::vector<int> Schedule::divisionIds() const
{
    std::vector<int> ids;
    if (const DivIntMap* divisions = m_cache.divisionIndex(kDivisionIdField))
        for (const auto& entry : *divisions)
            // Two divisions sharing an id would schedule the same franchises twice.
            if (ids.empty() || ids.back() != entry.first)
                ids.push_back(entry.first);
    return ids;
}

int Schedule::generationSteps() const
{
    return int(divisionIds().size()) + 1;
}

int Schedule::generateSchedule(std::string& note, const std::function<void()>& step)
{
    note.clear();
    loadFantasySchedule();
    clear();

    const TeamIntMap* byDivision = m_cache.teamIndex(kTeamDivisionField);
    // Ids that cannot stand in a schedule (0 is an empty slot, negatives are
    // taken by the generator, 32767 is BYE) are left out.
    const auto idsOf = [&](int division, std::vector<int>& ids) {
        if (!byDivision)
            return;
        const auto [first, last] = byDivision->equal_range(division);
        for (auto it = first; it != last; ++it)
            if (it->second && it->second->id() > 0 && it->second->id() < kBye)
                ids.push_back(it->second->id());
    };

    for (const int division : divisionIds()) {
        std::vector<int> ids;
        idsOf(division, ids);
        if (ids.size() % 2 != 0)
            ids.push_back(kPlaceholder);
        if (ids.size() <= std::size_t(kMaxGroup))
            generateGroup(ids);
        if (step)
            step();
    }

    std::vector<int> unassigned;
    idsOf(kNoDivision, unassigned);
    idsOf(kClearedDivision, unassigned);
    if (unassigned.size() <= std::size_t(kMaxGroup)) {
        generateGroup(unassigned);
    } else {
        char text[256];
        std::snprintf(
            text, sizeof text,
            "NOTE: This generator will only create schedules for for divisions that have %d or less "
            "teams. There are currently %d teams unassigned to any division.",
            kMaxGroup, int(unassigned.size()));
        note = text;
    }
    if (step)
        step();
    return save();
}
