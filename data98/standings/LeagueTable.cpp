/*
 * Builds league standings from the franchises, the scheduled games and each franchise's weekly
 * points. The Table constructor gathers every number the ranking needs in one pass: playGames
 * counts each side's games, points, division record, head-to-head meetings and results in order,
 * then playAllWeeks counts a median record and an all-play record for every counted week. rank
 * orders franchises by exact win share and hands each run of equal shares to settle, which breaks
 * the tie with the configured chain of steps, always ending with created-first. The free functions
 * name, parse and format those steps for the report and the command line.
 */
#include "standings/LeagueTable.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <unordered_map>

namespace standings {

namespace {

// Ties one tie-breaker step to the code the command line accepts and the note a settled row
// carries.
struct StepName {
    Step step;
    std::string_view code;
    std::string_view note;
};

// The one place the steps' codes and notes are spelled; the report and the
// command line print the notes exactly as given here.
constexpr std::array<StepName, 6> kStepNames{{
    {Step::HeadToHead, "h2h", "Tie-breaker: head-to-head"},
    {Step::PointsFor, "points-for", "Tie-breaker: points for"},
    {Step::Division, "division", "Tie-breaker: division record"},
    {Step::PointsAgainst, "points-against", "Tie-breaker: points against"},
    {Step::RecentWeek, "recent", "Tie-breaker: recent week"},
    {Step::CreatedFirst, "first-created", "Tie-breaker: created first"},
}};

// A linear search of the six entries; a step missing from the table falls back to the last entry,
// created-first.
const StepName& nameOf(Step step)
{
    for (const StepName& name : kStepNames)
        if (name.step == step)
            return name;
    return kStepNames.back();
}

// An exact win percentage or any other value to rank by, higher being
// better: num / den with den > 0, compared by cross-multiplying so that equal
// percentages of different game counts tie exactly.
struct Fraction {
    std::int64_t num = 0;
    std::int64_t den = 1;
};

// Both denominators are positive, so cross-multiplying keeps the order; 3/4 against 6/8 gives 24
// and 24, an exact tie.
int compare(const Fraction& x, const Fraction& y)
{
    const std::int64_t left = x.num * y.den;
    const std::int64_t right = y.num * x.den;
    return left < right ? -1 : left > right ? 1 : 0;
}

// Counts a win as two halves and a tie as one over twice the games, so a 5-2-1 record gives 11/16;
// no games gives 0/1.
Fraction winShare(int won, int tied, int games)
{
    if (games <= 0)
        return {0, 1};
    return {2 * std::int64_t(won) + tied, 2 * std::int64_t(games)};
}

Fraction winShare(const Record& record)
{
    return winShare(record.won, record.tied, record.games());
}

enum class Result { Win, Loss, Tie };

Result resultOf(std::int64_t mine, std::int64_t theirs)
{
    return mine > theirs ? Result::Win : mine < theirs ? Result::Loss : Result::Tie;
}

void count(Record& record, Result result)
{
    switch (result) {
    case Result::Win: ++record.won; break;
    case Result::Loss: ++record.lost; break;
    case Result::Tie: ++record.tied; break;
    }
}

// Counts the trailing run of the last result, so Win, Loss, Win, Win gives "W2"; a franchise with
// no results shows "-".
std::string streakText(const std::vector<Result>& results)
{
    if (results.empty())
        return "-";
    const Result last = results.back();
    int run = 0;
    for (auto it = results.rbegin(); it != results.rend() && *it == last; ++it)
        ++run;
    const char letter = last == Result::Win ? 'W' : last == Result::Loss ? 'L' : 'T';
    return letter + std::to_string(run);
}

// A negative division number means the franchise belongs to no division.
bool hasDivision(const Franchise& franchise)
{
    return franchise.division >= 0;
}

// Everything the ranking looks at, gathered once so that settling a tie only
// compares numbers.
class Table {
public:
    Table(const Input& input, const Settings& settings);

    std::vector<Row> rank();

private:
    // A week counts only when it is below throughWeek, inside the played flags and flagged as
    // played.
    bool counts(int week) const
    {
        return week >= 0 && week < m_input.throughWeek && std::size_t(week) < m_input.played.size() &&
               m_input.played[std::size_t(week)];
    }
    int score(int franchise, int week) const
    {
        // Missing rows and weeks of points score 0.
        if (std::size_t(franchise) >= m_input.points.size())
            return 0;
        const auto& weeks = m_input.points[std::size_t(franchise)];
        return std::size_t(week) < weeks.size() ? weeks[std::size_t(week)] : 0;
    }
    int indexOf(int id) const
    {
        const auto it = m_index.find(id);
        return it == m_index.end() ? -1 : it->second;
    }
    // Row-major index into the count-by-count matrices; pair(x, y) and pair(y, x) are different
    // cells, one for each side's view.
    std::size_t pair(int x, int y) const { return std::size_t(x) * std::size_t(m_count) + std::size_t(y); }

    void playGames();
    void playSide(int week, int self, int opponentId);
    void playAllWeeks();

    bool applies(Step step, const std::vector<int>& group) const;
    Fraction value(Step step, int franchise, const std::vector<int>& group) const;
    int pickFirst(const std::vector<int>& group, Step& decidedBy) const;
    void settle(std::vector<int> group, std::vector<Row>& out) const;

    const Input& m_input;
    const Settings& m_settings;
    int m_count = 0;
    std::unordered_map<int, int> m_index;
    std::vector<Row> m_rows;
    std::vector<std::vector<Result>> m_results;
    // Between every two franchises: how often they met, and 2 x wins + ties
    // of the first against the second.
    std::vector<int> m_meetings;
    std::vector<int> m_shares;
    // The last counted week, set by playAllWeeks; -1 while no week counted, which turns the
    // recent-week step off.
    int m_recentWeek = -1;
};

// The order matters: the index and rows must exist before the games are played, and the median
// record can only be added after playAllWeeks has filled it. With duplicate ids, emplace keeps the
// first franchise, so indexOf always finds that one.
Table::Table(const Input& input, const Settings& settings)
    : m_input(input), m_settings(settings), m_count(int(input.franchises.size()))
{
    for (int f = 0; f < m_count; ++f)
        m_index.emplace(input.franchises[std::size_t(f)].id, f);
    m_rows.resize(std::size_t(m_count));
    for (int f = 0; f < m_count; ++f)
        m_rows[std::size_t(f)].franchise = f;
    m_results.resize(std::size_t(m_count));
    m_meetings.assign(std::size_t(m_count) * std::size_t(m_count), 0);
    m_shares.assign(m_meetings.size(), 0);
    playGames();
    playAllWeeks();
    for (int f = 0; f < m_count; ++f) {
        Row& row = m_rows[std::size_t(f)];
        if (m_settings.median)
            row.record += row.median;
        row.streak = streakText(m_results[std::size_t(f)]);
    }
}

void Table::playGames()
{
    // A week may hold several games of one franchise; the streak reads them in
    // week order and, within a week, in the schedule's order.
    std::vector<const Game*> games;
    games.reserve(m_input.games.size());
    for (const Game& game : m_input.games)
        if (counts(game.week))
            games.push_back(&game);
    // stable_sort keeps the schedule's order among games of the same week, which the streak relies
    // on.
    std::stable_sort(games.begin(), games.end(),
                     [](const Game* x, const Game* y) { return x->week < y->week; });
    for (const Game* game : games) {
        // Games naming id 0 on either side, or a franchise against itself, are not counted.
        if (game->a == 0 || game->b == 0 || game->a == game->b)
            continue;
        // Each side is played from its own view; a side missing from the table is skipped while
        // the other side still gets its result.
        if (const int a = indexOf(game->a); a >= 0)
            playSide(game->week, a, game->b);
        if (const int b = indexOf(game->b); b >= 0)
            playSide(game->week, b, game->a);
    }
}

void Table::playSide(int week, int self, int opponentId)
{
    Row& row = m_rows[std::size_t(self)];
    const int mine = score(self, week);
    // A bye adds nothing unless it counts as a victory; then it is a win with the franchise's
    // points but no meeting and no points against.
    if (opponentId == kBye) {
        if (!m_input.byeIsVictory)
            return;
        count(row.record, Result::Win);
        row.pointsFor += mine;
        m_results[std::size_t(self)].push_back(Result::Win);
        return;
    }
    const int opponent = indexOf(opponentId);
    // An opponent no longer in the table is scored as kMissingScore, and the result is decided
    // against that value.
    const int theirs = opponent >= 0 ? score(opponent, week) : kMissingScore;
    const Result result = resultOf(mine, theirs);
    count(row.record, result);
    row.pointsFor += mine;
    m_results[std::size_t(self)].push_back(result);
    // A franchise that is no longer there gave up no points.
    if (opponent < 0)
        return;
    row.pointsAgainst += theirs;
    ++m_meetings[pair(self, opponent)];
    m_shares[pair(self, opponent)] += result == Result::Win ? 2 : result == Result::Tie ? 1 : 0;
    const Franchise& me = m_input.franchises[std::size_t(self)];
    const Franchise& them = m_input.franchises[std::size_t(opponent)];
    if (hasDivision(me) && me.division == them.division)
        count(row.division, result);
}

void Table::playAllWeeks()
{
    // The weeks are bounded by both the played flags and throughWeek; a negative throughWeek gives
    // no weeks.
    const int weeks =
        int(std::min<std::size_t>(m_input.played.size(), std::size_t(std::max(0, m_input.throughWeek))));
    std::vector<int> sorted(static_cast<std::size_t>(m_count));
    for (int week = 0; week < weeks; ++week) {
        // The empty-table check keeps the even-count median from reading sorted[middle - 1] of an
        // empty vector.
        if (!counts(week) || m_count == 0)
            continue;
        m_recentWeek = week;
        for (int f = 0; f < m_count; ++f)
            sorted[std::size_t(f)] = score(f, week);
        std::sort(sorted.begin(), sorted.end());
        // Twice the median, so that the mean of two middle scores stays a
        // whole number and a score is compared with it exactly.
        const std::size_t middle = sorted.size() / 2;
        // With scores 10, 20, 30, 40 the middle is 2 and twiceMedian is 20 + 30 = 50; a score of
        // 30 compares 60 with 50 and wins, 20 compares 40 and loses.
        const std::int64_t twiceMedian = sorted.size() % 2 != 0
                                             ? 2 * std::int64_t(sorted[middle])
                                             : std::int64_t(sorted[middle - 1]) + sorted[middle];
        for (int f = 0; f < m_count; ++f) {
            Row& row = m_rows[std::size_t(f)];
            const int mine = score(f, week);
            count(row.median, resultOf(2 * std::int64_t(mine), twiceMedian));
            // Every other franchise's score that week counts as one game of the all-play record.
            for (int other = 0; other < m_count; ++other)
                if (other != f)
                    count(row.allPlay, resultOf(mine, score(other, week)));
        }
    }
}

// Whether a step can compare this group at all; a step that does not apply is passed over without
// narrowing the group. The group always has at least two members here.
bool Table::applies(Step step, const std::vector<int>& group) const
{
    switch (step) {
    case Step::HeadToHead: {
        // Only a fair comparison: every two of them met, and equally often.
        const int times = m_meetings[pair(group[0], group[1])];
        if (times == 0)
            return false;
        for (std::size_t i = 0; i < group.size(); ++i)
            for (std::size_t j = i + 1; j < group.size(); ++j)
                if (m_meetings[pair(group[i], group[j])] != times)
                    return false;
        return true;
    }
    case Step::Division: {
        // Division records only compare within one division; franchises of
        // different divisions, or of none, skip the step.
        const int division = m_input.franchises[std::size_t(group[0])].division;
        if (division < 0)
            return false;
        for (const int f : group)
            if (m_input.franchises[std::size_t(f)].division != division)
                return false;
        return true;
    }
    // The recent-week step needs at least one counted week.
    case Step::RecentWeek: return m_recentWeek >= 0;
    case Step::PointsFor:
    case Step::PointsAgainst:
    case Step::CreatedFirst: return true;
    }
    return false;
}

// The value each step ranks by, higher being better.
Fraction Table::value(Step step, int franchise, const std::vector<int>& group) const
{
    const Row& row = m_rows[std::size_t(franchise)];
    switch (step) {
    case Step::HeadToHead: {
        int share = 0;
        int games = 0;
        for (const int other : group) {
            if (other == franchise)
                continue;
            share += m_shares[pair(franchise, other)];
            games += m_meetings[pair(franchise, other)];
        }
        // The combined share against the rest of the group; applies has made sure the games are
        // above zero. Having met two others once each, with one win and one tie, gives 3/4.
        return {share, 2 * std::int64_t(games)};
    }
    case Step::PointsFor: return {row.pointsFor, 1};
    case Step::Division: return winShare(row.division);
    case Step::PointsAgainst:
        // With fewerPointsAgainst set the points are negated, so the fewest points against ranks
        // highest.
        return {m_settings.fewerPointsAgainst ? -row.pointsAgainst : row.pointsAgainst, 1};
    case Step::RecentWeek: return {score(franchise, m_recentWeek), 1};
    // The id is negated, so the lowest id ranks highest.
    case Step::CreatedFirst: return {-std::int64_t(m_input.franchises[std::size_t(franchise)].id), 1};
    }
    return {};
}

// The one franchise of a tied group that takes the next place, and the step
// that singled it out. A step that narrows the group without settling it
// starts the chain again for the narrowed group.
int Table::pickFirst(const std::vector<int>& group, Step& decidedBy) const
{
    // The chain is copied with created-first appended, so the last step separates any franchises
    // whose ids differ.
    std::vector<Step> chain = m_settings.chain;
    chain.push_back(Step::CreatedFirst);
    std::vector<int> best;
    for (const Step step : chain) {
        if (!applies(step, group))
            continue;
        best.clear();
        Fraction top;
        for (const int f : group) {
            const Fraction v = value(step, f, group);
            // The first franchise sets the top value; each later one either replaces the leaders,
            // joins them or is dropped.
            const int order = best.empty() ? 1 : compare(v, top);
            if (order > 0) {
                best.assign(1, f);
                top = v;
            } else if (order == 0) {
                best.push_back(f);
            }
        }
        // A step that leaves everyone equal settles nothing; the next step is tried.
        if (best.size() == group.size())
            continue;
        if (best.size() == 1) {
            decidedBy = step;
            return best.front();
        }
        // The narrowed group runs the whole chain again from its first step, including steps
        // already passed.
        return pickFirst(best, decidedBy);
    }
    // Only two franchises sharing an id get here: the table's order decides.
    decidedBy = Step::CreatedFirst;
    return group.front();
}

// Takes one place at a time: the pick goes out with the note of the step that decided it and
// leaves the group, until one franchise remains.
void Table::settle(std::vector<int> group, std::vector<Row>& out) const
{
    if (group.size() == 1) {
        out.push_back(m_rows[std::size_t(group.front())]);
        return;
    }
    Step decidedBy = Step::CreatedFirst;
    while (group.size() > 1) {
        const int first = pickFirst(group, decidedBy);
        out.push_back(m_rows[std::size_t(first)]);
        out.back().note = stepNote(decidedBy);
        group.erase(std::find(group.begin(), group.end(), first));
    }
    // The last of the group lost the step that settled the place above it.
    out.push_back(m_rows[std::size_t(group.front())]);
    out.back().note = stepNote(decidedBy);
}

// Franchises are sorted by win share, best first; stable_sort keeps table order among equals, and
// each run of equal shares is settled as one group.
std::vector<Row> Table::rank()
{
    std::vector<int> order(static_cast<std::size_t>(m_count));
    std::iota(order.begin(), order.end(), 0);
    const auto better = [this](int x, int y) {
        return compare(winShare(m_rows[std::size_t(x)].record), winShare(m_rows[std::size_t(y)].record)) > 0;
    };
    std::stable_sort(order.begin(), order.end(), better);
    std::vector<Row> out;
    out.reserve(order.size());
    for (std::size_t start = 0; start < order.size();) {
        std::size_t end = start + 1;
        // Since the order is already sorted, not being worse than the run's start means an exactly
        // equal share.
        while (end < order.size() && !better(order[start], order[end]))
            ++end;
        settle(std::vector<int>(order.begin() + std::ptrdiff_t(start), order.begin() + std::ptrdiff_t(end)),
               out);
        start = end;
    }
    // Places are numbered from 1 in the final order, after all the ties are settled.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i].place = int(i) + 1;
    return out;
}

} // namespace

std::string_view stepCode(Step step)
{
    return nameOf(step).code;
}

std::string_view stepNote(Step step)
{
    return nameOf(step).note;
}

std::optional<Step> parseStep(std::string_view code)
{
    for (const StepName& name : kStepNames)
        if (name.code == code)
            return name.step;
    return std::nullopt;
}

std::vector<Step> defaultChain()
{
    return {Step::HeadToHead, Step::PointsFor, Step::Division, Step::PointsAgainst, Step::RecentWeek};
}

std::string formatChain(const std::vector<Step>& chain)
{
    std::string text;
    for (const Step step : chain) {
        if (!text.empty())
            text += ',';
        text += stepCode(step);
    }
    return text;
}

// Returns 0 and replaces chain on success; on failure returns 1 with a message and leaves chain
// untouched. Empty text gives an empty chain.
int parseChain(std::string_view text, std::vector<Step>& chain, std::string& message)
{
    std::vector<Step> steps;
    if (!text.empty()) {
        for (std::size_t start = 0;;) {
            const std::size_t comma = text.find(',', start);
            // For the last item the count is npos, which takes the rest of the text.
            const std::string_view code =
                text.substr(start, comma == std::string_view::npos ? comma : comma - start);
            const std::optional<Step> step = parseStep(code);
            // Catches a doubled or trailing comma such as "h2h,,recent" or "h2h,".
            if (code.empty()) {
                message = "An empty item in the tie-breakers \"" + std::string(text) + "\".";
                return 1;
            }
            // An unknown code and first-created both fail here; first-created gets its own message
            // because it is always appended by itself.
            if (!step || *step == Step::CreatedFirst) {
                message = "Unknown tie-breaker \"" + std::string(code) +
                          "\" (use h2h, points-for, division, points-against or recent).";
                if (step)
                    message = "The tie-breaker \"first-created\" always comes last by itself.";
                return 1;
            }
            if (std::find(steps.begin(), steps.end(), *step) != steps.end()) {
                message = "The tie-breaker \"" + std::string(code) + "\" is named twice.";
                return 1;
            }
            steps.push_back(*step);
            if (comma == std::string_view::npos)
                break;
            start = comma + 1;
        }
    }
    chain = std::move(steps);
    message.clear();
    return 0;
}

double Record::pct() const
{
    // A tie counts as half a win; this double is for display only, since the ranking compares
    // exact fractions.
    return games() == 0 ? 0.0 : (won + tied / 2.0) / games();
}

std::string Record::text() const
{
    return std::to_string(won) + "-" + std::to_string(lost) + "-" + std::to_string(tied);
}

int Record::comparePct(const Record& other) const
{
    return compare(winShare(*this), winShare(other));
}

// Adds won, lost and tied; the constructor uses this to fold the median record into the record
// when the median setting is on.
Record& Record::operator+=(const Record& other)
{
    won += other.won;
    lost += other.lost;
    tied += other.tied;
    return *this;
}

// The Table is built and ranked in one call, so its references to input and settings never outlive
// them.
std::vector<Row> leagueTable(const Input& input, const Settings& settings)
{
    return Table(input, settings).rank();
}

} // namespace standings
