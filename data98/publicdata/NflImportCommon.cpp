/*
 * Helpers shared by the public NFL imports: strict parsing of whole fields, the text of messages
 * (quoted fields, counts, whole-file refusals), a RowProblems collector that groups row faults by
 * line and unknown teams by name, placing a roster row by position and team, and a PublicIdBook
 * that maps public ids to player ids and gives out new ones. PublicIdBook::load must come before
 * known and add, and save writes the id file only after add has been called.
 */
#include "publicdata/NflImportCommon.h"

#include "league/MapFactory.h"
#include "league/Player.h"
#include "league/Pro.h"
#include "records/DBFile.h"
#include "records/CsvFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace nflimport {

namespace {

// Ten ids for each team slot, starting at 10000, form a block that new player ids never take.
constexpr int kUnitIdFirst = 10000;
constexpr int kUnitIdLast = 10000 + 10 * Pro::kTeamSlots - 1;
// The largest id add gives out.
constexpr int kLargestPlayerId = 32767;

bool isUnitId(int id)
{
    return id >= kUnitIdFirst && id <= kUnitIdLast;
}

// A field of a damaged file can be of any length (a whole file on one
// line): a message shows its start, whole characters, and says how long it is.
std::string cutForMessage(const std::string& utf8, const char* quote)
{
    constexpr std::size_t kLongestShown = 60;
    std::size_t characters = 0;
    std::size_t cut = utf8.size();
    // Counting skips UTF-8 continuation bytes (top bits 10), so characters are counted rather than
    // bytes; cut becomes the byte where the 61st character starts.
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80)
            continue;
        if (characters == kLongestShown)
            cut = i;
        ++characters;
    }
    if (characters <= kLongestShown)
        return quote + utf8 + quote;
    // For example, a 100-character field shows its first 60 characters, a mark, the closing quote
    // and "(100 characters)".
    return quote + utf8.substr(0, cut) + "\xE2\x80\xA6" + quote + " (" + std::to_string(characters) +
           " characters)";
}

std::string lineList(const std::vector<unsigned>& lines)
{
    std::string text = lines.size() == 1 ? "line " : "lines ";
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? ", " : "") + std::to_string(lines[i]);
    return text;
}

} // namespace

bool parseNumber(const std::string& text, int& out)
{
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, out);
    // The whole text must be the number: from_chars takes no blank and no '+', so "", " 5", "+5"
    // and "5 " all fail, as does a value out of range.
    return error == std::errc() && end == last;
}

bool parseDecimal(const std::string& text, double& out)
{
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, out);
    // Infinity and NaN are refused as well, even when the whole text parsed.
    return error == std::errc() && end == last && std::isfinite(out);
}

bool isMissing(const std::string& text)
{
    return text.empty() || text == "NA";
}

std::string counted(int count, const std::string& noun)
{
    // "1 game", but "0 games" and "2 games".
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string quoted(const std::string& utf8)
{
    return cutForMessage(utf8, "\"");
}

// The problems of a file that cannot be imported at all; empty when the
// table can be worked through.
std::string unreadable(const CsvTable& table, const std::string& path)
{
    // A read failure is reported first, without listing any missing columns.
    if (!table.failure.empty())
        return "Cannot import " + path + ": " + table.failure + ".";
    if (table.missingColumns.empty())
        return {};
    std::string names;
    for (std::size_t i = 0; i < table.missingColumns.size(); ++i)
        names += (i ? ", " : "") + quoted(table.missingColumns[i]);
    // For example: path has no columns "gameday", "week": nothing was imported.
    return path + " has no column" + (table.missingColumns.size() > 1 ? "s " : " ") + names +
           ": nothing was imported.";
}

// A file none of whose rows is of the open season says which seasons it has.
std::string otherSeasonMessage(const std::string& path, const char* what, int year, const std::set<std::string>& seasons)
{
    std::string message = path + " holds no " + what + " of the " + std::to_string(year) + " season";
    if (!seasons.empty()) {
        std::string list;
        int shown = 0;
        // A std::set gives the seasons in string order; at most five are shown.
        for (const std::string& season : seasons) {
            // The sixth season is shown as ", ..." and the list stops there.
            if (++shown > 5) {
                list += ", ...";
                break;
            }
            list += (list.empty() ? "" : ", ") + cutForMessage(season, "");
        }
        message += " (its rows are of " + list + ")";
    }
    return message + ": nothing was imported.";
}

void RowProblems::addMalformed(const CsvTable& table)
{
    for (const CsvTable::Problem& problem : table.malformed)
        add(problem.line, "it cannot be read: " + problem.what);
}

int RowProblems::count() const
{
    // Lines are counted once each, so a row with two unknown teams, or with a fault and an unknown
    // team, counts as one.
    std::set<unsigned> lines;
    for (const auto& [line, what] : m_rows)
        lines.insert(line);
    for (const auto& [team, teamLines] : m_unknownTeams)
        lines.insert(teamLines.begin(), teamLines.end());
    return int(lines.size());
}

void RowProblems::tell(std::vector<std::string>& messages, int year) const
{
    // Unknown teams come first, one message per team naming all its lines; the other faults follow
    // sorted by line, stable so faults on one line keep the order they were added.
    for (const auto& [team, lines] : m_unknownTeams)
        messages.push_back("No NFL team of " + std::to_string(year) + " goes by " + quoted(team) + ": " +
                           lineList(lines) + " skipped.");
    std::vector<std::pair<unsigned, std::string>> rows = m_rows;
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [line, what] : rows)
        messages.push_back("Line " + std::to_string(line) + " skipped: " + what + ".");
}

int scoredPosition(const std::string& text)
{
    std::string upper = text;
    // Only ASCII letters are raised, so "qb" and "Qb" both match.
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    if (upper == "QB")
        return Pro::kQB;
    if (upper == "RB" || upper == "FB" || upper == "HB")
        return Pro::kRB;
    if (upper == "WR")
        return Pro::kWR;
    if (upper == "TE")
        return Pro::kTE;
    if (upper == "K" || upper == "PK")
        return Pro::kPK;
    return -1;
}

bool placeRow(const Pro& pro, int year, const std::string& position, const std::string& team, unsigned line,
              RowProblems& problems, RowPlace& place)
{
    place.position = scoredPosition(position);
    // An unscored position returns false without recording a problem; the caller counts it as its
    // own kind of skip.
    if (place.position < 0)
        return false;
    place.team = pro.seasonTeamIndex(team, year);
    if (place.team < 0) {
        problems.unknownTeam(team, line);
        return false;
    }
    return true;
}

bool usablePublicId(const std::string& publicId, const std::string& column, const std::string& missing,
                    unsigned line, RowProblems& problems)
{
    if (isMissing(publicId)) {
        problems.add(line, missing);
        return false;
    }
    // An id as long as the record's field or longer is refused.
    if (publicId.size() >= std::size_t(PublicIdRecord::kPublicIdSize)) {
        problems.add(line, "the " + column + " " + quoted(publicId) + " is longer than an id is");
        return false;
    }
    return true;
}

bool PublicIdBook::load(int year, const MapFactory& cache, std::string& message)
{
    // Kept for save and for the message when no id is left.
    m_year = year;
    std::string failure;
    if (publicids::load(year, m_ids, failure) != 0) {
        message = "The public ids of the " + std::to_string(year) + " season cannot be read (" + failure +
                  "): nothing was imported.";
        return false;
    }
    // Ids of loaded players and ids in the file are all marked used, so a new id clashes with
    // neither.
    if (cache.players())
        for (const Player* player : *cache.players())
            m_used.insert(player->id());
    for (const PublicId& id : m_ids) {
        m_known[id.publicId] = id.playerId;
        m_used.insert(id.playerId);
    }
    // The next id starts after the highest used id outside the unit block, so unit ids never push
    // it past 10000.
    for (int id : m_used)
        if (!isUnitId(id))
            m_next = std::max(m_next, id + 1);
    return true;
}

int PublicIdBook::known(const std::string& publicId) const
{
    const auto found = m_known.find(publicId);
    return found == m_known.end() ? 0 : found->second;
}

bool PublicIdBook::add(const std::string& publicId, int& id, std::string& message)
{
    // Ids in the unit block and used ids are passed over; reaching 10000 jumps to the end of the
    // block.
    while (m_next <= kLargestPlayerId && (isUnitId(m_next) || m_used.count(m_next)))
        ++m_next;
    if (m_next > kLargestPlayerId) {
        id = 0;
        message = "The " + std::to_string(m_year) + " season has no player ids left: nothing was imported.";
        return false;
    }
    id = m_next++;
    m_used.insert(id);
    m_ids.push_back({id, publicId});
    m_known[publicId] = id;
    m_added = true;
    return true;
}

bool PublicIdBook::save(std::string& message) const
{
    if (!m_added)
        return true;
    std::string failure;
    if (publicids::replace(m_year, m_ids, failure) == 0)
        return true;
    message = "The public id file could not be written: " + failure + ". Nothing was imported.";
    return false;
}

const PlyrIntMap* loadedPlayers(MapFactory& cache, int year, std::string& message)
{
    const PlyrIntMap* byId = cache.playerIndex(1);
    if (byId && cache.players())
        return byId;
    message = "The players of the " + std::to_string(year) + " season are not loaded: nothing was imported.";
    return nullptr;
}

bool roomForPlayers(const MapFactory& cache, int year, const std::string& path, int additions,
                    std::string& message)
{
    // Room is the file's slot count less the players already loaded, and a cache with no player
    // list counts as empty.
    const int room = DBFile::kSlotCount - (cache.players() ? int(cache.players()->size()) : 0);
    if (additions <= room)
        return true;
    message = "The " + std::to_string(year) + " player file has room for " + std::to_string(room) +
              " more players, and " + path + " adds " + std::to_string(additions) + ": nothing was imported.";
    return false;
}

} // namespace nflimport
