#include "publicdata/NflStatsImport.h"

#include "league/FieldKind.h"
#include "league/ImportSettings.h"
#include "league/MapFactory.h"
#include "league/Player.h"
#include "league/Pro.h"
#include "records/CodePage.h"
#include "records/CsvFile.h"
#include "records/SeasonState.h"
#include "records/Singleton.h"
#include "publicdata/NflImport.h"
#include "publicdata/NflImportCommon.h"
#include "publicdata/NflPlays.h"
#include "scoring/NflGameFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <set>

using namespace nflimport;

namespace {

constexpr int kSlots = 8;
constexpr int kLongestKick = 100;
constexpr int kMostCount = 127;
constexpr int kMostYards = 32767;
constexpr int kLeastYards = -32768;
constexpr int kCodes = 86;
// The statistics of an individual's week, as the merge stores them.
constexpr int kFirstStatCode = 9;
constexpr int kLastStatCode = 69;

enum Column {
    kPlayerId,
    kPosition,
    kTeam,
    kSeason,
    kWeek,
    kSeasonType,
    kCompletions,
    kAttempts,
    kPassingYards,
    kPassingTds,
    kPassingInterceptions,
    kPassing2pt,
    kCarries,
    kRushingYards,
    kRushingTds,
    kRushing2pt,
    kReceptions,
    kReceivingYards,
    kReceivingTds,
    kReceiving2pt,
    kSpecialTeamsTds,
    kPuntReturnYards,
    kKickoffReturnYards,
    kPatMade,
    // Read when the file has them.
    kDisplayName,
    kPlayerName,
    kFgMadeList,
    // A column of the team weeks' layout, which has no player_id.
    kTeamLayoutProbe,
    kFirstBucket,
    // Columns that tell the older layouts apart (see the header); read only
    // to look at the header.
    kRecentTeam = kFirstBucket + 6,
    kOlderInterceptions,
    kFgAtt,
};
const std::vector<std::string> kColumns = {
    "player_id",     "position",        "team",          "season",          "week",
    "season_type",   "completions",     "attempts",      "passing_yards",   "passing_tds",
    "passing_interceptions", "passing_2pt_conversions", "carries", "rushing_yards", "rushing_tds",
    "rushing_2pt_conversions", "receptions", "receiving_yards", "receiving_tds", "receiving_2pt_conversions",
    "special_teams_tds", "punt_return_yards", "kickoff_return_yards", "pat_made",
    "player_display_name", "player_name", "fg_made_list", "def_sacks",
    "fg_made_0_19", "fg_made_20_29", "fg_made_30_39", "fg_made_40_49", "fg_made_50_59", "fg_made_60_",
    "recent_team",   "interceptions",   "fg_att",
};
constexpr std::size_t kNeeded = kDisplayName;

// The older player layout: the current one's columns up to the buckets, two
// of them under their older names; it has no kicking columns, so pat_made,
// the last needed one of the current layout, is left to be absent.
std::vector<std::string> olderColumns()
{
    std::vector<std::string> columns(kColumns.begin(), kColumns.begin() + kRecentTeam);
    columns[kTeam] = kColumns[kRecentTeam];
    columns[kPassingInterceptions] = kColumns[kOlderInterceptions];
    return columns;
}
constexpr std::size_t kOlderNeeded = kPatMade;

// The separate kicking file of the older layout: no position, every row a
// kicker.
enum KickingColumn {
    kKPlayerId,
    kKTeam,
    kKSeason,
    kKWeek,
    kKSeasonType,
    kKPatMade,
    kKDisplayName,
    kKPlayerName,
    kKFgMadeList,
    kKFirstBucket,
};
const std::vector<std::string> kKickingColumns = {
    "player_id",           "team",         "season",        "week",          "season_type",
    "pat_made",            "player_display_name", "player_name", "fg_made_list", "fg_made_0_19",
    "fg_made_20_29",       "fg_made_30_39", "fg_made_40_49", "fg_made_50_59", "fg_made_60_"};
constexpr std::size_t kKickingNeeded = kKDisplayName;

// Which figures of a player's week a layout gives; the others are kept as
// the week holds them.
enum class Gives { Everything, AllButKicking, KickingOnly };
constexpr int kPatCode = 50;
constexpr int kLastFieldGoalCode = 58;
bool isKickingCode(int code)
{
    return code >= kPatCode && code <= kLastFieldGoalCode;
}
bool gives(Gives layout, int code)
{
    return layout == Gives::Everything || (layout == Gives::KickingOnly) == isKickingCode(code);
}
constexpr int kBuckets = 6;
constexpr std::array<int, kBuckets> kBucketDistances = {19, 25, 35, 45, 55, 60};

// A count or yards column and the field code it fills.
struct Figure {
    Column column;
    int code;
    bool yards;
};
constexpr Figure kFigures[] = {
    {kAttempts, 9, false},        {kCompletions, 10, false},     {kPassingInterceptions, 11, false},
    {kPassingYards, 12, true},    {kPassing2pt, 23, false},      {kCarries, 24, false},
    {kRushingYards, 25, true},    {kRushing2pt, 36, false},      {kReceptions, 37, false},
    {kReceivingYards, 38, true},  {kReceiving2pt, 49, false},    {kPatMade, 50, false},
};

// A touchdown count, the first of its eight distance slots and the plays
// that measure it.
struct Touchdowns {
    Column column;
    int firstCode;
    PlayDistances::Kind kind;
};
constexpr Touchdowns kTouchdowns[] = {{kPassingTds, 13, PlayDistances::kPassing},
                                      {kRushingTds, 26, PlayDistances::kRushing},
                                      {kReceivingTds, 39, PlayDistances::kReceiving},
                                      {kSpecialTeamsTds, 62, PlayDistances::kReturn}};
constexpr int kFirstFieldGoal = 51;
constexpr int kReturnYards = 61;

// One player's week, ready to merge.
struct WeekRow {
    unsigned line = 0;
    std::string publicId;
    std::string name; // in the code page, cut to the record
    int team = 0;
    int position = 0;
    int week = 0; // index
    int id = 0;
    std::array<int, kCodes> values{};
};

// Reads one row's figures, warning of each it cannot keep as it is.
class RowReader {
public:
    RowReader(const CsvTable::Row& row, const std::vector<std::string>& columns, std::string who, int week,
              std::vector<std::string>& messages)
        : m_row(row), m_columns(columns), m_who(std::move(who)), m_week(week), m_messages(messages)
    {
    }

    // The figure of the column, held between low and high.
    int figure(int column, int low, int high) const
    {
        const std::string& text = m_row.fields[std::size_t(column)];
        if (isMissing(text))
            return 0;
        long long value = 0;
        if (!parse(text, value)) {
            warn(m_columns[std::size_t(column)] + " " + quoted(text) + " is not a number; 0 kept");
            return 0;
        }
        return held(m_columns[std::size_t(column)], value, low, high);
    }

    int held(const std::string& what, long long value, int low, int high) const
    {
        if (value > high) {
            warn(what + " " + std::to_string(value) + " is more than the record holds; " + std::to_string(high) +
                 " kept");
            return high;
        }
        if (value < low) {
            warn(what + " " + std::to_string(value) + " is less than the record holds; " + std::to_string(low) +
                 " kept");
            return low;
        }
        return int(value);
    }

    void warn(const std::string& what) const
    {
        m_messages.push_back(m_who + ", week " + std::to_string(m_week + 1) + " (line " + std::to_string(m_row.line) +
                             "): " + what + ".");
    }

    // A whole number; a decimal one ("12.0", a half sack "3.5") is rounded
    // to the nearest, halves away from zero.
    static bool parse(const std::string& text, long long& value)
    {
        const char* first = text.data();
        const char* last = first + text.size();
        if (const auto [end, error] = std::from_chars(first, last, value); error == std::errc() && end == last)
            return true;
        double decimal = 0;
        if (!parseDecimal(text, decimal) || std::fabs(decimal) > 1e15)
            return false;
        value = std::llround(decimal);
        return true;
    }

private:
    const CsvTable::Row& m_row;
    const std::vector<std::string>& m_columns;
    std::string m_who;
    int m_week;
    std::vector<std::string>& m_messages;
};

// Where the lengths of the touchdowns come from: the season's plays when
// given, else the distance the commissioner set.
struct Lengths {
    const PlayDistances* plays = nullptr;
    int setDistance = ImportSettings::kDefaultTouchdownDistance;

    const std::vector<int>* measured(int week, PlayDistances::Kind kind, const std::string& who) const
    {
        return plays ? plays->find(week, kind, who) : nullptr;
    }
    const std::vector<int>* measuredTeam(int week, PlayDistances::Kind kind, int team) const
    {
        return plays ? plays->findTeam(week, kind, team) : nullptr;
    }
};

// Distances for a touchdown count, from the first of its eight slots: those
// the plays measured, in their order, and the set distance for the rest.
// The file's count holds: plays beyond it are left out. Answers the
// touchdowns stored at the set distance.
int storeTouchdowns(WeekRow& row, int firstCode, int count, const std::vector<int>* measured, const Lengths& lengths)
{
    const int known = measured ? std::min(count, int(measured->size())) : 0;
    for (int slot = 0; slot < count; ++slot)
        row.values[std::size_t(firstCode + slot)] =
            slot < known ? (*measured)[std::size_t(slot)] : lengths.setDistance;
    return count - known;
}

// Punt plus kickoff return yards, held to the field.
int returnYards(const RowReader& reader, int puntColumn, int kickoffColumn)
{
    return reader.held("punt_return_yards + kickoff_return_yards",
                       (long long)reader.figure(puntColumn, kLeastYards, kMostYards) +
                           reader.figure(kickoffColumn, kLeastYards, kMostYards),
                       kLeastYards, kMostYards);
}

// Keeps the rows of the open season's regular season, of one week or all,
// and remembers what seasons the others are of.
struct WeekSelection {
    int year = 0;
    int week = 0; // from 1; 0 for all
    std::size_t season = 0;
    std::size_t seasonType = 0;
    std::size_t weekColumn = 0;
    std::set<std::string> otherSeasons;
    int seasonRows = 0;

    bool keep(const CsvTable::Row& row)
    {
        int rowSeason = 0;
        if (!parseNumber(row.fields[season], rowSeason) || rowSeason != year) {
            if (otherSeasons.size() < 10)
                otherSeasons.insert(row.fields[season]);
            return false;
        }
        ++seasonRows;
        if (row.fields[seasonType] != "REG")
            return false;
        int rowWeek = 0;
        return week == 0 || (parseNumber(row.fields[weekColumn], rowWeek) && rowWeek == week);
    }

    // Why nothing can be imported from the rows kept; empty when they can.
    std::string refusal(const CsvTable& table, const std::string& path) const
    {
        if (seasonRows == 0)
            return otherSeasonMessage(path, "statistics", year, otherSeasons);
        if (table.rows.empty())
            return path + " holds no regular-season statistics of " + which() + "the " + std::to_string(year) +
                   " season: nothing was imported.";
        return {};
    }
    std::string which() const { return week == 0 ? std::string() : "week " + std::to_string(week) + " of "; }
};

// The week index of a row (false, told to problems, when it has none).
bool rowWeek(const std::string& text, unsigned line, int year, int lastWeek, RowProblems& problems, int& week)
{
    if (parseNumber(text, week) && week >= 1 && week <= lastWeek) {
        --week;
        return true;
    }
    problems.add(line, "week " + quoted(text) + " is not a week of the " + std::to_string(year) + " season (1 to " +
                           std::to_string(lastWeek) + ")");
    return false;
}

// The field goals of a row: its list; when it has none, the kicker's field
// goals of the week in the plays if these are as many as the buckets count,
// else the buckets.
void readFieldGoals(const CsvTable& table, const CsvTable::Row& row, const RowReader& reader, int listColumn,
                    int firstBucket, const std::vector<int>* measured, WeekRow& week)
{
    std::vector<int> distances;
    const std::string& list = row.fields[std::size_t(listColumn)];
    if (table.present[std::size_t(listColumn)] && !isMissing(list)) {
        std::size_t start = 0;
        while (start <= list.size()) {
            std::size_t end = list.find_first_of(";,", start);
            if (end == std::string::npos)
                end = list.size();
            std::string item = list.substr(start, end - start);
            item.erase(0, item.find_first_not_of(" \t"));
            item.erase(item.find_last_not_of(" \t") + 1);
            long long distance = 0;
            if (!item.empty()) {
                if (RowReader::parse(item, distance))
                    distances.push_back(reader.held("a field goal of fg_made_list", distance, 1, kLongestKick));
                else
                    reader.warn("fg_made_list holds " + quoted(item) + ", which is not a distance; it was left out");
            }
            start = end + 1;
        }
    } else {
        for (int bucket = 0; bucket < kBuckets; ++bucket) {
            const int count = reader.figure(firstBucket + bucket, 0, kSlots);
            distances.insert(distances.end(), std::size_t(count), kBucketDistances[std::size_t(bucket)]);
        }
        if (measured && measured->size() == distances.size())
            distances = *measured;
    }
    if (distances.size() > std::size_t(kSlots)) {
        reader.warn(std::to_string(distances.size()) + " field goals are more than the record holds; the first " +
                    std::to_string(kSlots) + " kept");
        distances.resize(std::size_t(kSlots));
    }
    for (std::size_t i = 0; i < distances.size(); ++i)
        week.values[std::size_t(kFirstFieldGoal) + i] = distances[i];
}

// The rows of the import, in week order, as the merge reads records.
class WeekRecords : public StatsRecords {
public:
    explicit WeekRecords(const std::vector<WeekRow>& rows) : m_rows(rows) {}
    int value(int code) const override
    {
        const WeekRow& row = m_rows[m_at];
        switch (code) {
        case 1: return row.id;
        case 3: return row.team;
        case 4: return row.position;
        case 8: return row.week;
        default: break;
        }
        return code >= 0 && code < kCodes ? row.values[std::size_t(code)] : 0;
    }
    std::string text(int code) const override { return code == 2 ? m_rows[m_at].name : std::string(); }
    bool next() override { return ++m_at < m_rows.size(); }

private:
    const std::vector<WeekRow>& m_rows;
    std::size_t m_at = 0;
};

using WeekPoints = std::map<std::pair<int, int>, int>; // (week, player id) -> points

WeekPoints pointsOf(Singleton& registry, const std::set<int>& weeks)
{
    WeekPoints points;
    if (weeks.empty() || !registry.cache().players())
        return points;
    for (const Player* player : *registry.cache().players())
        for (int week : weeks)
            points[{week, player->id()}] = player->value(88, week);
    return points;
}

} // namespace

int fieldGoalBucketDistance(const std::string& column)
{
    for (int bucket = 0; bucket < kBuckets; ++bucket)
        if (column == kColumns[std::size_t(kFirstBucket + bucket)])
            return kBucketDistances[std::size_t(bucket)];
    return 0;
}

namespace {

// The rows merged as the records of a weekly statistics file, in week
// order, and the players whose points that changed in weeks played before.
void mergeRows(Singleton& registry, std::vector<WeekRow>& rows, const std::string& path,
               const StatsMergeCallback& progress, StatsImportResult& result)
{
    std::stable_sort(rows.begin(), rows.end(), [](const WeekRow& a, const WeekRow& b) { return a.week < b.week; });
    std::set<int> weeksBefore;
    for (const WeekRow& row : rows)
        if (registry.seasonState().weekHasStats(row.week))
            weeksBefore.insert(row.week);
    const WeekPoints before = pointsOf(registry, weeksBefore);

    WeekRecords records(rows);
    const StatsMergeResult merged = mergeRecords(registry, records, int(rows.size()), path, progress);
    result.imported = merged.merged;
    result.rowsImported = merged.recordsMerged;
    result.rowsSkipped += merged.recordsSkipped;
    result.playersAdded = merged.playersCreated;
    result.writesFailed = merged.writesFailed;
    result.firstWeek = rows.front().week + 1;
    result.lastWeek = rows.back().week + 1;
    result.messages.insert(result.messages.end(), merged.messages.begin(), merged.messages.end());

    const WeekPoints after = pointsOf(registry, weeksBefore);
    std::map<int, std::string> names;
    for (const Player* player : *registry.cache().players())
        names[player->id()] = codepage::toUtf8(player->name());
    for (const auto& [key, points] : after) {
        const auto old = before.find(key);
        const int was = old == before.end() ? 0 : old->second;
        if (was != points)
            result.pointsChanged.push_back("week " + std::to_string(key.first + 1) + ": " + names[key.second] + " " +
                                           std::to_string(was) + " -> " + std::to_string(points) + " points");
    }
}


// --- Team weeks ----------------------------------------------------------------

enum TeamColumn {
    kTTeam,
    kTSeason,
    kTWeek,
    kTSeasonType,
    kTOpponent,
    kTDefSacks,
    kTDefInterceptions,
    kTFumbleRecoveryOpp,
    kTDefSafeties,
    kTDefTds,
    kTSpecialTeamsTds,
    kTPassingYards,
    kTRushingYards,
    kTPuntReturnYards,
    kTKickoffReturnYards,
};
const std::vector<std::string> kTeamColumns = {
    "team",           "season",          "week",          "season_type",   "opponent_team",
    "def_sacks",      "def_interceptions", "fumble_recovery_opp", "def_safeties", "def_tds",
    "special_teams_tds", "passing_yards", "rushing_yards", "punt_return_yards", "kickoff_return_yards"};

// The opponent's score in the team's game of the week; -1 when the NFL
// schedule has no such game with a score.
int pointsAllowed(const std::vector<NflGame>& games, int week, int team, int opponent)
{
    for (const NflGame& game : games) {
        if (game.week != week)
            continue;
        if (game.home == team && game.away == opponent)
            return game.awayScore;
        if (game.away == team && game.home == opponent)
            return game.homeScore;
    }
    return -1;
}

StatsImportResult importTeamWeeks(Singleton& registry, const std::string& path, int week, const Lengths& lengths,
                                  const StatsMergeCallback& progress)
{
    StatsImportResult result;
    const Pro& pro = registry.pro();
    const int year = pro.year();
    const int lastWeek = std::min(pro.weeks(), kWeekSlots);
    WeekSelection selection{year, week, kTSeason, kTSeasonType, kTWeek, {}, 0};
    const CsvTable table = readCsv(path, kTeamColumns, kTeamColumns.size(),
                                   [&](const CsvTable::Row& row) { return selection.keep(row); });
    std::string refusal = unreadable(table, path);
    if (refusal.empty())
        refusal = selection.refusal(table, path);
    if (!refusal.empty()) {
        result.messages.push_back(refusal);
        return result;
    }
    std::vector<NflGame> games;
    std::string failure;
    if (nflgames::load(year, games, failure) != 0) {
        result.messages.push_back("The NFL games of the " + std::to_string(year) + " season cannot be read (" +
                                  failure + "): nothing was imported.");
        return result;
    }

    RowProblems problems;
    problems.addMalformed(table);
    std::vector<std::string> warnings;
    // Each team's week first, then what its opponent gave up against it.
    struct TeamWeek {
        const CsvTable::Row* row;
        int team;
        int opponent;
        int week;
    };
    std::vector<TeamWeek> teamWeeks;
    std::map<std::pair<int, int>, const CsvTable::Row*> byTeamAndWeek;
    for (const CsvTable::Row& row : table.rows) {
        TeamWeek entry{&row, pro.seasonTeamIndex(row.fields[kTTeam], year),
                       pro.seasonTeamIndex(row.fields[kTOpponent], year), 0};
        if (!rowWeek(row.fields[kTWeek], row.line, year, lastWeek, problems, entry.week))
            continue;
        if (entry.team < 0 || entry.opponent < 0) {
            problems.unknownTeam(row.fields[entry.team < 0 ? kTTeam : kTOpponent], row.line);
            continue;
        }
        teamWeeks.push_back(entry);
        byTeamAndWeek[{entry.team, entry.week}] = &row;
    }
    std::vector<WeekRow> rows;
    for (const TeamWeek& entry : teamWeeks) {
        const CsvTable::Row& row = *entry.row;
        const auto opponentRow = byTeamAndWeek.find({entry.opponent, entry.week});
        if (opponentRow == byTeamAndWeek.end()) {
            problems.add(row.line, "the file has no row of its opponent " + quoted(row.fields[kTOpponent]) +
                                       " in week " + std::to_string(entry.week + 1) + " to give its yards allowed");
            continue;
        }
        const int allowed = pointsAllowed(games, entry.week, entry.team, entry.opponent);
        if (allowed < 0) {
            problems.add(row.line, "the imported NFL schedule has no score of its week " +
                                       std::to_string(entry.week + 1) + " game against " +
                                       quoted(row.fields[kTOpponent]) + " (import the schedule again)");
            continue;
        }
        const std::string& team = row.fields[kTTeam];
        WeekRow defense;
        defense.line = row.line;
        defense.team = entry.team;
        defense.week = entry.week;
        defense.position = Pro::kUnitDEF;
        defense.id = Pro::unitId(entry.team, Pro::kUnitDEF);
        defense.name = pro.teamName(false, entry.team) + " Defense";
        const RowReader reader(row, kTeamColumns, quoted(team) + " defense", entry.week, warnings);
        defense.values[72] = reader.figure(kTDefInterceptions, 0, kMostCount);
        defense.values[73] = reader.figure(kTFumbleRecoveryOpp, 0, kMostCount);
        defense.values[74] = reader.figure(kTDefSacks, 0, kMostCount);
        defense.values[75] = reader.figure(kTDefSafeties, 0, kMostCount);
        const RowReader opponent(*opponentRow->second, kTeamColumns, quoted(team) + " defense", entry.week, warnings);
        defense.values[76] = reader.held("yards allowed",
                                         (long long)opponent.figure(kTPassingYards, kLeastYards, kMostYards) +
                                             opponent.figure(kTRushingYards, kLeastYards, kMostYards),
                                         kLeastYards, kMostYards);
        defense.values[77] = reader.held("points allowed", allowed, 0, kMostCount);
        result.touchdownsWithoutDistance +=
            storeTouchdowns(defense, 78, reader.figure(kTDefTds, 0, kSlots),
                            lengths.measuredTeam(entry.week, PlayDistances::kDefense, entry.team), lengths);
        rows.push_back(defense);

        WeekRow special = defense;
        special.values = {};
        special.position = Pro::kUnitSPE;
        special.id = Pro::unitId(entry.team, Pro::kUnitSPE);
        special.name = pro.teamName(false, entry.team) + " Special Teams";
        const RowReader returns(row, kTeamColumns, quoted(team) + " special teams", entry.week, warnings);
        special.values[kReturnYards] = returnYards(returns, kTPuntReturnYards, kTKickoffReturnYards);
        result.touchdownsWithoutDistance +=
            storeTouchdowns(special, 62, returns.figure(kTSpecialTeamsTds, 0, kSlots),
                            lengths.measuredTeam(entry.week, PlayDistances::kSpecialTeams, entry.team), lengths);
        rows.push_back(special);
    }
    result.rowsSkipped += problems.count();
    problems.tell(result.messages, year);
    result.messages.insert(result.messages.end(), warnings.begin(), warnings.end());
    if (rows.empty()) {
        result.messages.push_back(path + " holds no team statistics of " + selection.which() + "the " +
                                  std::to_string(year) + " season that could be imported: nothing was imported.");
        result.touchdownsWithoutDistance = 0;
        return result;
    }
    mergeRows(registry, rows, path, progress, result);
    // Each row of the file gave two records, its defense and special teams.
    result.rowsImported /= 2;
    return result;
}

} // namespace

namespace {

// A layout that gives only part of a player's week (the older player file
// without its kicking, the kicking file) leaves the rest as the week holds
// it: each player's record starts from his stored week, and the file's
// figures replace the part it gives. The players of the week the file does
// not name get that part cleared (the file is the whole week of what it
// gives) and the rest kept. As every record then holds the player's whole
// week, the units the merge rebuilds from them come out whole too. Returns
// the records added for players the file does not name.
int keepWhatTheFileDoesNotGive(Singleton& registry, std::vector<WeekRow>& rows, Gives layout)
{
    const Pro& pro = registry.pro();
    const PlyrIntMap* byId = registry.cache().playerIndex(1);
    if (layout == Gives::Everything || !byId)
        return 0;
    const auto stored = [&](const Player& player, int week, int code) {
        return pro.stat(player.stats().weeks[std::size_t(week)], code, player.position());
    };
    std::set<std::pair<int, int>> named; // (week, player id)
    std::set<int> weeks;
    for (WeekRow& row : rows) {
        named.insert({row.week, row.id});
        weeks.insert(row.week);
        const auto found = byId->find(row.id);
        if (found == byId->end() || !registry.seasonState().weekHasStats(row.week))
            continue;
        for (int code = kFirstStatCode; code <= kLastStatCode; ++code)
            if (!gives(layout, code))
                row.values[std::size_t(code)] = stored(*found->second, row.week, code);
    }
    int added = 0;
    for (int week : weeks) {
        if (!registry.seasonState().weekHasStats(week))
            continue;
        for (const auto& [id, player] : *byId) {
            if (player->position() < Pro::kQB || player->position() > Pro::kPK || named.count({week, id}) ||
                pro.teamName(false, player->nflTeam()).empty())
                continue;
            WeekRow row;
            bool any = false;
            for (int code = kFirstStatCode; code <= kLastStatCode; ++code) {
                const int value = stored(*player, week, code);
                any = any || value != 0;
                if (!gives(layout, code))
                    row.values[std::size_t(code)] = value;
            }
            if (!any)
                continue;
            row.id = id;
            row.team = player->nflTeam();
            row.position = player->position();
            row.week = week;
            row.name = player->name();
            rows.push_back(row);
            ++added;
        }
    }
    return added;
}

// The rows of a player layout, read: the players found by their public id
// (new ones added), the week's other figures kept as `layout` says, merged.
void mergePlayerWeeks(Singleton& registry, std::vector<WeekRow>& rows, const std::string& path, Gives layout,
                      const StatsMergeCallback& progress, StatsImportResult& result)
{
    const int year = registry.pro().year();
    MapFactory& cache = registry.cache();
    std::string message;
    const PlyrIntMap* byId = loadedPlayers(cache, year, message);
    if (!byId) {
        result.messages.push_back(message);
        return;
    }
    PublicIdBook ids;
    if (!ids.load(year, cache, message)) {
        result.messages.push_back(message);
        return;
    }
    std::set<int> additions;
    for (WeekRow& row : rows) {
        row.id = ids.known(row.publicId);
        if (row.id == 0 && !ids.add(row.publicId, row.id, message)) {
            result.messages.push_back(message);
            return;
        }
        if (byId->find(row.id) == byId->end())
            additions.insert(row.id);
    }
    if (!roomForPlayers(cache, year, path, int(additions.size()), message) || !ids.save(message)) {
        result.messages.push_back(message);
        return;
    }
    const int kept = keepWhatTheFileDoesNotGive(registry, rows, layout);
    mergeRows(registry, rows, path, progress, result);
    result.rowsImported -= kept;
}

// Tells what was skipped and warned of; false (with the reason) when no row
// is left to merge.
bool rowsToMerge(const std::vector<WeekRow>& rows, const RowProblems& problems,
                 const std::vector<std::string>& warnings, const std::string& nothing, int year,
                 StatsImportResult& result)
{
    result.rowsSkipped += problems.count();
    problems.tell(result.messages, year);
    result.messages.insert(result.messages.end(), warnings.begin(), warnings.end());
    if (!rows.empty())
        return true;
    result.messages.push_back(nothing);
    result.touchdownsWithoutDistance = 0;
    return false;
}

// A refusal of the file as read; false when it can be imported.
bool refused(const std::string& refusal, StatsImportResult& result)
{
    if (!refusal.empty())
        result.messages.push_back(refusal);
    return !refusal.empty();
}

// The row's player by his public id and name; false (told to problems)
// when the row has no id. `who` names him in warnings.
bool identify(const CsvTable::Row& row, std::size_t idColumn, std::size_t displayColumn, std::size_t nameColumn,
              RowProblems& problems, WeekRow& entry, std::string& who)
{
    entry.publicId = row.fields[idColumn];
    if (!usablePublicId(entry.publicId, "player_id", "the row has no player_id to find its player by", row.line,
                        problems))
        return false;
    const std::string& shown =
        !isMissing(row.fields[displayColumn]) ? row.fields[displayColumn] : row.fields[nameColumn];
    entry.name = recordPlayerName(shown);
    if (entry.name.empty())
        entry.name = entry.publicId;
    who = quoted(isMissing(shown) ? entry.publicId : shown);
    return true;
}

// A file with neither the field-goal list nor all its buckets is refused.
bool lacksFieldGoals(const CsvTable& table, const std::string& path, std::size_t listColumn, std::size_t firstBucket,
                     StatsImportResult& result)
{
    const bool hasBuckets =
        std::all_of(table.present.begin() + std::ptrdiff_t(firstBucket),
                    table.present.begin() + std::ptrdiff_t(firstBucket) + kBuckets, [](bool b) { return b; });
    if (table.present[listColumn] || hasBuckets)
        return false;
    result.messages.push_back(path + " has no column " + quoted(kColumns[kFgMadeList]) +
                              " (nor the field-goal distance columns): nothing was imported.");
    return true;
}

// How a player layout is read: where a row's week, team, position and
// player are, the field-goal columns it must have (a list or every bucket;
// -1 for a layout without kicking), what it gives of a player's week and
// what a file without a row to merge is told.
struct PlayerLayout {
    const std::vector<std::string>& columns;
    std::size_t week;
    std::size_t team;
    int position; // -1: every row a kicker
    std::size_t playerId;
    std::size_t displayName;
    std::size_t playerName;
    int fieldGoalList;
    std::size_t firstBucket;
    Gives gives;
    // "PATH holds no WHAT [week W of ]the YEAR season WHICH: nothing was imported."
    const char* what;
    const char* which;
};

// Fills a row's figures; answers its touchdowns stored at the set distance.
using ReadFigures = std::function<int(const CsvTable::Row& row, const RowReader& reader, WeekRow& entry)>;

// The rows of a player layout, read (`table` as the selection kept them)
// and merged.
StatsImportResult importPlayerRows(Singleton& registry, const std::string& path, const CsvTable& table,
                                   const WeekSelection& selection, const PlayerLayout& layout,
                                   const ReadFigures& figures, const StatsMergeCallback& progress)
{
    StatsImportResult result;
    const Pro& pro = registry.pro();
    const int year = pro.year();
    const int lastWeek = std::min(pro.weeks(), kWeekSlots);
    if (refused(unreadable(table, path), result))
        return result;
    if (layout.fieldGoalList >= 0 &&
        lacksFieldGoals(table, path, std::size_t(layout.fieldGoalList), layout.firstBucket, result))
        return result;
    if (refused(selection.refusal(table, path), result))
        return result;

    RowProblems problems;
    problems.addMalformed(table);
    std::vector<std::string> warnings;
    std::vector<WeekRow> rows;
    for (const CsvTable::Row& row : table.rows) {
        WeekRow entry;
        entry.line = row.line;
        if (!rowWeek(row.fields[layout.week], row.line, year, lastWeek, problems, entry.week))
            continue;
        RowPlace place;
        const std::string position = layout.position < 0 ? "K" : row.fields[std::size_t(layout.position)];
        if (!placeRow(pro, year, position, row.fields[layout.team], row.line, problems, place)) {
            if (place.position < 0)
                ++result.rowsSkipped;
            continue;
        }
        entry.position = place.position;
        entry.team = place.team;
        std::string who;
        if (!identify(row, layout.playerId, layout.displayName, layout.playerName, problems, entry, who))
            continue;
        result.touchdownsWithoutDistance +=
            figures(row, RowReader(row, layout.columns, who, entry.week, warnings), entry);
        rows.push_back(entry);
    }
    if (rowsToMerge(rows, problems, warnings,
                    path + " holds no " + layout.what + " of " + selection.which() + "the " +
                        std::to_string(year) + " season " + layout.which + ": nothing was imported.",
                    year, result))
        mergePlayerWeeks(registry, rows, path, layout.gives, progress, result);
    return result;
}

StatsImportResult importKicking(Singleton& registry, const std::string& path, int week,
                                const Lengths& lengths, const StatsMergeCallback& progress)
{
    WeekSelection selection{registry.pro().year(), week, kKSeason, kKSeasonType, kKWeek, {}, 0};
    const CsvTable table = readCsv(path, kKickingColumns, kKickingNeeded,
                                   [&](const CsvTable::Row& row) { return selection.keep(row); });
    const PlayerLayout layout{.columns = kKickingColumns,
                              .week = kKWeek,
                              .team = kKTeam,
                              .position = -1,
                              .playerId = kKPlayerId,
                              .displayName = kKDisplayName,
                              .playerName = kKPlayerName,
                              .fieldGoalList = kKFgMadeList,
                              .firstBucket = kKFirstBucket,
                              .gives = Gives::KickingOnly,
                              .what = "kicking statistics",
                              .which = "that could be imported"};
    return importPlayerRows(
        registry, path, table, selection, layout,
        [&](const CsvTable::Row& row, const RowReader& reader, WeekRow& entry) {
            entry.values[kPatCode] = reader.figure(kKPatMade, 0, kMostCount);
            readFieldGoals(table, row, reader, kKFgMadeList, kKFirstBucket,
                           lengths.measured(entry.week, PlayDistances::kFieldGoal, entry.publicId), entry);
            return 0;
        },
        progress);
}

// The current player layout (`table` as read) or the older one (read here).
StatsImportResult importPlayerWeeks(Singleton& registry, const std::string& path, int week, bool older,
                                    CsvTable table, WeekSelection& selection, const Lengths& lengths,
                                    const StatsMergeCallback& progress)
{
    const std::vector<std::string> columns = older ? olderColumns() : kColumns;
    if (older) {
        selection = WeekSelection{registry.pro().year(), week, kSeason, kSeasonType, kWeek, {}, 0};
        table = readCsv(path, columns, kOlderNeeded,
                        [&](const CsvTable::Row& row) { return selection.keep(row); });
    }
    const PlayerLayout layout{.columns = columns,
                              .week = kWeek,
                              .team = kTeam,
                              .position = kPosition,
                              .playerId = kPlayerId,
                              .displayName = kDisplayName,
                              .playerName = kPlayerName,
                              .fieldGoalList = older ? -1 : int(kFgMadeList),
                              .firstBucket = kFirstBucket,
                              .gives = older ? Gives::AllButKicking : Gives::Everything,
                              .what = "statistics",
                              .which = "of a player the league scores"};
    return importPlayerRows(
        registry, path, table, selection, layout,
        [&](const CsvTable::Row& row, const RowReader& reader, WeekRow& entry) {
            for (const Figure& f : kFigures)
                entry.values[std::size_t(f.code)] = f.yards ? reader.figure(f.column, kLeastYards, kMostYards)
                                                            : reader.figure(f.column, 0, kMostCount);
            entry.values[kReturnYards] = returnYards(reader, kPuntReturnYards, kKickoffReturnYards);
            int unmeasured = 0;
            for (const Touchdowns& t : kTouchdowns)
                unmeasured += storeTouchdowns(entry, t.firstCode, reader.figure(t.column, 0, kSlots),
                                              lengths.measured(entry.week, t.kind, entry.publicId), lengths);
            if (!older)
                readFieldGoals(table, row, reader, kFgMadeList, kFirstBucket,
                               lengths.measured(entry.week, PlayDistances::kFieldGoal, entry.publicId), entry);
            return unmeasured;
        },
        progress);
}

// The columns that tell the layouts apart, read from the header as a whole:
// a team week has a team's columns and none of a player's, so a player file
// that lacks player_id is still a player file, and is refused for it, and a
// team file that lacks a column is refused for that column.
enum LayoutProbe {
    kPlayerIdProbe,
    kPlayerNameProbe,
    kDisplayNameProbe,
    kPositionProbe,
    kTeamProbe,
    kOpponentProbe,
    kDefSacksProbe,
    kRecentTeamProbe,
    kFgAttProbe,
    kCompletionsProbe
};
const std::vector<std::string> kLayoutProbes = {
    "player_id",     "player_name", "player_display_name", "position", "team",
    "opponent_team", "def_sacks",   "recent_team",         "fg_att",   "completions"};

bool isTeamLayout(const std::vector<bool>& has)
{
    const bool playerColumns =
        has[kPlayerIdProbe] || has[kPlayerNameProbe] || has[kDisplayNameProbe] || has[kPositionProbe];
    return !playerColumns && (has[kOpponentProbe] || has[kDefSacksProbe]);
}

StatsImportResult importFile(Singleton& registry, const std::string& path, int week, const Lengths& lengths,
                             const StatsMergeCallback& progress)
{
    const int year = registry.pro().year();
    const std::vector<bool> has = csvHeaderHas(path, kLayoutProbes);
    if (isTeamLayout(has))
        return importTeamWeeks(registry, path, week, lengths, progress);
    WeekSelection selection{year, week, kSeason, kSeasonType, kWeek, {}, 0};
    if (has[kRecentTeamProbe] && !has[kTeamProbe])
        return importPlayerWeeks(registry, path, week, true, {}, selection, lengths, progress);
    if (has[kFgAttProbe] && !has[kCompletionsProbe])
        return importKicking(registry, path, week, lengths, progress);

    // Only the wanted rows are kept: a whole season's file holds thousands.
    // A file that is none of the layouts is refused for the columns of the
    // current player layout it lacks.
    CsvTable table =
        readCsv(path, kColumns, kNeeded, [&](const CsvTable::Row& row) { return selection.keep(row); });
    return importPlayerWeeks(registry, path, week, false, std::move(table), selection, lengths, progress);
}

} // namespace

StatsImportResult importStatistics(Singleton& registry, const std::string& path, int week,
                                   const StatsMergeCallback& progress, const PlayDistances* plays)
{
    StatsImportResult result;
    const Pro& pro = registry.pro();
    const int year = pro.year();
    const int lastWeek = std::min(pro.weeks(), kWeekSlots);
    if (week < 0 || week > lastWeek) {
        result.messages.push_back("Week " + std::to_string(week) + " is not a week of the " + std::to_string(year) +
                                  " season (1 to " + std::to_string(lastWeek) + "): nothing was imported.");
        return result;
    }
    ImportSettings settings;
    std::string failure;
    if (importsettings::load(year, settings, failure) != 0) {
        result.messages.push_back(failure + " Nothing was imported.");
        return result;
    }
    result = importFile(registry, path, week, Lengths{plays, settings.touchdownDistance}, progress);
    result.touchdownDistance = settings.touchdownDistance;
    return result;
}

std::string statsImportSummary(const std::string& path, const StatsImportResult& result)
{
    std::string summary = path + ": " + std::to_string(result.rowsImported) + " rows imported, " +
                          std::to_string(result.playersAdded) + " players added, " +
                          std::to_string(result.rowsSkipped) + " skipped, weeks " + std::to_string(result.firstWeek) +
                          "-" + std::to_string(result.lastWeek);
    if (result.touchdownsWithoutDistance > 0)
        summary += "\n" + std::to_string(result.touchdownsWithoutDistance) +
                   " touchdowns had no known distance and were stored at " + std::to_string(result.touchdownDistance) +
                   " yards";
    return summary;
}
