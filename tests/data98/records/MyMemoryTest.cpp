/*
 * Tests the tracking allocator that MyMemory's static functions reach. Each test builds the
 * process-wide allocator with ensureAllocator, then allocates or registers blocks of a given kind
 * and releases them. It then reads either the per-kind hit counters and the serial-ordered list of
 * live blocks, or the report that destroyAllocator writes to mem_log.txt. The fixture refuses to
 * start while an allocator from an earlier test exists, and it destroys any allocator a test
 * leaves, so counters and serials never carry from one test to the next. StrBufTest builds on it
 * to check the 256-buffer text ring that the allocator hands out.
 */
#include "TestSupport.h"

#include "records/MyMemory.h"
#include "records/StrBuf.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <list>
#include <set>
#include <string>
#include <vector>

namespace {

// Stand-ins for the program's own objects: one with a container's kind, one
// that tells when it is destroyed.
struct FakeTeamList {
    // allocate<T> and releaseContainer count this type under its kMemKind, so the clean-run report
    // shows the TeamList counter at 1.
    static constexpr MemKind kMemKind = MemKind::TeamList;
    std::list<int> teams;
};

// Never allocated through the allocator in these tests: it is made with plain new, so the
// allocator holds no record of it, and the counter shows whether release still runs the
// destructor.
struct CountedQuery {
    static constexpr MemKind kMemKind = MemKind::TeamQuery;
    // Reset in SetUp, because a static counter would otherwise carry across tests.
    static inline int destroyed = 0;
    ~CountedQuery() { ++destroyed; }
};

// The report's first line, used to split the error lines written before the report from the report
// itself.
const char kRuleLine[] = "============================================================\n";

std::string logText()
{
    return readFileText("mem_log.txt");
}

// The part of the report after the counters: from the line holding one blank.
std::string afterCounters(const std::string& log)
{
    // The line after the last counter holds a single space, so the substring starts at " \n"; with
    // no such line the result is empty and the comparison fails instead of throwing.
    const std::size_t at = log.find("\n \n");
    return at == std::string::npos ? std::string() : log.substr(at + 1);
}

// Index i holds the counter of kind i, in enum order, so one vector comparison checks every
// counter at once.
std::vector<int> allHits()
{
    std::vector<int> hits;
    for (int kind = 0; kind < kMemKindCount; ++kind)
        hits.push_back(MyMemory::global()->hits(static_cast<MemKind>(kind)));
    return hits;
}

// Each test builds the allocator itself (some need the folder prepared first)
// and none may leave one behind for the next.
class MyMemoryTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        // ASSERT in SetUp stops the test before its body runs.
        ASSERT_EQ(MyMemory::global(), nullptr) << "an earlier test left its allocator behind";
        CountedQuery::destroyed = 0;
    }
    void TearDown() override
    {
        // Does nothing when the test already destroyed its allocator; otherwise it writes that
        // allocator's report.
        MyMemory::destroyAllocator();
        TempDirTest::TearDown();
    }
};

TEST_F(MyMemoryTest, CleanRunWritesCountersAndNone)
{
    // A log from an earlier run must not survive into this one.
    writeFileBytes("mem_log.txt", std::vector<std::uint8_t>(5000, 'x'));

    MyMemory::ensureAllocator();
    // File and line given by hand so the report's text can be checked exactly; GM_HERE supplies
    // the caller's own file and line instead.
    FakeTeamList* list = MyMemory::allocate<FakeTeamList>("C:\\src\\TeamLists", 156);
    char* chars = MyMemory::allocateChars(40, GM_HERE);
    void* state = MyMemory::allocateBuffer(MemKind::StateStruct, GM_HERE);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(chars, nullptr);
    ASSERT_NE(state, nullptr);
    // Each release call matches its allocate call; a block released through the matching call
    // leaves the live list.
    MyMemory::releaseContainer(list, GM_HERE);
    MyMemory::releaseChars(chars, GM_HERE);
    MyMemory::releaseBuffer(state, GM_HERE);
    MyMemory::destroyAllocator();

    EXPECT_EQ(MyMemory::global(), nullptr);
    // The exact match proves the 5000 old bytes were replaced whole, not overwritten only as far
    // as the shorter report. Each kind gets one row in enum order with its label padded to 20
    // columns. Char, TeamList and StateStruct each show 1, because releasing a block does not
    // lower its counter.
    EXPECT_EQ(logText(), std::string("============================================================\n"
                                     "==               Memory allocation counters               ==\n"
                                     "============================================================\n"
                                     "Allocation Object   | # Hits \n"
                                     "--------------------+--------\n"
                                     "Unknown             | 0\n"
                                     "Char                | 1\n"
                                     "IntMap              | 0\n"
                                     "PlayerFile          | 0\n"
                                     "Player              | 0\n"
                                     "PlayerInfo          | 0\n"
                                     "PlayerStats         | 0\n"
                                     "PlayerQuery         | 0\n"
                                     "PlayerQueryNode     | 0\n"
                                     "PlyrList            | 0\n"
                                     "PlyrStrMap          | 0\n"
                                     "PlyrIntMap          | 0\n"
                                     "PlyrSingularIntMap  | 0\n"
                                     "TeamFile            | 0\n"
                                     "Team                | 0\n"
                                     "TeamRosterStruct    | 0\n"
                                     "TeamQuery           | 0\n"
                                     "TeamQueryNode       | 0\n"
                                     "TeamList            | 1\n"
                                     "TeamStrMap          | 0\n"
                                     "TeamIntMap          | 0\n"
                                     "DivisionFile        | 0\n"
                                     "Division            | 0\n"
                                     "DivisionQuery       | 0\n"
                                     "DivisionQueryNode   | 0\n"
                                     "DivList             | 0\n"
                                     "DivStrMap           | 0\n"
                                     "DivIntMap           | 0\n"
                                     "ReportFile          | 0\n"
                                     "Report              | 0\n"
                                     "ReportGenerator     | 0\n"
                                     "ReportQuery         | 0\n"
                                     "ReportQueryNode     | 0\n"
                                     "RptList             | 0\n"
                                     "RptStrMap           | 0\n"
                                     "RptIntMap           | 0\n"
                                     "StrBuf              | 0\n"
                                     "Preferences         | 0\n"
                                     "SeasonState         | 0\n"
                                     "Sticky              | 0\n"
                                     "Pro                 | 0\n"
                                     "MapFactory          | 0\n"
                                     "ScoringSystem       | 0\n"
                                     "Schedule            | 0\n"
                                     "ExportHTML          | 0\n"
                                     "SiteStrMap          | 0\n"
                                     "SiteIntMap          | 0\n"
                                     "ScheduleFantWeek    | 0\n"
                                     "PrefStruct          | 0\n"
                                     "StickyStruct        | 0\n"
                                     "StateStruct         | 1\n"
                                     "SiteMapStruct       | 0\n"
                                     " \n"
                                     "============================================================\n"
                                     "==              Allocated blocks not released             ==\n"
                                     "============================================================\n"
                                     " NONE: All allocated memory was properly cleaned up!!!\n"));
}

TEST_F(MyMemoryTest, UnreleasedBlocksAreListedBySerialWithFixedColumns)
{
    MyMemory::ensureAllocator();
    FakeTeamList* list = MyMemory::allocate<FakeTeamList>("C:\\src\\TeamLists", 156);
    // Gets serial 2 and is released at once, so the unreleased list jumps from 1 to 3: entries are
    // numbered by serial, not by position.
    char* released = MyMemory::allocateChars(8, "C:\\src\\Released.cpp", 1);
    // The stored name keeps 19 characters; a line of six digits loses its last.
    char* longName = MyMemory::allocateChars(8, "C:\\src\\ScheduleGeneratorDialog.cpp", 123456);
    // Compilers hand over paths with forward slashes; the bare name is shown all the same.
    void* state =
        MyMemory::allocateBuffer(MemKind::StateStruct, "/home/dev/gridmark/data98/SeasonState.cpp", 7);
    MyMemory::releaseChars(released, GM_HERE);
    MyMemory::destroyAllocator();

    // The File column shows only what follows the last slash or backslash, which is why the
    // TeamLists path gives "TeamLists" with no extension.
    EXPECT_EQ(afterCounters(logText()), " \n"
                                        "============================================================\n"
                                        "==              Allocated blocks not released             ==\n"
                                        "============================================================\n"
                                        " Cntr   | Allocation Object   | File                 | Line\n"
                                        "--------+---------------------+----------------------+-------\n"
                                        " 1      | TeamList            | TeamLists            | 156  \n"
                                        " 3      | Char                | ScheduleGeneratorDi  | 12345 \n"
                                        " 4      | StateStruct         | SeasonState.cpp      | 7    \n");

    // With the allocator gone these are plain frees.
    MyMemory::releaseContainer(list, GM_HERE);
    // The blocks stay valid after the report and are freed here, so the sanitizers see no leak.
    MyMemory::releaseChars(longName, GM_HERE);
    MyMemory::releaseBuffer(state, GM_HERE);
}

TEST_F(MyMemoryTest, UnknownBlockIsLoggedAtOnceAndStillDestroyed)
{
    MyMemory::ensureAllocator();
    // The allocator has no node for this address, so release writes a two-line error to the log at
    // once and still deletes the object.
    MyMemory::release(new CountedQuery, "C:\\src\\Roster.cpp", 77);
    EXPECT_EQ(CountedQuery::destroyed, 1);
    // Under the sanitizers a buffer left undeleted here shows up as a leak.
    MyMemory::releaseChars(new char[16], "/src/Stats.cpp", 5);
    // Read before destroyAllocator, since global() is null afterwards.
    const std::vector<int> hits = allHits();
    MyMemory::destroyAllocator();

    const std::string log = logText();
    // The errors come before the report's first rule line, so they were written when each release
    // happened, and they keep the path as it was given rather than the bare name.
    EXPECT_EQ(log.substr(0, log.find(kRuleLine)), "    ERROR - removeNode    Node not found\n"
                                                  "            File: C:\\src\\Roster.cpp    Line: 77\n"
                                                  "    ERROR - removeNode    Node not found\n"
                                                  "            File: /src/Stats.cpp    Line: 5\n");
    // Releasing an unknown block counts against no kind.
    EXPECT_EQ(hits, std::vector<int>(kMemKindCount, 0));
    EXPECT_NE(log.find(" NONE: All allocated memory was properly cleaned up!!!\n"), std::string::npos);
}

TEST_F(MyMemoryTest, ReleasingNothingDoesNothing)
{
    MyMemory::ensureAllocator();
    // T is given because a bare nullptr has no type to deduce it from.
    MyMemory::release<CountedQuery>(nullptr, GM_HERE);
    MyMemory::releaseContainer<FakeTeamList>(nullptr, GM_HERE);
    MyMemory::releaseChars(nullptr, GM_HERE);
    MyMemory::releaseBuffer(nullptr, GM_HERE);
    EXPECT_EQ(CountedQuery::destroyed, 0);
    MyMemory::destroyAllocator();

    const std::string log = logText();
    // rfind with position 0 matches only at the start, so the log opens with the report and has no
    // error lines before it.
    EXPECT_EQ(log.rfind(kRuleLine, 0), 0u) << log;
    EXPECT_EQ(log.find("ERROR"), std::string::npos);
}

TEST_F(MyMemoryTest, BufferKindsGiveZeroedBlocksOfTheirSize)
{
    struct Case {
        MemKind kind;
        std::size_t size;
    };
    // Each kind that allocateBuffer serves has its own fixed size, and the loop reads exactly that
    // many bytes of each block.
    const Case cases[] = {
        {MemKind::PlayerQueryNode, 2096},  {MemKind::TeamRosterStruct, 96}, {MemKind::TeamQueryNode, 4196},
        {MemKind::DivisionQueryNode, 500}, {MemKind::ReportQueryNode, 500}, {MemKind::ScheduleFantWeek, 4096},
        {MemKind::PrefStruct, 848},        {MemKind::StickyStruct, 128},    {MemKind::StateStruct, 356},
        {MemKind::SiteMapStruct, 768},
    };
    MyMemory::ensureAllocator();
    for (const Case& c : cases) {
        // Names the failing kind in the output, since the loop's cases would otherwise look alike.
        SCOPED_TRACE(memKindName(c.kind));
        auto* buffer = static_cast<std::uint8_t*>(MyMemory::allocateBuffer(c.kind, GM_HERE));
        ASSERT_NE(buffer, nullptr);
        // Touching the last byte lets the sanitizers catch a block cut short.
        EXPECT_EQ(std::vector<std::uint8_t>(buffer, buffer + c.size), std::vector<std::uint8_t>(c.size, 0));
        EXPECT_EQ(MyMemory::global()->hits(c.kind), 1);
        // The newest block has the highest serial, so back() is the one just allocated.
        EXPECT_EQ(MyMemory::global()->liveBlocksBySerial().back().blockKind, std::uint8_t(c.kind));
        MyMemory::releaseBuffer(buffer, GM_HERE);
    }
    // The allocator is left standing for TearDown to destroy.
    EXPECT_TRUE(MyMemory::global()->liveBlocksBySerial().empty());
}

TEST_F(MyMemoryTest, NonBufferKindsGiveNoBufferAndCountNothing)
{
    // Players and the other entities are built bound to their file, objects
    // by their own type; none of them comes out of allocateBuffer.
    const MemKind refused[] = {
        MemKind::Unknown,  MemKind::Char,   MemKind::Player,          MemKind::Team,
        MemKind::TeamList, MemKind::StrBuf, static_cast<MemKind>(52), static_cast<MemKind>(255)};
    MyMemory::ensureAllocator();
    for (MemKind kind : refused) {
        SCOPED_TRACE(static_cast<int>(kind));
        // A refused kind returns null and is not counted.
        EXPECT_EQ(MyMemory::allocateBuffer(kind, GM_HERE), nullptr);
    }
    EXPECT_EQ(allHits(), std::vector<int>(kMemKindCount, 0));
    EXPECT_TRUE(MyMemory::global()->liveBlocksBySerial().empty());
}

TEST_F(MyMemoryTest, SerialsRiseAndHitsNeverFall)
{
    MyMemory::ensureAllocator();
    FakeTeamList* first = MyMemory::allocate<FakeTeamList>(GM_HERE);
    char* second = MyMemory::allocateChars(4, GM_HERE);
    // Releasing lowers nothing: the TeamList counter stays at 1.
    MyMemory::releaseContainer(first, GM_HERE);
    EXPECT_EQ(MyMemory::global()->hits(MemKind::TeamList), 1);
    FakeTeamList* third = MyMemory::allocate<FakeTeamList>(GM_HERE);

    // A freed serial is not handed out again, even if the address comes back.
    const std::vector<MyMemStruct> live = MyMemory::global()->liveBlocksBySerial();
    ASSERT_EQ(live.size(), 2u);
    // The Char block keeps serial 2, and the new TeamList gets 3 rather than the freed 1.
    EXPECT_EQ(live[0].serial, 2);
    EXPECT_EQ(live[0].blockKind, std::uint8_t(MemKind::Char));
    EXPECT_EQ(live[1].serial, 3);
    EXPECT_EQ(live[1].blockKind, std::uint8_t(MemKind::TeamList));
    EXPECT_EQ(MyMemory::global()->hits(MemKind::TeamList), 2);

    MyMemory::releaseChars(second, GM_HERE);
    MyMemory::releaseContainer(third, GM_HERE);
    EXPECT_EQ(MyMemory::global()->hits(MemKind::TeamList), 2);
    EXPECT_EQ(MyMemory::global()->hits(MemKind::Char), 1);
}

TEST_F(MyMemoryTest, AddressRegisteredTwiceKeepsItsFirstEntry)
{
    MyMemory::ensureAllocator();
    int block = 0;
    // registerBlock tracks an address the allocator did not allocate; here it is a local int.
    MyMemory::registerBlock(&block, MemKind::TeamList, "C:\\src\\First.cpp", 10);
    // The same address again: the live entry stays as it was, pointing at First.cpp.
    MyMemory::registerBlock(&block, MemKind::Char, "C:\\src\\Second.cpp", 20);

    const std::vector<MyMemStruct> live = MyMemory::global()->liveBlocksBySerial();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0].serial, 1);
    EXPECT_EQ(live[0].blockKind, std::uint8_t(MemKind::TeamList));
    // Only the bare file name is stored.
    EXPECT_STREQ(live[0].sourceFile, "First.cpp");
    EXPECT_EQ(live[0].sourceLine, 10);
    // The second request is still counted and still uses up a serial.
    EXPECT_EQ(MyMemory::global()->hits(MemKind::Char), 1);
    char* next = MyMemory::allocateChars(1, GM_HERE);
    // Serial 2 went to the ignored registration, so the next block gets 3.
    EXPECT_EQ(MyMemory::global()->liveBlocksBySerial().back().serial, 3);

    MyMemory::releaseChars(next, GM_HERE);
    // Drops the entry for the local int, which leaves the live list empty.
    MyMemory::unregisterBlock(&block, GM_HERE);
    EXPECT_TRUE(MyMemory::global()->liveBlocksBySerial().empty());
}

TEST_F(MyMemoryTest, AllocatorLifecycle)
{
    MyMemory::destroyAllocator(); // none yet: nothing happens
    // With no allocator there is no report, so no log file appears.
    EXPECT_FALSE(std::filesystem::exists("mem_log.txt"));

    MyMemory::ensureAllocator();
    MyMemory* allocator = MyMemory::global();
    ASSERT_NE(allocator, nullptr);
    char* chars = MyMemory::allocateChars(4, GM_HERE);
    // A second call keeps the running allocator and its counters.
    MyMemory::ensureAllocator();
    EXPECT_EQ(MyMemory::global(), allocator);
    EXPECT_EQ(MyMemory::global()->hits(MemKind::Char), 1);
    MyMemory::releaseChars(chars, GM_HERE);
    MyMemory::destroyAllocator();
    EXPECT_EQ(MyMemory::global(), nullptr);

    // A new allocator starts its counters and serials afresh.
    MyMemory::ensureAllocator();
    EXPECT_EQ(MyMemory::global()->hits(MemKind::Char), 0);
    chars = MyMemory::allocateChars(4, GM_HERE);
    EXPECT_EQ(MyMemory::global()->liveBlocksBySerial().front().serial, 1);
    // The second allocator is left for TearDown to destroy.
    MyMemory::releaseChars(chars, GM_HERE);
}

TEST_F(MyMemoryTest, TrackingGoesOnWithoutALog)
{
    // A folder in the log's place: the log cannot be opened.
    std::filesystem::create_directory("mem_log.txt");
    MyMemory::ensureAllocator();
    FakeTeamList* list = MyMemory::allocate<FakeTeamList>(GM_HERE);
    EXPECT_EQ(MyMemory::global()->hits(MemKind::TeamList), 1);
    EXPECT_EQ(MyMemory::global()->liveBlocksBySerial().size(), 1u);
    MyMemory::release(new CountedQuery, GM_HERE);
    EXPECT_EQ(CountedQuery::destroyed, 1);
    MyMemory::destroyAllocator();
    // The folder is still there: the failed log was never replaced by a file.
    EXPECT_TRUE(std::filesystem::is_directory("mem_log.txt"));
    // The allocator is gone, so this is a plain free.
    MyMemory::releaseContainer(list, GM_HERE);
}

// --- The shared text ring --------------------------------------------------

class StrBufTest : public MyMemoryTest {
protected:
    void SetUp() override
    {
        MyMemoryTest::SetUp();
        MyMemory::ensureAllocator();
        // Tracked holds the ring; reset releases it through the allocator, as TearDown relies on.
        m_ring = makeTracked<StrBuf>(GM_HERE);
        ASSERT_NE(m_ring, nullptr);
    }
    void TearDown() override
    {
        // Released before the check so that the ring and its buffers go back while the allocator
        // can still see them.
        m_ring.reset();
        EXPECT_TRUE(MyMemory::global()->liveBlocksBySerial().empty()) << "the ring left blocks behind";
        MyMemoryTest::TearDown();
    }
    Tracked<StrBuf> m_ring;
};

TEST_F(StrBufTest, BuildsItsBuffersThroughTheAllocator)
{
    // 256 Char hits, one for each of the ring's buffers, besides the one StrBuf hit for the ring
    // itself.
    EXPECT_EQ(MyMemory::global()->hits(MemKind::Char), 256);
    EXPECT_EQ(MyMemory::global()->hits(MemKind::StrBuf), 1);
    // Every buffer holds 255 characters and its terminator.
    for (int i = 0; i < 256; ++i) {
        // Writing all 256 bytes of every buffer lets the sanitizers catch a buffer allocated
        // short.
        char* buffer = m_ring->nextBuffer();
        std::memset(buffer, 'a', 255);
        buffer[255] = '\0';
    }
}

TEST_F(StrBufTest, TextSurvivesUntilTheRingComesRound)
{
    char* first = m_ring->nextBuffer();
    std::strcpy(first, "Green Bay");
    std::set<char*> seen{first};
    // Calls 2 to 256 fill every other buffer; each returns a different address, as the set's size
    // shows.
    for (int call = 2; call <= 256; ++call) {
        char* buffer = m_ring->nextBuffer();
        std::strcpy(buffer, "x");
        seen.insert(buffer);
    }
    EXPECT_EQ(seen.size(), 256u);
    EXPECT_STREQ(first, "Green Bay");
    // The 257th call comes back to the first buffer, so the ring holds 256.
    EXPECT_EQ(m_ring->nextBuffer(), first);
}

TEST_F(StrBufTest, HtmlColourPutsRedFirst)
{
    struct Case {
        std::uint32_t colour;
        const char* html;
    };
    // The low byte is red, the next green and the third blue: 0x000080FF gives red FF, green 80,
    // blue 00, which is "#FF8000".
    const Case cases[] = {
        {0x000080FF, "#FF8000"}, {0x00000000, "#000000"}, {0x00FFFFFF, "#FFFFFF"},
        {0x00563412, "#123456"}, {0x00FF0000, "#0000FF"}, {0xAB0000FF, "#FF0000"}, // top byte is not a colour
    };
    for (const Case& c : cases)
        EXPECT_STREQ(m_ring->htmlColour(c.colour), c.html) << std::hex << c.colour;

    // The answers live in the ring, so one does not overwrite the last.
    const char* orange = m_ring->htmlColour(0x000080FF);
    // Two calls in a row take two ring buffers, so both answers stay readable.
    const char* white = m_ring->htmlColour(0x00FFFFFF);
    EXPECT_STREQ(orange, "#FF8000");
    EXPECT_STREQ(white, "#FFFFFF");
}

} // namespace
