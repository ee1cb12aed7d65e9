#pragma once

// Points and sums are kept in an int, but the numbers that feed them come
// from files and settings of any 32-bit size: they are added and multiplied
// in a long long and held at the ends of an int, never left to overflow.

#include <climits>

inline int clampToInt(long long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}
