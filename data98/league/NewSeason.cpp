#include "league/NewSeason.h"

#include "league/NflUnits.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "league/SeasonOpening.h"
#include "records/DBFile.h"
#include "records/LeftoverSweeper.h"
#include "records/SeasonFiles.h"
#include "records/Singleton.h"
#include "scoring/Schedule.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

std::string reason()
{
    return std::strerror(errno ? errno : EIO);
}

// Slot 0 the NFL schedule, slot 1 the fantasy schedule, both empty.
bool writeEmptySchedule(const std::string& path, int year)
{
    std::vector<std::uint8_t> area(std::size_t(ScheduleRecord::kSize), 0);
    DBFile file;
    if (file.create(path.c_str(), year, ScheduleRecord::kSize) != 0 ||
        file.open(path.c_str(), area.data(), ScheduleRecord::kSize) != 0)
        return false;
    const bool written = file.add() == 0 && file.add() == 0;
    file.close();
    return written;
}

std::string folderName()
{
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    return ec ? std::string("This folder") : here.string();
}

std::string joined(const std::vector<std::string>& messages)
{
    std::string text;
    for (const std::string& message : messages)
        text += (text.empty() ? "" : "\n") + message;
    return text;
}

// Why the folder cannot take a new season of the year: it holds the
// season's player file, or a schedule file that may hold a fantasy schedule
// someone made (never written over). Empty when it can.
std::string heldAlready(int year)
{
    const std::string yearText = std::to_string(year);
    const std::string players = seasonFileName("PLYR_%d.DB", year);
    const std::string schedule = seasonFileName("SCHED_%d.DB", year);
    std::error_code ec;
    if (std::filesystem::exists(players, ec))
        return folderName() + " already holds the " + yearText + " season.";
    if (std::filesystem::exists(schedule, ec))
        return folderName() + " already holds " + schedule + " of the " + yearText +
               " season; move it away to make the season anew.";
    return {};
}

} // namespace

std::vector<NewSeasonChoice> newSeasonChoices()
{
    std::vector<NewSeasonChoice> choices;
    Pro pro;
    for (int year = Pro::kLastYear; year > Pro::kFirstYear; --year) {
        pro.setYear(year);
        if (pro.year() != year)
            continue;
        std::error_code ec;
        choices.push_back({year, pro.teams(), pro.weeks(),
                           std::filesystem::exists(seasonFileName("PLYR_%d.DB", year), ec),
                           !heldAlready(year).empty()});
    }
    return choices;
}

NewSeasonResult createSeason(int year)
{
    NewSeasonResult result;
    Pro pro;
    pro.setYear(year);
    const std::string yearText = std::to_string(year);
    // A season of 1993 would be made but never opened (the program opens
    // seasons after 1993 only), so it is refused rather than left unusable.
    if (pro.year() == 0 || year <= Pro::kFirstYear) {
        result.message = "Gridmark knows the NFL seasons from " + std::to_string(Pro::kFirstYear + 1) + " to " +
                         std::to_string(Pro::kLastYear) + ", not " + yearText + ".";
        return result;
    }
    if (Singleton::exists()) {
        result.message = "Close the open season before making a new one.";
        return result;
    }
    if (result.message = heldAlready(year); !result.message.empty())
        return result;
    const std::string players = seasonFileName("PLYR_%d.DB", year);
    const std::string schedule = seasonFileName("SCHED_%d.DB", year);

    LeftoverSweeper sweeper;
    const std::vector<PlayerIdentity> units = nflUnits(pro, seasonTeams(pro));
    errno = 0;
    if (!writePlayerFile(players, year, units)) {
        result.message = "The player file " + players + " could not be written: " + reason() + ".";
        return result;
    }
    errno = 0;
    if (!writeEmptySchedule(schedule, year)) {
        result.message = "The schedule file " + schedule + " could not be written: " + reason() + ".";
        return result;
    }

    Singleton& registry = Singleton::instance();
    Preferences& prefs = registry.preferences();
    prefs.load();
    const SeasonOpenResult opened = openThisSeason(registry, year);
    // A new season starts on its first week, whatever week the season open
    // before was left at: the window's week box, the rosters and the schedule
    // editor all follow these two.
    if (opened.opened) {
        prefs.setNumber(Preferences::kSelectedWeek, 0);
        prefs.setNumber(Preferences::kReportWeek, 0);
    }
    if (!opened.opened) {
        result.message = "The " + yearText + " season could not be opened:\n" + joined(opened.messages);
    } else if (prefs.save() != 0) {
        result.message = prefs.saveFailureMessage();
    } else {
        result.created = true;
        result.message = "The " + yearText + " season is ready: " + std::to_string(pro.teams()) + " NFL teams, " +
                         std::to_string(units.size()) + " team units, " + std::to_string(pro.weeks()) + " weeks.";
    }
    Singleton::teardown();
    if (result.created)
        sweeper.keep();
    return result;
}

