/*
 * Tests the HTML writer by driving it through an Export reference, as the reports do, writing into
 * a real file in a temporary directory and comparing the file's bytes exactly. The fixture's
 * written() attaches a freshly truncated descriptor, runs a body of calls, detaches, closes and
 * reads the file back; expectMarkup runs a table of such cases. One writer object serves every
 * written() call of a test, so state the writer keeps, the centring depth above all, carries from
 * one page to the next. Other tests build their own writer to check detached, failing and
 * destroyed writers.
 */
#include "TestSupport.h"

#include "reports/Export.h"
#include "reports/ExportHTML.h"

#include <climits>
#include <fcntl.h>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Relative to the temporary directory; every written() call truncates it, so each comparison sees
// only that call's output.
constexpr const char* kPage = "page.htm";

// One named call sequence on the writer and the exact bytes it must leave in the page; the name
// tags failures through SCOPED_TRACE.
struct MarkupCase {
    const char* name;
    std::function<void(Export&)> run;
    std::string expected;
};

// The fixture's single m_writer lives for the whole test, so a centre left open by one written()
// call is still open in the next.
class ExportHTMLTest : public TempDirTest {
protected:
    // Runs body against a fresh page file and returns the file's bytes. The
    // writer is reached through Export, as the reports reach it.
    std::string written(const std::function<void(Export&)>& body)
    {
        // O_TRUNC empties the file, so a case that writes nothing compares equal to the empty
        // string.
        const int fd = ::open(kPage, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // EXPECT rather than ASSERT because the helper returns a value; if the open fails, the
        // test goes on with a negative handle, which the detached-writer test shows makes the
        // writer write nothing.
        EXPECT_GE(fd, 0);
        m_writer.setHandle(fd);
        body(m_writer);
        // Detaching before the close keeps the writer from holding a closed descriptor between
        // pages; the writer never closes it itself, so closing is left to this helper.
        m_writer.setHandle(-1);
        ::close(fd);
        return readFileText(kPage);
    }

    // Each case runs through written() in turn, on the same writer, so the cases must leave no
    // open centre behind them.
    void expectMarkup(const std::vector<MarkupCase>& cases)
    {
        for (const MarkupCase& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(written(c.run), c.expected);
        }
    }

    // Shared by every written() call of one test.
    ExportHTML m_writer;
};

// Null and empty texts are treated alike: no title, no background attribute, no text. Heading
// alignment 0, 1 and 2 give left, right and center, and any other number leaves the attribute out.
// Plain text is written as given, with no escaping of "&" or "<". For writeStyled the first flag
// adds the newline and the next three add bold, italic and big, nested in that order.
TEST_F(ExportHTMLTest, DocumentHeadingsAndTextMarkup)
{
    expectMarkup({
        {"document with title and background", [](Export& e) { e.beginDocument("Standings", "bg.gif"); },
         "<HTML>\n<HEAD>\n<TITLE>Standings</TITLE>\n</HEAD>\n<BODY background=\"bg.gif\">\n"},
        {"document with empty title and background", [](Export& e) { e.beginDocument("", ""); },
         "<HTML>\n<HEAD>\n</HEAD>\n<BODY>\n"},
        {"document with null texts", [](Export& e) { e.beginDocument(nullptr, nullptr); },
         "<HTML>\n<HEAD>\n</HEAD>\n<BODY>\n"},
        {"end document", [](Export& e) { e.endDocument(); }, "</BODY>\n</HTML>\n"},
        {"heading without alignment", [](Export& e) { e.beginHeading(2); }, "<H2>"},
        {"heading left", [](Export& e) { e.beginHeading(1, 0); }, "<H1 align=left>"},
        {"heading right", [](Export& e) { e.beginHeading(1, 1); }, "<H1 align=right>"},
        {"heading center", [](Export& e) { e.beginHeading(3, 2); }, "<H3 align=center>"},
        {"heading unknown alignment", [](Export& e) { e.beginHeading(3, 3); }, "<H3>"},
        {"end heading", [](Export& e) { e.endHeading(4); }, "</H4>\n"},
        {"whole heading", [](Export& e) { e.heading(2, 2, "Week 3"); }, "<H2 align=center>Week 3</H2>\n"},
        {"write text without newline", [](Export& e) { e.write("a & b", false); }, "a & b"},
        {"write text with newline", [](Export& e) { e.write("<x>", true); }, "<x>\n"},
        {"write null text with newline", [](Export& e) { e.write(nullptr, true); }, "\n"},
        {"write empty text", [](Export& e) { e.write("", false); }, ""},
        {"write line", [](Export& e) { e.writeLine("Total"); }, "Total\n"},
        {"styled with every flag", [](Export& e) { e.writeStyled("x", true, true, true, true); },
         "<B><I><BIG>x</BIG></I></B>\n"},
        {"styled italic only", [](Export& e) { e.writeStyled("x", false, false, true, false); }, "<I>x</I>"},
        {"styled plain with newline", [](Export& e) { e.writeStyled("x", true, false, false, false); },
         "x\n"},
        {"number line", [](Export& e) { e.writeLine(-42); }, "-42\n"},
        {"number without newline", [](Export& e) { e.write(7, false); }, "7"},
        {"smallest number", [](Export& e) { e.write(INT_MIN, true); }, "-2147483648\n"},
        {"styled number", [](Export& e) { e.writeStyled(12, false, true, false, true); },
         "<B><BIG>12</BIG></B>"},
        {"link", [](Export& e) { e.beginLink("Week 3.HTM"); }, "<A HREF=\"Week 3.HTM\"> \n"},
        {"link without url", [](Export& e) { e.beginLink(""); }, ""},
        {"end link", [](Export& e) { e.endLink(); }, "</A>\n"},
        {"image", [](Export& e) { e.image("logo.gif"); }, "<IMG SRC=logo.gif>\n"},
        {"image without source", [](Export& e) { e.image(nullptr); }, ""},
        {"image centred", [](Export& e) { e.image("logo.gif", true); },
         "<CENTER>\n<IMG SRC=logo.gif>\n</CENTER>\n"},
        {"image not centred", [](Export& e) { e.image("a b.gif", false); }, "<IMG SRC=a b.gif>\n"},
        {"line break", [](Export& e) { e.lineBreak(); }, "<BR>\n"},
        {"paragraph", [](Export& e) { e.paragraph(); }, "<P>\n"},
        {"rule", [](Export& e) { e.horizontalRule(); }, "<HR>\n"},
    });
}

TEST_F(ExportHTMLTest, StylesOpenAndCloseByNumber)
{
    // The position in this list is the style number: beginStyle(4) must write "<I>" and
    // endStyle(4) "</I>".
    const std::vector<std::string> names = {"B", "BIG", "SMALL", "STRONG", "I", "U", "EM", "SUB", "SUP"};
    for (int style = 0; style < int(names.size()); ++style) {
        SCOPED_TRACE(style);
        EXPECT_EQ(written([style](Export& e) {
                      e.beginStyle(style);
                      e.endStyle(style);
                  }),
                  "<" + names[size_t(style)] + "></" + names[size_t(style)] + ">");
    }
    // Numbers outside 0 to 8, here -1 and 9, write nothing in either direction.
    EXPECT_EQ(written([](Export& e) {
                  e.beginStyle(-1);
                  e.endStyle(9);
              }),
              "");
}

// A table's border of 0 or less is left out, and so is a width of 1, while a width of 2 is kept;
// an empty caption writes no CAPTION element. Called with one number, a header cell takes it as a
// width; with two, as column and row spans; with three, as width, column span and row span. Spans
// of 0 or 1 are left out. A row's colour comes before its alignment, and every cell ends its tag
// with VALIGN="top".
TEST_F(ExportHTMLTest, TableRowAndCellMarkup)
{
    expectMarkup({
        {"table plain", [](Export& e) { e.beginTable(0); }, "<TABLE>"},
        {"table width and border", [](Export& e) { e.beginTable(1, 100); },
         "<TABLE WIDTH=\"100%\" BORDER=1>"},
        {"table width 1 and negative border left out", [](Export& e) { e.beginTable(-1, 1); }, "<TABLE>"},
        {"table width 2 kept", [](Export& e) { e.beginTable(0, 2); }, "<TABLE WIDTH=\"2%\">"},
        {"table with caption", [](Export& e) { e.beginTable(2, "Standings"); },
         "<TABLE BORDER=2><CAPTION><B>Standings</B></CAPTION>\n"},
        {"table with everything", [](Export& e) { e.beginTable(1, 80, "Top"); },
         "<TABLE WIDTH=\"80%\" BORDER=1><CAPTION><B>Top</B></CAPTION>\n"},
        {"table with empty caption", [](Export& e) { e.beginTable(1, 80, ""); },
         "<TABLE WIDTH=\"80%\" BORDER=1>"},
        {"end table", [](Export& e) { e.endTable(); }, "</TABLE>\n"},
        {"row plain", [](Export& e) { e.beginRow(); }, "<TR>"},
        {"row left", [](Export& e) { e.beginRow(0); }, "<TR ALIGN=left>"},
        {"row right", [](Export& e) { e.beginRow(1); }, "<TR ALIGN=right>"},
        {"row colour", [](Export& e) { e.beginRow("#FFFFCC"); }, "<TR BGCOLOR=\"#FFFFCC\">"},
        {"row centred and coloured", [](Export& e) { e.beginRow(2, "#FFFFCC"); },
         "<TR BGCOLOR=\"#FFFFCC\" ALIGN=center>"},
        {"row unknown alignment, empty colour", [](Export& e) { e.beginRow(7, ""); }, "<TR>"},
        {"end row", [](Export& e) { e.endRow(); }, "</TR>\n"},
        {"header cell plain", [](Export& e) { e.beginHeaderCell(); }, "<TH VALIGN=\"top\">"},
        {"header cell width", [](Export& e) { e.beginHeaderCell(25); }, "<TH WIDTH=\"25%\" VALIGN=\"top\">"},
        {"header cell spans", [](Export& e) { e.beginHeaderCell(3, 2); },
         "<TH COLSPAN=3 ROWSPAN=2 VALIGN=\"top\">"},
        {"header cell spans of 1 left out", [](Export& e) { e.beginHeaderCell(1, 1, 1); },
         "<TH VALIGN=\"top\">"},
        {"header cell everything", [](Export& e) { e.beginHeaderCell(10, 2, 3); },
         "<TH WIDTH=\"10%\" COLSPAN=2 ROWSPAN=3 VALIGN=\"top\">"},
        {"end header cell", [](Export& e) { e.endHeaderCell(); }, "</TH>"},
        {"header text", [](Export& e) { e.headerCell("Pts"); }, "<TH VALIGN=\"top\">Pts</TH>"},
        {"header text width", [](Export& e) { e.headerCell("Pts", 40); },
         "<TH WIDTH=\"40%\" VALIGN=\"top\">Pts</TH>"},
        {"header text spans", [](Export& e) { e.headerCell("Name", 3, 1); },
         "<TH COLSPAN=3 VALIGN=\"top\">Name</TH>"},
        {"header text everything", [](Export& e) { e.headerCell("Name", 50, 1, 4); },
         "<TH WIDTH=\"50%\" ROWSPAN=4 VALIGN=\"top\">Name</TH>"},
        {"header number", [](Export& e) { e.headerCell(-5); }, "<TH VALIGN=\"top\">-5</TH>"},
        {"header number width", [](Export& e) { e.headerCell(5, 40); },
         "<TH WIDTH=\"40%\" VALIGN=\"top\">5</TH>"},
        {"header number spans", [](Export& e) { e.headerCell(5, 2, 3); },
         "<TH COLSPAN=2 ROWSPAN=3 VALIGN=\"top\">5</TH>"},
        {"header number everything", [](Export& e) { e.headerCell(5, 40, 2, 0); },
         "<TH WIDTH=\"40%\" COLSPAN=2 VALIGN=\"top\">5</TH>"},
        {"data cell plain", [](Export& e) { e.beginDataCell(); }, "<TD VALIGN=\"top\">"},
        {"data cell spans", [](Export& e) { e.beginDataCell(1, 2); }, "<TD ROWSPAN=2 VALIGN=\"top\">"},
        {"end data cell", [](Export& e) { e.endDataCell(); }, "</TD>"},
        {"data text", [](Export& e) { e.dataCell("Smith"); }, "<TD VALIGN=\"top\">Smith</TD>"},
        {"data null text", [](Export& e) { e.dataCell(nullptr); }, "<TD VALIGN=\"top\"></TD>"},
        {"data text spans", [](Export& e) { e.dataCell("Smith", 4, 1); },
         "<TD COLSPAN=4 VALIGN=\"top\">Smith</TD>"},
        {"data number", [](Export& e) { e.dataCell(0); }, "<TD VALIGN=\"top\">0</TD>"},
        {"data number spans", [](Export& e) { e.dataCell(-12, 2, 2); },
         "<TD COLSPAN=2 ROWSPAN=2 VALIGN=\"top\">-12</TD>"},
    });
}

// Kinds 0 to 3 are ordered, bulleted, definition and plain lists. A numbering only applies to kind
// 0 and a bullet shape only to kind 1; on any other kind these calls write what beginList writes.
// An unknown bullet shape drops the TYPE attribute altogether, whereas beginList(1) alone gives a
// disc. Items differ by kind, and the definition kind puts the term in DT and the text in DD.
TEST_F(ExportHTMLTest, ListMarkupByKind)
{
    expectMarkup({
        {"ordered", [](Export& e) { e.beginList(0); }, "<OL>"},
        {"bulleted gets a disc", [](Export& e) { e.beginList(1); }, "<UL TYPE=disc>"},
        {"definition", [](Export& e) { e.beginList(2); }, "<DL>"},
        {"plain", [](Export& e) { e.beginList(3); }, "<UL PLAIN>"},
        {"unknown kind", [](Export& e) { e.beginList(4); }, ""},
        {"ordered A", [](Export& e) { e.beginOrderedList(0, 1); }, "<OL TYPE=A>"},
        {"ordered a", [](Export& e) { e.beginOrderedList(0, 2); }, "<OL TYPE=a>"},
        {"ordered I", [](Export& e) { e.beginOrderedList(0, 3); }, "<OL TYPE=I>"},
        {"ordered i", [](Export& e) { e.beginOrderedList(0, 4); }, "<OL TYPE=i>"},
        {"ordered unknown numbering", [](Export& e) { e.beginOrderedList(0, 5); }, "<OL>"},
        {"ordered call on a definition kind", [](Export& e) { e.beginOrderedList(2, 3); }, "<DL>"},
        {"ordered call on a bulleted kind", [](Export& e) { e.beginOrderedList(1, 3); }, "<UL TYPE=disc>"},
        {"bullet circle", [](Export& e) { e.beginBulletList(1, 1); }, "<UL TYPE=circle>"},
        {"bullet square", [](Export& e) { e.beginBulletList(1, 2); }, "<UL TYPE=square>"},
        {"bullet unknown", [](Export& e) { e.beginBulletList(1, -1); }, "<UL>"},
        {"bullet call on an ordered kind", [](Export& e) { e.beginBulletList(0, 2); }, "<OL>"},
        {"bullet call on a plain kind", [](Export& e) { e.beginBulletList(3, 2); }, "<UL PLAIN>"},
        {"end ordered", [](Export& e) { e.endList(0); }, "</OL>\n"},
        {"end bulleted", [](Export& e) { e.endList(1); }, "</UL>\n"},
        {"end definition", [](Export& e) { e.endList(2); }, "</DL>\n"},
        {"end plain", [](Export& e) { e.endList(3); }, "</UL>\n"},
        {"end unknown", [](Export& e) { e.endList(-1); }, ""},
        {"item ordered", [](Export& e) { e.listItem(0, "One"); }, "<LI> One\n"},
        {"item bulleted", [](Export& e) { e.listItem(1, "One"); }, "<LI> One\n"},
        {"item definition", [](Export& e) { e.listItem(2, "One"); }, "<DT><DD> One\n"},
        {"item plain", [](Export& e) { e.listItem(3, "One"); }, "<LI> One<BR>\n"},
        {"item unknown kind", [](Export& e) { e.listItem(5, "One"); }, ""},
        {"term item ordered", [](Export& e) { e.listItem(0, "Term", "Text"); }, "<LI> Term\n<BR>\nText\n"},
        {"term item bulleted", [](Export& e) { e.listItem(1, "Term", "Text"); }, "<LI> Term\n<BR>\nText\n"},
        {"term item definition", [](Export& e) { e.listItem(2, "Term", "Text"); }, "<DT> Term\n<DD> Text\n"},
        {"term item plain", [](Export& e) { e.listItem(3, "Term", "Text"); },
         "<LI> Term\n<BR>\nText\n<BR>\n"},
    });
}

// Only the step from depth 0 to 1 writes <CENTER> and only the step from 1 to 0 writes </CENTER>.
// A centred image inside an open centre writes just its IMG tag, and the surplus third endCenter
// writes nothing.
TEST_F(ExportHTMLTest, CentringWritesOnlyTheOutermostPair)
{
    EXPECT_EQ(written([](Export& e) {
                  e.beginCenter();
                  e.beginCenter();
                  e.writeLine("x");
                  e.image("a.gif", true);
                  e.endCenter();
                  e.writeLine("y");
                  e.endCenter();
                  e.endCenter();
                  e.writeLine("z");
              }),
              "<CENTER>\nx\n<IMG SRC=a.gif>\ny\n</CENTER>\nz\n");
    // The surplus end does not push the depth below zero.
    EXPECT_EQ(m_writer.centerDepth(), 0);

    // Unmatched ends on a page with no open centre do not make the next
    // begin silent.
    EXPECT_EQ(written([](Export& e) {
                  e.endCenter();
                  e.endCenter();
                  e.beginCenter();
              }),
              "<CENTER>\n");
    // The open centre is left at depth 1, with no closing tag written.
    EXPECT_EQ(m_writer.centerDepth(), 1);
}

// The depth lives in the writer, not in the file: page one opens the centre, page two only moves
// the depth from 1 to 2 and back, and page three closes the centre that page one opened.
TEST_F(ExportHTMLTest, OpenCentreCarriesOverToTheNextPage)
{
    EXPECT_EQ(written([](Export& e) { e.beginCenter(); }), "<CENTER>\n");
    EXPECT_EQ(written([](Export& e) {
                  e.beginCenter();
                  e.endCenter();
              }),
              "");
    EXPECT_EQ(written([](Export& e) { e.endCenter(); }), "</CENTER>\n");
}

// Nothing is written by a writer that was never attached, whatever the call.
TEST_F(ExportHTMLTest, DetachedWriterWritesNothing)
{
    const int fd = ::open(kPage, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ExportHTML writer;
    Export& e = writer;
    auto everything = [&e] {
        e.beginDocument("T", "b.gif");
        e.beginCenter();
        e.heading(1, 2, "H");
        e.writeStyled("x", true, true, true, true);
        e.writeLine(3);
        e.beginLink("a.htm");
        e.image("a.gif", true);
        e.beginTable(1, 100, "C");
        e.beginRow(2, "#FFFFFF");
        e.headerCell("h", 50, 2, 2);
        e.dataCell(4, 2, 2);
        e.endRow();
        e.beginOrderedList(0, 1);
        e.listItem(3, "t", "x");
        e.endList(0);
        e.endCenter();
        e.endDocument();
    };
    everything();
    // After the matched begin and end of centring the depth is back at 0, with no handle ever set.
    EXPECT_EQ(writer.centerDepth(), 0);

    // Detaching again after a page is as quiet as never attaching.
    writer.setHandle(fd);
    // Any negative handle detaches, -7 just as -1, so the second run of every call also writes
    // nothing.
    writer.setHandle(-7);
    everything();
    ::close(fd);
    // An empty file shows that neither run reached the descriptor.
    EXPECT_EQ(readFileText(kPage), "");
}

// A read-only descriptor makes every write fail; the writer keeps the handle and still counts the
// centre, so a failed write changes no state.
TEST_F(ExportHTMLTest, FailedWritesLeaveTheWriterAttached)
{
    writeFileBytes(kPage, {});
    const int fd = ::open(kPage, O_RDONLY);
    ASSERT_GE(fd, 0);
    ExportHTML writer;
    writer.setHandle(fd);
    writer.writeLine("lost");
    writer.beginCenter();
    EXPECT_EQ(writer.handle(), fd);
    EXPECT_EQ(writer.centerDepth(), 1);
    ::close(fd);
}

// The writer's destructor leaves the descriptor open: the later raw write succeeds and lands right
// after the paragraph tag.
TEST_F(ExportHTMLTest, DestroyingTheWriterLeavesTheFileOpen)
{
    const int fd = ::open(kPage, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    {
        ExportHTML writer;
        writer.setHandle(fd);
        writer.paragraph();
    }
    ASSERT_EQ(::write(fd, "end", 3), 3);
    ::close(fd);
    EXPECT_EQ(readFileText(kPage), "<P>\nend");
}

// Texts of more than a thousand characters, a 1023-character text with and without newline, and a
// 300-character colour inside a tag must all come out whole, with nothing cut short.
TEST_F(ExportHTMLTest, LongTextsAreWrittenWhole)
{
    const std::string text1500(1500, 'a');
    const std::string text1023(1023, 'b');
    const std::string colour(300, 'c');
    expectMarkup({
        {"1500 characters with newline", [&](Export& e) { e.writeLine(text1500.c_str()); }, text1500 + "\n"},
        {"1023 characters without newline", [&](Export& e) { e.write(text1023.c_str(), false); }, text1023},
        {"1023 characters with newline", [&](Export& e) { e.write(text1023.c_str(), true); },
         text1023 + "\n"},
        {"1500 characters in a cell", [&](Export& e) { e.dataCell(text1500.c_str(), 2, 1); },
         "<TD COLSPAN=2 VALIGN=\"top\">" + text1500 + "</TD>"},
        {"long colour in a row tag", [&](Export& e) { e.beginRow(1, colour.c_str()); },
         "<TR BGCOLOR=\"" + colour + "\" ALIGN=right>"},
    });
}

} // namespace
