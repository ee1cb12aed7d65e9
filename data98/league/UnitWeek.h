#pragma once

// What a week of an NFL team's defense or special-teams unit knows beyond its
// figures, kept in the last byte of its weekly block (a byte neither unit
// layout gives a figure).
//
// A week imported from the public files may hold figures nobody measured: a
// team on its bye, a game without a final score yet, a week whose team file
// was not imported. Their zeros must not score as a shutout or as the zero
// row of a yards table, so the unit says which of its figures are unknown:
//
//   bit 0  the points allowed are unknown (no game, or no final score)
//   bit 1  the team file's figures are unknown (interceptions, fumbles
//          recovered, sacks, safeties and yards allowed of a defense; the
//          return yards of special teams)
//   bits 4-7  how many of the unit's last touchdown slots hold touchdowns on
//          a recovered fumble, which come from the play-by-play file or the
//          player file rather than the team file
//
// A block with the byte zero knows all its figures, which is what every
// week merged from a weekly statistics file and every file written before
// this byte was used holds.

#include "league/Pro.h"

namespace unitweek {

constexpr int kMarksByte = StatBlock::kSize - 1;
constexpr int kNoPointsAllowed = 0x01;
constexpr int kNoTeamFigures = 0x02;
constexpr int kUnknown = kNoPointsAllowed | kNoTeamFigures;
constexpr int kFumbleShift = 4;
constexpr int kTouchdownSlots = 8;

inline bool hasMarks(int position)
{
    return position == Pro::kUnitDEF || position == Pro::kUnitSPE;
}

inline int unknown(const StatBlock& block)
{
    return block.bytes[kMarksByte] & kUnknown;
}

inline int fumbleTouchdowns(const StatBlock& block)
{
    const int count = block.bytes[kMarksByte] >> kFumbleShift;
    return count < kTouchdownSlots ? count : kTouchdownSlots;
}

inline void setMarks(StatBlock& block, int unknownFigures, int fumbleTouchdownCount)
{
    const int count = fumbleTouchdownCount < 0                 ? 0
                      : fumbleTouchdownCount > kTouchdownSlots ? kTouchdownSlots
                                                               : fumbleTouchdownCount;
    block.bytes[kMarksByte] = std::uint8_t((unknownFigures & kUnknown) | (count << kFumbleShift));
}

// Whether a figure of a unit's week is one nobody measured, so that it scores
// nothing (not even the row its zero falls in).
inline bool unmeasured(const StatBlock& block, int code, int position)
{
    if (!hasMarks(position))
        return false;
    const int marks = unknown(block);
    if (position == Pro::kUnitDEF)
        return (code == 77 && (marks & kNoPointsAllowed)) ||
               (code >= 72 && code <= 76 && (marks & kNoTeamFigures));
    return code == 61 && (marks & kNoTeamFigures);
}

} // namespace unitweek
