// The record engine under a failing disk: for every save it makes, each of
// its writes, extensions and syncs is made to fail in turn (cleanly, or after
// writing half its bytes), and the file afterwards must hold the change
// wholly or not at all, with the failure reported and a reason given.

#include "TestSupport.h"

#include "records/DBFile.h"
#include "records/FileOps.h"

#include <cerrno>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr int kSize = 16;
const char* const kFile = "TEAM_98.DB";

Bytes recordOf(std::uint8_t seed)
{
    Bytes r(kSize);
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] = std::uint8_t(seed + i * 3);
    return r;
}

// The engine keeps the area's address, so a record is copied into it, never
// assigned (which could move the vector's storage).
void put(Bytes& area, const Bytes& record)
{
    std::copy(record.begin(), record.end(), area.begin());
}

// What a file holds as a reader sees it: its used slots and their records.
using Contents = std::map<int, Bytes>;

Contents contentsOnDisk()
{
    Contents out;
    DBFile file;
    Bytes area(kSize);
    if (file.openForReading(kFile, area.data(), kSize) != 0)
        return out;
    for (int slot = 0; slot < DBFile::kSlotCount; ++slot)
        if (file.isUsed(slot) && file.seekAndRead(slot) == 0)
            out[slot] = area;
    return out;
}

// A file of two records, slots 0 and 1.
void freshFile()
{
    DBFile file;
    Bytes area(kSize);
    ASSERT_EQ(file.create(kFile, 1998, kSize), 0);
    ASSERT_EQ(file.open(kFile, area.data(), kSize), 0);
    for (std::uint8_t seed : {10, 20}) {
        put(area, recordOf(seed));
        ASSERT_EQ(file.add(), 0);
    }
}

struct Save {
    const char* name;
    // One record's change is whole or absent. A batch writes many records
    // with no journal, so the most it promises is that every slot the file
    // calls used holds a record that was written whole: the one before, or
    // one the batch meant to write.
    bool whole;
    // Runs on the open file; answers what the engine answered (0 or 1).
    std::function<int(DBFile&, Bytes&)> run;
};

const std::vector<Save>& saves()
{
    static const std::vector<Save> list = {
        {"update", true, [](DBFile& f, Bytes& a) {
             f.seekAndRead(1);
             put(a, recordOf(99));
             return f.update();
         }},
        {"add", true, [](DBFile& f, Bytes& a) {
             put(a, recordOf(77));
             return f.add();
         }},
        {"remove", true, [](DBFile& f, Bytes&) { return f.seek(0) == 0 ? f.remove() : 1; }},
        {"batch of three adds and an update", false, [](DBFile& f, Bytes& a) {
             f.beginBatch();
             int failed = 0;
             for (std::uint8_t seed : {30, 40, 50}) {
                 put(a, recordOf(seed));
                 failed |= f.add();
             }
             f.seekAndRead(0);
             put(a, recordOf(60));
             failed |= f.update();
             failed |= f.endBatch();
             return failed;
         }},
    };
    return list;
}

} // namespace

class FileFaultsTest : public TempDirTest {};

TEST_F(FileFaultsTest, EverySaveIsWholeOrAbsentWhicheverCallFails)
{
    for (const Save& save : saves()) {
        SCOPED_TRACE(save.name);
        std::string reason;
        freshFile();
        const Contents before = contentsOnDisk();
        int calls[fileops::kOpCount] = {};
        {
            freshFile();
            DBFile file;
            Bytes area(kSize);
            ASSERT_EQ(file.open(kFile, area.data(), kSize), 0);
            fileops::CallCounter counter;
            ASSERT_EQ(save.run(file, area), 0);
            for (int op = 0; op < fileops::kOpCount; ++op)
                calls[op] = counter.calls(fileops::Op(op));
        }
        const Contents after = contentsOnDisk();
        ASSERT_NE(before, after);
        // Every save writes and syncs; nothing gets through unsynced.
        EXPECT_GT(calls[int(fileops::Op::Write)], 0);
        EXPECT_GT(calls[int(fileops::Op::Sync)], 0);

        for (const fileops::Op op : {fileops::Op::Write, fileops::Op::Extend, fileops::Op::Sync}) {
            for (int nth = 1; nth <= calls[int(op)]; ++nth) {
                for (const bool partial : {false, true}) {
                    SCOPED_TRACE("op " + std::to_string(int(op)) + " call " + std::to_string(nth) +
                                 (partial ? " partial" : ""));
                    int answer = 0;
                    bool struck = false;
                    {
                        freshFile();
                        DBFile file;
                        Bytes area(kSize);
                        ASSERT_EQ(file.open(kFile, area.data(), kSize), 0);
                        fileops::ScopedFault fault({op, nth, ENOSPC, partial, false});
                        answer = save.run(file, area);
                        reason = file.failureReason();
                        struck = fault.struck();
                    }
                    EXPECT_TRUE(struck);
                    EXPECT_EQ(answer, 1) << "a failed call must fail the save";
                    EXPECT_EQ(reason, "No space left on device");
                    const Contents now = contentsOnDisk();
                    if (save.whole) {
                        EXPECT_TRUE(now == before || now == after) << "the save is half there";
                        continue;
                    }
                    for (const auto& [slot, record] : now) {
                        const bool wasThere = before.count(slot) && before.at(slot) == record;
                        // A failed add frees its slot for the next one.
                        bool wasMeant = false;
                        for (const auto& [meantSlot, meant] : after)
                            wasMeant = wasMeant || meant == record;
                        EXPECT_TRUE(wasThere || wasMeant) << "slot " << slot << " holds a torn record";
                    }
                }
            }
        }
    }
}

// A disk that stays full: every write from the first fails, the rollback of
// a torn record included. The save is still reported, and a later save on a
// mended disk writes the whole record again.
TEST_F(FileFaultsTest, ADiskThatStaysFullIsReportedAndASecondSaveRepairs)
{
    freshFile();
    DBFile file;
    Bytes area(kSize);
    ASSERT_EQ(file.open(kFile, area.data(), kSize), 0);
    ASSERT_EQ(file.seekAndRead(1), 0);
    put(area, recordOf(99));
    {
        fileops::ScopedFault fault({fileops::Op::Write, 1, EIO, true, true});
        EXPECT_EQ(file.update(), 1);
        EXPECT_EQ(file.failureReason(), "Input/output error");
    }
    EXPECT_EQ(file.update(), 0);
    file.close();
    EXPECT_EQ(contentsOnDisk().at(1), recordOf(99));
}

TEST_F(FileFaultsTest, CreateReportsAFailedWriteSyncOrClose)
{
    for (const fileops::Op op : {fileops::Op::Write, fileops::Op::Sync, fileops::Op::Close}) {
        SCOPED_TRACE(int(op));
        DBFile file;
        fileops::ScopedFault fault({op, 1, ENOSPC, false, false});
        EXPECT_EQ(file.create(kFile, 1998, kSize), 1);
        EXPECT_TRUE(fault.struck());
    }
}
