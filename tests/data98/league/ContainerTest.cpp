// The allocator's live-block table and the ordered indices behind the cache
// and the queries, checked against the standard containers they stand in for.

#include "records/BlockTable.h"
#include "league/EntityLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <unordered_map>
#include <vector>

TEST(BlockTable, AgreesWithAHashMapThroughInsertsAndErases)
{
    // Addresses 128 KiB apart share their home slot in every table size the
    // test reaches, so probe runs grow long and wrap round the table's end,
    // where erasing is easy to get wrong.
    std::vector<char> arena(std::size_t(32) << 17);
    BlockTable<int> table(16);
    std::unordered_map<const void*, int> reference;
    std::mt19937 random(7);
    for (int step = 0; step < 60000; ++step) {
        const std::size_t far = random() % 32;
        const std::size_t near = random() % 512;
        const void* key = &arena[(far << 17) + 16 * near];
        if (random() % 3 == 0) {
            EXPECT_EQ(table.erase(key), reference.erase(key) == 1);
        } else {
            const bool fresh = reference.emplace(key, step).second;
            EXPECT_EQ(table.insert(key, step), fresh);
        }
        ASSERT_EQ(table.size(), reference.size());
    }
    for (const auto& [key, value] : reference) {
        ASSERT_NE(table.find(key), nullptr);
        EXPECT_EQ(*table.find(key), value);
    }
    int visited = 0;
    table.forEach([&](int) { ++visited; });
    EXPECT_EQ(std::size_t(visited), reference.size());
}

TEST(BlockTable, AnAddressAlreadyPresentKeepsItsFirstEntry)
{
    int block = 0;
    BlockTable<int> table;
    EXPECT_TRUE(table.insert(&block, 1));
    EXPECT_FALSE(table.insert(&block, 2));
    EXPECT_EQ(*table.find(&block), 1);
    EXPECT_TRUE(table.erase(&block));
    EXPECT_FALSE(table.erase(&block));
    EXPECT_EQ(table.find(&block), nullptr);
}

TEST(OrderedIndex, KeepsMultimapOrderWhateverTheInsertionOrder)
{
    std::mt19937 random(11);
    TeamStrMap index;
    std::multimap<std::string, Team*> reference;
    auto same = [](const auto& x, const auto& y) { return x.first == y.first && x.second == y.second; };
    const char* names[] = {"b", "a", "", "ab", "B", "\xe9t\xe9", "a"};
    for (int i = 0; i < 500; ++i) {
        const std::string key = names[random() % 7];
        Team* value = reinterpret_cast<Team*>(std::uintptr_t(i + 1));
        index.emplace(key, value);
        reference.emplace(key, value);
        // Reads in between must see every entry in order, and later entries
        // still go after earlier equal ones.
        if (i % 97 == 0) {
            ASSERT_TRUE(std::equal(index.begin(), index.end(), reference.begin(), reference.end(), same));
        }
    }
    EXPECT_TRUE(std::equal(index.begin(), index.end(), reference.begin(), reference.end(), same));
    const auto [first, last] = index.equal_range("a");
    const auto [rFirst, rLast] = reference.equal_range("a");
    EXPECT_TRUE(std::equal(first, last, rFirst, rLast, same));
    EXPECT_EQ(index.count("zz"), 0u);
    EXPECT_EQ(index.find("zz"), index.end());
    EXPECT_EQ(index.find("ab")->first, "ab");
}

TEST(OrderedIndex, ErasingOneEntryLeavesTheOthersInOrder)
{
    TeamIntMap index;
    Team* const a = reinterpret_cast<Team*>(std::uintptr_t(1));
    Team* const b = reinterpret_cast<Team*>(std::uintptr_t(2));
    Team* const c = reinterpret_cast<Team*>(std::uintptr_t(3));
    index.emplace(5, a);
    index.emplace(-32767, b);
    index.emplace(5, c);
    for (auto it = index.begin(); it != index.end(); ++it)
        if (it->second == a) {
            index.erase(it);
            break;
        }
    std::vector<std::pair<int, Team*>> left(index.begin(), index.end());
    EXPECT_EQ(left, (std::vector<std::pair<int, Team*>>{{-32767, b}, {5, c}}));
}
