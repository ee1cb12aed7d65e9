/*
 * Turns transaction entries into tab-separated log lines and back, and reaches the file through
 * the append log under the season's log name. append stamps a whole batch with one time and writes
 * it in a single call, so the entries of one change share a stamp. read keeps only the lines
 * parseLine accepts and drops the rest without a word. Names pass through the code-page conversion
 * and then oneField before they are joined, and that is what keeps every entry to exactly five
 * fields.
 */
#include "rules/Transactions.h"

#include "league/Player.h"
#include "records/AppendLog.h"
#include "records/CodePage.h"
#include "records/SeasonFiles.h"

#include <algorithm>

namespace transactions {

namespace {

constexpr const char* kLogPattern = "Transactions_%d.txt";

constexpr int kTeamCode = 3;
constexpr int kPositionCode = 4;

// Tabs and line ends become spaces, so a name can neither add a field nor break its entry over two
// lines.
std::string oneField(std::string text)
{
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

// Splits at every tab and keeps empty fields: "a\t\tb" gives three fields, and a line with no tab
// gives one, so the result is never empty.
std::vector<std::string> fieldsOf(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
        fields.push_back(line.substr(from, tab - from));
    fields.push_back(line.substr(from));
    return fields;
}

} // namespace

const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::Draft: return "draft";
    case Kind::Add: return "add";
    case Kind::Drop: return "drop";
    case Kind::Trade: return "trade";
    case Kind::Activate: return "activate";
    case Kind::Bench: return "bench";
    case Kind::Undo: return "undo";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

std::string playerText(const Player& player)
{
    return player.name() + " (" + player.text(kPositionCode) + " " + player.text(kTeamCode) + ", id " +
           std::to_string(player.id()) + ")";
}

std::string playerText(int id)
{
    return "player " + std::to_string(id);
}

std::string logFileName(int year)
{
    return seasonFileName(kLogPattern, year);
}

std::string lineOf(const std::string& stamp, const Entry& entry)
{
    return stamp + "\t" + std::to_string(entry.week) + "\t" + kindName(entry.kind) + "\t" +
           oneField(codepage::toUtf8(entry.franchise)) + "\t" + oneField(codepage::toUtf8(entry.detail));
}

bool parseLine(const std::string& text, Line& out)
{
    const std::vector<std::string> fields = fieldsOf(text);
    // The week must be one or two digits and at least 1: "07" reads as 7, while "100", "0" or "-1"
    // reject the line. The franchise and the detail may be empty.
    if (fields.size() != 5 || fields[1].empty() || fields[1].size() > 2)
        return false;
    int week = 0;
    for (const char c : fields[1]) {
        if (c < '0' || c > '9')
            return false;
        week = week * 10 + (c - '0');
    }
    if (week < 1 || fields[2].empty())
        return false;
    out = {fields[0], week, fields[2], fields[3], fields[4]};
    return true;
}

int append(int year, const std::vector<Entry>& entries, std::string& failure)
{
    // With nothing to log the file is not touched, and the answer is success.
    if (entries.empty())
        return 0;
    const std::string stamp = appendlog::nowStamp();
    std::vector<std::string> lines;
    lines.reserve(entries.size());
    for (const Entry& entry : entries)
        lines.push_back(lineOf(stamp, entry));
    return appendlog::append(logFileName(year), lines, failure);
}

int read(int year, std::vector<Line>& lines, std::string& failure)
{
    // Cleared first, so a failed read leaves the caller with no lines.
    lines.clear();
    std::vector<std::string> text;
    if (appendlog::read(logFileName(year), text, failure) != 0)
        return 1;
    for (const std::string& line : text) {
        Line parsed;
        if (parseLine(line, parsed))
            lines.push_back(std::move(parsed));
    }
    return 0;
}

} // namespace transactions
