#pragma once

// The allocator's table of live blocks, keyed by address: open addressing
// with linear probing, so registering and releasing a block costs no
// allocation of its own and touches one or two cache lines. The program
// registers thousands of blocks whenever a season loads.

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

template <class Entry>
class BlockTable {
public:
    explicit BlockTable(std::size_t capacity = 1024) { m_slots.resize(roundUp(capacity)); }

    // Enters the entry unless the address is present; answers whether it was
    // entered. Throws std::bad_alloc when the table cannot grow.
    bool insert(const void* key, const Entry& entry)
    {
        if (2 * (m_size + 1) > m_slots.size())
            grow();
        std::size_t i = home(key);
        while (m_slots[i].key) {
            if (m_slots[i].key == key)
                return false;
            i = (i + 1) & (m_slots.size() - 1);
        }
        m_slots[i] = Slot{key, entry};
        ++m_size;
        return true;
    }

    Entry* find(const void* key)
    {
        for (std::size_t i = home(key); m_slots[i].key; i = (i + 1) & (m_slots.size() - 1))
            if (m_slots[i].key == key)
                return &m_slots[i].entry;
        return nullptr;
    }

    bool erase(const void* key)
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = home(key);
        while (m_slots[i].key != key) {
            if (!m_slots[i].key)
                return false;
            i = (i + 1) & mask;
        }
        // Shift the rest of the probe run back so no lookup stops early.
        for (std::size_t j = (i + 1) & mask; m_slots[j].key; j = (j + 1) & mask) {
            const std::size_t h = home(m_slots[j].key);
            const bool movable = i <= j ? (h <= i || h > j) : (h <= i && h > j);
            if (movable) {
                m_slots[i] = m_slots[j];
                i = j;
            }
        }
        m_slots[i] = Slot{};
        --m_size;
        return true;
    }

    template <class Visit>
    void forEach(Visit visit) const
    {
        for (const Slot& slot : m_slots)
            if (slot.key)
                visit(slot.entry);
    }

    std::size_t size() const { return m_size; }

    void clear()
    {
        for (Slot& slot : m_slots)
            slot = Slot{};
        m_size = 0;
    }

private:
    struct Slot {
        const void* key = nullptr;
        Entry entry{};
    };

    static std::size_t roundUp(std::size_t n)
    {
        std::size_t size = 16;
        while (size < n)
            size *= 2;
        return size;
    }

    std::size_t home(const void* key) const
    {
        // Blocks allocated one after another lie close together, so their
        // slots do too and a season's worth of registrations walks the table
        // nearly in order. Alignment leaves the low four bits empty; folding in
        // the high bits keeps distant regions of memory from piling up.
        const auto k = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        return std::size_t((k >> 4) ^ (k >> 24)) & (m_slots.size() - 1);
    }

    void grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        m_size = 0;
        for (const Slot& slot : old)
            if (slot.key)
                insert(slot.key, slot.entry);
    }

    std::vector<Slot> m_slots;
    std::size_t m_size = 0;
};
