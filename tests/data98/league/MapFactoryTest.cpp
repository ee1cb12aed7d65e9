/*
 * Drives the league registry's cache through franchise, player and division files that are written
 * byte by byte into a fresh league folder. Row structs describe records, and writeRecords places
 * each one at its slot in an image and writes the file. The tests then load a season and read the
 * lists in file order and each ordered index as (key, id) pairs, or add, remove and reload
 * records. Fields are named by code: 2000–2003 for franchises, 1–4 for players and 3000–3003 for
 * divisions, and a text field has a text index but no numeric one. Tracked handles carry ownership
 * between the test and the cache; a handle still non-null after an add means the cache refused the
 * object.
 */
#include "LeagueFixture.h"

#include "records/Bytes.h"
#include "records/DBFile.h"
#include "league/Division.h"
#include "league/DivisionFile.h"
#include "league/MapFactory.h"
#include "records/MyMemory.h"
#include "league/Player.h"
#include "league/PlayerFile.h"
#include "records/Singleton.h"
#include "league/Team.h"
#include "league/TeamFile.h"
#include "league/TeamQuery.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kYear = 1998;
constexpr int kHeader = 2136;

// One franchise record. Division defaults to -1 and league to 1, and the index tests rely on these
// defaults for rows that leave them out.
struct TeamRow {
    int slot;
    int id;
    std::string name;
    int division = -1;
    int league = 1;
};

struct PlayerRow {
    int slot;
    int id;
    std::string name;
    int nflTeam;
    int position;
};

struct DivisionRow {
    int slot;
    int id;
    int league;
    std::string longName;
    std::string abbreviation;
};

// Builds a header image with the rows' slots marked used and room up to the highest slot. For
// example, rows in slots 0, 2 and 5 give six slots, with 1, 3 and 4 free.
template <class Row>
std::vector<std::uint8_t> imageFor(const std::vector<Row>& rows, int recordSize)
{
    std::vector<int> slots;
    int slotsOnDisk = 0;
    for (const Row& row : rows) {
        slots.push_back(row.slot);
        slotsOnDisk = std::max(slotsOnDisk, row.slot + 1);
    }
    return recordFileImage(kYear, recordSize, slots, slotsOnDisk);
}

// Each row in its own slot.
template <class Row, class Put>
void writeRecords(const char* name, int recordSize, const std::vector<Row>& rows, Put put)
{
    std::vector<std::uint8_t> image = imageFor(rows, recordSize);
    for (const Row& row : rows)
        put(records::recordAt(image, std::size_t(row.slot), recordSize), row);
    writeFileBytes(name, image);
}

void writeTeams(const std::vector<TeamRow>& rows)
{
    // The file name ties these records to season 1998, the year every load here asks for.
    writeRecords("TEAM_98.DB", records::kTeamSize, rows, [](std::uint8_t* r, const TeamRow& row) {
        records::putFranchise(r, row.id, row.name, row.division, row.league);
    });
}

void writePlayers(const std::vector<PlayerRow>& rows)
{
    writeRecords("PLYR_98.DB", records::kPlayerSize, rows, [](std::uint8_t* r, const PlayerRow& row) {
        records::putPlayer(r, row.id, row.name, row.nflTeam, row.position);
    });
}

void writeDivisions(const std::vector<DivisionRow>& rows)
{
    writeRecords("DIV_98.DB", records::kDivisionSize, rows, [](std::uint8_t* r, const DivisionRow& row) {
        records::putDivision(r, row.id, row.league, row.longName, row.abbreviation);
    });
}

// Records are named by their ids, which the tests choose unique.
template <class List>
std::vector<int> idsOf(const List* list)
{
    std::vector<int> ids;
    // A null list gives an empty vector, so a cache with nothing loaded compares equal to {}
    // rather than being dereferenced.
    if (list)
        for (const auto* object : *list)
            ids.push_back(object->id());
    return ids;
}

template <class Index>
auto keysOf(const Index* index)
{
    // Pairs each key with its object's id in the index's own iteration order, so the order of
    // equal keys is part of what the tests compare.
    std::vector<std::pair<typename Index::key_type, int>> keys;
    if (index)
        for (const auto& [key, object] : *index)
            keys.emplace_back(key, object->id());
    return keys;
}

using TextKeys = std::vector<std::pair<std::string, int>>;
using NumberKeys = std::vector<std::pair<int, int>>;

// The whole registry in a fresh league folder; at the end its teardown must
// leave a clean leak log, which is what proves the cache hands back every
// object, list and index it took.
class MapFactoryTest : public LeagueFolderTest {
protected:
    void SetUp() override
    {
        LeagueFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        // Creates the singleton before the test body runs. This step is skipped when the folder
        // setup has already failed fatally.
        Singleton::instance();
    }

    // Every test reaches the cache through the registry. The files it loads are therefore the
    // registry's own team, player and division files, which the tests also touch directly.
    static MapFactory& cache() { return registry().cache(); }

    static Team* teamWithId(int id)
    {
        // Looks the id up in the id index, code 2000. When franchises are not loaded the index is
        // null, and the default iterator is never compared because the && stops first.
        const TeamIntMap* byId = cache().teamIndex(2000);
        const auto it = byId ? byId->find(id) : TeamIntMap::const_iterator{};
        return byId && it != byId->end() ? it->second : nullptr;
    }
    static Division* divisionWithId(int id)
    {
        // The same lookup through the division id index, code 3000.
        const DivIntMap* byId = cache().divisionIndex(3000);
        const auto it = byId ? byId->find(id) : DivIntMap::const_iterator{};
        return byId && it != byId->end() ? it->second : nullptr;
    }
};

// --- Loading ----------------------------------------------------------------

TEST_F(MapFactoryTest, FranchisesLoadInFileOrderAndIndexByByteOrderedKeys)
{
    writeTeams({
        {0, 7, "Bravo", 2},
        {2, 3, "alpha"},
        {3, 9, "Bravo", 2},
        {5, 1, "Alpha", 2, 4},
        {6, 4, "Bravo Two"},
        {7, 5, "\xC9toile", 2},
    });
    ASSERT_EQ(cache().loadTeams(kYear), 0);

    // The list keeps file slot order (slots 0, 2, 3, 5, 6, 7), not id order or name order.
    EXPECT_EQ(idsOf(cache().teams()), (std::vector<int>{7, 3, 9, 1, 4, 5}));
    // Capitals before small letters, a prefix before its extensions, and a
    // byte above 127 after every letter: bytes compare unsigned.
    EXPECT_EQ(keysOf(cache().teamsByName()), (TextKeys{{"Alpha", 1},
                                                      {"Bravo", 7},
                                                      {"Bravo", 9},
                                                      {"Bravo Two", 4},
                                                      {"alpha", 3},
                                                      {"\xC9toile", 5}}));
    EXPECT_EQ(keysOf(cache().teamIndex(2000)), (NumberKeys{{1, 1}, {3, 3}, {4, 4}, {5, 5}, {7, 7}, {9, 9}}));
    // Equal division keys keep load order: ids 7, 9, 1 and 5 follow their slots 0, 3, 5 and 7.
    // Rows without a division come first, under -1.
    EXPECT_EQ(keysOf(cache().teamIndex(2001)),
              (NumberKeys{{-1, 3}, {-1, 4}, {2, 7}, {2, 9}, {2, 1}, {2, 5}}));
    // League defaults to 1 for every row except id 1, whose league 4 sorts last.
    EXPECT_EQ(keysOf(cache().teamIndex(2002)), (NumberKeys{{1, 7}, {1, 3}, {1, 9}, {1, 4}, {1, 5}, {4, 1}}));
    // 2003 is the name, a text field, so it has no numeric index; names are found through
    // teamsByName.
    EXPECT_EQ(cache().teamIndex(2003), nullptr);
}

TEST_F(MapFactoryTest, PlayersAndDivisionsIndexEveryKeyField)
{
    writePlayers({
        {0, 20, "Zed", 5, 0},
        {1, 10, "Abe", -1, 15},
        {4, 30, "Abe", 5, 1},
    });
    writeDivisions({
        {0, 2, 1, "NFC West", "NFCW"},
        {1, 1, 1, "AFC East", "AFCE"},
        {3, 3, 0, "AFC West", "AFCW"},
    });
    ASSERT_EQ(cache().loadPlayers(kYear), 0);
    ASSERT_EQ(cache().loadDivisions(kYear), 0);

    EXPECT_EQ(idsOf(cache().players()), (std::vector<int>{20, 10, 30}));
    EXPECT_EQ(keysOf(cache().playersByName()), (TextKeys{{"Abe", 10}, {"Abe", 30}, {"Zed", 20}}));
    // Player codes 1, 3 and 4 index the id, the NFL team and the position. Code 2, the name, has
    // only the name index.
    EXPECT_EQ(keysOf(cache().playerIndex(1)), (NumberKeys{{10, 10}, {20, 20}, {30, 30}}));
    EXPECT_EQ(keysOf(cache().playerIndex(3)), (NumberKeys{{-1, 10}, {5, 20}, {5, 30}}));
    EXPECT_EQ(keysOf(cache().playerIndex(4)), (NumberKeys{{0, 20}, {1, 30}, {15, 10}}));
    EXPECT_EQ(cache().playerIndex(2), nullptr);

    EXPECT_EQ(idsOf(cache().divisions()), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(keysOf(cache().divisionTextIndex(3002)),
              (TextKeys{{"AFC East", 1}, {"AFC West", 3}, {"NFC West", 2}}));
    EXPECT_EQ(keysOf(cache().divisionTextIndex(3003)), (TextKeys{{"AFCE", 1}, {"AFCW", 3}, {"NFCW", 2}}));
    EXPECT_EQ(keysOf(cache().divisionIndex(3000)), (NumberKeys{{1, 1}, {2, 2}, {3, 3}}));
    // Code 3001 is the league. Division 3 has league 0 and sorts first, and the two divisions in
    // league 1 keep file order, 2 before 1.
    EXPECT_EQ(keysOf(cache().divisionIndex(3001)), (NumberKeys{{0, 3}, {1, 2}, {1, 1}}));
}

TEST_F(MapFactoryTest, EmptyFilesLoadAsEmptyEntitiesNotMissingOnes)
{
    // No franchise or division file yet: a new season creates them.
    writeFileBytes("PLYR_98.DB", recordFileImage(kYear, 1314, {}, 0));
    // The player file exists but holds no records. Every load still succeeds and builds empty
    // lists and indices, so null alone marks an entity that was never loaded.
    ASSERT_EQ(cache().loadPlayers(kYear), 0);
    ASSERT_EQ(cache().loadTeams(kYear), 0);
    ASSERT_EQ(cache().loadDivisions(kYear), 0);

    ASSERT_NE(cache().players(), nullptr);
    EXPECT_TRUE(cache().players()->empty());
    ASSERT_NE(cache().playersByName(), nullptr);
    for (int field : {1, 3, 4})
        ASSERT_NE(cache().playerIndex(field), nullptr) << field;

    ASSERT_NE(cache().teams(), nullptr);
    EXPECT_TRUE(cache().teams()->empty());
    ASSERT_NE(cache().teamsByName(), nullptr);
    for (int field : {2000, 2001, 2002})
        ASSERT_NE(cache().teamIndex(field), nullptr) << field;

    ASSERT_NE(cache().divisions(), nullptr);
    EXPECT_TRUE(cache().divisions()->empty());
    for (int field : {3002, 3003})
        ASSERT_NE(cache().divisionTextIndex(field), nullptr) << field;
    for (int field : {3000, 3001})
        ASSERT_NE(cache().divisionIndex(field), nullptr) << field;
}

TEST_F(MapFactoryTest, MissingPlayerFileUnloadsThePlayers)
{
    writePlayers({{0, 10, "Abe", 5, 0}});
    ASSERT_EQ(cache().loadPlayers(kYear), 0);
    ASSERT_EQ(liveBlocksOf(MemKind::Player), 1);

    // A year with no player file returns kCannotOpen and drops the players loaded before, freeing
    // their block instead of keeping the old season.
    EXPECT_EQ(cache().loadPlayers(1997), MapFactory::kCannotOpen);
    EXPECT_EQ(cache().players(), nullptr);
    EXPECT_EQ(cache().playersByName(), nullptr);
    EXPECT_EQ(cache().playerIndex(1), nullptr);
    EXPECT_EQ(liveBlocksOf(MemKind::Player), 0);
}

TEST_F(MapFactoryTest, ClearAndReloadReplaceEveryObject)
{
    writeTeams({{0, 1, "One"}, {1, 2, "Two"}});
    ASSERT_EQ(cache().loadTeams(kYear), 0);
    // The second load replaces the first. There are still two Team blocks and three TeamIntMap
    // blocks, one for each numeric index 2000–2002.
    ASSERT_EQ(cache().loadTeams(kYear), 0);
    EXPECT_EQ(idsOf(cache().teams()), (std::vector<int>{1, 2}));
    EXPECT_EQ(liveBlocksOf(MemKind::Team), 2);
    EXPECT_EQ(liveBlocksOf(MemKind::TeamIntMap), 3);

    // clearTeams frees the objects, the list and the indices, and leaves every accessor null, the
    // same state as never loaded.
    cache().clearTeams();
    EXPECT_EQ(cache().teams(), nullptr);
    EXPECT_EQ(cache().teamsByName(), nullptr);
    EXPECT_EQ(cache().teamIndex(2000), nullptr);
    EXPECT_EQ(liveBlocksOf(MemKind::Team), 0);
    EXPECT_EQ(liveBlocksOf(MemKind::TeamList), 0);
}

// --- Adding -----------------------------------------------------------------

TEST_F(MapFactoryTest, AddedFranchiseComesLastAndAfterEqualKeys)
{
    writeTeams({{0, 1, "Same", 3}, {1, 2, "Same", 3}});
    ASSERT_EQ(cache().loadTeams(kYear), 0);

    Tracked<Team> team = makeTrackedRecord<Team>(GM_HERE, registry().teamFile());
    // Cleared first, so nothing from the record area the file last read carries into the new
    // franchise.
    team->clear();
    team->setText(2003, "Same");
    team->setNumber(2000, 8);
    team->setNumber(2001, 3);
    team->setNumber(2002, 1);
    Team* added = team.get();

    // On success addTeam writes the record and takes the object by emptying the handle. It then
    // appends the object to the list and inserts it into each index after the keys equal to its
    // own.
    ASSERT_EQ(cache().addTeam(team), 0);
    EXPECT_EQ(team, nullptr) << "the cache takes the object";
    // back() is the added object itself, the same pointer the test kept.
    EXPECT_EQ(cache().teams()->back(), added);
    EXPECT_EQ(keysOf(cache().teamsByName()), (TextKeys{{"Same", 1}, {"Same", 2}, {"Same", 8}}));
    EXPECT_EQ(keysOf(cache().teamIndex(2001)), (NumberKeys{{3, 1}, {3, 2}, {3, 8}}));
    EXPECT_EQ(teamWithId(8), added);

    // The record went to the file.
    ASSERT_EQ(cache().loadTeams(kYear), 0);
    EXPECT_EQ(idsOf(cache().teams()), (std::vector<int>{1, 2, 8}));
}

TEST_F(MapFactoryTest, RefusedAddLeavesTheCacheAndTheCallersObjectAlone)
{
    writeTeams({{0, 1, "One"}});
    ASSERT_EQ(cache().loadTeams(kYear), 0);
    Tracked<Team> team = makeTrackedRecord<Team>(GM_HERE, registry().teamFile());
    team->clear();
    team->setNumber(2000, 5);

    // The insert fails on a closed file.
    registry().teamFile().file().close();
    // A refused add leaves the handle owning the team, so the test still frees it, and nothing
    // reaches the list or the indices.
    EXPECT_EQ(cache().addTeam(team), 1);
    EXPECT_NE(team, nullptr);
    EXPECT_EQ(idsOf(cache().teams()), (std::vector<int>{1}));
    EXPECT_EQ(keysOf(cache().teamIndex(2000)), (NumberKeys{{1, 1}}));

    // Into franchises that are not loaded nothing is written at all.
    ASSERT_EQ(cache().loadTeams(kYear), 0);
    cache().clearTeams();
    // With franchises cleared there is no list to add to. The add stops before writing, and the
    // file keeps its one record.
    EXPECT_EQ(cache().addTeam(team), 1);
    EXPECT_NE(team, nullptr);
    EXPECT_EQ(cache().teams(), nullptr);
    EXPECT_EQ(registry().teamFile().file().count(), 1);
}

// --- Removing ---------------------------------------------------------------

TEST_F(MapFactoryTest, RemovedFranchiseLeavesListIndicesAndFile)
{
    writeTeams({{0, 1, "One", 2}, {1, 2, "Two", 2}, {2, 3, "Three", 2}});
    ASSERT_EQ(cache().loadTeams(kYear), 0);
    Team* two = teamWithId(2);

    Tracked<Team> removed;
    // removeTeam deletes the record, takes the object out of the list and all three numeric
    // indices plus the name index, and moves ownership into removed. The reset below releases it.
    EXPECT_EQ(cache().removeTeam(two, removed), 0);
    EXPECT_EQ(removed.get(), two) << "handed back for the caller to release";
    EXPECT_EQ(idsOf(cache().teams()), (std::vector<int>{1, 3}));
    EXPECT_EQ(keysOf(cache().teamsByName()), (TextKeys{{"One", 1}, {"Three", 3}}));
    EXPECT_EQ(keysOf(cache().teamIndex(2000)), (NumberKeys{{1, 1}, {3, 3}}));
    EXPECT_EQ(keysOf(cache().teamIndex(2001)), (NumberKeys{{2, 1}, {2, 3}}));
    EXPECT_EQ(keysOf(cache().teamIndex(2002)), (NumberKeys{{1, 1}, {1, 3}}));
    removed.reset();

    // Reloading from disk shows that the record itself is gone.
    ASSERT_EQ(cache().loadTeams(kYear), 0);
    EXPECT_EQ(idsOf(cache().teams()), (std::vector<int>{1, 3}));
}

TEST_F(MapFactoryTest, RemovingAnObjectTheCacheDoesNotHoldStillRemovesItsRecord)
{
    writeTeams({{0, 1, "One"}, {1, 2, "Two"}});
    writeDivisions({{0, 1, 1, "East", "E"}, {1, 2, 1, "West", "W"}});
    ASSERT_EQ(cache().loadTeams(kYear), 0);
    ASSERT_EQ(cache().loadDivisions(kYear), 0);

    // Second objects for the records in slot 1, never given to the cache.
    ASSERT_EQ(registry().teamFile().file().seekAndRead(1), 0);
    Tracked<Team> strayTeam = makeTrackedRecord<Team>(GM_HERE, registry().teamFile());
    ASSERT_EQ(registry().divisionFile().file().seekAndRead(1), 0);
    Tracked<Division> strayDivision = makeTrackedRecord<Division>(GM_HERE, registry().divisionFile());

    Tracked<Team> removedTeam;
    Tracked<Division> removedDivision;
    // An object the cache never held returns kNotInCache and leaves removed empty and the list
    // untouched. Its record is still deleted from the file, as the reload below shows.
    EXPECT_EQ(cache().removeTeam(strayTeam.get(), removedTeam), MapFactory::kNotInCache);
    EXPECT_EQ(cache().removeDivision(strayDivision.get(), removedDivision), MapFactory::kNotInCache);
    EXPECT_EQ(removedTeam, nullptr);
    EXPECT_EQ(removedDivision, nullptr);
    // The list in memory still holds both franchises; only the reload shows that the file lost
    // slot 1.
    EXPECT_EQ(idsOf(cache().teams()), (std::vector<int>{1, 2}));

    ASSERT_EQ(cache().loadTeams(kYear), 0);
    ASSERT_EQ(cache().loadDivisions(kYear), 0);
    EXPECT_EQ(idsOf(cache().teams()), (std::vector<int>{1}));
    EXPECT_EQ(idsOf(cache().divisions()), (std::vector<int>{1}));
}

TEST_F(MapFactoryTest, DivisionsAreAddedAndRemovedLikeFranchises)
{
    writeDivisions({{0, 1, 1, "East", "E"}, {1, 2, 1, "West", "W"}});
    ASSERT_EQ(cache().loadDivisions(kYear), 0);

    Tracked<Division> division = makeTrackedRecord<Division>(GM_HERE, registry().divisionFile());
    division->setNumber(3000, 3);
    division->setNumber(3001, 1);
    division->setText(3002, "East");
    division->setText(3003, "E2");
    ASSERT_EQ(cache().addDivision(division), 0);
    // Added division 3 shares the long name East with division 1 and goes after it.
    EXPECT_EQ(keysOf(cache().divisionTextIndex(3002)), (TextKeys{{"East", 1}, {"East", 3}, {"West", 2}}));
    EXPECT_EQ(keysOf(cache().divisionIndex(3001)), (NumberKeys{{1, 1}, {1, 2}, {1, 3}}));

    Tracked<Division> removed;
    // Removing division 1 drops it from every index. The reload below shows that ids 2 and 3
    // remain in the file.
    EXPECT_EQ(cache().removeDivision(divisionWithId(1), removed), 0);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->id(), 1);
    EXPECT_EQ(idsOf(cache().divisions()), (std::vector<int>{2, 3}));
    EXPECT_EQ(keysOf(cache().divisionTextIndex(3003)), (TextKeys{{"E2", 3}, {"W", 2}}));
    removed.reset();

    ASSERT_EQ(cache().loadDivisions(kYear), 0);
    EXPECT_EQ(keysOf(cache().divisionIndex(3000)), (NumberKeys{{2, 2}, {3, 3}}));
}

// --- Keys are taken once ----------------------------------------------------

TEST_F(MapFactoryTest, RenamedFranchiseKeepsItsOldNameKeyUntilReload)
{
    writeTeams({{0, 1, "Old Name"}, {1, 2, "Other"}});
    ASSERT_EQ(cache().loadTeams(kYear), 0);
    TeamQuery& query = registry().teamQuery();
    Team* team = query.findFirstByNumber(2000, 1);
    ASSERT_NE(team, nullptr);

    team->setText(2003, "New Name");
    // save writes the new name to disk, but the name index keeps the key taken at load. The query
    // therefore finds the team by its old name and not by its new one.
    ASSERT_EQ(team->save(), 0);
    EXPECT_EQ(query.findFirstByText(2003, "New Name"), nullptr);
    EXPECT_EQ(query.findFirstByText(2003, "Old Name"), team);
    EXPECT_EQ(query.findFirstByNumber(2000, 1), team);

    // The reload replaces every object, so the old pointer is not used again and the check goes by
    // id.
    ASSERT_EQ(cache().loadTeams(kYear), 0);
    Team* reloaded = query.findFirstByText(2003, "New Name");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->id(), 1);
    EXPECT_EQ(query.findFirstByText(2003, "Old Name"), nullptr);
}

} // namespace
