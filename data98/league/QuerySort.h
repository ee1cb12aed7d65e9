#pragma once

// Sorting and result building shared by the franchise and player queries.
//
// Every sort goes through an ordered multi-map filled in list order, so
// records with equal keys keep their order, and a descending sort is the
// exact reverse of the ascending one (equal keys come out reversed as well).
// The order of ties is thus fixed by the list a report hands in, so the same
// report over the same data always lists its rows the same way.
//
// An Access type tells the code how to read its records:
//
//   using Record, List (vector of Record*), TextMap and NumberMap (ordered
//     multi-maps from text / int to Record*), each with a tracked kind;
//   static constexpr int kFirstSortField, kLastSortField: sort slots holding
//     a field outside this range are skipped;
//   static constexpr int kWinLossField: the field that expands to three
//     passes over kWonField, kTiedField and kLostField (0: none, and the
//     other three need not exist);
//   FieldKind kind(const Record&, int field) const;
//   std::string text(const Record&, int field) const;
//   int number(const Record&, int field, FieldKind kind) const — the value
//     for the report week.

#include "league/FieldKind.h"
#include "records/MyMemory.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>

namespace querysort {

// The sort slots every query node carries.
constexpr int kSortSlots = 4;

// Work containers are the only allocations a query makes on the caller's
// behalf; when one cannot be had the caller gets the standard failure rather
// than a silently truncated report.
template <class Container>
Tracked<Container> makeContainer()
{
    Tracked<Container> container = makeTracked<Container>(GM_HERE);
    if (!container)
        throw std::bad_alloc();
    return container;
}

// Lookups gather their records in a number-keyed map under one key, so the
// records come out in the order they were gathered.
constexpr int kCollectionKey = -1;

template <class Collection, class Index, class Key>
void collect(Collection& collected, const Index* index, const Key& key)
{
    if (!index)
        return;
    const auto [first, last] = index->equal_range(key);
    for (auto it = first; it != last; ++it)
        collected.emplace(kCollectionKey, it->second);
}

// A new list holding the values of `map` in its order; none for an empty map.
template <class List, class Map>
Tracked<List> listOf(const Map& map)
{
    if (map.empty())
        return {};
    Tracked<List> list = makeContainer<List>();
    list->reserve(map.size());
    for (const auto& entry : map)
        list->push_back(entry.second);
    return list;
}

template <class Access>
void sortList(const Access& access, typename Access::List& list, int field, bool descending)
{
    if (list.empty())
        return;
    // Asking each record would let a record of another layout reorder the
    // whole report; the first record decides for all.
    const FieldKind kind = access.kind(*list.front(), field);
    auto refill = [&list, descending](const auto& map) {
        list.clear();
        for (const auto& entry : map)
            list.push_back(entry.second);
        // Same result as putting each record in front while walking upwards.
        if (descending)
            std::reverse(list.begin(), list.end());
    };
    if (kind == FieldKind::Text) {
        Tracked<typename Access::TextMap> map = makeContainer<typename Access::TextMap>();
        for (auto* record : list)
            map->emplace(access.text(*record, field), record);
        refill(*map);
    } else {
        Tracked<typename Access::NumberMap> map = makeContainer<typename Access::NumberMap>();
        for (auto* record : list)
            map->emplace(access.number(*record, field, kind), record);
        refill(*map);
    }
}

// Sorts each run of consecutive records with equal group value on its own.
// Callers sort by the group field first, which makes runs and groups the
// same. A record with no group value (empty text, or the empty number
// -32767) starts no run of its own: it joins the run that follows it.
template <class Access>
void sortWithinGroups(const Access& access, typename Access::List* list, int groupField, int sortField,
                      bool descending)
{
    using List = typename Access::List;
    if (!list || list->size() < 2 || sortField == 0)
        return;
    if (groupField == 0) {
        sortList(access, *list, sortField, descending);
        return;
    }

    Tracked<List> output = makeContainer<List>();
    Tracked<List> run = makeContainer<List>();
    output->reserve(list->size());
    auto flush = [&] {
        sortList(access, *run, sortField, descending);
        output->insert(output->end(), run->begin(), run->end());
        run->clear();
    };

    const FieldKind groupKind = access.kind(*list->front(), groupField);
    if (groupKind == FieldKind::Text) {
        std::string current;
        for (auto* record : *list) {
            std::string value = access.text(*record, groupField);
            if (current.empty())
                current = std::move(value);
            else if (value != current) {
                flush();
                current = std::move(value);
            }
            run->push_back(record);
        }
    } else {
        int current = kNotHandled;
        for (auto* record : *list) {
            const int value = access.number(*record, groupField, groupKind);
            if (current == kNotHandled)
                current = value;
            else if (value != current) {
                flush();
                current = value;
            }
            run->push_back(record);
        }
    }
    if (!run->empty())
        flush();
    list->assign(output->begin(), output->end());
}

// One sort slot within the groups of `previous`; answers the slot's field,
// the group of the next slot.
template <class Access>
int applySortSlot(const Access& access, typename Access::List* list, int previous, int field, bool descending)
{
    if constexpr (Access::kWinLossField != 0) {
        if (field == Access::kWinLossField) {
            // Won-lost-tied standings: most wins first, then most ties, then
            // fewest losses. The last pass groups by ties alone, so records
            // with different wins but equal ties share a run and are ordered
            // by losses across it; that is the league's standings order. A
            // standings order has one direction, so the slot's flag is not
            // read.
            sortWithinGroups(access, list, previous, Access::kWonField, true);
            sortWithinGroups(access, list, Access::kWonField, Access::kTiedField, true);
            sortWithinGroups(access, list, Access::kTiedField, Access::kLostField, false);
            return field;
        }
    }
    sortWithinGroups(access, list, previous, field, descending);
    return field;
}

// Applies a node's four sort slots in turn, each within the groups of the
// slot before it. A skipped slot does not become the next slot's group.
template <class Access, class Node>
void applySortFields(const Access& access, typename Access::List* list, const Node& node)
{
    int previous = 0;
    for (int slot = 0; slot < kSortSlots; ++slot) {
        const int field = node.sortField(slot);
        if (field < Access::kFirstSortField || field > Access::kLastSortField)
            continue;
        previous = applySortSlot(access, list, previous, field, node.sortDescending(slot));
    }
}

} // namespace querysort
