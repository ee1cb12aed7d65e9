/*
 * Tests the record file engine DBFile against file images built by hand: each test writes an
 * image, opens it with a caller-owned record area, drives seeks, reads, writes, walks and closes,
 * and then compares the file's bytes with an image of what it should hold. A record file has a
 * header with one in-use byte per slot at kInUseOffset, followed by fixed-size slots from
 * kHeaderSize on. A path ending in .pts, in any case, opens in statistics mode instead: a header
 * of 16-bit fields, with each record led by one byte the reader skips. The engine keeps the area's
 * address from open to close and zero-fills it on close, so the fixture closes before it
 * reallocates the area. A parameterized suite gives broken images that both open modes, and probe
 * where it applies, must refuse.
 */
#include "TestSupport.h"

#include "records/Bytes.h"
#include "records/DBFile.h"
#include "records/MyMemory.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Small records keep the hand-built images short; nothing in the engine
// depends on the size beyond the header's value.
constexpr int kSize = 16;

std::size_t slotOffset(int slot, int size = kSize)
{
    // Slot n starts at kHeaderSize + n * size. For example, with kSize 16, slot 3 starts 48 bytes
    // after the header.
    return std::size_t(DBFile::kHeaderSize) + std::size_t(slot) * std::size_t(size);
}

// A record whose every byte differs from its neighbours', so a read or write
// at a shifted offset cannot pass.
Bytes recordBytes(std::uint8_t seed, int size = kSize)
{
    Bytes r(static_cast<std::size_t>(size));
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] = std::uint8_t(seed + i * 7);
    return r;
}

// Writes the record into the slot, first growing the image with zeros when the slot lies past its
// end. The in-use mark is left for the caller to set.
void putSlot(Bytes& image, int slot, const Bytes& record)
{
    const std::size_t at = slotOffset(slot, int(record.size()));
    if (image.size() < at + record.size())
        image.resize(at + record.size(), 0);
    std::copy(record.begin(), record.end(), image.begin() + std::ptrdiff_t(at));
}

Bytes slotOnDisk(const Bytes& file, int slot, int size = kSize)
{
    const std::size_t at = slotOffset(slot, size);
    // A slot the file does not fully hold comes back empty, so comparing it with a read area fails
    // instead of reading past the end.
    if (file.size() < at + std::size_t(size))
        return {};
    return Bytes(file.begin() + std::ptrdiff_t(at), file.begin() + std::ptrdiff_t(at + std::size_t(size)));
}

bool allZero(const Bytes& b)
{
    return std::all_of(b.begin(), b.end(), [](std::uint8_t v) { return v == 0; });
}

// Names the first differing offset; a dump of two 2 KB images says nothing.
::testing::AssertionResult sameBytes(const Bytes& actual, const Bytes& expected)
{
    // With both ends given, mismatch stops at the shorter range. Both iterators at their end means
    // the same length and the same bytes.
    const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    if (a == actual.end() && e == expected.end())
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    failure << "sizes " << actual.size() << " and " << expected.size();
    // When one image is a prefix of the other there is no differing byte to show, so only the
    // sizes are reported.
    if (a != actual.end() && e != expected.end())
        failure << ", first difference at offset " << (a - actual.begin()) << ": " << int(*a)
                << " instead of " << int(*e);
    return failure;
}

// Every statistics record sits behind a lead byte of 0xEE and is filled with
// its index + 1, so a lead byte that was not skipped shows in the first byte.
constexpr std::uint8_t kLeadByte = 0xEE;

Bytes statsFileImage(int stride, int year, int slotCount, int recordCount, int firstRecord, int recordsOnDisk)
{
    // The header's 16-bit fields sit at offsets 80 to 88: stride (record size plus lead byte),
    // year, slot count, record count and first record index. After the header come recordsOnDisk
    // records of stride bytes each. Record i holds i + 1 after its lead, so record 2 reads as all
    // 3s.
    Bytes image(std::size_t(DBFile::kStatsHeaderSize), 0);
    bytes::putI16(image.data() + 80, std::int16_t(stride));
    bytes::putI16(image.data() + 82, std::int16_t(year));
    bytes::putI16(image.data() + 84, std::int16_t(slotCount));
    bytes::putI16(image.data() + 86, std::int16_t(recordCount));
    bytes::putI16(image.data() + 88, std::int16_t(firstRecord));
    for (int i = 0; i < recordsOnDisk; ++i) {
        image.push_back(kLeadByte);
        image.insert(image.end(), std::size_t(stride - 1), std::uint8_t(i + 1));
    }
    return image;
}

class DBFileTest : public TempDirTest {
protected:
    ::testing::AssertionResult openImage(const std::string& path, const Bytes& image, int size = kSize)
    {
        // Close must come first: the assign below may move the storage the engine points at, and
        // close itself zero-fills the area.
        file.close(); // the area may move below
        writeFileBytes(path, image);
        // The 0xCC fill shows whether open read a record into the area.
        area.assign(std::size_t(size), 0xCC);
        if (file.open(path.c_str(), area.data(), size) != 0)
            return ::testing::AssertionFailure() << "open " << path << ": " << file.failureReason();
        return ::testing::AssertionSuccess();
    }

    // Copies into the area rather than assigning: the engine holds the area's
    // address, and a vector assignment may move the storage away under it.
    void setArea(const Bytes& record)
    {
        ASSERT_EQ(record.size(), area.size());
        std::copy(record.begin(), record.end(), area.begin());
    }

    // Only same-size refills touch it while a file is open; a resize goes through openImage, which
    // closes first.
    Bytes area = Bytes(kSize, 0);
    DBFile file;
};

// --- create and open ------------------------------------------------------

TEST_F(DBFileTest, CreateMakesHeaderOnlyFileThatOpensEmpty)
{
    // create writes a header with no slot marked in use and leaves the object closed, so a
    // separate open is needed.
    ASSERT_EQ(file.create("TEAM_1998.DB", 1998, kSize), 0);
    EXPECT_FALSE(file.isOpen());
    EXPECT_TRUE(sameBytes(readFileBytes("TEAM_1998.DB"), recordFileImage(1998, kSize, {}, 0)));

    ASSERT_EQ(file.open("TEAM_1998.DB", area.data(), kSize), 0) << file.failureReason();
    EXPECT_TRUE(file.isOpen());
    EXPECT_TRUE(file.failureReason().empty());
    EXPECT_FALSE(file.statisticsMode());
    EXPECT_EQ(file.count(), 0);
    EXPECT_FALSE(file.hasRecords());
    EXPECT_EQ(file.current(), 0);
    EXPECT_EQ(file.slotCount(), 0);
    EXPECT_EQ(file.year(), 1998);
    EXPECT_EQ(file.recordSize(), kSize);
    // With no used slot, every move and every write fails with a nonzero result, and current stays
    // 0.
    EXPECT_NE(file.first(), 0);
    EXPECT_NE(file.next(), 0);
    EXPECT_NE(file.seekAndRead(0), 0);
    EXPECT_NE(file.remove(), 0);
    EXPECT_NE(file.update(), 0);
}

TEST_F(DBFileTest, CreateTruncatesExistingFileAndClosesWhatWasOpen)
{
    ASSERT_TRUE(openImage("PLYR_1998.DB", recordFileImage(1998, kSize, {0, 1, 2}, 3)));
    ASSERT_FALSE(allZero(area));

    // create on the path of the open file first closes it, which zero-fills the area. It then cuts
    // the file back to a bare header with the new year and record size.
    ASSERT_EQ(file.create("PLYR_1998.DB", 2001, 40), 0);
    EXPECT_FALSE(file.isOpen());
    EXPECT_TRUE(allZero(area)) << "closing must zero-fill the owner's area";
    EXPECT_TRUE(sameBytes(readFileBytes("PLYR_1998.DB"), recordFileImage(2001, 40, {}, 0)));

    // A missing folder makes create fail, and create does not make the folder.
    EXPECT_NE(file.create("no-such-folder/X.DB", 1998, kSize), 0);
    EXPECT_FALSE(std::filesystem::exists("no-such-folder"));
}

TEST_F(DBFileTest, OpenWalksUsedSlotsOfHandBuiltFile)
{
    // The year is never checked, so an odd one must not stop the open.
    Bytes image = recordFileImage(-7, kSize, {3, 5, 9}, 10);
    ASSERT_TRUE(openImage("DIV_1998.DB", image));

    EXPECT_EQ(file.year(), -7);
    EXPECT_EQ(file.count(), 3);
    EXPECT_TRUE(file.hasRecords());
    EXPECT_EQ(file.slotCount(), 10);
    EXPECT_EQ(file.current(), 3) << "open reads the lowest used slot";
    EXPECT_EQ(area, slotOnDisk(image, 3));

    // The slot range is fixed at 0 to 2047 whatever the file's length. So 2047 is valid but free
    // here, and -1 and 2048 are out of range; all five read as not in use.
    for (int slot : {0, 4, 2047})
        EXPECT_FALSE(file.isUsed(slot)) << slot;
    for (int slot : {-1, 2048})
        EXPECT_FALSE(file.isUsed(slot)) << slot;
    EXPECT_TRUE(file.isUsed(9));

    ASSERT_EQ(file.next(), 0);
    EXPECT_EQ(file.current(), 5);
    EXPECT_EQ(area, slotOnDisk(image, 5));
    ASSERT_EQ(file.next(), 0);
    EXPECT_EQ(file.current(), 9);
    EXPECT_EQ(area, slotOnDisk(image, 9));

    // Past the last record: no move and no read.
    EXPECT_NE(file.next(), 0);
    EXPECT_EQ(file.current(), 9);
    EXPECT_EQ(area, slotOnDisk(image, 9));

    // first goes back to the lowest used slot, 3, from wherever current stands.
    ASSERT_EQ(file.first(), 0);
    EXPECT_EQ(file.current(), 3);
    ASSERT_EQ(file.seekAndRead(5), 0);
    EXPECT_EQ(area, slotOnDisk(image, 5));

    // Free or out-of-range slots are refused without moving.
    for (int slot : {4, 0, 2047, -1, 2048}) {
        EXPECT_NE(file.seek(slot), 0) << slot;
        EXPECT_NE(file.seekAndRead(slot), 0) << slot;
        EXPECT_EQ(file.current(), 5) << slot;
    }
}

TEST_F(DBFileTest, NextFromLastSlotFailsWithoutReading)
{
    // Four-byte records keep a file of 2048 used slots small.
    constexpr int size = 4;
    // Only slots 0 and 2047 are used in a file of all 2048 slots, so next from slot 0 must jump
    // straight to the last slot.
    Bytes image = recordFileImage(1998, size, {0, 2047}, 2048);
    ASSERT_TRUE(openImage("SCORE_1998.DB", image, size));

    ASSERT_EQ(file.next(), 0);
    EXPECT_EQ(file.current(), 2047);
    EXPECT_EQ(area, slotOnDisk(image, 2047, size));

    // Refilled so that any read made by the failing next would show in the area.
    area.assign(area.size(), 0x5A);
    EXPECT_NE(file.next(), 0);
    EXPECT_EQ(file.current(), 2047);
    EXPECT_EQ(area, Bytes(size, 0x5A)) << "next must not read past the last slot";
    file.close();

    // A statistics file walks by number, not by in-use marks: even with a
    // record stored after it, slot 2047 is the end.
    const Bytes stats = statsFileImage(2, 1998, 2049, 2049, 0, 2049);
    ASSERT_TRUE(openImage("1998_WK9.PTS", stats, 1));
    ASSERT_EQ(file.seekAndRead(2047), 0);
    EXPECT_EQ(area, Bytes(1, std::uint8_t(2048)));
    area[0] = 0x5A;
    // next stops at slot 2047 even though record 2048 exists on disk, and the area keeps the 0x5A
    // put in it.
    EXPECT_NE(file.next(), 0);
    EXPECT_EQ(file.current(), 2047);
    EXPECT_EQ(area[0], 0x5A);
}

TEST_F(DBFileTest, RecordSizeMismatchFailsAndLeavesObjectClosed)
{
    constexpr int size = 3136;
    // A file of the same size as the area opens, so the failed open below has something open to
    // close.
    ASSERT_TRUE(openImage("State_1998.DB", recordFileImage(1998, size, {0}, 1), size));

    writeFileBytes("REPORTS.DB", recordFileImage(1998, size - 1, {0}, 1));
    // The header declares 3135 but 3136 is asked for, and the result is 1. The failing open has
    // already closed the earlier file, which is why the area is zero-filled.
    EXPECT_EQ(file.open("REPORTS.DB", area.data(), size), 1);
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.current(), 0);
    EXPECT_FALSE(file.failureReason().empty());
    EXPECT_TRUE(allZero(area)) << "the file open before must have been closed";
    EXPECT_NE(file.first(), 0);

    // The same file opens with the size it declares.
    Bytes area2(size - 1);
    ASSERT_EQ(file.open("REPORTS.DB", area2.data(), size - 1), 0) << file.failureReason();
    EXPECT_TRUE(file.failureReason().empty()) << "a successful open clears the last reason";
    file.close(); // before area2 goes
}

TEST_F(DBFileTest, OpenFailsForMissingFileOrFolder)
{
    std::filesystem::create_directory("Prefs.db");
    // A missing file, a folder and an empty path each fail in open, with result 1 and a reason.
    // probe also fails on each, with its own reason.
    for (const char* path : {"missing.DB", "Prefs.db", ""}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(file.open(path, area.data(), kSize), 1);
        EXPECT_FALSE(file.isOpen());
        EXPECT_FALSE(file.failureReason().empty());
        DBFile::Probe probe;
        EXPECT_EQ(DBFile::probe(path, probe), 1);
        EXPECT_FALSE(probe.failure.empty());
    }
    EXPECT_FALSE(std::filesystem::exists("missing.DB")) << "open must never create a file";
}

TEST_F(DBFileTest, OpenRefusesFileItMayNotWrite)
{
    const Bytes image = recordFileImage(1998, kSize, {0}, 1);
    writeFileBytes("sticky.db", image);
    std::filesystem::permissions("sticky.db", std::filesystem::perms::owner_read);
    // A user who may write any file makes the read-only permission meaningless, so the test is
    // skipped then.
    if (::access("sticky.db", W_OK) == 0)
        GTEST_SKIP() << "running with rights that ignore file permissions";

    // open needs write access and refuses a read-only file; openForReading opens the same file.
    EXPECT_EQ(file.open("sticky.db", area.data(), kSize), 1);
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(file.failureReason().empty());
    // Tools that only look still can.
    EXPECT_EQ(file.openForReading("sticky.db", area.data(), kSize), 0) << file.failureReason();
}

TEST_F(DBFileTest, ProbeReportsModeAndRecordSizeFromHeader)
{
    // probe reads only the header. The record file reports the size it declares, 3136. The
    // statistics file reports its stride less the lead byte, 41 - 1 = 40.
    writeFileBytes("SCHED_1998.DB", recordFileImage(1998, 3136, {}, 0));
    writeFileBytes("1998_WK1.Pts", statsFileImage(41, 1998, 0, 0, 0, 0));

    DBFile::Probe probe;
    ASSERT_EQ(DBFile::probe("SCHED_1998.DB", probe), 0) << probe.failure;
    EXPECT_FALSE(probe.statisticsMode);
    EXPECT_EQ(probe.recordSize, 3136);
    ASSERT_EQ(DBFile::probe("1998_WK1.Pts", probe), 0) << probe.failure;
    EXPECT_TRUE(probe.statisticsMode);
    EXPECT_EQ(probe.recordSize, 40);
    EXPECT_TRUE(probe.failure.empty());
}

// --- writes -----------------------------------------------------------------

TEST_F(DBFileTest, AddFillsLowestFreeSlotsWithExactBytes)
{
    // Each add takes the lowest free slot, sets its mark to 1 and writes the area there, growing
    // the file by one slot. The expected image is built the same way and compared in full after
    // every add.
    ASSERT_EQ(file.create("TEAM_1998.DB", 1998, kSize), 0);
    ASSERT_EQ(file.open("TEAM_1998.DB", area.data(), kSize), 0) << file.failureReason();

    Bytes expected = recordFileImage(1998, kSize, {}, 0);
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        setArea(recordBytes(std::uint8_t(10 * (slot + 1))));
        ASSERT_EQ(file.add(), 0);
        EXPECT_EQ(file.current(), slot);
        EXPECT_EQ(area, recordBytes(std::uint8_t(10 * (slot + 1)))) << "add must not touch the area";
        expected[std::size_t(DBFile::kInUseOffset + slot)] = 1;
        putSlot(expected, slot, area);
        EXPECT_TRUE(sameBytes(readFileBytes("TEAM_1998.DB"), expected));
    }
    EXPECT_EQ(file.count(), 3);
    EXPECT_EQ(file.slotCount(), 3);

    // What was written reads back through a fresh object.
    Bytes otherArea(kSize);
    // A second object on the same file reads slot 1 as the seed-20 bytes written by the second
    // add, so the adds really reached the disk.
    DBFile other;
    ASSERT_EQ(other.open("TEAM_1998.DB", otherArea.data(), kSize), 0) << other.failureReason();
    ASSERT_EQ(other.seekAndRead(1), 0);
    EXPECT_EQ(otherArea, recordBytes(20));
}

TEST_F(DBFileTest, RemoveThenAddReusesSlotWithoutGrowingFile)
{
    const Bytes image = recordFileImage(1998, kSize, {0, 1, 2}, 3);
    ASSERT_TRUE(openImage("TEAM_1998.DB", image));

    // remove clears only the in-use mark. The next add then reuses slot 1, the lowest free slot,
    // and the file keeps its length.
    ASSERT_EQ(file.seek(1), 0);
    ASSERT_EQ(file.remove(), 0);
    Bytes afterRemove = readFileBytes("TEAM_1998.DB");
    Bytes expected = image;
    expected[std::size_t(DBFile::kInUseOffset + 1)] = 0;
    EXPECT_TRUE(sameBytes(afterRemove, expected)) << "only the in-use mark changes; the record's bytes stay";

    setArea(recordBytes(99));
    ASSERT_EQ(file.add(), 0);
    EXPECT_EQ(file.current(), 1);
    expected[std::size_t(DBFile::kInUseOffset + 1)] = 1;
    putSlot(expected, 1, area);
    EXPECT_TRUE(sameBytes(readFileBytes("TEAM_1998.DB"), expected));
    EXPECT_EQ(readFileBytes("TEAM_1998.DB").size(), image.size());
}

TEST_F(DBFileTest, AddAfterCutOffTailLandsAtItsSlotPosition)
{
    // Slots 0 and 1 are marked in use, but the file ends after slot 0 (or
    // part-way into slot 1): the next record still goes to slot 2, with zeros
    // up to it.
    struct Case {
        const char* label;
        std::size_t tailBytes; // bytes of slot 1 still on disk
    };
    for (const Case& c : {Case{"ends after slot 0", 0}, Case{"ends inside slot 1", 5}}) {
        SCOPED_TRACE(c.label);
        Bytes image = recordFileImage(1998, kSize, {0, 1}, 2);
        // The image is cut at the start of slot 1, or 5 bytes into it. slotCount counts only whole
        // slots on disk, so it is 1 either way.
        image.resize(slotOffset(1) + c.tailBytes);
        ASSERT_TRUE(openImage("PLYR_1998.DB", image));
        EXPECT_EQ(file.slotCount(), 1);

        setArea(recordBytes(42));
        ASSERT_EQ(file.add(), 0);
        // Slot 1 is still marked used, so slot 2 is the lowest free slot even though it lies past
        // the end of the file.
        EXPECT_EQ(file.current(), 2);

        Bytes expected = image;
        expected[std::size_t(DBFile::kInUseOffset + 2)] = 1;
        // Whatever bytes of slot 1 were left stay, and zeros fill the rest of the way to slot 2.
        expected.resize(slotOffset(2), 0);
        putSlot(expected, 2, area);
        EXPECT_TRUE(sameBytes(readFileBytes("PLYR_1998.DB"), expected));
        EXPECT_EQ(file.slotCount(), 3);
        file.close();
    }
}

TEST_F(DBFileTest, AddToFullFileFailsAndLeavesFileUnchanged)
{
    constexpr int size = 4;
    // Every slot is marked used and records are four bytes long. add must return 1, leave current
    // at 0 and leave the file byte for byte as it was.
    std::vector<int> all(DBFile::kSlotCount);
    for (int i = 0; i < DBFile::kSlotCount; ++i)
        all[std::size_t(i)] = i;
    const Bytes image = recordFileImage(1998, size, all, DBFile::kSlotCount);
    ASSERT_TRUE(openImage("SCORE_1998.DB", image, size));
    EXPECT_EQ(file.count(), DBFile::kSlotCount);

    area.assign(area.size(), 0x77);
    EXPECT_EQ(file.add(), 1);
    EXPECT_EQ(file.current(), 0);
    EXPECT_EQ(file.count(), DBFile::kSlotCount);
    EXPECT_TRUE(sameBytes(readFileBytes("SCORE_1998.DB"), image));
}

TEST_F(DBFileTest, RemoveMakesNearestRemainingRecordCurrent)
{
    // After remove, current moves to the next used slot above, or else to the nearest used slot
    // below. For slots {1, 4, 5, 7}: removing 4 moves to 5, removing 5 moves to 7, removing 7
    // falls back to 1, and removing 1 leaves current on the freed slot 1.
    const Bytes image = recordFileImage(1998, kSize, {1, 4, 5, 7}, 8);
    ASSERT_TRUE(openImage("DIV_1998.DB", image));

    ASSERT_EQ(file.seekAndRead(4), 0);
    const Bytes read4 = area;
    ASSERT_EQ(file.remove(), 0);
    EXPECT_EQ(file.current(), 5) << "the next used slot wins";
    EXPECT_EQ(area, read4) << "remove does not reload the area";
    EXPECT_EQ(readFileBytes("DIV_1998.DB")[std::size_t(DBFile::kInUseOffset + 4)], 0);

    ASSERT_EQ(file.remove(), 0);
    EXPECT_EQ(file.current(), 7);
    ASSERT_EQ(file.remove(), 0);
    EXPECT_EQ(file.current(), 1) << "with none after, the previous used slot";

    ASSERT_EQ(file.remove(), 0);
    EXPECT_EQ(file.current(), 1) << "with none left, current stays on the freed slot";
    EXPECT_FALSE(file.hasRecords());
    EXPECT_EQ(file.count(), 0);
    EXPECT_FALSE(file.isUsed(1));

    // Current is now free: nothing more to remove, update or read.
    EXPECT_EQ(file.remove(), 1);
    EXPECT_EQ(file.update(), 1);
    EXPECT_EQ(file.read(), 1);
    EXPECT_EQ(file.first(), 1);

    Bytes expected = image;
    for (int slot : {1, 4, 5, 7})
        expected[std::size_t(DBFile::kInUseOffset + slot)] = 0;
    EXPECT_TRUE(sameBytes(readFileBytes("DIV_1998.DB"), expected));
}

// update writes the area over the current slot only. Slot 0 keeps its bytes, and a fresh read of
// slot 2 gives back the new ones.
TEST_F(DBFileTest, UpdateWritesOnlyCurrentSlot)
{
    const Bytes image = recordFileImage(1998, kSize, {0, 2}, 3);
    ASSERT_TRUE(openImage("TEAM_1998.DB", image));

    ASSERT_EQ(file.seekAndRead(2), 0);
    setArea(recordBytes(200));
    ASSERT_EQ(file.update(), 0);
    EXPECT_EQ(file.current(), 2);

    Bytes expected = image;
    putSlot(expected, 2, recordBytes(200));
    EXPECT_TRUE(sameBytes(readFileBytes("TEAM_1998.DB"), expected));

    area.assign(area.size(), 0);
    ASSERT_EQ(file.read(), 0);
    EXPECT_EQ(area, recordBytes(200));
}

TEST_F(DBFileTest, FailedReadZeroFillsRecordArea)
{
    // Slot 3 is marked in use but the file ends inside it.
    Bytes image = recordFileImage(1998, kSize, {0, 3}, 4);
    // The file ends halfway into slot 3, which is still marked used.
    image.resize(slotOffset(3) + kSize / 2);
    ASSERT_TRUE(openImage("PLYR_1998.DB", image));
    ASSERT_FALSE(allZero(area));

    ASSERT_EQ(file.seek(3), 0) << "seek only looks at the in-use mark";
    // A short read returns 1 and zero-fills the area, so no half-old record is left in it.
    EXPECT_EQ(file.read(), 1);
    EXPECT_TRUE(allZero(area));

    ASSERT_EQ(file.seekAndRead(0), 0);
    ASSERT_FALSE(allZero(area));
    // next moves to slot 3 before its read fails. current is therefore 3 even though the result is
    // 1.
    EXPECT_EQ(file.next(), 1);
    EXPECT_EQ(file.current(), 3);
    EXPECT_TRUE(allZero(area));
}

// --- close and read-only use --------------------------------------------------

TEST_F(DBFileTest, CloseZeroFillsOwnersAreaAndForgetsIt)
{
    ASSERT_TRUE(openImage("TEAM_1998.DB", recordFileImage(1998, kSize, {2}, 3)));
    EXPECT_EQ(file.current(), 2);
    ASSERT_FALSE(allZero(area));

    // close zero-fills the area, forgets every header value and the in-use marks, and then refuses
    // moves and writes.
    file.close();
    EXPECT_FALSE(file.isOpen());
    EXPECT_TRUE(allZero(area));
    EXPECT_EQ(file.current(), 0);
    EXPECT_EQ(file.count(), 0);
    EXPECT_EQ(file.recordSize(), 0);
    EXPECT_EQ(file.year(), 0);
    EXPECT_FALSE(file.isUsed(2));
    EXPECT_NE(file.first(), 0);
    EXPECT_NE(file.add(), 0);

    // A second close must leave the area alone: it is no longer the engine's.
    area.assign(area.size(), 0x33);
    file.close();
    EXPECT_EQ(area, Bytes(kSize, 0x33));

    Bytes scoped(kSize);
    {
        // The area outlives the object, so the destructor's close would have had a live area to
        // fill; the test shows it does not fill it.
        DBFile local;
        ASSERT_EQ(local.open("TEAM_1998.DB", scoped.data(), kSize), 0) << local.failureReason();
        ASSERT_FALSE(allZero(scoped));
    }
    // Destruction closes the file but leaves the area alone: owners may
    // destroy their area first, and nobody reads it afterwards.
    EXPECT_FALSE(allZero(scoped));
}

TEST_F(DBFileTest, OpenForReadingRefusesEveryWrite)
{
    const Bytes image = recordFileImage(1998, kSize, {0, 1}, 2);
    writeFileBytes("REPORTS.DB", image);
    // Reads and moves work as usual after openForReading.
    ASSERT_EQ(file.openForReading("REPORTS.DB", area.data(), kSize), 0) << file.failureReason();

    ASSERT_EQ(file.next(), 0);
    EXPECT_EQ(area, slotOnDisk(image, 1));
    setArea(recordBytes(1));
    // Each write returns 1. Neither the count nor the mark in memory changes, and the file on disk
    // stays as it was.
    EXPECT_EQ(file.update(), 1);
    EXPECT_EQ(file.add(), 1);
    EXPECT_EQ(file.remove(), 1);
    EXPECT_EQ(file.count(), 2) << "a refused write changes nothing in memory either";
    EXPECT_TRUE(file.isUsed(1));
    file.close();
    EXPECT_TRUE(sameBytes(readFileBytes("REPORTS.DB"), image));
}

TEST_F(DBFileTest, OpenAndCloseHandBuffersBackToTrackedAllocator)
{
    // An allocator is made here only if none exists, and it is destroyed at the end only in that
    // case, so one set up elsewhere survives this test.
    const bool ours = MyMemory::global() == nullptr;
    MyMemory::ensureAllocator();
    // Counts the live blocks of the process-wide tracked allocator whose recorded source file is
    // DBFile.cpp.
    auto engineBlocks = [] {
        int n = 0;
        for (const MyMemStruct& b : MyMemory::global()->liveBlocksBySerial())
            n += std::strcmp(b.sourceFile, "DBFile.cpp") == 0 ? 1 : 0;
        return n;
    };
    const int before = engineBlocks();

    writeFileBytes("TEAM_1998.DB", recordFileImage(1998, kSize, {0}, 1));
    ASSERT_EQ(file.open("TEAM_1998.DB", area.data(), kSize), 0) << file.failureReason();
    EXPECT_GT(engineBlocks(), before) << "path copy and record buffer come from the tracked allocator";
    file.close();
    EXPECT_EQ(engineBlocks(), before);

    // A failed open must not keep what it took either.
    EXPECT_EQ(file.open("TEAM_1998.DB", area.data(), kSize + 1), 1);
    EXPECT_EQ(engineBlocks(), before);

    if (ours)
        MyMemory::destroyAllocator();
}

// --- statistics files ---------------------------------------------------------

constexpr int kStride = 9; // records of 8 bytes

TEST_F(DBFileTest, UpperCasePtsNameSelectsStatisticsMode)
{
    // Slot and record counts differ so that each is seen to come from its own field.
    const Bytes image = statsFileImage(kStride, 1998, 6, 5, 2, 5);
    ASSERT_TRUE(openImage("1998_WK3.PTS", image, kStride - 1));

    EXPECT_TRUE(file.statisticsMode());
    EXPECT_EQ(file.recordSize(), kStride - 1);
    EXPECT_EQ(file.year(), 1998);
    EXPECT_EQ(file.count(), 5);
    EXPECT_TRUE(file.hasRecords());
    EXPECT_EQ(file.slotCount(), 6);
    EXPECT_EQ(file.firstRecordIndex(), 2);
    EXPECT_EQ(file.current(), 2) << "the walk starts at the header's first record";
    EXPECT_EQ(area, Bytes(kStride - 1, 3)) << "record 2, without its lead byte";

    // In statistics mode isUsed ignores marks: any slot from 0 to 2047 counts, even far past the
    // records on disk.
    for (int slot : {0, 1000, 2047})
        EXPECT_TRUE(file.isUsed(slot)) << slot;
    EXPECT_FALSE(file.isUsed(2048));

    // seekAndRead reaches record 0 even though it lies before the first record index. first still
    // goes back to 2, not to 0.
    ASSERT_EQ(file.seekAndRead(0), 0);
    EXPECT_EQ(area, Bytes(kStride - 1, 1));
    ASSERT_EQ(file.first(), 0);
    EXPECT_EQ(file.current(), 2);

    // The same name in lower case is not the same file on this system, but
    // the mode is chosen the same way.
    Bytes lowerArea(kStride - 1);
    DBFile lower;
    // On a case-sensitive file system the lower-case name is a different file, so it is written
    // separately.
    writeFileBytes("1998_wk3.pts", image);
    ASSERT_EQ(lower.open("1998_wk3.pts", lowerArea.data(), kStride - 1), 0) << lower.failureReason();
    EXPECT_TRUE(lower.statisticsMode());
}

TEST_F(DBFileTest, StatisticsWalkEndsWhenReadFailsPastLastRecord)
{
    // The header claims more records than the file holds; the walk stops at
    // the first one that cannot be read.
    const Bytes image = statsFileImage(kStride, 1998, 10, 10, 1, 4);
    ASSERT_TRUE(openImage("1998_WK7.pts", image, kStride - 1));

    std::vector<int> seen{file.current()};
    while (file.next() == 0) {
        // Every byte of a record read holds its index + 1, which checks that the lead byte was
        // skipped.
        EXPECT_EQ(area, Bytes(kStride - 1, std::uint8_t(file.current() + 1)));
        seen.push_back(file.current());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(file.current(), 4) << "the slot that failed stays current";
    EXPECT_TRUE(allZero(area));
}

TEST_F(DBFileTest, StatisticsFileRefusesWritesAndStaysUnchanged)
{
    // In statistics mode every write returns 1, and neither the record count nor the file changes.
    const Bytes image = statsFileImage(kStride, 1998, 3, 3, 0, 3);
    ASSERT_TRUE(openImage("1998_WK2.PTS", image, kStride - 1));

    area.assign(area.size(), 0x44);
    EXPECT_EQ(file.update(), 1);
    EXPECT_EQ(file.add(), 1);
    EXPECT_EQ(file.remove(), 1);
    EXPECT_EQ(file.count(), 3);
    file.close();
    EXPECT_TRUE(sameBytes(readFileBytes("1998_WK2.PTS"), image));
}

TEST_F(DBFileTest, StatisticsFileWithoutRecordsOpensEmpty)
{
    // A header with no records still opens: current is 0, and first and next each return 1.
    ASSERT_TRUE(openImage("1998_WK1.PTS", statsFileImage(kStride, 1998, 0, 0, 0, 0), kStride - 1));
    EXPECT_FALSE(file.hasRecords());
    EXPECT_EQ(file.count(), 0);
    EXPECT_EQ(file.current(), 0);
    EXPECT_EQ(file.first(), 1);
    EXPECT_EQ(file.next(), 1);
}

TEST(DBFileStatisticsPath, ChosenByLastFourCharactersInAnyCase)
{
    struct Case {
        const char* path;
        bool statistics;
    };
    // Only the last four characters are compared with ".pts", ignoring case. So ".pts" alone and
    // "dir.x/w.pTs" qualify, while "pts", "a_pts", "a,pts", "a.ptsx" and "a.pts.db" do not.
    const Case cases[] = {
        {"1998_WK1.pts", true}, {"1998_WK1.PTS", true},
        {"dir.x/w.pTs", true},  {".pts", true},
        {"1998_WK1.DB", false}, {"pts", false},
        {"a_pts", false},       {"a.pts.db", false},
        {"a.ptsx", false},      {"", false},
        {"a.pt", false},        {"a,pts", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DBFile::isStatisticsPath(c.path), c.statistics) << c.path;
    // A null path is not a statistics path.
    EXPECT_FALSE(DBFile::isStatisticsPath(nullptr));
}

// --- files that must not open -------------------------------------------------

struct BadFile {
    const char* label;
    const char* path;
    Bytes image;
    int recordSize;    // what the caller asks for: the size the header implies
    bool probeRefuses; // probe reads only the header
};

Bytes withRecordSize(Bytes image, std::int32_t size)
{
    // Overwrites the 32-bit record-size field of the header at kRecordSizeOffset.
    bytes::putI32(image.data() + DBFile::kRecordSizeOffset, size);
    return image;
}

Bytes withInUseMark(Bytes image, int slot, std::uint8_t mark)
{
    // Sets one slot's in-use byte directly; the cases below use this to put in marks other than 0
    // and 1.
    image[std::size_t(DBFile::kInUseOffset + slot)] = mark;
    return image;
}

Bytes cutTo(Bytes image, std::size_t size)
{
    image.resize(size);
    return image;
}

std::vector<BadFile> badFiles()
{
    const Bytes empty = recordFileImage(1998, kSize, {}, 0);
    const Bytes stats = statsFileImage(kStride, 1998, 3, 3, 0, 3);
    // Cases that probe also refuses have faults in the header alone: a bad size or stride, a cut
    // header, or a mark other than 0 or 1. Only a full open finds the others: a first used slot or
    // record past the end, a negative first index, or a stride passed as the record size. For
    // statistics files the asked size is stride - 1, so stride 1 gives 0, stride 0 gives -1 and
    // stride -3 gives -4.
    return {
        {"RecordSizeZero", "A.DB", withRecordSize(empty, 0), 0, true},
        {"RecordSizeNegative", "A.DB", withRecordSize(empty, -kSize), -kSize, true},
        {"RecordSizeAboveMaximum", "A.DB", withRecordSize(empty, DBFile::kMaxRecordSize + 1),
         DBFile::kMaxRecordSize + 1, true},
        {"StatsStrideOne", "A.pts", statsFileImage(1, 1998, 0, 0, 0, 0), 0, true},
        {"StatsStrideZero", "A.pts", statsFileImage(0, 1998, 0, 0, 0, 0), -1, true},
        {"StatsStrideNegative", "A.pts", statsFileImage(-3, 1998, 1, 1, 0, 0), -4, true},
        {"EmptyRecordFile", "A.DB", {}, kSize, true},
        {"RecordHeaderCutShort", "A.DB", cutTo(empty, DBFile::kHeaderSize - 1), kSize, true},
        {"StatsHeaderCutShort", "A.PTS", cutTo(stats, DBFile::kStatsHeaderSize - 1), kStride - 1, true},
        {"InUseMarkTwo", "A.DB", withInUseMark(recordFileImage(1998, kSize, {0}, 8), 7, 2), kSize, true},
        {"InUseMarkHighOnLastSlot", "A.DB", withInUseMark(empty, 2047, 0xFF), kSize, true},
        {"FirstUsedSlotBeyondEnd", "A.DB", recordFileImage(1998, kSize, {4, 5}, 4), kSize, false},
        {"FirstUsedSlotCutShort", "A.DB", cutTo(recordFileImage(1998, kSize, {0}, 1), slotOffset(0) + 3),
         kSize, false},
        {"StatsFirstRecordBeyondEnd", "A.pts", statsFileImage(kStride, 1998, 3, 3, 3, 3), kStride - 1, false},
        {"StatsFirstRecordNegative", "A.pts", statsFileImage(kStride, 1998, 3, 3, -1, 3), kStride - 1, false},
        {"StatsSizeGivenAsStride", "A.pts", stats, kStride, false},
    };
}

// Keeps failure output to the case's name rather than a dump of its image.
void PrintTo(const BadFile& c, std::ostream* os)
{
    *os << c.label;
}

class DBFileBadInputTest : public TempDirTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(DBFileBadInputTest, OpenFailsAndFileStaysUnchanged)
{
    const BadFile& c = GetParam();
    writeFileBytes(c.path, c.image);
    // Room for whatever the header claims, so a wrong acceptance shows as a
    // failed expectation rather than a stray write.
    Bytes area(std::size_t(std::max(c.recordSize, 1)), 0xCC);

    // Both open modes must refuse every image, with the same result and a reason. The file is
    // checked once afterwards, to show that neither mode wrote to it.
    for (bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "openForReading" : "open");
        DBFile file;
        const int result = readOnly ? file.openForReading(c.path, area.data(), c.recordSize)
                                    : file.open(c.path, area.data(), c.recordSize);
        EXPECT_EQ(result, 1);
        EXPECT_FALSE(file.isOpen());
        EXPECT_EQ(file.current(), 0);
        EXPECT_FALSE(file.failureReason().empty());
        EXPECT_NE(file.first(), 0);
    }
    EXPECT_TRUE(sameBytes(readFileBytes(c.path), c.image));

    DBFile::Probe probe;
    // probe returns 1 with a reason only for header faults. It sets statisticsMode from the path
    // even when it fails.
    EXPECT_EQ(DBFile::probe(c.path, probe), c.probeRefuses ? 1 : 0);
    EXPECT_EQ(probe.failure.empty(), !c.probeRefuses) << probe.failure;
    EXPECT_EQ(probe.statisticsMode, DBFile::isStatisticsPath(c.path));
}

// Each instance takes its case's label as its test name.
INSTANTIATE_TEST_SUITE_P(DBFile, DBFileBadInputTest, ::testing::ValuesIn(badFiles()),
                         [](const ::testing::TestParamInfo<BadFile>& p) { return p.param.label; });

} // namespace

namespace {

// A walk serves the records one read of the file holds, as reading them one
// by one would: a record cut off by the file's end fails the same way, and
// a write during the walk shows in the next read.
TEST_F(DBFileTest, AWalkReadsWhatTheFileHoldsAndAWriteEndsItsCopy)
{
    // Slots 0, 2 and 3 are used, and slot 3 is cut 5 bytes in by the file's end.
    Bytes image = recordFileImage(1998, kSize, {0, 2, 3}, 4);
    putSlot(image, 0, recordBytes(1));
    putSlot(image, 2, recordBytes(2));
    putSlot(image, 3, recordBytes(3));
    image.resize(slotOffset(3) + 5); // slot 3 cut off by the file's end
    ASSERT_TRUE(openImage("TEAM_98.DB", image));

    // The walk is made after the open, so the area still holds the slot 0 that the open itself
    // read.
    DBFile::Walk walk(file);
    EXPECT_EQ(area, recordBytes(1)); // the open's read
    ASSERT_EQ(file.next(), 0);
    EXPECT_EQ(file.current(), 2);
    EXPECT_EQ(area, recordBytes(2));
    // Slot 3 fails inside the walk just as a single read would, and the area is zero-filled.
    EXPECT_NE(file.next(), 0);
    EXPECT_TRUE(allZero(area));

    // Slot 2 rewritten behind the walk's copy (another area, as a second
    // owner would): the next read shows the file's bytes.
    ASSERT_EQ(file.seekAndRead(2), 0);
    setArea(recordBytes(9));
    // The update drops the walk's copy, so the next read of slot 2 shows the new bytes from the
    // file, not the old ones.
    ASSERT_EQ(file.update(), 0);
    setArea(recordBytes(0));
    ASSERT_EQ(file.seekAndRead(2), 0);
    EXPECT_EQ(area, recordBytes(9));
    // Slot 0, which was never rewritten, still reads as first written.
    ASSERT_EQ(file.seekAndRead(0), 0);
    EXPECT_EQ(area, recordBytes(1));
}

} // namespace
