/*
 * Turns the report generator's calls into HTML text and writes it to a descriptor the writer
 * borrows. Each method builds its tag text and passes it either through write or through a
 * short-lived PieceBuffer. Either way the bytes reach writeBytes, which collects them in m_pending
 * and hands them to the descriptor once 64 KiB have gathered. While the handle is negative every
 * output path ends in writeBytes' early return, so nothing is written. Apart from centring depth,
 * no nesting is tracked, so callers must match each begin with its end in order.
 */
#include "reports/ExportHTML.h"

#include "records/FileOps.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <unistd.h>

namespace {

// Bytes one write call gathers before passing them on; a longer text goes out in several pieces,
// still whole.
constexpr std::size_t kLineBufferSize = 1024;
// Tags are short, so 80 bytes covers most of them in one piece.
constexpr std::size_t kTagBufferSize = 80;
// Once m_pending reaches this size it goes to the descriptor in one flush.
constexpr std::size_t kOutputBufferSize = 64 * 1024;

bool isEmpty(const char* text)
{
    // A null pointer and an empty string both count as absent, so the element or attribute is left
    // out.
    return text == nullptr || text[0] == '\0';
}

// Room for any 32-bit value with its sign and a terminator.
struct Decimal {
    // The writable end passed to to_chars is one short of the array, which keeps a byte for the
    // terminator: -2147483648 takes 11.
    char text[16];
    explicit Decimal(int number)
    {
        const auto result = std::to_chars(text, text + sizeof(text) - 1, number);
        *result.ptr = '\0';
    }
};

// An unknown style gives nullptr, so beginStyle and endStyle write nothing for it.
const char* styleOpen(int style)
{
    switch (style) {
    case Export::kStyleBold: return "<B>";
    case Export::kStyleBig: return "<BIG>";
    case Export::kStyleSmall: return "<SMALL>";
    case Export::kStyleStrong: return "<STRONG>";
    case Export::kStyleItalic: return "<I>";
    case Export::kStyleUnderline: return "<U>";
    case Export::kStyleEmphasis: return "<EM>";
    case Export::kStyleSubscript: return "<SUB>";
    case Export::kStyleSuperscript: return "<SUP>";
    default: return nullptr;
    }
}

const char* styleClose(int style)
{
    switch (style) {
    case Export::kStyleBold: return "</B>";
    case Export::kStyleBig: return "</BIG>";
    case Export::kStyleSmall: return "</SMALL>";
    case Export::kStyleStrong: return "</STRONG>";
    case Export::kStyleItalic: return "</I>";
    case Export::kStyleUnderline: return "</U>";
    case Export::kStyleEmphasis: return "</EM>";
    case Export::kStyleSubscript: return "</SUB>";
    case Export::kStyleSuperscript: return "</SUP>";
    default: return nullptr;
    }
}

// kNone and any unlisted value give nullptr, which callers read as "write no align attribute".
const char* alignName(int align)
{
    switch (align) {
    case Export::kAlignLeft: return "left";
    case Export::kAlignRight: return "right";
    case Export::kAlignCenter: return "center";
    default: return nullptr;
    }
}

} // namespace

// Gathers a piece of output on the stack so that a tag, or a line with its
// line end, usually leaves in one write call. A piece that outgrows the
// buffer is written out in turn rather than cut, so long texts arrive whole.
template <std::size_t Capacity> class PieceBuffer {
public:
    explicit PieceBuffer(ExportHTML& out) : m_out(out) {}
    PieceBuffer(const PieceBuffer&) = delete;
    PieceBuffer& operator=(const PieceBuffer&) = delete;

    // With Capacity 80 and 70 bytes held, adding 20 writes the 70 first and then keeps the 20.
    // Adding 100 writes the 70 and then passes the 100 straight on. A null text adds nothing,
    // which lets write(nullptr, true) emit only the line end.
    PieceBuffer& add(const char* text)
    {
        if (text == nullptr)
            return *this;
        const std::size_t size = std::strlen(text);
        if (m_used + size > Capacity) {
            flush();
            if (size > Capacity) {
                m_out.writeBytes(text, size);
                return *this;
            }
        }
        std::memcpy(m_buffer + m_used, text, size);
        m_used += size;
        return *this;
    }

    PieceBuffer& add(int number) { return add(Decimal(number).text); }

    // Only a width above 1 is written: 50 gives WIDTH="50%", while 0 or 1 leaves the attribute
    // out.
    PieceBuffer& addWidth(int widthPercent)
    {
        if (widthPercent > 1)
            add(" WIDTH=\"").add(widthPercent).add("%\"");
        return *this;
    }

    // A span of 1 or less is the default, so it is left out.
    PieceBuffer& addSpans(int colspan, int rowspan)
    {
        if (colspan > 1)
            add(" COLSPAN=").add(colspan);
        if (rowspan > 1)
            add(" ROWSPAN=").add(rowspan);
        return *this;
    }

    void flush()
    {
        if (m_used > 0)
            m_out.writeBytes(m_buffer, m_used);
        m_used = 0;
    }

    // Whatever is still held leaves when the buffer goes out of scope, so the scope decides where
    // the piece ends.
    ~PieceBuffer() { flush(); }

private:
    ExportHTML& m_out;
    std::size_t m_used = 0;
    char m_buffer[Capacity];
};

using LineBuffer = PieceBuffer<kLineBufferSize>;
using TagBuffer = PieceBuffer<kTagBufferSize>;

// Writes what is still pending to the descriptor; the descriptor itself is left open for its
// owner.
ExportHTML::~ExportHTML()
{
    flush();
    m_handle = -1;
    m_centerDepth = 0;
}

void ExportHTML::writeBytes(const char* data, std::size_t size)
{
    // Bytes written while detached are dropped, not kept for a later handle.
    if (m_handle < 0)
        return;
    // A page is thousands of small pieces; they leave in large writes.
    m_pending.append(data, size);
    if (m_pending.size() >= kOutputBufferSize)
        flush();
}

// The loop retries after EINTR and continues after short writes. A zero-byte write counts as EIO.
// m_pending is cleared even after a failure, so unwritten bytes are lost rather than retried.
void ExportHTML::flush()
{
    // A page that cannot be written is no reason to stop the report; the
    // first failure is kept for the generator, which then discards the page.
    std::size_t done = 0;
    while (m_handle >= 0 && done < m_pending.size()) {
        const ssize_t n = fileops::write(m_handle, m_pending.data() + done, m_pending.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (m_writeError == 0)
                m_writeError = n < 0 ? errno : EIO;
            break;
        }
        done += std::size_t(n);
    }
    m_pending.clear();
}

// Pending bytes go to the old handle before the switch, so they land in the page they were written
// for.
void ExportHTML::setHandle(int handle)
{
    flush();
    m_handle = handle;
    m_writeError = 0;
}

void ExportHTML::write(const char* text, bool newline)
{
    if (m_handle < 0)
        return;
    // The text and its line end share one piece.
    LineBuffer line(*this);
    line.add(text);
    if (newline)
        line.add("\n");
}

void ExportHTML::writeLine(const char* text)
{
    write(text, true);
}

void ExportHTML::writeLine(int number)
{
    write(number, true);
}

void ExportHTML::write(int number, bool newline)
{
    write(Decimal(number).text, newline);
}

// Tags close in reverse order so they nest: bold and italic give <B><I>text</I></B>. The line end
// comes after the closing tags.
void ExportHTML::writeStyled(const char* text, bool newline, bool bold, bool italic, bool big)
{
    if (bold)
        beginStyle(kStyleBold);
    if (italic)
        beginStyle(kStyleItalic);
    if (big)
        beginStyle(kStyleBig);
    write(text, false);
    if (big)
        endStyle(kStyleBig);
    if (italic)
        endStyle(kStyleItalic);
    if (bold)
        endStyle(kStyleBold);
    if (newline)
        write(nullptr, true);
}

void ExportHTML::writeStyled(int number, bool newline, bool bold, bool italic, bool big)
{
    writeStyled(Decimal(number).text, newline, bold, italic, big);
}

void ExportHTML::beginDocument(const char* title, const char* background)
{
    writeLine("<HTML>");
    writeLine("<HEAD>");
    if (!isEmpty(title)) {
        write("<TITLE>", false);
        write(title, false);
        writeLine("</TITLE>");
    }
    writeLine("</HEAD>");
    if (!isEmpty(background)) {
        write("<BODY background=\"", false);
        write(background, false);
        writeLine("\">");
    } else {
        writeLine("<BODY>");
    }
}

void ExportHTML::endDocument()
{
    writeLine("</BODY>");
    writeLine("</HTML>");
}

// Calls while detached leave the depth alone. begin, begin, end, end writes one <CENTER> and one
// </CENTER>.
void ExportHTML::beginCenter()
{
    if (m_handle < 0)
        return;
    if (m_centerDepth == 0)
        writeLine("<CENTER>");
    ++m_centerDepth;
}

void ExportHTML::endCenter()
{
    // An end with no open level is ignored, so extra ends write nothing.
    if (m_handle < 0 || m_centerDepth == 0)
        return;
    --m_centerDepth;
    if (m_centerDepth == 0)
        writeLine("</CENTER>");
}

void ExportHTML::beginHeading(int level)
{
    beginHeading(level, kNone);
}

// The level is written as given. Level 2 with kAlignCenter gives <H2 align=center>, with no line
// end, so the heading text follows on the same line.
void ExportHTML::beginHeading(int level, int align)
{
    if (m_handle < 0)
        return;
    TagBuffer tag(*this);
    tag.add("<H").add(level);
    if (const char* name = alignName(align))
        tag.add(" align=").add(name);
    tag.add(">");
}

void ExportHTML::endHeading(int level)
{
    if (m_handle < 0)
        return;
    TagBuffer tag(*this);
    // The line end comes after the closing tag, so each heading ends its line.
    tag.add("</H").add(level).add(">\n");
}

void ExportHTML::heading(int level, int align, const char* text)
{
    beginHeading(level, align);
    write(text, false);
    endHeading(level);
}

void ExportHTML::beginStyle(int style)
{
    if (const char* tag = styleOpen(style))
        write(tag, false);
}

void ExportHTML::endStyle(int style)
{
    if (const char* tag = styleClose(style))
        write(tag, false);
}

void ExportHTML::beginLink(const char* url)
{
    if (isEmpty(url))
        return;
    write("<A HREF=\"", false);
    write(url, false);
    writeLine("\"> ");
}

void ExportHTML::endLink()
{
    writeLine("</A>");
}

void ExportHTML::image(const char* source)
{
    if (!isEmpty(source))
        image(source, false);
}

// beginCenter nests with any centring the caller already opened, so inside one no second CENTER
// pair is written.
void ExportHTML::image(const char* source, bool centred)
{
    if (centred)
        beginCenter();
    write("<IMG SRC=", false);
    write(source, false);
    writeLine(">");
    if (centred)
        endCenter();
}

void ExportHTML::lineBreak()
{
    writeLine("<BR>");
}

void ExportHTML::paragraph()
{
    writeLine("<P>");
}

void ExportHTML::horizontalRule()
{
    writeLine("<HR>");
}

void ExportHTML::beginTable(int border)
{
    beginTable(border, 0, nullptr);
}

void ExportHTML::beginTable(int border, int widthPercent)
{
    beginTable(border, widthPercent, nullptr);
}

void ExportHTML::beginTable(int border, const char* caption)
{
    beginTable(border, 0, caption);
}

// Border 1 and width 80 give <TABLE WIDTH="80%" BORDER=1>; a border of 0 or less is left out.
void ExportHTML::beginTable(int border, int widthPercent, const char* caption)
{
    if (m_handle < 0)
        return;
    {
        TagBuffer tag(*this);
        tag.add("<TABLE").addWidth(widthPercent);
        if (border > 0)
            tag.add(" BORDER=").add(border);
        tag.add(">");
    }
    if (!isEmpty(caption)) {
        write("<CAPTION><B>", false);
        write(caption, false);
        writeLine("</B></CAPTION>");
    }
}

void ExportHTML::endTable()
{
    writeLine("</TABLE>");
}

void ExportHTML::beginRow()
{
    beginRow(kNone, nullptr);
}

void ExportHTML::beginRow(int align)
{
    beginRow(align, nullptr);
}

void ExportHTML::beginRow(const char* bgcolor)
{
    beginRow(kNone, bgcolor);
}

void ExportHTML::beginRow(int align, const char* bgcolor)
{
    if (m_handle < 0)
        return;
    TagBuffer tag(*this);
    tag.add("<TR");
    // The colour is quoted and the alignment is not: <TR BGCOLOR="#FFFFFF" ALIGN=center>.
    if (!isEmpty(bgcolor))
        tag.add(" BGCOLOR=\"").add(bgcolor).add("\"");
    if (const char* name = alignName(align))
        tag.add(" ALIGN=").add(name);
    tag.add(">");
}

void ExportHTML::endRow()
{
    writeLine("</TR>");
}

void ExportHTML::beginHeaderCell()
{
    beginHeaderCell(0, 0, 0);
}

void ExportHTML::beginHeaderCell(int widthPercent)
{
    beginHeaderCell(widthPercent, 0, 0);
}

void ExportHTML::beginHeaderCell(int colspan, int rowspan)
{
    beginHeaderCell(0, colspan, rowspan);
}

void ExportHTML::beginHeaderCell(int widthPercent, int colspan, int rowspan)
{
    if (m_handle < 0)
        return;
    TagBuffer tag(*this);
    // Width 0 with colspan 2 gives <TH COLSPAN=2 VALIGN="top">.
    tag.add("<TH").addWidth(widthPercent).addSpans(colspan, rowspan).add(" VALIGN=\"top\">");
}

void ExportHTML::endHeaderCell()
{
    // No line end, so a row's cells stay on one line until endRow.
    write("</TH>", false);
}

void ExportHTML::headerCell(int number)
{
    headerCell(number, 0, 0, 0);
}

void ExportHTML::headerCell(int number, int widthPercent)
{
    headerCell(number, widthPercent, 0, 0);
}

void ExportHTML::headerCell(int number, int colspan, int rowspan)
{
    headerCell(number, 0, colspan, rowspan);
}

void ExportHTML::headerCell(int number, int widthPercent, int colspan, int rowspan)
{
    headerCell(Decimal(number).text, widthPercent, colspan, rowspan);
}

void ExportHTML::headerCell(const char* text)
{
    headerCell(text, 0, 0, 0);
}

void ExportHTML::headerCell(const char* text, int widthPercent)
{
    headerCell(text, widthPercent, 0, 0);
}

void ExportHTML::headerCell(const char* text, int colspan, int rowspan)
{
    headerCell(text, 0, colspan, rowspan);
}

void ExportHTML::headerCell(const char* text, int widthPercent, int colspan, int rowspan)
{
    beginHeaderCell(widthPercent, colspan, rowspan);
    write(text, false);
    endHeaderCell();
}

void ExportHTML::beginDataCell()
{
    beginDataCell(0, 0);
}

void ExportHTML::beginDataCell(int colspan, int rowspan)
{
    if (m_handle < 0)
        return;
    TagBuffer tag(*this);
    tag.add("<TD").addSpans(colspan, rowspan).add(" VALIGN=\"top\">");
}

void ExportHTML::endDataCell()
{
    write("</TD>", false);
}

void ExportHTML::dataCell(int number)
{
    dataCell(number, 0, 0);
}

void ExportHTML::dataCell(int number, int colspan, int rowspan)
{
    dataCell(Decimal(number).text, colspan, rowspan);
}

void ExportHTML::dataCell(const char* text)
{
    dataCell(text, 0, 0);
}

void ExportHTML::dataCell(const char* text, int colspan, int rowspan)
{
    beginDataCell(colspan, rowspan);
    write(text, false);
    endDataCell();
}

void ExportHTML::beginList(int kind)
{
    switch (kind) {
    // Ordered lists get numbering 0 and bulleted lists a disc, so both open with their default
    // marker. Unknown kinds write nothing.
    case kListOrdered: beginOrderedList(kind, 0); break;
    case kListBulleted: beginBulletList(kind, kBulletDisc); break;
    case kListDefinition: write("<DL>", false); break;
    case kListPlain: write("<UL PLAIN>", false); break;
    default: break;
    }
}

void ExportHTML::beginOrderedList(int kind, int numbering)
{
    // Any other kind goes to beginList, which opens the list that kind names. beginList calls back
    // here only with kListOrdered, so the two cannot recurse.
    if (kind != kListOrdered) {
        beginList(kind);
        return;
    }
    const char* type = nullptr;
    switch (numbering) {
    case kNumberUpperAlpha: type = " TYPE=A"; break;
    case kNumberLowerAlpha: type = " TYPE=a"; break;
    case kNumberUpperRoman: type = " TYPE=I"; break;
    case kNumberLowerRoman: type = " TYPE=i"; break;
    default: break;
    }
    if (m_handle < 0)
        return;
    TagBuffer tag(*this);
    tag.add("<OL").add(type).add(">");
}

void ExportHTML::beginBulletList(int kind, int bullet)
{
    if (kind != kListBulleted) {
        beginList(kind);
        return;
    }
    const char* type = nullptr;
    switch (bullet) {
    case kBulletDisc: type = " TYPE=disc"; break;
    case kBulletCircle: type = " TYPE=circle"; break;
    case kBulletSquare: type = " TYPE=square"; break;
    default: break;
    }
    if (m_handle < 0)
        return;
    TagBuffer tag(*this);
    tag.add("<UL").add(type).add(">");
}

void ExportHTML::endList(int kind)
{
    switch (kind) {
    case kListOrdered: writeLine("</OL>"); break;
    case kListBulleted:
    // A plain list opens as <UL PLAIN>, so it closes with the same </UL> as a bulleted one.
    case kListPlain: writeLine("</UL>"); break;
    case kListDefinition: writeLine("</DL>"); break;
    default: break;
    }
}

void ExportHTML::listItem(int kind, const char* text)
{
    switch (kind) {
    case kListOrdered:
    case kListBulleted:
        write("<LI> ", false);
        writeLine(text);
        break;
    // A definition item with no term writes an empty <DT> before its <DD>.
    case kListDefinition:
        write("<DT><DD> ", false);
        writeLine(text);
        break;
    case kListPlain:
        // Plain items are written as one line each and end with <BR>.
        write("<LI> ", false);
        write(text, false);
        lineBreak();
        break;
    default: break;
    }
}

void ExportHTML::listItem(int kind, const char* term, const char* text)
{
    switch (kind) {
    case kListOrdered:
    case kListBulleted:
        // The term and the text share one item, parted by a <BR>.
        write("<LI> ", false);
        writeLine(term);
        lineBreak();
        writeLine(text);
        break;
    case kListDefinition:
        write("<DT> ", false);
        writeLine(term);
        write("<DD> ", false);
        writeLine(text);
        break;
    case kListPlain:
        write("<LI> ", false);
        writeLine(term);
        lineBreak();
        writeLine(text);
        lineBreak();
        break;
    default: break;
    }
}
