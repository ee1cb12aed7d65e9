#pragma once

// Report pages as CSV, for commissioners who keep the league's tables in a
// spreadsheet. A page is read back as the program wrote it (Windows-1252
// bytes, our own markup) and each of its tables becomes one CSV text, in the
// order the tables open.
//
// The leading rows made only of header cells become one header line: per
// column, the captions above it joined by a space (a COLSPAN caption heads
// each of its columns; a ROWSPAN one is not repeated below). Every other row
// is a line; a spanned cell keeps its text in its first column and leaves
// the columns and rows it covers empty, so that every line of a table has
// the same fields. Cell texts lose their tags (a line break is a space),
// have their character references decoded and their blanks collapsed, and
// come out in UTF-8. A plain number (12, -3, 0.5, .500) is written bare;
// any other text is quoted, a quote doubled; an empty cell is an empty
// field. No byte-order mark; CRLF after every line.
//
// A table inside a cell is a table of its own; the cell gets no text from it.
// A table with no text of its own (one that only lays out other tables)
// gives no CSV.

#include <string>
#include <string_view>
#include <vector>

// One CSV text per table of the page, in the order the tables open; none for
// a page without a table.
std::vector<std::string> pageTablesCsv(std::string_view page);

// A cell's text (UTF-8) as one CSV field.
std::string csvField(std::string_view text);

struct PageCsvResult {
    // 0 when every CSV of the page was written (none for a page without a
    // table), 1 when the page could not be read or a CSV could not be written.
    int result = 0;
    // The tables the page has.
    int tables = 0;
    // The files written, named as the page's path was given.
    std::vector<std::string> files;
    // "FILE: reason" of what could not be read or written.
    std::string failure;
};

// The CSVs of the page at `pagePath`, beside it: "DIR/NAME.HTM" gives
// "DIR/NAME.csv", or "DIR/NAME-1.csv", "DIR/NAME-2.csv"... when the page has
// several tables. Each file is written whole under a hidden name and then
// renamed into place, so a failure never leaves part of one under its name
// (an old file of the name is gone then, as an old page is when its page
// fails); the first failure stops the writing. The CSVs of the same name that this run did not
// write (those of an earlier page with more tables) are removed, so that none
// is left looking current.
PageCsvResult writePageCsv(const std::string& pagePath);

// The same, named after `stem` ("FOLDER/NAME") instead of the page.
PageCsvResult writePageCsvAs(const std::string& pagePath, const std::string& stem);

// Where the CSVs of a page go when the user names a place for them: an
// existing folder takes the page's own name; a file name is used without its
// ".csv" (letter case aside). Answers the stem for writePageCsvAs.
std::string csvStemFor(const std::string& pagePath, const std::string& chosen);

// A page's path without its extension ("DIR/NAME"): what the files written
// beside it are named after.
std::string pageStem(const std::string& pagePath);

// The CSV name the page's CSVs are offered under ("NAME.csv").
std::string csvNameFor(const std::string& pagePath);

// Whether a location shown in the browser is a report page the program wrote
// (a local "*.HTM" page or the site map): the pages there is a CSV of.
bool isReportPage(const std::string& location);

// What a CSV export did, for the user: the files written, that the page has
// no table, or which file could not be written and why.
std::string pageCsvMessage(const PageCsvResult& result);
