#pragma once

// The record cache: every player, franchise, division and report definition
// of the open season as entity objects, one list per entity in load (then
// insertion) order, and ordered multi-valued indices from field values to
// objects:
//   players     name (2)                   id (1), NFL team (3), position (4)
//   franchises  name (2003)                id (2000), division (2001), league (2002)
//   divisions   long name (3002), abbr. (3003)   id (3000), league (3001)
//   reports     name (6003)                id (6000)
// Keys are taken when an object enters the cache and are not refreshed when
// its fields change; a reload refreshes them. The cache owns the objects.

#include "league/EntityLists.h"
#include "records/MyMemory.h"

class PlayerFile;
class TeamFile;
class DivisionFile;
class ReportFile;

class MapFactory {
public:
    static constexpr MemKind kMemKind = MemKind::MapFactory;

    // Results.
    static constexpr int kCannotOpen = 1;
    static constexpr int kNoMemory = 4;
    static constexpr int kNotInCache = 5;

    MapFactory() = default;
    ~MapFactory();
    MapFactory(const MapFactory&) = delete;
    MapFactory& operator=(const MapFactory&) = delete;

    // The entity files come later in the registry than the cache; the registry
    // hands them over once they exist.
    void bindFiles(PlayerFile* players, TeamFile* teams, DivisionFile* divisions, ReportFile* reports);

    // Clear the entity, open its file for the season, build every object.
    // 0, 1 (file cannot be opened), 4 (an object cannot be allocated).
    int loadPlayers(int year);
    int loadTeams(int year);
    int loadDivisions(int year);
    // The definitions file is the program's, not the season's; the year only
    // stamps it when it is made.
    int loadReports(int year);

    void clearPlayers();
    void clearTeams();
    void clearDivisions();
    void clearReports();

    // Inserts the object's record; on success the cache takes the object
    // (the handle is emptied), appends it and indexes it. On failure the
    // insert's result comes back and the caller keeps the object. An entity
    // that is not loaded takes nothing and nothing is written (1); an empty
    // handle answers 4.
    int addPlayer(Tracked<Player>& player);
    int addTeam(Tracked<Team>& team);
    int addDivision(Tracked<Division>& division);
    int addReport(Tracked<Report>& report);

    // Takes the object out of every index and the list and removes its
    // record. Answers 5 when the cache did not hold it (its record is removed
    // all the same), else the record removal's result. The object comes back
    // in `removed` when the cache held it, for the caller to release once done.
    int removeTeam(Team* team, Tracked<Team>& removed);
    int removeDivision(Division* division, Tracked<Division>& removed);
    int removeReport(Report* report, Tracked<Report>& removed);

    // Takes a cached definition's keys again after its name or id changed in
    // place; 5 when the cache does not hold it.
    int reindexReport(Report* report);

    // Null when the entity is not loaded.
    const PlyrList* players() const { return m_players.list.get(); }
    const PlyrStrMap* playersByName() const { return m_players.byName.get(); }
    // field 1, 3 or 4; null for others or when not loaded.
    const PlyrIntMap* playerIndex(int field) const;

    const TeamList* teams() const { return m_teams.list.get(); }
    const TeamStrMap* teamsByName() const { return m_teams.byName.get(); }
    // field 2000, 2001 or 2002.
    const TeamIntMap* teamIndex(int field) const;

    const DivList* divisions() const { return m_divisions.list.get(); }
    // field 3002 or 3003.
    const DivStrMap* divisionTextIndex(int field) const;
    // field 3000 or 3001.
    const DivIntMap* divisionIndex(int field) const;

    const RptList* reports() const { return m_reports.list.get(); }
    const RptStrMap* reportsByName() const { return m_reports.byName.get(); }
    // field 6000.
    const RptIntMap* reportIndex(int field) const;

private:
    // One entity's list and indices. An entity that is not loaded has none
    // of them; a loaded one has all of them, empty or not.
    struct Players {
        Tracked<PlyrList> list;
        Tracked<PlyrStrMap> byName;
        Tracked<PlyrIntMap> byId, byTeam, byPosition;

        bool allocate();
        void enter(Tracked<Player>& player);
        void clear();
    };
    struct Teams {
        Tracked<TeamList> list;
        Tracked<TeamStrMap> byName;
        Tracked<TeamIntMap> byId, byDivision, byLeague;

        bool allocate();
        void enter(Tracked<Team>& team);
        // Each answers whether it found the object.
        bool eraseFromIndices(const Team* team);
        bool eraseFromList(const Team* team);
        void clear();
    };
    struct Divisions {
        Tracked<DivList> list;
        Tracked<DivStrMap> byLongName, byAbbreviation;
        Tracked<DivIntMap> byId, byLeague;

        bool allocate();
        void enter(Tracked<Division>& division);
        bool eraseFromIndices(const Division* division);
        bool eraseFromList(const Division* division);
        void clear();
    };
    struct Reports {
        Tracked<RptList> list;
        Tracked<RptStrMap> byName;
        Tracked<RptIntMap> byId;

        bool allocate();
        void enter(Tracked<Report>& report);
        bool eraseFromIndices(const Report* report);
        bool eraseFromList(const Report* report);
        void clear();
    };

    PlayerFile* m_playerFile = nullptr;
    TeamFile* m_teamFile = nullptr;
    DivisionFile* m_divisionFile = nullptr;
    ReportFile* m_reportFile = nullptr;
    Players m_players;
    Teams m_teams;
    Divisions m_divisions;
    Reports m_reports;
};
