// Public CSV files read by column name.

#include "TestSupport.h"

#include "records/CsvFile.h"

#include <string>
#include <vector>

namespace {

class CsvFileTest : public TempDirTest {
protected:
    CsvTable read(const std::string& text, std::size_t needed = 3)
    {
        writeFileBytes("f.csv", std::vector<std::uint8_t>(text.begin(), text.end()));
        return readCsv("f.csv", {"name", "team", "id", "note"}, needed);
    }
};

using Fields = std::vector<std::string>;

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
        const CsvTable table = read(c.text);
        ASSERT_TRUE(table.readable()) << table.failure;
        ASSERT_EQ(table.rows.size(), 1u);
        EXPECT_EQ(table.rows[0].fields, (Fields{"Amon-Ra St. Brown", "DET", "00-0036963", ""}));
        EXPECT_TRUE(table.malformed.empty());
    }
}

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

TEST_F(CsvFileTest, FilesThatCannotBeReadSaySo)
{
    EXPECT_EQ(readCsv("nothing.csv", {"name"}, 1).failure, "No such file or directory");
    std::filesystem::create_directory("folder.csv");
    EXPECT_EQ(readCsv("folder.csv", {"name"}, 1).failure, "it is a folder");
    writeFileBytes("empty.csv", {});
    EXPECT_EQ(readCsv("empty.csv", {"name"}, 1).failure, "it has no header line");
    writeFileBytes("twice.csv", {'n', 'a', 'm', 'e', ',', 'n', 'a', 'm', 'e', '\n'});
    EXPECT_EQ(readCsv("twice.csv", {"name"}, 1).failure, "its header names the column \"name\" twice");
}

} // namespace
