/*
 * Turns round 1's order into the franchise of every pick, places the clock after some picks, and
 * shuffles franchises from a seed; clockAt indexes the list pickOrder builds.
 */
#include "draft/DraftOrder.h"

#include "records/SplitMix64.h"

#include <algorithm>
#include <utility>

namespace draft {

namespace {

// Uniform in [0, bound), without the bias of a plain remainder.
std::uint64_t below(SplitMix64& random, std::uint64_t bound)
{
    // Values from limit up are drawn again, so each remainder below bound is equally likely;
    // drawOrder only passes bounds of 2 or more.
    const std::uint64_t limit = ~std::uint64_t(0) - (~std::uint64_t(0) % bound);
    for (;;)
        if (const std::uint64_t value = random.next(); value < limit)
            return value % bound;
}

} // namespace

std::vector<int> pickOrder(const std::vector<int>& order, int rounds, Style style)
{
    std::vector<int> picks;
    if (order.empty() || rounds <= 0)
        return picks;
    picks.reserve(order.size() * std::size_t(rounds));
    for (int round = 0; round < rounds; ++round) {
        // Snake turns rounds 2, 4 and so on: order {5, 8, 2} over two rounds gives 5, 8, 2, 2, 8,
        // 5.
        const bool turned = style == Style::Snake && round % 2 == 1;
        if (turned)
            picks.insert(picks.end(), order.rbegin(), order.rend());
        else
            picks.insert(picks.end(), order.begin(), order.end());
    }
    return picks;
}

Clock clockAt(const std::vector<int>& picks, int franchises, int picksMade)
{
    Clock clock;
    if (picks.empty() || franchises <= 0)
        return clock;
    const int total = int(picks.size());
    clock.over = picksMade >= total;
    // Once over, the last pick is named; with 3 franchises, 4 picks made gives round 2, pick 2.
    const int index = std::clamp(clock.over ? total - 1 : picksMade, 0, total - 1);
    clock.overall = index + 1;
    clock.round = index / franchises + 1;
    clock.pick = index % franchises + 1;
    clock.franchise = picks[std::size_t(index)];
    return clock;
}

std::vector<int> drawOrder(std::vector<int> franchises, std::uint64_t seed)
{
    // Fisher-Yates from the last place down.
    SplitMix64 random(seed);
    for (std::size_t i = franchises.size(); i > 1; --i)
        std::swap(franchises[i - 1], franchises[std::size_t(below(random, i))]);
    return franchises;
}

} // namespace draft
