/*
 * Turns a player, franchise or division field into display text. Each overload asks the entity for
 * the field's kind and reads it through the matching accessor, and std::to_string converts
 * numbers.
 */
#include "league/FieldText.h"

#include "league/Division.h"
#include "league/Player.h"
#include "league/Team.h"

std::string fieldText(const Player& player, int code, int week)
{
    switch (player.fieldKind(code)) {
    case FieldKind::Text:
    case FieldKind::Coded: return player.text(code);
    // A player has no Points case, so a player's point field is read through value rather than
    // weekPoints.
    default: return std::to_string(player.value(code, week));
    }
}

std::string fieldText(const Team& team, int code, int week)
{
    switch (team.fieldKind(code)) {
    case FieldKind::Text:
    case FieldKind::Coded: return team.text(code);
    case FieldKind::Points: return std::to_string(team.weekPoints(code, week));
    default: return std::to_string(team.value(code, week));
    }
}

std::string fieldText(const Division& division, int code)
{
    // A division has no week, and only Text goes through text: Coded, Number and Points fields all
    // come from value.
    return division.fieldKind(code) == FieldKind::Text ? division.text(code)
                                                        : std::to_string(division.value(code));
}
