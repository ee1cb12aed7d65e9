#include "rules/StatsMerge.h"

#include "league/MapFactory.h"
#include "records/MyMemory.h"
#include "league/Player.h"
#include "league/PlayerFile.h"
#include "league/PlayerQuery.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "league/UnitWeek.h"
#include "records/CodePage.h"
#include "records/PtsFile.h"
#include "records/SeasonState.h"
#include "records/Singleton.h"
#include "rules/HandEntryRecords.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <tuple>
#include <utility>

namespace {

constexpr int kBonusCode = 5;
constexpr int kFirstStat = 9;
constexpr int kLastOffenseStat = 69;
constexpr int kFirstDefenseStat = 72;
constexpr int kLastDefenseStat = 85;
constexpr int kFirstSpecialStat = 61;
constexpr int kLastSpecialStat = 69;
constexpr int kWeekSlots = 20;
constexpr int kNoWeek = -1;

std::string format(const char* pattern, int a, int b)
{
    char text[128];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

bool isWeekIndex(int week)
{
    return week >= 0 && week < kWeekSlots;
}

bool isTeamUnit(int position)
{
    return position == Pro::kUnitDEF || position == Pro::kUnitSPE;
}

// The player a record is for: a defense or special-teams unit by its team and
// position (its record names no player id), anyone else by id.
int recordPlayerId(const StatsRecords& file)
{
    const int position = file.value(4);
    return isTeamUnit(position) ? Pro::unitId(file.value(3), position) : file.value(1);
}

class Merger {
public:
    using WeekStart = std::function<void()>;

    Merger(Singleton& registry, const StatsRecords& file, StatsMergeResult& result, WeekStart weekStart)
        : m_registry(registry), m_pro(registry.pro()), m_file(file), m_result(result),
          m_weekStart(std::move(weekStart))
    {
        takeTeamPlayers();
    }

    // One record; false when it was skipped.
    bool merge();
    // Whether the last record merged was added into its NFL team's unit.
    bool fedUnit() const { return m_fedUnit; }
    // Tells the units that had more scores of a kind in a week than their
    // slots hold.
    void tellCrowdedUnits();

private:
    void takeTeamPlayers();
    bool placeable() const;
    void startWeek(int week);
    Player* findPlayer(int id) const;
    Player* createPlayer();
    void store(Player& player, int position);
    void feed(Player& unit);
    // Zeroes the week but keeps the bonus points the commissioner typed in.
    void clearKeepingBonus(Player& player, int week) const;

    Singleton& m_registry;
    Pro& m_pro;
    const StatsRecords& m_file;
    StatsMergeResult& m_result;
    WeekStart m_weekStart;
    bool m_fedUnit = false;
    int m_week = kNoWeek;
    // Weeks whose units this merge has cleared already. A file whose weeks
    // are not grouped together comes back to a week it has merged; clearing
    // the units again would throw away what the earlier records added.
    std::array<bool, kWeekSlots> m_weekCleared{};
    // The offensive units (positions 10-14) by id, in position order as the
    // cache's position index gives them.
    std::vector<Player*> m_units;
    std::map<int, Player*> m_unitsById;
    // (unit name, week, first slot code) -> the lengths left out.
    std::map<std::tuple<std::string, int, int>, std::vector<int>> m_crowded;
};

// The first codes of the offensive layout's groups of eight distance slots:
// passing, rushing and receiving touchdowns, field goals, special-team
// touchdowns.
constexpr int kSlotGroups[] = {13, 26, 39, 51, 62};
constexpr int kSlotsPerGroup = 8;

int slotGroupOf(int code)
{
    for (int first : kSlotGroups)
        if (code >= first && code < first + kSlotsPerGroup)
            return first;
    return 0;
}

const char* slotGroupName(int first)
{
    switch (first) {
    case 13: return "passing touchdowns";
    case 26: return "rushing touchdowns";
    case 39: return "receiving touchdowns";
    case 51: return "field goals";
    default: break;
    }
    return "special-team touchdowns";
}

void Merger::takeTeamPlayers()
{
    const PlyrIntMap* byPosition = m_registry.cache().playerIndex(4);
    if (!byPosition)
        return;
    for (auto it = byPosition->lower_bound(Pro::kUnitQB);
         it != byPosition->end() && it->first <= Pro::kUnitPK; ++it) {
        m_units.push_back(it->second);
        m_unitsById.emplace(it->second->id(), it->second);
    }
}

bool Merger::placeable() const
{
    const int week = m_file.value(8);
    if (!isWeekIndex(week) && week != PtsFile::kNoStatsWeek)
        return false;
    if (m_pro.teamName(false, m_file.value(3)).empty())
        return false;
    return m_file.value(4) >= 0;
}

void Merger::clearKeepingBonus(Player& player, int week) const
{
    if (!isWeekIndex(week))
        return;
    StatBlock& block = player.stats().weeks[std::size_t(week)];
    const int bonus = m_pro.stat(block, kBonusCode, player.position());
    player.clearWeek(week);
    m_pro.setStat(block, kBonusCode, bonus, player.position());
}

// The units are only cleared in memory here; a unit no record feeds is never
// saved, so the reload at the end brings back what it had on disk.
void Merger::startWeek(int week)
{
    m_week = week;
    m_result.highestWeek = std::max(m_result.highestWeek, week);
    if (isWeekIndex(week) && !m_weekCleared[std::size_t(week)]) {
        if (m_weekStart)
            m_weekStart();
        for (Player* unit : m_units)
            clearKeepingBonus(*unit, week);
        m_weekCleared[std::size_t(week)] = true;
    }
    m_registry.seasonState().setWeekHasStats(week, 1);
}

Player* Merger::findPlayer(int id) const
{
    const PlyrIntMap* byId = m_registry.cache().playerIndex(1);
    if (!byId)
        return nullptr;
    const auto it = byId->find(id);
    return it == byId->end() ? nullptr : it->second;
}

Player* Merger::createPlayer()
{
    Tracked<Player> player = makeTrackedRecord<Player>(GM_HERE, m_registry.playerFile());
    if (!player)
        return nullptr;
    player->clear();
    player->setText(2, m_file.text(2));
    // A unit unknown to the season is created under the record's own id,
    // not the unit id it was looked up by.
    player->setValue(1, m_file.value(1), 0);
    player->setValue(3, m_file.value(3), 0);
    player->setValue(4, m_file.value(4), 0);
    Player* raw = player.get();
    if (m_registry.cache().addPlayer(player) != 0)
        return nullptr; // the handle still holds the player and releases it
    ++m_result.playersCreated;
    return raw;
}

void Merger::store(Player& player, int position)
{
    clearKeepingBonus(player, m_week);
    int first = kFirstStat;
    int last = kLastOffenseStat;
    if (position == Pro::kUnitDEF) {
        first = kFirstDefenseStat;
        last = kLastDefenseStat;
    } else if (position == Pro::kUnitSPE) {
        first = kFirstSpecialStat;
        last = kLastSpecialStat;
    } else {
        player.setValue(3, m_file.value(3), 0);
        player.setValue(4, position, 0);
    }
    // Outside weeks 0-19 (a week-99 record, or no week started) nothing is
    // stored; codes the layout has no room for are refused by the block.
    for (int code = first; code <= last; ++code)
        player.setValue(code, m_file.value(code), m_week);
    if (unitweek::hasMarks(position) && isWeekIndex(m_week)) {
        const int marks = m_file.unitMarks();
        unitweek::setMarks(player.stats().weeks[std::size_t(m_week)], marks & unitweek::kUnknown,
                           marks >> unitweek::kFumbleShift);
    }
    if (player.save() != 0)
        ++m_result.writesFailed;
}

void Merger::feed(Player& unit)
{
    if (!isWeekIndex(m_week))
        return;
    const StatBlock& block = unit.stats().weeks[std::size_t(m_week)];
    // Read the stored bytes, not the player's figures: those read 0 for a
    // week without its flag and count TDs instead of storing them.
    for (int code = kFirstStat; code <= kLastOffenseStat; ++code)
        if (slotGroupOf(code) == 0)
            unit.setValue(code, m_pro.stat(block, code, unit.position()) + m_file.value(code), m_week);
    // A distance slot holds one score: adding two players' slots would make
    // two touchdowns one of their summed length (and wrap past 127).
    for (int first : kSlotGroups) {
        std::vector<int> lengths;
        for (int slot = 0; slot < kSlotsPerGroup; ++slot)
            if (const int length = m_pro.stat(block, first + slot, unit.position()); length != 0)
                lengths.push_back(length);
        for (int slot = 0; slot < kSlotsPerGroup; ++slot)
            if (const int length = m_file.value(first + slot); length != 0)
                lengths.push_back(length);
        while (lengths.size() > std::size_t(kSlotsPerGroup)) {
            const auto shortest = std::min_element(lengths.begin(), lengths.end());
            m_crowded[{codepage::toUtf8(unit.name()), m_week, first}].push_back(*shortest);
            lengths.erase(shortest);
        }
        lengths.resize(std::size_t(kSlotsPerGroup), 0);
        for (int slot = 0; slot < kSlotsPerGroup; ++slot)
            unit.setValue(first + slot, lengths[std::size_t(slot)], m_week);
    }
    if (unit.save() != 0)
        ++m_result.writesFailed;
}

void Merger::tellCrowdedUnits()
{
    for (const auto& [key, left] : m_crowded) {
        const auto& [name, week, first] = key;
        std::string lengths;
        for (int length : left)
            lengths += (lengths.empty() ? "" : ", ") + std::to_string(length);
        m_result.messages.push_back(name + ", week " + std::to_string(week + 1) + ": more " + slotGroupName(first) +
                                    " than the unit's " + std::to_string(kSlotsPerGroup) +
                                    " slots hold; the longest were kept and " + std::to_string(left.size()) +
                                    " left out (" + lengths + " yards).");
    }
}

bool Merger::merge()
{
    m_fedUnit = false;
    if (!placeable())
        return false;
    const int week = m_file.value(8);
    if (week == PtsFile::kNoStatsWeek)
        m_week = week;
    if (week != m_week && !m_units.empty())
        startWeek(week);

    const int position = m_file.value(4);
    const int team = m_file.value(3);
    const bool teamUnit = isTeamUnit(position);
    Player* player = findPlayer(recordPlayerId(m_file));
    if (!player)
        player = createPlayer();

    Player* unit = nullptr;
    if (!teamUnit) {
        const auto it = m_unitsById.find(Pro::unitId(team, position % 10 + 10));
        if (it != m_unitsById.end())
            unit = it->second;
    }
    if (player)
        store(*player, position);
    // A record of an offensive unit itself would otherwise be added on top
    // of what it just stored.
    if (unit && unit != player) {
        feed(*unit);
        m_fedUnit = true;
    }
    return true;
}

// A weekly statistics file read record by record.
class PtsRecords : public StatsRecords {
public:
    explicit PtsRecords(PtsFile& file) : m_file(file) {}
    int value(int code) const override { return m_file.value(code); }
    std::string text(int code) const override { return m_file.text(code); }
    bool next() override { return m_file.next() == 0; }
    void close() override { m_file.close(); }

private:
    PtsFile& m_file;
};

} // namespace

StatsMergeResult mergeStatistics(Singleton& registry, const std::string& path,
                                 const StatsMergeCallback& progress, int sliceSize)
{
    StatsMergeResult result;
    PtsFile file;
    if (file.open(path) != 0) {
        result.messages.push_back("Cannot merge " + path + ": " + file.failureReason() + ".");
        return result;
    }
    const int season = registry.preferences().value(Preferences::kSeasonYear);
    if (file.year() != season) {
        result.messages.push_back(
            format("Merging stats from %d into the %d season is not allowed.", file.year(), season));
        return result;
    }
    // The file's week replaces the commissioner's typed one, as it always
    // has; the weeks it replaced are named.
    PtsRecords records(file);
    HandEntryRecords hand(registry, records, HandEntryRecords::Rule::Replace);
    std::string failure;
    if (!hand.load(failure)) {
        result.messages.push_back(failure + " " + path + " was not merged.");
        return result;
    }
    corrections::Watch watch(registry);
    result = mergeRecords(registry, hand, file.recordCount(), path, progress, sliceSize, &watch);
    result.handEntries = hand.finish(result.messages);
    result.corrections = watch.finish(result.messages);
    return result;
}

StatsMergeResult mergeRecords(Singleton& registry, StatsRecords& file, int total, const std::string& path,
                              const StatsMergeCallback& progress, int sliceSize, corrections::Watch* watch)
{
    StatsMergeResult result;
    const int season = registry.preferences().value(Preferences::kSeasonYear);
    const int slice = std::max(1, sliceSize);
    StatsMergeProgress report{0, total, {}, StatsMergePhase::MergingPlayers};
    int read = 0;
    const auto tell = [&](StatsMergePhase phase) {
        report.phase = phase;
        if (progress)
            progress(report);
    };
    // One batch for the whole file: the records are synced once, at its end,
    // and the players it creates are called used only after that.
    DBFile& players = registry.playerFile().file();
    players.beginBatch();
    {
        Merger merger(registry, file, result, [&] {
            report.done = read;
            tell(StatsMergePhase::ClearingUnits);
        });
        for (bool more = true; more;) {
            for (int i = 0; i < slice && more; ++i) {
                ++read;
                if (watch) {
                    watch->keep(file.value(8));
                    watch->note(file.value(8), recordPlayerId(file));
                }
                if (merger.merge()) {
                    ++result.recordsMerged;
                    report.player = file.text(2);
                } else {
                    ++result.recordsSkipped;
                }
                more = file.next();
            }
            report.done = read;
            tell(merger.fedUnit() ? StatsMergePhase::UpdatingUnits : StatsMergePhase::MergingPlayers);
        }
        merger.tellCrowdedUnits();
    }
    file.close();
    if (players.endBatch() != 0)
        ++result.writesFailed;
    if (result.writesFailed > 0) {
        // Merging a file again gives the same figures (a week is cleared
        // before it is stored), so that is the repair.
        result.messages.push_back("The player database could not be written (" + players.failureReason() +
                                  "): the merge of " + path + " is not complete. Merge it again once the " +
                                  "fault is mended.");
    }
    result.merged = true;
    if (read < total) {
        result.truncated = true;
        result.messages.push_back(path + " ends after " + std::to_string(read) + " of its " +
                                  std::to_string(total) +
                                  " records; the records before the cut were merged.");
    }

    // The week flags are rebuilt from the statistics when the season opens,
    // so a state that could not be saved loses nothing; the merge is still
    // reported unfinished, as the user cannot tell the two faults apart.
    if (registry.seasonState().save() != 0) {
        ++result.writesFailed;
        result.messages.push_back("The season state could not be written (" +
                                  registry.seasonState().failureReason() + "): the merge of " + path +
                                  " is not complete. Merge it again once the fault is mended.");
    }
    registry.preferences().setNumber(Preferences::kSelectedWeek, result.highestWeek);
    tell(StatsMergePhase::Refreshing);
    // The cache's keys were taken when the players entered it; the reload
    // refreshes them and drops the in-memory clearing of units no record fed.
    if (registry.playerQuery().loadSeason(season) != 0)
        result.messages.push_back("CRITICAL! Failed to reinitialize database cache.");
    return result;
}

const char* phaseText(StatsMergePhase phase)
{
    switch (phase) {
    case StatsMergePhase::ClearingUnits: return "Clearing Team Players";
    case StatsMergePhase::UpdatingUnits: return "Updating Team Players";
    case StatsMergePhase::Refreshing: return "Refreshing Player Data";
    case StatsMergePhase::MergingPlayers: break;
    }
    return "Merging Player Statistics";
}

std::vector<std::string> inWeekOrder(const std::vector<std::string>& paths)
{
    constexpr int kUnread = 1 << 20;
    std::vector<std::pair<int, std::string>> weeks;
    for (const std::string& path : paths) {
        PtsFile file;
        const int week = file.open(path) == 0 && file.recordCount() > 0 ? file.value(8) : kUnread;
        weeks.emplace_back(week, path);
    }
    std::stable_sort(weeks.begin(), weeks.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> ordered;
    for (auto& [week, path] : weeks)
        ordered.push_back(std::move(path));
    return ordered;
}

std::string mergeSummary(const std::string& path, const StatsMergeResult& result)
{
    return path + ": " + std::to_string(result.recordsMerged) + " records merged, " +
           std::to_string(result.playersCreated) + " players created, " +
           std::to_string(result.recordsSkipped) + " skipped, week " +
           std::to_string(result.highestWeek + 1) +
           (result.handEntries.empty() ? "" : "\n" + result.handEntries);
}
