#pragma once

// What a field code holds, so a reader knows which accessor to ask: text
// (text), coded (a number shown by its name, such as a player's NFL team),
// number (value) or points (computed from weekly points).
enum class FieldKind { Text, Coded, Number, Points };

// The answer of every get and set for a code the entity does not handle, and
// the empty value of number fields and column totals.
constexpr int kNotHandled = -32767;

// Week indices run 0 to 19 (week 1 is index 0); 256 asks for the whole season.
constexpr int kWeekSlots = 20;
constexpr int kWholeSeason = 256;

constexpr bool isWeekIndex(int week)
{
    return week >= 0 && week < kWeekSlots;
}
