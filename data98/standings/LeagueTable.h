#pragma once

// The league table of a head-to-head league: every franchise's record, points
// for and against, division, all-play and median-game records and streak,
// ranked by win percentage with an ordered chain of tie-breakers; each place a
// tie-breaker decided carries a note naming the step.
//
// Plain data in, plain rows out: the caller gathers the franchises, their week
// scores and the schedule's games, so the table knows nothing of the record
// files and the report, the window and the command line rank alike.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standings {

// The schedule's id for "no opponent this week" (the schedule's own BYE).
inline constexpr int kBye = 32767;
// What an opponent that is no franchise of the table scores: a franchise
// deleted after the schedule was made loses to whoever it was to meet.
inline constexpr int kMissingScore = -9999;
// Franchise::division for a franchise in no division.
inline constexpr int kNoDivision = -1;
// Input::throughWeek for the whole season.
inline constexpr int kAllWeeks = std::numeric_limits<int>::max();

// The tie-breaker steps. CreatedFirst (lowest franchise id) always ends the
// chain, after the configured steps, so that every tie is settled without
// luck; it is never part of the configurable list.
enum class Step { HeadToHead, PointsFor, Division, PointsAgainst, RecentWeek, CreatedFirst };

// The short code of a step on the command line ("h2h", "points-for",
// "division", "points-against", "recent", "first-created").
std::string_view stepCode(Step step);
// The note a place decided by the step carries ("Tie-breaker: points for").
std::string_view stepNote(Step step);
// The step of a code, exactly as stepCode spells it; nothing for another text.
std::optional<Step> parseStep(std::string_view code);

// The default chain: head-to-head, points for, division record, points
// against, the most recent week.
std::vector<Step> defaultChain();
// A chain as the command line writes it: codes separated by commas, no
// spaces ("h2h,points-for"); empty for an empty chain.
std::string formatChain(const std::vector<Step>& chain);
// Reads such a text into `chain` (0). Refuses (1, `chain` unchanged, the
// reason in `message`) an unknown code, an empty item, a step named twice and
// "first-created", which always comes last by itself. An empty text is an
// empty chain: only the creation order breaks ties.
int parseChain(std::string_view text, std::vector<Step>& chain, std::string& message);

struct Settings {
    std::vector<Step> chain = defaultChain();
    // Points against: fewer is better unless this is off.
    bool fewerPointsAgainst = true;
    // The game against each week's median score counts in the record.
    bool median = false;
};

struct Franchise {
    int id = 0;
    std::string name;
    int division = kNoDivision; // any negative value: no division
};

// One scheduled game in a week index (week 1 is 0) between two franchise
// ids; either side may be kBye, and an id of 0 (an empty slot) makes no game.
struct Game {
    int week = 0;
    int a = 0;
    int b = 0;
};

struct Input {
    std::vector<Franchise> franchises;
    // points[franchise index][week index], the franchise bonus included;
    // missing entries score 0.
    std::vector<std::vector<int>> points;
    // Which week indices were played; only those count.
    std::vector<bool> played;
    // The view "through week N": week indices 0 to N - 1 count.
    int throughWeek = kAllWeeks;
    std::vector<Game> games;
    // A game against BYE is a win; otherwise it is no game at all.
    bool byeIsVictory = false;
};

struct Record {
    int won = 0;
    int lost = 0;
    int tied = 0;

    int games() const { return won + lost + tied; }
    // (won + half of tied) / games; 0 without games.
    double pct() const;
    // "7-6-1".
    std::string text() const;
    // Compares the percentages exactly (negative, 0, positive when this one
    // is lower, equal, higher); a record without games counts as .000.
    int comparePct(const Record& other) const;

    Record& operator+=(const Record& other);
    bool operator==(const Record&) const = default;
};

struct Row {
    int place = 0;     // from 1
    int franchise = 0; // index into Input::franchises
    // Head-to-head games, with the median game when the setting is on.
    Record record;
    // Head-to-head games between franchises of the same division.
    Record division;
    Record allPlay;
    // Always computed, whether it counts in `record` or not.
    Record median;
    std::int64_t pointsFor = 0;
    std::int64_t pointsAgainst = 0;
    // "W3", "L1", "T2"; "-" without games.
    std::string streak;
    // The step's note when a tie-breaker decided the place, else empty.
    std::string note;
};

// The table, first place first.
std::vector<Row> leagueTable(const Input& input, const Settings& settings = {});

} // namespace standings
