/*
 * Loads, extends and trims the record cache's four entities through generic helpers. loadEntity
 * clears an entity, opens its file and builds one object per record. addEntity writes the record
 * before entering the object, and removeEntity takes the object out of the indices and the list
 * before removing its record. Each entity struct allocates its containers together, enters an
 * object into all of them, and releases objects through its list on clear.
 */
#include "league/MapFactory.h"

#include "league/Division.h"
#include "league/DivisionFile.h"
#include "league/FieldKind.h"
#include "league/Player.h"
#include "league/PlayerFile.h"
#include "reports/Report.h"
#include "reports/ReportFile.h"
#include "league/Team.h"
#include "league/TeamFile.h"

#include <algorithm>

namespace {

// Replaces the slot with a new empty container and answers whether one came back, so allocate can
// chain slots with && and stop at the first failure.
template <class Container>
bool allocateInto(Tracked<Container>& slot)
{
    slot = makeTracked<Container>(GM_HERE);
    return slot != nullptr;
}

// Releases the objects the list points to but not the list itself. The indices share the same
// pointers and are not walked, so each object is released once.
template <class List>
void releaseObjects(Tracked<List>& list)
{
    if (!list)
        return;
    for (auto* object : *list)
        MyMemory::release(object, GM_HERE);
}

// Removal walks the index from its start: an object's key may have changed
// since it was entered (keys are not refreshed), so a lookup by its present
// value could miss it.
template <class Index, class T>
bool eraseEntry(Index* index, const T* object)
{
    if (!index)
        return false;
    for (auto it = index->begin(); it != index->end(); ++it)
        if (it->second == object) {
            index->erase(it);
            return true;
        }
    return false;
}

// Takes the first occurrence of the pointer out of the list and keeps the rest in order. Answers
// false when the list or the pointer is missing.
template <class List, class T>
bool eraseFromList(List* list, const T* object)
{
    if (!list)
        return false;
    const auto it = std::find(list->begin(), list->end(), object);
    if (it == list->end())
        return false;
    list->erase(it);
    return true;
}

// Clears the entity, opens its file for the season and builds one object per
// record, walking the file from the record the open made current.
template <class T, class File, class Store>
int loadEntity(File* file, int year, Store& store)
{
    // Cleared before the open, so a failed open leaves the entity unloaded instead of still
    // holding the previous season's objects.
    store.clear();
    if (!file)
        return MapFactory::kCannotOpen;
    if (const int result = file->openForSeason(year); result != 0)
        return result;
    // Clearing again drops the containers allocated before the failure, so the entity has either
    // all its containers or none.
    if (!store.allocate()) {
        store.clear();
        return MapFactory::kNoMemory;
    }
    DBFile& db = file->file();
    // An empty file still loads: the entity is present, with empty containers.
    if (!db.hasRecords())
        return 0;
    // The open read the first record; the walk serves every one after it.
    DBFile::Walk walk(db);
    // The do-while builds the current record before next() is first called. The walk ends at
    // next()'s first non-zero answer, and the load then answers 0.
    do {
        Tracked<T> object = makeTrackedRecord<T>(GM_HERE, *file);
        // What was built so far stays: a short season is still better than
        // none, and the caller reports the failure.
        if (!object)
            return MapFactory::kNoMemory;
        // enter empties the handle, so from here the list owns the object.
        store.enter(object);
    } while (db.next() == 0);
    return 0;
}

// An add into an entity that was never loaded would make it look loaded with
// one record, so it is refused before anything is written.
template <class T, class Store>
int addEntity(Tracked<T>& object, Store& store)
{
    // Checked first: an empty handle answers 4 even when the entity is not loaded.
    if (!object)
        return MapFactory::kNoMemory;
    if (!store.list)
        return MapFactory::kCannotOpen;
    // The record is written before anything is entered. A failed insert therefore leaves the cache
    // as it was, and the caller still holds the object.
    if (const int result = object->insert(); result != 0)
        return result;
    store.enter(object);
    return 0;
}

template <class T, class Store>
int removeEntity(T* object, Store& store, Tracked<T>& removed)
{
    if (!object)
        return MapFactory::kNotInCache;
    // Both erasures run whatever the other finds, and both run before the record goes, so no
    // container keeps the pointer.
    const bool indexed = store.eraseFromIndices(object);
    const bool held = store.eraseFromList(object);
    // The record goes even when the cache lost track of the object, so the
    // user's delete is never half done.
    const int result = object->remove();
    // Only an object found in the list is handed back; one the list did not hold is not wrapped in
    // a handle.
    if (held)
        removed = Tracked<T>(object, TrackedDelete<T>{GM_HERE});
    // Both found gives the removal's result. An object in the list but missing from one index
    // answers 5 even when its record was removed with 0.
    return indexed && held ? result : MapFactory::kNotInCache;
}

} // namespace

// --- Players ----------------------------------------------------------------

bool MapFactory::Players::allocate()
{
    return allocateInto(list) && allocateInto(byName) && allocateInto(byId) && allocateInto(byTeam) &&
           allocateInto(byPosition);
}

void MapFactory::Players::enter(Tracked<Player>& player)
{
    // The list takes the pointer before release() empties the handle; the indices then share that
    // raw pointer.
    list->push_back(player.get());
    Player* p = player.release();
    byName->emplace(p->text(2), p);
    // Numeric keys are read with kWholeSeason, so they come from the season-wide value rather than
    // one week's.
    byId->emplace(p->value(1, kWholeSeason), p);
    byTeam->emplace(p->value(3, kWholeSeason), p);
    byPosition->emplace(p->value(4, kWholeSeason), p);
}

void MapFactory::Players::clear()
{
    // The objects are released while the list still points at them. Every container is then
    // dropped, so the entity reads as not loaded.
    releaseObjects(list);
    list.reset();
    byName.reset();
    byId.reset();
    byTeam.reset();
    byPosition.reset();
}

// --- Franchises -------------------------------------------------------------

bool MapFactory::Teams::allocate()
{
    return allocateInto(list) && allocateInto(byName) && allocateInto(byId) && allocateInto(byDivision) &&
           allocateInto(byLeague);
}

void MapFactory::Teams::enter(Tracked<Team>& team)
{
    list->push_back(team.get());
    Team* t = team.release();
    byName->emplace(t->text(2003), t);
    byId->emplace(t->value(2000, kWholeSeason), t);
    byDivision->emplace(t->value(2001, kWholeSeason), t);
    byLeague->emplace(t->value(2002, kWholeSeason), t);
}

bool MapFactory::Teams::eraseFromIndices(const Team* team)
{
    // Every index is searched even after a miss, so none keeps a reference
    // to an object that is leaving the cache.
    bool found = eraseEntry(byName.get(), team);
    // found stands to the right of &&, so eraseEntry runs for every index even after an earlier
    // miss.
    found = eraseEntry(byId.get(), team) && found;
    found = eraseEntry(byDivision.get(), team) && found;
    found = eraseEntry(byLeague.get(), team) && found;
    return found;
}

bool MapFactory::Teams::eraseFromList(const Team* team)
{
    return ::eraseFromList(list.get(), team);
}

void MapFactory::Teams::clear()
{
    releaseObjects(list);
    list.reset();
    byName.reset();
    byId.reset();
    byDivision.reset();
    byLeague.reset();
}

// --- Divisions --------------------------------------------------------------

bool MapFactory::Divisions::allocate()
{
    return allocateInto(list) && allocateInto(byLongName) && allocateInto(byAbbreviation) &&
           allocateInto(byId) && allocateInto(byLeague);
}

void MapFactory::Divisions::enter(Tracked<Division>& division)
{
    list->push_back(division.get());
    Division* d = division.release();
    byLongName->emplace(d->text(3002), d);
    byAbbreviation->emplace(d->text(3003), d);
    byId->emplace(d->value(3000, kWholeSeason), d);
    byLeague->emplace(d->value(3001, kWholeSeason), d);
}

bool MapFactory::Divisions::eraseFromIndices(const Division* division)
{
    bool found = eraseEntry(byLongName.get(), division);
    found = eraseEntry(byAbbreviation.get(), division) && found;
    found = eraseEntry(byId.get(), division) && found;
    found = eraseEntry(byLeague.get(), division) && found;
    return found;
}

bool MapFactory::Divisions::eraseFromList(const Division* division)
{
    return ::eraseFromList(list.get(), division);
}

void MapFactory::Divisions::clear()
{
    releaseObjects(list);
    list.reset();
    byLongName.reset();
    byAbbreviation.reset();
    byId.reset();
    byLeague.reset();
}

// --- Report definitions -----------------------------------------------------

bool MapFactory::Reports::allocate()
{
    return allocateInto(list) && allocateInto(byName) && allocateInto(byId);
}

void MapFactory::Reports::enter(Tracked<Report>& report)
{
    list->push_back(report.get());
    Report* r = report.release();
    byName->emplace(r->textField(Report::kNameField), r);
    byId->emplace(r->intField(Report::kIdField), r);
}

bool MapFactory::Reports::eraseFromIndices(const Report* report)
{
    bool found = eraseEntry(byName.get(), report);
    found = eraseEntry(byId.get(), report) && found;
    return found;
}

bool MapFactory::Reports::eraseFromList(const Report* report)
{
    return ::eraseFromList(list.get(), report);
}

void MapFactory::Reports::clear()
{
    releaseObjects(list);
    list.reset();
    byName.reset();
    byId.reset();
}

// --- The cache --------------------------------------------------------------

MapFactory::~MapFactory()
{
    // Each clear releases that entity's objects, so destroying the cache frees everything it
    // loaded.
    clearPlayers();
    clearTeams();
    clearDivisions();
    clearReports();
}

void MapFactory::bindFiles(PlayerFile* players, TeamFile* teams, DivisionFile* divisions, ReportFile* reports)
{
    // This only stores the pointers. Until it runs, a load finds a null file and answers 1
    // (kCannotOpen).
    m_playerFile = players;
    m_teamFile = teams;
    m_divisionFile = divisions;
    m_reportFile = reports;
}

int MapFactory::loadPlayers(int year)
{
    return loadEntity<Player>(m_playerFile, year, m_players);
}

int MapFactory::loadTeams(int year)
{
    return loadEntity<Team>(m_teamFile, year, m_teams);
}

int MapFactory::loadDivisions(int year)
{
    return loadEntity<Division>(m_divisionFile, year, m_divisions);
}

int MapFactory::loadReports(int year)
{
    return loadEntity<Report>(m_reportFile, year, m_reports);
}

void MapFactory::clearPlayers()
{
    m_players.clear();
}

void MapFactory::clearTeams()
{
    m_teams.clear();
}

void MapFactory::clearDivisions()
{
    m_divisions.clear();
}

void MapFactory::clearReports()
{
    m_reports.clear();
}

int MapFactory::addPlayer(Tracked<Player>& player)
{
    return addEntity(player, m_players);
}

int MapFactory::addTeam(Tracked<Team>& team)
{
    return addEntity(team, m_teams);
}

int MapFactory::addDivision(Tracked<Division>& division)
{
    return addEntity(division, m_divisions);
}

int MapFactory::addReport(Tracked<Report>& report)
{
    return addEntity(report, m_reports);
}

int MapFactory::removeTeam(Team* team, Tracked<Team>& removed)
{
    return removeEntity(team, m_teams, removed);
}

int MapFactory::removeDivision(Division* division, Tracked<Division>& removed)
{
    return removeEntity(division, m_divisions, removed);
}

int MapFactory::removeReport(Report* report, Tracked<Report>& removed)
{
    return removeEntity(report, m_reports, removed);
}

int MapFactory::reindexReport(Report* report)
{
    // The old entries are found by pointer rather than by their keys, so a name or id that already
    // changed can still be taken out.
    if (!report || !m_reports.list || !m_reports.eraseFromIndices(report))
        return kNotInCache;
    // The keys are read anew, so lookups by the new name or id find the report; its place in the
    // list stays the same.
    m_reports.byName->emplace(report->textField(Report::kNameField), report);
    m_reports.byId->emplace(report->intField(Report::kIdField), report);
    return 0;
}

const PlyrIntMap* MapFactory::playerIndex(int field) const
{
    // Only integer-keyed indices come through here. The name index (2) is reached through
    // playersByName, so field 2 answers null.
    switch (field) {
    case 1: return m_players.byId.get();
    case 3: return m_players.byTeam.get();
    case 4: return m_players.byPosition.get();
    default: return nullptr;
    }
}

const TeamIntMap* MapFactory::teamIndex(int field) const
{
    switch (field) {
    case 2000: return m_teams.byId.get();
    case 2001: return m_teams.byDivision.get();
    case 2002: return m_teams.byLeague.get();
    default: return nullptr;
    }
}

const DivStrMap* MapFactory::divisionTextIndex(int field) const
{
    switch (field) {
    case 3002: return m_divisions.byLongName.get();
    case 3003: return m_divisions.byAbbreviation.get();
    default: return nullptr;
    }
}

const DivIntMap* MapFactory::divisionIndex(int field) const
{
    switch (field) {
    case 3000: return m_divisions.byId.get();
    case 3001: return m_divisions.byLeague.get();
    default: return nullptr;
    }
}

const RptIntMap* MapFactory::reportIndex(int field) const
{
    // The name index is reached only through reportsByName.
    return field == Report::kIdField ? m_reports.byId.get() : nullptr;
}
