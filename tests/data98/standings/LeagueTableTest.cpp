// The league table: records, points, all-play and median games, streaks, and
// the order the tie-breaker chain gives with the note on each decided place.

#include "standings/LeagueTable.h"

#include "scoring/Schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace standings;

// The table and the schedule must agree on the bye marker, so games copied from a schedule keep
// their byes; a mismatch stops the build instead of failing at run time.
static_assert(kBye == Schedule::kBye);

namespace {

// A game with both sides' scores of that week; the fixtures below let every
// franchise play at most once a week, so the scores are the week's points.
struct Score {
    // Weeks count from 0 and index the points columns directly, so week 2 is the third column.
    int week;
    // Either side may be kBye; leagueOf then writes no points for that side but still keeps the
    // game.
    int a;
    int b;
    int pointsA;
    int pointsB;
};

// Franchises with ids 1..n (index id - 1), at least `weeks` played weeks (as
// many as the games need), and the points the games give; a franchise without
// a game in a week scores 0.
Input leagueOf(int franchises, const std::vector<Score>& games, const std::vector<int>& divisions = {},
               int weeks = 1)
{
    // The week count grows to the latest game week plus one, so games up to week 2 give three
    // weeks even when weeks is 1.
    for (const Score& s : games)
        weeks = std::max(weeks, s.week + 1);
    Input input;
    for (int id = 1; id <= franchises; ++id) {
        // Divisions are given by position, at entry id - 1; an empty list puts every franchise in
        // kNoDivision.
        const int division = divisions.empty() ? kNoDivision : divisions[std::size_t(id - 1)];
        input.franchises.push_back({id, "F" + std::to_string(id), division});
    }
    // Every franchise starts at 0 in every week, which is the score of a week without a game.
    input.points.assign(std::size_t(franchises), std::vector<int>(std::size_t(weeks), 0));
    // Every week is marked played; a test that needs an unplayed week clears it afterwards.
    input.played.assign(std::size_t(weeks), true);
    for (const Score& s : games) {
        // A side that is not kBye must be an id from 1 to franchises, since id - 1 indexes the
        // points rows.
        if (s.a != kBye)
            input.points[std::size_t(s.a - 1)][std::size_t(s.week)] = s.pointsA;
        if (s.b != kBye)
            input.points[std::size_t(s.b - 1)][std::size_t(s.week)] = s.pointsB;
        // Games keep the order they are given in, byes included.
        input.games.push_back({s.week, s.a, s.b});
    }
    return input;
}

// A row holds an index into input.franchises, not an id, so each row is mapped back to its id
// before the comparison.
const Row& rowOf(const std::vector<Row>& rows, const Input& input, int id)
{
    for (const Row& row : rows)
        if (input.franchises[std::size_t(row.franchise)].id == id)
            return row;
    // On a miss the test records a failure and goes on with an empty row; its static storage keeps
    // the returned reference valid.
    static const Row none;
    ADD_FAILURE() << "no row for franchise " << id;
    return none;
}

// "3 1 2": the franchise ids in table order.
std::string order(const std::vector<Row>& rows, const Input& input)
{
    std::string text;
    for (const Row& row : rows)
        text += (text.empty() ? "" : " ") + std::to_string(input.franchises[std::size_t(row.franchise)].id);
    return text;
}

// The notes in table order, shortened; "?" for a text that is no note.
std::string notes(const std::vector<Row>& rows)
{
    // Each known note maps to a short code, and an empty note (a place settled by the record
    // alone) maps to "-".
    static const std::map<std::string, std::string> kShort = {
        {"", "-"},
        {"Tie-breaker: head-to-head", "h2h"},
        {"Tie-breaker: points for", "pf"},
        {"Tie-breaker: division record", "div"},
        {"Tie-breaker: points against", "pa"},
        {"Tie-breaker: recent week", "recent"},
        {"Tie-breaker: created first", "first"},
    };
    std::string text;
    for (const Row& row : rows) {
        const auto it = kShort.find(row.note);
        // A note outside the map becomes "?", so an unexpected text fails the comparison at the
        // place where it occurs.
        text += (text.empty() ? "" : " ") + (it == kShort.end() ? "?" : it->second);
    }
    return text;
}

TEST(LeagueTableTest, RecordsPointsAndStreaks)
{
    // Each franchise plays once a week for three weeks and every record differs, so no tie-breaker
    // runs and every note stays empty.
    const Input input = leagueOf(4, {
                                        {0, 1, 2, 100, 90},
                                        {0, 3, 4, 80, 70},
                                        {1, 1, 3, 90, 85},
                                        {1, 2, 4, 95, 60},
                                        {2, 1, 4, 80, 50},
                                        {2, 2, 3, 70, 80},
                                    });
    const std::vector<Row> rows = leagueTable(input);
    EXPECT_EQ(order(rows, input), "1 3 2 4");
    EXPECT_EQ(notes(rows), "- - - -");
    // With no ties the places run 1, 2, 3, 4 in table order.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].place, int(i) + 1);

    const struct {
        int id;
        std::string record;
        long pointsFor;
        long pointsAgainst;
        std::string allPlay;
        std::string median;
        std::string streak;
    } expected[] = {
        // Week 3 holds 80 against 80 for the all-play games of 1 and 3.
        {1, "3-0-0", 270, 225, "7-1-1", "3-0-0", "W3"},
        {2, "1-2-0", 255, 240, "6-3-0", "2-1-0", "L1"},
        {3, "2-1-0", 245, 230, "4-4-1", "1-2-0", "W1"},
        {4, "0-3-0", 180, 255, "0-9-0", "0-3-0", "L3"},
    };
    // 1's all-play is 3-0 in week 0, 2-1 in week 1 (only 2's 95 is higher) and 2-0-1 in week 2,
    // giving 7-1-1. Its median games are against 85, 87.5 and 75, the means of each week's two
    // middle scores.
    for (const auto& e : expected) {
        const Row& row = rowOf(rows, input, e.id);
        EXPECT_EQ(row.record.text(), e.record) << e.id;
        EXPECT_EQ(row.pointsFor, e.pointsFor) << e.id;
        EXPECT_EQ(row.pointsAgainst, e.pointsAgainst) << e.id;
        EXPECT_EQ(row.allPlay.text(), e.allPlay) << e.id;
        EXPECT_EQ(row.median.text(), e.median) << e.id;
        EXPECT_EQ(row.streak, e.streak) << e.id;
        // No franchise has a division, so every division record is empty.
        EXPECT_EQ(row.division.text(), "0-0-0") << e.id;
    }
    // A 2-1-0 record gives 2 / 3, checked with a tolerance because pct is a double.
    EXPECT_NEAR(rowOf(rows, input, 3).record.pct(), 2.0 / 3.0, 1e-12);
}

TEST(LeagueTableTest, RecordPercentages)
{
    // The fields run won, lost, tied, in the same order as the text.
    EXPECT_EQ((Record{7, 6, 1}).text(), "7-6-1");
    // A tie counts as half a win: (7 + 1 / 2) / 14 = 7.5 / 14.
    EXPECT_DOUBLE_EQ((Record{7, 6, 1}).pct(), 7.5 / 14);
    // A record with no games gives 0, not a division by zero.
    EXPECT_DOUBLE_EQ(Record{}.pct(), 0.0);
    // Equal fractions of different game counts tie exactly.
    EXPECT_EQ((Record{1, 1, 1}).comparePct(Record{3, 3, 0}), 0);
    // 1 / 3 is below 1 / 2, because two ties count as one win in two games.
    EXPECT_EQ((Record{1, 2, 0}).comparePct(Record{0, 0, 2}), -1);
    // A record with no games compares as 0, equal to a winless one.
    EXPECT_EQ((Record{0, 0, 0}).comparePct(Record{0, 4, 0}), 0);
    EXPECT_EQ((Record{1, 0, 0}).comparePct(Record{}), 1);
}

TEST(LeagueTableTest, MedianGame)
{
    const struct {
        const char* what;
        std::vector<int> scores;
        std::string results; // each franchise's median game: W, L or T
    } cases[] = {
        {"odd count: the middle score", {30, 10, 20}, "WLT"},
        {"even count: the mean of the two middle", {40, 10, 30, 20}, "WLWL"},
        {"even count, half a point", {22, 10, 40, 21}, "WLWL"},
        {"even count, a score equal to the median", {20, 10, 40, 20}, "TLWT"},
        {"all equal", {5, 5}, "TT"},
        {"one franchise", {7}, "T"},
    };
    // Each case is one week with no games, so the median game is the only result each franchise
    // gets.
    for (const auto& c : cases) {
        Input input = leagueOf(int(c.scores.size()), {}, {}, 1);
        // Scores go in by index, franchise id - 1.
        for (std::size_t f = 0; f < c.scores.size(); ++f)
            input.points[f][0] = c.scores[f];
        // With 22, 10, 40, 21 the middle pair is 21 and 22, so the median of 21.5 beats 21, loses
        // to 22 and nobody ties. With 20, 10, 40, 20 the median of 20 ties both 20s, and a lone
        // franchise ties itself.
        const std::vector<Row> rows = leagueTable(input);
        std::string results;
        for (int id = 1; id <= int(c.scores.size()); ++id) {
            const Record& median = rowOf(rows, input, id).median;
            results += median.won ? 'W' : median.lost ? 'L' : median.tied ? 'T' : '?';
            // Each franchise has exactly one median game for the played week, whether it had a
            // game or not.
            EXPECT_EQ(median.games(), 1) << c.what;
        }
        EXPECT_EQ(results, c.results) << c.what;
    }
}

TEST(LeagueTableTest, MedianCountsInTheRecordOnlyWhenOn)
{
    // 1 beats 2; 3 has no game but scores the week's median.
    Input input = leagueOf(3, {{0, 1, 2, 100, 90}});
    // Franchise 3 scores but has no game. 95 is the middle of 90, 95 and 100, so its median game
    // is a tie, 1's is a win and 2's is a loss.
    input.points[2][0] = 95;

    Settings off;
    std::vector<Row> rows = leagueTable(input, off);
    // With the median off, 2 (0-1-0) and 3 (no games) both stand at 0 percent. They never met, and
    // points for counts only weeks with a game, so 2's 90 beats 3's 0.
    EXPECT_EQ(order(rows, input), "1 2 3");
    EXPECT_EQ(notes(rows), "- pf pf");
    EXPECT_EQ(rowOf(rows, input, 1).record.text(), "1-0-0");
    EXPECT_EQ(rowOf(rows, input, 3).record.text(), "0-0-0");
    EXPECT_EQ(rowOf(rows, input, 3).median.text(), "0-0-1");

    Settings on;
    // Turning the median on adds each franchise's median game to its record.
    on.median = true;
    rows = leagueTable(input, on);
    // Now 3 at 0-0-1, a half, passes 2 at 0-2-0, and every record differs, so there are no notes.
    EXPECT_EQ(order(rows, input), "1 3 2");
    EXPECT_EQ(notes(rows), "- - -");
    EXPECT_EQ(rowOf(rows, input, 1).record.text(), "2-0-0");
    EXPECT_EQ(rowOf(rows, input, 2).record.text(), "0-2-0");
    EXPECT_EQ(rowOf(rows, input, 3).record.text(), "0-0-1");
    // Still reported on its own, and never in the division record or streak.
    EXPECT_EQ(rowOf(rows, input, 1).median.text(), "1-0-0");
    // 3's only result is the median tie, which the streak leaves out, so it has no streak; 2's two
    // losses still show as L1.
    EXPECT_EQ(rowOf(rows, input, 3).streak, "-");
    EXPECT_EQ(rowOf(rows, input, 2).streak, "L1");
}

TEST(LeagueTableTest, ByesAndVanishedOpponents)
{
    const struct {
        const char* what;
        Game bye;
        bool byeIsVictory;
        std::string record;
        long pointsFor;
        std::string streak;
    } cases[] = {
        {"bye is no game", {0, 1, kBye}, false, "0-1-0", 60, "L1"},
        {"bye is a victory", {0, 1, kBye}, true, "1-1-0", 55, "L1"},
        {"bye on the first side", {0, kBye, 1}, true, "1-1-0", 55, "L1"},
        {"an empty slot is no game", {0, 1, 0}, true, "0-1-0", 60, "L1"},
        // A deleted franchise scores -9999, below even a negative week, and
        // gives up no points.
        {"opponent no longer there", {0, 1, 99}, false, "1-1-0", 55, "L1"},
    };
    // A bye counted as a victory adds a win and also adds its week's -5 to points for, 60 - 5 =
    // 55, even though no score was beaten. Otherwise week 0 counts for nothing and points for
    // stays 60. The streak is L1 in every case because the week 1 loss comes last.
    for (const auto& c : cases) {
        Input input = leagueOf(2, {{1, 1, 2, 60, 70}}, {}, 2);
        input.points[0][0] = -5;
        // The bye or odd game goes first, in week 0, where 1's score is -5.
        input.games.insert(input.games.begin(), c.bye);
        input.byeIsVictory = c.byeIsVictory;
        const std::vector<Row> rows = leagueTable(input);
        const Row& one = rowOf(rows, input, 1);
        EXPECT_EQ(one.record.text(), c.record) << c.what;
        EXPECT_EQ(one.pointsFor, c.pointsFor) << c.what;
        // Points against stay at 70 from the week 1 game: a bye, an empty slot or a missing
        // franchise give up none.
        EXPECT_EQ(one.pointsAgainst, 70) << c.what;
        EXPECT_EQ(one.streak, c.streak) << c.what;
        // No case touches franchise 2, whose one win is its whole record.
        EXPECT_EQ(rowOf(rows, input, 2).record.text(), "1-0-0") << c.what;
    }
}

TEST(LeagueTableTest, OnlyPlayedWeeksOfTheViewCount)
{
    // Three weeks of 1 against 2; the second is not played yet.
    Input input = leagueOf(2, {{0, 1, 2, 10, 20}, {1, 1, 2, 30, 20}, {2, 1, 2, 30, 20}});
    // Week 1 holds a 30-20 win for 1 that must not count while it is unplayed.
    input.played[1] = false;
    const struct {
        int throughWeek;
        std::string record;
        long pointsFor;
        std::string allPlay;
        std::string median;
        std::string streak;
    } cases[] = {
        {kAllWeeks, "1-1-0", 40, "1-1-0", "1-1-0", "W1"},
        {3, "1-1-0", 40, "1-1-0", "1-1-0", "W1"},
        {2, "0-1-0", 10, "0-1-0", "0-1-0", "L1"},
        {0, "0-0-0", 0, "0-0-0", "0-0-0", "-"},
    };
    for (const auto& c : cases) {
        // throughWeek bounds the week indices. At 3 and at kAllWeeks weeks 0 and 2 count, giving
        // 1-1-0 and 10 + 30 = 40. At 2 only week 0's 10-20 loss counts, and at 0 nothing does, so
        // the streak is "-". With two franchises the all-play and median games match the game
        // itself.
        input.throughWeek = c.throughWeek;
        const std::vector<Row> rows = leagueTable(input);
        const Row& one = rowOf(rows, input, 1);
        EXPECT_EQ(one.record.text(), c.record) << c.throughWeek;
        EXPECT_EQ(one.pointsFor, c.pointsFor) << c.throughWeek;
        EXPECT_EQ(one.allPlay.text(), c.allPlay) << c.throughWeek;
        EXPECT_EQ(one.median.text(), c.median) << c.throughWeek;
        EXPECT_EQ(one.streak, c.streak) << c.throughWeek;
    }
}

TEST(LeagueTableTest, StreakOfTies)
{
    // A win followed by two ties: the streak counts only the latest run, T2, and the record text
    // puts ties last, 1-0-2.
    const Input input = leagueOf(2, {{0, 1, 2, 20, 10}, {1, 1, 2, 5, 5}, {2, 1, 2, 7, 7}});
    const std::vector<Row> rows = leagueTable(input);
    EXPECT_EQ(rowOf(rows, input, 1).streak, "T2");
    EXPECT_EQ(rowOf(rows, input, 1).record.text(), "1-0-2");
}

TEST(LeagueTableTest, TieBreakers)
{
    constexpr int A = 1;
    constexpr int B = 2;
    // A chain lists the steps in order. Created first is never in it, yet it still decides, as the
    // empty-chain case shows.
    Settings pointsForFirst;
    pointsForFirst.chain = {Step::PointsFor, Step::HeadToHead};
    Settings noChain;
    noChain.chain = {};
    Settings morePointsAgainst;
    // Points against normally ranks fewer first; false ranks more first.
    morePointsAgainst.fewerPointsAgainst = false;

    // 1 beat 2, who scored more; 3 and 4 are not tied.
    const std::vector<Score> oneBeatTwo = {{0, 1, 2, 10, 5}, {1, 1, 3, 10, 20}, {1, 2, 4, 50, 0}};
    // 1 and 2 never met and scored alike; 1 won in its division, 2 lost in it.
    const std::vector<Score> divisionGames = {
        {0, 1, 3, 20, 0}, {0, 2, 5, 20, 0}, {1, 1, 4, 10, 30}, {1, 2, 3, 10, 30}, {2, 3, 5, 50, 0}};
    // 1 and 2 won against 3 and 4, who lost alike; 2 gave up fewer.
    const std::vector<Score> pointsAgainst = {{0, 1, 3, 20, 10}, {0, 2, 4, 20, 5}};

    const struct {
        const char* what;
        int franchises;
        std::vector<Score> games;
        std::vector<int> divisions;
        Settings settings;
        std::string order;
        std::string notes;
    } cases[] = {
        {"head-to-head decides two", 4, oneBeatTwo, {}, {}, "3 1 2 4", "- h2h h2h -"},
        {"custom chain: points for first", 4, oneBeatTwo, {}, pointsForFirst, "3 2 1 4", "- pf pf -"},
        {"empty chain: created first", 4, oneBeatTwo, {}, noChain, "3 1 2 4", "- first first -"},
        {"never met: points for decides",
         4,
         {{0, 1, 3, 20, 10}, {0, 2, 4, 30, 0}},
         {},
         {},
         "2 1 3 4",
         "pf pf pf pf"},
        {"three-way: points for, then head-to-head for the rest",
         3,
         {{0, 1, 2, 10, 5}, {1, 1, 3, 10, 20}, {2, 2, 3, 50, 5}},
         {},
         {},
         "2 3 1",
         "pf h2h h2h"},
        {"three-way, unequal meetings: head-to-head skipped, then applies to the rest",
         5,
         {{0, 1, 2, 30, 20}, {0, 3, 5, 10, 100}, {1, 1, 3, 15, 40}, {1, 2, 4, 50, 0}},
         {},
         {},
         "5 2 3 1 4",
         "- pf h2h h2h -"},
        {"three-way narrowed by points for, head-to-head settles the two",
         5,
         {{0, 1, 2, 20, 30}, {0, 3, 4, 10, 0}, {1, 1, 4, 40, 0}, {1, 2, 5, 30, 100}, {2, 3, 5, 10, 100}},
         {},
         {},
         "5 2 1 3 4",
         "- h2h pf pf -"},
        {"division record decides", 5, divisionGames, {A, A, A, B, B}, {}, "4 3 1 2 5", "- - div div -"},
        {"division skipped: one has no division",
         5,
         divisionGames,
         {A, -1, A, B, B},
         {},
         "4 3 1 2 5",
         "- - first first -"},
        // 2's division record (1-1) beats 1's (0-1), but they are not rivals.
        {"division skipped: different divisions",
         5,
         divisionGames,
         {A, B, B, A, B},
         {},
         "4 3 1 2 5",
         "- - first first -"},
        {"fewer points against", 4, pointsAgainst, {}, {}, "2 1 3 4", "pa pa pf pf"},
        {"more points against", 4, pointsAgainst, {}, morePointsAgainst, "1 2 3 4", "pa pa pf pf"},
        {"recent week decides",
         4,
         {{0, 1, 3, 30, 10}, {0, 2, 4, 10, 20}, {1, 1, 4, 10, 20}, {1, 2, 3, 30, 10}},
         {},
         {},
         "4 2 1 3",
         "- recent recent -"},
        {"nothing differs: created first",
         4,
         {{0, 1, 3, 20, 10}, {0, 2, 4, 20, 10}},
         {},
         {},
         "1 2 3 4",
         "first first first first"},
    };
    // Each note names the step that parted a row from the row below it, and the last row of a tied
    // group takes the step above it. After a step splits a group, the chain starts again for each
    // part: in the three-way case points for of 20, 55 and 25 puts 2 first, then head-to-head puts
    // 3 over 1.
    for (const auto& c : cases) {
        // In the narrowed case 3 met neither 1 nor 2, so head-to-head is skipped. Points for of
        // 60, 60 and 20 sends 3 last, and the restarted chain lets 2's win over 1 settle the rest:
        // h2h for 2, pf for 1 and 3.
        const Input input = leagueOf(c.franchises, c.games, c.divisions);
        const std::vector<Row> rows = leagueTable(input, c.settings);
        // In the division cases 1 and 2 never met and score alike every week, 20 then 10. With
        // both in division A, 1's win over 3 beats 2's loss to 3. Without a shared division no
        // later step parts them, which leaves created first.
        EXPECT_EQ(order(rows, input), c.order) << c.what;
        // In the recent-week case 1 and 2 never met, and each has 40 for and 30 against. In week
        // 1, the last one, 2 scored 30 and 1 scored 10.
        EXPECT_EQ(notes(rows), c.notes) << c.what;
    }
}

TEST(LeagueTableTest, CreatedFirstIsTheLowestIdNotTheListOrder)
{
    Input input;
    // Ids 9, 4 and 6, in that list order, all score 10 with no games and tie on every step, so the
    // order follows the ids.
    input.franchises = {{9, "Nine"}, {4, "Four"}, {6, "Six"}};
    input.points = {{10}, {10}, {10}};
    input.played = {true};
    const std::vector<Row> rows = leagueTable(input);
    EXPECT_EQ(order(rows, input), "4 6 9");
    EXPECT_EQ(notes(rows), "first first first");
}

TEST(LeagueTableTest, StepCodesAndNotes)
{
    const struct {
        Step step;
        const char* code;
        const char* note;
    } cases[] = {
        {Step::HeadToHead, "h2h", "Tie-breaker: head-to-head"},
        {Step::PointsFor, "points-for", "Tie-breaker: points for"},
        {Step::Division, "division", "Tie-breaker: division record"},
        {Step::PointsAgainst, "points-against", "Tie-breaker: points against"},
        {Step::RecentWeek, "recent", "Tie-breaker: recent week"},
        {Step::CreatedFirst, "first-created", "Tie-breaker: created first"},
    };
    for (const auto& c : cases) {
        // Each code parses back to its step.
        EXPECT_EQ(stepCode(c.step), c.code);
        EXPECT_EQ(stepNote(c.step), c.note);
        EXPECT_EQ(parseStep(c.code), c.step);
    }
    // Parsing is case-sensitive, and an empty code is no step.
    EXPECT_EQ(parseStep("H2H"), std::nullopt);
    EXPECT_EQ(parseStep(""), std::nullopt);
    // The default chain has five steps; created first is never listed, yet it applies after any
    // chain.
    EXPECT_EQ(formatChain(defaultChain()), "h2h,points-for,division,points-against,recent");
    EXPECT_EQ(Settings{}.chain, defaultChain());
}

TEST(LeagueTableTest, ParseChain)
{
    const struct {
        const char* text;
        int result;
        std::vector<Step> chain;
        std::string message;
    } cases[] = {
        {"h2h,points-for,division,points-against,recent", 0, defaultChain(), ""},
        {"recent,h2h", 0, {Step::RecentWeek, Step::HeadToHead}, ""},
        {"", 0, {}, ""},
        {"h2h,,recent", 1, {Step::Division}, "An empty item in the tie-breakers \"h2h,,recent\"."},
        {"h2h,", 1, {Step::Division}, "An empty item in the tie-breakers \"h2h,\"."},
        {"h2h,points",
         1,
         {Step::Division},
         "Unknown tie-breaker \"points\" (use h2h, points-for, division, points-against or recent)."},
        {"h2h, recent",
         1,
         {Step::Division},
         "Unknown tie-breaker \" recent\" (use h2h, points-for, division, points-against or recent)."},
        {"recent,h2h,recent", 1, {Step::Division}, "The tie-breaker \"recent\" is named twice."},
        {"h2h,first-created",
         1,
         {Step::Division},
         "The tie-breaker \"first-created\" always comes last by itself."},
    };
    // Items are matched exactly, so " recent" with its space is unknown. A step named twice and
    // first-created are both rejected, and the empty text is the empty chain.
    for (const auto& c : cases) {
        // The chain and message start filled so the test sees what parseChain overwrites. On
        // failure the chain stays {Division} and the message gets the error; on success both are
        // replaced, the message by an empty string.
        std::vector<Step> chain = {Step::Division};
        std::string message = "old";
        // 0 means the text parsed and 1 means it was rejected.
        EXPECT_EQ(parseChain(c.text, chain, message), c.result) << c.text;
        EXPECT_EQ(chain, c.chain) << c.text;
        EXPECT_EQ(message, c.message) << c.text;
        if (c.result == 0) {
            // A parsed chain formats back to the same text, and the empty chain to the empty
            // string.
            EXPECT_EQ(formatChain(chain), c.text);
        }
    }
}

} // namespace
