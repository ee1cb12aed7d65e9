// Report definitions: the stock file REPORTS.DB, the catalogue of data items,
// and one definition's columns, sections and file operations.

#include "TestSupport.h"

#include "records/Bytes.h"
#include "records/DBFile.h"
#include "records/MyMemory.h"
#include "reports/Report.h"
#include "reports/ReportFile.h"
#include "records/SeasonState.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr int kYear = 1998;
constexpr int kHeader = 2136;
constexpr int kRecord = 9396;

std::size_t slotOffset(int slot)
{
    return std::size_t(kHeader) + std::size_t(slot) * kRecord;
}

// A definition record written from the layout by hand, so the stock file is
// checked against bytes the code under test did not produce.
class RecordImage {
public:
    RecordImage() : m_bytes(kRecord, 0)
    {
        // Each of the ten section entries starts with its first and last column set to -1, so
        // entries that `sections` does not fill still read as unused. Stride 40 from 2704 covers
        // the 400 bytes up to 3104, where the player row node begins.
        for (int s = 0; s < 10; ++s) {
            bytes::putI32(at(2704 + 40 * s), -1);
            bytes::putI32(at(2704 + 40 * s + 4), -1);
        }
        // All 500 player-node values start at -1. This matches a cleared definition, whose
        // `playerRowsNode().value(0)` is -1.
        for (int i = 0; i < 500; ++i)
            bytes::putI32(at(3104 + 84 + 4 * i), -1);
        // A stored record holds 255 rather than zero in one byte near the end of the player node.
        // The franchise node has the same kind of byte below, and a cleared definition reads 255
        // from `TeamQueryNode::kReserved`.
        m_bytes[3104 + 2092] = 255;
        // The franchise node runs from 5200 to the record's end at 9396. Its 1024 values fill 84 +
        // 4096 bytes, then come 16-bit sort fields at +4180, their flags at +4188 and the 255 byte
        // at +4192.
        for (int i = 0; i < 1024; ++i)
            bytes::putI32(at(5200 + 84 + 4 * i), -1);
        m_bytes[5200 + 4192] = 255;
    }

    // This writes the record's leading fields: the id as 32 bits at offset 0, the kind byte at 8,
    // the name at 9 and the header at 73. The four flag bytes then follow at 137 to 140. It
    // returns `*this`, so an image can be built as one chained expression.
    RecordImage& head(int id, int kind, const std::string& name, const std::string& header, int editable,
                      int inTree, int deletable, int totals)
    {
        bytes::putI32(at(0), id);
        m_bytes[8] = std::uint8_t(kind);
        // Texts are copied without a terminator. The constructor's zero fill ends them, so each
        // text must stay shorter than the gap to the next field.
        text(9, name);
        text(73, header);
        m_bytes[137] = std::uint8_t(editable);
        m_bytes[138] = std::uint8_t(inTree);
        m_bytes[139] = std::uint8_t(deletable);
        m_bytes[140] = std::uint8_t(totals);
        return *this;
    }
    // Column entry i lies at 144 + 40 * i: the item id in 32 bits, the numeric byte at +4 and the
    // caption from +5. Sixty-four entries end at 2704, where the sections begin.
    RecordImage& columns(const std::vector<std::tuple<int, int, std::string>>& list)
    {
        int i = 0;
        for (const auto& [item, numeric, caption] : list) {
            bytes::putI32(at(144 + 40 * i), item);
            m_bytes[std::size_t(144 + 40 * i + 4)] = std::uint8_t(numeric);
            text(144 + 40 * i + 5, caption);
            ++i;
        }
        return *this;
    }
    // This overwrites the -1 markers only for as many entries as are given, so the later entries
    // stay unused. Each entry holds its first and last column in 32 bits each, then its text at
    // +8.
    RecordImage& sections(const std::vector<std::tuple<int, int, std::string>>& list)
    {
        int s = 0;
        for (const auto& [first, last, caption] : list) {
            bytes::putI32(at(2704 + 40 * s), first);
            bytes::putI32(at(2704 + 40 * s + 4), last);
            text(2704 + 40 * s + 8, caption);
            ++s;
        }
        return *this;
    }
    // The player node stores its field and each sort field in one byte. A sort field's flag byte,
    // set here to 1, sits four bytes after it. For the quarterbacks, sort items 88 and 12 land at
    // 3104 + 2084 and 3104 + 2085.
    RecordImage& playerRows(int field, const std::vector<int>& values, const std::vector<int>& sort)
    {
        m_bytes[3104] = std::uint8_t(field);
        for (std::size_t i = 0; i < values.size(); ++i)
            bytes::putI32(at(3104 + 84 + 4 * int(i)), values[i]);
        for (std::size_t i = 0; i < sort.size(); ++i) {
            m_bytes[3104 + 2084 + i] = std::uint8_t(sort[i]);
            m_bytes[3104 + 2088 + i] = 1;
        }
        return *this;
    }
    // The franchise node stores its field and sort fields in 16 bits, since items such as 2097 do
    // not fit a byte. A flag of 1 is what `sortDescending` later reads as true for slot 14.
    RecordImage& teamRows(int field, const std::vector<int>& sort)
    {
        bytes::putI16(at(5200), std::int16_t(field));
        for (std::size_t i = 0; i < sort.size(); ++i) {
            bytes::putI16(at(5200 + 4180 + 2 * int(i)), std::int16_t(sort[i]));
            m_bytes[5200 + 4188 + i] = 1;
        }
        return *this;
    }
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

private:
    // Offsets are counted from the start of the record. The same offsets are used whether the
    // image is built here or read from the file.
    std::uint8_t* at(int offset) { return m_bytes.data() + offset; }
    void text(int offset, const std::string& s) { std::memcpy(at(offset), s.data(), s.size()); }

    // This buffer is always kRecord bytes, sized by the constructor.
    std::vector<std::uint8_t> m_bytes;
};

// The first offset at which two records differ, or -1; easier to read in a
// failure than two 9396-byte dumps.
int firstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    // Only the common prefix is compared. If one record is a prefix of the other, its length is
    // the answer. For example, an empty slice from `storedRecord` against a 9396-byte image gives
    // 0.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return int(i);
    // Equal sizes with no differing byte give -1, meaning the records match.
    return a.size() == b.size() ? -1 : int(n);
}

std::vector<std::uint8_t> storedRecord(const std::vector<std::uint8_t>& file, int slot)
{
    // For example, slot 2 begins at 2136 + 2 * 9396 = 20928.
    const std::size_t start = slotOffset(slot);
    // A file that ends before the slot's last byte yields an empty slice. This makes the
    // comparison report offset 0 instead of reading past the data.
    if (file.size() < start + kRecord)
        return {};
    return std::vector<std::uint8_t>(file.begin() + std::ptrdiff_t(start),
                                     file.begin() + std::ptrdiff_t(start + kRecord));
}

ReportColumn columnOf(int item, const std::string& caption = "c")
{
    // Value initialisation zeroes every byte that the setters do not touch.
    ReportColumn c{};
    c.setItemId(item);
    c.setCaption(caption);
    return c;
}

ReportSection sectionOf(int first, int last, const std::string& text)
{
    ReportSection s{};
    s.setFirstColumn(first);
    s.setLastColumn(last);
    s.setText(text);
    return s;
}

using Sections = std::vector<std::tuple<int, int, std::string>>;

// This walks all ten entries in stored order and keeps only those that report themselves used. As
// a result, two reports with the same used sections compare equal whatever their unused entries
// hold.
Sections sectionsOf(const Report& r)
{
    Sections out;
    for (int s = 0; s < 10; ++s) {
        const ReportSection& e = r.sectionAt(s);
        if (e.used())
            out.emplace_back(e.firstColumn(), e.lastColumn(), e.text());
    }
    return out;
}

// Sets the sections entry by entry from entry 0, as a file may hold them,
// without putting them in order; the first refused entry's result, or 0.
int storeSections(Report& r, const Sections& list)
{
    // This holds the first nonzero result seen. Once it is set, later results are ignored.
    int first = 0;
    int s = 0;
    // Entries go to indices 0, 1, 2, … even after a refusal. `setSection` is called directly so
    // that no reordering or splitting happens, as `appendSection` would do.
    for (const auto& [firstColumn, lastColumn, text] : list) {
        const ReportSection entry = sectionOf(firstColumn, lastColumn, text);
        const int result = r.setSection(s++, &entry);
        if (first == 0)
            first = result;
    }
    return first;
}

// The player and franchise row nodes that follow the sections in a record:
// no change to the sections may reach them.
std::vector<std::uint8_t> rowNodesOf(const Report& r)
{
    // The bytes span from the player node to the record's end, which covers both row nodes. Tests
    // take this before and after a section edit to show that the edit stayed within the sections.
    return std::vector<std::uint8_t>(r.record().bytes + ReportRecord::kPlayerRows,
                                     r.record().bytes + ReportRecord::kSize);
}

// Season state and report file in a fresh folder, under a tracked allocator
// that must get every block back.
class ReportFileTest : public TempDirTest {
protected:
    void SetUp() override
    {
        // The base class must run first so that the files below are created in the fresh folder.
        TempDirTest::SetUp();
        // A leftover allocator would make the block check in TearDown count another test's blocks.
        ASSERT_EQ(MyMemory::global(), nullptr) << "an earlier test left its allocator behind";
        // The allocator must exist before any tracked object is made.
        MyMemory::ensureAllocator();
        m_state = makeTracked<SeasonState>(GM_HERE);
        // The season state is opened before the report file is built on it. The report file takes
        // the state by reference, and new definitions take their ids from it.
        m_state->openForSeason(kYear);
        m_reports = makeTracked<ReportFile>(GM_HERE, *m_state);
    }
    void TearDown() override
    {
        // The report file is freed before the state it refers to. Both must be gone before the
        // live-block check, or their own blocks would count as not handed back.
        m_reports.reset();
        m_state.reset();
        EXPECT_TRUE(MyMemory::global()->liveBlocksBySerial().empty()) << "blocks were not handed back";
        // The allocator is destroyed only after the check, so the next test's SetUp finds none.
        MyMemory::destroyAllocator();
        TempDirTest::TearDown();
    }

    ReportFile& reports() { return *m_reports; }
    // This is the record file beneath the report file, used for counts, seeks and slot moves.
    DBFile& file() { return m_reports->file(); }

    // The definition in a slot, as the cache would build it.
    Tracked<Report> definitionAt(int slot)
    {
        // The seek makes the slot's record current, and `makeTrackedRecord` builds from the
        // current record. `EXPECT` is used rather than `ASSERT` because gtest's `ASSERT` macros
        // only work in functions returning void.
        EXPECT_EQ(file().seekAndRead(slot), 0);
        return makeTrackedRecord<Report>(GM_HERE, reports());
    }

    // Both fields are reset explicitly in TearDown, in reverse order of creation.
    Tracked<SeasonState> m_state;
    Tracked<ReportFile> m_reports;
};

// This is the same fixture under a second name, used by the tests of a single definition.
class ReportTest : public ReportFileTest {};

// ---- The stock file ----------------------------------------------------------

struct StockRow {
    // This is the expected definition name.
    const char* name;
    const char* header; // nullptr: same as the name
    int kind;
    // The four characters are '0' or '1', compared against a string built from the four flag
    // getters in that order.
    const char* flags; // editable, in tree, deletable, totals row
    // These are the expected `usedColumns()` and `usedSections()` counts. A row with 0 for both
    // has no columns or sections at all.
    int columns;
    int sections;
};

// There are 31 rows in slot order. Each row's id is its slot plus 2, so slot 14, "Standings: By
// Points", has id 16.
const StockRow kStock[] = {
    {"Quarterbacks", "Statistics for all Quarterbacks", 4, "1110", 12, 3},
    {"Running Backs", "Statistics for all Running Backs", 4, "1110", 10, 3},
    {"Pass Receivers", "Statistics for all Pass Receivers", 4, "1110", 10, 3},
    {"Place Kickers", "Statistics for all Place Kickers", 4, "1110", 6, 3},
    {"Overview: Player", nullptr, 5, "1001", 9, 3},
    {"Totals by Position", nullptr, 7, "0101", 9, 3},
    {"Totals by NFL Team", nullptr, 7, "0101", 11, 3},
    {"Team Quarterbacks", "Statistics for all Team Quarterbacks", 4, "1110", 10, 3},
    {"Team Running Backs", "Statistics for all Team Running Backs", 4, "1110", 8, 3},
    {"Team Pass Receivers", "Statistics for all Team Pass Receivers", 4, "1110", 8, 3},
    {"Team Place Kickers", "Statistics for all Team Place Kickers", 4, "1110", 4, 3},
    {"Defense", "Statistics for all Defenses", 4, "1110", 9, 4},
    {"Special Teams", "Statistics for all Special Teams", 4, "1110", 4, 3},
    {"Standings: By Record", "Franchises Ranked By Record", 2, "1110", 14, 4},
    {"Standings: By Points", "Franchises Ranked By Points", 2, "1111", 16, 3},
    {"Overview: Team", nullptr, 3, "1001", 13, 4},
    {"Overview: NFL", nullptr, 6, "0001", 12, 3},
    {"HTH Details: Active Players", nullptr, 2, "0100", 0, 0},
    {"HTH Details: All Players", nullptr, 2, "0100", 0, 0},
    {"Rotisserie Details: Active Players", nullptr, 2, "0100", 0, 0},
    {"Rotisserie Details: All Players", nullptr, 2, "0100", 0, 0},
    {"Fantasy Rosters", nullptr, 9, "0100", 0, 0},
    {"Roster Changes: Basic", nullptr, 9, "0100", 0, 0},
    {"Roster Changes: Complex", nullptr, 9, "0100", 0, 0},
    {"Owner Information", nullptr, 9, "0100", 0, 0},
    {"Your Scoring System", nullptr, 9, "0100", 0, 0},
    {"Your Schedule", nullptr, 9, "0100", 0, 0},
    {"NFL Schedule", nullptr, 9, "0100", 0, 0},
    {"Top NFL Players", nullptr, 7, "0100", 0, 0},
    {"Top Franchise Players", nullptr, 7, "0100", 0, 0},
    {"Top Undrafted Players", nullptr, 7, "0100", 0, 0},
};

TEST_F(ReportFileTest, NewFileHoldsTheStockDefinitionsInOrder)
{
    // With no file in the fresh folder, opening creates one holding the stock definitions.
    ASSERT_EQ(reports().openForSeason(kYear), 0);
    ASSERT_EQ(file().count(), 31);
    EXPECT_EQ(file().recordSize(), kRecord);
    EXPECT_EQ(file().year(), kYear);

    // Opening leaves the first definition current, ready for the cache's walk.
    Tracked<Report> first = makeTrackedRecord<Report>(GM_HERE, reports());
    EXPECT_EQ(first->slot(), 0);
    EXPECT_EQ(first->name(), "Quarterbacks");

    for (int slot = 0; slot < 31; ++slot) {
        const StockRow& row = kStock[slot];
        SCOPED_TRACE(row.name);
        Tracked<Report> r = definitionAt(slot);
        EXPECT_EQ(r->slot(), slot);
        // A new state file has handed out id 1 already.
        EXPECT_EQ(r->id(), slot + 2);
        // The field between the id and the kind is zero in every stock record.
        EXPECT_EQ(r->intField(Report::kReservedField), 0);
        EXPECT_EQ(r->name(), row.name);
        EXPECT_EQ(r->header(), row.header ? row.header : row.name);
        EXPECT_EQ(r->kind(), row.kind);
        // Adding each flag to '0' only gives a '0' or '1' character if the getter returns 0 or 1.
        const std::string flags = {char('0' + r->editable()), char('0' + r->inTree()),
                                   char('0' + r->deletable()), char('0' + r->totalsRow())};
        EXPECT_EQ(flags, row.flags);
        EXPECT_EQ(r->usedColumns(), row.columns);
        EXPECT_EQ(r->usedSections(), row.sections);
        // Exactly six stock definitions count as whole-season reports, picked here by name.
        EXPECT_EQ(ReportFile::isWholeSeasonReport(*r), std::string(row.name) == "Overview: Player" ||
                                                           std::string(row.name) == "Overview: Team" ||
                                                           std::string(row.name) == "Overview: NFL" ||
                                                           std::string(row.name) == "Fantasy Rosters" ||
                                                           std::string(row.name) == "Owner Information" ||
                                                           std::string(row.name) == "Your Scoring System");

        // Stock sections are already in their normal form and end with the
        // last column.
        const Sections stored = sectionsOf(*r);
        // Normalising must leave the stock sections unchanged. For example, the quarterbacks keep
        // {0,2}, {3,5} and {6,11}.
        r->normalizeSections();
        EXPECT_EQ(sectionsOf(*r), stored);
        if (!stored.empty()) {
            // The last section ends at the last used column. For example, the quarterbacks have 12
            // columns and their last section ends at 11.
            EXPECT_EQ(std::get<1>(stored.back()), row.columns - 1);
        }
    }
    // The season state handed out the ids and remembers them.
    EXPECT_EQ(m_state->value(SeasonState::kNextReportIdCode), 33);
}

TEST_F(ReportFileTest, StockRecordsMatchTheLayoutByteForByte)
{
    ASSERT_EQ(reports().openForSeason(kYear), 0);
    // The whole file is read so that each record can be cut out at its slot offset.
    const std::vector<std::uint8_t> stored = readFileBytes(ReportFile::kFileName);

    // Slot 0 has id 2. Its player rows are on field 4 with a single value 0, sorted by items 88
    // and then 12.
    const RecordImage quarterbacks =
        RecordImage()
            .head(2, 4, "Quarterbacks", "Statistics for all Quarterbacks", 1, 1, 1, 0)
            .columns({{2, 0, "Name"},
                      {3, 1, "Team"},
                      {4, 1, "Pos"},
                      {88, 1, "Total"},
                      {89, 1, "Pass"},
                      {90, 1, "Rush"},
                      {22, 1, "# TDs"},
                      {12, 1, "Yards"},
                      {23, 1, "Conv"},
                      {9, 1, "Att"},
                      {10, 1, "Comp"},
                      {11, 1, "Int"}})
            .sections({{0, 2, "Player Information"}, {3, 5, "Points"}, {6, 11, "Passing Stats"}})
            .playerRows(4, {0}, {88, 12});
    // Slot 14 has id 16 and is the only stock row with all four flags set. Its franchise rows are
    // on item 2097, sorted by 2065 and then 2025.
    const RecordImage byPoints =
        RecordImage()
            .head(16, 2, "Standings: By Points", "Franchises Ranked By Points", 1, 1, 1, 1)
            .columns({{2003, 0, "Team Name"},
                      {2033, 1, "Active"},
                      {2049, 1, "Bench"},
                      {2024, 1, "Against"},
                      {2018, 1, "High Wk"},
                      {2019, 1, "Low WK"},
                      {2020, 1, "Avg WK"},
                      {2025, 1, "Active"},
                      {2041, 1, "Bench"},
                      {2026, 1, "QB"},
                      {2027, 1, "RB"},
                      {2028, 1, "WR"},
                      {2029, 1, "TE"},
                      {2030, 1, "PK"},
                      {2031, 1, "DEF"},
                      {2032, 1, "SPE"}})
            .sections({{0, 0, ""}, {1, 6, "Totals For The Season"}, {7, 15, "Totals For The Week"}})
            .teamRows(2097, {2065, 2025});
    // Slot 9 has id 11. Its player rows carry two values, 12 and 13.
    const RecordImage pairs =
        RecordImage()
            .head(11, 4, "Team Pass Receivers", "Statistics for all Team Pass Receivers", 1, 1, 1, 0)
            .columns({{2, 0, "Name"},
                      {88, 1, "Total"},
                      {91, 1, "Recv"},
                      {90, 1, "Rush"},
                      {48, 1, "# TDs"},
                      {37, 1, "Catches"},
                      {38, 1, "Yards"},
                      {49, 1, "Conv"}})
            .sections({{0, 0, "Player Information"}, {1, 3, "Points"}, {4, 7, "Receiving Stats"}})
            .playerRows(4, {12, 13}, {88, 38});
    // Slot 16 has id 18. It sets only the totals flag and has no row nodes beyond the
    // constructor's markers.
    const RecordImage overview = RecordImage()
                                     .head(18, 6, "Overview: NFL", "Overview: NFL", 0, 0, 0, 1)
                                     .columns({{2013, 1, "Week"},
                                               {2025, 1, "Total"},
                                               {2026, 1, "QB"},
                                               {2027, 1, "RB"},
                                               {2028, 1, "WR"},
                                               {2029, 1, "TE"},
                                               {2030, 1, "PK"},
                                               {2031, 1, "DEF"},
                                               {2032, 1, "SPE"},
                                               {2073, 1, "Pass"},
                                               {2075, 1, "Rush"},
                                               {2077, 1, "Recv"}})
                                     .sections({{0, 0, ""}, {1, 8, "Points"}, {9, 11, "Yards"}});
    // Slot 30 is the last stock record, with id 32. It has no columns or sections, so apart from
    // its head it must equal a freshly constructed image.
    const RecordImage plain =
        RecordImage().head(32, 7, "Top Undrafted Players", "Top Undrafted Players", 0, 1, 0, 0);

    const std::pair<int, const RecordImage*> cases[] = {
        {0, &quarterbacks}, {14, &byPoints}, {9, &pairs}, {16, &overview}, {30, &plain}};
    for (const auto& [slot, image] : cases) {
        SCOPED_TRACE(slot);
        // A nonzero answer points into the layout. For example, 2712 would be the text of section
        // 0 (2704 + 8), and 5200 the franchise node's field.
        EXPECT_EQ(firstDifference(storedRecord(stored, slot), image->bytes()), -1);
    }
}

TEST_F(ReportFileTest, YearBeforeNineteenHundredFails)
{
    // A year before 1900 is refused with 1. The file is neither opened nor created.
    EXPECT_EQ(reports().openForSeason(1899), 1);
    EXPECT_FALSE(file().isOpen());
    EXPECT_FALSE(std::filesystem::exists(ReportFile::kFileName));
}

TEST_F(ReportFileTest, ExistingFileOfTheLayoutIsOpenedAsItIs)
{
    // Written by another copy of the program: two definitions, slots 0 and 2.
    std::vector<std::uint8_t> image = recordFileImage(1997, kRecord, {0, 2}, 3);
    // This definition overwrites slot 2 of the image, so the bytes read back can be matched to a
    // known record.
    const RecordImage mine =
        RecordImage().head(77, 4, "Mine", "My header", 1, 1, 1, 0).columns({{2, 0, "Who"}});
    std::memcpy(image.data() + slotOffset(2), mine.bytes().data(), kRecord);
    writeFileBytes(ReportFile::kFileName, image);

    // The image's year differs from kYear, yet the file opens as it is with its two definitions.
    ASSERT_EQ(reports().openForSeason(kYear), 0);
    EXPECT_EQ(file().count(), 2);
    // No stock definitions are added to a file that already holds definitions of this layout.
    EXPECT_EQ(readFileBytes(ReportFile::kFileName), image) << "no stock definitions are added";
    // Only a file of another layout is set aside as `.bak`.
    EXPECT_FALSE(std::filesystem::exists(std::string(ReportFile::kFileName) + ".bak"));

    Tracked<Report> first = makeTrackedRecord<Report>(GM_HERE, reports());
    EXPECT_EQ(first->slot(), 0);
    // `next` moves to the next used slot, so empty slot 1 is skipped and slot 2 becomes current.
    ASSERT_EQ(file().next(), 0);
    Tracked<Report> second = makeTrackedRecord<Report>(GM_HERE, reports());
    EXPECT_EQ(second->slot(), 2);
    EXPECT_EQ(second->id(), 77);
    EXPECT_EQ(second->name(), "Mine");
    EXPECT_EQ(second->header(), "My header");
    EXPECT_EQ(second->columnAt(0).caption(), "Who");

    // Opening again changes nothing either.
    ASSERT_EQ(reports().openForSeason(kYear), 0);
    EXPECT_EQ(file().count(), 2);
}

TEST_F(ReportFileTest, FileOfAnotherLayoutIsKeptAndReplaced)
{
    // The record size of 100 does not match kRecord, so the file counts as another layout.
    const std::vector<std::uint8_t> foreign = recordFileImage(kYear, 100, {0}, 1);
    writeFileBytes(ReportFile::kFileName, foreign);

    ASSERT_EQ(reports().openForSeason(kYear), 0);
    // The old file is kept byte for byte under the `.bak` name before the new one is written.
    EXPECT_EQ(readFileBytes(std::string(ReportFile::kFileName) + ".bak"), foreign);
    // A replaced file starts again from the 31 stock definitions.
    EXPECT_EQ(file().count(), 31);
    EXPECT_EQ(file().recordSize(), kRecord);
}

// ---- The catalogue ---------------------------------------------------------

TEST_F(ReportFileTest, CatalogueNamesAndNumbers)
{
    // Names are returned exactly as stored in the catalogue.
    EXPECT_EQ(ReportFile::itemName(106), "Pass+Rush+Recv TD's");
    EXPECT_EQ(ReportFile::itemName(6), "Combo = [Tm-Pos] Name ");
    EXPECT_EQ(ReportFile::itemName(2023), "Points by Oponent");
    EXPECT_EQ(ReportFile::itemName(2096), "Kick FG's: All Players");
    // Items 13 to 20 are defined but have no entry in the lists, so their name is empty.
    EXPECT_EQ(ReportFile::itemName(13), "") << "distance ranges have no list name";
    // Items 2000 and 2098 return an empty name, the same as items outside both lists.
    EXPECT_EQ(ReportFile::itemName(2000), "");
    EXPECT_EQ(ReportFile::itemName(2098), "");

    // Name lookup searches the player list and then the franchise list.
    EXPECT_EQ(ReportFile::itemNumber("Division"), 2004);
    // Some names come only from default columns, such as "ID", and are not in either list. Looking
    // them up gives kNotHandled.
    EXPECT_EQ(ReportFile::itemNumber("ID"), kNotHandled);
    EXPECT_EQ(ReportFile::itemNumber(""), kNotHandled);
    EXPECT_EQ(ReportFile::itemNumber("division"), kNotHandled) << "names compare exactly";
    // The franchise list may hold the same name, but the player match is returned first.
    EXPECT_EQ(ReportFile::itemNumber("Week of Play"), 8) << "the player list is searched first";
    EXPECT_EQ(ReportFile::itemNumber("Season SPE Pts: Bench Players"), 2056);

    // Catalogue order, with the sums between the statistics and the points.
    ASSERT_EQ(ReportFile::playerItemCount(), 52);
    // The lists are walked by index, not by item number, so a gap in the item numbers does not
    // break the walk.
    ASSERT_EQ(ReportFile::franchiseItemCount(), 94);
    // Each pair is an index and the item expected there. For example, index 32 holds item 105, one
    // of the sums placed between the statistics and the points.
    const std::pair<int, int> playerOrder[] = {{0, 2}, {31, 87}, {32, 105}, {34, 107}, {35, 88}, {51, 104}};
    for (const auto& [index, item] : playerOrder)
        EXPECT_EQ(ReportFile::playerItemAt(index), item) << index;
    const std::pair<int, int> franchiseOrder[] = {{0, 2003}, {15, 2021}, {17, 2018}, {22, 2025}, {93, 2096}};
    for (const auto& [index, item] : franchiseOrder)
        EXPECT_EQ(ReportFile::franchiseItemAt(index), item) << index;

    // Every listed item's name leads back to it, unless the player list has
    // the same name first.
    for (int i = 0; i < ReportFile::franchiseItemCount(); ++i) {
        // For each franchise item, the name is turned back into a number through `itemNumber`.
        const int item = ReportFile::franchiseItemAt(i);
        const int found = ReportFile::itemNumber(ReportFile::itemName(item));
        // A result between 1 and 109 is taken as a player item of the same name that is found
        // first.
        EXPECT_TRUE(found == item || (found > 0 && found < 110)) << item;
    }
    for (int i = 0; i < ReportFile::playerItemCount(); ++i) {
        const int item = ReportFile::playerItemAt(i);
        // Player items must round-trip exactly, since their list is searched first.
        EXPECT_EQ(ReportFile::itemNumber(ReportFile::itemName(item)), item);
    }
}

TEST_F(ReportFileTest, DefaultColumns)
{
    struct Case {
        bool franchise;
        int item;
        int result;
        bool numeric;
        const char* caption;
    };
    // Items 13 to 20, 62 to 85 and 51 to 58 get numbered "TD#" or "FG#" captions from 1 to 8.
    // Items 21 and 59, which lie just outside the first and last of those ranges, are refused. A
    // franchise item asked of the player table is refused, and so is the reverse.
    const Case cases[] = {
        {false, 2, 0, false, "Name"},        {false, 6, 0, false, "Team + Pos + Name"},
        {false, 7, 0, false, "Pos + Name"},  {false, 3, 0, true, "Team"},
        {false, 1, 0, true, "ID"},           {false, 13, 0, true, "TD#1"},
        {false, 20, 0, true, "TD#8"},        {false, 62, 0, true, "TD#1"},
        {false, 85, 0, true, "TD#8"},        {false, 51, 0, true, "FG#1"},
        {false, 58, 0, true, "FG#8"},        {false, 21, kNotHandled, true, ""},
        {false, 59, kNotHandled, true, ""},  {false, 2003, kNotHandled, false, ""},
        {true, 2003, 0, false, "Team Name"}, {true, 2011, 0, false, "Phone #2"},
        {true, 2004, kNotHandled, true, ""}, {true, 2012, kNotHandled, true, ""},
        {true, 2000, 0, true, "ID"},         {true, 2001, 0, true, "DivID"},
        {true, 2002, 0, true, "LeagueID"},   {true, 2018, 0, true, "High Wk"},
        {true, 2057, 0, true, "Total"},      {true, 2080, 0, true, "# FGs"},
        {true, 2097, kNotHandled, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ReportColumn entry;
        // Filling the entry with 0xAB first shows any byte that the call failed to overwrite.
        std::memset(entry.bytes, 0xAB, sizeof entry.bytes);
        const int result = c.franchise ? ReportFile::defaultFranchiseColumn(c.item, &entry)
                                       : ReportFile::defaultPlayerColumn(c.item, &entry);
        // Even a refused item leaves the entry holding its id, a numeric byte and an empty
        // caption.
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(entry.itemId(), c.item);
        EXPECT_EQ(entry.bytes[ReportColumn::kNumeric], c.numeric ? 1 : 0);
        EXPECT_EQ(entry.caption(), c.caption);
        // The rest of the entry is cleared, not left as it was.
        for (int i = ReportColumn::kCaption + int(std::strlen(c.caption)); i < ReportColumn::kSize; ++i)
            ASSERT_EQ(entry.bytes[i], 0) << i;
    }
    // A null entry gives 1 for both tables.
    EXPECT_EQ(ReportFile::defaultPlayerColumn(2, nullptr), 1);
    EXPECT_EQ(ReportFile::defaultFranchiseColumn(2003, nullptr), 1);
}

TEST_F(ReportFileTest, ItemKinds)
{
    // Item 3000 lies beyond both lists and still counts as Number.
    const std::pair<int, FieldKind> cases[] = {
        {2, FieldKind::Text},      {7, FieldKind::Text},      {3, FieldKind::Coded},
        {4, FieldKind::Coded},     {12, FieldKind::Number},   {105, FieldKind::Number},
        {88, FieldKind::Points},   {104, FieldKind::Points},  {2003, FieldKind::Text},
        {2014, FieldKind::Text},   {2015, FieldKind::Number}, {2025, FieldKind::Points},
        {2072, FieldKind::Points}, {2073, FieldKind::Number}, {3000, FieldKind::Number},
    };
    for (const auto& [item, kind] : cases)
        EXPECT_EQ(ReportFile::itemKind(item), kind) << item;
}

// ---- One definition --------------------------------------------------------

TEST_F(ReportTest, ScalarFieldsByNumber)
{
    ASSERT_EQ(reports().openForSeason(kYear), 0);
    Tracked<Report> r = definitionAt(0);

    // Any value is accepted for the id, the reserved field and the kind.
    EXPECT_EQ(r->setIntField(Report::kIdField, 4000), 0);
    EXPECT_EQ(r->setIntField(Report::kReservedField, 9), 0);
    EXPECT_EQ(r->setIntField(Report::kKindField, 8), 0);
    // Flag fields store 1 for any nonzero value: 7, -3 and 200 all become 1, while 0 stays 0.
    EXPECT_EQ(r->setIntField(Report::kTotalsRowField, 7), 0);
    EXPECT_EQ(r->setIntField(Report::kEditableField, 0), 0);
    EXPECT_EQ(r->setIntField(Report::kInTreeField, -3), 0);
    EXPECT_EQ(r->setIntField(Report::kDeletableField, 200), 0);
    EXPECT_EQ(r->intField(Report::kIdField), 4000);
    EXPECT_EQ(r->intField(Report::kReservedField), 9);
    EXPECT_EQ(r->intField(Report::kKindField), 8);
    EXPECT_EQ(r->record().bytes[ReportRecord::kTotalsRow], 1) << "flags are stored as 0 or 1";
    EXPECT_EQ(r->record().bytes[ReportRecord::kEditable], 0);
    EXPECT_EQ(r->record().bytes[ReportRecord::kInTree], 1);
    EXPECT_EQ(r->record().bytes[ReportRecord::kDeletable], 1);
    EXPECT_EQ(r->intField(Report::kTotalsRowField), 1);

    // Counts are read only; flags are write only; other numbers are unknown.
    EXPECT_EQ(r->setIntField(Report::kUsedColumnsField, 3), 1);
    // The refused write leaves the stock column count of 12 unchanged.
    EXPECT_EQ(r->intField(Report::kUsedColumnsField), 12);
    EXPECT_EQ(r->intField(Report::kUsedSectionsField), 3);
    // Reading a flag through `intField` gives -1. The byte itself is checked through `record()`.
    EXPECT_EQ(r->intField(Report::kEditableField), -1);
    // An unknown field number gives -1 when read and 1 when set.
    EXPECT_EQ(r->intField(5999), -1);
    EXPECT_EQ(r->setIntField(6011, 1), 1);

    // A numeric field has no text form.
    EXPECT_EQ(r->textField(Report::kIdField), "");
    // Setting a numeric field through `setTextField` is refused and leaves its value unchanged.
    EXPECT_EQ(r->setTextField(Report::kKindField, "x"), 1);
    EXPECT_EQ(r->intField(Report::kKindField), 8);
}

TEST_F(ReportTest, LongTextsAreCutToTheirFields)
{
    ASSERT_EQ(reports().openForSeason(kYear), 0);
    Tracked<Report> r = definitionAt(0);
    const std::string longText(100, 'x');

    // Setting the header first lets the next step show that a long name stops short of it.
    ASSERT_EQ(r->setTextField(Report::kHeaderField, "H"), 0);
    ASSERT_EQ(r->setTextField(Report::kNameField, longText), 0);
    // The name is cut to 63 characters, keeping a byte for the terminator before the header at 73.
    EXPECT_EQ(r->name(), std::string(63, 'x'));
    EXPECT_EQ(r->header(), "H");
    ASSERT_EQ(r->setTextField(Report::kHeaderField, longText), 0);
    // The header is cut to 63 characters as well, and it is the field that sits directly before
    // the flags.
    EXPECT_EQ(r->header(), std::string(63, 'x'));
    EXPECT_EQ(r->record().bytes[ReportRecord::kEditable], 1) << "the header must not reach the flags";

    const ReportColumn named = columnOf(2, longText);
    ASSERT_EQ(r->setColumn(0, &named), 0);
    // A caption is cut to 34 characters. Column 1 after it must stay the stock "Team" column.
    EXPECT_EQ(r->columnAt(0).caption(), std::string(34, 'x'));
    EXPECT_EQ(r->columnAt(1).itemId(), 3);
    EXPECT_EQ(r->columnAt(1).caption(), "Team");

    const ReportSection wide = sectionOf(0, 2, longText);
    ASSERT_EQ(r->setSection(0, &wide), 0);
    // Section text is cut to 31 characters. Section 1 must keep its stock first column and text.
    EXPECT_EQ(r->sectionAt(0).text(), std::string(31, 'x'));
    EXPECT_EQ(r->sectionAt(1).firstColumn(), 3);
    EXPECT_EQ(r->sectionAt(1).text(), "Points");
}

TEST_F(ReportTest, DefaultColumnFollowsTheKind)
{
    ASSERT_EQ(reports().openForSeason(kYear), 0);
    Tracked<Report> r = definitionAt(0);
    ReportColumn entry{};

    // Slot 0 is a player report, so item numbers are looked up in the player table.
    EXPECT_EQ(r->defaultColumn(2, &entry), 0);
    EXPECT_EQ(entry.caption(), "Name");
    // This refusal still writes into the entry, which is why the later comparison takes its copy
    // only after the franchise lookup.
    EXPECT_EQ(r->defaultColumn(2003, &entry), kNotHandled) << "a player report has no franchise items";

    r->setIntField(Report::kKindField, kFranchiseReport);
    EXPECT_EQ(r->defaultColumn(2003, &entry), 0);
    EXPECT_EQ(entry.caption(), "Team Name");

    r->setIntField(Report::kKindField, kMiscellaneousReport);
    const ReportColumn before = entry;
    // A miscellaneous report has no table, so it returns 1 and leaves the entry exactly as it was.
    EXPECT_EQ(r->defaultColumn(2, &entry), 1);
    EXPECT_EQ(std::memcmp(before.bytes, entry.bytes, sizeof entry.bytes), 0);
}

struct SectionCase {
    // This labels the case in the trace.
    const char* what;
    Sections start;                           // set entry by entry, as stored
    int remove;                               // section to remove, or -1
    std::tuple<int, int, std::string> append; // appended when first >= 0
    // This is the expected return of the remove or append call.
    int result;
    // These are the used sections expected afterwards, in stored order.
    Sections expected;
};

TEST_F(ReportTest, SectionsStayOrderedAndContiguous)
{
    // clang-format off
    const Sections nine = {{0, 0, ""}, {1, 1, "A"}, {2, 2, ""}, {3, 3, "B"}, {4, 4, ""},
                           {5, 5, "C"}, {6, 6, ""}, {7, 7, "D"}, {8, 8, "E"}};
    // Ten entries already fill every slot, so nothing can be appended.
    const Sections ten = {{0, 0, "0"}, {1, 1, "1"}, {2, 2, "2"}, {3, 3, "3"}, {4, 4, "4"},
                          {5, 5, "5"}, {6, 6, "6"}, {7, 7, "7"}, {8, 8, "8"}, {9, 9, "9"}};
    // Removing a middle or first section keeps its columns as an untitled run, while removing the
    // last one drops the entry. An append fills a gap before itself with an untitled entry and
    // trims or splits whatever it overlaps; for example, {2,3} inside {0,5} gives {0,1}, {2,3} and
    // {4,5}. Columns run from 0 to 63.
    const SectionCase cases[] = {
        {"remove a middle section", {{0, 0, ""}, {1, 5, "Points"}, {6, 8, "Yards"}}, 1, {-1, -1, ""}, 0,
         {{0, 0, ""}, {1, 5, ""}, {6, 8, "Yards"}}},
        {"remove the last section", {{0, 2, "A"}, {3, 5, "B"}}, 1, {-1, -1, ""}, 0, {{0, 2, "A"}}},
        {"remove the first section", {{0, 2, "A"}, {3, 5, "B"}}, 0, {-1, -1, ""}, 0, {{0, 2, ""}, {3, 5, "B"}}},
        {"add to a report without sections", {}, -1, {2, 4, "New"}, 0, {{0, 1, ""}, {2, 4, "New"}}},
        {"add after the last section", {{0, 2, "A"}}, -1, {3, 3, "N"}, 0, {{0, 2, "A"}, {3, 3, "N"}}},
        {"add into the middle of a section", {{0, 5, "A"}}, -1, {2, 3, "N"}, 0,
         {{0, 1, "A"}, {2, 3, "N"}, {4, 5, "A"}}},
        {"add over two sections", {{0, 2, "A"}, {3, 5, "B"}}, -1, {2, 3, "N"}, 0,
         {{0, 1, "A"}, {2, 3, "N"}, {4, 5, "B"}}},
        {"add reaching the last column", {}, -1, {60, 63, "End"}, 0, {{0, 59, ""}, {60, 63, "End"}}},
        // The new one would need a gap entry and its own: eleven in all.
        {"add beyond ten entries", nine, -1, {10, 10, "F"}, Report::kFull, nine},
        {"add to ten entries", ten, -1, {10, 10, "X"}, Report::kFull, ten},
        {"add a backwards range", {{0, 2, "A"}}, -1, {4, 3, "N"}, Report::kBadEntry, {{0, 2, "A"}}},
        {"add past the last column", {{0, 2, "A"}}, -1, {3, 64, "N"}, Report::kBadEntry, {{0, 2, "A"}}},
    };
    // clang-format on
    ASSERT_EQ(reports().openForSeason(kYear), 0);
    // One definition is reused for every case and cleared at the start of each.
    Tracked<Report> r = definitionAt(0);
    for (const SectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        r->clear();
        // The starting sections must all be accepted, or the case would test a different start.
        ASSERT_EQ(storeSections(*r, c.start), 0);
        // The row nodes are captured before the edit.
        const std::vector<std::uint8_t> nodes = rowNodesOf(*r);
        if (c.remove >= 0) {
            EXPECT_EQ(r->removeSection(c.remove), c.result);
        } else {
            const ReportSection entry =
                sectionOf(std::get<0>(c.append), std::get<1>(c.append), std::get<2>(c.append));
            EXPECT_EQ(r->appendSection(&entry), c.result);
        }
        EXPECT_EQ(sectionsOf(*r), c.expected);
        EXPECT_EQ(r->usedSections(), int(c.expected.size()));
        // Entries past the used ones must be back to their unused state.
        for (int i = int(c.expected.size()); i < 10; ++i) {
            EXPECT_EQ(r->sectionAt(i).lastColumn(), -1) << i;
            EXPECT_EQ(r->sectionAt(i).text(), "") << i;
        }
        // No section edit may shift or spill into the row nodes.
        EXPECT_EQ(rowNodesOf(*r), nodes);
    }
    // A null entry and an out-of-range removal are bad entries.
    EXPECT_EQ(r->appendSection(nullptr), Report::kBadEntry);
    EXPECT_EQ(r->removeSection(10), Report::kBadEntry);
    ReportSection out{};
    // Reading or setting an out-of-range index gives kBadIndex, a different code from kBadEntry.
    EXPECT_EQ(r->section(10, &out), Report::kBadIndex);
    EXPECT_EQ(r->setSection(-1, &out), Report::kBadIndex);
}

TEST_F(ReportTest, NormalizingDropsRunsBeyondTheTenEntries)
{
    ASSERT_EQ(reports().openForSeason(kYear), 0);
    Tracked<Report> r = definitionAt(0);
    r->clear();
    // Six sections with gaps make twelve runs; a later entry wins a column
    // an earlier one also claims.
    const Sections stored = {{1, 1, "A"}, {3, 3, "B"}, {5, 5, "C"}, {7, 7, "D"}, {9, 9, "E"}, {11, 11, "F"}};
    // The result is not checked because `setSection` stores these gapped entries as they are.
    storeSections(*r, stored);
    const std::vector<std::uint8_t> nodes = rowNodesOf(*r);
    // The gaps become untitled runs: 0, A, 2, B, 4, C, 6, D, 8, E, 10 and F make twelve runs. Only
    // the first ten are kept, so column 10 and F are dropped.
    r->normalizeSections();
    const Sections expected = {{0, 0, ""},  {1, 1, "A"}, {2, 2, ""},  {3, 3, "B"}, {4, 4, ""},
                               {5, 5, "C"}, {6, 6, ""},  {7, 7, "D"}, {8, 8, ""},  {9, 9, "E"}};
    EXPECT_EQ(sectionsOf(*r), expected);
    // Normalising rewrites only the section entries.
    EXPECT_EQ(rowNodesOf(*r), nodes);

    r->clear();
    const ReportSection wide = sectionOf(0, 5, "Wide");
    const ReportSection inner = sectionOf(2, 3, "Inner");
    r->setSection(0, &wide);
    r->setSection(1, &inner);
    // Inner, entry 1, claims columns 2 and 3 over Wide, entry 0, so Wide is split into {0,1} and
    // {4,5}.
    r->normalizeSections();
    EXPECT_EQ(sectionsOf(*r), (Sections{{0, 1, "Wide"}, {2, 3, "Inner"}, {4, 5, "Wide"}}));
}

TEST_F(ReportTest, ColumnsMoveAndGoAtTheEdges)
{
    ASSERT_EQ(reports().openForSeason(kYear), 0);
    Tracked<Report> r = definitionAt(0);
    // This collects item ids up to the first empty column, which is the used part.
    auto items = [&r] {
        std::vector<int> ids;
        for (int i = 0; i < 64 && r->columnAt(i).itemId() != 0; ++i)
            ids.push_back(r->columnAt(i).itemId());
        return ids;
    };

    // One column: it can go, and the sections are left alone.
    r->clear();
    const ReportColumn only = columnOf(2);
    const ReportSection section = sectionOf(0, 0, "S");
    ASSERT_EQ(r->appendColumn(&only), 0);
    ASSERT_EQ(r->appendSection(&section), 0);
    // A single column has nothing above or below it to swap with.
    EXPECT_EQ(r->moveColumnUp(0), Report::kBadEntry);
    EXPECT_EQ(r->moveColumnDown(0), Report::kBadEntry) << "nothing below it";
    // Removing a column does not touch the sections, so {0,0,"S"} stays even with no columns left.
    EXPECT_EQ(r->removeColumn(0), 0);
    EXPECT_EQ(r->usedColumns(), 0);
    EXPECT_EQ(sectionsOf(*r), (Sections{{0, 0, "S"}}));
    EXPECT_EQ(r->removeColumn(0), Report::kBadEntry);

    // Sixty-four columns.
    r->clear();
    // This fills all 64 entries, with captions c1 to c64 so that moves can be traced.
    for (int item = 1; item <= 64; ++item) {
        const ReportColumn c = columnOf(item, "c" + std::to_string(item));
        ASSERT_EQ(r->appendColumn(&c), 0);
    }
    const ReportColumn extra = columnOf(99);
    // A 65th column is refused as full and changes nothing.
    EXPECT_EQ(r->appendColumn(&extra), Report::kFull);
    EXPECT_EQ(r->usedColumns(), 64);

    // The last two entries swap whole, caption included: 62 now holds item 64, and 63 holds item
    // 63 with "c63".
    EXPECT_EQ(r->moveColumnDown(62), 0);
    EXPECT_EQ(r->columnAt(62).itemId(), 64);
    EXPECT_EQ(r->columnAt(63).itemId(), 63);
    EXPECT_EQ(r->columnAt(63).caption(), "c63");
    // Entry 63 is last, and 64 is out of range, so both moves are refused.
    EXPECT_EQ(r->moveColumnDown(63), Report::kBadEntry);
    EXPECT_EQ(r->moveColumnUp(64), Report::kBadEntry);
    // This swaps entries 62 and 63 back. The next call then swaps entries 0 and 1, giving items 2,
    // 1, 3, …, 64.
    EXPECT_EQ(r->moveColumnUp(63), 0);
    EXPECT_EQ(r->moveColumnUp(1), 0);
    std::vector<int> expected;
    for (int item = 1; item <= 64; ++item)
        expected.push_back(item);
    std::swap(expected[0], expected[1]);
    EXPECT_EQ(items(), expected);

    // Removing the last entry, and then the first, shifts the rest down. This leaves 62 columns.
    EXPECT_EQ(r->removeColumn(63), 0);
    expected.pop_back();
    EXPECT_EQ(items(), expected);
    EXPECT_EQ(r->removeColumn(0), 0);
    expected.erase(expected.begin());
    EXPECT_EQ(items(), expected);
    EXPECT_EQ(r->usedColumns(), 62);
    // Freed entries at the end are zeroed, not left holding copies.
    for (int i = 62; i < 64; ++i)
        for (std::uint8_t b : r->columnAt(i).bytes)
            ASSERT_EQ(b, 0) << i;
    // Moves count only used columns, so entry 61 has nothing below it once entry 62 is empty.
    EXPECT_EQ(r->moveColumnDown(61), Report::kBadEntry) << "entry 62 is empty";

    ReportColumn out{};
    const ReportColumn empty{};
    // Out-of-range indices give kBadIndex for `column` and `setColumn`. A column with item 0, a
    // null entry or an out-of-range removal gives kBadEntry.
    EXPECT_EQ(r->column(64, &out), Report::kBadIndex);
    EXPECT_EQ(r->column(-1, &out), Report::kBadIndex);
    EXPECT_EQ(r->setColumn(64, &empty), Report::kBadIndex);
    EXPECT_EQ(r->appendColumn(&empty), Report::kBadEntry);
    EXPECT_EQ(r->appendColumn(nullptr), Report::kBadEntry);
    EXPECT_EQ(r->removeColumn(64), Report::kBadEntry);
    // None of the refused calls changed the columns.
    EXPECT_EQ(items(), expected);
}

TEST_F(ReportTest, FileOperationsTouchOnlyTheirOwnSlot)
{
    ASSERT_EQ(reports().openForSeason(kYear), 0);
    const std::string path = ReportFile::kFileName;
    const std::vector<std::uint8_t> stock = readFileBytes(path);

    // The bytes outside the in-use mark of `slot` and outside its record.
    auto outside = [](std::vector<std::uint8_t> image, int slot) {
        // Padding keeps the erase within the image when the slot lies past its end. For example,
        // slot 31 of the 31-record stock file pads 293412 bytes to 302808, and erasing the slot
        // brings it back to 293412.
        image.resize(std::max(image.size(), slotOffset(slot + 1)), 0);
        // The in-use mark of a slot is header byte 88 plus the slot, so slot 31's mark is byte
        // 119.
        image[std::size_t(88 + slot)] = 0;
        image.erase(image.begin() + std::ptrdiff_t(slotOffset(slot)),
                    image.begin() + std::ptrdiff_t(slotOffset(slot + 1)));
        return image;
    };

    // The definition read from slot 0 is only a buffer here. Once cleared and given a new id and
    // name, it is inserted as a new definition.
    Tracked<Report> r = definitionAt(0);
    r->clear();
    r->setIntField(Report::kIdField, 500);
    r->setTextField(Report::kNameField, "Added");
    // Inserting takes the first free slot: 31, just past the stock definitions.
    ASSERT_EQ(r->insert(), 0);
    EXPECT_EQ(r->slot(), 31);
    std::vector<std::uint8_t> now = readFileBytes(path);
    EXPECT_EQ(outside(now, 31), outside(stock, 31));
    EXPECT_EQ(now[88 + 31], 1);
    // The record written is exactly the one in memory.
    EXPECT_EQ(storedRecord(now, 31),
              std::vector<std::uint8_t>(r->record().bytes, r->record().bytes + kRecord));

    r->setTextField(Report::kNameField, "Changed");
    // Saving rewrites the definition's own slot, 31, and nothing else.
    ASSERT_EQ(r->save(), 0);
    now = readFileBytes(path);
    EXPECT_EQ(outside(now, 31), outside(stock, 31));
    EXPECT_EQ(definitionAt(31)->name(), "Changed");

    // Removing clears the slot's mark and brings the count back to 31. The old record bytes are
    // excluded from the comparison.
    ASSERT_EQ(r->remove(), 0);
    now = readFileBytes(path);
    EXPECT_EQ(now[88 + 31], 0);
    EXPECT_EQ(outside(now, 31), outside(stock, 31));
    EXPECT_EQ(file().count(), 31);
    // A removed definition no longer owns a slot, so it cannot write over the
    // next definition to take it.
    EXPECT_EQ(r->save(), 1);
    EXPECT_EQ(file().count(), 31);

    // Saving a stock definition writes only its own record.
    const std::vector<std::uint8_t> before = readFileBytes(path);
    // Slot 1, "Running Backs", has its totals flag 0 in stock, so turning it on gives a visible
    // change.
    Tracked<Report> running = definitionAt(1);
    running->setIntField(Report::kTotalsRowField, 1);
    ASSERT_EQ(running->save(), 0);
    now = readFileBytes(path);
    EXPECT_EQ(outside(now, 1), outside(before, 1));
    // The flag reaches the file at the slot's offset plus the field offset.
    EXPECT_EQ(now[slotOffset(1) + ReportRecord::kTotalsRow], 1);
}

TEST_F(ReportTest, LoadDiscardsChangesMadeInMemory)
{
    ASSERT_EQ(reports().openForSeason(kYear), 0);
    Tracked<Report> r = definitionAt(0);
    // This is a copy of the slot 0 record as read, kept to compare against after the edits are
    // discarded.
    const std::vector<std::uint8_t> stored(r->record().bytes, r->record().bytes + kRecord);

    ASSERT_EQ(r->moveColumnUp(1), 0);
    ASSERT_EQ(r->removeColumn(5), 0);
    ASSERT_EQ(r->removeSection(0), 0);
    r->setTextField(Report::kNameField, "Edited");
    // The file has since moved on to another record.
    ASSERT_EQ(file().seekAndRead(20), 0);

    // `load` reads the definition's own slot again, not whatever record the file has made current
    // since.
    ASSERT_EQ(r->load(), 0);
    EXPECT_EQ(r->slot(), 0);
    EXPECT_EQ(std::vector<std::uint8_t>(r->record().bytes, r->record().bytes + kRecord), stored);
    // The column moved up by `moveColumnUp(1)` is back in place.
    EXPECT_EQ(r->columnAt(1).caption(), "Team");

    // clear keeps the slot, so the cleared definition still saves over its own.
    r->clear();
    // Clearing empties columns and sections but keeps the slot.
    EXPECT_EQ(r->slot(), 0);
    EXPECT_EQ(r->usedColumns(), 0);
    EXPECT_EQ(r->usedSections(), 0);
    // The row nodes return to their markers: a first value of -1 and a reserved byte of 255, as in
    // a freshly constructed image.
    EXPECT_EQ(r->playerRowsNode().value(0), -1);
    EXPECT_EQ(r->teamRowsNode().bytes[TeamQueryNode::kReserved], 255);
}

TEST_F(ReportTest, ClosedFileRefusesFileOperations)
{
    // This is built before any `openForSeason` call, so there is no current record to read.
    Tracked<Report> r = makeTrackedRecord<Report>(GM_HERE, reports());
    EXPECT_EQ(r->slot(), -1);
    EXPECT_EQ(r->usedSections(), 0) << "a definition without a file starts cleared";
    // A cleared section holds -1 as its first column.
    EXPECT_EQ(r->sectionAt(0).firstColumn(), -1);

    r->setTextField(Report::kNameField, "Kept");
    // Every file operation returns kFileClosed and leaves the in-memory definition and its slot as
    // they were.
    EXPECT_EQ(r->insert(), Report::kFileClosed);
    EXPECT_EQ(r->save(), Report::kFileClosed);
    EXPECT_EQ(r->load(), Report::kFileClosed);
    EXPECT_EQ(r->remove(), Report::kFileClosed);
    EXPECT_EQ(r->name(), "Kept");
    EXPECT_EQ(r->slot(), -1);
    // A refused insert or save does not create the file.
    EXPECT_FALSE(std::filesystem::exists(ReportFile::kFileName));
}

TEST_F(ReportTest, RowNodesCopyWhole)
{
    ASSERT_EQ(reports().openForSeason(kYear), 0);
    // Slot 14 is the stock definition whose franchise node has a field and two sort fields.
    Tracked<Report> r = definitionAt(14);
    TeamQueryNode team{};
    // `teamRows` copies the node out. Changes to the copy reach the definition only through
    // `setTeamRows`.
    r->teamRows(&team);
    EXPECT_EQ(team.fieldId(), 2097);
    EXPECT_EQ(team.sortField(0), 2065);
    // A flag byte of 1, written for each sort field in the stock record, reads back as descending.
    EXPECT_TRUE(team.sortDescending(1));
    team.setValue(0, 7);
    team.setFieldId(2000);
    r->setTeamRows(team);
    EXPECT_EQ(r->teamRowsNode().value(0), 7);

    PlayerQueryNode players{};
    r->playerRows(&players);
    // The stock record for slot 14 sets no player node, so its field is 0.
    EXPECT_EQ(players.fieldId(), 0);
    // Value 499 is the node's last value, ending at 3104 + 84 + 2000 = 5188, just before the
    // franchise node at 5200.
    players.setValue(499, 3);
    r->setPlayerRows(players);
    EXPECT_EQ(r->playerRowsNode().value(499), 3);
    // Copying the whole player node back must leave the franchise node's field, set to 2000 above,
    // unchanged.
    EXPECT_EQ(r->teamRowsNode().fieldId(), 2000) << "the player node must not reach the franchise node";
}

} // namespace
