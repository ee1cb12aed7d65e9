// The order of a draft: straight and snake rounds for four and five
// franchises, the clock as picks are made and taken back, and a draw that a
// seed repeats.

#include "draft/DraftOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using draft::Clock;
using draft::Style;

TEST(DraftOrderTest, StraightAndSnakeRounds)
{
    struct Case {
        std::vector<int> order;
        Style style;
        std::vector<int> picks;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, Style::Straight, {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}},
        {{1, 2, 3, 4}, Style::Snake, {1, 2, 3, 4, 4, 3, 2, 1, 1, 2, 3, 4}},
        {{7, 3, 9, 1, 5}, Style::Straight, {7, 3, 9, 1, 5, 7, 3, 9, 1, 5, 7, 3, 9, 1, 5}},
        {{7, 3, 9, 1, 5}, Style::Snake, {7, 3, 9, 1, 5, 5, 1, 9, 3, 7, 7, 3, 9, 1, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(draft::pickOrder(c.order, 3, c.style), c.picks) << c.order.size();
    EXPECT_TRUE(draft::pickOrder({}, 3, Style::Snake).empty());
    EXPECT_TRUE(draft::pickOrder({1, 2}, 0, Style::Snake).empty());
}

// Five franchises, snake: the fifth pick of round 1 and the first of round 2
// belong to the same franchise; taking a pick back crosses the turn.
TEST(DraftOrderTest, TheClockAcrossARoundsTurn)
{
    const std::vector<int> picks = draft::pickOrder({7, 3, 9, 1, 5}, 3, Style::Snake);
    EXPECT_EQ(draft::clockAt(picks, 5, 0), (Clock{1, 1, 1, 7, false}));
    EXPECT_EQ(draft::clockAt(picks, 5, 4), (Clock{1, 5, 5, 5, false}));
    EXPECT_EQ(draft::clockAt(picks, 5, 5), (Clock{2, 1, 6, 5, false}));
    EXPECT_EQ(draft::clockAt(picks, 5, 6), (Clock{2, 2, 7, 1, false}));
    EXPECT_EQ(draft::clockAt(picks, 5, 14), (Clock{3, 5, 15, 5, false}));
    EXPECT_EQ(draft::clockAt(picks, 5, 15), (Clock{3, 5, 15, 5, true}));
    EXPECT_EQ(draft::clockAt({}, 5, 0), Clock{});
}

TEST(DraftOrderTest, ADrawIsRepeatedByItsSeed)
{
    const std::vector<int> franchises = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    const std::vector<int> drawn = draft::drawOrder(franchises, 20261213);
    EXPECT_EQ(draft::drawOrder(franchises, 20261213), drawn);
    std::vector<int> sorted = drawn;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, franchises) << "every franchise once";
    EXPECT_NE(draft::drawOrder(franchises, 20261214), drawn);
    // The draw is fixed by the generator written out in the code, not by a
    // library's: this is what seed 42 gives on every computer.
    EXPECT_EQ(draft::drawOrder({1, 2, 3, 4, 5}, 42), (std::vector<int>{2, 3, 1, 5, 4}));
    EXPECT_TRUE(draft::drawOrder({}, 1).empty());
    EXPECT_EQ(draft::drawOrder({8}, 1), std::vector<int>{8});
}

} // namespace
