/*
 * Records what each already-scored week held before a merge changes it, then reports what the
 * merge changed. The constructor notes which weeks had statistics. keep() and note() must run
 * before the figures change, so that they copy the earlier stat blocks and franchise week scores.
 * finish() scores those copies against the cache as it is now. It builds player, franchise, game
 * and place entries, appends them to the season's tab-separated log, and empties the kept weeks.
 * logLineOf writes the five-field line that parseLogLine reads back, and readLog keeps only the
 * lines that parse.
 */
#include "rules/Corrections.h"

#include "league/FieldKind.h"
#include "league/MapFactory.h"
#include "league/Player.h"
#include "league/PlayerStats.h"
#include "league/Pro.h"
#include "league/Team.h"
#include "records/AppendLog.h"
#include "records/CodePage.h"
#include "records/SeasonFiles.h"
#include "records/SeasonState.h"
#include "records/Singleton.h"
#include "scoring/PlayerPoints.h"
#include "scoring/Schedule.h"
#include "standings/SeasonStandings.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace corrections {

namespace {

// Passed to both value() calls, so that a player's points before and after are worked out with the
// same code.
constexpr int kWeekPoints = 88;
constexpr const char* kLogPattern = "Corrections_%d.txt";

// A name as the log keeps it: UTF-8, no tab to break its columns.
std::string logText(const std::string& codePageText)
{
    std::string text = codepage::toUtf8(codePageText);
    // parseLogLine refuses any line that does not split into exactly five tab-separated fields, so
    // a name left with a tab would make its whole entry unreadable later.
    std::replace(text.begin(), text.end(), '\t', ' ');
    return text;
}

std::string pointsChange(long long before, long long after)
{
    return std::to_string(before) + " -> " + std::to_string(after) + " points";
}

// "A-B" and who won it.
std::string scoreText(int home, int away, const std::string& homeName, const std::string& awayName)
{
    const std::string score = std::to_string(home) + "-" + std::to_string(away);
    if (home == away)
        return score + ", tied";
    return score + ", " + (home > away ? homeName : awayName) + " won";
}

int sign(int difference)
{
    // Gives 1, -1 or 0; for example 3 gives 1, -7 gives -1 and 0 gives 0. Games are compared by
    // who leads, not by the margin.
    return (difference > 0) - (difference < 0);
}

} // namespace

std::string lineOf(const Entry& entry)
{
    const std::string week = "week " + std::to_string(entry.week) + ": ";
    // Player entries leave out the kind word; every other kind names itself.
    if (entry.kind == "player")
        return week + entry.who + " " + entry.change;
    return week + entry.kind + " " + entry.who + " " + entry.change;
}

int Correction::lastWeekChanged() const
{
    // Starting at 0 makes a correction with no entries answer 0.
    int week = 0;
    for (const Entry& entry : entries)
        week = std::max(week, entry.week);
    return week;
}

std::vector<std::string> reportLines(const Correction& correction)
{
    std::vector<std::string> lines;
    // With no weeks merged again, nothing is printed. With weeks but no entries, the single
    // kNoFiguresChanged line is printed.
    if (!correction.correctedWeeks())
        return lines;
    for (const Entry& entry : correction.entries)
        lines.push_back(lineOf(entry));
    if (lines.empty())
        lines.push_back(kNoFiguresChanged);
    return lines;
}

Watch::Watch(Singleton& registry) : m_registry(registry)
{
    const SeasonState& state = registry.seasonState();
    // A snapshot taken once, so that a week gaining its first statistics during the merge is never
    // treated as a correction.
    for (int week = 0; week < kWeekSlots; ++week)
        m_hadStats.push_back(state.weekHasStats(week) != 0);
}

Watch::Kept* Watch::kept(int week)
{
    for (Kept& k : m_kept)
        if (k.week == week)
            return &k;
    return nullptr;
}

void Watch::keep(int week)
{
    // Weeks out of range, weeks without statistics at construction, and weeks already kept are
    // ignored, so only the first call captures the week's earlier state.
    if (week < 0 || week >= int(m_hadStats.size()) || !m_hadStats[std::size_t(week)] || kept(week))
        return;
    Kept& k = m_kept.emplace_back();
    k.week = week;
    // The offensive units are cleared when a week starts and gather what
    // their players' records bring, so each of them may change with any
    // record; a defense or special-teams unit changes only by its own.
    if (const PlyrList* players = m_registry.cache().players())
        for (const Player* player : *players)
            if (player->position() >= Pro::kUnitQB && player->position() < Pro::kUnitDEF)
                k.players.emplace(player->id(), weekOf(player, week));
    if (const TeamList* teams = m_registry.cache().teams())
        for (const Team* team : *teams)
            k.franchises.push_back(standings::weekScore(*team, week));
}

void Watch::note(int week, int id)
{
    Kept* k = kept(week);
    // An id that is already kept, such as an offensive unit kept by keep(), is not overwritten, so
    // its earliest block stays.
    if (!k || k->players.count(id))
        return;
    const PlyrIntMap* byId = m_registry.cache().playerIndex(1);
    // The default iterator is never dereferenced: every use first checks byId.
    const auto found = byId ? byId->find(id) : PlyrIntMap::const_iterator{};
    // A player the merge creates had no points.
    k->players.emplace(id, byId && found != byId->end() ? weekOf(found->second, week) : KeptWeek{});
}

Watch::KeptWeek Watch::weekOf(const Player* player, int week) const
{
    return {true, player->position(), player->stats().weeks[std::size_t(week)]};
}

Correction Watch::finish(std::vector<std::string>& messages)
{
    Correction correction;
    // Ascending order puts the entries in week order and makes m_kept.back() the latest week,
    // which the place entries use.
    std::sort(m_kept.begin(), m_kept.end(), [](const Kept& a, const Kept& b) { return a.week < b.week; });
    const PlyrIntMap* byId = m_registry.cache().playerIndex(1);
    const TeamList* teams = m_registry.cache().teams();
    const std::size_t franchiseCount = teams ? teams->size() : 0;
    const Schedule& schedule = m_registry.schedule();
    bool totalsChanged = false;

    for (const Kept& k : m_kept) {
        const int week = k.week;
        correction.weeks.push_back(week + 1);

        for (const auto& [id, kept] : k.players) {
            const auto found = byId ? byId->find(id) : PlyrIntMap::const_iterator{};
            // Players no longer in the id index after the merge are skipped.
            if (!byId || found == byId->end())
                continue;
            const Player& player = *found->second;
            const StatBlock& block = player.stats().weeks[std::size_t(week)];
            // Most of a corrected week comes back as it was: only a week
            // whose figures changed is scored, before and after.
            if (kept.existed && kept.position == player.position() &&
                std::memcmp(kept.block.bytes, block.bytes, sizeof block.bytes) == 0)
                continue;
            int was = 0;
            // A player who had no kept record scores 0 before. Otherwise, the current stats get
            // the kept block put back and are scored with the kept position.
            if (kept.existed) {
                PlayerStats before = player.stats();
                before.weeks[std::size_t(week)] = kept.block;
                was = PlayerPoints(m_registry.scoring(), m_registry.pro(), m_registry.seasonState(), before,
                                   kept.position)
                          .value(kWeekPoints, week);
            }
            const int now = player.value(kWeekPoints, week);
            if (now != was)
                correction.entries.push_back({week + 1, "player", logText(player.name()), pointsChange(was, now)});
        }

        // The week's totals after the merge, by franchise.
        std::vector<int> totals;
        // Schedule slots name franchises by id, so ids are mapped to the cache index that totals
        // and kept franchises share.
        std::map<int, std::size_t> indexOf;
        for (std::size_t f = 0; f < franchiseCount; ++f) {
            const Team& team = *(*teams)[f];
            totals.push_back(standings::weekScore(team, week));
            indexOf[team.id()] = f;
            // A franchise beyond the snapshot's count compares against 0.
            const int was = f < k.franchises.size() ? k.franchises[f] : 0;
            if (totals[f] != was) {
                totalsChanged = true;
                correction.entries.push_back({week + 1, "franchise", logText(team.name()), pointsChange(was, totals[f])});
            }
        }

        ScheduleFantWeek block;
        // Games are compared only when the stored week is answered with 0. Slots whose home or
        // away id is not a current franchise are skipped.
        if (schedule.storedFantasyWeek(week, block) == 0 && franchiseCount > 0)
            for (int slot = 0; slot < ScheduleFantWeek::kSlots; ++slot) {
                const auto home = indexOf.find(block.home(slot));
                const auto away = indexOf.find(block.away(slot));
                if (home == indexOf.end() || away == indexOf.end())
                    continue;
                const std::size_t h = home->second;
                const std::size_t a = away->second;
                const int homeWas = h < k.franchises.size() ? k.franchises[h] : 0;
                const int awayWas = a < k.franchises.size() ? k.franchises[a] : 0;
                // Only a turned result is logged. For example, 80-75 before gives 1 and 80-82
                // after gives -1, so the entry is "80-75, HOME won -> 80-82, AWAY won". A tie
                // becoming a win also counts.
                if (sign(homeWas - awayWas) == sign(totals[h] - totals[a]))
                    continue;
                const std::string homeName = logText((*teams)[h]->name());
                const std::string awayName = logText((*teams)[a]->name());
                correction.entries.push_back({week + 1, "game", homeName + " - " + awayName,
                                              scoreText(homeWas, awayWas, homeName, awayName) + " -> " +
                                                  scoreText(totals[h], totals[a], homeName, awayName)});
            }
    }

    if (totalsChanged) {
        // Places move only when a franchise's total did. The table before is
        // the table now with the kept weeks' totals put back.
        SeasonTable now;
        std::string failure;
        standings::seasonTable(m_registry, kWholeSeason, now, failure);
        standings::Input before = now.input;
        for (std::size_t i = 0; i < m_kept.size(); ++i) {
            const std::size_t week = std::size_t(m_kept[i].week);
            // Weeks past throughWeek, or not marked played, are left as they are now, because they
            // take no part in the table.
            if (int(week) >= before.throughWeek || week >= before.played.size() || !before.played[week])
                continue;
            for (std::size_t f = 0; f < before.points.size() && f < m_kept[i].franchises.size(); ++f)
                before.points[f][week] = m_kept[i].franchises[f];
        }
        std::vector<int> placeBefore(before.franchises.size(), 0);
        // Before and after are ranked with the same table settings, so only the restored totals
        // can move a place.
        for (const standings::Row& row : standings::leagueTable(before, now.settings.table()))
            placeBefore[std::size_t(row.franchise)] = row.place;
        for (const standings::Row& row : now.rows) {
            const int was = placeBefore[std::size_t(row.franchise)];
            if (was != row.place)
                correction.entries.push_back({m_kept.back().week + 1, "place",
                                              logText(now.input.franchises[std::size_t(row.franchise)].name),
                                              std::to_string(was) + " -> " + std::to_string(row.place)});
        }
    }

    if (!correction.entries.empty()) {
        // One stamp for every line of this merge lets its lines be grouped when read back.
        const std::string stamp = appendlog::nowStamp();
        std::vector<std::string> lines;
        for (const Entry& e : correction.entries)
            lines.push_back(logLineOf({stamp, e}));
        const std::string name = logFileName(m_registry.pro().year());
        std::string failure;
        // A failed append still returns the correction; only a message is added.
        if (appendlog::append(name, lines, failure) != 0)
            messages.push_back("The corrections could not be added to the season's log " + name + " (" + failure +
                               "); they are shown here only.");
    }
    // Emptying the kept weeks makes a second finish() answer no weeks and no entries.
    m_kept.clear();
    return correction;
}

std::string logFileName(int year)
{
    return seasonFileName(kLogPattern, year);
}

std::string logLineOf(const LogLine& line)
{
    const Entry& e = line.entry;
    return line.stamp + "\tweek " + std::to_string(e.week) + "\t" + e.kind + "\t" + e.who + "\t" + e.change;
}

bool parseLogLine(const std::string& line, LogLine& out)
{
    std::vector<std::string> fields;
    std::size_t from = 0;
    // Splits at each tab. The text after the last tab is added below, so "a\tb" gives two fields
    // and a line without tabs gives one.
    for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
        fields.push_back(line.substr(from, tab - from));
    fields.push_back(line.substr(from));
    if (fields.size() != 5 || fields[1].rfind("week ", 0) != 0)
        return false;
    int week = 0;
    // Reads the digits after "week ". For example, "week 12" gives 12. Refusing a further digit
    // once the number passes 99 limits it to three digits.
    for (std::size_t i = 5; i < fields[1].size(); ++i) {
        if (fields[1][i] < '0' || fields[1][i] > '9' || week > 99)
            return false;
        week = week * 10 + (fields[1][i] - '0');
    }
    // "week " with no digits, or week 0, is refused, since weeks count from 1.
    if (fields[1].size() == 5 || week < 1)
        return false;
    out = {fields[0], {week, fields[2], fields[3], fields[4]}};
    return true;
}

int readLog(int year, std::vector<LogLine>& lines, std::string& failure)
{
    lines.clear();
    std::vector<std::string> text;
    // A file that cannot be read answers 1 with its reason. Lines that do not parse are dropped
    // without notice.
    if (appendlog::read(logFileName(year), text, failure) != 0)
        return 1;
    for (const std::string& line : text) {
        LogLine parsed;
        if (parseLogLine(line, parsed))
            lines.push_back(std::move(parsed));
    }
    return 0;
}

} // namespace corrections
