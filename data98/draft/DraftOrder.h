#pragma once

// The order of a draft: who picks at each turn, round after round, in a
// straight draft (every round in the same order) or a snake draft (every
// other round turned round, so the last to pick in a round picks first in
// the next), and a fair draw of the franchises' order from a seed that can
// be shown afterwards.

#include <cstdint>
#include <vector>

namespace draft {

enum class Style { Snake, Straight };

// The franchise of every pick, from the first pick of round 1 on: `order`
// is round 1's order (franchise ids).
std::vector<int> pickOrder(const std::vector<int>& order, int rounds, Style style);

// Where the draft stands after `picksMade` picks of a draft whose pick order
// is `picks`: the round and the pick within it (both from 1), the overall
// pick (from 1) and the franchise on the clock. `over` once every pick was
// made; the round and pick then name the last one.
struct Clock {
    int round = 0;
    int pick = 0;
    int overall = 0;
    int franchise = 0;
    bool over = false;
    bool operator==(const Clock&) const = default;
};
Clock clockAt(const std::vector<int>& picks, int franchises, int picksMade);

// The franchises drawn into an order from `seed`: the same seed and the same
// franchises (in the same order) always give the same draw, on every
// computer, so a draw announced with its seed can be checked.
std::vector<int> drawOrder(std::vector<int> franchises, std::uint64_t seed);

} // namespace draft
