/*
 * Implements the season's franchise file: opening it, saving several franchise records as one
 * change that can be undone, and a memo of figures that lives only while a PointsMemo scope is
 * open. Every seek, read and write goes through the single m_record buffer, so after any of these
 * calls it holds whatever that call last read or wrote. saveTogether writes the undo file before
 * the first Team::save runs, and openForSeason puts back a leftover undo file before first() is
 * called. PointsMemo scopes nest by a depth counter; remember and recall do nothing at depth zero.
 */
#include "league/TeamFile.h"

#include "league/Team.h"
#include "records/ReadOnlySession.h"
#include "records/RecordFiles.h"
#include "records/SeasonFiles.h"

#include <cstring>
#include <filesystem>
#include <system_error>

void TeamRosterStruct::clear()
{
    for (int entry = 0; entry < kEntries; ++entry)
        setPlayerId(entry, -1);
    // The active bytes start at kActive (64), after the 32 two-byte ids, so this zeroes bytes
    // 64-95.
    std::memset(bytes + kActive, 0, kEntries);
}

TeamFile::TeamFile(Preferences& preferences, SeasonState& seasonState, Schedule& schedule, MapFactory& cache,
                   PlayerQuery& playerQuery)
    : m_preferences(preferences), m_seasonState(seasonState), m_schedule(schedule), m_cache(cache),
      m_playerQuery(playerQuery)
{
}

int TeamFile::openForSeason(int year)
{
    // A season that cannot be opened must not leave the previous one open
    // under the new year.
    m_file.close();
    const int result =
        openOrCreateRecordFile(m_file, seasonFileName("TEAM_%d.DB", year), &m_record, kRecordSize, year);
    // In a read-only session a leftover undo file is not applied, and it stays where it is.
    if (result == 0 && !ReadOnlySession::active()) {
        std::string failure;
        if (undoUnfinishedSave(year, failure) != 0) {
            // Half of a joint save is no season to work on: the file stays
            // closed until the undo file can be put back.
            m_file.close();
            return 1;
        }
    }
    // Reached whether or not the open succeeded; result still carries the open's answer.
    m_file.first();
    return result;
}

int TeamFile::writeSlot(int slot, const std::uint8_t* bytes)
{
    if (m_file.seek(slot) != 0)
        return 1;
    // The bytes pass through the shared record buffer, so m_record afterwards holds what was
    // written.
    std::memcpy(m_record.bytes, bytes, sizeof m_record.bytes);
    return m_file.update();
}

int TeamFile::saveTogether(const std::vector<Team*>& teams, std::string& failure)
{
    if (!m_file.isOpen()) {
        failure = "the franchise file is not open";
        return 1;
    }
    struct Kept {
        Team* team;
        TeamRecord record;
    };
    std::vector<Kept> kept;
    // Each record is read from the file, not taken from the Team in memory, so kept holds the
    // file's state before this save.
    for (Team* team : teams) {
        if (m_file.seekAndRead(team->slot()) != 0) {
            failure = "a franchise's record cannot be read";
            return 1;
        }
        kept.push_back({team, m_record});
    }
    const std::string undoName = seasonFileName(kUndoPattern, m_file.year());
    // Each undo record is 3140 bytes: the slot as a 4-byte integer, then the 3136 record bytes. If
    // this step fails, nothing has been written yet, so there is nothing to put back.
    if (replaceRecordFile(
            undoName, m_file.year(), kUndoRecordSize, int(kept.size()),
            [&](int index, unsigned char* area) {
                bytes::putI32(area, kept[std::size_t(index)].team->slot());
                std::memcpy(area + 4, kept[std::size_t(index)].record.bytes, TeamRecord::kSize);
            },
            failure) != 0)
        return 1;

    std::size_t written = 0;
    m_file.beginBatch();
    // Stops at the first save that fails. For example, with three franchises and the second
    // failing, written is 1.
    while (written < kept.size() && kept[written].team->save() == 0)
        ++written;
    // The batch is ended even after a failed save; an end that fails also counts as a failed save.
    const bool saved = m_file.endBatch() == 0 && written == kept.size();
    std::error_code ec;
    if (saved) {
        std::filesystem::remove(undoName, ec);
        return 0;
    }
    failure = m_file.failureReason().empty() ? "the franchise file could not be written" : m_file.failureReason();
    // The failed record was put back by the engine; the ones before it, and
    // those a failed sync leaves in doubt, are put back from what was kept.
    bool restored = true;
    // Every kept record is written back, not only those saved. writeSlot runs before the &&
    // restored test, so one failure does not skip the slots after it.
    for (const Kept& k : kept)
        restored = writeSlot(k.team->slot(), k.record.bytes) == 0 && restored;
    // When any write-back failed, the undo file stays, and the next openForSeason retries it.
    if (restored)
        std::filesystem::remove(undoName, ec);
    return 1;
}

int TeamFile::undoUnfinishedSave(int year, std::string& failure)
{
    const std::string undoName = seasonFileName(kUndoPattern, year);
    std::error_code ec;
    // An empty name or a missing file means there is no unfinished save.
    if (undoName.empty() || !std::filesystem::exists(undoName, ec))
        return 0;
    bool restored = true;
    if (readRecordFile(
            undoName, kUndoRecordSize,
            [&](const unsigned char* area) {
                const int slot = bytes::getI32(area);
                // The slot must be in range and in use. Because writeSlot is evaluated before
                // restored, a bad entry does not stop the entries after it from being written.
                restored = slot >= 0 && slot < DBFile::kSlotCount && m_file.isUsed(slot) &&
                           writeSlot(slot, area + 4) == 0 && restored;
            },
            failure) != 0)
        return 1;
    if (!restored) {
        failure = "a franchise's record could not be put back";
        return 1;
    }
    std::filesystem::remove(undoName, ec);
    return 0;
}

void TeamFile::clearRecordArea()
{
    std::memset(m_record.bytes, 0, sizeof m_record.bytes);
    bytes::putI16(m_record.bytes + TeamRecord::kTeamId, -1);
    bytes::putI16(m_record.bytes + TeamRecord::kDivisionId, -1);
    bytes::putI16(m_record.bytes + TeamRecord::kLeagueId, -1);
}

TeamFile::PointsMemo::PointsMemo(TeamFile& file)
    : m_file(file)
{
    ++m_file.m_memoDepth;
}

TeamFile::PointsMemo::~PointsMemo()
{
    // Only the outermost scope empties the memo, so nested scopes share what was remembered.
    if (--m_file.m_memoDepth == 0)
        m_file.m_memo.clear();
}

// The key is the franchise's address, the code and the week; value is left untouched when the
// answer is false.
bool TeamFile::recall(const void* team, int code, int week, int& value) const
{
    if (m_memoDepth == 0)
        return false;
    const auto it = m_memo.find({team, code, week});
    if (it == m_memo.end())
        return false;
    value = it->second;
    return true;
}

void TeamFile::remember(const void* team, int code, int week, int value)
{
    // Outside any scope nothing is stored, so figures read without a memo cannot go stale.
    if (m_memoDepth > 0)
        m_memo[{team, code, week}] = value;
}
