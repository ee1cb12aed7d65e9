#include "reports/PageCsv.h"

#include "records/CodePage.h"
#include "records/FileOps.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Spans beyond these are no table a page of ours has; they are cut so that a
// damaged page cannot ask for a grid of any size.
constexpr int kMaxColspan = 1000;
constexpr int kMaxRowspan = 10000;

bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper(x) == upper(y); });
}

// --- Character references -----------------------------------------------------

struct NamedEntity {
    const char* name;
    char32_t c;
};

// The few names beyond Latin-1 that page texts are likely to hold.
constexpr NamedEntity kOtherEntities[] = {
    {"amp", U'&'},     {"lt", U'<'},       {"gt", U'>'},       {"quot", U'"'},     {"apos", U'\''},
    {"ndash", 0x2013}, {"mdash", 0x2014},  {"lsquo", 0x2018},  {"rsquo", 0x2019},  {"sbquo", 0x201A},
    {"ldquo", 0x201C}, {"rdquo", 0x201D},  {"bdquo", 0x201E},  {"dagger", 0x2020}, {"Dagger", 0x2021},
    {"bull", 0x2022},  {"hellip", 0x2026}, {"permil", 0x2030}, {"lsaquo", 0x2039}, {"rsaquo", 0x203A},
    {"euro", 0x20AC},  {"trade", 0x2122},  {"OElig", 0x152},   {"oelig", 0x153},   {"Scaron", 0x160},
    {"scaron", 0x161}, {"Yuml", 0x178},    {"fnof", 0x192},    {"circ", 0x2C6},    {"tilde", 0x2DC},
};

// U+00A0 to U+00FF in order, as HTML names them.
constexpr const char* kLatin1Entities[96] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
    "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
    "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
    "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
    "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
    "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
    "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

// The character a name stands for; 0 for a name we do not know. Names are
// matched exactly, as HTML does, except the few that old pages wrote in
// capitals (&AMP;, &NBSP;).
char32_t namedEntity(std::string_view name)
{
    for (const NamedEntity& entity : kOtherEntities)
        if (name == entity.name)
            return entity.c;
    for (std::size_t i = 0; i < std::size(kLatin1Entities); ++i)
        if (name == kLatin1Entities[i])
            return char32_t(0xA0 + i);
    for (const char* loose : {"amp", "lt", "gt", "quot", "nbsp"})
        if (equalsNoCase(name, loose))
            return namedEntity(loose);
    return 0;
}

// A numbered reference as a browser reads it: 128 to 159 are taken as the
// code page's characters there (pages of the time wrote &#150; for a dash),
// and what names no character becomes U+FFFD.
char32_t numberedEntity(std::string_view digits, bool hex)
{
    std::uint32_t value = 0;
    for (char c : digits) {
        std::uint32_t digit = 0;
        if (isAsciiDigit(c))
            digit = std::uint32_t(c - '0');
        else if (hex && upper(c) >= 'A' && upper(c) <= 'F')
            digit = std::uint32_t(upper(c) - 'A' + 10);
        else
            return 0;
        value = value * (hex ? 16 : 10) + digit;
        if (value > 0x10FFFF)
            return codepage::kReplacement;
    }
    if (value >= 0x80 && value <= 0x9F)
        return codepage::toUnicode((unsigned char)value);
    if (value == 0 || (value >= 0xD800 && value <= 0xDFFF))
        return codepage::kReplacement;
    return char32_t(value);
}

// The reference starting at text[pos] (an '&'): its character and length; a
// '&' that begins none is itself.
struct Reference {
    char32_t c = 0;
    std::size_t length = 0;
};

Reference reference(std::string_view text, std::size_t pos)
{
    const std::size_t semicolon = text.find(';', pos + 1);
    // The longest name we know is short; a far semicolon ends no reference.
    if (semicolon == std::string_view::npos || semicolon - pos > 10)
        return {};
    const std::string_view body = text.substr(pos + 1, semicolon - pos - 1);
    if (body.empty())
        return {};
    char32_t c = 0;
    if (body[0] == '#') {
        const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
        const std::string_view digits = body.substr(hex ? 2 : 1);
        if (!digits.empty())
            c = numberedEntity(digits, hex);
    } else {
        c = namedEntity(body);
    }
    if (c == 0)
        return {};
    return {c, semicolon - pos + 1};
}

bool isBlank(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\f' || c == U'\v' || c == 0xA0;
}

// A cell's raw text (code page bytes with references; tags already gone) as
// the CSV holds it: UTF-8, references decoded, blanks (a no-break space
// among them) collapsed to one space and trimmed.
void cellText(std::string_view raw, std::string& out)
{
    out.clear();
    bool pendingBlank = false;
    for (std::size_t i = 0; i < raw.size();) {
        char32_t c = 0;
        const unsigned char byte = static_cast<unsigned char>(raw[i]);
        if (raw[i] == '&') {
            const Reference ref = reference(raw, i);
            if (ref.length > 0) {
                c = ref.c;
                i += ref.length;
            } else {
                c = U'&';
                ++i;
            }
        } else {
            c = byte < 0x80 ? char32_t(byte) : codepage::toUnicode(byte);
            ++i;
        }
        if (isBlank(c)) {
            pendingBlank = !out.empty();
            continue;
        }
        if (pendingBlank)
            out += ' ';
        pendingBlank = false;
        if (c < 0x80)
            out += char(c);
        else
            codepage::appendUtf8(out, c);
    }
}

bool isPlainNumber(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    std::size_t digits = 0;
    while (i < text.size() && isAsciiDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        std::size_t fraction = 0;
        while (i < text.size() && isAsciiDigit(text[i]))
            ++i, ++fraction;
        if (fraction == 0)
            return false;
        digits += fraction;
    }
    return digits > 0 && i == text.size();
}

void appendField(std::string& out, std::string_view text)
{
    if (text.empty() || isPlainNumber(text)) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// --- Tables -------------------------------------------------------------------

// A table's cells in the order they open. Their texts sit one after another
// in the table's own buffer (only the last cell opened ever grows), so that a
// page of thousands of cells asks for few blocks of memory.
struct Cell {
    std::size_t begin = 0;
    std::size_t end = 0;
    int colspan = 1;
    int rowspan = 1;
    bool header = false;
    // The column it takes, once the table is laid out.
    std::size_t column = 0;
};

struct OpenTable {
    // Where its CSV goes among the page's, by the order tables open.
    std::size_t index = 0;
    std::string text;
    std::vector<Cell> cells;
    // Where each row's cells begin in `cells`.
    std::vector<std::size_t> rows;
    bool inRow = false;
    bool inCell = false;

    void addText(std::string_view more)
    {
        if (!inCell)
            return;
        text.append(more);
        cells.back().end = text.size();
    }
    void closeCell() { inCell = false; }
    void closeRow()
    {
        inCell = false;
        inRow = false;
    }
    void openRow()
    {
        closeRow();
        rows.push_back(cells.size());
        inRow = true;
    }
    void openCell(bool header, int colspan, int rowspan)
    {
        inCell = false;
        if (!inRow)
            openRow();
        Cell c;
        c.begin = c.end = text.size();
        c.header = header;
        c.colspan = std::clamp(colspan, 1, kMaxColspan);
        c.rowspan = std::clamp(rowspan, 1, kMaxRowspan);
        cells.push_back(c);
        inCell = true;
    }
};

// The table laid out as a browser lays it out (each cell takes the first
// column its row leaves free and covers its span), then written: the
// leading rows made only of header cells as one line of captions, then a
// line a row, every line as wide as the table.
std::string tableCsv(OpenTable& table)
{
    std::vector<Cell>& cells = table.cells;
    const std::size_t rowCount = table.rows.size();
    const auto rowEnd = [&](std::size_t r) { return r + 1 < rowCount ? table.rows[r + 1] : cells.size(); };

    // Per column: the row a span from above covers it until, and whether by
    // a header cell.
    std::vector<std::size_t> coveredUntil;
    std::vector<char> coveredByHeader;
    std::size_t width = 0;
    std::size_t headerRows = 0;
    bool inHeading = true;
    for (std::size_t r = 0; r < rowCount; ++r) {
        bool any = false;
        bool onlyHeaders = true;
        for (std::size_t c = 0; c < coveredUntil.size(); ++c) {
            if (coveredUntil[c] > r) {
                any = true;
                onlyHeaders = onlyHeaders && coveredByHeader[c];
            }
        }
        std::size_t column = 0;
        for (std::size_t i = table.rows[r]; i < rowEnd(r); ++i) {
            Cell& cell = cells[i];
            while (column < coveredUntil.size() && coveredUntil[column] > r)
                ++column;
            cell.column = column;
            const std::size_t end = column + std::size_t(cell.colspan);
            if (coveredUntil.size() < end) {
                coveredUntil.resize(end, 0);
                coveredByHeader.resize(end, 0);
            }
            // A span down past the last row stops at it.
            const std::size_t until = std::min(rowCount, r + std::size_t(cell.rowspan));
            for (std::size_t c = column; c < end; ++c) {
                coveredUntil[c] = until;
                coveredByHeader[c] = cell.header;
            }
            width = std::max(width, end);
            column = end;
            any = true;
            onlyHeaders = onlyHeaders && cell.header;
        }
        inHeading = inHeading && any && onlyHeaders;
        if (inHeading)
            headerRows = r + 1;
    }

    std::string out;
    std::string text;
    const auto textOf = [&table, &text](const Cell& cell) -> const std::string& {
        cellText(std::string_view(table.text).substr(cell.begin, cell.end - cell.begin), text);
        return text;
    };

    if (headerRows > 0) {
        // A caption heads each column of its span, in its own row only.
        std::vector<std::string> captions(width);
        for (std::size_t i = 0; i < rowEnd(headerRows - 1); ++i) {
            const std::string& caption = textOf(cells[i]);
            if (caption.empty())
                continue;
            for (std::size_t c = cells[i].column; c < cells[i].column + std::size_t(cells[i].colspan); ++c) {
                if (!captions[c].empty())
                    captions[c] += ' ';
                captions[c] += caption;
            }
        }
        for (std::size_t c = 0; c < width; ++c) {
            if (c > 0)
                out += ',';
            appendField(out, captions[c]);
        }
        out += "\r\n";
    }

    for (std::size_t r = headerRows; r < rowCount; ++r) {
        std::size_t next = table.rows[r];
        const std::size_t last = rowEnd(r);
        for (std::size_t c = 0; c < width; ++c) {
            if (c > 0)
                out += ',';
            if (next < last && cells[next].column == c)
                appendField(out, textOf(cells[next++]));
        }
        out += "\r\n";
    }
    return out;
}

enum class TagKind { kOther, kTable, kRow, kHeaderCell, kDataCell, kBreak };

// What a tag is to a table. Pages hold thousands of tags, so the name is
// told by its length and letters rather than looked up in a list. Tags that
// part words in a browser give a cell's text a space.
TagKind tagKind(std::string_view name)
{
    const auto at = [&name](std::size_t i) { return upper(name[i]); };
    if (name.size() == 1)
        return at(0) == 'P' ? TagKind::kBreak : TagKind::kOther;
    if (name.size() == 2) {
        const char a = at(0);
        const char b = at(1);
        if (a == 'T')
            return b == 'D'   ? TagKind::kDataCell
                   : b == 'H' ? TagKind::kHeaderCell
                   : b == 'R' ? TagKind::kRow
                              : TagKind::kOther;
        const bool breaking = (a == 'H' && ((b >= '1' && b <= '6') || b == 'R')) || (a == 'B' && b == 'R') ||
                              (a == 'L' && b == 'I') || (a == 'D' && (b == 'T' || b == 'D' || b == 'L')) ||
                              (b == 'L' && (a == 'U' || a == 'O'));
        return breaking ? TagKind::kBreak : TagKind::kOther;
    }
    if (equalsNoCase(name, "TABLE"))
        return TagKind::kTable;
    for (const std::string_view breaking : {"DIV", "PRE", "CENTER", "CAPTION", "BLOCKQUOTE"})
        if (equalsNoCase(name, breaking))
            return TagKind::kBreak;
    return TagKind::kOther;
}

// A tag's kind and the spans it asks for.
struct Tag {
    TagKind kind = TagKind::kOther;
    bool closing = false;
    int colspan = 1;
    int rowspan = 1;
};

int spanValue(std::string_view value)
{
    int n = 0;
    std::size_t i = 0;
    while (i < value.size() && isAsciiSpace(value[i]))
        ++i;
    for (; i < value.size() && isAsciiDigit(value[i]) && n < 100000; ++i)
        n = n * 10 + (value[i] - '0');
    return n;
}

// Reads the tag at page[pos] (a '<' followed by a letter or "/"): fills `tag`
// and answers the position after its '>', or npos when the page ends first.
std::size_t readTag(std::string_view page, std::size_t pos, Tag& tag)
{
    std::size_t i = pos + 1;
    if (page[i] == '/') {
        tag.closing = true;
        ++i;
    }
    const std::size_t nameStart = i;
    while (i < page.size() && (isAsciiLetter(page[i]) || isAsciiDigit(page[i])))
        ++i;
    tag.kind = tagKind(page.substr(nameStart, i - nameStart));
    const bool cell = tag.kind == TagKind::kDataCell || tag.kind == TagKind::kHeaderCell;
    while (i < page.size() && page[i] != '>') {
        if (isAsciiSpace(page[i]) || page[i] == '/') {
            ++i;
            continue;
        }
        const std::size_t attrStart = i;
        while (i < page.size() && page[i] != '=' && page[i] != '>' && !isAsciiSpace(page[i]))
            ++i;
        const std::string_view attr = page.substr(attrStart, i - attrStart);
        while (i < page.size() && isAsciiSpace(page[i]))
            ++i;
        std::string_view value;
        if (i < page.size() && page[i] == '=') {
            ++i;
            while (i < page.size() && isAsciiSpace(page[i]))
                ++i;
            if (i < page.size() && (page[i] == '"' || page[i] == '\'')) {
                const char quote = page[i];
                const std::size_t close = page.find(quote, i + 1);
                if (close == std::string_view::npos)
                    return std::string_view::npos;
                value = page.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                const std::size_t valueStart = i;
                while (i < page.size() && page[i] != '>' && !isAsciiSpace(page[i]))
                    ++i;
                value = page.substr(valueStart, i - valueStart);
            }
        }
        if (!cell)
            continue;
        if (equalsNoCase(attr, "COLSPAN"))
            tag.colspan = spanValue(value);
        else if (equalsNoCase(attr, "ROWSPAN"))
            tag.rowspan = spanValue(value);
    }
    return i < page.size() ? i + 1 : std::string_view::npos;
}

} // namespace

std::string csvField(std::string_view text)
{
    std::string out;
    appendField(out, text);
    return out;
}

std::vector<std::string> pageTablesCsv(std::string_view page)
{
    std::vector<std::string> csv;
    std::vector<OpenTable> open;
    const auto closeTable = [&csv, &open] {
        csv[open.back().index] = tableCsv(open.back());
        open.pop_back();
    };
    const auto addText = [&open](std::string_view text) {
        if (!open.empty())
            open.back().addText(text);
    };

    std::size_t pos = 0;
    while (pos < page.size()) {
        const std::size_t lt = page.find('<', pos);
        if (lt == std::string_view::npos) {
            addText(page.substr(pos));
            break;
        }
        addText(page.substr(pos, lt - pos));
        pos = lt;
        const char next = lt + 1 < page.size() ? page[lt + 1] : '\0';
        if (next == '!') {
            // A comment runs to "-->", a declaration to its '>'.
            const bool comment = page.substr(lt, 4) == "<!--";
            const std::size_t end = comment ? page.find("-->", lt + 4) : page.find('>', lt);
            if (end == std::string_view::npos)
                break;
            pos = end + (comment ? 3 : 1);
            continue;
        }
        if (!isAsciiLetter(next) && !(next == '/' && lt + 2 < page.size() && isAsciiLetter(page[lt + 2]))) {
            // A '<' that opens no tag is text.
            addText(page.substr(lt, 1));
            pos = lt + 1;
            continue;
        }
        Tag tag;
        const std::size_t after = readTag(page, lt, tag);
        if (after == std::string_view::npos)
            break;
        pos = after;

        if (tag.kind == TagKind::kTable) {
            // A table inside a cell parts the cell's words around it.
            if (tag.closing) {
                if (!open.empty())
                    closeTable();
                addText(" ");
            } else {
                addText(" ");
                csv.emplace_back();
                open.push_back({});
                open.back().index = csv.size() - 1;
            }
            continue;
        }
        if (open.empty())
            continue;
        OpenTable& table = open.back();
        switch (tag.kind) {
        case TagKind::kRow:
            if (tag.closing)
                table.closeRow();
            else
                table.openRow();
            break;
        case TagKind::kHeaderCell:
        case TagKind::kDataCell:
            if (tag.closing)
                table.closeCell();
            else
                table.openCell(tag.kind == TagKind::kHeaderCell, tag.colspan, tag.rowspan);
            break;
        case TagKind::kBreak: addText(" "); break;
        case TagKind::kTable:
        case TagKind::kOther: break;
        }
    }
    // A page cut short still gives the tables it began.
    while (!open.empty())
        closeTable();
    // A table with no text of its own (one that only lays out others) has
    // nothing to give a spreadsheet.
    std::erase_if(csv, [](const std::string& text) { return text.find_first_not_of(",\r\n") == std::string::npos; });
    return csv;
}

namespace {

std::string systemReason(int error)
{
    return std::strerror(error != 0 ? error : EIO);
}

// The whole file under a hidden name beside it, then renamed into place.
int writeWhole(const std::string& path, const std::string& text, std::string& reason)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string part = path.substr(0, nameStart) + "." + path.substr(nameStart) + ".part";
    errno = 0;
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        reason = systemReason(errno);
        return 1;
    }
    int error = 0;
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = fileops::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            break;
        }
        done += std::size_t(n);
    }
    if (fileops::close(fd) != 0 && error == 0)
        error = errno ? errno : EIO;
    // The old file goes first, as an old page does: a rename over a file
    // makes the file system put the new one on the disk at once, which costs
    // far more than writing it. The name then holds nothing or the whole
    // new text, never part of it.
    if (error == 0)
        ::unlink(path.c_str());
    if (error == 0 && fileops::rename(part.c_str(), path.c_str()) != 0)
        error = errno ? errno : EIO;
    if (error != 0) {
        ::unlink(part.c_str());
        reason = systemReason(error);
        return 1;
    }
    return 0;
}

int readWhole(const std::string& path, std::string& bytes, std::string& reason)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = systemReason(errno);
        return 1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = S_ISDIR(info.st_mode) ? "it is a folder, not a page" : "it is not a page file";
        ::close(fd);
        return 1;
    }
    bytes.resize(std::size_t(info.st_size));
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size())
            bytes.resize(bytes.size() + 4096);
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            reason = systemReason(errno);
            ::close(fd);
            return 1;
        }
        if (n == 0)
            break;
        done += std::size_t(n);
    }
    bytes.resize(done);
    ::close(fd);
    return 0;
}

bool exists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::string numbered(const std::string& stem, std::size_t k)
{
    return stem + "-" + std::to_string(k) + ".csv";
}

// An earlier run's CSVs of the stem that this one did not write. A run
// writes NAME.csv alone or NAME-1.csv up to NAME-N.csv, so what an earlier
// run left is NAME.csv and a run of numbers past the ones written now.
// A NAME-K.csv with a page NAME-K.HTM beside it belongs to that page.
void removeStale(const std::string& stem, std::size_t written)
{
    if (written != 1)
        ::unlink((stem + ".csv").c_str());
    for (std::size_t k = written > 1 ? written + 1 : 1;; ++k) {
        const std::string name = numbered(stem, k);
        if (!exists(name))
            break;
        if (!exists(stem + "-" + std::to_string(k) + ".HTM"))
            ::unlink(name.c_str());
    }
}

} // namespace

std::string pageStem(const std::string& pagePath)
{
    const std::size_t slash = pagePath.rfind('/');
    const std::size_t dot = pagePath.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return pagePath;
    return pagePath.substr(0, dot);
}

PageCsvResult writePageCsvAs(const std::string& pagePath, const std::string& stem)
{
    PageCsvResult result;
    std::string page;
    std::string reason;
    if (readWhole(pagePath, page, reason) != 0) {
        result.result = 1;
        result.failure = pagePath + ": " + reason;
        return result;
    }
    const std::vector<std::string> tables = pageTablesCsv(page);
    result.tables = int(tables.size());
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const std::string path = tables.size() == 1 ? stem + ".csv" : numbered(stem, i + 1);
        if (writeWhole(path, tables[i], reason) != 0) {
            result.result = 1;
            result.failure = path + ": " + reason;
            return result;
        }
        result.files.push_back(path);
    }
    removeStale(stem, tables.size());
    return result;
}

PageCsvResult writePageCsv(const std::string& pagePath)
{
    return writePageCsvAs(pagePath, pageStem(pagePath));
}

std::string csvNameFor(const std::string& pagePath)
{
    const std::string stem = pageStem(pagePath);
    const std::size_t slash = stem.rfind('/');
    return (slash == std::string::npos ? stem : stem.substr(slash + 1)) + ".csv";
}

std::string csvStemFor(const std::string& pagePath, const std::string& chosen)
{
    std::error_code ec;
    if (std::filesystem::is_directory(chosen, ec)) {
        const std::string name = csvNameFor(pagePath);
        const std::string folder = chosen.empty() || chosen.back() == '/' ? chosen : chosen + "/";
        return folder + name.substr(0, name.size() - 4);
    }
    constexpr std::string_view kSuffix = ".csv";
    if (chosen.size() > kSuffix.size() &&
        equalsNoCase(std::string_view(chosen).substr(chosen.size() - kSuffix.size()), kSuffix))
        return chosen.substr(0, chosen.size() - kSuffix.size());
    return chosen;
}

bool isReportPage(const std::string& location)
{
    // Every report page is named "....HTM"; the site map and the help pages
    // are ".htm", and a page from the web is no file of ours.
    constexpr std::string_view kExtension = ".HTM";
    if (location.find("://") != std::string::npos || location.size() <= kExtension.size())
        return false;
    return location.compare(location.size() - kExtension.size(), kExtension.size(), kExtension) == 0;
}

std::string pageCsvMessage(const PageCsvResult& result)
{
    if (result.result != 0)
        return "The CSV file could not be written: " + result.failure;
    if (result.files.empty())
        return "This page has no table: no CSV file was written.";
    std::string text = result.files.size() == 1 ? std::string("1 CSV file written:")
                                                : std::to_string(result.files.size()) + " CSV files written:";
    for (const std::string& file : result.files)
        text += "\n" + file;
    return text;
}
