#include "scoring/ScoringPresets.h"

#include "scoring/ScoringSystem.h"

#include <algorithm>
#include <vector>

namespace {

constexpr ScoringPresets::Preset kPresets[] = {
    {"default", "1998 default",
     "Touchdowns and field goals by their length; no points for yards or catches."},
    {"standard", "Standard",
     "1 per 10 rushing or receiving yards and per 25 passing yards, 6 per TD (4 passed), -2 per "
     "interception, field goals 3 to 5 by length, defense by points allowed."},
    {"ppr", "PPR", "Standard and 1 point per catch."},
};

struct Run {
    int from;
    int to;
    int points;
};

// How a preset fills one range table. Each is stored with the mode the wizard
// derives from such a table, so that its pages show it as it was meant.
enum class Shape {
    // Entries 1 to 100 all the same points: mode 1.
    Fixed,
    // `points` for each whole `every` yards, nothing for what is left over:
    // mode 3. The wizard's own "points for every N yards" (mode 2) gives the
    // points from the first yard of each N, so a 9-yard week would score as
    // much as a 10-yard one; today's systems count whole tens.
    WholeSteps,
    // Runs of distances or points allowed: mode 3.
    Ranges,
};

struct Table {
    int code;
    Shape shape;
    int points;
    int every;
    std::span<const Run> runs;
};

struct Value {
    int code;
    int value;
};

constexpr int kModeFixed = 1;
constexpr int kModeRanges = 3;

// Field goals of today's systems: 3 up to 39 yards, 4 from 40 to 49, 5 beyond.
constexpr Run kFieldGoalRuns[] = {{1, 39, 3}, {40, 49, 4}, {50, 100, 5}};
// Points allowed in the usual tiers. No points allowed is the shutout
// setting's: entry 0 of a table is never written.
constexpr Run kPointsAllowedRuns[] = {{1, 6, 7},   {7, 13, 4},   {14, 20, 1},
                                      {21, 27, 0}, {28, 34, -1}, {35, 100, -4}};

constexpr Table kStandardTables[] = {
    {5001, Shape::Fixed, 4, 0, {}},                  // passing TD
    {5003, Shape::WholeSteps, 1, 25, {}},            // passing yards
    {5014, Shape::Fixed, 6, 0, {}},                  // rushing TD
    {5016, Shape::WholeSteps, 1, 10, {}},            // rushing yards
    {5025, Shape::Fixed, 6, 0, {}},                  // receiving TD
    {5027, Shape::WholeSteps, 1, 10, {}},            // receiving yards
    {5036, Shape::Ranges, 0, 0, kFieldGoalRuns},     // field goals
    {5041, Shape::Fixed, 6, 0, {}},                  // special-team TD
    {5051, Shape::Ranges, 0, 0, kPointsAllowedRuns}, // points allowed
    {5053, Shape::Fixed, 6, 0, {}},                  // defensive TD
};

// Everything not named here is 0. A two-point conversion scores 2 in today's
// systems as in 1998's, and a touchdown scored outside its usual position
// (a running back's pass, a receiver's run, a quarterback's catch) scores what
// the touchdown scores from anyone else.
constexpr Value kStandardValues[] = {
    {5006, -2},                       // interception thrown
    {5007, 2},  {5018, 2}, {5029, 2}, // conversions
    {5012, 4},  {5023, 6}, {5034, 6}, // TDs outside the position
    {5037, 1},                        // extra point
    {5054, 2},                        // interception made
    {5055, 2},                        // fumble recovered
    {5056, 1},                        // sack
    {5057, 2},                        // safety
    {5058, 10},                       // shutout: the points-allowed tier of 0
};

constexpr Value kPprValues[] = {
    {5028, 1}, // catch
};

bool sameName(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// A table's mode byte is the setting just before it in every table's case.
int modeCodeOf(int tableCode)
{
    return tableCode - 1;
}

void writeTable(ScoringSystem& scoring, const Table& table)
{
    std::vector<int> entries(std::size_t(ScoringSystem::tableEntries(table.code)), 0);
    const int last = int(entries.size()) - 1;
    int mode = kModeRanges;
    switch (table.shape) {
    case Shape::Fixed:
        mode = kModeFixed;
        std::fill(entries.begin() + 1, entries.end(), table.points);
        break;
    case Shape::WholeSteps:
        for (int i = 1; i <= last; ++i)
            entries[std::size_t(i)] = table.points * (i / table.every);
        break;
    case Shape::Ranges:
        for (const Run& run : table.runs)
            for (int i = run.from; i <= run.to && i <= last; ++i)
                entries[std::size_t(i)] = run.points;
        break;
    }
    scoring.setRangeTable(table.code, entries.data(), int(entries.size()));
    scoring.setSetting(modeCodeOf(table.code), mode);
}

// Standard, and PPR when `perCatch`: every setting the presets leave out is
// 0 and every table they leave out is not scored (mode 0, all zeros).
void applyStandard(ScoringSystem& scoring, bool perCatch)
{
    // Starting from the defaults clears the reserved bytes as well.
    scoring.resetToDefaults();
    for (const ScoringSystem::SettingInfo& info : ScoringSystem::settings()) {
        if (info.kind == ScoringSystem::SettingKind::Table) {
            const std::vector<int> zeros(std::size_t(info.entries), 0);
            scoring.setRangeTable(info.code, zeros.data(), info.entries);
        } else {
            scoring.setSetting(info.code, 0);
        }
    }
    for (const Value& v : kStandardValues)
        scoring.setSetting(v.code, v.value);
    if (perCatch)
        for (const Value& v : kPprValues)
            scoring.setSetting(v.code, v.value);
    for (const Table& table : kStandardTables)
        writeTable(scoring, table);
}

} // namespace

std::span<const ScoringPresets::Preset> ScoringPresets::presets()
{
    return kPresets;
}

const ScoringPresets::Preset* ScoringPresets::find(std::string_view name)
{
    for (const Preset& preset : kPresets)
        if (sameName(preset.name, name))
            return &preset;
    return nullptr;
}

int ScoringPresets::apply(ScoringSystem& scoring, std::string_view name)
{
    const Preset* preset = find(name);
    if (!preset)
        return 1;
    const std::string_view which = preset->name;
    if (which == "default")
        scoring.resetToDefaults();
    else
        applyStandard(scoring, which == "ppr");
    return 0;
}

const char* ScoringPresets::wholePointsNote()
{
    return "Points are whole numbers in the scoring record, so \"half PPR\" (half a point per catch) "
           "cannot be stored.";
}
