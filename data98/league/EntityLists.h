#pragma once

// The containers of the record cache and the queries: result lists of entity
// references in a fixed order, and ordered multi-valued indices. Equal keys
// keep the order in which they were entered, and text keys order byte by
// byte as unsigned characters (std::char_traits<char> compares that way), no
// case folding.

#include "records/MyMemory.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

class Player;
class Team;
class Division;
class Report;

// An ordered multi-valued map kept as one vector of (key, value) entries.
// Entries are appended as they come and put in order, stably, when the map
// is next read, so equal keys keep the order in which they were entered,
// exactly as a multimap keeps them. The cache's indices and the queries'
// sort maps are filled thousands of entries at a time and then only read;
// a tree with one node per entry made most of the cost of loading a season.
template <class Key, class Value>
class OrderedIndex {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    template <class K>
    void emplace(K&& key, Value value)
    {
        m_entries.emplace_back(std::forward<K>(key), value);
        const std::size_t n = m_entries.size();
        if (n > 1 && m_entries[n - 1].first < m_entries[n - 2].first)
            m_sorted = false;
    }

    iterator begin()
    {
        order();
        return m_entries.begin();
    }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const
    {
        order();
        return m_entries.cbegin();
    }
    const_iterator end() const { return m_entries.cend(); }

    std::pair<const_iterator, const_iterator> equal_range(const Key& key) const
    {
        order();
        return {lower_bound(key), upperBound(key)};
    }
    const_iterator lower_bound(const Key& key) const
    {
        order();
        return std::lower_bound(m_entries.cbegin(), m_entries.cend(), key,
                                [](const value_type& entry, const Key& k) { return entry.first < k; });
    }
    // The first entry with the key, or end().
    const_iterator find(const Key& key) const
    {
        const const_iterator it = lower_bound(key);
        return it != end() && !(key < it->first) ? it : end();
    }
    std::size_t count(const Key& key) const
    {
        const auto [first, last] = equal_range(key);
        return std::size_t(last - first);
    }
    iterator erase(const_iterator position) { return m_entries.erase(position); }

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void reserve(std::size_t n) { m_entries.reserve(n); }
    void clear()
    {
        m_entries.clear();
        m_sorted = true;
    }

private:
    const_iterator upperBound(const Key& key) const
    {
        return std::upper_bound(m_entries.cbegin(), m_entries.cend(), key,
                                [](const Key& k, const value_type& entry) { return k < entry.first; });
    }
    void order() const
    {
        if (m_sorted)
            return;
        std::stable_sort(m_entries.begin(), m_entries.end(),
                         [](const value_type& a, const value_type& b) { return a.first < b.first; });
        m_sorted = true;
    }

    mutable std::vector<value_type> m_entries;
    mutable bool m_sorted = true;
};

struct IntMap : OrderedIndex<int, int> {};

using PlyrList = std::vector<Player*>;
struct PlyrStrMap : OrderedIndex<std::string, Player*> {};
struct PlyrIntMap : OrderedIndex<int, Player*> {};
struct PlyrSingularIntMap : std::map<int, Player*> {};

using TeamList = std::vector<Team*>;
struct TeamStrMap : OrderedIndex<std::string, Team*> {};
struct TeamIntMap : OrderedIndex<int, Team*> {};

using DivList = std::vector<Division*>;
struct DivStrMap : OrderedIndex<std::string, Division*> {};
struct DivIntMap : OrderedIndex<int, Division*> {};

using RptList = std::vector<Report*>;
struct RptStrMap : OrderedIndex<std::string, Report*> {};
struct RptIntMap : OrderedIndex<int, Report*> {};

#define GM_CONTAINER_KIND(Type)                                                                              \
    template <>                                                                                              \
    struct MemKindOf<Type> {                                                                                 \
        static constexpr MemKind value = MemKind::Type;                                                      \
    }

GM_CONTAINER_KIND(IntMap);
GM_CONTAINER_KIND(PlyrList);
GM_CONTAINER_KIND(PlyrStrMap);
GM_CONTAINER_KIND(PlyrIntMap);
GM_CONTAINER_KIND(PlyrSingularIntMap);
GM_CONTAINER_KIND(TeamList);
GM_CONTAINER_KIND(TeamStrMap);
GM_CONTAINER_KIND(TeamIntMap);
GM_CONTAINER_KIND(DivList);
GM_CONTAINER_KIND(DivStrMap);
GM_CONTAINER_KIND(DivIntMap);
GM_CONTAINER_KIND(RptList);
GM_CONTAINER_KIND(RptStrMap);
GM_CONTAINER_KIND(RptIntMap);

#undef GM_CONTAINER_KIND
