// Public CSV files read by column name.

#include "TestSupport.h"

#include "records/CsvFile.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

// Asks for four columns in a fixed order, of which the first `needed` (three by default) must
// appear in the header. Fields come back in the asked order, not in the file's order.
class CsvFileTest : public TempDirTest {
protected:
    CsvTable read(const std::string& text, std::size_t needed = 3)
    {
        // The text is written as raw bytes, so a byte-order mark or CR in it reaches the reader
        // unchanged.
        writeFileBytes("f.csv", std::vector<std::uint8_t>(text.begin(), text.end()));
        return readCsv("f.csv", {"name", "team", "id", "note"}, needed);
    }
};

using Fields = std::vector<std::string>;

// Each layout must give the same single row whether it is read from a file or from text in memory.
// The absent optional "note" column reads as an empty fourth field.
TEST_F(CsvFileTest, ColumnsAreFoundByNameWhateverTheFileLooksLike)
{
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"plain", "name,team,id\nAmon-Ra St. Brown,DET,00-0036963\n"},
        {"columns in another order, others ignored", "id,extra,team,name\n00-0036963,x,DET,Amon-Ra St. Brown\n"},
        {"CRLF line ends", "name,team,id\r\nAmon-Ra St. Brown,DET,00-0036963\r\n"},
        {"a byte-order mark", "\xEF\xBB\xBFname,team,id\nAmon-Ra St. Brown,DET,00-0036963\n"},
        {"quoted fields and blanks", "\"name\", team ,id\n\"Amon-Ra St. Brown\", DET ,\"00-0036963\"\n"},
        {"no line end at the end", "name,team,id\nAmon-Ra St. Brown,DET,00-0036963"},
        {"blank lines", "name,team,id\n\nAmon-Ra St. Brown,DET,00-0036963\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const CsvTable& table : {read(c.text), readCsvText(c.text, {"name", "team", "id", "note"}, 3)}) {
            ASSERT_TRUE(table.readable()) << table.failure;
            ASSERT_EQ(table.rows.size(), 1u);
            // Blanks around a field are trimmed and the quotes are removed, as the "quoted fields
            // and blanks" case needs in order to match the plain one.
            EXPECT_EQ(table.rows[0].fields, (Fields{"Amon-Ra St. Brown", "DET", "00-0036963", ""}));
            EXPECT_TRUE(table.malformed.empty());
        }
    }
}

// A comma inside quotes stays part of the field, a doubled quote inside quotes reads as one quote,
// and UTF-8 names pass through as they are.
TEST_F(CsvFileTest, QuotedCommasQuotesAndNonAsciiNamesReadWhole)
{
    const CsvTable table = read("team,name,id\n"
                                "KC,\"Mahomes, Patrick\",1\n"
                                "LA,\"Puka \"\"Puka\"\" Nacua\",2\n"
                                "NYJ,Sauce Gardner,3\n"
                                "CIN,Ja'Marr Chase,4\n"
                                "SEA,Zoë Ødegård-Łukasz,5\n");
    ASSERT_TRUE(table.readable());
    ASSERT_EQ(table.rows.size(), 5u);
    EXPECT_EQ(table.rows[0].fields[0], "Mahomes, Patrick");
    EXPECT_EQ(table.rows[1].fields[0], "Puka \"Puka\" Nacua");
    EXPECT_EQ(table.rows[3].fields[0], "Ja'Marr Chase");
    EXPECT_EQ(table.rows[4].fields[0], "Zoë Ødegård-Łukasz");
    EXPECT_EQ(table.rows[4].line, 6u);
}

TEST_F(CsvFileTest, MissingColumnsAreNamedAndOptionalOnesReadEmpty)
{
    // A missing needed column makes the whole table unreadable and no rows are kept. Every missing
    // name is listed, in the asked order, not only the first one.
    const CsvTable missing = read("team,note\nKC,x\n");
    EXPECT_FALSE(missing.readable());
    EXPECT_EQ(missing.missingColumns, (Fields{"name", "id"}));
    EXPECT_TRUE(missing.rows.empty());

    // "note" is asked for but not needed.
    const CsvTable optional = read("name,team,id\nA,KC,1\n");
    ASSERT_TRUE(optional.readable());
    EXPECT_EQ(optional.rows[0].fields[3], "");
    const CsvTable withNote = read("note,name,team,id\nhi,A,KC,1\n");
    EXPECT_EQ(withNote.rows[0].fields[3], "hi");
}

TEST_F(CsvFileTest, MalformedRowsAreToldByLineAndTheRestIsRead)
{
    const CsvTable table = read("name,team,id\n"
                                "A,KC,1\n"
                                "B,KC\n"
                                "C,KC,3,extra\n"
                                "\"D,KC,4\n"
                                "E,KC,5\n");
    ASSERT_TRUE(table.readable());
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].line, 2u);
    EXPECT_EQ(table.rows[1].fields[0], "E");
    EXPECT_EQ(table.rows[1].line, 6u);
    ASSERT_EQ(table.malformed.size(), 3u);
    EXPECT_EQ(table.malformed[0].line, 3u);
    EXPECT_EQ(table.malformed[0].what, "it has fewer fields than the header has columns");
    EXPECT_EQ(table.malformed[1].line, 4u);
    EXPECT_EQ(table.malformed[1].what, "it has more fields than the header has columns");
    EXPECT_EQ(table.malformed[2].line, 5u);
    EXPECT_EQ(table.malformed[2].what, "a quoted field is not closed on its line");
}

// Only a regular file is read, and none is waited on: a named pipe that no
// one writes to would hold the import for good.
TEST_F(CsvFileTest, FilesThatCannotBeReadSaySoWithoutWaiting)
{
    // One path for each way a read can fail: a missing file, a symlink loop, a path through a
    // regular file, a folder, a named pipe, a device, an empty file, a header that names a column
    // twice, a header with an open quote, and a line over the length limit.
    writeFileBytes("plain.csv", {'n', 'a', 'm', 'e', '\n'});
    std::filesystem::create_directory("folder.csv");
    ASSERT_EQ(::mkfifo("pipe.csv", 0600), 0);
    std::filesystem::create_symlink("loop-b.csv", "loop-a.csv");
    std::filesystem::create_symlink("loop-a.csv", "loop-b.csv");
    writeFileBytes("empty.csv", {});
    writeFileBytes("twice.csv", {'n', 'a', 'm', 'e', ',', 'n', 'a', 'm', 'e', '\n'});
    const auto write = [](const char* path, const std::string& text) {
        writeFileBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    };
    write("quote.csv", "name,\"team,id\nA,KC,1\n");
    write("quote2.csv", "\n\"name,team\nA,KC\n");
    // A line of 2^24 bytes (16 MiB) is refused as too long. The header line before it is fine, so
    // only this case finds the column through csvHeaderHas.
    write("long.csv", "name\n" + std::string(std::size_t(1) << 24, 'A') + "\nB\n");
    const struct {
        const char* path;
        std::string failure;
        // Whether csvHeaderHas should find "name"; this holds only when the header was read before
        // the failure.
        bool headerRead = false;
    } cases[] = {
        {"nothing.csv", std::strerror(ENOENT)},
        {"loop-a.csv", std::strerror(ELOOP)},
        {"plain.csv/name.csv", std::strerror(ENOTDIR)},
        {"folder.csv", "it is a folder"},
        {"pipe.csv", "it is a named pipe, not a file"},
        {"/dev/null", "it is a device, not a file"},
        {"empty.csv", "it has no header line"},
        {"twice.csv", "its header names the column \"name\" twice"},
        {"quote.csv", "a quoted field of its header (line 1) is not closed"},
        {"quote2.csv", "a quoted field of its header (line 2) is not closed"},
        {"long.csv", "line 2 is too long to be one of a CSV file", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const CsvTable table = readCsv(c.path, {"name"}, 1);
        // Failures that come from the system give strerror's text for the errno; problems in the
        // file itself give a sentence in plain words.
        EXPECT_EQ(table.failure, c.failure);
        EXPECT_TRUE(table.rows.empty());
        EXPECT_FALSE(table.readable());
        // csvHeaderHas answers once per asked column, here for the one column "name".
        EXPECT_EQ(csvHeaderHas(c.path, {"name"}), std::vector<bool>{c.headerRead});
    }
}

// A field far longer than a read at once, and rows megabytes into the file,
// keep their fields and lines.
TEST_F(CsvFileTest, LongFieldsAndLargeFilesAreReadWhole)
{
    // A 3 MiB field, far longer than one read of the file. It is followed by 100000 rows with CRLF
    // line ends and a final quoted field with no line end, giving 100002 rows.
    const std::string longName(std::size_t(3) << 20, 'A');
    std::string text = "name,team,id\n" + longName + ",KC,1\n";
    for (int i = 0; i < 100000; ++i)
        text += "Player " + std::to_string(i) + ",DET," + std::to_string(i) + "\r\n";
    text += "\"Last, One\",NE,9";
    for (const CsvTable& table : {read(text), readCsvText(text, {"name", "team", "id", "note"}, 3)}) {
        ASSERT_TRUE(table.readable()) << table.failure;
        ASSERT_EQ(table.rows.size(), 100002u);
        EXPECT_EQ(table.rows[0].fields[0], longName);
        EXPECT_EQ(table.rows[0].line, 2u);
        EXPECT_EQ(table.rows[54321].fields, (Fields{"Player 54320", "DET", "54320", ""}));
        EXPECT_EQ(table.rows[54321].line, 54323u);
        EXPECT_EQ(table.rows.back().fields, (Fields{"Last, One", "NE", "9", ""}));
        EXPECT_EQ(table.rows.back().line, 100003u);
    }
}

} // namespace
