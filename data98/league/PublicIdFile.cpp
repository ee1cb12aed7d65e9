/*
 * Reads and rewrites a season's public-id record file, turning each 32-byte record into a PublicId
 * and back through the byte helpers, with the file name built from the pattern and year.
 */
#include "league/PublicIdFile.h"

#include "records/Bytes.h"
#include "records/RecordFiles.h"
#include "records/SeasonFiles.h"

#include <cstdint>

namespace publicids {

int load(int year, std::vector<PublicId>& ids, std::string& failure)
{
    // Cleared first, so a missing or unreadable file leaves none from an earlier call.
    ids.clear();
    return readRecordFile(
        seasonFileName(kPattern, year), PublicIdRecord::kSize,
        [&](const unsigned char* area) {
            ids.push_back({bytes::getI16(area + PublicIdRecord::kPlayerId),
                           bytes::getText(area + PublicIdRecord::kPublicId, PublicIdRecord::kPublicIdSize)});
        },
        failure);
}

int replace(int year, const std::vector<PublicId>& ids, std::string& failure)
{
    return replaceRecordFile(
        seasonFileName(kPattern, year), year, PublicIdRecord::kSize, int(ids.size()),
        [&](int index, unsigned char* area) {
            const PublicId& id = ids[std::size_t(index)];
            // The cast keeps only the 16 bits the record holds.
            bytes::putI16(area + PublicIdRecord::kPlayerId, std::int16_t(id.playerId));
            bytes::putText(area + PublicIdRecord::kPublicId, PublicIdRecord::kPublicIdSize, id.publicId);
        },
        failure);
}

} // namespace publicids
