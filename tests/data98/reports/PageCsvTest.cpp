// Report pages as CSV: the pages are written by the program's own HTML
// writer, and the CSV files are read back with the house CSV reader.

#include "TestSupport.h"

#include "records/CsvFile.h"
#include "records/FileOps.h"
#include "reports/ExportHTML.h"
#include "reports/PageCsv.h"
#include "reports/ReportGenerator.h"
#include "reports/ReportPublish.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kPage = "Standings - All Weeks.HTM";

void writePage(const std::string& path, const std::function<void(Export&)>& body)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    {
        ExportHTML writer;
        writer.setHandle(fd);
        writer.beginDocument("Standings", nullptr);
        body(writer);
        writer.endDocument();
        writer.setHandle(-1);
    }
    ::close(fd);
}

// A page of `count` one-cell tables.
void writeTables(const std::string& path, int count)
{
    writePage(path, [count](Export& out) {
        for (int i = 0; i < count; ++i) {
            out.beginTable(1);
            out.beginRow();
            out.dataCell(i);
            out.endRow();
            out.endTable();
        }
    });
}

// The standings as a report writes them: a two-row heading whose first row
// has section captions over several columns, texts that need quoting or
// hold references, numbers, a record and a name in the code page; then a
// second table of weekly points.
void writeStandingsPage()
{
    writePage(kPage, [](Export& out) {
        out.beginCenter();
        out.beginTable(1, "Standings");
        out.beginRow();
        out.headerCell("Franchise", 0, 2);
        out.headerCell("Record", 3, 1);
        out.headerCell("Points", 2, 1);
        out.headerCell("Rec", 0, 2);
        out.endRow();
        out.beginRow();
        for (const char* caption : {"W", "L", "T", "For", "Pct"})
            out.headerCell(caption);
        out.endRow();

        out.beginRow("#FFFFFF");
        out.dataCell(htmlEscape("Smith, Jones & \"Sons\"").c_str());
        out.dataCell(2);
        out.dataCell(0);
        out.dataCell(-1);
        out.dataCell("1234.5");
        out.dataCell(".500");
        out.dataCell("2-0-0");
        out.endRow();

        out.beginRow();
        out.beginDataCell();
        out.write("\xC9"
                  "clair",
                  false);
        out.lineBreak();
        out.write("  Elks&nbsp;", true);
        out.endDataCell();
        out.dataCell("Bye week", 3, 1);
        out.dataCell("");
        out.dataCell("&#233;t&eacute;");
        out.dataCell("1-1-0");
        out.endRow();
        out.endTable();
        out.endCenter();

        out.paragraph();
        out.beginTable(0);
        out.beginRow();
        out.headerCell("Week");
        out.headerCell("Points");
        out.endRow();
        for (int week = 1; week <= 2; ++week) {
            out.beginRow();
            out.dataCell(week);
            out.dataCell(week * 10);
            out.endRow();
        }
        out.endTable();
    });
}

class PageCsvTest : public TempDirTest {};

TEST_F(PageCsvTest, EachTableOfAPageIsACsvFileBesideIt)
{
    writeStandingsPage();
    const PageCsvResult result = writePageCsv(kPage);
    ASSERT_EQ(result.result, 0) << result.failure;
    EXPECT_EQ(result.tables, 2);
    EXPECT_EQ(result.files,
              (std::vector<std::string>{"Standings - All Weeks-1.csv", "Standings - All Weeks-2.csv"}));

    const std::vector<std::string> columns = {"Franchise",  "Record W",   "Record L", "Record T",
                                              "Points For", "Points Pct", "Rec"};
    const CsvTable standings = readCsv(result.files[0], columns, columns.size());
    ASSERT_TRUE(standings.readable()) << standings.failure;
    EXPECT_TRUE(standings.malformed.empty());
    ASSERT_EQ(standings.rows.size(), 2u);
    EXPECT_EQ(standings.rows[0].fields, (std::vector<std::string>{"Smith, Jones & \"Sons\"", "2", "0", "-1",
                                                                  "1234.5", ".500", "2-0-0"}));
    EXPECT_EQ(standings.rows[1].fields,
              (std::vector<std::string>{"\xC3\x89"
                                        "clair Elks",
                                        "Bye week", "", "", "", "\xC3\xA9t\xC3\xA9", "1-1-0"}));

    const CsvTable weeks = readCsv(result.files[1], {"Week", "Points"}, 2);
    ASSERT_TRUE(weeks.readable()) << weeks.failure;
    ASSERT_EQ(weeks.rows.size(), 2u);
    EXPECT_EQ(weeks.rows[1].fields, (std::vector<std::string>{"2", "20"}));

    // The bytes: no byte-order mark, numbers bare, texts quoted, CRLF after
    // every line.
    EXPECT_EQ(readFileText(result.files[0]),
              "\"Franchise\",\"Record W\",\"Record L\",\"Record T\",\"Points For\",\"Points Pct\",\"Rec\"\r\n"
              "\"Smith, Jones & \"\"Sons\"\"\",2,0,-1,1234.5,.500,\"2-0-0\"\r\n"
              "\"\xC3\x89"
              "clair Elks\",\"Bye week\",,,,\"\xC3\xA9t\xC3\xA9\",\"1-1-0\"\r\n");
    EXPECT_EQ(readFileText(result.files[1]), "\"Week\",\"Points\"\r\n1,10\r\n2,20\r\n");
}

TEST_F(PageCsvTest, CellTextsAsFields)
{
    const struct {
        const char* cell;
        const char* field;
    } cases[] = {
        {"12", "12"},
        {"-3", "-3"},
        {"0.25", "0.25"},
        {".500", ".500"},
        {"-.5", "-.5"},
        {"1.", "\"1.\""},
        {"-", "\"-\""},
        {"+4", "\"+4\""},
        {"1,000", "\"1,000\""},
        {"2-0-0", "\"2-0-0\""},
        {"", ""},
        {"  <B>7</B>\n ", "7"},
        {"&nbsp;", ""},
        {"&nbsp;12&nbsp;", "12"},
        {"a<BR>b", "\"a b\""},
        {"a <I>b</I>\n\n   c", "\"a b c\""},
        {"&amp;&lt;&gt;&quot;", "\"&<>\"\"\""},
        {"&#65;&#x42;&#150;", "\"AB\xE2\x80\x93\""},
        {"AT&T &unknown; &", "\"AT&T &unknown; &\""},
        {"\x93Hi\x94 \xE9", "\"\xE2\x80\x9CHi\xE2\x80\x9D \xC3\xA9\""},
        {"1 < 2", "\"1 < 2\""},
        {"<A HREF=\"x.HTM\">Link</A>", "\"Link\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        // Beside a cell of text: a table of no text at all gives no CSV.
        const std::vector<std::string> csv =
            pageTablesCsv(std::string("<TABLE><TR><TD>x</TD><TD>") + c.cell + "</TD></TR></TABLE>");
        ASSERT_EQ(csv.size(), 1u);
        EXPECT_EQ(csv[0], "\"x\"," + std::string(c.field) + "\r\n");
    }
}

// Spans keep the columns aligned: a header cell's caption over each of its
// columns and a row-spanning one once; a spanned body cell leaves the places
// it covers empty; a header cell among body rows is a cell like any other;
// a table in a cell is a table of its own, in the order tables open.
TEST_F(PageCsvTest, SpansAndNestedTablesKeepColumnsAligned)
{
    const std::vector<std::string> csv = pageTablesCsv(
        "<TABLE>"
        "<TR><TH ROWSPAN=2>Name</TH><TH COLSPAN=2>Passing</TH><TH></TH></TR>\n"
        "<TR><TH>Yds</TH><TH>TD</TH><TH>Note</TH></TR>\n"
        "<TR><TH>Total</TH><TD ROWSPAN=2>300</TD><TD>2</TD><TD>x</TD></TR>\n"
        "<TR><TD>Lee</TD><TD>1</TD></TR>\n"
        "<TR><TD COLSPAN=3>Rest<TABLE><TR><TD>inner</TD><TD>9</TD></TR></TABLE>ed</TD><TD>y</TD></TR>\n"
        "</TABLE>"
        "<TABLE><TR><TD>last</TD></TR></TABLE>");
    ASSERT_EQ(csv.size(), 3u);
    EXPECT_EQ(csv[0], "\"Name\",\"Passing Yds\",\"Passing TD\",\"Note\"\r\n"
                      "\"Total\",300,2,\"x\"\r\n"
                      "\"Lee\",,1,\r\n"
                      "\"Rest ed\",,,\"y\"\r\n");
    EXPECT_EQ(csv[1], "\"inner\",9\r\n");
    EXPECT_EQ(csv[2], "\"last\"\r\n");

    // Markup left open at the end of a page still gives what it began.
    EXPECT_EQ(pageTablesCsv("<TABLE><TR><TD>a<TD>b<TR><TD>c"),
              (std::vector<std::string>{"\"a\",\"b\"\r\n\"c\",\r\n"}));
}

TEST_F(PageCsvTest, APageWithoutATableHasNoCsv)
{
    writePage(kPage, [](Export& out) {
        out.heading(1, Export::kNone, "Nothing to report");
        out.beginList(Export::kListBulleted);
        out.listItem(Export::kListBulleted, "a");
        out.endList(Export::kListBulleted);
    });
    const PageCsvResult result = writePageCsv(kPage);
    EXPECT_EQ(result.result, 0);
    EXPECT_EQ(result.tables, 0);
    EXPECT_TRUE(result.files.empty());
    EXPECT_EQ(pageCsvMessage(result), "This page has no table: no CSV file was written.");
    EXPECT_EQ(folderSnapshot(".").size(), 1u);
}

// A page written again with fewer tables leaves none of the earlier run's
// CSVs looking current; other files, and another page's CSVs, stay.
TEST_F(PageCsvTest, CsvsOfAnEarlierRunThatThisOneDidNotWriteAreRemoved)
{
    writeFileBytes("Standings - All Weeks X.csv", {'k'});
    writeFileBytes("Other.csv", {'k'});
    const auto csvFiles = [] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator("."))
            if (entry.path().extension() == ".csv")
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::string stem = "Standings - All Weeks";
    const struct {
        int tables;
        std::vector<std::string> written;
    } runs[] = {
        {3, {stem + "-1.csv", stem + "-2.csv", stem + "-3.csv"}},
        {1, {stem + ".csv"}},
        {4, {stem + "-1.csv", stem + "-2.csv", stem + "-3.csv", stem + "-4.csv"}},
        {2, {stem + "-1.csv", stem + "-2.csv"}},
        {0, {}},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.tables);
        writeTables(kPage, run.tables);
        const PageCsvResult result = writePageCsv(kPage);
        ASSERT_EQ(result.result, 0) << result.failure;
        EXPECT_EQ(result.files, run.written);
        std::vector<std::string> expected = run.written;
        expected.push_back("Other.csv");
        expected.push_back(stem + " X.csv");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(csvFiles(), expected);
    }
}

// A CSV the disk refuses is a failure naming the file and the reason; no
// part of it is left under its name or a hidden one.
TEST_F(PageCsvTest, AFileThatCannotBeWrittenIsAFailureAndLeavesNoPartOfIt)
{
    writeStandingsPage();
    ASSERT_EQ(writePageCsv(kPage).result, 0);
    const FolderSnapshot before = folderSnapshot(".");
    writePage(kPage, [](Export& out) {
        for (int table = 0; table < 2; ++table) {
            out.beginTable(1);
            out.beginRow();
            out.dataCell("changed");
            out.endRow();
            out.endTable();
        }
    });
    const FolderSnapshot pageOnly = [&] {
        FolderSnapshot s = before;
        s[kPage] = readFileBytes(kPage);
        return s;
    }();

    // A failure before the rename keeps the old file; at the rename the old
    // one is already gone, as an old page is. Never a part of the new one.
    const struct {
        const char* what;
        fileops::Fault fault;
        const char* file;
        bool oldKept;
    } cases[] = {
        {"the first write, half done",
         {fileops::Op::Write, 1, ENOSPC, true, false},
         "Standings - All Weeks-1.csv",
         true},
        {"a close", {fileops::Op::Close, 1, ENOSPC, false, false}, "Standings - All Weeks-1.csv", true},
        {"the second file's rename",
         {fileops::Op::Rename, 2, EIO, false, false},
         "Standings - All Weeks-2.csv",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PageCsvResult result;
        {
            fileops::ScopedFault fault(c.fault);
            result = writePageCsv(kPage);
            EXPECT_TRUE(fault.struck());
        }
        EXPECT_EQ(result.result, 1);
        EXPECT_EQ(result.failure, std::string(c.file) + ": " + std::strerror(c.fault.error));
        EXPECT_EQ(pageCsvMessage(result), "The CSV file could not be written: " + result.failure);
        const FolderSnapshot after = folderSnapshot(".");
        EXPECT_EQ(after.count(std::string(".") + c.file + ".part"), 0u);
        if (c.oldKept) {
            EXPECT_EQ(after.at(c.file), pageOnly.at(c.file));
            EXPECT_EQ(after.size(), pageOnly.size());
        } else {
            EXPECT_EQ(after.count(c.file), 0u);
            EXPECT_EQ(after.size(), pageOnly.size() - 1);
        }
        // Any file written before the failure is whole.
        if (std::string(c.file).find("-2") != std::string::npos) {
            EXPECT_EQ(readFileText("Standings - All Weeks-1.csv"), "\"changed\"\r\n");
        }
        // Put the first run's files back for the next case.
        for (const auto& [name, bytes] : pageOnly)
            writeFileBytes(name, bytes);
    }

    const PageCsvResult missing = writePageCsv("No Such Page.HTM");
    EXPECT_EQ(missing.result, 1);
    EXPECT_EQ(missing.failure, "No Such Page.HTM: No such file or directory");
}

TEST_F(PageCsvTest, WhereTheUserPutsThem)
{
    fs::create_directory("out");
    const std::string page = "Franchise Reports/Standings  By Record - All Weeks.HTM";
    EXPECT_EQ(csvNameFor(page), "Standings  By Record - All Weeks.csv");
    EXPECT_EQ(csvStemFor(page, "out"), "out/Standings  By Record - All Weeks");
    EXPECT_EQ(csvStemFor(page, "out/"), "out/Standings  By Record - All Weeks");
    EXPECT_EQ(csvStemFor(page, "out/table.CSV"), "out/table");
    EXPECT_EQ(csvStemFor(page, "out/table"), "out/table");

    writeTables("page.HTM", 1);
    const PageCsvResult result = writePageCsvAs("page.HTM", csvStemFor("page.HTM", "out/mine.csv"));
    ASSERT_EQ(result.result, 0) << result.failure;
    EXPECT_EQ(result.files, std::vector<std::string>{"out/mine.csv"});
    EXPECT_EQ(readFileText("out/mine.csv"), "0\r\n");
    EXPECT_EQ(pageCsvMessage(result), "1 CSV file written:\nout/mine.csv");

    const struct {
        const char* location;
        bool report;
    } locations[] = {
        {"/league/Player Reports/Quarterbacks - Week 3.HTM", true},
        {"Owner Information.HTM", true},
        {"/league/Report Site Map.htm", false},
        {"/league/support/welcome.htm", false},
        {"http://example.com/page.HTM", false},
        {".HTM", false},
    };
    for (const auto& l : locations)
        EXPECT_EQ(isReportPage(l.location), l.report) << l.location;
}

// Publishing with CSV files adds their count to the summary, and the first
// that could not be written.
TEST(PublishCsvSummaryTest, TheSummaryCountsTheCsvFiles)
{
    PublishResult done;
    done.written = 12;
    done.nothingToReport = 3;
    done.siteMapWritten = true;
    done.csvAsked = true;
    done.csvFiles = {"a.csv", "b-1.csv", "b-2.csv"};
    EXPECT_EQ(publishSummary(done, "/leagues/oak"),
              "12 pages written in /leagues/oak, 3 with nothing to report.\n3 CSV files written.");
    done.csvFailed = 2;
    done.firstCsvFailure = "c.csv: No space left on device";
    EXPECT_EQ(publishCsvSummary(done),
              "3 CSV files written, 2 failed: first failure c.csv: No space left on device");
    done.csvAsked = false;
    EXPECT_EQ(publishSummary(done, "/leagues/oak"),
              "12 pages written in /leagues/oak, 3 with nothing to report.");
}

} // namespace
