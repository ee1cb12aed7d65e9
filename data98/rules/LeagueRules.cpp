/*
 * Counts what the cache has loaded, picks the item a list page selects, checks typed texts against
 * their boxes' limits, trims leading blanks, steps a count down without letting it pass zero, and
 * joins report lines.
 */
#include "rules/LeagueRules.h"

#include "league/MapFactory.h"

#include <algorithm>
#include <utility>

SeasonLoad leagueCounts(const MapFactory& cache)
{
    SeasonLoad counts;
    counts.playersLoaded = cache.players() != nullptr;
    // A list that is not loaded counts as 0, so only the flag tells an unloaded list from an empty
    // one.
    counts.playerCount = counts.playersLoaded ? int(cache.players()->size()) : 0;
    counts.teamsLoaded = cache.teams() != nullptr;
    counts.teamCount = counts.teamsLoaded ? int(cache.teams()->size()) : 0;
    counts.divisionsLoaded = cache.divisions() != nullptr;
    counts.divisionCount = counts.divisionsLoaded ? int(cache.divisions()->size()) : 0;
    return counts;
}

namespace leaguerules {

ListChoice choiceOf(std::vector<std::string> names, const std::string& remembered, const char* noneMessage)
{
    ListChoice choice;
    choice.names = std::move(names);
    if (choice.names.empty()) {
        choice.message = noneMessage;
        return choice;
    }
    const auto found = std::find(choice.names.begin(), choice.names.end(), remembered);
    // E.g. names {A, B, C} with remembered B gives 1; a remembered name not in the list, or an
    // empty one, gives 0.
    choice.selected = found == choice.names.end() ? 0 : int(found - choice.names.begin());
    return choice;
}

std::string tooLong(const std::vector<TextBox>& boxes, const std::vector<const std::string*>& texts)
{
    // Stops at the shorter vector, and every text pointer it reaches must be non-null; sizes count
    // bytes, so a multibyte character counts more than once.
    for (std::size_t i = 0; i < boxes.size() && i < texts.size(); ++i)
        if (int(texts[i]->size()) > boxes[i].maxLength)
            return std::string("The ") + boxes[i].label + " may be at most " +
                   std::to_string(boxes[i].maxLength) + " characters long.";
    return {};
}

std::string withoutLeadingBlanks(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string countDown(int& count, const char* critical)
{
    if (count > 0) {
        --count;
        return {};
    }
    // A negative count is also set to 0 and also gives the critical message.
    count = 0;
    return critical;
}

void addLine(std::string& report, const std::string& line)
{
    if (line.empty())
        return;
    // The newline goes only between lines, so the report never starts with one.
    if (!report.empty())
        report += '\n';
    report += line;
}

} // namespace leaguerules
