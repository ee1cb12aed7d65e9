/*
 * Walks the user through the scoring system one page at a time, with kSteps describing every page.
 * A fixed page binds a list of edits to value codes. A table page binds one mode code and one
 * range table. loadPage copies the current settings into the edit state (m_fixed or m_table), and
 * savePage parses that state back into the ScoringSystem's record area before next, back or finish
 * leaves the page. next and back keep a history of visited steps. Only finish writes the file;
 * cancel rereads it over every edit.
 */
#include "scoring/ScoringWizard.h"

#include "scoring/ScoringSystem.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

namespace {

using Kind = ScoringWizard::PageKind;
using Line = ScoringWizard::FixedLine;
using Texts = ScoringWizard::TableTexts;

// Points and counts take two digits, yards three.
constexpr Line kPassLines[] = {
    {"Score", "editPassAtt", "points for each pass thrown.", 5004, false, 2},
    {"Score", "editPassComp", "points for each pass completed.", 5005, false, 2},
    {"Subtract", "editPassInt", "points for each interception thrown.", 5006, true, 2},
    {"Score", "editPassConv", "points for each 2 point conversion thrown.", 5007, false, 2},
    {"Score", "editPassTD1", "points for passing", 5009, false, 2},
    {"", "editPassTD2", "or more TD's.", 5008, false, 2},
    {"Score", "editPassYards1", "points for passing", 5011, false, 2},
    {"", "editPassYards2", "or more yards.", 5010, false, 3},
    {"Score", "editPassByNonQB", "points each time a non-QB passes a TD.", 5012, false, 2},
};
constexpr Line kRushLines[] = {
    {"Score", "editRushAtt", "points for each ball carried.", 5017, false, 2},
    {"Score", "editRushConv", "points for each 2 point conversion rushed.", 5018, false, 2},
    {"Score", "editRushTD1", "points for rushing", 5020, false, 2},
    {"", "editRushTD2", "or more TD's.", 5019, false, 2},
    {"Score", "editRushYards1", "points for rushing", 5022, false, 2},
    {"", "editRushYards2", "or more yards.", 5021, false, 3},
    {"Score", "editRushByWR", "points each time a receiver rushes a TD.", 5023, false, 2},
};
constexpr Line kReceiveLines[] = {
    {"Score", "editRecvAtt", "points for each ball caught.", 5028, false, 2},
    {"Score", "editRecvConv", "points for each 2 point conversion caught.", 5029, false, 2},
    {"Score", "editRecvTD1", "points for receiving", 5031, false, 2},
    {"", "editRecvTD2", "or more TD's.", 5030, false, 2},
    {"Score", "editRecvYards1", "points for receiving", 5033, false, 2},
    {"", "editRecvYards2", "or more yards.", 5032, false, 3},
    {"Score", "editRecvByQB", "points each time a QB catches a TD.", 5034, false, 2},
};
constexpr Line kKickLines[] = {
    {"Score", "editKickPAT", "points for extra point kicked.", 5037, false, 2},
    {"Score", "editKickFG1", "points for kicking", 5039, false, 2},
    {"", "editKickFG2", "or more FG's.", 5038, false, 2},
};
// Both "Subtract" lines are negated: entering 3 stores -3, which defensePoints adds as a penalty.
constexpr Line kDefenseLines[] = {
    {"Score", "editDefInt", "points for each interception.", 5054, false, 2},
    {"Score", "editDefFumb", "points for each recovered fumble.", 5055, false, 2},
    {"Score", "editDefSack", "points for each quarterback sack.", 5056, false, 2},
    {"Score", "editDefSafety", "points for each safety.", 5057, false, 2},
    {"Score", "editDefShutout", "points for a defensive shutout (no points allowed).", 5058, false, 2},
    {"Score", "editDefTD1", "points for scoring", 5060, false, 2},
    {"", "editDefTD2", "or more TD's.", 5059, false, 2},
    {"Score", "editDefSafety1", "points for scoring", 5062, false, 2},
    {"", "editDefSafety2", "or more safeties.", 5061, false, 2},
    {"Subtract", "editDefPtsAllowed1", "points for allowing more than", 5064, true, 2},
    {"", "editDefPtsAllowed2", "points.", 5063, false, 2},
    {"Subtract", "editDefYardsAllowed1", "points for allowing more than", 5066, true, 2},
    {"", "editDefYardsAllowed2", "yards.", 5065, false, 3},
};
constexpr Line kSpecialTeamLines[] = {
    {"Score", "editSpeTD1", "points for scoring", 5045, false, 2},
    {"", "editSpeTD2", "or more TD's.", 5044, false, 2},
    {"Score", "editSpeYards1", "points for totaling", 5047, false, 2},
    {"", "editSpeYards2", "or more yards.", 5046, false, 3},
};

// Fixed pages have no table texts; listing never reads them, because it returns early for
// non-table pages.
constexpr Texts kNoTexts{nullptr, nullptr, nullptr, nullptr, nullptr};

constexpr Texts tdTexts(const char* noAward, const char* perLabel, const char* distanceLabel,
                        const char* rangeLabel)
{
    // On TD pages each entry is a distance, so every listed run ends with "yards is worth".
    return {noAward, perLabel, distanceLabel, rangeLabel, "yards is worth"};
}

// Yards pages have no distance label. Points allowed pass "points is worth" because their table
// counts points, not yards.
constexpr Texts yardsTexts(const char* noAward, const char* perLabel, const char* rangeLabel,
                           const char* worthLabel = "yards is worth")
{
    return {noAward, perLabel, nullptr, rangeLabel, worthLabel};
}

// A step's number must equal its index, because step() and areaTitles index kSteps directly. Table
// pages carry mode code and table code; other pages carry 0, 0.
const ScoringWizard::Step kSteps[] = {
    {0, "Introduction", Kind::Intro, "pageIntro", 0, 0, kNoTexts, {}},
    {1, "Passing - Core Information", Kind::Pass, "pagePass", 0, 0, kNoTexts, kPassLines},
    {2,
     "Passing - Touchdown",
     Kind::TD,
     "pageTD",
     5000,
     5001,
     tdTexts("My league does not award points for passing a TD.", "points for each TD passed.",
             "yards of a passed TD.", "Passing a TD from"),
     {}},
    {3,
     "Passing - Total Yards",
     Kind::Yards,
     "pageYards",
     5002,
     5003,
     yardsTexts("My league does not award points for yards passed.", "yards passed.", "Passing from"),
     {}},
    {4, "Rushing - Core Information", Kind::Rush, "pageRush", 0, 0, kNoTexts, kRushLines},
    {5,
     "Rushing - Touchdown",
     Kind::TD,
     "pageTD",
     5013,
     5014,
     tdTexts("My league does not award points for rushing a TD.", "points for each TD rushed.",
             "yards of a rushed TD.", "Rushing a TD from"),
     {}},
    {6,
     "Rushing - Total Yards",
     Kind::Yards,
     "pageYards",
     5015,
     5016,
     yardsTexts("My league does not award points for yards rushed.", "yards rushed.", "Rushing from"),
     {}},
    {7, "Receiving - Core Information", Kind::Receive, "pageReceive", 0, 0, kNoTexts, kReceiveLines},
    {8,
     "Receiving - Touchdown",
     Kind::TD,
     "pageTD",
     5024,
     5025,
     tdTexts("My league does not award points for catching a TD.", "points for each TD caught.",
             "yards of a caught TD.", "Receiving a TD from"),
     {}},
    {9,
     "Receiving - Total Yards",
     Kind::Yards,
     "pageYards",
     5026,
     5027,
     yardsTexts("My league does not award points for yards caught.", "yards caught.", "Receiving from"),
     {}},
    {10, "Kicking - Core Information", Kind::Kick, "pageKick", 0, 0, kNoTexts, kKickLines},
    {11,
     "Kicking - Field Goal",
     Kind::TD,
     "pageTD",
     5035,
     5036,
     tdTexts("My league does not award points for kicking a FG.", "points for each FG kicked.",
             "yards of a kicked FG.", "Kicking a FG from"),
     {}},
    {12, "Defense - Core Information", Kind::Defense, "pageDefense", 0, 0, kNoTexts, kDefenseLines},
    {13,
     "Defense - Touchdown",
     Kind::TD,
     "pageTD",
     5052,
     5053,
     tdTexts("My league does not award points for scoring a defensive TD.", "points for each defensive TD.",
             "yards of a defensive TD.", "Scoring a TD from"),
     {}},
    {14,
     "Defense - Points Allowed",
     Kind::Yards,
     "pageYards",
     5050,
     5051,
     yardsTexts("My league does not award points for points allowed.", "points allowed.", "Allowing from",
                "points is worth"),
     {}},
    {15,
     "Defense - Yards Allowed",
     Kind::Yards,
     "pageYards",
     5048,
     5049,
     yardsTexts("My league does not award points for yards allowed.", "yards allowed.", "Allowing from"),
     {}},
    {16, "Special Teams - Core Info.", Kind::SpecialTeam, "pageSpecialTeam", 0, 0, kNoTexts,
     kSpecialTeamLines},
    {17,
     "Special Teams - Touchdown",
     Kind::TD,
     "pageTD",
     5040,
     5041,
     tdTexts("My league does not award points for scoring a special team TD.",
             "points for each special team TD.", "yards of a special team TD.", "Scoring a TD from"),
     {}},
    {18,
     "Special Teams - Yards",
     Kind::Yards,
     "pageYards",
     5042,
     5043,
     yardsTexts("My league does not award points for special team yards.", "special team yards.",
                "Returning from"),
     {}},
    {19, "Conclusion", Kind::Conclusion, "pageConclusion", 0, 0, kNoTexts, {}},
    {20, "Scoring System Areas", Kind::Area, "pageArea", 0, 0, kNoTexts, {}},
};
static_assert(std::size(kSteps) == ScoringWizard::kStepCount);

bool isTablePage(const ScoringWizard::Step& s)
{
    return s.page == Kind::TD || s.page == Kind::Yards;
}

bool allDigits(const std::string& text)
{
    // Empty text and any sign count as not digits, so callers strip a leading minus themselves.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// A digits-only edit's number; large inputs stop growing past any table's
// size so they still read as "too far" rather than wrapping.
long digitsValue(const std::string& text)
{
    long value = 0;
    for (char c : text)
        value = std::min(value * 10 + (c - '0'), 1000000L);
    return value;
}

// An edit's text as a number: empty text (and anything that is not a
// number) reads 0, as the pages take it.
int editValue(const std::string& text)
{
    // Only one leading minus is honoured, and a bare "-" leaves empty digits, which read 0.
    const bool negative = !text.empty() && text[0] == '-';
    const std::string digits = negative ? text.substr(1) : text;
    if (!allDigits(digits))
        return 0;
    // Capped at 32767 before the sign is applied, so "-99999" becomes -32767.
    const long value = std::min(digitsValue(digits), 32767L);
    return int(negative ? -value : value);
}

// The first three numbers of a listed run.
bool parseRun(const std::string& line, int& from, int& to, int& points)
{
    std::vector<long> numbers;
    for (std::size_t i = 0; i < line.size() && numbers.size() < 3;) {
        if (!std::isdigit(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end])))
            ++end;
        // The listing writes negative points with their sign.
        const bool negative = i > 0 && line[i - 1] == '-';
        const long value = digitsValue(line.substr(i, end - i));
        numbers.push_back(negative ? -value : value);
        i = end;
    }
    if (numbers.size() < 3)
        return false;
    from = int(numbers[0]);
    to = int(numbers[1]);
    points = int(numbers[2]);
    return true;
}

std::string format(const char* pattern, int a, int b = 0)
{
    char text[160];
    // Output longer than the buffer is cut short by snprintf. Patterns with only one %d ignore b.
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

} // namespace

std::span<const ScoringWizard::Step> ScoringWizard::steps()
{
    return kSteps;
}

const ScoringWizard::Step& ScoringWizard::step(int number)
{
    // A number outside the steps falls back to the introduction instead of indexing past the
    // table.
    return number >= 0 && number < kStepCount ? kSteps[number] : kSteps[kIntroStep];
}

std::vector<std::string> ScoringWizard::areaTitles()
{
    std::vector<std::string> titles;
    for (int s = 1; s <= kLastAreaStep; ++s)
        titles.emplace_back(kSteps[s].title);
    return titles;
}

int ScoringWizard::stepOfTable(int code)
{
    // The first table page whose mode code or table code matches wins; -1 when no page owns the
    // code.
    for (const Step& s : kSteps)
        if (isTablePage(s) && (s.tableCode == code || s.modeCode == code))
            return s.number;
    return -1;
}

std::vector<std::string> ScoringWizard::listing(const Step& s, std::span<const int> entries)
{
    std::vector<std::string> lines;
    // Entry 0 is never listed; it is the empty slot that no range may cover.
    if (!isTablePage(s) || entries.size() < 2)
        return lines;
    const int last = int(entries.size()) - 1;
    // Points allowed run over a table of points, not yards.
    const char* above = s.tableCode == 5051 ? "Anything above %d points is worth %d points"
                                            : "Anything above %d yards is worth %d points";
    for (int first = 1; first <= last;) {
        int end = first;
        // A run grows while the following entry equals the run's first value. For example, the
        // passing defaults give "Passing a TD from 1 to 9 yards is worth 3 points." and then a run
        // from 10 to 19.
        while (end < last && entries[std::size_t(end + 1)] == entries[std::size_t(first)])
            ++end;
        const int value = entries[std::size_t(first)];
        // On yards pages the final run is worded open-ended from its first entry. An all-zero
        // 750-entry table therefore lists a single line starting at 1.
        if (s.page == Kind::Yards && end == last)
            lines.push_back(format(above, first, value));
        else
            lines.push_back(std::string(s.texts.rangeLabel) + " " + std::to_string(first) + " to " +
                            std::to_string(end) + " " + s.texts.worthLabel + " " + std::to_string(value) +
                            " points.");
        first = end + 1;
    }
    return lines;
}

ScoringWizard::ScoringWizard(ScoringSystem& scoring) : m_scoring(scoring) {}

void ScoringWizard::setSelectedArea(int item)
{
    // Out-of-range items are ignored, leaving the earlier choice in place.
    if (item >= 0 && item < kAreaCount)
        m_selectedArea = item;
}

void ScoringWizard::push(int stepNumber)
{
    // The way through the wizard is at most 20 steps deep; should it ever
    // grow past the history, the oldest steps go first.
    if (int(m_history.size()) == kHistoryDepth)
        m_history.erase(m_history.begin());
    m_history.push_back(stepNumber);
}

// A hidden or disabled Next is refused with notice 1, leaving the page and history as they were.
RuleResult ScoringWizard::next()
{
    if (!m_nextVisible || !m_nextEnabled)
        return RuleResult::notice(1, {});
    m_focusFinish = false;
    // Areas map to steps item + 1. Next is hidden on the chosen area's page, so the user returns
    // through Back, which shows it again on reaching the area step.
    if (m_step == kAreaStep) {
        // Nothing was being edited on the areas page, so nothing is kept.
        m_nextVisible = false;
        m_selectArea = false;
        push(kAreaStep);
        m_step = m_selectedArea + 1;
        return loadPage();
    }
    // When the page's edits cannot be stored, the wizard stays put and nothing is pushed onto the
    // history.
    const RuleResult kept = savePage();
    if (!kept.ok())
        return kept;
    push(m_step);
    if (m_step == kIntroStep && m_selectArea)
        m_step = kAreaStep;
    else if (m_step == kLastAreaStep) {
        m_step = kConclusionStep;
        m_nextEnabled = false;
        m_focusFinish = true;
    } else
        ++m_step;
    m_backEnabled = true;
    return loadPage();
}

RuleResult ScoringWizard::back()
{
    // The introduction has nothing behind it, so Back there is refused.
    if (m_step == kIntroStep || m_history.empty())
        return RuleResult::notice(1, {});
    // The page being left is saved even on Back, so edits survive a step backwards.
    const RuleResult kept = savePage();
    if (!kept.ok())
        return kept;
    m_focusFinish = false;
    if (m_step == kConclusionStep)
        m_nextEnabled = true;
    m_step = m_history.back();
    m_history.pop_back();
    if (m_step == kAreaStep)
        m_nextVisible = true;
    if (m_step == kIntroStep)
        m_backEnabled = false;
    return loadPage();
}

RuleResult ScoringWizard::finish()
{
    // The open page's edits go into the record area first; otherwise they would be lost before the
    // file write.
    const RuleResult kept = savePage();
    if (!kept.ok())
        return kept;
    if (m_scoring.save() != 0)
        return RuleResult::failure(1, "The scoring system could not be written to its file.");
    return RuleResult::done();
}

RuleResult ScoringWizard::cancel()
{
    // Rereading the file's record replaces every edit made in the record area, saved pages
    // included.
    if (m_scoring.discard() != 0)
        return RuleResult::failure(1, "The scoring system could not be read back from its file.");
    return RuleResult::done();
}

// Jumps without saving the current page or touching the history.
RuleResult ScoringWizard::showStep(int number)
{
    if (number < 0 || number >= kStepCount)
        return RuleResult::notice(2, "There is no step " + std::to_string(number) + " in the wizard.");
    m_step = number;
    return loadPage();
}

RuleResult ScoringWizard::loadPage()
{
    const Step& s = current();
    if (isTablePage(s))
        return loadTablePage();
    m_fixed.clear();
    for (const FixedLine& line : s.lines) {
        const int value = m_scoring.setting(line.code);
        // Negated lines show the stored value with its sign flipped: a stored -2 appears as "2".
        m_fixed.emplace_back(line.code, std::to_string(line.negated ? -value : value));
    }
    return RuleResult::done();
}

RuleResult ScoringWizard::savePage()
{
    const Step& s = current();
    if (isTablePage(s))
        return saveTablePage();
    for (const FixedLine& line : s.lines) {
        // Empty or unparsable text stores 0, and a negated line flips the sign back before
        // storing.
        const int value = editValue(fixedText(line.code));
        m_scoring.setSetting(line.code, line.negated ? -value : value);
    }
    return RuleResult::done();
}

int ScoringWizard::tableSize() const
{
    const Step& s = current();
    return isTablePage(s) ? ScoringSystem::tableEntries(s.tableCode) : 0;
}

const char* ScoringWizard::noArrayMessage() const
{
    return current().page == Kind::TD ? kNoTdArray : kNoYardsArray;
}

RuleResult ScoringWizard::readTable(std::vector<int>& entries) const
{
    // A size of 0, meaning this is not a table page, leaves the vector empty, which is reported as
    // a failure.
    entries.assign(std::size_t(tableSize()), 0);
    if (entries.empty() ||
        m_scoring.rangeTable(current().tableCode, entries.data(), int(entries.size())) != 0)
        return RuleResult::failure(1, noArrayMessage());
    return RuleResult::done();
}

RuleResult ScoringWizard::writeTable(const std::vector<int>& entries, TableMode mode)
{
    if (m_scoring.setRangeTable(current().tableCode, entries.data(), int(entries.size())) != 0)
        return RuleResult::failure(1, noArrayMessage());
    // The table is written before the mode, so a table that cannot be stored leaves the old mode
    // in place.
    m_scoring.setSetting(current().modeCode, int(mode));
    return RuleResult::done();
}

RuleResult ScoringWizard::loadTablePage()
{
    std::vector<int> entries;
    const RuleResult read = readTable(entries);
    if (!read.ok())
        return read;
    const Step& s = current();
    const int last = int(entries.size()) - 1;
    // Only the 750-entry yards tables exceed 101 entries; this choice drives the default every-N
    // count.
    const bool longTable = entries.size() > 101;
    TablePage page;
    // The suggestions stand wherever the stored mode shows nothing; per N,
    // 2 points every 10 over a table of distances or points allowed, every
    // 75 over a table of yards.
    page.fixedPoints = "6";
    page.everyPoints = "2";
    page.everyCount = longTable ? "75" : "10";
    switch (m_scoring.setting(s.modeCode)) {
    case 0: page.mode = TableMode::None; break;
    case 1:
        // A yards page has no fixed choice; its table is shown as ranges.
        if (s.page == Kind::TD) {
            page.mode = TableMode::Fixed;
            // A fixed TD table holds the same value from entry 1 onward, so entry 1 shows it.
            page.fixedPoints = std::to_string(entries[1]);
        } else
            page.mode = TableMode::Ranges;
        break;
    case 2: {
        page.mode = TableMode::EveryN;
        int count = 1;
        // Recovers the every-N edits by inverting saveTablePage's fill. N is the length of the
        // first run and the points are the second run minus the first. For example, ten 2s
        // followed by 4s give 2 points every 10.
        while (count < last && entries[std::size_t(count + 1)] == entries[1])
            ++count;
        // A table of one value all through is every N = its length: the
        // fill then gives it back unchanged.
        const int step = count < last ? entries[std::size_t(count + 1)] - entries[1] : entries[1];
        page.everyPoints = std::to_string(step);
        page.everyCount = std::to_string(count);
        break;
    }
    // A mode no page stores: the table is shown, and kept, as it stands.
    default: page.mode = TableMode::Ranges; break;
    }
    // Listed after the mode is settled; the page state is replaced as a whole.
    page.listing = listing(s, entries);
    m_table = std::move(page);
    return RuleResult::done();
}

RuleResult ScoringWizard::saveTablePage()
{
    std::vector<int> entries;
    // The stored table is read first, so entry 0 is kept and Ranges writes the table back
    // unchanged.
    const RuleResult read = readTable(entries);
    if (!read.ok())
        return read;
    const int last = int(entries.size()) - 1;
    switch (m_table.mode) {
    case TableMode::None: std::fill(entries.begin() + 1, entries.end(), 0); break;
    case TableMode::Fixed: {
        const int points = editValue(m_table.fixedPoints);
        // Stops at entry 100, which on the 101-entry TD tables is the last entry.
        std::fill(entries.begin() + 1, entries.begin() + std::min(last, 100) + 1, points);
        break;
    }
    case TableMode::EveryN: {
        const int points = editValue(m_table.everyPoints);
        const int count = editValue(m_table.everyCount);
        // Empty count text reads 0, so it is refused here, which also keeps the division below
        // safe.
        if (count <= 0)
            return RuleResult::notice(1, kCountAboveZero);
        for (int i = 1; i <= last; ++i) {
            // Entry i receives points × ((i - 1) / N + 1). For example, with 2 points every 75,
            // entries 1-75 get 2 and entries 76-150 get 4. The product is clamped into 16 bits.
            const long value = long(points) * ((i - 1) / count + 1);
            entries[std::size_t(i)] = int(std::clamp(value, -32768L, 32767L));
        }
        break;
    }
    case TableMode::Ranges: break;
    }
    return writeTable(entries, m_table.mode);
}

RuleResult ScoringWizard::chooseMode(TableMode mode)
{
    if (!isTablePage(current()))
        return RuleResult::notice(1, {});
    // Yards pages store mode 1 as ranges, so offering them a fixed choice is refused.
    if (mode == TableMode::Fixed && current().page != Kind::TD)
        return RuleResult::notice(1, kNoFixedChoice);
    // The choice stays in the page state until savePage writes table and mode together.
    m_table.mode = mode;
    return RuleResult::done();
}

void ScoringWizard::setEvery(const std::string& points, const std::string& count)
{
    m_table.everyPoints = points;
    m_table.everyCount = count;
}

void ScoringWizard::setRangeEdits(const std::string& from, const std::string& to, const std::string& points)
{
    m_table.rangeFrom = from;
    m_table.rangeTo = to;
    m_table.rangePoints = points;
}

RuleResult ScoringWizard::addRange()
{
    const TablePage& p = m_table;
    // Points may be negative: a defense can lose points for what it allows.
    const bool negative = !p.rangePoints.empty() && p.rangePoints[0] == '-';
    const std::string points = negative ? p.rangePoints.substr(1) : p.rangePoints;
    // All three edits must hold digits only; the points edit may also carry a single leading
    // minus.
    if (!allDigits(p.rangeFrom) || !allDigits(p.rangeTo) || !allDigits(points))
        return RuleResult::notice(1, kRangeRequired);
    const long from = digitsValue(p.rangeFrom);
    const long to = digitsValue(p.rangeTo);
    // From must be strictly below to, so a one-entry range is refused.
    if (from >= to)
        return RuleResult::notice(1, kFromBelowTo);
    const int size = tableSize();
    if (to >= size)
        return RuleResult::notice(1, format(kToTooFar, size - 1));
    // Entry 0 is the empty slot that never scores, so a range must start at 1 or above.
    if (from == 0)
        return RuleResult::notice(1, kFromAboveZero);
    const long value = negative ? -digitsValue(points) : digitsValue(points);
    // Values come out of digitsValue capped at 1000000, so anything past 16 bits is caught here
    // instead of wrapping.
    if (value < -32768 || value > 32767)
        return RuleResult::notice(1, kPointsOutOfRange);
    std::vector<int> entries;
    const RuleResult read = readTable(entries);
    if (!read.ok())
        return read;
    // Both ends are inclusive; any earlier runs inside the range are overwritten.
    std::fill(entries.begin() + from, entries.begin() + to + 1, int(value));
    const RuleResult written = writeTable(entries, TableMode::Ranges);
    if (!written.ok())
        return written;
    // Reloading rebuilds the listing and the mode edits from what was stored.
    return loadTablePage();
}

RuleResult ScoringWizard::editRange(const std::string& line)
{
    int from = 0;
    int to = 0;
    int points = 0;
    if (!parseRun(line, from, to, points))
        return RuleResult::failure(1, kParseFailed);
    // Only fills the range edits from the listed line; the table itself changes on addRange.
    setRangeEdits(std::to_string(from), std::to_string(to), std::to_string(points));
    return RuleResult::done();
}

RuleResult ScoringWizard::deleteRange(const std::string& line)
{
    int from = 0;
    int to = 0;
    int points = 0;
    if (!parseRun(line, from, to, points))
        return RuleResult::failure(1, kParseFailed);
    std::vector<int> entries;
    const RuleResult read = readTable(entries);
    if (!read.ok())
        return read;
    const int last = int(entries.size()) - 1;
    // A line typed by hand may name entries the table does not have.
    from = std::clamp(from, 1, last);
    to = std::clamp(to, from, last);
    int value = 0;
    // Deleted entries take a neighbour's value, so the run merges into the one before it, or into
    // the one after when it starts at 1. For example, deleting "10 to 19" after a 1-9 run worth 3
    // makes 1-19 worth 3.
    if (from == 1)
        value = to < last ? entries[std::size_t(to + 1)] : 0;
    else
        value = entries[std::size_t(from - 1)];
    std::fill(entries.begin() + from, entries.begin() + to + 1, value);
    const bool whole = from == 1 && to == last;
    // Deleting every entry leaves nothing awarded, so the mode becomes None.
    const RuleResult written = writeTable(entries, whole ? TableMode::None : TableMode::Ranges);
    if (!written.ok())
        return written;
    return loadTablePage();
}

RuleResult ScoringWizard::deleteAll()
{
    std::vector<int> entries;
    const RuleResult read = readTable(entries);
    if (!read.ok())
        return read;
    // Entry 0 is left as it was; only the scoring entries are cleared.
    std::fill(entries.begin() + 1, entries.end(), 0);
    const RuleResult written = writeTable(entries, TableMode::None);
    if (!written.ok())
        return written;
    return loadTablePage();
}

std::string ScoringWizard::fixedText(int code) const
{
    // Empty text for a code the current page does not show.
    for (const auto& [c, text] : m_fixed)
        if (c == code)
            return text;
    return {};
}

bool ScoringWizard::setFixedText(int code, const std::string& text)
{
    for (const FixedLine& line : current().lines) {
        if (line.code != code)
            continue;
        // A minus is refused, so negated lines take only the magnitude. Empty text is accepted and
        // later saves as 0.
        if (int(text.size()) > line.maxDigits || (!text.empty() && !allDigits(text)))
            return false;
        // Only codes already loaded into m_fixed by loadPage are updated.
        for (auto& [c, shown] : m_fixed)
            if (c == code)
                shown = text;
        return true;
    }
    // False for a code that is not on the current page.
    return false;
}
