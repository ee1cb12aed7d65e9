/*
 * Reads each chosen weekly file's season, game-type and week columns to find the regular-season
 * weeks of the open season it holds, and marks each such week by whether the season already has
 * its statistics. offerStatsWeeks builds the offer; suggested and filesFor then work only from its
 * weeks and fileWeeks, so the paths given to filesFor must be in the same order.
 */
#include "publicdata/StatsWeeks.h"

#include "league/FieldKind.h"
#include "league/Pro.h"
#include "publicdata/NflImportCommon.h"
#include "records/CsvFile.h"
#include "records/SeasonState.h"
#include "records/Singleton.h"

#include <algorithm>

std::string statsWeeksText(const StatsWeeks& weeks)
{
    // Runs of weeks, each "A" or "A-B".
    std::vector<std::string> runs;
    // The outer loop has no step: the inner while leaves `it` at the start of the next run. For
    // {1,2,3,7} the runs are "1-3" and "7", giving "weeks 1-3 and 7".
    for (auto it = weeks.begin(); it != weeks.end();) {
        const int first = *it;
        int last = first;
        while (++it != weeks.end() && *it == last + 1)
            ++last;
        runs.push_back(last == first ? std::to_string(first)
                                     : std::to_string(first) + "-" + std::to_string(last));
    }
    if (runs.empty())
        return "no week";
    std::string text = weeks.size() == 1 ? "week " : "weeks ";
    for (std::size_t i = 0; i < runs.size(); ++i)
        text += (i == 0 ? "" : i + 1 == runs.size() ? " and " : ", ") + runs[i];
    return text;
}

StatsWeeks StatsWeeksOffer::suggested() const
{
    StatsWeeks taken;
    for (const Week& week : weeks)
        if (!week.imported)
            taken.insert(week.week);
    return taken;
}

std::vector<std::string> StatsWeeksOffer::filesFor(const std::vector<std::string>& paths,
                                                   const StatsWeeks& taken) const
{
    std::vector<std::string> files;
    // Stops at the shorter of paths and fileWeeks, so a path past the files read is never
    // returned.
    for (std::size_t i = 0; i < paths.size() && i < fileWeeks.size(); ++i)
        if (std::any_of(fileWeeks[i].begin(), fileWeeks[i].end(),
                        [&](int week) { return taken.count(week) > 0; }))
            files.push_back(paths[i]);
    return files;
}

StatsWeeksOffer offerStatsWeeks(Singleton& registry, const std::vector<std::string>& paths)
{
    // Every weekly layout names these three alike.
    static const std::vector<std::string> kColumns = {"season", "season_type", "week"};
    const Pro& pro = registry.pro();
    // Weeks beyond both the league's week count and kWeekSlots are ignored.
    const int lastWeek = std::min(pro.weeks(), kWeekSlots);
    StatsWeeksOffer offer;
    StatsWeeks all;
    for (const std::string& path : paths) {
        StatsWeeks held;
        // Nothing is kept: the rows are only looked at.
        readCsv(path, kColumns, kColumns.size(), [&](const CsvTable::Row& row) {
            int season = 0;
            int week = 0;
            if (nflimport::parseNumber(row.fields[0], season) && season == pro.year() &&
                row.fields[1] == "REG" && nflimport::parseNumber(row.fields[2], week) && week >= 1 &&
                week <= lastWeek)
                held.insert(week);
            // Returning false keeps no row; only `held` gathers the weeks.
            return false;
        });
        all.insert(held.begin(), held.end());
        offer.fileWeeks.push_back(std::move(held));
    }
    for (const int week : all) {
        // The season state counts weeks from 0.
        const bool imported = registry.seasonState().weekHasStats(week - 1) != 0;
        offer.weeks.push_back(
            {week, imported, "Week " + std::to_string(week) + (imported ? " (imported)" : "")});
    }
    return offer;
}
