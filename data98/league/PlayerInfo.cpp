#include "league/PlayerInfo.h"

#include "league/FieldKind.h"
#include "league/Pro.h"

void PlayerInfo::clear()
{
    playerId = 0;
    nflTeam = -1;
    position = -1;
    name.clear();
}

namespace {

// The name follows the closing bracket and the one separator after it.
std::string nameAfter(const std::string& text, std::size_t close)
{
    const std::size_t start = close + 2;
    return start < text.size() ? text.substr(start) : std::string();
}

// The text between `from` and `to`, both excluded; empty when they touch or
// are out of order.
std::string between(const std::string& text, std::size_t from, std::size_t to)
{
    return to > from + 1 ? text.substr(from + 1, to - from - 1) : std::string();
}

} // namespace

int PlayerInfo::parseCombo(const Pro& pro, int code, const std::string& text, int& team, int& position,
                           std::string& playerName)
{
    if (code != 6 && code != 7)
        return kNotHandled;
    if (text.empty())
        return kNoText;

    const std::size_t openBracket = text.find('[');
    const std::size_t close = text.find(']');
    if (openBracket == std::string::npos || close == std::string::npos)
        return kNoShape;

    // The first character is taken to be the bracket wherever the bracket
    // really is; the combined texts are only ever written by text(6)/text(7).
    if (code == 6) {
        const std::size_t dash = text.find('-');
        if (dash == std::string::npos || dash > close)
            return kNoShape;
        team = pro.teamIndex(between(text, 0, dash));
        position = pro.positionIndex(between(text, dash, close));
    } else {
        position = pro.positionIndex(between(text, 0, close));
    }
    playerName = nameAfter(text, close);
    return kParsed;
}
