#pragma once

// What the franchise and division rules share: the counts the menus and the
// status bar follow, and the check of a typed text against the box it was
// typed in. Their operations answer a RuleResult like every other rule.

#include "league/SeasonOpening.h"
#include "rules/RuleResult.h"

#include <string>
#include <vector>

class MapFactory;

// A list a page offers, and which item to select on it.
struct ListChoice {
    std::vector<std::string> names;
    // The remembered name when it is an item, else the first; -1 when empty.
    int selected = -1;
    // Set when the list is empty: there is nothing to edit or delete.
    std::string message;
};

// One text box: the field code it fills, the words a message uses for it,
// and the most characters it takes (the record holds exactly that many
// bytes, so the count is of bytes as stored).
struct TextBox {
    int code;
    const char* label;
    int maxLength;
};

// Loaded flags and counts of players, franchises and divisions as the cache
// holds them now.
SeasonLoad leagueCounts(const MapFactory& cache);

namespace leaguerules {

// "The owner name may be at most 29 characters long." for the first box
// whose text is too long, empty when all fit. `texts` follow `boxes`.
std::string tooLong(const std::vector<TextBox>& boxes, const std::vector<const std::string*>& texts);

// The text without its leading blanks (spaces and tabs).
std::string withoutLeadingBlanks(const std::string& text);

// Takes one from a count that must not fall below 0; when it already is 0 it
// stays there and `critical` is the message to give.
std::string countDown(int& count, const char* critical);

// Joins a further line to a report; an empty one adds nothing.
void addLine(std::string& report, const std::string& line);

// The names offered, the remembered one selected when it is among them, else
// the first; with none, `noneMessage` says so.
ListChoice choiceOf(std::vector<std::string> names, const std::string& remembered, const char* noneMessage);

} // namespace leaguerules
