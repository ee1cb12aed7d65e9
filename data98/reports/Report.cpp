/*
 * Keeps one report definition as a copy of its fixed-layout record and moves it to and from the
 * report file's shared record area by slot. Scalar fields are read and written by number at fixed
 * byte offsets. Columns and sections are edited in the copy only. Every change to sections is
 * rebuilt through sectionRuns, which gives each column to one section and rewrites the ten entries
 * as ordered runs. Nothing reaches the file until save or insert copies the record into the area
 * and the file writes it.
 */
#include "reports/Report.h"

#include "records/Bytes.h"
#include "league/PlayerQuery.h"
#include "league/TeamQuery.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr int kColumnCount = ReportRecord::kColumnCount;
constexpr int kSectionCount = ReportRecord::kSectionCount;

// A column whose item id is 0 is an empty entry; appending, removing and moving all test this.
bool columnUsed(const ReportRecord& record, int i)
{
    return record.column(i).itemId() != 0;
}

// A first column below 0 is what sectionRuns and the record read as no section; text is emptied
// too so no stale caption remains.
void markUnused(ReportSection& section)
{
    section.setFirstColumn(-1);
    section.setLastColumn(-1);
    section.setText({});
}

// A copy is held because the two entries are references into the same record.
void swapColumns(ReportRecord& record, int a, int b)
{
    const ReportColumn held = record.column(a);
    record.column(a) = record.column(b);
    record.column(b) = held;
}

// Cuts the columns into runs of equal owning section (a later section wins
// a column it shares with an earlier one). Writes the first ten runs to `out`
// and answers how many runs there are, so a caller can tell when some would
// not fit.
int sectionRuns(const ReportRecord& record, ReportSection (&out)[kSectionCount])
{
    // Owner -1 means no section covers the column. Example: section 0 on columns 0-5 and section 1
    // on 3-8 give owners 0,0,0,1,1,1,1,1,1,-1... and so the runs 0-2 and 3-8.
    int owner[kColumnCount];
    for (int& o : owner)
        o = -1;
    for (int s = 0; s < kSectionCount; ++s) {
        const ReportSection& section = record.section(s);
        const int first = section.firstColumn();
        if (first < 0)
            continue;
        int last = section.lastColumn();
        // Only the last column is clamped, so a range running past column 63 still fits the owner
        // array.
        if (last >= kColumnCount)
            last = kColumnCount - 1;
        for (int c = first; c <= last; ++c)
            owner[c] = s;
    }

    // Entries start unused, so those after the last run stay unused.
    for (ReportSection& entry : out)
        markUnused(entry);
    int runs = 0;
    int c = 0;
    while (c < kColumnCount) {
        const int start = c;
        const int who = owner[c];
        while (c < kColumnCount && owner[c] == who)
            ++c;
        const int end = c - 1;
        // The unowned columns after the last section are no section at all.
        if (who < 0 && end == kColumnCount - 1)
            break;
        // Runs past ten are still counted but not stored, so appendSection can see the overflow.
        if (runs < kSectionCount) {
            ReportSection& entry = out[runs];
            entry.setFirstColumn(start);
            entry.setLastColumn(end);
            // Copied as bytes: the text field is already cut and terminated.
            if (who >= 0)
                std::memcpy(entry.bytes + ReportSection::kText,
                            record.section(who).bytes + ReportSection::kText, ReportSection::kTextSize);
        }
        ++runs;
    }
    return runs;
}

// All ten entries are overwritten, unused ones included.
void storeSections(ReportRecord& record, const ReportSection (&entries)[kSectionCount])
{
    for (int s = 0; s < kSectionCount; ++s)
        record.section(s) = entries[s];
}

} // namespace

// On a closed file the record is zeroed, with unused sections and initial query nodes.
Report::Report(ReportFile& file) : m_file(file)
{
    if (load() != 0)
        clear();
}

int Report::intField(int number) const
{
    const std::uint8_t* b = m_record.bytes;
    switch (number) {
    case kIdField: return bytes::getI32(b + ReportRecord::kReportId);
    case kReservedField: return bytes::getI32(b + ReportRecord::kReserved);
    // Read as a signed byte, so a stored 0xFF reads as -1.
    case kKindField: return static_cast<std::int8_t>(b[ReportRecord::kKind]);
    case kTotalsRowField: return b[ReportRecord::kTotalsRow];
    case kUsedColumnsField: {
        int used = 0;
        // Counts used columns anywhere in the record, gaps included, unlike leadingColumns.
        for (int i = 0; i < kColumnCount; ++i)
            if (m_record.column(i).itemId() > 0)
                ++used;
        return used;
    }
    case kUsedSectionsField: {
        int used = 0;
        for (int i = 0; i < kSectionCount; ++i)
            if (m_record.section(i).used())
                ++used;
        return used;
    }
    default: return -1;
    }
}

int Report::setIntField(int number, int value)
{
    std::uint8_t* b = m_record.bytes;
    // Flags are stored as 0 or 1, so a value of 5 stores 1; the kind keeps only its low byte.
    const std::uint8_t flag = value != 0 ? 1 : 0;
    switch (number) {
    case kIdField: bytes::putI32(b + ReportRecord::kReportId, value); return 0;
    case kReservedField: bytes::putI32(b + ReportRecord::kReserved, value); return 0;
    case kKindField: b[ReportRecord::kKind] = static_cast<std::uint8_t>(value); return 0;
    case kTotalsRowField: b[ReportRecord::kTotalsRow] = flag; return 0;
    case kEditableField: b[ReportRecord::kEditable] = flag; return 0;
    case kInTreeField: b[ReportRecord::kInTree] = flag; return 0;
    case kDeletableField: b[ReportRecord::kDeletable] = flag; return 0;
    default: return 1;
    }
}

std::string Report::textField(int number) const
{
    switch (number) {
    case kNameField: return bytes::getText(m_record.bytes + ReportRecord::kName, ReportRecord::kNameSize);
    case kHeaderField:
        return bytes::getText(m_record.bytes + ReportRecord::kHeader, ReportRecord::kHeaderSize);
    default: return {};
    }
}

int Report::setTextField(int number, const std::string& text)
{
    switch (number) {
    case kNameField:
        bytes::putText(m_record.bytes + ReportRecord::kName, ReportRecord::kNameSize, text);
        return 0;
    case kHeaderField:
        bytes::putText(m_record.bytes + ReportRecord::kHeader, ReportRecord::kHeaderSize, text);
        return 0;
    default: return 1;
    }
}

int Report::defaultColumn(int item, ReportColumn* entry) const
{
    // Any kind other than the two known ones fills nothing and answers 1.
    switch (kind()) {
    case kPlayerReport: return ReportFile::defaultPlayerColumn(item, entry);
    case kFranchiseReport: return ReportFile::defaultFranchiseColumn(item, entry);
    default: return 1;
    }
}

int Report::column(int i, ReportColumn* out) const
{
    if (i < 0 || i >= kColumnCount || !out)
        return kBadIndex;
    *out = m_record.column(i);
    return 0;
}

int Report::setColumn(int i, const ReportColumn* entry)
{
    if (i < 0 || i >= kColumnCount)
        return kBadIndex;
    if (!entry)
        return kBadEntry;
    m_record.column(i) = *entry;
    return 0;
}

int Report::appendColumn(const ReportColumn* entry)
{
    if (!entry || entry->itemId() == 0)
        return kBadEntry;
    // The new column goes after the last used entry, not into the first gap: with columns 0, 1 and
    // 5 used it lands at 6, and with column 63 used the list is full even if earlier entries are
    // empty.
    int last = kColumnCount - 1;
    while (last >= 0 && !columnUsed(m_record, last))
        --last;
    if (last == kColumnCount - 1)
        return kFull;
    m_record.column(last + 1) = *entry;
    return 0;
}

int Report::removeColumn(int i)
{
    if (i < 0 || i >= kColumnCount || !columnUsed(m_record, i))
        return kBadEntry;
    // Later columns shift down one place and the last entry is zeroed; sections keep their column
    // numbers, so they may now cover different columns.
    for (int c = i; c < kColumnCount - 1; ++c)
        m_record.column(c) = m_record.column(c + 1);
    std::memset(m_record.column(kColumnCount - 1).bytes, 0, ReportColumn::kSize);
    return 0;
}

int Report::moveColumnUp(int i)
{
    // The entry above may be empty; the swap then moves this column into that gap.
    if (i < 1 || i >= kColumnCount || !columnUsed(m_record, i))
        return kBadEntry;
    swapColumns(m_record, i, i - 1);
    return 0;
}

int Report::moveColumnDown(int i)
{
    if (i < 0 || i >= kColumnCount - 1 || !columnUsed(m_record, i) || !columnUsed(m_record, i + 1))
        return kBadEntry;
    swapColumns(m_record, i, i + 1);
    return 0;
}

int Report::section(int i, ReportSection* out) const
{
    if (i < 0 || i >= kSectionCount || !out)
        return kBadIndex;
    *out = m_record.section(i);
    return 0;
}

int Report::setSection(int i, const ReportSection* entry)
{
    if (i < 0 || i >= kSectionCount)
        return kBadIndex;
    if (!entry)
        return kBadEntry;
    m_record.section(i) = *entry;
    return 0;
}

int Report::appendSection(const ReportSection* entry)
{
    if (!entry)
        return kBadEntry;
    const int first = entry->firstColumn();
    const int last = entry->lastColumn();
    // The range must lie within the 64 columns before any section is touched.
    if (first < 0 || last < first || last >= kColumnCount)
        return kBadEntry;
    const int used = usedSections();
    if (used >= kSectionCount)
        return kFull;

    // Tried on a copy: a section that would leave more runs than entries is
    // refused whole rather than stored with some of its neighbours lost.
    ReportRecord trial = m_record;
    // Written at the count of used sections, which normalizing keeps as the next free entry.
    trial.section(used) = *entry;
    ReportSection entries[kSectionCount];
    if (sectionRuns(trial, entries) > kSectionCount)
        return kFull;
    storeSections(m_record, entries);
    return 0;
}

int Report::removeSection(int i)
{
    if (i < 0 || i >= kSectionCount)
        return kBadEntry;
    // After normalizing, the removed section's columns become a run without text, unless they lay
    // after every other section.
    markUnused(m_record.section(i));
    normalizeSections();
    return 0;
}

void Report::normalizeSections()
{
    ReportSection entries[kSectionCount];
    sectionRuns(m_record, entries);
    storeSections(m_record, entries);
}

void Report::playerRows(PlayerQueryNode* out) const
{
    if (out)
        *out = m_record.playerRows();
}

void Report::setPlayerRows(const PlayerQueryNode& node)
{
    m_record.playerRows() = node;
}

void Report::teamRows(TeamQueryNode* out) const
{
    if (out)
        *out = m_record.teamRows();
}

void Report::setTeamRows(const TeamQueryNode& node)
{
    m_record.teamRows() = node;
}

int Report::save()
{
    DBFile& file = m_file.file();
    if (!file.isOpen())
        return kFileClosed;
    // Reading the own slot first makes it the file's current record, so the update below writes
    // there.
    if (file.seekAndRead(m_slot) != 0)
        return 1;
    // The record reaches the file only through this shared area.
    m_file.record() = m_record;
    return file.update();
}

int Report::insert()
{
    DBFile& file = m_file.file();
    if (!file.isOpen())
        return kFileClosed;
    m_file.record() = m_record;
    if (file.add() != 0)
        return 1;
    // The new slot is wherever the file stands after adding.
    m_slot = file.current();
    return 0;
}

int Report::load()
{
    DBFile& file = m_file.file();
    if (!file.isOpen())
        return kFileClosed;
    // A slot that cannot be read leaves the area as it is: the cache builds
    // each definition from the record it has just walked to.
    file.seekAndRead(m_slot);
    m_record = m_file.record();
    // The slot follows the file's current position, so a definition without a slot adopts the
    // record it has just read.
    m_slot = file.current();
    return 0;
}

int Report::remove()
{
    DBFile& file = m_file.file();
    if (!file.isOpen())
        return kFileClosed;
    // The slot must be the current record before the file can free it.
    if (file.seek(m_slot) != 0 || file.remove() != 0)
        return 1;
    // The freed slot may go to the next new definition; this one must not
    // write over it.
    m_slot = -1;
    return 0;
}

void Report::clear()
{
    std::memset(m_record.bytes, 0, sizeof m_record.bytes);
    // Zero bytes would read as sections starting at column 0, so each section is marked unused
    // explicitly.
    for (int s = 0; s < kSectionCount; ++s)
        markUnused(m_record.section(s));
    PlayerQuery::initNode(m_record.playerRows());
    TeamQuery::initNode(m_record.teamRows());
}
