/*
 * Maps scoring setting codes 5000-5066 onto byte offsets in one fixed-size record and answers what
 * a weekly statistic is worth. The kSettings table is the single layout description: the
 * compile-time checks prove it is in code order and free of overlaps, settingOf finds a row by
 * subtracting kFirstCode, and setting, setSetting, rangeTable and setRangeTable read and write
 * m_record.bytes through it. openForSeason must run first, to fill the record area from the season
 * file or from resetToDefaults. statPoints then reads only that area. save and discard copy the
 * area to or from the file's record.
 */
#include "scoring/ScoringSystem.h"

#include "records/WideSum.h"

#include "records/Bytes.h"
#include "league/FieldKind.h"
#include "records/RecordFiles.h"
#include "records/SeasonFiles.h"

#include <array>
#include <climits>
#include <cstring>

namespace {

using Kind = ScoringSystem::SettingKind;

constexpr int kShortTable = 101; // TD and field-goal distances, points allowed: 0-100
constexpr int kLongTable = 750;  // yards: 0-749

// One row per setting code: offset is the byte position inside the record, and entries is used
// only by tables.
struct Setting {
    int code;
    int offset;
    Kind kind;
    int entries;
    int defaultValue; // value and mode settings; tables get theirs in resetToDefaults
};

// The record layout, in code order so that a code finds its row by index.
constexpr Setting kSettings[] = {
    {5000, 8, Kind::Mode, 0, 3},
    {5001, 10, Kind::Table, kShortTable, 0},
    {5002, 212, Kind::Mode, 0, 0},
    {5003, 214, Kind::Table, kLongTable, 0},
    {5004, 0, Kind::Value, 0, 0},
    {5005, 2, Kind::Value, 0, 0},
    {5006, 4, Kind::Value, 0, -1},
    {5007, 6, Kind::Value, 0, 2},
    {5008, 1714, Kind::Value, 0, 0},
    {5009, 1716, Kind::Value, 0, 0},
    {5010, 1718, Kind::Value, 0, 0},
    {5011, 1720, Kind::Value, 0, 0},
    {5012, 1722, Kind::Value, 0, 5},
    {5013, 1728, Kind::Mode, 0, 3},
    {5014, 1730, Kind::Table, kShortTable, 0},
    {5015, 1932, Kind::Mode, 0, 0},
    {5016, 1934, Kind::Table, kLongTable, 0},
    {5017, 1724, Kind::Value, 0, 0},
    {5018, 1726, Kind::Value, 0, 2},
    {5019, 3434, Kind::Value, 0, 0},
    {5020, 3436, Kind::Value, 0, 0},
    {5021, 3438, Kind::Value, 0, 0},
    {5022, 3440, Kind::Value, 0, 0},
    {5023, 3442, Kind::Value, 0, 5},
    {5024, 3448, Kind::Mode, 0, 3},
    {5025, 3450, Kind::Table, kShortTable, 0},
    {5026, 3652, Kind::Mode, 0, 0},
    {5027, 3654, Kind::Table, kLongTable, 0},
    {5028, 3444, Kind::Value, 0, 0},
    {5029, 3446, Kind::Value, 0, 2},
    {5030, 5154, Kind::Value, 0, 0},
    {5031, 5156, Kind::Value, 0, 0},
    {5032, 5158, Kind::Value, 0, 0},
    {5033, 5160, Kind::Value, 0, 0},
    {5034, 5162, Kind::Value, 0, 5},
    {5035, 5166, Kind::Mode, 0, 3},
    {5036, 5168, Kind::Table, kShortTable, 0},
    {5037, 5164, Kind::Value, 0, 1},
    {5038, 5370, Kind::Value, 0, 0},
    {5039, 5372, Kind::Value, 0, 0},
    {5040, 5374, Kind::Mode, 0, 1},
    {5041, 5376, Kind::Table, kShortTable, 0},
    {5042, 5578, Kind::Mode, 0, 0},
    {5043, 5580, Kind::Table, kLongTable, 0},
    {5044, 7080, Kind::Value, 0, 0},
    {5045, 7082, Kind::Value, 0, 0},
    {5046, 7084, Kind::Value, 0, 0},
    {5047, 7086, Kind::Value, 0, 0},
    {5048, 7096, Kind::Mode, 0, 0},
    {5049, 7098, Kind::Table, kLongTable, 0},
    {5050, 8598, Kind::Mode, 0, 0},
    {5051, 8600, Kind::Table, kShortTable, 0},
    {5052, 8802, Kind::Mode, 0, 1},
    {5053, 8804, Kind::Table, kShortTable, 0},
    {5054, 7088, Kind::Value, 0, 1},
    {5055, 7090, Kind::Value, 0, 1},
    {5056, 7092, Kind::Value, 0, 1},
    {5057, 7094, Kind::Value, 0, 2},
    {5058, 9006, Kind::Value, 0, 5},
    {5059, 9008, Kind::Value, 0, 0},
    {5060, 9010, Kind::Value, 0, 0},
    {5061, 9012, Kind::Value, 0, 0},
    {5062, 9014, Kind::Value, 0, 0},
    {5063, 9016, Kind::Value, 0, 0},
    {5064, 9018, Kind::Value, 0, 0},
    {5065, 9020, Kind::Value, 0, 0},
    {5066, 9022, Kind::Value, 0, 0},
};
constexpr int kSettingCount = int(std::size(kSettings));
// Every code in the public range needs exactly one row, so a code added to or dropped from the
// range breaks the build until the table matches.
static_assert(kSettingCount == ScoringSystem::kLastCode - ScoringSystem::kFirstCode + 1);

// settingOf indexes kSettings by code minus kFirstCode, which is correct only while row i holds
// code 5000 + i. For example, code 5013 must sit at index 13.
constexpr bool settingsInCodeOrder()
{
    for (int i = 0; i < kSettingCount; ++i)
        if (kSettings[i].code != ScoringSystem::kFirstCode + i)
            return false;
    return true;
}
static_assert(settingsInCodeOrder());

// Bytes a setting occupies: a mode is one byte, a value is a 16-bit word, and a table is one word
// per entry. For example, the 750-entry table at 214 spans 1500 bytes and ends at 1714, where code
// 5008 begins.
constexpr int settingWidth(const Setting& s)
{
    switch (s.kind) {
    case Kind::Mode: return 1;
    case Kind::Value: return 2;
    case Kind::Table: return 2 * s.entries;
    }
    // Reached only for a kind value outside the enumerators; it keeps every path returning.
    return 0;
}

// Every field lies inside the settings part of the record and no two overlap,
// so a wrong offset above cannot go unnoticed.
constexpr bool layoutIsSound()
{
    for (int i = 0; i < kSettingCount; ++i) {
        const Setting& a = kSettings[i];
        // The tail from kReserved onward must stay zero, so no setting may reach into it.
        if (a.offset < 0 || a.offset + settingWidth(a) > ScoringRecord::kReserved)
            return false;
        for (int j = i + 1; j < kSettingCount; ++j) {
            const Setting& b = kSettings[j];
            // Two half-open byte ranges overlap when each starts before the other ends. For
            // example, 5000 (8, width 1) and 5001 (10, width 202): 8 < 212 holds but 10 < 9 fails,
            // so they do not overlap.
            if (a.offset < b.offset + settingWidth(b) && b.offset < a.offset + settingWidth(a))
                return false;
        }
    }
    return true;
}
static_assert(layoutIsSound());

// Null for any code outside 5000-5066. Every other lookup in this file goes through here.
constexpr const Setting* settingOf(int code)
{
    if (code < ScoringSystem::kFirstCode || code > ScoringSystem::kLastCode)
        return nullptr;
    return &kSettings[code - ScoringSystem::kFirstCode];
}

// Dereferences without a check, so callers must pass a code already known to be in range.
constexpr int offsetOf(int code)
{
    return settingOf(code)->offset;
}

// Copies the private layout into the public SettingInfo form at compile time, leaving offsets and
// defaults hidden.
constexpr std::array<ScoringSystem::SettingInfo, kSettingCount> makeSettingInfos()
{
    std::array<ScoringSystem::SettingInfo, kSettingCount> infos{};
    for (int i = 0; i < kSettingCount; ++i)
        infos[std::size_t(i)] = {kSettings[i].code, kSettings[i].kind, kSettings[i].entries};
    return infos;
}
constexpr std::array<ScoringSystem::SettingInfo, kSettingCount> kSettingInfos = makeSettingInfos();

// Default TD and field-goal tables: runs of distances and their points.
struct Run {
    int from;
    int to;
    int points;
};
constexpr Run kPassingTdRuns[] = {{1, 9, 3}, {10, 19, 4}, {20, 39, 6}, {40, 59, 8}, {60, 100, 10}};
constexpr Run kRushingTdRuns[] = {{1, 2, 5}, {3, 9, 7}, {10, 19, 9}, {20, 29, 12}, {30, 100, 15}};
constexpr Run kReceivingTdRuns[] = {{1, 9, 5}, {10, 19, 7}, {20, 39, 9}, {40, 59, 12}, {60, 100, 15}};
constexpr Run kFieldGoalRuns[] = {{1, 28, 2}, {29, 37, 3}, {38, 44, 5}, {45, 50, 8}, {51, 100, 13}};
// A single run covering every distance, so any TD scores 6.
constexpr Run kFixedTdRuns[] = {{1, 100, 6}};

// Position groups: 0 QB ... 6 SPE, for individual players and NFL units
// alike; -1 for a position that belongs to none.
int positionGroup(int position)
{
    // Individual positions 0-6 and unit positions 10-16 fall into the same seven groups. For
    // example, 12 and 2 both give group 2.
    if (position >= 0 && position <= 6)
        return position;
    if (position >= 10 && position <= 16)
        return position - 10;
    return -1;
}

constexpr int kGroupQB = 0;
constexpr int kGroupWR = 2;
constexpr int kGroupTE = 3;
// Positions 15 and 16 are whole units; statPoints sends them to their own rule sets.
constexpr int kDefenseUnit = 15;
constexpr int kSpecialTeamsUnit = 16;

} // namespace

std::span<const ScoringSystem::SettingInfo> ScoringSystem::settings()
{
    return kSettingInfos;
}

// 0 both for an unknown code and for a value or mode code, which lets callers use 0 as "not a
// table".
int ScoringSystem::tableEntries(int code)
{
    const Setting* s = settingOf(code);
    return s && s->kind == Kind::Table ? s->entries : 0;
}

ScoringSystem::ScoringSystem() {}

std::string ScoringSystem::openFailureMessage(int year, const std::string& reason)
{
    return "The scoring system " + seasonFileName("SCORE_%d.DB", year) + " could not be opened: " + reason + ".";
}

// Return values: 0 when an existing record was found or a new one was added, otherwise 1 or the
// engine's result. On any failure the record area is left zeroed, so a failed open never shows
// stale scoring.
int ScoringSystem::openForSeason(int year)
{
    // Year 1900 would still have a file number, but no scoring season.
    const std::string name = year >= 1901 ? seasonFileName("SCORE_%d.DB", year) : std::string();
    // Cleared up front so that failureReason reflects only this call.
    m_failure.clear();
    if (name.empty()) {
        m_file.close();
        std::memset(m_record.bytes, 0, sizeof m_record.bytes);
        m_failure = "there is no scoring season " + std::to_string(year);
        return 1;
    }
    // The usual path: the file opens and already holds a record, and first() loads that record
    // into m_record.
    if (m_file.open(name.c_str(), m_record.bytes, kRecordSize) == 0 && m_file.hasRecords())
        return m_file.first();
    // A file that opens but lost its record is given the defaults as well:
    // without a record there would be nothing for the wizard to save into.
    if (!m_file.isOpen() && openOrCreateRecordFile(m_file, name, m_record.bytes, kRecordSize, year) != 0) {
        m_failure = m_file.failureReason();
        // The engine may fail without giving a reason, so a generic one is supplied and the
        // message is never empty.
        if (m_failure.empty())
            m_failure = "it can be neither opened nor made anew";
        m_file.close();
        std::memset(m_record.bytes, 0, sizeof m_record.bytes);
        return 1;
    }
    // Defaults are written into the area before add(), so the new record stored in the file is the
    // default system.
    resetToDefaults();
    const int added = m_file.add();
    m_file.first();
    return added;
}

// Reads the signed 16-bit word at a byte offset of the record.
int ScoringSystem::value16(int offset) const
{
    return bytes::getI16(m_record.bytes + offset);
}

int ScoringSystem::setting(int code) const
{
    const Setting* s = settingOf(code);
    if (!s)
        return -1;
    switch (s->kind) {
    // A mode byte is widened through int8_t, so a stored 0xFF reads back as -1.
    case Kind::Mode: return static_cast<std::int8_t>(m_record.bytes[s->offset]);
    case Kind::Value: return value16(s->offset);
    case Kind::Table: break;
    }
    return -1;
}

int ScoringSystem::setSetting(int code, int value)
{
    const Setting* s = settingOf(code);
    if (!s)
        return kNotHandled;
    switch (s->kind) {
    // The value is truncated to the field's width without a range check. For example, 300 stored
    // as a mode reads back as 44.
    case Kind::Mode: m_record.bytes[s->offset] = static_cast<std::uint8_t>(value); return 0;
    case Kind::Value: bytes::putI16(m_record.bytes + s->offset, static_cast<std::int16_t>(value)); return 0;
    case Kind::Table: break;
    }
    return kNotHandled;
}

// The checks run in a fixed order: a non-table code first, then a null array, then a count
// mismatch. A caller must size its array with tableEntries(code).
int ScoringSystem::rangeTable(int code, int* entries, int count) const
{
    const int size = tableEntries(code);
    if (size == 0)
        return kNotHandled;
    if (!entries)
        return kNoArray;
    if (count != size)
        return kWrongCount;
    const int offset = offsetOf(code);
    for (int i = 0; i < size; ++i)
        entries[i] = value16(offset + 2 * i);
    return 0;
}

int ScoringSystem::setRangeTable(int code, const int* entries, int count)
{
    const int size = tableEntries(code);
    if (size == 0)
        return kNotHandled;
    if (!entries)
        return kNoArray;
    if (count != size)
        return kWrongCount;
    const int offset = offsetOf(code);
    for (int i = 0; i < size; ++i)
        bytes::putI16(m_record.bytes + offset + 2 * i, static_cast<std::int16_t>(entries[i]));
    return 0;
}

void ScoringSystem::resetToDefaults()
{
    // Zeroing first leaves the reserved tail, every table's entry 0 and all the yards and
    // points-allowed tables at zero.
    std::memset(m_record.bytes, 0, sizeof m_record.bytes);
    for (const Setting& s : kSettings)
        if (s.kind != Kind::Table)
            setSetting(s.code, s.defaultValue);
    // Each run writes its points at entry d, word offset + 2d. For example, passing run {10, 19,
    // 4} sets entries 10 through 19 to 4.
    const auto fill = [this](int code, std::span<const Run> runs) {
        const int offset = offsetOf(code);
        for (const Run& run : runs)
            for (int d = run.from; d <= run.to; ++d)
                bytes::putI16(m_record.bytes + offset + 2 * d, static_cast<std::int16_t>(run.points));
    };
    fill(5001, kPassingTdRuns);
    fill(5014, kRushingTdRuns);
    fill(5025, kReceivingTdRuns);
    fill(5036, kFieldGoalRuns);
    fill(5041, kFixedTdRuns);
    fill(5053, kFixedTdRuns);
}

int ScoringSystem::tableEntry(int tableCode, int index) const
{
    const int entries = tableEntries(tableCode);
    // Values beyond a table score like its ends: the wizard's last run reads
    // "anything above", and nothing below zero has a meaning of its own.
    if (index < 0)
        index = 0;
    else if (index >= entries)
        index = entries - 1;
    // For example, a 120-yard TD on the 101-entry table scores entry 100, and a negative value
    // scores entry 0.
    return value16(offsetOf(tableCode) + 2 * index);
}

int ScoringSystem::thresholdBonus(int value, int thresholdCode, int pointsCode) const
{
    const int points = setting(pointsCode);
    // A points setting of 0 or below switches the bonus off whatever the threshold. Otherwise it
    // is all or nothing: with threshold 300 and 3 points, a value of 312 gives 3 and a value of
    // 299 gives 0.
    return points > 0 && value >= setting(thresholdCode) ? points : 0;
}

int ScoringSystem::statPoints(int ruleCode, int value, int position) const
{
    // Only the unit positions 15 and 16 get the defense or special-team rules; every other
    // position, player or unit, is scored as offense.
    if (position == kDefenseUnit)
        return defensePoints(ruleCode, value);
    if (position == kSpecialTeamsUnit)
        return specialTeamPoints(ruleCode, value);
    return offensePoints(ruleCode, value, position);
}

int ScoringSystem::defensePoints(int ruleCode, int value) const
{
    // The product is formed in 64 bits and then clamped, so a large count times a large setting
    // cannot overflow int.
    const auto perEvent = [&](int code) { return clampToInt(static_cast<long long>(value) * setting(code)); };
    switch (ruleCode) {
    case 72: return perEvent(5054);
    case 73: return perEvent(5055);
    case 74: return perEvent(5056);
    // A safety earns its per-event points and, in addition, the bonus for reaching the safeties
    // threshold.
    case 75: return clampToInt(static_cast<long long>(perEvent(5057)) + thresholdBonus(value, 5061, 5062));
    case 76: {
        // The wizard enters the penalty as "points for allowing more than" N.
        const int penalty = setting(5066);
        // The wizard stores "Subtract" amounts negated, so adding extra lowers the score. The
        // penalty applies only strictly above the limit: with a limit of 300, exactly 300 yards
        // costs nothing.
        const int extra = penalty != 0 && value > setting(5065) ? penalty : 0;
        return tableEntry(5049, value) + extra;
    }
    case 77: {
        const int penalty = setting(5064);
        const int extra = penalty != 0 && value > setting(5063) ? penalty : 0;
        // The shutout award applies only to exactly 0 points allowed, and it is added on top of
        // the table's entry 0.
        const int shutout = value == 0 ? setting(5058) : 0;
        return tableEntry(5051, value) + shutout + extra;
    }
    case 86: return tableEntry(5053, value);
    case 87: return thresholdBonus(value, 5059, 5060);
    default: return 0;
    }
}

int ScoringSystem::specialTeamPoints(int ruleCode, int value) const
{
    switch (ruleCode) {
    // Special-team yards score both their yards-table entry and the yards bonus.
    case 61: return tableEntry(5043, value) + thresholdBonus(value, 5046, 5047);
    case 70: return tableEntry(5041, value);
    case 71: return thresholdBonus(value, 5044, 5045);
    default: return 0;
    }
}

int ScoringSystem::offensePoints(int ruleCode, int value, int position) const
{
    const auto perEvent = [&](int code) { return clampToInt(static_cast<long long>(value) * setting(code)); };
    const int group = positionGroup(position);
    // A distance of 0 is an empty slot: no TD, so no crossing award either.
    const bool scored = value != 0;
    switch (ruleCode) {
    case 9: return perEvent(5004);
    case 10: return perEvent(5005);
    case 11: return perEvent(5006);
    case 23: return perEvent(5007);
    case 12: return tableEntry(5003, value) + thresholdBonus(value, 5010, 5011);
    // A passing TD thrown by anyone other than a QB earns the flat setting 5012 instead of the
    // distance table. A distance of 0 still falls through to the table's entry 0.
    case 21:
        if (scored && group != kGroupQB)
            return setting(5012);
        return tableEntry(5001, value);
    case 22: return thresholdBonus(value, 5008, 5009);
    case 24: return perEvent(5017);
    case 36: return perEvent(5018);
    case 25: return tableEntry(5016, value) + thresholdBonus(value, 5021, 5022);
    // A rushing TD by a WR or TE likewise earns the flat setting 5023 instead of the rushing
    // table.
    case 34:
        if (scored && (group == kGroupWR || group == kGroupTE))
            return setting(5023);
        return tableEntry(5014, value);
    case 35: return thresholdBonus(value, 5019, 5020);
    case 37: return perEvent(5028);
    case 49: return perEvent(5029);
    case 38: return tableEntry(5027, value) + thresholdBonus(value, 5032, 5033);
    // A receiving TD caught by a QB earns the flat setting 5034 instead of the receiving table.
    case 47:
        if (scored && group == kGroupQB)
            return setting(5034);
        return tableEntry(5025, value);
    case 48: return thresholdBonus(value, 5030, 5031);
    case 50: return perEvent(5037);
    case 59: return tableEntry(5036, value);
    case 60: return thresholdBonus(value, 5038, 5039);
    // These special-team rules also score for offensive positions, using the same tables as the
    // unit.
    case 61:
    case 70:
    case 71: return specialTeamPoints(ruleCode, value);
    default: return 0;
    }
}

// Both return the engine's result unchanged; the wizard treats anything other than 0 as failure.
int ScoringSystem::save()
{
    return m_file.update();
}

int ScoringSystem::discard()
{
    return m_file.read();
}
