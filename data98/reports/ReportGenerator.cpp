/*
 * Writes report pages as HTML: begin opens a hidden part file beside the target and starts the
 * document, generate picks a pack, a built-in report or the definition-driven table, and finish
 * ends the document and renames the part file into place or removes it. The definition-driven path
 * runs selectRows, then columnHeaderRows, one writeRow per record and totalsRow. These share the
 * column totals and cached field kinds that resetTotals clears. Border and colours come from the
 * preferences on each setWeeks, and m_definition must be set before any frame method that reads
 * it.
 */
#include "reports/ReportGenerator.h"

#include "records/FileOps.h"

#include "reports/BuiltinReports.h"
#include "league/Player.h"
#include "league/PlayerQuery.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "records/CodePage.h"
#include "reports/Report.h"
#include "reports/ReportQuery.h"
#include "records/SeasonState.h"
#include "records/Singleton.h"
#include "league/Team.h"
#include "league/TeamQuery.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Week-of-play items number their week and never add up; the games won,
// lost and tied are read through the last week played and are no sums
// either.
bool isCountedNumber(int item)
{
    return item != 8 && item != 2013 && !(item >= 2015 && item <= 2017);
}

// The same 2015 to 2017 range; writeRow reads these items no later than the last week played.
bool isGamesItem(int item)
{
    return item >= 2015 && item <= 2017;
}

// Makes every missing folder along the path (every prefix up to a '/').
void makeFolders(const std::string& path)
{
    // Starting the search at 1 skips a leading '/', so an absolute path never tries an empty
    // prefix, and the name after the last '/' is never made: "site/a/p.html" makes "site" and then
    // "site/a".
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        struct stat info {};
        // A prefix that already exists, as a file or a folder, is left alone; a folder that cannot
        // be made shows up only when the page file is opened.
        if (::stat(prefix.c_str(), &info) != 0)
            ::mkdir(prefix.c_str(), 0777);
    }
}

} // namespace

std::string pageLink(const std::string& path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string link;
    link.reserve(path.size());
    // Walks the path one UTF-8 character at a time: a character the code page holds becomes its
    // one code page byte, and any other, or a malformed sequence, becomes %XX for each of its
    // bytes, high nibble first. A character the code page lacks whose UTF-8 bytes are C3 A9
    // becomes "%C3%A9".
    for (std::size_t pos = 0; pos < path.size();) {
        const codepage::Utf8Step step = codepage::nextUtf8(path, pos);
        const int byte = step.c == codepage::kMalformed ? -1 : codepage::toByte(step.c);
        if (byte >= 0) {
            link += char(byte);
        } else {
            for (std::size_t i = pos; i < pos + step.length; ++i) {
                const auto u = static_cast<unsigned char>(path[i]);
                link += '%';
                link += kHex[u >> 4];
                link += kHex[u & 0x0F];
            }
        }
        // Moves past the same bytes the step read, which are also the bytes the escape loop wrote.
        pos += step.length;
    }
    return link;
}

std::string htmlEscape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // Each of & < > " becomes its entity and every other byte passes unchanged, multi-byte
    // characters included, so a text must be escaped only once: escaping "&amp;" again gives
    // "&amp;amp;".
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c; break;
        }
    }
    return out;
}

ReportGenerator::ReportGenerator(Singleton& registry) : m_registry(registry)
{
    // With no writer and no handle yet, finish only puts every field in its empty state and
    // returns 0.
    finish();
}

ReportGenerator::~ReportGenerator()
{
    // A page still open is ended and put in place, so a generator dropped without finish still
    // leaves a whole page or none.
    finish();
}

std::string ReportGenerator::colourText(int value)
{
    char text[8];
    // Red is the lowest byte and the top byte is ignored: 0x00FF8040 gives "#4080FF". Eight chars
    // hold the '#', six digits and the terminator.
    std::snprintf(text, sizeof text, "#%02X%02X%02X", value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    return text;
}

void ReportGenerator::readPreferences()
{
    const Preferences& prefs = m_registry.preferences();
    m_border = prefs.value(Preferences::kBorderWidth);
    // With report colours off, the three colours are empty strings, and they are passed as such to
    // every beginRow.
    if (prefs.value(Preferences::kReportColours) != 0) {
        m_headerColour = colourText(prefs.value(Preferences::kHeaderColour));
        m_bodyColour = colourText(prefs.value(Preferences::kBodyColour));
        m_totalsColour = colourText(prefs.value(Preferences::kTotalsColour));
    } else {
        m_headerColour.clear();
        m_bodyColour.clear();
        m_totalsColour.clear();
    }
}

void ReportGenerator::resetTotals()
{
    // kNotHandled marks a column that no row has added to yet, and a zero kind means the column's
    // field kind is still to be read from the first row.
    m_totals.fill(kNotHandled);
    m_kinds.fill(0);
}

int ReportGenerator::begin(const std::string& title, const std::string& path)
{
    // A page still open is finished first, and the next line drops its error text, since begin
    // reports only its own; the old page is then unlinked before anything is written, so a failed
    // run leaves no stale page under the name.
    finish();
    m_failure.clear();
    ::unlink(path.c_str());
    readPreferences();
    resetTotals();
    makeFolders(path);
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    m_path = path;
    // "site/week1.html" gives "site/.week1.html.part" and "index.html" gives ".index.html.part";
    // O_TRUNC drops any part file a broken run left behind.
    m_partPath = path.substr(0, nameStart) + "." + path.substr(nameStart) + ".part";
    m_fd = ::open(m_partPath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        // No writer has been made, so isOpen stays false and every generate returns 1.
        m_failure = std::strerror(errno);
        return 1;
    }
    m_writer = makeTracked<ExportHTML>(GM_HERE);
    if (!m_writer) {
        // The part file is closed and removed, so a failed begin leaves nothing on disk.
        fileops::close(m_fd);
        ::unlink(m_partPath.c_str());
        m_fd = -1;
        m_failure = "no memory for the page writer";
        return 1;
    }
    m_writer->setHandle(m_fd);
    // Held until finish resets it, so the figures stay steady for the whole page, pack members
    // included.
    m_pointsMemo.emplace(m_registry.playerFile());
    const std::string background = m_registry.preferences().text(Preferences::kBackgroundImage);
    // The background path is first made a link and then escaped for the attribute; the title is
    // escaped as text.
    m_writer->beginDocument(htmlEscape(title).c_str(), htmlEscape(pageLink(background)).c_str());
    return 0;
}

int ReportGenerator::finish()
{
    int error = 0;
    // The writer is ended and flushed before its error is read, and it lets go of the handle
    // before the handle is closed.
    if (m_writer) {
        m_writer->endDocument();
        m_writer->flush();
        error = m_writer->writeError();
        m_writer->setHandle(-1);
    }
    if (m_fd >= 0) {
        // A full disk can also show only when the file is closed.
        if (fileops::close(m_fd) != 0 && error == 0)
            error = errno;
        // Only a part file that was fully written and closed is renamed over the name. On any
        // error it is removed, and since begin already unlinked the old page, nothing is left
        // under the name.
        if (error == 0 && fileops::rename(m_partPath.c_str(), m_path.c_str()) != 0)
            error = errno;
        if (error != 0) {
            ::unlink(m_partPath.c_str());
            m_failure = std::strerror(error);
        }
    }
    // Every per-page field is cleared whatever happened, so a second finish finds no writer or
    // handle and returns 0, and m_failure keeps what the first call set.
    m_fd = -1;
    m_writer.reset();
    m_franchiseRows.reset();
    m_playerRows.reset();
    m_packsSeen.fill(0);
    m_definition = nullptr;
    m_pointsMemo.reset();
    return error == 0 ? 0 : 1;
}

void ReportGenerator::setWeeks(int first, int last)
{
    m_first = first;
    m_last = last;
    // Border and colours follow the preferences as they stand now, which an earlier pack member
    // may have changed.
    readPreferences();
}

int ReportGenerator::cellWeek() const
{
    // A one-week range such as 3 to 3 reads week 3; a range such as 0 to 16 reads kWholeSeason.
    return m_first == m_last ? m_first : kWholeSeason;
}

// Week indices start at 0 and are shown from 1: first 1 and last 4 give "Weeks 2 to 5", and 0 to
// the season's last week gives "Season Totals".
std::string ReportGenerator::rangeText() const
{
    if (m_first == m_last)
        return "Week " + std::to_string(m_first + 1);
    if (m_first == 0 && m_last + 1 == m_registry.pro().weeks())
        return "Season Totals";
    return "Weeks " + std::to_string(m_first + 1) + " to " + std::to_string(m_last + 1);
}

int ReportGenerator::generate(Report* definition, int first, int last)
{
    if (!isOpen() || !definition)
        return 1;
    // A successful begin must come first. The definition is set before setWeeks and the dispatch,
    // since every path below reads it.
    m_definition = definition;
    setWeeks(first, last);
    // A pack is tried first, then a built-in report matched by name, and only then the generic
    // table.
    if (definition->kind() == kReportPack)
        return generatePack(definition);
    if (const BuiltinReport builtin = findBuiltinReport(definition->name()))
        return builtin(*this);
    return generateDefinitionDriven();
}

bool ReportGenerator::enterPack(int id)
{
    // m_packsSeen holds the ids entered on this page, with 0 in each free slot. A seen id is
    // refused, which stops a pack that holds itself, directly or through another pack, from
    // looping; any id is also refused once all 32 slots are used, and an id of 0 matches a free
    // slot and is refused too.
    if (std::find(m_packsSeen.begin(), m_packsSeen.end(), id) != m_packsSeen.end())
        return false;
    const auto free = std::find(m_packsSeen.begin(), m_packsSeen.end(), 0);
    if (free == m_packsSeen.end())
        return false;
    *free = id;
    return true;
}

int ReportGenerator::generatePack(Report* pack)
{
    // Returns 7 without writing anything when the pack was already met on this page.
    if (!enterPack(pack->id()))
        return kPackRepeated;
    const int first = m_first;
    const int last = m_last;
    Preferences& prefs = m_registry.preferences();
    const int reportWeek = prefs.value(Preferences::kReportWeek);
    // Copied first: a member may be the pack itself, and generating it must
    // not disturb the list being walked.
    std::vector<int> members;
    const PlayerQueryNode& list = pack->playerRowsNode();
    // Member ids are read from the pack's player rows node until a value of 0 or less, or until
    // 500 entries.
    for (int i = 0; i < kPackMemberCount && list.value(i) > 0; ++i)
        members.push_back(list.value(i));

    int result = 0;
    for (const int id : members) {
        Report* member = m_registry.reportQuery().findFirstByNumber(Report::kIdField, id);
        // An id with no matching report is skipped.
        if (!member)
            continue;
        // Each member starts from the pack's own report week, weeks and empty totals, whatever the
        // member before it changed.
        prefs.setNumber(Preferences::kReportWeek, reportWeek);
        setWeeks(first, last);
        resetTotals();
        // Only the last member's result is kept: an earlier failure is overwritten, and a pack
        // whose members are all missing returns 0.
        result = generate(member, first, last);
    }
    // Puts back the report week that the last member may have changed.
    prefs.setNumber(Preferences::kReportWeek, reportWeek);
    return result;
}

// ---- The page frame.

void ReportGenerator::titleBlock()
{
    Export& out = *m_writer;
    out.beginCenter();
    // With no definition, the heading is empty.
    out.heading(2, Export::kAlignCenter, htmlEscape(m_definition ? m_definition->header() : std::string()).c_str());
    out.writeStyled(rangeText().c_str(), true, false, false, true);
    out.paragraph();
    out.endCenter();
}

void ReportGenerator::columnHeaderRows()
{
    Export& out = *m_writer;
    out.beginRow(headerColour());
    // First row: each used section spans its own columns, so a section on columns 2 to 4 spans 3
    // cells.
    for (int i = 0; i < ReportRecord::kSectionCount; ++i) {
        const ReportSection& section = m_definition->sectionAt(i);
        if (!section.used())
            continue;
        out.headerCell(htmlEscape(section.text()).c_str(), section.lastColumn() - section.firstColumn() + 1, 1);
    }
    out.endRow();
    out.beginRow(headerColour());
    // Second row: one caption per leading column, the same count that the data rows and the totals
    // row use.
    const int columns = m_definition->leadingColumns();
    for (int i = 0; i < columns; ++i)
        out.headerCell(htmlEscape(m_definition->columnAt(i).caption()).c_str());
    out.endRow();
}

void ReportGenerator::addToTotal(int column, int value)
{
    // A column outside 0 to 63 is ignored.
    if (column < 0 || column >= kColumnCount)
        return;
    // The first value replaces the marker instead of being added to it.
    if (m_totals[column] == kNotHandled)
        m_totals[column] = value;
    else
        m_totals[column] += value;
}

void ReportGenerator::totalsRow()
{
    const int columns = m_definition ? m_definition->leadingColumns() : 0;
    int firstTotal = -1;
    // Finds the leftmost column that has a total; when there is none, no row is written.
    for (int i = 0; i < columns; ++i) {
        if (m_totals[i] != kNotHandled) {
            firstTotal = i;
            break;
        }
    }
    if (firstTotal < 0)
        return;
    Export& out = *m_writer;
    out.beginRow(totalsColour());
    // When column 0 has a total, the label and that total share one cell; otherwise the label
    // spans every column before the first total. With totals in columns 2 and 4 of 5, the row is a
    // label spanning 2 cells, column 2's total, an empty cell, then column 4's total.
    if (firstTotal == 0) {
        out.beginDataCell();
        out.writeStyled("Totals:", false, true, false, false);
        out.write(m_totals[0], false);
        out.endDataCell();
    } else {
        out.beginDataCell(firstTotal, 1);
        out.writeStyled("Totals:", false, true, false, true);
        out.endDataCell();
        out.dataCell(m_totals[firstTotal]);
    }
    for (int i = firstTotal + 1; i < columns; ++i) {
        if (m_totals[i] != kNotHandled)
            out.dataCell(m_totals[i]);
        else
            out.dataCell("");
    }
    out.endRow();
}

namespace {

// What a cell needs of a record, for players and franchises alike.
struct PlayerCells {
    const Player& player;
    FieldKind kind(int item) const { return player.fieldKind(item); }
    std::string text(int item) const { return player.text(item); }
    int number(int item, int week) const { return player.value(item, week); }
    // A player's points come through value, like its numbers, while a franchise answers points
    // through weekPoints.
    int points(int item, int week) const { return player.value(item, week); }
};

struct FranchiseCells {
    const Team& franchise;
    FieldKind kind(int item) const { return franchise.fieldKind(item); }
    std::string text(int item) const { return franchise.text(item); }
    int number(int item, int week) const { return franchise.value(item, week); }
    int points(int item, int week) const { return franchise.weekPoints(item, week); }
};

} // namespace

template <class Cells>
int ReportGenerator::writeRow(const Cells& cells, int week)
{
    Export& out = *m_writer;
    // Totals are added only when the definition asks for a totals row.
    const bool totals = m_definition->totalsRow();
    const int weeksPlayed = m_registry.seasonState().weekCount();
    const int columns = m_definition->leadingColumns();
    int result = 0;
    out.beginRow(bodyColour());
    for (int i = 0; i < columns; ++i) {
        const int item = m_definition->columnAt(i).itemId();
        out.beginDataCell();
        // The kind is read once per column, from the first record written since resetTotals, and
        // stored plus 1 so that 0 can mean not yet read; later rows reuse it.
        if (m_kinds[i] == 0)
            m_kinds[i] = static_cast<unsigned char>(static_cast<int>(cells.kind(item)) + 1);
        std::string text;
        switch (static_cast<FieldKind>(m_kinds[i] - 1)) {
        case FieldKind::Text:
        case FieldKind::Coded: text = htmlEscape(cells.text(item)); break;
        case FieldKind::Number: {
            int cellWeekOf = week;
            // Games items read no later than the last week played: with 10 weeks played, week 12
            // or kWholeSeason reads week 9.
            if (isGamesItem(item) && cellWeekOf >= weeksPlayed)
                cellWeekOf = weeksPlayed - 1;
            const int value = cells.number(item, cellWeekOf);
            // Items that isCountedNumber leaves out are shown but never enter the totals.
            if (totals && isCountedNumber(item))
                addToTotal(i, value);
            text = std::to_string(value);
            break;
        }
        case FieldKind::Points: {
            const int value = cells.points(item, week);
            if (totals)
                addToTotal(i, value);
            text = std::to_string(value);
            break;
        }
        // A kind with no case stops the row at this column and makes the result 1.
        default: result = 1; break;
        }
        if (result != 0)
            break;
        // An empty text leaves the cell empty.
        if (!text.empty())
            out.write(text.c_str(), false);
        out.endDataCell();
    }
    out.endRow();
    return result;
}

int ReportGenerator::playerRow(const Player& player, int week)
{
    return writeRow(PlayerCells{player}, week);
}

int ReportGenerator::franchiseRow(const Team& franchise, int week)
{
    return writeRow(FranchiseCells{franchise}, week);
}

int ReportGenerator::selectRows()
{
    // Both lists are cleared so that only the one this report fills is set afterwards;
    // generateDefinitionDriven checks the franchise list first.
    m_franchiseRows.reset();
    m_playerRows.reset();
    if (!m_definition)
        return 1;
    switch (m_definition->kind()) {
    case kFranchiseReport: {
        TeamQuery& query = m_registry.teamQuery();
        const TeamQueryNode& node = m_definition->teamRowsNode();
        // A node on field 2097 takes every franchise by name without running the query.
        if (node.fieldId() == 2097) {
            m_franchiseRows = query.allFranchisesByName();
        } else {
            // Earlier nodes are cleared so that only this definition's node selects; the node is
            // added by address and stays owned by the definition.
            query.clearNodes();
            query.addNode(&node);
            m_franchiseRows = query.run();
        }
        return m_franchiseRows && !m_franchiseRows->empty() ? 0 : 1;
    }
    case kPlayerReport: {
        PlayerQuery& query = m_registry.playerQuery();
        query.clearNodes();
        query.addNode(&m_definition->playerRowsNode());
        m_playerRows = query.run();
        // With this preference on, every player whose item 88 reads 0 over the cell week is
        // dropped from the list.
        if (m_playerRows && m_registry.preferences().value(Preferences::kOnlyPlayersWithPoints) != 0) {
            const int week = cellWeek();
            PlyrList& rows = *m_playerRows;
            rows.erase(std::remove_if(rows.begin(), rows.end(),
                                      [week](const Player* player) { return player->value(88, week) == 0; }),
                       rows.end());
        }
        // A null or empty list returns 1, nothing to report.
        return m_playerRows && !m_playerRows->empty() ? 0 : 1;
    }
    default: return 1;
    }
}

int ReportGenerator::generateDefinitionDriven()
{
    // The title block is written even when no rows are found, and the result is then 1.
    titleBlock();
    Export& out = *m_writer;
    out.beginCenter();
    const int selected = selectRows();
    int result = selected;
    if (selected == 0) {
        out.beginTable(m_border);
        columnHeaderRows();
        const int week = cellWeek();
        if (m_franchiseRows) {
            // A failing row marks the result 1, but the rows after it are still written.
            for (const Team* franchise : *m_franchiseRows)
                if (franchiseRow(*franchise, week) != 0)
                    result = 1;
        } else if (m_playerRows) {
            for (const Player* player : *m_playerRows)
                if (playerRow(*player, week) != 0)
                    result = 1;
        }
        totalsRow();
        out.endTable();
    }
    out.endCenter();
    return result;
}

int ReportGenerator::generateHeaderPreview(Report* definition)
{
    // Writes only a table with the two header rows: no title, no data and no totals, and the weeks
    // stay as they were.
    if (!isOpen() || !definition)
        return 1;
    m_definition = definition;
    Export& out = *m_writer;
    out.beginCenter();
    out.beginTable(m_border);
    columnHeaderRows();
    out.endTable();
    out.endCenter();
    return 0;
}
