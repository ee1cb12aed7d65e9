// The scoring system and the schedules.
#include "reports/BuiltinReports.h"

#include "league/Preferences.h"
#include "league/Pro.h"
#include "reports/ReportGenerator.h"
#include "scoring/Schedule.h"
#include "scoring/ScoringSystem.h"
#include "records/Singleton.h"
#include "league/Team.h"
#include "league/TeamQuery.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The plain list style that every block of the scoring page uses.
constexpr int kPlain = Export::kListPlain;

// printf-style formatting into a 160-byte stack buffer; anything longer is cut to 159 characters.
template <class... Args> std::string format(const char* pattern, Args... args)
{
    char text[160];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

// Used for every block title and for the lines of the bonus note.
void italicTitle(Export& out, const char* title)
{
    out.writeStyled(title, true, false, true, false);
}

// ---- Your scoring system --------------------------------------------------

// Writes the scoring settings in words, one block per way of scoring. Range
// tables are shown the way the wizard built them (their mode), so a table
// entered as "6 points each TD" reads that way rather than as a run of 100
// equal distances.
class ScoringPage {
public:
    // Keeps references, so the Export and the scoring system must outlive the page.
    ScoringPage(Export& out, const ScoringSystem& scoring) : m_out(out), m_scoring(scoring) {}

    void write();

private:
    int setting(int code) const { return m_scoring.setting(code); }
    void item(const std::string& text) { m_out.listItem(kPlain, text.c_str()); }
    // Each block is a title followed by a plain list; endBlock closes the list and adds a line
    // break, so every beginBlock needs its endBlock.
    void beginBlock(const char* title)
    {
        italicTitle(m_out, title);
        m_out.beginList(kPlain);
    }
    void endBlock()
    {
        m_out.endList(kPlain);
        m_out.lineBreak();
    }

    // Each answers whether it wrote anything.
    bool tdTable(int modeCode, int tableCode, const char* title);
    bool yardsTable(int modeCode, int tableCode, const char* title);
    void everyNYards(const std::vector<int>& entries, int lastDistance);
    void runs(const std::vector<int>& entries, int lastDistance, bool yardsTable);

    void passingPerformance();
    void rushingPerformance();
    void receivingPerformance();
    // The threshold bonuses and the position-crossing award of one area.
    struct Bonuses {
        const char* tdVerb;
        const char* yardsVerb;
        int tdCount, tdPoints, yards, yardsPoints, crossing;
        const char* crossingText;
    };
    void otherWaysToScore(const Bonuses& area);
    void kickingPerformance();
    void defensivePerformance();
    // "Score 1 pt for each ..." or "Score %d pts for each ...".
    void scoreItem(int value, const char* what);
    // "1 point for ..." or "%d pts for ...".
    void pointsItem(int value, const char* what);
    void penaltyItem(int penalty, int threshold, const char* unit);
    void notIncluded(const char* title);
    void bonusCell();

    Export& m_out;
    const ScoringSystem& m_scoring;
};

// Mode 0 means the table is not scored, and a table that cannot be read counts the same: both
// answer false and write nothing. entries[d] holds the points for a distance d from 1 to 100. Mode
// 1 shows one flat value taken from entries[1], so 6 reads "6 points each TD". Modes 2 and 3
// describe the table. Any other mode leaves the block titled but empty and still answers true.
bool ScoringPage::tdTable(int modeCode, int tableCode, const char* title)
{
    const int mode = setting(modeCode);
    std::vector<int> entries(101);
    if (mode == 0 || m_scoring.rangeTable(tableCode, entries.data(), int(entries.size())) != 0)
        return false;
    beginBlock(title);
    switch (mode) {
    case 1:
        item(entries[1] == 1 ? std::string("1 point for each TD") : format("%d points each TD", entries[1]));
        break;
    case 2: everyNYards(entries, 100); break;
    case 3: runs(entries, 100, false); break;
    default: break;
    }
    endBlock();
    return true;
}

// Works like tdTable over distances 1 to 749, but only modes 2 and 3 write lines: modes 0 and 1
// answer false, and any higher mode gives an empty block.
bool ScoringPage::yardsTable(int modeCode, int tableCode, const char* title)
{
    const int mode = setting(modeCode);
    std::vector<int> entries(750);
    if (mode < 2 || m_scoring.rangeTable(tableCode, entries.data(), int(entries.size())) != 0)
        return false;
    beginBlock(title);
    if (mode == 2)
        everyNYards(entries, 749);
    else if (mode == 3)
        runs(entries, 749, true);
    endBlock();
    return true;
}

// Counts how many distances from 1 onward share the points of distance 1, up to lastDistance. For
// example, 1 point at distances 1 to 10 and 2 at 11 gives span 10 and "1 point every 10 yards".
void ScoringPage::everyNYards(const std::vector<int>& entries, int lastDistance)
{
    const int points = entries[1];
    int span = 0;
    while (span < lastDistance && entries[span + 1] == points)
        ++span;
    item(format(points == 1 ? "%d point every %d yards" : "%d points every %d yards", points, span));
}

// Writes one line for each run of equal consecutive entries, closing a run where the next entry
// differs or at lastDistance. For example, a touchdown table of 2 points at 1 to 5 and 3 at 6 to
// 100 reads "1 to 5 yards = 2 points" then "6 to 100 = 3 points"; a yards table would say "pts".
// Any value but 1, zero included, takes the plural.
void ScoringPage::runs(const std::vector<int>& entries, int lastDistance, bool yardsTable)
{
    int from = 1;
    for (int d = 1; d <= lastDistance; ++d) {
        if (d < lastDistance && entries[d + 1] == entries[d])
            continue;
        const int points = entries[d];
        // The open-ended last run of a distance table has no unit: it covers
        // every longer play as well.
        std::string text;
        if (yardsTable)
            text = format("%d to %d yards = %d pt", from, d, points);
        else if (d == lastDistance)
            text = format("%d to %d = %d point", from, d, points);
        else
            text = format("%d to %d yards = %d point", from, d, points);
        if (points != 1)
            text += 's';
        item(text);
        from = d + 1;
    }
}

// The singular form is used only for exactly 1; zero and negative values take the plural, and
// pointsItem below does the same.
void ScoringPage::scoreItem(int value, const char* what)
{
    item(value == 1 ? format("Score 1 pt %s", what) : format("Score %d pts %s", value, what));
}

void ScoringPage::pointsItem(int value, const char* what)
{
    item(value == 1 ? format("1 point %s", what) : format("%d pts %s", value, what));
}

// The block appears when any of the four values is nonzero, and each nonzero one is listed;
// rushing and receiving, below, list only positive values. An interception value of -2 reads
// "Subtract 2 pts for each interception".
void ScoringPage::passingPerformance()
{
    if (setting(5004) == 0 && setting(5005) == 0 && setting(5006) == 0 && setting(5007) == 0)
        return;
    beginBlock("Passing Performance");
    if (const int v = setting(5004); v != 0)
        scoreItem(v, "for each pass thrown");
    if (const int v = setting(5005); v != 0)
        scoreItem(v, "for each completion");
    // Deductions are stored negative and read as what is taken away.
    if (const int v = setting(5006); v != 0)
        item(format(
            v == -1 ? "Subtract %d pt for each interception" : "Subtract %d pts for each interception", -v));
    if (const int v = setting(5007); v != 0)
        scoreItem(v, "for each conv");
    endBlock();
}

// Only positive values count: a zero or negative carry or conversion value neither opens the block
// nor gets a line.
void ScoringPage::rushingPerformance()
{
    if (setting(5017) <= 0 && setting(5018) <= 0)
        return;
    beginBlock("Rushing Performance");
    if (const int v = setting(5017); v > 0)
        scoreItem(v, "for each ball carried");
    if (const int v = setting(5018); v > 0)
        scoreItem(v, "for each conv");
    endBlock();
}

void ScoringPage::receivingPerformance()
{
    if (setting(5028) <= 0 && setting(5029) <= 0)
        return;
    beginBlock("Receiving Performance");
    if (const int v = setting(5028); v > 0)
        scoreItem(v, "for each ball caught");
    if (const int v = setting(5029); v > 0)
        scoreItem(v, "for each conv");
    endBlock();
}

// The Bonuses fields are setting codes, read here. Each line needs positive points, and its
// threshold comes from the paired code. For example, TD points 3 with a TD count of 4 in the
// passing area read "3 pts for passing 4 or more TD's".
void ScoringPage::otherWaysToScore(const Bonuses& area)
{
    const int tdBonus = setting(area.tdPoints);
    const int yardsBonus = setting(area.yardsPoints);
    const int award = setting(area.crossing);
    if (tdBonus < 1 && yardsBonus < 1 && award < 1)
        return;
    beginBlock("Other Ways to Score");
    if (tdBonus > 0)
        item(format("%d pts for %s %d or more TD's", tdBonus, area.tdVerb, setting(area.tdCount)));
    if (yardsBonus > 0)
        item(format("%d pts for %s %d or more yards", yardsBonus, area.yardsVerb, setting(area.yards)));
    if (award > 0)
        item(format("%d pts when %s", award, area.crossingText));
    endBlock();
}

// The block opens only when a value is positive, but once open it lists a nonzero PAT value of
// either sign; the field-goal bonus shows only when positive, with its count read from 5038.
void ScoringPage::kickingPerformance()
{
    const int extraPoint = setting(5037);
    const int fgBonus = setting(5039);
    if (extraPoint < 1 && fgBonus < 1)
        return;
    beginBlock("Kicking Performance");
    if (extraPoint != 0)
        item(extraPoint == 1 ? std::string("1 point for each PAT")
                             : format("%d pts for each PAT", extraPoint));
    if (fgBonus > 0)
        item(format("%d pts for kicking %d or more FG's", fgBonus, setting(5038)));
    endBlock();
}

// For example, -3 with threshold 30 and unit "points" reads "Subtract 3 pts for allowing more than
// 30 points", while 2 reads "2 pts for allowing more than 30 points".
void ScoringPage::penaltyItem(int penalty, int threshold, const char* unit)
{
    // The wizard asks for the penalty as points to subtract and stores it
    // negated; a positive value (typed as a negative deduction) is a reward.
    if (penalty < 0)
        item(format(penalty == -1 ? "Subtract %d pt for allowing more than %d %s"
                                  : "Subtract %d pts for allowing more than %d %s",
                    -penalty, threshold, unit));
    else
        pointsItem(penalty, format("for allowing more than %d %s", threshold, unit).c_str());
}

// Unlike the other blocks, it is always written, and stays titled even when no value is set.
void ScoringPage::defensivePerformance()
{
    beginBlock("Defensive Performance");
    if (const int v = setting(5054); v != 0)
        pointsItem(v, "for each interception");
    if (const int v = setting(5055); v != 0)
        pointsItem(v, "for each recovered fumble");
    if (const int v = setting(5056); v != 0)
        pointsItem(v, "for each QB sack");
    if (const int v = setting(5057); v != 0)
        pointsItem(v, "for each safety");
    // The safeties bonus and the two penalties are awarded like the rest, so
    // the page names them too (each only when it can ever apply).
    if (const int v = setting(5062); v > 0)
        pointsItem(v, format("for scoring %d or more safeties", setting(5061)).c_str());
    if (const int v = setting(5058); v != 0)
        pointsItem(v, "for a defensive shutout");
    if (const int v = setting(5064); v != 0)
        penaltyItem(v, setting(5063), "points");
    if (const int v = setting(5066); v != 0)
        penaltyItem(v, setting(5065), "yards");
    endBlock();
}

// Stands in for a defensive allowed table that is not scored, so its cell is never blank.
void ScoringPage::notIncluded(const char* title)
{
    italicTitle(m_out, title);
    m_out.beginList(kPlain);
    m_out.listItem(kPlain, "Not included in scoring system.");
    m_out.endList(kPlain);
}

// Four fixed lines, with a break between each pair and none after the last.
void ScoringPage::bonusCell()
{
    static constexpr const char* kLines[] = {"Bonus points that are manually",
                                             "entered for teams or players will",
                                             "be included as part of the total", "points for the week."};
    for (int i = 0; i < 4; ++i) {
        italicTitle(m_out, kLines[i]);
        if (i < 3)
            m_out.lineBreak();
    }
}

// Lays the page out as one table of six rows, each header row followed by a row of three cells.
// These are passing, rushing and receiving; then kicking, special teams and entered bonus points;
// then the defensive cells under one header. The answers of tdTable and yardsTable are used only
// for the special-team and defensive-allowed cells.
void ScoringPage::write()
{
    Export& out = m_out;
    out.beginCenter();
    out.heading(2, Export::kAlignCenter, "Fantasy Football Scoring System");
    out.paragraph();
    out.beginTable(0);

    out.beginRow();
    out.headerCell("Passing Points");
    out.headerCell("Rushing Points");
    out.headerCell("Receiving Points");
    out.endRow();
    out.beginRow();
    out.beginDataCell();
    tdTable(5000, 5001, "Passing a TD");
    yardsTable(5002, 5003, "Passing Yards");
    passingPerformance();
    // Codes in order: TD count, TD points, yards, yards points and the crossing award.
    otherWaysToScore({"passing", "passing", 5008, 5009, 5010, 5011, 5012, "a non-QB passes a TD"});
    out.endDataCell();
    out.beginDataCell();
    tdTable(5013, 5014, "Rushing a TD");
    yardsTable(5015, 5016, "Rushing Yards");
    rushingPerformance();
    otherWaysToScore({"rushing", "rushing", 5019, 5020, 5021, 5022, 5023, "a receiver rushes a TD"});
    out.endDataCell();
    out.beginDataCell();
    tdTable(5024, 5025, "Receiving a TD");
    yardsTable(5026, 5027, "Receiving Yards");
    receivingPerformance();
    otherWaysToScore({"catching", "receiving", 5030, 5031, 5032, 5033, 5034, "a QB catches a TD"});
    out.endDataCell();
    out.endRow();

    out.beginRow();
    out.headerCell("Kicking Points");
    out.headerCell("Special Team Points");
    out.headerCell("Entered Bonus Points");
    out.endRow();
    out.beginRow();
    out.beginDataCell();
    tdTable(5035, 5036, "Kicking a FG");
    kickingPerformance();
    out.endDataCell();
    out.beginDataCell();
    const bool touchdowns = tdTable(5040, 5041, "Speciall Team TD");
    const bool yards = yardsTable(5042, 5043, "Special Team Yards");
    // Special teams show "None." only when neither table is scored.
    if (!touchdowns && !yards) {
        out.beginList(kPlain);
        out.listItem(kPlain, "None.");
        out.endList(kPlain);
    }
    out.endDataCell();
    out.beginDataCell();
    bonusCell();
    out.endDataCell();
    out.endRow();

    out.beginRow();
    out.headerCell("Defensive Points", 3, 1);
    out.endRow();
    out.beginRow();
    out.beginDataCell();
    defensivePerformance();
    tdTable(5052, 5053, "Defensive TD");
    out.endDataCell();
    out.beginDataCell();
    // The allowed tables fall back to a not-included note; the defensive TD table in the first
    // cell has none.
    if (!tdTable(5050, 5051, "Defensive Points Allowed"))
        notIncluded("Defensive Points Allowed");
    out.endDataCell();
    out.beginDataCell();
    if (!yardsTable(5048, 5049, "Defensive Yards Allowed"))
        notIncluded("Defensive Yards Allowed");
    out.endDataCell();
    out.endRow();
    out.endTable();
    out.endCenter();
}

// ---- Schedules -------------------------------------------------------------

int seasonYear(const ReportGenerator& generator)
{
    // Used only for the year in the two schedule headings.
    return generator.registry().preferences().value(Preferences::kSeasonYear);
}

// A failed lookup gives the missing text as passed, unescaped, while a found name is HTML-escaped.
std::string franchiseName(ReportGenerator& generator, int id, const char* missing)
{
    // BYE and the empty entry are never looked up as ids.
    Team* franchise = id > 0 && id != Schedule::kBye
                          ? generator.registry().teamQuery().findFirstByNumber(2000, id)
                          : nullptr;
    return franchise ? htmlEscape(franchise->name()) : std::string(missing);
}

// week is zero-based and shown as week + 1. A schedule that cannot be read, or whose first slot
// has home equal to away, gets a one-line notice instead of a table. Otherwise rows run until the
// first slot with home equal to away or until kSlots.
void fantasyWeekTable(ReportGenerator& generator, int week, int width)
{
    Export& out = generator.out();
    ScheduleFantWeek games{};
    if (generator.registry().schedule().fantasyWeek(week, games) != 0 || games.home(0) == games.away(0)) {
        out.writeStyled(format("No schedule available for Week #%d", week + 1).c_str(), true, false, false,
                        true);
        return;
    }
    out.beginTable(generator.border(), width);
    out.beginRow();
    out.headerCell(format("Week #%d", week + 1).c_str(), 2, 1);
    out.endRow();
    out.beginRow(generator.headerColour());
    out.headerCell("Home");
    out.headerCell("Away");
    out.endRow();
    for (int slot = 0; slot < ScheduleFantWeek::kSlots && games.home(slot) != games.away(slot); ++slot) {
        out.beginRow(generator.bodyColour());
        out.dataCell(franchiseName(generator, games.home(slot), "? Team not found ?").c_str());
        const int away = games.away(slot);
        // Only the away side is checked for the bye mark.
        out.dataCell(away == Schedule::kBye
                         ? "BYE"
                         : franchiseName(generator, away, "??? Team not found ???").c_str());
        out.endRow();
    }
    out.endTable();
}

// Indexes the table directly for codes 0 to 7, so 1 gives "MON" and 7 gives "SUN"; any other code
// gives "Unknown".
const char* dayName(int dayCode)
{
    static constexpr const char* kDays[] = {"Unknown", "MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
    // Codes between Sunday and the week-off mark carry no day.
    return dayCode >= 0 && dayCode <= 7 ? kDays[dayCode] : kDays[0];
}

std::string nflTeamName(const Pro& pro, int team)
{
    return htmlEscape(pro.teamName(false, team));
}

// Unlike the fantasy table, a week that cannot be read, or whose first game has day code 0, writes
// nothing at all. Games whose home team is marked off become names in one comma-separated "Off:"
// row at the end rather than game rows.
void nflWeekTable(ReportGenerator& generator, int week, int width)
{
    ScheduleNflWeek games{};
    if (generator.registry().schedule().nflWeek(week, games) != 0 || games.dayCode(0) == 0)
        return;
    Export& out = generator.out();
    const Pro& pro = generator.registry().pro();
    out.beginTable(generator.border(), width);
    out.beginRow();
    out.headerCell(format("Week #%d", week + 1).c_str(), 4, 1);
    out.endRow();
    out.beginRow(generator.headerColour());
    out.headerCell("Day");
    out.headerCell("Date");
    out.headerCell("Home");
    out.headerCell("Away");
    out.endRow();
    std::string off;
    const int count = games.gameCount();
    for (int game = 0; game < count; ++game) {
        if (games.homeTeamIsOff(game)) {
            if (!off.empty())
                off += ", ";
            off += nflTeamName(pro, games.home(game));
            continue;
        }
        out.beginRow(generator.bodyColour());
        out.dataCell(dayName(games.dayCode(game)));
        // The date cell reads month-day, for example "9-7".
        out.dataCell(format("%d-%d", games.month(game), games.day(game)).c_str());
        out.dataCell(nflTeamName(pro, games.home(game)).c_str());
        out.dataCell(nflTeamName(pro, games.away(game)).c_str());
        out.endRow();
    }
    if (!off.empty()) {
        out.beginRow(generator.bodyColour());
        out.beginDataCell(1, 2);
        out.writeStyled("Off:", false, true, false, false);
        out.endDataCell();
        out.dataCell(off.c_str(), 3, 2);
        out.endRow();
    }
    out.endTable();
}

} // namespace

namespace builtin {

int scoringSystem(ReportGenerator& generator)
{
    // Never returns 1, unlike the schedule pages below, which skip when their data is missing.
    ScoringPage(generator.out(), generator.registry().scoring()).write();
    return 0;
}

// Returns 1, writing nothing, when there are no franchises or the schedule will not load. One week
// gets a table of width 50. A range goes two weeks to a row inside one outer table, so first() 0
// and last() 2 give a row of weeks 1 and 2, then a row holding week 3 alone.
int fantasySchedule(ReportGenerator& generator)
{
    Singleton& registry = generator.registry();
    const Tracked<TeamList> franchises = registry.teamQuery().allFranchisesByName();
    if (!franchises || franchises->empty() || registry.schedule().loadFantasySchedule() != 0)
        return 1;
    Export& out = generator.out();
    out.heading(2, Export::kAlignCenter,
                format("%d Fantasy Football Schedule", seasonYear(generator)).c_str());
    out.beginCenter();
    const int first = generator.first();
    const int last = generator.last();
    if (first == last) {
        fantasyWeekTable(generator, first, 50);
    } else {
        out.beginTable(0, 90);
        for (int week = first; week <= last; ++week) {
            // Weeks at an even distance from first open a row; the odd ones close it.
            const bool opensPair = (week - first) % 2 == 0;
            if (opensPair)
                out.beginRow();
            out.beginDataCell();
            fantasyWeekTable(generator, week, 100);
            out.endDataCell();
            // A last week without a partner leaves its row open.
            if (!opensPair)
                out.endRow();
        }
        out.endTable();
    }
    out.endCenter();
    return 0;
}

// Returns 1 only when the NFL schedule will not load. In a range each pair of weeks gets its own
// outer table. With an odd count, first() 0 to last() 4 say, the lone last week is followed by an
// empty cell before its row and table close. A week that nflWeekTable skips still leaves its empty
// cell.
int nflSchedule(ReportGenerator& generator)
{
    if (generator.registry().schedule().loadNflSchedule() != 0)
        return 1;
    Export& out = generator.out();
    out.heading(2, Export::kAlignCenter, format("NFL %d Season Schedule", seasonYear(generator)).c_str());
    out.beginCenter();
    const int first = generator.first();
    const int last = generator.last();
    if (first == last) {
        nflWeekTable(generator, first, 50);
    } else {
        for (int week = first; week <= last; ++week) {
            const bool opensPair = (week - first) % 2 == 0;
            if (opensPair) {
                out.beginTable(0);
                out.beginRow();
            }
            out.beginDataCell();
            nflWeekTable(generator, week, 100);
            out.endDataCell();
            if (!opensPair) {
                out.endRow();
                out.endTable();
            }
        }
        if ((last - first) % 2 == 0) {
            out.dataCell("");
            out.endRow();
            out.endTable();
        }
    }
    out.endCenter();
    return 0;
}

} // namespace builtin
