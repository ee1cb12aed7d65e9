/*
 * Imports weekly player statistics from a public NFL CSV file into the open season.
 * importStatistics keeps only the regular-season rows of the season's year and of the asked week
 * (0 for every week). It checks each row's week, position, team and id, and RowReader turns its
 * counts, yards, touchdowns and field goals into a WeekRow, warning where a value is clamped. The
 * rows then get record ids through PublicIdBook, are sorted by week and reach mergeRecords through
 * WeekRecords. Points of weeks that already had statistics are read before and after the merge, so
 * each change can be told.
 */
#include "rules/NflStatsImport.h"

#include "league/FieldKind.h"
#include "league/MapFactory.h"
#include "league/Player.h"
#include "league/Pro.h"
#include "records/CodePage.h"
#include "records/CsvFile.h"
#include "records/SeasonState.h"
#include "records/Singleton.h"
#include "rules/NflImport.h"
#include "rules/NflImportParts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <set>

using namespace nflimport;

namespace {

// Eight slots for each touchdown kind and for field goals; touchdown counts and field-goal bucket
// counts are clamped to it as well.
constexpr int kSlots = 8;
// Distances read from fg_made_list are held between 1 and this.
constexpr int kLongestKick = 100;
// Counts are held to 0..127 and yards to -32768..32767 by RowReader::held, which warns whenever it
// clamps.
constexpr int kMostCount = 127;
constexpr int kMostYards = 32767;
constexpr int kLeastYards = -32768;
// Size of WeekRow::values; WeekRecords::value answers 0 for a code outside 0..85.
constexpr int kCodes = 86;

// Indexes both kColumns and each row's fields, so the two must stay in the same order entry for
// entry.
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
    // Followed by five more bucket columns in kColumns; Column(kFirstBucket + b) addresses bucket
    // b.
    kFirstBucket,
};
const std::vector<std::string> kColumns = {
    "player_id",     "position",        "team",          "season",          "week",
    "season_type",   "completions",     "attempts",      "passing_yards",   "passing_tds",
    "passing_interceptions", "passing_2pt_conversions", "carries", "rushing_yards", "rushing_tds",
    "rushing_2pt_conversions", "receptions", "receiving_yards", "receiving_tds", "receiving_2pt_conversions",
    "special_teams_tds", "punt_return_yards", "kickoff_return_yards", "pat_made",
    "player_display_name", "player_name", "fg_made_list",
    "fg_made_0_19", "fg_made_20_29", "fg_made_30_39", "fg_made_40_49", "fg_made_50_59", "fg_made_60_",
};
// readCsv is given 24, the columns player_id through pat_made; the columns after those are
// optional.
constexpr std::size_t kNeeded = kDisplayName;
constexpr int kBuckets = 6;
// Distance stored for each field goal of a bucket, in kColumns order: every goal counted in
// fg_made_40_49 is stored as 45 yards.
constexpr std::array<int, kBuckets> kBucketDistances = {19, 25, 35, 45, 55, 60};

// A count or yards column and the field code it fills.
struct Figure {
    Column column;
    int code;
    bool yards;
};
// Each entry copies one column into values[code]; yards columns take the yards range and every
// other column the count range.
constexpr Figure kFigures[] = {
    {kAttempts, 9, false},        {kCompletions, 10, false},     {kPassingInterceptions, 11, false},
    {kPassingYards, 12, true},    {kPassing2pt, 23, false},      {kCarries, 24, false},
    {kRushingYards, 25, true},    {kRushing2pt, 36, false},      {kReceptions, 37, false},
    {kReceivingYards, 38, true},  {kReceiving2pt, 49, false},    {kPatMade, 50, false},
};

// A touchdown count and the first of its eight distance slots.
struct Touchdowns {
    Column column;
    int firstCode;
};
// Each touchdown fills one slot from firstCode on, up to kSlots, and is stored at
// kUnknownTdDistance because the file gives no distances.
constexpr Touchdowns kTouchdowns[] = {
    {kPassingTds, 13}, {kRushingTds, 26}, {kReceivingTds, 39}, {kSpecialTeamsTds, 62}};
// Field goals fill codes 51 to 58, one slot each, in the order they were read.
constexpr int kFirstFieldGoal = 51;
// Punt and kickoff return yards are summed into this single code.
constexpr int kReturnYards = 61;

// One player's week, ready to merge.
struct WeekRow {
    unsigned line = 0;
    std::string publicId;
    std::string name; // in the code page, cut to the record
    int team = 0;
    int position = 0;
    int week = 0; // index
    // 0 until PublicIdBook supplies an id, just before the merge.
    int id = 0;
    // Zero-initialised, so every slot and code not filled reads as 0.
    std::array<int, kCodes> values{};
};

bool isMissing(const std::string& text)
{
    // A missing value reads as 0 in figure() and is passed over when a name is chosen.
    return text.empty() || text == "NA";
}

// Reads one row's figures, warning of each it cannot keep as it is.
class RowReader {
public:
    // Holds references only, so the row, the week and the message list must outlive the reader.
    RowReader(const CsvTable::Row& row, const WeekRow& week, std::vector<std::string>& messages)
        : m_row(row), m_week(week), m_messages(messages)
    {
    }

    // The figure of the column, held between low and high.
    int figure(Column column, int low, int high) const
    {
        const std::string& text = m_row.fields[std::size_t(column)];
        if (isMissing(text))
            return 0;
        long long value = 0;
        if (!parse(text, value)) {
            warn(kColumns[std::size_t(column)] + " " + quoted(text) + " is not a number; 0 kept");
            return 0;
        }
        // E.g. passing_yards 40000 keeps 32767 with a warning, while a missing or NA field gives 0
        // without one.
        return held(kColumns[std::size_t(column)], value, low, high);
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
        // The week index is shown one-based: index 0 reads "week 1".
        m_messages.push_back(quoted(name()) + ", week " + std::to_string(m_week.week + 1) + " (line " +
                             std::to_string(m_row.line) + "): " + what + ".");
    }

    // A whole number; a decimal one ("12.0") is rounded.
    static bool parse(const std::string& text, long long& value)
    {
        const char* first = text.data();
        const char* last = first + text.size();
        // The integer parse comes first, so "12" is taken exactly; the double parse runs only when
        // it fails or leaves characters over.
        if (const auto [end, error] = std::from_chars(first, last, value); error == std::errc() && end == last)
            return true;
        double decimal = 0;
        const auto [end, error] = std::from_chars(first, last, decimal);
        // Rejects infinities, NaN and magnitudes above 1e15 so that llround stays within long
        // long; "12.5" becomes 13 and "1e3" becomes 1000.
        if (error != std::errc() || end != last || !std::isfinite(decimal) || std::fabs(decimal) > 1e15)
            return false;
        value = std::llround(decimal);
        return true;
    }

private:
    std::string name() const
    {
        // The warning names the player by display name, then by player_name, then by public id.
        for (Column column : {kDisplayName, kPlayerName})
            if (!isMissing(m_row.fields[std::size_t(column)]))
                return m_row.fields[std::size_t(column)];
        return m_week.publicId;
    }

    const CsvTable::Row& m_row;
    const WeekRow& m_week;
    std::vector<std::string>& m_messages;
};

// The field goals of a row: its list, or its buckets when it has none.
void readFieldGoals(const CsvTable& table, const CsvTable::Row& row, const RowReader& reader, WeekRow& week)
{
    std::vector<int> distances;
    const std::string& list = row.fields[kFgMadeList];
    // The list is used whenever its column exists and this row's value is not missing; otherwise
    // the buckets are read.
    if (table.present[kFgMadeList] && !isMissing(list)) {
        std::size_t start = 0;
        // The test is <= so that the item after the last separator is read; e.g. "33;47, 52" gives
        // 33, 47 and 52, and start then passes the end.
        while (start <= list.size()) {
            std::size_t end = list.find_first_of(";,", start);
            if (end == std::string::npos)
                end = list.size();
            std::string item = list.substr(start, end - start);
            // An item that is all blanks becomes empty here and is skipped without a warning, just
            // as ";;" is.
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
            // Each bucket count is clamped to 0..8; e.g. fg_made_20_29 = 2 and fg_made_50_59 = 1
            // give 25, 25, 55.
            const int count = reader.figure(Column(kFirstBucket + bucket), 0, kSlots);
            distances.insert(distances.end(), std::size_t(count), kBucketDistances[std::size_t(bucket)]);
        }
    }
    // Six buckets can give up to 48 distances and a list has no bound, so only the first eight are
    // stored.
    if (distances.size() > std::size_t(kSlots)) {
        reader.warn(std::to_string(distances.size()) + " field goals are more than the record holds; the first " +
                    std::to_string(kSlots) + " kept");
        distances.resize(std::size_t(kSlots));
    }
    // Slots past the count keep the 0 set by WeekRow's initialiser.
    for (std::size_t i = 0; i < distances.size(); ++i)
        week.values[std::size_t(kFirstFieldGoal) + i] = distances[i];
}

// The rows of the import, in week order, as the merge reads records.
class WeekRecords : public StatsRecords {
public:
    // Keeps a reference, so the rows must stay alive and unchanged through the merge; m_at starts
    // at 0, so the first row is current before any next().
    explicit WeekRecords(const std::vector<WeekRow>& rows) : m_rows(rows) {}
    int value(int code) const override
    {
        const WeekRow& row = m_rows[m_at];
        // Codes 1, 3, 4 and 8 come from the row's own members, and every other code comes from
        // values.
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
    // Moves to the next row and answers false once the last row has passed.
    bool next() override { return ++m_at < m_rows.size(); }

private:
    const std::vector<WeekRow>& m_rows;
    std::size_t m_at = 0;
};

using WeekPoints = std::map<std::pair<int, int>, int>; // (week, player id) -> points

// Nothing is read for an empty week set or while players are not loaded; otherwise every loaded
// player gets an entry for each week, even a week with no statistics.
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

// Looks up a bucket column by name: "fg_made_30_39" gives 35, and any other name gives 0.
int fieldGoalBucketDistance(const std::string& column)
{
    for (int bucket = 0; bucket < kBuckets; ++bucket)
        if (column == kColumns[std::size_t(kFirstBucket + bucket)])
            return kBucketDistances[std::size_t(bucket)];
    return 0;
}

StatsImportResult importStatistics(Singleton& registry, const std::string& path, int week,
                                   const StatsMergeCallback& progress)
{
    StatsImportResult result;
    const Pro& pro = registry.pro();
    const int year = pro.year();
    // A week is bounded by both the season's length and kWeekSlots; week 0 passes the check and
    // means every week.
    const int lastWeek = std::min(pro.weeks(), kWeekSlots);
    if (week < 0 || week > lastWeek) {
        result.messages.push_back("Week " + std::to_string(week) + " is not a week of the " + std::to_string(year) +
                                  " season (1 to " + std::to_string(lastWeek) + "): nothing was imported.");
        return result;
    }

    // Only the wanted rows are kept: a whole season's file holds thousands.
    std::set<std::string> otherSeasons;
    int seasonRows = 0;
    const CsvTable table = readCsv(path, kColumns, kNeeded, [&](const CsvTable::Row& row) {
        int season = 0;
        if (!parseNumber(row.fields[kSeason], season) || season != year) {
            // At most ten distinct other seasons are gathered, which is enough for the message
            // given when no row is of this year.
            if (otherSeasons.size() < 10)
                otherSeasons.insert(row.fields[kSeason]);
            return false;
        }
        // Counted before the REG test, so a file holding only playoff rows of this year does not
        // get the other-season message.
        ++seasonRows;
        if (row.fields[kSeasonType] != "REG")
            return false;
        int rowWeek = 0;
        return week == 0 || (parseNumber(row.fields[kWeek], rowWeek) && rowWeek == week);
    });
    if (const std::string refusal = unreadable(table, path); !refusal.empty()) {
        result.messages.push_back(refusal);
        return result;
    }
    // Buckets count only when all six columns are present; if any is absent, fg_made_list is
    // required.
    const bool hasBuckets = std::all_of(table.present.begin() + kFirstBucket, table.present.end(), [](bool b) { return b; });
    if (!table.present[kFgMadeList] && !hasBuckets) {
        result.messages.push_back(path + " has no column " + quoted(kColumns[kFgMadeList]) +
                                  " (nor the field-goal distance columns): nothing was imported.");
        return result;
    }
    // Tested before the empty-table case, so a file of another year is reported as such rather
    // than as empty.
    if (seasonRows == 0) {
        result.messages.push_back(otherSeasonMessage(path, "statistics", year, otherSeasons));
        return result;
    }
    const std::string which = week == 0 ? std::string() : "week " + std::to_string(week) + " of ";
    if (table.rows.empty()) {
        result.messages.push_back(path + " holds no regular-season statistics of " + which + "the " +
                                  std::to_string(year) + " season: nothing was imported.");
        return result;
    }

    RowProblems problems;
    problems.addMalformed(table);
    std::vector<std::string> warnings;
    std::vector<WeekRow> rows;
    for (const CsvTable::Row& row : table.rows) {
        const auto field = [&row](Column c) -> const std::string& { return row.fields[std::size_t(c)]; };
        WeekRow entry;
        entry.line = row.line;
        int rowWeek = 0;
        // With week 0 the filter never parsed the week, so this is the first check it gets.
        if (!parseNumber(field(kWeek), rowWeek) || rowWeek < 1 || rowWeek > lastWeek) {
            problems.add(row.line, "week " + quoted(field(kWeek)) + " is not a week of the " + std::to_string(year) +
                                       " season (1 to " + std::to_string(lastWeek) + ")");
            continue;
        }
        // Zero-based from here on; every message adds 1 back.
        entry.week = rowWeek - 1;
        RowPlace place;
        if (!placeRow(pro, year, field(kPosition), field(kTeam), row.line, problems, place)) {
            // rowsSkipped grows here only when no position was found.
            if (place.position < 0)
                ++result.rowsSkipped;
            continue;
        }
        entry.position = place.position;
        entry.team = place.team;
        entry.publicId = field(kPlayerId);
        if (!usablePublicId(entry.publicId, "player_id", "the row has no player_id to find its player by", row.line,
                            problems))
            continue;
        // The display name is preferred over player_name; with neither, or with a name that
        // converts to nothing, the public id is used.
        entry.name = recordPlayerName(!isMissing(field(kDisplayName)) ? field(kDisplayName) : field(kPlayerName));
        if (entry.name.empty())
            entry.name = entry.publicId;

        // The reader's warnings gather in warnings, which join the messages after the row
        // problems.
        const RowReader reader(row, entry, warnings);
        for (const Figure& f : kFigures)
            entry.values[std::size_t(f.code)] =
                f.yards ? reader.figure(f.column, kLeastYards, kMostYards) : reader.figure(f.column, 0, kMostCount);
        // Each part is clamped first, then the sum is taken in long long so it cannot overflow
        // int; 30000 + 5000 keeps 32767.
        entry.values[kReturnYards] =
            reader.held("punt_return_yards + kickoff_return_yards",
                        (long long)reader.figure(kPuntReturnYards, kLeastYards, kMostYards) +
                            reader.figure(kKickoffReturnYards, kLeastYards, kMostYards),
                        kLeastYards, kMostYards);
        for (const Touchdowns& t : kTouchdowns) {
            const int count = reader.figure(t.column, 0, kSlots);
            // The count is clamped to 0..8, so at most eight slots are filled and counted as
            // touchdowns without a distance.
            for (int slot = 0; slot < count; ++slot)
                entry.values[std::size_t(t.firstCode + slot)] = kUnknownTdDistance;
            result.touchdownsWithoutDistance += count;
        }
        readFieldGoals(table, row, reader, entry);
        rows.push_back(entry);
    }
    // Adds the problem rows to those skipped for want of a position, then tells the problems
    // before the per-value warnings.
    result.rowsSkipped += problems.count();
    problems.tell(result.messages, year);
    result.messages.insert(result.messages.end(), warnings.begin(), warnings.end());
    if (rows.empty()) {
        result.messages.push_back(path + " holds no statistics of " + which + "the " + std::to_string(year) +
                                  " season of a player the league scores: nothing was imported.");
        result.touchdownsWithoutDistance = 0;
        return result;
    }

    MapFactory& cache = registry.cache();
    std::string message;
    // The players of the year must be loaded; if they are not, message says why and nothing has
    // been written yet.
    const PlyrIntMap* byId = loadedPlayers(cache, year, message);
    if (!byId) {
        result.messages.push_back(message);
        return result;
    }
    PublicIdBook ids;
    if (!ids.load(year, cache, message)) {
        result.messages.push_back(message);
        return result;
    }
    std::set<int> additions;
    for (WeekRow& row : rows) {
        row.id = ids.known(row.publicId);
        // An unknown public id gets a new id from the book; if that fails, the import stops before
        // anything is merged.
        if (row.id == 0 && !ids.add(row.publicId, row.id, message)) {
            result.messages.push_back(message);
            return result;
        }
        // Ids not among the loaded players are additions; the set counts a player with several
        // weeks only once.
        if (byId->find(row.id) == byId->end())
            additions.insert(row.id);
    }
    // Room is checked before the new ids are saved, and the book is saved only when it added an
    // id.
    if (!roomForPlayers(cache, year, path, int(additions.size()), message) || (ids.added() && !ids.save(message))) {
        result.messages.push_back(message);
        return result;
    }

    // A stable sort, so rows of one week keep their file order; firstWeek and lastWeek are read
    // from the two ends.
    std::stable_sort(rows.begin(), rows.end(), [](const WeekRow& a, const WeekRow& b) { return a.week < b.week; });
    std::set<int> weeksBefore;
    // Only weeks that had statistics before the merge are compared, so a week new to the season
    // reports no changes.
    for (const WeekRow& row : rows)
        if (registry.seasonState().weekHasStats(row.week))
            weeksBefore.insert(row.week);
    const WeekPoints before = pointsOf(registry, weeksBefore);

    StatsMergeResult merged;
    WeekRecords records(rows);
    mergeRecords(registry, records, int(rows.size()), path, merged, progress);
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
    // A pair missing before counts as 0 points; a player the merge added who scores 12 is told as
    // 0 -> 12.
    for (const auto& [key, points] : after) {
        const auto old = before.find(key);
        const int was = old == before.end() ? 0 : old->second;
        if (was != points)
            result.pointsChanged.push_back("week " + std::to_string(key.first + 1) + ": " + names[key.second] + " " +
                                           std::to_string(was) + " -> " + std::to_string(points) + " points");
    }
    return result;
}

std::string statsImportSummary(const std::string& path, const StatsImportResult& result)
{
    // The weeks are one-based, as importStatistics stored them; the touchdown line is added only
    // when some touchdown had no distance.
    std::string summary = path + ": " + std::to_string(result.rowsImported) + " rows imported, " +
                          std::to_string(result.playersAdded) + " players added, " +
                          std::to_string(result.rowsSkipped) + " skipped, weeks " + std::to_string(result.firstWeek) +
                          "-" + std::to_string(result.lastWeek);
    if (result.touchdownsWithoutDistance > 0)
        summary += "\n" + std::to_string(result.touchdownsWithoutDistance) +
                   " touchdowns had no known distance and were stored at " + std::to_string(kUnknownTdDistance) +
                   " yards";
    return summary;
}
