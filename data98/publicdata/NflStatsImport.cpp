#include "publicdata/NflStatsImport.h"

#include "league/FieldKind.h"
#include "league/ImportSettings.h"
#include "league/MapFactory.h"
#include "league/NflUnits.h"
#include "league/Player.h"
#include "league/Pro.h"
#include "league/UnitWeek.h"
#include "records/CodePage.h"
#include "records/CsvFile.h"
#include "records/SeasonState.h"
#include "records/Singleton.h"
#include "publicdata/NflImport.h"
#include "publicdata/NflImportCommon.h"
#include "publicdata/NflPlays.h"
#include "rules/HandEntryRecords.h"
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
    kPatMade,
    // The older layout has no return yards (nor kicking).
    kPuntReturnYards,
    kKickoffReturnYards,
    // Read when the file has them.
    kDisplayName,
    kPlayerName,
    kFgMadeList,
    kFirstBucket,
    // The older player layout's names of two columns (see olderColumns).
    kRecentTeam = kFirstBucket + 6,
    kOlderInterceptions,
    // The defenders' touchdowns on a recovered fumble, which def_tds leaves
    // out; read when the file has them.
    kFumbleRecoveryTds,
    kPositionGroup,
};
const std::vector<std::string> kColumns = {
    "player_id",     "position",        "team",          "season",          "week",
    "season_type",   "completions",     "attempts",      "passing_yards",   "passing_tds",
    "passing_interceptions", "passing_2pt_conversions", "carries", "rushing_yards", "rushing_tds",
    "rushing_2pt_conversions", "receptions", "receiving_yards", "receiving_tds", "receiving_2pt_conversions",
    "special_teams_tds", "pat_made", "punt_return_yards", "kickoff_return_yards",
    "player_display_name", "player_name", "fg_made_list",
    "fg_made_0_19", "fg_made_20_29", "fg_made_30_39", "fg_made_40_49", "fg_made_50_59", "fg_made_60_",
    "recent_team",   "interceptions",   "fumble_recovery_tds", "position_group",
};
constexpr std::size_t kNeeded = kDisplayName;

// The older player layout: the current one's columns up to the buckets, two
// of them under their older names. It has no kicking columns nor return
// yards, so those, the last needed ones of the current layout, may be absent
// (no return yards are then counted, and the summary says so).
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
    // A defense or special-teams unit's last block byte (see UnitWeek.h).
    int marks = 0;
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
std::vector<int> touchdownLengths(int count, const std::vector<int>* measured, const Lengths& lengths,
                                  int& unmeasured)
{
    const int known = measured ? std::min(count, int(measured->size())) : 0;
    std::vector<int> distances;
    for (int slot = 0; slot < count; ++slot)
        distances.push_back(slot < known ? (*measured)[std::size_t(slot)] : lengths.setDistance);
    unmeasured += count - known;
    return distances;
}

int storeTouchdowns(WeekRow& row, int firstCode, int count, const std::vector<int>* measured, const Lengths& lengths)
{
    int unmeasured = 0;
    const std::vector<int> distances = touchdownLengths(count, measured, lengths, unmeasured);
    for (std::size_t slot = 0; slot < distances.size(); ++slot)
        row.values[std::size_t(firstCode) + slot] = distances[slot];
    return unmeasured;
}

// Punt plus kickoff return yards, held to the field.
int returnYards(const RowReader& reader, int puntColumn, int kickoffColumn)
{
    return reader.held("punt_return_yards + kickoff_return_yards",
                       (long long)reader.figure(puntColumn, kLeastYards, kMostYards) +
                           reader.figure(kickoffColumn, kLeastYards, kMostYards),
                       kLeastYards, kMostYards);
}

// Keeps the rows of the open season's regular season, of the weeks wanted
// or all, and remembers what seasons the others are of.
struct WeekSelection {
    int year = 0;
    StatsWeeks weeks; // from 1; empty for all
    std::size_t season = 0;
    std::size_t seasonType = 0;
    std::size_t weekColumn = 0;
    std::set<std::string> otherSeasons;
    int seasonRows = 0;
    // The rows of other seasons and outside the regular season.
    SkippedRows skipped;

    bool keep(const CsvTable::Row& row)
    {
        int rowSeason = 0;
        if (!parseNumber(row.fields[season], rowSeason) || rowSeason != year) {
            if (otherSeasons.size() < 10)
                otherSeasons.insert(row.fields[season]);
            skipped.add(SkippedRows::kOtherSeason, row.fields[season]);
            return false;
        }
        ++seasonRows;
        if (row.fields[seasonType] != "REG") {
            skipped.add(SkippedRows::kNotRegularSeason, row.fields[seasonType]);
            return false;
        }
        int rowWeek = 0;
        return weeks.empty() || (parseNumber(row.fields[weekColumn], rowWeek) && weeks.count(rowWeek) > 0);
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
    std::string which() const { return weeks.empty() ? std::string() : statsWeeksText(weeks) + " of "; }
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
    int unitMarks() const override { return m_rows[m_at].marks; }
    bool next() override { return ++m_at < m_rows.size(); }

private:
    const std::vector<WeekRow>& m_rows;
    std::size_t m_at = 0;
};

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
               const StatsMergeCallback& progress, bool replaceHand, StatsImportResult& result)
{
    std::stable_sort(rows.begin(), rows.end(), [](const WeekRow& a, const WeekRow& b) { return a.week < b.week; });
    // What the weeks that had statistics hold, before any row changes them.
    corrections::Watch watch(registry);
    for (const WeekRow& row : rows)
        watch.keep(row.week);

    WeekRecords file(rows);
    HandEntryRecords records(registry, file,
                             replaceHand ? HandEntryRecords::Rule::Replace : HandEntryRecords::Rule::Keep);
    std::string failure;
    if (!records.load(failure)) {
        result.messages.push_back(failure + " Nothing was imported.");
        return;
    }
    // The typed weeks of players the file does not name go into their units
    // too, in the weeks of the file's players.
    HandEntries individuals;
    for (const WeekRow& row : rows)
        if (row.position <= Pro::kPK)
            individuals.insert({row.id, row.week});
    records.addUnnamed(individuals);
    const StatsMergeResult merged =
        mergeRecords(registry, records, int(rows.size()) + records.added(), path, progress, 64, &watch);
    result.imported = merged.merged;
    result.rowsImported = merged.recordsMerged - records.added();
    result.rowsSkipped += merged.recordsSkipped;
    result.playersAdded = merged.playersCreated;
    result.writesFailed = merged.writesFailed;
    result.firstWeek = rows.front().week + 1;
    result.lastWeek = rows.back().week + 1;
    for (const WeekRow& row : rows)
        result.weeks.insert(row.week + 1);
    result.messages.insert(result.messages.end(), merged.messages.begin(), merged.messages.end());
    result.handEntries = records.finish(result.messages);

    result.corrections = watch.finish(result.messages);
    for (const corrections::Entry& entry : result.corrections.entries)
        if (entry.kind == "player")
            result.pointsChanged.push_back(corrections::lineOf(entry));
}


// --- The NFL teams' defense and special-teams units --------------------------

// What one import gives the units of a team's week; what it does not give
// stays as the week holds it.
struct UnitGift {
    // The team file's row: a defense's interceptions, fumbles recovered,
    // sacks, safeties and yards allowed (codes 72-76), its def_tds, and the
    // special teams' return yards and touchdowns.
    bool teamFile = false;
    std::array<int, 5> defense{};
    std::vector<int> defenseTouchdowns;
    int returnYards = 0;
    std::vector<int> returnTouchdowns;
    // The touchdowns on a recovered fumble, which the team file leaves out;
    // 0 for one whose length is not known.
    bool fumbles = false;
    std::vector<int> defenseFumbles;
    std::vector<int> specialFumbles;
};
using UnitGifts = std::map<std::pair<int, int>, UnitGift>; // (team, week index)

constexpr int kFirstDefenseFigure = 72;
constexpr int kPointsAllowed = 77;
constexpr int kFirstDefenseTouchdown = 78;
constexpr int kFirstReturnTouchdown = 62;

// The team's game of the week; null on its bye (or a game called off).
const NflGame* gameOf(const std::vector<NflGame>& games, int week, int team)
{
    for (const NflGame& game : games)
        if (game.week == week && (game.home == team || game.away == team))
            return &game;
    return nullptr;
}

// The points the team's opponent scored in the game; -1 without a final score.
int pointsAllowed(const NflGame& game, int team)
{
    if (game.homeScore < 0 || game.awayScore < 0)
        return -1;
    return game.home == team ? game.awayScore : game.homeScore;
}

// The fumble-return touchdowns of every team week of the import, from the
// plays when these tell them.
void giveFumblesFromPlays(const Lengths& lengths, const std::vector<int>& teams, const std::set<int>& weeks,
                          UnitGifts& gifts)
{
    if (!lengths.plays || !lengths.plays->tellsFumbleReturns)
        return;
    for (int week : weeks)
        for (int team : teams) {
            UnitGift& gift = gifts[{team, week}];
            gift.fumbles = true;
            const auto listed = [&](PlayDistances::Kind kind) {
                const std::vector<int>* found = lengths.measuredTeam(week, kind, team);
                return found ? *found : std::vector<int>();
            };
            gift.defenseFumbles = listed(PlayDistances::kDefenseFumble);
            gift.specialFumbles = listed(PlayDistances::kSpecialTeamsFumble);
        }
}

// The lengths of a unit's gift of fumble returns: those the gift measured,
// else the stored ones in their order, else the set distance.
std::vector<int> fumbleLengths(const std::vector<int>& given, const std::vector<int>& stored, const Lengths& lengths,
                               int& unmeasured)
{
    std::vector<int> distances;
    for (std::size_t i = 0; i < given.size(); ++i) {
        if (given[i] != 0)
            distances.push_back(given[i]);
        else if (i < stored.size())
            distances.push_back(stored[i]);
        else {
            distances.push_back(lengths.setDistance);
            ++unmeasured;
        }
    }
    return distances;
}

// The units' week as the import leaves it, for a unit of `position` whose
// touchdowns start at `firstSlot`.
struct UnitWeekParts {
    std::vector<int> teamTouchdowns;
    std::vector<int> fumbleTouchdowns;
    int unknown = unitweek::kUnknown;
};

UnitWeekParts storedParts(const Pro& pro, const StatBlock* block, int position, int firstSlot)
{
    UnitWeekParts parts;
    if (!block)
        return parts;
    std::vector<int> slots;
    for (int slot = 0; slot < unitweek::kTouchdownSlots; ++slot)
        if (const int length = pro.stat(*block, firstSlot + slot, position); length != 0)
            slots.push_back(length);
    const std::size_t fumbles = std::min(slots.size(), std::size_t(unitweek::fumbleTouchdowns(*block)));
    parts.teamTouchdowns.assign(slots.begin(), slots.end() - std::ptrdiff_t(fumbles));
    parts.fumbleTouchdowns.assign(slots.end() - std::ptrdiff_t(fumbles), slots.end());
    parts.unknown = unitweek::unknown(*block);
    return parts;
}

// Puts the touchdowns in the row's slots, the team file's first; a week of
// more than eight keeps the first eight and says so.
void putTouchdowns(WeekRow& row, int firstSlot, const UnitWeekParts& parts, const std::string& who,
                   std::vector<std::string>& warnings)
{
    std::vector<int> all = parts.teamTouchdowns;
    all.insert(all.end(), parts.fumbleTouchdowns.begin(), parts.fumbleTouchdowns.end());
    int fumbles = int(parts.fumbleTouchdowns.size());
    if (all.size() > std::size_t(kSlots)) {
        warnings.push_back(who + ", week " + std::to_string(row.week + 1) + ": " + std::to_string(all.size()) +
                           " touchdowns are more than the record holds; the first " + std::to_string(kSlots) +
                           " kept.");
        fumbles = std::max(0, fumbles - int(all.size() - std::size_t(kSlots)));
        all.resize(std::size_t(kSlots));
    }
    for (std::size_t slot = 0; slot < all.size(); ++slot)
        row.values[std::size_t(firstSlot) + slot] = all[slot];
    row.marks = parts.unknown | (fumbles << unitweek::kFumbleShift);
}

// A unit's record of the week, named as the season names it.
WeekRow unitRecord(const Pro& pro, const Player* stored, int team, int week, int position)
{
    WeekRow row;
    row.team = team;
    row.week = week;
    row.position = position;
    row.id = Pro::unitId(team, position);
    row.name = stored ? stored->name()
                      : pro.teamName(false, team) + (position == Pro::kUnitDEF ? " Defense" : " Special Teams");
    return row;
}

// The abbreviations of the teams, joined in the order every list of NFL
// teams has: by full name.
std::string teamList(const Pro& pro, const std::vector<int>& teams)
{
    std::string text;
    for (int team : pro.teamsByName())
        if (std::find(teams.begin(), teams.end(), team) != teams.end())
            text += (text.empty() ? "" : ", ") + pro.teamName(true, team);
    return text;
}

// Whether a defense's stored week holds the team file's figures. A week
// imported before the units knew what was measured says nothing: a team
// file gives every defense some yards allowed, so a week without any figure
// had none.
bool holdsTeamFigures(const Pro& pro, const StatBlock* block)
{
    if (!block || (unitweek::unknown(*block) & unitweek::kNoTeamFigures))
        return false;
    for (int code = kFirstDefenseFigure; code < kPointsAllowed; ++code)
        if (pro.stat(*block, code, Pro::kUnitDEF) != 0)
            return true;
    return false;
}

// The teams of a week whose defense is left unscored, by why.
struct Unscored {
    std::vector<int> noGame;
    std::vector<int> noScore;
    std::vector<int> noTeamFile;
};

void tellUnscoredUnits(const Pro& pro, int week, const std::vector<NflGame>& games, int teams,
                       const Unscored& unscored, StatsImportResult& result)
{
    const std::string which = " in week " + std::to_string(week + 1);
    const bool weekHasGames =
        std::any_of(games.begin(), games.end(), [week](const NflGame& game) { return game.week == week; });
    if (!weekHasGames && int(unscored.noGame.size()) == teams)
        result.unitNotes.push_back("Defense units not scored" + which +
                                   ": the imported NFL schedule has no games that week (import the schedule)");
    else if (!unscored.noGame.empty())
        result.unitNotes.push_back(counted(int(unscored.noGame.size()), "defense unit") +
                                   " not scored: no game" + which + " (" + teamList(pro, unscored.noGame) +
                                   ")");
    if (!unscored.noScore.empty())
        result.unitNotes.push_back(counted(int(unscored.noScore.size()), "defense unit") +
                                   " not scored on points allowed: no final score" + which + " (" +
                                   teamList(pro, unscored.noScore) + "; import the NFL schedule again)");
    if (!unscored.noTeamFile.empty())
        result.unitNotes.push_back(counted(int(unscored.noTeamFile.size()), "defense unit") +
                                   " scored on points allowed only: no team file" + which);
}

// The defense and special-teams records of every team of the season for the
// weeks the import gives: points allowed from the NFL games whenever a game
// has a final score, the team file's figures where the import has them and
// the stored ones where it has not, and the fumble returns given. A figure
// nobody measured is marked so that it scores nothing (UnitWeek.h), and the
// units so left unscored are told in `notes`.
std::vector<WeekRow> unitRows(Singleton& registry, const std::set<int>& weeks, const UnitGifts& gifts,
                              const std::vector<NflGame>& games, const Lengths& lengths,
                              std::vector<std::string>& warnings, StatsImportResult& result)
{
    const Pro& pro = registry.pro();
    const std::vector<int> teams = seasonTeams(pro);
    const PlyrIntMap* byId = registry.cache().playerIndex(1);
    const auto storedUnit = [&](int team, int position, int week) -> const Player* {
        if (!byId || !registry.seasonState().weekHasStats(week))
            return nullptr;
        const auto found = byId->find(Pro::unitId(team, position));
        return found == byId->end() ? nullptr : found->second;
    };
    const UnitGift none;
    std::vector<WeekRow> rows;
    for (int week : weeks) {
        std::vector<int> noGame, noScore, noTeamFile;
        for (int team : teams) {
            const auto found = gifts.find({team, week});
            const UnitGift& gift = found == gifts.end() ? none : found->second;
            const Player* defense = storedUnit(team, Pro::kUnitDEF, week);
            const Player* special = storedUnit(team, Pro::kUnitSPE, week);
            const StatBlock* defenseBlock = defense ? &defense->stats().weeks[std::size_t(week)] : nullptr;
            const StatBlock* specialBlock = special ? &special->stats().weeks[std::size_t(week)] : nullptr;

            WeekRow row = unitRecord(pro, defense, team, week, Pro::kUnitDEF);
            UnitWeekParts parts = storedParts(pro, defenseBlock, Pro::kUnitDEF, kFirstDefenseTouchdown);
            const bool figuresStored = holdsTeamFigures(pro, defenseBlock);
            if (gift.teamFile) {
                for (std::size_t i = 0; i < gift.defense.size(); ++i)
                    row.values[std::size_t(kFirstDefenseFigure) + i] = gift.defense[i];
                parts.teamTouchdowns = gift.defenseTouchdowns;
            } else if (figuresStored) {
                for (int code = kFirstDefenseFigure; code < kPointsAllowed; ++code)
                    row.values[std::size_t(code)] = pro.stat(*defenseBlock, code, Pro::kUnitDEF);
            } else {
                parts.teamTouchdowns.clear();
            }
            const bool teamFigures = gift.teamFile || figuresStored;
            int unmeasured = 0;
            if (gift.fumbles)
                parts.fumbleTouchdowns = fumbleLengths(gift.defenseFumbles, parts.fumbleTouchdowns, lengths, unmeasured);
            parts.unknown = teamFigures ? 0 : unitweek::kNoTeamFigures;
            const NflGame* game = gameOf(games, week, team);
            const int allowed = game ? pointsAllowed(*game, team) : -1;
            if (allowed >= 0)
                row.values[kPointsAllowed] = std::min(allowed, kMostCount);
            else
                parts.unknown |= unitweek::kNoPointsAllowed;
            putTouchdowns(row, kFirstDefenseTouchdown, parts, quoted(pro.teamName(true, team)) + " defense",
                          warnings);
            rows.push_back(row);

            if (!game && !teamFigures)
                noGame.push_back(team);
            else if (allowed < 0)
                noScore.push_back(team);
            if (allowed >= 0 && !teamFigures)
                noTeamFile.push_back(team);

            WeekRow returns = unitRecord(pro, special, team, week, Pro::kUnitSPE);
            UnitWeekParts returnParts = storedParts(pro, specialBlock, Pro::kUnitSPE, kFirstReturnTouchdown);
            if (gift.teamFile) {
                returns.values[kReturnYards] = gift.returnYards;
                returnParts.teamTouchdowns = gift.returnTouchdowns;
            } else if (figuresStored && specialBlock) {
                returns.values[kReturnYards] = pro.stat(*specialBlock, kReturnYards, Pro::kUnitSPE);
            } else {
                returnParts.teamTouchdowns.clear();
            }
            if (gift.fumbles)
                returnParts.fumbleTouchdowns =
                    fumbleLengths(gift.specialFumbles, returnParts.fumbleTouchdowns, lengths, unmeasured);
            returnParts.unknown = teamFigures ? 0 : unitweek::kNoTeamFigures;
            putTouchdowns(returns, kFirstReturnTouchdown, returnParts,
                          quoted(pro.teamName(true, team)) + " special teams", warnings);
            rows.push_back(returns);
            result.touchdownsWithoutDistance += unmeasured;
        }
        // A season without its games is told once, below.
        if (!games.empty())
            tellUnscoredUnits(pro, week, games, int(teams.size()), {noGame, noScore, noTeamFile}, result);
    }
    if (games.empty())
        result.unitNotes.push_back("Defense units not scored: the season's NFL schedule is not imported (import it "
                                   "to score them)");
    return rows;
}

// The NFL games of the season, for the points the defenses allowed; false
// (told to the result) when they cannot be read.
bool loadGames(int year, std::vector<NflGame>& games, StatsImportResult& result)
{
    std::string failure;
    if (nflgames::load(year, games, failure) == 0)
        return true;
    result.messages.push_back("The NFL games of the " + std::to_string(year) + " season cannot be read (" + failure +
                              "): nothing was imported.");
    return false;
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
    kTSackYardsLost,
    kTRushingYards,
    kTPuntReturnYards,
    kTKickoffReturnYards,
};
const std::vector<std::string> kTeamColumns = {
    "team",           "season",          "week",          "season_type",   "opponent_team",
    "def_sacks",      "def_interceptions", "fumble_recovery_opp", "def_safeties", "def_tds",
    "special_teams_tds", "passing_yards", "sack_yards_lost", "rushing_yards", "punt_return_yards",
    "kickoff_return_yards"};

// The yards a defense allowed, as the NFL counts a team's net yards: the
// opponent's passing yards less what its sacks lost, and its rushing yards.
// The files give the sack yards as a loss (-5 for a sack of 5 yards); the
// sign is not trusted, a loss is a loss.
long long yardsAllowed(const RowReader& opponent)
{
    const long long sackYards = opponent.figure(kTSackYardsLost, kLeastYards, kMostYards);
    return (long long)opponent.figure(kTPassingYards, kLeastYards, kMostYards) - (sackYards < 0 ? -sackYards : sackYards) +
           opponent.figure(kTRushingYards, kLeastYards, kMostYards);
}

StatsImportResult importTeamWeeks(Singleton& registry, const std::string& path, const StatsWeeks& wanted,
                                  const Lengths& lengths, const StatsMergeCallback& progress,
                                  bool replaceHand)
{
    StatsImportResult result;
    const Pro& pro = registry.pro();
    const int year = pro.year();
    const int lastWeek = std::min(pro.weeks(), kWeekSlots);
    WeekSelection selection{year, wanted, kTSeason, kTSeasonType, kTWeek, {}, 0, {}};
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
    if (!loadGames(year, games, result))
        return result;

    result.skipped = selection.skipped;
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
    UnitGifts gifts;
    std::set<int> weeks;
    int teamRows = 0;
    for (const TeamWeek& entry : teamWeeks) {
        const CsvTable::Row& row = *entry.row;
        const auto opponentRow = byTeamAndWeek.find({entry.opponent, entry.week});
        if (opponentRow == byTeamAndWeek.end()) {
            problems.add(row.line, "the file has no row of its opponent " + quoted(row.fields[kTOpponent]) +
                                       " in week " + std::to_string(entry.week + 1) + " to give its yards allowed");
            continue;
        }
        const std::string& team = row.fields[kTTeam];
        UnitGift& gift = gifts[{entry.team, entry.week}];
        gift.teamFile = true;
        const RowReader reader(row, kTeamColumns, quoted(team) + " defense", entry.week, warnings);
        gift.defense[0] = reader.figure(kTDefInterceptions, 0, kMostCount);
        gift.defense[1] = reader.figure(kTFumbleRecoveryOpp, 0, kMostCount);
        gift.defense[2] = reader.figure(kTDefSacks, 0, kMostCount);
        gift.defense[3] = reader.figure(kTDefSafeties, 0, kMostCount);
        const RowReader opponent(*opponentRow->second, kTeamColumns, quoted(team) + " defense", entry.week, warnings);
        gift.defense[4] = reader.held("yards allowed", yardsAllowed(opponent), kLeastYards, kMostYards);
        gift.defenseTouchdowns =
            touchdownLengths(reader.figure(kTDefTds, 0, kSlots),
                             lengths.measuredTeam(entry.week, PlayDistances::kDefense, entry.team), lengths,
                             result.touchdownsWithoutDistance);
        const RowReader returns(row, kTeamColumns, quoted(team) + " special teams", entry.week, warnings);
        gift.returnYards = returnYards(returns, kTPuntReturnYards, kTKickoffReturnYards);
        gift.returnTouchdowns =
            touchdownLengths(returns.figure(kTSpecialTeamsTds, 0, kSlots),
                             lengths.measuredTeam(entry.week, PlayDistances::kSpecialTeams, entry.team), lengths,
                             result.touchdownsWithoutDistance);
        weeks.insert(entry.week);
        ++teamRows;
    }
    result.rowsSkipped += result.skipped.count(SkippedRows::kUnscoredPosition) + problems.count();
    problems.tell(result.messages, year);
    if (weeks.empty()) {
        result.messages.insert(result.messages.end(), warnings.begin(), warnings.end());
        result.messages.push_back(path + " holds no team statistics of " + selection.which() + "the " +
                                  std::to_string(year) + " season that could be imported: nothing was imported.");
        result.touchdownsWithoutDistance = 0;
        return result;
    }
    giveFumblesFromPlays(lengths, seasonTeams(pro), weeks, gifts);
    std::vector<WeekRow> rows = unitRows(registry, weeks, gifts, games, lengths, warnings, result);
    result.messages.insert(result.messages.end(), warnings.begin(), warnings.end());
    mergeRows(registry, rows, path, progress, replaceHand, result);
    // The units' records are the file's rows: a defense and special teams
    // for each team of each week.
    result.rowsImported = result.imported ? teamRows : 0;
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
void mergePlayerWeeks(Singleton& registry, std::vector<WeekRow>& rows, const std::vector<WeekRow>& units,
                      const std::string& path, Gives layout, const StatsMergeCallback& progress, bool replaceHand,
                      StatsImportResult& result)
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
        const auto known = byId->find(row.id);
        if (known == byId->end())
            additions.insert(row.id);
        else if (known->second->position() >= Pro::kQB && known->second->position() <= Pro::kPK)
            // The weekly files carry a player's position of today; the
            // season keeps the one his roster gave him.
            row.position = known->second->position();
    }
    if (!roomForPlayers(cache, year, path, int(additions.size()), message) || !ids.save(message)) {
        result.messages.push_back(message);
        return;
    }
    const int kept = keepWhatTheFileDoesNotGive(registry, rows, layout);
    rows.insert(rows.end(), units.begin(), units.end());
    mergeRows(registry, rows, path, progress, replaceHand, result);
    result.rowsImported -= kept + int(units.size());
}

// Tells what was skipped and warned of; false (with the reason) when no row
// is left to merge.
bool rowsToMerge(const std::vector<WeekRow>& rows, const RowProblems& problems,
                 const std::vector<std::string>& warnings, const std::string& nothing, int year,
                 StatsImportResult& result)
{
    result.rowsSkipped += result.skipped.count(SkippedRows::kUnscoredPosition) + problems.count();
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
    // The defenders' fumble-return touchdowns and what tells a defender; -1
    // for a layout without them.
    int fumbleRecoveryTds = -1;
    int positionGroup = -1;
};

// Whether a row of a position the league does not score is a defender's,
// whose touchdowns on a recovered fumble are his defense's.
bool isDefender(const std::string& position, const std::string& group)
{
    static const std::set<std::string> kGroups = {"DL", "LB", "DB"};
    static const std::set<std::string> kPositions = {"DE",  "DT", "NT", "DL", "LB", "ILB", "OLB",
                                                     "MLB", "CB", "S",  "SS", "FS", "DB",  "SAF"};
    return kGroups.count(group) > 0 || kPositions.count(position) > 0;
}

// Fills a row's figures; answers its touchdowns stored at the set distance.
using ReadFigures = std::function<int(const CsvTable::Row& row, const RowReader& reader, WeekRow& entry)>;

// The rows of a player layout, read (`table` as the selection kept them)
// and merged.
StatsImportResult importPlayerRows(Singleton& registry, const std::string& path, const CsvTable& table,
                                   const WeekSelection& selection, const PlayerLayout& layout,
                                   const ReadFigures& figures, const Lengths& lengths,
                                   const StatsMergeCallback& progress, bool replaceHand)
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

    std::vector<NflGame> games;
    if (!loadGames(year, games, result))
        return result;

    result.skipped = selection.skipped;
    RowProblems problems;
    problems.addMalformed(table);
    std::vector<std::string> warnings;
    std::vector<WeekRow> rows;
    // The defenders' touchdowns on a recovered fumble by (team, week).
    std::map<std::pair<int, int>, int> fumbleReturns;
    const bool hasFumbleReturns =
        layout.fumbleRecoveryTds >= 0 && table.present[std::size_t(layout.fumbleRecoveryTds)];
    for (const CsvTable::Row& row : table.rows) {
        WeekRow entry;
        entry.line = row.line;
        if (!rowWeek(row.fields[layout.week], row.line, year, lastWeek, problems, entry.week))
            continue;
        RowPlace place;
        const std::string position = layout.position < 0 ? "K" : row.fields[std::size_t(layout.position)];
        if (!placeRow(pro, year, position, row.fields[layout.team], row.line, problems, place)) {
            if (place.position >= 0)
                continue;
            result.skipped.add(SkippedRows::kUnscoredPosition, position);
            if (hasFumbleReturns &&
                isDefender(position, layout.positionGroup < 0 ? std::string()
                                                              : row.fields[std::size_t(layout.positionGroup)])) {
                const int team = pro.seasonTeamIndex(row.fields[layout.team], year);
                const int count = RowReader(row, layout.columns, quoted(position), entry.week, warnings)
                                      .figure(layout.fumbleRecoveryTds, 0, kSlots);
                if (team >= 0 && count > 0)
                    fumbleReturns[{team, entry.week}] += count;
            }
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
    std::vector<WeekRow> units;
    if (!rows.empty()) {
        std::set<int> weeks;
        for (const WeekRow& row : rows)
            weeks.insert(row.week);
        const std::vector<int> teams = seasonTeams(pro);
        UnitGifts gifts;
        if (lengths.plays && lengths.plays->tellsFumbleReturns) {
            giveFumblesFromPlays(lengths, teams, weeks, gifts);
        } else if (hasFumbleReturns) {
            for (int week : weeks)
                for (int team : teams) {
                    UnitGift& gift = gifts[{team, week}];
                    gift.fumbles = true;
                    const auto found = fumbleReturns.find({team, week});
                    gift.defenseFumbles.assign(std::size_t(found == fumbleReturns.end() ? 0 : found->second), 0);
                }
        }
        units = unitRows(registry, weeks, gifts, games, lengths, warnings, result);
    }
    if (rowsToMerge(rows, problems, warnings,
                    path + " holds no " + layout.what + " of " + selection.which() + "the " +
                        std::to_string(year) + " season " + layout.which + ": nothing was imported.",
                    year, result))
        mergePlayerWeeks(registry, rows, units, path, layout.gives, progress, replaceHand, result);
    else
        result.unitNotes.clear();
    return result;
}

StatsImportResult importKicking(Singleton& registry, const std::string& path, const StatsWeeks& wanted,
                                const Lengths& lengths, const StatsMergeCallback& progress, bool replaceHand)
{
    WeekSelection selection{registry.pro().year(), wanted, kKSeason, kKSeasonType, kKWeek, {}, 0, {}};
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
        lengths, progress, replaceHand);
}

// The current player layout (`table` as read) or the older one (read here).
StatsImportResult importPlayerWeeks(Singleton& registry, const std::string& path, const StatsWeeks& wanted,
                                    bool older, CsvTable table, WeekSelection& selection,
                                    const Lengths& lengths, const StatsMergeCallback& progress,
                                    bool replaceHand)
{
    const std::vector<std::string> columns = older ? olderColumns() : kColumns;
    if (older) {
        selection = WeekSelection{registry.pro().year(), wanted, kSeason, kSeasonType, kWeek, {}, 0, {}};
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
                              .which = "of a player the league scores",
                              .fumbleRecoveryTds = older ? -1 : int(kFumbleRecoveryTds),
                              .positionGroup = older ? -1 : int(kPositionGroup)};
    StatsImportResult result = importPlayerRows(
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
        lengths, progress, replaceHand);
    if (older && result.imported && !table.present[kPuntReturnYards] && !table.present[kKickoffReturnYards])
        result.notes.push_back("The file has no punt_return_yards or kickoff_return_yards (its layout has no "
                               "return yards): return yards counted as 0.");
    return result;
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

StatsImportResult importFile(Singleton& registry, const std::string& path, const StatsWeeks& wanted,
                             const Lengths& lengths, const StatsMergeCallback& progress, bool replaceHand)
{
    const int year = registry.pro().year();
    const std::vector<bool> has = csvHeaderHas(path, kLayoutProbes);
    if (isTeamLayout(has))
        return importTeamWeeks(registry, path, wanted, lengths, progress, replaceHand);
    WeekSelection selection{year, wanted, kSeason, kSeasonType, kWeek, {}, 0, {}};
    if (has[kRecentTeamProbe] && !has[kTeamProbe])
        return importPlayerWeeks(registry, path, wanted, true, {}, selection, lengths, progress, replaceHand);
    if (has[kFgAttProbe] && !has[kCompletionsProbe])
        return importKicking(registry, path, wanted, lengths, progress, replaceHand);

    // Only the wanted rows are kept: a whole season's file holds thousands.
    // A file that is none of the layouts is refused for the columns of the
    // current player layout it lacks.
    CsvTable table =
        readCsv(path, kColumns, kNeeded, [&](const CsvTable::Row& row) { return selection.keep(row); });
    return importPlayerWeeks(registry, path, wanted, false, std::move(table), selection, lengths, progress,
                             replaceHand);
}

} // namespace

StatsImportResult importStatistics(Singleton& registry, const std::string& path, int week,
                                   const StatsMergeCallback& progress, const PlayDistances* plays,
                                   bool replaceHand)
{
    StatsWeeks wanted;
    if (week != 0)
        wanted.insert(week);
    return importStatistics(registry, path, wanted, progress, plays, replaceHand);
}

StatsImportResult importStatistics(Singleton& registry, const std::string& path, const StatsWeeks& weeks,
                                   const StatsMergeCallback& progress, const PlayDistances* plays,
                                   bool replaceHand)
{
    StatsImportResult result;
    const Pro& pro = registry.pro();
    const int year = pro.year();
    const int lastWeek = std::min(pro.weeks(), kWeekSlots);
    for (const int week : weeks)
        if (week < 1 || week > lastWeek) {
            result.messages.push_back("Week " + std::to_string(week) + " is not a week of the " +
                                      std::to_string(year) + " season (1 to " + std::to_string(lastWeek) +
                                      "): nothing was imported.");
            return result;
        }
    ImportSettings settings;
    std::string failure;
    if (importsettings::load(year, settings, failure) != 0) {
        result.messages.push_back(failure + " Nothing was imported.");
        return result;
    }
    result =
        importFile(registry, path, weeks, Lengths{plays, settings.touchdownDistance}, progress, replaceHand);
    result.touchdownDistance = settings.touchdownDistance;
    return result;
}

std::string statsImportSummary(const std::string& path, const StatsImportResult& result)
{
    std::string summary =
        path + ": " + counted(result.rowsImported, "row") + " imported, " +
        counted(result.playersAdded, "player") + " added, " + std::to_string(result.rowsSkipped) +
        " skipped, " +
        statsWeeksText(result.weeks.empty() ? StatsWeeks{result.firstWeek, result.lastWeek} : result.weeks);
    if (result.touchdownsWithoutDistance > 0)
        summary += "\n" + counted(result.touchdownsWithoutDistance, "touchdown") +
                   " had no known distance and " + (result.touchdownsWithoutDistance == 1 ? "was" : "were") +
                   " stored at " + std::to_string(result.touchdownDistance) + " yards";
    for (const std::string& note : result.notes)
        summary += "\n" + note;
    for (const std::string& note : result.unitNotes)
        summary += "\n" + note;
    if (!result.handEntries.empty())
        summary += "\n" + result.handEntries;
    return summary;
}
