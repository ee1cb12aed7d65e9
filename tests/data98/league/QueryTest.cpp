/*
 * Tests the franchise, player and division queries against record files written into a fresh
 * league folder. Helpers turn rows into record-file images, write them under the season's file
 * names, and let each test load a season before adding nodes and running them. Results are
 * compared as id lists, so each expected vector gives the query's exact output order. Held nodes,
 * lists and maps are tracked blocks, so tests also count live blocks and allocation hits. A fake
 * record type drives the generic sort code directly, so won, lost and tied figures can be chosen
 * freely.
 */
#include "LeagueFixture.h"

#include "records/Bytes.h"
#include "league/Division.h"
#include "league/DivisionQuery.h"
#include "league/MapFactory.h"
#include "records/MyMemory.h"
#include "league/Player.h"
#include "league/PlayerQuery.h"
#include "league/Preferences.h"
#include "league/QuerySort.h"
#include "records/Singleton.h"
#include "league/Team.h"
#include "league/TeamQuery.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// Stand-in franchises for the sort algorithm alone, so that won, lost and
// tied figures can be set freely.
struct FakeTeam {
    int key;
    // Keyed by field id; FakeAccess reads entries with at(), so a missing field throws
    // std::out_of_range instead of reading a default.
    std::map<int, int> numbers;
    int id() const { return key; }
};
using FakeList = std::vector<FakeTeam*>;
using FakeTextMap = std::multimap<std::string, FakeTeam*>;
using FakeNumberMap = std::multimap<int, FakeTeam*>;
// These specialisations give the fake containers the memory kinds of the real team list and maps,
// so tracked copies the sort code makes of them are logged and checked like real ones.
template <>
struct MemKindOf<FakeList> {
    static constexpr MemKind value = MemKind::TeamList;
};
template <>
struct MemKindOf<FakeTextMap> {
    static constexpr MemKind value = MemKind::TeamStrMap;
};
template <>
struct MemKindOf<FakeNumberMap> {
    static constexpr MemKind value = MemKind::TeamIntMap;
};

namespace {

// Used both in every record-file header and in every loadSeason call, matching the _98 file names.
constexpr int kYear = 1998;
constexpr int kHeader = 2136;
// writeTeams stores each bonus in this week's slot, and SetUp sets the same week in the
// preferences, so sorts on the week figure read the bonus.
constexpr int kReportWeek = 2;

// NFL team slots of the fixed table.
constexpr int kAtlanta = 0;
// Dallas holds two of the four players, so team lookups and team sorts see a run of equal keys.
constexpr int kDallas = 5;
constexpr int kDetroit = 7;

// Brace rows fill id, name, division, bonus, owner and league in that order; later fields keep
// their defaults, e.g. {7, "D", 4, 0, "", 2} sets league 2.
struct TeamRow {
    int id;
    std::string name;
    int division = -1;
    int bonus = 0; // in the report week
    std::string owner = {};
    int league = 1;
};

struct PlayerRow {
    int id;
    std::string name;
    int nflTeam;
    int position;
};

struct DivisionRow {
    int id;
    int league;
    std::string longName;
    std::string abbreviation;
};

// Builds one image holding a record for each row, in row order, fills each record through the
// callback, and writes the whole image under the given file name.
template <class Row, class Fill>
void writeRecords(const char* name, int recordSize, const std::vector<Row>& rows, Fill fill)
{
    // Slot list 0..n-1, one entry per row, passed with the record count n.
    std::vector<int> slots(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        slots[i] = int(i);
    std::vector<std::uint8_t> image = recordFileImage(kYear, recordSize, slots, int(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        fill(records::recordAt(image, i, recordSize), rows[i]);
    writeFileBytes(name, image);
}

void writeTeams(const std::vector<TeamRow>& rows)
{
    // Owner text sits at offset 41 in a 31-byte field, and week figures are 32-bit values from
    // offset 2112, four bytes per week.
    writeRecords("TEAM_98.DB", records::kTeamSize, rows, [](std::uint8_t* r, const TeamRow& row) {
        records::putFranchise(r, row.id, row.name, row.division, row.league);
        bytes::putText(r + 41, 31, row.owner);
        // With week 2 this writes at offset 2120; week 0 at 2112 gets the negated bonus.
        bytes::putI32(r + 2112 + 4 * kReportWeek, row.bonus);
        // Another week ordered the other way round, so a sort that reads the
        // wrong week shows.
        bytes::putI32(r + 2112, -row.bonus);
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

// A null list yields no ids, so a null result equals an empty expectation; the tests check
// nullness on its own line to tell the two apart.
template <class T>
std::vector<int> idsOf(const std::vector<T*>* list)
{
    std::vector<int> ids;
    if (list)
        for (const T* record : *list)
            ids.push_back(record->id());
    return ids;
}

// Unwraps the tracked result without taking it over, so the Tracked object still frees the list
// when it goes out of scope.
template <class List>
std::vector<int> idsOf(const Tracked<List>& list)
{
    return idsOf(list.get());
}

// Counts every block the global allocator still holds, whatever its kind, so a before/after pair
// shows whether a run leaves anything allocated.
std::size_t liveBlocks()
{
    return MyMemory::global()->liveBlocksBySerial().size();
}

// The registry in a fresh league folder, with the report week set; its
// teardown must leave a clean leak log, so no query may keep a list or map.
class QueryTest : public LeagueFolderTest {
protected:
    void SetUp() override
    {
        LeagueFolderTest::SetUp();
        // Stops before touching the registry when the base fixture failed fatally.
        if (HasFatalFailure())
            return;
        registry().preferences().setNumber(Preferences::kReportWeek, kReportWeek);
    }

    static MapFactory& cache() { return registry().cache(); }
    static TeamQuery& teams() { return registry().teamQuery(); }
    static PlayerQuery& players() { return registry().playerQuery(); }
    static DivisionQuery& divisions() { return registry().divisionQuery(); }

    // Clears any held nodes first, so each call runs exactly one node; the node is copied in by
    // addNode, so a temporary argument is fine.
    template <class Query, class Node>
    static auto runNode(Query& query, const Node& node)
    {
        query.clearNodes();
        // 0 means the node was accepted; 1 is the refusal code seen for null or an eleventh node.
        EXPECT_EQ(query.addNode(&node), 0);
        return query.run();
    }

    // initNode comes before setFieldId, because initNode resets every byte of the node.
    static TeamQueryNode teamNode(int field)
    {
        TeamQueryNode node;
        TeamQuery::initNode(node);
        node.setFieldId(field);
        return node;
    }
    static PlayerQueryNode playerNode(int field)
    {
        PlayerQueryNode node;
        PlayerQuery::initNode(node);
        node.setFieldId(field);
        return node;
    }

    // Uses the cache's by-id index under field 2000, so a season must already be loaded; an
    // unknown id gives null.
    static Team* team(int id)
    {
        const TeamIntMap* byId = cache().teamIndex(2000);
        const auto it = byId->find(id);
        return it == byId->end() ? nullptr : it->second;
    }
    // Builds a plain list in exactly the given id order, so sortList can be checked on a chosen
    // starting order.
    static TeamList teamsInOrder(const std::vector<int>& ids)
    {
        TeamList list;
        for (int id : ids)
            list.push_back(team(id));
        return list;
    }
};

// --- Nodes ------------------------------------------------------------------

template <class Query, class Node>
void expectFreshNode()
{
    Node node;
    // Poisons every byte first, so any byte initNode fails to set shows up as 0xAB.
    std::memset(node.bytes, 0xAB, sizeof node.bytes);
    Query::initNode(node);
    // Expected layout: all zero, except the value slots (four bytes each) filled with 0xFF and the
    // reserved byte set to 255.
    std::vector<std::uint8_t> expected(Node::kSize, 0);
    std::fill(expected.begin() + Node::kValues, expected.begin() + Node::kValues + 4 * Node::kValueCount,
              std::uint8_t(0xFF));
    expected[Node::kReserved] = 255;
    EXPECT_EQ(std::vector<std::uint8_t>(node.bytes, node.bytes + Node::kSize), expected);
}

TEST(QueryNodes, InitNodeClearsEveryByteButValuesAndReserved)
{
    expectFreshNode<TeamQuery, TeamQueryNode>();
    expectFreshNode<PlayerQuery, PlayerQueryNode>();
    expectFreshNode<DivisionQuery, DivisionQueryNode>();
}

template <class Query, class Node>
void expectTenHeldNodes(Query& query, MemKind nodeKind)
{
    SCOPED_TRACE(memKindName(nodeKind));
    Node node;
    Query::initNode(node);
    // A null node is refused before any copy is made.
    EXPECT_EQ(query.addNode(nullptr), 1);
    for (int i = 0; i < Query::kMaxNodes; ++i) {
        node.setFieldId(i + 1);
        ASSERT_EQ(query.addNode(&node), 0);
    }
    // The node after kMaxNodes accepted ones is refused, and nodeCount confirms that ten are held.
    EXPECT_EQ(query.addNode(&node), 1);
    EXPECT_EQ(query.nodeCount(), 10);
    // Each held node is its own tracked block of the node kind, so clearing must bring the count
    // back to zero.
    EXPECT_EQ(liveBlocksOf(nodeKind), 10);
    query.clearNodes();
    EXPECT_EQ(query.nodeCount(), 0);
    EXPECT_EQ(liveBlocksOf(nodeKind), 0);
}

TEST_F(QueryTest, AnEleventhNodeIsRefusedAndClearingReleasesAllTen)
{
    expectTenHeldNodes<TeamQuery, TeamQueryNode>(teams(), MemKind::TeamQueryNode);
    expectTenHeldNodes<PlayerQuery, PlayerQueryNode>(players(), MemKind::PlayerQueryNode);
    expectTenHeldNodes<DivisionQuery, DivisionQueryNode>(divisions(), MemKind::DivisionQueryNode);
}

TEST_F(QueryTest, HeldNodesAreCopies)
{
    TeamQueryNode node = teamNode(2003);
    node.setMatchText("Before");
    ASSERT_EQ(teams().addNode(&node), 0);
    // Changing the local node after addNode must not reach the held copy.
    node.setMatchText("After");
    ASSERT_NE(teams().node(0), nullptr);
    EXPECT_EQ(teams().node(0)->matchText(), "Before");
    // Asking past the held count gives null, not a stale or fresh node.
    EXPECT_EQ(teams().node(1), nullptr);
}

// --- Franchise lookups ------------------------------------------------------

TEST_F(QueryTest, WithoutLookupEveryFranchiseComesInNameOrder)
{
    writeTeams({{1, "Mid"}, {2, "Same"}, {3, "Alpha"}, {4, "Same"}, {5, "Zulu"}});
    ASSERT_EQ(teams().loadSeason(kYear), 0);
    // Alpha, Mid, then both Same names, with the tie kept in load order (2 before 4).
    const std::vector<int> byName = {3, 1, 2, 4, 5};

    teams().clearNodes();
    EXPECT_EQ(idsOf(teams().run()), byName) << "no node";
    // A fresh node has field 0, which selects everything just as an empty node list does.
    EXPECT_EQ(idsOf(runNode(teams(), teamNode(0))), byName) << "fresh node";
    EXPECT_EQ(idsOf(teams().allFranchisesByName()), byName);
    // Unlike run, this call leaves no node behind.
    EXPECT_EQ(teams().nodeCount(), 0) << "allFranchisesByName clears the query";
}

TEST_F(QueryTest, FranchiseNumberLookupsWalkTheValueList)
{
    // Division, then bonus, owner and league; only D is in league 2, and B alone is written with
    // kNotHandled as its division.
    writeTeams({
        {1, "A", 2},
        {5, "B", kNotHandled},
        {3, "C", 2},
        {7, "D", 4, 0, "", 2},
    });
    ASSERT_EQ(teams().loadSeason(kYear), 0);

    struct Case {
        int field;
        std::vector<int> values;
        std::vector<int> expected; // empty: none
    };
    // Values are read in order until the end marker: -1 and -5 both end the list, duplicates
    // repeat a match, and results follow value order (division 4 first, then division 2 in load
    // order).
    const Case cases[] = {
        {2000, {5, 5, -1}, {5, 5}},
        {2000, {7, 3, -1}, {7, 3}},
        {2000, {42, -1}, {}},
        {2000, {-1, 5}, {}},
        {2001, {-32767, -1}, {5}},
        {2001, {4, 2, -1}, {7, 1, 3}},
        {2001, {2, -5, 4}, {1, 3}},
        {2002, {2, -1}, {7}},
    };
    for (const Case& c : cases) {
        TeamQueryNode node = teamNode(c.field);
        for (std::size_t i = 0; i < c.values.size(); ++i)
            node.setValue(int(i), c.values[i]);
        const Tracked<TeamList> found = runNode(teams(), node);
        // A run with no match gives null, never an empty list.
        EXPECT_EQ(found == nullptr, c.expected.empty()) << c.field << " " << c.values[0];
        EXPECT_EQ(idsOf(found), c.expected) << c.field << " " << c.values[0];
    }

    // A list filled to its end is read to its end and no further.
    TeamQueryNode full = teamNode(2000);
    // With every slot set there is no end marker, so all kValueCount values are looked up and each
    // finds franchise 7.
    for (int i = 0; i < TeamQueryNode::kValueCount; ++i)
        full.setValue(i, 7);
    EXPECT_EQ(idsOf(runNode(teams(), full)), std::vector<int>(TeamQueryNode::kValueCount, 7));
}

TEST_F(QueryTest, FranchiseTextLookupIsExact)
{
    writeTeams({{1, "Alpha"}, {2, "Beta"}, {3, "Alpha"}});
    ASSERT_EQ(teams().loadSeason(kYear), 0);

    // Only the exact text matches: a different case, a trailing space, a prefix or an empty text
    // finds nothing.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"Alpha", {1, 3}}, {"alpha", {}}, {"Alpha ", {}}, {"Alph", {}}, {"", {}},
    };
    for (const auto& [text, expected] : cases) {
        TeamQueryNode node = teamNode(2003);
        node.setMatchText(text);
        EXPECT_EQ(idsOf(runNode(teams(), node)), expected) << '"' << text << '"';
    }
    // Returns the first match in load order, id 1 rather than 3.
    EXPECT_EQ(teams().findFirstByText(2003, "Alpha"), team(1));
    EXPECT_EQ(teams().findFirstByText(2003, "ALPHA"), nullptr);
    // The find leaves its own node held, so a later run would reuse it.
    EXPECT_EQ(teams().nodeCount(), 1) << "a find keeps its node";
}

TEST_F(QueryTest, OtherFranchiseFieldsFindNothingAndLeaveNothingAllocated)
{
    writeTeams({{1, "A", 2}, {2, "B", 2}});
    ASSERT_EQ(teams().loadSeason(kYear), 0);

    // Fields that are not lookups, including ids just outside the lookup fields and negatives,
    // find nothing even when a value and a text would both match.
    for (int field : {2097, 2004, 2014, 2099, 1999, 1, -1}) {
        TeamQueryNode node = teamNode(field);
        node.setValue(0, 2);
        node.setMatchText("A");
        teams().clearNodes();
        ASSERT_EQ(teams().addNode(&node), 0);
        // Compared after addNode, so only what run allocates and keeps is measured.
        const std::size_t before = liveBlocks();
        EXPECT_EQ(teams().run(), nullptr) << field;
        EXPECT_EQ(liveBlocks(), before) << field;
    }
    // findFirstByNumber on field 2000 looks up a franchise id; id 3 was never written.
    EXPECT_EQ(teams().findFirstByNumber(2000, 3), nullptr) << "a free franchise id";
    EXPECT_EQ(teams().findFirstByNumber(2000, 2), team(2));
}

TEST_F(QueryTest, NoFranchisesMeansNone)
{
    // Before any season is loaded there are no franchises to search.
    teams().clearNodes();
    EXPECT_EQ(teams().run(), nullptr) << "not loaded";
    ASSERT_EQ(teams().loadSeason(kYear), 0);
    // An empty team file loads with success yet still gives a null list.
    EXPECT_EQ(teams().allFranchisesByName(), nullptr) << "loaded, empty";
}

// --- Franchise sorting ------------------------------------------------------

// Name order A B C D E; divisions 1 2 1 2 1; report-week bonus 5 1 9 7 5.
const std::vector<TeamRow> kSortLeague = {
    {1, "A", 1, 5}, {2, "B", 2, 1}, {3, "C", 1, 9}, {4, "D", 2, 7}, {5, "E", 1, 5},
};

TEST_F(QueryTest, SortSlotsApplyInTurnEachWithinTheGroupsBeforeIt)
{
    writeTeams(kSortLeague);
    ASSERT_EQ(teams().loadSeason(kYear), 0);

    // Field 0 selects all five franchises, so only the sort slots decide the order.
    TeamQueryNode node = teamNode(0);
    node.setSortField(0, 2001);
    node.setSortDescending(0, true);
    // Field 2021 is the report-week figure, here the bonus written by writeTeams.
    node.setSortField(1, 2021);
    node.setSortDescending(1, true);
    // Divisions descending: D B | E C A (equal keys reversed); then bonus
    // descending within each: D(7) B(1) | C(9) A(5) E(5).
    EXPECT_EQ(idsOf(runNode(teams(), node)), (std::vector<int>{4, 2, 3, 1, 5}));
}

TEST_F(QueryTest, SkippedSortSlotsDoNotBecomeTheNextGroup)
{
    writeTeams(kSortLeague);
    ASSERT_EQ(teams().loadSeason(kYear), 0);

    // A slot with one of these fields is skipped entirely; slot 2 still sorts within the division
    // groups of slot 0, not within the whole list.
    for (int skipped : {0, 2099, 1999, -5}) {
        TeamQueryNode node = teamNode(0);
        node.setSortField(0, 2001);
        node.setSortField(1, skipped);
        node.setSortDescending(1, true);
        node.setSortField(2, 2021);
        node.setSortDescending(2, true);
        // Divisions ascending: A C E | B D; bonus descending within them,
        // C(9) E(5) A(5) | D(7) B(1).
        EXPECT_EQ(idsOf(runNode(teams(), node)), (std::vector<int>{3, 5, 1, 4, 2})) << skipped;
    }
}

// Sort field 2003 orders by name, which builds a text map; counting its hits shows whether any
// sort happened.
TEST_F(QueryTest, ASingleFranchiseResultIsNotSorted)
{
    writeTeams(kSortLeague);
    ASSERT_EQ(teams().loadSeason(kYear), 0);
    TeamQueryNode node = teamNode(2000);
    node.setSortField(0, 2003);

    const int before = MyMemory::global()->hits(MemKind::TeamStrMap);
    node.setValue(0, 1);
    EXPECT_EQ(idsOf(runNode(teams(), node)), (std::vector<int>{1}));
    // With one match no text map is built.
    EXPECT_EQ(MyMemory::global()->hits(MemKind::TeamStrMap), before);
    node.setValue(1, 2);
    EXPECT_EQ(idsOf(runNode(teams(), node)), (std::vector<int>{1, 2}));
    // Two matches cost exactly one text-map allocation.
    EXPECT_EQ(MyMemory::global()->hits(MemKind::TeamStrMap), before + 1);
}

TEST_F(QueryTest, SortListIsStableAscendingAndItsExactReverseDescending)
{
    std::vector<TeamRow> league = kSortLeague;
    // Owners follow divisions, Kim for division 1 and Lee for division 2, so the text field 2005
    // must group exactly like the number field 2001.
    for (TeamRow& row : league)
        row.owner = row.division == 1 ? "Kim" : "Lee";
    writeTeams(league);
    ASSERT_EQ(teams().loadSeason(kYear), 0);

    for (int field : {2001, 2005}) {
        TeamList list = teamsInOrder({1, 2, 3, 4, 5});
        teams().sortList(list, field, false);
        // Ascending keeps load order within equal keys: A C E, then B D.
        EXPECT_EQ(idsOf(&list), (std::vector<int>{1, 3, 5, 2, 4})) << field;
        list = teamsInOrder({1, 2, 3, 4, 5});
        teams().sortList(list, field, true);
        // Descending is the full reverse of the ascending result, ties included: E before C before
        // A.
        EXPECT_EQ(idsOf(&list), (std::vector<int>{4, 2, 5, 3, 1})) << field;
    }

    // The report week's figure decides, not the season's.
    TeamList list = teamsInOrder({1, 2, 3, 4, 5});
    // Bonuses 5 1 9 7 5 ascending give B A E D C, A before E by load order; week 0 holds the
    // negated figures and would give the reverse.
    teams().sortList(list, 2021, false);
    EXPECT_EQ(idsOf(&list), (std::vector<int>{2, 1, 5, 4, 3}));
}

TEST_F(QueryTest, ARecordWithoutGroupValueJoinsTheRunAfterIt)
{
    // Group values in list order: none, X, X, none, Y, Y; bonus 3 2 1 9 5 4.
    writeTeams({
        {1, "A", kNotHandled, 3, ""},
        {2, "B", 2, 2, "X"},
        {3, "C", 2, 1, "X"},
        {4, "D", kNotHandled, 9, ""},
        {5, "E", 4, 5, "Y"},
        {6, "F", 4, 4, "Y"},
    });
    ASSERT_EQ(teams().loadSeason(kYear), 0);

    // Owner text and division number give the same runs, so both group fields must give one
    // result.
    for (int group : {2005, 2001}) {
        TeamList list = teamsInOrder({1, 2, 3, 4, 5, 6});
        teams().sortWithinGroups(&list, group, 2021, false);
        // Runs A B C and D E F, each sorted by bonus ascending: 3 2 1 becomes C B A, and 9 5 4
        // becomes F E D.
        EXPECT_EQ(idsOf(&list), (std::vector<int>{3, 2, 1, 6, 5, 4})) << group;
    }

    TeamList list = teamsInOrder({1, 2, 3, 4, 5, 6});
    // A zero sort field leaves the list as it was.
    teams().sortWithinGroups(&list, 2005, 0, false);
    EXPECT_EQ(idsOf(&list), (std::vector<int>{1, 2, 3, 4, 5, 6})) << "no sort field";
    // A null list must be accepted and do nothing.
    teams().sortWithinGroups(nullptr, 2005, 2021, false);
}

TEST_F(QueryTest, WinLossSlotIgnoresItsOwnDirection)
{
    // Without a schedule every record is 0-0-0: the expansion's two
    // descending passes cancel out and the ascending one keeps the order,
    // where a plain descending slot would reverse the list.
    writeTeams(kSortLeague);
    ASSERT_EQ(teams().loadSeason(kYear), 0);
    TeamQueryNode node = teamNode(0);
    // 2014 is the win-loss field, which the sort code expands into several passes over its parts.
    node.setSortField(0, 2014);
    node.setSortDescending(0, true);
    EXPECT_EQ(idsOf(runNode(teams(), node)), (std::vector<int>{1, 2, 3, 4, 5}));
}

// The expansion itself, on franchises whose games can be set.
struct FakeAccess {
    using Record = FakeTeam;
    using List = FakeList;
    using TextMap = FakeTextMap;
    using NumberMap = FakeNumberMap;
    // The sort code reads these constants: slots outside 2000..2098 are skipped, and 2014 is
    // expanded into the won, lost and tied fields.
    static constexpr int kFirstSortField = 2000;
    static constexpr int kLastSortField = 2098;
    static constexpr int kWinLossField = 2014;
    static constexpr int kWonField = 2015;
    static constexpr int kLostField = 2016;
    static constexpr int kTiedField = 2017;

    // Only the win-loss field reads as text; every other field is a number.
    FieldKind kind(const FakeTeam&, int field) const
    {
        return field == 2014 ? FieldKind::Text : FieldKind::Number;
    }
    std::string text(const FakeTeam& team, int) const
    {
        return std::to_string(team.numbers.at(2015)) + "-" + std::to_string(team.numbers.at(2016)) + "-" +
               std::to_string(team.numbers.at(2017));
    }
    // Number fields come straight from the map, whatever kind is asked for.
    int number(const FakeTeam& team, int field, FieldKind) const { return team.numbers.at(field); }
};

// The plain temp-dir fixture has no registry, so this test creates and destroys the global
// allocator itself.
class QuerySortTest : public TempDirTest {};

TEST_F(QuerySortTest, WinLossExpandsToWinsTiesThenLossesWithinTies)
{
    // No allocator may exist yet, so the leak check that follows sees only this test's blocks.
    ASSERT_EQ(MyMemory::global(), nullptr);
    MyMemory::ensureAllocator();
    {
        // 5-3-0, 4-2-0 and 3-1-1 (won-lost-tied).
        FakeTeam five{1, {{2015, 5}, {2016, 3}, {2017, 0}}};
        FakeTeam four{2, {{2015, 4}, {2016, 2}, {2017, 0}}};
        FakeTeam three{3, {{2015, 3}, {2016, 1}, {2017, 1}}};
        // Both directions must give the same order, showing the slot's own direction is ignored.
        for (bool descending : {false, true}) {
            FakeList list = {&three, &five, &four};
            TeamQueryNode node;
            TeamQuery::initNode(node);
            node.setSortField(0, 2014);
            node.setSortDescending(0, descending);
            // Traced: franchises 1 and 2 share tied 0, and losses order them 2 (two losses) before
            // 1 (three); franchise 3 with one tie ends up last in its own run.
            querysort::applySortFields(FakeAccess{}, &list, node);
            // The last pass sorts by losses within runs of equal ties, so the
            // two franchises without ties share a run whatever their wins.
            EXPECT_EQ(idsOf(&list), (std::vector<int>{2, 1, 3})) << descending;
        }
    }
    // The fake lists are plain vectors left on the stack, so any block still live here was left by
    // applySortFields.
    EXPECT_TRUE(MyMemory::global()->liveBlocksBySerial().empty());
    MyMemory::destroyAllocator();
}

// --- Players ----------------------------------------------------------------

// Load order 30 10 20 40.
const std::vector<PlayerRow> kPlayers = {
    {30, "Cal", kDallas, 0},
    {10, "Abe", kAtlanta, 1},
    {20, "Bo", kDallas, 1},
    {40, "Abe", kDetroit, 0},
};

// Field 0 returns every player in id order, not load order.
TEST_F(QueryTest, PlayerLookups)
{
    writePlayers(kPlayers);
    ASSERT_EQ(players().loadSeason(kYear), 0);

    struct Case {
        int field;
        const char* text;
        std::vector<int> values;
        std::vector<int> expected; // empty: none
    };
    // For players -32767 ends the value list like -1; positions 1 then 0 give 10 20, then 30 40.
    const Case cases[] = {
        {0, "", {}, {10, 20, 30, 40}},
        {1, "", {30, 10, -1}, {30, 10}},
        {1, "", {20, -32767, 10}, {20}},
        {1, "", {-32767, 10}, {}},
        {3, "", {kDallas, -1}, {30, 20}},
        {4, "", {1, 0, -1}, {10, 20, 30, 40}},
        {2, "Abe", {}, {10, 40}},
        {2, "abe", {}, {}},
        {3, "Dal", {}, {30, 20}},
        {3, "Dallas Cowboys", {}, {30, 20}},
        {3, "dalc", {}, {30, 20}},
        {3, "Nowhere", {kDallas}, {}},
        {4, "QB", {}, {30, 40}},
        {4, "Running Back", {}, {10, 20}},
        {5, "", {0}, {}},
        {110, "Abe", {0}, {}},
    };
    // Team texts Dal, Dallas Cowboys and dalc all resolve to the Dallas slot; Nowhere finds
    // nothing even with kDallas in value 0, so a given text takes the place of the values.
    for (const Case& c : cases) {
        PlayerQueryNode node = playerNode(c.field);
        node.setMatchText(c.text);
        for (std::size_t i = 0; i < c.values.size(); ++i)
            node.setValue(int(i), c.values[i]);
        const Tracked<PlyrList> found = runNode(players(), node);
        EXPECT_EQ(found == nullptr, c.expected.empty()) << c.field << " " << c.text;
        EXPECT_EQ(idsOf(found), c.expected) << c.field << " " << c.text;
    }

    EXPECT_EQ(idsOf(players().allRecords()), (std::vector<int>{10, 20, 30, 40}));
    // Returns the very record held in the cache's player index, not a copy.
    EXPECT_EQ(players().findFirstByNumber(1, 20), cache().playerIndex(1)->find(20)->second);
    EXPECT_EQ(players().findFirstByNumber(1, 99), nullptr);

    // A full value list with no end marker repeats player 10 kValueCount times.
    PlayerQueryNode full = playerNode(1);
    for (int i = 0; i < PlayerQueryNode::kValueCount; ++i)
        full.setValue(i, 10);
    EXPECT_EQ(idsOf(runNode(players(), full)), std::vector<int>(PlayerQueryNode::kValueCount, 10));
}

TEST_F(QueryTest, TeamOrPositionTextIsTurnedIntoItsNumberInTheHeldNode)
{
    writePlayers(kPlayers);
    ASSERT_EQ(players().loadSeason(kYear), 0);

    PlayerQueryNode node = playerNode(3);
    node.setMatchText("Dal");
    EXPECT_EQ(idsOf(runNode(players(), node)), (std::vector<int>{30, 20}));
    const PlayerQueryNode* held = players().node(0);
    // The run writes the resolved number into the held copy and empties its text.
    EXPECT_EQ(held->matchText(), "");
    EXPECT_EQ(held->value(0), kDallas);
    EXPECT_EQ(idsOf(players().run()), (std::vector<int>{30, 20})) << "the rerun uses the number";

    node = playerNode(4);
    node.setMatchText("Kicker");
    node.setValue(0, 0);
    EXPECT_EQ(runNode(players(), node), nullptr);
    EXPECT_EQ(players().node(0)->matchText(), "");
    // Text that resolves to nothing leaves value 0 at -1, wiping the 0 set before the run.
    EXPECT_EQ(players().node(0)->value(0), -1);
}

// Players follow the same slot rules as franchises: a skipped slot does not start a group.
TEST_F(QueryTest, PlayerSortSlotsGroupAndSkipLikeFranchises)
{
    writePlayers(kPlayers);
    ASSERT_EQ(players().loadSeason(kYear), 0);

    // 200 is -56 as a signed byte.
    for (int skipped : {0, 111, 200}) {
        PlayerQueryNode node = playerNode(0);
        // Team ascending: Atlanta holds 10, Dallas holds 30 and 20, Detroit holds 40; names
        // descending within Dallas put Cal before Bo.
        node.setSortField(0, 3);
        node.setSortField(1, skipped);
        node.setSortField(2, 2);
        node.setSortDescending(2, true);
        // NFL team ascending: 10 | 20 30 | 40; names descending within.
        EXPECT_EQ(idsOf(runNode(players(), node)), (std::vector<int>{10, 30, 20, 40})) << skipped;
    }

    // Copies the full record list, so the sort below reorders only the local list.
    PlyrList list = *players().allRecords();
    players().sortList(list, 2, true);
    // Ascending Abe(10) Abe(40) Bo Cal, reversed.
    EXPECT_EQ(idsOf(&list), (std::vector<int>{30, 20, 40, 10}));
}

// Nothing is found before a season is loaded.
TEST_F(QueryTest, PlayersByIdsFollowTheIdsAndLeaveHeldNodesAlone)
{
    EXPECT_EQ(players().playersByIds({10}), nullptr) << "not loaded";
    writePlayers(kPlayers);
    ASSERT_EQ(players().loadSeason(kYear), 0);
    PlayerQueryNode node = playerNode(3);
    node.setMatchText("Dal");
    ASSERT_EQ(players().addNode(&node), 0);

    // Ids are looked up in the given order, an unknown id is skipped and a repeated id repeats its
    // player.
    EXPECT_EQ(idsOf(players().playersByIds({40, 10, 99, 10})), (std::vector<int>{40, 10, 10}));
    EXPECT_EQ(players().playersByIds({99}), nullptr);
    EXPECT_EQ(players().nodeCount(), 1);
    // The held node still matches the local one byte for byte, text included, so addNode does not
    // resolve text and playersByIds does not run the held nodes.
    EXPECT_EQ(std::memcmp(players().node(0)->bytes, node.bytes, PlayerQueryNode::kSize), 0);
}

// --- Divisions --------------------------------------------------------------

TEST_F(QueryTest, DivisionLookups)
{
    // Written out of id order, so the id-ordered results below come from the query, not the file.
    writeDivisions({
        {2, 1, "NFC West", "NFCW"},
        {1, -1, "AFC East", "AFCE"},
        {3, 1, "AFC West", "AFCW"},
    });
    ASSERT_EQ(divisions().loadSeason(kYear), 0);

    // With no node the run returns every division in id order.
    divisions().clearNodes();
    EXPECT_EQ(idsOf(divisions().run()), (std::vector<int>{1, 2, 3})) << "no node";
    EXPECT_EQ(idsOf(divisions().allRecords()), (std::vector<int>{1, 2, 3}));

    struct Case {
        int field;
        const char* text;
        int value;
        std::vector<int> expected; // empty: none
    };
    // Field 0 finds nothing for divisions, unlike franchises and players; 3000 matches id, 3001
    // league, 3002 the long name and 3003 the abbreviation, both texts exact, and 3004 finds
    // nothing.
    const Case cases[] = {
        {0, "", -1, {}},
        {0, "NFCW", 2, {}},
        {3000, "", 2, {2}},
        {3001, "", 1, {2, 3}},
        {3001, "", -1, {1}},
        {3002, "AFC East", -1, {1}},
        {3002, "afc east", -1, {}},
        {3003, "NFCW", -1, {2}},
        {3003, "NFCW ", -1, {}},
        {3004, "", 2, {}},
    };
    for (const Case& c : cases) {
        DivisionQueryNode node;
        DivisionQuery::initNode(node);
        node.setFieldId(c.field);
        node.setMatchText(c.text);
        node.setValue(0, c.value);
        // Only value 0 is read, so the 3000 case with 2 and 3 returns just division 2.
        node.setValue(1, 3); // never read
        const Tracked<DivList> found = runNode(divisions(), node);
        EXPECT_EQ(found == nullptr, c.expected.empty()) << c.field << " " << c.text;
        EXPECT_EQ(idsOf(found), c.expected) << c.field << " " << c.text;
    }

    // AFCW is the abbreviation of division 3.
    ASSERT_NE(divisions().findFirstByText(3003, "AFCW"), nullptr);
    EXPECT_EQ(divisions().findFirstByText(3003, "AFCW")->id(), 3);
    EXPECT_EQ(divisions().findFirstByNumber(3000, 9), nullptr);
}

// --- Seasons ----------------------------------------------------------------

TEST_F(QueryTest, LoadSeasonClearsTheNodesAndPassesTheCachesResultOn)
{
    writeTeams({{1, "A"}});
    TeamQueryNode node = teamNode(2003);
    ASSERT_EQ(teams().addNode(&node), 0);
    // The node was added before any season was loaded, and loading still clears it.
    EXPECT_EQ(teams().loadSeason(kYear), 0);
    EXPECT_EQ(teams().nodeCount(), 0);
    EXPECT_EQ(cache().teams()->size(), 1u);

    PlayerQueryNode playerNodeHeld = playerNode(1);
    ASSERT_EQ(players().addNode(&playerNodeHeld), 0);
    // The cache's error code comes back unchanged when the player file is missing, and the held
    // node is dropped all the same.
    EXPECT_EQ(players().loadSeason(kYear), MapFactory::kCannotOpen) << "no player file";
    EXPECT_EQ(players().nodeCount(), 0);
}

} // namespace
