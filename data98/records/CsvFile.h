#pragma once

// Public data files in CSV: read by column name, never by position, through
// a real CSV reader (quoted fields with commas and doubled quotes, CRLF line
// ends, a UTF-8 byte-order mark, blank lines). Columns the caller does not
// ask for are ignored; a needed column the header lacks is named.
//
// Fields come back as the file has them (UTF-8), without the quotes and the
// blanks around them. A field may not hold a line break: public NFL files
// have none, and a row that has one is reported as malformed.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct CsvTable {
    // Why the file could not be read at all (missing, not a regular file, no
    // header line, a line too long); empty when it was read.
    std::string failure;
    // The needed columns the header lacks, in the order they were asked for.
    std::vector<std::string> missingColumns;
    // Whether the header has each column asked for, in the order asked.
    std::vector<bool> present;

    struct Row {
        // The row's line in the file, the header being line 1.
        unsigned line = 0;
        // One field per needed column, in the order they were asked for.
        std::vector<std::string> fields;
    };
    std::vector<Row> rows;

    // Rows that could not be split into the header's columns.
    struct Problem {
        unsigned line = 0;
        std::string what;
    };
    std::vector<Problem> malformed;

    bool readable() const { return failure.empty() && missingColumns.empty(); }
};

// Reads the rows of the file for the named columns (at most 40). The first
// `needed` of them must be in the header; the others are read when they are
// there and come back empty when not. Only the rows `keep` accepts are kept
// (every row without it): a large file of which few rows are wanted is read
// without holding the others.
//
// Only a regular file is read: a named pipe, a device or a folder is refused
// before anything waits on it.
using CsvRowFilter = std::function<bool(const CsvTable::Row&)>;
CsvTable readCsv(const std::string& path, const std::vector<std::string>& columns, std::size_t needed,
                 const CsvRowFilter& keep = {});

// The same over a file's text already in memory.
CsvTable readCsvText(std::string_view text, const std::vector<std::string>& columns, std::size_t needed,
                     const CsvRowFilter& keep = {});

// Whether the file's header has each of the named columns (at most 40), in
// the order asked; all false for a file that has no header to read.
std::vector<bool> csvHeaderHas(const std::string& path, const std::vector<std::string>& columns);
