/*
 * Wraps a statistics file's records for the merge and reads through to the file except where a
 * player-week entered by hand applies. load() snapshots the hand-entered weeks with each player's
 * figures before the merge, and addUnnamed() queues further typed weeks to follow the file's
 * records. The merge then walks value, text, unitMarks and next over the file, and after it over
 * that queue. next() notes each hand-entered week the file met, and finish() rewrites the
 * hand-entry list when replacing and builds the summary line.
 */
#include "rules/HandEntryRecords.h"

#include "league/FieldKind.h"
#include "league/MapFactory.h"
#include "league/Player.h"
#include "league/UnitWeek.h"
#include "records/CodePage.h"
#include "records/Singleton.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <tuple>

namespace {

// Codes 9 to 85 are the statistics. value and fileDiffers treat only this range as figures.
constexpr int kFirstStat = 9;
constexpr int kLastStat = 85;
// Names in the line; the rest are counted.
constexpr std::size_t kNamesShown = 10;

} // namespace

HandEntryRecords::HandEntryRecords(Singleton& registry, StatsRecords& file, Rule rule)
    : m_registry(registry), m_file(file), m_rule(rule)
{
}

bool HandEntryRecords::load(std::string& failure)
{
    // Cleared first, so a second load starts afresh.
    m_typed.clear();
    if (handentries::load(m_registry.pro().year(), m_entries, failure) != 0)
        return false;
    const PlyrIntMap* byId = m_registry.cache().playerIndex(1);
    // Without the id index no figures are kept, yet the load still succeeds. Entries whose player
    // is missing are skipped, so they are never counted as kept.
    if (!byId)
        return true;
    for (const Key& key : m_entries) {
        const auto found = byId->find(key.first);
        if (found == byId->end())
            continue;
        const Player& player = *found->second;
        // Copies the week's block as it stands, before the merge can change it. key.second is the
        // week index.
        m_typed[key] = {player.stats().weeks[std::size_t(key.second)], player.position(), player.nflTeam(),
                        player.name()};
    }
    return true;
}

void HandEntryRecords::addUnnamed(const HandEntries& given)
{
    // Only the weeks that `given` touches get extra records.
    std::set<int> weeks;
    for (const Key& key : given)
        weeks.insert(key.second);
    const Pro& pro = m_registry.pro();
    m_unnamed.clear();
    // Map order, so the queue runs by player id, then by week.
    for (const auto& [key, typed] : m_typed)
        if (weeks.count(key.second) && !given.count(key) && typed.position >= Pro::kQB &&
            typed.position <= Pro::kPK && !pro.teamName(false, typed.team).empty())
            m_unnamed.push_back(key);
}

std::optional<HandEntryRecords::Key> HandEntryRecords::currentKey() const
{
    // Computed once per record, and next() resets it. The outer optional marks it as computed; the
    // inner one says whether the record can be placed.
    if (!m_current) {
        const int week = m_file.value(8);
        const int team = m_file.value(3);
        const int position = m_file.value(4);
        // As the merge places a record: a unit's record is its team's unit.
        const int id = position == Pro::kUnitDEF || position == Pro::kUnitSPE ? Pro::unitId(team, position)
                                                                              : m_file.value(1);
        // A record with an invalid week, a negative position or an NFL team with no name is not
        // placed and gets no key.
        const bool placed =
            isWeekIndex(week) && position >= 0 && !m_registry.pro().teamName(false, team).empty();
        m_current = placed ? std::optional<Key>(Key{id, week}) : std::nullopt;
    }
    return *m_current;
}

const HandEntryRecords::Typed* HandEntryRecords::typedOfCurrent() const
{
    if (m_inUnnamed)
        return &m_typed.at(m_unnamed[m_unnamedAt]);
    // When replacing, the file's figures always pass through.
    if (m_rule != Rule::Keep)
        return nullptr;
    const std::optional<Key> key = currentKey();
    const auto found = key ? m_typed.find(*key) : m_typed.end();
    return found == m_typed.end() ? nullptr : &found->second;
}

int HandEntryRecords::value(int code) const
{
    if (m_inUnnamed) {
        // In the queue, the identity codes come from the key and the snapshot, stat codes from the
        // typed block below, and every other code reads 0.
        const Key& key = m_unnamed[m_unnamedAt];
        const Typed& typed = m_typed.at(key);
        switch (code) {
        case 1: return key.first;
        case 3: return typed.team;
        case 4: return typed.position;
        case 8: return key.second;
        default: break;
        }
    }
    if (code >= kFirstStat && code <= kLastStat)
        if (const Typed* typed = typedOfCurrent())
            return m_registry.pro().stat(typed->block, code, typed->position);
    return m_inUnnamed ? 0 : m_file.value(code);
}

std::string HandEntryRecords::text(int code) const
{
    if (m_inUnnamed)
        return code == 2 ? m_typed.at(m_unnamed[m_unnamedAt]).name : std::string();
    return m_file.text(code);
}

int HandEntryRecords::unitMarks() const
{
    if (m_inUnnamed)
        return 0;
    // A unit's week kept as typed keeps what it says of its figures too.
    if (const Typed* typed = typedOfCurrent())
        return typed->block.bytes[unitweek::kMarksByte];
    return m_file.unitMarks();
}

bool HandEntryRecords::fileDiffers(const Typed& typed) const
{
    // Each figure stored through the layout the week is kept in, as the
    // merge would store it: the counts derived from distances, and codes
    // the layout has no place for, store nothing.
    const Pro& pro = m_registry.pro();
    StatBlock fromFile{};
    StatBlock typedAgain{};
    for (int code = kFirstStat; code <= kLastStat; ++code) {
        pro.setStat(fromFile, code, m_file.value(code), typed.position);
        pro.setStat(typedAgain, code, pro.stat(typed.block, code, typed.position), typed.position);
    }
    // Byte comparison of the two blocks, both of which start zeroed.
    return std::memcmp(fromFile.bytes, typedAgain.bytes, sizeof fromFile.bytes) != 0;
}

bool HandEntryRecords::next()
{
    if (m_inUnnamed)
        return ++m_unnamedAt < m_unnamed.size();
    // Before leaving a record that is a hand entry: replacing always counts it as met, while
    // keeping counts it only when its snapshot exists and the file's figures differ.
    if (const std::optional<Key> key = currentKey(); key && m_entries.count(*key)) {
        const auto typed = m_typed.find(*key);
        if (m_rule == Rule::Replace || (typed != m_typed.end() && fileDiffers(typed->second)))
            m_met.insert(*key);
    }
    m_current.reset();
    if (m_file.next())
        return true;
    // When the file runs out, the queue starts at index 0. With an empty queue, the walk ends.
    m_inUnnamed = true;
    m_unnamedAt = 0;
    return !m_unnamed.empty();
}

void HandEntryRecords::close()
{
    m_file.close();
}

std::string HandEntryRecords::finish(std::vector<std::string>& messages)
{
    // With no weeks met, nothing is rewritten and the line is empty.
    if (m_met.empty())
        return {};
    if (m_rule == Rule::Replace) {
        HandEntries left;
        // The entries left are those not met. set_difference needs both ranges in the same sorted
        // order.
        std::set_difference(m_entries.begin(), m_entries.end(), m_met.begin(), m_met.end(),
                            std::inserter(left, left.end()));
        std::string failure;
        // A failed write is told only in `messages`, and the summary line is still built.
        if (handentries::replace(m_registry.pro().year(), left, failure) != 0)
            messages.push_back(failure + " The weeks replaced still count as entered by hand.");
    }

    // By week, then by name.
    const PlyrIntMap* byId = m_registry.cache().playerIndex(1);
    std::vector<std::tuple<int, std::string>> met;
    for (const auto& [id, week] : m_met) {
        // The fallback when the player is not in the index.
        std::string name = "player " + std::to_string(id);
        if (byId)
            if (const auto found = byId->find(id); found != byId->end())
                name = codepage::toUtf8(found->second->name());
        met.emplace_back(week, name);
    }
    // The tuples sort by week first, then by name.
    std::sort(met.begin(), met.end());
    const std::size_t count = met.size();
    std::string line =
        std::to_string(count) +
        (count == 1 ? " player-week entered by hand was " : " player-weeks entered by hand were ") +
        (m_rule == Rule::Keep ? "kept" : "replaced by the file's figures") + ": ";
    // Weeks are shown from 1. For example, 12 weeks met show 10 names, then " and 2 more".
    for (std::size_t i = 0; i < std::min(count, kNamesShown); ++i)
        line += (i ? ", " : "") + std::get<1>(met[i]) + " week " + std::to_string(std::get<0>(met[i]) + 1);
    if (count > kNamesShown)
        line += " and " + std::to_string(count - kNamesShown) + " more";
    return line;
}
