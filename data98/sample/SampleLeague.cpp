/*
 * Builds a complete, repeatable 1998 sample league in a folder: invented players, an NFL schedule,
 * one weekly statistics file per week, then divisions, franchises, drafted rosters, a league
 * schedule and as many weeks merged as asked. One Rng with a fixed seed feeds every random choice,
 * and the draws come in a fixed order (players, NFL schedule, statistics, league), so the same
 * calls always give the same league. createSampleLeague checks its arguments and the folder, moves
 * into the folder through FolderGuard and writes the raw files. It then hands over to buildLeague,
 * which works through the rules classes of a registry that it opens and tears down itself. A
 * LeftoverSweeper removes whatever the run added unless every step went through.
 */
#include "sample/SampleLeague.h"

#include "records/Bytes.h"
#include "records/DBFile.h"
#include "records/LeftoverSweeper.h"
#include "records/SplitMix64.h"
#include "rules/DivisionRules.h"
#include "rules/FranchiseRules.h"
#include "league/NflUnits.h"
#include "league/PlayerFile.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "records/PtsFile.h"
#include "rules/RosterRules.h"
#include "rules/Transactions.h"
#include "scoring/Schedule.h"
#include "records/SeasonFiles.h"
#include "league/SeasonOpening.h"
#include "records/Singleton.h"
#include "rules/StatsMerge.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kSampleYear = 1998;
// Every sample league starts from this seed. Changing it, or adding a draw anywhere, changes every
// name, game and figure that comes after.
constexpr std::uint64_t kSeed = 0x5A3B1E98C0FFEEULL;
constexpr int kFranchises = 12;
// Twelve franchises in divisions of six make two divisions: franchise f goes to division f / 6, so
// franchises 0-5 are East and 6-11 are West.
constexpr int kDivisionSize = 6;

// SplitMix64 with our own range helpers: the standard distributions may
// give other numbers on another library, and the sample must not change.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_random(seed) {}
    std::uint64_t next() { return m_random.next(); }
    // A non-positive n gives 0 instead of a division by zero. The modulo keeps the draw within
    // 0..n-1.
    int below(int n) { return n <= 0 ? 0 : int(next() % std::uint64_t(n)); }
    // Both ends are included: between(1, 9) draws one of nine values, and between(-6, 6) one of
    // thirteen.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }
    // A count drawn from a table of weights for 0, 1, 2, ...
    template <std::size_t N> int weighted(const std::array<int, N>& weights)
    {
        int total = 0;
        for (int w : weights)
            total += w;
        // Walks the weights and subtracts each in turn. With {20, 35, 28} and a pick of 40, the
        // walk passes 20, then the remaining 20 is below 35, so the answer is 1. A table whose
        // weights are all zero answers 0.
        int pick = below(total);
        for (std::size_t i = 0; i < N; ++i) {
            if (pick < weights[i])
                return int(i);
            pick -= weights[i];
        }
        return 0;
    }
    template <class T> void shuffle(std::vector<T>& items)
    {
        // Fisher–Yates from the back: each item is swapped with one at or before it, drawn from
        // the same seeded stream.
        for (std::size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[std::size_t(below(int(i)))]);
    }

private:
    SplitMix64 m_random;
};

struct SamplePlayer {
    std::string name;
    int team = 0;
    int position = 0;
    int id = 0;
    int depth = 0; // 0 for the starter of his position
};

// Per NFL team: 3 QB, 5 RB, 6 WR, 3 TE, 1 PK.
constexpr std::array<std::pair<int, int>, 5> kSquad = {
    {{Pro::kQB, 3}, {Pro::kRB, 5}, {Pro::kWR, 6}, {Pro::kTE, 3}, {Pro::kPK, 1}}};

// Statistics files code the positions in their own order.
int fileCode(int position)
{
    switch (position) {
    case Pro::kQB: return 0;
    case Pro::kRB: return 1;
    case Pro::kWR: return 2;
    case Pro::kTE: return 12;
    case Pro::kPK: return 3;
    case Pro::kUnitDEF: return 10;
    case Pro::kUnitSPE: return 11;
    default: return -1;
    }
}

// Syllables rather than a list of names, so that no one real turns up.
class NameMaker {
public:
    explicit NameMaker(Rng& rng) : m_rng(rng) {}
    std::string make()
    {
        static const std::array<const char*, 30> kFirst = {
            "Alder", "Brisco",  "Calder", "Dashiell", "Emmett",  "Fenwick", "Gideon", "Harlan",
            "Ivo",   "Jasper",  "Kellan", "Lucan",    "Merritt", "Nolan",   "Orrin",  "Pascal",
            "Quill", "Rowan",   "Silas",  "Tobin",    "Ulric",   "Vaughn",  "Wystan", "Yorick",
            "Zane",  "Beckett", "Corwin", "Darrow",   "Elias",   "Fitz"};
        static const std::array<const char*, 25> kHead = {
            "Ab",    "Brell", "Cask", "Dov",  "Elm",  "Frann", "Gorr", "Hask",  "Iver",
            "Jorl",  "Kest",  "Lann", "Morv", "Nesk", "Oder",  "Pell", "Quarr", "Rusk",
            "Stenn", "Tavv",  "Ulm",  "Vask", "Wend", "Yorr",  "Zell"};
        static const std::array<const char*, 16> kTail = {
            "acott", "barrow", "dane",  "ersby", "holm", "ick",   "ington", "ley",
            "mire",  "ovich",  "quist", "sted",  "wick", "worth", "ander",  "elli"};
        // Draws again until a name not yet given comes up. m_used keeps every name made, so names
        // are unique within one maker.
        for (;;) {
            std::string name = std::string(kFirst[std::size_t(m_rng.below(int(kFirst.size())))]) + " " +
                               kHead[std::size_t(m_rng.below(int(kHead.size())))] +
                               kTail[std::size_t(m_rng.below(int(kTail.size())))];
            if (m_used.insert(name).second)
                return name;
        }
    }

private:
    Rng& m_rng;
    std::set<std::string> m_used;
};

// ------------------------------------------------------------------ players

std::vector<SamplePlayer> makePlayers(const Pro& pro, const std::vector<int>& teams, Rng& rng)
{
    std::vector<SamplePlayer> players;
    NameMaker names(rng);
    // Individual ids count up from 1 across all teams. The units instead take the ids Pro::unitId
    // gives for their team and position.
    int nextId = 1;
    for (int team : teams) {
        // Each team's unit records come first, one for every unit position from kUnitQB to
        // kUnitSPE, all at depth 0, and are followed by the squad in kSquad order.
        for (int position = Pro::kUnitQB; position <= Pro::kUnitSPE; ++position)
            players.push_back({unitName(pro, team, position, teams), team, position, Pro::unitId(team, position), 0});
        for (const auto& [position, count] : kSquad)
            for (int depth = 0; depth < count; ++depth)
                players.push_back({names.make(), team, position, nextId++, depth});
    }
    return players;
}

bool writePlayers(const std::vector<SamplePlayer>& players, const std::string& path)
{
    std::vector<PlayerIdentity> identities;
    identities.reserve(players.size());
    for (const SamplePlayer& p : players)
        identities.push_back({p.name, p.team, p.position, p.id});
    return writePlayerFile(path, kSampleYear, identities);
}

// -------------------------------------------------------------- NFL schedule

struct Date {
    int year;
    int month;
    int day;
};

// 0 Sunday .. 6 Saturday.
int weekday(int y, int m, int d)
{
    // The table, together with the year shifted back for January and February, gives the weekday
    // of a Gregorian date. For 1 September 1998 the sum is 1998 + 499 - 19 + 4 + 4 + 1 = 2487,
    // which leaves 2 over 7: a Tuesday. So the first Sunday found below is the 6th.
    static const int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (m < 3)
        --y;
    return (y + y / 4 - y / 100 + y / 400 + kOffsets[m - 1] + d) % 7;
}

int daysIn(int y, int m)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Every fourth year is a leap year, except whole centuries not divisible by 400.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

Date addDays(Date date, int days)
{
    // Works for steps of either sign across month and year ends: 28 December plus 7 gives day 35,
    // and taking away December's 31 leaves 4 January of the next year.
    date.day += days;
    while (date.day > daysIn(date.year, date.month)) {
        date.day -= daysIn(date.year, date.month);
        if (++date.month > 12) {
            date.month = 1;
            ++date.year;
        }
    }
    while (date.day < 1) {
        if (--date.month < 1) {
            date.month = 12;
            --date.year;
        }
        date.day += daysIn(date.year, date.month);
    }
    return date;
}

struct NflGame {
    int home;
    int away;
    int dayCode; // 1 Monday .. 7 Sunday
    Date date;
};

struct NflWeek {
    std::vector<NflGame> games;
    // The real team numbers of the teams with a bye that week, sorted.
    std::vector<int> off;
    Date sunday;
};

// A round robin by the circle method gives every week a full set of pairs.
// One of its rounds is kept back and handed out as the byes, two or four
// teams a week from week 4 on; whoever would have met a team on its bye
// meets another such team instead.
std::vector<NflWeek> makeNflSchedule(std::vector<int> teams, int weeks, Rng& rng)
{
    // Shuffled first, so the seed decides which real team takes which circle position, and with it
    // which week holds its bye.
    rng.shuffle(teams);
    const int n = int(teams.size()); // even: 30 in 1998
    // The circle method: the last position stays put and meets round % m, and each other pair sits
    // k places either side of the round. With n = 4 and round 1, m is 3, so positions 1 and 3
    // meet, and position 2 meets (1 - 1 + 3) % 3 = 0.
    auto partnerIn = [n](int round) {
        std::vector<int> partner(std::size_t(n), -1);
        const int m = n - 1;
        partner[std::size_t(round % m)] = m;
        partner[std::size_t(m)] = round % m;
        for (int k = 1; k < n / 2; ++k) {
            const int a = (round + k) % m;
            const int b = (round - k + m) % m;
            partner[std::size_t(a)] = b;
            partner[std::size_t(b)] = a;
        }
        return partner;
    };

    // The pairs of round 0 become the byes. The weeks below play partnerIn(w + 1), so round
    // numbering for games starts at 1.
    const std::vector<int> byePairs = partnerIn(0);
    std::vector<std::vector<int>> byesOfWeek(static_cast<std::size_t>(weeks));
    {
        constexpr int kFirstByeWeek = 3; // week 4
        int week = kFirstByeWeek;
        int inWeek = 0;
        for (int a = 0; a < n; ++a) {
            const int b = byePairs[std::size_t(a)];
            // Takes each pair once, from its lower position.
            if (b < a)
                continue;
            byesOfWeek[std::size_t(week)].push_back(a);
            byesOfWeek[std::size_t(week)].push_back(b);
            // Two pairs, four teams, go to a week. If the pairs run out with only one placed in a
            // week, that week has two teams off.
            if (++inWeek == 2) {
                inWeek = 0;
                ++week;
            }
        }
    }

    // Steps day by day from 1 September to the first Sunday, which opens the season; week w's
    // Sunday is 7 * w days later.
    int firstSunday = 1;
    while (weekday(kSampleYear, 9, firstSunday) != 0)
        ++firstSunday;
    const Date opening{kSampleYear, 9, firstSunday};

    std::vector<NflWeek> schedule(static_cast<std::size_t>(weeks));
    for (int w = 0; w < weeks; ++w) {
        NflWeek& week = schedule[std::size_t(w)];
        week.sunday = addDays(opening, 7 * w);
        // A team whose partner this round is off becomes an orphan. The orphans are paired with
        // each other in position order.
        const std::vector<int> partner = partnerIn(w + 1);
        std::vector<bool> off(std::size_t(n), false);
        for (int t : byesOfWeek[std::size_t(w)])
            off[std::size_t(t)] = true;
        std::vector<std::pair<int, int>> pairs;
        std::vector<int> orphans;
        for (int a = 0; a < n; ++a) {
            if (off[std::size_t(a)])
                continue;
            const int b = partner[std::size_t(a)];
            if (off[std::size_t(b)])
                orphans.push_back(a);
            else if (a < b)
                pairs.emplace_back(a, b);
        }
        // Orphans come in an even number: an off team's partner is either another off team or an
        // orphan, and the off teams themselves come in whole pairs.
        for (std::size_t i = 0; i + 1 < orphans.size(); i += 2)
            pairs.emplace_back(orphans[i], orphans[i + 1]);
        // Shuffled so that the order of games is drawn, and with it which games move to Thursday,
        // Saturday or Monday below.
        rng.shuffle(pairs);

        for (const auto& [a, b] : pairs) {
            // A coin toss decides which side of the pair is at home.
            const bool flip = rng.chance(50);
            week.games.push_back(
                {teams[std::size_t(flip ? b : a)], teams[std::size_t(flip ? a : b)], 7, week.sunday});
        }
        // Thanksgiving brings two Thursday games, December a Saturday one,
        // and every week but the last ends on a Monday night.
        const Date thursday = addDays(week.sunday, -3);
        // The Thursday before this Sunday is Thanksgiving when it falls on 22-28 November, which
        // makes it the fourth Thursday of the month.
        if (thursday.month == 11 && thursday.day >= 22 && thursday.day <= 28)
            for (std::size_t g = 0; g < 2 && g < week.games.size(); ++g)
                week.games[g] = {week.games[g].home, week.games[g].away, 4, thursday};
        // From 11 December on, a week with more than three games moves its third game to the
        // Saturday before.
        if (week.sunday.month == 12 && week.sunday.day > 10 && week.games.size() > 3)
            week.games[2] = {week.games[2].home, week.games[2].away, 6, addDays(week.sunday, -1)};
        if (w + 1 < weeks)
            week.games.back() = {week.games.back().home, week.games.back().away, 1, addDays(week.sunday, 1)};
        for (int t : byesOfWeek[std::size_t(w)])
            week.off.push_back(teams[std::size_t(t)]);
        std::sort(week.off.begin(), week.off.end());
    }
    return schedule;
}

bool writeSchedule(const std::vector<NflWeek>& weeks, const std::string& path)
{
    // One record holds every week's block side by side, week w starting at w *
    // ScheduleNflWeek::kSize. Weeks beyond Schedule::kWeeks are dropped, and unused space stays
    // zero.
    std::vector<std::uint8_t> area(std::size_t(ScheduleRecord::kSize), 0);
    for (std::size_t w = 0; w < weeks.size() && w < std::size_t(Schedule::kWeeks); ++w) {
        ScheduleNflWeek block{};
        int entry = 0;
        // put fills the block's next entry. The loops below add games in day-code order: Thursday
        // 4, Saturday 6, Sunday 7, then Monday 1.
        auto put = [&](int dayCode, Date date, int home, int away) {
            block.setGame(entry++, dayCode, date.month, date.day, home, away);
        };
        const NflWeek& week = weeks[w];
        // Games in the order they are played; the off entries after them,
        // with an away number no team has so that none ends the list.
        for (int dayCode : {4, 6, 7, 1})
            for (const NflGame& g : week.games)
                if (g.dayCode == dayCode)
                    put(g.dayCode, g.date, g.home, g.away);
        for (int team : week.off)
            put(ScheduleNflWeek::kOffDay, week.sunday, team, -1);
        std::memcpy(area.data() + w * ScheduleNflWeek::kSize, block.bytes, ScheduleNflWeek::kSize);
    }

    DBFile file;
    // The file is created and then opened with area as its record buffer, so the first add()
    // writes the week blocks as record one.
    if (file.create(path.c_str(), kSampleYear, ScheduleRecord::kSize) != 0 ||
        file.open(path.c_str(), area.data(), ScheduleRecord::kSize) != 0 || file.add() != 0)
        return false;
    // A second record follows the first, all zeros.
    std::fill(area.begin(), area.end(), std::uint8_t(0));
    if (file.add() != 0)
        return false;
    file.close();
    return true;
}

// --------------------------------------------------------------- statistics

class StatRecord {
public:
    // Only the identity is written here; every statistic starts at zero in the zero-filled array.
    StatRecord(const SamplePlayer& player, int week)
    {
        bytes::putText(m_bytes.data() + PtsRecord::kName, PtsRecord::kNameSize, player.name);
        m_bytes[PtsRecord::kNflTeam] = std::uint8_t(player.team);
        m_bytes[PtsRecord::kPosition] = std::uint8_t(fileCode(player.position));
        bytes::putI16(m_bytes.data() + PtsRecord::kPlayerId, std::int16_t(player.id));
        // The week is the 0-based index that writeStatistics passes in.
        m_bytes[PtsRecord::kWeek] = std::uint8_t(week);
    }
    // Counts are signed bytes and wrap around: a byte at 120 given 10 more holds -126.
    void add(int offset, int amount) { m_bytes[std::size_t(offset)] = std::uint8_t(get(offset) + amount); }
    int get(int offset) const { return static_cast<std::int8_t>(m_bytes[std::size_t(offset)]); }
    void addWord(int offset, int amount)
    {
        bytes::putI16(m_bytes.data() + offset, std::int16_t(bytes::getI16(m_bytes.data() + offset) + amount));
    }
    int word(int offset) const { return bytes::getI16(m_bytes.data() + offset); }
    // The next free one of eight distance bytes; a ninth is not recorded.
    void addDistance(int offset, int distance)
    {
        // A zero byte marks a free slot, so the distances stored are always 1 or more: touchdowns
        // run from 1 yard and field goals from 19.
        for (int i = 0; i < 8; ++i)
            if (m_bytes[std::size_t(offset + i)] == 0) {
                m_bytes[std::size_t(offset + i)] = std::uint8_t(distance);
                return;
            }
    }
    const std::array<std::uint8_t, PtsRecord::kSize>& bytes() const { return m_bytes; }

private:
    std::array<std::uint8_t, PtsRecord::kSize> m_bytes{};
};

// One NFL team's game: its players' records and what the other side needs.
struct TeamGame {
    std::vector<StatRecord> records; // the individuals, then defense, special teams
    int passYards = 0;
    int rushYards = 0;
    int interceptionsThrown = 0;
    int points = 0;
};

// Draws one team's game for a week from the shared Rng. play needs the team's defense and
// special-teams units to be among the players.
class StatsMaker {
public:
    StatsMaker(const std::vector<SamplePlayer>& players, Rng& rng) : m_players(players), m_rng(rng) {}

    TeamGame play(int team, int week);
    // Fills in what the defense gave up against the other side.
    static void faced(TeamGame& us, const TeamGame& them);

private:
    int touchdownDistance(bool shortMostly)
    {
        if (shortMostly && m_rng.chance(65))
            return m_rng.between(1, 9);
        // Mostly-short plays (the runs) go 1-9 yards 65% of the time. Otherwise 70% of scores fall
        // between 5 and 35 yards and the rest between 36 and 92.
        return m_rng.chance(70) ? m_rng.between(5, 35) : m_rng.between(36, 92);
    }
    // Picks one of `who` by the weights.
    int pickIndex(const std::vector<int>& weights)
    {
        // The same weighted walk as Rng::weighted, over a table whose size is known only at run
        // time.
        int total = 0;
        for (int w : weights)
            total += w;
        int pick = m_rng.below(total);
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (pick < weights[i])
                return int(i);
            pick -= weights[i];
        }
        return 0;
    }

    // Held by reference, so the players vector must outlive the maker.
    const std::vector<SamplePlayer>& m_players;
    Rng& m_rng;
};

TeamGame StatsMaker::play(int team, int week)
{
    TeamGame game;
    // Squad order is record order: squad[i]'s record is game.records[i], so squad indices serve as
    // record indices throughout this method.
    std::vector<const SamplePlayer*> squad;
    for (const SamplePlayer& p : m_players)
        if (p.team == team && p.position < Pro::kUnitQB)
            squad.push_back(&p);
    const SamplePlayer* defense = nullptr;
    const SamplePlayer* special = nullptr;
    for (const SamplePlayer& p : m_players)
        if (p.team == team && p.position == Pro::kUnitDEF)
            defense = &p;
        else if (p.team == team && p.position == Pro::kUnitSPE)
            special = &p;
    for (const SamplePlayer* p : squad)
        game.records.emplace_back(*p, week);
    // The unit records are kept apart while the game is drawn and appended last, defense before
    // special teams; faced depends on that order.
    StatRecord def(*defense, week);
    StatRecord spe(*special, week);

    auto indexOf = [&](int position, int depth) {
        for (std::size_t i = 0; i < squad.size(); ++i)
            if (squad[i]->position == position && squad[i]->depth == depth)
                return int(i);
        return -1;
    };
    const int qb1 = indexOf(Pro::kQB, 0);
    const int qb2 = indexOf(Pro::kQB, 1);
    const int kicker = indexOf(Pro::kPK, 0);

    // Receivers by how often the ball goes their way (tenths).
    std::vector<int> receivers;
    std::vector<int> targetWeights;
    for (std::size_t i = 0; i < squad.size(); ++i) {
        // Each table has one weight per depth that kSquad gives the position (6 WR, 3 TE, 5 RB).
        // Quarterbacks and the kicker get no weight and are never targeted.
        static const std::array<int, 6> kWr = {70, 50, 30, 15, 7, 3};
        static const std::array<int, 3> kTe = {35, 12, 3};
        static const std::array<int, 5> kRb = {25, 15, 5, 2, 1};
        const int d = squad[i]->depth;
        int w = 0;
        if (squad[i]->position == Pro::kWR)
            w = kWr[std::size_t(d)];
        else if (squad[i]->position == Pro::kTE)
            w = kTe[std::size_t(d)];
        else if (squad[i]->position == Pro::kRB)
            w = kRb[std::size_t(d)];
        if (w > 0) {
            receivers.push_back(int(i));
            targetWeights.push_back(w);
        }
    }

    // Passing, one completion at a time so that the quarterbacks' and the
    // receivers' figures agree.
    const bool relief = m_rng.chance(8);
    // Attempts cluster around 22-40, moved by up to 6 either way.
    const int attempts = std::clamp(m_rng.between(22, 40) + m_rng.between(-6, 6), 14, 55);
    int offensiveTds = 0;
    std::vector<std::pair<int, int>> completions; // thrower, receiver
    for (int a = 0; a < attempts; ++a) {
        // In the 8% of games with a relief quarterback, the backup throws the last third: of 30
        // attempts, those from index 20 on.
        const int thrower = relief && a >= attempts * 2 / 3 ? qb2 : qb1;
        game.records[std::size_t(thrower)].add(PtsRecord::kPassesThrown, 1);
        if (m_rng.chance(59)) {
            const int receiver = receivers[std::size_t(pickIndex(targetWeights))];
            const bool back = squad[std::size_t(receiver)]->position == Pro::kRB;
            // Passes to backs gain -3 to 10 yards. Passes to others gain 3 to 18, and 6% of them
            // add 12-40 more.
            int yards = back ? m_rng.between(-3, 10) : m_rng.between(3, 18);
            if (!back && m_rng.chance(6))
                yards += m_rng.between(12, 40);
            game.records[std::size_t(thrower)].add(PtsRecord::kPassesCompleted, 1);
            game.records[std::size_t(thrower)].addWord(PtsRecord::kPassingYards, yards);
            game.records[std::size_t(receiver)].add(PtsRecord::kReceptions, 1);
            game.records[std::size_t(receiver)].addWord(PtsRecord::kReceivingYards, yards);
            game.passYards += yards;
            completions.emplace_back(thrower, receiver);
        }
    }
    // There is at most one touchdown per completion. Each touchdown is credited to a completion
    // already made, and its distance is added on top of that completion's yards for thrower,
    // receiver and team.
    const int passingTds =
        std::min(int(completions.size()), m_rng.weighted(std::array<int, 5>{20, 35, 28, 13, 4}));
    for (int t = 0; t < passingTds; ++t) {
        const auto [thrower, receiver] = completions[std::size_t(m_rng.below(int(completions.size())))];
        const int distance = touchdownDistance(false);
        game.records[std::size_t(thrower)].addDistance(PtsRecord::kPassingTds, distance);
        game.records[std::size_t(receiver)].addDistance(PtsRecord::kReceivingTds, distance);
        game.records[std::size_t(thrower)].addWord(PtsRecord::kPassingYards, distance);
        game.records[std::size_t(receiver)].addWord(PtsRecord::kReceivingYards, distance);
        game.passYards += distance;
        ++offensiveTds;
    }
    game.interceptionsThrown = m_rng.weighted(std::array<int, 4>{45, 35, 15, 5});
    // Every interception counts against the starter, even when the backup threw.
    game.records[std::size_t(qb1)].add(PtsRecord::kInterceptionsThrown, game.interceptionsThrown);

    // Rushing.
    std::vector<int> rushers;
    std::vector<int> carries;
    // A missing player (index -1) or zero carries adds nothing. So only players who really ran
    // join rushers, and their carry counts become the touchdown weights.
    auto carry = [&](int index, int count) {
        if (index < 0 || count <= 0)
            return;
        StatRecord& r = game.records[std::size_t(index)];
        int yards = 0;
        for (int c = 0; c < count; ++c)
            yards += m_rng.chance(7) ? m_rng.between(10, 35) : m_rng.between(-3, 7);
        r.add(PtsRecord::kRushes, count);
        r.addWord(PtsRecord::kRushingYards, yards);
        game.rushYards += yards;
        rushers.push_back(index);
        carries.push_back(count);
    };
    carry(indexOf(Pro::kRB, 0), m_rng.between(13, 26));
    carry(indexOf(Pro::kRB, 1), m_rng.between(3, 12));
    carry(indexOf(Pro::kRB, 2), m_rng.below(4));
    carry(qb1, m_rng.below(5));
    if (m_rng.chance(20))
        carry(indexOf(Pro::kWR, 0), 1);
    // The starting back always carries 13 or more times, so rushers is never empty when touchdowns
    // are assigned.
    const int rushingTds = m_rng.weighted(std::array<int, 4>{40, 36, 19, 5});
    for (int t = 0; t < rushingTds; ++t) {
        const int index = rushers[std::size_t(pickIndex(carries))];
        const int distance = touchdownDistance(true);
        game.records[std::size_t(index)].addDistance(PtsRecord::kRushingTds, distance);
        game.records[std::size_t(index)].addWord(PtsRecord::kRushingYards, distance);
        game.rushYards += distance;
        ++offensiveTds;
    }

    // Returns: the fourth receiver and the third back bring the kicks back.
    int returnTds = 0;
    int returnYards = 0;
    // Each returner gains 0 to 90 yards. A return touchdown also goes into the special-teams
    // unit's scores, which its record keeps in the passing-touchdown slots.
    for (int index : {indexOf(Pro::kWR, 3), indexOf(Pro::kRB, 2)}) {
        const int yards = m_rng.between(0, 90);
        game.records[std::size_t(index)].add(PtsRecord::kSpecialYards, yards);
        returnYards += yards;
        if (m_rng.chance(2)) {
            const int distance = m_rng.between(60, 100);
            game.records[std::size_t(index)].addDistance(PtsRecord::kSpecialTds, distance);
            spe.addDistance(PtsRecord::kPassingTds, distance);
            ++returnTds;
        }
    }
    // The unit's yardage, kept in its passing-yards word, is the returners' yards plus 20 to 80
    // more.
    spe.addWord(PtsRecord::kPassingYards, returnYards + m_rng.between(20, 80));

    // The defense's own plays; what it gave up comes with the other side.
    def.add(PtsRecord::kDefFumbles, m_rng.weighted(std::array<int, 3>{50, 35, 15}));
    // Sack weights run from 0 to 6 sacks, with 2 the most likely.
    def.add(PtsRecord::kDefSacks, m_rng.weighted(std::array<int, 7>{10, 20, 25, 20, 13, 8, 4}));
    const int safeties = m_rng.chance(2) ? 1 : 0;
    def.add(PtsRecord::kDefSafeties, safeties);
    int defenseTds = 0;
    if (m_rng.chance(7)) {
        def.addDistance(PtsRecord::kPassingTds, m_rng.between(4, 99));
        defenseTds = 1;
    }

    // Kicking: an extra point after nearly every touchdown, now and then a
    // two-point try instead.
    const int touchdowns = offensiveTds + returnTds + defenseTds;
    int extraPoints = 0;
    int twoPoints = 0;
    // Return and defensive touchdowns count here too, so each of them also draws a kick or a try.
    // Per touchdown, 4% go for two and succeed 45% of the time, crediting the starter and a
    // weighted receiver. The rest kick, good 97% of the time.
    for (int t = 0; t < touchdowns; ++t) {
        if (m_rng.chance(4)) {
            if (m_rng.chance(45)) {
                ++twoPoints;
                game.records[std::size_t(qb1)].add(PtsRecord::kTwoPointPassed, 1);
                game.records[std::size_t(receivers[std::size_t(pickIndex(targetWeights))])].add(
                    PtsRecord::kTwoPointCaught, 1);
            }
        } else if (m_rng.chance(97)) {
            ++extraPoints;
        }
    }
    game.records[std::size_t(kicker)].add(PtsRecord::kExtraPoints, extraPoints);
    // Each field goal's distance is 19-38 plus 0-16, so 19 to 54 yards.
    const int fieldGoals = m_rng.weighted(std::array<int, 5>{20, 35, 28, 12, 5});
    for (int f = 0; f < fieldGoals; ++f)
        game.records[std::size_t(kicker)].addDistance(PtsRecord::kFieldGoals,
                                                      m_rng.between(19, 38) + m_rng.below(17));

    // For example, two touchdowns with two extra points, one field goal and no safety make 12 + 2
    // + 3 = 17.
    game.points = 6 * touchdowns + extraPoints + 2 * twoPoints + 3 * fieldGoals + 2 * safeties;
    game.records.push_back(def);
    game.records.push_back(spe);
    return game;
}

void StatsMaker::faced(TeamGame& us, const TeamGame& them)
{
    // The defense is the second-to-last record, placed there by play.
    StatRecord& def = us.records[us.records.size() - 2];
    def.addWord(PtsRecord::kPassingYards, them.passYards + them.rushYards);
    def.add(PtsRecord::kDefInterceptions, them.interceptionsThrown);
    // Capped at 127, the most a signed byte holds.
    def.add(PtsRecord::kDefPointsAllowed, std::min(them.points, 127));
}

bool writeStatsFile(const std::string& path, const std::vector<const StatRecord*>& records)
{
    // The header starts zeroed. The stride is the record size plus one for the lead byte, and the
    // slot count equals the record count, with the first record at 0.
    std::vector<std::uint8_t> image(std::size_t(DBFile::kStatsHeaderSize), 0);
    const auto count = std::int16_t(records.size());
    bytes::putI16(image.data() + DBFile::kStatsStrideOffset, std::int16_t(PtsRecord::kSize + 1));
    bytes::putI16(image.data() + DBFile::kStatsYearOffset, std::int16_t(kSampleYear));
    bytes::putI16(image.data() + DBFile::kStatsSlotCountOffset, count);
    bytes::putI16(image.data() + DBFile::kStatsRecordCountOffset, count);
    bytes::putI16(image.data() + DBFile::kStatsFirstRecordOffset, 0);
    for (const StatRecord* r : records) {
        image.push_back(0); // the lead byte every record carries
        image.insert(image.end(), r->bytes().begin(), r->bytes().end());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    out.close();
    // Checked after close, so a failure while flushing counts as well.
    return !out.fail();
}

bool writeStatistics(const std::vector<SamplePlayer>& players, const std::vector<NflWeek>& schedule,
                     const std::vector<int>& teams, Rng& rng, const SampleLeagueProgress& progress)
{
    std::error_code ec;
    // The statistics files go into a "stats" folder under the current folder, which is the league
    // folder by the time this runs.
    fs::create_directories("stats", ec);
    if (ec)
        return false;
    StatsMaker maker(players, rng);
    for (std::size_t w = 0; w < schedule.size(); ++w) {
        if (progress)
            progress("Writing the statistics of week " + std::to_string(w + 1) + "...");
        std::vector<std::pair<int, TeamGame>> played;
        for (const NflGame& g : schedule[w].games) {
            TeamGame home = maker.play(g.home, int(w));
            TeamGame away = maker.play(g.away, int(w));
            // Each side's defense takes what the other side gained and scored, so both games must
            // be drawn before either faced call.
            StatsMaker::faced(home, away);
            StatsMaker::faced(away, home);
            played.emplace_back(g.home, std::move(home));
            played.emplace_back(g.away, std::move(away));
        }
        // The maker's files list the teams in table order.
        std::vector<const StatRecord*> records;
        // Teams on a bye are not in played and write no records. The pointers into played stay
        // valid because played does not change after this point.
        for (int team : teams)
            for (const auto& [t, game] : played)
                if (t == team)
                    for (const StatRecord& r : game.records)
                        records.push_back(&r);
        char name[32];
        // File names count weeks from 1, while the records inside hold the 0-based index.
        std::snprintf(name, sizeof name, "stats/%d_WK%d.PTS", seasonFileNumber(kSampleYear), int(w + 1));
        if (!writeStatsFile(name, records))
            return false;
    }
    return true;
}

// -------------------------------------------------------------------- league

struct FranchiseSeed {
    const char* name;
    const char* city;
    const char* state;
};

constexpr std::array<FranchiseSeed, kFranchises> kFranchiseSeeds = {{
    {"Ironwood Anvils", "Ironwood", "MI"},
    {"Copper Creek Coyotes", "Copper Creek", "AZ"},
    {"Lakeshore Lampreys", "Lakeshore", "WI"},
    {"Millbrook Marauders", "Millbrook", "NY"},
    {"Pine Hollow Porcupines", "Pine Hollow", "PA"},
    {"Riverbend Rattlers", "Riverbend", "OH"},
    {"Sandstone Scorpions", "Sandstone", "NM"},
    {"Thunder Flats Bison", "Thunder Flats", "KS"},
    {"Cedar Gap Cougars", "Cedar Gap", "OR"},
    {"Saltmarsh Herons", "Saltmarsh", "SC"},
    {"Granite Ridge Goats", "Granite Ridge", "CO"},
    {"Blue Mesa Jackrabbits", "Blue Mesa", "UT"},
}};

constexpr std::array<std::pair<const char*, const char*>, 2> kDivisions = {
    {{"East Division", "EAST"}, {"West Division", "WEST"}}};

// Who each franchise takes in which round; the first ten picks make the
// starting lineup. Within the league's position limits (2 QB, 6 RB, 4 WR,
// 2 TE, 2 PK, 2 DEF, 2 SPE).
constexpr std::array<int, 16> kDraftRounds = {
    Pro::kQB, Pro::kRB,      Pro::kRB, Pro::kWR, Pro::kWR, Pro::kWR, Pro::kTE, Pro::kUnitDEF,
    Pro::kPK, Pro::kUnitSPE, Pro::kQB, Pro::kRB, Pro::kRB, Pro::kWR, Pro::kTE, Pro::kUnitDEF};
constexpr int kStarters = 10;

std::vector<std::vector<int>> draftOrder(const std::vector<SamplePlayer>& players,
                                         const std::vector<int>& teams, Rng& rng)
{
    // Starters before backups; among equals, the teams in a drawn order.
    std::vector<int> teamRank(Pro::kTeamSlots, 0);
    std::vector<int> order = teams;
    rng.shuffle(order);
    for (std::size_t i = 0; i < order.size(); ++i)
        teamRank[std::size_t(order[i])] = int(i);
    std::vector<const SamplePlayer*> pool;
    for (const SamplePlayer& p : players)
        if (p.position < Pro::kUnitQB || p.position == Pro::kUnitDEF || p.position == Pro::kUnitSPE)
            pool.push_back(&p);
    // Every unit and every starter has depth 0, so all of them come before any backup. Within a
    // depth, teams follow the drawn rank, and the stable sort keeps the player-file order among
    // equals.
    std::stable_sort(pool.begin(), pool.end(), [&](const SamplePlayer* a, const SamplePlayer* b) {
        if (a->depth != b->depth)
            return a->depth < b->depth;
        return teamRank[std::size_t(a->team)] < teamRank[std::size_t(b->team)];
    });

    std::vector<std::vector<int>> picks(kFranchises);
    std::vector<bool> taken(pool.size(), false);
    for (std::size_t round = 0; round < kDraftRounds.size(); ++round)
        for (int turn = 0; turn < kFranchises; ++turn) {
            // A snake draft: even rounds run franchise 0 to 11, odd rounds 11 to 0.
            const int franchise = round % 2 == 0 ? turn : kFranchises - 1 - turn;
            // Each pick is the first untaken player of the round's position in the sorted pool.
            // When none is left, that franchise gets nothing for the round.
            for (std::size_t i = 0; i < pool.size(); ++i)
                if (!taken[i] && pool[i]->position == kDraftRounds[round]) {
                    taken[i] = true;
                    picks[std::size_t(franchise)].push_back(pool[i]->id);
                    break;
                }
        }
    return picks;
}

std::string ownerName(Rng& rng)
{
    static const std::array<const char*, 12> kFirst = {"Marlo", "Tamsin", "Odell",  "Brenna",
                                                       "Cyrus", "Wren",   "Ansel",  "Petra",
                                                       "Lyle",  "Greer",  "Hollis", "Juno"};
    static const std::array<const char*, 12> kLast = {"Quimby",   "Fairweather", "Ockley", "Brannigan",
                                                      "Tolliver", "Ashgrove",    "Pembry", "Vantassel",
                                                      "Crandle",  "Mudgett",     "Hobart", "Yelverton"};
    return std::string(kFirst[std::size_t(rng.below(12))]) + " " + kLast[std::size_t(rng.below(12))];
}

std::string joined(const std::vector<std::string>& messages)
{
    std::string text;
    for (const std::string& m : messages)
        text += (text.empty() ? "" : "\n") + m;
    return text;
}

// Builds the league in the current folder with a registry of its own; an
// empty answer when it all went through, else the message.
std::string buildLeague(const std::vector<SamplePlayer>& players, const std::vector<int>& teams,
                        int mergedWeeks, Rng& rng, const SampleLeagueProgress& progress)
{
    // Tears the registry down on every return, the early failures included.
    struct Registry {
        Singleton& registry = Singleton::instance();
        ~Registry() { Singleton::teardown(); }
    } held;
    Singleton& registry = held.registry;
    auto say = [&](const std::string& status) {
        if (progress)
            progress(status);
    };

    registry.preferences().load();
    SeasonOpenResult opened = openThisSeason(registry, kSampleYear, progress);
    // A season that would not open ends the build with its own messages.
    if (!opened.opened)
        return joined(opened.messages);
    SeasonLoad counts = opened.load;

    say("Creating the divisions and franchises...");
    {
        DivisionRules divisions(registry, counts);
        for (const auto& [longName, abbreviation] : kDivisions)
            if (const RuleResult r = divisions.create({longName, abbreviation}); !r.ok())
                return r.message;
    }
    FranchiseRules franchises(registry, counts);
    for (int f = 0; f < kFranchises; ++f) {
        const FranchiseSeed& seed = kFranchiseSeeds[std::size_t(f)];
        FranchiseFields fields;
        fields.division = kDivisions[std::size_t(f / kDivisionSize)].first;
        fields.name = seed.name;
        fields.ownerName = ownerName(rng);
        fields.address = std::to_string(rng.between(10, 9899)) + " Gridiron Lane";
        fields.city = seed.city;
        fields.state = seed.state;
        fields.zip = std::to_string(rng.between(10000, 99999));
        // 555-01xx numbers are set aside for fiction.
        fields.homePhone = "555-01" + std::to_string(10 + 2 * f);
        fields.workPhone = "555-01" + std::to_string(11 + 2 * f);
        if (const RuleResult r = franchises.create(fields); !r.ok())
            return r.message;
    }

    say("Drafting the rosters...");
    RosterRules rosters(registry);
    const std::vector<std::vector<int>> picks = draftOrder(players, teams, rng);
    for (int f = 0; f < kFranchises; ++f) {
        const std::string name = kFranchiseSeeds[std::size_t(f)].name;
        const std::vector<int>& ids = picks[std::size_t(f)];
        // Each roster is drafted in week 0, and then its first ten picks, or all of them if there
        // are fewer, are made active.
        if (const RuleResult r = rosters.draft(name, ids, 0); !r.ok())
            return r.message;
        const std::vector<int> lineup(ids.begin(),
                                      ids.begin() + std::min<std::ptrdiff_t>(kStarters, ids.size()));
        if (const RuleResult r = rosters.setActive(name, lineup, 0, true); !r.ok())
            return r.message;
    }
    // The rosters are where the sample season starts, not changes made in
    // it: its transaction log starts empty.
    std::error_code ignored;
    // The draft above wrote log entries, so the file is removed after it. A failure to remove it
    // is ignored.
    std::filesystem::remove(transactions::logFileName(kSampleYear), ignored);

    say("Generating the schedule...");
    std::string note;
    if (registry.schedule().generateSchedule(note) != 0)
        return note.empty() ? std::string("The schedule could not be saved.") : note;

    for (int w = 1; w <= mergedWeeks; ++w) {
        say("Merging week " + std::to_string(w) + "...");
        char path[32];
        std::snprintf(path, sizeof path, "stats/%d_WK%d.PTS", seasonFileNumber(kSampleYear), w);
        const StatsMergeResult merged = mergeStatistics(registry, path);
        // The sample's files should merge cleanly, so any skipped record or message stops the
        // build. When there is no message, the summary line reports what happened.
        if (!merged.merged || merged.recordsSkipped != 0 || !merged.messages.empty())
            return merged.messages.empty() ? mergeSummary(path, merged) : joined(merged.messages);
    }
    // The merge leaves the selected week on the last week merged; the report
    // week follows it, so the league opens on its latest results.
    if (mergedWeeks > 0)
        registry.preferences().setNumber(Preferences::kReportWeek,
                                         registry.preferences().value(Preferences::kSelectedWeek));
    if (registry.preferences().save() != 0)
        return "The preferences could not be saved.";
    return {};
}

// The reason the last system call failed, for a message.
std::string reason()
{
    // Falls back to EIO when errno is 0, so the message always names a failure.
    return std::strerror(errno ? errno : EIO);
}

// Puts the previous current folder back whatever way the work ends.
class FolderGuard {
public:
    // m_error is declared before m_saved, so it is built first and current_path can write into it.
    // If the current folder could not be read, enter refuses and nothing is restored.
    FolderGuard() : m_saved(fs::current_path(m_error)) {}
    ~FolderGuard()
    {
        if (!m_error) {
            std::error_code ignored;
            fs::current_path(m_saved, ignored);
        }
    }
    bool enter(const fs::path& folder)
    {
        if (m_error)
            return false;
        std::error_code ec;
        fs::current_path(folder, ec);
        return !ec;
    }

private:
    std::error_code m_error;
    fs::path m_saved;
};

} // namespace

SampleLeagueResult createSampleLeague(const std::string& folder, int year, int mergedWeeks,
                                      const SampleLeagueProgress& progress)
{
    SampleLeagueResult result;
    // Only the sample year is accepted, because the team list, dates and file numbers are all
    // built for it.
    if (year != kSampleYear) {
        result.message = "Only a 1998 sample league can be made, not " + std::to_string(year) + ".";
        return result;
    }
    Pro pro;
    pro.setYear(year);
    if (mergedWeeks < 0 || mergedWeeks > pro.weeks()) {
        result.message = "The " + std::to_string(year) + " season has " + std::to_string(pro.weeks()) +
                         " weeks; " + std::to_string(mergedWeeks) + " cannot be merged.";
        return result;
    }
    // The build opens and tears down a registry of its own, so it cannot run while another season
    // holds one.
    if (Singleton::exists()) {
        result.message = "Close the open season before making a sample league.";
        return result;
    }

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        result.message = folder + ": cannot make this folder: " + (ec ? ec.message() : "not a folder") + ".";
        return result;
    }
    // A folder holding any of these four files for the year is refused rather than overwritten.
    for (const char* pattern : {"PLYR_%d.DB", "TEAM_%d.DB", "DIV_%d.DB", "SCHED_%d.DB"})
        if (fs::exists(fs::path(folder) / seasonFileName(pattern, year))) {
            result.message = folder + " already holds the " + std::to_string(year) + " season.";
            return result;
        }

    // From here on, the relative file names below are created inside folder.
    FolderGuard guard;
    if (!guard.enter(folder)) {
        result.message = folder + ": cannot work in this folder.";
        return result;
    }
    // A league that could not be made whole is not left half made: what this
    // run added to the folder goes again, and what was there stays.
    LeftoverSweeper sweeper;

    std::vector<int> teams;
    // Only the teams Pro says played that year get players, a schedule and statistics.
    for (int t = 0; t < Pro::kKnownTeams; ++t)
        if (pro.playedIn(t, year))
            teams.push_back(t);

    Rng rng(kSeed);
    if (progress)
        progress("Writing the players...");
    const std::vector<SamplePlayer> players = makePlayers(pro, teams, rng);
    if (!writePlayers(players, seasonFileName("PLYR_%d.DB", year))) {
        result.message = folder + ": the player file could not be written: " + reason() + ".";
        return result;
    }
    if (progress)
        progress("Writing the NFL schedule...");
    const std::vector<NflWeek> schedule = makeNflSchedule(teams, pro.weeks(), rng);
    if (!writeSchedule(schedule, seasonFileName("SCHED_%d.DB", year))) {
        result.message = folder + ": the schedule file could not be written: " + reason() + ".";
        return result;
    }
    if (!writeStatistics(players, schedule, teams, rng, progress)) {
        result.message = folder + ": the statistics files could not be written: " + reason() + ".";
        return result;
    }
    if (std::string failure = buildLeague(players, teams, mergedWeeks, rng, progress); !failure.empty()) {
        result.message = failure;
        return result;
    }

    // Only now is the sweeper told to leave the files; every earlier return lets it remove what
    // the run added.
    sweeper.keep();
    result.created = true;
    result.message = "The " + std::to_string(year) + " sample league is in " + folder + ": " +
                     std::to_string(players.size()) + " players, " + std::to_string(kFranchises) +
                     " franchises, " + std::to_string(mergedWeeks) + " weeks merged.";
    return result;
}
