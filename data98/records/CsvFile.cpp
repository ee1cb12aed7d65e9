#include "records/CsvFile.h"

// The reader's own thread would read ahead of a file that is read in a few
// milliseconds anyway; one thread is simpler and needs no thread library.
#define CSV_IO_NO_THREAD
// The reader cuts the file names it keeps for its messages with strncpy on
// purpose; GCC's truncation warning about it says nothing of our code.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-truncation"
#include <libfccp/csv.h>
#pragma GCC diagnostic pop

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <tuple>
#include <utility>

namespace {

constexpr unsigned kMaxColumns = 40;

using Reader = io::CSVReader<kMaxColumns, io::trim_chars<' ', '\t'>, io::double_quote_escape<',', '"'>,
                             io::throw_on_overflow, io::empty_line_comment>;

// The reader wants exactly kMaxColumns names; the unused ones get names no
// header holds, and go missing without a word.
std::array<std::string, kMaxColumns> paddedNames(const std::vector<std::string>& columns)
{
    std::array<std::string, kMaxColumns> names;
    for (unsigned i = 0; i < kMaxColumns; ++i)
        names[i] = i < columns.size() ? columns[i] : "\x01unused column " + std::to_string(i);
    return names;
}

std::string rowProblem(const io::error::base& error)
{
    if (dynamic_cast<const io::error::too_few_columns*>(&error))
        return "it has fewer fields than the header has columns";
    if (dynamic_cast<const io::error::too_many_columns*>(&error))
        return "it has more fields than the header has columns";
    if (dynamic_cast<const io::error::escaped_string_not_closed*>(&error))
        return "a quoted field is not closed on its line";
    return error.what();
}

std::string fileProblem(const io::error::base& error)
{
    if (const auto* cannotOpen = dynamic_cast<const io::error::can_not_open_file*>(&error))
        return cannotOpen->errno_value != 0 ? std::strerror(cannotOpen->errno_value) : "it cannot be opened";
    if (dynamic_cast<const io::error::header_missing*>(&error))
        return "it has no header line";
    if (dynamic_cast<const io::error::line_length_limit_exceeded*>(&error))
        return "a line is too long to be one of a CSV file";
    if (const auto* twice = dynamic_cast<const io::error::duplicated_column_in_header*>(&error))
        return std::string("its header names the column \"") + twice->column_name + "\" twice";
    return error.what();
}

// Why the path cannot be read as a file; empty when it can be tried.
std::string notAFile(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return std::strerror(ENOENT);
    if (std::filesystem::is_directory(path, ec))
        return "it is a folder";
    return {};
}

// Reads the header line; whether it has each column, in the order asked.
std::vector<bool> readHeader(Reader& reader, const std::vector<std::string>& columns)
{
    const std::array<std::string, kMaxColumns> names = paddedNames(columns);
    std::apply([&](const auto&... name) { reader.read_header(io::ignore_extra_column | io::ignore_missing_column, name...); },
               names);
    std::vector<bool> present;
    for (const std::string& column : columns)
        present.push_back(reader.has_column(column));
    return present;
}

} // namespace

std::vector<bool> csvHeaderHas(const std::string& path, const std::vector<std::string>& columns)
{
    if (columns.empty() || columns.size() > kMaxColumns || !notAFile(path).empty())
        return std::vector<bool>(columns.size(), false);
    try {
        Reader reader(path);
        return readHeader(reader, columns);
    } catch (const io::error::base&) {
        return std::vector<bool>(columns.size(), false);
    }
}

CsvTable readCsv(const std::string& path, const std::vector<std::string>& columns, std::size_t needed,
                 const CsvRowFilter& keep)
{
    CsvTable table;
    if (columns.empty() || columns.size() > kMaxColumns) {
        table.failure = "too many columns asked for";
        return table;
    }
    if (table.failure = notAFile(path); !table.failure.empty())
        return table;
    try {
        Reader reader(path);
        table.present = readHeader(reader, columns);
        for (std::size_t i = 0; i < needed && i < columns.size(); ++i)
            if (!table.present[i])
                table.missingColumns.push_back(columns[i]);
        if (!table.missingColumns.empty())
            return table;

        std::array<std::string, kMaxColumns> fields;
        for (;;) {
            bool more = false;
            try {
                more = std::apply([&](auto&... field) { return reader.read_row(field...); }, fields);
            } catch (const io::error::line_length_limit_exceeded&) {
                throw;
            } catch (const io::error::base& error) {
                table.malformed.push_back({reader.get_file_line(), rowProblem(error)});
                continue;
            }
            if (!more)
                break;
            CsvTable::Row row;
            row.line = reader.get_file_line();
            row.fields.assign(fields.begin(), fields.begin() + long(columns.size()));
            if (!keep || keep(row))
                table.rows.push_back(std::move(row));
        }
    } catch (const io::error::base& error) {
        table.failure = fileProblem(error);
        table.rows.clear();
    }
    return table;
}
