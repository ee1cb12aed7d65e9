#pragma once

// A field as a reader sees it: the accessor is chosen by the field's kind
// (text and coded fields by their text, numbers by their value, franchise
// points by their weekly points).

#include <string>

class Player;
class Team;
class Division;

std::string fieldText(const Player& player, int code, int week);
std::string fieldText(const Team& team, int code, int week);
std::string fieldText(const Division& division, int code);
