/*
 * Imports a season's public NFL data: the games file into the NFL schedule and the games file, and
 * the roster file into the player database. Both imports take the same path: read the CSV by
 * column name, refuse the whole file when it is unreadable, check each row of the open season and
 * gather the faults of refused rows in a RowProblems by line, and write nothing until every row
 * has been checked. The schedule import writes the schedule record first and puts the old one back
 * if the games file then fails. The player import records new public ids before it writes any
 * player, writes all players in one batch, then reloads the season's players.
 */
#include "publicdata/NflImport.h"

#include "publicdata/NflImportCommon.h"

#include "league/MapFactory.h"
#include "league/Player.h"
#include "league/PlayerFile.h"
#include "league/PlayerQuery.h"
#include "league/Pro.h"
#include "records/CodePage.h"
#include "records/CsvFile.h"
#include "records/DBFile.h"
#include "records/Singleton.h"
#include "scoring/NflGameFile.h"
#include "scoring/Schedule.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_map>

using namespace nflimport;

namespace {

// --- Schedule ----------------------------------------------------------------

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
};

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
bool leapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// "2024-09-05".
bool parseDate(const std::string& text, Date& date)
{
    // Only the fixed shape YYYY-MM-DD with dashes at indexes 4 and 7 is taken, so "2024-9-5"
    // (eight characters) is refused before any number is read.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    if (!parseNumber(text.substr(0, 4), date.year) || !parseNumber(text.substr(5, 2), date.month) ||
        !parseNumber(text.substr(8, 2), date.day))
        return false;
    // February gets one extra day in a leap year, so "2024-02-29" is a date and "2023-02-29" is
    // not.
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return date.year >= 1900 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= kDays[date.month - 1] + (date.month == 2 && leapYear(date.year) ? 1 : 0);
}

// A season's regular-season games are played from its September to the
// February after it: from the 1st of September of its year to the last day
// of February of the next.
bool inSeason(const Date& date, int season)
{
    // For season 2024, 2024-09-05 and 2025-02-09 are in it, while 2024-08-30 and 2025-03-01 are
    // not.
    return (date.year == season && date.month >= 9) || (date.year == season + 1 && date.month <= 2);
}

// 1 Monday to 7 Sunday, as the schedule's day codes count.
int dayCode(const Date& date)
{
    // The year is taken back by one for January and February so that a leap day falls at the end
    // of the counted year; the sum modulo 7 gives 0 for Sunday up to 6 for Saturday.
    static const int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    const int y = date.month < 3 ? date.year - 1 : date.year;
    const int sunday0 = (y + y / 4 - y / 100 + y / 400 + kOffsets[date.month - 1] + date.day) % 7;
    // Sunday's 0 becomes 7. Worked example for 2024-09-05: y is 2024, 2024 + 506 - 20 + 5 + 4 + 5
    // = 2524, and 2524 % 7 = 4, which is Thursday.
    return sunday0 == 0 ? 7 : sunday0;
}

// "20:20" (seconds after it are allowed) as minutes after midnight; false
// when it is not a time of day.
bool parseKickoff(const std::string& text, int& minutes)
{
    int hours = 0;
    int minute = 0;
    int second = 0;
    // The hours take one or two digits before the colon, and at least two characters must follow
    // the colon for the minutes.
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon > 2 || text.size() < colon + 3 ||
        !parseNumber(text.substr(0, colon), hours) || !parseNumber(text.substr(colon + 1, 2), minute))
        return false;
    // Anything after the minutes must be exactly ":SS", so "20:20:00" passes and "20:20 ET" is
    // refused.
    if (text.size() > colon + 3 &&
        (text.size() != colon + 6 || text[colon + 3] != ':' || !parseNumber(text.substr(colon + 4), second)))
        return false;
    if (hours < 0 || hours > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    // For example, "20:20" gives 20 * 60 + 20 = 1220.
    minutes = hours * 60 + minute;
    return true;
}

// The most points a team can be taken to have scored in a game: the most
// any NFL team has scored is 73; a figure past this is a damaged field.
constexpr int kMostPoints = 199;

// A score: false when the field is neither empty ("", "NA": the game is not
// played yet, -1) nor a score.
bool parseScore(const std::string& text, int& score)
{
    // -1 is set first, so both a missing field and a refused one leave -1; the caller tells them
    // apart with isMissing.
    score = -1;
    if (isMissing(text))
        return true;
    int value = 0;
    if (!parseNumber(text, value) || value < 0 || value > kMostPoints)
        return false;
    score = value;
    return true;
}

// Each value indexes row.fields directly, so this enum and the name list below must stay in the
// same order.
enum ScheduleColumn { kSeason, kGameType, kWeek, kGameday, kAwayTeam, kHomeTeam, kGametime, kAwayScore, kHomeScore, kGameId };
const std::vector<std::string> kScheduleColumns = {"season",   "game_type",  "week",       "gameday",    "away_team",
                                                   "home_team", "gametime", "away_score", "home_score", "game_id"};
// readCsv gets this as the number of needed columns: a file lacking one of the first six names is
// refused, while the last four may be absent.
constexpr std::size_t kNeededScheduleColumns = 6;

// Expects the games sorted in playing order and builds one block for each schedule week: its games
// in that order, then an off-day entry for each team with no game that week.
std::vector<ScheduleNflWeek> nflWeeks(const std::vector<NflGame>& games, const std::vector<int>& teams)
{
    std::vector<ScheduleNflWeek> weeks(static_cast<std::size_t>(Schedule::kWeeks));
    for (int week = 0; week < Schedule::kWeeks; ++week) {
        ScheduleNflWeek& block = weeks[std::size_t(week)];
        block = ScheduleNflWeek{};
        int entry = 0;
        std::set<int> playing;
        const NflGame* sunday = nullptr;
        for (const NflGame& game : games) {
            if (game.week != week)
                continue;
            block.setGame(entry++, game.dayCode, game.month, game.day, game.home, game.away);
            playing.insert(game.home);
            playing.insert(game.away);
            // Dating reference for the week's off days: the week's first game, replaced by the
            // first Sunday game once one appears.
            if (!sunday || (game.dayCode == 7 && sunday->dayCode != 7))
                sunday = &game;
        }
        // A week without games stays an empty block, and no team is given an off day in it.
        if (!sunday)
            continue;
        for (int team : teams)
            if (!playing.count(team))
                block.setGame(entry++, ScheduleNflWeek::kOffDay, sunday->month, sunday->day, team, -1);
    }
    return weeks;
}

} // namespace

ScheduleImportResult importSchedule(Singleton& registry, const std::string& path)
{
    ScheduleImportResult result;
    const Pro& pro = registry.pro();
    const int year = pro.year();
    const CsvTable table = readCsv(path, kScheduleColumns, kNeededScheduleColumns);
    if (const std::string refusal = unreadable(table, path); !refusal.empty()) {
        result.messages.push_back(refusal);
        return result;
    }

    RowProblems problems;
    // Rows the CSV reader could not split are counted as problems under their own lines.
    problems.addMalformed(table);
    std::set<std::string> otherSeasons;
    int seasonRows = 0;
    std::vector<NflGame> games;
    std::vector<unsigned> lines;
    for (const CsvTable::Row& row : table.rows) {
        const auto field = [&row](ScheduleColumn c) -> const std::string& { return row.fields[std::size_t(c)]; };
        int season = 0;
        // A season field that is not a number also counts as another season, and its text is
        // listed in the refusal message.
        if (!parseNumber(field(kSeason), season) || season != year) {
            otherSeasons.insert(field(kSeason));
            result.skipped.add(SkippedRows::kOtherSeason, field(kSeason));
            continue;
        }
        // Counted before any other check, so a file of the right season whose every row is refused
        // gets the "no regular-season game" message rather than the other-season one.
        ++seasonRows;
        if (field(kGameType) != "REG") {
            result.skipped.add(SkippedRows::kNotRegularSeason, field(kGameType));
            continue;
        }
        NflGame game;
        int week = 0;
        Date date;
        game.home = pro.seasonTeamIndex(field(kHomeTeam), year);
        game.away = pro.seasonTeamIndex(field(kAwayTeam), year);
        if (game.home < 0 || game.away < 0) {
            if (game.home < 0)
                problems.unknownTeam(field(kHomeTeam), row.line);
            // When both teams are unknown, the away name is recorded only if it differs from the
            // home name, so the same text is not listed twice for one line.
            if (game.away < 0 && field(kAwayTeam) != field(kHomeTeam))
                problems.unknownTeam(field(kAwayTeam), row.line);
            continue;
        }
        // The file counts weeks from 1 and they are checked against pro.weeks(); the game stores
        // them from 0 (see game.week below).
        if (!parseNumber(field(kWeek), week) || week < 1 || week > pro.weeks()) {
            problems.add(row.line, "week " + quoted(field(kWeek)) + " is not a week of the " + std::to_string(year) +
                                       " season (1 to " + std::to_string(pro.weeks()) + ")");
            continue;
        }
        if (!parseDate(field(kGameday), date)) {
            problems.add(row.line, "the game day " + quoted(field(kGameday)) + " is not a date (YYYY-MM-DD)");
            continue;
        }
        if (!inSeason(date, year)) {
            problems.add(row.line, "the game day " + field(kGameday) + " is not in the " +
                                       std::to_string(year) + " season (September " + std::to_string(year) +
                                       " to February " + std::to_string(year + 1) + ")");
            continue;
        }
        // An empty or "NA" kickoff leaves game.kickoff as NflGame sets it; the sort below places
        // any negative kickoff after the other games of its day.
        if (!isMissing(field(kGametime)) && !parseKickoff(field(kGametime), game.kickoff)) {
            problems.add(row.line,
                         "the kickoff " + quoted(field(kGametime)) + " is not a time of day (HH:MM)");
            continue;
        }
        if (!parseScore(field(kHomeScore), game.homeScore) ||
            !parseScore(field(kAwayScore), game.awayScore)) {
            // The home score is named only when its own field failed to parse (it is -1 and not
            // missing); in every other case the away field is the one refused.
            const bool home = game.homeScore < 0 && !isMissing(field(kHomeScore));
            problems.add(row.line, std::string("the ") + (home ? "home" : "away") + " score " +
                                       quoted(field(home ? kHomeScore : kAwayScore)) +
                                       " is not a score (0 to " + std::to_string(kMostPoints) +
                                       ", or empty for a game not played)");
            continue;
        }
        // A game must have both scores or neither: one alone is refused.
        if ((game.homeScore < 0) != (game.awayScore < 0)) {
            problems.add(row.line, std::string("the game has a ") + (game.homeScore < 0 ? "away" : "home") +
                                       " score and no " + (game.homeScore < 0 ? "home" : "away") + " score");
            continue;
        }
        if (game.home == game.away) {
            problems.add(row.line, "a team cannot play itself");
            continue;
        }
        game.week = week - 1;
        // Checks only the games already accepted, so the first row of a team in a week is kept and
        // every later row for it is refused.
        const auto plays = [&](int team) {
            return std::any_of(games.begin(), games.end(), [&](const NflGame& g) {
                return g.week == game.week && (g.home == team || g.away == team);
            });
        };
        if (plays(game.home) || plays(game.away)) {
            // When both teams already play, the home team is the one named.
            const int twice = plays(game.home) ? game.home : game.away;
            problems.add(row.line, pro.teamName(false, twice) + " already plays in week " + std::to_string(week));
            continue;
        }
        game.year = date.year;
        game.month = date.month;
        game.day = date.day;
        game.dayCode = dayCode(date);
        game.gameId = field(kGameId);
        games.push_back(game);
    }
    // Problem lines are counted once each, even when one row was recorded more than once.
    result.rowsSkipped = result.skipped.count() + problems.count();
    problems.tell(result.messages, year);

    // With no row of the open season at all, the other-season message goes in front of the row
    // messages.
    if (seasonRows == 0) {
        result.messages.insert(result.messages.begin(), otherSeasonMessage(path, "games", year, otherSeasons));
        return result;
    }
    if (games.empty()) {
        result.messages.push_back(path + " holds no regular-season game of the " + std::to_string(year) +
                                  " season that could be imported: nothing was imported.");
        return result;
    }

    // Each week in the order it is played: by day, then kickoff (a game
    // without one after the others of its day), then file order.
    std::stable_sort(games.begin(), games.end(), [](const NflGame& a, const NflGame& b) {
        // A game with no kickoff gets 24 * 60 = 1440, past the latest valid kickoff of 1439;
        // stable_sort keeps file order among games with the same key.
        const auto key = [](const NflGame& g) {
            return std::make_tuple(g.week, g.year, g.month, g.day, g.kickoff < 0 ? 24 * 60 : g.kickoff);
        };
        return key(a) < key(b);
    });
    // Distinct weeks with a game, for the summary.
    std::set<int> weeks;
    for (const NflGame& game : games)
        weeks.insert(game.week);

    // The schedule file first: the engine puts the old record back when the
    // write fails. Should the games file then fail, the old NFL schedule goes
    // back too, so the season keeps both as they were.
    Schedule& schedule = registry.schedule();
    // A copy of the current NFL schedule, written back if the games file fails.
    std::vector<ScheduleNflWeek> before(static_cast<std::size_t>(Schedule::kWeeks));
    // A nonzero return means no NFL schedule record could be loaded, and nothing has been written
    // yet.
    if (schedule.loadNflSchedule() != 0) {
        result.messages.push_back("The schedule file of the " + std::to_string(year) +
                                  " season holds no NFL schedule record: nothing was imported.");
        return result;
    }
    for (int week = 0; week < Schedule::kWeeks; ++week)
        schedule.nflWeek(week, before[std::size_t(week)]);
    // Every team that plays in the season gets an off-day entry in each week where it has no game.
    std::vector<int> teams;
    for (int team = 0; team < Pro::kKnownTeams; ++team)
        if (pro.playedIn(team, year))
            teams.push_back(team);
    // If this write fails, nothing has changed yet, so the import stops here.
    if (schedule.saveNflSchedule(nflWeeks(games, teams)) != 0) {
        result.messages.push_back("The NFL schedule could not be written: " + schedule.failureReason() +
                                  ". Nothing was imported.");
        return result;
    }
    std::string failure;
    if (nflgames::replace(year, games, failure) != 0) {
        std::string message = "The games file could not be written: " + failure + ". Nothing was imported.";
        // The old schedule is written back; only when that also fails does the message say that
        // the new schedule was kept.
        if (schedule.saveNflSchedule(before) != 0)
            message = "The games file could not be written: " + failure +
                      ". The NFL schedule was stored without its times and scores; import the file again once "
                      "the fault is mended.";
        result.messages.push_back(message);
        return result;
    }
    result.imported = true;
    result.games = int(games.size());
    result.weeks = int(weeks.size());
    return result;
}

// For example "1 game in 1 week imported, 0 rows skipped".
std::string scheduleImportSummary(const ScheduleImportResult& result)
{
    return counted(result.games, "game") + " in " + counted(result.weeks, "week") + " imported, " +
           counted(result.rowsSkipped, "row") + " skipped";
}

// Skipped kinds come first, then the row faults and failures, in the order the import gave them.
std::vector<std::string> importDetails(const SkippedRows& skipped, const std::vector<std::string>& messages)
{
    std::vector<std::string> details = skipped.lines();
    details.insert(details.end(), messages.begin(), messages.end());
    return details;
}

// --- Players -------------------------------------------------------------------

namespace {

// Indexes row.fields, so it must keep the order of kPlayerColumns.
enum PlayerColumn { kPlayerSeason, kTeam, kPosition, kFullName, kGsisId };
const std::vector<std::string> kPlayerColumns = {"season", "team", "position", "full_name", "gsis_id"};

struct Listed {
    std::string publicId;
    std::string name; // in the code page, cut to the record
    int team = 0;
    int position = 0;
};

} // namespace

// The name is converted to the code page first, so both the length check and the cut count
// single-byte characters.
std::string recordPlayerName(const std::string& utf8)
{
    std::string name = codepage::fromUtf8(utf8);
    constexpr std::size_t kLongest = PlayerRecord::kNameSize - 1;
    if (name.size() <= kLongest)
        return name;
    // Cut after the last word that fits whole; a single word longer than the
    // field is cut at the field (one byte a character, so never inside one).
    const std::size_t blank = name.rfind(' ', kLongest);
    // For example, a 34-character name whose last blank within reach of the limit is at index 22
    // keeps its first 22 characters; a blank at index 0 would leave nothing, so the cut is made at
    // the limit instead.
    name.resize(blank != std::string::npos && blank > 0 ? blank : kLongest);
    // Blanks before the cut (two spaces in a row) are removed so the name does not end in a blank.
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

PlayerImportResult importPlayers(Singleton& registry, const std::string& path)
{
    PlayerImportResult result;
    const Pro& pro = registry.pro();
    const int year = pro.year();
    // All five columns are needed.
    const CsvTable table = readCsv(path, kPlayerColumns, kPlayerColumns.size());
    if (const std::string refusal = unreadable(table, path); !refusal.empty()) {
        result.messages.push_back(refusal);
        return result;
    }
    MapFactory& cache = registry.cache();
    std::string message;
    // Checked before any row is read: without the season's players loaded, nothing is examined.
    const PlyrIntMap* byId = loadedPlayers(cache, year, message);
    if (!byId) {
        result.messages.push_back(message);
        return result;
    }

    RowProblems problems;
    problems.addMalformed(table);
    std::set<std::string> otherSeasons;
    int seasonRows = 0;
    // A player listed twice (he changed team) keeps his last row, in the
    // place of his first.
    std::vector<Listed> listed;
    std::unordered_map<std::string, std::size_t> listedAt;
    for (const CsvTable::Row& row : table.rows) {
        const auto field = [&row](PlayerColumn c) -> const std::string& { return row.fields[std::size_t(c)]; };
        int season = 0;
        if (!parseNumber(field(kPlayerSeason), season) || season != year) {
            otherSeasons.insert(field(kPlayerSeason));
            result.skipped.add(SkippedRows::kOtherSeason, field(kPlayerSeason));
            continue;
        }
        ++seasonRows;
        Listed player;
        RowPlace place;
        if (!placeRow(pro, year, field(kPosition), field(kTeam), row.line, problems, place)) {
            // Only an unscored position is counted here; an unknown team was already recorded as a
            // problem by placeRow.
            if (place.position < 0)
                result.skipped.add(SkippedRows::kUnscoredPosition, field(kPosition));
            continue;
        }
        player.position = place.position;
        player.team = place.team;
        player.publicId = field(kGsisId);
        if (!usablePublicId(player.publicId, "gsis_id", quoted(field(kFullName)) + " has no gsis_id to find him by",
                            row.line, problems))
            continue;
        player.name = recordPlayerName(field(kFullName));
        // A name can end up empty after conversion and cutting, not only when the field was empty.
        if (player.name.empty()) {
            problems.add(row.line, "the player " + quoted(player.publicId) + " has no name");
            continue;
        }
        // emplace inserts only the first time an id appears, so later rows overwrite at the first
        // index: rows A(team X), B, A(team Y) give [A with team Y, B].
        const auto [at, added] = listedAt.emplace(player.publicId, listed.size());
        if (added)
            listed.push_back(player);
        else
            listed[at->second] = player;
    }
    result.skippedPosition = result.skipped.count(SkippedRows::kUnscoredPosition);
    // Other-season rows and the distinct problem lines together.
    result.skippedOther = result.skipped.count(SkippedRows::kOtherSeason) + problems.count();
    problems.tell(result.messages, year);
    if (seasonRows == 0) {
        result.messages.insert(result.messages.begin(), otherSeasonMessage(path, "players", year, otherSeasons));
        return result;
    }

    // Loaded only after every row is checked; a failure here stops the import before anything is
    // written.
    PublicIdBook ids;
    if (!ids.load(year, cache, message)) {
        result.messages.push_back(message);
        return result;
    }

    // What changes, worked out before anything is written.
    struct Change {
        const Listed* listed;
        Player* player; // null for a player to add
        int id;
    };
    std::vector<Change> changes;
    int additions = 0;
    for (const Listed& entry : listed) {
        // 0 means the public id has no player id yet.
        int id = ids.known(entry.publicId);
        Player* player = nullptr;
        if (id != 0) {
            const auto found = byId->find(id);
            player = found == byId->end() ? nullptr : found->second;
        }
        // A player whose team, position and name already match is left out, so he is not written
        // again.
        if (player && player->nflTeam() == entry.team && player->position() == entry.position &&
            player->name() == entry.name)
            continue;
        if (!player) {
            // A player whose id was recorded but whose record never arrived
            // (an import cut short) is added under that id.
            if (id == 0 && !ids.add(entry.publicId, id, message)) {
                result.messages.push_back(message);
                return result;
            }
            ++additions;
        }
        changes.push_back({&entry, player, id});
    }
    // The room check comes before the id file is saved, so a file that would overfill the player
    // file leaves the ids unchanged; the ids are saved before any player is written.
    if (!roomForPlayers(cache, year, path, additions, message) || !ids.save(message)) {
        result.messages.push_back(message);
        return result;
    }
    result.imported = true;
    // The import counts as done even when nothing changed.
    if (changes.empty())
        return result;
    DBFile& file = registry.playerFile().file();
    file.beginBatch();
    for (const Change& change : changes) {
        const Listed& entry = *change.listed;
        if (change.player) {
            Player& player = *change.player;
            // Fields 2, 3 and 4 take the name, team and position, the same values compared above.
            player.setText(2, entry.name);
            player.setValue(3, entry.team, 0);
            player.setValue(4, entry.position, 0);
            if (player.save() != 0)
                ++result.writesFailed;
            else
                ++result.updated;
            continue;
        }
        // A record that cannot be made counts as a failed write, and the import goes on with the
        // next player.
        Tracked<Player> player = makeTrackedRecord<Player>(GM_HERE, registry.playerFile());
        if (!player) {
            ++result.writesFailed;
            continue;
        }
        player->clear();
        // Field 1 takes the player id given by the public id book, which is how a later import
        // finds him again.
        player->setValue(1, change.id, 0);
        player->setText(2, entry.name);
        player->setValue(3, entry.team, 0);
        player->setValue(4, entry.position, 0);
        if (cache.addPlayer(player) != 0)
            ++result.writesFailed; // the handle still holds the player and releases it
        else
            ++result.added;
    }
    // When the batch fails as a whole but no single write did, every write of the batch is counted
    // as failed.
    if (file.endBatch() != 0 && result.writesFailed == 0)
        result.writesFailed = result.added + result.updated;
    if (result.writesFailed > 0)
        result.messages.push_back("The player database could not be written (" + file.failureReason() +
                                  "): the import of " + path + " is not complete. Import it again once the fault "
                                  "is mended.");
    // The cache's keys were taken when the players entered it; the reload
    // brings back what the file holds.
    if (registry.playerQuery().loadSeason(year) != 0)
        result.messages.push_back("CRITICAL! Failed to reinitialize database cache.");
    return result;
}

std::string playerImportSummary(const PlayerImportResult& result)
{
    // For example "1 player added, 0 updated, 2 skipped (position)".
    return counted(result.added, "player") + " added, " + std::to_string(result.updated) + " updated, " +
           std::to_string(result.skippedPosition) + " skipped (position)";
}
