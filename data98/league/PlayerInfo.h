#pragma once

// A player's identity: id, NFL team, position and name.

#include "records/MyMemory.h"

#include <string>

class Pro;

class PlayerInfo {
public:
    static constexpr MemKind kMemKind = MemKind::PlayerInfo;
    static constexpr int kNameSize = 40;

    // Results of parseCombo.
    static constexpr int kParsed = 0;
    static constexpr int kNoText = 1;
    static constexpr int kNoShape = 2;

    PlayerInfo() { clear(); }

    // Id 0, empty name, team -1, position -1.
    void clear();

    int playerId = 0;
    int nflTeam = -1;
    int position = -1;
    std::string name; // at most 39 characters are kept in memory, 29 on disk

    // Splits "[Tm-Pos] Name" (code 6) or "[Pos] Name" (code 7) into team,
    // position and name. Team and position come back -1 when the part is
    // unknown (code 7 leaves the team as it is). Answers 0 parsed, 1 no text,
    // 2 the text has not the shape, -32767 any other code.
    static int parseCombo(const Pro& pro, int code, const std::string& text, int& team, int& position,
                          std::string& playerName);
};
