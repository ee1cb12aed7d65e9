#include "records/CsvFile.h"

#include "records/MyMemory.h"

// Only the library's field splitting is used (see below): its line reader,
// and the thread that would read ahead for it, are not.
#define CSV_IO_NO_THREAD
// The reader cuts the file names it keeps for its messages with strncpy on
// purpose; GCC's truncation warning about it says nothing of our code.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-truncation"
#endif
#include <libfccp/csv.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The fields of a line are split, unquoted and trimmed by the CSV library;
// the lines themselves come from a reader of our own. The library's line
// reader sets aside 48 MB for every file it opens, whatever its size, which
// costs more than reading a small file does; ours reads a small file into a
// buffer its size and a large one a block at a time.

namespace {

constexpr unsigned kMaxColumns = 40;
// A line longer than this is no line of a CSV file (the library's own limit).
constexpr std::size_t kLongestLine = std::size_t(1) << 24;
// How much of a large file is read at a time.
constexpr std::size_t kBlock = std::size_t(1) << 20;

using Trim = io::trim_chars<' ', '\t'>;
using Quote = io::double_quote_escape<',', '"'>;

// Why the file cannot be read at all, from wherever the reading found it.
struct Unreadable {
    std::string why;
};

// The lines of a file or of text in memory, each ended where its line end
// (LF or CRLF) was; a UTF-8 byte-order mark in front of the first is left out.
class LineSource {
public:
    explicit LineSource(std::string_view text) : m_atEnd(true)
    {
        reserve(text.size() + 1);
        std::memcpy(m_buffer.get(), text.data(), text.size());
        m_end = text.size();
        skipByteOrderMark();
    }

    // Takes the descriptor of a regular file of `size` bytes (a size it had:
    // a file still growing is read to its end). A small file's buffer has
    // room for the whole file, the byte that ends its last line and the read
    // that finds its end.
    LineSource(int fd, std::size_t size) : m_fd(fd) { reserve(std::min(size, kBlock) + 2); }

    ~LineSource()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    LineSource(const LineSource&) = delete;
    LineSource& operator=(const LineSource&) = delete;

    // The next line, null after the last.
    char* next()
    {
        for (;;) {
            char* begin = m_buffer.get() + m_begin;
            if (auto* end = static_cast<char*>(std::memchr(begin, '\n', m_end - m_begin)))
                return take(end);
            if (m_atEnd)
                return m_begin == m_end ? nullptr : take(m_buffer.get() + m_end);
            fill();
        }
    }

    // The line last given, the first being line 1.
    unsigned line() const { return m_line; }

private:
    void reserve(std::size_t capacity)
    {
        TrackedChars bigger = makeTrackedChars(capacity, GM_HERE);
        if (!bigger)
            throw Unreadable{"there is no memory to read it"};
        if (m_buffer)
            std::memcpy(bigger.get(), m_buffer.get() + m_begin, m_end - m_begin);
        m_end -= m_begin;
        m_begin = 0;
        m_buffer = std::move(bigger);
        m_capacity = capacity;
    }

    char* take(char* end)
    {
        char* line = m_buffer.get() + m_begin;
        ++m_line;
        if (std::size_t(end - line) >= kLongestLine)
            throw Unreadable{"line " + std::to_string(m_line) + " is too long to be one of a CSV file"};
        m_begin = std::min(std::size_t(end - m_buffer.get()) + 1, m_end);
        *end = '\0';
        if (end != line && end[-1] == '\r')
            end[-1] = '\0';
        return line;
    }

    // Reads on, keeping the line begun; one byte of the buffer is always
    // left for ending a last line that has no line end.
    void fill()
    {
        if (m_end + 1 >= m_capacity && m_begin > 0) {
            std::memmove(m_buffer.get(), m_buffer.get() + m_begin, m_end - m_begin);
            m_end -= m_begin;
            m_begin = 0;
        }
        if (m_end + 1 >= m_capacity) {
            if (m_end >= kLongestLine)
                throw Unreadable{"line " + std::to_string(m_line + 1) +
                                 " is too long to be one of a CSV file"};
            reserve(std::min(std::max(2 * m_capacity, kBlock), kLongestLine + 1));
        }
        ssize_t got;
        do
            got = ::read(m_fd, m_buffer.get() + m_end, m_capacity - 1 - m_end);
        while (got < 0 && errno == EINTR);
        if (got < 0)
            throw Unreadable{std::strerror(errno)};
        m_end += std::size_t(got);
        m_atEnd = got == 0;
        if (!m_begun) {
            m_begun = true;
            skipByteOrderMark();
        }
    }

    void skipByteOrderMark()
    {
        if (m_end - m_begin >= 3 && std::memcmp(m_buffer.get() + m_begin, "\xEF\xBB\xBF", 3) == 0)
            m_begin += 3;
    }

    int m_fd = -1;
    TrackedChars m_buffer;
    std::size_t m_capacity = 0;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    bool m_atEnd = false;
    bool m_begun = false;
    unsigned m_line = 0;
};

// Opens a regular file without waiting on it: opening a named pipe that no
// one writes to, or reading it, would hold the import (and the league with
// it) for good. A descriptor, or -1 with the reason.
int openRegular(const std::string& path, std::size_t& size, std::string& failure)
{
    int fd;
    do
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        failure = std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        failure = std::strerror(errno);
    else if (S_ISDIR(st.st_mode))
        failure = "it is a folder";
    else if (S_ISFIFO(st.st_mode))
        failure = "it is a named pipe, not a file";
    else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        failure = "it is a device, not a file";
    else if (!S_ISREG(st.st_mode))
        failure = "it is not a regular file";
    // A regular file is read as any other, waiting for the disk as it must.
    if (failure.empty()) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
            failure = std::strerror(errno);
    }
    if (!failure.empty()) {
        ::close(fd);
        return -1;
    }
    size = std::size_t(st.st_size);
    return fd;
}

// The reader matches the header against exactly kMaxColumns names; the
// unused ones get names no header holds, and go missing without a word.
std::array<std::string, kMaxColumns> paddedNames(const std::vector<std::string>& columns)
{
    std::array<std::string, kMaxColumns> names;
    for (unsigned i = 0; i < kMaxColumns; ++i)
        names[i] = i < columns.size() ? columns[i] : "\x01unused column " + std::to_string(i);
    return names;
}

// Reads the header line into `order` (for each of the header's columns, the
// index of the column asked for, or -1); whether it has each column, in the
// order asked.
std::vector<bool> readHeader(LineSource& lines, const std::vector<std::string>& columns,
                             std::vector<int>& order)
{
    char* line;
    do {
        line = lines.next();
        if (!line)
            throw Unreadable{"it has no header line"};
    } while (io::empty_line_comment::is_comment(line));
    const std::array<std::string, kMaxColumns> names = paddedNames(columns);
    try {
        io::detail::parse_header_line<kMaxColumns, Trim, Quote>(
            line, order, names.data(), io::ignore_extra_column | io::ignore_missing_column);
    } catch (const io::error::duplicated_column_in_header& twice) {
        throw Unreadable{std::string("its header names the column \"") + twice.column_name + "\" twice"};
    } catch (const io::error::escaped_string_not_closed&) {
        throw Unreadable{"a quoted field of its header (line " + std::to_string(lines.line()) +
                         ") is not closed"};
    }
    std::vector<bool> present;
    for (std::size_t i = 0; i < columns.size(); ++i)
        present.push_back(std::find(order.begin(), order.end(), int(i)) != order.end());
    return present;
}

std::string rowProblem(const io::error::base& error)
{
    if (dynamic_cast<const io::error::too_few_columns*>(&error))
        return "it has fewer fields than the header has columns";
    if (dynamic_cast<const io::error::too_many_columns*>(&error))
        return "it has more fields than the header has columns";
    if (dynamic_cast<const io::error::escaped_string_not_closed*>(&error))
        return "a quoted field is not closed on its line";
    return "it is not a line of a CSV file";
}

std::unique_ptr<LineSource> fileLines(const std::string& path)
{
    std::size_t size = 0;
    std::string failure;
    const int fd = openRegular(path, size, failure);
    if (fd < 0)
        throw Unreadable{failure};
    return std::make_unique<LineSource>(fd, size);
}

// `open` gives the lines, or throws Unreadable.
CsvTable readTable(const std::function<std::unique_ptr<LineSource>()>& open,
                   const std::vector<std::string>& columns, std::size_t needed, const CsvRowFilter& keep)
{
    CsvTable table;
    if (columns.empty() || columns.size() > kMaxColumns) {
        table.failure = "too many columns asked for";
        return table;
    }
    try {
        const std::unique_ptr<LineSource> source = open();
        LineSource& lines = *source;
        std::vector<int> order;
        table.present = readHeader(lines, columns, order);
        for (std::size_t i = 0; i < needed && i < columns.size(); ++i)
            if (!table.present[i])
                table.missingColumns.push_back(columns[i]);
        if (!table.missingColumns.empty())
            return table;

        // A column the header lacks keeps its null, and reads empty.
        std::array<char*, kMaxColumns> cells{};
        while (char* line = lines.next()) {
            if (io::empty_line_comment::is_comment(line))
                continue;
            try {
                io::detail::parse_line<Trim, Quote>(line, cells.data(), order);
            } catch (const io::error::base& error) {
                table.malformed.push_back({lines.line(), rowProblem(error)});
                continue;
            }
            CsvTable::Row row;
            row.line = lines.line();
            row.fields.reserve(columns.size());
            for (std::size_t i = 0; i < columns.size(); ++i)
                row.fields.emplace_back(cells[i] ? cells[i] : "");
            if (!keep || keep(row))
                table.rows.push_back(std::move(row));
        }
    } catch (const Unreadable& unreadable) {
        table.failure = unreadable.why;
        table.rows.clear();
        table.malformed.clear();
    }
    return table;
}

} // namespace

std::vector<bool> csvHeaderHas(const std::string& path, const std::vector<std::string>& columns)
{
    if (columns.empty() || columns.size() > kMaxColumns)
        return std::vector<bool>(columns.size(), false);
    try {
        const std::unique_ptr<LineSource> lines = fileLines(path);
        std::vector<int> order;
        return readHeader(*lines, columns, order);
    } catch (const Unreadable&) {
        return std::vector<bool>(columns.size(), false);
    }
}

CsvTable readCsv(const std::string& path, const std::vector<std::string>& columns, std::size_t needed,
                 const CsvRowFilter& keep)
{
    return readTable([&] { return fileLines(path); }, columns, needed, keep);
}

CsvTable readCsvText(std::string_view text, const std::vector<std::string>& columns, std::size_t needed,
                     const CsvRowFilter& keep)
{
    return readTable([&] { return std::make_unique<LineSource>(text); }, columns, needed, keep);
}
