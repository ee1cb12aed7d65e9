/*
 * Checks the division record type and its file against byte images built by hand. Helpers lay out
 * 82-byte records and whole files and write them into the temporary folder; each test then opens
 * the season's file and reads or edits records through Division. The fixture creates the global
 * allocator before the DivisionFile and destroys it after, so every test also proves that the file
 * and its divisions hand back all their blocks. Header bytes checked here come from these images:
 * the year sits at offset 80, the record size at 84, and slot n has a use byte at 88 plus n that
 * reads 1 while the slot holds a record and 0 once it is freed.
 */
#include "TestSupport.h"

#include "records/Bytes.h"
#include "league/Division.h"
#include "league/DivisionFile.h"
#include "records/MyMemory.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Bytes before the first record. The header a new file gets is all zero except the year and the
// record size.
constexpr int kHeader = 2136;
// One division record is 2 + 2 + 40 + 6 + 16 × 2 = 82 bytes, matching the offsets divisionRecord
// writes: id, league, long name, abbreviation, then the member entries.
constexpr int kDivisionSize = 82;
constexpr int kYear = 1998;
const char* const kDivisionFileName = "DIV_98.DB";

// A division record laid out by hand: id, league, long name, abbreviation
// and sixteen members, all -1 unless given.
std::vector<std::uint8_t> divisionRecord(int id, int league, const std::string& longName,
                                         const std::string& abbreviation,
                                         const std::vector<int>& members = {})
{
    // The zero fill leaves a terminator after any name shorter than its field (40 bytes for the
    // long name, 6 for the abbreviation); a name that fills its field gets none.
    std::vector<std::uint8_t> r(kDivisionSize, 0);
    bytes::putI16(&r[0], std::int16_t(id));
    bytes::putI16(&r[2], std::int16_t(league));
    std::copy(longName.begin(), longName.end(), r.begin() + 4);
    std::copy(abbreviation.begin(), abbreviation.end(), r.begin() + 44);
    // Sixteen member entries at offsets 50, 52, … 80. Unused entries hold -1, which the member
    // count read through code 3004 leaves out.
    for (int i = 0; i < 16; ++i)
        bytes::putI16(&r[std::size_t(50 + 2 * i)],
                      std::int16_t(i < int(members.size()) ? members[std::size_t(i)] : -1));
    return r;
}

// Lays the records into a file image sized to the highest slot used. For example, slots {0, 2}
// give slotsOnDisk 3 with slot 1 left free, and each record lands at kHeader + slot × 82.
std::vector<std::uint8_t>
divisionFileImage(const std::vector<std::pair<int, std::vector<std::uint8_t>>>& records)
{
    int slotsOnDisk = 0;
    std::vector<int> used;
    for (const auto& [slot, record] : records) {
        used.push_back(slot);
        slotsOnDisk = std::max(slotsOnDisk, slot + 1);
    }
    std::vector<std::uint8_t> file = recordFileImage(kYear, kDivisionSize, used, slotsOnDisk);
    for (const auto& [slot, record] : records)
        std::copy(record.begin(), record.end(), file.begin() + kHeader + slot * kDivisionSize);
    return file;
}

// Copies one record's 82 bytes out of a whole-file image, so that single slots can be compared
// before and after a write.
std::vector<std::uint8_t> slotBytes(const std::vector<std::uint8_t>& file, int slot)
{
    const auto begin = file.begin() + kHeader + slot * kDivisionSize;
    return std::vector<std::uint8_t>(begin, begin + kDivisionSize);
}

class DivisionTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        // A leftover allocator would carry another test's live blocks into the leak check in
        // TearDown, so none may exist yet.
        ASSERT_EQ(MyMemory::global(), nullptr) << "an earlier test left its allocator behind";
        MyMemory::ensureAllocator();
        m_file = makeTracked<DivisionFile>(GM_HERE);
    }
    void TearDown() override
    {
        // The file is released before the check because its blocks still count as live until then.
        // The allocator is destroyed last because the check reads from it.
        m_file.reset();
        EXPECT_TRUE(MyMemory::global()->liveBlocksBySerial().empty()) << "blocks were not handed back";
        MyMemory::destroyAllocator();
        TempDirTest::TearDown();
    }

    DivisionFile& file() { return *m_file; }
    DBFile& db() { return m_file->file(); }

    // Replaces the season file on disk and then opens it. A Division built right after this reads
    // the record the open leaves current, which is slot 0 in these tests' files.
    void openWith(const std::vector<std::pair<int, std::vector<std::uint8_t>>>& records)
    {
        writeFileBytes(kDivisionFileName, divisionFileImage(records));
        ASSERT_EQ(file().openForSeason(kYear), 0);
    }

    Tracked<DivisionFile> m_file;
};

// --- The division file ------------------------------------------------------

using DivisionFileTest = DivisionTest;

TEST_F(DivisionFileTest, OpenCreatesAnEmptyFileNamedForTheSeason)
{
    const struct {
        int year;
        const char* name;
    } cases[] = {{1998, "DIV_98.DB"}, {2003, "DIV_3.DB"}};
    // Each year gets its own file name. A missing file is created holding only a header with the
    // year and the record size.
    for (const auto& c : cases) {
        ASSERT_EQ(file().openForSeason(c.year), 0) << c.year;
        EXPECT_EQ(db().count(), 0);
        std::vector<std::uint8_t> expected(kHeader, 0);
        bytes::putI32(&expected[80], c.year);
        bytes::putI32(&expected[84], kDivisionSize);
        EXPECT_EQ(readFileBytes(c.name), expected) << c.name;
    }
    // 1899 is refused with 1, and the file of the season opened before does not stay open.
    EXPECT_EQ(file().openForSeason(1899), 1);
    EXPECT_FALSE(db().isOpen());
}

TEST_F(DivisionFileTest, UnreadableFileIsReplacedAndKeptAsBackup)
{
    const struct {
        const char* what;
        std::vector<std::uint8_t> image;
    } cases[] = {
        {"another record size", recordFileImage(kYear, 84, {0, 3}, 4)},
        {"too short for its header", std::vector<std::uint8_t>(2135, 0)},
    };
    // A header naming record size 84 and a 2135-byte image, one byte short of the header, are both
    // moved unchanged to DIV_98.DB.bak, and a fresh empty file is written in their place.
    for (const auto& c : cases) {
        writeFileBytes(kDivisionFileName, c.image);
        ASSERT_EQ(file().openForSeason(kYear), 0) << c.what;
        EXPECT_EQ(db().count(), 0) << c.what;
        EXPECT_EQ(db().recordSize(), kDivisionSize) << c.what;
        EXPECT_EQ(readFileBytes(kDivisionFileName).size(), std::size_t(kHeader)) << c.what;
        EXPECT_EQ(readFileBytes(std::string(kDivisionFileName) + ".bak"), c.image) << c.what;
        db().close();
    }
}

// --- Fields -----------------------------------------------------------------

using DivisionFieldTest = DivisionTest;

TEST_F(DivisionFieldTest, CodesReadTheRecord)
{
    openWith({{0, divisionRecord(3, 7, "NFC West", "NFCW", {12, 0, -1, -5, 40})}});
    const Division division(file());
    EXPECT_EQ(division.slot(), 0);
    EXPECT_EQ(division.id(), 3);
    const struct {
        int code;
        int value;
        const char* text;
        FieldKind kind;
    } cases[] = {
        {3000, 3, "", FieldKind::Number},       {3001, 7, "", FieldKind::Number},
        {3002, 0, "NFC West", FieldKind::Text}, {3003, 0, "NFCW", FieldKind::Text},
        {3004, 3, "", FieldKind::Number},       {3005, 13, "", FieldKind::Number},
        {3006, 0, "", FieldKind::Number},       {2003, 0, "", FieldKind::Number},
    };
    // The members {12, 0, -1, -5, 40} give these results. Code 3004 counts the non-negative
    // entries 12, 0 and 40, giving 3, and 3005 gives the rest of the sixteen, 16 − 3 = 13. Code
    // 3006 and the franchise code 2003 read 0 as numbers.
    for (const auto& c : cases) {
        EXPECT_EQ(division.value(c.code), c.value) << c.code;
        // The second argument makes no difference to any division field.
        EXPECT_EQ(division.value(c.code, 256), c.value) << c.code;
        EXPECT_EQ(division.text(c.code), c.text) << c.code;
        EXPECT_EQ(division.fieldKind(c.code), c.kind) << c.code;
    }
}

TEST_F(DivisionFieldTest, NamesWithoutTerminatorStayWithinTheirField)
{
    std::vector<std::uint8_t> record = divisionRecord(1, 1, std::string(40, 'L'), std::string(6, 'A'));
    openWith({{0, record}});
    const Division division(file());
    // Names that fill their whole field, 40 and 6 bytes with no terminator, read back whole and
    // take nothing from the next field. With no members given, 3005 reports all 16 as free.
    EXPECT_EQ(division.text(3002), std::string(40, 'L'));
    EXPECT_EQ(division.text(3003), std::string(6, 'A'));
    EXPECT_EQ(division.value(3005), 16);
}

TEST_F(DivisionFieldTest, SettersStoreWhatTheRecordHolds)
{
    ASSERT_EQ(file().openForSeason(kYear), 0);
    Division division(file());

    // Only codes 3000 and 3001 accept numbers. Values are kept in 16 bits, so 70000 reads back as
    // 70000 − 65536 = 4464.
    EXPECT_EQ(division.setNumber(3000, 70000), 0);
    EXPECT_EQ(division.setNumber(3001, -2), 0);
    EXPECT_EQ(division.value(3000), 70000 - 65536);
    EXPECT_EQ(division.value(3001), -2);
    // Every other code is refused with -32767, including the computed counts 3004 and 3005 and a
    // franchise code.
    for (int code : {3002, 3003, 3004, 3005, 2000})
        EXPECT_EQ(division.setNumber(code, 9), -32767) << code;

    // Texts are cut to what memory keeps: 39 characters for the long name and 5 for the
    // abbreviation. An empty text clears only its own field.
    EXPECT_EQ(division.setText(3002, std::string(60, 'n')), 0);
    EXPECT_EQ(division.text(3002), std::string(39, 'n'));
    EXPECT_EQ(division.setText(3003, "ABCDEFGH"), 0);
    EXPECT_EQ(division.text(3003), "ABCDE");
    EXPECT_EQ(division.setText(3003, ""), 0);
    EXPECT_EQ(division.text(3003), "");
    EXPECT_EQ(division.text(3002), std::string(39, 'n'));
    for (int code : {3000, 3001, 3004, 2003})
        EXPECT_EQ(division.setText(code, "x"), -32767) << code;
    // The refused setText calls leave the stored number as it was.
    EXPECT_EQ(division.value(3000), 70000 - 65536);
}

// A new division is built from the cleared record area; it has no members,
// even when the last season opened had divisions in its file.
TEST_F(DivisionFieldTest, NewDivisionStartsWithoutMembers)
{
    openWith({{0, divisionRecord(1, 1, "Old", "OLD", std::vector<int>(16, 0))}});
    EXPECT_EQ(Division(file()).value(3004), 16);

    // Opening 1999 creates an empty file and clears the record area. The Division built next
    // therefore has 3004 at 0 and all 16 member entries free.
    ASSERT_EQ(file().openForSeason(1999), 0);
    const Division fresh(file());
    EXPECT_EQ(fresh.value(3004), 0);
    EXPECT_EQ(fresh.value(3005), 16);
    EXPECT_EQ(fresh.text(3003), "");
}

// --- Storage ----------------------------------------------------------------

using DivisionStorageTest = DivisionTest;

TEST_F(DivisionStorageTest, InsertedDivisionKeepsLaterEditsAfterReopening)
{
    openWith({{0, divisionRecord(1, 4, "NFC East", "NFCE")}, {2, divisionRecord(2, 4, "NFC West", "NFCW")}});
    // Clears the record area the new Division is built from, so no field of the slot 0 record
    // opened above carries into it.
    file().clearRecordArea();
    Division added(file());
    added.setNumber(3000, 3);
    added.setNumber(3001, 4);
    added.setText(3002, "AFC Central");
    added.setText(3003, "AFCC");
    // Insert takes the first free slot. Slots 0 and 2 hold records, so the new division lands in
    // slot 1, and the bytes written match a hand-built record with id 3 and no members.
    ASSERT_EQ(added.insert(), 0);
    EXPECT_EQ(added.slot(), 1);
    EXPECT_EQ(slotBytes(readFileBytes(kDivisionFileName), 1), divisionRecord(3, 4, "AFC Central", "AFCC"));

    // The file touches another record before the edit is saved.
    ASSERT_EQ(db().first(), 0);
    added.setText(3002, "AFC North");
    added.setText(3003, "AFCN");
    const std::vector<std::uint8_t> before = readFileBytes(kDivisionFileName);
    // Save writes to the division's own slot, not to the one the file last moved to. Slots 0 and 2
    // keep their bytes, and slot 1's use byte stays 1.
    ASSERT_EQ(added.save(), 0);
    const std::vector<std::uint8_t> after = readFileBytes(kDivisionFileName);
    EXPECT_EQ(slotBytes(after, 1), divisionRecord(3, 4, "AFC North", "AFCN"));
    EXPECT_EQ(slotBytes(after, 0), slotBytes(before, 0));
    EXPECT_EQ(slotBytes(after, 2), slotBytes(before, 2));
    EXPECT_EQ(after[88 + 1], 1);

    // Closing and reopening reads the record back from disk, so the reload checks the saved bytes
    // and not anything held in memory.
    db().close();
    ASSERT_EQ(file().openForSeason(kYear), 0);
    ASSERT_EQ(db().seekAndRead(1), 0);
    const Division reloaded(file());
    EXPECT_EQ(reloaded.id(), 3);
    EXPECT_EQ(reloaded.text(3002), "AFC North");
    EXPECT_EQ(reloaded.text(3003), "AFCN");
    EXPECT_EQ(reloaded.value(3005), 16);
}

TEST_F(DivisionStorageTest, RemoveFreesExactlyItsOwnSlot)
{
    openWith({{0, divisionRecord(1, 4, "A", "A")},
              {1, divisionRecord(2, 4, "B", "B")},
              {2, divisionRecord(3, 4, "C", "C")}});
    // The division is built from slot 1, then the file moves on to slot 2, so remove must use the
    // slot the division remembers.
    ASSERT_EQ(db().seekAndRead(1), 0);
    Division middle(file());
    ASSERT_EQ(db().seekAndRead(2), 0);

    ASSERT_EQ(middle.remove(), 0);
    const std::vector<std::uint8_t> after = readFileBytes(kDivisionFileName);
    // Use bytes of slots 0, 1 and 2: only the middle one was cleared.
    EXPECT_EQ(after[88], 1);
    EXPECT_EQ(after[89], 0);
    EXPECT_EQ(after[90], 1);

    // Its slot is free now; neither a second removal nor a save may reach
    // the record the file stands on.
    EXPECT_EQ(middle.remove(), 1);
    EXPECT_EQ(middle.save(), 1);
    EXPECT_EQ(readFileBytes(kDivisionFileName), after);
}

TEST_F(DivisionStorageTest, ClosedFileRefusesEveryOperation)
{
    Division division(file());
    division.setText(3002, "Ghost Division");
    // The Division is built while no file is open. Every storage call returns 1, and none of them
    // creates the season file.
    EXPECT_EQ(division.load(), 1);
    EXPECT_EQ(division.text(3002), "Ghost Division") << "a refused load changes nothing";
    EXPECT_EQ(division.value(3005), 16);
    EXPECT_EQ(division.save(), 1);
    EXPECT_EQ(division.insert(), 1);
    EXPECT_EQ(division.remove(), 1);
    EXPECT_FALSE(std::filesystem::exists(kDivisionFileName));
}

} // namespace
