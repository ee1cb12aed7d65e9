/*
 * Reads and rewrites the season's hand-entry file, turning each record's 32-bit week mask into
 * (player id, week) pairs and back. load fills the set from the records, and replace groups the
 * pairs by player into one mask per record. add is a load, an insert and a replace in that order.
 */
#include "league/HandEntryFile.h"

#include "league/FieldKind.h"
#include "records/Bytes.h"
#include "records/RecordFiles.h"
#include "records/SeasonFiles.h"

#include <cstdint>
#include <map>
#include <vector>

namespace handentries {

int load(int year, HandEntries& entries, std::string& failure)
{
    // Emptied before reading so that pairs from an earlier call never mix with this season's.
    entries.clear();
    const std::string name = seasonFileName(kPattern, year);
    const int status = readRecordFile(
        name, HandEntryRecord::kSize,
        [&](const unsigned char* area) {
            const int id = bytes::getI16(area + HandEntryRecord::kPlayerId);
            const auto weeks = std::uint32_t(bytes::getI32(area + HandEntryRecord::kWeeks));
            // Bits above the last week slot are no week any version writes.
            for (int week = 0; week < kWeekSlots; ++week)
                if (weeks & (1u << week))
                    entries.insert({id, week});
        },
        failure);
    // The callback may already have inserted pairs before the read failed, so the set is emptied
    // again.
    if (status != 0) {
        entries.clear();
        failure = "The statistics entered by hand cannot be read from " + name + " (" + failure + ").";
    }
    return status;
}

int replace(int year, const HandEntries& entries, std::string& failure)
{
    std::map<int, std::uint32_t> byPlayer;
    // Weeks outside 0-19 are dropped. For example, (12, 3) and (12, 5) give one record for player
    // 12 with mask 0x28.
    for (const auto& [id, week] : entries)
        if (week >= 0 && week < kWeekSlots)
            byPlayer[id] |= 1u << week;
    // The map gives records ordered by player id; they are copied into a vector so the writer
    // callback can reach them by index.
    std::vector<std::pair<int, std::uint32_t>> records(byPlayer.begin(), byPlayer.end());
    const std::string name = seasonFileName(kPattern, year);
    if (replaceRecordFile(
            name, year, HandEntryRecord::kSize, int(records.size()),
            [&](int index, unsigned char* area) {
                const auto& [id, weeks] = records[std::size_t(index)];
                bytes::putI16(area + HandEntryRecord::kPlayerId, std::int16_t(id));
                bytes::putI32(area + HandEntryRecord::kWeeks, std::int32_t(weeks));
            },
            failure) != 0) {
        failure = "The statistics entered by hand could not be recorded in " + name + " (" + failure + ").";
        return 1;
    }
    return 0;
}

int add(int year, int playerId, int week, std::string& failure)
{
    HandEntries entries;
    if (load(year, entries, failure) != 0)
        return 1;
    // A pair that is already present leaves the file untouched and still answers 0.
    if (!entries.insert({playerId, week}).second)
        return 0;
    return replace(year, entries, failure);
}

} // namespace handentries
