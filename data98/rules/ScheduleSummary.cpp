/*
 * Counts the games and byes in each NFL week of the schedule and turns those counts into text.
 * scheduledWeeks reads and normalizes each week's stored block. scheduleSummary groups runs of
 * equal weeks, which is why WeekGames compares both counts.
 */
#include "rules/ScheduleSummary.h"

#include "scoring/Schedule.h"

namespace {

// "no games", "1 game", "6 games".
std::string counted(int count, const char* what)
{
    if (count == 0)
        return std::string("no ") + what + "s";
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

std::string wordsFor(const WeekGames& week)
{
    // When both counts are zero the week reads "no games", not "no games and no byes".
    if (week.games == 0 && week.byes == 0)
        return "no games";
    return counted(week.games, "game") + " and " + counted(week.byes, "bye");
}

} // namespace

std::vector<WeekGames> scheduledWeeks(const Schedule& schedule)
{
    std::vector<WeekGames> weeks;
    ScheduleFantWeek block;
    for (int week = 0; week < schedule.nflWeeks(); ++week) {
        // If any week cannot be read, the weeks already counted are dropped and the caller gets no
        // weeks rather than part of a season.
        if (schedule.storedFantasyWeek(week, block) != 0)
            return {};
        // Counted as the schedule editor shows the week: normalized, so an
        // id that names no franchise is a BYE and a BYE is the away side.
        schedule.normalizeWeek(block);
        WeekGames counts;
        // The loop stops at the first slot whose home id is not positive, so slots after it are
        // never counted.
        for (int slot = 0; slot < ScheduleFantWeek::kSlots && block.home(slot) > 0; ++slot)
            ++(block.away(slot) == Schedule::kBye ? counts.byes : counts.games);
        weeks.push_back(counts);
    }
    return weeks;
}

std::string scheduleSummary(const std::vector<WeekGames>& weeks)
{
    std::string summary;
    for (std::size_t first = 0; first < weeks.size();) {
        std::size_t last = first;
        while (last + 1 < weeks.size() && weeks[last + 1] == weeks[first])
            ++last;
        // A single run that covers every week gives one line, e.g. 17 weeks of 6 games and 1 bye
        // give "6 games and 1 bye each week" rather than "Weeks 1-17: ...".
        if (first == 0 && last + 1 == weeks.size())
            return wordsFor(weeks[first]) + " each week";
        if (!summary.empty())
            summary += '\n';
        summary += first == last ? "Week " + std::to_string(first + 1)
                                 : "Weeks " + std::to_string(first + 1) + "-" + std::to_string(last + 1);
        summary += ": " + wordsFor(weeks[first]);
        first = last + 1;
    }
    return summary;
}
