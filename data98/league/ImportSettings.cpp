/*
 * Reads and writes the season's single import-settings record, which holds only the touchdown
 * distance. load starts from the defaults and takes a stored distance only when it lies within
 * 1-99. saveTouchdownDistance checks the same range before replacing the file with one record.
 */
#include "league/ImportSettings.h"

#include "records/Bytes.h"
#include "records/RecordFiles.h"
#include "records/SeasonFiles.h"

#include <cstdint>

namespace importsettings {

namespace {

// Both bounds are inclusive: 1 and 99 pass, while 0 and 100 fail.
bool validDistance(int yards)
{
    return yards >= ImportSettings::kLeastTouchdownDistance &&
           yards <= ImportSettings::kMostTouchdownDistance;
}

} // namespace

int load(int year, ImportSettings& settings, std::string& failure)
{
    // Reset first, so a failed read or an out-of-range value leaves the 10-yard default.
    settings = ImportSettings{};
    int stored = 0;
    const std::string name = seasonFileName(kPattern, year);
    const int status = readRecordFile(
        name, ImportSettingsRecord::kSize,
        [&](const unsigned char* area) {
            stored = bytes::getI16(area + ImportSettingsRecord::kTouchdownDistance);
        },
        failure);
    // On a read failure the message wraps the reader's own text, and the defaults stay in place.
    if (status != 0)
        failure = "The season's import settings cannot be read from " + name + " (" + failure + ").";
    // 0 is the default; a value no version writes is read as the default too.
    if (status == 0 && validDistance(stored))
        settings.touchdownDistance = stored;
    return status;
}

int saveTouchdownDistance(int year, int yards, std::string& failure)
{
    // The range is checked before the file is touched, so a bad value never replaces a good
    // record.
    if (!validDistance(yards)) {
        failure = "A touchdown distance is from " + std::to_string(ImportSettings::kLeastTouchdownDistance) +
                  " to " + std::to_string(ImportSettings::kMostTouchdownDistance) +
                  " yards: nothing was changed.";
        return 1;
    }
    const std::string name = seasonFileName(kPattern, year);
    // Exactly one record is written, so the callback ignores its index.
    if (replaceRecordFile(
            name, year, ImportSettingsRecord::kSize, 1,
            [&](int, unsigned char* area) {
                bytes::putI16(area + ImportSettingsRecord::kTouchdownDistance, std::int16_t(yards));
            },
            failure) != 0) {
        failure = "The touchdown distance could not be written to " + name + " (" + failure + ").";
        return 1;
    }
    return 0;
}

} // namespace importsettings
