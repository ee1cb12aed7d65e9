/*
 * Holds the dialogs' remembered choices in 32 record buffers. Buffer 0 is the area the DBFile
 * reads into and writes from, and buffers 1 to 31 are the in-memory copies. value, text, setNumber
 * and setText reach those copies through fieldOf's map of key to record, offset and size. The
 * constructor builds defaults and then loads the file, creating it first when the load fails.
 * Changes stay in memory until save, which the destructor runs unless a read-only session is
 * active.
 */
#include "records/Sticky.h"

#include "records/Bytes.h"
#include "records/ReadOnlySession.h"

#include <cstring>
#include <utility>

namespace {

constexpr int kDraftsFromNflOffset = 124;

// Zeroes a whole record and stamps its number; record 1 also gets a nonzero draft flag, so
// value(kRosterDraftsFromNfl) reads 1 until it is changed.
void resetRecord(std::uint8_t* r, int number)
{
    std::memset(r, 0, StickyStruct::kSize);
    r[StickyStruct::kNumber] = static_cast<std::uint8_t>(number);
    if (number == 1)
        r[kDraftsFromNflOffset] = 1;
}

} // namespace

Sticky::Sticky()
{
    for (int number = 0; number <= kRecordCount; ++number) {
        m_buffers[std::size_t(number)] = makeTracked<StickyStruct>(GM_HERE);
        resetRecord(record(number), number);
    }
    // Buffer 0 is scratch; only records 1 to 31 carry defaults.
    std::memset(record(0), 0, StickyStruct::kSize);
    // If the retried load fails as well, the buffers keep the defaults built above.
    if (load() != 0) {
        createFile();
        load();
    }
}

Sticky::~Sticky()
{
    // The message goes to a static because the object is being destroyed; it ends with the file's
    // reason when one is given, otherwise with a full stop.
    if (!ReadOnlySession::active() && save() != 0) {
        const std::string& reason = m_file.failureReason();
        s_closingFailure = std::string("The choices the dialogs remember between runs could not be written to ") +
                           kFileName + (reason.empty() ? std::string(".") : ": " + reason + ".");
    }
    m_file.close();
}

std::string Sticky::takeClosingFailure()
{
    return std::exchange(s_closingFailure, std::string());
}

int Sticky::createFile()
{
    if (m_file.create(kFileName, kFileYear, StickyStruct::kSize) != 0)
        return 1;
    // Binding buffer 0 as the record area lets each add write the default record built there.
    if (m_file.open(kFileName, record(0), StickyStruct::kSize) != 0)
        return 1;
    // One batch, synced once, rather than a sync for each of the records.
    m_file.beginBatch();
    for (int number = 1; number <= kRecordCount; ++number) {
        // A failed add ends the loop early; the batch is still ended and the file closed.
        resetRecord(record(0), number);
        if (m_file.add() != 0)
            break;
    }
    m_file.endBatch();
    m_file.close();
    return 0;
}

// Copies every record of sticky.db into the buffer its number names. Answers
// 1 when the file cannot be opened or holds nothing, so it gets recreated.
int Sticky::load()
{
    if (m_file.open(kFileName, record(0), StickyStruct::kSize) != 0)
        return 1;
    if (!m_file.hasRecords()) {
        m_file.close();
        return 1;
    }
    for (int rc = m_file.first(); rc == 0; rc = m_file.next()) {
        // The number byte is read signed; records numbered outside 1 to 31 are skipped, and of two
        // records with the same number the later one wins.
        const int number = static_cast<std::int8_t>(record(0)[StickyStruct::kNumber]);
        if (number >= 1 && number <= kRecordCount)
            std::memcpy(record(number), record(0), StickyStruct::kSize);
    }
    m_file.close();
    return 0;
}

int Sticky::save()
{
    if (m_file.open(kFileName, record(0), StickyStruct::kSize) != 0)
        return 1;
    m_file.beginBatch();
    int rc = m_file.first();
    // Overwrites the file's records in file order with buffers 1 to 31, so the file must hold
    // record k in slot k - 1; the first failing call stops the walk, and next is not called after
    // record 31.
    for (int number = 1; number <= kRecordCount && rc == 0; ++number) {
        std::memcpy(record(0), record(number), StickyStruct::kSize);
        rc = m_file.update();
        if (rc == 0 && number < kRecordCount)
            rc = m_file.next();
    }
    if (m_file.endBatch() != 0)
        rc = 1;
    m_file.close();
    return rc;
}

// Fills out with the key's record, offset and size and answers whether the key is of the kind
// asked for: text keys answer wantText, number keys answer !wantText, and unknown keys answer
// false. For example kDivision gives record 2, offset 4, 124 bytes, so text(kDivision) reads it
// while value(kDivision) returns -1.
bool Sticky::fieldOf(int key, bool wantText, Field& out)
{
    switch (key) {
    case kRosterFranchise: out = {1, 4, 40}; break;
    case kRosterSourceNflTeam: out = {1, 44, 40}; break;
    case kRosterSourceFranchise: out = {1, 84, 40}; break;
    case kDivision: out = {2, 4, 124}; break;
    case kFranchise:
    case kBonusFranchise: out = {3, 4, 124}; break;
    case kStatsNflTeam: out = {5, 4, 40}; break;
    case kRosterDraftsFromNfl: out = {1, kDraftsFromNflOffset, 4}; return !wantText;
    case kStatsPlayerId: out = {5, 44, 4}; return !wantText;
    case kOptionsPage: out = {6, 4, 4}; return !wantText;
    default: return false;
    }
    return wantText;
}

int Sticky::value(int key) const
{
    Field f{};
    if (!fieldOf(key, false, f))
        return -1;
    const int v = bytes::getI32(record(f.record) + f.offset);
    return key == kRosterDraftsFromNfl ? (v != 0 ? 1 : 0) : v;
}

std::string Sticky::text(int key) const
{
    Field f{};
    if (!fieldOf(key, true, f))
        return {};
    return bytes::getText(record(f.record) + f.offset, std::size_t(f.size));
}

void Sticky::setNumber(int key, int value)
{
    Field f{};
    if (!fieldOf(key, false, f))
        return;
    if (key == kRosterDraftsFromNfl)
        value = value != 0 ? 1 : 0;
    bytes::putI32(record(f.record) + f.offset, value);
}

void Sticky::setText(int key, const std::string& text)
{
    Field f{};
    if (!fieldOf(key, true, f))
        return;
    bytes::putText(record(f.record) + f.offset, std::size_t(f.size), text);
}
