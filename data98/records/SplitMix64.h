#pragma once

// SplitMix64, every step written out: where the program draws numbers that
// must come out the same on every computer and library (the sample league,
// a draft order drawn from a seed), it draws them from this rather than
// from the standard distributions, whose results vary between libraries.

#include <cstdint>

class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t m_state;
};
