// Fuzzes the CSV reader: each input is the text of a file, read from memory
// and from a file on disk. Besides the sanitizers' findings, the two reads
// must agree field for field, every row must have a field for each column
// asked for, lines must only go up, and a file that cannot be read keeps no
// row.

#include "FuzzFolder.h"

#include "records/CsvFile.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Columns the public files have, with one left optional; a header the
// fuzzer builds from these names reaches the rows.
const std::vector<std::string> kColumns = {"season", "team", "player_id", "week", "note"};
constexpr std::size_t kNeeded = 2;

bool sameTable(const CsvTable& a, const CsvTable& b)
{
    if (a.failure != b.failure || a.missingColumns != b.missingColumns || a.present != b.present ||
        a.rows.size() != b.rows.size() || a.malformed.size() != b.malformed.size())
        return false;
    for (std::size_t i = 0; i < a.rows.size(); ++i)
        if (a.rows[i].line != b.rows[i].line || a.rows[i].fields != b.rows[i].fields)
            return false;
    for (std::size_t i = 0; i < a.malformed.size(); ++i)
        if (a.malformed[i].line != b.malformed[i].line || a.malformed[i].what != b.malformed[i].what)
            return false;
    return true;
}

void check(bool promise)
{
    if (!promise)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzfolder::enter(argc, argv, "csv-fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Every other row kept: what the filter drops is not held.
    int seen = 0;
    const auto everyOther = [&seen](const CsvTable::Row&) { return seen++ % 2 == 0; };
    const CsvTable fromText = readCsvText(text, kColumns, kNeeded, everyOther);

    std::ofstream("input.csv", std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(size));
    seen = 0;
    const CsvTable fromFile = readCsv("input.csv", kColumns, kNeeded, everyOther);
    check(sameTable(fromText, fromFile));

    const std::vector<bool> has = csvHeaderHas("input.csv", kColumns);
    check(has.size() == kColumns.size());
    check(!fromText.failure.empty() || has == fromText.present);
    check(fromText.failure.empty() || (fromText.rows.empty() && fromText.malformed.empty()));
    unsigned last = 0;
    for (const CsvTable::Row& row : fromText.rows) {
        check(row.fields.size() == kColumns.size());
        check(row.line > last);
        last = row.line;
    }
    return 0;
}
