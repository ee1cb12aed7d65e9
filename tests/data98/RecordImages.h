#pragma once

// Player, franchise and division records laid out byte by byte in a record
// file image, for tests that write their league's files by hand.

#include "TestSupport.h"

#include "records/Bytes.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace records {

constexpr int kHeader = 2136;
constexpr int kPlayerSize = 1314;
constexpr int kTeamSize = 3136;
constexpr int kDivisionSize = 82;

// The record in the slot, cleared.
inline std::uint8_t* recordAt(std::vector<std::uint8_t>& image, std::size_t slot, int recordSize)
{
    std::uint8_t* r = &image[std::size_t(kHeader) + slot * std::size_t(recordSize)];
    std::fill(r, r + recordSize, std::uint8_t(0));
    return r;
}

inline void putPlayer(std::uint8_t* r, int id, const std::string& name, int nflTeam, int position)
{
    bytes::putText(r, 30, name);
    r[30] = std::uint8_t(std::int8_t(nflTeam));
    r[31] = std::uint8_t(std::int8_t(position));
    bytes::putI16(r + 32, std::int16_t(id));
}

// A franchise with every roster entry of every week empty.
inline void putFranchise(std::uint8_t* r, int id, const std::string& name, int division, int league)
{
    bytes::putText(r, 41, name);
    bytes::putI16(r + 186, std::int16_t(id));
    bytes::putI16(r + 188, std::int16_t(division));
    bytes::putI16(r + 190, std::int16_t(league));
    for (int entry = 0; entry < 20 * 32; ++entry)
        bytes::putI16(r + 192 + (entry / 32) * 96 + 2 * (entry % 32), -1);
}

// A division whose member slots hold the given franchise ids, then -1.
inline void putDivision(std::uint8_t* r, int id, int league, const std::string& longName,
                        const std::string& abbreviation, const std::vector<int>& members = {})
{
    bytes::putI16(r, std::int16_t(id));
    bytes::putI16(r + 2, std::int16_t(league));
    bytes::putText(r + 4, 40, longName);
    bytes::putText(r + 44, 6, abbreviation);
    for (int member = 0; member < 16; ++member) {
        const std::size_t m = std::size_t(member);
        bytes::putI16(r + 50 + 2 * member, std::int16_t(m < members.size() ? members[m] : -1));
    }
}

} // namespace records
