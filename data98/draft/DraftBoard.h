#pragma once

// A season's draft: how it is set up (rounds, snake or straight, the order
// of the franchises, given or drawn from a seed), who is on the clock, and
// the picks, each of which puts its player on the franchise's week-1 roster
// through the roster rules (and so into the transaction log).
//
// The draft is kept in the season's "DRAFT_98.DB", replaced whole on every
// change (hidden name, sync, rename). Records of 16 bytes, byte 0 the kind:
//
//   settings (1, the first record)
//     1 rounds   2 style (0 snake, 1 straight)   3 order drawn (0 given, 1 drawn)
//     4-11 the seed of a drawn order (64 bits, least significant byte first)
//   order (2, one a franchise, in round-1 order)
//     1-2 place (from 1)   3-4 franchise id
//   pick (3, one a pick, in the order made)
//     1-2 overall pick (from 1)   3-4 franchise id   5-6 player id
//     7 state: 1 being made, 2 made, 3 being taken back
//   every other byte zero.
//
// A pick is written as being made, then put on the roster, then written as
// made; an undo is written as being taken back, then dropped from the
// roster, then removed. Loading the draft settles a pick left in between by
// the roster itself (made when the player is on the franchise's week-1
// roster, gone otherwise), so a power cut between the two saves neither
// loses a pick nor makes one twice.

#include "draft/DraftOrder.h"
#include "league/EntityLists.h"
#include "rules/RuleResult.h"

#include <cstdint>
#include <string>
#include <vector>

class Singleton;
class Team;

namespace draft {

struct DraftRecord {
    static constexpr int kSize = 16;
    static constexpr int kKind = 0;
    enum Kind : int { kSettings = 1, kOrder = 2, kPick = 3 };
    // settings
    static constexpr int kRounds = 1, kStyle = 2, kDrawn = 3, kSeed = 4;
    // order
    static constexpr int kPlace = 1, kOrderFranchise = 3;
    // pick
    static constexpr int kOverall = 1, kPickFranchise = 3, kPlayer = 5, kState = 7;
    enum State : int { kBeingMade = 1, kMade = 2, kBeingTakenBack = 3 };
};

constexpr const char* kFilePattern = "DRAFT_%d.DB";

struct Settings {
    int rounds = 0; // 0: no draft set up
    Style style = Style::Snake;
    std::vector<int> order; // franchise ids, round 1
    bool drawn = false;
    std::uint64_t seed = 0;
};

struct Pick {
    int overall = 0; // from 1
    int franchise = 0;
    int player = 0;
    int round = 0; // from 1
    int pick = 0;  // within the round, from 1
};

class Board {
public:
    // The most rounds: one a roster entry.
    static constexpr int kMostRounds = 32;

    explicit Board(Singleton& registry);

    // Reads the season's draft and settles a pick an interruption left
    // half made or half taken back. 1 with a message when the file is there
    // but cannot be read (the board is then empty).
    RuleResult load();

    bool isSetUp() const { return m_settings.rounds > 0; }
    const Settings& settings() const { return m_settings; }
    // The picks made, in order.
    const std::vector<Pick>& picks() const { return m_picks; }
    // The franchise of every pick of the draft, from the first on.
    std::vector<int> pickOrder() const;
    Clock clock() const;
    // "Round 2, pick 3: Name", or "The draft is over." / "No draft is set up."
    std::string clockText() const;
    // The franchise's name, or "franchise N" for one the league no longer has.
    std::string franchiseName(int id) const;
    Team* franchiseById(int id) const;

    // Sets the draft up anew. Refused once a pick is made, for rounds outside
    // 1 to 32, for an order that does not name every franchise once, or for
    // a league of fewer than two franchises.
    RuleResult setUp(int rounds, Style style, const std::vector<std::string>& order);
    // The same with the order drawn from the seed (drawOrder over the
    // franchises by id); the message names the seed and the order.
    RuleResult setUpDrawn(int rounds, Style style, std::uint64_t seed);

    // Gives the player to the franchise on the clock. Refused, with nothing
    // changed and the clock where it was, when the roster rules refuse him.
    RuleResult pick(int playerId);
    // Takes the last pick back, off the roster too.
    RuleResult undo();
    // Takes every pick back, off the rosters too, and forgets the setup.
    RuleResult reset();
    static std::string resetQuestion(int picks);

    // Players no franchise holds in week 1, of the position group (0-6, or
    // -1 for all) and whose name holds `text` in any case, sorted by name.
    PlyrList available(int group, const std::string& text) const;

private:
    RuleResult setUpWith(const Settings& settings);
    // Writes the draft whole: the settings, the order, the picks (the last
    // one in `lastState`, the others made).
    RuleResult save(const std::vector<Pick>& picks, int lastState, const Settings& settings);
    RuleResult checkOrder() const;
    bool onRoster(int franchise, int player) const;
    Pick pickAt(int index, int franchise, int player) const;
    // "round 1, pick 3: Brett Favre (QB GB, id 12)"
    std::string pickText(const Pick& pick) const;
    std::string playerText(int id) const;

    Singleton& m_registry;
    Settings m_settings;
    std::vector<Pick> m_picks;
};

} // namespace draft
