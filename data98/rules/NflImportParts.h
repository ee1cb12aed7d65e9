#pragma once

// What the imports of public NFL files share: reading their fields, telling
// the rows they skip, the positions the league scores and the ids given to
// players new to the season.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct CsvTable;

namespace nflimport {

// A whole decimal number, nothing around it.
bool parseNumber(const std::string& text, int& out);

std::string quoted(const std::string& utf8);

// The problems of a file that cannot be imported at all; empty when the
// table can be worked through.
std::string unreadable(const CsvTable& table, const std::string& path);

// Rows skipped for a fault of their own, gathered so that each kind of fault
// is told once with the lines it struck.
class RowProblems {
public:
    void unknownTeam(const std::string& team, unsigned line) { m_unknownTeams[team].push_back(line); }
    void add(unsigned line, const std::string& what) { m_rows.push_back({line, what}); }
    void addMalformed(const CsvTable& table);
    // Rows, not faults: a row with two unknown teams is one row skipped.
    int count() const;
    void tell(std::vector<std::string>& messages, int year) const;

private:
    std::map<std::string, std::vector<unsigned>> m_unknownTeams;
    std::vector<std::pair<unsigned, std::string>> m_rows;
};

// A file none of whose rows is of the open season says which seasons it has.
std::string otherSeasonMessage(const std::string& path, const char* what, int year,
                               const std::set<std::string>& seasons);

// The position the league scores by the public files' name (QB, RB with FB
// and HB, WR, TE, K); -1 for any other.
int scoredPosition(const std::string& text);

// Ids for new players follow the highest one in use, past the NFL teams'
// unit ids.
class PlayerIds {
public:
    explicit PlayerIds(const std::set<int>& used);
    // 0 when every id is gone.
    int take();

private:
    std::set<int> m_used;
    int m_next = 1;
};

} // namespace nflimport
