#pragma once

// The rows of a public file that an import leaves out because they have no
// place in the open season (another season, a game outside the regular
// season, a position the league does not score), tallied by kind and by
// what the row held, so that the import can say in a few lines what it left
// out and why: "Positions the league does not score: OL: 4 rows, DE: 2 rows".
// Rows skipped for a fault of their own are told by line (RowProblems).

#include <map>
#include <string>
#include <vector>

class SkippedRows {
public:
    enum Kind { kOtherSeason, kNotRegularSeason, kUnscoredPosition, kKindCount };

    // A row of that kind whose field held `value` (a season, a game type, a
    // position).
    void add(Kind kind, const std::string& value);
    void add(const SkippedRows& other);

    // Every row told, of all kinds.
    int count() const;
    int count(Kind kind) const;

    // One line a kind that has rows, in the order of the kinds; in each, the
    // values by how many rows they had, most first.
    std::vector<std::string> lines() const;

private:
    // A damaged file can hold any number of values: past this many of a
    // kind, the rest are told together.
    static constexpr std::size_t kMostValues = 12;

    std::map<std::string, int> m_values[kKindCount];
    int m_others[kKindCount] = {};
};
