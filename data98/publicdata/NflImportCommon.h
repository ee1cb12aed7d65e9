#pragma once

// What the imports of public NFL files share: reading their fields, telling
// the rows they skip, the positions the league scores and the ids given to
// players new to the season.

#include "league/PublicIdFile.h"

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct CsvTable;
class MapFactory;
struct PlyrIntMap;
class Pro;

namespace nflimport {

// A whole decimal number, nothing around it.
bool parseNumber(const std::string& text, int& out);

// A finite number in decimal notation ("12", "12.0", "3.5"), nothing around
// it.
bool parseDecimal(const std::string& text, double& out);

// A field the public files leave without a value: empty, or "NA".
bool isMissing(const std::string& text);

// "1 row", "2 rows": a count and its noun, plural unless one.
std::string counted(int count, const std::string& noun);

// A field in quotes for a message; a long one is cut, with its length.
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

// Where a row's player plays: false when the row has no place. A position
// the league does not score gives `position` -1 and tells no one; an unknown
// team is told to `problems`.
struct RowPlace {
    int position = -1;
    int team = -1;
};
bool placeRow(const Pro& pro, int year, const std::string& position, const std::string& team, unsigned line,
              RowProblems& problems, RowPlace& place);

// Whether a row's public id (of the named column) can find its player; when
// not, `missing` (what a row without one is told by) or the id's length is
// told to `problems`.
bool usablePublicId(const std::string& publicId, const std::string& column, const std::string& missing,
                    unsigned line, RowProblems& problems);

// The season's public ids, and new ones for players new to the season: ids
// for new players follow the highest one in use, past the NFL teams' unit
// ids.
class PublicIdBook {
public:
    // Reads the ids of the season whose players the cache holds: false with
    // a message for the user when they cannot be read.
    bool load(int year, const MapFactory& cache, std::string& message);
    // The player id kept for the public id; 0 when it has none.
    int known(const std::string& publicId) const;
    // A new player id kept for the public id: false with a message for the
    // user when every id is gone.
    bool add(const std::string& publicId, int& id, std::string& message);
    // Writes the ids when some were added since the load, before the players
    // they name: a player whose record could not be written is added under
    // his recorded id by the next import, never twice. False with a message
    // for the user.
    bool save(std::string& message) const;

private:
    int m_year = 0;
    std::vector<PublicId> m_ids;
    std::unordered_map<std::string, int> m_known;
    // The player ids in use, and the next one to try.
    std::set<int> m_used;
    int m_next = 1;
    bool m_added = false;
};

// The cache's players by id; null, with a message for the user, when the
// season's players are not loaded.
const PlyrIntMap* loadedPlayers(MapFactory& cache, int year, std::string& message);

// Whether the cache's player file has room for the players to add; when
// not, the message says so.
bool roomForPlayers(const MapFactory& cache, int year, const std::string& path, int additions,
                    std::string& message);

} // namespace nflimport
